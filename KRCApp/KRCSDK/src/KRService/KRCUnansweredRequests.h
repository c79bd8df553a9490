#pragma once
// The room-level requests a session sent over the broker that the room answers, each kept by its request id and its
// event with the moment it went out, until its answer comes: an answer echoing the id, or, as the echo is optional, an
// answer of the event echoing none, which is the answer to the oldest kept of its event. Over the broker a request can
// be taken by a session of the room's that ends before passing it on (a node stopping or hanging): the broker said a
// subscriber took it and the room never gets it. Only the missing answer shows that; one not come within kAnswerSeconds
// is given up and told as not received.
//
// A request is due when the distance between its sending and now, either way (a clock set back counts too), reaches
// kAnswerSeconds in whole seconds.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include <pmx/Time.h>

namespace KRC {

class KRCUnansweredRequests {
public:
    static constexpr int64_t kAnswerSeconds = 20;
    // At a request every 100 ms a window holds 200: more than this many at once are not kept.
    static constexpr size_t kMaxKept = 1024;

    // Keeps the request of the event (a wire PtEvent number) sent at now; false when it is not kept (no id, or
    // kMaxKept are kept). Ids are the sender's and its time to the millisecond: two requests in one millisecond share
    // one, and each is kept.
    bool Await(const std::string &requestId, int event, Pmx::Time now);
    // An answer to the request came: the oldest kept with its id is no longer kept. False when none was.
    bool Answered(const std::string &requestId);
    // An answer of the event that echoes no id came: the oldest kept of the event is no longer kept. False when none
    // was. Each answer ends one wait: the caller hands on only an answer it acted on (a dropped copy ends none).
    bool AnsweredWithoutEcho(int event);
    // The broker client gave up its oldest request it still held as not received. That is one given up here
    // already when one is (given up in the last kToldSeconds: the broker client gives up in order of sending, and may
    // hold a request unacknowledged for longer than kAnswerSeconds): kGivenUpAlready. Else it is the oldest kept,
    // which is forgotten: kForgotten; kNone when none is kept.
    enum Told { kNone, kForgotten, kGivenUpAlready };
    Told ToldByBrokerClient(Pmx::Time now);
    // The requests due at now, oldest first; they are no longer kept.
    std::vector<std::string> TakeDue(Pmx::Time now);
    // How long a request given up here may still be told of by the broker client.
    static constexpr int64_t kToldSeconds = 30;
    bool Empty() const { return m_order.empty(); }
    size_t GivenUpLately() const { return m_given.size(); }
    size_t Size() const { return m_order.size(); }

private:
    struct Sent {
        std::string id;
        int event;
        Pmx::Time at;
    };
    // Drops sent's entry from m_byId.
    void Unlink(std::list<Sent>::iterator sent);

    std::list<Sent> m_order;      // as they were sent
    std::list<Pmx::Time> m_given; // when those given up in the last kToldSeconds were
    std::unordered_multimap<std::string, std::list<Sent>::iterator> m_byId;
};

} // namespace KRC
