#pragma once
// Records of the room set-up and room directory answers of the web (module records, copied field
// by field by the receiver). The JSON member each field comes from is given beside it.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct roomCalendarEntry_s {
    Pmx::CStringT<char> text1; // "id"
    Pmx::CStringT<char> text2; // "name"
    Pmx::CStringT<char> text3; // "email"
};

// A calendar service a room can be bound to.
struct roomCalendarService_s {
    Pmx::CStringT<char> text1;                // "id"
    Pmx::CStringT<char> text2;                // "name"
    Pmx::CStringT<char> text3;                // "type"
    Pmx::CStringT<char> text4;                // "account"
    std::vector<roomCalendarEntry_s> entries; // "resources"
};

// A node of the account's location tree (nests to any depth).
struct roomLocationTree_s {
    Pmx::CStringT<char> text1;                // "id"
    int32_t number1 = 0;                      // "level"
    Pmx::CStringT<char> text2;                // "name"
    Pmx::CStringT<char> text3;                // "parentId"
    int32_t number2 = 0;                      // "roomCount"
    std::vector<roomLocationTree_s> children; // "children"
};

struct RoomPasscodeRule_s {
    Pmx::CStringT<char> rule; // "rule"
    int32_t number = 0;       // "value"
};

struct roomCalendarResource_s {
    Pmx::CStringT<char> resourceId;
    Pmx::CStringT<char> resourceName;
    Pmx::CStringT<char> resourceEmail;
};

// The details of one location.
struct RoomLocationInfo_s {
    Pmx::CStringT<char> text1;                // "id"
    Pmx::CStringT<char> text2;                // "name"
    int32_t number1 = 0;                      // "level"
    Pmx::CStringT<char> text3;                // "parentId"
    int32_t number2 = 0;                      // "roomCount"
    Pmx::CStringT<char> text4;                // "timezone"
    int64_t scalars[4] = {0, 0, 0, 0};        // "scalars"
    Pmx::CStringT<char> text5;                // "address"
    Pmx::CStringT<char> text6;                // "country"
    std::vector<Pmx::CStringT<char>> texts;   // "tags"
    std::vector<RoomLocationInfo_s> children; // "children"
    std::vector<int64_t> values;              // "values"
};

// The kind of a room to create.
enum KRRoomType : int32_t { KRRoomType_Unknown = 0, KRRoomType_Room = 1, KRRoomType_Personal = 2 };

// A room of the account's directory.
struct KaloRoomInfo_s {
    Pmx::CStringT<char> text1;              // "id"
    Pmx::CStringT<char> text2;              // "name"
    Pmx::CStringT<char> text3;              // "email"
    Pmx::CStringT<char> text4;              // "locationId"
    int64_t scalars[4] = {0, 0, 0, 0};      // "scalars"
    Pmx::CStringT<char> text5;              // "state"
    std::vector<Pmx::CStringT<char>> texts; // "tags"
};

// A personal room of the signed-in user.
struct PersonalKaloRoom_s {
    Pmx::CStringT<char> text1; // "id"
    Pmx::CStringT<char> text2; // "name"
    Pmx::CStringT<char> text3; // "email"
    int32_t number = 0;        // "roomType"
    Pmx::CStringT<char> text4; // "locationId"
    Pmx::CStringT<char> text5; // "meetingNumber"
    Pmx::CStringT<char> text6; // "extra"
};

} // namespace TX_webservice
