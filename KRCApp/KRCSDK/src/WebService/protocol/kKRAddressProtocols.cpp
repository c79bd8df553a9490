#include "WebService/protocol/kKRAddressProtocols.h"

#include <string>

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmxbiz/PmxBiz.h>

#include "WebService/protocol/ProtocolFrame.h"
#include "WebService/protocol/kKRSmallCallProtocols.h"
#include "meeting.pb.h"

namespace webapp = com::tarnix::webapp::proto;
using namespace kWebService_Biz;

bool kKRUpdateAddressProtocol::ConstructHttp(kKRUpdateAddressRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity) {
        PMX_LOG(4) << "ConstructHttp null pointer error.";
        return false;
    }
    if (!m_api) return false;
    PMX_LOG(2) << "ConstructHttp, ip = " << krcweb::SecretLength(handler->ip);
    entity->requestFlag = 1;
    entity->requestCategory = handler->requestOption;
    entity->moduleFlag = 1;
    entity->moduleText = "ReleasenoteAndUpdateAddress";
    const std::string domain = kNet::WithHttpsScheme(m_api->GetWebDomain(false, false).str());
    if (!IsMakerWebDomain(domain)) {
        PMX_LOG(2) << "ConstructHttp kalo cookie is sending to non kalo servers";
        return false;
    }
    if (handler->ip.empty() || handler->schema.empty() || handler->port == 0) {
        PMX_LOG(4) << "ConstructHttp addr/schema/port is empty.";
        return false;
    }
    webapp::Request request;
    webapp::KaloPresence *presence = request.mutable_kalopresence();
    presence->set_flag_13(true);
    webapp::KRTLS *tls = presence->mutable_kr_tls();
    tls->set_kr_finger_print(handler->fp.str());
    PMX_LOG(2) << "ConstructHttp, fp = " << krcweb::SecretLength(handler->fp);
    for (const auto &ip : handler->ipList) {
        tls->add_ip_list(ip.str());
        PMX_LOG(2) << ", ip = " << krcweb::SecretLength(ip);
    }
    krcweb::SetProtoBody(entity, request);
    // The address is one query value, percent-encoded; the product version goes as it is.
    const std::string address = handler->schema.str() + handler->ip.str() + ":" + std::to_string(handler->port);
    entity->url = domain + "/kalopresence/v2/update_addr?addr=" + kNet::PercentEncode(address) +
                  "&cv=" + pmxbiz::GetProductVersion();
    entity->method = TX_webservice::kHttpPost;
    return true;
}

void kKRUpdateAddressProtocol::ParseResponse(HttpRequestEntity *entity) {
    if (!entity) {
        PMX_LOG(4) << "ParseResponse reqEntity_ is null";
        return;
    }
    auto *h = dynamic_cast<kKRUpdateAddressRequestHandler *>(entity->handler);
    if (!h) {
        PMX_LOG(4) << "ParseResponse handler_ is null";
        return;
    }
    h->AddRef();
    h->success = entity->success;
    // A failed exchange is never read as a success: it keeps the transport's code.
    if (!entity->success) h->returnCode = entity->returnCode != 0 ? entity->returnCode : krcweb::kReplyUnusable;
    webapp::Response reply;
    if (!entity->replyData || entity->replyLength <= 0 || !entity->success) {
        PMX_LOG(4) << "ParseResponse empty data or not success.";
    } else if (!krcweb::DecodeReply(entity, reply)) {
        h->returnCode = 100;
        h->success = 0;
        PMX_LOG(4) << "ParseResponse PBFromByteStream failed.";
    } else {
        if (reply.has_result()) h->returnCode = reply.result();
        const webapp::UserProfile &profile = reply.profile();
        if (profile.has_roomaddr()) h->address = profile.roomaddr();
        if (profile.has_roomtoken()) h->roomToken = Pmx::CSensitiveStringT<char>(profile.roomtoken());
        if (profile.has_roomlimitedtoken()) h->limitedToken = Pmx::CSensitiveStringT<char>(profile.roomlimitedtoken());
        // The reply's 64-bit number (field 47): 0 when absent; a value other than 0 is also kept
        // in the optional copy.
        h->webValue = reply.has_value_47() ? reply.value_47() : 0;
        if (h->webValue != 0) h->webValueCopy = h->webValue;
        if (profile.has_kr_hand_shake_public_info()) {
            const auto &info = profile.kr_hand_shake_public_info();
            for (const auto &k : info.krhandshakepublickey_1())
                h->keys.push_back({k.has_public_key() ? k.public_key() : std::string(),
                                   k.has_version() ? k.version() : std::string()});
            for (const auto &a : info.krhandshakeaudience_2())
                h->audiences.emplace_back(a.aud());
            for (const auto &a : info.krhandshakeaction_3())
                h->actions.emplace_back(a.action());
        }
        PMX_LOG(2) << "ParseResponse, r.result() = " << reply.result()
                   << ", address = " << krcweb::SecretLength(h->address)
                   << ", roomtoken = " << krcweb::SecretLength(h->roomToken)
                   << ", limitedToken = " << krcweb::SecretLength(h->limitedToken) << ", keys_size = " << h->keys.size()
                   << ", audiences_size = " << h->audiences.size() << ", actions_size = " << h->actions.size();
    }
    h->Release();
}

bool kKRUploadPublicKeyProtocol::ConstructHttp(kKRUploadPublicKeyRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRUploadPublicKeyProtocol::ConstructRequest] PublicKey length:" << handler->publicKey.length()
               << ", retry time:" << handler->retryTime;
    entity->requestFlag = 1;
    entity->requestCategory = handler->requestOption;
    entity->method = TX_webservice::kHttpPost;
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/room/krcsdk/add/info";
    if (handler->retryTime != 0) entity->timeValueMs = 5000;
    Json::Value body(Json::objectValue);
    body["publicKey"] = handler->publicKey.str();
    body["encryptInfo"] = handler->encryptInfo.str();
    krcweb::SetJsonBody(entity, body);
    return true;
}

void kKRUploadPublicKeyProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRUploadPublicKeyRequestHandler> frame("[kKRUploadPublicKeyProtocol::ParseResponse]", entity);
    if (!frame.ShouldDecode()) return;
    Json::Value root;
    if (!krcweb::ParseJson(entity, root)) {
        PMX_LOG(4) << "[kKRUploadPublicKeyProtocol::ParseResponse] Error, failed to parse jason data";
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    frame.handler()->returnCode =
        root.isObject() && root["code"].isInt() ? root["code"].asInt() : krcweb::kReplyUnusable;
}
