#pragma once
// Template part of Utils: a room's core helper by service name.

#include "Internal/CoreHelperNames.h"
#include "KRService/IKRCRoomService.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Util/KRCInterfaceCast.h"

namespace KRCSDK {

template <typename H>
std::shared_ptr<H> Utils::GetCoreHelper(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &name) {
    const std::shared_ptr<KRC::IKRCThirdPartyControllerService> service = LockKRCThirdPartyControllerService();
    if (!service) return nullptr;
    return KRC::InterfaceCast<H>(service->GetServiceHelper(roomId, name).lock());
}

template <typename H> std::shared_ptr<H> Utils::GetCoreHelper(const Pmx::CStringT<char> &roomId) {
    static_assert(kCoreHelperName<H> != nullptr, "a core helper interface without a registered name");
    // The name as a text made once: the look-up then allocates nothing of its own.
    static const Pmx::CStringT<char> name(kCoreHelperName<H>);
    return GetCoreHelper<H>(roomId, name);
}

} // namespace KRCSDK
