#include "WebService/protocol/kKRRoomFeatureProtocols.h"

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

#include "WebService/protocol/ProtocolFrame.h"
#include "meeting.pb.h"

namespace webapp = com::tarnix::webapp::proto;
using namespace kWebService_Biz;

namespace {

std::string JoinFeatureIds(const std::vector<Pmx::CStringT<char>> &ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i)
        out += (i ? "," : "") + ids[i].str();
    return out;
}

// The start of the two protobuf replies: false (logged) when there is nothing to read, or when
// the reply does not decode (5002).
template <class H>
bool DecodeFeatureReply(const char *tag, const krcweb::ReplyFrame<H> &frame, HttpRequestEntity *entity,
                        webapp::Response &reply) {
    if (!frame.handler()) return false;
    if (!frame.ShouldDecode()) {
        PMX_LOG(4) << tag << " , dataLen = " << entity->replyLength << ", handler->success = " << entity->success;
        return false;
    }
    if (!krcweb::DecodeReply(entity, reply)) {
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        PMX_LOG(4) << tag << " response parse failed";
        return false;
    }
    return true;
}

// A whiteboard call: the account's whiteboard service, category 8, JSON. Null when there is none.
TX_webservice::ITXCloudWBService *WhiteBoardCall(TX_webservice::ITXWebServiceAPI *api, HttpRequestEntity *entity) {
    TX_webservice::ITXCloudWBService *wb = api->GetCloudWBService();
    if (!wb) return nullptr;
    entity->requestFlag = 1;
    entity->requestCategory = 8;
    entity->headers["Content-Type"] = "application/json";
    return wb;
}

// The document id as one path segment: a "/" or "?" in it cannot change the address.
std::string DocumentSegment(const Pmx::CStringT<char> &docId) { return kNet::PercentEncode(docId.str()); }

template <class H> H *CopyWhiteBoardCodes(HttpRequestEntity *entity) {
    if (!entity || !entity->handler) return nullptr;
    auto *h = dynamic_cast<H *>(entity->handler);
    if (!h) return nullptr;
    h->success = entity->success;
    h->returnCode = entity->returnCode;
    h->httpResponseCode = entity->httpResponseCode;
    PMX_LOG(1) << "ParseResponse, handler->success = " << h->success
               << ", handler->returnCode = " << static_cast<uint32_t>(h->returnCode)
               << ", handler->httpResponseCode = " << h->httpResponseCode;
    return h;
}

} // namespace

// ---- Bio gallery ----

std::string kKRGetBioGalleryProtocol::GetFeaturesString(const std::vector<Pmx::CStringT<char>> &ids) {
    return JoinFeatureIds(ids);
}

bool kKRGetBioGalleryProtocol::ConstructHttp(kKRGetBioGalleryRequestHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    const auto &r = handler->request;
    PMX_LOG(2) << "[kKRGetBioGalleryProtocol::ConstructRequest], handler->request.retryTimes = " << r.retryTimes;
    entity->requestFlag = 1;
    entity->requestCategory = r.option;
    entity->method = TX_webservice::kHttpPost;
    entity->url = m_api->GetWebDomain(false, false) + "/kp/biogallery/get";
    if (r.retryTimes != 0) entity->timeValueMs = 10000;
    webapp::Request request;
    webapp::KRBioGalleryRequest *gallery = request.mutable_krbiogalleryreq();
    webapp::KRBioGalleryParams *params = gallery->mutable_params();
    if (r.type == 1 || r.type == 2) params->set_type(static_cast<webapp::KRBioGalleryParams::GalleryType>(r.type));
    if (!r.version.empty()) params->set_version(r.version.str());
    params->set_reqevent(static_cast<webapp::KRBioGalleryParams::GalleryReqEvent>(r.reqEvent));
    if (!r.meetingNumber.empty()) gallery->set_meeting_number(r.meetingNumber.str());
    if (!r.mmrToken.empty()) gallery->set_mmr_token(r.mmrToken.str());
    if (!r.eventId.empty()) gallery->set_event_id(r.eventId.str());
    if (!r.originalMeetingNumber.empty()) gallery->set_original_meeting_number(r.originalMeetingNumber.str());
    if (!r.companionUserJmak.empty()) gallery->set_companion_user_jmak(r.companionUserJmak.str());
    if (r.reqEvent == 3)
        for (const auto &id : r.loadFeatureCodeIds)
            if (!id.empty()) gallery->add_load_feature_code_id(id.str());
    if (r.reqEvent == 5)
        for (const auto &id : r.downloadedFeatureCodeIds)
            if (!id.empty()) gallery->add_downloaded_feature_code_id(id.str());
    for (const KRBioGalleryVerifyItem &item : r.verifyItems) {
        webapp::KRBioGalleryVerifyInfo *v = gallery->add_krbiogalleryverifyinfo_9();
        if (!item.featureCodeId.empty()) v->set_feature_code_id(item.featureCodeId.str());
        if (item.score && r.type == 1) v->set_value_3(*item.score);
        for (float f : item.values)
            v->add_values_2(f);
    }
    if (r.reqEvent == 6) {
        for (const KRBioGalleryIdentifyItem &item : r.identifyItems) {
            webapp::KRBioGalleryIdentifyInfo *v = gallery->add_krbiogalleryidentifyinfo_12();
            v->set_identifytype_1(static_cast<webapp::KRBioGalleryIdentifyInfo::IdentifyType>(item.kind));
            if (!item.userEmail.empty()) v->set_user_email(item.userEmail.str());
            if (!item.userJid.empty()) v->set_user_jid(item.userJid.str());
            if (item.score && r.type == 1) v->set_value_5(*item.score);
            for (float f : item.values)
                v->add_values_4(f);
        }
    }
    krcweb::SetProtoBody(entity, request);
    return true;
}

void kKRGetBioGalleryProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRGetBioGalleryRequestHandler> frame("[kKRGetBioGalleryProtocol::ParseResponse]", entity,
                                                             false);
    webapp::Response reply;
    if (!DecodeFeatureReply("[kKRGetBioGalleryProtocol::ParseResponse]", frame, entity, reply)) return;
    kKRGetBioGalleryRequestHandler *h = frame.handler();
    auto &out = h->response;
    if (reply.result() == 0 && reply.has_krbiogalleryresponse()) {
        const webapp::KRBioGalleryResponse &g = reply.krbiogalleryresponse();
        if (g.has_params()) {
            const webapp::KRBioGalleryParams &p = g.params();
            if (p.has_type()) out.params.type = static_cast<int32_t>(p.type());
            if (p.has_version()) out.params.version = Pmx::CStringT<char>(p.version());
            if (p.has_reqevent()) out.params.reqEvent = static_cast<int32_t>(p.reqevent());
            if (p.has_resevent()) out.params.resEvent = static_cast<int32_t>(p.resevent());
        }
        if (g.has_meeting_invitee_amount()) out.meetingInviteeAmount = g.meeting_invitee_amount();
        if (g.has_gallery_unavailable_amount()) out.galleryUnavailableAmount = g.gallery_unavailable_amount();
        for (const webapp::KRBioGalleryItem &item : g.gallery_items()) {
            KRBioGalleryItem entry;
            if (item.has_feature_code_id()) entry.featureCodeId = Pmx::CStringT<char>(item.feature_code_id());
            entry.values.assign(item.values_2().begin(), item.values_2().end());
            out.items.push_back(std::move(entry));
        }
        if (g.has_can_download_feature_code()) out.canDownloadFeatureCode = g.can_download_feature_code() ? 1 : 0;
        PMX_LOG(2) << "[kKRGetBioGalleryProtocol::ParseResponse], type = " << out.params.type.value_or(0)
                   << ", resEvent = " << out.params.resEvent.value_or(0)
                   << ", version = " << out.params.version.value_or(Pmx::CStringT<char>()).str()
                   << ", meeting_invitee_amount = " << out.meetingInviteeAmount.value_or(-1)
                   << ", gallery_unavailable_amount = " << out.galleryUnavailableAmount.value_or(-1)
                   << ", can_download_feature_code = " << out.canDownloadFeatureCode.value_or(0)
                   << ", galleryItemSize = " << out.items.size();
    }
    h->returnCode = reply.result();
}

// ---- Feature geofence ----

std::string kKRQueryFeatureGeofenceProtocol::GetFeaturesString(const std::vector<Pmx::CStringT<char>> &ids) {
    return JoinFeatureIds(ids);
}

bool kKRQueryFeatureGeofenceProtocol::ConstructHttp(kKRQueryFeatureGeofenceRequestHandler *handler,
                                                    HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    const std::string features = GetFeaturesString(handler->request.featureIds);
    PMX_LOG(2) << "[kKRQueryFeatureGeofenceProtocol::ConstructRequest], featuresIDs = " << features
               << ", handler->request.retryTimes = " << handler->request.retryTimes;
    entity->requestFlag = 1;
    entity->requestCategory = handler->request.option;
    entity->method = TX_webservice::kHttpPost;
    entity->url = m_api->GetWebDomain(false, false) + "/kp/feature/geofence";
    if (handler->request.retryTimes != 0) entity->timeValueMs = 5000;
    if (!features.empty()) entity->formParams["featureIds"] = features;
    return true;
}

void kKRQueryFeatureGeofenceProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRQueryFeatureGeofenceRequestHandler> frame("[kKRQueryFeatureGeofenceProtocol::ParseResponse]",
                                                                    entity, false);
    webapp::Response reply;
    if (!DecodeFeatureReply("[kKRQueryFeatureGeofenceProtocol::ParseResponse]", frame, entity, reply)) return;
    kKRQueryFeatureGeofenceRequestHandler *h = frame.handler();
    if (reply.result() == 0 && reply.has_profile()) {
        for (const webapp::KeyValOption &kv : reply.profile().keyvaloption_67()) {
            if (!kv.has_key()) continue;
            // Each text ends at its first NUL: a key with a tail after one names the same option.
            const char *key = kv.key().c_str();
            const char *val = kv.val().c_str();
            PMX_LOG(1) << "[kKRQueryFeatureGeofenceProtocol::ParseResponse], kv.key() = " << key
                       << ", kv.val() = " << val;
            h->response.options[Pmx::CStringT<char>(key)] = Pmx::CStringT<char>(val);
        }
    }
    h->returnCode = reply.result();
}

// ---- Whiteboard owner ----

bool kKRChangeWhiteBoardOwnerByEmailProtocol::ConstructHttp(kKRChangeWhiteBoardOwnerByEmailRequestHandler *handler,
                                                            HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    TX_webservice::ITXCloudWBService *wb = WhiteBoardCall(m_api, entity);
    if (!wb) return false;
    entity->method = TX_webservice::kHttpPost;
    const auto &r = handler->request;
    if (r.useConfWBToken) {
        const Pmx::CSensitiveStringT<char> token = wb->GetConfWBToken();
        if (token.empty()) {
            PMX_LOG(4) << "ConstructHttp confWBToken is empty!";
            return false;
        }
        entity->headers["wbk"] = token;
        PMX_LOG(2) << "ConstructHttp ConfWBK= length:" << token.length();
    } else {
        if (r.ptWBToken.empty()) {
            PMX_LOG(4) << "ConstructHttp ptWBToken is empty!";
            return false;
        }
        entity->headers["km_wb_client_kak"] = r.ptWBToken;
        PMX_LOG(2) << "ConstructHttp WBToken= length:" << r.ptWBToken.length();
    }
    Json::Value body(Json::objectValue);
    body["claimUserJid"] = r.claimUserJid.str();
    body["docName"] = r.docName.str();
    krcweb::SetJsonBody(entity, body);
    entity->url = wb->GetBaseUrl() + "/api/v1/documents/" + DocumentSegment(r.docId) + "/send";
    return true;
}

void kKRChangeWhiteBoardOwnerByEmailProtocol::ParseResponse(HttpRequestEntity *entity) {
    CopyWhiteBoardCodes<kKRChangeWhiteBoardOwnerByEmailRequestHandler>(entity);
}

bool kKRChangeWhiteBoardOwnerByQRProtocol::ConstructHttp(kKRChangeWhiteBoardOwnerByQRRequestHandler *handler,
                                                         HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    TX_webservice::ITXCloudWBService *wb = WhiteBoardCall(m_api, entity);
    if (!wb) return false;
    entity->method = TX_webservice::kHttpPatch;
    Json::Value body(Json::objectValue);
    body["meetingId"] = handler->request.meetingId.str();
    krcweb::SetJsonBody(entity, body);
    entity->url = wb->GetBaseUrl() + "/api/v3/kr/documents/" + DocumentSegment(handler->request.docId) + "/owner";
    return true;
}

void kKRChangeWhiteBoardOwnerByQRProtocol::ParseResponse(HttpRequestEntity *entity) {
    auto *h = CopyWhiteBoardCodes<kKRChangeWhiteBoardOwnerByQRRequestHandler>(entity);
    if (!h || !entity->success || !entity->replyData || entity->replyLength <= 0) return;
    h->AddRef();
    Json::Value root;
    if (krcweb::ParseJson(entity, root)) {
        // A reply that is JSON but no object carries none of the three members.
        if (root.isObject()) {
            if (root["errorCode"].isUInt()) h->response.errorCode = root["errorCode"].asUInt();
            if (root["status"].isBool()) h->response.isSucc = root["status"].asBool();
            if (root["message"].isString()) h->response.errorMsg = root["message"].asString();
        }
    } else {
        PMX_LOG(4) << "ParseResponse, Error, failed to parse jason data";
        // The owner did not demonstrably change.
        h->response.isSucc = false;
    }
    PMX_LOG(1) << "ParseResponse, handler->returnCode = " << static_cast<uint32_t>(h->returnCode)
               << ", handler->response.isSucc = " << h->response.isSucc
               << ", handler->response.errorCode = " << h->response.errorCode
               << ", handler->response.errorMsg = " << h->response.errorMsg.str();
    h->Release();
}

// ---- Plexaro token ----

bool kKRVerifyPlexaroTokenProtocol::ConstructHttp(kKRVerifyPlexaroTokenHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "ConstructHttp, handler->request.token.length() = " << handler->request.token.length();
    entity->requestFlag = 1;
    entity->requestCategory = handler->request.option;
    entity->method = TX_webservice::kHttpPost;
    entity->url = m_api->GetWebDomain(false, false) + "/kp/plexaro/token/verify";
    entity->formParams["token"] = handler->request.token;
    return true;
}

void kKRVerifyPlexaroTokenProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRVerifyPlexaroTokenHandler> frame("ParseResponse", entity, false);
    if (!frame.ShouldDecode()) return;
    kKRVerifyPlexaroTokenHandler *h = frame.handler();
    h->response.result = krcweb::kReplyUnusable;
    webapp::Response reply;
    if (!krcweb::DecodeReply(entity, reply)) {
        PMX_LOG(4) << "ParseResponse response parse failed";
        return;
    }
    if (reply.has_result()) h->response.result = reply.result();
    if (reply.has_errormessage()) PMX_LOG(4) << "ParseResponse" << reply.errormessage();
}
