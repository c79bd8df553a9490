/*
 * Keeps the list of connected meeting clients and the last state that companion devices reported,
 * and checks what arrives against them. Requests come in through HandlePt, which may change that
 * state and pushes the resulting list; notices come in through HandleMeetingNotice and
 * HandlePtNotice, which store them and push nothing. A rename works on the device list stored from
 * an earlier notice, so one has to be accepted before a rename can succeed. The checks read the
 * violations in the outcome to decide, so it must arrive without any.
 */
#include "RoomCompanionModel.h"

#include <algorithm>

namespace roomsim {

namespace {
// The udid is derived from the jid, so clients with different jids also differ in it; the device
// details are the same for each.
pb::KMCInfo Kmc(const std::string &jid, uint64_t socket) {
    pb::KMCInfo info;
    info.set_user_jid(jid);
    auto *device = info.mutable_controller_device_info();
    device->set_platform("Linux");
    device->set_os_version("6.1");
    device->set_model("Laptop");
    device->set_ipaddress("127.0.0.1");
    info.set_udid("UDID-" + jid);
    info.set_socket_id(socket);
    return info;
}
} // namespace

// Starts with two clients, so that after one is removed the update still lists the other.
RoomCompanionModel::RoomCompanionModel() {
    kmcs.push_back(Kmc("kmc-a@rooms.test", 11));
    kmcs.push_back(Kmc("kmc-b@rooms.test", 12));
}

// Sends the whole current list rather than the change. Once the last client is gone the list is
// still present in the notice, but empty.
pb::KaloPresenceMessage RoomCompanionModel::ConnectionsNotice() const {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    auto *n = env.mutable_pt_notification();
    n->set_type(pb::PTRequestProto::PT_KMC_CONNECTIONS_UPDATE);
    auto *list = n->mutable_kmc_connection();
    for (const auto &kmc : kmcs)
        *list->add_kmc_infos() = kmc;
    return env;
}

// Covers the rename and the unpair request. An unpair request with missing or wrong fields gets
// result 1, one for a client that is not connected gets 2; on success the result is left as it
// came.
bool RoomCompanionModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() == pb::PTRequestProto::PT_COMPANION_KR_COMMON_REQUEST) {
        Rename(request, out);
        return true;
    }
    if (request.type() != pb::PTRequestProto::PT_PHONE_KRC) return false;
    // A paired controller asks the room to unpair one of its meeting clients.
    if (!request.has_phone_krc()) {
        out.violations.push_back("phone krc: body is absent");
        out.result = 1;
        return true;
    }
    const pb::PhoneKRCREQ &req = request.phone_krc();
    // The field checks do not stop at the first problem, so one request can record several
    // violations before it is turned down.
    if (!req.has_action() || req.action() != pb::PhoneKRCREQ::UNPAIR)
        out.violations.push_back("phone krc: action is not UNPAIR");
    if (!req.has_user_jid() || req.user_jid().empty()) out.violations.push_back("phone krc: user_jid is absent");
    if (!req.has_socket_id()) out.violations.push_back("phone krc: socket_id is absent");
    if (!out.violations.empty()) {
        out.result = 1;
        return true;
    }
    // The client is found by its jid; the socket id has to be present but takes no part in the
    // search.
    const auto it =
        std::find_if(kmcs.begin(), kmcs.end(), [&](const pb::KMCInfo &k) { return k.user_jid() == req.user_jid(); });
    if (it == kmcs.end()) {
        out.result = 2; // no such client: nothing changes
        return true;
    }
    // The erase comes first because the notice is built from the list as it then stands.
    kmcs.erase(it);
    out.pushes.push_back(ConnectionsNotice());
    return true;
}

// True says that the type belongs here, also when the notice was rejected; rejection shows in the
// violations. The result is not set, as a notice gets no answer.
bool RoomCompanionModel::HandleMeetingNotice(const pb::MeetingNotificationProto &notice, DeviceOutcome &out) {
    switch (notice.type()) {
    case pb::MeetingRequestProto::MT_KRW_SHARING_ACTION: {
        if (!notice.has_krw_sharing_status() || !notice.krw_sharing_status().has_sharing_status()) {
            out.violations.push_back("krw sharing status: sharing_status is absent");
            return true;
        }
        const pb::KRWSharingStatus &s = notice.krw_sharing_status().sharing_status();
        // Presence is tested before the values, since an absent flag would read as false and pass
        // for a real report.
        if (!s.has_is_sharing() || !s.has_can_share_to_bo() || !s.has_is_sharing_to_bo()) {
            out.violations.push_back("krw sharing status: a flag is absent");
            return true;
        }
        // Sharing to breakout rooms needs both the ability and an active share. A notice with that
        // flag true and the other two false records two violations.
        if (s.is_sharing_to_bo() && !s.can_share_to_bo())
            out.violations.push_back("krw sharing status: sharing to breakout rooms it cannot share to");
        if (s.is_sharing_to_bo() && !s.is_sharing())
            out.violations.push_back("krw sharing status: sharing to breakout rooms without sharing");
        if (!out.violations.empty()) return true;
        // The report replaces the former one as a whole, and the counter moves for accepted
        // notices alone.
        krwSharing = s;
        ++krwSharingNotices;
        return true;
    }
    case pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE: {
        if (!notice.has_on_krw_user_change()) {
            out.violations.push_back("krw user change: body is absent");
            return true;
        }
        const pb::OnKRWUserChangeNOT &c = notice.on_krw_user_change();
        if (!c.has_type() || !c.has_userid()) {
            out.violations.push_back("krw user change: type or userid is absent");
            return true;
        }
        // Changes are appended in order of arrival, and repeated ones are kept.
        krwUserChanges.emplace_back(c.type(), c.userid());
        return true;
    }
    default:
        return false;
    }
}

bool RoomCompanionModel::HandlePtNotice(const pb::PTNotificationProto &notice, DeviceOutcome &out) {
    if (notice.type() != pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO) return false;
    if (!notice.has_companion_kr_device_info()) {
        out.violations.push_back("companion devices: body is absent");
        return true;
    }
    const pb::CompanionKRDeviceUpdateNOT &update = notice.companion_kr_device_info();
    if (!update.has_is_report_web()) out.violations.push_back("companion devices: is_report_web is absent");
    // Walks through all rooms and cameras, so each missing id is recorded; a notice without rooms
    // passes.
    for (const auto &room : update.companion_kr_device_infos()) {
        if (!room.has_companion_kr_id() || room.companion_kr_id().empty())
            out.violations.push_back("companion devices: a companion room without id");
        for (const auto &camera : room.camera_list())
            if (!camera.has_device_id() || camera.device_id().empty())
                out.violations.push_back("companion devices: a camera without id");
    }
    if (!out.violations.empty()) return true;
    // Stored after the full check, so a notice with one bad camera leaves the former list in
    // place. Rename later edits this copy.
    companionDevices = update;
    ++deviceNotices;
    return true;
}

// A controller renames one of the companion rooms the room reported; the room tells its new list.
void RoomCompanionModel::Rename(const pb::PTRequestProto &request, DeviceOutcome &out) {
    // If the request has no such body, this reads as an empty default whose request type is
    // absent, and the next check refuses it.
    const pb::CompanionKRCommonREQ &req = request.companion_kr_common_req();
    if (!req.has_request_type() || req.request_type() != pb::CompanionKRCommonREQ::RENAME)
        return out.Refuse("companion request: not a rename");
    if (req.companion_kr_name().empty()) return out.Refuse("companion rename: no name");
    pb::CompanionKRDeviceInfos *room = nullptr;
    // Looks up the room in the stored list itself and not in a copy, so that the new name stays
    // for later notices. Should two rooms share an id, the last one is renamed.
    for (auto &r : *companionDevices.mutable_companion_kr_device_infos())
        if (r.companion_kr_id() == req.companion_kr_id()) room = &r;
    if (!room) return out.Refuse("companion rename: unknown companion room \"" + req.companion_kr_id() + "\"");
    room->set_companion_kr_name(req.companion_kr_name());
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO);
    *n.mutable_companion_kr_device_info() = companionDevices;
    // The push holds every companion room, not just the renamed one. The count of device notices
    // stays as it is, because this list comes from the room and not from a device.
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
