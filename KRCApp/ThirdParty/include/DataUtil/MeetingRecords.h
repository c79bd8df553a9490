#pragma once
// Public records of meetings: items of the room's meeting list with the other provider's meeting
// they may carry, the running meeting's information, the assistant's meeting-question state, the
// webinar backstage and the in-meeting apps.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DataUtil/RoomStateRecords.h"

namespace KRCSDK {

enum ThirdPartyMeetingServiceProvider : int32_t {
    ThirdPartyMeetingServiceProviderUnknown = 0,
    ThirdPartyMeetingServiceProviderWebEx = 1,
    ThirdPartyMeetingServiceProviderSkypeForBusiness = 2,
    ThirdPartyMeetingServiceProviderGoToMeeting = 3,
    ThirdPartyMeetingServiceProviderMicrosoftTeams = 4,
    ThirdPartyMeetingServiceProviderBlueJeans = 5,
    ThirdPartyMeetingServiceProviderGoogleMeet = 6,
    ThirdPartyMeetingServiceProviderFuze = 7,
    ThirdPartyMeetingServiceProviderMetaWorkrooms = 8,
};

struct ThirdPartyMeeting {
    ThirdPartyMeetingServiceProvider serviceProvider = ThirdPartyMeetingServiceProviderUnknown;
    std::string meetingNumber;
    std::string sipAddress;
    std::string h323Address;
    std::string joinMeetingURL;
    std::vector<std::pair<std::string, std::string>> dialInNumbers; // country code, number
};

// 0 an ordinary meeting, 1 a single-session event, 2 a multi-session event, 3 a session of an event.
enum KaloMeetingItemType : int32_t {
    KaloMeetingItemTypeDefault = 0,
    KaloMeetingItemTypeSingleSession = 1,
    KaloMeetingItemTypeMultiSession = 2,
    KaloMeetingItemTypeSubSession = 3,
};

struct MeetingItem {
    KaloMeetingItemType kaloMeetingItemType = KaloMeetingItemTypeDefault;
    std::string meetingNumber;
    std::string meetingName;
    std::string hostName;
    std::string startTime;
    std::string endTime;
    int32_t scheduledFrom = -1;
    bool isPrivate = false;
    bool isAllDayEvent = false;
    bool isCheckedIn = false;
    std::string meetingDomain;
    bool isInstantMeeting = false;
    ThirdPartyMeeting thirdPartyMeeting;
    std::string scheduledByUserID; // external id
    std::string scheduledByUserName;
    std::string scheduledByUserAvatarUrl;
};

enum MeetingType : int32_t {
    MeetingTypeNone = 0,
    MeetingTypeNormalMeeting = 1,
    MeetingTypeSharingMeeting = 2,
    MeetingTypePSTNCalloutMeeting = 3,
    MeetingTypeIntegrationMeeting = 4,
};

// The passwords are shown to the people in the room; the public layer neither logs nor stores them.
struct MeetingInfo {
    std::string realMeetingID;
    std::string meetingNumber;
    std::string meetingName;
    MeetingType meetingType = MeetingTypeNone;
    std::string meetingPassword;
    std::string numericPassword;
    std::string inviteEmailSubject;
    std::string inviteEmailContent;
    std::string inviteLink;
    bool isWebinar = false;
    bool canIdentifyGuestParticipants = false;
    int32_t encryptionType = 0; // 0 none, 1 AES-256, 2 AES-256-GCM
    int32_t myUserID = 0;
    bool isViewOnly = false;
    bool isViewOnlyCanTalk = false;
    bool amIOriginalHost = false;
    bool isInWaitingRoom = false;
    bool allowHostAssignCCEditor = false;
    bool isPAC = false;
    bool isPACVideoOn = false;
    bool isPACShareOn = false;
    bool isGreenRoom = false;
    bool isDebriefSession = false;
};

struct MeetingQueryPrivilegeSettingItem {
    int32_t id = 0;
    std::string name;
};

struct MeetingQueryInfo {
    bool isMeetingQueryFeatureOn = false;
    bool isMeetingQueryOn = false;
    bool canDisplayPrivilegeSetting = false;
    bool canChangePrivilegeSetting = false;
    int32_t currentPrivilegeSettingID = 0;
    std::vector<MeetingQueryPrivilegeSettingItem> privilegeSettingItems;
};

enum BackstageStatus : int32_t {
    BackstageStatusUnknown = -1,
    BackstageStatusInBackstage = 0,
    BackstageStatusInWebinar = 1,
    BackstageStatusInDebriefSession = 2,
    BackstageStatusJoiningBackstage = 3,
    BackstageStatusJoiningWebinar = 4,
    BackstageStatusJoiningDebriefSession = 5,
};

struct BackstageInfo {
    BackstageStatus status = BackstageStatusUnknown;
    float webinarVolume = 0;
    bool isShowingWebinarLiveFeed = false;
    bool canSwitchBetweenBackstageContentAndLiveFeed = false;
    bool canPanelistMoveBetweenWebinarAndBackstage = false;
    bool showVideoPreview = false;
    // Show video, video on, can turn video on, show audio, audio on, can turn audio on.
    std::array<bool, 6> videoPreviewFlags{};
};

struct SignalingAppList {
    std::string error;
    std::string title;
    std::string summary;
    std::vector<SignalingAppInfo> signalingApps;
};

struct SignalingAppAccessedUserList {
    std::string appID;
    std::vector<SignalingAppAccessedUser> accessedUsers;
};

struct SignalingAppPermissionLink {
    std::string error;
    std::string permissionLink;
    std::string appID;
};

} // namespace KRCSDK
