// The application's sinks of the public services and helpers: a null sink is ignored, a sink registered twice or
// removed without being registered is logged once under the object's own class name, and the others keep their
// order; each object's two lines end as its own lines do (with a closing blank, or with the text). A round of calls
// runs over the list as it was when the round began, so a sink may deregister itself and register another from inside
// its callback: every sink of the round is called once, the new one from the next round on, behind the others.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/IKRCHWIOHelper.h"
#include "PhoneCallService.h"
#include "ProAVService.h"
#include "SdkFixture.h"
#include "ServiceComponents/BYODHelper.h"
#include "ServiceComponents/BreakoutRoomHelper.h"
#include "ServiceComponents/CalibrationHelper.h"
#include "ServiceComponents/ClosedCaptionHelper.h"
#include "ServiceComponents/CloudWhiteboardHelper.h"
#include "ServiceComponents/ContactHelper.h"
#include "ServiceComponents/ControlSystemHelper.h"
#include "ServiceComponents/DanteOutputHelper.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/MeetingAudioHelper.h"
#include "ServiceComponents/MeetingChatHelper.h"
#include "ServiceComponents/MeetingListHelper.h"
#include "ServiceComponents/MeetingQAHelper.h"
#include "ServiceComponents/MeetingReactionEmojiHelper.h"
#include "ServiceComponents/MeetingShareHelper.h"
#include "ServiceComponents/MeetingVideoHelper.h"
#include "ServiceComponents/MeetingViewLayoutHelper.h"
#include "ServiceComponents/MeetingWebinarHelper.h"
#include "ServiceComponents/NDIHelper.h"
#include "ServiceComponents/RecordingHelper.h"
#include "ServiceComponents/SmartTagHelper.h"
#include "ServiceComponents/VirtualBackgroundHelper.h"
#include "ServiceComponents/WaitingRoomHelper.h"
#include "ServiceComponents/WebinarBreakoutRoomHelper.h"
#include "SettingService.h"

namespace public_sink_lists_test {

using namespace KRCSDK;

namespace {

// This is the one sink type here with behaviour of its own. The table of cases uses it like the
// other sinks, with no hook set, while the callback test gives each instance its own hook to
// change the sink list or to note the order of calls.
struct HwioSink : IHWIOHelperSink {
    // Left empty, the hook is skipped. It receives the sink it was called on, so one lambda can be
    // given to several sinks and still tell which of them was reached.
    std::function<void(HwioSink &)> onResult;
    int results = 0;
    void OnHWIOListDevicesResult(int, const HWIOInfo &) override {}
    // The count goes up before the hook runs, so it is already right if the hook takes this sink
    // off the list. Result code and configuration are ignored; only the fact of the call matters
    // to the test.
    void OnHWIOConfigureDeviceResult(int, const HWIODeviceConfiguration &) override {
        ++results;
        if (onResult) onResult(*this);
    }
    void OnHWIOAssignDeviceResult(int, const HWIOAssignDeviceInfo &) override {}
    void OnHWIODeviceUpdated(const HWIODeviceUpdate &) override {}
    void OnHWIOServiceStatusUpdated(bool) override {}
    void OnHWIOSetVideoConvertPreferenceResult(int, const HWIOVideoConvertPreference &) override {}
};

// The cases only register and deregister this type, so its callbacks have empty bodies: a call
// that did come in would leave no trace in the test.
struct DanteSink : IDanteOutputHelperSink {
    void OnCreateLocalNetworkAudioDevice(int, const LocalNetworkAudioDeviceInfo &) override {}
    void OnDestroyLocalNetworkAudioDevice(int) override {}
    void OnLocalNetworkAudioDeviceError(const NetworkAudioError &) override {}
    void OnLocalNetworkAudioDeviceInfoNotification(const LocalNetworkAudioDeviceInfo &) override {}
    void OnBindUserAudioConnectionSuccess(const Connections &) override {}
    void OnBindUserAudioConnectionError(int, int, const Channel &, AudioSignalType) override {}
    void OnUnbindUserAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindUserAudioConnectionError(int, int, AudioSignalType) override {}
    void OnBindMixedAudioConnectionSuccess(const Connections &) override {}
    void OnBindMixedAudioConnectionError(int, const Channel &, AudioSignalType) override {}
    void OnUnbindMixedAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindMixedAudioConnectionError(int, AudioSignalType) override {}
    void OnUnbindAllAudioConnection(int, const Connections &) override {}
    void OnListAllAudioConnection(int, const Connections &) override {}
    void OnUpdateAudioConnection(const Connections &) override {}
    void OnUnbindChannelAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindChannelAudioConnectionError(int, const Channel &) override {}
    void OnListAllUnbindChannel(int, const std::vector<LocalNetworkAudioChannelInfo> &) override {}
    void OnBindShareContentAudioConnectionSuccess(const Connections &) override {}
    void OnBindShareContentAudioConnectionError(int, const Channel &, AudioSignalType) override {}
    void OnUnbindShareContentAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindShareContentAudioConnectionError(int, AudioSignalType) override {}
};
struct NdiSink : INDIHelperSink {
    void OnNDIUsageSettingsNotification(const NDIUsageSettings &) override {}
    void OnNDIUsageNotification(const NDIUsageInfo &) override {}
    void OnNDIAvailableSourcesNotification(const std::vector<NDISource> &) override {}
    void OnNDIDeviceListNotification(const std::vector<Device> &) override {}
    void OnPersistentNDISourcesNotification(const std::vector<NDIPinnedSource> &) override {}
};
struct ProAvSink : IProAVServiceSink {
    void OnProAVVideoOverlaySettingsNotification(const ProAVVideoOverlaySettings &) override {}
    void OnProAVUnassignedBehaviorNotification(const ProAVUnassignedBehavior &) override {}
};
struct ControlSystemSink : IControlSystemHelperSink {
    void OnKRCSEnabledNotification(bool) override {}
    void OnKRCSDeviceListNotification(int, const ControlSystemDeviceList &) override {}
    void OnKRCSSceneListNotification(const std::vector<ControlSystemSceneInfo> &) override {}
};
struct CalibrationSink : ICalibrationHelperSink {
    void OnDirectorCalibrationNotification(const DirectorCalibrationNot &) override {}
    void OnIntelligentDirectorCalibrationStatusChanged(int, const std::vector<IDCalibrationAction> &,
                                                       const std::vector<IDCalibrationAction> &) override {}
    void OnCameraBoundaryNotification(const CameraBoundaryNot &) override {}
    void OnCameraBoundaryConfigurationStatusChanged(int, const std::vector<CBConfigurationAction> &,
                                                    const std::vector<CBConfigurationAction> &) override {}
};
// This sink overrides nothing, and Of creates it as a plain local variable, so its interface must
// have no pure virtual methods. Should the interface gain one, the instantiation in the table of
// cases stops compiling until an override is added here. The same holds for the other sinks below
// with an empty body.
struct ContactSink : IContactHelperSink {};
struct BreakoutSink : IBreakoutRoomHelperSink {};
struct SettingSink : ISettingServiceSink {};
struct PhoneSink : IPhoneCallServiceSink {};
struct BYODSink : IBYODHelperSink {};
struct MeetingListSink : IMeetingListHelperSink {
    void OnUpdateMeetingList(ListMeetingResult, const std::vector<MeetingItem> &) override {}
    void OnUpdatedScheduleCalendarEventNotification(ScheduleCalendarEventResult) override {}
    void OnUpdatedDeleteCalendarEventNotification(DeleteCalendarEventResult) override {}
    void OnShowUpcomingMeetingAlertResult(int, const MeetingItem &) override {}
    void OnCloseUpcomingMeetingAlertResult(int) override {}
    void OnShowAutoReleaseMeetingAlertNotification(const MeetingItem &) override {}
};

struct AudioSink : IMeetingAudioHelperSink {};
struct VideoSink : IMeetingVideoHelperSink {};
struct ShareSink : IMeetingShareHelperSink {};
struct ViewLayoutSink : IMeetingViewLayoutHelperSink {};
struct ClosedCaptionSink : IClosedCaptionHelperSink {};
struct VirtualBackgroundSink : IVirtualBackgroundHelperSink {};
struct CloudWhiteboardSink : ICloudWhiteboardHelperSink {};
struct RecordingSink : IRecordingHelperSink {};
struct ChatSink : IMeetingChatHelperSink {};
struct QASink : IMeetingQAHelperSink {};
struct SmartTagSink : ISmartTagHelperSink {};
struct WaitingRoomSink : IWaitingRoomHelperSink {};
struct ReactionEmojiSink : IMeetingReactionEmojiHelperSink {};
struct WebinarSink : IMeetingWebinarHelperSink {};
struct WebinarBreakoutSink : IWebinarBreakoutRoomHelperSink {};

// One row of the table: the exact texts expected in the log and the calls that should produce
// them. The object and sink types are hidden inside the function, which lets rows for unrelated
// classes stand in one array.
struct Case {
    // The pointer is kept without a copy, so it has to point at a string that lives as long as the
    // row; the rows pass literals. It also names the trace and the room of the case.
    const char *className;
    // The two level-4 lines: a sink registered twice, and one removed without being registered.
    std::string addLine, removeLine;
    // Makes the object for the room and runs: register null, A, B, A again; deregister A, A again, null; register A.
    // Returns whether every call answered 0.
    std::function<bool(const std::string &room)> run;
};

// The lines name the class and end with a blank, or (lineEnd "") with the text.
template <typename Object, typename Sink> Case Of(const char *className, const std::string &lineEnd = " ") {
    // A std::string is needed here because two plain literals cannot be joined with +. With
    // "CHWIOHelper" and the default ending, the first line becomes "KRC_THIRDPARTY_SDK: AddSink
    // [CHWIOHelper::AddSink] The callback has been registered! " with one blank at its end.
    const std::string name = className;
    return {
        className, "KRC_THIRDPARTY_SDK: AddSink [" + name + "::AddSink] The callback has been registered!" + lineEnd,
        "KRC_THIRDPARTY_SDK: RemoveSink [" + name + "::RemoveSink] Failed to find the specified callback!" + lineEnd,
        [](const std::string &room) {
            // The object is made only when the case runs, not while the table is built, so
            // whatever its creation logs falls into the capture of its own case. The name
            // CreateHelper is needed on every class in the table, services included.
            const std::shared_ptr<Object> object = Object::CreateHelper(room);
            Sink a, b;
            // A typed null pointer makes the call the same one that &a makes, through the same
            // parameter type.
            Sink *none = nullptr;
            // A braced list is evaluated from left to right, so the order written is the order of
            // the calls. The list of sinks goes: nothing, A, A B, then the second A is refused
            // with the add line; B, then the second removal of A finds nothing and gives the
            // remove line; the null changes nothing, and A goes in again behind B. Swapping
            // entries would change which call is the repeated one.
            const KRCSDKError answers[] = {
                object->RegisterSink(none),   object->RegisterSink(&a),   object->RegisterSink(&b),
                object->RegisterSink(&a),     object->DeregisterSink(&a), object->DeregisterSink(&a),
                object->DeregisterSink(none), object->RegisterSink(&a),
            };
            // The answers are looked at only after all eight calls were made, so a wrong answer
            // early on does not cut the sequence short and the log lines can still be compared.
            // The repeated and the unknown sink must answer success as well, although they are
            // logged.
            for (KRCSDKError answer : answers)
                if (answer != KRCSDKErrorSuccess) return false;
            return true;
        }};
}

class PublicSinkLists : public krctest::SdkFixture {};

TEST_F(PublicSinkLists, ARepeatedOrUnknownSinkIsLoggedOnceUnderTheObjectsClassName) {
    // Each row pairs a class with a sink type that its RegisterSink accepts. The texts are
    // compared exactly, so a row with "" fails if its class writes a closing blank, and the other
    // way round. Rows do not depend on each other, because each runs in a room of its own name; a
    // new class needs only a new row.
    const Case cases[] = {
        Of<CHWIOHelper, HwioSink>("CHWIOHelper"),
        Of<CDanteOutputHelper, DanteSink>("CDanteOutputHelper"),
        Of<CNDIHelper, NdiSink>("CNDIHelper"),
        Of<CProAVService, ProAvSink>("CProAVService"),
        Of<CControlSystemHelper, ControlSystemSink>("CControlSystemHelper"),
        Of<CCalibrationHelper, CalibrationSink>("CCalibrationHelper"),
        Of<CContactHelper, ContactSink>("CContactHelper"),
        Of<CBreakoutRoomHelper, BreakoutSink>("CBreakoutRoomHelper"),
        Of<CSettingService, SettingSink>("CSettingService"),
        Of<CPhoneCallService, PhoneSink>("CPhoneCallService"),
        Of<CMeetingListHelper, MeetingListSink>("CMeetingListHelper"),
        Of<CBYODHelper, BYODSink>("CBYODHelper", ""),
        Of<CMeetingAudioHelper, AudioSink>("CMeetingAudioHelper"),
        Of<CMeetingVideoHelper, VideoSink>("CMeetingVideoHelper", ""),
        Of<CMeetingShareHelper, ShareSink>("CMeetingShareHelper"),
        Of<CMeetingViewLayoutHelper, ViewLayoutSink>("CMeetingViewLayoutHelper"),
        Of<CClosedCaptionHelper, ClosedCaptionSink>("CClosedCaptionHelper", ""),
        Of<CVirtualBackgroundHelper, VirtualBackgroundSink>("CVirtualBackgroundHelper", ""),
        Of<CCloudWhiteboardHelper, CloudWhiteboardSink>("CCloudWhiteboardHelper", ""),
        Of<CRecordingHelper, RecordingSink>("CRecordingHelper", ""),
        Of<CMeetingChatHelper, ChatSink>("CMeetingChatHelper"),
        Of<CMeetingQAHelper, QASink>("CMeetingQAHelper", ""),
        Of<CSmartTagHelper, SmartTagSink>("CSmartTagHelper"),
        Of<CWaitingRoomHelper, WaitingRoomSink>("CWaitingRoomHelper"),
        Of<CMeetingReactionEmojiHelper, ReactionEmojiSink>("CMeetingReactionEmojiHelper"),
        Of<CMeetingWebinarHelper, WebinarSink>("CMeetingWebinarHelper"),
        // The general sinks of the webinar's breakout rooms: the lines carry the text alone.
        [] {
            // The calls made by Of are kept and just the two texts are replaced, since this class
            // writes no name in brackets. The new texts still begin with "AddSink " and
            // "RemoveSink ", which is what the sorting of log lines below goes by.
            Case c = Of<CWebinarBreakoutRoomHelper, WebinarBreakoutSink>("CWebinarBreakoutRoomHelper");
            c.addLine = "KRC_THIRDPARTY_SDK: AddSink The callback has been registered! ";
            c.removeLine = "KRC_THIRDPARTY_SDK: RemoveSink Failed to find the specified callback! ";
            return c;
        }(),
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        // A new capture for each case, begun before the run, keeps the lines of earlier rows out
        // of this row's counts.
        logging::ScopedLogCapture log;
        // A failed answer does not end the case: the log is compared too, which shows which part
        // went wrong. The room is, for example, "sinks of CHWIOHelper", so no two rows share one.
        EXPECT_TRUE(c.run(std::string("sinks of ") + c.className));
        // The null sink and the re-registration after removal say nothing.
        std::vector<std::string> added, removed;
        // Lines are sorted by how they begin, so whatever else the object logs while it is created
        // or called is passed over.
        for (const logging::ScopedLogCapture::Line &line : log.Lines()) {
            // With a start position of 0, rfind can match at the very beginning only, so comparing
            // its result with 0 asks whether the text starts with the prefix. A line that merely
            // mentions AddSink further on is not counted.
            std::vector<std::string> *into = line.text.rfind("KRC_THIRDPARTY_SDK: AddSink ", 0) == 0      ? &added
                                             : line.text.rfind("KRC_THIRDPARTY_SDK: RemoveSink ", 0) == 0 ? &removed
                                                                                                          : nullptr;
            if (!into) continue;
            into->push_back(line.text);
            EXPECT_EQ(line.level, 4) << line.text;
        }
        // Comparing whole lists checks number and text together: no line, a second line or a
        // different ending all fail. A line written for the null sink, or for A coming back after
        // its removal, would show here as an extra entry.
        EXPECT_EQ(added, std::vector<std::string>{c.addLine});
        EXPECT_EQ(removed, std::vector<std::string>{c.removeLine});
    }
}

// The two rounds work out as follows. The first runs over first and second; first takes itself out
// and adds late, which leaves second and late in the list, yet second is still reached. The second
// round runs over second and late, in that order.
TEST_F(PublicSinkLists, ASinkMayDeregisterItselfAndRegisterAnotherInsideItsCallback) {
    const std::shared_ptr<CHWIOHelper> helper = CHWIOHelper::CreateHelper("sinks in their callbacks");
    // The helper is itself a sink of the core. Calling its callback through this base plays the
    // part of an answer from the room, which the helper then passes on to the registered
    // application sinks.
    KRC::IKRCHWIOHelperSink &core = *helper; // the face through which the room's answers arrive
    HwioSink first, second, late;
    // This changes the list in the middle of a round. Were the live list walked by index, taking
    // out first would move second to place 0 and the round, going on to place 1, would skip it and
    // call late instead. The counts after the round catch both errors.
    first.onResult = [&](HwioSink &self) {
        helper->DeregisterSink(&self);
        helper->RegisterSink(&late);
    };
    // The order of these two registrations matters: first has to be called before second, or the
    // change of the list would come after second had already been served.
    ASSERT_EQ(helper->RegisterSink(&first), KRCSDKErrorSuccess);
    ASSERT_EQ(helper->RegisterSink(&second), KRCSDKErrorSuccess);

    core.OnHWIOConfigureDeviceResult(0, {});
    EXPECT_EQ(first.results, 1);
    EXPECT_EQ(second.results, 1);
    EXPECT_EQ(late.results, 0) << "registered during the round: from the next round on";

    std::vector<const HwioSink *> order;
    // Both hooks are copies of one lambda and write to the same list. They are set after the first
    // round, so the list holds the calls of the second round alone.
    late.onResult = second.onResult = [&](HwioSink &self) { order.push_back(&self); };
    core.OnHWIOConfigureDeviceResult(0, {});
    EXPECT_EQ(first.results, 1) << "deregistered";
    EXPECT_EQ(second.results, 2);
    EXPECT_EQ(late.results, 1);
    // The list is compared by address, so it proves both the order and that first was not called:
    // the expected entries are second and then late.
    EXPECT_EQ(order, (std::vector<const HwioSink *>{&second, &late}));
}

} // namespace

} // namespace public_sink_lists_test
