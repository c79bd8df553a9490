/*
 * Plays the room's side of whiteboard camera requests, keeping each camera's status in its own
 * record and the other room's hold in pairedElsewhere. HandlePt narrows a request down in steps:
 * type, action, search or camera, known camera, credentials, and only then the action itself.
 * Refusals return before any state changes. Accepted requests are appended to the accepted list,
 * and those with something to report push a notice, built by Update for single cameras.
 */
#include "RoomWhiteboardCameraModel.h"

#include <cctype>

namespace roomsim {

namespace {

using Q = pb::KMDeviceREQ;

pb::KMDeviceItem Camera(const char *host, const char *name, const char *id) {
    pb::KMDeviceItem c;
    c.set_kmd_host(host);
    c.set_kmd_name(name);
    c.set_kmd_id(id);
    c.set_kmd_vender("SimVision");
    c.set_kmd_status(pb::KMDeviceItem::NONE);
    return c;
}

// The room takes the password only as the hex text of its cipher.
bool LooksEnciphered(const std::string &pwd) {
    // The length has to be a multiple of 32 hex digits: 32 or 64 pass, while 33 or the 8
    // characters of "wbc-pass" do not.
    if (pwd.empty() || pwd.size() % 32 != 0) return false;
    // The cast matters because isxdigit is undefined for negative values, which a plain char may
    // hold.
    for (char c : pwd)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

RoomWhiteboardCameraModel::RoomWhiteboardCameraModel() {
    cameras.push_back(Camera("192.0.2.10", "Whiteboard East", "wbc-east"));
    cameras.push_back(Camera("192.0.2.11", "Whiteboard West", "wbc-west"));
    pairedElsewhere = "wbc-west";
}

// Host and id must both match. The pointer leads into the cameras vector, so changes through it
// are kept, but it must not outlive a change to the vector's size.
pb::KMDeviceItem *RoomWhiteboardCameraModel::Find(const std::string &host, const std::string &id) {
    for (auto &c : cameras)
        if (c.kmd_host() == host && c.kmd_id() == id) return &c;
    return nullptr;
}

// Copies the camera as it is now, so its status has to be set before the call. A null camera
// leaves the selection out, and reason is then ignored.
void RoomWhiteboardCameraModel::Update(DeviceOutcome &out, const pb::KMDeviceItem *camera, int reason) const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
    auto *w = n.mutable_whiteboard_camera();
    w->set_notify_type(pb::KMDeviceNOT::UPDATE);
    if (camera) {
        *w->mutable_kmd_selected()->mutable_kmd_item() = *camera;
        w->mutable_kmd_selected()->set_kmd_reason_code(static_cast<pb::KMDeviceInfo::KMDReasonCode>(reason));
    }
    out.pushes.push_back(Wrap(n));
}

bool RoomWhiteboardCameraModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::PTRequestProto::PT_WHITEBOARD_CAMERA) return false;
    if (!request.has_whiteboard_camera()) {
        out.Refuse("whiteboard camera: no whiteboard_camera");
        return true;
    }
    const Q &req = request.whiteboard_camera();
    if (!req.has_action_type()) {
        out.Refuse("whiteboard camera: no action_type");
        return true;
    }
    // One of the two fields is enough to refuse a search or a share, whereas pairing needs both.
    const bool credentials = req.has_kmd_admin() || req.has_kmd_pwd();
    const int action = req.action_type();
    if (action == Q::START_SEARCH || action == Q::STOP_SEARCH) {
        if (req.has_kmd_host() || req.has_kmd_id() || credentials) {
            out.Refuse("whiteboard camera: search with a camera");
            return true;
        }
        searching = action == Q::START_SEARCH;
        accepted.push_back(req);
        // Stopping a search is recorded but has no notice; each start pushes the full list again.
        if (!searching) return true;
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
        n.mutable_whiteboard_camera()->set_notify_type(pb::KMDeviceNOT::LIST);
        for (const auto &c : cameras)
            *n.mutable_whiteboard_camera()->add_kmd_list() = c;
        out.pushes.push_back(Wrap(n));
        return true;
    }
    pb::KMDeviceItem *camera = Find(req.kmd_host(), req.kmd_id());
    if (!camera) {
        out.Refuse("whiteboard camera: unknown camera " + req.kmd_host() + "/" + req.kmd_id());
        return true;
    }
    const bool needsCredentials =
        action == Q::PAIR || action == Q::PAIR_SEIZE || action == Q::UNPAIR || action == Q::PAIR_SEIZE_CANCEL;
    if (needsCredentials) {
        if (!req.has_kmd_admin() || !req.has_kmd_pwd()) {
            out.Refuse("whiteboard camera: no account or password");
            return true;
        }
        // The comparison with the clear password is not redundant: a test could set one of 32 hex
        // digits, which would pass the format check.
        if (req.kmd_pwd() == clearPassword || !LooksEnciphered(req.kmd_pwd())) {
            out.Refuse("whiteboard camera: password not enciphered");
            return true;
        }
    } else if (credentials) {
        // An unknown action that carries credentials is also refused here, before it reaches the
        // switch.
        out.Refuse("whiteboard camera: sharing with credentials");
        return true;
    }
    const bool elsewhere = camera->kmd_id() == pairedElsewhere;
    switch (action) {
    case Q::PAIR:
        if (elsewhere) {
            // The request itself is well formed, so it counts as accepted; the notice tells of the
            // failure and the status stays untouched. The early return bypasses the shared append
            // at the end.
            accepted.push_back(req);
            Update(out, camera, pb::KMDeviceInfo::ALREADY_PAIRED_BY_OTHER);
            return true;
        }
        camera->set_kmd_status(pb::KMDeviceItem::PAIRED);
        Update(out, camera, pb::KMDeviceInfo::SUCCESS);
        break;
    case Q::PAIR_SEIZE:
        if (!elsewhere) {
            out.Refuse("whiteboard camera: seizing a camera nobody else holds");
            return true;
        }
        pairedElsewhere.clear();
        camera->set_kmd_status(pb::KMDeviceItem::PAIRED);
        Update(out, camera, pb::KMDeviceInfo::SUCCESS);
        break;
    // Giving up a seizure changes no state and pushes no notice; the request is only recorded.
    case Q::PAIR_SEIZE_CANCEL:
        break;
    case Q::UNPAIR:
        // Any status but NONE may be unpaired, so a sharing camera goes straight to NONE without a
        // separate stop notice.
        if (camera->kmd_status() == pb::KMDeviceItem::NONE) {
            out.Refuse("whiteboard camera: unpairing a camera not paired here");
            return true;
        }
        camera->set_kmd_status(pb::KMDeviceItem::NONE);
        Update(out, nullptr, 0);
        break;
    case Q::START_SHARE:
        if (camera->kmd_status() != pb::KMDeviceItem::PAIRED) {
            out.Refuse("whiteboard camera: sharing a camera not paired here");
            return true;
        }
        camera->set_kmd_status(pb::KMDeviceItem::SHARING);
        Update(out, camera, pb::KMDeviceInfo::SUCCESS);
        break;
    case Q::STOP_SHARE:
        if (camera->kmd_status() != pb::KMDeviceItem::SHARING) {
            out.Refuse("whiteboard camera: stopping a share that is not running");
            return true;
        }
        // Back to PAIRED and not NONE, so sharing can start again without another pairing.
        camera->set_kmd_status(pb::KMDeviceItem::PAIRED);
        Update(out, camera, pb::KMDeviceInfo::STOP_SHARE_SUCCESS);
        break;
    default:
        out.Refuse("whiteboard camera: unknown action " + std::to_string(action));
        return true;
    }
    // Reached only by the actions that left the switch with break.
    accepted.push_back(req);
    return true;
}

} // namespace roomsim
