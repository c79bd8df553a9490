#pragma once
// The push-service web socket's connect parameters are the web-service module's record.
#include <webservice/kConnectWebSocketRequestParams_.h>
