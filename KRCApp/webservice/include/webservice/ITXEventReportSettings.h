#pragma once
// The event-report settings of the web-service module (ITXWebServiceAPI::GetEventReportSettings):
// the domain that a room's event reports (other than alerts) are sent to.

#include <pmx/CStringT.h>

namespace TX_webservice {

class ITXEventReportSettings {
public:
    // "https://host[:port]". Until SetEventReportDomain is called it is the module's web domain;
    // empty while event reports are off (the backend has not enabled them).
    virtual Pmx::CStringT<char> GetEventReportDomain() const = 0;
    // A domain without scheme gets "https://" ("http://" is replaced); an empty text turns event
    // reports off.
    virtual void SetEventReportDomain(const Pmx::CStringT<char> &domain) = 0;

protected:
    ~ITXEventReportSettings() = default;
};

} // namespace TX_webservice
