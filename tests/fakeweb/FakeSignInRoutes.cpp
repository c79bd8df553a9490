// The sign-in host of the fake web (FakeSignIn.h): sign-in in its variants, the second steps, the
// authorization-code exchange with its PKCE check, sign-out and the SSO vanity address.

#include <cstdint>
#include <map>
#include <mutex>

#include <httplib.h>
#include <openssl/evp.h>

#include "FakeRouteHelpers.h"
#include "FakeSignIn.h"

namespace fakeweb {

namespace {

struct SignInState {
    std::map<std::string, FakeAccount> accounts{{"user@example.test", FakeAccount{"pass-word-1", FakeAccount::None}}};
    std::map<std::string, std::string> mfa;       // challenge token -> account
    std::map<std::string, std::string> otp;       // one-time-code token -> account
    std::map<std::string, std::string> recaptcha; // recaptcha session -> account
    std::map<std::string, std::string> codes;     // challenge / one-time-code token -> the code sent
    std::map<std::string, std::string> authCodes; // authorization code -> S256 challenge
    std::string lastCode;
    int serial = 0;
};

std::mutex g_statesMutex;
std::map<const FakeWeb *, SignInState> g_states;

SignInState &State(const FakeWeb *web) { return g_states[web]; }

std::string Base64Url(const unsigned char *data, size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    for (size_t i = 0; i < length; i += 3) {
        const uint32_t n = (uint32_t{data[i]} << 16) | (i + 1 < length ? uint32_t{data[i + 1]} << 8 : 0) |
                           (i + 2 < length ? uint32_t{data[i + 2]} : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        if (i + 1 < length) out += alphabet[(n >> 6) & 63];
        if (i + 2 < length) out += alphabet[n & 63];
    }
    return out;
}

// A new code "sent" to the user for token (state locked).
std::string SendCode(SignInState &s, const std::string &token) {
    const std::string code = std::to_string(100000 + (++s.serial * 7919) % 900000);
    s.codes[token] = code;
    s.lastCode = code;
    return code;
}

// The answer of a sign-in of account that passed its checks: the session, or the account's second
// step (state locked).
void SignedIn(SignInState &s, FakeWeb &web, const std::string &account, bool secondStepDone, Json::Value &reply) {
    const FakeAccount::Step step = s.accounts.count(account) ? s.accounts[account].step : FakeAccount::None;
    if (!secondStepDone && step == FakeAccount::Mfa) {
        const std::string token = web.IssueToken("mfa", 300);
        s.mfa[token] = account;
        reply["code"] = kSignInMfaRequired;
        reply["mfa"]["token"] = token;
        reply["mfa"]["method"] = 1;
        reply["mfa"]["target"] = "+1 *** *** 99";
        reply["mfa"]["length"] = 6;
        reply["mfa"]["expires_in"] = 300;
        return;
    }
    if (!secondStepDone && step == FakeAccount::Otp) {
        const std::string token = web.IssueToken("otp", 300);
        s.otp[token] = account;
        SendCode(s, token);
        reply["code"] = kSignInOtpRequired;
        reply["otp"]["token"] = token;
        reply["otp"]["target"] = "u***@example.test";
        return;
    }
    if (!secondStepDone && step == FakeAccount::Recaptcha) {
        const std::string session = web.IssueToken("recaptcha", 300);
        s.recaptcha[session] = account;
        reply["code"] = kSignInRecaptchaRequired;
        reply["recaptcha"]["session"] = session;
        reply["recaptcha"]["key"] = "site-key-1";
        reply["recaptcha"]["image"] = "https://localhost/recaptcha/" + std::to_string(s.serial);
        reply["recaptcha"]["expires_at"] = Json::Int64(1700000300);
        reply["recaptcha"]["kind"] = 2;
        return;
    }
    reply["code"] = 0;
    reply["token"] = web.IssueToken("session", 3600);
    reply["login_token"] = web.IssueToken("login", 30 * 86400);
    reply["user"]["id"] = "u-" + account;
    reply["user"]["email"] = account;
    reply["user"]["name"] = "Test User";
}

// Sends a sign-in answer after the switches: ResultCode replaces the code (and drops the session),
// MissingSubMessage drops the session.
void SendSignIn(httplib::Response &res, Json::Value reply, const FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::ResultCode) {
        reply = Json::Value(Json::objectValue);
        reply["code"] = ctx.sw.code;
    }
    if (ctx.sw.kind == Switch::MissingSubMessage) reply.removeMember("token");
    SendJson(res, reply, ctx);
}

using Check = bool (*)(const httplib::Request &, FakeWeb &, std::string &account);

// A sign-in route: check decides whether the request signs in (and as which account).
void SignInRoute(FakeWeb &web, const char *path, Check check) {
    web.Route("POST", path, [check](const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
        Json::Value reply;
        std::string account;
        {
            std::lock_guard<std::mutex> lock(g_statesMutex);
            if (check(req, *ctx.web, account))
                SignedIn(State(ctx.web), *ctx.web, account, false, reply);
            else
                reply["code"] = kSignInRefused;
        }
        SendSignIn(res, reply, ctx);
    });
}

// A second step: the token of kind (from, under its parameter) with the code sent for it.
void SecondStep(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx,
                std::map<std::string, std::string> SignInState::*pending, const char *tokenParam) {
    Json::Value reply;
    {
        std::lock_guard<std::mutex> lock(g_statesMutex);
        SignInState &s = State(ctx.web);
        const std::string token = Param(req, tokenParam);
        auto it = (s.*pending).find(token);
        if (it == (s.*pending).end() || s.codes[token].empty() || s.codes[token] != Param(req, "code")) {
            reply["code"] = kSignInBadCode;
        } else {
            SignedIn(s, *ctx.web, it->second, true, reply);
            s.codes.erase(token);
            (s.*pending).erase(it);
        }
    }
    SendSignIn(res, reply, ctx);
}

// A request that only needs a pending token of kind: answers {"code"} (and sends a new code).
void Resend(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx,
            std::map<std::string, std::string> SignInState::*pending, const char *tokenParam) {
    Json::Value reply;
    {
        std::lock_guard<std::mutex> lock(g_statesMutex);
        SignInState &s = State(ctx.web);
        const std::string token = Param(req, tokenParam);
        const bool known = (s.*pending).count(token) > 0;
        if (known) SendCode(s, token);
        reply["code"] = Result(ctx, known ? 0 : kSignInBadCode);
    }
    SendJson(res, reply, ctx);
}

} // namespace

void SetFakeAccount(FakeWeb &web, const std::string &account, FakeAccount value) {
    std::lock_guard<std::mutex> lock(g_statesMutex);
    State(&web).accounts[account] = std::move(value);
}

std::string LastSentCode(FakeWeb &web) {
    std::lock_guard<std::mutex> lock(g_statesMutex);
    return State(&web).lastCode;
}

std::string S256Challenge(const std::string &verifier) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(verifier.data(), verifier.size(), md, &length, EVP_sha256(), nullptr);
    return Base64Url(md, length);
}

std::string AuthorizeInBrowser(FakeWeb &web, const std::string &challenge) {
    const std::string code = web.IssueToken("authcode", 120);
    std::lock_guard<std::mutex> lock(g_statesMutex);
    State(&web).authCodes[code] = challenge;
    return code;
}

void FakeWeb::RegisterSignInRoutes(FakeWeb &web) {
    {
        std::lock_guard<std::mutex> lock(g_statesMutex);
        g_states[&web] = SignInState(); // a new server at the address of an old one starts afresh
    }
    SignInRoute(web, path::kSignInPassword, [](const httplib::Request &req, FakeWeb &w, std::string &account) {
        account = Param(req, "account");
        auto it = State(&w).accounts.find(account);
        return it != State(&w).accounts.end() && it->second.password == Param(req, "password");
    });
    SignInRoute(web, path::kSignInRefresh, [](const httplib::Request &req, FakeWeb &w, std::string &account) {
        account = "user@example.test";
        return w.IsIssued(Param(req, "refresh_token"));
    });
    SignInRoute(web, path::kSignInGoogle, [](const httplib::Request &req, FakeWeb &, std::string &account) {
        account = Param(req, "email").empty() ? "google@example.test" : Param(req, "email");
        return !Param(req, "access_token").empty() ||
               (!Param(req, "auth_code").empty() && !Param(req, "code_verifier").empty());
    });
    SignInRoute(web, path::kSignInSso, [](const httplib::Request &req, FakeWeb &, std::string &account) {
        account = "sso@example.test";
        return !Param(req, "sso_token").empty();
    });
    SignInRoute(web, path::kSignInFacebook, [](const httplib::Request &req, FakeWeb &, std::string &account) {
        account = "facebook@example.test";
        return !Param(req, "access_token").empty();
    });
    SignInRoute(web, path::kSignInOAuth, [](const httplib::Request &req, FakeWeb &, std::string &account) {
        account = Param(req, "account");
        return !Param(req, "token").empty() && Param(req, "sns_type") == "24";
    });
    SignInRoute(web, path::kSignInCode, [](const httplib::Request &req, FakeWeb &, std::string &account) {
        account = "bound@example.test";
        return Param(req, "kind") == "2" && Param(req, "code") == "BIND-CODE-1" && !Param(req, "device.text1").empty();
    });
    web.Route("POST", path::kOAuthToken, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Json::Value reply;
        {
            std::lock_guard<std::mutex> lock(g_statesMutex);
            SignInState &s = State(ctx.web);
            auto it = s.authCodes.find(Param(req, "code"));
            const bool ok = it != s.authCodes.end() && it->second == S256Challenge(Param(req, "code_verifier"));
            if (it != s.authCodes.end()) s.authCodes.erase(it); // a code is good for one exchange
            reply["code"] = Result(ctx, ok ? 0 : kOAuthCodeRefused);
            if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
                reply["access_token"] = ctx.web->IssueToken("oauth", 3600);
                reply["token_type"] = "Bearer";
                reply["expires_in"] = 3600;
                reply["account"] = "apple@example.test";
            }
        }
        SendJson(res, reply, ctx);
    });
    web.Route("POST", path::kSignOut, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Json::Value reply;
        reply["code"] = Result(ctx, ctx.web->IsIssued(Cookie(req, "kak")) ? 0 : 401);
        SendJson(res, reply, ctx);
    });
    web.Route("POST", path::kMfaCode, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Resend(req, res, ctx, &SignInState::mfa, "mfa_token");
    });
    web.Route("POST", path::kMfaVerify, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        SecondStep(req, res, ctx, &SignInState::mfa, "mfa_token");
    });
    web.Route("POST", path::kOtpVerify, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        SecondStep(req, res, ctx, &SignInState::otp, "otp_token");
    });
    web.Route("POST", path::kOtpResend, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Resend(req, res, ctx, &SignInState::otp, "otp_token");
    });
    web.Route("POST", path::kRecaptchaVerify, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Json::Value reply;
        {
            std::lock_guard<std::mutex> lock(g_statesMutex);
            SignInState &s = State(ctx.web);
            auto it = s.recaptcha.find(Param(req, "session"));
            if (it == s.recaptcha.end() || Param(req, "answer") != kRecaptchaAnswer) {
                reply["code"] = kSignInBadCode;
            } else {
                SignedIn(s, *ctx.web, it->second, true, reply);
                s.recaptcha.erase(it);
            }
        }
        SendSignIn(res, reply, ctx);
    });
    web.Route("POST", path::kRecaptchaRefresh, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Json::Value reply;
        {
            std::lock_guard<std::mutex> lock(g_statesMutex);
            SignInState &s = State(ctx.web);
            auto it = s.recaptcha.find(Param(req, "session"));
            reply["code"] = Result(ctx, it == s.recaptcha.end() ? kSignInBadCode : 0);
            if (reply["code"].asInt() == 0) {
                const std::string account = it->second;
                s.recaptcha.erase(it);
                const std::string session = ctx.web->IssueToken("recaptcha", 300);
                s.recaptcha[session] = account;
                reply["recaptcha"]["session"] = session;
                reply["recaptcha"]["key"] = "site-key-1";
                reply["recaptcha"]["image"] = "https://localhost/recaptcha/refreshed";
                reply["recaptcha"]["expires_at"] = Json::Int64(1700000600);
                reply["recaptcha"]["kind"] = 2;
            }
        }
        SendJson(res, reply, ctx);
    });
    web.Route("POST", path::kSsoVanity, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Json::Value reply;
        reply["code"] = Result(ctx, Param(req, "name").empty() ? 400 : 0);
        if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage)
            reply["url"] = "https://" + Param(req, "name") + ".sso.localhost";
        SendJson(res, reply, ctx);
    });
}

} // namespace fakeweb
