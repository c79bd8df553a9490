#pragma once
// The requests of a room session that wait for the room's answer, each with the moment it went out,
// ordered by event (at most one wait per event). The limits: 45 s for the connect, 10 s for the
// verification, 20 s for the rest.
//
// A wait is due when the distance between its start and now, either way (a clock set back counts
// too), reaches its limit in whole seconds.

#include <cstdint>
#include <map>

#include <pmx/Time.h>

#include "Util/KRCPtEvent.h"

namespace KRC {

class KRCPendingResponses {
public:
    static int64_t LimitSeconds(KRCPtEvent event);

    // Starts (or starts again) the wait for event at now.
    void Wait(KRCPtEvent event, Pmx::Time now);
    void Receive(KRCPtEvent event) { m_waits.erase(event); }
    void Clear() { m_waits.clear(); }
    bool Contains(KRCPtEvent event) const { return m_waits.count(event) != 0; }
    bool Empty() const { return m_waits.empty(); }
    // The lowest event waited for, with the whole seconds it has waited at now; false when none is.
    bool First(Pmx::Time now, KRCPtEvent &event, int64_t &seconds) const;

    // The lowest event whose wait is due at now, with the whole seconds it waited; false when none is.
    bool FirstDue(Pmx::Time now, KRCPtEvent &event, int64_t &seconds) const;

private:
    std::map<KRCPtEvent, Pmx::Time> m_waits;
};

} // namespace KRC
