/*
 * Tracks waiting requests in a list in sending order plus an index from id to list node, so an
 * answer with an id is matched without a scan of the list. Both must change together: a node
 * erased from the list while still indexed would leave a dangling iterator. Requests given up by
 * TakeDue live on in m_given as bare times, which ToldByBrokerClient uses up one by one so that
 * the same loss is not counted twice.
 */
#include "KRService/KRCUnansweredRequests.h"

#include <algorithm>
#include <cstdlib>

namespace KRC {

namespace {

// With a limit of 20, a request sent at second 100 is due at 120 but not at 119, and also at 80
// after the clock was set back.
bool Due(Pmx::Time sent, Pmx::Time now) {
    return std::llabs((now - sent).InSeconds()) >= KRCUnansweredRequests::kAnswerSeconds;
}

} // namespace

bool KRCUnansweredRequests::Await(const std::string &requestId, int event, Pmx::Time now) {
    if (requestId.empty() || m_order.size() >= kMaxKept) return false;
    m_order.push_back({requestId, event, now});
    // List iterators stay valid while other nodes come and go, which is what lets the index store
    // them.
    m_byId.emplace(requestId, std::prev(m_order.end()));
    return true;
}

// Call it before erasing the node, since it reads the id from it. Entries are compared by iterator
// because several may share one id.
void KRCUnansweredRequests::Unlink(std::list<Sent>::iterator sent) {
    const auto range = m_byId.equal_range(sent->id);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == sent) {
            m_byId.erase(it);
            break;
        }
}

bool KRCUnansweredRequests::Answered(const std::string &requestId) {
    const auto range = m_byId.equal_range(requestId);
    if (range.first == range.second) return false;
    auto oldest = range.first;
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->at < oldest->second->at) oldest = it;
    // The list node goes first, as its iterator is read from the index entry erased next.
    m_order.erase(oldest->second);
    m_byId.erase(oldest);
    return true;
}

bool KRCUnansweredRequests::AnsweredWithoutEcho(int event) {
    // Kept in order of sending unless the clock was set back meanwhile: the oldest is the earliest sent.
    auto oldest = m_order.end();
    for (auto it = m_order.begin(); it != m_order.end(); ++it)
        if (it->event == event && (oldest == m_order.end() || it->at < oldest->at)) oldest = it;
    if (oldest == m_order.end()) return false;
    Unlink(oldest);
    m_order.erase(oldest);
    return true;
}

KRCUnansweredRequests::Told KRCUnansweredRequests::ToldByBrokerClient(Pmx::Time now) {
    while (!m_given.empty() && std::llabs((now - m_given.front()).InSeconds()) >= kToldSeconds)
        m_given.pop_front();
    if (!m_given.empty()) {
        // Each report uses up one given-up time, so two reports need two of them.
        m_given.pop_front();
        return kGivenUpAlready;
    }
    if (m_order.empty()) return kNone;
    Unlink(m_order.begin());
    m_order.pop_front();
    return kForgotten;
}

std::vector<std::string> KRCUnansweredRequests::TakeDue(Pmx::Time now) {
    std::vector<std::string> due;
    // Sent in order of time unless the clock was set back meanwhile: every one is looked at.
    for (auto it = m_order.begin(); it != m_order.end();) {
        if (!Due(it->at, now)) {
            ++it;
            continue;
        }
        // Has to precede the move of the id below, because the index is searched by that id.
        Unlink(it);
        // Bounds the record: when it is full, the oldest time makes room for the new one.
        if (m_given.size() >= kMaxKept) m_given.pop_front();
        m_given.push_back(now);
        due.push_back(std::move(it->id));
        it = m_order.erase(it);
    }
    return due;
}

} // namespace KRC
