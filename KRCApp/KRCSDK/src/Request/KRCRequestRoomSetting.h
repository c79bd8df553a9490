#pragma once
// Room-setting requests: the room's general settings, what the controller reports about itself and
// the actions the room performs on request (problem report, profile, screen resolution, workspace).

#include <cstdint>

#include <pmx/CStringT.h>

#include "Request/KRCPreMeetingRequestRecords.h"
#include "Request/KRCRequest.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomInfoRecords.h"

namespace KRC {

enum KRCScreenResolutionAdjustmentCommand : int32_t {
    KRCScreenResolutionAdjustmentCommandOptimize = 0,
    KRCScreenResolutionAdjustmentCommandRevert = 1,
};

class KRCRequestRoomSetting : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;

    bool SendKaloRoomsProblemReport(const Text &email, const Text &subject, const Text &body, const Text &caseID,
                                    int32_t logType, const int32_t *sendLogsToMSFT);
    bool SetMyVideoHidden(int32_t hidden);
    bool MuteMyAudioVideoWhenMeetingBegins(int32_t mute);
    bool OptimizeVideoSharing(int32_t optimize);
    bool EnableUltrasoundManually(int32_t enable);
    bool ExpandConfSelfVideo(int32_t expand);
    bool NotifySwitchToTab(KRCTabType tab, int32_t isManually);
    bool ReportControllerBatteryLevel(float level, int32_t charging, int32_t connectionType);
    bool ReportPasscodeAttempt(int32_t isWrongPasscode, KRCWorkMode workMode);
    bool SelectRoomProfile(const Text &profileID, const Text &profileName);
    bool AdjustScreenResolution(KRCScreenResolutionAdjustmentCommand command);
    bool RequestChangeWindowsPassword(const Text &oldPassword, const Text &newPassword);
    bool ReportMicrophoneAccessStatus(const KRCDeviceCapability &capability);
    bool EnableSilenceRinger(int32_t enable);
    bool NotifyKRSwitchWorkspace(const Text &workspaceURL);
    bool AdjustUltrasoundVolume(int32_t volume);
    bool NotifyKRVerifyRoomPasscodeSuccess();

    // The log-type bit set as the room's log mask; 0 when none of the known bits is set.
    static int32_t LogTypeMask(int32_t logType);
};

} // namespace KRC
