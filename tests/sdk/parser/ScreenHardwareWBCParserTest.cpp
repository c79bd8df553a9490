// Screen, hardware and whiteboard-camera messages in, posted records out, through the manager's
// routes: each table holds the complete message, empty and partial ones, and out-of-range values.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCBYODRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomNoticeRecords.h"
#include "Util/KRCUpgradeDeviceRomRecords.h"

namespace screen_hardware_wbc_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// RunCase gives this id to the manager and also fetches the notification centre with it, so the
// observer listens in the same room the parser posts for.
constexpr const char *kRoom = "room-screens";

// One table row: how to build the message, which channel to watch and what must come out. Rows
// fill the fields by position, so a new field belongs at the end with a default, as neverLogged
// has, or the rows stop lining up.
struct Case {
    const char *name;
    // RunCase observes this channel alone, so a post on another channel leaves the count at 0.
    const char *channel;
    // Fills the envelope's notification or response; true for a response.
    std::function<bool(pb::PTNotificationProto &, pb::PTResponseProto &)> build;
    const char *event; // nullptr: nothing may be posted
    // Compared with messageType: 3 in the rows that post from a notification, 2 in those that post
    // from a response. Rows with a null event put 0 here, and it is not compared.
    int kind;
    // May be empty: rows that expect no post pass nullptr, which RunCase tests for before calling.
    std::function<void(const KRCMessage *)> check; // runs while the post runs
    // Pieces of log text that must all turn up while the message is parsed; an empty list asks for
    // nothing.
    std::vector<const char *> logLines;
    // Text that must not turn up in the log. Being last and defaulted, it can be left out of a
    // row.
    const char *neverLogged = nullptr;
};

// Runs one row from start to end: observe the channel, build the message, parse it by the matching
// route, then compare the return value, the number of posts and the log with the row. The content
// of the record is checked earlier, inside the observer, because the posted message is at hand
// there.
void RunCase(const Case &c) {
    // Adds the row's name to failures reported below, including those from the observer and the
    // row's check.
    SCOPED_TRACE(c.name);
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    // Counts the posts, and its address is also passed as the observer argument of AddObserver.
    // The lambda captures it by reference, so the observer must not be called once this function
    // has returned.
    int posts = 0;
    auto *centre = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom);
    centre->AddObserver(c.channel, &posts, [&](KRCNotification *n) {
        const KRCMessage *message = RoomMessageFrom(n);
        // Counted before the assertion, because a failed ASSERT leaves the lambda at once and the
        // post would otherwise be missing from the total.
        ++posts;
        ASSERT_NE(message, nullptr);
        // A post in a row that expects none is not compared here; the count after parsing reports
        // it.
        if (c.event) {
            EXPECT_EQ(message->eventName, c.event);
            EXPECT_EQ(message->messageType, c.kind);
        }
        if (c.check) c.check(message);
    });
    // Must exist before the parse call, since the lines looked for below are written during
    // parsing.
    logging::ScopedLogCapture log;
    pb::PTNotificationProto notification;
    pb::PTResponseProto response;
    // Both envelopes are handed to the row, which fills one and says by its return value which of
    // the two to parse.
    const bool isResponse = c.build(notification, response);
    const bool handled =
        isResponse ? manager.ParsePTResponseProto(response) : manager.ParsePTNotificationProto(notification);
    // The manager's return value has to agree with the posting: true when a record is expected,
    // false when the message is refused.
    EXPECT_EQ(handled, c.event != nullptr);
    // Exactly one post is wanted, so a record posted twice fails as well as one that never comes.
    EXPECT_EQ(posts, c.event ? 1 : 0);
    for (const char *line : c.logLines)
        EXPECT_TRUE(log.Contains(line)) << line;
    if (c.neverLogged) {
        EXPECT_FALSE(log.Contains(c.neverLogged));
    }
    // The centre manager is shared by the whole process, so it is cleaned up before the next row
    // registers its own observer. The ASSERT above leaves just the lambda, so a failed one does
    // not skip this call.
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
}

using parsertest::CaseName;

// Gives a check a reference it can read even when the message holds no payload of type T. This
// function returns a value, so it cannot use ASSERT; it records the failure and hands back an
// empty T in place of a null dereference.
template <typename T> const T &Payload(const KRCMessage *m) {
    const T *p = RoomMessagePayload<T>(m);
    EXPECT_NE(p, nullptr);
    // For int this is 0, which is also what the stopped screen saver row expects. Such a row still
    // fails on a missing payload, because the null check above has already recorded it.
    static const T empty{};
    return p ? *p : empty;
}

// Stamps the event number on the notification and returns the same object, so a row can go on to
// fill its submessage in one expression. Used alone, it makes an envelope with a type and no
// content.
pb::PTNotificationProto &Pt(pb::PTNotificationProto &n, int event) {
    n.set_type(static_cast<pb::PTRequestProto::PtEvent>(event));
    return n;
}

// The same for a response. Both envelopes take their type from one enum, so a number such as 74
// can arrive as an answer or as a notice and is then parsed by different routes.
pb::PTResponseProto &Res(pb::PTResponseProto &r, int event) {
    r.set_type(static_cast<pb::PTRequestProto::PtEvent>(event));
    return r;
}

// RunCase subscribes by these names, so they must equal the channel names the parsers post on; a
// mismatch would show up as a count of 0.
const char *const kScreen = "nnScreenOperation";
const char *const kHardware = "nnHardware";
const char *const kWBC = "nnNetworkWBC";
const char *const kBYOD = "nnBYOD";

// ---- screens ----

const Case kScreenCases[] = {
    {"screen saver running",
     kScreen,
     [](auto &n, auto &) {
         Pt(n, 25).mutable_screen_saver()->set_is_start(true);
         return false;
     },
     "KRCPtEventScreenSaver",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<int>(m), 1); },
     {"parsing screenSaverNotification, screen saver is running"}},
    {"screen saver stopped",
     kScreen,
     [](auto &n, auto &) {
         // A flag set to false is not the same as an unset flag: this one posts 0, while the next
         // row, which never sets it, posts nothing.
         Pt(n, 25).mutable_screen_saver()->set_is_start(false);
         return false;
     },
     "KRCPtEventScreenSaver",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<int>(m), 0); },
     {"screen saver is stopped"}},
    {"screen saver without its flag",
     kScreen,
     [](auto &n, auto &) {
         // Calling the mutable accessor is enough to make the submessage present. Parsing
         // therefore gets past the message check and stops at the missing flag, which is what the
         // expected log line shows.
         Pt(n, 25).mutable_screen_saver();
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"isStart is absent"}},
    {"screen saver without its message",
     kScreen,
     [](auto &n, auto &) {
         // Just the type is set, so the submessage itself is missing and the log names it instead
         // of the flag.
         Pt(n, 25);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"screenSaver is absent"}},
    {"screen infos, all fields",
     kScreen,
     [](auto &n, auto &) {
         auto *s = Pt(n, 35).mutable_screen_infos();
         // The four values 3, 2, true and 1 all differ from the defaults in the next row (1, 0,
         // false, 0), so a field that is not copied makes the check fail.
         s->set_screen_count(3);
         s->set_cec_adapter_count(2);
         s->set_has_confidence_monitor(true);
         s->set_main_display_position(1);
         return false;
     },
     "KRCPtEventScreenInfos",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCScreenInfosNot>(m);
         EXPECT_EQ(r.screenCount, 3);
         EXPECT_EQ(r.cecAdapterCount, 2);
         EXPECT_TRUE(r.hasConfidenceMonitor);
         EXPECT_EQ(r.mainDisplayPosition, 1);
     },
     {"3 screen(s) detected", "2 screen(s) have CEC adapter attached", "has confidence monitor : true",
      "main display position : 1"}},
    {"screen infos empty keeps the defaults",
     kScreen,
     [](auto &n, auto &) {
         // None of the fields is required here: an empty message still posts, and the record keeps
         // its own defaults.
         Pt(n, 35).mutable_screen_infos();
         return false;
     },
     "KRCPtEventScreenInfos",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCScreenInfosNot>(m);
         // The count stays 1, not 0, when the message carries none. The log must not claim a
         // detected count in that case, hence the row's neverLogged text.
         EXPECT_EQ(r.screenCount, 1);
         EXPECT_EQ(r.cecAdapterCount, 0);
         EXPECT_FALSE(r.hasConfidenceMonitor);
         EXPECT_EQ(r.mainDisplayPosition, 0);
     },
     {},
     "screen(s) detected"},
    {"screen infos absent",
     kScreen,
     [](auto &n, auto &) {
         Pt(n, 35);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"screen_infos is absent"}},
    {"operation time: dim",
     kScreen,
     [](auto &n, auto &) {
         Pt(n, 51).mutable_operation_time_status_updated()->set_should_dim_screen(true);
         return false;
     },
     "KRCPtEventUpdatedOperationTimeStatus",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<int>(m), 1); },
     {"screen should be dim"}},
    {"operation time without its flag",
     kScreen,
     [](auto &n, auto &) {
         // Same rule as for the screen saver: the flag has no default to fall back on, so without
         // it nothing is posted.
         Pt(n, 51).mutable_operation_time_status_updated();
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"should_dim_screen is absent"}},
    {"screen lock with only a pass code: nothing else set, code never logged",
     kScreen,
     [](auto &n, auto &) {
         // The same digits are the row's neverLogged text, so the code must reach the record and
         // stay out of the log.
         Pt(n, 89).mutable_screen_lock_status()->mutable_status()->set_pass_code("97531");
         return false;
     },
     "KRCPtEventScreenLockStatus",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCScreenLockStatus>(m);
         EXPECT_EQ(r.passCode.value_or(""), "97531");
         // Fails if even one of the six is set. Absent fields must stay empty instead of turning
         // into 0, so that a receiver can tell "not sent" from "off".
         EXPECT_FALSE(r.screenLockEnabled.has_value() || r.screenLocked.has_value() || r.lockTimeOut.has_value() ||
                      r.digitalScreensaverEnabled.has_value() || r.skipSetUpPinCode.has_value() ||
                      r.cancelIncomingSharing.has_value());
     },
     {},
     "97531"},
    {"screen lock with every flag",
     kScreen,
     [](auto &n, auto &) {
         auto *s = Pt(n, 89).mutable_screen_lock_status()->mutable_status();
         s->set_enable_screen_lock(true);
         s->set_lock_screen(true);
         s->set_lock_timeout(600);
         s->set_enable_digital_screensaver(true);
         s->set_skip_pin_code_setup(true);
         // This field arrives as cancelIncomingSharing. It is the one flag set to false, so a
         // parser that stored 1 for whatever is present, or mixed up two flags, would be noticed.
         s->set_extra_flag(false);
         return false;
     },
     "KRCPtEventScreenLockStatus",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCScreenLockStatus>(m);
         // The fallback -1 is neither 0 nor 1, so a missing value can pass for neither state. This
         // matters most for cancelIncomingSharing below, where 0 is the expected value.
         EXPECT_EQ(r.screenLockEnabled.value_or(-1), 1);
         EXPECT_EQ(r.screenLocked.value_or(-1), 1);
         EXPECT_EQ(r.lockTimeOut.value_or(0), 600u);
         EXPECT_EQ(r.digitalScreensaverEnabled.value_or(-1), 1);
         EXPECT_EQ(r.skipSetUpPinCode.value_or(-1), 1);
         EXPECT_EQ(r.cancelIncomingSharing.value_or(-1), 0);
         EXPECT_FALSE(r.passCode.has_value());
     },
     {}},
    {"screen lock without status",
     kScreen,
     [](auto &n, auto &) {
         // The outer message is present but the status inside it is not; the two levels are
         // checked apart and log different lines, as the next row shows.
         Pt(n, 89).mutable_screen_lock_status();
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"status is absent"}},
    {"screen lock absent",
     kScreen,
     [](auto &n, auto &) {
         Pt(n, 89);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"screen lock status notification is absent"}},
    {"shutdown, not restart",
     kScreen,
     [](auto &n, auto &) {
         // An explicit false is a valid answer and is posted as 0; leaving the flag out, as in the
         // next row, stops the post.
         Pt(n, 76).mutable_shut_down_os()->set_restart_os(false);
         return false;
     },
     "KRCPtEventShutdownOS",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCShutdownOSNot>(m).restartOS, 0); },
     {"Parse ShutdownOS Done, restartOS = 0"}},
    {"shutdown without its flag",
     kScreen,
     [](auto &n, auto &) {
         Pt(n, 76).mutable_shut_down_os();
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"restart_os is absent!"}},
    {"calibration answer with its request",
     kScreen,
     [](auto &, auto &r) {
         auto *d = Res(r, 34).mutable_adjust_screens()->mutable_data();
         d->set_current_screen(2);
         // 9 lies beyond the three screens set below, yet the record is still expected, so this
         // value does not hold the answer back.
         d->set_position_of_current_screen(9);
         d->set_quantity_of_screens(3);
         // The response carries back the request it answers. The id and the action of the record
         // come from here, the screen numbers from the data above.
         auto *req = r.mutable_pt_request_data();
         req->set_request_id("ctl@1");
         req->mutable_identify_screen()->set_action(pb::AdjustScreensREQ::CONFIDENCE_MONITOR_IDENTIFY);
         // True sends the row through ParsePTResponseProto, which is why its kind is 2.
         return true;
     },
     "KRCPtEventAdjustScreens",
     2,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCAdjustScreensRes>(m);
         // The row sets no result, and the record is expected to report 0 all the same.
         EXPECT_EQ(r.result, 0);
         EXPECT_EQ(r.requestID, "ctl@1");
         EXPECT_EQ(r.currentScreen, 2);
         EXPECT_EQ(r.quantityOfScreens, 3);
         // Stops the check before value() is called on an empty optional, which would throw.
         ASSERT_TRUE(r.action.has_value());
         EXPECT_EQ(r.action.value(), KRCScreenSequenceCalibrationActionConfidenceIdentify);
     },
     {"calibrateScreenSequence, 2 of 3 screens"}},
    {"calibration answer without request: no id, no action, -1 for absent numbers",
     kScreen,
     [](auto &, auto &r) {
         // The data message is required but its fields are not, and the carried-back request may
         // be missing altogether.
         Res(r, 34).mutable_adjust_screens()->mutable_data();
         return true;
     },
     "KRCPtEventAdjustScreens",
     2,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCAdjustScreensRes>(m);
         EXPECT_TRUE(r.requestID.empty());
         // Absent numbers become -1, which keeps them apart from a real 0; the log line prints the
         // same -1.
         EXPECT_EQ(r.currentScreen, -1);
         EXPECT_EQ(r.quantityOfScreens, -1);
         EXPECT_FALSE(r.action.has_value());
     },
     {"calibrateScreenSequence, -1 of -1 screens"}},
    {"calibration answer with step 7: no action",
     kScreen,
     [](auto &, auto &r) {
         Res(r, 34).mutable_adjust_screens()->mutable_data()->set_current_screen(1);
         auto *req = r.mutable_pt_request_data();
         req->set_request_id("ctl@2");
         // 7 matches no known step. The answer is still posted with its action left empty, whereas
         // a request with no step at all, two rows below, is refused.
         req->mutable_identify_screen()->set_action(static_cast<pb::AdjustScreensREQ::AdjustScreensType>(7));
         return true;
     },
     "KRCPtEventAdjustScreens",
     2,
     [](const KRCMessage *m) { EXPECT_FALSE(Payload<KRCAdjustScreensRes>(m).action.has_value()); },
     {}},
    {"calibration answer without data",
     kScreen,
     [](auto &, auto &r) {
         Res(r, 34).mutable_adjust_screens();
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"data is absent"}},
    {"calibration answer whose request lacks its step",
     kScreen,
     [](auto &, auto &r) {
         // The data is valid here, so the refusal comes from the request. Leaving the request out
         // is allowed, but one that is present must have both its id and its step.
         Res(r, 34).mutable_adjust_screens()->mutable_data();
         auto *req = r.mutable_pt_request_data();
         req->set_request_id("ctl@3");
         req->mutable_identify_screen();
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"action is absent"}},
    {"calibration answer whose request lacks its id",
     kScreen,
     [](auto &, auto &r) {
         Res(r, 34).mutable_adjust_screens()->mutable_data();
         // The step is valid and just the id is missing, so this row pins down the id check alone.
         r.mutable_pt_request_data()->mutable_identify_screen()->set_action(pb::AdjustScreensREQ::ADJUST_SCREENS_START);
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"request_id is absent"}},
};

// ---- hardware ----

pb::PTResponseProto &UpgradeRes(pb::PTResponseProto &r) {
    // Builds the smallest answer that is accepted: a result, a request id and an empty upgrade
    // request. The refusing rows each remove one part from it, so the logged reason can be traced
    // to that part. The result is 3, not 0, so that a value that was never copied is noticed.
    Res(r, 74).mutable_common_res()->set_result(3);
    r.mutable_pt_request_data()->set_request_id("ctl@9");
    r.mutable_pt_request_data()->mutable_device_rom_upgrade();
    return r;
}

const Case kHardwareCases[] = {
    {"upgrade answer: app upgrade with url",
     kHardware,
     [](auto &, auto &r) {
         // UpgradeRes has already created both submessages; the mutable accessors return the
         // existing ones, so the id it set is kept.
         auto *u = UpgradeRes(r).mutable_pt_request_data()->mutable_device_rom_upgrade();
         u->set_event_type(pb::UpgradeDeviceROMREQ::APP_UPGRADE);
         u->set_kalo_cloud_url("https://cloud/x");
         return true;
     },
     "KRCPtEventUpgradeDeviceRom",
     2,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCUpgradeDeviceRomRes>(m);
         EXPECT_EQ(r.result, 3);
         // The record's requestEvent is 69 although the envelope's type is 74, so it is not a copy
         // of the envelope's number.
         EXPECT_EQ(r.requestEvent, 69);
         EXPECT_EQ(r.requestID, "ctl@9");
         ASSERT_TRUE(r.eventType.has_value());
         EXPECT_EQ(r.eventType.value(), KRCUpgradeEventTypeAppUpgrade);
         ASSERT_TRUE(r.cloudUrl.has_value());
         EXPECT_EQ(r.cloudUrl.value(), "https://cloud/x");
     },
     {}},
    {"upgrade answer without event type",
     kHardware,
     [](auto &, auto &r) {
         // Nothing is added to the base: the event type and the url are optional and must stay
         // empty in the record.
         UpgradeRes(r);
         return true;
     },
     "KRCPtEventUpgradeDeviceRom",
     2,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCUpgradeDeviceRomRes>(m);
         EXPECT_FALSE(r.eventType.has_value());
         EXPECT_FALSE(r.cloudUrl.has_value());
     },
     {}},
    {"upgrade answer with event type 0",
     kHardware,
     [](auto &, auto &r) {
         // Type 0 is sent explicitly and must arrive as a present 0. The row before, with no type,
         // must give an empty optional instead.
         UpgradeRes(r).mutable_pt_request_data()->mutable_device_rom_upgrade()->set_event_type(
             pb::UpgradeDeviceROMREQ::NONE);
         return true;
     },
     "KRCPtEventUpgradeDeviceRom",
     2,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCUpgradeDeviceRomRes>(m);
         ASSERT_TRUE(r.eventType.has_value());
         EXPECT_EQ(r.eventType.value(), 0);
     },
     {}},
    {"upgrade answer without the echoed request",
     kHardware,
     [](auto &, auto &r) {
         // Removes the id and the upgrade together; the log is expected to name the request as a
         // whole.
         UpgradeRes(r).clear_pt_request_data();
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"request data is absent"}},
    {"upgrade answer without result",
     kHardware,
     [](auto &, auto &r) {
         // The common_res message stays present and loses just its result, so the check on that
         // field is the one reached.
         UpgradeRes(r).mutable_common_res()->clear_result();
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"result is absent"}},
    {"upgrade answer whose request has no upgrade",
     kHardware,
     [](auto &, auto &r) {
         // The request and its id remain, which separates this refusal from the one where the
         // whole request is gone.
         UpgradeRes(r).mutable_pt_request_data()->clear_device_rom_upgrade();
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"device_rom_upgrade is absent"}},
    {"upgrade notice with only a device id",
     kHardware,
     [](auto &n, auto &) {
         // A single field is enough for a notice, and the other six optionals must stay empty.
         Pt(n, 74).mutable_device_rom_upgrade()->set_device_id("dev-1");
         return false;
     },
     "KRCPtEventUpgradeDeviceRom",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCUpgradeDeviceRomNot>(m);
         ASSERT_TRUE(r.deviceID.has_value());
         EXPECT_EQ(r.deviceID.value(), "dev-1");
         EXPECT_FALSE(r.cloudUrl.has_value());
         EXPECT_FALSE(r.eventType.has_value());
         EXPECT_FALSE(r.newVersion.has_value());
         EXPECT_FALSE(r.newDisplayVersion.has_value());
         EXPECT_FALSE(r.releaseNotes.has_value());
         EXPECT_FALSE(r.extraNumber.has_value());
     },
     {}},
    {"upgrade notice with event type 9 still posts",
     kHardware,
     [](auto &n, auto &) {
         auto *u = Pt(n, 74).mutable_device_rom_upgrade();
         // 9 is not a known event type. It is logged and left empty, but parsing goes on, so the
         // version and the number set below still reach the record.
         u->set_event_type(static_cast<pb::UpgradeDeviceROMNOT::EventType>(9));
         u->set_new_version("2.0");
         // Arrives as extraNumber; a negative value shows that the sign survives the copy.
         u->set_event_value(-4);
         return false;
     },
     "KRCPtEventUpgradeDeviceRom",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCUpgradeDeviceRomNot>(m);
         EXPECT_FALSE(r.eventType.has_value());
         EXPECT_EQ(r.newVersion.value(), "2.0");
         EXPECT_EQ(r.extraNumber.value(), -4);
     },
     {"unknown event type = 9"}},
    {"upgrade notice absent",
     kHardware,
     [](auto &n, auto &) {
         Pt(n, 74);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"device_rom_upgrade notification is absent"}},
    {"sensor data with only a temperature",
     kHardware,
     [](auto &n, auto &) {
         // The expected log text has a comma right after the opening bracket: the separator is
         // written before a field, even before the first one present.
         Pt(n, 91).mutable_hw_sensor_data()->set_temperature(21.5);
         return false;
     },
     "KRCPtEventSensorData",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCSensorData>(m);
         EXPECT_DOUBLE_EQ(r.temperature.value(), 21.5);
         // Readings that were not sent stay empty, since a 0 could be taken for a measured value.
         EXPECT_FALSE(r.peopleCount.has_value());
         EXPECT_FALSE(r.carbonDioxide.has_value());
         EXPECT_FALSE(r.humidity.has_value());
         EXPECT_FALSE(r.vocs.has_value());
     },
     {"parse sensor data : [, temperature = 21.5]"}},
    {"sensor data absent",
     kHardware,
     [](auto &n, auto &) {
         Pt(n, 91);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"hw_sensor_data is absent"}},
    {"hardware status empty: 0 and 0",
     kHardware,
     [](auto &n, auto &) {
         // Unlike the screen saver flag, both flags here fall back to 0, so an empty message is
         // still posted.
         Pt(n, 109).mutable_hardware_status();
         return false;
     },
     "KRCPtEventHardwareStatus",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCHardwareStatus>(m).isMicDisabled, 0);
         EXPECT_EQ(Payload<KRCHardwareStatus>(m).isCameraDisabled, 0);
     },
     {"parsing hardware status notification: isMicDisabled = 0, isCameraDisabled = 0"}},
    {"hardware status: camera disabled",
     kHardware,
     [](auto &n, auto &) {
         // The microphone flag is left unset and must stay 0, which shows that the two flags are
         // not mixed up.
         Pt(n, 109).mutable_hardware_status()->set_is_camera_disabled(true);
         return false;
     },
     "KRCPtEventHardwareStatus",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCHardwareStatus>(m).isCameraDisabled, 1); },
     {"isMicDisabled = 0, isCameraDisabled = 1"}},
    {"hardware status absent",
     kHardware,
     [](auto &n, auto &) {
         Pt(n, 109);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"hardware status is absent"}},
    {"occupancy with neither flag",
     kHardware,
     [](auto &n, auto &) {
         // Missing flags do not stop the post; they become 0 in the record, and the log is where
         // their absence can be seen.
         Pt(n, 143).mutable_room_occupancy();
         return false;
     },
     "KRCPtEventRoomOccupancy",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCRoomOccupancyStatus>(m);
         EXPECT_EQ(r.isPeopleDetected, 0);
         EXPECT_EQ(r.isInMeeting, 0);
         // The parser leaves the room id of the record empty even though the manager was given
         // kRoom.
         EXPECT_TRUE(r.roomID.empty());
     },
     {"occupancy people detected is absent", "in meeting is absent"}},
    {"occupancy: people, not in a meeting",
     kHardware,
     [](auto &n, auto &) {
         // The flags get different values so that a swap would fail. The explicit false gives the
         // same 0 as an absent flag, but it is logged as "in meeting = 0" and not as absent.
         auto *o = Pt(n, 143).mutable_room_occupancy();
         o->set_is_people_detected(true);
         o->set_is_in_meeting(false);
         return false;
     },
     "KRCPtEventRoomOccupancy",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCRoomOccupancyStatus>(m).isPeopleDetected, 1);
         EXPECT_EQ(Payload<KRCRoomOccupancyStatus>(m).isInMeeting, 0);
     },
     {"occupancy people detected = 1", "in meeting = 0"}},
    {"occupancy absent",
     kHardware,
     [](auto &n, auto &) {
         Pt(n, 143);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"room occupancy is absent"}},
};

// ---- whiteboard cameras ----

void Item(pb::KMDeviceItem *item, const char *id, int status) {
    // Fills one camera entry; the name is built from the id, so "c" gives "Cam c". The status is a
    // plain int, cast below, so that a row can pass a value outside the enum.
    item->set_kmd_id(id);
    item->set_kmd_name(std::string("Cam ") + id);
    item->set_kmd_status(static_cast<pb::KMDeviceItem::KMDStatusType>(status));
}

const Case kWBCCases[] = {
    {"list of three in wire order",
     kWBC,
     [](auto &n, auto &) {
         auto *w = Pt(n, 85).mutable_whiteboard_camera();
         w->set_notify_type(pb::KMDeviceNOT::LIST);
         // The ids go in as c, a, b on purpose of order: sorting them by id would put "a" first
         // and break the check on index 0.
         Item(w->add_kmd_list(), "c", 1);
         Item(w->add_kmd_list(), "a", 3); // status out of range stays 0
         Item(w->add_kmd_list(), "b", 2);
         // Index 2 is the third entry, "b", so these two lines must follow the three adds. The
         // other entries have no host, which lets the check tell a missing host from a set one.
         w->mutable_kmd_list(2)->set_kmd_flag(true);
         w->mutable_kmd_list(2)->set_kmd_host("10.0.0.9");
         return false;
     },
     "KRCPtEventWhiteboardCamera",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCWhiteboardCameraNote>(m);
         EXPECT_EQ(r.type, 0);
         // The size is asserted first because the lines below index up to 2.
         ASSERT_EQ(r.wbcs.size(), 3u);
         EXPECT_EQ(r.wbcs[0].kmdId.value(), "c");
         EXPECT_EQ(r.wbcs[0].statusType, 1);
         EXPECT_EQ(r.wbcs[1].kmdId.value(), "a");
         EXPECT_EQ(r.wbcs[1].statusType, 0);
         EXPECT_EQ(r.wbcs[2].statusType, 2);
         EXPECT_EQ(r.wbcs[2].kmdFlag, 1);
         EXPECT_EQ(r.wbcs[2].kmdHost.value(), "10.0.0.9");
         EXPECT_FALSE(r.wbcs[0].kmdHost.has_value());
         EXPECT_FALSE(r.wbcs[0].kmdVender.has_value());
         // A list notice carries no selection, so info stays empty; it is filled by the update
         // rows.
         EXPECT_FALSE(r.info.has_value());
     },
     {}},
    {"empty list",
     kWBC,
     [](auto &n, auto &) {
         // A list with no entries is a valid message and posts an empty vector.
         Pt(n, 85).mutable_whiteboard_camera()->set_notify_type(pb::KMDeviceNOT::LIST);
         return false;
     },
     "KRCPtEventWhiteboardCamera",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCWhiteboardCameraNote>(m).type, 0);
         EXPECT_TRUE(Payload<KRCWhiteboardCameraNote>(m).wbcs.empty());
     },
     {}},
    {"update with a selected camera",
     kWBC,
     [](auto &n, auto &) {
         auto *w = Pt(n, 85).mutable_whiteboard_camera();
         w->set_notify_type(pb::KMDeviceNOT::UPDATE);
         // The chained accessors create the selection and the camera inside it, and Item fills
         // that camera just as it fills a list entry.
         Item(w->mutable_kmd_selected()->mutable_kmd_item(), "s", 2);
         // 8 is kept as it is, while 13 in the next row is out of range and becomes 0.
         w->mutable_kmd_selected()->set_kmd_reason_code(static_cast<pb::KMDeviceInfo::KMDReasonCode>(8));
         return false;
     },
     "KRCPtEventWhiteboardCamera",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCWhiteboardCameraNote>(m);
         EXPECT_EQ(r.type, 1);
         ASSERT_TRUE(r.info.has_value());
         ASSERT_TRUE(r.info.value().camera.has_value());
         EXPECT_EQ(r.info.value().camera.value().kmdId.value(), "s");
         EXPECT_EQ(r.info.value().camera.value().statusType, 2);
         EXPECT_EQ(r.info.value().reasonCode, 8);
     },
     {}},
    {"update whose selection has no camera and reason 13",
     kWBC,
     [](auto &n, auto &) {
         auto *w = Pt(n, 85).mutable_whiteboard_camera();
         w->set_notify_type(pb::KMDeviceNOT::UPDATE);
         // The selection exists but has no camera in it, so info is present in the record and its
         // camera is empty.
         w->mutable_kmd_selected()->set_kmd_reason_code(static_cast<pb::KMDeviceInfo::KMDReasonCode>(13));
         return false;
     },
     "KRCPtEventWhiteboardCamera",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCWhiteboardCameraNote>(m);
         ASSERT_TRUE(r.info.has_value());
         EXPECT_FALSE(r.info.value().camera.has_value());
         EXPECT_EQ(r.info.value().reasonCode, 0);
     },
     {}},
    {"update without a selection",
     kWBC,
     [](auto &n, auto &) {
         // The selection is optional for an update: the record is posted with type 1 and no info.
         Pt(n, 85).mutable_whiteboard_camera()->set_notify_type(pb::KMDeviceNOT::UPDATE);
         return false;
     },
     "KRCPtEventWhiteboardCamera",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCWhiteboardCameraNote>(m).type, 1);
         EXPECT_FALSE(Payload<KRCWhiteboardCameraNote>(m).info.has_value());
     },
     {}},
    {"notify type 5 posts type -1 and no data",
     kWBC,
     [](auto &n, auto &) {
         auto *w = Pt(n, 85).mutable_whiteboard_camera();
         w->set_notify_type(static_cast<pb::KMDeviceNOT::NotifyType>(5));
         // The entry is there so that the empty vector in the check means something: with an
         // unknown notify type the list is not read, although it has content.
         Item(w->add_kmd_list(), "x", 1);
         return false;
     },
     "KRCPtEventWhiteboardCamera",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCWhiteboardCameraNote>(m).type, -1);
         EXPECT_TRUE(Payload<KRCWhiteboardCameraNote>(m).wbcs.empty());
     },
     {}},
    {"no notify type",
     kWBC,
     [](auto &n, auto &) {
         // A missing notify type is refused, unlike the unknown type 5 above, which is posted as
         // -1.
         Pt(n, 85).mutable_whiteboard_camera();
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"whiteboard camera notify type is absent"}},
    {"no whiteboard camera message",
     kWBC,
     [](auto &n, auto &) {
         Pt(n, 85);
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"whiteboard camera notification is absent"}},
};

// ---- bring-your-own-device mode ----

pb::PTResponseProto &ByodRes(pb::PTResponseProto &r) {
    // Base for the answer rows: a result, a request id and an empty mode request. A row then adds
    // to it or takes a part away.
    Res(r, 98).mutable_common_res()->set_result(0);
    r.mutable_pt_request_data()->set_request_id("ctl@4");
    r.mutable_pt_request_data()->mutable_byod_mode();
    return r;
}

const Case kByodCases[] = {
    {"state with an out-of-range status is idle; HDMI from the lowest capability bit",
     kBYOD,
     [](auto &n, auto &) {
         auto *b = Pt(n, 98).mutable_byod_mode();
         // 7 is outside the known states, so the record falls back to 0, which the log names as
         // idle.
         b->mutable_info()->set_status(static_cast<pb::BYODModeInfo::BYODModeStatus>(7));
         // 3 has the two bits 1 and 2 set. The record holds a single capability, the lowest bit,
         // so 3 becomes 1, logged as HDMI.
         b->mutable_info()->set_capability(static_cast<pb::BYODModeInfo::DeviceCapability>(3));
         b->mutable_info()->set_speaker_volume(35);
         return false;
     },
     "KRCPtEventBYODMode",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCBYODModeNot>(m);
         EXPECT_EQ(r.info.status, 0);
         EXPECT_EQ(r.info.capability, 1);
         // Needed before the dereference below, because reading an empty optional with * is
         // undefined.
         ASSERT_TRUE(r.info.speakerVolume.has_value());
         EXPECT_EQ(*r.info.speakerVolume, 35);
         EXPECT_FALSE(r.isFromEmergencyCall);
     },
     {"status = KRCBYODModeStatusIDLE", "capability contains KRCBYODCapabilityHDMI"}},
    {"state keeps its camera, share volume, disabled tip and emergency call",
     kBYOD,
     [](auto &n, auto &) {
         auto *info = Pt(n, 98).mutable_byod_mode()->mutable_info();
         // The status has to be there for the other fields of this message to be read; the row
         // after this one shows what happens without it.
         info->set_status(pb::BYODModeInfo::BYOD_MODE_ACTIVE);
         // The device id of the camera becomes the id field of the record's cameraInfo.
         info->mutable_camera_info()->set_device_id("cam-1");
         info->set_remove_volume_for_share_in_byod(true);
         info->set_show_disabled_tip(true);
         info->set_support_emergency_call(true);
         return false;
     },
     "KRCPtEventBYODMode",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCBYODModeNot>(m);
         EXPECT_EQ(r.info.status, 3);
         ASSERT_TRUE(r.info.cameraInfo.has_value());
         EXPECT_EQ(r.info.cameraInfo->id, "cam-1");
         EXPECT_TRUE(r.info.removeVolumeForShareInBYOD);
         EXPECT_TRUE(r.info.showDisabledTip);
         EXPECT_TRUE(r.info.supportEmergencyCall);
     },
     {"status = KRCBYODModeStatusActive", "removeVolumeForShareInBYOD = true", "supportEmergencyCall = true",
      "showDisabledTip = true"}},
    {"state without status still posts the defaults",
     kBYOD,
     [](auto &n, auto &) {
         auto *b = Pt(n, 98).mutable_byod_mode();
         b->mutable_info()->set_microphone_muted(true);
         // This flag sits beside the info, not inside it, so it is still read after the parsing of
         // the info has stopped.
         b->set_is_from_emergency_call(true);
         return false;
     },
     "KRCPtEventBYODMode",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCBYODModeNot>(m);
         EXPECT_EQ(r.info.status, 0);
         EXPECT_FALSE(r.info.microphoneMuted.has_value()); // parsing stops at the missing status
         EXPECT_TRUE(r.isFromEmergencyCall);
     },
     {"BYOD mode status is absent", "BYOD Mode Not: isFromEmergencyCall = 1"}},
    {"state without info",
     kBYOD,
     [](auto &n, auto &) {
         // The info is required, so this is refused, while an info that merely lacks its status is
         // posted with defaults.
         Pt(n, 98).mutable_byod_mode();
         return false;
     },
     nullptr,
     0,
     nullptr,
     {"BYOD mode info update notification is absent"}},
    {"answer echoing manual operate 5",
     kBYOD,
     [](auto &, auto &r) {
         // 5 is not a known operation: manualOperate stays empty, the log shows the raw number,
         // and the answer is posted anyway.
         ByodRes(r).mutable_pt_request_data()->mutable_byod_mode()->set_manual_operate(
             static_cast<pb::BYODModeREQ::BYODManualOperate>(5));
         return true;
     },
     "KRCPtEventBYODMode",
     2,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCBYODModeRes>(m);
         // As with the upgrade answer, this number differs from the envelope's type: 61 in the
         // record, 98 on the response.
         EXPECT_EQ(r.event, 61);
         EXPECT_EQ(r.requestID, "ctl@4");
         EXPECT_FALSE(r.manualOperate.has_value());
         EXPECT_FALSE(r.isBYODActive.has_value());
         EXPECT_FALSE(r.agreeToHDMI.has_value());
     },
     {"BYOD Mode: manual operate = unknownBYODOperate(5)"}},
    {"answer whose request lacks its id",
     kBYOD,
     [](auto &, auto &r) {
         // The result and the mode request stay in place, so the missing id is the sole reason for
         // the refusal.
         ByodRes(r).mutable_pt_request_data()->clear_request_id();
         return true;
     },
     nullptr,
     0,
     nullptr,
     {"request_id is absent"}},
};

// Each table has its own empty fixture class, so its rows form a suite that can be filtered and
// reported by itself.
class ScreenParserTest : public ::testing::TestWithParam<Case> {};
// One test body serves the whole table, with GetParam returning the row to run.
TEST_P(ScreenParserTest, PostsTheRecordOrNothing) { RunCase(GetParam()); }
// Makes one test per row. GoogleTest does not accept spaces or punctuation in parameter names, so
// the row's name goes through CaseName first; names must also be unique within a table.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenParserTest, ::testing::ValuesIn(kScreenCases),
                         [](const auto &info) { return CaseName(info.param.name); });

class HardwareParserTest : public ::testing::TestWithParam<Case> {};
TEST_P(HardwareParserTest, PostsTheRecordOrNothing) { RunCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Hardware, HardwareParserTest, ::testing::ValuesIn(kHardwareCases),
                         [](const auto &info) { return CaseName(info.param.name); });

class WhiteboardCameraParserTest : public ::testing::TestWithParam<Case> {};
TEST_P(WhiteboardCameraParserTest, PostsTheRecordOrNothing) { RunCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(WhiteboardCameras, WhiteboardCameraParserTest, ::testing::ValuesIn(kWBCCases),
                         [](const auto &info) { return CaseName(info.param.name); });

} // namespace

namespace {
// Reopening the unnamed namespace continues the one above, because a source file has just one per
// enclosing namespace. RunCase, Case and kByodCases are therefore visible here.
class ByodParserTest : public ::testing::TestWithParam<Case> {};
TEST_P(ByodParserTest, PostsTheRecordOrNothing) { RunCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Byod, ByodParserTest, ::testing::ValuesIn(kByodCases),
                         [](const auto &info) { return CaseName(info.param.name); });
} // namespace

} // namespace screen_hardware_wbc_parser_test
