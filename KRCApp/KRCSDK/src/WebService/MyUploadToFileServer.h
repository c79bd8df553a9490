#pragma once
// The upload to the file server bound to the facade's result receiver (OnUploadFile posts the
// result and deletes the request).

#include "WebService/MyParsedRequest.h"
#include "WebService/UploadToFileServer.h"

namespace KRC {

class MyUploadToFileServer : public MyParsedRequest<TX_webservice::UploadToFileServer> {
    using MyParsedRequest::MyParsedRequest;
};

} // namespace KRC
