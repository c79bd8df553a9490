// Each paired room's two web tokens: the refresh-token record kept in the token table and the
// database, both tokens with their expiry in the session memos, the heartbeat's checks that
// refresh each ahead of its expiry, and the results that renew them or unpair the room.

#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"

#include "Util/KRCLog.h"
#include "WebService/KRCWebService.h"

namespace KRC {

namespace {

constexpr int kAccessTokenDefaultLifetime = 3600;
constexpr int kRefreshTokenDefaultLifetime = 86400;
constexpr int64_t kAccessRefreshAhead = 180;      // seconds before the access token expires
constexpr int64_t kRefreshRefreshAhead = 1296000; // 15 days before the refresh token expires
constexpr int64_t kExpiredRefreshingRelease = 60; // an expired memo still marked refreshing
constexpr int kMemoValid = 1;                     // a session memo's states: 1 valid, 2 expired
constexpr int kMemoExpired = 2;

const Pmx::CStringT<char> &TokenOf(const TX_webservice::KRNwsTokenResponse_s &record) { return record.nwsToken; }

} // namespace

bool KRCThirdPartyControllerService::ThirdParty_ReadRoomToken(const CString &roomID) {
    auto it = m_roomTokens.find(roomID);
    if (it == m_roomTokens.end()) return false;
    return m_dataManager.ReadRoomToken(roomID, it->second.refreshToken);
}

bool KRCThirdPartyControllerService::ThirdParty_SaveRoomToken(const CString &roomID,
                                                              const TX_webservice::KRNwsTokenResponse_s &record) {
    auto it = m_roomTokens.find(roomID);
    if (it == m_roomTokens.end()) return false;
    it->second.refreshToken = record;
    return m_dataManager.SaveRoomToken(roomID, record);
}

namespace {

// Stores a live token in the memo; a token that is empty or already expired leaves it unchanged.
bool UpdateMemo(KRCWebService *web, KRCNwsAuthSessionMemo &memo, const TX_webservice::KRNwsTokenResponse_s &record,
                int defaultLifetime) {
    const Pmx::CStringT<char> &token = TokenOf(record);
    const Pmx::Time expiry = web->GetTokenExpireTimeFrom(token, defaultLifetime);
    if (token.empty() || (expiry - Pmx::Time::Now()).InSeconds() <= 0) return false;
    memo.UpdateTokenAndFingerPrint(token, expiry, record.nwsSecFgpKey, record.nwsSecFgp);
    return true;
}

} // namespace

bool KRCThirdPartyControllerService::UpdateNwsAccessToken(const CString &roomID,
                                                          const TX_webservice::KRNwsTokenResponse_s &record) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    return UpdateMemo(web, m_accessSessionMemos[roomID], record, kAccessTokenDefaultLifetime);
}

bool KRCThirdPartyControllerService::UpdateNwsRefreshToken(const CString &roomID,
                                                           const TX_webservice::KRNwsTokenResponse_s &record) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    return UpdateMemo(web, m_refreshSessionMemos[roomID], record, kRefreshTokenDefaultLifetime);
}

namespace {

// The common part of both checks: true when a refresh should be emitted now.
bool ShouldRefresh(KRCNwsAuthSessionMemo &memo, Pmx::Time now, int64_t ahead) {
    if (memo.m_state == kMemoExpired) {
        if (memo.m_isAutoRefreshing) {
            if (memo.IsExpiredTimeout(now, kExpiredRefreshingRelease)) memo.NotifyAutoRequestEnd();
            return false;
        }
    } else if (memo.m_state == kMemoValid) {
        if (memo.m_isAutoRefreshing || memo.m_expireTime == Pmx::Time()) return false;
        if ((memo.m_expireTime - now).InSeconds() > ahead) return false;
        if (memo.IsInRefreshPause(now)) return false;
    } else {
        return false;
    }
    return memo.CanEmitRefreshNwsRequest(now);
}

} // namespace

void KRCThirdPartyControllerService::CheckNwsKakState(const CString &roomID) {
    CheckTokenState(roomID, m_accessSessionMemos, kAccessRefreshAhead, "access", "kak",
                    &KRCThirdPartyControllerService::RefreshNwsKak);
}

void KRCThirdPartyControllerService::CheckNwsRfsKakState(const CString &roomID) {
    CheckTokenState(roomID, m_refreshSessionMemos, kRefreshRefreshAhead, "refresh", "rfs-kak",
                    &KRCThirdPartyControllerService::RefreshNwsRfsKak);
}

void KRCThirdPartyControllerService::CheckEveryRoomsTokens(Pmx::Time now) {
    CheckEveryMemo(m_accessSessionMemos, now, kAccessRefreshAhead, "kak",
                   &KRCThirdPartyControllerService::RefreshNwsKak);
    CheckEveryMemo(m_refreshSessionMemos, now, kRefreshRefreshAhead, "rfs-kak",
                   &KRCThirdPartyControllerService::RefreshNwsRfsKak);
}

void KRCThirdPartyControllerService::CheckEveryMemo(std::map<CString, KRCNwsAuthSessionMemo> &memos, Pmx::Time now,
                                                    int64_t ahead, const char *tokenName,
                                                    bool (KRCThirdPartyControllerService::*refresh)(const CString &)) {
    // A memo that is not due is only looked at, in place. A refresh that went out may have added or removed memos
    // (the request's answer is not awaited, but nothing is taken for granted): the walk goes on after that room.
    for (auto it = memos.begin(); it != memos.end();) {
        if (!ShouldRefresh(it->second, now, ahead)) {
            ++it;
            continue;
        }
        const CString roomID = it->first;
        EmitTokenRefresh(roomID, memos, now, tokenName, refresh);
        it = memos.upper_bound(roomID);
    }
}

void KRCThirdPartyControllerService::CheckTokenState(const CString &roomID,
                                                     std::map<CString, KRCNwsAuthSessionMemo> &memos, int64_t ahead,
                                                     const char *memoName, const char *tokenName,
                                                     bool (KRCThirdPartyControllerService::*refresh)(const CString &)) {
    auto it = memos.find(roomID);
    if (it == memos.end()) {
        KRC_LOG(2) << "not found " << memoName << " session memo for room:" << roomID.c_str();
        return;
    }
    const Pmx::Time now = Pmx::Time::Now();
    if (ShouldRefresh(it->second, now, ahead)) EmitTokenRefresh(roomID, memos, now, tokenName, refresh);
}

void KRCThirdPartyControllerService::EmitTokenRefresh(
    const CString &roomID, std::map<CString, KRCNwsAuthSessionMemo> &memos, Pmx::Time now, const char *tokenName,
    bool (KRCThirdPartyControllerService::*refresh)(const CString &)) {
    KRC_LOG(2) << "do refresh " << tokenName << " for room:" << roomID.c_str();
    if (!(this->*refresh)(roomID)) return; // still due: tried again on the next heartbeat
    // Looked up again, never made anew: the refresh may have removed the room's memos.
    auto again = memos.find(roomID);
    if (again == memos.end()) return;
    ++again->second.m_retryCount;
    again->second.NotifyAutoRequestStart(now);
}

bool KRCThirdPartyControllerService::RefreshNwsKak(const CString &roomID) {
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    auto refresh = m_refreshSessionMemos.find(roomID);
    if (refresh == m_refreshSessionMemos.end()) {
        KRC_LOG(2) << "not found refresh session memo";
        return false;
    }
    KRCWebService *web = GetKRCWebService();
    if (!web) {
        KRC_LOG(2) << "absent webservice";
        return false;
    }
    return web->KRCSDKForThirdParty_RefreshNwsAccessToken(roomID, refresh->second);
}

bool KRCThirdPartyControllerService::RefreshNwsRfsKak(const CString &roomID) {
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    auto access = m_accessSessionMemos.find(roomID);
    if (access == m_accessSessionMemos.end()) {
        KRC_LOG(2) << "not found access session memo";
        return false;
    }
    auto refresh = m_refreshSessionMemos.find(roomID);
    if (refresh == m_refreshSessionMemos.end()) {
        KRC_LOG(2) << "not found refresh session memo";
        return false;
    }
    KRCWebService *web = GetKRCWebService();
    if (!web) {
        KRC_LOG(2) << "absent webservice";
        return false;
    }
    return web->RefreshNwsRefreshToken(roomID, roomID, access->second, refresh->second);
}

bool KRCThirdPartyControllerService::NotifyKakSessionMemoExpired(const CString &roomID, int clear) {
    KRC_LOG(2) << "roomID:" << roomID.c_str() << ", clear:" << clear;
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    auto it = m_accessSessionMemos.find(roomID);
    if (it == m_accessSessionMemos.end()) {
        KRC_LOG(2) << "not found access session memo";
        return false;
    }
    const CString credential = it->second.m_kaloSessionID;
    it->second.NotifySessionExpired_internal(credential, clear);
    return true;
}

bool KRCThirdPartyControllerService::NotifyRfsSessionMemoExpired(const CString &roomID, int clear) {
    KRC_LOG(2) << "roomID:" << roomID.c_str() << ", clear:" << clear;
    if (roomID.empty()) {
        KRC_LOG(2) << "Empty room ID";
        return false;
    }
    auto it = m_refreshSessionMemos.find(roomID);
    if (it == m_refreshSessionMemos.end()) {
        KRC_LOG(2) << "not found refresh session memo";
        return false;
    }
    const CString credential = it->second.m_kaloSessionID;
    it->second.NotifySessionExpired_internal(credential, clear);
    return true;
}

void KRCThirdPartyControllerService::KRCSDKForThirdParty_OnRefreshNwsAccessKak(
    unsigned int result, const TX_webservice::KRNwsTokenResponse_s &record, const CString &roomID) {
    KRC_LOG(2) << "result:" << result << ", roomID:" << roomID.c_str();
    KRCNwsAuthSessionMemo &memo = m_accessSessionMemos[roomID];
    if (memo.m_isAutoRefreshing) memo.NotifyAutoRequestEnd();
    auto entry = m_roomTokens.find(roomID);
    if (entry == m_roomTokens.end()) return;

    if (entry->second.retryPairResult != 0) {
        // The answer of a retry pairing: on success it goes on to the room's connection info.
        entry->second.retryPairResult = 0;
        if (result != 0) {
            KRC_LOG(4) << "returnCode: " << result;
            ClearSessionMemo(roomID);
            CallPairRoomResult(roomID, result, "OnPairRoomResult(roomID, result)");
            return;
        }
        UpdateNwsAccessToken(roomID, record);
        KRCWebService *web = GetKRCWebService();
        if (!web || !web->KRCSDKForThirdParty_GetRoomConnectionInfo(roomID, record.nwsToken)) {
            KRC_LOG(4) << "get connection info failed!";
            CallPairRoomResult(roomID, static_cast<unsigned int>(-1), "OnPairRoomResult(roomID, -1)");
        }
        return;
    }

    if (result == kWebResultTokenInvalid) {
        ClearSessionMemo(roomID);
        ThirdParty_UnpairRoom(0, roomID);
        CallRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_TokenInvalid,
                               "OnRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_TokenInvalid)");
    } else if (result == 0) {
        if (UpdateNwsAccessToken(roomID, record)) m_accessSessionMemos[roomID].NotifyRefreshSucceeded(Pmx::Time::Now());
    } else {
        KRC_LOG(4) << "returnCode: " << result;
    }
}

void KRCThirdPartyControllerService::KRCSDKForThirdParty_OnRefreshNwsRfsKak(
    unsigned int result, const TX_webservice::KRNwsTokenResponse_s &refreshRecord,
    const TX_webservice::KRNwsTokenResponse_s &accessRecord, const CString &roomID) {
    KRC_LOG(2) << "result:" << result << ", roomID:" << roomID.c_str();
    KRCNwsAuthSessionMemo &memo = m_refreshSessionMemos[roomID];
    if (memo.m_isAutoRefreshing) memo.NotifyAutoRequestEnd();
    if (result == kWebResultRefreshTokenFail) {
        ClearSessionMemo(roomID);
        ThirdParty_UnpairRoom(0, roomID);
        CallRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_RefreshTokenFail,
                               "OnRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_RefreshTokenFail)");
    } else if (result == kWebResultTokenInvalid) {
        ClearSessionMemo(roomID);
        ThirdParty_UnpairRoom(0, roomID);
        CallRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_TokenInvalid,
                               "OnRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_TokenInvalid)");
    } else if (result == 0) {
        if (!UpdateNwsAccessToken(roomID, accessRecord)) NotifyKakSessionMemoExpired(roomID, 0);
        if (UpdateNwsRefreshToken(roomID, refreshRecord)) {
            m_refreshSessionMemos[roomID].NotifyRefreshSucceeded(Pmx::Time::Now());
            ThirdParty_SaveRoomToken(roomID, refreshRecord);
        } else {
            NotifyRfsSessionMemoExpired(roomID, 0);
        }
    } else {
        NotifyKakSessionMemoExpired(roomID, 0);
        NotifyRfsSessionMemoExpired(roomID, 0);
    }
}

} // namespace KRC
