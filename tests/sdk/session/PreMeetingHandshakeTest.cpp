// The pre-meeting service's steps that reach its neighbours while a room link is set up: the
// feature list it announces for each role, the web updates of a full-access controller, the
// checks before it asks the web for fresh handshake data, and how the room's init snapshot reaches
// the device helper's sinks, the pre-meeting sinks and the meeting helper, in that order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/IKRCDeviceSettingHelperSink.h"
#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCRoomMessage.h"
#include "Request/KRCRequestPreMeeting.h"
#include "RoomSimLink.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStateMachine.h"

namespace pre_meeting_handshake_test {

using namespace sessiontest;

namespace {

constexpr const char *kRoom = "room-handshake";

// The application as the common service asks it here: the device's work mode and the device
// requests it fills.
struct DeviceSink : krctest::StoreCommonServiceSink {
    int workMode = 0;
    std::vector<int> deviceRequests; // the op type of each request the service had filled
    int GetDeviceWorkMode() override { return workMode; }
    Text OnGetClientGUID() override { return Text("ctl-guid-1"); }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override {
        deviceRequests.push_back(static_cast<int>(request.opType));
    }
};

struct AdapterSink : KRC::IKRCDeviceSettingHelperSink {
    std::vector<std::vector<KRC::KRCNetworkAdapterInfo>> updates;
    void OnNetworkAdapterUpdateInfo(const std::vector<KRC::KRCNetworkAdapterInfo> &infos) override {
        updates.push_back(infos);
    }
};

class PreMeetingHandshake : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.ok()) << "the web-service module did not load";
        Common().RegisterSink(device);
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoom, 0);
        sink = AttachSink(*session);
        session->GetNotificationCenter()->AddObserver(
            KRC::kStateMachineStateChanged, this, [this](KRC::KRCNotification *n) {
                if (auto *change = dynamic_cast<KRC::KRCKVONotification<KRCState> *>(n))
                    sink->calls.push_back("state:" + std::to_string(change->GetNewValue()));
            });
    }
    void TearDown() override {
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        session.reset();
    }

    KRC::KRCPreMeetingService &Service() {
        return *dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
    }
    static KRC::KRCCommonService &Common() {
        return *std::dynamic_pointer_cast<KRC::KRCCommonService>(
            KRC::IKRCServiceManager::GetInstance()->GetService(KRC::kCommonServiceName));
    }
    void SetUpLink(int type, const char *token = "room-token") {
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = "tcp|pkg|rlb://127.0.0.1:9";
        info.krToken = token;
        session->SetupKaloRoomConnection(type, info, TX_webservice::KREncryptionInfo());
    }
    void PostInitAnswer(const KRC::KRCInitConnectRes &res) {
        KRC::KRCRoomMessage<KRC::KRCInitConnectRes> message(0, "KRCPtEventInitConnect", KRC::KRCRoomMessageTypeResponse,
                                                            res);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kParseInitInfo);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    }
    static int32_t Entry(const KRC::KRCControllerFeatureList &list, int field) {
        const auto &fields = KRC::KRCRequestPreMeeting::FeatureFieldNumbers();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == field) return list.entries[i];
        ADD_FAILURE() << "no entry for field " << field;
        return -2;
    }

    logging::ScopedLogCapture log;
    CoreUp core;
    std::shared_ptr<DeviceSink> device = std::make_shared<DeviceSink>();
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
};

} // namespace

// The role announced to the room (the paired roles by connection type, the device's own work mode
// otherwise) picks the feature list.
TEST_F(PreMeetingHandshake, FeatureListFollowsTheAnnouncedWorkMode) {
    struct Case {
        const char *name;
        int connectionType;
        int deviceWorkMode;
        int announced;   // GetKRCWorkMode
        int anyFlag;     // field 1
        int personalPmi; // field 54
        int numbers[4];  // fields 3, 56, 80, 109
        bool unsupportedLine;
    };
    const std::vector<Case> cases = {
        {"full-access controller in work mode 1", 1, 1, 1, 1, 1, {3, 1, 2, 7}, false},
        {"phone controller", 2, 1, 6, 1, 0, {3, 1, 2, 7}, false},
        {"third-party controller", 3, 1, 8, 1, 0, {3, 1, 2, 7}, false},
        {"device work mode 5", 1, 5, 5, 0, 0, {0, -1, 1, 0}, true},
        {"device work mode 12 announces none", 1, 12, 0, 0, 0, {0, -1, 1, 0}, true},
        {"whiteboard device without a companion service", 4, 1, 4, 0, 0, {0, -1, 1, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        device->workMode = c.deviceWorkMode;
        SetUpLink(c.connectionType);
        ASSERT_EQ(session->GetKRCWorkMode(), c.announced);
        log.Clear();
        const KRC::KRCControllerFeatureList list = Service().GetFeatureList();
        EXPECT_EQ(Entry(list, 1), c.anyFlag);
        EXPECT_EQ(Entry(list, 54), c.personalPmi);
        EXPECT_EQ(Entry(list, 77), 0);
        EXPECT_EQ(Entry(list, 3), c.numbers[0]);
        EXPECT_EQ(Entry(list, 56), c.numbers[1]);
        EXPECT_EQ(Entry(list, 80), c.numbers[2]);
        EXPECT_EQ(Entry(list, 109), c.numbers[3]);
        EXPECT_EQ(log.Contains("featureList unsupport workMode = " + std::to_string(c.announced)), c.unsupportedLine);
    }
    // Only a work mode of 10 or more is beyond what the room knows; below it the device's own is announced.
    for (const int mode : {-1, 9, 10}) {
        device->workMode = mode;
        SetUpLink(1);
        EXPECT_EQ(session->GetKRCWorkMode(), mode < 10 ? mode : 0) << mode;
    }
    // Requests are named after the device's own id (the client GUID the application gives), a third-party
    // controller's after the room.
    SetUpLink(1);
    EXPECT_EQ(session->GetUUID().str(), "ctl-guid-1");
    SetUpLink(3);
    EXPECT_EQ(session->GetUUID().str(), kRoom);
}

// Only a full-access controller tells the web about its device when a link comes up, and it does
// so before the room token is checked.
TEST_F(PreMeetingHandshake, OnlyAFullAccessControllerUpdatesItsDeviceOnTheWeb) {
    struct Case {
        const char *name;
        int connectionType;
        std::vector<int> deviceRequests;
    };
    for (const Case &c : {Case{"full-access controller", 1, {1}}, Case{"third-party controller", 3, {}},
                          Case{"phone controller", 2, {}}}) {
        SCOPED_TRACE(c.name);
        device->deviceRequests.clear();
        SetUpLink(c.connectionType, "");
        sink->calls.clear();
        Service().InitKaloPresenceConnection();
        EXPECT_EQ(device->deviceRequests, c.deviceRequests);
        EXPECT_TRUE(log.Contains("KaloPresence Token = nil !!!"));
        EXPECT_EQ(sink->Joined(), "kick:100 close:0");
    }
}

// The controller asks the web for fresh handshake data only as a signed-in full-access controller
// of a room-controller or scheduling-display device; otherwise the connect starts at once.
TEST_F(PreMeetingHandshake, HandshakeRefreshIsAskedOnlyByASignedInFullAccessController) {
    struct Case {
        const char *name;
        int connectionType;
        bool signedIn;
        bool roomSettings;
        int workMode;
        const char *line; // the line the refusal leaves (empty: none)
    };
    const std::vector<Case> cases = {
        {"third-party controller", 3, true, true, 1, ""},
        {"not signed in", 1, false, true, 1, ""},
        {"no room settings", 1, true, false, 1, ""},
        {"device work mode 0", 1, true, true, 0, "device work mode not KRC or KRP, current mode:0"},
        // Without a web session the request cannot be made.
        {"no web session", 1, true, true, 2, "failed to sent request apply new handshake passive info"},
    };
    KRC::KRCLoginInfo &login = Common().GetLoginInfo();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        login.userProfile.reset();
        if (c.signedIn) login.userProfile = KRC::KRCUserProfile();
        login.roomSettings.reset();
        if (c.roomSettings) login.roomSettings = KRC::KRCRoomSettings();
        device->workMode = c.workMode;
        SetUpLink(c.connectionType);
        log.Clear();
        EXPECT_FALSE(Service().CheckIfApplyNewKRHandShakePassiveInfo());
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        }
        EXPECT_FALSE(log.Contains("requesting new handshake passive info..."));
    }
    // A third-party controller is connected by the controller service: asked here, it answers -1 and
    // neither asks the web nor starts the link.
    login.userProfile = KRC::KRCUserProfile();
    login.roomSettings = KRC::KRCRoomSettings();
    device->workMode = 1;
    SetUpLink(3);
    log.Clear();
    EXPECT_EQ(Service().ConnectWithKaloPresence(), -1);
    EXPECT_FALSE(log.Contains("do connect with kalo presence"));
    EXPECT_FALSE(log.Contains("handshake passive info"));
    EXPECT_EQ(Service().IsConnectedToKaloPresence(), 0);
    login = KRC::KRCLoginInfo();
}

// The init snapshot: the device helper's sinks hear the network adapters, the pre-meeting sinks
// hear the snapshot before the meeting helper reports the meeting in progress, and an integration
// meeting is applied only when the room is not in a meeting of its own.
TEST_F(PreMeetingHandshake, InitSnapshotReachesTheNeighboursInOrder) {
    auto adapters = std::make_shared<AdapterSink>();
    auto *helper = dynamic_cast<KRC::KRCDeviceSettingHelper *>(session->GetServiceInterface("KRCDeviceSetting"));
    ASSERT_NE(helper, nullptr);
    helper->AddSink(adapters);
    SetUpLink(3);

    KRC::KRCInitConnectRes res;
    res.valid = true;
    res.ptInitInfos.valid = true;
    KRC::KRCNetworkAdapterInfo wired;
    wired.adapter = "eth0";
    wired.ip = "10.0.0.7";
    KRC::KRCNetworkAdapterInfo wireless;
    wireless.adapter = "wl0";
    res.ptInitInfos.networkAdapterInfos = {wired, wireless};
    res.ptInitInfos.meetingStatus = KRC::KRCMeetingStatusInMeeting;
    KRC::KRCIntegrationMeetingInfo integration;
    integration.meetingTitle = Pmx::CStringT<char>("Weekly sync");
    res.integrationMeetingInfo = integration;

    struct Case {
        const char *name;
        bool meetingSnapshot;
        bool meetingStatus;
        std::string calls;
        bool integrationApplied;
    };
    // A meeting snapshot without the room's meeting status leaves the meeting helper alone, and still
    // keeps the integration meeting out.
    for (const Case &c : {Case{"room in a meeting", true, true, "init state:6", false},
                          Case{"meeting snapshot without a status", true, false, "init", false},
                          Case{"integration meeting only", false, true, "init", true}}) {
        SCOPED_TRACE(c.name);
        session->Cleanup();
        SetUpLink(3);
        sink->calls.clear();
        adapters->updates.clear();
        res.mtInitInfos.reset();
        if (c.meetingSnapshot) res.mtInitInfos = KRC::KRCMeetingInitInfos();
        res.ptInitInfos.meetingStatus.reset();
        if (c.meetingStatus) res.ptInitInfos.meetingStatus = KRC::KRCMeetingStatusInMeeting;
        PostInitAnswer(res);

        EXPECT_EQ(sink->Joined(), c.calls);
        ASSERT_EQ(adapters->updates.size(), 1u);
        ASSERT_EQ(adapters->updates[0].size(), 2u);
        EXPECT_EQ(adapters->updates[0][0].adapter.str(), "eth0");
        EXPECT_EQ(session->GetRawPreMeetingContext()->GetNetworkAdapterInfos().size(), 2u);
        const auto &stored = session->GetRawPreMeetingContext()->GetIntegrationMeetingInfo();
        EXPECT_EQ(stored.meetingTitle.has_value(), c.integrationApplied);
    }
}

// The room's network whiteboard camera in the snapshot: no camera data clears the one held and the
// list of cameras, data without a camera clears only the selection, and a camera is selected only
// while it is paired or sharing.
TEST_F(PreMeetingHandshake, InitSnapshotSetsTheNetworkWhiteboardCamera) {
    struct Case {
        const char *name;
        bool cameraData;
        int cameraState; // -1: the data names no camera
        bool selected;
        size_t listLeft; // of the one camera listed before
    };
    const std::vector<Case> cases = {
        {"no camera data", false, -1, false, 0},
        {"camera data without a camera", true, -1, false, 1},
        {"a paired camera", true, 1, true, 1},
        {"a sharing camera", true, 2, true, 1},
        {"a camera in another state", true, 3, false, 1},
    };
    SetUpLink(1);
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KRC::KRCWhiteboardCamera listed;
        listed.kmdName = Pmx::CStringT<char>("Listed");
        context->SetNetworkWhiteboardCameraList({listed});
        KRC::KRCInitConnectRes res;
        res.valid = true;
        if (c.cameraData) {
            Pmx::OptionalField<KRC::KRCWhiteboardCamera> camera;
            if (c.cameraState >= 0) {
                KRC::KRCWhiteboardCamera named;
                named.statusType = c.cameraState;
                named.kmdName = Pmx::CStringT<char>("Wall camera");
                camera = named;
            }
            res.ptInitInfos.networkCameraInfo = camera;
        }
        PostInitAnswer(res);
        const auto &selected = context->GetSelectedNetworkWBC();
        ASSERT_EQ(selected.has_value(), c.selected);
        if (c.selected) EXPECT_EQ(selected.Get().kmdName.value_or("").str(), "Wall camera");
        EXPECT_EQ(context->GetNetworkWhiteboardCameraList().size(), c.listLeft);
    }
}

// The service's own flags and readers: the room-level clean-up clears both flags, the meeting
// clean-up touches neither, and the meeting status is the pre-meeting context's.
TEST_F(PreMeetingHandshake, FlagsAndMeetingStatusFollowTheSession) {
    // A room to connect to: a link whose verify request cannot go is closed at once.
    roomsim::RoomSimOptions options;
    options.roomId.clear();
    roomsim::RoomSimulator room(options);
    ASSERT_TRUE(room.Start()) << room.error();
    const krctest::RoomLink link = krctest::TcpLinkTo(room.connectionInfo());
    session->SetupKaloRoomConnection(3, link.info, link.encryption);
    ASSERT_EQ(Service().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Service().IsConnectionVerified() == 1; })) << sink->Joined();
    ASSERT_EQ(Service().IsConnectedToKaloPresence(), 1);
    ASSERT_EQ(Service().IsConnectionVerified(), 1);
    Service().CleanupMeetingData();
    EXPECT_EQ(Service().IsConnectedToKaloPresence(), 1);
    EXPECT_EQ(Service().IsConnectionVerified(), 1);
    Service().CleanupPreMeetingData();
    EXPECT_EQ(Service().IsConnectedToKaloPresence(), 0);
    EXPECT_EQ(Service().IsConnectionVerified(), 0);

    EXPECT_EQ(Service().GetMeetingStatus(), session->GetRawPreMeetingContext()->GetMeetingStatus());
    session->GetRawPreMeetingContext()->SetMeetingStatus(KRC::KRCMeetingStatusInMeeting);
    EXPECT_EQ(Service().GetMeetingStatus(), KRC::KRCMeetingStatusInMeeting);
}

// A close tells the sinks of a kick-out (reason 100) only when the room closed before it accepted
// the controller; any close clears both flags.
TEST_F(PreMeetingHandshake, CloseReportsAKickOutOnlyBeforeVerification) {
    struct Case {
        const char *name;
        bool verified;
        int reason;
        std::string calls;
    };
    for (const Case &c : {Case{"closed before verification", false, 0, "kick:100 close:0"},
                          Case{"closed after verification", true, 0, "close:0"},
                          Case{"closed with a reason of its own", false, 505, "close:505"}}) {
        SCOPED_TRACE(c.name);
        SetUpLink(3);
        if (c.verified) {
            KRC::KRCInitConnectRes res;
            res.valid = true;
            res.ptInitInfos.valid = true;
            PostInitAnswer(res);
            ASSERT_EQ(Service().IsConnectionVerified(), 1);
        }
        sink->calls.clear();
        Service().OnKRConnectionCloseWithReason(c.reason);
        EXPECT_EQ(sink->Joined(), c.calls);
        EXPECT_EQ(Service().IsConnectionVerified(), 0);
        EXPECT_EQ(Service().IsConnectedToKaloPresence(), 0);
    }
}

// The connect result reaches the sinks; the room's address never reaches the log. A link whose verify request
// cannot go (here no key to seal it with) is closed as one the room closed before it verified the controller, and its
// connect is not told.
TEST_F(PreMeetingHandshake, ConnectResultReachesTheSinksWithoutTheAddress) {
    struct Case {
        int result;
        const char *line;
        std::string calls;
    };
    for (const Case &c : {Case{0, "verify connect request not sent, close connection", "kick:100 close:0"},
                          Case{500, "failed to connect to KaloPresence", "connect:500"}}) {
        SCOPED_TRACE(c.result);
        SetUpLink(3);
        sink->calls.clear();
        log.Clear();
        Service().OnKRConnectionConnect(c.result);
        EXPECT_EQ(sink->Joined(), c.calls);
        EXPECT_EQ(Service().IsConnectedToKaloPresence(), 0);
        EXPECT_EQ(log.Count(c.line), 1u);
        EXPECT_EQ(log.Count("current using kr address:*****"), 1u);
        EXPECT_FALSE(log.Contains("127.0.0.1"));
    }
}

} // namespace pre_meeting_handshake_test
