// In-meeting app signaling: whether there is new app signaling, the apps with access in the meeting,
// the users one app accesses and one app's permission link. Each notice is a fresh record holding
// exactly the elements of the message; nothing is merged.

#include <sstream>
#include "Util/KRCRecordDump.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeetingControl.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

// Copies just the fields the message carries, so an absent field leaves whatever the caller's
// record already held. There is no failing path: even an empty message gives 1, which is why the
// callers in this parser ignore the answer.
int KRCParserMeetingControl::ParseAccessedUser(const wire::SignalingAppInfo_AccessedUser &in,
                                               KRCSignalingAppAccessedUser &out) const {
    if (in.has_user_name()) out.userName = in.user_name();
    if (in.has_user_guid()) out.userGuid = in.user_guid();
    if (in.has_avatar_url()) out.avatarUrl = in.avatar_url();
    KRC_LOG(2) << "parsing accessed user, " << DumpToString(out) << " ";
    return 1;
}

// Converts one app with its users and scopes. The single fields are taken when present, while
// users and scopes are appended without clearing first, so the caller must pass a fresh record or
// old entries stay in front of the new ones.
int KRCParserMeetingControl::ParseSignalingAppInfo(const wire::SignalingAppInfo &in, KRCSignalingAppInfo &out) const {
    if (in.has_app_id()) out.appID = in.app_id();
    if (in.has_app_name()) out.appName = in.app_name();
    if (in.has_app_icon_url()) out.appIconUrl = in.app_icon_url();
    if (in.has_app_permission_link()) out.appPermissionLink = in.app_permission_link();
    for (const auto &userIn : in.accessed_users()) {
        // The record is declared inside the loop so that each user starts from defaults. A user
        // without an avatar, for example, cannot inherit the avatar of the user before it.
        KRCSignalingAppAccessedUser user;
        ParseAccessedUser(userIn, user);
        out.accessedUsers.push_back(std::move(user));
    }
    // The count is a field of its own and is not compared with the list: a message with 2 users
    // and a count of 10 gives 2 list entries and accessedUserCount 10.
    if (in.has_accessed_user_count()) out.accessedUserCount = in.accessed_user_count();
    for (const std::string &scope : in.accessed_scopes())
        out.accessedScopes.emplace_back(scope);
    KRC_LOG(2) << "parsing signaling app info, " << DumpToString(out) << " ";
    return 1;
}

int KRCParserMeetingControl::ParseAppList(const wire::AppSignalingNOT_AppList &in, KRCSignalingAppList &out) const {
    // An error message excludes the rest: title, summary and apps are then not read, even if the
    // message carries them. A reader should therefore look at errorMessage before taking an empty
    // app list to mean that there are no apps.
    if (in.has_error_message()) {
        out.errorMessage = Pmx::CStringT<char>(in.error_message());
    } else {
        if (in.has_title()) out.title = Pmx::CStringT<char>(in.title());
        if (in.has_summary()) out.summary = Pmx::CStringT<char>(in.summary());
        for (const wire::SignalingAppInfo &appIn : in.signaling_apps()) {
            KRCSignalingAppInfo app;
            ParseSignalingAppInfo(appIn, app);
            out.signalingApps.push_back(std::move(app));
        }
    }
    KRC_LOG(2) << "parsing app list, " << DumpToString(out) << " ";
    return 1;
}

int KRCParserMeetingControl::ParseAppAccessedUserList(const wire::AppSignalingNOT_AppAccessedUserList &in,
                                                      KRCSignalingAppAccessedUserList &out) const {
    // The user list has no meaning without the app it belongs to, so this check comes before the
    // loop, and no user is added when it fails.
    if (!KRC_REQUIRE(in, app_id, out.appID, "ParseAppAccessedUserList: app_id is absent")) return 0;
    for (const auto &userIn : in.accessed_users()) {
        KRCSignalingAppAccessedUser user;
        ParseAccessedUser(userIn, user);
        out.accessedUsers.push_back(std::move(user));
    }
    KRC_LOG(2) << "parsing app accessed user list" << DumpToString(out) << " ";
    return 1;
}

int KRCParserMeetingControl::ParseAppPermissionLink(const wire::AppSignalingNOT_AppPermissionLink &in,
                                                    KRCSignalingAppPermissionLink &out) const {
    // The app id is required even for an error, since it ties the link or the error text to one
    // app.
    if (!KRC_REQUIRE(in, app_id, out.appID, "ParseAppPermissionLink: app_id is absent")) return 0;
    // The record gets the error or the link, not both; the error wins when both are present. With
    // neither present both fields keep their defaults and the answer is still 1.
    if (in.has_error_message())
        out.errorMessage = Pmx::CStringT<char>(in.error_message());
    else if (in.has_permission_link())
        out.permissionLink = in.permission_link();
    KRC_LOG(2) << "parsing app permission link, " << DumpToString(out) << " ";
    return 1;
}

// Builds one record from two independent parts, the new-app flag and the payload of an action, and
// posts it once at the end. Each return of 0 leaves before ParseDone, so a flag already read is
// dropped along with the rest.
int KRCParserMeetingControl::ParseAppSignalingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_app_signaling()) {
        KRC_LOG(3) << "app_signaling is absent ";
        return 0;
    }
    const wire::AppSignalingNOT &in = notification.app_signaling();
    KRCAppSignalingNot noti;
    if (in.has_new_app_signaling()) {
        noti.newAppSignaling = in.new_app_signaling() ? 1 : 0;
        KRC_LOG(2) << "parsing app signaling notification, new app signaling = "
                   << (in.new_app_signaling() ? "true" : "false") << " ";
    }
    // The action is optional. A message that carries the flag alone skips the switch and is posted
    // with just that flag set.
    if (in.has_signaling_action()) {
        const int action = in.signaling_action();
        switch (action) {
        case 2:
            // Each known action has a matching payload field. If the field is absent the whole
            // notice is given up, because an action without its payload would look like an empty
            // result.
            if (!in.has_permission_link()) {
                KRC_LOG(3) << "ParseAppSignalingNotification: has no permission link ";
                return 0;
            }
            KRC_LOG(2) << "parsing app signaling notification, action = GET_APP_PERMISSION_LINK ";
            noti.action = 2;
            // A 0 from the converter is logged but does not stop the notice: the record is still
            // posted with action 2.
            if (!ParseAppPermissionLink(in.permission_link(), noti.permissionLink))
                KRC_LOG(3) << "parsing permission link failed ";
            break;
        case 0:
            if (!in.has_app_list()) {
                KRC_LOG(3) << "ParseAppSignalingNotification: has no app list ";
                return 0;
            }
            KRC_LOG(2) << "parsing app signaling notification, action = LIST_SIGNALING_APPS ";
            noti.action = 0;
            ParseAppList(in.app_list(), noti.appList);
            break;
        case 1:
            if (!in.has_accessed_user_list()) {
                KRC_LOG(3) << "ParseAppSignalingNotification: has no accessed user list ";
                return 0;
            }
            KRC_LOG(2) << "parsing app signaling notification, action = LIST_APP_ACCESSED_USER ";
            noti.action = 1;
            if (!ParseAppAccessedUserList(in.accessed_user_list(), noti.accessedUsers))
                KRC_LOG(3) << "parsing accessed user list failed ";
            break;
        // An action outside 0 to 2 posts nothing, so a new wire action needs its own case here
        // before listeners can see it.
        default:
            KRC_LOG(3) << "unknown app signaling action" << action << " ";
            return 0;
        }
    }
    ParseDone(KRCMeetingEventAppSignaling, "KRCMeetingEventAppSignaling", KRCRoomMessageTypeNotification,
              std::move(noti));
    return 1;
}

} // namespace KRC
