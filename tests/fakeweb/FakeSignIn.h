#pragma once
// The sign-in host of the fake web (FakeSignInRoutes.cpp): accounts with an optional second step,
// the codes it "sends" and the browser half of a PKCE sign-in. Answers are JSON {"code", ...} in
// the forms of section G of the module's web-call table. Switches: ResultCode (the reply's
// "code"), MissingSubMessage (a success without the token or address), Malformed; HttpError,
// Slow and Drop as everywhere.

#include <string>

#include "FakeWeb.h"

namespace fakeweb {

// The web's codes of a second step and of refused sign-ins.
constexpr int kSignInMfaRequired = 30055120;
constexpr int kSignInOtpRequired = 30055121;
constexpr int kSignInRecaptchaRequired = 30055122;
constexpr int kSignInRefused = 30055101;
constexpr int kSignInBadCode = 30055102;
constexpr int kOAuthCodeRefused = 30055130;

// The answer the fake expects to its recaptcha challenges.
constexpr const char *kRecaptchaAnswer = "rc-answer-7";

struct FakeAccount {
    enum Step { None, Mfa, Otp, Recaptcha };
    std::string password;
    Step step = None;
};

// Built in: "user@example.test" with the password "pass-word-1" and no second step.
void SetFakeAccount(FakeWeb &web, const std::string &account, FakeAccount value);
// The last multi-factor or one-time code the fake sent to the user (empty when none).
std::string LastSentCode(FakeWeb &web);
// The browser half of a PKCE sign-in: an authorization code for the S256 challenge of the address
// the browser opened; the code exchange must bring the matching verifier.
std::string AuthorizeInBrowser(FakeWeb &web, const std::string &challenge);
// The S256 challenge of a verifier (base64url of its SHA-256, no padding).
std::string S256Challenge(const std::string &verifier);

namespace path {
constexpr const char *kSignInPassword = "/nws/auth/1.0/signin/password";
constexpr const char *kSignInRefresh = "/nws/auth/1.0/signin/refresh";
constexpr const char *kSignInGoogle = "/nws/auth/1.0/signin/google";
constexpr const char *kSignInSso = "/nws/auth/1.0/signin/sso";
constexpr const char *kSignInFacebook = "/nws/auth/1.0/signin/facebook";
constexpr const char *kSignInOAuth = "/nws/auth/1.0/signin/oauth";
constexpr const char *kSignInCode = "/nws/auth/1.0/signin/code";
constexpr const char *kOAuthToken = "/nws/auth/1.0/oauth/token";
constexpr const char *kSignOut = "/nws/auth/1.0/signout";
constexpr const char *kMfaCode = "/nws/auth/1.0/mfa/code";
constexpr const char *kMfaVerify = "/nws/auth/1.0/mfa/verify";
constexpr const char *kOtpVerify = "/nws/auth/1.0/otp/verify";
constexpr const char *kOtpResend = "/nws/auth/1.0/otp/resend";
constexpr const char *kRecaptchaVerify = "/nws/auth/1.0/recaptcha/verify";
constexpr const char *kRecaptchaRefresh = "/nws/auth/1.0/recaptcha/refresh";
constexpr const char *kSsoVanity = "/nws/auth/1.0/sso/vanity";
} // namespace path

} // namespace fakeweb
