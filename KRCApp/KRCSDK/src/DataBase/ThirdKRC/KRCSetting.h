#pragma once
#include <pmx/CStringT.h>

namespace KRC {

// Settings for any part of the core, read and written through the controller service when it
// exists (by its settings face, IKRCThirdSettingsProvider); it is looked up anew on every call.
class Setting {
public:
    static bool SetKeyValue(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value);
    static Pmx::CStringT<char> QueryWithKey(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &defaultValue);
};

} // namespace KRC
