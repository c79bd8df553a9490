#pragma once
// The third-party controller's web calls: token exchange, refresh of the refresh and of the
// access token, the room's connection information, device report and removal. Each construct
// operation fills the request entity from the handler; each Parse operation reads the reply into
// the handler (it never calls the handler's completion).

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRCSDKForThirdPartyHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRCSDKForThirdPartyProtocol : public kKRBaseProtocol {
public:
    bool ConstructExchangeNwsTokenHttp(kWebService_Biz::kExchangeNwsTokenHandler *handler, HttpRequestEntity *entity);
    bool ConstructRefreshNwsRfsTokenHttp(kWebService_Biz::kRefreshNwsRfsTokenHandler *handler,
                                         HttpRequestEntity *entity);
    bool ConstructRefreshNwsAccessTokenHttp(kWebService_Biz::kRefreshNwsAccessTokenHandler *handler,
                                            HttpRequestEntity *entity);
    bool ConstructRoomConnectionInfoHttp(kWebService_Biz::kRoomConnectionInfoHandler *handler,
                                         HttpRequestEntity *entity);
    bool ConstructReportDeviceInfoHttp(kWebService_Biz::kReportDeviceInfoHandler *handler, HttpRequestEntity *entity);
    bool ConstructRemoveDeviceHttp(kWebService_Biz::kRemoveDeviceHandler *handler, HttpRequestEntity *entity);

    void ParseExchangeNwsTokenResponse(HttpRequestEntity *entity);
    void ParseRefreshNwsRfsTokenResponse(HttpRequestEntity *entity);
    void ParseRefreshNwsAccessTokenResponse(HttpRequestEntity *entity);
    void ParseRoomConnectionInfoResponse(HttpRequestEntity *entity);
    void ParseReportDeviceInfoResponse(HttpRequestEntity *entity);
    void ParseRemoveDeviceResponse(HttpRequestEntity *entity);

private:
    bool ConstructDeviceCall(const char *name, const char *path, kWebService_Biz::kReportDeviceInfoHandler *handler,
                             HttpRequestEntity *entity);
    void ParseTokenPair(const char *name, HttpRequestEntity *entity, bool closingLine);
    void ParseStatus(const char *name, HttpRequestEntity *entity);
};
