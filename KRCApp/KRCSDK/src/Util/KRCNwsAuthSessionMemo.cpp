/*
 * Moves one credential through three states: an update makes the memo valid or none, and an expiry
 * notice makes it expired. The update and notify methods stamp times; the const queries measure
 * from those stamps whether a token is near its end, whether a refresh may be asked for and
 * whether the last one is still recent. A default-made time stands for "not set", and the methods
 * change the texts only through ReplaceSecret.
 */
#include "Util/KRCNwsAuthSessionMemo.h"

#include <algorithm>
#include <string>

#include "Util/KRCLog.h"

namespace KRC {

namespace {
constexpr int kStateNone = 0;
constexpr int kStateValid = 1;
constexpr int kStateExpired = 2;

bool IsSet(Pmx::Time t) { return t != Pmx::Time(); }
int64_t WholeSeconds(Pmx::Time from, Pmx::Time to) { return (to - from).InSeconds(); }

// Puts text in place of a secret. The old bytes are zeroed first: a shorter text reuses the buffer and would
// leave the old tail in it, and a longer one would free the buffer with the old text still in it.
void ReplaceSecret(Pmx::CSensitiveStringT<char> &held, const Pmx::CStringT<char> &text) {
    // Replacing a text with itself must do nothing: the wipe below would empty it before it could
    // be copied back.
    if (&text == &held) return;
    std::string &bytes = held.str();
    // volatile keeps the compiler from dropping these writes as dead stores, since clear() follows
    // at once.
    volatile char *p = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        p[i] = '\0';
    bytes.clear();
    bytes.append(text.str());
}
} // namespace

void KRCNwsAuthSessionMemo::Clear() {
    m_retryCount = 0;
    ReplaceSecret(m_fingerPrintKey, Pmx::CStringT<char>());
    ReplaceSecret(m_fingerPrint, Pmx::CStringT<char>());
}

void KRCNwsAuthSessionMemo::UpdateCredential(const Pmx::CStringT<char> &credential, Pmx::Time expiry) {
    m_state = credential.empty() ? kStateNone : kStateValid;
    m_isAutoRefreshing = 0;
    ReplaceSecret(m_kaloSessionID, credential);
    m_expireTime = expiry;
    // Clearing the start lifts the request spacing: CanEmitRefreshNwsRequest answers true until
    // the next NotifyAutoRequestStart.
    m_autoRequestStart = Pmx::Time();
    m_updatedAt = Pmx::Time::Now();
    KRC_LOG(2) << "Current state: " << m_state << " Is auto refreshing: " << m_isAutoRefreshing
               << " credential:" << credential.length();
}

void KRCNwsAuthSessionMemo::UpdateTokenAndFingerPrint(const Pmx::CStringT<char> &token, Pmx::Time expiry,
                                                      const Pmx::CStringT<char> &fingerprintKey,
                                                      const Pmx::CStringT<char> &fingerprint) {
    UpdateCredential(token, expiry);
    ReplaceSecret(m_fingerPrintKey, fingerprintKey);
    ReplaceSecret(m_fingerPrint, fingerprint);
    // The back-off ends only with a complete set. If one of the three texts is empty, the count
    // stays and so does the longer spacing.
    if (!token.empty() && !fingerprintKey.empty() && !fingerprint.empty()) m_retryCount = 0;
    KRC_LOG(2) << "nwsToken:" << token.length() << " expireTime:" << WholeSeconds(Pmx::Time::Now(), expiry)
               << " fpKey:" << fingerprintKey.length() << " fp:" << fingerprint.length();
}

bool KRCNwsAuthSessionMemo::WillExpireInSeconds(Pmx::Time now, int64_t seconds) const {
    if (!IsSet(m_expireTime)) return false;
    return WholeSeconds(now, m_expireTime) <= seconds;
}

bool KRCNwsAuthSessionMemo::IsExpiredTimeout(Pmx::Time now, int64_t seconds) const {
    if (m_state != kStateExpired || !IsSet(m_expiredAt)) return false;
    const int64_t elapsed = WholeSeconds(m_expiredAt, now);
    if (elapsed <= seconds) return false;
    KRC_LOG(2) << "return True here, delta in seconds: " << elapsed;
    return true;
}

bool KRCNwsAuthSessionMemo::CanEmitRefreshNwsRequest(Pmx::Time now) const {
    if (!IsSet(m_autoRequestStart)) return true;
    const int64_t elapsed = WholeSeconds(m_autoRequestStart, now);
    // Count 0 gives 15 s and count 2 gives 45 s. A start later than now, as after the clock was
    // set back, permits the request; otherwise refreshes would stall until the clock caught up.
    return elapsed < 0 || elapsed >= 15 * (static_cast<int64_t>(m_retryCount) + 1);
}

bool KRCNwsAuthSessionMemo::IsInRefreshPause(Pmx::Time now) const {
    if (!IsSet(m_refreshedAt) || !IsSet(m_expireTime)) return false;
    constexpr int64_t kLongestPause = 86400;
    // A 600 s token pauses for 300 s; one of three days would give 129600 s and is capped at
    // 86400. An expiry at or before the refresh gives no pause, as since < pause then fails.
    const int64_t pause = std::min(kLongestPause, WholeSeconds(m_refreshedAt, m_expireTime) / 2);
    const int64_t since = WholeSeconds(m_refreshedAt, now);
    return since >= 0 && since < pause;
}

void KRCNwsAuthSessionMemo::NotifyAutoRequestStart(Pmx::Time now) {
    KRC_LOG(2) << "...";
    m_isAutoRefreshing = 1;
    m_autoRequestStart = now;
}

void KRCNwsAuthSessionMemo::NotifyAutoRequestEnd() {
    KRC_LOG(2) << "...";
    // The start time stays, so the spacing still counts from the start of the request, not from
    // its end.
    m_isAutoRefreshing = 0;
}

void KRCNwsAuthSessionMemo::NotifySessionExpired(const Pmx::CStringT<char> &sessionId) {
    NotifySessionExpired_internal(sessionId, 1);
}

void KRCNwsAuthSessionMemo::NotifySessionExpired2(const Pmx::CStringT<char> &sessionId, int clearCredential) {
    NotifySessionExpired_internal(sessionId, clearCredential);
}

void KRCNwsAuthSessionMemo::NotifySessionExpired_internal(const Pmx::CStringT<char> &sessionId, int clearCredential) {
    KRC_LOG(2) << "sessionid: " << sessionId.length() << " m_kaloSessionID: " << m_kaloSessionID.length()
               << " State:" << m_state << " clearSessionId: " << clearCredential;
    if (m_state == kStateValid) {
        // A late notice about an earlier token must not expire the current one.
        if (sessionId.Compare(m_kaloSessionID.c_str()) != 0) return;
        if (clearCredential) ReplaceSecret(m_kaloSessionID, Pmx::CStringT<char>());
        m_expireTime = Pmx::Time();
    } else if (m_state == kStateNone || m_state == kStateExpired) {
        // Here the id is not compared, and a repeated notice stamps m_expiredAt anew, so the wait
        // in IsExpiredTimeout starts over.
        if (clearCredential) ReplaceSecret(m_kaloSessionID, Pmx::CStringT<char>());
    } else {
        return;
    }
    m_expiredAt = Pmx::Time::Now();
    m_state = kStateExpired;
}

} // namespace KRC
