#pragma once
// The fake web's HTTPS server. It takes a request line as a browser sends it: a query may hold a second "?" (a
// redirect address carrying its own query, which a browser leaves unencoded, as URIs allow), which the HTTP library
// alone answers 400. Such a "?" reaches the routes as "%3F", so a route that decodes its parameter reads the address
// as it was written.

#include <httplib.h>

class BrowserTargetServer : public httplib::SSLServer {
public:
    using httplib::SSLServer::SSLServer;

private:
    bool process_and_close_socket(socket_t sock) override;
};
