#pragma once
// The account's user profile and the release notes as the web returns them (read by the module
// into the release-note entity, kReleaseNoteRequestEntity.h).

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "webservice/InterOperabilityInfo_s.h"
#include "webservice/KRDeviceInfo_s.h"

namespace TX_webservice {

// A fixed-size block of account option values, copied whole.
using KRProfileOptionBlock_s = std::array<int32_t, 8>;

// The account's reservation settings: two switches, each with its text.
struct KRReservationInfo_s {
    int32_t firstEnabled = 0;
    Pmx::CStringT<char> firstText;
    int32_t secondEnabled = 0;
    Pmx::CStringT<char> secondText;
};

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
    // Calendar texts 1 to 11 in the calendar information's member order (4 the Graph token, 9 the
    // Web Services token, 10 the further token), the tokens' lifetimes in seconds and the resource
    // text that closes the calendar information.
    std::array<Pmx::CStringT<char>, 11> calendarTexts;
    int64_t graphTokenExpiresIn = 0;
    int64_t ewsTokenExpiresIn = 0;
    int64_t furtherTokenExpiresIn = 0;
    Pmx::CStringT<char> calendarResourceText;
    // The option blocks, the check-in block and the reservation block, each optional.
    Pmx::OptionalField<KRProfileOptionBlock_s> firstOptionBlock;
    Pmx::OptionalField<KRProfileOptionBlock_s> secondOptionBlock;
    Pmx::OptionalField<std::array<int64_t, 7>> checkInInfo;
    Pmx::OptionalField<KRReservationInfo_s> reservationInfo;
    // Five further account texts.
    std::array<Pmx::CStringT<char>, 5> furtherTexts;
    // How to reach the paired room: its address and token, and whether it supports and requires
    // AES-GCM. The token is a secret.
    Pmx::CStringT<char> roomAddress;
    Pmx::CStringT<char> roomToken;
    int32_t roomSupportsAESGCM = 0;
    int32_t roomRequiresAESGCM = 0;
    // A further account number kept with the room settings.
    int32_t accountNumber = 0;
    // Three option words without a field number; amendments do not address them.
    uint64_t wordA = 0;
    uint64_t wordB = 0;
    uint64_t wordC = 0;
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
    // The account text and values the response carries beside the profile, and the release
    // note's own two numbers.
    Pmx::CStringT<char> accountText;
    std::array<int32_t, 5> accountValues{};
    std::array<int32_t, 2> releaseNoteNumbers{};
};

} // namespace TX_webservice
