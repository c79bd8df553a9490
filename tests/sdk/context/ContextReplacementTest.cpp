/*
 * Drives the state machine and the timer of one KRCKaloRoomsService and checks when it replaces
 * its two contexts and when the participant lists announce their changes. Replacement is seen
 * through weak references taken before a state change: they expire once the session drops the old
 * object. Announcements are seen through observers on the centre of kRoom, which the session is
 * built for as well. Observers belong to the centre and not to a context, so they stay subscribed
 * when the contexts change. A raw context pointer is good only until the next replacement, so
 * tests fetch it again after such a state change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KvoProbe.h"

using namespace KRC;
using namespace ctxtest;

namespace {

struct ContextReplacement : testing::Test {
    void TearDown() override {
        // The session goes first, so that its contexts and lists are gone before the notification
        // centres they post to are cleaned up.
        session.reset();
        KRCNotificationCenterManager::SharedInstance()->Cleanup();
    }
    // GoogleTest builds a new fixture for each test, so each one starts with a new session that no
    // earlier state change has touched.
    std::unique_ptr<KRCKaloRoomsService> session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
};

} // namespace

// Entering ConnectingToKR brings fresh contexts: references taken before expire, the new ones
// hold the initial values, and observers on the room's centre keep receiving the changes.
TEST_F(ContextReplacement, ConnectingReplacesBothContextsAndObserversStay) {
    // Weak references do not keep the contexts alive. A shared_ptr held here would stop them from
    // expiring, and the checks below would fail.
    std::weak_ptr<IKRCPreMeetingContext> pre = session->GetPreMeetingContext();
    std::weak_ptr<IKRCMeetingContext> meeting = session->GetMeetingContext();
    // 5 and 1 differ from the initial 2 and 0, so a context that was kept, or copied into the new
    // one, would show in the value checks.
    session->GetRawPreMeetingContext()->SetMaxMultiCameraCount(5);
    session->GetRawMeetingContext()->SetMeetingLocked(1);
    // Subscribed after the setters above, so the probes hold only what the fresh contexts post.
    KvoProbe<KRCMeetingStatus> status("kvoMeetingStatus");
    KvoProbe<int> locked("kvoMeetingLocked");

    session->GetStateMachine()->SetState(ConnectingToKR);
    EXPECT_TRUE(pre.expired());
    EXPECT_TRUE(meeting.expired());
    // Fatal on failure, because the next line dereferences the locked pointer.
    ASSERT_FALSE(session->GetPreMeetingContext().expired());
    EXPECT_EQ(session->GetPreMeetingContext().lock()->GetMaxMultiCameraCount(), 2);
    EXPECT_EQ(session->GetMeetingContext().lock()->GetMeetingLocked(), 0);

    // The raw pointers are fetched again, since those used before SetState belonged to the
    // destroyed contexts.
    session->GetRawPreMeetingContext()->SetMeetingStatus(KRCMeetingStatusInMeeting);
    session->GetRawMeetingContext()->SetMeetingLocked(1);
    ASSERT_EQ(status.posts.size(), 1u);
    EXPECT_EQ(status.posts[0].oldValue, KRCMeetingStatusNotInMeeting);
    ASSERT_EQ(locked.posts.size(), 1u);
    // The old context had been locked with 1, so an old value of 0 shows that nothing was carried
    // over.
    EXPECT_EQ(locked.posts[0].oldValue, 0) << "the fresh context's initial value";
}

// Leaving a meeting replaces the meeting context alone.
TEST_F(ContextReplacement, LeavingAMeetingReplacesOnlyTheMeetingContext) {
    session->GetStateMachine()->SetState(ConnectedToKR);
    session->GetStateMachine()->SetState(InMeeting);
    // Taken only after InMeeting is reached, so that the step back to ConnectedToKR is the one
    // change under test.
    std::weak_ptr<IKRCPreMeetingContext> pre = session->GetPreMeetingContext();
    std::weak_ptr<IKRCMeetingContext> meeting = session->GetMeetingContext();
    session->GetRawMeetingContext()->SetWebinarRaisedHandCount(3);

    session->GetStateMachine()->SetState(ConnectedToKR);
    EXPECT_FALSE(pre.expired());
    EXPECT_TRUE(meeting.expired());
    EXPECT_EQ(session->GetMeetingContext().lock()->GetWebinarRaisedHandCount(), 0);
    EXPECT_EQ(session->GetRawMeetingContext()->MeetingParticipantList->ParticipantCount(), 0);
}

// Only a new connection and the end of a meeting replace contexts: reaching ConnectedToKR from another state than
// InMeeting, or any other state, keeps both.
TEST_F(ContextReplacement, OtherStateChangesKeepBothContexts) {
    const std::pair<KRCState, KRCState> changes[] = {
        {ConnectingMeeting, ConnectedToKR}, {ConnectingToKR, ConnectedToKR}, {ConnectedToKR, ConnectingMeeting},
        {ConnectingMeeting, InMeeting},     {InMeeting, Authenticated},      {InMeeting, Start},
    };
    for (const auto &[from, to] : changes) {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
        // Reaching the start state may itself replace contexts, as ConnectingToKR does in the
        // second row. The references are therefore taken after this call and before the next.
        session->GetStateMachine()->SetState(from);
        const std::weak_ptr<IKRCPreMeetingContext> pre = session->GetPreMeetingContext();
        const std::weak_ptr<IKRCMeetingContext> meeting = session->GetMeetingContext();
        session->GetStateMachine()->SetState(to);
        EXPECT_FALSE(pre.expired());
        EXPECT_FALSE(meeting.expired());
    }
}

// Changes counted on the lists are announced together on every second tick of the session's
// timer, once per list; the subscribed webinar breakout list is never announced this way.
TEST_F(ContextReplacement, ParticipantListChangesAreAnnouncedEverySecondTick) {
    KRCMeetingContext *ctx = session->GetRawMeetingContext();
    // The order of the rows is the order in which the lists are expected to announce, because the
    // recorded names are compared as a sequence.
    const std::pair<KRCParticipantList *, const char *> announced[] = {
        {ctx->MeetingParticipantList.get(), "kvoMeetingParticipantListChanged"},
        {ctx->BOParticipantList.get(), "kvoBOParticipantListChanged"},
        {ctx->AttendeesInWebinarList.get(), "kvoAttendeesInWebinarChanged"},
        {ctx->AttendeesInUnencryptedList.get(), "kvoAttendeesInUnencryptedChanged"},
        {ctx->BackstageParticipantList.get(), "kvoBackstageParticipantListChanged"},
        {ctx->InWebinarBORParticipantList.get(), "kvoInWebinarBORParticipantListChanged"},
    };
    std::vector<std::string> order;
    for (const auto &[list, name] : announced) {
        RoomCenter()->AddObserver(name, this, [&order](KRCNotification *n) { order.push_back(n->GetName()); });
        // Two changes on one list before the tick must give one post, not two.
        list->TriggerKVO(0);
        list->TriggerKVO(0);
    }
    ctx->SubscribedWebinarBORParticipantList->TriggerKVO(0);
    // The first tick announces nothing by itself; the pair of ticks gives one round of six names.
    session->OnTimer();
    session->OnTimer();
    std::vector<std::string> expected;
    for (const auto &entry : announced)
        expected.push_back(entry.second);
    EXPECT_EQ(order, expected);
    session->OnTimer();
    session->OnTimer();
    EXPECT_EQ(order.size(), expected.size()) << "nothing new to announce";
    // The lambdas refer to the local order, so they have to be removed before it goes out of
    // scope.
    RoomCenter()->RemoveObserver(this);
}

// A change that an observer of the announcement counts on a list announced before is not lost: the next
// announcement, two ticks later, carries it, and only it.
TEST_F(ContextReplacement, AChangeCountedDuringTheAnnouncementIsAnnouncedNext) {
    KRCMeetingContext *ctx = session->GetRawMeetingContext();
    std::vector<std::string> order;
    bool changeAgain = true;
    RoomCenter()->AddObserver("kvoMeetingParticipantListChanged", this,
                              [&order](KRCNotification *n) { order.push_back(n->GetName()); });
    RoomCenter()->AddObserver("kvoBOParticipantListChanged", this, [&](KRCNotification *n) {
        order.push_back(n->GetName());
        // std::exchange returns true once and leaves false behind, so the extra change is counted
        // only in the first round. It lands on the list that has already announced in that round.
        if (std::exchange(changeAgain, false)) ctx->MeetingParticipantList->TriggerKVO(0);
    });
    ctx->MeetingParticipantList->TriggerKVO(0);
    ctx->BOParticipantList->TriggerKVO(0);
    session->OnTimer();
    session->OnTimer();
    const std::vector<std::string> first = {"kvoMeetingParticipantListChanged", "kvoBOParticipantListChanged"};
    EXPECT_EQ(order, first);
    // Third tick, the first of the second pair: the change counted during the round is still
    // waiting.
    session->OnTimer();
    EXPECT_EQ(order, first) << "not before the second tick";
    session->OnTimer();
    std::vector<std::string> both = first;
    // Only the meeting list is added. The BO list had no new change, so its observer does not run
    // again and the total is three names.
    both.push_back("kvoMeetingParticipantListChanged");
    EXPECT_EQ(order, both);
    session->OnTimer();
    session->OnTimer();
    EXPECT_EQ(order, both) << "nothing new to announce";
    RoomCenter()->RemoveObserver(this);
}
