#include "RequestFormTable.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

#include <knetutils/KaloUrlUtils.h>

#include "webservice/HttpRequestEntity.h"
#include "webservice/RequestTypes.h"

namespace TX_webservice {

namespace {

// THE WEB-CALL TABLE of the module: every web call the module sends, with its HTTP form. The fake
// web API of the tests (tests/fakeweb) serves exactly these forms.
//
// A. Request objects (EmitRequest). The request goes to <web domain>/<path> over HTTPS with
//    "Accept: application/json" and the request's CollectHeaders; its CollectParams are
//    percent-encoded into the query (GET) or an x-www-form-urlencoded body (POST). The reply body
//    is handed to the request as it came. Requests of any type not listed here are not accepted.
//    The MQTT-info request (handshake token, sharing key) and the Open-API requests (bearer token)
//    go only to the maker's hosts (kNet::KaloUrlUtils::IsKaloWebService of the URL).
//
// | type  | call                             | method | path                                       | parameters ->
// reply (JSON)                       |
// |-------|----------------------------------|--------|--------------------------------------------|--------------------------------------------------|
// | 13101 | MQTT connection info of a room   | POST   | nws/kr/1.0/controller/mqtt/connection/info | see RequestTypes.h
// | | 13002 | Open-API room list (one page)    | GET    | openapi/v1/rooms                           | page_size,
// page_token, mode; header              | |       |                                  |        | | "Authorization:
// Bearer <token>" ->               | |       |                                  |        | | {"code",
// "next_page_token",                      | |       |                                  |        | |
// "rooms":[{"id","name","location"}]}             | | 13003 | Open-API room connection info    | GET    |
// openapi/v1/rooms/connection                | room_id, type (1 LAN, 2 WAN), device_info (WAN); | |       | |        |
// | Authorization header -> {"code", "data":         | |       |                                  |        | |
// {"roomAddress","roomToken","publicKey",         | |       |                                  |        | |
// "encryptionInfo","wanRelayAddress",            | |       |                                  |        | |
// "wanRelayToken",                               | |       |                                  |        | |
// "roomSupportThirdPartyController"}}            |
//
// B. Request entities (EmitEntity, the room web calls). The SDK's protocol objects give the URL
//    and the payload; the module puts them on the wire as follows:
//   - method code 0 GET, 1 POST, 2 PATCH, 3 DELETE, 4 PUT; only "https://" URLs.
//   - headers: as given, each name a token and each value free of CR, LF and NUL.
//   - cookies, and the session token under each name of sessionTokenCookieNames: one
//     "Cookie: name=value; ..." header; each name a token, each value free of CR, LF, NUL and ";".
//   - body kind 1: the bytes with "Content-Type: application/x-protobuf"; kind 2:
//     "application/json"; a "Content-Type" header given by the protocol wins.
//   - form parameters: percent-encoded; the x-www-form-urlencoded body of a POST/PUT/PATCH that
//     has no body, otherwise appended to the query.
//   - timeValueMs above 0: the time-out of the exchange (default 30 s).
//   - credentials (any cookie, the session token, or a header named "kak", "rfs-kak",
//     "activationCode", "Authorization", "wbk" or "km_wb_client_kak") go only to the maker's
//     hosts (kNet::KaloUrlUtils::IsKaloWebService of the URL); otherwise the entity is refused.
//   - reply: success 1 and returnCode 0 for an HTTP status 200-299; success 0 and returnCode the
//     HTTP status for other statuses; when the exchange failed below HTTP: success 0,
//     replyTransportCode the transport's code (libcurl), returnCode 5003 when the server's
//     certificate was refused (codes 60, 91), else the transport's code. httpResponseCode is the
//     status (0 when none); the reply bytes are kept for every status.
//
// The room web calls that the SDK sends this way, with what the fake web answers:
// | path                                         | method | payload                         | reply               |
// |----------------------------------------------|--------|---------------------------------|---------------------|
// | nws/kr/1.0/kdm/krcsdk/token/exchange         | POST   | header activationCode, Request  | Response (protobuf) |
// | nws/kr/1.0/kdm/krcsdk/token/refresh          | POST   | rfs-kak, fingerprint cookie,    | Response            |
// |                                              |        | cookie kak, Request             |                     |
// | nws/auth/1.0/cli/rfs/refresh?cv=<version>    | POST   | rfs-kak, fingerprint cookie     | Response            |
// | nws/kr/1.0/core/room/krcsdk/connection/info  | POST   | cookie kak                      | JSON code/data      |
// | nws/kr/1.0/kdm/krcsdk/device/update, /remove | POST   | cookie kak, Request             | Response            |
// | nws/kr/2.0/core/handshake                    | POST   | cookie kak, Request             | Response            |
// | nws/kr/2.0/core/callback                     | POST   | cookie kak, Request             | JSON responseCode   |
// | nws/kr/2.0/core/kp/op, .../kp/event/alert    | POST   | cookie kak, Request             | Response            |
// | (any host: the certificate probe)            | GET    | nothing                         | anything            |
// | nws/fs/1.0/file/upload?file_name=&file_type= | POST   | cookie kak, the file's bytes    | JSON code, file_id  |
//   (Content-Type application/octet-stream)
// | nws/kr/1.0/kdm/client/kp/feature/data       | POST   | cookie kak, JSON {"features":   | JSON code           |
// |                                              |        |   [{"key","value"}]}            |                     |
//
// C. The module's device-status report (ReportDeviceStatus): POST
//    <web domain>/nws/kr/1.0/kdm/client/device/status, "Content-Type: application/json", body
//    {"kind", "a", "c", "d", "events":[{"alert", "value1", "value2", "device", "detail"}]}; the
//    outcome is only logged by the module.
//
// D. The features query (GetKRFeatures): POST <web domain>/nws/kr/1.0/kdm/client/kp/features,
//    x-www-form-urlencoded: "keys" (the feature keys joined by ","), "number" (when present) and
//    "device.<field>" for each present field of the device's identity. The reply body is handed to
//    the sink as the payload (result 0 for a 2xx status).
const RequestForm kForms[] = {
    {kRequestTypeUpdateDeviceInfo, "UpdateDeviceInfo", "POST", "nws/kr/1.0/kdm/client/device/info", false},
    {kRequestTypeKRGetMQTTConnectionInfo, "KRGetMQTTConnectionInfo", "POST",
     "nws/kr/1.0/controller/mqtt/connection/info", true},
    {kRequestTypeOpenAPIListKaloRooms, "OpenAPIListKaloRooms", "GET", "openapi/v1/rooms", true},
    {kRequestTypeOpenAPIGetKaloRoomConnectionInfo, "OpenAPIGetKaloRoomConnectionInfo", "GET",
     "openapi/v1/rooms/connection", true},
};

const char *kCredentialHeaders[] = {"kak", "rfs-kak", "activationCode", "Authorization", "wbk", "km_wb_client_kak"};

bool EqualNoCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

const char *Verb(int32_t method) {
    switch (method) {
    case kHttpGet:
        return "GET";
    case kHttpPost:
        return "POST";
    case kHttpPatch:
        return "PATCH";
    case kHttpDelete:
        return "DELETE";
    case kHttpPut:
        return "PUT";
    default:
        return nullptr;
    }
}

} // namespace

const RequestForm *FindRequestForm(int32_t requestType) {
    for (const auto &f : kForms)
        if (f.requestType == requestType) return &f;
    return nullptr;
}

template <class Map> std::string EncodeForm(const Map &params) {
    std::string out;
    for (const auto &[name, value] : params) {
        if (!out.empty()) out += '&';
        out += kNet::PercentEncode(name.str()) + "=" + kNet::PercentEncode(value.str());
    }
    return out;
}
template std::string EncodeForm(const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &);

bool IsCredentialHeader(const std::string &name) {
    for (const char *h : kCredentialHeaders)
        if (EqualNoCase(name, h)) return true;
    return false;
}

namespace {
std::string JsonText(const std::string &s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
} // namespace

bool BuildDeviceStatusJob(const std::string &webDomain, const KaloDeviceStatusReport_s &report, HttpJob &job) {
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(webDomain, parts) || parts.scheme != "https") return false;
    std::string body = "{\"kind\":" + std::to_string(report.kind) + ",\"a\":" + JsonText(report.textA.str()) +
                       ",\"c\":" + JsonText(report.textC.str()) + ",\"d\":" + JsonText(report.textD.str()) +
                       ",\"events\":[";
    for (size_t i = 0; i < report.events.size(); ++i) {
        const KaloDeviceStatusEvent_s &e = report.events[i];
        if (i) body += ",";
        body += "{\"alert\":" + std::to_string(e.alertName) + ",\"value1\":" + std::to_string(e.value1) +
                ",\"value2\":" + std::to_string(e.value2) + ",\"device\":" + JsonText(e.deviceText.str()) +
                ",\"detail\":" + JsonText(e.detail.str()) + "}";
    }
    body += "]}";
    job.method = "POST";
    job.url = webDomain + "/nws/kr/1.0/kdm/client/device/status";
    job.headers.push_back("Content-Type: application/json");
    job.body = std::move(body);
    return true;
}

bool BuildFeaturesJob(const std::string &webDomain, const KRFeaturesQuery_s &query, HttpJob &job) {
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(webDomain, parts) || parts.scheme != "https") return false;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> form;
    std::string keys;
    for (const auto &k : query.featureKeys)
        keys += (keys.empty() ? "" : ",") + k.str();
    form["keys"] = keys;
    if (query.hasNumber) form["number"] = std::to_string(query.number);
    for (const auto &[name, value] : query.deviceFields)
        form["device." + name.str()] = value;
    job.method = "POST";
    job.url = webDomain + "/nws/kr/1.0/kdm/client/kp/features";
    job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    job.body = EncodeForm(form);
    return true;
}

bool BuildEntityJob(const HttpRequestEntity &e, HttpJob &job, std::string &why) {
    const char *verb = Verb(e.method);
    if (!verb) {
        why = "unknown method code " + std::to_string(e.method);
        return false;
    }
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(e.url.str(), parts) || parts.scheme != "https") {
        why = "not an https URL";
        return false;
    }
    bool credentials = !e.cookies.empty() || (!e.sessionToken.empty() && !e.sessionTokenCookieNames.empty());
    bool contentType = false;
    for (const auto &[name, value] : e.headers) {
        if (!kNet::IsHttpToken(name.str()) || !kNet::IsSafeHeaderValue(value.str())) {
            why = "unsafe header (name length " + std::to_string(name.length()) + ")";
            return false;
        }
        if (IsCredentialHeader(name.str())) credentials = true;
        if (EqualNoCase(name.str(), "Content-Type")) contentType = true;
        job.headers.push_back(name.str() + ": " + value.str());
    }
    std::string cookie;
    auto addCookie = [&](const Pmx::CStringT<char> &name, const Pmx::CStringT<char> &value) {
        if (!kNet::IsHttpToken(name.str()) || !kNet::IsSafeHeaderValue(value.str()) ||
            value.str().find(';') != std::string::npos) {
            why = "unsafe cookie (name length " + std::to_string(name.length()) + ")";
            return false;
        }
        if (!cookie.empty()) cookie += "; ";
        cookie += name.str() + "=" + value.str();
        return true;
    };
    for (const auto &[name, value] : e.cookies)
        if (!addCookie(name, value)) return false;
    if (!e.sessionToken.empty())
        for (const auto &name : e.sessionTokenCookieNames)
            if (!addCookie(name, e.sessionToken)) return false;
    if (credentials && !kNet::GetKaloUrlUtils()->IsKaloWebService(e.url.str())) {
        why = "credentials for a host that is not the maker's";
        return false;
    }
    if (!cookie.empty()) job.headers.push_back("Cookie: " + cookie);

    job.method = verb;
    job.url = e.url.str();
    const std::string form = EncodeForm(e.formParams);
    if (e.body && e.bodyLength > 0) {
        job.body.assign(reinterpret_cast<const char *>(e.body), static_cast<size_t>(e.bodyLength));
        if (!contentType)
            job.headers.push_back(e.bodyKind == kBodyJson ? "Content-Type: application/json"
                                                          : "Content-Type: application/x-protobuf");
        if (!form.empty()) job.url += (parts.query.empty() ? "?" : "&") + form;
    } else if (!form.empty()) {
        if (e.method == kHttpGet || e.method == kHttpDelete) {
            job.url += (parts.query.empty() ? "?" : "&") + form;
        } else {
            job.body = form;
            if (!contentType) job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
        }
    }
    if (e.timeValueMs > 0) job.timeoutMs = e.timeValueMs;
    return true;
}

} // namespace TX_webservice
