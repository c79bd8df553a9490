#pragma once
// The room's core room-setting helper ("KRCRoomSetting") as the public layer uses it: the room's
// own settings, what the controller reports about itself, and the room-setting events it relays.

#include <cstdint>
#include <memory>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCRoomService.h"
#include "Request/KRCRequestRoomSetting.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

class IKRCRoomSettingHelperSink {
public:
    virtual ~IKRCRoomSettingHelperSink() = default;
    virtual void OnSendProblemReportNotification(const KRCUploadKaloLogsInfo & /*info*/) {}
    virtual void OnUploadKaloLogsResult(const KRCUploadKaloLogsInfo & /*info*/) {}
    virtual void OnUpdatedGenericSettings(const KRCGenericSettings & /*settings*/) {}
    virtual void OnUpdateRoomProfileList(const KRCRoomProfileList & /*list*/) {}
    virtual void OnScreenResolutionStatusChanged(KRCScreenResolutionStatus /*status*/) {}
    virtual void OnChangeWindowsPasswordNotification(int /*result*/) {}
    virtual void OnUpdateKaloRoomCapability(const KRCRoomCapability & /*roomCapability*/) {}
    virtual void OnUpdateUltrasoundPlayerCandidate(const KRCUltrasoundPlayerCandidate & /*candidate*/) {}
    virtual void OnUpdateSilenceRinger(const Pmx::OptionalField<int> & /*isSilenceRinger*/) {}
    virtual void OnUpdateKaloWorkspace(const Pmx::CStringT<char> & /*domain*/) {}
    virtual void OnAudioSystemFailureNotification(int /*isDismiss*/) {}
    virtual void OnAdjustUltrasoundVolumeNotification(int /*volume*/) {}
    virtual void OnRefreshSupportPage() {}
    virtual void OnSupportPageNotification(int /*isEnable*/) {}
};

class IKRCRoomSettingHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;

    virtual void AddSink(std::weak_ptr<IKRCRoomSettingHelperSink> sink) = 0;
    // Asks the room to send a problem report with the logs named by the bits; true when handed
    // over. A null flag sends no third-party flag.
    virtual bool SendKaloRoomsProblemReport(const Text &email, const Text &subject, const Text &body,
                                            const Text &caseID, int32_t logType, const int *sendLogsToThirdParty) = 0;
    virtual bool SetMyVideoHidden(int hidden) = 0;
    virtual bool MuteMyAudioVideoWhenMeetingBegins(int mute) = 0;
    virtual bool OptimizeVideoSharing(int optimize) = 0;
    virtual bool EnableUltrasoundManually(int enable) = 0;
    virtual bool ExpandConfSelfVideo(int expand) = 0;
    virtual bool NotifySwitchToTab(KRCTabType tab, int isManually) = 0;
    virtual bool ReportControllerBatteryLevel(float level, int isCharging, int connectionType) = 0;
    // Sends the attempt with the work mode GetKRCWorkMode() answers at the time of the call.
    virtual bool ReportPasscodeAttempt(int isWrongPasscode) = 0;
    virtual bool SelectRoomProfile(const Text &profileID, const Text &profileName) = 0;
    virtual bool AdjustScreenResolution(KRCScreenResolutionAdjustmentCommand command) = 0;
    // Sends both passwords enciphered for the room; false without the common service.
    virtual bool ChangeWindowsPassword(const Text &oldPassword, const Text &newPassword) = 0;
    virtual bool ReportMicrophoneAccessStatus(const KRCDeviceCapability &capability) = 0;
    virtual bool EnableSilenceRinger(int enable) = 0;
    virtual bool NotifyKRSwitchWorkspace(const Text &domain) = 0;
    virtual KRCWorkMode GetKRCWorkMode() = 0;
    virtual bool AdjustUltrasoundVolume(int volume) = 0;
    virtual bool NotifyKRVerifyRoomPasscodeSuccess() = 0;
};

} // namespace KRC
