#pragma once
// Base of the old-style request records that the SDK hands to the web-service module with
// ITXWebServiceAPI::EmitRequest. Header-only.
//
// Ownership: once EmitRequest accepts a request, the module holds it until the call ends. In the
// module's periodic-work pump (ITXWebServiceAPI::HeartBeat, SDK thread) it fills the result
// fields and calls OnRequestDone() unless kRequestFlagNoCallback is set. OnRequestDone() returns
// the object when the module is still to delete it, or null when the completion took it over
// (a receiver that deletes the request itself). After that call the module never touches it.

#include <cstddef>
#include <cstdint>
#include <map>

#include <pmx/CStringT.h>

namespace TX_webservice {

// Set by the module (on cancel): the completion is not called and the module deletes the request.
constexpr uint32_t kRequestFlagNoCallback = 1u;

class BaseRequest {
public:
    using Params = std::map<Pmx::CStringT<char>, Pmx::CStringT<char>>;

    explicit BaseRequest(int32_t type) : requestType(type) {}
    virtual ~BaseRequest() = default;

    // The call's parameters (name -> value) that the module puts into the HTTP form of the call;
    // returns how many were added. The base has none.
    virtual int CollectParams(Params &params) const {
        (void)params;
        return 0;
    }
    // Completion entry (see above). The base keeps nothing and leaves the object to the module.
    virtual BaseRequest *OnRequestDone() { return this; }
    // Extra request headers (name -> value) of the call; returns how many were added. The base
    // has none.
    virtual int CollectHeaders(Params &headers) const {
        (void)headers;
        return 0;
    }
    // The bytes the call sends as its body, as they stand, and their content type; the parameters
    // then go into the query. False (the base): the call sends its parameters as its form.
    virtual bool CollectBody(const unsigned char *&data, uint64_t &size, Pmx::CStringT<char> &contentType) const {
        (void)data;
        (void)size;
        (void)contentType;
        return false;
    }
    // Time-out of the whole exchange in seconds; 0 (the base): the module's default.
    virtual int32_t TimeoutSeconds() const { return 0; }
    // A smaller cap on the reply body than the module's, for a request that bounds its reply (0: the module's). A
    // longer reply ends the exchange with the transport's code for an exceeded size.
    virtual size_t MaxReplyBytes() const { return 0; }

    Pmx::CStringT<char> requestID; // set when the module accepts the request
    int32_t resultCode = -1;       // -1 until answered; 0 success; HTTP status (>= 300) or transport code
    int32_t requestType;
    uint32_t flags = 0;
    int32_t httpStatus = 0;        // HTTP status of the reply, 0 when none arrived
    int32_t transportCode = 0;     // transport result (0 when the exchange completed)
    Pmx::CStringT<char> replyBody; // reply body bytes
};

} // namespace TX_webservice
