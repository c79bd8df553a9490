#pragma once
// Where one output channel's requests stand, the same for the three families (NDI, HWIO, Dante): what the room last
// confirmed, what was asked of it and is not answered yet, and the room's last refusal with its code. `T` is what a
// channel carries in its family (an NDI source, a hardware direction and assignment, a Dante binding). A row shows
// what was asked while it waits, else what the room confirmed, and the refusal until the operator acts or the room
// says what the channel holds. Which report answers which request, and when a report shows a request taken, is each
// family's own; so is the clock that gives a request up (RequestedChannels).

#include <optional>

#include "outputs/ChannelRefusal.h"

template <typename T> class ChannelRequestState {
public:
    T confirmed;            // the room's state of the channel, as its reports give it
    std::optional<T> asked; // asked of the room and not answered yet
    ChannelRefusal refusal; // the room's last refusal; a refusal does not by itself end what is asked (answered())

    const T &shown() const { return asked ? *asked : confirmed; }
    bool pending() const { return asked.has_value(); }

    // A request goes out: the row shows it until the room answers, and the last refusal is done with.
    void ask(const T &request) {
        asked = request;
        refusal.clear();
    }
    // The room answered the request, or it is not waited for any more.
    void answered() { asked.reset(); }
    // The room took the request, or what was asked and refused is forgotten.
    void clear() {
        asked.reset();
        refusal.clear();
    }
    // No answer within the answer window: the request is given up and the row says so.
    void giveUp() {
        asked.reset();
        refusal.setUnanswered();
    }
};
