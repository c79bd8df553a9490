#pragma once
// The room's public helper for the sharing in the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks and relays the room's share sources and document
// sharing settings; the room's sharing state stays in the room's contexts and its core share helper.

#include "Internal/CoreCommand.h"

#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCShareHelperSink.h"
#include "ServiceComponents/IMeetingShareHelper.h"

namespace KRC {
class IKRCShareHelper;
struct KRCShareSource;
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CMeetingShareHelper : public IMeetingShareHelper,
                            public KRC::IKRCShareHelperSink,
                            public KRC::IKRCMeetingHelperSink,
                            public KRCSDKHelperBase<CMeetingShareHelper> {
public:
    CMeetingShareHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingShareHelper() override = default;

    // The two clean-ups stay the base's empty ones: the room's sharing state lives in its contexts.
    void Initialize() override;

    KRCSDKError RegisterSink(IMeetingShareHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingShareHelperSink *sink) override;
    KRCSDKError ShareBlackMagic(bool isStart, bool isViewLocally) override;
    KRCSDKError ShareCamera(bool isStart, const std::string &deviceId) override;
    KRCSDKError ShareToBreakoutRooms() override;
    KRCSDKError StopShareToBreakoutRooms() override;
    KRCSDKError StopSharing() override;
    KRCSDKError StopKRWSharing() override;
    KRCSDKError LaunchSharingMeeting(bool launchSharing, SharingInstructionDisplayState state) override;
    KRCSDKError SwitchFromLocalPresentationToNormalMeeting() override;
    KRCSDKError ShowSharingInstruction(bool show, SharingInstructionDisplayState state) override;
    KRCSDKError ShowPinShareInstruction(bool show) override;
    KRCSDKError PinShareOnKRScreen(const ShareSource &source, int screenIndex, bool confirmed) override;
    KRCSDKError PinShareOnKRWScreen(const ShareSource &source, int screenIndex) override;
    KRCSDKError PinIncomingMeetingShare(const ShareSource &source, CurrentShareType currentShareType,
                                        bool pin) override;
    KRCSDKError ControlSlide(const SlideControlInfo &info, SlideOperationType type) override;
    KRCSDKError MuteShareAudio(const ShareSource &source, bool mute) override;
    // Two core share sources of the same participant (user ids equal above the lowest ten bits), source, conference
    // and share type; the audio flags are not compared.
    static bool IsSameShareSource(const KRC::KRCShareSource &a, const KRC::KRCShareSource &b);
    KRCSDKError EnableMultiShare(bool enabled) override;
    KRCSDKError SetMeetingShareSetting(MeetingSharePrivilegeType type) override;
    KRCSDKError SetMeetingShareViewPrivilege(MeetingShareViewPrivilege type) override;
    KRCSDKError OptimizeVideoSharing(bool optimize) override;
    KRCSDKError EnableHDMI60FPSShare(bool enable) override;
    KRCSDKError GetLocalHDMIShareAudioPlaybackStatus(bool &isSupported, bool &isEnabled) override;
    KRCSDKError EnableLocalHDMIShareAudioPlayback(bool enable) override;
    KRCSDKError AllowParticipantsShareDocs(bool allow) override;
    KRCSDKError ChangeDocsSharePrivilege(DocsSharePrivilegeType type) override;
    KRCSDKError ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeType type) override;
    KRCSDKError GetDocsShareSettingsInfo(DocsShareSettingsInfo &info) override;

    // KRC::IKRCShareHelperSink
    void OnShareSourceNotification(const KRC::KRCShareSourceNot &sources) override;
    void OnMeetingShareSettingNotification(const KRC::KRCMeetingShareSetting &setting) override;
    void OnHDMI60FPSShareInfoNotification(const KRC::KRCHDMI60FPSShareInfo &info) override;
    void OnSlideControlNotification(const std::vector<KRC::KRCSlideControlInfo> &infos) override;
    void OnUpdateShareInstructionResult(const KRC::KRCToggleShareInstructionRes &res) override;
    void OnKRWSharingStatusNotification(const KRC::KRCKRWSharingStatus &status) override;
    void OnIncomingMeetingShareNotification(const KRC::KRCIncomingMeetingShare &info) override;
    void OnSwitchToIncomingShareNotification(const KRC::KRCSwitchToIncomingShareNot &notice) override;
    // Neither reaches the sinks here: the local view has no sink operation, and the capture devices' status comes
    // through the context's change notification.
    void OnUpdateLocalViewStatus(int isOn) override;
    void OnUpdateAirPlayBlackMagicStatus(const KRC::KRCAirplayBlackMagicStatus &status) override;

    // KRC::IKRCMeetingHelperSink
    void OnStartLocalPresentNotification(const KRC::KRCStartLocalPresentMeetingNOT &notice) override;
    void OnStartLocalPresentResult(const KRC::KRCStartLocalPresentRes &res) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // Looks up the core share helper (2 without one), runs the frame's checks, then the call; 0 when the core
    // handed the request on, 1 when it did not.
    template <typename Check, typename Call>
    KRCSDKError Command(const char *api, uint64_t mask, Check &&check, Call &&call);

    // The same after the core share helper, with one of the room's contexts looked up before the checks (1
    // without it); the checks and the call get the context too.
    template <typename Context, typename Check, typename Call>
    KRCSDKError ContextCommand(const char *api, uint64_t mask,
                               std::weak_ptr<Context> (*getContext)(const Pmx::CStringT<char> &), Check &&check,
                               Call &&call);

    // The room's current entry for a share source the application was given, in the meeting's list or that of the
    // whiteboard device; null when there is none or no meeting context.
    const KRC::KRCShareSource *GetShareSource(const ShareSource &source, int useKRWList) const;

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingShareHelperSink *sink);
    void RemoveSink(IMeetingShareHelperSink *sink);
    std::vector<IMeetingShareHelperSink *>::iterator FindSink(IMeetingShareHelperSink *sink);

    std::vector<IMeetingShareHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::shared_ptr<KRC::IKRCRoomSettingHelper> GetKRCRoomSettingHelper() const;
    std::shared_ptr<KRC::IKRCShareHelper> GetKRCShareHelper() const;
    std::shared_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;
};

} // namespace KRCSDK
