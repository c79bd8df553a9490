#pragma once
// How to reach a paired room and secure its link. Filled by the controller service from the web's
// room connection info (and by the handshake-passive info); a room session hands it to its
// connection channel, which keeps a copy.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCRoomConnectionInfo {
    // The room's own address ("tcp|pkg|rlb://host:port" or "ssl|pkg|rlb://host:port"). For a
    // connection of type 3 also the sign that a direct connection is wanted.
    Pmx::CStringT<char> krAddress;
    Pmx::CStringT<char> krToken;    // secret
    Pmx::CStringT<char> sharingKey; // secret
    int32_t isSupportAESGCM = 0;    // non-zero: the room supports AES-GCM
    int32_t isRequireAESGCM = 0;    // non-zero: the room accepts only AES-GCM
    Pmx::CStringT<char> krPublicKey;
    Pmx::CStringT<char> krEncryptAlgorithm; // "RSA256" for third-party controller connections
    Pmx::CStringT<char> roomJid;
    // The broker connection: filled by the controller service (type 3) or from the web's MQTT
    // connection info (type 2).
    Pmx::CStringT<char> mqttServerUrl;
    Pmx::CStringT<char> mqttSessionToken; // secret
    Pmx::CStringT<char> controllerClientId;
    // From the handshake-passive info.
    Pmx::CStringT<char> krHandShakeToken; // secret
    int64_t krHandShakeNumber = 0;
    std::vector<Pmx::CStringT<char>> krTLSAddressList;
    // "krCertFgp": Base64 of the SHA-256 of the room certificate; the connection channel's own copy
    // holds the decoded bytes. Never logged, only its length.
    Pmx::CStringT<char> krCertFgp;
};

} // namespace KRC
