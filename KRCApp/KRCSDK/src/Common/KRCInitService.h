#pragma once
// Service factories, one per index, installed at load by the unit of the service it creates:
// 0 the common service (built with the room's calendar), 1-3 (names without a service of their
// own: each makes an empty pointer) by the service manager, 4 the controller service.

#include <functional>
#include <memory>

#include "Common/IKRCService.h"

namespace KRC {

using KRCServiceFactory = std::function<std::shared_ptr<IKRCService>()>;

// Empty unless the unit of a service defines its factory (tests may install their own before the
// manager is created).
template <int N> struct KRCInitService {
    static inline KRCServiceFactory func;
};

template <> KRCServiceFactory KRCInitService<0>::func;
template <> KRCServiceFactory KRCInitService<1>::func;
template <> KRCServiceFactory KRCInitService<2>::func;
template <> KRCServiceFactory KRCInitService<3>::func;
// The controller service's factory, defined by its unit.
template <> KRCServiceFactory KRCInitService<4>::func;

// The factory of an index; empty for an index whose service is not part of the build.
KRCServiceFactory GetServiceFactory(int index);

} // namespace KRC
