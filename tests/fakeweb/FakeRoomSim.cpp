#include "FakeRoomSim.h"

#include <sstream>
#include <vector>

#include <json/json.h>

namespace fakeweb {

bool ReachThroughRoomSim(const std::string &connectionInfoJson, FakeRoom &room, std::string &roomId,
                         std::string *error) {
    const auto fail = [&](const std::string &why) {
        if (error) *error = why;
        return false;
    };
    Json::Value info;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(connectionInfoJson);
    if (!Json::parseFromStream(builder, in, &info, &errors) || !info.isObject())
        return fail("the connection info is not one JSON object");
    const auto text = [&](const char *name) { return info[name].isString() ? info[name].asString() : std::string(); };
    const bool mqtt = text("transport") == "mqtt";
    // Without any of these the controller closes the link before its first message, or never opens one: say which
    // is missing rather than hand the controller a room it cannot reach.
    std::vector<const char *> required = {"roomId", "publicKey", "encryptAlgorithm"};
    if (mqtt)
        required.insert(required.end(), {"mqttUrl", "mqttSessionToken", "controllerClientId"});
    else
        required.push_back("address");
    for (const char *name : required)
        if (text(name).empty()) return fail(std::string("the connection info has no \"") + name + "\" (text)");
    // The room token may be the empty text: a room maker tries with it the controller's refusal of a room the web
    // gives no token for. Left out, it is refused as the others are.
    if (!info["roomToken"].isString()) return fail("the connection info has no \"roomToken\" (text)");
    roomId = text("roomId");
    room.address = mqtt ? text("mqttUrl") : text("address");
    room.roomToken = text("roomToken");
    room.publicKey = text("publicKey");
    room.encryptionInfo = text("encryptAlgorithm");
    room.wanRelayAddress = text("mqttSessionToken");
    room.wanRelayToken = text("controllerClientId");
    return true;
}

const char *RoomSimMembersHelp() {
    return R"(The connection info is one JSON object of texts (krc-room-sim prints it as its first line):
  roomId              required  the account's room it stands for ("room-1", "room-2" or "room-3"); the request
                                ids the controller sends begin with it
  roomToken           required  the room token the web gives the controller; sent in its verify and init requests.
                                "" (the empty text): the web gives none, to try the controller's refusal of a room
                                without a token (it closes the link before its first message; pairing result 101)
  publicKey           required  the room's RSA public key: Base64 of its DER SubjectPublicKeyInfo, on one line
  encryptAlgorithm    required  the key's algorithm as the web names it; the controller takes only "RSA256"
  transport           optional  "tcp" or "tls" (the default: a direct link) or "mqtt" (through a broker)
  address             required for a direct link: "tcp|pkg|rlb://<host>:<port>" or "ssl|pkg|rlb://<host>:<port>"
  mqttUrl             required over MQTT: the broker, "mqtt://<host>:<port>" or "mqtts://<host>:<port>"
  mqttSessionToken    required over MQTT: the password the controller logs in to the broker with
  controllerClientId  required over MQTT: the controller's client id (and user name) on the broker
Other members (host, port, fingerprint, handShakeToken, roomClientId) are read by nobody here: the web gives a
controller no fingerprint and no handshake token, and the controller learns the room's client id from the broker's
presence report.
)";
}

} // namespace fakeweb
