#pragma once
// The web call that gives the MQTT connection info of a room reached through the broker: sent
// with the room's handshake token, or else with its sharing key and JID; answered with the
// broker's URL, a session token, the group and the controller's client id on the broker.

#include <cstdint>

#include <pmx/CStringT.h>
#include <webservice/BaseRequest.h>

namespace TX_webservice {

class KRGetMQTTConnectionInfoRequest : public BaseRequest {
public:
    KRGetMQTTConnectionInfoRequest();

    // Form fields "krHandShakeToken", "sharingKey" and "roomJid", each only when not empty.
    int CollectParams(Params &params) const override;
    // Fills the answer from the module's result and the JSON reply: "result" (integer),
    // "errorMessage", "serverUrl", "sessionToken", "groupID", "clientID". A failed exchange gives
    // its result code; a reply without an integer "result" gives -1.
    void ParseReply();
    // The request for log lines: type, id and the lengths of its secret inputs.
    Pmx::CStringT<char> Description() const;

    // Inputs (secrets: never logged).
    Pmx::CStringT<char> krHandShakeToken;
    Pmx::CStringT<char> sharingKey;
    Pmx::CStringT<char> roomJid;

    // Answer.
    int32_t result = -1;
    Pmx::CStringT<char> errorMessage;
    Pmx::CStringT<char> serverUrl;
    Pmx::CStringT<char> sessionToken; // secret
    Pmx::CStringT<char> groupID;
    Pmx::CStringT<char> clientID;
};

} // namespace TX_webservice
