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

// Not built yet: the display domain comes from the web's own answers, which this build does not
// read; until then it is the default domain.
Pmx::CStringT<char> KRCWebService::DisplayWebDomain() { return DefaultPublicWebDomain(); }

void KRCWebService::InitWebDomain(const Pmx::CStringT<char> &domain) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->SetWebDomain(domain);
}

// Not built yet: the module sends no language with its requests; the call does nothing.
void KRCWebService::SetLanguageID(const Pmx::CStringT<char> &) {}

// Not built yet: the module holds no file-service session, so the keys are empty.
const Pmx::CSensitiveStringT<char> &KRCWebService::fileReadKAK() { return EmptyFileReadKAK(); }
const Pmx::CSensitiveStringT<char> &KRCWebService::fileServerKAK() { return EmptyFileServerKAK(); }

// Not built yet: no private token is made; the result is empty.
Pmx::CSensitiveStringT<char> KRCWebService::GenerateKaloPrivateToken() { return Pmx::CSensitiveStringT<char>(); }

// Not built yet: the module speaks to no proxy, so proxy credentials are not taken; the call does
// nothing.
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

// Not built yet: these web calls have no HTTP form in the module's request table, so none is
// emitted; each logs "Failed to emit request" (when the module is loaded) and returns false, which
// is what the caller of a call that failed to start hears.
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

// Not built yet: no device-status events are cached, so there is nothing to report.
bool KRCWebService::ReportCachedEvent() { return false; }

} // namespace KRC
