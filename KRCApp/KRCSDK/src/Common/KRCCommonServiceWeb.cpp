// Web domain, forwarded web calls, the facade's callbacks and the device identity of the common
// service.

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCTrackingEventInfo.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRecordDump.h"
#include "WebService/KRCWebService.h"

namespace KRC {

namespace {
// Calls the application's sink while it is alive. After it has ended the caller gets the neutral
// value, and an event handler (callText given) logs the call it could not make.
template <typename R, typename Fn>
R WithSink(const std::weak_ptr<IKRCCommonServiceSink> &weak, const void *owner, const char *method,
           const char *callText, R neutral, Fn &&fn) {
    if (std::shared_ptr<IKRCCommonServiceSink> sink = weak.lock()) return fn(*sink);
    if (callText)
        KRC_LOG_OBJ(4, owner, method) << "Unsafe Call:[ "
                                      << "m_pSink"
                                      << "](expired) call " << callText;
    return neutral;
}
} // namespace

namespace {
const Pmx::CSensitiveStringT<char> &EmptyReadKAK() {
    static const Pmx::CSensitiveStringT<char> *empty = new Pmx::CSensitiveStringT<char>();
    return *empty;
}
const Pmx::CSensitiveStringT<char> &EmptyServerKAK() {
    static const Pmx::CSensitiveStringT<char> *empty = new Pmx::CSensitiveStringT<char>();
    return *empty;
}
} // namespace

// Web domain

Pmx::CStringT<char> KRCCommonService::defaultWebDomain() {
    return m_pWebService ? m_pWebService->defaultWebDomain() : Pmx::CStringT<char>();
}

Pmx::CStringT<char> KRCCommonService::DisplayWebDomain() {
    return m_pWebService ? m_pWebService->DisplayWebDomain() : Pmx::CStringT<char>();
}

Pmx::CStringT<char> KRCCommonService::GetDefaultWebDomain() { return defaultWebDomain(); }

void KRCCommonService::InitWebDomain(const Pmx::CStringT<char> &domain) {
    Pmx::CStringT<char> previous;
    OnLoadEndPointsFromDBForKPController("conf.webserver", previous);
    OnStoreEndPointsToDBForKPController("conf.webserver.vendor.default", previous);
    OnStoreEndPointsToDBForKPController("conf.webserver", domain);
    if (!m_pWebService) {
        KRC_LOG(4) << "Unsafe Call: ["
                   << "m_pWebService"
                   << "](nullptr) call "
                   << "InitWebDomain(domain)";
        return;
    }
    m_pWebService->InitWebDomain(domain);
}

void KRCCommonService::ChangeWebDomain(const Pmx::CStringT<char> &domain) {
    OnStoreEndPointsToDBForKPController("conf.webserver.vendor.default", domain);
    OnStoreEndPointsToDBForKPController("conf.webserver", domain);
    if (!m_pWebService) {
        KRC_LOG(4) << "Unsafe Call: ["
                   << "m_pWebService"
                   << "](nullptr) call "
                   << "InitWebDomain(domain)";
        return;
    }
    m_pWebService->InitWebDomain(domain);
}

void KRCCommonService::SetPAAPDomain(const Pmx::CStringT<char> &domain) {
    KRCValueNotification<Pmx::CStringT<char>> notification("nnSetPAAPDomain");
    notification.SetValue(domain);
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(kDefaultRoomCenterName)
        ->PostNotification(&notification);
}

// Session values and forwarded web calls

Pmx::CStringT<char> KRCCommonService::userAgent() {
    return m_pWebService ? Pmx::CStringT<char>("KPC") : Pmx::CStringT<char>();
}

Pmx::CStringT<char> KRCCommonService::GetKaloSessionID() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GetKaloSessionID() : Pmx::CStringT<char>();
}

Pmx::CStringT<char> KRCCommonService::GetNwsAccessToken() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GetNwsAccessToken() : Pmx::CStringT<char>();
}

const Pmx::CSensitiveStringT<char> &KRCCommonService::fileReadKAK() {
    return m_pWebService ? m_pWebService->fileReadKAK() : EmptyReadKAK();
}

const Pmx::CSensitiveStringT<char> &KRCCommonService::fileServerKAK() {
    return m_pWebService ? m_pWebService->fileServerKAK() : EmptyServerKAK();
}

void KRCCommonService::SetLanguageID(const Pmx::CStringT<char> &id) {
    if (m_pWebService) m_pWebService->SetLanguageID(id);
}

bool KRCCommonService::GetReleaseNote() { return m_pWebService && m_pWebService->GetReleaseNote(); }

bool KRCCommonService::CheckUpdate(const TX_webservice::KaloPresenceCheckUpdateParams_s &params) {
    return m_pWebService && m_pWebService->CheckUpdate(params);
}

bool KRCCommonService::GetKRSettings(const Pmx::CStringT<char> &key) {
    return m_pWebService && m_pWebService->GetKRSettings(key);
}

bool KRCCommonService::GetKRFeatures(const TX_webservice::KRNewDeviceInfo_s &newDeviceInfo) {
    if (!m_pWebService) return false;
    const std::set<Pmx::CStringT<char>> keys = {"kr_room_enable_qr_code", "kr_room_enable_qr_code_required",
                                                "kr_enter_meeting_passcode_show_numeric_keypad", "skr_allow_phone_krc"};
    return m_pWebService->GetKRFeatures(keys, newDeviceInfo, 1);
}

bool KRCCommonService::GetExtraProfileSettings() { return m_pWebService && m_pWebService->GetExtraProfileSettings(); }

bool KRCCommonService::SendClientLogFiles(const Pmx::CStringT<char> &path) {
    return m_pWebService && m_pWebService->SendClientLogFiles(path);
}

bool KRCCommonService::SendReleaseCalendarEventEmail(const KRCReleaseCalendarEventEmailInfo &info,
                                                     const Pmx::CStringT<char> &context) {
    return m_pWebService && m_pWebService->SendReleaseCalendarEventEmail(info, context);
}

bool KRCCommonService::SendReportIssueToITEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &time,
                                                const std::vector<KRCRoomIssue> &issues,
                                                const Pmx::CStringT<char> &contactEmail,
                                                const Pmx::CStringT<char> &context) {
    if (!m_pWebService) return false;
    Pmx::CStringT<char> requestId;
    if (!m_pWebService->SendReportIssueToITEmail(to, time, issues, contactEmail, context, requestId)) return false;
    m_pendingEmailRequests[requestId] = kWebResponseReportIssueToIT;
    return true;
}

bool KRCCommonService::SendReport(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &from,
                                  const Pmx::CStringT<char> &text2, const Pmx::CStringT<char> &text3,
                                  const Pmx::CStringT<char> &text4, const Pmx::CStringT<char> &text5,
                                  const std::vector<Pmx::CStringT<char>> &list) {
    return m_pWebService && m_pWebService->SendReport(text1, from, text2, text3, text4, text5, list);
}

bool KRCCommonService::SendUsageLog(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &,
                                    const Pmx::CStringT<char> &,
                                    const std::map<ns_kalo_telemetry::KaloLogTagName, Pmx::CStringT<char>> &) {
    return false;
}

bool KRCCommonService::DeleteDevice(const Pmx::CStringT<char> &deviceId, int number) {
    return m_pWebService && m_pWebService->DeleteDevice(deviceId, number);
}

void KRCCommonService::UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                                         const Pmx::CStringT<char> &userName,
                                                         const Pmx::CSensitiveStringT<char> &password, int flag) {
    if (m_pWebService) m_pWebService->UserInputUsernamePasswordForProxy(proxy, port, userName, password, flag);
}

Pmx::CSensitiveStringT<char> KRCCommonService::GenerateKaloPrivateToken() {
    return m_pWebService ? m_pWebService->GenerateKaloPrivateToken() : Pmx::CSensitiveStringT<char>();
}

void KRCCommonService::ForceFlushLog() {
    if (m_pWebService) logging::Logging_Flush();
}

void KRCCommonService::NotifyNetworkChanged(TX_webservice::KaloNetworkState state) {
    if (m_pWebService) m_pWebService->NotifyNetworkChanged(state);
}

bool KRCCommonService::ParseUrlActionData(const Pmx::CStringT<char> &url, TX_webservice::UrlActionData_s &data) {
    return m_pWebService && m_pWebService->ParseUrlActionData(url, data);
}

bool KRCCommonService::DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                                       Pmx::CStringT<char> &requestId, int number1, int number2,
                                       const Pmx::CStringT<char> &text) {
    return m_pWebService && m_pWebService->DownloadingFile(source, localPath, requestId, number1, number2, text);
}

int KRCCommonService::DownloadFileByID(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                                       const Pmx::CStringT<char> &text3, Pmx::CStringT<char> &requestId, int number1,
                                       int number2, int number3, int number4, KRCEncryptionAlgorithm algorithm,
                                       const Pmx::CStringT<char> &key1, const Pmx::CStringT<char> &key2) {
    return m_pWebService ? m_pWebService->DownloadFileByID(text1, text2, text3, requestId, number1, number2, number3,
                                                           number4, algorithm, key1, key2)
                         : 0;
}

void KRCCommonService::CancelRequest(const Pmx::CStringT<char> &requestId) {
    if (m_pWebService) m_pWebService->CancelRequest(requestId);
}

// Callbacks of the web facade, answered by the application's sink

int KRCCommonService::OnGetDeviceLocale() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->OnGetDeviceLocale() : 0;
}

void KRCCommonService::OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) {
    WithSink(m_pSink, this, __func__, "OnKRGetNewDeviceInfo(request)", false, [&](IKRCCommonServiceSink &sink) {
        sink.OnKRGetNewDeviceInfo(request);
        return true;
    });
}

TX_webservice::KRNewDeviceInfo_s KRCCommonService::GetDeviceInfo() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    if (!sink) return TX_webservice::KRNewDeviceInfo_s();
    TX_webservice::KRNewDeviceInfoRequest_s request;
    sink->OnKRGetNewDeviceInfo(request);
    return request.info;
}

void KRCCommonService::OnWillConnectKPNS(const Pmx::CStringT<char> &,
                                         kWebService_Biz::kConnectWebSocketRequestParams_ &params) {
    if (!m_loginInfo.userProfile) {
        KRC_LOG(3) << "absent user profile";
        return;
    }
    const Pmx::CStringT<char> &accountId = m_loginInfo.userProfile->accountId;
    if (accountId.empty()) {
        KRC_LOG(3) << "empty account id";
        return;
    }
    params.headers["X-Kalo-AccountId"] = accountId;
}

bool KRCCommonService::OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &key,
                                                            Pmx::CStringT<char> &endPoints) {
    return WithSink(
        m_pSink, this, __func__, "OnLoadEndPointsFromDBForKPController(key, endPoints)", false,
        [&](IKRCCommonServiceSink &sink) { return sink.OnLoadEndPointsFromDBForKPController(key, endPoints); });
}

bool KRCCommonService::OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &key,
                                                           const Pmx::CStringT<char> &endPoints) {
    return WithSink(
        m_pSink, this, __func__, "OnStoreEndPointsToDBForKPController(key, endPoints)", false,
        [&](IKRCCommonServiceSink &sink) { return sink.OnStoreEndPointsToDBForKPController(key, endPoints); });
}

// The certificates the user chose to trust are kept by the application; without it there are none
// (and nothing to log).
bool KRCCommonService::OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) {
    return WithSink(m_pSink, this, __func__, nullptr, false,
                    [&](IKRCCommonServiceSink &sink) { return sink.OnQueryAllTrustedCertsForKPController(items); });
}

bool KRCCommonService::OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) {
    return WithSink(m_pSink, this, __func__, nullptr, false,
                    [&](IKRCCommonServiceSink &sink) { return sink.OnAddTrustedCertForKPController(item); });
}

bool KRCCommonService::OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) {
    return WithSink(m_pSink, this, __func__, "OnQueryWithKeyFromDBForKPController(key, value)", false,
                    [&](IKRCCommonServiceSink &sink) { return sink.OnQueryWithKeyFromDBForKPController(key, value); });
}

bool KRCCommonService::OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key,
                                                        const Pmx::CStringT<char> &value) {
    return WithSink(m_pSink, this, __func__, "OnSetKeyValueToDBForKPController(key, value)", false,
                    [&](IKRCCommonServiceSink &sink) { return sink.OnSetKeyValueToDBForKPController(key, value); });
}

bool KRCCommonService::ReportDeviceStatus(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second,
                                          const Pmx::CStringT<char> &third, const Pmx::CStringT<char> &deviceText,
                                          int32_t alert, int value1, int value2, const Pmx::CStringT<char> &detail) {
    if (!m_pWebService) return false;
    return m_pWebService->ReportDeviceStatus(first, second, third, deviceText, alert, value1, value2, detail);
}

} // namespace KRC
