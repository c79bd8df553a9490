#include "Internal/DataUtil/IdentityConversion.h"

namespace KRCSDK {

namespace {

ExternalIDResolver &Resolver() {
    static ExternalIDResolver resolver;
    return resolver;
}

InternalIDResolver &ReverseResolver() {
    static InternalIDResolver resolver;
    return resolver;
}

} // namespace

void SetExternalIDResolver(ExternalIDResolver resolver) { Resolver() = std::move(resolver); }

std::string ToExternalID(ExternalIDScope scope, const Pmx::CStringT<char> &roomId,
                         const Pmx::CStringT<char> &internalId) {
    const ExternalIDResolver &resolver = Resolver();
    return resolver ? resolver(scope, roomId, internalId) : std::string();
}

void SetInternalIDResolver(InternalIDResolver resolver) { ReverseResolver() = std::move(resolver); }

Pmx::CStringT<char> ToInternalID(const Pmx::CStringT<char> &roomId, const std::string &externalId) {
    const InternalIDResolver &resolver = ReverseResolver();
    return resolver && !externalId.empty() ? resolver(roomId, externalId) : Pmx::CStringT<char>();
}

} // namespace KRCSDK
