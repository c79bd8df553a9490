#pragma once
// The web-socket face of the module: a service that opens, feeds and closes a connection, and the
// sink its events reach (on the SDK thread inside the module's pump). This build of the module
// offers no web-socket service (GetWebSocketService answers null): the libcurl it is built on has
// no web-socket support.

#include <pmx/CStringT.h>

#include "webservice/kConnectWebSocketRequestParams_.h"

namespace TX_webservice {

enum WebSocketDataType : int { kWebSocketText = 1, kWebSocketBinary = 2 };

class ITXWebSocketService {
public:
    // Non-zero when the connection is being opened (id set).
    virtual int Connect(const Pmx::CStringT<char> &url, Pmx::CStringT<char> &id, int a, int b, int c) = 0;
    virtual int Send(const Pmx::CStringT<char> &id, const void *data, unsigned int length) = 0;
    virtual int Close(const Pmx::CStringT<char> &id, unsigned short code) = 0;

protected:
    ~ITXWebSocketService() = default;
};

class IWebSocketSink {
public:
    // Before connecting: the host may add request headers.
    virtual void OnWillConnect(const Pmx::CStringT<char> &id,
                               kWebService_Biz::kConnectWebSocketRequestParams_ &params) = 0;
    virtual void OnConnect(const Pmx::CStringT<char> &id, unsigned result) = 0;
    // data is valid only during the call.
    virtual void OnDataIndication(const Pmx::CStringT<char> &id, const void *data, unsigned length,
                                  WebSocketDataType type) = 0;
    virtual void OnSend(const Pmx::CStringT<char> &id, unsigned result) = 0;
    virtual void OnClose(const Pmx::CStringT<char> &id, unsigned result) = 0;

protected:
    ~IWebSocketSink() = default;
};

} // namespace TX_webservice
