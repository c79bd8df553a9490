// Sharing notices in, posted records out: share sources and their fallbacks, the sharing status, the toggle
// instruction answer, camera sharing, documents sharing, the HDMI notice, incoming-share alerts and slide control,
// each routed through the parser manager by its event number.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserShare.h"
#include "ParserTestSupport.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCShareNoticeRecords.h"
#include "Util/KRCSharingRecords.h"
#include <pmx/Logging.h>

namespace share_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {

// The watcher and the managers built inside the tests are all given this id, so records are posted
// and awaited under the same room.
constexpr const char *kRoom = "share-parser-room";

using ShareRun = parsertest::LastPost;

// T is the record type the watcher looks for, and the same type must be given to Payload
// afterwards. The callback does the parsing itself and has to store the parser's answer in
// handled, since the tests read it from there.
template <typename T> ShareRun RunShare(const std::function<void(ShareRun &)> &parse) {
    return parsertest::WatchLastPost<T>(kRoom, "nnShare", parse);
}

// Shortcut for notifications: the event number is passed separately, so fill only adds the body
// that belongs to it. Answers and requests do not fit this shape and go through RunShare with a
// manager of their own.
template <typename T>
ShareRun Notice(MR::MeetingEvent event, const std::function<void(pb::MeetingNotificationProto &)> &fill) {
    return parsertest::ManagerNotice<T>(kRoom, "nnShare", event, fill);
}

// Builds one wire source in which a field can be left out altogether. A negative user leaves the
// user id unset, and -2 leaves the instance or the share type unset; -2 is used because -1 already
// appears as a share type in the records. Other numbers are cast unchecked, so a test can send a
// value the enum does not define.
void AddSource(pb::MeetingAllShareSourcesNOT *all, int user, int source, bool krw, int from = -2, int type = -2) {
    pb::ShareSource *s = all->add_share_sources();
    if (user >= 0) s->set_user_id(user);
    s->set_source_id(source);
    // Written only when true, so a source without the flag has the field absent rather than
    // present and false.
    if (krw) s->set_flag_6(true);
    if (from != -2) s->set_conf_inst_type(static_cast<pb::ShareSource::ConfInstType>(from));
    if (type != -2) s->set_share_type(static_cast<pb::ShareSource::ShareType>(type));
}

// Reduces a list to its user ids but keeps the order and any duplicates, so comparing two results
// checks the sequence as well as the members.
std::vector<int> Users(const std::vector<KRCShareSource> &list) {
    std::vector<int> ids;
    for (const KRCShareSource &s : list)
        ids.push_back(s.userID);
    return ids;
}

// One notice and the two user lists expected from it. The lists are checked apart, because each
// has its own fallback to plain ids.
struct SourcesCase {
    const char *name;
    std::function<void(pb::MeetingAllShareSourcesNOT &)> fill;
    std::vector<int> shareUsers;
    std::vector<int> krwUsers;
};

class ShareSourcesTable : public ::testing::TestWithParam<SourcesCase> {};

// The notice travels through the manager, so this covers the choice of parser by event number as
// well as the building of the lists.
TEST_P(ShareSourcesTable, PostsBothListsInTheRoomsOrder) {
    const SourcesCase &c = GetParam();
    const ShareRun run =
        Notice<KRCShareSourceNot>(MR::MT_MEETING_ALL_SHARE_SOURCES, [&](pb::MeetingNotificationProto &n) {
            c.fill(*n.mutable_meeting_all_share_sources());
        });
    // Fatal checks come first: without a handled notice there is no record, and the pointer is
    // dereferenced further down.
    ASSERT_TRUE(run.handled);
    const auto *posted = run.Payload<KRCShareSourceNot>();
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(run.event, "KRCMeetingEventShareSources");
    // The kind tells the message families apart: 3 is expected for notices here, 2 for the toggle
    // answer and 1 for requests coming from the room.
    EXPECT_EQ(run.kind, 3);
    EXPECT_EQ(Users(posted->shareSources), c.shareUsers);
    EXPECT_EQ(Users(posted->krwShareSources), c.krwUsers);
}

INSTANTIATE_TEST_SUITE_P(Sources, ShareSourcesTable,
                         ::testing::Values(SourcesCase{"sources_with_a_whiteboard_device_one",
                                                       [](auto &a) {
                                                           // Both sources go into the share list, and only 5120
                                                           // carries the flag, so the second list is {5120}.
                                                           // The separate id 9999 is ignored because a flagged
                                                           // source was found.
                                                           AddSource(&a, 3072, 1, false);
                                                           AddSource(&a, 5120, 2, true);
                                                           a.add_krw_share_user_ids(9999);
                                                       },
                                                       {3072, 5120},
                                                       {5120}},
                                           // Without a whiteboard-device source among them, the device's ids stand in;
                                           // the meeting's ids do not.
                                           SourcesCase{"sources_fall_back_to_device_ids",
                                                       [](auto &a) {
                                                           // The two fallbacks are decided independently. The
                                                           // share list already has 3072, so 7777 is not added;
                                                           // no source is flagged, so the second list is taken
                                                           // from the ids and becomes {9216}.
                                                           AddSource(&a, 3072, 1, false);
                                                           a.add_share_user_ids(7777);
                                                           a.add_krw_share_user_ids(9216);
                                                       },
                                                       {3072},
                                                       {9216}},
                                           SourcesCase{"a_source_without_user_is_dropped",
                                                       [](auto &a) {
                                                           // The flagged source has no user id and must vanish
                                                           // from both lists. That leaves 4096 in the first and
                                                           // nothing in the second, as no fallback ids are sent
                                                           // either.
                                                           AddSource(&a, -1, 1, true);
                                                           AddSource(&a, 4096, 2, false);
                                                       },
                                                       {4096},
                                                       {}},
                                           SourcesCase{"ids_only",
                                                       [](auto &a) {
                                                           // With no source entries at all, the plain share ids
                                                           // make up the share list, in the order they were
                                                           // sent. They do not spill over into the second list.
                                                           a.add_share_user_ids(1024);
                                                           a.add_share_user_ids(2048);
                                                       },
                                                       {1024, 2048},
                                                       {}},
                                           SourcesCase{"all_empty", [](auto &) {}, {}, {}}),
                         [](const auto &info) { return parsertest::CaseName(info.param.name); });

// Pairs one source whose two enum values are unknown with one whose values are known, to show that
// the mapping is done per source and that a bad value does not cost the source its place.
TEST(ShareParser, ShareSourceMapsUnknownValues) {
    const ShareRun run =
        Notice<KRCShareSourceNot>(MR::MT_MEETING_ALL_SHARE_SOURCES, [](pb::MeetingNotificationProto &n) {
            // Instance 9 and share type 7 are the unknown values; the next source sends 2 and 1,
            // which have to come through unchanged.
            AddSource(n.mutable_meeting_all_share_sources(), 2048, 4, false, 9, 7);
            AddSource(n.mutable_meeting_all_share_sources(), 3072, 5, false, 2, 1);
        });
    const auto *posted = run.Payload<KRCShareSourceNot>();
    ASSERT_NE(posted, nullptr);
    // Fatal, because the checks below index both elements.
    ASSERT_EQ(posted->shareSources.size(), 2u);
    // An unknown conference instance keeps the default; an unknown share type is "unsupported".
    EXPECT_EQ(posted->shareSources[0].fromType, 0);
    EXPECT_EQ(posted->shareSources[0].shareType, 255);
    // The source id is kept even though both enum values beside it were not recognised.
    EXPECT_EQ(posted->shareSources[0].sourceID, 4);
    EXPECT_EQ(posted->shareSources[1].fromType, 2);
    EXPECT_EQ(posted->shareSources[1].shareType, 1);
}

// Covers two different outcomes: an unknown status value is replaced and still posted, while a
// missing inner status message stops the notice.
TEST(ShareParser, SharingStatusAndItsRequiredParts) {
    const ShareRun unknown = Notice<KRCSharingStatus>(MR::MT_SHARING_ACTION, [](pb::MeetingNotificationProto &n) {
        pb::MeetingSharingStatus *s = n.mutable_sharing_status()->mutable_status();
        // The value 9 is not a known status and is read as 0. The paused flag sent with it still
        // reaches the record.
        s->set_sharing_status(static_cast<pb::MeetingSharingStatus::SharingStatus>(9));
        s->set_is_paused(true);
    });
    const auto *status = unknown.Payload<KRCSharingStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->sharingStatus, 0);
    EXPECT_EQ(status->isPaused, 1);
    // This field was not sent, so the record has to show 0 for it.
    EXPECT_EQ(status->canShareToBO, 0);

    // Calling the mutable accessor creates the outer message and nothing inside it. The parser
    // then finds no status to read, so the notice counts as not handled and nothing is posted.
    const ShareRun missing = Notice<KRCSharingStatus>(
        MR::MT_SHARING_ACTION, [](pb::MeetingNotificationProto &n) { n.mutable_sharing_status(); });
    EXPECT_FALSE(missing.handled);
    EXPECT_EQ(missing.posts, 0);
}

// One echoed request and what should come of it. The posted flag also serves as the expected
// return value, and instructionType has no meaning when posted is false.
struct ToggleCase {
    const char *name;
    std::function<void(pb::ToggleShareInstructionReq &)> fill;
    bool posted;
    int instructionType;
};

class ToggleInstructionTable : public ::testing::TestWithParam<ToggleCase> {};

// The answer itself only says that the request succeeded. What is now on display has to be read
// from the copy of the request sent back inside it, which is why each case fills that copy.
TEST_P(ToggleInstructionTable, EchoedRequestGivesTheInstruction) {
    const ToggleCase &c = GetParam();
    const ShareRun run = RunShare<KRCToggleShareInstructionRes>([&](ShareRun &r) {
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        pb::MeetingResponseProto response;
        response.set_type(MR::MT_TOGGLE_SHARE_INSTRUCTION);
        // The result is set to 0 for each case, so the outcome depends on the echoed request
        // alone.
        response.mutable_common_res()->set_result(0);
        pb::MeetingRequestProto *echo = response.mutable_meeting_request_data();
        echo->set_request_id("id@1");
        pb::ToggleShareInstructionReq *req = echo->mutable_toggle_share_instruction();
        // Set before the case adds its own fields, so when a case is refused the cause lies in the
        // fields that its fill leaves out.
        req->set_switch_to_normal_meeting(false);
        c.fill(*req);
        r.handled = manager.ParseMTResponseProto(response);
    });
    EXPECT_EQ(run.handled, c.posted);
    ASSERT_EQ(run.posts, c.posted ? 1 : 0);
    // A refused answer has no payload, so the remaining checks would only meet a null pointer.
    if (!c.posted) return;
    EXPECT_EQ(run.kind, 2);
    const auto *res = run.Payload<KRCToggleShareInstructionRes>();
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->instructionType, c.instructionType);
    // The request id is taken from the echo, which lets a receiver match the answer to the request
    // it sent.
    EXPECT_EQ(std::string(res->requestID.c_str()), "id@1");
}

INSTANTIATE_TEST_SUITE_P(
    Toggle, ToggleInstructionTable,
    ::testing::Values(
        ToggleCase{"type_4_is_none",
                   [](auto &r) {
                       // Type 4 maps to instruction 0 although the show flag is true, and the
                       // answer is still posted.
                       r.set_is_show_instruction(true);
                       r.set_instruction_type(
                           static_cast<pb::ToggleShareInstructionReq::ShareInstructionDisplayState>(4));
                   },
                   true, 0},
        ToggleCase{"laptop_flag_while_hidden",
                   [](auto &r) {
                       // Hidden wins over the laptop flag: the result is 0, not 1, because nothing
                       // is on display.
                       r.set_is_show_instruction(false);
                       r.set_is_laptop_instruction(true);
                   },
                   true, 0},
        ToggleCase{"laptop_flag_shown",
                   [](auto &r) {
                       // Without an instruction type the laptop flag decides. Shown with the flag
                       // true gives 1; the next case sends the flag as false and gives 2.
                       r.set_is_show_instruction(true);
                       r.set_is_laptop_instruction(true);
                   },
                   true, 1},
        ToggleCase{"phone_shown",
                   [](auto &r) {
                       // The flag has to be present and false to give 2. When it is absent and
                       // there is no type either, as in the case after this one, the answer is
                       // refused.
                       r.set_is_show_instruction(true);
                       r.set_is_laptop_instruction(false);
                   },
                   true, 2},
        ToggleCase{"neither_type_nor_flag", [](auto &r) { r.set_is_show_instruction(true); }, false, 0},
        ToggleCase{"no_show_flag",
                   [](auto &r) { r.set_instruction_type(pb::ToggleShareInstructionReq::Camera_Instruction_Displayed); },
                   false, 0}),
    [](const auto &info) { return parsertest::CaseName(info.param.name); });

// A missing echo is not treated like an incomplete one. Here the manager returns true and posts
// nothing, whereas the refused cases of the table above return false.
TEST(ShareParser, ToggleAnswerWithoutEchoIsHandledWithoutPost) {
    const ShareRun run = RunShare<KRCToggleShareInstructionRes>([](ShareRun &r) {
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        pb::MeetingResponseProto response;
        response.set_type(MR::MT_TOGGLE_SHARE_INSTRUCTION);
        response.mutable_common_res()->set_result(0);
        r.handled = manager.ParseMTResponseProto(response);
    });
    EXPECT_TRUE(run.handled);
    EXPECT_EQ(run.posts, 0);
}

// Three small notices, each with its own record type. The checks concentrate on values that change
// on the way: an absent optional, enum numbers and unknown reasons.
TEST(ShareParser, CameraDocsAndHdmiRecords) {
    const ShareRun camera = Notice<KRCCameraSharingStatus>(MR::MT_SHARE_CAMERA, [](pb::MeetingNotificationProto &n) {
        pb::CameraSharingStatus *s = n.mutable_share_camera()->mutable_sharing_status();
        s->set_is_sharing(true);
        s->set_device_id("cam-2");
    });
    const auto *cam = camera.Payload<KRCCameraSharingStatus>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->isSharing, 1);
    EXPECT_EQ(std::string(cam->deviceId.c_str()), "cam-2");
    // The speed was not sent, so the optional must stay empty; a 0 in its place would look like a
    // real speed.
    EXPECT_FALSE(cam->panTiltSpeedPercentage.has_value());

    // The booleans become 1 and the two privileges become record numbers: ANYONE_GRAB is expected
    // as 2 and ALL_PARTICIPANTS as 3.
    const ShareRun docs =
        Notice<KRCDocsShareSettingsInfo>(MR::MT_DOCS_SHARE_SETTINGS, [](pb::MeetingNotificationProto &n) {
            pb::DocsShareSettingsInfo *i = n.mutable_docs_share_settings()->mutable_docs_share_settings_info();
            i->set_is_supported(true);
            i->set_allow_participants_share_docs(true);
            i->set_is_locked(true);
            i->set_share_privilege(pb::DocsShareSettingsInfo::ANYONE_GRAB);
            i->set_initiate_privilege(pb::DocsShareSettingsInfo::ALL_PARTICIPANTS);
        });
    const auto *info = docs.Payload<KRCDocsShareSettingsInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->isSupported, 1);
    EXPECT_EQ(info->sharePrivilege, 2);
    EXPECT_EQ(info->initiatePrivilege, 3);
    EXPECT_EQ(info->allowParticipantsShareDocs, 1);
    EXPECT_EQ(info->docsSettingFlag5, 1);

    // One number above the known reasons and one below zero. Both must end as -1, so a negative
    // wire value may not slip through as it is.
    for (int reason : {6, -3}) {
        const ShareRun hdmi =
            Notice<KRCHDMI60FPSShareInfo>(MR::MT_HDMI_60_FPS_SHARE, [&](pb::MeetingNotificationProto &n) {
                pb::HDMI60fpsShareNOT *h = n.mutable_hdmi_60_fps_share();
                h->set_is_allow(true);
                h->set_is_on(false);
                h->set_disable_reason(static_cast<pb::HDMI60fpsShareNOT::DisableReason>(reason));
            });
        const auto *posted = hdmi.Payload<KRCHDMI60FPSShareInfo>();
        // The reason is added to the failure text because both rounds of the loop share the same
        // checks.
        ASSERT_NE(posted, nullptr) << reason;
        EXPECT_EQ(posted->disableReason, -1) << reason;
    }
}

// A source without a user id is not taken over in part. The alert is still posted, but its source
// stays at the defaults.
TEST(ShareParser, IncomingShareAlertKeepsTheDefaultSourceWithoutUser) {
    const ShareRun run =
        Notice<KRCSwitchToIncomingShareNot>(MR::MT_INCOMING_SHARE_ALERT, [](pb::MeetingNotificationProto &n) {
            pb::IncomingShareAlertNOT *a = n.mutable_incoming_share_alert();
            // Only the source id is sent here. It must not show up in the record, where sourceID
            // is expected to be 0 and not 3.
            a->mutable_share_source()->set_source_id(3);
            a->set_share_user_name("Someone");
            a->set_is_show(true);
            // The value 6 is unknown as a share type of the room's own and is read as 0.
            a->set_self_share_type(static_cast<pb::IncomingShareAlertREQ::SelfShareType>(6));
        });
    const auto *alert = run.Payload<KRCSwitchToIncomingShareNot>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->source.userID, 0);
    EXPECT_EQ(alert->source.sourceID, 0);
    // The default for "no share type" is -1, which keeps it apart from 0, a share type that can
    // really be sent.
    EXPECT_EQ(alert->source.shareType, -1);
    EXPECT_EQ(alert->currentShareType, 0);
    EXPECT_EQ(alert->isShow, 1);
}

// The notice can name users in two ways. The slide list is used when it has entries, and the plain
// user list only when it has none; the two are never merged here.
TEST(ShareParser, SlideControlPrefersTheSlideList) {
    const ShareRun both =
        Notice<std::vector<KRCSlideControlInfo>>(MR::MT_SLIDE_CONTROL, [](pb::MeetingNotificationProto &n) {
            pb::SlideControlInfo *i = n.mutable_slide_control()->add_slide_control_infos();
            i->set_user_id(2048);
            i->set_share_source_id(7);
            // User 4096 is sent beside the slide entry for 2048. The size check of 1 below proves
            // that it was left out and not appended.
            n.mutable_slide_control()->add_users()->set_user_id(4096);
        });
    const auto *infos = both.Payload<std::vector<KRCSlideControlInfo>>();
    ASSERT_NE(infos, nullptr);
    ASSERT_EQ(infos->size(), 1u);
    EXPECT_EQ((*infos)[0].userID, 2048);
    EXPECT_EQ((*infos)[0].shareSourceID, 7);

    // The same notice without slide entries: now 4096 is used, and its source id is 0 because the
    // plain list brings none.
    const ShareRun users =
        Notice<std::vector<KRCSlideControlInfo>>(MR::MT_SLIDE_CONTROL, [](pb::MeetingNotificationProto &n) {
            n.mutable_slide_control()->add_users()->set_user_id(4096);
        });
    const auto *fromUsers = users.Payload<std::vector<KRCSlideControlInfo>>();
    ASSERT_NE(fromUsers, nullptr);
    ASSERT_EQ(fromUsers->size(), 1u);
    EXPECT_EQ((*fromUsers)[0].userID, 4096);
    EXPECT_EQ((*fromUsers)[0].shareSourceID, 0);
}

// Every line of the sharing parser ends with one blank after its text, whichever way it is written.
struct ShareLineCase {
    // The parse callback calls one parser method directly, with no manager in between, and checks
    // its return value on the spot. The expected text is stored without its closing blank, which
    // the test adds.
    const char *name;
    std::function<void(const KRCParserShare &)> parse;
    const char *line; // "::Method] text" as it closes the line
};

// Looks for a captured line that ends with the tail, so whatever stands before the method name
// does not matter. The size is compared first because the subtraction is unsigned: a line of 2
// characters and a tail of 3 would wrap to a huge position, and compare would throw.
bool EndsALine(const logging::ScopedLogCapture &log, const std::string &tail) {
    for (const auto &line : log.Lines())
        if (line.text.size() >= tail.size() &&
            line.text.compare(line.text.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    return false;
}

class ShareLineTable : public ::testing::TestWithParam<ShareLineCase> {};

TEST_P(ShareLineTable, LineClosesWithOneBlank) {
    const ShareLineCase &c = GetParam();
    KRCParserShare parser;
    parser.SetRoomID(kRoom);
    // Started after the room id is set and before the parse, so it holds only what the call under
    // test writes.
    logging::ScopedLogCapture log;
    c.parse(parser);
    // The first check asks for the text with one blank at the end. The second makes sure that no
    // other captured line ends the same text with two, which the first would miss if a correct
    // line stood beside it.
    EXPECT_TRUE(EndsALine(log, std::string(c.line) + " ")) << c.line;
    EXPECT_FALSE(EndsALine(log, std::string(c.line) + "  ")) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShareLineTable,
    ::testing::Values(
        ShareLineCase{"local_view",
                      [](const KRCParserShare &p) {
                          // In this table a return of 1 means that the message was taken and 0
                          // that it was refused. Both paths have to keep the same line ending.
                          pb::PTNotificationProto n;
                          n.mutable_local_view_status_update()->mutable_local_view_status()->set_is_local_view(true);
                          EXPECT_EQ(p.ParseLocalViewStatusNotification(n), 1);
                      },
                      "::ParseLocalViewStatusNotification] is_local_view = true"},
        ShareLineCase{"whiteboard",
                      [](const KRCParserShare &p) {
                          // The call goes to the notification method, but the expected line names
                          // ParseWhiteboardShareStatus, so the tail must use that name to match.
                          pb::MeetingNotificationProto n;
                          n.mutable_whiteboard_share()->mutable_share_status()->set_is_sharing(true);
                          EXPECT_EQ(p.ParseWhiteboardShareNotification(n), 1);
                      },
                      "::ParseWhiteboardShareStatus] whiteboard is sharing"},
        ShareLineCase{"hdmi_unknown_reason",
                      [](const KRCParserShare &p) {
                          // An unknown reason is worth a log line with its raw number, but it does
                          // not refuse the notice: the return value is still 1.
                          pb::MeetingNotificationProto n;
                          pb::HDMI60fpsShareNOT *h = n.mutable_hdmi_60_fps_share();
                          h->set_is_allow(true);
                          h->set_is_on(true);
                          h->set_disable_reason(static_cast<pb::HDMI60fpsShareNOT::DisableReason>(6));
                          EXPECT_EQ(p.ParseHDMI60FPSShareNotification(n), 1);
                      },
                      "::ParseHDMI60FPSShareNotification] unknown disable reason: 6"},
        ShareLineCase{"docs_without_support_flag",
                      [](const KRCParserShare &p) {
                          // The inner settings message exists but is empty. The missing support
                          // flag alone is enough to refuse it.
                          pb::MeetingNotificationProto n;
                          n.mutable_docs_share_settings()->mutable_docs_share_settings_info();
                          EXPECT_EQ(p.ParseDocsShareSettingsNotification(n), 0);
                      },
                      "::ParseDocsShareSettingsNotification] is_supported is absent!"},
        ShareLineCase{"camera",
                      [](const KRCParserShare &p) {
                          // The mirrored flag is left unset on purpose and prints as 0. The two
                          // string pieces of the expected text are joined by the compiler into one
                          // tail, so the whole field list must match in this order.
                          pb::CameraSharingStatus in;
                          in.set_is_sharing(true);
                          in.set_can_be_controlled(true);
                          in.set_device_id("cam-2");
                          in.set_pan_tilt_speed_percentage(40);
                          KRCCameraSharingStatus out;
                          EXPECT_EQ(p.ParseCameraSharingStatus(in, out), 1);
                      },
                      "::ParseCameraSharingStatus] parsing CameraSharingStatus, isSharing = 1, isMirrored = 0, "
                      "canBeControled = 1, deviceId = cam-2, panTiltSpeedPercentage = 40"},
        ShareLineCase{"share_source_unknown_instance",
                      [](const KRCParserShare &p) {
                          // The source is accepted although instance 9 is unknown; the number
                          // appears in the log so that it can be traced.
                          pb::ShareSource in;
                          in.set_user_id(2048);
                          in.set_conf_inst_type(static_cast<pb::ShareSource::ConfInstType>(9));
                          KRCShareSource out{};
                          EXPECT_EQ(p.ParseShareSource(in, out), 1);
                      },
                      "::ParseShareSource] unknownShareSourceDataFromConfInstType(9)"},
        ShareLineCase{"toggle_without_type",
                      [](const KRCParserShare &p) {
                          // No response type is set, because the method is called directly and the
                          // manager, which chooses by type, is not involved. The show flag is
                          // present, so the refusal comes from the absence of both the type and
                          // the laptop flag.
                          pb::MeetingResponseProto r;
                          r.mutable_common_res()->set_result(0);
                          pb::MeetingRequestProto *echo = r.mutable_meeting_request_data();
                          echo->set_request_id("id@2");
                          echo->mutable_toggle_share_instruction()->set_is_show_instruction(true);
                          echo->mutable_toggle_share_instruction()->set_switch_to_normal_meeting(false);
                          EXPECT_EQ(p.ParseToggleShareInstructionResponse(r), 0);
                      },
                      "::ParseToggleShareInstructionResponse] instruction_type and is_laptop_instruction all absent"},
        ShareLineCase{"pin_unknown_action",
                      [](const KRCParserShare &p) {
                          // Unlike an unknown disable reason or instance, an unknown action
                          // refuses the request, since without it there is nothing definite to
                          // carry out.
                          pb::MeetingRequestProto r;
                          r.mutable_krw_pin_share_source_on_screen()->set_action(
                              static_cast<pb::PinShareSourceOnScreenREQ::PinShareSourceAction>(5));
                          EXPECT_EQ(p.ParseKRWPinSharingSourceOnScreenReq(r), 0);
                      },
                      "::ParseKRWPinSharingSourceOnScreenReq] Unknown PinShareSourceAction: 5"}),
    [](const auto &info) { return parsertest::CaseName(info.param.name); });

// One pin request and the four values expected in the record. In the refused cases those four are
// zeros that are never compared.
struct PinCase {
    const char *name;
    std::function<void(pb::PinShareSourceOnScreenREQ &)> fill;
    bool posted;
    int screen, confInst, shareType, afterConfirm;
};

class PinRequestTable : public ::testing::TestWithParam<PinCase> {};

// The room asks its controller to pin a share on the whiteboard device's screen.
TEST_P(PinRequestTable, RoomsPinRequestIsReadFieldByField) {
    // Requests enter by their own manager method, next to the ones for responses and
    // notifications, and are chosen by the type set on the request.
    const PinCase &c = GetParam();
    const ShareRun run = RunShare<KRCPinShareSourceOnScreenReq>([&](ShareRun &r) {
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        pb::MeetingRequestProto request;
        request.set_type(MR::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN);
        c.fill(*request.mutable_krw_pin_share_source_on_screen());
        r.handled = manager.ParseMTRequestProto(request);
    });
    EXPECT_EQ(run.handled, c.posted);
    ASSERT_EQ(run.posts, c.posted ? 1 : 0);
    // No record exists for a refused request, so the field checks are skipped.
    if (!c.posted) return;
    EXPECT_EQ(run.kind, 1);
    const auto *req = run.Payload<KRCPinShareSourceOnScreenReq>();
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->pinInfo.screenIndex, c.screen);
    EXPECT_EQ(req->pinInfo.confInstType, c.confInst);
    EXPECT_EQ(req->pinInfo.shareType, c.shareType);
    EXPECT_EQ(req->pinInfo.pinAfterDoubleConfirm, c.afterConfirm);
}

// The smallest request that is accepted: action, user and screen. Instance, share type and confirm
// flag stay absent, which the record shows as 0, -1 and 0, so a case only adds what it wants to
// differ.
void PinOf(pb::PinShareSourceOnScreenREQ &r, int screen) {
    r.set_action(pb::PinShareSourceOnScreenREQ::PIN_SHARE_SOURCE_ACTION_PIN);
    r.set_user_id(2048);
    r.set_screen_index(pb::MeetingScreen(screen));
}

INSTANTIATE_TEST_SUITE_P(
    Pin, PinRequestTable,
    ::testing::Values(PinCase{"confidence_monitor", [](auto &r) { PinOf(r, 100); }, true, 100, 0, -1, 0},
                      PinCase{"unknown_screen_is_the_first",
                              [](auto &r) {
                                  // Screen 5 is unknown and becomes 0. Instance 3 becomes 0 here
                                  // as well, although the incoming-share notice further down keeps
                                  // 3, so the two mappings must not be swapped.
                                  PinOf(r, 5);
                                  r.set_conf_inst_type(3);
                              },
                              true, 0, 0, -1, 0},
                      PinCase{"confirm_flag_present_but_false",
                              [](auto &r) {
                                  // The confirm flag counts by its presence and not by its value:
                                  // sent as false, it still gives 1. Share type 9 is unknown and
                                  // becomes 255, which differs from the -1 of an absent type.
                                  PinOf(r, 1);
                                  r.set_pin_after_double_confirm(false);
                                  r.set_share_type(9);
                              },
                              true, 1, 0, 255, 1},
                      PinCase{"backstage_normal_share",
                              [](auto &r) {
                                  // Known values pass unchanged. Share type 0 must stay 0, since a
                                  // sent 0 and an absent type are different things in the record.
                                  PinOf(r, 2);
                                  r.set_conf_inst_type(2);
                                  r.set_share_type(0);
                              },
                              true, 2, 2, 0, 0},
                      PinCase{"no_screen",
                              [](auto &r) {
                                  // The helper sets the screen and this case takes it away again.
                                  // An absent screen refuses the request, while an unknown one, as
                                  // with 5 above, falls back to 0.
                                  PinOf(r, 0);
                                  r.clear_screen_index();
                              },
                              false, 0, 0, 0, 0},
                      PinCase{"instruction_without_its_flag",
                              [](auto &r) {
                                  // Only the action is sent. For the instruction action that is
                                  // not enough, and nothing is posted.
                                  r.set_action(pb::PinShareSourceOnScreenREQ::PIN_SHARE_SOURCE_ACTION_INSTRUCTION);
                              },
                              false, 0, 0, 0, 0}),
    [](const auto &info) { return parsertest::CaseName(info.param.name); });

// A share arriving from the meeting: the conference instance keeps 1 to 3 and reads anything else as the current
// meeting; a notice without a share kind posts "none", not the normal share.
TEST(ShareParser, IncomingMeetingShareMapsItsInstanceAndKind) {
    // A local table, as the cases differ only in two sent numbers and the two numbers expected
    // back.
    struct Case {
        int confInst;
        int shareType; // -2: not on the wire
        int wantFrom, wantType;
    };
    // Instance 0 stays 0 and instance 3 stays 3, both with -1 for the missing share type. Instance
    // 7 is unknown and becomes 0, while the share type 1 sent with it is kept.
    for (const Case &c : {Case{0, -2, 0, -1}, Case{3, -2, 3, -1}, Case{7, 1, 0, 1}}) {
        const ShareRun run =
            Notice<KRCIncomingMeetingShare>(MR::MT_INCOMMING_MEETING_SHARE, [&](pb::MeetingNotificationProto &n) {
                pb::InComingMeetingShareNOT *in = n.mutable_incoming_meeting_share();
                in->set_user_id(16400);
                in->set_share_user_name("Sharer");
                in->set_conf_inst_type(static_cast<pb::ShareSource::ConfInstType>(c.confInst));
                in->set_is_show(true);
                // Skipped for -2, so that the field is really absent. Writing any number here
                // would test a different path in the parser.
                if (c.shareType != -2) in->set_share_type(static_cast<pb::ShareSource::ShareType>(c.shareType));
            });
        EXPECT_EQ(run.kind, 3) << c.confInst;
        const auto *share = run.Payload<KRCIncomingMeetingShare>();
        ASSERT_NE(share, nullptr) << c.confInst;
        EXPECT_EQ(share->userID, 16400);
        EXPECT_EQ(share->fromType, c.wantFrom) << c.confInst;
        EXPECT_EQ(share->shareType, c.wantType) << c.confInst;
        // Neither of these last two fields was sent, so both must show 0.
        EXPECT_EQ(share->sourceID, 0);
        EXPECT_EQ(share->selfIsAnnotated, 0);
    }
}

// The room asks its whiteboard device to start or stop sending its share: the request carries the room's switch as
// 1 or 0.
TEST(ShareParser, SharingActionRequestCarriesTheSwitchAsOneOrZero) {
    // Both positions are run, because an absent field and a false one could look alike if only the
    // true case were checked.
    for (const bool sending : {true, false}) {
        // A new capture for each round, so the line written for true cannot satisfy the check made
        // for false.
        logging::ScopedLogCapture log;
        const ShareRun run = RunShare<KRCSendSharingActionReq>([&](ShareRun &r) {
            KRCParserManager manager;
            manager.SetRoomID(kRoom);
            pb::MeetingRequestProto request;
            request.set_type(MR::MT_KRW_SHARING_ACTION);
            request.mutable_krw_sharing_action()->set_issending(sending);
            r.handled = manager.ParseMTRequestProto(request);
        });
        EXPECT_TRUE(run.handled);
        ASSERT_EQ(run.posts, 1);
        EXPECT_EQ(run.kind, 1);
        const auto *req = run.Payload<KRCSendSharingActionReq>();
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->isSending, sending ? 1 : 0);
        // The switch is logged as a word although the record holds 1 or 0, and the line closes
        // with the one blank that the table above also demands.
        EXPECT_TRUE(EndsALine(log, std::string("SendSharingActionReq.isSending = ") + (sending ? "true " : "false ")));
    }
}

} // namespace

} // namespace share_parser_test
