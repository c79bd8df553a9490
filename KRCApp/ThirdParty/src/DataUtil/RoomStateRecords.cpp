#include "Internal/DataUtil/RoomStateRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {

namespace {

bool PresentAndTrue(const Pmx::OptionalField<bool> &flag) { return flag.has_value() && *flag; }

ScreenLayoutCtrlInfo FromKRCScreenLayoutCtrlInfo(const KRC::KRCScreenLayoutCtrlInfo &from) {
    ScreenLayoutCtrlInfo to;
    to.layout = FromKRCScreenLayout(from.layout);
    to.enable = from.enable != 0;
    to.visible = from.visible != 0;
    return to;
}

} // namespace

ScreenLayoutInfo FromKRCScreenLayoutInfo(const KRC::KRCScreenLayoutInfo &from) {
    ScreenLayoutInfo to;
    to.index = FromKRCMeetingScreen(from.index);
    to.layout = FromKRCScreenLayout(from.layout);
    to.controls.reserve(from.ctrlInfos.size());
    for (const KRC::KRCScreenLayoutCtrlInfo &control : from.ctrlInfos)
        to.controls.push_back(FromKRCScreenLayoutCtrlInfo(control));
    return to;
}

ScreenLayoutStatus FromKRCScreenLayoutStatus(const KRC::KRCScreenLayoutStatus &from) {
    ScreenLayoutStatus to;
    to.canShowShareContentOnly = from.canShowShareContentOnly != 0;
    to.isInShareContentOnly = from.isInShareContentOnly != 0;
    to.canAdjustFloatingVideo = from.canAdjustFloatingVideo != 0;
    to.canSwitchFloatingShareContent = from.canSwitchFloatingShareContent != 0;
    to.isInFloatingShareContent = from.isInFloatingShareContent != 0;
    to.layouts.reserve(from.screenLayoutInfos.size());
    for (const KRC::KRCScreenLayoutInfo &layout : from.screenLayoutInfos)
        to.layouts.push_back(FromKRCScreenLayoutInfo(layout));
    return to;
}

ProAVVideoOverlaySettings FromKRCProAVVideoOverlaySettings(const KRC::KRCProAVVideoOverlaySettings &from) {
    ProAVVideoOverlaySettings to;
    to.isActiveSpeakerGreenOutlineEnabled = from.isActiveSpeakerGreenOutlineEnabled != 0;
    to.isReactionIconsEnabled = from.isReactionIconsEnabled != 0;
    to.isRaiseHandIconEnabled = from.isRaiseHandIconEnabled != 0;
    to.isNameStrapEnabled = from.isNameStrapEnabled != 0;
    to.nameStrapPosition =
        static_cast<ProAVVideoNameStrapPosition>(FromKRCProAVVideoNameStrapPosition(from.nameStrapPosition));
    to.isMuteIconEnabled = from.isMuteIconEnabled != 0;
    to.isPollOverlayEnabled = from.isPollOverlayEnabled != 0;
    return to;
}

ProAVUnassignedBehavior FromKRCProAVUnassignedBehavior(const KRC::KRCProAVUnassignedBehavior &from) {
    ProAVUnassignedBehavior to;
    to.unassignmentType =
        static_cast<ProAVUnassignedBehaviorType>(FromKRCProAVUnassignedBehaviorType(from.unassignmentType));
    to.roomType = static_cast<ProAVWallpaperRoomType>(FromKRCProAVWallpaperRoomType(from.roomType));
    to.wallpaperIndex = static_cast<int32_t>(from.wallpaperIndex);
    return to;
}

KRC::KRCProAVUnassignedBehavior ToKRCProAVUnassignedBehavior(const ProAVUnassignedBehavior &from) {
    KRC::KRCProAVUnassignedBehavior to;
    to.unassignmentType =
        static_cast<KRC::KRCProAVUnassignedBehaviorType>(ToKRCProAVUnassignedBehaviorType(from.unassignmentType));
    to.wallpaperIndex = static_cast<uint32_t>(from.wallpaperIndex);
    to.roomType = static_cast<KRC::KRCProAVWallpaperRoomType>(ToKRCProAVWallpaperRoomType(from.roomType));
    return to;
}

InterOperabilityInfo FromKRCInterOperabilityInfo(const TX_webservice::KRInterOperabilityInfo_s &from) {
    InterOperabilityInfo to;
    to.meetingType = from.meetingType.has_value() ? FromRemoteControlMeetingType(*from.meetingType) : 0;
    to.supportJoinMeeting = PresentAndTrue(from.supportJoinMeeting);
    to.supportJoinWebClient = PresentAndTrue(from.supportJoinWebClient);
    to.supportSipJoin = PresentAndTrue(from.supportSipJoin);
    to.supportPhoneJoin = PresentAndTrue(from.supportPhoneJoin);
    for (int32_t method : from.joinMethod)
        if (method == 0 || method == 1) to.joinMethods.push_back(method);
    to.enablePexip = PresentAndTrue(from.enablePexip);
    return to;
}

VeritorRequestInfo FromKRCVeritorRequestInfo(const KRC::KRCVeritorRequestInfo &from) {
    VeritorRequestInfo to;
    to.action = from.type == 1 || from.type == 2 ? from.type : 0;
    to.senderNames = ConvertAll<std::string, Pmx::CStringT<char>>(from.senderNames);
    to.option = from.VRTOption;
    to.switchAction = from.switchAction;
    return to;
}

VeritorStatusInfo FromKRCVeritorStatusInfo(const KRC::KRCVeritorStatusInfo &from) {
    VeritorStatusInfo to;
    to.statusValue = from.VRTOption;
    to.statusValue2 = from.assetsOption;
    return to;
}

DocsShareSettingsInfo FromKRCDocsShareSettingsInfo(const KRC::KRCDocsShareSettingsInfo &from) {
    // The core record keeps the room's five values as: supported, participants may share (the first
    // flag after it), who may share, who may start a share, and the locked flag last.
    DocsShareSettingsInfo to;
    to.isSupported = from.isSupported != 0;
    to.docsShareFlag = from.allowParticipantsShareDocs != 0;
    to.sharePrivilege = from.sharePrivilege == 1 || from.sharePrivilege == 2 ? from.sharePrivilege : 0;
    to.initiatePrivilege = from.initiatePrivilege >= 1 && from.initiatePrivilege <= 3 ? from.initiatePrivilege : 0;
    to.docsShareFlag2 = from.docsSettingFlag5 != 0;
    return to;
}

MyVideoSettings FromKRCMyVideoSettings(const KRC::KRCMyVideoSettings &from) {
    MyVideoSettings to;
    to.touchUp.enable = from.isFaceBeautyEnabled != 0;
    to.touchUp.faceBeautyStrength = from.faceBeautyStrength;
    to.lowLight.enable = from.isAdjustLowLightEnabled != 0;
    to.lowLight.isAuto = from.isAutoAdjustLowLight != 0;
    to.lowLight.value = from.adjustLowLightValue;
    to.allowUserEnhanceAppearance = from.allowUserEnhanceAppearance != 0;
    to.showInMeetingAlert = from.showInMeetingAlert != 0;
    to.isLocked = from.isLocked != 0;
    return to;
}

SignalingAppAccessedUser FromKRCSignalingAppAccessedUser(const KRC::KRCSignalingAppAccessedUser &from) {
    SignalingAppAccessedUser to;
    to.userName = ToText(from.userName);
    to.userGuid = ToText(from.userGuid);
    to.avatarUrl = ToText(from.avatarUrl);
    return to;
}

SignalingAppInfo FromKRCSignalingAppInfo(const KRC::KRCSignalingAppInfo &from) {
    SignalingAppInfo to;
    to.appID = ToText(from.appID);
    to.appName = ToText(from.appName);
    to.appIconUrl = ToText(from.appIconUrl);
    to.appPermissionLink = ToText(from.appPermissionLink);
    to.accessedUsers = ConvertAll<SignalingAppAccessedUser, KRC::KRCSignalingAppAccessedUser>(from.accessedUsers);
    to.accessedUserCount = from.accessedUserCount;
    to.accessedScopes = ConvertAll<std::string, Pmx::CStringT<char>>(from.accessedScopes);
    return to;
}

template <> SignalingAppInfo convert<SignalingAppInfo, KRC::KRCSignalingAppInfo>(const KRC::KRCSignalingAppInfo &from) {
    return FromKRCSignalingAppInfo(from);
}
template <>
SignalingAppAccessedUser
convert<SignalingAppAccessedUser, KRC::KRCSignalingAppAccessedUser>(const KRC::KRCSignalingAppAccessedUser &from) {
    return FromKRCSignalingAppAccessedUser(from);
}

} // namespace KRCSDK
