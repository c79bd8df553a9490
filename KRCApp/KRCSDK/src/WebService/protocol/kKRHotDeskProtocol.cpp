#include "WebService/protocol/kKRHotDeskProtocol.h"

#include <ctime>

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmx/Time.h>

#include "WebService/protocol/ProtocolFrame.h"

using namespace kWebService_Biz;

namespace {

constexpr int32_t kHotDeskRetryWaitMs = 5000;

void HotDeskCall(TX_webservice::ITXWebServiceAPI *api, HttpRequestEntity *entity, int32_t option, const char *path) {
    entity->requestFlag = 1;
    entity->requestCategory = option;
    entity->method = TX_webservice::kHttpPost;
    entity->url = api->GetWebDomain(false, false) + "/" + path;
}

// Frame of the four replies: false when there is nothing (more) to read. The code of a readable
// reply becomes the result; the message of a refusal is logged and kept.
template <class H>
bool ReadHotDeskReply(const char *name, const krcweb::ReplyFrame<H> &frame, HttpRequestEntity *entity,
                      Json::Value &root) {
    if (!frame.ShouldDecode()) return false;
    H *h = frame.handler();
    if (!krcweb::ParseJson(entity, root)) {
        PMX_LOG(4) << name << ", failed to parse jason data";
        h->returnCode = krcweb::kReplyUnusable;
        return false;
    }
    if (!root.isObject() || !root["code"].isInt()) {
        PMX_LOG(4) << name << ", code is invalidate";
        h->returnCode = krcweb::kReplyUnusable;
        return false;
    }
    return true;
}

template <class H> bool StoreHotDeskCode(const char *name, H *h, const Json::Value &root) {
    h->returnCode = root["code"].asInt();
    if (h->returnCode == 0) return true;
    if (root["message"].isString()) {
        PMX_LOG(4) << name << ", " << root["message"].asString();
        h->response.errorMessage = root["message"].asString();
    }
    return false;
}

std::string HotDeskText(const Json::Value &v, const char *key) {
    return v.isObject() && v[key].isString() ? v[key].asString() : std::string();
}

std::string HotDeskUtcText(const Pmx::Time &t) {
    const time_t seconds = t.ToTimeT();
    struct tm utc {};
    gmtime_r(&seconds, &utc);
    char buffer[32] = {};
    strftime(buffer, 31, "%FT%TZ", &utc);
    return buffer;
}

// The entries of an "EffectiveRights" text "[a, b]": the pieces between the first "[" and the
// first "]", cut at "," and trimmed; empty without both brackets.
std::vector<Pmx::CStringT<char>> SplitEffectiveRights(const std::string &text) {
    std::vector<Pmx::CStringT<char>> out;
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return out;
    const std::string inner = text.substr(open + 1, close - open - 1);
    auto trim = [](const std::string &s) {
        const char *blanks = " \t\r\n";
        const size_t b = s.find_first_not_of(blanks);
        if (b == std::string::npos) return std::string();
        return s.substr(b, s.find_last_not_of(blanks) - b + 1);
    };
    size_t pos = 0;
    while (pos < inner.size()) {
        size_t comma = inner.find(',', pos);
        if (comma == std::string::npos) comma = inner.size();
        out.emplace_back(trim(inner.substr(pos, comma - pos)));
        pos = comma + 1;
    }
    return out;
}

} // namespace

bool kKRHotDeskProtocol::ConstructHttp(kKRGetHotDeskDataHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    HotDeskCall(m_api, entity, handler->request.option, "nws/kr/1.0/core/desk/data");
    // The root stays null until a first member is put into it.
    Json::Value body;
    auto put = [&](const char *key, const Pmx::CStringT<char> &text) {
        if (!text.empty()) body[key] = text.str();
    };
    put("keys", handler->request.keys);
    put("deviceId", handler->request.deviceId);
    put("appId", handler->request.appId);
    put("deviceType", handler->request.deviceType);
    put("clientType", handler->request.clientType);
    put("clientId", handler->request.clientId);
    if (!handler->request.deskFeatureKeys.empty()) {
        Json::Value &list = body["deskFeatureKeys"] = Json::Value(Json::arrayValue);
        for (const auto &k : handler->request.deskFeatureKeys)
            list.append(k.str());
    }
    krcweb::SetJsonBody(entity, body);
    if (handler->request.retryTimes != 0) entity->timeValueMs = kHotDeskRetryWaitMs;
    return true;
}

void kKRHotDeskProtocol::GetTimeInfo(Pmx::CStringT<char> &start, Pmx::CStringT<char> &end,
                                     Pmx::CStringT<char> &timeZone) {
    const Pmx::Time now = Pmx::Time::Now();
    const Pmx::Time later = now + Pmx::TimeDelta::FromMicroseconds(86400000000LL);
    start = kNet::PercentEncode(HotDeskUtcText(now));
    end = kNet::PercentEncode(HotDeskUtcText(later));
    timeZone = kNet::PercentEncode("UTC");
}

bool kKRHotDeskProtocol::ConstructHttp(kKRGetHotDeskCalendarEventsHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    HotDeskCall(m_api, entity, handler->request.option, "nws/kr/1.0/core/desk/events");
    Pmx::CStringT<char> start, end, zone;
    GetTimeInfo(start, end, zone);
    entity->url = entity->url.str() + "?startTime=" + start.str() + "&endTime=" + end.str() +
                  "&timeZone=" + zone.str() + "&limit=100";
    entity->method = TX_webservice::kHttpGet;
    if (handler->request.retryTimes != 0) entity->timeValueMs = kHotDeskRetryWaitMs;
    return true;
}

bool kKRHotDeskProtocol::ConstructHttp(kKRReserveHotDeskEventHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    HotDeskCall(m_api, entity, handler->request.option, "nws/kr/1.0/core/desk/h/w/reserve");
    const auto &r = handler->request;
    Json::Value body(Json::objectValue);
    body["startTime"] = r.startTime.str();
    body["endTime"] = r.endTime.str();
    body["timeZone"] = r.timeZone.str();
    body["bookingItemTimezone"] = r.bookingItemTimezone.str();
    body["allowOverbook"] = r.allowOverbook;
    body["description"] = r.description.str();
    Json::Value custom; // null unless a user field is present
    if (r.eventUserEmail) custom["EVENT-USER-EMAIL"] = r.eventUserEmail->str();
    if (r.eventUserId) custom["EVENT-USER-ID"] = r.eventUserId->str();
    body["customProperties"] = custom;
    if (r.reservationRequestPermission) body["reservationRequestPermission"] = *r.reservationRequestPermission;
    if (r.reservationRequestComment) body["reservationRequestComment"] = r.reservationRequestComment->str();
    body["taggerFrom"] = r.taggerFrom.str();
    krcweb::SetJsonBody(entity, body);
    return true;
}

bool kKRHotDeskProtocol::ConstructHttp(kKRDeleteHotDeskEventHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    HotDeskCall(m_api, entity, handler->request.option, "nws/kr/1.0/core/desk/kr/w/delete/event");
    Json::Value body(Json::objectValue);
    body["eventId"] = handler->request.eventId.str();
    krcweb::SetJsonBody(entity, body);
    return true;
}

void kKRHotDeskProtocol::ParseGetHotDeskDataResponse(HttpRequestEntity *entity) {
    const char *name = "ParseGetHotDeskDataResponse";
    krcweb::ReplyFrame<kKRGetHotDeskDataHandler> frame(name, entity, false);
    Json::Value root;
    if (!ReadHotDeskReply(name, frame, entity, root)) return;
    kKRGetHotDeskDataHandler *h = frame.handler();
    h->response.keys = h->request.keys;
    h->response.deskFeatureKeys = h->request.deskFeatureKeys;
    if (!StoreHotDeskCode(name, h, root)) return;
    const Json::Value &data = root["data"];
    if (!data.isObject()) return;
    auto &out = h->response;
    auto text = [&](const char *key, Pmx::OptionalField<Pmx::CStringT<char>> &field) {
        if (data[key].isString()) field = Pmx::CStringT<char>(data[key].asString());
    };
    auto number = [&](const Json::Value &v, const char *key, Pmx::OptionalField<int32_t> &field) {
        if (v[key].isInt()) field = v[key].asInt();
    };
    auto flag = [&](const char *key, Pmx::OptionalField<int32_t> &field) {
        if (data[key].isBool()) field = data[key].asBool() ? 1 : 0;
    };
    text("roomName", out.roomName);
    text("capName", out.capName);
    text("backgroundImage", out.backgroundImage);
    text("checkInInfo", out.checkInInfo);
    number(data, "checkInInfoTtl", out.checkInInfoTtl);
    text("reserveInfo", out.reserveInfo);
    number(data, "reserveInfoTtl", out.reserveInfoTtl);
    flag("hasCalendar", out.hasCalendar);
    flag("kr_display_user_avatar_on_room_desk", out.displayUserAvatarOnRoomDesk);
    flag("kr_display_user_info_on_reservation", out.displayUserInfoOnReservation);
    flag("enableReservationRequestApproval", out.enableReservationRequestApproval);
    number(data, "maxReserveDuration", out.maxReserveDuration);
    const Json::Value &f = data["checkInOutFeature"];
    if (f.isObject()) {
        KRHotDeskCheckInOutFeature feature;
        auto bit = [&](const char *key, Pmx::OptionalField<bool> &field) {
            if (f[key].isBool()) field = f[key].asBool();
        };
        bit("status", feature.status);
        number(f, "timeForPriorCheckIn", feature.timeForPriorCheckIn);
        number(f, "timeForNoCheckInRelease", feature.timeForNoCheckInRelease);
        bit("enableNotification", feature.enableNotification);
        number(f, "countForReleaseRecurringMeetings", feature.countForReleaseRecurringMeetings);
        bit("enableAutoRelease", feature.enableAutoRelease);
        out.checkInOutFeature = feature;
    }
}

void kKRHotDeskProtocol::ParseGetHotDeskCalendarEventsResponse(HttpRequestEntity *entity) {
    const char *name = "ParseGetHotDeskCalendarEventsResponse";
    krcweb::ReplyFrame<kKRGetHotDeskCalendarEventsHandler> frame(name, entity, false);
    Json::Value root;
    if (!ReadHotDeskReply(name, frame, entity, root)) return;
    kKRGetHotDeskCalendarEventsHandler *h = frame.handler();
    if (!StoreHotDeskCode(name, h, root) || !root["data"].isArray()) return;
    for (const Json::Value &item : root["data"]) {
        if (!item.isObject()) continue;
        if (item["eventId"].isNull()) {
            PMX_LOG(3) << "[ParseKaloCalendarEventInJson] One item has no id";
            continue;
        }
        TX_webservice::KaloCalendarEvent_s e;
        e.eventId = HotDeskText(item, "eventId");
        e.etag = HotDeskText(item, "etag");
        e.topic = HotDeskText(item, "topic");
        e.description = HotDeskText(item, "description");
        e.startTime = HotDeskText(item, "startTime");
        e.endTime = HotDeskText(item, "endTime");
        e.organizerEmail = HotDeskText(item, "organizerEmail");
        e.organizerName = HotDeskText(item, "organizerName");
        e.privateEvent = item["privateEvent"].isBool() && item["privateEvent"].asBool() ? 1 : 0;
        e.allDay = item["allDay"].isBool() && item["allDay"].asBool() ? 1 : 0;
        e.recurringEventId = HotDeskText(item, "recurringEventId");
        e.location = HotDeskText(item, "location");
        const Json::Value &custom = item["customProperties"];
        if (custom.isObject()) {
            e.accessRole = HotDeskText(custom, "AccessRole");
            if (custom["EffectiveRights"].isString())
                e.effectiveRights = SplitEffectiveRights(custom["EffectiveRights"].asString());
            e.checkInStatus = HotDeskText(custom, "KALO_CheckInStatus");
            e.checkOutStatus = HotDeskText(custom, "KALO_CheckOutStatus");
            e.absentTimesForRecurringMeeting = HotDeskText(custom, "KALO_AbsentTimesForRecurringMeeting");
            e.conferenceNumber = HotDeskText(custom, "KALO_ConferenceNumber");
            e.conferencePassword = HotDeskText(custom, "KALO_ConferencePassword");
            e.hotDeskUserId = HotDeskText(custom, "EVENT-USER-ID");
            e.eventUserId = HotDeskText(custom, "EVENT-USER-ID");
        }
        h->response.events.push_back(std::move(e));
    }
}

void kKRHotDeskProtocol::ParseReserveHotDeskEventResponse(HttpRequestEntity *entity) {
    const char *name = "ParseReserveHotDeskEventResponse";
    krcweb::ReplyFrame<kKRReserveHotDeskEventHandler> frame(name, entity, false);
    Json::Value root;
    if (ReadHotDeskReply(name, frame, entity, root)) StoreHotDeskCode(name, frame.handler(), root);
}

void kKRHotDeskProtocol::ParseDeleteHotDeskEventResponse(HttpRequestEntity *entity) {
    const char *name = "ParseDeleteHotDeskEventResponse";
    krcweb::ReplyFrame<kKRDeleteHotDeskEventHandler> frame(name, entity, false);
    Json::Value root;
    if (ReadHotDeskReply(name, frame, entity, root)) StoreHotDeskCode(name, frame.handler(), root);
}
