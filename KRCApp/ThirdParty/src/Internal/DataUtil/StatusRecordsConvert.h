#pragma once
// Conversions between the public records of DataUtil/StatusRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/StatusRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCCameraControlStatus.h"
#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCMeetingShareSetting.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRCSDK {

ConfDeviceLockStatus FromKRCConfDeviceLockStatus(const KRC::KRCConfDeviceLockStatus &from);
HardwareStatus FromKRCHardwareStatus(const KRC::KRCHardwareStatus &from);
AudioStatus FromKRCAudioStatus(const KRC::KRCAudioStatus &from);
VideoStatus FromKRCVideoStatus(const KRC::KRCVideoStatus &from);
CameraControlStatus FromKRCCameraControlStatus(const KRC::KRCCameraControlStatus &from);
HandStatus FromKRCHandStatus(const KRC::KRCHandStatus &from);
SpotlightStatus FromKRCSpotlightStatus(const KRC::KRCSpotlightStatus &from);
SharingStatus FromKRCSharingStatus(const KRC::KRCSharingStatus &from);
MeetingShareSetting FromKRCMeetingShareSetting(const KRC::KRCMeetingShareSetting &from);
AirplayBlackMagicStatus FromKRCAirplayBlackMagicStatus(const KRC::KRCAirplayBlackMagicStatus &from);

} // namespace KRCSDK
