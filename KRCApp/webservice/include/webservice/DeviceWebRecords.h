#pragma once
// Records of the module's device operations beside the features query: the new-device report
// (UpdateNewDeviceInfo), its authorisation answer, and feature data (SetFeatureData). Header-only.

#include <cstdint>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

// The new-device report: the operation asked of the web and the present fields of the device's
// identity ("device.<name>") and of its extension ("ext.<name>"), name -> value.
struct KRNewDeviceInfoReport_s {
    int32_t opType = 0;
    std::vector<std::pair<Pmx::CStringT<char>, Pmx::CStringT<char>>> fields;
};

// What the new-device answer says about the NWS access token; the token itself stays in the module
// (ITXWebServiceAPI::GetNwsAccessToken).
struct KRNwsAuthResponse_s {
    bool tokenReceived = false;
    int64_t expiresInSeconds = 0;
};

struct KRFeatureDataItem_s {
    Pmx::OptionalField<Pmx::CStringT<char>> featureId;
    Pmx::OptionalField<Pmx::CStringT<char>> value;
};

struct KRFeatureDataRequest_s {
    std::vector<KRFeatureDataItem_s> items;
};

} // namespace TX_webservice
