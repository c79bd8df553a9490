/*
 * Routes calendar requests to one of five service back ends, chosen by a numeric type. Init
 * creates or reuses the matching accessor, points m_pCalendarService at it and deletes the other
 * accessors, so it has to succeed before requests can get through. Most request methods then
 * forward through that shared pointer and return 0 when it is null; the two subscription calls and
 * the raw HTTP call go straight to the type 5 accessor instead. Cleanup logs the service out and
 * clears the pointer but keeps the accessor object, which a later Init can reuse or the destructor
 * frees.
 */
#include "Calendar/Core/CalendarAccessor.h"

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"

namespace kalo_calendarapp {

CalendarAccessor::~CalendarAccessor() {
    // Has to run before the deletes: it calls HandleLogout through m_pCalendarService, which
    // points at one of the accessors freed below.
    Cleanup();
    delete m_pGraphApiAccessor;
    m_pGraphApiAccessor = nullptr;
    delete m_pGoogleApiAccessor;
    m_pGoogleApiAccessor = nullptr;
    delete m_pKMCalendarApiAccessor;
    m_pKMCalendarApiAccessor = nullptr;
    delete m_pEWSApiAccessor;
    m_pEWSApiAccessor = nullptr;
    delete m_pAppleBridgeApiAccessor;
    m_pAppleBridgeApiAccessor = nullptr;
}

// The accessor pointers own their objects, while m_pCalendarService is only a second pointer to
// one of them. Callers must therefore move it to the kept accessor first. The numbers match the
// switch in Init; a value that isn't among them would delete all five. Deleting a null pointer
// does nothing, so accessors that were never created need no check.
void CalendarAccessor::DestroyAccessorsExcept(KMCalendarServiceType keep) {
    if (keep != 3) {
        delete m_pGraphApiAccessor;
        m_pGraphApiAccessor = nullptr;
    }
    if (keep != 2) {
        delete m_pEWSApiAccessor;
        m_pEWSApiAccessor = nullptr;
    }
    if (keep != 1) {
        delete m_pGoogleApiAccessor;
        m_pGoogleApiAccessor = nullptr;
    }
    if (keep != 5) {
        delete m_pKMCalendarApiAccessor;
        m_pKMCalendarApiAccessor = nullptr;
    }
    if (keep != 6) {
        delete m_pAppleBridgeApiAccessor;
        m_pAppleBridgeApiAccessor = nullptr;
    }
}

// Selects the back end for type and starts it. It may be called again, with the same type to
// restart the service or with another to switch. A null web service or sink is logged and leaves
// the current selection as it was. Only the Graph accessor receives the impersonation value.
void CalendarAccessor::Init(KMCalendarServiceType type, TX_webservice::ITXWebServiceAPI *webService,
                            IKMCalendarServiceSink *sink, int impersonation) {
    PMX_LOG(2) << "[CalendarAccessor Init], Calendar Type: " << type << ", isImpersonationMode: " << impersonation;
    if (!webService) {
        PMX_LOG(4) << "[CalendarAccessor::Init] pWS is nullptr";
        return;
    }
    if (!sink) {
        PMX_LOG(4) << "[CalendarAccessor::Init] pCalSink is nullptr";
        return;
    }
    // The parsing utility and the configuration helper get the web service before an accessor is
    // created, and they get it even when type matches none of the cases below.
    CKMCalenderUtility::Init(webService);
    if (CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance())
        config->Init(webService);

    IKMCalendarService *selected = nullptr;
    switch (type) {
    case 1:
        // An existing accessor is reused, so a second Init with the same type, or one after
        // Cleanup, works on the same object. The arguments still reach it through the Init call at
        // the end.
        if (!m_pGoogleApiAccessor) m_pGoogleApiAccessor = new GoogleApiAccessor(webService, sink);
        selected = m_pGoogleApiAccessor;
        break;
    case 2:
        if (!m_pEWSApiAccessor) m_pEWSApiAccessor = new MicrosoftEWSApiAccessor(webService, sink);
        selected = m_pEWSApiAccessor;
        break;
    case 3:
        if (!m_pGraphApiAccessor) m_pGraphApiAccessor = new MicrosoftGraphApiAccessor(webService, sink);
        // Set on each Init and not just on creation, because a reused accessor would otherwise
        // keep the mode of the previous call.
        m_pGraphApiAccessor->SetIsImpersonationMode(impersonation);
        selected = m_pGraphApiAccessor;
        break;
    case 5:
        if (!m_pKMCalendarApiAccessor) m_pKMCalendarApiAccessor = new KMCalendarApiAccessor(webService, sink);
        selected = m_pKMCalendarApiAccessor;
        break;
    case 6:
        if (!m_pAppleBridgeApiAccessor) m_pAppleBridgeApiAccessor = new AppleBridgeApiAccessor(webService, sink);
        selected = m_pAppleBridgeApiAccessor;
        break;
    // Types without a case, such as 0 or 4, select nothing: the earlier service and type stay in
    // force.
    default:
        break;
    }
    // The pointer moves before the old accessors are destroyed, so it doesn't dangle. Going from
    // type 1 to type 3, for example, it first points at the Graph accessor, and then the Google
    // accessor is deleted.
    if (selected) {
        m_calendarType = type;
        m_pCalendarService = selected;
        DestroyAccessorsExcept(type);
    }
    // Runs for new and reused accessors alike. It tests the member and not the local selection, so
    // after an unknown type the service chosen earlier is initialised again with the new
    // arguments.
    if (m_pCalendarService) m_pCalendarService->Init(webService, sink);
}

// Ends the session without freeing the accessor. The logout must come before the pointer is
// cleared. Resetting the type to 0 is what shuts off the type 5 requests, since their accessor
// object may still exist. A second call finds a null pointer and skips the logout.
void CalendarAccessor::Cleanup() {
    PMX_LOG(2) << "CalendarAccessor::Cleanup";
    if (m_pCalendarService) m_pCalendarService->HandleLogout();
    m_pCalendarService = nullptr;
    m_calendarType = 0;
}

void CalendarAccessor::ClearCalendarEvents() {
    if (m_pCalendarService) m_pCalendarService->ClearCalendarEvents();
}

// Served by the type 5 accessor alone and called on it directly, not through m_pCalendarService.
// The pointer check by itself wouldn't do: after Cleanup the accessor is still there, but the type
// is 0, so the request is refused with 0.
int CalendarAccessor::CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId) {
    if (m_calendarType != 5 || !m_pKMCalendarApiAccessor) return 0;
    return m_pKMCalendarApiAccessor->CreateSubScription(query, requestId);
}

// Same gate as CreateSubScription, so a subscription can't be stopped through this class after
// Cleanup or after a switch to another type.
int CalendarAccessor::StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId) {
    if (m_calendarType != 5 || !m_pKMCalendarApiAccessor) return 0;
    return m_pKMCalendarApiAccessor->StopSubScription(query, requestId);
}

// Uses the type 5 gate too, but logs a refusal, which the two subscription methods leave silent.
int CalendarAccessor::SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId) {
    if (m_calendarType != 5 || !m_pKMCalendarApiAccessor) {
        PMX_LOG(4) << "SendHttpRequest" << ":" << " Wrong calender sevice type or accessor is nullptr.";
        return 0;
    }
    return m_pKMCalendarApiAccessor->SendHttpRequest(query, requestId);
}

// Short form for callers without a tracking id. It passes an empty one and leaves the null check
// and logging to the longer overload.
int CalendarAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, CalText &requestId) {
    return ListCalendarEvents(query, CalText(), requestId);
}

// Without a service it returns 0 and doesn't touch requestId, so callers should look at the result
// before using the id.
int CalendarAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &trackingId,
                                         CalText &requestId) {
    if (!m_pCalendarService) {
        PMX_LOG(4) << "ListCalendarEvents" << " m_pCalendarService is nullptr";
        return 0;
    }
    return m_pCalendarService->ListCalendarEvents(query, trackingId, requestId);
}

// The service takes an additional text between the query and requestId. This class fills it with
// an empty one, so callers here can't set it.
int CalendarAccessor::BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->BatchListCalendarEvents(query, CalText(), requestId);
}

// The plain forwarding pattern used by most methods below: check the pointer, pass the arguments
// on and return the service's result unchanged. The check can't be dropped, because the pointer is
// null after Cleanup.
int CalendarAccessor::GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendarEvent(query, requestId);
}

// Also supplies an empty middle text, unlike the neighbouring get, insert and delete calls.
int CalendarAccessor::FindCalendarEvent(const FindCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->FindCalendarEvent(query, CalText(), requestId);
}

int CalendarAccessor::DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DeleteCalendarEvent(query, requestId);
}

int CalendarAccessor::InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->InsertCalendarEvent(query, requestId);
}

int CalendarAccessor::UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->UpdateCalendarEvent(query, requestId);
}

int CalendarAccessor::PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->PatchCalendarEvent(query, requestId);
}

int CalendarAccessor::GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetFreeBusyStatus(query, requestId);
}

int CalendarAccessor::ListWorkingLocations(const ListWorkingLocationsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListWorkingLocations(query, CalText(), requestId);
}

int CalendarAccessor::InsertWorkingLocation(const InsertWorkingLocationQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->InsertWorkingLocation(query, requestId);
}

int CalendarAccessor::PatchWorkingLocation(const PatchWorkingLocationQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->PatchWorkingLocation(query, requestId);
}

int CalendarAccessor::GetWorkingLocations(const GetWorkingLocationsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetWorkingLocations(query, requestId);
}

int CalendarAccessor::RestoreCalendarEvent(const RestoreCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->RestoreCalendarEvent(query, requestId);
}

// The service expects two texts between the query and requestId; both are passed empty.
int CalendarAccessor::ListEventInstances(const ListEventInstancesQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListEventInstances(query, CalText(), CalText(), requestId);
}

int CalendarAccessor::MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->MoveCalendarEvent(query, requestId);
}

// This method and the four after it take the same parameter type, so the service method that is
// called makes the difference between them. A call forwarded to the wrong one would still compile.
int CalendarAccessor::SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->SendEventResponseStatus(query, requestId);
}

int CalendarAccessor::AcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->AcceptInvitation(query, requestId);
}

int CalendarAccessor::DeclineInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DeclineInvitation(query, requestId);
}

int CalendarAccessor::TentativeAcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->TentativeAcceptInvitation(query, requestId);
}

int CalendarAccessor::CancelEvent(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->CancelEvent(query, requestId);
}

int CalendarAccessor::ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListCalendarList(query, requestId);
}

int CalendarAccessor::InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->InsertCalendarList(query, requestId);
}

int CalendarAccessor::PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->PatchCalendarList(query, requestId);
}

// Takes a bare calendar id in place of a query structure. The id isn't checked here, so an empty
// one is passed on to the service.
int CalendarAccessor::DeleteCalendarList(const CalText &calendarId, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DeleteCalendarList(calendarId, requestId);
}

int CalendarAccessor::GetCalendarList(const CalText &calendarId, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendarList(calendarId, requestId);
}

// Has the same signature as GetCalendarList but reaches a different service method, so the
// compiler wouldn't notice if the two were mixed up.
int CalendarAccessor::GetCalendar(const CalText &calendarId, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendar(calendarId, requestId);
}

int CalendarAccessor::DeleteCalendar(const CalText &calendarId, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DeleteCalendar(calendarId, requestId);
}

int CalendarAccessor::InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->InsertCalendar(query, requestId);
}

int CalendarAccessor::PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->PatchCalendar(query, requestId);
}

// requestId comes first here, unlike in the other requests. value1 is passed on, but value2 is
// not: the service receives 0 in its place, so a call with 7 and 9 arrives as 7 and 0.
int CalendarAccessor::ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2) {
    (void)value2;
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListCalendarUserSettings(requestId, value1, 0);
}

int CalendarAccessor::UpdateCalendarUserSettings(const UpdateCalendarUserSettingsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->UpdateCalendarUserSettings(query, requestId);
}

// Passes an empty text in the middle, as the batch form below does; the update call above has no
// such argument.
int CalendarAccessor::GetCalendarUserSettings(const GetCalendarUserSettingsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendarUserSettings(query, CalText(), requestId);
}

int CalendarAccessor::BatchGetCalendarUserSettings(const BatchGetCalendarUserSettingsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->BatchGetCalendarUserSettings(query, CalText(), requestId);
}

// Like ListEventInstances, fills two additional text arguments with empty values.
int CalendarAccessor::ListEventGroupMembers(const ListEventGroupMembersQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListEventGroupMembers(query, CalText(), CalText(), requestId);
}

int CalendarAccessor::GetColors(CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetColors(requestId);
}

int CalendarAccessor::ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListCalendarACLRules(query, requestId);
}

int CalendarAccessor::InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->InsertCalendarACLRules(query, requestId);
}

int CalendarAccessor::PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->PatchCalendarACLRules(query, requestId);
}

// Both ids have the same type, so swapping them compiles without a warning. The order is calendar
// first, then rule, here and in GetCalendarACLRules.
int CalendarAccessor::DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DeleteCalendarACLRules(calendarId, ruleId, requestId);
}

int CalendarAccessor::GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendarACLRules(calendarId, ruleId, requestId);
}

int CalendarAccessor::UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->UploadCalendarEventAttachment(query, requestId);
}

int CalendarAccessor::DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DownloadCalendarEventAttachment(query, requestId);
}

int CalendarAccessor::DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->DeleteCalendarEventAttachment(query, requestId);
}

int CalendarAccessor::GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendarEventAttachment(query, requestId);
}

// Unlike the other list calls with additional texts, this one lets the caller supply both. They
// are passed on in the order given, without a check.
int CalendarAccessor::ListRoomResources(const ListKaloRoomResourcesQueryParam_ &query, const CalText &text1, const CalText &text2, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ListRoomResources(query, text1, text2, requestId);
}

int CalendarAccessor::GetRoomResource(const GetKaloRoomResourcesQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetRoomResource(query, requestId);
}

int CalendarAccessor::ImportCalendarIcsFile(const ImportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ImportCalendarIcsFile(query, requestId);
}

int CalendarAccessor::ExportCalendarIcsFile(const ExportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->ExportCalendarIcsFile(query, requestId);
}

int CalendarAccessor::GetMailUserProfile(CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetMailUserProfile(requestId);
}

// The batch goes to the service as one call with one requestId and one result, so this layer can't
// report on single events.
int CalendarAccessor::BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->BatchPatchCalendarEvents(query, requestId);
}

// Not tied to type 5 like the subscription calls: the search goes to whichever back end is
// selected.
int CalendarAccessor::SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->SearchCalendarEvent(query, requestId);
}

int CalendarAccessor::SearchCalendars(const SearchCalendarsQueryParam &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->SearchCalendars(query, requestId);
}

int CalendarAccessor::SearchRooms(const SearchRoomsQueryParam &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->SearchRooms(query, requestId);
}

int CalendarAccessor::GetSchedule(const GetScheduleQueryParam &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetSchedule(query, requestId);
}

int CalendarAccessor::GetUserProfile(CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetUserProfile(requestId);
}

int CalendarAccessor::GetCalendarFolder(const GetCalendarFolderQueryParam_ &query, CalText &requestId) {
    if (!m_pCalendarService) return 0;
    return m_pCalendarService->GetCalendarFolder(query, requestId);
}
} // namespace kalo_calendarapp
