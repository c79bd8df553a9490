/*
 * Parses the reply before the handler runs, so the channel receives the request with its answer
 * fields filled.
 */
#include "Network/MyKRGetMQTTConnectionInfoRequest.h"

namespace KRC {

MyKRGetMQTTConnectionInfoRequest::MyKRGetMQTTConnectionInfoRequest(KRCConnectionChannel *receiver, Handler handler)
    : HandleCallback(receiver, handler) {}

TX_webservice::BaseRequest *MyKRGetMQTTConnectionInfoRequest::OnRequestDone() {
    ParseReply();
    return CallHandler(this) ? nullptr : this;
}

} // namespace KRC
