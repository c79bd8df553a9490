/*
 * Formats values for text output: a time split into UTC fields and zero-padded, so 7 ms ends in
 * ".007Z", and an optional integer in braces.
 */
#include "Util/KRCTimeUtil.h"

namespace KRC {

Pmx::CStringT<char> PmxTimeToUTCString(const Pmx::Time& time) {
    Pmx::Time::Exploded e;
    time.Explode(false, &e);
    Pmx::CStringT<char> out;
    out.Format("%d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", e.year, e.month, e.day_of_month, e.hour, e.minute, e.second,
               e.millisecond);
    return out;
}

std::ostream& operator<<(std::ostream& os, const Pmx::OptionalField<int>& value) {
    if (value.has_value()) os << "{ " << value.Get() << "}";
    return os;
}

} // namespace KRC
