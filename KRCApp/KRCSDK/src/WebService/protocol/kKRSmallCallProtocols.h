#pragma once
// Protocol objects of small room web calls: the passive handshake information of a room, the
// acknowledgement of a remote command and the certificate probe of a host.

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRSmallCallHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRGetHandShakePassiveInfoProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRRemoteCommandAckProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRRemoteCommandAckHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRCertWarningTestProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRCertWarningTestRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

// The maker-host check of a web domain for calls that carry the session cookie: true when the
// domain ("https://" assumed) belongs to the maker's web service.
bool IsMakerWebDomain(const std::string &domain);
