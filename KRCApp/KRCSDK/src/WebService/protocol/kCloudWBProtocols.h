#pragma once
// Protocol objects of the whiteboard document id (JSON to the cloud-whiteboard service's
// "api/v1/license/documents?constraint=true") and of the device-management token refresh (form to
// "user/api/kdm/refresh_token", protobuf web Response back).

#include <webservice/HttpRequestEntity.h>

#include "WebService/kCloudWBHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kCloudWBProtocol : public kKRBaseProtocol {
public:
    void Init(TX_webservice::ITXWebServiceAPI *api) override;
    void Uninit() override;
    // False without handler, entity, API or the account's cloud-whiteboard service.
    bool ConstructHttp(kWebService_Biz::kCloudWBDocIdRequestHandler *handler, HttpRequestEntity *entity);
    // "errorCode" 0: the document id from "result"/"docId"; another code is the result; a reply
    // that cannot be read, or without "errorCode", is 5002.
    void ParseDocIdResponse(HttpRequestEntity *entity);

private:
    TX_webservice::ITXWebServiceAPI *m_cloudWBApi = nullptr;
};

class kRefreshTokenWithKDMTokenProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kRefreshTokenWithKDMTokenRequestHandler *handler, HttpRequestEntity *entity);
    // An undecodable reply: returnCode 6 and success 0.
    void ParseResponse(HttpRequestEntity *entity);
};
