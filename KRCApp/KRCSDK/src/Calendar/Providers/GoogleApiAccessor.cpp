#include "Calendar/Providers/GoogleApiAccessor.h"

#include <cctype>
#include <string>

#include <json/json.h>

#include <pmx/CStringT.h>
#include <pmx/JsonParse.h>
#include <pmx/Logging.h>
#include <webservice/HttpCall.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/CalendarRequestTypes.h"
#include "Calendar/Providers/GoogleModuleRequestFills.h"

namespace kalo_calendarapp {

namespace google_api_accessor {

constexpr const char *kCategory = "CALENDAR_API_REQUEST";

// A 204 answer is success for the requests that delete.
bool NoContentIsSuccess(int32_t type) {
    switch (type) {
    case TX_webservice::GoogleAPI_DeleteCalendarEvent:
    case TX_webservice::GoogleAPI_DeleteCalendarList:
    case TX_webservice::GoogleAPI_DeleteCalendar:
    case TX_webservice::GoogleAPI_DeleteCalendarACLRules:
    case TX_webservice::GoogleAPI_DeleteCalendarEventAttachment:
    case TX_webservice::KaloCalendarAPI_DeleteCalendarEvent:
    case 9613: // the maker's calendar-list entry
    case 9623: // calendar
    case 9630: // access rule
    case 9639: // event attachment
        return true;
    default:
        return false;
    }
}

const CalText &OriginalId(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h) {
    return h->request.errorCollectorRequestId;
}

// The answer's "Content-Type" (the header names compare without letter case); empty when absent.
CalText ContentTypeOf(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h) {
    return GetHeaderValueNoCase(h->responseHeaders, "Content-Type");
}

void Collect(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const KMCalendarAPIErrorInfo_s &info) {
    KMCalendarErrorCollector::GetInstance()->AddErrorByReqID(OriginalId(h), info);
}

const std::pair<const char *, const char *> kNewToOldColors[] = {
    {"#795548", "#AC725E"}, {"#7CB342", "#7BD148"}, {"#7986CB", "#9A9CFF"}, {"#E67C73", "#D06B64"},
    {"#C0CA33", "#B3DC6C"}, {"#B39DDB", "#B99AFF"}, {"#D50000", "#F83A22"}, {"#E4C441", "#FBE983"},
    {"#616161", "#C2C2C2"}, {"#F4511E", "#FA573C"}, {"#F6BF26", "#FAD165"}, {"#A79B8E", "#CABDBF"},
    {"#EF6C00", "#FF7537"}, {"#33B679", "#92E1C0"}, {"#AD1457", "#CCA6AC"}, {"#F09300", "#FFAD46"},
    {"#039BE5", "#9FE1E7"}, {"#D81B60", "#F691B2"}, {"#009688", "#42D692"}, {"#4285F4", "#9FC6E7"},
    {"#8E24AA", "#CD74E6"}, {"#0B8043", "#16A765"}, {"#3F51B5", "#4986E7"}, {"#9E69AF", "#A47AE2"},
};

} // namespace google_api_accessor

bool ParseGoogleCalendarServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info) {
    if (body.IsEmpty()) return false;
    Json::Value root;
    Json::Reader reader(Json::Features::all());
    if (!Pmx::ParseJson(reader, body.str(), root, true)) {
        PMX_LOG(4) << "ParseGoogleCalendarServiceErrorInfo"
                   << " Failed to parse JSON data for:" << reader.getFormattedErrorMessages() << ' ';
        return false;
    }
    if (!root.isObject() || !root["error"].isObject()) return false;
    const Json::Value &error = root["error"];
    if (!error["code"].isUInt()) return false;
    info.errorCode = error["code"].asUInt();
    if (error["status"].isString())
        info.errorMsg = error["status"].asString();
    else if (error["message"].isString())
        info.errorMsg = error["message"].asString();
    const Json::Value &list = error["errors"];
    if (list.isArray() && !list.empty() && list[0].isObject() && list[0]["reason"].isString())
        info.errorReason = list[0]["reason"].asString();
    PMX_LOG(4) << "ParseGoogleCalendarServiceErrorInfo"
               << " service error code:" << info.errorCode << " error reason: " << info.errorReason
               << " error message: " << info.errorMsg << ' ';
    return true;
}

void ParseGoogleApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *h, KMCalendarAPIErrorInfo_s &info) {
    using namespace google_api_accessor;
    if (!h) return;
    info.errorExtInfo = "Google calendar request, ExternalRequestType: " + std::to_string(h->type);
    info.errorType = 1;
    info.errorCode = static_cast<uint32_t>(h->transportCode);
    if (h->returnCode == TX_webservice::kHttpReplyTransportFailure)
        info.errorCode = TX_webservice::kHttpReplyTransportFailure;
    Collect(h, info);
    if (info.errorCode == 0) {
        info.errorType = 2;
        const int32_t status = h->httpResponseCode;
        info.errorCode = static_cast<uint32_t>(status);
        if (status == 200 || (status == 204 && NoContentIsSuccess(h->type))) info.errorCode = 0;
        Collect(h, info);
        if (ParseGoogleCalendarServiceErrorInfo(h->responseBody, info)) {
            info.errorType = 3;
            Collect(h, info);
            if (info.errorCode == 410 && info.errorReason.CompareNoCase("deleted") == 0)
                h->returnCode = static_cast<int32_t>(GoogleApiAccessor::kEventDeleted);
            else if (info.errorCode == 0)
                h->returnCode = 0;
        } else if (info.errorCode == 0) {
            h->returnCode = 0;
        }
        // An HTTP or service error is never reported as success: the module leaves its own result
        // code at 0 for every exchange that took place.
        if (info.errorCode != 0 && h->returnCode == 0) h->returnCode = static_cast<int32_t>(info.errorCode);
    } else if (h->returnCode == 0) {
        h->returnCode = static_cast<int32_t>(info.errorCode);
    }
    info.errorCode = static_cast<uint32_t>(h->returnCode);
    PMX_LOG(2) << "ParseGoogleApiBaseRequest"
               << " curl ret: " << h->transportCode << " http ret: " << h->httpResponseCode << ' ';
}

GoogleApiAccessor::GoogleApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
    : m_pWebServiceAPI(webService), m_pCalendarSink(sink) {
    for (const auto &[modern, classic] : google_api_accessor::kNewToOldColors)
        m_mapGoogleNewToOldColor.emplace(modern, classic);
}

GoogleApiAccessor::~GoogleApiAccessor() {
    // Pending completions find the life token gone.
    m_googleLife.reset();
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag(google_api_accessor::kCategory, 0);
    m_pWebServiceAPI = nullptr;
    m_pCalendarSink = nullptr;
}

void GoogleApiAccessor::Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) {
    m_pWebServiceAPI = webService;
    m_pCalendarSink = sink;
    m_googleParser.InitGoogleBkColor2KaloCalColorIdVec();
    m_googleParser.InitGoogleOldColors2NewColorsMap();
}

void GoogleApiAccessor::HandleLogout() {
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag(google_api_accessor::kCategory, 0);
    m_pWebServiceAPI = nullptr;
    m_pCalendarSink = nullptr;
    ClearCalendarEvents();
    m_mapCalendarLists.clear();
    m_mapCalendarFolders.clear();
    m_mapBatchResults.clear();
    m_mapSyncTokens.clear();
    m_pageChains.Clear();
}

int GoogleApiAccessor::ClearCachedEvents(const CalText &originalId) {
    return m_mapCachedEvents.erase(originalId) ? 1 : 0;
}

void GoogleApiAccessor::GoogleNewColorMatchOldColors(const CalText &color, CalText &classic) const {
    std::string upper = color.str();
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = m_mapGoogleNewToOldColor.find(CalText(upper));
    classic = it != m_mapGoogleNewToOldColor.end() ? it->second : color;
}

template <class H, class P>
int GoogleApiAccessor::SendRequest(const P &params, int32_t code,
                                   void (GoogleApiAccessor::*done)(const H *, const KMCalendarAPIErrorInfo_s &),
                                   const CalText &originalId, CalText &requestId) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "SendRequest"
               << " Start ";
    auto *h = new TX_webservice::Callbackable2<H>();
    h->type = code;
    std::weak_ptr<GoogleApiAccessor *> life = m_googleLife;
    IKMCalendarServiceSink *sink = m_pCalendarSink;
    h->callback = [life, sink, done](H *handler) {
        std::shared_ptr<GoogleApiAccessor *> self = life.lock();
        if (!self) return; // the accessor is gone
        KMCalendarAPIErrorInfo_s info;
        info.errorCode = 4294967295u;
        ParseGoogleApiBaseRequest(handler, info);
        if (sink) sink->HandleRequestCompleted(kGoogleFamily, handler);
        ((*self)->*done)(handler, info);
    };
    h->AddRef();
    h->category = kCategory;
    h->tag = kCategory;
    h->params = params;
    h->request.accessToken = CalendarServiceConfigDataHelper::GetInstance()->GetAccessToken();
    h->request.requestFlag = 1;
    h->request.errorCollectorRequestId = originalId;
    int sent = 0;
    TX_webservice::ITXCalendarRequestService *service = nullptr;
    if (!m_requestFactory.ComposeGoogleCalendarAPIRequest(h)) {
        PMX_LOG(4) << "SendRequest"
                   << "compose calendar API type : " << code << " request fails ";
    } else if (!m_pWebServiceAPI || !(service = m_pWebServiceAPI->GetWebServicePT())) {
        PMX_LOG(4) << "SendRequest"
                   << "pWebServicePT is nullptr ";
    } else if (!service->EmitCalendarRequest(h)) {
        PMX_LOG(4) << "SendRequest"
                   << " Failed to emit request, req type: " << code << ' ';
    } else {
        PMX_LOG(2) << "SendRequest"
                   << " Emit request:" << h->requestID << ' ';
        requestId = h->requestID;
        sent = 1;
    }
    h->Release();
    return sent;
}

bool GoogleApiAccessor::MayFollowPage(const CalText &originalId, const CalText &token) {
    return m_pageChains.MayFollow("GoogleApiAccessor", originalId, token);
}

// ---- operations

int GoogleApiAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &originalId,
                                          CalText &requestId) {
    ListCalendarEventsQueryParam_ copy = query;
    if (copy.useSyncToken) {
        auto it = m_mapSyncTokens.find(copy.calendarId);
        if (it != m_mapSyncTokens.end())
            copy.syncToken = it->second;
        else
            PMX_LOG(4) << "[GoogleApiAccessor::ListCalendarEvents] Sync Token is not found";
    }
    return SendRequest(copy, TX_webservice::GoogleAPI_ListCalendarEvents, &GoogleApiAccessor::OnListCalendarEventsDone,
                       originalId, requestId);
}

int GoogleApiAccessor::BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query,
                                               const CalText &originalId, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_BatchListCalendarEvents,
                       &GoogleApiAccessor::OnBatchListCalendarEventsRequestDone, originalId, requestId);
}

int GoogleApiAccessor::SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_SearchCalendarEvent,
                       &GoogleApiAccessor::OnSearchCalendarEventRequestDone, CalText(), requestId);
}

int GoogleApiAccessor::GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_GetCalendarEvent, &GoogleApiAccessor::OnGetCalendarEventDone,
                       CalText(), requestId);
}

int GoogleApiAccessor::InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) {
    InsertCalendarEventQueryParam_ copy = query;
    m_googleParser.KaloToGoogleColorId(query.colorId, copy.colorId, 1);
    return SendRequest(copy, TX_webservice::GoogleAPI_InsertCalendarEvent,
                       &GoogleApiAccessor::OnInsertCalendarEventDone, CalText(), requestId);
}

int GoogleApiAccessor::PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) {
    PatchCalendarEventQueryParam_ copy = query;
    auto color = copy.changes.find("colorId");
    if (color != copy.changes.end()) m_googleParser.KaloToGoogleColorId(query.changes.at("colorId"), color->second, 1);
    return SendRequest(copy, TX_webservice::GoogleAPI_PatchCalendarEvent, &GoogleApiAccessor::OnPatchCalendarEventDone,
                       CalText(), requestId);
}

int GoogleApiAccessor::DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_DeleteCalendarEvent,
                       &GoogleApiAccessor::OnDeleteCalendarEventDone, CalText(), requestId);
}

int GoogleApiAccessor::GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_GetFreeBusyStatus, &GoogleApiAccessor::OnGetFreeBusyStatusDone,
                       CalText(), requestId);
}

int GoogleApiAccessor::ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &,
                                          const CalText &originalId, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_ListEventInstances, &GoogleApiAccessor::OnListEventInstancesDone,
                       originalId, requestId);
}

int GoogleApiAccessor::SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_SendEventResponseStatus,
                       &GoogleApiAccessor::OnSendEventResponseStatusDone, CalText(), requestId);
}

int GoogleApiAccessor::ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) {
    return SendRequest(query, TX_webservice::GoogleAPI_ListCalendarList, &GoogleApiAccessor::OnListCalendarListDone,
                       query.jsCallId, requestId);
}

int GoogleApiAccessor::PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId) {
    PatchCalendarListQueryParam_ copy = query;
    auto color = copy.fieldMap.find("colorId");
    if (color == copy.fieldMap.end())
        PMX_LOG(2) << "PatchCalendarList"
                   << ":"
                   << " no color id";
    else
        m_googleParser.KaloToGoogleColorId(query.fieldMap.at("colorId"), color->second, 0);
    auto background = copy.fieldMap.find("backgroundColor");
    if (background != copy.fieldMap.end() && m_googleParser.NeedAddForegroundColorForCustomColor(background->second))
        copy.fieldMap.emplace("foregroundColor", "#FFFFFF"); // a value the caller gave stays
    return SendRequest(copy, TX_webservice::GoogleAPI_PatchCalendarList, &GoogleApiAccessor::OnPatchCalendarListDone,
                       CalText(), requestId);
}

// ---- completions: events

void GoogleApiAccessor::OnListCalendarEventsDone(const GoogleListEventsRequestHanlder *h,
                                                 const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnListCalendarEventsDone]";
    if (!h) return;
    PMX_LOG(2) << "OnListCalendarEventsDone"
               << " return code : " << e.errorCode << " error type:" << e.errorType << " err_msg:" << e.errorMsg
               << " calendarId: " << MaskBackHalfForLog(h->params.calendarId);
    CalText nextPage, nextSync;
    std::vector<TX_webservice::GoogleCalendarEvent_s> events;
    uint32_t result = e.errorCode;
    // A page that is not a list of events ends the listing as unread: reported as an empty
    // success, it would clear a room's day.
    if (result == 0 && !m_googleParser.ParseGoogleCalendarData(h->responseBody, nextPage, nextSync, events)) {
        PMX_LOG(4) << "OnListCalendarEventsDone"
                   << " the answer is not a page of events";
        result = kUnreadPage;
    }
    HandleListEvents(h, nextPage, nextSync, result, events);
}

void GoogleApiAccessor::HandleListEvents(const GoogleListEventsRequestHanlder *h, const CalText &nextPageToken,
                                         const CalText &nextSyncToken, uint32_t result,
                                         const std::vector<TX_webservice::GoogleCalendarEvent_s> &events) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "[GoogleApiAccessor::HandleListEvents], result = " << result << ", count = " << events.size();
    const CalText original = OriginalId(h);
    if (result == 0) {
        if (!events.empty())
            CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(events, m_mapCachedEvents[original],
                                                                         h->params.filter);
        if (!nextSyncToken.IsEmpty()) m_mapSyncTokens[h->params.calendarId] = nextSyncToken;
        if (!nextPageToken.IsEmpty() && h->params.singlePage == 0) {
            ListCalendarEventsQueryParam_ next = h->params;
            next.pageToken = nextPageToken;
            next.useSyncToken = next.syncToken.IsEmpty() ? 0 : 1;
            CalText nextId;
            if (MayFollowPage(original, nextPageToken) && ListCalendarEvents(next, original, nextId)) {
                PMX_LOG(2) << "[GoogleApiAccessor::HandleListEvents] List events is requesting data for the next page!";
                return;
            }
            result = kUnreadPage; // what was gathered is reported, with the chain's end
        }
    }
    if (m_pCalendarSink) {
        auto it = m_mapCachedEvents.find(original);
        const std::vector<GOOGCalendarEvent_s> none;
        const std::vector<GOOGCalendarEvent_s> &gathered = it != m_mapCachedEvents.end() ? it->second : none;
        if (h->params.syncToken.IsEmpty())
            m_pCalendarSink->HandleListCalendarEvents(result, original, gathered, nextPageToken, h->params.calendarId,
                                                      0);
        else
            m_pCalendarSink->HandleSyncCalendarEvents(h->params.calendarId, gathered);
    }
    m_mapCachedEvents.erase(original);
    EndChain(original);
}

void GoogleApiAccessor::OnBatchListCalendarEventsRequestDone(const GoogleBatchListEventsRequestHanlder *h,
                                                             const KMCalendarAPIErrorInfo_s &e) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "OnBatchListCalendarEventsRequestDone";
    if (!h) {
        PMX_LOG(4) << "OnBatchListCalendarEventsRequestDone"
                   << " handler is nullptr";
        return;
    }
    PMX_LOG(2) << "OnBatchListCalendarEventsRequestDone"
               << " return code : " << e.errorCode << " error msg: " << e.errorMsg;
    const CalText original = OriginalId(h);
    BatchListCalendarEventsQueryParam_ followUp;
    std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> parts;
    const CalText contentType = ContentTypeOf(h);
    if (e.errorCode == 0 && m_googleParser.ParseBatchListEventsResponse(h->responseBody, contentType, parts)) {
        std::map<CalText, CalendarEventsBatchResult> &gathered = m_mapBatchResults[original];
        for (const auto &part : parts) {
            auto asked = h->params.calendars.find(part.calendarId);
            if (asked == h->params.calendars.end()) {
                PMX_LOG(4) << "OnBatchListCalendarEventsRequestDone"
                           << " calendarID not found: " << MaskBackHalfForLog(part.calendarId);
                continue;
            }
            CalendarEventsBatchResult &result = gathered[part.calendarId];
            result.errorInfo.errorCode = static_cast<uint32_t>(part.statusCode);
            CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(part.events, result.events, h->params.filter);
            if (!part.nextPageToken.IsEmpty() && !part.events.empty()) {
                if (!MayFollowPage(original, part.calendarId + "\n" + part.nextPageToken)) {
                    result.errorInfo.errorCode = kUnreadPage;
                    continue;
                }
                ListCalendarEventsQueryParam_ next = asked->second;
                next.pageToken = part.nextPageToken;
                followUp.calendars.emplace(part.calendarId, next);
            }
        }
    }
    if (!followUp.calendars.empty()) {
        CalText nextId;
        if (BatchListCalendarEvents(followUp, original, nextId)) return;
        for (const auto &[calendarId, unused] : followUp.calendars)
            m_mapBatchResults[original][calendarId].errorInfo.errorCode = kUnreadPage;
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleBatchListCalendarEvents(e, original, m_mapBatchResults[original]);
    m_mapBatchResults.erase(original);
    EndChain(original);
}

void GoogleApiAccessor::OnSearchCalendarEventRequestDone(const GoogleSearchEventRequestHanlder *h,
                                                         const KMCalendarAPIErrorInfo_s &e) {
    using namespace google_api_accessor;
    if (!h || !m_pCalendarSink) {
        PMX_LOG(4) << "OnSearchCalendarEventRequestDone"
                   << " handler or m_pCalendarSink is nullptr";
        return;
    }
    const CalText original = OriginalId(h);
    std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> parts;
    std::map<CalText, CalendarEventsBatchResult> &gathered = m_mapBatchResults[original];
    if (e.errorCode == 0) {
        const CalText contentType = ContentTypeOf(h);
        m_googleParser.ParseBatchListEventsResponse(h->responseBody, contentType, parts);
        const EventDataFilter filter;
        for (const auto &part : parts) {
            CalendarEventsBatchResult &result = gathered[part.calendarId];
            result.errorInfo.errorCode = static_cast<uint32_t>(part.statusCode);
            CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(part.events, result.events, filter);
        }
    }
    PMX_LOG(2) << "OnSearchCalendarEventRequestDone"
               << " requestId: " << h->requestID << ", return code: " << e.errorCode << ", error msg: " << e.errorMsg
               << ", batchResponses.size(): " << parts.size();
    m_pCalendarSink->HandleSearchCalendarEvent(h->requestID, e.errorCode, gathered);
    m_mapBatchResults.erase(original);
}

void GoogleApiAccessor::HandleEventResponse(const CalText &requestId, uint32_t result, const CalText &body,
                                            const EventDataFilter &filter) {
    GOOGCalendarEvent_s shared;
    TX_webservice::GoogleCalendarEvent_s event;
    if (result == 0 && m_googleParser.ParseGoogleCalendarEvent(body, event))
        CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(event, shared, filter);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarEventReqResponse(result, requestId, shared);
}

void GoogleApiAccessor::OnGetCalendarEventDone(const GoogleGetEventRequestHanlder *h,
                                               const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnGetCalendarEventDone]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnGetCalendarEventDone] return code : " << e.errorCode;
    HandleEventResponse(h->requestID, e.errorCode, h->responseBody, h->params.filter);
}

void GoogleApiAccessor::OnInsertCalendarEventDone(const GoogleInsertEventRequestHanlder *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnInsertCalendarEvent]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnInsertCalendarEvent] return code : " << e.errorCode;
    HandleEventResponse(h->requestID, e.errorCode, h->responseBody, EventDataFilter{1});
}

void GoogleApiAccessor::OnPatchCalendarEventDone(const GooglePatchEventRequestHanlder *h,
                                                 const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnPatchCalendarEventDone]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnPatchCalendarEventDone] return code : " << e.errorCode;
    HandleEventResponse(h->requestID, e.errorCode, h->responseBody, h->params.filter);
}

void GoogleApiAccessor::OnDeleteCalendarEventDone(const GoogleDeleteEventRequestHanlder *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnDeleteCalendarEventDone]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnDeleteCalendarEventDone] return code : " << e.errorCode;
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendarEvent(e.errorCode, h->requestID);
}

void GoogleApiAccessor::OnListEventInstancesDone(const GoogleListEventInstancesRequestHanlder *h,
                                                 const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnListEventInstancesDone]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnListEventInstancesDone] return code : " << e.errorCode;
    CalText nextPage, nextSync;
    std::vector<TX_webservice::GoogleCalendarEvent_s> events;
    if (e.errorCode == 0) m_googleParser.ParseGoogleCalendarData(h->responseBody, nextPage, nextSync, events);
    HandleListEventsInstances(h, nextPage, e.errorCode, events);
}

void GoogleApiAccessor::HandleListEventsInstances(const GoogleListEventInstancesRequestHanlder *h,
                                                  const CalText &nextPageToken, uint32_t result,
                                                  const std::vector<TX_webservice::GoogleCalendarEvent_s> &events) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "[GoogleApiAccessor::HandleListEventsInstances], result = " << result
               << ", count = " << events.size();
    const CalText original = OriginalId(h);
    if (result == 0) {
        CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(events, m_mapCachedEvents[original],
                                                                     h->params.filter);
        if (!nextPageToken.IsEmpty()) {
            ListEventInstancesQueryParam_ next = h->params;
            next.pageToken = nextPageToken;
            CalText nextId;
            if (MayFollowPage(original, nextPageToken) && ListEventInstances(next, nextPageToken, original, nextId)) {
                PMX_LOG(2) << "[GoogleApiAccessor::HandleListEventsInstances] List events is requesting data for "
                              "the next page!";
                return;
            }
            result = kUnreadPage;
        }
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleListEventInstances(result, original, m_mapCachedEvents[original]);
    m_mapCachedEvents.erase(original);
    EndChain(original);
}

void GoogleApiAccessor::OnGetFreeBusyStatusDone(const GoogleGetFreeBusyStatusRequestHandler *h,
                                                const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "[GoogleApiAccessor::OnGetFreeBusyStatusDone]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnGetFreeBusyStatusDone] return code : " << e.errorCode;
    GoogleCalendarGetFreeBusyResponse_ response;
    if (e.errorCode == 0) {
        m_googleParser.ParseGoogleCalendarBusyStatus(h->responseBody, response);
        response.aux = h->params.aux;
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleGetFreeBusyStatus(e.errorCode, h->requestID, response);
}

void GoogleApiAccessor::OnSendEventResponseStatusDone(const GoogleSendEventResponseRequestHandler *h,
                                                      const KMCalendarAPIErrorInfo_s &e) {
    using namespace google_api_accessor;
    if (!h) {
        PMX_LOG(4) << "OnSendEventResponseStatusDone"
                   << ":"
                   << " handler is null";
        return;
    }
    PMX_LOG(2) << "OnSendEventResponseStatusDone"
               << ":"
               << " error code: " << e.errorCode << ", error type: " << e.errorType << ", error msg: " << e.errorMsg;
    PMX_LOG(2) << "OnSendEventResponseStatusDone"
               << ":"
               << " return code : " << h->returnCode;
    TX_webservice::Attendee_s attendee;
    if (e.errorCode == 0) {
        attendee.email = h->params.email;
        attendee.responseStatus = h->params.responseStatus;
        attendee.comment = h->params.comment;
        attendee.self = 1;
    }
    if (!m_pCalendarSink) {
        PMX_LOG(4) << "OnSendEventResponseStatusDone"
                   << ":"
                   << " m_pCalendarSink is null";
        return;
    }
    m_pCalendarSink->HandleSendEventResponseStatus(e.errorCode, OriginalId(h), attendee, false);
}

// ---- completions: the calendar list

void GoogleApiAccessor::OnListCalendarListDone(const GoogleListCalendarListRequestHanlder *h,
                                               const KMCalendarAPIErrorInfo_s &e) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "[GoogleApiAccessor::OnListCalendarListDone]";
    if (!h) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnListCalendarListDone] return code : " << e.errorCode;
    const CalText original = OriginalId(h);
    CalText nextPage;
    if (e.errorCode == 0)
        m_googleParser.ParseGoogleCalendarList(h->responseBody, m_mapCalendarLists[original],
                                               m_mapCalendarFolders[original], nextPage);
    HandleListCalendarList(original, e.errorCode, nextPage, h->params.value1, h->params.value2);
}

void GoogleApiAccessor::HandleListCalendarList(const CalText &originalId, uint32_t result, const CalText &nextPageToken,
                                               int32_t value1, int32_t value2) {
    PMX_LOG(2) << "[GoogleApiAccessor::HandleListCalendarList], result = " << result
               << " nextPageToken: " << nextPageToken;
    if (result == 0 && !nextPageToken.IsEmpty()) {
        ListCalendarListQueryParam_ next;
        next.jsCallId = originalId;
        next.pageToken = nextPageToken;
        next.value1 = value1;
        next.value2 = value2;
        CalText nextId;
        if (MayFollowPage(originalId, nextPageToken) && ListCalendarList(next, nextId)) return;
        result = kUnreadPage;
    }
    if (m_pCalendarSink)
        m_pCalendarSink->HandleListCalendars(result, originalId, m_mapCalendarLists[originalId],
                                             m_mapCalendarFolders[originalId], value1, value2);
    m_mapCalendarLists.erase(originalId);
    m_mapCalendarFolders.erase(originalId);
    EndChain(originalId);
}

void GoogleApiAccessor::OnPatchCalendarListDone(const GooglePatchCalendarListRequestHandler *h,
                                                const KMCalendarAPIErrorInfo_s &e) {
    using namespace google_api_accessor;
    if (!h) {
        PMX_LOG(4) << "OnPatchCalendarListDone"
                   << ":"
                   << " null handler";
        return;
    }
    PMX_LOG(2) << "OnPatchCalendarListDone"
               << ":"
               << " return code: " << e.errorCode;
    CalendarListResource_ entry;
    if (e.errorCode == 0) m_googleParser.ParseGoogleCalendarList(h->responseBody, entry);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarListReqResponse(e.errorCode, OriginalId(h), entry);
}

// ---- the module's own requests

namespace google_module_fills {

int32_t SendUpdatesNumber(const CalText &text) {
    if (text == "all") return 0;
    if (text == "externalOnly") return 1;
    if (text == "none") return 2;
    return -1;
}

std::string PatchOfEvent(const TX_webservice::GoogleCalendarEvent_s &event) {
    Json::Value patch(Json::objectValue);
    auto put = [&patch](const char *name, const CalText &value) {
        if (!value.IsEmpty()) patch[name] = value.str();
    };
    put("summary", event.summary);
    put("description", event.description);
    put("location", event.location);
    auto time = [&](const char *name, const CalText &value) {
        if (value.IsEmpty()) return;
        Json::Value when(Json::objectValue);
        when[event.isAllDay ? "date" : "dateTime"] = value.str();
        if (!event.timeZone.IsEmpty()) when["timeZone"] = event.timeZone.str();
        patch[name] = when;
    };
    time("start", event.startTime);
    time("end", event.endTime);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, patch);
}

void Fill(TX_webservice::GoogleAPIUpdateEventRequest &r, const UpdateCalendarEventQueryParam_ &query) {
    r.calendarId = query.texts[0];
    r.eventId = query.texts[1];
    r.eventJson = query.texts[2];
    for (size_t i = 0; i < r.moreTexts.size(); ++i)
        r.moreTexts[i] = query.texts[3 + i];
    if (!query.texts[6].IsEmpty()) r.sendUpdates = SendUpdatesNumber(query.texts[6]);
}

void Fill(TX_webservice::GoogleAPIMoveEventRequest &r, const MoveCalendarEventQueryParam_ &query) {
    r.calendarId = query.calendarId;
    r.eventId = query.eventId;
    r.destination = query.destination;
    r.sendUpdates = query.sendUpdates;
}

void Fill(TX_webservice::GoogleAPIBatchPatchEventsRequest &r, const BatchPatchCalendarEventsQueryParam_ &query) {
    r.calendarId = query.calendarId;
    for (const auto &event : query.events)
        r.patches.emplace_back(event.id.str(), PatchOfEvent(event));
}

void Fill(TX_webservice::GoogleAPIInsertCalendarRequest &r, const InsertCalendarQueryParam_ &query) {
    r.summary = query.texts[0];
    r.description = query.texts[1];
    r.location = query.texts[2];
    r.timeZone = query.texts[3];
}

void Fill(TX_webservice::GoogleAPIPatchCalendarRequest &r, const PatchCalendarQueryParam_ &query) {
    for (const auto &[name, value] : query.fieldMap) {
        if (name == "calendarID")
            r.calendarId = value;
        else
            r.changes.emplace_back(name.str(), value.str());
    }
}

void Fill(TX_webservice::GoogleAPIInsertCalendarACLRulesRequest &r, const InsertCalendarACLRulesQueryParam_ &query) {
    r.calendarId = query.calendarId;
    r.scopeType = query.scopeType;
    r.address = query.address;
    r.role = query.role;
}

void Fill(TX_webservice::GoogleAPIPatchCalendarACLRulesRequest &r, const PatchCalendarACLRulesQueryParam_ &query) {
    r.calendarId = query.calendarId;
    r.ruleId = query.ruleId;
    r.scopeType = query.scopeType;
    r.address = query.address;
    r.role = query.role;
}

} // namespace google_module_fills

namespace google_api_accessor {

// The content type among "Name: value" header lines (name without letter case, both trimmed).
CalText ContentTypeOfLines(const std::vector<CalText> &lines) {
    auto trim = [](std::string t) {
        const size_t b = t.find_first_not_of(" \t");
        if (b == std::string::npos) return std::string();
        return t.substr(b, t.find_last_not_of(" \t") - b + 1);
    };
    for (const CalText &line : lines) {
        const std::string &l = line.str();
        const size_t colon = l.find(':');
        if (colon == std::string::npos) continue;
        if (CalText(trim(l.substr(0, colon))).CompareNoCase("Content-Type") == 0)
            return CalText(trim(l.substr(colon + 1)));
    }
    return CalText();
}

uint32_t ResultOf(const TX_webservice::BaseRequest *r) { return static_cast<uint32_t>(r->resultCode); }

// Frees a finished request when it is of the completion's own type.
template <class R> void FreeOwn(R *r, int32_t ownType) {
    if (r->requestType == ownType) delete r;
}

} // namespace google_api_accessor

bool GoogleApiAccessor::SetGoogleAccessToken(TX_webservice::CalendarAPIBaseRequest *request) {
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    if (!request || !config || config->GetAccessToken().IsEmpty()) return false;
    request->accessToken = Pmx::CSensitiveStringT<char>(config->GetAccessToken());
    request->tokenKind = 1;
    return true;
}

int GoogleApiAccessor::UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIUpdateEventRequest>(
        "UpdateCalendarEvent", &GoogleApiAccessor::OnUpdateCalendarEventDone,
        [&](TX_webservice::GoogleAPIUpdateEventRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int GoogleApiAccessor::MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIMoveEventRequest>(
        "MoveCalendarEvent", &GoogleApiAccessor::OnMoveCalendarEventDone,
        [&](TX_webservice::GoogleAPIMoveEventRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int GoogleApiAccessor::BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIBatchPatchEventsRequest>(
        "BatchPatchCalendarEvents", &GoogleApiAccessor::OnBatchPatchCalendarEventsDone,
        [&](TX_webservice::GoogleAPIBatchPatchEventsRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int GoogleApiAccessor::InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIInsertCalendarListRequest>(
        "InsertCalendarList", &GoogleApiAccessor::OnInsertCalendarListDone,
        [&](TX_webservice::GoogleAPIInsertCalendarListRequest &r) {
            r.calendarId = query.texts[0];
            r.summaryOverride = query.texts[1];
            CalText classic;
            GoogleNewColorMatchOldColors(query.texts[2], classic);
            r.backgroundColor = classic;
            r.foregroundColor = query.texts[3];
            r.value = query.value;
            r.text = query.text;
            r.values = query.values;
            r.reminders = query.reminders;
        },
        requestId);
}

int GoogleApiAccessor::DeleteCalendarList(const CalText &calendarId, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIDeleteCalendarListRequest>(
        "DeleteCalendarList", &GoogleApiAccessor::OnDeleteCalendarListDone,
        [&](TX_webservice::GoogleAPIDeleteCalendarListRequest &r) { r.calendarId = calendarId; }, requestId);
}

int GoogleApiAccessor::GetCalendarList(const CalText &calendarId, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIGetCalendarListRequest>(
        "GetCalendarList", &GoogleApiAccessor::OnGetCalendarListDone,
        [&](TX_webservice::GoogleAPIGetCalendarListRequest &r) { r.calendarId = calendarId; }, requestId);
}

int GoogleApiAccessor::GetCalendar(const CalText &calendarId, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIGetCalendarRequest>(
        "GetCalendar", &GoogleApiAccessor::OnGetCalendarDone,
        [&](TX_webservice::GoogleAPIGetCalendarRequest &r) { r.calendarId = calendarId; }, requestId);
}

int GoogleApiAccessor::DeleteCalendar(const CalText &calendarId, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIDeleteCalendarRequest>(
        "DeleteCalendar", &GoogleApiAccessor::OnDeleteCalendarDone,
        [&](TX_webservice::GoogleAPIDeleteCalendarRequest &r) { r.calendarId = calendarId; }, requestId);
}

int GoogleApiAccessor::InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIInsertCalendarRequest>(
        "InsertCalendar", &GoogleApiAccessor::OnInsertCalendarDone,
        [&](TX_webservice::GoogleAPIInsertCalendarRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int GoogleApiAccessor::PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIPatchCalendarRequest>(
        "PatchCalendar", &GoogleApiAccessor::OnPatchCalendarDone,
        [&](TX_webservice::GoogleAPIPatchCalendarRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int GoogleApiAccessor::ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIListCalendarACLRulesRequest>(
        "ListCalendarACLRules", &GoogleApiAccessor::OnListCalendarACLRulesDone,
        [&](TX_webservice::GoogleAPIListCalendarACLRulesRequest &r) { r.calendarId = query.calendarId; }, requestId);
}

int GoogleApiAccessor::InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIInsertCalendarACLRulesRequest>(
        "InsertCalendarACLRules", &GoogleApiAccessor::OnInsertCalendarACLRulesDone,
        [&](TX_webservice::GoogleAPIInsertCalendarACLRulesRequest &r) { google_module_fills::Fill(r, query); },
        requestId);
}

int GoogleApiAccessor::PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIPatchCalendarACLRulesRequest>(
        "PatchCalendarACLRules", &GoogleApiAccessor::OnPatchCalendarACLRulesDone,
        [&](TX_webservice::GoogleAPIPatchCalendarACLRulesRequest &r) { google_module_fills::Fill(r, query); },
        requestId);
}

int GoogleApiAccessor::DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIDeleteCalendarACLRulesRequest>(
        "DeleteCalendarACLRules", &GoogleApiAccessor::OnDeleteCalendarACLRulesDone,
        [&](TX_webservice::GoogleAPIDeleteCalendarACLRulesRequest &r) {
            r.calendarId = calendarId;
            r.ruleId = ruleId;
        },
        requestId);
}

int GoogleApiAccessor::GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIGetCalendarACLRulesRequest>(
        "GetCalendarACLRules", &GoogleApiAccessor::OnGetCalendarACLRulesDone,
        [&](TX_webservice::GoogleAPIGetCalendarACLRulesRequest &r) {
            r.calendarId = calendarId;
            r.ruleId = ruleId;
        },
        requestId);
}

int GoogleApiAccessor::GetUserProfile(CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIGetUserProfileRequest>(
        "GetUserProfile", &GoogleApiAccessor::OnGetUserProfileDone,
        [](TX_webservice::GoogleAPIGetUserProfileRequest &) {}, requestId);
}

int GoogleApiAccessor::ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIListCalendarUserSettingsRequest>(
        "ListCalendarUserSettings", &GoogleApiAccessor::OnListCalendarUserSettingsDone,
        [&](TX_webservice::GoogleAPIListCalendarUserSettingsRequest &r) {
            r.value1 = value1;
            r.value2 = value2;
        },
        requestId);
}

int GoogleApiAccessor::GetColors(CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIGetColorsRequest>(
        "GetColors", &GoogleApiAccessor::OnGetColorsDone, [](TX_webservice::GoogleAPIGetColorsRequest &) {}, requestId);
}

// ---- completions of the module's requests

void GoogleApiAccessor::OnUpdateCalendarEventDone(const TX_webservice::GoogleAPIUpdateEventRequest *r) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "[GoogleApiAccessor::OnUpdateCalendarEventDone]";
    if (!r) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnUpdateCalendarEventDone] return code : " << r->resultCode;
    HandleEventResponse(r->replyId, ResultOf(r), r->responseBody, EventDataFilter{1});
    FreeOwn(r, TX_webservice::kCalendarOldGoogleUpdateEvent);
}

void GoogleApiAccessor::OnMoveCalendarEventDone(const TX_webservice::GoogleAPIMoveEventRequest *r) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "[GoogleApiAccessor::OnMoveCalendarEventDone]";
    if (!r) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnMoveCalendarEventDone] return code : " << r->resultCode;
    HandleEventResponse(r->replyId, ResultOf(r), r->responseBody, EventDataFilter{1});
    FreeOwn(r, TX_webservice::kCalendarOldGoogleMoveEvent);
}

void GoogleApiAccessor::OnBatchPatchCalendarEventsDone(const TX_webservice::GoogleAPIBatchPatchEventsRequest *r) {
    using namespace google_api_accessor;
    PMX_LOG(2) << "[GoogleApiAccessor::OnBatchPatchCalendarEventsDone]";
    if (!r) return;
    PMX_LOG(2) << "[GoogleApiAccessor::OnBatchPatchCalendarEventsDone] return code : " << r->resultCode;
    std::vector<TX_webservice::GCCalendarBatchResponse_s> results;
    if (r->resultCode == 0)
        m_googleParser.ParseGoogleBatchPatchEventsResponse(r->responseBody, ContentTypeOfLines(r->responseHeaders),
                                                           results);
    HandleBatchPatchEvents(r->replyId, ResultOf(r), results);
    FreeOwn(r, TX_webservice::kCalendarOldGoogleBatchPatchEvents);
}

void GoogleApiAccessor::HandleBatchPatchEvents(const CalText &requestId, uint32_t result,
                                               const std::vector<TX_webservice::GCCalendarBatchResponse_s> &results) {
    PMX_LOG(2) << "[GoogleApiAccessor::HandleBatchPatchEvents], result = " << result;
    if (m_pCalendarSink) m_pCalendarSink->HandleBatchPatchEvents(result, requestId, results);
}

// The calendar-list entry, calendar, access-rule and profile completions share one shape: log,
// report the result code through `report`, free a request of the completion's own type.
namespace google_api_accessor {
template <class R, class Report> void FinishModuleRequest(const char *name, R *r, int32_t ownType, Report report) {
    PMX_LOG(2) << "[GoogleApiAccessor::" << name << "]";
    if (!r) return;
    PMX_LOG(2) << "[GoogleApiAccessor::" << name << "] return code : " << r->resultCode;
    report(ResultOf(r));
    FreeOwn(r, ownType);
}
} // namespace google_api_accessor

void GoogleApiAccessor::OnInsertCalendarListDone(const TX_webservice::GoogleAPIInsertCalendarListRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnInsertCalendarListDone", r, TX_webservice::kCalendarOldGoogleInsertCalendarList, [&](uint32_t code) {
            CalendarListResource_ entry;
            if (code == 0) m_googleParser.ParseGoogleCalendarList(r->responseBody, entry);
            if (m_pCalendarSink) m_pCalendarSink->HandleCalendarListReqResponse(code, r->requestID, entry);
        });
}

void GoogleApiAccessor::OnGetCalendarListDone(const TX_webservice::GoogleAPIGetCalendarListRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnGetCalendarListDone", r, TX_webservice::kCalendarOldGoogleGetCalendarList, [&](uint32_t code) {
            CalendarListResource_ entry;
            if (code == 0) m_googleParser.ParseGoogleCalendarList(r->responseBody, entry);
            if (m_pCalendarSink) m_pCalendarSink->HandleCalendarListReqResponse(code, r->requestID, entry);
        });
}

void GoogleApiAccessor::OnDeleteCalendarListDone(const TX_webservice::GoogleAPIDeleteCalendarListRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnDeleteCalendarListDone", r, TX_webservice::kCalendarOldGoogleDeleteCalendarList, [&](uint32_t code) {
            if (m_pCalendarSink)
                m_pCalendarSink->HandleCalendarListReqResponse(code, r->requestID, CalendarListResource_());
        });
}

void GoogleApiAccessor::ReportCalendar(uint32_t code, const CalText &requestId, const CalText &body) {
    CalendarResource_ calendar;
    if (code == 0) GoogleApiParser::ParseGoogleCalendarInfo(body, calendar);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarReqResponse(code, requestId, calendar);
}

void GoogleApiAccessor::OnGetCalendarDone(const TX_webservice::GoogleAPIGetCalendarRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnGetCalendarDone", r, TX_webservice::kCalendarOldGoogleGetCalendar,
        [&](uint32_t code) { ReportCalendar(code, r->requestID, r->responseBody); });
}

void GoogleApiAccessor::OnInsertCalendarDone(const TX_webservice::GoogleAPIInsertCalendarRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnInsertCalendarDone", r, TX_webservice::kCalendarOldGoogleInsertCalendar,
        [&](uint32_t code) { ReportCalendar(code, r->requestID, r->responseBody); });
}

void GoogleApiAccessor::OnPatchCalendarDone(const TX_webservice::GoogleAPIPatchCalendarRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnPatchCalendarDone", r, TX_webservice::kCalendarOldGooglePatchCalendar,
        [&](uint32_t code) { ReportCalendar(code, r->requestID, r->responseBody); });
}

void GoogleApiAccessor::OnDeleteCalendarDone(const TX_webservice::GoogleAPIDeleteCalendarRequest *r) {
    google_api_accessor::FinishModuleRequest("OnDeleteCalendarDone", r, TX_webservice::kCalendarOldGoogleDeleteCalendar,
                                             [&](uint32_t code) {
                                                 if (m_pCalendarSink)
                                                     m_pCalendarSink->HandleDeleteCalendar(code, r->requestID);
                                             });
}

void GoogleApiAccessor::OnListCalendarACLRulesDone(const TX_webservice::GoogleAPIListCalendarACLRulesRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnListCalendarACLRulesDone", r, TX_webservice::kCalendarOldGoogleListCalendarACLRules, [&](uint32_t code) {
            std::vector<CalendarACLRule_> rules;
            if (code == 0) GoogleApiParser::ParseGoogleCalendarAclRules(r->responseBody, rules);
            if (m_pCalendarSink) m_pCalendarSink->HandleACLRuleList(code, r->requestID, r->calendarId, rules);
        });
}

void GoogleApiAccessor::ReportRule(uint32_t code, const CalText &requestId, const CalText &calendarId,
                                   const CalText &body) {
    CalendarACLRule_ rule;
    if (code == 0) GoogleApiParser::ParseGoogleCalendarAclRule(body, rule);
    if (m_pCalendarSink) m_pCalendarSink->HandleACLRuleReqResponse(code, requestId, calendarId, rule);
}

void GoogleApiAccessor::OnGetCalendarACLRulesDone(const TX_webservice::GoogleAPIGetCalendarACLRulesRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnGetCalendarACLRulesDone", r, TX_webservice::kCalendarOldGoogleGetCalendarACLRules,
        [&](uint32_t code) { ReportRule(code, r->requestID, r->calendarId, r->responseBody); });
}

void GoogleApiAccessor::OnInsertCalendarACLRulesDone(const TX_webservice::GoogleAPIInsertCalendarACLRulesRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnInsertCalendarACLRulesDone", r, TX_webservice::kCalendarOldGoogleInsertCalendarACLRules,
        [&](uint32_t code) { ReportRule(code, r->requestID, r->calendarId, r->responseBody); });
}

void GoogleApiAccessor::OnPatchCalendarACLRulesDone(const TX_webservice::GoogleAPIPatchCalendarACLRulesRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnPatchCalendarACLRulesDone", r, TX_webservice::kCalendarOldGooglePatchCalendarACLRules,
        [&](uint32_t code) { ReportRule(code, r->requestID, r->calendarId, r->responseBody); });
}

void GoogleApiAccessor::OnDeleteCalendarACLRulesDone(const TX_webservice::GoogleAPIDeleteCalendarACLRulesRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnDeleteCalendarACLRulesDone", r, TX_webservice::kCalendarOldGoogleDeleteCalendarACLRules, [&](uint32_t code) {
            if (m_pCalendarSink) m_pCalendarSink->HandleDeleteACLRule(code, r->requestID, r->calendarId, r->ruleId);
        });
}

void GoogleApiAccessor::OnListCalendarUserSettingsDone(
    const TX_webservice::GoogleAPIListCalendarUserSettingsRequest *r) {
    google_api_accessor::FinishModuleRequest(
        "OnListCalendarUserSettingsDone", r, TX_webservice::kCalendarOldGoogleListCalendarUserSettings,
        [&](uint32_t code) {
            CalendarUserSettings_ settings;
            if (code == 0) GoogleApiParser::ParseGoogleCalendarUserSettings(r->responseBody, settings);
            if (m_pCalendarSink)
                m_pCalendarSink->HandleListCalendarUserSettings(code, r->requestID, settings, r->value1, 0);
        });
}

void GoogleApiAccessor::OnGetColorsDone(const TX_webservice::GoogleAPIGetColorsRequest *r) {
    google_api_accessor::FinishModuleRequest("OnGetColorsDone", r, TX_webservice::kCalendarOldGoogleGetColors,
                                             [&](uint32_t code) {
                                                 CalendarColorsResource colors;
                                                 if (code == 0)
                                                     m_googleParser.ParseGoogleColors(r->responseBody, colors);
                                                 if (m_pCalendarSink)
                                                     m_pCalendarSink->HandleGetColors(code, r->requestID, colors);
                                             });
}

// The profile is read, but no sink call carries a Google profile. Without an answer there is nothing to log.
void GoogleApiAccessor::OnGetUserProfileDone(const TX_webservice::GoogleAPIGetUserProfileRequest *r) {
    if (!r) return;
    google_api_accessor::FinishModuleRequest("OnGetUserProfileDone", r, TX_webservice::kCalendarOldGoogleGetUserProfile,
                                             [&](uint32_t code) {
                                                 kalo_data::GoogleUserProfile_s profile;
                                                 if (code == 0)
                                                     GoogleApiParser::ParseGoogleUserProfile(r->responseBody, profile);
                                             });
}

} // namespace kalo_calendarapp
