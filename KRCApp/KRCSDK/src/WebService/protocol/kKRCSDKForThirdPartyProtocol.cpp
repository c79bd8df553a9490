#include "WebService/protocol/kKRCSDKForThirdPartyProtocol.h"

#include <memory>

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmxbiz/PmxBiz.h>

#include "KaloPresence/rooms.pb.h"
#include "WebService/PBByteStream.h"
#include "WebService/protocol/ProtocolFrame.h"

namespace proto = us::kalo::web::kr::proto;
using namespace kWebService_Biz;

namespace {

void ToProtoData(proto::KRCSDKDeviceInfo &out, const KRCSDKForThirdPartyDeviceInfo &in) {
    out.set_device_id(in.device_id.str());
    out.set_manufacturer(in.manufacturer.str());
    out.set_model(in.model.str());
    out.set_serial_number(in.serial_number.str());
    out.set_mac_addr(in.mac_addr.str());
    out.set_device_ip(in.device_ip.str());
    out.set_firmware_version(in.firmware_version.str());
    out.set_app_name(in.app_name.str());
    out.set_app_version(in.app_version.str());
    out.set_app_developer(in.app_developer.str());
    out.set_app_contact(in.app_contact.str());
    out.set_sdk_version(in.sdk_version.str());
}

template <class M>
void FromProtoData(TX_webservice::KRNwsTokenResponse_s &out, const M &in, const std::string &token, bool hasToken) {
    if (hasToken) {
        out.hasNwsToken = true;
        out.nwsToken = token.c_str();
    }
    if (in.has_nws_sec_fgp_key()) {
        out.hasNwsSecFgpKey = true;
        out.nwsSecFgpKey = in.nws_sec_fgp_key().c_str();
    }
    if (in.has_nws_sec_fgp()) {
        out.hasNwsSecFgp = true;
        out.nwsSecFgp = in.nws_sec_fgp().c_str();
    }
}

void FromProtoData(TX_webservice::KRNwsTokenResponse_s &out, const proto::NWSRFSTokenResponse &in) {
    FromProtoData(out, in, in.nws_refresh_token(), in.has_nws_refresh_token());
}
void FromProtoData(TX_webservice::KRNwsTokenResponse_s &out, const proto::NWSAccessTokenResponse &in) {
    FromProtoData(out, in, in.nws_access_token(), in.has_nws_access_token());
}

std::string WebDomain(TX_webservice::ITXWebServiceAPI *api) { return api->GetWebDomain(false, false).str(); }

} // namespace

bool kKRCSDKForThirdPartyProtocol::ConstructExchangeNwsTokenHttp(kExchangeNwsTokenHandler *handler,
                                                                 HttpRequestEntity *entity) {
    if (!m_api || !handler || !entity || handler->activationCode.empty() || handler->deviceInfo.device_id.empty())
        return false;
    PMX_LOG(2) << "ConstructExchangeNwsTokenHttp begin";
    entity->url = WebDomain(m_api) + "/nws/kr/1.0/kdm/krcsdk/token/exchange";
    entity->headers["activationCode"] = handler->activationCode;
    proto::Request request;
    proto::KrcSdkRequest *sdk = request.mutable_krc_sdk_request();
    sdk->set_activation_code(handler->activationCode.str());
    ToProtoData(*sdk->mutable_krc_sdk_device_info(), handler->deviceInfo);
    const bool ok = krcweb::SetProtoBody(entity, request);
    PMX_LOG(2) << "ConstructExchangeNwsTokenHttp end";
    return ok;
}

bool kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsRfsTokenHttp(kRefreshNwsRfsTokenHandler *handler,
                                                                   HttpRequestEntity *entity) {
    if (!m_api || !handler || !entity) return false;
    if (handler->deviceId.empty()) {
        PMX_LOG(4) << "[kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsRfsTokenHttp] Empty device id.";
        return false;
    }
    PMX_LOG(2) << "[kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsRfsTokenHttp] device id:"
               << handler->deviceId.str().substr(0, handler->deviceId.length() / 2) << "...";
    entity->url = WebDomain(m_api) + "/nws/kr/1.0/kdm/krcsdk/token/refresh";
    proto::Request request;
    request.mutable_krc_sdk_request()->mutable_krc_sdk_device_info()->set_device_id(handler->deviceId.str());
    PMX_LOG(2) << "[kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsRfsTokenHttp] token:"
               << handler->refreshToken.length() << ", key:" << handler->fingerprintKey.length()
               << ", fp:" << handler->fingerprint.length();
    entity->headers["rfs-kak"] = handler->refreshToken;
    entity->cookies[handler->fingerprintKey] = handler->fingerprint;
    entity->cookies["kak"] = handler->accessToken;
    krcweb::SetProtoBody(entity, request);
    return true;
}

bool kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsAccessTokenHttp(kRefreshNwsAccessTokenHandler *handler,
                                                                      HttpRequestEntity *entity) {
    if (!m_api || !handler || !entity) return false;
    // The version goes into the query percent-encoded.
    entity->url =
        WebDomain(m_api) + "/nws/auth/1.0/cli/rfs/refresh?cv=" + kNet::PercentEncode(pmxbiz::GetProductVersion());
    PMX_LOG(2) << "[kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsAccessTokenHttp] token:"
               << handler->refreshToken.length() << ", key:" << handler->fingerprintKey.length()
               << ", fp:" << handler->fingerprint.length();
    entity->headers["rfs-kak"] = handler->refreshToken;
    entity->cookies[handler->fingerprintKey] = handler->fingerprint;
    return true;
}

bool kKRCSDKForThirdPartyProtocol::ConstructRoomConnectionInfoHttp(kRoomConnectionInfoHandler *handler,
                                                                   HttpRequestEntity *entity) {
    if (!m_api || !handler || !entity) return false;
    entity->url = WebDomain(m_api) + "/nws/kr/1.0/core/room/krcsdk/connection/info";
    entity->cookies["kak"] = handler->accessToken;
    return true;
}

bool kKRCSDKForThirdPartyProtocol::ConstructDeviceCall(const char *name, const char *path,
                                                       kReportDeviceInfoHandler *handler, HttpRequestEntity *entity) {
    if (!m_api || !handler || !entity || handler->deviceInfo.device_id.empty()) return false;
    PMX_LOG(2) << name << " begin";
    entity->url = WebDomain(m_api) + "/" + path;
    entity->cookies["kak"] = handler->accessToken;
    proto::Request request;
    ToProtoData(*request.mutable_krc_sdk_request()->mutable_krc_sdk_device_info(), handler->deviceInfo);
    const bool ok = krcweb::SetProtoBody(entity, request);
    PMX_LOG(2) << name << " end";
    return ok;
}

bool kKRCSDKForThirdPartyProtocol::ConstructReportDeviceInfoHttp(kReportDeviceInfoHandler *handler,
                                                                 HttpRequestEntity *entity) {
    return ConstructDeviceCall("ConstructReportDeviceInfoHttp", "nws/kr/1.0/kdm/krcsdk/device/update", handler, entity);
}

bool kKRCSDKForThirdPartyProtocol::ConstructRemoveDeviceHttp(kRemoveDeviceHandler *handler, HttpRequestEntity *entity) {
    return ConstructDeviceCall("ConstructRemoveDeviceHttp", "nws/kr/1.0/kdm/krcsdk/device/remove", handler, entity);
}

void kKRCSDKForThirdPartyProtocol::ParseTokenPair(const char *name, HttpRequestEntity *entity, bool closingLine) {
    krcweb::ReplyFrame<kKRCSDKForThirdPartyHandlerBase> frame(name, entity);
    if (!frame.ShouldDecode()) return;
    proto::Response response;
    if (!frame.DecodeProto(response)) return;
    auto *h = frame.handler();
    auto *exchange = dynamic_cast<kExchangeNwsTokenHandler *>(h);
    auto *rfs = dynamic_cast<kRefreshNwsRfsTokenHandler *>(h);
    TX_webservice::KRNwsTokenResponse_s *refreshOut = exchange ? &exchange->refreshTokenResponse
                                                      : rfs    ? &rfs->refreshTokenResponse
                                                               : nullptr;
    TX_webservice::KRNwsTokenResponse_s *accessOut = exchange ? &exchange->accessTokenResponse
                                                     : rfs    ? &rfs->accessTokenResponse
                                                              : nullptr;
    if (!refreshOut || !accessOut) return;
    if (response.result() != 0) {
        h->returnCode = response.result();
    } else {
        h->returnCode = krcweb::kReplyUnusable;
        if (!response.has_nws_refresh_token_response()) {
            PMX_LOG(4) << name << " no nws_refresh_token_response";
        } else {
            FromProtoData(*refreshOut, response.nws_refresh_token_response());
            if (!response.has_nws_access_token_response()) {
                PMX_LOG(4) << name << " no nws_access_token_response";
            } else {
                FromProtoData(*accessOut, response.nws_access_token_response());
                h->returnCode = response.result();
            }
        }
    }
    if (closingLine) PMX_LOG(2) << name << " done";
}

void kKRCSDKForThirdPartyProtocol::ParseExchangeNwsTokenResponse(HttpRequestEntity *entity) {
    ParseTokenPair("ParseExchangeNwsTokenResponse", entity, true);
}

void kKRCSDKForThirdPartyProtocol::ParseRefreshNwsRfsTokenResponse(HttpRequestEntity *entity) {
    ParseTokenPair("ParseRefreshNwsRfsTokenResponse", entity, false);
}

void kKRCSDKForThirdPartyProtocol::ParseRefreshNwsAccessTokenResponse(HttpRequestEntity *entity) {
    const char *name = "ParseRefreshNwsAccessTokenResponse";
    krcweb::ReplyFrame<kKRCSDKForThirdPartyHandlerBase> frame(name, entity);
    if (!frame.ShouldDecode()) return;
    proto::Response response;
    if (!frame.DecodeProto(response)) return;
    auto *h = dynamic_cast<kRefreshNwsAccessTokenHandler *>(frame.handler());
    if (!h) return;
    if (response.result() != 0) {
        h->returnCode = response.result();
        return;
    }
    h->returnCode = krcweb::kReplyUnusable;
    if (response.has_nws_access_token_response()) {
        FromProtoData(h->accessTokenResponse, response.nws_access_token_response());
        h->returnCode = 0;
    } else {
        PMX_LOG(4) << name << " no nws_access_token_response";
    }
}

void kKRCSDKForThirdPartyProtocol::ParseRoomConnectionInfoResponse(HttpRequestEntity *entity) {
    const char *name = "ParseRoomConnectionInfoResponse";
    krcweb::ReplyFrame<kKRCSDKForThirdPartyHandlerBase> frame(name, entity);
    if (!frame.ShouldDecode()) return;
    auto *h = dynamic_cast<kRoomConnectionInfoHandler *>(frame.handler());
    if (!h) return;
    Json::Value root;
    if (!krcweb::ParseJson(entity, root)) {
        PMX_LOG(4) << name << " Error, failed to parse json data";
        h->returnCode = krcweb::kReplyUnusable;
        return;
    }
    int32_t code = krcweb::kReplyUnusable;
    if (root.isObject() && root["code"].isInt()) code = root["code"].asInt();
    // A success code without its data object is an unusable reply, not a success.
    if (code == 0 && !root["data"].isObject()) code = krcweb::kReplyUnusable;
    if (code == 0) {
        const Json::Value &data = root["data"];
        auto text = [&](const char *key) { return data[key].isString() ? data[key].asString() : std::string(); };
        h->roomAddress = text("roomAddress");
        h->publicKey = text("publicKey");
        h->encryptionInfo = text("encryptionInfo");
        h->roomToken = text("roomToken").c_str();
        h->roomSupportThirdPartyController =
            data["roomSupportThirdPartyController"].isBool() && data["roomSupportThirdPartyController"].asBool();
    }
    h->returnCode = code;
}

void kKRCSDKForThirdPartyProtocol::ParseStatus(const char *name, HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRCSDKForThirdPartyHandlerBase> frame(name, entity);
    if (!frame.ShouldDecode()) return;
    proto::Response response;
    if (!frame.DecodeProto(response)) return;
    frame.handler()->returnCode = response.has_result() ? response.result() : 0;
    PMX_LOG(2) << name << " done";
}

void kKRCSDKForThirdPartyProtocol::ParseReportDeviceInfoResponse(HttpRequestEntity *entity) {
    ParseStatus("ParseReportDeviceInfoResponse", entity);
}

void kKRCSDKForThirdPartyProtocol::ParseRemoveDeviceResponse(HttpRequestEntity *entity) {
    ParseStatus("ParseRemoveDeviceResponse", entity);
}
