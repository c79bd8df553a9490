#include "FakeRoomSim.h"

#include <sstream>

#include <json/json.h>

namespace fakeweb {

bool ReachThroughRoomSim(const std::string &connectionInfoJson, FakeRoom &room, std::string &roomId) {
    Json::Value info;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(connectionInfoJson);
    if (!Json::parseFromStream(builder, in, &info, &errors) || !info.isObject()) return false;
    const auto text = [&](const char *name) { return info[name].isString() ? info[name].asString() : std::string(); };
    const bool mqtt = text("transport") == "mqtt";
    roomId = text("roomId");
    room.address = mqtt ? text("mqttUrl") : text("address");
    room.roomToken = text("roomToken");
    room.publicKey = text("publicKey");
    room.encryptionInfo = text("encryptAlgorithm");
    room.wanRelayAddress = text("mqttSessionToken");
    room.wanRelayToken = text("controllerClientId");
    return true;
}

} // namespace fakeweb
