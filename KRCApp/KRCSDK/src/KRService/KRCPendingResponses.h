#pragma once
// The requests of a room session that wait for the room's answer, each with the moment it went out,
// and the span of time in which none of them has waited its limit (45 s for the connect, 10 s for
// the verification, 20 s for the rest). A tick inside that span looks at none of them, so a session
// with many waits costs its tick no walk until one of them may be due.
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
    bool FirstDue(Pmx::Time now, KRCPtEvent &event, int64_t &seconds);
    // While some wait is kept, none is due strictly between these two (the span may be shorter than it could be).
    Pmx::Time QuietAfter() const { return m_quietAfter; }
    Pmx::Time QuietBefore() const { return m_quietBefore; }

private:
    // Sets the quiet span to exactly what the waits give.
    void ComputeQuietSpan();

    std::map<KRCPtEvent, Pmx::Time> m_waits;
    // No wait is due strictly between these two moments. Waits received since the span was computed
    // only make it shorter than it could be: the next check computes it again.
    Pmx::Time m_quietAfter;
    Pmx::Time m_quietBefore;
};

} // namespace KRC
