#pragma once
// In-meeting app signaling lists, the room's remote-admin status and a meeting user's name tag.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

// A user who gave an app access.
struct KRCSignalingAppAccessedUser {
    Pmx::CStringT<char> userName;
    Pmx::CStringT<char> userGuid;
    Pmx::CStringT<char> avatarUrl;
};

// One app in the meeting.
struct KRCSignalingAppInfo {
    Pmx::CStringT<char> appID;
    Pmx::CStringT<char> appName;
    Pmx::CStringT<char> appIconUrl;
    Pmx::CStringT<char> appPermissionLink; // where access is granted
    std::vector<KRCSignalingAppAccessedUser> accessedUsers;
    int32_t accessedUserCount = 0; // as the room counts them
    std::vector<Pmx::CStringT<char>> accessedScopes;
};

// Answer to a request for the app list; with errorMessage present the rest stays empty.
struct KRCSignalingAppList {
    Pmx::OptionalField<Pmx::CStringT<char>> errorMessage;
    Pmx::OptionalField<Pmx::CStringT<char>> title;
    Pmx::OptionalField<Pmx::CStringT<char>> summary;
    std::vector<KRCSignalingAppInfo> signalingApps;
};

// Answer to a request for one app's permission link; the link is empty when an error is present.
struct KRCSignalingAppPermissionLink {
    Pmx::OptionalField<Pmx::CStringT<char>> errorMessage;
    Pmx::CStringT<char> permissionLink;
    Pmx::CStringT<char> appID;
};

// Answer to a request for an app's accessed users.
struct KRCSignalingAppAccessedUserList {
    Pmx::CStringT<char> appID;
    std::vector<KRCSignalingAppAccessedUser> accessedUsers;
};

// One app-signaling notice: action says which answer it carries (0 the app list, 1 an app's accessed
// users, 2 an app's permission link); the parts of other actions stay default.
struct KRCAppSignalingNot {
    Pmx::OptionalField<int32_t> action;
    KRCSignalingAppList appList;
    KRCSignalingAppPermissionLink permissionLink;
    KRCSignalingAppAccessedUserList accessedUsers;
    Pmx::OptionalField<int32_t> newAppSignaling;
};

struct KRCRemoteAdminStatus {
    int32_t isAdminExist = 0;
    Pmx::OptionalField<int32_t> isAssistantExist;
};

// A meeting user's name tag, used for webinar branding.
struct KRCMeetingUserNameTag {
    Pmx::CStringT<char> nameTagID;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> description;
    Pmx::CStringT<char> pronouns;
    Pmx::CStringT<char> userID;
};

std::ostream &operator<<(std::ostream &os, const KRCSignalingAppAccessedUser &r);
std::ostream &operator<<(std::ostream &os, const KRCSignalingAppInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSignalingAppList &r);
std::ostream &operator<<(std::ostream &os, const KRCSignalingAppPermissionLink &r);
std::ostream &operator<<(std::ostream &os, const KRCSignalingAppAccessedUserList &r);
std::ostream &operator<<(std::ostream &os, const KRCRemoteAdminStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingUserNameTag &r);

} // namespace KRC
