#pragma once
// Template part of Utils: a room's core helper by service name.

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

} // namespace KRCSDK
