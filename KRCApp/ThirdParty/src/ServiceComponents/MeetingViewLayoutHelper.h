#pragma once
// The room's public helper for the view layout of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"

namespace KRCSDK {

class CMeetingViewLayoutHelper : public IMeetingViewLayoutHelper, public KRCSDKHelperBase<CMeetingViewLayoutHelper> {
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

private:
    std::vector<IMeetingViewLayoutHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
