#pragma once
// Weak sink lists of the core's helpers and services: registration without duplicates, purging
// of ended sinks, and the call-out that skips and reports ended sinks.

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Util/KRCLog.h"

namespace KRC {

template <typename S> void RemoveExpiredSink(std::vector<std::weak_ptr<S>>& sinks) {
    const size_t before = sinks.size();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [](const std::weak_ptr<S>& w) { return w.expired(); }),
                sinks.end());
    const size_t removed = before - sinks.size();
    if (removed)
        KRC_LINE_OBJ(2, &sinks, "RemoveExpiredSink")
            << "Sink: Remove " << removed << " expired sinks, type = " << typeid(S).name();
}

template <typename S> void AddSink(std::vector<std::weak_ptr<S>>& sinks, std::weak_ptr<S> sink) {
    RemoveExpiredSink(sinks);
    std::shared_ptr<S> live = sink.lock();
    if (live) {
        for (const auto& w : sinks) {
            if (w.lock() == live) {
                KRC_LINE_OBJ(3, &sinks, "AddSink") << "Sink: Add Fail (The callback has been registered!)";
                return;
            }
        }
    }
    sinks.push_back(std::move(sink));
}

template <typename S> void RemoveSink(std::vector<std::weak_ptr<S>>& sinks, const S* sink) {
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [sink](const std::weak_ptr<S>& w) {
                                   auto p = w.lock();
                                   return !p || p.get() == sink;
                               }),
                sinks.end());
}

// Calls fn(sink) on every live sink in list order (over a copy of the list, so a sink may add
// or remove sinks inside its callback). Ended sinks are counted, reported at level 4 with the
// list's name and the text of the call, then purged.
template <typename S, typename Fn>
void CallSinksOf(std::vector<std::weak_ptr<S>>& sinks, const void* owner, const char* handler, const char* listName,
                 const char* callText, Fn&& fn) {
    const std::vector<std::weak_ptr<S>> copy = sinks;
    size_t expired = 0;
    for (const auto& w : copy) {
        std::shared_ptr<S> s = w.lock();
        if (s && s.get()) fn(*s);
        else ++expired;
    }
    if (expired) {
        KRC_LINE_OBJ(4, owner, handler) << "Unsafe Call: " << expired << " of " << listName << "(expired) call "
                                        << callText;
        RemoveExpiredSink(sinks);
    }
}

// The same over a helper's own list.
template <typename S, typename Fn>
void CallSinks(std::vector<std::weak_ptr<S>>& sinks, const void* owner, const char* handler, const char* callText, Fn&& fn) {
    CallSinksOf(sinks, owner, handler, "m_sinks", callText, std::forward<Fn>(fn));
}

} // namespace KRC
