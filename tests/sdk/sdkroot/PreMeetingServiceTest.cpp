// The public pre-meeting service: the connection state the application sees, the pairing results
// and forced unpairings it reports, and its operations through the precondition frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloRoomsService.h"
#include "PreMeetingService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"
#include "Utils.h"

namespace pre_meeting_service_test {

using namespace KRCSDK;

namespace {

// The rooms the SDK holds, as the program lists them.
size_t HeldRooms(::KRCSDK::KRCSDK *sdk) {
    std::vector<KaloRoomInfo> rooms;
    sdk->QueryAllKaloRoomsServices(rooms);
    return rooms.size();
}

class PreMeetingServiceTest : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        app = sdk->CreateRoomApp("room", &appSink);
        ASSERT_NE(app, nullptr);
        sdk->GetKaloRoomsService("room")->RegisterSink(&roomSink);
        service = app->GetPreMeetingService();
        service->RegisterSink(&sink);
        room = &controller->Room("room");
        core = room->preMeeting->sinks.at(0).lock();
        ASSERT_TRUE(core);
    }
    ::KRCSDK::IKRCRoomAppAPI *app = nullptr;
    IPreMeetingService *service = nullptr;
    krctest::RecordingRoomAppSink appSink;
    krctest::RecordingRoomsServiceSink roomSink;
    krctest::RecordingPreMeetingSink sink;
    krctest::FakeRoom *room = nullptr;
    std::shared_ptr<KRC::IKRCPreMeetingHelperSink> core;
};

TEST_F(PreMeetingServiceTest, ConnectionStateFollowsTheCoreEvents) {
    ConnectionState state = ConnectionStateNone;
    EXPECT_EQ(service->GetConnectionState(state), KRCSDKErrorSuccess);
    EXPECT_EQ(state, ConnectionStateDisconnected);

    core->OnKRConnectionConnect(5, "addr"); // failed while disconnected: result 100, no state call
    core->OnKRConnectionConnect(0, "addr");
    core->OnKRConnectionConnect(0, "addr"); // no change, no call
    core->OnUpdatePTInitInfos(KRC::KRCPTInitInfos());
    core->OnUpdatePTInitInfos(KRC::KRCPTInitInfos()); // result 0 again, no state call
    core->OnKRKickedOutByReason(static_cast<KRC::KPKickedOutReason>(52));
    core->OnKRConnectionConnect(0, "addr");
    core->OnKRKickedOutByReason(KRC::KPKickedOutByKaloPresenceVerifyTimeOut);
    core->OnKRKickedOutByReason(KRC::KPKickedOutByKaloPresenceVerifyConnectionFail);
    EXPECT_EQ(sink.states, (std::vector<int>{0, 1, 2, 0, 2}));
    EXPECT_EQ(roomSink.events, (std::vector<std::string>{"pair 100", "pair 0", "pair 0", "pair 102", "pair 101"}));
}

// Every end of a paired room's link says which link it was, once: over the room service's broker a code of the
// broker connection is the service link's loss, the service's offline word (-1) and a close of the session's own (0)
// are the room's; over a direct link every code is the room's, and so is a link the session gives up because the
// room stopped answering (a hung room) or that it ends for what the room sent (a kick-out). Nothing is said of a link
// that never paired.
TEST_F(PreMeetingServiceTest, EveryLossOfAPairedLinkSaysWhetherTheRoomOrTheServiceLinkWasLost) {
    using Core = KRC::IKRCPreMeetingHelperSink;
    const auto close = [](int reason) { return [reason](Core &c) { c.OnKRConnectionCloseWithReason(reason); }; };
    const auto gone = [](Core &c) { c.OnNotifyDisconnected(); };
    const auto kicked = [](Core &c) { c.OnKRKickedOutByReason(static_cast<KRC::KPKickedOutReason>(52)); };
    // Another device signed in on the room for a reason that does not unpair this controller.
    const auto elsewhere = [](Core &c) {
        KRC::KRCOtherDeviceLoginNot note;
        note.reason = 1;
        c.OnOtherDeviceLoginNotification(note);
    };
    const struct {
        bool overBroker;
        std::function<void(Core &)> end;
        int said;
    } cases[] = {
        {true, close(7), ConnectionLostReasonRoomService}, {true, close(152), ConnectionLostReasonRoomService},
        {true, close(-1), ConnectionLostReasonRoom},       {true, close(0), ConnectionLostReasonRoom},
        {false, close(505), ConnectionLostReasonRoom},     {false, close(-1), ConnectionLostReasonRoom},
        {false, gone, ConnectionLostReasonRoom},           {true, gone, ConnectionLostReasonRoom},
        {false, kicked, ConnectionLostReasonRoom},         {true, elsewhere, ConnectionLostReasonRoom},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        room->preMeeting->overBroker = c.overBroker;
        sink.losses.clear();
        core->OnKRConnectionConnect(0, "addr");
        core->OnUpdatePTInitInfos(KRC::KRCPTInitInfos());
        c.end(*core);
        // The session's close that follows its own giving up adds nothing.
        close(505)(*core);
        EXPECT_EQ(sink.losses, std::vector<int>{c.said});
        EXPECT_EQ(sink.states.back(), ConnectionStateDisconnected);
    }
    for (const std::function<void(Core &)> &end :
         {std::function<void(Core &)>(close(7)), std::function<void(Core &)>(gone)}) {
        sink.losses.clear();
        room->preMeeting->overBroker = true;
        core->OnKRConnectionConnect(0, "addr");
        end(*core);
        EXPECT_TRUE(sink.losses.empty()) << "a link that never paired is a pairing's failure";
    }
}

// Every attempt whose link came up ends in exactly one pairing result: a link that closes or is declared gone
// before the room sent its init information is a failed connection (100), unless a kick-out already said why.
TEST_F(PreMeetingServiceTest, ALinkLostBeforeTheInitInformationReportsOneFailedPairing) {
    using Core = KRC::IKRCPreMeetingHelperSink;
    const auto close = [](int reason) { return [reason](Core &c) { c.OnKRConnectionCloseWithReason(reason); }; };
    const auto kick = [](KRC::KPKickedOutReason reason) {
        return [reason](Core &c) { c.OnKRKickedOutByReason(reason); };
    };
    const auto init = [](Core &c) { c.OnUpdatePTInitInfos(KRC::KRCPTInitInfos()); };
    const auto gone = [](Core &c) { c.OnNotifyDisconnected(); };
    const struct {
        const char *what;
        std::vector<std::function<void(Core &)>> events; // after a link that came up
        std::vector<std::string> reported;
    } cases[] = {
        {"orderly close", {close(505)}, {"pair 100"}},
        {"I/O error", {close(516)}, {"pair 100"}},
        {"declared gone", {gone, close(505)}, {"pair 100"}},
        {"refused, then closed", {kick(KRC::KPKickedOutByKaloPresenceVerifyConnectionFail), close(0)}, {"pair 101"}},
        {"verify timed out, then closed",
         {kick(KRC::KPKickedOutByKaloPresenceVerifyTimeOut), close(505)},
         {"pair 102"}},
        {"paired, then closed", {init, close(505), gone}, {"pair 0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        roomSink.events.clear();
        core->OnKRConnectionConnect(0, "addr");
        for (const auto &event : c.events)
            event(*core);
        EXPECT_EQ(roomSink.events, c.reported);
    }
    roomSink.events.clear();
    core->OnKRConnectionCloseWithReason(505);
    core->OnNotifyDisconnected();
    EXPECT_TRUE(roomSink.events.empty()) << "no link, no attempt to report";
}

TEST_F(PreMeetingServiceTest, ForcedUnpairings) {
    core->OnKRConnectionConnect(0, "addr");
    KRC::KRCOtherDeviceLoginNot e2e;
    e2e.reason = KRC::KickOutKRCReason_ThirdKRC_KRInE2EMeeting;
    core->OnOtherDeviceLoginNotification(e2e);
    EXPECT_EQ(appSink.events, std::vector<std::string>{"unpaired 5"});
    EXPECT_EQ(controller->Count("ThirdParty_UnpairRoom"), 0u);
    EXPECT_TRUE(roomSink.events.empty()); // a room-app sink takes the reason alone

    // Removed in device management while connected: unpaired without a device report, and the sinks hear the
    // link go although the unpairing's clean-up has already reset the state.
    core->OnKRConnectionConnect(0, "addr");
    KRC::KRCOtherDeviceLoginNot removed;
    removed.reason = KRC::KickOutKRCReason_ThirdKRC_RemovedOnKDM;
    core->OnOtherDeviceLoginNotification(removed);
    EXPECT_EQ(controller->calls.back().rfind("ThirdParty_UnpairRoom room 0", 0), 0u); // no device report
    EXPECT_EQ(appSink.events.back(), "unpaired 3");
    EXPECT_EQ(sink.states, (std::vector<int>{0, 2, 0, 2}));
    // The application edition's room stays until the application destroys it.
    EXPECT_EQ(HeldRooms(sdk), 1u);

    core->OnOtherDeviceLoginNotification(KRC::KRCOtherDeviceLoginNot());
    EXPECT_EQ(appSink.events.size(), 2u);
    EXPECT_EQ(sink.states, (std::vector<int>{0, 2, 0, 2}));

    core->RoDoruPresenceSignedOutNotification(KRC::KRCLogoutNot());
    EXPECT_EQ(controller->calls.back().rfind("ThirdParty_UnpairRoom room 1", 0), 0u);
}

TEST_F(PreMeetingServiceTest, SinksAreCalledOnACopy) {
    krctest::RecordingPreMeetingSink leaving;
    leaving.deregisterFrom = service;
    service->RegisterSink(&leaving);
    logging::ScopedLogCapture log;
    service->RegisterSink(&sink);
    EXPECT_EQ(log.Count("[CPreMeetingService::AddSink] The callback has been registered!"), 1u);
    core->OnKRConnectionConnect(0, "a");
    core->OnNotifyDisconnected();
    EXPECT_EQ(leaving.states, std::vector<int>{0});
    EXPECT_EQ(sink.states, (std::vector<int>{0, 2}));
    service->DeregisterSink(&leaving);
    EXPECT_EQ(log.Count("[CPreMeetingService::RemoveSink] Failed to find the specified callback!"), 1u);

    auto screenSink = room->screen->sinks.at(0).lock();
    KRC::KRCShutdownOSNot note;
    note.restartOS = 1;
    screenSink->OnKRCShutdownOSNot(note);
    EXPECT_EQ(sink.shutdowns, std::vector<bool>{true});
}

TEST_F(PreMeetingServiceTest, OperationsThroughTheFrame) {
    room->preMeeting->verified = 0;
    EXPECT_EQ(service->WakeKaloRoomUp(), KRCSDKErrorNotConnected);
    EXPECT_EQ(room->screen->wakes, 0);
    room->preMeeting->verified = 1;
    EXPECT_EQ(service->WakeKaloRoomUp(), KRCSDKErrorSuccess);
    EXPECT_EQ(room->screen->wakes, 1);

    bool supported = true;
    EXPECT_EQ(service->IsKaloRoomSupportRestartOS(supported), KRCSDKErrorSuccess);
    EXPECT_FALSE(supported);
    EXPECT_EQ(service->RestartKaloRoomOS(), KRCSDKErrorFeatureDisabled);
    EXPECT_EQ(room->screen->restarts, 0);
    KRC::KRCRoomCapability capability;
    capability.restartOS = 1;
    room->preMeetingContext->SetRoomCapability(capability);
    EXPECT_EQ(service->RestartKaloRoomOS(), KRCSDKErrorSuccess);
    EXPECT_EQ(room->screen->restarts, 1);
    room->screen->answer = false;
    EXPECT_EQ(service->RestartKaloRoomOS(), KRCSDKErrorFailed);

    logging::ScopedLogCapture log;
    const std::pair<LogType, int32_t> bits[] = {
        {LogType(1), 2}, {LogType(2), 4}, {LogType(3), 8}, {LogType(7), 1}, {LogType(0), 1}};
    for (const auto &[type, expected] : bits) {
        EXPECT_EQ(service->NotifyKaloRoomsSendProblemReport("subject text", "", type), KRCSDKErrorSuccess);
        EXPECT_EQ(room->setting->reports.back().bits, expected);
    }
    const auto &report = room->setting->reports.back();
    EXPECT_FALSE(report.toMicrosoft);
    EXPECT_EQ(report.caseID.size(), 36u);
    EXPECT_NE(report.recipient.find('@'), std::string::npos);
    EXPECT_TRUE(log.Contains(" subject: length:12, body:, logType:7 "));
    EXPECT_FALSE(log.Contains("subject text"));

    // Without the room's connect information there is no login type to sign out with.
    EXPECT_EQ(service->LogoutKaloRoomDevice(), KRCSDKErrorFailed);
    EXPECT_TRUE(room->preMeeting->logouts.empty());
    room->preMeetingContext->m_RoomInfo.loginType = 8;
    EXPECT_EQ(service->LogoutKaloRoomDevice(), KRCSDKErrorSuccess);
    EXPECT_EQ(room->preMeeting->logouts, std::vector<int>{8});
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: LogoutKaloRoomDevice logout kr, type:8 "));
}

TEST_F(PreMeetingServiceTest, HelpersAndIdsOfTheRoom) {
    IContactHelper *contacts = service->GetContactHelper();
    ASSERT_NE(contacts, nullptr);
    EXPECT_NE(service->GetBYODHelper(), nullptr);
    EXPECT_EQ(service->GetContactHelper(), contacts);
    EXPECT_EQ(service->GetControlSystemHelper(), service->GetControlSystemHelper());

    // A person known before the meeting keeps one external id inside it.
    const std::string pre = Utils::ConvertToExternalIDInPreMeeting("room", "user-1");
    ASSERT_FALSE(pre.empty());
    EXPECT_EQ(pre, "xsKJ5J6cBbIUWGA4e3O8sY30P7CaHkpKlxPHbIi7VBs=")
        << "the Base64 text of the id's SHA-256 digest, as the common service makes it";
    EXPECT_EQ(Utils::ConvertToExternalIDInMeeting("room", "user-1"), pre);
    const std::string inMeeting = Utils::ConvertToExternalIDInMeeting("room", "user-2");
    EXPECT_EQ(Utils::ConvertToInternalID("room", pre).str(), "user-1");
    EXPECT_EQ(Utils::ConvertToInternalID("room", inMeeting).str(), "user-2");
    sdk->GetKaloRoomsService("room")->CleanupMeetingData();
    EXPECT_TRUE(Utils::ConvertToInternalID("room", inMeeting).empty());
    EXPECT_EQ(Utils::ConvertToInternalID("room", pre).str(), "user-1");
    EXPECT_TRUE(Utils::ConvertToExternalIDInPreMeeting("other-room", "user-1").empty());

    logging::ScopedLogCapture log;
    EXPECT_EQ(Utils::GetSDKPreMeetingService("other-room"), nullptr);
    EXPECT_EQ(Utils::GetSDKMeetingService("other-room"), nullptr);
    EXPECT_EQ(log.Count("fail to lock kalo rooms service!"), 1u);

    // A lost connection resets the state without telling the sinks and forgets the pre-meeting ids.
    KRC::IKRCPreMeetingHelperSink &coreSink = *core;
    coreSink.OnKRConnectionConnect(0, "a");
    sdk->GetKaloRoomsService("room")->CleanupKaloRoomData();
    ConnectionState state = ConnectionStateNone;
    service->GetConnectionState(state);
    EXPECT_EQ(state, ConnectionStateDisconnected);
    EXPECT_EQ(sink.states, std::vector<int>{0});
    EXPECT_TRUE(Utils::ConvertToInternalID("room", pre).empty());
}

} // namespace

} // namespace pre_meeting_service_test
