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
#include <webservice/AccountWebRecords.h>
#include <webservice/ReleaseNoteRecords.h>

#include "Util/KRCPairedRoomInfoRecords.h"
#include "WebService/KRDeviceInfo_s.h"

namespace TX_webservice {

struct KRProfileChangedBit_s {
    int32_t field = 0;
    uint64_t mask = 0;
    bool value = false;
};

struct KRProfileAmendmentResource_s {
    bool hasText = false;
    bool textChanged = false;
    Pmx::CStringT<char> text;
};

struct KRProfileAmendmentProfile_s {
    Pmx::OptionalField<Pmx::CStringT<char>> identityText;
    Pmx::OptionalField<Pmx::CSensitiveStringT<char>> roomPasscode;
    Pmx::OptionalField<int64_t> profileNumber;
    std::vector<KRKeyValueOption_s> keyValueOptions;
    Pmx::OptionalField<int32_t> calendarType;
    Pmx::OptionalField<int32_t> calendarSubType;
    Pmx::OptionalField<int32_t> calendarNumber;
    std::array<Pmx::OptionalField<Pmx::CStringT<char>>, 11> calendarTexts;
    Pmx::OptionalField<int64_t> graphTokenExpiresIn;
    Pmx::OptionalField<int64_t> ewsTokenExpiresIn;
    Pmx::OptionalField<int64_t> furtherTokenExpiresIn;
    Pmx::OptionalField<KRProfileOptionBlock_s> firstOptionBlock;
    Pmx::OptionalField<KRProfileOptionBlock_s> secondOptionBlock;
    Pmx::OptionalField<std::array<int64_t, 7>> checkInInfo;
    Pmx::OptionalField<KRReservationInfo_s> reservationInfo;
    std::array<Pmx::OptionalField<Pmx::CStringT<char>>, 5> furtherTexts;
    std::vector<KRInterOperabilityInfo_s> interOperabilityList;
    Pmx::OptionalField<Pmx::CStringT<char>> roomToken; // secret
    // The account text, in its first form or else its second.
    Pmx::OptionalField<Pmx::CStringT<char>> accountText;
    Pmx::OptionalField<Pmx::CStringT<char>> accountTextAlternative;
    // The calendar's resource text; taken only when both its flags are set.
    Pmx::OptionalField<KRProfileAmendmentResource_s> calendarResource;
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

} // namespace TX_webservice
