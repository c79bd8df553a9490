#pragma once
// Texts of the transport library's result codes, as they appear in the log.

#include <pmx/CStringT.h>

namespace KRC {

Pmx::CStringT<char> StringFromTpReason(int reason);

} // namespace KRC
