#pragma once
// The application's sinks of one public helper: each pointer at most once, in registration order, not owned. A
// pass over the sinks works on a copy, so a sink may register or deregister sinks inside its callback.

#include <algorithm>
#include <string>
#include <vector>

#include "KRCSDKLog.h"

namespace KRCSDK {

template <typename S> class PublicSinkList {
public:
    // A null sink is ignored; a second registration of the same sink is logged and ignored.
    void Add(S *sink, const std::string &className) {
        if (!sink) return;
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end()) {
            KRC_TP_OP_LOG(4, "AddSink") << "[" << className << "::AddSink] The callback has been registered! ";
            return;
        }
        m_sinks.push_back(sink);
    }

    // The others keep their order; removing an unknown sink is logged.
    void Remove(S *sink, const std::string &className) {
        if (!sink) return;
        const auto it = std::find(m_sinks.begin(), m_sinks.end(), sink);
        if (it == m_sinks.end()) {
            KRC_TP_OP_LOG(4, "RemoveSink")
                << "[" << className << "::RemoveSink] Failed to find the specified callback! ";
            return;
        }
        m_sinks.erase(it);
    }

    template <typename Fn> void ForEach(Fn &&fn) const {
        const std::vector<S *> copy = m_sinks;
        for (S *sink : copy)
            if (sink) fn(*sink);
    }

    size_t size() const { return m_sinks.size(); }
    void clear() { m_sinks.clear(); }

private:
    std::vector<S *> m_sinks; // not owned
};

} // namespace KRCSDK
