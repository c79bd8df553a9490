#pragma once
// The room calendar's way to the maker's calendar: owns the calendar facade set up for the
// maker's calendar API, finds the room's calendar, turns the room calendar's requests into the
// facade's records, remembers each request in flight by its id with what it was for, keeps a
// local cache of today's events and reports every answer to its sink (the room calendar). Runs on
// the SDK thread.

#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>

#include "Calendar/Core/CalendarAccessor.h"
#include "Calendar/Core/IKMCalendarServiceSink.h"
#include "Util/KRCCalendarInfo.h"

struct KMCalendarInfo : KRC::KRCCalendarInfo {
    // With an empty resource e-mail: 0 takes the first calendar that is not the primary one, any
    // other value the first primary one.
    int32_t selectPrimaryCalendar = 0;
};

enum KRKaloCalendarOperationType : int32_t {
    KRKaloCalendarOperation_None = 0,
    KRKaloCalendarOperation_Create = 2,
    KRKaloCalendarOperation_Delete = 3,
    KRKaloCalendarOperation_CheckIn = 4,
    KRKaloCalendarOperation_AbsentTimes = 6,
    KRKaloCalendarOperation_CheckOut = 7,
    KRKaloCalendarOperation_Patch = 8,
    KRKaloCalendarOperation_List = 10,
};

struct KRKaloCalendarRequestEntry {
    KRKaloCalendarOperationType operationType = KRKaloCalendarOperation_None;
    GOOGCalendarEvent_s event;
};

class IKRKaloCalendarHelperSink {
public:
    virtual void SinkListCalendarEvents(uint32_t result, const std::vector<GOOGCalendarEvent_s> &events,
                                        const Pmx::CStringT<char> &requestId) = 0;
    virtual void SinkCreateCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event,
                                         const Pmx::CStringT<char> &requestId) = 0;
    virtual void SinkDeleteCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event,
                                         const Pmx::CStringT<char> &requestId) = 0;
    virtual void SinkPatchCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event,
                                        const Pmx::CStringT<char> &requestId) = 0;
    virtual void SinkBatchPatchCalendarEvents(uint32_t result, const Pmx::CStringT<char> &requestId) = 0;
    virtual void SinkGetCalendarConfig(uint32_t result) = 0;

protected:
    ~IKRKaloCalendarHelperSink() = default;
};

class IKRKaloCalendarHelper {
public:
    virtual int ListCalendarEvents(Pmx::CStringT<char> &requestId) = 0;
    virtual int CreateCalendarEvent(const GOOGCalendarEvent_s &event, Pmx::CStringT<char> &requestId) = 0;
    virtual int DeleteCalendarEvent(const GOOGCalendarEvent_s &event, Pmx::CStringT<char> &requestId) = 0;
    virtual int PatchCalendarEvent(const GOOGCalendarEvent_s &event, KRKaloCalendarOperationType operation,
                                   Pmx::CStringT<char> &requestId) = 0;
    virtual int BatchPatchCalendarEvents(const std::vector<GOOGCalendarEvent_s> &events,
                                         Pmx::CStringT<char> &requestId) = 0;
    virtual bool GetCalendarEvents(std::vector<GOOGCalendarEvent_s> &events) = 0;

protected:
    ~IKRKaloCalendarHelper() = default;
};

class KRKaloCalendarHelper : public kalo_calendarapp::IKMCalendarServiceSink, public IKRKaloCalendarHelper {
public:
    using Text = Pmx::CStringT<char>;

    KRKaloCalendarHelper();
    KRKaloCalendarHelper(const KRKaloCalendarHelper &) = delete;
    KRKaloCalendarHelper &operator=(const KRKaloCalendarHelper &) = delete;
    ~KRKaloCalendarHelper() override;

    void Init(TX_webservice::ITXWebServiceAPI *webService, KMCalendarInfo info, IKRKaloCalendarHelperSink *sink);
    int ListCalendarList();
    int ListCalendarEvents(Text &requestId) override;
    int CreateCalendarEvent(const GOOGCalendarEvent_s &event, Text &requestId) override;
    int DeleteCalendarEvent(const GOOGCalendarEvent_s &event, Text &requestId) override;
    int PatchCalendarEvent(const GOOGCalendarEvent_s &event, KRKaloCalendarOperationType operation,
                           Text &requestId) override;
    int BatchPatchCalendarEvents(const std::vector<GOOGCalendarEvent_s> &events, Text &requestId) override;
    bool GetCalendarEvents(std::vector<GOOGCalendarEvent_s> &events) override;

    // The private extended-properties fragment of a patch; empty when all four are empty.
    Text GetExtendedProperty(const Text &checkIn, const Text &checkOut, const Text &eventUserId,
                             const Text &absentTimes) const;
    void AddCalendarRequestToMap(const Text &requestId, KRKaloCalendarOperationType operation,
                                 GOOGCalendarEvent_s event);
    bool GetCalendarRequestFromMap(KRKaloCalendarOperationType &operation, GOOGCalendarEvent_s &event,
                                   const Text &requestId) const;
    void DeleteCalendarRequestFromMap(const Text &requestId);
    void CancelSentRequest();
    void Cleanup();
    // 401, 403, 100000401 and 100000403 become 5031.
    static uint32_t TransferErrorCode(uint32_t code);

    // Answers of the accessor.
    void HandleListCalendars(uint32_t code, const Text &requestId,
                             const std::vector<kalo_calendarapp::CalendarListResource_> &calendars,
                             const std::vector<kalo_calendarapp::CalendarFolder_> &folders, int32_t value1,
                             int32_t value2) override;
    void HandleListCalendarEvents(uint32_t code, const Text &requestId, const std::vector<GOOGCalendarEvent_s> &events,
                                  const Text &nextSyncToken, const Text &calendarId, int32_t number) override;
    void HandleDeleteCalendarEvent(uint32_t code, const Text &requestId) override;
    void HandleCalendarEventReqResponse(uint32_t code, const Text &requestId, const GOOGCalendarEvent_s &event) override;
    void HandleBatchPatchEvents(uint32_t code, const Text &requestId,
                                const std::vector<TX_webservice::GCCalendarBatchResponse_s> &responses) override;

private:
    void OnListCalendars(uint32_t code, const Text &requestId,
                         const std::vector<kalo_calendarapp::CalendarListResource_> &calendars);
    void OnListCalendarEvents(uint32_t code, const Text &requestId, const std::vector<GOOGCalendarEvent_s> &events);
    void OnCreateCalendarEvent(uint32_t code, const Text &requestId, GOOGCalendarEvent_s &event);
    void OnPatchCalendarEvent(uint32_t code, const Text &requestId, GOOGCalendarEvent_s &event);
    void OnDeleteCalendarEvent(const Text &requestId, uint32_t code);
    void OnBatchPatchCalendarEvents(uint32_t code, const Text &requestId);
    // The id an answer is matched under: the accessor reports listings under their tracking id.
    // An empty id stands for the listing in flight.
    Text ListAnswerId(const Text &answerId, Text &pendingId);
    // An event listing's answer comes under the tracking id its listing was sent with (each
    // listing has its own, so that the pages of two listings are never gathered together); this
    // gives the listing's request id, under which the answer is reported and matched.
    Text EventListAnswerId(const Text &answerId);

    void AddEventToLocalEvents(const GOOGCalendarEvent_s &event);
    void ReplaceEventInLocalEvents(const GOOGCalendarEvent_s &event);
    void UpdateEventInLocalEvents(const GOOGCalendarEvent_s &event);
    void DeleteEventFromLocalEvents(const Text &eventId);
    bool GetEventFromLocalEvents(GOOGCalendarEvent_s &out, const Text &eventId) const;
    void UpdateRemoteEventsByLocalCachedEvents(std::vector<GOOGCalendarEvent_s> &events) const;

    kalo_calendarapp::CalendarAccessor m_calendarAccessor;
    IKRKaloCalendarHelperSink *m_pSink = nullptr;
    TX_webservice::ITXWebServiceAPI *m_pWebService = nullptr;
    KMCalendarInfo m_calendarInfo; // its resourceEmail is the room's calendar id
    std::vector<GOOGCalendarEvent_s> m_localEvents;
    std::map<Text, KRKaloCalendarRequestEntry> m_requestMap;
    Text m_pendingEventListId;
    std::map<Text, Text> m_eventListings; // tracking id -> request id of the listings in flight
    uint32_t m_eventListingSerial = 0;
    Text m_pendingCalendarListId;
};
