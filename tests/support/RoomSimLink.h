#pragma once
// What a paired controller holds for a plain TCP link to a simulated room: the room's address, token and public key,
// AES-GCM required, and a fresh random AES key (its first 16 bytes the IV).

#include <string>

#include "Network/KRCRoomConnectionInfo.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "Util/KREncryptionInfo.h"

namespace krctest {

struct RoomLink {
    KRC::KRCRoomConnectionInfo info;
    TX_webservice::KREncryptionInfo encryption;
};

inline RoomLink TcpLinkTo(const roomsim::ConnectionInfo &ci) {
    RoomLink link;
    link.info.krAddress = ci.address;
    link.info.krToken = ci.roomToken;
    link.info.isSupportAESGCM = 1;
    link.info.isRequireAESGCM = 1;
    link.info.krPublicKey = ci.publicKey;
    link.info.krEncryptAlgorithm = ci.encryptAlgorithm;
    const std::string key = roomsim::crypto::RandomBytes(32);
    link.encryption.aesKey = Pmx::CStringT<char>(key);
    link.encryption.aesIV = Pmx::CStringT<char>(key.substr(0, 16));
    return link;
}

} // namespace krctest
