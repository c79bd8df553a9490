#pragma once
// The room's core helper for its own settings: relays what the room-setting parser posts on
// "nnRoomSetting" to its sinks, keeps the generic settings, profiles, capabilities, screen
// resolution, ultrasound candidate and silence ringer in the pre-meeting context, clears the room
// passcode lock when the room reports a passcode update, and sends the room-setting requests.
// Registered in the room session as "KRCRoomSetting".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "Request/KRCRequestRoomSetting.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
class KRCMeetingContext;

class KRCRoomSettingHelper : public IKRCRoomSettingHelper, public EnableCreate<KRCRoomSettingHelper> {
public:
    KRCRoomSettingHelper(EnableCreate<KRCRoomSettingHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCRoomSettingHelper() override;
    KRCRoomSettingHelper(const KRCRoomSettingHelper &) = delete;
    KRCRoomSettingHelper &operator=(const KRCRoomSettingHelper &) = delete;

    // IKRCRoomSettingHelper
    void AddSink(std::weak_ptr<IKRCRoomSettingHelperSink> sink) override;
    bool SendKaloRoomsProblemReport(const Text &email, const Text &subject, const Text &body, const Text &caseID,
                                    int32_t logType, const int *sendLogsToThirdParty) override;
    bool SetMyVideoHidden(int hidden) override;
    bool MuteMyAudioVideoWhenMeetingBegins(int mute) override;
    bool OptimizeVideoSharing(int optimize) override;
    bool EnableUltrasoundManually(int enable) override;
    bool ExpandConfSelfVideo(int expand) override;
    bool NotifySwitchToTab(KRCTabType tab, int isManually) override;
    bool ReportControllerBatteryLevel(float level, int isCharging, int connectionType) override;
    bool ReportPasscodeAttempt(int isWrongPasscode) override;
    bool SelectRoomProfile(const Text &profileID, const Text &profileName) override;
    bool AdjustScreenResolution(KRCScreenResolutionAdjustmentCommand command) override;
    bool ChangeWindowsPassword(const Text &oldPassword, const Text &newPassword) override;
    bool ReportMicrophoneAccessStatus(const KRCDeviceCapability &capability) override;
    bool EnableSilenceRinger(int enable) override;
    bool NotifyKRSwitchWorkspace(const Text &domain) override;
    KRCWorkMode GetKRCWorkMode() override;
    bool AdjustUltrasoundVolume(int volume) override;
    bool NotifyKRVerifyRoomPasscodeSuccess() override;

    void OnParseDone(KRCNotification *notification);
    // Watches the feature amendments the common service posts; "kr_support" refreshes the support page.
    void OnNotificationReceived(KRCNotification *notification);

    void HandleUploadKaloLogs(const KRCMessage *message);
    void HandleGenericSettingsNot(const KRCMessage *message);
    void HandleAudioSystemFailureNot(const KRCMessage *message);
    void HandleRoomProfileUpdateNot(const KRCMessage *message);
    void HandleScreenResolutionStatusNot(const KRCMessage *message);
    void HandleChangeWindwosPasswordNot(const KRCMessage *message);
    void HandleAdjustUltrasoundVolumeNot(const KRCMessage *message);
    void HandleKaloRoomCapabilityNot(const KRCMessage *message);
    void HandleUltrasoundPlayerCandidateNot(const KRCMessage *message);
    void HandleSilenceRingerNot(const KRCMessage *message);
    void HandleWorkspaceManagementNot(const KRCMessage *message);
    void HandleSupportHelpButtonNot(const KRCMessage *message);
    void HandleUpdateRoomPasscodeSuccessNot(const KRCMessage *message);

private:
    using Handler = void (KRCRoomSettingHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;
    KRCMeetingContext *GetMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestRoomSetting m_request;
    std::vector<std::weak_ptr<IKRCRoomSettingHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
