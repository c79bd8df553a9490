#include "WebService/KRCWebServiceReceiver.h"

#include "Util/KRCLog.h"

using namespace kWebService_Biz;

namespace KRC {

namespace {
using Text = KRCWebServiceReceiver::Text;
using Token = KRCWebServiceReceiver::Token;
} // namespace

void KRCWebServiceReceiver::LogPost(const char *method, const char *key) {
    KRC_LOG_OBJ(2, this, method) << "NC_PostNotification: type = " << key;
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnExchangeNwsTokenDone(kExchangeNwsTokenHandler *handler) {
    if (!handler) return;
    const Token refresh = handler->refreshTokenResponse;
    const Token access = handler->accessTokenResponse;
    const Text roomId = handler->roomId;
    Post<unsigned, const Token &, const Token &, const Text &>(__func__, KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone,
                                                               static_cast<unsigned>(handler->returnCode), refresh,
                                                               access, roomId);
}

void KRCWebServiceReceiver::KRCSDKForThirdParty_OnRefreshNwsAccessKak(kRefreshNwsAccessTokenHandler *handler) {
    if (!handler) return;
    const Token access = handler->accessTokenResponse;
    const Text roomId = handler->roomId;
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
    const Pmx::CSensitiveStringT<char> token = handler->roomToken;
    const Text publicKey = handler->publicKey;
    const Text encryption = handler->encryptionInfo;
    const Text roomId = handler->roomId;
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

void KRCWebServiceReceiver::OnOpenAPIListKaloRoomsDone(TX_webservice::OpenAPIListKaloRoomsRequest *request) {
    if (!request) return;
    std::vector<KRCOpenAPIRoomInfo> rooms;
    rooms.reserve(request->rooms.size());
    for (const auto &r : request->rooms) {
        KRCOpenAPIRoomInfo info;
        parseOpenAPIKaloRoomInfo(r, info);
        rooms.push_back(info);
    }
    const Text pageToken = request->pageToken;
    Post<unsigned, unsigned, const Text &, const std::vector<KRCOpenAPIRoomInfo> &>(
        __func__, KEY_OnOpenAPIListKaloRoomsDone, static_cast<unsigned>(request->resultCode), request->pageSize,
        pageToken, rooms);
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
    if (request->queryType == TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType_WAN) {
        const Text relay = request->wanRelayAddress;
        const Pmx::CSensitiveStringT<char> relayToken = request->wanRelayToken;
        Post<unsigned, const Text &, const Text &, const Text &, const Text &, const Text &, const Text &, int,
             const Text &>(__func__, KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone, result, address, relay, relayToken,
                           token, publicKey, encryption, request->thirdPartySupport, roomId);
    } else {
        Post<unsigned, const Text &, const Text &, const Text &, const Text &, int, const Text &>(
            __func__, KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone, result, address, token, publicKey, encryption,
            request->thirdPartySupport, roomId);
    }
    delete request;
}

void KRCWebServiceReceiver::OnRequestKRHandShakePassiveInfoDone(kKRGetHandShakePassiveInfoRequestHandler *handler) {
    if (!handler) return;
    const TX_webservice::KRHandShakePassiveInfo_s info = handler->response_.handShakePassiveInfo;
    Post<unsigned, int, const TX_webservice::KRHandShakePassiveInfo_s &>(
        __func__, KEY_OnRequestKRHandShakePassiveInfoDone, static_cast<unsigned>(handler->returnCode), handler->isApply,
        info);
}

void KRCWebServiceReceiver::OnRemoteCommandACKDone(kKRRemoteCommandAckHandler *handler) {
    if (!handler) return;
    KRC_LOG(2) << "OnRemoteCommandACKDone, requestID = " << handler->requestID
               << ", returnCode=" << handler->returnCode;
}

void KRCWebServiceReceiver::OnCertWarningTestDone(kKRCertWarningTestRequestHandler *handler) {
    if (!handler) return;
    KRC_LOG(2) << ", reqID = " << handler->requestID << ", handler->request.url = " << handler->request.url
               << ", returnCode = " << handler->returnCode << ", curlCode = " << handler->transportCode;
    const Text id = handler->requestID;
    const Text url = handler->request.url;
    const Text host = handler->request.hostName;
    Post<int, const Text &, const Text &, const Text &>(__func__, KEY_OnCertWarningTestDone, handler->success, id, url,
                                                        host);
}

void KRCWebServiceReceiver::OnUploadFileDone(kKRUploadFileHandler *handler) {
    if (!handler) return;
    const Text id = handler->requestID;
    const Text reference = handler->fileReference;
    Post<unsigned, const Text &, const Text &>(__func__, KEY_OnUploadFile, static_cast<unsigned>(handler->returnCode),
                                               id, reference);
}

void KRCWebServiceReceiver::OnSetFeatureDataDone(kKRSetFeatureDataHandler *handler) {
    if (!handler) return;
    KRC_LOG(2) << "OnSetFeatureDataDone, requestID = " << handler->requestID << ", returnCode=" << handler->returnCode;
}

void KRCWebServiceReceiver::OnUpdateDeviceInfoRequestDone(TX_webservice::UpdateDeviceInfoRequest *request) {
    if (!request) return;
    const unsigned type = request->requestKind == 1 ? 4u : request->requestKind == 2 ? 5u : 0u;
    if (type != 0)
        Post<unsigned, unsigned>(__func__, KEY_OnUpdateDeviceInfoRequestDone, type,
                                 static_cast<unsigned>(request->resultCode));
    delete request;
}

void KRCWebServiceReceiver::KaloPresence_OnGetKRFeatures(const Text &requestId, unsigned result, const Text &payload) {
    const Text id = requestId;
    const Text body = payload;
    Post<const Text &, unsigned, const Text &>(__func__, KEY_OnGetKRFeatures, id, result, body);
}

void KRCWebServiceReceiver::KaloPresence_OnRefreshNwsToken(const Text &requestId, unsigned result) {
    const Text id = requestId;
    Post<const Text &, unsigned>(__func__, KEY_OnRefreshNwsAccessToken, id, result);
}

} // namespace KRC
