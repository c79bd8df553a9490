#include "Calendar/Providers/KaloCalendarAPIRequestFactory.h"
#include "Calendar/Providers/ComposerDispatch.h"

#include <json/json.h>

#include <memory>
#include <string>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KaloCalendarRequestHandlers.h"
#include "Util/KRCCalendarKeys.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace kalo_request_factory {

using Request = kWebService_Biz::kCalendarAPIRequest_s;
using namespace TX_webservice;

CalText KaloEnc(const CalText &value) { return GoogleWebAPIRequestFactory::EncodeUrlValue(value); }

// Files a refused composition under the caller's script call id.
int KaloRefuse(const CalText &scriptCallId, int32_t kind, const char *message) {
    KMCalendarAPIErrorInfo_s info;
    info.errorType = kind;
    info.errorCode = 5001;
    info.errorMsg = message;
    KMCalendarErrorCollector::GetInstance()->AddErrorByJSCallID(scriptCallId, info);
    return 0;
}

void KaloJsonBody(Request &request, const Json::Value &body) {
    Json::StreamWriterBuilder writer;
    request.body = Json::writeString(writer, body);
    request.bodyType = 2;
}

bool KaloReadJson(const CalText &text, Json::Value &out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &s = text.str();
    return Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &out, nullptr);
}

// The method code of a raw request, by exact name; -1 for a name the table does not hold.
int32_t RawMethodCode(const CalText &name) {
    auto it = KRC::kCalendarHttpMethodCodes.find(name);
    return it == KRC::kCalendarHttpMethodCodes.end() ? -1 : it->second;
}

bool KaloSameOrigin(const std::string &a, const std::string &b) {
    kNet::UrlParts x, y;
    return kNet::SplitUrl(a, x) && kNet::SplitUrl(b, y) && x.scheme == y.scheme && x.host == y.host && x.port == y.port;
}

} // namespace kalo_request_factory

std::vector<int32_t> &GetKaloCalendarCapVector() {
    static std::vector<int32_t> *capabilities = new std::vector<int32_t>();
    if (capabilities->empty()) {
        capabilities->push_back(0);
        capabilities->push_back(1);
    }
    return *capabilities;
}

const CalText &GetKaloCalendarCapabilityStr() {
    static CalText *text = new CalText();
    static std::map<int32_t, uint64_t> *groups = new std::map<int32_t, uint64_t>();
    if (!text->IsEmpty()) return *text;
    if (groups->empty())
        for (const int32_t n : GetKaloCalendarCapVector())
            if (n >= 0) (*groups)[n / 63] |= uint64_t{1} << (n % 63);
    if (groups->empty()) return *text;
    for (int32_t group = 0; group <= groups->rbegin()->first; ++group) {
        if (group > 0) *text += ",";
        auto it = groups->find(group);
        *text += std::to_string(it == groups->end() ? 0 : it->second);
    }
    return *text;
}

bool KaloCalendarAPIRequestFactory::IsSafeRawPath(const CalText &path) {
    using namespace kalo_request_factory;
    const std::string &p = path.str();
    if (p.empty()) return true;
    if (p[0] != '/') return false;
    for (const unsigned char c : p)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '@') return false;
    return p.substr(0, p.find('?')).find("://") == std::string::npos;
}

KaloCalendarAPIRequestFactory::KaloCalendarAPIRequestFactory() { RegisterComposeFunction(); }

void KaloCalendarAPIRequestFactory::RegisterComposeFunction() {
    using namespace kalo_request_factory;
    using K = int (KaloCalendarAPIRequestFactory::*)(Handler *);
    // In this order; a code keeps the first composer registered for it.
    const std::pair<int32_t, K> composers[] = {
        {KaloCalendarAPI_BatchListCalendarEvents, &KaloCalendarAPIRequestFactory::ComposeKaloBatchListEventsRequest},
        {KaloCalendarAPI_ListCalendarEvents, &KaloCalendarAPIRequestFactory::ComposeKaloListEventsRequest},
        {KaloCalendarAPI_ListCalendarList, &KaloCalendarAPIRequestFactory::ComposeKaloListCalendarListRequest},
        {KaloCalendarAPI_ListEventInstances, &KaloCalendarAPIRequestFactory::ComposeKaloListEventInstancesRequest},
        {KaloCalendarAPI_InsertCalendarEvent, &KaloCalendarAPIRequestFactory::ComposeKaloInsertEventRequest},
        {KaloCalendarAPI_PatchCalendarEvent, &KaloCalendarAPIRequestFactory::ComposeKaloPatchEventRequest},
        {KaloCalendarAPI_GetCalendarEvent, &KaloCalendarAPIRequestFactory::ComposeKaloGetEventRequest},
        {KaloCalendarAPI_DeleteCalendarEvent, &KaloCalendarAPIRequestFactory::ComposeKaloDeleteEventRequest},
        {KaloCalendarAPI_SearchCalendarEvent, &KaloCalendarAPIRequestFactory::ComposeKaloSearchEventRequest},
        {KaloCalendarAPI_CreateSubScription, &KaloCalendarAPIRequestFactory::ComposeKaloCreateSubScription},
        {KaloCalendarAPI_GetFreeBusyStatus, &KaloCalendarAPIRequestFactory::ComposeKaloGetFreeBusyStatusRequest},
        {KaloCalendarAPI_SendHttpReq, &KaloCalendarAPIRequestFactory::ComposeKaloSendHttpReqRequest},
        {KaloCalendarAPI_GetCalendarUserSettings,
         &KaloCalendarAPIRequestFactory::ComposeKaloGetCalendarUserSettingsRequest},
        {KaloCalendarAPI_BatchGetCalendarUserSettings,
         &KaloCalendarAPIRequestFactory::ComposeKaloBatchGetCalendarUserSettingsRequest},
        {KaloCalendarAPI_ListWorkingLocations, &KaloCalendarAPIRequestFactory::ComposeKaloListWorkingLocationsRequest},
        {KaloCalendarAPI_InsertWorkingLocation,
         &KaloCalendarAPIRequestFactory::ComposeKaloInsertWorkingLocationRequest},
        {KaloCalendarAPI_PatchWorkingLocation, &KaloCalendarAPIRequestFactory::ComposeKaloPatchWorkingLocationRequest},
        {KaloCalendarAPI_GetWorkingLocations, &KaloCalendarAPIRequestFactory::ComposeKaloGetWorkingLocationsRequest},
        {KaloCalendarAPI_PatchCalendarList, &KaloCalendarAPIRequestFactory::ComposeKaloPatchCalendarListRequest},
        {KaloCalendarAPI_SearchCalendars, &KaloCalendarAPIRequestFactory::ComposeKaloSearchCalendarsRequest},
        {KaloCalendarAPI_SearchRooms, &KaloCalendarAPIRequestFactory::ComposeKaloSearchRoomsRequest},
        {KaloCalendarAPI_SendEventResponseStatus,
         &KaloCalendarAPIRequestFactory::ComposeKaloSendEventResponseStatusRequest},
        {KaloCalendarAPI_GetCalendarFolder, &KaloCalendarAPIRequestFactory::ComposeKaloGetCalendarFolderequest},
    };
    for (const auto &[code, member] : composers)
        RegisterKalo(code, [this, member = member](Handler *h) { return (this->*member)(h); });
}

int KaloCalendarAPIRequestFactory::ComposeKaloBatchListEventsRequest(Handler *handler) {
    return ComposeGoogleBatchListEventsRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloListCalendarListRequest(Handler *handler) {
    return ComposeGoogleListCalendarListRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloListEventInstancesRequest(Handler *handler) {
    return ComposeGoogleListEventInstancesRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloInsertEventRequest(Handler *handler) {
    return ComposeGoogleInsertEventRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloPatchEventRequest(Handler *handler) {
    return ComposeGooglePatchEventRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloGetEventRequest(Handler *handler) {
    return ComposeGoogleGetEventRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloDeleteEventRequest(Handler *handler) {
    return ComposeGoogleDeleteEventRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloSearchEventRequest(Handler *handler) {
    return ComposeGoogleSearchEventRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloGetFreeBusyStatusRequest(Handler *handler) {
    return ComposeGoogleGetFreeBusyStatusRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloPatchCalendarListRequest(Handler *handler) {
    return ComposeGooglePatchCalendarListRequest(handler);
}
int KaloCalendarAPIRequestFactory::ComposeKaloSendEventResponseStatusRequest(Handler *handler) {
    return ComposeGoogleSendEventResponseStatusRequest(handler);
}

int KaloCalendarAPIRequestFactory::ComposeKaloCalendarAPIRequest(Handler *handler) {
    return DispatchToComposer(m_kaloComposers, handler, "ComposeKaloCalendarAPIRequest");
}

int KaloCalendarAPIRequestFactory::ComposeKaloListEventsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    PMX_LOG(2) << "ComposeKaloListEventsRequest";
    return ComposeGoogleListEventsRequest(handler);
}

int KaloCalendarAPIRequestFactory::ComposeKaloCreateSubScription(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloCreateSubScriptionRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloCreateSubScription"
                   << " Failed to cast handler";
        return 0;
    }
    const CreateSubScriptionQueryParam_ &p = h->params;
    if (p.address.IsEmpty() || p.kind == 0) {
        PMX_LOG(4) << "ComposeKaloCreateSubScription"
                   << " Invalid Param";
        return 0;
    }
    if ((p.kind == 3 || p.kind == 5) && p.calendarId.IsEmpty()) {
        PMX_LOG(4) << "ComposeKaloCreateSubScription"
                   << " Calendar Id is empty!";
        return 0;
    }
    Request &r = h->request;
    switch (p.kind) {
    case 1:
        r.url += "/kcalendar/v1/users/me/watch";
        break;
    case 2:
        r.url += CalText("/kcalendar/v1/users/me/calendarList") + "/watch";
        break;
    case 3:
        r.url += "/kcalendar/v1/calendars/" + KaloEnc(p.calendarId) + "/events" + "/watch";
        break;
    case 4:
        r.url += CalText("/kcalendar/v1/users/me/settings") + "/watch";
        break;
    case 5:
        r.url += "/kcalendar/v1/calendars/" + KaloEnc(p.calendarId) + "/acl" + "/watch";
        break;
    default:
        break; // posted to the service domain itself
    }
    r.method = 1;
    // Written compactly; the two texts are escaped as JSON strings, so neither can add members.
    Json::Value body(Json::objectValue);
    body["address"] = p.address.str();
    body["params"]["ttl"] = p.timeToLive.str();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    r.body = Json::writeString(writer, body);
    r.bodyType = 2;
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloSendHttpReqRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloSendHttpReqRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloSendHttpReqRequest"
                   << " Failed to cast handler";
        return 0;
    }
    const CalendarSendHttpReqParam &p = h->params;
    Request &r = h->request;
    // The path is the caller's: it may name any resource of the service, but never another host.
    if (!IsSafeRawPath(p.path)) {
        PMX_LOG(4) << "ComposeKaloSendHttpReqRequest"
                   << " Invalid path, length: " << p.path.GetLength();
        return 0;
    }
    const int32_t method = RawMethodCode(p.method);
    if (method < 0) {
        PMX_LOG(4) << "ComposeKaloSendHttpReqRequest"
                   << " Invalid http method: " << p.method;
        return 0;
    }
    const CalText domain = r.url;
    const CalText url = domain + p.path;
    if (!KaloSameOrigin(domain.str(), url.str())) {
        PMX_LOG(4) << "ComposeKaloSendHttpReqRequest"
                   << " path leaves the service host";
        return 0;
    }
    r.url = url;
    r.body = p.body;
    r.bodyType = 2;
    r.method = method;
    PMX_LOG(2) << "ComposeKaloSendHttpReqRequest"
               << " Composed a SendHttpReq request;"
               << " oriReqId: " << r.errorCollectorRequestId << ", url: "
               << "*****"
               << ", method: " << method << ", body: "
               << "*****";
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloGetCalendarUserSettingsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloGetCalendarUserSettingsRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloGetCalendarUserSettingsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const GetCalendarUserSettingsQueryParam_ &p = h->params;
    if (p.calendarId.IsEmpty()) return KaloRefuse(p.jsCallId, 8, "Invalid Calendar ID");
    Request &r = h->request;
    r.url += "/kcalendar/v1/users/" + KaloEnc(p.calendarId) + "/settings" + "/workingHours";
    const CalText zone = KaloEnc(p.timeZone);
    if (!zone.IsEmpty()) r.url += "?timeZone=" + zone;
    r.method = 0;
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloBatchGetCalendarUserSettingsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloBatchGetCalendarUserSettingsRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloBatchGetCalendarUserSettingsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    Request &r = h->request;
    r.url += "/batch/kcalendar/v1";
    r.headers.emplace("Content-Type", BatchContentType());
    r.bodyType = 4;
    CalText body;
    for (const auto &[key, part] : h->params.parts) {
        if (!IsSafeContentId(part.calendarId)) {
            PMX_LOG(4) << "ComposeKaloBatchGetCalendarUserSettingsRequest"
                       << " calendar id not usable in a batch part: " << MaskBackHalfForLog(part.calendarId);
            continue;
        }
        AppendBatchPart(body, part.calendarId,
                        "GET " + CalText("/kcalendar/v1/users/") + KaloEnc(part.calendarId) + "/settings" +
                            "/workingHours");
    }
    CloseBatchBody(body);
    r.body = body;
    r.method = 1;
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloListWorkingLocationsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloListWorkingLocationsRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloListWorkingLocationsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const ListWorkingLocationsQueryParam_ &p = h->params;
    if (p.calendarId.IsEmpty()) return KaloRefuse(p.jsCallId, 0, "Calendar ID is Empty");
    Request &r = h->request;
    r.url += "/kcalendar/v1/calendars/" + KaloEnc(p.calendarId) + "/events" + "?singleEvents=false";
    if (!p.timeZone.IsEmpty()) r.url += "&timeZone=" + KaloEnc(p.timeZone);
    r.url += "&fixedWorkingLocation=true&eventTypes=workingLocation";
    r.method = 0;
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloInsertWorkingLocationRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloInsertWorkingLocationRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloInsertWorkingLocationRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const InsertWorkingLocationQueryParam_ &p = h->params;
    const char *invalid = p.startDate.IsEmpty()    ? "Start Time is Empty"
                          : p.endDate.IsEmpty()    ? "End Time is Empty"
                          : p.calendarId.IsEmpty() ? "Calendar ID is Empty"
                                                   : nullptr;
    if (invalid) {
        PMX_LOG(4) << "ComposeKaloInsertWorkingLocationRequest"
                   << " param is invalid :" << invalid;
        return KaloRefuse(p.jsCallId, 0, invalid);
    }
    Request &r = h->request;
    r.url += "/kcalendar/v1/calendars/" + KaloEnc(p.calendarId) + "/events" + "?sendUpdates=" + "all";
    const CalText zone = KaloEnc(p.timeZone);
    if (!zone.IsEmpty()) r.url += "&timeZone=" + zone;
    r.method = 1;
    Json::Value body(Json::objectValue);
    body["start"]["date"] = p.startDate.str();
    body["end"]["date"] = p.endDate.str();
    if (!p.recurrence.IsEmpty()) {
        Json::Value recurrence;
        if (KaloReadJson(p.recurrence, recurrence))
            body["recurrence"] = recurrence;
        else
            PMX_LOG(4) << "ComposeKaloInsertWorkingLocationRequest"
                       << " parse response failed";
    }
    body["eventType"] = "workingLocation";
    body["visibility"] = "public";
    body["transparency"] = "transparent";
    Json::Value &props = body["workingLocationProperties"];
    props["type"] = p.locationType.str();
    if (p.locationType.CompareNoCase("customLocation") == 0)
        props["customLocation"]["label"] = p.customLocationLabel.str();
    else if (p.locationType.CompareNoCase("officeLocation") == 0)
        props["officeLocation"]["label"] = p.officeLocationLabel.str();
    KaloJsonBody(r, body);
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloPatchWorkingLocationRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloPatchWorkingLocationRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloPatchWorkingLocationRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const std::map<CalText, CalText> &f = h->params.properties;
    if (f.empty()) {
        PMX_LOG(4) << "ComposeKaloPatchWorkingLocationRequest"
                   << "  do not have any param";
        return 0;
    }
    Request &r = h->request;
    r.url += "/kcalendar/v1/calendars/";
    auto calendarId = f.find("calendarId");
    auto eventId = f.find("eventId");
    if (calendarId == f.end() || eventId == f.end() || calendarId->second.IsEmpty() || eventId->second.IsEmpty()) {
        PMX_LOG(4) << "ComposeKaloPatchWorkingLocationRequest"
                   << " calendarId or eventId is empty";
        return 0;
    }
    CalText rest = KaloEnc(calendarId->second) + "/events" + "/" + KaloEnc(eventId->second);
    if (auto zone = f.find("displayTimeZone"); zone != f.end() && !KaloEnc(zone->second).IsEmpty())
        rest += "?timeZone=" + KaloEnc(zone->second);
    r.method = 2;
    Json::Value body;
    if (auto props = f.find("workingLocationProperties"); props != f.end() && !props->second.IsEmpty()) {
        Json::Value parsed;
        if (KaloReadJson(props->second, parsed))
            body["workingLocationProperties"] = parsed;
        else
            PMX_LOG(4) << "ComposeKaloPatchWorkingLocationRequest"
                       << " parse response failed";
    }
    KaloJsonBody(r, body);
    r.url += rest;
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloGetWorkingLocationsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloGetWorkingLocationsRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloGetWorkingLocationsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const GetWorkingLocationsQueryParam_ &p = h->params;
    if (p.timeMin.IsEmpty() || p.timeMax.IsEmpty() || p.calendarIds.empty()) {
        PMX_LOG(4) << "ComposeKaloGetWorkingLocationsRequest"
                   << " invalid param. time is empty or calendarID is empty";
        return 0;
    }
    Request &r = h->request;
    r.url += CalText("/kcalendar/v1/") + "workingLocation";
    r.headers.emplace("Content-Type", "application/json");
    r.headers.emplace("Accept", "application/json");
    Json::Value body(Json::objectValue);
    body["timeMin"] = p.timeMin.str();
    body["timeMax"] = p.timeMax.str();
    body["timeZone"] = p.timeZone.str();
    body["findLocation"] = true;
    Json::Value items(Json::arrayValue);
    for (const CalText &id : p.calendarIds) {
        Json::Value item(Json::objectValue);
        item["id"] = id.str();
        items.append(item);
    }
    body["items"] = items;
    KaloJsonBody(r, body);
    r.method = 1;
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloSearchCalendarsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloSearchCalendarsHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloSearchCalendarsRequest"
                   << " Failed to cast KaloSearchCalendarsHandler ptr";
        return 0;
    }
    if (h->params.key.IsEmpty()) return 0;
    Request &r = h->request;
    r.url += "/kcalendar/v1/calendars" + CalText("?q=") + KaloEnc(h->params.key) + "&types=secondary";
    r.method = 0;
    PMX_LOG(2) << "ComposeKaloSearchCalendarsRequest"
               << " url: "
               << "*****";
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloSearchRoomsRequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloSearchRoomsHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloSearchRoomsRequest"
                   << " Failed to cast KaloSearchRoomsHandler ptr";
        return 0;
    }
    if (h->params.key.IsEmpty()) return 0;
    Request &r = h->request;
    r.url += "/kcalendar/v1/resources" + CalText("?resourceName=") + KaloEnc(h->params.key) + "&maxResults=500";
    r.method = 0;
    PMX_LOG(2) << "ComposeKaloSearchRoomsRequest"
               << " url: "
               << "*****";
    return 1;
}

int KaloCalendarAPIRequestFactory::ComposeKaloGetCalendarFolderequest(Handler *handler) {
    using namespace kalo_request_factory;
    auto *h = dynamic_cast<KaloGetCalendarFolderRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloGetCalendarFolderequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (h->params.folderId.IsEmpty()) {
        PMX_LOG(4) << "ComposeKaloGetCalendarFolderequest"
                   << " folderId is empty!";
        return 0;
    }
    Request &r = h->request;
    r.url += CalText("/kcalendar/v1/users/me/calendarList") + "/folders" + "/" + KaloEnc(h->params.folderId);
    r.method = 0;
    return 1;
}

} // namespace kalo_calendarapp
