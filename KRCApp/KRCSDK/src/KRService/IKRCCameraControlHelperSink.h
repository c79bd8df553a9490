#pragma once
// What the room's core camera control helper tells its sinks; every callback has an empty default.

#include <pmx/OptionalField.h>

#include "Util/KRCCameraControlRecords.h"
#include "Util/KRCStatisticsRecords.h"

namespace KRC {

class IKRCCameraControlHelperSink {
public:
    virtual ~IKRCCameraControlHelperSink() = default;
    virtual void OnMirrorVideoResult(const KRCMirrorSelfVideoRes &) {}
    virtual void OnUpdateCameraPresetInfo(const Pmx::OptionalField<KRCCameraPresetInfo> &) {}
    virtual void OnDirectorCalibrationNotification(const KRCDirectorCalibrationNot &) {}
    virtual void OnFarEndCameraControlNotification(const KRCFarEndCameraControlNot &) {}
    virtual void OnCameraPanTiltResult(const KRCCameraPanTiltResult &) {}
    virtual void OnCameraControlResult(const KRCCameraControlResult &) {}
    virtual void OnUpdateMeetingUserCameraControlStatus(const KRCFarEndCameraControlStatusNot &) {}
    virtual void OnUpdateCameraIntelligentVavuNotification(const KRCCameraIntelligentVavuNot &) {}
    virtual void OnTreatedCameraControlRequestNotification(const KRCTreatedCameraControlRequestNot &) {}
    virtual void OnUpdateSpeakerSwitchingSettingsNotification(const KRCSpeakerSwitchingSettingNot &) {}
    virtual void OnEnableSpeakerSwitchingResult(const KRCSpeakerSwitchingRes &) {}
    virtual void OnCameraBoundaryNotification(const KRCCameraBoundaryNot &) {}
    virtual void OnUpdateBoundaryNotification(const KRCUpdateBoundaryNot &) {}
};

} // namespace KRC
