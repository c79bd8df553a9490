// Whiteboard notices in, posted records out, through the parser manager: the room's cloud whiteboard, its web view's
// state, the meeting's sources (incomplete ones left out, an absent list posted empty), attendees' whiteboards, the
// settings' privileges and a whiteboard device's join or leave. Source user ids are never logged.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserWhiteboard.h"
#include "ParserTestSupport.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCScreenPinRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace whiteboard_parser_test {

// Builds whiteboard notices by hand as protobuf messages, runs them through the parser manager and
// checks the record posted under "nnWhiteboard". The room's cloud whiteboard travels in a PT
// notification, so the first test creates the manager itself inside WatchLastPost; the meeting
// events go through ManagerNotice, which takes only the event and a function that fills in the
// notice. Both give back a run with the handled flag and the last payload, and a payload is tested
// for null before its fields are read. Captured log text is checked as well, because user ids pass
// through this parser.
constexpr const char *kRoom = "whiteboard-parser-room";

TEST(WhiteboardParser, TheRoomsCloudWhiteboard) {
    logging::ScopedLogCapture capture;
    // Each call makes its own manager, so nothing carries over from one notice to the next. The
    // status submessage is created by mutable_status before fill runs, so a case differs only in
    // the fields it sets.
    const auto room = [](const std::function<void(pb::CloudWhiteboardStatus &)> &fill) {
        return parsertest::WatchLastPost<KRCCloudWhiteboardStatus>(
            kRoom, "nnWhiteboard", [&](parsertest::LastPost &run) {
                KRCParserManager manager;
                manager.SetRoomID(kRoom);
                pb::PTNotificationProto n;
                // The type and the submessage are set separately; filling cloud_whiteboard does
                // not set the type in protobuf.
                n.set_type(pb::PTRequestProto::PT_CLOUD_WHITEBOARD);
                fill(*n.mutable_cloud_whiteboard()->mutable_status());
                run.handled = manager.ParsePTNotificationProto(n);
            });
    };
    const auto open = room([](pb::CloudWhiteboardStatus &s) {
        s.set_is_whiteboard_open(true);
        s.set_doc_id("doc-1");
    });
    ASSERT_NE(open.Payload<KRCCloudWhiteboardStatus>(), nullptr);
    EXPECT_EQ(open.event, "KRCPtEventCloudWhiteboard");
    EXPECT_EQ(open.Payload<KRCCloudWhiteboardStatus>()->isWhiteboardOpen, 1);
    // The notice never set this flag; an absent flag is expected as 0 in the record.
    EXPECT_EQ(open.Payload<KRCCloudWhiteboardStatus>()->shouldPromptStatus, 0);
    EXPECT_TRUE(open.Payload<KRCCloudWhiteboardStatus>()->docID.empty()) << "the document id is not taken";
    // The record's own dump: flags as numbers.
    EXPECT_TRUE(capture.Contains("ParseCloudWhiteboardNotification : isWhiteboardOpen = 1, shouldPromptStatus = 0, "
                                 "docID = "));
    // Here only the prompt flag is set and is_whiteboard_open is absent. The notice then counts as
    // not handled, unlike the one above, where the prompt flag was the absent one.
    EXPECT_FALSE(room([](pb::CloudWhiteboardStatus &s) { s.set_should_prompt_status(true); }).handled);

    const auto state = parsertest::ManagerNotice<KRCCloudWhiteboardWebWbStateNOT>(
        kRoom, "nnWhiteboard", static_cast<MR::MeetingEvent>(158), [](pb::MeetingNotificationProto &n) {
            n.mutable_cloud_whiteboard()->set_web_wb_state(static_cast<pb::CloudWhiteboardNOT::WebWbState>(7));
            n.mutable_cloud_whiteboard()->set_error_code(12);
        });
    ASSERT_NE(state.Payload<KRCCloudWhiteboardWebWbStateNOT>(), nullptr);
    // State 7 went in and 0 is expected, while error code 12 arrives unchanged: a state that is
    // not taken over does not stop the record from being posted.
    EXPECT_EQ(state.Payload<KRCCloudWhiteboardWebWbStateNOT>()->webWbState, 0);
    EXPECT_EQ(state.Payload<KRCCloudWhiteboardWebWbStateNOT>()->errorCode, 12);
}

TEST(WhiteboardParser, SourcesSettingsAndDevices) {
    // The capture must exist before the parser runs, since the log checks below read lines written
    // during parsing.
    logging::ScopedLogCapture capture;
    const auto sources = parsertest::ManagerNotice<KRCAllCloudWhiteboardSourcesNot>(
        kRoom, "nnWhiteboard", MR::MT_ALL_CLOUD_WHITEBOARD_SOURCES, [](pb::MeetingNotificationProto &n) {
            for (int i = 0; i < 3; ++i) {
                pb::CloudWhiteboardSource *s = n.mutable_all_cloud_whiteboard_sources()->add_cloud_whiteboard_sources();
                s->set_presenter_user_id(777001 + i);
                // Only the middle source lacks this id, which shows that the parser skips an
                // incomplete entry and still reads the one after it.
                if (i != 1) s->set_dcs_user_id(888001 + i);
                s->set_doc_id("doc-" + std::to_string(i));
            }
        });
    ASSERT_NE(sources.Payload<KRCAllCloudWhiteboardSourcesNot>(), nullptr);
    const auto &kept = sources.Payload<KRCAllCloudWhiteboardSourcesNot>()->sources;
    // Must hold before kept[1] is read. The survivors keep their order: doc-0, then doc-2.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].docId.str(), "doc-0");
    EXPECT_EQ(kept[1].docId.str(), "doc-2");
    // One id from each kept source: the presenter of the first and the dcs user of the last,
    // 888001 + 2.
    EXPECT_FALSE(capture.Contains("777001") || capture.Contains("888003"));
    // A kept source is logged by its record's dump: the user ids masked, the document id's front half too.
    EXPECT_TRUE(
        capture.Contains("Parse cloud_whiteboard_sources: presenterUserId = *****, dcsUserId = *****, docId = "));
    EXPECT_FALSE(capture.Contains("docId = doc-0"));
    // Each line ends with one blank, a skipped source's too.
    EXPECT_TRUE(capture.Contains("::ParseAllCloudWhiteboardSourcesNotification] dcs_user_id is absent "));
    EXPECT_FALSE(capture.Contains("dcs_user_id is absent  "));
    // The count is of sources kept, not of the three received.
    EXPECT_TRUE(capture.Contains("Parse all_cloud_whiteboard_sources Done: count = 2 "));
    // The fill function does nothing, so the event arrives without its list field. That still has
    // to produce a post, which is why the payload is tested for null before its list is tested for
    // being empty.
    const auto none = parsertest::ManagerNotice<KRCAllCloudWhiteboardSourcesNot>(
        kRoom, "nnWhiteboard", MR::MT_ALL_CLOUD_WHITEBOARD_SOURCES, [](pb::MeetingNotificationProto &) {});
    EXPECT_TRUE(none.handled);
    ASSERT_NE(none.Payload<KRCAllCloudWhiteboardSourcesNot>(), nullptr);
    EXPECT_TRUE(none.Payload<KRCAllCloudWhiteboardSourcesNot>()->sources.empty());

    // share and initiate are the numbers sent; sharePrivilege and initiatePrivilege are those
    // expected in the record. withLock decides whether is_locked is written at all, and posted is
    // the expected handled flag.
    struct Case {
        const char *name;
        int share, initiate;
        bool locked, withLock;
        bool posted;
        int sharePrivilege, initiatePrivilege;
    };
    // Accepted privileges come out one higher than they went in, which leaves 0 for unset: 1 and 2
    // become 2 and 3, and 0 becomes 1. Share 5 gives 0, yet the notice is still posted and its
    // initiate value 1 becomes 2.
    const std::vector<Case> cases = {
        {"anyone, all participants", 1, 2, true, true, true, 2, 3},
        {"host, host only", 0, 0, false, true, true, 1, 1},
        {"a share privilege out of range stays unset", 5, 1, false, true, true, 0, 2},
        {"without the lock", 0, 0, false, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        // Adds the row's name to a failure message, as every row fails on the same source lines.
        SCOPED_TRACE(c.name);
        const auto run = parsertest::ManagerNotice<KRCWhiteboardSettingsInfo>(
            kRoom, "nnWhiteboard", MR::MT_WHITEBOARD_SETTINGS, [&](pb::MeetingNotificationProto &n) {
                pb::WhiteboardSettingsInfo *info = n.mutable_whiteboard_settings()->mutable_whiteboard_settings_info();
                info->set_share_privilege(static_cast<pb::WhiteboardSettingsInfo::SharePrivilegeType>(c.share));
                info->set_initiate_privilege(
                    static_cast<pb::WhiteboardSettingsInfo::InitiatePrivilegeType>(c.initiate));
                // Presence matters here, not the value: the "host only" row sends false and is
                // posted, while the last row leaves the field out and is not.
                if (c.withLock) info->set_is_locked(c.locked);
            });
        EXPECT_EQ(run.handled, c.posted);
        // The expected privileges of an unposted row are therefore never compared.
        if (!c.posted) continue;
        const auto *info = run.Payload<KRCWhiteboardSettingsInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->sharePrivilege, c.sharePrivilege);
        EXPECT_EQ(info->initiatePrivilege, c.initiatePrivilege);
        EXPECT_EQ(info->isLocked, c.locked ? 1 : 0);
    }

    const auto device = parsertest::ManagerNotice<KRCOnKRWUserChangeNot>(
        kRoom, "nnWhiteboard", MR::MT_ON_KRW_USER_CHANGE, [](pb::MeetingNotificationProto &n) {
            n.mutable_on_krw_user_change()->set_type(static_cast<pb::OnKRWUserChangeNOT::KRWUserChangeType>(2));
            n.mutable_on_krw_user_change()->set_userid(4097);
        });
    ASSERT_NE(device.Payload<KRCOnKRWUserChangeNot>(), nullptr);
    // Type 2 was sent.
    EXPECT_EQ(device.Payload<KRCOnKRWUserChangeNot>()->type, 0) << "anything but leave is a join";
    EXPECT_EQ(device.Payload<KRCOnKRWUserChangeNot>()->userId, 4097);

    const auto attendees = parsertest::ManagerNotice<KRCAttendeesWhiteboardsInfo>(
        kRoom, "nnWhiteboard", MR::MT_ALLOW_ATTENDEES_WHITEBOARDS, [](pb::MeetingNotificationProto &n) {
            n.mutable_allow_attendees_whiteboards()->mutable_attendees_whiteboards_info()->set_is_supported(true);
        });
    ASSERT_NE(attendees.Payload<KRCAttendeesWhiteboardsInfo>(), nullptr);
    EXPECT_EQ(attendees.Payload<KRCAttendeesWhiteboardsInfo>()->isSupported, 1);
    // is_enabled was left out of the notice and reads as 0; the record is posted all the same.
    EXPECT_EQ(attendees.Payload<KRCAttendeesWhiteboardsInfo>()->isEnabled, 0);
}

} // namespace whiteboard_parser_test
