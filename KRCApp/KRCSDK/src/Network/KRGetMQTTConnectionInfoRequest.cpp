/*
 * Turns the call's three inputs into form fields and the JSON reply into the answer fields.
 * ParseReply reads the resultCode and replyBody held by the base class, so it belongs after the
 * exchange. The answer texts are filled only when result came from the reply itself.
 */
#include "Network/KRGetMQTTConnectionInfoRequest.h"

#include <exception>
#include <memory>
#include <sstream>

#include <json/json.h>
#include <webservice/RequestTypes.h>
#include <pmx/JsonParse.h>

namespace TX_webservice {

KRGetMQTTConnectionInfoRequest::KRGetMQTTConnectionInfoRequest() : BaseRequest(kRequestTypeKRGetMQTTConnectionInfo) {}

int KRGetMQTTConnectionInfoRequest::CollectParams(Params &params) const {
    int added = 0;
    // Counts as it adds: with only the handshake token set, one field goes into params and the
    // method returns 1.
    const auto put = [&](const char *name, const Pmx::CStringT<char> &value) {
        if (value.empty()) return;
        params[Pmx::CStringT<char>(name)] = value;
        ++added;
    };
    put("krHandShakeToken", krHandShakeToken);
    put("sharingKey", sharingKey);
    put("roomJid", roomJid);
    return added;
}

void KRGetMQTTConnectionInfoRequest::ParseReply() {
    if (resultCode != 0) {
        result = resultCode;
        return;
    }
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &body = replyBody.str();
    std::string errors;
    bool parsed = false;
    // An exception while parsing counts as a failed parse, so a malformed body ends as -1 and does
    // not unwind into the caller.
    try {
        parsed = Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors);
    } catch (const std::exception &) {
        parsed = false;
    }
    // The object test must come first, since looking up a name in a JSON array or number is an
    // error. A missing "result" reads as null and a quoted "0" is a string, so both give -1.
    if (!parsed || !root.isObject() || !root["result"].isInt()) {
        result = -1;
        return;
    }
    const auto text = [&](const char *name) {
        const Json::Value &v = root[name];
        return v.isString() ? Pmx::CStringT<char>(v.asString()) : Pmx::CStringT<char>();
    };
    result = root["result"].asInt();
    errorMessage = text("errorMessage");
    serverUrl = text("serverUrl");
    sessionToken = text("sessionToken");
    groupID = text("groupID");
    clientID = text("clientID");
}

Pmx::CStringT<char> KRGetMQTTConnectionInfoRequest::Description() const {
    std::ostringstream os;
    os << "KRGetMQTTConnectionInfoRequest{requestID = " << requestID.str() << ", type = " << requestType
       << ", krHandShakeToken length:" << krHandShakeToken.GetLength()
       << ", sharingKey length:" << sharingKey.GetLength() << ", roomJid length:" << roomJid.GetLength() << "}";
    return Pmx::CStringT<char>(os.str());
}

} // namespace TX_webservice
