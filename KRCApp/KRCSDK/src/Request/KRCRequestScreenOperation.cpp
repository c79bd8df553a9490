#include "Request/KRCRequestScreenOperation.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestScreenOperation::WakeKaloPresenceUp() {
    KRC_LOG(2) << "making request - wakeKaloPresenceUp ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_WAKE_UP_KALOPRESENCE);
    return EncodeAndPassMessage(message);
}

bool KRCRequestScreenOperation::CalibrateScreenSequence(KRCScreenSequenceCalibrationAction action, int currentScreen,
                                                        int positionOfCurrentScreen, int quantityOfScreens) {
    const bool known = static_cast<uint32_t>(action) <= 5u;
    const int wireAction = known ? static_cast<int>(action) : 0;
    KRC_LOG(2) << "calibrateScreenSequence - " << StringFromKRCScreenSequenceCalibrationAction(action)
               << ", currentScreen = " << currentScreen << ", positionOfCurrentScreen = " << positionOfCurrentScreen
               << ", quantityOfScreens = " << quantityOfScreens << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_ADJUST_SCREENS);
    pb::AdjustScreensREQ *req = request->mutable_identify_screen();
    req->set_action(static_cast<pb::AdjustScreensREQ::AdjustScreensType>(wireAction));
    pb::AdjustScreensData *data = req->mutable_data();
    data->set_current_screen(currentScreen);
    data->set_position_of_current_screen(positionOfCurrentScreen);
    data->set_quantity_of_screens(quantityOfScreens);
    return EncodeAndPassMessage(message);
}

bool KRCRequestScreenOperation::RestartOperatingSystem(int restart) {
    KRC_LOG(2) << "making request - restart operation system, restart = " << (restart ? "true" : "false") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_RESTART_OPERATING_SYSTEM);
    pb::RestartOSREQ *req = request->mutable_restart_os();
    req->set_restart(restart != 0);
    req->set_extra_flag(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestScreenOperation::TurnScreensOn(int on) {
    KRC_LOG(2) << "making request - TurnScreensOn, on = " << (on ? "true" : "false") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_HDMI_CEC);
    request->mutable_hdmi_cec()->set_operation(on ? pb::HdmiCecOperationREQ::HDMI_CEC_TURN_ON_TV
                                                  : pb::HdmiCecOperationREQ::HDMI_CEC_TURN_OFF_TV);
    return EncodeAndPassMessage(message);
}

bool KRCRequestScreenOperation::RestartOrShutdownKaloRoomOS(int restart) {
    KRC_LOG(2) << "making request - " << (restart ? "restart" : "shutdown") << " kalo room OS ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_SHUTDOWN_OS);
    request->mutable_shutdown_os()->set_restart(restart != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestScreenOperation::SetScreenLockStatus(const int *screenLockOn, const int *lockNow,
                                                    Pmx::CStringT<char> newPinCode, const uint64_t *lockTimeoutSeconds,
                                                    const int *digitalScreensaverOn, const int *skipPinSetup,
                                                    const int *cancelIncomingSharing) {
    Pmx::CStringT<char> text("making request - setScreenLockStatus ");
    Pmx::CStringT<char> part;
    if (screenLockOn) {
        part.Format(", turn screen lock %s", *screenLockOn ? "On" : "Off");
        text += part;
    }
    if (lockNow) {
        part.Format(", %s screen", *lockNow ? "lock" : "unlock");
        text += part;
    }
    if (!newPinCode.empty()) {
        part.Format(", newPincode length = %d", static_cast<int>(newPinCode.length()));
        text += part;
    }
    if (lockTimeoutSeconds) {
        part.Format(", lock time out is %llu seconds", static_cast<unsigned long long>(*lockTimeoutSeconds));
        text += part;
    }
    if (digitalScreensaverOn) {
        part.Format(", turn %s digital screensaver", *digitalScreensaverOn ? "On" : "Off");
        text += part;
    }
    if (skipPinSetup) {
        part.Format(", %s set up PIN code", *skipPinSetup ? "skip" : "not skip");
        text += part;
    }
    if (cancelIncomingSharing) {
        part.Format(", %s incoming sharing", *cancelIncomingSharing ? "cancel" : "not cancel");
        text += part;
    }
    KRC_LOG(2) << text << " ";

    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_SCREEN_LOCK_STATUS);
    pb::ScreenLockStatusREQ *req = request->mutable_screen_lock_status();
    pb::ScreenLockStatus *status = req->mutable_status();
    if (screenLockOn) status->set_enable_screen_lock(*screenLockOn != 0);
    if (lockNow) status->set_lock_screen(*lockNow != 0);
    if (!newPinCode.empty()) status->set_pass_code(newPinCode.str());
    if (lockTimeoutSeconds) status->set_lock_timeout(*lockTimeoutSeconds);
    if (digitalScreensaverOn) status->set_enable_digital_screensaver(*digitalScreensaverOn != 0);
    if (skipPinSetup) status->set_skip_pin_code_setup(*skipPinSetup != 0);
    if (cancelIncomingSharing) req->set_cancel(*cancelIncomingSharing != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
