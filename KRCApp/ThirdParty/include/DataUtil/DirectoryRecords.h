#pragma once
// Public records of the room's directory beyond a single contact: the contact counts per buddy type,
// a page of the dynamic directory and the favorites list (contacts, legacy room systems, phone entries).
// A legacy room system handed back by the application is matched against the room's stored entries so
// the fields it lacks come back.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/ContactRecords.h"

namespace KRCSDK {

struct ContactTypeInfo {
    int32_t buddyType = 0; // IMBuddyType bit
    int32_t number = 0;
};

struct DynamicContactList {
    bool isSIPContacts = false;
    int32_t startIndex = 0;
    int32_t requestedCount = 0;
    std::string filter;
    int32_t totalCount = 0;
    std::vector<Contact> contacts;
    int64_t buddyTypeBits = 0;
};

struct FavoritesList {
    std::vector<Contact> contacts;
    std::vector<LegacyRoomSystem> legacyRoomSystems;
    std::vector<PhoneContact> phoneContacts;
};

} // namespace KRCSDK
