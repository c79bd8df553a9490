#pragma once
// Directory and call entry points of the room: contacts with their phone and cloud PBX numbers,
// dialable H.323/SIP room systems and incoming meeting calls.

#include <cstdint>
#include <forward_list>
#include <map>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactEnums.h"
#include "Util/KRCDeviceEnums.h"

namespace KRC {

// One phone number of a contact.
struct KRCPhoneInfo {
    Pmx::CStringT<char> label; // kind of number as labelled by the directory
    Pmx::CStringT<char> countryCode;
    Pmx::CStringT<char> phoneNumber;
};

// Numbers of a user in the cloud phone system.
struct KRCCloudPBXInfo {
    Pmx::OptionalField<Pmx::CStringT<char>> extension;
    Pmx::OptionalField<Pmx::CStringT<char>> companyNumber;
    std::vector<Pmx::CStringT<char>> directNumbers;
};

// One contact of the room's account; jid is its key.
struct KRCContact {
    Pmx::CStringT<char> jid;
    Pmx::CStringT<char> screenName;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> phoneNumber;
    Pmx::CStringT<char> email;
    Pmx::CStringT<char> avatarURL;
    Pmx::CStringT<char> sipPhoneNumber;
    Pmx::CStringT<char> location;
    Pmx::CStringT<char> customMessage;
    Pmx::CStringT<char> pronouns;
    Pmx::CStringT<char> signature;
    Pmx::CStringT<char> company;
    Pmx::CStringT<char> department;
    Pmx::CStringT<char> jobTitle;
    Pmx::CStringT<char> managerName;
    KRCIMBuddyType buddyType{};
    int32_t accountStatus = 0;
    int32_t presence = 0;
    int32_t presenceStatus = 0;
    int32_t onDesktop = 0;
    int32_t onMobile = 0;
    int32_t isKaloPresence = 0; // the contact is a room of the conferencing service
    std::vector<KRCPhoneInfo> phoneInfos;
    Pmx::OptionalField<int32_t> resourceType;
    Pmx::OptionalField<int32_t> isSameAccount;
    Pmx::OptionalField<KRCCloudPBXInfo> cloudPBXInfo;
};

// An H.323 or SIP room system that the room can dial.
struct KRCH323RoomDeviceItem {
    Pmx::CStringT<char> name;
    Pmx::OptionalField<Pmx::CStringT<char>> ip;
    Pmx::OptionalField<Pmx::CStringT<char>> e164num;
    KRCH323RoomDeviceType deviceType{};
    KRCH323RoomDeviceEncryptType encryptType{};
    int32_t isPexipCVI = 0;
    int32_t showOnHomeScreen = 0;
};

// A meeting call offered to the room. callerNames holds one single-entry map (caller JID to
// caller name) per caller of this offer.
struct KRCIncomingCall {
    Pmx::CStringT<char> callerJid;
    Pmx::CStringT<char> callerName;
    Pmx::CStringT<char> callerAvatarUrl;
    Pmx::CStringT<char> calleeJid;
    Pmx::CStringT<char> meetingId;
    Pmx::CStringT<char> password; // logged only as its length
    int64_t meetingOptions = 0;
    int64_t meetingNumber = 0;
    int64_t expireTime = 0;
    std::forward_list<std::map<Pmx::CStringT<char>, Pmx::CStringT<char>>> callerNames;
};

std::ostream &operator<<(std::ostream &os, const KRCPhoneInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCloudPBXInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCContact &r);
std::ostream &operator<<(std::ostream &os, const KRCH323RoomDeviceItem &r);

// The number of contacts of one buddy type in the room's dynamic directory.
struct KRCContactTypeInfo {
    KRCIMBuddyType buddyType = KRCIMBuddyTypeNone;
    uint32_t count = 0;
};

// One page of the room's dynamic directory, as asked for by start index, count and filter.
struct KRCDynamicContactListNot {
    int32_t startIndex = 0;
    int32_t contactCount = 0;
    Pmx::CStringT<char> searchFilter;
    int32_t total = 0;
    bool searchSIPContact = false;
    std::vector<KRCContact> contacts;
    bool extraFlag = false; // the page's field 7, passed on as the room sent it
    uint64_t buddyTypeBits = 0;
};

} // namespace KRC
