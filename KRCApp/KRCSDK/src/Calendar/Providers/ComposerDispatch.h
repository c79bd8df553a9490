#pragma once
// The dispatch of a provider's request factory: the handler's request-type code picks its composer.
// No handler, or a code without a composer, composes nothing; both are logged under the factory's
// dispatch operation.

#include <pmx/Logging.h>

namespace kalo_calendarapp {

template <typename Composers, typename Handler>
int DispatchToComposer(const Composers &composers, Handler *handler, const char *operation) {
    if (!handler) {
        PMX_LOG(4) << operation << " handler is nullptr";
        return 0;
    }
    auto it = composers.find(handler->type);
    if (it == composers.end()) {
        PMX_LOG(4) << operation << "no exist composer with req type: " << handler->type;
        return 0;
    }
    return it->second(handler);
}

} // namespace kalo_calendarapp
