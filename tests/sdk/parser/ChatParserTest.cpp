// Meeting chat messages in, posted records out on "nnMeetingChat", routed through the parser manager: the chat state
// from the snapshot and its changes, the answers to both request generations, the legacy messages, the display
// settings, the privilege, and the threaded chat's report with its threads, filters, reactions, ranges and files;
// bodies, names, file names, keys and IVs never reach the log.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "ParserTestSupport.h"
#include "Parser/KRCParserMeetingChat.h"
#include "Util/KRCChatRecords.h"
#include "Util/KRCMeetingStateRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace chat_parser_test {

// Feeds chat protobufs to the parsers and checks what is posted for the room, with its event name,
// kind and payload, and what the log says meanwhile. Notice and Answer take a callback that fills
// in the message, run it through the manager and return the last post; the snapshot test calls the
// chat parser directly with the nested message. The same room id has to reach both the parser and
// the watcher, or the post would not be seen. The checks pin down two rules side by side: a
// missing required field stops the post, while an unknown enum number is posted as a fallback
// value.
constexpr const char *kRoom = "chat-parser-room";

// The minimum log level belongs to the whole process, so the fixture lowers it to 1 for the log
// checks and puts the old level back afterwards; otherwise tests run later in the same binary
// would inherit it.
class ChatParser : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before it is changed: the other way round, m_level would hold 1 and TearDown would
        // restore nothing.
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override { logging::SetMinLogLevel(m_level); }
    int m_level = 0;
};

// T names the record the event is expected to post. The tests dereference Payload<T>() directly,
// so it has to match the event passed with it.
template <typename T>
parsertest::LastPost Notice(MR::MeetingEvent event, const std::function<void(pb::MeetingNotificationProto &)> &fill) {
    return parsertest::ManagerNotice<T>(kRoom, "nnMeetingChat", event, fill);
}

// The response counterpart of Notice. The type is set before fill runs, so a callback only adds
// the body, and a new manager is built per call, so no parser state passes from one answer to the
// next.
template <typename T>
parsertest::LastPost Answer(MR::MeetingEvent event, const std::function<void(pb::MeetingResponseProto &)> &fill) {
    return parsertest::WatchLastPost<T>(kRoom, "nnMeetingChat", [&](parsertest::LastPost &run) {
        KRCParserManager manager;
        // Has to come before the parse, because the watcher listens on this room.
        manager.SetRoomID(kRoom);
        pb::MeetingResponseProto r;
        r.set_type(event);
        fill(r);
        run.handled = manager.ParseMTResponseProto(r);
    });
}

} // namespace chat_parser_test

using namespace chat_parser_test;

// Parses the same message twice. First it holds three of the four required fields and nothing is
// posted; then the fourth and some optional ones are added and one record comes out.
TEST_F(ChatParser, InitInfoNeedsItsFourFirstFields) {
    KRCParserMeetingChat parser;
    parser.SetRoomID(kRoom);
    pb::MeetingChatInitInfo in;
    // Explicit false counts as present: pmc_tip_need_show is set to false below, and the parse
    // still gets as far as the fourth field, the one the log names.
    in.set_is_pmc_for_backend_enabled(true);
    in.set_pmc_user_type(pb::MeetingChatInitInfo::GUEST);
    in.set_pmc_tip_need_show(false);
    {
        // The inner block ends this capture before the next one begins, so the later checks read
        // the second parse alone.
        logging::ScopedLogCapture capture;
        const auto run = parsertest::WatchLastPost<KRCMeetingChatInitInfo>(
            kRoom, "nnMeetingChat", [&](parsertest::LastPost &r) { r.handled = parser.ParseMeetingChatInitInfo(in); });
        EXPECT_EQ(run.posts, 0);
        EXPECT_TRUE(capture.Contains("is_team_chat_enabled is absent"));
    }
    in.set_is_team_chat_enabled(true);
    // Lands in the record under another name, isReplyChatDisabled, and in the log as "send chat
    // comments is disabled".
    in.set_is_send_chat_comments_disabled(true);
    in.set_session_id("S-1");
    in.set_my_jid("abcdefgh@chat");
    logging::ScopedLogCapture capture;
    const auto run = parsertest::WatchLastPost<KRCMeetingChatInitInfo>(
        kRoom, "nnMeetingChat", [&](parsertest::LastPost &r) { r.handled = parser.ParseMeetingChatInitInfo(in); });
    ASSERT_EQ(run.posts, 1);
    EXPECT_EQ(run.event, "KRCMeetingEventChatInfo");
    // The kind tells how the record came about: 2 here and for the answer to a sent message, 3 for
    // the notices.
    EXPECT_EQ(run.kind, 2);
    const KRCMeetingChatInitInfo &r = *run.Payload<KRCMeetingChatInitInfo>();
    EXPECT_EQ(r.pmcUserType, 1);
    EXPECT_EQ(r.isReplyChatDisabled, 1);
    // Never set on the message. Unlike the four required fields, a missing optional flag becomes 0
    // and does not hold back the post.
    EXPECT_EQ(r.isNewChatExperience, 0);
    EXPECT_EQ(r.sessionID, "S-1");
    EXPECT_EQ(r.myJID, "abcdefgh@chat");
    EXPECT_TRUE(capture.Contains("send chat comments is disabled"));
    EXPECT_TRUE(capture.Contains("PMC Usertype = GUEST"));
    EXPECT_FALSE(capture.Contains("abcdefgh@chat")) << "the JID is shortened";
    parsertest::ExpectHandlerLinesClosed(capture);
}

// The legacy messages, the display settings, the privilege and the chat-state change, one table.
TEST_F(ChatParser, NoticesPostTheirRecords) {
    {
        const auto run = Notice<KRCMTMeetingChatMessageNot>(MR::MT_CHAT_MESSAGE, [](pb::MeetingNotificationProto &n) {
            pb::MeetingChatMessage *m = n.mutable_chat_message()->add_chat_messages();
            m->set_message_id("M-1");
            m->set_message_content("Secret text");
            // The cast puts a number on the wire that the legacy conversion does not know. It
            // becomes -1 in the record, and the message stays in the list.
            m->set_chat_msg_type(static_cast<pb::MeetingChatMessage::CHAT_MSG_TYPE>(4));
            m->set_sender_user_id(2049);
            m->mutable_share_file_info()->set_file_name("f.txt");
            // The second message has an index and a type but no file info, which must leave
            // shareFileParam empty rather than filled with blanks.
            pb::MeetingChatMessage *gr = n.mutable_chat_message()->add_chat_messages();
            gr->set_message_index(7);
            gr->set_chat_msg_type(pb::MeetingChatMessage::ChatMsgType_to_GR);
        });
        ASSERT_EQ(run.posts, 1);
        EXPECT_EQ(run.kind, 3);
        EXPECT_EQ(run.event, "KRCMeetingEventMeetingChatMessage");
        const auto &list = run.Payload<KRCMTMeetingChatMessageNot>()->messages;
        // ASSERT, since the next lines index both entries. It leaves the whole test, so a failure
        // here also skips the blocks below.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].msgType, -1) << "type 4 is no legacy kind";
        EXPECT_EQ(list[0].senderUserID, 2049);
        EXPECT_EQ(list[0].shareFileParam->fileName, "f.txt");
        EXPECT_EQ(list[1].index, 7);
        EXPECT_EQ(list[1].msgType, 7);
        EXPECT_FALSE(list[1].shareFileParam.has_value());
    }
    {
        // Calling mutable_chat_message() is enough to make the sub-message present with no entries
        // in it. Presence decides whether a record is posted, not the number of messages.
        const auto run = Notice<KRCMTMeetingChatMessageNot>(
            MR::MT_CHAT_MESSAGE, [](pb::MeetingNotificationProto &n) { n.mutable_chat_message(); });
        ASSERT_EQ(run.posts, 1) << "an empty list is posted too";
        EXPECT_TRUE(run.Payload<KRCMTMeetingChatMessageNot>()->messages.empty());
    }
    {
        // The same trick: the settings are present but their flag is unset, which reads as 0.
        const auto run = Notice<KRCMTChatDisplaySettingsNot>(
            MR::MT_CHAT_DISPLAY_SETTINGS, [](pb::MeetingNotificationProto &n) { n.mutable_chat_display_settings(); });
        ASSERT_EQ(run.posts, 1);
        EXPECT_EQ(run.Payload<KRCMTChatDisplaySettingsNot>()->isShowChatListOnKR, 0);
    }
    // One report and the record expected from it. Absence is marked -2 because -1 is itself a
    // posted value, the one for an unspecified type.
    struct PrivilegeCase {
        const char *name;
        std::function<void(pb::MeetingChatPrivilegeNOT &)> fill;
        int type, chatOn, attendeeAllowed, panelist; // panelist -2: absent; type -2: nothing posted
    };
    const std::vector<PrivilegeCase> privileges = {
        {"host, chat on, attendees allowed",
         [](pb::MeetingChatPrivilegeNOT &p) {
             p.set_type(pb::MeetingChatPrivilegeREQ::HOST);
             // Going by the expected records, true here gives isChatOn 1 and false gives 0, so the
             // value is carried over unturned despite the field's name.
             p.set_is_chat_off(true);
             p.set_is_attendee_chat_allowed(true);
         },
         3, 1, 1, -2},
        {"unspecified, panelist 0",
         [](pb::MeetingChatPrivilegeNOT &p) {
             p.set_type(pb::MeetingChatPrivilegeREQ::UNSPECIFIED_TYPE);
             // An unspecified value that was set is still present: the record holds -1, whereas
             // the cases that never set the field expect no value.
             p.set_panelist_privilege_type(pb::MeetingChatPrivilegeREQ::PANELIST_CHAT_PRIVILEGE_TYPE_UNSPECIFIED);
             p.set_is_chat_off(false);
         },
         -1, 0, 0, -1},
        // A report that leaves the two flags out turns chat off and does not let attendees chat.
        {"type only: chat off, attendees barred",
         [](pb::MeetingChatPrivilegeNOT &p) { p.set_type(pb::MeetingChatPrivilegeREQ::ALL); }, 1, 0, 0, -2},
        {"attendee chat disallowed, chat flag left out",
         [](pb::MeetingChatPrivilegeNOT &p) {
             // An explicit false and a missing flag both end as 0, so the record does not tell
             // them apart.
             p.set_type(pb::MeetingChatPrivilegeREQ::ALL);
             p.set_is_attendee_chat_allowed(false);
         },
         1, 0, 0, -2},
        {"chat on, attendee flag left out",
         [](pb::MeetingChatPrivilegeNOT &p) {
             p.set_type(pb::MeetingChatPrivilegeREQ::ALL_PANELIST);
             p.set_is_chat_off(true);
         },
         2, 1, 0, -2},
        {"without type", [](pb::MeetingChatPrivilegeNOT &p) { p.set_is_chat_off(true); }, -2, 0, 0, -2},
    };
    for (const PrivilegeCase &c : privileges) {
        // Names the row in any failure message; without it the shared checks below would not show
        // which case broke.
        SCOPED_TRACE(c.name);
        const auto run = Notice<KRCMeetingChatPrivilege>(
            MR::MT_MEETING_CHAT_PRIVILEGE, [&](pb::MeetingNotificationProto &n) { c.fill(*n.mutable_meeting_chat_privilege()); });
        // Leaves before the payload is read, since without a type there is no record to look at.
        if (c.type == -2) {
            EXPECT_EQ(run.posts, 0);
            continue;
        }
        ASSERT_EQ(run.posts, 1);
        const KRCMeetingChatPrivilege &p = *run.Payload<KRCMeetingChatPrivilege>();
        EXPECT_EQ(p.privilegeType, c.type);
        EXPECT_EQ(p.isChatOn, c.chatOn);
        EXPECT_EQ(p.isAttendeeChatAllowed, c.attendeeAllowed);
        EXPECT_EQ(p.panelistPrivilegeType.has_value(), c.panelist != -2);
        if (c.panelist != -2) {
            EXPECT_EQ(p.panelistPrivilegeType.Get(), c.panelist);
        }
    }
    {
        const auto run = Notice<KRCMeetingChatInfoNot>(MR::MT_CHAT_INFO, [](pb::MeetingNotificationProto &n) {
            // User type 9 is unknown and falls back to 0, not to -1 as the legacy message type
            // does; the notice is still posted.
            n.mutable_meeting_chat_info()->set_pmc_user_type(static_cast<pb::MeetingChatInitInfo::PMCUserType>(9));
            n.mutable_meeting_chat_info()->set_pmc_tip_need_show(true);
        });
        ASSERT_EQ(run.posts, 1);
        EXPECT_EQ(run.kind, 3);
        EXPECT_EQ(run.Payload<KRCMeetingChatInfoNot>()->pmcUserType, 0);
        EXPECT_EQ(run.Payload<KRCMeetingChatInfoNot>()->isReadyForLoadMessage, 0);
    }
}

// An answer joins two parts of the response: the result comes from common_res, the action and
// request id from the request data sent back with it.
TEST_F(ChatParser, AnswersTieTheResultToTheRequest) {
    // Shared by the good case and the one without an id, so that the two differ in a single field.
    auto send = [](pb::MeetingResponseProto &r) {
        r.mutable_common_res()->set_result(5);
        r.mutable_meeting_request_data()->set_request_id("room@t");
        r.mutable_meeting_request_data()->mutable_new_meeting_chat()->set_action(pb::NewMeetingChatREQ::SEND_MESSAGE);
    };
    const auto sent = Answer<KRCNewMeetingChatRes>(MR::MT_NEW_CHAT, send);
    ASSERT_EQ(sent.posts, 1);
    EXPECT_EQ(sent.event, "KRCMeetingEventNewChat");
    EXPECT_EQ(sent.kind, 2);
    EXPECT_EQ(sent.Payload<KRCNewMeetingChatRes>()->result, 5);
    // SEND_MESSAGE arrives as 2 in the record; the legacy Delete further down arrives as 1.
    EXPECT_EQ(sent.Payload<KRCNewMeetingChatRes>()->action, 2);
    EXPECT_EQ(sent.Payload<KRCNewMeetingChatRes>()->requestID, "room@t");
    {
        logging::ScopedLogCapture capture;
        const auto noId = Answer<KRCNewMeetingChatRes>(MR::MT_NEW_CHAT, [&](pb::MeetingResponseProto &r) {
            send(r);
            // Cleared after send has filled everything, as send would otherwise put the id back.
            r.mutable_meeting_request_data()->clear_request_id();
        });
        EXPECT_EQ(noId.posts, 0);
        EXPECT_TRUE(capture.Contains("request_id is absent"));
    }
    const auto legacy = Answer<KRCChatMessageRes>(MR::MT_CHAT_MESSAGE, [](pb::MeetingResponseProto &r) {
        r.mutable_common_res()->set_result(0);
        r.mutable_meeting_request_data()->set_request_id("room@u");
        r.mutable_meeting_request_data()->mutable_chat_message()->set_action(pb::MeetingChatMessageREQ::Delete);
    });
    ASSERT_EQ(legacy.posts, 1);
    // The legacy answer has the same event name as the legacy notice, so an observer cannot tell
    // them apart by name. The threaded chat uses a different name for each.
    EXPECT_EQ(legacy.event, "KRCMeetingEventMeetingChatMessage");
    EXPECT_EQ(legacy.Payload<KRCChatMessageRes>()->action, 1);
}

// The threaded chat's report: the kinds folded onto the core's, receivers counted from 0, files, ranges, filter and
// meeting times as the wire gives them; the log shows lengths and masks only.
TEST_F(ChatParser, ThreadedChatReportConverts) {
    // Opened before the parse, which runs inside Notice, so the handler's lines are all caught.
    logging::ScopedLogCapture capture;
    const auto run = Notice<KRCNewMeetingChatNot>(MR::MT_NEW_CHAT, [](pb::MeetingNotificationProto &n) {
        pb::NewMeetingChatNOT *c = n.mutable_new_meeting_chat();
        c->set_type(pb::NewMeetingChatNOT::MESSAGE_LOADED);
        pb::NewChatMessage *gif = c->add_messages();
        gif->set_msg_id("M-1");
        // GIF is folded onto the file kind and PNG onto the image kind, while file-with-text keeps
        // a kind of its own.
        gif->set_message_type(pb::NewChatMessage::MESSAGE_TYPE_GIF);
        // Everyone counts as receiver 0, so the invalid type and a missing field both need -1.
        gif->set_receiver_type(pb::NewChatMessage::CHAT_MSG_TYPE_TO_ALL);
        // None becomes 1, while the meeting-chat-to-meeting-chat type set on the second message
        // becomes 0. The record's numbers need not be read as zero for "nothing unsupported".
        gif->set_unsupport_type(pb::NewChatMessage::UNSUPPORT_TYPE_NONE);
        gif->set_is_not_exist(true);
        gif->set_body("Secret body");
        gif->set_sender_name("Secret Name");
        auto *file = gif->mutable_file_info();
        file->set_file_type(pb::ChatFileInfo::FILE_TYPE_INTEGRATION);
        // Type 6 affects only the message's own fileName, which stays empty; the copy of this file
        // in the file list keeps its name.
        file->mutable_integration_file_info()->set_integration_type(
            static_cast<pb::ChatFileInfo::FileIntegrationShareInfo::FileIntegrationType>(6));
        file->mutable_integration_file_info()->set_file_name("Secret file");
        // An unknown algorithm is posted as -1, but the log line keeps the wire's 4, so the raw
        // number can still be traced.
        file->set_encryption_algorithm(4);
        file->set_e2e_key("Secret key");
        // Protobuf assignment copies deeply, so file must be complete by now; fields set on it
        // later would not reach this item.
        auto *item = gif->add_file_infos();
        item->set_position_start(3);
        *item->mutable_file_info() = *file;
        auto *plain = gif->add_file_infos();
        // A file of type none is kept in the list as type 0, with its name taken from the plain
        // name field.
        plain->mutable_file_info()->set_file_type(pb::ChatFileInfo::FILE_TYPE_NONE);
        plain->mutable_file_info()->set_name("Secret none");
        auto *styled = gif->add_style_offsets();
        styled->set_style(4);
        styled->add_offsets()->set_position_end(9);
        auto *wide = gif->add_style_offsets(); // style numbers are 64-bit on the wire
        // 1 << 40 is 1099511627776 and its low 32 bits are zero, so a 32-bit step anywhere on the
        // way would yield 0. The cast is needed because shifting a plain int this far is
        // undefined.
        wide->set_style(int64_t{1} << 40);
        auto *numbers = wide->add_offsets(); // a range's three numbers land in their own members, in wire order
        // Comes out as style, with b as styleNumber6 and c as styleNumber8. The three values
        // differ, so a swap shows, and 3 << 33 and 5 << 34 would both shrink to 0 in 32 bits.
        numbers->set_offset_value_a(int64_t{3} << 33);
        numbers->set_offset_value_b(7);
        numbers->set_offset_value_c(int64_t{5} << 34);
        // With the status at started, the real time of 100 becomes meetingStartedRealTime, and the
        // duration of 7 is left out of the record although the wire has it.
        gif->mutable_chat_meeting_info()->set_status_type(pb::ChatMeetingInfo::STATUS_TYPE_STARTED);
        gif->mutable_chat_meeting_info()->set_real_time(100);
        gif->mutable_chat_meeting_info()->set_real_duration(7);
        pb::NewChatMessage *png = c->add_messages();
        png->set_message_type(pb::NewChatMessage::MESSAGE_TYPE_PNG);
        png->set_receiver_type(pb::NewChatMessage::CHAT_MSG_TYPE_INVALID);
        png->set_unsupport_type(pb::NewChatMessage::UNSUPPORT_TYPE_MEET_CHAT_TO_MEET_CHAT);
        c->add_messages()->set_message_type(pb::NewChatMessage::MESSAGE_TYPE_FILE_AND_TEXT);
        // Sync type 3 is unknown and maps to the Unknown value; the rest of the filter, such as
        // the message ids, is converted regardless.
        c->mutable_filter()->set_sync_type(static_cast<pb::ChatMessageSyncFilter::SyncType>(3));
        c->mutable_filter()->set_session_id("S-1");
        c->mutable_filter()->add_my_message_ids("M-9");
        c->set_result(true);
        c->set_has_more_history(true);
    });
    ASSERT_EQ(run.posts, 1);
    EXPECT_EQ(run.event, "KRCMeetingEventMeetingNewChatMessage");
    const KRCNewMeetingChatNot &r = *run.Payload<KRCNewMeetingChatNot>();
    EXPECT_EQ(r.type, 6);
    ASSERT_EQ(r.messages.size(), 3u);
    const KRCNewMeetingChatMessage &gif = r.messages[0];
    EXPECT_EQ(gif.messageType, KRCMeetingChatMessageTypeFile);
    EXPECT_EQ(gif.receiverType, 0);
    EXPECT_EQ(gif.unsupportType, 1);
    EXPECT_TRUE(gif.fileName.IsEmpty()) << "integration type 6 has no name";
    EXPECT_EQ(gif.encryptionAlgorithm, -1);
    ASSERT_EQ(gif.fileInfos.size(), 2u);
    EXPECT_EQ(gif.fileInfos[0].positionStart, 3);
    EXPECT_EQ(gif.fileInfos[0].info.fileType, 7);
    EXPECT_EQ(gif.fileInfos[0].info.fileName, "Secret file");
    EXPECT_EQ(gif.fileInfos[1].info.fileType, 0);
    EXPECT_EQ(gif.fileInfos[1].info.fileName, "Secret none");
    ASSERT_EQ(gif.styleOffsets.size(), 2u);
    EXPECT_EQ(gif.styleOffsets[0].style, 4);
    EXPECT_EQ(gif.styleOffsets[0].offsets.at(0).positionEnd, 9);
    EXPECT_EQ(gif.styleOffsets[1].style, int64_t{1} << 40);
    EXPECT_EQ(gif.styleOffsets[1].offsets.at(0).style, int64_t{3} << 33);
    EXPECT_EQ(gif.styleOffsets[1].offsets.at(0).styleNumber6, 7);
    EXPECT_EQ(gif.styleOffsets[1].offsets.at(0).styleNumber8, int64_t{5} << 34);
    // The log has to print the style in full 64-bit width too, not just the record.
    EXPECT_TRUE(capture.Contains("<1, style:1099511627776("));
    EXPECT_EQ(gif.meetingStartedRealTime.Get(), 100);
    EXPECT_FALSE(gif.meetingRealDuration.has_value());
    EXPECT_EQ(r.messages[1].messageType, KRCMeetingChatMessageTypeImage);
    EXPECT_EQ(r.messages[1].receiverType, -1);
    EXPECT_EQ(r.messages[1].unsupportType, 0);
    EXPECT_EQ(r.messages[2].messageType, KRCMeetingChatMessageTypeFileAndText);
    EXPECT_EQ(r.messages[2].receiverType, -1) << "no receiver field";
    EXPECT_EQ(r.filter.syncType, KRCMeetingChatSyncTypeUnknown);
    EXPECT_EQ(r.filter.myMessageIDs.at(0), "M-9");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.hasMoreHistory, 1);
    EXPECT_TRUE(capture.Contains(", not exist"));
    EXPECT_TRUE(capture.Contains(", file encryption algorithm: 4"));
    EXPECT_TRUE(capture.Contains(", sender name: *****"));
    // "Secret body" has 11 characters: the length may be logged, the text may not.
    EXPECT_TRUE(capture.Contains("message body length: 11"));
    // These strings share no longer text than "Secret ", so each failure points at one leaked
    // field: body, sender, file name, key or plain file name.
    for (const char *secret : {"Secret body", "Secret Name", "Secret file", "Secret key", "Secret none"})
        EXPECT_FALSE(capture.Contains(secret)) << secret;
    parsertest::ExpectHandlerLinesClosed(capture);
}

// The type must be present but need not be known: without it nothing is posted, while the unknown
// 9 is posted as 0.
TEST_F(ChatParser, ThreadedChatReportNeedsItsType) {
    {
        logging::ScopedLogCapture capture;
        const auto run = Notice<KRCNewMeetingChatNot>(
            MR::MT_NEW_CHAT, [](pb::MeetingNotificationProto &n) { n.mutable_new_meeting_chat()->set_result(true); });
        EXPECT_EQ(run.posts, 0);
        EXPECT_TRUE(capture.Contains("type is absent"));
    }
    logging::ScopedLogCapture capture;
    const auto run = Notice<KRCNewMeetingChatNot>(MR::MT_NEW_CHAT, [](pb::MeetingNotificationProto &n) {
        n.mutable_new_meeting_chat()->set_type(static_cast<pb::NewMeetingChatNOT::Type>(9));
        // Only the thread is filled, so the message list must come out empty and its count line
        // must not be logged.
        n.mutable_new_meeting_chat()->mutable_thread()->set_msg_id("T-1");
    });
    ASSERT_EQ(run.posts, 1);
    EXPECT_EQ(run.Payload<KRCNewMeetingChatNot>()->type, 0);
    EXPECT_EQ(run.Payload<KRCNewMeetingChatNot>()->thread->messageID, "T-1");
    EXPECT_TRUE(run.Payload<KRCNewMeetingChatNot>()->messages.empty());
    EXPECT_FALSE(capture.Contains("messages count"));
    // The thread's own line ends with its blank, then the line's closing one.
    EXPECT_TRUE(capture.Contains("] parsing NewMeetingChatNOT, thread:  "));
    parsertest::ExpectHandlerLinesClosed(capture);
}
