// The whole text of the level-2 lines an HWIO device notification, an NDI usage notification and a
// participant write, character for character: these lines are what support reads, so a faster dump must
// write exactly what the stream dumps wrote.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Parser/KRCParserHWIO.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserNDI.h"
#include "Parser/KRCParserParticipant.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCParticipantRecords.h"

namespace notification_log_text_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

class NotificationLogText : public ::testing::Test {
protected:
    void SetUp() override {
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(2);
    }
    void TearDown() override {
        logging::SetMinLogLevel(m_level);
        KRCNotificationCenterManager::SharedInstance()->Cleanup();
    }
    // The captured lines after their "KRCSDK: [<object>::<method>] " head.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto &line : m_capture->Lines()) {
            const size_t head = line.text.find("] ");
            texts.push_back(head == std::string::npos ? line.text : line.text.substr(head + 2));
        }
        return texts;
    }
    // What parse() writes to a log file (the only sink: the text made by the logging thread), flushed.
    static std::string WrittenToFile(const std::function<void()> &parse) {
        char dir[] = "/tmp/krclogtextXXXXXX";
        if (!mkdtemp(dir)) return "no folder";
        logging::FileLogSettings file;
        file.directory = dir;
        file.baseName = "text";
        if (!logging::InitLogging(file)) return "no file";
        EXPECT_TRUE(logging::detail::DefersLines());
        parse();
        logging::Logging_Flush();
        std::ifstream in(std::string(dir) + "/text.log");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        logging::FileLogSettings off;
        off.destination = 0;
        logging::InitLogging(off);
        std::filesystem::remove_all(dir);
        return text;
    }
    // The lines parse() writes as the log file has them, after the file's head, beside the captured lines of
    // the same parse (every line: no summary stands for repeated ones).
    void ExpectTheFileHasTheCapturedLines(const std::function<void()> &parse) {
        m_capture->Clear();
        parse();
        std::vector<std::string> captured;
        for (const auto &line : m_capture->Lines()) captured.push_back(line.text);
        m_capture.reset();
        logging::SetRepeatSummary(false);
        const std::string text = WrittenToFile(parse);
        logging::SetRepeatSummary(true);
        m_capture.emplace();
        // A line starts with the file's head, "[YYYY-MM-DD ...] "; a dump's own lines never do.
        static const std::regex head(R"((^|\n)\[\d{4}-\d\d-\d\d [^\]]*\] )");
        std::vector<std::string> lines;
        size_t textStart = std::string::npos;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
            const size_t at = static_cast<size_t>(it->position());
            if (textStart != std::string::npos) lines.push_back(text.substr(textStart, at - textStart));
            textStart = at + static_cast<size_t>(it->length());
        }
        if (textStart != std::string::npos) lines.push_back(text.substr(textStart, text.size() - 1 - textStart));
        EXPECT_EQ(lines, captured);
    }
    std::optional<logging::ScopedLogCapture> m_capture{std::in_place};
    int m_level = 0;
};

} // namespace

TEST_F(NotificationLogText, HWIODeviceListLines) {
    pb::PTNotificationProto notification;
    pb::HWIODeviceNOT *h = notification.mutable_hwio_device();
    h->set_notification_type(pb::HWIODeviceREQ::LIST_DEVICES);
    h->set_result(pb::HWIODeviceNOT::SUCCESS);
    pb::HWIOInfo *info = h->mutable_list_devices();
    info->add_virtual_video_input_ids(7);
    info->add_virtual_video_input_ids(4000000000u);
    info->add_virtual_audio_input_ids(9);
    info->set_is_service_available(true);
    pb::HWIODeviceInfo *card = info->add_device_infos();
    card->set_id(3);
    card->set_manufacturer(pb::HWIODeviceInfo::BLACKMAGIC);
    card->set_connection_type(pb::HWIODeviceInfo::PCIE);
    card->set_name("Card");
    card->set_internal_identifier("hw-1");
    card->set_driver_version("12.4");
    // An output assigned to a user with its own audio, two supported formats; an input with a
    // gallery, audio settings and no name.
    pb::HWIOChannelInfo *out = card->add_channel_infos();
    out->set_channel_id(1);
    out->set_modality(pb::HWIOChannelInfo::OUTPUT);
    out->set_connector_type(pb::HWIOChannelInfo::SDI);
    out->set_name("SDI 1");
    pb::HWIOVideoAssignment *video = out->mutable_assignment_status()->mutable_video_assignment();
    video->set_assignment_type(pb::HWIOVideoAssignment::OUTPUT_FROM_USER);
    video->set_user_guid("8C2F1000-41B7");
    out->mutable_assignment_status()->mutable_audio_assignment()->set_assignment_type(
        pb::HWIOAudioAssignment::OUTPUT_MIXED_MINUS);
    pb::HWIOVideoSettings *v = out->mutable_output_configuration()->mutable_video_settings();
    v->set_resolution(pb::HWIOVideoSettings::RESOLUTION_1080p);
    v->set_frame_rate(pb::HWIOVideoSettings::FRAMERATE_30fps);
    v->set_format(pb::HWIOVideoSettings::YUV422_UYVY_LIMITED);
    for (int r = 1; r <= 2; ++r) {
        pb::HWIOVideoSettings *s = out->add_supported_output_video_settings();
        s->set_resolution(static_cast<pb::HWIOVideoSettings::Resolution>(r));
        s->set_frame_rate(pb::HWIOVideoSettings::FRAMERATE_60fps);
        s->set_format(pb::HWIOVideoSettings::YUV422_UYVY_LIMITED);
    }
    out->set_video_convert_preference(pb::HWIOChannelInfo::VIDEO_CONVERT_PREFER_DEVICE);
    pb::HWIOChannelInfo *in = card->add_channel_infos();
    in->set_channel_id(2);
    in->set_modality(pb::HWIOChannelInfo::INPUT);
    in->set_connector_type(pb::HWIOChannelInfo::HDMI);
    pb::HWIOVideoAssignment *gallery = in->mutable_assignment_status()->mutable_video_assignment();
    gallery->set_assignment_type(pb::HWIOVideoAssignment::OUTPUT_GALLERY_VIEW);
    gallery->set_gallery_page(2);
    gallery->set_virtual_input_id(12);
    gallery->mutable_grid_size()->set_max_rows(2);
    gallery->mutable_grid_size()->set_max_columns(3);
    pb::HWIOAudioSettings *a = in->mutable_input_configuration()->mutable_audio_settings();
    a->set_sample_rate(pb::HWIOAudioSettings::SAMPLERATE_48000);
    a->set_channels(pb::HWIOAudioSettings::STEREO);
    a->set_format(pb::HWIOAudioSettings::LINEAR_PCM_16BIT_INTERLEAVED);
    *in->add_supported_input_audio_settings() = *a;

    KRCParserHWIO parser;
    parser.SetRoomID("room-log-text");
    ASSERT_TRUE(parser.ParseHWIODeviceNotification(notification));
    const std::vector<std::string> expected = {
        "parsing HWIODeviceNotification, notification type = List Devices, result = Success ",
        "parse HWIOInfo done: \n"
        "KRCHWIOInfo:[ \n"
        " virtualVideoInputIDs =[ 7, 4000000000,  ],  virtualAudioInputIDs =[9,  ], \n"
        "deviceInfos:[\n"
        "KRCHWIODeviceInfo:[ device ID = 3, manufacturer = Manufacturer Blackmagic, connectionType = Conn"
        "ection Pcie, name = Card, internalIdentifier = hw-1, driverVersion = 12.4, channelInfos = [\n"
        "KRCHWIOChannelInfo:[ channel ID = 1, modality = Output, connectorType = Connector SDI, assignmen"
        "tStatus = KRCHWIOAssignmentStatus:[ \n"
        "videoAssignment = KRCHWIOVideoAssignment:[ assignmentType = Type Output From User, userGuid = .."
        ".00-41B7 ] \n"
        ", audioAssignment = KRCHWIOAudioAssignment:[ , assign type = Type Output Mixed Minus ] \n"
        "] , inputConfiguration = KRCHWIOConfiguration:[ \n"
        "] , outputConfiguration = KRCHWIOConfiguration:[ \n"
        ", videoSettings = KRCHWIOVideoSettings:[ resolution = Resolution 1080p, framerate = Framerate 30"
        "fps, format = Format YUV 422 UYVY limited ] \n"
        "] , supportedInputVideoSettings =\n"
        ", supportedOutputVideoSettings =\n"
        "KRCHWIOVideoSettings:[ resolution = Resolution 720p, framerate = Framerate 60fps, format = Forma"
        "t YUV 422 UYVY limited ] \n"
        "KRCHWIOVideoSettings:[ resolution = Resolution 1080p, framerate = Framerate 60fps, format = Form"
        "at YUV 422 UYVY limited ] \n"
        ", supportedInputAudioSettings =\n"
        ", supportedOutputAudioSettings =\n"
        ", name =  length:5, videoConvertPreferenceType = Device] \n"
        "KRCHWIOChannelInfo:[ channel ID = 2, modality = Input, connectorType = Connector HDMI, assignmen"
        "tStatus = KRCHWIOAssignmentStatus:[ \n"
        "videoAssignment = KRCHWIOVideoAssignment:[ assignmentType = Type Output Gallery View, virtualInp"
        "utID = 12, galleryPage = 2, maxRows = 2, maxColumns = 3 ] \n"
        "] , inputConfiguration = KRCHWIOConfiguration:[ \n"
        ", audioSettings = KRCHWIOAudioSettings:[ sampleRate = unknownHWIOAudioSampleRate( 48000 ), chann"
        "els = Channels Stereo, format = Format Linear PCM 16Bit Interleaved ] \n"
        "] , outputConfiguration = KRCHWIOConfiguration:[ \n"
        "] , supportedInputVideoSettings =\n"
        ", supportedOutputVideoSettings =\n"
        ", supportedInputAudioSettings =\n"
        "KRCHWIOAudioSettings:[ sampleRate = unknownHWIOAudioSampleRate( 48000 ), channels = Channels Ste"
        "reo, format = Format Linear PCM 16Bit Interleaved ] \n"
        ", supportedOutputAudioSettings =\n"
        ", name = , videoConvertPreferenceType = Unknown] \n"
        "] ] \n"
        ", isServiceAvailable = true, isFeatureAllowed = false] ] ",
        "ParseDone, helper:nnHWIO, event:KRCPtEventHWIODevice, Message type:3 ",
    };
    EXPECT_EQ(Texts(), expected);
    ExpectTheFileHasTheCapturedLines([&] { ASSERT_TRUE(parser.ParseHWIODeviceNotification(notification)); });
}

TEST_F(NotificationLogText, NDIUsageLines) {
    pb::MeetingNotificationProto notification;
    pb::NDIUsageNOT *usage = notification.mutable_ndi_usage();
    usage->set_action(pb::NDIUsageREQ::NDI_ACTION_PIN);
    pb::NDIUsageInfo *info = usage->mutable_ndi_usage_info();
    info->set_is_ndi_enabled(true);
    info->set_support_max_count(3);
    info->set_gallery_page_count(2);
    for (int i = 0; i < 3; ++i) {
        pb::NDISourceInfo *s = info->add_pinned_sources();
        s->set_source_type(
            i == 0 ? pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO
                   : (i == 1 ? pb::NDISourceInfo::NDI_SOURCE_TYPE_SHARE : pb::NDISourceInfo::NDI_SOURCE_TYPE_GALLERY));
        s->set_source_id(16778240 + i * 1024);
        s->set_index(i + 1);
        s->set_from_type(static_cast<pb::ConfInstType>(i));
        s->set_source_type_index(i + 1);
        s->set_share_source_id(40 + i);
        if (i == 2) {
            s->mutable_grid_size()->set_max_rows(3);
            s->mutable_grid_size()->set_max_columns(4);
        }
    }
    // A source without its index, between the second and the third: its line stands there.
    info->add_pinned_sources()->set_source_id(77);
    info->mutable_pinned_sources()->SwapElements(2, 3);
    pb::NDISourceInfo *persisted = usage->add_persist_ndi_list();
    persisted->set_index(9);

    KRCParserNDI parser;
    parser.SetRoomID("room-log-text");
    ASSERT_TRUE(parser.ParseNDIUsageNotification(notification));
    const std::vector<std::string> expected = {
        "parse NDIUsageNOT, action = pin NDI ",
        "parse NDI usage info, enable NDI, support max 3 count, gallery page count = 2 ",
        "parse NDI source info, type = user, sourceID = 16778240, ndiIndex = 1, fromType = CurrentConf, s"
        "ourceTypeIndex = 1, gelleryMaxRows = 0, gelleryMaxColumns = 0 ",
        "parse NDI source info, type = share, sourceID = 16779264, ndiIndex = 2, fromType = MasterConf, s"
        "ourceTypeIndex = 2, gelleryMaxRows = 0, gelleryMaxColumns = 0, shareSourceID = 41 ",
        "index is absent ",
        "parse NDI source info, type = gallery, sourceID = 16780288, ndiIndex = 3, fromType = Backstage, "
        "sourceTypeIndex = 3, gelleryMaxRows = 3, gelleryMaxColumns = 4 ",
        "parse NDI source info, type = none, sourceID = 0, ndiIndex = 9, fromType = CurrentConf, sourceTy"
        "peIndex = 0, gelleryMaxRows = 0, gelleryMaxColumns = 0 ",
        "ParseDone, helper:nnNDI, event:KRCMeetingEventNDIUsage, Message type:3 ",
    };
    EXPECT_EQ(Texts(), expected);
    ExpectTheFileHasTheCapturedLines([&] { ASSERT_TRUE(parser.ParseNDIUsageNotification(notification)); });
    // Within a batch, as the parser manager runs it, the lines travel together and keep their places.
    ExpectTheFileHasTheCapturedLines([&] {
        logging::LineBatch lines;
        ASSERT_TRUE(parser.ParseNDIUsageNotification(notification));
    });
}

// Source lines made one after another for two parsers (a record's memory kept from one to the next) each name
// their own parser, as the usage line of the same parse does, in the capture and in the file alike.
TEST_F(NotificationLogText, SourceLinesNameTheirOwnParser) {
    pb::MeetingNotificationProto notification;
    pb::NDIUsageInfo *info = notification.mutable_ndi_usage()->mutable_ndi_usage_info();
    info->set_is_ndi_enabled(true);
    for (int i = 0; i < 2; ++i) info->add_pinned_sources()->set_index(i + 1);
    KRCParserNDI first, second;
    const auto parseBoth = [&] {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(first.ParseNDIUsageNotification(notification));
            ASSERT_TRUE(second.ParseNDIUsageNotification(notification));
        }
    };
    parseBoth();
    // "KRCSDK: [<object>::": the usage line's object heads the source lines after it.
    std::string object;
    std::vector<std::string> owners;
    for (const auto &line : m_capture->Lines()) {
        const std::string head = line.text.substr(0, line.text.find("::") + 2);
        if (line.text.find("parse NDI usage info") != std::string::npos) object = head;
        if (line.text.find("parse NDI source info") != std::string::npos) {
            EXPECT_EQ(head, object) << line.text;
            owners.push_back(head);
        }
    }
    ASSERT_EQ(owners.size(), 8u);
    EXPECT_NE(owners[0], owners[2]);
    ExpectTheFileHasTheCapturedLines(parseBoth);
}

// A participant as a batch brings one: the video line, then the record with its breakout flags.
TEST_F(NotificationLogText, ParticipantLines) {
    pb::MeetingUserItem item;
    item.set_user_id(16778241);
    item.set_user_name("Ann");
    item.set_avatar_url("https://img.example.org/a.jpg");
    item.set_user_guid("8C2F1000-41B7-9E2D");
    item.set_conf_user_id("3200001");
    item.set_user_device_id("device-abcdef");
    item.set_is_myself(true);
    item.set_is_guest(true);
    item.set_is_bo_cohost(true);
    item.set_user_auth_status(pb::MeetingUserItem::USER_AUTH_STATUS_SUCC);
    item.set_unique_user_id(0x5A00000001LL);
    item.set_unique_join_index(5);
    item.mutable_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
    item.mutable_audio_status()->set_audio_state(pb::MeetingAudioStatus::AUDIO_MUTED);
    item.mutable_video_status()->set_has_source(true);
    item.mutable_video_status()->set_is_sending(true);
    item.mutable_video_status()->set_unencrypted(false);
    item.mutable_hand_status()->set_raised(true);
    item.mutable_hand_status()->set_timestamp(1734510000123ull);
    item.mutable_hand_status()->set_skin_tone(2);
    item.set_reaction_emoji("ok");
    item.set_is_multi_stream_video_user(true);
    item.set_parent_user_id(16778240);

    KRCParser parser{"nnParticipant"};
    parser.ParseMeetingParticipant(item);
    const std::vector<std::string> expected = {
        "MeetingVideoStatus, hasSource = 1, isReceiving = 0, isSending = 1, encrypted, canControl = true,"
        " sendingSource = device ",
        "KRCParticipant: id = 16778241, name = *****, isHost = false, isCohost = true, isMySelf = 1, canR"
        "ecord = 0, isRecording = 0, isVideoCanMuteByHost = 0, isVideoCanUnmuteByHost = 0, avatarUrl = 29"
        ", uniqueJoinIndex = 5, user type = NormalUser, audio[ audioType = VoIP, muted = true, unencrypte"
        "d = false], isSharingPureAudio = false, raise hand[ raised = true, timestamp = 1.73451e+12, skin"
        "Tone = SkinTone2], isClientSupportClosedCaption = false, canEditClosedCaption = false, isClientS"
        "upportCohost = false, isGuest = true, needAskToUnmute = false, isInSilentMode = false, isSupport"
        "SilentMode = false, isLeavingSilentMode = false, isInterpreter = false, active language = [langu"
        "age = -1], isViewOnlyUser = false, isViewOnlyUserCanTalk = false, isInKBCrypto = false, userAuth"
        "Status = Success, confUserID = *****, isFailoverUser = false, userDeviceID = ...-abcdef, uniqueU"
        "serID = *****, isOriginalOrAlthost = false, reactionEmoji = ok, reactionFeedback = None, canBeAs"
        "signToLocalRecord = false, isMultiStreamVideoUser = true, parentUserID = 16778240, pronouns = **"
        "***, isKaloRoomUser = false, isPersonalKaloRoomUser = false, isVirtualAssistant = false, isKbLef"
        "tUserCanBeHidden = false, isCompanionModeUser = false, isSmartGalleryVideoUser = false, isMultiC"
        "ameraVideoUser = false, isPSLProducer = false, isCompanionKRUser = false, isSupportGreenRoom = f"
        "alse, isInGreenRoom = false, isJoiningGreenRoom = false, isE2EELeader = false, isMeetingAccountA"
        "dmin = false, brandingVbFileId = *****, attendeeJid = , canIRequestAudioControl = false, canBeRe"
        "questedAudioControl = false, amIControllingAudio = false, isBOHost = false, isBOCohost = true ",
    };
    EXPECT_EQ(Texts(), expected);
    ExpectTheFileHasTheCapturedLines([&] {
        parser.ParseMeetingParticipant(item);
        parser.ParseMeetingAudioStatus(item.audio_status());
    });
}

// A batch of changes: each change's event line before its participant's lines, an action of no known
// kind named so, then the counts and the posting.
TEST_F(NotificationLogText, ParticipantBatchLines) {
    pb::MeetingNotificationProto notification;
    notification.set_type(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
    pb::OnBatchUserChangedNOT *batch = notification.mutable_on_batch_user_changed();
    batch->mutable_user_count()->set_in_meeting_user_count(2);
    for (int action : {0, 7}) {
        pb::MeetingUserChange *change = batch->add_changed_user_list();
        change->set_user_action(static_cast<pb::OnUserChangedNOT::UserAction>(action));
        change->mutable_meeting_user_info()->set_user_id(16778241 + action);
    }

    KRCParserParticipant parser;
    parser.SetRoomID("room-log-text");
    ASSERT_EQ(parser.ParseOnUserChangedNotification(notification), 1);
    std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 9u);
    for (size_t participant : {2u, 5u}) {
        EXPECT_EQ(texts[participant].rfind("KRCParticipant: id = 1677824", 0), 0u) << texts[participant];
        texts[participant] = "<participant>";
    }
    const std::vector<std::string> expected = {
        "parsing MeetingParticipantEvent, event = JoinedMeeting ",
        "MeetingVideoStatus, hasSource = 0, isReceiving = 0, isSending = 0, canControl = true, sendingSource = device ",
        "<participant>",
        "parsing MeetingParticipantEvent, event = Unknown ",
        "MeetingVideoStatus, hasSource = 0, isReceiving = 0, isSending = 0, canControl = true, sendingSource = device ",
        "<participant>",
        "parsing user_count on Meeting BatchUserChanged Notification, user_count : waitingRoomUserCount = 0, "
        "inMeetingUserCount = 2, inBackstageUserCount = 0 ",
        "parse Meeting BatchUserChanged Notification Done ",
        "ParseDone, helper:nnParticipant, event:KRCMeetingEventMeetingBatchUserChanged, Message type:3 ",
    };
    EXPECT_EQ(texts, expected);
    ExpectTheFileHasTheCapturedLines([&] { ASSERT_EQ(parser.ParseOnUserChangedNotification(notification), 1); });
}

// Within a batch (as the parser manager runs them) the participants' lines travel together: each still
// in its place when other lines stand between them (a change without its participant, a participant's
// camera-control line, an unknown breakout status), past the size of one record.
TEST_F(NotificationLogText, ABatchsParticipantLinesKeepTheirPlacesAmongOtherLines) {
    pb::MeetingNotificationProto notification;
    notification.set_type(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
    pb::OnBatchUserChangedNOT *batch = notification.mutable_on_batch_user_changed();
    for (int i = 0; i < 40; ++i) {
        pb::MeetingUserChange *change = batch->add_changed_user_list();
        change->set_user_action(static_cast<pb::OnUserChangedNOT::UserAction>(i % 3));
        if (i == 5) continue; // no participant
        pb::MeetingUserItem *item = change->mutable_meeting_user_info();
        item->set_user_id(16778000 + i);
        if (i == 9) item->mutable_camera_control_status()->set_can_i_request_control(true);
        if (i == 12) item->mutable_bo_status()->set_status(9);
    }
    KRCParserParticipant parser;
    parser.SetRoomID("room-log-text");
    ASSERT_EQ(parser.ParseOnUserChangedNotification(notification), 1);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 39u * 3 + 3 + 3); // three lines a participant, the three others, the batch's three
    const std::vector<std::pair<size_t, std::string>> placed = {
        {15, "MeetingUserItem is absent at index 5"},  {26, "MeetingVideoStatus"},
        {27, "parsing CameraControlStatus"},           {28, "KRCParticipant: id = 16778009"},
        {36, "MeetingVideoStatus"},                    {37, "unknown breakout user status(9)"},
        {38, "KRCParticipant: id = 16778012"},         {119, "KRCParticipant: id = 16778039"},
    };
    for (const auto &[at, start] : placed) EXPECT_EQ(texts[at].rfind(start, 0), 0u) << at << ": " << texts[at];
    ExpectTheFileHasTheCapturedLines([&] {
        logging::LineBatch lines;
        ASSERT_EQ(parser.ParseOnUserChangedNotification(notification), 1);
    });
}

// A participant's lines (its event, video status and whole record dump) are at most thirty in the file in a 10 s
// window, whatever the rooms send: the rest of the window is one summary line, and the next window writes them
// again. The list's own line still names each participant; captures get every line.
TEST_F(NotificationLogText, ParticipantLinesBeyondTheWindowsBudgetAreFolded) {
    const auto changeOf = [](int participants, int firstId) {
        pb::MeetingNotificationProto notification;
        notification.set_type(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
        for (int i = 0; i < participants; ++i) {
            pb::MeetingUserChange *change = notification.mutable_on_batch_user_changed()->add_changed_user_list();
            change->set_user_action(pb::OnUserChangedNOT::JOINED_MEETING);
            change->mutable_meeting_user_info()->set_user_id(firstId + i);
        }
        return notification;
    };
    struct Case {
        const char *what;
        std::vector<int> batches; // participants a batch, all in one window
        bool nextWindow;          // then one participant more, 10 s later
        size_t records;           // record dumps in the file
        std::vector<std::string> summaries;
    };
    const std::vector<Case> cases = {
        {"within the budget", {10}, false, 10, {}},
        {"a burst", {400}, false, 10, {"\u2026 and 1170 more like it in 10 s\n"}},
        {"small batches past the budget", {4, 4, 4, 4}, false, 10, {"\u2026 and 18 more like it in 10 s\n"}},
        {"a change after the window", {12}, true, 11, {"\u2026 and 6 more like it in 10 s\n"}},
    };
    KRCParserParticipant parser;
    parser.SetRoomID("room-log-fold");
    m_capture.reset();
    Pmx::TestClock clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clock.Advance(Pmx::TimeDelta::FromSeconds(10)); // a window of its own
        const std::string text = WrittenToFile([&] {
            int id = 16778000;
            for (int participants : c.batches) {
                logging::LineBatch lines; // as the session receives a message
                ASSERT_EQ(parser.ParseOnUserChangedNotification(changeOf(participants, id)), 1);
                id += participants;
            }
            if (!c.nextWindow) return;
            clock.Advance(Pmx::TimeDelta::FromSeconds(10));
            logging::LineBatch lines;
            ASSERT_EQ(parser.ParseOnUserChangedNotification(changeOf(1, 16779999)), 1);
        });
        size_t records = 0;
        for (size_t at = text.find("KRCParticipant: id = "); at != std::string::npos;
             at = text.find("KRCParticipant: id = ", at + 1))
            ++records;
        EXPECT_EQ(records, c.records);
        size_t summaries = 0;
        for (size_t at = text.find("more like it"); at != std::string::npos; at = text.find("more like it", at + 1))
            ++summaries;
        EXPECT_EQ(summaries, c.summaries.size());
        for (const std::string &summary : c.summaries) EXPECT_NE(text.find(summary), std::string::npos) << summary;
        // The batch's other lines are not folded with them.
        EXPECT_NE(text.find("parse Meeting BatchUserChanged Notification Done"), std::string::npos);
        if (c.nextWindow) {
            // The summary of the window that passed comes before the next window's lines.
            EXPECT_LT(text.find("more like it"), text.find("KRCParticipant: id = 16779999"));
        }
    }
    m_capture.emplace();
    ASSERT_EQ(parser.ParseOnUserChangedNotification(changeOf(400, 16778000)), 1);
    EXPECT_EQ(m_capture->Count("KRCParticipant: id = "), 400u) << "captures get every line";
}

// The lines still queued when the process ends are made by the log's last drain, during static teardown: each
// names its event from the manager's name table as it would have at any other time (the table outlives the log;
// the sanitized suite sees a read of one already torn down).
TEST(NotificationLogAtExit, LinesQueuedAtTheEndAreWrittenWithTheirNames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its logging thread queues the lines
    // The child runs the test again from its start: it takes the folder the parent made.
    constexpr const char *kFolder = "KRC_LOG_EXIT_FOLDER";
    std::string dir = std::getenv(kFolder) ? std::getenv(kFolder) : "";
    if (dir.empty()) {
        char made[] = "/tmp/krclogexitXXXXXX";
        ASSERT_NE(mkdtemp(made), nullptr);
        dir = made;
        setenv(kFolder, made, 1);
    }
    constexpr int kLines = 40;
    const int event = pb::MeetingRequestProto::MT_LIST_PARTICIPANTS;
    const std::string name = KRCParser::StringFromMeetingEvent(event).c_str();
    EXPECT_EXIT(
        {
            logging::FileLogSettings file;
            file.directory = dir;
            file.baseName = "exit";
            if (!logging::InitLogging(file)) std::_Exit(3);
            logging::SetMinLogLevel(2);
            if (KRCParser::StringFromMeetingEvent(event).c_str() != name) std::_Exit(4); // the table is made
            KRCParserManager manager;
            manager.SetRoomID("room-log-exit");
            pb::MeetingNotificationProto notification;
            notification.set_type(static_cast<pb::MeetingRequestProto::MeetingEvent>(event));
            for (int i = 0; i < kLines; ++i) manager.ParseMTNotificationProto(notification);
            std::exit(0); // the lines are still on their way to the file
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv(kFolder);
    std::ifstream in(dir + "/exit.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t written = 0;
    const std::string line = "parsing meeting notification, " + name + "\n";
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++written;
    EXPECT_EQ(written, size_t(kLines)) << text.substr(0, 2000);
    std::filesystem::remove_all(dir);
}

} // namespace notification_log_text_test
