// Participants, audio/video status, spotlight, interpretation language; cameras, NDI, virtual
// background and whiteboard records.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenPinRecords.h"

namespace participant_media_converter_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {
// Taking pointer and length together keeps a zero byte inside the text; building from the pointer
// alone would cut the string there and hide a difference.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

// Gives each test its own parser and a minimum log level of 1, so that the level 2 lines which the
// tests compare and count reach the captures.
class MediaConverters : public ::testing::Test {
protected:
    // The level belongs to the whole process, not to the fixture, so the old one has to be read
    // before it is replaced.
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    // gtest runs this after a failed ASSERT in the test body too, so a failing test does not leave
    // its log level to the ones that follow.
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    KRCParser parser{"nnParticipant"};
    int m_oldLevel = 0;
};
} // namespace

// Separates two kinds of missing sub-message: audio and video status are filled with defaults even
// when nothing was sent, while the share, hand, language, breakout and name tag records stay
// empty, so that a reader can tell they were not sent.
TEST_F(MediaConverters, ParticipantDefaultsWhenSubMessagesAreAbsent) {
    pb::MeetingUserItem item;
    item.set_user_id(42);
    item.set_user_name("Ann");
    KRCParticipant p = parser.ParseMeetingParticipant(item);
    EXPECT_EQ(p.id, 42);
    EXPECT_EQ(S(p.name), "Ann");
    ASSERT_TRUE(p.audioStatus.has_value());
    EXPECT_EQ(p.audioStatus->audioType, KRCAudioType(1)); // the wire default is VoIP
    EXPECT_EQ(p.audioStatus->muted, 0);
    ASSERT_TRUE(p.videoStatus.has_value());
    EXPECT_EQ(p.videoStatus->hasSource, 0);
    // An absent video status does not mean that control is refused: the flag reads 1, unlike
    // hasSource beside it, which reads 0.
    EXPECT_EQ(p.videoStatus->canControl, 1);
    EXPECT_FALSE(p.shareState.has_value());
    EXPECT_FALSE(p.handStatus.has_value());
    EXPECT_FALSE(p.activeLanguage.has_value());
    EXPECT_FALSE(p.breakoutRoomStatus.has_value());
    EXPECT_FALSE(p.nameTag.has_value());
    EXPECT_EQ(static_cast<int>(p.userAuthStatus), 0);
}

// Feeds values that are contradictory, out of range or incomplete and pins what each turns into.
// Most fall back to 0, but an unusable breakout status becomes 0xFFFFFFFF, and a language without
// its id leaves the whole record empty.
TEST_F(MediaConverters, ParticipantMappings) {
    pb::MeetingUserItem item;
    item.set_is_host(false);
    item.set_is_bo_host(true);
    item.set_is_pure_call_in_user(true);
    item.set_is_h323_user(true);
    // Both feedback fields are sent, 9 out of range and 2 valid. The result is 0, so the valid
    // field does not serve as a fallback; the last lines of the test send 2 alone and get 2.
    item.set_non_verbal_feedback(9);
    item.set_reaction_feedback(2);
    item.set_user_auth_status(static_cast<pb::MeetingUserItem::UserAuthStatus>(7));
    item.mutable_hand_status()->set_raised(true);
    item.mutable_hand_status()->set_skin_tone(8);
    item.mutable_bo_status()->set_status(0);
    item.mutable_interpreter_active_language()->set_language(20); // needs a language id
    item.mutable_name_tag()->set_name("Tag");
    // The length has to be given: a plain literal would end at the zero byte and give one byte of
    // avatar data instead of three.
    item.add_smart_name_tag_users()->set_avatar_data(std::string("a\0b", 3));
    item.mutable_audio_control_status()->set_am_i_controlling_audio(true);
    item.mutable_audio_control_status()->set_can_i_request_audio_control(false);

    logging::ScopedLogCapture capture;
    KRCParticipant p = parser.ParseMeetingParticipant(item);
    // is_host was sent as false, so the 1 comes from is_bo_host: hosting a breakout room is enough
    // to count as host.
    EXPECT_EQ(p.isHost, 1);
    EXPECT_EQ(static_cast<int>(p.userType), 1); // a room-system user wins over a call-in user
    EXPECT_EQ(p.reactionFeedback, 0);           // the newer field wins even out of range
    EXPECT_EQ(static_cast<int>(p.userAuthStatus), 0);
    ASSERT_TRUE(p.handStatus.has_value());
    // The unknown skin tone 8 is reset to 0 by itself; the raised hand it came with is still
    // reported.
    EXPECT_EQ(static_cast<int>(p.handStatus->skinTone), 0);
    ASSERT_TRUE(p.breakoutRoomStatus.has_value());
    // The status 0 was sent but is not a known one, so the record holds all bits set and one log
    // line names the number.
    EXPECT_EQ(p.breakoutRoomStatus->userStatus, 0xFFFFFFFFu);
    EXPECT_EQ(capture.Count("unknown breakout user status(0)"), 1u);
    EXPECT_FALSE(p.activeLanguage.has_value());
    ASSERT_TRUE(p.nameTag.has_value());
    EXPECT_EQ(S(p.nameTag->name), "Tag");
    EXPECT_EQ(S(p.nameTag->nameTagID), "");
    ASSERT_EQ(p.smartNameTagUsers.size(), 1u);
    EXPECT_EQ(p.smartNameTagUsers[0].avatarData.GetLength(), 3u);
    EXPECT_EQ(p.amIControllingAudio, 1);
    EXPECT_EQ(p.canIRequestAudioControl, 0);
    EXPECT_EQ(capture.Count(", isBOHost = true, isBOCohost = false"), 1u);

    // Here the breakout record exists but its status was not sent. The record value is the same
    // 0xFFFFFFFF as for an unknown status, and the log is what tells the two apart: nothing is
    // written for a field that is merely absent.
    pb::MeetingUserItem noStatus;
    noStatus.mutable_bo_status()->set_session_id("bo");
    // The first parse has already logged an unknown status; without clearing, the count of 0 below
    // would fail.
    capture.Clear();
    KRCParticipant q = parser.ParseMeetingParticipant(noStatus);
    EXPECT_EQ(q.breakoutRoomStatus->userStatus, 0xFFFFFFFFu);
    EXPECT_EQ(capture.Count("unknown breakout user status"), 0u);
    noStatus.set_reaction_feedback(2);
    EXPECT_EQ(parser.ParseMeetingParticipant(noStatus).reactionFeedback, 2);
}

// A page's record that replaces one of an earlier page reads as one made afresh, nothing of the earlier one left:
// over every record of a table that sets each kind of field (texts, optional and out-of-line sub-records, lists,
// flags), and over one changed by hand in fields the parser never sets. The records before the replaced ones stay.
TEST_F(MediaConverters, PageRecordReplacingAnEarlierOneEqualsAFreshOne) {
    // Sets next to nothing, so when it replaces a fuller record, each text, list or flag left
    // behind shows up as a difference.
    pb::MeetingUserItem plain;
    plain.set_user_id(17409);
    plain.set_user_name("Bo");
    // Fills as many kinds of field as it can, with texts long enough to make a leftover or a cut
    // plain to see, and two lists of different lengths.
    pb::MeetingUserItem rich;
    rich.set_user_id(16385);
    rich.set_is_host(true);
    rich.set_user_name("Participant with a long display name");
    rich.set_avatar_url("https://img.example.org/p/900001.jpg");
    rich.set_user_guid("8C2F100001-41B7-9E2D-3A5C6F7E8D9B");
    rich.set_conf_user_id("3200000000000000001");
    rich.set_user_device_id("device-0123456789abcdef");
    rich.set_reaction_emoji("reaction: thumbs up, medium skin tone");
    rich.set_pronouns("they/them, written out in full");
    rich.set_branding_vb_file_id("branding-background-file-0001");
    rich.set_attendee_jid("attendee-0001@conference.example.org");
    rich.set_unique_user_id(0x5A00000001LL);
    rich.set_parent_user_id(16384);
    rich.set_is_multi_stream_video_user(true);
    rich.set_is_support_multi_pin(true);
    rich.set_can_multi_pin(true);
    rich.set_is_sharing_pure_audio(true);
    rich.set_archiving_options(5);
    rich.set_reaction_feedback(3);
    rich.mutable_share_status()->set_is_sharing(true);
    rich.mutable_hand_status()->set_raised(true);
    rich.mutable_hand_status()->set_skin_tone(2);
    rich.mutable_camera_control_status()->set_can_switch_camera(true);
    rich.mutable_video_status()->set_has_source(true);
    rich.mutable_video_status()->set_sending_source(pb::MeetingVideoStatus::LIPSYNC);
    rich.mutable_bo_status()->set_session_id("bo-1");
    rich.mutable_bo_status()->set_status(2);
    rich.mutable_bo_status()->mutable_capability()->set_support_self_choose_room(true);
    rich.mutable_name_tag()->set_name("Name tag of the participant");
    // Language 3 is accepted without a language id, whereas the 20 used in the next item needs the
    // id set beside it; otherwise that item would carry no language record to replace this one.
    rich.mutable_interpreter_active_language()->set_language(3);
    rich.mutable_interpreter_active_language()->set_display_name("A language's long display name");
    rich.add_smart_name_tag_users()->set_name("Someone beside them");
    rich.add_smart_name_tag_users()->set_bind_email("someone.else@example.org");
    rich.add_smart_speaker_tag_users()->set_avatar_data(std::string("a\0b", 3));
    rich.mutable_webinar_bo_user_info()->set_assigned_room_id(4);
    rich.mutable_audio_control_status()->set_am_i_controlling_audio(true);
    rich.mutable_audio_control_status()->set_can_be_requested_audio_control(true);
    rich.mutable_audio_control_status()->set_can_i_request_audio_control(true);
    // Other fields set, and the same ones to other values.
    pb::MeetingUserItem other;
    other.set_user_id(18433);
    other.set_user_name("Another participant's display name");
    other.set_is_cohost(true);
    other.set_is_in_green_room(true);
    other.set_is_e2ee_leader(true);
    other.set_non_verbal_feedback(6);
    other.set_user_auth_status(pb::MeetingUserItem::USER_AUTH_STATUS_FAILED);
    other.mutable_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_TELE);
    other.mutable_hand_status()->set_timestamp(1700000000);
    other.mutable_interpreter_active_language()->set_language(20);
    other.mutable_interpreter_active_language()->set_language_id("xx-YY");
    other.mutable_bo_status()->set_is_bo_user(true);
    other.mutable_name_tag()->set_description("A description");
    other.add_smart_speaker_tag_users()->set_default_name("Speaker");
    other.mutable_webinar_bo_user_info()->set_is_view_only_in_main_conf(true);
    // Each item serves both as the new record and as the one replaced. With the hand-made record
    // as a fourth predecessor that gives 3 x 4 = 12 pairs, among them an item replacing its own
    // equal.
    const pb::MeetingUserItem *const items[] = {&plain, &rich, &other};

    // Compares records through their printed form, so a mismatch shows both texts in the test
    // output.
    auto dump = [](const KRCParticipant &p) {
        std::ostringstream os;
        os << p;
        return os.str();
    };
    // What the dump does not show, or shows only masked or by its length.
    auto unseen = [](const KRCParticipant &p) {
        std::ostringstream os;
        // The bars keep neighbouring texts apart, so that "ab" and "c" do not read the same as "a"
        // and "bc". Values of sub-records are written even where has_value is false, which brings
        // out old content still sitting in the storage of an absent one.
        os << S(p.name) << "|" << S(p.avatarUrl) << "|" << S(p.userGUID) << "|" << S(p.confUserID) << "|"
           << S(p.pronouns) << "|" << S(p.brandingVbFileId) << "|" << S(p.attendeeJid) << "|" << p.uniqueUserID << "|"
           << p.recordingDisabled << p.hasLeft << p.userFlagBeforePronouns << p.isSupportMultiPin << p.userFlag53 << "|"
           << p.videoStatus.has_value() << p.videoStatus->hasSource << p.videoStatus->sendingSource << "|"
           << p.cameraControlStatus.has_value() << p.cameraControlStatus->canSwitchCamera << "|"
           << p.activeLanguage.has_value() << S(p.activeLanguage.Get().displayName) << "|"
           << p.breakoutRoomStatus.has_value() << S(p.breakoutRoomStatus.Get().breakoutID) << "|"
           << p.nameTag.has_value() << S(p.nameTag.Get().name) << S(p.nameTag.Get().description) << "|";
        // The two tag lists are written in a fixed order, and avatar data goes in by its length,
        // since its bytes may include zeros.
        for (const auto *users : {&p.smartNameTagUsers, &p.smartSpeakerTagUsers})
            for (const KRCSmartTagUser &user : *users)
                os << S(user.name) << S(user.bindEmail) << S(user.defaultName) << user.avatarData.GetLength() << ";";
        return os.str();
    };
    // A record of fields the parser leaves, and of sub-records written in place while absent.
    KRCParticipant touched;
    // No item sets these fields on the wire, so a parser that assigned just what it received would
    // let them through into the new record.
    touched.hasLeft = true;
    touched.userFlagBeforePronouns = 7;
    // Writing through the arrow puts a value in place without making the sub-record present.
    // Checking has_value alone would miss such a leftover, which is why the text above prints the
    // values too.
    touched.activeLanguage->language = 5;
    touched.breakoutRoomStatus->userStatus = 1;
    touched.cameraControlStatus->canMoveCamera = true;
    // Two empty users must be gone after the replacement: the plain item has none, and the other
    // item has none in this list either.
    touched.smartNameTagUsers.resize(2);

    for (const pb::MeetingUserItem *item : items) {
        // The expected value comes from a parse into a new record, so the test needs no list of
        // expected fields and follows the parser when a mapping changes.
        const KRCParticipant fresh = parser.ParseMeetingParticipant(*item);
        SCOPED_TRACE(S(fresh.name));
        std::vector<KRCParticipant> befores{touched};
        for (const pb::MeetingUserItem *over : items)
            befores.push_back(parser.ParseMeetingParticipant(*over));
        for (const KRCParticipant &before : befores) {
            SCOPED_TRACE(S(before.name));
            pb::MeetingParticipants page;
            *page.add_participants() = *item;
            // The first slot is a guard that has to survive, the second holds the record to be
            // overwritten.
            std::vector<KRCParticipant> out{touched, before};
            // With 1 as the last argument the page's single record lands on out[1]. The size
            // therefore stays 2; a plain append would make it 3, and a start at 0 would damage the
            // guard.
            parser.AppendMeetingParticipants(page, out, 1);
            // Has to stop the test on failure, because out[1] is read next.
            ASSERT_EQ(out.size(), 2u);
            EXPECT_EQ(dump(out[0]), dump(touched));
            EXPECT_EQ(dump(out[1]), dump(fresh));
            EXPECT_EQ(unseen(out[1]), unseen(fresh));
        }
    }
}

// Wire and record number the audio types differently: 0, 1 and 2 become 1, 2 and 0. An unknown
// type also becomes 0, so its number survives in the log line alone.
TEST_F(MediaConverters, AudioAndVideoStatus) {
    const struct {
        int type;
        int state;
        int unencrypted; // -1: absent
        int expectedType;
        int muted;
        const char *line;
    } audio[] = {
        {0, 1, -1, 1, 1, "AudioStatus, type = AudioVoip, state = AudioMuted "},
        {1, 2, 0, 2, 0, "AudioStatus, type = AudioTele, state = AudioUnmuted, encrypted "},
        {2, 0, 1, 0, 0, "AudioStatus, type = AudioNone, state = AudioUnspecified, unencrypted "},
        {INT_MAX, 1, -1, 0, 1, "AudioStatus, type = unknownAudioType(2147483647), state = AudioMuted "},
    };
    for (const auto &a : audio) {
        pb::MeetingAudioStatus in;
        in.set_audio_type(static_cast<pb::MeetingAudioStatus::AudioType>(a.type));
        in.set_audio_state(static_cast<pb::MeetingAudioStatus::AudioState>(a.state));
        // Setting the field just for 0 and 1 keeps absent apart from false. The record reads 0 for
        // both, but the log line says "encrypted" for a sent false and has no such word when the
        // field is absent.
        if (a.unencrypted >= 0) in.set_unencrypted(a.unencrypted != 0);
        // A new capture in each round makes the count of exactly one line hold per case instead of
        // adding up over the table.
        logging::ScopedLogCapture lines;
        KRCAudioStatus out = parser.ParseMeetingAudioStatus(in);
        EXPECT_EQ(static_cast<int>(out.audioType), a.expectedType) << a.type;
        EXPECT_EQ(out.muted, a.muted) << a.type;
        EXPECT_EQ(out.unencrypted, a.unencrypted > 0 ? 1 : 0) << a.type;
        const auto written = lines.Lines();
        ASSERT_EQ(written.size(), 1u) << a.type;
        EXPECT_EQ(written[0].level, 2);
        // Cuts the log prefix up to its first closing bracket and blank, then compares the whole
        // rest, including the blank at the end of the line.
        EXPECT_EQ(written[0].text.substr(written[0].text.find("] ") + 2), a.line);
    }

    pb::CameraControlStatus control;
    control.set_am_i_controlling(true);
    control.set_can_vavu_camera(true);
    logging::ScopedLogCapture controlLine;
    const KRCCameraControlStatus controlStatus = parser.ParseCameraControlStatus(control);
    EXPECT_EQ(controlStatus.amIControlling, 1);
    EXPECT_EQ(controlStatus.canVavuCamera, 1);
    EXPECT_EQ(controlStatus.canSwitchCamera, 0);
    EXPECT_EQ(controlLine.Count("parsing CameraControlStatus, canIRequestControl = false, amIControlling = true, "
                                "canSwitchCamera = false, canMoveCamera = false, canVavuCamera = true "),
              1u);

    // Spans both video parses below, so each of the two expected lines is looked for once among
    // the lines of both.
    logging::ScopedLogCapture capture;
    pb::MeetingVideoStatus video;
    video.set_is_sending(true);
    video.set_sending_source(pb::MeetingVideoStatus::LIPSYNC);
    KRCVideoStatus v = parser.ParseMeetingVideoStatus(video);
    EXPECT_EQ(v.sending, 1);
    EXPECT_EQ(v.receiving, 0);
    EXPECT_EQ(v.sendingSource, KRCVideoSendingSourceDevice); // no source: never lip-sync
    // The same message goes on with its sending flag and lip-sync source still set. Adding
    // has_source is what lets the source through: device before, lip-sync now.
    video.set_has_source(true);
    video.set_can_control(false);
    video.set_unencrypted(true);
    v = parser.ParseMeetingVideoStatus(video);
    EXPECT_EQ(v.sendingSource, KRCVideoSendingSourceLipsync);
    EXPECT_EQ(v.canControl, 0);
    EXPECT_EQ(capture.Count("MeetingVideoStatus, hasSource = 0, isReceiving = 0, isSending = 1, canControl = true, "
                            "sendingSource = device "),
              1u);
    EXPECT_EQ(capture.Count("MeetingVideoStatus, hasSource = 1, isReceiving = 0, isSending = 1, unencrypted, "
                            "canControl = false, sendingSource = lipsync "),
              1u);
}

// Covers which messages are refused and which of two competing fields is taken, for spotlight,
// interpretation language and user counts.
TEST_F(MediaConverters, SpotlightLanguageAndCounts) {
    KRCSpotlightStatus spot;
    EXPECT_FALSE(parser.ParseSpotlightStatus(pb::SpotlightStatus(), spot));
    pb::SpotlightStatus in;
    in.set_spotlight_mode(true);
    in.add_spotlighted_user_ids(5);
    in.add_spotlighted_user_ids(6);
    // The single id is sent next to the list and must not be mixed in: the result is 5 and 6,
    // without 7.
    in.set_spotlighted_user_id(7);
    ASSERT_TRUE(parser.ParseSpotlightStatus(in, spot));
    EXPECT_EQ(spot.spotlightedUsers, (std::vector<uint32_t>{5, 6}));
    // Once the list is empty the single id is used. The record still holds 5 and 6 from the parse
    // before, so getting just 7 also shows that the users are replaced, not added to.
    in.clear_spotlighted_user_ids();
    ASSERT_TRUE(parser.ParseSpotlightStatus(in, spot));
    EXPECT_EQ(spot.spotlightedUsers, (std::vector<uint32_t>{7}));

    // The values sit at the edges of what is accepted: up to 8 no id is needed, 9 and 10 are
    // refused even with one, 20 depends on the id, 35 passes with it and 36 does not.
    const struct {
        int language;
        bool withID;
        bool accepted;
    } languages[] = {{-1, false, true},  {8, false, true}, {9, true, false}, {10, true, false},
                     {20, false, false}, {20, true, true}, {35, true, true}, {36, true, false}};
    for (const auto &l : languages) {
        pb::InterpretLanguage lang;
        lang.set_language(l.language);
        if (l.withID) lang.set_language_id("x");
        KRCInterpretLanguageInfo info;
        EXPECT_EQ(parser.ParseInterpretLanguageFromValue(lang, info), l.accepted) << l.language;
        // The record is new in each round, so a refused language has to read -1, which is itself
        // an accepted value. Callers need the return value to tell the two apart.
        EXPECT_EQ(info.language, l.accepted ? l.language : -1) << l.language;
    }
    KRCInterpretLanguageInfo untouched;
    EXPECT_FALSE(parser.ParseInterpretLanguageFromValue(pb::InterpretLanguage(), untouched));

    pb::UserCount count;
    count.set_in_meeting_user_count(12);
    KRCParticipantCount c = parser.ParseUserCount(count);
    EXPECT_EQ(c.inMeetingUserCount, 12);
    EXPECT_EQ(c.waitingRoomUserCount, 0);
}

// The wire counts are unsigned and the record's are signed, so a plain conversion would turn
// 0xFFFFFFFF into -1. The parser holds at 0x7FFFFFFF instead, and the rows step over that limit
// one by one.
TEST_F(MediaConverters, UserCountsPastTheSignedRangeHoldAtTheLargest) {
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    const struct {
        uint32_t wire;
        int32_t held;
    } counts[] = {{0, 0},
                  {1, 1},
                  {0x7FFFFFFEu, largest - 1},
                  {0x7FFFFFFFu, largest},
                  {0x80000000u, largest},
                  {0x80000001u, largest},
                  {0xFFFFFFFFu, largest}};
    for (const auto &c : counts) {
        pb::UserCount in;
        // All three counts get the same value, so a field that skipped the limit would fail under
        // its own name.
        in.set_waiting_room_user_count(c.wire);
        in.set_in_meeting_user_count(c.wire);
        in.set_in_backstage_user_count(c.wire);
        const KRCParticipantCount out = parser.ParseUserCount(in);
        EXPECT_EQ(out.waitingRoomUserCount, c.held) << c.wire;
        EXPECT_EQ(out.inMeetingUserCount, c.held) << c.wire;
        EXPECT_EQ(out.inBackstageUserCount, c.held) << c.wire;
    }
}

// Starts with a message that lacks smart-camera fields and is refused, then completes it and
// checks how presets, capability, mode and position are brought into range.
TEST_F(MediaConverters, MultiCameraPresetsAndSmartMode) {
    pb::MultiCameraInfo in;
    in.set_device_id("cam");
    in.set_can_control_camera(true);
    in.set_is_self_video_mirrored(false);
    auto *preset = in.mutable_camera_preset();
    preset->set_supported_preset_count(4);
    const struct {
        unsigned index;
        // Index 2 comes twice and out of order. The first name wins, so the map ends with two
        // entries, 1 as "b" and 2 as "a", and "c" is dropped.
        const char *name;
    } items[] = {{2, "a"}, {1, "b"}, {2, "c"}};
    for (const auto &i : items) {
        auto *item = preset->add_named_presets();
        item->set_index(i.index);
        item->set_name(i.name);
    }
    KRCCameraControlInfo info;
    // A marker: if the refused parse wrote anything before finding the missing field, the id would
    // read "cam".
    info.deviceID = "old";
    EXPECT_FALSE(parser.ParseMultiCameraInfo(in, info)); // no smart-camera capability yet
    EXPECT_EQ(S(info.deviceID), "old");

    in.set_smart_camera_capability(255);
    in.mutable_smart_camera_mode()->set_mode(3);
    in.set_director_position(static_cast<pb::MultiCameraInfo::DirectorPosition>(3));
    ASSERT_TRUE(parser.ParseMultiCameraInfo(in, info));
    EXPECT_EQ(S(info.deviceID), "cam");
    ASSERT_TRUE(info.cameraPresetInfo.has_value());
    EXPECT_EQ(info.cameraPresetInfo->namedPresets.size(), 2u);
    EXPECT_EQ(S(info.cameraPresetInfo->namedPresets.at(1)), "b");
    EXPECT_EQ(S(info.cameraPresetInfo->namedPresets.at(2)), "a");
    // 255 was sent and 127 is kept, so the highest bit does not reach the record.
    EXPECT_EQ(info.smartCameraCapability, 127);
    // Mode 3 was sent and reads as 1, whereas the mode 8 used in the next test is kept as it is.
    EXPECT_EQ(info.smartCameraMode.mode, 1);
    EXPECT_EQ(info.directorPosition.value_or(-1), 0);
    EXPECT_FALSE(info.panTiltSpeedPercentage.has_value());

    // Has a default index and a named preset but no supported count. The count decides: without it
    // the optional record is not created, whatever else was sent.
    pb::CameraPresetUpdateInfo zero;
    zero.set_default_index(1);
    zero.add_named_presets()->set_index(1);
    Pmx::OptionalField<KRCCameraPresetInfo> none;
    parser.ParseCameraPresetUpdateInfo(zero, none);
    EXPECT_FALSE(none.has_value());
}

// The multi-camera info's required fields are looked at in their order; the first one missing is
// named at level 2 and the record stays as it was. A director position out of range is named and
// kept as 0.
TEST_F(MediaConverters, MultiCameraInfoNamesTheFirstMissingField) {
    // Builds a new complete message on each call, so that a field dropped by one case is back in
    // the next. The camera preset is left empty on purpose: being present is enough to meet the
    // check.
    const auto full = [] {
        pb::MultiCameraInfo in;
        in.set_device_id("cam");
        in.set_can_control_camera(true);
        in.set_is_self_video_mirrored(true);
        in.mutable_camera_preset();
        in.set_smart_camera_capability(4);
        in.mutable_smart_camera_mode()->set_mode(8);
        return in;
    };
    const struct {
        const char *line;
        // The lambdas capture nothing and so convert to plain function pointers, which lets the
        // table hold them.
        void (*drop)(pb::MultiCameraInfo &);
    } cases[] = {
        {"device_id is absent ", [](pb::MultiCameraInfo &in) { in.clear_device_id(); }},
        {"can_control_camera is absent ", [](pb::MultiCameraInfo &in) { in.clear_can_control_camera(); }},
        {"is_self_video_mirrored is absent ", [](pb::MultiCameraInfo &in) { in.clear_is_self_video_mirrored(); }},
        {"camera_preset is absent ", [](pb::MultiCameraInfo &in) { in.clear_camera_preset(); }},
        {"smart_camera_capability is absent ", [](pb::MultiCameraInfo &in) { in.clear_smart_camera_capability(); }},
        {"smart_camera_mode is absent ", [](pb::MultiCameraInfo &in) { in.clear_smart_camera_mode(); }},
        {"can_control_camera is absent ", // two missing: the first is named
         [](pb::MultiCameraInfo &in) {
             // The fields are cleared in the opposite order to the one they are checked in, so the
             // name in the log follows from the parser's order and not from the order of dropping.
             in.clear_smart_camera_mode();
             in.clear_can_control_camera();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        pb::MultiCameraInfo in = full();
        c.drop(in);
        KRCCameraControlInfo info;
        info.deviceID = "old";
        logging::ScopedLogCapture capture;
        EXPECT_FALSE(parser.ParseMultiCameraInfo(in, info));
        EXPECT_EQ(S(info.deviceID), "old");
        const auto lines = capture.Lines();
        // One line means that the parser stops at the first gap; going on would log a second line
        // in the last case.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, 2);
        EXPECT_EQ(lines[0].text.substr(lines[0].text.find("] ") + 2), c.line);
    }

    pb::MultiCameraInfo in = full();
    in.set_pan_tilt_speed_percentage(40);
    in.set_director_position(static_cast<pb::MultiCameraInfo::DirectorPosition>(3));
    KRCCameraControlInfo info;
    logging::ScopedLogCapture capture;
    ASSERT_TRUE(parser.ParseMultiCameraInfo(in, info));
    EXPECT_EQ(info.ownVideoMirrored, 1);
    EXPECT_EQ(info.panTiltSpeedPercentage.value_or(0), 40);
    // 4 is binary 100 and comes out as 101, which is 5.
    EXPECT_EQ(info.smartCameraCapability, 5); // bit 0 always set
    EXPECT_EQ(info.smartCameraMode.mode, 8);
    EXPECT_FALSE(info.cameraPresetInfo.has_value()); // a preset count of 0 sends no presets
    ASSERT_TRUE(info.directorPosition.has_value());
    EXPECT_EQ(info.directorPosition.Get(), 0);
    EXPECT_EQ(capture.Count("unknown director_position 3 "), 1u);
    EXPECT_EQ(capture.Count("parse MultiCameraInfo, device ID = "), 1u);

    in.clear_director_position();
    // 2 differs both from the 0 left by the parse before and from the -1 given for an empty field,
    // so the check passes just when the parser leaves the field alone.
    info.directorPosition = 2;
    ASSERT_TRUE(parser.ParseMultiCameraInfo(in, info));
    EXPECT_EQ(info.directorPosition.value_or(-1), 2); // absent: left as it was
}

// Of four sources the second has no index and is dropped with a log line; the other three keep
// their order, so their results move up to places 0, 1 and 2.
TEST_F(MediaConverters, NDIUsageDropsSourcesWithoutIndex) {
    pb::NDIUsageInfo in;
    KRCNDIUsageInfo untouched;
    EXPECT_FALSE(parser.ParserNDIUsageInfo(in, untouched));
    in.set_is_ndi_enabled(true);
    in.set_support_max_count(4);
    const struct {
        bool hasIndex;
        int type;
    } sources[] = {{true, 5}, {false, 1}, {true, INT_MAX}, {true, 6}};
    for (const auto &s : sources) {
        auto *src = in.add_pinned_sources();
        // The three indexed sources share index 1 and are all kept: sources are not merged by
        // index.
        if (s.hasIndex) src->set_index(1);
        src->set_source_type(static_cast<pb::NDISourceInfo::NDI_SOURCE_TYPE>(s.type));
        src->set_from_type(static_cast<pb::ConfInstType>(9));
    }
    KRCNDIUsageInfo usage;
    logging::ScopedLogCapture capture;
    ASSERT_TRUE(parser.ParserNDIUsageInfo(in, usage));
    // Stops the test on a wrong size, since the three places are read right after it.
    ASSERT_EQ(usage.sources.size(), 3u);
    EXPECT_EQ(static_cast<int>(usage.sources[0].type), 6);
    EXPECT_EQ(static_cast<int>(usage.sources[1].type), 0); // sentinel: none
    EXPECT_EQ(static_cast<int>(usage.sources[2].type), 0); // unknown: previous value kept
    // The from type 9 is not a known one and reads as 0, without the source being dropped for it.
    EXPECT_EQ(static_cast<int>(usage.sources[0].fromType), 0);
    EXPECT_FALSE(usage.galleryPageCount.has_value());
    EXPECT_EQ(capture.Count("parse NDI usage info, enable NDI, support max 4 count"), 1u);
    EXPECT_EQ(capture.Count("index is absent"), 1u);
}

TEST_F(MediaConverters, VirtualBackgroundAndWhiteboard) {
    pb::VirtualBackgroundUpdateNOT vb;
    // Two of the fields are sent; the other two must stay empty, so that an update does not look
    // like a change of background or green screen.
    vb.set_is_detecting(true);
    vb.set_detect_result(2);
    KRCVBUpdateNot update;
    parser.ParseVirtualBackgroundUpdate(vb, update);
    EXPECT_EQ(update.isDetecting, 1);
    EXPECT_EQ(update.detectResult.value_or(0), 2);
    EXPECT_FALSE(update.selectedVirtualBackgroundID.has_value());
    EXPECT_FALSE(update.isEnableGreenScreen.has_value());

    pb::WhiteboardOwner owner;
    KRCWhiteboardOwner out;
    EXPECT_FALSE(parser.ParseWhiteboardOwner(owner, out));
    owner.set_user_id("u1");
    // A refusal here does not leave the record untouched: the user id is already written when the
    // missing name makes the parse fail. Callers have to go by the return value, not by whether
    // the id is filled.
    EXPECT_FALSE(parser.ParseWhiteboardOwner(owner, out));
    EXPECT_EQ(S(out.userId), "u1");
    owner.set_user_name("Ann");
    EXPECT_TRUE(parser.ParseWhiteboardOwner(owner, out));

    pb::WhiteboardSynchronizationInfo sync;
    sync.set_type(static_cast<pb::WhiteboardSynchronizationInfo::SynchronizationType>(5));
    sync.set_doc_id("d");
    KRCWhiteboardSynchronizationInfo info = parser.ParseWhiteboardSynchronizationInfo(sync);
    // An unknown type becomes 0 while the document id is still taken over, so the record is usable
    // even when its type is not recognised.
    EXPECT_EQ(static_cast<int>(info.type), 0);
    EXPECT_EQ(S(info.docID), "d");
    sync.set_type(pb::WhiteboardSynchronizationInfo::CLOSE);
    EXPECT_EQ(static_cast<int>(parser.ParseWhiteboardSynchronizationInfo(sync).type), 2);
}

} // namespace participant_media_converter_test
