// The SDK's consumers of the web's parsed replies: the web-service receiver's completions, each of which converts
// what a module request or handler read from a reply into the values of its key and posts them on the web
// router. The first byte picks the completion, the second whether the completion comes with its request at all
// and whether the exchange failed; then the result code (4 bytes, as the handler carries it) and the reply's body,
// which a request that reads its own reply reads first (ParseReply), as the module has it read before completing.
// The rest of the completions the module calls with the texts it read take the body as those texts, its lines
// as its records (a profile's options, the contacts a search found, a refused certificate, the server addresses
// the module learnt); the module's calls come through the interface it holds the receiver by.
// Checked: a completion posts at most once, only under its own keys, and posts nothing without its request; what
// the receiver deletes is the request it was given (the sanitizers see any other); a scheduled meeting is released
// once; the room listing's next request asks for the page its reply named; a server address read back is the one
// kept, behind "https://"; without a host every question of the module gets the neutral answer.
// The receiver posts on the router the SDK's facade gives it ("webServiceRouter"), where the common service the
// core registers observes its results as in the product: the room's features, the release notes, the room settings,
// the profile amendments and the uploads' ends go on into the common service's readers (the features' payload read
// by the web-service module's parser). Each input starts signed out; checked besides: no answer signs the room in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzRun.h"
#include "Network/KRCConnectionChannel.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebServiceReceiver.h"
#include <webservice/ITXMeetingAPI.h>
#include <webservice/ITXWebServiceAPI.h>
#include <webservice/ProfileResponse.h>

namespace {

using R = KRC::KRCWebServiceReceiver;
using namespace kWebService_Biz;
using namespace KRC;
using TX_webservice::CallbackableEntity;

struct Input {
    bool given = true;
    bool failed = false;
    int32_t code = 0;
    std::string body;
};

// A module entity of the completion's type: abstract ones get the module's two hooks, which no completion calls.
template <typename H> struct Concrete final : H {
    CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
};
template <typename H> H *Make() {
    if constexpr (std::is_abstract_v<H>)
        return new Concrete<H>;
    else
        return new H;
}

// Fills what the transport and the reply left in the request or handler, as the module does before completing.
template <typename H> void Fill(H &h, const Input &in) {
    if constexpr (requires { h.replyBody; h.resultCode; h.ParseReply(); }) {
        h.resultCode = in.failed ? in.code : 0;
        h.replyBody = Pmx::CStringT<char>(in.body);
        h.ParseReply();
    } else if constexpr (requires { h.resultCode; }) {
        h.resultCode = in.code;
    }
    if constexpr (requires { h.returnCode = 0; }) h.returnCode = decltype(h.returnCode)(in.code);
    if constexpr (requires { h.success = 0; }) h.success = in.failed ? 0 : 1;
}

// The room listing's and the connection information's next request, made from what the reply left: the listing
// asks for the page the reply named, and both give the count of what they set.
template <typename H> void NextRequest(const H &h) {
    if constexpr (std::is_same_v<H, TX_webservice::OpenAPIListKaloRoomsRequest> ||
                  std::is_same_v<H, TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest>) {
        TX_webservice::BaseRequest::Params params, headers;
        FUZZ_CHECK(h.CollectParams(params) == static_cast<int>(params.size()));
        FUZZ_CHECK(h.CollectHeaders(headers) == 1 && headers.count("Authorization") == 1);
        if constexpr (std::is_same_v<H, TX_webservice::OpenAPIListKaloRoomsRequest>)
            FUZZ_CHECK(params["page_token"] == h.pageToken);
    }
}

struct Row {
    void (*run)(R &, const Input &);
    std::vector<std::string> keys;
};

template <auto Completion, bool Deletes, typename H> void Run(R &receiver, const Input &in) {
    if (!in.given) {
        (receiver.*Completion)(nullptr);
        return;
    }
    H *h = Make<H>();
    Fill(*h, in);
    NextRequest(*h);
    (receiver.*Completion)(h);
    if constexpr (!Deletes) delete h;
}

template <typename H> H HandlerOf(void (R::*)(H *));
#define ROW(name, deletes, ...)                                                                                        \
    Row {                                                                                                              \
        &Run<&R::name, deletes, std::remove_const_t<decltype(HandlerOf(&R::name))>>,                                   \
            std::vector<std::string>(__VA_ARGS__)                                                                      \
    }

// A completion the module calls with what it read (the request's id, its result, the reply's texts), through the
// interface it holds the receiver by (the receiver itself where it calls the receiver's own member).
#define SINK_ROW_VIA(Interface, call, ...)                                                                             \
    Row {                                                                                                              \
        [](R &r, const Input &in) {                                                                                    \
            if (!in.given) return;                                                                                     \
            const R::Text id("request-1"), body(in.body);                                                              \
            const unsigned code = static_cast<unsigned>(in.code);                                                      \
            (void)body, (void)code;                                                                                    \
            static_cast<Interface &>(r).call;                                                                          \
        },                                                                                                             \
            std::vector<std::string>(__VA_ARGS__)                                                                      \
    }
#define SINK_ROW(call, ...) SINK_ROW_VIA(R, call, __VA_ARGS__)

// The body's lines, at most n of them (the last holds the rest).
std::vector<R::Text> BodyLines(const std::string &body, size_t n) {
    std::vector<R::Text> out;
    size_t start = 0;
    while (out.size() + 1 < n) {
        const size_t nl = body.find('\n', start);
        if (nl == std::string::npos) break;
        out.emplace_back(body.substr(start, nl - start));
        start = nl + 1;
    }
    out.emplace_back(body.substr(std::min(start, body.size())));
    return out;
}

// A profile answer's options: each line "name=value".
struct Profile final : TX_webservice::ITXProfileAccessor {
    std::vector<std::pair<R::Text, R::Text>> options;
    R::Text GetProfileOption(const R::Text &name) const override {
        for (const auto &o : options)
            if (o.first == name) return o.second;
        return R::Text();
    }
};

// A scheduled meeting as the module hands it over: released exactly once by the receiver.
struct Meeting final : TX_webservice::IMeetingObject {
    int64_t number = 0;
    R::Text joinUrl, topic;
    int *released = nullptr;
    int64_t GetMeetingNumber() const override { return number; }
    R::Text GetJoinUrl() const override { return joinUrl; }
    R::Text GetTopic() const override { return topic; }
    void Release() override { ++*released; }
};

void ProfileOptions(R &r, const Input &in) {
    TX_webservice::ProfileResponse_s response;
    Profile profile;
    for (const R::Text &line : BodyLines(in.body, 64)) {
        const size_t eq = line.str().find('=');
        if (eq == std::string::npos) {
            response.optionKeys.push_back(line);
        } else {
            response.optionKeys.emplace_back(line.str().substr(0, eq));
            profile.options.emplace_back(line.str().substr(0, eq), line.str().substr(eq + 1));
        }
    }
    if (in.code & 1) response.profile = &profile;
    r.User_OnGetProfileAsOptionKeys("request-1", in.failed ? static_cast<unsigned>(in.code) : 0, response);
}

void ScheduledMeeting(R &r, const Input &in) {
    const std::vector<R::Text> l = BodyLines(in.body, 3);
    int released = 0;
    Meeting *meeting = new Meeting;
    meeting->number = in.code;
    meeting->joinUrl = l[0];
    meeting->topic = l.size() > 1 ? l[1] : R::Text();
    meeting->released = &released;
    TX_webservice::CommitMeetingResponse_s response;
    response.status = (in.code >> 4) & 1;
    response.meeting = (in.code & 2) ? nullptr : meeting;
    r.SinkScheduleMeeting("request-1", in.failed ? 1 : 0, (in.code & 8) ? nullptr : &response);
    FUZZ_CHECK(released == ((response.meeting && !(in.code & 8)) ? 1 : 0));
    delete meeting;
}

void SearchedUsers(R &r, const Input &in) {
    std::vector<kalo_data::KaloContact_s> contacts;
    // A contact a line, its fields separated by tabs.
    for (const R::Text &line : BodyLines(in.body, 256)) {
        std::string fields = line.str();
        std::replace(fields.begin(), fields.end(), '\t', '\n');
        std::vector<R::Text> f = BodyLines(fields, 9);
        f.resize(9);
        kalo_data::KaloContact_s c;
        c.userId = f[0], c.jid = f[1], c.firstName = f[2], c.lastName = f[3], c.phoneNumber = f[4];
        c.department = f[5], c.email = f[6], c.avatarUrl = f[7], c.jobTitle = f[8];
        contacts.push_back(c);
    }
    r.MSG_OnSearchUser("request-1", static_cast<unsigned>(in.code), contacts);
}

// What the module hands the host and asks of it: the web socket's upgrade and data, a certificate the module
// refused, the proxy's credentials, the device's and the store's answers, and the server addresses the module
// learnt, read back through the getters (each an address the module was given, behind "https://", or empty).
void HostQuestions(R &r, const Input &in) {
    const std::vector<R::Text> l = BodyLines(in.body, 16);
    const R::Text first = l[0];
    kWebService_Biz::kConnectWebSocketRequestParams_ params;
    for (size_t i = 0; i + 1 < l.size(); i += 2) params.headers[l[i]] = l[i + 1];
    TX_webservice::IWebSocketSink &socket = r;
    TX_webservice::IKaloFileServiceSink &files = r;
    TX_webservice::IKaloAppInstance &app = r;
    socket.OnWillConnect(first, params);
    files.MM_OnDownloadProgress(first, static_cast<uint32_t>(in.code), static_cast<uint64_t>(in.code) << 20);
    TX_webservice::VerifyCertEvent_s event;
    for (size_t i = 0; i < l.size() && i < event.texts.size(); ++i) event.texts[i] = l[i];
    event.value = in.code;
    FUZZ_CHECK(!app.VTLS_NotifyCertItemVerifyFailed(event)); // no host to accept it
    std::vector<kalo_data::KaloCertItem_s> certs;
    FUZZ_CHECK(!app.QueryAllTrustedCertsForKPController(certs) && certs.empty());
    FUZZ_CHECK(!app.AddTrustedCertForKPController(kalo_data::KaloCertItem_s()));
    r.PromptToInputUserNamePasswordForProxyServer(first, static_cast<unsigned>(in.code), in.body);
    TX_webservice::SSLVerifyInfo_s ssl;
    r.GetSSLVerifyInfo(ssl);
    FUZZ_CHECK(app.GetClientGUID().empty() && app.GetDeviceLocale() == 0 && r.GetClientSubAgent().empty() &&
               r.GetDeviceType().empty() && r.Get_DeviceName().empty());
    TX_webservice::KRNewDeviceInfoRequest_s device;
    r.KRGetNewDeviceInfo(device);
    R::Text out;
    FUZZ_CHECK(!r.LoadEndPointsFromDBForKPController(first, out) && !r.QueryWithKeyFromDBForKPController(first, out));
    FUZZ_CHECK(!r.StoreEndPointsToDBForKPController(first, in.body) && !r.SetKeyValueToDBForKPController(first, in.body));
    TX_webservice::KaloEndPoints_s points;
    const auto at = [&](size_t i) { return i < l.size() ? l[i] : R::Text(); };
    points.fileServer = at(1), points.alternateFileServer = at(2), points.roomsAlertServer = at(3);
    points.asyncServer = at(4), points.asyncImServer = at(5);
    TX_webservice::KaloProxyEndPoints_s proxy;
    proxy.fileServer = at(6), proxy.alternateFileServer = at(7), proxy.asyncServer = at(8);
    const int reason = (in.code >> 8) & 3;
    r.NotifyEndPointUpdated(reason, points);
    r.NotifyProxyEndPointUpdated(reason, proxy);
    const auto https = [](const R::Text &got, const R::Text &address) {
        FUZZ_CHECK(address.empty() ? got.empty() : got.str() == "https://" + address.str());
    };
    if (reason == 0) {
        https(r.GetKaloRoomsAlertServer(), points.roomsAlertServer);
        https(r.GetAsyncServer(0), points.asyncServer);
        https(r.GetAsyncServer(1), proxy.asyncServer);
        https(r.GetAsyncImServer(), points.asyncImServer);
    }
    const R::Text file = r.GetKaloFileServer(in.code & 1, (in.code >> 1) & 1);
    FUZZ_CHECK(file.str().rfind("https://", 0) == 0 && file.str().back() == '/');
    TX_webservice::ITXWebServiceSink::ReleaseNoteResponse_s notes;
    r.SinkGetReleaseNote(first, in.code, notes);
}

const std::vector<Row> &Rows() {
    static const std::vector<Row> *rows = new std::vector<Row>{
        ROW(KRCSDKForThirdParty_OnExchangeNwsTokenDone, false, {KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone}),
        ROW(KRCSDKForThirdParty_OnRefreshNwsAccessKak, false, {KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak}),
        ROW(KRCSDKForThirdParty_OnRefreshNwsRfsKak, false, {KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak}),
        ROW(KRCSDKForThirdParty_OnRoomConnectionInfoDone, false, {KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone}),
        ROW(KRCSDKForThirdParty_OnReportDeviceInfoDone, false, {KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone}),
        ROW(KRCSDKForThirdParty_OnRemoveDeviceDone, false, {KEY_KRCSDKForThirdParty_OnRemoveDeviceDone}),
        ROW(OnOpenAPIListKaloRoomsDone, true, {KEY_OnOpenAPIListKaloRoomsDone}),
        ROW(OnOpenAPIGetKaloRoomConnectionInfoDone, true, {KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone, KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone}),
        ROW(OnRequestKRHandShakePassiveInfoDone, false, {KEY_OnRequestKRHandShakePassiveInfoDone}),
        ROW(OnRemoteCommandACKDone, false, std::initializer_list<std::string>{}),
        ROW(OnCertWarningTestDone, false, {KEY_OnCertWarningTestDone}),
        ROW(OnUploadFile, true, {KEY_OnUploadFile}),
        ROW(OnUpdateDeviceInfoRequestDone, true, {KEY_OnUpdateDeviceInfoRequestDone}),
        ROW(OnGetKRSettingsFinished, true, {KEY_OnGetKRSettingsFinished}),
        ROW(OnGetPKRPinCodeFinished, true, {KEY_OnGetPKRPinCodeFinished}),
        ROW(OnProfileAmendentRequestDone, true, {KEY_OnProfileAmendentRequestDone}),
        ROW(OnSendReportDone, false, {KEY_OnSendReportFinished}),
        ROW(OnGetWorkspaceFeaturesFinished, true, {KEY_OnGetWorkspaceFeaturesFinished}),
        ROW(OnVerifyWorkspaceReservationFinished, true, {KEY_OnVerifyWorkspaceReservationFinished}),
        ROW(OnBindWorkspaceEventFinished, true, {KEY_OnBindWorkspaceEventFinished}),
        ROW(OnVerifyDeleteWorkspaceEventDone, false, {KEY_OnVerifyWorkspaceEventDeleteFinished}),
        ROW(OnUnbindWorkspaceEventDone, false, {KEY_OnUnBindWorkspaceEventFinished}),
        ROW(OnGetRoomOccupancyStatusEventDone, false, {KEY_OnGetRoomOccupancyStatusFinished}),
        ROW(OnRoomsWorkModeFinished, false, {KEY_OnRoomsWorkModeFinished}),
        ROW(OnHotDeskListEventsFinished, true, {KEY_OnHotDeskListEventsFinished}),
        ROW(OnHotDeskBatchListEventsFinished, true, {KEY_OnHotDeskBatchListEventsFinished}),
        ROW(OnMyHotDeskReserveEventFinished, true, {KEY_OnMyHotDeskReserveEventFinished}),
        ROW(OnOtherHotDeskReserveEventFinished, true, {KEY_OnOtherHotDeskReserveEventFinished}),
        ROW(OnHotDeskGetQRCodeFinished, true, {KEY_OnHotDeskGetQRCodeFinished}),
        ROW(OnHotDeskGetUserInfosFinished, true, {KEY_OnHotDeskGetUserInfosFinished}),
        ROW(OnHotDeskUpdateEventFinished, true, {KEY_OnHotDeskUpdateEventFinished}),
        ROW(OnHotDeskDeleteEventFinished, true, {KEY_OnHotDeskDeleteEventFinished}),
        ROW(RoDoruCalendarListEventsFinished, true, {KEY_RoDoruCalendarListEventsFinished}),
        ROW(RoDoruCalendarBatchListEventsFinished, true, {KEY_RoDoruCalendarBatchListEventsFinished}),
        ROW(RoDoruCalendarCreateEventFinished, true, {KEY_RoDoruCalendarCreateEventFinished}),
        ROW(RoDoruCalendarDeleteEventFinished, true, {KEY_RoDoruCalendarDeleteEventFinished}),
        ROW(OnRequestEWSAccessTokenDone, true, {KEY_OnRequestEWSAccessTokenDone}),
        ROW(OnRequestGraphCalendarAccessTokenDone, true, {KEY_OnRequestGraphCalendarAccessTokenDone}),
        ROW(OnGetKaloEventLobbyURL, true, {KEY_OnGetKaloEventLobbyURL}),
        ROW(OnInvalidateXAuthToken, true, std::initializer_list<std::string>{}),
        ROW(OnReleaseNoteResponse, false, {KEY_OnGetReleaseNoteFinished}),
        SINK_ROW(KaloPresence_OnGetKRFeatures(id, code, body), {KEY_OnGetKRFeatures}),
        SINK_ROW(KaloPresence_OnRefreshNwsToken(id, code), {KEY_OnRefreshNwsAccessToken}),
        SINK_ROW(KaloPresence_OnGetRoomAppsInfo(id, code, body), {KEY_OnGetRoomAppsInfo}),
        SINK_ROW(MM_OnRefreshXmppToken(id, code, body), {KEY_OnRefreshXmppTokenFinished}),
        SINK_ROW(OnServiceAccountGetAccessToken(id, code, body, in.code >> 8), {KEY_OnRequestGoogleCalendarAccessTokenDone}),
        SINK_ROW(SinkDeleteMeeting(id, code, int64_t(in.code) * 1000003, body, 0), {KEY_OnDeleteMeetingFinished}),
        SINK_ROW(OnQuerySSOVanityURL(id, code, body), {KEY_OnQuerySSOVanityURLFinished}),
        SINK_ROW(SinkUpdateLoginToken(body), {KEY_OnUpdateLoginToken}),
        SINK_ROW(SinkDownloadFile(id, body, code), {KEY_OnDownloadingFinished}),
        SINK_ROW_VIA(TX_webservice::IKaloFileServiceSink, MM_OnDownloadFile(id, code, 0, body), {KEY_OnDownloadingFinished}),
        SINK_ROW_VIA(TX_webservice::IWebSocketSink, OnConnect(id, code), {KEY_OnConnect}),
        SINK_ROW_VIA(TX_webservice::IWebSocketSink, OnSend(id, code), {KEY_OnSend}),
        SINK_ROW_VIA(TX_webservice::IWebSocketSink, OnClose(id, code), {KEY_OnClose}),
        SINK_ROW(SinkSendClientLogs(id, code), {KEY_OnSendClientLogsFinished}),
        SINK_ROW(SinkSendFeedback(id, code), {KEY_OnSendFeedbackFinished}),
        SINK_ROW(OnSendEmail(id, code), {KEY_OnSendEmailFinished}),
        SINK_ROW(OnSendReport(id, code), {KEY_OnSendReportFinished}),
        SINK_ROW_VIA(TX_webservice::IPollingServiceSink, Conf_BindKeyValue(id, code), {KEY_OnBindKeyValueFinished}),
        SINK_ROW(SinkRequestMFACode(id, code), {KEY_OnRequestMFACodeFinished}),
        SINK_ROW(SinkRequestResendOTPCode(id, code), {KEY_OnRequestResendOTPCodeFinished}),
        SINK_ROW(KaloPresence_OnNewDeviceInfo(id, code, code >> 16, TX_webservice::KRNwsAuthResponse_s{(code & 1) != 0, in.code}, body, code & 7),
                 {KEY_OnGetNwsAccessToken}),
        SINK_ROW_VIA(TX_webservice::IWebSocketSink, OnDataIndication(id, in.body.data(), static_cast<unsigned>(in.body.size()),
                                  (code & 1) ? TX_webservice::kWebSocketText : TX_webservice::kWebSocketBinary),
                 {KEY_OnDataIndication}),
        SINK_ROW(SinkCheckUpdateForKaloPresence(id, in.code, TX_webservice::KaloPresenceCheckUpdateResponse_s{in.code & 3, body, id}),
                 {KEY_OnCheckUpdateFinished}),
        Row{[](R &r, const Input &in) { if (in.given) ProfileOptions(r, in); }, {KEY_OnGetExtraProfileSettingsFinished}},
        Row{[](R &r, const Input &in) { if (in.given) ScheduledMeeting(r, in); }, {KEY_OnScheduleMeetingFinished}},
        Row{[](R &r, const Input &in) { if (in.given) SearchedUsers(r, in); }, {KEY_OnSearchBuddyOnWebDidFinished}},
        Row{[](R &r, const Input &in) { if (in.given) HostQuestions(r, in); }, std::vector<std::string>{}},
    };
    return *rows;
}

// The keys the receiver posted under, from its own line before each post: the line's head ("KRCSDK: [<object>::
// <method>] ", the object the receiver) and then the notice, never a text the reply carried and another line logs,
// nor a post of the services that observe the router.
std::vector<std::string> PostedKeys(const logging::ScopedLogCapture &log, const R &receiver) {
    std::ostringstream prefix;
    prefix << KRC::MakeKRCLogPrefix(&receiver, "");
    const std::string own = prefix.str().substr(0, prefix.str().find("::") + 2);
    std::vector<std::string> keys;
    const std::string notice = "NC_PostNotification: type = ";
    for (const auto &line : log.Lines()) {
        if (line.text.rfind(own, 0) != 0) continue;
        const size_t head = line.text.find("] ");
        if (head == std::string::npos || line.text.compare(head + 2, notice.size(), notice) != 0) continue;
        keys.push_back(line.text.substr(head + 2 + notice.size()));
    }
    return keys;
}

// The core up as the SDK starts it: the service manager with the common service, which observes the router, and the
// web-service module (its payload parser reads the features the web sends), loaded from the program's folder.
KRC::KRCCommonService &CommonService() {
    static KRC::KRCCommonService *common = [] {
        KRC::KRCServiceManager::SharedInstance();
        std::shared_ptr<KRC::KRCCommonService> shared = KRC::SharedCommonService();
        if (!shared || !KRC::KRCConnectionChannel::GetTXWebService()) {
            std::fprintf(stderr, "the core did not come up (the web-service module is looked for beside the "
                                 "program)\n");
            std::abort();
        }
        return shared.get(); // the manager holds it for the process
    }();
    return *common;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs(); // the settings' protobuf replies: their runtime's own lines
    CommonService();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 6) return 0;
    const Row &row = Rows()[data[0] % Rows().size()];
    Input in;
    in.given = (data[1] & 1) == 0;
    in.failed = (data[1] & 2) != 0;
    std::memcpy(&in.code, data + 2, sizeof in.code);
    in.body.assign(reinterpret_cast<const char *>(data + 6), size - 6);

    static R *receiver = [] {
        auto *r = new R;
        r->SetCenter(KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter"));
        return r;
    }();
    KRC::KRCCommonService &common = CommonService();
    common.GetLoginInfo() = KRC::KRCLoginInfo();
    logging::ScopedLogCapture log;
    row.run(*receiver, in);
    const std::vector<std::string> posted = PostedKeys(log, *receiver);
    FUZZ_CHECK(!common.GetLoginInfo().userProfile.has_value() && common.GetLoginInfo().userProfile->loginToken.empty());
    common.GetLoginInfo() = KRC::KRCLoginInfo();
    FUZZ_CHECK(posted.size() <= 1);
    if (!in.given) FUZZ_CHECK(posted.empty());
    for (const std::string &key : posted)
        FUZZ_CHECK(std::any_of(row.keys.begin(), row.keys.end(), [&](const std::string &k) { return key.rfind(k, 0) == 0; }));
    return 0;
}
