#pragma once
// The frame of a public operation on one core helper. The public objects keep no reference to their core helpers:
// each names the ones it uses in look-ups (GetKRCMeetingHelper() and the like) that find the helper again through
// Utils::GetCoreHelper by the object's room id at every call and hold it only for that call. The core helpers belong
// to the room's session, so an object made before its room's session had them, or kept while the session under its
// room ID was replaced, reaches the helper the room has now, and answers as one whose look-up failed only while the
// room has none.
//
// CoreCommand: no core helper answers 2 (not initialised), then the room's precondition checks with the operation's
// own check function, then the call, whose answer is the operation's.

#include <memory>

#include <pmx/CStringT.h>

#include "Internal/CoreHelperNames.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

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
