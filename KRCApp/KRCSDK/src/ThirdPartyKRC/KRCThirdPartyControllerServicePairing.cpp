// Pairing by activation code: the code traded for the room's tokens, the room's connection
// information, the session's connection and encryption set up and started; unpairing; and the
// retry pairing of a stored room after a restart.

#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"

#include <webservice/ITXCrypto.h>
#include <webservice/ITXWebServiceAPI.h>

#include "Common/KRCCommonService.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingService.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"
#include "WebService/KRCWebService.h"

namespace KRC {

bool KRCThirdPartyControllerService::ThirdParty_PairRoom(const CString &activationCode, const CString &roomID) {
    KRC_LOG(2) << "activationCode:" << activationCode.length() << ", roomID:" << roomID.c_str();
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    // A pairing that fails leaves no row of an earlier pairing behind.
    m_dataManager.DeleteRow_ThirdRoomInfo(roomID);
    return web->KRCSDKForThirdParty_ExchangeNwsToken(activationCode, ThirdParty_GetDeviceInfoForRequest(roomID),
                                                     roomID);
}

void KRCThirdPartyControllerService::KRCSDKForThirdParty_OnExchangeNwsTokenDone(
    unsigned int result, const TX_webservice::KRNwsTokenResponse_s &refreshRecord,
    const TX_webservice::KRNwsTokenResponse_s &accessRecord, const CString &roomID) {
    KRC_LOG(2) << "returnCode:" << result << ", roomID:" << roomID.c_str();
    if (result != 0) {
        KRC_LOG(4) << "KRCSDKForThirdParty_OnExchangeNwsTokenDone returnCode: " << result;
        CallPairRoomResult(roomID, result, "OnPairRoomResult(roomID, returnCode)");
        return;
    }
    // The room's row, its refresh token and the names the session already knows (those the room
    // reported before it was last unpaired) land in the file together: a process ended between
    // them left a row that came back without its token, or without a name until the room was
    // reached again.
    const bool kept = m_dataManager.WriteTogether(__func__, [&] {
        const bool added = m_dataManager.AddRow_ThirdRoomInfo(roomID);
        // A room without a session has no token entry and keeps its row without the token.
        const bool noTokenEntry = m_roomTokens.count(roomID) == 0;
        const bool saved = ThirdParty_SaveRoomToken(roomID, refreshRecord) || noTokenEntry;
        return added && saved && SaveKnownRoomName(roomID);
    });
    if (m_keepsDatabase && !kept) {
        // A pairing the next start would not find is not made: the application hears that it
        // failed instead of a success that is gone at the next start.
        KRC_LOG(4) << "the room's row cannot be written, the pairing would not be kept, roomID:" << roomID.c_str();
        if (auto entry = m_roomTokens.find(roomID); entry != m_roomTokens.end()) entry->second = ThirdRoomTokenEntry();
        ClearSessionMemo(roomID);
        CallPairRoomResult(roomID, static_cast<unsigned int>(-1), "OnPairRoomResult(roomID, -1)");
        return;
    }
    UpdateNwsAccessToken(roomID, accessRecord);
    UpdateNwsRefreshToken(roomID, refreshRecord);
    KRCWebService *web = GetKRCWebService();
    if (!web || !web->KRCSDKForThirdParty_GetRoomConnectionInfo(roomID, accessRecord.nwsToken)) {
        KRC_LOG(4) << "KRCSDKForThirdParty_OnExchangeNwsTokenDone, get connection info failed!";
        CallPairRoomResult(roomID, static_cast<unsigned int>(-1), "OnPairRoomResult(roomID, -1)");
    }
}

int KRCThirdPartyControllerService::SetUpRoomConnection(const CString &roomID, KRCRoomConnectionInfo &info,
                                                        const CString &publicKey, int supportThirdPartyController,
                                                        const char *logPrefix, bool oauth) {
    // The OAuth answers name the room at the end of their lines (shortened, or masked).
    const std::string named = oauth ? " roomID = " + roomID.str() : "";
    const std::string shortened = oauth ? " roomID = " + ShortRoomID(roomID).str() : "";
    const std::string masked = oauth ? std::string(" roomID = ") + kDumpMask : "";
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    if (!session) {
        KRC_LOG(2) << logPrefix << "cannot get kalo rooms service!" << shortened;
        return -1;
    }
    if (!supportThirdPartyController) {
        KRC_LOG(oauth ? 2 : 4) << logPrefix
                               << "get connection info successfully, but that kr not support third party controller!"
                               << named;
        return -2;
    }
    std::shared_ptr<KRCCommonService> common = CommonService();
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    // The room's public key seals the session key for the room: it goes where the encryption step
    // reads it, as the Base64 text it came in. A key that does not decode cannot seal anything.
    CString decodedKey;
    if (!common || !common->Base64DecodingEx(publicKey, decodedKey) || decodedKey.empty()) {
        KRC_LOG(4) << logPrefix << "get connection info successfully, but the room's public key does not decode!"
                   << masked;
        return -3;
    }
    info.krPublicKey = publicKey;
    info.isSupportAESGCM = 1;
    info.isRequireAESGCM = 1;
    CString key, keyText;
    TX_webservice::ITXCrypto *crypto = api ? api->GetCrypto() : nullptr;
    if (!crypto || !crypto->GenerateAES256Key(key) || key.empty() || !common->Base64Encoding(key, keyText) ||
        keyText.empty()) {
        KRC_LOG(oauth ? 2 : 4) << logPrefix << "get connection info successfully, but failed to generate aes key!"
                               << masked;
        return -3;
    }
    TX_webservice::KREncryptionInfo encryption;
    encryption.aesKey = keyText;
    encryption.aesIV = keyText;
    session->Cleanup();
    session->SetupKaloRoomConnection(3, info, encryption);
    auto *preMeeting = dynamic_cast<KRCPreMeetingService *>(session->GetPreMeetingHelper());
    const int ret = preMeeting ? preMeeting->DoConnectWithKaloPresence() : -1;
    if (ret != 0)
        KRC_LOG(oauth ? 2 : 4) << logPrefix << "get connection info successfully, but failed to connect to kr, result:"
                               << (oauth ? "" : " ") << ret << (oauth ? ", roomID = " + roomID.str() : "");
    return ret;
}

void KRCThirdPartyControllerService::KRCSDKForThirdParty_OnRoomConnectionInfoDone(
    unsigned int result, const CString &roomAddress, const CString &roomToken, const CString &publicKey,
    const CString &encryptAlgorithm, int supportThirdPartyController, const CString &roomID) {
    int ret = static_cast<int>(result);
    if (result == 0) {
        KRC_LOG(2) << "roomAddress:" << TextLengthNote(roomAddress) << ", roomToken size:" << roomToken.length()
                   << ", krPublicKey size:" << publicKey.length() << ", krEncryptAlgorithm:" << encryptAlgorithm.c_str()
                   << ", supportThirdPartyController:" << supportThirdPartyController << ", roomID:" << roomID.c_str();
        KRCRoomConnectionInfo info;
        info.krAddress = roomAddress;
        info.krToken = roomToken;
        info.krEncryptAlgorithm = encryptAlgorithm;
        ret = SetUpRoomConnection(roomID, info, publicKey, supportThirdPartyController, "", false);
    }
    KRC_LOG(2) << "returnCode: " << ret << ", roomID:" << roomID.c_str();
    if (ret != 0) CallPairRoomResult(roomID, static_cast<unsigned int>(ret), "OnPairRoomResult(roomID, ret)");
}

void KRCThirdPartyControllerService::CloseRoomLink(KRCKaloRoomsService *session) {
    if (!session || !session->IsConnectedToKaloPresence()) return;
    // Through the room's pre-meeting helper, which also forgets that the link was up and
    // verified; the session's own close leaves the helper reporting a connected room.
    if (IKRCPreMeetingHelper *helper = session->GetPreMeetingHelper())
        helper->CloseConnectionWithKaloPresence();
    else
        session->CloseConnectionWithKaloPresence();
}

bool KRCThirdPartyControllerService::ThirdParty_UnpairRoom(int removeDevice, const CString &roomID) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    if (removeDevice) {
        const CString credential = m_accessSessionMemos[roomID].m_kaloSessionID;
        web->KRCSDKForThirdParty_RemoveDevice(ThirdParty_GetDeviceInfoForRequest(roomID), roomID, credential);
    }
    CloseRoomLink(GetKaloRoomsService(roomID));
    m_roomTokens[roomID] = ThirdRoomTokenEntry();
    ClearSessionMemo(roomID);
    // A row that cannot be removed is reported (and the room not read back in this process), the
    // unpair itself is done either way.
    m_dataManager.RemoveUnpairedRoom(roomID);
    return true;
}

bool KRCThirdPartyControllerService::ThirdParty_IsUnpairedButStored(const CString &roomID) {
    return m_dataManager.IsUnpairedButStored(roomID);
}

bool KRCThirdPartyControllerService::ThirdParty_RetryToPairRoom(const CString &roomID) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    if (!ThirdParty_ReadRoomToken(roomID)) return false;
    ThirdRoomTokenEntry &entry = m_roomTokens[roomID];
    entry.retryPairResult = 0;
    if (!UpdateNwsRefreshToken(roomID, entry.refreshToken)) {
        ClearSessionMemo(roomID);
        return false;
    }
    const bool emitted = web->KRCSDKForThirdParty_RefreshNwsAccessToken(roomID, m_refreshSessionMemos[roomID]);
    entry.retryPairResult = emitted ? 1 : 0;
    return emitted;
}

bool KRCThirdPartyControllerService::ThirdParty_CanRoomRetryToPair(const CString &roomID) {
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    KRCWebService *web = GetKRCWebService();
    if (!web || !ThirdParty_ReadRoomToken(roomID)) return false;
    const CString &token = m_roomTokens[roomID].refreshToken.nwsToken;
    const Pmx::Time expiry = web->GetTokenExpireTimeFrom(token, 86400);
    return !token.empty() && (expiry - Pmx::Time::Now()).InSeconds() > 0;
}

void KRCThirdPartyControllerService::KRCSDKForThirdParty_OnReportDeviceInfoDone(unsigned int result,
                                                                                const CString &roomID) {
    KRC_LOG(2) << "returnCode: " << result << ", roomID:" << roomID.c_str();
}

void KRCThirdPartyControllerService::KRCSDKForThirdParty_OnRemoveDeviceDone(unsigned int result,
                                                                            const CString &roomID) {
    KRC_LOG(2) << "returnCode: " << result << ", roomID:" << roomID.c_str();
}

} // namespace KRC
