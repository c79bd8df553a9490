#include "WebService/protocol/kKRPairingSideProtocols.h"

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmx/Time.h>

#include "KaloPresence/rooms.pb.h"
#include "WebService/protocol/ProtocolFrame.h"
#include "WebService/protocol/kKRSmallCallProtocols.h"
#include "meeting.pb.h"

namespace proto = us::kalo::web::kr::proto;
namespace webapp = com::tarnix::webapp::proto;
using namespace kWebService_Biz;

namespace {
// The web domain of the API, "https://" in front when it has no scheme ("http://" is replaced).
std::string HttpsDomain(TX_webservice::ITXWebServiceAPI *api) {
    return kNet::WithHttpsScheme(api->GetWebDomain(false, false).str());
}

// A failed exchange keeps its code; one that failed without a code is never read as success.
template <class H> void KeepFailure(H *h) {
    if (h && !h->success && h->returnCode == 0) h->returnCode = krcweb::kReplyUnusable;
}
} // namespace

// ---- Public handshake information ----

bool kKRGetHandShakePublicInfoProtocol::ConstructHttp(kKRGetHandShakePublicInfoRequestHandler *handler,
                                                      HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) {
        PMX_LOG(4) << "ConstructHttp null pointer error.";
        return false;
    }
    const TX_webservice::KRNewDeviceInfoRequest_s &device = handler->request;
    PMX_LOG(2) << "ConstructHttp, isLogin = " << handler->isLogin
               << ", appType = " << (device.present && device.info.app_type ? *device.info.app_type : 0);
    entity->requestFlag = 1;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    const std::string domain = HttpsDomain(m_api);
    if (!IsMakerWebDomain(domain)) {
        PMX_LOG(2) << "ConstructHttp kalo cookie is sending to non kalo servers";
        return false;
    }
    entity->url = domain + (handler->isLogin ? "/nws/kr/2.0/core/handshake/public/key"
                                             : "/nws/kr/2.0/core/handshake/unlogin/public/key");
    proto::Request request;
    ConvertToProtoData(request, handler->request);
    krcweb::SetProtoBody(entity, request);
    entity->method = TX_webservice::kHttpGet;
    return true;
}

void kKRGetHandShakePublicInfoProtocol::ConvertToProtoData(proto::Request &out,
                                                           const TX_webservice::KRNewDeviceInfoRequest_s &in) const {
    proto::DeviceInfoRequest *info = out.mutable_device_info_request();
    if (in.opType != TX_webservice::KRNewDeviceInfoOpType_None) info->set_value_1(in.opType);
    if (!in.present) return;
    const TX_webservice::KRNewDeviceInfo_s &device = in.info;
    proto::DeviceInfo *d = info->mutable_device_info();
    if (device.device_id) d->set_device_id(device.device_id->str());
    if (device.os) d->set_os(device.os->str());
    if (device.os_version) d->set_os_version(device.os_version->str());
    if (device.app_type) d->set_app_type(*device.app_type);
    if (device.app_version) d->set_app_version(device.app_version->str());
}

void kKRGetHandShakePublicInfoProtocol::FromProtoData(const proto::KRHandShakePublicInfo &in,
                                                      TX_webservice::KRHandShakePublicInfo_s &out) const {
    for (const auto &k : in.keys())
        out.keys.push_back(
            {k.has_public_key() ? k.public_key() : std::string(), k.has_version() ? k.version() : std::string()});
    for (const auto &a : in.audiences())
        out.audiences.emplace_back(a.aud());
    for (const auto &a : in.actions())
        out.actions.emplace_back(a.action());
}

void kKRGetHandShakePublicInfoProtocol::ParseResponse(HttpRequestEntity *entity) {
    if (!entity || !entity->handler) return;
    auto *h = dynamic_cast<kKRGetHandShakePublicInfoRequestHandler *>(entity->handler);
    if (!h) return;
    h->AddRef();
    h->success = entity->success;
    if (!entity->success) h->returnCode = entity->returnCode != 0 ? entity->returnCode : krcweb::kReplyUnusable;
    if (!entity->replyData || entity->replyLength <= 0 || !entity->success) {
        PMX_LOG(2) << "ParseResponse empty data or not success.";
    } else {
        proto::Response reply;
        if (!krcweb::DecodeReply(entity, reply)) {
            h->returnCode = 100;
            h->success = 0;
        } else {
            if (reply.has_kr_hand_shake_public_info()) FromProtoData(reply.kr_hand_shake_public_info(), h->publicInfo);
            if (reply.has_result()) h->returnCode = reply.result();
            PMX_LOG(2) << "ParseResponse, result = " << h->returnCode
                       << ", \"keys size:\" = " << h->publicInfo.keys.size()
                       << ", \"audiences size:\" = " << h->publicInfo.audiences.size()
                       << ", \"actions size:\" = " << h->publicInfo.actions.size();
        }
    }
    h->Release();
}

// ---- MQTT connection information ----

bool kKRGetMQTTServerProtocol::ConstructHttp(kKRGetMQTTServerRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    entity->requestFlag = 1;
    entity->requestCategory = handler->requestOption;
    entity->timeValueMs = handler->retryWaitMs;
    if (handler->deviceId.empty()) return false;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/room/ce/connection/info";
    entity->method = TX_webservice::kHttpPost;
    entity->formParams["deviceId"] = handler->deviceId;
    return true;
}

void kKRGetMQTTServerProtocol::ParseResponse(HttpRequestEntity *entity) {
    if (!m_api || !m_api->IsRequestCurrent(entity)) return; // a reply of a call no longer current is dropped
    krcweb::ReplyFrame<kKRGetMQTTServerRequestHandler> frame("ParseResponse", entity);
    if (!frame.handler()) return;
    KeepFailure(frame.handler());
    if (!frame.ShouldDecode()) return;
    proto::Response reply;
    if (!krcweb::DecodeReply(entity, reply) || !reply.has_mqtt_connection_info()) {
        PMX_LOG(4) << "ParseResponse, no mqtt connection info";
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    const auto &info = reply.mqtt_connection_info();
    if (info.has_client_id()) frame.handler()->clientId = info.client_id();
    if (info.has_server_url()) frame.handler()->serverUrl = info.server_url();
    if (info.has_token()) frame.handler()->token = Pmx::CSensitiveStringT<char>(info.token());
}

// ---- Pair key of the meeting client ----

bool kKRGetPairCodeForKaloClientProtocol::ConstructHttp(kKRGetPairCodeForKaloClientRequestHandler *handler,
                                                        HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRGetPairCodeForKaloClientProtocol::ConstructHttp] ";
    entity->requestFlag = 1;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) +
                  (handler->isRefresh ? "/nws/kr/1.0/core/pairkey/refresh" : "/nws/kr/1.0/core/pairkey/get");
    entity->method = TX_webservice::kHttpPost;
    return true;
}

void kKRGetPairCodeForKaloClientProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRGetPairCodeForKaloClientRequestHandler> frame("ParseResponse", entity, false);
    if (!frame.handler()) return;
    KeepFailure(frame.handler());
    if (!frame.ShouldDecode()) return;
    auto *h = frame.handler();
    h->returnCode = krcweb::kReplyUnusable;
    proto::Response reply;
    if (!krcweb::DecodeReply(entity, reply)) {
        PMX_LOG(4) << "[kKRGetPairCodeForKaloClientProtocol::ParseResponse] response parse failed";
        return;
    }
    if (reply.has_pair_key_info()) {
        const auto &info = reply.pair_key_info();
        if (info.has_key()) h->pairKey = Pmx::CSensitiveStringT<char>(info.key());
        if (info.has_key_number()) h->keyNumber = info.key_number();
        if (info.has_pair_limit_token()) h->pairLimitToken = Pmx::CSensitiveStringT<char>(info.pair_limit_token());
    }
    h->returnCode = reply.has_result() ? reply.result() : 0;
}

// ---- Companion pairing token ----

bool kKRCompanionPairMainKRProtocol::ConstructHttp(kKRCompanionPairMainKRRequestHandler *handler,
                                                   HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRCompanionPairMainKRProtocol::ConstructHttp] sharingKey length:" << handler->sharingKey.length();
    entity->requestFlag = 1;
    entity->requestCategory = handler->requestOption;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) + "/kp/kalotoken/get";
    entity->method = TX_webservice::kHttpPost;
    webapp::Request request;
    request.mutable_appdeviceinfo()->set_device_id(handler->deviceId.str());
    request.mutable_kalopresence()->set_skey(handler->sharingKey.str());
    krcweb::SetProtoBody(entity, request);
    return true;
}

void kKRCompanionPairMainKRProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRCompanionPairMainKRRequestHandler> frame("ParseResponse", entity, false);
    if (!frame.handler()) return;
    KeepFailure(frame.handler());
    if (!frame.ShouldDecode()) return;
    auto *h = frame.handler();
    h->returnCode = krcweb::kReplyUnusable;
    webapp::Response reply;
    if (!krcweb::DecodeReply(entity, reply)) {
        PMX_LOG(4) << "[kKRCompanionPairMainKRProtocol::ParseResponse] response parse failed";
        return;
    }
    if (reply.has_kalotoken()) h->kaloToken = Pmx::CSensitiveStringT<char>(reply.kalotoken());
    h->returnCode = reply.has_result() ? reply.result() : 0;
}

// ---- Check of a third-party controller's room token ----

bool kKRVerifyThirdPartyKRCTokenProtocol::ConstructHttp(kKRVerifyThirdPartyKRCTokenRequestHandler *handler,
                                                        HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRVerifyThirdPartyKRCTokenProtocol::ConstructHttp] roomToken length:"
               << handler->roomToken.length();
    entity->requestFlag = 1;
    entity->requestCategory = handler->requestOption;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/room/krcsdk/verify/token";
    entity->method = TX_webservice::kHttpPost;
    Json::Value body;
    body["roomToken"] = handler->roomToken.str();
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), body);
    entity->SetBody(text.data(), static_cast<int32_t>(text.size()), TX_webservice::kBodyJson);
    return true;
}

void kKRVerifyThirdPartyKRCTokenProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRVerifyThirdPartyKRCTokenRequestHandler> frame("ParseResponse", entity, false);
    if (!frame.handler()) return;
    KeepFailure(frame.handler());
    if (!frame.ShouldDecode()) return;
    Json::Value reply;
    if (!krcweb::ParseJson(entity, reply)) {
        PMX_LOG(4) << "[kKRVerifyThirdPartyKRCTokenProtocol::ParseResponse] reply is not JSON, length "
                   << entity->replyLength;
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    frame.handler()->returnCode = reply.isObject() && reply["code"].isInt() && !reply["code"].isBool()
                                      ? reply["code"].asInt()
                                      : krcweb::kReplyUnusable;
}

// ---- Event report ----

void kReportEventProtocol::ToProtoData(const kKaloPresenceEventInfo_s &e, webapp::KaloPresence *out) const {
    if (e.type >= 0 && e.type <= 5) out->set_event(static_cast<webapp::KaloPresence_Event>(e.type));
    out->set_value_3(e.number);
    if (!e.userId.empty()) out->set_userid(e.userId.str());
    if (!e.meetingId.empty()) out->set_meetingid(e.meetingId.str());
    if (!e.accountId.empty()) out->set_accountid(e.accountId.str());
    if (!e.roomName.empty()) out->set_roomname(e.roomName.str());
    if (e.count > 0) out->set_value_11(e.count);
    const int64_t nowMs = Pmx::Time::Now().ToMicrosecondsSinceEpoch() / 1000000 * 1000;
    for (const kKaloPresenceAlertItem_s &a : e.alerts) {
        webapp::KaloPresence_Alert *alert = out->add_alerts();
        if (webapp::KaloPresence_AlertName_IsValid(a.alertName))
            alert->set_alertname(static_cast<webapp::KaloPresence_AlertName>(a.alertName));
        if (a.valueKind >= 0 && a.valueKind <= 2)
            alert->set_valuetype(static_cast<webapp::KaloPresence_AlertValueType>(a.valueKind));
        if (a.valueKind & 1) alert->set_intvalue(a.intValue);
        if ((a.valueKind & 2) && !a.strValue.empty()) alert->set_strvalue(a.strValue.str());
        alert->set_timestamp(nowMs);
        if (a.alertNumber != -1) alert->set_value_6(a.alertNumber);
        if (!a.deviceId.empty()) alert->set_deviceid(a.deviceId.str());
        if (!a.detailMsg.empty()) alert->set_detailmsg(a.detailMsg.str());
        webapp::KaloPresence_MicQuality *mic = alert->mutable_micquality();
        if (a.micQuality[1] >= 60) {
            mic->set_value_1(a.micQuality[0]);
            mic->set_value_2(a.micQuality[1]);
            mic->set_value_3(a.micQuality[2]);
        }
        webapp::KaloPresence_Occupancy *occupancy = alert->mutable_occupancy();
        if (a.hasOccupancy) {
            if (a.occupancyState >= 0 && a.occupancyState <= 2)
                occupancy->set_occupancytype(
                    static_cast<webapp::KaloPresence_Occupancy_OccupancyType>(a.occupancyState));
            occupancy->set_value_2(a.occupancyFirst);
            occupancy->set_value_3(a.occupancySecond);
        }
    }
    if (e.hasPosition) {
        out->mutable_humanpositioninfo()->set_value_1(e.positionValue);
        out->mutable_humanpositioninfo()->set_value_2(e.positionNumber);
    }
}

bool kReportEventProtocol::ConstructHttp(kReportEventHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) {
        PMX_LOG(4) << "[kReportEventProtocol::ConstructHttp], handler = " << static_cast<const void *>(handler)
                   << ", reqEntity = " << static_cast<const void *>(entity)
                   << ", m_TXWebService = " << static_cast<const void *>(m_api);
        return false;
    }
    const auto &r = handler->request;
    PMX_LOG(2) << "[kReportEventProtocol::ConstructHttp], handler->request.retryTimes = " << r.retryTimes;
    entity->requestFlag = 1;
    handler->requestOption = r.option;
    entity->requestCategory = r.option;
    handler->retryWaitMs = r.retryTimes >= 1 ? 60000 : 0;
    entity->timeValueMs = handler->retryWaitMs; // a repeated report waits a minute for its exchange
    const kKaloPresenceEventInfo_s &e = r.eventInfo;
    if (IsOldEventType(e.type) && (e.userId.empty() || !((!e.meetingId.empty() && e.number != 0) || e.count != 0))) {
        PMX_LOG(2) << "[kReportEventProtocol::ConstructHttp] Failed because parameter incorrect.";
        return false;
    }
    std::string base = HttpsDomain(m_api);
    if (!IsOldEventType(e.type) && !e.isAlert) {
        if (TX_webservice::ITXEventReportSettings *settings = m_api->GetEventReportSettings()) {
            base = settings->GetEventReportDomain().str();
            if (base.empty()) {
                PMX_LOG(2) << "[kReportEventProtocol::ConstructHttp] Failed, please enable alert at backend at first";
                return false;
            }
            base = kNet::WithHttpsScheme(base);
        }
    }
    if (!IsMakerWebDomain(base)) {
        PMX_LOG(2) << "[kReportEventProtocol::ConstructHttp] kalo cookie is sending to non kalo servers";
        return false;
    }
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = base + (e.isAlert ? "/nws/kr/1.0/kdm/client/kp/event/alert" : "/nws/kr/2.0/core/kp/op");
    entity->method = TX_webservice::kHttpPost;
    webapp::Request request;
    ToProtoData(e, request.mutable_kalopresence());
    const bool ret = krcweb::SetProtoBody(entity, request);
    PMX_LOG(2) << "[kReportEventProtocol::ConstructHttp], ret = " << ret;
    return ret;
}

void kReportEventProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kReportEventHandler> frame("[kReportEventProtocol::ParseResponse]", entity, false);
    if (!frame.handler()) return;
    PMX_LOG(2) << "[kReportEventProtocol::ParseResponse], handler->returnCode = " << frame.handler()->returnCode
               << ", handler->success = " << frame.handler()->success;
    KeepFailure(frame.handler());
    if (!frame.ShouldDecode()) return;
    proto::Response reply;
    if (!krcweb::DecodeReply(entity, reply)) {
        PMX_LOG(4) << "[kReportEventProtocol::ParseResponse] PBFromByteStream failed";
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    if (reply.has_result()) frame.handler()->response.result = reply.result();
}

// ---- Notify events ----

bool kKRGetNotifyEventProtocol::ConstructHttp(kKRGetNotifyEventRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api || handler->request.timeLength.empty()) return false;
    entity->requestFlag = 1;
    handler->requestOption = handler->request.option;
    entity->requestCategory = handler->request.option;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/room/kp/notifyevents/get";
    entity->method = TX_webservice::kHttpPost;
    entity->formParams["timeLength"] = handler->request.timeLength;
    return true;
}

void kKRGetNotifyEventProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRGetNotifyEventRequestHandler> frame("ParseResponse", entity, false);
    if (!frame.handler()) return;
    PMX_LOG(2) << "ParseResponse, handler->returnCode = " << frame.handler()->returnCode
               << ", handler->success = " << frame.handler()->success;
    KeepFailure(frame.handler());
    if (!frame.ShouldDecode()) return;
    proto::Response reply;
    if (!krcweb::DecodeReply(entity, reply)) {
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    PMX_LOG(2) << "ParseResponse, r.client_notify_event_size() = " << reply.client_notify_event_size();
    for (const auto &e : reply.client_notify_event())
        frame.handler()->response.events.push_back(
            {e.has_time_stamp() ? e.time_stamp() : std::string(), e.has_message() ? e.message() : std::string()});
}

// ---- Mode ----

bool kKRSetModeProtocol::ConstructHttp(kKRSetModeRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRSetModeProtocol::ConstructRequest], handler->request.mode = " << handler->request.mode;
    entity->requestFlag = 1;
    handler->requestOption = handler->request.option;
    entity->requestCategory = handler->request.option;
    entity->url = m_api->GetWebDomain(false, false) + "/kp/mode/set";
    if (handler->request.mode.empty()) return false;
    entity->sessionToken = m_api->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->method = TX_webservice::kHttpPost;
    entity->formParams["mode"] = handler->request.mode;
    return true;
}

void kKRSetModeProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRSetModeRequestHandler> frame("[kKRSetModeProtocol::ParseResponse]", entity, false);
    if (!frame.handler()) return;
    PMX_LOG(2) << "[kKRSetModeProtocol::ParseResponse], handler->success = " << frame.handler()->success
               << ", handler->returnCode = " << frame.handler()->returnCode;
    KeepFailure(frame.handler());
}
