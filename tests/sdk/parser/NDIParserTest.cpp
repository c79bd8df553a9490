// NDI notifications in, posted records out: settings with their defaults, unknown values and
// missing required fields, the usage report's action and sources, the device list.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserNDI.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNDIUsageNot.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCParticipantRecords.h"

namespace ndi_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Collects what the parser posts on "nnNDI" of one room.
template <typename T> class Posted {
public:
    // The observer is keyed by this object's address and its callback captures `this`, so the
    // object has to stay where it was built while posts can arrive. The room name must equal the
    // one given to the parser's SetRoomID, otherwise the posts go to another centre and nothing is
    // collected.
    explicit Posted(const char *room)
        : m_center(KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(room)) {
        m_center->AddObserver("nnNDI", this, [this](KRCNotification *n) {
            const KRCMessage *message = RoomMessageFrom(n);
            if (!message) return;
            // Several record types travel on the same "nnNDI" channel. A payload that is not a T
            // comes back null and is skipped, so a Posted<KRCNDIUsageSettings> stays at one record
            // even when a device list and a usage notice are posted as well.
            const T *payload = RoomMessagePayload<T>(message);
            if (!payload) return;
            events.push_back(message->eventName);
            kinds.push_back(message->messageType);
            records.push_back(*payload);
        });
    }
    // Cleanup acts on the shared manager, not on one room, so the end of any Posted also drops the
    // centres that other Posted objects observe. When two are alive together, finish all parsing
    // before either goes out of scope.
    ~Posted() { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    // The three vectors grow together, one entry per accepted post, so index i in each of them
    // describes the same post.
    std::vector<std::string> events;
    std::vector<int32_t> kinds;
    std::vector<T> records;

private:
    KRCNotificationCenter *m_center;
};

// Baseline that parses successfully: all five required fields are set, while the supported lists
// and the two counts are left unset. A table row changes one aspect of it, so a refusal can be put
// down to that change alone.
pb::NDIUsageSettings FullSettings() {
    pb::NDIUsageSettings s;
    s.set_is_persistent_ndi_enabled(true);
    s.set_is_persistent_ndi_locked(false);
    s.set_resolution(pb::NDIUsageSettings::RESOLUTION_720p);
    s.set_frame_rate(pb::NDIUsageSettings::FRAME_RATE_50fps);
    s.set_enable_pre_meeting_ndi(true);
    return s;
}

// One row of the settings table. When `posted` is false the test returns before it reads the
// resolution, rate, list and count columns, so their zeros and empty lists in those rows are only
// fillers.
struct SettingsCase {
    const char *name;
    std::function<void(pb::NDIUsageSettings &)> edit; // applied to FullSettings
    bool posted;
    // Value expected in the record, not the one on the wire; -1 stands for a wire value the parser
    // does not know.
    int resolution;
    int frameRate;
    std::vector<int> supportedResolutions;
    std::vector<int> supportedFrameRates;
    // An empty optional is an expectation too: the record must then hold no value, which is
    // different from holding 0.
    std::optional<int> outputCount;
    std::optional<int> maxOutputCount;
    // Text that must occur somewhere in the captured log; a null pointer would skip the check.
    const char *logLine;
};

// The first row fixes the defaults: with both supported lists empty on the wire, the record gets
// {0, 1, 2} for each. It also shows the scalar mapping, 720p to 1 and 50fps to 3. Row names become
// test names, so they must still differ once punctuation is replaced.
const SettingsCase kSettings[] = {
    {"full, defaults for empty lists",
     [](pb::NDIUsageSettings &) {},
     true,
     1,
     3,
     {0, 1, 2},
     {0, 1, 2},
     {},
     {},
     // the dump ends with the frame rate; the line then closes with its blank
     ", frameRate = 50FPS "},
    {"lists and counts",
     [](pb::NDIUsageSettings &s) {
         // A list that has entries replaces the defaults instead of adding to them, so 1080p alone
         // gives {2}.
         s.add_supported_resolutions(pb::NDIUsageSettings::RESOLUTION_1080p);
         // Wire order is kept, not sorted: 60fps then 25fps gives {5, 0}.
         s.add_supported_frame_rates(pb::NDIUsageSettings::FRAME_RATE_60fps);
         s.add_supported_frame_rates(pb::NDIUsageSettings::FRAME_RATE_25fps);
         s.set_output_count(4);
         s.set_max_output_count(12);
     },
     true,
     1,
     3,
     {2},
     {5, 0},
     4,
     12,
     ", outputCount = 4, maxOutputCount = 12 "},
    {"unknown values: scalar -1, list element dropped",
     [](pb::NDIUsageSettings &s) {
         // An unknown scalar does not stop the post. Resolution 9 and frame rate 6 both become -1
         // and the record still goes out.
         s.set_resolution(static_cast<pb::NDIUsageSettings::Resolution>(9));
         s.set_frame_rate(static_cast<pb::NDIUsageSettings::FrameRate>(6));
         // Resolution 7 is dropped and the list ends up empty, not {0, 1, 2}. The defaults
         // therefore depend on the wire list being empty, not on the converted list being empty.
         s.add_supported_resolutions(static_cast<pb::NDIUsageSettings::Resolution>(7));
         // Frame rate 2 is a known value, so it survives as {2} beside the dropped resolution.
         s.add_supported_frame_rates(static_cast<pb::NDIUsageSettings::FrameRate>(2));
     },
     true,
     -1,
     -1,
     {},
     {2},
     {},
     {},
     "unknown resolution: 7 "},
    {"negative counts stay absent",
     [](pb::NDIUsageSettings &s) {
         // A negative count counts as not given: the record is posted without it, and the log
         // names the rejected number.
         s.set_output_count(-1);
         s.set_max_output_count(-5);
     },
     true,
     1,
     3,
     {0, 1, 2},
     {0, 1, 2},
     {},
     {},
     "output_count out of range: -1 "},
    {"no pre-meeting flag",
     [](pb::NDIUsageSettings &s) { s.clear_enable_pre_meeting_ndi(); },
     false,
     0,
     0,
     {},
     {},
     {},
     {},
     "enable_pre_meeting_ndi is absent"},
    {"no persistent flag",
     [](pb::NDIUsageSettings &s) { s.clear_is_persistent_ndi_enabled(); },
     false,
     0,
     0,
     {},
     {},
     {},
     {},
     "is_persistent_ndi_enabled is absent"},
    {"no locked flag",
     [](pb::NDIUsageSettings &s) { s.clear_is_persistent_ndi_locked(); },
     false,
     0,
     0,
     {},
     {},
     {},
     {},
     "is_persistent_ndi_locked is absent"},
    {"no resolution",
     [](pb::NDIUsageSettings &s) { s.clear_resolution(); },
     false,
     0,
     0,
     {},
     {},
     {},
     {},
     "resolution is absent"},
    {"no frame rate",
     [](pb::NDIUsageSettings &s) { s.clear_frame_rate(); },
     false,
     0,
     0,
     {},
     {},
     {},
     {},
     "frame_rate is absent"},
};

// Holds the minimum log level at 1 during each row, because the rows check log text. The former
// level is put back in TearDown, which also runs when an ASSERT leaves the body early, so later
// tests are not affected.
class NDISettingsParsing : public ::testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override {
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override { logging::SetMinLogLevel(m_level); }
    int m_level = 0;
};

TEST_P(NDISettingsParsing, RecordOrNothing) {
    const SettingsCase &c = GetParam();
    KRCParserNDI parser;
    parser.SetRoomID("room-ndi");
    Posted<KRCNDIUsageSettings> posted("room-ndi");
    // Capture has to start before the parse call, since the expected line is written during it.
    logging::ScopedLogCapture log;
    pb::PTNotificationProto notification;
    pb::NDIUsageSettings settings = FullSettings();
    // The edit works on a fresh local copy, so no row sees the changes of another.
    c.edit(settings);
    *notification.mutable_ndi_usage_settings()->mutable_settings() = settings;

    // The return value and the post go together: true with exactly one record, false with none.
    EXPECT_EQ(parser.ParseNDIUsageSettingsNotification(notification), c.posted);
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    if (!c.posted) {
        EXPECT_TRUE(posted.records.empty());
        return;
    }
    // ASSERT rather than EXPECT, because the lines below index element 0.
    ASSERT_EQ(posted.records.size(), 1u);
    EXPECT_EQ(posted.events[0], "KRCPtEventNDIUsageSettings");
    EXPECT_EQ(posted.kinds[0], 3);
    const KRCNDIUsageSettings &r = posted.records[0];
    // The three flags are compared with constants because no row that posts touches them.
    EXPECT_EQ(r.isPersistentNDIEnabled, 1);
    EXPECT_EQ(r.isPersistentNDILocked, 0);
    EXPECT_EQ(r.isNDIEnabledForPreMeeting, 1);
    EXPECT_EQ(r.resolution, c.resolution);
    EXPECT_EQ(r.frameRate, c.frameRate);
    // Vector comparison checks order as well as content, which the {5, 0} row depends on.
    EXPECT_EQ(std::vector<int>(r.supportedResolutions.begin(), r.supportedResolutions.end()), c.supportedResolutions);
    EXPECT_EQ(std::vector<int>(r.supportedFrameRates.begin(), r.supportedFrameRates.end()), c.supportedFrameRates);
    EXPECT_EQ(r.outputCount.has_value(), c.outputCount.has_value());
    if (c.outputCount) {
        EXPECT_EQ(r.outputCount.value(), *c.outputCount);
    }
    EXPECT_EQ(r.maxOutputCount.has_value(), c.maxOutputCount.has_value());
    if (c.maxOutputCount) {
        EXPECT_EQ(r.maxOutputCount.value(), *c.maxOutputCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NDISettingsParsing, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<SettingsCase> &info) {
                             // GoogleTest wants parameter names made of letters, digits and
                             // underscores, so each other character becomes one underscore:
                             // "scalar -1, list" turns into "scalar__1__list". The cast to
                             // unsigned char keeps a negative char away from isalnum, where it
                             // would be undefined behaviour.
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

TEST(NDINotificationParsing, MissingEnvelopeFieldsPostNothing) {
    KRCParserNDI parser;
    parser.SetRoomID("room-ndi");
    Posted<KRCNDIUsageSettings> settings("room-ndi");
    logging::ScopedLogCapture log;
    pb::PTNotificationProto empty;
    EXPECT_FALSE(parser.ParseNDIUsageSettingsNotification(empty));
    EXPECT_TRUE(log.Contains("ndi_usage_settings is absent"));
    pb::PTNotificationProto noSettings;
    // Calling the mutable accessor is enough to make the submessage present, though empty. The
    // parser then gets past the outer check and stops at the inner one.
    noSettings.mutable_ndi_usage_settings();
    EXPECT_FALSE(parser.ParseNDIUsageSettingsNotification(noSettings));
    EXPECT_TRUE(log.Contains("settings is absent"));
    EXPECT_FALSE(parser.ParseNDIDeviceListNotification(empty));
    EXPECT_TRUE(log.Contains("ndi_device_list is absent"));
    EXPECT_FALSE(parser.ParseNDIUsageNotification(pb::MeetingNotificationProto()));
    EXPECT_TRUE(log.Contains("ndi_usage is absent"));
    EXPECT_TRUE(settings.records.empty());
}

// Sets all three fields, so each one is present even when its value is 0. A test that needs an
// absent field clears it afterwards.
pb::NDISourceInfo WireSource(int type, int id, int index) {
    pb::NDISourceInfo s;
    s.set_source_type(static_cast<pb::NDISourceInfo::NDI_SOURCE_TYPE>(type));
    s.set_source_id(id);
    s.set_index(index);
    return s;
}

struct UsageCase {
    const char *name;
    // nullopt leaves the field unset on the wire, which is not the same as sending action 0, the
    // pin.
    std::optional<int> action;
    std::vector<pb::NDISourceInfo> list;
    bool withInfo;
    int expectedAction;
    std::vector<int> expectedIndexes;
};

TEST(NDINotificationParsing, UsageActionAndSources) {
    // The index is cleared, not zero. The first case has a source with a real index 0 and keeps
    // it, so the parser must go by presence and not by value.
    pb::NDISourceInfo noIndex = WireSource(1, 9, 0);
    noIndex.clear_index();
    // Expected actions are the wire value plus one: 0, 1, 2 become 1, 2, 3. That leaves 0 free for
    // both a missing action and an unknown one such as 5.
    const UsageCase cases[] = {
        {"persist list of three, in order",
         2,
         {WireSource(0, 1, 0), WireSource(1, 2, 1), WireSource(2, 3, 2)},
         false,
         3,
         {0, 1, 2}},
        {"pin with usage info", 0, {}, true, 1, {}},
        {"unpin", 1, {}, false, 2, {}},
        {"no action", std::nullopt, {}, false, 0, {}},
        {"unknown action", 5, {}, false, 0, {}},
        {"a source without its index is left out", 2, {WireSource(1, 2, 4), noIndex}, false, 3, {4}},
    };
    KRCParserNDI parser;
    parser.SetRoomID("room-ndi");
    for (const UsageCase &c : cases) {
        // Built anew for each case, so its destructor frees the centres and every case starts from
        // zero records. The parser outlives them and has to find the new centre on its next post.
        Posted<KRCNDIUsageNot> posted("room-ndi");
        pb::MeetingNotificationProto notification;
        pb::NDIUsageNOT *usage = notification.mutable_ndi_usage();
        if (c.action) usage->set_action(static_cast<pb::NDIUsageREQ::NDIUsageAction>(*c.action));
        for (const auto &s : c.list)
            *usage->add_persist_ndi_list() = s;
        if (c.withInfo) {
            usage->mutable_ndi_usage_info()->set_is_ndi_enabled(true);
        }
        // Unlike the settings, a usage notice without a usable action is still accepted and
        // posted.
        ASSERT_TRUE(parser.ParseNDIUsageNotification(notification)) << c.name;
        ASSERT_EQ(posted.records.size(), 1u) << c.name;
        EXPECT_EQ(posted.events[0], "KRCMeetingEventNDIUsage");
        const KRCNDIUsageNot &r = posted.records[0];
        EXPECT_EQ(r.action, c.expectedAction) << c.name;
        EXPECT_EQ(r.ndiUsageInfo.has_value(), c.withInfo) << c.name;
        std::vector<int> indexes;
        for (const auto &s : r.persistNDIList)
            indexes.push_back(s.ndiIndex);
        EXPECT_EQ(indexes, c.expectedIndexes) << c.name;
    }
}

// A usage notice whose source lists were cut before it was decoded: the sources kept are converted, and each list
// says how many it had and how many were left out.
TEST(NDINotificationParsing, CutSourceListsSayWhatTheyLost) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::NDIUsageNOT *usage = env.mutable_meeting_notification()->mutable_ndi_usage();
    usage->set_action(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST);
    usage->mutable_ndi_usage_info()->set_is_ndi_enabled(true);
    // The limit is 1000, so each list gets 1700 entries. Indexes repeat every 12 while ids stay
    // distinct, so a kept count of 1000 also shows that equal indexes are not merged.
    for (int i = 0; i < kPageEntriesDecoded + 700; ++i) {
        *usage->add_persist_ndi_list() = WireSource(1, i, i % 12);
        *usage->mutable_ndi_usage_info()->add_pinned_sources() = WireSource(1, i, i % 12);
    }
    const std::string wire = env.SerializeAsString();
    KRCReceivedListCut cut;
    // The order matters: cut the wire bytes, decode the shortened bytes, then hand the decoded
    // message to Decoded before the parser sees it. The decoded lists hold just 1000 entries, so
    // the 1700 and 700 in the log cannot be counted from them.
    ASSERT_EQ(cut.Cut(wire.data(), wire.size()), KRCReceivedListCut::Verdict::Cut);
    pb::KaloPresenceMessage decoded;
    ASSERT_TRUE(decoded.ParseFromString(cut.Bytes()));
    cut.Decoded(decoded);

    KRCParserNDI parser;
    parser.SetRoomID("room-ndi");
    Posted<KRCNDIUsageNot> posted("room-ndi");
    logging::ScopedLogCapture log;
    ASSERT_TRUE(parser.ParseNDIUsageNotification(decoded.meeting_notification()));
    ASSERT_EQ(posted.records.size(), 1u);
    EXPECT_EQ(posted.records[0].persistNDIList.size(), size_t(kPageEntriesDecoded));
    ASSERT_TRUE(posted.records[0].ndiUsageInfo.has_value());
    EXPECT_EQ(posted.records[0].ndiUsageInfo.value().sources.size(), size_t(kPageEntriesDecoded));
    // Exactly one line per list: the two lists are cut and reported separately, even though they
    // sit in the same notice.
    EXPECT_EQ(log.Count("persistent NDI list of 1700 entries: 700 past the 1000 read left out"), 1);
    EXPECT_EQ(log.Count("pinned NDI sources of 1700 entries: 700 past the 1000 read left out"), 1);
}

TEST(NDINotificationParsing, DeviceListKeepsEveryDeviceAndMayBeEmpty) {
    KRCParserNDI parser;
    parser.SetRoomID("room-ndi");
    Posted<std::vector<KRCDevice>> posted("room-ndi");
    pb::PTNotificationProto notification;
    // A present but empty list is a valid answer and posts an empty vector, whereas an absent
    // ndi_device_list is refused.
    notification.mutable_ndi_device_list();
    ASSERT_TRUE(parser.ParseNDIDeviceListNotification(notification));
    pb::MediaDeviceInfo *a = notification.mutable_ndi_device_list()->add_devices();
    a->set_device_id("ndi-a");
    a->set_device_name("Out A");
    notification.mutable_ndi_device_list()->add_devices(); // nothing filled: still listed
    // The same notification is parsed again after two devices were added, so the second record
    // holds both and the first stays empty.
    ASSERT_TRUE(parser.ParseNDIDeviceListNotification(notification));
    ASSERT_EQ(posted.records.size(), 2u);
    EXPECT_TRUE(posted.records[0].empty());
    ASSERT_EQ(posted.records[1].size(), 2u);
    EXPECT_EQ(posted.records[1][0].id, "ndi-a");
    EXPECT_EQ(posted.records[1][0].name, "Out A");
    EXPECT_EQ(posted.events[1], "KRCPtEventNDIDeviceList");
}

// The room session's parser manager hands the three NDI events to the NDI parser of its room.
TEST(NDINotificationParsing, ParserManagerRoutesTheNDIEvents) {
    KRCParserManager manager;
    manager.SetRoomID("room-ndi");
    Posted<KRCNDIUsageSettings> settings("room-ndi");
    int devices = 0;
    int usages = 0;
    // Only its address is used, as an observer key distinct from the one `settings` registered on
    // the same channel.
    int owner = 0;
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter("room-ndi")
        ->AddObserver("nnNDI", &owner, [&](KRCNotification *n) {
            const KRCMessage *m = RoomMessageFrom(n);
            // This observer sees all three posts, so it counts by payload type; a usage notice
            // leaves `devices` unchanged.
            if (m && RoomMessagePayload<std::vector<KRCDevice>>(m)) ++devices;
            if (m && RoomMessagePayload<KRCNDIUsageNot>(m)) ++usages;
        });
    pb::PTNotificationProto pt;
    // The manager is given the type along with the matching submessage, unlike the direct parser
    // calls in the other tests, which set no type.
    pt.set_type(pb::PTRequestProto::PT_NDI_USAGE_SETTING);
    *pt.mutable_ndi_usage_settings()->mutable_settings() = FullSettings();
    EXPECT_TRUE(manager.ParsePTNotificationProto(pt));
    pb::PTNotificationProto list;
    list.set_type(pb::PTRequestProto::PT_NDI_DEVICE);
    list.mutable_ndi_device_list();
    EXPECT_TRUE(manager.ParsePTNotificationProto(list));
    pb::MeetingNotificationProto usage;
    usage.set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
    usage.mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_PIN);
    EXPECT_TRUE(manager.ParseMTNotificationProto(usage));
    EXPECT_EQ(settings.records.size(), 1u);
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(usages, 1);
}

// A parser posts to the centre of the room it has now, and to the fresh one after the centres were freed.
TEST(NDINotificationParsing, PostsFollowTheRoomAndItsCentre) {
    pb::MeetingNotificationProto notification;
    notification.mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_UNPIN);
    KRCParserNDI parser;
    parser.SetRoomID("room-ndi-a");
    {
        // The inner scope ends the first centre while the parser lives on. A centre pointer
        // remembered by the parser from this first post would be stale by the next one.
        Posted<KRCNDIUsageNot> a("room-ndi-a");
        ASSERT_TRUE(parser.ParseNDIUsageNotification(notification));
        EXPECT_EQ(a.records.size(), 1u);
    } // the centres are freed
    Posted<KRCNDIUsageNot> a("room-ndi-a"), b("room-ndi-b");
    ASSERT_TRUE(parser.ParseNDIUsageNotification(notification));
    // Changing the room between two posts sends the second to the other centre: one record each,
    // not two in the first.
    parser.SetRoomID("room-ndi-b");
    ASSERT_TRUE(parser.ParseNDIUsageNotification(notification));
    EXPECT_EQ(a.records.size(), 1u);
    EXPECT_EQ(b.records.size(), 1u);
}

} // namespace

} // namespace ndi_parser_test
