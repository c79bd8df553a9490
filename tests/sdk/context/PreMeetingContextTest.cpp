/*
 * Exercises a pre-meeting context through its public setters, updaters and getters, mainly
 * watching two outcomes: the value that is stored and the notification posted about it. The
 * fixture holds one context, while probes and observers attach to the shared notification centre
 * by name and must exist before the call they are to record. Setters are checked for their posts,
 * updaters for a return of 1 on change and 0 on no change, and the keyed lists for how entries
 * merge, repeat or vanish. The last test needs no context, as it drives a free function on two
 * meeting lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCPreMeetingContext.h"
#include "KvoProbe.h"

using namespace KRC;
using namespace ctxtest;

namespace {

// GoogleTest builds a new fixture object for each test, so the context starts with its initial
// values every time. TearDown runs before the fixture's members are destroyed, so the shared
// centres are cleaned up while ctx still exists. The manager is shared between tests, and without
// the clean-up an observer left behind by one test could be called in the next.
struct PreMeetingContext : testing::Test {
    void TearDown() override { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    std::unique_ptr<KRCPreMeetingContext> ctx = std::make_unique<KRCPreMeetingContext>(kRoom, nullptr);
};

// Members other than these three keep their defaults, so two devices built from the same arguments
// hold the same data. The update tests rely on this when they expect 0 for a repeated call.
KRCDevice Device(const char *id, const char *name = "dev", int selected = 0) {
    KRCDevice d;
    d.id = id;
    d.name = name;
    d.selected = selected;
    return d;
}

// The name is derived from the id, so NetDevice("a", 3) has id "a", name "name-a" and state 3.
// Taking the state as an int lets tests pass plain numbers and compare them later.
KRCNetworkAudioDevice NetDevice(const char *id, int state = 0) {
    KRCNetworkAudioDevice d;
    d.networkDeviceID = id;
    d.networkDeviceName = std::string("name-") + id;
    d.state = static_cast<KRCNetworkAudioDeviceState>(state);
    return d;
}

// Keeps list order and repeated ids, so one comparison with an expected vector checks content,
// order and duplicates together.
std::vector<std::string> NetIDs(const KRCNetworkAudioDeviceGroup &g) {
    std::vector<std::string> ids;
    for (const auto &d : g.devices)
        ids.push_back(d.networkDeviceID.str());
    return ids;
}

KRCControlSystemDevice CsDevice(const char *id, const char *name, int status = 0) {
    KRCControlSystemDevice d;
    d.id = id;
    d.name = name;
    d.status = status;
    return d;
}

// Builds the notice for one action. As the tests below show, 0 initialises the list, 1 adds to it
// and 2 updates it. The error code is set to 0, which differs from the -1 a context reports before
// initialisation, so a notice that was not applied can be told from one that was.
KRCControlSystemDeviceNot CsNotice(int action, bool enabled, std::vector<KRCControlSystemDevice> devices) {
    KRCControlSystemDeviceNot n;
    n.actionType = action;
    n.isKRCSEnabled = enabled;
    n.deviceList.devices = std::move(devices);
    n.deviceList.errorCode = 0;
    return n;
}

} // namespace

// Every notifying setter posts its own name with (new, old) on every call; the first old value
// is the field's initial value.
TEST_F(PreMeetingContext, EveryNotifyingSetterPostsItsNameWithNewAndOldValue) {
    // The trailing pack carries an expected initial value when a row supplies one. The camera
    // count row passes 2, the value the field starts with; the other rows leave the pack empty.
    auto Check = [this](auto setter, const char *name, auto... initial) {
        CheckNotifyingSetter(*ctx, setter, name, initial...);
    };
    Check(&KRCPreMeetingContext::SetMeetingStatus, "kvoMeetingStatus");
    Check(&KRCPreMeetingContext::SetFeatureListInfo, "kvoRoomFeatureList");
    Check(&KRCPreMeetingContext::SetGenericSettings, "kvoGenericSettings");
    Check(&KRCPreMeetingContext::SetMultiCameraEnabled, "kvoMultiCameraEnabled");
    Check(&KRCPreMeetingContext::SetMaxMultiCameraCount, "kvoMaxMultiCameraCount", 2);
    Check(&KRCPreMeetingContext::SetMicrophoneMuted, "kvoCurrentMicMuted");
    Check(&KRCPreMeetingContext::SetVirtualBackgroundOptions, "kvoVirtualBackgroundOptions");
    Check(&KRCPreMeetingContext::SetIsImmersiveCutOut, "kvoVirtualBackgroundIsImmersive");
    Check(&KRCPreMeetingContext::SetIsEnableGreenScreen, "kvoVirtualBackgroundIsEnableGreen");
    Check(&KRCPreMeetingContext::SetSelectedVirtualBackgroundID, "kvoVirtualBackgroundSelectedID");
    // SetVirtualBackgroundList is overloaded: a later test passes it a whole
    // KRCVirtualBackgroundList record. The cast picks the overload taking a plain vector, because
    // the generic lambda cannot deduce a type from an overloaded name.
    Check(static_cast<void (KRCPreMeetingContext::*)(const std::vector<KRCVirtualBackground> &)>(
              &KRCPreMeetingContext::SetVirtualBackgroundList),
          "kvoVirtualBackgroundItemList");
    Check(&KRCPreMeetingContext::UpdateVirtualBackgroundDetecting, "kvoVirtualBackgroundIsDetecting");
    Check(&KRCPreMeetingContext::SetRoomCapability, "kvoRoomCapability");
    Check(&KRCPreMeetingContext::SetRoomOccupancyStatus, "kvoUpdateRoomOccupancyStatus");
    Check(&KRCPreMeetingContext::SetRoomProfileList, "kvoRoomProfileList");
    Check(&KRCPreMeetingContext::SetIntelligentDirectorInfo, "kvoIntelligentDirectorInfo");
    Check(&KRCPreMeetingContext::SetCameraBoundaryConfigurationInfo, "kvoCameraBoundaryInfo");
    Check(&KRCPreMeetingContext::SetMyVideoSettings, "kvoMyVideoSettings");
    Check(&KRCPreMeetingContext::SetCOMDevices, "kvoCOMDevices");
    Check(&KRCPreMeetingContext::SetLocalView, "kvoLocalViewOfTripleScreen");
    Check(&KRCPreMeetingContext::SetSupportIntegrationTeamsMeeting, "kvoSupportIntegrationTeams");
    Check(&KRCPreMeetingContext::SetSupportIntegrationTeamsMeetingForAdhoc, "kvoSupportIntegrationTeamsForAdhoc");
    Check(&KRCPreMeetingContext::SetSupportIntegrationGoogleMeet, "kvoSupportIntegrationGoogleMeet");
    Check(&KRCPreMeetingContext::SetBYODInfo, "kvoBYODInfo");
    Check(&KRCPreMeetingContext::SetCloudWhiteboardStatus, "kvoCloudWhiteboardStatus");
    Check(&KRCPreMeetingContext::SetNdiUsageSettings, "kvoNDIUsageSettings");
    Check(&KRCPreMeetingContext::SetHWIOServiceStatus, "kvoHWIOServiceStatus");
    Check(&KRCPreMeetingContext::SetCompanionKRDeviceInfos, "kvoCompanionKRDeviceInfos");
    Check(&KRCPreMeetingContext::SetCoverScreenInfo, "kvoCoverScreenInfo");
    Check(&KRCPreMeetingContext::SetProAVVideoOverlaySettings, "kvoProAVVideoOverlaySettings");
    Check(&KRCPreMeetingContext::SetProAVUnassignedBehavior, "kvoProAVUnassignedBehavior");
    Check(&KRCPreMeetingContext::SetLocalNetworkAudioDeviceInfo, "kvoLocalNetworkAudioDeviceInfo");
    Check(&KRCPreMeetingContext::SetLoginPAAPCollectionOption, "kvoLoginPAAPCollectionOption");
    Check(&KRCPreMeetingContext::SetPAAPDeviceInfo, "kvoPAAPDeviceInfo");
    Check(&KRCPreMeetingContext::SetNetworkAdapterInfos, "kvoNetworkAdapterInfos");
    Check(&KRCPreMeetingContext::SetHDMIShareAudioPlayback, "kvoHDMIShareAudioPlayback");
    Check(&KRCPreMeetingContext::SetSensorData, "kvoHWSensorData");
}

TEST_F(PreMeetingContext, ObserversSeeTheStoredValueAndMayNestFurtherSetters) {
    std::vector<int> seen;
    // The lambda captures the local vector by reference, so it has to be unregistered before the
    // test returns. The fixture pointer serves as the key for that removal at the end.
    RoomCenter()->AddObserver("kvoMeetingStatus", this, [&](KRCNotification *) {
        seen.push_back(ctx->GetMeetingStatus());
        // Changes a second field while the first post is still being delivered. The outer setter
        // must therefore have stored its value before posting and must cope with another setter
        // running inside it.
        if (ctx->GetMeetingStatus() == KRCMeetingStatusInMeeting) ctx->SetMaxMultiCameraCount(4);
    });
    KvoProbe<int> inner("kvoMaxMultiCameraCount");
    ctx->SetMeetingStatus(KRCMeetingStatusInMeeting);
    // One entry shows that the observer ran once, before SetMeetingStatus returned, and that the
    // getter already gave the new status at that moment.
    EXPECT_EQ(seen, std::vector<int>{KRCMeetingStatusInMeeting});
    ASSERT_EQ(inner.posts.size(), 1u);
    // The nested call produced its own post, from the initial count 2 to 4.
    EXPECT_EQ(inner.posts[0].oldValue, 2);
    EXPECT_EQ(ctx->GetMaxMultiCameraCount(), 4);
    RoomCenter()->RemoveObserver(this);
}

// The centre is looked up on every call: observers registered after a clean-up of every centre
// still receive the next change.
TEST_F(PreMeetingContext, PostsReachACentreCreatedAfterACleanUp) {
    // Posting once before the clean-up matters: a context that held on to the centre from this
    // first post would miss the probe registered on the new one.
    ctx->SetLocalView(1);
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
    KvoProbe<int> probe("kvoLocalViewOfTripleScreen");
    ctx->SetLocalView(2);
    ASSERT_EQ(probe.posts.size(), 1u);
    // The old value is 1 because cleaning up the centres does not touch what the context has
    // stored.
    EXPECT_EQ(probe.posts[0].oldValue, 1);
}

TEST_F(PreMeetingContext, OptionalIntegerFromPlainValueBecomesPresent) {
    EXPECT_FALSE(ctx->GetHDMIShareAudioPlayback().has_value());
    // The probe reads plain ints although the getter returns an optional. The first post therefore
    // reports the absent old value as 0, and a receiver cannot tell "absent" from "present and 0"
    // by the notification alone.
    KvoProbe<int> probe("kvoHDMIShareAudioPlayback");
    ctx->SetHDMIShareAudioPlayback(1);
    ASSERT_EQ(probe.posts.size(), 1u);
    EXPECT_EQ(probe.posts[0].oldValue, 0);
    ASSERT_TRUE(ctx->GetHDMIShareAudioPlayback().has_value());
    EXPECT_EQ(ctx->GetHDMIShareAudioPlayback().Get(), 1);
}

TEST_F(PreMeetingContext, OptionalRecordSettersCarryThePresentFlag) {
    // Here the notification carries the optional itself, unlike the integer setter above. The
    // first call goes from absent to present and the second from present to absent, so receivers
    // can see a value being withdrawn.
    KvoProbe<Pmx::OptionalField<KRCPAAPCollectionOption>> probe("kvoLoginPAAPCollectionOption");
    KRCPAAPCollectionOption option;
    option.collectionUrl = "https://collect.example/1";
    ctx->SetLoginPAAPCollectionOption(option);
    ctx->SetLoginPAAPCollectionOption(Pmx::OptionalField<KRCPAAPCollectionOption>());
    ASSERT_EQ(probe.posts.size(), 2u);
    EXPECT_FALSE(probe.posts[0].oldValue.has_value());
    ASSERT_TRUE(probe.posts[0].newValue.has_value());
    EXPECT_EQ(probe.posts[0].newValue->collectionUrl, "https://collect.example/1");
    EXPECT_TRUE(probe.posts[1].oldValue.has_value());
    EXPECT_FALSE(probe.posts[1].newValue.has_value());
}

TEST_F(PreMeetingContext, DerivedReads) {
    EXPECT_EQ(ctx->GetTotalScreenCount(), 0);
    ctx->m_ScreenCount = 2;
    ctx->m_HasConfidenceMonitor = 5;
    // The monitor member counts as one extra screen whenever it is non-zero, whatever its size: 2
    // screens with a value of 5 give 2 + 1 = 3, not 7.
    EXPECT_EQ(ctx->GetTotalScreenCount(), 3);

    EXPECT_EQ(ctx->GetIntegrationMeetingServiceProvider(), 0);
    ctx->m_IntegrationMeetingInfo.serviceProvider = KRCThirdPartyMeetingServiceProvider(3);
    EXPECT_EQ(ctx->GetIntegrationMeetingServiceProvider(), 3);

    EXPECT_EQ(ctx->GetScreenResolutionStatus(), 0);

    KRCH323RoomDeviceItem item;
    item.name = "a";
    ctx->AddH323Rooms({item}, 7);
    // Comparing addresses proves that 7 and 1 lead to the same list, not to two equal ones. The
    // second argument acts as a flag: zero selects one list, and the non-zero values used here
    // share the other.
    EXPECT_EQ(&ctx->GetH323Rooms(7), &ctx->GetH323Rooms(1));
    EXPECT_EQ(ctx->GetH323Rooms(1).size(), 1u);
    EXPECT_TRUE(ctx->GetH323Rooms(0).empty());
    ctx->AddH323Rooms({item, item}, 0);
    // Resetting with 3 empties the list filled through 7, since both are non-zero. The two items
    // just added under 0 stay.
    ctx->ResetH323Rooms(3);
    EXPECT_TRUE(ctx->GetH323Rooms(1).empty());
    EXPECT_EQ(ctx->GetH323Rooms(0).size(), 2u);
}

// This setter is an exception to the notifying ones: it writes 1 into the stored feature list and
// posts nothing, so observers of the feature list do not learn of the change from it.
TEST_F(PreMeetingContext, HideSelfViewFlagIsSetWithoutNotification) {
    PostCounter counter("kvoRoomFeatureList");
    ctx->SetSupportsHideSelfViewInMeeting();
    EXPECT_EQ(ctx->GetFeatureListInfo().supportsHideSelfViewInMeeting, 1);
    EXPECT_EQ(counter.count, 0);
}

TEST_F(PreMeetingContext, LifeCycleLines) {
    logging::ScopedLogCapture capture;
    // The minimum log level is shared by the process, so the old one is saved here and put back
    // before the checks. Otherwise later tests would run with this test's level.
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    // The address of a plain int supplies a non-null service pointer. There is no service object
    // behind it, so the constructor and destructor must not call through it in this test. The
    // inner block ends the context's life while the capture is still active, which is what makes
    // the destructor's line available below.
    int session = 0;
    { KRCPreMeetingContext other("room-9", reinterpret_cast<KRCKaloRoomsService *>(&session)); }
    logging::SetMinLogLevel(oldLevel);
    EXPECT_TRUE(capture.Contains("::KRCPreMeetingContext] [LifeCycle] pKaloRoomsService = "));
    EXPECT_TRUE(capture.Contains(", roomID = room-9"));
    EXPECT_TRUE(capture.Contains("::~KRCPreMeetingContext] [LifeCycle]"));
}

// ---- Change-detecting updates

// Each row differs from the stored device in one member only: every member takes part.
TEST_F(PreMeetingContext, DeviceListUpdateComparesEveryMember) {
    // The stored comparison is exact, down to letter case: the first row changes "mic-1" to
    // "MIC-1" and must count as a change. The lookups tested further down ignore case instead.
    const KRCDevice base = Device("mic-1", "Mic");
    // Each row pairs a label for the failure trace with one edit of the base device. Some rows
    // assign 0, such as the manually selected one, and must still be noticed, so an unset member
    // and a member set to 0 have to compare as different. A new device member needs a row here, or
    // a comparison that forgets it would go unnoticed.
    const std::vector<std::pair<const char *, std::function<void(KRCDevice &)>>> changes = {
        {"id", [](KRCDevice &d) { d.id = "MIC-1"; }},
        {"name", [](KRCDevice &d) { d.name = "Mic 2"; }},
        {"alias present", [](KRCDevice &d) { d.alias = Pmx::CStringT<char>(""); }},
        {"displayName", [](KRCDevice &d) { d.displayName = Pmx::CStringT<char>("x"); }},
        {"pid", [](KRCDevice &d) { d.devicePid = Pmx::CStringT<char>("1"); }},
        {"vid", [](KRCDevice &d) { d.deviceVid = Pmx::CStringT<char>("1"); }},
        {"paap type", [](KRCDevice &d) { d.paapDeviceType = Pmx::CStringT<char>("1"); }},
        {"selected", [](KRCDevice &d) { d.selected = 1; }},
        {"combined", [](KRCDevice &d) { d.isCombinedDevice = 1; }},
        {"combined count", [](KRCDevice &d) { d.numberOfCombinedDevices = 2; }},
        {"manually selected", [](KRCDevice &d) { d.manuallySelected = 0; }},
        {"com id", [](KRCDevice &d) { d.comID = 3; }},
        {"virtual audio present", [](KRCDevice &d) { d.virtualAudioDevice = KRCVirtualAudioDevice(); }},
        {"speaker switching", [](KRCDevice &d) { d.supportsSpeakerSwitching = 1; }},
        {"wbc button", [](KRCDevice &d) { d.hasWhiteboardCameraControlButton = 1; }},
        {"selected multi", [](KRCDevice &d) { d.selectedMultiDevice = 1; }},
        {"manually selected multi", [](KRCDevice &d) { d.manuallySelectedMultiDevice = 1; }},
        {"supports intelligent director", [](KRCDevice &d) { d.supportsIntelligentDirector = 1; }},
        {"selected for intelligent director", [](KRCDevice &d) { d.isSelectedForIntelligentDirector = 0; }},
        {"document camera", [](KRCDevice &d) { d.isDocumentCamera = 1; }},
        {"whiteboard camera", [](KRCDevice &d) { d.isWhiteboardCamera = 1; }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        // A new context per row keeps the device stored by one row from affecting the result of
        // the next.
        KRCPreMeetingContext fresh(kRoom, nullptr);
        ASSERT_EQ(fresh.UpdateMicrophoneList({base}), 1);
        // Storing the same device again must give 0. Without this step, an updater that returned 1
        // on every call would pass all the rows.
        ASSERT_EQ(fresh.UpdateMicrophoneList({base}), 0);
        KRCDevice changed = base;
        change(changed);
        EXPECT_EQ(fresh.UpdateMicrophoneList({changed}), 1);
        EXPECT_EQ(fresh.UpdateCurrentMicrophone(base), 1);
        // The current microphone is stored apart from the list and goes through the same
        // comparison: absent to base is one change, base to the edited device another.
        EXPECT_EQ(fresh.UpdateCurrentMicrophone(changed), 1);
    }
    // Optional members nested one level: a different value inside a present optional.
    KRCDevice withAudio = base;
    withAudio.virtualAudioDevice = KRCVirtualAudioDevice();
    KRCDevice otherAudio = withAudio;
    // Both devices have the optional present, so a comparison that looked at presence alone would
    // return 0 here. The value inside has to be compared as well.
    otherAudio.virtualAudioDevice->maxSelectedCount = 2;
    EXPECT_EQ(ctx->UpdateSpeakerList({withAudio}), 1);
    EXPECT_EQ(ctx->UpdateSpeakerList({otherAudio}), 1);
}

TEST_F(PreMeetingContext, ListUpdatesDetectOrderAndLengthAndKeepTheNewOrder) {
    using Update = int (KRCPreMeetingContext::*)(const std::vector<KRCDevice> &);
    // Member function pointers let the four lists share one sequence of checks; the label goes
    // into the trace so that a failure names the list.
    const std::pair<const char *, Update> updates[] = {
        {"microphones", &KRCPreMeetingContext::UpdateMicrophoneList},
        {"speakers", &KRCPreMeetingContext::UpdateSpeakerList},
        {"cameras", &KRCPreMeetingContext::UpdateCameraList},
        {"ndi", &KRCPreMeetingContext::UpdateNDIDeviceList},
    };
    const std::vector<KRCDevice> ab = {Device("a"), Device("b")};
    const std::vector<KRCDevice> ba = {Device("b"), Device("a")};
    for (const auto &[what, update] : updates) {
        SCOPED_TRACE(what);
        KRCPreMeetingContext fresh(kRoom, nullptr);
        EXPECT_EQ((fresh.*update)({}), 0);
        EXPECT_EQ((fresh.*update)(ab), 1);
        EXPECT_EQ((fresh.*update)(ab), 0);
        EXPECT_EQ((fresh.*update)(ba), 1);
        // The stored list is b, a and the new one is just b, which matches its beginning. A
        // comparison that stopped at the end of the shorter list would miss the change, so the
        // lengths have to be compared too. The same holds for the empty list that follows.
        EXPECT_EQ((fresh.*update)({Device("b")}), 1);
        EXPECT_EQ((fresh.*update)({}), 1);
    }
    ctx->UpdateNDIDeviceList(ba);
    ASSERT_EQ(ctx->GetNDIDeviceList().size(), 2u);
    EXPECT_EQ(ctx->GetNDIDeviceList()[0].id, "b");
}

TEST_F(PreMeetingContext, CurrentDeviceAndVolumeUpdates) {
    using Update = int (KRCPreMeetingContext::*)(const Pmx::OptionalField<KRCDevice> &);
    using Read = const Pmx::OptionalField<KRCDevice> &(KRCPreMeetingContext::*)() const;
    // Pairs each updater with its getter, so that the return value and the stored state are
    // checked for the same device kind.
    const std::tuple<const char *, Update, Read> rows[] = {
        {"camera", &KRCPreMeetingContext::UpdateCurrentCamera, &KRCPreMeetingContext::GetCurrentCamera},
        {"microphone", &KRCPreMeetingContext::UpdateCurrentMicrophone, &KRCPreMeetingContext::GetCurrentMicrophone},
        {"speaker", &KRCPreMeetingContext::UpdateCurrentSpeaker, &KRCPreMeetingContext::GetCurrentSpeaker},
    };
    const Pmx::OptionalField<KRCDevice> none;
    const Pmx::OptionalField<KRCDevice> cam(Device("cam-1"));
    for (const auto &[what, update, read] : rows) {
        SCOPED_TRACE(what);
        KRCPreMeetingContext fresh(kRoom, nullptr);
        EXPECT_EQ((fresh.*update)(none), 0);
        EXPECT_EQ((fresh.*update)(cam), 1);
        EXPECT_EQ((fresh.*update)(cam), 0);
        EXPECT_TRUE((fresh.*read)().has_value());
        // Going from a device to none is a change and must be stored. If it were ignored, the
        // getter would go on reporting a device that is no longer current.
        EXPECT_EQ((fresh.*update)(none), 1);
        EXPECT_FALSE((fresh.*read)().has_value());
    }
    EXPECT_EQ(ctx->UpdateSpeakerVolume(0.5f), 1);
    EXPECT_EQ(ctx->UpdateSpeakerVolume(0.5f), 0);
    // Returns 0 on the first call because the microphone volume already starts at 0. The values
    // 0.5 and 0.25 have exact float representations, so storing and comparing them brings in no
    // rounding.
    EXPECT_EQ(ctx->UpdateMicrophoneVolume(0.0f), 0);
    EXPECT_EQ(ctx->UpdateMicrophoneVolume(0.25f), 1);
    EXPECT_FLOAT_EQ(ctx->GetMicrophoneVolume(), 0.25f);
    EXPECT_FLOAT_EQ(ctx->GetSpeakerVolume(), 0.5f);
}

TEST_F(PreMeetingContext, DeviceLookups) {
    // The two ids differ in letter case alone, so a lookup for "usb-MIC" matches both. The first
    // in list order is returned, which the names "first" and "second" make visible.
    ctx->m_DeviceInfos.microphones = {Device("USB-Mic", "first"), Device("usb-mic", "second")};
    ctx->m_DeviceInfos.cameras = {Device("cam")};
    ctx->UpdateCurrentMicrophone(Device("current"));

    auto mic = ctx->GetMicrophone("usb-MIC");
    ASSERT_TRUE(mic.has_value());
    EXPECT_EQ(mic->name, "first");
    ASSERT_TRUE(ctx->GetMicrophone("").has_value());
    EXPECT_EQ(ctx->GetMicrophone("")->id, "current");
    // The id exists among the cameras, but a microphone lookup does not search the other device
    // lists.
    EXPECT_FALSE(ctx->GetMicrophone("cam").has_value());
    // No current speaker has been stored, so the same lookup that yields the current microphone
    // finds nothing here.
    EXPECT_FALSE(ctx->GetSpeaker("").has_value());
    EXPECT_TRUE(ctx->GetCamera("CAM").has_value());
    // Case is ignored, but the whole id has to match; a leading part such as "ca" does not find
    // "cam".
    EXPECT_FALSE(ctx->GetCamera("ca").has_value());

    const std::vector<KRCDevice> list = {Device("1"), Device("2", "", 1), Device("3"), Device("4", "", 1)};
    ASSERT_TRUE(ctx->GetSelectedDevice(list).has_value());
    // Devices 2 and 4 are both selected and the later one is returned, so with several selected
    // entries the last in list order wins.
    EXPECT_EQ(ctx->GetSelectedDevice(list)->id, "4");
    EXPECT_FALSE(ctx->GetSelectedDevice({Device("1")}).has_value());
}

TEST_F(PreMeetingContext, PersistentNdiIndexesCollapseEqualIndexes) {
    KRCNDISource a, b, c;
    a.ndiIndex = 2;
    b.ndiIndex = 2;
    c.ndiIndex = 7;
    ctx->SetPersistentNDIIndexes({a, b, c});
    // The three sources carry the indexes 2, 2 and 7, which leave two entries in the set. The next
    // call shows that setting replaces the earlier indexes instead of adding to them.
    EXPECT_EQ(ctx->GetPersistentNDIIndexes(), (std::unordered_set<int>{2, 7}));
    ctx->SetPersistentNDIIndexes({});
    EXPECT_TRUE(ctx->GetPersistentNDIIndexes().empty());
}

// ---- Keyed lists

TEST_F(PreMeetingContext, NetworkAudioDeviceOperations) {
    logging::ScopedLogCapture capture;
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);

    ctx->RemoveNetworkAudioDevice("unknown", {NetDevice("x")});
    // Removing from an unknown key creates an entry with no devices. Asserting its presence first
    // matters because at() throws when the key is missing.
    ASSERT_EQ(ctx->GetNetworkAudioDevices().count("unknown"), 1u);
    EXPECT_TRUE(ctx->GetNetworkAudioDevices().at("unknown").devices.empty());
    EXPECT_EQ(ctx->GetNetworkAudioDevices().at("unknown").useDanteController, 0);

    ctx->AddNetworkAudioDevice("v1", {NetDevice("a"), NetDevice("b")});
    ctx->AddNetworkAudioDevice("v1", {NetDevice("a")});
    EXPECT_EQ(NetIDs(ctx->GetNetworkAudioDevices().at("v1")), (std::vector<std::string>{"a", "b", "a"}));

    // Update: the first given match replaces every member; unmatched given devices are ignored.
    ctx->UpdateNetworkAudioDevice("v1", {NetDevice("a", 3), NetDevice("a", 5), NetDevice("zz", 1)});
    const auto &updated = ctx->GetNetworkAudioDevices().at("v1").devices;
    ASSERT_EQ(updated.size(), 3u);
    // The given list holds "a" twice, with states 3 and 5. Both stored "a" entries, at positions 0
    // and 2, take state 3 from the first match; "b" at position 1 keeps 0, and "zz" is not added.
    EXPECT_EQ(updated[0].state, 3);
    EXPECT_EQ(updated[1].state, 0);
    EXPECT_EQ(updated[2].state, 3);

    ctx->RemoveNetworkAudioDevice("v1", {NetDevice("a")});
    // One given "a" removes both stored copies, so removal works by id and not by count.
    EXPECT_EQ(NetIDs(ctx->GetNetworkAudioDevices().at("v1")), (std::vector<std::string>{"b"}));

    ctx->SetUseDanteController("v1", 1);
    ctx->RefreshNetworkAudioDevice("v1", {NetDevice("c"), NetDevice("d")});
    EXPECT_EQ(NetIDs(ctx->GetNetworkAudioDevices().at("v1")), (std::vector<std::string>{"c", "d"}));
    // A refresh replaces the device list of the key and leaves its controller flag as it was set.
    EXPECT_EQ(ctx->GetNetworkAudioDevices().at("v1").useDanteController, 1);
    ctx->UpdateNetworkAudioDevice("new-key", {NetDevice("c")});
    EXPECT_TRUE(ctx->GetNetworkAudioDevices().at("new-key").devices.empty());

    logging::SetMinLogLevel(oldLevel);
    EXPECT_TRUE(capture.Contains("local network audio device count:2"));
    // One line is logged by each of the seven list operations above: two removals, two adds, two
    // updates and one refresh. Setting the controller flag adds none, and neither does reading.
    EXPECT_EQ(capture.Count("local network audio device count:"), 7u);
}

TEST_F(PreMeetingContext, ControlSystemDevices) {
    logging::ScopedLogCapture capture;
    // Add and update before the control system is enabled change nothing.
    ctx->UpdateControlSystemDevices(CsNotice(2, true, {CsDevice("d1", "x")}));
    ctx->UpdateControlSystemDevices(CsNotice(1, true, {CsDevice("d1", "x")}));
    EXPECT_EQ(capture.Count("Empty local device list, action:"), 2u);
    EXPECT_TRUE(capture.Contains("Empty local device list, action:2"));
    EXPECT_TRUE(ctx->GetControlSystemDevices().empty());
    // Both notices carried error code 0, so the -1 still stored shows that nothing of them was
    // taken over, not even the code.
    EXPECT_EQ(ctx->GetControlSystemDeviceList().errorCode, -1);
    EXPECT_FALSE(ctx->IsControlSystemEnabled());

    ctx->UpdateControlSystemDevices(CsNotice(0, true, {CsDevice("d1", "One"), CsDevice("d2", "Two")}));
    EXPECT_TRUE(ctx->IsControlSystemEnabled());
    EXPECT_TRUE(capture.Contains("Init krcs list, devices size:2"));

    // Update: known devices change in place, unknown ones are appended after all the others.
    KRCControlSystemDeviceNot update = CsNotice(2, false, {CsDevice("new", "New"), CsDevice("d2", "Two!", 2)});
    update.deviceList.errorCode = 4;
    ctx->UpdateControlSystemDevices(update);
    const auto &devices = ctx->GetControlSystemDevices();
    ASSERT_EQ(devices.size(), 3u);
    // The notice named "new" before "d2", yet d2 keeps its position and "new" goes to the end: d1,
    // d2, new. The error code 4 is taken from the notice along with the devices.
    EXPECT_EQ(devices[0].id, "d1");
    EXPECT_EQ(devices[1].name, "Two!");
    EXPECT_EQ(devices[1].status, 2);
    EXPECT_EQ(devices[2].id, "new");
    EXPECT_EQ(ctx->GetControlSystemDeviceList().errorCode, 4);
    EXPECT_TRUE(ctx->IsControlSystemEnabled()) << "only the init action changes the enabled flag";

    ctx->UpdateControlSystemDevices(CsNotice(1, false, {CsDevice("d1", "dup")}));
    EXPECT_EQ(ctx->GetControlSystemDevices().size(), 4u) << "add appends without de-duplication";
    ctx->UpdateControlSystemDevices(CsNotice(9, false, {}));
    // Action 9 is none of the known ones and leaves the list alone. Had the notice been handled as
    // an initialisation, its empty list would have cleared the four devices.
    EXPECT_EQ(ctx->GetControlSystemDevices().size(), 4u);

    // Initialisation replaces the list and the enabled flag together, so an empty notice with the
    // flag off brings both back to an empty, disabled state.
    ctx->UpdateControlSystemDevices(CsNotice(0, false, {}));
    EXPECT_FALSE(ctx->IsControlSystemEnabled());
    EXPECT_TRUE(ctx->GetControlSystemDevices().empty());
}

TEST_F(PreMeetingContext, WaitingCallsAreKeyedAndReplaced) {
    KRCSIPCallInfo first, second, other;
    first.callID = "c1";
    first.peerName = "first";
    second.callID = "c1";
    second.peerName = "second";
    other.callID = "c2";
    using Add = void (KRCPreMeetingContext::*)(const KRCSIPCallInfo &);
    using Read = const KRCSIPCallMap &(KRCPreMeetingContext::*)() const;
    using Clear = void (KRCPreMeetingContext::*)();
    // Adding and removing have the same signature, so one alias covers both. The two maps run
    // through the same steps, each with its own four functions.
    const std::tuple<const char *, Add, Add, Read, Clear> maps[] = {
        {"incoming", &KRCPreMeetingContext::AddIncomingSIPCall, &KRCPreMeetingContext::RemoveIncomingSIPCall,
         &KRCPreMeetingContext::GetIncomingSIPCalls, &KRCPreMeetingContext::ClearIncomingSIPCalls},
        {"to meeting", &KRCPreMeetingContext::AddSIPToMeetingCall, &KRCPreMeetingContext::RemoveSIPToMeetingCall,
         &KRCPreMeetingContext::GetSIPToMeetingCalls, &KRCPreMeetingContext::ClearSIPToMeetingCalls},
    };
    for (const auto &[what, add, remove, read, clear] : maps) {
        SCOPED_TRACE(what);
        (ctx.get()->*add)(first);
        (ctx.get()->*add)(second);
        (ctx.get()->*add)(other);
        // Three adds leave two entries, because "first" and "second" share the call id "c1" and
        // the later one replaces the earlier.
        ASSERT_EQ((ctx.get()->*read)().size(), 2u);
        EXPECT_EQ((ctx.get()->*read)().at("c1").peerName, "second");
        KRCSIPCallInfo unknown;
        unknown.callID = "C1";
        (ctx.get()->*remove)(unknown);
        EXPECT_EQ((ctx.get()->*read)().size(), 2u) << "keys compare byte for byte";
        (ctx.get()->*remove)(first);
        // The removal passes the record named "first" although the stored one is "second": the
        // call id alone decides. The entry "c2" remains, which gives the clearing step something
        // to remove.
        EXPECT_EQ((ctx.get()->*read)().count("c1"), 0u);
        (ctx.get()->*clear)();
        EXPECT_TRUE((ctx.get()->*read)().empty());
    }
    KRCIncomingCall call;
    call.callerJid = "jid-1";
    call.callerName = "one";
    ctx->AddIncomingMeetingCall(call);
    call.callerName = "two";
    ctx->AddIncomingMeetingCall(call);
    ASSERT_EQ(ctx->GetIncomingMeetingCalls().size(), 1u);
    // Meeting calls use the caller's jid as their key, and here too a second call under the same
    // key replaces the first.
    EXPECT_EQ(ctx->GetIncomingMeetingCalls().at("jid-1").callerName, "two");
    ctx->RemoveIncomingMeetingCall(call);
    EXPECT_TRUE(ctx->GetIncomingMeetingCalls().empty());
}

// ---- Compound setters

TEST_F(PreMeetingContext, VirtualBackgroundListRecordPostsInOrder) {
    // A single vector shared by five observers records how the different names interleave, which
    // separate probes could not show.
    std::vector<std::string> order;
    for (const char *name :
         {"kvoVirtualBackgroundOptions", "kvoVirtualBackgroundIsImmersive", "kvoVirtualBackgroundIsEnableGreen",
          "kvoVirtualBackgroundSelectedID", "kvoVirtualBackgroundItemList"})
        RoomCenter()->AddObserver(name, this, [&order](KRCNotification *n) { order.push_back(n->GetName()); });
    KvoProbe<KRCVirtualBackgroundOptions> options("kvoVirtualBackgroundOptions");

    // Nothing optional present: two posts; the options keep their stored values with isFeatureOn 1.
    KRCVirtualBackgroundOptions stored;
    // These two values are stored beforehand so the next check can tell members that are kept from
    // members that are reset.
    stored.isSupportBlur = 1;
    stored.isForceEnabledOnWeb = 1;
    ctx->SetVirtualBackgroundOptions(stored);
    // Storing the options has just posted once itself; that post must be dropped before the order
    // of the list setter is examined.
    order.clear();
    options.posts.clear();
    ctx->SetVirtualBackgroundList(KRCVirtualBackgroundList());
    EXPECT_EQ(order, (std::vector<std::string>{"kvoVirtualBackgroundOptions", "kvoVirtualBackgroundItemList"}));
    ASSERT_EQ(options.posts.size(), 1u);
    // The feature flag becomes 1 even though neither the stored options nor the record set it:
    // receiving a list turns the feature on.
    EXPECT_EQ(options.posts[0].newValue.isFeatureOn, 1);
    EXPECT_EQ(options.posts[0].newValue.isSupportBlur, 1);
    EXPECT_EQ(options.posts[0].newValue.isForceEnabledOnWeb, 1);

    // Everything present: five posts in a fixed order, present members taken over.
    KRCVirtualBackgroundList list;
    list.backgrounds.resize(3);
    list.selectedVirtualBackgroundID = Pmx::CStringT<char>("bg-2");
    list.isEnableGreenScreen = 1;
    list.isImmersiveCutOut = 1;
    list.isSupportSmart = 1;
    list.isSupportBlur = 0;
    list.isSettingLockedOnWeb = 2; // the options are numbers: the value is carried as given
    order.clear();
    ctx->SetVirtualBackgroundList(list);
    EXPECT_EQ(order, (std::vector<std::string>{"kvoVirtualBackgroundOptions", "kvoVirtualBackgroundIsImmersive",
                                               "kvoVirtualBackgroundIsEnableGreen", "kvoVirtualBackgroundSelectedID",
                                               "kvoVirtualBackgroundItemList"}));
    EXPECT_EQ(ctx->GetVirtualBackgroundOptions().isSupportSmart, 1);
    // A member that is present wins even when it is 0, so the stored 1 is overwritten. The web
    // enforcement flag has no new value in the record and keeps its stored 1.
    EXPECT_EQ(ctx->GetVirtualBackgroundOptions().isSupportBlur, 0);
    EXPECT_EQ(ctx->GetVirtualBackgroundOptions().isForceEnabledOnWeb, 1);
    EXPECT_EQ(ctx->GetVirtualBackgroundOptions().isSettingLockedOnWeb, 2);
    EXPECT_EQ(ctx->GetSelectedVirtualBackgroundID(), "bg-2");
    EXPECT_EQ(ctx->IsImmersiveCutOut(), 1);
    EXPECT_EQ(ctx->IsEnableGreenScreen(), 1);
    EXPECT_EQ(ctx->GetVirtualBackgroundList().size(), 3u);

    order.clear();
    ctx->ClearVirtualBackgroundList();
    // Clearing posts all five names, in contrast to an empty record, which posts two. It also
    // resets the web enforcement flag that the record setter preserves.
    EXPECT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), "kvoVirtualBackgroundOptions");
    EXPECT_EQ(order.back(), "kvoVirtualBackgroundItemList");
    EXPECT_EQ(ctx->GetVirtualBackgroundOptions().isFeatureOn, 0);
    EXPECT_EQ(ctx->GetVirtualBackgroundOptions().isForceEnabledOnWeb, 0);
    EXPECT_TRUE(ctx->GetSelectedVirtualBackgroundID().empty());
    EXPECT_EQ(ctx->IsImmersiveCutOut(), 0);
    EXPECT_TRUE(ctx->GetVirtualBackgroundList().empty());
    RoomCenter()->RemoveObserver(this);
}

TEST_F(PreMeetingContext, NetworkCameraSelection) {
    KvoProbe<Pmx::OptionalField<KRCWhiteboardCamera>> probe("kvoSelectedNetworkWBC");
    // Wraps a bare state number in a camera, the camera in an info record and the record in an
    // optional, since the updater takes the outermost form.
    auto Info = [](int state) {
        KRCWhiteboardCameraInfo info;
        KRCWhiteboardCamera camera;
        camera.statusType = state;
        info.camera = camera;
        return Pmx::OptionalField<KRCWhiteboardCameraInfo>(info);
    };
    ctx->SetNetworkWhiteboardCameraList(std::vector<KRCWhiteboardCamera>(2));

    // States 1 and 2 make the camera the selected one; 0 and 3 leave nothing selected, even though
    // the info still holds a camera.
    const std::pair<int, bool> states[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto &[state, selected] : states) {
        SCOPED_TRACE(state);
        const size_t before = probe.posts.size();
        ctx->UpdateNetworkCameraInfo(Info(state));
        // Exactly one post per update is expected, including the first row, where the selection is
        // absent both before and after. The notification is therefore sent on each of these
        // updates, not just on a change.
        ASSERT_EQ(probe.posts.size(), before + 1);
        EXPECT_EQ(probe.posts.back().newValue.has_value(), selected);
        EXPECT_EQ(ctx->GetSelectedNetworkWBC().has_value(), selected);
    }
    KRCWhiteboardCameraInfo noCamera;
    ctx->UpdateNetworkCameraInfo(noCamera);
    EXPECT_FALSE(probe.posts.back().newValue.has_value());
    EXPECT_EQ(ctx->GetNetworkWhiteboardCameraList().size(), 2u) << "kept while the info is present";

    // Selects a camera again so that the next post has a present old value. Withdrawing the whole
    // info then clears the selection and the camera list, whereas an info without a camera leaves
    // the list in place.
    ctx->UpdateNetworkCameraInfo(Info(2));
    ctx->UpdateNetworkCameraInfo(Pmx::OptionalField<KRCWhiteboardCameraInfo>());
    EXPECT_TRUE(probe.posts.back().oldValue.has_value());
    EXPECT_FALSE(probe.posts.back().newValue.has_value());
    EXPECT_TRUE(ctx->GetNetworkWhiteboardCameraList().empty());
}

TEST_F(PreMeetingContext, SensorDataMergesMemberByMember) {
    KvoProbe<KRCSensorData> probe("kvoHWSensorData");
    KRCSensorData full;
    full.peopleCount = 4;
    full.carbonDioxide = 600;
    full.temperature = 21.5;
    full.humidity = 40;
    ctx->SetSensorData(full);

    // Sets one member and leaves the rest absent. Absent means "no new reading" to the setter, so
    // the earlier carbon dioxide, temperature and humidity values must survive.
    KRCSensorData onlyFirst;
    onlyFirst.peopleCount = 6;
    ctx->SetSensorData(onlyFirst);
    const KRCSensorData &merged = ctx->GetSensorData();
    EXPECT_EQ(merged.peopleCount.Get(), 6);
    EXPECT_DOUBLE_EQ(merged.carbonDioxide.Get(), 600);
    EXPECT_DOUBLE_EQ(merged.temperature.Get(), 21.5);
    EXPECT_DOUBLE_EQ(merged.humidity.Get(), 40);
    EXPECT_FALSE(merged.vocs.has_value());

    ASSERT_EQ(probe.posts.size(), 2u);
    EXPECT_EQ(probe.posts[1].oldValue.peopleCount.Get(), 4);
    EXPECT_EQ(probe.posts[1].newValue.peopleCount.Get(), 6);
    // The post carries the merged record and not the argument: humidity is present although the
    // second call left it out. An observer can use the new value without keeping earlier ones.
    EXPECT_TRUE(probe.posts[1].newValue.humidity.has_value());
    EXPECT_FALSE(probe.posts[0].oldValue.peopleCount.has_value());
}

// ---- Meeting list refresh

// A refresh replaces the result and the items in the room's order; a meeting checked in here keeps its
// check-in when the room's copy of it (same unique id) says otherwise, and only then.
TEST_F(PreMeetingContext, MeetingListRefreshKeepsLocalCheckIns) {
    // No unique id is assigned here. The items share one start time, so within the first refresh
    // the meeting number is what tells them apart.
    auto item = [](const char *number, const char *checkIn) {
        KRCMeetingItem i;
        i.meetingNumber = number;
        i.startTime = "2026-12-29T10:00:00Z";
        i.checkInStatus = checkIn;
        return i;
    };
    // Flattens the list to text such as "111=1;222=0;", so that one string comparison covers
    // order, membership and check-in state.
    auto statuses = [](const KRCMeetingList &list) {
        std::string out;
        for (const KRCMeetingItem &i : list.meetingItems)
            out += i.meetingNumber.str() + "=" + i.checkInStatus.str() + ";";
        return out;
    };
    KRCMeetingList stored;
    // The text "1" marks a local check-in. The "11" entry guards against a test for a leading "1",
    // which would wrongly treat 444 as checked in.
    stored.meetingItems = {item("111", "1"), item("222", "0"), item("333", "1"), item("444", "11")};
    KRCMeetingList fresh;
    fresh.result = 7;
    // 111 lost its check-in on the room, 222 was not checked in here, 555 is new, 444's old text was not "1",
    // and 333 is gone.
    fresh.meetingItems = {item("555", "0"), item("222", "2"), item("111", "0"), item("444", "")};
    RefreshMeetingList(stored, fresh);
    EXPECT_EQ(stored.result, 7);
    // The order is that of the fresh list. Meeting 111 had "1" here and "0" from the room, so it
    // keeps "1"; 222 had "0" here and takes the room's "2"; 444 takes the room's text, and 333 is
    // dropped.
    EXPECT_EQ(statuses(stored), "555=0;222=2;111=1;444=;");

    // The same meeting at another start time is another meeting.
    KRCMeetingItem moved = item("111", "0");
    moved.startTime = "2026-12-29T11:00:00Z";
    fresh.meetingItems = {moved};
    RefreshMeetingList(stored, fresh);
    // The stored 111 still had "1" from the first refresh, but at ten o'clock. The item at eleven
    // does not match it, so the room's "0" stands.
    EXPECT_EQ(statuses(stored), "111=0;");
}
