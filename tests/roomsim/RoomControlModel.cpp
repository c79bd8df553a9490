/*
 * Keeps a small set of devices and scenes in memory and runs control requests against them.
 * HandlePt sends device requests to DeviceOperation and commands to Command; each checks its
 * fields in turn and leaves at the first refusal, before touching the model. Accepted requests are
 * logged in operations, executedScenes or roomControlsOpen, where tests can read them. Device
 * operations and room-controls commands also push a notice, while running a scene pushes none.
 */
#include "RoomControlModel.h"

namespace roomsim {

namespace {

// Fills a method from its id and (id, value) pairs: "power" gets the command "power-cmd", and each
// parameter's name repeats its id.
pb::KRCSMethod Method(const char *id, const char *name, pb::KRCSMethod::KRCSMethodType type,
                      const std::vector<std::pair<const char *, const char *>> &params) {
    pb::KRCSMethod m;
    m.set_id(id);
    m.set_name(name);
    m.set_command(std::string(id) + "-cmd");
    m.set_type(type);
    // Exactly two parameters make a method the main one, so power (on, off) is main while input
    // with one and level with none are not. Adding a parameter to a method can change this flag.
    m.set_is_main(params.size() == 2);
    for (const auto &[paramId, value] : params) {
        auto *p = m.add_params();
        p->set_id(paramId);
        p->set_name(paramId);
        p->set_value(value);
    }
    return m;
}

} // namespace

RoomControlModel::RoomControlModel() {
    pb::KRCSDeviceInfo projector;
    projector.set_id("proj-1");
    projector.set_name("Projector");
    projector.set_icon("projector");
    // The projector starts disconnected and the light connected, so a connect request to the
    // projector makes a visible change of status.
    projector.set_status(pb::KRCSDeviceInfo::KRCSDeviceInfoStatus_Disconnected);
    *projector.add_methods() =
        Method("power", "Power", pb::KRCSMethod::KRCSMethodType_Actions, {{"on", "1"}, {"off", "0"}});
    *projector.add_methods() = Method("input", "Input", pb::KRCSMethod::KRCSMethodType_Action, {{"hdmi", "HDMI1"}});
    devices.push_back(projector);
    pb::KRCSDeviceInfo light;
    light.set_id("light-1");
    light.set_name("Ceiling Light");
    light.set_icon("light");
    light.set_status(pb::KRCSDeviceInfo::KRCSDeviceInfoStatus_Connected);
    *light.add_methods() = Method("level", "Level", pb::KRCSMethod::KRCSMethodType_Range, {});
    devices.push_back(light);
    for (const auto &[id, name] : {std::pair{"scene-present", "Presentation"}, std::pair{"scene-off", "All Off"}}) {
        pb::KRCSSceneInfo scene;
        scene.set_id(id);
        scene.set_name(name);
        scene.set_icon(std::string(id) + ".png");
        scenes.push_back(scene);
    }
}

// Takes the list as an argument rather than reading the member, so the same builder serves the
// whole device list and the single-device update that DeviceOperation pushes.
pb::PTNotificationProto RoomControlModel::DeviceListNotification(int actionType,
                                                                 const std::vector<pb::KRCSDeviceInfo> &list) const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_KRCS_DEVICE_LIST);
    auto *l = n.mutable_krcs_device_list()->mutable_device_list();
    l->set_action_type(static_cast<pb::KRCSDeviceList::ActionType>(actionType));
    l->set_error_code(0);
    l->set_is_home_screen(true);
    for (const auto &d : list)
        *l->add_devices() = d;
    return n;
}

// Scenes travel inside a command notice, which shares its type with the requests that Command
// handles.
pb::PTNotificationProto RoomControlModel::SceneListNotification() const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_KRCS_COMMAND);
    auto *c = n.mutable_krcs_command();
    c->set_command_type(0);
    for (const auto &s : scenes)
        *c->add_scene_infos() = s;
    return n;
}

// Returns a pointer into devices, so that DeviceOperation can change the status in place. It is
// valid until the vector changes; an unknown id gives null.
pb::KRCSDeviceInfo *RoomControlModel::FindDevice(const std::string &id) {
    for (auto &d : devices)
        if (d.id() == id) return &d;
    return nullptr;
}

// True means the type was recognised, even if the request was then refused; out carries the
// result.
bool RoomControlModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::PTRequestProto::PT_KRCS_DEVICE_LIST:
        DeviceOperation(request, out);
        return true;
    case pb::PTRequestProto::PT_KRCS_COMMAND:
        Command(request, out);
        return true;
    default:
        return false;
    }
}

// Connecting a device connects it; controlling one needs a method of it whose parameter (if it declares any) has
// exactly that id and value. Either way the room reports the device as updated.
void RoomControlModel::DeviceOperation(const pb::PTRequestProto &request, DeviceOutcome &out) {
    using R = pb::KRCSDeviceOperationREQ;
    if (!request.has_krcs_device_operation()) return out.Refuse("krcs device: no krcs_device_operation");
    const R &req = request.krcs_device_operation();
    if (!req.has_operation_type()) return out.Refuse("krcs device: no operation_type");
    if (!req.has_device_id()) return out.Refuse("krcs device: no device_id");
    pb::KRCSDeviceInfo *device = FindDevice(req.device_id());
    if (!device) return out.Refuse("krcs device: unknown device " + req.device_id());
    if (req.operation_type() == R::KRCSDeviceOperationType_Connect) {
        // A connect request must carry none of the control fields, even empty ones, because
        // presence is tested and not content.
        if (req.has_method_id() || req.has_param_id() || req.has_value())
            return out.Refuse("krcs device: connecting with a method");
        // No later step on this branch can refuse, so the status may be changed here, and the
        // notice below picks it up.
        device->set_status(pb::KRCSDeviceInfo::KRCSDeviceInfoStatus_Connected);
    } else if (req.operation_type() == R::KRCSDeviceOperationType_Control) {
        // All three fields are required even for a method without parameters, such as level. The
        // device's status plays no part in whether control is accepted.
        if (!req.has_method_id() || !req.has_param_id() || !req.has_value())
            return out.Refuse("krcs device: control without method, parameter or value");
        const pb::KRCSMethod *method = nullptr;
        for (const auto &m : device->methods())
            if (m.id() == req.method_id()) method = &m;
        if (!method) return out.Refuse("krcs device: unknown method " + req.method_id());
        // A method that declares no parameters accepts any id and value. Otherwise both must match
        // within the same parameter: power with on=1 passes, but on=0 is refused although "0" is a
        // valid value for off.
        bool accepted = method->params_size() == 0;
        for (const auto &p : method->params())
            if (p.id() == req.param_id() && p.value() == req.value()) accepted = true;
        if (!accepted) return out.Refuse("krcs device: no parameter " + req.param_id() + "=" + req.value());
    } else {
        return out.Refuse("krcs device: unknown operation " + std::to_string(req.operation_type()));
    }
    // Reached by accepted operations alone, so the log holds no refused ones.
    operations.push_back(req);
    // Sends a copy of this one device after its change, marked as an update, not the whole list.
    out.pushes.push_back(Wrap(DeviceListNotification(pb::KRCSDeviceList::ActionType_Update, {*device})));
}

void RoomControlModel::Command(const pb::PTRequestProto &request, DeviceOutcome &out) {
    using R = pb::KRCSCommandREQ;
    if (!request.has_krcs_command()) return out.Refuse("krcs command: no krcs_command");
    const R &req = request.krcs_command();
    if (!req.has_command_type()) return out.Refuse("krcs command: no command_type");
    // Scenes and room controls have opposite rules for scene_id: the first requires it and the
    // second refuses it.
    switch (req.command_type()) {
    case R::CommandType_Scene: {
        if (!req.has_scene_id()) return out.Refuse("krcs command: scene without scene_id");
        // The scene must exist before it is recorded. Running it adds its id to executedScenes, so
        // repeats are kept in order, and leaves the devices as they were.
        bool known = false;
        for (const auto &s : scenes)
            known = known || s.id() == req.scene_id();
        if (!known) return out.Refuse("krcs command: unknown scene " + req.scene_id());
        executedScenes.push_back(req.scene_id());
        return;
    }
    case R::CommandType_Open_NRC:
    case R::CommandType_Close_NRC: {
        if (req.has_scene_id()) return out.Refuse("krcs command: room controls with a scene");
        // Stored before the notice is filled, because the event text is read back from it. At that
        // point it is 0 or 1, so the starting value -1, which would also count as true, cannot be
        // reported as opened. Asking for the state already set sends the notice again.
        roomControlsOpen = req.command_type() == R::CommandType_Open_NRC ? 1 : 0;
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_NRC_EVENT);
        n.mutable_nrc_event()->set_type("room_controls");
        n.mutable_nrc_event()->set_event(roomControlsOpen ? "opened" : "closed");
        out.pushes.push_back(Wrap(n));
        return;
    }
    default:
        return out.Refuse("krcs command: unknown command " + std::to_string(req.command_type()));
    }
}

} // namespace roomsim
