#pragma once
// The module's requests for the files attached to Google calendar events. An attachment of a
// Google event is a Drive file, so these requests work on the file by its id under the request's
// domain ("/drive/v3/files", uploads under "/upload/drive/v3/files"); the event itself is not
// touched. Filled and handed over like every request of CalendarAPIRequests.h
// (ITXWebServiceAPI::EmitRequest(request, 1)); results as there: the file's metadata (upload,
// get) or its bytes (download) in the response body, nothing for a delete (204).
// Header-only.

#include <cstdint>

#include <pmx/CStringT.h>

#include "webservice/CalendarAPIRequests.h"

namespace TX_webservice {

enum GoogleAttachmentRequestType : int32_t {
    kCalendarOldGoogleUploadAttachment = 9432,
    kCalendarOldGoogleDownloadAttachment = 9433,
    kCalendarOldGoogleDeleteAttachment = 9434,
    kCalendarOldGoogleGetAttachment = 9435,
};

// A new Drive file: its name and its content, already in Base64 (sent as such, with
// "Content-Transfer-Encoding: base64"). The two further texts are the caller's, carried with the
// request and not sent.
class GoogleAPIUploadAttachmentRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIUploadAttachmentRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleUploadAttachment) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("fileName", fileName);
        f.Text("content", contentBytes);
    }
    Text fileName;
    Text contentBytes;
    Text extra1, extra2;
};

// The bytes of a Drive file. The two further texts are the caller's, carried and not sent.
class GoogleAPIDownloadAttachmentRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIDownloadAttachmentRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleDownloadAttachment) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override { f.Text("fileId", fileId); }
    Text extra1;
    Text fileId;
    Text extra2;
};

namespace calendar_requests_detail {
template <int32_t Type> class DriveFileRequest : public CalendarAPIBaseRequest {
public:
    DriveFileRequest() : CalendarAPIBaseRequest(Type) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override { f.Text("fileId", fileId); }
    Text fileId;
};
} // namespace calendar_requests_detail

// Deletes the Drive file (success is 204).
using GoogleAPIDeleteAttachmentRequest = calendar_requests_detail::DriveFileRequest<kCalendarOldGoogleDeleteAttachment>;
// The Drive file's metadata.
using GoogleAPIGetAttachmentRequest = calendar_requests_detail::DriveFileRequest<kCalendarOldGoogleGetAttachment>;

} // namespace TX_webservice
