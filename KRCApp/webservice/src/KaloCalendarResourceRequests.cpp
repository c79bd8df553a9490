// The forms of the maker calendar service's resource, profile, attachment and ICS requests
// (webservice/KaloCalendarResourceRequests.h), under the request's domain:
//   9703 GET    /kcalendar/v1/resources/calendars[?query=][&pageToken=]
//   9704 GET    /kcalendar/v1/resources/calendars/<resource>
//   9742 GET    /kcalendar/v1/users/me/mailProfile
//   9637 POST   /kcalendar/v1/calendars/<calendar>/events/<event>/attachments
//               {"title", "mimeType", "description", "data"}
//   9638 GET    /kcalendar/v1/calendars/<calendar>/events/<event>/attachments/<attachment>[?fileName=][&mimeType=]
//   9639 DELETE /kcalendar/v1/calendars/<calendar>/events/<event>/attachments/<attachment>
//   9625 POST   /kcalendar/v1/calendars/<calendar>/import   {"data"}
//   9626 GET    /kcalendar/v1/calendars/<calendar>/export[?timeMin=][&timeMax=][&timeZone=]
// Every path segment and query value is percent-encoded; empty optional texts are not sent. The
// attachment content and the ICS texts are never logged (only the body length is, by the emitter).

#include <string>

#include "CalendarOldForms.h"
#include "webservice/KaloCalendarResourceRequests.h"

namespace TX_webservice {

namespace calendar_old_requests {

namespace kalo_resource_forms {

// The last field is true only for the DELETE. FindKaloResourceForm picks a row by its type, and
// BuildKaloResourceCall takes the method from it and switches on the same type, so a new row needs
// a case there too.
const OldForm kResourceForms[] = {
    {kCalendarOldKaloListResources, "KaloListResources", "GET", false},
    {kCalendarOldKaloGetResource, "KaloGetResource", "GET", false},
    {kCalendarOldMailUserProfile, "MailUserProfile", "GET", false},
    {kCalendarOldKaloUploadAttachment, "KaloUploadAttachment", "POST", false},
    {kCalendarOldKaloDownloadAttachment, "KaloDownloadAttachment", "GET", false},
    {kCalendarOldKaloDeleteAttachment, "KaloDeleteAttachment", "DELETE", true},
    {kCalendarOldKaloImportIcsFile, "KaloImportIcsFile", "POST", false},
    {kCalendarOldKaloExportIcsFile, "KaloExportIcsFile", "GET", false},
};

// "<domain>/kcalendar/v1/calendars/<calendar>/events/<event>/attachments"; false when an id is empty.
bool AttachmentsOf(const FieldReader &r, const std::string &domain, std::string &url) {
    url = domain + "/kcalendar/v1/calendars";
    if (!r.Segment(url, "calendarId")) return false;
    url += "/events";
    if (!r.Segment(url, "eventId")) return false;
    url += "/attachments";
    return true;
}

} // namespace kalo_resource_forms

// The pointer goes into the constant table, so it stays valid and the caller frees nothing. A type
// without a row gives nullptr.
const OldForm *FindKaloResourceForm(int32_t type) {
    for (const OldForm &f : kalo_resource_forms::kResourceForms)
        if (f.type == type) return &f;
    return nullptr;
}

// When an input is missing, why says which and the result is false. The method is already in job
// by then, so a job from a failed call is to be dropped.
bool BuildKaloResourceCall(const CalendarRequestFields &fields, const OldForm &form, const std::string &domain,
                           HttpJob &job, std::string &why) {
    using namespace kalo_resource_forms;
    const FieldReader r(fields);
    job.method = form.method;
    const std::string base = domain + "/kcalendar/v1";
    std::string url;
    // Becomes true only in the upload and import cases, the two that fill job.body.
    bool jsonBody = false;
    switch (form.type) {
    case kCalendarOldKaloListResources:
        url = base + "/resources/calendars";
        // An empty text adds nothing: query "room" with an empty pageToken ends the URL in
        // "?query=room".
        AddQueryIfNotEmpty(url, r, "query");
        AddQueryIfNotEmpty(url, r, "pageToken");
        break;
    case kCalendarOldKaloGetResource:
        url = base + "/resources/calendars";
        // An empty id must stop here: without its segment the URL would be that of the resource
        // list above.
        if (!r.Segment(url, "resourceId")) {
            why = "no resource id";
            return false;
        }
        break;
    case kCalendarOldMailUserProfile:
        url = base + "/users/me/mailProfile";
        break;
    case kCalendarOldKaloUploadAttachment: {
        // The path is built first, and the file name is looked at only when both ids were there.
        // One text covers the three causes, so why doesn't tell which was missing.
        if (!AttachmentsOf(r, domain, url) || r.Text("fileName").empty()) {
            why = "no calendar id, event id or file name";
            return false;
        }
        Json::Value file(Json::objectValue);
        // The field names differ from the JSON names: "fileName" is sent as "title" and "content"
        // as "data".
        file["title"] = r.Text("fileName");
        SetIfNotEmpty(file, "mimeType", r.Text("mimeType"));
        SetIfNotEmpty(file, "description", r.Text("description"));
        // Set even when the content is empty, so an empty file is sent with "data" as "". The
        // import below refuses empty content instead.
        file["data"] = r.Text("content");
        job.body = WriteCompact(file);
        jsonBody = true;
        break;
    }
    case kCalendarOldKaloDownloadAttachment:
    case kCalendarOldKaloDeleteAttachment:
        // AttachmentsOf has to run first, since it overwrites url; the attachment id is then
        // appended. An empty attachment id is refused because the URL would otherwise name the
        // event's whole attachment collection, for the DELETE as well.
        if (!AttachmentsOf(r, domain, url) || !r.Segment(url, "attachmentId")) {
            why = "no calendar id, event id or attachment id";
            return false;
        }
        // Both types share the path, and their method came from the form. Only the download takes
        // query values.
        if (form.type == kCalendarOldKaloDownloadAttachment) {
            AddQueryIfNotEmpty(url, r, "fileName");
            AddQueryIfNotEmpty(url, r, "mimeType");
        }
        break;
    case kCalendarOldKaloImportIcsFile: {
        url = base + "/calendars";
        if (!r.Segment(url, "calendarId") || r.Text("content").empty()) {
            why = "no calendar id or no content";
            return false;
        }
        url += "/import";
        Json::Value file(Json::objectValue);
        file["data"] = r.Text("content");
        job.body = WriteCompact(file);
        jsonBody = true;
        break;
    }
    case kCalendarOldKaloExportIcsFile:
        url = base + "/calendars";
        if (!r.Segment(url, "calendarId")) {
            why = "no calendar id";
            return false;
        }
        url += "/export";
        // Each of the three is optional on its own: with only timeMax set the URL ends in
        // "/export?timeMax=" and its value.
        for (const char *name : {"timeMin", "timeMax", "timeZone"})
            AddQueryIfNotEmpty(url, r, name);
        break;
    // Each row of kResourceForms has a case above, so this is reached only with a form from
    // elsewhere.
    default:
        why = "no form";
        return false;
    }
    return FinishJsonCall(job, std::move(url), jsonBody);
}

} // namespace calendar_old_requests

} // namespace TX_webservice
