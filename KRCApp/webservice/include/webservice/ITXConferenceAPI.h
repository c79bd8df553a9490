#pragma once
// The conference face of the web-service API (ITXWebServiceAPI::GetConferenceAPI). Called on the
// SDK thread; the outcome arrives as IPollingServiceSink::Conf_BindKeyValue inside the module's pump.

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

class ITXConferenceAPI {
public:
    using Text = Pmx::CStringT<char>;
    // Binds a key-value pair to the account's record id/number. True when sent (requestId set).
    virtual bool BindKeyValue(const Text &id, int64_t number, const Text &key, const Text &value, Text &requestId) = 0;

protected:
    ~ITXConferenceAPI() = default;
};

} // namespace TX_webservice
