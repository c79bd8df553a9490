#include "Parser/KRCParserNetworkWBC.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

int32_t KRCParserNetworkWBC::ParseKMDeviceInfoKMDReasonCode(int reason) {
    return reason >= 1 && reason <= 12 ? reason : 0;
}

void KRCParserNetworkWBC::ParseKMDeviceItem(const wire::KMDeviceItem &in, KRCWhiteboardCamera &out) const {
    if (in.has_kmd_status() && in.kmd_status() >= 0 && in.kmd_status() <= 2) out.statusType = in.kmd_status();
    if (in.has_kmd_host()) out.kmdHost = Pmx::CStringT<char>(in.kmd_host());
    if (in.has_kmd_name()) out.kmdName = Pmx::CStringT<char>(in.kmd_name());
    if (in.has_kmd_id()) out.kmdId = Pmx::CStringT<char>(in.kmd_id());
    if (in.has_kmd_vender()) out.kmdVender = Pmx::CStringT<char>(in.kmd_vender());
    if (in.has_kmd_flag()) out.kmdFlag = in.kmd_flag() ? 1 : 0;
}

bool KRCParserNetworkWBC::ParseWhiteboardCameraNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_whiteboard_camera()) {
        KRC_LOG(3) << "whiteboard camera notification is absent ";
        return false;
    }
    const auto &in = notification.whiteboard_camera();
    if (!in.has_notify_type()) {
        KRC_LOG(3) << "whiteboard camera notify type is absent ";
        return false;
    }
    KRCWhiteboardCameraNote note;
    if (in.notify_type() == 1) {
        note.type = 1;
        if (in.has_kmd_selected()) {
            const auto &selected = in.kmd_selected();
            KRCWhiteboardCameraInfo info;
            if (selected.has_kmd_item()) {
                KRCWhiteboardCamera camera;
                ParseKMDeviceItem(selected.kmd_item(), camera);
                info.camera = camera;
            }
            info.reasonCode =
                selected.has_kmd_reason_code() ? ParseKMDeviceInfoKMDReasonCode(selected.kmd_reason_code()) : 0;
            note.info = info;
        }
    } else if (in.notify_type() == 0) {
        note.type = 0;
        for (const auto &item : in.kmd_list()) {
            KRCWhiteboardCamera camera;
            ParseKMDeviceItem(item, camera);
            note.wbcs.push_back(std::move(camera));
        }
    }
    ParseDone(KRCPtEventWhiteboardCamera, "KRCPtEventWhiteboardCamera", 3, std::move(note));
    return true;
}

} // namespace KRC
