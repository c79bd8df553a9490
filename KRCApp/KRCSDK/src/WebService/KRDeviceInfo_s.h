#pragma once
// The module's device-info record: optional members (each a presence flag and a value), all
// absent after construction: texts 1-29 (text 1 is the device id), 32-bit numbers 1-10, one
// one-byte flag and a list of key/value options.

#include <array>
#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

struct KRKeyValueOption_s {
    Pmx::OptionalField<Pmx::CStringT<char>> key;
    Pmx::OptionalField<Pmx::CStringT<char>> value;
    Pmx::OptionalField<int32_t> number;
};

struct KRDeviceInfo_s {
    std::array<Pmx::OptionalField<Pmx::CStringT<char>>, 29> texts; // texts[0]: the device id
    std::array<Pmx::OptionalField<int32_t>, 10> numbers;
    Pmx::OptionalField<uint8_t> flag;
    std::vector<KRKeyValueOption_s> options;

    Pmx::OptionalField<Pmx::CStringT<char>> &deviceId() { return texts[0]; }
    const Pmx::OptionalField<Pmx::CStringT<char>> &deviceId() const { return texts[0]; }
};

} // namespace TX_webservice
