/*
 * Drives state machines through setters, resets and events and checks what observers are told. A
 * machine and an observer meet by name alone: both use the same string to reach a notification
 * centre through one shared manager. Each real change is posted as a pair of new and old state,
 * compared here as integers. The posts run inside the call that changes the state, so results are
 * read straight after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStateMachine.h"

using namespace KRC;

namespace {
// Registers its own address and captures it in the callback, so a Recorder must stay alive and
// unmoved while the centre may still post.
struct Recorder {
    std::vector<std::pair<int, int>> changes; // new, old
    void Attach(const std::string& centre) {
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(centre)->AddObserver(
            kStateMachineStateChanged, this, [this](KRCNotification* n) {
                auto* kvo = static_cast<KRCKVONotification<KRCState>*>(n);
                changes.emplace_back(kvo->GetNewValue(), kvo->GetOldValue());
            });
    }
};
struct StateMachine : testing::Test {
    void TearDown() override { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
};
} // namespace

TEST_F(StateMachine, PostsEveryChangeOnItsOwnCentre) {
    KRCStateMachine room1("room-1"), room2("room-2");
    Recorder r1, r2;
    r1.Attach("room-1");
    r2.Attach("room-2");

    logging::ScopedLogCapture log;
    room1.Reset(); // already Start: nothing
    room1.SetState(InMeeting);
    room1.SetState(InMeeting);
    EXPECT_EQ(log.Count("::SetState] enter new state InMeeting, exit old state Start"), 1u);
    room1.Reset();
    // Four calls leave two records: the first Reset and the repeated SetState change nothing,
    // while Start to InMeeting gives {6, 0} and the way back {0, 6}.
    EXPECT_EQ(r1.changes, (std::vector<std::pair<int, int>>{{6, 0}, {0, 6}}));
    EXPECT_TRUE(r2.changes.empty());

    room2.NotifyEvent(KRCStateMachineEvent_ConnectStarted);
    room2.NotifyEvent(static_cast<KRCStateMachineEvent>(3));
    room2.NotifyEvent(static_cast<KRCStateMachineEvent>(10));
    room2.NotifyEvent(static_cast<KRCStateMachineEvent>(-1));
    EXPECT_EQ(room2.GetState(), Authenticated);
    EXPECT_EQ(r2.changes, (std::vector<std::pair<int, int>>{{3, 0}, {2, 3}}));
}

TEST_F(StateMachine, EventTable) {
    const KRCState expected[] = {Authenticated, ConnectingToKR, ConnectedToKR,     Authenticated, Authenticated,
                                 Authenticated, ConnectingMeeting, InMeeting, ConnectedToKR, UnAuthenticated};
    for (int e = 0; e < 10; ++e) {
        KRCStateMachine m("m");
        m.SetState(e == 9 ? Start : InMeeting);
        // The starting state must differ from the expected one, or an ignored event would pass:
        // event 7 expects InMeeting, so it begins from Start.
        if (expected[e] == m.GetState()) m.SetState(Start);
        m.NotifyEvent(static_cast<KRCStateMachineEvent>(e));
        EXPECT_EQ(m.GetState(), expected[e]) << "event " << e;
    }
    EXPECT_EQ(KRCStateMachine::StringFromState(ConnectingMeeting), "ConnectingMeeting");
}

TEST_F(StateMachine, ObserverMayChangeStateInsideThePost) {
    KRCStateMachine m("room-n");
    std::vector<std::pair<int, int>> seen;
    auto* c = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-n");
    int a = 0, b = 0;
    c->AddObserver(kStateMachineStateChanged, &a, [&](KRCNotification* n) {
        auto* kvo = static_cast<KRCKVONotification<KRCState>*>(n);
        EXPECT_EQ(m.GetState(), kvo->GetNewValue()); // observers read the new state
        if (kvo->GetNewValue() == ConnectingToKR) m.SetState(ConnectedToKR); // nested post
    });
    c->AddObserver(kStateMachineStateChanged, &b, [&](KRCNotification* n) {
        auto* kvo = static_cast<KRCKVONotification<KRCState>*>(n);
        seen.emplace_back(kvo->GetNewValue(), kvo->GetOldValue());
    });
    // The first observer sets state 4 while it handles state 3, so the second gets {4, 3} before
    // {3, 0}; its last record is not the final state.
    m.SetState(ConnectingToKR);
    // The nested post completes before the outer one reaches the second observer.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 3}, {3, 0}}));
    EXPECT_EQ(m.GetState(), ConnectedToKR);
}
