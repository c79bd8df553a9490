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
    // The refresh token a request to path presented (the last one sent there).
    std::string PresentedRefreshToken(const char *path) {
        const auto sent = web().RequestsTo(path);
        if (sent.empty()) return std::string();
        const auto header = sent.back().headers.find("rfs-kak");
        return header == sent.back().headers.end() ? std::string() : header->second;
    }
    // Answers of the refreshes to path that the service has handled.
    size_t Answered(const char *path) {
        return log.Count(std::string(path) == fakeweb::path::kAccessRefresh
                             ? "::KRCSDKForThirdParty_OnRefreshNwsAccessKak] result:"
                             : "::KRCSDKForThirdParty_OnRefreshNwsRfsKak] result:");
    }
    // Refreshes to path that a heartbeat's walk of the memos sent out.
    size_t Issued(const char *path) {
        return log.Count(std::string(path) == fakeweb::path::kAccessRefresh ? "do refresh kak for room:"
                                                                            : "do refresh rfs-kak for room:");
    }
    // Two heartbeats, the second while the first one's refresh (if any) waits for its answer; then every
    // refresh they sent has reached the web and its answer has been handled, so no answer of this step is
    // handled at the next step's time. How many refreshes to path they sent.
    size_t Beat(const char *path) {
        const size_t sent = Sent(path);
        const size_t issued = Issued(path);
        c().HeartBeat();
        c().HeartBeat();
        const size_t after = Issued(path);
        EXPECT_TRUE(Wait([&] { return Answered(path) >= after && Sent(path) - sent >= after - issued; }));
        EXPECT_EQ(Sent(path) - sent, after - issued) << "requests to " << path << " that no heartbeat sent";
        return after - issued;
    }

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
    // The access token the controller holds for the room: the one a forced device report carries.
    std::string HeldAccessToken() {
        const size_t before = Sent(fakeweb::path::kDeviceUpdate);
        if (!c().ThirdParty_ReportDeviceInfo(kRoom, 1)) return "no report";
        if (!Wait([&] { return Sent(fakeweb::path::kDeviceUpdate) > before; })) return "no report reached the web";
        const auto cookies = web().RequestsTo(fakeweb::path::kDeviceUpdate).back().cookies;
        const auto kak = cookies.find("kak");
        return kak == cookies.end() ? std::string() : kak->second;
    }
    // The room's refresh token in the database, as the program finds it when it starts again: the controller
    // started on the file presents it when it retries the pairing.
    std::string StoredTokenAfterRestart() {
        if (!env.Restart()) return "no restart";
        const size_t before = Sent(fakeweb::path::kAccessRefresh);
        if (!c().ThirdParty_RetryToPairRoom(kRoom)) return "no retry";
        if (!Wait([&] { return Sent(fakeweb::path::kAccessRefresh) > before; })) return "no request";
        return PresentedRefreshToken(fakeweb::path::kAccessRefresh);
    }
    // Neither memo of the room is held: neither token can be refreshed, and nothing reached the web.
    void ExpectNoMemos() {
        const size_t sent = web().Requests().size();
        logging::ScopedLogCapture lines;
        EXPECT_FALSE(c().RefreshNwsKak(kRoom));
        EXPECT_TRUE(lines.Contains("not found refresh session memo"));
        EXPECT_FALSE(c().RefreshNwsRfsKak(kRoom));
        EXPECT_TRUE(lines.Contains("not found access session memo"));
        EXPECT_EQ(web().Requests().size(), sent);
    }

    Pmx::TestClock clock; // before the core: its heartbeat follows this clock
    logging::ScopedLogCapture log;
    ControllerEnv env;
    Pmx::Time start;
    TX_webservice::KRNwsTokenResponse_s refresh, access;
};

} // namespace

TEST_F(Tokens, AccessTokenIsRefreshedAt180SecondsAndFailuresAreSpacedOut) {
    PairWithTokens(90 * kDay, 3600);
    const char *path = fakeweb::path::kAccessRefresh;
    At(3600 - 181);
    EXPECT_EQ(Beat(path), 0u);
    At(3600 - 180);
    EXPECT_EQ(Beat(path), 1u) << "one request, none while it waits";
    EXPECT_EQ(PresentedRefreshToken(path), refresh.nwsToken.str());
    const std::string renewed = HeldAccessToken();
    EXPECT_TRUE(web().IsIssued(renewed)) << renewed;
    EXPECT_NE(renewed, access.nwsToken.str());

    // The new token (3600 s from now) is due again 3420 s later; now every answer fails.
    const int64_t due = 2 * (3600 - 180);
    web().SetSwitch(path, {fakeweb::Switch::ResultCode, 5000});
    struct Step {
        int64_t after;
        size_t sent;
    };
    const Step steps[] = {{0, 1}, {29, 0}, {30, 1}, {74, 0}, {75, 1}};
    for (const Step &s : steps) {
        At(due + s.after);
        EXPECT_EQ(Beat(path), s.sent) << s.after << " s after due";
    }
    EXPECT_EQ(Sent(path), 4u);
    EXPECT_TRUE(env.thirdPartySink->unpaired.empty()) << "a failing refresh does not unpair";
    EXPECT_EQ(StoredTokenAfterRestart(), refresh.nwsToken.str())
        << "an access-token refresh does not touch the database";
}

TEST_F(Tokens, RefreshTokenIsRefreshedFifteenDaysAheadAndTheNewOneIsStored) {
    PairWithTokens(15 * kDay + 1, 3600);
    const char *path = fakeweb::path::kTokenRefresh;
    EXPECT_EQ(Beat(path), 0u) << "15 days and 1 s ahead";
    At(1);
    EXPECT_EQ(Beat(path), 1u) << "exactly 15 days ahead";
    EXPECT_EQ(PresentedRefreshToken(path), refresh.nwsToken.str());
    // The renewed token is the one the controller presents from now on, and the one stored.
    ASSERT_TRUE(c().RefreshNwsKak(kRoom));
    ASSERT_TRUE(Wait([&] { return Sent(fakeweb::path::kAccessRefresh) == 1; }));
    const std::string renewed = PresentedRefreshToken(fakeweb::path::kAccessRefresh);
    EXPECT_TRUE(web().IsIssued(renewed)) << renewed;
    EXPECT_NE(renewed, refresh.nwsToken.str());
    EXPECT_EQ(StoredTokenAfterRestart(), renewed);
}

TEST_F(Tokens, AShortRefreshTokenIsRefreshedOnceAndThenRestsADay) {
    web().SetTokenLifetimes(10 * kDay, 3600); // the whole life inside the 15-day window
    PairWithTokens(10 * kDay, 3600);
    const char *path = fakeweb::path::kTokenRefresh;
    At(1);
    ASSERT_EQ(Beat(path), 1u);
    for (int64_t at : {2, 60, 3600, kDay}) {
        At(at);
        EXPECT_EQ(Beat(path), 0u) << at;
    }
    At(1 + kDay);
    EXPECT_EQ(Beat(path), 1u) << "a day after the refresh";
}

// The memos are walked only when one of them may be due: a memo that changes while the next walk is an hour away
// is still checked on time, and so is one whose spacing a clock set back behind the last walk has ended.
TEST_F(Tokens, AMemoThatChangesWhileTheNextCheckIsFarIsCheckedOnTime) {
    PairWithTokens(90 * kDay, 3600);
    const char *path = fakeweb::path::kAccessRefresh;
    const char *other = "room-tokens-other";
    const TX_webservice::KRNwsTokenResponse_s otherRefresh = IssuedToken(web(), "refresh", 90 * kDay);
    struct Case {
        const char *what;
        const TX_webservice::KRNwsTokenResponse_s &roomsRefresh; // what the room's refresh presents
        std::function<void()> change;
        int64_t due; // seconds after the change at which the refresh goes out
    };
    const Case cases[] = {
        {"an access token that expires sooner", refresh,
         [&] { ASSERT_TRUE(c().UpdateNwsAccessToken(kRoom, IssuedToken(web(), "access", 200))); }, 20},
        {"a room paired since the last walk", otherRefresh,
         [&] {
             ASSERT_TRUE(c().AddKaloRoomsService(other));
             ASSERT_TRUE(c().UpdateNwsRefreshToken(other, otherRefresh));
             ASSERT_TRUE(c().UpdateNwsAccessToken(other, IssuedToken(web(), "access", 200)));
         },
         20},
        {"an access token the web says has expired", refresh,
         [&] { ASSERT_TRUE(c().NotifyKakSessionMemoExpired(kRoom, 0)); }, 0},
    };
    int64_t at = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        At(at);
        ASSERT_EQ(Beat(path), 0u); // every memo is an hour or more from its refresh
        k.change();
        if (k.due > 0) {
            At(at + k.due - 1);
            EXPECT_EQ(Beat(path), 0u) << "early";
        }
        At(at + k.due);
        EXPECT_EQ(Beat(path), 1u); // answered with a token of an hour
        EXPECT_EQ(PresentedRefreshToken(path), k.roomsRefresh.nwsToken.str());
        at += k.due + 1;
    }

    // A refresh that failed waits 30 s for the next one; the clock set back behind the last walk ends the wait.
    const char *back = "room-tokens-back";
    const TX_webservice::KRNwsTokenResponse_s backRefresh = IssuedToken(web(), "refresh", 90 * kDay);
    web().SetSwitch(path, {fakeweb::Switch::ResultCode, 5000});
    At(at);
    ASSERT_TRUE(c().AddKaloRoomsService(back));
    ASSERT_TRUE(c().UpdateNwsRefreshToken(back, backRefresh));
    ASSERT_TRUE(c().UpdateNwsAccessToken(back, IssuedToken(web(), "access", 100)));
    ASSERT_EQ(Beat(path), 1u);
    EXPECT_EQ(PresentedRefreshToken(path), backRefresh.nwsToken.str());
    At(at + 1);
    EXPECT_EQ(Beat(path), 0u) << "spaced out";
    At(at - 5);
    EXPECT_EQ(Beat(path), 1u) << "a clock set back counts as elapsed";
    EXPECT_EQ(PresentedRefreshToken(path), backRefresh.nwsToken.str());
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
        ExpectNoMemos();
        EXPECT_FALSE(c().ThirdParty_ReportDeviceInfo(kRoom, 1)) << "the token table's entry holds no token";
        EXPECT_FALSE(c().ThirdParty_CanRoomRetryToPair(kRoom)) << "the stored row is gone";
        EXPECT_EQ(Sent(fakeweb::path::kDeviceUpdate), 0u);
        EXPECT_EQ(Sent(fakeweb::path::kDeviceRemove), 0u);
        EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    }
}

TEST_F(Tokens, ARefusedRetryIsAPairingResultAndAnExpiredStoredTokenIsNoRetry) {
    PairWithTokens(90 * kDay, 3600);
    const char *path = fakeweb::path::kAccessRefresh;
    web().SetSwitch(path, {fakeweb::Switch::ResultCode, 30021149});
    ASSERT_TRUE(c().ThirdParty_RetryToPairRoom(kRoom));
    ASSERT_TRUE(Wait([&] { return !env.thirdPartySink->pairResults.empty(); }));
    EXPECT_EQ(env.thirdPartySink->pairResults[0].second, 30021149);
    EXPECT_TRUE(env.thirdPartySink->unpaired.empty());
    // The retry is over: the next access-token answer renews the token and nothing more (no connection info, no
    // second pairing result).
    web().ClearSwitches();
    ASSERT_TRUE(c().UpdateNwsRefreshToken(kRoom, refresh));
    ASSERT_TRUE(c().RefreshNwsKak(kRoom));
    ASSERT_TRUE(Wait([&] { return Sent(path) == 2 && Answered(path) == 2; }));
    ASSERT_TRUE(env.web().Barrier());
    EXPECT_EQ(Sent(fakeweb::path::kConnectionInfo), 0u);
    EXPECT_EQ(env.thirdPartySink->pairResults.size(), 1u);

    EXPECT_FALSE(c().ThirdParty_RetryToPairRoom("room-never-stored"));
    // A stored refresh token whose lifetime is over.
    ASSERT_TRUE(c().ThirdParty_SaveRoomToken(kRoom, IssuedToken(web(), "refresh", -10)));
    EXPECT_FALSE(c().ThirdParty_CanRoomRetryToPair(kRoom));
    EXPECT_FALSE(c().ThirdParty_RetryToPairRoom(kRoom));
    EXPECT_EQ(Sent(path), 2u);
    ExpectNoMemos();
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
    const char *path = fakeweb::path::kDeviceUpdate;
    c().HeartBeat();
    ASSERT_TRUE(env.web().Barrier());
    EXPECT_EQ(Sent(path), 0u) << "never reported: not due";
    KRC::KRCNotification verified("nnThirdPartyConnectionVerified");
    KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom)->PostNotification(&verified);
    ASSERT_TRUE(Wait([&] { return Sent(path) == 1; }));

    // The next report falls between 01:00:00 and 05:59:59 local time of the next night, once.
    const Pmx::Time midnight = Pmx::Time::LocalMidnight(start);
    for (int night = 1; night <= 2; ++night) {
        SCOPED_TRACE(night);
        const Pmx::Time from = midnight + TimeDelta::FromSeconds(night * kDay);
        const size_t before = Sent(path);
        clock.SetNow(from + TimeDelta::FromSeconds(3600 - 1));
        c().HeartBeat();
        ASSERT_TRUE(env.web().Barrier());
        EXPECT_EQ(Sent(path), before) << "not due before 01:00";
        clock.SetNow(from + TimeDelta::FromSeconds(6 * 3600));
        c().HeartBeat();
        c().HeartBeat();
        ASSERT_TRUE(Wait([&] { return Sent(path) == before + 1; }));
        ASSERT_TRUE(env.web().Barrier()); // a second report of the two heartbeats would have gone before it
        EXPECT_EQ(Sent(path), before + 1) << "once per night";
    }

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
