#pragma once
// What the facade's upload to the file server takes (KRCWebService::UploadFile).

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct FS_UploadToFileServerParams_s {
    int32_t fileType = 0;         // 2: a screenshot
    Pmx::CStringT<char> fileName; // sent percent-encoded in the query
    int32_t port = 443;           // the file server's HTTPS port (the web domain's host)
    int32_t reserved = 0;
    int32_t purpose = 0;        // 7: the answer to a remote command
    int32_t timeoutSeconds = 0; // time-out of the whole upload; 0: the module's default
    const void *data = nullptr; // the bytes, copied when the upload is emitted
    uint32_t size = 0;
    int32_t flag = 0;
    Pmx::CStringT<char> extra;
};

} // namespace TX_webservice
