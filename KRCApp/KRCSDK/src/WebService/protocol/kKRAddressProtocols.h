#pragma once
// Protocol objects through which a room device publishes how it is reached: the address update
// (protobuf, "kalopresence/v2/update_addr", maker hosts only) and the public-key upload (JSON,
// "nws/kr/1.0/core/room/krcsdk/add/info").

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRAddressHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRUpdateAddressProtocol : public kKRBaseProtocol {
public:
    // False (nothing sent) without handler or entity, for a host that is not the maker's, and for
    // an empty ip or schema or a port of 0.
    bool ConstructHttp(kWebService_Biz::kKRUpdateAddressRequestHandler *handler, HttpRequestEntity *entity);
    // An undecodable reply: 100 and success 0. A failed exchange keeps the transport's code.
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRUploadPublicKeyProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRUploadPublicKeyRequestHandler *handler, HttpRequestEntity *entity);
    // The reply's integer "code"; 5002 when it is absent or the reply is not JSON.
    void ParseResponse(HttpRequestEntity *entity);
};
