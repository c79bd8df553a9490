// The meeting flow as the room reports it: envelopes routed by the parser manager to the meeting
// parser, the records posted on "nnMeeting", and the messages that post nothing.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCMeetingFlowRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCRoomStateRecords.h"

#include "ParserFixture.h"

namespace meeting_flow_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Copies by length, not up to the first zero byte, so a text is compared in full.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

// The records' yes/no fields are 32-bit words holding 1 or 0, as their observers read them.
static_assert(std::is_same_v<decltype(KRCStartPMINot::success), int32_t>);
static_assert(std::is_same_v<decltype(KRCGoingToBeInMeetingNot::isStarting), int32_t>);

// One line per posted message: event name, kind, then the payload's fields in record order.
std::string Describe(const KRCMessage &m) {
    // The payload types are tried one after another and the first non-null pointer picks the
    // wording. The leading words differ between records (`res`, `pmi`, `start`, `end`), so the
    // right numbers in the wrong record type still fail the comparison. A new record type needs
    // its own branch here, or its rows end in the fallback text.
    std::ostringstream o;
    o << m.eventName << "/" << m.messageType << ":";
    if (auto *p = RoomMessagePayload<KRCRoomRes>(&m)) {
        o << " res " << p->result << " cmd " << p->command << " id '" << S(p->requestId) << "'";
    } else if (auto *p = RoomMessagePayload<KRCStartPMIRes>(&m)) {
        // A missing item prints as `-`, which keeps it apart from an item that is there with an
        // empty number; that one would print nothing after `item`.
        o << " pmi " << p->result << " cmd " << p->command << " id '" << S(p->requestId) << "' number '"
          << S(p->meetingNumber) << "' type " << p->meetingType << " item "
          << (p->meetingItem.has_value() ? S(p->meetingItem.Get().meetingNumber) : std::string("-"));
    } else if (auto *p = RoomMessagePayload<KRCStartPMINot>(&m)) {
        // `success` is printed as a number, so the rows expect 1 or 0 and not true or false.
        o << " success " << p->success << " code " << p->errorCode;
    } else if (auto *p = RoomMessagePayload<KRCStartMeetingRes>(&m)) {
        o << " start " << p->result << " cmd " << p->command << " id '" << S(p->requestId) << "' item "
          << (p->meetingItem.has_value() ? S(p->meetingItem.Get().meetingNumber) : std::string("-"));
    } else if (auto *p = RoomMessagePayload<KRCConnectMeetingErrorNot>(&m)) {
        o << " error " << p->errorNumber << " '" << S(p->errorInfo) << "' '" << S(p->errorTitle) << "' '"
          << S(p->errorDescLink) << "' leave " << p->leaveReason;
    } else if (auto *p = RoomMessagePayload<KRCMeetingEndInfoNot>(&m)) {
        // Only the number and the text are printed. MeetingError also fills a title, a link and a
        // leave reason, and these do not show up in the meeting-end row.
        o << " end " << p->errorNumber << " '" << S(p->errorInfo) << "'";
    } else if (auto *p = RoomMessagePayload<KRCMeetingStatus>(&m)) {
        // The enum is cast to its number so that a row can state the status it expects as plain
        // text, such as `status 3`.
        o << " status " << static_cast<int>(*p);
    } else if (auto *p = RoomMessagePayload<KRCGoingToBeInMeetingNot>(&m)) {
        o << " type " << p->meetingType << " starting " << p->isStarting;
    } else if (auto *p = RoomMessagePayload<KRCMeetingItem>(&m)) {
        o << " item " << S(p->meetingNumber);
    } else if (auto *p = RoomMessagePayload<int>(&m)) {
        // A bare int is the payload of the host-key start, which has no record of its own.
        o << " int " << *p;
    } else if (auto *p = RoomMessagePayload<KRCMTExitMeetingNot>(&m)) {
        o << " exit " << p->result << " reason " << p->reason;
    } else if (auto *p = RoomMessagePayload<KRCDataCenterRegionMessageNot>(&m)) {
        o << " region '" << S(p->message) << "' '" << S(p->learnMoreURL) << "'";
    } else {
        // No row expects this text, so a payload outside the chain fails its row with a readable
        // message.
        o << " unexpected payload type";
    }
    return o.str();
}

// Watches the meeting channel of room-M with Describe as the formatter, so `posted` receives one
// Describe line for each message. The parser manager it feeds comes from the base fixture, as in
// the tests of the other channels.
class MeetingFlowParser : public krctest::ParserFixture {
protected:
    void SetUp() override { Watch("room-M", KRCChannel::kMeeting, Describe); }
};

using parsertest::Feed;
using parsertest::MtNot;
using parsertest::MtRes;
using parsertest::PtNot;
using parsertest::PtRes;

// One row of the table: an envelope to feed and what must come of it. The text in `posted` has to
// match in full, while `log` needs to match only a part of some line.
struct Case {
    const char *name;
    // Called with the manager; it delivers its envelope and returns whether the manager handled
    // it.
    Feed feed;
    std::string posted; // empty: nothing is posted and the manager reports the message unhandled
    std::string log;    // part of a line that must be written, a trailing blank marks the line's end ("": none)
};

// Builds a successful response that echoes the whole request. Rows about a missing part call this
// first and then clear that one part, so nothing else can be the reason for the refusal.
void StartPmi(pb::PTResponseProto &r, int startType, bool withItem) {
    r.mutable_common_res()->set_result(0);
    r.mutable_pt_request_data()->set_request_id("req-1");
    auto *s = r.mutable_pt_request_data()->mutable_start_pmi();
    s->set_meeting_number("111222333");
    // The sent type is not the one posted: 0 becomes 1, while 2 and 3 stay as they are. An
    // out-of-range 7 falls back to 1, the normal meeting. Type 0 is posted only when the request
    // is not echoed at all.
    s->set_start_type(startType);
    // The item is optional in the echo; without it the response is still posted and its line ends
    // in `item -`.
    if (withItem) s->mutable_meeting_list_item()->set_meeting_number("111222333");
}

// Fills all five fields. The connect error and the meeting end carry the same message type, so
// both rows use this helper, though the end record shows just two of the fields.
void MeetingError(pb::MeetingErrorInfo *e) {
    e->set_error_code(1006);
    e->set_error_info("wrong passcode");
    e->set_error_title("Cannot join");
    e->set_error_desc_link("https://help.example/1006");
    e->set_leave_reason(4);
}

// Takes a plain int so that rows can send values outside the enum. Both 4 and -2 are posted as
// status 0, and the log line names the number that was sent.
void CallStatus(pb::PTNotificationProto &n, int value) {
    n.mutable_meeting_status()->mutable_status()->set_meeting_status(
        static_cast<pb::PTMeetingStatus::PTCallStatus>(value));
}

// The posted type is one higher than the sent one for the known values: 0 gives 1 and 1 gives 2.
// The unknown 9 is posted as 1, and the log keeps the raw number.
void GoingToBe(pb::PTNotificationProto &n, int type, bool starting) {
    n.mutable_going_to_be_in_meeting()->set_meeting_type(
        static_cast<decltype(n.going_to_be_in_meeting().meeting_type())>(type));
    // The flag is left out when false, so the rows expecting `starting 0` also show that an absent
    // flag reads as 0 and does not stop the posting.
    if (starting) n.mutable_going_to_be_in_meeting()->set_is_starting(true);
}

// A reason of -1 means that the field is not sent at all, which the parser reports as Default with
// reason 0. An out-of-range 5 is also posted as reason 0, but the log names it, so the two cases
// can be told apart there.
void Exit(pb::MeetingNotificationProto &n, int result, int reason) {
    n.mutable_exit_meeting()->set_result(result);
    if (reason >= 0 || reason < -1)
        n.mutable_exit_meeting()->set_reason(static_cast<pb::ExitMeetingNOT::Reason>(reason));
}

} // namespace

// Feeds each envelope to the manager and checks three results together: whether it was handled,
// what was posted and what was logged. A refused message must post nothing and, in these rows, say
// which part was absent or which event was not handled.
TEST_F(MeetingFlowParser, NotificationsInRecordsOut) {
    // MtRes and MtNot rows post names starting with KRCMeetingEvent, PtRes and PtNot rows names
    // starting with KRCPtEvent. The number after the slash is the kind: 2 for a response, 3 for a
    // notification. Where a sub-message can be missing at several depths, there is a row for each
    // depth, told apart by the logged text.
    const std::vector<Case> cases = {
        // generic acknowledgements of meeting commands
        {"ack exit with request id",
         MtRes(2,
               [](auto &r) {
                   // The request id is optional here: the acknowledgements below send none and are
                   // posted with an empty id. What they need is common_res with a result. The
                   // event number is translated to a command, so 2 gives 6, both 47 and 72 give
                   // 23, and event 5, which has no command, is still posted with 0.
                   r.mutable_common_res()->set_result(0);
                   r.mutable_meeting_request_data()->set_request_id("mt-9");
               }),
         "KRCMeetingEventCommonResponse/2: res 0 cmd 6 id 'mt-9'", "result of "},
        {"ack wall view is a layout change", MtRes(3, [](auto &r) { r.mutable_common_res()->set_result(2); }),
         "KRCMeetingEventCommonResponse/2: res 2 cmd 9 id ''", ""},
        {"ack pin share 47", MtRes(47, [](auto &r) { r.mutable_common_res()->set_result(0); }),
         "KRCMeetingEventCommonResponse/2: res 0 cmd 23 id ''", ""},
        {"ack pin share 72", MtRes(72, [](auto &r) { r.mutable_common_res()->set_result(0); }),
         "KRCMeetingEventCommonResponse/2: res 0 cmd 23 id ''", ""},
        {"ack of an event without command", MtRes(5, [](auto &r) { r.mutable_common_res()->set_result(7); }),
         "KRCMeetingEventCommonResponse/2: res 7 cmd 0 id ''", "unhandled meeting command response = "},
        {"ack without common_res", MtRes(2, [](auto &) {}), "", "commonResponse is absent"},
        {"ack without result", MtRes(2, [](auto &r) { r.mutable_common_res(); }), "", "result is absent"},
        {"meeting response not acknowledged generically",
         MtRes(8, [](auto &r) { r.mutable_common_res()->set_result(0); }), "", "unhandled meeting response event = "},
        // starting a personal meeting
        {"start pmi normal with item", PtRes(2, [](auto &r) { StartPmi(r, 0, true); }),
         "KRCPtEventStartPMI/2: pmi 0 cmd 5 id 'req-1' number '111222333' type 1 item 111222333", ""},
        {"start pmi sharing", PtRes(2, [](auto &r) { StartPmi(r, 2, false); }),
         "KRCPtEventStartPMI/2: pmi 0 cmd 5 id 'req-1' number '111222333' type 2 item -", ""},
        {"start pmi callout", PtRes(2, [](auto &r) { StartPmi(r, 3, false); }),
         "KRCPtEventStartPMI/2: pmi 0 cmd 5 id 'req-1' number '111222333' type 3 item -", ""},
        {"start pmi out-of-range type", PtRes(2, [](auto &r) { StartPmi(r, 7, false); }),
         "KRCPtEventStartPMI/2: pmi 0 cmd 5 id 'req-1' number '111222333' type 1 item -", ""},
        {"start pmi without echoed request", PtRes(2, [](auto &r) { r.mutable_common_res()->set_result(3); }),
         "KRCPtEventStartPMI/2: pmi 3 cmd 5 id '' number '' type 0 item -", ""},
        {"start pmi echo without request id",
         PtRes(2,
               [](auto &r) {
                   // Once the request is echoed, its id is required. With no echo at all, the row
                   // above still posts, with empty texts and type 0.
                   StartPmi(r, 0, false);
                   r.mutable_pt_request_data()->clear_request_id();
               }),
         "", "request_id is absent"},
        {"start pmi echo without start_pmi",
         PtRes(2,
               [](auto &r) {
                   // The request id stays in place here, so the missing start_pmi alone is what
                   // stops the posting.
                   StartPmi(r, 0, false);
                   r.mutable_pt_request_data()->clear_start_pmi();
               }),
         "", "start_pmi is absent"},
        {"start pmi without common_res", PtRes(2, [](auto &) {}), "", "common_res is absent"},
        {"start pmi notification", PtNot(2, [](auto &n) { n.mutable_start_instant()->set_is_success(true); }),
         "KRCPtEventStartPMI/3: success 1 code 0", ""},
        {"start pmi notification failed",
         PtNot(2,
               [](auto &n) {
                   // A flag sent as false is a real answer and is posted together with its code.
                   // Only a flag that was not sent stops the message, as the next row shows.
                   n.mutable_start_instant()->set_is_success(false);
                   n.mutable_start_instant()->set_result_code(3001);
               }),
         "KRCPtEventStartPMI/3: success 0 code 3001", ""},
        {"start pmi notification without flag", PtNot(2, [](auto &n) { n.mutable_start_instant(); }), "",
         "is_success is absent"},
        {"start pmi notification without sub-message", PtNot(2, [](auto &) {}), "", "startPmi is absent"},
        // starting a scheduled meeting
        {"start meeting with item",
         PtRes(3,
               [](auto &r) {
                   // Follows the same rules as the personal meeting: result, echoed id and the
                   // echoed request are read in one response.
                   r.mutable_common_res()->set_result(0);
                   r.mutable_pt_request_data()->set_request_id("req-2");
                   r.mutable_pt_request_data()->mutable_start_meeting()->mutable_meeting_item()->set_meeting_number(
                       "444");
               }),
         "KRCPtEventStartMeeting/2: start 0 cmd 6 id 'req-2' item 444", ""},
        {"start meeting echo without start_meeting",
         PtRes(3,
               [](auto &r) {
                   // An echo that has its id but lacks start_meeting is refused, even though the
                   // result itself was sent.
                   r.mutable_common_res()->set_result(0);
                   r.mutable_pt_request_data()->set_request_id("req-2");
               }),
         "", "start_meeting is absent"},
        // connect errors and the end of a meeting
        {"connect error full", PtNot(8, [](auto &n) { MeetingError(n.mutable_meeting_error()->mutable_error_info()); }),
         "KRCPtEventConnectMeetingError/3: error 1006 'wrong passcode' 'Cannot join' 'https://help.example/1006' "
         "leave 4",
         "parsing ConnectMeetingErrorNotification, errorNumber = 1006, errorInfo = wrong passcode, errorTitle = "
         "Cannot join, errorDescLink = https://help.example/1006, leave reason = 4"},
        {"connect error number only",
         PtNot(8, [](auto &n) { n.mutable_meeting_error()->mutable_error_info()->set_error_code(12); }),
         "KRCPtEventConnectMeetingError/3: error 12 '' '' '' leave 0",
         "parsing ConnectMeetingErrorNotification, errorNumber = 12 "},
        {"connect error without info", PtNot(8, [](auto &n) { n.mutable_meeting_error(); }), "", "errorInfo is absent"},
        {"meeting end", PtNot(9, [](auto &n) { MeetingError(n.mutable_meeting_end()->mutable_end_info()); }),
         "KRCPtEventMeetingEndInfo/3: end 1006 'wrong passcode'", ""},
        {"meeting end without info", PtNot(9, [](auto &n) { n.mutable_meeting_end(); }), "",
         "MeetingErrorInfo is absent"},
        {"meeting end without sub-message", PtNot(9, [](auto &) {}), "", "meetingEndInfoNot is absent"},
        // call status
        {"call status connecting", PtNot(10, [](auto &n) { CallStatus(n, 1); }), "KRCPtEventCallStatus/3: status 1",
         "meeting status = ConnectingMeeting"},
        {"call status logged out", PtNot(10, [](auto &n) { CallStatus(n, 3); }), "KRCPtEventCallStatus/3: status 3",
         ""},
        {"call status out of range", PtNot(10, [](auto &n) { CallStatus(n, 4); }), "KRCPtEventCallStatus/3: status 0",
         "unknown meeting status = 4"},
        {"call status negative", PtNot(10, [](auto &n) { CallStatus(n, -2); }), "KRCPtEventCallStatus/3: status 0",
         "unknown meeting status = -2"},
        {"call status without status", PtNot(10, [](auto &n) { n.mutable_meeting_status(); }), "", "status is absent"},
        {"call status without value", PtNot(10, [](auto &n) { n.mutable_meeting_status()->mutable_status(); }), "",
         "meetingStatus is absent"},
        // going to be in a meeting
        {"going to be in a normal meeting", PtNot(42, [](auto &n) { GoingToBe(n, 0, true); }),
         "KRCPtEventGoingToBeInMeeting/3: type 1 starting 1",
         "Going to be in meeting, meeting type: Normal Meeting, is starting: true"},
        {"going to be in a sharing meeting", PtNot(42, [](auto &n) { GoingToBe(n, 1, false); }),
         "KRCPtEventGoingToBeInMeeting/3: type 2 starting 0", ""},
        {"going to be in an unknown meeting", PtNot(42, [](auto &n) { GoingToBe(n, 9, false); }),
         "KRCPtEventGoingToBeInMeeting/3: type 1 starting 0", "Unknown meeting type ( 9 )"},
        {"going to be without type", PtNot(42, [](auto &n) { n.mutable_going_to_be_in_meeting(); }), "",
         "meeting_type is absent"},
        // third-party invitation and host-key start
        {"asked to join a third-party meeting",
         PtNot(69,
               [](auto &n) {
                   // The meeting item is posted as the payload itself, not wrapped in another
                   // record, so Describe prints it through its plain item branch.
                   n.mutable_ask_to_join_third_party_meeting()->mutable_third_party_meeting_item()->set_meeting_number(
                       "tp-5");
               }),
         "KRCPtEventAskToJoinThirdPartyMeeting/3: item tp-5", ""},
        {"asked to join without item", PtNot(69, [](auto &n) { n.mutable_ask_to_join_third_party_meeting(); }), "",
         "third_party_meeting_item is absent"},
        {"host key start", PtNot(102, [](auto &n) { n.mutable_start_meeting_with_hostkey()->set_start_result(2); }),
         "KRCPtEventStartMeetingWithHostKey/3: int 2", "parsing StartMeetingWithHostKeyNotification, result = 2"},
        {"host key start without result", PtNot(102, [](auto &n) { n.mutable_start_meeting_with_hostkey(); }), "",
         "start_result is absent"},
        // leaving
        {"exit default", MtNot(2, [](auto &n) { Exit(n, 0, -1); }), "KRCMeetingEventExitMeeting/3: exit 0 reason 0",
         "parsing exitMeetingNotification, result = 0, reason = Default"},
        {"exit to breakout room", MtNot(2, [](auto &n) { Exit(n, 0, 1); }),
         "KRCMeetingEventExitMeeting/3: exit 0 reason 1", ""},
        {"exit out-of-range reason", MtNot(2, [](auto &n) { Exit(n, 3, 5); }),
         "KRCMeetingEventExitMeeting/3: exit 3 reason 0", "reason = unknownExitMeetingReason(5)"},
        {"exit without result", MtNot(2, [](auto &n) { n.mutable_exit_meeting(); }), "", "result is absent"},
        {"exit without sub-message", MtNot(2, [](auto &) {}), "", "exitMeeting is absent"},
        // data-centre region
        {"region with link",
         MtNot(76,
               [](auto &n) {
                   // The text is the required part. The row below sends a link alone and expects
                   // nothing to be posted.
                   n.mutable_data_center_region_message()->set_data_center_region_message("EU only");
                   n.mutable_data_center_region_message()->set_learn_more_url("https://help.example/dc");
               }),
         "KRCMeetingEventDataCenterRegion/3: region 'EU only' 'https://help.example/dc'",
         "learn more url is https://help.example/dc"},
        {"region without text",
         MtNot(76, [](auto &n) { n.mutable_data_center_region_message()->set_learn_more_url("x"); }), "",
         "data_center_region_message is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share the fixture, so lines left from the row before would break the exact
        // comparison below.
        posted.clear();
        // A new capture for each row keeps a line logged by an earlier row from satisfying this
        // one.
        logging::ScopedLogCapture capture;
        const bool handled = c.feed(manager);
        // An empty expectation demands both signs of refusal, since a parser could report a
        // message unhandled and still have posted it.
        if (c.posted.empty()) {
            EXPECT_FALSE(handled);
            // The streamed text is evaluated only when the check fails, which means `posted` has
            // an element, so front() is never called on an empty list.
            EXPECT_TRUE(posted.empty()) << posted.front();
        } else {
            EXPECT_TRUE(handled);
            // The whole list is compared, so a second posting of the same event fails the row too.
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        }
        // The trailing blank in a fragment matters: `errorNumber = 12 ` matches only if nothing
        // such as a comma follows the number, which shows that texts not sent are not logged
        // either.
        if (!c.log.empty()) {
            bool found = false;
            for (const auto &line : capture.Lines())
                found = found || line.text.find(c.log) != std::string::npos;
            EXPECT_TRUE(found) << c.log;
        }
        // Every line a handler writes, the posting's among them, ends with its blank.
        for (const auto &line : capture.Lines())
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
    }
}

// Kept out of the table because it checks how many lines are logged, not just that one is there.
// With meeting_error missing altogether the handler gives no reason, unlike the row where the
// sub-message is there but its error info is not.
TEST_F(MeetingFlowParser, ConnectErrorWithoutSubMessageIsSilent) {
    pb::PTNotificationProto n;
    n.set_type(static_cast<decltype(n.type())>(8));
    logging::ScopedLogCapture capture;
    EXPECT_FALSE(manager.ParsePTNotificationProto(n));
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(capture.Lines().size(), 1u) << "only the dispatch names the event";
    EXPECT_NE(capture.Lines()[0].text.find("ParsePTNotificationProto"), std::string::npos) << capture.Lines()[0].text;
    EXPECT_TRUE(posted.empty());
}

// Each room has its own notification center. The fixture watches room-M, this test adds an
// observer for the same channel in room-N, and one message is parsed.
TEST_F(MeetingFlowParser, ObserversOfAnotherRoomSeeNothing) {
    int other = 0;
    int seen = 0;
    KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-N")->AddObserver(
        KRCChannel::kMeeting, &other, [&](KRCNotification *) { ++seen; });
    pb::MeetingNotificationProto n;
    n.set_type(static_cast<decltype(n.type())>(2));
    // The result must be set: an exit message without it is refused, and then neither room would
    // see anything.
    n.mutable_exit_meeting()->set_result(0);
    EXPECT_TRUE(manager.ParseMTNotificationProto(n));
    // This posting in room-M gives the zero below its meaning: the message did go out, but not to
    // room-N.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(seen, 0);
}

} // namespace meeting_flow_parser_test
