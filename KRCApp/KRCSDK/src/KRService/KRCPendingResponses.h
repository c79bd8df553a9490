#pragma once
// The rules of a room session's waits for the room's answers. The waits themselves are the
// session's ordered map from event to the moment its request went out (at most one wait per
// event); the limits: 45 s for the connect, 10 s for each answer of the handshake (verify, init), 20 s for the rest.
//
// A wait is due when the distance between its start and now, either way (a clock set back counts
// too), reaches its limit in whole seconds.

#include <cstdint>
#include <map>

#include <pmx/Time.h>

#include "Util/KRCPtEvent.h"

namespace KRC {

using KRCPendingResponseMap = std::map<KRCPtEvent, Pmx::Time>;

namespace KRCPendingResponses {

int64_t LimitSeconds(KRCPtEvent event);

// The lowest event waited for, with the whole seconds it has waited at now; false when none is.
bool First(const KRCPendingResponseMap &waits, Pmx::Time now, KRCPtEvent &event, int64_t &seconds);

// The lowest event whose wait is due at now, with the whole seconds it waited; false when none is.
bool FirstDue(const KRCPendingResponseMap &waits, Pmx::Time now, KRCPtEvent &event, int64_t &seconds);

} // namespace KRCPendingResponses

} // namespace KRC
