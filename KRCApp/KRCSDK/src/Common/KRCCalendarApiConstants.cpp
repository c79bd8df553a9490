#include "Common/KRCCalendarApiConstants.h"

#ifndef KRC_GOOGLE_API_HOST
#define KRC_GOOGLE_API_HOST "www.googleapis.com"
#endif

namespace KRC::CalendarApi {

namespace {
std::string Google(const char* path) { return std::string("https://") + KRC_GOOGLE_API_HOST + path; }
} // namespace

const std::string kPopupDelegate = "popup_delegate";
const std::string kApmDelegate = "apm_delegate";
const std::string kEmpty;

const std::string kGoogleCalendarBase = Google("/calendar/v3/");
const std::string kGoogleCalendars = Google("/calendar/v3/calendars/");
const std::string kGoogleCalendarList = Google("/calendar/v3/users/me/calendarList");
const std::string kGoogleSettings = Google("/calendar/v3/users/me/settings");
const std::string kGoogleBatch = Google("/batch/calendar/v3");
const std::string kGoogleUserInfo = Google("/oauth2/v1/userinfo");
const std::string kGoogleDriveFiles = Google("/drive/v3/files");
const std::string kGoogleDriveUpload = Google("/upload/drive/v3/files");

const std::string kCalendarBase = "/kcalendar/v1/";
const std::string kCalendars = "/kcalendar/v1/calendars/";
const std::string kCalendarList = "/kcalendar/v1/users/me/calendarList";
const std::string kCalendarSettings = "/kcalendar/v1/users/me/settings";
const std::string kCalendarBatch = "/batch/kcalendar/v1";
const std::string kMyGroups = "/kgroup/v1/users/me/groups";
const std::string kGroups = "/kgroup/v1/groups/";
const std::string kAttachmentUploadSimple = "/upload/kcalendar/v1/attachments?uploadType=simple";
const std::string kUpload = "/upload";
const std::string kCalendarsForEvents = "/kcalendar/v1/calendars/";
const std::string kAttachments = "/kcalendar/v1/attachments/";
const std::string kWorkspaceResources = "/kworkspace/admin/v1/resources";
const std::string kCalendarWatch = "/kcalendar/v1/users/me/watch";

const std::string kEvents = "/events";
const std::string kAttachmentsPiece = "/attachments";
const std::string kUploadType = "uploadType=";
const std::string kSimple = "simple";
const std::string kResumable = "resumable";
const std::string kRespond = "/respond";
const std::string kGroup = "/group";
const std::string kAcl = "/acl";
const std::string kInstances = "/instances";
const std::string kRestoreLocal = "/restoreLocal";
const std::string kMembers = "/members";
const std::string kImport = "/import";
const std::string kExport = "/export";
const std::string kAppointments = "/appointments";
const std::string kWorkflows = "/workflows";
const std::string kWorkflow = "/workflow";
const std::string kTemplates = "templates";
const std::string kMessage = "/message";
const std::string kConnections = "/connections";
const std::string kMailBase = "/kmail/v1";
const std::string kUsersMeProfile = "/users/me/profile";

} // namespace KRC::CalendarApi
