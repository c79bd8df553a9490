#pragma once
// Public records of the room's directory (contacts with their phone entries, legacy room systems),
// its device profiles and network adapters. A contact's jid leaves only as the room's pre-meeting
// external id.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct PhoneContact {
    std::string label;
    std::string countryCode;
    std::string phoneNumber;
};

struct Contact {
    int32_t accountStatus = 0;
    int32_t buddyType = 0; // IMBuddyType bit
    int32_t presence = 0;
    std::string jid; // external id
    std::string screenName;
    std::string firstName;
    std::string lastName;
    std::string phoneNumber;
    std::string phoneNumberCopy;
    std::string pronouns;
    std::string company;
    std::string department;
    std::string jobTitle;
    std::string avatarURL;
    std::string location;
    std::string signature;
    std::string sipPhoneNumber;
    std::string extension;
    std::string companyNumber;
    std::vector<std::string> directNumbers;
    std::vector<PhoneContact> phoneContacts;
};

struct LegacyRoomSystem {
    std::string name;
    std::string ip;
    std::string e164num;
    int32_t deviceType = 0;
    int32_t encryptType = 0;
    bool isPexipCVI = false;
};

struct RoomProfile {
    std::string profileID;
    std::string profileName;
    bool isSelected = false;
    std::vector<int32_t> issueDevices;
};

struct NetworkAdapterInfo {
    int32_t updateType = -1; // NetworkAdapterUpdateType
    std::string adapter;
    std::string ip;
};

} // namespace KRCSDK
