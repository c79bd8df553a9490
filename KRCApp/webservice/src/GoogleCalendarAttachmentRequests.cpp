// The forms of the Google event attachment requests (GoogleCalendarAttachmentRequests.h), found
// by the module's calendar request builder (CalendarOldRequests.cpp). Under the request's domain:
//   9432 POST   /upload/drive/v3/files?uploadType=multipart&fields=<metadata>   multipart/related:
//               the metadata {"name"} and the Base64 content as the file's bytes
//   9433 GET    /drive/v3/files/<file>?alt=media          the file's bytes
//   9434 DELETE /drive/v3/files/<file>                     204
//   9435 GET    /drive/v3/files/<file>?fields=<metadata>   the file's metadata
// The file id is percent-encoded as a path segment and the query values as such. Neither the file
// name nor its content is ever logged (the module logs body and reply lengths only).

#include <json/json.h>

#include <string>

#include "webservice/GoogleCalendarAttachmentRequests.h"

#include "CalendarOldForms.h"

namespace TX_webservice {

namespace calendar_old_requests {

namespace google_attachment_forms {

// The metadata members the attachment record is read from.
constexpr const char *kFileFields = "id,name,mimeType,iconLink,webViewLink,modifiedTime,capabilities/canDownload";
// Not a character of Base64 nor of a compact JSON text's line breaks: the content and the
// metadata part can never hold a delimiter line.
constexpr const char *kUploadBoundary = "drive_attachment_part";

const OldForm kAttachmentForms[] = {
    {kCalendarOldGoogleUploadAttachment, "GoogleUploadAttachment", "POST", false},
    {kCalendarOldGoogleDownloadAttachment, "GoogleDownloadAttachment", "GET", false},
    {kCalendarOldGoogleDeleteAttachment, "GoogleDeleteAttachment", "DELETE", true},
    {kCalendarOldGoogleGetAttachment, "GoogleGetAttachment", "GET", false},
};

// Base64 (standard alphabet), with line breaks allowed.
bool IsBase64Text(const std::string &text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=' || c == '\r' || c == '\n';
        if (!ok) return false;
    }
    return true;
}

std::string UploadBody(const std::string &fileName, const std::string &content) {
    Json::Value metadata(Json::objectValue);
    metadata["name"] = fileName;
    const std::string delimiter = std::string("--") + kUploadBoundary;
    return delimiter + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n" + WriteCompact(metadata) + "\r\n" +
           delimiter + "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           content + "\r\n" + delimiter + "--\r\n";
}

} // namespace google_attachment_forms

const OldForm *FindGoogleAttachmentForm(int32_t type) {
    for (const OldForm &f : google_attachment_forms::kAttachmentForms)
        if (f.type == type) return &f;
    return nullptr;
}

bool BuildGoogleAttachmentCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain,
                               HttpJob &job, std::string &why) {
    namespace gaf = google_attachment_forms;
    CalendarRequestFields fields;
    request.CollectCalendarFields(fields);
    const FieldReader r(fields);
    job.method = form.method;
    std::string url = domain;
    switch (form.type) {
    case kCalendarOldGoogleUploadAttachment: {
        const std::string name = r.Text("fileName");
        const std::string content = r.Text("content");
        if (name.empty()) {
            why = "no file name";
            return false;
        }
        if (!gaf::IsBase64Text(content)) {
            why = "the content is not Base64";
            return false;
        }
        url += "/upload/drive/v3/files";
        AddQuery(url, "uploadType", "multipart");
        AddQuery(url, "fields", gaf::kFileFields);
        job.body = gaf::UploadBody(name, content);
        job.headers.push_back(std::string("Content-Type: multipart/related; boundary=") + gaf::kUploadBoundary);
        job.headers.push_back("Accept: application/json");
        break;
    }
    case kCalendarOldGoogleDownloadAttachment:
    case kCalendarOldGoogleDeleteAttachment:
    case kCalendarOldGoogleGetAttachment:
        url += "/drive/v3/files";
        if (!r.Segment(url, "fileId")) {
            why = "no file id";
            return false;
        }
        if (form.type == kCalendarOldGoogleDownloadAttachment) {
            AddQuery(url, "alt", "media");
        } else {
            if (form.type == kCalendarOldGoogleGetAttachment) AddQuery(url, "fields", gaf::kFileFields);
            job.headers.push_back("Accept: application/json");
        }
        break;
    default:
        why = "no form";
        return false;
    }
    job.url = std::move(url);
    return true;
}

} // namespace calendar_old_requests

} // namespace TX_webservice
