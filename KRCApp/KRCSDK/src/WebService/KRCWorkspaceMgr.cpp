#include "WebService/KRCWorkspaceMgr.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <knetutils/KaloUrlUtils.h>

#include "WebService/IKRCWebServiceHost.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

constexpr const char *kMask = "*****";
constexpr const char *kSSODomainKey = "com.kalo.us.client.sso.domain";

std::string Dot(const char *domain) { return std::string(".") + domain; }

// The maker's domain suffixes in the order they are tried.
const std::vector<std::string> &Suffixes() {
    static const std::vector<std::string> suffixes = {Dot(kNet::domain::kChina),    Dot(kNet::domain::kPublicCom),
                                                      Dot(kNet::domain::kPublicUs), Dot(kNet::domain::kInternal),
                                                      Dot(kNet::domain::kGov),      Dot(kNet::domain::kGovMil)};
    return suffixes;
}

// Labels of the maker's own shared hosts: a short-link host, regional web hosts and development
// environments. Such a label in front of a suffix is not a vanity prefix.
const char *const kSharedHostLabels[17] = {"go",   "us01", "us02", "us03", "us04",  "us05",  "us06",   "eu01", "eu02",
                                           "ap01", "ca01", "dev",  "qa",   "stage", "devep", "devint", "perf"};

bool StartsWithHttps(const std::string &s) { return s.rfind("https://", 0) == 0; }
std::string WithHttps(const std::string &s) { return StartsWithHttps(s) ? s : "https://" + s; }

std::string TrimLower(const std::string &s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    const size_t e = s.find_last_not_of(" \t\r\n");
    std::string out = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

IKRCWebServiceHost *KRCWorkspaceMgr::ServingHost() { return m_host ? m_host->ServingHost() : nullptr; }

bool KRCWorkspaceMgr::LocaleIsOne() {
    IKRCWebServiceHost *common = ServingHost();
    return common && common->OnGetDeviceLocale() == 1;
}

TX_webservice::ITXWebServiceAPI *KRCWorkspaceMgr::GetTXWebService() {
    IKRCWebServiceHost *common = ServingHost();
    return common ? common->GetTXWebService() : nullptr;
}

bool KRCWorkspaceMgr::IsKaloGovCloud(const Pmx::CStringT<char> &url) {
    return kNet::GetKaloUrlUtils()->IsGovCloud(url.str());
}
bool KRCWorkspaceMgr::IsKaloGovDevCloud(const Pmx::CStringT<char> &url) {
    return kNet::GetKaloUrlUtils()->IsGovDevCloud(url.str());
}
bool KRCWorkspaceMgr::IsKaloGovMilCloud(const Pmx::CStringT<char> &url) {
    return kNet::GetKaloUrlUtils()->IsGovMilCloud(url.str());
}
bool KRCWorkspaceMgr::IsKaloGovMilDevCloud(const Pmx::CStringT<char> &url) {
    return kNet::GetKaloUrlUtils()->IsGovMilDevCloud(url.str());
}
bool KRCWorkspaceMgr::IsKaloPubCloud(const Pmx::CStringT<char> &url) {
    return kNet::GetKaloUrlUtils()->IsPubCloud(url.str());
}
bool KRCWorkspaceMgr::IsKaloDevCloud(const Pmx::CStringT<char> &url) {
    return kNet::GetKaloUrlUtils()->IsDevCloud(url.str());
}
bool KRCWorkspaceMgr::IsKaloWebService(const Pmx::CStringT<char> &url) {
    const kNet::KaloUrlUtils *u = kNet::GetKaloUrlUtils();
    return u->IsGovMilCloud(url.str()) || u->IsGovMilDevCloud(url.str()) || u->IsKaloWebService(url.str());
}

void KRCWorkspaceMgr::ParseUrl(const Pmx::CStringT<char> &url, Pmx::CStringT<char> &part1, Pmx::CStringT<char> &part2,
                               Pmx::CStringT<char> &part3, Pmx::CStringT<char> &part4) {
    std::string scheme, host, port, path;
    if (!kNet::GetKaloUrlUtils()->ParseUrl(url.str(), scheme, host, port, path)) return;
    part1 = scheme;
    part2 = host;
    part3 = port;
    part4 = path;
}

void KRCWorkspaceMgr::SplitWorkspaceHost(const Pmx::CStringT<char> &url, Pmx::CStringT<char> *postfix,
                                         Pmx::CStringT<char> *prefix, Pmx::CStringT<char> *domain) {
    const std::string &u = url.str();
    const size_t scheme = u.find("https://");
    if (scheme == std::string::npos) return;
    const size_t hostStart = scheme + 8;
    for (const std::string &suffix : Suffixes()) {
        const size_t at = u.rfind(suffix);
        if (at == std::string::npos || at + suffix.size() != u.size()) continue;
        if (postfix) *postfix = suffix;
        if (domain) *domain = suffix.substr(1);
        if (prefix && at > hostStart) *prefix = u.substr(hostStart, at - hostStart);
        break;
    }
    if (!prefix) return;
    for (const char *label : kSharedHostLabels) {
        if (prefix->str() != label) continue;
        *prefix = Pmx::CStringT<char>();
        if (domain) *domain = u.substr(hostStart);
        break;
    }
}

void KRCWorkspaceMgr::MatchSSOURLWithHost(const Pmx::CStringT<char> &url, Pmx::CStringT<char> *postfix,
                                          Pmx::CStringT<char> *prefix, Pmx::CStringT<char> *domain) {
    SplitWorkspaceHost(WithHttps(url.str()), postfix, prefix, domain);
}

bool KRCWorkspaceMgr::IsVanityUrl(const Pmx::CStringT<char> &url) {
    Pmx::CStringT<char> postfix, prefix;
    SplitWorkspaceHost(WithHttps(url.str()), &postfix, &prefix, nullptr);
    const bool vanity = !prefix.empty();
    KRC_LOG(2) << "IsVanityUrl = " << vanity << " url: " << kMask << " url_pre_fix:" << kMask
               << " url_post_fix: " << kMask;
    return vanity;
}

void KRCWorkspaceMgr::CheckDecoration(Pmx::CStringT<char> &url) {
    std::string u = WithHttps(TrimLower(url.str()));
    url = u;
    if (IsKaloGovCloud(u) || IsKaloGovMilCloud(u) || IsKaloDevCloud(u)) return;
    const std::string dev = "." + kNet::GetKaloUrlUtils()->DevelopmentDomain();
    for (const std::string &s : {Dot(kNet::domain::kInternal), dev, Dot(kNet::domain::kPublicCom),
                                 Dot(kNet::domain::kChina), Dot(kNet::domain::kPublicUs)})
        if (u.find(s) != std::string::npos) return;
    for (const char *bare : {kNet::domain::kPublicCom, kNet::domain::kPublicUs, kNet::domain::kChina})
        if (u == std::string("https://") + bare) return;
    url = u + (LocaleIsOne() ? Dot(kNet::domain::kPublicCom) : Dot(kNet::domain::kPublicUs));
}

Pmx::CStringT<char> KRCWorkspaceMgr::GetSSOURL(Pmx::CStringT<char> *prefix, Pmx::CStringT<char> *postfix, int *locked) {
    if (locked) *locked = 0;
    Pmx::CStringT<char> stored;
    if (IKRCWebServiceHost *common = ServingHost()) common->OnQueryWithKeyFromDBForKPController(kSSODomainKey, stored);
    if (!stored.empty()) {
        CheckDecoration(stored);
        MatchSSOURLWithHost(stored, postfix, prefix, nullptr);
    }
    if (postfix && (stored.empty() || postfix->empty())) {
        if (IsKaloGovCloud(stored))
            *postfix = Dot(kNet::domain::kGov);
        else if (IsKaloGovMilCloud(stored))
            *postfix = Dot(kNet::domain::kGovMil);
        else
            *postfix = LocaleIsOne() ? Dot(kNet::domain::kPublicCom) : Dot(kNet::domain::kPublicUs);
    }
    KRC_LOG(2) << "Return:" << kMask << " Prefix:" << (prefix ? kMask : "N/A")
               << " Postfix:" << (postfix ? kMask : "N/A")
               << " Is locked:" << (locked ? (*locked ? "YES" : "NO") : "N/A");
    return stored;
}

void KRCWorkspaceMgr::SetSSOURL(const Pmx::CStringT<char> &url) {
    Pmx::CStringT<char> copy = url;
    CheckDecoration(copy);
    if (IKRCWebServiceHost *common = ServingHost()) common->OnSetKeyValueToDBForKPController(kSSODomainKey, copy);
    KRC_LOG(2) << "url" << kMask;
}

bool KRCWorkspaceMgr::SwitchKaloWorkspace(const Pmx::CStringT<char> &url) {
    if (url.empty() || !IsKaloWebService(url)) {
        KRC_LOG(4) << "Invalid Input: " << kMask;
        return false;
    }
    const std::string u = TrimLower(url.str());
    Pmx::CStringT<char> pre, prePostfix; // the postfix is asked for and not used
    GetSSOURL(&pre, &prePostfix, nullptr);
    Pmx::CStringT<char> postfix, prefix, domain;
    MatchSSOURLWithHost(u, &postfix, &prefix, &domain);
    if (domain.empty()) domain = u;
    const Pmx::CStringT<char> ssoUrl = !prefix.empty() ? pre + prefix : pre + "." + domain;
    std::string webDomain;
    if (IsVanityUrl(u)) {
        SetSSOURL(u);
        webDomain = u;
    } else {
        SetSSOURL(ssoUrl);
        webDomain = domain.str();
    }
    webDomain = WithHttps(webDomain);
    IKRCWebServiceHost *common = ServingHost();
    if (!common) return false;
    common->OnSetKeyValueToDBForKPController("conf.webserver.vendor.default", webDomain);
    common->OnSetKeyValueToDBForKPController("conf.webserver", webDomain);
    common->InitWebDomain(webDomain);
    KRC_LOG(2) << "Input URL:" << kMask << " Set WebDomain: " << kMask << " Set SSO URL: " << kMask;
    return true;
}

KRCWorkspaceEntry KRCWorkspaceMgr::GetActiveKaloWorkspace() {
    KRCWorkspaceEntry entry;
    Pmx::CStringT<char> address;
    if (IKRCWebServiceHost *common = ServingHost()) {
        common->OnQueryWithKeyFromDBForKPController("conf.webserver", address);
        if (address.empty()) address = common->defaultWebDomain();
    }
    address = WithHttps(address.str());
    Pmx::CStringT<char> scheme, host, port, path;
    ParseUrl(address, scheme, host, port, path);
    entry.url = host;
    entry.bActive = 1;
    entry.type = IsVanityUrl(entry.url) ? 1 : 0;
    Pmx::CStringT<char> postfix, prefix, domain;
    MatchSSOURLWithHost(entry.url, &postfix, &prefix, &domain);
    entry.postfix = postfix.empty() ? "." + entry.url : postfix;
    entry.prefix = prefix;
    entry.domain = domain.empty() ? entry.url : domain;
    entry.bDefault = IsKaloPubCloud(entry.domain) ? 1 : 0;
    KRC_LOG(2) << "URL:" << kMask << " type: " << entry.type << " post fix:" << kMask << " pre fix: " << kMask
               << " domain: " << kMask;
    return entry;
}

std::vector<KRCWorkspaceEntry> KRCWorkspaceMgr::GetKaloWorkspaceList() {
    m_workspaces.clear();
    auto builtIn = [](const char *domain, int isDefault) {
        KRCWorkspaceEntry e;
        e.url = domain;
        e.postfix = Dot(domain);
        e.bDefault = isDefault;
        return e;
    };
    m_workspaces.push_back(builtIn(LocaleIsOne() ? kNet::domain::kPublicCom : kNet::domain::kPublicUs, 1));
    m_workspaces.push_back(builtIn(kNet::domain::kGov, 0));
    m_workspaces.push_back(builtIn(kNet::domain::kGovMil, 0));
    const KRCWorkspaceEntry active = GetActiveKaloWorkspace();
    bool matched = false;
    for (KRCWorkspaceEntry &e : m_workspaces) {
        if (e.url == active.url || e.url == active.domain) {
            e.bActive = 1;
            matched = true;
            break;
        }
    }
    if (!matched) {
        if (IsKaloPubCloud(active.url)) {
            KRCWorkspaceEntry &first = m_workspaces.front();
            first.url = active.url;
            first.type = active.type;
            first.bDefault = active.bDefault;
            first.postfix = active.postfix;
            first.domain = active.domain;
            first.prefix = active.prefix;
            first.bActive = 1;
        } else {
            m_workspaces.push_back(active);
        }
    }
    KRC_LOG(2) << "Active Workspace URL: " << kMask << " Kalo Workspaces Size: " << m_workspaces.size();
    for (const KRCWorkspaceEntry &e : m_workspaces)
        KRC_LOG(2) << "Workspace, domain: " << kMask << " url: " << kMask << " postfix: " << kMask
                   << " prefix: " << kMask << " bActive: " << e.bActive << " type: " << e.type
                   << " bDefault: " << e.bDefault;
    return m_workspaces;
}

bool KRCWorkspaceMgr::IsValidBrandingDomain(const Pmx::CStringT<char> &domain) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    for (const auto &d : api->GetBrandingDomains())
        if (d == domain) return true;
    return false;
}

} // namespace KRC
