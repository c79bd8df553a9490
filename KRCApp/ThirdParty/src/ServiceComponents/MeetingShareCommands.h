#pragma once
// The frame of the share helper's operations, shared by the files that write them: the core share helper (and a
// context) looked up before the checks, then the core call.

#include <memory>

#include "Internal/CoreResult.h"
#include "KRService/KRCShareHelper.h"
#include "ServiceComponents/MeetingShareHelper.h"
#include "Utils.h"

namespace KRCSDK {

template <typename Check, typename Call>
KRCSDKError CMeetingShareHelper::Command(const char *api, uint64_t mask, Check &&check, Call &&call) {
    return CoreCommand(GetKRCShareHelper(), m_roomID, m_className, api, mask, check,
                       [&](KRC::IKRCShareHelper &core) { return ConvertKRCErrorToSDKError(call(core) == 1); });
}

template <typename Context, typename Check, typename Call>
KRCSDKError CMeetingShareHelper::ContextCommand(const char *api, uint64_t mask,
                                                std::weak_ptr<Context> (*getContext)(const Pmx::CStringT<char> &),
                                                Check &&check, Call &&call) {
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const std::shared_ptr<Context> context = getContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, mask,
                                                 [&](APICheckType kind) { return check(kind, *core, *context); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*core) == 1);
}

} // namespace KRCSDK
