// A room paired over the room session with the simulated room whose meeting becomes a webinar: the backstage and its
// participants reach the core webinar helper's sinks and lists with their main-session ids found by their meeting-wide
// ids, 10,000 attendees are paged in by 100 (each page asked for once), and the room goes into the backstage and back
// and into a breakout room and back, each move answered by the room; the refusals change nothing. Through the
// application's webinar helper the host's operations reach the room with their fields, its queries answer from what
// the room reported, and the room's webinar notices reach the application's sink.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/IKRCCameraControlHelper.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCParserWebinarBO.h"
#include "PublicOverSession.h"
#include "RoomWebinarModel.h"
#include "ServiceComponents/IMeetingWebinarHelper.h"
#include "ServiceComponents/IWebinarBreakoutRoomHelper.h"
#include "Util/KRCMeetingEvent.h"

using namespace meetingtest;

namespace {

// Callbacks of the core helper are kept as text for exact comparison. Attendee pages are merely
// counted, because the large test brings in a hundred of them and needs their number, not their
// content.
class WebinarSink : public KRC::IKRCWebinarHelperSink, public sessiontest::CallRecorder {
public:
    // Backstage status first, then the error: "backstage:1:0" is the room in the webinar without
    // an error, and "backstage:0:0" the room in the backstage.
    void OnBackstageNotification(const KRC::KRCBackstageNot &n) override {
        Add("backstage:" + std::to_string(n.backstageInfo.status) + ":" + std::to_string(n.errorType));
    }
    void OnListBackstageParticipantsNotification(const KRC::KRCParticipantsInfo &i) override {
        Add("backstageCount:" + std::to_string(i.totalOfParticipants));
    }
    // The ids are joined in list order, so the expected string in the backstage list test fixes
    // the order of the page as well as its people. An empty page gives the bare word.
    void OnListBackstageParticipantsResponse(const KRC::KRCParticipantsInfo &i) override {
        std::string ids;
        for (const auto &p : i.participantList)
            ids += ":" + std::to_string(p.id);
        Add("backstagePage" + ids);
    }
    void OnWebinarAttendeeBaseInfoNotification(const KRC::KRCWebinarAttendeeBaseInfoNOT &n) override {
        Add("attendees:" + std::to_string(n.attendeeCount));
    }
    void OnDynamicWebinarAtteendeeListResponse(const KRC::KRCDynamicWebinarAtteendeeListRes &) override { ++pages; }
    int pages = 0;
};

// Closed and local-state entries carry the state found in the notice itself, which lets a test
// wait for an exact outcome: local state 3 is in a breakout room and 1 is the main session, so
// "local:1:1" is a join that failed with error 1 and left the room where it was.
class BreakoutSink : public KRC::IKRCWebinarBOHelperSink, public sessiontest::CallRecorder {
public:
    void OnWebinarBOOpened(const KRC::KRCWebinarBOSessionOpenNot &n) override {
        Add("opened:" + std::to_string(n.newBORInfoList.size()));
    }
    void OnWebinarBOSessionClosed(const KRC::KRCWebinarBOSessionClosedNot &n) override {
        Add("closed:" + std::to_string(n.sessionInfo.status) + ":" + std::to_string(n.sessionInfo.localState));
    }
    void
    OnWebinarBOAttendeeAgreeDisclaimerChanged(const KRC::KRCWebinarBOAttendeeAgreeDisclaimerChangedNot &n) override {
        Add("disclaimer:" + std::to_string(n.isAttendeeAgreeJoinDisclaimer));
    }
    void OnWebinarBOLocalStateChanged(const KRC::KRCWebinarBOSessionLocalStateChangedNot &n) override {
        Add("local:" + std::to_string(n.sessionInfo.localState) + ":" + std::to_string(n.errorType));
    }
};

// What the application's webinar sink sees.
class PublicWebinarSink : public KRCSDK::IMeetingWebinarHelperSink, public sessiontest::CallRecorder {
public:
    // Info and notice use different words although both carry the status, because one test
    // compares their positions to prove that the info arrives first.
    void OnBackstageInfoChanged(const KRCSDK::BackstageInfo &i) override { Add("info:" + std::to_string(i.status)); }
    void OnBackstageNotification(const KRCSDK::BackstageNotification &n) override {
        Add("notice:" + std::to_string(n.backstageInfo.status) + ":" + std::to_string(n.errorType));
    }
    void OnWebinarAttendeeBaseInfoNotification(const KRCSDK::WebinarAttendeeBaseInfo &i) override {
        Add("attendees:" + std::to_string(i.attendeeCount));
    }
    // List type, start, people in this page and total, in that order: "page:1:0:100/250" is the
    // first 100 of 250 attendees in the list of type 1.
    void OnDynamicWebinarAtteendeeListResponse(const KRCSDK::DynamicWebinarAttendeeListResult &r) override {
        Add("page:" + std::to_string(r.listType) + ":" + std::to_string(r.index) + ":" +
            std::to_string(r.attendees.size()) + "/" + std::to_string(r.totalOfAttendees));
    }
    void OnCanAttendeeViewParticipantCountChanged(bool canView) override { Add("viewCount:" + B(canView)); }
    void OnWebinarPracticeSessionNotification(bool inPractice) override { Add("practice:" + B(inPractice)); }
    void OnWebinarRoleChangedNotification(KRCSDK::WebinarRoleChangedState state) override {
        Add("role:" + std::to_string(state));
    }
    void OnWebinarParticipantCountNotification(const KRCSDK::WebinarParticipantCount &c) override {
        Add("count:" + std::to_string(c.panelistCount) + ":" + std::to_string(c.attendeeCount));
    }
    void OnWebinarUnencryptedInfoNotification(const KRCSDK::WebinarUnencryptedInfo &i) override {
        Add("unencrypted:" + std::to_string(i.unencryptedAttendeeCount) + ":" +
            std::to_string(i.unencryptedPhoneCount));
    }
    void OnProductionStudioNotification(bool publishing) override { Add("studio:" + B(publishing)); }
};

// What the application's webinar breakout sinks see.
class PublicBreakoutSink : public KRCSDK::IWebinarBreakoutRoomHelperSink,
                           public KRCSDK::IWebinarBOCreatorHelperSink,
                           public KRCSDK::IWebinarBODataHelperSink,
                           public sessiontest::CallRecorder {
public:
    void OnHostInviteReturnToMainSession() override { Add("invitedBack"); }
    void OnBOMeetingInfoUpdated(const KRCSDK::MeetingInfo &i) override { Add("meeting:" + i.meetingName); }
    // The room's id comes first and the users' join indexes follow, so room 2 with users 5, 9 and
    // 14 reads "users:2:5:9:14".
    void OnGetBreakoutRoomUserList(const KRCSDK::BreakoutRoomUserList &l) override {
        std::string text = "users:" + l.sessionBID;
        for (int index : l.userList)
            text += ":" + std::to_string(index);
        Add(text);
    }
    void OnBOStatusChanged(KRCSDK::BO_STATUS status) override { Add("status:" + std::to_string(status)); }
    void OnBOOptionsNotification(const KRCSDK::WebinarBOOptions &o) override {
        Add("options:" + std::to_string(o.maxUserCountPerRoom) + ":" + B(o.isAttendeeCanChooseRoom));
    }
    // Rooms are written as id=name in list order, for example "rooms:1=Breakout 1:2=Breakout 2";
    // an empty list leaves just "rooms".
    void OnBORoomInfoListChanged(const std::vector<KRCSDK::BreakoutRoomInfo> &rooms) override {
        std::string ids;
        for (const auto &r : rooms)
            ids += ":" + r.sessionBID + "=" + r.sessionName;
        Add("rooms" + ids);
    }
};

// Holds both layers over one paired session: the core helpers come from the session and the
// application's helpers from the service. The simulated room is at the far end, so a test can act
// through either layer and check what the room received or what came back.
class WebinarOverSession : public PublicOverSession {
protected:
    // Brings the room into a running webinar. The sinks of both layers are registered before the
    // simulated room sends its first webinar notice, since later registration would miss the
    // opening events that many tests check.
    void SetUpWebinar(int attendees, int panelistsInBackstage) {
        PairPublic();
        webinar = dynamic_cast<KRC::KRCWebinarHelper *>(session->GetServiceInterface(KRC::kWebinarHelperName));
        breakout = dynamic_cast<KRC::KRCWebinarBOHelper *>(session->GetServiceInterface(KRC::kWebinarBOHelperName));
        ASSERT_NE(webinar, nullptr);
        ASSERT_NE(breakout, nullptr);
        webinar->AddSink(webinarSink);
        breakout->AddSink(breakoutSink);
        publicWebinar = service->GetMeetingWebinarHelper();
        ASSERT_NE(publicWebinar, nullptr);
        publicWebinar->RegisterSink(&publicSink);
        publicBreakout = service->GetWebinarBreakoutRoomHelper();
        ASSERT_NE(publicBreakout, nullptr);
        // One object implements several sink interfaces and RegisterSink is overloaded on them, so
        // the cast picks the overload. The data sink is left out here; the test that asks for a
        // room's users registers it itself.
        publicBreakout->RegisterSink(static_cast<KRCSDK::IWebinarBreakoutRoomHelperSink *>(&publicBreakoutSink));
        publicBreakout->RegisterSink(static_cast<KRCSDK::IWebinarBOCreatorHelperSink *>(&publicBreakoutSink));
        // One person more than the backstage holds: with 3 in the backstage four people join, the
        // first three are placed there and the last stays in the webinar. Tests that need a
        // panelist outside the backstage take that one.
        panelists = sim->JoinParticipants(panelistsInBackstage + 1);
        // The model is changed inside this callback, and the messages put into pushes are what the
        // simulated room then sends. Attendees and backstage are set before StartNotices is
        // called, so that the notices can be made from them.
        sim->Webinar([&](roomsim::RoomWebinarModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            m.attendees = attendees;
            m.backstage.assign(panelists.begin(), panelists.begin() + panelistsInBackstage);
            pushes = m.StartNotices();
        });
        // The breakout opening serves as the sign that setup is complete. Tests look for the
        // backstage and attendee entries right afterwards without waiting, so they rely on those
        // notices having been handled by this point.
        ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("opened:2"); })) << "the webinar's notices arrived";
    }
    KRC::KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }
    // Copies out the starts of the attendee pages the room was asked for, in the order recorded.
    // The copy is made inside the callback, which is the way this fixture reaches the model.
    std::vector<int> AttendeePageStarts() {
        std::vector<int> starts;
        sim->Webinar([&](roomsim::RoomWebinarModel &m, auto &) { starts = m.attendeePageStarts; });
        return starts;
    }

    void TearDown() override {
        // The application's helpers were given plain addresses of fixture members, so those must
        // be taken back before the members go away. The null checks cover a test whose setup
        // stopped before the helpers were found.
        if (publicWebinar) publicWebinar->DeregisterSink(&publicSink);
        if (publicBreakout) {
            publicBreakout->DeregisterSink(&publicBreakoutSink);
            // A typed null replaces the creator sink, and the next line does the same for the data
            // sink whether or not the test registered one. The casts are needed because a bare
            // null would fit several overloads.
            publicBreakout->RegisterSink(static_cast<KRCSDK::IWebinarBOCreatorHelperSink *>(nullptr));
            publicBreakout->RegisterSink(static_cast<KRCSDK::IWebinarBODataHelperSink *>(nullptr));
        }
        // The base class goes last, as deregistration above still needs the application's helpers.
        PublicOverSession::TearDown();
    }

    KRC::KRCWebinarHelper *webinar = nullptr;
    KRCSDK::IMeetingWebinarHelper *publicWebinar = nullptr;
    PublicWebinarSink publicSink;
    KRCSDK::IWebinarBreakoutRoomHelper *publicBreakout = nullptr;
    PublicBreakoutSink publicBreakoutSink;
    KRC::KRCWebinarBOHelper *breakout = nullptr;
    // The core helpers take shared pointers, unlike the application's helpers, which take raw
    // addresses. That is why TearDown deregisters the application sinks but not these two.
    std::shared_ptr<WebinarSink> webinarSink = std::make_shared<WebinarSink>();
    std::shared_ptr<BreakoutSink> breakoutSink = std::make_shared<BreakoutSink>();
    std::vector<int> panelists;
};

} // namespace

// The room's webinar notices fill the context; the backstage page carries the panelists on their backstage stream,
// which the context maps back to their main-session ids through the meeting-wide id.
TEST_F(WebinarOverSession, BackstageListReachesTheSinksWithMasterIds) {
    SetUpWebinar(250, 3);
    EXPECT_TRUE(webinarSink->Has("backstage:1:0")) << webinarSink->Joined();
    EXPECT_TRUE(webinarSink->Has("backstageCount:3"));
    EXPECT_TRUE(webinarSink->Has("attendees:250"));
    EXPECT_TRUE(webinar->IsInWebinarForGR());

    // A return of 1 says that the request went out, not that the list is there. The page comes
    // later, so the test waits for the list in the context to hold all three people.
    ASSERT_EQ(webinar->ListBackStargeParticipants(0, 50), 1);
    ASSERT_TRUE(RunUntil([&] { return Context().BackstageParticipantList->ParticipantCount() == 3; }))
        << "the backstage page was applied";
    std::string expected = "backstagePage";
    for (int i = 0; i < 3; ++i) {
        // A person has a different user id on each stream. The main-session id is reduced to its
        // person and combined with the backstage stream, which gives the id expected in the page
        // and in the list.
        const int backstageId = roomsim::RoomModel::UserId(roomsim::RoomModel::Person(panelists[i]),
                                                           roomsim::RoomWebinarModel::kBackstageStream);
        expected += ":" + std::to_string(backstageId);
        const KRC::KRCParticipant *p = Context().BackstageParticipantList->ParticipantByUserId(backstageId);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->isInGreenRoom, 1);
        // This is the way back: the meeting-wide id taken from the backstage record leads to the
        // id the same person has in the main session, which must be the one the simulated room
        // assigned on joining.
        EXPECT_EQ(webinar->GetUserIDByGUIDBetweenMainAndBackStage(p->userGUID, KRC::KRCConfInstTypeCurrentConf),
                  panelists[i])
            << "the backstage id maps to the master id";
    }
    EXPECT_TRUE(webinarSink->Has(expected)) << webinarSink->Joined();
    ExpectNoViolations();
}

// In a webinar the room is in the main session while the room reports it in the webinar or on its way to the
// backstage; on its way out of the backstage, or in a backstage state the controller does not know, it is not.
TEST_F(WebinarOverSession, MainSessionFollowsTheBackstageStatus) {
    SetUpWebinar(10, 1);
    // The loop below reads the backstage info with Get(), so its presence is made sure of first.
    ASSERT_TRUE(Context().GetBackstageInfo().has_value());
    // The current info is copied, one field changed and the whole put back, which keeps everything
    // else the room reported. Other tests here change the context in the same way.
    KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
    info.isWebinar = 1; // the room's meeting info names the webinar
    Context().SetMeetingInfo(info);
    const struct {
        const char *name;
        KRC::KRCBackstageStatus status;
        bool main;
    } cases[] = {
        {"in the webinar", KRC::KRCBackstageStatusInWebinar, true},
        {"joining the backstage", KRC::KRCBackstageStatusJoiningBackstage, true},
        {"in the backstage", KRC::KRCBackstageStatusInBackstage, false},
        {"joining the webinar", KRC::KRCBackstageStatusJoiningWebinar, false},
        {"in the debrief session", KRC::KRCBackstageStatusInDebriefSession, false},
        {"an unknown status", KRC::KRCBackstageStatusUnknown, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the stored info means that the status is the one thing that differs
        // between the cases, so a changed answer can come from nothing else.
        KRC::KRCBackstageInfo info = Context().GetBackstageInfo().Get();
        info.status = c.status;
        Context().SetBackstageInfo(info);
        EXPECT_EQ(webinar->IsInMainSession(), c.main);
    }
}

// 10,000 attendees: the first page asks for the rest, one page of 100 at a time, each asked for exactly once.
TEST_F(WebinarOverSession, TenThousandAttendeesPageInByHundreds) {
    // At 250 attendees the application's helper fetches a page on its own, which would show up as
    // an additional start of 0. At 10,000 it does not, so the starts compared below belong to the
    // paging started here.
    SetUpWebinar(10000, 1);
    ASSERT_EQ(webinar->ListUnencryptedWebinarAttendees(), 1);
    // One call starts the chain and each applied page triggers the next request, so a hundred
    // round trips have to finish; hence the explicit limit of 60 seconds.
    ASSERT_TRUE(RunUntil([&] { return Context().AttendeesInUnencryptedList->ParticipantCount() == 10000; },
                         std::chrono::seconds(60)))
        << "every attendee page was applied";
    // The starts run 0, 100, 200 up to 9900, a hundred in all. Comparing whole vectors catches a
    // page that was skipped, repeated or asked for out of order.
    std::vector<int> expected;
    for (int start = 0; start < 10000; start += 100)
        expected.push_back(start);
    EXPECT_EQ(AttendeePageStarts(), expected);
    EXPECT_EQ(webinarSink->pages, 100);
    ExpectNoViolations();
}

// Into the backstage and back through the room; asking for the place the room is already in is refused by the room
// and changes nothing.
TEST_F(WebinarOverSession, GoesToTheBackstageAndBack) {
    SetUpWebinar(10, 1);
    // The call returns 1 once the request is on its way. The helper's view of where the room is
    // changes when the room reports it, so every move is followed by a wait.
    ASSERT_EQ(webinar->GoToBackstage(), 1);
    ASSERT_TRUE(RunUntil([&] { return webinar->IsInBackstage(); })) << "the room reported the backstage";
    EXPECT_TRUE(webinarSink->Has("backstage:0:0"));
    ASSERT_EQ(webinar->GoToWebinar(), 1);
    ASSERT_TRUE(RunUntil([&] { return webinar->IsInWebinarForGR(); })) << "the room reported the webinar";

    // The repeated move also returns 1, because the refusal comes from the room and not from the
    // helper. It shows up as a violation in the simulator, and for that reason this test does not
    // end with ExpectNoViolations.
    const size_t before = webinarSink->calls.size();
    ASSERT_EQ(webinar->GoToWebinar(), 1);
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); })) << "the room refused the repeated move";
    EXPECT_EQ(webinarSink->calls.size(), before) << "no backstage notice followed the refusal";
    EXPECT_TRUE(webinar->IsInWebinarForGR());
}

// In the backstage a participant's camera-control status is the one of the backstage list, where the room is.
TEST_F(WebinarOverSession, CameraControlStatusComesFromTheConferenceTheRoomIsIn) {
    SetUpWebinar(10, 1);
    ASSERT_EQ(webinar->GoToBackstage(), 1);
    ASSERT_TRUE(RunUntil([&] { return webinar->IsInBackstage(); }));
    const int backstageId = roomsim::RoomModel::UserId(roomsim::RoomModel::Person(panelists[0]),
                                                       roomsim::RoomWebinarModel::kBackstageStream);
    // The backstage list has to be loaded before the status can be written, since the update below
    // works on an existing entry and is expected to return something other than 0.
    ASSERT_EQ(webinar->ListBackStargeParticipants(0, 50), 1);
    ASSERT_TRUE(RunUntil([&] { return Context().BackstageParticipantList->ParticipantByUserId(backstageId); }));
    KRC::KRCCameraControlStatus status;
    // The flag is written to the backstage list alone. Reading 1 through the camera helper later
    // therefore proves which list it consulted.
    status.amIControlling = 1;
    ASSERT_NE(Context().BackstageParticipantList->UpdateUserCameraControlStatus(backstageId, status), 0);
    auto *camera = dynamic_cast<KRC::IKRCCameraControlHelper *>(session->GetServiceInterface("KRCCameraControl"));
    ASSERT_NE(camera, nullptr);
    KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
    info.isWebinar = 1;
    Context().SetMeetingInfo(info);
    // Checks the condition the last line depends on: with the webinar flag set and the room in the
    // backstage, the session type has to be the webinar backstage.
    ASSERT_EQ(session->GetMeetingHelper()->GetConfSessionType(), KRC::KRCConfSessionTypeWebinarBackstage);
    EXPECT_EQ(camera->GetUserCameraControlStatus(backstageId).amIControlling, 1);
}

// Into a breakout room and back; a room the session does not have is refused with the session's join error.
TEST_F(WebinarOverSession, JoinsABreakoutRoomAndLeaves) {
    SetUpWebinar(10, 1);
    KRC::KRCNewBOInfo room;
    // Known rooms are answered from what the session reported: room 2 is found and filled in,
    // while room 9 gives 0. The subscription to room 9 is likewise turned down by the helper
    // itself.
    EXPECT_EQ(breakout->GetRoomInfo(2, room), 1);
    EXPECT_EQ(room.BORoomID, 2);
    EXPECT_EQ(breakout->GetRoomInfo(9, room), 0);
    EXPECT_EQ(breakout->SubscribeWebinarBORUsersChange(9), 0) << "no subscription to a room the session lacks";

    ASSERT_EQ(breakout->JoinWebinarBOR(2), 1);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("local:3:0"); })) << breakoutSink->Joined();
    EXPECT_EQ(Context().GetWebinarBOSessionLocalState(), KRC::KRCWebinarBOSessionLocalStateInSub);
    ASSERT_EQ(breakout->LeaveWebinarBOR(), 1);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("local:1:0"); })) << breakoutSink->Joined();

    // Joining is not checked against the known rooms, so even room 9 returns 1 here. The answer
    // comes from the room as "local:1:1": still in the main session, with a join error.
    ASSERT_EQ(breakout->JoinWebinarBOR(9), 1);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("local:1:1"); })) << breakoutSink->Joined();
    EXPECT_EQ(Context().GetWebinarBOSessionLocalState(), KRC::KRCWebinarBOSessionLocalStateInMainConf);
}

// The room as host closes the breakout rooms from one of them: it is back in the main session and the session is no
// longer started; closed rooms are not closed again. The attendees' disclaimer answer reaches the room and
// comes back as its change.
TEST_F(WebinarOverSession, TheHostClosesTheBreakoutRoomsAndAnswersTheDisclaimer) {
    SetUpWebinar(10, 1);
    // The room enters a breakout room first, so that closing has two effects to show: the session
    // stops and the room is brought back.
    ASSERT_EQ(breakout->JoinWebinarBOR(2), 1);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("local:3:0"); })) << breakoutSink->Joined();
    ASSERT_EQ(Context().GetWebinarBOSessionStatus(), KRC::KRCWebinarBOSessionStatusStarted);

    ASSERT_EQ(breakout->CloseAllWebinarBOR(), 1);
    // Session status 0 and local state 1 arrive in the same notice, so the wait covers both, and
    // the two context checks that follow need no wait of their own.
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("closed:0:1"); })) << breakoutSink->Joined();
    EXPECT_NE(Context().GetWebinarBOSessionStatus(), KRC::KRCWebinarBOSessionStatusStarted);
    EXPECT_EQ(Context().GetWebinarBOSessionLocalState(), KRC::KRCWebinarBOSessionLocalStateInMainConf);
    // The second close is still sent and returns 1; the room refuses it because nothing is open.
    // It is the single violation expected in this test, and the count is checked again at the end.
    ASSERT_EQ(breakout->CloseAllWebinarBOR(), 1);
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(sim->Violations()[0].what, "webinar breakout close: the rooms are not open");

    ASSERT_EQ(breakout->AttendeeAgreeDisclaimer(0), 1);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("disclaimer:0"); })) << breakoutSink->Joined();
    // Starts as true so that the false expected below must have been read from the model and
    // cannot be a leftover default.
    bool agreed = true;
    sim->Webinar([&](roomsim::RoomWebinarModel &m, auto &) { agreed = m.disclaimerAgreed; });
    EXPECT_FALSE(agreed);
    EXPECT_EQ(sim->Violations().size(), 1u);
}

// The application sees the room's new backstage info before the backstage notice that brought it, and a small
// webinar's attendee count makes the helper fetch the first attendee page, which reaches the application converted.
TEST_F(WebinarOverSession, ApplicationSinkFollowsTheBackstageAndTheAttendees) {
    SetUpWebinar(250, 1);
    // Nobody in this test asks for attendees. The page comes because the helper reacts to the
    // reported count of 250, and 100 of 250 shows that the total is passed on beside a partial
    // list.
    ASSERT_TRUE(RunUntil([&] { return publicSink.Has("page:1:0:100/250"); })) << publicSink.Joined();
    const std::vector<std::string> &calls = publicSink.calls;
    const auto info = std::find(calls.begin(), calls.end(), "info:1");
    const auto notice = std::find(calls.begin(), calls.end(), "notice:1:0");
    // Both entries must exist before their positions are compared; a missing one would be the end
    // iterator and make the comparison below meaningless.
    ASSERT_NE(info, calls.end());
    ASSERT_NE(notice, calls.end());
    EXPECT_LT(info, notice) << publicSink.Joined();
    EXPECT_TRUE(publicSink.Has("attendees:250"));
    // The start 0 is alone here, so this list does not go on to 100 and 200 the way the
    // unencrypted list does. The context accordingly holds 100 people and not 250.
    EXPECT_EQ(AttendeePageStarts(), std::vector<int>{0}) << "the attendee list keeps its first page only";
    EXPECT_EQ(Context().AttendeesInWebinarList->ParticipantCount(), 100);
    ExpectNoViolations();
}

// The opened session reaches the application: its rooms through the creator sink, its options taken over from the
// first configuration, and its status through the general sinks; GetBOOptions then answers from that configuration.
TEST_F(WebinarOverSession, ApplicationSinksFollowTheBreakoutSession) {
    KRCSDK::WebinarBOOptions before;
    // The value 7 differs from the room's 50, so finding 50 afterwards proves that GetBOOptions
    // wrote the field.
    before.maxUserCountPerRoom = 7;
    SetUpWebinar(10, 1);
    EXPECT_TRUE(publicBreakoutSink.Has("rooms:1=Breakout 1:2=Breakout 2")) << publicBreakoutSink.Joined();
    EXPECT_TRUE(publicBreakoutSink.Has("options:50:1"));
    EXPECT_TRUE(publicBreakoutSink.Has("status:2"));
    KRCSDK::WebinarBOOptions options = before;
    EXPECT_EQ(publicBreakout->GetBOOptions(options), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(options.maxUserCountPerRoom, 50);
    EXPECT_EQ(options.countdownSeconds, 0) << "no auto-end time";
    // As with the options, the start values of both status variables differ from the expected
    // answers, so a query that succeeds without writing anything would be noticed.
    KRCSDK::BO_STATUS status = KRCSDK::BO_STATUS_NONE;
    EXPECT_EQ(publicBreakout->GetBOStatus(status), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(status, KRCSDK::BO_STATUS_STARTED);
    KRCSDK::BO_USER_STATUS where = KRCSDK::BO_USER_STATUS_UNKNOWN;
    EXPECT_EQ(publicBreakout->GetBOUserStatus(where), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(where, KRCSDK::BO_USER_STATUS_IN_MAIN_SESSION);
}

// The room, host of a webinar, through each role of the application's breakout helper: the rooms are on once the
// room's meeting info says so; a room's users are asked for once (subscribed, then let go) and reach the data sink;
// in a breakout room the room's meeting info reaches the sink, the host's invitation back is declined (nothing
// sent) and then accepted (the room leaves), an answered invitation is not answered again; then the rooms close.
TEST_F(WebinarOverSession, ApplicationRolesOverTheBreakoutRooms) {
    using M = pb::MeetingRequestProto;
    using U = pb::WebinarBORoomParticipantsListREQ;
    using S = pb::WebinarBreakoutSessionREQ;
    constexpr KRCSDK::KRCSDKError kOk = KRCSDK::KRCSDKErrorSuccess;
    SetUpWebinar(10, 1);
    // From here on the same object is also the data sink, which the user list below needs;
    // TearDown replaces it with null.
    publicBreakout->RegisterSink(static_cast<KRCSDK::IWebinarBODataHelperSink *>(&publicBreakoutSink));
    KRCSDK::IWebinarBOCreatorHelper *creator = publicBreakout->GetWebinarBOCreatorHelper();
    KRCSDK::IWebinarBOAdminHelper *admin = publicBreakout->GetWebinarBOAdminHelper();
    KRCSDK::IWebinarBOAssistantHelper *assistant = publicBreakout->GetWebinarBOAssistantHelper();
    KRCSDK::IWebinarBOAttendeeHelper *attendee = publicBreakout->GetWebinarBOAttendeeHelper();
    KRCSDK::IWebinarBODataHelper *data = publicBreakout->GetWebinarBODataHelper();
    ASSERT_TRUE(creator && admin && assistant && attendee && data);
    // Room 2 gets three users before anyone asks, so the first list the room sends is already
    // complete.
    sim->Webinar([](roomsim::RoomWebinarModel &m, auto &) { m.roomUsers[2] = {5, 9, 14}; });

    bool enabled = true;
    ASSERT_EQ(publicBreakout->IsBOEnabled(enabled), kOk);
    EXPECT_FALSE(enabled) << "the room's meeting is not yet a webinar with breakout rooms";
    pb::MeetingInfo info;
    // The room's own meeting info serves as the base, so the pushed updates differ from it just in
    // the two webinar flags and the name.
    sim->WaitingRoom([&](auto &, roomsim::RoomModel &m) { info = m.MeetingSnapshot().meeting_info(); });
    info.set_is_webinar(true);
    info.set_webinar_bo_enabled(true);
    // The info is captured by reference: both flags stay set in every push, and a call changes the
    // name alone. Different names let the sink's record show which push was passed on.
    const auto pushInfo = [&](const std::string &name) {
        info.set_meeting_name(name);
        pb::MeetingNotificationProto update = roomsim::MeetingNotice(M::MT_UPDATE_MEETING_INFO);
        *update.mutable_updated_meeting_info()->mutable_meeting_info() = info;
        sim->PushMeetingNotification(update);
    };
    pushInfo("Webinar");
    ASSERT_TRUE(RunUntil([&] { return publicBreakout->IsBOEnabled(enabled) == kOk && enabled; }));
    // The room's own participant entry must also say that it supports breakout rooms. The change
    // is made in the simulated room, and the wait below ends when it has reached the local list.
    ASSERT_TRUE(sim->UpdateParticipant(Context().GetMeetingInfo().myUserId, [](pb::MeetingUserItem &u) {
        u.mutable_webinar_bo_user_info()->set_is_support_webinar_bo(true);
    }));
    ASSERT_TRUE(RunUntil([&] {
        const KRC::KRCParticipant *me = Context().MeetingParticipantList->Myself();
        return me && me->webinarBOUserInfo.has_value();
    })) << "the room's own record carries its breakout support";
    KRCSDK::WebinarBOOptions options;
    ASSERT_EQ(creator->GetBOOptions(options), kOk);
    EXPECT_EQ(options.maxUserCountPerRoom, 50);
    bool canReturn = false;
    ASSERT_EQ(attendee->IsCanReturnMainSession(canReturn), kOk);
    EXPECT_TRUE(canReturn);

    // Collects the requests of one kind from everything the room has received so far, oldest
    // first. Counts taken from it cover the whole test, not just the last step.
    auto sent = [&](int event) {
        std::vector<M> out;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.IsMeetingRequest(event)) out.push_back(f.envelope.meeting_request());
        return out;
    };
    // A room is named by its id as decimal text; 4294967298 is 2 once cut to 32 bits, and names no room.
    const struct {
        const char *text;
        KRCSDK::KRCSDKError result;
    } roomTexts[] = {{"", KRCSDK::KRCSDKErrorInvalidParameter},
                     {"x2", KRCSDK::KRCSDKErrorInvalidParameter},
                     {"2x", KRCSDK::KRCSDKErrorInvalidParameter},
                     {"4294967298", KRCSDK::KRCSDKErrorInvalidParameter},
                     {"9", KRCSDK::KRCSDKErrorBreakoutRoomNotFound}};
    // Both entry points must judge a room text alike. The first four texts are rejected as not
    // being a valid id, while "9" is valid but names no room and gives the other error.
    for (const auto &c : roomTexts) {
        EXPECT_EQ(data->GetBreakoutRoomUserList(c.text), c.result) << c.text;
        EXPECT_EQ(assistant->JoinBreakoutRoom(std::string(c.text)), c.result) << c.text;
    }
    EXPECT_TRUE(sent(M::MT_WEBINAR_BO_LIST_ROOM_USERS).empty()) << "a refused room is not asked for";
    ASSERT_EQ(data->GetBreakoutRoomUserList("2"), kOk);
    ASSERT_TRUE(RunUntil([&] { return publicBreakoutSink.Has("users:2:5:9:14"); })) << publicBreakoutSink.Joined();
    // The list reaches the sink before the room has necessarily heard the second request, so the
    // test waits for two requests before reading them by position: subscribe first, then
    // unsubscribe for the same room 2.
    ASSERT_TRUE(RunUntil([&] { return sent(M::MT_WEBINAR_BO_LIST_ROOM_USERS).size() == 2; }));
    const std::vector<M> lists = sent(M::MT_WEBINAR_BO_LIST_ROOM_USERS);
    EXPECT_EQ(lists[0].webinar_bo_room_participant_list().action(), U::SUBSCRIBE_UPDATE);
    EXPECT_EQ(lists[0].webinar_bo_room_participant_list().room_id(), 2);
    EXPECT_EQ(lists[1].webinar_bo_room_participant_list().action(), U::UNSUBSCRIBE_UPDATE);
    EXPECT_EQ(lists[1].webinar_bo_room_participant_list().room_id(), 2);

    EXPECT_EQ(assistant->ResponseHostInviteToMainSession(true), KRCSDK::KRCSDKErrorWebinarBreakoutJoinNotAllowed)
        << "no invitation yet";
    ASSERT_EQ(assistant->JoinBreakoutRoom("2"), kOk);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("local:3:0"); })) << breakoutSink->Joined();
    pushInfo("Webinar, room 2");
    ASSERT_TRUE(RunUntil([&] { return publicBreakoutSink.Has("meeting:Webinar, room 2"); }))
        << publicBreakoutSink.Joined();
    // The earlier push named "Webinar" arrived while the room was in the main session and was not
    // passed on. Has compares whole entries, since the longer name is in the record and must not
    // count as a match.
    EXPECT_FALSE(publicBreakoutSink.Has("meeting:Webinar")) << "the main session's meeting info is not the room's";

    // Sends a host invitation and waits for one more than were heard before. Checking merely for
    // the presence of "invitedBack" would succeed at once on the second use, because the first
    // entry is still in the record.
    const auto inviteBack = [&] {
        const size_t heard =
            std::count(publicBreakoutSink.calls.begin(), publicBreakoutSink.calls.end(), "invitedBack");
        sim->Webinar([](roomsim::RoomWebinarModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            pb::MeetingNotificationProto n = m.BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::HOST_INVITE);
            // The target is set explicitly because an invitation without a target room is dropped
            // before it reaches a sink.
            n.mutable_webinar_bo_session()->mutable_target_room()->set_bo_room_id(0);
            pushes.push_back(roomsim::Wrap(n));
        });
        return RunUntil([&] {
            return static_cast<size_t>(std::count(publicBreakoutSink.calls.begin(), publicBreakoutSink.calls.end(),
                                                  "invitedBack")) > heard;
        });
    };
    // Counts the requests to leave among all breakout session requests, which also include the
    // join made earlier.
    const auto leaves = [&] {
        size_t count = 0;
        for (const M &r : sent(M::MT_WEBINAR_BREAKOUT_SESSION))
            count += r.webinar_bo_session().action() == S::LEAVE ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(inviteBack()) << publicBreakoutSink.Joined();
    // Declining uses the invitation up, so accepting right afterwards gives the same error as
    // before any invitation had come.
    ASSERT_EQ(assistant->ResponseHostInviteToMainSession(false), kOk);
    EXPECT_EQ(assistant->ResponseHostInviteToMainSession(true), KRCSDK::KRCSDKErrorWebinarBreakoutJoinNotAllowed)
        << "the invitation was answered";
    ASSERT_TRUE(inviteBack()) << publicBreakoutSink.Joined();
    // This is checked after the second invitation has gone through, which gives a request wrongly
    // sent on declining time to show up. The acceptance that follows must then raise the count to
    // exactly 1.
    EXPECT_EQ(leaves(), 0u) << "declining sends nothing";
    ASSERT_EQ(assistant->ResponseHostInviteToMainSession(true), kOk);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("local:1:0"); })) << breakoutSink->Joined();
    EXPECT_EQ(leaves(), 1u);

    ASSERT_EQ(admin->StopBreakoutRooms(), kOk);
    ASSERT_TRUE(RunUntil([&] { return breakoutSink->Has("closed:0:1"); })) << breakoutSink->Joined();
    ExpectNoViolations();
}

// Only a host or co-host moves others; the room itself moves when the backstage lets panelists move.
TEST_F(WebinarOverSession, WhoMayJoinOrLeaveTheBackstage) {
    using namespace KRC;
    SetUpWebinar(10, 1);
    KRCMeetingInfo info = Context().GetMeetingInfo();
    info.isGreenRoomEnabled = 1;
    Context().SetMeetingInfo(info);
    // A copy of the room's own entry, made into a plain panelist and written back. The helper
    // judges the right to move others by this entry in the list, not by the participant passed in.
    KRCParticipant me = *Context().MeetingParticipantList->Myself();
    me.isHost = 0;
    me.isCohost = 0;
    me.isSupportGreenRoom = 1;
    Context().MeetingParticipantList->UpdateParticipant(me);
    KRCParticipant other;
    // An id outside the list, (300 << 10) | 1 = 307201. The following variants are copies that
    // differ from this one in a single field, so a different answer points to that field.
    other.id = (300 << 10) | 1;
    other.isSupportGreenRoom = 1;
    KRCParticipant inBackstage = other;
    inBackstage.isInGreenRoom = 1;
    KRCParticipant viewOnly = other;
    viewOnly.isViewOnlyUser = 1;
    // Copied before the room becomes host, so this one stays an ordinary panelist whatever happens
    // to the list entry later.
    KRCParticipant myself = me;

    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(nullptr, 1), 0);
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&other, 1), 0) << "not a host";
    // A default backstage info grants nothing, so the room cannot even move itself. Once the
    // permission is set below, the same call succeeds.
    Context().SetBackstageInfo(KRCBackstageInfo());
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&myself, 1), 0) << "moving is not allowed";
    KRCBackstageInfo backstage;
    backstage.status = KRCBackstageStatusInWebinar;
    backstage.canPanelistMoveBetweenWebinarAndBackstage = 1;
    Context().SetBackstageInfo(backstage);
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&myself, 1), 1);
    // The second argument is the direction, 1 to join and 0 to leave. Somebody in the webinar can
    // join but has nothing to leave, and the reverse holds for inBackstage further down.
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&myself, 0), 0) << "not in the backstage";

    me.isHost = 1;
    Context().MeetingParticipantList->UpdateParticipant(me);
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&other, 1), 1);
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&inBackstage, 1), 0) << "already there";
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&inBackstage, 0), 1);
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&viewOnly, 1), 0) << "an attendee";

    // The host rights are unchanged and the move was allowed a few lines above, so the refusal
    // comes from the debrief status alone.
    backstage.status = KRCBackstageStatusInDebriefSession;
    Context().SetBackstageInfo(backstage);
    EXPECT_EQ(webinar->CanParticipantJoinOrLeaveBackstage(&other, 1), 0) << "in the debrief session";
}

// A smart-gallery user's full-room view is offered while a screen shows a layout that has one and nothing else holds
// the user; a raised hand, an immersive screen or the backstage take it away.
TEST_F(WebinarOverSession, FullRoomViewOfASmartGalleryUser) {
    using namespace KRC;
    SetUpWebinar(10, 1);
    auto *video = dynamic_cast<IKRCVideoHelper *>(session->GetServiceInterface("KRCVideo"));
    Context().SetBackstageInfo(KRCBackstageInfo()); // status unknown: not in the backstage
    ASSERT_NE(video, nullptr);
    const int userId = (500 << 10) | 1;
    KRCParticipant user;
    user.id = userId;
    KRCParticipant stream;
    // The smart-gallery flag sits on this separate stream, (600 << 10) | 3 = 614403, while the
    // question is asked with the user's own id 512001. The parent id is what connects the two, so
    // both entries must be in the list.
    stream.id = (600 << 10) | 3; // a stream of its own, owned by the user
    stream.isMultiStreamVideoUser = 1;
    stream.parentUserID = userId;
    stream.isSmartGalleryVideoUser = 1;
    Context().MeetingParticipantList->AddParticipant(user);
    Context().MeetingParticipantList->AddParticipant(stream);
    EXPECT_EQ(video->IsFullRoomViewAvailableForUser(userId), 0) << "no screen shows a layout with it";

    KRCVideoLayoutStatus layout;
    // The wall view is the one thing changed between the answers 0 and 1, which shows that the
    // layout was what had been lacking.
    layout.isInWallview = 1;
    Context().SetVideoLayoutStatus(layout);
    EXPECT_EQ(video->IsFullRoomViewAvailableForUser(userId), 1);
    EXPECT_EQ(video->IsFullRoomViewAvailableForUser((501 << 10) | 1), 0) << "nobody by that id";

    KRCHandStatus hand;
    hand.raised = 1;
    user.handStatus = hand;
    Context().MeetingParticipantList->UpdateParticipant(user);
    EXPECT_EQ(video->IsFullRoomViewAvailableForUser(userId), 0) << "a raised hand";
    // An empty optional removes the hand status. Each obstacle is taken away again before the next
    // is tried, so that a later 0 has a single cause.
    user.handStatus = Pmx::OptionalField<KRCHandStatus>();
    Context().MeetingParticipantList->UpdateParticipant(user);

    layout.isInImmersive = 1;
    Context().SetVideoLayoutStatus(layout);
    EXPECT_EQ(video->IsFullRoomViewAvailableForUser(userId), 0) << "an immersive screen";
    layout.isInImmersive = 0;
    Context().SetVideoLayoutStatus(layout);

    KRCBackstageInfo backstage;
    backstage.status = KRCBackstageStatusInBackstage;
    Context().SetBackstageInfo(backstage);
    EXPECT_EQ(video->IsFullRoomViewAvailableForUser(userId), 0) << "the room in the backstage";
}

// A users update of the subscribed room is walked change by change, one line each; a second change to the head of
// the list, or the removal of a user nobody knows, makes the helper subscribe to the same room again instead of
// applying the update.
TEST_F(WebinarOverSession, AUsersUpdateTheListCannotFollowSubscribesAgain) {
    SetUpWebinar(10, 1);
    // User updates belong to the subscribed room, so the subscription comes first; it is also the
    // room the helper is expected to return to when an update cannot be applied.
    ASSERT_EQ(breakout->SubscribeWebinarBORUsersChange(2), 1);
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    // A parser of the test's own, set to the session's room id, hands updates straight to the
    // helper. This allows contradictory updates without teaching the simulated room to send them.
    KRC::KRCParserWebinarBO poster;
    poster.SetRoomID(session->GetRoomID());
    // Builds one added user, whose join index also makes the id: index 7 gives (707 << 10) | 1 =
    // 723969. A previous index of 0 asks for the head of the list; left unset, no head operation
    // is requested.
    auto add = [](int index, bool toHead) {
        KRC::KRCWebinarBOUserChangeInfo c;
        c.event = KRC::KRCWebinarBOUserUpdateEventAdd;
        KRC::KRCParticipant p;
        p.id = ((700 + index) << 10) | 1;
        p.uniqueJoinIndex = index;
        c.userItem = p;
        if (toHead) c.preUniqueJoinIndex = 0;
        return c;
    };
    auto update = [&](std::vector<KRC::KRCWebinarBOUserChangeInfo> changes) {
        poster.ParseDone(KRC::KRCMeetingEventWebinarBOSubscribedUsersUpdate,
                         "KRCMeetingEventWebinarBOSubscribedUsersUpdate", 3, changes);
    };
    // Matches the end of a line and not merely a part of it, so "uniqueJoinIndex = 8 " does not
    // count a line that goes on with a success or failure remark.
    auto linesEnding = [](const logging::ScopedLogCapture &log, const std::string &tail) {
        size_t n = 0;
        for (const auto &line : log.Lines())
            if (line.text.size() >= tail.size() && line.text.ends_with(tail)) ++n;
        return n;
    };
    {
        logging::ScopedLogCapture log;
        // One head operation followed by an ordinary add is within the rules, so both users get
        // their line and no new subscription is made.
        update({add(7, true), add(8, false)});
        EXPECT_EQ(linesEnding(log, "] WBOUser Update: Add user, uniqueJoinIndex = 7[Success]: operation to head "), 1u);
        EXPECT_EQ(linesEnding(log, "] WBOUser Update: Add user, uniqueJoinIndex = 8 "), 1u);
        EXPECT_EQ(log.Count("clean and repull"), 0u);
    }
    {
        logging::ScopedLogCapture log;
        // User 9 takes the head, user 10 asks for it again and fails, and user 11 is not reached.
        // The single "clean and repull" line shows that the failure leads to one new subscription.
        update({add(9, true), add(10, true), add(11, false)});
        EXPECT_EQ(linesEnding(
                      log, "] WBOUser Update: Add user, uniqueJoinIndex = 10[Fail]: operation to head more than once "),
                  1u);
        EXPECT_EQ(log.Count("uniqueJoinIndex = 11"), 0u) << "the walk stops at the first failure";
        EXPECT_EQ(linesEnding(log, "] WBOUser Update: clean and repull "), 1u);
    }
    {
        logging::ScopedLogCapture log;
        KRC::KRCWebinarBOUserChangeInfo gone;
        gone.event = KRC::KRCWebinarBOUserUpdateEventRemove;
        // No update in this test added index 99, so its removal means that the local list and the
        // room's list have drifted apart, and the helper starts over.
        gone.uniqueJoinIndex = 99;
        update({gone});
        EXPECT_EQ(linesEnding(log, "] WBOUser Update: Remove user, uniqueJoinIndex = 99[Fail]: user not exist, "
                                   "checked uniqueJoinIndex = 99 "),
                  1u);
        EXPECT_EQ(linesEnding(log, "] WBOUser Update: clean and repull "), 1u);
        // An unknown room would be reported with this text; its absence shows that the repeated
        // subscription used a room the session has.
        EXPECT_EQ(log.Count("unexist room"), 0u) << "subscribed again to the same room";
    }
    logging::SetMinLogLevel(level);
}

// The room, host of a webinar with the backstage and its debrief session enabled, runs the webinar through the
// application's helper: each operation reaches the room as its request with the fields it carries, and each query
// answers from what the room reported.
TEST_F(WebinarOverSession, ApplicationOperationsReachTheRoom) {
    using M = pb::MeetingRequestProto;
    using B = pb::BackStageREQ;
    using W = pb::WebinarAttendeeControlREQ;
    SetUpWebinar(10, 1);
    KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
    info.isWebinar = 1;
    info.isGreenRoomEnabled = 1;
    info.isDebriefSessionEnabled = 1;
    Context().SetMeetingInfo(info);
    // The talking attendee is looked up in this list below and the last query counts it, so it has
    // to be complete before the test goes on.
    ASSERT_TRUE(RunUntil([&] { return Context().AttendeesInWebinarList->ParticipantCount() == 10; }))
        << "the small webinar's attendees were listed";

    // The room lets attendees see the participant count.
    pb::MeetingNotificationProto count;
    // Viewing is allowed first, so the row that disallows it starts from a state in which there is
    // something to take back.
    count.set_type(M::MT_ALLOW_ATTENDEES_VIEW_PARTICIPANT_COUNT);
    count.mutable_allow_attendees_view_participant_count()->set_is_allow(true);
    sim->PushMeetingNotification(count);
    ASSERT_TRUE(RunUntil([&] { return publicSink.Has("viewCount:1"); })) << publicSink.Joined();

    // Two different attendees are used: the first is promoted, and the second gets the right to
    // talk so that it can be withdrawn. The right is set in the local list through a changed copy,
    // as the lookup gives a const entry.
    const int attendee = roomsim::RoomWebinarModel::Attendee(0).user_id();
    const int talking = roomsim::RoomWebinarModel::Attendee(1).user_id();
    {
        // An attendee the host let talk.
        const KRC::KRCParticipant *p = Context().AttendeesInWebinarList->ParticipantByUserId(talking);
        ASSERT_NE(p, nullptr);
        KRC::KRCParticipant canTalk = *p;
        canTalk.isViewOnlyUserCanTalk = 1;
        Context().AttendeesInWebinarList->UpdateParticipant(canTalk);
    }
    // Setup placed the first of the two joined people in the backstage, so this one is the
    // panelist still in the webinar.
    const int panelist = panelists[1];
    struct Row {
        // A row ties the application's call to the request kind the room must receive and to a
        // check of its fields. The name is used for the trace when a row fails.
        const char *operation;
        std::function<KRCSDK::KRCSDKError()> call;
        int event;
        std::function<bool(const M &)> carries;
    };
    const Row rows[] = {
        {"MoveAllToBackstage", [&] { return publicWebinar->MoveAllToBackstage(true); }, M::MT_BACKSTAGE,
         [](const M &r) {
             return r.backstage().action() == B::MOVE_TO_BACKSTAGE && r.backstage().move_all() &&
                    r.backstage().move_all_flag() && r.backstage().user_ids_size() == 0;
         }},
        {"EndWebinarForAttendees", [&] { return publicWebinar->EndWebinarForAttendees(); }, M::MT_BACKSTAGE,
         [](const M &r) { return r.backstage().action() == B::END_WEBINAR_FOR_ATTENDEES; }},
        {"AllowPanelistMoveBetweenWebinarAndBackstage",
         [&] { return publicWebinar->AllowPanelistMoveBetweenWebinarAndBackstage(false); }, M::MT_BACKSTAGE,
         [](const M &r) {
             // Presence is tested together with the value: an unset boolean also reads as false,
             // so the value alone could not tell a sent "no" from a forgotten field. The other
             // rows that switch something off do the same.
             return r.backstage().action() == B::ALLOW_MOVE_BETWEEN_WEBINAR_AND_BACKSTAGE &&
                    r.backstage().has_allow_move_between_webinar_and_backstage() &&
                    !r.backstage().allow_move_between_webinar_and_backstage();
         }},
        {"DisallowWebinarAttendeeViewParticipantCount",
         [&] { return publicWebinar->DisallowWebinarAttendeeViewParticipantCount(); },
         M::MT_ALLOW_ATTENDEES_VIEW_PARTICIPANT_COUNT,
         [](const M &r) {
             return r.has_allow_attendees_view_participant_count() &&
                    !r.allow_attendees_view_participant_count().allow();
         }},
        {"PromoteAttendeeToPanelist", [&] { return publicWebinar->PromoteAttendeeToPanelist(attendee); },
         M::MT_WEBINAR_ATTENDEE_CONTROL,
         [&](const M &r) {
             const W &c = r.webinar_attendee_control();
             return c.action_type() == W::CHANGE_ROLE_IN_WEBINAR && c.user_id() == attendee && c.to_panelist();
         }},
        {"DemotePanelistToAttendee", [&] { return publicWebinar->DemotePanelistToAttendee(panelist); },
         M::MT_WEBINAR_ATTENDEE_CONTROL,
         [&](const M &r) {
             const W &c = r.webinar_attendee_control();
             return c.action_type() == W::CHANGE_ROLE_IN_WEBINAR && c.user_id() == panelist && c.has_to_panelist() &&
                    !c.to_panelist();
         }},
        {"DisallowWebinarAttendeeTalk", [&] { return publicWebinar->DisallowWebinarAttendeeTalk(talking); },
         M::MT_WEBINAR_ATTENDEE_CONTROL,
         [&](const M &r) {
             const W &c = r.webinar_attendee_control();
             return c.action_type() == W::ALLOW_ATTENDEE_TO_TALK && c.user_id() == talking && c.has_allow_to_talk() &&
                    !c.allow_to_talk();
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.operation);
        auto sent = [&] {
            std::vector<M> out;
            for (const roomsim::Frame &f : sim->Requests())
                if (f.IsMeetingRequest(row.event)) out.push_back(f.envelope.meeting_request());
            return out;
        };
        // Several rows send the same kind of request, so an earlier one would end the wait at
        // once. Waiting for more than were there before makes back() the request of this row.
        const size_t before = sent().size();
        ASSERT_EQ(row.call(), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(RunUntil([&] { return sent().size() > before; })) << "the room heard the request";
        EXPECT_TRUE(row.carries(sent().back()));
    }

    // The queries answer from the room's backstage info: in the webinar, panelists may move, the room may switch
    // its backstage view to the live feed and shows no video preview; no practice session. The room's own record
    // says it may go into the backstage.
    ASSERT_TRUE(sim->UpdateParticipant(Context().GetMeetingInfo().myUserId,
                                       [](pb::MeetingUserItem &u) { u.set_is_support_green_room(true); }));
    // The change is made in the simulated room and travels back as an update, so the query has to
    // wait until the local entry shows it.
    ASSERT_TRUE(RunUntil([&] { return Context().MeetingParticipantList->Myself()->isSupportGreenRoom == 1; }));
    // Each query starts from the opposite of its expected answer. For the second one the variable
    // still holds true from the first, so the false must have been written.
    bool canGo = false;
    ASSERT_EQ(publicWebinar->CanGoToBackstage(canGo), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(canGo);
    ASSERT_EQ(publicWebinar->CanGoToWebinar(canGo), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(canGo) << "already in the webinar";
    bool canSwitch = false;
    ASSERT_EQ(publicWebinar->CanSwitchBetweenBackstageContentAndLiveFeed(canSwitch), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(canSwitch);
    bool needPreview = true;
    ASSERT_EQ(publicWebinar->NeedShowVideoPreviewBeforeGoToWebinar(needPreview), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(needPreview);
    bool practice = true;
    ASSERT_EQ(publicWebinar->IsInWebinarPracticeSession(practice), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(practice);
    std::vector<KRCSDK::MeetingParticipant> attendees;
    ASSERT_EQ(publicWebinar->GetCurrentAttendeeList(attendees), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(attendees.size(), 10u);
    EXPECT_TRUE(std::any_of(attendees.begin(), attendees.end(),
                            [](const KRCSDK::MeetingParticipant &p) { return p.userName == "Attendee 1"; }));
}

// The room's webinar notices reach the application's sink converted.
TEST_F(WebinarOverSession, ApplicationSinkHearsTheWebinarNotices) {
    using M = pb::MeetingRequestProto;
    SetUpWebinar(10, 1);
    struct Row {
        // The expected entry in the application's sink and the action that makes the room send the
        // matching notice.
        std::string heard;
        std::function<void()> push;
    };
    // Returns a push to be run later and does not send anything itself. The type and the filler
    // are captured by copy, because the returned function is kept in the table after the arguments
    // are gone.
    auto meeting = [&](int type, const std::function<void(pb::MeetingNotificationProto &)> &fill) {
        return [this, type, fill] {
            pb::MeetingNotificationProto n;
            n.set_type(static_cast<M::MeetingEvent>(type));
            fill(n);
            sim->PushMeetingNotification(n);
        };
    };
    const Row rows[] = {
        {"viewCount:1",
         meeting(M::MT_ALLOW_ATTENDEES_VIEW_PARTICIPANT_COUNT,
                 [](auto &n) { n.mutable_allow_attendees_view_participant_count()->set_is_allow(true); })},
        {"practice:1",
         meeting(M::MT_WEBINAR_PRACTICE_SESSION,
                 [](auto &n) { n.mutable_webinar_practice_session()->set_is_in_practice_session(true); })},
        {"count:3:250", meeting(M::MT_WEBINAR_PARTICIPANT_COUNT_CHANGED,
                                [](auto &n) {
                                    n.mutable_webinar_participant_count_changed()->set_panelist_count(3);
                                    n.mutable_webinar_participant_count_changed()->set_viewonly_count(250);
                                })},
        {"unencrypted:7:2", meeting(M::MT_WEBINAR_UNENCRYPTED_INFO,
                                    [](auto &n) {
                                        n.mutable_webinar_unencrypted_info()->set_unencrypted_attendee_count(7);
                                        n.mutable_webinar_unencrypted_info()->set_unencrypted_phone_count(2);
                                    })},
        {"studio:1", meeting(M::MT_PRODUCTION_STUDIO,
                             [](auto &n) { n.mutable_production_studio()->set_is_producer_publishing(true); })},
        {"role:" + std::to_string(KRCSDK::WebinarRoleChangedStateDemotedToAttendee),
         [this] {
             // The role change is not a meeting notice, so it cannot use the shared builder and is
             // pushed through its own channel.
             pb::PTNotificationProto n;
             n.set_type(pb::PTRequestProto::PT_WEBINAR_ROLE_CHANGED);
             n.mutable_webinar_role_changed()->set_webinar_role_state(
                 pb::WebinarRoleChangedNOT::CHANGE_ROLE_STATE_DEPROMOTE);
             sim->PushPtNotification(n);
         }},
    };
    for (const Row &row : rows) {
        // Rows run one after the other and each wait ends on that row's entry, so a failure names
        // the notice that did not arrive. The practice notice also leaves a state behind, which is
        // queried after the loop.
        row.push();
        EXPECT_TRUE(RunUntil([&] { return publicSink.Has(row.heard); })) << row.heard << ": " << publicSink.Joined();
    }
    bool practice = false;
    ASSERT_EQ(publicWebinar->IsInWebinarPracticeSession(practice), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(practice) << "the practice session the room reported";
    ExpectNoViolations();
}

// In the backstage the room asks for a video preview before going to the webinar, one that may turn video on but not
// audio: the preview's media change carries the video only.
TEST_F(WebinarOverSession, VideoPreviewBeforeGoingToTheWebinar) {
    using M = pb::MeetingRequestProto;
    SetUpWebinar(10, 1);
    KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
    info.isWebinar = 1;
    Context().SetMeetingInfo(info);
    bool needPreview = true;
    ASSERT_EQ(publicWebinar->NeedShowVideoPreviewBeforeGoToWebinar(needPreview), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(needPreview);
    // The same call is tried outside the backstage first and must be turned down, which shows that
    // the later success depends on where the room is.
    EXPECT_EQ(publicWebinar->UpdateMediaStatusInVideoPreview(true, true), KRCSDK::KRCSDKErrorNotAllowedInWebinar)
        << "not in the backstage";

    sim->Webinar([&](roomsim::RoomWebinarModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
        // The status is changed before the notice is made, so that the notice reports the
        // backstage. The preview settings are then added to that one message and are not kept in
        // the model.
        m.status = 0;
        pb::MeetingNotificationProto n = m.BackstageNotice();
        pb::BackStageInfo *backstage = n.mutable_backstage()->mutable_backstage_info();
        backstage->set_show_video_preview(true);
        pb::MediaPresetInfo *preset = backstage->mutable_video_preview_info()->mutable_info();
        preset->set_show_video(true);
        preset->set_can_turn_on_video(true);
        preset->set_can_turn_on_audio(false);
        pushes.push_back(roomsim::Wrap(n));
    });
    ASSERT_TRUE(RunUntil([&] { return webinar->IsInBackstage(); })) << "the room reported the backstage";
    ASSERT_EQ(publicWebinar->NeedShowVideoPreviewBeforeGoToWebinar(needPreview), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(needPreview);

    auto sent = [&] {
        std::vector<pb::NewJoinFlowREQ> out;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.IsMeetingRequest(M::MT_NEW_JOIN_FLOW)) out.push_back(f.envelope.meeting_request().new_join_flow());
        return out;
    };
    // Audio on and video off are requested together. The call succeeds although audio may not be
    // turned on: the part that is not permitted is left out and the rest is sent.
    ASSERT_EQ(publicWebinar->UpdateMediaStatusInVideoPreview(true, false), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sent().empty(); })) << "the room heard the media change";
    const pb::NewJoinFlowREQ change = sent().back();
    EXPECT_EQ(change.join_flow_type(), pb::NewJoinFlowREQ::GO_TO_WEBINAR);
    // Presence comes first, because an absent field would read as false as well. For audio the
    // absence itself is the expected outcome.
    ASSERT_TRUE(change.has_video_on());
    EXPECT_FALSE(change.video_on());
    EXPECT_FALSE(change.has_audio_on()) << "the preview may not turn audio on";
}
