/*
 * Answers the audio requests of a simulated meeting and sends the audio events that start with the
 * host or a far-end participant. HandleMeeting checks each request's fields, then either refuses
 * it through the DeviceOutcome or stores the new state and appends a notice built from that state.
 * Far-end control runs in steps: REQUEST sets a flag on the participant's record, BEGIN_CONTROL
 * needs that flag and creates the entry in controlled, and the device commands need that entry.
 * The opposite direction, a participant asking for this room's audio, goes through requesters and
 * ends with APPROVE or DECLINE. Participant records live in the shared RoomModel, so changes made
 * here are seen by whatever else reads that model.
 */
#include "RoomAudioModel.h"

#include <algorithm>

#include "RoomParticipantsModel.h"

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;
using Control = pb::FarEndAudioControlReq;
using Devices = pb::FarEndAudioDeviceInfoNOT;

bool Listed(const std::vector<std::string> &ids, const std::string &id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Reads selfMuted when called, so callers set the flag first; called earlier, the notice would
// carry the old state. The audio type is fixed to VoIP, whatever the request.
pb::MeetingNotificationProto RoomAudioModel::OwnAudioNotice() const {
    auto n = MeetingNotice(M::MT_UPDATE_MY_AUDIO);
    pb::MeetingAudioStatus *status = n.mutable_update_my_audio()->mutable_status();
    status->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
    status->set_audio_state(selfMuted ? pb::MeetingAudioStatus::AUDIO_MUTED : pb::MeetingAudioStatus::AUDIO_UNMUTED);
    return n;
}

// The return value tells whether the type belongs here, not whether the request succeeded: a
// refused request also returns true, so the caller doesn't treat it as unhandled. New values
// aren't compared with the old ones, so setting a flag to the value it already has still pushes
// its notice.
bool RoomAudioModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case M::MT_UPDATE_MY_AUDIO: {
        const pb::MeetingAudioStatus &status = request.update_my_audio().status();
        // Presence is tested rather than value, because protobuf getters return a default for an
        // unset field and a missing state would otherwise pass for a real one.
        if (!request.update_my_audio().has_status() || !status.has_audio_state()) {
            out.Refuse("update my audio without its state");
        } else if (status.has_audio_type() || status.has_unencrypted()) {
            out.Refuse("update my audio with more than its state");
        } else {
            // Any state other than AUDIO_MUTED counts as unmuted.
            selfMuted = status.audio_state() == pb::MeetingAudioStatus::AUDIO_MUTED;
            out.pushes.push_back(Wrap(OwnAudioNotice()));
        }
        return true;
    }
    case M::MT_MUTE_USER_AUDIO: {
        const pb::MuteUserAudioREQ &req = request.mute_user_audio();
        if (!request.has_mute_user_audio() || !req.has_user_id() || !req.has_mute())
            out.Refuse("mute user audio without its user or flag");
        else if (!m_people.SetMuted(req.user_id(), req.mute(), out))
            out.Refuse("mute user audio of an unknown user " + std::to_string(req.user_id()));
        return true;
    }
    case M::MT_MUTE_ALL_AUDIO:
        if (!request.mute_all_audio().has_mute()) {
            out.Refuse("mute all audio without its flag");
            return true;
        }
        // The room's own participant is skipped, so this loop leaves the room's mute state alone.
        // SetMuted runs while the map is being iterated, so it must not remove the participant it
        // is given.
        for (const auto &[id, user] : m_model.participants)
            if (!user.is_myself()) m_people.SetMuted(id, request.mute_all_audio().mute(), out);
        return true;
    case M::MT_MUTE_ON_ENTRY:
        if (!request.mute_on_entry().has_mute()) {
            out.Refuse("mute on entry without its flag");
        } else {
            muteOnEntry = request.mute_on_entry().mute();
            auto n = MeetingNotice(M::MT_MUTE_ON_ENTRY);
            n.mutable_mute_on_entry()->set_is_mute(muteOnEntry);
            out.pushes.push_back(Wrap(n));
        }
        return true;
    case M::MT_AUDIO_TROUBLESHOOTING:
        if (!request.audio_trouble_shooting().has_enable()) {
            out.Refuse("audio trouble shooting without its flag");
        } else {
            troubleShooting = request.audio_trouble_shooting().enable();
            auto n = MeetingNotice(M::MT_AUDIO_TROUBLESHOOTING);
            auto *status = n.mutable_audio_trouble_shooting()->mutable_status();
            status->set_is_recording(troubleShooting);
            status->set_total_duration(30);
            // No clock runs here: time left is the full 30 when recording starts and 0 when it
            // stops, with nothing in between.
            status->set_time_left(troubleShooting ? 30 : 0);
            out.pushes.push_back(Wrap(n));
        }
        return true;
    case M::MT_ALLOW_ATTENDEES_UNMUTE_THEMSELVES:
        if (!request.allow_attendees_unmute_themselves().has_allow()) {
            out.Refuse("allow attendees unmute without its flag");
        } else {
            attendeesMayUnmute = request.allow_attendees_unmute_themselves().allow();
            auto n = MeetingNotice(M::MT_ALLOW_ATTENDEES_UNMUTE_THEMSELVES);
            n.mutable_allow_attendees_unmute_themselves()->set_can_attendees_unmute_themselves(attendeesMayUnmute);
            out.pushes.push_back(Wrap(n));
        }
        return true;
    case M::MT_AUDIO_REQUEST_UNMUTE_BYHOST:
        if (!request.answer_host_unmute_audio().has_accept()) {
            out.Refuse("answer to the host without its flag");
        } else {
            const bool accept = request.answer_host_unmute_audio().accept();
            // Both answers are logged for the tests, "host:1" or "host:0", but only an accepted
            // one changes selfMuted and pushes a notice. A declined request leaves the room as it
            // was.
            answers.push_back(std::string("host:") + (accept ? "1" : "0"));
            if (accept) {
                selfMuted = false;
                out.pushes.push_back(Wrap(OwnAudioNotice()));
            }
        }
        return true;
    case M::MT_PLAY_JOIN_AND_LEAVE_SOUND:
        if (!request.play_join_and_leave_sound().has_allow()) {
            out.Refuse("join and leave chime without its flag");
        } else {
            chimeAllowed = request.play_join_and_leave_sound().allow();
            auto n = MeetingNotice(M::MT_PLAY_JOIN_AND_LEAVE_SOUND);
            n.mutable_play_join_and_leave_sound()->set_allow_play_sound(chimeAllowed);
            out.pushes.push_back(Wrap(n));
        }
        return true;
    case M::MT_FAR_END_AUDIO_CONTROL:
        FarEnd(request.far_end_audio_control(), out);
        return true;
    default:
        return false;
    }
}

// The checks go from the message's shape, to the answers, to the participant, to the control
// state, and each one returns on refusal. Later steps rely on this: past the participant lookup
// the record exists, and past the lookup in controlled there is a device set to change.
void RoomAudioModel::FarEnd(const pb::FarEndAudioControlReq &req, DeviceOutcome &out) {
    if (!req.has_control_type() || !req.has_remote_user_id()) return out.Refuse("far-end control without type or user");
    if (req.has_aux_value()) return out.Refuse("far-end control with field 2");
    const int userId = req.remote_user_id();
    const Control::AudioControlType type = req.control_type();
    const bool takesDevice = type == Control::SELECT_MIC || type == Control::SELECT_SPEAKER ||
                             type == Control::ADJUST_MIC_VOLUME || type == Control::ADJUST_SPEAKER_VOLUME;
    const bool takesVolume = type == Control::ADJUST_MIC_VOLUME || type == Control::ADJUST_SPEAKER_VOLUME;
    // Presence must match the type in both directions, so an extra field is refused just like a
    // missing one. ADJUST_MIC_VOLUME needs device and volume but no mute, SELECT_MIC needs the
    // device alone, MUTE_MIC needs mute alone, and REQUEST takes none of the three.
    if (req.has_device_id() != takesDevice || req.has_volume() != takesVolume ||
        req.has_mute() != (type == Control::MUTE_MIC))
        return out.Refuse("far-end control " + Control::AudioControlType_Name(type) + " with other fields");
    // Handled before the participant lookup, so an answer is still accepted when the asker is no
    // longer among the participants.
    if (type == Control::APPROVE || type == Control::DECLINE) {
        // The answer may name any stream of the participant who asked.
        const auto asked = std::find_if(requesters.begin(), requesters.end(),
                                        [&](int id) { return RoomModel::Person(id) == RoomModel::Person(userId); });
        if (asked == requesters.end()) return out.Refuse("far-end answer to no request of " + std::to_string(userId));
        // One answer uses up one pending request; a second answer needs another entry of the same
        // person. The log keeps the id named in the answer, which may differ from the stored one.
        requesters.erase(asked);
        answers.push_back(std::string(type == Control::APPROVE ? "approve:" : "decline:") + std::to_string(userId));
        return;
    }
    const auto user = m_model.participants.find(userId);
    if (user == m_model.participants.end()) return out.Refuse("far-end control of an unknown user");
    // Points into the model's own record, so a flag set through it is already there when PushUser
    // looks the participant up again.
    pb::AudioControlStatus *status = user->second.mutable_audio_control_status();
    switch (type) {
    case Control::REQUEST:
        if (!status->can_be_requested_audio_control()) return out.Refuse("far-end request of a user who may not be asked");
        // The participant approves at once.
        status->set_am_i_controlling_audio(true);
        // The record with the new flag goes out before the approval notice.
        PushUser(userId, out);
        out.pushes.push_back(Wrap(ControlNotice(userId, Control::APPROVE)));
        return;
    case Control::GIVE_UP:
        if (!status->am_i_controlling_audio()) return out.Refuse("far-end give up without control");
        status->set_am_i_controlling_audio(false);
        // Giving up also drops the device set, so device commands are refused from here on, even
        // without an END_CONTROL.
        controlled.erase(userId);
        PushUser(userId, out);
        return;
    case Control::BEGIN_CONTROL:
        if (!status->am_i_controlling_audio()) return out.Refuse("far-end begin without control");
        // Must come before DeviceNotice, which reads this entry. A repeated BEGIN_CONTROL replaces
        // the set with the defaults: mic-a, spk-a, volumes 40 and 60, microphone not muted.
        controlled[userId] = FarEndDevices();
        out.pushes.push_back(Wrap(DeviceNotice(userId, Devices::INIT)));
        return;
    case Control::END_CONTROL:
        // Ends the device session only. The controlling flag stays set, so BEGIN_CONTROL can
        // follow without a new REQUEST. Nothing is pushed, and ending a session that doesn't exist
        // is accepted.
        controlled.erase(userId);
        return;
    default:
        break;
    }
    const auto it = controlled.find(userId);
    if (it == controlled.end()) return out.Refuse("far-end device control of a user not controlled");
    FarEndDevices &devices = it->second;
    const std::string &device = req.device_id();
    switch (type) {
    case Control::SELECT_MIC:
        if (!Listed(devices.microphones, device)) return out.Refuse("far-end select of an unknown microphone");
        devices.currentMicrophone = device;
        return out.pushes.push_back(Wrap(DeviceNotice(userId, Devices::SELECTED_MIC_CHANGE)));
    case Control::SELECT_SPEAKER:
        if (!Listed(devices.speakers, device)) return out.Refuse("far-end select of an unknown speaker");
        devices.currentSpeaker = device;
        return out.pushes.push_back(Wrap(DeviceNotice(userId, Devices::SELECTED_SPEAKER_CHANGE)));
    case Control::ADJUST_MIC_VOLUME:
    case Control::ADJUST_SPEAKER_VOLUME: {
        const bool mic = type == Control::ADJUST_MIC_VOLUME;
        // Volume belongs to the device in use: once mic-b is selected, a volume for mic-a is
        // refused. There is one volume per kind, so selecting another microphone keeps the current
        // value.
        if (device != (mic ? devices.currentMicrophone : devices.currentSpeaker))
            return out.Refuse("far-end volume of a device not in use");
        // Both ends are accepted: 0 and 255 pass, -1 and 256 are refused.
        if (req.volume() < 0 || req.volume() > 255) return out.Refuse("far-end volume out of range");
        (mic ? devices.micVolume : devices.speakerVolume) = req.volume();
        return out.pushes.push_back(
            Wrap(DeviceNotice(userId, mic ? Devices::SELECTED_MIC_VOLUME_CHANGE : Devices::SELECTED_SPK_VOLUME_CHANGE)));
    }
    case Control::MUTE_MIC:
        devices.micMuted = req.mute();
        return out.pushes.push_back(Wrap(DeviceNotice(userId, Devices::SELECTED_MIC_STATUS_CHANGE)));
    default:
        return out.Refuse("far-end control type the room does not take: " + Control::AudioControlType_Name(type));
    }
}

void RoomAudioModel::PushUser(int userId, DeviceOutcome &out) {
    const auto it = m_model.participants.find(userId);
    if (it == m_model.participants.end()) return;
    out.pushes.push_back(Wrap(m_model.Batch({{pb::OnUserChangedNOT::USER_INFO_UPDATED, it->second}})));
}

// Every notice carries the full device lists and current settings; the type only says what
// changed. The user must have an entry in controlled, since at() throws std::out_of_range
// otherwise.
pb::MeetingNotificationProto RoomAudioModel::DeviceNotice(int userId, pb::FarEndAudioDeviceInfoNOT::TYPE type) const {
    auto n = MeetingNotice(M::MT_FAR_END_AUDIO_CONTROL_DEVICE_INFO);
    pb::FarEndAudioDeviceInfoNOT *info = n.mutable_far_end_audio_device_info();
    const FarEndDevices &devices = controlled.at(userId);
    info->set_type(type);
    info->set_remote_user_id(userId);
    for (const std::string &id : devices.microphones) {
        auto *mic = info->add_mic_list();
        mic->set_device_id(id);
        mic->set_device_name("Microphone " + id);
    }
    for (const std::string &id : devices.speakers) {
        auto *speaker = info->add_spk_list();
        speaker->set_device_id(id);
        speaker->set_device_name("Speaker " + id);
    }
    info->set_cur_mic_id(devices.currentMicrophone);
    info->set_cur_spk_id(devices.currentSpeaker);
    info->set_cur_mic_volume(devices.micVolume);
    info->set_cur_mic_volume_can_adjust(true);
    info->set_cur_spk_volume(devices.speakerVolume);
    info->set_cur_spk_volume_can_adjust(true);
    info->set_cur_mic_muted(devices.micMuted);
    return n;
}

pb::MeetingNotificationProto RoomAudioModel::ControlNotice(int userId, Control::AudioControlType type) const {
    auto n = MeetingNotice(M::MT_FAR_END_AUDIO_CONTROL);
    pb::FarEndAudioControlNOT *control = n.mutable_far_end_audio_control();
    control->set_type(type);
    control->set_remote_user_id(userId);
    const auto user = m_model.participants.find(userId);
    // For a user who isn't present the name stays unset and the notice still goes out.
    if (user != m_model.participants.end()) control->set_remote_user_name(user->second.user_name());
    return n;
}

bool RoomAudioModel::AllowFarEndAudioControl(int userId, DeviceOutcome &out) {
    const auto user = m_model.participants.find(userId);
    const auto self = m_model.participants.find(RoomModel::kSelfUserId);
    // Both records are looked up before either is changed, so a false return leaves the model
    // untouched and pushes nothing.
    if (user == m_model.participants.end() || self == m_model.participants.end()) return false;
    user->second.mutable_audio_control_status()->set_can_be_requested_audio_control(true);
    self->second.mutable_audio_control_status()->set_can_i_request_audio_control(true);
    out.pushes.push_back(Wrap(m_model.Batch({{pb::OnUserChangedNOT::USER_INFO_UPDATED, self->second},
                                             {pb::OnUserChangedNOT::USER_INFO_UPDATED, user->second}})));
    return true;
}

bool RoomAudioModel::FarEndRequestsControl(int userId, DeviceOutcome &out) {
    if (!m_model.participants.count(userId)) return false;
    // The set holds an id once, so asking twice pushes two notices but leaves one request to
    // answer.
    requesters.insert(userId);
    out.pushes.push_back(Wrap(ControlNotice(userId, Control::REQUEST)));
    return true;
}

// Only sends the question. selfMuted changes when the room's answer comes back through
// HandleMeeting and accepts.
void RoomAudioModel::HostRequestsUnmute(int reason, DeviceOutcome &out) {
    auto n = MeetingNotice(M::MT_AUDIO_REQUEST_UNMUTE_BYHOST);
    n.mutable_audio_request_unmute_byhost()->set_type(
        static_cast<pb::HostRequestUnmuteAudioNOT::HostRequestUnmuteAudioType>(reason));
    n.mutable_audio_request_unmute_byhost()->set_is_show(true);
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
