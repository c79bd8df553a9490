// The SDK's consumers of the web's parsed replies: the web-service receiver's completions, each of which converts
// what a module request or handler read from a reply into the values of its key and posts them on the web
// router. The first byte picks the completion, the second whether the completion comes with its request at all
// and whether the exchange failed; then the result code (4 bytes, as the handler carries it) and the reply's body,
// which a request that reads its own reply reads first (ParseReply), as the module has it read before completing.
// The rest of the completions the module calls with the texts it read take the body as those texts.
// Checked: a completion posts at most once, only under its own keys, and posts nothing without its request; what
// the receiver deletes is the request it was given (the sanitizers see any other); the room listing's next request
// asks for the page its reply named.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include <pmx/Logging.h>

#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzRun.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebServiceReceiver.h"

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

// A completion the module calls with what it read (the request's id, its result, the reply's texts).
#define SINK_ROW(call, ...)                                                                                            \
    Row {                                                                                                              \
        [](R &r, const Input &in) {                                                                                    \
            if (!in.given) return;                                                                                     \
            const R::Text id("request-1"), body(in.body);                                                              \
            const unsigned code = static_cast<unsigned>(in.code);                                                      \
            (void)body, (void)code;                                                                                    \
            r.call;                                                                                                    \
        },                                                                                                             \
            std::vector<std::string>(__VA_ARGS__)                                                                      \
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
        SINK_ROW(MM_OnDownloadFile(id, code, 0, body), {KEY_OnDownloadingFinished}),
        SINK_ROW(OnConnect(id, code), {KEY_OnConnect}),
        SINK_ROW(OnSend(id, code), {KEY_OnSend}),
        SINK_ROW(OnClose(id, code), {KEY_OnClose}),
        SINK_ROW(SinkSendClientLogs(id, code), {KEY_OnSendClientLogsFinished}),
        SINK_ROW(SinkSendFeedback(id, code), {KEY_OnSendFeedbackFinished}),
        SINK_ROW(OnSendEmail(id, code), {KEY_OnSendEmailFinished}),
        SINK_ROW(OnSendReport(id, code), {KEY_OnSendReportFinished}),
        SINK_ROW(Conf_BindKeyValue(id, code), {KEY_OnBindKeyValueFinished}),
        SINK_ROW(SinkRequestMFACode(id, code), {KEY_OnRequestMFACodeFinished}),
        SINK_ROW(SinkRequestResendOTPCode(id, code), {KEY_OnRequestResendOTPCodeFinished}),
    };
    return *rows;
}

// The keys the receiver posted under, from its own line before each post.
std::vector<std::string> PostedKeys(const logging::ScopedLogCapture &log) {
    std::vector<std::string> keys;
    const std::string head = "NC_PostNotification: type = ";
    for (const auto &line : log.Lines()) {
        const size_t at = line.text.find(head);
        if (at != std::string::npos) keys.push_back(line.text.substr(at + head.size()));
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs(); // the settings' protobuf replies: their runtime's own lines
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

    static KRC::KRCNotificationCenter *center = new KRC::KRCNotificationCenter("webServiceRouter");
    static R *receiver = [] {
        auto *r = new R;
        r->SetCenter(center);
        return r;
    }();
    logging::ScopedLogCapture log;
    row.run(*receiver, in);
    const std::vector<std::string> posted = PostedKeys(log);
    FUZZ_CHECK(posted.size() <= 1);
    if (!in.given) FUZZ_CHECK(posted.empty());
    for (const std::string &key : posted)
        FUZZ_CHECK(std::any_of(row.keys.begin(), row.keys.end(), [&](const std::string &k) { return key.rfind(k, 0) == 0; }));
    return 0;
}
