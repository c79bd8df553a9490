#pragma once
// The maker's web domains as the core sees them: workspaces (web domains) to choose from, the
// cloud of an address, and the account's branding domains.

#include <vector>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCWorkspaceEntry {
    int32_t type = 0;            // 1 for a vanity address
    Pmx::CStringT<char> url;     // host, without scheme
    Pmx::CStringT<char> postfix; // the maker's domain suffix, with its leading dot
    Pmx::CStringT<char> prefix;  // the vanity part in front of the suffix
    Pmx::CStringT<char> domain;  // the maker's domain, or the whole host of a shared host
    int32_t bDefault = 0;
    int32_t bActive = 0;
};

class IKRCWorkspaceAPI {
public:
    virtual bool SwitchKaloWorkspace(const Pmx::CStringT<char> &url) = 0;
    virtual std::vector<KRCWorkspaceEntry> GetKaloWorkspaceList() = 0;
    virtual KRCWorkspaceEntry GetActiveKaloWorkspace() = 0;
    virtual bool IsKaloGovCloud(const Pmx::CStringT<char> &url) = 0;
    virtual bool IsKaloGovDevCloud(const Pmx::CStringT<char> &url) = 0;
    virtual bool IsKaloGovMilCloud(const Pmx::CStringT<char> &url) = 0;
    virtual bool IsKaloGovMilDevCloud(const Pmx::CStringT<char> &url) = 0;
    // True when domain is exactly one of the branding domains the web-service module knows.
    virtual bool IsValidBrandingDomain(const Pmx::CStringT<char> &domain) = 0;

protected:
    ~IKRCWorkspaceAPI() = default; // owned by the common service, never deleted through this
};

} // namespace KRC
