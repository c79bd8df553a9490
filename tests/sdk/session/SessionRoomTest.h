#pragma once
// Fixtures of tests that drive one simulated room through a live session of the core.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KRService/KRCKaloRoomsService.h"
#include "RoomSimulator.h"
#include "SessionControllerService.h"
#include "SessionTestEnv.h"

namespace sessiontest {

// A session of the core linked to one simulated room (over TCP unless a test names another transport): the core is
// up for the test's life, and ConnectRoom() starts the room and links a new session to it. A test that holds helpers
// of its own resets them in its TearDown before it calls this one's.
class SessionLinkTest : public ::testing::Test {
public: // tables of steps and free helpers reach the session and the room
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        // Observers the test registered under its own address go before the session does.
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        session.reset();
        sim.reset();
    }

    // Starts the room (its id is the session's), links a new session in runningMode to it over the transport the
    // options name (TCP by default) and runs until the room's snapshot has arrived; what the room recorded until then
    // is cleared unless told to keep it. SessionMade() runs between making the session and connecting it (for sinks
    // that must hear the snapshot).
    ::testing::AssertionResult ConnectRoom(const std::string &roomId, roomsim::RoomSimOptions options = {},
                                           bool clearRecords = true) {
        options.roomId = roomId;
        auto started = StartRoom(sim, options);
        if (!started) return started;
        session = std::make_unique<KRC::KRCKaloRoomsService>(roomId.c_str(), runningMode);
        SessionLinked();
        preSink = AttachSink(*session);
        SessionMade();
        return ConnectOverLink(*session, *sim, *preSink, clearRecords);
    }
    virtual void SessionMade() {}

    // The requests the room received, participant-list pages aside.
    size_t RequestCount() const { return sim->OwnRequests().size(); }
    // The last envelope the room received (participant-list pages aside), or an empty one.
    pb::KaloPresenceMessage LastEnvelope() const { return sim->LastRequest(); }
    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto &v : sim->Violations())
            out.push_back(v.what);
        return out;
    }
    void ExpectNoViolations() const {
        for (const auto &v : Violations())
            ADD_FAILURE() << "room saw: " << v;
    }

    KRC::KRCAppRunningMode runningMode = 0; // 1: the SDK runs as a companion device of the room
    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> preSink;

protected:
    virtual void SessionLinked() {}
};

namespace detail {
// Installs the controller factory before the core comes up (a base constructed before the link's members).
template <typename Controller> struct FactoryFirst { SessionControllerFactory<Controller> factory; };
} // namespace detail

// A link whose public helpers reach the room: the core's controller service is a Controller (a
// SessionControllerService or a kind of it) for the test's life, pointed at the session once it exists.
template <typename Controller = SessionControllerService>
class SessionRoomTest : private detail::FactoryFirst<Controller>, public SessionLinkTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionLinkTest::SetUp());
        controller = static_cast<Controller *>(SessionControllerService::Current());
        ASSERT_NE(controller, nullptr) << "the core made no controller service";
    }
    void TearDown() override {
        if (controller) controller->session = nullptr;
        SessionLinkTest::TearDown();
    }

    Controller *controller = nullptr;

protected:
    void SessionLinked() override { controller->session = session.get(); }
};

} // namespace sessiontest
