#pragma once
// The module's sign-in face (ITXWebServiceAPI::GetSignInAPI): sign-in in its variants, the
// second steps (multi-factor code, one-time code, recaptcha), the authorization-code exchange,
// sign-out, the SSO vanity address and the PKCE code verifier. Forms in section G of the module's
// web-call table.
//
// Each web operation answers 1 when the call was handed to the HTTP worker (requestId set) and 0
// when nothing was sent. The outcome arrives later through ITXWebServiceSink: SinkLogin for every
// sign-in and for the confirmations of a multi-factor code, a one-time code or a recaptcha;
// SinkRequestOAuthTokenWithCode, SinkRequestMFACode, SinkRequestResendOTPCode, SinkLogout and
// OnQuerySSOVanityURL for theirs. A recaptcha the web asks for arrives as
// IKaloAppInstance::OnRecaptchaRequest. Passwords, codes and tokens are never logged.

#include <pmx/CStringT.h>

#include "webservice/SignInRecords.h"

namespace TX_webservice {

class ITXSignInAPI {
public:
    virtual int LoginWithPassword(const Pmx::CStringT<char> &account, const Pmx::CSensitiveStringT<char> &password,
                                  const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4, int number,
                                  Pmx::CStringT<char> &requestId) = 0;
    virtual int LoginWithRefreshToken(const Pmx::CSensitiveStringT<char> &refreshToken,
                                      const Pmx::CStringT<char> &account, Pmx::CStringT<char> &requestId,
                                      const Pmx::CStringT<char> &text4, KaloSnsType type,
                                      const Pmx::CStringT<char> &text6) = 0;
    virtual int LoginWithGoogle(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &text2,
                                const Pmx::CStringT<char> &email, Pmx::CStringT<char> &requestId, int number,
                                const Pmx::CStringT<char> &text6, const Pmx::CStringT<char> &authCode,
                                const Pmx::CStringT<char> &codeVerifier) = 0;
    virtual int LoginWithSSOToken(const SSOTokenParam_s &param, Pmx::CStringT<char> &requestId) = 0;
    virtual int LoginWithFacebook(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &text2,
                                  Pmx::CStringT<char> &requestId, int number, const Pmx::CStringT<char> &text5,
                                  const Pmx::CStringT<char> &text6, const Pmx::CStringT<char> &text7) = 0;
    virtual int LoginWithOAuthToken(const LoginOAuthParam_s &param, Pmx::CStringT<char> &requestId) = 0;
    virtual int RequestOAuthTokenWithCode(const LoginOAuthParam_s &param, Pmx::CStringT<char> &requestId) = 0;
    virtual int LoginWithCode(const LoginRequest_s &request, Pmx::CStringT<char> &requestId) = 0;
    // Sends the sign-out of the session held and forgets it (also when the web cannot be reached).
    virtual int Logout(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &requestId, int number) = 0;

    // The answer to the recaptcha challenge held (0 without one), and a new challenge.
    virtual int ConfirmRecaptcha(const Pmx::CStringT<char> &answer, int kind) = 0;
    virtual int RefreshRecaptcha() = 0;
    // The code of a multi-factor challenge (textB) for its token (textE).
    virtual int ConfirmMultiFactorAuth(const MultiFactorAuth_s &mfa) = 0;
    // Asks the web to send a multi-factor code for the challenge's token by method (0-4).
    virtual int RequestMFACode(const Pmx::CStringT<char> &mfaToken, int method, Pmx::CStringT<char> &requestId) = 0;
    // The one-time code of the one-time-code step held (0 without one), and a new code.
    virtual int VerifyOTPWithCode(const Pmx::CStringT<char> &code, Pmx::CStringT<char> &requestId) = 0;
    virtual int RequestResendOTPCode(Pmx::CStringT<char> &requestId) = 0;

    virtual int QuerySSOVanityURL(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &requestId) = 0;
    // A fresh PKCE pair: the verifier (43 characters of base64url over 32 bytes of the system's
    // CSPRNG), the key to keep it under (the challenge itself, which the browser's answer brings
    // back), and its S256 challenge (base64url of its SHA-256, 43 characters). False, all three
    // empty, when the generator fails.
    virtual bool GenerateCodeVerifier(Pmx::CStringT<char> &verifier, Pmx::CStringT<char> &key,
                                      Pmx::CStringT<char> &challenge) = 0;
    // The client id the sign-in pages know a client by (URL-safe; empty for an empty GUID).
    virtual Pmx::CStringT<char> GetClientIdFromGUID(const Pmx::CStringT<char> &guid) = 0;

protected:
    ~ITXSignInAPI() = default;
};

} // namespace TX_webservice
