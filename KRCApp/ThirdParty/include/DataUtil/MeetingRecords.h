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

struct ThirdPartyMeeting {
    int32_t serviceProvider = 0; // ThirdPartyMeetingServiceProvider
    std::string meetingNumber;
    std::string sipAddress;
    std::string h323Address;
    std::string joinMeetingURL;
    std::vector<std::pair<std::string, std::string>> dialInNumbers; // country code, number
};

struct MeetingItem {
    int32_t kaloMeetingItemType = 0; // KaloMeetingItemType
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

// The passwords are shown to the people in the room; the public layer neither logs nor stores them.
struct MeetingInfo {
    std::string realMeetingID;
    std::string meetingNumber;
    std::string meetingName;
    int32_t meetingType = 0; // MeetingType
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

struct BackstageInfo {
    int32_t status = -1; // BackstageStatus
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
