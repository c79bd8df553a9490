#include "Calendar/Providers/MicrosoftEWSApiAccessor.h"
#include "Calendar/Providers/CalendarRequestEmit.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/CalendarServiceHelpers.h"

namespace kalo_calendarapp {

namespace ews_accessor {

using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

void EwsCollect(const Handler *h, const KMCalendarAPIErrorInfo_s &record) {
    KMCalendarErrorCollector::GetInstance()->AddErrorByReqID(h->request.errorCollectorRequestId, record);
}

// The sign-in scheme one WWW-Authenticate value names, as one flag: Basic before NTLM before
// Negotiate, so that a value naming Basic and NTLM counts as Basic. 0 for an empty value or none
// of the three.
uint32_t EwsOfferedScheme(const CalText &value) {
    CalText lower = value;
    lower.MakeLower();
    const std::string &text = lower.str();
    if (text.find("basic") != std::string::npos) return EWSAuth_Basic;
    if (text.find("ntlm") != std::string::npos) return EWSAuth_NTLM;
    if (text.find("negotiate") != std::string::npos) return EWSAuth_Negotiate;
    return 0;
}

// The body as the XML reader should see it (links in angle brackets blanked out).
CalText EwsRepairedBody(const CalText &body) {
    char *buffer = nullptr;
    if (!MicrosoftEWSApiAccessor::fixInvalidTagsFromEwsResponse(body.c_str(), body.GetLength(), &buffer) || !buffer)
        return body;
    CalText text(std::string(buffer, body.GetLength()));
    delete[] buffer;
    return text;
}

EventDataFilter EwsWithAttachments() {
    EventDataFilter filter;
    filter.includeAttachments = 1;
    return filter;
}

// A read or a delete carries no tracking id; its answer goes out under the id the module gave the request,
// which is the id its caller keeps.
const CalText &AnswerId(const kWebService_Biz::kCalendarAPIBaseRequestHandler &h) {
    return h.request.errorCollectorRequestId.empty() ? h.requestID : h.request.errorCollectorRequestId;
}

} // namespace ews_accessor

using namespace ews_accessor;

void ParseMicrosoftEWSApiBaseRequest(Handler *h, KMCalendarAPIErrorInfo_s &record) {
    if (!h) return;
    record.errorExtInfo = "Calendar EWS request, ExternalRequestType: " + std::to_string(h->type);
    record.errorType = 1;
    record.errorCode = static_cast<uint32_t>(h->transportCode);
    if (h->returnCode == TX_webservice::kHttpReplyTransportFailure) record.errorCode = 5003;
    EwsCollect(h, record);
    if (record.errorCode == 0) {
        record.errorType = 2;
        record.errorCode = h->httpResponseCode == 200 ? 0u : static_cast<uint32_t>(h->httpResponseCode);
        EwsCollect(h, record);
        if (record.errorCode == 0) h->returnCode = 0;
    }
    // A refused or failed exchange is never reported as success, also when the module's own
    // result code says that the exchange took place.
    if (record.errorCode != 0 && h->returnCode == 0) h->returnCode = static_cast<int32_t>(record.errorCode);
    record.errorCode = static_cast<uint32_t>(h->returnCode);
    PMX_LOG(2) << "ParseMicrosoftEWSApiBaseRequest"
               << " curl ret: " << h->returnCode << " http ret: " << h->httpResponseCode;
}

template <class Handler, class Param>
int32_t SendRequest(const Param &param,
                    std::function<void(const Handler *, const KMCalendarAPIErrorInfo_s &)> completion,
                    TX_webservice::ITXWebServiceAPI *webService, MicrosoftEWSAPIRequestFactory &factory,
                    IKMCalendarServiceSink *sink, CalText &requestId, const CalText &trackingId,
                    std::weak_ptr<const void> life) {
    PMX_LOG(2) << "SendRequest"
               << " Start";
    auto *handler = new TX_webservice::Callbackable2<Handler>();
    handler->callback = [completion, sink, life](Handler *h) {
        KMCalendarAPIErrorInfo_s record;
        record.errorCode = 4294967295u;
        ParseMicrosoftEWSApiBaseRequest(h, record);
        if (life.expired()) return; // the sender is gone
        if (sink) sink->HandleRequestCompleted(MicrosoftEWSApiAccessor::kApiFamily, h);
        completion(h, record);
    };
    handler->AddRef();
    int32_t sent = 0;
    do {
        CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
        if (!config) {
            PMX_LOG(4) << "SendRequest"
                       << "pConfigHelper is nullptr";
            break;
        }
        const EWSAuthInfo_s &auth = config->GetEWSAuthInfo();
        kWebService_Biz::kCalendarAPIRequest_s &r = handler->request;
        handler->tag = "CALENDAR_API_REQUEST";
        handler->params = param;
        r.url = auth.texts[3];
        // The user name and password, or the token, go nowhere but to a TLS endpoint.
        if (!IsHttpsServiceUrl(r.url)) {
            PMX_LOG(4) << "SendRequest"
                       << " the Exchange endpoint is not an https URL";
            break;
        }
        if (!auth.texts[4].IsEmpty()) {
            r.accessToken = auth.texts[4];
        } else {
            r.userName = auth.texts[0];
            r.password = auth.texts[2];
        }
        r.ewsAuthMethod = config->GetEWSAuthMethod();
        r.serverMajor = config->GetEWSServerVersion().major;
        r.serverMinor = config->GetEWSServerVersion().minor;
        r.mailbox = config->GetEWSMailboxAddress();
        r.impersonation = config->GetEWSImpersonationAddress();
        r.errorCollectorRequestId = trackingId;
        if (!factory.ComposeMicrosoftEWSAPIRequest(handler)) {
            PMX_LOG(4) << "SendRequest"
                       << "compose calendar API type : " << handler->type << " request fails";
            break;
        }
        sent = EmitComposedCalendarRequest(webService, handler, requestId) ? 1 : 0;
    } while (false);
    handler->Release();
    return sent;
}

MicrosoftEWSApiAccessor::MicrosoftEWSApiAccessor(TX_webservice::ITXWebServiceAPI *webService,
                                                 IKMCalendarServiceSink *sink)
    : m_pWebServiceAPI(webService), m_pCalendarSink(sink) {}

MicrosoftEWSApiAccessor::~MicrosoftEWSApiAccessor() {
    m_life.reset();
    m_pWebServiceAPI = nullptr;
    m_pCalendarSink = nullptr;
    m_events.clear();
}

template <class H>
int MicrosoftEWSApiAccessor::Send(const typename H::ParamType &query,
                                  void (MicrosoftEWSApiAccessor::*completion)(const H *,
                                                                              const KMCalendarAPIErrorInfo_s &),
                                  CalText &requestId, const CalText &trackingId) {
    // Called only while this accessor lives: the send drops a completion whose sender is gone.
    auto bound = [this, completion](const H *h, const KMCalendarAPIErrorInfo_s &record) {
        (this->*completion)(h, record);
    };
    return SendRequest<H>(query, bound, m_pWebServiceAPI, m_factory, m_pCalendarSink, requestId, trackingId, m_life);
}

int MicrosoftEWSApiAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &,
                                                CalText &requestId) {
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::ListCalendarEvents]";
    if (query.timeMin.IsEmpty() || query.timeMax.IsEmpty()) {
        PMX_LOG(3) << "[MicrosoftEWSApiAccessor::ListCalendarEvents] list params is error";
        return 0;
    }
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    if (!config) {
        PMX_LOG(4) << "ListCalendarEvents"
                   << "pConfigHelper is nullptr";
        return 0;
    }
    EWSFindCalendarEventItemQueryParam find;
    find.FillFrom(query);
    if (!config->GetEWSAuthInfo().texts[4].IsEmpty() || config->GetEWSAuthMethod() != EWSAuthMethod_Unknown)
        return FindEventItem(find, requestId);
    EWSGetAuthMethodQueryParam probe;
    probe.findParams = find;
    return GetAuthMethod(probe, requestId);
}

int MicrosoftEWSApiAccessor::FindEventItem(const EWSFindCalendarEventItemQueryParam &query, CalText &requestId) {
    return Send<MicrosoftEWSFindItemRequestHanlder>(query, &MicrosoftEWSApiAccessor::OnFindEventItemsDone, requestId,
                                                    query.trackingId);
}

int MicrosoftEWSApiAccessor::GetEventItems(const EWSGetCalendarEventItemsQueryParam &query, CalText &requestId) {
    return Send<MicrosoftEWSGetItemsRequestHanlder>(query, &MicrosoftEWSApiAccessor::OnGetEventItemsDone, requestId,
                                                    query.trackingId);
}

int MicrosoftEWSApiAccessor::GetAuthMethod(const EWSGetAuthMethodQueryParam &query, CalText &requestId) {
    // The probe goes without a tracking id; the FindItem it leads to takes the probe's, so a listing
    // that begins with the probe reports its result under an empty id.
    return Send<MicrosoftEWSGetAuthMethodRequestHanlder>(query, &MicrosoftEWSApiAccessor::OnGetAuthMethod, requestId,
                                                         CalText());
}

int MicrosoftEWSApiAccessor::GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
    return Send<MicrosoftEWSGetItemRequestHanlder>(query, &MicrosoftEWSApiAccessor::OnGetCalendarEventDone, requestId,
                                                   CalText());
}

int MicrosoftEWSApiAccessor::DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
    return Send<MicrosoftEWSDeleteItemRequestHanlder>(query, &MicrosoftEWSApiAccessor::OnDeleteCalendarEventDone,
                                                      requestId, CalText());
}

int MicrosoftEWSApiAccessor::ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &,
                                                const CalText &, CalText &requestId) {
    return Send<MicrosoftEWSListInstancesRequestHanlder>(query, &MicrosoftEWSApiAccessor::OnListEventInstancesDone,
                                                         requestId, CalText());
}

bool MicrosoftEWSApiAccessor::fixInvalidTagsFromEwsResponse(const char *body, unsigned long length, char **out) {
    if (!body || !out) return false;
    *out = nullptr;
    char *buffer = new char[length + 1]();
    std::memcpy(buffer, body, length);
    static const char *const kPrefixes[] = {"http:/", "https:/", "mailto:"};
    unsigned long pos = 0;
    while (pos < length) {
        const void *lt = std::memchr(body + pos, '<', length - pos);
        if (!lt) break;
        const unsigned long open = static_cast<unsigned long>(static_cast<const char *>(lt) - body);
        pos = open + 1;
        if (pos >= length) break;
        const void *gt = std::memchr(body + pos, '>', length - pos);
        if (!gt) break;
        const unsigned long close = static_cast<unsigned long>(static_cast<const char *>(gt) - body);
        for (const char *prefix : kPrefixes) {
            const unsigned long n = std::strlen(prefix);
            if (n + pos >= length) continue;
            bool equal = true;
            for (unsigned long i = 0; i < n && equal; ++i)
                equal = std::tolower(static_cast<unsigned char>(body[pos + i])) == prefix[i];
            if (equal) {
                buffer[open] = ' ';
                buffer[close] = ' ';
                break;
            }
        }
        pos = close + 1;
    }
    *out = buffer;
    return true;
}

void MicrosoftEWSApiAccessor::OnGetAuthMethod(const MicrosoftEWSGetAuthMethodRequestHanlder *handler,
                                              const KMCalendarAPIErrorInfo_s &record) {
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    if (!handler || !config) return;
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnGetAuthMethod] return code : " << record.errorCode;
    uint32_t result = 4294967295u;
    uint32_t offered = 0;
    auto range = handler->responseHeaders.equal_range(CalText("WWW-Authenticate"));
    for (auto it = range.first; it != range.second; ++it) {
        const uint32_t scheme = EwsOfferedScheme(it->second);
        if (scheme == EWSAuth_Basic)
            PMX_LOG(2) << "OnGetAuthMethod"
                       << ", Basic supported";
        else if (scheme == EWSAuth_NTLM)
            PMX_LOG(2) << "OnGetAuthMethod"
                       << ", NTLM supported";
        else if (scheme == EWSAuth_Negotiate)
            PMX_LOG(2) << "OnGetAuthMethod"
                       << ", Negotiate supported";
        offered |= scheme;
        result = 0;
    }
    if (range.first != range.second && handler->params.isCheckAuthChanged) {
        const int configured = config->GetEWSAuthMethod();
        if ((configured == EWSAuthMethod_Basic && !(offered & EWSAuth_Basic)) ||
            (configured == EWSAuthMethod_Integrated && !(offered & (EWSAuth_NTLM | EWSAuth_Negotiate))))
            result = kAuthMethodChanged;
        PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnGetAuthMethod] auth changed: " << offered << ", result: " << result;
    }
    HandleGetAuthMethod(result, offered, handler);
}

void MicrosoftEWSApiAccessor::HandleGetAuthMethod(const uint32_t &result, const uint32_t &offered,
                                                  const MicrosoftEWSGetAuthMethodRequestHanlder *handler) {
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    if (!handler || !config) return;
    const CalText &trackingId = handler->request.errorCollectorRequestId;
    if (result != 0) {
        if (m_pCalendarSink) m_pCalendarSink->HandleListCalendarEvents(result, trackingId, {}, CalText(), CalText(), 0);
        return;
    }
    // NTLM or Negotiate whenever the server offers either: the password then never crosses the
    // wire, even inside TLS.
    const bool integrated = (offered & (EWSAuth_NTLM | EWSAuth_Negotiate)) != 0 || offered == 0;
    config->SetEWSAuthMethod(integrated ? EWSAuthMethod_Integrated : EWSAuthMethod_Basic);
    EWSFindCalendarEventItemQueryParam find = handler->params.findParams;
    find.trackingId = trackingId;
    CalText unused;
    FindEventItem(find, unused);
}

void MicrosoftEWSApiAccessor::GetFoundItems(const CalText &calendarId, const CalText &trackingId, int32_t instanceFlag,
                                            const std::vector<TX_webservice::OutlookCalendarEvent_s> &found) {
    EWSGetCalendarEventItemsQueryParam get;
    get.calendarId = calendarId;
    get.trackingId = trackingId;
    get.instanceFlag = instanceFlag;
    for (const auto &e : found)
        get.items.push_back({e.id, e.seriesMasterId, e.changeKey, e.eventType});
    CalText unused;
    GetEventItems(get, unused);
}

void MicrosoftEWSApiAccessor::OnFindEventItemsDone(const MicrosoftEWSFindItemRequestHanlder *handler,
                                                   const KMCalendarAPIErrorInfo_s &record) {
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    if (!handler || !config) return;
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnFindEventItemsDone] return code : " << record.errorCode;
    const CalText &trackingId = handler->request.errorCollectorRequestId;
    uint32_t code = record.errorCode;
    if (code == 0) {
        std::vector<TX_webservice::OutlookCalendarEvent_s> events;
        const int32_t read =
            m_parser.ParseOutCalendarEventInfoForFindItem(handler->responseBody, config->GetEWSServerVersion(), events);
        if (read == EWSParse_NewerServerVersion) {
            EWSFindCalendarEventItemQueryParam again = handler->params;
            again.trackingId = trackingId;
            CalText unused;
            FindEventItem(again, unused);
            return;
        }
        if (read == EWSParse_OK && !events.empty()) {
            GetFoundItems(handler->params.calendarId, trackingId, 0, events);
            return;
        }
        // An answer that could not be read, or a folder or mailbox error, is reported as such, not
        // as an empty calendar.
        if (read != EWSParse_OK) code = static_cast<uint32_t>(read);
    }
    if (m_pCalendarSink)
        m_pCalendarSink->HandleListCalendarEvents(code, trackingId, {}, CalText(), handler->params.calendarId, 0);
}

void MicrosoftEWSApiAccessor::OnListEventInstancesDone(const MicrosoftEWSListInstancesRequestHanlder *handler,
                                                       const KMCalendarAPIErrorInfo_s &record) {
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    if (!handler || !config) return;
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnListEventInstancesDone] return code : " << record.errorCode;
    const CalText &trackingId = handler->request.errorCollectorRequestId;
    uint32_t code = record.errorCode;
    if (code == 0) {
        std::vector<TX_webservice::OutlookCalendarEvent_s> events;
        const int32_t read =
            m_parser.ParseOutCalendarEventInfoForFindItem(handler->responseBody, config->GetEWSServerVersion(), events);
        if (read == EWSParse_OK && !events.empty()) {
            GetFoundItems(handler->params.calendarId, trackingId, 1, events);
            return;
        }
        if (read != EWSParse_OK) code = static_cast<uint32_t>(read);
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleListEventInstances(code, trackingId, {});
}

void MicrosoftEWSApiAccessor::OnGetEventItemsDone(const MicrosoftEWSGetItemsRequestHanlder *handler,
                                                  const KMCalendarAPIErrorInfo_s &record) {
    if (!handler) return;
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnGetEventItemsDone] return code : " << record.errorCode;
    uint32_t code = record.errorCode;
    std::vector<TX_webservice::OutlookCalendarEvent_s> events;
    // An answer that could not be read ends the listing with the reader's code, not as an empty
    // calendar.
    if (code == 0)
        code =
            static_cast<uint32_t>(m_parser.ParseOutCalendarEventDatas(EwsRepairedBody(handler->responseBody), events));
    std::vector<GOOGCalendarEvent_s> converted;
    CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(events, converted, EwsWithAttachments());
    if (!m_pCalendarSink) return;
    const CalText &trackingId = handler->request.errorCollectorRequestId;
    // The occurrences of an instance listing are its result.
    if (handler->params.instanceFlag)
        m_pCalendarSink->HandleListEventInstances(code, trackingId, converted);
    else
        m_pCalendarSink->HandleListCalendarEvents(code, trackingId, converted, CalText(), handler->params.calendarId,
                                                  0);
}

void MicrosoftEWSApiAccessor::OnGetCalendarEventDone(const MicrosoftEWSGetItemRequestHanlder *handler,
                                                     const KMCalendarAPIErrorInfo_s &record) {
    if (!handler) return;
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnGetCalendarEventDone] return code : " << record.errorCode;
    TX_webservice::OutlookCalendarEvent_s outlook;
    const uint32_t code = record.errorCode != 0 ? record.errorCode
                                                : static_cast<uint32_t>(m_parser.ParseOutCalendarEventInfo(
                                                      EwsRepairedBody(handler->responseBody), outlook));
    GOOGCalendarEvent_s event;
    CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(outlook, event, EwsWithAttachments());
    if (m_pCalendarSink) m_pCalendarSink->HandleCalendarEventReqResponse(code, AnswerId(*handler), event);
}

void MicrosoftEWSApiAccessor::OnDeleteCalendarEventDone(const MicrosoftEWSDeleteItemRequestHanlder *handler,
                                                        const KMCalendarAPIErrorInfo_s &record) {
    if (!handler) return;
    PMX_LOG(2) << "[MicrosoftEWSApiAccessor::OnDeleteCalendarEventDone] return code : " << record.errorCode;
    const uint32_t code = record.errorCode != 0
                              ? record.errorCode
                              : static_cast<uint32_t>(m_parser.ParseDeleteItemResponseInfo(handler->responseBody));
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendarEvent(code, AnswerId(*handler));
}

} // namespace kalo_calendarapp
