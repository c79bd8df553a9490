/*
 * Tests the crypto helpers and the room passcode lock-out of KRCCommonService through its own
 * methods. The fixture creates a service over a sink that holds the stored values; digest, failed
 * count and lock time land there, and the tests read or plant them by key. Because the fixture
 * owns the sink, a test can drop the service, create another one on the same values and so play a
 * restart. The lock-out tests advance a test clock by hand, so remaining seconds are compared
 * exactly. Login and logout reach the service as notifications posted to the default room center.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCServerClock.h"
#include "StoreCommonServiceSink.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;
using Secret = Pmx::CSensitiveStringT<char>;

namespace {

// A key-value store that outlives the services built on it, as the application's store does.
struct StoreSink : krctest::StoreCommonServiceSink {
    // Grows by one for each lock change the service reports, so a test can tell one reset from two
    // by comparing sizes.
    std::vector<KRCRoomPasscodeLockInfo> lockInfoChanges;
    bool vendor = false;
    void GetVendorDeviceInfo(bool &out) override { out = vendor; }
    void OnRoomPasscodeLockInfoChanged(const KRCRoomPasscodeLockInfo &info) override {
        lockInfoChanges.push_back(info);
    }
};

// Builds an expected value. In the tests below status 0 goes with no counted failure, 1 with
// failures that do not lock yet, 2 with the length of the lock that the next failure brings, and 3
// with the seconds left of a running lock.
KRCRoomPasscodeLockInfo Lock(int32_t status, int64_t seconds) { return KRCRoomPasscodeLockInfo{status, seconds}; }

// Independent lower-case hex writer to compare the module's output with. The loop variable is
// unsigned so that a byte such as 0xba gives the indexes 11 and 10; a negative char would index
// before the table.
std::string Hex(const std::string &bytes) {
    static const char *digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct CommonCrypto : testing::Test {
    void SetUp() override {
        // The module settings and the server clock are global, so a copy is taken before a test
        // changes them and put back in TearDown.
        saved = ModuleSettings();
        g_runningMode = 0;
        KRCServerClock::Reset();
    }
    void TearDown() override {
        // The service goes first, while the settings it was created under still hold.
        service.reset();
        ModuleSettings() = saved;
        KRCServerClock::Reset();
    }
    // Replaces the fixture's service, with the same sink registered on the new one. The returned
    // reference is good only until the next Make() or service.reset(). The new service is created
    // before the old one is released, so a test that wants a real restart resets the service
    // itself first.
    KRCCommonService &Make() {
        service = KRCCommonService::Create();
        service->RegisterSink(sink);
        return *service;
    }
    KRCModuleSettings saved;
    std::shared_ptr<StoreSink> sink = std::make_shared<StoreSink>();
    std::shared_ptr<KRCCommonService> service;
};

const char *const kPasscode = "Tulip-7731";
const char *const kDigestKey = "krcsdk_room_passcode";
const char *const kLockTimeKey = "krcsdk_room_passcode_lock_time";
const char *const kCountKey = "krcsdk_room_passcode_verify_failed_count";

} // namespace

TEST_F(CommonCrypto, SymmetricDigestAndHexOperationsGoThroughTheModule) {
    KRCCommonService &s = Make();
    ASSERT_NE(s.GetTXWebService(), nullptr);
    const Text key(std::string(32, 'k')), iv(std::string(16, 'v')), plain("room message \x01\x02");

    Text cipher, back;
    ASSERT_TRUE(s.aes256EncryptData(plain, key, iv, cipher, 1));
    EXPECT_NE(cipher, plain);
    ASSERT_TRUE(s.aes256DecryptData(cipher, key, iv, back, 1));
    EXPECT_EQ(back, plain);
    Text wrong;
    // Decrypting with a wrong key may fail on the padding or may by chance succeed with other
    // bytes. Both are accepted; only getting the plain text back is an error.
    EXPECT_FALSE(s.aes256DecryptData(cipher, Text(std::string(32, 'x')), iv, wrong, 1) && wrong == plain);

    Text sealed, opened;
    s.aesGCMEncryptData(plain, key, sealed);
    // The sealed text carries a 12-byte nonce and a 16-byte tag besides the cipher text, which is
    // as long as the input: 15 bytes become 43.
    EXPECT_EQ(sealed.length(), plain.length() + 12 + 16);
    s.aesGCMDecryptData(sealed, key, opened);
    EXPECT_EQ(opened, plain);
    std::string tampered = sealed.str();
    // One flipped bit in the last byte is enough to break authentication. The output is filled
    // with a stale text first, to show that a failed decryption empties it and does not leave the
    // earlier result for the caller to mistake for a new one.
    tampered.back() ^= 1;
    opened = "stale";
    s.aesGCMDecryptData(Text(tampered), key, opened);
    EXPECT_TRUE(opened.empty());

    Text digest, hex, bin;
    ASSERT_TRUE(s.sha256EncryptData("abc", digest));
    ASSERT_TRUE(s.DoHex(digest, hex));
    EXPECT_EQ(hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Upper-case digits are accepted on input, although DoHex writes lower case. The text refused
    // below has both an odd length and a character that is no hex digit.
    ASSERT_TRUE(s.HexToBin("BA78", bin));
    EXPECT_EQ(bin, Text(std::string("\xba\x78")));
    EXPECT_FALSE(s.HexToBin("abz", bin));

    Text aesKey;
    ASSERT_TRUE(s.GenerateAES256Key(aesKey));
    EXPECT_EQ(aesKey.length(), 32u);
    Text rsa;
    EXPECT_FALSE(s.RSA256EncryptData("data", "not a key", rsa));
}

// A key under 32 characters is filled up with the character '0', not with zero bytes: "abc" gets
// 29 of them. A key of 40 characters goes in uncut. The same text then serves as key and as
// initialization vector, which the test proves by decrypting with it in both places.
TEST_F(CommonCrypto, EncryptPasswordPadsShortKeysAndUsesTheKeyAsIv) {
    KRCCommonService &s = Make();
    struct Case {
        std::string key;
        std::string used;
    };
    const std::string longKey(40, 'L');
    for (const Case &c :
         {Case{"abc", "abc" + std::string(29, '0')}, Case{longKey, longKey}, Case{"", std::string(32, '0')}}) {
        SCOPED_TRACE(c.key);
        Text out;
        s.EncryptPassword(Secret("pa55word"), out, Text(c.key));
        ASSERT_FALSE(out.empty());
        Text cipher, plain;
        ASSERT_TRUE(s.HexToBin(out, cipher));
        ASSERT_TRUE(s.aes256DecryptData(cipher, Text(c.used), Text(c.used), plain, 1));
        EXPECT_EQ(plain, "pa55word");
        // HexToBin takes either case, so the decryption above would not notice upper-case output;
        // this comparison does.
        EXPECT_EQ(out.str(), Hex(cipher.str())); // lower-case hex
    }
}

TEST_F(CommonCrypto, Base64FailuresLogTheLengthOnlyAndKeepTheOutput) {
    KRCCommonService &s = Make();
    const int minLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture log;
    Text out = "unchanged";
    // The length is given because the text has a zero byte in the middle; built from the literal
    // alone it would end after "sec". The round trip shows that the helpers work by length.
    ASSERT_TRUE(s.Base64Encoding(Text(std::string("sec\0ret", 7)), out));
    Text back;
    ASSERT_TRUE(s.Base64DecodingEx(out, back));
    EXPECT_EQ(back, Text(std::string("sec\0ret", 7)));

    out = "unchanged";
    EXPECT_FALSE(s.Base64Encoding("", out)); // the encoder yields no bytes
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(log.Count("Base64Encoding Error, input: "), 1u);
    // The asterisk is outside the Base64 alphabet, so decoding fails and the output keeps its
    // text.
    EXPECT_FALSE(s.Base64DecodingEx("bXktcHJpdmF0ZS1rZXk*", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(log.Count("Base64DecodingEx Error, input: "), 1u);
    // Only the start of the input is searched for, so a log line that quotes a shortened input
    // would be caught as well.
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("bXktcHJp"), std::string::npos) << line.text;
    logging::SetMinLogLevel(minLevel);
}

TEST_F(CommonCrypto, WithoutTheModuleCryptoIsRefusedAndThePasswordIsEmpty) {
    // The name must change before Make(), so that the service is created under it. TearDown brings
    // the saved name back for the other tests.
    ModuleSettings().webServiceModuleFile = "krc_no_such_module";
    KRCCommonService &s = Make();
    ASSERT_EQ(s.GetTXWebService(), nullptr);
    Text out;
    const Text key(std::string(32, 'k'));
    EXPECT_FALSE(s.aes256EncryptData("x", key, key, out, 1));
    EXPECT_FALSE(s.aes256DecryptData("x", key, key, out, 1));
    EXPECT_FALSE(s.sha256EncryptData("x", out));
    EXPECT_FALSE(s.DoHex("x", out));
    EXPECT_FALSE(s.HexToBin("00", out));
    EXPECT_FALSE(s.GenerateAES256Key(out));
    EXPECT_FALSE(s.Base64Encoding("x", out));
    // The test reads no return value from these two calls; the refusal shows in the output staying
    // empty.
    s.aesGCMEncryptData("x", key, out);
    EXPECT_TRUE(out.empty());
    s.EncryptPassword(Secret("pw"), out, "k");
    EXPECT_TRUE(out.empty());
}

// The lock-out: counts, lock lengths and the countdown, on the test clock.
TEST_F(CommonCrypto, WrongPasscodesLockForGrowingPeriods) {
    Pmx::TestClock clock;
    logging::ScopedLogCapture log;
    KRCCommonService &s = Make();
    s.SetRoomPasscode(Secret(kPasscode));
    ASSERT_TRUE(s.HasRoomPasscode());
    // The store must hold the hex digest of the passcode, so the expected value is computed with
    // the same helpers.
    Text digest, hex;
    s.sha256EncryptData(kPasscode, digest);
    s.DoHex(digest, hex);
    EXPECT_EQ(sink->values[kDigestKey], hex.str());

    struct Step {
        int64_t advanceSeconds; // before the step
        bool attempt;           // a wrong attempt, or only a look
        KRCRoomPasscodeLockInfo expected;
    };
    // The fifth failure starts the first lock. Failures five to nine lock for 900, 900, 3600, 3600
    // and 28800 seconds. While a lock runs, the seconds count down: 300 seconds into 900 leave
    // 600. Once it has run out, the status falls to 2 and the seconds already show the next lock's
    // length.
    const Step steps[] = {
        {0, false, Lock(0, 0)},      {0, true, Lock(1, 0)},         {0, true, Lock(1, 0)},
        {0, true, Lock(1, 0)},       {0, true, Lock(2, 900)},       {0, true, Lock(3, 900)}, // the fifth locks
        {300, false, Lock(3, 600)},  {600, false, Lock(2, 900)},    {0, true, Lock(3, 900)}, // sixth: 900 again
        {900, false, Lock(2, 3600)}, {0, true, Lock(3, 3600)},                               // seventh: an hour
        {3600, true, Lock(3, 3600)}, {3600, false, Lock(2, 28800)}, {0, true, Lock(3, 28800)},
    };
    int i = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(i++);
        clock.Advance(Pmx::TimeDelta::FromSeconds(step.advanceSeconds));
        if (step.attempt) {
            EXPECT_FALSE(s.VerifyRoomPasscode(Secret("wrong")));
        }
        EXPECT_EQ(s.GetRoomPasscodeLockInfo(), step.expected);
    }
    // The table holds nine wrong attempts; the steps that only look must not raise the count.
    EXPECT_EQ(sink->values[kCountKey], "9");

    // The right passcode clears the lock even while it runs, and says so.
    size_t successes = 0;
    // The address of the local counter identifies the observer, so it has to be removed before the
    // counter goes out of scope. Removal right after the call also means that the success must
    // have been posted inside VerifyRoomPasscode.
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(kDefaultRoomCenterName)
        ->AddObserver("nnVerifyRoomPasscodeSuccess", &successes,
                      KRCNotificationCenter::Callback([&](KRCNotification *) { ++successes; }));
    EXPECT_TRUE(s.VerifyRoomPasscode(Secret(kPasscode)));
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(kDefaultRoomCenterName)
        ->RemoveObserver(&successes);
    EXPECT_EQ(successes, 1u);
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(0, 0));
    EXPECT_EQ(sink->values[kLockTimeKey], "0");

    // An empty entry is refused without being counted.
    EXPECT_FALSE(s.VerifyRoomPasscode(Secret()));
    EXPECT_TRUE(log.Contains("invalid input passcode!"));
    EXPECT_EQ(s.GetRoomPasscodeVerifyFailedCount(), 0);

    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find(kPasscode), std::string::npos) << line.text;
    // The plain passcode must not turn up under any stored key, not just the digest's.
    for (const auto &[key, value] : sink->values)
        EXPECT_EQ(value.find(kPasscode), std::string::npos) << key;
}

TEST_F(CommonCrypto, ALockSurvivesARestartButNotANewPasscodeOrLogout) {
    Pmx::TestClock clock;
    {
        KRCCommonService &s = Make();
        s.SetRoomPasscode(Secret(kPasscode));
        for (int i = 0; i < 5; ++i)
            s.VerifyRoomPasscode(Secret("wrong"));
        service.reset();
    }
    clock.Advance(Pmx::TimeDelta::FromSeconds(100));
    KRCCommonService &s = Make(); // the same store
    // The failed count and the lock time come from the store, so the 100 seconds without a service
    // count too: 900 - 100 = 800.
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(3, 800));

    // The same passcode again changes nothing; another one resets the lock-out once.
    const int writes = sink->writes[kDigestKey];
    const size_t changes = sink->lockInfoChanges.size();
    s.SetRoomPasscode(Secret(kPasscode));
    EXPECT_EQ(sink->writes[kDigestKey], writes);
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(3, 800));
    s.SetRoomPasscode(Secret("Orchid-1"));
    s.SetRoomPasscode(Secret("Orchid-1"));
    // Two calls with the new passcode make one write and one reported change, since the second
    // finds its digest already stored.
    EXPECT_EQ(sink->writes[kDigestKey], writes + 1);
    ASSERT_EQ(sink->lockInfoChanges.size(), changes + 1);
    EXPECT_EQ(sink->lockInfoChanges.back(), Lock(0, 0));
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(0, 0));

    for (int i = 0; i < 5; ++i)
        s.VerifyRoomPasscode(Secret("wrong"));
    ASSERT_EQ(s.GetRoomPasscodeLockInfo().lockStatus, 3);
    // The service is not called directly here: it learns of the logout from the room center and
    // clears both the lock and the passcode.
    KRCValueNotification<int> logout("nnLogoutFinished");
    logout.SetValue(1);
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(kDefaultRoomCenterName)
        ->PostNotification(&logout);
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(0, 0));
    EXPECT_FALSE(s.HasRoomPasscode()); // no passcode is not the digest of an empty one
    EXPECT_EQ(sink->values[kDigestKey], "");
}

TEST_F(CommonCrypto, ClockChangesKeepTheRemainingLock) {
    Pmx::TestClock clock;
    KRCCommonService &s = Make();
    s.SetRoomPasscode(Secret(kPasscode));
    for (int i = 0; i < 5; ++i)
        s.VerifyRoomPasscode(Secret("wrong"));
    clock.Advance(Pmx::TimeDelta::FromSeconds(200));
    ASSERT_EQ(s.GetRoomPasscodeLockInfo(), Lock(3, 700));

    // The server says it is twenty years later: the same 700 seconds remain.
    const int64_t later = clock.Now().ToMillisecondsSinceEpoch() + Pmx::TimeDelta::FromDays(7305).InMilliseconds();
    // The jump is 7305 days. Measured against the old lock time, the lock would look long expired,
    // so the lock time has to move along with the clock.
    s.InitServerTime(later);
    EXPECT_EQ(KRCServerClock::NowMs(), later);
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(3, 700));
    clock.Advance(Pmx::TimeDelta::FromSeconds(700));
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(2, 900));

    // A lock stamped in the future (the clock went back) is pulled to now with its full length.
    s.SetRoomPasscodeLockTime(KRCServerClock::NowMs() + 5000 * 1000);
    // The stamp lies 5000 seconds ahead. Taken as it stands it would lock for 5900 seconds, so the
    // length is capped at the 900 that five failures earn.
    EXPECT_EQ(s.GetRoomPasscodeLockInfo(), Lock(3, 900));
    EXPECT_EQ(s.GetRoomPasscodeLockTime(), KRCServerClock::NowMs());

    logging::ScopedLogCapture log;
    EXPECT_FALSE(s.SetRoomPasscodeLockTime(-1));
    EXPECT_FALSE(s.SetRoomPasscodeVerifyFailedCount(-1));
    EXPECT_TRUE(log.Contains("lockTime can't less than 0!"));
    EXPECT_TRUE(log.Contains("verifyFailedCount can't less than 0!"));
    // Both refused setters leave the stored values alone: the count is still five.
    EXPECT_EQ(s.GetRoomPasscodeVerifyFailedCount(), 5);
}

TEST_F(CommonCrypto, LoginAppliesTheRoomPasscodeUnlessAVendorDeviceKeepsItsOwn) {
    struct Case {
        bool identity;
        bool vendor;
        int32_t flag4_6;
        bool applied;
    };
    // The passcode is left out when the identity text is empty, or when a vendor device meets flag
    // 4.6 set. The first case shows that the flag alone does not block it, the second that the
    // vendor device alone does not.
    for (const Case &c : {Case{true, false, 1, true}, Case{true, true, 0, true}, Case{true, true, 1, false},
                          Case{false, false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.identity << c.vendor << c.flag4_6);
        // A fresh store for each round, or a passcode applied in an earlier round would make
        // HasRoomPasscode true in a later one.
        sink = std::make_shared<StoreSink>();
        sink->vendor = c.vendor;
        KRCCommonService &s = Make();
        KRCLoginInfo &info = s.GetLoginInfo();
        KRCRoomSettings settings;
        settings.identityText = c.identity ? "room-7" : "";
        settings.roomPasscode = Secret(kPasscode);
        settings.profileFlag4_4 = 1;
        settings.profileFlag4_6 = c.flag4_6;
        info.roomSettings = settings;
        KRCNotification login("nnLoginFinished");
        KRCNotificationCenterManager::SharedInstance()
            ->GetNotificationCenter(kDefaultRoomCenterName)
            ->PostNotification(&login);
        EXPECT_EQ(s.HasRoomPasscode(), c.applied);
        service.reset();
    }
}

TEST_F(CommonCrypto, ANegativeStoredFailedCountReadsAsNoAttempts) {
    Pmx::TestClock clock;
    sink->values[kCountKey] = "-3";
    KRCCommonService &s = Make();
    s.SetRoomPasscode(Secret(kPasscode));
    sink->values[kCountKey] = "-3"; // a new passcode clears the count: store the bad value again
    // A new service has to read the planted value from the store. Read as it stands, -3 would
    // allow extra attempts before the lock; read as 0, the next failure gives 1.
    service.reset();
    KRCCommonService &again = Make();
    EXPECT_EQ(again.GetRoomPasscodeVerifyFailedCount(), 0);
    EXPECT_EQ(again.GetRoomPasscodeLockInfo(), Lock(0, 0));
    again.VerifyRoomPasscode(Secret("wrong"));
    EXPECT_EQ(again.GetRoomPasscodeVerifyFailedCount(), 1);
    EXPECT_EQ(again.GetRoomPasscodeLockInfo(), Lock(1, 0));
}
