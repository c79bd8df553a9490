// Calls from outside the room's meeting (incoming calls, local presentation, phone call-out) and the
// meeting statistics: envelopes routed by the parser manager, the records posted on "nnMeeting",
// and what is logged (personal data never in clear).

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCCallOutRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCMeetingCallRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStatisticsRecords.h"

#include "ParserFixture.h"

namespace meeting_call_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

std::string Call(const KRCIncomingCall &c) {
    std::ostringstream o;
    o << "call '" << S(c.callerJid) << "' '" << S(c.callerName) << "' '" << S(c.callerAvatarUrl) << "' '"
      << S(c.calleeJid) << "' '" << S(c.meetingId) << "' '" << S(c.password) << "' " << c.meetingOptions << " "
      << c.meetingNumber << " " << c.expireTime << " names";
    for (const auto &names : c.callerNames)
        for (const auto &[jid, name] : names)
            o << " " << S(jid) << "=" << S(name);
    return o.str();
}

std::string Describe(const KRCMessage &m) {
    std::ostringstream o;
    o << m.eventName << "/" << m.messageType << ":";
    if (auto *p = RoomMessagePayload<KRCIncomingCall>(&m)) {
        o << " " << Call(*p);
    } else if (auto *p = RoomMessagePayload<KRCIncomingCallRes>(&m)) {
        o << " res " << p->result << " id '" << S(p->requestId) << "' accepted " << p->accepted << " " << Call(p->call);
    } else if (auto *p = RoomMessagePayload<KRCTreatedIncomingCallNot>(&m)) {
        o << " treated " << p->accepted << " " << Call(p->call);
    } else if (auto *p = RoomMessagePayload<KRCStartLocalPresentMeetingNOT>(&m)) {
        o << " success " << p->success << " '" << S(p->meetingNumber) << "' '" << S(p->meetingPassword) << "'";
    } else if (auto *p = RoomMessagePayload<KRCStartLocalPresentRes>(&m)) {
        o << " res " << p->result << " cmd " << p->command << " id '" << S(p->requestId) << "' laptop "
          << p->forShareLaptop << " state " << p->initShareInstructionDisplayState;
    } else if (auto *p = RoomMessagePayload<KRCPSTNCallOutRes>(&m)) {
        o << " res " << p->result << " id '" << S(p->requestID) << "' cancel " << p->isCancel << " switch "
          << p->isSwitchToNormalMeeting << " '" << S(p->phoneNumber) << "' '" << S(p->userName) << "'";
    } else if (auto *p = RoomMessagePayload<KRCPSTNCallOutStatus>(&m)) {
        o << " status " << static_cast<int>(*p);
    } else {
        o << " unexpected payload type";
    }
    return o.str();
}

class MeetingCallParser : public krctest::ParserFixture {
protected:
    void SetUp() override {
        Observe("room-C", KRCChannel::kMeeting, [this](const KRCMessage *m) {
            if (!m) return;
            posted.push_back(Describe(*m));
            if (auto *p = RoomMessagePayload<KRCStatisticalInfo>(m)) stats.push_back(*p);
        });
    }
    static bool Logged(const logging::ScopedLogCapture &capture, const std::string &part) {
        for (const auto &line : capture.Lines())
            if ((line.text + " ").find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<KRCStatisticalInfo> stats;
};

using parsertest::Feed;
using parsertest::MtNot;
using parsertest::MtRes;
using parsertest::PtNot;
using parsertest::PtRes;

void FullCall(pb::IncomingVideoCallInfo *c) {
    c->set_callerjid("a1b2c3d4");
    c->set_callername("Ann");
    c->set_calleejid("room@x");
    c->set_meetingid("m-77");
    c->set_password("secret");
    c->set_avatarurl("https://a/x.png");
    c->set_meetingoptions(5);
    c->set_meetingnumber(123456789);
    c->set_expiretime(-30);
}

void AnswerCall(pb::PTResponseProto &r, bool decline) {
    r.mutable_common_res()->set_result(0);
    r.mutable_pt_request_data()->set_request_id("ans-1");
    r.mutable_pt_request_data()->mutable_answer_call()->set_decline(decline);
    FullCall(r.mutable_pt_request_data()->mutable_answer_call()->mutable_in_call());
}

void SharePresent(pb::PTResponseProto &r, bool laptop, int state) {
    r.mutable_common_res()->set_result(0);
    r.mutable_pt_request_data()->set_request_id("lp-1");
    auto *s = r.mutable_pt_request_data()->mutable_share_now();
    s->set_sharing_meeting(laptop);
    s->set_share_instruction_display_state(
        static_cast<pb::StartLocalPresentMeetingREQ::ShareInstructionDisplayState>(state));
}

void CallOut(pb::MeetingResponseProto &r, bool withSwitch, bool withPhone) {
    r.mutable_common_res()->set_result(0);
    r.mutable_meeting_request_data()->set_request_id("co-12345678");
    auto *c = r.mutable_meeting_request_data()->mutable_pstn_callout();
    c->set_iscancelcallout(false);
    if (withSwitch) c->set_isswitchtonormalmeeting(true);
    if (withPhone) c->set_phonenumber("+15550100");
    c->set_username("Bob");
}

void CallOutStatus(pb::MeetingNotificationProto &n, int value) {
    n.mutable_callout_status_changed()->set_call_out_status(
        static_cast<pb::PSTNCallOutStatusChangedNOT::CallOutStatus>(value));
}

const char *kFullCall =
    "call 'a1b2c3d4' 'Ann' 'https://a/x.png' 'room@x' 'm-77' 'secret' 5 123456789 -30 names a1b2c3d4=Ann";

struct Case {
    const char *name;
    Feed feed;
    bool handled;
    std::string posted; // empty: nothing posted
    std::string log;    // part of a line that must be written ("": none)
};

} // namespace

TEST_F(MeetingCallParser, CallsInRecordsOut) {
    const std::vector<Case> cases = {
        // incoming call
        {"incoming call", PtNot(22, [](auto &n) { FullCall(n.mutable_incoming_call()->mutable_call_info()); }), true,
         std::string("KRCPtEventKMIncomingCall/3: ") + kFullCall,
         "callerJid = ...c3d4, callerName = *****, callerAvatarUrl.length = 15, calleeJid = ...m@x, meetingId = "
         "*****, password.length = 6, meetingOptions = 5, meetingNumber = ...56789, expireTime = -30 "},
        {"incoming call with empty info", PtNot(22, [](auto &n) { n.mutable_incoming_call()->mutable_call_info(); }),
         true, "KRCPtEventKMIncomingCall/3: call '' '' '' '' '' '' 0 0 0 names =", ""},
        {"incoming call without info", PtNot(22, [](auto &n) { n.mutable_incoming_call(); }), false, "",
         "incoming_call_info is absent"},
        {"incoming call without sub-message", PtNot(22, [](auto &) {}), false, "", "incoming_call is absent"},
        // answer to accepting or declining
        {"answer accept", PtRes(22, [](auto &r) { AnswerCall(r, false); }), true,
         std::string("KRCPtEventKMIncomingCall/2: res 0 id 'ans-1' accepted 1 ") + kFullCall, ""},
        {"answer decline", PtRes(22, [](auto &r) { AnswerCall(r, true); }), true,
         std::string("KRCPtEventKMIncomingCall/2: res 0 id 'ans-1' accepted 0 ") + kFullCall, ""},
        {"answer without echoed request", PtRes(22, [](auto &r) { r.mutable_common_res()->set_result(0); }), true, "",
         ""},
        {"answer without decline flag",
         PtRes(22,
               [](auto &r) {
                   AnswerCall(r, false);
                   r.mutable_pt_request_data()->mutable_answer_call()->clear_decline();
               }),
         false, "", "is_decline is absent"},
        {"answer without call",
         PtRes(22,
               [](auto &r) {
                   AnswerCall(r, false);
                   r.mutable_pt_request_data()->mutable_answer_call()->clear_in_call();
               }),
         false, "", "in_call is absent"},
        {"answer without common_res", PtRes(22, [](auto &) {}), false, "", "common_res is absent"},
        // the room dealt with the call
        {"treated accepted",
         PtNot(38,
               [](auto &n) {
                   n.mutable_treated_call()->set_accepted(true);
                   FullCall(n.mutable_treated_call()->mutable_call_info());
               }),
         true, std::string("KRCPtEventTreatedIncomingCall/3: treated 1 ") + kFullCall, "KP has accepted the call"},
        {"treated without flag", PtNot(38, [](auto &n) { FullCall(n.mutable_treated_call()->mutable_call_info()); }),
         false, "", "accepted is absent"},
        {"treated without call", PtNot(38, [](auto &n) { n.mutable_treated_call()->set_accepted(false); }), false, "",
         "call_info is absent"},
        // local presentation
        {"local presentation started",
         PtNot(26,
               [](auto &n) {
                   n.mutable_start_local_present_meeting()->set_is_success(true);
                   n.mutable_start_local_present_meeting()->set_meeting_number("9988");
                   n.mutable_start_local_present_meeting()->set_meeting_password("pw12");
               }),
         true, "KRCPtEventStartLocalPresentation/3: success 1 '9988' 'pw12'", "passcode length = 4 "},
        {"local presentation failed, nothing else",
         PtNot(26, [](auto &n) { n.mutable_start_local_present_meeting()->set_is_success(false); }), true,
         "KRCPtEventStartLocalPresentation/3: success 0 '' ''", "start local present meeting notification: failed"},
        {"local presentation without success",
         PtNot(26, [](auto &n) { n.mutable_start_local_present_meeting()->set_meeting_number("1"); }), false, "",
         "is_success is absent"},
        {"presentation answer state 2", PtRes(26, [](auto &r) { SharePresent(r, true, 2); }), true,
         "KRCPtEventStartLocalPresentation/2: res 0 cmd 20 id 'lp-1' laptop 1 state 2", ""},
        {"presentation answer state 7", PtRes(26, [](auto &r) { SharePresent(r, false, 7); }), true,
         "KRCPtEventStartLocalPresentation/2: res 0 cmd 20 id 'lp-1' laptop 0 state 0", ""},
        {"presentation answer without echo", PtRes(26, [](auto &r) { r.mutable_common_res()->set_result(4); }), true,
         "KRCPtEventStartLocalPresentation/2: res 4 cmd 20 id '' laptop 0 state 0", ""},
        {"presentation answer without state",
         PtRes(26,
               [](auto &r) {
                   SharePresent(r, true, 1);
                   r.mutable_pt_request_data()->mutable_share_now()->clear_share_instruction_display_state();
               }),
         false, "", "init_shareinstruction_display_state is absent"},
        // phone call-out
        {"call-out answer", MtRes(26, [](auto &r) { CallOut(r, true, true); }), true,
         "KRCMeetingEventPSTNCallout/2: res 0 id 'co-12345678' cancel 0 switch 1 '+15550100' 'Bob'",
         "parsing PSTNCallOutRes: result = 0, requestID = ...345678, isCancel = 0, phoneNumber = *****, userName = "
         "*****, isSwitchToNormalMeeting = 1 "},
        {"call-out answer without phone", MtRes(26, [](auto &r) { CallOut(r, true, false); }), true,
         "KRCMeetingEventPSTNCallout/2: res 0 id 'co-12345678' cancel 0 switch 1 '' 'Bob'", ""},
        {"call-out answer without switch flag", MtRes(26, [](auto &r) { CallOut(r, false, true); }), false, "",
         "isswitchtonormalmeeting is absent"},
        {"call-out answer without echo", MtRes(26, [](auto &r) { r.mutable_common_res()->set_result(0); }), false, "",
         "meeting_request_data is absent"},
        {"call-out status 1", MtNot(26, [](auto &n) { CallOutStatus(n, 1); }), true,
         "KRCMeetingEventPSTNCallout/3: status 1", "callStatus = Calling "},
        {"call-out status 16", MtNot(26, [](auto &n) { CallOutStatus(n, 16); }), true,
         "KRCMeetingEventPSTNCallout/3: status 16", ""},
        {"call-out status 0", MtNot(26, [](auto &n) { CallOutStatus(n, 0); }), true,
         "KRCMeetingEventPSTNCallout/3: status 0", "unknowncallStatus(0)"},
        {"call-out status 17", MtNot(26, [](auto &n) { CallOutStatus(n, 17); }), true,
         "KRCMeetingEventPSTNCallout/3: status 0", "unknowncallStatus(17)"},
        {"call-out status absent", MtNot(26, [](auto &n) { n.mutable_callout_status_changed(); }), false, "",
         "call out status is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        logging::ScopedLogCapture capture;
        EXPECT_EQ(c.feed(manager), c.handled);
        if (c.posted.empty())
            EXPECT_TRUE(posted.empty()) << posted.front();
        else
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        if (!c.log.empty()) {
            EXPECT_TRUE(Logged(capture, c.log)) << c.log;
        }
        // The caller's name, the meeting id, the password and the phone number never reach the log; every line
        // ends with its blank.
        for (const auto &line : capture.Lines()) {
            for (const char *secret : {"Ann", "m-77", "secret", "+15550100", "Bob"})
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
        }
    }
}

TEST_F(MeetingCallParser, StatisticsKeepDefaultsForWhatTheRoomDidNotSend) {
    pb::MeetingNotificationProto n;
    n.set_type(static_cast<decltype(n.type())>(87));
    auto *info = n.mutable_statistical_info()->mutable_statistical_info();
    info->mutable_overall_info()->set_network_type(3);
    info->mutable_overall_info()->set_network_connection_type(2);
    auto *video = info->mutable_video_info()->mutable_quality_statistical_info()->mutable_video();
    video->set_fps_of_send(8589934622ULL); // a send rate past 32 bits
    auto *audio = info->mutable_audio_info()->mutable_quality_statistical_info()->mutable_audio();
    audio->add_rec_sample_rates(16000);
    audio->add_rec_sample_rates(48000);
    info->mutable_audio_info()->mutable_network_sending_status()->set_rtt(40);
    auto *peer = info->mutable_phone_info()->add_phone_peers();
    peer->set_peer_number("100");
    peer->mutable_network_receiving_status()->set_codec("opus");
    info->mutable_debug_info()->add_entries("one");
    info->mutable_debug_info()->add_entries("two");
    info->mutable_diagnostic_info();

    logging::ScopedLogCapture capture;
    ASSERT_TRUE(manager.ParseMTNotificationProto(n));
    ASSERT_EQ(stats.size(), 1u);
    const KRCStatisticalInfo &s = stats[0];
    EXPECT_EQ(posted, std::vector<std::string>{"KRCMeetingEventStatisticalInfo/3: unexpected payload type"});
    EXPECT_EQ(s.overallInfo.networkType, 3);
    EXPECT_EQ(s.overallInfo.netWorkConnectionType, -1);
    EXPECT_EQ(s.videoInfo.qualityStatisticalInfo.video.fpsOfSend, 8589934622ULL);
    EXPECT_EQ(s.videoInfo.qualityStatisticalInfo.video.widithOfMaxRecvVideo, UINT32_MAX);
    EXPECT_EQ(s.shareInfo.qualityStatisticalInfo.share.fpsOfSend, uint64_t{UINT32_MAX});
    EXPECT_EQ(s.audioInfo.qualityStatisticalInfo.audio.recSampleRates, (std::vector<uint32_t>{16000, 48000}));
    EXPECT_EQ(s.audioInfo.networkSendingStatus.rtt, 40u);
    EXPECT_EQ(s.audioInfo.networkSendingStatus.jitter, UINT32_MAX);
    EXPECT_EQ(s.shareInfo.networkReceivingStatus.rate, UINT32_MAX);
    ASSERT_EQ(s.phoneInfo.phonePeers.size(), 1u);
    EXPECT_EQ(S(s.phoneInfo.phonePeers[0].networkReceivingStatus.codec), "opus");
    EXPECT_EQ(s.phoneInfo.phonePeers[0].networkSendingStatus.packetsNumber, 0u);
    EXPECT_EQ(s.phoneInfo.phonePeers[0].networkSendingStatus.codec.GetLength(), 0);
    ASSERT_EQ(s.debugInfo.entries.size(), 2u);
    EXPECT_EQ(S(s.debugInfo.entries[1]), "two");
    ASSERT_TRUE(s.diagnosticInfo.has_value());
    EXPECT_TRUE(s.diagnosticInfo.Get().msgGroups.empty());
    EXPECT_TRUE(Logged(capture, "recSampleRates:[16000, 48000] "));
    EXPECT_TRUE(Logged(capture, ", resolutionOfSend:4294967295, fpsOfSend:8589934622"));
    EXPECT_TRUE(Logged(capture, "Parse meeting statistical info done."));
    for (const auto &line : capture.Lines())
        EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
}

TEST_F(MeetingCallParser, StatisticsNetworkTypeAndDiagnosticsTable) {
    struct Row {
        int networkType;
        int expected;
    };
    for (const Row &r : {Row{0, 0}, Row{3, 3}, Row{4, -1}, Row{-2, -1}}) {
        SCOPED_TRACE(r.networkType);
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(87));
        n.mutable_statistical_info()->mutable_statistical_info()->mutable_overall_info()->set_network_type(
            r.networkType);
        stats.clear();
        ASSERT_TRUE(manager.ParseMTNotificationProto(n));
        ASSERT_EQ(stats.size(), 1u);
        EXPECT_EQ(stats[0].overallInfo.networkType, r.expected);
    }
    {
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(87));
        auto *group =
            n.mutable_statistical_info()->mutable_statistical_info()->mutable_diagnostic_info()->add_msg_groups();
        group->set_header("Audio");
        auto *msg = group->add_msgs();
        msg->set_field("mic");
        msg->set_description("muted");
        stats.clear();
        ASSERT_TRUE(manager.ParseMTNotificationProto(n));
        ASSERT_EQ(stats.size(), 1u);
        ASSERT_TRUE(stats[0].diagnosticInfo.has_value());
        const KRCStatisticalDiagnosticInfo &out = stats[0].diagnosticInfo.Get();
        ASSERT_EQ(out.msgGroups.size(), 1u);
        EXPECT_EQ(S(out.msgGroups[0].header), "Audio");
        ASSERT_EQ(out.msgGroups[0].msgs.size(), 1u);
        EXPECT_EQ(S(out.msgGroups[0].msgs[0].description), "muted");
    }

    pb::MeetingNotificationProto n;
    n.set_type(static_cast<decltype(n.type())>(87));
    n.mutable_statistical_info();
    stats.clear();
    logging::ScopedLogCapture capture;
    EXPECT_FALSE(manager.ParseMTNotificationProto(n));
    EXPECT_TRUE(Logged(capture, "statistical info is absent!"));
    EXPECT_TRUE(stats.empty());
}

} // namespace meeting_call_parser_test
