// A web reply body as the SDK's web requests read it on completion: the room settings and the profile
// amendment (protobuf Response), the room listing, a room's connection information and the device-info
// report (JSON); as the web-service module reads its own calls' replies: the result of a reply with its
// options, the sign-in answer, its picture challenge and the texts its completion takes (sessions, tokens, the
// authorization-code answer, a vanity address), the new-device token, the update check, a token
// in "data", the payloads of features, feature amendments and remote commands, the meeting a schedule
// call made, the problem report's result and the release notes; and the room link's MQTT connection
// information. The first byte picks the reader (0x40 set: the module's and the MQTT connection
// information; 0x3f in the low bits the problem report, 0x3e the release notes) and whether the
// transport had already failed; the rest is the body.
// Checked: a failure the transport reported is kept as it came and nothing is read; a body that does
// not decode is result 5002 (-1 for the MQTT connection information), never success; a JSON reply's
// result is its "code" ("result"); every room the listing gives back, every sign-in account and every
// option comes from an element of its array or object; a token read is never empty; a scheduled meeting is
// read only from a "data" object with an integral "meetingNumber", with that number and its texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <json/json.h>
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>
#include <pmx/Logging.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"
#include "MeetingScheduling.h"
#include "Network/KRGetMQTTConnectionInfoRequest.h"
#include "PayloadParser.h"
#include "RequestFormTable.h"
#include "WebService/KRSettingsRequests.h"
#include "WebService/OpenAPIRequests.h"
#include "WebService/UpdateDeviceInfoRequest.h"
#include "meeting.pb.h"
#include "webservice/HttpRequestEntity.h"

namespace {

constexpr int32_t kUnreadable = 5002;
constexpr int32_t kTransportFailure = 28; // a curl time-out, as the module reports it

// The JSON object of a body, when the whole body is one (root may hold a part of it otherwise).
bool JsonObject(const std::string &body, Json::Value &root) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) && root.isObject();
}

// The JSON object of a body, when it is one with an integral "code".
bool JsonCode(const std::string &body, Json::Value &root, int32_t &code) {
    if (!JsonObject(body, root) || !root["code"].isInt()) return false;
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
        r.pageSize = 30; // the smallest page the controller asks for; a page's further rooms are not read
        r.ParseReply();
        result = r.resultCode;
        if (!transportFailed && readable && code == 0 && root["rooms"].isArray()) {
            FUZZ_CHECK(result == 0);
            FUZZ_CHECK(r.rooms.size() == std::min<size_t>(root["rooms"].size(), r.pageSize));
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

// The readers of the web-service module, and the MQTT connection information.
void ModuleReply(int which, const std::string &body, bool transportFailed) {
    Json::Value root;
    int32_t code = 0;
    const bool readable = JsonCode(body, root, code);
    const Json::Value &data = Pmx::JsonMember(root, "data"); // root is what parsed, with or without a code
    switch (which) {
    case 0: {
        TX_webservice::HttpResult r;
        r.curlCode = transportFailed ? kTransportFailure : 0;
        r.httpStatus = 200;
        r.body = body;
        std::map<std::string, std::string> options;
        bool hasOptions = false;
        const unsigned result = TX_webservice::SectionEResult(r, &options, &hasOptions);
        if (transportFailed) {
            FUZZ_CHECK(result == kTransportFailure && !hasOptions);
        } else if (!readable) {
            FUZZ_CHECK(result == kUnreadable);
        } else {
            FUZZ_CHECK(result == static_cast<unsigned>(code));
            FUZZ_CHECK(hasOptions == root["options"].isObject());
            if (hasOptions) FUZZ_CHECK(options.size() <= root["options"].size());
        }
        FUZZ_CHECK(hasOptions || options.empty());
        break;
    }
    case 1: {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value any;
        std::string errors;
        if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &any, &errors)) break;
        TX_webservice::LoginResponse_s answer;
        TX_webservice::ReadLoginAnswer(any, answer);
        const Json::Value &accounts = Pmx::JsonMember(any, "accounts");
        FUZZ_CHECK(answer.accounts.size() == (accounts.isArray() ? accounts.size() : 0));
        TX_webservice::ReadRecaptcha(Pmx::JsonMember(any, "recaptcha"));
        // The completion's own texts, of any JSON value: each from a text member of its object, or empty.
        const TX_webservice::SignInReplyTexts texts = TX_webservice::ReadSignInReplyTexts(any);
        const Json::Value &otp = Pmx::JsonMember(any, "otp"), &recaptcha = Pmx::JsonMember(any, "recaptcha");
        FUZZ_CHECK(texts.hasOtp == otp.isObject() && texts.hasRecaptcha == recaptcha.isObject());
        FUZZ_CHECK(texts.otpToken.empty() || texts.hasOtp);
        FUZZ_CHECK(texts.recaptchaSession.empty() || texts.hasRecaptcha);
        for (const auto &[text, name] : {std::pair{&texts.token, "token"}, std::pair{&texts.loginToken, "login_token"},
                                         std::pair{&texts.url, "url"}})
            FUZZ_CHECK(text->empty() || Pmx::JsonMember(any, name).isString());
        TX_webservice::LoginOAuthResp_s oauth;
        TX_webservice::ReadOAuthCodeAnswer(any, oauth);
        FUZZ_CHECK(oauth.token.empty() || Pmx::JsonMember(any, "access_token").isString());
        const std::string &lifetime = oauth.text3.str();
        FUZZ_CHECK(lifetime.empty() || lifetime == std::to_string(std::stoll(lifetime)));
        break;
    }
    case 2: {
        std::string token;
        int64_t expiresIn = 0;
        if (TX_webservice::ReadNewDeviceAuth(body, token, expiresIn)) FUZZ_CHECK(!token.empty());
        break;
    }
    case 3: {
        TX_webservice::KaloPresenceCheckUpdateResponse_s answer;
        if (TX_webservice::ReadCheckUpdateAnswer(body, answer)) FUZZ_CHECK(data.isObject());
        break;
    }
    case 4: {
        std::string token;
        int lifetime = -1;
        if (TX_webservice::ReadDataToken(body, "accessToken", token, "expiresIn", &lifetime))
            FUZZ_CHECK(!token.empty() && data.isObject());
        break;
    }
    case 9: {
        int64_t number = -1;
        std::string joinUrl, topic;
        if (!TX_webservice::ReadScheduledMeeting(body, number, joinUrl, topic)) break;
        Json::Value object;
        FUZZ_CHECK(JsonObject(body, object));
        const Json::Value &meeting = object["data"];
        FUZZ_CHECK(meeting.isObject() && meeting["meetingNumber"].isInt64());
        FUZZ_CHECK(number == meeting["meetingNumber"].asInt64());
        FUZZ_CHECK(joinUrl == (meeting["joinUrl"].isString() ? meeting["joinUrl"].asString() : std::string()));
        FUZZ_CHECK(topic == (meeting["topic"].isString() ? meeting["topic"].asString() : std::string()));
        break;
    }
    case 8: {
        TX_webservice::KRGetMQTTConnectionInfoRequest r;
        Prepare(r, body, transportFailed);
        r.ParseReply();
        Json::Value object;
        const bool readableObject = JsonObject(body, object);
        const Json::Value &result = Pmx::JsonMember(object, "result");
        if (transportFailed)
            FUZZ_CHECK(r.result == kTransportFailure);
        else
            FUZZ_CHECK(r.result == (readableObject && result.isInt() ? result.asInt() : -1));
        break;
    }
    default: {
        TX_webservice::PayloadParser parser;
        const Pmx::CStringT<char> payload(body);
        if (which == 5) {
            TX_webservice::KRFeatures_s features;
            parser.ParseKRFeatures(payload, features);
        } else if (which == 6) {
            TX_webservice::KRFeatureAmendmentResponse_s amendment;
            parser.ParseFeatureAmendmentResponse(payload, amendment);
        } else {
            TX_webservice::KRRemoteCommandNotify_s notify;
            parser.ParseRemoteCommandNotify(payload, notify);
        }
        break;
    }
    }
}

// A module entity holding a reply as the transport left it.
struct ReplyEntity final : HttpRequestEntity {
    ReplyEntity(const std::string &body, bool transportFailed) : HttpRequestEntity(nullptr) {
        success = transportFailed ? 0 : 1;
        returnCode = transportFailed ? kTransportFailure : 0;
        SetReply(body);
    }
    CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
};

// The problem report's reply as the module reads it into the report handler.
void ReportReply(const std::string &body, bool transportFailed) {
    ReplyEntity entity(body, transportFailed);
    struct Handler final : kWebService_Biz::kSendReportRequestHandler {
        CallbackableEntity *Clone() const override { return nullptr; }
        void Invoke() override {}
    } handler;
    TX_webservice::ReadReportReply(entity, handler);
    Json::Value root;
    int32_t code = 0;
    if (transportFailed) {
        FUZZ_CHECK(handler.success == 0 && handler.returnCode == kTransportFailure);
    } else if (!JsonCode(body, root, code)) {
        FUZZ_CHECK(handler.success == 0 && handler.returnCode == kUnreadable);
    } else {
        FUZZ_CHECK(handler.success == 1 && handler.returnCode == code);
    }
}

// The release notes' reply as the module reads it into the release-note entity.
void ReleaseNoteReply(const std::string &body, bool transportFailed) {
    ReplyEntity entity(body, transportFailed);
    struct Note final : TX_webservice::kReleaseNoteRequestEntity {
        CallbackableEntity *Clone() const override { return nullptr; }
        void Invoke() override {}
    } note;
    const bool usable = TX_webservice::ReadReleaseNoteReply(entity, note);
    Json::Value root;
    int32_t code = 0;
    const bool readable = JsonCode(body, root, code);
    if (transportFailed) {
        FUZZ_CHECK(usable && note.success == 0 && note.returnCode == kTransportFailure);
    } else if (usable) {
        FUZZ_CHECK(note.success == 1 && readable && code == 0 && root["data"].isObject());
        if (note.answer.releaseNotes.has_value())
            FUZZ_CHECK(root["data"]["releaseNotes"].isArray() &&
                       note.answer.releaseNotes.value().size() == root["data"]["releaseNotes"].size());
    } else {
        FUZZ_CHECK(note.success == 0 && note.returnCode == (readable && code != 0 ? code : kUnreadable));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Parse failures (invalid UTF-8 in a string) are logged by the protobuf runtime to stderr: quiet (the requests'
    // own log is on, FuzzRun.h).
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const bool transportFailed = (data[0] & 0x80) != 0;
    const std::string body(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 0x40) {
        if ((data[0] & 0x3f) == 0x3f)
            ReportReply(body, transportFailed);
        else if ((data[0] & 0x3f) == 0x3e)
            ReleaseNoteReply(body, transportFailed);
        else
            ModuleReply((data[0] & 0x3f) % 10, body, transportFailed);
        return 0;
    }
    const int which = data[0] % 5;
    if (which < 2)
        ProtobufReply(which, body, transportFailed);
    else
        JsonReply(which, body, transportFailed);
    return 0;
}
