#include "WebService/JsonReply.h"

#include <memory>
#include <string>
#include <pmx/JsonParse.h>

namespace TX_webservice {

bool ReadJsonReply(BaseRequest &request, Json::Value &root) {
    if (request.resultCode != 0) return false; // transport or HTTP failure: kept as it came
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &body = request.replyBody.str();
    std::string errors;
    if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject() ||
        !root["code"].isInt() || root["code"].isBool()) {
        request.resultCode = kReplyUnusable;
        return false;
    }
    request.resultCode = root["code"].asInt();
    return request.resultCode == 0;
}

bool ReadJsonData(BaseRequest &request, Json::Value &data) {
    Json::Value root;
    if (!ReadJsonReply(request, root)) return false;
    if (!root["data"].isObject()) {
        request.resultCode = kReplyUnusable;
        return false;
    }
    data = root["data"];
    return true;
}

} // namespace TX_webservice
