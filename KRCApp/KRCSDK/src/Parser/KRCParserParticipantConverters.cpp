// Converters of a meeting participant and of the audio, video, camera-control, webinar-breakout,
// smart-tag, interpretation-language, user-count and spotlight sub-messages.

#include "Util/KRCDumpText.h"
#include "Util/KRCRecordDump.h"
#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

namespace {

// The lines written for each participant of a change are made by the logging thread from copies of
// what they show (the parser's address and method name head each line).
// The parser and method that head a line, and the encryption word of a status line.
struct ParserLineHead {
    const void *parser = nullptr;
    const char *method = nullptr; // the function's __func__: its head is kept (see KRCLogStaticPrefix)
};

// With its length (a dump copies it, with no strlen).
std::string_view EncryptionWord(bool hasUnencrypted, bool unencrypted) {
    using namespace std::string_view_literals;
    return hasUnencrypted ? (unencrypted ? ", unencrypted"sv : ", encrypted"sv) : ""sv;
}

struct AudioStatusLine : ParserLineHead {
    int32_t audioType = 0;
    int32_t audioState = 0;
    bool hasUnencrypted = false;
    bool unencrypted = false;
    static void Write(std::ostream &os, const AudioStatusLine &l) {
        DumpText line(os, 160); // straight into the log line, its head first
        line << KRC_LOG_STATIC_PREFIX_OBJ(l.parser, l.method)
             << "AudioStatus, type = " << KRCParser::StringFromAudioType(l.audioType).c_str()
             << ", state = " << KRCParser::StringFromAudioState(l.audioState).c_str()
             << EncryptionWord(l.hasUnencrypted, l.unencrypted) << " ";
        os << line;
    }
};

struct VideoStatusLine : ParserLineHead {
    KRCVideoStatus status;
    bool hasUnencrypted = false;
    bool unencrypted = false;
    static void Write(std::ostream &os, const VideoStatusLine &l) {
        const KRCVideoStatus &status = l.status;
        DumpText line(os, 224); // a line per participant: straight into the log line, its head first
        using namespace std::string_view_literals;
        line << KRC_LOG_STATIC_PREFIX_OBJ(l.parser, l.method);
        line.Append("MeetingVideoStatus, hasSource = ", status.hasSource, ", isReceiving = ", status.receiving,
                    ", isSending = ", status.sending, EncryptionWord(l.hasUnencrypted, l.unencrypted),
                    ", canControl = ", DumpBool(status.canControl), ", sendingSource = ",
                    status.sendingSource == KRCVideoSendingSourceLipsync ? "lipsync"sv : "device"sv, " ");
        os << line;
    }
};

struct ParticipantLine : ParserLineHead {
    KRCParticipantDumpCopy participant;
    bool isBOHost = false;
    bool isBOCohost = false;
    static void Write(std::ostream &os, const ParticipantLine &l) {
        DumpText line(os, 2048); // the record and its breakout flags: straight into the log line, its head first
        line << KRC_LOG_STATIC_PREFIX_OBJ(l.parser, l.method) << l.participant;
        line.Append(", isBOHost = ", DumpBool(l.isBOHost), ", isBOCohost = ", DumpBool(l.isBOCohost), " ");
        os << line;
    }
};

// The lines of a batch's participants, each one's event, video status and record, in the order they were
// written: those that follow one another with no other line between them go to the logging thread as one
// record. Each kind's values are kept from record to record, so that a warm copy allocates nothing.
//
// A participant's record line is its whole dump (about 1 KB): a large meeting's churn or a reload of its list
// would write one for every participant that comes and goes, most of the log. In a 10 s window the three
// statements write kWindowBudget lines (ten participants' event, video and record lines) and fold the rest into
// one "… and N more like it in 10 s"; the participant list's own line still names each one added or removed.
struct ParticipantChangeLines {
    static constexpr size_t kMaxLines = 48;
    static constexpr uint32_t kWindowBudget = 30;
    static logging::detail::Site &Site() {
        static logging::detail::Site site{PMX_LOG_FILE, __LINE__, {0}, {0}, nullptr, 3, kWindowBudget};
        return site;
    }
    struct EventLine : ParserLineHead {
        const char *event = "";
        static void Write(std::ostream &os, const EventLine &l) {
            DumpText line(os, 128); // straight into the log line, its head first
            line << KRC_LOG_STATIC_PREFIX_OBJ(l.parser, l.method)
                 << "parsing MeetingParticipantEvent, event = " << l.event << " ";
            os << line;
        }
    };
    enum Kind : uint8_t { kEvent, kVideo, kParticipant };
    struct Entry {
        Kind kind;
        uint32_t index; // among the lines of its kind
    };
    std::vector<Entry> order;
    std::vector<EventLine> events;
    std::vector<VideoStatusLine> videos;
    std::vector<ParticipantLine> participants;
    uint32_t used[3] = {};

    static size_t Count(const ParticipantChangeLines &l) { return l.order.size(); }
    static void Clear(ParticipantChangeLines &l) {
        l.order.clear();
        std::fill(std::begin(l.used), std::end(l.used), 0u);
    }
    static void Write(std::ostream &os, const ParticipantChangeLines &l, size_t i) {
        const Entry entry = l.order[i];
        switch (entry.kind) {
        case kEvent:
            EventLine::Write(os, l.events[entry.index]);
            break;
        case kVideo:
            VideoStatusLine::Write(os, l.videos[entry.index]);
            break;
        case kParticipant:
            ParticipantLine::Write(os, l.participants[entry.index]);
            break;
        }
    }
    // The next line of the kind, its values those of an earlier line or none.
    template <typename Line> Line &Add(std::vector<Line> &lines, Kind kind) {
        uint32_t &n = used[kind];
        if (n == lines.size()) lines.emplace_back();
        order.push_back({kind, n});
        return lines[n++];
    }
};

} // namespace

KRCUserChangeType KRCParser::ParseMeetingParticipantEvent(wire::OnUserChangedNOT_UserAction action) const {
    const int value = static_cast<int>(action);
    static const char *const names[] = {"JoinedMeeting", "LeftMeeting", "UserInfoUpdated", "HostChanged"};
    const bool known = value >= 0 && value <= 3;
    const char *method = __func__;
    PMX_LOG_ADD(2, ParticipantChangeLines, [&](ParticipantChangeLines &l) {
        auto &line = l.Add(l.events, ParticipantChangeLines::kEvent);
        line.parser = this;
        line.method = method;
        line.event = known ? names[value] : "Unknown";
    });
    return known ? KRCUserChangeType(value) : KRCUserChangeTypeUnknown;
}

KRCAudioStatus KRCParser::ParseMeetingAudioStatus(const wire::MeetingAudioStatus &in) const {
    KRCAudioStatus status;
    const int type = in.audio_type();
    status.audioType = static_cast<KRCAudioType>(type == 0 ? 1 : (type == 1 ? 2 : 0));
    status.muted = in.audio_state() == 1;
    status.unencrypted = in.has_unencrypted() ? in.unencrypted() : 0;
    const char *method = __func__;
    PMX_LOG_RECORD(2, AudioStatusLine, [&](AudioStatusLine &l) {
        l.parser = this;
        l.method = method;
        l.audioType = in.audio_type();
        l.audioState = in.audio_state();
        l.hasUnencrypted = in.has_unencrypted();
        l.unencrypted = in.unencrypted();
    });
    return status;
}

KRCVideoStatus KRCParser::ParseMeetingVideoStatus(const wire::MeetingVideoStatus &in) const {
    KRCVideoStatus status;
    // By the schema's names: field 2 says what this room receives, field 3 what it sends.
    status.hasSource = in.has_source();
    status.sending = in.is_sending();
    status.receiving = in.is_receiving();
    status.unencrypted = in.has_unencrypted() ? in.unencrypted() : 0;
    status.canControl = in.has_can_control() ? in.can_control() : 1;
    status.sendingSource =
        (status.hasSource && in.sending_source() == 1) ? KRCVideoSendingSourceLipsync : KRCVideoSendingSourceDevice;
    const char *method = __func__;
    PMX_LOG_ADD(2, ParticipantChangeLines, [&](ParticipantChangeLines &l) {
        auto &line = l.Add(l.videos, ParticipantChangeLines::kVideo);
        line.parser = this;
        line.method = method;
        line.status = status;
        line.hasUnencrypted = in.has_unencrypted();
        line.unencrypted = in.unencrypted();
    });
    return status;
}

KRCCameraControlStatus KRCParser::ParseCameraControlStatus(const wire::CameraControlStatus &in) const {
    KRCCameraControlStatus status;
    status.canIRequestControl = in.can_i_request_control();
    status.amIControlling = in.am_i_controlling();
    status.canSwitchCamera = in.can_switch_camera();
    status.canMoveCamera = in.can_move_camera();
    status.canVavuCamera = in.can_vavu_camera();
    KRC_LOG(2) << "parsing CameraControlStatus, canIRequestControl = " << DumpBoolWord(status.canIRequestControl)
               << ", amIControlling = " << DumpBoolWord(status.amIControlling)
               << ", canSwitchCamera = " << DumpBoolWord(status.canSwitchCamera)
               << ", canMoveCamera = " << DumpBoolWord(status.canMoveCamera)
               << ", canVavuCamera = " << DumpBoolWord(status.canVavuCamera) << " ";
    return status;
}

KRCWebinarBOUserInfo KRCParser::ParseWebinarBOUserInfo(const wire::WebinarBOUserInfo &in) const {
    KRCWebinarBOUserInfo info;
    if (in.has_joined_room_id()) info.joinedRoomID = in.joined_room_id();
    if (in.has_assigned_room_id()) info.assignedRoomID = in.assigned_room_id();
    if (in.has_user_status()) info.userStatus = static_cast<KRCWebinarBOUserStatus>(in.user_status());
    if (in.has_is_support_webinar_bo()) info.isSupportWebinarBO = in.is_support_webinar_bo();
    if (in.has_is_view_only_in_main_conf()) info.isViewOnlyInMainConf = in.is_view_only_in_main_conf();
    return info;
}

KRCSmartTagUser KRCParser::ParseSmartTagUser(const wire::SmartTagUser &in) const {
    KRCSmartTagUser user;
    user.tagID = in.tag_id();
    user.name = in.name();
    user.bindNodeId = in.bind_node_id();
    user.avatarData = Pmx::CStringT<char>(std::string(in.avatar_data().data(), in.avatar_data().size()));
    user.avatarUrl = in.avatar_url();
    user.bindEmail = in.bind_email();
    user.defaultName = in.default_name();
    user.bindJid = in.bind_jid();
    return user;
}

bool KRCParser::ParseInterpretLanguageFromValue(const wire::InterpretLanguage &in,
                                                KRCInterpretLanguageInfo &info) const {
    if (!in.has_language()) return false;
    const int language = in.language();
    const bool accepted =
        (language >= -1 && language <= 8) || (language >= 11 && language <= 35 && in.has_language_id());
    if (!accepted) return false;
    info.language = language;
    if (in.has_language_id()) info.languageID = in.language_id();
    if (in.has_display_name()) info.displayName = in.display_name();
    if (in.has_icon_content()) info.iconContent = in.icon_content();
    KRC_LOG(2) << "parse interpret language, " << info << " ";
    return true;
}

namespace {
// The room counts in unsigned 32 bits; the record holds signed ones, so a count past the signed range is held at
// its largest value rather than wrapping to a negative number.
int32_t ClampedUserCount(uint32_t count) {
    return count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                              : static_cast<int32_t>(count);
}
} // namespace

KRCParticipantCount KRCParser::ParseUserCount(const wire::UserCount &in) const {
    KRCParticipantCount count;
    if (in.has_waiting_room_user_count()) count.waitingRoomUserCount = ClampedUserCount(in.waiting_room_user_count());
    if (in.has_in_meeting_user_count()) count.inMeetingUserCount = ClampedUserCount(in.in_meeting_user_count());
    if (in.has_in_backstage_user_count()) count.inBackstageUserCount = ClampedUserCount(in.in_backstage_user_count());
    return count;
}

bool KRCParser::ParseSpotlightStatus(const wire::SpotlightStatus &in, KRCSpotlightStatus &status) const {
    if (!KRC_REQUIRE(in, spotlight_mode, status.isInSpotlightMode, "spotlight mode is absent")) return false;
    std::vector<uint32_t> users;
    if (in.spotlighted_user_ids_size() > 0) {
        for (int32_t id : in.spotlighted_user_ids())
            users.push_back(static_cast<uint32_t>(id));
    } else if (in.has_spotlighted_user_id()) {
        users.push_back(static_cast<uint32_t>(in.spotlighted_user_id()));
    }
    status.spotlightedUsers = users;
    KRC_LOG(2) << (status.isInSpotlightMode ? "" : "not ") << "in spotlight mode, spotlighted users count is "
               << status.spotlightedUsers.size() << " ";
    return true;
}

void KRCParser::AppendMeetingParticipants(const wire::MeetingParticipants &list, std::vector<KRCParticipant> &out,
                                          size_t replaced) const {
    // The room's count is a count, not a bound: a page keeps every entry it lists, whatever its total and its start
    // say (a snapshot that lists the whole meeting keeps the whole meeting). What bounds a page is the frame, whose
    // list the receive cut to its first kPageEntriesDecoded entries before decoding; the same bound holds here for a
    // page that reaches the parser some other way.
    // What the room sent: the entries decoded, and those cut from the page before it was decoded.
    const int held = list.participants_size();
    const int64_t sent = int64_t{held} + KRCReceivedListCut::PageEntriesCut(list);
    const int read = std::min(held, kPageEntriesDecoded);
    // An entry that repeats an earlier one (same user id and unique user id) is not taken. The keys are sorted with
    // their places rather than put in a hash set: every page of a load comes through here, and a set would make and
    // free a node for each of its entries.
    struct Keyed {
        uint64_t uniqueUserId;
        int32_t userId;
        int at;
        bool operator<(const Keyed &o) const {
            return std::tie(uniqueUserId, userId, at) < std::tie(o.uniqueUserId, o.userId, o.at);
        }
    };
    std::vector<Keyed> keys;
    keys.reserve(static_cast<size_t>(read));
    for (int at = 0; at < read; ++at) {
        const wire::MeetingUserItem &item = list.participants(at);
        keys.push_back({item.unique_user_id(), item.user_id(), at});
    }
    std::sort(keys.begin(), keys.end());
    // Of each run of one key, the first place is the one taken.
    std::vector<char> repeats(static_cast<size_t>(read), 0);
    int repeated = 0;
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].uniqueUserId == keys[i - 1].uniqueUserId && keys[i].userId == keys[i - 1].userId) {
            repeats[static_cast<size_t>(keys[i].at)] = 1;
            ++repeated;
        }
    if (repeated || read < sent)
        KRC_LOG(3) << "participant page of " << sent << " entries: " << read - repeated << " taken, " << repeated
                   << " repeated, " << sent - read << " past the " << kPageEntriesDecoded << " it may hold";
    out.erase(out.end() - static_cast<std::ptrdiff_t>(std::min(replaced, out.size())), out.end());
    out.reserve(out.size() + static_cast<size_t>(read - repeated));
    for (int at = 0; at < read; ++at)
        if (!repeats[static_cast<size_t>(at)]) out.push_back(ParseMeetingParticipant(list.participants(at)));
}

KRCParticipant KRCParser::ParseMeetingParticipant(const wire::MeetingUserItem &in) const {
    KRCParticipant p;
    p.id = in.user_id();
    p.userType = static_cast<KRCUserType>(in.is_h323_user() ? 1 : (in.is_pure_call_in_user() ? 2 : 0));
    p.name = in.user_name();
    p.isHost = in.is_host() || (in.has_is_bo_host() && in.is_bo_host());
    p.avatarUrl = in.avatar_url();
    p.canRecord = in.can_record();
    p.isRecording = in.is_recording();
    p.recordingDisabled = in.is_recording_disabled();
    p.isVideoCanMuteByHost = in.is_video_can_mute_by_host();
    p.isVideoCanUnmuteByHost = in.is_video_can_unmute_by_host();
    p.isCohost = in.is_cohost() || (in.has_is_bo_cohost() && in.is_bo_cohost());
    p.isOriginalOrAlthost = in.is_original_or_alt_host();
    p.isMySelf = in.is_myself();
    p.isClientSupportClosedCaption = in.is_client_support_closed_caption();
    p.canEditClosedCaption = in.can_edit_closed_caption();
    p.isClientSupportCohost = in.is_client_support_cohost();
    p.isGuest = in.is_guest();
    p.isInSilentMode = in.is_in_silent_mode();
    p.isSupportSilentMode = in.is_support_silent_mode();
    p.isLeavingSilentMode = in.is_leaving_silent_mode();

    const auto &audio = in.audio_status();
    KRCAudioStatus audioStatus;
    audioStatus.audioType = static_cast<KRCAudioType>(AudioTypeFromMeetingAudioType(audio.audio_type()));
    audioStatus.muted = audio.audio_state() == 1;
    audioStatus.unencrypted = audio.has_unencrypted() ? audio.unencrypted() : 0;
    p.audioStatus = audioStatus;
    p.videoStatus = ParseMeetingVideoStatus(in.video_status());

    if (in.has_share_status()) {
        KRCParticipantShareState share;
        share.shareStatus = in.share_status().unencrypted();
        share.isSharing = in.share_status().has_is_sharing() ? in.share_status().is_sharing() : 0;
        p.shareState = share;
    }
    if (in.has_is_sharing_pure_audio()) p.isSharingPureAudio = in.is_sharing_pure_audio();
    if (in.has_camera_control_status()) p.cameraControlStatus = ParseCameraControlStatus(in.camera_control_status());
    if (in.has_hand_status()) {
        const auto &hand = in.hand_status();
        KRCHandStatus status;
        status.raised = hand.raised();
        status.timestamp = static_cast<double>(hand.timestamp());
        status.skinTone =
            static_cast<KRCHandSkinTone>(hand.has_skin_tone() ? HandSkinToneFromValue(hand.skin_tone()) : 0);
        p.handStatus = status;
    }
    p.isInterpreter = in.is_interpreter();
    if (in.has_interpreter_active_language()) {
        KRCInterpretLanguageInfo language;
        if (ParseInterpretLanguageFromValue(in.interpreter_active_language(), language))
            p.activeLanguage = std::move(language);
    }
    if (in.has_user_guid()) p.userGUID = in.user_guid();
    p.isViewOnlyUser = in.is_view_only_user();
    p.isViewOnlyUserCanTalk = in.is_view_only_user_can_talk();
    p.needAskToUnmute = in.need_ask_to_unmute();
    p.isFailoverUser = in.is_failover_user();
    p.isInKBCrypto = in.is_in_kb_crypto();
    const int auth = in.user_auth_status();
    p.userAuthStatus = static_cast<KRCUserAuthStatus>((in.has_user_auth_status() && auth >= 1 && auth <= 4) ? auth : 0);
    if (in.has_conf_user_id()) p.confUserID = in.conf_user_id();
    if (in.has_user_device_id()) p.userDeviceID = in.user_device_id();
    if (in.has_unique_user_id()) p.uniqueUserID = in.unique_user_id();
    if (in.has_reaction_emoji()) p.reactionEmoji = in.reaction_emoji();
    if (in.has_non_verbal_feedback())
        p.reactionFeedback = ReactionFeedbackFromValue(in.non_verbal_feedback());
    else if (in.has_reaction_feedback())
        p.reactionFeedback = ReactionFeedbackFromValue(in.reaction_feedback());
    if (in.has_bo_status()) {
        const auto &bo = in.bo_status();
        KRCBreakoutRoomStatus status;
        if (bo.has_session_id()) status.breakoutID = bo.session_id();
        int userStatus = -1;
        if (bo.has_status()) {
            if (bo.status() >= 1 && bo.status() <= 3)
                userStatus = bo.status();
            else
                KRC_LOG(3) << "unknown breakout user status(" << bo.status() << ") ";
        }
        status.userStatus = static_cast<uint32_t>(userStatus);
        if (bo.has_capability()) {
            const auto &cap = bo.capability();
            status.supportForceJoinAndLeave = cap.support_force_join_and_leave();
            status.supportSelfChooseRoom = cap.support_self_choose_room();
            status.supportCohostStartAndStop = cap.support_cohost_start_and_stop();
            status.supportTGMoveToMainSession = cap.support_tg_move_to_main_session();
        }
        status.isValidBreakoutRoomUser = bo.is_bo_user();
        p.breakoutRoomStatus = std::move(status);
    }
    if (in.has_archiving_options()) p.archivingOptions = static_cast<int64_t>(in.archiving_options());
    p.isMultiStreamVideoUser = in.is_multi_stream_video_user();
    if (in.has_parent_user_id()) p.parentUserID = in.parent_user_id();
    if (in.has_pronouns()) p.pronouns = in.pronouns();
    p.isKaloRoomUser = in.is_kalo_room_user();
    p.isPersonalKaloRoomUser = in.is_personal_kalo_room_user();
    p.isSupportMultiPin = in.is_support_multi_pin();
    p.userFlag53 = in.can_multi_pin();
    p.isVirtualAssistant = in.is_virtual_assistant();
    p.isKbLeftUserCanBeHidden = in.is_kb_left_user_can_be_hidden();
    p.isCompanionModeUser = in.is_companion_mode_user();
    if (in.has_name_tag()) {
        const auto &tag = in.name_tag();
        KRCMeetingUserNameTag nameTag;
        nameTag.nameTagID = tag.name_tag_id();
        nameTag.name = tag.name();
        nameTag.description = tag.description();
        nameTag.pronouns = tag.pronouns();
        nameTag.userID = tag.user_id();
        p.nameTag = std::move(nameTag);
    }
    if (in.has_branding_vb_file_id()) p.brandingVbFileId = in.branding_vb_file_id();
    p.isSmartGalleryVideoUser = in.is_smart_gallery_video_user();
    p.isMultiCameraVideoUser = in.is_multi_camera_video_user();
    p.isPSLProducer = in.is_psl_producer();
    p.isCompanionKRUser = in.is_companion_kr_user();
    p.isSupportGreenRoom = in.is_support_green_room();
    p.isInGreenRoom = in.is_in_green_room();
    p.isJoiningGreenRoom = in.is_joining_green_room();
    p.isE2EELeader = in.is_e2ee_leader();
    p.isMeetingAccountAdmin = in.is_meeting_account_admin();
    for (const auto &tag : in.smart_name_tag_users())
        p.smartNameTagUsers.push_back(ParseSmartTagUser(tag));
    for (const auto &tag : in.smart_speaker_tag_users())
        p.smartSpeakerTagUsers.push_back(ParseSmartTagUser(tag));
    p.uniqueJoinIndex = in.unique_join_index();
    if (in.has_webinar_bo_user_info()) p.webinarBOUserInfo = ParseWebinarBOUserInfo(in.webinar_bo_user_info());
    p.canBeAssignToLocalRecord = in.can_be_assign_to_local_record();
    if (in.has_attendee_jid()) p.attendeeJid = in.attendee_jid();
    if (in.has_audio_control_status()) {
        const auto &control = in.audio_control_status();
        if (control.has_can_i_request_audio_control())
            p.canIRequestAudioControl = control.can_i_request_audio_control();
        if (control.has_can_be_requested_audio_control())
            p.canBeRequestedAudioControl = control.can_be_requested_audio_control();
        if (control.am_i_controlling_audio()) p.amIControllingAudio = 1;
    }
    const char *method = __func__;
    PMX_LOG_ADD(2, ParticipantChangeLines, [&](ParticipantChangeLines &l) {
        auto &line = l.Add(l.participants, ParticipantChangeLines::kParticipant);
        line.parser = this;
        line.method = method;
        line.participant.CopyFrom(p);
        line.isBOHost = in.is_bo_host();
        line.isBOCohost = in.is_bo_cohost();
    });
    return p;
}

} // namespace KRC
