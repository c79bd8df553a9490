#include "Request/KRCRequestAudio.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// A device id in a log line: " length:" and its byte length, nothing when empty.
std::string LengthTextForLog(const Pmx::CStringT<char> &text) {
    return text.empty() ? std::string() : " length:" + std::to_string(text.length());
}

// The wire control type of each far-end operation, by the operation's value.
constexpr pb::FarEndAudioControlReq::AudioControlType kFarEndWireTypes[] = {
    pb::FarEndAudioControlReq::REQUEST,           pb::FarEndAudioControlReq::GIVE_UP,
    pb::FarEndAudioControlReq::BEGIN_CONTROL,     pb::FarEndAudioControlReq::END_CONTROL,
    pb::FarEndAudioControlReq::SELECT_MIC,        pb::FarEndAudioControlReq::SELECT_SPEAKER,
    pb::FarEndAudioControlReq::ADJUST_MIC_VOLUME, pb::FarEndAudioControlReq::ADJUST_SPEAKER_VOLUME,
    pb::FarEndAudioControlReq::MUTE_MIC,          pb::FarEndAudioControlReq::APPROVE,
    pb::FarEndAudioControlReq::DECLINE,
};

} // namespace

bool KRCRequestAudio::UpdateMyAudio(int mute) {
    KRC_LOG(2) << "making request - updateMyAudio, mute = " << mute << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_UPDATE_MY_AUDIO);
    request->mutable_update_my_audio()->mutable_status()->set_audio_state(mute ? pb::MeetingAudioStatus::AUDIO_MUTED
                                                                               : pb::MeetingAudioStatus::AUDIO_UNMUTED);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::MuteUserAudio(int userID, int mute) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(mute, "mute", "unmute") << " user " << userID << " audio ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MUTE_USER_AUDIO);
    pb::MuteUserAudioREQ *req = request->mutable_mute_user_audio();
    req->set_user_id(userID);
    req->set_mute(mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::MuteAllAudios(int mute) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(mute, "mute", "unmute") << " all audios ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MUTE_ALL_AUDIO);
    request->mutable_mute_all_audio()->set_mute(mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::MuteOnEntry(int mute) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(mute, "mute", "unmute") << " on entry ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MUTE_ON_ENTRY);
    request->mutable_mute_on_entry()->set_mute(mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::EnableMeetingAudioTroubleShooting(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable ", "disable ")
               << "meeting audio trouble shooting log ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_AUDIO_TROUBLESHOOTING);
    request->mutable_audio_trouble_shooting()->set_enable(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::AllowAttendeesUnmuteThemselves(int allow) {
    KRC_LOG(2) << "making request -" << DumpFlagWord(allow, "allow", "disallow") << " attendees unmute themselves ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_ALLOW_ATTENDEES_UNMUTE_THEMSELVES);
    request->mutable_allow_attendees_unmute_themselves()->set_allow(allow != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::AnswerHostRequestUnmuteAudio(int accept) {
    KRC_LOG(2) << "making request - answerHostRequestUnmuteAudio, " << DumpFlagWord(accept, "accepted", "declined")
               << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_AUDIO_REQUEST_UNMUTE_BYHOST);
    request->mutable_answer_host_unmute_audio()->set_accept(accept != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::AllowPlayJoinAndLeaveSound(int allow) {
    KRC_LOG(2) << "making request -" << DumpFlagWord(allow, "allow", "disallow") << " play join and leave sound ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_PLAY_JOIN_AND_LEAVE_SOUND);
    request->mutable_play_join_and_leave_sound()->set_allow(allow != 0);
    return EncodeAndPassMessage(message);
}

// ---- Far-end audio control

bool KRCRequestAudio::MakeFarEndAudioControlReq(KRCFarEndAudioControlRequestType type, const int *userID,
                                                const Text *deviceID, const int *volume, const int *mute) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_FAR_END_AUDIO_CONTROL);
    pb::FarEndAudioControlReq *req = request->mutable_far_end_audio_control();
    const int index = static_cast<int>(type);
    if (index >= 0 && index <= KRCFarEndAudioControlRequestTypeDecline) req->set_control_type(kFarEndWireTypes[index]);
    if (userID) req->set_remote_user_id(*userID);
    if (deviceID) req->set_device_id(deviceID->str());
    if (volume) req->set_volume(*volume);
    if (mute) req->set_mute(*mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestAudio::ParamValid(bool valid, const char *method) const {
    if (!valid) KRC_LOG_OBJ(3, this, method) << "invalid param! ";
    return valid;
}

bool KRCRequestAudio::UserOnly(KRCFarEndAudioControlRequestType type, const char *method, const char *label,
                               int userID) {
    KRC_LOG_OBJ(2, this, method) << "making request - " << label << userID << " ";
    if (!ParamValid(userID >= 1, method)) return false;
    return MakeFarEndAudioControlReq(type, &userID, nullptr, nullptr, nullptr);
}

bool KRCRequestAudio::UserAndDevice(KRCFarEndAudioControlRequestType type, const char *method, const char *what,
                                    int userID, const Text &deviceID) {
    KRC_LOG_OBJ(2, this, method) << "making request - " << what << ", farEndUserID = " << userID
                                 << ", deviceID = " << LengthTextForLog(deviceID) << " ";
    if (!ParamValid(userID >= 1 && !deviceID.empty(), method)) return false;
    return MakeFarEndAudioControlReq(type, &userID, &deviceID, nullptr, nullptr);
}

bool KRCRequestAudio::UserDeviceVolume(KRCFarEndAudioControlRequestType type, const char *method, const char *what,
                                       int userID, const Text &deviceID, int volume) {
    KRC_LOG_OBJ(2, this, method) << "making request - " << what << ", farEndUserID = " << userID
                                 << ", deviceID = " << LengthTextForLog(deviceID) << ", volume = " << volume << " ";
    if (!ParamValid(userID >= 1 && !deviceID.empty() && volume >= 0 && volume <= 255, method)) return false;
    return MakeFarEndAudioControlReq(type, &userID, &deviceID, &volume, nullptr);
}

bool KRCRequestAudio::RequestFarEndAudioControl(int farEndUserID) {
    return UserOnly(KRCFarEndAudioControlRequestTypeRequest, __func__,
                    "request far end audio control, farEndUserID = ", farEndUserID);
}
bool KRCRequestAudio::GiveUpFarEndAudioControl(int farEndUserID) {
    return UserOnly(KRCFarEndAudioControlRequestTypeGiveUp, __func__,
                    "give up far end audio control, farEndUserID = ", farEndUserID);
}
bool KRCRequestAudio::BeginControlFarEndAudio(int farEndUserID) {
    return UserOnly(KRCFarEndAudioControlRequestTypeBeginControl, __func__,
                    "begin control far end audio, farEndUserID = ", farEndUserID);
}
bool KRCRequestAudio::EndControlFarEndAudio(int farEndUserID) {
    return UserOnly(KRCFarEndAudioControlRequestTypeEndControl, __func__, "end control far end audio, farEndUserID = ",
                    farEndUserID);
}
bool KRCRequestAudio::ApproveFarEndAudioControlRequest(int requesterUserID) {
    return UserOnly(KRCFarEndAudioControlRequestTypeApprove, __func__,
                    "approve far end audio control request, requesterUserID = ", requesterUserID);
}
bool KRCRequestAudio::DeclineFarEndAudioControlRequest(int requesterUserID) {
    return UserOnly(KRCFarEndAudioControlRequestTypeDecline, __func__,
                    "decline far end audio control request, requesterUserID = ", requesterUserID);
}
bool KRCRequestAudio::SelectFarEndAudioMicrophone(int farEndUserID, const Text &deviceID) {
    return UserAndDevice(KRCFarEndAudioControlRequestTypeSelectMic, __func__, "select far end audio microphone",
                         farEndUserID, deviceID);
}
bool KRCRequestAudio::SelectFarEndAudioSpeaker(int farEndUserID, const Text &deviceID) {
    return UserAndDevice(KRCFarEndAudioControlRequestTypeSelectSpeaker, __func__, "select far end audio speaker",
                         farEndUserID, deviceID);
}
bool KRCRequestAudio::AdjustFarEndAudioMicrophoneVolume(int farEndUserID, const Text &deviceID, int volume) {
    return UserDeviceVolume(KRCFarEndAudioControlRequestTypeAdjustMicVolume, __func__,
                            "adjust far end audio microphone volume", farEndUserID, deviceID, volume);
}
bool KRCRequestAudio::AdjustFarEndAudioSpeakerVolume(int farEndUserID, const Text &deviceID, int volume) {
    return UserDeviceVolume(KRCFarEndAudioControlRequestTypeAdjustSpeakerVolume, __func__,
                            "adjust far end audio speaker volume", farEndUserID, deviceID, volume);
}

bool KRCRequestAudio::MuteFarEndAudioMicrophone(int farEndUserID, int mute) {
    KRC_LOG(2) << "making request - mute far end audio microphone, farEndUserID = " << farEndUserID
               << ", mute = " << DumpBoolWord(mute) << " ";
    if (!ParamValid(farEndUserID >= 1, __func__)) return false;
    return MakeFarEndAudioControlReq(KRCFarEndAudioControlRequestTypeMuteMic, &farEndUserID, nullptr, nullptr, &mute);
}

} // namespace KRC
