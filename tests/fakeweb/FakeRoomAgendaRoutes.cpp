// The room agendas of the fake maker calendar service (see FakeRoomAgenda.h). The zones' offsets
// are written out as their transitions of 2026 and converted with timegm/gmtime_r only, so that
// the routes, which run on the server's threads, never touch the process's TZ.

#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "FakeRoomAgenda.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace room_agenda_routes {

struct Transition {
    int64_t fromUtc; // epoch seconds
    int offsetMinutes;
};

struct Zone {
    const char *name;
    int standardMinutes;
    std::vector<Transition> changes; // in time order
};

int64_t UtcOf(int year, int month, int day, int hour, int minute) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t));
}

const Zone &Berlin() {
    static const Zone zone{"Europe/Berlin", 60, {{UtcOf(2026, 3, 29, 1, 0), 120}, {UtcOf(2026, 10, 25, 1, 0), 60}}};
    return zone;
}

const Zone &NewYork() {
    static const Zone zone{
        "America/New_York", -300, {{UtcOf(2026, 3, 8, 7, 0), -240}, {UtcOf(2026, 11, 1, 6, 0), -300}}};
    return zone;
}

int OffsetAt(const Zone &zone, int64_t utc) {
    int offset = zone.standardMinutes;
    for (const Transition &t : zone.changes)
        if (utc >= t.fromUtc) offset = t.offsetMinutes;
    return offset;
}

// The UTC instant of a wall-clock time (as seconds on the UTC clock) in the zone; the wall times
// of these agendas never fall into a gap.
int64_t FromWall(const Zone &zone, int64_t wall) {
    for (int offset : {zone.standardMinutes, zone.standardMinutes + 60}) {
        const int64_t utc = wall - offset * 60;
        if (OffsetAt(zone, utc) == offset) return utc;
    }
    return wall - zone.standardMinutes * 60;
}

// "2026-03-29T08:30:00+02:00"
std::string WallText(const Zone &zone, int64_t utc) {
    const int offset = OffsetAt(zone, utc);
    const time_t wall = static_cast<time_t>(utc + offset * 60);
    struct tm t {};
    gmtime_r(&wall, &t);
    const int magnitude = offset < 0 ? -offset : offset;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

// "20260329T063000Z", the occurrence part of an instance id.
std::string UtcStamp(int64_t utc) {
    const time_t t = static_cast<time_t>(utc);
    struct tm parts {};
    gmtime_r(&t, &parts);
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// "2026-03-28T23:00:00Z" or "...+01:00" to epoch seconds; -1 when unreadable.
int64_t ReadInstant(const std::string &text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return -1;
    int64_t utc = UtcOf(y, mo, d, h, mi) + s;
    if (text.size() > 19 && (text[19] == '+' || text[19] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(text.c_str() + 20, "%2d:%2d", &oh, &om) != 2) return -1;
        const int64_t offset = (oh * 60 + om) * 60;
        utc += text[19] == '+' ? -offset : offset;
    }
    return utc;
}

struct Moved {
    int year, month, day; // the occurrence's own date
    int hour, minute;     // its new start
};

struct Series {
    const char *id;
    const char *summary;
    const char *description;
    int hour, minute, minutes;   // start and length of every occurrence
    int year, month, day;        // the first occurrence's date
    std::vector<Moved> moved;
};

struct Single {
    const char *id;
    const char *summary;
    const char *description;
    int64_t startWall, endWall; // wall-clock times as seconds on the UTC clock
};

struct AllDay {
    const char *id;
    const char *summary;
    const char *startDate, *endDate;
};

struct Agenda {
    const Zone *zone;
    std::vector<Series> series;
    std::vector<Single> singles;
    std::vector<AllDay> allDays;
};

const Agenda *AgendaOf(const std::string &calendar) {
    static const Agenda berlin{
        &Berlin(),
        {{"standup", "Stand-up", "Daily stand-up https://kalo.example/j/987654321", 8, 30, 15, 2026, 3, 23,
          {{2026, 3, 30, 11, 0}}}},
        {{"migration", "Migration window", "Ops bridge https://kalo.example/j/55512345678",
          UtcOf(2026, 3, 29, 22, 0), UtcOf(2026, 3, 30, 1, 0)},
         {"board", "Board", "Board meeting\nJoin: https://kalo.example/j/81234567890?pwd=Xy12 or dial in",
          UtcOf(2026, 3, 30, 9, 0), UtcOf(2026, 3, 30, 10, 0)}},
        {{"holiday", "Public holiday", "2026-03-30", "2026-03-31"}}};
    static const Agenda newYork{
        &NewYork(),
        {{"sync", "Team sync", "Sync https://kalo.example/w/1234567890", 9, 0, 30, 2026, 3, 2, {}}},
        {},
        {}};
    if (calendar == agenda::kBerlinAgenda) return &berlin;
    if (calendar == agenda::kNewYorkAgenda) return &newYork;
    return nullptr;
}

struct Listed {
    int64_t sortKey;
    Json::Value item;
};

Json::Value Timed(const Zone &zone, int64_t utc) {
    Json::Value v(Json::objectValue);
    v["dateTime"] = WallText(zone, utc);
    v["timeZone"] = zone.name;
    return v;
}

Json::Value Base(const char *id, const char *summary, const char *description) {
    Json::Value e(Json::objectValue);
    e["kind"] = "calendar#event";
    e["id"] = id;
    e["status"] = "confirmed";
    e["summary"] = summary;
    e["description"] = description;
    e["organizer"]["email"] = "facilities@corp.example";
    return e;
}

// The events of an agenda that overlap [from, to), in start order; series expanded or not.
std::vector<Listed> EventsOf(const Agenda &agenda, int64_t from, int64_t to, bool single) {
    const Zone &zone = *agenda.zone;
    std::vector<Listed> out;
    for (const Series &s : agenda.series) {
        if (!single) {
            const int64_t start = FromWall(zone, UtcOf(s.year, s.month, s.day, s.hour, s.minute));
            Json::Value e = Base(s.id, s.summary, s.description);
            e["start"] = Timed(zone, start);
            e["end"] = Timed(zone, start + s.minutes * 60);
            e["recurrence"].append("RRULE:FREQ=DAILY");
            out.push_back({start, e});
            continue;
        }
        // Every local date from a day before the window to its end.
        const int64_t firstWall = UtcOf(s.year, s.month, s.day, 0, 0);
        for (int64_t dayWall = firstWall; dayWall < to + 2 * 86400; dayWall += 86400) {
            const int64_t original = FromWall(zone, dayWall + (s.hour * 60 + s.minute) * 60);
            int64_t start = original;
            for (const Moved &m : s.moved)
                if (UtcOf(m.year, m.month, m.day, 0, 0) == dayWall)
                    start = FromWall(zone, dayWall + (m.hour * 60 + m.minute) * 60);
            const int64_t end = start + s.minutes * 60;
            if (start >= to || end <= from) continue;
            Json::Value e = Base((std::string(s.id) + "_" + UtcStamp(original)).c_str(), s.summary, s.description);
            e["recurringEventId"] = s.id;
            e["originalStartTime"] = Timed(zone, original);
            e["start"] = Timed(zone, start);
            e["end"] = Timed(zone, end);
            out.push_back({start, e});
        }
    }
    for (const Single &s : agenda.singles) {
        const int64_t start = FromWall(zone, s.startWall), end = FromWall(zone, s.endWall);
        if (start >= to || end <= from) continue;
        Json::Value e = Base(s.id, s.summary, s.description);
        e["start"] = Timed(zone, start);
        e["end"] = Timed(zone, end);
        out.push_back({start, e});
    }
    for (const AllDay &a : agenda.allDays) {
        const int64_t start = FromWall(zone, ReadInstant(std::string(a.startDate) + "T00:00:00"));
        const int64_t end = FromWall(zone, ReadInstant(std::string(a.endDate) + "T00:00:00"));
        if (start >= to || end <= from) continue;
        Json::Value e = Base(a.id, a.summary, "");
        e["start"]["date"] = a.startDate;
        e["end"]["date"] = a.endDate;
        out.push_back({start, e});
    }
    std::stable_sort(out.begin(), out.end(), [](const Listed &a, const Listed &b) { return a.sortKey < b.sortKey; });
    return out;
}

std::string Write(const Json::Value &value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

void SendError(httplib::Response &res, int status, const char *message, const char *reason) {
    Json::Value body(Json::objectValue);
    body["error"]["code"] = status;
    body["error"]["message"] = message;
    Json::Value item(Json::objectValue);
    item["reason"] = reason;
    body["error"]["errors"].append(item);
    res.status = status;
    res.set_content(Write(body), "application/json");
}

void ListAgenda(const std::string &calendar, const httplib::Request &req, httplib::Response &res,
                FakeWeb::Context &ctx) {
    const std::string authorization = req.get_header_value("Authorization");
    const std::string bearer = "Bearer ";
    if (authorization.rfind(bearer, 0) != 0 || !ctx.web->IsIssued(authorization.substr(bearer.size()))) {
        SendError(res, 401, "Invalid credentials", "authError");
        return;
    }
    if (ctx.sw.kind == Switch::ResultCode) {
        SendError(res, ctx.sw.code, "refused", "forbidden");
        return;
    }
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"items\": [", "application/json");
        return;
    }
    const int64_t from = ReadInstant(req.get_param_value("timeMin"));
    const int64_t to = ReadInstant(req.get_param_value("timeMax"));
    if (from < 0 || to <= from) {
        SendError(res, 400, "Bad time range", "invalid");
        return;
    }
    const std::string token = req.get_param_value("pageToken");
    if (!token.empty() && token != agenda::kAgendaPageToken) {
        SendError(res, 400, "Invalid page token", "invalid");
        return;
    }
    const std::vector<Listed> events =
        EventsOf(*AgendaOf(calendar), from, to, req.get_param_value("singleEvents") == "true");
    const size_t first = token.empty() ? 0 : 2;
    Json::Value page(Json::objectValue);
    page["kind"] = "calendar#events";
    page["timeZone"] = AgendaOf(calendar)->zone->name;
    page["accessRole"] = "owner";
    page["items"] = Json::Value(Json::arrayValue);
    for (size_t i = first; i < events.size() && i < first + 2; ++i)
        page["items"].append(events[i].item);
    if (first + 2 < events.size()) page["nextPageToken"] = agenda::kAgendaPageToken;
    else page["nextSyncToken"] = "agenda-sync";
    res.set_content(Write(page), "application/json");
}

} // namespace room_agenda_routes

void RegisterRoomAgendaRoutes(FakeWeb &web) {
    for (const char *calendar : {agenda::kBerlinAgenda, agenda::kNewYorkAgenda}) {
        const std::string id = calendar;
        web.Route("GET", std::string("/kcalendar/v1/calendars/") + calendar + "/events",
                  [id](const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
                      room_agenda_routes::ListAgenda(id, req, res, ctx);
                  });
    }
}

} // namespace fakeweb
