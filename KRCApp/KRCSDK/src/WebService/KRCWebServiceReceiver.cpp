/*
 * Turns the completions of web calls into typed notifications, and passes the module's questions
 * on to the host's sink. A completion typically drops a null pointer, copies the values into
 * locals and calls Post, which logs the key and notifies the centre before it returns. Methods
 * that take a request object then delete it, while those that take a handler leave it alone. The
 * sink and centre pointers are not owned and may be null: without a centre a post is only logged,
 * and without a sink a question gets a neutral answer. The end-point records are the state kept
 * between calls, written by the two Notify methods and read by the server getters.
 */
#include "WebService/KRCWebServiceReceiver.h"

#include <cctype>

#include "Util/KRCLog.h"
#include "WebService/IKRCWebServiceSink.h"

using namespace kWebService_Biz;

namespace KRC {

namespace {
using Text = KRCWebServiceReceiver::Text;
using Token = KRCWebServiceReceiver::Token;
} // namespace

void KRCWebServiceReceiver::LogPost(const char *method, const char *key) {
    // Only the key is written, not the posted values, which keeps tokens and the PIN out of this
    // log line. It appears even when no centre is set and nobody is notified.
    KRC_LINE_OBJ(2, this, method) << "NC_PostNotification: type = " << key;
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnExchangeNwsTokenDone(kExchangeNwsTokenHandler *handler) {
    if (!handler) return;
    // Observers are handed references to these locals, which live until Post has returned. An
    // observer that needs a value afterwards must copy it.
    const Token refresh = handler->refreshTokenResponse;
    const Token access = handler->accessTokenResponse;
    const Text roomId = handler->roomId;
    // The argument types are spelled out because Post takes its values through type_identity_t,
    // which blocks deduction. They have to equal the observer's signature exactly, hence the cast
    // of the return code to unsigned.
    Post<unsigned, const Token &, const Token &, const Text &>(__func__, KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone,
                                                               static_cast<unsigned>(handler->returnCode), refresh,
                                                               access, roomId);
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnRefreshNwsAccessKak(kRefreshNwsAccessTokenHandler *handler) {
    if (!handler) return;
    const Token access = handler->accessTokenResponse;
    const Text roomId = handler->roomId;
    // One token fewer than the exchange and the Rfs refresh, so this key needs a callable type of
    // its own.
    Post<unsigned, const Token &, const Text &>(__func__, KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak,
                                                static_cast<unsigned>(handler->returnCode), access, roomId);
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnRefreshNwsRfsKak(kRefreshNwsRfsTokenHandler *handler) {
    if (!handler) return;
    const Token refresh = handler->refreshTokenResponse;
    const Token access = handler->accessTokenResponse;
    const Text roomId = handler->roomId;
    Post<unsigned, const Token &, const Token &, const Text &>(__func__, KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak,
                                                               static_cast<unsigned>(handler->returnCode), refresh,
                                                               access, roomId);
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnRoomConnectionInfoDone(kRoomConnectionInfoHandler *handler) {
    if (!handler) return;
    const Text address = handler->roomAddress;
    // The local copy is a sensitive string, but the key's signature hands the token to observers
    // as a const Text reference.
    const Pmx::CSensitiveStringT<char> token = handler->roomToken;
    const Text publicKey = handler->publicKey;
    const Text encryption = handler->encryptionInfo;
    const Text roomId = handler->roomId;
    // The four texts after the result share one type, so swapping two of them would still compile.
    // The controller flag is turned into an int, 1 or 0, because the signature has int in that
    // place.
    Post<unsigned, const Text &, const Text &, const Text &, const Text &, int, const Text &>(
        __func__, KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone, static_cast<unsigned>(handler->returnCode), address,
        token, publicKey, encryption, handler->roomSupportThirdPartyController ? 1 : 0, roomId);
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnReportDeviceInfoDone(kReportDeviceInfoHandler *handler) {
    if (!handler) return;
    const Text roomId = handler->roomId;
    Post<unsigned, const Text &>(__func__, KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone,
                                 static_cast<unsigned>(handler->returnCode), roomId);
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnRemoveDeviceDone(kRemoveDeviceHandler *handler) {
    if (!handler) return;
    const Text roomId = handler->roomId;
    Post<unsigned, const Text &>(__func__, KEY_KRCSDKForThirdParty_OnRemoveDeviceDone,
                                 static_cast<unsigned>(handler->returnCode), roomId);
}

// Takes over the request: unless it is null it is deleted here, so the caller must not use it
// after the call.
void KRCWebServiceReceiver::OnOpenAPIListKaloRoomsDone(TX_webservice::OpenAPIListKaloRoomsRequest *request) {
    if (!request) return;
    std::vector<KRCOpenAPIRoomInfo> rooms;
    rooms.reserve(request->rooms.size());
    for (const auto &r : request->rooms) {
        // A new record for each room keeps a field that the parser leaves unset from carrying over
        // the previous room's value.
        KRCOpenAPIRoomInfo info;
        parseOpenAPIKaloRoomInfo(r, info);
        rooms.push_back(info);
    }
    const Text pageToken = request->pageToken;
    Post<unsigned, unsigned, const Text &, const std::vector<KRCOpenAPIRoomInfo> &>(
        __func__, KEY_OnOpenAPIListKaloRoomsDone, static_cast<unsigned>(request->resultCode), request->pageSize,
        pageToken, rooms);
    // Deletion comes last because the page size and result code are still read from the request
    // for the post.
    delete request;
}

void KRCWebServiceReceiver::OnOpenAPIGetKaloRoomConnectionInfoDone(
    TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest *request) {
    if (!request) return;
    const unsigned result = static_cast<unsigned>(request->resultCode);
    const Text address = request->roomAddress;
    const Pmx::CSensitiveStringT<char> token = request->roomToken;
    const Text publicKey = request->publicKey;
    const Text encryption = request->encryptionInfo;
    const Text roomId = request->roomId;
    const Text requestId = request->requestID;
    // Any query type other than WAN takes the LAN branch, so a newly added type would be posted
    // under the LAN key.
    if (request->queryType == TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType_WAN) {
        const Text relay = request->wanRelayAddress;
        const Pmx::CSensitiveStringT<char> relayToken = request->wanRelayToken;
        // The relay token comes before the room token. Both are passed as Text, so exchanging them
        // would compile and give observers the wrong one.
        Post<unsigned, const Text &, const Text &, const Text &, const Text &, const Text &, const Text &, int,
             const Text &, const Text &>(__func__, KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone, result, address,
                                         relay, relayToken, token, publicKey, encryption, request->thirdPartySupport,
                                         roomId, requestId);
    } else {
        Post<unsigned, const Text &, const Text &, const Text &, const Text &, int, const Text &, const Text &>(
            __func__, KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone, result, address, token, publicKey, encryption,
            request->thirdPartySupport, roomId, requestId);
    }
    delete request;
}

void KRCWebServiceReceiver::OnRequestKRHandShakePassiveInfoDone(kKRGetHandShakePassiveInfoRequestHandler *handler) {
    if (!handler) return;
    // The whole record is copied, so observers do not depend on the handler's response staying
    // unchanged during the post.
    const TX_webservice::KRHandShakePassiveInfo_s info = handler->response_.handShakePassiveInfo;
    Post<unsigned, int, const TX_webservice::KRHandShakePassiveInfo_s &>(
        __func__, KEY_OnRequestKRHandShakePassiveInfoDone, static_cast<unsigned>(handler->returnCode), handler->isApply,
        info);
}

void KRCWebServiceReceiver::OnRemoteCommandACKDone(kKRRemoteCommandAckHandler *handler) {
    if (!handler) return;
    KRC_LINE(2) << "OnRemoteCommandACKDone, requestID = " << handler->requestID
                << ", returnCode=" << handler->returnCode;
}

void KRCWebServiceReceiver::OnCertWarningTestDone(kKRCertWarningTestRequestHandler *handler) {
    if (!handler) return;
    // The return code and the transport code appear only in this log line; observers receive the
    // success value instead.
    KRC_LINE(2) << ", reqID = " << handler->requestID << ", handler->request.url = " << handler->request.url
                << ", returnCode = " << handler->returnCode << ", curlCode = " << handler->transportCode;
    const Text id = handler->requestID;
    const Text url = handler->request.url;
    const Text host = handler->request.hostName;
    // Three texts of the same type follow the success value, in the order request id, URL, host
    // name.
    Post<int, const Text &, const Text &, const Text &>(__func__, KEY_OnCertWarningTestDone, handler->success, id, url,
                                                        host);
}

void KRCWebServiceReceiver::OnUploadFile(TX_webservice::UploadToFileServer *request) {
    if (!request) return;
    KRC_LINE_OBJ(2, this, __func__) << "returnCode: " << request->resultCode << ", requestID: " << request->requestID
                                    << ", fileID: " << request->fileId;
    // Released before the post, so the request does not hold on to the file's bytes while
    // observers run. The size is zeroed with it to keep the two fields consistent.
    request->data.reset(); // the copy of the bytes is not needed any more
    request->dataSize = 0;
    // Unlike most completions here, this one passes references to the request's own strings, so
    // the delete has to stay after the post.
    Post<unsigned, const Text &, const Text &>(__func__, KEY_OnUploadFile, static_cast<unsigned>(request->resultCode),
                                               request->requestID, request->fileId);
    delete request;
}

// The pointer is to const, yet the request is still deleted here; C++ allows a delete through such
// a pointer.
void KRCWebServiceReceiver::OnUpdateDeviceInfoRequestDone(const TX_webservice::UpdateDeviceInfoRequest *request) {
    if (!request) return;
    // Kind 1 becomes 4 and kind 2 becomes 5; any other kind gives 0, which skips the post but not
    // the delete. For example, kind 2 with result code 0 posts (5, 0).
    const unsigned type = request->requestKind == 1 ? 4u : request->requestKind == 2 ? 5u : 0u;
    if (type != 0)
        Post<unsigned, unsigned>(__func__, KEY_OnUpdateDeviceInfoRequestDone, type,
                                 static_cast<unsigned>(request->resultCode));
    delete request;
}

void KRCWebServiceReceiver::KaloPresence_OnGetKRFeatures(const Text &requestId, unsigned result, const Text &payload) {
    const Text id = requestId;
    const Text body = payload;
    // The request id comes first and the result second, the reverse of the request-object
    // completions above, so the two styles need different callable types.
    Post<const Text &, unsigned, const Text &>(__func__, KEY_OnGetKRFeatures, id, result, body);
}

void KRCWebServiceReceiver::KaloPresence_OnRefreshNwsToken(const Text &requestId, unsigned result) {
    const Text id = requestId;
    // Tells observers only that the refresh ended and how; the token itself is not part of the
    // post.
    Post<const Text &, unsigned>(__func__, KEY_OnRefreshNwsAccessToken, id, result);
}

// ---- Room settings, PIN code and profile ----

void KRCWebServiceReceiver::OnGetKRSettingsFinished(const TX_webservice::GetKRSettingsRequest *request) {
    if (!request) return;
    const unsigned result = static_cast<unsigned>(request->resultCode);
    // The settings are copied and posted whatever the result code is, so an observer should check
    // the result before using them.
    const TX_webservice::RoomIssueConfiguration_s issues = request->roomIssueConfiguration;
    const Text shortName = request->roomShortName;
    const TX_webservice::UserProfile profile = request->userProfile;
    Post<unsigned, const TX_webservice::RoomIssueConfiguration_s &, const Text &, const TX_webservice::UserProfile &>(
        __func__, KEY_OnGetKRSettingsFinished, result, issues, shortName, profile);
    delete request;
}

// Takes the same request type as OnGetKRSettingsFinished but reads the PIN from its web profile.
// Each of the two deletes its request, so one object must not be given to both.
void KRCWebServiceReceiver::OnGetPKRPinCodeFinished(const TX_webservice::GetKRSettingsRequest *request) {
    if (!request) return;
    // The PIN itself is never written to the log.
    const Text pin = request->webProfile.has_pkrpincode() ? Text(request->webProfile.pkrpincode()) : Text();
    // An absent PIN is posted as empty text together with the result, so empty text alone does not
    // mean that the call failed.
    Post<unsigned, const Text &>(__func__, KEY_OnGetPKRPinCodeFinished, static_cast<unsigned>(request->resultCode),
                                 pin);
    delete request;
}

void KRCWebServiceReceiver::OnProfileAmendentRequestDone(const TX_webservice::ProfileAmendentRequest *request) {
    if (!request) return;
    // The signature of this key has no place for a result code, so a failure ends here without a
    // post. The request still has to be deleted on this path.
    if (request->resultCode != 0) {
        delete request;
        return;
    }
    const TX_webservice::ProfileAmendment_s amendment = request->amendment;
    Post<const TX_webservice::ProfileAmendment_s &>(__func__, KEY_OnProfileAmendentRequestDone, amendment);
    delete request;
}

void KRCWebServiceReceiver::User_OnGetProfileAsOptionKeys(const Text &, unsigned result,
                                                          const TX_webservice::ProfileResponse_s &response) {
    Text address;
    // After a failed call the keys are not looked at, and the empty address is posted with the
    // result.
    if (result == 0) {
        for (const Text &key : response.optionKeys) {
            if (key.empty()) continue;
            const std::string &k = key.str();
            // Compared without regard to case and without underscores, though the profile option
            // read below is spelled with them. "TerminateAccountURL" has the same 19 characters
            // and matches; "terminate_account_url" has 21 and is ruled out by its length.
            const std::string wanted = "terminateaccounturl";
            bool same = k.size() == wanted.size();
            // Stops at the first differing character. The cast to unsigned char is required
            // because tolower is undefined for negative values other than EOF, which a plain char
            // can hold.
            for (size_t i = 0; same && i < k.size(); ++i)
                same = std::tolower(static_cast<unsigned char>(k[i])) == wanted[i];
            // The profile pointer may be null even when the key matches; the address then stays
            // empty.
            if (same && response.profile) address = response.profile->GetProfileOption("terminate_account_url");
        }
    }
    Post<unsigned, const Text &>(__func__, KEY_OnGetExtraProfileSettingsFinished, result, address);
}

void KRCWebServiceReceiver::KaloPresence_OnNewDeviceInfo(const Text &requestId, unsigned result, unsigned,
                                                         const TX_webservice::KRNwsAuthResponse_s &, const Text &,
                                                         unsigned trailingValue) {
    // For this value observers get no notification at all, so one that waits for the request id
    // will not be answered from here.
    if (trailingValue == 6) return;
    const Text id = requestId;
    // The authorisation answer and the text that came with the report are not passed on.
    Post<const Text &, unsigned>(__func__, KEY_OnGetNwsAccessToken, id, result);
}

void KRCWebServiceReceiver::KaloPresence_OnGetRoomAppsInfo(const Text &requestId, unsigned result,
                                                           const Text &payload) {
    const Text id = requestId;
    const Text body = payload;
    // Same argument list as the features key, so one callable type fits both and only the key
    // separates the two payloads.
    Post<const Text &, unsigned, const Text &>(__func__, KEY_OnGetRoomAppsInfo, id, result, body);
}

void KRCWebServiceReceiver::SinkDownloadFile(const Text &requestId, const Text &localPath, unsigned result) {
    const Text id = requestId;
    const Text path = localPath;
    Post<const Text &, const Text &, unsigned>(__func__, KEY_OnDownloadingFinished, id, path, result);
}

void KRCWebServiceReceiver::MM_OnDownloadFile(const Text &requestId, unsigned result, unsigned, const Text &localPath) {
    const Text id = requestId;
    const Text path = localPath;
    // The module delivers the result before the path, but the key wants the path before the
    // result. Keeping the order of SinkDownloadFile lets one observer handle both kinds of
    // download.
    Post<const Text &, const Text &, unsigned>(__func__, KEY_OnDownloadingFinished, id, path, result);
}

void KRCWebServiceReceiver::MM_OnDownloadProgress(const Text &requestId, uint64_t received, uint64_t total) {
    KRC_LINE_OBJ(2, this, __func__) << "requestID = " << requestId << ", received = " << received
                                    << ", total = " << total;
}

// ---- Web socket ----

void KRCWebServiceReceiver::OnWillConnect(const Text &id, kWebService_Biz::kConnectWebSocketRequestParams_ &params) {
    // The parameters are passed by reference, so the sink's changes are in place when this
    // returns. Without a sink they stay as the module filled them.
    if (m_sink) m_sink->OnWillConnectKPNS(id, params);
}

void KRCWebServiceReceiver::OnConnect(const Text &id, unsigned result) {
    const Text copy = id;
    Post<const Text &, unsigned>(__func__, KEY_OnConnect, copy, result);
}

void KRCWebServiceReceiver::OnDataIndication(const Text &id, const void *data, unsigned length,
                                             TX_webservice::WebSocketDataType) {
    const Text copy = id;
    // Only the id is copied; the data pointer goes through as received, and this class does
    // nothing to keep its bytes alive after the callback. The data type is dropped, so observers
    // cannot learn it from the post.
    Post<const Text &, const void *, unsigned>(__func__, KEY_OnDataIndication, copy, data, length);
}

void KRCWebServiceReceiver::OnSend(const Text &id, unsigned result) {
    const Text copy = id;
    Post<const Text &, unsigned>(__func__, KEY_OnSend, copy, result);
}

void KRCWebServiceReceiver::OnClose(const Text &id, unsigned result) {
    const Text copy = id;
    Post<const Text &, unsigned>(__func__, KEY_OnClose, copy, result);
}

// ---- The module's questions to the host ----

bool KRCWebServiceReceiver::VTLS_NotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &event) {
    // False means either that there is no sink or that the sink said no; the caller cannot tell
    // which.
    return m_sink && m_sink->OnNotifyCertItemVerifyFailed(event);
}

bool KRCWebServiceReceiver::QueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) {
    // Without a sink the caller's list is left untouched, not cleared.
    return m_sink && m_sink->OnQueryAllTrustedCertsForKPController(items);
}

bool KRCWebServiceReceiver::AddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) {
    return m_sink && m_sink->OnAddTrustedCertForKPController(item);
}

void KRCWebServiceReceiver::PromptToInputUserNamePasswordForProxyServer(const Text &proxy, unsigned port,
                                                                        const Text &description) {
    // Returns nothing to the caller, so any credentials the user enters do not come back through
    // this call.
    if (m_sink) m_sink->OnPromptToInputUserNamePasswordForProxyServer(proxy, port, description);
}

void KRCWebServiceReceiver::GetSSLVerifyInfo(TX_webservice::SSLVerifyInfo_s &info) {
    // Without a sink the verify level keeps the value the caller put there, so the caller should
    // set it beforehand.
    if (m_sink) info.verifyLevel = m_sink->OnGetSSLVerifyInfo();
}

Text KRCWebServiceReceiver::GetClientGUID() { return m_sink ? m_sink->OnGetClientGUID() : Text(); }
int KRCWebServiceReceiver::GetDeviceLocale() { return m_sink ? m_sink->OnGetDeviceLocale() : 0; }
Text KRCWebServiceReceiver::GetClientSubAgent() { return m_sink ? m_sink->OnGetClientSubAgent() : Text(); }
// The sink method behind this has a different name: it is asked for the paired device's type.
Text KRCWebServiceReceiver::GetDeviceType() { return m_sink ? m_sink->OnGetPairedKRDeviceType() : Text(); }
Text KRCWebServiceReceiver::Get_DeviceName() { return m_sink ? m_sink->OnGetDeviceName() : Text(); }

void KRCWebServiceReceiver::KRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) {
    // The sink fills the caller's record in place; without one the record comes back unchanged.
    if (m_sink) m_sink->OnKRGetNewDeviceInfo(request);
}

bool KRCWebServiceReceiver::LoadEndPointsFromDBForKPController(const Text &key, Text &out) {
    // The output text is written by the sink alone, so without a sink it keeps its earlier content
    // and the return value is false.
    return m_sink && m_sink->OnLoadEndPointsFromDBForKPController(key, out);
}

bool KRCWebServiceReceiver::StoreEndPointsToDBForKPController(const Text &key, const Text &value) {
    return m_sink && m_sink->OnStoreEndPointsToDBForKPController(key, value);
}

bool KRCWebServiceReceiver::QueryWithKeyFromDBForKPController(const Text &key, Text &out) {
    return m_sink && m_sink->OnQueryWithKeyFromDBForKPController(key, out);
}

bool KRCWebServiceReceiver::SetKeyValueToDBForKPController(const Text &key, const Text &value) {
    return m_sink && m_sink->OnSetKeyValueToDBForKPController(key, value);
}

// ---- The module's server addresses ----

void KRCWebServiceReceiver::NotifyEndPointUpdated(int reason, const TX_webservice::KaloEndPoints_s &endPoints) {
    // The whole record is replaced, so an address that is empty in the new record also clears the
    // one kept before. Any other reason leaves the earlier addresses in use.
    if (reason == 0) m_endPoints = endPoints;
}

void KRCWebServiceReceiver::NotifyProxyEndPointUpdated(int reason,
                                                       const TX_webservice::KaloProxyEndPoints_s &endPoints) {
    // Kept apart from the direct end points: an update of one record does not touch the other, and
    // the getters choose between them by flag.
    if (reason == 0) m_proxyEndPoints = endPoints;
}

namespace {
// Empty input stays empty, so a caller can recognise a missing address instead of getting a bare
// scheme. No closing slash is added, unlike in GetKaloFileServer.
Text Https(const Text &address) { return address.empty() ? Text() : Text("https://" + address.str()); }
} // namespace

Text KRCWebServiceReceiver::GetKaloFileServer(int first, int second) {
    // The second flag picks the record for both addresses. If the proxy record has neither, the
    // direct record is not tried and the lookup goes on to the built-in servers.
    const Text &alternate = second ? m_proxyEndPoints.alternateFileServer : m_endPoints.alternateFileServer;
    const Text &plain = second ? m_proxyEndPoints.fileServer : m_endPoints.fileServer;
    const Text &chosen = first && !alternate.empty() ? alternate : plain;
    if (!chosen.empty()) return "https://" + chosen.str() + "/";
    // Without a sink the domain is empty, which matches neither development form below, so the
    // public file server is returned.
    const std::string domain = m_sink ? m_sink->GetDefaultWebDomain().str() : std::string();
    const std::string dev = DevelopmentWebAddress();
    const bool development = domain == "https://" + dev || domain == "http://" + dev;
    return development ? DevelopmentFileServer() : PublicFileServer();
}

Text KRCWebServiceReceiver::GetKaloRoomsAlertServer() { return Https(m_endPoints.roomsAlertServer); }

Text KRCWebServiceReceiver::GetAsyncServer(int proxy) {
    // An empty address in the selected record gives empty text; the other record is not used as a
    // substitute.
    return Https(proxy ? m_proxyEndPoints.asyncServer : m_endPoints.asyncServer);
}

Text KRCWebServiceReceiver::GetAsyncImServer() { return Https(m_endPoints.asyncImServer); }

// ---- Mails, reports and logs ----

namespace {
// These numbers are part of what observers receive: they are posted between the request id and the
// result. Changing one changes the meaning of the notification for its observers.
constexpr unsigned kRequestTypeFeedback = 2;
constexpr unsigned kRequestTypeKeyValue = 3;
constexpr unsigned kRequestTypeReport = 6;
constexpr unsigned kRequestTypeClientLogs = 7;
} // namespace

void KRCWebServiceReceiver::SinkSendClientLogs(const Text &requestId, unsigned result) {
    const Text id = requestId;
    // Type and result are both unsigned, so swapping them would compile unnoticed. Result 0 is
    // posted as (id, 7, 0).
    Post<const Text &, unsigned, unsigned>(__func__, KEY_OnSendClientLogsFinished, id, kRequestTypeClientLogs, result);
}

void KRCWebServiceReceiver::SinkSendFeedback(const Text &requestId, unsigned result) {
    const Text id = requestId;
    Post<const Text &, unsigned, unsigned>(__func__, KEY_OnSendFeedbackFinished, id, kRequestTypeFeedback, result);
}

void KRCWebServiceReceiver::OnSendEmail(const Text &requestId, unsigned result) {
    const Text id = requestId;
    // A mail carries no request type, so its key has two values where the feedback, report and log
    // keys have three.
    Post<const Text &, unsigned>(__func__, KEY_OnSendEmailFinished, id, result);
}

void KRCWebServiceReceiver::OnSendReport(const Text &requestId, unsigned result) {
    const Text id = requestId;
    Post<const Text &, unsigned, unsigned>(__func__, KEY_OnSendReportFinished, id, kRequestTypeReport, result);
}

void KRCWebServiceReceiver::OnSendReportDone(kSendReportRequestHandler *handler) {
    if (!handler) return;
    const Text id = handler->requestID;
    // Posts the same key, type and order as OnSendReport, so observers need a single registration
    // for both. The handler is not deleted here.
    Post<const Text &, unsigned, unsigned>(__func__, KEY_OnSendReportFinished, id, kRequestTypeReport,
                                           static_cast<unsigned>(handler->returnCode));
}

void KRCWebServiceReceiver::Conf_BindKeyValue(const Text &requestId, unsigned result) {
    const Text id = requestId;
    // Uses the three-value shape of the report keys, with type 3; the key and value that were
    // bound are not included.
    Post<const Text &, unsigned, unsigned>(__func__, KEY_OnBindKeyValueFinished, id, kRequestTypeKeyValue, result);
}

} // namespace KRC
