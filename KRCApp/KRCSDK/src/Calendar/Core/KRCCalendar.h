#pragma once
// The room's calendar. The common service owns one: it hands it the room's calendar
// configuration, which picks the provider (Google Calendar, Exchange Web Services or Microsoft
// Graph through the web-service module's services, or the maker's calendar through the
// maker-calendar helper), and the core's calendar operations go to that provider. Every answer is
// converted into core calendar events and posted on the notification centre "calendarRouter".
// Runs on the SDK thread; tokens, passwords, names and e-mail addresses are never logged.

#include <cstdint>
#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/KRKaloCalendarHelper.h"
#include "Common/IKRCRoomCalendar.h"
#include "Util/KRCCalendarEvent.h"
#include "Util/KRCCalendarInfo.h"

namespace KRC {

class KRCNotificationCenter;

class ICalendarInterface {
public:
    virtual ~ICalendarInterface() = default;
    virtual int ListCalendarEvents() = 0;
    virtual int CreateCalendarEvent(const Pmx::CStringT<char> &meetingTitle, const Pmx::CStringT<char> &meetingNumber,
                                    const Pmx::CStringT<char> &startTime, const Pmx::CStringT<char> &endTime,
                                    int32_t scheduleFrom, int32_t isPrivate, int32_t checkIn,
                                    const Pmx::CStringT<char> &location, const Pmx::CStringT<char> &scheduledBy,
                                    const std::vector<Pmx::CStringT<char>> &attendees,
                                    Pmx::CStringT<char> &requestId) = 0;
    virtual int CancelCalendarEvent(const KRCCalendarEvent &event, int32_t recurring, Pmx::CStringT<char> &requestId) = 0;
    virtual int PatchCalendarEvent(const Pmx::CStringT<char> &eventID, const Pmx::CStringT<char> &changeKey,
                                   const Pmx::CStringT<char> &masterID, const Pmx::CStringT<char> &extendPropertyKey,
                                   const Pmx::CStringT<char> &extendPropertyValue, const Pmx::CStringT<char> &startTime,
                                   const Pmx::CStringT<char> &endTime, const int32_t *allDay,
                                   Pmx::CStringT<char> &requestId) = 0;
    virtual int PatchCalendarEvents(const std::vector<KRCCalendarEvent> &events, Pmx::CStringT<char> &requestId) = 0;
};

// What a post hands its observers: the answer's values copied once into one record that lives for
// the duration of the post. A list post (the request id, the result and the events):
struct KRCCalendarListPayload {
    Pmx::CStringT<char> requestId;
    unsigned int result = 0;
    std::vector<KRCCalendarEvent> events;
};
// A post of one event (the request id, the result and the event):
struct KRCCalendarEventPayload {
    Pmx::CStringT<char> requestId;
    unsigned int result = 0;
    KRCCalendarEvent event;
};

// The common service's view of it (IKRCRoomCalendar) comes last, after the calendar's own bases.
class KRCCalendar : public ICalendarInterface,
                    public TX_webservice::IKaloGoogleAPISink,
                    public TX_webservice::IKaloGoogleCalendarServiceSink,
                    public TX_webservice::IKaloExchangeWebServiceSink,
                    public TX_webservice::IKaloCalendarServiceSink,
                    public IKRKaloCalendarHelperSink,
                    public IKRCRoomCalendar {
public:
    using Text = Pmx::CStringT<char>;

    KRCCalendar();
    KRCCalendar(const KRCCalendar &) = delete;
    KRCCalendar &operator=(const KRCCalendar &) = delete;
    ~KRCCalendar() override;

    // Clears the calendar, then takes over the configuration and configures its provider; posts
    // "Sink_ConfigCalendarInfo". Returns 1.
    int ConfigCalendarInfo(const KRCCalendarInfo &info) override;
    void Cleanup() override;
    // The identifying fields (type, impersonation flags, account, mailbox, server, domain,
    // password, calendar ids) equal those held; before any configuration those of the default record.
    bool HasSameCalendarInfo(const KRCCalendarInfo &info) const override;
    // For the same calendar only: takes over changed tokens with their expiry.
    bool UpdateCalendarInfo(const KRCCalendarInfo &info) override;
    void SetEWSAccessToken(const Text &token, const Pmx::Time &expiry);
    void SetGraphAccessToken(const Text &token, const Pmx::Time &expiry);
    void SetGoogleAccessToken(const Text &token, const Pmx::Time &expiry);
    bool HasCalendar() const;
    bool HasAuthorization() const;
    // The web-service module's API, when the common service runs with the module loaded; registers
    // this calendar's four sinks on the first call that finds one.
    TX_webservice::ITXWebServiceAPI *GetTXWebService();
    void SetEWSAuthenticationMethod(int method);
    static Text GetUserNameWithDomain(const Text &domain, const Text &user);

    // ICalendarInterface.
    int ListCalendarEvents() override;
    int CreateCalendarEvent(const Text &meetingTitle, const Text &meetingNumber, const Text &startTime,
                            const Text &endTime, int32_t scheduleFrom, int32_t isPrivate, int32_t checkIn,
                            const Text &location, const Text &scheduledBy, const std::vector<Text> &attendees,
                            Text &requestId) override;
    int CancelCalendarEvent(const KRCCalendarEvent &event, int32_t recurring, Text &requestId) override;
    int PatchCalendarEvent(const Text &eventID, const Text &changeKey, const Text &masterID,
                           const Text &extendPropertyKey, const Text &extendPropertyValue, const Text &startTime,
                           const Text &endTime, const int32_t *allDay, Text &requestId) override;
    int PatchCalendarEvents(const std::vector<KRCCalendarEvent> &events, Text &requestId) override;
    int DeleteCalendarEvent(const Text &eventId, const Text &changeKey, int32_t useAccount, Text &requestId);
    int DeclineCalendarEvent(const Text &eventId, const Text &changeKey, const Text &declineText, Text &requestId);
    int EWSGetItems(const std::vector<KRCCalendarEvent> &found, const std::vector<KRCCalendarEvent> &occurrences,
                    const Text &mailbox, const Text &impersonatedUser, Text &requestId);
    int EWSGetFolderProperties(const Text &mailbox, const Text &impersonatedUser);
    int GetGoogleCalendar(const Text &accessToken, const Text &calendarId);
    int GARefreshAccessTokenEx(const Text &text1, const Text &text2);
    int GCCalendarsList(const Text &text1, const Text &text2);

    // Provider events to core events.
    int ParseKaloCalendarEvent(const GOOGCalendarEvent_s &in, KRCCalendarEvent &out) const;
    int ParseGoogleCalendarEvent(const TX_webservice::GoogleCalendarEvent_s &in, KRCCalendarEvent &out) const;
    int ParseOutlookCalendarEvent(const TX_webservice::OutlookCalendarEvent_s &in, KRCCalendarEvent &out,
                                  int32_t lowerCaseSensitivity) const;
    static int GetMeetingScheduledFromValue(const Text &title, const Text &description);
    static int ParseMeetingNumberFromCalendar(const Text &text, Text &number);
    void RemoveInvalidAllDayEvent(std::vector<KRCCalendarEvent> &events, int32_t rule) const;

    // IKaloGoogleAPISink.
    void Sink_GA_RefreshAccessTokenEx(const Text &requestId, unsigned int result, const Text &text1,
                                      const Text &text2, const Text &text3, unsigned int validSeconds,
                                      const Pmx::Time &requestTime) override;
    // IKaloGoogleCalendarServiceSink.
    void Sink_GA_ListCalendarEvents(const Text &requestId, unsigned int result,
                                    const std::vector<TX_webservice::GoogleCalendarEvent_s> &events, const Text &text,
                                    int number) override;
    void Sink_GA_GetCalendarList(const Text &, unsigned int, const std::vector<TX_webservice::GoogleCalendar_s> &,
                                 const Text &) override {}
    void Sink_GA_GetCalendar(const Text &requestId, unsigned int result,
                             const TX_webservice::GoogleCalendar_s &calendar) override;
    void Sink_GC_Events_Insert(const Text &requestId, unsigned int result,
                               const TX_webservice::GoogleCalendarEvent_s &event) override;
    void Sink_GC_Events_Update(const Text &requestId, unsigned int result,
                               const TX_webservice::GoogleCalendarEvent_s &event) override;
    void Sink_GC_Events_Patch(const Text &requestId, unsigned int result,
                              const TX_webservice::GoogleCalendarEvent_s &event) override;
    void Sink_GC_Events_Delete(const Text &requestId, unsigned int result) override;
    void Sink_GC_Events_Batch(const Text &requestId, unsigned int result,
                              const std::vector<TX_webservice::GCCalendarBatchResponse_s> &items) override;
    // IKaloExchangeWebServiceSink.
    void Sink_EWS_Autodiscover(const Text &, unsigned int, const Text &,
                               const std::vector<TX_webservice::OutlookRoom> &) override {}
    void Sink_EWS_GetAuthenticationMethods(const Text &requestId, unsigned int result, unsigned int methods) override;
    void Sink_EWS_FindItem(const Text &requestId, unsigned int result,
                           const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) override;
    void Sink_EWS_GetItem(const Text &, unsigned int, const TX_webservice::OutlookCalendarEvent_s &,
                          const Text &) override {}
    void Sink_EWS_GetItems(const Text &requestId, unsigned int result,
                           const std::vector<TX_webservice::OutlookCalendarEvent_s> &items,
                           const std::vector<TX_webservice::OutlookCalendarEvent_s> &masters) override;
    void Sink_EWS_CreateItem(const Text &requestId, unsigned int result, const Text &itemId,
                             const Text &changeKey) override;
    void Sink_EWS_UpdateItem(const Text &requestId, unsigned int result, const Text &itemId,
                             const Text &changeKey) override;
    void Sink_EWS_UpdateItems(const Text &requestId, unsigned int result,
                              const std::vector<TX_webservice::OutlookCalendarBatchResponse_s> &items) override;
    void Sink_EWS_DeleteItem(const Text &requestId, unsigned int result) override;
    void Sink_EWS_DeclineItem(const Text &requestId, unsigned int result) override;
    void Sink_EWS_GetFolderProperties(const Text &requestId, unsigned int result, int fullAccess) override;
    // IKaloCalendarServiceSink.
    void Sink_Graph_ListItems(const Text &requestId, unsigned int result,
                              const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) override;
    void Sink_Graph_GetItem(const Text &, unsigned int, const TX_webservice::OutlookCalendarEvent_s &,
                            const Text &) override {}
    void Sink_Graph_DeleteItem(const Text &requestId, unsigned int result, const Text &eventId) override;
    void Sink_Graph_CreateItem(const Text &requestId, unsigned int result,
                               const TX_webservice::OutlookCalendarEvent_s &item) override;
    void Sink_Graph_UpdateItem(const Text &requestId, unsigned int result,
                               const TX_webservice::OutlookCalendarEvent_s &item) override;
    void Sink_Graph_DeclineItem(const Text &requestId, unsigned int result, const Text &eventId) override;
    void Sink_Graph_KR_UpdateItems(const Text &requestId, unsigned int result,
                                   const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) override;
    // IKRKaloCalendarHelperSink.
    void SinkListCalendarEvents(uint32_t result, const std::vector<GOOGCalendarEvent_s> &events,
                                const Text &requestId) override;
    void SinkCreateCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event, const Text &requestId) override;
    void SinkDeleteCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event, const Text &requestId) override;
    void SinkPatchCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event, const Text &requestId) override;
    void SinkBatchPatchCalendarEvents(uint32_t result, const Text &requestId) override;
    void SinkGetCalendarConfig(uint32_t result) override;

private:
    Text ImpersonatedUser() const;
    // Stale list answers: false when the answer's id is not the awaited one; else the awaited id
    // is forgotten.
    bool TakeListAnswer(const Text &requestId);
    void PostList(const std::string &name, const char *callback, const Text &requestId, unsigned int result,
                  const std::vector<KRCCalendarEvent> &events);
    void PostEvent(const std::string &name, const char *callback, const Text &requestId, unsigned int result,
                   const KRCCalendarEvent &event);
    void PostCancel(const char *callback, const Text &requestId, unsigned int result);
    void PostConfig(const char *callback);

    KRCNotificationCenter *m_pNotificationCenter = nullptr;
    int32_t m_googleCalendarWritable = 0;
    int32_t m_ewsFolderFullAccess = 0;
    int32_t m_ewsAuthenticationMethod = 0;
    KRCCalendarInfo m_calendarInfo;
    Text m_requestId;
    KRKaloCalendarHelper m_kaloCalendarHelper;
    int32_t m_sinksRegistered = 0;
    TX_webservice::ITXWebServiceAPI *m_pSinkAPI = nullptr; // the API the sinks were registered on
};

} // namespace KRC
