#pragma once
// Service factories, one per index, each defined by the unit of the service it creates:
// 0 the common service, 1-3 (no service) by the service manager, 4 the controller service.

#include <functional>
#include <memory>

#include "Common/IKRCService.h"

namespace KRC {

using KRCServiceFactory = std::function<std::shared_ptr<IKRCService>()>;

template <int N> struct KRCInitService {
    static KRCServiceFactory func;
};

template <> KRCServiceFactory KRCInitService<1>::func;
template <> KRCServiceFactory KRCInitService<2>::func;
template <> KRCServiceFactory KRCInitService<3>::func;

// The factory of an index; empty for an index whose service is not part of the build.
KRCServiceFactory GetServiceFactory(int index);

} // namespace KRC
