#pragma once
// The module's device-info request (forms in the module's web-call table): reports this
// controller's device record to the web (kind 1) or asks it to remove a device (kind 2).

#include <webservice/BaseRequest.h>
#include <webservice/RequestTypes.h>

#include "WebService/KRDeviceInfo_s.h"

namespace TX_webservice {

class UpdateDeviceInfoRequest : public BaseRequest {
public:
    UpdateDeviceInfoRequest() : BaseRequest(kRequestTypeUpdateDeviceInfo) {}
    int CollectParams(Params &params) const override;
    // resultCode: the transport's or HTTP result, else the web's "code" (5002 when unreadable).
    void ParseReply();

    int32_t requestKind = 0; // 1 update, 2 delete
    KRDeviceInfo_s deviceInfo;
    Pmx::OptionalField<Pmx::CStringT<char>> extraText;
};

} // namespace TX_webservice
