/*
 * Turns Microsoft Graph calendar requests into HTTP requests by filling a handler's request record
 * with URL, method, headers and body. The constructor maps request types to composers, and
 * ComposeMicrosoftGraphAPIRequest passes a handler to that table. A composer takes the parameters
 * out of the handler, checks them, has a URL builder append to the base address already in
 * request.url, and returns 1, or 0 when it refuses. Because builders append, composing one handler
 * twice would double its path. Refusals reach KMCalendarErrorCollector from some composers; others
 * just log or return. A next-page link must share the base address's origin.
 */
#include "Calendar/Providers/MicrosoftGraphAPIRequestFactory.h"
#include "Calendar/Providers/ComposerDispatch.h"

#include <cstdlib>
#include <memory>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Parsers/MicrosoftGraphApiParser.h"

namespace kalo_calendarapp {

namespace graph_request_factory {

constexpr int32_t kGet = 0, kPost = 1, kPatch = 2, kDelete = 3;
constexpr int32_t kJsonBody = 2;
// The text ends in a space because Property puts the name straight after it. The resulting id has
// to match a clause of kExpandClauses letter for letter if the value is to be read back: with
// kmMeetingNum appended it is the id in the second clause there.
constexpr const char *kPropertySet = "String {00020329-0000-0000-c000-000000000046} Name ";
constexpr const char *kPreferHtmlUtc = "outlook.body-content-type=\"html\",outlook.timezone=\"UTC\"";
constexpr const char *kPreferHtml = "outlook.body-content-type=\"html\"";
// Used in two places: inside the parentheses of an expanded attachments(...) and as the plain
// query of a single attachment read. It leaves out the content of the attachment, so both reads
// bring back descriptive fields only.
constexpr const char *kAttachmentSelect = "$select=id,name,contentType,lastModifiedDateTime";

// Graph returns an extended property only when the request asks for it by id, so a property
// missing from this list does not come back with an event. ComposeEventExpandQuery joins the
// clauses with "or". The name kmMeetingNum is asked for under two property sets, since the set is
// part of the id and one clause would not find both.
const char *const kExpandClauses[] = {
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name mapi_kaloMeetingKey'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name kmMeetingNum'",
    "id eq 'String {9CDAEBF3-308E-44fa-8EED-F03CF3B60B98} Name kmMeetingNum'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name UCInband'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name cecp-a7ca6c74-33fb-43a4-a3e4-781078f0eff5'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name cecp-c7740fe1-f1ea-4869-9bec-fc827930b38f'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name cecp-4fa924b8-3de1-4c8a-9f6d-c093ee6311e0'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name cecp-67ca6c74-33fb-43a4-a3e4-981078f0eff3'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name KALO_CheckInStatus'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name EVENT-USER-ID'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name KALO_AbsentTimesForRecurringMeeting'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name KALO_ConferenceNumber'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name KALO_ConferencePassword'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name KALO_ResourceAddressMapping'",
    "id eq 'String {00020329-0000-0000-c000-000000000046} Name kmMeetingInfoEx'",
};

// Encodes one value for use in a path or query. An empty text skips the encoder, and a failed
// encoding also gives an empty text, so a builder cannot tell the two apart. Pass single values,
// not whole paths, because separators that belong to the URL must stay as they are.
CalText Enc(const CalText &text) {
    CalText out;
    if (!text.IsEmpty() && !CKMCalenderUtility::URLEncode(text, out)) out.clear();
    return out;
}

bool IsPrimary(const CalText &calendarId) { return calendarId.CompareNoCase("primary") == 0; }

// Without a user id the path starts at the signed-in user, "me/"; with the id u1 it starts at
// "users/u1/". The closing slash is part of the result, so the next segment is appended without
// one.
CalText Mailbox(const CalText &userId) { return userId.IsEmpty() ? CalText("me/") : "users/" + Enc(userId) + "/"; }

// An empty id counts as the default calendar here, so the path gets a calendar segment in every
// case: "calendar/" for an empty id or "primary" in any letter case, "calendars/c1/" for the id
// c1.
CalText DefaultCalendar(const CalText &calendarId) {
    if (calendarId.IsEmpty() || IsPrimary(calendarId)) return "calendar/";
    return "calendars/" + Enc(calendarId) + "/";
}

// Differs from DefaultCalendar only for an empty id, which adds nothing. An event is then
// addressed directly under the mailbox, as in "me/events/<id>", with no calendar named in the
// path.
CalText OptionalCalendar(const CalText &calendarId) {
    if (calendarId.IsEmpty()) return CalText();
    if (IsPrimary(calendarId)) return "calendar/";
    return "calendars/" + Enc(calendarId) + "/";
}

// Returns a copy, and an absent key reads the same as a key with an empty value. A composer that
// has to tell "not mentioned" from "set to empty" must look the key up itself, as the event patch
// does with its has lambda.
CalText FieldOf(const std::map<CalText, CalText> &map, const char *key) {
    auto it = map.find(key);
    return it == map.end() ? CalText() : it->second;
}

void AddHeader(kWebService_Biz::kCalendarAPIRequest_s &r, const char *name, const CalText &value) {
    r.headers.emplace(name, value); // a present header is kept
}

// The builder's default settings indent the output, which is still valid JSON. The same text is
// used for request bodies and for the JSON string stored in the kmMeetingInfoEx property. A Value
// that was never given a member is written as null.
CalText Write(const Json::Value &value) {
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}

// The parser's error text is dropped; callers learn just that the text was unreadable and then
// leave the field concerned out of the body.
bool ReadJson(const CalText &text, Json::Value &out) {
    std::string errors;
    return MicrosoftGraphApiParser::ReadJson(text, out, errors);
}

// A time text without its zone suffix ("Z" or a numeric offset after the time part); a text
// without a time part is kept whole.
CalText CutZoneSuffix(const CalText &time) {
    const std::string &s = time.str();
    const size_t t = s.find('T');
    if (t == std::string::npos) return time;
    const size_t cut = s.find_last_of("Z+-");
    // A text ending in T10:00:00+08:00 is cut at the plus sign and ends in T10:00:00. Without a
    // suffix, the last match is a dash of the date part, which lies before the T; the comparison
    // with t keeps such a text from being cut down to year and month.
    if (cut == std::string::npos || cut < t) return time;
    return CalText(s.substr(0, cut));
}

// A composer's result of 0 says only that nothing was composed, so the reason travels separately,
// through the collector and under the id of the calling script. A null message leaves errorMsg at
// its default.
void FileComposeError(const CalText &jsCallId, uint32_t code, const char *message) {
    KMCalendarAPIErrorInfo_s info;
    info.errorType = 8;
    info.errorCode = code;
    if (message) info.errorMsg = message;
    KMCalendarErrorCollector::GetInstance()->AddErrorByJSCallID(jsCallId, info);
}

// A request refused for a missing value, filed under the caller's id with the value's message; 0.
int RefuseMissing(const CalText &jsCallId, const char *message) {
    FileComposeError(jsCallId, 5001, message);
    return 0;
}

// A request refused for a missing start or end time; 0.
int RefuseMissingTime(const CalText &jsCallId, bool startMissing) {
    // Call this only when at least one of the two times is missing. If both are, the start is the
    // one reported, since false for startMissing is taken to mean that the end is missing.
    return RefuseMissing(jsCallId, startMissing ? "Start Time is Empty" : "End Time is Empty");
}

// A request refused without a reason of its own: filed with code -1 and no message; 0.
int RefuseUnjudged(const CalText &jsCallId) {
    // 4294967295 is 2^32 - 1, the form the value -1 takes in the unsigned 32-bit code parameter.
    FileComposeError(jsCallId, 4294967295u, nullptr);
    return 0;
}

// The array is set before the text is split, so an empty location still produces an empty list.
// The event patch relies on this to clear the locations of an event. Empty pieces are dropped:
// "A;;B" gives two entries, A and B.
void AppendLocations(const CalText &location, Json::Value &body) {
    body["locations"] = Json::Value(Json::arrayValue);
    for (const CalText &piece : Pmx::SplitString(location, ";")) {
        if (piece.IsEmpty()) continue;
        Json::Value item;
        item["displayName"] = piece.str();
        body["locations"].append(item);
    }
}

// Builds one entry of singleValueExtendedProperties. The value is written as a JSON string even
// when it holds a number, which fits the String type named in the id.
Json::Value Property(const char *name, const CalText &value) {
    Json::Value item;
    item["id"] = std::string(kPropertySet) + name;
    item["value"] = value.str();
    return item;
}

// A dynamic_cast of a null pointer gives null, so a missing handler and a handler with another
// parameter type end the same way. The result points into the handler itself: it lives no longer
// than the handler, and changes made through it stay there.
template <class Param> Param *ParamsOf(kWebService_Biz::kCalendarAPIBaseRequestHandler *h) {
    auto *typed = dynamic_cast<MicrosoftGraphRequestHandler<Param> *>(h);
    return typed ? &typed->params : nullptr;
}

// A next-page link replaces the whole URL; one that leaves the base's origin is refused.
bool UsePageLink(const CalText &link, kWebService_Biz::kCalendarAPIRequest_s &r, const char *composer) {
    // The comparison works only while r.url still holds the bare base address, so this has to run
    // before anything is appended. On refusal r.url is left as it was.
    if (!MicrosoftGraphAPIRequestFactory::IsSameOrigin(link, r.url)) {
        PMX_LOG(4) << composer << " next link leaves the service, url: "
                   << "*****";
        return false;
    }
    r.url = link;
    return true;
}

// The parts of a URL that IsSameOrigin compares. Scheme and host are in lower case and the port is
// filled in even when the URL does not write it, so that equal origins compare equal as plain
// text.
struct Origin {
    std::string scheme, host, port;
};

// Splits off scheme, host and port and normalises them. HTTPS with the host name Host and no port
// gives https, host and 443, the same result as with ":443" written out. It fails for a text
// without "://", an empty host, user info, or an unknown scheme without a port; o may then be
// partly filled and must not be used.
bool ParseOrigin(const std::string &url, Origin &o) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    o.scheme = url.substr(0, sep);
    for (char &c : o.scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t start = sep + 3;
    // The host part ends at the first slash, question mark or hash. Looking for the slash alone
    // would take a query that follows the host directly as part of the host name.
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // With an @ in this part, the text before it can look like a host while the real host comes
    // after it. Such a URL is refused, not taken apart.
    if (authority.empty() || authority.find('@') != std::string::npos) return false; // no user info
    size_t colon = authority.rfind(':');
    // Colons inside brackets belong to the address. In "[a:b]" the last colon is at 2, before the
    // bracket at 4, so there is no port; in "[a:b]:8080" it is at 5, after the bracket, and the
    // port is 8080.
    if (colon != std::string::npos && authority.find(']') != std::string::npos && colon < authority.find(']'))
        colon = std::string::npos; // a bracketed address without port
    if (colon != std::string::npos) {
        o.port = authority.substr(colon + 1);
        authority.resize(colon);
    }
    // A host followed by a bare colon also lands here and gets the default port. Schemes other
    // than http and https have no default, so the port stays empty and the last line of the
    // function rejects the URL.
    if (o.port.empty()) o.port = o.scheme == "https" ? "443" : o.scheme == "http" ? "80" : "";
    for (char &c : authority)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    o.host = authority;
    return !o.host.empty() && !o.port.empty();
}

using Request = kWebService_Biz::kCalendarAPIRequest_s;

// The composer's parameter record; no handler, or one of another kind, is logged with the refusal.
template <class Param>
Param *ParamsFor(kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const char *composer,
                 const char *refusal = " req_handler is nullptr") {
    Param *p = ParamsOf<Param>(h);
    if (!p) PMX_LOG(4) << composer << refusal;
    return p;
}

// Parameters a composer cannot use: logged, nothing composed.
int WrongParams(const char *composer) {
    PMX_LOG(4) << composer << " wrong params";
    return 0;
}

// The first page of a listing from the builder, or the caller's next-page link in its place.
template <class Build> bool FirstPageOrLink(const CalText &pageToken, Request &r, const char *composer, Build build) {
    // On false the composer has to return 0 at once, because r.url is still the bare base address.
    // With a link the builder is not run, so the time window and filters of the parameters play no
    // part: the link carries its own.
    if (!pageToken.IsEmpty()) return UsePageLink(pageToken, r, composer);
    build(r.url);
    return true;
}

// The method alone: the request has no body and no header of its own.
int WithMethod(Request &r, int32_t method) {
    // Returns 1, the composers' sign of success, so that a composer can end with this call. It is
    // meant as the last step, after the URL has been built.
    r.method = method;
    return 1;
}

// A GET of JSON.
int GetJson(Request &r) {
    AddHeader(r, "Content-Type", "application/json");
    return WithMethod(r, kGet);
}

// A GET whose answer carries events: HTML bodies and times in UTC.
int GetEvents(Request &r) {
    AddHeader(r, "Prefer", kPreferHtmlUtc);
    return GetJson(r);
}

// A JSON body sent with the method. Marked with the JSON body kind (markFormat), it goes out as JSON by that kind;
// otherwise its content type is a header of the request.
int SendJson(Request &r, int32_t method, const Json::Value &body, bool markFormat) {
    if (markFormat)
        r.bodyType = kJsonBody;
    else
        AddHeader(r, "Content-Type", "application/json");
    r.body = Write(body);
    return WithMethod(r, method);
}

// The "Prefer" of an event write: HTML bodies, and times in the zone when one is given.
CalText PreferHtmlIn(const CalText &zone) {
    // The two preferences are joined by a comma within one header value. For the zone UTC the
    // result is the same text as kPreferHtmlUtc; for an empty zone just the HTML preference
    // remains and the service picks the zone of the answer.
    CalText prefer = kPreferHtml;
    if (!zone.IsEmpty()) prefer += ",outlook.timezone=\"" + zone + "\"";
    return prefer;
}

// Composers of a calendar's own resource log its URL masked.
int LogMaskedUrl(const char *composer) {
    // The URL contains the calendar id, which is why only asterisks are printed. The result 1 lets
    // a composer end with this call, so it belongs after the request has been filled in
    // completely.
    PMX_LOG(2) << composer << ":"
               << " url: "
               << "*****";
    return 1;
}

} // namespace graph_request_factory

MicrosoftGraphAPIRequestFactory::MicrosoftGraphAPIRequestFactory() { RegisterComposeFunction(); }

// Runs once, from the constructor. A request type without a row in the table has no composer, so a
// new type needs its row here as well as its member function.
void MicrosoftGraphAPIRequestFactory::RegisterComposeFunction() {
    using namespace graph_request_factory;
    using F = MicrosoftGraphAPIRequestFactory;
    const std::pair<int32_t, int (F::*)(Handler *)> table[] = {
        {MSGraph_ListEvents, &F::ComposeMicrosoftGraphListEventsRequest},
        {MSGraph_GetEvent, &F::ComposeMicrosoftGraphGetEventRequest},
        {MSGraph_DeleteEvent, &F::ComposeMicrosoftGraphDeleteEventRequest},
        {MSGraph_InsertEvent, &F::ComposeMicrosoftGraphInsertEventRequest},
        {MSGraph_PatchEvent, &F::ComposeMicrosoftGraphPatchEventRequest},
        {MSGraph_ListCalendars, &F::ComposeMicrosoftGraphListCalendarsRequest},
        {MSGraph_GetCalendar, &F::ComposeMicrosoftGraphGetCalendarRequest},
        {MSGraph_DeleteCalendar, &F::ComposeMicrosoftGraphDeleteCalendarRequest},
        {MSGraph_ListEventInstances, &F::ComposeMicrosoftGraphListEventInstancesRequest},
        {MSGraph_AcceptInvitation, &F::ComposeMicrosoftGraphAcceptInvitationRequest},
        {MSGraph_DeclineInvitation, &F::ComposeMicrosoftGraphDeclineInvitationRequest},
        {MSGraph_TentativeAcceptInvitation, &F::ComposeMicrosoftGraphTentativeAcceptInvitationRequest},
        {MSGraph_CancelEvent, &F::ComposeMicrosoftGraphCancelEventRequest},
        {MSGraph_FindEvent, &F::ComposeMicrosoftGraphFindEventRequest},
        {MSGraph_GetUserProfile, &F::ComposeMicrosoftGraphGetUserProfileRequest},
        {MSGraph_BatchListEvents, &F::ComposeMicrosoftGraphBatchListEventsRequest},
        {MSGraph_SearchEvents, &F::ComposeMicrosoftGraphSearchEventRequest},
        {MSGraph_BatchGetEvents, &F::ComposeMicrosoftGraphBatchGetEventsRequest},
        {MSGraph_GetSchedule, &F::ComposeMicrosoftGraphGetScheduleRequest},
        {MSGraph_GetFreeBusy, &F::ComposeMicrosoftGraphGetFreeBusyStatusRequest},
        {MSGraph_InsertCalendar, &F::ComposeMicrosoftGraphInsertCalendarRequest},
        {MSGraph_PatchCalendar, &F::ComposeMicrosoftGraphPatchCalendarRequest},
        {MSGraph_ListACLRules, &F::ComposeMicrosoftGraphListCalendarACLRulesRequest},
        {MSGraph_InsertACLRule, &F::ComposeMicrosoftGraphInsertCalendarACLRulesRequest},
        {MSGraph_PatchACLRule, &F::ComposeMicrosoftGraphPatchCalendarACLRulesRequest},
        {MSGraph_DeleteACLRule, &F::ComposeMicrosoftGraphDeleteCalendarACLRulesRequest},
        {MSGraph_GetACLRule, &F::ComposeMicrosoftGraphGetCalendarACLRulesRequest},
        {MSGraph_UploadAttachment, &F::ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest},
        {MSGraph_DownloadAttachment, &F::ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest},
        {MSGraph_DeleteAttachment, &F::ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest},
        {MSGraph_GetAttachment, &F::ComposeMicrosoftGraphGetAttachmentRequest},
    };
    // The stored lambdas hold this, which ties the table to this very object: a copied factory
    // would still call the one it was copied from. The init-capture of member is needed because
    // C++17 does not allow a structured binding to be captured directly by name.
    for (const auto &[code, member] : table)
        m_composers.emplace(code, [this, member = member](Handler *h) { return (this->*member)(h); });
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphAPIRequest(Handler *handler) {
    return DispatchToComposer(m_composers, handler, "ComposeMicrosoftGraphAPIRequest");
}

// ---- URL builders

void MicrosoftGraphAPIRequestFactory::ComposeCalendarEventRequestUrl(const CalText &userId, const CalText &calendarId,
                                                                     CalText &url) const {
    using namespace graph_request_factory;
    // Appends to whatever url holds: the base address for a single request, nothing for a part of
    // a batch. No user and "primary" give "me/calendar/events"; user u1 and calendar c1 give
    // "users/u1/calendars/c1/events". There is no closing slash, so callers add "/" before an
    // event id or "?" before a query.
    url += Mailbox(userId) + DefaultCalendar(calendarId) + "events";
}

// Builds the query part that makes Graph send the extended properties, and the attachments if
// asked for, along with an event. The result has neither "?" nor "&" at its ends; the caller puts
// in the one that fits its position.
CalText MicrosoftGraphAPIRequestFactory::ComposeEventExpandQuery(uint32_t includeAttachments) {
    using namespace graph_request_factory;
    CalText filter;
    for (const char *clause : kExpandClauses) {
        if (!filter.IsEmpty()) filter += " or ";
        filter += clause;
    }
    // Closes the parenthesis that the format strings below open after
    // singleValueExtendedProperties. It is added before encoding, so it goes through the encoder
    // with the clauses; adding another one after Format would unbalance the expression.
    filter += ")";
    const CalText encoded = Enc(filter);
    CalText out;
    // Attachments and properties share one $expand, separated by a comma, because a query option
    // may appear only once in a URL. The encoded filter is full of percent signs, so it must be
    // passed as an argument and never be made part of the format string.
    if (includeAttachments)
        out.Format("$select=*&$expand=attachments(%s),singleValueExtendedProperties($filter=%s", kAttachmentSelect,
                   encoded.c_str());
    else
        out.Format("$expand=singleValueExtendedProperties($filter=%s", encoded.c_str());
    return out;
}

void MicrosoftGraphAPIRequestFactory::ComposeListEventsURL(const ListCalendarEventsQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    // With calendarIdIsUser set, calendarId names a mailbox whose default calendar is read, and
    // userId is ignored. The path calendarView makes the service unfold recurring events into
    // their occurrences within the window. A page holds up to 1000 events; later pages come
    // through the link in pageToken.
    url += (p.calendarIdIsUser ? "users/" + Enc(p.calendarId) + "/calendar/"
                               : Mailbox(p.userId) + DefaultCalendar(p.calendarId)) +
           "calendarView?startDateTime=" + Enc(p.timeMin) + "&endDateTime=" + Enc(p.timeMax) + "&$top=1000&" +
           ComposeEventExpandQuery(p.filter.includeAttachments);
}

void MicrosoftGraphAPIRequestFactory::ComposeGetCalendarEventRequestURL(const GetCalendarEventQueryParam_ &p,
                                                                        CalText &url) const {
    using namespace graph_request_factory;
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    url += "/" + Enc(p.eventId) + "?" + ComposeEventExpandQuery(p.filter.includeAttachments);
}

void MicrosoftGraphAPIRequestFactory::ComposeListEventInstancesRequestURL(const ListEventInstancesQueryParam_ &p,
                                                                          CalText &url) const {
    using namespace graph_request_factory;
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    // The instances of a series can only be read for a time window, so both times are always part
    // of the query. The composer refuses the request beforehand if either is missing.
    url += "/" + Enc(p.eventId) + "/instances?startDateTime=" + Enc(p.timeMin) + "&endDateTime=" + Enc(p.timeMax) +
           "&$top=1000&" + ComposeEventExpandQuery(p.filter.includeAttachments);
}

void MicrosoftGraphAPIRequestFactory::ComposeInsertEventURL(const InsertCalendarEventQueryParam_ &p,
                                                            CalText &url) const {
    using namespace graph_request_factory;
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    // The zero keeps attachments out of the answer: the body of an insert carries none, so there
    // is nothing to read back beyond the event and its extended properties.
    url += "?" + ComposeEventExpandQuery(0);
}

void MicrosoftGraphAPIRequestFactory::ComposePatchEventURL(const PatchCalendarEventQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    // The ids travel in the same map as the changed fields, under the keys userID, calendarId and
    // eventId, spelled exactly so. A missing user or calendar key reads as empty and leads to
    // "me/" and "calendar/"; the event id is checked by the composer.
    ComposeCalendarEventRequestUrl(FieldOf(p.changes, "userID"), FieldOf(p.changes, "calendarId"), url);
    url += "/" + Enc(FieldOf(p.changes, "eventId")) + "?" + ComposeEventExpandQuery(p.filter.includeAttachments);
}

void MicrosoftGraphAPIRequestFactory::ComposeDeleteEventURL(const DeleteCalendarEventQueryParam_ &p,
                                                            CalText &url) const {
    using namespace graph_request_factory;
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    url += "/" + Enc(p.eventId);
}

void MicrosoftGraphAPIRequestFactory::ComposeCancelEventURL(const ResponseRSVPStatusQueryParam_ &p,
                                                            CalText &url) const {
    using namespace graph_request_factory;
    // Unlike an answer to an invitation, a cancellation can reach another mailbox through userId,
    // and its path names a calendar even when calendarId is empty.
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    url += "/" + Enc(p.eventId) + "/cancel";
}

namespace graph_request_factory {

// An answer to an invitation always speaks for the signed-in user.
void AppendRSVPPath(const ResponseRSVPStatusQueryParam_ &p, const char *action, CalText &url) {
    // The calendar is optional here: with an empty calendarId the path is "me/events/<id>/accept",
    // with "primary" it is "me/calendar/events/<id>/accept". The action is the last segment and is
    // not encoded, so it must be a fixed word.
    url += "me/" + OptionalCalendar(p.calendarId) + "events/" + Enc(p.eventId) + "/" + action;
}

// The permissions of a calendar ("me/calendar" or "me/calendars/<id>"), then the rest.
void AppendPermissionsPath(const CalText &calendarId, const CalText &rest, CalText &url) {
    // DefaultCalendar is not used because its result ends in a slash, while rest begins with one.
    // rest is appended unencoded, so ids inside it must have gone through Enc already.
    url += (calendarId.IsEmpty() || IsPrimary(calendarId) ? CalText("me/calendar")
                                                          : "me/calendars/" + Enc(calendarId)) +
           rest;
}

// One attachment of an event: its path, then the tail.
template <class Param> void AppendAttachmentPath(const Param &p, const char *tail, CalText &url) {
    // The tail decides what is addressed: "/$value" asks for the raw content of the attachment, an
    // empty tail for the attachment itself, as a removal needs it.
    url += Mailbox(p.userId) + OptionalCalendar(p.calendarId) + "events/" + Enc(p.eventId) + "/" + "attachments/" +
           Enc(p.attachmentId) + tail;
}

} // namespace graph_request_factory

void MicrosoftGraphAPIRequestFactory::ComposeAcceptInvitationURL(const ResponseRSVPStatusQueryParam_ &p,
                                                                 CalText &url) const {
    graph_request_factory::AppendRSVPPath(p, "accept", url);
}

void MicrosoftGraphAPIRequestFactory::ComposeDeclineInvitationURL(const ResponseRSVPStatusQueryParam_ &p,
                                                                  CalText &url) const {
    graph_request_factory::AppendRSVPPath(p, "decline", url);
}

void MicrosoftGraphAPIRequestFactory::ComposeTentativeAcceptInvitationURL(const ResponseRSVPStatusQueryParam_ &p,
                                                                          CalText &url) const {
    graph_request_factory::AppendRSVPPath(p, "tentativelyAccept", url);
}

// At most 30 calendars come per page. Further pages are reached by the next-page link, which the
// composer uses in place of this URL.
void MicrosoftGraphAPIRequestFactory::ComposeListCalendarsURL(CalText &url) const { url += "me/calendars?$top=30"; }

void MicrosoftGraphAPIRequestFactory::ComposeInsertCalendarURL(const InsertCalendarQueryParam_ &, CalText &url) const {
    url += "me/calendars";
}

void MicrosoftGraphAPIRequestFactory::ComposeGetCalendarURL(const GetCalendarQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    url += "me/calendars/" + Enc(p.calendarId);
}

void MicrosoftGraphAPIRequestFactory::ComposeDeleteCalendarURL(const DeleteCalendarQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    url += "me/calendars/" + Enc(p.calendarId);
}

void MicrosoftGraphAPIRequestFactory::ComposePatchCalendarURL(const PatchCalendarQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    url += "me/calendars/" + Enc(FieldOf(p.fieldMap, "calendarID"));
}

void MicrosoftGraphAPIRequestFactory::ComposeListCalendarACLRulesRequestURL(const ListCalendarACLRulesQueryParam_ &p,
                                                                            CalText &url) const {
    graph_request_factory::AppendPermissionsPath(p.calendarId, "/calendarPermissions?$top=30", url);
}

void MicrosoftGraphAPIRequestFactory::ComposeInsertCalendarACLRulesRequestURL(
    const InsertCalendarACLRulesQueryParam_ &p, CalText &url) const {
    graph_request_factory::AppendPermissionsPath(p.calendarId, "/calendarPermissions", url);
}

void MicrosoftGraphAPIRequestFactory::ComposeGetCalendarACLRulesRequestURL(const GetCalendarACLRulesQueryParam_ &p,
                                                                           CalText &url) const {
    using namespace graph_request_factory;
    AppendPermissionsPath(p.calendarId, "/calendarPermissions/" + Enc(p.ruleId), url);
}

void MicrosoftGraphAPIRequestFactory::ComposePatchCalendarACLRulesRequestURL(const PatchCalendarACLRulesQueryParam_ &p,
                                                                             CalText &url) const {
    using namespace graph_request_factory;
    AppendPermissionsPath(p.calendarId, "/calendarPermissions/" + Enc(p.ruleId), url);
}

void MicrosoftGraphAPIRequestFactory::ComposeDeleteCalendarACLRulesRequestURL(
    const DeleteCalendarACLRulesQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    AppendPermissionsPath(p.calendarId, "/calendarPermissions/" + Enc(p.ruleId), url);
}

void MicrosoftGraphAPIRequestFactory::ComposeGetCalendarEventAttachmentURL(const GetCalendarEventAttachmentParam_ &p,
                                                                           CalText &url) const {
    using namespace graph_request_factory;
    // Reads from the signed-in user's own mailbox and names no calendar. The select list limits
    // the answer to id, name, type and time of change; the content has a request of its own that
    // ends in "/$value". The leading CalText is needed because two string literals cannot be
    // added.
    url += CalText("me/") + "events/" + Enc(p.eventId) + "/" + "attachments/" + Enc(p.attachmentId) + "/?" +
           kAttachmentSelect;
}

void MicrosoftGraphAPIRequestFactory::ComposeUploadCalendarEventAttachmentURL(
    const UploadCalendarEventAttachmentParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    url += Mailbox(p.userId) + OptionalCalendar(p.calendarId) + "events/" + Enc(p.eventId) + "/attachments";
}

void MicrosoftGraphAPIRequestFactory::ComposeDownloadCalendarEventAttachmentURL(
    const DownloadCalendarEventAttachmentParam_ &p, CalText &url) const {
    graph_request_factory::AppendAttachmentPath(p, "/$value", url);
}

void MicrosoftGraphAPIRequestFactory::ComposeDeleteCalendarEventAttachmentURL(
    const DeleteCalendarEventAttachmentParam_ &p, CalText &url) const {
    graph_request_factory::AppendAttachmentPath(p, "", url);
}

namespace graph_request_factory {

// The find filter for an event UID. A quote inside the quoted literal is written twice, so a UID
// from a calendar invitation cannot close the literal and add clauses of its own.
CalText FindEventFilter(const CalText &eventUid) {
    CalText quoted = eventUid;
    // The UID a'b gives the filter uid eq 'a''b'. The doubling has to come before the text is put
    // between the outer quotes, which must stay single, and before the whole filter is encoded.
    quoted.Replace("'", "''");
    CalText filter;
    filter.Format("uid eq '%s'", quoted.c_str());
    return filter;
}

} // namespace graph_request_factory

void MicrosoftGraphAPIRequestFactory::ComposeFindEventURL(const FindCalendarEventQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    // The filter is encoded as a whole, quotes and spaces included, and is then appended as it is
    // in both branches.
    const CalText filter = Enc(FindEventFilter(p.eventUid));
    url += Mailbox(p.userId) + DefaultCalendar(p.calendarId);
    // With a window the search runs over calendarView and so meets the single occurrences of a
    // series; without one it runs over the stored events, where a series appears as its master.
    // Both take the same expansion, so the answers have the same shape.
    if (p.searchInTimeWindow)
        url += "calendarView?startDateTime=" + Enc(p.timeMin) + "&endDateTime=" + Enc(p.timeMax) + "&$top=1000&" +
               ComposeEventExpandQuery(p.includeAttachments) + "&$filter=" + filter;
    else
        url += "events?&$top=1000&" + ComposeEventExpandQuery(p.includeAttachments) + "&$filter=" + filter;
}

// Two texts match when scheme, host and port are equal after normalising; path and query are not
// compared. If either cannot be parsed the answer is false, so a relative link counts as foreign.
bool MicrosoftGraphAPIRequestFactory::IsSameOrigin(const CalText &link, const CalText &base) {
    using namespace graph_request_factory;
    Origin a, b;
    if (!ParseOrigin(link.str(), a) || !ParseOrigin(base.str(), b)) return false;
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

// Converts one attendee to the shape Graph expects. Without an email address it returns false and
// leaves out untouched, and the event insert then skips that attendee while keeping the others.
bool MicrosoftGraphAPIRequestFactory::ConvertAttendee2JS(const TX_webservice::Attendee_s &attendee, Json::Value &out) {
    using namespace graph_request_factory;
    if (attendee.email.IsEmpty()) {
        PMX_LOG(4) << "[ConvertAttendee2JS] attendee email is empty!";
        return false;
    }
    out["emailAddress"]["address"] = attendee.email.str();
    out["emailAddress"]["name"] = attendee.displayName.IsEmpty() ? attendee.email.str() : attendee.displayName.str();
    // A resource stays a resource even when it is also marked optional, because that flag is
    // tested first.
    out["type"] = attendee.resource ? "resource" : attendee.optional ? "optional" : "required";
    return true;
}

// ---- composers

namespace graph_request_factory {

// A request about one calendar by its id (read or removal): the URL from the builder, logged masked.
template <class Param, class Build>
int ComposeOneCalendar(kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const char *composer, const char *refusal,
                       int32_t method, Build build) {
    auto *p = ParamsFor<Param>(h, composer, refusal);
    if (!p) return 0;
    // An empty id would leave a path that ends at the calendar collection, so the request stops
    // here. The refusal is only logged; no error is filed under the caller's id.
    if (p->calendarId.IsEmpty()) {
        PMX_LOG(4) << composer << ":"
                   << " Empty calendar id";
        return 0;
    }
    build(*p, h->request.url);
    WithMethod(h->request, method);
    return LogMaskedUrl(composer);
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListEventsRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphListEventsRequest";
    auto *p = ParamsFor<ListCalendarEventsQueryParam_>(h, composer);
    if (!p) return 0;
    // The times are required even when a page link is given, although the link then replaces the
    // URL that would have used them.
    if (p->timeMin.IsEmpty() || p->timeMax.IsEmpty()) return RefuseMissingTime(p->jsCallId, p->timeMin.IsEmpty());
    if (!FirstPageOrLink(p->pageToken, h->request, composer, [&](CalText &url) { ComposeListEventsURL(*p, url); }))
        return 0;
    return GetEvents(h->request);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<GetCalendarEventQueryParam_>(h, "ComposeMicrosoftGraphGetEventRequest");
    if (!p) return 0;
    if (p->eventId.IsEmpty()) return RefuseMissing(p->jsCallId, "Event ID is Empty");
    ComposeGetCalendarEventRequestURL(*p, h->request.url);
    return GetEvents(h->request);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<DeleteCalendarEventQueryParam_>(h, "ComposeMicrosoftGraphDeleteEventRequest");
    if (!p) return 0;
    if (p->eventId.IsEmpty()) return RefuseUnjudged(p->jsCallId);
    ComposeDeleteEventURL(*p, h->request.url);
    return WithMethod(h->request, kDelete);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<InsertCalendarEventQueryParam_>(h, "ComposeMicrosoftGraphInsertEventRequest");
    if (!p) return 0;
    if (p->start.IsEmpty() || p->end.IsEmpty()) return RefuseMissingTime(p->jsCallId, p->start.IsEmpty());
    Json::Value body;
    body["isAllDay"] = p->isAllDay != 0;
    // For a timed event the zone comes from the separate timeZone field, so a suffix on the time
    // is cut off. The digits are not converted: they must already be the local time in that zone.
    // An all-day value is passed on unchanged.
    body["start"]["dateTime"] = (p->isAllDay ? p->start : CutZoneSuffix(p->start)).str();
    body["start"]["timeZone"] = p->timeZone.str();
    body["end"]["dateTime"] = (p->isAllDay ? p->end : CutZoneSuffix(p->end)).str();
    body["end"]["timeZone"] = p->timeZone.str();
    if (!p->summary.IsEmpty()) body["subject"] = p->summary.str();
    if (!p->description.IsEmpty()) {
        body["body"]["contentType"] = "HTML";
        body["body"]["content"] = p->description.str();
    }
    // People and rooms end up in one attendee list. Entries without an email address are left out,
    // so the array can be shorter than both lists together.
    if (!p->attendees.empty() || !p->rooms.empty()) {
        body["attendees"] = Json::Value(Json::arrayValue);
        for (const auto *list : {&p->attendees, &p->rooms})
            for (const auto &attendee : *list) {
                Json::Value item;
                if (ConvertAttendee2JS(attendee, item)) body["attendees"].append(item);
            }
    }
    if (!p->location.IsEmpty()) AppendLocations(p->location, body);
    Json::Value properties(Json::arrayValue);
    for (const auto &[name, value] : p->extendedProperties)
        properties.append(Property(name.c_str(), value));
    // Written even when the number is empty, whereas the copy in shared below is added only for a
    // number that is set.
    properties.append(Property("kmMeetingNum", p->meetingNumber));
    // Collects the set values a second time and packs them as JSON text into the single property
    // kmMeetingInfoEx. With only the meeting number 123 that text holds
    // {"shared":{"kmMeetingNum":"123"}}. The event patch expects the same layout, with the values
    // under shared, when it takes names out of extendedProperties.
    Json::Value shared;
    if (p->checkInStatus) shared["KALO_CheckInStatus"] = "1";
    if (!p->eventUserId.IsEmpty()) shared["EVENT-USER-ID"] = p->eventUserId.str();
    if (!p->conferenceNumber.IsEmpty()) shared["KALO_ConferenceNumber"] = p->conferenceNumber.str();
    if (!p->conferencePassword.IsEmpty()) shared["KALO_ConferencePassword"] = p->conferencePassword.str();
    if (!p->meetingNumber.IsEmpty()) shared["kmMeetingNum"] = p->meetingNumber.str();
    if (!p->createEventType.IsEmpty()) shared["kmCreateEventType"] = p->createEventType.str();
    Json::Value info;
    info["shared"] = shared;
    properties.append(Property("kmMeetingInfoEx", Write(info)));
    body["singleValueExtendedProperties"] = properties;
    Json::Value recurrence;
    // The recurrence arrives as JSON text already in Graph's own layout and is inserted as it is.
    // An unreadable text is left out, and the event is then created without a recurrence.
    if (!p->recurrence.IsEmpty() && ReadJson(p->recurrence, recurrence)) body["recurrence"] = recurrence;
    // The out-of-office kind is tested first and wins over transparency. For other kinds a nonzero
    // transparency means busy and zero means free, so showAs is written in every insert.
    body["showAs"] = p->eventKind == 2 ? "oof" : p->transparency ? "busy" : "free";
    static const char *const kSensitivity[] = {nullptr, "normal", "private", "confidential"};
    // The value is an index into the table: 1 is normal, 2 private, 3 confidential. The range
    // check also protects against entry 0, a null pointer that must not be handed to a JSON
    // string. For other values the field is left out and the service decides.
    if (p->visibility >= 1 && p->visibility <= 3) body["sensitivity"] = kSensitivity[p->visibility];
    if (!p->attachments.empty()) body["isDraft"] = true;

    ComposeInsertEventURL(*p, h->request.url);
    AddHeader(h->request, "Prefer", PreferHtmlIn(p->timeZone));
    return SendJson(h->request, kPost, body, true);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<PatchCalendarEventQueryParam_>(h, "ComposeMicrosoftGraphPatchEventRequest");
    if (!p) return 0;
    const auto &m = p->changes;
    if (m.empty()) return RefuseUnjudged(p->jsCallId);
    if (FieldOf(m, "eventId").IsEmpty()) return RefuseMissing(p->jsCallId, "Event ID is Empty");
    // Presence matters because a PATCH leaves unmentioned fields alone. A key that is present with
    // an empty value clears its field, for instance attendees to an empty list or description to
    // an empty text; an absent key keeps what the server has.
    auto has = [&m](const char *key) { return m.find(key) != m.end(); };
    Json::Value body;
    bool allDay = false;
    // Only "true" and "false" are accepted, in any letter case. Another value, including an empty
    // one, refuses the whole patch before anything has been written to the request.
    if (has("isAllDayEvent")) {
        const CalText v = FieldOf(m, "isAllDayEvent");
        if (v.CompareNoCase("true") == 0)
            allDay = true;
        else if (v.CompareNoCase("false") != 0)
            return RefuseUnjudged(p->jsCallId);
        body["isAllDay"] = allDay;
    }
    const CalText zone = FieldOf(m, "timeZone");
    // A time goes out only together with a zone; with an empty timeZone the start is left out of
    // the patch. If the patch does not mention isAllDayEvent, allDay is false and the suffix is
    // cut as for a timed event. The end below follows the same rule.
    if (!FieldOf(m, "tmStart").IsEmpty() && !zone.IsEmpty()) {
        const CalText start = FieldOf(m, "tmStart");
        body["start"]["dateTime"] = (allDay ? start : CutZoneSuffix(start)).str();
        body["start"]["timeZone"] = zone.str();
    }
    if (!FieldOf(m, "tmEnd").IsEmpty() && !zone.IsEmpty()) {
        const CalText end = FieldOf(m, "tmEnd");
        body["end"]["dateTime"] = (allDay ? end : CutZoneSuffix(end)).str();
        body["end"]["timeZone"] = zone.str();
    }
    // The text must already be a list in Graph's layout, since it is inserted without going
    // through ConvertAttendee2JS. An unreadable text leaves the attendees out of the patch.
    if (has("attendees")) {
        const CalText text = FieldOf(m, "attendees");
        Json::Value parsed;
        if (text.IsEmpty())
            body["attendees"] = Json::Value(Json::arrayValue);
        else if (ReadJson(text, parsed))
            body["attendees"] = parsed;
    }
    if (!FieldOf(m, "rooms").IsEmpty()) {
        Json::Value rooms;
        if (ReadJson(FieldOf(m, "rooms"), rooms) && rooms.isArray()) {
            // This step has to follow the attendees, because that one assigns the whole member and
            // would overwrite the rooms. Reading a missing member creates it as null, which is not
            // an array, so the list is started here when the patch names rooms alone.
            if (!body["attendees"].isArray()) body["attendees"] = Json::Value(Json::arrayValue);
            for (const auto &room : rooms)
                body["attendees"].append(room);
        }
    }
    if (has("description")) {
        body["body"]["contentType"] = "HTML";
        body["body"]["content"] = FieldOf(m, "description").str();
    }
    const CalText extended = FieldOf(m, "extendedProperties");
    Json::Value parsedExtended;
    if (!extended.IsEmpty() && ReadJson(extended, parsedExtended)) {
        Json::Value properties(Json::arrayValue);
        // Indexing a JSON value by name is only allowed on an object or null, so the type is
        // tested first. Of the values under shared, four names are also stored as properties of
        // their own, and only if they are strings; a number is passed over.
        if (parsedExtended.isObject() && parsedExtended["shared"].isObject()) {
            const Json::Value &shared = parsedExtended["shared"];
            for (const char *name :
                 {"kmMeetingNum", "EVENT-USER-ID", "KALO_ResourceAddressMapping", "KALO_EventOptions"})
                if (shared[name].isString()) properties.append(Property(name, shared[name].asString()));
        }
        // The caller's text is stored as it came, not written anew from the parsed value, so
        // entries this code does not know are kept.
        properties.append(Property("kmMeetingInfoEx", extended));
        body["singleValueExtendedProperties"] = properties;
    }
    if (has("summary")) body["subject"] = FieldOf(m, "summary").str();
    if (has("location")) AppendLocations(FieldOf(m, "location"), body);
    // An empty text sends an explicit JSON null, which asks the service to remove the recurrence;
    // leaving the member out would keep it. An unreadable text has the same effect as an absent
    // key.
    if (has("recurrence")) {
        const CalText text = FieldOf(m, "recurrence");
        Json::Value parsed;
        if (text.IsEmpty())
            body["recurrence"] = Json::Value(Json::nullValue);
        else if (ReadJson(text, parsed))
            body["recurrence"] = parsed;
    }
    const CalText transparency = FieldOf(m, "transparency");
    if (transparency.CompareNoCase("busy") == 0)
        body["showAs"] = "busy";
    else if (transparency.CompareNoCase("free") == 0)
        body["showAs"] = "free";
    // Comes after the transparency on purpose: out of office overrides busy and free. A value
    // other than "true" changes nothing.
    if (FieldOf(m, "isOutOfOffice").CompareNoCase("true") == 0) body["showAs"] = "oof";
    const CalText visibility = FieldOf(m, "visibility");
    // Graph has no "default" or "public", so both become "normal". Other values are passed on as
    // they are, so they must already be Graph's own words. Compare is case-sensitive here, unlike
    // the checks above.
    if (!visibility.IsEmpty())
        body["sensitivity"] = visibility.Compare("default") == 0 || visibility.Compare("public") == 0
                                  ? std::string("normal")
                                  : visibility.str();
    // Goes out with every patch, so it also ends the draft state in which an insert with
    // attachments creates its event.
    body["isDraft"] = false;

    ComposePatchEventURL(*p, h->request.url);
    // displayTimeZone sets the zone in which the answer reports its times. It is independent of
    // timeZone, which says how the start and end in the body are to be read.
    AddHeader(h->request, "Prefer", PreferHtmlIn(FieldOf(m, "displayTimeZone")));
    return SendJson(h->request, kPatch, body, true);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListCalendarsRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ListCalendarListQueryParam_>(h);
    // The order of the tests matters: h and p must be known to be set before h->request is
    // touched. A missing or mismatched handler is not logged here, because ParamsOf is called
    // directly.
    if (!h || !p ||
        !FirstPageOrLink(p->pageToken, h->request, "ComposeMicrosoftGraphListCalendarsRequest",
                         [this](CalText &url) { ComposeListCalendarsURL(url); }))
        return 0;
    return GetJson(h->request);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    return ComposeOneCalendar<GetCalendarQueryParam_>(
        h, "ComposeMicrosoftGraphGetCalendarRequest",
        ": failed to cast MicrosoftGraphGetCalendarRequestHandler pointer", kGet,
        [this](const GetCalendarQueryParam_ &p, CalText &url) { ComposeGetCalendarURL(p, url); });
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    return ComposeOneCalendar<DeleteCalendarQueryParam_>(
        h, "ComposeMicrosoftGraphDeleteCalendarRequest",
        ": failed to cast MicrosoftGraphDeleteCalendarRequestHandler pointer", kDelete,
        [this](const DeleteCalendarQueryParam_ &p, CalText &url) { ComposeDeleteCalendarURL(p, url); });
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListEventInstancesRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphListEventInstancesRequest";
    auto *p = ParamsFor<ListEventInstancesQueryParam_>(h, composer);
    if (!p) return 0;
    // The first value missing names the refusal.
    if (p->timeMin.IsEmpty() || p->timeMax.IsEmpty()) return RefuseMissingTime(p->jsCallId, p->timeMin.IsEmpty());
    if (p->eventId.IsEmpty()) return RefuseMissing(p->jsCallId, "Event ID is Empty");
    // The zone goes into neither the URL nor a header, as the answer is asked for in UTC. It is
    // still a required parameter, checked last, after the times and the event id.
    if (p->timeZone.IsEmpty()) return RefuseMissing(p->jsCallId, "TimeZone is Empty");
    if (!FirstPageOrLink(p->pageToken, h->request, composer,
                         [&](CalText &url) { ComposeListEventInstancesRequestURL(*p, url); }))
        return 0;
    AddHeader(h->request, "Prefer", kPreferHtmlUtc);
    return WithMethod(h->request, kGet);
}

// The three answers share this body and differ in the URL builder passed as build. accept is false
// for a tentative answer too, because Graph takes a proposed new time with a tentative or
// declining answer but not with an acceptance.
int MicrosoftGraphAPIRequestFactory::ComposeRSVPAnswer(
    Handler *h, const char *composer, bool accept,
    void (MicrosoftGraphAPIRequestFactory::*build)(const ResponseRSVPStatusQueryParam_ &, CalText &) const) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<ResponseRSVPStatusQueryParam_>(h, composer, " reqHandler is nullptr");
    if (!p) return 0;
    if (p->eventId.IsEmpty()) return WrongParams(composer);
    Json::Value body;
    if (!p->comment.IsEmpty()) {
        body["comment"] = p->comment.str();
        if (!accept) body["sendResponse"] = "true";
    }
    // A proposal needs both ends; one alone is ignored. proposal is a reference into body, so
    // filling it fills the request, and the member appears only when this branch is taken.
    if (!accept && !p->proposedStart.IsEmpty() && !p->proposedEnd.IsEmpty()) {
        Json::Value &proposal = body["proposedNewTime"];
        proposal["start"]["dateTime"] = p->proposedStart.str();
        proposal["start"]["timeZone"] = p->proposedTimeZone.str();
        proposal["end"]["dateTime"] = p->proposedEnd.str();
        proposal["end"]["timeZone"] = p->proposedTimeZone.str();
    }
    (this->*build)(*p, h->request.url);
    return SendJson(h->request, kPost, body, false);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphAcceptInvitationRequest(Handler *h) {
    return ComposeRSVPAnswer(h, "ComposeMicrosoftGraphAcceptInvitationRequest", true,
                             &MicrosoftGraphAPIRequestFactory::ComposeAcceptInvitationURL);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeclineInvitationRequest(Handler *h) {
    return ComposeRSVPAnswer(h, "ComposeMicrosoftGraphDeclineInvitationRequest", false,
                             &MicrosoftGraphAPIRequestFactory::ComposeDeclineInvitationURL);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphTentativeAcceptInvitationRequest(Handler *h) {
    return ComposeRSVPAnswer(h, "ComposeMicrosoftGraphTentativeAcceptInvitationRequest", false,
                             &MicrosoftGraphAPIRequestFactory::ComposeTentativeAcceptInvitationURL);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphCancelEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<ResponseRSVPStatusQueryParam_>(h, "ComposeMicrosoftGraphCancelEventRequest");
    if (!p) return 0;
    if (p->eventId.IsEmpty()) return RefuseUnjudged(p->jsCallId);
    Json::Value body;
    // Written even when the comment is empty, so the body of a cancellation is always a JSON
    // object.
    body["comment"] = p->comment.str();
    ComposeCancelEventURL(*p, h->request.url);
    return SendJson(h->request, kPost, body, false);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphFindEventRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphFindEventRequest";
    auto *p = ParamsFor<FindCalendarEventQueryParam_>(h, composer);
    if (!p) return 0;
    if (p->eventUid.IsEmpty()) return WrongParams(composer);
    if (!FirstPageOrLink(p->pageToken, h->request, composer, [&](CalText &url) { ComposeFindEventURL(*p, url); }))
        return 0;
    return GetEvents(h->request);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetUserProfileRequest(Handler *h) {
    using namespace graph_request_factory;
    // This request has no parameters of its own, so a null check takes the place of the typed cast
    // and a handler of any kind is accepted.
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetUserProfileRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    h->request.url += "me";
    return GetJson(h->request);
}

// ---- JSON batches: one POST to "$batch" whose requests carry URLs relative to the root.

namespace graph_request_factory {

// Expects r.url to be the bare service root, since "$batch" is appended to it. The frame is itself
// an ordinary JSON POST; the methods of the single requests are inside their parts.
void ComposeBatchFrame(kWebService_Biz::kCalendarAPIRequest_s &r, const Json::Value &requests) {
    using namespace graph_request_factory;
    Json::Value body;
    body["requests"] = requests;
    r.url += "$batch";
    SendJson(r, kPost, body, false);
}

// The answers of a batch may come back in any order and carry the id of their request, so the id
// is what links an answer to its part. It has to be unique within one batch.
Json::Value BatchPart(const CalText &id, const char *method, const CalText &url) {
    using namespace graph_request_factory;
    Json::Value part;
    part["id"] = id.str();
    part["method"] = method;
    part["url"] = url.str();
    return part;
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphBatchListEventsRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<BatchListCalendarEventsQueryParam_>(h, "ComposeMicrosoftGraphBatchListEventsRequest",
                                                            " reqHandler is nullptr");
    if (!p) return 0;
    PMX_LOG(2) << "ComposeMicrosoftGraphBatchListEventsRequest"
               << " params.param_map.size() = " << p->calendars.size();
    if (p->calendars.empty()) return 0;
    Json::Value requests(Json::arrayValue);
    for (const auto &[key, entry] : p->calendars) {
        // The calendar id also serves as the id of the part, so an entry without one could not be
        // matched to its answer. It is skipped and the remaining calendars are still read.
        if (entry.calendarId.IsEmpty()) {
            PMX_LOG(4) << "ComposeMicrosoftGraphBatchListEventsRequest"
                       << " wrong param";
            continue;
        }
        // Starting from an empty text, and not from request.url, makes the builder produce a
        // relative URL such as "me/calendar/calendarView?...", which is the form a batch part
        // needs.
        CalText url;
        if (entry.pageToken.IsEmpty()) {
            ComposeListEventsURL(entry, url);
        } else {
            // A page link is absolute, so everything up to and including "/v1.0/" is cut off; that
            // marker is 6 characters long, hence at + 6. Because the host is dropped, the part
            // runs on the service that receives the batch and no origin check is needed.
            const size_t at = entry.pageToken.Find("/v1.0/");
            if (at == CalText::npos) {
                PMX_LOG(4) << "ComposeMicrosoftGraphBatchListEventsRequest"
                           << " pageToken is invalid, calendarID: " << MaskBackHalfForLog(entry.calendarId);
                continue;
            }
            url = entry.pageToken.str().substr(at + 6);
        }
        requests.append(BatchPart(entry.calendarId, "GET", url));
    }
    ComposeBatchFrame(h->request, requests);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphBatchGetEventsRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<BatchGetCalendarEventsQueryParam>(h, "ComposeMicrosoftGraphBatchGetEventsRequest",
                                                          " reqHandler is nullptr");
    if (!p) return 0;
    PMX_LOG(2) << "ComposeMicrosoftGraphBatchGetEventsRequest"
               << " params.paramVec.size() = " << p->paramVec.size();
    if (p->paramVec.empty()) return 0;
    // Graph limits the number of requests in a batch. The list is shortened in the handler's own
    // parameters, so whoever reads paramVec afterwards sees just the entries that were considered;
    // the rest are not sent by this request.
    if (p->paramVec.size() > kMaxBatchParts) p->paramVec.resize(kMaxBatchParts);
    Json::Value requests(Json::arrayValue);
    for (const GetCalendarEventQueryParam_ &entry : p->paramVec) {
        // Both ids are required: the event id names the part and ends its path, and an entry
        // without a calendar is not silently read from the default one.
        if (entry.calendarId.IsEmpty() || entry.eventId.IsEmpty()) {
            PMX_LOG(4) << "ComposeMicrosoftGraphBatchGetEventsRequest"
                       << " wrong param";
            continue;
        }
        // Each part reads its own mailbox and calendar; whether with attachments is the batch's.
        GetCalendarEventQueryParam_ read = entry;
        read.filter = p->filter;
        CalText url;
        ComposeGetCalendarEventRequestURL(read, url);
        requests.append(BatchPart(entry.eventId, "GET", url));
    }
    ComposeBatchFrame(h->request, requests);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphSearchEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<SearchCalendarEventQueryParam>(h, "ComposeMicrosoftGraphSearchEventRequest",
                                                       " reqHandler is nullptr");
    if (!p) return 0;
    if (p->keyword.IsEmpty() || p->calendarIdMap.empty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphSearchEventRequest"
                   << " keyword: " << p->keyword
                   << ", params.calendarIdMap.size(): " << p->calendarIdMap.size();
        return 0;
    }
    // The caller's page size, bounded to 0..20: a negative one asks for no hits rather than going out as it is.
    const long wanted = std::strtol(p->calendarIdMap.begin()->second.c_str(), nullptr, 10);
    const int size = wanted < 0                                   ? 0
                     : wanted > static_cast<long>(kMaxBatchParts) ? static_cast<int>(kMaxBatchParts)
                                                                  : static_cast<int>(wanted);
    Json::Value search;
    search["from"] = 0;
    search["size"] = size;
    search["entityTypes"].append("event");
    search["query"]["queryString"] = p->keyword.str();
    // A search is sent as a batch with a single part, so its answer comes in the batch layout and
    // is found under the id 1.
    Json::Value part = BatchPart("1", "POST", "/search/query");
    // A part with a body needs its own content type: the header of the outer POST describes the
    // frame only and does not carry over to the parts.
    part["headers"]["Content-Type"] = "application/json";
    part["body"]["requests"].append(search);
    Json::Value requests(Json::arrayValue);
    requests.append(part);
    ComposeBatchFrame(h->request, requests);
    return 1;
}

namespace graph_request_factory {

// Shared by the schedule and the free/busy request. zone says how the start and end in the body
// are to be read, while prefer sets the zone of the answer, so the two can differ. Times are sent
// as given, without cutting a zone suffix.
void ComposeScheduleRequest(kWebService_Biz::kCalendarAPIRequest_s &r, const std::vector<CalText> &schedules,
                            const CalText &start, const CalText &end, const CalText &zone, const CalText &prefer) {
    using namespace graph_request_factory;
    Json::Value body;
    body["schedules"] = Json::Value(Json::arrayValue);
    for (const CalText &id : schedules)
        body["schedules"].append(id.str());
    body["startTime"]["dateTime"] = start.str();
    body["startTime"]["timeZone"] = zone.str();
    body["endTime"]["dateTime"] = end.str();
    body["endTime"]["timeZone"] = zone.str();
    r.url += "me/calendar/getSchedule";
    AddHeader(r, "Prefer", prefer);
    SendJson(r, kPost, body, false);
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetScheduleRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphGetScheduleRequest";
    auto *p = ParamsFor<GetScheduleQueryParam>(h, composer, " reqHandler is nullptr");
    if (!p) return 0;
    if (p->schedules.empty() || p->start.IsEmpty() || p->end.IsEmpty()) return WrongParams(composer);
    ComposeScheduleRequest(h->request, p->schedules, p->start, p->end, p->timeZone, "outlook.timezone=\"UTC\"");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetFreeBusyStatusRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphGetFreeBusyStatusRequest";
    auto *p = ParamsFor<GetFreeBusyStatusQueryParam_>(h, composer, " reqHandler is nullptr");
    if (!p) return 0;
    // The zone is required here because it is also written into the Prefer header, which makes the
    // answer come back in the caller's zone. The schedule request asks for UTC and does not check
    // its zone.
    if (p->calendarIds.empty() || p->timeMin.IsEmpty() || p->timeMax.IsEmpty() || p->timeZone.IsEmpty())
        return WrongParams(composer);
    ComposeScheduleRequest(h->request, p->calendarIds, p->timeMin, p->timeMax, p->timeZone,
                           "outlook.timezone=\"" + p->timeZone + "\"");
    return 1;
}

// ---- calendars, permissions and attachments

namespace graph_request_factory {

const char *RoleName(int32_t role) {
    static const char *const kRoles[] = {"freeBusyRead",
                                         "limitedRead",
                                         "read",
                                         "write",
                                         "delegateWithoutPrivateEventAccess",
                                         "delegateWithPrivateEventAccess"};
    // Roles count from 1, so the index is one less: 1 gives freeBusyRead, 4 gives write, 6 the
    // last entry. Values outside 1..6, such as 0 or 7, become "none" and never reach the array.
    return role >= 1 && role <= 6 ? kRoles[role - 1] : "none";
}

Json::Value PermissionBody(int32_t scopeType, const CalText &address, int32_t role) {
    using namespace graph_request_factory;
    Json::Value body;
    // Scope type 3 stands for the whole organisation: it gets a fixed name and an explicit JSON
    // null as address, and the address passed in is ignored. The other types are identified by
    // their address and send no name.
    if (scopeType == 3) {
        body["emailAddress"]["name"] = "My organization";
        body["emailAddress"]["address"] = Json::Value(Json::nullValue);
    } else {
        body["emailAddress"]["address"] = address.str();
    }
    body["role"] = RoleName(role);
    return body;
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphInsertCalendarRequest";
    auto *p = ParamsFor<InsertCalendarQueryParam_>(
        h, composer, ": failed to cast MicrosoftGraphInsertCalendarRequestHandler pointer");
    if (!p) return 0;
    Json::Value body;
    body["name"] = p->texts[0].str();
    ComposeInsertCalendarURL(*p, h->request.url);
    SendJson(h->request, kPost, body, true);
    return LogMaskedUrl(composer);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphPatchCalendarRequest";
    auto *p = ParamsFor<PatchCalendarQueryParam_>(h, composer,
                                                  ": failed to cast MicrosoftGraphPatchCalendarRequestHandler pointer");
    if (!p) return 0;
    if (FieldOf(p->fieldMap, "calendarID").IsEmpty()) {
        PMX_LOG(4) << composer << ":"
                   << " Missing or empty calendar id";
        return 0;
    }
    Json::Value body;
    // The calendar title is called summary in the field map and name in Graph. It is sent when the
    // key is present, even with an empty value; it is the only field of the map that goes into the
    // body.
    if (p->fieldMap.count("summary")) body["name"] = FieldOf(p->fieldMap, "summary").str();
    ComposePatchCalendarURL(*p, h->request.url);
    SendJson(h->request, kPatch, body, true);
    return LogMaskedUrl(composer);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphListCalendarACLRulesRequest";
    auto *p = ParamsFor<ListCalendarACLRulesQueryParam_>(h, composer);
    // The lambda uses p, which is fine because the test before it stops the evaluation when p is
    // null. A page link refused for its origin ends the same way, with 0.
    if (!p || !FirstPageOrLink(p->pageToken, h->request, composer, [&](CalText &url) {
            ComposeListCalendarACLRulesRequestURL(*p, url);
        }))
        return 0;
    return WithMethod(h->request, kGet);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<InsertCalendarACLRulesQueryParam_>(h, "ComposeMicrosoftGraphInsertCalendarACLRulesRequest");
    if (!p) return 0;
    ComposeInsertCalendarACLRulesRequestURL(*p, h->request.url);
    return SendJson(h->request, kPost, PermissionBody(p->scopeType, p->address, p->role), true);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<PatchCalendarACLRulesQueryParam_>(h, "ComposeMicrosoftGraphPatchCalendarACLRulesRequest");
    if (!p) return 0;
    ComposePatchCalendarACLRulesRequestURL(*p, h->request.url);
    return SendJson(h->request, kPatch, PermissionBody(p->scopeType, p->address, p->role), true);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<DeleteCalendarACLRulesQueryParam_>(h, "ComposeMicrosoftGraphDeleteCalendarACLRulesRequest");
    if (!p) return 0;
    ComposeDeleteCalendarACLRulesRequestURL(*p, h->request.url);
    return WithMethod(h->request, kDelete);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<GetCalendarACLRulesQueryParam_>(h, "ComposeMicrosoftGraphGetCalendarACLRulesRequest");
    // With an empty rule id the path would end at the permission collection and address the whole
    // list instead of one rule. This refusal is neither logged nor filed.
    if (!p || p->ruleId.IsEmpty()) return 0;
    ComposeGetCalendarACLRulesRequestURL(*p, h->request.url);
    return WithMethod(h->request, kGet);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest(Handler *h) {
    using namespace graph_request_factory;
    const char *composer = "ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest";
    auto *p = ParamsFor<UploadCalendarEventAttachmentParam_>(h, composer, " reqHandler is nullptr");
    if (!p) return 0;
    // contentBytes is copied into the body unchanged, and Graph expects Base64 in that field, so
    // the caller has to encode the file beforehand.
    if (p->eventId.IsEmpty() || p->fileName.IsEmpty() || p->contentBytes.IsEmpty()) return WrongParams(composer);
    Json::Value body;
    // An attachment in Graph can be a file, an item or a link, and the service cannot tell from
    // the other fields which one is meant. The type marker states that this is a file with its
    // content in the body.
    body["@odata.type"] = "#microsoft.graph.fileAttachment";
    body["name"] = p->fileName.str();
    body["contentBytes"] = p->contentBytes.str();
    ComposeUploadCalendarEventAttachmentURL(*p, h->request.url);
    return SendJson(h->request, kPost, body, false);
}

namespace graph_request_factory {

// A request about one attachment of an event (its content or its removal).
template <class Param>
int ComposeAttachmentItem(const MicrosoftGraphAPIRequestFactory &factory,
                          kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const char *composer,
                          void (MicrosoftGraphAPIRequestFactory::*build)(const Param &, CalText &) const,
                          int32_t method) {
    auto *p = ParamsFor<Param>(h, composer, " reqHandler is nullptr");
    if (!p) return 0;
    // The attachment id is the last variable part of the path. If it were empty, a removal or
    // download would address the attachment collection of the event, so both ids are checked
    // before the URL is built.
    if (p->eventId.IsEmpty() || p->attachmentId.IsEmpty()) return WrongParams(composer);
    (factory.*build)(*p, h->request.url);
    return WithMethod(h->request, method);
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest(Handler *h) {
    return graph_request_factory::ComposeAttachmentItem<DownloadCalendarEventAttachmentParam_>(
        *this, h, "ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest",
        &MicrosoftGraphAPIRequestFactory::ComposeDownloadCalendarEventAttachmentURL, graph_request_factory::kGet);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest(Handler *h) {
    return graph_request_factory::ComposeAttachmentItem<DeleteCalendarEventAttachmentParam_>(
        *this, h, "ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest",
        &MicrosoftGraphAPIRequestFactory::ComposeDeleteCalendarEventAttachmentURL, graph_request_factory::kDelete);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetAttachmentRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsFor<GetCalendarEventAttachmentParam_>(h, "ComposeMicrosoftGraphGetAttachmentRequest");
    // Both ids are needed for the same reason as in ComposeAttachmentItem, but a missing one ends
    // here without a log line.
    if (!p || p->eventId.IsEmpty() || p->attachmentId.IsEmpty()) return 0;
    ComposeGetCalendarEventAttachmentURL(*p, h->request.url);
    return WithMethod(h->request, kGet);
}

} // namespace kalo_calendarapp
