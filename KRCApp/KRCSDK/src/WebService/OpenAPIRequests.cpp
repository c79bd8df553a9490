/*
 * Fills the query and headers of two room look-ups and reads their JSON replies into the request's
 * own fields. Inputs must be set before the Collect methods run; ParseReply follows on completion
 * and stops before assigning any result field when ReadReply refuses the reply. A reply without
 * the expected array or object changes resultCode to kReplyUnusable.
 */
#include "WebService/OpenAPIRequests.h"

#include <algorithm>
#include <memory>

#include <json/json.h>

#include "Util/KRCLog.h"
#include "WebService/JsonReply.h"

namespace TX_webservice {

namespace {
Pmx::CStringT<char> TextOf(const Json::Value &v, const char *key) { return JsonText(v, key); }
bool ReadReply(BaseRequest &request, Json::Value &root) { return ReadJsonReply(request, root); }
} // namespace

int OpenAPIListKaloRoomsRequest::CollectParams(Params &params) const {
    params["page_size"] = std::to_string(pageSize);
    params["page_token"] = pageToken;
    params["mode"] = std::to_string(mode);
    return 3;
}

int OpenAPIListKaloRoomsRequest::CollectHeaders(Params &headers) const {
    headers["Authorization"] = "Bearer " + accessToken.str();
    return 1;
}

void OpenAPIListKaloRoomsRequest::ParseReply() {
    Json::Value root;
    if (!ReadReply(*this, root)) return;
    if (!root["rooms"].isArray()) {
        resultCode = kReplyUnusable;
        return;
    }
    // A page holds at most the rooms asked for; more than that are not read.
    const Json::Value &list = root["rooms"];
    // With pageSize 50 and 53 rooms in the reply, 3 are logged as not read. The check also keeps
    // the unsigned subtraction from wrapping.
    if (list.size() > pageSize)
        KRC_LOG(3) << "the page holds " << list.size() << " rooms, more than the page size " << pageSize << ": "
                   << list.size() - pageSize << " of them not read";
    // The smaller of the two counts is reserved, so an overlong reply cannot enlarge the
    // allocation.
    rooms.reserve(std::min<size_t>(list.size(), pageSize));
    for (const Json::Value &r : list) {
        if (rooms.size() >= pageSize) break;
        rooms.push_back({TextOf(r, "id"), TextOf(r, "location"), TextOf(r, "name")});
    }
    // Overwrites the token that was sent, so the same field now selects the following page.
    pageToken = TextOf(root, "next_page_token");
}

int OpenAPIGetKaloRoomConnectionInfoRequest::CollectParams(Params &params) const {
    params["room_id"] = roomId;
    params["type"] = std::to_string(static_cast<int>(queryType));
    // Only a WAN query carries the device information; starting from empty params, the count
    // returned is 3 for WAN and 2 for LAN.
    if (queryType == QueryConnectionInfoType_WAN) params["device_info"] = extra;
    return static_cast<int>(params.size());
}

int OpenAPIGetKaloRoomConnectionInfoRequest::CollectHeaders(Params &headers) const {
    headers["Authorization"] = "Bearer " + accessToken.str();
    return 1;
}

void OpenAPIGetKaloRoomConnectionInfoRequest::ParseReply() {
    Json::Value root;
    if (!ReadReply(*this, root)) return;
    const Json::Value &data = root["data"];
    if (!data.isObject()) {
        resultCode = kReplyUnusable;
        return;
    }
    roomAddress = TextOf(data, "roomAddress");
    roomToken = TextOf(data, "roomToken").c_str();
    publicKey = TextOf(data, "publicKey");
    encryptionInfo = TextOf(data, "encryptionInfo");
    wanRelayAddress = TextOf(data, "wanRelayAddress");
    wanRelayToken = TextOf(data, "wanRelayToken");
    // A missing member or one that is not a JSON bool counts as no support and gives 0.
    thirdPartySupport =
        data["roomSupportThirdPartyController"].isBool() && data["roomSupportThirdPartyController"].asBool();
}

} // namespace TX_webservice
