#pragma once
// External ids of the identity fields that converters fill. A converter asks for the external id of
// an internal id in one room's scope; who answers is set once by the owner of the rooms' public
// services (their pre-meeting and meeting id maps). Until one is set, no internal id leaves as an
// external id: the field stays empty.

#include <functional>
#include <string>

#include <pmx/CStringT.h>

namespace KRCSDK {

enum class ExternalIDScope {
    PreMeeting, // ids that outlive a meeting: contacts, the scheduling user of a meeting item
    Meeting,    // ids of the running meeting: participants, invitations, captions, smart tags
};

using ExternalIDResolver = std::function<std::string(ExternalIDScope scope, const Pmx::CStringT<char> &roomId,
                                                     const Pmx::CStringT<char> &internalId)>;

// Replaces the resolver; an empty one turns conversion off. SDK thread only.
void SetExternalIDResolver(ExternalIDResolver resolver);

// The external id of internalId in the room's scope, or an empty text.
std::string ToExternalID(ExternalIDScope scope, const Pmx::CStringT<char> &roomId,
                         const Pmx::CStringT<char> &internalId);

// The internal id behind an external id the application handed back (the room's pre-meeting scope
// first, then its meeting scope), or an empty text when no scope knows it.
using InternalIDResolver =
    std::function<Pmx::CStringT<char>(const Pmx::CStringT<char> &roomId, const std::string &externalId)>;

void SetInternalIDResolver(InternalIDResolver resolver);
Pmx::CStringT<char> ToInternalID(const Pmx::CStringT<char> &roomId, const std::string &externalId);

} // namespace KRCSDK
