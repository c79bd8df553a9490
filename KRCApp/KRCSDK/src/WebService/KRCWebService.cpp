#include "WebService/KRCWebService.h"

#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

#ifndef KRC_DEFAULT_WEB_DOMAIN
#define KRC_DEFAULT_WEB_DOMAIN "https://kalo.us"
#endif
#ifndef KRC_ALTERNATIVE_WEB_DOMAIN
#define KRC_ALTERNATIVE_WEB_DOMAIN "https://kalo.com.cn"
#endif

namespace KRC {

TX_webservice::ITXWebServiceAPI *GetLoadedWebServiceAPI(); // the common service's module store

const char *DefaultPublicWebDomain() { return KRC_DEFAULT_WEB_DOMAIN; }
const char *AlternativePublicWebDomain() { return KRC_ALTERNATIVE_WEB_DOMAIN; }

namespace {
const Pmx::CSensitiveStringT<char> &EmptyFileReadKAK() {
    static const Pmx::CSensitiveStringT<char> *empty = new Pmx::CSensitiveStringT<char>();
    return *empty;
}
const Pmx::CSensitiveStringT<char> &EmptyFileServerKAK() {
    static const Pmx::CSensitiveStringT<char> *empty = new Pmx::CSensitiveStringT<char>();
    return *empty;
}
} // namespace

KRCWebService::KRCWebService(IKRCWebServiceSink *sink)
    : m_sink(sink),
      m_router(KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter")) {}

KRCWebService::~KRCWebService() = default;

TX_webservice::ITXWebServiceAPI *KRCWebService::GetTXWebService() { return GetLoadedWebServiceAPI(); }

Pmx::CStringT<char> KRCWebService::defaultWebDomain() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return DefaultPublicWebDomain();
    Pmx::CStringT<char> domain = api->GetWebDomain();
    return domain.empty() ? Pmx::CStringT<char>(DefaultPublicWebDomain()) : domain;
}

// No display domain is known apart from the web's own answers, which this build does not read.
Pmx::CStringT<char> KRCWebService::DisplayWebDomain() { return DefaultPublicWebDomain(); }

void KRCWebService::InitWebDomain(const Pmx::CStringT<char> &domain) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->SetWebDomain(domain);
}

void KRCWebService::SetLanguageID(const Pmx::CStringT<char> &) {}

// The module holds no file-service session yet.
const Pmx::CSensitiveStringT<char> &KRCWebService::fileReadKAK() { return EmptyFileReadKAK(); }
const Pmx::CSensitiveStringT<char> &KRCWebService::fileServerKAK() { return EmptyFileServerKAK(); }

Pmx::CSensitiveStringT<char> KRCWebService::GenerateKaloPrivateToken() { return Pmx::CSensitiveStringT<char>(); }

void KRCWebService::UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &, unsigned int,
                                                      const Pmx::CStringT<char> &, const Pmx::CSensitiveStringT<char> &,
                                                      int) {}

void KRCWebService::CancelRequest(const Pmx::CStringT<char> &requestId) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->CancelRequest(requestId);
}

bool KRCWebService::NotEmitted(const char *call) {
    if (!GetTXWebService()) return false;
    KRC_LOG_OBJ(4, this, call) << "[WebService::" << call << "] Failed to emit request";
    return false;
}

bool KRCWebService::GetReleaseNote() { return NotEmitted("GetReleaseNote"); }
bool KRCWebService::GetKRSettings(const Pmx::CStringT<char> &) { return NotEmitted("GetKRSettings"); }
bool KRCWebService::GetKRFeatures(const std::set<Pmx::CStringT<char>> &, const TX_webservice::KRNewDeviceInfo_s &,
                                  int) {
    return NotEmitted("GetKRFeatures");
}
bool KRCWebService::GetExtraProfileSettings() { return NotEmitted("GetExtraProfileSettings"); }
bool KRCWebService::SendClientLogFiles(const Pmx::CStringT<char> &) { return NotEmitted("SendClientLogFiles"); }
bool KRCWebService::DeleteDevice(const Pmx::CStringT<char> &, int) { return NotEmitted("DeleteDevice"); }
bool KRCWebService::DownloadingFile(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &, Pmx::CStringT<char> &,
                                    int, int, const Pmx::CStringT<char> &) {
    return NotEmitted("DownloadingFile");
}

// No device-status events are cached in this build.
bool KRCWebService::ReportCachedEvent() { return false; }

} // namespace KRC
