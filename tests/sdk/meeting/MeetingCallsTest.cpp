// The meeting helper's call and extra operations over the room session: what the simulated room receives for
// each, the meeting type each leaves behind, and the requests that are refused before anything is sent.

#include "KRService/KRCParticipantList.h"
#include "MeetingOverSession.h"

namespace meeting_calls_test {

using namespace meetingtest;

namespace {

using Envelope = pb::KaloPresenceMessage;

// One row of the table. `call` runs the operation and returns 1 when a request was sent or 0 when
// it was refused; `fields` flattens the parts of the envelope under test into one string, so a
// single comparison with `expected` covers them. Rows with event -1 never reach `fields` and may
// leave it null.
struct Case {
    const char *name;
    std::function<int(KRC::KRCMeetingHelper &)> call;
    // The event number alone does not identify a request: 26 is `share_now` among the room-level
    // requests and `pstn_callout` among the meeting requests, so this flag picks which of the two
    // the frame is matched against.
    bool pt;   // a room-level request, else a meeting request
    int event; // the request's event on the wire; -1: nothing may be sent
    std::function<std::string(const Envelope &)> fields;
    const char *expected;
    // Compared only for rows that send something. It works because the loop sets the type to None
    // before each call, so None afterwards means nothing else was stored.
    KRC::KRCMeetingType typeAfter; // None: the operation leaves the type as it was
};

KRC::KRCMeetingItem ThirdPartyItem() {
    KRC::KRCMeetingItem item;
    item.meetingNumber = "987654321";
    KRC::KRCThirdPartyMeeting meeting;
    meeting.serviceProvider = static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(4);
    // The stray spaces matter to the dial-in text test below: the outer ones must go and one must
    // separate the parts, giving "+1 555 0100", while the space inside the number stays.
    meeting.dialNumbers.push_back({" +1 ", "555 0100 "});
    item.thirdPartyMeeting = meeting;
    return item;
}

// One digit per flag lets several be written side by side and read by position, as in "00111".
std::string B(bool v) { return v ? "1" : "0"; }

} // namespace

TEST_F(MeetingOverSession, CallsAndExtrasReachTheRoomAsTheirRequests) {
    // `UpdateNewJoinFlowMediaStatus` takes pointers, so the values need named variables. The rows
    // capture them by reference, which holds because they are declared before the table and
    // outlive it.
    const int videoOn = 1, audioOff = 0;
    // "action show <is_show> ids <jid present><name present> client <socket id>"
    const auto vrtFields = [](const Envelope &e) {
        // The jid and name are judged by being non-empty, and a socket id that was never set reads
        // as 0. That is why the rows without a paired client expect "client 0".
        const auto &r = e.pt_request().vrt_record();
        return std::to_string(r.action()) + " show " + B(r.is_show()) + " ids " + B(!r.user_jid().empty()) +
               B(!r.user_name().empty()) + " client " + std::to_string(r.kmc_info().socket_id());
    };
    // Captured by reference in the row that accepts a call, which expects the caller, password and
    // number back unchanged inside the answer.
    KRC::KRCIncomingCall call;
    call.callerJid = "caller@example.invalid";
    call.calleeJid = "room@example.invalid";
    call.password = "pw";
    call.meetingNumber = 123456789;
    const std::vector<Case> cases = {
        {"PSTN call", [](auto &h) { return h.StartPSTNCall(45); }, true, 2,
         [](const Envelope &e) {
             // The `has_` checks tell an absent field from one sent with a default value: a PSTN
             // call must carry neither a meeting number nor the instant meeting field.
             const auto &r = e.pt_request().start_pmi();
             return std::to_string(r.duration()) + " type " + std::to_string(r.start_type()) + " number " +
                    B(r.has_meeting_number()) + " instant " + B(r.has_instant_meeting());
         },
         "45 type 3 number 0 instant 0", KRC::KRCMeetingTypePSTNCalloutMeeting},
        {"third-party meeting by phone asks for 30 minutes",
         [](auto &h) { return h.StartThirdPartyMeetingByPSTNCall(ThirdPartyItem()); }, true, 2,
         [](const Envelope &e) {
             // `ThirdPartyItem()` sets no duration, yet the request must carry 30. Of the item
             // itself only its presence is checked.
             const auto &r = e.pt_request().start_pmi();
             return std::to_string(r.duration()) + " item " + B(r.has_meeting_list_item());
         },
         "30 item 1", KRC::KRCMeetingTypePSTNCalloutMeeting},
        {"host key", [](auto &h) { return h.StartMeetingWithHostKey("secret-key"); }, true, 102,
         [](const Envelope &e) { return e.pt_request().start_meeting_with_hostkey().host_key(); }, "secret-key",
         KRC::KRCMeetingTypeNone},
        {"event session", [](auto &h) { return h.JoinKaloEventSessionWithJmak("jmak-1"); }, true, 3,
         [](const Envelope &e) {
             // The meeting is named by its token alone, so the list item must be absent.
             const auto &r = e.pt_request().start_meeting();
             return r.meeting_jmak() + " item " + B(r.has_meeting_item());
         },
         "jmak-1 item 0", KRC::KRCMeetingTypeNone},
        {"test meeting", [](auto &h) { return h.JoinTestMeeting(); }, true, 64,
         [](const Envelope &e) { return B(e.pt_request().has_join_test_meeting()); }, "1", KRC::KRCMeetingTypeNone},
        {"accepting a call", [&](auto &h) { return h.AnswerInstantCall(call, 0); }, true, 22,
         [](const Envelope &e) {
             // The 0 passed as second argument arrives as `decline` 0, and accepting moves the
             // meeting type to normal without waiting for the room's reply.
             const auto &r = e.pt_request().answer_call();
             return B(r.decline()) + " " + r.in_call().callerjid() + " " + r.in_call().password() + " " +
                    std::to_string(r.in_call().meetingnumber());
         },
         "0 caller@example.invalid pw 123456789", KRC::KRCMeetingTypeNormalMeeting},
        {"local sharing meeting",
         [](auto &h) {
             // The display state goes in as 5 and is expected to read 0 on the wire, so the
             // argument is not simply passed through.
             return h.LaunchSharingMeeting(1, 45, "", static_cast<KRC::KRCSharingInstructionDisplayState>(5));
         },
         true, 26,
         [](const Envelope &e) {
             const auto &r = e.pt_request().share_now();
             return std::to_string(r.duration()) + " " + B(r.sharing_meeting()) + " state " +
                    std::to_string(r.share_instruction_display_state()) + " password " + B(r.has_password()) + " " +
                    B(r.option_5());
         },
         "45 1 state 0 password 0 1", KRC::KRCMeetingTypeSharingMeeting},
        {"switching a PSTN call into the meeting", [](auto &h) { return h.SwitchPstnCallToMeeting(); }, false, 26,
         [](const Envelope &e) {
             // Read "00111" by position: no phone number, no user name, then the switch flag and
             // both controller flags set.
             const auto &r = e.meeting_request().pstn_callout();
             return B(r.has_phonenumber()) + B(r.has_username()) + B(r.isswitchtonormalmeeting()) +
                    B(r.controllerflag7()) + B(r.controllerflag8());
         },
         "00111", KRC::KRCMeetingTypeNormalMeeting},
        {"calling a third-party meeting rings on the room",
         [](auto &h) { return h.CallThirdPartyMeeting("+15550100", "Bridge"); }, false, 26,
         [](const Envelope &e) {
             // Shares event 26 and the `pstn_callout` message with the row above; here number and
             // name are filled in and the ringing flag is set.
             const auto &r = e.meeting_request().pstn_callout();
             return r.phonenumber() + " " + r.username() + " " + B(r.isringingonroom());
         },
         "+15550100 Bridge 1", KRC::KRCMeetingTypeNone},
        {"DTMF", [](auto &h) { return h.SendDTMF("#1", 7); }, false, 28,
         [](const Envelope &e) {
             return e.meeting_request().dtmf_call().dialkey() + " " +
                    std::to_string(e.meeting_request().dtmf_call().userid());
         },
         "#1 7", KRC::KRCMeetingTypeNone},
        {"DTMF without a key", [](auto &h) { return h.SendDTMF("", 7); }, false, -1, nullptr, "",
         KRC::KRCMeetingTypeNone},
        {"automatic statistics", [](auto &h) { return h.EnableAutoRefreshStatisticalInfo(1); }, false, 87,
         [](const Envelope &e) {
             // This row and the next share event 87 and one message, and differ in which field is
             // set. Each checks that the other's field is absent.
             const auto &r = e.meeting_request().statistical_info();
             return B(r.enable_auto_refresh()) + " type " + B(r.has_statistical_type());
         },
         "1 type 0", KRC::KRCMeetingTypeNone},
        {"diagnostic statistics", [](auto &h) { return h.RefreshStatisticalDiagnosticInfo(); }, false, 87,
         [](const Envelope &e) {
             const auto &r = e.meeting_request().statistical_info();
             return std::to_string(r.statistical_type()) + " auto " + B(r.has_enable_auto_refresh());
         },
         "1 auto 0", KRC::KRCMeetingTypeNone},
        {"security code", [](auto &h) { return h.RequestE2ESecurityCode(); }, false, 88,
         [](const Envelope &e) { return B(e.meeting_request().has_e2e_enc_meeting_security_code()); }, "1",
         KRC::KRCMeetingTypeNone},
        {"join flow media",
         [&](auto &h) { return h.UpdateNewJoinFlowMediaStatus(KRC::KRCJoinFlowTypeWaitingRoom, nullptr, &audioOff); },
         false, 127,
         [](const Envelope &e) {
             // The null video pointer must leave `video_on` out of the message altogether, not
             // send it as false; the audio pointer refers to 0 and reads as off.
             const auto &r = e.meeting_request().new_join_flow();
             return std::to_string(r.join_flow_type()) + " video " + B(r.has_video_on()) + " audio " + B(r.audio_on());
         },
         "2 video 0 audio 0", KRC::KRCMeetingTypeNone},
        {"join flow of an unknown step",
         [&](auto &h) { return h.UpdateNewJoinFlowMediaStatus(KRC::KRCJoinFlowTypeUnknown, &videoOn, &videoOn); },
         false, -1, nullptr, "", KRC::KRCMeetingTypeNone},
        {"extension", [](auto &h) { return h.ExtendMeeting(1); }, true, 135,
         [](const Envelope &e) { return B(e.pt_request().extend_meeting_time().is_extend()); }, "1",
         KRC::KRCMeetingTypeNone},
        {"pairing QR code", [](auto &h) { return h.ShowQRCodeOnKRInMeeting(1); }, false, 168,
         [](const Envelope &e) { return B(e.meeting_request().pair_qr_code().show()); }, "1", KRC::KRCMeetingTypeNone},
        {"recording assistant's QR code", [](auto &h) { return h.ShowVRTRecordQRCode(1); }, true, 150, vrtFields,
         "0 show 1 ids 00 client 0", KRC::KRCMeetingTypeNone},
        {"recording assistant with a contact", [](auto &h) { return h.VRTRecordWithContact("u@x.invalid", "Ann"); },
         true, 150, vrtFields, "2 show 0 ids 11 client 0", KRC::KRCMeetingTypeNone},
        {"recording assistant with a paired client",
         [](auto &h) { return h.VRTRecordWithKMC("u@x.invalid", "Ann", 77); }, true, 150, vrtFields,
         "3 show 0 ids 11 client 77", KRC::KRCMeetingTypeNone},
        {"recording assistant's confirmation cancelled",
         [](auto &h) { return h.CancelWaitingConfirmVRTRecord("u@x.invalid"); }, true, 150, vrtFields,
         "1 show 0 ids 10 client 0", KRC::KRCMeetingTypeNone},
        {"a call-out rings on a room that can ring",
         [this](auto &h) {
             // The feature list is copied, changed and stored back, so the other features keep
             // their values. The loop resets only the meeting type, so ringing support stays on
             // afterwards: a row added below this one would run with it.
             KRC::KRCFeatureListInfo features = session->GetRawPreMeetingContext()->GetFeatureListInfo();
             features.supportsRingingInPSTNCall = 1;
             session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
             return h.CallOutPSTNUser("+15550101", "Ann", 0, 0);
         },
         false, 26,
         [](const Envelope &e) {
             const auto &r = e.meeting_request().pstn_callout();
             return r.phonenumber() + " " + B(r.isringingonroom()) + B(r.isswitchtonormalmeeting());
         },
         "+15550101 10", KRC::KRCMeetingTypeNone},
    };
    // All rows run against this one paired session, so whatever a row changes in it, apart from
    // the meeting type, carries over to the next.
    Pair({}, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, the type left by an earlier row would show up in the next: the host
        // key row expects None but follows one that leaves the PSTN call-out type.
        session->GetRawMeetingContext()->m_MeetingType = KRC::KRCMeetingTypeNone;
        // Must be taken before the call. Requests of earlier rows lie below this index, so
        // repeated events such as 26, 87 and 150 cannot match an old frame.
        const size_t before = sim->OwnRequests().size();
        const int sent = c.call(Helper());
        // As the operation left it, before the room answers.
        const KRC::KRCMeetingType typeAfter = session->GetRawMeetingContext()->GetMeetingType();
        // A request that must not exist cannot be waited for, so refused rows look at what arrived
        // since `before` instead. The `continue` also keeps their null `fields` from being called,
        // which would throw.
        if (c.event < 0) {
            EXPECT_EQ(sent, 0);
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
            continue;
        }
        EXPECT_EQ(sent, 1);
        // The room's own traffic (list pages, for one) may come in between: the request is the one of its event.
        roomsim::Frame frame;
        // Run repeatedly while waiting. Each pass takes a fresh list and stops at the first match
        // from `before` on.
        const auto sentOne = [&] {
            const std::vector<roomsim::Frame> requests = sim->OwnRequests();
            for (size_t i = before; i < requests.size(); ++i)
                if (c.pt ? requests[i].IsPtRequest(c.event) : requests[i].IsMeetingRequest(c.event)) {
                    // Copied out because `requests` is gone once the lambda returns.
                    frame = requests[i];
                    return true;
                }
            return false;
        };
        // An assertion, not an expectation: without a matching frame there is nothing to compare,
        // so the test ends here and later rows do not run.
        ASSERT_TRUE(RunUntil(sentOne));
        EXPECT_EQ(c.fields(frame.envelope), c.expected);
        EXPECT_EQ(typeAfter, c.typeAfter);
    }
    // The secrets these requests carry appear in no log line.
    EXPECT_FALSE(log.Contains("secret-key"));
    // Checked after the loop, so the log lines of every row are covered.
    EXPECT_FALSE(log.Contains("jmak-1"));
    EXPECT_FALSE(log.Contains("caller@example.invalid"));
}

TEST(MeetingHelperTexts, PhoneNumbersAndDialInNumbers) {
    // The texts need no room: a helper of a session that never connects.
    CoreUp core;
    // Declared after `core`, so it is destroyed first and the core outlives it.
    KRC::KRCKaloRoomsService session("room-texts", 0);
    auto &helper = *dynamic_cast<KRC::KRCMeetingHelper *>(session.GetMeetingHelper());
    // Only a leading # is replaced, by 999: "#123" becomes "999123" and a lone "#" becomes "999",
    // while "12#3" keeps its # because it is not first.
    const std::vector<std::pair<std::string, std::string>> numbers = {
        {"#123", "999123"}, {"12#3", "12#3"}, {"", ""}, {"#", "999"}};
    for (const auto &[in, out] : numbers)
        EXPECT_EQ(helper.PSTNRealPhoneNumber(in).str(), out) << in;
    EXPECT_EQ(helper.GetPSTNDialInNumber(ThirdPartyItem()).str(), "+1 555 0100");
    // The copy keeps its dial numbers, so the empty result below comes from the unknown provider
    // alone.
    KRC::KRCMeetingItem noProvider = ThirdPartyItem();
    noProvider.thirdPartyMeeting.Get().serviceProvider = KRC::KRCThirdPartyMeetingServiceProviderUnknown;
    EXPECT_EQ(helper.GetPSTNDialInNumber(noProvider).str(), "");
    // An item with no third-party meeting at all must give an empty text too.
    EXPECT_EQ(helper.GetPSTNDialInNumber(KRC::KRCMeetingItem()).str(), "");
}

// A phone participant the room calls gets a name that no phone-only participant of the meeting has yet; the list
// asked is the participant helper's for the session the room is in.
TEST_F(MeetingOverSession, PhoneNamesAreMadeUniqueAmongPhoneOnlyParticipants) {
    Pair({}, true);
    // The participants are added only once the normal meeting is up, since the session type
    // decides which list the name check consults.
    ASSERT_TRUE(RunUntil([&] { return Helper().GetConfSessionType() == KRC::KRCConfSessionTypeNormal; }))
        << "waited for the room's meeting";
    KRC::KRCParticipantList &list = *session->GetRawMeetingContext()->MeetingParticipantList;
    // Puts a participant straight into the list without the room's involvement. The audio type is
    // what separates a phone participant from the others.
    const auto join = [&](int id, const char *name, KRC::KRCAudioType audio) {
        KRC::KRCParticipant p;
        p.id = id;
        p.name = name;
        KRC::KRCAudioStatus status;
        status.audioType = audio;
        p.audioStatus = status;
        list.AddParticipant(p);
    };
    join(50 << 10, "Anna", KRC::KRCAudioTypeTelephone);
    // Occupies the first suffix as well, so the search has to go on: "Anna" is taken, "Anna_1" is
    // taken, "Anna_2" is free.
    join(51 << 10, "Anna_1", KRC::KRCAudioTypeTelephone);
    join(52 << 10, "Bert", KRC::KRCAudioTypeVoIP);
    // The last two rows repeat the taken name "Anna" under other meeting types, where it must come
    // back unchanged: names are made unique only in a normal meeting.
    const struct {
        const char *name;
        KRC::KRCMeetingType type;
        const char *expected;
    } cases[] = {
        {"Anna", KRC::KRCMeetingTypeNormalMeeting, "Anna_2"},
        {"Bert", KRC::KRCMeetingTypeNormalMeeting, "Bert"}, // joined with computer audio: not a phone participant
        {"Cleo", KRC::KRCMeetingTypeNormalMeeting, "Cleo"},
        {"Anna", KRC::KRCMeetingTypeSharingMeeting, "Anna"},
        {"Anna", KRC::KRCMeetingTypePSTNCalloutMeeting, "Anna"},
    };
    for (const auto &c : cases) {
        session->GetRawMeetingContext()->m_MeetingType = c.type;
        EXPECT_EQ(Helper().CreateUserNameForPhone(c.name).str(), c.expected) << c.name << " in type " << c.type;
    }
    // Only "Anna_2" has six characters; the other results have four, so this line stems from the
    // first case.
    EXPECT_TRUE(log.Contains(", CreateUserNameForPhone: length:6"));
    EXPECT_FALSE(log.Contains("Anna_2")) << "the name is logged by its length only";
}

} // namespace meeting_calls_test
