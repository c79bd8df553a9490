#pragma once
// The result sink of the module's direct web operations (registered once with
// ITXWebServiceAPI::RegisterWebServiceSink). Called on the SDK thread inside the module's pump.

#include <cstdint>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

class ITXWebServiceSink {
public:
    // The answer of a features query (GetKRFeatures): result 0 with the web's payload, or the
    // HTTP status / transport code of a failed exchange.
    virtual void KaloPresence_OnGetKRFeatures(const Pmx::CStringT<char> &requestId, unsigned result,
                                              const Pmx::CStringT<char> &payload) = 0;

protected:
    ~ITXWebServiceSink() = default;
};

// The features query of GetKRFeatures: the feature keys, a second key set (unused by the SDK), the
// present fields of the device's identity (name -> value), and an optional number.
struct KRFeaturesQuery_s {
    std::vector<Pmx::CStringT<char>> featureKeys;
    std::vector<Pmx::CStringT<char>> secondKeys;
    std::vector<std::pair<Pmx::CStringT<char>, Pmx::CStringT<char>>> deviceFields;
    bool hasNumber = false;
    int32_t number = 0;
};

} // namespace TX_webservice
