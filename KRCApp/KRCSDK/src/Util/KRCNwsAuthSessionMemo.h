#pragma once
// One authentication session of the notification web service (NWS) for one paired room: the
// current token, its expiry and security fingerprint, the session state and the bookkeeping of
// automatic refreshes. Does no web call and has no timer: time-dependent tests take "now".
// The three texts are secrets: logged by length only, wiped when replaced or destroyed.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

namespace KRC {

class KRCNwsAuthSessionMemo {
public:
    KRCNwsAuthSessionMemo() = default;
    ~KRCNwsAuthSessionMemo() = default;

    // Retry count to 0; fingerprint key and fingerprint emptied; nothing else changes.
    void Clear();
    void UpdateCredential(const Pmx::CStringT<char> &credential, Pmx::Time expiry);
    void UpdateTokenAndFingerPrint(const Pmx::CStringT<char> &token, Pmx::Time expiry,
                                   const Pmx::CStringT<char> &fingerprintKey, const Pmx::CStringT<char> &fingerprint);
    bool WillExpireInSeconds(Pmx::Time now, int64_t seconds) const;
    bool IsExpiredTimeout(Pmx::Time now, int64_t seconds) const;
    // Automatic refreshes are spaced 15 s x (retry count + 1) apart.
    bool CanEmitRefreshNwsRequest(Pmx::Time now) const;
    void NotifyAutoRequestStart(Pmx::Time now);
    void NotifyAutoRequestEnd();
    void NotifySessionExpired(const Pmx::CStringT<char> &sessionId);
    void NotifySessionExpired2(const Pmx::CStringT<char> &sessionId, int clearCredential);
    void NotifySessionExpired_internal(const Pmx::CStringT<char> &sessionId, int clearCredential);

    // Beyond the memo's own bookkeeping: after a successful refresh the next automatic one waits a day, or
    // half the new token's life when that is shorter, so a token whose whole life lies inside the refresh
    // window is not refreshed again on every heartbeat (the back-off alone would ask for one every 15 s).
    void NotifyRefreshSucceeded(Pmx::Time now) { m_refreshedAt = now; }
    bool IsInRefreshPause(Pmx::Time now) const;

    Pmx::CSensitiveStringT<char> m_kaloSessionID; // the credential
    Pmx::CSensitiveStringT<char> m_fingerPrintKey;
    Pmx::CSensitiveStringT<char> m_fingerPrint;
    int m_state = 0;                // 0 none, 1 valid, 2 expired
    int32_t m_isAutoRefreshing = 0; // a 32-bit flag: 1 while an automatic refresh is awaited
    int m_retryCount = 0;
    Pmx::Time m_expireTime;
    Pmx::Time m_expiredAt;
    Pmx::Time m_autoRequestStart;
    Pmx::Time m_updatedAt;
    Pmx::Time m_refreshedAt; // of the last successful refresh (the refresh pause)
};

} // namespace KRC
