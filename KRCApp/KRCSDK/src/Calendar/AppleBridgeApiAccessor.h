#pragma once
// The Apple calendar bridge accessor: the frame that binds it to the web-service module and its sink. Its
// requests belong to the Apple calendar bridge client; until that is built every request operation keeps
// the interface's default (nothing sent, 0). Destroyed as its own class.

#include "Calendar/IKMCalendarService.h"

namespace kalo_calendarapp {

class AppleBridgeApiAccessor final : public IKMCalendarService {
public:
    AppleBridgeApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : m_pWebService(webService), m_pSink(sink) {}
    AppleBridgeApiAccessor(const AppleBridgeApiAccessor &) = delete;
    AppleBridgeApiAccessor &operator=(const AppleBridgeApiAccessor &) = delete;
    ~AppleBridgeApiAccessor() {
        if (m_pWebService) m_pWebService->CancelRequestsByCategory("CALENDAR_API_REQUEST", 0);
    }

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override {
        m_pWebService = webService;
        m_pSink = sink;
    }
    void HandleLogout() override {
        if (m_pWebService) m_pWebService->CancelRequestsByCategory("CALENDAR_API_REQUEST", 0);
        m_pWebService = nullptr;
        m_pSink = nullptr;
    }
    void ClearCalendarEvents() override {}

    TX_webservice::ITXWebServiceAPI *GetWebService() const { return m_pWebService; }
    IKMCalendarServiceSink *GetSink() const { return m_pSink; }

private:
    TX_webservice::ITXWebServiceAPI *m_pWebService;
    IKMCalendarServiceSink *m_pSink;
};

} // namespace kalo_calendarapp
