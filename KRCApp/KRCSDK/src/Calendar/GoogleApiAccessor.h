#pragma once
// The Google Calendar accessor: the frame that binds it to the web-service module and its sink.
// The Google-format requests and their answers are the Google calendar client's; until it is
// built every request operation keeps the interface's default (nothing sent, 0).

#include "Calendar/IKMCalendarService.h"

namespace kalo_calendarapp {

class GoogleApiAccessor : public IKMCalendarService {
public:
    GoogleApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : m_pWebService(webService), m_pSink(sink) {}
    GoogleApiAccessor(const GoogleApiAccessor &) = delete;
    GoogleApiAccessor &operator=(const GoogleApiAccessor &) = delete;
    // Drops the accessor's pending requests, so none completes into a freed accessor.
    virtual ~GoogleApiAccessor() {
        if (m_pWebService) m_pWebService->CancelRequestsByCategory("CALENDAR_API_REQUEST", 0);
    }

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override {
        m_pWebService = webService;
        m_pSink = sink;
    }
    // Drops the pending requests, forgets the module and the sink, clears the caches.
    void HandleLogout() override {
        if (m_pWebService) m_pWebService->CancelRequestsByCategory("CALENDAR_API_REQUEST", 0);
        m_pWebService = nullptr;
        m_pSink = nullptr;
        ClearCalendarEvents();
    }
    void ClearCalendarEvents() override {}

    TX_webservice::ITXWebServiceAPI *GetWebService() const { return m_pWebService; }
    IKMCalendarServiceSink *GetSink() const { return m_pSink; }

protected:
    TX_webservice::ITXWebServiceAPI *m_pWebService;
    IKMCalendarServiceSink *m_pSink;
};

} // namespace kalo_calendarapp
