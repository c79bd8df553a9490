#pragma once
// The workspace manager of the common service. Until the account's workspaces are read from the
// web it knows none: no government cloud and no accepted branding domain.

#include <set>

#include "WebService/IKRCWorkspaceAPI.h"

namespace KRC {

class KRCWorkspaceMgr final : public IKRCWorkspaceAPI {
public:
    KRCWorkspaceMgr() = default;
    ~KRCWorkspaceMgr() = default;

    bool IsKaloGovCloud() const override { return false; }
    bool IsKaloGovDevCloud() const override { return false; }
    bool IsKaloGovMilCloud() const override { return false; }
    bool IsKaloGovMilDevCloud() const override { return false; }
    bool IsValidBrandingDomain(const Pmx::CStringT<char> &domain) const override;

private:
    std::set<Pmx::CStringT<char>> m_brandingDomains;
};

} // namespace KRC
