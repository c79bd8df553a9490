// Sign-in against the fake web's sign-in host: the flow through a multi-factor code to a session,
// the one-time-code and recaptcha steps, the browser sign-in with its PKCE verifier, and every
// sign-in call's success and failures at its router key. No password, code or token is logged.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <httplib.h>

#include "Common/KRCCommonService.h"
#include "FakeSignIn.h"
#include "ModuleFaces.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;
using Sensitive = Pmx::CSensitiveStringT<char>;

namespace {

struct Post {
    std::string key, id;
    unsigned code = 0;
    std::string text; // the token, address or account the post carries
};

class SignInWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        auto *r = env.router();
        r->AddObserver(KEY_OnLoginFinished, this,
                       KRCWebServiceReceiver::LoginDone([this](const TX_webservice::LoginResponse_s &l) {
                           logins.push_back(l);
                           posts.push_back({KEY_OnLoginFinished, "", static_cast<unsigned>(l.result), l.token.str()});
                       }));
        r->AddObserver(KEY_OnRequestOAuthTokenWithCodeFinished, this,
                       KRCWebServiceReceiver::OAuthTokenDone(
                           [this](const Text &id, unsigned code, const Sensitive &token, const Text &account) {
                               posts.push_back({KEY_OnRequestOAuthTokenWithCodeFinished, id.str(), code,
                                                token.str() + "|" + account.str()});
                           }));
        r->AddObserver(KEY_OnRequestMFACodeFinished, this,
                       KRCWebServiceReceiver::MFACodeDone([this](const Text &id, unsigned op, unsigned code) {
                           posts.push_back({KEY_OnRequestMFACodeFinished, id.str(), code, std::to_string(op)});
                       }));
        r->AddObserver(KEY_OnRequestResendOTPCodeFinished, this,
                       KRCWebServiceReceiver::ResendOTPDone([this](const Text &id, unsigned code) {
                           posts.push_back({KEY_OnRequestResendOTPCodeFinished, id.str(), code, ""});
                       }));
        r->AddObserver(KEY_OnQuerySSOVanityURLFinished, this,
                       KRCWebServiceReceiver::VanityURLDone([this](const Text &id, unsigned code, const Text &url) {
                           posts.push_back({KEY_OnQuerySSOVanityURLFinished, id.str(), code, url.str()});
                       }));
        r->AddObserver(KEY_OnRecaptchaRequest, this,
                       KRCWebServiceReceiver::RecaptchaRequested(
                           [this](const TX_webservice::RecaptchaInfo_s &i) { recaptchas.push_back(i); }));
        r->AddObserver(KEY_OnUpdateLoginToken, this, KRCWebServiceReceiver::LoginTokenUpdated([this](const Text &t) {
                           loginTokens.push_back(t.str());
                       }));
    }
    void TearDown() override { env.router()->RemoveObserver(this); }
    // The next post (after the ones seen so far).
    Post Next() {
        const size_t want = seen + 1;
        EXPECT_TRUE(krctest::RunUntil([&] { return posts.size() >= want; })) << "a post on webServiceRouter";
        return posts.size() >= want ? posts[seen++] : Post{"(none)", "", 0, ""};
    }
    std::string Form(const char *path) {
        const auto sent = env.web().RequestsTo(path);
        return sent.empty() ? std::string() : sent.back().body;
    }

    WebEnv env;
    std::vector<Post> posts;
    size_t seen = 0;
    std::vector<TX_webservice::LoginResponse_s> logins;
    std::vector<TX_webservice::RecaptchaInfo_s> recaptchas;
    std::vector<std::string> loginTokens;
};

// The value of a query parameter of url.
std::string QueryValue(const std::string &url, const std::string &name) {
    const size_t at = url.find(name + "=");
    if (at == std::string::npos) return std::string();
    const size_t start = at + name.size() + 1;
    return url.substr(start, url.find('&', start) - start);
}

} // namespace

TEST_F(SignInWeb, PasswordSignInGoesThroughAMultiFactorCodeToASession) {
    fakeweb::SetFakeAccount(env.web(), "mfa@example.test", {"pw-Secret-77", fakeweb::FakeAccount::Mfa});
    logging::ScopedLogCapture log;

    ASSERT_EQ(env.facade()->Login("mfa@example.test", Sensitive("pw-Secret-77"), ""), 1);
    Post p = Next();
    EXPECT_EQ(p.key, KEY_OnLoginFinished);
    EXPECT_EQ(p.code, static_cast<unsigned>(fakeweb::kSignInMfaRequired));
    ASSERT_EQ(logins.back().needMfa, 1);
    const std::string mfaToken = logins.back().mfa.textE.str();
    EXPECT_FALSE(mfaToken.empty());
    EXPECT_TRUE(env.api()->GetKaloSessionID().empty());

    // A method out of range asks by method 1; the operation code of the result is always 8.
    ASSERT_EQ(env.facade()->RequestMFACode(mfaToken, static_cast<KRCMultiFactorAuthType>(7)), 1);
    p = Next();
    EXPECT_EQ(p.key, KEY_OnRequestMFACodeFinished);
    EXPECT_EQ(p.code, 0u);
    EXPECT_EQ(p.text, "8");
    EXPECT_NE(Form(fakeweb::path::kMfaCode).find("method=1"), std::string::npos);

    const std::string code = fakeweb::LastSentCode(env.web());
    ASSERT_FALSE(code.empty());
    ASSERT_EQ(env.facade()->ConfirmMultiFactorAuth(mfaToken, "000000", KRCMultiFactorAuthType_SMS), 1);
    EXPECT_EQ(Next().code, static_cast<unsigned>(fakeweb::kSignInBadCode));
    ASSERT_EQ(env.facade()->ConfirmMultiFactorAuth(mfaToken, code, KRCMultiFactorAuthType_SMS), 1);
    p = Next();
    EXPECT_EQ(p.key, KEY_OnLoginFinished);
    ASSERT_EQ(p.code, 0u);
    EXPECT_TRUE(env.web().IsIssued(p.text));
    EXPECT_EQ(logins.back().email.str(), "mfa@example.test");
    EXPECT_EQ(env.api()->GetKaloSessionID().str(), p.text); // the session of the account's calls
    ASSERT_EQ(loginTokens.size(), 1u);
    EXPECT_TRUE(env.web().IsIssued(loginTokens[0]));

    // Signed out: the session goes with the sign-out, which posts nothing.
    const size_t before = posts.size();
    ASSERT_EQ(env.facade()->LogoutWebService(), 1);
    EXPECT_TRUE(env.api()->GetKaloSessionID().empty());
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kSignOut).size() == 1; }));
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kSignOut)[0].cookies.at("kak"), p.text);
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(posts.size(), before);
    EXPECT_EQ(env.facade()->LogoutWebService(), 0); // nobody signed in: nothing sent

    for (const std::string &secret : {std::string("pw-Secret-77"), code, mfaToken})
        EXPECT_FALSE(log.Contains(secret)) << "a secret of length " << secret.size() << " was logged";
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
    EXPECT_TRUE(log.Contains("password length 12"));
}

TEST_F(SignInWeb, OneTimeCodeAndRecaptchaStepsEndInASession) {
    using fakeweb::FakeAccount;
    fakeweb::SetFakeAccount(env.web(), "otp@example.test", {"pw-otp", FakeAccount::Otp});
    fakeweb::SetFakeAccount(env.web(), "rc@example.test", {"pw-rc", FakeAccount::Recaptcha});
    logging::ScopedLogCapture log;

    EXPECT_EQ(env.facade()->VerifyOTPWithCode("123456"), 0); // no one-time-code step held
    ASSERT_EQ(env.facade()->Login("otp@example.test", Sensitive("pw-otp"), ""), 1);
    EXPECT_EQ(Next().code, static_cast<unsigned>(fakeweb::kSignInOtpRequired));
    EXPECT_EQ(logins.back().needOtp, 1);
    ASSERT_EQ(env.facade()->RequestResendOTPCode(), 1);
    Post p = Next();
    EXPECT_EQ(p.key, KEY_OnRequestResendOTPCodeFinished);
    EXPECT_EQ(p.code, 0u);
    const std::string otp = fakeweb::LastSentCode(env.web());
    ASSERT_EQ(env.facade()->VerifyOTPWithCode(otp), 1);
    EXPECT_EQ(Next().code, 0u);
    EXPECT_FALSE(env.api()->GetKaloSessionID().empty());
    EXPECT_EQ(env.facade()->RequestResendOTPCode(), 0); // the step is over

    ASSERT_EQ(env.facade()->Login("rc@example.test", Sensitive("pw-rc"), ""), 1);
    EXPECT_EQ(Next().code, static_cast<unsigned>(fakeweb::kSignInRecaptchaRequired));
    ASSERT_TRUE(krctest::RunUntil([&] { return recaptchas.size() == 1; }));
    EXPECT_EQ(recaptchas[0].text1.str(), "site-key-1");
    EXPECT_EQ(recaptchas[0].value32, 2);
    ASSERT_EQ(env.facade()->RefreshRecaptcha(), 1);
    ASSERT_TRUE(krctest::RunUntil([&] { return recaptchas.size() == 2; }));
    EXPECT_EQ(recaptchas[1].text2.str(), "https://localhost/recaptcha/refreshed");
    ASSERT_EQ(env.facade()->ConfirmRecaptchaChallenge("wrong", 2), 1);
    EXPECT_EQ(Next().code, static_cast<unsigned>(fakeweb::kSignInBadCode));
    ASSERT_EQ(env.facade()->ConfirmRecaptchaChallenge(fakeweb::kRecaptchaAnswer, 2), 1);
    EXPECT_EQ(Next().code, 0u);
    EXPECT_EQ(logins.back().email.str(), "rc@example.test");

    for (const std::string &secret :
         {std::string("pw-rc"), std::string("pw-otp"), otp, std::string(fakeweb::kRecaptchaAnswer)})
        EXPECT_FALSE(log.Contains(secret)) << "a secret of length " << secret.size() << " was logged";
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
}

TEST_F(SignInWeb, BrowserSignInCarriesAnS256ChallengeOfAFreshVerifier) {
    const std::string google = env.facade()->GenerateGoogleAuthLoginUrl().str();
    const std::string challenge = QueryValue(google, "code_challenge");
    EXPECT_EQ(google, "https://signin.kalo.us/client_google_signin?code_challenge=" + challenge +
                          "&ver=6.5.0.812&from=krc&mode=token2");
    const std::string verifier = env.facade()->GetCodeVerifier(challenge).str();
    ASSERT_GE(verifier.size(), 43u);
    ASSERT_LE(verifier.size(), 128u);
    EXPECT_EQ(verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"),
              std::string::npos);
    EXPECT_EQ(fakeweb::S256Challenge(verifier), challenge);

    const std::string facebook = env.facade()->GenerateFacebookAuthLoginUrl().str();
    const std::string second = QueryValue(facebook, "code_challenge");
    EXPECT_EQ(facebook,
              std::string(DefaultPublicWebDomain()) + "/client_facebook_signin?code_challenge=" + second + "&from=krc");
    EXPECT_NE(second, challenge);
    EXPECT_NE(env.facade()->GetCodeVerifier(second).str(), verifier);

    EXPECT_TRUE(env.facade()->GenerateSSOAuthLoginUrl("").empty());
    const std::string sso = env.facade()->GenerateSSOAuthLoginUrl("https://corp.example/").str();
    EXPECT_EQ(sso.rfind("https://corp.example//saml/login?km-cid=", 0), 0u) << sso;
    EXPECT_EQ(QueryValue(sso, "km-cid"),
              env.api()->GetSignInAPI()->GetClientIdFromGUID(env.common()->OnGetClientGUID()).str());
    EXPECT_EQ(env.api()->GetSignInAPI()->GetClientIdFromGUID("0F8E2D6C-1111-4222-8333-944455556666").str().size(), 32u);
    EXPECT_NE(sso.find("&from=krc"), std::string::npos);
    EXPECT_EQ(sso.find("ver="), std::string::npos);

    // The browser comes back with a code; only the matching verifier exchanges it.
    const std::string code = fakeweb::AuthorizeInBrowser(env.web(), challenge);
    EXPECT_EQ(env.facade()->RequestOAuthToken(code, verifier, static_cast<TX_webservice::KaloSnsType>(2)), 0);
    ASSERT_EQ(
        env.facade()->RequestOAuthToken(code, env.facade()->GetCodeVerifier(second), TX_webservice::KaloSnsType_Apple),
        1);
    EXPECT_EQ(Next().code, static_cast<unsigned>(fakeweb::kOAuthCodeRefused));
    const std::string code2 = fakeweb::AuthorizeInBrowser(env.web(), challenge);
    ASSERT_EQ(env.facade()->RequestOAuthToken(code2, verifier, TX_webservice::KaloSnsType_Apple), 1);
    const Post p = Next();
    EXPECT_EQ(p.key, KEY_OnRequestOAuthTokenWithCodeFinished);
    EXPECT_EQ(p.code, 0u);
    EXPECT_TRUE(env.web().IsIssued(p.text.substr(0, p.text.find('|'))));
    EXPECT_EQ(p.text.substr(p.text.find('|') + 1), "apple@example.test");

    env.facade()->CleanupCodeVerifier();
    EXPECT_TRUE(env.facade()->GetCodeVerifier(challenge).empty());
    EXPECT_TRUE(env.facade()->GetCodeVerifier(second).empty());
}

TEST_F(SignInWeb, EveryCallEndsAtItsKeyOnSuccessAndOnEachFailure) {
    kwebtest::TestPki otherPki;
    ASSERT_TRUE(otherPki.ok());
    fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
    ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();
    const std::string refreshToken = env.web().IssueToken("refresh", 3600);
    const std::string challenge = fakeweb::S256Challenge("v-0123456789012345678901234567890123456789");

    struct Call {
        const char *name;
        const char *path;
        const char *key;
        std::function<int(KRCWebService &, WebEnv &)> run;
    };
    const Call calls[] = {
        {"password", fakeweb::path::kSignInPassword, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) { return f.Login("user@example.test", Sensitive("pass-word-1"), ""); }},
        {"refresh token", fakeweb::path::kSignInRefresh, KEY_OnLoginFinished,
         [&](KRCWebService &f, WebEnv &) {
             return f.LoginWithKaloRefreshToken(Sensitive(refreshToken), "", TX_webservice::KaloSnsType_Default);
         }},
        {"google token", fakeweb::path::kSignInGoogle, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) { return f.LoginGoogleByAccessToken("g-token", "g@example.test"); }},
        {"google code", fakeweb::path::kSignInGoogle, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) { return f.LoginWithGoogleOauth("g-code", "g-verifier"); }},
        {"sso", fakeweb::path::kSignInSso, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) { return f.LoginWithSSOToken("sso-token", "corp", "", ""); }},
        {"facebook", fakeweb::path::kSignInFacebook, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) { return f.LoginWithFacebookToken("fb-token", "", "", ""); }},
        {"oauth token", fakeweb::path::kSignInOAuth, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) {
             return f.LoginWithOAuthToken(Sensitive("apple-token"), "a@example.test", "",
                                          TX_webservice::KaloSnsType_Apple);
         }},
        {"binding code", fakeweb::path::kSignInCode, KEY_OnLoginFinished,
         [](KRCWebService &f, WebEnv &) { return f.LoginWithBindingCode("BIND-CODE-1", "dev-1", "", ""); }},
        {"code exchange", fakeweb::path::kOAuthToken, KEY_OnRequestOAuthTokenWithCodeFinished,
         [&](KRCWebService &f, WebEnv &e) {
             return f.RequestOAuthToken(fakeweb::AuthorizeInBrowser(e.web(), challenge),
                                        "v-0123456789012345678901234567890123456789", TX_webservice::KaloSnsType_Apple);
         }},
        {"vanity address", fakeweb::path::kSsoVanity, KEY_OnQuerySSOVanityURLFinished,
         [](KRCWebService &f, WebEnv &) { return f.QuerySSOVanityURL("corp"); }},
    };
    enum Outcome { Success, HttpError, Malformed, NoToken, Dropped, CertificateRefused };
    const Outcome outcomes[] = {Success, HttpError, Malformed, NoToken, Dropped, CertificateRefused};
    for (const Call &call : calls)
        for (Outcome outcome : outcomes) {
            SCOPED_TRACE(std::string(call.name) + ", outcome " + std::to_string(outcome));
            env.web().ClearSwitches();
            env.api()->SetWebDomain(outcome == CertificateRefused ? untrusted.Domain() : env.web().Domain());
            if (outcome == HttpError) env.web().SetSwitch(call.path, {fakeweb::Switch::HttpError, 503});
            if (outcome == Malformed) env.web().SetSwitch(call.path, {fakeweb::Switch::Malformed});
            if (outcome == NoToken) env.web().SetSwitch(call.path, {fakeweb::Switch::MissingSubMessage});
            if (outcome == Dropped) env.web().SetSwitch(call.path, {fakeweb::Switch::Drop});
            ASSERT_EQ(call.run(*env.facade(), env), 1);
            const Post p = Next();
            EXPECT_EQ(p.key, call.key);
            switch (outcome) {
            case Success:
                EXPECT_EQ(p.code, 0u);
                EXPECT_FALSE(p.text.empty());
                break;
            case HttpError:
                EXPECT_EQ(p.code, 503u);
                break;
            case Malformed:
            case NoToken: // a success without what it is for is not a success
                EXPECT_EQ(p.code, 5002u);
                break;
            case Dropped:
                EXPECT_TRUE(p.code > 0 && p.code < 100) << p.code; // the transport's code
                break;
            case CertificateRefused:
                EXPECT_EQ(p.code, 60u);
                EXPECT_TRUE(untrusted.Requests().empty());
                break;
            }
        }
    env.api()->SetWebDomain(env.web().Domain());
}

TEST_F(SignInWeb, CallsWithoutTheirInputsSendNothing) {
    KRCWebService &f = *env.facade();
    const int sent[] = {
        f.LoginWithOAuthToken(Sensitive(""), "a", "", TX_webservice::KaloSnsType_Apple),
        f.LoginWithOAuthToken(Sensitive("t"), "", "", TX_webservice::KaloSnsType_Apple),
        f.LoginWithOAuthToken(Sensitive("t"), "a", "", static_cast<TX_webservice::KaloSnsType>(2)),
        f.RequestOAuthToken("", "v", TX_webservice::KaloSnsType_Apple),
        f.RequestOAuthToken("c", "", TX_webservice::KaloSnsType_Apple),
        f.RequestOAuthToken("c", "v", TX_webservice::KaloSnsType_Default),
        f.LoginWithBindingCode("", "dev", "", ""),
        f.LoginWithBindingCode("code", "", "", ""),
        f.ConfirmRecaptchaChallenge("answer", 1), // no challenge held
        f.RefreshRecaptcha(),
    };
    for (int s : sent)
        EXPECT_EQ(s, 0);
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.Requests().empty());

    // The binding-code sign-in carries the device id always and its third text only when given.
    ASSERT_EQ(f.LoginWithBindingCode("BIND-CODE-1", "dev-1", "", "extra-4"), 1);
    EXPECT_EQ(Next().code, 0u);
    const std::string form = Form(fakeweb::path::kSignInCode);
    EXPECT_NE(form.find("device.text1=dev-1"), std::string::npos);
    EXPECT_EQ(form.find("device.text3"), std::string::npos);
    EXPECT_NE(form.find("client=26"), std::string::npos);
    EXPECT_NE(form.find("extra=extra-4"), std::string::npos);
}

TEST_F(SignInWeb, ARefreshedAccessKeyIsPostedAndASignOutReportIsNot) {
    std::vector<std::pair<unsigned, std::string>> kaks;
    env.router()->AddObserver(KEY_OnRefreshKAKReturn, &kaks,
                              KRCWebServiceReceiver::KAKRefreshed(
                                  [&](unsigned code, const Sensitive &kak) { kaks.emplace_back(code, kak.str()); }));
    logging::ScopedLogCapture log;
    FacadeFaces own(env.common());
    TX_webservice::ITXWebServiceSink &receiver = *own.api.result; // as the module reports
    receiver.User_OnRefreshKAKReturn({0, Sensitive("")});         // an empty token is still posted
    receiver.User_OnRefreshKAKReturn({7, Sensitive("kak-Secret-1")});
    receiver.SinkLogout("TXWS-1", 0);
    env.router()->RemoveObserver(&kaks);
    EXPECT_EQ(kaks, (std::vector<std::pair<unsigned, std::string>>{{0, ""}, {7, "kak-Secret-1"}}));
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(log.Contains("kak-Secret-1"));
    EXPECT_TRUE(log.Contains("NC_PostNotification: type = OnRefreshKAKReturn"));
}

// A number of a sign-in reply that does not fit what it is read into (beyond 64 bits, a text, an array,
// an object) is taken as absent; the reply is read as if it were missing, and nothing throws.
TEST_F(SignInWeb, NumbersThatDoNotFitAreTakenAsAbsent) {
    const std::string challenge = fakeweb::S256Challenge("v-0123456789012345678901234567890123456789");
    const char *const values[] = {"18446744073709551615", "1e19", "-1e300", "\"3600\"", "[3600]", "{}"};
    for (const std::string value : values) {
        SCOPED_TRACE(value);
        const auto reply = [](std::string body) {
            return [body](const httplib::Request &, httplib::Response &res, auto &) {
                res.set_content(body, "application/json");
            };
        };
        env.web().Route(
            "POST", fakeweb::path::kOAuthToken,
            reply(R"({"code":0,"access_token":"t-1","account":"a@example.test","expires_in":)" + value + "}"));
        ASSERT_EQ(env.facade()->RequestOAuthToken(fakeweb::AuthorizeInBrowser(env.web(), challenge),
                                                  "v-0123456789012345678901234567890123456789",
                                                  TX_webservice::KaloSnsType_Apple),
                  1);
        const Post p = Next();
        EXPECT_EQ(p.key, KEY_OnRequestOAuthTokenWithCodeFinished);
        EXPECT_EQ(p.code, 0u);
        EXPECT_EQ(p.text, "t-1|a@example.test");

        env.web().Route("POST", fakeweb::path::kSignInPassword,
                        reply(R"({"code":)" + std::to_string(fakeweb::kSignInRecaptchaRequired) +
                              R"(,"recaptcha":{"session":"s-1","key":"k-1","expires_at":)" + value + R"(,"kind":)" +
                              value + "}}"));
        const size_t before = recaptchas.size();
        ASSERT_EQ(env.facade()->Login("user@example.test", Sensitive("pass-word-1"), ""), 1);
        EXPECT_EQ(Next().code, static_cast<unsigned>(fakeweb::kSignInRecaptchaRequired));
        ASSERT_TRUE(krctest::RunUntil([&] { return recaptchas.size() == before + 1; }));
        EXPECT_EQ(recaptchas.back().text1.str(), "k-1");
        EXPECT_EQ(recaptchas.back().value64, 0);
        EXPECT_EQ(recaptchas.back().value32, 0);
    }
}
