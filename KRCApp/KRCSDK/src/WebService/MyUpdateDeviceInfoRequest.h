#pragma once
// The device-info request bound to the facade's result receiver (OnUpdateDeviceInfoRequestDone
// posts the result and deletes the request).

#include <webservice/HandleCallback.h>

#include "WebService/UpdateDeviceInfoRequest.h"

namespace KRC {

class KRCWebServiceReceiver;

class MyUpdateDeviceInfoRequest
    : public TX_webservice::UpdateDeviceInfoRequest,
      public TX_webservice::HandleCallback<KRCWebServiceReceiver, const TX_webservice::UpdateDeviceInfoRequest> {
public:
    MyUpdateDeviceInfoRequest(KRCWebServiceReceiver *receiver, Handler handler) : HandleCallback(receiver, handler) {}
    TX_webservice::BaseRequest *OnRequestDone() override {
        ParseReply();
        return CallHandler(this) ? nullptr : this;
    }
};

} // namespace KRC
