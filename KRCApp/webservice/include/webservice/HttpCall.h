#pragma once
// The plain exchange a request handler of the calendar clients describes to the module's calendar
// request service, and the reply the service hands back to it. The module knows nothing else of
// the handler: it asks it for an HttpCall, performs it and gives it the HttpReply before invoking it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TX_webservice {

// How the server is signed in to with the call's user name and password.
enum HttpAuthKind : int32_t {
    kHttpAuthNone = 0,
    kHttpAuthBasic = 1,
    kHttpAuthNtlm = 2,
    kHttpAuthNegotiate = 3,
    kHttpAuthAny = 4, // whichever of the server's offers is safest
};

struct HttpCall {
    std::string method = "GET"; // "GET", "POST", "PATCH", "DELETE" or "PUT"
    std::string url;            // absolute, https
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string bearerToken; // sent as "Authorization: Bearer ..." unless a header already authorises
    int32_t authKind = kHttpAuthNone;
    std::string userName;
    std::string password;
    std::string category;     // what CancelRequestsByTag drops it by
    size_t maxReplyBytes = 0; // 0: the module's limit
};

struct HttpReply {
    // 0 when the exchange took place (whatever the HTTP status), kHttpReplyTransportFailure when it
    // did not (then transportCode says why).
    int32_t resultCode = 0;
    int32_t httpStatus = 0;
    int32_t transportCode = 0; // libcurl's code, 0 on success
    std::vector<std::pair<std::string, std::string>> headers; // the final reply's, in order
    std::string body;
};

// The module's own result code of a failed exchange; callers pass it on unchanged.
constexpr int32_t kHttpReplyTransportFailure = 5003;

} // namespace TX_webservice
