#pragma once
// Public records of the screen layouts of a meeting, the ProAV output settings, another provider's
// meeting interoperability, the room's own video settings and the signaling apps of a meeting.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct ScreenLayoutCtrlInfo {
    int32_t layout = -1; // ScreenLayout
    bool enable = false;
    bool visible = false;
};

struct ScreenLayoutInfo {
    int32_t index = -1;  // MeetingScreen
    int32_t layout = -1; // ScreenLayout
    std::vector<ScreenLayoutCtrlInfo> controls;
};

struct ScreenLayoutStatus {
    bool canShowShareContentOnly = false;
    bool isInShareContentOnly = false;
    bool canAdjustFloatingVideo = false;
    bool canSwitchFloatingShareContent = false;
    bool isInFloatingShareContent = false;
    std::vector<ScreenLayoutInfo> layouts;
};

// Where the name strap sits on a participant's video.
enum ProAVVideoNameStrapPosition : int32_t {
    ProAVVideoNameStrapPositionLeft = 0,
    ProAVVideoNameStrapPositionCenter = 1,
    ProAVVideoNameStrapPositionRight = 2,
};

// What an output shows while nothing is assigned to it.
enum ProAVUnassignedBehaviorType : int32_t {
    ProAVUnassignedBehaviorTypeOff = 0,
    ProAVUnassignedBehaviorTypeWallpaper = 1,
};

// Whose wallpaper an unassigned output shows.
enum ProAVWallpaperRoomType : int32_t {
    ProAVWallpaperRoomTypeNone = -1,
    ProAVWallpaperRoomTypeMain = 0, // the room itself; the wallpaper index is its display, 1 to 4
    ProAVWallpaperRoomTypeCompanionRoom = 1,
    ProAVWallpaperRoomTypeCompanionWhiteboard = 2,
};

struct ProAVVideoOverlaySettings {
    bool isActiveSpeakerGreenOutlineEnabled = false;
    bool isReactionIconsEnabled = false;
    bool isRaiseHandIconEnabled = false;
    bool isNameStrapEnabled = false;
    ProAVVideoNameStrapPosition nameStrapPosition = ProAVVideoNameStrapPosition(-1); // -1: another position
    bool isMuteIconEnabled = false;
    bool isPollOverlayEnabled = false;
};

struct ProAVUnassignedBehavior {
    ProAVUnassignedBehaviorType unassignmentType = ProAVUnassignedBehaviorTypeOff;
    ProAVWallpaperRoomType roomType = ProAVWallpaperRoomTypeNone;
    int32_t wallpaperIndex = 0;
};

struct VeritorRequestInfo {
    int32_t action = 0; // 1 turn on, 2 turn off; 0 for any other
    std::vector<std::string> senderNames;
    int64_t option = 0; // VeritorOption bits
    int32_t switchAction = 0;
};

struct VeritorStatusInfo {
    int64_t statusValue = 0;
    int64_t statusValue2 = 0;
};

struct InterOperabilityInfo {
    int32_t meetingType = 0; // RemoteControlMeetingType
    bool supportJoinMeeting = false;
    bool supportJoinWebClient = false;
    bool supportSipJoin = false;
    bool supportPhoneJoin = false;
    std::vector<int32_t> joinMethods; // 0 and 1 only
    bool enablePexip = false;
};

struct MyVideoTouchUpSettings {
    bool enable = false;
    int32_t faceBeautyStrength = 0;
};

struct MyVideoLowLightSettings {
    bool enable = false;
    bool isAuto = false;
    int32_t value = 0;
};

struct MyVideoSettings {
    MyVideoTouchUpSettings touchUp;
    MyVideoLowLightSettings lowLight;
    bool allowUserEnhanceAppearance = false;
    bool showInMeetingAlert = false;
    bool isLocked = false;
};

// The meeting's document-sharing settings. sharePrivilege: 1 host grab, 2 anyone grab, else 0;
// initiatePrivilege: 1 host only, 2 internal users, 3 all participants, else 0.
struct DocsShareSettingsInfo {
    bool isSupported = false;
    bool docsShareFlag = false;
    int32_t sharePrivilege = 0;    // DocsSharePrivilegeType
    int32_t initiatePrivilege = 0; // DocsInitiatePrivilegeType
    bool docsShareFlag2 = false;
};

struct SignalingAppAccessedUser {
    std::string userName;
    std::string userGuid;
    std::string avatarUrl;
};

struct SignalingAppInfo {
    std::string appID;
    std::string appName;
    std::string appIconUrl;
    std::string appPermissionLink;
    std::vector<SignalingAppAccessedUser> accessedUsers;
    int32_t accessedUserCount = 0;
    std::vector<std::string> accessedScopes;
};

} // namespace KRCSDK
