#pragma once
// Request handlers of the third-party controller's web calls: the inputs the facade sets and the
// outputs the protocol object parses from the reply. Reference counted (CallbackableEntity).

#include <webservice/CallbackableEntity.h>

#include "WebService/KRCSDKForThirdPartyDeviceInfo.h"
#include "WebService/KRNwsTokenResponse_s.h"

namespace kWebService_Biz {

// Base of the handlers: abstract like the entity base (Clone/Invoke come from the binding).
class kKRCSDKForThirdPartyHandlerBase : public TX_webservice::CallbackableEntity {
public:
    int32_t requestCategory = 0;
    Pmx::CStringT<char> roomId;
};

class kExchangeNwsTokenHandler : public kKRCSDKForThirdPartyHandlerBase {
public:
    Pmx::CSensitiveStringT<char> activationCode;
    KRCSDKForThirdPartyDeviceInfo deviceInfo;
    TX_webservice::KRNwsTokenResponse_s refreshTokenResponse;
    TX_webservice::KRNwsTokenResponse_s accessTokenResponse;
};

class kRefreshNwsAccessTokenHandler : public kKRCSDKForThirdPartyHandlerBase {
public:
    Pmx::CSensitiveStringT<char> refreshToken;
    Pmx::CSensitiveStringT<char> fingerprintKey;
    Pmx::CSensitiveStringT<char> fingerprint;
    TX_webservice::KRNwsTokenResponse_s accessTokenResponse;
};

class kRefreshNwsRfsTokenHandler : public kKRCSDKForThirdPartyHandlerBase {
public:
    Pmx::CStringT<char> deviceId;
    Pmx::CSensitiveStringT<char> accessToken;
    Pmx::CSensitiveStringT<char> refreshToken;
    Pmx::CSensitiveStringT<char> fingerprintKey;
    Pmx::CSensitiveStringT<char> fingerprint;
    TX_webservice::KRNwsTokenResponse_s refreshTokenResponse;
    TX_webservice::KRNwsTokenResponse_s accessTokenResponse;
};

class kRoomConnectionInfoHandler : public kKRCSDKForThirdPartyHandlerBase {
public:
    Pmx::CSensitiveStringT<char> accessToken;
    Pmx::CStringT<char> roomAddress;
    Pmx::CStringT<char> publicKey;
    Pmx::CStringT<char> encryptionInfo;
    Pmx::CSensitiveStringT<char> roomToken;
    bool roomSupportThirdPartyController = false;
};

class kReportDeviceInfoHandler : public kKRCSDKForThirdPartyHandlerBase {
public:
    KRCSDKForThirdPartyDeviceInfo deviceInfo;
    Pmx::CSensitiveStringT<char> accessToken;
};

class kRemoveDeviceHandler : public kReportDeviceInfoHandler {};

} // namespace kWebService_Biz
