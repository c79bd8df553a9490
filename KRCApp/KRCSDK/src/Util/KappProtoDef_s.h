#pragma once
// The in-meeting apps definition of a room, as the meeting snapshot carries it. A plain value: copying
// copies every member; a text the wire message lacks keeps its old value when the parser fills it.

#include <cstdint>
#include <map>
#include <memory>

#include <pmx/CStringT.h>

namespace kalo_data {

// One lab client of the definition, stored under its key.
struct LabClientDef_s {
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> clientId;
    Pmx::CStringT<char> homeUrl;
    int64_t value4 = 0;
    int32_t key5 = 0; // equal to the key it is stored under
    bool flag6 = false;
    // Not filled by the apps parser.
    Pmx::CStringT<char> extraText0;
    Pmx::CStringT<char> extraText1;
};

// An object that its holder owns alone: copying the holder copies the object, destroying it releases it.
template <typename T> struct OwnedDef_s {
    OwnedDef_s() = default;
    OwnedDef_s(const OwnedDef_s &other) : object(other.object ? std::make_unique<T>(*other.object) : nullptr) {}
    OwnedDef_s(OwnedDef_s &&) noexcept = default;
    OwnedDef_s &operator=(const OwnedDef_s &other) {
        if (this != &other) object = other.object ? std::make_unique<T>(*other.object) : nullptr;
        return *this;
    }
    OwnedDef_s &operator=(OwnedDef_s &&) noexcept = default;
    ~OwnedDef_s() = default;

    std::unique_ptr<T> object;
};

struct KappProtoDef_s {
    int32_t isSet = 0; // 1 once filled
    int32_t flag7 = 0;
    Pmx::CStringT<char> kappsContext;
    Pmx::CStringT<char> kappsIndexUrl;
    Pmx::CStringT<char> kappsDeviceNonce;
    Pmx::CStringT<char> kappsUrl;
    Pmx::CStringT<char> kappsDetailUrl;
    Pmx::CStringT<char> kappsClientId;
    Pmx::CStringT<char> kappsApiUrl;
    Pmx::CStringT<char> kaloRoomAppClientId;
    Pmx::CStringT<char> refreshUrl;
    int32_t flag16 = 0;
    int32_t value17 = 0;
    int64_t value18 = 0; // the wire number is 64-bit; a 32-bit member would cut it
    Pmx::CStringT<char> kappsInfoUrl;
    std::map<int32_t, LabClientDef_s> labClients; // in key order; a later client with a known key replaces it

    // Not filled by the apps parser.
    Pmx::CStringT<char> extraText0;
    Pmx::CStringT<char> extraText1;
    Pmx::CStringT<char> extraText2;
    Pmx::CStringT<char> extraText3;
    Pmx::CStringT<char> extraText4;
    OwnedDef_s<LabClientDef_s> extraClient; // a client the definition holds apart from labClients
    Pmx::CStringT<char> extraText5;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extraMap0;
    Pmx::CStringT<char> extraText6;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extraMap1;
    Pmx::CStringT<char> extraText7;
    Pmx::CStringT<char> extraText8;
};

} // namespace kalo_data
