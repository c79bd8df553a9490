#include "Calendar/Providers/AppleBridgeApiAccessor.h"

#include <memory>
#include <string>

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/CalendarServiceHelpers.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace apple_accessor {

using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

void AppleCollect(const Handler *h, const KMCalendarAPIErrorInfo_s &record) {
    KMCalendarErrorCollector::GetInstance()->AddErrorByReqID(h->request.errorCollectorRequestId, record);
}

void AppleLogCompletion(const char *name, const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << name << ": "
               << " errType: " << e.errorType << ", errCode: " << e.errorCode << " ";
}

// The start of every completion: its record logged, a null handler refused (false).
bool AppleCompletionStarts(const char *name, const Handler *h, const KMCalendarAPIErrorInfo_s &e,
                           bool logMessage = false) {
    if (logMessage)
        PMX_LOG(2) << name << ": "
                   << " errType: " << e.errorType << ", errCode: " << e.errorCode << ", errorMsg: " << e.errorMsg
                   << " ";
    else
        AppleLogCompletion(name, e);
    if (h) return true;
    PMX_LOG(4) << name << ": "
               << " handler is nullptr"
               << " ";
    return false;
}

// The log line of an operation that names one event by the caller's request id.
void AppleLogRequestId(const char *name, const CalText &requestId) {
    PMX_LOG(2) << name << ": "
               << "requestID: " << requestId << " ";
}

// Writes "requestID: " and the out-parameter's text for an operation the bridge does not offer.
int AppleNotOffered(const char *name, const CalText &requestId) {
    AppleLogRequestId(name, requestId);
    return 0;
}

// The same for the access-rule operations, which also log the calendar (masked) and the rule.
int AppleRuleNotOffered(const char *name, const CalText &calendarId, const CalText &ruleId, const CalText &requestId) {
    PMX_LOG(2) << name << ": "
               << "calendarID: " << MaskBackHalfForLog(calendarId) << ", ruleID: " << ruleId
               << ", requestID: " << requestId << " ";
    return 0;
}

} // namespace apple_accessor

using namespace apple_accessor;

void ParseAppleBridgeApiBaseResponse(Handler *h, KMCalendarAPIErrorInfo_s &record) {
    const char *name = "ParseAppleBridgeApiBaseResponse";
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << " handler is nullptr"
                   << " ";
        return;
    }
    record.errorExtInfo = "Apple calendar request, ExternalRequestType: " + std::to_string(h->type);
    record.errorType = 1;
    record.errorCode = static_cast<uint32_t>(h->transportCode);
    if (h->returnCode == TX_webservice::kHttpReplyTransportFailure) record.errorCode = 5003;
    AppleCollect(h, record);
    if (record.errorCode != 0) {
        PMX_LOG(4) << name << ": "
                   << " error code: " << record.errorCode << " ";
    } else {
        record.errorType = 2;
        const int32_t status = h->httpResponseCode;
        record.errorCode = status >= 200 && status <= 299 ? 0u : static_cast<uint32_t>(status);
        AppleCollect(h, record);
        if (ParseAppleBridgeServiceErrorInfo(h->responseBody, record)) {
            record.errorType = 11;
            AppleCollect(h, record);
        }
        if (record.errorCode == 0) h->returnCode = 0;
        // A refused request is never reported as success, also when the module's own result
        // says that the exchange took place.
        if (record.errorCode != 0 && h->returnCode == 0) h->returnCode = static_cast<int32_t>(record.errorCode);
    }
    record.errorCode = static_cast<uint32_t>(h->returnCode);
    PMX_LOG(2) << name << ": "
               << " curl ret: " << h->returnCode << ", http ret: " << h->httpResponseCode << " ";
}

bool ParseAppleBridgeServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &record) {
    const char *name = "ParseAppleBridgeServiceErrorInfo";
    if (body.IsEmpty()) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const std::string &s = body.str();
    // The body may carry event data: it is logged only as "*****".
    if (!Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors)) {
        PMX_LOG(4) << name << ": "
                   << " Failed to parse JSON data for input: "
                   << "*****"
                   << ", error: " << errors << " ";
        return false;
    }
    if (!root.isObject()) {
        PMX_LOG(4) << name << ": "
                   << " Invalid input JSON data: "
                   << "*****"
                   << " ";
        return false;
    }
    if (!root.isMember("error")) return true;
    const Json::Value &error = root["error"];
    if (!error.isObject()) {
        PMX_LOG(4) << name << ": "
                   << " Invalid error node in input: "
                   << "*****"
                   << " ";
        return false;
    }
    if (!error["code"].isString() || !error["message"].isString()) {
        PMX_LOG(4) << name << ": "
                   << " Invalid error code or msg in input: "
                   << "*****"
                   << " ";
        return false;
    }
    record.errorReason = error["code"].asString();
    record.errorMsg = error["message"].asString();
    PMX_LOG(4) << name << ": "
               << " Service error reason: " << record.errorReason << ", error message: " << record.errorMsg << " ";
    return true;
}

AppleBridgeApiAccessor::AppleBridgeApiAccessor(TX_webservice::ITXWebServiceAPI *webService,
                                               IKMCalendarServiceSink *sink)
    : m_pWebServiceAPI(webService), m_pCalendarSink(sink) {}

AppleBridgeApiAccessor::~AppleBridgeApiAccessor() {
    m_life.reset();
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag("CALENDAR_API_REQUEST", 0);
    m_pWebServiceAPI = nullptr;
    m_pCalendarSink = nullptr;
}

void AppleBridgeApiAccessor::HandleLogout() {
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag("CALENDAR_API_REQUEST", 0);
    m_pWebServiceAPI = nullptr;
    m_pCalendarSink = nullptr;
    ClearCalendarEvents();
}

template <class H>
int AppleBridgeApiAccessor::SendRequest(const typename H::ParamType &query,
                                        void (AppleBridgeApiAccessor::*completion)(const H *,
                                                                                   const KMCalendarAPIErrorInfo_s &),
                                        CalText &requestId, const CalText &originalRequestId) {
    const char *name = "SendRequest";
    auto *handler = new TX_webservice::Callbackable2<H>();
    std::weak_ptr<AppleBridgeApiAccessor *> life = m_life;
    IKMCalendarServiceSink *sink = m_pCalendarSink;
    handler->callback = [life, sink, completion](H *h) {
        KMCalendarAPIErrorInfo_s record;
        record.errorCode = 4294967295u;
        ParseAppleBridgeApiBaseResponse(h, record);
        std::shared_ptr<AppleBridgeApiAccessor *> self = life.lock();
        if (!self) return; // the accessor is gone
        if (sink) sink->HandleRequestCompleted(kProvider, h);
        ((*self)->*completion)(h, record);
    };
    handler->AddRef();
    int sent = 0;
    do {
        CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
        if (!config) {
            PMX_LOG(4) << name << ": "
                       << "CalendarServiceConfigDataHelper is nullptr"
                       << " ";
            break;
        }
        CalText user, password, host, principal;
        config->GetAppleBridgeAuthInfo(user, password);
        config->GetAppleBridgeHostName(host);
        if (user.IsEmpty() || password.IsEmpty() || host.IsEmpty()) {
            PMX_LOG(4) << name << ": "
                       << "Empty username or password or hostname"
                       << " ";
            break;
        }
        // The account's password travels in the query: only over TLS.
        if (!IsHttpsServiceUrl(host)) {
            PMX_LOG(4) << name << ": "
                       << "the Apple bridge host is not an https URL"
                       << " ";
            break;
        }
        config->GetAppleBridgeUserPrincipalId(principal);
        handler->tag = "CALENDAR_API_REQUEST";
        handler->params = query;
        kWebService_Biz::kCalendarAPIRequest_s &r = handler->request;
        r.userName = user;
        r.password = password;
        if (r.url.IsEmpty()) r.url = host;
        r.errorCollectorRequestId = originalRequestId;
        r.principalId = principal;
        if (!m_factory.ComposeAppleBridgeApiRequest(handler)) {
            PMX_LOG(4) << name << ": "
                       << "Failed to compose calendar API request with type " << handler->type << " ";
            break;
        }
        TX_webservice::ITXCalendarRequestService *service =
            m_pWebServiceAPI ? m_pWebServiceAPI->GetWebServicePT() : nullptr;
        if (!service) {
            PMX_LOG(4) << name << ": "
                       << "pWebServicePT is nullptr"
                       << " ";
            break;
        }
        if (!service->EmitCalendarRequest(handler)) {
            PMX_LOG(4) << name << ": "
                       << "Failed to emit request with type " << handler->type << " ";
            break;
        }
        PMX_LOG(2) << name << ": "
                   << "Emitted request: " << handler->requestID << " ";
        requestId = handler->requestID;
        sent = 1;
    } while (false);
    handler->Release();
    return sent;
}

int AppleBridgeApiAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query,
                                               const CalText &originalRequestId, CalText &requestId) {
    PMX_LOG(2) << "ListCalendarEvents"
               << ": "
               << "orginalReqID: " << originalRequestId << ", requestID: " << requestId << " ";
    return SendRequest<AppleBridgeListEventsRequestHandler>(query, &AppleBridgeApiAccessor::OnListCalendarEventsDone,
                                                            requestId, originalRequestId);
}

int AppleBridgeApiAccessor::BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query,
                                                    const CalText &originalRequestId, CalText &requestId) {
    PMX_LOG(2) << "BatchListCalendarEvents"
               << ": "
               << "originalReqId: " << originalRequestId << ", batch-size: " << query.calendars.size() << " ";
    if (query.calendars.empty()) {
        PMX_LOG(4) << "BatchListCalendarEvents"
                   << ": "
                   << "Empty batch request."
                   << " ";
        return 0;
    }
    return SendRequest<AppleBridgeBatchListEventsRequestHandler>(
        query, &AppleBridgeApiAccessor::OnBatchListCalEventsDone, requestId, originalRequestId);
}

int AppleBridgeApiAccessor::GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) {
    const char *name = "GetFreeBusyStatus";
    PMX_LOG(2) << name << ": "
               << "Parameters: timeMin: " << query.timeMin << ", timeMax: " << query.timeMax
               << ", timeZone: " << query.timeZone << ", duration: " << query.aux
               << ", calendarId.size: " << query.calendarIds.size() << " ";
    if (query.calendarIds.empty()) {
        PMX_LOG(4) << name << ": "
                   << "Empty CalendarIds."
                   << " ";
        return 0;
    }
    if (logging::IsLevelOn(2)) {
        // The calendars asked about are mailboxes: each shows only its front half.
        std::string ids;
        for (const CalText &id : query.calendarIds)
            ids += " " + MaskBackHalfForLog(id.str());
        PMX_LOG(2) << name << ": "
                   << "CalendarIds:" << ids << " ";
    }
    return SendRequest<AppleBridgeGetFreeBusyStatusRequestHandler>(
        query, &AppleBridgeApiAccessor::OnGetFreeBusyStatusDone, requestId, CalText());
}

int AppleBridgeApiAccessor::GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
    AppleLogRequestId("GetCalendarEvent", requestId);
    return SendRequest<AppleBridgeGetEventRequestHandler>(query, &AppleBridgeApiAccessor::OnGetCalEventDone, requestId,
                                                          CalText());
}

int AppleBridgeApiAccessor::DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
    AppleLogRequestId("DeleteCalendarEvent", requestId);
    return SendRequest<AppleBridgeDeleteEventRequestHandler>(query, &AppleBridgeApiAccessor::OnDeleteCalEventDone,
                                                             requestId, CalText());
}

int AppleBridgeApiAccessor::InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) {
    AppleLogRequestId("InsertCalendarEvent", requestId);
    return SendRequest<AppleBridgeInsertEventRequestHandler>(query, &AppleBridgeApiAccessor::OnInsertCalEventDone,
                                                             requestId, CalText());
}

int AppleBridgeApiAccessor::PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) {
    AppleLogRequestId("PatchCalendarEvent", requestId);
    return SendRequest<AppleBridgePatchEventRequestHandler>(query, &AppleBridgeApiAccessor::OnPatchCalEventDone,
                                                            requestId, CalText());
}

int AppleBridgeApiAccessor::ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &pageToken,
                                               const CalText &originalRequestId, CalText &requestId) {
    PMX_LOG(2) << "ListEventInstances"
               << ": "
               << "originalReqID: " << originalRequestId << ", pageToken: " << pageToken << ", requestID: " << requestId
               << " ";
    return SendRequest<AppleBridgeListEventInstancesRequestHandler>(
        query, &AppleBridgeApiAccessor::OnListEventInstancesDone, requestId, originalRequestId);
}

int AppleBridgeApiAccessor::ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) {
    return SendRequest<AppleBridgeListCalendarsRequestHandler>(query, &AppleBridgeApiAccessor::OnListCalendarListDone,
                                                               requestId, query.jsCallId);
}

int AppleBridgeApiAccessor::UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &, CalText &requestId) {
    return AppleNotOffered("UpdateCalendarEvent", requestId);
}
int AppleBridgeApiAccessor::ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &, CalText &requestId) {
    return AppleNotOffered("ListCalendarACLRules", requestId);
}
int AppleBridgeApiAccessor::InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &, CalText &requestId) {
    return AppleNotOffered("InsertCalendarACLRules", requestId);
}
int AppleBridgeApiAccessor::PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &, CalText &requestId) {
    return AppleNotOffered("PatchCalendarACLRules", requestId);
}
int AppleBridgeApiAccessor::DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId,
                                                   CalText &requestId) {
    return AppleRuleNotOffered("DeleteCalendarACLRules", calendarId, ruleId, requestId);
}
int AppleBridgeApiAccessor::GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
    return AppleRuleNotOffered("GetCalendarACLRules", calendarId, ruleId, requestId);
}
int AppleBridgeApiAccessor::UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &,
                                                          CalText &requestId) {
    return AppleNotOffered("UploadCalendarEventAttachment", requestId);
}
int AppleBridgeApiAccessor::DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &,
                                                            CalText &requestId) {
    return AppleNotOffered("DownloadCalendarEventAttachment", requestId);
}
int AppleBridgeApiAccessor::DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &,
                                                          CalText &requestId) {
    return AppleNotOffered("DeleteCalendarEventAttachment", requestId);
}
int AppleBridgeApiAccessor::GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &, CalText &requestId) {
    return AppleNotOffered("GetCalendarEventAttachment", requestId);
}

void AppleBridgeApiAccessor::OnListCalendarListDone(const AppleBridgeListCalendarsRequestHandler *h,
                                                    const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnListCalendarListDone", h, e)) return;
    const CalText &id = h->request.errorCollectorRequestId;
    if (e.errorCode == 0)
        m_parser.ParseAppleListCalendarsResp(h->responseBody, h->request.userName, m_calendarListCache[id]);
    HandleListCalendarList(e.errorCode, id, h->params);
}

void AppleBridgeApiAccessor::HandleListCalendarList(uint32_t result, const CalText &originalRequestId,
                                                    const ListCalendarListQueryParam_ &query) {
    PMX_LOG(2) << "HandleListCalendarList"
               << ": "
               << " orginalReqID: " << originalRequestId << ", result: " << result << " ";
    if (m_pCalendarSink)
        m_pCalendarSink->HandleListCalendars(result, originalRequestId, m_calendarListCache[originalRequestId], {}, 0,
                                             query.value2);
    m_calendarListCache.erase(originalRequestId);
}

void AppleBridgeApiAccessor::OnListCalendarEventsDone(const AppleBridgeListEventsRequestHandler *h,
                                                      const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnListCalendarEventsDone", h, e)) return;
    std::vector<TX_webservice::GoogleCalendarEvent_s> parsed;
    if (e.errorCode == 0) m_parser.ParseAppleListEventsResp(h->responseBody, parsed);
    HandleListEvents(e.errorCode, h->request.errorCollectorRequestId, parsed, h->params);
}

void AppleBridgeApiAccessor::HandleListEvents(uint32_t result, const CalText &originalRequestId,
                                              const std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                                              const ListCalendarEventsQueryParam_ &query) {
    PMX_LOG(2) << "HandleListEvents"
               << ": "
               << " result: " << result << ", events.size: " << events.size() << " ";
    if (result == 0 && !events.empty())
        CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(events, m_eventCache[originalRequestId],
                                                                     query.filter);
    if (m_pCalendarSink) {
        auto it = m_eventCache.find(originalRequestId);
        const std::vector<GOOGCalendarEvent_s> none;
        const std::vector<GOOGCalendarEvent_s> &listed = it != m_eventCache.end() ? it->second : none;
        if (!query.syncToken.IsEmpty())
            m_pCalendarSink->HandleSyncCalendarEvents(query.calendarId, listed);
        else
            m_pCalendarSink->HandleListCalendarEvents(result, originalRequestId, listed, CalText(), query.calendarId,
                                                      0);
    }
    m_eventCache.erase(originalRequestId);
}

void AppleBridgeApiAccessor::OnListEventInstancesDone(const AppleBridgeListEventInstancesRequestHandler *h,
                                                      const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnListEventInstancesDone", h, e)) return;
    std::vector<TX_webservice::GoogleCalendarEvent_s> parsed;
    if (e.errorCode == 0) m_parser.ParseAppleListEventsResp(h->responseBody, parsed);
    HandleListEventsInstances(e.errorCode, h->request.errorCollectorRequestId, parsed, h->params);
}

void AppleBridgeApiAccessor::HandleListEventsInstances(uint32_t result, const CalText &originalRequestId,
                                                       const std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                                                       const ListEventInstancesQueryParam_ &query) {
    PMX_LOG(2) << "HandleListEventsInstances"
               << ": "
               << " result: " << result << ", count: " << events.size() << " ";
    if (result == 0 && !events.empty())
        CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(events, m_eventCache[originalRequestId],
                                                                     query.filter);
    if (m_pCalendarSink)
        m_pCalendarSink->HandleListEventInstances(result, originalRequestId, m_eventCache[originalRequestId]);
    m_eventCache.erase(originalRequestId);
}

void AppleBridgeApiAccessor::HandleEventResponse(const CalText &requestId, uint32_t result, const CalText &body,
                                                 const EventDataFilter &filter) {
    PMX_LOG(2) << "HandleEventResponse"
               << ": "
               << " reqId: " << requestId << ", result: " << result << ", resp: "
               << "*****"
               << " ";
    TX_webservice::GoogleCalendarEvent_s provider;
    GOOGCalendarEvent_s event;
    if (result == 0 && m_parser.ParseAppleEventResp(body, provider) == 1)
        CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(provider, event, filter);
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarEventReqResponse(result, requestId, event);
}

void AppleBridgeApiAccessor::OnInsertCalEventDone(const AppleBridgeInsertEventRequestHandler *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnInsertCalEventDone", h, e)) return;
    EventDataFilter withAttachments;
    withAttachments.includeAttachments = 1;
    HandleEventResponse(h->requestID, e.errorCode, h->responseBody, withAttachments);
}

void AppleBridgeApiAccessor::OnGetCalEventDone(const AppleBridgeGetEventRequestHandler *h,
                                               const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnGetCalEventDone", h, e)) return;
    HandleEventResponse(h->requestID, e.errorCode, h->responseBody, h->params.filter);
}

void AppleBridgeApiAccessor::OnPatchCalEventDone(const AppleBridgePatchEventRequestHandler *h,
                                                 const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnPatchCalEventDone", h, e)) return;
    HandleEventResponse(h->requestID, e.errorCode, h->responseBody, h->params.filter);
}

void AppleBridgeApiAccessor::OnDeleteCalEventDone(const AppleBridgeDeleteEventRequestHandler *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnDeleteCalEventDone", h, e)) return;
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendarEvent(e.errorCode, h->requestID);
}

void AppleBridgeApiAccessor::OnGetFreeBusyStatusDone(const AppleBridgeGetFreeBusyStatusRequestHandler *h,
                                                     const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnGetFreeBusyStatusDone", h, e)) return;
    HandleFreeBusyStatusResponse(h->requestID, e.errorCode, h->responseBody, h->params);
}

void AppleBridgeApiAccessor::HandleFreeBusyStatusResponse(const CalText &requestId, uint32_t result,
                                                          const CalText &body,
                                                          const GetFreeBusyStatusQueryParam_ &query) {
    PMX_LOG(2) << "HandleFreeBusyStatusResponse"
               << ": "
               << " reqId: " << requestId << ", result: " << result << ", resp: "
               << "*****"
               << " ";
    GoogleCalendarGetFreeBusyResponse_ status;
    if (result == 0) {
        m_parser.ParseAppleCalFreeBusyStatus(body, status);
        status.aux = query.aux;
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleGetFreeBusyStatus(result, requestId, status);
}

void AppleBridgeApiAccessor::OnBatchListCalEventsDone(const AppleBridgeBatchListEventsRequestHandler *h,
                                                      const KMCalendarAPIErrorInfo_s &e) {
    if (!AppleCompletionStarts("OnBatchListCalEventsDone", h, e, true)) return;
    HandleBatchListCalEvents(e, h->request.errorCollectorRequestId, h->responseBody, h->params);
}

void AppleBridgeApiAccessor::HandleBatchListCalEvents(const KMCalendarAPIErrorInfo_s &e,
                                                      const CalText &originalRequestId, const CalText &body,
                                                      const BatchListCalendarEventsQueryParam_ &query) {
    std::map<CalText, GOOGCalendarBatchListEventsResponse_s> &entry = m_batchCache[originalRequestId];
    if (e.errorCode == 0) {
        std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> parsed;
        m_parser.ParseBatchListEventsResponse(body, query, parsed);
        for (const auto &result : parsed) {
            GOOGCalendarBatchListEventsResponse_s &calendar = entry[result.calendarId];
            calendar.result = result.statusCode;
            CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(result.events, calendar.events, query.filter);
        }
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleBatchListCalendarEvents(e, originalRequestId, entry);
    m_batchCache.erase(originalRequestId);
}

} // namespace kalo_calendarapp
