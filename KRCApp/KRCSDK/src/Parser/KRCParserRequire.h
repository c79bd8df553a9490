#pragma once
// A parser's has-field, log, copy run in one call: a field the room's message must carry is copied into the
// record, or its absence is logged and the parse given up.

#include <type_traits>

#include "Util/KRCLog.h"

namespace KRC {

// Copies value into out and gives true when present; otherwise logs absentLine (level 3) under the parser's and
// the method's names, as the parser's own lines are, leaves out as it is and gives false.
template <typename Out, typename In>
bool RequireField(const void *parser, const char *method, bool present, const In &value, Out &out,
                  const char *absentLine) {
    if (!present) {
        KRC_LINE_OBJ(3, parser, method) << absentLine;
        return false;
    }
    if constexpr (std::is_assignable_v<Out &, const In &>)
        out = value;
    else
        out = static_cast<Out>(value); // a wire enum into the core's
    return true;
}

// How many of the sent entries of a repeated field are converted: most at the outside, the room's message being
// bounded only by its frame. When some are left out, one line (level 3) says so under the parser's and the method's
// names: what, how many were sent and how many are taken.
inline int TakenOf(const void *parser, const char *method, const char *what, int sent, int most) {
    if (sent <= most) return sent;
    KRC_LOG_OBJ(3, parser, method) << what << ": " << sent << " sent, the first " << most << " taken ";
    return most;
}

} // namespace KRC

// Inside a parser's method: copies in.field() into out when in has the field, else logs absentLine under the
// method's name; true when copied.
#define KRC_REQUIRE(in, field, out, absentLine)                                                                        \
    ::KRC::RequireField(this, __func__, (in).has_##field(), (in).field(), out, absentLine)
