#pragma once
// jsoncpp implementation of the module's push-payload parser (formats in ITXPayloadParser.h).

#include "webservice/ITXPayloadParser.h"

namespace TX_webservice {

class PayloadParser final : public ITXPayloadParser {
public:
    bool ParseKRFeatures(const Pmx::CStringT<char> &payload, KRFeatures_s &out) override;
    bool ParseFeatureAmendmentResponse(const Pmx::CStringT<char> &payload, KRFeatureAmendmentResponse_s &out) override;
    bool ParseRemoteCommandNotify(const Pmx::CStringT<char> &payload, KRRemoteCommandNotify_s &out) override;
};

} // namespace TX_webservice
