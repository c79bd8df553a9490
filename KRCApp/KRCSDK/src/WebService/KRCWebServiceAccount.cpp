// The facade's account calls: sign-in and its second steps, the browser sign-in addresses, room
// set-up by code, room set-up (calendars, locations) and the room directory.

#include <webservice/Callbackable.h>

#include "Util/KRCLog.h"
#include "WebService/KRCWebService.h"
#include "WebService/MyKRSetupRequests.h"

#ifndef KRC_GOOGLE_SIGNIN_WEB_ADDRESS
#define KRC_GOOGLE_SIGNIN_WEB_ADDRESS "https://signin.kalo.us"
#endif

namespace KRC {

using Text = Pmx::CStringT<char>;
using Sensitive = Pmx::CSensitiveStringT<char>;

namespace {
TX_webservice::ITXSignInAPI *SignInOf(TX_webservice::ITXWebServiceAPI *api) {
    return api ? api->GetSignInAPI() : nullptr;
}
} // namespace

// ---- Sign-in ----

int KRCWebService::Login(const Text &account, const Sensitive &password, const Text &text3) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->LoginWithPassword(account, password, Text(), text3, 0, requestId) : 0;
}

int KRCWebService::LoginWithKaloRefreshToken(const Sensitive &refreshToken, const Text &text2,
                                             TX_webservice::KaloSnsType type) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->LoginWithRefreshToken(refreshToken, text2, requestId, Text(), type, Text()) : 0;
}

int KRCWebService::LoginGoogleByAccessToken(const Text &accessToken, const Text &email) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->LoginWithGoogle(accessToken, Text(), email, requestId, 0, Text(), Text(), Text()) : 0;
}

int KRCWebService::LoginWithGoogleOauth(const Text &authCode, const Text &codeVerifier) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->LoginWithGoogle(Text(), Text(), Text(), requestId, 0, Text(), authCode, codeVerifier) : 0;
}

int KRCWebService::LoginWithSSOToken(const Text &text1, const Text &text2, const Text &text3, const Text &text4) {
    auto *signIn = SignInOf(GetTXWebService());
    if (!signIn) return 0;
    TX_webservice::SSOTokenParam_s param;
    param.texts[0] = text1;
    param.texts[1] = text2;
    param.texts[2] = text3;
    param.texts[3] = text4;
    Text requestId;
    return signIn->LoginWithSSOToken(param, requestId);
}

int KRCWebService::LoginWithFacebookToken(const Text &text1, const Text &text2, const Text &text3, const Text &text4) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->LoginWithFacebook(text1, Text(), requestId, 0, text2, text3, text4) : 0;
}

int KRCWebService::LoginWithOAuthToken(const Sensitive &token, const Text &account, const Text &codeVerifier,
                                       TX_webservice::KaloSnsType type) {
    auto *signIn = SignInOf(GetTXWebService());
    if (!signIn || token.empty() || account.empty() || type != TX_webservice::KaloSnsType_Apple) return 0;
    TX_webservice::LoginOAuthParam_s param;
    param.protectedB = token;
    param.textB = account;
    param.textA = codeVerifier;
    param.snsType = TX_webservice::KaloSnsType_Apple;
    param.textG = "1";
    Text requestId;
    return signIn->LoginWithOAuthToken(param, requestId);
}

int KRCWebService::RequestOAuthToken(const Text &code, const Text &codeVerifier, TX_webservice::KaloSnsType type) {
    auto *signIn = SignInOf(GetTXWebService());
    if (!signIn || code.empty() || codeVerifier.empty() || type != TX_webservice::KaloSnsType_Apple) return 0;
    TX_webservice::LoginOAuthParam_s param;
    param.textE = code;
    param.textA = codeVerifier;
    param.snsType = TX_webservice::KaloSnsType_Apple;
    param.textG = "1";
    Text requestId;
    return signIn->RequestOAuthTokenWithCode(param, requestId);
}

int KRCWebService::LoginWithBindingCode(const Text &code, const Text &deviceId, const Text &text3, const Text &text4) {
    auto *signIn = SignInOf(GetTXWebService());
    if (!signIn || code.empty() || deviceId.empty()) return 0;
    TX_webservice::LoginRequest_s request;
    request.kind = 2;
    request.textC = code;
    request.textH = text4;
    request.deviceInfo.deviceId() = deviceId;
    if (!text3.empty()) request.deviceInfo.texts[2] = text3;
    Text requestId;
    return signIn->LoginWithCode(request, requestId);
}

int KRCWebService::LogoutWebService() {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->Logout(Text(), requestId, 0) : 0;
}

// ---- Multi-factor, one-time code, recaptcha ----

int KRCWebService::ConfirmRecaptchaChallenge(const Text &answer, int kind) {
    auto *signIn = SignInOf(GetTXWebService());
    return signIn ? signIn->ConfirmRecaptcha(answer, kind) : 0;
}

int KRCWebService::RefreshRecaptcha() {
    auto *signIn = SignInOf(GetTXWebService());
    return signIn ? signIn->RefreshRecaptcha() : 0;
}

int KRCWebService::ConfirmMultiFactorAuth(const Text &mfaToken, const Text &code, KRCMultiFactorAuthType method) {
    auto *signIn = SignInOf(GetTXWebService());
    if (!signIn) return 0;
    TX_webservice::MultiFactorAuth_s mfa;
    if (!mfaToken.empty()) mfa.textE = mfaToken;
    if (!code.empty()) mfa.textB = code;
    if (static_cast<uint32_t>(method) <= static_cast<uint32_t>(KRCMultiFactorAuthType_Voice)) mfa.method = method;
    return signIn->ConfirmMultiFactorAuth(mfa);
}

int KRCWebService::RequestMFACode(const Text &mfaToken, KRCMultiFactorAuthType method) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    const int sent = static_cast<uint32_t>(method) <= static_cast<uint32_t>(KRCMultiFactorAuthType_Voice) ? method : 1;
    return signIn ? signIn->RequestMFACode(mfaToken, sent, requestId) : 0;
}

int KRCWebService::VerifyOTPWithCode(const Text &code) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->VerifyOTPWithCode(code, requestId) : 0;
}

int KRCWebService::RequestResendOTPCode() {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->RequestResendOTPCode(requestId) : 0;
}

// ---- Browser sign-in addresses ----

bool KRCWebService::NewCodeChallenge(Text &challenge) {
    auto *signIn = SignInOf(GetTXWebService());
    Text verifier, key;
    if (!signIn || !signIn->GenerateCodeVerifier(verifier, key, challenge)) return false;
    m_codeVerifiers.emplace(key, verifier); // a key already present keeps its first verifier
    return true;
}

Text KRCWebService::GenerateGoogleAuthLoginUrl() {
    Text challenge;
    if (!NewCodeChallenge(challenge)) return Text();
    return Text(KRC_GOOGLE_SIGNIN_WEB_ADDRESS) + "/client_google_signin" + "?" + "code_challenge=" + challenge + "&" +
           "ver=" + "6.5.0.812" + "&" + "from=krc" + "&" + "mode=token2";
}

Text KRCWebService::GenerateFacebookAuthLoginUrl() {
    Text challenge;
    if (!NewCodeChallenge(challenge)) return Text();
    return Text(DefaultPublicWebDomain()) + "/client_facebook_signin" + "?" + "code_challenge=" + challenge +
           "&from=krc";
}

Text KRCWebService::GenerateSSOAuthLoginUrl(const Text &domain) {
    auto *signIn = SignInOf(GetTXWebService());
    if (!signIn || domain.empty()) return Text();
    IKRCWebServiceSink *sink = m_receiver.GetSink();
    const Text clientId = signIn->GetClientIdFromGUID(sink ? sink->OnGetClientGUID() : Text());
    Text challenge;
    if (!NewCodeChallenge(challenge)) return Text();
    return domain + "/saml/login" + "?km-cid=" + clientId + "&code_challenge=" + challenge + "&from=krc";
}

Text KRCWebService::GetCodeVerifier(const Text &key) const {
    auto it = m_codeVerifiers.find(key);
    return it == m_codeVerifiers.end() ? Text() : it->second;
}

void KRCWebService::CleanupCodeVerifier() {
    if (!m_codeVerifiers.empty()) m_codeVerifiers.clear();
}

int KRCWebService::QuerySSOVanityURL(const Text &text) {
    auto *signIn = SignInOf(GetTXWebService());
    Text requestId;
    return signIn ? signIn->QuerySSOVanityURL(text, requestId) : 0;
}

// ---- Room set-up by code ----

int KRCWebService::EmitQuietly(TX_webservice::BaseRequest *request) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (api && api->EmitRequest(request, 1)) return 1;
    delete request;
    return 0;
}

int KRCWebService::QueryWithParingCode(const Text &code, const Text &text2, const Text &text3, const Text &text4,
                                       const Text &text5, const Text &text6) {
    if (!GetTXWebService() || code.empty()) return 0;
    auto *request =
        new MyKRSetup_QueryWithParingCodeRequest(&m_receiver, &KRCWebServiceReceiver::OnQueryWithParingCodeFinished);
    request->code = code;
    // Each present input goes to its place in the device-info record (text 3 of the record stays
    // absent); the first number says which kind of client asks.
    const std::pair<const Text *, size_t> places[] = {{&text2, 0}, {&text3, 1}, {&text4, 3}, {&text5, 4}, {&text6, 5}};
    for (const auto &[text, index] : places)
        if (!text->empty()) request->deviceInfo.texts[index] = *text;
    request->deviceInfo.numbers[0] = 1;
    return EmitQuietly(request);
}

int KRCWebService::QueryBindingCode(const Text &text1, const Text &text2, const Text &text3, const Text &text4,
                                    const Text &roomTypes, const Text &loginTypes) {
    if (!GetTXWebService()) return 0;
    auto *request = new MyQueryBindingCodeRequest(&m_receiver, &KRCWebServiceReceiver::OnQueryBindingCodeFinished);
    TX_webservice::KRDeviceInfo_s &info = request->deviceInfo;
    info.texts[0] = text1;
    info.texts[1] = text2;
    if (!text3.empty()) info.texts[22] = text3;
    if (!text4.empty()) info.texts[2] = text4;
    for (const auto &[key, value] : {std::pair<const char *, const Text *>{"supportRoomTypeOption", &roomTypes},
                                     std::pair<const char *, const Text *>{"supportLoginTypeOption", &loginTypes}}) {
        TX_webservice::KRKeyValueOption_s option;
        option.key = Text(key);
        option.value = *value;
        info.options.push_back(option);
    }
    return EmitRequest(__func__, "QueryBindingCode", request) ? 1 : 0;
}

int KRCWebService::CheckStatusWithBindingCode(const Text &text1, const Text &text2, const Text &text3) {
    if (!GetTXWebService()) return 0;
    auto *request = new MyCheckStatusWithBindingCodeRequest(
        &m_receiver, &KRCWebServiceReceiver::OnCheckStatusWithBindingCodeFinished);
    request->text1 = text2;
    request->text2 = text1;
    request->text3 = text3;
    return EmitRequest(__func__, "CheckStatusWithBindingCode", request) ? 1 : 0;
}

// ---- Room set-up of the account ----

int KRCWebService::KaloPresenceCalendarList(const Text &query) {
    if (!GetTXWebService()) return 0;
    auto *request =
        new MyKRListCalendarRequest(&m_receiver, &KRCWebServiceReceiver::RoDoruPresenceListCalendarFinished);
    if (!query.empty()) request->query = query;
    return EmitQuietly(request);
}

int KRCWebService::KaloPresenceLocationList() {
    if (!GetTXWebService()) return 0;
    return EmitQuietly(
        new MyKRListLocationRequest(&m_receiver, &KRCWebServiceReceiver::RoDoruPresenceListLocationFinished));
}

int KRCWebService::AssignRoomCalendar(const Text &text1, const Text &text2, const Text &text3, const Text &text4) {
    if (!GetTXWebService() || text1.empty()) return 0;
    auto *request = new MyKRAssignCalendarRequest(&m_receiver, &KRCWebServiceReceiver::OnAssignRoomCalendarFinished);
    request->text1 = text1;
    if (!text2.empty()) request->text2 = text2;
    if (!text3.empty()) request->text3 = text3;
    if (!text4.empty()) request->text4 = text4;
    return EmitQuietly(request);
}

int KRCWebService::AssignRoomCalendar(const Text &roomEmail, int actionType, int calendarType, const Text &serviceId,
                                      const Text &resourceEmail, const Text &resourceId) {
    if (!GetTXWebService()) return 0;
    using Handler =
        TX_webservice::Callbackable<KRCWebServiceReceiver, kWebService_Biz::kKRAssignCalendarRequestHandler>;
    auto *h = new Handler();
    h->boundProtocol = &m_receiver;
    h->boundParser = &KRCWebServiceReceiver::OnNwsAssignRoomCalendarFinished;
    h->AddRef(); // held while the room web service builds and emits the call
    h->request.option = 5;
    h->request.roomEmail = roomEmail;
    h->request.actionType = actionType;
    h->request.calendarType = calendarType;
    h->request.serviceId = serviceId;
    h->request.resourceEmail = resourceEmail;
    h->request.resourceId = resourceId;
    const bool ok = m_krWebService.AssignCalendar(h);
    if (ok)
        KRC_LINE_OBJ(2, this, __func__) << "[WebService::AssignRoomCalendar] Emit request:" << h->requestID;
    else
        KRC_LINE_OBJ(4, this, __func__) << "[WebService::AssignRoomCalendar] Failed to emit request";
    h->Release();
    return ok ? 1 : 0;
}

int KRCWebService::AssignRoomLocation(const Text &text1, const Text &text2, long long number) {
    if (!GetTXWebService() || text1.empty()) return 0;
    auto *request = new MyKRAssignLocationRequest(&m_receiver, &KRCWebServiceReceiver::OnAssignRoomLocationFinished);
    request->text1 = text1;
    request->number = number;
    if (!text2.empty()) request->text2 = text2;
    return EmitQuietly(request);
}

int KRCWebService::GetRoomLocationID(const Text &room) {
    if (!GetTXWebService()) return 0;
    auto *request =
        new MyKRGetRoomParentLocationIdRequest(&m_receiver, &KRCWebServiceReceiver::OnKRGetRoomLocationIDFinished);
    request->room = room;
    return EmitRequest(__func__, "GetRoomLocationID", request) ? 1 : 0;
}

int KRCWebService::GetLocationInfo(const Text &location) {
    if (!GetTXWebService()) return 0;
    auto *request = new MyKRGetLocationInfoRequest(&m_receiver, &KRCWebServiceReceiver::OnKRGetLocationInfoFinished);
    request->location = location;
    return EmitRequest(__func__, "GetLocationInfo", request) ? 1 : 0;
}

// ---- Room directory ----

int KRCWebService::CreateNewRoom(const Text &name, const Sensitive &lockCode, TX_webservice::KRRoomType roomType,
                                 const Text &text4) {
    if (!GetTXWebService() || name.empty()) return 0;
    auto *request = new MyKRSetup_AddRoomRequest(&m_receiver, &KRCWebServiceReceiver::OnCreateRoomFinished);
    request->name = name;
    request->roomType = roomType;
    request->text4 = text4; // replaces the default "-1", also by an empty text
    if (!lockCode.empty()) request->lockCode = lockCode;
    return EmitQuietly(request);
}

int KRCWebService::UpdateRoomNameOrLockCode(const Text &room, const Text &name, const Sensitive &lockCode) {
    if (!GetTXWebService() || room.empty()) return 0;
    auto *request = new MyKRSetup_UpdateRoomRequest(&m_receiver, &KRCWebServiceReceiver::OnUpdateRoomFinished);
    request->room = room;
    if (!name.empty()) request->name = name;
    if (!lockCode.empty()) request->lockCode = lockCode;
    return EmitQuietly(request);
}

int KRCWebService::GetAllRooms() {
    if (!GetTXWebService()) return 0;
    auto *request = new MyKRGetAllRoomsRequest(&m_receiver, &KRCWebServiceReceiver::OnKRGetAllRoomsFinished);
    return EmitRequest(__func__, "GetAllRooms", request) ? 1 : 0;
}

int KRCWebService::ListPersonalKaloRooms() {
    if (!GetTXWebService()) return 0;
    auto *request =
        new MyListPersonalKaloRoomsRequest(&m_receiver, &KRCWebServiceReceiver::OnListPersonalKaloRoomsFinished);
    return EmitRequest(__func__, "ListPersonalKaloRooms", request) ? 1 : 0;
}

int KRCWebService::RequestRoomInfo(const Text &text1, const Text &text2) {
    IKRCWebServiceHost *common = ServingHost();
    if (!common || !GetTXWebService()) return 0;
    auto *request = new MyKRGetRoomInfoRequest(&m_receiver, &KRCWebServiceReceiver::OnKRGetRoomInfoFinished);
    request->text1 = text1;
    request->text2 = text2;
    if (common->IsPhoneKRC()) {
        request->deviceInfo.deviceId() = common->GetDeviceID();
        request->deviceInfo.numbers[0] = 9;
    }
    return EmitRequest(__func__, "RequestRoomInfo", request) ? 1 : 0;
}

} // namespace KRC
