#pragma once
// Records of the module's sign-in operations (ITXSignInAPI) and of their answers
// (ITXWebServiceSink). Header-only. The role of each field on the wire is given in the module's
// web-call table (section G of src/RequestFormTable.cpp).

#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>

#include "webservice/KRDeviceInfo_s.h"

namespace ns_event_log {
// Where an event-log entry of a call comes from; a sign-in record carries one, default-made.
struct EventLogSource {};
} // namespace ns_event_log

namespace TX_webservice {

// The social sign-in type of an account.
enum KaloSnsType : int32_t {
    KaloSnsType_Apple = 24, // the only type the OAuth operations take
    KaloSnsType_Default = 102,
};

// A multi-factor challenge (in a sign-in answer) and its confirmation (ConfirmMultiFactorAuth).
struct MultiFactorAuth_s {
    int64_t leading[2] = {0, 0};
    int32_t numberA = 0;       // length of the code the web sent
    Pmx::CStringT<char> textA; // where the code went (masked phone or address)
    Pmx::CStringT<char> textB; // the code the user typed (confirmation)
    Pmx::CStringT<char> textC; // the account's masked e-mail address
    Pmx::CStringT<char> textD;
    int32_t numberB = 0;       // seconds the challenge stays valid
    Pmx::CStringT<char> textE; // the challenge's token (secret: never logged)
    int32_t method = 0;        // 0-4
};

// The OAuth sign-in record of LoginWithOAuthToken and RequestOAuthTokenWithCode.
struct LoginOAuthParam_s {
    Pmx::CStringT<char> textA; // the PKCE code verifier
    int32_t numberA = 1;
    Pmx::CStringT<char> textB; // the account
    Pmx::CSensitiveStringT<char> protectedA;
    KaloSnsType snsType = KaloSnsType_Default;
    Pmx::CStringT<char> textC;
    Pmx::CStringT<char> textD;
    Pmx::CStringT<char> textE; // the authorization code
    Pmx::CStringT<char> textF;
    Pmx::CSensitiveStringT<char> protectedB; // the OAuth token
    Pmx::CStringT<char> textG;               // the mode
    Pmx::CStringT<char> textH;
    int32_t numberB = 0;
};

// The sign-in request record of LoginWithCode (kind 2: a binding code).
struct LoginRequest_s {
    int32_t kind = 0;
    Pmx::CStringT<char> textA;
    KRDeviceInfo_s deviceInfo;
    Pmx::CStringT<char> textB;
    Pmx::CStringT<char> textC; // the code
    Pmx::CStringT<char> textD;
    Pmx::CStringT<char> textE;
    Pmx::CStringT<char> textF;
    Pmx::CStringT<char> textG = "26"; // the client kind
    Pmx::CStringT<char> textH;
};

// The SSO-token record of LoginWithSSOToken: text 1 is the SSO token.
struct SSOTokenParam_s {
    Pmx::CStringT<char> texts[6];
    ns_event_log::EventLogSource eventLogSource;
};

// One account of a sign-in answer with its options.
struct LoginAccount_s {
    Pmx::CStringT<char> id;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> options;
};

// The answer to a sign-in. result: 0 signed in (token set), else the web's code, the HTTP status,
// the transport's code or 5002 (a reply that cannot be read, or a success without a token). A
// second step the web asks for arrives as needMfa with the challenge in mfa, or needOtp.
struct LoginResponse_s {
    Pmx::CStringT<char> requestId;
    int32_t result = -1;
    KaloSnsType snsType = KaloSnsType_Default;
    Pmx::CSensitiveStringT<char> token;
    Pmx::CStringT<char> userId;
    Pmx::CStringT<char> email;
    Pmx::CStringT<char> displayName;
    int32_t needMfa = 0;
    MultiFactorAuth_s mfa;
    int32_t needOtp = 0;
    Pmx::CStringT<char> otpTarget; // where the one-time code went (masked)
    std::vector<LoginAccount_s> accounts;
};

// The answer to an authorization-code exchange.
struct LoginOAuthResp_s {
    Pmx::CSensitiveStringT<char> token;
    Pmx::CStringT<char> text2; // the token's type
    Pmx::CStringT<char> text3; // its lifetime in seconds
    Pmx::CStringT<char> text4; // the account
    int32_t needRealnameAuth = 0;
};

// A recaptcha challenge the web asks the user to answer.
struct RecaptchaInfo_s {
    Pmx::CStringT<char> text1; // the site key
    Pmx::CStringT<char> text2; // the challenge (image address)
    int64_t value64 = 0;       // when it expires (seconds since the epoch)
    int32_t value32 = 0;       // its kind
};

} // namespace TX_webservice
