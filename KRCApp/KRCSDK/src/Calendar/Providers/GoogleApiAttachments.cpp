// The Google accessor's event attachment operations and their completions. The web-service module
// composes each call from the request (webservice/GoogleCalendarAttachmentRequests.h); the file's
// name and content are never logged here.

#include <pmx/Logging.h>

#include "Calendar/Providers/GoogleApiAccessor.h"

namespace kalo_calendarapp {

namespace google_api_attachments {

// Logs the completion's entry and the request's result code; false for a null request.
template <class R> bool EnterAttachmentCompletion(const char *name, const R *r) {
    PMX_LOG(2) << "[GoogleApiAccessor::" << name << "]";
    if (!r) return false;
    PMX_LOG(2) << "[GoogleApiAccessor::" << name << "] return code : " << r->resultCode;
    return true;
}

uint32_t AttachmentResult(const TX_webservice::BaseRequest *r) { return static_cast<uint32_t>(r->resultCode); }

} // namespace google_api_attachments

int GoogleApiAccessor::UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query,
                                                     CalText &requestId) {
    // Without a module nothing is prepared (no token is read either).
    if (!m_pWebServiceAPI) return 0;
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIUploadAttachmentRequest>(
        "UploadCalendarEventAttachment", &GoogleApiAccessor::OnUploadCalendarEventAttachmentDone,
        [&](TX_webservice::GoogleAPIUploadAttachmentRequest &r) {
            r.fileName = query.fileName;
            r.extra1 = query.aux1;
            r.extra2 = query.aux2;
            r.contentBytes = query.contentBytes;
        },
        requestId);
}

int GoogleApiAccessor::DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query,
                                                       CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIDownloadAttachmentRequest>(
        "DownloadCalendarEventAttachment", &GoogleApiAccessor::OnDownloadCalendarEventAttachmentDone,
        [&](TX_webservice::GoogleAPIDownloadAttachmentRequest &r) {
            r.extra1 = query.aux1;
            r.fileId = query.attachmentId;
            r.extra2 = query.aux2;
        },
        requestId);
}

int GoogleApiAccessor::DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query,
                                                     CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIDeleteAttachmentRequest>(
        "DeleteCalendarEventAttachment", &GoogleApiAccessor::OnDeleteCalendarEventAttachmentDone,
        [&](TX_webservice::GoogleAPIDeleteAttachmentRequest &r) { r.fileId = query.attachmentId; }, requestId);
}

int GoogleApiAccessor::GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query, CalText &requestId) {
    return EmitGoogleModuleRequest<TX_webservice::GoogleAPIGetAttachmentRequest>(
        "GetCalendarEventAttachment", &GoogleApiAccessor::OnGetCalendarEventAttachmentDone,
        [&](TX_webservice::GoogleAPIGetAttachmentRequest &r) { r.fileId = query.attachmentId; }, requestId);
}

void GoogleApiAccessor::OnUploadCalendarEventAttachmentDone(const TX_webservice::GoogleAPIUploadAttachmentRequest *r) {
    using namespace google_api_attachments;
    if (!EnterAttachmentCompletion("OnUploadCalendarEventAttachmentDone", r)) return;
    const uint32_t code = AttachmentResult(r);
    TX_webservice::EventAttachment_s attachment;
    if (code == 0) GoogleApiParser::ParseEventAttachmentResponse(r->responseBody, attachment);
    if (m_pCalendarSink) m_pCalendarSink->HandleUploadCalendarEventAttachment(code, r->requestID, attachment);
    delete r;
}

void GoogleApiAccessor::OnGetCalendarEventAttachmentDone(const TX_webservice::GoogleAPIGetAttachmentRequest *r) {
    using namespace google_api_attachments;
    if (!EnterAttachmentCompletion("OnGetCalendarEventAttachmentDone", r)) return;
    const uint32_t code = AttachmentResult(r);
    TX_webservice::EventAttachment_s attachment;
    if (code == 0) GoogleApiParser::ParseEventAttachmentResponse(r->responseBody, attachment);
    if (m_pCalendarSink) m_pCalendarSink->HandleGetCalendarEventAttachment(code, r->requestID, attachment);
    delete r;
}

// The downloaded bytes are not read: the sink hears the outcome with an empty record.
void GoogleApiAccessor::OnDownloadCalendarEventAttachmentDone(
    const TX_webservice::GoogleAPIDownloadAttachmentRequest *r) {
    using namespace google_api_attachments;
    if (!EnterAttachmentCompletion("OnDownloadCalendarEventAttachmentDone", r)) return;
    if (m_pCalendarSink)
        m_pCalendarSink->HandleDownloadCalendarEventAttachment(AttachmentResult(r), r->requestID, Attachment_());
    delete r;
}

void GoogleApiAccessor::OnDeleteCalendarEventAttachmentDone(const TX_webservice::GoogleAPIDeleteAttachmentRequest *r) {
    using namespace google_api_attachments;
    if (!EnterAttachmentCompletion("OnDeleteCalendarEventAttachmentDone", r)) return;
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendarEventAttachment(AttachmentResult(r), r->requestID);
    delete r;
}

} // namespace kalo_calendarapp
