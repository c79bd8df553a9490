#include "Internal/DataUtil/MeetingRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/IdentityConversion.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"

namespace KRCSDK {


ThirdPartyMeeting FromKRCThirdPartyMeeting(const KRC::KRCThirdPartyMeeting &from) {
    ThirdPartyMeeting to;
    to.serviceProvider =
        static_cast<ThirdPartyMeetingServiceProvider>(FromKRCThirdPartyMeetingServiceProvider(from.serviceProvider));
    to.meetingNumber = ToText(from.meetingNumber);
    to.sipAddress = ToText(from.sipAddress);
    to.h323Address = ToText(from.h323Address);
    to.joinMeetingURL = ToText(from.joinMeetingURL);
    for (const KRC::KRCDialNumber &number : from.dialNumbers)
        to.dialInNumbers.emplace_back(ToText(number.countryCode), ToText(number.phoneNumber));
    return to;
}

MeetingItem FromKRCMeetingItem(const Pmx::CStringT<char> &roomId, const KRC::KRCMeetingItem &from) {
    MeetingItem to;
    to.kaloMeetingItemType = static_cast<KaloMeetingItemType>(FromKRCKaloMeetingItemType(from.meetingItemType));
    to.meetingNumber = ToText(from.meetingNumber);
    to.meetingName = ToText(from.meetingName);
    to.hostName = ToText(from.hostName);
    to.startTime = ToText(from.startTime);
    to.endTime = ToText(from.endTime);
    to.scheduledFrom = from.scheduledFrom;
    to.isPrivate = from.isPrivate == 1;
    to.isAllDayEvent = from.isAllDayEvent == 1;
    to.isCheckedIn = from.checkInStatus.str() == "1";
    to.meetingDomain = ToText(from.meetingDomain);
    to.isInstantMeeting = from.isInstantMeeting == 1;
    if (from.thirdPartyMeeting.has_value()) to.thirdPartyMeeting = FromKRCThirdPartyMeeting(*from.thirdPartyMeeting);
    if (from.scheduledByUserInfo.has_value()) {
        const TX_webservice::KaloCalendarEventUserInfo_s &user = *from.scheduledByUserInfo;
        to.scheduledByUserID = ToExternalID(ExternalIDScope::PreMeeting, roomId, user.userID);
        to.scheduledByUserName = ToText(user.userName);
        to.scheduledByUserAvatarUrl = ToText(user.userAvatarUrl);
    }
    return to;
}

MeetingInfo FromKRCMeetingInfo(const KRC::KRCMeetingInfo &from) {
    MeetingInfo to;
    to.realMeetingID = ToText(from.realMeetingId);
    to.meetingNumber = ToText(from.meetingNumber);
    to.meetingName = ToText(from.meetingName);
    to.meetingType = static_cast<MeetingType>(
        from.meetingType >= 0 && from.meetingType <= 4 ? static_cast<int32_t>(from.meetingType) : 0);
    to.meetingPassword = ToText(from.meetingPassword);
    to.numericPassword = ToText(from.numericPassword);
    to.inviteEmailSubject = ToText(from.inviteEmailSubject);
    to.inviteEmailContent = ToText(from.inviteEmailContent);
    to.inviteLink = ToText(from.inviteLink);
    to.isWebinar = from.isWebinar == 1;
    to.canIdentifyGuestParticipants = from.canIdentifyGuestParticipants == 1;
    to.encryptionType = from.encryptionAlgorithm >= 0 && from.encryptionAlgorithm <= 2 ? from.encryptionAlgorithm : 0;
    to.myUserID = from.myUserId;
    to.isViewOnly = from.isViewOnly != 0;
    to.isViewOnlyCanTalk = from.isViewOnlyCanTalk != 0;
    to.amIOriginalHost = from.amIOriginalHost != 0;
    to.isInWaitingRoom = from.isWaitingRoom != 0;
    to.allowHostAssignCCEditor = from.allowHostAssignCCEditor != 0;
    to.isPAC = from.isPAC != 0;
    to.isPACVideoOn = from.isPACVideoForbidden != 0;
    to.isPACShareOn = from.isPACShareForbidden != 0;
    to.isGreenRoom = from.isGreenRoomEnabled != 0;
    to.isDebriefSession = from.isDebriefSessionEnabled != 0;
    return to;
}

MeetingQueryInfo FromKRCMeetingQueryInfo(const KRC::KRCMeetingQueryInfo &from) {
    MeetingQueryInfo to;
    to.isMeetingQueryFeatureOn = from.isMeetingQueryFeatureOn != 0;
    to.isMeetingQueryOn = from.isMeetingQueryOn != 0;
    to.canDisplayPrivilegeSetting = from.canDisplayPrivilegeSetting != 0;
    to.canChangePrivilegeSetting = from.canChangePrivilegeSetting != 0;
    to.currentPrivilegeSettingID = from.currentPrivilegeSettingID;
    for (const KRC::KRCPrivilegeSettingItem &item : from.privilegeSettingItems)
        to.privilegeSettingItems.push_back({item.settingID, ToText(item.description)});
    return to;
}

BackstageInfo FromKRCBackstageInfo(const KRC::KRCBackstageInfo &from) {
    BackstageInfo to;
    to.status = static_cast<BackstageStatus>(FromKRCBackstageStatus(from.status));
    to.webinarVolume = from.webinarVolume;
    to.isShowingWebinarLiveFeed = from.isShowingWebinarLiveFeed != 0;
    to.canSwitchBetweenBackstageContentAndLiveFeed = from.canSwitchBetweenBackstageContentAndLiveFeed != 0;
    to.canPanelistMoveBetweenWebinarAndBackstage = from.canPanelistMoveBetweenWebinarAndBackstage != 0;
    to.showVideoPreview = from.showVideoPreview != 0;
    const KRC::KRCNewJoinFlowInfo &preview = from.videoPreviewInfo;
    to.videoPreviewFlags = {preview.showVideo == 1, preview.videoOn == 1, preview.canTurnOnVideo == 1,
                            preview.showAudio == 1, preview.audioOn == 1, preview.canTurnOnAudio == 1};
    return to;
}

SignalingAppList FromKRCSignalingAppList(const KRC::KRCSignalingAppList &from) {
    SignalingAppList to;
    to.error = TextOrEmpty(from.errorMessage);
    to.title = TextOrEmpty(from.title);
    to.summary = TextOrEmpty(from.summary);
    to.signalingApps = ConvertAll<SignalingAppInfo, KRC::KRCSignalingAppInfo>(from.signalingApps);
    return to;
}

SignalingAppAccessedUserList FromKRCSignalingAppAccessedUserList(const KRC::KRCSignalingAppAccessedUserList &from) {
    SignalingAppAccessedUserList to;
    to.appID = ToText(from.appID);
    to.accessedUsers = ConvertAll<SignalingAppAccessedUser, KRC::KRCSignalingAppAccessedUser>(from.accessedUsers);
    return to;
}

SignalingAppPermissionLink FromKRCSignalingAppPermissionLink(const KRC::KRCSignalingAppPermissionLink &from) {
    SignalingAppPermissionLink to;
    to.error = TextOrEmpty(from.errorMessage);
    to.permissionLink = ToText(from.permissionLink);
    to.appID = ToText(from.appID);
    return to;
}

} // namespace KRCSDK
