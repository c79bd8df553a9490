#pragma once
// A public object's hold on the room's core helpers. Each core helper is looked up once by its registered name,
// when the object is initialised, and kept as a weak reference: the core helpers live as long as the room's
// session, so a helper whose session has gone answers as one whose look-up failed, and a later session under
// the same room ID is never reached through an object made for an earlier one.
//
// CoreCommand is the frame of a public operation on one core helper: no core helper answers 2 (not
// initialised), then the room's precondition checks with the operation's own check function, then the call,
// whose answer is the operation's.

#include <memory>
#include <tuple>

#include <pmx/CStringT.h>

#include "Internal/CoreHelperNames.h"
#include "Utils.h"

namespace KRCSDK {

template <typename... H> class CoreLink {
public:
    // Looks every core helper up under its registered name; one that is missing stays empty.
    void Bind(const Pmx::CStringT<char> &roomId) {
        ((std::get<std::weak_ptr<H>>(m_helpers) = Utils::GetCoreHelper<H>(roomId, kCoreHelperName<H>)), ...);
    }

    // The core helper while it lives; null when it was missing at initialisation or is gone.
    template <typename T> std::shared_ptr<T> Get() const { return std::get<std::weak_ptr<T>>(m_helpers).lock(); }

private:
    std::tuple<std::weak_ptr<H>...> m_helpers;
};

template <typename H, typename Check, typename Call>
KRCSDKError CoreCommand(const std::shared_ptr<H> &core, const Pmx::CStringT<char> &roomId,
                        const Pmx::CStringT<char> &className, const char *api, uint64_t sessions, Check &&check,
                        Call &&call) {
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(roomId, className, api, sessions, [&](APICheckType kind) { return check(kind, *core); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return call(*core);
}

} // namespace KRCSDK
