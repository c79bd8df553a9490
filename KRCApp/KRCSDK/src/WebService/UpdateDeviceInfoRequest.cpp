/*
 * Sends a device record as one JSON text among the parameters and takes only a result code from
 * the reply. CollectParams writes just the optional fields that are set, so an absent field stays
 * distinct from an empty or zero one. ParseReply leaves an earlier failure alone and otherwise
 * replaces resultCode with the web's code.
 */
#include "WebService/UpdateDeviceInfoRequest.h"

#include <memory>

#include <json/json.h>
#include <pmx/JsonParse.h>

namespace TX_webservice {

int UpdateDeviceInfoRequest::CollectParams(Params &params) const {
    Json::Value info(Json::objectValue);
    // Names count from 1 and follow the position, not the number of set entries: with only
    // texts[2] set, the object holds just "text3".
    for (size_t i = 0; i < deviceInfo.texts.size(); ++i)
        if (deviceInfo.texts[i]) info["text" + std::to_string(i + 1)] = deviceInfo.texts[i]->str();
    for (size_t i = 0; i < deviceInfo.numbers.size(); ++i)
        if (deviceInfo.numbers[i]) info["number" + std::to_string(i + 1)] = *deviceInfo.numbers[i];
    if (deviceInfo.flag) info["flag"] = static_cast<int>(*deviceInfo.flag);
    if (!deviceInfo.options.empty()) {
        Json::Value options(Json::arrayValue);
        for (const KRKeyValueOption_s &o : deviceInfo.options) {
            Json::Value item(Json::objectValue);
            if (o.key) item["key"] = o.key->str();
            if (o.value) item["value"] = o.value->str();
            if (o.number) item["number"] = *o.number;
            options.append(item);
        }
        info["options"] = options;
    }
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer produce compact text on a single line.
    writer["indentation"] = "";
    params["kind"] = std::to_string(requestKind);
    params["device_info"] = Json::writeString(writer, info);
    if (extraText) params["extra"] = *extraText;
    return static_cast<int>(params.size());
}

void UpdateDeviceInfoRequest::ParseReply() {
    if (resultCode != 0) return; // transport or HTTP failure: kept as it came
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &body = replyBody.str();
    Json::Value root;
    std::string errors;
    // The object test must come before the look-up of "code", because jsoncpp refuses a look-up by
    // name on an array or a plain value.
    if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject() ||
        !root["code"].isInt()) {
        resultCode = 5002;
        return;
    }
    resultCode = root["code"].asInt();
}

} // namespace TX_webservice
