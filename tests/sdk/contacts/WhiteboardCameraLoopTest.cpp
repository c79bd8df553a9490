// The room's network whiteboard cameras end to end: search, pair (the password leaves only
// enciphered), share, stop, unpair, and seizing the camera another room holds. The pre-meeting
// context keeps the camera list and the selected camera ("kvoSelectedNetworkWBC"); the sinks hear
// the list, the selection and its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCNetworkWBCHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "RoomSimulator.h"
#include "RoomWhiteboardCameraModel.h"
#include "SessionRoomTest.h"
#include "TransportDrain.h"
#include "Util/KRCNotificationCenter.h"

namespace whiteboard_camera_loop_test {

using namespace sessiontest;

namespace {

constexpr const char *kRoomId = "room-wbc";

struct CameraSink : KRC::IKRCNetworkWBCHelperSink {
    std::vector<std::string> calls;
    std::vector<KRC::KRCWhiteboardCamera> cameras;
    std::vector<KRC::KRCWhiteboardCameraInfo> selections;
    void OnNetworkWhiteboardCameras(const std::vector<KRC::KRCWhiteboardCamera> &wbcs) override {
        calls.push_back("list");
        cameras = wbcs;
    }
    void OnSelectedWhiteboardCamera(const KRC::KRCWhiteboardCameraInfo &info) override {
        calls.push_back("selected");
        selections.push_back(info);
    }
    void OnWhiteboardCameraDisabled() override { calls.push_back("disabled"); }
};

class WhiteboardCameraLoop : public SessionLinkTest {
protected:
    void TearDown() override {
        helper.reset(); // the session's helpers go with the session
        SessionLinkTest::TearDown();
    }

    void SessionMade() override {
        session->GetNotificationCenter()->AddObserver("kvoSelectedNetworkWBC", this,
                                                      [this](KRC::KRCNotification *) { ++selectionPosts; });
    }
    void Connect() {
        ASSERT_TRUE(ConnectRoom(kRoomId));
        selectionPosts = 0; // the init snapshot sets the room's camera (none here) once; the test counts what follows
        helper = std::dynamic_pointer_cast<KRC::KRCNetworkWBCHelper>(session->GetServiceHelper("KRCNetworkWBC").lock());
        ASSERT_TRUE(helper);
        sink = std::make_shared<CameraSink>();
        helper->AddSink(sink);
    }

    pb::KMDeviceREQ LastRequest() const { return LastEnvelope().pt_request().whiteboard_camera(); }
    KRC::KRCPreMeetingContext &Context() { return *session->GetRawPreMeetingContext(); }
    bool Waits(size_t calls) {
        return RunUntil([&] { return sink->calls.size() >= calls; });
    }

    std::shared_ptr<KRC::IKRCService> removedCommonService; // destroyed after the session
    std::shared_ptr<KRC::KRCNetworkWBCHelper> helper;
    std::shared_ptr<CameraSink> sink;
    int selectionPosts = 0;
};

TEST_F(WhiteboardCameraLoop, SearchPairShareAndUnpair) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(helper->SearchWhiteboardCamera(1));
    ASSERT_TRUE(Waits(1));
    EXPECT_EQ(LastRequest().action_type(), pb::KMDeviceREQ::START_SEARCH);
    EXPECT_FALSE(LastRequest().has_kmd_host());
    ASSERT_EQ(sink->cameras.size(), 2u);
    ASSERT_EQ(Context().GetNetworkWhiteboardCameraList().size(), 2u);
    EXPECT_EQ(Context().GetNetworkWhiteboardCameraList()[0].kmdId.Get().str(), "wbc-east");

    // Pair the free camera: the password goes out as the common service's cipher, never in clear.
    ASSERT_TRUE(helper->PairWhiteboardCamera(1, "192.0.2.10", "wbc-east", "admin", "wbc-pass"));
    ASSERT_TRUE(Waits(2));
    {
        const auto req = LastRequest();
        EXPECT_EQ(req.action_type(), pb::KMDeviceREQ::PAIR);
        EXPECT_EQ(req.kmd_host(), "192.0.2.10");
        EXPECT_EQ(req.kmd_id(), "wbc-east");
        EXPECT_EQ(req.kmd_admin(), "admin");
        EXPECT_NE(req.kmd_pwd(), "wbc-pass");
        EXPECT_FALSE(req.kmd_pwd().empty());
    }
    EXPECT_EQ(sink->calls.back(), "selected");
    ASSERT_TRUE(sink->selections.back().camera.has_value());
    EXPECT_EQ(sink->selections.back().camera->statusType, 1);
    EXPECT_EQ(sink->selections.back().reasonCode, 1);
    EXPECT_EQ(selectionPosts, 1);

    ASSERT_TRUE(helper->ShareWhiteboardCamera(1, "192.0.2.10", "wbc-east"));
    ASSERT_TRUE(Waits(3));
    EXPECT_EQ(LastRequest().action_type(), pb::KMDeviceREQ::START_SHARE);
    EXPECT_FALSE(LastRequest().has_kmd_pwd());
    EXPECT_EQ(sink->selections.back().camera->statusType, 2);

    ASSERT_TRUE(helper->ShareWhiteboardCamera(0, "192.0.2.10", "wbc-east"));
    ASSERT_TRUE(Waits(4));
    EXPECT_EQ(LastRequest().action_type(), pb::KMDeviceREQ::STOP_SHARE);
    EXPECT_EQ(sink->selections.back().reasonCode, 2);

    // Unpairing ends the selection: the context's selection and list are cleared.
    ASSERT_TRUE(helper->PairWhiteboardCamera(0, "192.0.2.10", "wbc-east", "admin", "wbc-pass"));
    ASSERT_TRUE(Waits(5));
    EXPECT_EQ(LastRequest().action_type(), pb::KMDeviceREQ::UNPAIR);
    EXPECT_NE(LastRequest().kmd_pwd(), "wbc-pass");
    EXPECT_EQ(sink->calls.back(), "disabled");
    EXPECT_TRUE(Context().GetNetworkWhiteboardCameraList().empty());
    EXPECT_TRUE(Violations().empty());
    EXPECT_FALSE(log.Contains("wbc-pass"));
}

TEST_F(WhiteboardCameraLoop, SeizeACameraHeldElsewhere) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(helper->PairWhiteboardCamera(1, "192.0.2.11", "wbc-west", "admin", "wbc-pass"));
    ASSERT_TRUE(Waits(1));
    EXPECT_EQ(sink->selections.back().reasonCode, 7) << "already paired by another room";
    ASSERT_TRUE(helper->SeizeWhiteboardCamera(1, "192.0.2.11", "wbc-west", "admin", "wbc-pass"));
    ASSERT_TRUE(Waits(2));
    EXPECT_EQ(LastRequest().action_type(), pb::KMDeviceREQ::PAIR_SEIZE);
    EXPECT_EQ(sink->selections.back().reasonCode, 1);
    EXPECT_EQ(sink->selections.back().camera->statusType, 1);
    ASSERT_TRUE(helper->SeizeWhiteboardCamera(0, "192.0.2.11", "wbc-west", "admin", "wbc-pass"));
    ASSERT_TRUE(sim->WaitFor([&] {
        size_t n = 0;
        sim->InspectWhiteboardCameras([&](const roomsim::RoomWhiteboardCameraModel &m) { n = m.accepted.size(); });
        return n == 3;
    }));
    EXPECT_EQ(LastRequest().action_type(), pb::KMDeviceREQ::PAIR_SEIZE_CANCEL);
    // Sharing a camera this room does not hold is refused and changes nothing.
    sim->ClearRecords();
    ASSERT_TRUE(helper->ShareWhiteboardCamera(1, "192.0.2.10", "wbc-east"));
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"whiteboard camera: sharing a camera not paired here"});
    EXPECT_EQ(sink->calls.size(), 2u);
}

TEST_F(WhiteboardCameraLoop, NoticesWithoutSelectionOrOfUnknownType) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    pb::PTNotificationProto list;
    list.set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
    list.mutable_whiteboard_camera()->set_notify_type(pb::KMDeviceNOT::LIST);
    sim->PushPtNotification(list);
    ASSERT_TRUE(Waits(1));
    EXPECT_EQ(sink->calls.back(), "list");
    EXPECT_TRUE(sink->cameras.empty());

    pb::PTNotificationProto odd;
    odd.set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
    odd.mutable_whiteboard_camera()->set_notify_type(static_cast<pb::KMDeviceNOT::NotifyType>(5));
    sim->PushPtNotification(odd);
    pb::PTNotificationProto update;
    update.set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
    update.mutable_whiteboard_camera()->set_notify_type(pb::KMDeviceNOT::UPDATE);
    sim->PushPtNotification(update);
    ASSERT_TRUE(Waits(2));
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"list", "disabled"}));
    EXPECT_EQ(selectionPosts, 1);
}

// Without the common service the password cannot be enciphered: neither pairing nor seizing sends it in
// any other form, and neither is reported as sent.
TEST_F(WhiteboardCameraLoop, APasswordThatCannotBeEncipheredIsNeverSent) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Held until the session has gone with the fixture: only the lookups fail.
    removedCommonService = KRC::IKRCServiceManager::GetInstance()->GetService(KRC::kCommonServiceName);
    KRC::KRCServiceManager::SharedInstance()->RemoveService(KRC::kCommonServiceName);
    const size_t before = sim->Requests().size();
    logging::ScopedLogCapture log;
    using Operation = bool (KRC::KRCNetworkWBCHelper::*)(
        int, const KRC::KRCNetworkWBCHelper::Text &, const KRC::KRCNetworkWBCHelper::Text &,
        const KRC::KRCNetworkWBCHelper::Text &, const KRC::KRCNetworkWBCHelper::Text &);
    for (Operation operation :
         {&KRC::KRCNetworkWBCHelper::PairWhiteboardCamera, &KRC::KRCNetworkWBCHelper::SeizeWhiteboardCamera})
        EXPECT_FALSE(((*helper).*operation)(1, "192.0.2.10", "wbc-east", "admin", "wbc-pass"));
    // Nothing reached the link: every send is handed to the transport on this thread, and each one the
    // transport takes is logged there and then; what the transport had under way is written out by the
    // drain point.
    EXPECT_FALSE(log.Contains("TP sent ")) << "a request was handed to the link";
    ASSERT_TRUE(krctest::DrainTransport());
    EXPECT_EQ(sim->Requests().size(), before);
}

TEST_F(WhiteboardCameraLoop, RequestsWithoutALinkAreNotReportedAsSent) {
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
    helper = std::dynamic_pointer_cast<KRC::KRCNetworkWBCHelper>(session->GetServiceHelper("KRCNetworkWBC").lock());
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->SearchWhiteboardCamera(1));
    EXPECT_FALSE(helper->PairWhiteboardCamera(1, "192.0.2.10", "wbc-east", "admin", "wbc-pass"));
    EXPECT_FALSE(helper->ShareWhiteboardCamera(1, "192.0.2.10", "wbc-east"));
}

} // namespace

} // namespace whiteboard_camera_loop_test
