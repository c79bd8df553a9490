/*
 * Puts five calendar back ends behind one set of calls, so that callers need not know which
 * service an account uses. Init picks the back end and makes it the current service; an operation
 * then hands its query record to that service and gives back the request's id in requestId.
 * Cleanup leaves no current service, so Init has to run again before further operations. The
 * subscription calls and SendHttpRequest depend on the selected type as well.
 */
#pragma once
// The calendar facade: selects one provider accessor by service type, owns it, and forwards every
// calendar operation to it. Runs on the SDK thread; takes no locks.

#include <cstdint>

#include "Calendar/Providers/AppleBridgeApiAccessor.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "Calendar/Core/IKMCalendarService.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/MicrosoftEWSApiAccessor.h"
#include "Calendar/Providers/MicrosoftGraphApiAccessor.h"

namespace kalo_calendarapp {

class CalendarAccessor {
public:
    // Starts with type 0 and no accessor. Type 0 is not one Init accepts, so operations have a
    // provider only after a successful Init.
    CalendarAccessor() = default;
    // The provider pointers are raw and owned, so a copy would make two facades own the same
    // accessors.
    CalendarAccessor(const CalendarAccessor &) = delete;
    CalendarAccessor &operator=(const CalendarAccessor &) = delete;
    ~CalendarAccessor();

    // Builds (or reuses) the accessor of the type, destroys the others and initialises it; a type
    // outside 1, 2, 3, 5, 6 keeps the current accessor. Nothing changes without module or sink.
    void Init(KMCalendarServiceType type, TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink,
              int impersonation);
    // The current accessor logs out; the facade then has none (the accessors stay allocated).
    void Cleanup();
    // The accessor objects survive a logout, so a later Init of the same type can reuse one; the
    // module and sink must be given again, because the frame's logout clears both.
    void HandleLogout() { Cleanup(); }
    // Swaps only the current pointer: the type and the five provider pointers stay as they were,
    // so GetCalendarType need not describe a service set here. No owning field records the
    // service, so it has to outlive its use as the current one.
    void SetCalendarServiceAccessor(IKMCalendarService *service) { m_pCalendarService = service; }
    KMCalendarServiceType GetCalendarType() const { return m_calendarType; }
    // Null before the first successful Init and after Cleanup. The pointer is borrowed: an Init
    // that changes the type destroys the accessor behind it.
    IKMCalendarService *GetCalendarService() const { return m_pCalendarService; }
    void ClearCalendarEvents();

    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, CalText &requestId);
    // The same, with the tracking id the listing is gathered and answered under.
    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &trackingId, CalText &requestId);
    int BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, CalText &requestId);
    int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId);
    // A non-zero searchInTimeWindow is an occurrence's original start in epoch seconds, looked for
    // between timeMin and timeMax, so both bounds have to be set with it.
    int FindCalendarEvent(const FindCalendarEventQueryParam_ &query, CalText &requestId);
    // A default-built query has sendUpdates 0, which means "all"; a silent delete has to set 2.
    int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId);
    int InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId);
    int UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId);
    int PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId);
    int GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId);
    int ListWorkingLocations(const ListWorkingLocationsQueryParam_ &query, CalText &requestId);
    int InsertWorkingLocation(const InsertWorkingLocationQueryParam_ &query, CalText &requestId);
    int PatchWorkingLocation(const PatchWorkingLocationQueryParam_ &query, CalText &requestId);
    int GetWorkingLocations(const GetWorkingLocationsQueryParam_ &query, CalText &requestId);
    int RestoreCalendarEvent(const RestoreCalendarEventQueryParam_ &query, CalText &requestId);
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, CalText &requestId);
    int MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId);
    int SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId);
    int AcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId);
    int DeclineInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId);
    int TentativeAcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId);
    int CancelEvent(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId);
    int ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId);
    int InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId);
    int PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId);
    int DeleteCalendarList(const CalText &calendarId, CalText &requestId);
    int GetCalendarList(const CalText &calendarId, CalText &requestId);
    int GetCalendar(const CalText &calendarId, CalText &requestId);
    int DeleteCalendar(const CalText &calendarId, CalText &requestId);
    int InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId);
    int PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId);
    // The output id comes first here, while the other operations take it last.
    int ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2);
    int UpdateCalendarUserSettings(const UpdateCalendarUserSettingsQueryParam_ &query, CalText &requestId);
    int GetCalendarUserSettings(const GetCalendarUserSettingsQueryParam_ &query, CalText &requestId);
    int BatchGetCalendarUserSettings(const BatchGetCalendarUserSettingsQueryParam_ &query, CalText &requestId);
    int ListEventGroupMembers(const ListEventGroupMembersQueryParam_ &query, CalText &requestId);
    int GetColors(CalText &requestId);
    int ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId);
    int InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId);
    int PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId);
    // Both ids have the same text type, so swapping them still compiles; the calendar comes first.
    int DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId);
    int GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId);
    int UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query, CalText &requestId);
    int DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query, CalText &requestId);
    int DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query, CalText &requestId);
    int GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query, CalText &requestId);
    int ListRoomResources(const ListKaloRoomResourcesQueryParam_ &query, const CalText &text1, const CalText &text2,
                          CalText &requestId);
    int GetRoomResource(const GetKaloRoomResourcesQueryParam_ &query, CalText &requestId);
    int ImportCalendarIcsFile(const ImportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId);
    int ExportCalendarIcsFile(const ExportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId);
    int GetMailUserProfile(CalText &requestId);
    int BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query, CalText &requestId);
    int SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId);
    int SearchCalendars(const SearchCalendarsQueryParam &query, CalText &requestId);
    int SearchRooms(const SearchRoomsQueryParam &query, CalText &requestId);
    int GetSchedule(const GetScheduleQueryParam &query, CalText &requestId);
    int GetUserProfile(CalText &requestId);
    int GetCalendarFolder(const GetCalendarFolderQueryParam_ &query, CalText &requestId);

    // The maker's calendar API only (type 5 with its accessor); 0 otherwise.
    int CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId);
    int StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId);
    // The method is a word such as "PATCH" here, while the request record holds a number, 2 for
    // that one.
    int SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId);

private:
    // Destroying an accessor that still has its module cancels requests by a tag that is not
    // particular to one accessor, so this has to run before the kept accessor sends anything that
    // must survive.
    void DestroyAccessorsExcept(KMCalendarServiceType keep);

    // These five own their objects. Init destroys the accessors of the other types, so at most one
    // is set after a successful Init.
    MicrosoftGraphApiAccessor *m_pGraphApiAccessor = nullptr;
    MicrosoftEWSApiAccessor *m_pEWSApiAccessor = nullptr;
    GoogleApiAccessor *m_pGoogleApiAccessor = nullptr;
    KMCalendarApiAccessor *m_pKMCalendarApiAccessor = nullptr;
    AppleBridgeApiAccessor *m_pAppleBridgeApiAccessor = nullptr;
    // Not an owner: it points to one of the five above or to a service set from outside. Null
    // means no current service, even while one of the five is still allocated.
    IKMCalendarService *m_pCalendarService = nullptr;
    KMCalendarServiceType m_calendarType = 0;
};

} // namespace kalo_calendarapp
