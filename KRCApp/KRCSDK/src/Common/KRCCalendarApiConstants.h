#pragma once
// Texts of the calendar web APIs, built by the common service's unit when the library loads, immutable afterwards.
// The calendar API clients build their request paths from them.

#include <string>

namespace KRC::CalendarApi {

extern const std::string kPopupDelegate; // "popup_delegate"
extern const std::string kApmDelegate;   // "apm_delegate"
extern const std::string kEmpty;

// Google APIs: "https://" + the deployment's Google API host + path.
extern const std::string kGoogleCalendarBase;
extern const std::string kGoogleCalendars;
extern const std::string kGoogleCalendarList;
extern const std::string kGoogleSettings;
extern const std::string kGoogleBatch;
extern const std::string kGoogleUserInfo;
extern const std::string kGoogleDriveFiles;
extern const std::string kGoogleDriveUpload;
// Scheme, host and port of the Google Calendar API (no path): the deployment's host over https until another is
// set (an empty text goes back to it).
std::string GoogleCalendarApiDomain();
void SetGoogleCalendarApiDomain(const std::string &domain);

// The maker's calendar API paths.
extern const std::string kCalendarBase;
extern const std::string kCalendars;
extern const std::string kCalendarList;
extern const std::string kCalendarSettings;
extern const std::string kCalendarBatch;
extern const std::string kMyGroups;
extern const std::string kGroups;
extern const std::string kAttachmentUploadSimple;
extern const std::string kUpload;
extern const std::string kCalendarsForEvents;
extern const std::string kAttachments;
extern const std::string kWorkspaceResources;
extern const std::string kCalendarWatch;

// Path pieces and query words.
extern const std::string kEvents;
extern const std::string kAttachmentsPiece;
extern const std::string kUploadType;
extern const std::string kSimple;
extern const std::string kResumable;
extern const std::string kRespond;
extern const std::string kGroup;
extern const std::string kAcl;
extern const std::string kInstances;
extern const std::string kRestoreLocal;
extern const std::string kMembers;
extern const std::string kImport;
extern const std::string kExport;
extern const std::string kAppointments;
extern const std::string kWorkflows;
extern const std::string kWorkflow;
extern const std::string kTemplates;
extern const std::string kMessage;
extern const std::string kConnections;
extern const std::string kMailBase;
extern const std::string kUsersMeProfile;

} // namespace KRC::CalendarApi
