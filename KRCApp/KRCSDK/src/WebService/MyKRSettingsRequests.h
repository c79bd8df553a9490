#pragma once
// The room settings, PIN code and profile amendment requests bound to the facade's result
// receiver (its operation posts the result and deletes the request).

#include <webservice/HandleCallback.h>

#include "WebService/KRSettingsRequests.h"

namespace KRC {

class KRCWebServiceReceiver;

template <class R> class MyParsedRequest : public R, public TX_webservice::HandleCallback<KRCWebServiceReceiver, R> {
public:
    using Binding = TX_webservice::HandleCallback<KRCWebServiceReceiver, R>;
    MyParsedRequest(KRCWebServiceReceiver *receiver, typename Binding::Handler handler) : Binding(receiver, handler) {}
    int Query() const { return 0; }
    TX_webservice::BaseRequest *OnRequestDone() override {
        R::ParseReply();
        return Binding::CallHandler(this) ? nullptr : this;
    }
};

class MyGetKRSettingsRequest : public MyParsedRequest<TX_webservice::GetKRSettingsRequest> {
    using MyParsedRequest::MyParsedRequest;
};
class MyGetPKRPinCodeRequest : public MyParsedRequest<TX_webservice::GetKRSettingsRequest> {
    using MyParsedRequest::MyParsedRequest;
};
class MyProfileAmendentRequest : public MyParsedRequest<TX_webservice::ProfileAmendentRequest> {
    using MyParsedRequest::MyParsedRequest;
};

} // namespace KRC
