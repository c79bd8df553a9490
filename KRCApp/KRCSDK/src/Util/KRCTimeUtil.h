#pragma once
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <pmx/Time.h>

namespace KRC {

// "2024-03-05T07:08:09.010Z": the time in UTC with milliseconds.
Pmx::CStringT<char> PmxTimeToUTCString(const Pmx::Time& time);

// "{ 5}" when present; nothing when absent.
std::ostream& operator<<(std::ostream& os, const Pmx::OptionalField<int>& value);

} // namespace KRC
