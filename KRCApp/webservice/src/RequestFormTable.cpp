#include "RequestFormTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include <json/json.h>
#include <knetutils/KaloUrlUtils.h>
#include <openssl/rand.h>

#include "webservice/HttpRequestEntity.h"
#include "webservice/RequestTypes.h"
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>

namespace TX_webservice {

namespace {

using Form = std::map<Pmx::CStringT<char>, Pmx::CStringT<char>>;

// The present fields of the device's identity, each as "device.<name>".
void AddDeviceFields(const KRNewDeviceInfo_s &info, Form &form) {
    auto text = [&](const char *name, const Pmx::OptionalField<Pmx::CStringT<char>> &f) {
        if (f) form[std::string("device.") + name] = *f;
    };
    auto number = [&](const char *name, const Pmx::OptionalField<int32_t> &f) {
        if (f) form[std::string("device.") + name] = std::to_string(*f);
    };
    text("device_id", info.device_id);
    text("app_id", info.app_id);
    text("device_name", info.device_name);
    text("os", info.os);
    text("os_version", info.os_version);
    number("app_type", info.app_type);
    text("app_version", info.app_version);
    text("app_display_version", info.app_display_version);
    text("ip", info.ip);
    text("serial_number", info.serial_number);
    text("device_type", info.device_type);
    number("power", info.power);
    number("user_type", info.user_type);
    text("mdm_device_id", info.mdm_device_id);
}

// The present fields of the device's further details, each as "ext.<name>".
void AddExtFields(const KRNewDeviceExtInfo_s &ext, Form &form) {
    auto text = [&](const char *name, const Pmx::OptionalField<Pmx::CStringT<char>> &f) {
        if (f) form[std::string("ext.") + name] = *f;
    };
    text("device_model", ext.device_model);
    text("rom_device_id", ext.rom_device_id);
    text("rom_version", ext.rom_version);
    text("timezone_id", ext.timezone_id);
    text("app_language", ext.app_language);
    text("sys_language", ext.sys_language);
}

// THE WEB-CALL TABLE of the module: every web call the module sends, with its HTTP form. The fake
// web API of the tests (tests/fakeweb) serves exactly these forms.
//
// A. Request objects (EmitRequest). The request goes to <web domain>/<path> over HTTPS with
//    "Accept: application/json" and the request's CollectHeaders; its CollectParams are
//    percent-encoded into the query (GET) or an x-www-form-urlencoded body (POST), unless the
//    request gives a body of its own (CollectBody): then they go into the query and the body is
//    sent as given. The reply body is handed to the request as it came. Requests of any type not listed here are not
//    accepted. The MQTT-info request (handshake token, sharing key) and the Open-API requests (bearer token) go only to
//    the maker's hosts (kNet::KaloUrlUtils::IsKaloWebService of the URL).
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
//   - body: sent with every method, GET included (a GET with a body, "Content-Length" set).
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
// | nws/kr/2.0/core/handshake/public/key,        | GET    | cookie kak, Request (a GET with | Response            |
// |   .../handshake/unlogin/public/key           |        |   a body)                       |                     |
// | nws/kr/1.0/core/room/ce/connection/info      | POST   | cookie kak, form deviceId       | Response            |
// | nws/kr/1.0/core/pairkey/get, .../refresh     | POST   | cookie kak                      | Response            |
// | kp/kalotoken/get                             | POST   | cookie kak, web Request         | web Response        |
// | nws/kr/1.0/core/room/krcsdk/verify/token     | POST   | cookie kak, JSON {"roomToken"}  | JSON code           |
// | nws/kr/1.0/core/room/kp/notifyevents/get     | POST   | cookie kak, form timeLength     | Response            |
// | kp/mode/set                                  | POST   | cookie kak, form mode           | not read            |
// | (any host: the certificate probe)            | GET    | nothing                         | anything            |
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
//
// A (continued). The upload to the file server (type 52, the SDK's UploadToFileServer): POST
//    nws/fs/1.0/file/upload, to the maker's hosts only. The request's own body: the file's bytes
//    as they stand ("Content-Type: application/octet-stream"; an empty upload has an empty body);
//    its parameters in the query: upload_type, file_name (the file text), file_channel, file_type,
//    kak_type (the token type); the token text, when there is one, as the header "kak"; the fourth
//    number, when above 0, the time-out of the whole exchange in seconds. Reply: JSON {"code",
//    "file_id"}, read by the SDK's request (not JSON or no integer "code": 5002; code 0 without a
//    "file_id": 5002). No session cookie is attached: the request carries the token it was given.
//
// A (continued). Room settings and profile amendment; the reply is a protobuf
//    com.tarnix.webapp.proto.Response (meeting.proto) read by the SDK's request:
//   - 27 room settings: POST nws/kr/1.0/kdm/client/settings, form "key" -> Response with "result"
//     and "profile" (UserProfile: roomissueconfiguration, roomShortName, pkrPincode, ...).
//   - 1 profile amendment: POST nws/kr/1.0/kdm/client/profile/amendment, form "fields" (a JSON
//     list of {"flag", "name", "number1", "number2"}, in order) -> Response with "result" and
//     "pamendment".
//
// E. Direct operations answered through the result sink (ITXWebServiceSink). Each is a POST to
//    <web domain>/<path>; its result is the transport's code, the HTTP status of a non-2xx reply,
//    5002 for a reply without an integer "code", else that "code" of the JSON reply.
//   - GetProfileAsOptionKeys: nws/kr/1.0/kdm/client/profile/options, form "keys" (joined by ",")
//     -> {"code", "options": {name: text}}; User_OnGetProfileAsOptionKeys with the asked keys and
//     an accessor over "options" (none when the reply has no "options").
//   - UploadClientLogs (report face): nws/kr/1.0/kdm/client/logs, multipart/form-data with parts
//     "text1", "text2" and one "file" part per log (file name: its base name) -> SinkSendClientLogs.
//   - SendFeedback (report face): nws/kr/1.0/kdm/client/feedback, form "text", "extra", "number"
//     and "field.<name>" per field -> SinkSendFeedback.
//   - SendEmail (report face): nws/kr/1.0/kdm/client/email, JSON {"email": the record (a key only
//     for a present field), "list", "context"} -> OnSendEmail.
//   - BindKeyValue (conference face): nws/kr/1.0/kdm/client/kv/bind, form "id", "number", "key",
//     "value" -> Conf_BindKeyValue.
//   - UpdateNewDeviceInfo: nws/kr/1.0/kdm/client/device/new, form "op" and each present field
//     ("device.<name>", "ext.<name>") -> {"code", "auth": {"access_token", "expires_in"}};
//     KaloPresence_OnNewDeviceInfo (a received token becomes the module's NWS access token; it is
//     sent to nobody by the module and never logged).
//   - RefreshNwsAccessToken: nws/kr/1.0/kdm/client/device/token/refresh, the held NWS access token
//     as the cookie "kak" (maker hosts only; not sent without a token), empty body -> as
//     UpdateNewDeviceInfo's reply; KaloPresence_OnRefreshNwsToken (a new token replaces the held
//     one; a success without one ends in 5002 and the held token is kept).
//   - GetRoomAppsInfo: nws/kr/1.0/kdm/client/room/apps, form "list" (numbers joined by ",") ->
//     {"code", ...}; KaloPresence_OnGetRoomAppsInfo with the reply body as the payload.
//   - SetFeatureData: nws/kr/1.0/kdm/client/feature/data, JSON {"items": [{"id", "value"}]} (a key
//     only when present) -> {"code"}; the outcome is only logged.
//   - ReportCalendarEventOperation: nws/kr/1.0/kdm/client/calendar/event/op, JSON
//     {"calendarEventOperation": {"operation", "text1".."text4"}} (a key only when present; the
//     object only when present) -> {"code"}; the outcome is only logged.
//   - DownloadFile: GET <source> (any https URL; a non-empty token only to the maker's hosts, as
//     the cookie "kak"); a 2xx reply body is written to <localPath>.part and renamed to <localPath>
//     -> SinkDownloadFile with 0, the transport's code, the HTTP status, or 5006 when the local
//     file cannot be written.
//   - DownloadFileByID (file service, ITXFileService.h): GET nws/fs/1.0/file/download, query
//     "file_id", "file_type", "channel"; the token as cookie "kak" (maker hosts only). The reply is
//     the file, named by its "Content-Disposition" filename (else the file id); a name that is
//     empty, "." or "..", or holds "/", "\\" or NUL is refused (5007), so the file never leaves the
//     target directory. The bytes are decrypted by the record's algorithm (5008 when that fails),
//     written to <dir>/<name>.part (never through a link) and renamed into place (5006 when that
//     fails). Progress and the end go to the file-service sink (MM_OnDownloadProgress,
//     MM_OnDownloadFile) in the pump.
//   A certificate refused by the verification (transport codes 60, 91) on any call is also told to
//   the host (IKaloAppInstance::VTLS_NotifyCertItemVerifyFailed: host, URL without its query, code),
//   except for an entity whose extraSwitch is 0 (the certificate probe).
//
// F. What every HTTP request of the module carries besides its own form (not the web sockets):
//   - "Accept-Language: <language id>" once SetLanguageID gave one (a text of letters, digits and
//     "-_,;=.* ", at most 64 characters; anything else is not kept).
//   - to the maker's hosts only: "X-Kalo-Client-GUID: <the host's client GUID>" (left out when the
//     host has none or it could not stand in a header) and "X-Kalo-Device-Locale: <the host's
//     locale number>" (both asked of the host, IKaloAppInstance, when the request is built).
//   - the proxy of InitProxyConfiguration: mode 1, direct (the environment's proxy too is turned
//     off); mode 0 with a proxy text, that proxy for every host; otherwise (not configured, or only
//     a PAC file, which is not evaluated) libcurl's defaults. The user's proxy credentials
//     (UserInputUsernamePasswordForProxy) go only to the proxy they were typed for. A tunnel
//     refused with 407 asks the host once (PromptToInputUserNamePasswordForProxyServer) until it
//     answers, unless the prompt is blocked. Credentials are never logged (lengths only).
//
// A (continued). Room set-up by code, room set-up of the account and its room directory: POST
//    <web domain>/nws/kr/1.0/core/setup/<path>, x-www-form-urlencoded, reply JSON {"code", "data"}
//    read by the SDK's request (a success without "data" is 5002). The calls of the account (all but
//    the first three) carry the signed-in session as the cookie "kak" and go only to the maker's
//    hosts. Device-info records travel as "device.text<n>", "device.number<n>", "device.flag",
//    "device.option.<key>".
//   | type | path              | form                                    | "data"                               |
//   | 16   | pairing/query     | code, device.*                          | roomId, roomName, number1, number2,  |
//   |      |                   |                                         | options [{key, value, number}],      |
//   |      |                   |                                         | handshake {token, number,            |
//   |      |                   |                                         | fingerprint, ips}                    |
//   | 60   | binding/query     | text1, text2, device.*, list            | bindingCode, expiresIn, interval,    |
//   |      |                   |                                         | status, url, roomId, extra           |
//   | 61   | binding/status    | deviceId, bindingCode, extra            | status, userId, roomId, result, extra|
//   | 20   | calendar/list     | query                                   | services [{id, name, type, account,  |
//   |      |                   |                                         | resources [{id, name, email}]}]      |
//   | 25   | location/list     | -                                       | tree {id, level, name, parentId,     |
//   |      |                   |                                         | roomCount, children [...]}           |
//   | 21   | calendar/assign   | room, serviceId, calendarType,          | resourceName                         |
//   |      |                   | resourceId                              |                                      |
//   | 26   | location/assign   | room, location, number                  | roomPasscode, passcodeRules          |
//   |      |                   |                                         | [{rule, value}]                      |
//   | 32   | location/parent   | room                                    | locationId, locationName             |
//   | 33   | location/info     | location                                | name, location {id, name, level,     |
//   |      |                   |                                         | parentId, roomCount, timezone,       |
//   |      |                   |                                         | scalars, address, country, tags,     |
//   |      |                   |                                         | children, values}                    |
//   | 17   | room/add          | name, lockCode, roomType, text4, number | roomId, roomPasscode, number,        |
//   |      |                   |                                         | passcodeRules                        |
//   | 18   | room/update       | room, name, lockCode, number            | passcodeRules                        |
//   | 34   | room/all          | -                                       | next, rooms [{id, name, email,       |
//   |      |                   |                                         | locationId, scalars, state, tags}]   |
//   | 36   | room/personal     | -                                       | rooms [{id, name, email, roomType,   |
//   |      |                   |                                         | locationId, meetingNumber, extra}]   |
//   | 37   | room/info         | text1, text2, text3, device.*           | texts [17], number1, number2,        |
//   |      |                   |                                         | number64, number8, number3, handshake|
//   The room web service's calendar assignment is an entity of section B: POST
//   nws/kr/1.0/core/krc/calendar/assign, cookie kak, JSON {"roomEmail", "actionType",
//   "calendarType", "serviceId", "resourceId", "resourceEmail"} -> JSON {"code", "message",
//   "data": {"resourceId", "resourceName", "resourceEmail", "serviceId"}}.
//
// G. Sign-in (ITXSignInAPI): POST <web domain>/nws/auth/1.0/<path>, x-www-form-urlencoded (a text
//    field only when not empty), to the maker's hosts only; results as in section E. Passwords,
//    codes and tokens are never logged (lengths only).
//   | operation                 | path              | form                                          | sink     |
//   | LoginWithPassword         | signin/password   | account, password, extra, option, number      | SinkLogin|
//   | LoginWithRefreshToken     | signin/refresh    | refresh_token, account, extra, sns_type,      | SinkLogin|
//   |                           |                   | option                                        |          |
//   | LoginWithGoogle           | signin/google     | access_token, extra, email, number, option,   | SinkLogin|
//   |                           |                   | auth_code, code_verifier                      |          |
//   | LoginWithSSOToken         | signin/sso        | sso_token, text2 .. text6                     | SinkLogin|
//   | LoginWithFacebook         | signin/facebook   | access_token, extra, number, text5 .. text7   | SinkLogin|
//   | LoginWithOAuthToken       | signin/oauth      | token, account, code_verifier, sns_type, mode | SinkLogin|
//   |                           |                   | (and the record's other set fields)           |          |
//   | LoginWithCode             | signin/code       | kind, code, client, extra, device.text<n>,    | SinkLogin|
//   |                           |                   | device.number<n>                              |          |
//   | ConfirmMultiFactorAuth    | mfa/verify        | mfa_token, code, method                       | SinkLogin|
//   | VerifyOTPWithCode         | otp/verify        | otp_token (held), code                        | SinkLogin|
//   | ConfirmRecaptcha          | recaptcha/verify  | session (held), answer, kind                  | SinkLogin|
//   | RequestOAuthTokenWithCode | oauth/token       | code, code_verifier, sns_type, mode           | Sink-    |
//   |                           |                   |                                               |
//   RequestOAuthTokenWithCode | | RequestMFACode            | mfa/code          | mfa_token, method |
//   SinkRequestMFACode | | RequestResendOTPCode      | otp/resend        | otp_token (held) | SinkRequestResendOTPCode
//   | | RefreshRecaptcha          | recaptcha/refresh | session (held)                                |
//   OnRecaptchaRequest | | QuerySSOVanityURL         | sso/vanity        | name | OnQuerySSOVanityURL | | Logout |
//   signout           | text, number; cookie kak (the session held)   | SinkLogout | A sign-in answer: {"code",
//   "token", "login_token", "user": {"id", "email", "name", "sns_type"}, "mfa": {"token", "method", "target", "email",
//   "length", "expires_in"}, "otp": {"token", "target"}, "recaptcha": {"session", "key", "image", "expires_at",
//   "kind"}, "accounts": [{"id", "options"}]}. Code 0 without a "token" is 5002. The token becomes the session held
//   (GetKaloSessionID, sent as the cookie "kak" by the calls of the account); a "login_token" goes to
//   SinkUpdateLoginToken after SinkLogin. An "otp" or "recaptcha" member is held for the next step;
//   a "recaptcha" member is also handed to IKaloAppInstance::OnRecaptchaRequest. The code exchange
//   answers {"code", "access_token", "token_type", "expires_in", "account",
//   "need_realname_auth"} (no access token: 5002); the vanity query {"code", "url"} (no url: 5002).
//   Sign-out forgets the session whatever the answer; without a session nothing is sent.
//
//   The release notes (the release-note entity, EmitEntity) are sent as an entity of section B:
//   GET nws/kr/1.0/kdm/client/release/notes?count=N -> JSON {"code", "data": {"releaseNotes",
//   "certificatesToBypass", "accountText"}}.
//   The problem report (ITXBusinessRequestEmitter) is sent as an entity of section B: POST
//   nws/kr/1.0/kdm/client/report, JSON {"texts", "list", "values", "number", "text10", "client"}
//   -> JSON {"code"}.
// H. Workspaces, hot desks, room calendars, calendar tokens and the events service (request
//    objects as in A, types in RequestTypes.h). Each reply is JSON {"code", "message", "data"}:
//    the SDK's request reads it (a reply that is not such an object, or whose data of a success
//    cannot be read, ends in 5002; "message" is the posted response text). Form fields ->
//    "data" of a success:
//   - 303 POST nws/kr/1.0/core/workspace/features: workspace -> {"block" (64 hex digits),
//     "value1", "value2" (decimal text), "value3", "value4", "limit"}
//   - 301 POST nws/kr/1.0/core/workspace/reservation/verify: first, second -> {"result"}
//   - 302 POST nws/kr/1.0/core/workspace/event/bind: scheduledBy, workspaceId, eventId,
//     meetingName, startTime, endTime, userText, meetingNumber, checkInStatus, lastText -> none
//   - 214 GET nws/kr/1.0/core/desk/my/events -> [event]
//   - 215 GET nws/kr/1.0/core/desk/batch/events: ids (joined by ","), startTime, endTime,
//     timeZone (the query is percent-encoded: "+01:00" arrives as sent) -> [{"status", "text1",
//     "text2", "events": [event]}]
//   - 216/217 POST nws/kr/1.0/core/desk/h/w/reserve[/other]: (user,) startTime, endTime, timeZone,
//     customProperties (a JSON object text) -> event
//   - 218 POST nws/kr/1.0/core/desk/qrcode: action, hotDeskId, deviceId, resourceId, eventId (for
//     delete and check-in) -> {"qrCode", "ttl"}
//   - 219 POST nws/kr/1.0/core/desk/users: userIds -> [{"userId", "userName", "avatarUrl", "extra"}]
//   - 220 POST nws/kr/1.0/core/desk/event/update: text1-text4, action -> none
//   - 221 POST nws/kr/1.0/core/desk/kr/w/delete/event: eventId -> none
//   - 200 GET nws/kr/1.0/core/calendar/events: roomId, startTime, endTime, timeZone -> [event]
//   - 201 GET nws/kr/1.0/core/calendar/batch/events: roomIds, startTime, endTime, timeZone -> as 215
//   - 202 POST nws/kr/1.0/core/calendar/event/create: roomId, startTime, endTime, timeZone, topic,
//     description, location, attendees, customProperties -> event
//   - 203 POST nws/kr/1.0/core/calendar/event/delete: roomId, eventId -> {"text"}
//   - 101 / 149 POST nws/kr/1.0/core/calendar/ews/token, .../graph/token -> {"accessToken"
//     (required, non-empty), "expiresIn", and for Graph "domain", "calendarId"}
//   - 68 POST nws/kr/1.0/core/event/lobby: eventId -> {"lobbyUrl", "eventId", "meetingId",
//     "displayName"}
//   - 234 POST nws/kr/1.0/core/event/xauth/invalidate: token (maker hosts only) -> none
//   event: {"eventId", "changeKey", "topic", "description", "startTime", "endTime", "creatorEmail",
//   "creatorName", "isPrivate", "isAllDay", "recurringEventId", "location", "accessRole",
//   "effectiveRights": [text], "checkInStatus", "checkOutStatus", "absentTimes", "extra1",
//   "extra2", "hotDeskUserId", "scheduledBy"}, each member optional.
//   Room web calls of section B for workspaces and statistics (cookie kak where given):
//   - nws/kr/1.0/core/workspace/deletion/verify POST JSON {"actUserEmail", "workspaceId",
//     "calEventId"} -> JSON {"code", "data": {"actUserId"}}
//   - nws/kr/1.0/core/workspace/event/unbind POST JSON {"actUserId", "workspaceId", "calEventId"}
//     -> JSON {"code"}
//   - nws/kr/2.0/core/occupancy POST cookie kak, Request (occupancy_request) -> Response
//     (occupancy_response)
//   - nws/kr/1.0/core/desk/r/workmode POST JSON [room id, ...] -> JSON {"code", "data": {id: mode}}
//   - nws/kr/1.0/core/statistical/data/report POST Request (analysis_data) -> Response ("result")
// I. Direct operations answered through the result sink, as in E (form POST, result likewise);
//    a success without the answer's required member ends in 5002:
//   - CheckUpdateForKaloPresence: nws/kr/1.0/kdm/client/update/check, form appVersion, osName,
//     osVersion, deviceType, channel -> {"code", "data": {"updateType", "version",
//     "downloadUrl"}}; SinkCheckUpdateForKaloPresence.
//   - RefreshXmppToken: nws/kr/1.0/kdm/client/xmpp/token, form "text" -> {"code", "data":
//     {"token"}}; MM_OnRefreshXmppToken (the token is never logged).
//   - ServiceAccountGetAccessToken: nws/kr/1.0/core/calendar/google/token (maker hosts only), form
//     "credential", "text" -> {"code", "data": {"accessToken", "expiresIn"}};
//     OnServiceAccountGetAccessToken.
// J. Meeting scheduling (ITXMeetingAPI.h), answered through the result sink as in E:
//   - ScheduleMeeting: nws/kr/1.0/core/meeting/schedule, JSON {"topic", "startTime" (seconds since
//     1970), "duration" (minutes), "joinBeforeHost", "type", "hostId" (when set), "hasPassword",
//     "password", "audio", "waitingRoom", "text1", "text2"} -> {"code", "data": {"meetingNumber",
//     "joinUrl", "topic"}}; SinkScheduleMeeting with a meeting object for a success (5002 when the
//     answer has no meeting number). The password is never logged.
//   - DeleteMeeting: nws/kr/1.0/core/meeting/delete, form meetingNumber -> {"code"};
//     SinkDeleteMeeting with the number sent.
//   The remote-control request builder makes a JSON text {"target", "text2", "kind", "flags"}.
// K. The room web service's remaining calls (entities of section B; the session cookie flag only
//    marks them, no cookie is attached unless given). Query values are percent-encoded by the SDK.
//   - nws/kr/1.0/core/desk/data POST JSON {"keys", "deviceId", "appId", "deviceType", "clientType",
//     "clientId" (each only when not empty), "deskFeatureKeys": [text] (only when not empty)}; the
//     body is JSON null when none is set -> JSON {"code", "message", "data": {"roomName", "capName",
//     "backgroundImage", "checkInInfo", "checkInInfoTtl", "reserveInfo", "reserveInfoTtl",
//     "hasCalendar", "kr_display_user_avatar_on_room_desk", "kr_display_user_info_on_reservation",
//     "enableReservationRequestApproval", "maxReserveDuration", "checkInOutFeature": {"status",
//     "timeForPriorCheckIn", "timeForNoCheckInRelease", "enableNotification",
//     "countForReleaseRecurringMeetings", "enableAutoRelease"}}}
//   - nws/kr/1.0/core/desk/events?startTime=&endTime=&timeZone=UTC&limit=100 GET, no body (the
//     window: now and 24 h later, "%FT%TZ") -> JSON {"code", "message", "data": [{"eventId",
//     "etag", "topic", "description", "startTime", "endTime", "organizerEmail", "organizerName",
//     "privateEvent", "allDay", "recurringEventId", "location", "customProperties": {"AccessRole",
//     "EffectiveRights" ("[a, b]"), "KALO_CheckInStatus", "KALO_CheckOutStatus",
//     "KALO_AbsentTimesForRecurringMeeting", "KALO_ConferenceNumber", "KALO_ConferencePassword",
//     "EVENT-USER-ID"}}]} (an item without "eventId" is skipped)
//   - nws/kr/1.0/core/desk/h/w/reserve POST JSON {"startTime", "endTime", "timeZone",
//     "bookingItemTimezone", "allowOverbook", "description", "customProperties" ({"EVENT-USER-EMAIL",
//     "EVENT-USER-ID"} or null), "reservationRequestPermission", "reservationRequestComment",
//     "taggerFrom"} -> JSON {"code", "message"} (the same path as request 216, which sends a form)
//   - nws/kr/1.0/core/desk/kr/w/delete/event POST JSON {"eventId"} -> JSON {"code", "message"}
//     (the same path as request 221)
//   - kalopresence/v2/update_addr?addr=<schema><ip>:<port>&cv=<product version> POST web Request
//     (kalopresence: flag_13 true, kr_tls {kr_finger_print, ip_list}); maker hosts only -> web
//     Response (result, value_47, profile {roomAddr, roomToken, roomLimitedToken,
//     kr_hand_shake_public_info})
//   - nws/kr/1.0/core/room/krcsdk/add/info POST JSON {"publicKey", "encryptInfo"} -> JSON {"code"}
//   - user/api/kdm/refresh_token POST form kdmToken, kaloToken -> web Response (result, kaloToken,
//     keyvaloptions [{key, val}])
//   - kp/biogallery/get POST web Request (krbiogalleryreq) -> web Response (result,
//     krbiogalleryresponse {params, gallery_items, meeting_invitee_amount,
//     gallery_unavailable_amount, can_download_feature_code})
//   - kp/feature/geofence POST form featureIds (joined by ",") -> web Response (result, profile with
//     the options of its field 67 [{key, val}])
//   - kp/plexaro/token/verify POST form token -> web Response (result, errorMessage)
//   On the account's cloud-whiteboard service (GetCloudWBService: its base address and tokens,
//   which go only to the maker's hosts as every credential header):
//   - <base>/api/v1/license/documents?constraint=true POST, header km_wb_client_kak, JSON {} ->
//     JSON {"errorCode", "result": {"docId"}}
//   - <base>/api/v1/documents/<document id>/send POST, header wbk (the conference token) or
//     km_wb_client_kak (the caller's token), JSON {"claimUserJid", "docName"} -> not read
//   - <base>/api/v3/kr/documents/<document id>/owner PATCH JSON {"meetingId"} -> JSON
//     {"errorCode", "status", "message"}
//   The document id travels percent-encoded as one path segment.
const RequestForm kForms[] = {
    {kRequestTypeUpdateDeviceInfo, "UpdateDeviceInfo", "POST", "nws/kr/1.0/kdm/client/device/info", false},
    {kRequestTypeKRGetMQTTConnectionInfo, "KRGetMQTTConnectionInfo", "POST",
     "nws/kr/1.0/controller/mqtt/connection/info", true},
    {kRequestTypeOpenAPIListKaloRooms, "OpenAPIListKaloRooms", "GET", "openapi/v1/rooms", true},
    {kRequestTypeOpenAPIGetKaloRoomConnectionInfo, "OpenAPIGetKaloRoomConnectionInfo", "GET",
     "openapi/v1/rooms/connection", true},
    {kRequestTypeGetKRSettings, "GetKRSettings", "POST", "nws/kr/1.0/kdm/client/settings", false},
    {kRequestTypeProfileAmendent, "ProfileAmendent", "POST", "nws/kr/1.0/kdm/client/profile/amendment", false},
    {kRequestTypeUploadToFileServer, "UploadToFileServer", "POST", "nws/fs/1.0/file/upload", true},
    // Room set-up by code, room set-up and the room directory (section A, continued below).
    {kRequestTypeKRSetupQueryWithParingCode, "KRSetup_QueryWithParingCode", "POST",
     "nws/kr/1.0/core/setup/pairing/query", false},
    {kRequestTypeQueryBindingCode, "QueryBindingCode", "POST", "nws/kr/1.0/core/setup/binding/query", false},
    {kRequestTypeCheckStatusWithBindingCode, "CheckStatusWithBindingCode", "POST",
     "nws/kr/1.0/core/setup/binding/status", false},
    {kRequestTypeKRListCalendar, "KRListCalendar", "POST", "nws/kr/1.0/core/setup/calendar/list", true},
    {kRequestTypeKRListLocation, "KRListLocation", "POST", "nws/kr/1.0/core/setup/location/list", true},
    {kRequestTypeKRAssignCalendar, "KRAssignCalendar", "POST", "nws/kr/1.0/core/setup/calendar/assign", true},
    {kRequestTypeKRAssignLocation, "KRAssignLocation", "POST", "nws/kr/1.0/core/setup/location/assign", true},
    {kRequestTypeKRGetRoomParentLocationId, "KRGetRoomParentLocationId", "POST",
     "nws/kr/1.0/core/setup/location/parent", true},
    {kRequestTypeKRGetLocationInfo, "KRGetLocationInfo", "POST", "nws/kr/1.0/core/setup/location/info", true},
    {kRequestTypeKRSetupAddRoom, "KRSetup_AddRoom", "POST", "nws/kr/1.0/core/setup/room/add", true},
    {kRequestTypeKRSetupUpdateRoom, "KRSetup_UpdateRoom", "POST", "nws/kr/1.0/core/setup/room/update", true},
    {kRequestTypeKRGetAllRooms, "KRGetAllRooms", "POST", "nws/kr/1.0/core/setup/room/all", true},
    {kRequestTypeListPersonalKaloRooms, "ListPersonalKaloRooms", "POST", "nws/kr/1.0/core/setup/room/personal", true},
    {kRequestTypeKRGetRoomInfo, "KRGetRoomInfo", "POST", "nws/kr/1.0/core/setup/room/info", true},
    // Section H.
    {kRequestTypeGetWorkspaceFeatures, "GetWorkspaceFeatures", "POST", "nws/kr/1.0/core/workspace/features", false},
    {kRequestTypeVerifyWorkspaceReservation, "VerifyWorkspaceReservation", "POST",
     "nws/kr/1.0/core/workspace/reservation/verify", false},
    {kRequestTypeBindWorkspaceEvent, "BindWorkspaceEvent", "POST", "nws/kr/1.0/core/workspace/event/bind", false},
    {kRequestTypeHotDeskListEvents, "HotDeskListEvents", "GET", "nws/kr/1.0/core/desk/my/events", false},
    {kRequestTypeHotDeskBatchListEvents, "HotDeskBatchListEvents", "GET", "nws/kr/1.0/core/desk/batch/events", false},
    {kRequestTypeMyHotDeskReserveEvent, "MyHotDeskReserveEvent", "POST", "nws/kr/1.0/core/desk/h/w/reserve", false},
    {kRequestTypeOtherHotDeskReserveEvent, "OtherHotDeskReserveEvent", "POST", "nws/kr/1.0/core/desk/h/w/reserve/other",
     false},
    {kRequestTypeHotDeskGetQRCode, "HotDeskGetQRCode", "POST", "nws/kr/1.0/core/desk/qrcode", false},
    {kRequestTypeHotDeskGetUserInfos, "HotDeskGetUserInfos", "POST", "nws/kr/1.0/core/desk/users", false},
    {kRequestTypeHotDeskUpdateEvent, "HotDeskUpdateEvent", "POST", "nws/kr/1.0/core/desk/event/update", false},
    {kRequestTypeHotDeskDeleteEvent, "HotDeskDeleteEvent", "POST", "nws/kr/1.0/core/desk/kr/w/delete/event", false},
    {kRequestTypeKaloCalendarListEvents, "KaloCalendarListEvents", "GET", "nws/kr/1.0/core/calendar/events", false},
    {kRequestTypeKaloCalendarBatchListEvents, "KaloCalendarBatchListEvents", "GET",
     "nws/kr/1.0/core/calendar/batch/events", false},
    {kRequestTypeKaloCalendarCreateEvents, "KaloCalendarCreateEvents", "POST", "nws/kr/1.0/core/calendar/event/create",
     false},
    {kRequestTypeKaloCalendarDeleteEvents, "KaloCalendarDeleteEvents", "POST", "nws/kr/1.0/core/calendar/event/delete",
     false},
    {kRequestTypeEWSGetAccessToken, "EWSGetAccessToken", "POST", "nws/kr/1.0/core/calendar/ews/token", false},
    {kRequestTypeGraphGetAccessToken, "GraphGetAccessToken", "POST", "nws/kr/1.0/core/calendar/graph/token", false},
    {kRequestTypeGetKaloEventLobbyUrl, "GetKaloEventLobbyUrl", "POST", "nws/kr/1.0/core/event/lobby", false},
    {kRequestTypeInvalidateXAuthToken, "InvalidateXAuthToken", "POST", "nws/kr/1.0/core/event/xauth/invalidate", true},
};

// The request types that carry the session of the signed-in account as the cookie "kak".
const int32_t kSessionForms[] = {kRequestTypeKRListCalendar,
                                 kRequestTypeKRListLocation,
                                 kRequestTypeKRAssignCalendar,
                                 kRequestTypeKRAssignLocation,
                                 kRequestTypeKRGetRoomParentLocationId,
                                 kRequestTypeKRGetLocationInfo,
                                 kRequestTypeKRSetupAddRoom,
                                 kRequestTypeKRSetupUpdateRoom,
                                 kRequestTypeKRGetAllRooms,
                                 kRequestTypeListPersonalKaloRooms,
                                 kRequestTypeKRGetRoomInfo};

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

bool CarriesSession(int32_t requestType) {
    return std::find(std::begin(kSessionForms), std::end(kSessionForms), requestType) != std::end(kSessionForms);
}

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
    if (query.number) form["number"] = std::to_string(*query.number);
    if (query.newDeviceInfo) AddDeviceFields(*query.newDeviceInfo, form);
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

namespace {

bool PostTo(const std::string &webDomain, const char *path, HttpJob &job) {
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(webDomain, parts) || parts.scheme != "https") return false;
    job.method = "POST";
    job.url = webDomain + "/" + path;
    return true;
}

void FormBody(HttpJob &job, const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &form) {
    job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    job.body = EncodeForm(form);
}

std::string BaseName(const std::string &path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A multipart file name or part value: no quote, CR, LF or NUL can close the header it sits in.
std::string PartHeaderText(const std::string &s) {
    std::string out;
    for (char c : s)
        out += (c == '"' || c == '\r' || c == '\n' || c == '\0') ? '_' : c;
    return out;
}

} // namespace

bool BuildReleaseNoteEntity(const std::string &webDomain, const kReleaseNoteRequestEntity &note,
                            HttpRequestEntity &entity) {
    if (webDomain.empty()) return false;
    entity.method = kHttpGet;
    entity.url = webDomain + "/nws/kr/1.0/kdm/client/release/notes";
    entity.formParams["count"] = std::to_string(note.noteCount);
    return true;
}

namespace {
bool ReadNoteTexts(const Json::Value &list, std::vector<Pmx::CStringT<char>> &out) {
    if (list.isNull()) return true;
    if (!list.isArray()) return false;
    for (const Json::Value &t : list) {
        if (!t.isString()) return false;
        out.emplace_back(t.asString());
    }
    return true;
}

bool ReadReleaseNoteAnswer(const Json::Value &data, kReleaseNoteResponse &answer) {
    if (!data.isObject()) return false;
    const Json::Value &notes = data["releaseNotes"];
    if (!notes.isNull()) {
        if (!notes.isArray()) return false;
        std::vector<kReleaseNote_s> list;
        for (const Json::Value &n : notes) {
            std::vector<Pmx::CStringT<char>> texts;
            if (!ReadNoteTexts(n, texts) || texts.size() > 4) return false;
            kReleaseNote_s item;
            for (size_t i = 0; i < texts.size(); ++i)
                item.texts[i] = texts[i];
            list.push_back(item);
        }
        answer.releaseNotes = list;
    }
    if (!ReadNoteTexts(data["certificatesToBypass"], answer.certificatesToBypass)) return false;
    if (data["accountText"].isString()) answer.accountText = data["accountText"].asString();
    return true;
}

// The reply of a delivered exchange as one JSON value.
bool ParseEntityReply(const HttpRequestEntity &entity, Json::Value &root) {
    if (!entity.replyData || entity.replyLength <= 0) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const char *begin = reinterpret_cast<const char *>(entity.replyData);
    return Pmx::ParseJson(*reader, begin, begin + entity.replyLength, &root, &errors);
}
} // namespace

bool ReadReleaseNoteReply(const HttpRequestEntity &entity, kReleaseNoteRequestEntity &note) {
    note.success = entity.success;
    note.returnCode = entity.returnCode;
    if (!entity.success) return true;
    Json::Value root;
    // A reply that does not parse whole says nothing, whatever a partial read left in the value.
    const bool coded = ParseEntityReply(entity, root) && root.isObject() && root["code"].isInt();
    if (coded && root["code"].asInt() == 0 && ReadReleaseNoteAnswer(root["data"], note.answer)) return true;
    note.success = 0;
    note.returnCode = coded && root["code"].asInt() != 0 ? root["code"].asInt() : 5002;
    return false;
}

bool BuildReportEntity(const std::string &webDomain, const kWebService_Biz::kSendReportRequestHandler &handler,
                       HttpRequestEntity &entity) {
    if (webDomain.empty()) return false;
    Json::Value root(Json::objectValue);
    Json::Value &texts = root["texts"] = Json::Value(Json::arrayValue);
    for (const auto &t : handler.texts)
        texts.append(t.str());
    Json::Value &list = root["list"] = Json::Value(Json::arrayValue);
    for (const auto &t : handler.list)
        list.append(t.str());
    Json::Value &values = root["values"] = Json::Value(Json::objectValue);
    for (const auto &[k, v] : handler.values)
        values[k.str()] = v.str();
    root["number"] = handler.number;
    root["text10"] = handler.text10.str();
    root["client"] = handler.clientText.str();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string body = Json::writeString(writer, root);
    entity.url = kNet::WithHttpsScheme(webDomain) + "/nws/kr/1.0/kdm/client/report";
    entity.method = kHttpPost;
    entity.SetBody(body.data(), static_cast<int32_t>(body.size()), kBodyJson);
    return true;
}

void ReadReportReply(const HttpRequestEntity &entity, kWebService_Biz::kSendReportRequestHandler &handler) {
    constexpr int32_t kUnusable = 5002;
    handler.success = entity.success;
    handler.returnCode = entity.returnCode;
    if (!entity.success) {
        if (handler.returnCode == 0) handler.returnCode = kUnusable;
        return;
    }
    Json::Value root;
    if (!ParseEntityReply(entity, root) || !root.isObject() || !root["code"].isInt()) {
        handler.returnCode = kUnusable;
        handler.success = 0;
        return;
    }
    handler.returnCode = root["code"].asInt();
}

bool BuildOptionKeysJob(const std::string &webDomain, const std::vector<Pmx::CStringT<char>> &keys, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/profile/options", job)) return false;
    std::string joined;
    for (const auto &k : keys)
        joined += (joined.empty() ? "" : ",") + k.str();
    FormBody(job, {{"keys", joined}});
    return true;
}

bool BuildClientLogsJob(const std::string &webDomain, const Pmx::CStringT<char> &text1,
                        const std::vector<Pmx::CStringT<char>> &files, const Pmx::CStringT<char> &text2, HttpJob &job) {
    if (files.empty() || !PostTo(webDomain, "nws/kr/1.0/kdm/client/logs", job)) return false;
    unsigned char random[12];
    if (RAND_bytes(random, sizeof random) != 1) return false;
    std::string boundary = "krc-log-";
    for (unsigned char c : random)
        boundary += "0123456789abcdef"[c & 15];
    std::string body;
    auto part = [&](const std::string &disposition, const std::string &content) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + content + "\r\n";
    };
    part("name=\"text1\"", text1.str());
    part("name=\"text2\"", text2.str());
    for (const auto &f : files) {
        std::ifstream in(f.str(), std::ios::binary);
        if (!in) return false;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (body.size() + bytes.str().size() > kMaxLogUploadBytes) return false;
        part("name=\"file\"; filename=\"" + PartHeaderText(BaseName(f.str())) + "\"", bytes.str());
    }
    body += "--" + boundary + "--\r\n";
    job.headers.push_back("Content-Type: multipart/form-data; boundary=" + boundary);
    job.body = std::move(body);
    return true;
}

bool BuildFeedbackJob(const std::string &webDomain, const Pmx::CStringT<char> &text, const Pmx::CStringT<char> &extra,
                      int32_t number, const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &fields, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/feedback", job)) return false;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> form{
        {"text", text}, {"extra", extra}, {"number", std::to_string(number)}};
    for (const auto &[name, value] : fields)
        form["field." + name.str()] = value;
    FormBody(job, form);
    return true;
}

namespace {
void PutText(Json::Value &o, const char *name, const SendEmailProto_s::Text &t) {
    if (t) o[name] = t->str();
}
void PutNumber(Json::Value &o, const char *name, const Pmx::OptionalField<int32_t> &n) {
    if (n) o[name] = *n;
}
} // namespace

bool BuildEmailJob(const std::string &webDomain, const SendEmailProto_s &e,
                   const std::vector<Pmx::CStringT<char>> &list, const Pmx::CStringT<char> &context, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/email", job)) return false;
    Json::Value email(Json::objectValue);
    PutNumber(email, "emailTemplateType", e.templateType);
    PutText(email, "emailToAddress", e.emailToAddress);
    PutText(email, "emailToUserId", e.emailToUserId);
    if (e.sharingcontentinfo) {
        Json::Value &o = email["sharingcontentinfo"] = Json::Value(Json::objectValue);
        PutNumber(o, "type", e.sharingcontentinfo->type);
        PutText(o, "fileDownloadUrl", e.sharingcontentinfo->fileDownloadUrl);
    }
    if (e.releasecalendareventinfo) {
        const auto &r = *e.releasecalendareventinfo;
        Json::Value &o = email["releasecalendareventinfo"] = Json::Value(Json::objectValue);
        PutNumber(o, "calendarEventType", r.eventType);
        PutText(o, "creator", r.creator);
        PutText(o, "room", r.room);
        PutText(o, "meetingName", r.meetingName);
        PutText(o, "timeScope", r.timeScope);
        PutText(o, "releaseTime", r.releaseTime);
        PutText(o, "currentCount", r.currentCount);
        PutText(o, "totalCount", r.totalCount);
    }
    if (e.meetingfeedbackinfo) {
        const auto &m = *e.meetingfeedbackinfo;
        Json::Value &o = email["meetingfeedbackinfo"] = Json::Value(Json::objectValue);
        PutText(o, "room", m.room);
        PutText(o, "meetingNumber", m.meetingNumber);
        PutText(o, "krVersion", m.krVersion);
        PutText(o, "krcVersion", m.krcVersion);
    }
    if (e.meetinginviteinfo) {
        const auto &m = *e.meetinginviteinfo;
        Json::Value &o = email["meetinginviteinfo"] = Json::Value(Json::objectValue);
        PutText(o, "meetingId", m.meetingId);
        PutText(o, "inviteEmail", m.inviteEmail);
        PutText(o, "meetingIdHash", m.meetingIdHash);
    }
    if (e.reportroomissuetoitinfo) {
        const auto &r = *e.reportroomissuetoitinfo;
        Json::Value &o = email["reportroomissuetoitinfo"] = Json::Value(Json::objectValue);
        PutText(o, "time", r.time);
        Json::Value &issues = o["issue"] = Json::Value(Json::arrayValue);
        for (const auto &i : r.issues) {
            Json::Value item(Json::objectValue);
            PutNumber(item, "id", i.id);
            PutText(item, "name", i.name);
            issues.append(item);
        }
        PutText(o, "contactEmail", r.contactEmail);
    }
    Json::Value root(Json::objectValue);
    root["email"] = email;
    Json::Value &l = root["list"] = Json::Value(Json::arrayValue);
    for (const auto &t : list)
        l.append(t.str());
    root["context"] = context.str();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    job.headers.push_back("Content-Type: application/json");
    job.body = Json::writeString(writer, root);
    return true;
}

bool BuildBindKeyValueJob(const std::string &webDomain, const Pmx::CStringT<char> &id, int64_t number,
                          const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/kv/bind", job)) return false;
    FormBody(job, {{"id", id}, {"number", std::to_string(number)}, {"key", key}, {"value", value}});
    return true;
}

unsigned SectionEResult(const HttpResult &r, std::map<std::string, std::string> *options, bool *hasOptions) {
    if (hasOptions) *hasOptions = false;
    if (r.curlCode != 0) return static_cast<unsigned>(r.curlCode);
    if (r.httpStatus < 200 || r.httpStatus >= 300) return static_cast<unsigned>(r.httpStatus);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!Pmx::ParseJson(*reader, r.body.data(), r.body.data() + r.body.size(), &root, &errors) || !root.isObject() ||
        !root["code"].isInt())
        return 5002u;
    if (options && root["options"].isObject()) {
        if (hasOptions) *hasOptions = true;
        for (const auto &name : root["options"].getMemberNames())
            if (root["options"][name].isString()) (*options)[name] = root["options"][name].asString();
    }
    return static_cast<unsigned>(root["code"].asInt());
}

bool BuildNewDeviceInfoJob(const std::string &webDomain, const KRNewDeviceInfoRequest_s &request, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/device/new", job)) return false;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> form{{"op", std::to_string(request.opType)}};
    AddDeviceFields(request.info, form);
    AddExtFields(request.extInfo, form);
    FormBody(job, form);
    return true;
}

bool BuildRoomAppsJob(const std::string &webDomain, const std::vector<int32_t> &list, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/room/apps", job)) return false;
    std::string joined;
    for (int32_t n : list)
        joined += (joined.empty() ? "" : ",") + std::to_string(n);
    FormBody(job, {{"list", joined}});
    return true;
}

bool BuildFeatureDataJob(const std::string &webDomain, const KRFeatureDataRequest_s &request, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/feature/data", job)) return false;
    Json::Value root(Json::objectValue);
    Json::Value &items = root["items"] = Json::Value(Json::arrayValue);
    for (const auto &i : request.items) {
        Json::Value item(Json::objectValue);
        if (i.featureId) item["id"] = i.featureId->str();
        if (i.value) item["value"] = i.value->str();
        items.append(item);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    job.headers.push_back("Content-Type: application/json");
    job.body = Json::writeString(writer, root);
    return true;
}

bool BuildCalendarOperationJob(const std::string &webDomain, const KaloStatusReport_s &report, HttpJob &job) {
    if (!PostTo(webDomain, "nws/kr/1.0/kdm/client/calendar/event/op", job)) return false;
    Json::Value root(Json::objectValue);
    if (report.calendarEventOperation) {
        const KaloCalendarEventOperation_s &op = *report.calendarEventOperation;
        Json::Value &o = root["calendarEventOperation"] = Json::Value(Json::objectValue);
        if (op.operation) o["operation"] = static_cast<int32_t>(*op.operation);
        const std::pair<const char *, const Pmx::OptionalField<Pmx::CStringT<char>> *> texts[] = {
            {"text1", &op.text1}, {"text2", &op.text2}, {"text3", &op.text3}, {"text4", &op.text4}};
        for (const auto &[name, field] : texts)
            if (*field) o[name] = (*field)->str();
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    job.headers.push_back("Content-Type: application/json");
    job.body = Json::writeString(writer, root);
    return true;
}

bool BuildRefreshNwsTokenJob(const std::string &webDomain, const std::string &accessToken, HttpJob &job) {
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(webDomain, parts) || parts.scheme != "https") return false;
    if (!kNet::IsSafeHeaderValue(accessToken) || accessToken.find(';') != std::string::npos) return false;
    job.method = "POST";
    job.url = webDomain + "/nws/kr/1.0/kdm/client/device/token/refresh";
    if (!kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) return false;
    job.headers.push_back("Cookie: kak=" + accessToken);
    job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    return true;
}

bool BuildSignInJob(const std::string &webDomain, const std::string &path,
                    const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &form, HttpJob &job) {
    if (!PostTo(webDomain, ("nws/auth/1.0/" + path).c_str(), job)) return false;
    if (!kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) return false;
    FormBody(job, form);
    return true;
}

bool AddSessionCookie(HttpJob &job, const std::string &token) {
    if (token.empty() || !kNet::IsSafeHeaderValue(token) || token.find(';') != std::string::npos ||
        !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url))
        return false;
    job.headers.push_back("Cookie: kak=" + token);
    return true;
}

bool ReadNewDeviceAuth(const std::string &body, std::string &token, int64_t &expiresIn) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
        return false;
    const Json::Value &auth = root["auth"];
    if (!auth.isObject() || !auth["access_token"].isString() || auth["access_token"].asString().empty()) return false;
    token = auth["access_token"].asString();
    // A lifetime beyond a century is no lifetime a token has: taken as absent, like one that is not a number.
    constexpr int64_t kCentury = 100LL * 366 * 24 * 3600;
    expiresIn = Pmx::JsonInt64(auth, "expires_in");
    if (expiresIn > kCentury) expiresIn = 0;
    return true;
}

namespace {
bool ReadData(const std::string &body, Json::Value &data) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
        return false;
    data = root["data"];
    return data.isObject();
}
} // namespace

bool BuildAccountFormJob(const std::string &webDomain, const char *path,
                         const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &form, bool makerOnly, HttpJob &job) {
    if (!PostTo(webDomain, path, job)) return false;
    if (makerOnly && !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) return false;
    FormBody(job, form);
    return true;
}

bool ReadCheckUpdateAnswer(const std::string &body, KaloPresenceCheckUpdateResponse_s &answer) {
    Json::Value data;
    if (!ReadData(body, data) || !data["updateType"].isInt()) return false;
    answer.updateType = data["updateType"].asInt();
    if (data["version"].isString()) answer.version = data["version"].asString();
    if (data["downloadUrl"].isString()) answer.downloadUrl = data["downloadUrl"].asString();
    return true;
}

bool ReadDataToken(const std::string &body, const char *member, std::string &token, const char *numberMember,
                   int *number) {
    Json::Value data;
    if (!ReadData(body, data) || !data[member].isString() || data[member].asString().empty()) return false;
    if (numberMember && !data[numberMember].isNull() && !data[numberMember].isInt()) return false;
    token = data[member].asString();
    if (number) *number = numberMember && data[numberMember].isInt() ? data[numberMember].asInt() : 0;
    return true;
}

void ReadLoginAnswer(const Json::Value &root, LoginResponse_s &out) {
    const Json::Value &user = Pmx::JsonMember(root, "user");
    out.userId = Pmx::JsonText(user, "id");
    out.email = Pmx::JsonText(user, "email");
    out.displayName = Pmx::JsonText(user, "name");
    if (Pmx::JsonMember(user, "sns_type").isInt())
        out.snsType = static_cast<KaloSnsType>(Pmx::JsonInt(user, "sns_type"));
    const Json::Value &mfa = Pmx::JsonMember(root, "mfa");
    if (mfa.isObject()) {
        out.needMfa = 1;
        out.mfa.textE = Pmx::JsonText(mfa, "token");
        out.mfa.textA = Pmx::JsonText(mfa, "target");
        out.mfa.textC = Pmx::JsonText(mfa, "email");
        out.mfa.numberA = Pmx::JsonInt(mfa, "length");
        out.mfa.numberB = Pmx::JsonInt(mfa, "expires_in");
        out.mfa.method = Pmx::JsonInt(mfa, "method");
    }
    const Json::Value &otp = Pmx::JsonMember(root, "otp");
    if (otp.isObject()) {
        out.needOtp = 1;
        out.otpTarget = Pmx::JsonText(otp, "target");
    }
    const Json::Value &accounts = Pmx::JsonMember(root, "accounts");
    if (accounts.isArray())
        for (const Json::Value &a : accounts) {
            LoginAccount_s account;
            account.id = Pmx::JsonText(a, "id");
            if (a.isObject() && a["options"].isObject())
                for (const auto &name : a["options"].getMemberNames())
                    account.options[name] = Pmx::JsonText(a["options"], name.c_str());
            out.accounts.push_back(std::move(account));
        }
}

SignInReplyTexts ReadSignInReplyTexts(const Json::Value &root) {
    SignInReplyTexts texts;
    texts.token = Pmx::JsonText(root, "token");
    const Json::Value &otp = Pmx::JsonMember(root, "otp");
    texts.hasOtp = otp.isObject();
    texts.otpToken = Pmx::JsonText(otp, "token");
    const Json::Value &recaptcha = Pmx::JsonMember(root, "recaptcha");
    texts.hasRecaptcha = recaptcha.isObject();
    texts.recaptchaSession = Pmx::JsonText(recaptcha, "session");
    texts.loginToken = Pmx::JsonText(root, "login_token");
    texts.url = Pmx::JsonText(root, "url");
    return texts;
}

void ReadOAuthCodeAnswer(const Json::Value &root, LoginOAuthResp_s &answer) {
    answer.token = Pmx::JsonText(root, "access_token");
    answer.text2 = Pmx::JsonText(root, "token_type");
    int64_t expiresIn = 0;
    answer.text3 = Pmx::ReadJsonInt64(root, "expires_in", expiresIn) ? Pmx::CStringT<char>(std::to_string(expiresIn))
                                                                     : Pmx::CStringT<char>();
    answer.text4 = Pmx::JsonText(root, "account");
    answer.needRealnameAuth = Pmx::JsonInt(root, "need_realname_auth");
}

RecaptchaInfo_s ReadRecaptcha(const Json::Value &r) {
    RecaptchaInfo_s info;
    info.text1 = Pmx::JsonText(r, "key");
    info.text2 = Pmx::JsonText(r, "image");
    info.value64 = Pmx::JsonInt64(r, "expires_at");
    info.value32 = Pmx::JsonInt(r, "kind");
    return info;
}

} // namespace TX_webservice
