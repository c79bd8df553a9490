#include "WebService/protocol/kSendReportProtocol.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

#include "WebService/protocol/ProtocolFrame.h"

using namespace kWebService_Biz;

bool kSendReportProtocol::ConstructHttp(kSendReportRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    const std::string domain = m_api->GetWebDomain(false, false).str();
    if (domain.empty()) return false;
    Json::Value root(Json::objectValue);
    Json::Value &texts = root["texts"] = Json::Value(Json::arrayValue);
    for (const auto &t : handler->texts)
        texts.append(t.str());
    Json::Value &list = root["list"] = Json::Value(Json::arrayValue);
    for (const auto &t : handler->list)
        list.append(t.str());
    Json::Value &values = root["values"] = Json::Value(Json::objectValue);
    for (const auto &[k, v] : handler->values)
        values[k.str()] = v.str();
    root["number"] = handler->number;
    root["text10"] = handler->text10.str();
    root["client"] = handler->clientText.str();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string body = Json::writeString(writer, root);
    entity->url = kNet::WithHttpsScheme(domain) + "/nws/kr/1.0/kdm/client/report";
    entity->method = TX_webservice::kHttpPost;
    entity->SetBody(body.data(), static_cast<int32_t>(body.size()), TX_webservice::kBodyJson);
    PMX_LOG(2) << "[kSendReportProtocol::ConstructHttp] body length " << body.size();
    return true;
}

void kSendReportProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kSendReportRequestHandler> frame("[kSendReportProtocol::ParseResponse]", entity);
    if (!frame.handler()) return;
    if (!entity->success) {
        if (frame.handler()->returnCode == 0) frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    Json::Value root;
    if (!frame.ShouldDecode() || !krcweb::ParseJson(entity, root) || !root.isObject() || !root["code"].isInt()) {
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        frame.handler()->success = 0;
        return;
    }
    frame.handler()->returnCode = root["code"].asInt();
}
