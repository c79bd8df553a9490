#include "Calendar/Providers/KaloNWSApiAccessor.h"

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include <pmx/JsonParse.h>
#include <vx/memory_log.h>

namespace kalo_calendarapp {

namespace {

constexpr int kNwsMemoryLogModule = 1001;

// A progress line that also goes to the transport library's memory log, tagged with its place.
void NwsTraceLine(const char *function, const std::string &text) {
    const std::string line = std::string("[KaloNWSApiAccessor.cpp::") + function + "] " + function + text;
    PMX_LOG(2) << line;
    tnx::MEMORY_LOG(kNwsMemoryLogModule, line);
}

constexpr uint32_t kNwsNotSent = 5001; // a follow-up page that could not be sent

void NwsRecord(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, const KMCalendarAPIErrorInfo_s &info) {
    KMCalendarErrorCollector::GetInstance()->AddErrorByReqID(h->request.errorCollectorRequestId, info);
}

} // namespace

void ParseKaloNWSApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *h, KMCalendarAPIErrorInfo_s &info) {
    info.errorExtInfo = "Kalo NWS request, ExternalRequestType: " + std::to_string(h->type);
    info.errorType = 1;
    info.errorCode = static_cast<uint32_t>(h->transportCode);
    if (h->returnCode == 5003) info.errorCode = 5003;
    NwsRecord(h, info);
    if (info.errorCode == 0) {
        info.errorType = 2;
        info.errorCode = h->httpResponseCode == 200 ? 0u : static_cast<uint32_t>(h->httpResponseCode);
        NwsRecord(h, info);
        info.errorType = 10;
        if (h->type == KaloNWS_RegisterImport || h->type == KaloNWS_GetImportStatus || h->type == KaloNWS_UpdateImport)
            if (ParseKaloImportServiceErrorInfo(h->responseBody, info)) NwsRecord(h, info);
        if (info.errorCode == 0) h->returnCode = 0;
    }
    // A transport, HTTP or service error is never reported as success, also when the module left
    // its own result code at 0.
    if (info.errorCode != 0 && h->returnCode == 0) h->returnCode = static_cast<int32_t>(info.errorCode);
    info.errorCode = static_cast<uint32_t>(h->returnCode);
    PMX_LOG(2) << "ParseKaloNWSApiBaseRequest" << " curl ret: " << h->returnCode << " http ret: " << h->httpResponseCode;
}

bool ParseKaloImportServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info) {
    if (body.IsEmpty()) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const std::string &s = body.str();
    if (!Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors)) {
        PMX_LOG(4) << "ParseKaloImportServiceErrorInfo" << " Failed to parse JSON data for:" << errors;
        return false;
    }
    if (!root.isObject() || root["error"].isNull()) return false;
    const Json::Value &error = root["error"];
    if (!error.isObject() || !error.isMember("code") || !error.isMember("message")) return false;
    if (!error["code"].isInt() || !error["message"].isString()) return false;
    const Json::Value &list = error["errors"];
    if (list.isArray() && !list.empty() && list[0].isObject() && list[0]["reason"].isString())
        info.errorReason = list[0]["reason"].asString();
    info.errorCode = static_cast<uint32_t>(error["code"].asInt());
    info.errorMsg = error["message"].asString();
    PMX_LOG(4) << "ParseKaloImportServiceErrorInfo" << " error code:" << error["code"].asInt()
               << " error reason: " << info.errorReason << " error message: " << info.errorMsg;
    return true;
}

KaloNWSApiAccessor::~KaloNWSApiAccessor() {
    m_life.reset();
    if (m_pWebService)
        for (const CalText &id : m_pending) m_pWebService->CancelRequest(id);
    m_pWebService = nullptr;
    m_pCalendarSink = nullptr;
}

template <class Handler, class Param>
bool KaloNWSApiAccessor::SendRequest(const Param *param,
                                     void (KaloNWSApiAccessor::*completion)(const Handler *, const KMCalendarAPIErrorInfo_s &),
                                     TokenKind token, const CalText &listingId, CalText &requestId) {
    auto *handler = new TX_webservice::Callbackable2<Handler>();
    if constexpr (!std::is_same_v<Param, CalendarRevokeSakParam>) {
        if (param) handler->params = *param;
    }
    std::weak_ptr<KaloNWSApiAccessor *> life = m_life;
    IKMCalendarServiceSink *sink = m_pCalendarSink;
    handler->callback = [life, sink, completion](Handler *h) {
        std::shared_ptr<KaloNWSApiAccessor *> self = life.lock();
        if (!self) return; // the accessor is gone
        KaloNWSApiAccessor *accessor = *self;
        accessor->m_pending.erase(h->requestID);
        KMCalendarAPIErrorInfo_s info;
        info.errorCode = 4294967295u;
        ParseKaloNWSApiBaseRequest(h, info);
        if (sink) sink->HandleRequestCompleted(6, h);
        (accessor->*completion)(h, info);
    };
    handler->AddRef();
    bool sent = false;
    do {
        if (!m_pWebService) {
            PMX_LOG(4) << "SendRequest" << "pWebService is nullptr";
            break;
        }
        CalText key;
        bool ready = false;
        const char *notReady = "";
        if (token == TokenKind::KAK) {
            Pmx::Time expiry;
            key = m_pWebService->GetKakToken(expiry);
            ready = !key.IsEmpty() && !expiry.is_null() && expiry >= Pmx::Time::Now();
            notReady = " kak is not ready";
        } else {
            int expired = 1;
            Pmx::Time unused;
            key = token == TokenKind::EAK ? m_pWebService->GetCalendarAPIKey(expired)
                                          : m_pWebService->GetSchedulerAccessKey(expired, unused);
            ready = !key.IsEmpty() && expired == 0;
            notReady = token == TokenKind::EAK ? " eak is not ready" : " sak is not ready";
        }
        if (!ready) {
            NwsTraceLine("SendRequest", notReady);
            break;
        }
        kWebService_Biz::kCalendarAPIRequest_s &request = handler->request;
        request.accessToken = key;
        request.headers.emplace("Content-Type", "application/json");
        handler->tag = "CALENDAR_API_REQUEST";
        request.errorCollectorRequestId =
            (handler->type == KaloNWS_ListUserGroups || handler->type == KaloNWS_ListGroupMembers) ? listingId : CalText();
        request.requestFlag = 1;
        if (handler->type == KaloNWS_StartWatchCalendars || handler->type == KaloNWS_SaveCalendarProvider) {
            request.url = m_pWebService->GetWebDomain(false, false);
            handler->tag = "CALENDAR_KALO_NWS_API_REQUEST";
        } else if (handler->type == KaloNWS_RevokeSAK) {
            request.url = m_pWebService->GetOpenCalendarDomain();
            if (request.url.IsEmpty()) {
                PMX_LOG(4) << "SendRequest" << " openCalendarDomain is empty";
                break;
            }
            // The revoke path is relative to the domain: a domain given without its closing "/"
            // would run into the path's first segment.
            if (!request.url.str().ends_with('/')) request.url += "/";
        } else {
            request.url = CalendarServiceConfigDataHelper::GetInstance()->GetKaloCalendarServiceDomain();
        }
        if (!m_factory.ComposeKaloNWSAPIRequest(handler)) {
            PMX_LOG(4) << "SendRequest" << "compose calendar API type : " << handler->type << " request fails";
            break;
        }
        TX_webservice::ITXCalendarRequestService *service = m_pWebService->GetWebServicePT();
        if (!service) {
            PMX_LOG(4) << "SendRequest" << "pWebServicePT is nullptr";
            break;
        }
        if (!service->EmitCalendarRequest(handler)) {
            PMX_LOG(4) << "SendRequest" << " Failed to emit request, req type: " << handler->type;
            break;
        }
        PMX_LOG(2) << "SendRequest" << " Emit request:" << handler->requestID;
        requestId = handler->requestID;
        m_pending.insert(handler->requestID);
        sent = true;
    } while (false);
    handler->Release();
    return sent;
}

bool KaloNWSApiAccessor::StartWatchCalendars(const StartWatchCalendarsQueryParam_ &query, CalText &requestId) {
    return SendRequest<KaloNWSStartWatchCalendarsRequestHanlder>(&query, &KaloNWSApiAccessor::OnStartWatchCalendarsDone,
                                                                TokenKind::KAK, CalText(), requestId);
}

bool KaloNWSApiAccessor::SaveCalendarProvider(SaveCalendarProviderQueryParam_ &query, CalText &requestId) {
    return SendRequest<KaloNWSSaveCalendarProviderRequestHanlder>(
        &query, &KaloNWSApiAccessor::OnSaveCalendarProviderDone, TokenKind::KAK, CalText(), requestId);
}

bool KaloNWSApiAccessor::ListUserGroups(const ListUserGroupsQueryParam_ &query, const CalText &listingId,
                                        CalText &requestId) {
    return SendRequest<KaloNWSListUserGroupsRequestHanlder>(&query, &KaloNWSApiAccessor::OnListUserGroupsDone,
                                                           TokenKind::EAK, listingId, requestId);
}

bool KaloNWSApiAccessor::ListGroupMembers(const ListGroupMembersQueryParam_ &query, const CalText &listingId,
                                          CalText &requestId) {
    return SendRequest<KaloNWSListGroupMembersRequestHanlder>(&query, &KaloNWSApiAccessor::OnListGroupMembersDone,
                                                             TokenKind::EAK, listingId, requestId);
}

bool KaloNWSApiAccessor::RegisterImport(const CalendarImportQueryParam &query, CalText &requestId) {
    return SendRequest<KaloNWSRegisterImportRequestHanlder>(&query, &KaloNWSApiAccessor::OnRegisterImportDone,
                                                           TokenKind::EAK, CalText(), requestId);
}

bool KaloNWSApiAccessor::GetImportStatus(CalText &requestId) {
    const CalendarImportQueryParam empty;
    return SendRequest<KaloNWSGetImportStatusRequestHanlder>(&empty, &KaloNWSApiAccessor::OnGetImportStatusDone,
                                                            TokenKind::EAK, CalText(), requestId);
}

bool KaloNWSApiAccessor::UpdateImport(const CalendarImportQueryParam &query, CalText &requestId) {
    return SendRequest<KaloNWSUpdateImportRequestHanlder>(&query, &KaloNWSApiAccessor::OnUpdateImportDone,
                                                         TokenKind::EAK, CalText(), requestId);
}

bool KaloNWSApiAccessor::RevokeSAK(const CalendarRevokeSakParam &query, CalText &requestId) {
    return SendRequest<KaloNWSRevokeSAKRequestHanlder>(&query, &KaloNWSApiAccessor::OnRevokeSAKDone, TokenKind::SAK,
                                                      CalText(), requestId);
}

void KaloNWSApiAccessor::OnStartWatchCalendarsDone(const KaloNWSStartWatchCalendarsRequestHanlder *h,
                                                   const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnStartWatchCalendarsDone" << ":" << " return code : " << e.errorCode;
    if (!h) return;
    KMCalendarAPIErrorInfo_s copy = e;
    int interval = -1;
    std::vector<CalText> succeeded, failed, unable;
    if (copy.errorCode == 0) {
        KaloNWSApiParser parser;
        parser.ParseWatchCalendarResponse(h->responseBody, copy.errorCode, interval, succeeded, failed, unable);
    }
    if (copy.errorCode != 0) failed = h->params.calendarIds;
    if (m_pCalendarSink)
        m_pCalendarSink->HandleStartWatchCalendars(copy.errorCode, h->requestID, interval, succeeded, failed, unable);
}

void KaloNWSApiAccessor::OnSaveCalendarProviderDone(const KaloNWSSaveCalendarProviderRequestHanlder *h,
                                                    const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnSaveCalendarProviderDone" << " return code : " << e.errorCode;
    if (h && m_pCalendarSink) m_pCalendarSink->HandleSaveCalendarProvider(e, h->requestID, h->params.calendarInUseType);
}

void KaloNWSApiAccessor::OnRegisterImportDone(const KaloNWSRegisterImportRequestHanlder *h,
                                              const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnRegisterImportDone";
    if (h && m_pCalendarSink) m_pCalendarSink->HandleRegisterImport(e.errorCode, h->requestID, h->responseBody);
    else PMX_LOG(4) << "OnRegisterImportDone" << " handler or m_pCalendarSink is nullptr";
}

void KaloNWSApiAccessor::OnGetImportStatusDone(const KaloNWSGetImportStatusRequestHanlder *h,
                                               const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetImportStatusDone";
    if (h && m_pCalendarSink) m_pCalendarSink->HandleGetImportStatus(e.errorCode, h->requestID, h->responseBody);
    else PMX_LOG(4) << "OnGetImportStatusDone" << " handler or m_pCalendarSink is nullptr";
}

void KaloNWSApiAccessor::OnUpdateImportDone(const KaloNWSUpdateImportRequestHanlder *h,
                                            const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnUpdateImportDone";
    if (h && m_pCalendarSink) m_pCalendarSink->HandleUpdateImport(e.errorCode, h->requestID, h->responseBody);
    else PMX_LOG(4) << "OnUpdateImportDone" << " handler or m_pCalendarSink is nullptr";
}

void KaloNWSApiAccessor::OnRevokeSAKDone(const KaloNWSRevokeSAKRequestHanlder *, const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnRevokeSAKDone" << ":" << " retCode:" << e.errorCode;
}

bool KaloNWSApiAccessor::NextPageAllowed(Paging &paging, const CalText &token, const CalText &listingId) {
    if (!paging.tokens.insert(token).second) {
        PMX_LOG(3) << "KaloNWSApiAccessor: listing " << listingId << " repeats a page token; paging stops";
        return false;
    }
    if (++paging.pages >= kMaxListingPages) {
        PMX_LOG(3) << "KaloNWSApiAccessor: listing " << listingId << " reached " << kMaxListingPages
                   << " pages; paging stops";
        return false;
    }
    return true;
}

void KaloNWSApiAccessor::OnListUserGroupsDone(const KaloNWSListUserGroupsRequestHanlder *h,
                                              const KMCalendarAPIErrorInfo_s &e) {
    if (!h) return;
    NwsTraceLine("OnListUserGroupsDone", " return code : " + std::to_string(e.errorCode));
    const CalText key = h->request.errorCollectorRequestId;
    uint32_t code = e.errorCode;
    if (code == 0) {
        CalText next;
        KaloNWSApiParser parser;
        std::vector<KaloGroupInfo_> &groups = m_groups[key];
        parser.ParseUserGroups(h->responseBody, groups, next);
        PMX_LOG(2) << "OnListUserGroupsDone" << ", count = " << groups.size();
        if (!next.IsEmpty() && NextPageAllowed(m_groupPaging[key], next, key)) {
            ListUserGroupsQueryParam_ params = h->params;
            params.pageToken = next;
            CalText unused;
            if (ListUserGroups(params, key, unused)) {
                NwsTraceLine("OnListUserGroupsDone", " List User Groups is requesting data for the next page!");
                return;
            }
            code = kNwsNotSent; // the follow-up page could not be sent: the listing ends here
        }
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleListUserGroups(code, key, m_groups[key]);
    m_groups.erase(key);
    m_groupPaging.erase(key);
}

void KaloNWSApiAccessor::OnListGroupMembersDone(const KaloNWSListGroupMembersRequestHanlder *h,
                                                const KMCalendarAPIErrorInfo_s &e) {
    if (!h) return;
    NwsTraceLine("OnListGroupMembersDone", " return code : " + std::to_string(e.errorCode));
    const CalText key = h->request.errorCollectorRequestId;
    uint32_t code = e.errorCode;
    if (code == 0) {
        CalText next;
        KaloNWSApiParser parser;
        std::vector<KaloGroupMemberInfo_> &members = m_members[key];
        parser.ParseGroupMembers(h->responseBody, members, next);
        PMX_LOG(2) << "OnListGroupMembersDone" << ", count = " << members.size();
        if (!next.IsEmpty() && NextPageAllowed(m_memberPaging[key], next, key)) {
            ListGroupMembersQueryParam_ params = h->params;
            params.pageToken = next;
            CalText unused;
            if (ListGroupMembers(params, key, unused)) {
                NwsTraceLine("OnListGroupMembersDone",
                             " List User Group Members is requesting data for the next page!");
                return;
            }
            code = kNwsNotSent;
        }
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleListGroupMembers(code, key, m_members[key]);
    m_members.erase(key);
    m_memberPaging.erase(key);
}

} // namespace kalo_calendarapp
