#pragma once
// The room's public helper for the view layout of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks, changes the room's layout through the room's
// core view-layout helper (checking first what the room's reported layout state allows) and relays every report of
// the room's layout state.

#include "Internal/CoreCommand.h"

#include <memory>
#include <utility>
#include <vector>

#include "Internal/CoreResult.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCViewLayoutHelperSink.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "Utils.h"

namespace KRC {
class IKRCMeetingContext;
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CMeetingViewLayoutHelper : public IMeetingViewLayoutHelper,
                                 public KRC::IKRCViewLayoutHelperSink,
                                 public KRCSDKHelperBase<CMeetingViewLayoutHelper> {
public:
    CMeetingViewLayoutHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingViewLayoutHelper() override = default;

    KRCSDKError RegisterSink(IMeetingViewLayoutHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingViewLayoutHelperSink *sink) override;
    KRCSDKError UpdateVideoLayoutStyle(VideoLayoutStyle style) override;
    KRCSDKError ControlVideoPosition(VideoThumbPosition position, VideoThumbSize size) override;
    KRCSDKError TurnVideoPage(bool forward, PageVideoType pageVideoType) override;
    KRCSDKError SwitchToFloatingShareForSingleScreen(bool floatingShare) override;
    KRCSDKError IsSupportShowNonVideoParticipants(bool &support) override;
    KRCSDKError ShowNonVideoParticipants(bool show) override;
    KRCSDKError EnableShowUpTo49PerPageInGallery(bool enable) override;
    KRCSDKError EnableAutoSwitchSpeaker(bool enable) override;
    KRCSDKError SelectVideoOrder(VideoOrderType type) override;
    KRCSDKError SetDynamicLayoutOption(DynamicLayoutType type) override;
    KRCSDKError SetConfidenceMonitorLayout(ConfidenceMonitorLayoutType layout) override;
    KRCSDKError ChangeAttendeeView(AttendeeViewLayoutType layout) override;
    KRCSDKError SelectGalleryGrid(unsigned int row, unsigned int column) override;
    KRCSDKError ExpandConfSelfVideo(bool expand) override;
    KRCSDKError SetScreenLayout(MeetingScreen screenIndex, ScreenLayoutSourceType layout) override;
    KRCSDKError SetShareContentOnly(bool enable) override;
    KRCSDKError ShowScreenIndex(bool show) override;
    KRCSDKError GetThumbnailsPosition(ThumbnailsPositionType &position) override;
    KRCSDKError ChangeThumbnailsPosition(ThumbnailsPositionType type) override;

    void Initialize() override;

    // KRC::IKRCViewLayoutHelperSink
    void OnUpdateWallviewStyleNotification(const KRC::KRCUpdateWallviewNot &value) override;
    void OnVideoOrderNotification(const KRC::KRCVideoOrderInfo &info) override;
    void OnDynamicLayoutOptionNotification(const KRC::KRCDynamicLayoutOption &info) override;
    void OnConfidenceMonitorNotification(const KRC::KRCConfidenceMonitorInfo &info) override;
    void OnAutoSwitchSpeakerNotification(const KRC::KRCAutoSwitchSpeakerNot &notice) override;
    void OnUpdateGalleryGridSelectionNotification(const KRC::KRCGalleryGridSelectionNot &selection) override;
    void OnScreenLayoutControlNotification(const KRC::KRCScreenLayoutControlNOT &notice) override;
    void OnThumbnailsPositionNotification(KRC::KRCThumbnailsPositionType position) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The core view-layout helper, the frame with the session mask and the check, then the call: 2 without a core
    // helper, the frame's or the check's code unchanged, 0 when the core sent the request, else 1.
    template <typename Check, typename Call>
    KRCSDKError Command(const char *api, uint64_t sessions, Check &&check, Call &&call);
    // The room's meeting context once the core view-layout helper was found; null with refused 2 (no core helper) or
    // 1 (no meeting context).
    std::shared_ptr<KRC::IKRCMeetingContext> LayoutMeeting(KRCSDKError &refused) const;
    template <typename Check, typename Call> KRCSDKError Command(const char *api, Check &&check, Call &&call) {
        return Command(api, kInAnyMeeting, std::forward<Check>(check), std::forward<Call>(call));
    }

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingViewLayoutHelperSink *sink);
    void RemoveSink(IMeetingViewLayoutHelperSink *sink);
    std::vector<IMeetingViewLayoutHelperSink *>::iterator FindSink(IMeetingViewLayoutHelperSink *sink);

    std::vector<IMeetingViewLayoutHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::shared_ptr<KRC::IKRCRoomSettingHelper> GetKRCRoomSettingHelper() const;
    std::shared_ptr<KRC::IKRCViewLayoutHelper> GetKRCViewLayoutHelper() const;
};

template <typename Check, typename Call>
inline KRCSDKError CMeetingViewLayoutHelper::Command(const char *api, uint64_t sessions, Check &&check, Call &&call) {
    return CoreCommand(GetKRCViewLayoutHelper(), m_roomID, m_className, api, sessions, check,
                       [&](KRC::IKRCViewLayoutHelper &core) { return ConvertKRCErrorToSDKError(call(core)); });
}

} // namespace KRCSDK
