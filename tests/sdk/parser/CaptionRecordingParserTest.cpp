// Caption and recording messages in, posted records out, routed through the parser manager: the caption answer and
// state with their defaults and font sizes, interpretation, live transcription and live-translation captions with
// their privacy alerts, caption lines (one record per line, also for a line that does not convert); the recording
// answer's request kind, the recording state's optional parts, a participant's right to record and the permission
// exchange. Addresses and sender names never reach the log.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingInitInfos.h"
#include "ParserTestSupport.h"
#include "Util/KRCCaptionNoticeRecords.h"
#include "Util/KRCRecordingNoticeRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace caption_recording_parser_test {

constexpr const char *kRoom = "caption-recording-parser-room";

template <typename T>
parsertest::LastPost Answer(const char *channel, MR::MeetingEvent event,
                            const std::function<void(pb::MeetingResponseProto &)> &fill) {
    return parsertest::WatchLastPost<T>(kRoom, channel, [&](parsertest::LastPost &run) {
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        pb::MeetingResponseProto r;
        r.set_type(event);
        fill(r);
        run.handled = manager.ParseMTResponseProto(r);
    });
}

// The caption answer: the echoed request gives the room's new state; without it the result alone is posted.
TEST(CaptionParser, TheCaptionAnswerTakesTheEchoedRequest) {
    struct Case {
        const char *name;
        std::function<void(pb::MeetingResponseProto &)> fill;
        bool posted;
        int visible, fontSize;
        const char *requestID;
    };
    const auto echo = [](bool withSize, int size) {
        return [=](pb::MeetingResponseProto &r) {
            r.mutable_common_res()->set_result(0);
            r.mutable_meeting_request_data()->set_request_id("rq-1");
            r.mutable_meeting_request_data()->mutable_closed_caption_ctrl()->set_show(true);
            if (withSize)
                r.mutable_meeting_request_data()->mutable_closed_caption_ctrl()->set_font_size(
                    static_cast<pb::ClosedCaptionControlREQ::ClosedCaptionFontSize>(size));
        };
    };
    const std::vector<Case> cases = {
        {"large", echo(true, 3), true, 1, 2, "rq-1"},
        {"middle", echo(true, 2), true, 1, 1, "rq-1"},
        {"unspecified is small", echo(true, 0), true, 1, 0, "rq-1"},
        {"without the echoed font size", echo(false, 0), false, 0, 0, ""},
        {"without the echoed request", [](pb::MeetingResponseProto &r) { r.mutable_common_res()->set_result(5); }, true,
         0, 0, ""},
        {"without the result", [](pb::MeetingResponseProto &r) { r.mutable_common_res(); }, false, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Answer<KRCClosedCaptionRes>("nnClosedCaption", MR::MT_CLOSED_CAPTION, c.fill);
        EXPECT_EQ(run.handled, c.posted);
        EXPECT_EQ(run.posts, c.posted ? 1 : 0);
        if (!c.posted) continue;
        EXPECT_EQ(run.event, "KRCMeetingEventClosedCaption");
        EXPECT_EQ(run.kind, 2);
        const auto *res = run.Payload<KRCClosedCaptionRes>();
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(res->visible, c.visible);
        EXPECT_EQ(res->fontSize, c.fontSize);
        EXPECT_EQ(res->requestID.str(), c.requestID);
    }
}

TEST(CaptionParser, CaptionStateAndLiveTranscription) {
    // An empty caption info: available, not visible, the middle size.
    logging::ScopedLogCapture capture;
    auto run = parsertest::ManagerNotice<KRCClosedCaptionInfo>(
        kRoom, "nnClosedCaption", MR::MT_CLOSED_CAPTION,
        [](pb::MeetingNotificationProto &n) { n.mutable_closed_caption()->mutable_info(); });
    ASSERT_NE(run.Payload<KRCClosedCaptionInfo>(), nullptr);
    EXPECT_EQ(run.kind, 3);
    EXPECT_EQ(run.Payload<KRCClosedCaptionInfo>()->available, 1);
    EXPECT_EQ(run.Payload<KRCClosedCaptionInfo>()->visible, 0);
    EXPECT_EQ(run.Payload<KRCClosedCaptionInfo>()->fontSize, KRCClosedCaptionFontSizeMedium);
    run = parsertest::ManagerNotice<KRCClosedCaptionInfo>(
        kRoom, "nnClosedCaption", MR::MT_CLOSED_CAPTION,
        [](pb::MeetingNotificationProto &n) { n.mutable_closed_caption(); });
    EXPECT_FALSE(run.handled) << "a caption notice without its info";
    EXPECT_TRUE(capture.Contains("closed caption info: available = true, visible = false, fontSize = "));

    struct Case {
        const char *name;
        std::function<void(pb::LiveTranscriptionNOT &)> fill;
        bool hasInfo;
        bool enabled;
        int action; // -1 absent
    };
    const std::vector<Case> cases = {
        {"on, enabled and shown",
         [](pb::LiveTranscriptionNOT &t) {
             t.mutable_info()->set_is_live_transcription_feature_on(true);
             t.mutable_info()->set_is_live_transcription_enabled(true);
             t.mutable_info()->set_is_live_transcription_visible(true);
         },
         true, true, -1},
        {"on, not enabled",
         [](pb::LiveTranscriptionNOT &t) {
             t.mutable_info()->set_is_live_transcription_feature_on(true);
             t.mutable_info()->set_is_live_transcription_enabled(false);
             t.mutable_info()->set_is_live_transcription_visible(true);
         },
         true, false, -1},
        {"feature off: no info",
         [](pb::LiveTranscriptionNOT &t) { t.mutable_info()->set_is_live_transcription_feature_on(false); }, false,
         false, -1},
        {"only an alert of an unknown action is none",
         [](pb::LiveTranscriptionNOT &t) { t.set_privacy_alert_action(static_cast<pb::PrivacyAlertAction>(7)); }, false,
         false, 0},
        {"a shown alert",
         [](pb::LiveTranscriptionNOT &t) { t.set_privacy_alert_action(pb::PRIVACY_ALERT_ACTION_SHOW); }, false, false,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto lt = parsertest::ManagerNotice<KRCLiveTranscriptionNOT>(
            kRoom, "nnClosedCaption", MR::MT_LIVE_TRANSCRIPTION,
            [&](pb::MeetingNotificationProto &n) { c.fill(*n.mutable_live_transcription()); });
        ASSERT_TRUE(lt.handled);
        EXPECT_EQ(lt.event, "KRCMeetingEventLiveTranscription");
        const auto *note = lt.Payload<KRCLiveTranscriptionNOT>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->info.has_value(), c.hasInfo);
        if (c.hasInfo) EXPECT_EQ(note->info->liveTranscriptionEnabled, c.enabled);
        EXPECT_EQ(note->privacyAlertAction.has_value(), c.action >= 0);
        if (c.action >= 0) EXPECT_EQ(static_cast<int>(note->privacyAlertAction.Get()), c.action);
    }
    EXPECT_TRUE(capture.Contains("parsing live transcription info, isFeatureOn = false "));
    EXPECT_TRUE(capture.Contains(
        "parsing live transcription info, isFeatureOn = true, liveTranscriptionEnabled = true, isVisible = true "));
    parsertest::ExpectHandlerLinesClosed(capture);
}

// The interpretation languages: a rejected active language leaves it unset and the notice is still posted; rejected
// available languages are skipped, the others kept in wire order.
TEST(CaptionParser, InterpretationKeepsTheKnownLanguages) {
    logging::ScopedLogCapture capture;
    const auto run = parsertest::ManagerNotice<KRCInterpretLanguageInfoList>(
        kRoom, "nnClosedCaption", MR::MT_INTERPRET_LANGUAGE, [](pb::MeetingNotificationProto &n) {
            pb::InterpretLanguageInfo *info = n.mutable_interpret_language()->mutable_info();
            info->set_is_interpretation_available(true);
            info->set_is_original_audio_muted(false);
            info->mutable_participant_active_language()->set_language(40);
            info->add_available_languages()->set_language(3);
            info->add_available_languages()->set_language(99);
            info->add_available_languages()->set_language(1);
        });
    ASSERT_TRUE(run.handled);
    const auto *list = run.Payload<KRCInterpretLanguageInfoList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->isAvailable, 1);
    EXPECT_EQ(list->activeLanguage.language, -1);
    ASSERT_EQ(list->availableLanguages.size(), 2u);
    EXPECT_EQ(list->availableLanguages[0].language, 3);
    EXPECT_EQ(list->availableLanguages[1].language, 1);
    const auto bare = parsertest::ManagerNotice<KRCInterpretLanguageInfoList>(
        kRoom, "nnClosedCaption", MR::MT_INTERPRET_LANGUAGE, [](pb::MeetingNotificationProto &n) {
            n.mutable_interpret_language()->mutable_info()->set_is_interpretation_available(true);
        });
    EXPECT_FALSE(bare.handled) << "without the original-audio flag";
    EXPECT_TRUE(capture.Contains("active interpret language is unknown: 40 "));
    EXPECT_TRUE(capture.Contains("unknown interpret language: 99 "));
    EXPECT_TRUE(capture.Contains("available language: 3 "));
    parsertest::ExpectHandlerLinesClosed(capture);
}

void FillCaptionInfo(pb::NewLTTCaptionInfo &info, bool withFontSize) {
    info.set_is_new_ltt_caption_feature_on(true);
    info.set_is_automated_caption_feature_on(true);
    info.set_is_translated_caption_feature_on(false);
    info.set_is_show_caption_on(true);
    if (withFontSize) info.set_font_size(pb::NewLTTCaptionREQ::CAPTION_FONT_SIZE_LARGE);
    info.set_is_manual_captioner_enabled(false);
    info.set_is_show_original_and_translated(false);
}

TEST(CaptionParser, LiveTranslationCaptionState) {
    struct Case {
        const char *name;
        std::function<void(pb::NewLTTCaptionNOT &)> fill;
        bool hasInfo;
        int type;
        int action;         // -1 absent
        const char *logged; // a line that must be written ("" none)
    };
    const std::vector<Case> cases = {
        {"only a declined request",
         [](pb::NewLTTCaptionNOT &c) { c.set_type(pb::NewLTTCaptionNOT::ENABLE_CAPTION_REQUEST_DECLINED); }, false, 3,
         -1, "type = Enable Caption Request Declined, privacy alert action = "},
        {"an unknown type", [](pb::NewLTTCaptionNOT &c) { c.set_type(static_cast<pb::NewLTTCaptionNOT::Type>(9)); },
         false, -1, -1, "unknown type = 9"},
        {"no type is base, a shown alert",
         [](pb::NewLTTCaptionNOT &c) { c.set_privacy_alert_action(pb::PRIVACY_ALERT_ACTION_SHOW); }, false, 0, 1,
         "privacy alert action = Show"},
        {"an info without its font size is no info",
         [](pb::NewLTTCaptionNOT &c) { FillCaptionInfo(*c.mutable_info(), false); }, false, 0, -1,
         "font_size is absent"},
        {"an info without its languages", [](pb::NewLTTCaptionNOT &c) { FillCaptionInfo(*c.mutable_info(), true); },
         true, 0, -1, "speaking_language_info is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        const auto run = parsertest::ManagerNotice<KRCNewLTTCaptionNOT>(
            kRoom, "nnClosedCaption", MR::MT_NEW_LTT_CAPTION,
            [&](pb::MeetingNotificationProto &n) { c.fill(*n.mutable_new_ltt_caption()); });
        ASSERT_TRUE(run.handled);
        EXPECT_EQ(run.event, "KRCMeetingEventNewLTTCaption");
        const auto *note = run.Payload<KRCNewLTTCaptionNOT>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->info.has_value(), c.hasInfo);
        EXPECT_EQ(note->type, c.type);
        EXPECT_EQ(note->privacyAlertAction.has_value(), c.action >= 0);
        if (c.action >= 0) EXPECT_EQ(static_cast<int>(note->privacyAlertAction.Get()), c.action);
        if (*c.logged) EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
        parsertest::ExpectHandlerLinesClosed(capture);
        if (c.hasInfo) {
            EXPECT_EQ(note->info->fontSize, 2u);
            EXPECT_FALSE(note->info->speakingLanguageInfo.has_value());
            EXPECT_EQ(note->info->isAllowViewFullTranscript, 0) << "an absent optional flag is false";
        }
    }
    // A speaking language without its name is dropped; the info still converts with the others.
    const auto run = parsertest::ManagerNotice<KRCNewLTTCaptionNOT>(
        kRoom, "nnClosedCaption", MR::MT_NEW_LTT_CAPTION, [](pb::MeetingNotificationProto &n) {
            pb::NewLTTCaptionInfo *info = n.mutable_new_ltt_caption()->mutable_info();
            FillCaptionInfo(*info, true);
            pb::NewLTTCaptionSpeakingLanguageInfo *speaking = info->mutable_speaking_language_info();
            speaking->mutable_current_speaking_language()->set_language(2);
            speaking->add_available_speaking_languages()->set_language(5);
            pb::NewLTTCaptionLanguage *named = speaking->add_available_speaking_languages();
            named->set_language(6);
            named->set_display_name("Six");
        });
    const auto *note = run.Payload<KRCNewLTTCaptionNOT>();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->info.has_value());
    ASSERT_TRUE(note->info->speakingLanguageInfo.has_value());
    EXPECT_FALSE(note->info->speakingLanguageInfo->currentLanguage.has_value());
    ASSERT_EQ(note->info->speakingLanguageInfo->availableLanguages.size(), 1u);
    EXPECT_EQ(note->info->speakingLanguageInfo->availableLanguages[0].displayName.str(), "Six");
}

// One record per wire line, a line without its time stamp as a default record; the action and the line's enums kept
// only in range.
TEST(CaptionParser, CaptionLinesKeepTheirPlaces) {
    const auto line = [](pb::LTTCaptionMessageItem &m, const std::string &id, bool withTime) {
        m.set_result_type(static_cast<pb::LTTCaptionMessageItem::ResultType>(2));
        m.set_message_id(id);
        m.set_node_id(16778241);
        m.set_user_name("Speaker Secret");
        if (withTime) m.set_timestamp(1700);
        m.set_message_content("hello");
        m.set_writing_direction(pb::LTTCaptionMessageItem::RIGHT_TO_LEFT);
    };
    logging::ScopedLogCapture capture;
    const auto run = parsertest::ManagerNotice<KRCLTTCaptionMessageNot>(
        kRoom, "nnClosedCaption", MR::MT_LTT_CAPTION_MESSAGE, [&](pb::MeetingNotificationProto &n) {
            pb::LTTCaptionMessageNOT *m = n.mutable_ltt_caption_message();
            m->set_action(static_cast<pb::LTTCaptionMessageNOT::Action>(7));
            m->set_has_more_history(true);
            line(*m->add_messages(), "a", true);
            line(*m->add_messages(), "b", false);
            line(*m->add_messages(), "c", true);
        });
    ASSERT_TRUE(run.handled);
    const auto *note = run.Payload<KRCLTTCaptionMessageNot>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->action, 0);
    EXPECT_EQ(note->hasMoreHistory, 1);
    ASSERT_EQ(note->messages.size(), 3u);
    EXPECT_EQ(note->messages[0].messageID.str(), "a");
    EXPECT_EQ(note->messages[0].writingDirection, 1);
    EXPECT_EQ(note->messages[0].result, 0) << "result type 2 leaves the default";
    EXPECT_TRUE(note->messages[1].messageID.empty()) << "a line without its time stamp stays a default record";
    EXPECT_EQ(note->messages[2].messageID.str(), "c");
    EXPECT_TRUE(capture.Contains("time stamp is absent"));
    EXPECT_FALSE(capture.Contains("Speaker Secret"));
    EXPECT_TRUE(capture.Contains("parsing LTTCaptionMessageNot, action: , has more history "));
    parsertest::ExpectHandlerLinesClosed(capture);
    const auto bare = parsertest::ManagerNotice<KRCLTTCaptionMessageNot>(
        kRoom, "nnClosedCaption", MR::MT_LTT_CAPTION_MESSAGE,
        [](pb::MeetingNotificationProto &n) { n.mutable_ltt_caption_message(); });
    EXPECT_FALSE(bare.handled) << "without its action";
}

TEST(RecordingParser, TheRecordingAnswerNamesTheRequestKind) {
    struct Case {
        const char *name;
        std::function<void(pb::ConfRecordingReq &)> fill;
        int type;
    };
    const std::vector<Case> cases = {
        {"start",
         [](pb::ConfRecordingReq &r) {
             r.set_cloud_recording(true);
             r.set_start(true);
         },
         0},
        {"stop",
         [](pb::ConfRecordingReq &r) {
             r.set_cloud_recording(true);
             r.set_start(false);
         },
         1},
        {"pause",
         [](pb::ConfRecordingReq &r) {
             r.set_cloud_recording(true);
             r.set_pause(true);
         },
         2},
        {"resume",
         [](pb::ConfRecordingReq &r) {
             r.set_cloud_recording(true);
             r.set_pause(false);
         },
         3},
        {"start wins over pause",
         [](pb::ConfRecordingReq &r) {
             r.set_cloud_recording(true);
             r.set_start(true);
             r.set_pause(true);
         },
         0},
        {"not cloud", [](pb::ConfRecordingReq &r) { r.set_start(true); }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        const auto run =
            Answer<KRCConfRecordingRes>("nnRecording", MR::MT_CONF_RECORDING, [&](pb::MeetingResponseProto &r) {
                r.mutable_common_res()->set_result(0);
                r.mutable_meeting_request_data()->set_request_id("rq-9");
                pb::ConfRecordingReq *conf = r.mutable_meeting_request_data()->mutable_record_conf();
                conf->set_recording_notification_email("owner@example.test");
                c.fill(*conf);
            });
        ASSERT_TRUE(run.handled);
        EXPECT_EQ(run.kind, 2);
        const auto *res = run.Payload<KRCConfRecordingRes>();
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(res->recordingRequestType, c.type);
        EXPECT_EQ(res->meetingEvent, 106);
        EXPECT_EQ(res->recordingNotificationEmail.str(), "owner@example.test");
        EXPECT_FALSE(capture.Contains("owner@example.test"));
        EXPECT_TRUE(capture.Contains("recordingNotificationEmail = *****"));
    }
    const auto bare =
        Answer<KRCConfRecordingRes>("nnRecording", MR::MT_CONF_RECORDING,
                                    [](pb::MeetingResponseProto &r) { r.mutable_common_res()->set_result(3); });
    ASSERT_NE(bare.Payload<KRCConfRecordingRes>(), nullptr) << "without the echoed request";
    EXPECT_EQ(bare.Payload<KRCConfRecordingRes>()->recordingRequestType, -1);
    const auto noConf =
        Answer<KRCConfRecordingRes>("nnRecording", MR::MT_CONF_RECORDING, [](pb::MeetingResponseProto &r) {
            r.mutable_common_res()->set_result(0);
            r.mutable_meeting_request_data()->set_request_id("rq-9");
        });
    EXPECT_FALSE(noConf.handled) << "an echoed request without record_conf";
}

TEST(RecordingParser, RecordingStateAndItsOptionalParts) {
    auto run = parsertest::ManagerNotice<KRCConfRecordingNot>(
        kRoom, "nnRecording", MR::MT_CONF_RECORDING,
        [](pb::MeetingNotificationProto &n) { n.mutable_conf_recording_status(); });
    ASSERT_NE(run.Payload<KRCConfRecordingNot>(), nullptr);
    const KRCConfRecordingNot empty = *run.Payload<KRCConfRecordingNot>();
    EXPECT_FALSE(empty.recordingInfo.has_value() || empty.errorCode.has_value() || empty.isQueryResult.has_value() ||
                 empty.isShowStartRecordingDisclaimer.has_value() || empty.showRecordingError.has_value());
    EXPECT_EQ(empty.hasCMREdit, 0);
    EXPECT_EQ(empty.gracePeriodDate, 0u);

    for (const int paused : {-1, 0, 1}) {
        SCOPED_TRACE(paused);
        logging::ScopedLogCapture pauseLog;
        run = parsertest::ManagerNotice<KRCConfRecordingNot>(
            kRoom, "nnRecording", MR::MT_CONF_RECORDING, [&](pb::MeetingNotificationProto &n) {
                pb::ConfRecordingNOT *s = n.mutable_conf_recording_status();
                s->mutable_recordinfo()->set_is_meeting_being_recorded(true);
                if (paused >= 0) s->mutable_recordinfo()->set_is_recording_paused(paused == 1);
                s->set_error_code(-100);
                s->set_grace_period_date(18446744073709551615ull);
            });
        const auto *note = run.Payload<KRCConfRecordingNot>();
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->recordingInfo.has_value());
        EXPECT_EQ(note->recordingInfo->isMeetingBeingRecorded, 1);
        EXPECT_EQ(note->recordingInfo->isPaused.has_value(), paused >= 0);
        EXPECT_EQ(note->recordingInfo->isPaused.value(), paused == 1 ? 1 : 0);
        EXPECT_EQ(pauseLog.Contains("recording can not pause "), paused < 0);
        EXPECT_EQ(note->errorCode.value_or(0), -100);
        EXPECT_EQ(note->gracePeriodDate, 18446744073709551615ull);
    }

    const auto allow = parsertest::ManagerNotice<KRCOnAllowRecordingNOT>(
        kRoom, "nnRecording", MR::MT_ALLOW_RECORDING, [](pb::MeetingNotificationProto &n) {
            n.mutable_allow_recording()->set_user_id(4097);
            n.mutable_allow_recording()->set_can_record(true);
            n.mutable_allow_recording()->set_is_recording(false);
        });
    ASSERT_NE(allow.Payload<KRCOnAllowRecordingNOT>(), nullptr);
    EXPECT_EQ(allow.Payload<KRCOnAllowRecordingNOT>()->userId, 4097);
    EXPECT_EQ(allow.Payload<KRCOnAllowRecordingNOT>()->canRecord, 1);
    EXPECT_EQ(allow.Payload<KRCOnAllowRecordingNOT>()->isRecording, 0);
    EXPECT_EQ(allow.Payload<KRCOnAllowRecordingNOT>()->recordingDisabled, 0);
    const auto noUser = parsertest::ManagerNotice<KRCOnAllowRecordingNOT>(
        kRoom, "nnRecording", MR::MT_ALLOW_RECORDING, [](pb::MeetingNotificationProto &n) {
            n.mutable_allow_recording()->set_can_record(true);
            n.mutable_allow_recording()->set_is_recording(false);
        });
    EXPECT_FALSE(noUser.handled);

    for (const int result : {0, 4}) {
        logging::ScopedLogCapture capture;
        const auto email = parsertest::ManagerNotice<int>(
            kRoom, "nnRecording", MR::MT_SET_RECORDING_NOTIFICATION_EMAIL,
            [&](pb::MeetingNotificationProto &n) { n.mutable_set_notification_email()->set_result(result); });
        ASSERT_NE(email.Payload<int>(), nullptr);
        EXPECT_EQ(*email.Payload<int>(), result);
        // The line ends with its one blank.
        EXPECT_EQ(capture.Contains("result = success "), result == 0);
        EXPECT_EQ(capture.Contains("result = 4 "), result == 4);
    }
}

TEST(RecordingParser, PermissionExchangeSteps) {
    struct Case {
        const char *name;
        std::function<void(pb::RequestRecordPermissionNOT &)> fill;
        bool posted;
        int messageType;
        int recordingType; // -1 absent
        int permission;    // -2 no permission info
    };
    const std::vector<Case> cases = {
        {"a request to record from a participant",
         [](pb::RequestRecordPermissionNOT &r) {
             r.set_message_type(pb::RequestRecordPermissionREQ::RECEIVE_REQUEST_PERMISSION);
             r.set_request_record_type(pb::RequestRecordPermissionREQ::REQUEST_LOCAL_PERMISSION);
             r.set_req_id("q-1");
             r.set_sender_name("Sender Secret");
             r.set_is_show(true);
         },
         true, 4, 0, -2},
        {"the ignore step has no counterpart",
         [](pb::RequestRecordPermissionNOT &r) {
             r.set_message_type(pb::RequestRecordPermissionREQ::IGNORE_RECORD_REQUEST);
         },
         true, -1, -1, -2},
        {"an unknown recording type is absent",
         [](pb::RequestRecordPermissionNOT &r) {
             r.set_message_type(pb::RequestRecordPermissionREQ::RESULT_REQUEST_RECORD_PERMISSION);
             r.set_request_record_type(static_cast<pb::RequestRecordPermissionREQ::RequestRecordType>(5));
         },
         true, 6, -1, -2},
        {"an unknown permission keeps the caller's unknown",
         [](pb::RequestRecordPermissionNOT &r) {
             r.set_message_type(pb::RequestRecordPermissionREQ::INFO_REQUEST_RECORD_PERMISSION);
             r.mutable_record_permission_info()->set_local_record_permission(
                 static_cast<pb::RecordPermissionInfo::LocalRecordPermission>(3));
             r.mutable_record_permission_info()->set_is_allow_request_host_start_cmr(true);
         },
         true, 0, -1, -1},
        {"without the message type", [](pb::RequestRecordPermissionNOT &r) { r.set_req_id("q-2"); }, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        const auto run = parsertest::ManagerNotice<KRCRequestRecordingNot>(
            kRoom, "nnRecording", MR::MT_PERMISSION_REQUEST_RECORD,
            [&](pb::MeetingNotificationProto &n) { c.fill(*n.mutable_request_record_permission()); });
        EXPECT_EQ(run.handled, c.posted);
        EXPECT_FALSE(capture.Contains("Sender Secret"));
        if (!c.posted) continue;
        EXPECT_EQ(run.event, "KRCMeetingEventRequestRecording");
        const auto *note = run.Payload<KRCRequestRecordingNot>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(static_cast<int>(note->messageType), c.messageType);
        EXPECT_EQ(note->recordingType.has_value(), c.recordingType >= 0);
        if (c.recordingType >= 0) EXPECT_EQ(static_cast<int>(note->recordingType.Get()), c.recordingType);
        EXPECT_EQ(note->permissionInfo.has_value(), c.permission != -2);
        if (c.permission != -2) EXPECT_EQ(static_cast<int>(note->permissionInfo->permission), c.permission);
    }
}

} // namespace caption_recording_parser_test

namespace caption_recording_parser_test {

// The meeting snapshot's caption and recording parts convert as the room's later notices do: the live-translation
// caption state, the recording's progress and settings and the caption size are kept, not left blank.
TEST(CaptionRecordingSnapshot, CaptionAndRecordingPartsConvertAsTheirNotices) {
    // The required parts first.
    pb::MeetingInitInfos infos;
    infos.mutable_meeting_info()->set_meeting_id("123");
    infos.set_meeting_locked(1);
    infos.mutable_meeting_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_TELE);
    infos.mutable_meeting_video_status()->set_has_source(true);
    infos.mutable_meeting_sharing_status()->set_is_paused(true);
    infos.mutable_meeting_participants()->add_participants()->set_user_id(1);
    infos.mutable_meeting_participants()->set_total_user_count(1);
    infos.mutable_video_page_info()->set_is_first_page(true);
    infos.mutable_video_page_info()->set_is_last_page(true);
    FillCaptionInfo(*infos.mutable_new_ltt_caption_info(), true);
    infos.mutable_meeting_recording_info()->set_is_cmr_in_progress(true);
    infos.mutable_meeting_recording_info()->set_can_i_record(true);
    infos.mutable_closed_caption_info()->set_font_size(pb::ClosedCaptionControlREQ::CLOSED_CAPTION_FONT_SIZE_LARGE);
    pb::ConfRecordingSettingsInfo *settings = infos.mutable_record_settings_info();
    settings->set_is_local_record_tandem_switch_on(true);
    settings->set_is_meeting_support_cmr(true);
    settings->mutable_record_permission_info()->set_local_record_permission(
        pb::RecordPermissionInfo::LOCAL_RECORD_PERMISSION_ALLOW_ALL_REQUEST);
    settings->mutable_record_permission_info()->set_is_allow_request_host_start_cmr(true);
    settings->set_is_allow_participant_local_record_locked(false);
    settings->set_is_allow_request_host_start_cmr_locked(false);
    settings->set_need_show_designed_local_record_tip(false);
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    KRCMeetingInitInfos out;
    ASSERT_TRUE(manager.ParseMeetingInitInfos(infos, out));
    ASSERT_TRUE(out.newLTTCaptionInfo.has_value());
    EXPECT_EQ(out.newLTTCaptionInfo->isNewLTTCaptionFeatureOn, 1);
    EXPECT_EQ(out.newLTTCaptionInfo->isShowCaptionOn, 1);
    EXPECT_EQ(out.newLTTCaptionInfo->fontSize, 2u);
    ASSERT_TRUE(out.meetingRecordingInfo.has_value());
    EXPECT_EQ(out.meetingRecordingInfo->isCmrInProgress, 1);
    EXPECT_EQ(out.meetingRecordingInfo->canIRecord, 1);
    ASSERT_TRUE(out.closedCaptionInfo.has_value());
    EXPECT_EQ(out.closedCaptionInfo->fontSize, KRCClosedCaptionFontSizeLarge);
    EXPECT_EQ(out.closedCaptionInfo->available, 1) << "absent availability reads as available";
    ASSERT_TRUE(out.recordSettingsInfo.has_value());
    EXPECT_EQ(out.recordSettingsInfo->isMeetingSupportCMR, 1);
    EXPECT_EQ(out.recordSettingsInfo->recordPermissionInfo.permission, KRCLocalRecordingPermissionAllowAll);
}

} // namespace caption_recording_parser_test
