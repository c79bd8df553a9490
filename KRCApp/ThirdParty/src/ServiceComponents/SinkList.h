#pragma once
// The application's sink lists of the public helpers: no null entry, no pointer twice, registration order kept.
// A duplicate or an unknown sink is logged at level 4 as the public-layer line of "AddSink" or "RemoveSink".

#include <algorithm>
#include <vector>

#include "KRCSDKLog.h"

namespace KRCSDK {

template <typename S> void AddSinkTo(std::vector<S *> &sinks, S *sink, const char *duplicateText) {
    if (!sink) return;
    if (std::find(sinks.begin(), sinks.end(), sink) != sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << duplicateText << " ";
        return;
    }
    sinks.push_back(sink);
}

template <typename S> void RemoveSinkFrom(std::vector<S *> &sinks, S *sink, const char *unknownText) {
    if (!sink) return;
    const auto it = std::find(sinks.begin(), sinks.end(), sink);
    if (it == sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << unknownText << " ";
        return;
    }
    sinks.erase(it);
}

// Over a copy: a sink may register or deregister inside its callback.
template <typename S, typename Fn> void CallEachSink(const std::vector<S *> &sinks, Fn &&fn) {
    const std::vector<S *> copy = sinks;
    for (S *sink : copy)
        if (sink) fn(*sink);
}

} // namespace KRCSDK
