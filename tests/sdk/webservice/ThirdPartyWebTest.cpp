// The third-party controller's web calls end to end: the facade hands each call to the room web
// service, the web-service module sends it over verified HTTPS to the fake web, and the result
// comes back on "webServiceRouter" on the SDK (test) thread inside the module's pump.

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "Util/KRCNwsAuthSessionMemo.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;
using Token = TX_webservice::KRNwsTokenResponse_s;

namespace {

struct TokenPair {
    unsigned code = 0;
    Token refresh, access;
    std::string roomId;
    std::thread::id thread;
};
struct ConnectionInfo {
    unsigned code = 0;
    std::string address, token, publicKey, encryption, roomId;
    int supports = -1;
};

kWebService_Biz::KRCSDKForThirdPartyDeviceInfo Device() {
    kWebService_Biz::KRCSDKForThirdPartyDeviceInfo d;
    d.device_id = "controller-0042";
    d.manufacturer = "Acme";
    d.app_name = "desk";
    d.sdk_version = "1.0.0";
    return d;
}

class ThirdPartyWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        KRCNotificationCenter *r = env.router();
        r->AddObserver(KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone, this,
                       KRCWebServiceReceiver::TokenPairDone(
                           [this](unsigned code, const Token &rf, const Token &ac, const Text &room) {
                               exchange = TokenPair{code, rf, ac, room.str(), std::this_thread::get_id()};
                           }));
        r->AddObserver(KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak, this,
                       KRCWebServiceReceiver::TokenPairDone(
                           [this](unsigned code, const Token &rf, const Token &ac, const Text &room) {
                               rfsRefresh = TokenPair{code, rf, ac, room.str(), std::this_thread::get_id()};
                           }));
        r->AddObserver(KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak, this,
                       KRCWebServiceReceiver::AccessTokenDone([this](unsigned code, const Token &ac, const Text &room) {
                           accessRefresh = TokenPair{code, Token(), ac, room.str(), std::this_thread::get_id()};
                       }));
        r->AddObserver(
            KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone, this,
            KRCWebServiceReceiver::ConnectionInfoDone([this](unsigned code, const Text &a, const Text &t, const Text &k,
                                                             const Text &e, int s, const Text &room) {
                connection = ConnectionInfo{code, a.str(), t.str(), k.str(), e.str(), room.str(), s};
            }));
        r->AddObserver(KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone, this,
                       KRCWebServiceReceiver::DeviceDone([this](unsigned code, const Text &) { reported = code; }));
        r->AddObserver(KEY_KRCSDKForThirdParty_OnRemoveDeviceDone, this,
                       KRCWebServiceReceiver::DeviceDone([this](unsigned code, const Text &) { removed = code; }));
    }

    // Exchanges the fake web's activation code and fills the two memos from the result.
    void Pair() {
        ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_ExchangeNwsToken(env.web().ActivationCode(), Device(), "room-1"));
        ASSERT_TRUE(krctest::RunUntil([&] { return exchange.has_value(); }));
        ASSERT_EQ(exchange->code, 0u);
        accessMemo.UpdateTokenAndFingerPrint(exchange->access.nwsToken, Pmx::Time::Now(), exchange->access.nwsSecFgpKey,
                                             exchange->access.nwsSecFgp);
        refreshMemo.UpdateTokenAndFingerPrint(exchange->refresh.nwsToken, Pmx::Time::Now(),
                                              exchange->refresh.nwsSecFgpKey, exchange->refresh.nwsSecFgp);
    }

    WebEnv env;
    std::optional<TokenPair> exchange, rfsRefresh, accessRefresh;
    std::optional<ConnectionInfo> connection;
    std::optional<unsigned> reported, removed;
    KRCNwsAuthSessionMemo accessMemo, refreshMemo;
};

} // namespace

TEST_F(ThirdPartyWeb, ActivationCodeGivesTokensThenConnectionInfoOnTheSdkThreadWithoutLoggingSecrets) {
    logging::ScopedLogCapture log;
    Pair();
    EXPECT_EQ(exchange->thread, std::this_thread::get_id());
    EXPECT_EQ(exchange->roomId, "room-1");
    // The refresh token is posted first, the access token second, each with its fingerprint.
    ASSERT_TRUE(exchange->refresh.hasNwsToken && exchange->access.hasNwsToken);
    EXPECT_NE(exchange->refresh.nwsToken.str().find('.'), std::string::npos);
    EXPECT_EQ(exchange->refresh.nwsSecFgpKey.str(), "fgp_rfs");
    EXPECT_EQ(exchange->access.nwsSecFgpKey.str(), "fgp_kak");
    EXPECT_TRUE(env.web().IsIssued(exchange->access.nwsToken.str()));

    const auto sent = env.web().RequestsTo(fakeweb::path::kTokenExchange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.at("activationcode"), env.web().ActivationCode());
    EXPECT_EQ(sent[0].headers.at("content-type"), "application/x-protobuf");

    ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_GetRoomConnectionInfo("room-1", accessMemo.m_kaloSessionID));
    ASSERT_TRUE(krctest::RunUntil([&] { return connection.has_value(); }));
    EXPECT_EQ(connection->code, 0u);
    EXPECT_EQ(connection->address, "127.0.0.1:9443");
    EXPECT_EQ(connection->token, "room-token-1");
    EXPECT_EQ(connection->publicKey, "cHVibGljLWtleQ");
    EXPECT_EQ(connection->encryption, "RSA256");
    EXPECT_EQ(connection->supports, 1);
    EXPECT_EQ(connection->roomId, "room-1");
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kConnectionInfo).at(0).cookies.at("kak"),
              accessMemo.m_kaloSessionID.str());

    ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_ReportDeviceInfo(Device(), "room-1", accessMemo.m_kaloSessionID));
    ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_RemoveDevice(Device(), "room-1", accessMemo.m_kaloSessionID));
    ASSERT_TRUE(krctest::RunUntil([&] { return reported && removed; }));
    EXPECT_EQ(*reported, 0u);
    EXPECT_EQ(*removed, 0u);

    EXPECT_FALSE(env.LogShowsIssuedToken(log));
    EXPECT_FALSE(log.Contains(env.web().ActivationCode()));
    EXPECT_TRUE(log.Contains("NC_PostNotification: type = KRCSDKForThirdParty_OnExchangeNwsTokenDone"));
}

TEST_F(ThirdPartyWeb, BothRefreshesRenewTheTokensFromTheMemos) {
    Pair();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_RefreshNwsAccessToken("room-1", refreshMemo));
    ASSERT_TRUE(krctest::RunUntil([&] { return accessRefresh.has_value(); }));
    EXPECT_EQ(accessRefresh->code, 0u);
    EXPECT_TRUE(accessRefresh->access.hasNwsToken);
    EXPECT_NE(accessRefresh->access.nwsToken.str(), accessMemo.m_kaloSessionID.str());
    const auto access = env.web().RequestsTo(fakeweb::path::kAccessRefresh).at(0);
    EXPECT_EQ(access.headers.at("rfs-kak"), refreshMemo.m_kaloSessionID.str());
    EXPECT_EQ(access.cookies.at("fgp_rfs"), refreshMemo.m_fingerPrint.str());
    EXPECT_EQ(access.query.rfind("cv=", 0), 0u);

    ASSERT_TRUE(env.facade()->RefreshNwsRefreshToken("room-1", "room-1", accessMemo, refreshMemo));
    ASSERT_TRUE(krctest::RunUntil([&] { return rfsRefresh.has_value(); }));
    EXPECT_EQ(rfsRefresh->code, 0u);
    EXPECT_TRUE(rfsRefresh->refresh.hasNwsToken && rfsRefresh->access.hasNwsToken);
    const auto rfs = env.web().RequestsTo(fakeweb::path::kTokenRefresh).at(0);
    EXPECT_EQ(rfs.cookies.at("kak"), accessMemo.m_kaloSessionID.str());
    EXPECT_EQ(rfs.cookies.at("fgp_rfs"), refreshMemo.m_fingerPrint.str());
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
}

TEST_F(ThirdPartyWeb, RefusedTokensReachTheControllerWithTheCodesThatUnpair) {
    // A memo the web never issued: the access refresh is refused as an invalid token, the
    // refresh-token refresh as a refresh token that can no longer be refreshed.
    KRCNwsAuthSessionMemo stale;
    stale.UpdateTokenAndFingerPrint("a.b.c", Pmx::Time::Now(), "fgp_rfs", "x");
    ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_RefreshNwsAccessToken("room-1", stale));
    ASSERT_TRUE(env.facade()->RefreshNwsRefreshToken("room-1", "room-1", stale, stale));
    ASSERT_TRUE(krctest::RunUntil([&] { return accessRefresh && rfsRefresh; }));
    EXPECT_EQ(accessRefresh->code, 30021149u);
    EXPECT_FALSE(accessRefresh->access.hasNwsToken);
    EXPECT_EQ(rfsRefresh->code, 30055017u);
    EXPECT_FALSE(rfsRefresh->refresh.hasNwsToken);
}

TEST_F(ThirdPartyWeb, EveryFailureSwitchEndsInAFailureCode) {
    using fakeweb::Switch;
    constexpr unsigned kTransport = ~0u; // any transport failure code
    struct Case {
        const char *path;
        Switch sw;
        unsigned expected;
    };
    const Case cases[] = {
        {fakeweb::path::kTokenExchange, {Switch::ResultCode, 30021149}, 30021149},
        {fakeweb::path::kTokenExchange, {Switch::MissingSubMessage}, 5002},
        {fakeweb::path::kTokenExchange, {Switch::Malformed}, 5002},
        {fakeweb::path::kTokenExchange, {Switch::HttpError, 503}, 503},
        {fakeweb::path::kTokenExchange, {Switch::Drop}, kTransport},
        {fakeweb::path::kConnectionInfo, {Switch::ResultCode, 30021149}, 30021149},
        {fakeweb::path::kConnectionInfo, {Switch::MissingSubMessage}, 5002},
        {fakeweb::path::kConnectionInfo, {Switch::Malformed}, 5002},
        {fakeweb::path::kConnectionInfo, {Switch::HttpError, 401}, 401},
        {fakeweb::path::kConnectionInfo, {Switch::Drop}, kTransport},
        {fakeweb::path::kDeviceUpdate, {Switch::Malformed}, 5002},
        {fakeweb::path::kDeviceUpdate, {Switch::HttpError, 500}, 500},
    };
    Pair();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " switch " + std::to_string(c.sw.kind));
        env.web().ClearSwitches();
        env.web().SetSwitch(c.path, c.sw);
        exchange.reset();
        connection.reset();
        reported.reset();
        unsigned got = 0;
        if (std::string(c.path) == fakeweb::path::kTokenExchange) {
            ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_ExchangeNwsToken(env.web().ActivationCode(), Device(), "r"));
            ASSERT_TRUE(krctest::RunUntil([&] { return exchange.has_value(); }));
            got = exchange->code;
            EXPECT_FALSE(exchange->access.hasNwsToken);
        } else if (std::string(c.path) == fakeweb::path::kConnectionInfo) {
            ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_GetRoomConnectionInfo("r", accessMemo.m_kaloSessionID));
            ASSERT_TRUE(krctest::RunUntil([&] { return connection.has_value(); }));
            got = connection->code;
            EXPECT_TRUE(connection->address.empty());
        } else {
            ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_ReportDeviceInfo(Device(), "r", accessMemo.m_kaloSessionID));
            ASSERT_TRUE(krctest::RunUntil([&] { return reported.has_value(); }));
            got = *reported;
        }
        if (c.expected == kTransport) {
            EXPECT_GT(got, 0u); // the transport's own code
            EXPECT_LT(got, 100u);
        } else {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST_F(ThirdPartyWeb, ASlowReplyIsDeliveredOnlyWhenItArrives) {
    env.web().SetSwitch(fakeweb::path::kTokenExchange, {fakeweb::Switch::Slow, 0, 400});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(env.facade()->KRCSDKForThirdParty_ExchangeNwsToken(env.web().ActivationCode(), Device(), "room-1"));
    ASSERT_TRUE(krctest::RunUntil([&] { return exchange.has_value(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_EQ(exchange->code, 0u);
}

TEST_F(ThirdPartyWeb, TokensAreNeverSentToAHostThatIsNotTheMakers) {
    Pair();
    exchange.reset();
    env.web().ClearRequests();
    // The same server reached by its address: not the maker's host, so nothing carrying a token goes.
    env.api()->SetWebDomain("https://127.0.0.1:" + std::to_string(env.web().Port()));
    logging::ScopedLogCapture log;
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_GetRoomConnectionInfo("room-1", accessMemo.m_kaloSessionID));
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_ExchangeNwsToken(env.web().ActivationCode(), Device(), "room-1"));
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_RefreshNwsAccessToken("room-1", refreshMemo));
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.Requests().empty());
    EXPECT_FALSE(connection || exchange || accessRefresh);
    EXPECT_TRUE(log.Contains("KRCSDKForThirdParty_GetRoomConnectionInfo, Failed to emit request"));
}

TEST_F(ThirdPartyWeb, CallsThatCannotBeBuiltAreNotSent) {
    kWebService_Biz::KRCSDKForThirdPartyDeviceInfo noId = Device();
    noId.device_id = "";
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_ExchangeNwsToken("", Device(), "room-1"));
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_ExchangeNwsToken(env.web().ActivationCode(), noId, "room-1"));
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_ReportDeviceInfo(noId, "room-1", "t"));
    KRCNwsAuthSessionMemo memo;
    EXPECT_FALSE(env.facade()->RefreshNwsRefreshToken("", "room-1", memo, memo));
    // A fingerprint cookie with an empty name would break the cookie header: the module refuses it.
    EXPECT_FALSE(env.facade()->KRCSDKForThirdParty_RefreshNwsAccessToken("room-1", memo));
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.Requests().empty());
}
