/*
 * Reads the web's JSON replies for the requests built on WebJsonRequest and supplies the helpers
 * they share. ParseReply checks the outer object, sets responseText and resultCode, and passes
 * "data" to the virtual ReadData only when the code is 0. A reader returns false for a value of
 * the wrong form, and a false from ReadData becomes the unusable-reply code. Values read before
 * the failure stay in place, so resultCode must be checked before the result fields are used.
 */
#include "WebService/WebJsonRequest.h"

#include <memory>

#include <json/json.h>
#include <pmx/JsonParse.h>

namespace TX_webservice {

namespace {
constexpr int32_t kUnusableReply = 5002;
} // namespace

// An absent member and an explicit null look the same here: both return true and leave out at its
// earlier value. o must be an object or null, since jsoncpp refuses names on other types.
bool ReadOptionalText(const Json::Value &o, const char *name, Pmx::CStringT<char> &out) {
    const Json::Value &v = o[name];
    if (v.isNull()) return true;
    if (!v.isString()) return false;
    out = v.asString();
    return true;
}

// A bool becomes 1 or 0. A number outside 32 bits, such as 3000000000, or one with a fraction
// returns false and leaves out unchanged.
bool ReadOptionalInt(const Json::Value &o, const char *name, int32_t &out) {
    const Json::Value &v = o[name];
    if (v.isNull()) return true;
    if (v.isBool()) {
        out = v.asBool() ? 1 : 0;
        return true;
    }
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}

// Unlike ReadOptionalInt, a bool is refused here.
bool ReadOptionalInt64(const Json::Value &o, const char *name, int64_t &out) {
    const Json::Value &v = o[name];
    if (v.isNull()) return true;
    if (!v.isInt64()) return false;
    out = v.asInt64();
    return true;
}

// For requests that need nothing from "data": whatever it holds is accepted, so the reply's code
// alone decides the result.
bool WebJsonRequest::ReadData(const Json::Value &) { return true; }

void WebJsonRequest::ParseReply() {
    if (resultCode != 0) return; // transport or HTTP failure: kept as it came
    const std::string &body = replyBody.str();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (body.empty() || !Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject() ||
        !root["code"].isInt()) {
        resultCode = kUnusableReply;
        return;
    }
    // Read before the code is looked at, so the message of an error reply is kept too.
    if (root["message"].isString()) responseText = root["message"].asString();
    resultCode = root["code"].asInt();
    // An error reply keeps its own code, even if its data is absent or malformed.
    if (resultCode == 0 && !ReadData(root["data"])) resultCode = kUnusableReply;
}

bool ReadCalendarEvent(const Json::Value &v, KaloCalendarEvent_s &out) {
    if (!v.isObject()) return false;
    // The JSON names and the fields differ in places: "changeKey" fills etag and "extra1" fills
    // conferenceNumber. Change a name here only together with the web's form.
    const std::pair<const char *, Pmx::CStringT<char> *> texts[] = {
        {"eventId", &out.eventId},
        {"changeKey", &out.etag},
        {"topic", &out.topic},
        {"description", &out.description},
        {"startTime", &out.startTime},
        {"endTime", &out.endTime},
        {"creatorEmail", &out.organizerEmail},
        {"creatorName", &out.organizerName},
        {"recurringEventId", &out.recurringEventId},
        {"location", &out.location},
        {"accessRole", &out.accessRole},
        {"checkInStatus", &out.checkInStatus},
        {"checkOutStatus", &out.checkOutStatus},
        {"absentTimes", &out.absentTimesForRecurringMeeting},
        {"extra1", &out.conferenceNumber},
        {"extra2", &out.conferencePassword},
        {"hotDeskUserId", &out.hotDeskUserId},
        {"scheduledBy", &out.eventUserId},
    };
    for (const auto &[name, field] : texts)
        if (!ReadOptionalText(v, name, *field)) return false;
    if (!ReadOptionalInt(v, "isPrivate", out.privateEvent) || !ReadOptionalInt(v, "isAllDay", out.allDay)) return false;
    const Json::Value &rights = v["effectiveRights"];
    // Absent rights are accepted, but one entry that is not a text makes the whole event unusable.
    if (!rights.isNull()) {
        if (!rights.isArray()) return false;
        for (const Json::Value &r : rights) {
            if (!r.isString()) return false;
            out.effectiveRights.emplace_back(r.asString());
        }
    }
    return true;
}

bool ReadCalendarEvents(const Json::Value &list, std::vector<KaloCalendarEvent_s> &out) {
    if (list.isNull()) return true;
    if (!list.isArray()) return false;
    for (const Json::Value &v : list) {
        KaloCalendarEvent_s e;
        // One bad event fails the whole list; the events before it remain in out.
        if (!ReadCalendarEvent(v, e)) return false;
        out.push_back(std::move(e));
    }
    return true;
}

bool ReadRoomEvents(const Json::Value &list, std::vector<KaloCalendarRoomEvents_s> &out) {
    if (list.isNull()) return true;
    if (!list.isArray()) return false;
    for (const Json::Value &v : list) {
        KaloCalendarRoomEvents_s room;
        // The object test comes first because the look-ups after it need an object. A room without
        // "events" is still added, with an empty list.
        if (!v.isObject() || !ReadOptionalInt(v, "status", room.status) || !ReadOptionalText(v, "text1", room.text1) ||
            !ReadOptionalText(v, "text2", room.text2) || !ReadCalendarEvents(v["events"], room.events))
            return false;
        out.push_back(std::move(room));
    }
    return true;
}

Pmx::CStringT<char> JoinTexts(const std::vector<Pmx::CStringT<char>> &texts) {
    std::string joined;
    for (const auto &t : texts)
        joined += (joined.empty() ? "" : ",") + t.str();
    return joined;
}

// Member names are the map's keys, so each appears once; an empty map gives "{}".
Pmx::CStringT<char> JsonObjectText(const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &map) {
    Json::Value o(Json::objectValue);
    for (const auto &[name, value] : map)
        o[name.str()] = value.str();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, o);
}

} // namespace TX_webservice
