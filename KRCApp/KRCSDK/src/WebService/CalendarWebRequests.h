#pragma once
// The module requests of room calendars through the maker's web calendar (list, batch list,
// create, delete), of calendar access tokens (Exchange, Graph) and of the events service (lobby
// address, X-auth token invalidation). Forms and replies in the module's web-call table.

#include <map>
#include <vector>

#include <webservice/RequestTypes.h>

#include "WebService/WebJsonRequest.h"

namespace TX_webservice {

class KaloCalendarListEventsRequest : public WebJsonRequest {
public:
    KaloCalendarListEventsRequest() : WebJsonRequest(kRequestTypeKaloCalendarListEvents) {}
    void SetInputs(const Pmx::CStringT<char> &room, const Pmx::CStringT<char> &start, const Pmx::CStringT<char> &end,
                   const Pmx::CStringT<char> &zone);
    Pmx::CStringT<char> roomId;
    std::vector<KaloCalendarEvent_s> events;

protected:
    bool ReadData(const Json::Value &data) override;
};

class KaloCalendarBatchListEventsRequest : public WebJsonRequest {
public:
    KaloCalendarBatchListEventsRequest() : WebJsonRequest(kRequestTypeKaloCalendarBatchListEvents) {}
    void SetInputs(const std::vector<Pmx::CStringT<char>> &rooms, const Pmx::CStringT<char> &start,
                   const Pmx::CStringT<char> &end, const Pmx::CStringT<char> &zone);
    std::vector<KaloCalendarRoomEvents_s> results;

protected:
    bool ReadData(const Json::Value &data) override;
};

struct KaloCalendarNewEvent_s {
    Pmx::CStringT<char> roomId, startTime, endTime, timeZone, topic, description, location;
    std::vector<Pmx::CStringT<char>> attendees;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> customProperties;
};

class KaloCalendarCreateEventsRequest : public WebJsonRequest {
public:
    KaloCalendarCreateEventsRequest() : WebJsonRequest(kRequestTypeKaloCalendarCreateEvents) {}
    void SetInputs(const KaloCalendarNewEvent_s &e);
    Pmx::CStringT<char> roomId;
    KaloCalendarEvent_s event;

protected:
    bool ReadData(const Json::Value &data) override;
};

class KaloCalendarDeleteEventsRequest : public WebJsonRequest {
public:
    KaloCalendarDeleteEventsRequest() : WebJsonRequest(kRequestTypeKaloCalendarDeleteEvents) {}
    void SetInputs(const Pmx::CStringT<char> &room, const Pmx::CStringT<char> &eventId);
    Pmx::CStringT<char> roomId;
    Pmx::CStringT<char> secondText; // the reply's data "text"

protected:
    bool ReadData(const Json::Value &data) override;
};

// An access token of a calendar provider. A success without a non-empty "accessToken" is
// unusable (5002).
class CalendarAccessTokenRequest : public WebJsonRequest {
public:
    using WebJsonRequest::WebJsonRequest;
    Pmx::CSensitiveStringT<char> accessToken;
    int32_t lifetime = 0; // seconds

protected:
    bool ReadData(const Json::Value &data) override;
};

class EWSGetAccessTokenRequest : public CalendarAccessTokenRequest {
public:
    EWSGetAccessTokenRequest() : CalendarAccessTokenRequest(kRequestTypeEWSGetAccessToken) {}
};

class GraphGetAccessTokenRequest : public CalendarAccessTokenRequest {
public:
    GraphGetAccessTokenRequest() : CalendarAccessTokenRequest(kRequestTypeGraphGetAccessToken) {}
    Pmx::CStringT<char> domain;
    Pmx::CStringT<char> calendarId;

protected:
    bool ReadData(const Json::Value &data) override;
};

// The join information of an event meeting: the lobby address and three further texts.
class GetRoDoruEventMeetingJmakRequest : public WebJsonRequest {
public:
    using WebJsonRequest::WebJsonRequest;
    void SetInputs(const Pmx::CStringT<char> &eventId);
    Pmx::CStringT<char> lobbyUrl, eventId, meetingId, displayName;

protected:
    bool ReadData(const Json::Value &data) override;
};

class GetKaloEventLobbyUrlRequest : public GetRoDoruEventMeetingJmakRequest {
public:
    GetKaloEventLobbyUrlRequest() : GetRoDoruEventMeetingJmakRequest(kRequestTypeGetKaloEventLobbyUrl) {}
};

// The X-auth token goes in the form body only (the form is sent to the maker's hosts only).
class GetRoDoruEventInvalidateXAuthTokenRequest : public WebJsonRequest {
public:
    GetRoDoruEventInvalidateXAuthTokenRequest() : WebJsonRequest(kRequestTypeInvalidateXAuthToken) {}
    void SetInputs(const Pmx::CStringT<char> &token) { SetParam("token", token); }
};

} // namespace TX_webservice
