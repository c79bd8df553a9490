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

template <typename S> void RemoveExpiredSink(std::vector<std::weak_ptr<S>> &sinks) {
    const size_t before = sinks.size();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [](const std::weak_ptr<S> &w) { return w.expired(); }),
                sinks.end());
    const size_t removed = before - sinks.size();
    if (removed)
        KRC_LINE_OBJ(2, &sinks, "RemoveExpiredSink")
            << "Sink: Remove " << removed << " expired sinks, type = " << typeid(S).name();
}

template <typename S> void AddSink(std::vector<std::weak_ptr<S>> &sinks, std::weak_ptr<S> sink) {
    RemoveExpiredSink(sinks);
    std::shared_ptr<S> live = sink.lock();
    if (live) {
        for (const auto &w : sinks) {
            if (w.lock() == live) {
                KRC_LINE_OBJ(3, &sinks, "AddSink") << "Sink: Add Fail (The callback has been registered!)";
                return;
            }
        }
    }
    sinks.push_back(std::move(sink));
}

// Calls fn(sink) on every live sink in list order, walking the list itself: the end is read again
// after every call, and each sink is held by a strong reference during its own callback. Ended
// sinks are counted, reported at level 4 with the list's name and the text of the call, then
// purged. A sink leaves a list only by being destroyed.
template <typename S, typename Fn>
void CallSinksOf(std::vector<std::weak_ptr<S>> &sinks, const void *owner, const char *handler, const char *listName,
                 const char *callText, Fn &&fn) {
    size_t expired = 0;
    for (size_t i = 0; i < sinks.size(); ++i) {
        // By index, not by iterator: an entry appended by a callback may move the storage.
        const std::shared_ptr<S> s = sinks[i].lock();
        if (s)
            fn(*s);
        else
            ++expired;
    }
    if (expired) {
        KRC_LINE_OBJ(4, owner, handler) << "Unsafe Call: " << expired << " of " << listName << "(expired) call "
                                        << callText;
        RemoveExpiredSink(sinks);
    }
}

// The same over a helper's own list.
template <typename S, typename Fn>
void CallSinks(std::vector<std::weak_ptr<S>> &sinks, const void *owner, const char *handler, const char *callText,
               Fn &&fn) {
    CallSinksOf(sinks, owner, handler, "m_sinks", callText, std::forward<Fn>(fn));
}

} // namespace KRC
