#pragma once
// The common frame of the room web protocols' reply parsers, and body helpers.

#include <cstdint>
#include <string>

#include <google/protobuf/message_lite.h>
#include <json/json.h>
#include <pmx/Logging.h>
#include <webservice/HttpRequestEntity.h>

namespace krcweb {

// A reply that arrived but cannot be used (missing sub-message, unreadable JSON, bad code).
constexpr int32_t kReplyUnusable = 5002;

// A secret in a log line: " length:" and its number of characters; nothing for an empty text.
template <class Text> std::string SecretLength(const Text &text) {
    return text.length() == 0 ? std::string() : " length:" + std::to_string(text.length());
}

// Serialises message (no length prefix) into the entity's body, kind 1. False when it fails (no
// body is then set).
bool SetProtoBody(HttpRequestEntity *entity, const google::protobuf::MessageLite &message);
// Parses the reply bytes as JSON (default reader settings).
bool ParseJson(const HttpRequestEntity *entity, Json::Value &root);
// Writes root with the JSON writer's default settings into the entity's body, kind 2.
void SetJsonBody(HttpRequestEntity *entity, const Json::Value &root);

// Holds the entity's handler for the parser's run, copies success and returnCode into it and logs
// the frame line; ShouldDecode() is false when there is nothing to read.
template <class Handler> class ReplyFrame {
public:
    ReplyFrame(const char *name, HttpRequestEntity *entity, bool logFrame = true) : m_name(name), m_entity(entity) {
        if (!entity || !entity->handler) return;
        m_handler = dynamic_cast<Handler *>(entity->handler);
        if (!m_handler) return;
        m_handler->AddRef();
        m_handler->success = entity->success;
        m_handler->returnCode = entity->returnCode;
        if (logFrame)
            PMX_LOG(2) << name << ", handler->returnCode = " << static_cast<uint32_t>(m_handler->returnCode)
                       << ", handler->success = " << m_handler->success << ", data_len = " << entity->replyLength;
    }
    ~ReplyFrame() {
        if (m_handler) m_handler->Release();
    }
    ReplyFrame(const ReplyFrame &) = delete;
    ReplyFrame &operator=(const ReplyFrame &) = delete;

    Handler *handler() const { return m_handler; }
    bool ShouldDecode() const {
        return m_handler && m_entity->success && m_entity->replyData && m_entity->replyLength > 0;
    }
    // Decodes the reply as a protobuf message. When it cannot, logs ", PBFromByteStream failed"
    // and marks the handler's result as an unusable reply (5002): a reply that could not be read
    // is never reported as success.
    bool DecodeProto(google::protobuf::MessageLite &message) const;

private:
    const char *m_name;
    HttpRequestEntity *m_entity;
    Handler *m_handler = nullptr;
};

bool DecodeReply(const HttpRequestEntity *entity, google::protobuf::MessageLite &message);

template <class Handler> bool ReplyFrame<Handler>::DecodeProto(google::protobuf::MessageLite &message) const {
    if (DecodeReply(m_entity, message)) return true;
    PMX_LOG(4) << m_name << ", PBFromByteStream failed";
    m_handler->returnCode = kReplyUnusable;
    return false;
}

} // namespace krcweb
