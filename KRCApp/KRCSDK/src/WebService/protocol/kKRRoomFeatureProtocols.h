#pragma once
// Protocol objects of the room feature calls (bio gallery, feature geofence, Plexaro token
// verification: protobuf web Responses) and of the whiteboard-owner changes on the account's
// cloud-whiteboard service (JSON).

#include <string>
#include <vector>

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRRoomFeatureHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRGetBioGalleryProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetBioGalleryRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
    static std::string GetFeaturesString(const std::vector<Pmx::CStringT<char>> &ids);
};

class kKRQueryFeatureGeofenceProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRQueryFeatureGeofenceRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
    // The ids joined with "," (an empty id gives an empty piece).
    static std::string GetFeaturesString(const std::vector<Pmx::CStringT<char>> &ids);
};

class kKRChangeWhiteBoardOwnerByEmailProtocol : public kKRBaseProtocol {
public:
    // False without the cloud-whiteboard service or without the token of the chosen header.
    bool ConstructHttp(kWebService_Biz::kKRChangeWhiteBoardOwnerByEmailRequestHandler *handler,
                       HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRChangeWhiteBoardOwnerByQRProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRChangeWhiteBoardOwnerByQRRequestHandler *handler, HttpRequestEntity *entity);
    void ParseResponse(HttpRequestEntity *entity);
};

class kKRVerifyPlexaroTokenProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRVerifyPlexaroTokenHandler *handler, HttpRequestEntity *entity);
    // response.result: the reply's result, 5002 when it has none or cannot be read.
    void ParseResponse(HttpRequestEntity *entity);
};
