/*
 * Dispatches device requests by type to handlers that check the fields first and then change the
 * simulated hardware state. Refusals are gathered in the outcome, whose result is copied into the
 * answer once the handler is done; calibration also writes screen data into that same answer.
 * Effects the controller should hear about, such as a lock change or a shutdown, travel separately
 * as pushed notices. Nothing is really restarted or upgraded: counters and notices stand in for
 * it.
 */
#include "RoomScreenHardwareModels.h"

#include <algorithm>
#include <cctype>

namespace roomsim {

bool RoomScreenHardwareModels::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out,
                                        pb::KaloPresenceMessage &answer) {
    using R = pb::PTRequestProto;
    switch (request.type()) {
    case R::PT_WAKE_UP_KALOPRESENCE:
        Wake(out);
        break;
    case R::PT_ADJUST_SCREENS:
        Calibrate(request, out, answer);
        break;
    case R::PT_RESTART_OPERATING_SYSTEM:
        Restart(request, out);
        break;
    case R::PT_HDMI_CEC:
        HdmiCec(request, out);
        break;
    case R::PT_SHUTDOWN_OS:
        Shutdown(request, out);
        break;
    case R::PT_SCREEN_LOCK_STATUS:
        ScreenLock(request, out);
        break;
    case R::PT_UPGRADE_DEVICE_ROM:
        Upgrade(request, out);
        break;
    case R::PT_MOTION_SENSOR_EVENT:
        MotionSensor(request, out);
        break;
    default:
        // Leaves the answer untouched, so the caller can fill it.
        return false;
    }
    // Must follow the handler, since a refusal sets the result there. Going through the mutable
    // accessors keeps the screen data that Calibrate may have added.
    answer.mutable_pt_response()->mutable_common_res()->set_result(out.result);
    return true;
}

void RoomScreenHardwareModels::Wake(DeviceOutcome &out) {
    // Waking a room whose screen saver is not running succeeds without a push.
    if (!screenSaverRunning) return;
    screenSaverRunning = false;
    auto n = PtNotice(pb::PTRequestProto::PT_SCREEN_SAVER_ACTION);
    n.mutable_screen_saver()->set_is_start(false);
    out.pushes.push_back(Wrap(n));
}

void RoomScreenHardwareModels::Calibrate(const pb::PTRequestProto &request, DeviceOutcome &out,
                                         pb::KaloPresenceMessage &answer) {
    if (!request.has_identify_screen()) return out.Refuse("adjust screens: no identify_screen");
    const auto &req = request.identify_screen();
    if (!req.has_action()) return out.Refuse("adjust screens: no step");
    if (req.action() < 0 || req.action() > 5)
        return out.Refuse("adjust screens: step " + std::to_string(req.action()) + " unknown");
    if (!req.has_data()) return out.Refuse("adjust screens: no data");
    const auto &d = req.data();
    // The three numbers must be present even when they are zero, as the steps that name no screen
    // require.
    if (!d.has_current_screen() || !d.has_position_of_current_screen() || !d.has_quantity_of_screens())
        return out.Refuse("adjust screens: data incomplete");
    // Start, confirm, cancel and the confidence monitor's start name no screen; the confidence monitor's
    // identification names its position among all screens, the confidence monitor counted.
    const int action = req.action();
    if (action != 1 && action != 5) {
        if (d.current_screen() != 0 || d.position_of_current_screen() != 0 || d.quantity_of_screens() != 0)
            return out.Refuse("adjust screens: step " + std::to_string(action) + " names a screen");
        answer.mutable_pt_response()->mutable_adjust_screens()->mutable_data()->set_quantity_of_screens(screenCount);
        return;
    }
    // With two screens and a confidence monitor the total is 3, so step 5 must send quantity 3,
    // current screen 0 and a position from 1 to 3. Step 1 in the same room sends quantity 2, with
    // screen and position each 0 or 1: its positions count from zero, those of step 5 from one.
    const int total = screenCount + (confidenceMonitor ? 1 : 0);
    if (action == 5) {
        if (d.quantity_of_screens() != total || d.current_screen() != 0 || d.position_of_current_screen() < 1 ||
            d.position_of_current_screen() > total)
            return out.Refuse("adjust screens: confidence monitor position or count out of range");
        answer.mutable_pt_response()->mutable_adjust_screens()->mutable_data()->set_quantity_of_screens(total);
        return;
    }
    if (d.quantity_of_screens() != screenCount)
        return out.Refuse("adjust screens: " + std::to_string(d.quantity_of_screens()) + " screens, the room has " +
                          std::to_string(screenCount));
    if (d.current_screen() < 0 || d.current_screen() >= screenCount)
        return out.Refuse("adjust screens: screen " + std::to_string(d.current_screen()) + " out of range");
    if (d.position_of_current_screen() < 0 || d.position_of_current_screen() >= screenCount)
        return out.Refuse("adjust screens: position " + std::to_string(d.position_of_current_screen()) +
                          " out of range");
    // Written only after the last check, so a refused step adds no screen data to the answer.
    auto *data = answer.mutable_pt_response()->mutable_adjust_screens()->mutable_data();
    data->set_current_screen(d.current_screen());
    data->set_quantity_of_screens(screenCount);
}

void RoomScreenHardwareModels::Restart(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_restart_os()) return out.Refuse("restart os: no restart_os");
    const auto &req = request.restart_os();
    // The extra flag must be true, but the restart flag only has to be present: false asks for a
    // shutdown.
    if (!req.has_restart() || !req.has_extra_flag() || !req.extra_flag())
        return out.Refuse("restart os: flags incomplete");
    // The notice has the shutdown type for a restart too; its restart flag tells the two apart, as
    // in Shutdown.
    auto n = PtNotice(pb::PTRequestProto::PT_SHUTDOWN_OS);
    n.mutable_shut_down_os()->set_restart_os(req.restart());
    // The conditional selects the counter itself, so exactly one of the two is incremented.
    ++(req.restart() ? restarts : shutdowns);
    out.pushes.push_back(Wrap(n));
}

pb::PTNotificationProto RoomScreenHardwareModels::ScreenInfosNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_SCREEN_INFOS);
    auto *infos = n.mutable_screen_infos();
    infos->set_screen_count(screenCount);
    infos->set_cec_adapter_count(cecScreenCount);
    infos->set_has_confidence_monitor(confidenceMonitor);
    infos->set_main_display_position(mainDisplayPosition);
    return n;
}

void RoomScreenHardwareModels::HdmiCec(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_hdmi_cec() || !request.hdmi_cec().has_operation()) return out.Refuse("hdmi cec: no operation");
    const int op = request.hdmi_cec().operation();
    // Checked before the adapter count, so an unknown operation is reported as such even in a room
    // without adapters.
    if (op != 0 && op != 1) return out.Refuse("hdmi cec: operation " + std::to_string(op) + " unknown");
    if (cecScreenCount == 0) return out.Refuse("hdmi cec: no screen with a CEC adapter");
    // Only the stored state changes; no notice is pushed.
    screensOn = op == pb::HdmiCecOperationREQ::HDMI_CEC_TURN_ON_TV;
}

void RoomScreenHardwareModels::Shutdown(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_shutdown_os() || !request.shutdown_os().has_restart())
        return out.Refuse("shutdown os: no restart flag");
    const bool restart = request.shutdown_os().restart();
    ++(restart ? restarts : shutdowns);
    auto n = PtNotice(pb::PTRequestProto::PT_SHUTDOWN_OS);
    n.mutable_shut_down_os()->set_restart_os(restart);
    out.pushes.push_back(Wrap(n));
}

void RoomScreenHardwareModels::ScreenLock(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_screen_lock_status() || !request.screen_lock_status().has_status())
        return out.Refuse("screen lock: no status");
    const auto &s = request.screen_lock_status().status();
    if (s.has_pass_code()) {
        const std::string &pin = s.pass_code();
        // The parameter is unsigned char because isdigit is undefined for negative values, which a
        // plain char can hold. An empty code passes this test, as there is no character to fail
        // it, and is refused by the length check: 4 to 10 digits.
        const bool digits = std::all_of(pin.begin(), pin.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!digits || pin.size() < 4 || pin.size() > 10)
            return out.Refuse("screen lock: pass code of length " + std::to_string(pin.size()) + " refused");
    }
    // Turning the lock on needs a code in this request, a code stored earlier, or the flag that
    // skips the setup. The test runs before anything is stored, so a refusal leaves both code and
    // status unchanged.
    if (s.has_enable_screen_lock() && s.enable_screen_lock() && !s.has_pass_code() && passCode.empty() &&
        !(s.has_skip_pin_code_setup() && s.skip_pin_code_setup()))
        return out.Refuse("screen lock: turned on without a pass code");
    if (s.has_pass_code()) passCode = s.pass_code();
    pb::ScreenLockStatus applied = s;
    // The code is kept only in passCode. Removing it before the merge keeps it out of screenLock
    // and so out of the pushed notice.
    applied.clear_pass_code();
    applied.clear_extra_flag();
    // Merging overwrites only the fields this request set, so a request that changes one setting
    // keeps the others. The notice then carries the whole merged status, not just the change.
    screenLock.MergeFrom(applied);
    auto n = PtNotice(pb::PTRequestProto::PT_SCREEN_LOCK_STATUS);
    *n.mutable_screen_lock_status()->mutable_status() = screenLock;
    out.pushes.push_back(Wrap(n));
}

void RoomScreenHardwareModels::Upgrade(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_device_rom_upgrade()) return out.Refuse("upgrade: no device_rom_upgrade");
    const auto &req = request.device_rom_upgrade();
    if (!req.has_event_type() || req.event_type() == pb::UpgradeDeviceROMREQ::NONE)
        return out.Refuse("upgrade: no event type");
    if (req.event_type() != 1 && req.event_type() != 2)
        return out.Refuse("upgrade: event type " + std::to_string(req.event_type()) + " unknown");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The address is optional and is checked only when present.
    if (req.has_kalo_cloud_url() && req.kalo_cloud_url().rfind("https://", 0) != 0)
        return out.Refuse("upgrade: url is not https");
    auto n = PtNotice(pb::PTRequestProto::PT_UPGRADE_DEVICE_ROM);
    auto *u = n.mutable_device_rom_upgrade();
    u->set_device_id(deviceId);
    // Request and notice have separate enum types, hence the cast. The check above has already
    // limited the value to 1 or 2.
    u->set_event_type(static_cast<pb::UpgradeDeviceROMNOT::EventType>(req.event_type()));
    if (req.has_kalo_cloud_url()) u->set_kalo_cloud_url(req.kalo_cloud_url());
    u->set_new_version("6.6.0");
    u->set_new_display_version("6.6.0 (900)");
    out.pushes.push_back(Wrap(n));
}

void RoomScreenHardwareModels::MotionSensor(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_motion_sensor_event() || !request.motion_sensor_event().has_krc_device_id() ||
        request.motion_sensor_event().krc_device_id().empty())
        return out.Refuse("motion sensor: no controller device id");
    // The controller's id is required but not stored; only the number of accepted reports is kept.
    ++motionReports;
    auto n = PtNotice(pb::PTRequestProto::PT_ROOM_OCCUPANCY);
    // Each accepted report yields the same notice, people detected and not in a meeting, whatever
    // else the request says.
    n.mutable_room_occupancy()->set_is_people_detected(true);
    n.mutable_room_occupancy()->set_is_in_meeting(false);
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
