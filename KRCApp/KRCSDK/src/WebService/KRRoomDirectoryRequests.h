#pragma once
// The module requests of the room directory of the account: creating a room, changing its name or
// lock code, all rooms, the signed-in user's personal rooms and one room's details (forms in the
// module's web-call table; replies read as in KRSetupRequests.h).

#include <vector>

#include <pmx/CStringT.h>
#include <webservice/BaseRequest.h>
#include <webservice/KRDeviceInfo_s.h>
#include <webservice/RequestTypes.h>

#include "Network/KRHandShakePassiveInfo_s.h"
#include "WebService/KRSetupRecords_s.h"

namespace TX_webservice {

class KRSetup_AddRoomRequest : public BaseRequest {
public:
    KRSetup_AddRoomRequest() : BaseRequest(kRequestTypeKRSetupAddRoom) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> name;
    Pmx::CSensitiveStringT<char> lockCode;
    KRRoomType roomType = KRRoomType_Unknown;
    Pmx::CStringT<char> text4 = "-1";
    int32_t number = 0;
    Pmx::CStringT<char> answerText;               // "roomId"
    Pmx::CSensitiveStringT<char> answerSensitive; // "roomPasscode"
    int32_t answerNumber = 0;                     // "number"
    std::vector<RoomPasscodeRule_s> rules;        // "passcodeRules"
};

class KRSetup_UpdateRoomRequest : public BaseRequest {
public:
    KRSetup_UpdateRoomRequest() : BaseRequest(kRequestTypeKRSetupUpdateRoom) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> room;
    Pmx::CStringT<char> name;
    Pmx::CSensitiveStringT<char> lockCode;
    int32_t number = 0;
    std::vector<RoomPasscodeRule_s> rules; // "passcodeRules"
};

class KRGetAllRoomsRequest : public BaseRequest {
public:
    KRGetAllRoomsRequest() : BaseRequest(kRequestTypeKRGetAllRooms) {}
    void ParseReply();

    Pmx::CStringT<char> text;          // "next"
    std::vector<KaloRoomInfo_s> rooms; // "rooms"
};

class ListPersonalKaloRoomsRequest : public BaseRequest {
public:
    ListPersonalKaloRoomsRequest() : BaseRequest(kRequestTypeListPersonalKaloRooms) {}
    void ParseReply();

    std::vector<PersonalKaloRoom_s> rooms; // "rooms"
};

class KRGetRoomInfoRequest : public BaseRequest {
public:
    KRGetRoomInfoRequest() : BaseRequest(kRequestTypeKRGetRoomInfo) {}
    int CollectParams(Params &params) const override;
    void ParseReply();

    Pmx::CStringT<char> text1;
    Pmx::CStringT<char> text2;
    Pmx::CStringT<char> text3;
    KRDeviceInfo_s deviceInfo;
    // The answer, in record order: "texts" (the 17 answer texts), "number1" and "number2" (after text 10),
    // "number64" and "number8" (after text 11), "number3" (after text 17), "handshake".
    Pmx::CStringT<char> answerText1;
    Pmx::CStringT<char> answerText2;
    Pmx::CStringT<char> answerText3;
    Pmx::CStringT<char> answerText4;
    Pmx::CStringT<char> answerText5;
    Pmx::CStringT<char> answerText6;
    Pmx::CStringT<char> answerText7;
    Pmx::CStringT<char> answerText8;
    Pmx::CStringT<char> answerText9;
    Pmx::CStringT<char> answerText10;
    int32_t number1 = 0;
    int32_t number2 = 0;
    Pmx::CStringT<char> answerText11;
    int64_t number64 = 0;
    int64_t number8 = 0;
    Pmx::CStringT<char> answerText12;
    Pmx::CStringT<char> answerText13;
    Pmx::CStringT<char> answerText14;
    Pmx::CStringT<char> answerText15;
    Pmx::CStringT<char> answerText16;
    Pmx::CStringT<char> answerText17;
    int32_t number3 = 0;
    KRHandShakePassiveInfo_s passiveInfo;
};

} // namespace TX_webservice
