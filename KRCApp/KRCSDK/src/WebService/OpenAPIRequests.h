#pragma once
// The Open-API room directory requests of the web-service module (forms in the module's web-call
// table): one page of the account's rooms, and a room's LAN or WAN connection information. The
// completion parses the reply into the request's result fields (ParseReply).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <webservice/BaseRequest.h>
#include <webservice/RequestTypes.h>

namespace TX_webservice {

// One room of the listing: id, location, name.
struct OpenAPIKaloRoomInfo_s {
    Pmx::CStringT<char> roomId;
    Pmx::CStringT<char> location;
    Pmx::CStringT<char> roomName;
};

class OpenAPIListKaloRoomsRequest : public BaseRequest {
public:
    OpenAPIListKaloRoomsRequest() : BaseRequest(kRequestTypeOpenAPIListKaloRooms) {}
    int CollectParams(Params &params) const override;
    int CollectHeaders(Params &headers) const override;
    // resultCode: the transport's or HTTP result, else the web's "code" (5002 for a reply that
    // cannot be read); rooms and pageToken from the reply.
    void ParseReply();
    // A page is at most 300 rooms of three short texts: 1 MB holds one many times over, and a longer reply, which is
    // no page, is not read (its reading would cost many times its size).
    size_t MaxReplyBytes() const override { return kMaxReplyBytes; }
    static constexpr size_t kMaxReplyBytes = 1u << 20;

    Pmx::CSensitiveStringT<char> accessToken;
    uint32_t pageSize = 0;
    Pmx::CStringT<char> pageToken; // in: the page to fetch; after completion: the next page's
    int32_t mode = 0;
    std::vector<OpenAPIKaloRoomInfo_s> rooms;
};

class OpenAPIGetKaloRoomConnectionInfoRequest : public BaseRequest {
public:
    enum QueryConnectionInfoType : int32_t { QueryConnectionInfoType_LAN = 1, QueryConnectionInfoType_WAN = 2 };

    OpenAPIGetKaloRoomConnectionInfoRequest() : BaseRequest(kRequestTypeOpenAPIGetKaloRoomConnectionInfo) {}
    int CollectParams(Params &params) const override;
    int CollectHeaders(Params &headers) const override;
    void ParseReply();

    Pmx::CSensitiveStringT<char> accessToken;
    Pmx::CStringT<char> roomId;
    QueryConnectionInfoType queryType = QueryConnectionInfoType_LAN;
    Pmx::CStringT<char> extra; // WAN: the controller's device information
    Pmx::CStringT<char> roomAddress;
    Pmx::CStringT<char> wanRelayAddress;
    Pmx::CStringT<char> wanRelayToken;
    Pmx::CSensitiveStringT<char> roomToken;
    Pmx::CStringT<char> publicKey;
    Pmx::CStringT<char> encryptionInfo;
    int32_t thirdPartySupport = 0;
};

} // namespace TX_webservice
