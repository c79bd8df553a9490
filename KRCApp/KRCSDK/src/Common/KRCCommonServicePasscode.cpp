// The room passcode and its lock-out. Only the hex SHA-256 digest of a passcode is kept and stored;
// a passcode itself is never logged or stored. The digest, the lock start and the failed-attempt
// count live in the application's key-value store, with a cache of each here.

#include <cstdlib>
#include <string>

#include "Common/KRCCommonService.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCServerClock.h"

namespace KRC {

namespace {

const char *const kPasscodeKey = "krcsdk_room_passcode";
const char *const kLockTimeKey = "krcsdk_room_passcode_lock_time";
const char *const kFailedCountKey = "krcsdk_room_passcode_verify_failed_count";

constexpr int64_t kFirstLockCount = 5;
constexpr int64_t kTenYearsMs = 315360000LL * 1000;

// A missing, empty or unreadable stored number reads as 0.
int64_t ParseStored(const Pmx::CStringT<char> &text) {
    const std::string &s = text.str();
    if (s.empty()) return 0;
    char *end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    return (end && *end == '\0') ? static_cast<int64_t>(v) : 0;
}

KRCRoomPasscodeLockInfo Info(KRCRoomPasscodeLockStatus status, int64_t seconds) {
    return KRCRoomPasscodeLockInfo{static_cast<int32_t>(status), seconds};
}

} // namespace

// No passcode keeps an empty digest, so that HasRoomPasscode() tells whether one is set: the digest
// of the empty text would ask for a passcode that nobody can type.
Pmx::CSensitiveStringT<char> KRCCommonService::RoomPasscodeDigest(const Pmx::CSensitiveStringT<char> &passcode) {
    if (passcode.empty()) return Pmx::CSensitiveStringT<char>();
    Pmx::CStringT<char> digest;
    Pmx::CStringT<char> hex;
    sha256EncryptData(passcode, digest);
    DoHex(digest, hex);
    return Pmx::CSensitiveStringT<char>(hex);
}

Pmx::CSensitiveStringT<char> KRCCommonService::GetRoomPasscode() {
    if (!m_roomPasscode) {
        Pmx::CStringT<char> stored;
        OnQueryWithKeyFromDBForKPController(kPasscodeKey, stored);
        m_roomPasscode = Pmx::CSensitiveStringT<char>(stored);
    }
    return *m_roomPasscode;
}

bool KRCCommonService::HasRoomPasscode() { return !GetRoomPasscode().empty(); }

bool KRCCommonService::VerifyRoomPasscode(const Pmx::CSensitiveStringT<char> &passcode) {
    if (passcode.empty()) {
        KRC_LOG(3) << "invalid input passcode!";
        return false;
    }
    if (RoomPasscodeDigest(passcode).str() != GetRoomPasscode().str()) {
        const int64_t n = GetRoomPasscodeVerifyFailedCount();
        if (n >= kFirstLockCount - 1) SetRoomPasscodeLockTime(KRCServerClock::NowMs());
        SetRoomPasscodeVerifyFailedCount(n + 1);
        return false;
    }
    KRCNotification success("nnVerifyRoomPasscodeSuccess");
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(kDefaultRoomCenterName)
        ->PostNotification(&success);
    SetRoomPasscodeVerifyFailedCount(0);
    SetRoomPasscodeLockTime(0);
    return true;
}

void KRCCommonService::SetRoomPasscode(const Pmx::CSensitiveStringT<char> &passcode) {
    const Pmx::CSensitiveStringT<char> digest = RoomPasscodeDigest(passcode);
    if (digest.str() == GetRoomPasscode().str()) return;
    m_roomPasscode = digest;
    OnSetKeyValueToDBForKPController(kPasscodeKey, digest);
    CleanUpRoomPasscodeInfo();
}

int64_t KRCCommonService::GetRoomPasscodeVerifyFailedCount() {
    if (!m_roomPasscodeVerifyFailedCount) {
        Pmx::CStringT<char> stored;
        OnQueryWithKeyFromDBForKPController(kFailedCountKey, stored);
        // The count indexes the lock-out tables: a negative stored value reads as no attempts.
        const int64_t parsed = ParseStored(stored);
        m_roomPasscodeVerifyFailedCount = parsed < 0 ? 0 : parsed;
    }
    return *m_roomPasscodeVerifyFailedCount;
}

bool KRCCommonService::SetRoomPasscodeVerifyFailedCount(int64_t count) {
    if (count < 0) {
        KRC_LOG(3) << "verifyFailedCount can't less than 0!";
        return false;
    }
    if (count == GetRoomPasscodeVerifyFailedCount()) return false;
    m_roomPasscodeVerifyFailedCount = count;
    return OnSetKeyValueToDBForKPController(kFailedCountKey, Pmx::CStringT<char>(std::to_string(count)));
}

int64_t KRCCommonService::GetRoomPasscodeLockTime() {
    if (!m_roomPasscodeLockTime) {
        Pmx::CStringT<char> stored;
        OnQueryWithKeyFromDBForKPController(kLockTimeKey, stored);
        m_roomPasscodeLockTime = ParseStored(stored);
    }
    return *m_roomPasscodeLockTime;
}

bool KRCCommonService::SetRoomPasscodeLockTime(int64_t lockTimeMs) {
    if (lockTimeMs < 0) {
        KRC_LOG(3) << "lockTime can't less than 0!";
        return false;
    }
    if (lockTimeMs == GetRoomPasscodeLockTime()) return false;
    m_roomPasscodeLockTime = lockTimeMs;
    return OnSetKeyValueToDBForKPController(kLockTimeKey, Pmx::CStringT<char>(std::to_string(lockTimeMs)));
}

int64_t KRCCommonService::GetRoomPasscodeLockDurationInSeconds(int64_t failedCount) {
    if (failedCount < 5) return 0;
    if (failedCount <= 6) return 900;
    if (failedCount <= 8) return 3600;
    return 28800;
}

int64_t KRCCommonService::GetRoomPasscodeRemainingLockDurationInSeconds(int64_t failedCount) {
    if (failedCount < kFirstLockCount) return 0;
    const int64_t lengthMs = GetRoomPasscodeLockDurationInSeconds(failedCount) * 1000;
    const int64_t endMs = GetRoomPasscodeLockTime() + lengthMs;
    const int64_t nowMs = KRCServerClock::NowMs();
    if (endMs <= nowMs) return 0;
    if (endMs - nowMs > lengthMs) { // the lock starts in the future: the clock went back
        SetRoomPasscodeLockTime(nowMs);
        return lengthMs / 1000;
    }
    return (endMs - nowMs) / 1000;
}

KRCRoomPasscodeLockInfo KRCCommonService::GetRoomPasscodeLockInfo() {
    const int64_t n = GetRoomPasscodeVerifyFailedCount();
    if (n < kFirstLockCount) {
        static const KRCRoomPasscodeLockStatus kStatus[] = {
            KRCRoomPasscodeLockStatus::None, KRCRoomPasscodeLockStatus::WrongAttempts,
            KRCRoomPasscodeLockStatus::WrongAttempts, KRCRoomPasscodeLockStatus::WrongAttempts,
            KRCRoomPasscodeLockStatus::WillLock};
        static const int64_t kSeconds[] = {0, 0, 0, 0, 900};
        return Info(kStatus[n], kSeconds[n]);
    }
    const int64_t remaining = GetRoomPasscodeRemainingLockDurationInSeconds(n);
    if (remaining >= 1) return Info(KRCRoomPasscodeLockStatus::Locked, remaining);
    return Info(KRCRoomPasscodeLockStatus::WillLock, GetRoomPasscodeLockDurationInSeconds(n + 1));
}

void KRCCommonService::CleanUpRoomPasscodeInfo() {
    SetRoomPasscodeVerifyFailedCount(0);
    SetRoomPasscodeLockTime(0);
    if (std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock()) {
        sink->OnRoomPasscodeLockInfoChanged(KRCRoomPasscodeLockInfo());
        return;
    }
    KRC_LOG(4) << "Unsafe Call:[ "
               << "m_pSink"
               << "](expired) call "
               << "OnRoomPasscodeLockInfoChanged({})";
}

void KRCCommonService::InitServerTime(int64_t serverTimeMs) {
    const int64_t lockTime = GetRoomPasscodeLockTime();
    const int64_t n = GetRoomPasscodeVerifyFailedCount();
    const int64_t length = GetRoomPasscodeLockDurationInSeconds(n);
    if (lockTime != 0 && serverTimeMs - lockTime > kTenYearsMs) {
        const int64_t remaining = GetRoomPasscodeRemainingLockDurationInSeconds(n);
        if (remaining >= 1) {
            KRCServerClock::InitWithServerTime(serverTimeMs);
            SetRoomPasscodeLockTime(KRCServerClock::NowMs() - (length - remaining) * 1000);
            return;
        }
    }
    KRCServerClock::InitWithServerTime(serverTimeMs);
}

} // namespace KRC
