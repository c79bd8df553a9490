#include "WebService/KRCWorkspaceMgr.h"

namespace KRC {

bool KRCWorkspaceMgr::IsValidBrandingDomain(const Pmx::CStringT<char> &domain) const {
    return !domain.empty() && m_brandingDomains.count(domain) != 0;
}

} // namespace KRC
