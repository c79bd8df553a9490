// The kind of session a room is in, as the meeting helper derives it from the room's state stores
// and the breakout, webinar and webinar-breakout helpers; the public layer's preconditions test it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "SessionTestEnv.h"

namespace conf_session_type_test {

using namespace KRC;

namespace {

// The state that one row sets up. The defaults describe a room in a normal meeting, which is why
// the "normal meeting" row can be a bare {}. Rows fill the fields by position, so reordering or
// inserting a field silently changes what the rows mean: {InMeeting, Normal, 0, 0, -1, "", 2, 1}
// sets breakoutStatus to 2 and userStatus to 1.
struct Room {
    KRCMeetingStatus status = KRCMeetingStatusInMeeting;
    KRCMeetingType type = KRCMeetingTypeNormalMeeting;
    int silent = 0;
    int webinar = 0;
    int backstage = -1; // backstage status; -1: no backstage info
    // With breakoutStatus and userStatus both 2, the id alone decides the expected result: "bo-1"
    // gives BOInBO, while an empty id gives BOMaster together with a warning.
    Pmx::CStringT<char> breakoutID{};
    int breakoutStatus = 0;
    int userStatus = 0;
};

// A row pairs a state with the type derived from it. An empty log means that the log is not
// checked, not that the derivation must stay silent.
struct Case {
    const char *name;
    Room room;
    KRCConfSessionType expected;
    const char *log; // a warning the derivation writes, or empty
};

} // namespace

TEST(ConfSessionType, FollowsTheRoomsStateAndItsHelpers) {
    sessiontest::CoreUp core;
    // Neighbouring rows mostly differ in a single input, so a failing row points at the branch
    // concerned. The webinar rows keep the normal meeting type and change only the webinar flag
    // and the backstage status, which shows that the flag outweighs the type.
    const std::vector<Case> cases = {
        {"not in a meeting", {KRCMeetingStatusConnectingMeeting}, KRCConfSessionTypeNotInMeeting, ""},
        {"waiting room",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 1},
         KRCConfSessionTypeWaitingRoom,
         ""},
        {"normal meeting", {}, KRCConfSessionTypeNormal, ""},
        {"sharing meeting without breakout rooms",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeSharingMeeting},
         KRCConfSessionTypeNormal,
         ""},
        {"main session with breakout rooms open",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 0, -1, "", 2, 1},
         KRCConfSessionTypeBOMaster,
         ""},
        {"in a breakout room",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 0, -1, "bo-1", 2, 2},
         KRCConfSessionTypeBOInBO,
         ""},
        {"main session that also claims a sub-session",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 0, -1, "", 2, 2},
         KRCConfSessionTypeBOMaster,
         "unexpected match case, matchCases = 24return sessionType = BOMaster"},
        {"neither main nor sub-session",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 0, -1, "bo-1", 0, 3},
         KRCConfSessionTypeNormal,
         "(normal:default) sessionType =  Normal"},
        {"PSTN call-out",
         {KRCMeetingStatusInMeeting, KRCMeetingTypePSTNCalloutMeeting},
         KRCConfSessionTypePSTNCallout,
         ""},
        {"integration meeting",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeIntegrationMeeting},
         KRCConfSessionTypeIntegration,
         ""},
        {"meeting of no known type",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNone},
         KRCConfSessionTypeUnknown,
         "(unexpectd:default) sessionType =  Unknown"},
        // An empty backstage means the webinar's main session, not its backstage.
        {"webinar without backstage info",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 1},
         KRCConfSessionTypeWebinarMaster,
         ""},
        {"webinar backstage",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 1, 0},
         KRCConfSessionTypeWebinarBackstage,
         ""},
        {"webinar, joining the webinar from the backstage",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 1, 4},
         KRCConfSessionTypeWebinarBackstage,
         ""},
        {"webinar seen from the green room",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 1, 1},
         KRCConfSessionTypeWebinarMaster,
         ""},
        {"webinar debrief",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 1, 2},
         KRCConfSessionTypeWebinarDebriefSession,
         ""},
        {"webinar with a backstage status out of range",
         {KRCMeetingStatusInMeeting, KRCMeetingTypeNormalMeeting, 0, 1, 9},
         KRCConfSessionTypeWebinarMaster,
         "(webinar:default) sessionType = WebinarMaster"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a service of its own. A backstage status stored by one row would otherwise
        // still be there for the next row that expects none.
        KRCKaloRoomsService session("room-session-type", 0);
        auto *helper = dynamic_cast<KRCMeetingHelper *>(session.GetMeetingHelper());
        ASSERT_NE(helper, nullptr);
        KRCMeetingContext *meeting = session.GetRawMeetingContext();
        // The meeting status is kept in the pre-meeting context, while the rest of the row goes
        // into the meeting context. Both have to be filled before the type is asked for.
        session.GetRawPreMeetingContext()->SetMeetingStatus(c.room.status);
        meeting->m_MeetingType = c.room.type;
        meeting->SetInSilentMode(c.room.silent);
        KRCMeetingInfo info;
        info.realMeetingId = "123456789";
        info.isWebinar = c.room.webinar;
        meeting->SetMeetingInfo(info);
        // Status 0 is a real value, so "no info" is expressed by leaving the store untouched. The
        // difference shows in the results: a webinar with nothing stored is WebinarMaster, one
        // with status 0 is WebinarBackstage.
        if (c.room.backstage >= 0) {
            KRCBackstageInfo backstage;
            // The cast lets a row store a number outside the handled statuses, such as 9, to reach
            // the webinar default.
            backstage.status = static_cast<KRCBackstageStatus>(c.room.backstage);
            meeting->SetBackstageInfo(backstage);
        }
        // Breakout info is stored for every row, also for those without breakout rooms, which then
        // hold an empty id and zeros.
        KRCBreakoutSessionInfo breakout;
        breakout.breakoutID = c.room.breakoutID;
        breakout.status = c.room.breakoutStatus;
        breakout.userStatus = c.room.userStatus;
        meeting->SetBreakoutSessionInfo(breakout);
        // The capture starts after the state is set, so a matching line comes from the derivation
        // and not from the setters above.
        logging::ScopedLogCapture log;
        EXPECT_EQ(helper->GetConfSessionType(), c.expected);
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.log;
        }
    }
}

} // namespace conf_session_type_test
