/*
 * Turns the room's BYOD messages into records and posts them under one event key, as kind 3 for a
 * notification and kind 2 for an answer. The notification path converts the nested mode info with
 * ParseBYODModeInfo and adds the emergency-call flag. The answer path reads the request echoed in
 * the response and reports which choices it had asked for. Nothing is kept between messages, so
 * listeners must merge the state themselves.
 */
#include "Parser/KRCParserBYOD.h"
#include "Util/KRCRecordDump.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace {
// Indexed by the status number, so the order must follow the values 0 to 3, and the clamp in
// ParseBYODModeInfo must not let through a number beyond the last entry.
const char *const kStatusNames[] = {"KRCBYODModeStatusIDLE", "KRCBYODModeStatusPlugin", "KRCBYODModeStatusInactive",
                                    "KRCBYODModeStatusActive"};
} // namespace

bool KRCParserBYOD::ParseBYODModeInfo(const wire::BYODModeInfo &in, KRCBYODInfo &out) const {
    // The status is the one required field and is checked before anything is written. The fields
    // after it are optional and are copied only when present.
    if (!in.has_status()) {
        KRC_LOG(3) << "BYOD mode status is absent ";
        return false;
    }
    // A status outside 1 to 3 becomes 0, so 7 is reported as idle. The clamp also keeps the index
    // into kStatusNames within bounds.
    const int status = in.status() >= 1 && in.status() <= 3 ? in.status() : 0;
    out.status = static_cast<KRCBYODModeStatus>(status);
    KRC_LOG(2) << "status = " << kStatusNames[status] << " ";
    if (in.has_camera_info()) {
        // Converted into a fresh local device first and then assigned whole, so fields of an
        // earlier camera cannot remain in the record.
        KRCDevice camera;
        ParseMediaDeviceInfo(in.camera_info(), camera);
        out.cameraInfo = camera;
    }
    if (in.has_auto_framing_on()) {
        out.autoFramingOn = in.auto_framing_on();
        KRC_LOG(2) << "autoFramingOn = " << DumpBoolWord(in.auto_framing_on()) << " ";
    }
    if (in.has_microphone_muted()) {
        out.microphoneMuted = in.microphone_muted();
        KRC_LOG(2) << "microphoneMuted = " << DumpBoolWord(in.microphone_muted()) << " ";
    }
    if (in.has_speaker_volume()) {
        out.speakerVolume = static_cast<int32_t>(in.speaker_volume());
        KRC_LOG(2) << "speakerVolume = " << in.speaker_volume() << " ";
    }
    if (in.has_support_manually_operate()) {
        out.supportManuallyOperate = in.support_manually_operate() ? 1 : 0;
        KRC_LOG(2) << "supportManuallyOperate = " << (in.support_manually_operate() ? "support" : "not support") << " ";
    }
    // Only the lowest bit is looked at: a capability of 3 sets the HDMI flag, a capability of 2
    // sets nothing. The flag is added with OR and not cleared here, so a reused record would keep
    // it.
    if (in.has_capability() && (in.capability() & 1)) {
        out.capability |= KRCBYODCapabilityHDMI;
        KRC_LOG(2) << "capability contains KRCBYODCapabilityHDMI ";
    }
    if (in.has_is_hdmi_ready()) {
        out.isHDMIReady = in.is_hdmi_ready() ? 1 : 0;
        KRC_LOG(2) << "isHDMIReady = " << DumpBoolWord(in.is_hdmi_ready()) << " ";
    }
    if (in.has_remove_volume_for_share_in_byod()) {
        out.removeVolumeForShareInBYOD = in.remove_volume_for_share_in_byod();
        KRC_LOG(2) << "removeVolumeForShareInBYOD = " << DumpBoolWord(in.remove_volume_for_share_in_byod()) << " ";
    }
    if (in.has_support_emergency_call()) {
        out.supportEmergencyCall = in.support_emergency_call();
        KRC_LOG(2) << "supportEmergencyCall = " << DumpBoolWord(in.support_emergency_call()) << " ";
    }
    if (in.has_show_disabled_tip()) {
        out.showDisabledTip = in.show_disabled_tip();
        KRC_LOG(2) << "showDisabledTip = " << DumpBoolWord(in.show_disabled_tip()) << " ";
    }
    return true;
}

bool KRCParserBYOD::ParseBYODModeNotification(const wire::PTNotificationProto &notification) const {
    // Both levels are needed, the mode message and the info inside it. The emergency-call flag
    // alone does not lead to a notice.
    if (!notification.has_byod_mode() || !notification.byod_mode().has_info()) {
        KRC_LOG(3) << "BYOD mode info update notification is absent ";
        return false;
    }
    KRCBYODModeNot note;
    const wire::BYODModeInfo &info = notification.byod_mode().info();
    ParseBYODModeInfo(info, note.info); // an info without a status is posted with the defaults
    // Read without a presence check, so an absent field gives the protobuf default of the flag.
    note.isFromEmergencyCall = notification.byod_mode().is_from_emergency_call();
    KRC_LOG(2) << "BYOD Mode Not: isFromEmergencyCall = " << (note.isFromEmergencyCall ? 1 : 0) << " ";
    ParseDone(KRCPtEventBYODMode, "KRCPtEventBYODMode", 3, std::move(note));
    return true;
}

// Reports the outcome of an earlier BYOD request. The choices are taken from the echoed request
// and not from the room's present state, so the result has to be read together with them.
bool KRCParserBYOD::ParseBYODModeRES(const wire::PTResponseProto &response) const {
    int32_t result = 0;
    const wire::PTRequestProto *echoed = nullptr;
    // ReadAnswer supplies the result and points echoed at the request. The pointer starts as null
    // and may be followed only after a true answer, so this return must stay ahead of the
    // dereference.
    if (!ReadAnswer(__func__, response, result, echoed, {.requestData = "request data"})) return false;
    const auto &request = *echoed;
    if (!request.has_byod_mode()) {
        KRC_LOG(3) << "byod_mode is absent ";
        return false;
    }
    KRCBYODModeRes out;
    out.result = result;
    out.event = KRCPtEventBYODMode;
    out.requestID = request.request_id();
    const auto &byod = request.byod_mode();
    if (byod.has_agree_to_active_byod_mode()) {
        out.isBYODActive = byod.agree_to_active_byod_mode();
        KRC_LOG(2) << "BYOD Mode: isBYODActive = " << (byod.agree_to_active_byod_mode() ? 1 : 0) << " ";
    }
    if (byod.has_agree_to_hdmi()) {
        out.agreeToHDMI = byod.agree_to_hdmi();
        KRC_LOG(2) << "BYOD Mode: HDMI status = " << (byod.agree_to_hdmi() ? 1 : 0) << " ";
    }
    if (byod.has_manual_operate()) {
        const int op = byod.manual_operate();
        // The cast to unsigned folds two checks into one: -1 becomes a very large number and fails
        // just as 3 does. Only 0 to 2 are stored; otherwise the field keeps its default, while the
        // log line still shows the value received.
        if (static_cast<unsigned>(op) <= 2u) out.manualOperate = static_cast<KRCBYODManualOperate>(op);
        KRC_LOG(2) << "BYOD Mode: manual operate = " << StringFromBYODManualOperate(op) << " ";
    }
    ParseDone(KRCPtEventBYODMode, "KRCPtEventBYODMode", 2, std::move(out));
    return true;
}

} // namespace KRC
