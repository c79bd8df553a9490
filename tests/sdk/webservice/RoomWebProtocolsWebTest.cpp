// The room web service's calls that no facade operation asks for (hot desks, address and key,
// whiteboard and device-management token, room features, the third-party meeting report) against
// the fake web. Each family is one table of calls crossed with the standard failures; a call's
// handler completion records its outcome under the call's name, as a router post would. Then what
// the web got, the replies' edge cases, and the room web service's own frame.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmx/Time.h>
#include <webservice/Callbackable.h>

#include <httplib.h>
#include <json/json.h>

#include "KaloPresence/rooms.pb.h"
#include "WebCallTable.h"
#include "WebService/KRWebService.h"
#include "meeting.pb.h"

using namespace webtest;
using namespace kWebService_Biz;
using Text = Pmx::CStringT<char>;

namespace room_web_protocols_web_test {

namespace webapp = com::tarnix::webapp::proto;
namespace proto = us::kalo::web::kr::proto;

// The completion of one call: reads the handler's outcome into the recorder under the call's name.
template <class H> struct Outcome {
    // Borrowed, like key: Emit points it at the caller's recorder, which must live as long as
    // completions can come. The keys passed in are string literals, so they need no copy.
    PostRecorder *recorder = nullptr;
    const char *key = nullptr;
    // Turns the finished handler into the number the table compares. It is a function because not
    // every call keeps its result in returnCode. Both this and summary must be set before the
    // handler is sent, since Done calls them without a check and an empty std::function throws.
    std::function<unsigned(H *)> code;
    std::function<std::string(H *)> summary;
    // Reads code and summary while the handler is still there and hands the recorder plain values,
    // so nothing in the recorder refers back to the handler after the completion.
    void Done(H *h) { recorder->Add(key, code(h), summary(h)); }
};

// The code function for calls whose whole result is in returnCode. The cast follows the unsigned
// codes of the table, so a negative code would show up as a very large number rather than as a
// small failure.
template <class H> unsigned ReturnCode(H *h) { return static_cast<unsigned>(h->returnCode); }

// Emits one call of the room web service with a handler filled by fill; the completion's target
// lives in keep until the test ends.
template <class H>
bool Emit(WebEnv &env, PostRecorder &rec, std::deque<std::shared_ptr<void>> &keep, const char *key,
          bool (KRWebService::*op)(H *), const std::function<void(H &)> &fill, std::function<unsigned(H *)> code,
          std::function<std::string(H *)> summary) {
    auto outcome = std::make_shared<Outcome<H>>();
    outcome->recorder = &rec;
    outcome->key = key;
    outcome->code = std::move(code);
    outcome->summary = std::move(summary);
    // The handler gets just a raw pointer to the outcome, so this entry is what keeps it alive
    // after Emit returns. Without it a later completion would run on a destroyed object.
    // shared_ptr<void> keeps the deleter of the real type, which lets outcomes for different
    // handler types share one container.
    keep.push_back(outcome);
    auto *h = new TX_webservice::Callbackable<Outcome<H>, H>();
    // Target object and member function form one pair and are both set before the call goes out,
    // because the completion needs them as soon as the exchange ends.
    h->boundProtocol = outcome.get();
    h->boundParser = &Outcome<H>::Done;
    // A new handler starts without a reference: the direct tests below read refCount 1 after a
    // single AddRef. Emit holds its own reference across the call so that a refused call does not
    // leave h dangling before the Release below.
    h->AddRef();
    // A null fill means the request goes out with its default values, as the desk events row does;
    // calling an empty std::function would throw.
    if (fill) fill(*h);
    const bool sent = (env.roomWeb().*op)(h);
    // Gives up Emit's reference. After a refusal this was the last one and the handler is gone;
    // after a send the exchange holds what it needs. Either way h must not be touched from here
    // on, which is why the outcome is read in Done and not here.
    h->Release();
    return sent;
}

// One handler for a direct check: bound to a counter; the test's reference ends with the object.
template <class H> struct Direct {
    // Counts completions instead of recording them. The results stay in the handler, where the
    // test reads them through h after Run.
    struct Waiter {
        int done = 0;
        void Done(H *) { ++done; }
    };
    Direct() {
        h = new TX_webservice::Callbackable<Waiter, H>();
        h->boundProtocol = &waiter;
        h->boundParser = &Waiter::Done;
        h->AddRef();
    }
    // Drops the test's reference, so the outputs in h can be read up to the end of the enclosing
    // block and no longer.
    ~Direct() { h->Release(); }
    // Returns false at once when the service refuses the call, without waiting; otherwise it waits
    // for the completion. True therefore means "sent and finished", not "succeeded": a call
    // answered with 404 still returns true. The counter is not reset, so each Direct serves one
    // Run; a second would find done at 1 and not wait.
    bool Run(WebEnv &env, bool (KRWebService::*op)(H *)) {
        if (!(env.roomWeb().*op)(h)) return false;
        return krctest::RunUntil([&] { return waiter.done > 0; });
    }
    // The handler holds this member's address, and the destructor releases h, so a Direct must
    // stay where it was built and must not be copied.
    Waiter waiter;
    TX_webservice::Callbackable<Waiter, H> *h;
};

// Flattens events into one comparable text. The private and all-day flags stand side by side
// without a separator: "desk-ev-1:tag-1:10:1:user-7:[read][write];" is a private event that is not
// all-day, with check-in status "1". An event with nothing but an id becomes "desk-ev-3::00:::;".
std::string Events(const std::vector<TX_webservice::KaloCalendarEvent_s> &events) {
    std::string s;
    for (const auto &e : events) {
        s += e.eventId.str() + ":" + e.etag.str() + ":" + std::to_string(e.privateEvent) + std::to_string(e.allDay) +
             ":" + e.checkInStatus.str() + ":" + e.eventUserId.str() + ":";
        // Each right gets its own brackets so that an empty entry shows as "[]" and differs from
        // having no entry.
        for (const auto &r : e.effectiveRights)
            s += "[" + r.str() + "]";
        s += ";";
    }
    return s;
}

// The decoded name/value pairs of a raw query text.
std::vector<std::pair<std::string, std::string>> QueryValues(const std::string &query) {
    // A vector of pairs, not a map, so the order of the parameters and repeated names survive.
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        // The last part has no "&" after it. Setting end to the size makes start one past the size
        // below, which ends the loop. A trailing "&" leaves start equal to the size and adds no
        // empty pair.
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        // The text is cut at "&" and at the first "=" before anything is decoded, so an encoded
        // "%26" or "%3D" stays inside its value. For "limit=100" eq is 5, which gives "limit" and
        // "100".
        const size_t eq = part.find('=');
        std::string name, value;
        // Without "=", eq is npos and substr(0, npos) takes the whole part as the name; the value
        // then stays empty.
        kNet::PercentDecode(part.substr(0, eq), name);
        if (eq != std::string::npos) kNet::PercentDecode(part.substr(eq + 1), value);
        out.emplace_back(name, value);
        start = end + 1;
    }
    return out;
}

// Prints an absent field as "-", so the summaries tell "not in the reply" from a 0 that was sent.
std::string Opt(const Pmx::OptionalField<int32_t> &v) { return v ? std::to_string(*v) : "-"; }

// Every test gets a fresh environment with its own fake web, so request counts and routes do not
// carry over from one test to the next. Within one test they do add up, which the blocks below
// have to allow for.
struct RoomWeb : testing::Test {
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use env
        // without checking it again.
        ASSERT_TRUE(env.ok()) << env.error();
        ASSERT_NE(env.facade()->GetTXWebService(), nullptr);
    }
    // The account's whiteboard service on the web the call goes to (the table moves the domain).
    static void WhiteBoardOnCurrentDomain(WebEnv &e) {
        // The domain is read at the moment of the call, which is why rows call this in their own
        // lambda instead of once before the table. The first token is the conference one and the
        // second the client one; their texts differ so that header and log checks can tell them
        // apart.
        e.api()->SetCloudWBService(e.api()->GetWebDomain(false, false), Pmx::CSensitiveStringT<char>("conf-wb-token"),
                                   Pmx::CSensitiveStringT<char>("client-wb-token"));
    }
    // Must be declared before rec, which is initialised from env.router(). Members are destroyed
    // in reverse order, so the kept outcomes go first, then the recorder they point to, then the
    // environment.
    WebEnv env;
    PostRecorder rec{env.router()};
    std::deque<std::shared_ptr<void>> keep;
};

TEST_F(RoomWeb, HotDeskCallsEndWithTheCodeOfEachFailure) {
    using namespace fakeweb::path;
    // A row gives a title, the web path, the name the outcome is recorded under, the lambda that
    // sends the call and the summary expected on success. The recorded name and the key handed to
    // Emit have to be the same text, or the outcome lands under a name the row does not ask for.
    std::vector<WebCall> calls = {
        {"desk data", kHotDeskData, "RequestGetHotDeskData", true,
         [this](WebEnv &e) {
             // The lambda captures the fixture for rec and keep, but sends through the environment
             // it is given.
             return Emit<kKRGetHotDeskDataHandler>(
                 e, rec, keep, "RequestGetHotDeskData", &KRWebService::RequestGetHotDeskData,
                 [](kKRGetHotDeskDataHandler &h) {
                     h.request.deviceId = "dev-1";
                     h.request.keys = "k1";
                     h.request.deskFeatureKeys = {Text("a"), Text("b")};
                 },
                 ReturnCode<kKRGetHotDeskDataHandler>,
                 [](kKRGetHotDeskDataHandler *h) {
                     // The expected "k1|2|desk-of-dev-1|2|60|1|120|1|-|11010" reads: keys, two
                     // feature keys, room name, cap name "2", a check-in TTL of 60, a calendar, at
                     // most 120 to reserve, approval on, no reserve info. The last group is status
                     // 1, prior check-in time 10, auto-release present (1) and the
                     // recurring-meeting count absent (0), written without separators.
                     const auto &r = h->response;
                     const auto &f = r.checkInOutFeature;
                     return r.keys.str() + "|" + std::to_string(r.deskFeatureKeys.size()) + "|" +
                            r.roomName.value_or(Text()).str() + "|" + r.capName.value_or(Text()).str() + "|" +
                            Opt(r.checkInInfoTtl) + "|" + Opt(r.hasCalendar) + "|" + Opt(r.maxReserveDuration) + "|" +
                            Opt(r.enableReservationRequestApproval) + "|" + (r.reserveInfo ? "info" : "-") + "|" +
                            (f ? std::to_string(f->status.value_or(false)) + Opt(f->timeForPriorCheckIn) +
                                     std::to_string(f->enableAutoRelease.has_value()) +
                                     std::to_string(f->countForReleaseRecurringMeetings.has_value())
                               : "-");
                 });
         },
         "k1|2|desk-of-dev-1|2|60|1|120|1|-|11010", ""},
        {"desk events", kHotDeskEvents, "RequestGetHotDeskCalendarEvents", true,
         [this](WebEnv &e) {
             return Emit<kKRGetHotDeskCalendarEventsHandler>(
                 e, rec, keep, "RequestGetHotDeskCalendarEvents", &KRWebService::RequestGetHotDeskCalendarEvents,
                 nullptr, ReturnCode<kKRGetHotDeskCalendarEventsHandler>, [](kKRGetHotDeskCalendarEventsHandler *h) {
                     // The text before the first "|" is the reply's error message, empty on
                     // success, so the expected summary starts with the separator.
                     return h->response.errorMessage.str() + "|" + Events(h->response.events);
                 });
         },
         "|desk-ev-1:tag-1:10:1:user-7:[read][write];desk-ev-3::00:::;", ""},
        {"reserve", kHotDeskReserve, "RequestReserveHotDeskEvent", true,
         [this](WebEnv &e) {
             return Emit<kKRReserveHotDeskEventHandler>(
                 e, rec, keep, "RequestReserveHotDeskEvent", &KRWebService::RequestReserveHotDeskEvent,
                 [](kKRReserveHotDeskEventHandler &h) {
                     h.request.startTime = "2026-12-18T09:00:00+01:00";
                     h.request.endTime = "2026-12-18T10:00:00+01:00";
                 },
                 ReturnCode<kKRReserveHotDeskEventHandler>,
                 [](kKRReserveHotDeskEventHandler *h) { return h->response.errorMessage.str(); });
         },
         "", ""},
        {"delete", kHotDeskDelete, "RequestDeleteHotDeskEvent", true,
         [this](WebEnv &e) {
             return Emit<kKRDeleteHotDeskEventHandler>(
                 e, rec, keep, "RequestDeleteHotDeskEvent", &KRWebService::RequestDeleteHotDeskEvent,
                 [](kKRDeleteHotDeskEventHandler &h) { h.request.eventId = "desk-ev-1"; },
                 ReturnCode<kKRDeleteHotDeskEventHandler>,
                 [](kKRDeleteHotDeskEventHandler *h) { return h->response.errorMessage.str(); });
         },
         "", ""},
    };
    RunWebCallTable(env, rec, calls);
}

TEST_F(RoomWeb, AddressAndKeyCallsEndWithTheCodeOfEachFailure) {
    using namespace fakeweb::path;
    // Opened before the table runs so that the checks after it cover the log lines of every row
    // and every failure, not just of the last call.
    logging::ScopedLogCapture log;
    std::vector<WebCall> calls = {
        {"address update", kUpdateAddress, "UpdateAddress", true,
         [this](WebEnv &e) {
             return Emit<kKRUpdateAddressRequestHandler>(
                 e, rec, keep, "UpdateAddress", &KRWebService::UpdateAddress,
                 [](kKRUpdateAddressRequestHandler &h) {
                     h.ip = "10.0.0.5";
                     h.schema = "https://";
                     h.port = 8443;
                     h.fp = "AB:CD";
                     h.ipList = {Text("10.0.0.5"), Text("fe80::1")};
                     // Planted so that the summary shows whether the reply was taken: success
                     // replaces it with the echoed address, while a failed call has to leave
                     // "kept|00|0|", that is the old address, no tokens, no keys and no audience.
                     h.address = "kept";
                 },
                 ReturnCode<kKRUpdateAddressRequestHandler>,
                 [](kKRUpdateAddressRequestHandler *h) {
                     // Tokens are reduced to one digit each for "has some text", so the summary
                     // does not depend on the issued values. "|11|1|2" then means both tokens
                     // present, one key, and a first audience of "2".
                     return h->address.str() + "|" + std::to_string(h->roomToken.length() > 0) +
                            std::to_string(h->limitedToken.length() > 0) + "|" + std::to_string(h->keys.size()) + "|" +
                            (h->audiences.empty() ? "" : h->audiences[0].str());
                 });
         },
         "https://10.0.0.5:8443|11|1|2", "kept|00|0|", std::nullopt, std::nullopt, 100u},
        {"public key upload", kUploadPublicKey, "UploadPublicKey", true,
         [this](WebEnv &e) {
             return Emit<kKRUploadPublicKeyRequestHandler>(
                 e, rec, keep, "UploadPublicKey", &KRWebService::UploadPublicKey,
                 [](kKRUploadPublicKeyRequestHandler &h) {
                     h.publicKey = "cHVibGljLWtleQ";
                     h.encryptInfo = "RSA256";
                 },
                 ReturnCode<kKRUploadPublicKeyRequestHandler>,
                 [](kKRUploadPublicKeyRequestHandler *h) { return std::to_string(h->success); });
         },
         "1", ""},
    };
    RunWebCallTable(env, rec, calls);
    // The web issues these tokens itself, so the environment has to do the comparison; the
    // fingerprint below is this test's own input and can be searched for directly.
    EXPECT_FALSE(env.LogShowsIssuedToken(log)) << "a room token was logged";
    EXPECT_FALSE(log.Contains("AB:CD")) << "the fingerprint was logged";
}

TEST_F(RoomWeb, WhiteBoardAndDeviceManagementCallsEndWithTheCodeOfEachFailure) {
    using namespace fakeweb::path;
    logging::ScopedLogCapture log;
    std::vector<WebCall> calls = {
        {"whiteboard document id", kWhiteBoardLicenseDocuments, "GetCloudWBDocId", true,
         [this](WebEnv &e) {
             WhiteBoardOnCurrentDomain(e);
             return Emit<kCloudWBDocIdRequestHandler>(
                 e, rec, keep, "GetCloudWBDocId", &KRWebService::GetCloudWBDocId,
                 [](kCloudWBDocIdRequestHandler &h) {
                     // Uses the name of the header that carries the service's client token, so the
                     // call has to cope with a clash; what the web then receives is checked in
                     // WhiteBoardCallsNeedTheServiceAndTheirToken.
                     h.extraHeaders["km_wb_client_kak"] = "not-this";
                     h.extraHeaders["X-Trace"] = "t1";
                     // Stays in place on each failure and is replaced by "doc-1" on success.
                     h.docId = "kept";
                 },
                 ReturnCode<kCloudWBDocIdRequestHandler>,
                 [](kCloudWBDocIdRequestHandler *h) { return h->docId.str(); });
         },
         "doc-1", "kept"},
        {"device-management token", kKdmRefreshToken, "GetRefreshTokenWithKDMToken", true,
         [this](WebEnv &e) {
             WhiteBoardOnCurrentDomain(e);
             return Emit<kRefreshTokenWithKDMTokenRequestHandler>(
                 e, rec, keep, "GetRefreshTokenWithKDMToken", &KRWebService::GetRefreshTokenWithKDMToken,
                 [](kRefreshTokenWithKDMTokenRequestHandler &h) {
                     h.kdmToken = "kdm-secret-1";
                     h.kaloToken = "kalo-secret-1";
                 },
                 // The web's own result travels in the handler's result and a reply that does not
                 // decode in returnCode; a failed exchange shows only as success 0 (reported as 1).
                 [](kRefreshTokenWithKDMTokenRequestHandler *h) {
                     // The order matters. A nonzero returnCode wins, which gives 6 for a reply
                     // that does not decode. Then success decides: 0 gives 1, and otherwise the
                     // web's own result is reported, 0 included. Reading result first would show a
                     // failed exchange as whatever result held before.
                     if (h->returnCode) return static_cast<unsigned>(h->returnCode);
                     return h->success ? static_cast<unsigned>(h->result) : 1u;
                 },
                 [](kRefreshTokenWithKDMTokenRequestHandler *h) {
                     std::string s = std::to_string(h->newKaloToken.length() > 0) + "|";
                     // A missing value prints as "absent" and an empty one as nothing, so
                     // "region=eu;flag=absent;" shows that the second option came without a value.
                     for (const auto &o : h->options)
                         s += o.key.value_or(Text()).str() + "=" + (o.value ? o.value->str() : "absent") + ";";
                     return s;
                 });
         },
         "1|region=eu;flag=absent;", "0|", std::nullopt, std::nullopt, 6u, 1u},
        {"whiteboard owner by e-mail", kWhiteBoardSend, "RequestChangeWhiteBoardOwnerByEmail", true,
         [this](WebEnv &e) {
             WhiteBoardOnCurrentDomain(e);
             return Emit<kKRChangeWhiteBoardOwnerByEmailRequestHandler>(
                 e, rec, keep, "RequestChangeWhiteBoardOwnerByEmail",
                 &KRWebService::RequestChangeWhiteBoardOwnerByEmail,
                 [](kKRChangeWhiteBoardOwnerByEmailRequestHandler &h) {
                     h.request.claimUserJid = "ann@localhost";
                     h.request.docName = "Plan";
                     h.request.docId = kWhiteBoardDocId;
                     // Selects the conference token set by WhiteBoardOnCurrentDomain; with the
                     // flag off the call needs a ptWBToken from the caller instead.
                     h.request.useConfWBToken = true;
                 },
                 ReturnCode<kKRChangeWhiteBoardOwnerByEmailRequestHandler>,
                 [](kKRChangeWhiteBoardOwnerByEmailRequestHandler *h) { return std::to_string(h->httpResponseCode); });
         },
         // The reply's body is not read: a refusal or a malformed body inside a 200 is the web's affair.
         "200", "", std::nullopt, 0u, 0u},
        {"whiteboard owner by QR", kWhiteBoardOwner, "RequestChangeWhiteBoardOwnerByQR", true,
         [this](WebEnv &e) {
             WhiteBoardOnCurrentDomain(e);
             return Emit<kKRChangeWhiteBoardOwnerByQRRequestHandler>(
                 e, rec, keep, "RequestChangeWhiteBoardOwnerByQR", &KRWebService::RequestChangeWhiteBoardOwnerByQR,
                 [](kKRChangeWhiteBoardOwnerByQRRequestHandler &h) {
                     h.request.meetingId = "m-1";
                     h.request.docId = kWhiteBoardDocId;
                 },
                 // The owner changed only when the reply says so: a body that says nothing is 5002.
                 [](kKRChangeWhiteBoardOwnerByQRRequestHandler *h) {
                     // Checked from the strongest statement down: a nonzero returnCode, then the
                     // reply's own success, then the web's error code. An isSucc reply counts as 0
                     // even if it also carries an error code, and a reply with neither success nor
                     // code must not pass as 0.
                     if (h->returnCode) return static_cast<unsigned>(h->returnCode);
                     if (h->response.isSucc) return 0u;
                     return h->response.errorCode ? h->response.errorCode : 5002u;
                 },
                 [](kKRChangeWhiteBoardOwnerByQRRequestHandler *h) {
                     return std::to_string(h->response.isSucc) + "|" + h->response.errorMsg.str();
                 });
         },
         "1|owner changed", ""},
    };
    RunWebCallTable(env, rec, calls);
    EXPECT_FALSE(env.LogShowsIssuedToken(log)) << "a session token was logged";
    // These are the texts this test handed in: two through the token handler and two through the
    // whiteboard service. The log must hold none of them after any row, failures included.
    for (const char *secret : {"kdm-secret-1", "kalo-secret-1", "conf-wb-token", "client-wb-token"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(RoomWeb, RoomFeatureCallsEndWithTheCodeOfEachFailure) {
    using namespace fakeweb::path;
    logging::ScopedLogCapture log;
    std::vector<WebCall> calls = {
        {"bio gallery", kBioGallery, "GetBioGallery", true,
         [this](WebEnv &e) {
             return Emit<kKRGetBioGalleryRequestHandler>(
                 e, rec, keep, "GetBioGallery", &KRWebService::GetBioGallery,
                 [](kKRGetBioGalleryRequestHandler &h) {
                     h.request.type = 1;
                     h.request.version = "v2";
                     h.request.reqEvent = 4;
                     // One entry with an id, two feature values and a score. The score goes with
                     // type 1, which this request uses; the later request test shows it left out
                     // for another type.
                     h.request.verifyItems = {{Text("fc-1"), {0.5f, 0.25f}, 0.75f}};
                 },
                 ReturnCode<kKRGetBioGalleryRequestHandler>,
                 [](kKRGetBioGalleryRequestHandler *h) {
                     const auto &r = h->response;
                     // "1|v2|5|2|-|1|fc-1:2;" reads as type 1, version v2, response event 5, two
                     // invitees, no unavailable amount in the reply, download allowed, and item
                     // fc-1 with two values. After a failure each optional field is absent, which
                     // gives "-||-|-|-|-|".
                     std::string s = Opt(r.params.type) + "|" + r.params.version.value_or(Text()).str() + "|" +
                                     Opt(r.params.resEvent) + "|" + Opt(r.meetingInviteeAmount) + "|" +
                                     Opt(r.galleryUnavailableAmount) + "|" + Opt(r.canDownloadFeatureCode) + "|";
                     // Prints how many values an item has, not the floats, so the comparison does
                     // not depend on how they are formatted.
                     for (const auto &i : r.items)
                         s += i.featureCodeId.value_or(Text()).str() + ":" + std::to_string(i.values.size()) + ";";
                     return s;
                 });
         },
         "1|v2|5|2|-|1|fc-1:2;", "-||-|-|-|-|"},
        {"feature geofence", kFeatureGeofence, "QueryFeatureGeofence", true,
         [this](WebEnv &e) {
             return Emit<kKRQueryFeatureGeofenceRequestHandler>(
                 e, rec, keep, "QueryFeatureGeofence", &KRWebService::QueryFeatureGeofence,
                 [](kKRQueryFeatureGeofenceRequestHandler &h) {
                     h.request.featureIds = {Text("a"), Text("b")};
                 },
                 ReturnCode<kKRQueryFeatureGeofenceRequestHandler>,
                 [](kKRQueryFeatureGeofenceRequestHandler *h) {
                     std::string s;
                     // The expected "a=on;b=off;" relies on the container giving "a" before "b".
                     for (const auto &[k, v] : h->response.options)
                         s += k.str() + "=" + v.str() + ";";
                     return s;
                 });
         },
         "a=on;b=off;", ""},
        {"Plexaro token", kPlexaroVerify, "VerifyPlexaroToken", true,
         [this](WebEnv &e) {
             return Emit<kKRVerifyPlexaroTokenHandler>(
                 e, rec, keep, "VerifyPlexaroToken", &KRWebService::VerifyPlexaroToken,
                 [](kKRVerifyPlexaroTokenHandler &h) { h.request.token = "plexaro-secret-1"; },
                 // The web's verdict is the response's result; the exchange's stays in returnCode.
                 [](kKRVerifyPlexaroTokenHandler *h) {
                     // The exchange's code comes first because response.result says nothing useful
                     // when no verdict arrived; with returnCode 0 the verdict is the outcome.
                     return static_cast<unsigned>(h->returnCode ? h->returnCode : h->response.result);
                 },
                 [](kKRVerifyPlexaroTokenHandler *h) { return std::to_string(h->success); });
         },
         "1", ""},
    };
    RunWebCallTable(env, rec, calls);
    EXPECT_FALSE(log.Contains("plexaro-secret-1"));
}

TEST_F(RoomWeb, ThirdPartyMeetingReportEndsWithTheCodeOfEachFailure) {
    using namespace fakeweb::path;
    std::vector<WebCall> calls = {
        {"third-party meeting report", kStatisticalReport, "StatisticalReport", true,
         [this](WebEnv &e) {
             return Emit<kKRStatisticalReportHandler>(
                 e, rec, keep, "StatisticalReport", &KRWebService::StatisticalReport,
                 [](kKRStatisticalReportHandler &h) {
                     h.request.event = KRStatisticalEventThirdPartyMeeting;
                     KRStatisticalThirdPartyMeetingData m;
                     m.meetingType = 1;
                     // The event and its data go together: with the event set but this field empty
                     // the request is not built, as StatisticsReportKindsAndTheirFields checks.
                     h.request.thirdPartyMeeting = m;
                 },
                 ReturnCode<kKRStatisticalReportHandler>, [](kKRStatisticalReportHandler *) { return ""; });
         },
         "", ""},
    };
    RunWebCallTable(env, rec, calls);
}

TEST_F(RoomWeb, HotDeskRequestsAsTheWebGotThem) {
    using namespace fakeweb::path;
    {
        // No input: the body is JSON null.
        Direct<kKRGetHotDeskDataHandler> c;
        // A retry count alone does not count as input: it is set here and the body is still null.
        c.h->request.retryTimes = 1;
        ASSERT_TRUE(c.Run(env, &KRWebService::RequestGetHotDeskData));
        const auto sent = env.web().RequestsTo(kHotDeskData);
        // RequestsTo returns what this test has sent to that path so far. The blocks here each use
        // a path of their own, so one block's count is not raised by another; a new block on a
        // used path would have to allow for the earlier requests. The assert also protects
        // sent[0].
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "null");
    }
    {
        Direct<kKRGetHotDeskCalendarEventsHandler> c;
        // Taken before the call so that the window's start can be bracketed between this moment
        // and the time after the reply.
        const Pmx::Time before = Pmx::Time::Now();
        ASSERT_TRUE(c.Run(env, &KRWebService::RequestGetHotDeskCalendarEvents));
        const auto sent = env.web().RequestsTo(kHotDeskEvents);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "GET");
        // The window's times go out percent-encoded, UTC with "Z", 24 hours apart, limit last.
        EXPECT_NE(sent[0].query.find("startTime=20"), std::string::npos) << sent[0].query;
        // A raw ":" anywhere would mean that a time went out unencoded.
        EXPECT_EQ(sent[0].query.find(':'), std::string::npos) << sent[0].query;
        EXPECT_EQ(sent[0].query.substr(sent[0].query.size() - 10), "&limit=100");
        std::string start, end;
        for (const auto &[k, v] : QueryValues(sent[0].query)) {
            if (k == "startTime") start = v;
            if (k == "endTime") end = v;
        }
        // Twenty characters is a time to the second with its zone letter, such as
        // "2026-12-18T09:00:00Z", which leaves no room for fractions or a numeric offset.
        ASSERT_EQ(start.size(), 20u) << start;
        EXPECT_EQ(start.back(), 'Z');
        const Pmx::Time s = Pmx::Time::FromStringT(Text(start)), e = Pmx::Time::FromStringT(Text(end));
        EXPECT_EQ((e - s).InSeconds(), 86400);
        // Compared in whole seconds because the text has no fractions: a call made at 09:00:00.7
        // sends 09:00:00, which would be earlier than before at full precision but is equal as a
        // time_t.
        EXPECT_LE(s.ToTimeT(), Pmx::Time::Now().ToTimeT());
        EXPECT_GE(s.ToTimeT(), before.ToTimeT());
    }
    {
        // Without the user fields, customProperties is null; optional members only when present.
        Direct<kKRReserveHotDeskEventHandler> c;
        c.h->request.startTime = "2026-12-18T09:00:00+01:00";
        c.h->request.allowOverbook = true;
        ASSERT_TRUE(c.Run(env, &KRWebService::RequestReserveHotDeskEvent));
        Direct<kKRReserveHotDeskEventHandler> d;
        // Any text will do: the start time is passed on as it is given, without being parsed.
        d.h->request.startTime = "s";
        d.h->request.eventUserId = Text("user-7");
        // Set to false on purpose. The field still has to go out as a boolean, which shows that
        // presence decides and not the value.
        d.h->request.reservationRequestPermission = false;
        ASSERT_TRUE(d.Run(env, &KRWebService::RequestReserveHotDeskEvent));
        const auto sent = env.web().RequestsTo(kHotDeskReserve);
        ASSERT_EQ(sent.size(), 2u);
        Json::Value a, b;
        ASSERT_TRUE(Json::Reader().parse(sent[0].body, a));
        ASSERT_TRUE(Json::Reader().parse(sent[1].body, b));
        EXPECT_TRUE(a["customProperties"].isNull());
        EXPECT_TRUE(a["allowOverbook"].asBool());
        EXPECT_EQ(a["startTime"].asString(), "2026-12-18T09:00:00+01:00");
        // These two were not set and are sent all the same, while the two reservation request
        // fields below appear only once they are given. isMember is used because JsonCpp's
        // non-const operator[] adds a null member for a missing name, so reading a name that way
        // first would make it look present.
        EXPECT_TRUE(a.isMember("taggerFrom") && a.isMember("bookingItemTimezone"));
        EXPECT_FALSE(a.isMember("reservationRequestPermission") || a.isMember("reservationRequestComment"));
        EXPECT_EQ(b["customProperties"]["EVENT-USER-ID"].asString(), "user-7");
        // Inside customProperties too, a field that was not given is left out instead of being
        // sent empty.
        EXPECT_FALSE(b["customProperties"].isMember("EVENT-USER-EMAIL"));
        EXPECT_TRUE(b["reservationRequestPermission"].isBool());
    }
}

// A desk event's "EffectiveRights" text "[a, b]" is read as its entries, cut at "," and trimmed.
TEST_F(RoomWeb, EffectiveRightsTexts) {
    struct Case {
        const char *text;
        std::vector<std::string> rights;
    };
    // The rules the rows fix: text outside the brackets is ignored, and without a "[" followed by
    // a "]" there are no rights. An empty entry in the middle is kept, so "[a,,b]" gives three,
    // but an empty last one is dropped, so "[read, write ,]" gives two.
    const Case cases[] = {
        {"[read, write ,]", {"read", "write"}},
        {"[a,,b]", {"a", "", "b"}},
        {"read, write", {}},
        {"[]", {}},
        {"x[ a ]y", {"a"}},
        {"]a[", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // Each pass sets the route again and needs the newest one to answer. The text is captured
        // by value, so the handler does not depend on the loop's variables.
        env.web().Route("GET", fakeweb::path::kHotDeskEvents,
                        [text](const httplib::Request &, httplib::Response &res, auto &) {
                            Json::Value event;
                            event["eventId"] = "desk-ev";
                            // The rights travel as one text, not as a JSON array, which is why
                            // they need the cutting this test checks.
                            event["customProperties"]["EffectiveRights"] = text;
                            Json::Value reply;
                            reply["code"] = 0;
                            reply["data"].append(event);
                            res.set_content(Json::writeString(Json::StreamWriterBuilder(), reply), "application/json");
                        });
        Direct<kKRGetHotDeskCalendarEventsHandler> d;
        ASSERT_TRUE(d.Run(env, &KRWebService::RequestGetHotDeskCalendarEvents));
        ASSERT_EQ(d.h->response.events.size(), 1u);
        std::vector<std::string> got;
        for (const auto &r : d.h->response.events[0].effectiveRights)
            got.push_back(r.str());
        EXPECT_EQ(got, c.rights);
    }
}

TEST_F(RoomWeb, AddressUpdateGoesOutEncodedAndOnlyWithEverythingItNeeds) {
    using namespace fakeweb::path;
    logging::ScopedLogCapture log;
    {
        Direct<kKRUpdateAddressRequestHandler> c;
        c.h->ip = "10.0.0.5";
        c.h->schema = "https://";
        // Port 0 counts as missing, so the call is refused before anything is sent even though ip
        // and schema are there.
        c.h->port = 0;
        EXPECT_FALSE(c.Run(env, &KRWebService::UpdateAddress));
        EXPECT_TRUE(log.Contains("ConstructHttp addr/schema/port is empty."));
        // A refused call must leave no trace in the handler: the test's reference is still the
        // single one, and no request id was given out. An extra reference here would be a leak.
        EXPECT_EQ(c.h->refCount, 1);
        EXPECT_TRUE(c.h->requestID.empty());
    }
    {
        Direct<kKRUpdateAddressRequestHandler> c;
        // If this went into the query as it is, "&cv=evil" would add a second cv parameter in
        // front of the real one.
        c.h->ip = "10.0.0.5&cv=evil";
        c.h->schema = "https://";
        c.h->port = 8443;
        c.h->fp = "fp";
        ASSERT_TRUE(c.Run(env, &KRWebService::UpdateAddress));
        const auto sent = env.web().RequestsTo(kUpdateAddress);
        ASSERT_EQ(sent.size(), 1u);
        // The address is one query value: its "&" and ":" do not make another parameter.
        EXPECT_EQ(sent[0].query.rfind("addr=https%3A%2F%2F10.0.0.5%26cv%3Devil%3A8443&cv=", 0), 0u) << sent[0].query;
        EXPECT_EQ(c.h->address.str(), "https://10.0.0.5&cv=evil:8443");
        webapp::Request r;
        ASSERT_TRUE(r.ParseFromString(sent[0].body));
        EXPECT_TRUE(r.kalopresence().flag_13());
        EXPECT_EQ(r.kalopresence().kr_tls().kr_finger_print(), "fp");
        EXPECT_TRUE(log.Contains("ConstructHttp, ip =  length:16"));
        EXPECT_TRUE(log.Contains("ConstructHttp, fp =  length:2"));
    }
    {
        // Another host gets no address update (the session rides on it).
        env.api()->SetWebDomain("https://elsewhere.invalid");
        Direct<kKRUpdateAddressRequestHandler> c;
        c.h->ip = "10.0.0.5";
        c.h->schema = "https://";
        c.h->port = 8443;
        EXPECT_FALSE(c.Run(env, &KRWebService::UpdateAddress));
        EXPECT_TRUE(log.Contains("ConstructHttp kalo cookie is sending to non kalo servers"));
        // Puts the fake web's domain back, or the key upload in the next block would not reach it.
        env.api()->SetWebDomain(env.web().Domain());
    }
    {
        // A retry of the key upload waits 5 s for its exchange; the body is the two texts.
        Direct<kKRUploadPublicKeyRequestHandler> c;
        c.h->publicKey = "key";
        c.h->retryTime = 2;
        ASSERT_TRUE(c.Run(env, &KRWebService::UploadPublicKey));
        EXPECT_EQ(c.h->returnCode, 0);
        const auto sent = env.web().RequestsTo(fakeweb::path::kUploadPublicKey);
        ASSERT_EQ(sent.size(), 1u);
        // Compared byte for byte: JsonCpp writes the members sorted by name, and encryptInfo is
        // sent as an empty text although it was not set.
        EXPECT_EQ(sent[0].body, "{\n\t\"encryptInfo\" : \"\",\n\t\"publicKey\" : \"key\"\n}");
        EXPECT_TRUE(log.Contains("[kKRUploadPublicKeyProtocol::ConstructRequest] PublicKey length:3, retry time:2"));
    }
}

// The reply's 64-bit number (field 47) is the handler's web value, 0 when absent; only a value
// other than 0 fills the optional copy.
TEST_F(RoomWeb, AddressUpdateTakesTheRepliesNumber) {
    struct Case {
        const char *what;
        bool present;
        int64_t value;
        int64_t webValue;
        bool copied;
    };
    const Case cases[] = {
        {"absent", false, 0, 0, false},
        {"present and 0", true, 0, 0, false},
        {"negative", true, -5, -5, true},
        {"beyond 32 bits", true, int64_t{1} << 40, int64_t{1} << 40, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        env.web().Route("POST", fakeweb::path::kUpdateAddress,
                        [k](const httplib::Request &, httplib::Response &res, auto &) {
                            webapp::Response reply;
                            reply.set_result(0);
                            reply.mutable_profile()->set_roomaddr("addr");
                            // Left unset when absent, so that the reply really lacks the field;
                            // setting it to 0 is the separate second case. Both end with webValue
                            // 0 and no copy.
                            if (k.present) reply.set_value_47(k.value);
                            res.set_content(reply.SerializeAsString(), "application/x-protobuf");
                        });
        Direct<kKRUpdateAddressRequestHandler> c;
        c.h->ip = "10.0.0.5";
        c.h->schema = "https://";
        c.h->port = 8443;
        c.h->fp = "fp";
        ASSERT_TRUE(c.Run(env, &KRWebService::UpdateAddress));
        EXPECT_EQ(c.h->returnCode, 0);
        EXPECT_EQ(c.h->address.str(), "addr");
        EXPECT_EQ(c.h->webValue, k.webValue);
        // Fatal, because the next line reads through the optional and must not do so when it is
        // empty.
        ASSERT_EQ(static_cast<bool>(c.h->webValueCopy), k.copied);
        if (k.copied) EXPECT_EQ(*c.h->webValueCopy, k.value);
    }
}

TEST_F(RoomWeb, WhiteBoardCallsNeedTheServiceAndTheirToken) {
    using namespace fakeweb::path;
    logging::ScopedLogCapture log;
    {
        // No cloud-whiteboard service: nothing is sent.
        Direct<kCloudWBDocIdRequestHandler> a;
        // Has to come before the SetCloudWBService call below, since these refusals depend on no
        // service being set.
        EXPECT_FALSE(a.Run(env, &KRWebService::GetCloudWBDocId));
        Direct<kRefreshTokenWithKDMTokenRequestHandler> b;
        EXPECT_FALSE(b.Run(env, &KRWebService::GetRefreshTokenWithKDMToken));
        Direct<kKRChangeWhiteBoardOwnerByQRRequestHandler> c;
        EXPECT_FALSE(c.Run(env, &KRWebService::RequestChangeWhiteBoardOwnerByQR));
        EXPECT_TRUE(log.Contains("RequestChangeWhiteBoardOwnerByQR, Failed to ConstructHttp request"));
    }
    // The trailing "/" is deliberate input: the requests below must still arrive under their
    // normal paths. The conference token is empty and the client token is not, which sets up the
    // two refusals that follow.
    env.api()->SetCloudWBService(env.web().Domain() + "/", Pmx::CSensitiveStringT<char>(),
                                 Pmx::CSensitiveStringT<char>("client-wb-token"));
    {
        // The conference token is asked for and there is none: not sent, whatever the caller's token.
        Direct<kKRChangeWhiteBoardOwnerByEmailRequestHandler> c;
        // The flag alone picks the token. With it on, an empty conference token refuses the call
        // and ptWBToken is not used in its place.
        c.h->request.useConfWBToken = true;
        c.h->request.ptWBToken = "pt-token";
        EXPECT_FALSE(c.Run(env, &KRWebService::RequestChangeWhiteBoardOwnerByEmail));
        EXPECT_TRUE(log.Contains("ConstructHttp confWBToken is empty!"));
        // The flag is off here and no ptWBToken is given; the service's client token does not step
        // in either.
        Direct<kKRChangeWhiteBoardOwnerByEmailRequestHandler> d;
        EXPECT_FALSE(d.Run(env, &KRWebService::RequestChangeWhiteBoardOwnerByEmail));
        EXPECT_TRUE(log.Contains("ConstructHttp ptWBToken is empty!"));
    }
    {
        // The caller's token as km_wb_client_kak; the document id stays one path segment.
        Direct<kKRChangeWhiteBoardOwnerByEmailRequestHandler> c;
        c.h->request.ptWBToken = "pt-token";
        c.h->request.claimUserJid = "ann@localhost";
        c.h->request.docId = kWhiteBoardDocId;
        ASSERT_TRUE(c.Run(env, &KRWebService::RequestChangeWhiteBoardOwnerByEmail));
        const auto sent = env.web().RequestsTo(kWhiteBoardSend);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].headers.at("km_wb_client_kak"), "pt-token");
        EXPECT_EQ(sent[0].headers.count("wbk"), 0u);
        EXPECT_TRUE(log.Contains("ConstructHttp WBToken= length:8"));
        Direct<kKRChangeWhiteBoardOwnerByQRRequestHandler> q;
        q.h->request.meetingId = "m-1";
        q.h->request.docId = "doc-1/../other?x=1";
        // Run returns true although the web answers 404, because the exchange was sent and
        // finished. The failure shows in httpResponseCode and isSucc further down.
        ASSERT_TRUE(q.Run(env, &KRWebService::RequestChangeWhiteBoardOwnerByQR));
        // Sent as it was written (the server decodes the path): had it not been encoded, its "/.."
        // would have been resolved and its "?" would have started a query.
        bool oneSegment = false;
        // Looks through all requests because this path comes from the document id and has no
        // constant of its own. The empty query matters as much as the path: an unencoded "?" would
        // have moved "x=1/owner" into it.
        for (const auto &r : env.web().Requests())
            oneSegment |=
                r.method == "PATCH" && r.path == "/api/v3/kr/documents/doc-1/../other?x=1/owner" && r.query.empty();
        EXPECT_TRUE(oneSegment);
        EXPECT_EQ(q.h->httpResponseCode, 404);
        EXPECT_FALSE(q.h->response.isSucc);
    }
    {
        // The service's client token wins over a caller's header of that name.
        Direct<kCloudWBDocIdRequestHandler> c;
        c.h->extraHeaders["km_wb_client_kak"] = "not-this";
        // The caller cannot change the content type either: the web sees application/json. The
        // entry with an empty name below is dropped and does not stop the call.
        c.h->extraHeaders["Content-Type"] = "text/plain";
        c.h->extraHeaders[""] = "ignored";
        ASSERT_TRUE(c.Run(env, &KRWebService::GetCloudWBDocId));
        const auto sent = env.web().RequestsTo(kWhiteBoardLicenseDocuments);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].headers.at("km_wb_client_kak"), "client-wb-token");
        EXPECT_EQ(sent[0].headers.at("content-type"), "application/json");
        EXPECT_EQ(sent[0].body, "{}");
        EXPECT_EQ(c.h->docId.str(), "doc-1");
    }
    EXPECT_FALSE(log.Contains("client-wb-token"));
    EXPECT_FALSE(log.Contains("pt-token"));
}

TEST_F(RoomWeb, BioGalleryAndGeofenceRequestsAsTheWebGotThem) {
    using namespace fakeweb::path;
    {
        // Type 3 is not sent; event 3 sends the non-empty load codes; identify entries only for 6.
        Direct<kKRGetBioGalleryRequestHandler> c;
        c.h->request.type = 3;
        c.h->request.reqEvent = 3;
        // The event decides which lists are sent. With event 3 the empty id is skipped, so two of
        // the three load codes go out, while the downloaded code and the identify item are left
        // out although they are filled.
        c.h->request.loadFeatureCodeIds = {Text("l1"), Text(""), Text("l2")};
        c.h->request.downloadedFeatureCodeIds = {Text("d1")};
        c.h->request.identifyItems = {{1, Text("a@localhost"), Text(""), {}, 0.5f}};
        // An empty id leaves the field unset instead of sending an empty text, and with type 3 the
        // score 0.5 is not sent; the entry itself still goes out with its value.
        c.h->request.verifyItems = {{Text(""), {1.0f}, 0.5f}};
        c.h->request.meetingNumber = "123";
        ASSERT_TRUE(c.Run(env, &KRWebService::GetBioGallery));
        const auto sent = env.web().RequestsTo(kBioGallery);
        ASSERT_EQ(sent.size(), 1u);
        webapp::Request r;
        ASSERT_TRUE(r.ParseFromString(sent[0].body));
        const auto &g = r.krbiogalleryreq();
        EXPECT_FALSE(g.params().has_type());
        EXPECT_EQ(g.params().reqevent(), 3);
        EXPECT_EQ(g.load_feature_code_id_size(), 2);
        EXPECT_EQ(g.downloaded_feature_code_id_size(), 0);
        EXPECT_EQ(g.krbiogalleryidentifyinfo_12_size(), 0);
        ASSERT_EQ(g.krbiogalleryverifyinfo_9_size(), 1);
        EXPECT_FALSE(g.krbiogalleryverifyinfo_9(0).has_feature_code_id());
        EXPECT_FALSE(g.krbiogalleryverifyinfo_9(0).has_value_3()); // a score only for type 1
        EXPECT_EQ(g.meeting_number(), "123");
        EXPECT_FALSE(g.has_mmr_token());
    }
    {
        // An empty feature list sends no form field.
        Direct<kKRQueryFeatureGeofenceRequestHandler> c;
        ASSERT_TRUE(c.Run(env, &KRWebService::QueryFeatureGeofence));
        const auto sent = env.web().RequestsTo(kFeatureGeofence);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body.find("featureIds"), std::string::npos);
        // The request is sent even with nothing to ask, and the call ends with the 400 as its
        // code.
        EXPECT_EQ(c.h->returnCode, 400);
        // Empty ids keep their place between the commas, so three entries give "a,,b"; nothing is
        // filtered as it is for the gallery's load codes.
        EXPECT_EQ(kKRQueryFeatureGeofenceProtocol::GetFeaturesString({Text("a"), Text(""), Text("b")}), "a,,b");
    }
}

TEST_F(RoomWeb, StatisticsReportKindsAndTheirFields) {
    using namespace fakeweb::path;
    logging::ScopedLogCapture log;
    {
        Direct<kKRStatisticalReportHandler> c;
        // A value that has no request of its own, so the report is refused before it is sent.
        c.h->request.event = KRStatisticalEvent(3);
        EXPECT_FALSE(c.Run(env, &KRWebService::StatisticalReport));
        EXPECT_TRUE(log.Contains("[kKRStatisticalReportProtocol::ConstructHttp] construct request failed"));
        Direct<kKRStatisticalReportHandler> d;
        d.h->request.event = KRStatisticalEventThirdPartyMeeting; // without its data
        EXPECT_FALSE(d.Run(env, &KRWebService::StatisticalReport));
        // The capture covers the whole test, so the counts add up: 2 after the second refusal and
        // 3 after the third. A refusal added earlier would shift them.
        EXPECT_EQ(log.Count("construct request failed"), 2u);
        Direct<kKRStatisticalReportHandler> r;
        r.h->request.event = KRStatisticalEventReservation; // without its data
        EXPECT_FALSE(r.Run(env, &KRWebService::StatisticalReport));
        EXPECT_TRUE(
            log.Contains("[kKRStatisticalReportProtocol::ConstructReservationReq] reservation_data is absent."));
        EXPECT_EQ(log.Count("construct request failed"), 3u);
        EXPECT_TRUE(env.web().RequestsTo(kStatisticalReport).empty());
    }
    {
        Direct<kKRStatisticalReportHandler> c;
        c.h->request.event = KRStatisticalEventThirdPartyMeeting;
        KRStatisticalThirdPartyMeetingData m;
        // Values out of range are sent as 0, not dropped: meeting type 5 and network type 4 both
        // arrive as a present 0. secondValue 9 goes out unchanged and firstFlag 2 becomes true.
        m.meetingType = 5;
        m.networkType = 4;
        m.secondValue = 9;
        m.firstFlag = 2;
        m.camera = "cam";
        c.h->request.thirdPartyMeeting = m;
        ASSERT_TRUE(c.Run(env, &KRWebService::StatisticalReport));
        Direct<kKRStatisticalReportHandler> d;
        KRStatisticalReservationData reservation;
        reservation.actionType = static_cast<KRStatisticalReservationAction>(6); // past the wire's values
        reservation.details.resize(1);
        reservation.details[0].eventId = "ev-1";
        // The event is left at its default here, and the reservation data is what goes out.
        d.h->request.reservation = reservation;
        ASSERT_TRUE(d.Run(env, &KRWebService::StatisticalReport));
        const auto sent = env.web().RequestsTo(kStatisticalReport);
        ASSERT_EQ(sent.size(), 2u);
        us::kalo::web::kr::proto::Request a, b;
        ASSERT_TRUE(a.ParseFromString(sent[0].body));
        ASSERT_TRUE(b.ParseFromString(sent[1].body));
        const auto &t = a.analysis_data().third_party_meeting_data();
        EXPECT_EQ(a.analysis_data().event_type(), 2);
        EXPECT_TRUE(t.has_meeting_type() && t.meeting_type() == 0);
        EXPECT_TRUE(t.has_network_type() && t.network_type() == 0);
        // Unset fields differ: the first value and the ip are left out, while the second flag is
        // sent as an explicit false.
        EXPECT_FALSE(t.has_first_value());
        EXPECT_EQ(t.second_value(), 9);
        EXPECT_TRUE(t.first_flag() && t.has_second_flag() && !t.second_flag());
        EXPECT_FALSE(t.has_ip());
        EXPECT_EQ(t.camera(), "cam");
        const auto &r = b.analysis_data().reservation_data();
        // The out-of-range action 6 is left out, unlike the meeting type above, which is turned
        // into 0.
        EXPECT_FALSE(r.has_action_type());
        ASSERT_EQ(r.reservation_details_size(), 1);
        EXPECT_FALSE(r.reservation_details(0).has_timezone());
        // In a detail, start time and checked-in are written even when they are not given; the
        // time zone is written only when there is one.
        EXPECT_TRUE(r.reservation_details(0).has_start_time() && r.reservation_details(0).has_checked_in());
    }
}

TEST_F(RoomWeb, TheServiceSendsNothingBeforeInitAndAfterUninit) {
    logging::ScopedLogCapture log;
    // A service of the test's own, separate from env's, because it has to be seen before Init and
    // after Uninit.
    KRWebService service;
    EXPECT_EQ(service.GetDisplayDomain().str(), "");
    // No recorder or completion target is bound. That works because this handler is never sent, so
    // no completion runs.
    auto *h = new TX_webservice::Callbackable<Outcome<kKRChangeWhiteBoardOwnerByQRRequestHandler>,
                                              kKRChangeWhiteBoardOwnerByQRRequestHandler>();
    h->AddRef();
    EXPECT_FALSE(service.RequestChangeWhiteBoardOwnerByQR(h));
    EXPECT_TRUE(log.Contains("RequestChangeWhiteBoardOwnerByQR m_TXWebService is nullptr"));
    // A null handler is refused as well and must not be dereferenced.
    EXPECT_FALSE(service.RequestChangeWhiteBoardOwnerByQR(nullptr));
    EXPECT_EQ(h->refCount, 1);
    service.Init(env.api());
    EXPECT_EQ(service.GetDisplayDomain().str(), env.web().Domain());
    service.Uninit();
    auto *d = new TX_webservice::Callbackable<Outcome<kKRDeleteHotDeskEventHandler>, kKRDeleteHotDeskEventHandler>();
    d->AddRef();
    // After Uninit the service is back to refusing calls and leaves the handler's reference count
    // alone.
    EXPECT_FALSE(service.RequestDeleteHotDeskEvent(d));
    EXPECT_EQ(d->refCount, 1);
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kHotDeskDelete).empty());
    d->Release();
    h->Release();
}

// A finished exchange as the module hands it to a reply parser: success 1, the given reply bytes.
template <class P, class H> struct Finished {
    // Lets a test call a parser directly on chosen bytes, without a web exchange. Pass success 0
    // for a transport failure; returnCode, when it matters, is set on the entity afterwards.
    explicit Finished(const std::string &reply, int success = 1) {
        handler = new TX_webservice::Callbackable<Outcome<H>, H>();
        handler->AddRef();
        entity = new TX_webservice::Callbackable<P, HttpRequestEntity>(handler);
        entity->AddRef();
        entity->success = success;
        entity->SetReply(reply);
    }
    ~Finished() {
        // The entity was built on the handler, so it goes first; the handler must still exist
        // while the entity is being released.
        entity->Release();
        handler->Release();
    }
    H *handler;
    TX_webservice::Callbackable<P, HttpRequestEntity> *entity;
};

std::string WebResponse(const std::function<void(webapp::Response &)> &fill) {
    webapp::Response r;
    // Without a fill the message is empty and serialises to no bytes at all.
    if (fill) fill(r);
    return r.SerializeAsString();
}

TEST(RoomWebReplies, EdgeCasesOfTheReplies) {
    logging::ScopedLogCapture log;
    struct DocIdCase {
        const char *reply;
        int code;
        const char *docId;
    };
    // The error code must be a number that is 0 or more: missing, negative or text gives 5002, and
    // a usable one such as 7 is passed on. The document id changes only when the reply has a
    // result, so {"errorCode":0} keeps "kept", whereas a docId of 5 is not a text and gives an
    // empty one.
    const DocIdCase docIds[] = {
        {"{\"errorCode\":0}", 0, "kept"},
        {"{\"errorCode\":0,\"result\":{\"docId\":5}}", 0, ""},
        {"{\"result\":{\"docId\":\"d\"}}", 5002, "kept"},
        {"{\"errorCode\":-3}", 5002, "kept"},
        {"{\"errorCode\":\"0\"}", 5002, "kept"},
        {"{\"errorCode\":7}", 7, "kept"},
        {"not json", 5002, "kept"},
    };
    kCloudWBProtocol cloud;
    for (const DocIdCase &c : docIds) {
        Finished<kCloudWBProtocol, kCloudWBDocIdRequestHandler> f(c.reply);
        f.handler->docId = "kept";
        cloud.ParseDocIdResponse(f.entity);
        EXPECT_EQ(f.handler->returnCode, c.code) << c.reply;
        EXPECT_EQ(f.handler->docId.str(), c.docId) << c.reply;
    }
    EXPECT_TRUE(log.Contains("ParseDocIdResponse, Error, failed to parse jason data"));

    struct CodeCase {
        const char *reply;
        int code;
    };
    kKRUploadPublicKeyProtocol key;
    // The same rule for the key upload: a number is taken as it is, 12 included, while a text code
    // or an unreadable body gives 5002.
    for (const CodeCase &c : {CodeCase{"{\"code\":0}", 0}, CodeCase{"{\"code\":\"ok\"}", 5002},
                              CodeCase{"{\"code\":12}", 12}, CodeCase{"[", 5002}}) {
        Finished<kKRUploadPublicKeyProtocol, kKRUploadPublicKeyRequestHandler> f(c.reply);
        key.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->returnCode, c.code) << c.reply;
    }
    // A desk reply whose code is a text, or that is not JSON, is a failure (never the transport's 0).
    kKRHotDeskProtocol desk;
    for (const CodeCase &c : {CodeCase{"{\"code\":\"0\"}", 5002}, CodeCase{"{\"code\":", 5002},
                              CodeCase{"{\"code\":3,\"message\":\"full\"}", 3}}) {
        Finished<kKRHotDeskProtocol, kKRDeleteHotDeskEventHandler> f(c.reply);
        desk.ParseDeleteHotDeskEventResponse(f.entity);
        EXPECT_EQ(f.handler->returnCode, c.code) << c.reply;
    }
    EXPECT_TRUE(log.Contains("ParseDeleteHotDeskEventResponse, code is invalidate"));
    EXPECT_TRUE(log.Contains("ParseDeleteHotDeskEventResponse, failed to parse jason data"));
    EXPECT_TRUE(log.Contains("ParseDeleteHotDeskEventResponse, full"));

    // Options already held stay; new ones are appended; an option without val has none.
    kRefreshTokenWithKDMTokenProtocol kdm;
    {
        Finished<kRefreshTokenWithKDMTokenProtocol, kRefreshTokenWithKDMTokenRequestHandler> f(
            WebResponse([](webapp::Response &r) { r.add_keyvaloptions()->set_key("k"); }));
        // Stands for an option the handler already held, so the new one has to land at index 1.
        f.handler->options.resize(1);
        kdm.ParseResponse(f.entity);
        ASSERT_EQ(f.handler->options.size(), 2u);
        EXPECT_TRUE(f.handler->options[1].key && !f.handler->options[1].value);
        EXPECT_EQ(f.handler->result, 0);
    }
    // A transport failure gives the handler its flag only: code and outputs stay as they were.
    for (const char *reply : {"", "\x08\x07"}) {
        Finished<kRefreshTokenWithKDMTokenProtocol, kRefreshTokenWithKDMTokenRequestHandler> f(reply, 0);
        // Must not reach the handler, whose own returnCode stays 3; the occupancy parser further
        // down does pass the entity's code on.
        f.entity->returnCode = 404;
        f.handler->success = 1;
        f.handler->returnCode = 3;
        f.handler->result = 9;
        kdm.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->success, 0) << reply;
        EXPECT_EQ(f.handler->returnCode, 3) << reply;
        EXPECT_EQ(f.handler->result, 9) << reply;
    }
    EXPECT_TRUE(log.Contains("ParseResponse empty data or not success."));
    // A negative whiteboard error code is not taken; an unreadable body changes no code.
    kKRChangeWhiteBoardOwnerByQRProtocol qr;
    {
        Finished<kKRChangeWhiteBoardOwnerByQRProtocol, kKRChangeWhiteBoardOwnerByQRRequestHandler> f(
            "{\"errorCode\":-1,\"status\":true}");
        // A value from before, so that ignoring -1 is visible: the code stays 9, neither 0 nor a
        // wrapped unsigned number. The status field alone makes the reply a success.
        f.handler->response.errorCode = 9;
        qr.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->response.errorCode, 9u);
        EXPECT_TRUE(f.handler->response.isSucc);
        EXPECT_EQ(f.handler->returnCode, 0);
    }
    // A verification without result is 5002; the web's message is logged.
    kKRVerifyPlexaroTokenProtocol plexaro;
    {
        Finished<kKRVerifyPlexaroTokenProtocol, kKRVerifyPlexaroTokenHandler> f(
            WebResponse([](webapp::Response &r) { r.set_errormessage("expired"); }));
        plexaro.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->response.result, 5002);
        EXPECT_TRUE(log.Contains("ParseResponseexpired")); // the web's message right after the name
    }
    // A gallery answer without params leaves them and logs the defaults.
    kKRGetBioGalleryProtocol gallery;
    {
        Finished<kKRGetBioGalleryProtocol, kKRGetBioGalleryRequestHandler> f(
            WebResponse([](webapp::Response &r) { r.mutable_krbiogalleryresponse(); }));
        f.handler->response.params.version = Text("old");
        gallery.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->response.params.version->str(), "old");
        EXPECT_TRUE(log.Contains("[kKRGetBioGalleryProtocol::ParseResponse], type = 0, resEvent = 0, version = old, "
                                 "meeting_invitee_amount = -1, gallery_unavailable_amount = -1, "
                                 "can_download_feature_code = 0, galleryItemSize = 0"));
    }
    // An address reply without profile keeps the texts; one that does not decode is 100.
    kKRUpdateAddressProtocol address;
    {
        Finished<kKRUpdateAddressProtocol, kKRUpdateAddressRequestHandler> f(
            WebResponse([](webapp::Response &r) { r.set_result(0); }));
        f.handler->address = "kept";
        address.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->address.str(), "kept");
        // Texts by length only; an empty one prints nothing.
        EXPECT_TRUE(log.Contains("ParseResponse, r.result() = 0, address =  length:4, roomtoken = , limitedToken = , "
                                 "keys_size = 0, audiences_size = 0, actions_size = 0"));
        // The length is given explicitly so that the std::string holds exactly these two bytes.
        Finished<kKRUpdateAddressProtocol, kKRUpdateAddressRequestHandler> g(std::string("\x0a\xff", 2));
        address.ParseResponse(g.entity);
        EXPECT_EQ(g.handler->returnCode, 100);
        // The parser takes back the success of 1 that the entity brought, so an unreadable reply
        // cannot pass as a finished update.
        EXPECT_EQ(g.handler->success, 0);
    }
    // A deletion check whose user id is a number answers an empty one; a work-mode reply replaces
    // the map (empty for a refusal).
    kWorkspaceProtocol workspace;
    {
        // The number 7 is not read as text: the old id is overwritten with an empty one, and the
        // call still counts as a success.
        Finished<kWorkspaceProtocol, kVerifyDeleteWorkspaceEventHandler> f("{\"code\":0,\"data\":{\"actUserId\":7}}");
        f.handler->response.actUserId = "kept";
        workspace.ParseVerifyDeleteEventResponse(f.entity);
        EXPECT_EQ(f.handler->returnCode, 0);
        EXPECT_EQ(f.handler->response.actUserId.str(), "");
    }
    // Replies that are not JSON at all: 5002 and the call's own line.
    {
        Finished<kWorkspaceProtocol, kUnbindWorkspaceEventHandler> unbind("not json");
        workspace.ParseUnbindEventResponse(unbind.entity);
        EXPECT_EQ(unbind.handler->returnCode, 5002);
        Finished<kWorkspaceProtocol, kVerifyDeleteWorkspaceEventHandler> verify("not json");
        workspace.ParseVerifyDeleteEventResponse(verify.entity);
        EXPECT_EQ(verify.handler->returnCode, 5002);
        Finished<kRoomsWorkModeProtocol, kRoomsWorkModeHandler> modes("not json");
        kRoomsWorkModeProtocol().ParseResponse(modes.entity);
        EXPECT_EQ(modes.handler->returnCode, 5002);
        for (const char *line : {"[kWorkspaceProtocol::ParseUnbindResponse] Error, failed to parse json data",
                                 "[kWorkspaceProtocol::ParseVerifyDeleteResponse] Error, failed to parse json data",
                                 "[kRoomsWorkModeProtocol::ParseResponse] Error, failed to parse json data"})
            EXPECT_EQ(log.Count(line), 1u) << line;
    }
    // An occupancy reply: nothing to read is logged with the code and keeps it; a reply's statuses
    // are counted in the log and kept in order.
    {
        Finished<kWorkspaceProtocol, kGetRoomOccupancyStatusEventHandler> failed("", 0);
        // Unlike the token refresh above, this parser hands the entity's code to the handler.
        failed.entity->returnCode = 28;
        workspace.ParseRoomOccupancyStatusEventResponse(failed.entity);
        EXPECT_EQ(failed.handler->returnCode, 28);
        EXPECT_TRUE(log.Contains("[kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse] Error, failed to parse "
                                 "data, returnCode = 28"));
        Finished<kWorkspaceProtocol, kGetRoomOccupancyStatusEventHandler> two(WebResponse([](webapp::Response &) {}));
        proto::Response reply;
        for (const char *id : {"r1", "r2"}) {
            auto *s = reply.mutable_occupancy_response()->add_occupancy_status();
            s->set_room_id(id);
            s->set_is_in_meeting(true);
        }
        // Replaces the empty reply given to the constructor, because occupancy replies are a
        // different message type from the one WebResponse builds.
        two.entity->SetReply(reply.SerializeAsString());
        workspace.ParseRoomOccupancyStatusEventResponse(two.entity);
        ASSERT_EQ(two.handler->response.occupancyStatuses.size(), 2u);
        EXPECT_EQ(two.handler->response.occupancyStatuses[1].roomID.str(), "r2");
        EXPECT_EQ(two.handler->response.occupancyStatuses[1].isInMeeting, 1);
        EXPECT_TRUE(log.Contains("ParseRoomOccupancyStatusEventResponse, occupancy_status.size = 2"));
        // A reply that does not decode adds nothing and writes no line, but is no success.
        Finished<kWorkspaceProtocol, kGetRoomOccupancyStatusEventHandler> broken(std::string("\x0a\xff", 2));
        broken.handler->response.occupancyStatuses.push_back({Text("kept"), 0, 0});
        // The same capture already holds lines from the replies above, so the check is that the
        // counts do not grow, not that they are 0.
        const auto decodeLines = log.Count("PBFromByteStream");
        const auto occupancyLines = log.Count("ParseRoomOccupancyStatusEventResponse");
        workspace.ParseRoomOccupancyStatusEventResponse(broken.entity);
        EXPECT_EQ(broken.handler->returnCode, 5002);
        ASSERT_EQ(broken.handler->response.occupancyStatuses.size(), 1u);
        EXPECT_EQ(log.Count("PBFromByteStream"), decodeLines);
        EXPECT_EQ(log.Count("ParseRoomOccupancyStatusEventResponse"), occupancyLines);
    }
    // A whiteboard QR reply that is JSON but no object is no parse failure.
    {
        kKRChangeWhiteBoardOwnerByQRProtocol owner;
        Finished<kKRChangeWhiteBoardOwnerByQRProtocol, kKRChangeWhiteBoardOwnerByQRRequestHandler> g("[1]");
        // Earlier cases logged this text already, hence the comparison with the count taken before
        // the call.
        const auto failures = log.Count("failed to parse jason data");
        owner.ParseResponse(g.entity);
        EXPECT_EQ(log.Count("failed to parse jason data"), failures);
    }
    // A calendar assignment answered with JSON that is no object has no code to read; it keeps
    // what it was given.
    kKRAssignCalendarProtocol assign;
    {
        Finished<kKRAssignCalendarProtocol, kKRAssignCalendarRequestHandler> f("[0]");
        f.handler->request.actionType = 1;
        assign.ParseResponse(f.entity);
        EXPECT_TRUE(log.Contains("[kKRAssignCalendarProtocol::ParseResponse] Error, code is invalidate"));
        // Which code it is does not matter here; the point is that a reply without a readable code
        // is not taken for a success.
        EXPECT_NE(f.handler->returnCode, 0);
        EXPECT_EQ(f.handler->response.actionType, 0);
    }
    kRoomsWorkModeProtocol workMode;
    // Modes convert to integers the way the JSON library converts them (2.0 is 2, true is 1); a text
    // is no mode.
    for (const CodeCase &c : {CodeCase{"{\"code\":0,\"data\":{\"r1\":1,\"r2\":2}}", 0}, CodeCase{"{\"code\":3}", 3},
                              CodeCase{"{\"code\":0,\"data\":{\"r1\":true,\"r2\":2.0}}", 0},
                              CodeCase{"{\"code\":0,\"data\":{\"r1\":\"x\"}}", 5002}}) {
        Finished<kRoomsWorkModeProtocol, kRoomsWorkModeHandler> f(c.reply);
        // An old entry that must be gone in every case: a success leaves just the reply's rooms,
        // "r1=1;r2=2;", and a refusal or an unusable mode leaves the map empty.
        f.handler->response.workModes[Text("old")] = 9;
        workMode.ParseResponse(f.entity);
        EXPECT_EQ(f.handler->returnCode, c.code) << c.reply;
        std::string modes;
        for (const auto &[id, m] : f.handler->response.workModes)
            modes += id.str() + "=" + std::to_string(m) + ";";
        EXPECT_EQ(modes, c.code == 0 ? "r1=1;r2=2;" : "") << c.reply;
    }
    // An entity without a handler is left alone by every parser.
    {
        // Built by hand because Finished always supplies a handler. The reply is a valid success,
        // so the missing handler is the one thing that can stop the parsers.
        auto *e = new TX_webservice::Callbackable<kCloudWBProtocol, HttpRequestEntity>(nullptr);
        e->AddRef();
        e->success = 1;
        e->SetReply("{\"errorCode\":0}");
        cloud.ParseDocIdResponse(e);
        desk.ParseGetHotDeskDataResponse(e);
        address.ParseResponse(e);
        qr.ParseResponse(e);
        e->Release();
    }
}

TEST_F(RoomWeb, RequestsThatCouldBeMisusedAreRefusedWithTheEmitLine) {
    using namespace fakeweb::path;
    logging::ScopedLogCapture log;
    WhiteBoardOnCurrentDomain(env);
    {
        // A caller's header value with CR/LF could add a header of its own: the module refuses it.
        Direct<kCloudWBDocIdRequestHandler> c;
        // This request is built and then refused when it is handed over, so the log shows the emit
        // line and not the construct line. Even so late, no extra reference and no request id may
        // remain.
        c.h->extraHeaders["X-Trace"] = "t\r\nX-Injected: 1";
        EXPECT_FALSE(c.Run(env, &KRWebService::GetCloudWBDocId));
        EXPECT_TRUE(log.Contains("GetCloudWBDocId, Failed to emit request"));
        EXPECT_EQ(c.h->refCount, 1);
        EXPECT_TRUE(c.h->requestID.empty());
    }
    {
        // The whiteboard tokens go to the maker's hosts only.
        env.api()->SetCloudWBService(Text("https://wb.elsewhere.invalid"), Pmx::CSensitiveStringT<char>("conf"),
                                     Pmx::CSensitiveStringT<char>("client"));
        Direct<kKRChangeWhiteBoardOwnerByEmailRequestHandler> c;
        c.h->request.useConfWBToken = true;
        c.h->request.docId = kWhiteBoardDocId;
        EXPECT_FALSE(c.Run(env, &KRWebService::RequestChangeWhiteBoardOwnerByEmail));
        EXPECT_TRUE(log.Contains("RequestChangeWhiteBoardOwnerByEmail, Failed to emit request"));
    }
    {
        // A cloud-whiteboard address that is not https is not kept.
        env.api()->SetCloudWBService(Text("http://") + env.web().Domain().substr(8), Pmx::CSensitiveStringT<char>("c"),
                                     Pmx::CSensitiveStringT<char>("c"));
        EXPECT_EQ(env.api()->GetCloudWBService(), nullptr);
    }
    EXPECT_TRUE(env.web().RequestsTo(kWhiteBoardLicenseDocuments).empty());
    EXPECT_TRUE(env.web().RequestsTo(kWhiteBoardSend).empty());
}

TEST_F(RoomWeb, RefusedInputsEndInTheCallsOwnConstructLine) {
    // Each call refused by its protocol before sending: its own error line, or none where the call
    // has none; the handler keeps its single reference and no request id.
    struct Row {
        const char *call;
        // Written so that false is the one good result: it combines "was sent", "reference count
        // changed" and, in the first row, "got a request id", so a single EXPECT_FALSE covers
        // them.
        std::function<bool()> run; // true when sent, or when the handler was touched
        const char *line;          // null: no "Failed to ConstructHttp" line at all
    };
    // Most rows rely on handlers with default values being refused, and the two whiteboard rows on
    // no whiteboard service being set, so this test must not call WhiteBoardOnCurrentDomain.
    const Row rows[] = {
        {"StatisticalReport",
         [this] {
             Direct<kKRStatisticalReportHandler> c;
             c.h->request.event = KRStatisticalEvent(3);
             return c.Run(env, &KRWebService::StatisticalReport) || c.h->refCount != 1 || !c.h->requestID.empty();
         },
         nullptr},
        {"AssignCalendar",
         [this] {
             Direct<kKRAssignCalendarRequestHandler> c;
             return c.Run(env, &KRWebService::AssignCalendar) || c.h->refCount != 1;
         },
         "[kWebServiceChat::AssignCalendar] Failed to ConstructHttp request"},
        {"GetRoomOccupancyStatus",
         [this] {
             Direct<kGetRoomOccupancyStatusEventHandler> c;
             return c.Run(env, &KRWebService::GetRoomOccupancyStatus) || c.h->refCount != 1;
         },
         "GetRoomOccupancyStatus, Failed to ConstructHttp request"},
        {"GetRoomsWorkMode",
         [this] {
             Direct<kRoomsWorkModeHandler> c; // no rooms: nothing to ask
             return c.Run(env, &KRWebService::GetRoomsWorkMode) || c.h->refCount != 1;
         },
         "GetRoomsWorkMode, Failed to ConstructHttp request"},
        {"KRCSDKForThirdParty_ExchangeNwsToken",
         [this] {
             Direct<kExchangeNwsTokenHandler> c;
             return c.Run(env, &KRWebService::KRCSDKForThirdParty_ExchangeNwsToken) || c.h->refCount != 1;
         },
         "KRCSDKForThirdParty_ExchangeNwsToken, Failed to ConstructHttp request"},
        {"GetMQTTServerInfo",
         [this] {
             Direct<kKRGetMQTTServerRequestHandler> c;
             return c.Run(env, &KRWebService::GetMQTTServerInfo) || c.h->refCount != 1;
         },
         nullptr},
        {"GetRefreshTokenWithKDMToken",
         [this] {
             Direct<kRefreshTokenWithKDMTokenRequestHandler> c;
             return c.Run(env, &KRWebService::GetRefreshTokenWithKDMToken) || c.h->refCount != 1;
         },
         "[KRWebService::GetRefreshTokenWithKDMToken] Failed to ConstructHttp request"},
        {"GetCloudWBDocId",
         [this] {
             Direct<kCloudWBDocIdRequestHandler> c;
             return c.Run(env, &KRWebService::GetCloudWBDocId) || c.h->refCount != 1;
         },
         "GetCloudWBDocId, Failed to ConstructHttp request"},
        {"VerifyPlexaroToken",
         [] {
             // Without the API the call logs nothing and allocates nothing.
             KRWebService service;
             Direct<kKRVerifyPlexaroTokenHandler> c;
             return service.VerifyPlexaroToken(c.h) || c.h->refCount != 1;
         },
         nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.call);
        // A new capture for each row, so the exact counts below belong to that row alone.
        logging::ScopedLogCapture log;
        EXPECT_FALSE(r.run());
        if (r.line) {
            // Exactly one, so a refusal logged twice fails as well as one not logged at all.
            EXPECT_EQ(log.Count(r.line), 1u);
        } else {
            EXPECT_EQ(log.Count("Failed to ConstructHttp request"), 0u);
        }
        // The refusal has to happen while the request is being built; the emit line would mean it
        // got further than that.
        EXPECT_EQ(log.Count("Failed to emit request"), 0u);
        // The conversion to std::string makes this compare the text; two const char pointers would
        // be compared by address.
        if (std::string(r.call) == "GetRoomOccupancyStatus")
            EXPECT_EQ(log.Count("ConstructHttp room_ids is absent."), 1u);
    }
}

} // namespace room_web_protocols_web_test
