#include "WebService/protocol/kWorkspaceProtocol.h"

#include <pmx/Logging.h>

#include "KaloPresence/rooms.pb.h"
#include "WebService/protocol/ProtocolFrame.h"

namespace proto = us::kalo::web::kr::proto;
using namespace kWebService_Biz;

namespace {

// The entity of a JSON call to <web domain>/<path>.
void JsonCall(TX_webservice::ITXWebServiceAPI *api, HttpRequestEntity *entity, int32_t category, const char *path,
              const Json::Value &body) {
    entity->requestFlag = 1;
    entity->requestCategory = category;
    entity->method = TX_webservice::kHttpPost;
    entity->url = api->GetWebDomain(false, false) + "/" + path;
    krcweb::SetJsonBody(entity, body);
}

// The JSON reply of a finished call: false (and the handler's result 5002) when the exchange
// succeeded but the reply is not an object with an integer "code"; the code becomes the result. A
// reply that is not JSON at all also logs parseFailed at level 4.
template <class H>
bool ReadJsonCode(const krcweb::ReplyFrame<H> &frame, HttpRequestEntity *entity, Json::Value &root,
                  const char *parseFailed) {
    if (!frame.handler() || !entity->success) return false;
    if (!frame.ShouldDecode()) {
        // An exchange that succeeded without a body has no code to read: not a success.
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return false;
    }
    if (!krcweb::ParseJson(entity, root)) {
        PMX_LOG(4) << parseFailed;
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return false;
    }
    if (!root.isObject() || !root["code"].isInt()) {
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return false;
    }
    frame.handler()->returnCode = root["code"].asInt();
    return true;
}

constexpr const char *kOccupancyTag = "[kWorkspaceProtocol::ConstructHttp::kGetRoomOccupancyStatusEventHandler] ";

} // namespace

// The workspace calls use a pointer of their own; the base's stays null.
void kWorkspaceProtocol::Init(TX_webservice::ITXWebServiceAPI *api) { m_workspaceApi = api; }

bool kWorkspaceProtocol::ConstructHttp(kUnbindWorkspaceEventHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_workspaceApi) return false;
    const auto &in = handler->request;
    if (in.actUserId.empty() || in.workspaceId.empty() || in.calEventId.empty()) return false;
    Json::Value body(Json::objectValue);
    body["actUserId"] = in.actUserId.str();
    body["workspaceId"] = in.workspaceId.str();
    body["calEventId"] = in.calEventId.str();
    JsonCall(m_workspaceApi, entity, in.option, "nws/kr/1.0/core/workspace/event/unbind", body);
    return true;
}

bool kWorkspaceProtocol::ConstructHttp(kVerifyDeleteWorkspaceEventHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_workspaceApi) return false;
    const auto &in = handler->request;
    if (in.actUserEmail.empty() || in.workspaceId.empty() || in.calEventId.empty()) return false;
    Json::Value body(Json::objectValue);
    body["actUserEmail"] = in.actUserEmail.str();
    body["workspaceId"] = in.workspaceId.str();
    body["calEventId"] = in.calEventId.str();
    JsonCall(m_workspaceApi, entity, in.option, "nws/kr/1.0/core/workspace/deletion/verify", body);
    return true;
}

bool kWorkspaceProtocol::ConstructHttp(kGetRoomOccupancyStatusEventHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_workspaceApi) return false;
    PMX_LOG(2) << kOccupancyTag;
    entity->requestFlag = 1;
    entity->method = TX_webservice::kHttpPost;
    entity->sessionToken = m_workspaceApi->GetKaloSessionID();
    entity->sessionTokenCookieNames.push_back("kak");
    entity->url = m_workspaceApi->GetWebDomain(false, false) + "/nws/kr/2.0/core/occupancy";
    proto::Request request;
    auto *occupancy = request.mutable_occupancy_request();
    if (!occupancy) {
        PMX_LOG(4) << "ConstructHttp new occupancy_request failed";
        return false;
    }
    if (handler->request.roomIds.empty()) {
        PMX_LOG(4) << "ConstructHttp room_ids is absent.";
        return false;
    }
    for (const auto &id : handler->request.roomIds)
        occupancy->add_room_ids(id.str());
    const bool ok = krcweb::SetProtoBody(entity, request);
    PMX_LOG(2) << kOccupancyTag << "end";
    return ok;
}

void kWorkspaceProtocol::ParseUnbindEventResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kUnbindWorkspaceEventHandler> frame("[kWorkspaceProtocol::ParseUnbindEventResponse]", entity);
    Json::Value root;
    ReadJsonCode(frame, entity, root, "[kWorkspaceProtocol::ParseUnbindResponse] Error, failed to parse json data");
}

void kWorkspaceProtocol::ParseVerifyDeleteEventResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kVerifyDeleteWorkspaceEventHandler> frame("[kWorkspaceProtocol::ParseVerifyDeleteEventResponse]",
                                                                 entity);
    Json::Value root;
    if (!ReadJsonCode(frame, entity, root,
                      "[kWorkspaceProtocol::ParseVerifyDeleteResponse] Error, failed to parse json data"))
        return;
    const Json::Value &data = root["data"];
    if (root["code"].asInt() == 0 && data.isObject())
        frame.handler()->response.actUserId =
            data["actUserId"].isString() ? data["actUserId"].asString() : std::string();
}

void kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse(HttpRequestEntity *entity) {
    PMX_LOG(2) << kOccupancyTag;
    krcweb::ReplyFrame<kGetRoomOccupancyStatusEventHandler> frame(
        "[kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse]", entity, false);
    if (!frame.handler()) return;
    if (!frame.ShouldDecode()) {
        PMX_LOG(4) << "[kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse] Error, failed to parse data, "
                      "returnCode = "
                   << frame.handler()->returnCode;
        return;
    }
    proto::Response reply;
    if (!krcweb::DecodeReply(entity, reply)) {
        // Nothing is logged, but a reply that cannot be read is not reported as success.
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    // The web's own result is kept: a refusal in the body is not reported as success.
    if (reply.has_result()) frame.handler()->returnCode = reply.result();
    PMX_LOG(2) << "ParseRoomOccupancyStatusEventResponse, occupancy_status.size = "
               << reply.occupancy_response().occupancy_status_size();
    for (const auto &s : reply.occupancy_response().occupancy_status())
        frame.handler()->response.occupancyStatuses.push_back(
            {s.room_id(), s.is_people_detected() ? 1 : 0, s.is_in_meeting() ? 1 : 0});
}

bool kRoomsWorkModeProtocol::ConstructHttp(kRoomsWorkModeHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api || handler->request.roomIds.empty()) return false;
    // The body is the list itself: a JSON array of the room identifiers.
    Json::Value ids(Json::arrayValue);
    for (const auto &id : handler->request.roomIds)
        ids.append(id.str());
    entity->requestFlag = 1;
    entity->method = TX_webservice::kHttpPost;
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/desk/r/workmode";
    krcweb::SetJsonBody(entity, ids);
    return true;
}

void kRoomsWorkModeProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kRoomsWorkModeHandler> frame("[kRoomsWorkModeProtocol::ParseResponse]", entity);
    Json::Value root;
    // Every reply that was read replaces the map: empty unless the web answered the modes.
    if (frame.ShouldDecode()) frame.handler()->response.workModes.clear();
    if (!ReadJsonCode(frame, entity, root, "[kRoomsWorkModeProtocol::ParseResponse] Error, failed to parse json data") ||
        root["code"].asInt() != 0)
        return;
    const Json::Value &data = root["data"];
    if (data.isNull()) return;
    std::map<Pmx::CStringT<char>, int32_t> modes;
    bool usable = data.isObject();
    // A mode is any value that converts to an integer (a number in range, a flag, null); a text,
    // list or object makes the reply unusable.
    for (const auto &name : usable ? data.getMemberNames() : std::vector<std::string>()) {
        if (!data[name].isConvertibleTo(Json::intValue)) {
            usable = false;
            break;
        }
        modes[name] = data[name].asInt();
    }
    if (!usable) {
        PMX_LOG(4) << "[kRoomsWorkModeProtocol::ParseResponse] data is not a map of work modes";
        frame.handler()->returnCode = krcweb::kReplyUnusable;
        return;
    }
    frame.handler()->response.workModes = std::move(modes);
}

bool kKRStatisticalReportProtocol::ConstructHttp(kKRStatisticalReportHandler *handler, HttpRequestEntity *entity) {
    if (!handler || !entity || !m_api) return false;
    PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructHttp] start...";
    entity->requestFlag = 1;
    entity->requestCategory = handler->request.option;
    entity->method = TX_webservice::kHttpPost;
    entity->timeValueMs = handler->request.retryWaitMs;
    entity->url = m_api->GetWebDomain(false, false) + "/nws/kr/1.0/core/statistical/data/report";
    proto::Request request;
    bool built = false;
    if (handler->request.event == KRStatisticalEventReservation)
        built = ConstructReservationReq(request, handler);
    else if (handler->request.event == KRStatisticalEventThirdPartyMeeting)
        built = ConstructThirdPartyMeetingReq(request, handler);
    if (!built) {
        PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructHttp] construct request failed";
        return false;
    }
    const bool ok = krcweb::SetProtoBody(entity, request);
    PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructHttp] end";
    return ok;
}

bool kKRStatisticalReportProtocol::ConstructReservationReq(proto::Request &request,
                                                           const kKRStatisticalReportHandler *handler) {
    PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructReservationReq] construct reservation request starts...";
    proto::AnalysisData *analysis = request.mutable_analysis_data();
    analysis->set_event_type(proto::AnalysisData::RESERVATION_DATA);
    if (!handler->request.reservation) {
        PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructReservationReq] reservation_data is absent.";
        return false;
    }
    const KRStatisticalReservationData &d = *handler->request.reservation;
    proto::ReservationData *out = analysis->mutable_reservation_data();
    if (d.actionType >= 0 && d.actionType <= 5)
        out->set_action_type(static_cast<proto::ReservationData::ActionType>(d.actionType));
    if (d.startTime) out->set_start_time(*d.startTime);
    if (d.endTime) out->set_end_time(*d.endTime);
    if (d.reportTime) out->set_report_time(*d.reportTime);
    for (const KRStatisticalReservationDetail &item : d.details) {
        proto::ReservationDetail *detail = out->add_reservation_details();
        if (!item.eventId.empty()) detail->set_event_id(item.eventId.str());
        detail->set_start_time(item.startTime);
        detail->set_end_time(item.endTime);
        if (!item.timezone.empty()) detail->set_timezone(item.timezone.str());
        if (!item.userId.empty()) detail->set_user_id(item.userId.str());
        if (!item.organizerEmail.empty()) detail->set_organizer_email(item.organizerEmail.str());
        if (!item.meetingNumber.empty()) detail->set_meeting_number(item.meetingNumber.str());
        detail->set_checked_in(item.checkedIn != 0);
        if (!item.meetingId.empty()) detail->set_meeting_id(item.meetingId.str());
    }
    PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructReservationReq] construct reservation request end";
    return true;
}

bool kKRStatisticalReportProtocol::ConstructThirdPartyMeetingReq(proto::Request &request,
                                                                 const kKRStatisticalReportHandler *handler) {
    PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructThirdPartyMeetingReq] construct third-party meeting "
                  "request starts...";
    proto::AnalysisData *analysis = request.mutable_analysis_data();
    analysis->set_event_type(proto::AnalysisData::THIRD_PARTY_MEETING);
    if (!handler->request.thirdPartyMeeting) {
        PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructThirdPartyMeetingReq] third_party_meeting_data is "
                      "absent.";
        return false;
    }
    const KRStatisticalThirdPartyMeetingData &m = *handler->request.thirdPartyMeeting;
    proto::ThirdPartyMeetingData *out = analysis->mutable_third_party_meeting_data();
    out->set_meeting_type(m.meetingType == 1 || m.meetingType == 2
                              ? static_cast<proto::ThirdPartyMeetingData::MeetingType>(m.meetingType)
                              : proto::ThirdPartyMeetingData::UNKNOWN_MEETING_TYPE);
    if (m.firstValue > 0) out->set_first_value(m.firstValue);
    if (m.secondValue > 0) out->set_second_value(m.secondValue);
    out->set_first_flag(m.firstFlag != 0);
    out->set_second_flag(m.secondFlag != 0);
    if (!m.ip.empty()) out->set_ip(m.ip.str());
    out->set_network_type(m.networkType >= 1 && m.networkType <= 3
                              ? static_cast<proto::ThirdPartyMeetingData::NetworkType>(m.networkType)
                              : proto::ThirdPartyMeetingData::UNKNOWN_NETWORK_TYPE);
    if (!m.microphone.empty()) out->set_microphone(m.microphone.str());
    if (!m.speaker.empty()) out->set_speaker(m.speaker.str());
    if (!m.camera.empty()) out->set_camera(m.camera.str());
    PMX_LOG(2) << "[kKRStatisticalReportProtocol::ConstructThirdPartyMeetingReq] construct third-party meeting "
                  "request end";
    return true;
}

void kKRStatisticalReportProtocol::ParseResponse(HttpRequestEntity *entity) {
    krcweb::ReplyFrame<kKRStatisticalReportHandler> frame("[kKRStatisticalReportProtocol::ParseResponse]", entity,
                                                          false);
    // A reply that arrived is read: the web's own result counts, and an unreadable one is a failure.
    if (!frame.ShouldDecode()) return;
    proto::Response reply;
    if (frame.DecodeProto(reply) && reply.has_result()) frame.handler()->returnCode = reply.result();
}

const char *kWebService_Biz::StatisticalReservationActionText(int32_t action) {
    switch (action) {
    case KRStatisticalReservationActionList:
        return "list";
    case KRStatisticalReservationActionCheckIn:
        return "check in";
    case KRStatisticalReservationActionCheckOut:
        return "check out";
    case KRStatisticalReservationActionAutoRelease:
        return "auto release";
    default:
        return "";
    }
}
