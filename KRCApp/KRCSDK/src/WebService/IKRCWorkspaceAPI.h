#pragma once
// The account's workspaces (clouds and branding domains) as the core sees them.

#include <pmx/CStringT.h>

namespace KRC {

class IKRCWorkspaceAPI {
public:
    virtual bool IsKaloGovCloud() const = 0;
    virtual bool IsKaloGovDevCloud() const = 0;
    virtual bool IsKaloGovMilCloud() const = 0;
    virtual bool IsKaloGovMilDevCloud() const = 0;
    // True when domain is one of the account's accepted branding domains.
    virtual bool IsValidBrandingDomain(const Pmx::CStringT<char> &domain) const = 0;

protected:
    ~IKRCWorkspaceAPI() = default; // owned by the common service, never deleted through this
};

} // namespace KRC
