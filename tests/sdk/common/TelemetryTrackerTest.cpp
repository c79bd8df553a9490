// The telemetry module of our own (loaded by the common service, records to a local file), the
// tracker that reports public calls per paired room through it, and the tracking notifications.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>
#include <pmx/Logging.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceNames.h"
#include "Common/KRCTrackingEventInfo.h"
#include "ThirdPartyKRC/ThirdKRCEventTracker.h"
#include "Util/KRCNotificationCenter.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;

namespace {

struct MeetingData : IThirdEventTrackerData {
    std::map<std::string, bool> inMeeting;
    bool IsInMeeting(const Text &roomID) override { return inMeeting[roomID.str()]; }
};

std::vector<Json::Value> RecordedLines(const std::string &path) {
    std::vector<Json::Value> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        Json::Value v;
        if (Json::Reader().parse(line, v)) lines.push_back(v);
    }
    return lines;
}

// The core up with the telemetry module recording to a file of the test.
struct Telemetry : testing::Test {
    void SetUp() override {
        char dir[] = "/tmp/krc-telemetry-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        directory = dir;
        recordFile = directory + "/events.jsonl";
        ModuleSettings().telemetryRecordFile = recordFile;
        IKRCServiceManager *m = IKRCServiceManager::CreateInstance(0, 150);
        common = std::dynamic_pointer_cast<KRCCommonService>(m->GetService(kCommonServiceName));
        ASSERT_TRUE(common);
        tracker.Init(&data);
    }
    void TearDown() override {
        tracker.Uninit();
        common.reset();
        IKRCServiceManager::DestroyInstance();
        ModuleSettings().telemetryRecordFile.clear();
        std::remove(recordFile.c_str());
        ::rmdir(directory.c_str());
    }
    void Allow(const char *room, int isMT) {
        KRCPAAPCollectionOption option;
        option.collectionUrl = "https://collect.example/path?secret=1";
        option.toggle = 1;
        tracker.ConfigPAAPToggles(option, isMT, room);
    }

    std::string directory;
    std::string recordFile;
    std::shared_ptr<KRCCommonService> common;
    MeetingData data;
    ThirdKRCEventTracker tracker;
};

} // namespace

// A room's pair is the one its "Add category pair" line names.
TEST_F(Telemetry, RoomsGetCategoryPairsLowestFirstAndReuseReleasedOnes) {
    logging::ScopedLogCapture log;
    auto pairOf = [&](const std::string &room, int pt, int mt) {
        return log.Count("Add category pair for roomID:" + room + " pt category:" + std::to_string(pt) +
                         ", mt category:" + std::to_string(mt));
    };
    for (const char *room : {"r1", "r2", "r3"})
        EXPECT_EQ(tracker.AcquireMonitorLogService(room), 1);
    EXPECT_EQ(pairOf("r1", 101, 102), 1u);
    EXPECT_EQ(pairOf("r2", 103, 104), 1u);
    EXPECT_EQ(pairOf("r3", 105, 106), 1u);
    EXPECT_EQ(tracker.AcquireMonitorLogService("r1"), 1); // already there: no second pair
    EXPECT_EQ(log.Count("Add category pair for roomID:r1 "), 1u);
    EXPECT_EQ(tracker.ReleaseMonitorLogService("r2"), 1);
    EXPECT_EQ(tracker.ReleaseMonitorLogService("r2"), 0);
    EXPECT_EQ(tracker.AcquireMonitorLogService("r4"), 1);
    EXPECT_EQ(pairOf("r4", 103, 104), 1u);

    // At most 50 rooms hold pairs: with r1, r3 and r4 holding theirs, 47 more rooms take the rest of the pool,
    // the last of them 199 and 200; the rooms after them get none.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(tracker.AcquireMonitorLogService(Text("more-" + std::to_string(i))), i < 47 ? 1 : 0) << i;
    EXPECT_EQ(pairOf("more-46", 199, 200), 1u);
    EXPECT_EQ(log.Count("_AcquireCategory failed, pt:0mt:0"), 13u);
}

TEST_F(Telemetry, TrackedCallsAreRecordedOnlyWhereCollectionIsAllowed) {
    ASSERT_EQ(tracker.AcquireMonitorLogService("room-a"), 1);
    ThirdKRCTrackingInfo info{"KRCSDKMeetingAPI", "StartMeeting", 0};
    logging::ScopedLogCapture log;

    // Nothing is collected before the room allows it.
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent(info, "room-a"), 0);
    EXPECT_TRUE(log.Contains("Metrics tracking failed for room:room-a [KRCSDKMeetingAPI::StartMeeting->0]"));

    Allow("room-a", 0);
    EXPECT_FALSE(log.Contains("collect.example")); // the collection URL is logged by length only
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent(info, "room-a"), 1);
    EXPECT_TRUE(log.Contains(" of PT"));
    common->HeartBeat(); // the idle call flushes the record file
    std::vector<Json::Value> lines = RecordedLines(recordFile);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["category"].asInt(), 101);
    const Json::Value &entities = lines[0]["item"]["260"];
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0]["kind"].asInt(), 43);
    EXPECT_EQ(entities[1]["kind"].asInt(), 34);
    EXPECT_EQ(entities[2]["kind"].asInt(), 35);
    EXPECT_EQ(entities[2]["values"]["1"].asString(), "StartMeeting");
    EXPECT_EQ(entities[2]["values"]["2"].asString(), "KRCSDKMeetingAPI");
    EXPECT_EQ(lines[0]["item"]["258"]["kind"].asInt(), 40);
    struct stat st {};
    ASSERT_EQ(::stat(recordFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // In a meeting the meeting logger is used: it takes the room's setting when the meeting has none.
    data.inMeeting["room-a"] = true;
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent(info, "room-a"), 0);
    tracker.ConfigPAAPToggles(Pmx::OptionalField<KRCPAAPCollectionOption>(), 1, "room-a");
    EXPECT_TRUE(log.Contains("Set mt with pt toggle, notifyRoomID:room-a"));
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent(info, "room-a"), 1);
    EXPECT_TRUE(log.Contains(" of Meeting"));
    common->HeartBeat();
    lines = RecordedLines(recordFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["category"].asInt(), 102);

    // An absent room-level option changes nothing; invalid calls and rooms without pair are dropped.
    tracker.ConfigPAAPToggles(Pmx::OptionalField<KRCPAAPCollectionOption>(), 0, "room-a");
    data.inMeeting["room-a"] = false;
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent(info, "room-a"), 1);
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent({"KRCSDKMeetingAPI", "", 0}, "room-a"), 0);
    EXPECT_TRUE(log.Contains("Invalid trackingInfo!"));
    EXPECT_EQ(tracker.TrackingThirdKRCInteractEvent(info, "room-b"), 0);
    EXPECT_TRUE(log.Contains("Absent IMonitorLogService!"));
}

TEST_F(Telemetry, WithoutTheModuleNothingIsSent) {
    ThirdKRCEventTracker bare;
    common.reset();
    IKRCServiceManager::DestroyInstance(); // the module goes with the common service
    logging::ScopedLogCapture log;
    bare.Init(&data);
    EXPECT_EQ(bare.AcquireMonitorLogService("room-a"), 1);
    EXPECT_TRUE(log.Contains("absent kalo telemetry api!"));
    EXPECT_EQ(bare.TrackingThirdKRCInteractEvent({"C", "A", 0}, "room-a"), 0);
    bare.Uninit();
    IKRCServiceManager::CreateInstance(0, 150);
}

TEST_F(Telemetry, TrackingNotificationsCarryTheEventAndItsAttributes) {
    KRCNotificationCenter *center =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
    std::vector<std::pair<std::string, KRCTrackingEventInfo>> posted;
    for (const char *name : {"nnTrackingTelemetryEvent", "nnForceTrackingControllerEvent"})
        center->AddObserver(name, this, KRCNotificationCenter::Callback([&posted, name](KRCNotification *n) {
                                if (auto *v = dynamic_cast<KRCValueNotification<KRCTrackingEventInfo> *>(n))
                                    posted.emplace_back(name, v->GetValue());
                            }));
    EXPECT_TRUE(common->ForceTrackingControllerEvent(7));
    std::map<KRCTelemetryMapKey, Text> attributes = {{static_cast<KRCTelemetryMapKey>(5), "b"},
                                                     {static_cast<KRCTelemetryMapKey>(2), "a"}};
    EXPECT_TRUE(common->KRCTrackingEvent(11, attributes));
    center->RemoveObserver(this);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, "nnForceTrackingControllerEvent");
    EXPECT_EQ(posted[0].second.eventId, 7);
    EXPECT_TRUE(posted[0].second.attributes.empty());
    EXPECT_EQ(posted[1].first, "nnTrackingTelemetryEvent");
    EXPECT_EQ(posted[1].second.eventId, 11);
    ASSERT_EQ(posted[1].second.attributes.size(), 2u);
    EXPECT_EQ(posted[1].second.attributes.begin()->second, "a");
}
