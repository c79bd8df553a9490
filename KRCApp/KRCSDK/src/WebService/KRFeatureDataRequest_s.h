#pragma once
// Feature values the controller sets on the web for its account (KRCWebService::SetFeatureData).

#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

struct KRFeatureDataItem_s {
    Pmx::OptionalField<Pmx::CStringT<char>> key;
    Pmx::OptionalField<Pmx::CStringT<char>> value;
};

struct KRFeatureDataRequest_s {
    std::vector<KRFeatureDataItem_s> items;
};

} // namespace TX_webservice
