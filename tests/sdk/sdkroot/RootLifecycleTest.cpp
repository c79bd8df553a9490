// The SDK root: one object behind both editions, its settings operations, and the room table's
// life cycle (create, reuse, route events, destroy) leaving nothing registered behind.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/RunLoop.h>
#include <pmx/TestClock.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCInitService.h"
#include "KaloRoomsService.h"
#include "PreMeetingService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace root_lifecycle_test {

using namespace KRCSDK;
using krctest::RecordingRoomAppSink;
using krctest::RecordingRoomsServiceSink;
using krctest::RecordingRootSink;

namespace {

// The rooms the SDK holds, as the program lists them.
size_t HeldRooms(::KRCSDK::KRCSDK *sdk) {
    // The answer of the query is ignored, so the result is simply the number of rooms the query
    // put into the list.
    std::vector<KaloRoomInfo> rooms;
    sdk->QueryAllKaloRoomsServices(rooms);
    return rooms.size();
}

// The members sdk and controller come from the fixture. A test that destroys the shared root has
// to fetch both again before it goes on, as the tests below do.
class RootLifecycleTest : public krctest::SdkFixture {};

TEST_F(RootLifecycleTest, OneObjectBehindBothEditions) {
    EXPECT_EQ(::KRCSDK::KRCSDK::SharedInstance(), sdk);
    IKRCSDK *general = sdk;
    IKRCSDKForVelmora *app = sdk;
    // The two interfaces are separate bases of one object, so their addresses may differ. Both
    // pointers are cast back to the common class before they are compared.
    EXPECT_EQ(static_cast<::KRCSDK::KRCSDK *>(general), static_cast<::KRCSDK::KRCSDK *>(app));
    std::string version, display;
    EXPECT_EQ(general->GetSDKVersion(version), KRCSDKErrorSuccess);
    EXPECT_EQ(app->GetSDKDisplayVersion(display), KRCSDKErrorSuccess);
    // The two forms carry the same four numbers; the display form sets the last one apart in
    // brackets.
    EXPECT_EQ(version, "6.5.0.812");
    EXPECT_EQ(display, "6.5.0 (812)");
    // Initialize registered both internal sinks with the controller service.
    EXPECT_FALSE(controller->oauthSink.expired());
    EXPECT_FALSE(controller->thirdPartySink.expired());
}

TEST_F(RootLifecycleTest, DestroyThenGetGivesAFreshWorkingRoot) {
    RecordingRoomAppSink sink;
    ASSERT_NE(sdk->CreateRoomApp("r1", &sink), nullptr);
    ::KRCSDK::KRCSDK::DestroySharedInstance();
    // ExistingInstance only looks, whereas SharedInstance would create a new root here and hide a
    // failed destruction.
    EXPECT_EQ(::KRCSDK::KRCSDK::ExistingInstance(), nullptr);
    ::KRCSDK::KRCSDK::DestroySharedInstance(); // nothing to do
    sdk = ::KRCSDK::KRCSDK::SharedInstance();
    controller = krctest::FakeControllerService::Current();
    ASSERT_NE(controller, nullptr);
    // No room is carried over from the destroyed root, and the id used before the destruction can
    // be used again at once.
    EXPECT_EQ(HeldRooms(sdk), 0u);
    EXPECT_NE(sdk->CreateRoomApp("r1", &sink), nullptr);
}

TEST_F(RootLifecycleTest, ARootWithoutItsControllerServiceAnswersForTheMissingService) {
    ::KRCSDK::KRCSDK::DestroySharedInstance();
    // The controller service fails to come up: the root is still handed out, with its internal sinks, and every
    // operation that needs the missing service answers for it.
    KRC::KRCInitService<4>::func = [] { return std::shared_ptr<KRC::IKRCService>(); };
    // The capture has to begin before SharedInstance is called, because the lines checked below
    // are written while the root initialises.
    logging::ScopedLogCapture log;
    sdk = ::KRCSDK::KRCSDK::SharedInstance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(::KRCSDK::KRCSDK::ExistingInstance(), sdk);
    EXPECT_EQ(::KRCSDK::KRCSDK::SharedInstance(), sdk) << "one object, initialised once";
    EXPECT_NE(KRC::IKRCServiceManager::GetInstance(), nullptr);
    // The two lines expected below share this beginning. Each must occur exactly once although
    // SharedInstance was called twice, which shows that the second call did not initialise again.
    const std::string head = "::Initialize] Unsafe Call: [";
    EXPECT_EQ(log.Count(head + "GetKRCThirdPartyControllerService()](nullptr) call "
                               "RegisterThirdPartySink(m_pKRCThirdServiceSink->GetPtr()) "),
              1u);
    EXPECT_EQ(log.Count(head + "GetKRCThirdPartyControllerService()](nullptr) call "
                               "RegisterOAuthSink(m_pKRCOAuthServiceSink->GetPtr()) "),
              1u);
    EXPECT_EQ(log.Count("RegisterSink(m_pKRCCommonServiceSink->GetPtr())"), 0u) << "the common service is up";

    RecordingRootSink root;
    EXPECT_EQ(sdk->RegisterSink(static_cast<IKRCSDKSinkForVelmora *>(&root)), KRCSDKErrorSuccess)
        << "the internal sinks exist";
    // The failures take different forms: the listing and the proxy call answer that the SDK is not
    // initialised, the query answers a plain failure, and creating a room gives a null pointer.
    // Callers have to handle each of them.
    EXPECT_EQ(sdk->OAuth_ListKaloRooms("token", 10), KRCSDKErrorNotInitialized);
    EXPECT_EQ(sdk->SetProxyInfo(ProxyInfo{}), KRCSDKErrorNotInitialized);
    std::vector<KaloRoomInfo> rooms;
    EXPECT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDKErrorFailed);
    RecordingRoomAppSink sink;
    EXPECT_EQ(sdk->CreateRoomApp("r1", &sink), nullptr);
    EXPECT_EQ(sdk->GetKaloRoomsService("r1"), nullptr) << "nothing kept of the refused room";

    // After DestroyInstance, with the service back, the next root starts a new core and works.
    ::KRCSDK::KRCSDK::DestroySharedInstance();
    // The service has to be back before SharedInstance is called, because the root looks for it
    // while it initialises and the first root did not find it later by itself.
    krctest::FakeControllerService::Install();
    sdk = ::KRCSDK::KRCSDK::SharedInstance();
    ASSERT_NE(sdk, nullptr);
    controller = krctest::FakeControllerService::Current();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(sdk->CreateRoomApp("r1", &sink), nullptr);
}

TEST_F(RootLifecycleTest, RootSinkOfTheApplicationEdition) {
    // The cast picks the overload: a bare nullptr would fit the sink of either edition. A null
    // root sink is refused here, unlike the null sinks of helpers, which are ignored with success.
    EXPECT_EQ(sdk->RegisterSink(static_cast<IKRCSDKSinkForVelmora *>(nullptr)), KRCSDKErrorInvalidParameter);
    RecordingRootSink root;
    EXPECT_EQ(sdk->RegisterSink(&root), KRCSDKErrorSuccess);
    // The application edition opens no database and reloads nothing.
    EXPECT_EQ(controller->Count("InitializeDB"), 0u);
    // The OAuth listing reaches the application's sink, record by record.
    auto oauth = controller->oauthSink.lock();
    ASSERT_TRUE(oauth);
    KRC::KRCOpenAPIRoomInfo room;
    room.roomId = "id";
    room.roomName = "name";
    room.location = "loc";
    // Calling the root's internal sink directly takes the place of an answer from the service. The
    // record is converted on the way, as the field roomId arrives as roomID.
    oauth->OAuth_OnListKaloRoomsDone(0, {room});
    ASSERT_EQ(root.listings.size(), 1u);
    ASSERT_EQ(root.listings[0].size(), 1u);
    EXPECT_EQ(root.listings[0][0].roomID, "id");
    EXPECT_EQ(root.listings[0][0].roomName, "name");
    EXPECT_EQ(root.listings[0][0].location, "loc");
    EXPECT_EQ(sdk->OAuth_ListKaloRooms("token", 30), KRCSDKErrorSuccess);
    EXPECT_EQ(controller->Count("OAuth_ListKaloRooms"), 1u);
}

TEST_F(RootLifecycleTest, GeneralEditionStartsFromTheDatabase) {
    // Only two members matter to this test: the app name, by which the sink is recognised later
    // on, and the counter. The other answers are empty.
    struct GeneralSink : IKRCSDKSink {
        std::string OnGetDeviceManufacturer() override { return ""; }
        std::string OnGetDeviceModel() override { return ""; }
        std::string OnGetDeviceSerialNumber() override { return ""; }
        std::string OnGetDeviceMacAddress() override { return ""; }
        std::string OnGetDeviceIP() override { return ""; }
        std::string OnGetFirmwareVersion() override { return ""; }
        std::string OnGetAppName() override { return "general"; }
        std::string OnGetAppVersion() override { return ""; }
        std::string OnGetAppDeveloper() override { return ""; }
        std::string OnGetAppContact() override { return ""; }
        std::string OnGetAppContentDirPath() override { return ""; }
        int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
            return 0;
        }
        void OnStoredRoomsSetAside() override { ++setAside; }
        int setAside = 0;
    } general;
    // Three stored entries give two rooms: the empty id is passed over. They are given with b
    // before a, so the check of the order below cannot pass by chance.
    controller->storedRooms = {"b-room", "", "a-room"};
    controller->storeSetAside = true;
    // Rows lead from the public id to the internal one. Here a-room gets its public id back from
    // its row, while b-room has no row and is listed with an empty one.
    controller->roomList.rows["public-a"] = "a-room"; // the pair stored when a-room was paired
    EXPECT_EQ(sdk->RegisterSink(&general), KRCSDKErrorSuccess);
    EXPECT_EQ(controller->Count("InitializeDB"), 1u);
    EXPECT_EQ(controller->Count("InitializeDeviceInfo"), 1u);
    EXPECT_EQ(controller->Count("RefreshProxyInfo"), 1u);
    EXPECT_EQ(general.setAside, 1) << "the program hears that its stored rooms were set aside";
    EXPECT_EQ(sdk->RegisterSink(&general), KRCSDKErrorSuccess);
    EXPECT_EQ(general.setAside, 1) << "once";
    // The service's question for the app name is passed on to the registered sink, so the answer
    // proves that the root asks this sink and not a default.
    EXPECT_EQ(controller->thirdPartySink.lock()->OnGetAppName().str(), "general");

    std::vector<KaloRoomInfo> rooms;
    EXPECT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].roomName, "Room a-room"); // internal-ID order
    EXPECT_EQ(rooms[1].displayName, "R-b-room");
    EXPECT_TRUE(rooms[0].canRetryToPair);
    // A reloaded room is listed under the public id it was paired with; one without a stored pair has none.
    EXPECT_EQ(rooms[0].roomID, "public-a");
    EXPECT_EQ(rooms[1].roomID, "");

    // A public ID without a stored pair gets a fresh internal ID each time; a stored one is found.
    IKaloRoomsService *first = sdk->CreateKaloRoomsService("public-1");
    ASSERT_NE(first, nullptr);
    // The row is added by hand after the rooms were read. Creating "public-2" must therefore look
    // in the room list at the time of the call, find b-room and return the room already held under
    // that id.
    controller->roomList.rows["public-2"] = "b-room";
    EXPECT_EQ(sdk->CreateKaloRoomsService("public-2"),
              static_cast<IKaloRoomsService *>(sdk->GetKaloRoomsService("b-room").get()));
    EXPECT_EQ(sdk->CreateKaloRoomsService(""), nullptr);

    // Blanks and hyphens are taken out before the code goes to the service, wherever they stand: "
    // AB-12 34-" becomes "AB1234".
    EXPECT_EQ(first->PairRoomWithActivationCode(" AB-12 34-"), KRCSDKErrorSuccess);
    ASSERT_EQ(controller->Count("ThirdParty_PairRoom"), 1u);
    // This reads the last recorded call, so it relies on pairing making no recorded call after the
    // one that carries the code.
    EXPECT_NE(controller->calls.back().find("[AB1234]"), std::string::npos);
    EXPECT_EQ(controller->roomList.rows.count("public-1"), 1u);

    logging::ScopedLogCapture log;
    EXPECT_EQ(sdk->DestroyKaloRoomsService(nullptr), KRCSDKErrorFailed);
    EXPECT_TRUE(log.Contains("Unsafe Call: [pKaloRoomsService](nullptr) call UnpairRoom() "));
    // Destroying a room also unpairs it: the service gets one unpair call and the row written by
    // the pairing goes. The pointer is not to be used afterwards.
    EXPECT_EQ(sdk->DestroyKaloRoomsService(first), KRCSDKErrorSuccess);
    EXPECT_EQ(controller->Count("ThirdParty_UnpairRoom"), 1u);
    EXPECT_EQ(controller->roomList.rows.count("public-1"), 0u);

    // An unpair whose stored row stays (the store cannot be written) is done for this run but not reported as made.
    IKaloRoomsService *stuck = sdk->CreateKaloRoomsService("public-2");
    // The entries are internal ids. The call below then answers a failure, yet the room has left
    // the table, so a failed answer does not mean that the room may still be used.
    controller->unremovable = {"b-room"};
    log.Clear();
    EXPECT_EQ(sdk->DestroyKaloRoomsService(stuck), KRCSDKErrorFailed);
    EXPECT_EQ(sdk->GetKaloRoomsService("b-room"), nullptr);
    EXPECT_EQ(log.Count("the unpair is not saved in the store"), 1u);
}

// A store another process held at RegisterSink: no room is read then; it is read again on the run loop after 250 ms,
// then twice as long each time, and once it is read its rooms enter the table as at a start (under their stored public
// ids) and the program is told once.
TEST_F(RootLifecycleTest, AStoreHeldAtTheStartIsReadAgainWithBackOffAndItsRoomsComeInThatRun) {
    struct GeneralSink : IKRCSDKSink {
        std::string OnGetDeviceManufacturer() override { return ""; }
        std::string OnGetDeviceModel() override { return ""; }
        std::string OnGetDeviceSerialNumber() override { return ""; }
        std::string OnGetDeviceMacAddress() override { return ""; }
        std::string OnGetDeviceIP() override { return ""; }
        std::string OnGetFirmwareVersion() override { return ""; }
        std::string OnGetAppName() override { return "general"; }
        std::string OnGetAppVersion() override { return ""; }
        std::string OnGetAppDeveloper() override { return ""; }
        std::string OnGetAppContact() override { return ""; }
        std::string OnGetAppContentDirPath() override { return ""; }
        int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
            return 0;
        }
        void OnStoredRoomsRead() override { ++read; }
        int read = 0;
    };
    // The clock is set up before RegisterSink, because the first wait begins there and has to run
    // on this clock.
    Pmx::TestClock clock;
    GeneralSink general;
    controller->storedRooms = {"a-room"};
    controller->roomList.rows["public-a"] = "a-room";
    // Two switches are used: this one describes the store when it is opened, and storeStillHeld
    // decides how the later reads end. The test clears only the second one.
    controller->storeHeld = true;
    ASSERT_EQ(sdk->RegisterSink(&general), KRCSDKErrorSuccess);
    EXPECT_EQ(HeldRooms(sdk), 0u);
    auto reads = [&] { return controller->Count("ThirdParty_ReadHeldStore"); };
    // The clock moves first and the run loop then carries out what has become due. Real time plays
    // no part.
    auto after = [&](int ms) {
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(ms));
        Pmx::RunLoop::Current().RunPending();
    };
    // Counted from RegisterSink, nothing is read at 249 ms and the first read comes at 250. The
    // next wait is 500 ms: nothing at 749, the second read at 750. Checking one millisecond before
    // each limit shows that a read comes neither early nor late.
    after(249);
    EXPECT_EQ(reads(), 0u);
    after(1);
    EXPECT_EQ(reads(), 1u);
    after(499);
    EXPECT_EQ(reads(), 1u);
    after(1);
    EXPECT_EQ(reads(), 2u) << "after twice the wait";
    EXPECT_EQ(HeldRooms(sdk), 0u);
    EXPECT_EQ(general.read, 0);

    controller->storeStillHeld = false; // let go
    // The wait has doubled again to 1000 ms, so the third read comes at 1750 ms after the start.
    // It is the first one to find the store free.
    after(1000);
    EXPECT_EQ(reads(), 3u);
    std::vector<KaloRoomInfo> rooms;
    sdk->QueryAllKaloRoomsServices(rooms);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].roomID, "public-a");
    EXPECT_EQ(general.read, 1);
    // A further doubled wait would be 2000 ms, so a minute is ample to reveal a timer left running
    // after the successful read.
    after(60000);
    EXPECT_EQ(reads(), 3u) << "nothing more once read";
    EXPECT_EQ(general.read, 1);
}

// The stored rooms' tidings reach the root sinks of both editions alike, from the one store the general edition's
// RegisterSink opened: a store held by another process is said at once and its reading once it is let go; a store set
// aside is said once, also to an application sink registered after the store was opened, which also hears of a store
// still held.
TEST_F(RootLifecycleTest, TheStoredRoomsTidingsReachTheSinksOfBothEditions) {
    // Each event adds a word to one string, so a comparison checks the number and the order of the
    // events at once. A repeated "held " or a "read " that came too early would show.
    struct GeneralSink : IKRCSDKSink {
        std::string OnGetDeviceManufacturer() override { return ""; }
        std::string OnGetDeviceModel() override { return ""; }
        std::string OnGetDeviceSerialNumber() override { return ""; }
        std::string OnGetDeviceMacAddress() override { return ""; }
        std::string OnGetDeviceIP() override { return ""; }
        std::string OnGetFirmwareVersion() override { return ""; }
        std::string OnGetAppName() override { return "general"; }
        std::string OnGetAppVersion() override { return ""; }
        std::string OnGetAppDeveloper() override { return ""; }
        std::string OnGetAppContact() override { return ""; }
        std::string OnGetAppContentDirPath() override { return ""; }
        int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
            return 0;
        }
        void OnStoredRoomsHeld() override { heard += "held "; }
        void OnStoredRoomsSetAside() override { heard += "set-aside "; }
        void OnStoredRoomsRead() override { heard += "read "; }
        std::string heard;
    };
    struct AppSink : RecordingRootSink {
        void OnStoredRoomsHeld() override { heard += "held "; }
        void OnStoredRoomsSetAside() override { heard += "set-aside "; }
        void OnStoredRoomsRead() override { heard += "read "; }
        std::string heard;
    };
    // The expected strings are cumulative: the second one repeats what was heard before the store
    // was let go. Held stores end with "held read ", while a store set aside adds nothing later
    // on.
    struct Case {
        const char *name;
        bool held, setAside;
        bool appFirst; // the application sink is registered before the store is opened
        const char *beforeLetGo, *afterLetGo;
    } cases[] = {
        {"held, application sink first", true, false, true, "held ", "held read "},
        {"held, application sink after", true, false, false, "held ", "held read "},
        {"set aside, application sink first", false, true, true, "set-aside ", "set-aside "},
        {"set aside, application sink after", false, true, false, "set-aside ", "set-aside "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::KRCSDK::KRCSDK::DestroySharedInstance();
        // Each case needs a new service and a new root, because the store is opened once for a
        // root and its tidings would otherwise be spent by the case before.
        krctest::FakeControllerService::Install();
        sdk = ::KRCSDK::KRCSDK::SharedInstance();
        controller = krctest::FakeControllerService::Current();
        ASSERT_NE(controller, nullptr);
        // Made anew for each case and before either sink is registered, so that the 250 ms below
        // are counted from the opening of the store.
        Pmx::TestClock clock;
        controller->storedRooms = {"a-room"};
        controller->storeHeld = c.held;
        controller->storeSetAside = c.setAside;
        GeneralSink general;
        AppSink app;
        if (c.appFirst) ASSERT_EQ(sdk->RegisterSink(static_cast<IKRCSDKSinkForVelmora *>(&app)), KRCSDKErrorSuccess);
        ASSERT_EQ(sdk->RegisterSink(&general), KRCSDKErrorSuccess);
        if (!c.appFirst) ASSERT_EQ(sdk->RegisterSink(static_cast<IKRCSDKSinkForVelmora *>(&app)), KRCSDKErrorSuccess);
        // The opening is triggered by the general sink alone. An application sink registered first
        // hears of it at that moment; one registered afterwards hears of it during its own
        // registration. Either way both strings are equal here.
        EXPECT_EQ(general.heard, c.beforeLetGo);
        EXPECT_EQ(app.heard, c.beforeLetGo);
        // This is set in all four cases. Where the store was only set aside there is nothing left
        // to read, so the strings have to stay as they were.
        controller->storeStillHeld = false;
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(250));
        Pmx::RunLoop::Current().RunPending();
        EXPECT_EQ(general.heard, c.afterLetGo);
        EXPECT_EQ(app.heard, c.afterLetGo);
    }
}

// A general-edition room removed in device management: its sinks hear why and that the link is gone, and its pairing
// and room-list row go; the room itself stays in the table, unpaired, until the program destroys it, and may pair
// again.
TEST_F(RootLifecycleTest, RoomRemovedInDeviceManagementStaysUnpaired) {
    IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-1");
    ASSERT_NE(worker, nullptr);
    ASSERT_EQ(worker->PairRoomWithActivationCode("AB12"), KRCSDKErrorSuccess);
    ASSERT_EQ(controller->roomList.rows.count("public-1"), 1u);
    // The internal id is made by the SDK and read here from the row that pairing wrote. The row
    // must be known to exist first, since operator[] on a map would add an empty one.
    const std::string internalID = controller->roomList.rows["public-1"];
    RecordingRoomsServiceSink roomSink;
    krctest::RecordingPreMeetingSink connection;
    worker->RegisterSink(&roomSink);
    worker->GetPreMeetingService()->RegisterSink(&connection);
    // The room registered its own core sink with the helper when it was created. Calling that sink
    // drives the room as the real link would, first through connecting and then through the
    // arrival of the initial data.
    auto core = controller->Room(internalID).preMeeting->sinks.at(0).lock();
    ASSERT_TRUE(core);
    core->OnKRConnectionConnect(0, "addr");
    core->OnUpdatePTInitInfos(KRC::KRCPTInitInfos());

    KRC::KRCOtherDeviceLoginNot removed;
    // This reason reaches the application as "unpaired 3" and, unlike a lost link, also takes away
    // the pairing and its row.
    removed.reason = KRC::KickOutKRCReason_ThirdKRC_RemovedOnKDM;
    core->OnOtherDeviceLoginNotification(removed);
    EXPECT_EQ(roomSink.events, (std::vector<std::string>{"pair 0", "unpaired 3"}));
    EXPECT_EQ(connection.states, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(controller->Count("ThirdParty_UnpairRoom " + internalID + " 0"), 1u);
    EXPECT_EQ(controller->roomList.rows.count("public-1"), 0u);
    // The same object has to be found, not merely a room with the same id, because the program may
    // still hold the pointer. The core's room is not removed either until the program destroys it
    // below.
    EXPECT_EQ(sdk->GetKaloRoomsService(internalID).get(), worker);
    EXPECT_EQ(controller->Count("RemoveKaloRoomsService"), 0u);
    std::vector<KaloRoomInfo> rooms;
    EXPECT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDKErrorSuccess);
    EXPECT_EQ(rooms.size(), 1u);

    // Paired again with a new code, the room writes its row again.
    EXPECT_EQ(worker->PairRoomWithActivationCode("CD34"), KRCSDKErrorSuccess);
    EXPECT_EQ(controller->roomList.rows.count("public-1"), 1u);

    // Both sinks are taken off while the room still exists; after the destruction neither worker
    // nor its pre-meeting service may be called.
    EXPECT_EQ(worker->DeregisterSink(&roomSink), KRCSDKErrorSuccess);
    EXPECT_EQ(worker->GetPreMeetingService()->DeregisterSink(&connection), KRCSDKErrorSuccess);
    EXPECT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDKErrorSuccess);
    EXPECT_EQ(HeldRooms(sdk), 0u);
    EXPECT_EQ(controller->Count("RemoveKaloRoomsService " + internalID), 1u);
}

// A room the program destroys and creates again under its public id gets a new internal id: its session starts with
// the names the room had, so that its pairing is stored with them before the room is reached. The names of the last
// sixteen rooms destroyed are kept.
TEST_F(RootLifecycleTest, ARoomCreatedAgainStartsWithTheNamesItHad) {
    // The internal id comes back through a reference because a function that uses ASSERT has to
    // return void. Such an ASSERT leaves the lambda only, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    auto destroy = [&](const std::string &publicID, std::string &internalID) {
        IKaloRoomsService *room = sdk->CreateKaloRoomsService(publicID);
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(room->PairRoomWithActivationCode("AB12"), KRCSDKErrorSuccess);
        // The id has to be read before the room is destroyed, since the row that holds it goes
        // with the room.
        internalID = controller->roomList.rows.at(publicID);
        ASSERT_EQ(sdk->DestroyKaloRoomsService(room), KRCSDKErrorSuccess);
        ASSERT_EQ(controller->roomList.rows.count(publicID), 0u);
    };
    // Counts the calls that hand over a name and end with the given text, leaving out the new
    // internal id in the middle, which the test does not know. Comparing the sizes first keeps the
    // unsigned subtraction from wrapping round on short calls.
    auto namesGiven = [&](const std::string &names) {
        size_t n = 0;
        for (const std::string &call : controller->calls)
            n += call.rfind("SetKnownRoomName ", 0) == 0 && call.size() > names.size() &&
                 call.compare(call.size() - names.size(), names.size(), names) == 0;
        return n;
    };
    std::string oldID;
    ASSERT_NO_FATAL_FAILURE(destroy("public-1", oldID));
    IKaloRoomsService *again = sdk->CreateKaloRoomsService("public-1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(controller->Count("SetKnownRoomName "), 1u);
    // One call was made in all and none of them for the old id, so the names went to the new
    // session. The names themselves still contain the old id, because the fake room had been named
    // after it.
    EXPECT_EQ(controller->Count("SetKnownRoomName " + oldID), 0u) << "the new id's session";
    EXPECT_EQ(namesGiven(" Room " + oldID + " R-" + oldID), 1u);
    ASSERT_EQ(sdk->DestroyKaloRoomsService(again), KRCSDKErrorSuccess);

    // Seventeen rooms are one more than the sixteen whose names are kept. After the loop, room-1
    // to room-16 are remembered and room-0, the oldest, has been pushed out.
    std::vector<std::string> ids(17);
    for (int i = 0; i <= 16; ++i)
        ASSERT_NO_FATAL_FAILURE(destroy("room-" + std::to_string(i), ids[i]));
    // The loop may have recorded calls of its own, so the list is emptied to let the counts below
    // start from nothing.
    controller->calls.clear();
    ASSERT_NE(sdk->CreateKaloRoomsService("room-0"), nullptr);
    EXPECT_EQ(controller->Count("SetKnownRoomName "), 0u) << "the oldest names went";
    ASSERT_NE(sdk->CreateKaloRoomsService("room-16"), nullptr);
    EXPECT_EQ(namesGiven(" Room " + ids[16] + " R-" + ids[16]), 1u);
}

TEST_F(RootLifecycleTest, ProxySettings) {
    struct Case {
        ProxyInfo info;
        KRCSDKError result;
        std::string proxy, pac;
    };
    // The first number selects the mode. With 2 the hosts and ports are trimmed and joined; a part
    // without a host is dropped even if it has a port, and a host without a port is kept as "h2:".
    // If both hosts are blank, the call is refused. With 1 the script address is required and the
    // host is ignored; with 0 both values are cleared, whatever else is given.
    const Case cases[] = {
        {{2, "", " h1 ", "\t81\n", "h2", "82"}, KRCSDKErrorSuccess, "http = h1:81;https = h2:82;", ""},
        {{2, "", "", "81", "h2", ""}, KRCSDKErrorSuccess, "https = h2:;", ""},
        {{2, "", "  ", "81", "", "82"}, KRCSDKErrorInvalidParameter, "unchanged", "unchanged"},
        {{1, "", "", "", "", ""}, KRCSDKErrorInvalidParameter, "unchanged", "unchanged"},
        {{1, "http://pac", "h", "1", "", ""}, KRCSDKErrorSuccess, "", "http://pac"},
        {{0, "http://pac", "h", "1", "", ""}, KRCSDKErrorSuccess, "", ""},
    };
    for (const Case &c : cases) {
        // The marker separates two outcomes that would look alike: a refused call leaves
        // "unchanged" in place, while an accepted one may well set an empty string.
        controller->lastProxy = controller->lastPac = "unchanged";
        EXPECT_EQ(sdk->SetProxyInfo(c.info), c.result);
        EXPECT_EQ(controller->lastProxy, c.proxy);
        EXPECT_EQ(controller->lastPac, c.pac);
    }
}

TEST_F(RootLifecycleTest, RoomAppLifeCycleLeavesNoSinkBehind) {
    logging::ScopedLogCapture log;
    // An empty id is refused without a log line, which the check of the whole capture confirms.
    EXPECT_EQ(sdk->CreateRoomApp("", nullptr), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    RecordingRoomAppSink first, second;
    IKRCRoomAppAPI *app = sdk->CreateRoomApp("room-1", &first);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetMeetingService(), app->GetMeetingService());
    EXPECT_NE(app->GetPreMeetingService(), nullptr);
    // The fake's record of the room is read again after the room was destroyed, to see that no
    // sink was left registered with it.
    krctest::FakeRoom &room = controller->Room("room-1");
    EXPECT_EQ(room.preMeeting->LiveSinks(), 1u); // the pre-meeting service follows the core helper

    // A repeated CreateRoomApp returns the same app, and the room keeps the sink of the first call,
    // with or without a sink given now.
    EXPECT_EQ(sdk->CreateRoomApp("room-1", &second), app);
    controller->oauthSink.lock()->OAuth_OnPairRoomOverWANDone(0, "room-1");
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(first.events, std::vector<std::string>{"WAN 0"});
    EXPECT_EQ(sdk->CreateRoomApp("room-1", nullptr), app);
    controller->oauthSink.lock()->OAuth_OnPairRoomOverLANDone(-3, "room-1");
    EXPECT_EQ(first.events.back(), "LAN -3");
    EXPECT_TRUE(second.events.empty());

    // The app passes no id here; the room adds its own, which is why the recorded call names
    // room-1.
    EXPECT_EQ(app->OAuth_PairRoomOverWAN("token"), KRCSDKErrorSuccess);
    EXPECT_EQ(controller->Count("OAuth_PairRoomOverWAN room-1"), 1u);
    EXPECT_EQ(app->CloseConnectionWithKaloPresence(), KRCSDKErrorSuccess);
    EXPECT_EQ(room.preMeeting->closes, 1);

    // Only a weak pointer may be kept: a shared one would itself keep the room alive and the check
    // for expiry below would fail.
    std::weak_ptr<CKaloRoomsService> weakRoom = sdk->GetKaloRoomsService("room-1");
    // A room-list row naming the room goes with it, though the room app itself has no public id.
    controller->roomList.rows = {{"listed-public", "room-1"}, {"other-public", "room-2"}};
    EXPECT_EQ(sdk->DestoryRoomApp("room-1"), KRCSDKErrorSuccess);
    ASSERT_NE(sdk->CreateRoomApp("room-3", nullptr), nullptr);
    // As in the general edition, a stored row that cannot be removed makes the answer a failure,
    // but the room leaves the table nevertheless.
    controller->unremovable = {"room-3"};
    EXPECT_EQ(sdk->DestoryRoomApp("room-3"), KRCSDKErrorFailed) << "its stored row stays";
    EXPECT_EQ(sdk->GetKaloRoomsService("room-3"), nullptr);
    EXPECT_TRUE(weakRoom.expired());
    EXPECT_EQ(controller->roomList.rows, (std::map<std::string, std::string>{{"other-public", "room-2"}}));
    EXPECT_EQ(room.preMeeting->LiveSinks(), 0u);
    EXPECT_EQ(controller->Count("RemoveKaloRoomsService room-1"), 1u);
    // A second destruction is answered just like an id that was never used; no memory of destroyed
    // rooms is visible here.
    EXPECT_EQ(sdk->DestoryRoomApp("room-1"), KRCSDKErrorInvalidParameter);
    EXPECT_EQ(sdk->DestoryRoomApp("never-seen"), KRCSDKErrorInvalidParameter);

    // Events for the destroyed room reach nobody.
    log.Clear();
    controller->oauthSink.lock()->OAuth_OnPairRoomOverWANDone(0, "room-1");
    // The two events are the earlier "WAN 0" and "LAN -3"; a third would mean that the event still
    // found its way to the sink.
    EXPECT_EQ(first.events.size(), 2u);
    EXPECT_TRUE(log.Contains("Unsafe Call:[ weak](expired) call OAuth_OnPairRoomOverWANDone(result) "));
    // The room's state observer went with it.
    KRC::KRCKVONotification<KRCState> change(KRC::kStateMachineStateChanged);
    change.SetOldValue(ConnectedToKR);
    change.SetNewValue(Authenticated);
    KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-1")->PostNotification(&change);
    EXPECT_FALSE(log.Contains("CleanupKaloRoomData"));
}

TEST_F(RootLifecycleTest, ARoomAppHearsWhenTheLinkOfItsPairingFails) {
    RecordingRoomAppSink sink;
    IKRCRoomAppAPI *app = sdk->CreateRoomApp("room-w", &sink);
    ASSERT_NE(app, nullptr);
    krctest::FakeRoom &room = controller->Room("room-w");
    auto oauth = controller->oauthSink.lock();
    // The sink is looked up at each use instead of being held, so the events go to the one
    // registered last and the test does not keep it alive.
    auto link = [&] { return room.preMeeting->sinks.back().lock(); };
    struct Case {
        const char *what;
        bool wan;
        std::function<void()> fail;
        std::string heard;
    };
    // A connection that ends with 14 is reported as 100, and a refused verification as 101. The
    // word in front follows the way of pairing in use, not the kind of failure, so each row uses a
    // different way.
    const Case cases[] = {
        {"broker not reached", true, [&] { link()->OnKRConnectionConnect(14, ""); }, "WAN 100"},
        {"verification refused", false,
         [&] { link()->OnKRKickedOutByReason(KRC::KPKickedOutByKaloPresenceVerifyConnectionFail); }, "LAN 101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sink.events.clear();
        ASSERT_EQ(c.wan ? app->OAuth_PairRoomOverWAN("token") : app->OAuth_PairRoomOverLAN("token"),
                  KRCSDKErrorSuccess);
        // A result of 0 from the service is passed on at once but does not finish the pairing:
        // until the link is up, its failure is still reported as a second result.
        if (c.wan)
            oauth->OAuth_OnPairRoomOverWANDone(0, "room-w");
        else
            oauth->OAuth_OnPairRoomOverLANDone(0, "room-w");
        c.fail();
        EXPECT_EQ(sink.events, (std::vector<std::string>{c.wan ? "WAN 0" : "LAN 0", c.heard}));
        // Reported once: a later drop of the link is no pairing result.
        link()->OnKRConnectionConnect(14, "");
        EXPECT_EQ(sink.events.size(), 2u);
    }
    // A link that comes up ends the pairing quietly.
    sink.events.clear();
    ASSERT_EQ(app->OAuth_PairRoomOverWAN("token"), KRCSDKErrorSuccess);
    oauth->OAuth_OnPairRoomOverWANDone(0, "room-w");
    // The arrival of the initial data is what counts as the link being up. The same event 14 that
    // gave "WAN 100" above is then no longer a pairing result.
    link()->OnUpdatePTInitInfos(KRC::KRCPTInitInfos());
    link()->OnKRConnectionConnect(14, "");
    EXPECT_EQ(sink.events, std::vector<std::string>{"WAN 0"});
    EXPECT_EQ(sdk->DestoryRoomApp("room-w"), KRCSDKErrorSuccess);
}

TEST_F(RootLifecycleTest, PerRoomSinksAndUnpairReasons) {
    RecordingRoomsServiceSink a, b;
    // The internal id comes first and the public one second. Events from the service are addressed
    // by the internal id, while the room information shows the public one.
    IKaloRoomsService *room = sdk->AddKaloRoomsService("room-2", "public-2");
    ASSERT_NE(room, nullptr);
    logging::ScopedLogCapture log;
    EXPECT_EQ(room->RegisterSink(&a), KRCSDKErrorSuccess);
    EXPECT_EQ(room->RegisterSink(&a), KRCSDKErrorSuccess);
    EXPECT_EQ(log.Count("[CKaloRoomsService::AddSink] The callback has been registered!"), 1u);
    EXPECT_EQ(room->RegisterSink(&b), KRCSDKErrorSuccess);
    EXPECT_EQ(room->DeregisterSink(&b), KRCSDKErrorSuccess);
    EXPECT_EQ(room->DeregisterSink(&b), KRCSDKErrorSuccess);
    EXPECT_EQ(log.Count("[CKaloRoomsService::RemoveSink] Failed to find the specified callback!"), 1u);

    auto third = controller->thirdPartySink.lock();
    third->OnPairRoomResult("room-2", 0);
    third->OnRoomUnpairedReason("room-2", KRC::KRCThirdPartyRoomUnpairedReason_RefreshTokenFail);
    // A value outside the known reasons is dropped and not passed on as a number, so the sink has
    // two events after three calls.
    third->OnRoomUnpairedReason("room-2", static_cast<KRC::KRCThirdPartyRoomUnpairedReason>(4)); // not a reason
    EXPECT_EQ(a.events, (std::vector<std::string>{"pair 0", "unpaired 2"}));
    EXPECT_TRUE(b.events.empty());

    // The check for an empty code is made on the text as given. "- -" is not empty and is
    // accepted, although nothing is left after formatting and the service receives "[]".
    EXPECT_EQ(room->PairRoomWithActivationCode(""), KRCSDKErrorInvalidParameter);
    EXPECT_EQ(room->PairRoomWithActivationCode("- -"), KRCSDKErrorSuccess);
    EXPECT_NE(controller->calls.back().find("[]"), std::string::npos);
    // The code is never written, only its length.
    log.Clear();
    // The level is changed just for this one call, so that the lines with the lengths are
    // captured, and the former one is put back at once because the setting is global.
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    EXPECT_EQ(room->PairRoomWithActivationCode("SECRET-CODE"), KRCSDKErrorSuccess);
    logging::SetMinLogLevel(level);
    EXPECT_FALSE(log.Contains("SECRET"));
    // "SECRET-CODE" has 11 characters, and 10 once the hyphen is taken out.
    EXPECT_TRUE(log.Contains(", input activationCode: length:11 "));
    EXPECT_TRUE(log.Contains(", formatted activationCode: length:10 "));
    EXPECT_EQ(room->RetryToPairRoom(), KRCSDKErrorFailed);
    KaloRoomInfo info;
    EXPECT_EQ(room->GetLastKaloRoomInfo(info), KRCSDKErrorSuccess);
    EXPECT_EQ(info.roomID, "public-2");
    EXPECT_EQ(info.worker, room);
}

TEST_F(RootLifecycleTest, ConnectionFallBackCleansTheServices) {
    RecordingRoomAppSink sink;
    ASSERT_NE(sdk->CreateRoomApp("room-3", &sink), nullptr);
    // Each room has a notification centre of its own, found by the room's id. Posting there
    // reaches the observer of this room without driving a real state machine through the change.
    auto *center = KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-3");
    struct Case {
        KRCState from, to;
        bool meeting, room;
    };
    // Both states count, not just the new one: Authenticated cleans up when reached from
    // ConnectedToKR but not from UnAuthenticated. Leaving a meeting for ConnectedToKR cleans the
    // meeting data alone, a fall below that cleans both, and a step up into a meeting cleans
    // nothing.
    const Case cases[] = {
        {InMeeting, ConnectedToKR, true, false},        {ConnectedToKR, Authenticated, true, true},
        {UnAuthenticated, Authenticated, false, false}, {Start, ConnectingToKR, true, true},
        {ConnectedToKR, InMeeting, false, false},
    };
    for (const Case &c : cases) {
        // A new capture for each change is needed, since a line left from the row before would
        // make a missing clean-up look done.
        logging::ScopedLogCapture log;
        KRC::KRCKVONotification<KRCState> change(KRC::kStateMachineStateChanged);
        change.SetOldValue(c.from);
        change.SetNewValue(c.to);
        // The log is read straight after this call, so the test relies on observers being run
        // before PostNotification returns. The notification is a local variable and is passed by
        // address.
        center->PostNotification(&change);
        EXPECT_EQ(log.Contains("CleanupMeetingData tracking"), c.meeting) << c.from << "->" << c.to;
        EXPECT_EQ(log.Contains("CleanupKaloRoomData tracking"), c.room) << c.from << "->" << c.to;
    }
}

} // namespace

} // namespace root_lifecycle_test
