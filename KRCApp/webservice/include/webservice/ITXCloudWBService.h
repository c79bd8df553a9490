#pragma once
// The cloud-whiteboard service of the signed-in account (ITXWebServiceAPI::GetCloudWBService): the
// document service's base address, the conference whiteboard token and the whiteboard client
// token. The tokens are sent only as the whiteboard calls' headers and never logged.

#include <pmx/CStringT.h>

namespace TX_webservice {

class ITXCloudWBService {
public:
    // "https://..." without a trailing "/".
    virtual Pmx::CStringT<char> GetBaseUrl() const = 0;
    virtual Pmx::CSensitiveStringT<char> GetConfWBToken() const = 0;
    virtual Pmx::CSensitiveStringT<char> GetClientToken() const = 0;

protected:
    ~ITXCloudWBService() = default;
};

} // namespace TX_webservice
