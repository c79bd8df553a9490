#pragma once
// The receiver of the conference face's results (registered once with
// ITXWebServiceAPI::RegisterPollingServiceSink). Called on the SDK thread inside the module's pump.

#include <pmx/CStringT.h>

namespace TX_webservice {

class IPollingServiceSink {
public:
    virtual ~IPollingServiceSink() = default;
    // A key-value binding (ITXConferenceAPI::BindKeyValue) has ended.
    virtual void Conf_BindKeyValue(const Pmx::CStringT<char> &requestId, unsigned result) {
        (void)requestId, (void)result;
    }
};

} // namespace TX_webservice
