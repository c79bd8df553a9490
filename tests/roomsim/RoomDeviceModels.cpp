/*
 * Answers a controller's NDI, capture card and network audio requests against the room's state.
 * Two dispatchers pick a handler by message type; the handler checks the fields, changes the state
 * and queues its notifications in the DeviceOutcome. NDI settings, meeting pins and card channels
 * live in the shared RoomModel, while persistent NDI sources, the local Dante device and its
 * connections are kept here. Audio can be bound only once a local device exists, and destroying
 * the device drops its connections. The switches ignoreAssignments and refuseAssignments make
 * well-formed assignments go unanswered or be turned down.
 */
#include "RoomDeviceModels.h"

#include <algorithm>
#include <utility>

namespace roomsim {

namespace {

// An empty list means that the room states no limits, so any value passes. With a list of 1 and 2,
// the value 3 fails.
bool Contains(const google::protobuf::RepeatedField<int> &list, int value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

namespace {

// What a capture card's channel offers in one direction: 1080p and 720p in the 4:2:2 format the
// cards carry, stereo 48 kHz audio; the first of each is the channel's current configuration.
void OfferSettings(pb::HWIOChannelInfo &channel, bool input) {
    using V = pb::HWIOVideoSettings;
    // The direction picks which of the channel's two field sets is filled, so an input channel
    // gets no output modes and the other way round.
    auto *videos = input ? channel.mutable_supported_input_video_settings() : channel.mutable_supported_output_video_settings();
    // New modes belong after the first entry, or the channel would start in another mode than
    // 1080p at 30 fps.
    for (auto [resolution, rate] : {std::pair{V::RESOLUTION_1080p, V::FRAMERATE_30fps},
                                    std::pair{V::RESOLUTION_1080p, V::FRAMERATE_60fps},
                                    std::pair{V::RESOLUTION_720p, V::FRAMERATE_30fps}}) {
        V *v = videos->Add();
        v->set_resolution(resolution);
        v->set_frame_rate(rate);
        v->set_format(V::YUV422_UYVY_LIMITED);
    }
    auto *audio = (input ? channel.mutable_supported_input_audio_settings() : channel.mutable_supported_output_audio_settings())->Add();
    audio->set_sample_rate(pb::HWIOAudioSettings::SAMPLERATE_48000);
    audio->set_channels(pb::HWIOAudioSettings::STEREO);
    audio->set_format(pb::HWIOAudioSettings::LINEAR_PCM_16BIT_INTERLEAVED);
    // The configuration is a copy, so a later configure request changes it without touching the
    // supported lists.
    auto *config = input ? channel.mutable_input_configuration() : channel.mutable_output_configuration();
    *config->mutable_video_settings() = videos->Get(0);
    *config->mutable_audio_settings() = *audio;
}

} // namespace

// Completes the model in place. Lists that already have entries are kept, so a caller can bring
// its own virtual inputs or channels.
RoomDeviceModels::RoomDeviceModels(RoomModel &model) : m_model(model) {
    // As a room with a capture card reports it: the channels' supported modes and resolutions, their
    // configuration, and what each carries now (the input feeds the first virtual camera, the output
    // shows the first shared screen with the meeting's mix minus the room).
    if (m_model.hwio.virtual_video_input_ids_size() == 0) m_model.hwio.add_virtual_video_input_ids(1);
    // The default input channel below is assigned to virtual input 1 for both video and audio, so
    // that id has to be in both lists.
    if (m_model.hwio.virtual_audio_input_ids_size() == 0) m_model.hwio.add_virtual_audio_input_ids(1);
    for (auto &card : *m_model.hwio.mutable_device_infos()) {
        // A card that comes with even one channel is left as it is; only a card without channels
        // gets the default pair.
        if (card.channel_infos_size() != 0) continue;
        auto *in = card.add_channel_infos();
        in->set_channel_id(1);
        in->set_modality(pb::HWIOChannelInfo::INPUT);
        in->set_connector_type(pb::HWIOChannelInfo::SDI);
        in->set_name("SDI In 1");
        OfferSettings(*in, true);
        auto *inVideo = in->mutable_assignment_status()->mutable_video_assignment();
        inVideo->set_assignment_type(pb::HWIOVideoAssignment::INPUT_TO_VIRTUAL_INPUT);
        inVideo->set_virtual_input_id(1);
        auto *inAudio = in->mutable_assignment_status()->mutable_audio_assignment();
        inAudio->set_assignment_type(pb::HWIOAudioAssignment::INPUT_TO_VIRTUAL_INPUT);
        inAudio->set_virtual_input_id(1);
        auto *out = card.add_channel_infos();
        // Channel ids are unique within a card, not across cards: each card filled here has 1 and
        // 2. A channel id therefore means something only together with the card's id.
        out->set_channel_id(2);
        out->set_modality(pb::HWIOChannelInfo::OUTPUT);
        out->set_connector_type(pb::HWIOChannelInfo::HDMI);
        out->set_name("HDMI Out 1");
        OfferSettings(*out, false);
        auto *outVideo = out->mutable_assignment_status()->mutable_video_assignment();
        outVideo->set_assignment_type(pb::HWIOVideoAssignment::OUTPUT_SCREENSHARE);
        outVideo->set_screen_share(1);
        out->mutable_assignment_status()->mutable_audio_assignment()->set_assignment_type(
            pb::HWIOAudioAssignment::OUTPUT_MIXED_MINUS);
    }
}

// Tells whether the message type belongs to this model, not whether the request succeeded: a
// refused request returns true as well, with the refusal in out. False leaves out untouched, so
// the caller can offer the request elsewhere.
bool RoomDeviceModels::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::PTRequestProto::PT_NDI_USAGE_SETTING:
        NdiSettings(request, out);
        return true;
    case pb::PTRequestProto::PT_HWIO_DEVICE:
        Hwio(request, out);
        return true;
    case pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE:
        LocalDante(request, out);
        return true;
    case pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE:
        VirtualAudio(request, out);
        return true;
    default:
        return false;
    }
}

// Same contract as HandlePt, for requests that come as meeting messages. It does not check that
// the room is in a meeting; that is left to the handlers, because a persistent NDI pin is accepted
// outside one.
bool RoomDeviceModels::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::MeetingRequestProto::MT_NDI_USAGE:
        NdiUsage(request, out);
        return true;
    case pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST:
        Broadcast(request, out);
        return true;
    default:
        return false;
    }
}

// ---- NDI ----

void RoomDeviceModels::NdiSettings(const pb::PTRequestProto &request, DeviceOutcome &out) {
    // The refusals in this handler return before it pushes anything, so a refused setting leaves
    // the model as it was and queues no settings notification here.
    if (!request.has_ndi_usage_settings()) return out.Refuse("ndi settings: no ndi_usage_settings");
    const auto &req = request.ndi_usage_settings();
    if (!req.has_action()) return out.Refuse("ndi settings: no action");
    if (!req.has_settings()) return out.Refuse("ndi settings: no settings");
    const auto &s = req.settings();
    // The action changes one field of this copy, and the model takes the copy only after the
    // switch. Other fields that the request's settings carry are ignored: SET_RESOLUTION with a
    // frame rate alongside changes the resolution alone.
    pb::NDIUsageSettings next = m_model.ndi;
    switch (req.action()) {
    case pb::NDIUsageSettingsREQ::SET_RESOLUTION:
        if (!s.has_resolution()) return out.Refuse("ndi settings: set resolution without resolution");
        if (!Contains(m_model.ndi.supported_resolutions(), s.resolution()))
            return out.Refuse("ndi settings: resolution " + std::to_string(s.resolution()) + " not supported");
        next.set_resolution(s.resolution());
        break;
    case pb::NDIUsageSettingsREQ::SET_FRAME_RATE:
        if (!s.has_frame_rate()) return out.Refuse("ndi settings: set frame rate without frame_rate");
        if (!Contains(m_model.ndi.supported_frame_rates(), s.frame_rate()))
            return out.Refuse("ndi settings: frame rate " + std::to_string(s.frame_rate()) + " not supported");
        next.set_frame_rate(s.frame_rate());
        break;
    case pb::NDIUsageSettingsREQ::ENABLE_PRE_MEETING_NDI:
        if (!s.has_enable_pre_meeting_ndi()) return out.Refuse("ndi settings: enable without enable_pre_meeting_ndi");
        next.set_enable_pre_meeting_ndi(s.enable_pre_meeting_ndi());
        break;
    case pb::NDIUsageSettingsREQ::SET_OUTPUT_COUNT:
        if (!s.has_output_count()) return out.Refuse("ndi settings: set output count without output_count");
        // With a max_output_count of 4, the counts 1 to 4 pass while 0 and 5 are refused. A
        // maximum of 0 refuses every count.
        if (s.output_count() < 1 || s.output_count() > m_model.ndi.max_output_count())
            return out.Refuse("ndi settings: output count " + std::to_string(s.output_count()) + " out of range");
        next.set_output_count(s.output_count());
        break;
    default:
        return out.Refuse("ndi settings: unknown action " + std::to_string(req.action()));
    }
    m_model.ndi = next;
    // The notification comes from the model, so it has to be asked for after the assignment above
    // to show the new values.
    out.pushes.push_back(Wrap(m_model.NdiNotification()));
}

// Checks the fields that a source needs for its type. On false the refusal is already recorded in
// out, so the caller just returns. The output index is not looked at here; NdiUsage has checked it
// before it calls.
bool RoomDeviceModels::CheckNdiSource(const pb::NDISourceInfo &source, DeviceOutcome &out) const {
    if (!source.has_source_type()) {
        out.Refuse("ndi usage: source without source_type");
        return false;
    }
    switch (source.source_type()) {
    case pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO:
        // Source 0 is a participant channel that shows nobody yet: the controller makes one before it picks a user.
        if (!source.has_source_id() || source.source_id() < 0) {
            out.Refuse("ndi usage: user source without source_id");
            return false;
        }
        break;
    case pb::NDISourceInfo::NDI_SOURCE_TYPE_SHARE:
        if (!source.has_source_id() || !source.has_share_source_id() || !source.has_from_type()) {
            out.Refuse("ndi usage: share source without source_id, share_source_id or from_type");
            return false;
        }
        break;
    case pb::NDISourceInfo::NDI_SOURCE_TYPE_PIN_GROUP:
        if (!source.has_source_type_index()) {
            out.Refuse("ndi usage: pin group without source_type_index");
            return false;
        }
        break;
    case pb::NDISourceInfo::NDI_SOURCE_TYPE_GALLERY:
        // The presence of a grid is not enough: one with 0 rows or 0 columns, such as 0 by 5, is
        // refused too, while 1 by 1 passes.
        if (!source.has_grid_size() || source.grid_size().max_rows() == 0 || source.grid_size().max_columns() == 0) {
            out.Refuse("ndi usage: gallery without grid size");
            return false;
        }
        break;
    // Other source types, unknown ones included, pass with the type alone.
    default:
        break;
    }
    return true;
}

// Works on two separate lists. Persistent requests change m_persistent and are answered with that
// whole list; the others change the meeting's pins in m_model and are answered with the model's
// own notification. The field checks come first, then the two switches, then the change.
void RoomDeviceModels::NdiUsage(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_ndi_usage()) return out.Refuse("ndi usage: no ndi_usage");
    const auto &req = request.ndi_usage();
    if (!req.has_action()) return out.Refuse("ndi usage: no action");
    auto notification = MeetingNotice(pb::MeetingRequestProto::MT_NDI_USAGE);
    auto *n = notification.mutable_ndi_usage();
    // This is a query and is answered before the switches below are read, so the persistent list
    // can be read even while assignments are ignored or refused.
    if (req.action() == pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST) {
        if (req.has_ndi_source_info()) return out.Refuse("ndi usage: persist list with a source");
        n->set_action(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST);
        for (const auto &s : m_persistent)
            *n->add_persist_ndi_list() = s;
        out.pushes.push_back(Wrap(notification));
        return;
    }
    // Past this check the action is either a pin or an unpin, which the later code relies on when
    // it treats everything that is not a pin as an unpin.
    if (req.action() != pb::NDIUsageREQ::NDI_ACTION_PIN && req.action() != pb::NDIUsageREQ::NDI_ACTION_UNPIN)
        return out.Refuse("ndi usage: unknown action " + std::to_string(req.action()));
    if (!req.has_ndi_source_info()) return out.Refuse("ndi usage: pin or unpin without ndi_source_info");
    if (!req.has_persistent()) return out.Refuse("ndi usage: pin or unpin without persistent");
    const pb::NDISourceInfo &source = req.ndi_source_info();
    if (!source.has_index()) return out.Refuse("ndi usage: source without index");
    const bool pin = req.action() == pb::NDIUsageREQ::NDI_ACTION_PIN;
    // A persistent source may sit on an output that is not in use now. With output_count 2 and
    // max_output_count 4, index 3 is accepted for a persistent pin and refused for a meeting pin.
    const int outputs = req.persistent() ? m_model.ndi.max_output_count() : m_model.ndi.output_count();
    // Outputs are numbered from 1.
    if (source.index() < 1 || source.index() > outputs)
        return out.Refuse("ndi usage: index " + std::to_string(source.index()) + " out of range");
    // An output holds one source, so the index is the key in both lists. The source's type and id
    // play no part in finding an entry.
    const auto sameIndex = [&](const pb::NDISourceInfo &s) { return s.index() == source.index(); };
    // The checks above have run by now, but CheckNdiSource has not: a request dropped here is not
    // tested for the fields its source type needs.
    if (ignoreAssignments) {
        // With takeIgnoredAssignments the code below still fills out.pushes, so it is this flag
        // and not an empty list that tells the caller to send nothing.
        out.silent = true;
        // With takeIgnoredAssignments the change is made below and only its answer is lost.
        if (!takeIgnoredAssignments) return;
    }
    // When both switches are set, ignoring wins: the test of out.silent lets a taken but
    // unanswered change go on instead of being refused here.
    if (refuseAssignments && !out.silent) {
        // A room answers a pin or unpin it does not take as one it takes: with its outputs as they are.
        out.result = 1;
        // The result is 1 but no violation is recorded, because the room's choice is not the
        // controller's mistake. A refused meeting pin outside a meeting gets no notification at
        // all.
        if (req.persistent()) {
            n->set_action(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST);
            for (const auto &s : m_persistent)
                *n->add_persist_ndi_list() = s;
            out.pushes.push_back(Wrap(notification));
        } else if (m_model.inMeeting) {
            out.pushes.push_back(Wrap(m_model.NdiUsageNotification(req.action())));
        }
        return;
    }

    if (req.persistent()) {
        if (pin) {
            if (!CheckNdiSource(source, out)) return;
            // Removing first makes the pin replace what the output had, so an index occurs at most
            // once. The new source goes to the end: pinning 1, then 2, then 1 again leaves the
            // order 2, 1.
            m_persistent.erase(std::remove_if(m_persistent.begin(), m_persistent.end(), sameIndex), m_persistent.end());
            m_persistent.push_back(source);
        } else {
            const auto before = m_persistent.size();
            m_persistent.erase(std::remove_if(m_persistent.begin(), m_persistent.end(), sameIndex), m_persistent.end());
            // An unchanged size means that no entry had the index. Such an unpin is refused, so
            // the controller does not get a list that looks like a success.
            if (before == m_persistent.size())
                return out.Refuse("ndi usage: no persistent source at index " + std::to_string(source.index()));
        }
        // The answer uses the action of the list query, not that of the pin or unpin, and carries
        // the whole list. After the last unpin that list is empty.
        n->set_action(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST);
        for (const auto &s : m_persistent)
            *n->add_persist_ndi_list() = s;
        out.pushes.push_back(Wrap(notification));
        return;
    }

    if (!m_model.inMeeting) return out.Refuse("ndi usage: pin or unpin outside a meeting");
    // A meeting unpin has to describe its source as fully as a pin does, while a persistent unpin
    // gets by with the index.
    if (!CheckNdiSource(source, out)) return;
    auto &pinned = m_model.ndiPinned;
    const auto it = std::find_if(pinned.begin(), pinned.end(), sameIndex);
    if (pin) {
        // Replacing in place keeps the entry's position, unlike the persistent list, where a
        // replaced source moves to the end.
        if (it != pinned.end())
            *it = source;
        else
            pinned.push_back(source);
    } else {
        if (it == pinned.end())
            return out.Refuse("ndi usage: nothing pinned at index " + std::to_string(source.index()));
        pinned.erase(it);
    }
    // Asked for after the pins have changed, so that the model reports them as they are now.
    out.pushes.push_back(Wrap(m_model.NdiUsageNotification(req.action())));
}

// ---- HWIO ----

bool RoomDeviceModels::Targets(int deviceId, bool hasChannel, int channelId, DeviceOutcome &out,
                               const std::string &what, std::vector<pb::HWIOChannelInfo *> &targets) {
    // Collects the channels a request is about: the named one, or the card's whole set when it
    // names none. On failure the violation is recorded and out.result holds the code for the
    // answer. The pointers lead into m_model.hwio, so they must not be kept once cards or channels
    // are added or removed.
    for (auto &card : *m_model.hwio.mutable_device_infos()) {
        if (static_cast<int>(card.id()) != deviceId) continue;
        for (auto &channel : *card.mutable_channel_infos())
            if (!hasChannel || static_cast<int>(channel.channel_id()) == channelId) targets.push_back(&channel);
        // The first card with the id decides. An unknown channel on it fails at once with
        // INVALID_CHANNEL_ID; INVALID_DEVICE_ID is left for the case where no card matches.
        if (!targets.empty()) return true;
        out.violations.push_back(what + ": unknown channel " + std::to_string(channelId));
        out.result = pb::HWIODeviceNOT::INVALID_CHANNEL_ID;
        return false;
    }
    out.violations.push_back(what + ": unknown device " + std::to_string(deviceId));
    out.result = pb::HWIODeviceNOT::INVALID_DEVICE_ID;
    return false;
}

// Returns why an assignment is incomplete, or an empty string if nothing is missing. One of video
// and audio is enough, but when both are present both must be complete. It reads only the message,
// so it does not tell whether the named user or virtual input exists.
std::string RoomDeviceModels::AssignmentFault(const pb::HWIOAssignmentStatus &status) {
    if (!status.has_video_assignment() && !status.has_audio_assignment()) return "neither video nor audio assignment";
    if (status.has_video_assignment()) {
        const auto &v = status.video_assignment();
        if (!v.has_assignment_type()) return "video assignment without type";
        switch (v.assignment_type()) {
        // Tested for being empty rather than for being present, so a user_guid that is set to no
        // text fails as well.
        case pb::HWIOVideoAssignment::OUTPUT_FROM_USER:
            if (v.user_guid().empty()) return "video from a user without user_guid";
            break;
        case pb::HWIOVideoAssignment::INPUT_TO_VIRTUAL_INPUT:
            if (!v.has_virtual_input_id()) return "video to a virtual input without its id";
            break;
        case pb::HWIOVideoAssignment::OUTPUT_GALLERY_VIEW:
            if (!v.has_gallery_page() || !v.has_grid_size()) return "gallery view without page or grid";
            break;
        // Types that are not listed pass with the type alone.
        default:
            break;
        }
    }
    if (status.has_audio_assignment()) {
        const auto &a = status.audio_assignment();
        if (!a.has_assignment_type()) return "audio assignment without type";
        if (a.assignment_type() == pb::HWIOAudioAssignment::OUTPUT_FROM_USER && a.user_guid().empty())
            return "audio from a user without user_guid";
        if (a.assignment_type() == pb::HWIOAudioAssignment::INPUT_TO_VIRTUAL_INPUT && !a.has_virtual_input_id())
            return "audio to a virtual input without its id";
    }
    return std::string();
}

// A request without its type or payload is refused before any answer is built up. Once the payload
// is there, a failed check goes back to the controller as a result code, with the reason in
// out.violations.
void RoomDeviceModels::Hwio(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_hwio_device()) return out.Refuse("hwio: no hwio_device");
    const auto &req = request.hwio_device();
    if (!req.has_request_type()) return out.Refuse("hwio: no request_type");
    auto notification = PtNotice(pb::PTRequestProto::PT_HWIO_DEVICE);
    auto *n = notification.mutable_hwio_device();
    // The answer carries the request's own type. The configure, assign and preference cases also
    // copy the request's payload into it before they check anything, so a failure still shows what
    // was asked for.
    n->set_notification_type(req.request_type());
    // Queues the notification as it stands, so its payload has to be filled in before the call. It
    // yields no value; returning it only ends the handler.
    const auto answer = [&](int result) {
        n->set_result(static_cast<pb::HWIODeviceNOT::Result>(result));
        out.pushes.push_back(Wrap(notification));
    };
    switch (req.request_type()) {
    case pb::HWIODeviceREQ::LIST_DEVICES:
        *n->mutable_list_devices() = m_model.hwio;
        // The list is a copy of the live model, so it includes what earlier configure, assign and
        // preference requests have changed.
        return answer(pb::HWIODeviceNOT::SUCCESS);
    case pb::HWIODeviceREQ::CONFIGURE_DEVICE: {
        if (!req.has_configure_device()) return out.Refuse("hwio configure: no configure_device");
        const auto &c = req.configure_device();
        *n->mutable_configure_device() = c;
        // The channel is optional and therefore not tested here: without one the setting is meant
        // for the whole card.
        if (!c.has_deviced_id() || !c.has_modality() || !c.has_configuration()) {
            out.violations.push_back("hwio configure: device, modality or configuration absent");
            return answer(pb::HWIODeviceNOT::INVALID_CONFIGURATION);
        }
        // The direction chooses between the input and the output configuration below, so it has to
        // be exactly one of them. INPUT_AND_OUTPUT is a modality that a channel may have, but a
        // request that names it is refused.
        const bool input = c.modality() == pb::HWIOChannelInfo::INPUT;
        const bool output = c.modality() == pb::HWIOChannelInfo::OUTPUT;
        if (!input && !output) {
            out.violations.push_back("hwio configure: modality " + std::to_string(c.modality()) + " is no direction");
            return answer(pb::HWIODeviceNOT::INVALID_CONFIGURATION);
        }
        std::vector<pb::HWIOChannelInfo *> targets;
        if (!Targets(c.deviced_id(), c.has_channel_id(), c.channel_id(), out, "hwio configure", targets))
            return answer(out.result);
        for (pb::HWIOChannelInfo *target : targets) {
            // A channel that works both ways fits either direction. On a default card, an INPUT
            // setting that names channel 2 gets INVALID_CONFIGURATION, while the same setting
            // without a channel changes channel 1 and skips 2.
            if (target->modality() != c.modality() && target->modality() != pb::HWIOChannelInfo::INPUT_AND_OUTPUT) {
                if (!c.has_channel_id()) continue; // a device-wide setting skips the other direction
                out.violations.push_back("hwio configure: modality does not fit channel " +
                                         std::to_string(target->channel_id()));
                // With channel ids unique on a card, a named channel is the only target, so
                // nothing has been changed when this failure is returned.
                return answer(pb::HWIODeviceNOT::INVALID_CONFIGURATION);
            }
            *(input ? target->mutable_input_configuration() : target->mutable_output_configuration()) =
                c.configuration();
        }
        return answer(pb::HWIODeviceNOT::SUCCESS);
    }
    case pb::HWIODeviceREQ::ASSIGN_DEVICE: {
        if (!req.has_assign_device()) return out.Refuse("hwio assign: no assign_device");
        const auto &a = req.assign_device();
        *n->mutable_assign_device() = a;
        if (!a.has_device_id() || !a.has_assignment_status()) {
            out.violations.push_back("hwio assign: device or assignment status absent");
            return answer(pb::HWIODeviceNOT::INVALID_ASSIGNMENT);
        }
        // The payload is checked before the card is looked up, so an incomplete assignment to an
        // unknown card is answered with INVALID_ASSIGNMENT and not with INVALID_DEVICE_ID.
        const std::string payload = AssignmentFault(a.assignment_status());
        if (!payload.empty()) {
            out.violations.push_back("hwio assign: " + payload);
            return answer(pb::HWIODeviceNOT::INVALID_ASSIGNMENT);
        }
        std::vector<pb::HWIOChannelInfo *> targets;
        if (!Targets(a.device_id(), a.has_channel_id(), a.channel_id(), out, "hwio assign", targets))
            return answer(out.result);
        // Comes after the checks, so a faulty assignment is answered even while good ones are
        // ignored. With takeIgnoredAssignments the channels take the new status although the
        // controller hears nothing.
        if (ignoreAssignments) {
            out.silent = true;
            if (takeIgnoredAssignments)
                for (pb::HWIOChannelInfo *target : targets)
                    *target->mutable_assignment_status() = a.assignment_status();
            return;
        }
        // The channels keep their status, and no violation is recorded since the request was in
        // order. In this handler only assignments obey the two switches; configure and preference
        // requests work as usual.
        if (refuseAssignments) {
            out.result = pb::HWIODeviceNOT::OPERATION_NOT_ALLOWED;
            return answer(out.result);
        }
        // The status is replaced as a whole, not merged. A default input channel has both a video
        // and an audio assignment; a request with video alone leaves it without audio.
        for (pb::HWIOChannelInfo *target : targets)
            *target->mutable_assignment_status() = a.assignment_status();
        return answer(pb::HWIODeviceNOT::SUCCESS);
    }
    case pb::HWIODeviceREQ::VIDEO_CONVERT_PREFERENCE: {
        if (!req.has_video_convert_preference()) return out.Refuse("hwio preference: no video_convert_preference");
        const auto &p = req.video_convert_preference();
        *n->mutable_video_convert_preference() = p;
        if (!p.has_device_id() || !p.has_video_convert_preference()) {
            out.violations.push_back("hwio preference: device or preference absent");
            return answer(pb::HWIODeviceNOT::INVALID_CONFIGURATION);
        }
        std::vector<pb::HWIOChannelInfo *> targets;
        if (!Targets(p.device_id(), p.has_channel_id(), p.channel_id(), out, "hwio preference", targets))
            return answer(out.result);
        // Modality plays no part here, so a preference for the whole card reaches its inputs as
        // well as its outputs.
        for (pb::HWIOChannelInfo *target : targets)
            target->set_video_convert_preference(p.video_convert_preference());
        return answer(pb::HWIODeviceNOT::SUCCESS);
    }
    // An unknown type is still answered with a result, whereas the NDI handlers refuse an unknown
    // action without queuing a notification themselves.
    default:
        out.violations.push_back("hwio: request type " + std::to_string(req.request_type()) + " is not a request");
        return answer(pb::HWIODeviceNOT::OPERATION_NOT_ALLOWED);
    }
}

// ---- network audio ----

void RoomDeviceModels::LocalDante(const pb::PTRequestProto &request, DeviceOutcome &out) {
    // Creates or destroys the room's local device, of which there is at most one. For these two
    // operations success and failure alike are answered with a result; the refusals outside them
    // queue no notification here.
    if (!request.has_local_network_audio_device()) return out.Refuse("local dante: no local_network_audio_device");
    const auto &req = request.local_network_audio_device();
    if (!req.has_operation_type()) return out.Refuse("local dante: no operation_type");
    auto notification = PtNotice(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    auto *n = notification.mutable_local_network_audio_device();
    if (req.operation_type() == pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE) {
        n->set_type(pb::LocalNetworkAudioDeviceNOT::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
        // Refuse has to come first, because the answer takes its result from out.result right
        // afterwards.
        const auto fail = [&](const std::string &what) {
            out.Refuse("local dante create: " + what);
            n->set_result(out.result);
            out.pushes.push_back(Wrap(notification));
        };
        if (!req.has_network_device_name() || req.network_device_name().empty()) return fail("no device name");
        if (!req.has_rx_channel_count() || !req.has_tx_channel_count()) return fail("channel count absent");
        const int rx = req.rx_channel_count(), tx = req.tx_channel_count();
        // Either count may be 0, but not both: 0/2 makes a device that only transmits, while 0/0
        // is refused.
        if (rx < 0 || tx < 0 || rx > kMaxDanteChannels || tx > kMaxDanteChannels || rx + tx == 0)
            return fail("channel counts " + std::to_string(rx) + "/" + std::to_string(tx) + " out of range");
        // A device cannot be altered by creating it again. To get another name or other channel
        // counts, a controller has to destroy it first.
        if (m_hasLocalDevice) return fail("a device exists already");
        m_localDevice.Clear();
        m_localDevice.set_network_device_name(req.network_device_name());
        m_localDevice.set_identifiable(true);
        // One loop makes the receive channels and then the transmit channels, each kind numbered
        // from 1. With rx 2 and tx 3, i = 4 lies past rx and becomes transmit channel 4 - 2 = 2,
        // named "Tx 2".
        for (int i = 1; i <= rx + tx; ++i) {
            const bool isTx = i > rx;
            const int id = isTx ? i - rx : i;
            auto *c = isTx ? m_localDevice.add_tx_channels() : m_localDevice.add_rx_channels();
            c->set_channel_id(id);
            c->set_channel_name((isTx ? "Tx " : "Rx ") + std::to_string(id));
            c->set_channel_type(isTx ? pb::LocalNetworkAudioChannelInfo::TX_CHANNEL
                                     : pb::LocalNetworkAudioChannelInfo::RX_CHANNEL);
            // The channel carries the device's name as well, so a connection that copies the
            // channel also tells which device it belongs to.
            c->set_network_device_name(req.network_device_name());
        }
        m_hasLocalDevice = true;
        n->set_result(0);
        *n->mutable_local_device() = m_localDevice;
        out.pushes.push_back(Wrap(notification));
        return;
    }
    if (req.operation_type() == pb::LocalNetworkAudioDeviceREQ::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE) {
        n->set_type(pb::LocalNetworkAudioDeviceNOT::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
        // The name is optional, but when it is given it has to match, so that a request meant for
        // another device does not remove this one.
        if (!m_hasLocalDevice)
            out.Refuse("local dante destroy: no device");
        else if (req.has_network_device_name() && req.network_device_name() != m_localDevice.network_device_name())
            out.Refuse("local dante destroy: another device's name");
        // Relies on out.result being 0 unless a check above refused, so the caller has to hand in
        // a fresh outcome.
        if (out.result == 0) {
            // The connections go with the device because they refer to its transmit channels. A
            // device created later starts with nothing bound.
            m_hasLocalDevice = false;
            m_localDevice.Clear();
            m_connections.clear();
        }
        n->set_result(out.result);
        out.pushes.push_back(Wrap(notification));
        return;
    }
    out.Refuse("local dante: unknown operation " + std::to_string(req.operation_type()));
}

// Changes the state of a network device on behalf of the room's virtual microphone or speaker.
// Select and unselect answer with the one device that changed, a refresh with the full list. The
// checks before the switch settle which fields the operation must have and which it must not have.
void RoomDeviceModels::VirtualAudio(const pb::PTRequestProto &request, DeviceOutcome &out) {
    using Op = pb::VirtualAudioDeviceREQ;
    if (!request.has_virtual_audio_device()) return out.Refuse("virtual audio: no virtual_audio_device");
    const auto &req = request.virtual_audio_device();
    if (!req.has_operation_type()) return out.Refuse("virtual audio: no operation_type");
    if (req.virtual_device_id() != kVirtualMicrophone && req.virtual_device_id() != kVirtualSpeaker)
        return out.Refuse("virtual audio: unknown virtual device \"" + req.virtual_device_id() + "\"");
    const int op = req.operation_type();
    pb::NetworkAudioDeviceInfo *device = nullptr;
    // The refresh and the controller switch concern no single device and leave the pointer null.
    // For the other operations the lookup must succeed, which the select and unselect cases rely
    // on when they use the pointer unchecked.
    if (op != Op::REQUEST_AVAILABLE_NETWORK_DEVICE && op != Op::USE_DANTE_CONTROLLER) {
        for (auto &d : m_model.danteDevices)
            if (d.network_device_id() == req.network_device_id()) device = &d;
        if (!device) return out.Refuse("virtual audio: unknown network device \"" + req.network_device_id() + "\"");
    }
    // A channel has to come with the two channel operations and with no other:
    // SELECT_NETWORK_CHANNEL without one is refused, and so is SELECT_NETWORK_DEVICE with one.
    const bool channelOp = op == Op::SELECT_NETWORK_CHANNEL || op == Op::UNSELECT_NETWORK_CHANNEL;
    if (channelOp && !req.has_network_device_channel())
        return out.Refuse("virtual audio: channel operation without channel");
    if (!channelOp && req.has_network_device_channel())
        return out.Refuse("virtual audio: device operation with a channel");
    auto notification = PtNotice(pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE);
    auto *list = notification.mutable_virtual_device_list();
    list->set_virtual_device_id(req.virtual_device_id());
    switch (op) {
    // Selecting a channel has the same effect as selecting its device: the state belongs to the
    // whole network device, and the model keeps neither the channel nor the virtual device that
    // asked.
    case Op::SELECT_NETWORK_DEVICE:
    case Op::SELECT_NETWORK_CHANNEL:
        device->set_state(pb::NetworkAudioDeviceInfo::STATE_CONNECTED);
        list->set_action(pb::VirtualAudioDeviceListNOT::UPDATE_DEVICE);
        *list->add_network_audio_device_list() = *device;
        break;
    case Op::UNSELECT_NETWORK_DEVICE:
    case Op::UNSELECT_NETWORK_CHANNEL:
        device->set_state(pb::NetworkAudioDeviceInfo::STATE_AVAILABLE);
        list->set_action(pb::VirtualAudioDeviceListNOT::UPDATE_DEVICE);
        *list->add_network_audio_device_list() = *device;
        break;
    // Leaves before the push at the end, so an accepted identify request queues no notification.
    case Op::IDENTIFY_NETWORK_DEVICE:
        return; // the device blinks; nothing changes
    case Op::REQUEST_AVAILABLE_NETWORK_DEVICE:
        list->set_action(pb::VirtualAudioDeviceListNOT::REFRESH_LIST);
        for (const auto &d : m_model.danteDevices)
            *list->add_network_audio_device_list() = d;
        break;
    case Op::USE_DANTE_CONTROLLER:
        list->set_action(pb::VirtualAudioDeviceListNOT::USE_DANTE_CONTROLLER);
        // The choice goes back to the controller in the answer and is not stored in the model.
        list->set_is_used_dante_controller(req.use_dante_controller());
        break;
    default:
        return out.Refuse("virtual audio: unknown operation " + std::to_string(op));
    }
    out.pushes.push_back(Wrap(notification));
}

// Tells whether the channel is one of the local device's transmit channels; on false the refusal
// is already recorded. The caller should know that a device exists, since without one the list is
// empty and the channel would be reported as unknown.
bool RoomDeviceModels::CheckTxChannel(const pb::LocalNetworkAudioChannelInfo &channel, DeviceOutcome &out,
                                      const std::string &what) const {
    if (!channel.has_channel_id()) {
        out.Refuse(what + ": channel without channel_id");
        return false;
    }
    // Receive and transmit channels are both numbered from 1, so a receive channel 1 would be
    // found below as Tx 1 if its type were not tested first. A channel without a type is taken as
    // a transmit channel.
    if (channel.has_channel_type() && channel.channel_type() != pb::LocalNetworkAudioChannelInfo::TX_CHANNEL) {
        out.Refuse(what + ": channel is not a transmit channel");
        return false;
    }
    for (const auto &tx : m_localDevice.tx_channels())
        if (tx.channel_id() == channel.channel_id()) return true;
    out.Refuse(what + ": unknown transmit channel " + std::to_string(channel.channel_id()));
    return false;
}

// Binds meeting audio to transmit channels of the local device, unbinds it, and lists what is
// bound or free. After the checks and the switches comes the change, and finish then answers with
// the state it left. Failed field checks go through finish too, so the controller gets their
// result.
void RoomDeviceModels::Broadcast(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    using Op = pb::NetworkAudioBroadcastREQ;
    using Conn = pb::NetworkAudioBroadcastConnectionInfo;
    if (!request.has_network_audio_broadcast()) return out.Refuse("broadcast: no network_audio_broadcast");
    const auto &req = request.network_audio_broadcast();
    if (!req.has_operation_type()) return out.Refuse("broadcast: no operation_type");
    // Kept as a plain number for the shift below: operation 5 is answered as type 5, operation 6
    // as type 7.
    const int op = req.operation_type();
    const std::string what = "broadcast " + Op::OperationType_Name(req.operation_type());
    auto notification = MeetingNotice(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    auto *n = notification.mutable_network_audio_broadcast();
    // The answers number from the notification's list, which has the update (6) the requests lack.
    n->set_type(static_cast<pb::NetworkAudioBroadcastNOT::BroadcastNotType>(op < 6 ? op : op + 1));
    // Reads m_connections at the time of the call, so it has to run after the change. On success a
    // bind or unbind is answered with the full list of connections, not just the one it touched; a
    // failure carries only the result.
    const auto finish = [&] {
        n->set_result(out.result);
        if (op == Op::LIST_ALL_UNBINDED_CHANNEL && out.result == 0) {
            // With transmit channels 1 to 3 and a connection on 2, the answer lists 1 and 3.
            for (const auto &tx : m_localDevice.tx_channels()) {
                const bool bound = std::any_of(m_connections.begin(), m_connections.end(), [&](const Conn &c) {
                    return c.tx_channel().channel_id() == tx.channel_id();
                });
                if (!bound) *n->add_tx_channels() = tx;
            }
        } else if (out.result == 0) {
            for (const auto &c : m_connections)
                *n->add_connections() = c;
        }
        out.pushes.push_back(Wrap(notification));
    };
    // A bind needs a signal type and a channel, and for user audio a user as well. An unbind by
    // source needs the signal type but no channel, UNBIND_CHANNEL_AUDIO needs the channel alone,
    // and UNBIND_ALL_AUDIO and the two lists need none of them.
    const bool needsSignal = op == Op::BIND_USER_AUDIO || op == Op::UNBIND_USER_AUDIO || op == Op::BIND_MIXED_AUDIO ||
                             op == Op::UNBIND_MIXED_AUDIO || op == Op::BIND_SHARE_CONTENT_AUDIO ||
                             op == Op::UNBIND_SHARE_CONTENT_AUDIO;
    const bool needsChannel = op == Op::BIND_USER_AUDIO || op == Op::BIND_MIXED_AUDIO ||
                              op == Op::BIND_SHARE_CONTENT_AUDIO || op == Op::UNBIND_CHANNEL_AUDIO;
    const bool needsUser = op == Op::BIND_USER_AUDIO || op == Op::UNBIND_USER_AUDIO;
    // Applies to the list operations too: without a device they are answered with a failure, not
    // with an empty list.
    if (!m_hasLocalDevice) {
        out.Refuse(what + ": no local network audio device");
        return finish();
    }
    // Only 0, 1 and 2 pass. The range is tested here because a bind later casts the number to the
    // enum without another check.
    if (needsSignal && (!req.has_signal_type() || req.signal_type() < 0 || req.signal_type() > 2)) {
        out.Refuse(what + ": signal type absent or out of range");
        return finish();
    }
    // The participants are consulted only during a meeting. Outside one, any user id passes as
    // long as it is present.
    if (needsUser && (!req.has_user_id() || (m_model.inMeeting && !m_model.participants.count(req.user_id())))) {
        out.Refuse(what + ": user absent or not in the meeting");
        return finish();
    }
    if (needsChannel && (!req.has_tx_channel() || !CheckTxChannel(req.tx_channel(), out, what))) {
        // CheckTxChannel has recorded its own reason if it ran, so a refusal is added only when
        // the channel was absent. Telling the two apart this way needs an outcome that came in
        // without violations.
        if (out.violations.empty()) out.Refuse(what + ": no tx_channel");
        return finish();
    }
    // The two lists are exempt from both switches, so the connections can be read while
    // assignments are ignored or refused. An ignored bind or unbind changes nothing, as
    // takeIgnoredAssignments is not consulted here.
    if (ignoreAssignments && op != Op::LIST_ALL_CONNECTION && op != Op::LIST_ALL_UNBINDED_CHANNEL) {
        out.silent = true;
        return;
    }
    // With a result of 1, finish leaves the connections out of the answer, unlike a refused NDI
    // pin in a meeting, which is answered with the outputs as they are.
    if (refuseAssignments && op != Op::LIST_ALL_CONNECTION && op != Op::LIST_ALL_UNBINDED_CHANNEL) {
        out.result = 1;
        return finish();
    }
    // A bind and its unbind have to give the same resource, since the unbind finds connections by
    // it. Operations of no listed kind also end up with SHARE_CONTENT_AUDIO, but their cases do
    // not read it.
    const auto resource = op == Op::BIND_USER_AUDIO || op == Op::UNBIND_USER_AUDIO     ? Conn::INDIVIDUAL_USER_AUDIO
                          : op == Op::BIND_MIXED_AUDIO || op == Op::UNBIND_MIXED_AUDIO ? Conn::MIXED_AUDIO
                                                                                       : Conn::SHARE_CONTENT_AUDIO;
    // Tells whether anything was removed, so that an unbind can refuse when nothing matched. The
    // parameter is auto because each lambda passed in has a type of its own.
    const auto removeIf = [&](auto pred) {
        const auto before = m_connections.size();
        m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(), pred), m_connections.end());
        return before != m_connections.size();
    };
    switch (op) {
    case Op::BIND_USER_AUDIO:
    case Op::BIND_MIXED_AUDIO:
    case Op::BIND_SHARE_CONTENT_AUDIO: {
        const int channelId = req.tx_channel().channel_id();
        // A transmit channel carries one source, so a bind replaces what was there, and finding
        // nothing to remove is fine. Binding a user to channel 2 and then mixed audio to channel 2
        // leaves only the mixed audio. One source may still be bound to several channels.
        removeIf([&](const Conn &c) { return c.tx_channel().channel_id() == channelId; });
        Conn c;
        // A user id in a mixed or shared audio request is dropped, and the connection gets 0
        // instead.
        c.set_user_id(op == Op::BIND_USER_AUDIO ? req.user_id() : 0);
        c.set_resource_type(resource);
        c.set_signal_type(static_cast<Conn::AudioSignalType>(req.signal_type()));
        // Stores the device's own entry rather than the request's, so the connection has the
        // channel's name and type even if the request gave only the id.
        for (const auto &tx : m_localDevice.tx_channels())
            if (tx.channel_id() == channelId) *c.mutable_tx_channel() = tx;
        c.set_connection_state(Conn::CONNECTED);
        m_connections.push_back(c);
        break;
    }
    case Op::UNBIND_USER_AUDIO:
    case Op::UNBIND_MIXED_AUDIO:
    case Op::UNBIND_SHARE_CONTENT_AUDIO:
        // Matches by source and not by channel, so it can remove several connections at once: a
        // user bound to channels 1 and 3 with the same signal type loses both. The user is
        // compared only for user audio; a bind with another signal type stays.
        if (!removeIf([&](const Conn &c) {
                return c.resource_type() == resource && c.signal_type() == req.signal_type() &&
                       (op != Op::UNBIND_USER_AUDIO || c.user_id() == req.user_id());
            }))
            out.Refuse(what + ": nothing bound");
        break;
    case Op::UNBIND_CHANNEL_AUDIO:
        // Frees the channel whatever is bound to it, so neither the kind of audio nor the signal
        // type has to be known.
        if (!removeIf([&](const Conn &c) { return c.tx_channel().channel_id() == req.tx_channel().channel_id(); }))
            out.Refuse(what + ": nothing bound to the channel");
        break;
    // Succeeds even when nothing is bound, unlike the other unbinds.
    case Op::UNBIND_ALL_AUDIO:
        m_connections.clear();
        break;
    // Nothing changes here; finish gathers the list that was asked for.
    case Op::LIST_ALL_CONNECTION:
    case Op::LIST_ALL_UNBINDED_CHANNEL:
        break;
    // Returns without finish, so an operation that is not known gets no notification from here,
    // even though the earlier checks did answer.
    default:
        out.Refuse("broadcast: unknown operation " + std::to_string(op));
        return;
    }
    finish();
}

} // namespace roomsim
