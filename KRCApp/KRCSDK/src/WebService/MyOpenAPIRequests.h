#pragma once
// The Open-API requests bound to the facade's result receiver: the module's completion parses the
// reply and hands the request to the receiver, which posts its result and deletes it.

#include <webservice/HandleCallback.h>

#include "WebService/OpenAPIRequests.h"

namespace KRC {

class KRCWebServiceReceiver;

class MyOpenAPIListKaloRoomsRequest
    : public TX_webservice::OpenAPIListKaloRoomsRequest,
      public TX_webservice::HandleCallback<KRCWebServiceReceiver, TX_webservice::OpenAPIListKaloRoomsRequest> {
public:
    MyOpenAPIListKaloRoomsRequest(KRCWebServiceReceiver *receiver, Handler handler)
        : HandleCallback(receiver, handler) {}
    TX_webservice::BaseRequest *OnRequestDone() override {
        ParseReply();
        return CallHandler(this) ? nullptr : this;
    }
};

class MyOpenAPIGetKaloRoomConnectionInfoRequest
    : public TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest,
      public TX_webservice::HandleCallback<KRCWebServiceReceiver,
                                           TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest> {
public:
    MyOpenAPIGetKaloRoomConnectionInfoRequest(KRCWebServiceReceiver *receiver, Handler handler)
        : HandleCallback(receiver, handler) {}
    TX_webservice::BaseRequest *OnRequestDone() override {
        ParseReply();
        return CallHandler(this) ? nullptr : this;
    }
};

} // namespace KRC
