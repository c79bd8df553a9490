#include "WebService/protocol/kKRSmallCallProtocols.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

#include "KaloPresence/rooms.pb.h"
#include "WebService/protocol/ProtocolFrame.h"

namespace proto = us::kalo::web::kr::proto;
using namespace kWebService_Biz;

bool IsMakerWebDomain(const std::string &domain) { return kNet::GetKaloUrlUtils()->IsKaloWebService(domain); }

bool kKRGetHandShakePassiveInfoProtocol::ConstructHttp(kKRGetHandShakePassiveInfoRequestHandler *handler,
                                                       HttpRequestEntity *entity) {
    if (!handler || !entity) {
        PMX_LOG(4) << "ConstructHttp null pointer error.";
        return false;
    }
    if (!m_api) return false;
    PMX_LOG(2) << "ConstructHttp, appType = " << handler->appType
               << ", deviceID = " << krcweb::SecretLength(handler->deviceID) << ", isApply = " << handler->isApply;
    entity->requestFlag = 1;
    const Pmx::CStringT<char> token = handler->tokenChoice ? m_api->GetNwsAccessToken() : m_api->GetKaloSessionID();
    if (token.empty()) {
        PMX_LOG(4) << "ConstructHttp kak is empty.";
        return false;
    }
    entity->sessionToken = token;
    entity->sessionTokenCookieNames.push_back("kak");
    // "http://" is replaced, not prefixed, before the host is checked.
    const std::string domain = kNet::WithHttpsScheme(m_api->GetWebDomain(false, false).str());
    if (!IsMakerWebDomain(domain)) {
        PMX_LOG(2) << "ConstructHttp kalo cookie is sending to non kalo servers";
        return false;
    }
    entity->url = domain + "/nws/kr/2.0/core/handshake";
    entity->method = TX_webservice::kHttpPost;
    proto::Request request;
    proto::DeviceInfo *device = request.mutable_device_info_request()->mutable_device_info();
    device->set_device_id(handler->deviceID.str());
    device->set_app_type(handler->appType);
    request.mutable_hand_shake_request()->set_is_apply(handler->isApply != 0);
    krcweb::SetProtoBody(entity, request);
    return true;
}

void kKRGetHandShakePassiveInfoProtocol::ParseResponse(HttpRequestEntity *entity) {
    if (!entity || !entity->handler) return;
    auto *h = dynamic_cast<kKRGetHandShakePassiveInfoRequestHandler *>(entity->handler);
    if (!h) return;
    h->AddRef();
    h->success = entity->success;
    // Only success is copied: an exchange that failed keeps its code here, so that a failure is
    // never read as a success.
    if (!entity->success) h->returnCode = entity->returnCode != 0 ? entity->returnCode : krcweb::kReplyUnusable;
    if (!entity->replyData || entity->replyLength <= 0 || !entity->success) {
        PMX_LOG(2) << "ParseResponse empty data or not success.";
    } else {
        proto::Response reply;
        if (!krcweb::DecodeReply(entity, reply)) {
            h->returnCode = 100;
            h->success = 0;
            PMX_LOG(2) << "ParseResponse PBFromByteStream not success.";
        } else {
            if (reply.has_result()) h->returnCode = reply.result();
            TX_webservice::KRHandShakePassiveInfo_s &out = h->response_.handShakePassiveInfo;
            if (reply.has_kr_hand_shake_passive_info()) {
                const auto &info = reply.kr_hand_shake_passive_info();
                if (info.has_kr_hand_shake_token()) out.token = info.kr_hand_shake_token();
                if (info.has_tls()) {
                    if (info.tls().has_kr_finger_print()) out.tlsInfo.krFingerPrint = info.tls().kr_finger_print();
                    out.tlsInfo.ipList.reserve(out.tlsInfo.ipList.size() + info.tls().ip_list_size());
                    for (const auto &ip : info.tls().ip_list())
                        out.tlsInfo.ipList.emplace_back(ip);
                }
            }
            PMX_LOG(2) << "ParseResponse, r.result() = " << reply.result()
                       << ", token = " << krcweb::SecretLength(out.token)
                       << ", krFingerPrint = " << krcweb::SecretLength(out.tlsInfo.krFingerPrint)
                       << ", handler_->response_.handShakePassiveInfo.tlsInfo.ipList.size() = "
                       << out.tlsInfo.ipList.size();
        }
    }
    h->Release();
}

bool kKRRemoteCommandAckProtocol::ConstructHttp(kKRRemoteCommandAckHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    const auto &r = handler->request;
    const std::string admin = r.screenshotInfo.adminUserId->str();
    PMX_LOG(2) << "[kKRRemoteCommandAckProtocol::ConstructHttp] , notifyID = " << r.notifyId
               << ", cmdEvent = " << r.cmdEvent << ", result = " << r.result
               << ", admin:" << admin.substr(0, admin.size() / 2)
               << "..., file_size = " << r.screenshotInfo.fileIds.size();
    entity->requestFlag = 1;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/2.0/core/callback";
    proto::Request request;
    proto::RemoteCmdAckRequest *ack = request.mutable_remote_cmd_ack();
    ack->set_rc_notify_id(r.notifyId.str());
    ack->set_cmd_event(r.cmdEvent);
    ack->set_result(r.result);
    proto::TakeScreenShotInfo *shot = ack->mutable_take_screenshot_info();
    shot->set_admin_user_id(admin);
    shot->set_room_user_id(r.screenshotInfo.roomUserId->str());
    shot->set_device_id(r.screenshotInfo.deviceId->str());
    for (const auto &id : r.screenshotInfo.fileIds)
        shot->add_file_ids(id.str());
    krcweb::SetProtoBody(entity, request);
    return true;
}

void kKRRemoteCommandAckProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRRemoteCommandAckHandler> frame("[kKRRemoteCommandAckProtocol::ParseResponse]", entity, false);
    if (!frame.ShouldDecode()) return;
    PMX_LOG(2) << "[kKRRemoteCommandAckProtocol::ParseResponse] , responseCode = "
               << std::string(reinterpret_cast<const char *>(entity->replyData), entity->replyLength);
}

bool kKRCertWarningTestProtocol::ConstructHttp(kKRCertWarningTestRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRCertWarningTestProtocol::ConstructHttp]:, handler->request.url = " << handler->request.url
               << ", handler->request.hostName = " << handler->request.hostName;
    std::string target;
    kNet::UrlParts parts;
    if (!handler->request.url.empty() && kNet::SplitUrl(handler->request.url.str(), parts) && !parts.host.empty()) {
        const bool v6 = parts.host.find(':') != std::string::npos;
        // The port the URL names is kept: the probe tests the server the URL names.
        target = parts.scheme + "://" + (v6 ? "[" + parts.host + "]" : parts.host) +
                 (parts.port ? ":" + std::to_string(parts.port) : std::string());
    } else if (handler->request.hostName.length() > 2) {
        std::string host = handler->request.hostName.str();
        if (host.rfind("*.", 0) == 0) host.erase(0, 2);
        target = "https://" + host;
    }
    if (target.empty()) return false;
    entity->requestFlag = 0;
    entity->url = target;
    entity->method = TX_webservice::kHttpGet;
    entity->extraSwitch = 0;
    return true;
}

void kKRCertWarningTestProtocol::ParseResponse(HttpRequestEntity *entity) {
    if (!entity || !entity->handler) return;
    entity->handler->AddRef();
    entity->handler->success = 1;
    entity->handler->returnCode = entity->returnCode;
    entity->handler->transportCode = entity->replyTransportCode;
    if (entity->returnCode == TX_webservice::kReturnCodeCertificateRefused || entity->replyTransportCode == 60 ||
        entity->replyTransportCode == 91)
        entity->handler->success = 0;
    entity->handler->Release();
}
