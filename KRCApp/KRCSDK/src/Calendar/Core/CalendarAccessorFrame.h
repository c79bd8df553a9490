#pragma once
// The frame every calendar accessor stands on: it binds the accessor to the web-service module and its sink, and
// drops the accessor's pending requests when it logs out or goes, so that no completion reaches a freed accessor.
// The request operations a client has not built keep the interface's default (nothing sent, 0).

#include "Calendar/Core/IKMCalendarService.h"

namespace kalo_calendarapp {

class CalendarAccessorFrame : public IKMCalendarService {
public:
    CalendarAccessorFrame(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : m_pWebServiceAPI(webService), m_pCalendarSink(sink) {}
    CalendarAccessorFrame(const CalendarAccessorFrame &) = delete;
    CalendarAccessorFrame &operator=(const CalendarAccessorFrame &) = delete;
    virtual ~CalendarAccessorFrame() {
        if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag("CALENDAR_API_REQUEST", 0);
    }

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override {
        m_pWebServiceAPI = webService;
        m_pCalendarSink = sink;
    }
    // Drops the pending requests, forgets the module and the sink, clears the caches.
    void HandleLogout() override {
        if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag("CALENDAR_API_REQUEST", 0);
        m_pWebServiceAPI = nullptr;
        m_pCalendarSink = nullptr;
        ClearCalendarEvents();
    }
    void ClearCalendarEvents() override {}

    TX_webservice::ITXWebServiceAPI *GetWebService() const { return m_pWebServiceAPI; }
    IKMCalendarServiceSink *GetSink() const { return m_pCalendarSink; }

protected:
    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI;
    IKMCalendarServiceSink *m_pCalendarSink;
};

} // namespace kalo_calendarapp
