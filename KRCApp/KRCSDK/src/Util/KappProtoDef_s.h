#pragma once
// The in-meeting apps definition of a room, as the meeting snapshot carries it. A plain value: copying
// copies every member; a text the wire message lacks keeps its old value when the parser fills it.

#include <cstdint>
#include <map>

#include <pmx/CStringT.h>

namespace kalo_data {

struct KappProtoDef_s {
    // One app of the definition: the texts of the wire app item, by field number.
    struct AppEntry {
        std::map<int32_t, Pmx::CStringT<char>> texts;
    };
    int32_t reserved0 = 0;
    int32_t wireNumber0 = 0; // copied from the wire message when present
    Pmx::CStringT<char> kappsContext;
    Pmx::CStringT<char> kappsIndexUrl;
    Pmx::CStringT<char> kappsDeviceNonce;
    Pmx::CStringT<char> kappsUrl;
    Pmx::CStringT<char> kappsDetailUrl;
    Pmx::CStringT<char> kappsClientId;
    Pmx::CStringT<char> kappsApiUrl;
    Pmx::CStringT<char> kaloRoomAppClientId;
    Pmx::CStringT<char> refreshUrl;
    int32_t wireNumber1 = 0;
    int32_t wireNumber2 = 0;
    int32_t wireNumber3 = 0;
    Pmx::CStringT<char> kappsInfoUrl;
    std::map<Pmx::CStringT<char>, AppEntry> apps; // one entry per app item of the wire message

    // Not filled by the apps parser.
    Pmx::CStringT<char> extraText0;
    Pmx::CStringT<char> extraText1;
    Pmx::CStringT<char> extraText2;
    Pmx::CStringT<char> extraText3;
    Pmx::CStringT<char> extraText4;
    Pmx::CStringT<char> extraText5;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extraMap0;
    Pmx::CStringT<char> extraText6;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extraMap1;
    Pmx::CStringT<char> extraText7;
    Pmx::CStringT<char> extraText8;
};

} // namespace kalo_data
