/*
 * Turns the room's calendar operations into requests to one provider, which the methods pick from
 * the type and subType of m_calendarInfo. In general type 1 goes to the Google service, types 2
 * and 3 go to Exchange Web Services (subType 1), Graph (subType 2) or else the helper, and type 7
 * goes to the helper. ConfigCalendarInfo has to come first, because it fills that record and
 * prepares the provider. Requests hand back a request id and their answers come in through the
 * Sink methods, for which GetTXWebService registers this object. Exchange and Graph tokens are
 * pushed to their services when they change, while the Google token travels with each request.
 */
#include "Calendar/Core/KRCCalendar.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "Util/KRCCalendarKeys.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRecordDump.h"

#include <pmx/TimeZone.h>

namespace KRC {

namespace {

// Types 2 and 3 are treated alike throughout; it is subType that then separates the services. Type
// 3 with subType 2, for example, goes to Graph, and type 3 with subType 0 to the helper.
bool IsExchangeType(int32_t type) { return type == 2 || type == 3; }

} // namespace

// The caller owns the calendar and sees it only as IKRCRoomCalendar. It comes without a
// configuration, so HasCalendar depends on the default record until ConfigCalendarInfo runs.
std::unique_ptr<IKRCRoomCalendar> MakeRoomCalendar() { return std::make_unique<KRCCalendar>(); }

// Only looks up the notification centre, which is borrowed and not freed by the destructor. The
// web-service module is left alone here, as it may not be loaded yet; the sinks wait for the first
// GetTXWebService that finds it.
KRCCalendar::KRCCalendar() {
    m_pNotificationCenter = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("calendarRouter");
}

// The module may outlive the calendar: its sinks are withdrawn, so that no later answer reaches
// a freed calendar.
KRCCalendar::~KRCCalendar() {
    // Uses the pointer kept at registration instead of calling GetTXWebService, which could
    // register the sinks of a calendar that is being destroyed. A null pointer means that no sinks
    // were ever registered, so there is nothing to withdraw.
    if (TX_webservice::ITXWebServiceAPI *api = m_pSinkAPI) {
        api->SetGoogleAPISink(nullptr);
        api->SetExchangeWebServiceSink(nullptr);
        api->SetGoogleCalendarServiceSink(nullptr);
        api->SetCalendarServiceSink(nullptr);
    }
}

// Returns null while the service manager, the common service or the module is absent, so callers
// test the result each time. Nothing is remembered about a failed look-up: the next call tries
// again and registers the sinks then.
TX_webservice::ITXWebServiceAPI *KRCCalendar::GetTXWebService() {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    // The cast result is only tested for null and not used to reach the service, so it does not
    // matter that the pointer returned by GetService is gone after this line.
    auto *common = manager ? dynamic_cast<KRCCommonService *>(manager->GetService(kCommonServiceName).get()) : nullptr;
    TX_webservice::ITXWebServiceAPI *api = common ? GetLoadedWebServiceAPI() : nullptr;
    if (!api) return nullptr;
    // Registration happens once in the calendar's life. Cleanup leaves the flag alone, so a new
    // configuration keeps the sinks already in place.
    if (!m_sinksRegistered) {
        api->SetGoogleAPISink(this);
        api->SetExchangeWebServiceSink(this);
        api->SetGoogleCalendarServiceSink(this);
        api->SetCalendarServiceSink(this);
        m_sinksRegistered = 1;
        // Set together with the flag, because the destructor must withdraw the sinks from the same
        // API that received them.
        m_pSinkAPI = api;
    }
    return api;
}

int KRCCalendar::ConfigCalendarInfo(const KRCCalendarInfo &info) {
    // Has to come before the copy below, since it resets m_calendarInfo to defaults. For the same
    // reason info must not refer to the held record itself: it would be blank by the time it is
    // copied.
    Cleanup();
    m_calendarInfo = info;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    // The branches below run from specific to general: subType 1 and 2 are taken out first, so
    // that the third branch gets the remaining Exchange types together with type 7.
    if (IsExchangeType(info.type) && info.subType == 1) {
        if (TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr)
            ews->EWS_Init(GetUserNameWithDomain(info.domain, info.account), info.password, info.ewsUrl,
                          info.ewsAccessToken, 1);
    } else if (IsExchangeType(info.type) && info.subType == 2) {
        // The last argument names a mailbox only when impersonation is on, and is empty otherwise.
        // SetGraphAccessToken builds the same three arguments, so a change to one belongs in the
        // other too.
        if (TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr)
            graph->Graph_SetAuthInfo(info.graphAccessToken, info.graphDomain,
                                     info.graphImpersonation ? info.resourceEmail : Text());
    } else if (IsExchangeType(info.type) || info.type == 7) {
        // The helper is told type 7 even when the room's own type is 2 or 3, and it reports back
        // to this object through IKRKaloCalendarHelperSink.
        KMCalendarInfo kalo;
        kalo.type = 7;
        kalo.resourceEmail = info.kaloResourceEmail;
        kalo.kaloCalendarAux = info.kaloCalendarAux;
        m_kaloCalendarHelper.Init(api, kalo, this);
    } else if (info.type == 1) {
        // Google needs no set-up call, as its token goes with each request. What is sent here is a
        // query about the calendar, answered in Sink_GA_GetCalendar.
        GetGoogleCalendar(info.googleAccessToken, info.googleCalendarId);
    }
    // Posted whichever branch ran, and also when none did or the service was absent. The 1
    // returned therefore says that the configuration was stored, not that a provider accepted it.
    PostConfig("ConfigCalendarInfo");
    return 1;
}

// Puts back to 0 what was learnt about the former calendar. A writable flag left over from it
// would make CreateCalendarEvent insert straight into the new Google calendar, and a left-over
// authentication method would keep ListCalendarEvents from probing again.
void KRCCalendar::Cleanup() {
    m_calendarInfo = KRCCalendarInfo();
    m_ewsAuthenticationMethod = 0;
    m_googleCalendarWritable = 0;
    m_ewsFolderFullAccess = 0;
    m_kaloCalendarHelper.Cleanup();
    // With no awaited id left, a list answer still under way for the former calendar no longer
    // matches in TakeListAnswer.
    m_requestId.clear();
}

// Access tokens and their expiry times are left out of the comparison, because UpdateCalendarInfo
// relies on a calendar with a fresh token still counting as the same one. The password does take
// part, so a changed password calls for a full ConfigCalendarInfo.
bool KRCCalendar::HasSameCalendarInfo(const KRCCalendarInfo &info) const {
    const KRCCalendarInfo &m = m_calendarInfo;
    return info.graphImpersonation == m.graphImpersonation && info.type == m.type &&
           info.ewsImpersonation == m.ewsImpersonation && info.domain == m.domain && info.ewsUrl == m.ewsUrl &&
           info.account == m.account && info.resourceEmail == m.resourceEmail && info.password == m.password &&
           info.googleCalendarId == m.googleCalendarId && info.graphDomain == m.graphDomain &&
           info.graphMailbox == m.graphMailbox && info.kaloResourceEmail == m.kaloResourceEmail;
}

// On false nothing has been changed, and the caller still has the old configuration in force. On
// true only tokens, their expiry, extraValues and the marker have moved; the provider is not
// initialised again and no awaited list is dropped.
bool KRCCalendar::UpdateCalendarInfo(const KRCCalendarInfo &info) {
    if (!HasSameCalendarInfo(info)) return false;
    // Each token is compared first, so an unchanged one causes no call to its service. Its expiry
    // is taken over only along with a new token.
    if (info.ewsAccessToken != m_calendarInfo.ewsAccessToken)
        SetEWSAccessToken(info.ewsAccessToken, info.ewsTokenExpiry);
    if (info.googleAccessToken != m_calendarInfo.googleAccessToken)
        SetGoogleAccessToken(info.googleAccessToken, info.googleTokenExpiry);
    if (info.graphAccessToken != m_calendarInfo.graphAccessToken)
        SetGraphAccessToken(info.graphAccessToken, info.graphTokenExpiry);
    m_calendarInfo.extraValues = info.extraValues;
    m_calendarInfo.updateMarker = 0;
    return true;
}

// The record is written before the service is looked up, so the token is held for HasAuthorization
// and ListCalendarEvents even while the module is not loaded.
void KRCCalendar::SetEWSAccessToken(const Text &token, const Pmx::Time &expiry) {
    m_calendarInfo.ewsAccessToken = token;
    m_calendarInfo.ewsTokenExpiry = expiry;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr)
        ews->EWS_SetAccessToken(token);
}

// Graph takes the token, the domain and the impersonated mailbox in one call, so the last two are
// sent again from the held record although only the token is new.
void KRCCalendar::SetGraphAccessToken(const Text &token, const Pmx::Time &expiry) {
    m_calendarInfo.graphAccessToken = token;
    m_calendarInfo.graphTokenExpiry = expiry;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr)
        graph->Graph_SetAuthInfo(token, m_calendarInfo.graphDomain,
                                 m_calendarInfo.graphImpersonation ? m_calendarInfo.resourceEmail : Text());
}

// No service call is needed: the Google requests read the token from the record when they are
// made, so the next one already carries the new value.
void KRCCalendar::SetGoogleAccessToken(const Text &token, const Pmx::Time &expiry) {
    m_calendarInfo.googleAccessToken = token;
    m_calendarInfo.googleTokenExpiry = expiry;
}

// Accepts exactly the types that the operations below can route. A new provider type has to be
// added here as well as in their branches.
bool KRCCalendar::HasCalendar() const {
    const int32_t t = m_calendarInfo.type;
    return t == 1 || t == 2 || t == 3 || t == 7;
}

// Checks that credentials are present, not that they are still valid; expiry times are not looked
// at. For types 2 and 3 one of three is enough, whatever the subType: a Graph token, an Exchange
// token, or a login name with a password. Type 7 needs no credential from this record.
bool KRCCalendar::HasAuthorization() const {
    const KRCCalendarInfo &i = m_calendarInfo;
    if (IsExchangeType(i.type))
        return !i.graphAccessToken.IsEmpty() || !i.ewsAccessToken.IsEmpty() ||
               (!GetUserNameWithDomain(i.domain, i.account).IsEmpty() && !i.password.IsEmpty());
    if (i.type == 7) return true;
    if (i.type == 1) return !i.googleAccessToken.IsEmpty();
    return false;
}

// A value other than 0 also ends the probing in ListCalendarEvents, which then goes on to the real
// item search.
void KRCCalendar::SetEWSAuthenticationMethod(int method) {
    m_ewsAuthenticationMethod = method;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr)
        ews->EWS_SetAuthenticationMethod(method);
}

KRCCalendar::Text KRCCalendar::GetUserNameWithDomain(const Text &domain, const Text &user) {
    if (domain.IsEmpty()) return user;
    const size_t at = user.Find("@");
    return domain + "\\" + (at == Text::npos ? user : Text(user.str().substr(0, at)));
}

// Empty text stands for no impersonation. The Exchange calls take this as an argument, so the flag
// is evaluated here and not at each call.
KRCCalendar::Text KRCCalendar::ImpersonatedUser() const {
    return m_calendarInfo.ewsImpersonation ? m_calendarInfo.resourceEmail : Text();
}

// ---- event operations

int KRCCalendar::ListCalendarEvents() {
    KRC_LOG(2) << "making request - list calender events"
               << " ";
    // Forgets the list awaited so far before anything can fail. Each request below writes its own
    // id here, so a late answer to an earlier list carries another id and is turned away by
    // TakeListAnswer.
    m_requestId.clear();
    const KRCCalendarInfo &info = m_calendarInfo;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (info.type == 1) {
        if (TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr)
            return google->GA_ListCalendarEvents(info.googleAccessToken, info.googleCalendarId, m_requestId);
    }
    if (info.type == 1 || IsExchangeType(info.type)) {
        if (info.subType == 2) {
            if (TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr)
                return graph->Graph_ListItems(m_requestId, Pmx::Time(), Pmx::Time(), info.graphMailbox, Text(), 0);
            return m_kaloCalendarHelper.ListCalendarEvents(m_requestId);
        }
        if (info.subType == 1) {
            TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
            if (!ews) return 0;
            const Text login = GetUserNameWithDomain(info.domain, info.account);
            // Login by name and password needs a known authentication method. While it is 0 the
            // service is asked for its methods instead of for the items, and the answer goes to
            // Sink_EWS_GetAuthenticationMethods. With an access token the probe is skipped.
            if (info.ewsAccessToken.IsEmpty() && !login.IsEmpty() && !info.password.IsEmpty() &&
                m_ewsAuthenticationMethod == 0) {
                // The probe's id stays out of m_requestId, which remains empty: this is not a list
                // request. The 1 returned below therefore does not mean that a list is on its way.
                Text probeId;
                ews->EWS_GetAuthenticationMethods(probeId);
                return 1;
            }
            return ews->EWS_FindItem(info.resourceEmail, m_requestId, ImpersonatedUser());
        }
        return m_kaloCalendarHelper.ListCalendarEvents(m_requestId);
    }
    if (info.type == 7) return m_kaloCalendarHelper.ListCalendarEvents(m_requestId);
    return 0;
}

int KRCCalendar::CreateCalendarEvent(const Text &meetingTitle, const Text &meetingNumber, const Text &startTime,
                                     const Text &endTime, int32_t scheduleFrom, int32_t isPrivate, int32_t checkIn,
                                     const Text &location, const Text &scheduledBy, const std::vector<Text> &attendees,
                                     Text &requestId) {
    KRC_LOG(2) << "making request - create calender event, meetingTitle=" << TextLengthNote(meetingTitle)
               << ", meetingNumber=" << TextLengthNote(meetingNumber) << ", startTime=" << startTime
               << ", endTime=" << endTime << ", scheduleFrom=" << scheduleFrom
               << ", isPrivate=" << DumpBoolWord(isPrivate) << ", checkIn=" << DumpBoolWord(checkIn)
               << ", location=" << TextLengthNote(location) << ", scheduledBy=" << TextLengthNote(scheduledBy)
               << ", the count of attendees=" << attendees.size() << " ";
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    Text description;
    // Without a meeting number there is no join link. With number "123" and web domain "D" the
    // description becomes "D/j/123", and scheduleFrom 1 appends its note to it.
    if (!meetingNumber.IsEmpty())
        description = (api ? api->GetWebDomain(false, false) : Text()) + "/j/" + meetingNumber;
    if (scheduleFrom == 1) description += " Powered by Kalo";
    const Pmx::Time start = Pmx::Time::FromStringT(startTime);
    const Pmx::Time end = Pmx::Time::FromStringT(endTime);
    const KRCCalendarInfo &info = m_calendarInfo;
    if (IsExchangeType(info.type) && info.subType == 2) {
        TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr;
        return graph ? graph->Graph_CreateItem(requestId, info.graphMailbox, start, end, Text(), meetingTitle,
                                               description, checkIn, location, scheduledBy, attendees, Text(), Text())
                     : 0;
    }
    if (IsExchangeType(info.type) && info.subType == 1) {
        TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
        // The mailbox is passed as owner only when the folder is fully accessible and
        // impersonation is off. With impersonation, ImpersonatedUser already names the mailbox.
        const Text owner = (info.ewsImpersonation == 0 && m_ewsFolderFullAccess) ? info.resourceEmail : Text();
        return ews ? ews->EWS_CreateItem(description, start, end, info.resourceEmail, requestId, meetingTitle, checkIn,
                                         ImpersonatedUser(), location, scheduledBy, attendees, Text(), Text(), owner)
                   : 0;
    }
    if (IsExchangeType(info.type) || info.type == 7) {
        // The helper gets the start and end as the caller's text, while the other services get the
        // parsed times. Check-in is likewise text here: "1" when asked for, otherwise left at its
        // default.
        GOOGCalendarEvent_s event;
        event._summary = meetingTitle;
        event._description = description;
        event._start_time = startTime;
        event._end_time = endTime;
        event._location = location;
        event._event_user_id = scheduledBy;
        if (checkIn) event._check_in_status = Text("1");
        for (const Text &email : attendees) {
            TX_webservice::Attendee_s attendee;
            attendee.email = email;
            event._attendees.push_back(attendee);
        }
        return m_kaloCalendarHelper.CreateCalendarEvent(event, requestId);
    }
    if (info.type == 1) {
        TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
        if (!google) return 0;
        // Decides whose calendar receives the event. If writable, it goes directly into
        // googleCalendarId and the next argument is empty; if not, it goes into the account's
        // calendar and googleCalendarId is passed along in that next argument.
        const bool writable = m_googleCalendarWritable != 0;
        return google->GC_Events_Insert(info.googleAccessToken, writable ? info.googleCalendarId : info.account,
                                        writable ? Text() : info.googleCalendarId, description, start, end, requestId,
                                        meetingTitle, checkIn, location, scheduledBy, attendees, Text(), Text());
    }
    (void)isPrivate;
    return 0;
}

// Chooses between deleting and declining. With recurring set, the id and change key of the series
// are used in place of those of the single event, so the whole series is affected.
int KRCCalendar::CancelCalendarEvent(const KRCCalendarEvent &event, int32_t recurring, Text &requestId) {
    const Text &id = recurring ? event.recurringEventID : event.eventID;
    const Text &changeKey = recurring ? event.recurringEventChangekey : event.eventChangeKey;
    const int32_t type = m_calendarInfo.type;
    if (type == 1 || type == 7) {
        int32_t useAccount = 0;
        // An event scheduled from 1 or 2 whose organizer is the configured account, ignoring case,
        // is deleted from that account's calendar; others are deleted from googleCalendarId. Only
        // the Google branch of DeleteCalendarEvent reads this choice.
        if (event.scheduledFrom == 1 || event.scheduledFrom == 2)
            useAccount = event.organizerEmail.CompareNoCase(m_calendarInfo.account.c_str()) == 0 ? 1 : 0;
        return DeleteCalendarEvent(id, changeKey, useAccount, requestId);
    }
    // On Exchange and Graph the organizer's copy is deleted, while an event organized by someone
    // else is declined.
    if (event.ewsIsOrganizer == 1) return DeleteCalendarEvent(id, changeKey, 0, requestId);
    return DeclineCalendarEvent(id, changeKey, Text(), requestId);
}

int KRCCalendar::DeleteCalendarEvent(const Text &eventId, const Text &changeKey, int32_t useAccount, Text &requestId) {
    // An empty id ends here with 0, before any request is made; requestId is then left as the
    // caller passed it.
    if (eventId.IsEmpty()) return 0;
    const KRCCalendarInfo &info = m_calendarInfo;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (info.type == 1) {
        TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
        return google
                   ? google->GC_Events_Delete(info.googleAccessToken, useAccount ? info.account : info.googleCalendarId,
                                              eventId, requestId, 0)
                   : 0;
    }
    if (IsExchangeType(info.type) && info.subType == 2) {
        TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr;
        return graph ? graph->Graph_DeleteItem(requestId, eventId, info.graphMailbox) : 0;
    }
    if (IsExchangeType(info.type) && info.subType == 1) {
        TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
        return ews ? ews->EWS_DeleteItem(eventId, changeKey, requestId, ImpersonatedUser(), info.resourceEmail) : 0;
    }
    if (IsExchangeType(info.type) || info.type == 7) {
        GOOGCalendarEvent_s event;
        event._event_id = eventId;
        event._change_key = changeKey;
        return m_kaloCalendarHelper.DeleteCalendarEvent(event, requestId);
    }
    return 0;
}

int KRCCalendar::DeclineCalendarEvent(const Text &eventId, const Text &changeKey, const Text &declineText,
                                      Text &requestId) {
    if (eventId.IsEmpty()) return 0;
    const KRCCalendarInfo &info = m_calendarInfo;
    // Google events are not declined but deleted from googleCalendarId, as useAccount is 0. The
    // helper's events take the same way further down, and neither passes declineText on.
    if (info.type == 1) return DeleteCalendarEvent(eventId, changeKey, 0, requestId);
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (IsExchangeType(info.type) && info.subType == 2) {
        TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr;
        return graph ? graph->Graph_DeclineItem(requestId, info.graphMailbox, eventId, Text(), 1) : 0;
    }
    if (IsExchangeType(info.type) && info.subType == 1) {
        TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
        return ews ? ews->EWS_DeclineItem(eventId, changeKey, requestId, ImpersonatedUser(), info.resourceEmail,
                                          declineText)
                   : 0;
    }
    if (IsExchangeType(info.type) || info.type == 7) return DeleteCalendarEvent(eventId, changeKey, 0, requestId);
    return 0;
}

int KRCCalendar::PatchCalendarEvent(const Text &eventID, const Text &changeKey, const Text &masterID,
                                    const Text &extendPropertyKey, const Text &extendPropertyValue,
                                    const Text &startTime, const Text &endTime, const int32_t *allDay,
                                    Text &requestId) {
    KRC_LOG(2) << "making request - patch calender event, eventID=" << MaskBackHalfForLog(eventID)
               << ", changeKey=" << TextLengthNote(changeKey) << ", masterID=" << TextLengthNote(masterID)
               << ", extendPropertyKey=" << extendPropertyKey << ", extendPropertyValue=" << extendPropertyValue
               << ", startTime=" << startTime << ", endTime=" << endTime << " ";
    if (eventID.IsEmpty()) return 0;
    // Declared outside the blocks below because pStart and pEnd point to them until the service
    // call. A null pointer tells a missing time apart from a given one, which a default Time could
    // not.
    Pmx::Time start, end;
    const Pmx::Time *pStart = nullptr, *pEnd = nullptr;
    if (!startTime.IsEmpty()) {
        start = Pmx::Time::FromStringT(startTime);
        pStart = &start;
    }
    if (!endTime.IsEmpty()) {
        end = Pmx::Time::FromStringT(endTime);
        pEnd = &end;
    }
    const KRCCalendarInfo &info = m_calendarInfo;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    // Absent times belong to the series and not to one occurrence, so the helper and Graph
    // branches address masterID when this key is set.
    const bool absentTimes = extendPropertyKey == "KALO_AbsentTimesForRecurringMeeting";
    if (info.type == 7 || (IsExchangeType(info.type) && info.subType != 1 && info.subType != 2)) {
        GOOGCalendarEvent_s event;
        event._event_id = eventID;
        // The helper works by operation and not by property key, so the known keys are translated
        // here. With another key the operation stays None and only the event id, times and all-day
        // flag are carried.
        KRKaloCalendarOperationType operation = KRKaloCalendarOperation_None;
        if (absentTimes) {
            event._event_id = masterID;
            event._absent_times_for_recurring_meeting = extendPropertyValue;
            operation = KRKaloCalendarOperation_AbsentTimes;
        } else if (extendPropertyKey == "KALO_CheckInStatus") {
            event._check_in_status = extendPropertyValue;
            operation = KRKaloCalendarOperation_CheckIn;
        } else if (extendPropertyKey == "KALO_CheckOutStatus") {
            operation = KRKaloCalendarOperation_CheckOut;
        }
        event._start_time = startTime;
        event._end_time = endTime;
        event._is_all_day = allDay ? *allDay : 0;
        return m_kaloCalendarHelper.PatchCalendarEvent(event, operation, requestId);
    }
    if (info.type == 1) {
        TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
        return google
                   ? google->GC_Events_Patch(info.googleAccessToken, info.googleCalendarId, eventID, extendPropertyKey,
                                             extendPropertyValue, requestId, masterID, pStart, pEnd, allDay)
                   : 0;
    }
    if (IsExchangeType(info.type) && info.subType == 2) {
        TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr;
        // The zone is sent only when both times are given; a patch of a property or of a single
        // time goes without one.
        const Text zone = (pStart && pEnd) ? Pmx::GetCurrentTimeZone() : Text();
        return graph ? graph->Graph_UpdateItem(requestId, info.graphMailbox, absentTimes ? masterID : eventID, pStart,
                                               pEnd, zone, 0, 0, 0, 0, extendPropertyKey, extendPropertyValue, allDay)
                     : 0;
    }
    if (IsExchangeType(info.type) && info.subType == 1) {
        TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
        return ews ? ews->EWS_UpdateItem(extendPropertyKey, extendPropertyValue, Text(), eventID, changeKey, requestId,
                                         ImpersonatedUser(), pStart, pEnd, allDay, info.resourceEmail)
                   : 0;
    }
    return 0;
}

// Sends the changes as one batch under a single request id. Copied are the ids, name, location,
// check-in status and absent times; start and end are not, so a change of time has to go through
// PatchCalendarEvent.
int KRCCalendar::PatchCalendarEvents(const std::vector<KRCCalendarEvent> &events, Text &requestId) {
    KRC_LOG(2) << "making request - patch calender events, the count of calender events is " << events.size() << " ";
    const KRCCalendarInfo &info = m_calendarInfo;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (IsExchangeType(info.type) && (info.subType == 1 || info.subType == 2)) {
        std::vector<TX_webservice::OutlookCalendarEvent_s> items;
        for (const KRCCalendarEvent &e : events) {
            TX_webservice::OutlookCalendarEvent_s o;
            o.id = e.eventID;
            o.seriesMasterId = e.recurringEventID;
            o.changeKey = e.eventChangeKey;
            o.subject = e.meetingName;
            o.location = e.location;
            o.checkInStatus = e.checkInStatus;
            o.absentTimesForRecurringMeeting = e.absentTimesForRecurringMeeting;
            items.push_back(std::move(o));
        }
        if (info.subType == 1) {
            TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
            return ews ? ews->EWS_UpdateItems(items, ImpersonatedUser(), requestId, info.resourceEmail) : 0;
        }
        TX_webservice::ITXCalendarService *graph = api ? api->GetCalendarService() : nullptr;
        return graph ? graph->Graph_KR_UpdateItems(requestId, info.graphMailbox, items) : 0;
    }
    if (info.type == 1) {
        std::vector<TX_webservice::GoogleCalendarEvent_s> items;
        for (const KRCCalendarEvent &e : events) {
            TX_webservice::GoogleCalendarEvent_s g;
            g.id = e.eventID;
            g.recurringEventId = e.recurringEventID;
            g.summary = e.meetingName;
            g.location = e.location;
            g.checkInStatus = e.checkInStatus;
            g.absentTimesForRecurringMeeting = e.absentTimesForRecurringMeeting;
            items.push_back(std::move(g));
        }
        TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
        return google ? google->GC_Events_Batch(info.googleAccessToken, info.googleCalendarId, items, requestId) : 0;
    }
    if (IsExchangeType(info.type) || info.type == 7) {
        std::vector<GOOGCalendarEvent_s> items;
        for (const KRCCalendarEvent &e : events) {
            GOOGCalendarEvent_s g;
            g._event_id = e.eventID;
            g._recurring_event_id = e.recurringEventID;
            g._summary = e.meetingName;
            g._location = e.location;
            g._check_in_status = e.checkInStatus;
            g._absent_times_for_recurring_meeting = e.absentTimesForRecurringMeeting;
            items.push_back(std::move(g));
        }
        return m_kaloCalendarHelper.BatchPatchCalendarEvents(items, requestId);
    }
    return 0;
}

// Asks for the details of items found earlier. Mailbox and impersonated user come from the caller
// and not from the held record, and the id goes to the caller, so the awaited list id is left
// alone.
int KRCCalendar::EWSGetItems(const std::vector<KRCCalendarEvent> &found,
                             const std::vector<KRCCalendarEvent> &occurrences, const Text &mailbox,
                             const Text &impersonatedUser, Text &requestId) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
    if (!ews) return 0;
    // Id and change key are enough to name an item, so the other fields stay at their defaults.
    // Both lists go through the same conversion but are passed separately.
    auto toItems = [](const std::vector<KRCCalendarEvent> &events) {
        std::vector<TX_webservice::OutlookCalendarEvent_s> items;
        for (const KRCCalendarEvent &e : events) {
            TX_webservice::OutlookCalendarEvent_s o;
            o.id = e.eventID;
            o.changeKey = e.eventChangeKey;
            items.push_back(std::move(o));
        }
        return items;
    };
    return ews->EWS_GetItems(toItems(found), requestId, impersonatedUser, mailbox, toItems(occurrences));
}

// The request id is dropped, so the answer in Sink_EWS_GetFolderProperties cannot be matched to
// this particular call.
int KRCCalendar::EWSGetFolderProperties(const Text &mailbox, const Text &impersonatedUser) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    TX_webservice::ITXExchangeWebService *ews = api ? api->GetExchangeWebService() : nullptr;
    Text requestId;
    return ews ? ews->EWS_GetFolderProperties(mailbox, impersonatedUser, requestId) : 0;
}

// Takes token and calendar id as arguments, which lets it query a calendar other than the
// configured one. It returns 0 without a request when the Google service is absent.
int KRCCalendar::GetGoogleCalendar(const Text &accessToken, const Text &calendarId) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
    Text requestId;
    return google ? google->GA_GetCalendar(accessToken, calendarId, requestId) : 0;
}

int KRCCalendar::GARefreshAccessTokenEx(const Text &text1, const Text &text2) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
    Text requestId;
    return google ? google->GA_RefreshAccessTokenEx(text1, text2, requestId) : 0;
}

int KRCCalendar::GCCalendarsList(const Text &text1, const Text &text2) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    TX_webservice::ITXGoogleCalendarService *google = api ? api->GetGoogleCalendarService() : nullptr;
    Text requestId;
    return google ? google->GA_GetCalendarList(text1, text2, requestId) : 0;
}

} // namespace KRC
