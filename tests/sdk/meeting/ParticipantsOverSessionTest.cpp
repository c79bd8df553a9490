// The room's participants end to end: the simulated room's meeting, its participant list loaded page by page by the
// core participant helper over the room session, the room's changes applied and announced, and the public
// participant helper's lists, events and commands with the host and co-host checks answered from that list; a list
// checker compares its own copy, built from the public sink calls, with the core's lists.

#include <algorithm>

#include "HeapUse.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "PublicOverSession.h"
#include "RoomModel.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "ServiceComponents/ParticipantListTest.h"
#include "Util/KRCKVONotification.h"
#include "Utils.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

using namespace meetingtest;
namespace pb = us::kalo::kalopresence;

namespace {

int Uid(int n) { return n << 10; }

// Records the public sink calls as short texts.
class ParticipantSink : public KRCSDK::IParticipantHelperSink, public sessiontest::CallRecorder {
public:
    void OnInitMeetingParticipants(const std::vector<KRCSDK::MeetingParticipant> &list, int count, bool init,
                                   KRCSDK::ConfSessionType s) override {
        Add("init:" + std::to_string(s) + ":" + std::to_string(list.size()) + ":" + std::to_string(count) + ":" +
            B(init));
    }
    void OnUserJoin(const std::vector<KRCSDK::MeetingParticipant> &list, KRCSDK::ConfSessionType s) override {
        Add("join:" + std::to_string(s) + Ids(list));
    }
    void OnUserLeave(const std::vector<KRCSDK::MeetingParticipant> &list, KRCSDK::ConfSessionType s) override {
        Add("leave:" + std::to_string(s) + Ids(list));
    }
    void OnUserUpdate(const std::vector<KRCSDK::MeetingParticipant> &list, KRCSDK::ConfSessionType s) override {
        Add("update:" + std::to_string(s) + Ids(list));
    }
    void OnHostChangedNotification(int host, bool amIHost, KRCSDK::ConfSessionType s) override {
        Add("host:" + std::to_string(s) + ":" + std::to_string(host) + ":" + B(amIHost));
    }
    void OnMeetingParticipantsChanged(KRCSDK::ConfSessionType s) override { Add("changed:" + std::to_string(s)); }
    void OnClaimHostNotification(int result) override { Add("claim:" + std::to_string(result)); }
    void OnCanRaiseHandForAttendeeNotification(bool on) override { Add("raiseHand:" + B(on)); }
    void OnHideProfilePicturesNotification(bool on) override { Add("hidePictures:" + B(on)); }
    void OnSharingAnnotationInfoNotification(bool supported, bool on) override {
        Add("annotate:" + B(supported) + B(on));
    }
    void OnAllowAttendeesRenameThemselvesNotification(bool on) override { Add("rename:" + B(on)); }
    void OnAttendeesWhiteboardsInfoNotification(bool supported, bool on) override {
        Add("whiteboards:" + B(supported) + B(on));
    }
    void OnHasRemoteControlAdminNotification(bool on) override { Add("admin:" + B(on)); }
    void OnHasRemoteControlAssistantNotification(bool on) override { Add("assistant:" + B(on)); }
    void OnHideFullRoomViewNotification(const std::vector<int> &ids) override {
        std::string text = "hidden";
        for (const int id : ids)
            text += ":" + std::to_string(id);
        Add(text);
    }
    void OnUpdateOnKRWUserChangeNotification(bool left, int userID) override {
        Add("krw:" + B(left) + ":" + std::to_string(userID));
    }
    void OnDownloadingFinished(const std::string &path, unsigned int result) override {
        Add("download:" + path + ":" + std::to_string(result));
    }

private:
    static std::string Ids(const std::vector<KRCSDK::MeetingParticipant> &list) {
        std::string out;
        for (const auto &p : list)
            out += ":" + std::to_string(p.userID);
        return out;
    }
};

class ParticipantsOverSession : public PublicOverSession {
protected:
    void PairParticipants() {
        PairPublic();
        participants = service->GetParticipantHelper();
        ASSERT_NE(participants, nullptr);
        participants->RegisterSink(&sink);
        // The list the pairing's snapshot set off is loaded before a test starts counting requests.
        ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    }
    KRC::KRCParticipantList &MainList() { return *session->GetRawMeetingContext()->MeetingParticipantList; }
    size_t AllCount() {
        std::vector<std::weak_ptr<KRC::KRCParticipant>> all;
        MainList().GetAllParticipants(all, KRC::WithoutFilter);
        return all.size();
    }
    // The list requests the room received from index `from` on: "index/count/left" each.
    std::vector<std::string> ListRequests(size_t from) {
        std::vector<std::string> out;
        const auto frames = sim->Requests();
        for (size_t i = from; i < frames.size(); ++i) {
            if (!frames[i].IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS)) continue;
            const auto &r = frames[i].envelope.meeting_request().list_meeting_participant();
            out.push_back(std::to_string(r.user_start_index()) + "/" + std::to_string(r.user_count()) + "/" +
                          (r.for_left_participants() ? "1" : "0"));
        }
        return out;
    }
    void PushHostChange(int hostId) {
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_CHANGE_HOST);
        n.mutable_on_host_changed()->set_host_id(hostId);
        n.mutable_on_host_changed()->set_am_i_host(false);
        sim->PushMeetingNotification(n);
    }
    // The room reports its participant count: the helper reloads the whole list.
    void PushListNotice() { PushCount(sim->ParticipantCount()); }
    void PushCount(int count) {
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS);
        n.mutable_list_meeting_participant()->set_user_count(count);
        sim->PushMeetingNotification(n);
    }
    // The helper asks for the first page of the list, and the room's own answer is lost: the page the test pushes
    // next is the one awaited.
    void AskFirstPageUnanswered() {
        auto *helper =
            dynamic_cast<KRC::KRCParticipantHelper *>(session->GetServiceInterface(KRC::kParticipantHelperName));
        ASSERT_NE(helper, nullptr);
        sim->AddFault({roomsim::FaultKind::Drop, -1, pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, 1, 0});
        const size_t before = sim->Requests().size();
        ASSERT_TRUE(helper->ListParticipants());
        ASSERT_TRUE(RunUntil([&] {
            const auto asked = ListRequests(before);
            return !asked.empty() && asked.back() == "0/50/0";
        }));
    }
    // A first page of the main list, the answer to the page asked, that claims a total of count and brings these of
    // the room's people.
    void PushFirstPage(int count, const std::vector<int> &ids) {
        ASSERT_NO_FATAL_FAILURE(AskFirstPageUnanswered());
        pb::MeetingParticipants page;
        page.set_total_user_count(count);
        page.set_start_index(0);
        for (const int id : ids)
            *page.add_participants() = roomsim::RoomModel::MakeUser(id, "P" + std::to_string(id >> 10));
        sim->PushEnvelope(roomsim::ListResponse(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, std::move(page)));
    }
    // With the heartbeat ticked: the public main list holds exactly the room's present people.
    bool PublicListIsTheRooms(std::vector<KRCSDK::MeetingParticipant> &out) {
        session->OnTimer();
        out.clear();
        if (participants->GetParticipantsInMeeting(out, KRCSDK::ConfSessionListMain) != KRCSDK::KRCSDKErrorSuccess)
            return false;
        std::vector<int> mine, room;
        for (const KRCSDK::MeetingParticipant &p : out)
            mine.push_back(p.userID);
        for (const auto &u : sim->ParticipantList())
            room.push_back(u.user_id());
        std::sort(mine.begin(), mine.end());
        std::sort(room.begin(), room.end());
        return mine == room;
    }
    // Waits for the next request of this meeting event and returns it.
    bool NextMeetingRequest(size_t before, int event, roomsim::Frame &out) {
        return RunUntil([&] {
            const auto frames = sim->Requests();
            for (size_t i = before; i < frames.size(); ++i)
                if (frames[i].IsMeetingRequest(event)) {
                    out = frames[i];
                    return true;
                }
            return false;
        });
    }

    // A load the room's notices set off after request `before` is over once it asks for the people who left,
    // which only a load whose pages add up does, and the list then holds `count` people. (The list may hold them
    // before: a count notice keeps the list until the load's first page replaces it.)
    ::testing::AssertionResult AwaitLoaded(size_t before, int count) {
        const bool loaded = RunUntil([&] {
            const auto asked = ListRequests(before);
            return !asked.empty() && asked.back() == "0/50/1" && AllCount() == size_t(count);
        });
        if (!loaded) return ::testing::AssertionFailure() << "waited for " << count << ", got " << AllCount();
        return sessiontest::AwaitRoomSettled(*session, *sim);
    }
    // The room's people 2 to last join, the count notice makes the helper load them.
    void LoadParticipants(int last) {
        for (int n = 2; n <= last; ++n)
            sim->AddParticipant(Uid(n), "P" + std::to_string(n));
        const size_t before = sim->Requests().size();
        PushListNotice();
        ASSERT_TRUE(AwaitLoaded(before, last));
    }
    // The list checker, registered with the public participant helper beside the recording sink.
    void RegisterChecker() {
        auto *helper = dynamic_cast<KRCSDK::CParticipantHelper *>(participants);
        ASSERT_NE(helper, nullptr);
        checker = KRCSDK::ParticipantListTest::CreateHelper(kRoomId, helper->GetWeakPtr());
        participants->RegisterSink(checker.get());
    }
    // The checker's last verdict for the session ("Current" or "Master"): its result text, empty when none.
    std::string LastVerdict(const std::string &session) {
        const std::string head = "CompareDataFromSinkAndContext session = " + session + ", Sink <=> Context: result = ";
        std::string last;
        for (const auto &line : log.Lines())
            if (const size_t at = line.text.find(head); at != std::string::npos)
                last = line.text.substr(at + head.size());
        return last;
    }

    KRCSDK::IParticipantHelper *participants = nullptr;
    ParticipantSink sink;
    std::shared_ptr<KRCSDK::ParticipantListTest> checker;
};

} // namespace

// The checker names the session it compares; a session other than the current or the master one is not either.
TEST(ParticipantListChecker, NamesTheSession) {
    const std::pair<int, const char *> cases[] = {
        {1, "Current"}, {2, "Master"}, {0, "Ignore"}, {4, "Ignore"}, {-1, "Ignore"}};
    for (const auto &[value, name] : cases)
        EXPECT_STREQ(KRCSDK::Stringify(static_cast<KRCSDK::ConfSessionType>(value)), name) << value;
}

// A meeting of 121 participants: the room's count notice makes the helper load the list in pages of 50, present
// ones first, then those who left; the public lists and the coalesced change notices follow.
TEST_F(ParticipantsOverSession, LoadsTheListInPagesThenFollowsJoinsLeavesAndHost) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NE(MainList().Myself(), nullptr) << "the snapshot's participants are applied through the helper";
    EXPECT_TRUE(KRCSDK::Utils::AmIHost(kRoomId));
    for (int n = 2; n <= 121; ++n)
        sim->AddParticipant(Uid(n), "P" + std::to_string(n));
    const size_t before = sim->Requests().size();
    PushListNotice();
    ASSERT_TRUE(RunUntil([&] { return ListRequests(before).size() >= 4 && AllCount() == 121; }))
        << "waited for the four page requests and 121 participants, got " << AllCount();
    EXPECT_EQ(ListRequests(before), (std::vector<std::string>{"0/50/0", "50/50/0", "100/50/0", "0/50/1"}));
    // The lists announce their changes on the room service's heartbeat, which this fixture ticks itself.
    ASSERT_TRUE(RunUntil([&] {
        session->OnTimer();
        return sink.Has("changed:1") && sink.Has("changed:2");
    })) << sink.Joined();

    std::vector<KRCSDK::MeetingParticipant> out;
    ASSERT_EQ(participants->GetParticipantsInMeeting(out, KRCSDK::ConfSessionListCurrent), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(out.size(), 121u) << "every present participant, the room itself among them";
    EXPECT_EQ(participants->GetParticipantsInMeeting(out, KRCSDK::ConfSessionType(3)), KRCSDK::KRCSDKErrorFailed);

    // A leave and a host change reach both sessions as deltas re-read from the list.
    sink.calls.clear();
    sim->RemoveParticipant(Uid(5));
    ASSERT_TRUE(RunUntil([&] { return sink.Has("leave:2:" + std::to_string(Uid(5))); })) << sink.Joined();
    EXPECT_TRUE(sink.Has("leave:1:" + std::to_string(Uid(5))));
    EXPECT_EQ(MainList().ParticipantByUserId(Uid(5)), nullptr);
    EXPECT_EQ(MainList().LeftParticipantByUserId(Uid(5))->name, "P5");
    ASSERT_TRUE(participants->GetParticipantsLeftMeeting(out) == KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].userID, Uid(5));

    PushHostChange(Uid(7));
    ASSERT_TRUE(RunUntil([&] { return sink.Has("host:2:" + std::to_string(Uid(7)) + ":0"); })) << sink.Joined();
    EXPECT_TRUE(sink.Has("host:1:" + std::to_string(Uid(7)) + ":0"));
    EXPECT_FALSE(KRCSDK::Utils::AmIHost(kRoomId)) << "the room is no longer host";
    EXPECT_EQ(participants->AssignHost(Uid(9)), KRCSDK::KRCSDKErrorNoPrivilege);
    ExpectNoViolations();
}

// The current conference list tells of a participant's new name and new speaker tags at once, in the update, while
// the stored record still holds the old values; a reordering of the same tags is no change.
TEST_F(ParticipantsOverSession, TheCurrentListTellsOfNewNamesAndSpeakerTagsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    KRC::KRCParticipantList &list = MainList();
    ASSERT_EQ(list.IsCurrentConfPList(), 1);
    int names = 0, tags = 0;
    std::string storedAtPost;
    KRC::KRCNotificationCenter *center = session->GetNotificationCenter();
    center->AddObserver("kvoParticipantUserName", this, [&](KRC::KRCNotification *n) {
        ++names;
        auto *kvo = dynamic_cast<KRC::KRCKVONotification<KRC::KRCParticipant> *>(n);
        ASSERT_NE(kvo, nullptr);
        storedAtPost = list.ParticipantByUserId(Uid(300))->name.str() + ">" + kvo->GetNewValue().name.str();
    });
    center->AddObserver("kvoParticipantSmartSpeakerTagUsers", this, [&](KRC::KRCNotification *) { ++tags; });
    KRC::KRCParticipant p;
    p.id = Uid(300);
    p.name = "Ann";
    KRC::KRCSmartTagUser a, b;
    a.tagID = 1;
    b.tagID = 2;
    p.smartSpeakerTagUsers = {a, b};
    list.AddParticipant(p);
    p.name = "Ann Lee";
    ASSERT_NE(list.UpdateParticipant(p), nullptr);
    EXPECT_EQ(names, 1);
    EXPECT_EQ(tags, 0);
    EXPECT_EQ(storedAtPost, "Ann>Ann Lee") << "observers run before the record is overwritten";
    p.smartSpeakerTagUsers = {b, a};
    list.UpdateParticipant(p);
    EXPECT_EQ(tags, 0) << "the same tags in another order";
    KRC::KRCSmartTagUser c;
    c.tagID = 3;
    p.smartSpeakerTagUsers.push_back(c);
    list.UpdateParticipant(p);
    EXPECT_EQ(tags, 1);
    EXPECT_EQ(names, 1);
    center->RemoveObserver(this);
}

// What the room's video and whiteboard helpers hear about participants reaches the participant sinks: the users whose
// full-room view is hidden, and the users that join or leave on the room's whiteboard device.
TEST_F(ParticipantsOverSession, HiddenFullRoomViewsAndWhiteboardDeviceUsersReachTheSinks) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    pb::MeetingNotificationProto hidden;
    hidden.set_type(pb::MeetingRequestProto::MT_HIDE_FULL_ROOM_VIEW);
    hidden.mutable_hide_full_room_view()->add_user_ids(Uid(2));
    hidden.mutable_hide_full_room_view()->add_user_ids(Uid(3) | 1);
    sim->PushMeetingNotification(hidden);
    const std::string ids = ":" + std::to_string(Uid(2)) + ":" + std::to_string(Uid(3) | 1);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("hidden" + ids); })) << sink.Joined();
    for (const auto &[type, left] :
         {std::pair{pb::OnKRWUserChangeNOT::KRW_JOIN, "0"}, std::pair{pb::OnKRWUserChangeNOT::KRW_LEAVE, "1"}}) {
        pb::MeetingNotificationProto krw;
        krw.set_type(pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE);
        krw.mutable_on_krw_user_change()->set_type(type);
        krw.mutable_on_krw_user_change()->set_userid(Uid(4));
        sim->PushMeetingNotification(krw);
        const std::string expected = std::string("krw:") + left + ":" + std::to_string(Uid(4));
        ASSERT_TRUE(RunUntil([&] { return sink.Has(expected); })) << sink.Joined();
    }
    ExpectNoViolations();
}

// The commands reach the room only when their checks pass; the checks read the room's role from the list.
TEST_F(ParticipantsOverSession, CommandsAreCheckedThenSent) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(4));
    // Roles and hands as the room would have reported them.
    MainList().ParticipantByUserId(Uid(3))->isCohost = 1;
    MainList().ParticipantByUserId(Uid(4))->isHost = 1; // a second host record, for the check of the target's role
    KRC::KRCHandStatus down, up;
    up.raised = 1;
    MainList().ParticipantByUserId(Uid(3))->handStatus = down;
    MainList().ParticipantByUserId(Uid(4))->handStatus = up;
    session->GetRawMeetingContext()->SetCanRaiseHandForAttendee(1);

    struct Case {
        const char *name;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError result;
        int event; // the meeting request sent, -1 none
    };
    const std::vector<Case> cases = {
        {"assign host", [&] { return participants->AssignHost(Uid(2)); }, KRCSDK::KRCSDKErrorSuccess, 11},
        {"host to nobody", [&] { return participants->AssignHost(0); }, KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"host to an unknown user", [&] { return participants->AssignHost(Uid(50)); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"host to a host", [&] { return participants->AssignHost(Uid(4)); }, KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"co-host", [&] { return participants->AssignCohost(Uid(2), true); }, KRCSDK::KRCSDKErrorSuccess, 54},
        {"co-host who already is", [&] { return participants->AssignCohost(Uid(3), true); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"take back from one who is not", [&] { return participants->AssignCohost(Uid(4), false); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"claim host with an empty key", [&] { return participants->ClaimHost(""); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"claim host", [&] { return participants->ClaimHost("k-123456"); }, KRCSDK::KRCSDKErrorSuccess, 43},
        {"expel", [&] { return participants->ExpelUser(Uid(4)); }, KRCSDK::KRCSDKErrorSuccess, 14},
        {"expel nobody", [&] { return participants->ExpelUsers({}); }, KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"lower all hands, one is raised", [&] { return participants->LowerAllHands(); }, KRCSDK::KRCSDKErrorSuccess,
         52},
        {"a participant without a hand record", [&] { return participants->LowerUserHand(Uid(2)); },
         KRCSDK::KRCSDKErrorFailed, -1},
        {"a hand that is not raised", [&] { return participants->LowerUserHand(Uid(3)); }, KRCSDK::KRCSDKErrorNoChange,
         -1},
        {"a raised hand", [&] { return participants->LowerUserHand(Uid(4)); }, KRCSDK::KRCSDKErrorSuccess, 52},
        {"expel the one with the raised hand", [&] { return participants->ExpelUsers({Uid(4)}); },
         KRCSDK::KRCSDKErrorSuccess, 14},
        {"report without e-mail", [&] { return participants->ReportIssue({Uid(2)}, 1, ""); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"not a webinar", [&] { return participants->LowerAllAttendeesHands(); },
         KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sim->Requests().size();
        const size_t ownBefore = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.result);
        if (c.event < 0) {
            for (const roomsim::Frame &f : RequestsBeforeMarker(*session, *sim, ownBefore))
                EXPECT_FALSE(f.IsMeetingRequest()) << "nothing may be sent";
            continue;
        }
        roomsim::Frame frame;
        ASSERT_TRUE(NextMeetingRequest(before, c.event, frame));
    }
    EXPECT_EQ(log.Count("k-123456"), 0u) << "the host key is never logged";
    // A co-host may not hand the host role on.
    MainList().Myself()->isHost = 0;
    MainList().Myself()->isCohost = 1;
    EXPECT_EQ(participants->AssignHost(Uid(2)), KRCSDK::KRCSDKErrorNoPrivilege);
    EXPECT_EQ(participants->ExpelUser(Uid(2)), KRCSDK::KRCSDKErrorSuccess) << "a co-host may remove";
}

// Hiding a participant's full-room view and letting attendees share whiteboards go to the room's video and whiteboard
// helpers: refused while the room offers neither, the hide of a user already hidden (under any of its streams) is
// nothing to change, and what passes reaches the room with its flag and user.
TEST_F(ParticipantsOverSession, FullRoomViewAndWhiteboardSharingAreCheckedThenSent) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(3));
    KRC::KRCMeetingContext &context = *session->GetRawMeetingContext();
    context.SetBackstageInfo(KRC::KRCBackstageInfo());
    const auto offerFullRoomView = [&] {
        KRC::KRCParticipant stream; // a smart-gallery stream of participant 2, on a wall view
        stream.id = Uid(600) | 3;
        stream.parentUserID = Uid(2);
        stream.isMultiStreamVideoUser = 1;
        stream.isSmartGalleryVideoUser = 1;
        MainList().AddParticipant(stream);
        KRC::KRCVideoLayoutStatus layout;
        layout.isInWallview = 1;
        context.SetVideoLayoutStatus(layout);
    };
    const auto offerWhiteboards = [&] {
        KRC::KRCAttendeesWhiteboardsInfo info;
        info.isSupported = 1;
        context.SetAttendeesWhiteboardsInfo(info);
    };
    const auto notHost = [&] { MainList().Myself()->isHost = 0; };
    const auto none = [] {};
    // A participant helper made while the room session answers without one of its core helpers.
    std::shared_ptr<KRCSDK::CParticipantHelper> bare;
    const auto without = [&](const char *name) {
        return [&, name] {
            SessionController::Current()->standIns[name] = nullptr;
            bare = KRCSDK::CParticipantHelper::CreateHelper(kRoomId);
            participants = bare.get();
        };
    };

    struct Case {
        const char *name;
        std::function<void()> before;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError result;
        std::string sent; // what the room receives, empty for nothing
    };
    const auto hide = [&](bool on, int user) { return [=, this] { return participants->HideFullRoomView(on, user); }; };
    const auto allow = [&](bool on) { return [=, this] { return participants->AllowAttendeesShareWhiteboards(on); }; };
    const std::vector<Case> cases = {
        {"no full-room view offered", none, hide(true, Uid(2)), KRCSDK::KRCSDKErrorNotSupported, ""},
        {"hide", offerFullRoomView, hide(true, Uid(2)), KRCSDK::KRCSDKErrorSuccess, "hide:1:" + std::to_string(Uid(2))},
        {"hide one hidden under another stream", [&] { context.SetHideFullRoomViewUserIDs({Uid(2) | 5}); },
         hide(true, Uid(2)), KRCSDK::KRCSDKErrorNoChange, ""},
        {"show one hidden", none, hide(false, Uid(2)), KRCSDK::KRCSDKErrorSuccess, "hide:0:" + std::to_string(Uid(2))},
        {"nobody by that id", none, hide(true, Uid(50)), KRCSDK::KRCSDKErrorNotSupported, ""},
        {"whiteboards not offered", none, allow(true), KRCSDK::KRCSDKErrorNotSupported, ""},
        {"allow whiteboards", offerWhiteboards, allow(true), KRCSDK::KRCSDKErrorSuccess, "whiteboards:1"},
        {"disallow whiteboards", none, allow(false), KRCSDK::KRCSDKErrorSuccess, "whiteboards:0"},
        {"whiteboards neither host nor co-host", notHost, allow(true), KRCSDK::KRCSDKErrorNoPrivilege, ""},
        {"no video helper", without("KRCVideo"), hide(false, Uid(2)), KRCSDK::KRCSDKErrorNotInitialized, ""},
        {"no whiteboard helper", without(KRC::kWhiteboardHelperName), allow(true), KRCSDK::KRCSDKErrorNotInitialized,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const size_t ownBefore = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.result);
        std::string sent;
        for (const roomsim::Frame &f : RequestsBeforeMarker(*session, *sim, ownBefore)) {
            if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_HIDE_FULL_ROOM_VIEW)) {
                const auto &r = f.envelope.meeting_request().hide_full_room_view();
                sent += "hide:" + std::to_string(r.hide()) + ":" + std::to_string(r.user_id());
            } else if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_ALLOW_ATTENDEES_WHITEBOARDS)) {
                sent += "whiteboards:" +
                        std::to_string(f.envelope.meeting_request().allow_attendees_whiteboards().is_allow());
            } else if (f.IsMeetingRequest()) {
                sent += "other";
            }
        }
        EXPECT_EQ(sent, c.sent);
    }
    EXPECT_EQ(log.Count(" found hidden user id:" + std::to_string(Uid(2) | 5)), 2u) << "the hide and the show";
    SessionController::Current()->standIns.clear();
}

// The meeting context's changes reach the sinks as flags (a value is on only when it is 1); the name of a change
// selects its relay, and a value of another type than the name's is no change.
TEST_F(ParticipantsOverSession, MeetingPropertiesReachTheSinksByName) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    KRC::KRCMeetingContext &context = *session->GetRawMeetingContext();
    const auto annotation = [](int supported, int enabled) {
        KRC::KRCSharingAnnotationInfo info;
        info.isSupported = supported;
        info.isEnabled = enabled;
        return info;
    };
    const auto whiteboards = [](int supported, int enabled) {
        KRC::KRCAttendeesWhiteboardsInfo info;
        info.isSupported = supported;
        info.isEnabled = enabled;
        return info;
    };
    const auto post = [&](auto notification) { KRC::PostOnRoomCenter(kRoomId, &notification); };
    const auto kvo = [](const char *name, auto value) {
        KRC::KRCKVONotification<decltype(value)> n(name);
        n.SetNewValue(value);
        return n;
    };
    struct Case {
        const char *what;
        std::function<void()> change;
        std::string heard; // empty: no sink call
    };
    const std::vector<Case> cases = {
        {"pictures hidden", [&] { context.SetHideProfilePictures(1); }, "hidePictures:1"},
        {"a value other than 1", [&] { context.SetHideProfilePictures(2); }, "hidePictures:0"},
        {"annotation", [&] { context.SetSharingAnnotationInfo(annotation(1, 0)); }, "annotate:10"},
        {"whiteboards", [&] { context.SetAttendeesWhiteboardsInfo(whiteboards(1, 1)); }, "whiteboards:11"},
        {"renaming", [&] { context.SetAllowAttendeesRenameThemselves(1); }, "rename:1"},
        {"raising hands", [&] { context.SetCanRaiseHandForAttendee(0); }, "raiseHand:0"},
        {"remote-control admin", [&] { context.SetHasRemoteControlAdmin(1); }, "admin:1"},
        {"remote-control assistant", [&] { context.SetHasRemoteControlAssistant(1); }, "assistant:1"},
        {"whiteboards named, annotation carried", [&] { post(kvo("kvoAttendeesWhiteboardsInfo", annotation(1, 1))); },
         ""},
        {"annotation named, whiteboards carried", [&] { post(kvo("kvoSharingAnnotationInfo", whiteboards(1, 1))); },
         ""},
        {"a flag carried as text", [&] { post(kvo("kvoHideProfilePictures", std::string("1"))); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sink.calls.clear();
        c.change();
        EXPECT_EQ(sink.Joined(), c.heard);
    }
}

// Those who left are re-read from the list's left participants: in the order they left, and by the user part of the
// id (the low 10 bits name a stream of the same person).
TEST_F(ParticipantsOverSession, LeaversAreReReadFromTheLeftListInItsOrder) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(4));
    for (const int n : {2, 3}) {
        sim->RemoveParticipant(Uid(n));
        ASSERT_TRUE(RunUntil([&] { return MainList().LeftParticipantByUserId(Uid(n)) != nullptr; }));
    }
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    auto *helper = dynamic_cast<KRCSDK::CParticipantHelper *>(participants);
    ASSERT_NE(helper, nullptr);
    sink.calls.clear();
    std::vector<KRC::KRCUserChangedEntity> batch(3);
    for (auto &change : batch)
        change.changeType = KRC::KRCUserChangeTypeLeftMeeting;
    batch[0].participant.id = Uid(3) | 7;
    batch[1].participant.id = Uid(2);
    batch[2].participant.id = Uid(3);
    helper->OnBatchUserChangedNotification(batch, {});
    const std::string left = ":" + std::to_string(Uid(2)) + ":" + std::to_string(Uid(3));
    EXPECT_EQ(sink.Joined(), "leave:1" + left + " leave:2" + left);
}

// A room message that names more leavers than the list keeps of those who left: every one of them is told, once per
// session, and the list keeps them until the next leave. At the meeting's end the list goes with every record of
// those who left.
TEST_F(ParticipantsOverSession, AChangeOfMoreLeaversThanTheBoundTellsThemAllAndTheMeetingsEndLetsThemGo) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    constexpr int kPeople = 2000, kLeaving = 1600;
    const std::vector<int> joined = sim->JoinParticipants(kPeople - 1);
    ASSERT_EQ(joined.size(), size_t(kPeople - 1));
    ASSERT_TRUE(RunUntil([&] { return AllCount() == size_t(kPeople); }, std::chrono::seconds(20))) << AllCount();
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    static_assert(kLeaving >
                  KRC::KRCParticipantList::kMostLeftParticipants + KRC::KRCParticipantList::kLeftLetGoAtOnce);
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    std::set<int> leaving;
    for (int i = 0; i < kLeaving; ++i) {
        changes.emplace_back(pb::OnUserChangedNOT::LEFT_MEETING,
                             roomsim::RoomModel::MakeUser(joined[size_t(i)], "P" + std::to_string(i)));
        leaving.insert(joined[size_t(i)]);
    }
    sink.calls.clear();
    sim->PushMeetingNotification(roomsim::RoomModel().Batch(changes));
    const auto toldIn = [&](const char *prefix) {
        std::vector<std::string> told;
        for (const std::string &call : sink.calls)
            if (call.rfind(prefix, 0) == 0) told.push_back(call);
        return told;
    };
    ASSERT_TRUE(RunUntil([&] { return !toldIn("leave:2").empty(); })) << "no leave told";
    for (const char *s : {"leave:1", "leave:2"}) {
        SCOPED_TRACE(s);
        const std::vector<std::string> told = toldIn(s);
        ASSERT_EQ(told.size(), 1u) << "one call per session";
        std::set<int> heard;
        size_t ids = 0;
        for (size_t at = told[0].find(':', 6); at != std::string::npos; at = told[0].find(':', at + 1), ++ids)
            heard.insert(std::stoi(told[0].substr(at + 1)));
        EXPECT_EQ(ids, size_t(kLeaving)) << "each leaver once";
        EXPECT_EQ(heard, leaving);
    }
    EXPECT_EQ(AllCount(), size_t(kPeople - kLeaving));

    std::weak_ptr<KRC::KRCParticipant> gone = MainList().SafeLeftParticipantByUserId(joined[0]);
    std::weak_ptr<KRC::KRCParticipantList> list = session->GetRawMeetingContext()->MeetingParticipantList;
    ASSERT_FALSE(gone.expired());
    sim->EndMeeting();
    ASSERT_TRUE(RunUntil([&] { return list.expired(); })) << "the meeting's list outlives the meeting";
    EXPECT_TRUE(gone.expired());
    std::vector<KRC::KRCParticipant *> left;
    MainList().GetParticipantsLeftMeeting(left);
    EXPECT_TRUE(left.empty());
}

// In a meeting without breakouts the current and the main list are one: a batch reaches both sessions, each read,
// logged and told to every sink in its turn, the current one first.
TEST_F(ParticipantsOverSession, ABatchOfTheOneListIsLoggedAndToldToEverySinkForEachSession) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(4));
    sim->RemoveParticipant(Uid(2));
    ASSERT_TRUE(RunUntil([&] { return MainList().LeftParticipantByUserId(Uid(2)) != nullptr; }));
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    const KRC::KRCParticipant *host = MainList().Host();
    ASSERT_NE(host, nullptr);
    auto *helper = dynamic_cast<KRCSDK::CParticipantHelper *>(participants);
    ASSERT_NE(helper, nullptr);
    ParticipantSink second;
    participants->RegisterSink(&second);
    sink.calls.clear();
    log.Clear();
    const std::pair<KRC::KRCUserChangeType, int> changes[] = {{KRC::KRCUserChangeTypeJoinedMeeting, Uid(3)},
                                                              {KRC::KRCUserChangeTypeLeftMeeting, Uid(2)},
                                                              {KRC::KRCUserChangeTypeUserInfoUpdated, Uid(4)},
                                                              {KRC::KRCUserChangeTypeHostChanged, host->id}};
    std::vector<KRC::KRCUserChangedEntity> batch;
    for (const auto &[type, id] : changes) {
        batch.emplace_back();
        batch.back().changeType = type;
        batch.back().participant.id = id;
    }
    helper->OnBatchUserChangedNotification(batch, {});

    std::string told;
    for (const char *s : {"1", "2"})
        told += std::string(told.empty() ? "" : " ") + "join:" + s + ":" + std::to_string(Uid(3)) + " leave:" + s +
                ":" + std::to_string(Uid(2)) + " update:" + s + ":" + std::to_string(Uid(4)) + " host:" + s + ":" +
                std::to_string(host->id) + ":" + (host->isMySelf ? "1" : "0");
    EXPECT_EQ(sink.Joined(), told);
    EXPECT_EQ(second.Joined(), told);
    // Each session is read, logged and told in its turn, the current one first.
    EXPECT_EQ(log.Count("-> OnUserChange("), 2u);
    for (const char *s : {"1", "2"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(
            log.Count(std::string("-> OnUserChange(joinCount = 1, updateCount = 1, leaveCount = 1, session = ") + s),
            1u);
        EXPECT_EQ(log.Count("-> OnHostChangedNotification(newHostID = " + std::to_string(host->id) +
                            ", amIHost = " + (host->isMySelf ? "1" : "0") + ", session = " + s),
                  1u);
    }
    EXPECT_EQ(log.Count("-> OnHostChangedNotification("), 2u);
    EXPECT_EQ(log.Count(", session = 3"), 0u);
    EXPECT_EQ(log.Count("pListType = 0, targetSessions = 3"), 1u);
    participants->DeregisterSink(&second);
}

// The helper's own lines: the full-room-view answer is logged after the answer, a started avatar download by its
// request id (the URL and the path only by their lengths), and only that download's completion reaches the sinks,
// once.
TEST_F(ParticipantsOverSession, AvatarDownloadsAreTheirRequestsOwn) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    auto *helper = dynamic_cast<KRCSDK::CParticipantHelper *>(participants);
    ASSERT_NE(helper, nullptr);
    const auto exactly = [&](const std::string &text) {
        size_t n = 0;
        for (const auto &line : log.Lines())
            n += line.text == text;
        return n;
    };
    log.Clear();
    bool available = true;
    EXPECT_EQ(participants->IsFullRoomViewAvailableForUser(available, Uid(2)), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(available);
    EXPECT_EQ(
        exactly("KRC_THIRDPARTY_SDK: IsFullRoomViewAvailableForUser  isAvailable:0, userID:" + std::to_string(Uid(2))),
        1u);
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: IsFullRoomViewAvailableForUser "), 1u) << "no line before the answer";

    const std::string url = "https://127.0.0.1:9/avatar-of-someone.png";
    const std::string path = ::testing::TempDir() + "avatar-of-someone.png";
    EXPECT_EQ(participants->DownloadUserAvatar("", path), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(participants->DownloadUserAvatar(url, ""), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_FALSE(log.Contains("emit reqID"));
    log.Clear();
    ASSERT_EQ(participants->DownloadUserAvatar(url, path), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(exactly("KRC_THIRDPARTY_SDK: DownloadUserAvatar  avatarUrl: length:" + std::to_string(url.size()) +
                      ", localFilePath: length:" + std::to_string(path.size()) + " "),
              1u);
    EXPECT_EQ(log.Count("avatar-of-someone"), 0u);
    const std::string head = "KRC_THIRDPARTY_SDK: DownloadUserAvatar  emit reqID:";
    std::string id;
    for (const auto &line : log.Lines())
        if (line.text.rfind(head, 0) == 0) id = line.text.substr(head.size());
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(id.find(' '), std::string::npos) << "the line ends with the id";

    // The completion, as the meeting service hands every finished download to its helpers: another helper's is
    // passed over; this one's reaches every sink once and is then forgotten.
    const auto finished = [&](const std::string &request) {
        helper->OnDownloadingFinished(Pmx::CStringT<char>(request), Pmx::CStringT<char>(path), 7);
    };
    sink.calls.clear();
    finished("another helper's");
    EXPECT_TRUE(sink.calls.empty());
    ParticipantSink second;
    participants->RegisterSink(&second);
    finished(id);
    EXPECT_EQ(sink.Joined(), "download:" + path + ":7");
    EXPECT_EQ(second.Joined(), "download:" + path + ":7");
    EXPECT_EQ(exactly("KRC_THIRDPARTY_SDK: OnDownloadingFinished  found my requestID:" + id), 1u);
    finished(id);
    EXPECT_EQ(sink.calls.size(), 1u) << "a finished request is forgotten";
    participants->DeregisterSink(&second);
}

// The checker's copy, built from the public sink calls alone, matches the core's lists once the room's whole list of
// 121 has arrived page by page, and still matches after joins, leaves, a host change and a raised hand.
TEST_F(ParticipantsOverSession, CheckerCopyAgreesWithTheCoreListsThroughPagesAndChanges) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    RegisterChecker();
    log.Clear();
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(121));
    ASSERT_TRUE(RunUntil([&] {
        session->OnTimer();
        return sink.Has("changed:1") && sink.Has("changed:2");
    })) << sink.Joined();
    EXPECT_EQ(LastVerdict("Current"), "Success");
    EXPECT_EQ(LastVerdict("Master"), "Success");
    EXPECT_EQ(log.Count("ComparePList UnSuccess"), 0u);

    sink.calls.clear();
    const std::vector<int> joined = sim->JoinParticipants(3);
    ASSERT_EQ(joined.size(), 3u);
    sim->LeaveParticipants({Uid(5), joined[1]});
    ASSERT_TRUE(sim->ChangeHost(Uid(7)));
    ASSERT_TRUE(sim->SetHandRaised(Uid(9), true));
    ASSERT_TRUE(RunUntil([&] {
        return sink.Has("leave:2:" + std::to_string(Uid(5)) + ":" + std::to_string(joined[1])) &&
               sink.Has("host:2:" + std::to_string(Uid(7)) + ":0") && sink.Has("update:2:" + std::to_string(Uid(9)));
    })) << sink.Joined();
    EXPECT_EQ(AllCount(), 122u);
    log.Clear();
    checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListCurrent);
    checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListMain);
    EXPECT_EQ(LastVerdict("Current"), "Success");
    EXPECT_EQ(LastVerdict("Master"), "Success");

    // The checker holds its own copy: a host change the core list never saw is a mismatch of the host flag.
    log.Clear();
    checker->OnHostChangedNotification(Uid(3), false, KRCSDK::ConfSessionListMain);
    checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListMain);
    EXPECT_EQ(LastVerdict("Master"), "UnSuccess");
    EXPECT_TRUE(log.Contains("UnSuccess: fail at level 2, currentLevelResult = 0, nextLevelResult = 1"));
    ExpectNoViolations();
}

// A meeting of 1,000 with churn: joins and leaves in batches and a raised hand while they run, then a host change.
// Once the churn is over, the public list holds exactly the room's people and the checker's copy, built from the sink
// calls alone, agrees with the core's lists. (The host changes once no list is being loaded: the checker, by its own
// rules, keeps the old host's flag when the new host is not yet in its copy, which a host change in the middle of a
// load the churn set off can meet.)
TEST_F(ParticipantsOverSession, AThousandWithChurnEndsWithTheCheckerAgreeing) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    RegisterChecker();
    ASSERT_EQ(sim->JoinParticipants(999).size(), 999u);
    sim->NotifyParticipantCount();
    ASSERT_TRUE(RunUntil([&] { return AllCount() == 1000u; }, std::chrono::seconds(20)))
        << "waited for 1,000 participants, got " << AllCount();

    sim->StartChurn({40, 40, std::chrono::milliseconds(30), 8});
    const std::vector<int> stay = sim->LongestPresent(400);
    ASSERT_GE(stay.size(), 400u);
    ASSERT_TRUE(sim->SetHandRaised(stay[stay.size() - 2], true));
    ASSERT_TRUE(RunUntil([&] { return !sim->ChurnRunning(); }, std::chrono::seconds(20))) << "the churn did not end";
    std::vector<KRCSDK::MeetingParticipant> out;
    ASSERT_TRUE(RunUntil([&] { return PublicListIsTheRooms(out); }, std::chrono::seconds(20)))
        << "the public list has " << out.size() << ", the core " << AllCount() << ", the room "
        << sim->ParticipantCount();
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    ASSERT_TRUE(sim->ChangeHost(stay.back()));
    ASSERT_TRUE(RunUntil([&] { return sink.Has("host:2:" + std::to_string(stay.back()) + ":0"); })) << sink.Joined();
    // The room may still be answering a load the churn's last notices set off (its pages reach the sink one by
    // one), so the copy is compared until it agrees; one that never does is a failure.
    const auto agrees = [&] {
        log.Clear();
        checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListCurrent);
        checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListMain);
        return LastVerdict("Current") == "Success" && LastVerdict("Master") == "Success";
    };
    const bool agreed = RunUntil(
        [&] {
            session->OnTimer();
            return agrees();
        },
        std::chrono::seconds(20));
    std::string why;
    for (const auto &line : log.Lines())
        if (line.text.find("UnSuccess") != std::string::npos) why += line.text + "\n";
    EXPECT_TRUE(agreed) << "Current: " << LastVerdict("Current") << ", Master: " << LastVerdict("Master") << "\n"
                        << why;
    EXPECT_TRUE(PublicListIsTheRooms(out));
    ExpectNoViolations();
}

// People leave and join while each of the first four loads is paged in, more loads than a list that merely disagrees
// with its total is loaded again. Loads that joins and leaves explain are not counted against that bound: the fifth,
// undisturbed, ends with exactly the room's people.
TEST_F(ParticipantsOverSession, LoadsThatChurnDisturbsAreLoadedAgainUntilOneIsUndisturbed) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    RegisterChecker();
    ASSERT_EQ(sim->JoinParticipants(299).size(), 299u);
    std::atomic<int> disturbed{0};
    // On the room's thread, before it answers a load's third page: ten of the first pages leave, ten new people join.
    sim->SetRequestHook([&](const roomsim::Frame &f) {
        if (disturbed.load() >= 4 || !f.IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS)) return;
        const auto &r = f.envelope.meeting_request().list_meeting_participant();
        if (r.for_left_participants() || r.user_start_index() != 100) return;
        disturbed.fetch_add(1);
        sim->LeaveParticipants(sim->LongestPresent(10));
        sim->JoinParticipants(10);
    });
    const size_t before = sim->Requests().size();
    sim->NotifyParticipantCount();
    std::vector<KRCSDK::MeetingParticipant> out;
    ASSERT_TRUE(RunUntil([&] { return disturbed.load() == 4 && PublicListIsTheRooms(out); }, std::chrono::seconds(20)))
        << "the public list has " << out.size() << ", the core " << AllCount() << ", the room "
        << sim->ParticipantCount();
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    sim->SetRequestHook(nullptr);
    EXPECT_EQ(AllCount(), size_t(sim->ParticipantCount()));
    const auto asked = ListRequests(before);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "0/50/0"), 5) << "four disturbed loads, then one that ends";
    log.Clear();
    checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListMain);
    EXPECT_EQ(LastVerdict("Master"), "Success");
    ExpectNoViolations();
}

// People leave while the list is paged in: each leave moves those after it one place forward, so the next page starts
// one person later and skips one. The last page's total then disagrees with the list, which is loaded again, and the
// core, the public list and the checker's copy end with exactly the room's people.
TEST_F(ParticipantsOverSession, ALoadWithLeavesBetweenItsPagesEndsWithTheRoomsPeople) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    RegisterChecker();
    ASSERT_EQ(sim->JoinParticipants(299).size(), 299u);
    std::atomic<bool> churned{false};
    // On the room's thread, before it answers the third page: ten of the first pages leave, ten new people join.
    sim->SetRequestHook([&](const roomsim::Frame &f) {
        if (churned.load() || !f.IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS)) return;
        const auto &r = f.envelope.meeting_request().list_meeting_participant();
        if (r.for_left_participants() || r.user_start_index() != 100) return;
        churned.store(true);
        sim->LeaveParticipants(sim->LongestPresent(10));
        sim->JoinParticipants(10);
    });
    const size_t before = sim->Requests().size();
    sim->NotifyParticipantCount();
    // The joins may have made the list the room's before the notice: the load is over once it asks for the people
    // who left, which only a load whose pages add up does.
    std::vector<KRCSDK::MeetingParticipant> out;
    const auto loaded = [&] {
        const auto asked = ListRequests(before);
        return churned.load() && !asked.empty() && asked.back() == "0/50/1" && PublicListIsTheRooms(out);
    };
    ASSERT_TRUE(RunUntil(loaded, std::chrono::seconds(20))) << "the public list has " << out.size() << ", the core "
                                                            << AllCount() << ", the room " << sim->ParticipantCount();
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    sim->SetRequestHook(nullptr);
    EXPECT_TRUE(churned.load());
    EXPECT_EQ(AllCount(), size_t(sim->ParticipantCount()));
    const auto asked = ListRequests(before);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "0/50/0"), 2) << "loaded once more, from its start";
    EXPECT_EQ(asked.back(), "0/50/1") << "then the people who left";
    log.Clear();
    checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListMain);
    EXPECT_EQ(LastVerdict("Master"), "Success");
    ExpectNoViolations();
}

// A count is a hint. Nobody, while the list holds people, makes the helper ask the room again and keep its list (and
// the application's: no empty list is delivered) until the answer replaces it; a count the room does not know is
// refused by the core and the public layer alike. Joins after either are applied.
TEST_F(ParticipantsOverSession, ACountOfNobodyOrUnknownKeepsTheListAndLaterJoinsApply) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    RegisterChecker();
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(30));
    int next = 31;
    for (const int count : {0, -1}) {
        SCOPED_TRACE("count " + std::to_string(count));
        sink.calls.clear();
        const size_t before = sim->Requests().size();
        PushCount(count);
        // The join is pushed after the notice: once it is in the list, the notice has been handled.
        sim->AddParticipant(Uid(next), "P" + std::to_string(next));
        ASSERT_TRUE(RunUntil([&] { return MainList().ParticipantByUserId(Uid(next)) != nullptr; })) << sink.Joined();
        ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
        EXPECT_EQ(AllCount(), size_t(next));
        const auto asked = ListRequests(before);
        EXPECT_EQ(!asked.empty() && asked.front() == "0/50/0", count == 0) << "asked again only for nobody";
        for (const std::string &call : sink.calls) {
            EXPECT_NE(call.rfind("init:1:0:", 0), 0u) << call;
            EXPECT_NE(call.rfind("init:2:0:", 0), 0u) << call;
        }
        ++next;
    }
    log.Clear();
    checker->CompareDataFromSinkAndContext(KRCSDK::ConfSessionListMain);
    EXPECT_EQ(LastVerdict("Master"), "Success");
    ExpectNoViolations();
}

// A count is a hint, never a size. Count notices and first pages (answering the page asked) that claim up to 2^31-1
// people take memory only for
// the people the pages bring (the heap ends within a few MB of where it was), the application is never told "nobody"
// while the list holds people, and the list ends as the room's, later joins applied.
TEST_F(ParticipantsOverSession, AHugeCountTakesNoMemoryAndKeepsTheList) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(30));
    const size_t heapBefore = krctest::LiveHeapBytes();
    int next = 31;
    for (const int count : {INT32_MAX, 100'000'000, 10'000'000, 1'000'000}) {
        for (const bool firstPage : {false, true}) {
            SCOPED_TRACE((firstPage ? "first page of " : "count notice of ") + std::to_string(count));
            sink.calls.clear();
            if (firstPage)
                ASSERT_NO_FATAL_FAILURE(PushFirstPage(count, {Uid(2), Uid(3)}));
            else
                PushCount(count);
            // The join is pushed after the notice: once it is in the list, the notice has been handled.
            const size_t before = sim->Requests().size();
            sim->AddParticipant(Uid(next), "P" + std::to_string(next));
            ASSERT_TRUE(RunUntil([&] { return MainList().ParticipantByUserId(Uid(next)) != nullptr; }))
                << sink.Joined();
            ASSERT_TRUE(AwaitLoaded(before, next));
            for (const std::string &call : sink.calls) {
                EXPECT_NE(call.rfind("init:1:0:", 0), 0u) << call;
                EXPECT_NE(call.rfind("init:2:0:", 0), 0u) << call;
            }
            ++next;
        }
    }
    const size_t heapAfter = krctest::LiveHeapBytes();
    EXPECT_LT(heapAfter, heapBefore + (8u << 20)) << "the heap grew from " << heapBefore << " to " << heapAfter;
    std::vector<KRCSDK::MeetingParticipant> out;
    EXPECT_TRUE(RunUntil([&] { return PublicListIsTheRooms(out); })) << out.size() << " in the public list";
    ExpectNoViolations();
}

// One frame within the link's bound can carry tens of thousands of entries: a first page of 60,000 people, or of
// 120,000 entries that all carry user id 0, answering the page asked, adds its first 1,000 entries at most (the repeats
// once), is said in one line, and the list ends as the room's (the room's pages, asked for again, replace it); the
// session holds nothing of the frame's entries after it (decoded whole, they stayed in the receive's kept message: 20
// and 40 MB). (What the frame costs at its peak is measured by bench_participant_bounds: the heap here is the room
// simulator's too.)
TEST_F(ParticipantsOverSession, AnOversizedPageAddsItsFirstThousandAtMost) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(21));
    for (const bool repeated : {false, true}) {
        SCOPED_TRACE(repeated ? "120,000 of user id 0" : "60,000 people");
        log.Clear();
        pb::MeetingParticipants page;
        page.set_total_user_count(repeated ? 21 : 60000);
        page.set_start_index(0);
        for (int i = 0; i < (repeated ? 120000 : 60000); ++i)
            page.add_participants()->set_user_id(repeated ? 0 : (5000 + i) << 10);
        const pb::KaloPresenceMessage env =
            roomsim::ListResponse(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, std::move(page));
        ASSERT_LT(env.ByteSizeLong(), 500000u) << "within the link's frame bound";
        ASSERT_NO_FATAL_FAILURE(AskFirstPageUnanswered());
        const size_t before = sim->Requests().size();
        const size_t heapBefore = krctest::LiveHeapBytes();
        sim->PushEnvelope(env);
        size_t most = 0;
        ASSERT_TRUE(RunUntil([&] {
            most = std::max(most, size_t(MainList().ParticipantCount()));
            std::vector<KRC::KRCParticipant *> all;
            MainList().GetAllParticipantsInMeeting(all);
            most = std::max(most, all.size());
            const auto asked = ListRequests(before);
            return !asked.empty() && asked.back() == "0/50/1" && AllCount() == 21;
        })) << "the list holds "
            << AllCount();
        EXPECT_LE(most, size_t(21 + 1000)) << "the list held no more than its people and the page's first 1,000";
        sim->ClearRecords(); // its copies of what it sent
        const size_t heapAfter = krctest::LiveHeapBytes();
        EXPECT_LT(heapAfter, heapBefore + (4u << 20)) << "the heap grew from " << heapBefore << " to " << heapAfter;
        EXPECT_TRUE(log.Contains(repeated ? "participant page of 120000 entries: 1 taken, 999 repeated, 119000 past"
                                          : "participant page of 60000 entries: 1000 taken, 0 repeated, 59000 past"));
    }
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    std::vector<KRCSDK::MeetingParticipant> out;
    EXPECT_TRUE(RunUntil([&] { return PublicListIsTheRooms(out); })) << out.size() << " in the public list";
    ExpectNoViolations();
}

// A link that delivers at least once: every list answer comes twice, and before each the answer before it again. The
// application hears the load's pages as a link without copies tells them, each new page once for each session, and
// the room is asked for each page once.
TEST_F(ParticipantsOverSession, CopiedAndLatePagesAreToldAsAFaultlessLinkTellsThem) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_EQ(sim->JoinParticipants(299).size(), 299u);
    ASSERT_TRUE(RunUntil([&] { return AllCount() == 300; })) << AllCount();
    std::vector<std::string> told[2], asked[2];
    for (const int copies : {0, 1}) {
        SCOPED_TRACE(copies ? "with copies" : "without");
        if (copies) {
            sim->AddFault({roomsim::FaultKind::Duplicate, -1, pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, 0, 1});
            sim->AddFault({roomsim::FaultKind::Late, -1, pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, 0, 0});
        }
        sink.calls.clear();
        const size_t before = sim->Requests().size();
        PushListNotice();
        ASSERT_TRUE(AwaitLoaded(before, 300));
        for (const std::string &call : sink.calls)
            if (call.rfind("init:", 0) == 0) told[copies].push_back(call);
        asked[copies] = ListRequests(before);
    }
    EXPECT_EQ(told[0].size(), 12u) << "six pages, each told to the current and the main session";
    EXPECT_EQ(told[1], told[0]);
    EXPECT_EQ(asked[1], asked[0]);
    sim->ClearFaults();
    std::vector<KRCSDK::MeetingParticipant> out;
    EXPECT_TRUE(RunUntil([&] { return PublicListIsTheRooms(out); })) << out.size() << " in the public list";
    ExpectNoViolations();
}

// A room's meeting snapshot and its pages, whose counts may disagree with the entries they list. The room's people
// join and leave unseen by the controller (their batches are lost), so that the controller knows only what the
// snapshot and the pages list; the room then sends its snapshot. The count is a count: every listed participant is
// kept (a count below the entries has the list asked for once more, whose answer is kept), the paging of each list
// ends where a page takes it no further, in one line, instead of asking for that page again and again, and no page
// past the count is asked for.
struct SnapshotCase {
    int present, left;                  // the room's people (itself included) and those who left
    int statedPresent, statedLeft;      // the counts its snapshot and pages state (-1: how many there are)
    int snapshotEntries;                // how many the snapshot lists (0: all)
    bool pagesAnswered;                 // whether the room answers the list requests
    std::vector<std::string> requested; // the list requests after the snapshot: "start/count/left"
    std::vector<std::string> lines;     // the lines the load writes about the counts, each once
};

class SnapshotCounts : public ParticipantsOverSession {
protected:
    void Load(const SnapshotCase &c);
};

void SnapshotCounts::Load(const SnapshotCase &c) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    sim->AddFault({roomsim::FaultKind::Drop, -1, pb::MeetingRequestProto::MT_ON_USER_CHANGED, 0, 0});
    const std::vector<int> joined = sim->JoinParticipants(c.present - 1 + c.left);
    ASSERT_EQ(joined.size(), size_t(c.present - 1 + c.left));
    sim->LeaveParticipants(std::vector<int>(joined.begin(), joined.begin() + c.left));
    ASSERT_EQ(sim->ParticipantCount(), c.present);
    ASSERT_EQ(sim->LeftParticipantList().size(), size_t(c.left));
    sim->ClearFaults();
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    ASSERT_EQ(AllCount(), 1u) << "the controller knows the room itself only";
    sim->StateParticipantCounts(c.statedPresent, c.statedLeft);
    sim->SetSnapshotEntries(c.snapshotEntries);
    if (!c.pagesAnswered)
        sim->AddFault({roomsim::FaultKind::Drop, -1, pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, 0, 0});
    log.Clear();
    sink.calls.clear();
    const size_t before = sim->Requests().size();
    sim->PushMeetingSnapshot();
    // The list of those who left is asked for once the present list is whole, and may still be on its way to the
    // room when the present list is: wait for the last request the case expects, then for the room to settle, and
    // then nothing more may have been asked for.
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<std::string> asked = ListRequests(before);
        return AllCount() == size_t(c.present) && !asked.empty() && asked.back() == c.requested.back();
    })) << "the list holds "
        << AllCount() << "; asked " << testing::PrintToString(ListRequests(before));
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    EXPECT_EQ(AllCount(), size_t(c.present));
    EXPECT_EQ(ListRequests(before), c.requested);
    for (const std::string &line : c.lines)
        EXPECT_EQ(log.Count(line), 1u) << line;
    const size_t told = size_t(std::count_if(sink.calls.begin(), sink.calls.end(),
                                             [](const std::string &call) { return call.rfind("init:", 0) == 0; }));
    // The snapshot and each answered page are told once for the current and once for the main session.
    EXPECT_LE(told, 2 * (c.requested.size() + 1)) << sink.Joined();
    sim->ClearFaults();
    std::vector<KRCSDK::MeetingParticipant> out;
    EXPECT_TRUE(RunUntil([&] { return PublicListIsTheRooms(out); })) << out.size() << " in the public list";
    ExpectNoViolations();
}

TEST_F(SnapshotCounts, ACountAboveTheEntriesEndsThePagingOfEachList) {
    Load({36,
          2,
          41,
          10,
          50,
          true,
          {"36/50/0", "0/50/1", "2/50/1"},
          {"the page at 36 brings 0 and leaves the next at 36 of the 41 counted, the list holds 36: paging ends",
           "(left): the page at 2 brings 0 and leaves the next at 2 of the 10 counted: paging ends"}});
}

TEST_F(SnapshotCounts, ACountBelowTheEntriesKeepsEveryEntry) {
    Load({36,
          0,
          30,
          -1,
          50,
          true,
          {"0/50/0", "0/50/1"},
          {"last page counts 30 participants, the list holds 36: the list is asked for again",
           "holds 36 of 30 participants after reloading, kept as it is"}});
}

TEST_F(SnapshotCounts, AWholeMeetingOf500InTheSnapshotNeedsNoPage) { Load({500, 0, -1, -1, 0, false, {"0/50/1"}, {}}); }

TEST_F(SnapshotCounts, APagedMeetingOf121IsPagedAsBefore) {
    Load({121, 3, -1, -1, 50, true, {"50/50/0", "100/50/0", "0/50/1"}, {}});
}

// Edits of the checker's copy that are easy to get wrong, each checked against the core's main list: a leave of a
// user held twice removes the first entry only; a host change to an unknown user warns and keeps the old host; an
// appended whole list duplicates entries; session 0 compares the master copy with nothing.
TEST_F(ParticipantsOverSession, CheckerCopyEdits) {
    ASSERT_NO_FATAL_FAILURE(PairParticipants());
    ASSERT_NO_FATAL_FAILURE(LoadParticipants(4));
    std::vector<KRCSDK::MeetingParticipant> truth;
    ASSERT_EQ(participants->GetParticipantsInMeeting(truth, KRCSDK::ConfSessionListMain), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(truth.size(), 4u);
    const auto master = KRCSDK::ConfSessionListMain;
    auto check = KRCSDK::ParticipantListTest::CreateHelper(kRoomId, std::weak_ptr<KRCSDK::CParticipantHelper>());
    auto verdict = [&](KRCSDK::ConfSessionType s) {
        log.Clear();
        check->OnInitMeetingParticipants({}, 0, false, s); // appends nothing, then compares
        return LastVerdict(s == KRCSDK::ConfSessionListCurrent ? "Current"
                           : s == KRCSDK::ConfSessionListMain  ? "Master"
                                                               : "Ignore");
    };

    // A stale record of user 3 ahead of the true one (the init compares and so sorts the copy; the join appends
    // after it): the leave removes the stale one.
    std::vector<KRCSDK::MeetingParticipant> copy = truth;
    const auto three = std::find_if(copy.begin(), copy.end(), [](const auto &p) { return p.userID == Uid(3); });
    ASSERT_NE(three, copy.end());
    const KRCSDK::MeetingParticipant real = *three;
    three->userName = "stale";
    check->OnInitMeetingParticipants(copy, 0, true, master);
    check->OnUserJoin({real}, master);
    check->OnUserLeave({real}, master);
    EXPECT_EQ(verdict(master), "Success");
    check->OnUserLeave({real}, master);
    check->OnUserLeave({real}, master);
    EXPECT_EQ(log.Count("OnUserLeave UnSuccess: User not found - userID: " + std::to_string(Uid(3))), 1u);
    check->OnUserJoin({real}, master);
    check->OnUserUpdate({[&] {
                            auto p = real;
                            p.userID = Uid(77);
                            return p;
                        }()},
                        master);
    EXPECT_EQ(log.Count("OnUserUpdate UnSuccess: User not found - userID: " + std::to_string(Uid(77))), 1u);
    EXPECT_EQ(verdict(master), "Success");

    // A host change to nobody in the copy keeps the old host.
    log.Clear();
    check->OnHostChangedNotification(Uid(99), false, master);
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: OnHostChangedNotification WARNING: New host not found - newHost "
                             "userID: " +
                             std::to_string(Uid(99))));
    EXPECT_EQ(verdict(master), "Success");

    // A whole list appended instead of replacing: every entry twice.
    check->OnInitMeetingParticipants(truth, 0, false, master);
    EXPECT_TRUE(log.Contains("ComparePList UnSuccess, size: 8 != 4"));
    EXPECT_EQ(LastVerdict("Master"), "UnSuccess");

    // Session 0 reads the master copy, is logged as "Ignore" and has no list of the core's to compare with; emptied
    // copies agree.
    EXPECT_EQ(verdict(KRCSDK::ConfSessionType(0)), "UnSuccess");
    check->CleanupMeetingData();
    EXPECT_EQ(verdict(KRCSDK::ConfSessionType(0)), "Success");
}

// The field comparison: a difference in one field of a level fails that level and every level above it, and the list
// comparison names the first differing index; sizes that differ fail before any field is compared.
TEST(ParticipantListCompare, MismatchIsFoundAtItsLevelAndAbove) {
    KRCSDK::MeetingParticipant base;
    base.userID = Uid(2);
    base.userGuid = "guid-2";
    base.userName = "Ann";
    base.avatarUrl = "https://a.example/2.png";
    struct Case {
        const char *field;
        int level;
        std::function<void(KRCSDK::MeetingParticipant &)> change;
    };
    const std::vector<Case> cases = {
        {"user id", 1, [](auto &p) { p.userID = Uid(3); }},
        {"breakout room status", 1, [](auto &p) { p.breakoutRoomStatus.supportsSelfChooseRoom = true; }},
        {"name, one byte", 1, [](auto &p) { p.userName = "Anna"; }},
        {"avatar url", 2, [](auto &p) { p.avatarUrl = "https://a.example/3.png"; }},
        {"alternative host", 2, [](auto &p) { p.isOriginalOrAltHost = true; }},
        {"recording disabled by the host", 3, [](auto &p) { p.hostControlFlag = true; }},
        {"flag beside the virtual assistant flag", 3, [](auto &p) { p.extraRoomUserFlag = true; }},
        {"reaction emoji", 3, [](auto &p) { p.reactionEmoji = "U+1F44D"; }},
        {"hand skin tone", 4, [](auto &p) { p.handStatus.skinTone = KRCSDK::HandSkinTone3; }},
        {"interpretation icon", 4, [](auto &p) { p.activeLanguage.iconContent = "x"; }},
        {"camera control", 4, [](auto &p) { p.cameraControlStatus.canMoveCamera = true; }},
    };
    auto checker =
        KRCSDK::ParticipantListTest::CreateHelper("room-compare", std::weak_ptr<KRCSDK::CParticipantHelper>());
    logging::ScopedLogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        KRCSDK::MeetingParticipant other = base;
        c.change(other);
        log.Clear();
        EXPECT_TRUE(KRCSDK::IsEqual(base, other, c.level - 1)) << "the levels below do not compare it";
        EXPECT_EQ(log.Count("IsEqual UnSuccess"), 0u);
        EXPECT_FALSE(checker->ComparePList({base, base}, {base, other}));
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(log.Count("IsEqual UnSuccess: fail at level " + std::to_string(level) +
                                ", currentLevelResult = " + std::to_string(level == c.level ? 0 : 1) +
                                ", nextLevelResult = " + std::to_string(level <= c.level ? 1 : 0)),
                      level >= c.level ? 1u : 0u)
                << "level " << level;
        EXPECT_TRUE(log.Contains("ComparePList UnSuccess, index = 1"));
        EXPECT_FALSE(KRCSDK::IsEqual(base, other, 9)) << "a deeper level compares the last group";
    }
    log.Clear();
    EXPECT_FALSE(checker->ComparePList({base}, {base, base}));
    EXPECT_TRUE(log.Contains("ComparePList UnSuccess, size: 1 != 2"));
    EXPECT_EQ(log.Count("IsEqual"), 0u);
    EXPECT_TRUE(checker->ComparePList({}, {}));
    EXPECT_TRUE(checker->ComparePList({base}, {base}));
}

// In a meeting keyed by unique user id, the list is asked for again when its last page leaves it short; the reload's
// first page empties the list (which resets the keying mode) and is then added keyed as the meeting is: two devices
// of one user, under one user id key, stay two participants.
TEST(ParticipantListReload, AReloadsFirstPageIsKeyedAsTheMeetingIs) {
    KRC::KRCKaloRoomsService session("room-reload-keying", 0);
    auto *helper = dynamic_cast<KRC::KRCParticipantHelper *>(session.GetServiceInterface(KRC::kParticipantHelperName));
    ASSERT_NE(helper, nullptr);
    KRC::KRCMeetingInfo meeting;
    meeting.scheduleOption4 = int64_t{1} << 8;
    session.GetRawMeetingContext()->SetMeetingInfo(meeting);
    const auto device = [](int n, uint64_t unique) {
        KRC::KRCParticipant p;
        p.id = Uid(1) + n;
        p.uniqueUserID = unique;
        p.name = ("device" + std::to_string(n)).c_str();
        return p;
    };
    const auto page = [](int index, int total, std::vector<KRC::KRCParticipant> people) {
        KRC::KRCParticipantsInfo info;
        info.index = index;
        info.totalOfParticipants = total;
        info.participantList = std::move(people);
        return info;
    };
    KRC::KRCParticipantList &list = *session.GetRawMeetingContext()->MeetingParticipantList;
    helper->UpdateInitMeetingParticipants(page(0, 4, {device(1, 11), device(2, 12)}));
    ASSERT_EQ(list.ParticipantCount(), 2);
    logging::ScopedLogCapture log;
    helper->UpdateInitMeetingParticipants(page(3, 4, {device(3, 13)})); // the last page: three of four
    ASSERT_TRUE(log.Contains("the list is asked for again"));
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const logging::ScopedLogCapture::Line &line) {
        const std::string end = ": last page counts 4 participants, the list holds 3: the list is asked for again ";
        return line.text.size() >= end.size() && line.text.compare(line.text.size() - end.size(), end.size(), end) == 0;
    })) << "the line closes with its blank";

    helper->UpdateInitMeetingParticipants(page(0, 2, {device(1, 11), device(2, 12)}));
    EXPECT_EQ(list.m_isKbMode, 1);
    EXPECT_EQ(list.ParticipantCount(), 2);
    ASSERT_NE(list.ParticipantByUniqueUserID(12), nullptr);
    EXPECT_EQ(list.ParticipantByUniqueUserID(12)->name, "device2");
}

// A page's start is the room's word: one near the largest index plus its page is past every total, so no page after
// it is asked for (the sum once wrapped to a negative start, which asked for the whole list unpaged), for the list
// of those present and of those who left alike.
TEST(ParticipantListPaging, APageAtTheLargestStartAsksForNoPageAfterIt) {
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    KRC::KRCKaloRoomsService session("room-largest-start", 0);
    auto *helper = dynamic_cast<KRC::KRCParticipantHelper *>(session.GetServiceInterface(KRC::kParticipantHelperName));
    ASSERT_NE(helper, nullptr);
    KRC::KRCParticipantsInfo info;
    info.index = INT_MAX - 1;
    info.totalOfParticipants = INT_MAX;
    for (int n = 1; n <= 3; ++n) {
        KRC::KRCParticipant p;
        p.id = Uid(n);
        info.participantList.push_back(p);
    }
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "present");
        logging::ScopedLogCapture log;
        if (left)
            helper->UpdateMeetingLeftParticipants(info);
        else
            helper->UpdateInitMeetingParticipants(info);
        EXPECT_EQ(log.Count("making request - listParticipants"),
                  log.Count("making request - listParticipants, index = 0"));
    }
    logging::SetMinLogLevel(level);
}

// The room's list answers reach the helper as the parser posts them, and only the page awaited is taken: the page
// just taken again (a second copy) and a page at a start nobody asked for are dropped in one line each and ask for
// nothing (here a room that ignores the start and answers the first page again gets no page after it asked twice);
// a page that takes the paging no further (an empty page at the start asked) ends it in one line, for the list of
// those present and of those who left alike.
TEST(ParticipantListPaging, OnlyThePageAwaitedIsTakenAndAnEmptyOneEndsThePaging) {
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    KRC::KRCKaloRoomsService session("room-paging-no-further", 0);
    auto *helper = dynamic_cast<KRC::KRCParticipantHelper *>(session.GetServiceInterface(KRC::kParticipantHelperName));
    ASSERT_NE(helper, nullptr);
    const auto answer = [&](bool left, int start, int entries, int total) {
        KRC::KRCListParticipantsRes res;
        res.forLeftParticipants = left;
        res.participantsInfo.index = start;
        res.participantsInfo.totalOfParticipants = total;
        for (int n = 1; n <= entries; ++n) {
            KRC::KRCParticipant p;
            p.id = Uid(start + n);
            res.participantsInfo.participantList.push_back(p);
        }
        const KRC::KRCRoomMessage<KRC::KRCListParticipantsRes> message(
            KRC::KRCEventKey(KRC::KRCMeetingEventListParticipants), 2, res);
        KRC::KRCRoomMessageNotification notice(KRC::KRCChannel::kParticipant);
        notice.SetValue(&message);
        session.GetNotificationCenter()->PostNotification(&notice);
    };
    logging::ScopedLogCapture log;
    // The session has no link: the request is not sent, but its page is awaited and its line written.
    helper->ListParticipants();
    answer(false, 0, 36, 41); // taken: asks for 36
    answer(false, 0, 36, 41); // a second copy
    answer(false, 80, 5, 41); // nobody asked for 80
    answer(false, 36, 0, 41); // the start asked, empty: the paging ends, the left list is asked for
    answer(true, 0, 2, 10);   // taken: asks for 2
    answer(true, 0, 2, 10);   // a second copy
    answer(true, 2, 0, 10);   // empty: the paging ends
    answer(true, 2, 0, 10);   // a second copy, after the end
    EXPECT_EQ(log.Count("index = 36, count = 50, forLeftParticipants = false"), 1u);
    EXPECT_EQ(log.Count("index = 0, count = 50, forLeftParticipants = true"), 1u);
    EXPECT_EQ(log.Count("index = 2, count = 50, forLeftParticipants = true"), 1u);
    EXPECT_EQ(log.Count(": paging ends"), 2u);
    EXPECT_EQ(log.Count("is a second copy of the page just taken"), 3u);
    EXPECT_EQ(log.Count("(5 of 41) is an answer to no page awaited, awaited: 36: dropped"), 1u);
    logging::SetMinLogLevel(level);
}
