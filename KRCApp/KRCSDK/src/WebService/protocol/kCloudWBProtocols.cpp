#include "WebService/protocol/kCloudWBProtocols.h"

#include <cstring>
#include <json/json.h>
#include <pmx/Logging.h>

#include "WebService/protocol/ProtocolFrame.h"
#include "meeting.pb.h"

namespace webapp = com::tarnix::webapp::proto;
using namespace kWebService_Biz;

void kCloudWBProtocol::Init(TX_webservice::ITXWebServiceAPI *api) {
    kKRBaseProtocol::Init(api);
    m_cloudWBApi = api;
}

void kCloudWBProtocol::Uninit() {
    kKRBaseProtocol::Uninit();
    m_cloudWBApi = nullptr;
}

bool kCloudWBProtocol::ConstructHttp(kCloudWBDocIdRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_cloudWBApi) return false;
    TX_webservice::ITXCloudWBService *wb = m_cloudWBApi->GetCloudWBService();
    if (!wb) return false;
    entity->headers["km_wb_client_kak"] = wb->GetClientToken();
    entity->headers["Content-Type"] = "application/json";
    // The caller's headers never replace the two above (nor one another's earlier entry).
    for (const auto &[name, value] : handler->extraHeaders)
        if (!name.empty()) entity->headers.emplace(name, value);
    entity->SetBody("{}", 2, TX_webservice::kBodyJson);
    entity->url = wb->GetBaseUrl() + "/api/v1/license/documents?constraint=true";
    return true;
}

void kCloudWBProtocol::ParseDocIdResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kCloudWBDocIdRequestHandler> frame("ParseDocIdResponse", entity, false);
    if (!frame.ShouldDecode()) return;
    kCloudWBDocIdRequestHandler *h = frame.handler();
    Json::Value root;
    if (!krcweb::ParseJson(entity, root)) {
        PMX_LOG(4) << "ParseDocIdResponse, Error, failed to parse jason data";
        h->returnCode = krcweb::kReplyUnusable;
        return;
    }
    // A code that is not a number the web could give (negative, text) is an unusable reply.
    if (!root.isObject() || !root.isMember("errorCode") || !root["errorCode"].isUInt()) {
        h->returnCode = krcweb::kReplyUnusable;
        return;
    }
    const unsigned code = root["errorCode"].asUInt();
    if (code != 0) {
        h->returnCode = static_cast<int32_t>(code);
        return;
    }
    const Json::Value &result = root["result"];
    if (result.isObject()) h->docId = result["docId"].isString() ? result["docId"].asString() : std::string();
    h->returnCode = 0;
}

bool kRefreshTokenWithKDMTokenProtocol::ConstructHttp(kRefreshTokenWithKDMTokenRequestHandler *handler,
                                                      HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kRefreshTokenWithKDMTokenProtocol::ConstructRequest]";
    if (!m_api->GetCloudWBService()) return false;
    entity->requestFlag = 1;
    entity->requestCategory = handler->requestCategory;
    entity->url = m_api->GetWebDomain(false, false) + "/user/api/kdm/refresh_token";
    entity->formParams["kdmToken"] = handler->kdmToken;
    entity->formParams["kaloToken"] = handler->kaloToken;
    return true;
}

void kRefreshTokenWithKDMTokenProtocol::ParseResponse(HttpRequestEntity *entity) {
    PMX_LOG(2) << "ParseResponse in";
    if (!entity || !entity->handler) return;
    auto *h = dynamic_cast<kRefreshTokenWithKDMTokenRequestHandler *>(entity->handler);
    if (!h) return;
    h->AddRef();
    // Only the outcome flag is taken from the transport; the handler's code is set by the reply alone.
    h->success = entity->success;
    webapp::Response reply;
    if (!entity->replyData || entity->replyLength <= 0 || !entity->success) {
        PMX_LOG(2) << "ParseResponse empty data or not success.";
    } else if (!krcweb::DecodeReply(entity, reply)) {
        h->returnCode = 6;
        h->success = 0;
    } else {
        for (const webapp::KeyValOption &t : reply.keyvaloptions()) {
            // Each text ends at its first NUL, as the options' readers take them.
            const char *key = t.key().c_str();
            const char *val = t.val().c_str();
            PMX_LOG(1) << "[kRefreshTokenWithKDMTokenProtocol::ParseResponse111] t.key() " << key
                       << " t.val() length:" << std::strlen(val);
            TX_webservice::KRKeyValueOption_s option;
            if (t.has_key()) option.key = Pmx::CStringT<char>(key);
            if (t.has_val()) option.value = Pmx::CStringT<char>(val);
            h->options.push_back(std::move(option));
        }
        if (reply.has_result()) h->result = reply.result();
        if (reply.has_kalotoken()) h->newKaloToken = Pmx::CSensitiveStringT<char>(reply.kalotoken());
    }
    h->Release();
}
