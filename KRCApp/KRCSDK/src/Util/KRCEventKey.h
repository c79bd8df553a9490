#pragma once
// The key of a room message: the event's number and its name, both read from the event's enumeration. A helper
// files its handler under a key's name (`KRCEventKey(event).name`), and the parser steps that build a room message
// themselves make it from a key; a key is made only while compiling, and an event without a name in its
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
