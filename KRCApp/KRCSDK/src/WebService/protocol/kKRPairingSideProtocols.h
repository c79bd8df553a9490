#pragma once
// Protocol objects of the public handshake information, the pairing-side small calls (MQTT
// connection information, the meeting client's pair key, the companion pairing token, the check of
// a third-party controller's room token) and the room's reports (event, notify events, mode).

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRPairingSideHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

namespace com::tarnix::webapp::proto {
class KaloPresence;
} // namespace com::tarnix::webapp::proto

namespace us::kalo::web::kr::proto {
class Request;
class KRHandShakePublicInfo;
} // namespace us::kalo::web::kr::proto

class kKRGetHandShakePublicInfoProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetHandShakePublicInfoRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
    // The device part of the request: the operation type when one is set, and the present fields of the device
    // record when the request carries one.
    void ConvertToProtoData(us::kalo::web::kr::proto::Request &out,
                            const TX_webservice::KRNewDeviceInfoRequest_s &in) const;
    // Appends the reply's keys, audiences and actions to the handler's lists, in order.
    void FromProtoData(const us::kalo::web::kr::proto::KRHandShakePublicInfo &in,
                       TX_webservice::KRHandShakePublicInfo_s &out) const;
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
    static bool IsOldEventType(TX_webservice::ITXWebServiceRoomAPI::KPEvent type) { return type < 3; }
    // Fills the presence record of a report: the event, its alerts and the position.
    void ToProtoData(const kWebService_Biz::kKaloPresenceEventInfo_s &e, com::tarnix::webapp::proto::KaloPresence *out) const;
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
