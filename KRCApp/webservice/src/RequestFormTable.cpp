#include "RequestFormTable.h"

#include <iterator>

#include "webservice/RequestTypes.h"

namespace TX_webservice {

namespace {

// Web calls whose HTTP form the module decides itself. Every request goes to
// <web domain>/<path> over HTTPS with "Accept: application/json"; the reply body is handed to
// the request as it came. Requests of any type not listed here are not accepted.
//
// | type  | call                             | method | path                                          |
// |-------|----------------------------------|--------|-----------------------------------------------|
// | 13101 | MQTT connection info of a room   | POST   | nws/kr/1.0/controller/mqtt/connection/info    |
const RequestForm kForms[] = {
    {kRequestTypeKRGetMQTTConnectionInfo, "KRGetMQTTConnectionInfo", "POST",
     "nws/kr/1.0/controller/mqtt/connection/info"},
};

} // namespace

const RequestForm *FindRequestForm(int32_t requestType) {
    for (const auto &f : kForms)
        if (f.requestType == requestType) return &f;
    return nullptr;
}

} // namespace TX_webservice
