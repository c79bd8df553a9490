#pragma once
// The workspace and cloud manager of the common service: classifies web addresses by cloud, tells
// vanity addresses (a company's own sub-domain of the maker's domain) from the maker's shared
// hosts, keeps the SSO domain in the common service's key-value store, switches the web domain and
// lists the workspaces to choose from. Addresses are never logged (masked "*****").

#include <vector>

#include <webservice/ITXWebServiceAPI.h>

#include "WebService/IKRCWorkspaceAPI.h"

namespace KRC {

class IKRCWebServiceHost;

class KRCWorkspaceMgr final : public IKRCWorkspaceAPI {
public:
    // host: the common service that made the manager (not owned); without one, nothing is stored.
    explicit KRCWorkspaceMgr(IKRCWebServiceHost *host = nullptr) : m_host(host) {}
    ~KRCWorkspaceMgr() = default;

    bool SwitchKaloWorkspace(const Pmx::CStringT<char> &url) override;
    std::vector<KRCWorkspaceEntry> GetKaloWorkspaceList() override;
    KRCWorkspaceEntry GetActiveKaloWorkspace() override;
    bool IsKaloGovCloud(const Pmx::CStringT<char> &url) override;
    bool IsKaloGovDevCloud(const Pmx::CStringT<char> &url) override;
    bool IsKaloGovMilCloud(const Pmx::CStringT<char> &url) override;
    bool IsKaloGovMilDevCloud(const Pmx::CStringT<char> &url) override;
    bool IsValidBrandingDomain(const Pmx::CStringT<char> &domain) override;

    bool IsKaloPubCloud(const Pmx::CStringT<char> &url);
    bool IsKaloDevCloud(const Pmx::CStringT<char> &url);
    bool IsKaloWebService(const Pmx::CStringT<char> &url);
    void ParseUrl(const Pmx::CStringT<char> &url, Pmx::CStringT<char> &part1, Pmx::CStringT<char> &part2,
                  Pmx::CStringT<char> &part3, Pmx::CStringT<char> &part4);
    void MatchSSOURLWithHost(const Pmx::CStringT<char> &url, Pmx::CStringT<char> *postfix, Pmx::CStringT<char> *prefix,
                             Pmx::CStringT<char> *domain);
    bool IsVanityUrl(const Pmx::CStringT<char> &url);
    Pmx::CStringT<char> GetSSOURL(Pmx::CStringT<char> *prefix, Pmx::CStringT<char> *postfix, int *locked);
    void SetSSOURL(const Pmx::CStringT<char> &url);
    void CheckDecoration(Pmx::CStringT<char> &url);
    TX_webservice::ITXWebServiceAPI *GetTXWebService();

    // The host split of an "https://" address (see the manager's comment); outputs may be null.
    static void SplitWorkspaceHost(const Pmx::CStringT<char> &url, Pmx::CStringT<char> *postfix,
                                   Pmx::CStringT<char> *prefix, Pmx::CStringT<char> *domain);

private:
    // The host serving now, or null.
    IKRCWebServiceHost *ServingHost();
    bool LocaleIsOne();

    IKRCWebServiceHost *m_host;
    std::vector<KRCWorkspaceEntry> m_workspaces;
};

} // namespace KRC
