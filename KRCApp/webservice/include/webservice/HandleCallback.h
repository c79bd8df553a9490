#pragma once
// Binds an old-style request of the module (a BaseRequest subclass) to the object that receives
// its completion and to the member operation to call. The SDK's request class derives from the
// module's request class and from this binding, and its completion entry calls CallHandler.
//
// The bound operation takes the request over (it deletes it); when nothing was called the request
// stays with the module. Header-only.

#include "webservice/BaseRequest.h"

namespace TX_webservice {

template <class Receiver, class Request> class HandleCallback {
public:
    using Handler = void (Receiver::*)(Request *request);

    HandleCallback(Receiver *receiver, Handler handler) : m_receiver(receiver), m_handler(handler) {}
    virtual ~HandleCallback() = default;

protected:
    // Calls the bound operation with the request unless the module marked the request as not to
    // be called back, or no receiver or operation is bound. True when the operation was called.
    bool CallHandler(Request *request) {
        if (!request || (request->flags & kRequestFlagNoCallback) || !m_receiver || !m_handler) return false;
        (m_receiver->*m_handler)(request);
        return true;
    }

private:
    Receiver *m_receiver;
    Handler m_handler;
};

} // namespace TX_webservice
