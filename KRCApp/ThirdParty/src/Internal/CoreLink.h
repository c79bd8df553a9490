#pragma once
// A public object's way to the room's core helpers. The object names its room once, when it is initialised, and
// each Get finds the core helper again by its registered name through the controller service, holding it only for
// the call: the core helpers belong to the room's session, so an object made before its room's session had them,
// or kept while the session under its room ID was replaced, reaches the helper the room has now, and answers as
// one whose look-up failed only while the room has none.
//
// CoreCommand is the frame of a public operation on one core helper: no core helper answers 2 (not
// initialised), then the room's precondition checks with the operation's own check function, then the call,
// whose answer is the operation's.

#include <memory>
#include <type_traits>

#include <pmx/CStringT.h>

#include "Internal/CoreHelperNames.h"
#include "Utils.h"

namespace KRCSDK {

template <typename... H> class CoreLink {
public:
    // Names the room whose core helpers Get finds.
    void Bind(const Pmx::CStringT<char> &roomId) { m_roomId = roomId; }

    // The room's core helper of that interface at this moment; null while the room has none.
    template <typename T> std::shared_ptr<T> Get() const {
        static_assert((std::is_same_v<T, H> || ...), "not one of the object's core helpers");
        // The name as a text made once: the look-up then allocates nothing of its own.
        static const Pmx::CStringT<char> name(kCoreHelperName<T>);
        return Utils::GetCoreHelper<T>(m_roomId, name);
    }

private:
    Pmx::CStringT<char> m_roomId;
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
