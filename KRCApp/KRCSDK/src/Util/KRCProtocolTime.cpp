#include "Util/KRCProtocolTime.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace KRC {

namespace {
// Decimal value of the leading digits of text[pos, pos + count); 0 when there are none.
int ReadNumber(const Pmx::CStringT<char> &text, size_t pos, size_t count) {
    std::string part = text.str().substr(pos, count);
    return static_cast<int>(std::strtol(part.c_str(), nullptr, 10));
}
} // namespace

bool getCTimeFromString(const Pmx::CStringT<char> &text, Pmx::CTime &out) {
    if (text.GetLength() < 19) return false;
    const int year = ReadNumber(text, 0, 4);
    const int month = ReadNumber(text, 5, 2);
    const int day = ReadNumber(text, 8, 2);
    const int hour = ReadNumber(text, 11, 2);
    const int minute = ReadNumber(text, 14, 2);
    const int second = ReadNumber(text, 17, 2);
    // A trailing "Z" means the calendar fields are UTC; otherwise they are local time. The fields
    // are read as UTC directly: going through local time first would move a time that falls in the
    // local spring-forward gap by an hour. An invalid date stays invalid either way.
    const bool utc = text[text.GetLength() - 1] == 'Z';
    out = Pmx::CTime(year, month, day, hour, minute, second, utc ? 0 : 1);
    return true;
}

Pmx::CStringT<char> PmxTimeToString(const Pmx::Time &time, int withMilliseconds) {
    Pmx::Time::Exploded e;
    time.Explode(false, &e);
    Pmx::CStringT<char> text;
    if (withMilliseconds)
        text.Format("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", e.year, e.month, e.day_of_month, e.hour, e.minute, e.second,
                    e.millisecond);
    else
        text.Format("%04d-%02d-%02dT%02d:%02d:%02dZ", e.year, e.month, e.day_of_month, e.hour, e.minute, e.second);
    return text;
}

int32_t snsTypeFromLoginType(KRCLoginType loginType) {
    switch (static_cast<int32_t>(loginType)) {
    case 0:
        return 2; // Google
    case 1:
        return 100; // work e-mail
    case 3:
        return 0; // Facebook
    case 4:
        return 11; // phone
    case 7:
        return 24; // Apple
    case 8:
        return 101; // SSO
    default:
        return 102;
    }
}

} // namespace KRC
