/*
 * Writes contact and room-device records into a log stream as labelled text, with many of the
 * values replaced by kDumpMask. The dumps nest: the contact's streams its cloud PBX sub-record
 * through the operator for that type, and enum fields go through the functions that turn numbers
 * into words. The mask does not depend on the field, so it shows neither the value nor whether the
 * text was empty.
 */
#include "Util/KRCContactRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCPhoneInfo &r) {
    return os << "[label = " << r.label << ", countryCode = " << kDumpMask << ", phoneNumber = " << kDumpMask << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCCloudPBXInfo &r) {
    os << "[";
    // The test is on the optional field, so the log tells an absent extension from one that is
    // set, without showing its digits.
    if (r.extension)
        os << "[extension = " << kDumpMask;
    else
        os << "extension is not exist";
    if (r.companyNumber)
        os << ", companyNumber = " << TextLengthNote(r.companyNumber.Get());
    else
        os << "companyNumber is not exist";
    // One mask is written per entry, so three direct numbers show as three masks and the log keeps
    // only their count.
    if (r.directNumbers.empty())
        os << "directNumbers's count is 0";
    else
        for (size_t i = 0; i < r.directNumbers.size(); ++i)
            os << " " << kDumpMask;
    return os << "]";
}

// Phone entries appear only as a count, and flags held as int32_t print as words: onMobile = 1
// gives true.
std::ostream &operator<<(std::ostream &os, const KRCContact &r) {
    return os << "[jid = " << MaskFrontHalfForLog(r.jid) << ", screenName = " << kDumpMask
              << ", firstName = " << kDumpMask << ", lastName = " << kDumpMask << ", phoneNumber = " << kDumpMask
              << ", email = " << kDumpMask << ", avatarURL = " << kDumpMask << ", sipPhoneNumber = " << kDumpMask
              << ", location = " << kDumpMask << ", pronouns = " << kDumpMask << ", signature = " << kDumpMask
              << ", company = " << kDumpMask << ", department = " << kDumpMask << ", jobTitle = " << kDumpMask
              << ", managerName = " << kDumpMask << ", buddyType = " << StringFromKRCIMBuddyType(r.buddyType)
              << ", accountStatus = " << r.accountStatus << ", presence = " << r.presence
              << ", presenceStatus = " << r.presenceStatus << ", onDesktop = " << DumpBoolWord(r.onDesktop)
              << ", onMobile = " << DumpBoolWord(r.onMobile) << ", isKaloPresence = " << DumpBoolWord(r.isKaloPresence)
              << ", phoneInfosCount = " << r.phoneInfos.size() << ", resourceType = " << r.resourceType.Get()
              << ", isSameAccount = " << DumpBoolWord(r.isSameAccount.Get())
              << ", cloudPBXInfo = " << r.cloudPBXInfo.Get() << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCH323RoomDeviceItem &r) {
    os << "name = " << kDumpMask;
    // An absent ip or e164num leaves out its label as well, so a missing label means the field was
    // not set, while a masked one means it was.
    if (r.ip) os << ", ip = " << kDumpMask;
    if (r.e164num) os << ", e164num = " << kDumpMask;
    // A SIP device with automatic encryption gives "device type = h323RoomDeviceSip, encrypt type
    // = h323RoomDeviceEncryptAuto".
    return os << ", device type = " << StringFromKRCH323RoomDeviceType(r.deviceType)
              << ", encrypt type = " << StringFromKRCH323RoomDeviceEncryptType(r.encryptType) << ", "
              << "isPexipCVI"
              << " = " << DumpBoolWord(r.isPexipCVI) << ", "
              << "showOnHomeScreen"
              << " = " << DumpBoolWord(r.showOnHomeScreen);
}

} // namespace KRC
