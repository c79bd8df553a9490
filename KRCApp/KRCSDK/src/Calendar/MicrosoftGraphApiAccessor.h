#pragma once
// The Microsoft Graph accessor: the frame that binds it to the web-service module and its sink. Its
// requests belong to the Microsoft Graph client; until that is built every request operation keeps
// the interface's default (nothing sent, 0). Destroyed as its own class.

#include "Calendar/IKMCalendarService.h"

namespace kalo_calendarapp {

class MicrosoftGraphApiAccessor final : public IKMCalendarService {
public:
    MicrosoftGraphApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : m_pWebService(webService), m_pSink(sink) {}
    MicrosoftGraphApiAccessor(const MicrosoftGraphApiAccessor &) = delete;
    MicrosoftGraphApiAccessor &operator=(const MicrosoftGraphApiAccessor &) = delete;
    ~MicrosoftGraphApiAccessor() {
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

    // On: requests go through the impersonation proxy instead of direct Graph calls.
    void SetIsImpersonationMode(int on) { m_impersonation = on; }
    int IsImpersonationMode() const { return m_impersonation; }

    TX_webservice::ITXWebServiceAPI *GetWebService() const { return m_pWebService; }
    IKMCalendarServiceSink *GetSink() const { return m_pSink; }

private:
    TX_webservice::ITXWebServiceAPI *m_pWebService;
    IKMCalendarServiceSink *m_pSink;
    int m_impersonation = 0;
};

} // namespace kalo_calendarapp
