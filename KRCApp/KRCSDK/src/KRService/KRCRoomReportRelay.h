#pragma once
// A report of the room that a core helper keeps and passes on: the payload of type T is taken from the room message
// (nothing happens for another message or one without a payload), stored, and then handed to every sink, so that a
// sink reading the room's contexts sees the new value.

#include <memory>
#include <vector>

#include "Parser/KRCRoomMessage.h"
#include "Util/KRCSinkList.h"

namespace KRC {

template <typename T, typename S, typename Store, typename Call>
void RelayRoomReport(std::vector<std::weak_ptr<S>> &sinks, const void *owner, const KRCMessage *message,
                     const char *handler, const char *callText, Store &&store, Call &&call) {
    const T *payload = RoomMessagePayload<T>(message);
    if (!payload) return;
    store(*payload);
    CallSinks(sinks, owner, handler, callText, [&](S &sink) { call(sink, *payload); });
}

} // namespace KRC
