/*
 * Answers the room's settings requests against a few stored values and turns each accepted change
 * into a notice. HandlePt takes the settings requests and HandleMeeting the statistics ones; both
 * check the request completely before they write, so a refusal leaves the model as it was. Notice
 * and FillSnapshot read the same members, which keeps a pushed notice and a fresh snapshot in
 * agreement. A change has to be stored before Notice is called, because Notice reports what the
 * model holds at that moment.
 */
#include "RoomSettingsModel.h"

namespace roomsim {

namespace {
pb::RoomProfileInfo Profile(const std::string &id, const std::string &name, bool selected) {
    pb::RoomProfileInfo p;
    p.set_profile_id(id);
    p.set_profile_name(name);
    p.set_is_selected(selected);
    return p;
}
} // namespace

// Exactly one profile starts selected, and the profile branch of HandlePt keeps it that way. The
// ultrasound and expanded self-video settings are not written here; they are first set when a
// request carries them.
RoomSettingsModel::RoomSettingsModel() {
    m_generic.set_is_my_video_hidden(false);
    m_generic.set_is_my_video_muted_when_meeting_begins(false);
    m_generic.set_is_my_audio_muted_when_meeting_begins(false);
    m_generic.set_is_video_sharing_optimized(false);
    m_generic.set_is_room_passcode_protection_enabled(false);
    *m_profiles.add_profiles() = Profile("profile-default", "Default", true);
    *m_profiles.add_profiles() = Profile("profile-lecture", "Lecture", false);
}

// Builds the envelope from the stored state, not from the request, and sends the whole settings or
// profile list even when one value changed. A type without a case gets a notice with nothing but
// its type. The password result is built in HandlePt instead, since no member holds it.
pb::KaloPresenceMessage RoomSettingsModel::Notice(pb::PTRequestProto::PtEvent type) const {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    auto *n = env.mutable_pt_notification();
    n->set_type(type);
    switch (type) {
    case pb::PTRequestProto::PT_GENERIC_SETTINGS:
        *n->mutable_generic_settings()->mutable_settings_info() = m_generic;
        break;
    case pb::PTRequestProto::PT_SILENCE_RINGER:
        n->mutable_silence_ringer()->set_enabled(m_silenceRinger);
        break;
    case pb::PTRequestProto::PT_UPDATE_ROOM_PROFILE:
        *n->mutable_room_profile_update()->mutable_profiles() = m_profiles;
        break;
    default:
        break;
    }
    return env;
}

void RoomSettingsModel::FillSnapshot(pb::PTInitInfos &snapshot) const {
    *snapshot.mutable_generic_settings() = m_generic;
    *snapshot.mutable_room_profiles() = m_profiles;
    snapshot.set_silence_ringer(m_silenceRinger);
    // The field is left out rather than sent empty, so a room without an account reports none, in
    // line with the password branch that refuses for it.
    if (!osAccountName.empty()) snapshot.set_os_account_name(osAccountName);
}

// The return value tells whether the request type belongs here, not whether it was accepted: a
// refused request also returns true.
bool RoomSettingsModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::PTRequestProto::PT_GENERIC_SETTINGS: {
        if (!request.has_pt_settings()) {
            out.Refuse("generic settings: no pt_settings");
            return true;
        }
        const pb::PTGenericSettingREQ &req = request.pt_settings();
        // The request numbers the mute flags the other way round from the settings it changes.
        const bool any = req.has_is_my_video_hidden() || req.has_is_my_audio_muted_when_meeting_begins() ||
                         req.has_is_my_video_muted_when_meeting_begins() || req.has_is_video_sharing_optimized() ||
                         req.has_ultrasound_enabled_manually() || req.has_is_conf_self_video_expanded();
        // Without this check a request that carries none of the six settings would count as
        // accepted and push a notice although nothing had changed.
        if (!any) {
            out.Refuse("generic settings: no setting");
            return true;
        }
        // Presence decides, not value. A request with only is_my_video_hidden = false writes that
        // one flag and leaves the other five alone; copying absent fields would overwrite them
        // with their defaults.
        if (req.has_is_my_video_hidden()) m_generic.set_is_my_video_hidden(req.is_my_video_hidden());
        if (req.has_is_my_audio_muted_when_meeting_begins())
            m_generic.set_is_my_audio_muted_when_meeting_begins(req.is_my_audio_muted_when_meeting_begins());
        if (req.has_is_my_video_muted_when_meeting_begins())
            m_generic.set_is_my_video_muted_when_meeting_begins(req.is_my_video_muted_when_meeting_begins());
        if (req.has_is_video_sharing_optimized())
            m_generic.set_is_video_sharing_optimized(req.is_video_sharing_optimized());
        if (req.has_ultrasound_enabled_manually())
            m_generic.set_ultrasound_enabled_manually(req.ultrasound_enabled_manually());
        if (req.has_is_conf_self_video_expanded())
            m_generic.set_is_conf_self_video_expanded(req.is_conf_self_video_expanded());
        out.pushes.push_back(Notice(pb::PTRequestProto::PT_GENERIC_SETTINGS));
        return true;
    }
    case pb::PTRequestProto::PT_SILENCE_RINGER:
        if (!request.has_silence_ringer() || !request.silence_ringer().has_enable()) {
            out.Refuse("silence ringer: no enable flag");
            return true;
        }
        m_silenceRinger = request.silence_ringer().enable();
        out.pushes.push_back(Notice(pb::PTRequestProto::PT_SILENCE_RINGER));
        return true;
    case pb::PTRequestProto::PT_UPDATE_ROOM_PROFILE: {
        if (!request.has_update_room_profile() || !request.update_room_profile().has_selected_profile()) {
            out.Refuse("room profile: no selected profile");
            return true;
        }
        const std::string &id = request.update_room_profile().selected_profile().profile_id();
        // The lookup finishes before any flag is touched, so an unknown id leaves the old
        // selection standing. The pointer refers to an entry inside m_profiles and holds only
        // while no profile is added or removed.
        pb::RoomProfileInfo *chosen = nullptr;
        for (auto &profile : *m_profiles.mutable_profiles())
            if (profile.profile_id() == id) chosen = &profile;
        if (!chosen) {
            out.Refuse("room profile: unknown profile id");
            return true;
        }
        // Comparing addresses sets the chosen entry and clears the rest in one pass: picking
        // profile-lecture turns profile-default to false and profile-lecture to true.
        for (auto &profile : *m_profiles.mutable_profiles())
            profile.set_is_selected(&profile == chosen);
        out.pushes.push_back(Notice(pb::PTRequestProto::PT_UPDATE_ROOM_PROFILE));
        return true;
    }
    case pb::PTRequestProto::PT_CHANGE_WINDOWS_PASSWORD: {
        if (!request.has_change_windows_password()) {
            out.Refuse("windows password: no change_windows_password");
            return true;
        }
        const pb::ChangeWindowsPasswordREQ &req = request.change_windows_password();
        // The old password only has to be present and may be empty, while the new one must have
        // content.
        if (!req.has_old_password() || req.new_password().empty()) {
            out.Refuse("windows password: no old or no new password");
            return true;
        }
        if (osAccountName.empty()) {
            out.Refuse("windows password: the room computer has no account");
            return true;
        }
        // The request is kept whole for the tests to inspect. No other member changes, so the
        // notice below carries just a result, 0 for success.
        passwordChanges.push_back(req);
        pb::KaloPresenceMessage env;
        env.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
        env.mutable_pt_notification()->set_type(pb::PTRequestProto::PT_CHANGE_WINDOWS_PASSWORD);
        env.mutable_pt_notification()->mutable_change_windows_password_result()->set_result(0);
        out.pushes.push_back(env);
        return true;
    }
    default:
        return false;
    }
}

bool RoomSettingsModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (request.type() != kStatisticalInfoEvent) return false;
    // Presence of statistical_info needs no check of its own: an absent message reads as one with
    // neither field set, which the next test refuses.
    const pb::StatisticalInfoREQ &req = request.statistical_info();
    // Equal presence means both or neither: false == false and true == true are refused, so
    // exactly one field gets through.
    if (req.has_enable_auto_refresh() == req.has_statistical_type()) {
        out.Refuse("statistics: exactly one of enable_auto_refresh and statistical_type");
        return true;
    }
    if (req.has_statistical_type() && req.statistical_type() != kDiagnosticStatistics) {
        out.Refuse("statistics: unknown type " + std::to_string(req.statistical_type()));
        return true;
    }
    if (req.has_enable_auto_refresh()) {
        statisticsRefreshing = req.enable_auto_refresh();
        // Switching the refresh off is accepted without a notice. Switching it on runs on to the
        // code below, which sends the first snapshot at once.
        if (!statisticsRefreshing) return true;
    }
    pb::MeetingNotificationProto n;
    n.set_type(static_cast<pb::MeetingRequestProto::MeetingEvent>(kStatisticalInfoEvent));
    pb::StatisticalInfo *info = n.mutable_statistical_info()->mutable_statistical_info();
    // A fixed sample figure, not read from the machine. The overall part goes into both kinds of
    // snapshot, the diagnostic group only into one asked for by type.
    info->mutable_overall_info()->set_cpu_core_number(8);
    if (req.has_statistical_type()) {
        auto *group = info->mutable_diagnostic_info()->add_msg_groups();
        group->set_header("Network");
        group->add_msgs()->set_field("latency");
    }
    out.pushes.push_back(Wrap(n));
    return true;
}

} // namespace roomsim
