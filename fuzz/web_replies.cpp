// A web reply body as the SDK's web requests read it on completion: the room settings and the profile
// amendment (protobuf Response), the room listing, a room's connection information and the device-info
// report (JSON). The first byte picks the request and whether the transport had already failed; the rest
// is the body. Checked: a failure the transport reported is kept as it came and nothing is read; a body
// that does not decode is result 5002, never success; a JSON reply's result is its "code"; every room the
// listing gives back comes from an element of its "rooms" array.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <google/protobuf/stubs/logging.h>
#include <json/json.h>
#include <pmx/JsonParse.h>
#include <pmx/Logging.h>

#include "FuzzCheck.h"
#include "WebService/KRSettingsRequests.h"
#include "WebService/OpenAPIRequests.h"
#include "WebService/UpdateDeviceInfoRequest.h"
#include "meeting.pb.h"

namespace {

constexpr int32_t kUnreadable = 5002;
constexpr int32_t kTransportFailure = 28; // a curl time-out, as the module reports it

// The JSON object of a body, when it is one with an integral "code".
bool JsonCode(const std::string &body, Json::Value &root, int32_t &code) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject() ||
        !root["code"].isInt())
        return false;
    code = root["code"].asInt();
    return true;
}

template <typename Request> void Prepare(Request &r, const std::string &body, bool transportFailed) {
    r.resultCode = transportFailed ? kTransportFailure : 0;
    r.replyBody = Pmx::CStringT<char>(body);
}

// The result code a request of type R gives for this reply.
template <typename R> int32_t ParsedResult(const std::string &body, bool transportFailed) {
    R r;
    Prepare(r, body, transportFailed);
    r.ParseReply();
    return r.resultCode;
}

void ProtobufReply(int which, const std::string &body, bool transportFailed) {
    com::tarnix::webapp::proto::Response reply;
    const bool decodes = reply.ParseFromString(body);
    int32_t result = 0;
    if (which == 0) {
        result = ParsedResult<TX_webservice::GetKRSettingsRequest>(body, transportFailed);
        if (result == 0) FUZZ_CHECK(decodes && reply.has_profile());
    } else {
        result = ParsedResult<TX_webservice::ProfileAmendentRequest>(body, transportFailed);
        if (result == 0) FUZZ_CHECK(decodes && reply.has_pamendment());
    }
    if (transportFailed) {
        FUZZ_CHECK(result == kTransportFailure);
    } else if (!decodes) {
        FUZZ_CHECK(result == kUnreadable);
    } else if (reply.has_result() && reply.result() != 0) {
        FUZZ_CHECK(result == reply.result());
    }
}

void JsonReply(int which, const std::string &body, bool transportFailed) {
    Json::Value root;
    int32_t code = 0;
    const bool readable = JsonCode(body, root, code);
    int32_t result = 0;
    if (which == 2) {
        TX_webservice::OpenAPIListKaloRoomsRequest r; // its rooms are checked too
        Prepare(r, body, transportFailed);
        r.ParseReply();
        result = r.resultCode;
        if (!transportFailed && readable && code == 0 && root["rooms"].isArray()) {
            FUZZ_CHECK(result == 0);
            FUZZ_CHECK(r.rooms.size() == root["rooms"].size());
        } else {
            FUZZ_CHECK(r.rooms.empty());
        }
    } else if (which == 3) {
        result = ParsedResult<TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest>(body, transportFailed);
        if (result == 0) FUZZ_CHECK(readable && code == 0 && root["data"].isObject());
    } else {
        result = ParsedResult<TX_webservice::UpdateDeviceInfoRequest>(body, transportFailed);
    }
    if (transportFailed) {
        FUZZ_CHECK(result == kTransportFailure);
    } else if (!readable) {
        FUZZ_CHECK(result == kUnreadable);
    } else if (code != 0) {
        FUZZ_CHECK(result == code);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Parse failures (invalid UTF-8 in a string) are logged by the protobuf runtime, and the requests log what
    // they read: both cost time and say nothing here.
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char *, int, const std::string &) {});
    logging::SetMinLogLevel(logging::LOG_ERROR + 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const int which = data[0] % 5;
    const bool transportFailed = (data[0] & 0x80) != 0;
    const std::string body(reinterpret_cast<const char *>(data + 1), size - 1);
    if (which < 2)
        ProtobufReply(which, body, transportFailed);
    else
        JsonReply(which, body, transportFailed);
    return 0;
}
