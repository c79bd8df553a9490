#pragma once
// The room's public helper for the view layout of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks, changes the room's layout through the room's
// core view-layout helper and relays the gallery grid and attendee-view reports.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCViewLayoutHelperSink.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"

namespace KRC {
class IKRCViewLayoutHelper;
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CMeetingViewLayoutHelper : public IMeetingViewLayoutHelper,
                                 public KRC::IKRCViewLayoutHelperSink,
                                 public KRCSDKHelperBase<CMeetingViewLayoutHelper> {
public:
    CMeetingViewLayoutHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingViewLayoutHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingViewLayoutHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingViewLayoutHelperSink *sink) override;
    KRCSDKError UpdateVideoLayoutStyle(VideoLayoutStyle style) override;
    KRCSDKError TurnVideoPage(bool forward, PageVideoType pageVideoType) override;
    KRCSDKError SelectGalleryGrid(unsigned int row, unsigned int column) override;

    // KRC::IKRCViewLayoutHelperSink
    void OnUpdateGalleryGridSelectionNotification(const KRC::KRCGalleryGridSelectionNot &selection) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    template <typename Check, typename Call> KRCSDKError Command(const char *api, Check &&check, Call &&call);

    std::vector<IMeetingViewLayoutHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
