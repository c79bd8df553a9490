#pragma once
// The module's emitter of business requests: it builds the call from the handler's inputs, sends
// it, reads the reply into the handler and then runs the handler's completion (Invoke).

#include "webservice/kSendReportRequestHandler.h"

namespace TX_webservice {

class ITXBusinessRequestEmitter {
public:
    virtual ~ITXBusinessRequestEmitter() = default;
    // The problem report (see the web-call table). True when accepted: the handler's requestID is
    // then set and the module holds a reference on it until its completion has run; on completion
    // returnCode is the exchange's failure, else the reply's "code" (5002 when unreadable). False
    // (nothing sent, no reference kept) without a handler, a web domain or a started module.
    virtual bool Emit(kWebService_Biz::kSendReportRequestHandler *handler) = 0;
};

} // namespace TX_webservice
