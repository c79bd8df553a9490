#include "SealedLink.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "RoomEnvelope.h"
#include "webservice/ITXWebServiceAPI.h"

namespace benchsealed {

namespace kp = us::kalo::kalopresence;

const std::string kKey = "0123456789abcdef0123456789ABCDEF";
const std::string kUnconnectedAddress = "tcp|pkg|rlb://127.0.0.1:9";

std::string Sealed(const std::string &encoded) {
    return roomsim::EncryptedEnvelope(encoded, kKey, std::string(), kp::EncryptedMessage::AES_GCM);
}

void HoldKey(KRC::KRCKaloRoomsService &session, const std::string &address) {
    KRC::KRCRoomConnectionInfo info;
    info.krAddress = Pmx::CStringT<char>(address);
    info.krToken = "token";
    info.isSupportAESGCM = info.isRequireAESGCM = 1;
    info.krEncryptAlgorithm = "RSA256";
    TX_webservice::KREncryptionInfo encryption;
    encryption.aesKey = Pmx::CStringT<char>(kKey);
    encryption.aesIV = Pmx::CStringT<char>(kKey.substr(0, 16));
    session.SetupKaloRoomConnection(3, info, encryption);
}

} // namespace benchsealed
