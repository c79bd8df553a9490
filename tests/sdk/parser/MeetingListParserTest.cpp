// What a room says about its calendar, routed by the parser manager and posted on "nnMeetingList":
// notifications and responses in, one record (or nothing, with the missing part logged) out.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCMeetingListRecords.h"
#include "Util/KRCNotificationCenter.h"

#include "ParserFixture.h"

namespace meeting_list_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// One posted message as text: "<event name>/<kind>: <payload>".
std::string Describe(const KRCMessage *m) {
    // The result is plain text, so one string comparison covers the event name, the message kind
    // and the payload together, and a failed expectation prints both sides readably.
    std::ostringstream os;
    os << m->eventName << "/" << m->messageType << ": ";
    // The payload's type picks the branch, not the event name: a lookup that yields a null pointer
    // falls through to the next one. A new payload type needs its own branch here before a row can
    // expect it.
    if (const auto *list = RoomMessagePayload<KRCMeetingList>(m)) {
        os << "result " << list->result << " [";
        for (const auto &item : list->meetingItems)
            os << item.meetingNumber.c_str() << "|" << item.meetingName.c_str() << ";";
        os << "]";
    } else if (const auto *res = RoomMessagePayload<KRCUpcomingMeetingAlertRes>(m)) {
        os << "result " << res->result << " id " << res->requestID.c_str() << " phase " << res->phase << " item "
           << res->meetingItem.meetingNumber.c_str();
    } else if (const auto *value = RoomMessagePayload<unsigned int>(m)) {
        // Schedule and delete results arrive as a bare unsigned int, so a room result of -1 is
        // expected as 4294967295 and not as -1.
        os << *value;
    } else if (const auto *transfers = RoomMessagePayload<std::vector<KRCTransferMeetingInfo>>(m)) {
        for (const auto &t : *transfers)
            os << "[" << t.deviceName.c_str() << "," << t.deviceID.c_str() << "," << t.resource.c_str() << ","
               << t.deviceType << "," << t.meetingTopic.c_str() << "," << t.meetingNumber.c_str() << ","
               << t.hostName.c_str() << "]";
    } else if (const auto *release = RoomMessagePayload<KRCAutoReleaseMeetingNot>(m)) {
        // The item is optional, so has_value() is asked before Get(); "-" marks a notice that came
        // without a meeting.
        os << "show " << release->isShow << " item "
           << (release->meetingItem.has_value() ? release->meetingItem.Get().meetingNumber.str() : std::string("-"));
    } else {
        // No row expects this text, so a payload of an unlisted type fails the comparison instead
        // of passing unnoticed.
        os << "unexpected payload";
    }
    return os.str();
}

class MeetingListParser : public krctest::ParserFixture {
protected:
    // The message is turned into text inside the callback, so the test keeps no pointer to it
    // afterwards. The fixture's posted vector collects the texts over a whole test, which is why
    // the loops below empty it before each row.
    void SetUp() override {
        Observe("room-L", KRCChannel::kMeetingList, [this](const KRCMessage *m) { posted.push_back(Describe(m)); });
    }
};

// A null argument leaves the field unset, which is how a row builds a partial item; passing ""
// would set the field to an empty text instead.
void Item(pb::PTMeetingListItem *item, const char *number, const char *name) {
    if (number) item->set_meeting_number(number);
    if (name) item->set_meeting_name(name);
}

// Builds one device whose meetings are numbered from zero: with meetings = 2 it gets topic0/90 and
// topic1/91. A null name leaves device_name unset while the id becomes "id-x", so the name is the
// one device field missing. Without withHost the host stays unset and prints as an empty last
// column.
void Device(pb::TransferMeetingInfoList *list, const char *name, int type, int meetings, bool withHost = true) {
    auto *d = list->add_transfer_meeting_infos();
    if (name) d->set_device_name(name);
    d->set_device_id(std::string("id-") + (name ? name : "x"));
    d->set_resource("res");
    d->set_device_type(type);
    for (int i = 0; i < meetings; ++i) {
        auto *m = d->add_meeting_items();
        m->set_meeting_topic("topic" + std::to_string(i));
        m->set_meeting_number("9" + std::to_string(i));
        if (withHost) m->set_host_name("host");
    }
}

// One table row: event is the wire number put into the notification's type, and fill adds the
// sub-message belonging to it. An empty posted also means that the manager must report the
// notification as not handled. Each entry of logs is matched up to the end of its line.
struct Case {
    const char *name;
    int event;
    std::function<void(pb::PTNotificationProto &)> fill;
    std::string posted; // empty: nothing posted
    std::vector<std::string> logs;
};

} // namespace

TEST_F(MeetingListParser, NotificationsInRecordsOut) {
    // For most events the rows go from complete input down to a missing field and a missing
    // sub-message, because the two absences are logged with different texts. A row that fills
    // nothing still carries its type, so it reaches the handler and fails there.
    const std::vector<Case> cases = {
        {"failed list without items or code",
         5,
         [](auto &n) { n.mutable_list_meeting()->set_is_success(false); },
         "KRCPtEventListMeeting/3: result -1 []",
         {"list meeting failed"}},
        {"room code wins over the flag",
         5,
         [](auto &n) {
             // Flag and code disagree on purpose: success is true, yet the posted result is 7.
             // Without a code the flag decides, giving -1 for false in the row above and 0 for
             // true in the row below.
             n.mutable_list_meeting()->set_is_success(true);
             n.mutable_list_meeting()->set_result_code(7);
         },
         "KRCPtEventListMeeting/3: result 7 []",
         {"list meeting return 7"}},
        {"three items in wire order, a partial one kept",
         5,
         [](auto &n) {
             // The middle item has a name but no number. It must stay in its place with an empty
             // number, printed as "|partial;", and must not stop the third item from being read.
             auto *l = n.mutable_list_meeting();
             l->set_is_success(true);
             Item(l->mutable_list()->add_meetings(), "1", "first");
             Item(l->mutable_list()->add_meetings(), nullptr, "partial");
             Item(l->mutable_list()->add_meetings(), "3", "third");
         },
         "KRCPtEventListMeeting/3: result 0 [1|first;|partial;3|third;]",
         {"list meeting success"}},
        {"list without its success flag", 5, [](auto &n) { n.mutable_list_meeting(); }, "", {"isSuccess is absent"}},
        {"list without sub-message", 5, [](auto &) {}, "", {"listMeeting is absent"}},
        {"schedule failed",
         54,
         [](auto &n) { n.mutable_schedule_canlendar_event()->set_result(-1); },
         "KRCPtEventScheduleCalendarEvent/3: 4294967295",
         {"schedule calendar event fail"}},
        {"schedule done",
         54,
         [](auto &n) { n.mutable_schedule_canlendar_event()->set_result(0); },
         "KRCPtEventScheduleCalendarEvent/3: 0",
         {"schedule calendar event success"}},
        {"schedule without result",
         54,
         [](auto &n) { n.mutable_schedule_canlendar_event(); },
         "",
         {"result is absent"}},
        {"schedule without sub-message", 54, [](auto &) {}, "", {"schedule_canlendar_event is absent"}},
        {"delete result printed unsigned",
         55,
         [](auto &n) { n.mutable_delete_canlendar_event()->set_result(-1); },
         "KRCPtEventDeleteCalendarEvent/3: 4294967295",
         {"delete calendar event result 4294967295"}},
        {"delete without sub-message", 55, [](auto &) {}, "", {"delete_canlendar_event is absent"}},
        {"two devices, two meetings each, device by device",
         107,
         [](auto &n) {
             // The nested list comes out flat: two devices with two meetings each make four
             // records, with the device's fields repeated in each one. Both of a's records come
             // before b's.
             auto *l = n.mutable_list_transfer_meeting()->mutable_meeting_info_list();
             Device(l, "a", 4, 2);
             Device(l, "b", 1, 2);
         },
         "KRCPtEventTransferMeeting/3: [a,id-a,res,4,topic0,90,host][a,id-a,res,4,topic1,91,host]"
         "[b,id-b,res,1,topic0,90,host][b,id-b,res,1,topic1,91,host]",
         {}},
        {"a device without name drops its meetings; codes out of range are 0",
         107,
         [](auto &n) {
             // The nameless device yields no record, but its two meetings log the missing name
             // twice, which is counted at the end of the loop. Device c has type 5, which is
             // posted as 0, and no host. Device d has no meetings and so adds no record at all.
             auto *l = n.mutable_list_transfer_meeting()->mutable_meeting_info_list();
             Device(l, nullptr, 4, 2);
             Device(l, "c", 5, 1, false);
             Device(l, "d", -1, 0);
         },
         "KRCPtEventTransferMeeting/3: [c,id-c,res,0,topic0,90,]",
         {"device_name is absent"}},
        {"transfer list without data",
         107,
         [](auto &n) { n.mutable_list_transfer_meeting(); },
         "",
         {"listTransferMeetingNot has no data"}},
        {"transfer without sub-message", 107, [](auto &) {}, "", {"transfer meeting notification is absent"}},
        {"auto-release hidden, no item",
         137,
         [](auto &n) { n.mutable_auto_release_alert()->set_show(false); },
         "KRCPtEventAutoReleaseMeeting/3: show 0 item -",
         {"AutoReleaseMeetingNot: isShow = false"}},
        {"auto-release shown with its meeting",
         137,
         [](auto &n) {
             n.mutable_auto_release_alert()->set_show(true);
             Item(n.mutable_auto_release_alert()->mutable_meeting_item(), "42", "m");
         },
         "KRCPtEventAutoReleaseMeeting/3: show 1 item 42",
         {"AutoReleaseMeetingNot: isShow = true"}},
        {"auto-release without show flag",
         137,
         [](auto &n) { n.mutable_auto_release_alert(); },
         "",
         {"show is absent"}},
        {"auto-release without sub-message", 137, [](auto &) {}, "", {"auto_release_alert is absent"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        // A fresh message for each row keeps fields set by an earlier row from leaking into this
        // one.
        pb::PTNotificationProto n;
        n.set_type(static_cast<pb::PTRequestProto::PtEvent>(c.event));
        c.fill(n);
        // The capture starts after the message is built and right before the parse, and it ends
        // with the row, so the lines checked below belong to this one call.
        logging::ScopedLogCapture capture;
        const bool handled = manager.ParsePTNotificationProto(n);
        if (c.posted.empty()) {
            EXPECT_FALSE(handled);
            EXPECT_TRUE(posted.empty());
        } else {
            EXPECT_TRUE(handled);
            // Comparing with a one-element vector checks the count as well: the same record posted
            // twice fails here.
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        }
        // The added blank pins the end of the line, since handler lines end with one. "list
        // meeting return 7 " would not match a line that ends in "return 70 ".
        for (const auto &line : c.logs)
            EXPECT_TRUE(capture.Contains(line + " ")) << line;
        for (const auto &line : capture.Lines())
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
        // The row is found by a part of its name, so renaming it without changing this text would
        // skip the count. Two lines are expected because the nameless device has two meetings.
        if (std::string(c.name).find("device without name") != std::string::npos) {
            EXPECT_EQ(capture.Count("device_name is absent"), 2u);
        }
    }
}

// A response reports only a result of its own; the request id, phase and meeting item come from
// the copy of the request it carries back. The rows therefore take away one part of that copy at a
// time and check which absence is logged.
TEST_F(MeetingListParser, UpcomingAlertAnswersCarryTheEchoedRequest) {
    struct AlertCase {
        const char *name;
        std::function<void(pb::PTResponseProto &)> fill;
        std::string posted;
        std::string log;
    };
    // A negative phase leaves the field unset, but the Item call still creates the alert
    // sub-message. The "no phase" row thus reaches the phase check instead of failing earlier as a
    // missing alert. Result 3 is used so that a nonzero result is seen to pass through unchanged.
    auto echoed = [](pb::PTResponseProto &r, int phase) {
        r.mutable_common_res()->set_result(3);
        auto *req = r.mutable_pt_request_data();
        req->set_request_id("room-L@t");
        if (phase >= 0)
            req->mutable_meeting_alert()->set_phase(
                static_cast<pb::UpcomingMeetingAlertREQ::UpcomingMeetingAlertPhase>(phase));
        Item(req->mutable_meeting_alert()->mutable_meeting_item(), "77", "m");
    };
    const std::vector<AlertCase> cases = {
        {"shown during the meeting", [&](auto &r) { echoed(r, 2); },
         "KRCPtEventUpcomingMeetingAlert/2: result 3 id room-L@t phase 2 item 77",
         "parseUpcomingMeetingAlertRES: result = 3, requestID = room-L@t, phase = "
         "upcomingMeetingAlertPhaseDuringMeeting"},
        {"phase 3 is read as close", [&](auto &r) { echoed(r, 3); },
         "KRCPtEventUpcomingMeetingAlert/2: result 3 id room-L@t phase 0 item 77",
         ", phase = upcomingMeetingAlertPhaseClose"},
        {"no phase", [&](auto &r) { echoed(r, -1); }, "", "phase is absent"},
        {"no echoed alert",
         [](auto &r) {
             // The request id is set here so that the missing alert is the only thing left to
             // complain about. The next row lacks both the id and the alert, and the id is the one
             // expected in the log.
             r.mutable_common_res()->set_result(0);
             r.mutable_pt_request_data()->set_request_id("x");
         },
         "", "meeting_alert is absent"},
        {"no request id",
         [](auto &r) {
             r.mutable_common_res()->set_result(0);
             r.mutable_pt_request_data();
         },
         "", "request_id is absent"},
        {"no result", [](auto &r) { r.mutable_common_res(); }, "", "result is absent"},
        {"no common answer", [](auto &) {}, "", "common_res is absent"},
    };
    for (const AlertCase &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        pb::PTResponseProto r;
        r.set_type(pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT);
        c.fill(r);
        logging::ScopedLogCapture capture;
        // The posted text decides the return value too: a response counts as handled exactly when
        // the row expects a record.
        EXPECT_EQ(manager.ParsePTResponseProto(r), !c.posted.empty());
        EXPECT_EQ(posted, c.posted.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.posted});
        EXPECT_TRUE(capture.Contains(c.log + " ")) << c.log;
        for (const auto &line : capture.Lines())
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
    }

    // Without the echoed request nothing is posted and the parser says nothing of it.
    posted.clear();
    // The answer itself is present here, unlike in the "no common answer" row, and only the echoed
    // request is missing. That row must log an absence, while this message must fail without
    // logging one.
    pb::PTResponseProto bare;
    bare.set_type(pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT);
    bare.mutable_common_res()->set_result(0);
    logging::ScopedLogCapture capture;
    EXPECT_FALSE(manager.ParsePTResponseProto(bare));
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(capture.Contains("is absent"));
}

} // namespace meeting_list_parser_test
