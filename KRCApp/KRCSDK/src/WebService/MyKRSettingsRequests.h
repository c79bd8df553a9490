#pragma once
// The room settings, PIN code and profile amendment requests bound to the facade's result
// receiver (its operation posts the result and deletes the request).

#include "WebService/KRSettingsRequests.h"
#include "WebService/MyParsedRequest.h"

namespace KRC {

class MyGetKRSettingsRequest
    : public MyParsedRequest<TX_webservice::GetKRSettingsRequest, const TX_webservice::GetKRSettingsRequest> {
    using MyParsedRequest::MyParsedRequest;
};
class MyGetPKRPinCodeRequest
    : public MyParsedRequest<TX_webservice::GetKRSettingsRequest, const TX_webservice::GetKRSettingsRequest> {
    using MyParsedRequest::MyParsedRequest;
};
class MyProfileAmendentRequest
    : public MyParsedRequest<TX_webservice::ProfileAmendentRequest, const TX_webservice::ProfileAmendentRequest> {
    using MyParsedRequest::MyParsedRequest;
};

} // namespace KRC
