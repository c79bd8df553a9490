// The meeting helper's application of what the room reports, over the room session: the meeting snapshot's
// participants, spotlight and self-view parts, the merge of integration-meeting notices, the meeting type and
// connection state the answers and notices move (or leave), and the recording-assistant log lines, which name the
// event.

#include <limits>

#include "KRService/KRCParticipantList.h"
#include "MeetingOverSession.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomSnapshotParts.h"
#include "Util/KRCCallOutRecords.h"
#include "Util/KRCMeetingCallRecords.h"
#include "Util/KRCMeetingFlowRecords.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCVeritorRecords.h"

using namespace meetingtest;

namespace {

KRC::KRCParticipant Person(int id, const char *name, bool myself) {
    KRC::KRCParticipant p;
    p.id = id;
    p.name = name;
    p.isMySelf = myself ? 1 : 0;
    return p;
}

} // namespace

TEST_F(MeetingOverSession, TheSnapshotIsAppliedThroughTheParticipantHelper) {
    Pair();
    KRC::KRCMeetingInitInfos snapshot;
    KRC::KRCMeetingInfo info;
    info.realMeetingId = "87654321";
    KRC::KRCSpotlightStatus spotlight;
    spotlight.isInSpotlightMode = 1;
    spotlight.spotlightedUsers = {2048};
    info.spotlightStatus = spotlight;
    snapshot.meetingInfo = info;
    snapshot.genericSettingsReceived = 1;
    KRC::KRCParticipantsInfo people;
    people.participantList = {Person(1024, "Room", true), Person(2048, "Ann", false)};
    people.totalOfParticipants = 2;
    people.index = 0;
    snapshot.participantsInfo = people;
    ASSERT_EQ(session->GetRawPreMeetingContext()->GetFeatureListInfo().supportsHideSelfViewInMeeting, 0);
    const size_t before = sim->Requests().size();

    Helper().UpdateMeetingInitInfo(snapshot);
    const KRC::KRCParticipantList &list = *session->GetRawMeetingContext()->MeetingParticipantList;
    ASSERT_NE(list.Myself(), nullptr);
    EXPECT_EQ(list.Myself()->id, 1024);
    EXPECT_EQ(list.ParticipantByUserId(2048)->name, "Ann");
    const auto &stored = session->GetRawMeetingContext()->GetSpotlightStatus();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored.Get().isInSpotlightMode, 1);
    EXPECT_EQ(stored.Get().spotlightedUsers, std::vector<uint32_t>{2048});
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetFeatureListInfo().supportsHideSelfViewInMeeting, 1);
    // The whole list is known: the helper goes on with the participants who left.
    ASSERT_TRUE(RunUntil([&] {
        const auto frames = sim->Requests();
        for (size_t i = before; i < frames.size(); ++i)
            if (frames[i].IsMeetingRequest(4) &&
                frames[i].envelope.meeting_request().list_meeting_participant().for_left_participants())
                return true;
        return false;
    })) << "waited for the request of the first page of participants who left";
}

// The count the room announces makes room for the meeting ahead of its pages, but only so much: a count no meeting
// reaches loads its page as any other, and takes no memory for the people it only names.
TEST_F(MeetingOverSession, AnAnnouncedCountBeyondAnyMeetingLoadsItsPageAsItIs) {
    Pair();
    KRC::KRCMeetingInitInfos snapshot;
    snapshot.meetingInfo = KRC::KRCMeetingInfo();
    KRC::KRCParticipantsInfo people;
    people.participantList = {Person(1024, "Room", true), Person(2048, "Ann", false)};
    people.totalOfParticipants = std::numeric_limits<int32_t>::max();
    people.index = 0;
    snapshot.participantsInfo = people;

    Helper().UpdateMeetingInitInfo(snapshot);
    const KRC::KRCParticipantList &list = *session->GetRawMeetingContext()->MeetingParticipantList;
    EXPECT_EQ(list.ParticipantCount(), 2);
    ASSERT_NE(list.ParticipantByUserId(2048), nullptr);
    EXPECT_EQ(list.ParticipantByUserId(2048)->name, "Ann");
}

// The snapshot fills the backstage and webinar breakout lists with the meeting's own list, before it stores the
// meeting state that names them: an observer of the backstage information finds the backstage people there.
TEST_F(MeetingOverSession, TheSnapshotFillsItsListsBeforeTheStateThatNamesThem) {
    Pair();
    KRC::KRCMeetingInitInfos snapshot;
    KRC::KRCMeetingInfo info;
    info.realMeetingId = "87654321";
    snapshot.meetingInfo = info;
    const auto page = [](std::vector<KRC::KRCParticipant> people) {
        KRC::KRCParticipantsInfo p;
        p.totalOfParticipants = static_cast<int>(people.size());
        p.index = 0;
        p.participantList = std::move(people);
        return p;
    };
    snapshot.backstageParticipantsInfo = page({Person(3072, "Panelist", false), Person(4096, "Host", false)});
    snapshot.webinarBOParticipantsInfo = page({Person(5120, "Guest", false)});
    snapshot.backstageInfo = KRC::KRCBackstageInfo();
    const KRC::KRCMeetingContext *context = session->GetRawMeetingContext();
    int backstageSeen = -1, webinarBOSeen = -1;
    int owner = 0;
    KRC::KRCNotificationCenter *centre = session->GetNotificationCenter();
    centre->AddObserver("kvoBackstageInfo", &owner, [&](KRC::KRCNotification *) {
        backstageSeen = context->BackstageParticipantList->ParticipantCount();
        webinarBOSeen = context->InWebinarBORParticipantList->ParticipantCount();
    });
    Helper().UpdateMeetingInitInfo(snapshot);
    centre->RemoveObserver(&owner);
    EXPECT_EQ(backstageSeen, 2);
    EXPECT_EQ(webinarBOSeen, 1);
}

// The collection option and the numbers being called are taken over from every snapshot: a later snapshot without
// them leaves the meeting with no option and no calling numbers, not with those of the earlier one.
TEST_F(MeetingOverSession, ASnapshotWithoutTheOptionAndTheCallingNumbersClearsThem) {
    Pair();
    using Option = Pmx::OptionalField<KRC::KRCPAAPCollectionOption>;
    using Numbers = std::vector<Pmx::CStringT<char>>;
    Option option;
    Numbers numbers;
    int optionTold = 0, numbersTold = 0;
    int owner = 0;
    KRC::KRCNotificationCenter *centre = session->GetNotificationCenter();
    centre->AddObserver("kvoMeetingPAAPCollectionOption", &owner, [&](KRC::KRCNotification *n) {
        if (auto *kvo = dynamic_cast<KRC::KRCKVONotification<Option> *>(n)) {
            option = kvo->GetNewValue();
            ++optionTold;
        }
    });
    centre->AddObserver("kvoInCallingNumberList", &owner, [&](KRC::KRCNotification *n) {
        if (auto *kvo = dynamic_cast<KRC::KRCKVONotification<Numbers> *>(n)) {
            numbers = kvo->GetNewValue();
            ++numbersTold;
        }
    });

    KRC::KRCMeetingInitInfos first;
    first.meetingInfo = KRC::KRCMeetingInfo();
    KRC::KRCPAAPCollectionOption collection;
    collection.collectionUrl = "https://collect.example/x";
    collection.toggle = 1;
    first.meetingPAAPCollectionOption = collection;
    first.inCallingNumberList = {"+15550100", "+15550101"};
    Helper().UpdateMeetingInitInfo(first);
    ASSERT_EQ(optionTold, 1);
    ASSERT_EQ(numbersTold, 1);
    ASSERT_TRUE(option.has_value());
    EXPECT_EQ(option.Get().toggle, 1);
    EXPECT_EQ(numbers.size(), 2u);

    KRC::KRCMeetingInitInfos second;
    second.meetingInfo = KRC::KRCMeetingInfo();
    Helper().UpdateMeetingInitInfo(second);
    centre->RemoveObserver(&owner);
    EXPECT_EQ(optionTold, 2);
    EXPECT_EQ(numbersTold, 2);
    EXPECT_FALSE(option.has_value());
    EXPECT_TRUE(numbers.empty());
}

// The meeting-ready notice as the room sends it: the spotlight travels in the meeting information, and generic
// settings in the snapshot tell that the room can hide its self view. Each notice is applied on its own; the
// support, once told, stays (the room does not lose it within a meeting).
TEST_F(MeetingOverSession, TheReadyNoticeCarriesTheSpotlightAndTheSelfViewSupport) {
    Pair();
    const struct {
        const char *id;
        bool spotlight, genericSettings;
        bool expectSpotlight;
        int expectSupport;
    } cases[] = {
        {"1001", false, false, false, 0},
        {"1002", true, false, true, 0},
        {"1003", false, true, true, 1}, // the spotlight told before stays in the meeting
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_ON_CONF_READY);
        pb::MeetingInitInfos &infos = *n.mutable_on_conf_ready()->mutable_meeting_infos();
        infos.mutable_meeting_info()->set_real_meeting_id(c.id);
        if (c.spotlight) {
            pb::SpotlightStatus &spotlight = *infos.mutable_meeting_info()->mutable_spotlight_status();
            spotlight.set_spotlight_mode(true);
            spotlight.add_spotlighted_user_ids(2048);
            spotlight.add_spotlighted_user_ids(3072);
        }
        // The room's self-view switch is off: the support does not hang on its value.
        if (c.genericSettings) infos.mutable_generic_settings()->set_is_my_video_hidden(false);
        roomsim::CompleteMeetingSnapshot(infos);
        sim->PushMeetingNotification(n);
        ASSERT_TRUE(Await(std::string("ready:") + c.id)) << "waited for the meeting-ready notice";
        EXPECT_EQ(State(), InMeeting);
        const auto &stored = session->GetRawMeetingContext()->GetSpotlightStatus();
        ASSERT_EQ(stored.has_value(), c.expectSpotlight);
        if (c.expectSpotlight) {
            EXPECT_EQ(stored.Get().isInSpotlightMode, 1);
            EXPECT_EQ(stored.Get().spotlightedUsers, (std::vector<uint32_t>{2048, 3072}));
        }
        EXPECT_EQ(session->GetRawPreMeetingContext()->GetFeatureListInfo().supportsHideSelfViewInMeeting,
                  c.expectSupport);
    }
}

// Each integration notice is merged into what the room said before; an absent error clears a stored one.
TEST_F(MeetingOverSession, IntegrationNoticesMergeIntoTheStoredMeeting) {
    Pair();
    KRC::KRCIntegrationMeetingNot first;
    KRC::KRCIntegrationMeetingInfo joining;
    joining.serviceProvider = KRC::KRCThirdPartyMeetingServiceProvider(4);
    joining.meetingState = 2;
    joining.meetingTitle = Pmx::CStringT<char>("Weekly");
    joining.errorCode = 7;
    first.integrationMeetingInfo = joining;
    first.supportIntegrationTeams = 1;
    Helper().UpdateIntegrationMeetingInfo(first);
    EXPECT_EQ(State(), ConnectingMeeting);
    EXPECT_EQ(session->GetRawMeetingContext()->GetMeetingType(), KRC::KRCMeetingTypeIntegrationMeeting);

    KRC::KRCIntegrationMeetingNot second;
    KRC::KRCIntegrationMeetingInfo connected;
    connected.meetingState = 4;
    second.integrationMeetingInfo = connected;
    Helper().UpdateIntegrationMeetingInfo(second);
    const KRC::KRCIntegrationMeetingInfo &merged = second.integrationMeetingInfo.Get();
    ASSERT_TRUE(merged.meetingTitle.has_value());
    EXPECT_EQ(merged.meetingTitle.Get().str(), "Weekly") << "kept from the first notice";
    EXPECT_EQ(static_cast<int>(merged.serviceProvider.Get()), 4);
    EXPECT_EQ(merged.meetingState.Get(), 4);
    EXPECT_FALSE(merged.errorCode.has_value()) << "an absent error clears the stored one";
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetIntegrationMeetingInfo().meetingTitle.Get().str(), "Weekly");
    EXPECT_EQ(State(), InMeeting);
    EXPECT_TRUE(sink->Has("integration:4:Weekly")) << "the sinks hear the merged meeting, not only the change";

    KRC::KRCIntegrationMeetingNot gone;
    KRC::KRCIntegrationMeetingInfo disconnected;
    disconnected.meetingState = 6;
    gone.integrationMeetingInfo = disconnected;
    Helper().UpdateIntegrationMeetingInfo(gone);
    EXPECT_FALSE(session->GetRawPreMeetingContext()->GetIntegrationMeetingInfo().meetingTitle.has_value());
    EXPECT_EQ(State(), ConnectedToKR);
    EXPECT_TRUE(sink->Has("integration:6:Weekly")) << "the last state is told before the stored one is reset";

    // A notice that came without its record still reaches the sinks, as an empty one, and moves nothing.
    KRC::KRCIntegrationMeetingNot again;
    KRC::KRCIntegrationMeetingInfo joiningAgain;
    joiningAgain.meetingState = 2;
    again.integrationMeetingInfo = joiningAgain;
    Helper().UpdateIntegrationMeetingInfo(again);
    ASSERT_EQ(State(), ConnectingMeeting);
    KRC::KRCRoomMessage<KRC::KRCIntegrationMeetingNot> bare;
    bare.eventName = "KRCPtEventIntegrationMeeting";
    bare.messageType = KRC::KRCRoomMessageTypeNotification;
    KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kMeeting);
    notification.SetValue(&bare);
    session->GetNotificationCenter()->PostNotification(&notification);
    EXPECT_TRUE(sink->Has("integration:-:-"));
    EXPECT_EQ(State(), ConnectingMeeting);
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetIntegrationMeetingInfo().meetingState.Get(), 2);
}

TEST_F(MeetingOverSession, RecordingAssistantLinesNameTheEvent) {
    Pair();
    const auto post = [&](KRC::KRCVRTRecordNot noti) {
        KRC::KRCRoomMessage<KRC::KRCVRTRecordNot> message(0, "KRCPtEventVRTRecord", KRC::KRCRoomMessageTypeNotification,
                                                          noti);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kMeeting);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    };
    KRC::KRCVRTRecordNot noti;
    noti.event = KRC::KRCVRTRecordEventShowQRCode;
    post(noti);
    EXPECT_TRUE(log.Contains("param error, event = ShowQRCode"));
    noti.event = KRC::KRCVRTRecordEventRecordWithKMC;
    post(noti);
    EXPECT_TRUE(log.Contains("unsupport action = RecordWithKMC"));
    noti.event = KRC::KRCVRTRecordEvent(12);
    post(noti);
    EXPECT_TRUE(log.Contains("unsupport action = Unknown(12)"));
}

// Each answer or notice of the room, posted from a known meeting type: the type it leaves, the state machine and
// what the sinks hear. Only a start answer with a request id and a type, a local presentation that shares a laptop
// and a call-out switched to a normal meeting move the type; "in a meeting" without a real meeting id moves no state;
// an extension without its outcome is only offered; an assistant recording event the helper does not handle reaches
// no sink.
TEST_F(MeetingOverSession, AnswersAndNoticesMoveTheMeetingTypeAndStateOnlyAsTheySay) {
    Pair();
    using Type = KRC::KRCMeetingType;
    const auto startPmi = [](const char *requestId, int type) {
        KRC::KRCStartPMIRes res;
        res.requestId = requestId;
        res.meetingType = static_cast<Type>(type);
        return res;
    };
    const auto localPresent = [](int result, int laptop) {
        KRC::KRCStartLocalPresentRes res;
        res.result = result;
        res.forShareLaptop = laptop;
        return res;
    };
    KRC::KRCPSTNCallOutRes callout;
    callout.isSwitchToNormalMeeting = 1;
    KRC::KRCExtendMeetingTimeNot offer;
    offer.isShow = 1;
    offer.extendTime = 15;
    KRC::KRCVRTRecordNot withContact;
    withContact.event = KRC::KRCVRTRecordEventRecordWithContact;
    const int response = KRC::KRCRoomMessageTypeResponse, notice = KRC::KRCRoomMessageTypeNotification;
    const char *const meeting = KRC::KRCChannel::kMeeting;
    struct Case {
        const char *what;
        std::function<void()> post;
        Type typeAfter;    // from KRCMeetingTypeNone
        const char *heard; // the sinks' calls, joined
    };
    const std::vector<Case> cases = {
        {"start answer without a request id",
         [&] { PostRoomMessage(meeting, "KRCPtEventStartPMI", response, startPmi("", 3)); }, KRC::KRCMeetingTypeNone,
         "startPmi:0"},
        {"start answer of type 0", [&] { PostRoomMessage(meeting, "KRCPtEventStartPMI", response, startPmi("r1", 0)); },
         KRC::KRCMeetingTypeNone, "startPmi:0"},
        {"start answer with id and type",
         [&] { PostRoomMessage(meeting, "KRCPtEventStartPMI", response, startPmi("r1", 3)); }, static_cast<Type>(3),
         "startPmi:0"},
        {"local presentation without a laptop",
         [&] { PostRoomMessage(meeting, "KRCPtEventStartLocalPresentation", response, localPresent(0, 0)); },
         KRC::KRCMeetingTypeNone, "localPresent:0"},
        {"failed local presentation of a laptop",
         [&] { PostRoomMessage(meeting, "KRCPtEventStartLocalPresentation", response, localPresent(5, 1)); },
         KRC::KRCMeetingTypeNone, "localPresent:5"},
        {"local presentation of a laptop",
         [&] { PostRoomMessage(meeting, "KRCPtEventStartLocalPresentation", response, localPresent(0, 1)); },
         KRC::KRCMeetingTypeSharingMeeting, "localPresent:0"},
        {"call-out switched to a normal meeting",
         [&] { PostRoomMessage(meeting, "KRCMeetingEventPSTNCallout", response, callout); },
         KRC::KRCMeetingTypeNormalMeeting, "callout:0"},
        {"in a meeting without a real meeting id",
         [&] { PostRoomMessage(meeting, "KRCPtEventCallStatus", notice, KRC::KRCMeetingStatusInMeeting); },
         KRC::KRCMeetingTypeNone, "status:2"},
        {"extension offered without its outcome",
         [&] { PostRoomMessage(meeting, "KRCPtEventExtendMeetingTime", notice, offer); }, KRC::KRCMeetingTypeNone,
         "extend:15"},
        {"assistant recording with a contact",
         [&] { PostRoomMessage(meeting, "KRCPtEventVRTRecord", notice, withContact); }, KRC::KRCMeetingTypeNone, ""},
    };
    const int state = State();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session->GetRawMeetingContext()->m_MeetingType = KRC::KRCMeetingTypeNone;
        sink->calls.clear();
        c.post();
        EXPECT_EQ(session->GetRawMeetingContext()->GetMeetingType(), c.typeAfter);
        EXPECT_EQ(sink->Joined(), c.heard);
        EXPECT_EQ(State(), state);
    }
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetMeetingStatus(), KRC::KRCMeetingStatusInMeeting)
        << "the status is stored although the state stays";
}
