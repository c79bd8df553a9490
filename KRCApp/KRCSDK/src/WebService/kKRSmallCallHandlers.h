#pragma once
// Request handlers of the passive handshake information, the remote-command acknowledgement and
// the certificate probe: the inputs the facade sets and the outputs the protocol object parses.

#include <vector>

#include <webservice/CallbackableEntity.h>

#include <webservice/KRRemoteCommandNotify_s.h>

#include "Network/KRHandShakePassiveInfo_s.h"

namespace kWebService_Biz {

class kKRGetHandShakePassiveInfoRequestHandler : public TX_webservice::CallbackableEntity {
public:
    Pmx::CStringT<char> deviceID;
    int32_t appType = 0;
    int32_t isApply = 0;
    int32_t tokenChoice = 0; // non-zero: the module's NWS access token; 0: its session id
    struct {
        TX_webservice::KRHandShakePassiveInfo_s handShakePassiveInfo;
    } response_;
};

class kKRRemoteCommandAckHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t requestCategory = 0;
        Pmx::CStringT<char> notifyId;
        int32_t cmdEvent = 0;
        int32_t result = 0;
        TX_webservice::KRTakeScreenshotInfo_s screenshotInfo;
    } request;
};

class kKRCertWarningTestRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t requestCategory = 0;
        Pmx::CStringT<char> url;
        Pmx::CStringT<char> hostName;
    } request;
};

} // namespace kWebService_Biz
