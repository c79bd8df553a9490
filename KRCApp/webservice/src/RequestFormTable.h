#pragma once
// The HTTP form of each request type the module accepts through EmitRequest.

#include <cstdint>

namespace TX_webservice {

struct RequestForm {
    int32_t requestType;
    const char *name;   // for the log
    const char *method; // "GET": parameters in the query; "POST": form-encoded body
    const char *path;   // appended to the web domain after "/"
};

// Null for a type that has no entry: such a request is not accepted.
const RequestForm *FindRequestForm(int32_t requestType);

} // namespace TX_webservice
