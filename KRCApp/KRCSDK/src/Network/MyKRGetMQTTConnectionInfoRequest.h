#pragma once
// The MQTT-info web call bound to the connection channel that asked for it: the module's
// completion parses the reply and hands the request to KRCConnectionChannel::
// OnRequestMQTTConnectionInfoFinished, which deletes it.

#include <webservice/HandleCallback.h>

#include "Network/KRGetMQTTConnectionInfoRequest.h"

namespace KRC {

class KRCConnectionChannel;

class MyKRGetMQTTConnectionInfoRequest
    : public TX_webservice::KRGetMQTTConnectionInfoRequest,
      public TX_webservice::HandleCallback<KRCConnectionChannel, TX_webservice::KRGetMQTTConnectionInfoRequest> {
public:
    MyKRGetMQTTConnectionInfoRequest(KRCConnectionChannel *receiver, Handler handler);

    // Null when the channel took the request over; otherwise the module deletes it.
    TX_webservice::BaseRequest *OnRequestDone() override;
};

} // namespace KRC
