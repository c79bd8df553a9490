// The fake Graph calendar service, served both at the Graph root "/v1.0/" and behind the maker's
// impersonation proxy ("/nws/calendar/2.0/impersonation/"): a room mailbox with three events over
// two pages (the next link points back at this server), one event that is gone, two calendars
// over two pages, the signed-in user's profile, and the write calls with their Graph statuses
// (201 create, 200 update, 204 delete, 202 answers), "$batch" (event listings, "cal-a" in two
// pages; the search; event reads of any mailbox), getSchedule, calendars written, the default calendar's
// permissions (two pages) and an event's attachment. Switches of a path: ResultCode 429 answers
// "throttled" with Retry-After 7, a ResultCode of a proxy error code answers the proxy's error
// body, Malformed a body that is not JSON.

#include <string>

#include <httplib.h>
#include <json/json.h>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace fake_graph_calendar {

using Context = FakeWeb::Context;

// Builds every event the handlers below hand out, so the ids hang together: Event("ev-1", ...)
// gets iCalUId "ical-ev-1" and uid "uid-ev-1", and the uid find under GET events relies on that
// "uid-" prefix. Start and end are copied as text, unparsed, and always labelled UTC, so callers
// must pass UTC wall times. A caller that needs an occurrence overwrites type or uid afterwards.
Json::Value Event(const std::string &id, const std::string &subject, const std::string &start, const std::string &end) {
    Json::Value e;
    e["id"] = id;
    e["iCalUId"] = "ical-" + id;
    e["uid"] = "uid-" + id;
    e["subject"] = subject;
    e["start"]["dateTime"] = start;
    e["start"]["timeZone"] = "UTC";
    e["end"]["dateTime"] = end;
    e["end"]["timeZone"] = "UTC";
    e["organizer"]["emailAddress"]["name"] = "Room Owner";
    e["organizer"]["emailAddress"]["address"] = "Owner@Example.Test";
    e["showAs"] = "busy";
    e["type"] = "singleInstance";
    e["isAllDay"] = false;
    e["responseStatus"]["response"] = "organizer";
    Json::Value attendee;
    attendee["type"] = "required";
    attendee["status"]["response"] = "accepted";
    attendee["emailAddress"]["name"] = "Guest";
    attendee["emailAddress"]["address"] = "guest@example.test";
    e["attendees"].append(attendee);
    return e;
}

// Builds only the body. The HTTP status, or the "status" of a batch part, has to be set by the
// caller next to it.
Json::Value GraphError(const char *code, const char *message) {
    Json::Value body;
    body["error"]["code"] = code;
    body["error"]["message"] = message;
    return body;
}

// True when a switch of the path decided the answer.
bool Switched(httplib::Response &res, const Context &ctx) {
    // The text stops inside an open array, so a JSON parser fails at its end. The status is left
    // as it was, which means the reader meets a bad body rather than an error status.
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"value\": [", "application/json");
        return true;
    }
    // Every other kind of switch returns false here, and the calling handler goes on to its
    // ordinary answer.
    if (ctx.sw.kind != Switch::ResultCode) return false;
    // 429 is the one code answered in Graph's own form, with the status itself and a Retry-After
    // header. Any other code takes the proxy form below.
    if (ctx.sw.code == 429) {
        res.status = 429;
        res.set_header("Retry-After", "7");
        res.set_content(Json::writeString(Json::StreamWriterBuilder(),
                                          GraphError("ApplicationThrottled", "Application is over its request limit.")),
                        "application/json");
        return true;
    }
    // The switch's code travels in the body while the HTTP status is always 400: code 1234 gives
    // status 400 and {"code": 1234, "data": {}, "message": "ProxyRefused"}. A reader has to look
    // at the top-level "code", since there is no "error" member as in GraphError.
    Json::Value proxy; // the impersonation proxy's own error envelope
    proxy["code"] = ctx.sw.code;
    proxy["message"] = "ProxyRefused";
    // An explicit object, because a default Json::Value would be written as null instead of {}.
    proxy["data"] = Json::Value(Json::objectValue);
    res.status = 400;
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), proxy), "application/json");
    return true;
}

// For answers that need a status of their own. Handlers with an ordinary success answer call
// SendJson directly.
void Send(httplib::Response &res, int status, const Json::Value &body, const Context &ctx) {
    res.status = status;
    SendJson(res, body, ctx);
}

// One part of a "$batch" request answered as the service would answer it alone.
Json::Value BatchPart(const Json::Value &request, const std::string &root, const Context &ctx) {
    Json::Value part;
    // The id is echoed because a batch reader pairs answers with its requests by id.
    part["id"] = request["id"];
    // The default for the success branches; the "gone" and unknown-path branches overwrite it.
    part["status"] = 200;
    const std::string url = request["url"].asString();
    // Without a '?' find gives npos and substr keeps the whole url, so path is always the url
    // without its query.
    const std::string path = url.substr(0, url.find('?'));
    // Only the presence of the token counts, not its value, and it is looked for in the url as
    // sent, without percent-decoding.
    const bool nextPage = url.find("$skiptoken=") != std::string::npos;
    // Compared with the whole url, leading slash included, while the paths matched further down
    // are relative ones such as "me/calendar/calendarView".
    if (url == "/search/query") {
        Json::Value hits(Json::arrayValue);
        // The first id contains a slash. Put unescaped into "me/events/ev/1" it fails the event
        // test below, which allows no further slash after "/events/", and the part ends as a 400.
        // Escaped as "ev%2F1" it passes and comes back in that escaped form.
        for (const char *hitId : {"ev/1", "ev-2"}) {
            Json::Value hit;
            hit["hitId"] = hitId;
            hit["resource"]["subject"] = "Board";
            hits.append(hit);
        }
        part["body"]["value"][0]["hitsContainers"][0]["hits"] = hits;
        return part;
    }
    // An event read, of the signed-in user's or a mailbox's calendar ("me/" or "users/<mailbox>/",
    // then "calendar/" or "calendars/<id>/", then "events/<id>"). Every event of a batch answer has
    // one attachment, which the answer carries whether asked for or not: what the reader keeps of it
    // is its own.
    Json::Value attachment;
    attachment["id"] = "att-1";
    attachment["name"] = "agenda.pdf";
    const std::string events = "/events/";
    // For "me/events/ev-1" this is 2, and the id starts at 2 + 8 = 10, giving "ev-1".
    const size_t at = path.find(events);
    // rfind with position 0 is a prefix test. The last condition keeps deeper paths, such as
    // ".../events/ev-1/attachments", from being taken for an event read.
    if ((path.rfind("me/", 0) == 0 || path.rfind("users/", 0) == 0) && at != std::string::npos &&
        path.find('/', at + events.size()) == std::string::npos) {
        const std::string id = path.substr(at + events.size());
        // Any id but "gone" is answered with an event of that id. The 404 belongs to this part
        // alone; the batch around it still succeeds.
        if (id == "gone") {
            part["status"] = 404;
            part["body"] = GraphError("ErrorItemNotFound", "The specified object was not found in the store.");
        } else {
            part["body"] = Event(id, "Board", "2024-05-06T09:30:00.0000000", "2024-05-06T10:30:00.0000000");
            part["body"]["attachments"].append(attachment);
        }
        return part;
    }
    // Stays empty when the path is no calendar view, which the check below turns into a 400 part.
    std::string calendar;
    // With "me/calendars/cal-a/calendarView" (31 characters) the prefix and the suffix take 13
    // each, leaving the 5 characters "cal-a". The size test has to come before the compare: on a
    // shorter path the unsigned subtraction would wrap, and compare throws on a position past the
    // end.
    const std::string calendars = "me/calendars/", view = "/calendarView";
    if (path == "me/calendar/calendarView")
        calendar = "primary";
    else if (path.rfind(calendars, 0) == 0 && path.size() > view.size() &&
             path.compare(path.size() - view.size(), view.size(), view) == 0)
        calendar = path.substr(calendars.size(), path.size() - calendars.size() - view.size());
    if (calendar.empty()) {
        part["status"] = 400;
        part["body"] = GraphError("BadRequest", "Resource not found for the segment.");
        return part;
    }
    // A reference into part, so what is added to body below ends up in the returned value.
    Json::Value &body = part["body"];
    body["value"] = Json::Value(Json::arrayValue);
    // "cal-a" comes in two pages; every other calendar in one.
    body["value"].append(Event(calendar + (nextPage ? "-2" : "-1"), "Busy", "2024-05-06T09:30:00.0000000",
                               "2024-05-06T10:30:00.0000000"));
    // Index 0 is the event appended just above. The ids show calendar and page: "primary-1",
    // "cal-a-1", then "cal-a-2".
    body["value"][0]["attachments"].append(attachment);
    // The link is absolute and keeps root, so it stays under the entry point the batch came
    // through. Asking for it again sets nextPage, and that second page carries no link, which ends
    // the paging.
    if (calendar == "cal-a" && !nextPage) body["@odata.nextLink"] = ctx.web->Domain() + root + path + "?$skiptoken=a2";
    return part;
}

// Routes are formed by plain concatenation, so root must end in "/". Lambdas that build next links
// capture root by value, because they run after this function has returned.
void RegisterUnder(FakeWeb &web, const std::string &root) {
    web.Route("POST", root + "$batch", [root](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        // A switch on the batch path decides the whole answer; the single parts are not switched
        // on their own.
        if (Switched(res, ctx)) return;
        const Json::Value body = JsonBody(req);
        // A body without "requests" reads as null here and is refused, whereas an empty array is
        // accepted and answered with an empty "responses".
        if (!body["requests"].isArray()) {
            Send(res, 400, GraphError("BadRequest", "Invalid batch payload format."), ctx);
            return;
        }
        Json::Value answer;
        answer["responses"] = Json::Value(Json::arrayValue);
        // One answer per request, in the order sent. A failing part puts its status in its own
        // entry and does not stop the rest.
        for (const Json::Value &request : body["requests"])
            answer["responses"].append(BatchPart(request, root, ctx));
        SendJson(res, answer, ctx);
    });
    web.Route("POST", root + "me/calendar/getSchedule",
              [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
                  if (Switched(res, ctx)) return;
                  const Json::Value body = JsonBody(req);
                  Json::Value answer;
                  answer["value"] = Json::Value(Json::arrayValue);
                  // Without "schedules" the loop does not run and "value" stays an empty array.
                  for (const Json::Value &schedule : body["schedules"]) {
                      Json::Value item;
                      item["scheduleId"] = schedule;
                      if (schedule.asString().rfind("unknown", 0) == 0) {
                          item["error"]["message"] = "The user could not be found.";
                          item["error"]["responseCode"] = "404";
                      } else {
                          Json::Value busy;
                          busy["status"] = "busy";
                          busy["subject"] = "Board";
                          busy["start"]["dateTime"] = "2024-05-06T09:30:00.0000000";
                          busy["start"]["timeZone"] = "UTC";
                          busy["end"]["dateTime"] = "2024-05-06T10:30:00.0000000";
                          busy["end"]["timeZone"] = "UTC";
                          item["scheduleItems"].append(busy);
                      }
                      answer["value"].append(item);
                  }
                  SendJson(res, answer, ctx);
              });

    const std::string events = root + "me/calendar/events";
    web.Route("GET", root + "me/calendar/calendarView",
              [root](const httplib::Request &req, httplib::Response &res, Context &ctx) {
                  if (Switched(res, ctx)) return;
                  Json::Value page;
                  page["value"] = Json::Value(Json::arrayValue);
                  // The filter is tested before the token, so a request with both is treated as a
                  // find. A filter for any other uid gives an empty list without a next link.
                  if (req.has_param("$filter")) {
                      // A find in the window: two occurrences of the series "uid-ev-1", a week apart.
                      if (req.get_param_value("$filter") == "uid eq 'uid-ev-1'")
                          for (const char *day : {"06", "13"}) {
                              Json::Value occurrence =
                                  Event(std::string("ev-1-occ-") + day, "Board", "2024-05-06T09:30:00.0000000",
                                        "2024-05-06T10:30:00.0000000");
                              // Event has set "uid-ev-1-occ-06" from the id; it is replaced so
                              // that both occurrences share the uid of their series. The day
                              // remains visible in id, iCalUId and originalStart.
                              occurrence["uid"] = "uid-ev-1";
                              occurrence["originalStart"] = std::string("2024-05-") + day + "T09:30:00Z";
                              page["value"].append(occurrence);
                          }
                  } else if (req.has_param("$skiptoken")) {
                      // The last page: no "@odata.nextLink", which is how a reader knows to stop.
                      page["value"].append(
                          Event("ev-3", "Review", "2024-05-06T13:00:00.0000000", "2024-05-06T14:00:00.0000000"));
                  } else {
                      page["value"].append(
                          Event("ev-1", "Board", "2024-05-06T09:30:00.0000000", "2024-05-06T10:30:00.0000000"));
                      page["value"].append(
                          Event("ev-2", "Standup", "2024-05-06T11:00:00.0000000", "2024-05-06T11:15:00.0000000"));
                      // Leads back to this same route under the same root. The window of the first
                      // request is not repeated in the link, so a reader has to follow it as
                      // given.
                      page["@odata.nextLink"] = ctx.web->Domain() + root + "me/calendar/calendarView?$skiptoken=p2";
                  }
                  SendJson(res, page, ctx);
              });
    // The occurrences of the series ev-1, two pages.
    web.Route(
        "GET", events + "/ev-1/instances", [root](const httplib::Request &req, httplib::Response &res, Context &ctx) {
            if (Switched(res, ctx)) return;
            Json::Value page;
            page["value"] = Json::Value(Json::arrayValue);
            // The page depends on the token being there, not on its value.
            const bool second = req.has_param("$skiptoken");
            Json::Value occurrence = Event(second ? "ev-1-occ-2" : "ev-1-occ-1", "Board", "2024-05-06T09:30:00.0000000",
                                           "2024-05-06T10:30:00.0000000");
            // Replaces the "singleInstance" that Event sets; with seriesMasterId it ties the
            // occurrence to ev-1.
            occurrence["type"] = "occurrence";
            occurrence["seriesMasterId"] = "ev-1";
            page["value"].append(occurrence);
            if (!second)
                page["@odata.nextLink"] = ctx.web->Domain() + root + "me/calendar/events/ev-1/instances?$skiptoken=i2";
            SendJson(res, page, ctx);
        });
    web.Route("GET", events + "/ev-1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        SendJson(res, Event("ev-1", "Board", "2024-05-06T09:30:00.0000000", "2024-05-06T10:30:00.0000000"), ctx);
    });
    // Shared by GET and DELETE. It does not ask Switched, so the answer is 404 whatever ResultCode
    // or Malformed switch is set.
    auto gone = [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        Send(res, 404, GraphError("ErrorItemNotFound", "The specified object was not found in the store."), ctx);
    };
    web.Route("GET", events + "/gone", gone);
    web.Route("DELETE", events + "/gone", gone);
    web.Route("POST", events, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        const Json::Value body = JsonBody(req);
        // Echoes subject and times so a caller can check what it sent. Members left out read as
        // null and become empty strings. A time zone in the request is not taken over: the answer
        // says UTC.
        Json::Value created = Event("ev-new", body["subject"].asString(), body["start"]["dateTime"].asString(),
                                    body["end"]["dateTime"].asString());
        Send(res, 201, created, ctx);
    });
    web.Route("PATCH", events + "/ev-1", [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        const Json::Value body = JsonBody(req);
        // Only the subject follows the request, with "Board" when none is sent; changed times are
        // not reflected in the answer.
        Json::Value changed = Event("ev-1", body.get("subject", "Board").asString(), "2024-05-06T09:30:00.0000000",
                                    "2024-05-06T10:30:00.0000000");
        SendJson(res, changed, ctx);
    });
    web.Route("DELETE", events + "/ev-1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        // Nothing is stored or removed, so a later GET of ev-1 still returns the event.
        res.status = 204;
    });
    // These answers live under "me/events/", unlike cancel below, which is under
    // "me/calendar/events/". The loop variable is used only to form the path, so the handler need
    // not capture it.
    for (const char *answer : {"accept", "decline", "tentativelyAccept"})
        web.Route("POST", root + "me/events/ev-1/" + answer,
                  [](const httplib::Request &, httplib::Response &res, Context &ctx) {
                      if (Switched(res, ctx)) return;
                      res.status = 202;
                  });
    web.Route("POST", events + "/ev-1/cancel", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        res.status = 202;
    });
    // The find, read as the service reads "uid eq '<literal>'" (a quote inside the literal is written
    // twice): the event of that uid; a clause after the literal that begins with "or" widens the
    // filter to every event, anything else there is a bad request.
    web.Route("GET", events, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        // A missing filter reads as an empty string, fails the prefix test and is refused, so this
        // route never lists events without a find.
        const std::string filter = req.get_param_value("$filter");
        const std::string head = "uid eq '";
        if (filter.rfind(head, 0) != 0) {
            Send(res, 400, GraphError("BadRequest", "Invalid filter clause"), ctx);
            return;
        }
        std::string literal;
        // Starts behind the opening quote, at index 8. For uid eq 'o''b' the loop takes o, turns
        // the pair at 9 and 10 into one quote, takes b and stops at the closing quote at 12, so
        // literal is o'b.
        size_t i = head.size();
        for (; i < filter.size(); ++i) {
            if (filter[i] != '\'') {
                literal += filter[i];
            } else if (i + 1 < filter.size() && filter[i + 1] == '\'') {
                literal += '\'';
                // Skips the second quote of the pair; otherwise it would be read next as the
                // closing one.
                ++i;
            } else {
                break;
            }
        }
        // The loop reaches the end only when no closing quote was found; after a break, i is the
        // index of that quote.
        if (i >= filter.size()) {
            Send(res, 400, GraphError("BadRequest", "Unterminated string literal"), ctx);
            return;
        }
        // i + 1 is at most the size, where substr gives an empty string, so a filter that ends
        // with its quote has an empty rest.
        const std::string rest = filter.substr(i + 1);
        // Needs a space on both sides of a lower-case "or". uid eq 'x' or true therefore returns
        // all three events, and uid eq 'x' and true is a 400. A quote the caller did not double
        // shows up in a test as too many events or as a refusal.
        const bool widened = rest.rfind(" or ", 0) == 0;
        if (!rest.empty() && !widened) {
            Send(res, 400, GraphError("BadRequest", "Invalid filter clause"), ctx);
            return;
        }
        Json::Value page;
        page["value"] = Json::Value(Json::arrayValue);
        // Unwidened, "uid-ev-2" finds only ev-2, and an unknown uid gives an empty list with
        // success rather than a 404.
        for (const char *id : {"ev-1", "ev-2", "ev-3"})
            if (widened || literal == std::string("uid-") + id)
                page["value"].append(Event(id, "Found", "2024-05-06T09:30:00.0000000", "2024-05-06T10:30:00.0000000"));
        SendJson(res, page, ctx);
    });
    web.Route("GET", root + "me", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        Json::Value me;
        me["mail"] = "room.board@example.test";
        me["givenName"] = "Board";
        me["surname"] = "Room";
        me["displayName"] = "Board Room";
        SendJson(res, me, ctx);
    });
    web.Route("GET", root + "me/calendars", [root](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        Json::Value page;
        Json::Value calendar;
        calendar["canEdit"] = true;
        calendar["canShare"] = true;
        // The default calendar comes on the first page and the shared one on the second, so a
        // reader that ignores the next link misses "cal-2".
        if (req.has_param("$skiptoken")) {
            calendar["id"] = "cal-2";
            calendar["name"] = "Shared";
            calendar["isDefaultCalendar"] = false;
        } else {
            calendar["id"] = "cal-1";
            calendar["name"] = "Calendar";
            calendar["isDefaultCalendar"] = true;
            page["@odata.nextLink"] = ctx.web->Domain() + root + "me/calendars?$top=30&$skiptoken=c2";
        }
        // page["value"] is still null here; append turns it into an array.
        page["value"].append(calendar);
        SendJson(res, page, ctx);
    });
}

// The address is a Json::Value rather than a string so that a rule without an address can carry
// null, as "perm-org" does.
Json::Value Permission(const std::string &id, const std::string &name, const Json::Value &address,
                       const std::string &role) {
    Json::Value rule;
    rule["id"] = id;
    rule["emailAddress"]["name"] = name;
    rule["emailAddress"]["address"] = address;
    rule["role"] = role;
    // The list holds "none" and the current role, so role "write" gives ["none", "write"].
    rule["allowedRoles"].append("none");
    rule["allowedRoles"].append(role);
    return rule;
}

// The metadata shared by reading and adding. Id and name match the attachment that batch events
// carry.
Json::Value Attachment() {
    Json::Value a;
    a["id"] = "att-1";
    a["name"] = "agenda.pdf";
    a["contentType"] = "application/pdf";
    a["lastModifiedDateTime"] = "2024-05-01T08:00:00Z";
    return a;
}

// Calendars written, permissions of the default calendar (two pages) and one event's attachment.
void RegisterMoreUnder(FakeWeb &web, const std::string &root) {
    web.Route("POST", root + "me/calendars", [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        Json::Value calendar;
        calendar["id"] = "cal-new";
        // The name is copied as a JSON value: one left out of the request comes back as null, not
        // as an empty string.
        calendar["name"] = JsonBody(req)["name"];
        Send(res, 201, calendar, ctx);
    });
    web.Route("PATCH", root + "me/calendars/cal-1",
              [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
                  if (Switched(res, ctx)) return;
                  Json::Value calendar;
                  calendar["id"] = "cal-1";
                  calendar["name"] = JsonBody(req)["name"];
                  SendJson(res, calendar, ctx);
              });
    const std::string permissions = root + "me/calendar/calendarPermissions";
    web.Route("GET", permissions, [root](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        Json::Value page;
        // The second page holds the organization-wide rule, which has no address; readers must
        // cope with null there.
        if (req.has_param("$skiptoken")) {
            page["value"].append(
                Permission("perm-org", "My organization", Json::Value(Json::nullValue), "freeBusyRead"));
        } else {
            // The listing spells the address in mixed case, while the reads and updates of perm-1
            // below give it in lower case, so an exact comparison of the two would not match.
            page["value"].append(Permission("perm-1", "Guest", "Guest@Example.Test", "write"));
            page["@odata.nextLink"] =
                ctx.web->Domain() + root + "me/calendar/calendarPermissions?$top=30&$skiptoken=r2";
        }
        SendJson(res, page, ctx);
    });
    web.Route("POST", permissions, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        const Json::Value body = JsonBody(req);
        // The address is echoed just as sent, null if absent, and the name is always empty. The
        // new rule is not added to the listing.
        Send(res, 201, Permission("perm-2", "", body["emailAddress"]["address"], body["role"].asString()), ctx);
    });
    web.Route("PATCH", permissions + "/perm-1", [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        SendJson(res, Permission("perm-1", "Guest", "guest@example.test", JsonBody(req)["role"].asString()), ctx);
    });
    web.Route("GET", permissions + "/perm-1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        SendJson(res, Permission("perm-1", "Guest", "guest@example.test", "write"), ctx);
    });
    web.Route("DELETE", permissions + "/perm-1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        res.status = 204;
    });
    const std::string attachments = root + "me/events/ev-1/attachments";
    web.Route("POST", attachments, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        Json::Value a = Attachment();
        // Only the name is taken from the request; type and modification time stay those of
        // Attachment, and content sent along is not looked at.
        a["name"] = JsonBody(req)["name"];
        Send(res, 201, a, ctx);
    });
    // This path ends in a slash, while the DELETE path below does not.
    web.Route("GET", attachments + "/att-1/", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        SendJson(res, Attachment(), ctx);
    });
    // Sends the raw bytes, not JSON, and does not ask Switched, so ResultCode and Malformed do not
    // change this answer.
    web.Route("GET", attachments + "/att-1/$value", [](const httplib::Request &, httplib::Response &res, Context &) {
        res.set_content("%PDF-1.4 agenda", "application/pdf");
    });
    web.Route("DELETE", attachments + "/att-1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
        if (Switched(res, ctx)) return;
        res.status = 204;
    });
}

} // namespace fake_graph_calendar

// Both sets are registered under both roots, so a call gets the same answer directly and through
// the proxy, apart from the root in next links. A route added to either function appears under
// both.
void FakeWeb::RegisterGraphCalendarRoutes(FakeWeb &web) {
    fake_graph_calendar::RegisterUnder(web, path::kGraphRoot);
    fake_graph_calendar::RegisterUnder(web, path::kGraphImpersonationRoot);
    fake_graph_calendar::RegisterMoreUnder(web, path::kGraphRoot);
    fake_graph_calendar::RegisterMoreUnder(web, path::kGraphImpersonationRoot);
}

} // namespace fakeweb
