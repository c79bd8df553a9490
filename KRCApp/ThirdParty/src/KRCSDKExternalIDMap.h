#pragma once
// External ids of one scope (pre-meeting, meeting or phone calls of a room). The room names people,
// invitations and calls by internal ids; the application only ever sees external ids: the Base64
// text of the SHA-256 digest of the internal id, so one internal id always yields the same external
// id, in every scope and across restarts. A map only remembers which pairs its scope has handed out.
// Used on the SDK thread only.

#include <map>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

namespace KRCSDK {

class KRCSDKExternalIDMap {
public:
    // The external id of internalId, registering the pair when it is new; empty (with a warning) for an empty
    // internalId or one that cannot be encoded.
    std::string Add(const Pmx::CStringT<char> &internalId);
    // The external id already registered for internalId, or an empty string.
    std::string GetExternalID(const Pmx::CStringT<char> &internalId) const;
    // The common service's SHA-256 digest of the id, as its Base64 text; false without a common service or
    // when either step fails (out is then unchanged).
    bool EncodeInternalID(const Pmx::CStringT<char> &internalId, std::string &out) const;
    Pmx::CStringT<char> GetInternalID(const std::string &externalId) const;
    // The internal ids of the known external ids, in input order; unknown ones are skipped.
    std::vector<Pmx::CStringT<char>> GetInternalIDList(const std::vector<std::string> &externalIds) const;
    bool CleanUp();

private:
    std::map<std::string, Pmx::CStringT<char>> m_ids; // external id -> internal id
};

} // namespace KRCSDK
