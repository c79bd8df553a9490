#pragma once
// The module's upload to the file server (form in the module's web-call table, type 52): the
// bytes as the request's body, their name and numbers in the query, the token as a header. The
// request owns its copy of the bytes.

#include <cstdint>
#include <memory>

#include <webservice/BaseRequest.h>
#include <webservice/RequestTypes.h>

namespace TX_webservice {

class UploadToFileServer : public BaseRequest {
public:
    UploadToFileServer() : BaseRequest(kRequestTypeUploadToFileServer) {}
    int CollectParams(Params &params) const override;
    int CollectHeaders(Params &headers) const override;
    bool CollectBody(const unsigned char *&bytes, uint64_t &size, Pmx::CStringT<char> &contentType) const override;
    int32_t TimeoutSeconds() const override { return fourthNumber; }
    // resultCode: the transport's or HTTP result, else the web's "code" (5002 when unreadable, or a
    // success without a file id); fileId: the file the server made.
    void ParseReply();

    int32_t uploadType = 0;
    Pmx::CStringT<char> fileText;
    int32_t fileChannel = 8;
    int32_t fileType = 0;
    int32_t tokenType = 0;
    int32_t fourthNumber = 0;
    std::unique_ptr<unsigned char[]> data; // the copy of the bytes
    uint64_t dataSize = 0;
    int32_t tokenSelector = 0;
    Pmx::CStringT<char> tokenText; // a credential: never logged
    Pmx::CStringT<char> fileId;
};

} // namespace TX_webservice
