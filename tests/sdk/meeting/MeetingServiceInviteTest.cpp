// The meeting service's temporary display name, invitations and invite operations, its forwarding of the room's
// meeting events, and the meeting assistant's controls, against the simulated room over the room session.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "KRCSDK.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCRecordingHelper.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "MeetingOverSession.h"
#include "Parser/KRCRoomMessage.h"
#include "PreMeetingService.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IMeetingControlHelper.h"
#include "ServiceComponents/MeetingControlHelper.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

using namespace meetingtest;

namespace {

// The public meeting sink's calls as short texts.
class ServiceSink : public KRCSDK::IMeetingServiceSink, public sessiontest::CallRecorder {
public:
    std::vector<KRCSDK::MeetingInvitationInfo> invitations;
    void OnIncomingCallNotification(const KRCSDK::MeetingInvitationInfo &i) override {
        invitations.push_back(i);
        Add("incoming:" + i.callerName + ":" + std::to_string(i.meetingNumber));
    }
    void OnAnswerIncomingCallResponse(int result, const KRCSDK::MeetingInvitationInfo &i, bool decline) override {
        Add("answered:" + std::to_string(result) + ":" + i.callerName + ":" + B(decline));
    }
    void OnTreatedIncomingCallNotification(const KRCSDK::MeetingInvitationInfo &i, bool accepted) override {
        Add("treated:" + i.callerName + ":" + B(accepted));
    }
    void OnUpdateDataCenterRegionNotification(const KRCSDK::DataCenterRegionMessage &m) override {
        Add("region:" + m.message);
    }
    void OnUpdateE2ESecurityCode(const KRCSDK::E2ESecurityCode &c) override {
        Add("code:" + c.securityCode + ":" + std::to_string(c.seconds));
    }
    void OnBandwidthLimitNotification(const KRCSDK::BandwidthLimitInfo &l) override {
        Add("bandwidth:" + B(l.isEnable) + B(l.disableSendVideo) + B(l.disableRecvVideo) + ":" +
            std::to_string(l.videoUpStreamLimit) + ":" + std::to_string(l.videoDownStreamLimit));
    }
    void OnSendMeetingInviteEmailNotification(int result) override { Add("email:" + std::to_string(result)); }
    void OnMeetingNeedConfirmNotification(bool show) override { Add("name:" + B(show)); }
    void OnConfDeviceLockStatusNotification(const KRCSDK::ConfDeviceLockStatus &s) override {
        Add("lock:" + B(s.isLocked) + ":" + std::to_string(s.wrongPswInputCount) + ":" +
            std::to_string(s.remainTimeSec));
    }
    void OnE2eeMeetingStatusNotification(const bool &pqc) override { Add("e2ee:" + B(pqc)); }
    void OnMeshInfoNotification(const KRCSDK::MeshInfo &m) override {
        Add("mesh:" + std::to_string(m.unsignedParticipantCount) + ":" + m.meshMeetingPrivacyUrl);
    }
    void OnStartPMINotification(bool success) override { Add("pmi:" + B(success)); }
    void OnStartMeetingWithHostKeyNotification(int result) override { Add("hostKey:" + std::to_string(result)); }
};

class ControlSink : public KRCSDK::IMeetingControlHelperSink {
public:
    std::vector<KRCSDK::VeritorRequestInfo> requests;
    std::vector<KRCSDK::VeritorStatusInfo> statuses;
    void OnReceiveVeritorRequest(const KRCSDK::VeritorRequestInfo &r) override { requests.push_back(r); }
    void OnConfirmVeritorStatus(const KRCSDK::VeritorStatusInfo &s) override { statuses.push_back(s); }
};

class ServiceOverSession : public PublicOverSession {
protected:
    void PairService() {
        PairPublic();
        service->RegisterSink(&serviceSink);
        control = service->GetMeetingControlHelper();
        ASSERT_NE(control, nullptr);
        control->RegisterSink(&controlSink);
    }
    template <typename T> void Post(const char *channel, const char *eventName, const T &payload) {
        KRC::KRCRoomMessage<T> message(0, eventName, KRC::KRCRoomMessageTypeNotification, payload);
        KRC::KRCRoomMessageNotification notification(channel);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    }
    // Waits for the next request the room receives; false when none arrives.
    bool NextRequest(size_t before, roomsim::Frame &out) {
        if (!RunUntil([&] { return sim->OwnRequests().size() > before; })) return false;
        out = sim->OwnRequests().back();
        return true;
    }
    void ExpectNothingSent(size_t before) {
        EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    }
    KRC::KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }
    // Lists the room in the SDK root, as a paired room is: the public layer then finds the room's public
    // pre-meeting service, whose external ids the invite operations take. Returns the external id of each contact.
    std::vector<std::string> ListRoomInRoot(const std::vector<std::string> &contacts) {
        root = KRCSDK::KRCSDK::SharedInstance();
        EXPECT_NE(root->AddKaloRoomsService(kRoomId, "public-meeting-room"), nullptr);
        auto *preMeeting = dynamic_cast<KRCSDK::CPreMeetingService *>(KRCSDK::Utils::GetSDKPreMeetingService(kRoomId));
        EXPECT_NE(preMeeting, nullptr);
        std::vector<std::string> ids;
        for (const std::string &contact : contacts)
            ids.push_back(preMeeting ? preMeeting->GetExternalIDMap().Add(Pmx::CStringT<char>(contact)) : "");
        return ids;
    }
    void TearDown() override {
        PublicOverSession::TearDown();
        // The root goes after the room session, and takes the core with it.
        if (root) KRCSDK::KRCSDK::DestroySharedInstance();
    }

    KRCSDK::KRCSDK *root = nullptr;
    ServiceSink serviceSink;
    ControlSink controlSink;
    KRCSDK::IMeetingControlHelper *control = nullptr;
};

pb::MeetingNotificationProto NeedConfirm(int type, bool show) {
    pb::MeetingNotificationProto n;
    n.set_type(static_cast<pb::MeetingRequestProto::MeetingEvent>(75));
    n.mutable_meeting_need_confirm()->set_type(static_cast<pb::MeetingConfirmREQ::MeetingConfirmType>(type));
    n.mutable_meeting_need_confirm()->set_is_show(show);
    return n;
}

pb::PTNotificationProto Invitation(const std::string &caller, const std::string &name, int64_t number) {
    pb::PTNotificationProto n;
    n.set_type(static_cast<pb::PTRequestProto::PtEvent>(22));
    auto *info = n.mutable_incoming_call()->mutable_call_info();
    info->set_callerjid(caller);
    info->set_calleejid("room@kalo.example");
    info->set_callername(name);
    info->set_meetingid("mid-" + caller);
    info->set_password("s3cret");
    info->set_meetingnumber(number);
    info->set_expiretime(60);
    return n;
}

} // namespace

// The room asks for a name for this meeting; the application answers and the room receives the name, which no log
// line shows. Other join confirmations are not the service's.
TEST_F(ServiceOverSession, TheRoomsTemporaryDisplayNameReachesTheRoom) {
    PairService();
    sim->PushMeetingNotification(NeedConfirm(2, true));
    sim->PushMeetingNotification(NeedConfirm(6, true));
    ASSERT_TRUE(RunUntil([&] { return !serviceSink.calls.empty(); }));
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_EQ(serviceSink.Joined(), "name:1");

    log.Clear();
    const size_t before = sim->OwnRequests().size();
    EXPECT_EQ(service->SetRoomTempDisplayNameForMeeting("Board Room East"), KRCSDK::KRCSDKErrorSuccess);
    roomsim::Frame frame;
    ASSERT_TRUE(NextRequest(before, frame));
    ASSERT_TRUE(frame.IsMeetingRequest(75));
    const auto &confirm = frame.envelope.meeting_request().meeting_confirm();
    EXPECT_EQ(confirm.confirm_type(), 6);
    EXPECT_EQ(confirm.temp_display_name(), "Board Room East");
    EXPECT_TRUE(log.Contains("SetRoomTempDisplayNameForMeeting  roomTempName: length:15"));
    EXPECT_FALSE(log.Contains("Board Room East"));

    // Then the room leaves the meeting and joins another, as the application does after naming the room.
    sim->EndMeeting();
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::IsInMeeting(kRoomId); }));
    const size_t beforeJoin = sim->OwnRequests().size();
    EXPECT_EQ(service->JoinMeeting("123456789", false), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(NextRequest(beforeJoin, frame));
    ExpectNoViolations();
}

// The join's number rule: one that starts with a digit is longer than 8 bytes, any other longer than 4; a line
// break after the first byte makes it not start with a digit. It holds for a number of any length (a control
// system's datagram may carry tens of kilobytes): the rule is read in one pass.
TEST_F(ServiceOverSession, AJoinsNumberIsCheckedWhateverItsLength) {
    PairService();
    const struct {
        std::string number;
        KRCSDK::KRCSDKError result;
    } cases[] = {
        {"12345678", KRCSDK::KRCSDKErrorInvalidMeetingNumber},
        {"abcd", KRCSDK::KRCSDKErrorInvalidMeetingNumber},
        {"123456789", KRCSDK::KRCSDKErrorSuccess},
        {"abcde", KRCSDK::KRCSDKErrorSuccess},
        {"1\n345", KRCSDK::KRCSDKErrorSuccess},
        {std::string(60001, '7'), KRCSDK::KRCSDKErrorSuccess},
        {"7" + std::string(60000, 'x') + "\r", KRCSDK::KRCSDKErrorSuccess},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.size());
        sim->EndMeeting();
        ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::IsInMeeting(kRoomId); }));
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(service->JoinMeeting(c.number, false), c.result);
        roomsim::Frame frame;
        if (c.result == KRCSDK::KRCSDKErrorSuccess)
            EXPECT_TRUE(NextRequest(before, frame));
        else
            ExpectNothingSent(before);
    }
}

// Two rooms invite; the operator accepts the second. The room receives the decline of the first, then the
// acceptance, and an invitation nobody sent is refused without a request.
TEST_F(ServiceOverSession, AnInvitationIsAnsweredAndTheOtherIsDeclined) {
    PairService();
    sim->EndMeeting();
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::IsInMeeting(kRoomId); }));
    sim->PushPtNotification(Invitation("ann@kalo.example", "Ann", 111222333));
    sim->PushPtNotification(Invitation("bo@kalo.example", "Bo", 444555666));
    ASSERT_TRUE(RunUntil([&] { return serviceSink.invitations.size() == 2; }));
    EXPECT_EQ(serviceSink.Joined(), "incoming:Ann:111222333 incoming:Bo:444555666");
    const KRCSDK::MeetingInvitationInfo bo = serviceSink.invitations[1];
    EXPECT_NE(bo.callerJid, "bo@kalo.example") << "the application sees external ids only";
    EXPECT_FALSE(bo.callerJid.empty());

    KRCSDK::MeetingInvitationInfo stranger = bo;
    stranger.callerJid = "not-an-id";
    size_t before = sim->OwnRequests().size();
    EXPECT_EQ(service->AnswerMeetingInvite(stranger, true), KRCSDK::KRCSDKErrorInvitationNotFound);
    ExpectNothingSent(before);

    before = sim->OwnRequests().size();
    EXPECT_EQ(service->AnswerMeetingInvite(bo, true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() >= before + 2; }));
    const std::vector<roomsim::Frame> requests = sim->OwnRequests();
    const auto &first = requests[before].envelope.pt_request().answer_call();
    const auto &second = requests[before + 1].envelope.pt_request().answer_call();
    EXPECT_EQ(first.in_call().callerjid(), "ann@kalo.example");
    EXPECT_TRUE(first.decline());
    EXPECT_EQ(second.in_call().callerjid(), "bo@kalo.example");
    EXPECT_FALSE(second.decline());
    // Both answers left the room's pending invitations: a second answer is refused.
    EXPECT_EQ(service->AnswerMeetingInvite(bo, false), KRCSDK::KRCSDKErrorInvitationNotFound);

    // The room confirms both answers, then reports the accepted invitation treated; the application hears each,
    // converted, with the decline flag the room echoed.
    ASSERT_TRUE(RunUntil([&] { return serviceSink.calls.size() == 4; }));
    pb::PTNotificationProto treated;
    treated.set_type(static_cast<pb::PTRequestProto::PtEvent>(38));
    treated.mutable_treated_call()->set_accepted(true);
    *treated.mutable_treated_call()->mutable_call_info() =
        Invitation("bo@kalo.example", "Bo", 444555666).incoming_call().call_info();
    sim->PushPtNotification(treated);
    ASSERT_TRUE(RunUntil([&] { return serviceSink.calls.size() == 5; }));
    EXPECT_EQ(serviceSink.Joined(),
              "incoming:Ann:111222333 incoming:Bo:444555666 answered:0:Ann:1 answered:0:Bo:0 treated:Bo:1");
}

// The room's report on an invitation e-mail reaches the application; the room's other e-mail events do not.
TEST_F(ServiceOverSession, TheInviteEmailResultReachesTheApplication) {
    PairService();
    auto emailEvent = [](int event, int result) {
        pb::PTNotificationProto n;
        n.set_type(static_cast<pb::PTRequestProto::PtEvent>(100));
        n.mutable_send_email()->set_event(event);
        n.mutable_send_email()->set_result(result);
        return n;
    };
    sim->PushPtNotification(emailEvent(1, 0));
    sim->PushPtNotification(emailEvent(0, 3));
    ASSERT_TRUE(RunUntil([&] { return !serviceSink.calls.empty(); }));
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_EQ(serviceSink.Joined(), "email:3");
}

// The invite operations: their checks in order, and what the room receives when they pass.
TEST_F(ServiceOverSession, InviteOperationsReachTheRoomOnlyWhenTheirChecksPass) {
    PairService();
    KRCSDK::LegacyRoomSystem system;
    system.name = "Old room";
    system.ip = "10.0.0.7";
    struct Case {
        const char *name;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError expected;
        int event; // the meeting request the room receives; -1: none
        std::function<bool(const roomsim::Frame &)> sent;
    };
    const std::vector<Case> cases = {
        {"attendees without the room's public pre-meeting service", [&] { return service->InviteAttendees({"who"}); },
         KRCSDK::KRCSDKErrorNotInitialized, -1, nullptr},
        {"e-mail text without an address", [&] { return service->SendMeetingInviteEmail("nobody, here"); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1, nullptr},
        {"e-mail to two addresses", [&] { return service->SendMeetingInviteEmail("ann@one.example, bo@two.example"); },
         KRCSDK::KRCSDKErrorSuccess, 100,
         [](const roomsim::Frame &f) {
             return f.envelope.pt_request().send_email().email_to_address() == "ann@one.example;bo@two.example;";
         }},
        {"room system by address",
         [&] {
             return service->InviteLegacyRoomSystemWithIpOrE164Number("10.0.0.9", KRCSDK::RoomSystemProtocolTypeSIP,
                                                                      false);
         },
         KRCSDK::KRCSDKErrorSuccess, -2, nullptr},
        {"room systems from the directory", [&] { return service->InviteLegacyRoomSystems({system}); },
         KRCSDK::KRCSDKErrorSuccess, -2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.expected);
        if (c.event == -1) {
            ExpectNothingSent(before);
            continue;
        }
        roomsim::Frame frame;
        ASSERT_TRUE(NextRequest(before, frame)); // -2: a request reaches the room, its form is the request layer's
        if (c.event >= 0) {
            EXPECT_TRUE(frame.IsPtRequest(c.event));
            EXPECT_TRUE(c.sent(frame));
        }
    }
    EXPECT_FALSE(log.Contains("ann@one.example"));

    // Outside a meeting the in-meeting invitations are refused; a meeting with contacts is refused while the room is
    // not listed in the SDK root, whose public pre-meeting service knows the contacts' ids (success paths below).
    sim->EndMeeting();
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::IsInMeeting(kRoomId); }));
    const size_t before = sim->OwnRequests().size();
    EXPECT_NE(service->SendMeetingInviteEmail("ann@one.example"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_NE(service->InviteLegacyRoomSystemWithIpOrE164Number("10.0.0.9", KRCSDK::RoomSystemProtocolTypeH323, true),
              KRCSDK::KRCSDKErrorSuccess);
    EXPECT_NE(service->MeetWithIMUsers({"who"}), KRCSDK::KRCSDKErrorSuccess);
    ExpectNothingSent(before);
}

// With the room listed in the SDK root, the contacts' external ids reach the room as the contacts' own ids: invited
// into the running meeting, then met in an instant meeting on the room's personal meeting number.
TEST_F(ServiceOverSession, ContactsAreInvitedAndMetUnderTheirOwnIds) {
    personalMeetingNumber = "5550001234";
    PairService();
    const std::vector<std::string> ids = ListRoomInRoot({"user03@chat.sim", "user04@chat.sim"});
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], "user03@chat.sim") << "the application sees external ids only";
    ASSERT_TRUE(KRCSDK::Utils::GetRoomSettings(kRoomId).has_value());
    EXPECT_EQ(KRCSDK::Utils::GetRoomSettings(kRoomId)->PMI.str(), "5550001234");

    size_t before = sim->OwnRequests().size();
    EXPECT_EQ(service->InviteAttendees({ids[1], "unknown-id", ids[0]}), KRCSDK::KRCSDKErrorSuccess);
    roomsim::Frame frame;
    ASSERT_TRUE(NextRequest(before, frame));
    ASSERT_TRUE(frame.IsMeetingRequest(pb::MeetingRequestProto::MT_INVITE_ATTENDEE));
    const auto &invited = frame.envelope.meeting_request().invite_attendee().attendee_id();
    EXPECT_EQ(std::vector<std::string>(invited.begin(), invited.end()),
              (std::vector<std::string>{"user04@chat.sim", "user03@chat.sim"}));

    sim->EndMeeting();
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::IsInMeeting(kRoomId); }));
    before = sim->OwnRequests().size();
    EXPECT_EQ(service->MeetWithIMUsers(ids), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(NextRequest(before, frame));
    ASSERT_TRUE(frame.IsPtRequest(pb::PTRequestProto::PT_KM_IM_START_MEETING));
    const auto &meet = frame.envelope.pt_request().meet_im_user();
    EXPECT_EQ(std::vector<std::string>(meet.user_jid().begin(), meet.user_jid().end()),
              (std::vector<std::string>{"user03@chat.sim", "user04@chat.sim"}));
    EXPECT_EQ(meet.duration(), 30);
    EXPECT_EQ(meet.meeting_number(), "5550001234");
    EXPECT_FALSE(log.Contains("5550001234")) << "the personal meeting number is masked in the log";

    // Ids the public layer never handed out are refused, and nothing is sent.
    before = sim->OwnRequests().size();
    EXPECT_EQ(service->MeetWithIMUsers({"unknown-id"}), KRCSDK::KRCSDKErrorInvalidParameter);
    ExpectNothingSent(before);
    ExpectNoViolations();
}

// Core events in, public sink calls out.
TEST_F(ServiceOverSession, RoomEventsReachTheServiceSinksConverted) {
    PairService();
    KRC::KRCE2ESecurityCode code;
    code.securityCode = Pmx::CStringT<char>("4821 0937");
    KRC::KRCE2ESecurityCode codeWithSeconds = code;
    codeWithSeconds.seconds = int64_t(30);
    KRC::KRCBandwidthLimitNot limit{1, 2, 1, 640, 1280};
    KRC::KRCMeshInfoNot mesh{3, Pmx::CStringT<char>("https://mesh.example/p")};
    KRC::KRCE2eeMeetingStatusNot pqc{5};
    KRC::KRCDataCenterRegionMessageNot region{Pmx::CStringT<char>("EU"), Pmx::CStringT<char>("https://l.example")};
    KRC::KRCMTConfDeviceLockStatusNot lock{1, 90, 3};
    KRC::KRCMTMeetingNeedConfirmNot hidden;
    hidden.type = KRC::KRCMeetingConfirmTypeTempDisplayName;
    hidden.show = 0;
    struct Case {
        const char *name;
        std::function<void()> post;
        const char *calls;
    };
    auto meeting = [&](const char *event, const auto &payload) {
        return [this, event, payload] { Post(KRC::KRCChannel::kMeeting, event, payload); };
    };
    auto reminder = [&](const char *event, const auto &payload) {
        return [this, event, payload] { Post(KRC::KRCChannel::kMeetingReminder, event, payload); };
    };
    const std::vector<Case> cases = {
        {"security code without seconds", meeting("KRCMeetingEventE2ESecurityCode", code), "code:4821 0937:-1"},
        {"security code with seconds", meeting("KRCMeetingEventE2ESecurityCode", codeWithSeconds), "code:4821 0937:30"},
        {"bandwidth limit: only 1 counts as set", meeting("KRCMeetingEventBandwidthLimit", limit),
         "bandwidth:101:640:1280"},
        {"mesh", meeting("KRCMeetingEventMeshInfo", mesh), "mesh:3:https://mesh.example/p"},
        {"post-quantum protection", meeting("KRCMeetingEventE2eeMeetingStatus", pqc), "e2ee:1"},
        {"data centre", meeting("KRCMeetingEventDataCenterRegion", region), "region:EU"},
        {"device lock", reminder("KRCMeetingEventConfDeviceLockStauts", lock), "lock:1:3:90"},
        {"display name withdrawn", reminder("KRCMeetingEventMeetingNeedConfirm", hidden), "name:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serviceSink.calls.clear();
        c.post();
        EXPECT_EQ(serviceSink.Joined(), c.calls);
    }
    EXPECT_FALSE(log.Contains("4821 0937")) << "the security code is shown, never logged";
}

// The room's own start notices reach the service's sink: its personal meeting started or not, and the outcome of a
// start with the host key.
TEST_F(ServiceOverSession, TheRoomsStartNoticesReachTheServiceSink) {
    PairService();
    struct Case {
        const char *heard;
        std::function<void(pb::PTNotificationProto &)> fill;
    };
    const Case cases[] = {
        {"pmi:1",
         [](pb::PTNotificationProto &n) {
             n.set_type(pb::PTRequestProto::PT_START_PMI);
             n.mutable_start_instant()->set_is_success(true);
         }},
        {"pmi:0",
         [](pb::PTNotificationProto &n) {
             n.set_type(pb::PTRequestProto::PT_START_PMI);
             n.mutable_start_instant()->set_is_success(false);
             n.mutable_start_instant()->set_result_code(3);
         }},
        {"hostKey:0",
         [](pb::PTNotificationProto &n) {
             n.set_type(pb::PTRequestProto::PT_START_MEETING_WITH_HOSTKEY);
             n.mutable_start_meeting_with_hostkey()->set_start_result(0);
         }},
        {"hostKey:2",
         [](pb::PTNotificationProto &n) {
             n.set_type(pb::PTRequestProto::PT_START_MEETING_WITH_HOSTKEY);
             n.mutable_start_meeting_with_hostkey()->set_start_result(2);
         }},
    };
    for (const Case &c : cases) {
        pb::PTNotificationProto n;
        c.fill(n);
        sim->PushPtNotification(n);
        EXPECT_TRUE(RunUntil([&] { return serviceSink.Has(c.heard); })) << c.heard << ": " << serviceSink.Joined();
    }
}

// A participant asks the host to turn the summary on; the room (host) agrees and the room receives the answer.
// A withdrawn request can no longer be answered; an enable request is not kept.
TEST_F(ServiceOverSession, AnAssistantRequestIsConfirmed) {
    PairService();
    KRC::KRCFeatureListInfo features = session->GetRawPreMeetingContext()->GetFeatureListInfo();
    features.supportsVeritorCapability = 1;
    session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
    KRC::KRCMeetingSummaryInfo summary;
    summary.isMeetingSummaryFeatureOn = 1;
    Context().SetMeetingSummaryInfo(summary);

    EXPECT_EQ(control->RespondToTurnOnVeritor(true), KRCSDK::KRCSDKErrorOperationNotAllowed);
    KRC::KRCVeritorNot enable;
    enable.action = KRC::KRCVeritorActionEnableFlow;
    enable.isShow = 1;
    enable.VRTOption = 32;
    Post(KRC::KRCChannel::kMeetingControl, "KRCMeetingEventVeritor", enable);
    EXPECT_TRUE(controlSink.requests.empty());
    EXPECT_EQ(control->RespondToTurnOnVeritor(true), KRCSDK::KRCSDKErrorOperationNotAllowed);

    KRC::KRCVeritorNot ask;
    ask.action = KRC::KRCVeritorActionReceiveSwitchReq;
    ask.isShow = 1;
    ask.VRTOption = 32;
    ask.switchAction = 2;
    ask.senderNames = {Pmx::CStringT<char>("Ann")};
    Post(KRC::KRCChannel::kMeetingControl, "KRCMeetingEventVeritor", ask);
    ASSERT_EQ(controlSink.requests.size(), 1u);
    EXPECT_EQ(controlSink.requests[0].option, 32);
    EXPECT_EQ(controlSink.requests[0].switchAction, 2);
    EXPECT_EQ(controlSink.requests[0].senderNames, std::vector<std::string>{"Ann"});

    // A room that is not host or co-host may not answer. The room itself is in its meeting's participant list,
    // loaded from the meeting snapshot; the simulated room makes it the host.
    KRC::KRCParticipant *me = Context().MeetingParticipantList->Myself();
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(KRCSDK::Utils::AmIHostOrCohost(kRoomId));
    me->isHost = 0;
    size_t before = sim->OwnRequests().size();
    EXPECT_EQ(control->RespondToTurnOnVeritor(true), KRCSDK::KRCSDKErrorNoPrivilege);
    ExpectNothingSent(before);
    me->isHost = 1;
    ASSERT_TRUE(KRCSDK::Utils::AmIHostOrCohost(kRoomId));
    // As the meeting's original host the room needs the summary e-mail first.
    if (Context().GetMeetingInfo().amIOriginalHost != 0) {
        EXPECT_EQ(control->RespondToTurnOnVeritor(true), KRCSDK::KRCSDKErrorMeetingSummaryNotAllowed);
        Context().m_HasSetEmail = 1;
    }
    before = sim->OwnRequests().size();
    EXPECT_EQ(control->RespondToTurnOnVeritor(true), KRCSDK::KRCSDKErrorSuccess);
    roomsim::Frame frame;
    ASSERT_TRUE(NextRequest(before, frame));
    ASSERT_TRUE(frame.IsMeetingRequest(pb::MeetingRequestProto::MT_VERITOR));
    const auto &veritor = frame.envelope.meeting_request().veritor();
    EXPECT_EQ(veritor.action(), 4); // the answer to a switch request
    EXPECT_EQ(veritor.option(), 32);
    EXPECT_EQ(veritor.switch_action(), 2);
    EXPECT_TRUE(veritor.agree());
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: RespondToTurnOnVeritor agree = 1 "));
    // Answering does not end the request: the room withdraws it.
    EXPECT_EQ(controlSink.requests.size(), 1u);
    // No turn-off request is pending: there is nothing to answer.
    EXPECT_EQ(control->RespondToTurnOffVeritor(true, false), KRCSDK::KRCSDKErrorOperationNotAllowed);

    ask.isShow = 0;
    Post(KRC::KRCChannel::kMeetingControl, "KRCMeetingEventVeritor", ask);
    EXPECT_EQ(controlSink.requests.size(), 1u);
    EXPECT_EQ(control->RespondToTurnOnVeritor(true), KRCSDK::KRCSDKErrorInvalidRequestState);
    // A cleaned meeting forgets the request and any status confirmation.
    EXPECT_EQ(control->ConfirmVeritorStatusWhenJoin(true), KRCSDK::KRCSDKErrorFailed);
}

// The assistant operations' checks, in their order.
TEST_F(ServiceOverSession, AssistantOperationsCheckInOrder) {
    PairService();
    KRC::KRCFeatureListInfo features = session->GetRawPreMeetingContext()->GetFeatureListInfo();
    features.supportsVeritorCapability = 1;
    session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
    KRC::KRCMeetingSummaryInfo summary;
    summary.isMeetingSummaryFeatureOn = 1;
    Context().SetMeetingSummaryInfo(summary);
    struct Case {
        const char *name;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError expected;
    };
    const std::vector<Case> cases = {
        {"smart recording cannot be turned on", [&] { return control->TurnOnVeritor(256); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"nothing to turn on", [&] { return control->TurnOnVeritor(0); }, KRCSDK::KRCSDKErrorInvalidParameter},
        {"negative set", [&] { return control->TurnOnVeritor(-32); }, KRCSDK::KRCSDKErrorInvalidParameter},
        {"query where the meeting has none", [&] { return control->TurnOnVeritor(64); },
         KRCSDK::KRCSDKErrorMeetingQueryNotSupported},
        {"turning every feature off where the meeting has no query",
         [&] { return control->TurnOffVeritor(352, false); }, KRCSDK::KRCSDKErrorMeetingQueryNotSupported},
        {"the smart recording is off while nothing is recorded", [&] { return control->TurnOffVeritor(256, true); },
         KRCSDK::KRCSDKErrorNoChange},
        {"not a set that can be turned off", [&] { return control->TurnOffVeritor(353, true); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"enabling needs the second capability bit",
         [&] { return control->AskToEnableVeritor(KRCSDK::VeritorOptionSmartSummary); },
         KRCSDK::KRCSDKErrorFeatureDisabled},
        {"no status confirmation asked for", [&] { return control->ConfirmVeritorStatusWhenJoin(true); },
         KRCSDK::KRCSDKErrorFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.expected);
        ExpectNothingSent(before);
    }
    // A meeting that cannot be recorded: turning the smart recording off is refused before the room is asked.
    KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
    info.scheduleOption2 = int64_t(1) << 29;
    Context().SetMeetingInfo(info);
    const size_t beforeOff = sim->OwnRequests().size();
    EXPECT_EQ(control->TurnOffVeritor(256, true), KRCSDK::KRCSDKErrorRecordingNotAvailable);
    ExpectNothingSent(beforeOff);
    // One that can, while the cloud recording runs: the request reaches the room.
    info.scheduleOption2 = int64_t(0);
    Context().SetMeetingInfo(info);
    KRC::KRCMeetingRecordingInfo recording = Context().GetMeetingRecordingInfo();
    recording.isCmrInProgress = 1;
    Context().SetMeetingRecordingInfo(recording);
    const size_t beforeSent = sim->OwnRequests().size();
    ASSERT_EQ(control->TurnOffVeritor(256, true), KRCSDK::KRCSDKErrorSuccess);
    roomsim::Frame frame;
    ASSERT_TRUE(NextRequest(beforeSent, frame));
    ASSERT_TRUE(frame.IsMeetingRequest(pb::MeetingRequestProto::MT_VERITOR));
    EXPECT_EQ(frame.envelope.meeting_request().veritor().option(), 256);
    // Without the capability every operation that tests bit 0 is refused as disabled.
    features.supportsVeritorCapability = 2;
    session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
    EXPECT_EQ(control->TurnOnVeritor(32), KRCSDK::KRCSDKErrorFeatureDisabled);
    EXPECT_EQ(control->AskHostToTurnOffAllVeritor(), KRCSDK::KRCSDKErrorFeatureDisabled);
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: TurnOnVeritor VRTFeatures = 32 "));
}

// The room, not host, asks the host to turn the smart summary on: the request to switch it on reaches the room once
// the host in the meeting can start a summary and the summary is off; each refusal sends nothing.
TEST_F(ServiceOverSession, AskingTheHostToTurnTheSummaryOn) {
    PairService();
    KRC::KRCFeatureListInfo features = session->GetRawPreMeetingContext()->GetFeatureListInfo();
    features.supportsVeritorCapability = 1;
    session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
    KRC::KRCParticipant *me = Context().MeetingParticipantList->Myself();
    ASSERT_NE(me, nullptr);
    const KRC::KRCVeritorHostCohostInfo hostCan{1, 1, 0, 1};
    struct Case {
        const char *name;
        bool host;
        KRC::KRCVeritorHostCohostInfo hostInfo;
        int summaryOn;
        KRCSDK::KRCSDKError expected;
    };
    const Case cases[] = {
        {"the room is host itself", true, hostCan, 0, KRCSDK::KRCSDKErrorNoPrivilege},
        {"no host in the meeting", false, {0, 1, 0, 1}, 0, KRCSDK::KRCSDKErrorVeritorInfoUnavailable},
        {"the host cannot start a summary", false, {1, 0, 0, 1}, 0, KRCSDK::KRCSDKErrorVeritorActionNotAllowed},
        {"the summary is on already", false, hostCan, 1, KRCSDK::KRCSDKErrorNoChange},
        {"asked", false, hostCan, 0, KRCSDK::KRCSDKErrorSuccess},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        me->isHost = c.host ? 1 : 0;
        Context().m_VeritorHostCohostInfo = c.hostInfo;
        KRC::KRCMeetingSummaryInfo summary;
        summary.isMeetingSummaryFeatureOn = 1;
        summary.isMeetingSummaryOn = c.summaryOn;
        Context().SetMeetingSummaryInfo(summary);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(control->AskHostToTurnOnVeritor(KRCSDK::VeritorOptionSmartSummary), c.expected);
        if (c.expected != KRCSDK::KRCSDKErrorSuccess) {
            ExpectNothingSent(before);
            continue;
        }
        roomsim::Frame frame;
        ASSERT_TRUE(NextRequest(before, frame));
        ASSERT_TRUE(frame.IsMeetingRequest(pb::MeetingRequestProto::MT_VERITOR));
        const auto &veritor = frame.envelope.meeting_request().veritor();
        EXPECT_EQ(veritor.action(), 3); // the request to switch
        EXPECT_EQ(veritor.option(), KRCSDK::VeritorOptionSmartSummary);
        EXPECT_EQ(veritor.switch_action(), 2); // on
    }
}

namespace {

pb::MeetingNotificationProto NeedConfirmWithDisclaimer(int type, bool show, int customized) {
    pb::MeetingNotificationProto n = NeedConfirm(type, show);
    auto *d = n.mutable_meeting_need_confirm()->mutable_meeting_disclaimer();
    d->set_title("Room title");
    d->set_description("Room text");
    if (customized) n.mutable_meeting_need_confirm()->set_customized_sub_type(customized);
    return n;
}

class TextSink : public KRCSDK::IMeetingReminderHelperSink {
public:
    std::vector<KRCSDK::MeetingReminderContent> reminders;
    std::vector<KRCSDK::CustomizedMeetingReminderContent> customized;
    void OnMeetingReminderNotification(const KRCSDK::MeetingReminderContent &c) override { reminders.push_back(c); }
    void OnCustomizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &c) override {
        customized.push_back(c);
    }
    void OnCombinedConsentNotification(const KRCSDK::CombinedConsent &) override {}
    void OnConsentNotification(const KRCSDK::ConsentInfo &) override {}
    void OnPrivacyAlertNotification(KRCSDK::PrivacyAlertAction, KRCSDK::PrivacyAlertType,
                                    const KRCSDK::DisclaimerPrivacy &) override {}
    std::vector<int> messageEvents;
    void OnMessageEventNotification(int messageEvent) override { messageEvents.push_back(messageEvent); }
};

} // namespace

// Why the room's video stays off reaches the application's reminder sinks, in the SDK's numbering.
TEST_F(ServiceOverSession, MessageEventsReachTheApplication) {
    PairService();
    TextSink texts;
    reminder->RegisterSink(&texts);
    for (int wire : {0, 3, 7}) {
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(36));
        n.mutable_message_event_notificaiton()->set_message_event(
            static_cast<decltype(n.message_event_notificaiton().message_event())>(wire));
        sim->PushMeetingNotification(n);
    }
    ASSERT_TRUE(RunUntil([&] { return texts.messageEvents.size() == 3; }));
    EXPECT_EQ(texts.messageEvents, (std::vector<int>{1, 4, 0})) << "an event the room does not name is 0";
    reminder->DeregisterSink(&texts);
}

// Join reminders the room raises, as the application's reminder sinks see them.
TEST_F(ServiceOverSession, JoinRemindersCarryTheirTexts) {
    PairService();
    TextSink texts;
    reminder->RegisterSink(&texts);
    struct Case {
        const char *name;
        pb::MeetingNotificationProto notice;
        KRCSDK::MeetingReminderType type;
        bool show;
        const char *title;
        const char *buttons;
    };
    const std::vector<Case> cases = {
        {"meeting disclaimer without the room's texts", NeedConfirm(2, true),
         KRCSDK::MeetingReminderTypeStartOrJoinMeetingDisclaimer, true, "", "/"},
        {"meeting disclaimer", NeedConfirmWithDisclaimer(2, true, 0),
         KRCSDK::MeetingReminderTypeStartOrJoinMeetingDisclaimer, true, "Room title", "Accept/Decline"},
        {"external meeting withdrawn", NeedConfirmWithDisclaimer(4, false, 0),
         KRCSDK::MeetingReminderTypeJoinExternalMeeting, false, "Room title", "Join/Don't Join"},
        {"panelist: fixed texts, not the room's", NeedConfirmWithDisclaimer(3, true, 0),
         KRCSDK::MeetingReminderTypeJoinWebinarAsPanelist, true, "You Are Joining as a Panelist", "OK/Leave"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        texts.reminders.clear();
        sim->PushMeetingNotification(c.notice);
        ASSERT_TRUE(RunUntil([&] { return !texts.reminders.empty(); }));
        const KRCSDK::MeetingReminderContent &got = texts.reminders.front();
        EXPECT_EQ(got.type, c.type);
        EXPECT_EQ(got.isShow, c.show);
        EXPECT_EQ(got.disclaimer.title, c.title);
        EXPECT_EQ(got.disclaimer.positiveButtonText + "/" + got.disclaimer.negativeButtonText, c.buttons);
    }
    sim->PushMeetingNotification(NeedConfirmWithDisclaimer(5, true, 2));
    ASSERT_TRUE(RunUntil([&] { return !texts.customized.empty(); }));
    EXPECT_EQ(texts.customized[0].id, 2);
    EXPECT_EQ(texts.customized[0].disclaimer.description, "Room text");
    EXPECT_EQ(texts.customized[0].disclaimer.positiveButtonText, "") << "the room's own, even empty";
    EXPECT_TRUE(serviceSink.calls.empty()) << "join reminders are not the meeting service's";
    reminder->DeregisterSink(&texts);
}

// The archiving elements and the archiving-failure notice by the meeting's archiving options.
TEST_F(ServiceOverSession, ArchivingTextsFollowTheArchivingOptions) {
    PairService();
    TextSink texts;
    reminder->RegisterSink(&texts);
    auto *helper = dynamic_cast<KRCSDK::CMeetingReminderHelper *>(reminder);
    ASSERT_NE(helper, nullptr);
    struct Case {
        int64_t options; // -1: none
        const char *elements;
        const char *title;
        const char *description;
        const char *consentEnd; // how the archiving consent's privacy text ends
    };
    const std::vector<Case> cases = {
        {-1, "", "Archiving failed", "This meeting need to be archived for compliance purposes.",
         "you consent to this meeting is being archived."},
        {(1 << 3) | (1 << 5), "", "Archiving failed", "This meeting need to be archived for compliance purposes.",
         "you consent to this meeting is being archived."},
        {1 | (1 << 3) | (1 << 5), "video,audio", "Archiving failed",
         "This meeting's video and audio need to be archived for compliance purposes.",
         "you consent to this meeting's video and audio being archived."},
        {1 | (1 << 1) | (1 << 24), "audio,chat (public only),transcription", "Archiving failed",
         "This meeting's audio, chat (public only), and transcription need to be archived for compliance purposes.",
         "you consent to this meeting's audio, chat (public only), and transcription being archived."},
        {1 | (1 << 4), "chat (public and direct)", "Chat has been disabled",
         "Messages sent in chat could not be archived for compliance purposes.",
         "you consent to this meeting's chat (public and direct) being archived."},
    };
    const std::string consentHead =
        "One or more participants in this meeting are subject to archiving based on their account's policy. Their "
        "account owner will receive content from this meeting and can share it with apps and others. By staying in "
        "this meeting, ";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
        info.archivingOptions = c.options < 0 ? Pmx::OptionalField<int64_t>() : Pmx::OptionalField<int64_t>(c.options);
        Context().SetMeetingInfo(info);
        std::string joined;
        const std::vector<std::string> elements = helper->GetArchivingElements();
        for (const std::string &e : elements)
            joined += (joined.empty() ? "" : ",") + e;
        EXPECT_EQ(joined, c.elements);
        texts.reminders.clear();
        log.Clear();
        KRC::KRCArchivingStatusNOT failed;
        failed.showArchivingFail = 1;
        Post(KRC::KRCChannel::kMeetingControl, "KRCMeetingEventArchivingStatus", failed);
        ASSERT_EQ(texts.reminders.size(), 1u);
        const KRCSDK::MeetingReminderContent &got = texts.reminders.front();
        EXPECT_EQ(got.type, KRCSDK::MeetingReminderTypeArchivingFailed);
        EXPECT_TRUE(got.isShow);
        EXPECT_EQ(got.disclaimer.title, c.title);
        EXPECT_EQ(got.disclaimer.description, c.description);
        EXPECT_EQ(got.disclaimer.positiveButtonText + "/" + got.disclaimer.negativeButtonText, "OK/");

        publicSink.consents.clear();
        sim->ShowConsent(2);
        ASSERT_TRUE(RunUntil([&] { return !publicSink.consents.empty(); }));
        EXPECT_EQ(publicSink.consents.front().type, KRCSDK::ConsentTypeArchiving);
        EXPECT_EQ(publicSink.consents.front().disclaimer.privacyMessage, consentHead + c.consentEnd);
        // The notice's and the consent's lines, each exactly as written.
        const std::string size = "  Archiving elements size:" + std::to_string(elements.size());
        std::vector<std::string> want = {"KRC_THIRDPARTY_SDK: OnArchivingStatusNotification tracking",
                                         "KRC_THIRDPARTY_SDK: HandleArchivingFail tracking",
                                         "KRC_THIRDPARTY_SDK: GetArchivingConsentPrivacySection" + size};
        if (std::string(c.title) != "Chat has been disabled")
            want.push_back("KRC_THIRDPARTY_SDK: GetArchivingFailedMessage" + size);
        const auto lines = log.Lines();
        for (const std::string &w : want)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto &l) {
                return l.level == 2 && l.text == w;
            })) << w;
    }
    // A status without the failure flag raises no notice.
    texts.reminders.clear();
    KRC::KRCArchivingStatusNOT plain;
    Post(KRC::KRCChannel::kMeetingControl, "KRCMeetingEventArchivingStatus", plain);
    EXPECT_TRUE(texts.reminders.empty());
    reminder->DeregisterSink(&texts);
}

// The recording reminder and the start-recording disclaimer need the room's reminder helper: without it neither is
// delivered and neither builder writes its line.
TEST_F(ServiceOverSession, RecordingPromptsNeedTheRoomsReminderHelper) {
    PairService();
    TextSink texts;
    reminder->RegisterSink(&texts);
    auto *helper = dynamic_cast<KRCSDK::CMeetingReminderHelper *>(reminder);
    ASSERT_NE(helper, nullptr);
    const struct {
        const char *builder;
        std::function<void()> raise;
    } cases[] = {
        {"HandleRecordingReminder", [&] { helper->OnShowRecordingConsentReminderNotification(1); }},
        {"HandleRecordingDisclaimer", [&] { helper->OnUpdateShowRecordingDisclaimer(1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.builder);
        const std::string line = std::string("KRC_THIRDPARTY_SDK: ") + c.builder + " tracking";
        SessionController::Current()->standIns[KRC::kMeetingReminderHelperName] =
            session->GetServiceHelper(KRC::kWhiteboardHelperName).lock();
        texts.reminders.clear();
        log.Clear();
        c.raise();
        EXPECT_TRUE(texts.reminders.empty());
        EXPECT_FALSE(log.Contains(line));
        SessionController::Current()->standIns.clear();
        c.raise();
        EXPECT_EQ(texts.reminders.size(), 1u) << "with the helper back the prompt is delivered";
        EXPECT_TRUE(log.Contains(line));
    }
    reminder->DeregisterSink(&texts);
}

// Turning the assistant's features off asks the room's recording helper whether the meeting can be recorded: a room
// session without one answers 2 for both turn-off operations, before the precondition frame, so usage tracking never
// counts them; nothing reaches the room.
TEST_F(ServiceOverSession, TurningTheAssistantOffNeedsTheRecordingHelper) {
    PairService();
    // A helper of another kind under the recording helper's name: the room session has no recording helper.
    SessionController::Current()->standIns[KRC::kRecordingHelperName] =
        session->GetServiceHelper(KRC::kWhiteboardHelperName).lock();
    // A control helper made for the room as it answers now.
    const auto bare = KRCSDK::CMeetingControlHelper::CreateHelper(kRoomId);
    struct Case {
        const char *operation;
        std::function<KRCSDK::KRCSDKError()> call;
    };
    const std::vector<Case> cases = {
        {"TurnOffVeritor", [&] { return bare->TurnOffVeritor(256, false); }},
        {"RespondToTurnOffVeritor", [&] { return bare->RespondToTurnOffVeritor(true, false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        log.Clear();
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), KRCSDK::KRCSDKErrorNotInitialized);
        EXPECT_FALSE(log.Contains(std::string("TrackingAPI: [CMeetingControlHelper::") + c.operation));
        ExpectNothingSent(before);
    }
    SessionController::Current()->standIns.clear();
    EXPECT_EQ(control->TurnOffVeritor(256, false), KRCSDK::KRCSDKErrorFeatureDisabled) << "past the lookups";
}
