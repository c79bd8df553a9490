// The OAuth roads: the account's rooms listed page by page through the open API, and a room's
// connection information for the local network (LAN: its address) or across networks (WAN:
// through the broker), set up and started as the activation-code road does. Nothing of this road
// is stored: the OAuth token is the operator's.

#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"

#include <algorithm>

#include "Common/KRCCommonService.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "Util/KRCLog.h"
#include "WebService/KRCWebService.h"

namespace KRC {

unsigned int KRCThirdPartyControllerService::ClampPageSize(unsigned int pageSize) {
    return std::clamp(pageSize, 30u, 300u);
}

bool KRCThirdPartyControllerService::OAuth_ListKaloRooms(const CString &accessToken, unsigned int pageSize) {
    m_openAPIRoomItems.clear();
    m_roomListPages.Clear();
    const bool emitted = OAuth_ListKaloRooms(accessToken, ClampPageSize(pageSize), CString());
    if (emitted) m_oauthAccessToken = accessToken;
    return emitted;
}

bool KRCThirdPartyControllerService::OAuth_ListKaloRooms(const CString &accessToken, unsigned int pageSize,
                                                         const CString &pageToken) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    return web->OpenAPIListKaloRooms(accessToken, pageSize, pageToken);
}

void KRCThirdPartyControllerService::OnOpenAPIListKaloRoomsDone(unsigned int result, unsigned int pageSize,
                                                                const CString &nextPageToken,
                                                                const std::vector<KRCOpenAPIRoomInfo> &rooms) {
    KRC_LOG(1) << "OnOpenAPIListKaloRoomsDone, returnCode:" << result << ", pageSize:" << pageSize
               << ", nextPageToken:" << nextPageToken.c_str() << ", rooms size:" << rooms.size();
    std::shared_ptr<IKRCOAuthSink> sink;
    if (result != 0) {
        KRC_LOG(2) << "OnOpenAPIListKaloRoomsDone, error response!! returnCode:" << result
                   << ", current rooms size:" << m_openAPIRoomItems.size();
    } else {
        m_openAPIRoomItems.insert(m_openAPIRoomItems.end(), rooms.begin(), rooms.end());
        if (!nextPageToken.empty()) {
            // The web says there is more; a token seen before or the page limit ends the listing here. A next page
            // that cannot be asked for ends it too: the sink hears that the rest of the list was not read, instead
            // of waiting for an answer that will never come.
            if (m_roomListPages.MayFollow("KRCThirdPartyControllerService", "rooms", nextPageToken)) {
                KRC_LOG(2) << "OnOpenAPIListKaloRoomsDone, requesting next page...";
                if (OAuth_ListKaloRooms(m_oauthAccessToken, pageSize, nextPageToken)) return;
            }
            result = kUnreadRoomPage;
        }
        KRC_LOG(2) << "OnOpenAPIListKaloRoomsDone, returnCode:" << result
                   << ", rooms size:" << m_openAPIRoomItems.size();
    }
    m_roomListPages.Clear();
    sink = m_pOAuthSink.lock();
    if (!sink) {
        KRC_LOG(4) << "Unsafe Call:[ "
                   << "m_pOAuthSink"
                   << " ](expired) call "
                   << "OAuth_OnListKaloRoomsDone(returnCode, m_openAPIRoomItems)";
        return;
    }
    sink->OAuth_OnListKaloRoomsDone(result, m_openAPIRoomItems);
}

bool KRCThirdPartyControllerService::OAuth_PairRoomOverLAN(const CString &accessToken, const CString &roomID) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    CString requestID;
    if (!web->OpenAPIGetKaloRoomLANConnectionInfo(accessToken, roomID, &requestID)) return false;
    m_connectionRequests[roomID] = requestID;
    m_oauthAccessToken = accessToken;
    return true;
}

bool KRCThirdPartyControllerService::OAuth_PairRoomOverWAN(const CString &accessToken, const CString &roomID) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    std::shared_ptr<KRCCommonService> common = CommonService();
    const CString deviceText = common ? common->GetDeviceInfo().device_id.value_or(CString()) : CString();
    CString requestID;
    const bool emitted = web->OpenAPIGetKaloRoomConnectionInfo(
        accessToken, roomID, deviceText,
        TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType_WAN, &requestID);
    if (!emitted) return false;
    m_connectionRequests[roomID] = requestID;
    m_oauthAccessToken = accessToken;
    return true;
}

bool KRCThirdPartyControllerService::TakeConnectionAnswer(const CString &roomID, const CString &requestID,
                                                          const char *callText) {
    auto asked = m_connectionRequests.find(roomID);
    if (asked == m_connectionRequests.end() || asked->second != requestID) {
        // The room was unpaired (and maybe paired again) since, or asked again: the answer would set up, and report
        // to, a session or an attempt that never asked for it.
        KRC_LOG(2) << callText
                   << "the answer of a request the room no longer awaits is dropped, requestID:" << requestID.c_str()
                   << ", roomID = " << ShortRoomID(roomID).c_str();
        return false;
    }
    m_connectionRequests.erase(asked);
    return true;
}

std::shared_ptr<IKRCOAuthSink> KRCThirdPartyControllerService::OAuthSinkFor(const char *callText) const {
    std::shared_ptr<IKRCOAuthSink> sink = m_pOAuthSink.lock();
    if (!sink)
        KRC_LOG(4) << "Unsafe Call:[ "
                   << "m_pOAuthSink"
                   << " ](expired) call " << callText;
    return sink;
}

void KRCThirdPartyControllerService::OnOpenAPIGetKaloRoomLANConnectionInfoDone(
    unsigned int result, const CString &address, const CString &roomToken, const CString &publicKey,
    const CString &encryptAlgorithm, int supportThirdPartyController, const CString &roomID, const CString &requestID) {
    if (!TakeConnectionAnswer(roomID, requestID, "OnOpenAPIGetKaloRoomLANConnectionInfoDone, ")) return;
    int ret = static_cast<int>(result);
    if (result == 0) {
        KRCRoomConnectionInfo info;
        info.krAddress = address;
        info.krToken = roomToken;
        info.krEncryptAlgorithm = encryptAlgorithm;
        ret = SetUpRoomConnection(roomID, info, publicKey, supportThirdPartyController,
                                  "OnOpenAPIGetKaloRoomLANConnectionInfoDone, ", true);
    }
    KRC_LOG(2) << "OnOpenAPIGetKaloRoomLANConnectionInfoDone returnCode:" << ret
               << ", roomID = " << ShortRoomID(roomID).c_str();
    if (std::shared_ptr<IKRCOAuthSink> sink = OAuthSinkFor("OAuth_OnPairRoomOverLANDone(ret, roomID)"))
        sink->OAuth_OnPairRoomOverLANDone(ret, roomID);
}

void KRCThirdPartyControllerService::OnOpenAPIGetKaloRoomWANConnectionInfoDone(
    unsigned int result, const CString &mqtt1, const CString &mqtt2, const CString &mqtt3, const CString &roomToken,
    const CString &publicKey, const CString &encryptAlgorithm, int supportThirdPartyController, const CString &roomID,
    const CString &requestID) {
    if (!TakeConnectionAnswer(roomID, requestID, "OnOpenAPIGetKaloRoomWANConnectionInfoDone, ")) return;
    int ret = static_cast<int>(result);
    if (result == 0) {
        // No address: the session reaches the room through the broker.
        KRCRoomConnectionInfo info;
        info.mqttServerUrl = mqtt1;
        info.mqttSessionToken = mqtt2;
        info.controllerClientId = mqtt3;
        info.krToken = roomToken;
        info.krEncryptAlgorithm = encryptAlgorithm;
        ret = SetUpRoomConnection(roomID, info, publicKey, supportThirdPartyController,
                                  "OnOpenAPIGetKaloRoomWANConnectionInfoDone, ", true);
    }
    KRC_LOG(2) << "OnOpenAPIGetKaloRoomWANConnectionInfoDone returnCode:" << ret
               << ", roomID = " << ShortRoomID(roomID).c_str();
    if (std::shared_ptr<IKRCOAuthSink> sink = OAuthSinkFor("OAuth_OnPairRoomOverWANDone(ret, roomID)"))
        sink->OAuth_OnPairRoomOverWANDone(ret, roomID);
}

} // namespace KRC
