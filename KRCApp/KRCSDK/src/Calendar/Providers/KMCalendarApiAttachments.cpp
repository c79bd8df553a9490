// The maker calendar accessor's event attachments and ICS files: the module's own requests. The
// file contents, names and ICS texts are never logged.

#include <pmx/Logging.h>

#include "Calendar/Parsers/KaloCalendarApiParser.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/MyKaloCalendarAPIRequest.h"

namespace kalo_calendarapp {

int KMCalendarApiAccessor::UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query,
                                                         CalText &requestId) {
    // The mailbox user is not sent: the web-service key names the account.
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIUploadAttachmentRequest>(
        "UploadCalendarEventAttachment", &KMCalendarApiAccessor::OnUploadCalendarEventAttachmentDone,
        [&](TX_webservice::KaloCalendarAPIUploadAttachmentRequest &r) {
            r.fileName = query.fileName;
            r.mimeType = query.aux1;
            r.description = query.aux2;
            r.content = query.contentBytes;
            r.calendarId = query.calendarId;
            r.eventId = query.eventId;
        },
        requestId);
}

int KMCalendarApiAccessor::DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query,
                                                           CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIDownloadAttachmentRequest>(
        "DownloadCalendarEventAttachment", &KMCalendarApiAccessor::OnDownloadCalendarEventAttachmentDone,
        [&](TX_webservice::KaloCalendarAPIDownloadAttachmentRequest &r) {
            r.fileName = query.aux1;
            r.attachmentId = query.attachmentId;
            r.mimeType = query.aux2;
            r.calendarId = query.calendarId;
            r.eventId = query.eventId;
        },
        requestId);
}

int KMCalendarApiAccessor::DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query,
                                                         CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIDeleteAttachmentRequest>(
        "DeleteCalendarEventAttachment", &KMCalendarApiAccessor::OnDeleteCalendarEventAttachmentDone,
        [&](TX_webservice::KaloCalendarAPIDeleteAttachmentRequest &r) {
            r.attachmentId = query.attachmentId;
            r.calendarId = query.calendarId;
            r.eventId = query.eventId;
        },
        requestId);
}

int KMCalendarApiAccessor::ImportCalendarIcsFile(const ImportKaloCalendarIcsFileQueryParam_ &query,
                                                 CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIImportIcsFileRequest>(
        "ImportCalendarIcsFile", &KMCalendarApiAccessor::OnImportCalendarIcsFileDone,
        [&](TX_webservice::KaloCalendarAPIImportIcsFileRequest &r) {
            r.calendarId = query.calendarId;
            r.content = query.content;
        },
        requestId);
}

int KMCalendarApiAccessor::ExportCalendarIcsFile(const ExportKaloCalendarIcsFileQueryParam_ &query,
                                                 CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIExportIcsFileRequest>(
        "ExportCalendarIcsFile", &KMCalendarApiAccessor::OnExportCalendarIcsFileDone,
        [&](TX_webservice::KaloCalendarAPIExportIcsFileRequest &r) { r.texts = query.texts; }, requestId);
}

// The file id of the answer (code 0) and, always, the event the file went to (the spare text
// after the file id).
void KMCalendarApiAccessor::OnUploadCalendarEventAttachmentDone(
    const TX_webservice::KaloCalendarAPIUploadAttachmentRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnUploadCalendarEventAttachmentDone] return code : " << code;
    TX_webservice::EventAttachment_s attachment;
    if (code == 0) KaloCalendarApiParser::ParseKaloUploadAttachmentsResponse(r->responseBody, attachment.fileId);
    attachment.aux_text_5 = r->eventId;
    if (m_pCalendarSink) m_pCalendarSink->HandleUploadCalendarEventAttachment(code, r->requestID, attachment);
    delete r;
}

// The content only ("data" of the answer); the name stays empty.
void KMCalendarApiAccessor::OnDownloadCalendarEventAttachmentDone(
    const TX_webservice::KaloCalendarAPIDownloadAttachmentRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnDownloadCalendarEventAttachmentDone] return code : " << code;
    Attachment_ attachment;
    if (code == 0) KaloCalendarApiParser::ParseKaloDownloadAttachment(r->responseBody, attachment.contentBytes);
    if (m_pCalendarSink) m_pCalendarSink->HandleDownloadCalendarEventAttachment(code, r->requestID, attachment);
    delete r;
}

void KMCalendarApiAccessor::OnDeleteCalendarEventAttachmentDone(
    const TX_webservice::KaloCalendarAPIDeleteAttachmentRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnDeleteCalendarEventAttachmentDone] return code : " << code;
    if (m_pCalendarSink) m_pCalendarSink->HandleDeleteCalendarEventAttachment(code, r->requestID);
    delete r;
}

void KMCalendarApiAccessor::OnImportCalendarIcsFileDone(const TX_webservice::KaloCalendarAPIImportIcsFileRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnImportCalendarIcsFileDone] return code : " << code;
    if (m_pCalendarSink) m_pCalendarSink->HandleImportCalendarIcsFile(code, r->requestID);
    delete r;
}

void KMCalendarApiAccessor::OnExportCalendarIcsFileDone(const TX_webservice::KaloCalendarAPIExportIcsFileRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnExportCalendarIcsFileDone] return code : " << code;
    CalText ics;
    if (code == 0) KaloCalendarApiParser::ParseKaloExportIcsFileData(r->responseBody, ics);
    if (m_pCalendarSink) m_pCalendarSink->HandleExportCalendarIcsFile(code, r->requestID, ics);
    delete r;
}

} // namespace kalo_calendarapp
