#pragma once
// The calendar provider of Exchange Web Services: lists the events of a time range (a probe of the
// server's sign-in schemes while the method is not known, FindItem for the item ids, GetItem for
// the items), reads and deletes one event and lists the occurrences of a recurring event. Each
// request is a handler composed by the request factory and sent through the web-service module;
// its completion reads the answer and reports to the sink or sends the chain's next request.
// Credentials go only to an https endpoint; completions of a freed accessor do nothing. Runs on
// the SDK thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "Calendar/Core/IKMCalendarService.h"
#include "Calendar/Core/IKMCalendarServiceSink.h"
#include "Calendar/Parsers/MicrosoftEWSApiParser.h"
#include "Calendar/Providers/MicrosoftEWSAPIRequestFactory.h"
#include "Calendar/Providers/MicrosoftEWSRequestRecords.h"

namespace kalo_calendarapp {

// Fills the error record of a finished Exchange request; the handler's result code ends as the
// code the completions see (0 only for a 200 answer that arrived).
void ParseMicrosoftEWSApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler,
                                     KMCalendarAPIErrorInfo_s &record);

namespace ews_accessor {
// The sign-in scheme one WWW-Authenticate value of the server's reply names, as one EWSAuth_ flag (Basic before
// NTLM before Negotiate); 0 for none of them.
uint32_t EwsOfferedScheme(const CalText &value);
} // namespace ews_accessor

// Sends one Exchange request: the handler is made, filled from the parameters and the Exchange configuration,
// composed by the factory and handed to the module; 1 when the module took it (requestId then holds its id), else 0.
// On completion the answer is judged, the sink told and the completion called, unless the sender's life token is
// gone by then: a late answer must not reach an accessor or a sink that no longer exists.
template <class Handler, class Param>
int32_t SendRequest(const Param &param,
                    std::function<void(const Handler *, const KMCalendarAPIErrorInfo_s &)> completion,
                    TX_webservice::ITXWebServiceAPI *webService, MicrosoftEWSAPIRequestFactory &factory,
                    IKMCalendarServiceSink *sink, CalText &requestId, const CalText &trackingId,
                    std::weak_ptr<const void> life);

class MicrosoftEWSApiAccessor final : public IKMCalendarService {
public:
    // The calendar API family number of the Exchange requests in HandleRequestCompleted.
    static constexpr int32_t kApiFamily = 3;
    // The result when the server no longer offers the configured sign-in method.
    static constexpr uint32_t kAuthMethodChanged = 5037;

    MicrosoftEWSApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink);
    MicrosoftEWSApiAccessor(const MicrosoftEWSApiAccessor &) = delete;
    MicrosoftEWSApiAccessor &operator=(const MicrosoftEWSApiAccessor &) = delete;
    // Not virtual: the facade destroys the accessor as this class.
    ~MicrosoftEWSApiAccessor();

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override {
        m_pWebServiceAPI = webService;
        m_pCalendarSink = sink;
    }
    // Forgets the module, the sink and the cached events; requests on their way are left to
    // complete.
    void HandleLogout() override {
        m_pWebServiceAPI = nullptr;
        m_pCalendarSink = nullptr;
        ClearCalendarEvents();
    }
    void ClearCalendarEvents() override { m_events.clear(); }
    int ClearCachedEvents(const CalText &) {
        m_events.clear();
        return 1;
    }

    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &extra,
                           CalText &requestId) override;
    int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) override;
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &extra1, const CalText &extra2,
                           CalText &requestId) override;

    int FindEventItem(const EWSFindCalendarEventItemQueryParam &query, CalText &requestId);
    int GetEventItems(const EWSGetCalendarEventItemsQueryParam &query, CalText &requestId);
    int GetAuthMethod(const EWSGetAuthMethodQueryParam &query, CalText &requestId);

    // Blanks the angle brackets around links written as "<https:/...>", "<http:/...>" or
    // "<mailto:...>" so that the XML reader does not take them for tags. *out: a new buffer of
    // length + 1 bytes (release with delete[]); false for a null body or out.
    static bool fixInvalidTagsFromEwsResponse(const char *body, unsigned long length, char **out);

    void OnGetAuthMethod(const MicrosoftEWSGetAuthMethodRequestHanlder *handler,
                         const KMCalendarAPIErrorInfo_s &record);
    void HandleGetAuthMethod(const uint32_t &result, const uint32_t &offered,
                             const MicrosoftEWSGetAuthMethodRequestHanlder *handler);
    void OnFindEventItemsDone(const MicrosoftEWSFindItemRequestHanlder *handler,
                              const KMCalendarAPIErrorInfo_s &record);
    void OnGetEventItemsDone(const MicrosoftEWSGetItemsRequestHanlder *handler, const KMCalendarAPIErrorInfo_s &record);
    void OnListEventInstancesDone(const MicrosoftEWSListInstancesRequestHanlder *handler,
                                  const KMCalendarAPIErrorInfo_s &record);
    void OnGetCalendarEventDone(const MicrosoftEWSGetItemRequestHanlder *handler,
                                const KMCalendarAPIErrorInfo_s &record);
    void OnDeleteCalendarEventDone(const MicrosoftEWSDeleteItemRequestHanlder *handler,
                                   const KMCalendarAPIErrorInfo_s &record);

private:
    // The send of one request whose completion is the given member of this accessor.
    template <class Handler>
    int Send(const typename Handler::ParamType &query,
             void (MicrosoftEWSApiAccessor::*completion)(const Handler *, const KMCalendarAPIErrorInfo_s &),
             CalText &requestId, const CalText &trackingId);

    // GetItem of the items a FindItem found, in the chain of the listing or instance listing.
    void GetFoundItems(const CalText &calendarId, const CalText &trackingId, int32_t instanceFlag,
                       const std::vector<TX_webservice::OutlookCalendarEvent_s> &found);

    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI = nullptr;
    IKMCalendarServiceSink *m_pCalendarSink = nullptr;
    MicrosoftEWSApiParser m_parser;
    MicrosoftEWSAPIRequestFactory m_factory;
    std::vector<GOOGCalendarEvent_s> m_events;
    // Completions hold it weakly: once the accessor is gone they do nothing.
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

} // namespace kalo_calendarapp
