#pragma once
// Request handlers of the whiteboard document id and of the device-management token refresh.

#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>
#include <webservice/CallbackableEntity.h>

#include "WebService/KRDeviceInfo_s.h"

namespace kWebService_Biz {

class kCloudWBDocIdRequestHandler : public TX_webservice::CallbackableEntity {
public:
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extraHeaders;
    Pmx::CStringT<char> docId; // answered
};

class kRefreshTokenWithKDMTokenRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t requestCategory = 0;
    Pmx::CSensitiveStringT<char> kdmToken;
    Pmx::CSensitiveStringT<char> kaloToken;
    int32_t result = 0;                                     // answered: field 1 of the reply
    Pmx::CSensitiveStringT<char> newKaloToken;              // answered: field 13
    std::vector<TX_webservice::KRKeyValueOption_s> options; // answered: field 54, appended
};

} // namespace kWebService_Biz
