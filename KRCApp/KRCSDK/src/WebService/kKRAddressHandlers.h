#pragma once
// Request handlers of the room device's address update (address, TLS fingerprint and address list
// in, the room's address, tokens and public handshake information out) and of the public-key
// upload.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <webservice/CallbackableEntity.h>

#include "WebService/kKRPairingSideHandlers.h"

namespace kWebService_Biz {

class kKRUpdateAddressRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t requestOption = 0;
    Pmx::CStringT<char> ip;
    Pmx::CStringT<char> schema;
    int32_t port = 0;
    Pmx::CStringT<char> fp;
    std::vector<Pmx::CStringT<char>> ipList;
    Pmx::CStringT<char> address;
    Pmx::CSensitiveStringT<char> roomToken;
    Pmx::CSensitiveStringT<char> limitedToken;
    int64_t webValue = 0;
    Pmx::OptionalField<int64_t> webValueCopy;
    std::vector<TX_webservice::KRHandShakePublicKey_s> keys;
    std::vector<Pmx::CStringT<char>> audiences;
    std::vector<Pmx::CStringT<char>> actions;
};

class kKRUploadPublicKeyRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t requestOption = 0;
    Pmx::CStringT<char> publicKey;
    Pmx::CStringT<char> encryptInfo;
    uint32_t retryTime = 0;
};

} // namespace kWebService_Biz
