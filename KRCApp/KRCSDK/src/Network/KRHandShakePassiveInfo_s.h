#pragma once
// The passive handshake information of a room as the web answers it: the handshake token and the
// room's TLS identity (certificate fingerprint, Base64, and the room's addresses).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct KRTLSInfo_s {
    Pmx::CStringT<char> krFingerPrint; // Base64 of the SHA-256 of the room certificate
    std::vector<Pmx::CStringT<char>> ipList;
};

struct KRHandShakePassiveInfo_s {
    Pmx::CStringT<char> token; // secret: never logged
    int64_t number = 0;
    KRTLSInfo_s tlsInfo;
};

} // namespace TX_webservice
