#pragma once
// A request class with the base's builder steps opened, for the tests that check the steps themselves.

#include "Request/KRCRequest.h"

namespace requesttest {

template <typename Request = KRC::KRCRequest> class RequestSteps : public Request {
public:
    using Request::Request;

    using Request::EncodeAndPassMessage;
    using Request::MakeMeetingRequestFromMessage;
    using Request::MakePtRequestFromMessage;
    using Request::NewRequestID;
};

} // namespace requesttest
