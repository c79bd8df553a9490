#include "DataUtil/IdentityConversion.h"

namespace KRCSDK {

namespace {

ExternalIDResolver &Resolver() {
    static ExternalIDResolver resolver;
    return resolver;
}

} // namespace

void SetExternalIDResolver(ExternalIDResolver resolver) { Resolver() = std::move(resolver); }

std::string ToExternalID(ExternalIDScope scope, const Pmx::CStringT<char> &roomId,
                         const Pmx::CStringT<char> &internalId) {
    const ExternalIDResolver &resolver = Resolver();
    return resolver ? resolver(scope, roomId, internalId) : std::string();
}

} // namespace KRCSDK
