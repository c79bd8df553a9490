#pragma once
// Searching a text for the entries of one of the calendar utility's recognition tables.

#include <string>
#include <vector>

#include "Calendar/Core/CKMCalenderUtility.h"

namespace calendar_text {

// The first entry of the table, in table order, that occurs at or after from: where and how long.
inline bool FindFirstEntry(const std::string &s, const std::vector<CKMCalenderUtility::Text> &table, size_t from,
                           size_t &pos, size_t &len) {
    for (const CKMCalenderUtility::Text &entry : table) {
        const size_t p = s.find(entry.str(), from);
        if (p != std::string::npos) {
            pos = p;
            len = entry.GetLength();
            return true;
        }
    }
    return false;
}

} // namespace calendar_text
