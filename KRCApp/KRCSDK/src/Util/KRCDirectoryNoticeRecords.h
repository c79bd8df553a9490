#pragma once
// What the room reports about its chat directory beyond single contacts: the result of its chat
// connection, the directory's counts per buddy type, its cloud-contact folders and a page of a
// cloud-contact query.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"

// The result of the room's chat connection.
enum KRCImConnectingResult : int32_t {
    KRCImConnectingResultSuccess = 0,
    KRCImConnectingResultConflict = 1,
    KRCImConnectingResultFailed = 2,
};

namespace KRC {

// The directory's basic information: the recognised buddy types with their counts, in the room's order.
struct KRCContactBaseInfoNot {
    std::vector<KRCContactTypeInfo> typeInfos;
    uint32_t numberOfContacts = 0;
    uint32_t numberOfKaloRooms = 0;
};

struct KRCCloudContactFolderInfo {
    KRCCloudContactServiceType serviceType = KRCCloudContactServiceTypeNone;
    Pmx::CStringT<char> folderId;
    Pmx::CStringT<char> folderName;
    int32_t contactCount = -1; // -1: not sent
};

struct KRCCloudContactBaseInfoNot {
    std::vector<KRCCloudContactFolderInfo> folderInfos;
};

// One cloud contact: its ordinary numbers first, then its customised ones, each labelled with its type.
struct KRCCloudContact {
    Pmx::CStringT<char> contactId;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> emailAddress;
    Pmx::CStringT<char> folderId;
    std::vector<KRCPhoneInfo> phoneNumbers;
};

// One page of a cloud-contact query; the counts are -1 when the room left them out.
struct KRCDynamicCloudContactListNot {
    Pmx::CStringT<char> searchFilter;
    Pmx::CStringT<char> folderId;
    int32_t startIndex = -1;
    int32_t contactCount = -1;
    bool searchSIPContactResult = false;
    int32_t totalSearchCount = -1;
    std::vector<KRCCloudContact> cloudContacts;
};

} // namespace KRC
