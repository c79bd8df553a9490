#pragma once
// Request-type codes of the module's own request form table (src/RequestFormTable.cpp gives the
// HTTP form of each). A request of any other type is not accepted by EmitRequest.

#include <cstdint>

namespace TX_webservice {

// MQTT connection information of a room that is reached through the broker.
// POST <web domain>/nws/kr/1.0/controller/mqtt/connection/info, form fields from CollectParams,
// JSON reply with "result", "errorMessage", "serverUrl", "sessionToken", "groupID", "clientID".
constexpr int32_t kRequestTypeKRGetMQTTConnectionInfo = 13101;

} // namespace TX_webservice
