#pragma once
// A minimal reader of flat JSON objects ({"key": value, ...}) into a map of texts; no nesting,
// and a comma inside a quoted value splits it. Used to read a user profile of the calendar client.

#include <map>

#include <pmx/CStringT.h>

namespace TX_webservice {

class CKMSimpleJsonParser {
public:
    CKMSimpleJsonParser() = default;
    ~CKMSimpleJsonParser() { m_values.clear(); }

    // Empties the map, then reads text; false for an empty or unbraced text.
    bool Parse(const Pmx::CStringT<char> &text);
    // False (value unchanged) for an empty or unknown key.
    bool Query(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) const;

private:
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> m_values;
};

} // namespace TX_webservice
