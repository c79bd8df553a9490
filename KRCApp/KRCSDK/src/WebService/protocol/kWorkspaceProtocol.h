#pragma once
// Protocol objects of the workspace calls (event deletion check, event unbinding, room occupancy),
// the rooms' work mode and the statistics report of the room web service.

#include <webservice/HttpRequestEntity.h>

#include "WebService/kWorkspaceHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

namespace us::kalo::web::kr::proto {
class Request;
}

class kWorkspaceProtocol : public kKRBaseProtocol {
public:
    // Keeps the API in a pointer of its own, which the base's Uninit leaves as it is.
    void Init(TX_webservice::ITXWebServiceAPI *api) override;
    bool ConstructHttp(kWebService_Biz::kUnbindWorkspaceEventHandler *handler, HttpRequestEntity *entity);
    bool ConstructHttp(kWebService_Biz::kVerifyDeleteWorkspaceEventHandler *handler, HttpRequestEntity *entity);
    bool ConstructHttp(kWebService_Biz::kGetRoomOccupancyStatusEventHandler *handler, HttpRequestEntity *entity);
    void ParseUnbindEventResponse(HttpRequestEntity *entity);
    void ParseVerifyDeleteEventResponse(HttpRequestEntity *entity);
    void ParseRoomOccupancyStatusEventResponse(HttpRequestEntity *entity);

private:
    TX_webservice::ITXWebServiceAPI *m_workspaceApi = nullptr;
};

class kRoomsWorkModeProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kRoomsWorkModeHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRStatisticalReportProtocol : public kKRBaseProtocol {
public:
    // False (nothing sent) for an event other than 1 (reservation) and 2 (third-party meeting) and
    // for a report without the data of its event.
    bool ConstructHttp(kWebService_Biz::kKRStatisticalReportHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
    static bool ConstructReservationReq(us::kalo::web::kr::proto::Request &request,
                                        const kWebService_Biz::kKRStatisticalReportHandler *handler);
    static bool ConstructThirdPartyMeetingReq(us::kalo::web::kr::proto::Request &request,
                                              const kWebService_Biz::kKRStatisticalReportHandler *handler);
};
