#pragma once
// The maker calendar service's requests that the module builds itself for room resources, the
// mail user profile, event attachments and ICS files (the forms: src/KaloCalendarResourceRequests.cpp).
// Like the other calendar requests of CalendarAPIRequests.h: the caller fills the fields and the
// access data and hands the request over with ITXWebServiceAPI::EmitRequest(request, 1); the
// ownership rules are the same. Header-only.

#include <array>
#include <cstdint>

#include "webservice/CalendarAPIRequests.h"

namespace TX_webservice {

enum KaloCalendarResourceRequestType : int32_t {
    kCalendarOldKaloImportIcsFile = 9625,
    kCalendarOldKaloExportIcsFile = 9626,
    kCalendarOldKaloUploadAttachment = 9637,
    kCalendarOldKaloDownloadAttachment = 9638,
    kCalendarOldKaloDeleteAttachment = 9639,
    kCalendarOldKaloListResources = 9703,
    kCalendarOldKaloGetResource = 9704,
    kCalendarOldMailUserProfile = 9742,
};

// One page of the room resources. The chain id is the caller's (the id of the listing's first
// page request); it is not sent.
class KaloCalendarAPIListResourcesRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIListResourcesRequest() : CalendarAPIBaseRequest(kCalendarOldKaloListResources) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("query", query);
        f.Text("pageToken", pageToken);
    }
    Text query;     // a filter of the rooms, empty: all of them
    Text pageToken; // empty: the first page
    Text chainId;
};

// One room resource.
class KaloCalendarAPIGetResourceRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIGetResourceRequest() : CalendarAPIBaseRequest(kCalendarOldKaloGetResource) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override { f.Text("resourceId", resourceId); }
    Text resourceId;
};

// The signed-in user's mail profile on the maker's web (its domain, not the calendar service's).
using AsyncUserProfileRequest = calendar_requests_detail::NoFieldRequest<kCalendarOldMailUserProfile>;

// An attachment of an event: the content goes in Base64, as the caller gives it.
class KaloCalendarAPIUploadAttachmentRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIUploadAttachmentRequest() : CalendarAPIBaseRequest(kCalendarOldKaloUploadAttachment) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("fileName", fileName);
        f.Text("mimeType", mimeType);
        f.Text("description", description);
        f.Text("content", content);
        f.Text("calendarId", calendarId);
        f.Text("eventId", eventId);
    }
    Text fileName, mimeType, description; // the last two: empty, not sent
    Pmx::CSensitiveStringT<char> content;
    Text calendarId, eventId;
};

class KaloCalendarAPIDownloadAttachmentRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIDownloadAttachmentRequest() : CalendarAPIBaseRequest(kCalendarOldKaloDownloadAttachment) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("fileName", fileName);
        f.Text("attachmentId", attachmentId);
        f.Text("mimeType", mimeType);
        f.Text("calendarId", calendarId);
        f.Text("eventId", eventId);
    }
    Text fileName, attachmentId, mimeType; // file name and type: empty, not sent
    Text calendarId, eventId;
};

class KaloCalendarAPIDeleteAttachmentRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIDeleteAttachmentRequest() : CalendarAPIBaseRequest(kCalendarOldKaloDeleteAttachment) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("attachmentId", attachmentId);
        f.Text("calendarId", calendarId);
        f.Text("eventId", eventId);
    }
    Text attachmentId, calendarId, eventId;
};

// The events of an ICS text into a calendar.
class KaloCalendarAPIImportIcsFileRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIImportIcsFileRequest() : CalendarAPIBaseRequest(kCalendarOldKaloImportIcsFile) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("content", content);
    }
    Text calendarId;
    Pmx::CSensitiveStringT<char> content;
};

// A calendar's events of a window as an ICS text: calendar id, window start and end, time zone
// (the last three: empty, not sent).
class KaloCalendarAPIExportIcsFileRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIExportIcsFileRequest() : CalendarAPIBaseRequest(kCalendarOldKaloExportIcsFile) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", texts[0]);
        f.Text("timeMin", texts[1]);
        f.Text("timeMax", texts[2]);
        f.Text("timeZone", texts[3]);
    }
    std::array<Text, 4> texts;
};

} // namespace TX_webservice
