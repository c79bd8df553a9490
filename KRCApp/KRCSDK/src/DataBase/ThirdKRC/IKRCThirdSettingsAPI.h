#pragma once
#include <pmx/CStringT.h>

namespace KRC {

// Key/value settings of the controller, kept in its database.
class IKRCThirdSettingsAPI {
public:
    virtual ~IKRCThirdSettingsAPI() = default;
    virtual bool SetKeyValue(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
    virtual bool RemoveKeyItem(const Pmx::CStringT<char> &key) = 0;
    virtual bool QueryWithKey(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) = 0;
    virtual bool QueryKeyWithValue(Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
};

} // namespace KRC
