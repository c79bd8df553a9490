// The web replies that the SDK's other web requests read on completion ({"code", "data"} JSON): the
// room directory (add, update, list, personal rooms, room information), the room setup (pairing and
// binding codes, calendars, locations and their trees, assignments), and the calls of the JSON
// request frame (the maker's calendar, calendar access tokens, event links, workspaces and hot desks), and
// the file service's answer to an upload.
// Byte 0 picks the request and whether the transport had already failed; the rest is the body.
// Checked: a failure the transport reported is kept as it came; a body that is not a JSON object with
// an integral "code" is 5002; another code is the result; code 0 is success or, for data the request
// cannot use, 5002; the same body gives the same result again (for a sample of the inputs).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>
#include <pmx/JsonParse.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "WebService/CalendarWebRequests.h"
#include "WebService/KRRoomDirectoryRequests.h"
#include "WebService/KRSetupRequests.h"
#include "WebService/UploadToFileServer.h"
#include "WebService/WorkspaceRequests.h"

namespace {

using namespace TX_webservice;

constexpr int32_t kUnreadable = 5002;
constexpr int32_t kTransportFailure = 28;

using Reader = std::function<int32_t(const std::string &body, bool transportFailed)>;

template <typename R> Reader Read() {
    return [](const std::string &body, bool transportFailed) {
        R r;
        r.resultCode = transportFailed ? kTransportFailure : 0;
        r.replyBody = Pmx::CStringT<char>(body);
        r.ParseReply();
        return r.resultCode;
    };
}

const std::vector<Reader> &Readers() {
    static const std::vector<Reader> all = {
        Read<KRSetup_AddRoomRequest>(),
        Read<KRSetup_UpdateRoomRequest>(),
        Read<KRGetAllRoomsRequest>(),
        Read<ListPersonalKaloRoomsRequest>(),
        Read<KRGetRoomInfoRequest>(),
        Read<KRSetup_QueryWithParingCodeRequest>(),
        Read<KaloPresence_QueryBindingCodeRequest>(),
        Read<KaloPresence_CheckStatusWithBindingCodeRequest>(),
        Read<KRListCalendarRequest>(),
        Read<KRListLocationRequest>(),
        Read<KRAssignCalendarRequest>(),
        Read<KRAssignLocationRequest>(),
        Read<KRGetRoomParentLocationIdRequest>(),
        Read<KRGetLocationInfoRequest>(),
        Read<KaloCalendarListEventsRequest>(),
        Read<KaloCalendarBatchListEventsRequest>(),
        Read<KaloCalendarCreateEventsRequest>(),
        Read<KaloCalendarDeleteEventsRequest>(),
        Read<EWSGetAccessTokenRequest>(),
        Read<GraphGetAccessTokenRequest>(),
        Read<GetKaloEventLobbyUrlRequest>(),
        Read<GetRoDoruEventInvalidateXAuthTokenRequest>(),
        Read<GetWorkspaceFeaturesRequest>(),
        Read<VerifyWorkspaceReservationRequest>(),
        Read<BindWorkspaceEventRequest>(),
        Read<HotDeskListEventsRequest>(),
        Read<HotDeskBatchListEventsRequest>(),
        Read<MyHotDeskReserveEventRequest>(),
        Read<OtherHotDeskReserveEventRequest>(),
        Read<HotDeskGetQRCodeRequest>(),
        Read<HotDeskGetUserInfosRequest>(),
        Read<HotDeskUpdateEventRequest>(),
        Read<HotDeskDeleteEventRequest>(),
        Read<UploadToFileServer>(),
    };
    return all;
}

// The reply's "code" when the body is a JSON object with an integral one.
bool Code(const std::string &body, int32_t &code) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (body.empty() || !Pmx::ParseJson(*reader, body.data(), body.data() + body.size(), &root, &errors) ||
        !root.isObject() || !root["code"].isInt())
        return false;
    code = root["code"].asInt();
    return true;
}

} // namespace

// Malloc stacks of three frames: the JSON library is built without frame pointers, so the fast unwinder
// reads on into its frames' registers, and every input's allocations left new, distinct stacks in the
// sanitizer's store, 8 MB blocks of them (1.8 GB of memory in 15 minutes). A reproducer replays with
// full stacks in the normal suite.
extern "C" const char *__asan_default_options() { return "malloc_context_size=3"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const std::vector<Reader> &readers = Readers();
    const Reader &read = readers[(data[0] & 0x7f) % readers.size()];
    const bool transportFailed = (data[0] & 0x80) != 0;
    const std::string body(reinterpret_cast<const char *>(data + 1), size - 1);
    const int32_t result = read(body, transportFailed);
    // Once more, for a sample of the inputs (picked by their bytes, so that a run meets the same ones).
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    if (h % 8 == 0) FUZZ_CHECK(read(body, transportFailed) == result);
    int32_t code = 0;
    if (transportFailed) {
        FUZZ_CHECK(result == kTransportFailure);
    } else if (!Code(body, code)) {
        FUZZ_CHECK(result == kUnreadable);
    } else if (code != 0) {
        FUZZ_CHECK(result == code);
    } else {
        FUZZ_CHECK(result == 0 || result == kUnreadable);
    }
    return 0;
}
