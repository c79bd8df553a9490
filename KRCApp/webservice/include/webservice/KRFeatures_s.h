#pragma once
// The room's features record and hybrid record as the web-service module hands them over (its
// payload parser fills them, see ITXPayloadParser.h).

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

struct KRFeatureChangedBits_s {
    int32_t field = 0;    // option word 1 or 2
    uint64_t bitMask = 0; // the bits of that word that changed
};

struct KRThemeAppearance_s {
    int32_t isLocked = 0;
    Pmx::CStringT<char> appearanceMode; // "kp_appearance_default", "kp_appearance_light", "kp_appearance_dark"
    Pmx::OptionalField<bool> useNewUI;
    Pmx::OptionalField<Pmx::CStringT<char>> theme; // "classic", "bloom", "agave", "rose"
};

struct KRRoomCapacityInfo_s {
    Pmx::OptionalField<int32_t> capacity;
    Pmx::OptionalField<int32_t> is_display_on_krp;
};

struct KRHomeScreenQRCode_s {
    Pmx::OptionalField<Pmx::CStringT<char>> content;
    Pmx::OptionalField<Pmx::CStringT<char>> description;
};

struct KRReservationMaxDuration_s {
    Pmx::OptionalField<bool> isEnabled;
    Pmx::OptionalField<int32_t> durationMins;
};

using KRCheckInInfo_s = std::array<int64_t, 7>;

struct KRFeatures_s {
    bool hasOptions = false;
    std::vector<KRFeatureChangedBits_s> changedBits;
    uint64_t option1 = 0;
    uint64_t option2 = 0;
    Pmx::OptionalField<KRThemeAppearance_s> themeAppearance;
    Pmx::OptionalField<KRRoomCapacityInfo_s> roomCapacityInfo;
    Pmx::OptionalField<int32_t> homeScreenTheme;
    Pmx::OptionalField<KRHomeScreenQRCode_s> homeScreenQRCode;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> settings;
    Pmx::OptionalField<int32_t> roomWorkMode;
    Pmx::OptionalField<KRCheckInInfo_s> workspaceCheckInInfo;
    Pmx::OptionalField<int32_t> homeScreenInfoFontSize;
    Pmx::OptionalField<KRReservationMaxDuration_s> reservationMaxDuration;
};

struct KRHybrid_s {
    uint8_t flag = 0;
    Pmx::CStringT<char> text;
};

} // namespace TX_webservice
