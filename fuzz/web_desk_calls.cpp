// The web facade's calls of workspaces, hot desks, room calendars, calendar tokens and the events service, each
// made from the texts an SDK caller or a room gives it and completed by the web's reply, as the module completes
// it: the request the facade handed over gets the reply's result and body and its completion runs (its reading
// of the reply, then the receiver's post on the web router). One facade keeps its state from call to call.
// The first byte picks the call; the input's lines up to its first zero byte are the call's texts (a list is the
// texts of a line split at ','); the byte after the zero says whether the exchange failed, the rest is the reply.
// Checked: a call hands over at most one request, and says so (true, and the request's id where it gives one);
// a call that hands over nothing returns false; a completion posts at most once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "Util/KRCMeetingItem.h"
#include "WebService/IKRCWebServiceHost.h"
#include "WebService/KRCWebService.h"
#include "webservice/BaseRequest.h"
#include "webservice/ITXWebServiceAPI.h"

namespace {

using Text = Pmx::CStringT<char>;
using TextMap = std::map<Text, Text>;

// The module as the facade sees it: it takes the requests handed over (the target completes them).
class TakingApi final : public TX_webservice::ITXWebServiceAPI {
public:
    void HeartBeat() override {}
    void SetWebDomain(const Text &) override {}
    Text GetWebDomain(bool, bool) const override { return "https://web.example"; }
    void SetTrustedCAFile(const Text &) override {}
    Text GetKaloSessionID() const override { return {}; }
    Text GetNwsAccessToken() const override { return {}; }
    int EmitRequest(TX_webservice::BaseRequest *request, int) override {
        request->requestID = Text("request-" + std::to_string(++m_ids));
        taken.push_back(request);
        return 1;
    }
    bool CancelRequest(const Text &) override { return false; }
    TX_webservice::ITXCrypto *GetCrypto() override { return nullptr; }
    bool Base64Encode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    bool Base64Decode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    void FreeBuffer(void *) override {}
    void SetMQTTSink(TX_webservice::IMQTTSink *, const Text &, const Text &) override {}
    TX_webservice::ITXMQTTChannel *GetMQTTChannel() override { return nullptr; }
    bool EmitEntity(TX_webservice::CallbackableEntity *) override { return false; }
    void SetMakerDevelopmentDomain(const Text &) override {}
    void RegisterWebServiceSink(TX_webservice::ITXWebServiceSink *) override {}
    bool GetKRFeatures(const TX_webservice::KRFeaturesQuery_s &, Text &) override { return false; }
    std::vector<Text> GetBrandingDomains() const override { return {}; }
    bool ReportDeviceStatus(const TX_webservice::KaloDeviceStatusReport_s &, Text &) override { return false; }

    std::vector<TX_webservice::BaseRequest *> taken;

private:
    unsigned m_ids = 0;
};

class Host final : public KRC::IKRCWebServiceHost {
public:
    explicit Host(TakingApi *api) : m_api(api) {}
    IKRCWebServiceHost *ServingHost() override { return this; }
    TX_webservice::ITXWebServiceAPI *GetTXWebService() const override { return m_api; }
    bool RegistersModuleSinks() const override { return false; }
    bool IsPhoneKRC() override { return false; }
    Text GetDeviceID() override { return "device-1"; }
    Text OnGetClientSubAgent() override { return {}; }
    int OnGetDeviceLocale() override { return 0; }
    bool OnQueryWithKeyFromDBForKPController(const Text &, Text &) override { return false; }
    bool OnSetKeyValueToDBForKPController(const Text &, const Text &) override { return false; }
    Text defaultWebDomain() override { return "https://web.example"; }
    bool GetAccountTokens(Text &, Text &) override { return false; }
    void InitWebDomain(const Text &) override {}

private:
    TakingApi *m_api;
};

struct Args {
    std::vector<std::string> lines;
    Text T(size_t i) const { return i < lines.size() ? Text(lines[i]) : Text(); }
    std::vector<Text> List(size_t i) const {
        std::vector<Text> out;
        const std::string line = i < lines.size() ? lines[i] : std::string();
        for (size_t at = 0; at <= line.size() && !line.empty();) {
            const size_t end = std::min(line.find(',', at), line.size());
            out.emplace_back(line.substr(at, end - at));
            at = end + 1;
        }
        return out;
    }
    TextMap Map(size_t i) const {
        TextMap out;
        for (const Text &pair : List(i)) {
            const std::string &s = pair.str();
            const size_t eq = s.find('=');
            out[Text(s.substr(0, eq))] = Text(eq == std::string::npos ? std::string() : s.substr(eq + 1));
        }
        return out;
    }
    int N(size_t i) const { return static_cast<int>(T(i).length() % 4); }
};

// A call, and the id it gives back (empty when it gives none).
using Call = std::function<bool(KRC::KRCWebService &, const Args &, Text &)>;

const std::vector<Call> &Calls() {
    using W = KRC::KRCWebService;
    static const std::vector<Call> *calls = new std::vector<Call>{
        [](W &w, const Args &a, Text &) { return w.GetWorkspaceFeatures(a.T(0)); },
        [](W &w, const Args &a, Text &) { return w.VerifyWorkspaceReservation(a.T(0), a.T(1)); },
        [](W &w, const Args &a, Text &id) {
            KRC::KRCMeetingItem item;
            item.scheduledBy = a.T(2);
            item.roomID = a.T(3);
            item.eventID = a.T(4);
            item.meetingName = a.T(5);
            item.startTime = a.T(6);
            item.endTime = a.T(7);
            item.meetingNumber = a.T(8);
            return w.BindWorkspaceEvent(item, a.T(0), a.T(1), id);
        },
        [](W &w, const Args &, Text &) { return w.HotDeskListEvents(); },
        [](W &w, const Args &a, Text &) { return w.HotDeskBatchListEvents(a.List(0), a.T(1), a.T(2), a.T(3)); },
        [](W &w, const Args &a, Text &) { return w.MyHotDeskReserveEvent(a.T(0), a.T(1), a.T(2), a.Map(3)); },
        [](W &w, const Args &a, Text &) { return w.OtherHotDeskReserveEvent(a.T(0), a.T(1), a.T(2), a.T(3), a.Map(4)); },
        [](W &w, const Args &a, Text &id) {
            return w.HotDeskGetQRCode(static_cast<KRC::KRCGetQRAction>(a.N(0)), a.T(1), a.T(2), a.T(3), a.T(4), id);
        },
        [](W &w, const Args &a, Text &id) { return w.HotDeskGetUserInfos(a.List(0), id); },
        [](W &w, const Args &a, Text &id) {
            return w.HotDeskUpdateEvent(a.T(0), a.T(1), a.T(2), a.T(3), static_cast<KRC::KRCHotDeskUpdateAction>(a.N(4)), id);
        },
        [](W &w, const Args &a, Text &id) { return w.HotDeskDeleteEvent(a.T(0), id); },
        [](W &w, const Args &a, Text &) { return w.KaloCalendarListEvents(a.T(0), a.T(1), a.T(2), a.T(3)); },
        [](W &w, const Args &a, Text &) { return w.KaloCalendarBatchListEvents(a.List(0), a.T(1), a.T(2), a.T(3)); },
        [](W &w, const Args &a, Text &id) {
            return w.KaloCalendarCreateEvent(a.T(0), a.T(1), a.T(2), a.T(3), a.T(4), a.T(5), a.T(6), a.List(7), a.Map(8),
                                             id);
        },
        [](W &w, const Args &a, Text &id) { return w.KaloCalendarDeleteEvent(a.T(0), a.T(1), id); },
        [](W &w, const Args &, Text &) { return w.RequestEWSAccessToken(); },
        [](W &w, const Args &, Text &) { return w.RequestGraphCalendarAccessToken(); },
        [](W &w, const Args &a, Text &) { return w.RequestKaloEventLobbyURL(a.T(0)); },
        [](W &w, const Args &a, Text &) { return w.InvalidateKaloEventXAuthToken(a.T(0)); },
        [](W &w, const Args &a, Text &id) {
            return w.ScheduleMeeting(a.T(0), a.T(1), a.T(2), a.T(3), a.T(4), a.N(5), a.N(6), id);
        },
        [](W &w, const Args &a, Text &id) { return w.DeleteMeeting(a.T(0), id); },
    };
    return *calls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 1) return 0;
    static TakingApi *api = new TakingApi;
    static Host *host = new Host(api);
    static KRC::KRCWebService *facade = new KRC::KRCWebService(nullptr, host);

    const std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    const size_t zero = rest.find('\0');
    const std::string texts = rest.substr(0, zero);
    const bool failed = zero != std::string::npos && zero + 1 < rest.size() && (rest[zero + 1] & 1);
    const std::string reply = zero == std::string::npos || zero + 2 > rest.size() ? std::string() : rest.substr(zero + 2);
    Args args;
    for (size_t at = 0; at <= texts.size();) {
        const size_t end = std::min(texts.find('\n', at), texts.size());
        args.lines.push_back(texts.substr(at, end - at));
        at = end + 1;
    }

    const Call &call = Calls()[data[0] % Calls().size()];
    Text id;
    const bool made = call(*facade, args, id);
    FUZZ_CHECK(api->taken.size() <= 1);
    FUZZ_CHECK(made == !api->taken.empty());
    if (api->taken.empty()) return 0;
    TX_webservice::BaseRequest *request = api->taken.front();
    api->taken.clear();
    FUZZ_CHECK(id.empty() || id == request->requestID);

    request->resultCode = failed ? 28 : 0;
    request->httpStatus = failed ? 0 : 200;
    request->replyBody = Text(reply);
    logging::ScopedLogCapture log;
    if (TX_webservice::BaseRequest *left = request->OnRequestDone()) delete left;
    size_t posts = 0;
    for (const auto &line : log.Lines())
        if (line.text.find("NC_PostNotification: type = ") != std::string::npos) ++posts;
    FUZZ_CHECK(posts <= 1);
    return 0;
}
