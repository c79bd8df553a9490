#include "WebService/protocol/kKRAssignCalendarProtocol.h"

#include <pmx/Logging.h>

#include "WebService/protocol/ProtocolFrame.h"

using kWebService_Biz::kKRAssignCalendarRequestHandler;

bool kKRAssignCalendarProtocol::ConstructHttp(kKRAssignCalendarRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    if (handler->request.roomEmail.empty()) {
        PMX_LOG(4) << "[kKRAssignCalendarProtocol::ConstructHttp] roomEmail is empty.";
        return false;
    }
    if (static_cast<uint32_t>(handler->request.actionType) > 1) {
        PMX_LOG(4) << "[kKRAssignCalendarProtocol::ConstructHttp] actionType is illegal.";
        return false;
    }
    entity->requestFlag = 1;
    entity->requestCategory = handler->request.option;
    // The web refuses this call without the user's session, and the module attaches no session
    // cookie by the flag alone: the token goes with the call.
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/krc/calendar/assign";
    entity->method = TX_webservice::kHttpPost;
    Json::Value body;
    body["roomEmail"] = handler->request.roomEmail.str();
    body["actionType"] = handler->request.actionType;
    body["calendarType"] = handler->request.calendarType;
    if (!handler->request.serviceId.empty()) body["serviceId"] = handler->request.serviceId.str();
    if (!handler->request.resourceId.empty()) body["resourceId"] = handler->request.resourceId.str();
    if (!handler->request.resourceEmail.empty()) body["resourceEmail"] = handler->request.resourceEmail.str();
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), body);
    entity->SetBody(text.data(), static_cast<int32_t>(text.size()), TX_webservice::kBodyJson);
    return true;
}

void kKRAssignCalendarProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRAssignCalendarRequestHandler> frame("[kKRAssignCalendarProtocol::ParseResponse]", entity);
    kKRAssignCalendarRequestHandler *h = frame.handler();
    if (!h) return;
    if (!frame.ShouldDecode()) {
        // An exchange that ended without a reply to read (transport or HTTP failure, or an empty
        // success) is not a success.
        if (h->returnCode == 0) h->returnCode = krcweb::kReplyUnusable;
        return;
    }
    Json::Value reply;
    if (!krcweb::ParseJson(entity, reply)) {
        PMX_LOG(4) << "[kKRAssignCalendarProtocol::ParseResponse] Error, failed to parse jason data";
        h->returnCode = krcweb::kReplyUnusable;
        return;
    }
    if (!reply.isObject() || !reply["code"].isInt() || reply["code"].isBool()) {
        PMX_LOG(4) << "[kKRAssignCalendarProtocol::ParseResponse] Error, code is invalidate";
        h->returnCode = krcweb::kReplyUnusable;
        return;
    }
    const int code = reply["code"].asInt();
    if (code != 0 && reply["message"].isString())
        PMX_LOG(4) << "[CTXWebService::ParseKRNwsAssignCalendarRequestResponse] Error, " << reply["message"].asString();
    const Json::Value &data = reply["data"];
    if (code == 0 && data.isObject()) {
        auto text = [&](const char *name) {
            return data[name].isString() ? Pmx::CStringT<char>(data[name].asString()) : Pmx::CStringT<char>();
        };
        h->response.resourceId = text("resourceId");
        h->response.resourceName = text("resourceName");
        h->response.resourceEmail = text("resourceEmail");
        h->response.serviceId = text("serviceId");
    }
    h->response.actionType = h->request.actionType;
    h->response.calendarType = h->request.calendarType;
    h->returnCode = code;
}
