#include "Request/KRCRequestRoomControl.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestRoomControl::ConnectKRCSDevice(const Text &deviceID) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_KRCS_DEVICE_LIST);
    pb::KRCSDeviceOperationREQ *req = pt->mutable_krcs_device_operation();
    req->set_operation_type(pb::KRCSDeviceOperationREQ::KRCSDeviceOperationType_Connect);
    req->set_device_id(deviceID.str());
    KRC_LOG(2) << "making request - ConnectKRCSDevice, deviceID = " << deviceID << " ";
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomControl::ControlKRCSDevice(const Text &deviceID, const Text &methodID, const Text &paramID,
                                              const Text &value) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_KRCS_DEVICE_LIST);
    pb::KRCSDeviceOperationREQ *req = pt->mutable_krcs_device_operation();
    req->set_operation_type(pb::KRCSDeviceOperationREQ::KRCSDeviceOperationType_Control);
    req->set_device_id(deviceID.str());
    req->set_method_id(methodID.str());
    req->set_param_id(paramID.str());
    req->set_value(value.str());
    KRC_LOG(2) << "making request - ControlKRCSDevice"
               << ", deviceID = " << deviceID << ", methodID = " << methodID << ", paramID = " << paramID
               << ", value = " << value << " ";
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomControl::ExecuteKRCSScene(const Text &sceneID) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_KRCS_COMMAND);
    pb::KRCSCommandREQ *req = pt->mutable_krcs_command();
    req->set_command_type(pb::KRCSCommandREQ::CommandType_Scene);
    req->set_scene_id(sceneID.str());
    KRC_LOG(2) << "making request - ExecuteKRCSScene"
               << ", sceneID = " << sceneID << " ";
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomControl::OpenRoomControls(int32_t open) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_KRCS_COMMAND);
    pt->mutable_krcs_command()->set_command_type(open ? pb::KRCSCommandREQ::CommandType_Open_NRC
                                                      : pb::KRCSCommandREQ::CommandType_Close_NRC);
    KRC_LOG(2) << "making request - " << (open ? "open room controls" : "close room controls") << " ";
    return EncodeAndPassMessage(message);
}

} // namespace KRC
