#pragma once
// What the facade's upload to the file server takes (KRCWebService::UploadFile), in the order the
// upload request copies it.

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct FS_UploadToFileServerParams_s {
    int32_t uploadType = 0;       // 2: a screenshot
    Pmx::CStringT<char> fileText; // the file's name, sent in the query
    int32_t fileChannel = 8;      // 443: the web domain's HTTPS port
    int32_t fileType = 0;
    int32_t tokenType = 0;      // 7: the token of the answer to a remote command
    int32_t fourthNumber = 0;   // the time-out of the whole upload in seconds; 0: the module's default
    const void *data = nullptr; // the bytes, copied by UploadFile (the caller's buffer is free again after it)
    uint64_t dataSize = 0;
    int32_t tokenSelector = 0; // which token of the signed-in account is attached: 0 the first, 1 the second
    Pmx::CStringT<char> text;  // not read by the upload
};

} // namespace TX_webservice
