// The receiver's completions of workspaces, hot desks, room calendars, calendar tokens and the
// events service: each converts what the module read into the key's values and posts them on
// "webServiceRouter"; module requests are deleted after the post.

#include "WebService/KRCWebServiceReceiver.h"

#include <cstring>

#include <pmx/StringNumber.h>

#include "Util/KRCLog.h"

using namespace kWebService_Biz;

namespace KRC {

namespace {
using Text = KRCWebServiceReceiver::Text;
using Events = KRCWebServiceReceiver::Events;
using RoomEvents = KRCWebServiceReceiver::RoomEvents;

unsigned Result(const TX_webservice::BaseRequest *r) { return static_cast<unsigned>(r->resultCode); }

Events ToEvents(const std::vector<TX_webservice::KaloCalendarEvent_s> &web) {
    Events out;
    out.reserve(web.size());
    for (const auto &w : web) {
        KRCCalendarEvent e;
        parseKaloCalendarEvent(w, e);
        out.push_back(std::move(e));
    }
    return out;
}

RoomEvents ToRoomEvents(const std::vector<TX_webservice::KaloCalendarRoomEvents_s> &web) {
    RoomEvents out;
    for (const auto &w : web)
        out.push_back({w.status, w.text1, w.text2, ToEvents(w.events)});
    return out;
}

} // namespace

// ---- Workspaces ----

void KRCWebServiceReceiver::OnGetWorkspaceFeaturesFinished(TX_webservice::GetWorkspaceFeaturesRequest *request) {
    if (!request) return;
    KRCWorkspaceInfo info;
    if (request->resultCode == 0) {
        std::memcpy(info.featureBlock, request->featureBlock, sizeof info.featureBlock);
        info.value1 = request->value1;
        // An empty text keeps the default; a text that is not a number too.
        if (!request->value2Text.empty()) Pmx::StringToUInt(request->value2Text, info.value2);
        info.value3 = request->value3;
        info.value4 = request->value4;
        info.limitPresent = request->lastValue > 0 ? 1 : 0;
        info.limit = request->lastValue > 0 ? request->lastValue : 1440;
    }
    const Text workspace = request->workspace;
    Post<unsigned, const Text &, const KRCWorkspaceInfo &>(__func__, KEY_OnGetWorkspaceFeaturesFinished,
                                                           Result(request), workspace, info);
    delete request;
}

void KRCWebServiceReceiver::OnVerifyWorkspaceReservationFinished(
    TX_webservice::VerifyWorkspaceReservationRequest *request) {
    if (!request) return;
    const Text second = request->second;
    const Text result = request->resultText;
    Post<unsigned, const Text &, const Text &>(__func__, KEY_OnVerifyWorkspaceReservationFinished, Result(request),
                                               second, result);
    delete request;
}

void KRCWebServiceReceiver::OnBindWorkspaceEventFinished(TX_webservice::BindWorkspaceEventRequest *request) {
    if (!request) return;
    const Text id = request->requestID;
    Post<unsigned, const Text &>(__func__, KEY_OnBindWorkspaceEventFinished, Result(request), id);
    delete request;
}

void KRCWebServiceReceiver::OnVerifyDeleteWorkspaceEventDone(kVerifyDeleteWorkspaceEventHandler *handler) {
    if (!handler) return;
    const Text event = handler->request.calEventId;
    const Text workspace = handler->request.workspaceId;
    const Text user = handler->response.actUserId;
    Post<unsigned, const Text &, const Text &, const Text &>(__func__, KEY_OnVerifyWorkspaceEventDeleteFinished,
                                                             static_cast<unsigned>(handler->returnCode), event,
                                                             workspace, user);
}

void KRCWebServiceReceiver::OnUnbindWorkspaceEventDone(kUnbindWorkspaceEventHandler *handler) {
    if (!handler) return;
    const Text id = handler->requestID;
    Post<unsigned, const Text &>(__func__, KEY_OnUnBindWorkspaceEventFinished,
                                 static_cast<unsigned>(handler->returnCode), id);
}

void KRCWebServiceReceiver::OnGetRoomOccupancyStatusEventDone(kGetRoomOccupancyStatusEventHandler *handler) {
    if (!handler) return;
    std::vector<KRCRoomOccupancyStatus> list;
    for (const auto &entry : handler->response.occupancyStatuses) {
        KRCRoomOccupancyStatus s;
        s.roomID = entry.roomID;
        s.isPeopleDetected = entry.isPeopleDetected;
        s.isInMeeting = entry.isInMeeting;
        list.push_back(s);
    }
    Post<unsigned, const std::vector<KRCRoomOccupancyStatus> &>(__func__, KEY_OnGetRoomOccupancyStatusFinished,
                                                                static_cast<unsigned>(handler->returnCode), list);
}

void KRCWebServiceReceiver::OnRoomsWorkModeFinished(kRoomsWorkModeHandler *handler) {
    if (!handler) return;
    const std::map<Text, int> modes(handler->response.workModes.begin(), handler->response.workModes.end());
    Post<unsigned, const std::map<Text, int> &>(__func__, KEY_OnRoomsWorkModeFinished,
                                                static_cast<unsigned>(handler->returnCode), modes);
}

// ---- Hot desks ----

void KRCWebServiceReceiver::OnHotDeskListEventsFinished(TX_webservice::HotDeskListEventsRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    Events events = ToEvents(request->events);
    Post<unsigned, const Text &, Events &>(__func__, KEY_OnHotDeskListEventsFinished, Result(request), response,
                                           events);
    delete request;
}

void KRCWebServiceReceiver::OnHotDeskBatchListEventsFinished(TX_webservice::HotDeskBatchListEventsRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    RoomEvents rooms = ToRoomEvents(request->results);
    Post<unsigned, const Text &, RoomEvents &>(__func__, KEY_OnHotDeskBatchListEventsFinished, Result(request),
                                               response, rooms);
    delete request;
}

void KRCWebServiceReceiver::OnMyHotDeskReserveEventFinished(TX_webservice::MyHotDeskReserveEventRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    KRCCalendarEvent event;
    parseKaloCalendarEvent(request->event, event);
    Post<unsigned, const Text &, KRCCalendarEvent &>(__func__, KEY_OnMyHotDeskReserveEventFinished, Result(request),
                                                     response, event);
    delete request;
}

void KRCWebServiceReceiver::OnOtherHotDeskReserveEventFinished(
    TX_webservice::OtherHotDeskReserveEventRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    const Text user = request->user;
    KRCCalendarEvent event;
    parseKaloCalendarEvent(request->event, event);
    Post<unsigned, const Text &, const Text &, KRCCalendarEvent &>(__func__, KEY_OnOtherHotDeskReserveEventFinished,
                                                                   Result(request), response, user, event);
    delete request;
}

void KRCWebServiceReceiver::OnHotDeskGetQRCodeFinished(TX_webservice::HotDeskGetQRCodeRequest *request) {
    if (!request) return;
    KRCHotDeskQRCodeInfo info;
    const std::string &keyword = request->action.str();
    info.action = keyword == "reserve"            ? KRCGetQRActionReserve
                  : keyword == "delete"           ? KRCGetQRActionDelete
                  : keyword == "calcheckin"       ? KRCGetQRActionCheckin
                  : keyword == "workspaceunified" ? KRCGetQRActionWorkspaceUnified
                                                  : KRCGetQRActionNone;
    info.hotDeskID = request->hotDeskId;
    info.qrCodeInfo = request->qrCodeInfo;
    info.qrCodeInfoTtl = request->qrCodeInfoTtl;
    const Text response = request->responseText;
    const Text id = request->requestID;
    Post<unsigned, const Text &, const KRCHotDeskQRCodeInfo &, const Text &>(__func__, KEY_OnHotDeskGetQRCodeFinished,
                                                                             Result(request), response, info, id);
    delete request;
}

void KRCWebServiceReceiver::OnHotDeskGetUserInfosFinished(TX_webservice::HotDeskGetUserInfosRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    const std::vector<TX_webservice::KaloCalendarEventUserInfo_s> users = request->users;
    const Text id = request->requestID;
    Post<unsigned, const Text &, const std::vector<TX_webservice::KaloCalendarEventUserInfo_s> &, const Text &>(
        __func__, KEY_OnHotDeskGetUserInfosFinished, Result(request), response, users, id);
    delete request;
}

void KRCWebServiceReceiver::OnHotDeskUpdateEventFinished(TX_webservice::HotDeskUpdateEventRequest *request) {
    if (!request) return;
    const int32_t a = request->action;
    const KRCHotDeskUpdateAction action = a >= KRCHotDeskUpdateActionCheckIn && a <= KRCHotDeskUpdateActionExtend
                                              ? static_cast<KRCHotDeskUpdateAction>(a)
                                              : KRCHotDeskUpdateActionNone;
    const Text response = request->responseText;
    const Text id = request->requestID;
    Post<unsigned, const Text &, KRCHotDeskUpdateAction, const Text &>(__func__, KEY_OnHotDeskUpdateEventFinished,
                                                                       Result(request), response, action, id);
    delete request;
}

void KRCWebServiceReceiver::OnHotDeskDeleteEventFinished(TX_webservice::HotDeskDeleteEventRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    const Text id = request->requestID;
    Post<unsigned, const Text &, const Text &>(__func__, KEY_OnHotDeskDeleteEventFinished, Result(request), response,
                                               id);
    delete request;
}

// ---- Room calendars ----

void KRCWebServiceReceiver::RoDoruCalendarListEventsFinished(TX_webservice::KaloCalendarListEventsRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    const Text room = request->roomId;
    Events events = ToEvents(request->events);
    Post<unsigned, const Text &, const Text &, Events &>(__func__, KEY_RoDoruCalendarListEventsFinished,
                                                         Result(request), response, room, events);
    delete request;
}

void KRCWebServiceReceiver::RoDoruCalendarBatchListEventsFinished(
    TX_webservice::KaloCalendarBatchListEventsRequest *request) {
    if (!request) return;
    const Text response = request->responseText;
    RoomEvents rooms = ToRoomEvents(request->results);
    Post<unsigned, const Text &, RoomEvents &>(__func__, KEY_RoDoruCalendarBatchListEventsFinished, Result(request),
                                               response, rooms);
    delete request;
}

void KRCWebServiceReceiver::RoDoruCalendarCreateEventFinished(TX_webservice::KaloCalendarCreateEventsRequest *request) {
    if (!request) return;
    const Text id = request->requestID;
    const Text response = request->responseText;
    const Text room = request->roomId;
    KRCCalendarEvent event;
    parseKaloCalendarEvent(request->event, event);
    Post<const Text &, unsigned, const Text &, const Text &, KRCCalendarEvent &>(
        __func__, KEY_RoDoruCalendarCreateEventFinished, id, Result(request), response, room, event);
    delete request;
}

void KRCWebServiceReceiver::RoDoruCalendarDeleteEventFinished(TX_webservice::KaloCalendarDeleteEventsRequest *request) {
    if (!request) return;
    const Text id = request->requestID;
    const Text response = request->responseText;
    const Text room = request->roomId;
    const Text second = request->secondText;
    Post<const Text &, unsigned, const Text &, const Text &, const Text &>(
        __func__, KEY_RoDoruCalendarDeleteEventFinished, id, Result(request), response, room, second);
    delete request;
}

// ---- Calendar access tokens and the events service ----

void KRCWebServiceReceiver::OnRequestEWSAccessTokenDone(TX_webservice::EWSGetAccessTokenRequest *request) {
    if (!request) return;
    const Text token = request->accessToken; // posted, never logged
    Post<unsigned, const Text &, int>(__func__, KEY_OnRequestEWSAccessTokenDone, Result(request), token,
                                      request->lifetime);
    delete request;
}

void KRCWebServiceReceiver::OnRequestGraphCalendarAccessTokenDone(TX_webservice::GraphGetAccessTokenRequest *request) {
    if (!request) return;
    kalo_calendarapp::GraphAccessToken_s token;
    token.accessToken = request->accessToken;
    token.expiresIn = request->lifetime;
    token.domain = request->domain;
    token.calendarId = request->calendarId;
    Post<unsigned, const kalo_calendarapp::GraphAccessToken_s &>(__func__, KEY_OnRequestGraphCalendarAccessTokenDone,
                                                                 Result(request), token);
    delete request;
}

void KRCWebServiceReceiver::OnGetKaloEventLobbyURL(TX_webservice::GetKaloEventLobbyUrlRequest *request) {
    if (!request) return;
    const Text url = request->lobbyUrl;
    const Text event = request->eventId;
    const Text meeting = request->meetingId;
    const Text name = request->displayName;
    Post<unsigned, const Text &, const Text &, const Text &, const Text &>(__func__, KEY_OnGetKaloEventLobbyURL,
                                                                           Result(request), url, event, meeting, name);
    delete request;
}

void KRCWebServiceReceiver::OnInvalidateXAuthToken(TX_webservice::GetRoDoruEventInvalidateXAuthTokenRequest *request) {
    if (!request) return;
    KRC_LINE_PLAIN(2) << "[KRCWebServiceReceiver::OnInvalidateXAuthToken] result = " << Result(request);
    delete request;
}

} // namespace KRC

namespace KRC {

// ---- Release notes, update check, messaging token, contact search, service-account token ----

void KRCWebServiceReceiver::OnReleaseNoteResponse(TX_webservice::kReleaseNoteRequestEntity *entity) {
    if (!entity) return;
    const unsigned result = entity->success ? 0u : 0xFFFFFFFFu;
    const TX_webservice::kReleaseNoteResponse answer = entity->answer;
    Post<unsigned, const TX_webservice::kReleaseNoteResponse &>(__func__, KEY_OnGetReleaseNoteFinished, result, answer);
}

void KRCWebServiceReceiver::SinkGetReleaseNote(const Text &, int, TX_webservice::ITXWebServiceSink::ReleaseNoteResponse_s &) {}

void KRCWebServiceReceiver::SinkCheckUpdateForKaloPresence(
    const Text &, int result, const TX_webservice::KaloPresenceCheckUpdateResponse_s &answer) {
    const TX_webservice::KaloPresenceCheckUpdateResponse_s copy = answer;
    Post<int, const TX_webservice::KaloPresenceCheckUpdateResponse_s &>(__func__, KEY_OnCheckUpdateFinished, result,
                                                                        copy);
}

void KRCWebServiceReceiver::MM_OnRefreshXmppToken(const Text &requestId, unsigned result, const Text &token) {
    const Text id = requestId;
    const Pmx::CSensitiveStringT<char> held(token); // posted, never logged
    Post<const Text &, unsigned, const Text &>(__func__, KEY_OnRefreshXmppTokenFinished, id, result, held);
}

void KRCWebServiceReceiver::MSG_OnSearchUser(const Text &requestId, unsigned result,
                                             const std::vector<kalo_data::KaloContact_s> &contacts) {
    std::vector<KRCKaloContact> list;
    list.reserve(contacts.size());
    for (const auto &c : contacts)
        list.push_back({c.userId, c.jid, c.firstName, c.lastName, c.email, c.avatarUrl});
    const Text id = requestId;
    Post<const Text &, unsigned, const std::vector<KRCKaloContact> &>(__func__, KEY_OnSearchBuddyOnWebDidFinished, id,
                                                                      result, list);
}

void KRCWebServiceReceiver::OnServiceAccountGetAccessToken(const Text &requestId, unsigned result, const Text &token,
                                                           int lifetime) {
    const Text id = requestId;
    const Pmx::CSensitiveStringT<char> held(token); // posted, never logged
    Post<const Text &, unsigned, const Text &, int>(__func__, KEY_OnRequestGoogleCalendarAccessTokenDone, id, result,
                                                    held, lifetime);
}

} // namespace KRC

namespace KRC {

void KRCWebServiceReceiver::SinkScheduleMeeting(const Text &requestId, unsigned result,
                                                const TX_webservice::CommitMeetingResponse_s *response) {
    Text number, joinUrl, topic;
    if (response && response->meeting) {
        if (result == 0 && response->status == 0) {
            number = std::to_string(static_cast<long long>(response->meeting->GetMeetingNumber()));
            joinUrl = response->meeting->GetJoinUrl();
            topic = response->meeting->GetTopic();
        }
        // Released on a failure too: nobody else would release it.
        response->meeting->Release();
    }
    const Text id = requestId;
    Post<const Text &, unsigned, const Text &, const Text &, const Text &>(__func__, KEY_OnScheduleMeetingFinished, id,
                                                                           result, number, joinUrl, topic);
}

void KRCWebServiceReceiver::SinkDeleteMeeting(const Text &requestId, unsigned result, int64_t meetingNumber,
                                              const Text &, int64_t) {
    Text number;
    if (result == 0) Pmx::Int64ToString(meetingNumber, number);
    const Text id = requestId;
    Post<const Text &, unsigned, const Text &>(__func__, KEY_OnDeleteMeetingFinished, id, result, number);
}

} // namespace KRC
