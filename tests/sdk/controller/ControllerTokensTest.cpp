// A paired room's tokens on the test clock: each refreshed ahead of its expiry, failed refreshes
// spaced out, the two refusal codes unpairing the room; the device report and its nightly
// schedule; the proxy settings.

#include <gtest/gtest.h>

#include <functional>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "ControllerTestEnv.h"
#include "Util/KRCNotificationCenter.h"

namespace controller_tokens_test {

using namespace controllertest;
using Text = Pmx::CStringT<char>;
using Pmx::TimeDelta;

namespace {

constexpr const char *kRoom = "room-tokens";
constexpr int kDay = 86400;

class Tokens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        start = clock.Now();
        web().SetTokenLifetimes(90 * kDay, 3600);
    }
    fakeweb::FakeWeb &web() { return env.web().web(); }
    KRC::KRCThirdPartyControllerService &c() { return env.controller(); }
    size_t Sent(const char *path) { return web().RequestsTo(path).size(); }
    bool Wait(const std::function<bool()> &pred) { return krctest::RunUntil(pred); }

    // A room paired as the activation-code road leaves it: row, stored refresh token, both memos.
    void PairWithTokens(int refreshLifetime, int accessLifetime) {
        ASSERT_TRUE(c().AddKaloRoomsService(kRoom));
        ASSERT_TRUE(c().ThirdParty_AddRoomInfo(kRoom));
        refresh = IssuedToken(web(), "refresh", refreshLifetime);
        access = IssuedToken(web(), "access", accessLifetime);
        ASSERT_TRUE(c().ThirdParty_SaveRoomToken(kRoom, refresh));
        ASSERT_TRUE(c().UpdateNwsAccessToken(kRoom, access));
        ASSERT_TRUE(c().UpdateNwsRefreshToken(kRoom, refresh));
    }
    void At(int64_t secondsFromStart) { clock.SetNow(start + TimeDelta::FromSeconds(secondsFromStart)); }
    std::string StoredToken() {
        TX_webservice::KRNwsTokenResponse_s record;
        c().DataManager().ReadRoomToken(kRoom, record);
        return record.nwsToken.str();
    }

    Pmx::TestClock clock; // before the core: its heartbeat follows this clock
    ControllerEnv env;
    Pmx::Time start;
    TX_webservice::KRNwsTokenResponse_s refresh, access;
};

} // namespace

TEST_F(Tokens, AccessTokenIsRefreshedAt180SecondsAndFailuresAreSpacedOut) {
    PairWithTokens(90 * kDay, 3600);
    // A heartbeat that emits a refresh marks the memo as refreshing until the answer.
    auto emits = [&] {
        c().HeartBeat();
        const bool emitted = c().AccessMemo(kRoom)->m_isAutoRefreshing != 0;
        c().HeartBeat(); // marked: no second request
        if (emitted) {
            EXPECT_TRUE(Wait([&] { return c().AccessMemo(kRoom)->m_isAutoRefreshing == 0; }));
        }
        return emitted;
    };
    At(3600 - 181);
    EXPECT_FALSE(emits());
    At(3600 - 180);
    EXPECT_TRUE(emits());
    EXPECT_EQ(Sent(fakeweb::path::kAccessRefresh), 1u);
    EXPECT_NE(c().AccessMemo(kRoom)->m_kaloSessionID.str(), access.nwsToken.str());
    EXPECT_EQ(StoredToken(), refresh.nwsToken.str()) << "an access-token refresh does not touch the database";

    // The new token (3600 s from now) is due again 3420 s later; now every answer fails.
    const int64_t due = 2 * (3600 - 180);
    web().SetSwitch(fakeweb::path::kAccessRefresh, {fakeweb::Switch::ResultCode, 5000});
    struct Step {
        int64_t after;
        bool emits;
    };
    const Step steps[] = {{0, true}, {29, false}, {30, true}, {74, false}, {75, true}};
    for (const Step &s : steps) {
        At(due + s.after);
        EXPECT_EQ(emits(), s.emits) << s.after << " s after due";
    }
    EXPECT_EQ(Sent(fakeweb::path::kAccessRefresh), 4u);
    EXPECT_TRUE(env.thirdPartySink->unpaired.empty()) << "a failing refresh does not unpair";
}

TEST_F(Tokens, RefreshTokenIsRefreshedFifteenDaysAheadAndTheNewOneIsStored) {
    PairWithTokens(15 * kDay + 1, 3600);
    c().HeartBeat();
    EXPECT_EQ(c().RefreshMemo(kRoom)->m_isAutoRefreshing, 0) << "15 days and 1 s ahead";
    At(1);
    c().HeartBeat();
    EXPECT_EQ(c().RefreshMemo(kRoom)->m_isAutoRefreshing, 1) << "exactly 15 days ahead";
    ASSERT_TRUE(Wait([&] { return StoredToken() != refresh.nwsToken.str(); }));
    EXPECT_EQ(Sent(fakeweb::path::kTokenRefresh), 1u);
    EXPECT_TRUE(web().IsIssued(StoredToken()));
    EXPECT_EQ(c().RoomTokens().at(kRoom).refreshToken.nwsToken.str(), StoredToken());
    EXPECT_EQ(c().RefreshMemo(kRoom)->m_kaloSessionID.str(), StoredToken());
}

TEST_F(Tokens, AShortRefreshTokenIsRefreshedOnceAndThenRestsADay) {
    web().SetTokenLifetimes(10 * kDay, 3600); // the whole life inside the 15-day window
    PairWithTokens(10 * kDay, 3600);
    At(1);
    c().HeartBeat();
    ASSERT_TRUE(Wait([&] { return StoredToken() != refresh.nwsToken.str(); }));
    ASSERT_TRUE(Wait([&] { return c().RefreshMemo(kRoom)->m_isAutoRefreshing == 0; }));
    for (int64_t at : {2, 60, 3600, kDay}) {
        At(at);
        c().HeartBeat();
        c().HeartBeat();
    }
    EXPECT_EQ(Sent(fakeweb::path::kTokenRefresh), 1u);
    At(1 + kDay);
    c().HeartBeat();
    EXPECT_EQ(c().RefreshMemo(kRoom)->m_isAutoRefreshing, 1) << "a day after the refresh";
    ASSERT_TRUE(Wait([&] { return Sent(fakeweb::path::kTokenRefresh) == 2; }));
}

TEST_F(Tokens, AValidMemoWithoutAKnownExpiryIsNeverRefreshed) {
    // A token the web's expiry reader cannot read gets the default lifetime: make it unknown.
    PairWithTokens(90 * kDay, 3600);
    auto *memo = const_cast<KRC::KRCNwsAuthSessionMemo *>(c().AccessMemo(kRoom));
    memo->m_expireTime = Pmx::Time();
    At(10 * kDay);
    c().HeartBeat();
    EXPECT_EQ(Sent(fakeweb::path::kAccessRefresh), 0u);
}

// The memos are walked only when one of them may be due: a memo that changes while the next walk is an hour away
// is still checked on time, and so is one whose spacing a clock set back behind the last walk has ended.
TEST_F(Tokens, AMemoThatChangesWhileTheNextCheckIsFarIsCheckedOnTime) {
    PairWithTokens(90 * kDay, 3600);
    const char *other = "room-tokens-other";
    auto refreshing = [&](const char *room) {
        const KRC::KRCNwsAuthSessionMemo *memo = c().AccessMemo(room);
        return memo && memo->m_isAutoRefreshing != 0;
    };
    struct Case {
        const char *what;
        const char *room;
        std::function<void()> change;
        int64_t due; // seconds after the change at which the refresh goes out
    };
    const Case cases[] = {
        {"an access token that expires sooner", kRoom,
         [&] { ASSERT_TRUE(c().UpdateNwsAccessToken(kRoom, IssuedToken(web(), "access", 200))); }, 20},
        {"a room paired since the last walk", other,
         [&] {
             ASSERT_TRUE(c().AddKaloRoomsService(other));
             ASSERT_TRUE(c().UpdateNwsRefreshToken(other, IssuedToken(web(), "refresh", 90 * kDay)));
             ASSERT_TRUE(c().UpdateNwsAccessToken(other, IssuedToken(web(), "access", 200)));
         },
         20},
        {"an access token the web says has expired", kRoom,
         [&] { ASSERT_TRUE(c().NotifyKakSessionMemoExpired(kRoom, 0)); }, 0},
    };
    int64_t at = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        At(at);
        c().HeartBeat(); // every memo is an hour or more from its refresh
        ASSERT_FALSE(refreshing(kRoom));
        k.change();
        if (k.due > 0) {
            At(at + k.due - 1);
            c().HeartBeat();
            EXPECT_FALSE(refreshing(k.room)) << "early";
        }
        At(at + k.due);
        c().HeartBeat();
        EXPECT_TRUE(refreshing(k.room));
        ASSERT_TRUE(Wait([&] { return !refreshing(k.room); })); // answered with a token of an hour
        at += k.due + 1;
    }

    // A refresh that failed waits 30 s for the next one; the clock set back behind the last walk ends the wait.
    const char *back = "room-tokens-back";
    web().SetSwitch(fakeweb::path::kAccessRefresh, {fakeweb::Switch::ResultCode, 5000});
    At(at);
    ASSERT_TRUE(c().AddKaloRoomsService(back));
    ASSERT_TRUE(c().UpdateNwsRefreshToken(back, IssuedToken(web(), "refresh", 90 * kDay)));
    ASSERT_TRUE(c().UpdateNwsAccessToken(back, IssuedToken(web(), "access", 100)));
    c().HeartBeat();
    ASSERT_TRUE(refreshing(back));
    ASSERT_TRUE(Wait([&] { return !refreshing(back); }));
    At(at + 1);
    c().HeartBeat();
    EXPECT_FALSE(refreshing(back)) << "spaced out";
    At(at - 5);
    c().HeartBeat();
    EXPECT_TRUE(refreshing(back)) << "a clock set back counts as elapsed";
}

TEST_F(Tokens, EachRefusalCodeUnpairsTheRoomWithItsReason) {
    struct Case {
        const char *path;
        unsigned code;
        int reason;
        bool refreshToken;
    };
    const Case cases[] = {
        {fakeweb::path::kAccessRefresh, 30021149, 1, false},
        {fakeweb::path::kTokenRefresh, 30021149, 1, true},
        {fakeweb::path::kTokenRefresh, 30055017, 2, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.path) + " " + std::to_string(k.code));
        PairWithTokens(90 * kDay, 3600);
        env.thirdPartySink->unpaired.clear();
        web().ClearSwitches();
        web().SetSwitch(k.path, {fakeweb::Switch::ResultCode, static_cast<int>(k.code)});
        ASSERT_TRUE(k.refreshToken ? c().RefreshNwsRfsKak(kRoom) : c().RefreshNwsKak(kRoom));
        ASSERT_TRUE(Wait([&] { return !env.thirdPartySink->unpaired.empty(); }));
        EXPECT_EQ(env.thirdPartySink->unpaired[0], std::make_pair(std::string(kRoom), k.reason));
        EXPECT_EQ(c().AccessMemo(kRoom), nullptr);
        EXPECT_EQ(c().RefreshMemo(kRoom), nullptr);
        EXPECT_FALSE(c().RoomTokens().at(kRoom).refreshToken.hasNwsToken);
        TX_webservice::KRNwsTokenResponse_s row;
        EXPECT_FALSE(c().DataManager().ReadRoomToken(kRoom, row)) << "the stored row is gone";
        EXPECT_EQ(Sent(fakeweb::path::kDeviceRemove), 0u);
        EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    }
}

TEST_F(Tokens, ARefusedRetryIsAPairingResultAndAnExpiredStoredTokenIsNoRetry) {
    PairWithTokens(90 * kDay, 3600);
    web().SetSwitch(fakeweb::path::kAccessRefresh, {fakeweb::Switch::ResultCode, 30021149});
    ASSERT_TRUE(c().ThirdParty_RetryToPairRoom(kRoom));
    ASSERT_TRUE(Wait([&] { return !env.thirdPartySink->pairResults.empty(); }));
    EXPECT_EQ(env.thirdPartySink->pairResults[0].second, 30021149);
    EXPECT_TRUE(env.thirdPartySink->unpaired.empty());
    EXPECT_EQ(c().RoomTokens().at(kRoom).retryPairResult, 0);

    EXPECT_FALSE(c().ThirdParty_RetryToPairRoom("room-never-stored"));
    // A stored refresh token whose lifetime is over.
    ASSERT_TRUE(c().DataManager().SaveRoomToken(kRoom, IssuedToken(web(), "refresh", -10)));
    EXPECT_FALSE(c().ThirdParty_CanRoomRetryToPair(kRoom));
    const size_t sent = Sent(fakeweb::path::kAccessRefresh);
    EXPECT_FALSE(c().ThirdParty_RetryToPairRoom(kRoom));
    EXPECT_EQ(Sent(fakeweb::path::kAccessRefresh), sent);
    EXPECT_EQ(c().AccessMemo(kRoom), nullptr);
    EXPECT_EQ(c().RefreshMemo(kRoom), nullptr);
}

TEST_F(Tokens, AGoneSinkLosesTheCallWithALineAndNothingElse) {
    PairWithTokens(90 * kDay, 3600);
    env.thirdPartySink.reset();
    logging::ScopedLogCapture log;
    web().SetSwitch(fakeweb::path::kAccessRefresh, {fakeweb::Switch::ResultCode, 30021149});
    ASSERT_TRUE(c().RefreshNwsKak(kRoom));
    ASSERT_TRUE(Wait([&] { return log.Contains("Unsafe Call:[ m_pThirdPartySink ](expired) call "); }));
    EXPECT_TRUE(log.Contains("OnRoomUnpairedReason(roomID, KRCThirdPartyRoomUnpairedReason_TokenInvalid)"));
}

TEST_F(Tokens, TheDeviceIsReportedWhenVerifiedAndThenOncePerNight) {
    PairWithTokens(90 * kDay, 3600);
    c().HeartBeat();
    EXPECT_EQ(Sent(fakeweb::path::kDeviceUpdate), 0u) << "never reported: not due";
    KRC::KRCNotification verified("nnThirdPartyConnectionVerified");
    KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom)->PostNotification(&verified);
    ASSERT_TRUE(Wait([&] { return Sent(fakeweb::path::kDeviceUpdate) == 1; }));
    const int64_t next = c().RoomTokens().at(kRoom).nextReportTime;
    Pmx::Time::Exploded e;
    Pmx::Time::FromMicrosecondsSinceEpoch(next).Explode(true, &e);
    EXPECT_GE(e.hour, 1);
    EXPECT_LE(e.hour, 5);
    EXPECT_EQ(Pmx::Time::LocalMidnight(Pmx::Time::FromMicrosecondsSinceEpoch(next)),
              Pmx::Time::LocalMidnight(start) + TimeDelta::FromSeconds(kDay));

    clock.SetNow(Pmx::Time::FromMicrosecondsSinceEpoch(next) - TimeDelta::FromSeconds(1));
    c().HeartBeat();
    EXPECT_EQ(c().RoomTokens().at(kRoom).nextReportTime, next) << "not due yet";
    clock.SetNow(Pmx::Time::FromMicrosecondsSinceEpoch(next));
    c().HeartBeat();
    c().HeartBeat();
    ASSERT_TRUE(Wait([&] { return Sent(fakeweb::path::kDeviceUpdate) == 2; }));
    EXPECT_GT(c().RoomTokens().at(kRoom).nextReportTime, next);
    ASSERT_TRUE(env.web().Barrier()); // a second report of the two heartbeats would have gone before it
    EXPECT_EQ(Sent(fakeweb::path::kDeviceUpdate), 2u) << "once per night";

    // A room without a stored refresh token is never reported, forced or not.
    ASSERT_TRUE(c().AddKaloRoomsService("room-unpaired"));
    EXPECT_FALSE(c().ThirdParty_ReportDeviceInfo("room-unpaired", 1));
}

TEST_F(Tokens, TheReportCarriesThePublicRoomIdAsSerialNumberUnlessItIsThePlaceholder) {
    ASSERT_TRUE(c().GetThirdRoomListTableAPI()->AddRow_ThirdRoomList("public-7", "room-a"));
    ASSERT_TRUE(c().GetThirdRoomListTableAPI()->AddRow_ThirdRoomList("krcsdk_default_room_id", "room-b"));
    EXPECT_EQ(c().ThirdParty_GetDeviceInfoForRequest("room-a").serial_number.str(), "public-7");
    EXPECT_EQ(c().ThirdParty_GetDeviceInfoForRequest("room-a").device_id.str(), "room-a");
    EXPECT_EQ(c().ThirdParty_GetDeviceInfoForRequest("room-b").serial_number.str(), "SN-1");
    EXPECT_EQ(c().ThirdParty_GetDeviceInfoForRequest("room-c").serial_number.str(), "SN-1");
}

// The line with which the web facade hands a proxy configuration to the module: the mode and the texts' lengths.
std::string ProxyHandedOver(int mode, const std::string &pac, const std::string &proxy) {
    const auto note = [](const std::string &t) {
        return t.empty() ? std::string() : " length:" + std::to_string(t.size());
    };
    return "::InitProxyConfiguration] mode:" + std::to_string(mode) + ", pacFilePath" + note(pac) + ", proxy" +
           note(proxy) + " ";
}

TEST_F(Tokens, ProxySettingsPersistAndReachTheWebFacade) {
    struct Case {
        const char *proxy, *pac;
        int mode;
        const char *type, *proxyText, *pacText;
    };
    const Case cases[] = {
        {"proxy.example.invalid:3128", "/etc/proxy.pac", 0, "manual", "proxy.example.invalid:3128", ""},
        {"", "/etc/proxy.pac", 0, "pacfile", "", "/etc/proxy.pac"},
        {"", "", 1, "noproxy", "", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        const std::string handedOver = ProxyHandedOver(k.mode, k.pacText, k.proxyText);
        {
            logging::ScopedLogCapture log;
            ASSERT_TRUE(c().SetProxyInfo(k.proxy, k.pac));
            EXPECT_TRUE(log.Contains(handedOver));
        }
        Text type;
        ASSERT_TRUE(c().GetThirdSettingsAPI()->QueryWithKey("proxyType", type));
        EXPECT_EQ(type.str(), k.type);
        logging::ScopedLogCapture log;
        c().RefreshProxyInfo();
        EXPECT_TRUE(log.Contains(handedOver)) << "read back from the settings: ";
    }
    // "manual" without a stored proxy text: mode 0 with an empty text.
    ASSERT_TRUE(c().GetThirdSettingsAPI()->SetKeyValue("proxyType", "manual"));
    ASSERT_TRUE(c().GetThirdSettingsAPI()->RemoveKeyItem("proxyString"));
    logging::ScopedLogCapture log;
    c().RefreshProxyInfo();
    EXPECT_TRUE(log.Contains(ProxyHandedOver(0, "", "")));
}

// The proxy settings are the settings of the controller service that the service manager holds, found at every
// call: a service object standing beside it (its own database never opened) stores and reads them there.
TEST_F(Tokens, ProxySettingsGoToTheRegisteredControllersSettings) {
    auto beside = KRC::KRCThirdPartyControllerService::Create();
    ASSERT_TRUE(beside->SetProxyInfo("", "/etc/beside.pac"));
    Text stored;
    ASSERT_TRUE(c().GetThirdSettingsAPI()->QueryWithKey("pacFilePath", stored));
    EXPECT_EQ(stored.str(), "/etc/beside.pac");
    ASSERT_TRUE(c().GetThirdSettingsAPI()->SetKeyValue("proxyType", "manual"));
    ASSERT_TRUE(c().GetThirdSettingsAPI()->SetKeyValue("proxyString", "beside.example.invalid:8080"));
    logging::ScopedLogCapture log;
    beside->RefreshProxyInfo();
    EXPECT_TRUE(log.Contains(ProxyHandedOver(0, "", "beside.example.invalid:8080")));
}

} // namespace controller_tokens_test
