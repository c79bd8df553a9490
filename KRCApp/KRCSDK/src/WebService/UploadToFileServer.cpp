/*
 * Builds an upload with its name and numbers as parameters, its token as a header and its bytes as
 * the body, then reads the new file's id from the reply.
 */
#include "WebService/UploadToFileServer.h"

#include <string>

#include "WebService/JsonReply.h"

namespace TX_webservice {

int UploadToFileServer::CollectParams(Params &params) const {
    params["upload_type"] = std::to_string(uploadType);
    params["file_name"] = fileText;
    params["file_channel"] = std::to_string(fileChannel);
    params["file_type"] = std::to_string(fileType);
    params["kak_type"] = std::to_string(tokenType);
    return static_cast<int>(params.size());
}

int UploadToFileServer::CollectHeaders(Params &headers) const {
    // Without a token the kak header is left out altogether, not sent empty.
    if (tokenText.empty()) return 0;
    headers["kak"] = tokenText;
    return 1;
}

bool UploadToFileServer::CollectBody(const unsigned char *&bytes, uint64_t &size,
                                     Pmx::CStringT<char> &contentType) const {
    // The pointer is borrowed from data, so the request must outlive its use. Without data the
    // size is 0, whatever dataSize holds.
    bytes = data.get();
    size = data ? dataSize : 0;
    contentType = "application/octet-stream";
    return true;
}

void UploadToFileServer::ParseReply() {
    Json::Value root;
    if (!ReadJsonReply(*this, root)) return;
    fileId = JsonText(root, "file_id");
    if (fileId.empty()) resultCode = kReplyUnusable;
}

} // namespace TX_webservice
