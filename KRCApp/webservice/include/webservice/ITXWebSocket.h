#pragma once
// The web-socket face of the module: a service that opens, feeds and closes a connection, and the
// sink its events reach (on the SDK thread inside the module's pump). The service exists while the
// module runs (GetWebSocketService answers null before "notifyAfterInit" and after
// "notifyBeforeTerm").
//
// Connections: "wss://" only, TLS verified against the CA file of SetTrustedCAFile only (else the
// system store), the URL's host name or address checked (an IPv6 address goes in brackets).
// Request headers come from the sink's OnWillConnect; a header that carries a credential (see the
// module's web-call table) goes to the maker's hosts only. Neither the URL's query nor a header
// value is ever logged.
//
// Events of one connection, in order:
//   OnConnect(id, 0)            the connection is open (or OnConnect(id, code) with a code below,
//                               and nothing more for that id);
//   OnDataIndication(...)       one per received message, whole (text or binary as received);
//   OnSend(id, 0 or code)       one per accepted Send, in order: 0 when the message was written;
//   OnClose(id, status)         last: the RFC 6455 status the connection ended with: the code given
//                               to Close for a close of ours, the peer's code for a close of the
//                               peer (1005 when it gave none), 1009 for a received message over
//                               kWebSocketMaxMessageBytes, 1006 when the connection was lost
//                               without a closing handshake.
// After Close(id) no OnConnect or OnDataIndication arrives for id; its OnSend results and its
// OnClose still do (a connection that was still being opened ends with OnClose too).

#include <pmx/CStringT.h>

#include "webservice/kConnectWebSocketRequestParams_.h"

namespace TX_webservice {

enum WebSocketDataType : int { kWebSocketText = 1, kWebSocketBinary = 2 };

// Results of OnConnect and OnSend other than 0.
constexpr unsigned kWebSocketCertificateRefused = 5003; // the server's certificate was refused
constexpr unsigned kWebSocketConnectFailed = 5020;      // no connection: name, refused, unreachable,
                                                        // time-out, TLS or upgrade failure
constexpr unsigned kWebSocketSendFailed = 5021;         // the connection ended before the message went out
// Status codes of OnClose (RFC 6455).
constexpr unsigned kWebSocketClosedNormally = 1000;
constexpr unsigned kWebSocketClosedWithoutStatus = 1005;
constexpr unsigned kWebSocketConnectionLost = 1006;
constexpr unsigned kWebSocketMessageTooBig = 1009;
// Largest message sent or received.
constexpr unsigned kWebSocketMaxMessageBytes = 16u << 20;

class ITXWebSocketService {
public:
    // Non-zero when the connection is being opened (id set; its end arrives as OnConnect). 0 for a
    // URL that is not "wss://host[:port][/path][?query]", an unsafe header, or a credential header
    // for a host that is not the maker's. a, b and c are reserved (0).
    virtual int Connect(const Pmx::CStringT<char> &url, Pmx::CStringT<char> &id, int a, int b, int c) = 0;
    // Queues one message (sent as text when it is valid UTF-8, else as binary; the bytes are copied).
    // Non-zero when queued (an OnSend follows); 0 for an id that is not open or being opened, no
    // bytes, or more than kWebSocketMaxMessageBytes.
    virtual int Send(const Pmx::CStringT<char> &id, const void *data, unsigned int length) = 0;
    // Starts the closing handshake with code (a code that may not be sent, such as 1005 or 1006,
    // becomes 1000). Non-zero when id was open or being opened.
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
