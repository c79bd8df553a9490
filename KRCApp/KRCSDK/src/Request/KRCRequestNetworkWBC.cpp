#include "Request/KRCRequestNetworkWBC.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestNetworkWBC::WhiteboardCameraRequest(KRCWhiteboardCameraActionType action, const Text &host,
                                                   const Text &id, const Text &account, const Text &password) {
    const bool known = static_cast<uint32_t>(action) <= 7u;
    KRC_LOG(2) << "making request - "
               << (known ? StringFromWhiteboardCameraActionType(action)
                         : Pmx::CStringT<char>("whiteboard camera request type not found"))
               << ", host = " << host << ", id = " << id << ", accountLength = " << account.str().size()
               << ", passwordLength = " << password.str().size() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
    pb::KMDeviceREQ *req = pt->mutable_whiteboard_camera();
    if (known) req->set_action_type(static_cast<pb::KMDeviceREQ::ActionType>(action));
    if (!host.empty()) req->set_kmd_host(host.str());
    if (!id.empty()) req->set_kmd_id(id.str());
    if (!account.empty()) req->set_kmd_admin(account.str());
    if (!password.empty()) req->set_kmd_pwd(password.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestNetworkWBC::SearchWhiteboardCamera(int32_t start) {
    return WhiteboardCameraRequest(start ? KRCWhiteboardCameraActionTypeStartSearch
                                         : KRCWhiteboardCameraActionTypeStopSearch,
                                   Text(), Text(), Text(), Text());
}

bool KRCRequestNetworkWBC::PairWhiteboardCamera(int32_t pair, const Text &host, const Text &id, const Text &account,
                                                const Text &password) {
    return WhiteboardCameraRequest(pair ? KRCWhiteboardCameraActionTypePair : KRCWhiteboardCameraActionTypeUnpair,
                                   host, id, account, password);
}

bool KRCRequestNetworkWBC::SeizeWhiteboardCamera(int32_t seize, const Text &host, const Text &id,
                                                 const Text &account, const Text &password) {
    return WhiteboardCameraRequest(seize ? KRCWhiteboardCameraActionTypeSeize
                                         : KRCWhiteboardCameraActionTypeCancelSeize,
                                   host, id, account, password);
}

bool KRCRequestNetworkWBC::ShareWhiteboardCamera(int32_t start, const Text &host, const Text &id) {
    return WhiteboardCameraRequest(start ? KRCWhiteboardCameraActionTypeStartShare
                                         : KRCWhiteboardCameraActionTypeStopShare,
                                   host, id, Text(), Text());
}

} // namespace KRC
