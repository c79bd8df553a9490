#include "Request/KRCRequestRecording.h"

#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using Permission = pb::RequestRecordPermissionREQ;

int KRCRequestRecording::AllowUserRecording(int allow, int userID) {
    KRC_LOG(2) << "making request -" << (allow ? " allow user " : " not allow user ") << userID << " recording ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_ALLOW_RECORDING);
    meeting->mutable_allow_user_recording()->set_user_id(userID);
    meeting->mutable_allow_user_recording()->set_allow(allow != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::StartMeetingCloudRecording(int start, const Pmx::CStringT<char> &notificationEmail) {
    KRC_LOG(2) << "making request - " << (start ? "start" : "stop") << " cloud recording ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CONF_RECORDING);
    pb::ConfRecordingReq *req = meeting->mutable_record_conf();
    req->set_cloud_recording(true);
    req->set_start(start != 0);
    if (!notificationEmail.empty()) req->set_recording_notification_email(notificationEmail.str());
    req->set_query_storage(false);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::PauseMeetingCloudRecording(int pause) {
    KRC_LOG(2) << "making request - " << (pause ? "pause" : "resume") << " cloud recording ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CONF_RECORDING);
    meeting->mutable_record_conf()->set_cloud_recording(true);
    meeting->mutable_record_conf()->set_pause(pause != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::PromptStartRecordingDisclaimer() {
    KRC_LOG(2) << "making request - prompt start recording disclaimer ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CONF_RECORDING);
    meeting->mutable_record_conf()->set_prompt_disclaimer(true);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::AgreeStartRecordingDisclaimer(int agree) {
    KRC_LOG(2) << "making request - " << (agree ? "agree" : "disagree") << " start recording disclaimer ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CONF_RECORDING);
    meeting->mutable_record_conf()->set_agree_disclaimer(agree != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::QueryMeetingRecordingStorage() {
    KRC_LOG(2) << "making request - query meeting recording storage ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CONF_RECORDING);
    meeting->mutable_record_conf()->set_query_storage(true);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::ConfirmRecordingError() {
    KRC_LOG(2) << "making request - confirm recording error ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CONF_RECORDING);
    meeting->mutable_record_conf()->set_confirm_error(true);
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::SetMeetingRecordingNotificationEmail(const Pmx::CStringT<char> &email,
                                                              const Pmx::CStringT<char> &meetingID,
                                                              const Pmx::CStringT<char> &meetingNumber) {
    KRC_LOG(2) << "making request - set meeting recording email " << kDumpMask << ", meeting ID " << meetingID.c_str()
               << ", meeting number " << meetingNumber.c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SET_RECORDING_NOTIFICATION_EMAIL);
    pb::SetNotificationEmailREQ *req = meeting->mutable_set_notification_email();
    if (!email.empty()) req->set_notification_email(email.str());
    if (!meetingID.empty()) req->set_meeting_id(meetingID.str());
    if (!meetingNumber.empty()) req->set_meeting_number(meetingNumber.str());
    return EncodeAndPassMessage(message);
}

int KRCRequestRecording::CheckCanRequestCloudRecording() {
    KRC_LOG(2) << "making request - CheckCanRequestCloudRecording ";
    KRCRequestRecordingReq req;
    req.messageType = KRCRequestRecordingMessageTypeCheckCanRequestCloudRecording;
    return MakeRecordingRequest(req);
}

int KRCRequestRecording::RequestToStartCloudRecording() {
    KRC_LOG(2) << "making request - RequestToStartCloudRecording  ";
    KRCRequestRecordingReq req;
    req.messageType = KRCRequestRecordingMessageTypeRequestToStartCloudRecording;
    return MakeRecordingRequest(req);
}

int KRCRequestRecording::ChangeRecordingPermission(KRCRecordingPermissionType type, int enable) {
    KRC_LOG(2) << "making request - ChangeRecordingPermission, type = " << type << ", enable = " << DumpBoolWord(enable)
               << " ";
    KRCRequestRecordingReq req;
    req.messageType = KRCRequestRecordingMessageTypeChangePermission;
    req.permissionType = type;
    req.enable = enable;
    return MakeRecordingRequest(req);
}

int KRCRequestRecording::ResponseToRecordingRequest(const Pmx::CStringT<char> &reqID, int senderID,
                                                    KRCRequestRecordingType recordingType,
                                                    KRCRequestRecordingResponseType resType, int isPersist) {
    KRC_LOG(2) << "making request - ResponseToRecordingRequest, reqID = " << reqID.c_str()
               << ", senderID = " << senderID << ", recordingType = " << recordingType << ", resType = " << resType
               << ", isPersist = " << DumpBoolWord(isPersist) << " ";
    KRCRequestRecordingReq req;
    req.messageType = KRCRequestRecordingMessageTypeResponseRequestRecording;
    req.reqID = reqID;
    req.senderID = senderID;
    req.recordingType = recordingType;
    req.resType = resType;
    req.isPersist = isPersist;
    return MakeRecordingRequest(req);
}

int KRCRequestRecording::MakeRecordingRequest(const KRCRequestRecordingReq &req) {
    pb::KaloPresenceMessage envelope;
    MR *meeting = MakeMeetingRequestFromMessage(envelope);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_PERMISSION_REQUEST_RECORD);
    Permission *wire = meeting->mutable_request_record_permission();
    switch (req.messageType) {
    case KRCRequestRecordingMessageTypeCheckCanRequestCloudRecording:
        wire->set_message_type(Permission::CHECK_CAN_REQUEST_CMR);
        wire->set_request_type(Permission::REQUEST_HOST_START_CMR);
        break;
    case KRCRequestRecordingMessageTypeRequestToStartCloudRecording:
        wire->set_message_type(Permission::SEND_REQUEST_CMR);
        wire->set_request_type(Permission::REQUEST_HOST_START_CMR);
        break;
    case KRCRequestRecordingMessageTypeChangePermission:
        wire->set_message_type(Permission::CHANGE_REQUEST_RECORD_PERMISSION);
        if (req.permissionType >= 0 && req.permissionType <= 2)
            wire->set_permission_type(static_cast<Permission::RecordPermissionType>(req.permissionType));
        else
            KRC_LOG_OBJ(3, this, "MakeRecordingRequest") << "unknown type = " << req.permissionType << " ";
        wire->set_enable(req.enable != 0);
        break;
    case KRCRequestRecordingMessageTypeResponseRequestRecording:
        wire->set_message_type(Permission::RESPONSE_REQUEST_RECORD_PERMISSION);
        wire->set_req_id(req.reqID.str());
        wire->set_sender_id(req.senderID);
        if (req.resType >= 0 && req.resType <= 2)
            wire->set_response_type(static_cast<Permission::RequestRecordPermissionResponseType>(req.resType));
        else
            KRC_LOG_OBJ(3, this, "MakeRecordingRequest") << "unknown resType = " << req.resType << " ";
        if (req.resType == KRCRequestRecordingResponseTypeApprove || req.resType == KRCRequestRecordingResponseTypeDeny)
            wire->set_is_persist(req.isPersist != 0);
        if (req.recordingType == KRCRequestRecordingTypeLocal)
            wire->set_request_type(Permission::REQUEST_LOCAL_PERMISSION);
        else if (req.recordingType == KRCRequestRecordingTypeCloud)
            wire->set_request_type(Permission::REQUEST_HOST_START_CMR);
        else
            KRC_LOG_OBJ(3, this, "MakeRecordingRequest") << "unknown recordingType = " << req.recordingType << " ";
        break;
    default:
        KRC_LOG_OBJ(3, this, "MakeRecordingRequest") << "Unsupport message type " << req.messageType << " ";
        break;
    }
    return EncodeAndPassMessage(envelope);
}

} // namespace KRC
