#include "KRService/KRCUnansweredRequests.h"

#include <algorithm>
#include <cstdlib>

namespace KRC {

namespace {

bool Due(Pmx::Time sent, Pmx::Time now) {
    return std::llabs((now - sent).InSeconds()) >= KRCUnansweredRequests::kAnswerSeconds;
}

} // namespace

bool KRCUnansweredRequests::Await(const std::string &requestId, Pmx::Time now) {
    if (requestId.empty() || m_order.size() >= kMaxKept || m_byId.count(requestId)) return false;
    m_order.push_back({requestId, now});
    m_byId.emplace(requestId, std::prev(m_order.end()));
    return true;
}

bool KRCUnansweredRequests::Answered(const std::string &requestId) {
    const auto it = m_byId.find(requestId);
    if (it == m_byId.end()) return false;
    m_order.erase(it->second);
    m_byId.erase(it);
    return true;
}

bool KRCUnansweredRequests::ForgetOldest() {
    if (m_order.empty()) return false;
    m_byId.erase(m_order.front().id);
    m_order.pop_front();
    return true;
}

std::vector<std::string> KRCUnansweredRequests::TakeDue(Pmx::Time now) {
    std::vector<std::string> due;
    // Sent in order of time unless the clock was set back meanwhile: every one is looked at.
    for (auto it = m_order.begin(); it != m_order.end();) {
        if (!Due(it->at, now)) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->id));
        m_byId.erase(due.back());
        it = m_order.erase(it);
    }
    return due;
}

// A request sent at s is due from s + L on, and back to s - L and before.
Pmx::Time KRCUnansweredRequests::QuietAfter() const {
    Pmx::Time after = m_order.front().at;
    for (const Sent &s : m_order)
        after = std::max(after, s.at);
    return after - Pmx::TimeDelta::FromSeconds(kAnswerSeconds);
}

Pmx::Time KRCUnansweredRequests::QuietBefore() const {
    Pmx::Time before = m_order.front().at;
    for (const Sent &s : m_order)
        before = std::min(before, s.at);
    return before + Pmx::TimeDelta::FromSeconds(kAnswerSeconds);
}

} // namespace KRC
