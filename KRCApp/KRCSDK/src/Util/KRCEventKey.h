#pragma once
// The key a room message travels under from the parser that posts it to the core helpers that handle it: the
// event's number and its name, both read from the event's enumeration. A parser posts with a key
// (`KRCParser::ParseDone`) and a helper files its handler under one (`KRCEventKey(event).name`), so the two sides
// cannot spell one event two ways; a key is made only while compiling, and an event without a name in its
// enumeration's table does not compile.

#include <cstdint>

#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

struct KRCEventKey {
    consteval KRCEventKey(KRCMeetingEvent event)
        : number(static_cast<int32_t>(event)), name(Named(EventNameFromKRCMeetingEvent(event))) {}
    consteval KRCEventKey(KRCPtEvent event)
        : number(static_cast<int32_t>(event)), name(Named(EventNameFromKRCPtEvent(event))) {}

    int32_t number;
    const char *name;

private:
    static consteval const char *Named(const char *name) {
        if (name[0] == '\0') throw "the event has no name in its enumeration's table";
        return name;
    }
};

// True when an event has a name a room message can travel under (what a key needs).
constexpr bool HasEventKey(KRCMeetingEvent event) { return EventNameFromKRCMeetingEvent(event)[0] != '\0'; }
constexpr bool HasEventKey(KRCPtEvent event) { return EventNameFromKRCPtEvent(event)[0] != '\0'; }

} // namespace KRC
