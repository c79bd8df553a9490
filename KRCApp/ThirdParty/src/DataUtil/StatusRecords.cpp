#include "Internal/DataUtil/StatusRecordsConvert.h"

#include <cmath>

#include "Internal/DataUtil/ConvertHelper.h"
#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {


AudioStatus FromKRCAudioStatus(const KRC::KRCAudioStatus &from) {
    AudioStatus to;
    to.audioType = from.audioType == 1 || from.audioType == 2 ? static_cast<AudioType>(from.audioType) : AudioTypeNone;
    to.isMuted = from.muted != 0;
    return to;
}

VideoStatus FromKRCVideoStatus(const KRC::KRCVideoStatus &from) {
    VideoStatus to;
    to.hasSource = from.hasSource != 0;
    to.isReceiving = from.receiving != 0;
    to.isSending = from.sending != 0;
    to.canControl = from.canControl != 0;
    return to;
}

CameraControlStatus FromKRCCameraControlStatus(const KRC::KRCCameraControlStatus &from) {
    CameraControlStatus to;
    to.canIRequestControl = from.canIRequestControl != 0;
    to.amIControlling = from.amIControlling != 0;
    to.canSwitchCamera = from.canSwitchCamera != 0;
    to.canMoveCamera = from.canMoveCamera != 0;
    to.canVavuCamera = from.canVavuCamera != 0;
    return to;
}

HandStatus FromKRCHandStatus(const KRC::KRCHandStatus &from) {
    HandStatus to;
    to.isRaised = from.raised == 1;
    // The room sends the time as a floating-point number; one no 64-bit integer holds reads as 0.
    const double time = from.timestamp;
    to.raisedTime = std::isfinite(time) && time >= -9.2e18 && time <= 9.2e18 ? static_cast<int64_t>(time) : 0;
    to.skinTone = static_cast<HandSkinTone>(FromKRCHandSkinTone(from.skinTone));
    return to;
}

SpotlightStatus FromKRCSpotlightStatus(const KRC::KRCSpotlightStatus &from) {
    SpotlightStatus to;
    to.isInSpotlightMode = from.isInSpotlightMode == 1;
    to.spotlightedUserIDs.assign(from.spotlightedUsers.begin(), from.spotlightedUsers.end());
    return to;
}

SharingStatus FromKRCSharingStatus(const KRC::KRCSharingStatus &from) {
    SharingStatus to;
    to.sharingStatus = SharingState(FromKRCSharingState(from.sharingStatus));
    to.canShareToBO = from.canShareToBO == 1;
    to.isSharingToBO = from.isSharingToBO == 1;
    return to;
}

MeetingShareSetting FromKRCMeetingShareSetting(const KRC::KRCMeetingShareSetting &from) {
    MeetingShareSetting to;
    to.isMultiShare = from.isMultiShare != 0;
    to.isMultiShareDisabled = from.isMultiShareDisabled != 0;
    to.sharePrivilegeSettingType =
        static_cast<KRSharePrivilegeType>(FromKRCKRSharePrivilegeType(from.sharePrivilegeSettingType));
    if (from.meetingShareSettingType.has_value())
        to.meetingShareSettingType =
            static_cast<MeetingSharePrivilegeType>(FromKRCMeetingSharePrivilegeType(*from.meetingShareSettingType));
    to.isSharePrivilegeSettingLocked = from.isSharePrivilegeSettingLocked != 0;
    return to;
}

AirplayBlackMagicStatus FromKRCAirplayBlackMagicStatus(const KRC::KRCAirplayBlackMagicStatus &from) {
    AirplayBlackMagicStatus to;
    to.shareInstructionDisplayState = static_cast<SharingInstructionDisplayState>(
        FromKRCSharingInstructionDisplayState(from.shareInstructionDisplayState));
    to.wifiName = TextOrEmpty(from.wifiName);
    to.serverName = TextOrEmpty(from.serverName);
    to.password = TextOrEmpty(from.password);
    to.directPresentationPairingCode = TextOrEmpty(from.directPresentationPairingCode);
    to.directPresentationSharingKey = TextOrEmpty(from.directPresentationSharingKey);
    to.isAirHostClientConnected = from.isAirHostClientConnected != 0;
    to.isBlackMagicConnected = from.isBlackMagicConnected != 0;
    to.isBlackMagicDataAvailable = from.isBlackMagicDataAvailable != 0;
    to.isSharingBlackMagic = from.isSharingBlackMagic != 0;
    to.isDirectPresentationConnected = from.isDirectPresentationConnected != 0;
    to.isBlackMagicSharingLocallyAvailable = from.isBlackMagicSharingLocallyAvailable != 0;
    to.isBlackMagicSharingLocally = from.isBlackMagicSharingLocally != 0;
    return to;
}

ConfDeviceLockStatus FromKRCConfDeviceLockStatus(const KRC::KRCConfDeviceLockStatus &from) {
    ConfDeviceLockStatus to;
    to.isLocked = from.isLocked != 0;
    to.remainTimeSec = from.remainTimeSec;
    to.wrongPswInputCount = from.wrongPswInputCount;
    return to;
}

HardwareStatus FromKRCHardwareStatus(const KRC::KRCHardwareStatus &from) {
    HardwareStatus to;
    to.isMicDisabled = from.isMicDisabled == 1;
    to.isCameraDisabled = from.isCameraDisabled == 1;
    return to;
}

} // namespace KRCSDK
