#include "WebService/protocol/ProtocolFrame.h"

#include <memory>

#include "WebService/PBByteStream.h"
#include <pmx/JsonParse.h>

namespace krcweb {

bool SetProtoBody(HttpRequestEntity *entity, const google::protobuf::MessageLite &message) {
    void *buffer = nullptr;
    uint32_t size = 0;
    const bool ok = TX_webservice::PBToByteStream(&message, buffer, size, 0);
    if (ok) entity->SetBody(buffer, static_cast<int32_t>(size), TX_webservice::kBodyProtobuf);
    TX_webservice::FreePBByteStream(buffer, size);
    return ok;
}

bool ParseJson(const HttpRequestEntity *entity, Json::Value &root) {
    if (!entity->replyData || entity->replyLength <= 0) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char *begin = reinterpret_cast<const char *>(entity->replyData);
    std::string errors;
    return Pmx::ParseJson(*reader, begin, begin + entity->replyLength, &root, &errors);
}

void SetJsonBody(HttpRequestEntity *entity, const Json::Value &root) {
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), root); // the writer's own settings
    entity->SetBody(text.data(), static_cast<int32_t>(text.size()), TX_webservice::kBodyJson);
}

bool DecodeReply(const HttpRequestEntity *entity, google::protobuf::MessageLite &message) {
    return TX_webservice::PBFromByteStream(&message, entity->replyData, static_cast<uint32_t>(entity->replyLength));
}

} // namespace krcweb
