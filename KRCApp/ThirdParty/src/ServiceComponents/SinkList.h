#pragma once
// The application's sink lists of the public helpers: no null entry, no pointer twice, registration order kept.
// A duplicate or an unknown sink is logged at level 4 as the public-layer line of "AddSink" or "RemoveSink", closed
// with a blank or ending with the text as the helper's lines do.

#include <algorithm>
#include <vector>

#include "KRCSDKLog.h"

namespace KRCSDK {

enum class SinkLineEnd { ClosingBlank, TextOnly };

// With the place of the sink in the list as the helper's own FindSink gives it (the end when absent).
template <typename S>
void AddSinkTo(std::vector<S *> &sinks, S *sink, typename std::vector<S *>::iterator found, const char *duplicateText,
               SinkLineEnd end = SinkLineEnd::ClosingBlank) {
    if (!sink) return;
    if (found != sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << duplicateText << (end == SinkLineEnd::ClosingBlank ? " " : "");
        return;
    }
    sinks.push_back(sink);
}

template <typename S>
void RemoveSinkFrom(std::vector<S *> &sinks, S *sink, typename std::vector<S *>::iterator found,
                    const char *unknownText, SinkLineEnd end = SinkLineEnd::ClosingBlank) {
    if (!sink) return;
    if (found == sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << unknownText << (end == SinkLineEnd::ClosingBlank ? " " : "");
        return;
    }
    sinks.erase(found);
}

template <typename S>
void AddSinkTo(std::vector<S *> &sinks, S *sink, const char *duplicateText,
               SinkLineEnd end = SinkLineEnd::ClosingBlank) {
    AddSinkTo(sinks, sink, std::find(sinks.begin(), sinks.end(), sink), duplicateText, end);
}

template <typename S>
void RemoveSinkFrom(std::vector<S *> &sinks, S *sink, const char *unknownText,
                    SinkLineEnd end = SinkLineEnd::ClosingBlank) {
    RemoveSinkFrom(sinks, sink, std::find(sinks.begin(), sinks.end(), sink), unknownText, end);
}

// Over a copy: a sink may register or deregister inside its callback.
template <typename S, typename Fn> void CallEachSink(const std::vector<S *> &sinks, Fn &&fn) {
    const std::vector<S *> copy = sinks;
    for (S *sink : copy)
        if (sink) fn(*sink);
}

} // namespace KRCSDK
