#pragma once
// The account records the web returns after sign-in and later amends, as the web-service layer
// hands them over: the user profile (option words by field number, key-value options, password
// rules, identity and calendar values), the release notes, a profile amendment, the room settings
// result and the update check. Only the members the common service reads are kept.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCPairedRoomInfoRecords.h"
#include "WebService/KRDeviceInfo_s.h"

namespace TX_webservice {

struct UserProfile {
    int32_t profileVersion = 0;
    // The 64-bit option words by their field number (1, 2, 4, 5, 6, 13, 14, 30).
    std::map<int32_t, uint64_t> optionWords;
    std::vector<KRKeyValueOption_s> keyValueOptions;
    std::vector<std::pair<Pmx::CStringT<char>, Pmx::CStringT<char>>> passwordRules;
    Pmx::CStringT<char> roomText;
    Pmx::CStringT<char> personalRoomText;
    int64_t profileNumber = 0;
    Pmx::CSensitiveStringT<char> roomPasscode;
    int32_t calendarType = 0;
    int32_t calendarSubType = 0;
    int32_t calendarNumber = 0;
    // The settings result's parts: the interoperability list and the two-bit room option value.
    std::vector<KRInterOperabilityInfo_s> interOperabilityList;
    Pmx::OptionalField<int32_t> roomOptionValue;
};

struct kReleaseNote_s {
    std::array<Pmx::CStringT<char>, 4> texts;
};

struct kReleaseNoteResponse {
    Pmx::OptionalField<UserProfile> profile;
    Pmx::OptionalField<std::vector<kReleaseNote_s>> releaseNotes;
    std::vector<Pmx::CStringT<char>> certificatesToBypass;
};

struct KRProfileChangedBit_s {
    int32_t field = 0;
    uint64_t mask = 0;
    bool value = false;
};

struct KRProfileAmendmentProfile_s {
    Pmx::OptionalField<Pmx::CStringT<char>> identityText;
    Pmx::OptionalField<Pmx::CSensitiveStringT<char>> roomPasscode;
    Pmx::OptionalField<int64_t> profileNumber;
    std::vector<KRKeyValueOption_s> keyValueOptions;
    Pmx::OptionalField<int32_t> calendarType;
    Pmx::OptionalField<int32_t> calendarSubType;
    std::vector<KRInterOperabilityInfo_s> interOperabilityList;
};

struct KRReleaseNoteItem_s {
    std::array<Pmx::OptionalField<Pmx::CStringT<char>>, 4> texts;
};

struct KRProfileAmendmentReleaseNotes_s {
    Pmx::OptionalField<int32_t> count; // 0 clears the list
    Pmx::OptionalField<std::vector<KRReleaseNoteItem_s>> items;
};

struct ProfileAmendment_s {
    std::vector<KRProfileChangedBit_s> changedBits;
    Pmx::OptionalField<KRProfileAmendmentProfile_s> profile;
    Pmx::OptionalField<KRProfileAmendmentReleaseNotes_s> releaseNotes;
};

// One configured room issue: its id, whether it has a name, the name.
struct RoomIssueConfigurationEntry_s {
    int64_t id = 0;
    uint8_t flag = 0;
    Pmx::CStringT<char> text;
};

// The room's issue configuration; handed to the application as it came.
struct RoomIssueConfiguration_s {
    std::vector<RoomIssueConfigurationEntry_s> entries;
};

struct KaloPresenceCheckUpdateResponse_s {
    int32_t updateType = 0; // 0 none, 1 optional, 2 forced
    Pmx::CStringT<char> version;
    Pmx::CStringT<char> downloadUrl;
};

} // namespace TX_webservice
