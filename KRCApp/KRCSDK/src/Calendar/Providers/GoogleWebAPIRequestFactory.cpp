/*
 * Turns a calendar request held by a handler into the URL, headers, body and method of a web call,
 * either to Google's Calendar API or to the maker's own service with the same shape. The
 * constructor fills a table from request code to composer, and ComposeGoogleCalendarAPIRequest
 * picks from it. A composer casts the handler to its own type, checks the parameters, asks
 * ServiceOf which service the code belongs to, and then writes straight into the handler's
 * request. The result is 1 when a request was composed and 0 when it was refused; some refusals
 * are also filed with the error collector under the script call id. Event patches, calendar list
 * patches and batches share small helpers for query strings, JSON and multipart text, so a change
 * in one of those reaches several requests.
 */
#include "Calendar/Providers/GoogleWebAPIRequestFactory.h"
#include "Calendar/Providers/ComposerDispatch.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

#include "Common/KRCCalendarApiConstants.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/GoogInsertEventRequestBuilder.h"
#include "Calendar/Providers/GoogleRequestHandlers.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace google_request_factory {

using Request = kWebService_Biz::kCalendarAPIRequest_s;
using namespace TX_webservice;

// The error code that Refuse files for a failed parameter check. It differs from the starting
// value 4294967295, which marks a record that no check has filled in.
constexpr uint32_t kNotComposed = 5001;

// Which service a code belongs to: the Google Calendar API's, the maker's, or neither.
enum class ApiService { None, Google, Maker };

// Compares the handler's code with the two codes of one operation, so a code of another operation
// gives None. Callers must turn None away before they build a URL, because StartUrl treats it like
// Google.
ApiService ServiceOf(int32_t code, int32_t google, int32_t maker) {
    if (code == google) return ApiService::Google;
    if (code == maker) return ApiService::Maker;
    return ApiService::None;
}

// Google: the URL becomes the API's with the path; the maker's: the path follows the service
// domain the client put into the URL.
void StartUrl(Request &request, ApiService service, const char *googlePath, const char *makerPath) {
    // The maker branch appends, so the URL must already hold the domain and this may run only once
    // per request. The Google branch overwrites whatever the URL held before.
    if (service == ApiService::Maker) {
        request.url += makerPath;
    } else {
        request.url = CalText(KRC::CalendarApi::GoogleCalendarApiDomain()) + googlePath;
    }
}

// Path without a domain, for the request lines inside batch parts. StartEventUrl and
// ComposeGoogleListEventsRequest spell out the same two paths, so a new API version has to be
// changed there as well.
const char *EventsBase(ApiService service) {
    return service == ApiService::Maker ? "/kcalendar/v1/calendars/" : "/calendar/v3/calendars/";
}

// Builds ".../calendars/{calendarId}/events/{eventId}" with both ids encoded. Callers check first
// that neither id is empty: with an empty event id the URL would end in "/events/" and no longer
// name a single event. Sub-paths and the query string are appended afterwards.
void StartEventUrl(Request &request, ApiService service, const CalText &calendarId, const CalText &eventId) {
    StartUrl(request, service, "/calendar/v3/calendars/", "/kcalendar/v1/calendars/");
    request.url += GoogleWebAPIRequestFactory::EncodeUrlValue(calendarId) + "/events" + "/" +
                   GoogleWebAPIRequestFactory::EncodeUrlValue(eventId);
}

// A query string after an optional start text: "?" before the first pair, "&" before the others;
// values go in encoded unless they are fixed words of this code.
class GoogleQuery {
public:
    // The start text is copied in front of the pairs, which lets a batch part begin with "GET
    // /calendar/v3/calendars/.../events". Without any pair Text() gives back just the start text,
    // so appending an empty query leaves a URL unchanged.
    explicit GoogleQuery(const CalText &start = CalText()) : m_text(start) {}
    GoogleQuery &Add(const char *name, const CalText &value) {
        return AddRaw(name, GoogleWebAPIRequestFactory::EncodeUrlValue(value));
    }
    // Puts the value in as it stands, so it must not contain characters such as "&" or "#" that
    // would end the pair early. Names may repeat: two event types a and b after another pair
    // become "&eventTypes=a&eventTypes=b".
    GoogleQuery &AddRaw(const char *name, const CalText &value) {
        // The counter is read before it is raised: the first pair sees 0 and gets "?", the second
        // sees 1 and gets "&". The start text plays no part in this, so it must not contain a
        // query of its own.
        m_text += m_pairs++ == 0 ? "?" : "&";
        m_text += name;
        m_text += "=";
        m_text += value;
        return *this;
    }
    const CalText &Text() const { return m_text; }

private:
    CalText m_text;
    int m_pairs = 0;
};

// A composer's error record: starts as "not yet judged" and is filed under the caller's script
// call id when a check fails.
struct ComposeError {
    // The starting code is the largest 32-bit unsigned value and not 0, because
    // ComposeGoogleInsertEventRequest takes 0 to mean that there is nothing to file.
    ComposeError() {
        info.errorType = 8;
        info.errorCode = 4294967295u;
    }
    // Returns 0, the composers' value for a refusal, so that a check can be written as one return
    // statement. The error type stays at the value set by the constructor.
    int Refuse(const CalText &jsCallId, const char *message) {
        info.errorCode = kNotComposed;
        info.errorMsg = message;
        File(jsCallId);
        return 0;
    }
    // Files the record as it is at this moment, so the code and message must be set before the
    // call. Callers that go here directly, without Refuse, may file the starting code.
    void File(const CalText &jsCallId) const {
        KMCalendarErrorCollector::GetInstance()->AddErrorByJSCallID(jsCallId, info);
    }
    KMCalendarAPIErrorInfo_s info;
};

std::string WriteJson(const Json::Value &value) {
    Json::StreamWriterBuilder writer;
    return Json::writeString(writer, value);
}

// Sets the body and its type but no headers; composers that want the JSON headers call
// AddJsonHeaders themselves. The batch composers use another body type and do not come through
// here.
void SetJsonBody(Request &request, const Json::Value &body) {
    request.bodyType = 2;
    request.body = WriteJson(body);
}

// Reads a JSON text handed in by the calendar core; the reader's messages on failure.
bool ReadJson(const CalText &text, Json::Value &out, std::string *errors = nullptr) {
    // Callers use the output value only after a true result, so a text that fails to parse never
    // reaches a request body. The messages are handed over on success too, replacing what the
    // caller's string held.
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &s = text.str();
    std::string messages;
    const bool ok = Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &out, &messages);
    if (errors) *errors = messages;
    return ok;
}

void AddJsonHeaders(Request &request) {
    request.headers.emplace("Content-Type", "application/json");
    request.headers.emplace("Accept", "application/json");
}

// Keeps apart two cases that matter for a patch: nullptr means that the field was not given, while
// a pointer to an empty text often means "clear it". The pointer leads into the map and is good
// only while that entry exists.
const CalText *FieldOf(const std::map<CalText, CalText> &fields, const char *name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
}

// For fields where an empty text counts the same as a missing one. Fields that can be cleared by
// an empty text must test the pointer and the text separately.
bool IsNonEmpty(const CalText *value) { return value && !value->IsEmpty(); }

// The results are fixed words that need no encoding, which is why the delete composer can pass
// them to AddRaw.
CalText SendUpdatesText(int32_t sendUpdates) {
    switch (sendUpdates) {
    case 0:
        return "all";
    case 1:
        return "externalOnly";
    case 2:
        return "none";
    default:
        return CalText();
    }
}

// Only logs and returns the composers' refusal value; nothing is filed with the error collector,
// so the script call id does not learn of it this way.
int WrongCode(const char *composer, int32_t code) {
    PMX_LOG(4) << composer << " requestType is wrong, requestType: " << code;
    return 0;
}

} // namespace google_request_factory

// Tries the calendar utility's encoder first and falls back to the network library's
// percent-encoding when that one reports failure, so a value is not dropped or sent raw. An empty
// value comes back unchanged, which callers may test for.
CalText GoogleWebAPIRequestFactory::EncodeUrlValue(const CalText &value) {
    using namespace google_request_factory;
    if (value.IsEmpty()) return value;
    CalText encoded;
    if (CKMCalenderUtility::URLEncode(value, encoded)) return encoded;
    return CalText(kNet::PercentEncode(value.str()));
}

// Keeps letters, digits and the marks that a URL path segment may hold as they are, and writes
// other bytes as "%" with two hex digits. "/", "?", "#" and "%" are not among the marks, so an id
// cannot split the path or start a query. "a#b@c" becomes "a%23b@c".
CalText GoogleWebAPIRequestFactory::EncodeBatchPathSegment(const CalText &value) {
    using namespace google_request_factory;
    static const char kHex[] = "0123456789ABCDEF";
    static const std::string kPlainMarks = "-._~!$&'()*+,;=:@";
    std::string out;
    // The bytes must be unsigned: with a signed char, bytes from 0x80 up would be negative and c
    // >> 4 would index before kHex. For 0xC3 the two digits are kHex[12] and kHex[3], giving
    // "%C3". Text in UTF-8 is therefore encoded byte by byte.
    for (const unsigned char c : value.str()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           kPlainMarks.find(static_cast<char>(c)) != std::string::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return CalText(std::move(out));
}

// Turns down control characters, because AppendBatchPart writes the id unencoded into a header
// line, where a carriage return or line feed would end that line and begin another. Bytes from
// 0x80 up pass, and so does an empty text.
bool GoogleWebAPIRequestFactory::IsSafeContentId(const CalText &value) {
    using namespace google_request_factory;
    for (const unsigned char c : value.str())
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Adds one part: delimiter, part headers, blank line, then the inner request line. The content id
// goes in raw, so callers test it with IsSafeContentId first. CloseBatchBody must follow the last
// part.
void GoogleWebAPIRequestFactory::AppendBatchPart(CalText &body, const CalText &contentId, const CalText &requestLine) {
    using namespace google_request_factory;
    body += "\r\n--";
    body += kBatchBoundary;
    body += "\r\n";
    body += "Content-Type: application/http\r\n";
    body += "Content-ID: " + contentId + "\r\n";
    // The doubled line break is the blank line that ends the part's headers; without it the
    // request line would be read as one more header.
    body += "Content-Transfer-Encoding:binary\r\n\r\n";
    body += requestLine + "\r\n";
}

// Writes the closing delimiter, which differs from the one between parts by the two dashes after
// the boundary. A body without parts stays empty and does not become a lone closing line. Call it
// once, after the last part.
void GoogleWebAPIRequestFactory::CloseBatchBody(CalText &body) {
    using namespace google_request_factory;
    if (body.IsEmpty()) return;
    body += "\r\n--";
    body += kBatchBoundary;
    body += "--\r\n";
}

// The header names the same kBatchBoundary that AppendBatchPart and CloseBatchBody write; if they
// differed, the receiver could not find the parts.
CalText GoogleWebAPIRequestFactory::BatchContentType() {
    return CalText("multipart/mixed; boundary=") + kBatchBoundary;
}

// Registration happens here so that the table is filled before the first request can be
// dispatched.
GoogleWebAPIRequestFactory::GoogleWebAPIRequestFactory() { RegisterComposeFunction(); }

// Pairs the request codes with member functions and wraps them in lambdas for Register. The
// lambdas hold the bare this pointer, so they may be called only while this factory object lives.
// To add an operation, add its row here and write its composer.
void GoogleWebAPIRequestFactory::RegisterComposeFunction() {
    using namespace google_request_factory;
    using F = int (GoogleWebAPIRequestFactory::*)(Handler *);
    // The array is needed only during registration: the lambdas copy the member pointer out of it.
    // The init-capture "member = member" is there because C++17 does not let a lambda capture a
    // structured binding directly.
    const std::pair<int32_t, F> table[] = {
        {GoogleAPI_ListCalendarEvents, &GoogleWebAPIRequestFactory::ComposeGoogleListEventsRequest},
        {GoogleAPI_GetCalendarEvent, &GoogleWebAPIRequestFactory::ComposeGoogleGetEventRequest},
        {GoogleAPI_InsertCalendarEvent, &GoogleWebAPIRequestFactory::ComposeGoogleInsertEventRequest},
        {GoogleAPI_DeleteCalendarEvent, &GoogleWebAPIRequestFactory::ComposeGoogleDeleteEventRequest},
        {GoogleAPI_PatchCalendarEvent, &GoogleWebAPIRequestFactory::ComposeGooglePatchEventRequest},
        {GoogleAPI_ListCalendarList, &GoogleWebAPIRequestFactory::ComposeGoogleListCalendarListRequest},
        {GoogleAPI_PatchCalendarList, &GoogleWebAPIRequestFactory::ComposeGooglePatchCalendarListRequest},
        {GoogleAPI_GetFreeBusyStatus, &GoogleWebAPIRequestFactory::ComposeGoogleGetFreeBusyStatusRequest},
        {GoogleAPI_ListEventInstances, &GoogleWebAPIRequestFactory::ComposeGoogleListEventInstancesRequest},
        {GoogleAPI_SendEventResponseStatus, &GoogleWebAPIRequestFactory::ComposeGoogleSendEventResponseStatusRequest},
        {GoogleAPI_BatchListCalendarEvents, &GoogleWebAPIRequestFactory::ComposeGoogleBatchListEventsRequest},
        {GoogleAPI_SearchCalendarEvent, &GoogleWebAPIRequestFactory::ComposeGoogleSearchEventRequest},
    };
    for (const auto &[code, member] : table)
        Register(code, [this, member = member](Handler *h) { return (this->*member)(h); });
}

// Single entry point: the dispatcher looks for the composer in m_composers, and its result is
// passed on unchanged.
int GoogleWebAPIRequestFactory::ComposeGoogleCalendarAPIRequest(Handler *handler) {
    return DispatchToComposer(m_composers, handler, "ComposeGoogleCalendarAPIRequest");
}

// Works in two modes. With a sync token it asks for the changes since that token and sends no time
// range; without one it asks for single events between timeMin and timeMax, so both must then be
// given.
int GoogleWebAPIRequestFactory::ComposeGoogleListEventsRequest(Handler *handler) {
    using namespace google_request_factory;
    PMX_LOG(2) << "ComposeGoogleListEventsRequest";
    // dynamic_cast gives nullptr for a null handler and also for a handler of another request
    // type, so this one check covers both. The other composers begin the same way.
    auto *h = dynamic_cast<GoogleListEventsRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleListEventsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_ListCalendarEvents, KaloCalendarAPI_ListCalendarEvents);
    if (service == ApiService::None) return WrongCode("ComposeGoogleListEventsRequest", h->type);
    const ListCalendarEventsQueryParam_ &p = h->params;
    ComposeError error;
    // The time range is demanded only without a sync token, since the query below sends timeMax
    // and timeMin only in that mode.
    if (p.syncToken.IsEmpty()) {
        if (p.timeMin.IsEmpty()) return error.Refuse(p.jsCallId, "Start Time is Empty");
        if (p.timeMax.IsEmpty()) return error.Refuse(p.jsCallId, "End Time is Empty");
        if (p.calendarId.IsEmpty()) return error.Refuse(p.jsCallId, "Calendar ID is Empty");
    }
    Request &r = h->request;
    // The path is complete before the query is built and appended; the query string has to be the
    // last thing added to the URL.
    StartUrl(r, service, "/calendar/v3/calendars/", "/kcalendar/v1/calendars/");
    r.url += EncodeUrlValue(p.calendarId) + "/events";
    GoogleQuery q;
    if (!p.syncToken.IsEmpty())
        q.Add("syncToken", p.syncToken);
    else
        q.AddRaw("singleEvents", "true").Add("timeMax", p.timeMax).Add("timeMin", p.timeMin);
    if (!p.timeZone.IsEmpty()) q.Add("timeZone", p.timeZone);
    if (!p.pageToken.IsEmpty()) q.Add("pageToken", p.pageToken);
    q.AddRaw("maxResults", std::to_string(p.maxResults));
    for (const CalText &type : p.eventTypes)
        if (!type.IsEmpty()) q.Add("eventTypes", type);
    r.url += q.Text();
    r.method = 0;
    return 1;
}

// Packs one inner GET per calendar into a single multipart request. The outer URL is the batch
// endpoint, while the parts carry their own paths and queries, so per-calendar values such as the
// page token and time range belong in the parts.
int GoogleWebAPIRequestFactory::ComposeGoogleBatchListEventsRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleBatchListEventsRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleBatchListEventsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ApiService service =
        ServiceOf(h->type, GoogleAPI_BatchListCalendarEvents, KaloCalendarAPI_BatchListCalendarEvents);
    if (service == ApiService::None) return WrongCode("ComposeGoogleBatchListEventsRequest", h->type);
    Request &r = h->request;
    StartUrl(r, service, "/batch/calendar/v3", "/batch/kcalendar/v1");
    r.headers.emplace("Content-Type", BatchContentType());
    r.bodyType = 4;
    CalText body;
    for (const auto &[key, p] : h->params.calendars) {
        if (!IsSafeContentId(p.calendarId)) {
            PMX_LOG(4) << "ComposeGoogleBatchListEventsRequest"
                       << " calendar id not usable in a batch part: " << MaskBackHalfForLog(p.calendarId);
            // Drops just this calendar; the others still go out in the same request. The log shows
            // the id only after masking.
            continue;
        }
        // The inner request line uses EncodeBatchPathSegment for the id, not EncodeUrlValue as the
        // plain URLs do, so marks such as "@" stay readable in the path. Query values still go
        // through EncodeUrlValue by way of Add.
        GoogleQuery q(CalText("GET ") + EventsBase(service) + EncodeBatchPathSegment(p.calendarId) + "/events");
        q.AddRaw("singleEvents", "true")
            .Add("timeMax", p.timeMax)
            .Add("timeMin", p.timeMin)
            .Add("timeZone", p.timeZone);
        if (!p.pageToken.IsEmpty()) q.Add("pageToken", p.pageToken);
        q.AddRaw("maxResults", std::to_string(p.maxResults));
        for (const CalText &type : p.eventTypes)
            if (!type.IsEmpty()) q.Add("eventTypes", type);
        // The next page token too: without it the service never says that a calendar has more pages.
        q.AddRaw("fields",
                 "nextPageToken,items(id,summary,start,end,colorId,transparency,eventType,visibility,location,attendees)");
        // The part's content id is the plain calendar id, not the encoded form that stands in its
        // request line.
        AppendBatchPart(body, p.calendarId, q.Text());
    }
    CloseBatchBody(body);
    r.body = body;
    r.method = 1;
    return 1;
}

// Lists the user's calendars page by page, 250 at most per page; a page token from an earlier
// answer continues the listing. An unknown request code is refused without a log line here.
int GoogleWebAPIRequestFactory::ComposeGoogleListCalendarListRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleListCalendarListRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleListCalendarListRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_ListCalendarList, KaloCalendarAPI_ListCalendarList);
    if (service == ApiService::None) return 0;
    Request &r = h->request;
    StartUrl(r, service, "/calendar/v3/", "/kcalendar/v1/");
    GoogleQuery q;
    q.AddRaw("maxResults", "250").AddRaw("showType", "folder");
    if (!h->params.pageToken.IsEmpty()) q.Add("pageToken", h->params.pageToken);
    r.url += CalText("users/me/calendarList") + q.Text();
    r.method = 0;
    return 1;
}

// Lists the single occurrences of one recurring event. Both ids are checked first because they
// become path segments, and a failed check is filed under the script call id.
int GoogleWebAPIRequestFactory::ComposeGoogleListEventInstancesRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleListEventInstancesRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleListEventInstancesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_ListEventInstances, KaloCalendarAPI_ListEventInstances);
    if (service == ApiService::None) return WrongCode("ComposeGoogleListEventInstancesRequest", h->type);
    const ListEventInstancesQueryParam_ &p = h->params;
    ComposeError error;
    if (p.calendarId.IsEmpty()) return error.Refuse(p.jsCallId, "Invalid Calendar ID");
    if (p.eventId.IsEmpty()) return error.Refuse(p.jsCallId, "Invalid Event ID");
    Request &r = h->request;
    StartEventUrl(r, service, p.calendarId, p.eventId);
    GoogleQuery q;
    q.Add("timeMax", p.timeMax).Add("timeMin", p.timeMin);
    if (!p.timeZone.IsEmpty()) q.Add("timeZone", p.timeZone);
    if (!p.pageToken.IsEmpty()) q.Add("pageToken", p.pageToken);
    // "/instances" belongs to the path, so it must come after the event id and before the query.
    r.url += "/instances" + q.Text();
    r.method = 0;
    return 1;
}

// Fetches one event. The time zone is the only query pair, so when it is empty the query text is
// empty too and the URL ends with the event id, without a stray "?".
int GoogleWebAPIRequestFactory::ComposeGoogleGetEventRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleGetEventRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleGetEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_GetCalendarEvent, KaloCalendarAPI_GetCalendarEvent);
    if (service == ApiService::None) return WrongCode("ComposeGoogleGetEventRequest", h->type);
    const GetCalendarEventQueryParam_ &p = h->params;
    ComposeError error;
    if (p.calendarId.IsEmpty()) return error.Refuse(p.jsCallId, "Invalid Calendar ID");
    if (p.eventId.IsEmpty()) return error.Refuse(p.jsCallId, "Invalid Event ID");
    Request &r = h->request;
    StartEventUrl(r, service, p.calendarId, p.eventId);
    GoogleQuery q;
    if (!p.timeZone.IsEmpty()) q.Add("timeZone", p.timeZone);
    r.url += q.Text();
    r.method = 0;
    return 1;
}

// Deletes one event. The comment and the cid pair go only to the maker's service; for Google both
// are left out without an error.
int GoogleWebAPIRequestFactory::ComposeGoogleDeleteEventRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleDeleteEventRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleDeleteEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_DeleteCalendarEvent, KaloCalendarAPI_DeleteCalendarEvent);
    if (service == ApiService::None) return WrongCode("ComposeGoogleDeleteEventRequest", h->type);
    const DeleteCalendarEventQueryParam_ &p = h->params;
    ComposeError error;
    if (p.calendarId.IsEmpty()) return error.Refuse(p.jsCallId, "Invalid Calendar ID");
    if (p.eventId.IsEmpty()) return error.Refuse(p.jsCallId, "Invalid Event ID");
    Request &r = h->request;
    // The body is set only when there is a comment to send; otherwise the request's body and body
    // type are left as they were.
    if (service == ApiService::Maker && !p.comment.IsEmpty()) {
        Json::Value body(Json::objectValue);
        body["comment"] = p.comment.str();
        SetJsonBody(r, body);
    }
    StartEventUrl(r, service, p.calendarId, p.eventId);
    GoogleQuery q;
    q.AddRaw("sendUpdates", SendUpdatesText(p.sendUpdates));
    if (service == ApiService::Maker && !p.cid.IsEmpty()) q.Add("cid", p.cid);
    r.url += q.Text();
    r.method = 3;
    return 1;
}

// Leaves URL and body to a builder chosen by event kind. There is no ServiceOf check here: the
// request code is handed to the builder, whose ComposeUrlAndMethod can turn the request down.
int GoogleWebAPIRequestFactory::ComposeGoogleInsertEventRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleInsertEventRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleInsertEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const InsertCalendarEventQueryParam_ &p = h->params;
    std::unique_ptr<GoogInsertEventRequestBuilder> builder;
    switch (p.eventKind) {
    case 1:
        builder = std::make_unique<GoogInsertFocusTimeEventRequestBuilder>();
        break;
    case 2:
        builder = std::make_unique<GoogInsertOOOEventRequestBuilder>();
        break;
    case 3:
        builder = std::make_unique<GoogInsertWorkLocEventRequestBuilder>();
        break;
    // Kind 0 and unknown kinds get the base builder, so an unexpected value makes an ordinary
    // event insert and is not refused here.
    default:
        builder = std::make_unique<GoogInsertEventRequestBuilder>();
        break;
    }
    ComposeError error;
    const auto code = static_cast<ExternalRequestType>(h->type);
    // URL and method come first, and the body is built only if this step accepts the request. A
    // refusal is filed unless the error code is 0; if nobody changes the record, its starting code
    // 4294967295 is filed.
    if (!builder->ComposeUrlAndMethod(p, code, h->request, error.info)) {
        if (error.info.errorCode != 0) error.File(p.jsCallId);
        return 0;
    }
    builder->BuildRequest(p, code, h->request, error.info);
    return 1;
}

// Sends only the fields found in the change map. A missing field stays out of the body, so the
// service keeps its value; for several fields an empty text is sent as null or an empty array to
// clear it. Unparsable JSON fields are left out, while bad flag words refuse the whole patch.
// Out-of-office events take a shorter way out in the middle.
int GoogleWebAPIRequestFactory::ComposeGooglePatchEventRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GooglePatchEventRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGooglePatchEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const PatchCalendarEventQueryParam_ &p = h->params;
    const std::map<CalText, CalText> &f = p.changes;
    const ApiService service = ServiceOf(h->type, GoogleAPI_PatchCalendarEvent, KaloCalendarAPI_PatchCalendarEvent);
    ComposeError error;
    if (f.empty() || service == ApiService::None) {
        // Files the starting record with no message of its own, since no single parameter is to
        // blame. This covers an empty change map as well as a request code of another operation.
        error.File(p.jsCallId);
        return 0;
    }
    const CalText *eventId = FieldOf(f, "eventId");
    const CalText *calendarId = FieldOf(f, "calendarId");
    if (!IsNonEmpty(eventId)) return error.Refuse(p.jsCallId, "Event ID is Empty");
    if (!IsNonEmpty(calendarId)) return error.Refuse(p.jsCallId, "Calendar ID is Empty");

    Request &r = h->request;
    StartEventUrl(r, service, *calendarId, *eventId);
    GoogleQuery q;
    // Tests the encoded text, which is empty for an empty zone, so no "timeZone=" pair without a
    // value is sent.
    if (const CalText *zone = FieldOf(f, "displayTimeZone"); zone && !EncodeUrlValue(*zone).IsEmpty())
        q.Add("timeZone", *zone);
    if (const CalText *cid = FieldOf(f, "cid"); service == ApiService::Maker && IsNonEmpty(cid)) q.Add("cid", *cid);
    if (const CalText *updates = FieldOf(f, "sendUpdates"); IsNonEmpty(updates)) q.Add("sendUpdates", *updates);

    Json::Value body(Json::objectValue);
    // Three outcomes: a missing key adds nothing, an empty text adds null to clear the field, and
    // other text is sent as a string. With description given as "", the body holds "description":
    // null.
    auto textOrNull = [&](const char *key) {
        if (const CalText *v = FieldOf(f, key)) body[key] = v->IsEmpty() ? Json::Value() : Json::Value(v->str());
    };
    // For fields that hold JSON text. Missing, empty and unparsable values have the same result
    // here: the member is not added, and nothing is logged.
    auto parsedIfAny = [&](const char *key) {
        Json::Value parsed;
        if (const CalText *v = FieldOf(f, key); IsNonEmpty(v) && ReadJson(*v, parsed)) body[key] = parsed;
    };
    // Shared ending of the out-of-office and ordinary paths. It captures by reference and appends
    // the query only now, because attachments may still add a pair after the URL was started.
    auto finish = [&]() {
        SetJsonBody(r, body);
        r.url += q.Text();
        r.method = 2;
        return 1;
    };

    if (service == ApiService::Maker && !p.comment.IsEmpty()) body["comment"] = p.comment.str();
    // Start and end are touched only when this flag is given, since it decides which of the two
    // date forms they take. A word other than "true" or "false" refuses the patch.
    if (const CalText *allDay = FieldOf(f, "isAllDayEvent")) {
        if (*allDay != "true" && *allDay != "false") return 0;
        const CalText *zone = FieldOf(f, "timeZone");
        // The two ends are handled one by one, so a patch may carry only the start or only the
        // end. The "timeZone" key must be present in the map even for an all-day event, where its
        // text is not used.
        for (const auto &[fieldName, member] : {std::pair{"tmStart", "start"}, std::pair{"tmEnd", "end"}}) {
            const CalText *time = FieldOf(f, fieldName);
            if (!zone || !IsNonEmpty(time)) continue;
            Json::Value &when = body[member];
            // Each form sets the members of the other one to null, so an event that changes kind
            // does not keep both. An all-day start becomes {"date": tmStart, "dateTime": null,
            // "timeZone": null}; a timed one fills dateTime and timeZone and sets date to null.
            if (*allDay == "true") {
                when["date"] = time->str();
                when["dateTime"] = Json::Value();
                when["timeZone"] = Json::Value();
            } else if (!zone->IsEmpty()) {
                when["dateTime"] = time->str();
                when["timeZone"] = zone->str();
                when["date"] = Json::Value();
            }
        }
    }
    parsedIfAny("workingHours");
    parsedIfAny("workingLocationProperties");
    textOrNull("summary");
    // An empty text sends null, which takes the repetition off the event; a text that does not
    // parse leaves the existing rule alone.
    if (const CalText *recurrence = FieldOf(f, "recurrence")) {
        Json::Value parsed;
        if (recurrence->IsEmpty())
            body["recurrence"] = Json::Value();
        else if (ReadJson(*recurrence, parsed))
            body["recurrence"] = parsed;
    }
    if (const CalText *v = FieldOf(f, "visibility"); IsNonEmpty(v)) body["visibility"] = v->str();

    // Out-of-office events finish inside this block, so attendees, rooms, description, location,
    // colour, reminders, transparency and attachments given in the map are not sent. Fields common
    // to both paths must therefore be handled above this point.
    if (const CalText *ooo = FieldOf(f, "isOutOfOffice"); ooo && *ooo == "true") {
        Json::Value &props = body["outOfOfficeProperties"];
        if (const CalText *mode = FieldOf(f, "autoDeclineMode"); IsNonEmpty(mode)) {
            props["autoDeclineMode"] = mode->str();
            // This has to run after the recurrence field was read, or the member would be put
            // back. Removing it does not disturb props, which refers to a different member of the
            // body.
            if (*mode == "declineAllConflictingInvitations") body.removeMember("recurrence");
        }
        if (const CalText *message = FieldOf(f, "declineMessage")) props["declineMessage"] = message->str();
        // Only the maker's service gets this number. std::atoi gives 0 for text that does not
        // start with a number.
        if (const CalText *status = FieldOf(f, "outOfOfficeStatus"); service == ApiService::Maker && IsNonEmpty(status))
            props["outOfOfficeStatus"] = std::atoi(status->c_str());
        return finish();
    }

    // An empty text becomes an empty array, which removes the attendees; the fields handled by
    // textOrNull use null for this.
    if (const CalText *attendees = FieldOf(f, "attendees")) {
        Json::Value parsed;
        if (attendees->IsEmpty())
            body["attendees"] = Json::Value(Json::arrayValue);
        else if (ReadJson(*attendees, parsed))
            body["attendees"] = parsed;
    }
    // Rooms travel as attendees too, so they are appended to the same array. This must stay after
    // the attendees step, whose assignment would overwrite them. If no attendees were given, the
    // first append creates the array: two rooms then give a list of just those two.
    if (const CalText *rooms = FieldOf(f, "rooms"); IsNonEmpty(rooms)) {
        Json::Value parsed;
        std::string errors;
        if (!ReadJson(*rooms, parsed, &errors)) {
            PMX_LOG(4) << "[CalendarWorker_Google_PatchEvent::DoComposeRequest] Failed to parse room JSON data for:"
                       << errors;
        } else if (parsed.isArray()) {
            for (const Json::Value &room : parsed)
                body["attendees"].append(room);
        }
    }
    textOrNull("description");
    textOrNull("location");
    textOrNull("colorId");
    parsedIfAny("extendedProperties");
    const CalText *focus = FieldOf(f, "isFocusTime");
    // Decides several later steps: a focus time event gets no guest flags, reminders or
    // attendeesOmitted, and it is the only kind that gets focusTimeProperties.
    const bool isFocusTime = focus && *focus == "true";
    if (!isFocusTime) {
        // The flags must reach the service as JSON booleans, not as strings. Here a given but
        // empty flag refuses the patch, unlike most other fields, where empty means "clear" or
        // "ignore".
        for (const char *key : {"guestsCanInviteOthers", "guestsCanModify", "guestsCanSeeOtherGuests"}) {
            const CalText *v = FieldOf(f, key);
            if (!v) continue;
            if (*v == "true")
                body[key] = true;
            else if (*v == "false")
                body[key] = false;
            else
                return 0;
        }
        parsedIfAny("reminders");
    }
    // Translates the caller's words into the API's: "busy" is sent as "opaque" and "free" as
    // "transparent". An empty text is ignored, and another word refuses the patch.
    if (const CalText *v = FieldOf(f, "transparency"); IsNonEmpty(v)) {
        if (*v == "busy")
            body["transparency"] = "opaque";
        else if (*v == "free")
            body["transparency"] = "transparent";
        else
            return 0;
    }
    if (const CalText *attachments = FieldOf(f, "attachments")) {
        // The pair is added whenever the key is present, also when the list is being emptied,
        // since the service ignores attachment changes without it. It works here only because
        // finish appends the query later.
        q.AddRaw("supportsAttachments", "true");
        Json::Value parsed;
        if (attachments->IsEmpty())
            body["attachments"] = Json::Value(Json::arrayValue);
        else if (ReadJson(*attachments, parsed))
            body["attachments"] = parsed;
    }
    if (const CalText *omitted = FieldOf(f, "attendeesOmitted"); !isFocusTime && omitted && *omitted == "true")
        body["attendeesOmitted"] = true;
    if (const CalText *props = FieldOf(f, "focusTimeProperties"); isFocusTime && IsNonEmpty(props)) {
        Json::Value parsed;
        std::string errors;
        if (ReadJson(*props, parsed, &errors))
            body["focusTimeProperties"] = parsed;
        else
            PMX_LOG(4) << "ComposeGooglePatchEventRequest"
                       << " Failed to parse JSON for focusTimeProperties: " << errors;
    }
    return finish();
}

// Searches several calendars for one keyword in a single batch, built like the batch event list
// but with its own pairs. An empty keyword or calendar map is refused with a log line before the
// request code is looked at.
int GoogleWebAPIRequestFactory::ComposeGoogleSearchEventRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleSearchEventRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleSearchEventRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    const SearchCalendarEventQueryParam &p = h->params;
    if (p.keyword.IsEmpty() || p.calendarIdMap.empty()) {
        PMX_LOG(4) << "ComposeGoogleSearchEventRequest"
                   << " keyword: " << p.keyword << ", params.calendarIdMap.size(): " << p.calendarIdMap.size();
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_SearchCalendarEvent, KaloCalendarAPI_SearchCalendarEvent);
    if (service == ApiService::None) return WrongCode("ComposeGoogleSearchEventRequest", h->type);
    Request &r = h->request;
    StartUrl(r, service, "/batch/calendar/v3", "/batch/kcalendar/v1");
    r.headers.emplace("Content-Type", BatchContentType());
    r.bodyType = 4;
    CalText body;
    // The map goes from calendar id to that calendar's page size, held as text, so the calendars
    // of one search can have different limits.
    for (const auto &[calendarId, pageSize] : p.calendarIdMap) {
        if (!IsSafeContentId(calendarId)) {
            PMX_LOG(4) << "ComposeGoogleSearchEventRequest"
                       << " calendar id not usable in a batch part: " << MaskBackHalfForLog(calendarId);
            continue;
        }
        GoogleQuery q(CalText("GET ") + EventsBase(service) + EncodeBatchPathSegment(calendarId) + "/events");
        // The keyword comes from outside and is encoded by Add, while the fixed words go in raw.
        // "a&b" must become "a%26b", or the part after "&" would be read as a new pair.
        q.AddRaw("singleEvents", "true").AddRaw("orderBy", "updated").Add("q", p.keyword);
        if (service == ApiService::Maker) q.AddRaw("sortClosest", "true");
        if (!p.timeMin.IsEmpty()) q.Add("timeMin", p.timeMin);
        if (!p.timeMax.IsEmpty()) q.Add("timeMax", p.timeMax);
        if (!p.timeZone.IsEmpty()) q.Add("timeZone", p.timeZone);
        q.Add("maxResults", pageSize);
        for (const CalText &type : p.eventTypes)
            if (!type.IsEmpty()) q.Add("eventTypes", type);
        AppendBatchPart(body, calendarId, q.Text());
    }
    CloseBatchBody(body);
    r.body = body;
    r.method = 1;
    return 1;
}

// Asks for the busy times of several calendars with one POST-style body instead of a query. Since
// the times and ids go into JSON, they are not URL-encoded; WriteJson does the quoting.
int GoogleWebAPIRequestFactory::ComposeGoogleGetFreeBusyStatusRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleGetFreeBusyStatusRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleGetFreeBusyStatusRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const GetFreeBusyStatusQueryParam_ &p = h->params;
    if (p.timeMin.IsEmpty() || p.timeMax.IsEmpty() || p.calendarIds.empty()) {
        PMX_LOG(4) << "ComposeGoogleGetFreeBusyStatusRequest"
                   << " invalid param. time is empty or calendarID is empty";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_GetFreeBusyStatus, KaloCalendarAPI_GetFreeBusyStatus);
    if (service == ApiService::None) return 0;
    Request &r = h->request;
    StartUrl(r, service, "/calendar/v3/", "/kcalendar/v1/");
    r.url += "freeBusy";
    AddJsonHeaders(r);
    Json::Value body(Json::objectValue);
    body["timeMin"] = p.timeMin.str();
    body["timeMax"] = p.timeMax.str();
    body["timeZone"] = p.timeZone.str();
    // The member goes only to the maker's service, and any number other than 0 counts as true.
    if (service == ApiService::Maker) body["suggestTime"] = p.suggestTime != 0;
    Json::Value items(Json::arrayValue);
    // The service expects objects, not bare strings: the ids a and b become
    // [{"id":"a"},{"id":"b"}].
    for (const CalText &id : p.calendarIds) {
        Json::Value item(Json::objectValue);
        item["id"] = id.str();
        items.append(item);
    }
    body["items"] = items;
    SetJsonBody(r, body);
    r.method = 1;
    return 1;
}

// Changes the user's own settings for one calendar in the list, not the calendar itself. Bad
// values are mostly left out here and the rest is sent, whereas the event patch refuses unknown
// flag words.
int GoogleWebAPIRequestFactory::ComposeGooglePatchCalendarListRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GooglePatchCalendarListRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGooglePatchCalendarListRequest"
                   << " null GooglePatchCalendarListRequestHandler";
        return 0;
    }
    const std::map<CalText, CalText> &f = h->params.fieldMap;
    const CalText *calendarId = FieldOf(f, "calendarId");
    if (!IsNonEmpty(calendarId)) {
        PMX_LOG(4) << "ComposeGooglePatchCalendarListRequest"
                   << " invalid calendar id param";
        return 0;
    }
    const ApiService service = ServiceOf(h->type, GoogleAPI_PatchCalendarList, KaloCalendarAPI_PatchCalendarList);
    if (service == ApiService::None) {
        PMX_LOG(4) << "ComposeGooglePatchCalendarListRequest"
                   << " invalid request type: " << h->type;
        return 0;
    }
    Request &r = h->request;
    StartUrl(r, service, "/calendar/v3/", "/kcalendar/v1/");
    r.url += "users/me/calendarList/" + EncodeUrlValue(*calendarId);
    Json::Value body(Json::objectValue);
    // Without a colour id the query switches the service to RGB colours, which it needs in order
    // to take backgroundColor and foregroundColor. It is the only pair in this URL, so the "?" is
    // written by hand; a second pair would call for GoogleQuery.
    if (const CalText *color = FieldOf(f, "colorId"); IsNonEmpty(color))
        body["colorId"] = color->str();
    else
        r.url += "?colorRgbFormat=true";
    for (const char *key : {"backgroundColor", "foregroundColor"})
        if (const CalText *v = FieldOf(f, key)) body[key] = v->str();
    // The new name goes to summaryOverride, the name that only this user sees; the calendar's own
    // summary stays as it is.
    if (const CalText *summary = FieldOf(f, "summary")) body["summaryOverride"] = summary->str();
    // Missing, empty and unknown words leave the member out, so the stored setting is kept.
    for (const char *key : {"hidden", "selected"}) {
        const CalText *v = FieldOf(f, key);
        if (!IsNonEmpty(v)) continue;
        if (*v == "true")
            body[key] = true;
        else if (*v == "false")
            body[key] = false;
    }
    // Writes to the target only after a successful parse, and logs the reader's messages
    // otherwise. Unlike parsedIfAny, it also tries an empty text.
    auto parsedOrLogged = [&](const char *key, const char *failure, Json::Value &target) {
        const CalText *v = FieldOf(f, key);
        if (!v) return;
        Json::Value parsed;
        std::string errors;
        if (ReadJson(*v, parsed, &errors))
            target = parsed;
        else
            PMX_LOG(4) << "ComposeGooglePatchCalendarListRequest" << failure << errors;
    };
    // Evaluating body["defaultReminders"] as an argument already creates the member as null, even
    // when the field was not given. The clean-up loop below removes such nulls before the body is
    // written, so it must stay ahead of SetJsonBody.
    parsedOrLogged("defaultReminders", " Failed to parse JSON for defaultReminders: ", body["defaultReminders"]);
    if (service == ApiService::Maker)
        parsedOrLogged("defaultAllDayReminders",
                       " Failed to parse JSON for defaultAllDayReminders: ", body["defaultAllDayReminders"]);
    if (FieldOf(f, "notificationSettings")) {
        // Parsed into a local value first, so that the nested notificationSettings object is not
        // created in the body unless there is something to put in it.
        Json::Value notifications;
        parsedOrLogged("notificationSettings", " Failed to parse JSON for notificationSettings:", notifications);
        if (!notifications.isNull()) body["notificationSettings"]["notifications"] = notifications;
    }
    // A member that was asked for but did not parse stays out of the body.
    for (const char *key : {"defaultReminders", "defaultAllDayReminders"})
        if (body.isMember(key) && body[key].isNull()) body.removeMember(key);
    SetJsonBody(r, body);
    r.method = 2;
    PMX_LOG(2) << "ComposeGooglePatchCalendarListRequest"
               << " url: "
               << "*****";
    return 1;
}

// Sends one attendee's answer to an invitation as a patch of the event. Refusals here are logged
// or silent and are not filed with the error collector.
int GoogleWebAPIRequestFactory::ComposeGoogleSendEventResponseStatusRequest(Handler *handler) {
    using namespace google_request_factory;
    auto *h = dynamic_cast<GoogleSendEventResponseRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeGoogleSendEventResponseStatusRequest"
                   << " failed to cast GoogleSendEventResponseRequestHandler.";
        return 0;
    }
    const ResponseRSVPStatusQueryParam_ &p = h->params;
    if (p.calendarId.IsEmpty() || p.eventId.IsEmpty() || p.email.IsEmpty()) {
        PMX_LOG(4) << "ComposeGoogleSendEventResponseStatusRequest"
                   << " Invalid param. calendarID, eventID, or email is empty";
        return 0;
    }
    // Only these three answers are accepted, and the comparison is exact, so "Accepted" or an
    // empty status is refused before the request is touched.
    if (p.responseStatus != "declined" && p.responseStatus != "accepted" && p.responseStatus != "tentative") {
        PMX_LOG(4) << "ComposeGoogleSendEventResponseStatusRequest"
                   << " status param is invalid: " << p.responseStatus;
        return 0;
    }
    const ApiService service =
        ServiceOf(h->type, GoogleAPI_SendEventResponseStatus, KaloCalendarAPI_SendEventResponseStatus);
    if (service == ApiService::None) return 0; // refused quietly, and not filed with the collector
    Request &r = h->request;
    StartEventUrl(r, service, p.calendarId, p.eventId);
    GoogleQuery q;
    if (p.respondToAllExceptions != 0) q.AddRaw("exceptionRespondAll", "true");
    if (service == ApiService::Maker && !p.cid.IsEmpty()) q.Add("cid", p.cid);
    r.url += q.Text();
    AddJsonHeaders(r);
    Json::Value attendee(Json::objectValue);
    attendee["email"] = p.email.str();
    attendee["responseStatus"] = p.responseStatus.str();
    // The comment is sent even when it is empty, so the body states it either way.
    attendee["comment"] = p.comment.str();
    if (service == ApiService::Maker) {
        attendee["additionalGuests"] = static_cast<Json::UInt>(p.additionalGuests);
        // A proposal of a new time needs start, end and zone together; if one is missing, the
        // proposal is left out and the answer still goes out. The one zone is used for both ends.
        if (!p.proposedStart.IsEmpty() && !p.proposedEnd.IsEmpty() && !p.proposedTimeZone.IsEmpty()) {
            Json::Value &proposal = attendee["timeProposal"];
            proposal["start"]["dateTime"] = p.proposedStart.str();
            proposal["start"]["timeZone"] = p.proposedTimeZone.str();
            proposal["end"]["dateTime"] = p.proposedEnd.str();
            proposal["end"]["timeZone"] = p.proposedTimeZone.str();
        }
    }
    Json::Value body(Json::objectValue);
    body["attendees"].append(attendee);
    // Tells the service that the list is incomplete. The body names just this one attendee, and
    // without the mark the others could be taken as removed from the event.
    body["attendeesOmitted"] = true;
    SetJsonBody(r, body);
    r.method = 2;
    PMX_LOG(2) << "ComposeGoogleSendEventResponseStatusRequest"
               << " Composed a GoogleSendEventResponseStatus request;"
               << " oriReqId: " << r.errorCollectorRequestId << ", url: "
               << "*****"
               << ", method: " << r.method;
    return 1;
}

} // namespace kalo_calendarapp
