#pragma once
// The HTTP form of each web call the module sends: the request types accepted through
// EmitRequest, and the rules by which an HttpRequestEntity (EmitEntity) is put on the wire.

#include <cstdint>
#include <string>

#include "HttpWorker.h"
#include "webservice/DeviceStatusReport.h"
#include "webservice/ITXWebServiceSink.h"

class HttpRequestEntity;

namespace TX_webservice {

struct RequestForm {
    int32_t requestType;
    const char *name;   // for the log
    const char *method; // "GET": parameters in the query; "POST": form-encoded body
    const char *path;   // appended to the web domain after "/"
    bool credentials;   // its parameters or headers carry tokens: sent to the maker's hosts only
};

// Null for a type that has no entry: such a request is not accepted.
const RequestForm *FindRequestForm(int32_t requestType);

// Percent-encoded "name=value&..." of the parameters, in their order.
template <class Map> std::string EncodeForm(const Map &params);

// Builds the exchange of an entity (see the table in RequestFormTable.cpp). False, with the reason
// in why (no secret in it), when the entity must not be sent.
bool BuildEntityJob(const HttpRequestEntity &entity, HttpJob &job, std::string &why);

// The device-status report's exchange (see the table). False when the domain is unusable.
bool BuildDeviceStatusJob(const std::string &webDomain, const KaloDeviceStatusReport_s &report, HttpJob &job);

// The features query's exchange (see the table). False when the domain is unusable.
bool BuildFeaturesJob(const std::string &webDomain, const KRFeaturesQuery_s &query, HttpJob &job);

// True when a header of that name carries a credential (compared without letter case).
bool IsCredentialHeader(const std::string &name);

} // namespace TX_webservice
