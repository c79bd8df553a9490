#pragma once
// The module requests of the room set-up by code (pairing code, binding code and its status) and
// of the room set-up of the account (calendars, locations); forms in the module's web-call table.
// Each reply is {"code", "data"}; ParseReply sets resultCode (the transport's or HTTP result, the
// web's code, or 5002 for a reply that cannot be read or a success without data) and, for code 0,
// the answer fields.

#include <array>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <webservice/BaseRequest.h>
#include <webservice/KRDeviceInfo_s.h>
#include <webservice/RequestTypes.h>

#include "Network/KRHandShakePassiveInfo_s.h"
#include "WebService/KRSetupRecords_s.h"

namespace TX_webservice {

class KRSetup_QueryWithParingCodeRequest : public BaseRequest {
public:
    KRSetup_QueryWithParingCodeRequest() : BaseRequest(kRequestTypeKRSetupQueryWithParingCode) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> code;
    KRDeviceInfo_s deviceInfo;
    Pmx::CStringT<char> text1; // "roomId"
    Pmx::CStringT<char> text2; // "roomName"
    int32_t number1 = 0;
    int32_t number2 = 0;
    std::vector<KRKeyValueOption_s> options;
    KRHandShakePassiveInfo_s passiveInfo; // "handshake": "token", "number", "fingerprint", "ips"
};

class KaloPresence_QueryBindingCodeRequest : public BaseRequest {
public:
    KaloPresence_QueryBindingCodeRequest() : BaseRequest(kRequestTypeQueryBindingCode) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> inText1;
    Pmx::CStringT<char> inText2;
    KRDeviceInfo_s deviceInfo;
    std::vector<Pmx::CStringT<char>> list;
    Pmx::CStringT<char> text1; // "bindingCode"
    int32_t number1 = 0;       // "expiresIn"
    int32_t number2 = 0;       // "interval"
    int32_t number3 = 0;       // "status"
    Pmx::CStringT<char> text2; // "url"
    Pmx::CStringT<char> text3; // "roomId"
    Pmx::CStringT<char> text4; // "extra"
};

// The status answer: a text and optional texts ("userId", "roomId", "result", "extra").
struct KaloPresence_BindingStatus_s {
    Pmx::CStringT<char> text; // "status"
    std::array<Pmx::OptionalField<Pmx::CStringT<char>>, 4> optionalTexts;
};

class KaloPresence_CheckStatusWithBindingCodeRequest : public BaseRequest {
public:
    KaloPresence_CheckStatusWithBindingCodeRequest() : BaseRequest(kRequestTypeCheckStatusWithBindingCode) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> text1; // "deviceId"
    Pmx::CStringT<char> text2; // "bindingCode"
    Pmx::CStringT<char> text3; // "extra"
    KaloPresence_BindingStatus_s answer;
};

class KRListCalendarRequest : public BaseRequest {
public:
    KRListCalendarRequest() : BaseRequest(kRequestTypeKRListCalendar) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> query;
    std::vector<roomCalendarService_s> services;
};

class KRListLocationRequest : public BaseRequest {
public:
    KRListLocationRequest() : BaseRequest(kRequestTypeKRListLocation) {}
    void ParseReply();

    roomLocationTree_s root;
};

class KRAssignCalendarRequest : public BaseRequest {
public:
    KRAssignCalendarRequest() : BaseRequest(kRequestTypeKRAssignCalendar) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> text1;  // "room"
    Pmx::CStringT<char> text2;  // "serviceId"
    Pmx::CStringT<char> text3;  // "calendarType"
    Pmx::CStringT<char> text4;  // "resourceId"
    Pmx::CStringT<char> answer; // "resourceName"
};

class KRAssignLocationRequest : public BaseRequest {
public:
    KRAssignLocationRequest() : BaseRequest(kRequestTypeKRAssignLocation) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> text1; // "room"
    Pmx::CStringT<char> text2; // "location"
    int64_t number = 0;
    Pmx::CSensitiveStringT<char> passcode; // "roomPasscode"
    std::vector<RoomPasscodeRule_s> rules;
};

class KRGetRoomParentLocationIdRequest : public BaseRequest {
public:
    KRGetRoomParentLocationIdRequest() : BaseRequest(kRequestTypeKRGetRoomParentLocationId) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> room;
    Pmx::CStringT<char> text1; // "locationId"
    Pmx::CStringT<char> text2; // "locationName"
};

class KRGetLocationInfoRequest : public BaseRequest {
public:
    KRGetLocationInfoRequest() : BaseRequest(kRequestTypeKRGetLocationInfo) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> location;
    Pmx::CStringT<char> text; // "name"
    RoomLocationInfo_s info;  // "location"
};

} // namespace TX_webservice
