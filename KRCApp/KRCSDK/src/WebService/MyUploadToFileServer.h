#pragma once
// The upload to the file server bound to the facade's result receiver (OnUploadFile posts the
// result and deletes the request).

#include <webservice/HandleCallback.h>

#include "WebService/UploadToFileServer.h"

namespace KRC {

class KRCWebServiceReceiver;

class MyUploadToFileServer
    : public TX_webservice::UploadToFileServer,
      public TX_webservice::HandleCallback<KRCWebServiceReceiver, TX_webservice::UploadToFileServer> {
public:
    MyUploadToFileServer(KRCWebServiceReceiver *receiver, Handler handler) : HandleCallback(receiver, handler) {}
    TX_webservice::BaseRequest *OnRequestDone() override {
        ParseReply();
        return CallHandler(this) ? nullptr : this;
    }
};

} // namespace KRC
