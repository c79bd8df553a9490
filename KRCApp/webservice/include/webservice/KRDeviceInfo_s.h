#pragma once
// The module's device-info record: optional members (each a presence flag and a value), all
// absent after construction: texts 1-29 (text 1 is the device id), 32-bit numbers 1-10, one
// one-byte flag and a list of key/value options.

#include <array>
#include <cstdint>
#include <map>
#include <string>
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

// The present fields of a device-info record as form fields: "device.text<n>", "device.number<n>"
// (n from 1), "device.flag" and "device.option.<key>" for each option with a key.
inline void AddDeviceInfoFields(const KRDeviceInfo_s &info, std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &form) {
    for (size_t i = 0; i < info.texts.size(); ++i)
        if (info.texts[i]) form["device.text" + std::to_string(i + 1)] = *info.texts[i];
    for (size_t i = 0; i < info.numbers.size(); ++i)
        if (info.numbers[i]) form["device.number" + std::to_string(i + 1)] = std::to_string(*info.numbers[i]);
    if (info.flag) form["device.flag"] = std::to_string(*info.flag);
    for (const KRKeyValueOption_s &o : info.options)
        if (o.key) form["device.option." + o.key->str()] = o.value ? *o.value : Pmx::CStringT<char>();
}

} // namespace TX_webservice
