#pragma once
// Protocol object of the problem report: a JSON POST to the web domain (see the module's
// web-call table) whose JSON reply carries the web's "code".

#include <webservice/HttpRequestEntity.h>

#include "WebService/kSendReportRequestHandler.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kSendReportProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kSendReportRequestHandler *handler, HttpRequestEntity *entity);
    // returnCode: the exchange's failure, else the reply's "code" (5002 when unreadable).
    void ParseResponse(HttpRequestEntity *entity);
};
