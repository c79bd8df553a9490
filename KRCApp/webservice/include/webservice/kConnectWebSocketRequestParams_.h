#pragma once
// Parameters of the push-service web socket that the web-service layer is about to open; the
// owner of the facade may add request headers.

#include <map>

#include <pmx/CStringT.h>

namespace kWebService_Biz {

struct kConnectWebSocketRequestParams_ {
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> headers;
};

} // namespace kWebService_Biz
