#include "WebService/KRCWebService.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmx/TimeZone.h>
#include <webservice/Callbackable.h>
#include <webservice/ITXBusinessRequestEmitter.h>

#include "WebService/MyKRSettingsRequests.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCNwsAuthSessionMemo.h"
#include "Util/KRCRecordDump.h"
#include "WebService/KRCTokenPayload.h"
#include "WebService/MyOpenAPIRequests.h"
#include "WebService/MyUpdateDeviceInfoRequest.h"
#include "WebService/MyUploadToFileServer.h"
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>

#ifndef KRC_DEFAULT_WEB_DOMAIN
#define KRC_DEFAULT_WEB_DOMAIN "https://kalo.us"
#endif
#ifndef KRC_ALTERNATIVE_WEB_DOMAIN
#define KRC_ALTERNATIVE_WEB_DOMAIN "https://kalo.com.cn"
#endif

using namespace kWebService_Biz;

namespace KRC {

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

KRCWebService::KRCWebService(IKRCWebServiceSink *sink, IKRCWebServiceHost *host) : m_host(host) {
    m_receiver.SetCenter(KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter"));
    m_receiver.SetSink(sink);
}

KRCWebService::~KRCWebService() = default;

TX_webservice::ITXWebServiceAPI *KRCWebService::GetTXWebService() {
    if (!ServingHost()) return nullptr;
    TX_webservice::ITXWebServiceAPI *api = m_host->GetTXWebService();
    if (m_host->RegistersModuleSinks() && api && !m_registered) {
        // The receiver's five faces in this order, then the room web service (calls of kinds (b) and (c)
        // complete through their own objects).
        api->RegisterWebServiceSink(&m_receiver);
        api->RegisterPollingServiceSink(&m_receiver);
        api->RegisterWebSocketSink(&m_receiver);
        api->RegisterAppInstance(&m_receiver);
        api->RegisterFileServiceSink(&m_receiver);
        m_krWebService.Init(api);
        m_registered = true;
    }
    return api;
}

Pmx::CStringT<char> KRCWebService::defaultWebDomain() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return DefaultPublicWebDomain();
    Pmx::CStringT<char> domain = api->GetWebDomain(false, false);
    return domain.empty() ? Pmx::CStringT<char>(DefaultPublicWebDomain()) : domain;
}

Pmx::CStringT<char> KRCWebService::DisplayWebDomain() {
    if (!GetTXWebService()) return DefaultPublicWebDomain();
    Pmx::CStringT<char> domain = m_krWebService.GetDisplayDomain();
    return domain.empty() ? Pmx::CStringT<char>(DefaultPublicWebDomain()) : domain;
}

void KRCWebService::InitWebDomain(const Pmx::CStringT<char> &domain) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->SetWebDomain(domain);
}

void KRCWebService::SetLanguageID(const Pmx::CStringT<char> &id) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->SetLanguageID(id);
}

const Pmx::CSensitiveStringT<char> &KRCWebService::fileReadKAK() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GetFileReadKAK() : EmptyFileReadKAK();
}

const Pmx::CSensitiveStringT<char> &KRCWebService::fileServerKAK() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GetFileServerKAK() : EmptyFileServerKAK();
}

Pmx::CSensitiveStringT<char> KRCWebService::GenerateKaloPrivateToken() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GenerateKaloPrivateToken() : Pmx::CSensitiveStringT<char>();
}

void KRCWebService::RefreshNwsAccessToken() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return;
    Pmx::CStringT<char> requestId;
    api->RefreshNwsAccessToken(requestId);
}

void KRCWebService::NotifyNetworkChanged(TX_webservice::KaloNetworkState state) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->NotifyNetworkChanged(state, Pmx::CStringT<char>());
}

void KRCWebService::UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                                      const Pmx::CStringT<char> &userName,
                                                      const Pmx::CSensitiveStringT<char> &password, int flag) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService())
        api->UserInputUsernamePasswordForProxy(proxy, port, userName, password, flag, 0);
}

bool KRCWebService::ParseUrlActionData(const Pmx::CStringT<char> &url, TX_webservice::UrlActionData_s &out) {
    kNet::KaloUrlUtils *parser = kNet::GetKaloUrlUtils();
    if (!parser) return false;
    kNet::UrlAction action;
    if (!parser->ParseUrlAction(url.str(), action)) return false;
    out = TX_webservice::UrlActionData_s();
    out.scheme = action.scheme;
    out.action = action.action;
    out.path = action.path;
    for (auto &[name, value] : action.params)
        out.params.emplace_back(name, value);
    return true;
}

void KRCWebService::ForceFlushLog() { logging::Logging_Flush(); }

void KRCWebService::CancelRequest(const Pmx::CStringT<char> &requestId) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->CancelRequest(requestId);
}

bool KRCWebService::UpdateNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    Pmx::CStringT<char> requestId;
    return api->UpdateNewDeviceInfo(request, requestId);
}

bool KRCWebService::GetRoomAppsInfo(Pmx::CStringT<char> &requestId) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    return api->GetRoomAppsInfo(requestId, std::vector<int32_t>());
}

bool KRCWebService::SetFeatureData(const TX_webservice::KRFeatureDataRequest_s &request) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    Pmx::CStringT<char> requestId;
    return api->SetFeatureData(request, requestId);
}

bool KRCWebService::GetKRFeatures(const std::set<Pmx::CStringT<char>> &featureKeys,
                                  const TX_webservice::KRNewDeviceInfo_s &info, int value) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    TX_webservice::KRFeaturesQuery_s query;
    query.featureKeys = featureKeys;
    query.newDeviceInfo = info;
    query.number = value;
    Pmx::CStringT<char> requestId;
    return api->GetKRFeatures(query, requestId);
}
namespace {
bool EmitDeviceInfoRequest(TX_webservice::ITXWebServiceAPI *api, MyUpdateDeviceInfoRequest *request) {
    if (api->EmitRequest(request, 1)) return true;
    delete request;
    return false;
}
} // namespace

bool KRCWebService::UpdateDeviceInfo(const TX_webservice::KRDeviceInfo_s &info, const Pmx::CStringT<char> &text) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    auto *request = new MyUpdateDeviceInfoRequest(&m_receiver, &KRCWebServiceReceiver::OnUpdateDeviceInfoRequestDone);
    request->requestKind = 1;
    request->deviceInfo = info;
    if (!text.empty()) request->extraText = text;
    return EmitDeviceInfoRequest(api, request);
}

bool KRCWebService::DeleteDevice(const Pmx::CStringT<char> &deviceId, int number) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    auto *request = new MyUpdateDeviceInfoRequest(&m_receiver, &KRCWebServiceReceiver::OnUpdateDeviceInfoRequestDone);
    request->requestKind = 2;
    if (!deviceId.empty()) request->deviceInfo.deviceId() = deviceId;
    request->deviceInfo.numbers[0] = number;
    return EmitDeviceInfoRequest(api, request);
}
bool KRCWebService::DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                                    Pmx::CStringT<char> &requestId, int number1, int number2,
                                    const Pmx::CStringT<char> &text6) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    // The sub-agent is the facade's sink's; without a sink it is empty.
    IKRCWebServiceSink *sink = m_receiver.GetSink();
    const Pmx::CStringT<char> subAgent = sink ? sink->OnGetClientSubAgent() : Pmx::CStringT<char>();
    const Pmx::CStringT<char> token =
        subAgent == "PHONE-KRC" ? Pmx::CStringT<char>(fileReadKAK().str()) : Pmx::CStringT<char>();
    return api->DownloadFile(source, localPath, 0, requestId, number1, number2, token, 0, Pmx::CStringT<char>(), 0,
                             text6, 0);
}

int KRCWebService::DownloadFileByID(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                                    const Pmx::CStringT<char> &text3, Pmx::CStringT<char> &requestId, int number1,
                                    int number2, int number3, int number4, KRCEncryptionAlgorithm algorithm,
                                    const Pmx::CStringT<char> &key1, const Pmx::CStringT<char> &key2) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return 0;
    TX_webservice::ITXFileService *files = api->GetFileService();
    if (!files) return 0;
    TX_webservice::DownloadFileByIDParams_s params;
    params.fileId = text1;
    params.targetDirectory = text2;
    params.channel = number3;
    params.fileType = number2;
    if (algorithm == KRCEncryptionAlgorithm_Unknown) return 0;
    if (algorithm >= KRCEncryptionAlgorithm_None && algorithm <= KRCEncryptionAlgorithm_AES256CBCIVInFile)
        params.algorithm = algorithm;
    TX_webservice::ITXTextConverter *converter = api->GetTextConverter();
    if (!converter) return 0;
    params.keyText1 = converter->ConvertKeyText(key1);
    params.keyText2 = converter->ConvertKeyText(key2);
    params.accessToken = Pmx::CSensitiveStringT<char>(text3);
    params.timeoutSeconds = number1;
    params.reserved = number4;
    // Neither the keys nor the token are logged.
    return files->DownloadFileByID(params, requestId);
}

int KRCWebService::connectToWebSocket(const Pmx::CStringT<char> &url) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || url.empty()) return 0;
    TX_webservice::ITXWebSocketService *ws = api->GetWebSocketService();
    if (!ws) return 0;
    Pmx::CStringT<char> id;
    if (!ws->Connect(url, id, 0, 0, 0)) return 0;
    m_webSocketId = id; // an earlier connection is not closed
    return 1;
}

int KRCWebService::sendWebSocketData(const void *data, unsigned int length) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || !data || length == 0) return 0;
    TX_webservice::ITXWebSocketService *ws = api->GetWebSocketService();
    if (!ws || m_webSocketId.empty()) return 0;
    return ws->Send(m_webSocketId, data, length);
}

int KRCWebService::closeWebSocket(unsigned short code) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || m_webSocketId.empty()) return 0;
    TX_webservice::ITXWebSocketService *ws = api->GetWebSocketService();
    if (!ws) return 0;
    ws->Close(m_webSocketId, code);
    m_webSocketId.clear();
    return 1;
}

bool KRCWebService::ReportDeviceStatus(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second,
                                       const Pmx::CStringT<char> &third, const Pmx::CStringT<char> &deviceText,
                                       TX_webservice::KaloAlertName alert, int value1, int value2,
                                       const Pmx::CStringT<char> &detail) {
    if (m_pendingReport.events.size() >= kMaxCachedDeviceEvents) {
        KRC_LINE(3) << "Device status event not cached: " << m_pendingReport.events.size() << " events wait already";
        return false;
    }
    TX_webservice::KaloDeviceStatusEvent_s event;
    event.alertName = alert;
    event.present = 1;
    event.value1 = value1;
    event.value2 = value2;
    event.deviceText = deviceText;
    event.detail = detail;
    m_pendingReport.kind = 3;
    m_pendingReport.textA = first;
    m_pendingReport.textC = second;
    m_pendingReport.textD = third;
    m_pendingReport.events.push_back(event);
    return true;
}

namespace {
// The time of the last device-status report run, one for the process (unset until the first run).
Pmx::Time &LastReportTime() {
    static Pmx::Time last;
    return last;
}
} // namespace

bool KRCWebService::ReportCachedEvent() {
    const Pmx::Time now = Pmx::Time::Now();
    Pmx::Time &last = LastReportTime();
    // A clock set back starts the window again from now instead of holding the reports until it
    // catches up with the last run.
    if (last == Pmx::Time() || now < last) last = now;
    const int64_t elapsedMs = (now - last).InMilliseconds();
    if (elapsedMs < 2000) return true;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false; // the events wait for the module
    bool result = false;
    if (!m_pendingReport.events.empty()) {
        Pmx::CStringT<char> requestId;
        result = api->ReportDeviceStatus(m_pendingReport, requestId);
        KRC_LINE(2) << "Report cached event after " << elapsedMs << " ms, size = " << m_pendingReport.events.size()
                    << ", reqID = " << requestId << ", result = " << result;
        if (result) m_pendingReport.events.clear(); // else they go with the next report
    }
    last = Pmx::Time::Now();
    return result;
}

bool KRCWebService::reportCalendarEventOperationToWeb(TX_webservice::CalendarEventOperationType operation,
                                                      const Pmx::CStringT<char> &text1,
                                                      const Pmx::CStringT<char> &text2,
                                                      const Pmx::CStringT<char> &text3,
                                                      const Pmx::CStringT<char> &text4) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    TX_webservice::KaloCalendarEventOperation_s op;
    if (operation == 1 || operation == 2) op.operation = operation;
    auto set = [](Pmx::OptionalField<Pmx::CStringT<char>> &field, const Pmx::CStringT<char> &t) {
        if (!t.empty()) field = t;
    };
    set(op.text1, text1);
    set(op.text2, text2);
    set(op.text3, text3);
    set(op.text4, text4);
    TX_webservice::KaloStatusReport_s report;
    report.calendarEventOperation = op;
    Pmx::CStringT<char> requestId;
    return api->ReportCalendarEventOperation(report, requestId);
}

template <class H>
H *KRCWebService::NewHandler(KRCWebServiceReceiver *receiver, void (KRCWebServiceReceiver::*op)(H *)) {
    auto *handler = new TX_webservice::Callbackable<KRCWebServiceReceiver, H>();
    handler->boundProtocol = receiver;
    handler->boundParser = op;
    handler->AddRef();
    return handler;
}

template <class H> bool KRCWebService::Finish(const char *method, H *handler, bool ok) {
    if (ok) KRC_LINE_OBJ(2, this, method) << "Emit request:" << handler->requestID;
    handler->Release();
    return ok;
}

bool KRCWebService::KRCSDKForThirdParty_ExchangeNwsToken(const Pmx::CStringT<char> &activationCode,
                                                         const KRCSDKForThirdPartyDeviceInfo &deviceInfo,
                                                         const Pmx::CStringT<char> &roomId) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::KRCSDKForThirdParty_OnExchangeNwsTokenDone);
    h->activationCode = Pmx::CSensitiveStringT<char>(activationCode);
    h->deviceInfo = deviceInfo;
    h->roomId = roomId;
    return Finish(__func__, h, m_krWebService.KRCSDKForThirdParty_ExchangeNwsToken(h));
}

bool KRCWebService::KRCSDKForThirdParty_RefreshNwsAccessToken(const Pmx::CStringT<char> &roomId,
                                                              const KRCNwsAuthSessionMemo &refreshMemo) {
    KRC_LINE(2) << "roomID:" << roomId;
    GetTXWebService(); // binds the room web service when the module is there
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::KRCSDKForThirdParty_OnRefreshNwsAccessKak);
    h->roomId = roomId;
    h->refreshToken = refreshMemo.m_kaloSessionID;
    h->fingerprintKey = refreshMemo.m_fingerPrintKey;
    h->fingerprint = refreshMemo.m_fingerPrint;
    return Finish(__func__, h, m_krWebService.KRCSDKForThirdParty_RefreshNwsAccessToken(h));
}

bool KRCWebService::RefreshNwsRefreshToken(const Pmx::CStringT<char> &deviceId, const Pmx::CStringT<char> &roomId,
                                           const KRCNwsAuthSessionMemo &accessMemo,
                                           const KRCNwsAuthSessionMemo &refreshMemo) {
    KRC_LINE(2) << "roomID:" << roomId;
    GetTXWebService();
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::KRCSDKForThirdParty_OnRefreshNwsRfsKak);
    h->deviceId = deviceId;
    h->roomId = roomId;
    h->accessToken = accessMemo.m_kaloSessionID;
    h->refreshToken = refreshMemo.m_kaloSessionID;
    h->fingerprintKey = refreshMemo.m_fingerPrintKey;
    h->fingerprint = refreshMemo.m_fingerPrint;
    return Finish(__func__, h, m_krWebService.KRCSDKForThirdParty_RefreshNwsRfsToken(h));
}

bool KRCWebService::KRCSDKForThirdParty_GetRoomConnectionInfo(const Pmx::CStringT<char> &roomId,
                                                              const Pmx::CSensitiveStringT<char> &accessToken) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::KRCSDKForThirdParty_OnRoomConnectionInfoDone);
    h->roomId = roomId;
    h->accessToken = accessToken;
    return Finish(__func__, h, m_krWebService.KRCSDKForThirdParty_GetRoomConnectionInfo(h));
}

bool KRCWebService::KRCSDKForThirdParty_ReportDeviceInfo(const KRCSDKForThirdPartyDeviceInfo &deviceInfo,
                                                         const Pmx::CStringT<char> &roomId,
                                                         const Pmx::CSensitiveStringT<char> &accessToken) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::KRCSDKForThirdParty_OnReportDeviceInfoDone);
    h->deviceInfo = deviceInfo;
    h->roomId = roomId;
    h->accessToken = accessToken;
    return Finish(__func__, h, m_krWebService.KRCSDKForThirdParty_ReportDeviceInfo(h));
}

bool KRCWebService::KRCSDKForThirdParty_RemoveDevice(const KRCSDKForThirdPartyDeviceInfo &deviceInfo,
                                                     const Pmx::CStringT<char> &roomId,
                                                     const Pmx::CSensitiveStringT<char> &accessToken) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::KRCSDKForThirdParty_OnRemoveDeviceDone);
    h->deviceInfo = deviceInfo;
    h->roomId = roomId;
    h->accessToken = accessToken;
    return Finish(__func__, h, m_krWebService.KRCSDKForThirdParty_RemoveDevice(h));
}

bool KRCWebService::RequestKRHandShakePassiveInfo(const Pmx::CStringT<char> &deviceId, int appType, int isApply,
                                                  int tokenSource) {
    if (isApply == 0) return false;
    GetTXWebService(); // binds the room web service when the module is there
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnRequestKRHandShakePassiveInfoDone);
    h->deviceID = deviceId;
    h->appType = appType;
    h->isApply = isApply;
    h->tokenChoice = tokenSource;
    const bool ok = m_krWebService.GetHandShakePassiveInfo(h);
    if (ok) KRC_LINE(2) << "RequestKRHandShakePassiveInfo Emit request:" << h->requestID;
    h->Release();
    return ok;
}

bool KRCWebService::RemoteCommandACK(const Pmx::CStringT<char> &notifyId, int cmdEvent, int result,
                                     const TX_webservice::KRTakeScreenshotInfo_s &screenshotInfo) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnRemoteCommandACKDone);
    h->request.notifyId = notifyId;
    h->request.cmdEvent = cmdEvent;
    h->request.result = result;
    h->request.screenshotInfo = screenshotInfo;
    const bool ok = m_krWebService.RemoteCommandAck(h);
    if (ok) KRC_LINE(2) << "[KRCWebService::RemoteCommandACK] Emit request:" << h->requestID;
    h->Release();
    return ok;
}

int KRCWebService::CertWarningTest(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &hostName,
                                   Pmx::CStringT<char> &requestId) {
    if (!GetTXWebService()) return 0;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnCertWarningTestDone);
    h->request.url = url;
    h->request.hostName = hostName;
    const bool ok = m_krWebService.CertWarningTest(h);
    if (ok) {
        KRC_LINE_OBJ(2, this, __func__) << "Emit request:" << h->requestID;
        requestId = h->requestID;
    }
    h->Release();
    return ok ? 1 : 0;
}

bool KRCWebService::EmitRequest(const char *method, const char *tag, TX_webservice::BaseRequest *request) {
    return EmitTagged(method, ("[WebService::" + std::string(tag) + "]").c_str(), request);
}

bool KRCWebService::EmitTagged(const char *method, const char *tag, TX_webservice::BaseRequest *request,
                               Pmx::CStringT<char> *requestId, bool logEmit) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (api && api->EmitRequest(request, 1)) {
        if (logEmit) KRC_LINE_OBJ(2, this, method) << tag << " Emit request:" << request->requestID;
        if (requestId) *requestId = request->requestID;
        return true;
    }
    KRC_LINE_OBJ(4, this, method) << tag << " Failed to emit request";
    delete request;
    return false;
}

bool KRCWebService::OpenAPIListKaloRooms(const Pmx::CStringT<char> &accessToken, unsigned int pageSize,
                                         const Pmx::CStringT<char> &pageToken) {
    if (!GetTXWebService()) return false;
    auto *request = new MyOpenAPIListKaloRoomsRequest(&m_receiver, &KRCWebServiceReceiver::OnOpenAPIListKaloRoomsDone);
    request->accessToken = Pmx::CSensitiveStringT<char>(accessToken);
    request->pageSize = pageSize;
    request->pageToken = pageToken;
    request->mode = 2;
    return EmitRequest(__func__, "MyOpenAPIListKaloRoomsRequest", request);
}

bool KRCWebService::OpenAPIGetKaloRoomConnectionInfo(
    const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &extra,
    TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType type,
    Pmx::CStringT<char> *requestId) {
    if (!GetTXWebService()) return false;
    auto *request = new MyOpenAPIGetKaloRoomConnectionInfoRequest(
        &m_receiver, &KRCWebServiceReceiver::OnOpenAPIGetKaloRoomConnectionInfoDone);
    request->accessToken = Pmx::CSensitiveStringT<char>(accessToken);
    request->roomId = roomId;
    request->extra = extra;
    request->queryType = type;
    return EmitTagged(__func__, "[WebService::MyOpenAPIGetKaloRoomConnectionInfoRequest]", request, requestId);
}

bool KRCWebService::OpenAPIGetKaloRoomLANConnectionInfo(const Pmx::CStringT<char> &accessToken,
                                                        const Pmx::CStringT<char> &roomId,
                                                        Pmx::CStringT<char> *requestId) {
    return OpenAPIGetKaloRoomConnectionInfo(
        accessToken, roomId, Pmx::CStringT<char>(),
        TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType_LAN, requestId);
}

bool KRCWebService::OpenAPIGetKaloRoomWANConnectionInfo(const Pmx::CStringT<char> &accessToken,
                                                        const Pmx::CStringT<char> &roomId,
                                                        const Pmx::CStringT<char> &extra,
                                                        Pmx::CStringT<char> *requestId) {
    return OpenAPIGetKaloRoomConnectionInfo(
        accessToken, roomId, extra, TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType_WAN,
        requestId);
}

void KRCWebService::InitProxyConfiguration(const kNet::KaloProxyConfig_s &config) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return;
    // The texts are settings values: their lengths only.
    KRC_LINE(2) << "mode:" << config.mode << ", pacFilePath" << TextLengthNote(config.pacFilePath) << ", proxy"
                << TextLengthNote(config.proxyString);
    TX_webservice::ProxyConfig_s proxy;
    proxy.mode = config.mode;
    proxy.pacFilePath = config.pacFilePath;
    proxy.proxyString = config.proxyString;
    api->InitProxyConfiguration(proxy);
}

namespace token_payload {

Outcome ReadLifetime(TX_webservice::ITXWebServiceAPI &api, const Pmx::CStringT<char> &token, int64_t &lifetime,
                     size_t &payloadLength) {
    const std::string &t = token.str();
    const size_t dot = t.find('.');
    std::string payload;
    if (dot != std::string::npos) {
        const size_t end = t.find('.', dot + 1);
        payload = t.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
    }
    payloadLength = payload.size();
    if (payload.empty()) return Outcome::Missing;
    unsigned char *decoded = nullptr;
    unsigned int length = 0;
    if (!api.Base64Decode(reinterpret_cast<const unsigned char *>(payload.data()),
                          static_cast<unsigned int>(payload.size()), &decoded, &length) ||
        !decoded || length == 0) {
        if (decoded) api.FreeBuffer(decoded);
        return Outcome::Undecodable;
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const char *begin = reinterpret_cast<const char *>(decoded);
    Outcome read = Outcome::Unreadable;
    if (Pmx::ParseJson(*reader, begin, begin + length, &root, &errors)) {
        // A lifetime no token has (beyond a century either way) is not read: the default stands. A payload
        // that is JSON but no object has neither member: both count as 0.
        constexpr int64_t kCentury = 100LL * 366 * 24 * 3600;
        const bool object = root.isObject();
        const int64_t exp = object ? Pmx::JsonInt64(root, "exp") : 0, iat = object ? Pmx::JsonInt64(root, "iat") : 0;
        int64_t seconds = 0;
        if (!__builtin_sub_overflow(exp, iat, &seconds) && seconds >= -kCentury && seconds <= kCentury) {
            lifetime = seconds;
            read = Outcome::Read;
        }
    }
    api.FreeBuffer(decoded);
    return read;
}

} // namespace token_payload

Pmx::Time KRCWebService::GetTokenExpireTimeFrom(const Pmx::CStringT<char> &token, int defaultSeconds) {
    const Pmx::Time now = Pmx::Time::Now();
    Pmx::Time answer = now + Pmx::TimeDelta::FromSeconds(defaultSeconds);
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return answer;
    int64_t lifetime = 0;
    size_t payloadLength = 0;
    switch (token_payload::ReadLifetime(*api, token, lifetime, payloadLength)) {
    case token_payload::Outcome::Missing:
        KRC_LINE(1) << "Error, tokenPayload empty";
        break;
    case token_payload::Outcome::Undecodable:
        KRC_LINE(1) << "Error, fail to Base64Decoding length:" << payloadLength;
        break;
    case token_payload::Outcome::Unreadable:
        break;
    case token_payload::Outcome::Read:
        answer = now + Pmx::TimeDelta::FromSeconds(lifetime);
        break;
    }
    return answer;
}

// ---- Room settings, PIN code and profile ----

namespace {
// Hands a request of kind (b) to the module; deletes it when the module does not take it.
bool Emit(TX_webservice::ITXWebServiceAPI *api, TX_webservice::BaseRequest *request) {
    if (api->EmitRequest(request, 1)) return true;
    delete request;
    return false;
}
} // namespace

bool KRCWebService::GetKRSettings(const Pmx::CStringT<char> &key) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || key.empty()) return false;
    auto *request = new MyGetKRSettingsRequest(&m_receiver, &KRCWebServiceReceiver::OnGetKRSettingsFinished);
    request->settingsKey = key;
    return Emit(api, request);
}

bool KRCWebService::GetPKRPinCode() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    auto *request = new MyGetPKRPinCodeRequest(&m_receiver, &KRCWebServiceReceiver::OnGetPKRPinCodeFinished);
    request->settingsKey = "pkr_screen_lock_pincode";
    return Emit(api, request);
}

bool KRCWebService::GetExtraProfileSettings() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    const std::vector<Pmx::CStringT<char>> keys{"TerminateAccountUrl"};
    Pmx::CStringT<char> requestId;
    return api->GetProfileAsOptionKeys(requestId, keys);
}

bool KRCWebService::GetProfileAmendment(std::vector<TX_webservice::ChangedField> fields) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    auto *request = new MyProfileAmendentRequest(&m_receiver, &KRCWebServiceReceiver::OnProfileAmendentRequestDone);
    request->changedFields = fields;
    if (api->EmitRequest(request, 1)) {
        KRC_LINE_OBJ(2, this, "GetProfileAmendment")
            << "CheckIfNeedGetProfileAmendment, Emit request:" << request->requestID
            << " Params size:" << fields.size();
        return true;
    }
    KRC_LINE_OBJ(4, this, "GetProfileAmendment")
        << "CheckIfNeedGetProfileAmendment, Failed to emit request, Params size:" << fields.size();
    delete request;
    return false;
}

// ---- Mails, reports and logs ----

namespace {
using Text = Pmx::CStringT<char>;
using EmailText = TX_webservice::SendEmailProto_s::Text;
EmailText Set(const Text &t) { return EmailText(t); }
void SetIfAny(EmailText &field, const Text &t) {
    if (!t.empty()) field = t;
}
} // namespace

bool KRCWebService::SendClientLogFiles(const Pmx::CStringT<char> &path) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    TX_webservice::ITXReportAPI *report = api->GetReportAPI();
    if (!report) return false;
    Text files[TX_webservice::kMaxClientLogFiles];
    files[0] = path;
    Text requestId;
    return report->UploadClientLogs(Text(), files, 1, Text(), requestId);
}

bool KRCWebService::SendFeedback(const Pmx::CStringT<char> &text, const Pmx::CStringT<char> &quality,
                                 const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &comments) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    TX_webservice::ITXReportAPI *report = api->GetReportAPI();
    if (!report) return false;
    std::map<Text, Text> fields;
    if (!quality.empty()) fields["quality"] = quality;
    if (!email.empty()) fields["email"] = email;
    if (!comments.empty()) fields["addComments"] = comments;
    return report->SendFeedback(text, Text(), 0, fields);
}

bool KRCWebService::SendEmailRecord(TX_webservice::ITXWebServiceAPI *api, const TX_webservice::SendEmailProto_s &email,
                                    const Pmx::CStringT<char> &context, Pmx::CStringT<char> &requestId) {
    TX_webservice::ITXReportAPI *report = api->GetReportAPI();
    if (!report) return false;
    return report->SendEmail(email, std::vector<Text>(), context, requestId);
}

bool KRCWebService::SendMeetingInvitation(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &meetingId,
                                          const Pmx::CStringT<char> &inviteEmail, const Pmx::CStringT<char> &context) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || to.empty() || meetingId.empty()) return false;
    TX_webservice::SendEmailProto_s email;
    email.templateType = TX_webservice::EmailTemplateType_MeetingInvite;
    email.emailToAddress = to;
    TX_webservice::SendEmailProto_s::MeetingInviteInfo info;
    info.meetingId = meetingId;
    info.inviteEmail = inviteEmail;
    email.meetinginviteinfo = info;
    Text requestId;
    return SendEmailRecord(api, email, context, requestId);
}

bool KRCWebService::SendMeetingFeedbackEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &room,
                                             const Pmx::CStringT<char> &meetingNumber,
                                             const Pmx::CStringT<char> &krVersion,
                                             const Pmx::CStringT<char> &krcVersion,
                                             const Pmx::CStringT<char> &context) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || to.empty()) return false;
    TX_webservice::SendEmailProto_s email;
    email.templateType = TX_webservice::EmailTemplateType_MeetingFeedback;
    email.emailToAddress = to;
    TX_webservice::SendEmailProto_s::MeetingFeedbackInfo info;
    SetIfAny(info.room, room);
    SetIfAny(info.meetingNumber, meetingNumber);
    SetIfAny(info.krVersion, krVersion);
    SetIfAny(info.krcVersion, krcVersion);
    email.meetingfeedbackinfo = info;
    Text requestId;
    return SendEmailRecord(api, email, context, requestId);
}

bool KRCWebService::SendReleaseCalendarEventEmail(const KRCReleaseCalendarEventEmailInfo &in,
                                                  const Pmx::CStringT<char> &context) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || in.recipient.empty()) return false;
    TX_webservice::SendEmailProto_s email;
    email.templateType = TX_webservice::EmailTemplateType_ReleaseCalendarEvent;
    email.emailToAddress = in.recipient;
    TX_webservice::SendEmailProto_s::ReleaseCalendarEventInfo info;
    if (in.eventType >= TX_webservice::CalendarEventType_Default &&
        in.eventType <= TX_webservice::CalendarEventType_Recurrence)
        info.eventType = in.eventType;
    info.creator = Set(in.creator);
    info.room = Set(in.room);
    info.meetingName = Set(in.meetingName);
    info.timeScope = Set(in.timeScope);
    SetIfAny(info.releaseTime, in.releaseTime);
    SetIfAny(info.currentCount, in.currentCount);
    SetIfAny(info.totalCount, in.totalCount);
    email.releasecalendareventinfo = info;
    Text requestId;
    return SendEmailRecord(api, email, context, requestId);
}

bool KRCWebService::SendReportIssueToITEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &time,
                                             const std::vector<KRCRoomIssue> &issues,
                                             const Pmx::CStringT<char> &contactEmail,
                                             const Pmx::CStringT<char> &context, Pmx::CStringT<char> &requestId) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    TX_webservice::SendEmailProto_s email;
    email.templateType = TX_webservice::EmailTemplateType_ReportRoomIssueToIT;
    email.emailToAddress = to;
    TX_webservice::SendEmailProto_s::ReportRoomIssueToITInfo info;
    SetIfAny(info.time, time);
    for (const KRCRoomIssue &issue : issues) {
        TX_webservice::SendEmailProto_s::RoomIssueItem item;
        item.id = issue.issueId;
        SetIfAny(item.name, issue.issueName);
        info.issues.push_back(item);
    }
    SetIfAny(info.contactEmail, contactEmail);
    email.reportroomissuetoitinfo = info;
    return SendEmailRecord(api, email, context, requestId);
}

bool KRCWebService::SetCloudRecordingNotificationEmail(const Pmx::CStringT<char> &id, int64_t number,
                                                       const Pmx::CStringT<char> &address) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    TX_webservice::ITXConferenceAPI *conference = api->GetConferenceAPI();
    if (!conference) return false;
    Text requestId;
    return conference->BindKeyValue(id, number, "cmr_notification_email", address, requestId);
}

bool KRCWebService::SendReport(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &from,
                               const Pmx::CStringT<char> &text2, const Pmx::CStringT<char> &text3,
                               const Pmx::CStringT<char> &text4, const Pmx::CStringT<char> &text5,
                               const std::vector<Pmx::CStringT<char>> &list) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnSendReportDone);
    h->texts[0] = text1;
    h->texts[1] = text2;
    h->texts[2] = text3;
    h->texts[3] = text4;
    h->texts[4] = text5;
    h->list = list;
    h->values["from"] = from;
    h->number = 0;
    h->clientText = api->GetReportClientText();
    TX_webservice::ITXBusinessRequestEmitter *emitter = api->GetBusinessRequestEmitter();
    const bool ok = emitter && emitter->Emit(h);
    if (ok) KRC_LINE_OBJ(2, this, "SendReport") << "[WebService::SendReport] Emit request:" << h->requestID;
    h->Release();
    return ok;
}

bool KRCWebService::UploadFile(Pmx::CStringT<char> &requestId,
                               const TX_webservice::FS_UploadToFileServerParams_s &params) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    auto request = std::make_unique<MyUploadToFileServer>(&m_receiver, &KRCWebServiceReceiver::OnUploadFile);
    request->uploadType = params.uploadType;
    request->fileText = params.fileText;
    request->fileChannel = params.fileChannel;
    request->fileType = params.fileType;
    request->tokenType = params.tokenType;
    request->fourthNumber = params.fourthNumber;
    request->tokenSelector = params.tokenSelector;
    // Only for a signed-in account, with the token its selector names.
    IKRCWebServiceHost *host = ServingHost();
    Pmx::CStringT<char> firstToken, secondToken;
    if (!host || !host->GetAccountTokens(firstToken, secondToken)) return false;
    if (params.tokenSelector == 0) request->tokenText = firstToken;
    if (params.tokenSelector == 1) request->tokenText = secondToken;
    if (!params.data && params.dataSize != 0) {
        KRC_LINE_OBJ(4, this, __func__) << "UploadFile no data";
        return false;
    }
    request->data.reset(params.dataSize <= SIZE_MAX ? new (std::nothrow) unsigned char[params.dataSize] : nullptr);
    if (!request->data) {
        KRC_LINE_OBJ(4, this, __func__) << "UploadFile not enough memory";
        return false;
    }
    if (params.dataSize != 0) std::memcpy(request->data.get(), params.data, params.dataSize);
    request->dataSize = params.dataSize;
    // The file text's length stands for the upload's size in this line.
    KRC_LINE_OBJ(2, this, __func__) << "upload_type:" << params.uploadType
                                    << ",upload_file size=" << params.fileText.length()
                                    << ",file_channel=" << params.fileChannel << ",file_type=" << params.fileType
                                    << ",kak_type=" << params.tokenType;
    if (!api->EmitRequest(request.get(), 1)) {
        KRC_LINE_OBJ(4, this, __func__) << "UploadFile Fail Emit request";
        return false;
    }
    requestId = request.release()->requestID; // the module holds the request until it completes
    KRC_LINE_OBJ(2, this, __func__) << "UploadFile Emit request";
    return true;
}

bool KRCWebService::SendUsageLog(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &, const Pmx::CStringT<char> &,
                                 const std::map<ns_kalo_telemetry::KaloLogTagName, Pmx::CStringT<char>> &) {
    return false;
}

void KRCWebService::VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->VTLS_UpdateBypassingCertItems(items);
}

bool KRCWebService::VTLS_VerifyBypassingCert(const TX_webservice::VerifyCertEvent_s &event) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api && api->VTLS_VerifyBypassingCert(event);
}

void KRCWebService::VTLS_ConfirmAcceptCertItem(const TX_webservice::VerifyCertEvent_s &event, int accept,
                                               int validHours) {
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService())
        api->VTLS_ConfirmAcceptCertItem(event, accept, validHours);
}

// ---- Release notes, update check, messaging token and contact search ----

bool KRCWebService::GetReleaseNote() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    // The facade holds one reference only while handing it over: the module keeps its own, and an
    // entity it refused is freed here instead of being lost.
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnReleaseNoteResponse);
    const bool ok = api->EmitEntity(h);
    h->Release();
    return ok;
}

bool KRCWebService::CheckUpdate(const TX_webservice::KaloPresenceCheckUpdateParams_s &params) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    Pmx::CStringT<char> requestId;
    return api->CheckUpdateForKaloPresence(requestId, params);
}

bool KRCWebService::RefreshXmppToken(const Pmx::CStringT<char> &text) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || text.empty()) return false;
    Pmx::CStringT<char> requestId;
    return api->RefreshXmppToken(text, requestId);
}

bool KRCWebService::SearchBuddy(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &) {
    GetTXWebService(); // binds the receiver; the search itself is not sent from here
    return false;
}

bool KRCWebService::RequestGoogleCalendarAccessToken(const Pmx::CSensitiveStringT<char> &credential,
                                                     const Pmx::CStringT<char> &text) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    Pmx::CStringT<char> requestId;
    return api->ServiceAccountGetAccessToken(credential, text, requestId);
}

// ---- Workspaces through the room web service, and the reservation statistics report ----

namespace {
// The facade's reference ends here; the line names the call and the id when it was emitted.
template <class H> bool Emitted(const void *facade, const char *method, const char *tag, H *handler, bool ok) {
    if (ok) KRC_LINE_OBJ(2, facade, method) << tag << " Emit request:" << handler->requestID;
    handler->Release();
    return ok;
}
} // namespace

bool KRCWebService::VerifyDeleteWorkspaceEvent(const Pmx::CStringT<char> &actUserEmail,
                                               const Pmx::CStringT<char> &workspaceId,
                                               const Pmx::CStringT<char> &calEventId) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnVerifyDeleteWorkspaceEventDone);
    h->request.option = 5;
    h->request.actUserEmail = actUserEmail;
    h->request.workspaceId = workspaceId;
    h->request.calEventId = calEventId;
    return Emitted(this, __func__, "[WebService::VerifyWorkspaceEventDelete]", h,
                   m_krWebService.VerifyDeleteWorkspaceEvent(h));
}

bool KRCWebService::UnbindWorkspaceEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &actUserId,
                                         Pmx::CStringT<char> &requestId) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnUnbindWorkspaceEventDone);
    h->request.option = 5;
    h->request.actUserId = actUserId;
    h->request.workspaceId = item.roomID;
    h->request.calEventId = item.eventID;
    const bool ok = m_krWebService.UnbindWorkspaceEvent(h);
    if (ok) requestId = h->requestID;
    return Emitted(this, __func__, "[WebService::UnbindWorkspaceEvent]", h, ok);
}

bool KRCWebService::GetRoomOccupancyStatus(const std::vector<Pmx::CStringT<char>> &roomIds) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnGetRoomOccupancyStatusEventDone);
    h->request.roomIds = roomIds;
    return Emitted(this, __func__, "[WebService::GetRoomOccupancyStatus]", h, m_krWebService.GetRoomOccupancyStatus(h));
}

bool KRCWebService::GetRoomsWorkMode(const std::vector<Pmx::CStringT<char>> &roomIds) {
    if (!GetTXWebService()) return false;
    auto *h = NewHandler(&m_receiver, &KRCWebServiceReceiver::OnRoomsWorkModeFinished);
    h->request.roomIds = roomIds;
    return Emitted(this, __func__, "[WebService::GetRoomsWorkMode]", h, m_krWebService.GetRoomsWorkMode(h));
}

namespace {
kWebService_Biz::kKRStatisticalReportHandler *NewReportHandler(KRCWebService *facade) {
    auto *h = new TX_webservice::Callbackable<KRCWebService, kWebService_Biz::kKRStatisticalReportHandler>();
    h->boundProtocol = facade;
    h->boundParser = &KRCWebService::OnStatisticalReportEventDone;
    h->AddRef();
    return h;
}
} // namespace

bool KRCWebService::ReservationDataReport(const std::vector<KRCCalendarEvent> &events,
                                          kWebService_Biz::KRStatisticalReservationAction action) {
    const char *actionText = kWebService_Biz::StatisticalReservationActionText(action);
    kWebService_Biz::KRStatisticalReservationData data;
    data.actionType = action;
    const Pmx::Time now = Pmx::Time::Now();
    const Pmx::Time dayStart = Pmx::Time::LocalMidnight(now);
    data.startTime = dayStart.ToMillisecondsSinceEpoch();
    data.endTime = (dayStart + Pmx::TimeDelta::FromMicroseconds(86400000000LL)).ToMillisecondsSinceEpoch();
    data.reportTime = now.ToMillisecondsSinceEpoch();
    const Pmx::CStringT<char> zone = Pmx::GetCurrentTimeZone();
    for (const KRCCalendarEvent &e : events) {
        kWebService_Biz::KRStatisticalReservationDetail item;
        item.eventId = e.eventID;
        item.startTime = Pmx::Time::FromStringT(e.startTime).ToMillisecondsSinceEpoch();
        item.endTime = Pmx::Time::FromStringT(e.endTime).ToMillisecondsSinceEpoch();
        item.timezone = zone;
        if (!e.scheduledBy.empty()) item.userId = e.scheduledBy;
        item.organizerEmail = e.creatorEmail;
        if (!e.meetingNumber.empty()) item.meetingNumber = e.meetingNumber;
        item.checkedIn = e.checkInStatus == "1" ? 1 : 0;
        data.details.push_back(item);
    }
    KRC_LOG_OBJ(2, this, __func__) << "Report " << actionText << " reservation data to web ";
    return StatisticalReportEvent(kWebService_Biz::KRStatisticalEventReservation, data);
}

bool KRCWebService::StatisticalReportEvent(kWebService_Biz::KRStatisticalEvent event,
                                           const kWebService_Biz::KRStatisticalReservationData &data) {
    if (!GetTXWebService()) return false;
    kWebService_Biz::kKRStatisticalReportHandler *h = NewReportHandler(this);
    h->request.option = 5;
    h->request.event = event;
    h->request.reservation = data;
    return Emitted(this, __func__, "[WebService::StatisticalReport]", h, m_krWebService.StatisticalReport(h));
}

void KRCWebService::OnStatisticalReportEventDone(kWebService_Biz::kKRStatisticalReportHandler *handler) {
    if (!handler) return;
    KRC_LINE_OBJ(2, this, __func__) << "Reservation data report action type = "
                                    << kWebService_Biz::StatisticalReservationActionText(
                                           handler->request.reservation ? handler->request.reservation->actionType : -1)
                                    << ", result = " << handler->returnCode;
    if (handler->returnCode == 0) return;
    if (handler->request.reservation &&
        handler->request.reservation->actionType == kWebService_Biz::KRStatisticalReservationActionList)
        return;
    if (handler->request.retryCount > 2) return;
    kWebService_Biz::kKRStatisticalReportHandler *retry = NewReportHandler(this);
    retry->request = handler->request;
    retry->request.retryCount = handler->request.retryCount + 1;
    retry->request.retryWaitMs = 5000;
    if (m_krWebService.StatisticalReport(retry))
        KRC_LINE_OBJ(2, this, __func__) << "[WebService::StatisticalReport] retry Emit request:" << retry->requestID;
    retry->Release();
}

} // namespace KRC
