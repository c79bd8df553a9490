/*
 * Turns the paired-client, companion-device and invitation records into log text. The larger dumps
 * are built from the smaller ones: a client's line contains its controller device, which may
 * contain a companion device, and its feature list, which spells out the asset bits through
 * StringifyMeetingAssets. User and device identifiers, people's and device names and the IP
 * address are written as kDumpMask, so a new field of that kind needs the same treatment in its
 * own operator.
 */
#include "Util/KRCCompanionRecords.h"

#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCTextUtil.h"

namespace KRC {

Pmx::CStringT<char> StringifyMeetingAssets(int64_t flags) {
    // Zero has no bit to name, so it is answered before the bit tests.
    if (flags == 0) return "None";
    Pmx::CStringT<char> text;
    // The tests work on this copy, and what they leave in it is the unnamed remainder. For flags 5
    // (1 + 4) the text starts " +Summary +Whiteboard", leading space included.
    long long rest = flags;
    if (ValueResetBit(rest, 1)) text += " +Summary";
    if (ValueResetBit(rest, 2)) text += " +Recording";
    if (ValueResetBit(rest, 4)) text += " +Whiteboard";
    // Must come after the named tests; a new named bit needs its test above this line, or it is
    // reported as unnamed.
    text += ValueResetRemainBit(rest);
    return text;
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionDeviceInfo &r) {
    return os << "companionItemType = " << r.companionItemType << ", deviceName = " << kDumpMask
              << ", platformType = " << r.platformType;
}

std::ostream &operator<<(std::ostream &os, const KRCControllerDeviceInfo &r) {
    os << "platform = " << r.platform << ", OSVersion = " << r.OSVersion << ", model = " << r.model
       << ", ipAddress = " << kDumpMask;
    // The companion part is optional, and its label appears only when it is present.
    if (r.companionDeviceInfo) os << ", companionDeviceInfo: " << r.companionDeviceInfo.Get();
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCKMCFeatureListInfo &r) {
    return os << "supportsUnpairAfterMeeting = " << DumpBoolWord(r.supportsUnpairAfterMeeting)
              << ", supportsInputPassword = " << DumpBoolWord(r.supportsInputPassword)
              << ", supportsVRTRecord = " << DumpBoolWord(r.supportsVRTRecord)
              << ", supportsClaimAndSaveAssets = " << StringifyMeetingAssets(r.supportsClaimAndSaveAssets);
}

std::ostream &operator<<(std::ostream &os, const KRCKMCFeatureCapability &r) {
    return os << "isMeetingSummaryEnabled = " << DumpBoolWord(r.isMeetingSummaryEnabled)
              << ", isCloudRecordingEnabled = " << DumpBoolWord(r.isCloudRecordingEnabled);
}

std::ostream &operator<<(std::ostream &os, const KRCKMCInfo &r) {
    // With the JID and UUID masked, socketID is the field that can tell two clients apart in the
    // log.
    return os << "userJID = " << kDumpMask << ", controllerDeviceInfo = " << r.controllerDeviceInfo
              << ", UUID = " << kDumpMask << ", socketID = " << r.socketID
              << ", kmcFeatureListInfo: " << r.kmcFeatureListInfo;
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionModeItem &r) {
    return os << "ID = " << kDumpMask << ", name = " << kDumpMask
              << ", avatarUrl.length = " << TextLengthNote(r.avatarUrl) << ", socketID: " << r.socketID
              << ", deviceInfo: " << r.deviceInfo << ", kmcFeatureListInfo: " << r.kmcFeatureListInfo
              << ", kmcFeatureCapability: " << r.kmcFeatureCapability;
}

std::ostream &operator<<(std::ostream &os, const KRCOperatePairedDeviceReq &r) {
    return os << "action = " << r.action << ", deviceID = " << kDumpMask << ", socketID: " << r.socketID;
}

// The parameter has no name because both fields are masked: every record gives the same text.
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRInitInfo &) {
    return os << "companionKRID = " << kDumpMask << ", companionKRName =" << kDumpMask;
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRDisconnectInfo &r) {
    return os << "reason = " << r.reason << ", disconnectMessage = " << r.disconnectMessage;
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRCommonNot &r) {
    // DumpBraced receives the optional itself, so the disconnectInfo label is written whether or
    // not the notice carries one.
    return os << "type = " << r.type << ", disconnectInfo : " << DumpBraced(r.disconnectInfo);
}

// All four fields are masked, so the line shows only that an attendee was there.
std::ostream &operator<<(std::ostream &os, const KRCMeetingInvitationAttendee &) {
    return os << "displayName: " << kDumpMask << " email: " << kDumpMask << " avatarUrl: " << kDumpMask
              << " jid: " << kDumpMask;
}

} // namespace KRC
