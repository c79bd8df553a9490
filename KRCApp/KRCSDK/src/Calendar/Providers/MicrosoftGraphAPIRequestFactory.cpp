#include "Calendar/Providers/MicrosoftGraphAPIRequestFactory.h"
#include "Calendar/Providers/ComposerDispatch.h"

#include <cstdlib>
#include <memory>

#include <pmx/Logging.h>

#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Parsers/MicrosoftGraphApiParser.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace kalo_calendarapp {

namespace graph_request_factory {

constexpr int32_t kGet = 0, kPost = 1, kPatch = 2, kDelete = 3;
constexpr int32_t kJsonBody = 2;
constexpr const char *kPropertySet = "String {00020329-0000-0000-c000-000000000046} Name ";
constexpr const char *kPreferHtmlUtc = "outlook.body-content-type=\"html\",outlook.timezone=\"UTC\"";
constexpr const char *kPreferHtml = "outlook.body-content-type=\"html\"";
constexpr const char *kAttachmentSelect = "$select=id,name,contentType,lastModifiedDateTime";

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

CalText Enc(const CalText &text) {
    CalText out;
    if (!text.IsEmpty() && !CKMCalenderUtility::URLEncode(text, out)) out.clear();
    return out;
}

bool IsPrimary(const CalText &calendarId) { return calendarId.CompareNoCase("primary") == 0; }

CalText Mailbox(const CalText &userId) { return userId.IsEmpty() ? CalText("me/") : "users/" + Enc(userId) + "/"; }

CalText DefaultCalendar(const CalText &calendarId) {
    if (calendarId.IsEmpty() || IsPrimary(calendarId)) return "calendar/";
    return "calendars/" + Enc(calendarId) + "/";
}

CalText OptionalCalendar(const CalText &calendarId) {
    if (calendarId.IsEmpty()) return CalText();
    if (IsPrimary(calendarId)) return "calendar/";
    return "calendars/" + Enc(calendarId) + "/";
}

CalText FieldOf(const std::map<CalText, CalText> &map, const char *key) {
    auto it = map.find(key);
    return it == map.end() ? CalText() : it->second;
}

void AddHeader(kWebService_Biz::kCalendarAPIRequest_s &r, const char *name, const CalText &value) {
    r.headers.emplace(name, value); // a present header is kept
}

CalText Write(const Json::Value &value) {
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}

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
    if (cut == std::string::npos || cut < t) return time;
    return CalText(s.substr(0, cut));
}

void FileComposeError(const CalText &jsCallId, uint32_t code, const char *message) {
    KMCalendarAPIErrorInfo_s info;
    info.errorType = 8;
    info.errorCode = code;
    if (message) info.errorMsg = message;
    KMCalendarErrorCollector::GetInstance()->AddErrorByJSCallID(jsCallId, info);
}

void AppendLocations(const CalText &location, Json::Value &body) {
    body["locations"] = Json::Value(Json::arrayValue);
    for (const CalText &piece : Pmx::SplitString(location, ";")) {
        if (piece.IsEmpty()) continue;
        Json::Value item;
        item["displayName"] = piece.str();
        body["locations"].append(item);
    }
}

Json::Value Property(const char *name, const CalText &value) {
    Json::Value item;
    item["id"] = std::string(kPropertySet) + name;
    item["value"] = value.str();
    return item;
}

template <class Param> Param *ParamsOf(kWebService_Biz::kCalendarAPIBaseRequestHandler *h) {
    auto *typed = dynamic_cast<MicrosoftGraphRequestHandler<Param> *>(h);
    return typed ? &typed->params : nullptr;
}

// A next-page link replaces the whole URL; one that leaves the base's origin is refused.
bool UsePageLink(const CalText &link, kWebService_Biz::kCalendarAPIRequest_s &r, const char *composer) {
    if (!MicrosoftGraphAPIRequestFactory::IsSameOrigin(link, r.url)) {
        PMX_LOG(4) << composer << " next link leaves the service, url: "
                   << "*****";
        return false;
    }
    r.url = link;
    return true;
}

struct Origin {
    std::string scheme, host, port;
};

bool ParseOrigin(const std::string &url, Origin &o) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    o.scheme = url.substr(0, sep);
    for (char &c : o.scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t start = sep + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.empty() || authority.find('@') != std::string::npos) return false; // no user info
    size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']') != std::string::npos && colon < authority.find(']'))
        colon = std::string::npos; // a bracketed address without port
    if (colon != std::string::npos) {
        o.port = authority.substr(colon + 1);
        authority.resize(colon);
    }
    if (o.port.empty()) o.port = o.scheme == "https" ? "443" : o.scheme == "http" ? "80" : "";
    for (char &c : authority)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    o.host = authority;
    return !o.host.empty() && !o.port.empty();
}

} // namespace graph_request_factory

MicrosoftGraphAPIRequestFactory::MicrosoftGraphAPIRequestFactory() { RegisterComposeFunction(); }

void MicrosoftGraphAPIRequestFactory::RegisterComposeFunction() {
    using namespace graph_request_factory;
    auto bind = [this](int (MicrosoftGraphAPIRequestFactory::*fn)(Handler *)) {
        return [this, fn](Handler *h) { return (this->*fn)(h); };
    };
    m_composers.emplace(MSGraph_ListEvents,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListEventsRequest));
    m_composers.emplace(MSGraph_GetEvent, bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetEventRequest));
    m_composers.emplace(MSGraph_DeleteEvent,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteEventRequest));
    m_composers.emplace(MSGraph_InsertEvent,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertEventRequest));
    m_composers.emplace(MSGraph_PatchEvent,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchEventRequest));
    m_composers.emplace(MSGraph_ListCalendars,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListCalendarsRequest));
    m_composers.emplace(MSGraph_GetCalendar,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetCalendarRequest));
    m_composers.emplace(MSGraph_DeleteCalendar,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarRequest));
    m_composers.emplace(MSGraph_ListEventInstances,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListEventInstancesRequest));
    m_composers.emplace(MSGraph_AcceptInvitation,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphRSVPRequest));
    m_composers.emplace(MSGraph_DeclineInvitation,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphRSVPRequest));
    m_composers.emplace(MSGraph_TentativeAcceptInvitation,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphRSVPRequest));
    m_composers.emplace(MSGraph_CancelEvent,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphCancelEventRequest));
    m_composers.emplace(MSGraph_FindEvent,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphFindEventRequest));
    m_composers.emplace(MSGraph_GetUserProfile,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetUserProfileRequest));
    m_composers.emplace(MSGraph_BatchListEvents,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphBatchListEventsRequest));
    m_composers.emplace(MSGraph_SearchEvents,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphSearchEventRequest));
    m_composers.emplace(MSGraph_BatchGetEvents,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphBatchGetEventsRequest));
    m_composers.emplace(MSGraph_GetSchedule,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetScheduleRequest));
    m_composers.emplace(MSGraph_GetFreeBusy,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetFreeBusyStatusRequest));
    m_composers.emplace(MSGraph_InsertCalendar,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertCalendarRequest));
    m_composers.emplace(MSGraph_PatchCalendar,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchCalendarRequest));
    m_composers.emplace(MSGraph_ListACLRules,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListCalendarACLRulesRequest));
    m_composers.emplace(MSGraph_InsertACLRule,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertCalendarACLRulesRequest));
    m_composers.emplace(MSGraph_PatchACLRule,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchCalendarACLRulesRequest));
    m_composers.emplace(MSGraph_DeleteACLRule,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarACLRulesRequest));
    m_composers.emplace(MSGraph_GetACLRule,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetCalendarACLRulesRequest));
    m_composers.emplace(
        MSGraph_UploadAttachment,
        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest));
    m_composers.emplace(
        MSGraph_DownloadAttachment,
        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest));
    m_composers.emplace(
        MSGraph_DeleteAttachment,
        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest));
    m_composers.emplace(MSGraph_GetAttachment,
                        bind(&MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetAttachmentRequest));
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphAPIRequest(Handler *handler) {
    return DispatchToComposer(m_composers, handler, "ComposeMicrosoftGraphAPIRequest");
}

// ---- URL builders

void MicrosoftGraphAPIRequestFactory::ComposeCalendarEventRequestUrl(const CalText &userId, const CalText &calendarId,
                                                                     CalText &url) const {
    using namespace graph_request_factory;
    url += Mailbox(userId) + DefaultCalendar(calendarId) + "events";
}

CalText MicrosoftGraphAPIRequestFactory::ComposeEventExpandQuery(uint32_t includeAttachments) {
    using namespace graph_request_factory;
    CalText filter;
    for (const char *clause : kExpandClauses) {
        if (!filter.IsEmpty()) filter += " or ";
        filter += clause;
    }
    filter += ")";
    const CalText encoded = Enc(filter);
    CalText out;
    if (includeAttachments)
        out.Format("$select=*&$expand=attachments(%s),singleValueExtendedProperties($filter=%s", kAttachmentSelect,
                   encoded.c_str());
    else
        out.Format("$expand=singleValueExtendedProperties($filter=%s", encoded.c_str());
    return out;
}

void MicrosoftGraphAPIRequestFactory::ComposeListEventsURL(const ListCalendarEventsQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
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
    url += "/" + Enc(p.eventId) + "/instances?startDateTime=" + Enc(p.timeMin) + "&endDateTime=" + Enc(p.timeMax) +
           "&$top=1000&" + ComposeEventExpandQuery(p.filter.includeAttachments);
}

void MicrosoftGraphAPIRequestFactory::ComposeInsertEventURL(const InsertCalendarEventQueryParam_ &p,
                                                            CalText &url) const {
    using namespace graph_request_factory;
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    url += "?" + ComposeEventExpandQuery(0);
}

void MicrosoftGraphAPIRequestFactory::ComposePatchEventURL(const PatchCalendarEventQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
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
    ComposeCalendarEventRequestUrl(p.userId, p.calendarId, url);
    url += "/" + Enc(p.eventId) + "/cancel";
}

void MicrosoftGraphAPIRequestFactory::ComposeRSVPURL(const ResponseRSVPStatusQueryParam_ &p, const char *action,
                                                     CalText &url) const {
    using namespace graph_request_factory;
    url += "me/" + OptionalCalendar(p.calendarId) + "events/" + Enc(p.eventId) + "/" + action;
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
    url += "me/calendars/" + Enc(FieldOf(p.changes, "calendarID"));
}

void MicrosoftGraphAPIRequestFactory::ComposeCalendarACLRulesURL(const CalText &calendarId, const CalText &rest,
                                                                 CalText &url) const {
    using namespace graph_request_factory;
    url +=
        (calendarId.IsEmpty() || IsPrimary(calendarId) ? CalText("me/calendar") : "me/calendars/" + Enc(calendarId)) +
        rest;
}

void MicrosoftGraphAPIRequestFactory::ComposeEventAttachmentURL(const CalText &userId, const CalText &calendarId,
                                                                const CalText &eventId, const CalText &attachmentId,
                                                                const char *tail, CalText &url) const {
    using namespace graph_request_factory;
    url += Mailbox(userId) + OptionalCalendar(calendarId) + "events/" + Enc(eventId) + "/attachments";
    if (!attachmentId.IsEmpty()) url += "/" + Enc(attachmentId);
    url += tail;
}

CalText MicrosoftGraphAPIRequestFactory::FindEventFilter(const CalText &eventUid) {
    using namespace graph_request_factory;
    CalText quoted = eventUid;
    quoted.Replace("'", "''"); // a quote inside an OData string literal is written twice
    CalText filter;
    filter.Format("uid eq '%s'", quoted.c_str());
    return filter;
}

void MicrosoftGraphAPIRequestFactory::ComposeFindEventURL(const FindCalendarEventQueryParam_ &p, CalText &url) const {
    using namespace graph_request_factory;
    const CalText filter = Enc(FindEventFilter(p.iCalUid));
    url += Mailbox(p.userId) + DefaultCalendar(p.calendarId);
    if (p.searchInTimeWindow)
        url += "calendarView?startDateTime=" + Enc(p.timeMin) + "&endDateTime=" + Enc(p.timeMax) + "&$top=1000&" +
               ComposeEventExpandQuery(1) + "&$filter=" + filter;
    else
        url += "events?&$top=1000&" + ComposeEventExpandQuery(1) + "&$filter=" + filter;
}

bool MicrosoftGraphAPIRequestFactory::IsSameOrigin(const CalText &link, const CalText &base) {
    using namespace graph_request_factory;
    Origin a, b;
    if (!ParseOrigin(link.str(), a) || !ParseOrigin(base.str(), b)) return false;
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

bool MicrosoftGraphAPIRequestFactory::ConvertAttendee2JS(const TX_webservice::Attendee_s &attendee, Json::Value &out) {
    using namespace graph_request_factory;
    if (attendee.email.IsEmpty()) {
        PMX_LOG(4) << "[ConvertAttendee2JS] attendee email is empty!";
        return false;
    }
    out["emailAddress"]["address"] = attendee.email.str();
    out["emailAddress"]["name"] = attendee.displayName.IsEmpty() ? attendee.email.str() : attendee.displayName.str();
    out["type"] = attendee.resource ? "resource" : attendee.optional ? "optional" : "required";
    return true;
}

// ---- composers

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListEventsRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ListCalendarEventsQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphListEventsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->timeMin.IsEmpty() || p->timeMax.IsEmpty()) {
        FileComposeError(p->jsCallId, 5001, p->timeMin.IsEmpty() ? "Start Time is Empty" : "End Time is Empty");
        return 0;
    }
    auto &r = h->request;
    if (!p->pageToken.IsEmpty()) {
        if (!UsePageLink(p->pageToken, r, "ComposeMicrosoftGraphListEventsRequest")) return 0;
    } else {
        ComposeListEventsURL(*p, r.url);
    }
    r.method = kGet;
    AddHeader(r, "Content-Type", "application/json");
    AddHeader(r, "Prefer", kPreferHtmlUtc);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<GetCalendarEventQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty()) return 0;
    auto &r = h->request;
    ComposeGetCalendarEventRequestURL(*p, r.url);
    r.method = kGet;
    AddHeader(r, "Content-Type", "application/json");
    AddHeader(r, "Prefer", kPreferHtmlUtc);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<DeleteCalendarEventQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphDeleteEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty()) return 0;
    ComposeDeleteEventURL(*p, h->request.url);
    h->request.method = kDelete;
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<InsertCalendarEventQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphInsertEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->start.IsEmpty() || p->end.IsEmpty()) return 0;
    Json::Value body;
    body["isAllDay"] = p->isAllDay != 0;
    body["start"]["dateTime"] = (p->isAllDay ? p->start : CutZoneSuffix(p->start)).str();
    body["start"]["timeZone"] = p->timeZone.str();
    body["end"]["dateTime"] = (p->isAllDay ? p->end : CutZoneSuffix(p->end)).str();
    body["end"]["timeZone"] = p->timeZone.str();
    if (!p->summary.IsEmpty()) body["subject"] = p->summary.str();
    if (!p->description.IsEmpty()) {
        body["body"]["contentType"] = "HTML";
        body["body"]["content"] = p->description.str();
    }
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
    properties.append(Property("kmMeetingNum", p->meetingNumber));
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
    if (!p->recurrence.IsEmpty() && ReadJson(p->recurrence, recurrence)) body["recurrence"] = recurrence;
    body["showAs"] = p->eventKind == 2 ? "oof" : p->transparency ? "busy" : "free";
    static const char *const kSensitivity[] = {nullptr, "normal", "private", "confidential"};
    if (p->visibility >= 1 && p->visibility <= 3) body["sensitivity"] = kSensitivity[p->visibility];
    if (!p->attachments.empty()) body["isDraft"] = true;

    auto &r = h->request;
    ComposeInsertEventURL(*p, r.url);
    r.method = kPost;
    r.bodyType = kJsonBody;
    r.body = Write(body);
    CalText prefer = kPreferHtml;
    if (!p->timeZone.IsEmpty()) prefer += ",outlook.timezone=\"" + p->timeZone + "\"";
    AddHeader(r, "Prefer", prefer);
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<PatchCalendarEventQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphPatchEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const auto &m = p->changes;
    if (m.empty() || FieldOf(m, "eventId").IsEmpty()) return 0;
    auto has = [&m](const char *key) { return m.find(key) != m.end(); };
    Json::Value body;
    bool allDay = false;
    if (has("isAllDayEvent")) {
        const CalText v = FieldOf(m, "isAllDayEvent");
        if (v.CompareNoCase("true") == 0)
            allDay = true;
        else if (v.CompareNoCase("false") != 0)
            return 0;
        body["isAllDay"] = allDay;
    }
    const CalText zone = FieldOf(m, "timeZone");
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
        if (parsedExtended.isObject() && parsedExtended["shared"].isObject()) {
            const Json::Value &shared = parsedExtended["shared"];
            for (const char *name :
                 {"kmMeetingNum", "EVENT-USER-ID", "KALO_ResourceAddressMapping", "KALO_EventOptions"})
                if (shared[name].isString()) properties.append(Property(name, shared[name].asString()));
        }
        properties.append(Property("kmMeetingInfoEx", extended));
        body["singleValueExtendedProperties"] = properties;
    }
    if (has("summary")) body["subject"] = FieldOf(m, "summary").str();
    if (has("location")) AppendLocations(FieldOf(m, "location"), body);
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
    if (FieldOf(m, "isOutOfOffice").CompareNoCase("true") == 0) body["showAs"] = "oof";
    const CalText visibility = FieldOf(m, "visibility");
    if (!visibility.IsEmpty())
        body["sensitivity"] = visibility.Compare("default") == 0 || visibility.Compare("public") == 0
                                  ? std::string("normal")
                                  : visibility.str();
    body["isDraft"] = false;

    auto &r = h->request;
    ComposePatchEventURL(*p, r.url);
    r.method = kPatch;
    r.bodyType = kJsonBody;
    r.body = Write(body);
    CalText prefer = kPreferHtml;
    const CalText display = FieldOf(m, "displayTimeZone");
    if (!display.IsEmpty()) prefer += ",outlook.timezone=\"" + display + "\"";
    AddHeader(r, "Prefer", prefer);
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListCalendarsRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ListCalendarListQueryParam_>(h);
    if (!h || !p) return 0;
    auto &r = h->request;
    if (!p->pageToken.IsEmpty()) {
        if (!UsePageLink(p->pageToken, r, "ComposeMicrosoftGraphListCalendarsRequest")) return 0;
    } else {
        r.url += "me/calendars?$top=30";
    }
    r.method = kGet;
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<GetCalendarQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetCalendarRequest"
                   << ":"
                   << " failed to cast MicrosoftGraphGetCalendarRequestHandler pointer";
        return 0;
    }
    if (p->calendarId.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetCalendarRequest"
                   << ":"
                   << " Empty calendar id";
        return 0;
    }
    ComposeGetCalendarURL(*p, h->request.url);
    h->request.method = kGet;
    PMX_LOG(2) << "ComposeMicrosoftGraphGetCalendarRequest"
               << ":"
               << " url: "
               << "*****";
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<DeleteCalendarQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphDeleteCalendarRequest"
                   << ":"
                   << " failed to cast MicrosoftGraphDeleteCalendarRequestHandler pointer";
        return 0;
    }
    if (p->calendarId.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphDeleteCalendarRequest"
                   << ":"
                   << " Empty calendar id";
        return 0;
    }
    ComposeDeleteCalendarURL(*p, h->request.url);
    h->request.method = kDelete;
    PMX_LOG(2) << "ComposeMicrosoftGraphDeleteCalendarRequest"
               << ":"
               << " url: "
               << "*****";
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListEventInstancesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ListEventInstancesQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphListEventInstancesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->timeMin.IsEmpty() || p->timeMax.IsEmpty() || p->eventId.IsEmpty() || p->timeZone.IsEmpty()) return 0;
    auto &r = h->request;
    if (!p->pageToken.IsEmpty()) {
        if (!UsePageLink(p->pageToken, r, "ComposeMicrosoftGraphListEventInstancesRequest")) return 0;
    } else {
        ComposeListEventInstancesRequestURL(*p, r.url);
    }
    r.method = kGet;
    AddHeader(r, "Prefer", kPreferHtmlUtc);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphRSVPRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ResponseRSVPStatusQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphRSVPRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphRSVPRequest"
                   << " wrong params";
        return 0;
    }
    const bool accept = h->type == MSGraph_AcceptInvitation;
    const char *action = accept ? "accept" : h->type == MSGraph_DeclineInvitation ? "decline" : "tentativelyAccept";
    Json::Value body;
    if (!p->comment.IsEmpty()) {
        body["comment"] = p->comment.str();
        if (!accept) body["sendResponse"] = "true";
    }
    if (!accept && !p->proposedStart.IsEmpty() && !p->proposedEnd.IsEmpty()) {
        Json::Value &proposal = body["proposedNewTime"];
        proposal["start"]["dateTime"] = p->proposedStart.str();
        proposal["start"]["timeZone"] = p->proposedTimeZone.str();
        proposal["end"]["dateTime"] = p->proposedEnd.str();
        proposal["end"]["timeZone"] = p->proposedTimeZone.str();
    }
    auto &r = h->request;
    ComposeRSVPURL(*p, action, r.url);
    r.method = kPost;
    r.body = Write(body);
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphCancelEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ResponseRSVPStatusQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphCancelEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty()) return 0;
    Json::Value body;
    body["comment"] = p->comment.str();
    auto &r = h->request;
    ComposeCancelEventURL(*p, r.url);
    r.method = kPost;
    r.body = Write(body);
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphFindEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<FindCalendarEventQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphFindEventRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->iCalUid.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphFindEventRequest"
                   << " wrong params";
        return 0;
    }
    auto &r = h->request;
    if (!p->pageToken.IsEmpty()) {
        if (!UsePageLink(p->pageToken, r, "ComposeMicrosoftGraphFindEventRequest")) return 0;
    } else {
        ComposeFindEventURL(*p, r.url);
    }
    r.method = kGet;
    AddHeader(r, "Content-Type", "application/json");
    AddHeader(r, "Prefer", kPreferHtmlUtc);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetUserProfileRequest(Handler *h) {
    using namespace graph_request_factory;
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetUserProfileRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    h->request.url += "me";
    h->request.method = kGet;
    AddHeader(h->request, "Content-Type", "application/json");
    return 1;
}

// ---- JSON batches: one POST to "$batch" whose requests carry URLs relative to the root.

namespace graph_request_factory {

void ComposeBatchFrame(kWebService_Biz::kCalendarAPIRequest_s &r, const Json::Value &requests) {
    using namespace graph_request_factory;
    Json::Value body;
    body["requests"] = requests;
    r.url += "$batch";
    r.method = kPost;
    r.body = Write(body);
    AddHeader(r, "Content-Type", "application/json");
}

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
    auto *p = ParamsOf<BatchListCalendarEventsQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphBatchListEventsRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    PMX_LOG(2) << "ComposeMicrosoftGraphBatchListEventsRequest"
               << " params.param_map.size() = " << p->calendars.size();
    if (p->calendars.empty()) return 0;
    Json::Value requests(Json::arrayValue);
    for (const auto &[key, entry] : p->calendars) {
        if (entry.calendarId.IsEmpty()) {
            PMX_LOG(4) << "ComposeMicrosoftGraphBatchListEventsRequest"
                       << " wrong param";
            continue;
        }
        CalText url;
        if (entry.pageToken.IsEmpty()) {
            ComposeListEventsURL(entry, url);
        } else {
            const size_t at = entry.pageToken.Find("/v1.0/");
            if (at == CalText::npos || !IsSameOrigin(entry.pageToken, h->request.url)) {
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
    auto *p = ParamsOf<BatchGetCalendarEventsQueryParam>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphBatchGetEventsRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    PMX_LOG(2) << "ComposeMicrosoftGraphBatchGetEventsRequest"
               << " params.paramVec.size() = " << p->eventIds.size();
    if (p->eventIds.empty()) return 0;
    if (p->eventIds.size() > kMaxBatchParts) p->eventIds.resize(kMaxBatchParts);
    Json::Value requests(Json::arrayValue);
    for (const CalText &eventId : p->eventIds) {
        if (p->calendarId.IsEmpty() || eventId.IsEmpty()) {
            PMX_LOG(4) << "ComposeMicrosoftGraphBatchGetEventsRequest"
                       << " wrong param";
            continue;
        }
        CalText url;
        ComposeCalendarEventRequestUrl(CalText(), p->calendarId, url);
        url += "/" + Enc(eventId) + "?" + ComposeEventExpandQuery(1);
        requests.append(BatchPart(eventId, "GET", url));
    }
    ComposeBatchFrame(h->request, requests);
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphSearchEventRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<SearchCalendarEventQueryParam>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphSearchEventRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    if (p->keyword.IsEmpty() || p->calendarIdMap.empty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphSearchEventRequest"
                   << " keyword: " << MaskBackHalfForLog(p->keyword)
                   << ", params.calendarIdMap.size(): " << p->calendarIdMap.size();
        return 0;
    }
    const long wanted = std::strtol(p->calendarIdMap.begin()->second.c_str(), nullptr, 10);
    const int size = wanted < 0                                   ? 0
                     : wanted > static_cast<long>(kMaxBatchParts) ? static_cast<int>(kMaxBatchParts)
                                                                  : static_cast<int>(wanted);
    Json::Value search;
    search["from"] = 0;
    search["size"] = size;
    search["entityTypes"].append("event");
    search["query"]["queryString"] = p->keyword.str();
    Json::Value part = BatchPart("1", "POST", "/search/query");
    part["headers"]["Content-Type"] = "application/json";
    part["body"]["requests"].append(search);
    Json::Value requests(Json::arrayValue);
    requests.append(part);
    ComposeBatchFrame(h->request, requests);
    return 1;
}

namespace graph_request_factory {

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
    r.method = kPost;
    r.body = Write(body);
    AddHeader(r, "Prefer", prefer);
    AddHeader(r, "Content-Type", "application/json");
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetScheduleRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<GetScheduleQueryParam>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetScheduleRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    if (p->schedules.empty() || p->start.IsEmpty() || p->end.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetScheduleRequest"
                   << " wrong params";
        return 0;
    }
    ComposeScheduleRequest(h->request, p->schedules, p->start, p->end, p->timeZone, "outlook.timezone=\"UTC\"");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetFreeBusyStatusRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<GetFreeBusyStatusQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetFreeBusyStatusRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    if (p->calendarIds.empty() || p->timeMin.IsEmpty() || p->timeMax.IsEmpty() || p->timeZone.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetFreeBusyStatusRequest"
                   << " wrong params";
        return 0;
    }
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
    return role >= 1 && role <= 6 ? kRoles[role - 1] : "none";
}

Json::Value PermissionBody(int32_t scopeType, const CalText &address, int32_t role) {
    using namespace graph_request_factory;
    Json::Value body;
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
    auto *p = ParamsOf<InsertCalendarQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphInsertCalendarRequest"
                   << ":"
                   << " failed to cast MicrosoftGraphInsertCalendarRequestHandler pointer";
        return 0;
    }
    Json::Value body;
    body["name"] = p->texts[0].str();
    auto &r = h->request;
    r.url += "me/calendars";
    r.method = kPost;
    r.bodyType = kJsonBody;
    r.body = Write(body);
    AddHeader(r, "Content-Type", "application/json");
    PMX_LOG(2) << "ComposeMicrosoftGraphInsertCalendarRequest"
               << ":"
               << " url: "
               << "*****";
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchCalendarRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<PatchCalendarQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphPatchCalendarRequest"
                   << ":"
                   << " failed to cast MicrosoftGraphPatchCalendarRequestHandler pointer";
        return 0;
    }
    if (FieldOf(p->changes, "calendarID").IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphPatchCalendarRequest"
                   << ":"
                   << " Missing or empty calendar id";
        return 0;
    }
    Json::Value body;
    if (p->changes.count("summary")) body["name"] = FieldOf(p->changes, "summary").str();
    auto &r = h->request;
    ComposePatchCalendarURL(*p, r.url);
    r.method = kPatch;
    r.bodyType = kJsonBody;
    r.body = Write(body);
    AddHeader(r, "Content-Type", "application/json");
    PMX_LOG(2) << "ComposeMicrosoftGraphPatchCalendarRequest"
               << ":"
               << " url: "
               << "*****";
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphListCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<ListCalendarACLRulesQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphListCalendarACLRulesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    auto &r = h->request;
    if (!p->pageToken.IsEmpty()) {
        if (!UsePageLink(p->pageToken, r, "ComposeMicrosoftGraphListCalendarACLRulesRequest")) return 0;
    } else {
        ComposeCalendarACLRulesURL(p->calendarId, "/calendarPermissions?$top=30", r.url);
    }
    r.method = kGet;
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphInsertCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<InsertCalendarACLRulesQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphInsertCalendarACLRulesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    auto &r = h->request;
    ComposeCalendarACLRulesURL(p->calendarId, "/calendarPermissions", r.url);
    r.method = kPost;
    r.bodyType = kJsonBody;
    r.body = Write(PermissionBody(p->scopeType, p->scopeValue, p->role));
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphPatchCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<PatchCalendarACLRulesQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphPatchCalendarACLRulesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    auto &r = h->request;
    ComposeCalendarACLRulesURL(p->calendarId, "/calendarPermissions/" + Enc(p->ruleId), r.url);
    r.method = kPatch;
    r.bodyType = kJsonBody;
    r.body = Write(PermissionBody(p->scopeType, p->scopeValue, p->role));
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<DeleteCalendarACLRulesQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphDeleteCalendarACLRulesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    ComposeCalendarACLRulesURL(p->calendarId, "/calendarPermissions/" + Enc(p->ruleId), h->request.url);
    h->request.method = kDelete;
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetCalendarACLRulesRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<GetCalendarACLRulesQueryParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetCalendarACLRulesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->ruleId.IsEmpty()) return 0;
    ComposeCalendarACLRulesURL(p->calendarId, "/calendarPermissions/" + Enc(p->ruleId), h->request.url);
    h->request.method = kGet;
    return 1;
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<UploadCalendarEventAttachmentParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest"
                   << " reqHandler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty() || p->fileName.IsEmpty() || p->content.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest"
                   << " wrong params";
        return 0;
    }
    Json::Value body;
    body["@odata.type"] = "#microsoft.graph.fileAttachment";
    body["name"] = p->fileName.str();
    body["contentBytes"] = p->content.str();
    auto &r = h->request;
    ComposeEventAttachmentURL(p->mailboxUser, p->calendarId, p->eventId, CalText(), "", r.url);
    r.method = kPost;
    r.body = Write(body);
    AddHeader(r, "Content-Type", "application/json");
    return 1;
}

namespace graph_request_factory {

// A request about one attachment of an event (its content or its removal).
template <class Param>
int ComposeAttachmentItem(const MicrosoftGraphAPIRequestFactory &factory,
                          kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const char *composer, const char *tail,
                          int32_t method) {
    auto *p = ParamsOf<Param>(h);
    if (!h || !p) {
        PMX_LOG(4) << composer << " reqHandler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty() || p->attachmentId.IsEmpty()) {
        PMX_LOG(4) << composer << " wrong params";
        return 0;
    }
    factory.ComposeEventAttachmentURL(p->mailboxUser, p->calendarId, p->eventId, p->attachmentId, tail, h->request.url);
    h->request.method = method;
    return 1;
}

} // namespace graph_request_factory

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest(Handler *h) {
    return graph_request_factory::ComposeAttachmentItem<DownloadCalendarEventAttachmentParam_>(
        *this, h, "ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest", "/$value",
        graph_request_factory::kGet);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest(Handler *h) {
    return graph_request_factory::ComposeAttachmentItem<DeleteCalendarEventAttachmentParam_>(
        *this, h, "ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest", "", graph_request_factory::kDelete);
}

int MicrosoftGraphAPIRequestFactory::ComposeMicrosoftGraphGetAttachmentRequest(Handler *h) {
    using namespace graph_request_factory;
    auto *p = ParamsOf<GetCalendarEventAttachmentParam_>(h);
    if (!h || !p) {
        PMX_LOG(4) << "ComposeMicrosoftGraphGetAttachmentRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (p->eventId.IsEmpty() || p->attachmentId.IsEmpty()) return 0;
    h->request.url +=
        "me/events/" + Enc(p->eventId) + "/attachments/" + Enc(p->attachmentId) + "/?" + kAttachmentSelect;
    h->request.method = kGet;
    return 1;
}

} // namespace kalo_calendarapp
