// The calendar requests the module builds from their type and fields (CalendarAPIRequests.h). Paths
// go under the request's domain: Google's under "/calendar/v3", the maker's under "/kcalendar/v1".
//   9410 POST   /calendar/v3/users/me/calendarList[?colorRgbFormat=true]   {"id", "summaryOverride",
//                                                                            "backgroundColor", "foregroundColor",
//                                                                            "defaultReminders"}
//   9412 DELETE /calendar/v3/users/me/calendarList/<calendar>
//   9413 GET    /calendar/v3/users/me/calendarList/<calendar>
//   9418 GET    /calendar/v3/calendars/<calendar>
//   9419 POST   /calendar/v3/calendars               {"summary", "description", "location", "timeZone"}
//   9421 DELETE /calendar/v3/calendars/<calendar>
//   9422 PATCH  /calendar/v3/calendars/<calendar>    the changed members (texts)
//   9423 GET    /calendar/v3/users/me/settings
//   9424 GET    /calendar/v3/calendars/<calendar>/acl[?pageToken=]
//   9425 DELETE /calendar/v3/calendars/<calendar>/acl/<rule>
//   9426 PATCH  /calendar/v3/calendars/<calendar>/acl/<rule>   {"role", "scope": {"type", "value"}}
//   9427 POST   /calendar/v3/calendars/<calendar>/acl          the same
//   9428 GET    /calendar/v3/calendars/<calendar>/acl/<rule>
//   9430 GET    /calendar/v3/colors
//   9414 GET    /oauth2/v2/userinfo
//   9405 PUT    /calendar/v3/calendars/<calendar>/events/<event>[?sendUpdates=]   the event
//   9407 POST   /calendar/v3/calendars/<calendar>/events/<event>/move?destination=<calendar>[&sendUpdates=]
//   9408 POST   /batch/calendar/v3   multipart/mixed, boundary "END_OF_PART": one
//               "PATCH /calendar/v3/calendars/<calendar>/events/<event>" part per event
//   9615 GET    /kcalendar/v1/users/me/profile
//   9618 POST   /kcalendar/v1/channels/stop          {"id", "resourceId"}
//   9432-9435 the Google event attachments: GoogleCalendarAttachmentRequests.cpp
// Every path segment and query value is percent-encoded; the domain must be https; the token goes
// as "Authorization: Bearer" and the maker's capability as "KCAL-CAP". Neither is ever logged.
//
// Result: 5003 (kHttpReplyTransportFailure) when the exchange did not take place, 0 when the
// request's status test accepts the status (204 too for the deleting types and the stop), else the status.

#include <curl/curl.h>
#include <json/json.h>

#include <memory>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/JsonParse.h>

#include "webservice/CalendarAPIRequests.h"
#include "webservice/HttpCall.h"

#include "CalendarOldForms.h"
#include "ModuleLog.h"
#include "TXWebServiceModule.h"

namespace TX_webservice {

namespace calendar_old_requests {

// Both the part separators in the batch body and the boundary named in its Content-Type header
// come from this constant; if the two differed, the receiver could not split the parts.
constexpr const char *kBatchBoundary = "END_OF_PART";

// Each row has its own case in the switch of BuildOldCall. A row added without a case falls to the
// default branch there, which hands the request to the attachment builder or to BuildKaloOldCall.
// The last column is read only in CompleteCalendarOldRequest, where it turns a 204 into result 0.
const OldForm kOldForms[] = {
    {kCalendarOldGoogleUpdateEvent, "GoogleUpdateEvent", "PUT", false},
    {kCalendarOldGoogleBatchPatchEvents, "GoogleBatchPatchEvents", "POST", false},
    {kCalendarOldGoogleInsertCalendarList, "GoogleInsertCalendarList", "POST", false},
    {kCalendarOldGoogleDeleteCalendarList, "GoogleDeleteCalendarList", "DELETE", true},
    {kCalendarOldGoogleGetCalendarList, "GoogleGetCalendarList", "GET", false},
    {kCalendarOldGoogleGetUserProfile, "GoogleGetUserProfile", "GET", false},
    {kCalendarOldGoogleGetCalendar, "GoogleGetCalendar", "GET", false},
    {kCalendarOldGoogleInsertCalendar, "GoogleInsertCalendar", "POST", false},
    {kCalendarOldGoogleDeleteCalendar, "GoogleDeleteCalendar", "DELETE", true},
    {kCalendarOldGooglePatchCalendar, "GooglePatchCalendar", "PATCH", false},
    {kCalendarOldGoogleListCalendarUserSettings, "GoogleListCalendarUserSettings", "GET", false},
    {kCalendarOldGoogleListCalendarACLRules, "GoogleListCalendarACLRules", "GET", false},
    {kCalendarOldGoogleDeleteCalendarACLRules, "GoogleDeleteCalendarACLRules", "DELETE", true},
    {kCalendarOldGooglePatchCalendarACLRules, "GooglePatchCalendarACLRules", "PATCH", false},
    {kCalendarOldGoogleInsertCalendarACLRules, "GoogleInsertCalendarACLRules", "POST", false},
    {kCalendarOldGoogleGetCalendarACLRules, "GoogleGetCalendarACLRules", "GET", false},
    {kCalendarOldGoogleGetColors, "GoogleGetColors", "GET", false},
    {kCalendarOldGoogleMoveEvent, "GoogleMoveEvent", "POST", false},
    {kCalendarOldKaloGetUserProfile, "KaloGetUserProfile", "GET", false},
    {kCalendarOldKaloStopSubScription, "KaloStopSubScription", "POST", true},
};

// Null means that no table knows the type. IsCalendarOldRequestType and EmitCalendarOldRequest
// both decide by this, so a type becomes acceptable as soon as one of the tables lists it.
// CompleteCalendarOldRequest looks the form up again from the request's type rather than keeping
// the pointer.
const OldForm *FindOldForm(int32_t type) {
    // This table is asked first, so its row wins if another table should list the same type. The
    // search is linear and returns the address of a static row, which stays valid for the whole
    // run.
    for (const OldForm &f : kOldForms)
        if (f.type == type) return &f;
    if (const OldForm *form = FindGoogleAttachmentForm(type)) return form;
    if (const OldForm *form = FindKaloResourceForm(type)) return form;
    return FindKaloOldForm(type);
}

// A value outside 0 to 2 gives null, and the caller then leaves the query parameter out instead of
// refusing the request. BuildOldCall passes -1 for an absent field, so absent and unknown values
// are treated alike.
const char *SendUpdatesText(int64_t v) {
    switch (v) {
    case 0:
        return "all";
    case 1:
        return "externalOnly";
    case 2:
        return "none";
    default:
        return nullptr;
    }
}

const char *ScopeTypeText(int64_t v) {
    static const char *const names[] = {"default", "user", "group", "domain"};
    // The value is signed and comes from the caller, so both ends are checked before it is used as
    // an index: 1 gives "user", while -1 (the fallback for an absent field) and 4 give null.
    return v >= 0 && v < 4 ? names[v] : nullptr;
}

// The numbers have gaps: 2, 5 and 6 are no roles here and give null, as does the -1 that AclBody
// passes for an absent field. An index into an array, as in ScopeTypeText, would therefore need
// null entries.
const char *RoleText(int64_t v) {
    switch (v) {
    case 0:
        return "none";
    case 1:
        return "freeBusyReader";
    case 3:
        return "reader";
    case 4:
        return "writer";
    case 7:
        return "owner";
    default:
        return nullptr;
    }
}

// Leaves the member out altogether for an empty value, so a field the caller did not set does not
// reach the server as an empty text.
void SetIfNotEmpty(Json::Value &object, const char *member, const std::string &value) {
    if (!value.empty()) object[member] = value;
}

// A JSON object text of the caller's; false when it is not one.
bool ReadObject(const std::string &text, Json::Value &out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Parsing alone is not enough, since an array or a bare number can be valid JSON as well; the
    // isObject test refuses those. The parser's error text is dropped, and callers report their
    // own fixed reason, which keeps event content out of the log.
    return Pmx::ParseJson(*reader, text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

// The entry's default reminders, one "reminderMethod"/"reminderMinutes" pair each, as
// "defaultReminders" (left out without any); false for a method that has no name.
bool DefaultReminders(const CalendarRequestFields &fields, Json::Value &entry) {
    // The pairs are recognised by their order in the number list, so the caller must add the
    // method before its minutes. For example, reminderMethod 1 followed by reminderMinutes 30
    // gives {"method": "email", "minutes": 30}. Numbers of other names in between are passed over.
    Json::Value reminders(Json::arrayValue);
    const char *method = nullptr;
    for (const auto &[name, value] : fields.numbers) {
        if (name == "reminderMethod") {
            // 0 is "popup" and 1 is "email"; another value ends the whole build, because
            // BuildOldCall turns the false into a refusal. A second method before any minutes
            // replaces the first one.
            method = value == 0 ? "popup" : value == 1 ? "email" : nullptr;
            if (!method) return false;
        } else if (name == "reminderMinutes" && method) {
            // Minutes without a pending method are ignored, because the condition above also asks
            // for a method.
            Json::Value reminder(Json::objectValue);
            reminder["method"] = method;
            reminder["minutes"] = static_cast<Json::Int64>(value);
            reminders.append(reminder);
            // The method is used up here, so a second reminderMinutes cannot reuse it; each
            // reminder needs its own pair.
            method = nullptr;
        }
    }
    if (!reminders.empty()) entry["defaultReminders"] = reminders;
    return true;
}

// The access rule body; false for a scope type or role that has no name.
bool AclBody(const FieldReader &r, std::string &body) {
    // An absent field reads as -1, which neither function names, so a missing scope type or role
    // is refused in the same way as an unknown one.
    const char *type = ScopeTypeText(r.Number("scopeType", -1));
    const char *role = RoleText(r.Number("role", -1));
    if (!type || !role) return false;
    Json::Value rule(Json::objectValue);
    rule["role"] = role;
    rule["scope"]["type"] = type;
    // The "default" scope stands for everybody and carries no value; "user", "group" and "domain"
    // need the address, and without it the rule is refused.
    if (std::string(type) != "default") {
        if (r.Text("address").empty()) return false;
        rule["scope"]["value"] = r.Text("address");
    }
    // The body is written only after all checks have passed, so a refused rule leaves it
    // untouched.
    body = WriteCompact(rule);
    return true;
}

// Method, URL and body of the request (headers apart). False, with the reason (no field value in
// it), when the fields do not make a request.
bool BuildOldCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain,
                  HttpJob &job, std::string &why, const char *root) {
    // The reader below keeps only a reference to this object, so it must be declared first and
    // live as long as the reader does. On a false return the job may be half filled, for instance
    // with the first parts of a batch; the caller must drop it, as EmitCalendarOldRequest does.
    CalendarRequestFields fields;
    request.CollectCalendarFields(fields);
    const FieldReader r(fields);
    // Set before any branch, so the builders called further down receive a job that already has
    // its method.
    job.method = form.method;
    std::string url = domain + root;
    bool jsonBody = false;
    // Passes its first argument through and records the reason only on failure. That argument is
    // evaluated before the call, so need(r.Segment(url, ...), ...) also appends the segment to the
    // URL as a side effect.
    auto need = [&why](bool ok, const char *reason) {
        if (!ok) why = reason;
        return ok;
    };
    // These types are built from the fields already collected, whereas the builders in the default
    // branch get the request itself. The URL begun above is not used for them.
    if (FindKaloResourceForm(form.type)) return BuildKaloResourceCall(fields, form, domain, job, why);
    switch (form.type) {
    case kCalendarOldGoogleInsertCalendarList: {
        if (!need(!r.Text("calendarId").empty(), "no calendar id")) return false;
        url += "/users/me/calendarList";
        Json::Value entry(Json::objectValue);
        entry["id"] = r.Text("calendarId");
        SetIfNotEmpty(entry, "summaryOverride", r.Text("summaryOverride"));
        SetIfNotEmpty(entry, "backgroundColor", r.Text("backgroundColor"));
        SetIfNotEmpty(entry, "foregroundColor", r.Text("foregroundColor"));
        if (!need(DefaultReminders(fields, entry), "a reminder of a method that has no name")) return false;
        // The query follows the entry's final content: it is added only when at least one colour
        // was really put into the body, so the flag and the colours cannot disagree.
        if (entry.isMember("backgroundColor") || entry.isMember("foregroundColor"))
            AddQuery(url, "colorRgbFormat", "true");
        job.body = WriteCompact(entry);
        jsonBody = true;
        break;
    }
    case kCalendarOldGoogleDeleteCalendarList:
    case kCalendarOldGoogleGetCalendarList:
        url += "/users/me/calendarList";
        // Segment adds the "/" itself, so the path before it must not end in one. The id is
        // encoded as a single segment: an "@" in it becomes %40 and a "/" becomes %2F, which keeps
        // it from opening a further path level.
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        break;
    case kCalendarOldGoogleGetCalendar:
    case kCalendarOldGoogleDeleteCalendar:
        url += "/calendars";
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        break;
    case kCalendarOldGoogleInsertCalendar: {
        if (!need(!r.Text("summary").empty(), "no summary")) return false;
        url += "/calendars";
        Json::Value calendar(Json::objectValue);
        // The summary was checked above, so the object has at least that member; the other three
        // are left out when empty.
        for (const char *member : {"summary", "description", "location", "timeZone"})
            SetIfNotEmpty(calendar, member, r.Text(member));
        job.body = WriteCompact(calendar);
        jsonBody = true;
        break;
    }
    case kCalendarOldGooglePatchCalendar: {
        url += "/calendars";
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        Json::Value changes(Json::objectValue);
        // Unlike the insert above, an empty value is sent here, so a change can clear a text. A
        // part without a name is skipped, and of two parts with the same name the later one wins.
        for (const auto &[name, value] : fields.parts)
            if (!name.empty()) changes[name] = value;
        job.body = WriteCompact(changes);
        jsonBody = true;
        break;
    }
    case kCalendarOldGoogleListCalendarUserSettings:
        url += "/users/me/settings";
        break;
    case kCalendarOldGoogleGetColors:
        url += "/colors";
        break;
    case kCalendarOldGoogleGetUserProfile:
        // Assigned rather than appended, because this path lies beside the API root and not under
        // it.
        url = domain + "/oauth2/v2/userinfo";
        break;
    case kCalendarOldGoogleListCalendarACLRules:
        url += "/calendars";
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        url += "/acl";
        // Without a token the parameter is left out entirely and the request asks for the first
        // page.
        if (!r.Text("pageToken").empty()) AddQuery(url, "pageToken", r.Text("pageToken"));
        break;
    case kCalendarOldGoogleInsertCalendarACLRules:
    case kCalendarOldGooglePatchCalendarACLRules:
        url += "/calendars";
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        url += "/acl";
        // Only the patch names an existing rule. For the insert the left side is false, so Segment
        // is not called and the URL ends at "/acl".
        if (form.type == kCalendarOldGooglePatchCalendarACLRules && !need(r.Segment(url, "ruleId"), "no rule id"))
            return false;
        // AclBody writes straight into the job's body. One reason text covers its three ways to
        // fail, since it returns only true or false.
        if (!need(AclBody(r, job.body), "scope or role not known, or no scope value")) return false;
        jsonBody = true;
        break;
    case kCalendarOldGoogleDeleteCalendarACLRules:
    case kCalendarOldGoogleGetCalendarACLRules:
        url += "/calendars";
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        url += "/acl";
        if (!need(r.Segment(url, "ruleId"), "no rule id")) return false;
        break;
    case kCalendarOldGoogleUpdateEvent:
    case kCalendarOldGoogleMoveEvent: {
        url += "/calendars";
        if (!need(r.Segment(url, "calendarId"), "no calendar id")) return false;
        url += "/events";
        if (!need(r.Segment(url, "eventId"), "no event id")) return false;
        // The move carries everything in its URL and leaves jsonBody false; the update sends the
        // event as its body. The sendUpdates query after this branch serves both.
        if (form.type == kCalendarOldGoogleMoveEvent) {
            if (!need(!r.Text("destination").empty(), "no destination")) return false;
            url += "/move";
            AddQuery(url, "destination", r.Text("destination"));
        } else {
            Json::Value event;
            // The text is parsed and written again rather than passed through, so what goes out is
            // a well-formed object in compact form even if the caller's text had other spacing.
            if (!need(ReadObject(r.Text("event"), event), "the event is not a JSON object")) return false;
            job.body = WriteCompact(event);
            jsonBody = true;
        }
        // This comes after the branch because AddQuery picks the separator from what the URL
        // already holds. With value 2 a move ends in "?destination=...&sendUpdates=none", an
        // update in "?sendUpdates=none".
        if (const char *updates = SendUpdatesText(r.Number("sendUpdates", -1))) AddQuery(url, "sendUpdates", updates);
        break;
    }
    case kCalendarOldGoogleBatchPatchEvents: {
        const std::string calendar = r.Text("calendarId");
        if (!need(!calendar.empty() && !fields.parts.empty(), "no calendar id or no event")) return false;
        // The batch endpoint puts "/batch" before the root, while the inner PATCH lines use the
        // root alone. With the default root the outer path is "/batch/calendar/v3" and an inner
        // one starts with "/calendar/v3/calendars/".
        url = domain + "/batch" + root;
        for (const auto &[eventId, patch] : fields.parts) {
            Json::Value changes;
            // The event id goes unencoded into the part's Content-ID line, so it must be usable as
            // a header value: a line break in it would start another header or end the part's
            // headers. One bad event refuses the whole batch, and nothing is sent.
            if (!need(!eventId.empty() && kNet::IsSafeHeaderValue(eventId) && ReadObject(patch, changes),
                      "an event without id or with changes that are not a JSON object"))
                return false;
            const std::string content = WriteCompact(changes);
            // Each part nests a complete HTTP request: first the part's own headers, a blank line,
            // then the PATCH line with its headers, another blank line and the JSON.
            // Content-Length counts the bytes of that JSON alone, so a content of 15 bytes gives
            // 15, without the line break that follows it and belongs to the next separator.
            job.body += std::string("--") + kBatchBoundary + "\r\nContent-Type: application/http\r\nContent-ID: " +
                        eventId + "\r\n\r\nPATCH " + root + "/calendars/" + kNet::PercentEncode(calendar) +
                        "/events/" + kNet::PercentEncode(eventId) +
                        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(content.size()) +
                        "\r\n\r\n" + content + "\r\n";
        }
        // The two dashes after the boundary mark the end of the multipart body; without them the
        // receiver would expect another part.
        job.body += std::string("--") + kBatchBoundary + "--\r\n";
        // jsonBody stays false for the batch, since the body's content type is multipart and is
        // given here together with its boundary.
        job.headers.push_back(std::string("Content-Type: multipart/mixed; boundary=") + kBatchBoundary);
        break;
    }
    case kCalendarOldKaloGetUserProfile:
        url = domain + "/kcalendar/v1/users/me/profile";
        break;
    case kCalendarOldKaloStopSubScription: {
        // Both ids are needed to name the channel, so one missing id is enough to refuse the
        // request.
        if (!need(!r.Text("id").empty() && !r.Text("resourceId").empty(), "no subscription id")) return false;
        url = domain + "/kcalendar/v1/channels/stop";
        Json::Value channel(Json::objectValue);
        channel["id"] = r.Text("id");
        channel["resourceId"] = r.Text("resourceId");
        job.body = WriteCompact(channel);
        jsonBody = true;
        break;
    }
    default:
        // Types from the other tables arrive here. The attachment forms are tested first, and what
        // remains can only be a form that FindKaloOldForm supplied, given that the form came from
        // FindOldForm.
        if (FindGoogleAttachmentForm(form.type)) return BuildGoogleAttachmentCall(request, form, domain, job, why);
        return BuildKaloOldCall(request, form, domain, job, why);
    }
    // The branches that build their request here all end at this point, so the URL is complete,
    // query included, before it is moved into the job.
    return FinishJsonCall(job, std::move(url), jsonBody);
}

// The domain as "https://host[:port]" without a trailing "/"; false for any other scheme or a
// domain with a path, query or user part.
bool UsableDomain(const std::string &domain, std::string &out) {
    std::string d = domain;
    // The builders append paths that start with "/", so a slash left at the end would be doubled.
    // Several trailing slashes are removed as well, and a domain made only of slashes ends up
    // empty and is refused below.
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(d, parts) || parts.scheme != "https" || parts.host.empty()) return false;
    const size_t hostStart = d.find("://") + 3;
    if (d.find_first_of("/?#@", hostStart) != std::string::npos) return false;
    // Written only on success, so the caller's string is unchanged after a refusal.
    out = d;
    return true;
}

} // namespace calendar_old_requests

bool IsCalendarOldRequestType(int32_t type) { return calendar_old_requests::FindOldForm(type) != nullptr; }

// Returns 1 when the job was handed to the worker and 0 when the request was refused. All refusals
// happen before the request is written to or entered in m_pending, so after a 0 no completion
// follows and the request remains the caller's.
int TXWebServiceModule::EmitCalendarOldRequest(CalendarAPIBaseRequest *request, int flag) {
    namespace cor = calendar_old_requests;
    const cor::OldForm *form = cor::FindOldForm(request->requestType);
    if (!form || flag != 1 || !m_started) {
        TXWS_LOG(3, "calendar request not accepted, type " << request->requestType
                                                           << (m_started ? "" : " (module not started)"));
        return 0;
    }
    std::string domain;
    if (!cor::UsableDomain(request->domain.str(), domain)) {
        TXWS_LOG(3, "calendar request not accepted, " << form->name << " (the domain is not an https host)");
        return 0;
    }
    HttpJob job;
    std::string why;
    if (!cor::BuildOldCall(*request, *form, domain, job, why)) {
        TXWS_LOG(3, "calendar request not accepted, " << form->name << " (" << why << ")");
        return 0;
    }
    // An empty token is no error: the request then goes out without an Authorization header. A
    // token that is present but cannot stand in a header refuses the request instead of being
    // dropped silently.
    if (!request->accessToken.IsEmpty()) {
        if (!kNet::IsSafeHeaderValue(request->accessToken.str())) {
            TXWS_LOG(3, "calendar request not accepted, " << form->name << " (unusable token)");
            return 0;
        }
        job.headers.push_back("Authorization: Bearer " + request->accessToken.str());
    }
    if (!request->capability.IsEmpty()) {
        if (!kNet::IsSafeHeaderValue(request->capability.str())) {
            TXWS_LOG(3, "calendar request not accepted, " << form->name << " (unsafe capability)");
            return 0;
        }
        job.headers.push_back("KCAL-CAP: " + request->capability.str());
    }
    // CompleteCalendarOldRequest copies the reply's header lines into the request, so they have to
    // be kept.
    job.keepHeaders = true;
    // The number is taken only after every check, so refused requests use none up. The same
    // counter serves EmitCalendarHandler, which keeps the keys of m_pending and the "TXWS-" ids
    // distinct between both kinds.
    job.id = ++m_nextJob;
    PrepareJob(job);
    request->requestID = "TXWS-" + std::to_string(job.id);
    request->flags &= ~kRequestFlagNoCallback;
    // Marks the request as not finished; the completion replaces it with 0, 5003 or the HTTP
    // status.
    request->resultCode = -1;
    Pending p;
    p.request = request;
    p.requestId = request->requestID.str();
    p.category = kCalendarRequestCategory;
    // Tells this entry apart from others in m_pending; CancelRequestsByTag uses it to find
    // requests that have no calendarHandler.
    p.calendarOld = true;
    m_pending[job.id] = p;
    TXWS_LOG(2, "emit " << form->name << ", id " << p.requestId << ", " << job.method << ", body length "
                        << job.body.size());
    // Must stay last: the pending entry has to exist before a reply can arrive, and the job's id,
    // method and body size are read above, before the move empties it.
    m_http.Submit(std::move(job));
    return 1;
}

void TXWebServiceModule::CompleteCalendarOldRequest(CalendarAPIBaseRequest *request, HttpResult &r) {
    const calendar_old_requests::OldForm *form = calendar_old_requests::FindOldForm(request->requestType);
    const int32_t status = static_cast<int32_t>(r.httpStatus);
    request->httpStatus = status;
    request->transportCode = r.curlCode;
    // The transport is judged first, because without a completed exchange the status says nothing
    // about the request. For a completed one, a 204 to GoogleDeleteCalendar gives 0 through
    // noContentOk, while a 403 that the request's own test does not accept is passed on as 403.
    if (r.curlCode != CURLE_OK)
        request->resultCode = kHttpReplyTransportFailure;
    else if (request->IsHttpStatusOKOrResumed(status) || (status == 204 && form && form->noContentOk))
        request->resultCode = 0;
    else
        request->resultCode = status;
    request->replyId = request->requestID;
    request->responseHeaders.clear();
    for (const std::string &line : r.headers)
        request->responseHeaders.emplace_back(line);
    // The body is copied here and moved on the next line; in the opposite order the copy would be
    // taken from a string already emptied. The log below reads its length from the request for the
    // same reason.
    request->responseBody = r.body;
    request->replyBody = std::move(r.body);
    TXWS_LOG(2, "calendar request done, id " << request->requestID.str() << ", result " << request->resultCode
                                             << ", http " << status << ", reply length "
                                             << request->responseBody.length());
    if (r.curlCode != CURLE_OK) TXWS_LOG(3, "transport: " << curl_easy_strerror(static_cast<CURLcode>(r.curlCode)));
    // The completion keeps the request (null) unless it was skipped: then it is ours to delete.
    if (BaseRequest *left = request->OnRequestDone()) delete left;
}

} // namespace TX_webservice
