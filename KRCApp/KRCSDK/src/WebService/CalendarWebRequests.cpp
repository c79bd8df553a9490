#include "WebService/CalendarWebRequests.h"

#include <json/json.h>

namespace TX_webservice {

void KaloCalendarListEventsRequest::SetInputs(const Pmx::CStringT<char> &room, const Pmx::CStringT<char> &start,
                                              const Pmx::CStringT<char> &end, const Pmx::CStringT<char> &zone) {
    roomId = room;
    SetParam("roomId", room);
    SetParam("startTime", start);
    SetParam("endTime", end);
    SetParam("timeZone", zone);
}

void KaloCalendarBatchListEventsRequest::SetInputs(const std::vector<Pmx::CStringT<char>> &rooms,
                                                   const Pmx::CStringT<char> &start, const Pmx::CStringT<char> &end,
                                                   const Pmx::CStringT<char> &zone) {
    SetParam("roomIds", JoinTexts(rooms));
    SetParam("startTime", start);
    SetParam("endTime", end);
    SetParam("timeZone", zone);
}

void KaloCalendarCreateEventsRequest::SetInputs(const KaloCalendarNewEvent_s &e) {
    roomId = e.roomId;
    SetParam("roomId", e.roomId);
    SetParam("startTime", e.startTime);
    SetParam("endTime", e.endTime);
    SetParam("timeZone", e.timeZone);
    SetParam("topic", e.topic);
    SetParam("description", e.description);
    SetParam("location", e.location);
    SetParam("attendees", JoinTexts(e.attendees));
    SetParam("customProperties", JsonObjectText(e.customProperties));
}

void KaloCalendarDeleteEventsRequest::SetInputs(const Pmx::CStringT<char> &room, const Pmx::CStringT<char> &eventId) {
    roomId = room;
    SetParam("roomId", room);
    SetParam("eventId", eventId);
}

bool KaloCalendarDeleteEventsRequest::ReadData(const Json::Value &data) {
    return data.isNull() || (data.isObject() && ReadOptionalText(data, "text", secondText));
}

bool CalendarAccessTokenRequest::ReadData(const Json::Value &data) {
    if (!data.isObject() || !data["accessToken"].isString() || data["accessToken"].asString().empty()) return false;
    if (!data["expiresIn"].isNull() && !data["expiresIn"].isInt()) return false;
    accessToken = Pmx::CSensitiveStringT<char>(data["accessToken"].asString());
    lifetime = data["expiresIn"].isInt() ? data["expiresIn"].asInt() : 0;
    return true;
}

bool GraphGetAccessTokenRequest::ReadData(const Json::Value &data) {
    return CalendarAccessTokenRequest::ReadData(data) && ReadOptionalText(data, "domain", domain) &&
           ReadOptionalText(data, "calendarId", calendarId);
}

void GetRoDoruEventMeetingJmakRequest::SetInputs(const Pmx::CStringT<char> &id) { SetParam("eventId", id); }

bool GetRoDoruEventMeetingJmakRequest::ReadData(const Json::Value &data) {
    return data.isObject() && ReadOptionalText(data, "lobbyUrl", lobbyUrl) &&
           ReadOptionalText(data, "eventId", eventId) && ReadOptionalText(data, "meetingId", meetingId) &&
           ReadOptionalText(data, "displayName", displayName);
}

bool KaloCalendarListEventsRequest::ReadData(const Json::Value &data) { return ReadCalendarEvents(data, events); }

bool KaloCalendarBatchListEventsRequest::ReadData(const Json::Value &data) { return ReadRoomEvents(data, results); }

bool KaloCalendarCreateEventsRequest::ReadData(const Json::Value &data) {
    return data.isNull() || ReadCalendarEvent(data, event);
}

} // namespace TX_webservice
