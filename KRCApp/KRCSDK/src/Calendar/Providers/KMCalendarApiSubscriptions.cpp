// The maker calendar accessor's change subscriptions and raw HTTP requests.

#include <pmx/Logging.h>

#include "Calendar/Parsers/KaloCalendarApiParser.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/KaloCalendarSendFrame.h"
#include "Calendar/Providers/MyKaloCalendarAPIRequest.h"

namespace kalo_calendarapp {

// The frame cancels the pending requests; a completion the module delivers anyway finds the life
// token gone.
KMCalendarApiAccessor::~KMCalendarApiAccessor() { m_life.reset(); }

int KMCalendarApiAccessor::CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId) {
    auto done = [this](const KaloCreateSubScriptionRequestHandler *h, const KMCalendarAPIErrorInfo_s &e) {
        OnCreateSubScriptionDone(h, e);
    };
    return kalo_calendarapp::SendRequest<KaloCreateSubScriptionRequestHandler>(
               query, done, m_pWebServiceAPI, m_kaloFactory, m_pCalendarSink, requestId, CalText(), m_life)
               ? 1
               : 0;
}

int KMCalendarApiAccessor::SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId) {
    auto done = [this](const KaloSendHttpReqRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e) {
        OnSendHttpRequestDone(h, e);
    };
    return kalo_calendarapp::SendRequest<KaloSendHttpReqRequestHanlder>(query, done, m_pWebServiceAPI, m_kaloFactory,
                                                                        m_pCalendarSink, requestId, CalText(), m_life)
               ? 1
               : 0;
}

int KMCalendarApiAccessor::SetKaloCalendarAccessToken(TX_webservice::CalendarAPIBaseRequest *request) {
    if (!request || !m_pWebServiceAPI) return 0;
    int expired = 1;
    const CalText key = m_pWebServiceAPI->GetCalendarAPIKey(expired);
    if (key.IsEmpty() || expired != 0) {
        PMX_LOG(4) << "SetKaloCalendarAccessToken"
                   << " eak is Empty or expired. eak length : " << key.GetLength() << " , isEakExpired : " << expired;
        return 0;
    }
    request->domain = CalendarServiceConfigDataHelper::GetInstance()->GetKaloCalendarServiceDomain();
    request->accessToken = key;
    request->tokenKind = 1;
    request->capability = GetKaloCalendarCapabilityStr();
    return 1;
}

int KMCalendarApiAccessor::StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIStopSubScriptionRequest>(
        "StopSubScription", &KMCalendarApiAccessor::OnStopSubScriptionDone,
        [&query](TX_webservice::KaloCalendarAPIStopSubScriptionRequest &request) {
            request.id = query.id;
            request.resourceId = query.resourceId;
        },
        requestId);
}

void KMCalendarApiAccessor::OnStopSubScriptionDone(
    const TX_webservice::KaloCalendarAPIStopSubScriptionRequest *request) {
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnStopSubScriptionDone]";
    if (!request) return;
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnStopSubScriptionDone] return code : " << request->resultCode;
    delete request;
}

void KMCalendarApiAccessor::OnCreateSubScriptionDone(const KaloCreateSubScriptionRequestHandler *handler,
                                                     const KMCalendarAPIErrorInfo_s &error) {
    PMX_LOG(2) << "OnCreateSubScriptionDone"
               << " return code: " << error.errorCode;
    if (!handler) return;
    int32_t ttl = -1;
    // The time to live of the answer's first watch; -1 when the answer has none.
    if (error.errorCode == 0)
        KaloCalendarApiParser::ParseKaloSubscriptionTimeValidityInterval(handler->responseBody, ttl);
    if (m_pCalendarSink) m_pCalendarSink->HandleCreateSubScription(error.errorCode, ttl);
}

void KMCalendarApiAccessor::OnSendHttpRequestDone(const KaloSendHttpReqRequestHanlder *handler,
                                                  const KMCalendarAPIErrorInfo_s &error) {
    PMX_LOG(2) << "OnSendHttpRequestDone"
               << ":"
               << " errCode: " << error.errorCode << ", errMsg: " << error.errorMsg;
    if (handler && m_pCalendarSink) {
        m_pCalendarSink->HandleSendHttpRequest(error.errorCode, handler->requestID, handler->responseBody);
        return;
    }
    PMX_LOG(4) << "OnSendHttpRequestDone"
               << ":"
               << " Handler or m_pCalendarSink is nullptr";
}

} // namespace kalo_calendarapp
