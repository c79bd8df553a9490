#include "Request/KRCRequestBYOD.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

pb::CameraControlActionReq::CameraControlAction ByodWireAction(KRCCameraControlAction action) {
    switch (action) {
    case KRCCameraControlActionUp:
        return pb::CameraControlActionReq::TURN_UP;
    case KRCCameraControlActionDown:
        return pb::CameraControlActionReq::TURN_DOWN;
    case KRCCameraControlActionLeft:
        return pb::CameraControlActionReq::TURN_LEFT;
    case KRCCameraControlActionRight:
        return pb::CameraControlActionReq::TURN_RIGHT;
    case KRCCameraControlActionVavuIn:
        return pb::CameraControlActionReq::VAVU_IN;
    default:
        return pb::CameraControlActionReq::VAVU_OUT;
    }
}

} // namespace

bool KRCRequestBYOD::RequestBYODMode(const int *agreeToActive, const int *agreeToHDMI,
                                     const KRCCameraControlAction *action, const KRCCameraControlState *state,
                                     const int *autoFramingOn, const int *microphoneMuted, const int *speakerVolume,
                                     const KRCBYODManualOperate *manualOperate) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) {
        KRC_LOG(2) << "pRequest is NULL!";
        return false;
    }
    request->set_type(pb::PTRequestProto::PT_BYOD_MODE);
    pb::BYODModeREQ *req = request->mutable_byod_mode();
    if (!req) {
        KRC_LOG(2) << "pBYODModeReq is NULL!";
        return false;
    }
    if (agreeToActive) req->set_agree_to_active_byod_mode(*agreeToActive != 0);
    if (agreeToHDMI) req->set_agree_to_hdmi(*agreeToHDMI != 0);
    if (autoFramingOn) req->set_auto_framing_on(*autoFramingOn != 0);
    if (microphoneMuted) req->set_microphone_muted(*microphoneMuted != 0);
    if (action && state) {
        pb::CameraControlActionReq *camera = req->mutable_camera_control();
        if (!camera) {
            KRC_LOG(2) << "pCamera is NULL!";
            return false;
        }
        camera->set_accept_remote_request(true);
        camera->set_device_id("");
        camera->set_user_id(0);
        camera->set_companion_kr_id("");
        if (static_cast<uint32_t>(*action) > 5u) {
            KRC_LOG(2) << "Invalid camera control action!";
            return false;
        }
        camera->set_action(ByodWireAction(*action));
        if (static_cast<uint32_t>(*state) > 8u) {
            KRC_LOG(2) << "Invalid camera control type!";
            return false;
        }
        camera->set_control_type(static_cast<pb::CameraControlActionReq::CameraControlType>(*state));
    }
    if (speakerVolume) req->set_speaker_volume(*speakerVolume);
    if (manualOperate) {
        pb::BYODModeREQ::BYODManualOperate op = pb::BYODModeREQ::ENTER;
        if (*manualOperate == KRCBYODManualOperateEmergencyCall)
            op = pb::BYODModeREQ::EMERGENCY_CALL;
        else if (*manualOperate == KRCBYODManualOperateExit)
            op = pb::BYODModeREQ::EXIT;
        req->set_manual_operate(op);
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestBYOD::ActiveBYODMode(int agreeToActive, int agreeToHDMI) {
    KRC_LOG(2) << "making request - activate BYOD mode:"
               << "agreeToActiveBYODMode = " << agreeToActive << ", agreeToHDMI = " << agreeToHDMI << " ";
    return RequestBYODMode(&agreeToActive, &agreeToHDMI, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool KRCRequestBYOD::SetBYODCameraControl(KRCCameraControlAction action, KRCCameraControlState state) {
    KRC_LOG(2) << "making request - set BYOD camera contrl:"
               << "controlAction: " << static_cast<int>(action) << ", controlState" << static_cast<int>(state) << " ";
    return RequestBYODMode(nullptr, nullptr, &action, &state, nullptr, nullptr, nullptr, nullptr);
}

bool KRCRequestBYOD::SetBYODAutoFramingOn(int on) {
    KRC_LOG(2) << "making request - set BYOD auto framing on:"
               << "autoFramingOn = " << on << " ";
    return RequestBYODMode(nullptr, nullptr, nullptr, nullptr, &on, nullptr, nullptr, nullptr);
}

bool KRCRequestBYOD::SetBYODMicroPhoneMuted(int muted) {
    KRC_LOG(2) << "making request - set BYOD micro phone muted: "
               << "muted = " << muted << " ";
    return RequestBYODMode(nullptr, nullptr, nullptr, nullptr, nullptr, &muted, nullptr, nullptr);
}

bool KRCRequestBYOD::SetBYODSpeakerVolume(int volume) {
    KRC_LOG(2) << "making request - set BYOD speaker volume: "
               << "volume = " << volume << " ";
    return RequestBYODMode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &volume, nullptr);
}

bool KRCRequestBYOD::EnterOrExitBYODMode(int enter) {
    KRC_LOG(2) << "making request - " << (enter ? "enter BYOD mode" : "exit BYOD mode") << " ";
    const KRCBYODManualOperate op = enter ? KRCBYODManualOperateEnter : KRCBYODManualOperateExit;
    return RequestBYODMode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &op);
}

bool KRCRequestBYOD::MakeEmergencyCallInBYODMode() {
    KRC_LOG(2) << "making request - make emergency call in byod mode ";
    const KRCBYODManualOperate op = KRCBYODManualOperateEmergencyCall;
    return RequestBYODMode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &op);
}

} // namespace KRC
