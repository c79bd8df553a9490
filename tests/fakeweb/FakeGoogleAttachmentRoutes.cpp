// The Drive files behind the attachments of Google calendar events, as the fake web serves them.
// One file is known, calendar::kDriveFile ("agenda.pdf").
//   - POST   /upload/drive/v3/files?uploadType=multipart: a multipart/related body of the metadata
//     (JSON with "name") and the Base64 content ("Content-Transfer-Encoding: base64"); answers the
//     new file's metadata under the id kDriveFile, with the name sent and "size" the number of
//     decoded bytes; a body that is not such an upload is answered 400 with an error body.
//   - GET    /drive/v3/files/<kDriveFile>: its metadata; with "alt=media" its bytes.
//   - DELETE /drive/v3/files/<kDriveFile>: 204.
// Switches: ResultCode answers that status with an error body (reason "notFound"), Malformed a
// body that is not JSON; HttpError, Slow and Drop as everywhere. The requests are in the fake
// web's log like any other; nothing of a body is printed.

#include <httplib.h>
#include <json/json.h>
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace google_attachment_routes {

constexpr const char *kFileBytes = "%PDF-1.4 agenda of the board meeting";

void SendDriveError(httplib::Response &res, int status, const char *reason) {
    Json::Value item(Json::objectValue);
    item["reason"] = reason;
    Json::Value body(Json::objectValue);
    body["error"]["code"] = status;
    body["error"]["message"] = "refused";
    body["error"]["errors"].append(item);
    res.status = status;
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), body), "application/json");
}

// The switch's own answer; true when it gave one.
bool DriveSwitched(httplib::Response &res, const FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::ResultCode) {
        SendDriveError(res, ctx.sw.code, "notFound");
        return true;
    }
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"id\": \"", "application/json");
        return true;
    }
    return false;
}

Json::Value Metadata(const std::string &name, const std::string &mimeType) {
    Json::Value file(Json::objectValue);
    file["id"] = calendar::kDriveFile;
    file["name"] = name;
    file["mimeType"] = mimeType;
    file["iconLink"] = "https://drive.localhost/icons/pdf.png";
    file["webViewLink"] = "https://drive.localhost/file/view";
    file["modifiedTime"] = "2026-12-21T09:00:00.000Z";
    file["capabilities"]["canDownload"] = true;
    return file;
}

struct UploadPart {
    std::string headers, body;
};

// The parts of a multipart body (each part's header block and body).
std::vector<UploadPart> SplitParts(const std::string &body, const std::string &boundary) {
    std::vector<UploadPart> parts;
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        const size_t start = at + delimiter.size();
        if (body.compare(start, 2, "--") == 0) break;
        const size_t next = body.find("\r\n" + delimiter, start);
        if (next == std::string::npos) break;
        const std::string part = body.substr(start + 2, next - start - 2); // after the CRLF
        const size_t split = part.find("\r\n\r\n");
        if (split != std::string::npos) parts.push_back({part.substr(0, split), part.substr(split + 4)});
        at = next + 2;
    }
    return parts;
}

// The number of bytes of a Base64 text (line breaks left out); -1 when it is not Base64.
long DecodedSize(std::string text) {
    std::string clean;
    for (const char c : text)
        if (c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) return -1;
    std::string out(clean.size(), '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                        reinterpret_cast<const unsigned char *>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) return -1;
    long size = n;
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '='; --i)
        --size;
    return size;
}

void Upload(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (DriveSwitched(res, ctx)) return;
    const std::string type = req.get_header_value("Content-Type");
    const size_t b = type.find("boundary=");
    if (req.get_param_value("uploadType") != "multipart" || type.rfind("multipart/related", 0) != 0 ||
        b == std::string::npos) {
        SendDriveError(res, 400, "badContent");
        return;
    }
    const std::vector<UploadPart> parts = SplitParts(req.body, type.substr(b + 9));
    Json::Value metadata;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const bool read =
        parts.size() == 2 &&
        reader->parse(parts[0].body.data(), parts[0].body.data() + parts[0].body.size(), &metadata, &errors) &&
        metadata.isObject() && metadata["name"].isString();
    const long size = read && parts[1].headers.find("Content-Transfer-Encoding: base64") != std::string::npos
                          ? DecodedSize(parts[1].body)
                          : -1;
    if (size < 0) {
        SendDriveError(res, 400, "badContent");
        return;
    }
    Json::Value file = Metadata(metadata["name"].asString(), "application/octet-stream");
    file["size"] = std::to_string(size);
    SendJson(res, file, ctx);
}

void File(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (DriveSwitched(res, ctx)) return;
    if (req.method == "DELETE") {
        res.status = 204;
        return;
    }
    if (req.get_param_value("alt") == "media") {
        res.set_content(kFileBytes, "application/pdf");
        return;
    }
    SendJson(res, Metadata("agenda.pdf", "application/pdf"), ctx);
}

} // namespace google_attachment_routes

void RegisterGoogleAttachmentRoutes(FakeWeb &web) {
    web.Route("POST", "/upload/drive/v3/files", google_attachment_routes::Upload);
    const std::string file = std::string("/drive/v3/files/") + calendar::kDriveFile;
    web.Route("GET", file, google_attachment_routes::File);
    web.Route("DELETE", file, google_attachment_routes::File);
}

} // namespace fakeweb
