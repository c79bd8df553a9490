// The in-meeting request frame and the requests that start, join and leave meetings, read back
// from the bytes the room link receives.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>
#include <pmx/Time.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/IKRCRequestSink.h"
#include "Request/KRCRequestMeetingV2.h"
#include "RequestSteps.h"
#include "RequestTable.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

class RecordingSink : public IKRCRequestSink {
public:
    Pmx::CStringT<char> GetUUID() override { return "room-uuid-1"; }
    int OnSendData(const void *data, unsigned int length) override {
        sent.emplace_back(static_cast<const char *>(data), length);
        return accept;
    }
    pb::KaloPresenceMessage Last() const {
        pb::KaloPresenceMessage m;
        EXPECT_TRUE(!sent.empty() && m.ParseFromString(sent.back()));
        return m;
    }
    bool accept = true;
    std::vector<std::string> sent;
};

class MeetingLifecycleRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        request.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    RecordingSink sink;
    requesttest::RequestSteps<KRCRequestMeetingV2> request;
    int m_oldLevel = 0;
};

KRCMeetingItem Item(const char *number) {
    KRCMeetingItem item;
    item.meetingNumber = number;
    item.meetingName = "Weekly sync";
    return item;
}

// Every field present on the wire, in field order; the schema is built without text format.
std::string Str(const std::string &v) { return "\"" + v + "\""; }
std::string B(bool v) { return v ? "true" : "false"; }
std::string ListItem(const pb::PTMeetingListItem &i) {
    std::string o = "{";
    if (i.has_meeting_number()) o += " meeting_number: " + Str(i.meeting_number());
    if (i.has_meeting_name()) o += " meeting_name: " + Str(i.meeting_name());
    return o + " }";
}
std::string Body(const pb::KaloPresenceMessage &m) {
    std::string o;
    if (m.has_pt_request()) {
        const pb::PTRequestProto &r = m.pt_request();
        if (r.has_start_pmi()) {
            const auto &x = r.start_pmi();
            o += "start_pmi {";
            if (x.has_meeting_number()) o += " meeting_number: " + Str(x.meeting_number());
            if (x.has_duration()) o += " duration: " + std::to_string(x.duration());
            if (x.has_start_type()) o += " start_type: " + std::to_string(x.start_type());
            if (x.has_meeting_list_item()) o += " meeting_list_item " + ListItem(x.meeting_list_item());
            if (x.has_instant_meeting()) o += " instant_meeting: " + B(x.instant_meeting());
            o += " }";
        }
        if (r.has_start_meeting()) {
            const auto &x = r.start_meeting();
            o += "start_meeting {";
            if (x.has_meeting_number()) o += " meeting_number: " + Str(x.meeting_number());
            if (x.has_meeting_item()) o += " meeting_item " + ListItem(x.meeting_item());
            if (x.has_meeting_jmak()) o += " meeting_jmak: " + Str(x.meeting_jmak());
            if (x.has_auto_start_share()) o += " auto_start_share: " + B(x.auto_start_share());
            o += " }";
        }
        if (r.has_join_meeting()) {
            const auto &x = r.join_meeting();
            o += "join_meeting {";
            if (x.has_meeting_number()) o += " meeting_number: " + Str(x.meeting_number());
            if (x.has_url()) o += " url: " + Str(x.url());
            if (x.has_pmi_jid()) o += " pmi_jid: " + Str(x.pmi_jid());
            if (x.has_auto_start_share()) o += " auto_start_share: " + B(x.auto_start_share());
            o += " }";
        }
    }
    if (m.has_meeting_request() && m.meeting_request().has_exit_meeting()) {
        const auto &x = m.meeting_request().exit_meeting();
        o += "exit_meeting {";
        if (x.has_end()) o += " end: " + B(x.end());
        o += " }";
    }
    return o;
}

struct FrameCase {
    const char *name;
    std::function<bool(KRCRequestMeetingV2 &)> call;
    int envelopeType; // 0 room-level, 1 in-meeting
    int event;
    std::string body; // every field sent besides type and request id
    std::string log;
};

} // namespace

TEST_F(MeetingLifecycleRequests, FramesFieldByField) {
    const std::vector<FrameCase> cases = {
        {"start pmi, instant, no item", [](auto &r) { return r.StartPMI("1234567890", 60, {}, 1); }, 0, 2,
         "start_pmi { meeting_number: \"1234567890\" duration: 60 start_type: 0 instant_meeting: true }",
         "making request - startPMI, meetingNumber = ...67890, duration = 60"},
        {"start pmi, room-system call, empty number", [](auto &r) { return r.StartPMI("", 30, {}, 0); }, 0, 2,
         "start_pmi { duration: 30 start_type: 0 instant_meeting: false }",
         "making request - startPMI, meetingNumber = , duration = 30"},
        {"start pmi with item",
         [](auto &r) { return r.StartPMI("1234567", 45, Pmx::OptionalField<KRCMeetingItem>(Item("1234567")), 1); }, 0,
         2,
         "start_pmi { meeting_number: \"1234567\" duration: 45 start_type: 0 meeting_list_item { meeting_number: "
         "\"1234567\" meeting_name: \"Weekly sync\" } instant_meeting: true }",
         "meetingNumber = ...4567, duration = 45"},
        {"start scheduled meeting", [](auto &r) { return r.StartMeeting(Item("987654321"), 1); }, 0, 3,
         "start_meeting { meeting_number: \"987654321\" meeting_item { meeting_number: \"987654321\" meeting_name: "
         "\"Weekly sync\" } auto_start_share: true }",
         "making request - startMeeting, meeting number = ...54321, auto start share"},
        {"start scheduled meeting without number keeps the item", [](auto &r) { return r.StartMeeting(Item(""), 0); },
         0, 3, "start_meeting { meeting_item { meeting_name: \"Weekly sync\" } auto_start_share: false }",
         ", not auto start share"},
        {"join by number", [](auto &r) { return r.JoinMeeting("123456789", "", "", 0); }, 0, 4,
         "join_meeting { meeting_number: \"123456789\" auto_start_share: false }",
         "making request - joinMeeting, meeting number = ...56789 url = ***** jid = *****, not auto start share"},
        {"join by url", [](auto &r) { return r.JoinMeeting("", "https://join.example/j/1", "", 1); }, 0, 4,
         "join_meeting { url: \"https://join.example/j/1\" auto_start_share: true }", " url = ***** jid = *****"},
        {"join by jid", [](auto &r) { return r.JoinMeeting("", "", "pmi@conf.example", 0); }, 0, 4,
         "join_meeting { pmi_jid: \"pmi@conf.example\" auto_start_share: false }", ""},
        {"join with no target leaves the choice to the room", [](auto &r) { return r.JoinMeeting("", "", "", 1); }, 0,
         4, "join_meeting { auto_start_share: true }",
         "making request - joinMeeting, meeting number =  url = ***** jid = *****, auto start share"},
        {"leave", [](auto &r) { return r.ExitMeeting(0); }, 1, 2, "exit_meeting { end: false }",
         "making request - exitMeeting, end = 0"},
        {"end for all", [](auto &r) { return r.ExitMeeting(7); }, 1, 2, "exit_meeting { end: true }",
         "making request - exitMeeting, end = 7"},
    };
    const std::regex id("room-uuid-1@\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z");
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        sink.sent.clear();
        logging::ScopedLogCapture capture;
        EXPECT_TRUE(c.call(request));
        ASSERT_EQ(sink.sent.size(), 1u);
        const pb::KaloPresenceMessage m = sink.Last();
        EXPECT_EQ(static_cast<int>(m.type()), c.envelopeType);
        if (c.envelopeType == 0) {
            ASSERT_TRUE(m.has_pt_request());
            EXPECT_FALSE(m.has_meeting_request());
            EXPECT_EQ(static_cast<int>(m.pt_request().type()), c.event);
            EXPECT_TRUE(std::regex_match(m.pt_request().request_id(), id)) << m.pt_request().request_id();
        } else {
            ASSERT_TRUE(m.has_meeting_request());
            EXPECT_FALSE(m.has_pt_request());
            EXPECT_EQ(static_cast<int>(m.meeting_request().type()), c.event);
            EXPECT_TRUE(std::regex_match(m.meeting_request().request_id(), id)) << m.meeting_request().request_id();
        }
        EXPECT_EQ(Body(m), c.body);
        if (!c.log.empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        EXPECT_FALSE(capture.Contains("pmi@conf.example"));
        EXPECT_FALSE(capture.Contains("join.example"));
        requesttest::ExpectClosingBlanks(capture);
    }
}

TEST_F(MeetingLifecycleRequests, FalseWhenTheLinkDoesNotTakeTheRequest) {
    sink.accept = false;
    EXPECT_FALSE(request.ExitMeeting(0));
    EXPECT_FALSE(request.JoinMeeting("123456789", "", "", 0));
    EXPECT_EQ(sink.sent.size(), 2u);

    requesttest::RequestSteps<KRCRequestMeetingV2> unbound;
    EXPECT_FALSE(unbound.ExitMeeting(0));
    EXPECT_FALSE(unbound.StartPMI("123456789", 60, {}, 1));
    pb::KaloPresenceMessage envelope;
    ASSERT_NE(unbound.MakeMeetingRequestFromMessage(envelope), nullptr);
    EXPECT_FALSE(envelope.meeting_request().has_request_id());
}

// The id's time is the clock's, to the millisecond, also when requests follow each other within a second and when the
// clock steps back.
TEST_F(MeetingLifecycleRequests, TheRequestIdCarriesTheClocksTime) {
    Pmx::TestClock clock;
    const auto idAt = [&](int64_t ms) {
        clock.SetNow(Pmx::Time::FromMicrosecondsSinceEpoch(ms * 1000));
        pb::KaloPresenceMessage envelope;
        return request.MakeMeetingRequestFromMessage(envelope)->request_id();
    };
    const int64_t at = 1772694489000; // 2026-03-05T07:08:09Z
    EXPECT_EQ(idAt(at + 7), "room-uuid-1@2026-03-05T07:08:09.007Z");
    EXPECT_EQ(idAt(at + 999), "room-uuid-1@2026-03-05T07:08:09.999Z");
    EXPECT_EQ(idAt(at + 1000), "room-uuid-1@2026-03-05T07:08:10.000Z");
    EXPECT_EQ(idAt(at + 86400000 + 45), "room-uuid-1@2026-03-06T07:08:09.045Z");
    EXPECT_EQ(idAt(at + 120), "room-uuid-1@2026-03-05T07:08:09.120Z");
    EXPECT_EQ(idAt(0), "room-uuid-1@1970-01-01T00:00:00.000Z");
}
