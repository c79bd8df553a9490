// The public services and helpers find their room's core helper at every call. One made before its room had the
// core helper, and one kept while the room's session was replaced (a new core helper under the same room ID, the
// earlier one still alive), forward the call to the helper the room has at that moment; only while the room has
// none do they answer 2. One table over services and helpers of the pre-meeting, meeting, pro-AV and
// meeting-helper families.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRService/IKRCHWIOHelper.h"
#include "KRService/IKRCWaitingRoomHelper.h"
#include "MeetingService.h"
#include "PreMeetingService.h"
#include "SdkFixture.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/MeetingListHelper.h"
#include "ServiceComponents/WaitingRoomHelper.h"

namespace core_helper_lookup_test {

using namespace KRCSDK;

namespace {

struct HwioCore : KRC::IKRCHWIOHelper {
    int calls = 0;
    void AddSink(std::weak_ptr<KRC::IKRCHWIOHelperSink>) override {}
    bool HWIOListDevices() override { return ++calls, true; }
    bool HWIOConfigureDevice(const KRC::KRCHWIODeviceConfiguration &) override { return ++calls, true; }
    bool HWIOAssignDevice(const KRC::KRCHWIOAssignDeviceInfo &) override { return ++calls, true; }
    bool IsHWIOServiceAvailable() override { return true; }
    bool HWIOSetVideoConvertPreference(const KRC::KRCHWIOVideoConvertPreference &) override { return ++calls, true; }
};

// Admits the waiting participants whoever asks.
struct WaitingRoomCore : KRC::IKRCWaitingRoomHelper {
    int calls = 0;
    void AddSink(std::weak_ptr<KRC::IKRCWaitingRoomHelperSink>) override {}
    int IsWaitingRoomLocked() override { return 0; }
    int IsWaitingRoomOnEntry() override { return 0; }
    int EnableWaitingRoomOnEntry(int) override { return ++calls, 1; }
    int PutUsersIntoMeeting(std::vector<int>) override { return ++calls, 1; }
    int PutUsersIntoWaitingRoom(std::vector<int>) override { return ++calls, 1; }
    int PutAllUsersIntoMeeting() override { return ++calls, 1; }
    int IsWaitingRoomMeeting() override { return 1; }
    int IsMeetingCanPutOnHold() override { return 1; }
    int IsAdmitGuestEnabled() override { return 1; }
    int CanUserBePutIntoWaitingRoom(int) override { return 1; }
    int CanUserBePutIntoMeeting(int) override { return 1; }
    int HasUserInSilentMode() override { return 1; }
};

using Counter = std::function<size_t()>;

// One public object over one core helper of its room.
struct Case {
    const char *what;
    // Registers a new core helper in the room, as a new session does; the counter of its calls keeps it alive.
    std::function<Counter(krctest::FakeRoom &)> install;
    // Leaves the room without that core helper.
    std::function<void(krctest::FakeRoom &)> remove;
    // Makes the room's public object as its owner does; the operation returned holds it.
    std::function<std::function<KRCSDKError()>(const std::string &room)> make;
    // What the room's state must be for the operation to pass its checks.
    std::function<void(krctest::FakeRoom &)> prepare;
};

template <typename Core> Case InHelperTable(const char *what, const char *name, Case c) {
    c.what = what;
    c.install = [name](krctest::FakeRoom &room) {
        auto core = std::make_shared<Core>();
        room.helpers[name] = core;
        return Counter([core] { return static_cast<size_t>(core->calls); });
    };
    c.remove = [name](krctest::FakeRoom &room) { room.helpers.erase(name); };
    return c;
}

void InMeeting(krctest::FakeRoom &room) {
    room.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusInMeeting);
    room.meeting->sessionType = KRC::KRCConfSessionTypeNormal;
}

const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        InHelperTable<HwioCore>("HWIO helper", "KRCHWIO",
                                {nullptr, nullptr, nullptr,
                                 [](const std::string &room) {
                                     auto helper = CHWIOHelper::CreateHelper(room);
                                     return [helper] { return helper->ListHWIODevices(); };
                                 },
                                 [](krctest::FakeRoom &) {}}),
        InHelperTable<WaitingRoomCore>("waiting room helper", "KRCWaitingRoom",
                                       {nullptr, nullptr, nullptr,
                                        [](const std::string &room) {
                                            auto helper = CWaitingRoomHelper::CreateHelper(room);
                                            return [helper] { return helper->PutAllUsersIntoMeeting(); };
                                        },
                                        InMeeting}),
        {"pre-meeting service",
         [](krctest::FakeRoom &room) {
             auto core = room.screen = std::make_shared<krctest::FakeScreenOperationHelper>();
             return Counter([core] { return static_cast<size_t>(core->wakes); });
         },
         [](krctest::FakeRoom &room) { room.screen.reset(); },
         [](const std::string &room) {
             auto service = CPreMeetingService::CreateHelper(room);
             return [service] { return service->WakeKaloRoomUp(); };
         },
         [](krctest::FakeRoom &) {}},
        {"meeting service",
         [](krctest::FakeRoom &room) {
             auto core = room.meeting = std::make_shared<krctest::FakeMeetingHelper>();
             room.hasMeetingHelper = true;
             return Counter([core] { return core->calls.size(); });
         },
         [](krctest::FakeRoom &room) { room.hasMeetingHelper = false; },
         [](const std::string &room) {
             auto service = CMeetingService::CreateHelper(room);
             return [service] { return service->StartInstantMeeting(); };
         },
         [](krctest::FakeRoom &) {}},
        {"meeting list helper",
         [](krctest::FakeRoom &room) {
             auto core = room.meetingList = std::make_shared<krctest::FakeMeetingListHelper>();
             return Counter([core] { return core->calls.size(); });
         },
         [](krctest::FakeRoom &room) { room.meetingList.reset(); },
         [](const std::string &room) {
             auto helper = CMeetingListHelper::CreateHelper(room);
             return [helper] { return helper->ListMeeting(); };
         },
         [](krctest::FakeRoom &) {}},
    };
    return cases;
}

class CoreHelperLookupTest : public krctest::SdkFixture {};

TEST_F(CoreHelperLookupTest, AnObjectMadeBeforeItsCoreHelperReachesItOnceItExists) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::string id = std::string("before ") + c.what;
        krctest::FakeRoom &room = controller->Room(id);
        c.prepare(room);
        c.remove(room);
        const auto call = c.make(id);
        EXPECT_EQ(call(), KRCSDKErrorNotInitialized) << "no core helper yet";

        const Counter calls = c.install(room);
        EXPECT_EQ(call(), KRCSDKErrorSuccess);
        EXPECT_EQ(calls(), 1u);
    }
}

TEST_F(CoreHelperLookupTest, AnObjectKeptAcrossAReplacedSessionReachesTheNewCoreHelper) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::string id = std::string("replaced ") + c.what;
        krctest::FakeRoom &room = controller->Room(id);
        c.prepare(room);
        const Counter first = c.install(room);
        const auto call = c.make(id);
        EXPECT_EQ(call(), KRCSDKErrorSuccess);
        EXPECT_EQ(first(), 1u);

        const Counter second = c.install(room); // the earlier session's helper lives on in `first`
        EXPECT_EQ(call(), KRCSDKErrorSuccess);
        EXPECT_EQ(second(), 1u);
        EXPECT_EQ(first(), 1u) << "the earlier session's helper is not reached";

        c.remove(room);
        EXPECT_EQ(call(), KRCSDKErrorNotInitialized) << "the room has no such helper now";
        EXPECT_EQ(second(), 1u);
        EXPECT_EQ(first(), 1u);
    }
}

} // namespace

} // namespace core_helper_lookup_test
