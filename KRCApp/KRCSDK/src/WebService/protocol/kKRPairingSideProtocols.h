#pragma once
// Protocol objects of the public handshake information, the pairing-side small calls (MQTT
// connection information, the meeting client's pair key, the companion pairing token, the check of
// a third-party controller's room token) and the room's reports (event, notify events, mode).

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRPairingSideHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRGetHandShakePublicInfoProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetHandShakePublicInfoRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRGetMQTTServerProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetMQTTServerRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRGetPairCodeForKaloClientProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetPairCodeForKaloClientRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRCompanionPairMainKRProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRCompanionPairMainKRRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRVerifyThirdPartyKRCTokenProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRVerifyThirdPartyKRCTokenRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kReportEventProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kReportEventHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
    static bool IsOldEventType(int32_t type) { return type < 3; }
};

class kKRGetNotifyEventProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetNotifyEventRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRSetModeProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRSetModeRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};
