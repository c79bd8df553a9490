#include "Util/KRCAppSignalingRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCSignalingAppAccessedUser &r) {
    return os << "userName = " << kDumpMask << ", userGuid = " << MaskFrontHalfForLog(r.userGuid)
              << ", avatarUrl = " << kDumpMask;
}

std::ostream &operator<<(std::ostream &os, const KRCSignalingAppInfo &r) {
    os << "appID = " << r.appID << ", appName = " << r.appName << ", appIconUrl = " << r.appIconUrl
       << ", appPermissionLink = " << r.appPermissionLink << ", accessedUserCount = " << r.accessedUserCount
       << ", accessedScopes =";
    for (const auto &scope : r.accessedScopes)
        os << " " << scope;
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSignalingAppList &r) {
    if (r.errorMessage) return os << "list signaling apps return error";
    return os << "title = " << r.title.Get() << ", summary = " << r.summary.Get()
              << ", signalingAppsCount = " << r.signalingApps.size();
}

std::ostream &operator<<(std::ostream &os, const KRCSignalingAppPermissionLink &r) {
    os << "appID = " << r.appID;
    if (r.errorMessage) return os << "get app " << r.appID << " permission link return error";
    return os << ", permissionLink = " << r.permissionLink;
}

std::ostream &operator<<(std::ostream &os, const KRCSignalingAppAccessedUserList &r) {
    return os << "appID = " << r.appID << ", AccessedUsersCount = " << r.accessedUsers.size();
}

std::ostream &operator<<(std::ostream &os, const KRCRemoteAdminStatus &r) {
    os << "isAdminExist = " << DumpBoolWord(r.isAdminExist);
    if (r.isAssistantExist) os << ", isAssistantExist = " << DumpBoolWord(r.isAssistantExist.Get());
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCMeetingUserNameTag &r) {
    return os << "nameTag id= " << r.nameTagID << ", name = " << kDumpMask << ", description = " << kDumpMask
              << ", pronouns = " << kDumpMask << ", userId = " << TextLengthNote(r.userID);
}

} // namespace KRC
