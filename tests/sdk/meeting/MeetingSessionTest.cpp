// A paired room's meetings end to end: the meeting helper sends start, join and exit requests over
// the room session to the simulated room, and follows the room's answers, call status, meeting
// snapshot and exit notice into the connection state, the state stores and its sinks.

#include "MeetingOverSession.h"

using namespace meetingtest;
namespace pb = us::kalo::kalopresence;

namespace {

// A plain join by id, with no password and no waiting for a host. The whole list of sink calls is
// compared, so an extra, missing or reordered call fails, while the earlier Await only needs the
// ready call to turn up.
TEST_F(MeetingOverSession, JoinByIdReachesTheMeetingWithItsRealId) {
    Pmx::TestClock clock; // waits follow this clock; the link keeps real time
    Pair();
    // The returned 1 does not mean that the meeting was joined: a join the room refuses returns 1
    // as well, and the refusal comes later as the answer on the pre-meeting sink.
    ASSERT_EQ(Helper().JoinMeeting("87654321", 0), 1);
    ASSERT_TRUE(Await("ready:87654321")) << sink->Joined();
    EXPECT_EQ(sink->Joined(), "status:1 status:2 ready:87654321");
    // The last number is the room's result. It is 0 here, while a refused join shows up as
    // common:7:3.
    EXPECT_TRUE(preSink->Has("common:7:0")) << preSink->Joined();
    ExpectWaitEnded(clock, "JoinMeeting", 20);
    EXPECT_EQ(State(), InMeeting);
    EXPECT_TRUE(Helper().IsInMeeting());
    EXPECT_TRUE(Helper().IsInNormalMeeting());
    EXPECT_EQ(session->GetRawMeetingContext()->GetMeetingInfo().realMeetingId.str(), "87654321");
    const auto requests = sim->OwnRequests();
    // Stops the test before back() is called on an empty list, which would be undefined behaviour.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().envelope.pt_request().join_meeting().meeting_number(), "87654321");
    ExpectNoViolations();
}

// The prompt is followed through its whole life: password:1:0 shows it, password:1:1 shows it
// again after the wrong try, and password:0:0 takes it away once the right one is accepted. The
// state stays at connecting until then.
TEST_F(MeetingOverSession, JoinByIdWithAPasswordAfterAWrongOne) {
    roomsim::MeetingPlayOptions play;
    play.password = "s3cret-pass";
    Pair(play);
    ASSERT_EQ(Helper().JoinMeeting("87654321", 0), 1);
    ASSERT_TRUE(RunUntil([&] { return reminderSink->Has("password:1:0"); })) << reminderSink->Joined();
    EXPECT_EQ(State(), ConnectingMeeting);
    EXPECT_EQ(sim->Phase(), roomsim::MeetingPhase::WaitingPassword);
    ASSERT_TRUE(Reminder().SendMeetingPassword("wrong"));
    // Waiting for the second prompt before sending again keeps the two tries apart: the wrong one
    // is already counted and no ready call has come.
    ASSERT_TRUE(RunUntil([&] { return reminderSink->Has("password:1:1"); })) << reminderSink->Joined();
    EXPECT_EQ(sim->WrongPasswords(), 1);
    EXPECT_FALSE(sink->Has("ready:87654321"));
    ASSERT_TRUE(Reminder().SendMeetingPassword("s3cret-pass"));
    ASSERT_TRUE(Await("ready:87654321")) << sink->Joined();
    EXPECT_EQ(reminderSink->Joined(), "password:1:0 password:1:1 password:0:0");
    // The two mt:10:0 calls answer the two passwords sent. Both carry result 0, so this answer
    // does not tell whether a password was right; only the next prompt call does.
    EXPECT_EQ(sink->Joined(), "status:1 mt:10:0 mt:10:0 status:2 ready:87654321");
    EXPECT_EQ(State(), InMeeting);
    EXPECT_EQ(log.Count("s3cret-pass"), 0u) << "the password must never be logged";
    ExpectNoViolations();
}

TEST_F(MeetingOverSession, JoinWaitsForTheHostOrIsCancelled) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "host arrives");
        // Each pass needs a session and a simulated room of its own, so what the fixture or the
        // pass before left is taken down before Pair. The test framework calls TearDown once more
        // at the end, so it has to stand being run repeatedly.
        TearDown();
        roomsim::MeetingPlayOptions play;
        play.waitForHost = true;
        Pair(play);
        ASSERT_EQ(Helper().JoinMeeting("87654321", 0), 1);
        // Both branches start from a room known to be waiting: the prompt has reached the sink
        // before the host joins or the wait is cancelled.
        ASSERT_TRUE(RunUntil([&] { return reminderSink->Has("host:1:0"); })) << reminderSink->Joined();
        EXPECT_EQ(sim->Phase(), roomsim::MeetingPhase::WaitingHost);
        if (cancel) {
            ASSERT_TRUE(Reminder().CancelWaitingForHost());
            ASSERT_TRUE(Await("status:0")) << sink->Joined();
            // Cancelling goes from connecting straight to the exit: the answer mt:0:0 comes first,
            // then the exit notice and status 0, with no status 2 or ready call between.
            EXPECT_EQ(sink->Joined(), "status:1 mt:0:0 exit:0 status:0");
            EXPECT_EQ(State(), ConnectedToKR);
        } else {
            sim->HostJoins();
            ASSERT_TRUE(Await("ready:87654321")) << sink->Joined();
            EXPECT_EQ(reminderSink->Joined(), "host:1:0 host:0:0");
            EXPECT_EQ(State(), InMeeting);
        }
        ExpectNoViolations();
    }
}

// Each prompt the room raises reaches the reminder sinks; the operator's answer reaches the room.
TEST_F(MeetingOverSession, PromptsAndTheirAnswers) {
    // One row is one round trip: show makes the room raise the prompt, sinkCall is all that the
    // reminder sink may hear of it, answer is the operator's reply, and roomReceived is that reply
    // as the room read it.
    struct Case {
        const char *name;
        std::function<void(roomsim::RoomSimulator &)> show;
        const char *sinkCall;
        std::function<bool(KRC::KRCMeetingReminderHelper &)> answer;
        const char *roomReceived;
    };
    // A value with a bit above the lower 32: 1099511627776 + 6 = 1099511627782. If any step on the
    // way cut it to 32 bits, 6 would arrive and the row would fail.
    const long long combined = (1LL << 40) | 6;
    // The assistant row checks the mapping in both directions: the room shows consent 15, the sink
    // hears 14, and the answer must go back as 15. The other consent numbers in these rows are the
    // same on both sides.
    const std::vector<Case> cases = {
        {"archiving consent agreed", [](auto &r) { r.ShowConsent(2); }, "consent:2:1",
         [](auto &h) { return h.AgreeConsent(KRC::KRCConsentTypeBeingArchived); }, "consent:2:agree"},
        {"live-stream consent refused by leaving", [](auto &r) { r.ShowConsent(0); }, "consent:0:1",
         [](auto &h) {
             return h.DisagreeConsentWithAction(KRC::KRCConsentTypeBeingLiveStreamed,
                                                KRC::KRCConsentDisagreeTypeLeaveMeeting);
         },
         "consent:0:disagree:1"},
        {"assistant consent keeps its wire number", [](auto &r) { r.ShowConsent(15); }, "consent:14:1",
         [](auto &h) { return h.AgreeConsent(KRC::KRCConsentTypeVeritor); }, "consent:15:agree"},
        {"combined consent agreed", [&](auto &r) { r.ShowCombinedConsent(combined); }, "combined:1099511627782:1",
         [&](auto &h) { return h.AgreeCombinedConsent(1, combined); }, "combined:1099511627782:agree"},
        {"combined consent refused", [](auto &r) { r.ShowCombinedConsent(6); }, "combined:6:1",
         [](auto &h) { return h.AgreeCombinedConsent(0, 6); }, "combined:6:disagree"},
        {"recording consent agreed", [](auto &r) { r.ShowRecordingConsent(); }, "recording:1",
         [](auto &h) { return h.AgreeRecordingConsentReminder(1); }, "recording:agree"},
    };
    // The second argument pairs with a room whose meeting is already under way, so no join is
    // needed before the prompts. All rows share this one session.
    Pair({}, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reminderSink->calls.clear();
        // The simulator's list of answers grows from row to row. Taking its size before the prompt
        // is shown makes sure that back() below is this row's answer and not the previous one's.
        const size_t answersBefore = sim->PromptAnswers().size();
        c.show(*sim);
        // Waits for whatever call comes first, not for the expected one, so a wrong call fails in
        // the comparison below with its text instead of as a bare timeout.
        ASSERT_TRUE(RunUntil([&] { return !reminderSink->calls.empty(); }));
        EXPECT_EQ(reminderSink->Joined(), c.sinkCall);
        ASSERT_TRUE(c.answer(Reminder()));
        ASSERT_TRUE(RunUntil([&] { return sim->PromptAnswers().size() > answersBefore; }));
        EXPECT_EQ(sim->PromptAnswers().back().ToString(), c.roomReceived);
    }
    ExpectNoViolations();
}

// The prompts the room only tells of (why its video stays off, which vanity URL to use) and its video-preview
// option reach the reminder sinks; the option is kept for the room.
TEST_F(MeetingOverSession, RoomNoticesWithoutAnAnswerReachTheReminderSinks) {
    Pair({}, true);
    // Clears the sink, pushes one notice and compares all that was heard. The ASSERT inside leaves
    // only this lambda, so after a failed notice the test still goes on to the next one.
    const auto expect = [&](const std::function<void()> &push, const char *call) {
        SCOPED_TRACE(call);
        reminderSink->calls.clear();
        push();
        ASSERT_TRUE(RunUntil([&] { return !reminderSink->calls.empty(); }));
        EXPECT_EQ(reminderSink->Joined(), call);
    };
    const auto preview = [&](int value) {
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_ALWAYS_SHOW_VIDEO_PREVIEW);
        // The mutable accessor marks the option as present even if enabled is never set. A
        // negative value thus sends an option without a value, which is not the same as sending
        // false.
        auto *option = n.mutable_always_show_video_preview();
        if (value >= 0) option->set_enabled(value != 0);
        sim->PushPtNotification(n);
    };
    expect([&] { preview(1); }, "preview:1");
    EXPECT_EQ(session->GetRawPreMeetingContext()->m_AlwaysShowVideoPreview.Get(), 1);
    // A notice without a value must clear the 1 stored just before, not leave it standing: the
    // sink hears "-" and the context holds no value.
    expect([&] { preview(-1); }, "preview:-");
    EXPECT_FALSE(session->GetRawPreMeetingContext()->m_AlwaysShowVideoPreview.has_value());
    expect(
        [&] {
            pb::MeetingNotificationProto n;
            n.set_type(static_cast<decltype(n.type())>(36));
            // The event is sent as 2 and the sink is expected to hear 3, so the room's numbering
            // and the sink's differ. The cast takes the enum type from the getter, which saves
            // naming it.
            n.mutable_message_event_notificaiton()->set_message_event(
                static_cast<decltype(n.message_event_notificaiton().message_event())>(2));
            sim->PushMeetingNotification(n);
        },
        "message:3");
    expect(
        [&] {
            pb::MeetingNotificationProto n;
            n.set_type(static_cast<decltype(n.type())>(178));
            n.mutable_select_vanity_url()->set_is_show(true);
            n.mutable_select_vanity_url()->add_vanity_url_list()->set_vanity_url("acme.example.invalid");
            sim->PushMeetingNotification(n);
        },
        "vanity:1:acme.example.invalid");
    ExpectNoViolations();
}

// A join confirmation goes by its message kind: a notification (which stores a meeting disclaimer before the sinks
// hear of it), a response, or neither, which is only logged.
TEST_F(MeetingOverSession, JoinConfirmationsGoByTheirMessageKind) {
    Pair({}, true);
    std::vector<std::string> seen; // the disclaimer change and the sink calls, in the order they happen
    // Writes into the same vector as the disclaimer observer below. With separate lists the calls
    // could be checked, but not that the disclaimer is stored before the sink is told.
    struct ConfirmSink : KRC::IKRCMeetingReminderHelperSink {
        std::vector<std::string> *seen = nullptr;
        void OnMeetingNeedConfirmNotification(const KRC::KRCMTMeetingNeedConfirmNot &n) override {
            seen->push_back("note:" + std::to_string(n.type));
        }
        void OnMeetingNeedConfirmResponse(const KRC::KRCRoomRes &r) override {
            seen->push_back("res:" + std::to_string(r.result) + ":" + r.requestId.str());
        }
    };
    auto confirmSink = std::make_shared<ConfirmSink>();
    confirmSink->seen = &seen;
    Reminder().AddSink(confirmSink);
    int tag = 0;
    // The address of tag serves as the key under which the observer is registered and later
    // removed; its value is not used.
    session->GetNotificationCenter()->AddObserver("kvoMeetingDisclaimer", &tag, [&](KRC::KRCNotification *n) {
        // The cast gives null if the notification carries another type. The entry then reads
        // "disclaimer:?", so the comparison fails visibly instead of the test crashing.
        const auto *kvo = dynamic_cast<KRC::KRCKVONotification<KRC::KRCDisclaimerPrivacy> *>(n);
        seen.push_back("disclaimer:" + (kvo ? kvo->GetNewValue().title.str() : std::string("?")));
    });
    // Posts one message and returns what it caused, joined by spaces. There is no waiting, so it
    // relies on the observers and sinks being called before PostRoomMessage returns. The log is
    // cleared too, so a log check after it sees only the last message.
    const auto post = [&](int kind, const auto &payload) {
        seen.clear();
        log.Clear();
        PostRoomMessage(KRC::KRCChannel::kMeetingReminder, "KRCMeetingEventMeetingNeedConfirm", kind, payload);
        std::string joined;
        for (const auto &call : seen)
            joined += (joined.empty() ? "" : " ") + call;
        return joined;
    };
    KRC::KRCMTMeetingNeedConfirmNot disclaimer;
    disclaimer.type = KRC::KRCMeetingConfirmTypeMeetingDisclaimer;
    disclaimer.disclaimer.title = "Recorded meeting";
    disclaimer.hasDisclaimer = true;
    EXPECT_EQ(post(KRC::KRCRoomMessageTypeNotification, disclaimer), "disclaimer:Recorded meeting note:2");
    KRC::KRCMTMeetingNeedConfirmNot preview = disclaimer; // a disclaimer on another prompt is not the meeting's
    preview.type = KRC::KRCMeetingConfirmTypeJoinMeetingVideoPreview;
    preview.disclaimer.title = "Preview";
    EXPECT_EQ(post(KRC::KRCRoomMessageTypeNotification, preview), "note:1");
    // The copy keeps type and title and only drops the flag. No disclaimer entry is expected, so
    // it is hasDisclaimer that decides and not a filled title.
    KRC::KRCMTMeetingNeedConfirmNot bare = disclaimer;
    bare.hasDisclaimer = false;
    EXPECT_EQ(post(KRC::KRCRoomMessageTypeNotification, bare), "note:2");
    KRC::KRCRoomRes answer;
    answer.result = 3;
    answer.requestId = "r-9";
    EXPECT_EQ(post(KRC::KRCRoomMessageTypeResponse, answer), "res:3:r-9");
    // Kind 1 is neither a notification nor a response. Although the payload is a complete
    // disclaimer, nothing may be stored and no sink called; the log line is the only trace.
    EXPECT_EQ(post(1, disclaimer), "");
    EXPECT_TRUE(log.Contains("unexpected message type:1 when handle event:KRCMeetingEventMeetingNeedConfirm"));
    // The observer's lambda refers to locals of this test, so it has to be removed before they go
    // out of scope.
    session->GetNotificationCenter()->RemoveObserver(&tag);
}

// The room's directory of legacy rooms arrives in pages; each list of the pre-meeting context is emptied only by a
// first page of its own kind.
TEST_F(MeetingOverSession, LegacyRoomPagesFillTheirOwnList) {
    Pair();
    struct PageSink : KRC::IKRCInviteHelperSink, sessiontest::CallRecorder {
        void OnStartReceivingLegacyRoomList(int self) override { Add("start:" + std::to_string(self)); }
        void OnAddLegacyRooms(const std::vector<KRC::KRCH323RoomDeviceItem> &rooms, int self) override {
            Add("add:" + std::to_string(rooms.size()) + ":" + std::to_string(self));
        }
        void OnFinishReceivingLegacyRoomList(int self) override { Add("finish:" + std::to_string(self)); }
    };
    auto pageSink = std::make_shared<PageSink>();
    session->GetInviteHelper()->AddSink(pageSink);
    // Posts one page of empty room items and returns the sink calls. In the cases below first adds
    // a start call and last a finish call, while the add call comes for every page, even one with
    // no rooms.
    const auto page = [&](bool first, bool last, bool self, size_t rooms) {
        KRC::KRCH323RoomDeviceNOT list;
        list.isFirst = first;
        list.isLast = last;
        list.isSelfRooms = self;
        list.roomList.resize(rooms);
        pageSink->calls.clear();
        PostRoomMessage(KRC::KRCChannel::kInvite, "KRCPtEventInviteH323Room", KRC::KRCRoomMessageTypeNotification,
                        list);
        return pageSink->Joined();
    };
    const auto count = [&](int self) { return session->GetRawPreMeetingContext()->GetH323Rooms(self).size(); };
    // Pairing may already have filled the own list, so its growth is measured from here: pages of
    // 1 and 2 rooms make ownBefore + 3.
    const size_t ownBefore = count(1);
    EXPECT_EQ(page(false, false, true, 1), "add:1:1") << "appended without a first page";
    EXPECT_EQ(page(false, true, true, 2), "add:2:1 finish:1");
    EXPECT_EQ(count(1), ownBefore + 3);
    EXPECT_EQ(page(true, true, false, 2), "start:0 add:2:0 finish:0");
    EXPECT_EQ(count(0), 2u);
    EXPECT_EQ(count(1), ownBefore + 3) << "a first page of the other rooms leaves the own rooms";
    // A first page without rooms still empties its list: the own rooms drop from ownBefore + 3 to
    // 0, and the 2 other rooms stay.
    EXPECT_EQ(page(true, true, true, 0), "start:1 add:0:1 finish:1");
    EXPECT_EQ(count(1), 0u);
    EXPECT_EQ(count(0), 2u);
}

TEST_F(MeetingOverSession, StartFromTheControllerAndFromTheRoom) {
    Pmx::TestClock clock; // waits follow this clock; the link keeps real time
    Pair();
    ASSERT_EQ(Helper().StartInstantMeeting(0, 60), 1);
    ASSERT_TRUE(Await("ready:123456789")) << sink->Joined();
    EXPECT_EQ(sink->Joined(), "startPmi:0 status:1 status:2 ready:123456789");
    EXPECT_EQ(State(), InMeeting);
    // Read while the start is still the last request the controller made. The number asked for is
    // 0 and the duration 60; the number 123456789 in the ready call comes from the room.
    const auto start = sim->OwnRequests().back().envelope.pt_request().start_pmi();
    EXPECT_EQ(start.meeting_number(), "0");
    EXPECT_EQ(start.duration(), 60);
    EXPECT_TRUE(start.instant_meeting());

    // The room leaves on its own and later starts a meeting by itself.
    sim->HostEndsMeeting();
    // The first meeting has to be over before the calls are cleared, or its late exit calls would
    // mix with those of the second meeting.
    ASSERT_TRUE(Await("status:0")) << sink->Joined();
    sink->calls.clear();
    sim->RoomStartsMeeting("555000111");
    ASSERT_TRUE(Await("ready:555000111")) << sink->Joined();
    // No startPmi call appears, as the controller asked for nothing; the going call announces the
    // room's own start instead.
    EXPECT_EQ(sink->Joined(), "going:1:1 status:1 status:2 ready:555000111");
    EXPECT_EQ(State(), InMeeting);
    EXPECT_EQ(session->GetRawMeetingContext()->GetMeetingInfo().realMeetingId.str(), "555000111");
    ExpectWaitEnded(clock, "StartPMI", 20);
    ExpectNoViolations();
}

TEST_F(MeetingOverSession, HostEndAndLeaveEndInConnectedWithAFreshMeetingContext) {
    struct Case {
        const char *name;
        bool leave; // the controller leaves; otherwise the host ends the meeting
        const char *calls;
    } cases[] = {
        {"host ends", false, "exit:0 ended:7 status:0"},
        {"controller leaves", true, "mt:6:0 exit:0 ended:0 status:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Pair();
        ASSERT_EQ(Helper().JoinMeeting("87654321", 0), 1);
        ASSERT_TRUE(Await("ready:87654321")) << sink->Joined();
        // Used only while the meeting lasts. The exit replaces the meeting context, so the checks
        // after it ask the session again instead of reading through this pointer.
        const KRC::KRCMeetingContext *before = session->GetRawMeetingContext();
        EXPECT_EQ(before->GetMeetingType(), KRC::KRCMeetingTypeNormalMeeting);
        sink->calls.clear();
        if (c.leave)
            ASSERT_EQ(Helper().ExitMeeting(0), 1);
        else
            sim->HostEndsMeeting(7, "The host has ended this meeting");
        ASSERT_TRUE(Await("status:0")) << sink->Joined();
        // Leaving is first answered by mt:6:0, which is absent when the host ends the meeting. The
        // number after ended is the reason: the 7 given to HostEndsMeeting, or 0 when the
        // controller left.
        EXPECT_EQ(sink->Joined(), c.calls);
        EXPECT_EQ(State(), ConnectedToKR);
        // The sinks already saw the new, empty meeting context when the exit notice reached them.
        EXPECT_EQ(sink->meetingTypeAtExit, KRC::KRCMeetingTypeNone);
        // The room is out of the meeting at once: a join straight from the exit notice is not refused as one made
        // while in a meeting (the room's next status message says the same).
        EXPECT_EQ(sink->meetingStatusAtExit, KRC::KRCMeetingStatusNotInMeeting);
        EXPECT_TRUE(session->GetRawMeetingContext()->GetMeetingInfo().realMeetingId.empty());
        EXPECT_FALSE(Helper().IsInMeeting());
        EXPECT_EQ(sim->Phase(), roomsim::MeetingPhase::NotInMeeting);
        ExpectNoViolations();
    }
}

TEST_F(MeetingOverSession, AFailedJoinLeavesTheMeetingUnreached) {
    struct Case {
        const char *name;
        // Filled by position in the rows: the third value, 3, returns as the result in common:7:3,
        // and the fourth, 1006, as error:1006. A member added in the middle of the options would
        // shift them.
        roomsim::MeetingPlayOptions play;
        const char *calls;    // meeting sink
        const char *preCalls; // the join's generic answer on the pre-meeting sink
    } cases[] = {
        {"refused", {"", false, 3, 0}, "", "common:7:3"},
        {"connect error", {"", false, 0, 1006}, "status:1 error:1006 status:0", "common:7:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Pmx::TestClock clock; // waits follow this clock; the link keeps real time
        Pair(c.play);
        ASSERT_EQ(Helper().JoinMeeting("87654321", 0), 1);
        ASSERT_TRUE(RunUntil([&] { return preSink->Has(c.preCalls); })) << preSink->Joined();
        // A refused join makes no call on the meeting sink, so waiting for status:0 there would
        // only time out.
        if (*c.calls) {
            ASSERT_TRUE(Await("status:0")) << sink->Joined();
        }
        // Lets the room's outstanding answers arrive before the comparison, so that an unexpected
        // late call is still caught, above all in the refused row, which expects none.
        ASSERT_TRUE(AwaitRoomAnswers(*session));
        EXPECT_EQ(sink->Joined(), c.calls);
        EXPECT_NE(State(), InMeeting);
        EXPECT_FALSE(Helper().IsInMeeting());
        // A refusal is an answer too, so it must end the wait just as a success does.
        ExpectWaitEnded(clock, "JoinMeeting", 20);
        ExpectNoViolations();
    }
}

TEST_F(MeetingOverSession, AMeetingUnderWayAtPairingIsTakenFromTheHandshake) {
    Pair({}, true);
    // Status 1 is missing, since nothing is being connected: the session goes straight to
    // in-meeting with the number the room already has.
    EXPECT_EQ(sink->Joined(), "status:2 ready:123456789");
    EXPECT_EQ(State(), InMeeting);
    EXPECT_TRUE(Helper().IsInMeeting());
}

// Start and join wait 20 s for the room's answer; without one the session drops the link.
TEST_F(MeetingOverSession, StartAndJoinWaitTwentySecondsForTheAnswer) {
    struct Case {
        const char *name;
        int wireEvent;
        const char *wait; // its log name
    } cases[] = {
        {"join", 4, "JoinMeeting"},
        {"start", 3, "StartMeeting"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Pmx::TestClock clock; // waits follow this clock; the link keeps real time
        Pair();
        log.Clear();
        // The room gets the request but its answer never comes, which leaves the wait running. The
        // fault is tied to this wire event, so other requests are still answered.
        sim->AddFault({roomsim::FaultKind::Drop, c.wireEvent, -1, 1, 0});
        KRC::KRCMeetingItem item;
        item.meetingNumber = "24681357";
        ASSERT_EQ(c.wireEvent == 4 ? Helper().JoinMeeting("87654321", 0) : Helper().StartMeeting(item, 0), 1);
        // The clock may move only after the request has reached the room and the other answers are
        // in; otherwise the jump could run out a wait other than the one under test.
        ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(c.wireEvent) == 1; }));
        ASSERT_TRUE(AwaitRoomAnswers(*session));
        const std::string gaveUp = std::string("no response ") + c.wait + " for 20 seconds.";
        clock.Advance(Pmx::TimeDelta::FromSeconds(19));
        // The timer is driven by hand: moving the clock alone gives nothing up, the check happens
        // in OnTimer. At 19 seconds it must find the wait still valid.
        session->OnTimer();
        EXPECT_FALSE(log.Contains("no response "));
        EXPECT_FALSE(preSink->Has("disconnected"));
        // 19 + 1 makes exactly 20 seconds, and that is already enough to give up; the limit does
        // not have to be passed.
        clock.Advance(Pmx::TimeDelta::FromSeconds(1));
        session->OnTimer();
        EXPECT_TRUE(log.Contains(gaveUp));
        EXPECT_TRUE(preSink->Has("disconnected")) << preSink->Joined();
        // The state falls back to Authenticated and not to ConnectedToKR, where a normal exit
        // ends, because the link to the room itself is dropped.
        EXPECT_EQ(State(), Authenticated);
        clock.Advance(Pmx::TimeDelta::FromSeconds(20));
        session->OnTimer();
        // The log was last cleared before the request, so the count covers the whole pass: still
        // one line after 40 seconds and three timer runs.
        EXPECT_EQ(log.Count("no response "), 1u) << "given up once: the wait is gone";
    }
}

} // namespace
