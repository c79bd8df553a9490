// The module's sign-in face (ITXSignInAPI): the forms of section G of the web-call table and the
// reading of their answers. Passwords, codes and tokens are never logged (lengths only).

#include <memory>
#include <string>

#include <json/json.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "Codec.h"
#include "ModuleLog.h"
#include "RequestFormTable.h"
#include "TXWebServiceModule.h"
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>

namespace TX_webservice {

namespace {

using Text = Pmx::CStringT<char>;
using Form = std::map<Text, Text>;

constexpr unsigned kReplyUnusable = 5002;

void Put(Form &form, const char *name, const Text &value) {
    if (!value.empty()) form[name] = value;
}

std::string Base64Url(const unsigned char *data, size_t length) {
    std::string s = codec::Base64Encode(data, length);
    while (!s.empty() && s.back() == '=')
        s.pop_back();
    for (char &c : s)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return s;
}

bool ReadJson(const std::string &body, Json::Value &root) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) && root.isObject();
}

} // namespace

int TXWebServiceModule::SubmitSignIn(SinkCall call, const char *path, const Form &form, Text &requestId,
                                     bool withSession) {
    if (!m_started || m_webDomain.empty()) return 0;
    HttpJob job;
    bool built = BuildSignInJob(m_webDomain.str(), path, form, job);
    if (built && withSession) built = AddSessionCookie(job, m_sessionId.str());
    return SubmitSinkCall(call, path, built, job, requestId) ? 1 : 0;
}

int TXWebServiceModule::LoginWithPassword(const Text &account, const Pmx::CSensitiveStringT<char> &password,
                                          const Text &text3, const Text &text4, int number, Text &requestId) {
    if (account.empty() || password.empty()) return 0;
    Form form{{"account", account}, {"password", password}, {"number", std::to_string(number)}};
    Put(form, "extra", text3);
    Put(form, "option", text4);
    TXWS_LOG(2, "password sign-in, account length " << account.length() << ", password length " << password.length());
    return SubmitSignIn(SinkCall::Login, "signin/password", form, requestId);
}

int TXWebServiceModule::LoginWithRefreshToken(const Pmx::CSensitiveStringT<char> &refreshToken, const Text &account,
                                              Text &requestId, const Text &text4, KaloSnsType type, const Text &text6) {
    if (refreshToken.empty()) return 0;
    Form form{{"refresh_token", refreshToken}, {"sns_type", std::to_string(static_cast<int>(type))}};
    Put(form, "account", account);
    Put(form, "extra", text4);
    Put(form, "option", text6);
    return SubmitSignIn(SinkCall::Login, "signin/refresh", form, requestId);
}

int TXWebServiceModule::LoginWithGoogle(const Text &accessToken, const Text &text2, const Text &email, Text &requestId,
                                        int number, const Text &text6, const Text &authCode, const Text &codeVerifier) {
    if (accessToken.empty() && authCode.empty()) return 0;
    Form form{{"number", std::to_string(number)}};
    Put(form, "access_token", accessToken);
    Put(form, "extra", text2);
    Put(form, "email", email);
    Put(form, "option", text6);
    Put(form, "auth_code", authCode);
    Put(form, "code_verifier", codeVerifier);
    return SubmitSignIn(SinkCall::Login, "signin/google", form, requestId);
}

int TXWebServiceModule::LoginWithSSOToken(const SSOTokenParam_s &param, Text &requestId) {
    if (param.texts[0].empty()) return 0;
    Form form{{"sso_token", param.texts[0]}};
    for (int i = 1; i < 6; ++i)
        Put(form, ("text" + std::to_string(i + 1)).c_str(), param.texts[i]);
    return SubmitSignIn(SinkCall::Login, "signin/sso", form, requestId);
}

int TXWebServiceModule::LoginWithFacebook(const Text &accessToken, const Text &text2, Text &requestId, int number,
                                          const Text &text5, const Text &text6, const Text &text7) {
    if (accessToken.empty()) return 0;
    Form form{{"access_token", accessToken}, {"number", std::to_string(number)}};
    Put(form, "extra", text2);
    Put(form, "text5", text5);
    Put(form, "text6", text6);
    Put(form, "text7", text7);
    return SubmitSignIn(SinkCall::Login, "signin/facebook", form, requestId);
}

namespace {
Form OAuthForm(const LoginOAuthParam_s &p) {
    Form form{{"sns_type", std::to_string(static_cast<int>(p.snsType))},
              {"number_a", std::to_string(p.numberA)},
              {"number_b", std::to_string(p.numberB)}};
    Put(form, "code_verifier", p.textA);
    Put(form, "account", p.textB);
    Put(form, "secret", p.protectedA);
    Put(form, "text_c", p.textC);
    Put(form, "text_d", p.textD);
    Put(form, "code", p.textE);
    Put(form, "text_f", p.textF);
    Put(form, "token", p.protectedB);
    Put(form, "mode", p.textG);
    Put(form, "text_h", p.textH);
    return form;
}
} // namespace

int TXWebServiceModule::LoginWithOAuthToken(const LoginOAuthParam_s &param, Text &requestId) {
    if (param.protectedB.empty()) return 0;
    TXWS_LOG(2, "OAuth sign-in, token length " << param.protectedB.length());
    return SubmitSignIn(SinkCall::Login, "signin/oauth", OAuthForm(param), requestId);
}

int TXWebServiceModule::RequestOAuthTokenWithCode(const LoginOAuthParam_s &param, Text &requestId) {
    if (param.textE.empty()) return 0;
    TXWS_LOG(2, "authorization-code exchange, code length " << param.textE.length() << ", verifier length "
                                                            << param.textA.length());
    return SubmitSignIn(SinkCall::OAuthCode, "oauth/token", OAuthForm(param), requestId);
}

int TXWebServiceModule::LoginWithCode(const LoginRequest_s &request, Text &requestId) {
    if (request.textC.empty()) return 0;
    Form form{{"kind", std::to_string(request.kind)}, {"code", request.textC}, {"client", request.textG}};
    Put(form, "text_a", request.textA);
    Put(form, "text_b", request.textB);
    Put(form, "text_d", request.textD);
    Put(form, "text_e", request.textE);
    Put(form, "text_f", request.textF);
    Put(form, "extra", request.textH);
    AddDeviceInfoFields(request.deviceInfo, form);
    TXWS_LOG(2, "code sign-in, code length " << request.textC.length());
    return SubmitSignIn(SinkCall::Login, "signin/code", form, requestId);
}

int TXWebServiceModule::Logout(const Text &text, Text &requestId, int number) {
    const std::string session = m_sessionId.str();
    // The session is forgotten here, whatever the web answers.
    m_sessionId = Text();
    m_otpToken = Pmx::CSensitiveStringT<char>();
    m_recaptchaSession = Pmx::CSensitiveStringT<char>();
    if (session.empty()) {
        TXWS_LOG(2, "sign-out: no session held");
        return 0;
    }
    if (!m_started || m_webDomain.empty()) return 0;
    Form form{{"number", std::to_string(number)}};
    Put(form, "text", text);
    HttpJob job;
    bool built = BuildSignInJob(m_webDomain.str(), "signout", form, job) && AddSessionCookie(job, session);
    return SubmitSinkCall(SinkCall::Logout, "signout", built, job, requestId) ? 1 : 0;
}

int TXWebServiceModule::ConfirmRecaptcha(const Text &answer, int kind) {
    if (m_recaptchaSession.empty()) {
        TXWS_LOG(3, "recaptcha answer not sent: no challenge held");
        return 0;
    }
    TXWS_LOG(2, "recaptcha answer, length " << answer.length());
    Text requestId;
    return SubmitSignIn(SinkCall::Login, "recaptcha/verify",
                        {{"session", m_recaptchaSession}, {"answer", answer}, {"kind", std::to_string(kind)}},
                        requestId);
}

int TXWebServiceModule::RefreshRecaptcha() {
    if (m_recaptchaSession.empty()) return 0;
    Text requestId;
    return SubmitSignIn(SinkCall::Recaptcha, "recaptcha/refresh", {{"session", m_recaptchaSession}}, requestId);
}

int TXWebServiceModule::ConfirmMultiFactorAuth(const MultiFactorAuth_s &mfa) {
    Form form{{"method", std::to_string(mfa.method)}};
    Put(form, "mfa_token", mfa.textE);
    Put(form, "code", mfa.textB);
    TXWS_LOG(2, "multi-factor confirmation, method " << mfa.method << ", code length " << mfa.textB.length());
    Text requestId;
    return SubmitSignIn(SinkCall::Login, "mfa/verify", form, requestId);
}

int TXWebServiceModule::RequestMFACode(const Text &mfaToken, int method, Text &requestId) {
    Form form{{"method", std::to_string(method)}};
    Put(form, "mfa_token", mfaToken);
    return SubmitSignIn(SinkCall::MfaCode, "mfa/code", form, requestId);
}

int TXWebServiceModule::VerifyOTPWithCode(const Text &code, Text &requestId) {
    if (m_otpToken.empty()) {
        TXWS_LOG(3, "one-time code not sent: no one-time-code step held");
        return 0;
    }
    TXWS_LOG(2, "one-time code, length " << code.length());
    return SubmitSignIn(SinkCall::Login, "otp/verify", {{"otp_token", m_otpToken}, {"code", code}}, requestId);
}

int TXWebServiceModule::RequestResendOTPCode(Text &requestId) {
    if (m_otpToken.empty()) return 0;
    return SubmitSignIn(SinkCall::ResendOtp, "otp/resend", {{"otp_token", m_otpToken}}, requestId);
}

int TXWebServiceModule::QuerySSOVanityURL(const Text &text, Text &requestId) {
    if (text.empty()) return 0;
    return SubmitSignIn(SinkCall::Vanity, "sso/vanity", {{"name", text}}, requestId);
}

bool TXWebServiceModule::GenerateCodeVerifier(Text &verifier, Text &key, Text &challenge) {
    verifier = key = challenge = Text();
    unsigned char random[32];
    if (RAND_bytes(random, sizeof random) != 1) {
        TXWS_LOG(4, "code verifier not made: no random bytes");
        return false;
    }
    std::string v = Base64Url(random, sizeof random);
    OPENSSL_cleanse(random, sizeof random);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLength = 0;
    const bool digested = EVP_Digest(v.data(), v.size(), md, &mdLength, EVP_sha256(), nullptr) == 1;
    if (digested) {
        verifier = v;
        challenge = Base64Url(md, mdLength);
        key = challenge; // the browser's answer brings the challenge back
    }
    OPENSSL_cleanse(v.data(), v.size());
    return digested;
}

Pmx::CStringT<char> TXWebServiceModule::GetClientIdFromGUID(const Text &guid) {
    if (guid.empty()) return Text();
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLength = 0;
    if (EVP_Digest(guid.str().data(), guid.length(), md, &mdLength, EVP_sha256(), nullptr) != 1) return Text();
    return codec::HexEncode(std::string(reinterpret_cast<const char *>(md), 16));
}

void TXWebServiceModule::CompleteSignInCall(const Pending &p, const HttpResult &r) {
    unsigned result = SectionEResult(r);
    Json::Value root;
    const bool replied = r.curlCode == 0 && r.httpStatus >= 200 && r.httpStatus < 300 && ReadJson(r.body, root);
    const Text id = p.requestId;
    const SignInReplyTexts texts = ReadSignInReplyTexts(root);
    switch (p.sinkCall) {
    case SinkCall::Login: {
        LoginResponse_s response;
        response.requestId = id;
        if (replied) ReadLoginAnswer(root, response);
        if (result == 0) {
            response.token = texts.token;
            if (response.token.empty()) {
                result = kReplyUnusable; // signed in without a session: not a success
            } else {
                m_sessionId = response.token;
                m_otpToken = Pmx::CSensitiveStringT<char>();
                m_recaptchaSession = Pmx::CSensitiveStringT<char>();
            }
        }
        if (replied && texts.hasOtp) m_otpToken = texts.otpToken;
        const bool recaptcha = replied && texts.hasRecaptcha;
        if (recaptcha) m_recaptchaSession = texts.recaptchaSession;
        response.result = static_cast<int32_t>(result);
        TXWS_LOG(2, "sign-in done, id " << p.requestId << ", result " << result << ", http " << r.httpStatus
                                        << ", token length " << response.token.length() << ", mfa " << response.needMfa
                                        << ", otp " << response.needOtp);
        const Text loginToken = result == 0 ? texts.loginToken : Text();
        if (m_sink) m_sink->SinkLogin(response);
        if (m_sink && !loginToken.empty()) m_sink->SinkUpdateLoginToken(loginToken);
        if (recaptcha && m_appInstance) m_appInstance->OnRecaptchaRequest(ReadRecaptcha(root["recaptcha"]));
        break;
    }
    case SinkCall::OAuthCode: {
        LoginOAuthResp_s answer;
        if (result == 0) {
            ReadOAuthCodeAnswer(root, answer);
            if (answer.token.empty()) result = kReplyUnusable;
        }
        TXWS_LOG(2, "authorization-code exchange done, id " << p.requestId << ", result " << result << ", token length "
                                                            << answer.token.length());
        if (m_sink) m_sink->SinkRequestOAuthTokenWithCode(id, result, answer);
        break;
    }
    case SinkCall::Recaptcha:
        if (result == 0 && !texts.hasRecaptcha) result = kReplyUnusable;
        TXWS_LOG(result == 0 ? 2 : 3, "recaptcha refresh done, result " << result);
        if (result == 0) {
            m_recaptchaSession = texts.recaptchaSession;
            if (m_appInstance) m_appInstance->OnRecaptchaRequest(ReadRecaptcha(Pmx::JsonMember(root, "recaptcha")));
        }
        break;
    case SinkCall::Vanity: {
        Text url = result == 0 ? texts.url : Text();
        if (result == 0 && url.empty()) result = kReplyUnusable;
        TXWS_LOG(2, "SSO vanity address done, id " << p.requestId << ", result " << result);
        if (m_sink) m_sink->OnQuerySSOVanityURL(id, result, url);
        break;
    }
    case SinkCall::Logout:
        TXWS_LOG(2, "sign-out done, id " << p.requestId << ", result " << result);
        if (m_sink) m_sink->SinkLogout(id, result);
        break;
    case SinkCall::MfaCode:
        TXWS_LOG(2, "multi-factor code request done, id " << p.requestId << ", result " << result);
        if (m_sink) m_sink->SinkRequestMFACode(id, result);
        break;
    case SinkCall::ResendOtp:
        TXWS_LOG(2, "one-time code re-send done, id " << p.requestId << ", result " << result);
        if (m_sink) m_sink->SinkRequestResendOTPCode(id, result);
        break;
    default:
        break;
    }
}

} // namespace TX_webservice
