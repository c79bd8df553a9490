#pragma once
// The web-service module's calendar services: Google Calendar, Exchange Web Services and the
// calendar service that speaks Microsoft Graph, with the sinks their answers arrive on, and the
// URL object of the module's URL parser. Each request operation returns non-zero when the request
// was sent and writes its id into the request-id out-parameter; the answer comes later, on the SDK
// thread, to the sink callback of the same name. Start, end and all-day arguments given by pointer
// may be null (not sent).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include "webservice/CalendarEventRecords.h"
#include "webservice/CallbackableEntity.h"

namespace TX_webservice {

using CalText = Pmx::CStringT<char>;

class IKaloGoogleAPISink {
public:
    virtual void Sink_GA_RefreshAccessTokenEx(const CalText &requestId, unsigned int result, const CalText &text1,
                                              const CalText &text2, const CalText &text3, unsigned int validSeconds,
                                              const Pmx::Time &requestTime) = 0;

protected:
    ~IKaloGoogleAPISink() = default;
};

class IKaloGoogleCalendarServiceSink {
public:
    virtual void Sink_GA_ListCalendarEvents(const CalText &requestId, unsigned int result,
                                            const std::vector<GoogleCalendarEvent_s> &events, const CalText &text,
                                            int number) = 0;
    virtual void Sink_GA_GetCalendarList(const CalText &requestId, unsigned int result,
                                         const std::vector<GoogleCalendar_s> &calendars, const CalText &text) = 0;
    virtual void Sink_GA_GetCalendar(const CalText &requestId, unsigned int result,
                                     const GoogleCalendar_s &calendar) = 0;
    virtual void Sink_GC_Events_Insert(const CalText &requestId, unsigned int result,
                                       const GoogleCalendarEvent_s &event) = 0;
    virtual void Sink_GC_Events_Update(const CalText &requestId, unsigned int result,
                                       const GoogleCalendarEvent_s &event) = 0;
    virtual void Sink_GC_Events_Patch(const CalText &requestId, unsigned int result,
                                      const GoogleCalendarEvent_s &event) = 0;
    virtual void Sink_GC_Events_Delete(const CalText &requestId, unsigned int result) = 0;
    virtual void Sink_GC_Events_Batch(const CalText &requestId, unsigned int result,
                                      const std::vector<GCCalendarBatchResponse_s> &items) = 0;
    virtual void Sink_GC_Reserved1() {}
    virtual void Sink_GC_Reserved2() {}

protected:
    ~IKaloGoogleCalendarServiceSink() = default;
};

class IKaloExchangeWebServiceSink {
public:
    virtual void Sink_EWS_Autodiscover(const CalText &requestId, unsigned int result, const CalText &text,
                                       const std::vector<OutlookRoom> &rooms) = 0;
    virtual void Sink_EWS_GetAuthenticationMethods(const CalText &requestId, unsigned int result,
                                                   unsigned int methods) = 0;
    virtual void Sink_EWS_FindItem(const CalText &requestId, unsigned int result,
                                   const std::vector<OutlookCalendarEvent_s> &items) = 0;
    virtual void Sink_EWS_GetItem(const CalText &requestId, unsigned int result, const OutlookCalendarEvent_s &item,
                                  const CalText &text) = 0;
    virtual void Sink_EWS_GetItems(const CalText &requestId, unsigned int result,
                                   const std::vector<OutlookCalendarEvent_s> &items,
                                   const std::vector<OutlookCalendarEvent_s> &masters) = 0;
    virtual void Sink_EWS_CreateItem(const CalText &requestId, unsigned int result, const CalText &itemId,
                                     const CalText &changeKey) = 0;
    virtual void Sink_EWS_UpdateItem(const CalText &requestId, unsigned int result, const CalText &itemId,
                                     const CalText &changeKey) = 0;
    virtual void Sink_EWS_UpdateItems(const CalText &requestId, unsigned int result,
                                      const std::vector<OutlookCalendarBatchResponse_s> &items) = 0;
    virtual void Sink_EWS_DeleteItem(const CalText &requestId, unsigned int result) = 0;
    virtual void Sink_EWS_DeclineItem(const CalText &requestId, unsigned int result) = 0;
    virtual void Sink_EWS_GetFolderProperties(const CalText &requestId, unsigned int result, int fullAccess) = 0;
    virtual void Sink_EWS_Reserved1() {}

protected:
    ~IKaloExchangeWebServiceSink() = default;
};

class IKaloCalendarServiceSink {
public:
    virtual void Sink_Graph_ListItems(const CalText &requestId, unsigned int result,
                                      const std::vector<OutlookCalendarEvent_s> &items) = 0;
    virtual void Sink_Graph_GetItem(const CalText &requestId, unsigned int result, const OutlookCalendarEvent_s &item,
                                    const CalText &text) = 0;
    virtual void Sink_Graph_DeleteItem(const CalText &requestId, unsigned int result, const CalText &eventId) = 0;
    virtual void Sink_Graph_CreateItem(const CalText &requestId, unsigned int result,
                                       const OutlookCalendarEvent_s &item) = 0;
    virtual void Sink_Graph_UpdateItem(const CalText &requestId, unsigned int result,
                                       const OutlookCalendarEvent_s &item) = 0;
    virtual void Sink_Graph_DeclineItem(const CalText &requestId, unsigned int result, const CalText &eventId) = 0;
    virtual void Sink_Graph_KR_UpdateItems(const CalText &requestId, unsigned int result,
                                           const std::vector<OutlookCalendarEvent_s> &items) = 0;
    virtual void Sink_Graph_Reserved1() {}
    virtual void Sink_Graph_Reserved2() {}

protected:
    ~IKaloCalendarServiceSink() = default;
};

class ITXGoogleCalendarService {
public:
    virtual int GA_RefreshAccessTokenEx(const CalText &text1, const CalText &text2, CalText &requestId) = 0;
    virtual int GA_GetCalendar(const CalText &accessToken, const CalText &calendarId, CalText &requestId) = 0;
    virtual int GA_GetCalendarList(const CalText &text1, const CalText &text2, CalText &requestId) = 0;
    virtual int GA_ListCalendarEvents(const CalText &accessToken, const CalText &calendarId, CalText &requestId) = 0;
    virtual int GC_Events_Insert(const CalText &accessToken, const CalText &calendarId,
                                 const CalText &secondCalendarId, const CalText &description, const Pmx::Time &start,
                                 const Pmx::Time &end, CalText &requestId, const CalText &title, int checkIn,
                                 const CalText &location, const CalText &scheduledBy,
                                 const std::vector<CalText> &attendees, const CalText &text1,
                                 const CalText &text2) = 0;
    virtual int GC_Events_Patch(const CalText &accessToken, const CalText &calendarId, const CalText &eventId,
                                const CalText &key, const CalText &value, CalText &requestId,
                                const CalText &masterId, const Pmx::Time *start, const Pmx::Time *end,
                                const int *allDay) = 0;
    virtual int GC_Events_Batch(const CalText &accessToken, const CalText &calendarId,
                                const std::vector<GoogleCalendarEvent_s> &events, CalText &requestId) = 0;
    virtual int GC_Events_Delete(const CalText &accessToken, const CalText &calendarId, const CalText &eventId,
                                 CalText &requestId, int flag) = 0;

protected:
    ~ITXGoogleCalendarService() = default;
};

class ITXExchangeWebService {
public:
    virtual void EWS_Init(const CalText &user, const CalText &password, const CalText &url,
                          const CalText &accessToken, int flag) = 0;
    virtual void EWS_SetAccessToken(const CalText &token) = 0;
    virtual void EWS_SetAuthenticationMethod(int method) = 0;
    virtual int EWS_GetAuthenticationMethods(CalText &requestId) = 0;
    virtual int EWS_FindItem(const CalText &mailbox, CalText &requestId, const CalText &impersonatedUser) = 0;
    virtual int EWS_GetItems(const std::vector<OutlookCalendarEvent_s> &items, CalText &requestId,
                             const CalText &impersonatedUser, const CalText &mailbox,
                             const std::vector<OutlookCalendarEvent_s> &occurrences) = 0;
    virtual int EWS_CreateItem(const CalText &description, const Pmx::Time &start, const Pmx::Time &end,
                               const CalText &mailbox, CalText &requestId, const CalText &title, int checkIn,
                               const CalText &impersonatedUser, const CalText &location, const CalText &scheduledBy,
                               const std::vector<CalText> &attendees, const CalText &text1, const CalText &text2,
                               const CalText &folderOwner) = 0;
    virtual int EWS_UpdateItem(const CalText &key, const CalText &value, const CalText &text, const CalText &eventId,
                               const CalText &changeKey, CalText &requestId, const CalText &impersonatedUser,
                               const Pmx::Time *start, const Pmx::Time *end, const int *allDay,
                               const CalText &mailbox) = 0;
    virtual int EWS_UpdateItems(const std::vector<OutlookCalendarEvent_s> &items, const CalText &impersonatedUser,
                                CalText &requestId, const CalText &mailbox) = 0;
    virtual int EWS_DeleteItem(const CalText &eventId, const CalText &changeKey, CalText &requestId,
                               const CalText &impersonatedUser, const CalText &mailbox) = 0;
    virtual int EWS_DeclineItem(const CalText &eventId, const CalText &changeKey, CalText &requestId,
                                const CalText &impersonatedUser, const CalText &mailbox,
                                const CalText &declineText) = 0;
    virtual int EWS_GetFolderProperties(const CalText &mailbox, const CalText &impersonatedUser,
                                        CalText &requestId) = 0;

protected:
    ~ITXExchangeWebService() = default;
};

class ITXCalendarService {
public:
    virtual void Graph_SetAuthInfo(const CalText &token, const CalText &domain, const CalText &impersonatedUser) = 0;
    virtual int Graph_ListItems(CalText &requestId, const Pmx::Time &start, const Pmx::Time &end,
                                const CalText &mailbox, const CalText &text, int number) = 0;
    virtual int Graph_CreateItem(CalText &requestId, const CalText &mailbox, const Pmx::Time &start,
                                 const Pmx::Time &end, const CalText &text, const CalText &title,
                                 const CalText &description, int checkIn, const CalText &location,
                                 const CalText &scheduledBy, const std::vector<CalText> &attendees,
                                 const CalText &text1, const CalText &text2) = 0;
    virtual int Graph_UpdateItem(CalText &requestId, const CalText &mailbox, const CalText &eventId,
                                 const Pmx::Time *start, const Pmx::Time *end, const CalText &timeZone, int n1,
                                 int n2, int n3, int n4, const CalText &key, const CalText &value,
                                 const int *allDay) = 0;
    virtual int Graph_KR_UpdateItems(CalText &requestId, const CalText &mailbox,
                                     const std::vector<OutlookCalendarEvent_s> &items) = 0;
    virtual int Graph_DeleteItem(CalText &requestId, const CalText &eventId, const CalText &mailbox) = 0;
    virtual int Graph_DeclineItem(CalText &requestId, const CalText &mailbox, const CalText &eventId,
                                  const CalText &text, int number) = 0;

protected:
    ~ITXCalendarService() = default;
};

// Emits calendar request handlers: takes a reference on the handler, performs the call its
// request record describes, fills the result code, HTTP status, transport code, response headers
// and body, invokes the handler once on the SDK thread and releases its reference. A cancelled
// request (ITXWebServiceAPI::CancelRequest) is not invoked.
class ITXCalendarRequestService {
public:
    // True when accepted; the handler's requestID is then set.
    virtual bool EmitCalendarRequest(CallbackableEntity *handler) = 0;

protected:
    ~ITXCalendarRequestService() = default;
};

// A URL parsed by the module; released by its caller.
class IKaloURL {
public:
    // 0 on success.
    virtual int Parse(const CalText &url, int option) = 0;
    virtual CalText GetPath() const = 0;
    virtual void Release() = 0;

protected:
    ~IKaloURL() = default;
};

class IKaloURLParserFactory {
public:
    virtual IKaloURL *CreateURL() = 0;

protected:
    ~IKaloURLParserFactory() = default;
};

} // namespace TX_webservice
