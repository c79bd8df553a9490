// The receiver's results of the account calls: sign-in and its second steps, room set-up by code,
// room set-up and the room directory. Secrets are posted, never logged.

#include <pmx/StringNumber.h>

#include "WebService/KRCWebServiceReceiver.h"

using namespace TX_webservice;

namespace KRC {

using Text = Pmx::CStringT<char>;
using Sensitive = Pmx::CSensitiveStringT<char>;

// ---- Sign-in ----

void KRCWebServiceReceiver::SinkLogin(const LoginResponse_s &response) {
    const LoginResponse_s copy = response;
    Post<const LoginResponse_s &>(__func__, KEY_OnLoginFinished, copy);
}

void KRCWebServiceReceiver::SinkLogout(const Text &, unsigned) {}

void KRCWebServiceReceiver::SinkRequestOAuthTokenWithCode(const Text &requestId, unsigned result,
                                                          const LoginOAuthResp_s &answer) {
    const Text id = requestId;
    const Sensitive token = answer.token;
    const Text text4 = answer.text4;
    Post<const Text &, unsigned, const Sensitive &, const Text &>(__func__, KEY_OnRequestOAuthTokenWithCodeFinished, id,
                                                                  result, token, text4);
}

void KRCWebServiceReceiver::SinkUpdateLoginToken(const Text &token) {
    const Text copy = token;
    Post<const Text &>(__func__, KEY_OnUpdateLoginToken, copy);
}

void KRCWebServiceReceiver::User_OnRefreshKAKReturn(const KAKRefreshResult_s &result) {
    const Sensitive kak = result.kak;
    Post<unsigned, const Sensitive &>(__func__, KEY_OnRefreshKAKReturn, static_cast<unsigned>(result.result), kak);
}

void KRCWebServiceReceiver::SinkRequestMFACode(const Text &requestId, unsigned result) {
    const Text id = requestId;
    Post<const Text &, unsigned, unsigned>(__func__, KEY_OnRequestMFACodeFinished, id, 8u, result);
}

void KRCWebServiceReceiver::SinkRequestResendOTPCode(const Text &requestId, unsigned result) {
    const Text id = requestId;
    Post<const Text &, unsigned>(__func__, KEY_OnRequestResendOTPCodeFinished, id, result);
}

void KRCWebServiceReceiver::OnRecaptchaRequest(const RecaptchaInfo_s &info) {
    const RecaptchaInfo_s copy = info;
    Post<const RecaptchaInfo_s &>(__func__, KEY_OnRecaptchaRequest, copy);
}

void KRCWebServiceReceiver::OnQuerySSOVanityURL(const Text &requestId, unsigned result, const Text &url) {
    const Text id = requestId;
    const Text address = url;
    Post<const Text &, unsigned, const Text &>(__func__, KEY_OnQuerySSOVanityURLFinished, id, result, address);
}

// ---- Room set-up by code ----

void KRCWebServiceReceiver::OnQueryWithParingCodeFinished(KRSetup_QueryWithParingCodeRequest *request) {
    if (!request) return;
    // The last option "enable_deploy_code" with both key and value decides; only the value 1 sets it.
    int deploy = 0;
    for (const KRKeyValueOption_s &o : request->options) {
        if (!o.key || !o.value || o.key->str() != "enable_deploy_code") continue;
        int32_t number = 0; // a value that is no decimal number counts as 0
        Pmx::StringToInt(*o.value, number);
        deploy = number == 1 ? 1 : 0;
    }
    const Text text1 = request->text1;
    const Text text2 = request->text2;
    const KRHandShakePassiveInfo_s info = request->passiveInfo;
    Post<unsigned, const Text &, const Text &, int, int, const KRHandShakePassiveInfo_s &, int>(
        __func__, KEY_OnQueryWithParingCodeFinished, static_cast<unsigned>(request->resultCode), text1, text2,
        request->number1, request->number2, info, deploy);
    delete request;
}

void KRCWebServiceReceiver::OnQueryBindingCodeFinished(KaloPresence_QueryBindingCodeRequest *request) {
    if (!request) return;
    const Text text1 = request->text1;
    const Text text2 = request->text2;
    const Text text3 = request->text3;
    Post<unsigned, const Text &, int, int, int, const Text &, const Text &>(
        __func__, KEY_OnQueryBindingCodeFinished, static_cast<unsigned>(request->resultCode), text1, request->number1,
        request->number2, request->number3, text2, text3);
    delete request;
}

void KRCWebServiceReceiver::OnCheckStatusWithBindingCodeFinished(
    KaloPresence_CheckStatusWithBindingCodeRequest *request) {
    if (!request) return;
    const Text answer = request->answer.optionalTexts[2].get(); // read whether present or not
    const Text code = request->text2;
    Post<unsigned, const Text &, const Text &>(__func__, KEY_OnCheckStatusWithBindingCodeFinished,
                                               static_cast<unsigned>(request->resultCode), answer, code);
    delete request;
}

// ---- Room set-up of the account ----

void KRCWebServiceReceiver::RoDoruPresenceListCalendarFinished(KRListCalendarRequest *request) {
    if (!request) return;
    const std::vector<roomCalendarService_s> services = request->services;
    Post<unsigned, const std::vector<roomCalendarService_s> &>(__func__, KEY_RoDoruPresenceListCalendarFinished,
                                                               static_cast<unsigned>(request->resultCode), services);
    delete request;
}

void KRCWebServiceReceiver::RoDoruPresenceListLocationFinished(KRListLocationRequest *request) {
    if (!request) return;
    const roomLocationTree_s root = request->root;
    Post<unsigned, const roomLocationTree_s &>(__func__, KEY_RoDoruPresenceListLocationFinished,
                                               static_cast<unsigned>(request->resultCode), root);
    delete request;
}

void KRCWebServiceReceiver::OnAssignRoomCalendarFinished(KRAssignCalendarRequest *request) {
    // Not reported in this system.
    delete request;
}

void KRCWebServiceReceiver::OnNwsAssignRoomCalendarFinished(kWebService_Biz::kKRAssignCalendarRequestHandler *handler) {
    if (!handler) return;
    const roomCalendarResource_s resource{handler->response.resourceId, handler->response.resourceName,
                                          handler->response.resourceEmail};
    Post<unsigned, int, int, const roomCalendarResource_s &>(
        __func__, KEY_OnAssignRoomCalendarFinished, static_cast<unsigned>(handler->returnCode),
        handler->response.actionType, handler->response.calendarType, resource);
}

void KRCWebServiceReceiver::OnAssignRoomLocationFinished(KRAssignLocationRequest *request) {
    if (!request) return;
    const Sensitive passcode = request->passcode;
    const PasscodeRules rules = request->rules;
    Post<unsigned, const Sensitive &, const PasscodeRules &>(
        __func__, KEY_OnAssignRoomLocationFinished, static_cast<unsigned>(request->resultCode), passcode, rules);
    delete request;
}

void KRCWebServiceReceiver::OnKRGetRoomLocationIDFinished(KRGetRoomParentLocationIdRequest *request) {
    if (!request) return;
    const Text text1 = request->text1;
    const Text text2 = request->text2;
    const Text room = request->room;
    Post<unsigned, const Text &, const Text &, const Text &>(
        __func__, KEY_OnKRGetRoomLocationIDFinished, static_cast<unsigned>(request->resultCode), text1, text2, room);
    delete request;
}

void KRCWebServiceReceiver::OnKRGetLocationInfoFinished(KRGetLocationInfoRequest *request) {
    if (!request) return;
    const Text text = request->text;
    const Text location = request->location;
    const RoomLocationInfo_s info = request->info;
    Post<unsigned, const Text &, const Text &, const RoomLocationInfo_s &>(
        __func__, KEY_OnKRGetLocationInfoFinished, static_cast<unsigned>(request->resultCode), text, location, info);
    delete request;
}

// ---- Room directory ----

void KRCWebServiceReceiver::OnCreateRoomFinished(KRSetup_AddRoomRequest *request) {
    if (!request) return;
    const Text text = request->answerText;
    const Sensitive secret = request->answerSensitive;
    const PasscodeRules rules = request->rules;
    Post<unsigned, const Text &, const Sensitive &, KRRoomType, int, const PasscodeRules &>(
        __func__, KEY_OnCreateRoomFinished, static_cast<unsigned>(request->resultCode), text, secret, request->roomType,
        request->answerNumber, rules);
    delete request;
}

void KRCWebServiceReceiver::OnUpdateRoomFinished(KRSetup_UpdateRoomRequest *request) {
    if (!request) return;
    const Text name = request->name;
    const PasscodeRules rules = request->rules;
    Post<unsigned, const Text &, const PasscodeRules &>(__func__, KEY_OnUpdateRoomFinished,
                                                        static_cast<unsigned>(request->resultCode), name, rules);
    delete request;
}

void KRCWebServiceReceiver::OnKRGetAllRoomsFinished(KRGetAllRoomsRequest *request) {
    if (!request) return;
    const Text text = request->text;
    const std::vector<KaloRoomInfo_s> rooms = request->rooms;
    Post<unsigned, const Text &, const std::vector<KaloRoomInfo_s> &>(
        __func__, KEY_OnKRGetAllRoomsFinished, static_cast<unsigned>(request->resultCode), text, rooms);
    delete request;
}

void KRCWebServiceReceiver::OnListPersonalKaloRoomsFinished(ListPersonalKaloRoomsRequest *request) {
    if (!request) return;
    std::vector<KRCRoomInfo> rooms;
    rooms.reserve(request->rooms.size());
    for (const PersonalKaloRoom_s &r : request->rooms)
        rooms.push_back(KRCRoomInfo{r.text1, r.text2, r.text3, r.number, r.text4, r.text5, Text(), Text()});
    const std::vector<KRCRoomInfo> posted = rooms;
    Post<unsigned, const std::vector<KRCRoomInfo> &>(__func__, KEY_OnListPersonalKaloRoomsFinished,
                                                     static_cast<unsigned>(request->resultCode), posted);
    delete request;
}

void KRCWebServiceReceiver::OnKRGetRoomInfoFinished(KRGetRoomInfoRequest *request) {
    if (!request) return;
    const Text a2 = request->answerText2, a3 = request->answerText3, a4 = request->answerText4,
               a5 = request->answerText5, a6 = request->answerText6, a7 = request->answerText7,
               a9 = request->answerText9, a11 = request->answerText11, a17 = request->answerText17;
    const KRHandShakePassiveInfo_s info = request->passiveInfo;
    Post<unsigned, const Text &, const Text &, const Text &, const Text &, const Text &, const Text &, const Text &,
         const Text &, const Text &, int, int, int64_t, const KRHandShakePassiveInfo_s &>(
        __func__, KEY_OnKRGetRoomInfoFinished, static_cast<unsigned>(request->resultCode), a2, a3, a4, a5, a6, a7, a9,
        a11, a17, request->number1, request->number2, request->number64, info);
    delete request;
}

} // namespace KRC
