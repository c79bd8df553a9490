#pragma once
// Request handlers of the public handshake information, the pairing-side small calls and the
// room's reports (event, notify events, mode): the inputs the caller sets and the outputs the
// protocol objects parse.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <webservice/CallbackableEntity.h>
#include <webservice/DeviceWebRecords.h>
#include <webservice/ITXWebServiceRoomAPI.h>

#include "Util/KRCCallOutRecords.h"

namespace TX_webservice {

struct KRHandShakePublicKey_s {
    Pmx::CStringT<char> publicKey;
    Pmx::CStringT<char> version;
};

struct KRHandShakePublicInfo_s {
    std::vector<KRHandShakePublicKey_s> keys;
    std::vector<Pmx::CStringT<char>> audiences;
    std::vector<Pmx::CStringT<char>> actions;
};

} // namespace TX_webservice

namespace kWebService_Biz {

class kKRGetHandShakePublicInfoRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t isLogin = 0;
    TX_webservice::KRNewDeviceInfoRequest_s request; // the device record is there once its flag is set
    TX_webservice::KRHandShakePublicInfo_s publicInfo;
};

class kKRGetMQTTServerRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t requestOption = 0;
    Pmx::CStringT<char> deviceId;
    int32_t retryWaitMs = 0;
    Pmx::CStringT<char> serverUrl;
    Pmx::CStringT<char> clientId;
    Pmx::CSensitiveStringT<char> token;
};

class kKRGetPairCodeForKaloClientRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t isRefresh = 0;
    Pmx::CSensitiveStringT<char> pairKey;
    int64_t keyNumber = 0;
    Pmx::CSensitiveStringT<char> pairLimitToken;
};

class kKRCompanionPairMainKRRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t requestOption = 0;
    Pmx::CSensitiveStringT<char> sharingKey;
    Pmx::CStringT<char> deviceId;
    Pmx::CSensitiveStringT<char> kaloToken;
};

class kKRVerifyThirdPartyKRCTokenRequestHandler : public TX_webservice::CallbackableEntity {
public:
    int32_t requestOption = 0;
    Pmx::CSensitiveStringT<char> roomToken;
};

// One alert of an event report.
struct kKaloPresenceAlertItem_s {
    int32_t alertName = 0;
    int32_t valueKind = 0; // bit 0: intValue sent; bit 1: strValue sent
    int32_t intValue = 0;
    Pmx::CStringT<char> strValue;
    int32_t alertNumber = -1;
    Pmx::CStringT<char> deviceId;
    Pmx::CStringT<char> otherText; // not sent
    Pmx::CStringT<char> detailMsg;
    int32_t micQuality[3] = {0, 0, 0};
    int32_t occupancyState = 0;
    int64_t occupancyFirst = 0;
    int64_t occupancySecond = 0;
    bool hasOccupancy = false;
};

// The event a room reports.
struct kKaloPresenceEventInfo_s {
    TX_webservice::ITXWebServiceRoomAPI::KPEvent type = TX_webservice::ITXWebServiceRoomAPI::KPEvent_Join;
    int64_t number = 0;
    Pmx::CStringT<char> userId;
    Pmx::CStringT<char> meetingId;
    Pmx::CStringT<char> accountId;
    Pmx::CStringT<char> roomName;
    int32_t count = 0;
    bool isAlert = false;
    std::vector<kKaloPresenceAlertItem_s> alerts;
    int32_t positionValue = 0;
    int64_t positionNumber = 0;
    bool hasPosition = false;
};

class kReportEventHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        int32_t retryTimes = 0;
        kKaloPresenceEventInfo_s eventInfo;
    } request;
    struct {
        Pmx::OptionalField<int32_t> result;
    } response;
    int32_t requestOption = 0;
    int32_t retryWaitMs = 0;
};

struct kKRNotifyEvent_s {
    Pmx::CStringT<char> timeStamp;
    Pmx::CStringT<char> message;
};

class kKRGetNotifyEventRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CStringT<char> timeLength;
    } request;
    struct {
        std::vector<kKRNotifyEvent_s> events;
    } response;
    int32_t requestOption = 0;
};

class kKRSetModeRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CStringT<char> mode;
    } request;
    int32_t requestOption = 0;
};

} // namespace kWebService_Biz
