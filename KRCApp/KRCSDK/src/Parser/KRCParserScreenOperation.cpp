/*
 * Turns the room's screen messages into events: a message method checks that its sub-message and
 * required fields are present, fills an int or a record and hands it to ParseDone with an event
 * code. A missing required field is logged and the method returns false before ParseDone, so no
 * event goes out. Notifications pass 3 as the message type and the calibration response passes 2.
 * The methods keep no state between calls and can run in any order.
 */
#include "Parser/KRCParserScreenOperation.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomNoticeRecords.h"

namespace KRC {

bool KRCParserScreenOperation::ParseScreenSaverNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_screen_saver()) {
        KRC_LOG(3) << "screenSaver is absent ";
        return false;
    }
    if (!notification.screen_saver().has_is_start()) {
        KRC_LOG(3) << "isStart is absent ";
        return false;
    }
    // The payload of this event is an int, so the bool becomes 1 or 0 once and the same value
    // serves both the log line and the event.
    const int running = notification.screen_saver().is_start() ? 1 : 0;
    KRC_LOG(2) << "parsing screenSaverNotification, screen saver is " << (running ? "running" : "stopped") << " ";
    ParseDone(KRCPtEventScreenSaver, "KRCPtEventScreenSaver", 3, running);
    return true;
}

// adjust_screens and its data must be there, while the echoed request may be missing altogether.
// If an echo is present, though, it must hold a request id, an identify_screen and an action, or
// the parse ends without an event.
bool KRCParserScreenOperation::ParseCalibrateScreenSequenceRES(const wire::PTResponseProto &response) const {
    if (!response.has_adjust_screens()) {
        KRC_LOG(3) << "adjust_screen is absent ";
        return false;
    }
    if (!response.adjust_screens().has_data()) {
        KRC_LOG(3) << "data is absent ";
        return false;
    }
    const auto &data = response.adjust_screens().data();
    KRCAdjustScreensRes out;
    // A value of -1 marks a number the room did not send and keeps it apart from a real 0.
    out.currentScreen = data.has_current_screen() ? data.current_screen() : -1;
    out.quantityOfScreens = data.has_quantity_of_screens() ? data.quantity_of_screens() : -1;
    KRC_LOG(2) << "calibrateScreenSequence, " << out.currentScreen << " of " << out.quantityOfScreens << " screens ";
    // Without an echo the event is still posted, with requestID and action as the record
    // initialised them.
    if (response.has_pt_request_data()) {
        const auto &request = response.pt_request_data();
        if (!request.has_request_id()) {
            KRC_LOG(2) << "request_id is absent ";
            return false;
        }
        out.requestID = request.request_id();
        if (!request.has_identify_screen()) {
            KRC_LOG(2) << "identify_screen is absent ";
            return false;
        }
        if (!request.identify_screen().has_action()) {
            KRC_LOG(2) << "action is absent ";
            return false;
        }
        const int action = request.identify_screen().action();
        // A number outside 0 to 5 is passed over without a log line: 6 leaves the record's initial
        // action, and the event still goes out.
        if (action >= 0 && action <= 5) out.action = static_cast<KRCScreenSequenceCalibrationAction>(action);
    }
    // No result code is read from the response; getting this far is what counts as success, so
    // each event posted here carries 0.
    out.result = 0;
    ParseDone(KRCPtEventAdjustScreens, "KRCPtEventAdjustScreens", 2, std::move(out));
    return true;
}

// Only the screen_infos message itself is required. Its four fields are independent, so an empty
// message still posts a record holding its initial values, and a receiver cannot count on any of
// them having been sent.
bool KRCParserScreenOperation::ParseScreenInfoNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_screen_infos()) {
        KRC_LOG(3) << "screen_infos is absent ";
        return false;
    }
    const auto &in = notification.screen_infos();
    KRCScreenInfosNot out;
    if (in.has_screen_count()) {
        out.screenCount = in.screen_count();
        KRC_LOG(2) << out.screenCount << " screen(s) detected ";
    }
    if (in.has_cec_adapter_count()) {
        out.cecAdapterCount = in.cec_adapter_count();
        KRC_LOG(2) << out.cecAdapterCount << " screen(s) have CEC adapter attached ";
    }
    // The wire field is itself named has_confidence_monitor, so the doubled has_has_ accessor
    // tests presence and has_confidence_monitor() on the next line reads the value.
    if (in.has_has_confidence_monitor()) {
        out.hasConfidenceMonitor = in.has_confidence_monitor();
        KRC_LOG(2) << "has confidence monitor : " << (out.hasConfidenceMonitor ? "true" : "false") << " ";
    }
    if (in.has_main_display_position()) {
        out.mainDisplayPosition = in.main_display_position();
        KRC_LOG(2) << "main display position : " << out.mainDisplayPosition << " ";
    }
    ParseDone(KRCPtEventScreenInfos, "KRCPtEventScreenInfos", 3, std::move(out));
    return true;
}

bool KRCParserScreenOperation::ParseUpdatedOperationTimeStatusNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_operation_time_status_updated()) {
        KRC_LOG(3) << "operation_time_status_updated is absent ";
        return false;
    }
    if (!notification.operation_time_status_updated().has_should_dim_screen()) {
        KRC_LOG(3) << "should_dim_screen is absent ";
        return false;
    }
    const int dim = notification.operation_time_status_updated().should_dim_screen() ? 1 : 0;
    KRC_LOG(2) << "screen should be " << (dim ? "dim" : "light") << " ";
    ParseDone(KRCPtEventUpdatedOperationTimeStatus, "KRCPtEventUpdatedOperationTimeStatus", 3, dim);
    return true;
}

bool KRCParserScreenOperation::ParseScreenLockStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_screen_lock_status()) {
        KRC_LOG(3) << "screen lock status notification is absent ";
        return false;
    }
    if (!notification.screen_lock_status().has_status()) {
        KRC_LOG(3) << "status is absent ";
        return false;
    }
    KRCScreenLockStatus out;
    // The return value is not needed because this helper always returns true. The record may now
    // hold the pass code, so a log line added here must not print it.
    ParseScreenLockStatus(notification.screen_lock_status().status(), out);
    ParseDone(KRCPtEventScreenLockStatus, "KRCPtEventScreenLockStatus", 3, std::move(out));
    return true;
}

bool KRCParserScreenOperation::ParseScreenLockStatus(const wire::ScreenLockStatus &in, KRCScreenLockStatus &out) const {
    if (in.has_enable_screen_lock()) out.screenLockEnabled = in.enable_screen_lock() ? 1 : 0;
    if (in.has_lock_screen()) out.screenLocked = in.lock_screen() ? 1 : 0;
    if (in.has_pass_code()) out.passCode = Pmx::CStringT<char>(in.pass_code());
    if (in.has_lock_timeout()) out.lockTimeOut = in.lock_timeout();
    if (in.has_enable_digital_screensaver()) out.digitalScreensaverEnabled = in.enable_digital_screensaver() ? 1 : 0;
    if (in.has_skip_pin_code_setup()) out.skipSetUpPinCode = in.skip_pin_code_setup() ? 1 : 0;
    if (in.has_extra_flag()) out.cancelIncomingSharing = in.extra_flag() ? 1 : 0;
    return true;
}

bool KRCParserScreenOperation::ParseShutdownOSNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_shut_down_os()) {
        KRC_LOG(3) << "shut_down_os is absent! ";
        return false;
    }
    // The flag is required because it alone tells the two cases apart, 1 for a restart and 0 for a
    // shutdown; a message without it posts nothing.
    if (!notification.shut_down_os().has_restart_os()) {
        KRC_LOG(3) << "restart_os is absent! ";
        return false;
    }
    KRCShutdownOSNot out;
    out.restartOS = notification.shut_down_os().restart_os() ? 1 : 0;
    KRC_LOG(2) << "Parse ShutdownOS Done, restartOS = " << out.restartOS << " ";
    ParseDone(KRCPtEventShutdownOS, "KRCPtEventShutdownOS", 3, out);
    return true;
}

} // namespace KRC
