// The pieces under the web calls: URL checks, byte streams, the request entity, the session memo,
// the token expiry, and the module's refusal of requests that could be misused.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/TestClock.h>
#include <webservice/Callbackable.h>

#include "KaloPresence/rooms.pb.h"
#include "Util/KRCNwsAuthSessionMemo.h"
#include "WebService/CKMSimpleJsonParser.h"
#include "WebService/PBByteStream.h"
#include "WebTestEnv.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;

TEST(KaloUrl, MakerHostCheck) {
    kNet::KaloUrlUtils utils;
    utils.SetDevelopmentDomain("kalodev.us");
    const std::pair<const char *, bool> cases[] = {
        {"https://kalo.us", true},
        {"kalo.us", true},
        {"http://api.kalo.us:8443/x", true},
        {"https://eu.kalo.com.cn/nws?x=1", true},
        {"https://kalodev.us", true},
        {"https://a.b.kalodev.us", true},
        {"https://kalo.us.evil.com", false},
        {"https://evil.com/kalo.us", false},
        {"https://kalo.us@evil.com", false},
        {"https://evilkalo.us", false},
        {"https://kalo.team", true},
        {"https://kalodev.us.evil.com", false},
        {"https://127.0.0.1:8443", false},
        {"", false},
        // A sub-domain whose name holds the domain earlier as well.
        {"https://a.kalodev.us.kalodev.us", true},
        {"https://kalo.us:123456", false},
        {"https://kalo.us/\nx", false},
        {"https://a..kalo.us", false},
        {"https://-.kalo.us:1/", true},
    };
    for (const auto &[url, maker] : cases)
        EXPECT_EQ(utils.IsKaloWebService(url), maker) << url;
}

// A URL of any length is judged, in one pass: the regular expressions it was matched with recursed
// once per character and overflowed the stack on a long one.
TEST(KaloUrl, MakerHostCheckOfALongUrl) {
    kNet::KaloUrlUtils utils;
    // 1 << 20 gives a path of 1,048,576 characters. The host in front decides alone, so the two
    // URLs with this same path get opposite answers.
    const std::string path(1 << 20, 'x');
    EXPECT_TRUE(utils.IsKaloWebService("https://api.kalo.us/" + path));
    EXPECT_FALSE(utils.IsKaloWebService("https://api.kalo.us.evil.example/" + path));
    std::string labels;
    for (int i = 0; i < 100000; ++i)
        labels += "a.";
    EXPECT_TRUE(utils.IsKaloWebService("https://" + labels + "kalo.com"));
}

// WithHttpsScheme replaces http in small or capital letters, adds the scheme to a bare host and
// leaves an https URL alone. PercentEncode works on bytes: é is C3 A9 in UTF-8 and becomes %C3%A9,
// while ~ stays as it is.
TEST(KaloUrl, SchemeAndEncoding) {
    EXPECT_EQ(kNet::WithHttpsScheme("http://kalo.us"), "https://kalo.us");
    EXPECT_EQ(kNet::WithHttpsScheme("HTTP://kalo.us"), "https://kalo.us");
    EXPECT_EQ(kNet::WithHttpsScheme("kalo.us"), "https://kalo.us");
    EXPECT_EQ(kNet::WithHttpsScheme("https://kalo.us"), "https://kalo.us");
    EXPECT_EQ(kNet::PercentEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    kNet::UrlParts p;
    // The brackets of an IPv6 address delimit the host and are not part of it, and #e ends the
    // query. User information and a port above 65535 make the split fail.
    ASSERT_TRUE(kNet::SplitUrl("https://[::1]:8443/a/b?c=d#e", p));
    EXPECT_EQ(p.host, "::1");
    EXPECT_EQ(p.port, 8443);
    EXPECT_EQ(p.path, "/a/b");
    EXPECT_EQ(p.query, "c=d");
    EXPECT_FALSE(kNet::SplitUrl("https://u@h", p));
    EXPECT_FALSE(kNet::SplitUrl("https://h:99999", p));
    EXPECT_FALSE(kNet::IsHttpToken(""));
    EXPECT_FALSE(kNet::IsHttpToken("a b"));
    EXPECT_FALSE(kNet::IsHttpToken("a=b"));
    EXPECT_TRUE(kNet::IsHttpToken("fgp_rfs"));
    EXPECT_FALSE(kNet::IsSafeHeaderValue("x\r\nSet-Cookie: y"));
}

TEST(ByteStream, LengthPrefixAndVarint) {
    us::kalo::web::kr::proto::Response empty;
    void *buffer = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(TX_webservice::PBToByteStream(&empty, buffer, size, 1));
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(static_cast<unsigned char *>(buffer)[0], 0);
    TX_webservice::FreePBByteStream(buffer, size);

    // A varint holds 7 bits of the number per byte, so the prefix grows at 2^7 = 128, 2^14 = 16384
    // and 2^21 = 2097152. Each pair of rows sits on both sides of one of these steps.
    const std::pair<size_t, uint32_t> prefix[] = {{127, 1},   {128, 2},     {16383, 2},
                                                  {16384, 3}, {2097151, 3}, {2097152, 4}};
    for (const auto &[payload, k] : prefix) {
        // A message of exactly payload bytes: field 3 (error_message) = tag, length varint, text.
        us::kalo::web::kr::proto::Response r;
        // The text has to be shorter than the payload by the tag and by its own length varint,
        // whose width depends on the text, so widths are tried in turn. For 16384 the first try,
        // 16382 characters, gives 1 + 2 + 16382 = 16385; the second, 16381, gives 16384 and ends
        // the loop.
        for (size_t lenBytes = 1; lenBytes <= 4 && r.ByteSizeLong() != payload; ++lenBytes)
            r.set_error_message(std::string(payload - 1 - lenBytes, 'x'));
        ASSERT_EQ(r.ByteSizeLong(), payload);
        ASSERT_TRUE(TX_webservice::PBToByteStream(&r, buffer, size, 1));
        EXPECT_EQ(size, payload + k) << payload;
        int32_t used = 0;
        EXPECT_EQ(TX_webservice::ReadRawVarint32(buffer, static_cast<int32_t>(size), used),
                  static_cast<int32_t>(payload));
        EXPECT_EQ(used, static_cast<int32_t>(k));
        TX_webservice::FreePBByteStream(buffer, size);
    }
    // Four bytes are refused with -1 and a count of 0, although 0x05 alone would be a whole
    // varint; the next buffer therefore has five. There 0xAC gives 44 with its continuation bit
    // set and 0x02 gives 2 x 128, so 44 + 256 = 300 from two bytes.
    const unsigned char four[] = {0x05, 0, 0, 0};
    int32_t used = 7;
    EXPECT_EQ(TX_webservice::ReadRawVarint32(four, 4, used), -1);
    EXPECT_EQ(used, 0);
    const unsigned char v300[] = {0xAC, 0x02, 0, 0, 0};
    EXPECT_EQ(TX_webservice::ReadRawVarint32(v300, 5, used), 300);
    EXPECT_EQ(used, 2);
    us::kalo::web::kr::proto::Response r;
    EXPECT_FALSE(TX_webservice::PBFromByteStream(&r, v300, 0));
}

namespace {
// Counts destructions through a pointer, so the test can still read the number after the handler
// is gone. The int must outlive the handler.
struct CountingHandler : TX_webservice::CallbackableEntity {
    explicit CountingHandler(int *d) : dead(d) {}
    ~CountingHandler() override { ++*dead; }
    CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
    int *dead;
};
struct Parser {
    void Parse(HttpRequestEntity *) { ++calls; }
    // At least a pointer wide: a call through a member pointer first reads the object's first word.
    long calls = 0;
};
} // namespace

TEST(RequestEntity, BindingCloneAndReferences) {
    int dead = 0;
    auto *handler = new CountingHandler(&dead);
    handler->AddRef();
    using Entity = TX_webservice::Callbackable<Parser, HttpRequestEntity>;
    auto *entity = new Entity(handler);
    entity->AddRef();
    // The handler has the test's reference and the entity's. The clone later adds a third, and its
    // release takes that one back; after entity->Release() only the test's is left, so dead stays
    // 0 until the last Release().
    EXPECT_EQ(handler->refCount, 2);
    EXPECT_EQ(entity->entityKind, 50013);
    Parser parser;
    entity->Invoke(); // nothing bound: nothing happens
    entity->boundProtocol = &parser;
    entity->Invoke();
    EXPECT_EQ(parser.calls, 0L);
    entity->boundParser = &Parser::Parse;
    entity->Invoke();
    EXPECT_EQ(parser.calls, 1L);

    entity->SetBody("abc", 3, TX_webservice::kBodyJson);
    entity->requestID = "TXWS-1";
    entity->SetReply("reply");
    // A clone takes over the handler and the body, but not the request id or the reply, which
    // belong to one sending. It starts at 0 references like a new entity, so AddRef() has to come
    // before Release().
    auto *clone = static_cast<Entity *>(entity->Clone());
    EXPECT_EQ(clone->refCount, 0);
    EXPECT_TRUE(clone->requestID.empty());
    EXPECT_EQ(clone->replyLength, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(clone->body), clone->bodyLength), "abc");
    EXPECT_EQ(handler->refCount, 3);
    clone->AddRef();
    clone->Release();
    entity->Release();
    EXPECT_EQ(dead, 0);
    handler->Release(); // the last reference
    EXPECT_EQ(dead, 1);
}

TEST(SessionMemo, RefreshBackOffAndExpiry) {
    const Pmx::Time t0 = Pmx::Time::FromTimeT(1800000000);
    KRCNwsAuthSessionMemo memo;
    EXPECT_TRUE(memo.CanEmitRefreshNwsRequest(t0));
    EXPECT_FALSE(memo.WillExpireInSeconds(t0, 60));
    EXPECT_FALSE(memo.IsExpiredTimeout(t0, 60));

    // Spacing 15 s x (retries + 1) after the last automatic start; a clock that went back allows.
    const std::tuple<int, int, bool> backoff[] = {{0, 14, false}, {0, 15, true},  {2, 44, false},
                                                  {2, 45, true},  {5, 89, false}, {1, -1, true}};
    // m_retryCount is set by hand so that each row stands alone. With 2 retries the wait is 15 x 3
    // = 45 s: 44 is refused and 45 allowed; with 5 it is 90, so 89 is still too early.
    for (const auto &[retries, elapsed, can] : backoff) {
        memo.m_retryCount = retries;
        memo.NotifyAutoRequestStart(t0);
        EXPECT_EQ(memo.CanEmitRefreshNwsRequest(t0 + Pmx::TimeDelta::FromSeconds(elapsed)), can)
            << retries << " retries, " << elapsed << " s";
    }
    // A complete update resets the spacing; a partial one keeps the retry count.
    memo.m_retryCount = 3;
    memo.UpdateTokenAndFingerPrint("tok", t0 + Pmx::TimeDelta::FromSeconds(100), "k", "");
    EXPECT_EQ(memo.m_retryCount, 3);
    memo.UpdateTokenAndFingerPrint("tok", t0 + Pmx::TimeDelta::FromSeconds(100), "k", "f");
    EXPECT_EQ(memo.m_retryCount, 0);
    // The token ends at t0 + 100. At t0 + 40 exactly 60 s are left, and the limit itself counts as
    // about to expire; at t0 there are still 100.
    EXPECT_TRUE(memo.WillExpireInSeconds(t0 + Pmx::TimeDelta::FromSeconds(40), 60));
    EXPECT_FALSE(memo.WillExpireInSeconds(t0, 60));

    // Clear keeps the session itself.
    memo.m_retryCount = 2;
    memo.Clear();
    EXPECT_EQ(memo.m_retryCount, 0);
    EXPECT_TRUE(memo.m_fingerPrint.empty());
    EXPECT_EQ(memo.m_state, 1 /* valid */);
    EXPECT_EQ(memo.m_kaloSessionID.str(), "tok");

    // An expiry report for another session must not end this one. NotifySessionExpired2 with the
    // matching id marks it expired but keeps the id, and clears m_expireTime. The time-out is then
    // counted from m_expiredAt: 60 s later is not yet past a limit of 60, 61 is.
    memo.NotifySessionExpired("other");
    EXPECT_EQ(memo.m_state, 1 /* valid */);
    EXPECT_TRUE(memo.m_expiredAt.is_null());
    EXPECT_FALSE(memo.m_expireTime.is_null());
    memo.NotifySessionExpired2("tok", 0);
    EXPECT_EQ(memo.m_state, 2 /* expired */);
    EXPECT_EQ(memo.m_kaloSessionID.str(), "tok");
    EXPECT_TRUE(memo.m_expireTime.is_null());
    const Pmx::Time at = memo.m_expiredAt;
    EXPECT_FALSE(memo.IsExpiredTimeout(at + Pmx::TimeDelta::FromSeconds(60), 60));
    EXPECT_TRUE(memo.IsExpiredTimeout(at + Pmx::TimeDelta::FromSeconds(61), 60));
}

// A secret that is replaced leaves none of its bytes behind in the buffer the new text takes over (a shorter
// text reuses it).
TEST(SessionMemo, ReplacedSecretsLeaveNoBytesBehind) {
    const std::string old(64, 'S');
    const Pmx::Time expiry = Pmx::Time::FromTimeT(1800000000);
    struct Case {
        const char *what;
        std::function<void(KRCNwsAuthSessionMemo &)> replace;
        std::vector<Pmx::CSensitiveStringT<char> KRCNwsAuthSessionMemo::*> wiped;
    };
    const Case cases[] = {
        {"a new token and fingerprint",
         [&](KRCNwsAuthSessionMemo &m) { m.UpdateTokenAndFingerPrint("t", expiry, "k", "f"); },
         {&KRCNwsAuthSessionMemo::m_kaloSessionID, &KRCNwsAuthSessionMemo::m_fingerPrintKey,
          &KRCNwsAuthSessionMemo::m_fingerPrint}},
        {"a cleared memo",
         [](KRCNwsAuthSessionMemo &m) { m.Clear(); },
         {&KRCNwsAuthSessionMemo::m_fingerPrintKey, &KRCNwsAuthSessionMemo::m_fingerPrint}},
        {"an expiry that clears the credential",
         [&](KRCNwsAuthSessionMemo &m) { m.NotifySessionExpired(Text(old.c_str())); },
         {&KRCNwsAuthSessionMemo::m_kaloSessionID}},
    };
    for (const Case &c : cases) {
        KRCNwsAuthSessionMemo memo;
        memo.UpdateTokenAndFingerPrint(Text(old.c_str()), expiry, Text(old.c_str()), Text(old.c_str()));
        std::vector<const char *> buffers;
        for (auto member : c.wiped)
            buffers.push_back((memo.*member).c_str());
        c.replace(memo);
        for (size_t i = 0; i < c.wiped.size(); ++i) {
            // This must hold before the next line reads 64 bytes from the old address: only while
            // the string still uses the same buffer is that memory its own. The view reaches past
            // the end of the new text on purpose, where old S characters would remain.
            ASSERT_EQ((memo.*c.wiped[i]).c_str(), buffers[i]) << c.what << ": the buffer is kept";
            EXPECT_EQ(std::string_view(buffers[i], old.size()).find('S'), std::string_view::npos) << c.what;
        }
    }
}

namespace {
// Encodes through the module and copies the result before giving the buffer back with FreeBuffer.
// The = padding is cut off because the parts of a JWT are written without it. A failed encoding
// comes back as an empty string.
std::string Encode64(TX_webservice::ITXWebServiceAPI *api, const std::string &s) {
    unsigned char *out = nullptr;
    unsigned int n = 0;
    if (!api->Base64Encode(reinterpret_cast<const unsigned char *>(s.data()), static_cast<unsigned>(s.size()), &out,
                           &n))
        return std::string();
    std::string text(reinterpret_cast<char *>(out), n);
    api->FreeBuffer(out);
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    return text;
}
} // namespace

TEST(TokenExpiry, LifetimeOfThePayloadCountedFromNow) {
    webtest::WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    const auto jwt = [&](const std::string &payload) { return "h." + Encode64(env.api(), payload) + ".s"; };
    const std::pair<std::string, int64_t> cases[] = {
        {jwt(R"({"iat":1000,"exp":4600})"), 3600},
        {jwt(R"({"iat":1900000000,"exp":1900000060})"), 60},
        {jwt(R"({"iat":1000,"exp":"4600"})"), -1000}, // a non-integer exp counts as 0
        {jwt(R"({"sub":"x"})"), 0},
        // Numbers beyond 64 bits count as 0; a lifetime no token has (the subtraction would overflow, or
        // beyond a century) leaves the default.
        {jwt(R"({"iat":0,"exp":18446744073709551615})"), 0},
        {jwt(R"({"iat":-1,"exp":1e19})"), 1},
        {jwt(R"({"iat":-9223372036854775808,"exp":9223372036854775807})"), 7200},
        {jwt(R"({"iat":0,"exp":3200000000})"), 7200},
        {jwt("not json"), 7200},
        {jwt("[4600]"), 0}, // JSON, but neither member
        {"no-dots", 7200},
        {"h..s", 7200},
        {"h.%%%.s", 7200},
    };
    // A still clock: "now" inside the call is the test's "now", so negative lifetimes are exact too.
    Pmx::TestClock clock;
    for (const auto &[token, seconds] : cases) {
        // The result is now + (exp - iat), not exp itself: iat 1000 and exp 4600 lie far in the
        // past and still give 3600 s from now. A payload that cannot be read gives the 7200 passed
        // in, while a JSON text lacking both members gives 0 - 0 = 0.
        const Pmx::Time t = env.facade()->GetTokenExpireTimeFrom(token, 7200);
        EXPECT_EQ((t - clock.Now()).InSeconds(), seconds) << token;
    }
}

TEST(ModuleEntity, RequestsThatCouldBeMisusedAreRefused) {
    webtest::WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    struct Case {
        const char *what;
        std::function<void(HttpRequestEntity &)> spoil;
    };
    // Each row spoils one thing in a request that is otherwise accepted. The plain http row swaps
    // the five characters "https" for "http". The last two rows name a host that is not the
    // development domain localhost, where a session token or the rfs-kak header must not go.
    const Case cases[] = {
        {"CR LF in a header value", [](HttpRequestEntity &e) { e.headers["X-Note"] = "a\r\nSet-Cookie: x=y"; }},
        {"header name not a token", [](HttpRequestEntity &e) { e.headers["Bad Name"] = "v"; }},
        {"cookie name not a token", [](HttpRequestEntity &e) { e.cookies["a;b"] = "v"; }},
        {"empty cookie name", [](HttpRequestEntity &e) { e.cookies[""] = "v"; }},
        {"semicolon in a cookie value", [](HttpRequestEntity &e) { e.cookies["kak"] = "v; admin=1"; }},
        {"LF in a cookie value", [](HttpRequestEntity &e) { e.cookies["kak"] = "v\n"; }},
        {"plain http", [](HttpRequestEntity &e) { e.url = e.url.str().replace(0, 5, "http"); }},
        {"session token to another host",
         [](HttpRequestEntity &e) {
             e.url = "https://127.0.0.1/x";
             e.sessionToken = "s";
             e.sessionTokenCookieNames.push_back("kak");
         }},
        {"token header to another host",
         [](HttpRequestEntity &e) {
             e.url = "https://127.0.0.1/x";
             e.headers["rfs-kak"] = "t";
         }},
    };
    int dead = 0;
    for (const Case &c : cases) {
        auto *handler = new CountingHandler(&dead);
        handler->AddRef();
        auto *entity = new TX_webservice::Callbackable<Parser, HttpRequestEntity>(handler);
        entity->AddRef();
        entity->url = env.web().Domain() + "/nws/kr/2.0/core/kp/op";
        c.spoil(*entity);
        EXPECT_FALSE(env.api()->EmitEntity(entity)) << c.what;
        // Still 1 means the module kept no reference of its own to a refused entity. The releases
        // below then destroy the entity and its handler, and dead counts one handler for each row.
        EXPECT_EQ(entity->refCount, 1) << c.what;
        entity->Release();
        handler->Release();
    }
    EXPECT_EQ(dead, static_cast<int>(std::size(cases)));
    // Without the barrier an empty list could just mean that a request was still on its way.
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.Requests().empty());
}

namespace {
// A reply parser that asks the module whether its call is still current.
struct CurrentAsker {
    void Parse(HttpRequestEntity *e) {
        ++calls;
        current = api->IsRequestCurrent(e);
    }
    TX_webservice::ITXWebServiceAPI *api = nullptr;
    long calls = 0;
    bool current = false;
};
} // namespace

// A call is current from its acceptance until its completion has run, and not once cancelled.
TEST(ModuleEntity, ACallIsCurrentFromItsAcceptanceToTheEndOfItsCompletion) {
    webtest::WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    int dead = 0;
    auto *handler = new CountingHandler(&dead);
    handler->AddRef();
    CurrentAsker asker;
    asker.api = env.api();
    using Entity = TX_webservice::Callbackable<CurrentAsker, HttpRequestEntity>;
    auto make = [&] {
        auto *e = new Entity(handler);
        e->AddRef();
        e->boundProtocol = &asker;
        e->boundParser = &CurrentAsker::Parse;
        e->url = env.web().Domain() + "/nws/kr/2.0/core/kp/op";
        return e;
    };
    Entity *answered = make();
    EXPECT_FALSE(env.api()->IsRequestCurrent(answered)); // not accepted yet
    EXPECT_FALSE(env.api()->IsRequestCurrent(nullptr));
    ASSERT_TRUE(env.api()->EmitEntity(answered));
    EXPECT_TRUE(env.api()->IsRequestCurrent(answered));
    ASSERT_TRUE(krctest::RunUntil([&] { return asker.calls == 1; }));
    EXPECT_TRUE(asker.current); // asked by its own reply parser
    EXPECT_FALSE(env.api()->IsRequestCurrent(answered));

    Entity *cancelled = make();
    ASSERT_TRUE(env.api()->EmitEntity(cancelled));
    // The test sets no requestID; the emit has filled it in, and cancelling goes by it. The
    // barrier then gives a late reply time to arrive, and calls staying at 1 shows that the
    // cancelled entity's parser did not run.
    EXPECT_TRUE(env.api()->CancelRequest(cancelled->requestID));
    EXPECT_FALSE(env.api()->IsRequestCurrent(cancelled));
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(asker.calls, 1);
    answered->Release();
    cancelled->Release();
    handler->Release();
}

TEST(SimpleJson, FlatObjectsOnly) {
    TX_webservice::CKMSimpleJsonParser parser;
    Text v;
    EXPECT_TRUE(parser.Parse("{}"));
    EXPECT_FALSE(parser.Query("a", v));
    EXPECT_FALSE(parser.Parse(""));
    logging::ScopedLogCapture log;
    EXPECT_FALSE(parser.Parse("[\"secret-value\"]"));
    EXPECT_EQ(log.Count("[CKMSimpleJsonParser::Parse] Wrong format for JSON string:"), 1u);
    EXPECT_FALSE(log.Contains("secret-value"));

    // The rules seen in this one object: a comma ends a member even inside quotes, so note is left
    // with "a; an empty string keeps its two quotes; a number is returned as its text; the later
    // of two equal keys wins; a key without quotes or without a value is not found.
    ASSERT_TRUE(parser.Parse(R"({ "name" : "Ann Lee", "id": 42, "note": "a, b", bare: 1, "e": "", "k":"x:y",
                               "dup": 1, "dup": 2, "x"})"));
    const std::pair<const char *, const char *> found[] = {{"name", "Ann Lee"}, {"id", "42"}, {"note", "\"a"},
                                                           {"e", "\"\""},       {"k", "x:y"}, {"dup", "2"}};
    for (const auto &[key, value] : found) {
        v = "?";
        EXPECT_TRUE(parser.Query(key, v)) << key;
        EXPECT_EQ(v.str(), value) << key;
    }
    v = "kept";
    EXPECT_FALSE(parser.Query("bare", v));
    EXPECT_FALSE(parser.Query("x", v));
    EXPECT_FALSE(parser.Query("", v));
    EXPECT_EQ(v.str(), "kept");
}

TEST(DisplayDomain, CloudAddressesShowThePublicAddressOfTheirCloud) {
    webtest::WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    const std::pair<const char *, const char *> cases[] = {
        {"https://acme.kalo.us", "https://kalo.us"},
        {"https://eu.kalo.com.cn", "https://kalo.us"},
        {"https://x.kalogovmil.us", "https://kalogovmil.us"},
        {"https://kalogov.com", "https://kalogov.com"},
        {"https://rooms.example.com", "https://rooms.example.com"},
    };
    // The displayed address follows the domain set through the module's API. Hosts under a cloud
    // domain lose their sub-domain, and eu.kalo.com.cn is shown as kalo.us; a domain outside the
    // clouds, such as rooms.example.com, is shown unchanged.
    for (const auto &[domain, shown] : cases) {
        env.api()->SetWebDomain(domain);
        EXPECT_EQ(env.facade()->DisplayWebDomain().str(), shown) << domain;
    }
}
