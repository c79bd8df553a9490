#pragma once
// A module request bound to the facade's result receiver: on completion the request reads its
// reply (its ParseReply) and the bound receiver operation posts the result and deletes it. Bound is
// the request type the operation takes (const R for an operation that only reads the request).

#include <webservice/HandleCallback.h>

namespace KRC {

class KRCWebServiceReceiver;

template <class R, class Bound = R>
class MyParsedRequest : public R, public TX_webservice::HandleCallback<KRCWebServiceReceiver, Bound> {
public:
    using Binding = TX_webservice::HandleCallback<KRCWebServiceReceiver, Bound>;
    MyParsedRequest(KRCWebServiceReceiver *receiver, typename Binding::Handler handler) : Binding(receiver, handler) {}
    TX_webservice::BaseRequest *OnRequestDone() override {
        R::ParseReply();
        return Binding::CallHandler(this) ? nullptr : this;
    }
};

} // namespace KRC
