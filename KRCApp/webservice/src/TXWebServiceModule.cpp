/*
 * Turns calls from the host application into HTTP jobs and hands their results back when the host
 * pumps the module. An emitting method builds an HttpJob, gives it the next number, lets
 * PrepareJob add the shared settings, stores a Pending entry under that number and submits the job
 * to m_http. HeartBeat later collects the results, finds the entry by number and runs the
 * completion that the entry's fields select. Broker events go through the same pump to the MQTT
 * sink. Start has to succeed before these requests are accepted, and Stop drops whatever is still
 * pending.
 */
#include "TXWebServiceModule.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <curl/curl.h>
#include <fcntl.h>
#include <mosquitto.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <unistd.h>

#include "Codec.h"
#include "ModuleLog.h"
#include "ProxyAddress.h"
#include "RequestFormTable.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Time.h>

namespace TX_webservice {

// The size the host declares is compared with the end of wakeContext, which is its offset plus one
// pointer, so wake and wakeContext are read only when the host's struct reaches past both. A null
// host leaves the waker without a host.
TXWebServiceModule::TXWebServiceModule(const TXModuleHost *host) {
    // A host built against an older header has no wake-up fields.
    if (host && host->size >= offsetof(TXModuleHost, wakeContext) + sizeof(void *))
        m_waker->SetHost(host->wake, host->wakeContext);
    TXWS_LOG(2, "[LifeCycle] module created");
}

// Stop runs here while all members are still alive, so requests and handlers still held are freed
// before the maps and workers go. After an earlier Stop it finds the maps empty.
TXWebServiceModule::~TXWebServiceModule() {
    Stop();
    TXWS_LOG(2, "[LifeCycle] module destroyed");
}

// The object has to come from new, and nothing may touch it after this call. The destructor it
// runs also stops the workers.
void TXWebServiceModule::Release() { delete this; }

void TXWebServiceModule::OnMessage(const std::string &from, const std::string &payload) {
    (void)from;
    if (payload == kTXMessageNotifyAfterInit)
        Start();
    else if (payload == kTXMessageNotifyBeforeTerm)
        Stop();
    else
        TXWS_LOG(3, "unknown message, length " << payload.size());
}

// Does nothing once started. When the HTTP worker fails to start, m_started stays false and a
// later call tries again. A web-socket worker that fails is logged and leaves m_started true, so
// HTTP requests are still accepted.
void TXWebServiceModule::Start() {
    if (m_started) return;
    m_started = m_http.Start();
    TXWS_LOG(m_started ? 2 : 4, (m_started ? "started" : "failed to start the HTTP worker"));
    if (m_started && !m_ws.Start()) TXWS_LOG(4, "failed to start the web-socket worker (no web-socket service)");
}

// Ends the broker session and both workers first, then frees what the pending entries hold, and
// clears m_started last. It can run twice, from the before-term message and again from the
// destructor; the second run has nothing left to free.
void TXWebServiceModule::Stop() {
    m_mqtt.Disconnect();
    m_mqttSink = nullptr;
    m_ws.Stop();
    m_http.Stop();
    // Requests still held are dropped without completion: their callers are going away too.
    for (auto &[job, p] : m_pending) {
        // A plain request belongs to the module once EmitRequest has returned 1, so it is deleted.
        // Entities and calendar handlers are reference counted, so one reference is given back and
        // other holders keep theirs.
        if (p.request) delete p.request;
        if (p.entity) p.entity->Release();
        if (p.calendarHandler) p.calendarHandler->Release();
    }
    if (!m_pending.empty()) TXWS_LOG(2, "dropped " << m_pending.size() << " pending request(s)");
    m_pending.clear();
    m_cancelled.clear();
    m_askedOptionKeys.clear();
    if (m_started) TXWS_LOG(2, "stopped");
    m_started = false;
}

// Trailing slashes go because EmitRequest joins domain and path with its own "/": "host//" becomes
// "host" before the scheme is handled. An empty domain stays empty, and the request methods that
// build on it then refuse to send.
void TXWebServiceModule::SetWebDomain(const Pmx::CStringT<char> &domain) {
    std::string d = domain.str();
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    if (!d.empty()) d = kNet::WithHttpsScheme(d);
    m_webDomain = d;
    TXWS_LOG(2, "web domain set, length " << d.size());
}

void TXWebServiceModule::SetEventReportDomain(const Pmx::CStringT<char> &domain) {
    std::string d = domain.str();
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    if (!d.empty()) d = kNet::WithHttpsScheme(d);
    // Set for an empty domain too, so a domain set to nothing can be told from one that was not
    // set at all.
    m_eventReportDomainSet = true;
    m_eventReportDomain = d;
    TXWS_LOG(2, "event-report domain set, length " << d.size());
}

// The key is returned even when it has expired; the caller has to look at expired, which is 1 when
// no key is held or its expiry has passed. A null expiry means the key does not run out. Without a
// key, the expiry argument is left as the caller passed it.
Pmx::CStringT<char> TXWebServiceModule::GetSchedulerAccessKey(int &expired, Pmx::Time &expiry) const {
    expired = m_schedulerKey.empty() || (!m_schedulerKeyExpiry.is_null() && m_schedulerKeyExpiry < Pmx::Time::Now());
    if (!m_schedulerKey.empty()) expiry = m_schedulerKeyExpiry;
    return m_schedulerKey;
}

void TXWebServiceModule::SetSchedulerAccessKey(const Pmx::CSensitiveStringT<char> &key, Pmx::Time expiry) {
    m_schedulerKey = key;
    // Clearing the key drops its expiry as well, whatever the caller passed with it.
    m_schedulerKeyExpiry = key.empty() ? Pmx::Time() : expiry;
    TXWS_LOG(2, (key.empty() ? "scheduler access key cleared"
                             : (expiry.is_null() ? "scheduler access key set, no expiry" : "scheduler access key set")));
}

void TXWebServiceModule::SetOpenCalendarDomain(const Pmx::CStringT<char> &domain) {
    std::string d = domain.str();
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    if (!d.empty()) d = kNet::WithHttpsScheme(d);
    m_openCalendarDomain = d;
    TXWS_LOG(2, "open-calendar domain set, length " << d.size());
}

// The broker and web-socket sides get the path here, while HTTP jobs pick up m_caFile in
// PrepareJob. Jobs already submitted keep the file they were prepared with.
void TXWebServiceModule::SetTrustedCAFile(const Pmx::CStringT<char> &path) {
    m_caFile = path.str();
    m_mqtt.SetCAFile(m_caFile);
    m_ws.SetCAFile(m_caFile);
    TXWS_LOG(2, (m_caFile.empty() ? "trusting the system CA store" : "trusting the configured CA file"));
}

// Returns 1 when the module has taken the request over: it is then deleted by Stop, by the pump
// after a cancel, or after its completion. On 0 from the checks below the caller still owns it,
// and its id, flags and result code are unchanged.
int TXWebServiceModule::EmitRequest(BaseRequest *request, int flag) {
    if (!request) return 0;
    // The cast has no run-time check, so a type number that IsCalendarOldRequestType accepts must
    // belong to a class derived from CalendarAPIBaseRequest.
    if (IsCalendarOldRequestType(request->requestType))
        return EmitCalendarOldRequest(static_cast<CalendarAPIBaseRequest *>(request), flag);
    const RequestForm *form = FindRequestForm(request->requestType);
    if (!form || flag != 1 || !m_started || m_webDomain.empty()) {
        TXWS_LOG(3, "request not accepted, type " << request->requestType << (form ? "" : " (no HTTP form)")
                                                  << (m_started ? "" : " (module not started)"));
        return 0;
    }
    BaseRequest::Params params;
    request->CollectParams(params);
    BaseRequest::Params headers;
    request->CollectHeaders(headers);
    HttpJob job;
    job.method = form->method;
    job.url = m_webDomain.str() + "/" + form->path;
    job.maxReplyBytes = request->MaxReplyBytes();
    // Starts from the table's mark for this request form and turns true as soon as one header
    // counts as a credential header. It decides below whether the target host must be one of the
    // maker's.
    bool credentials = form->credentials;
    for (const auto &[name, value] : headers) {
        // One unusable name or value refuses the whole request; sending it without that header
        // would change what the caller asked for. A line break in a value would otherwise end the
        // header and start another.
        if (!kNet::IsHttpToken(name.str()) || !kNet::IsSafeHeaderValue(value.str())) {
            TXWS_LOG(3, "request not accepted, type " << request->requestType << " (unsafe header)");
            return 0;
        }
        credentials = credentials || IsCredentialHeader(name.str());
        job.headers.push_back(name.str() + ": " + value.str());
    }
    if (CarriesSession(request->requestType) && !m_sessionId.empty() && !AddSessionCookie(job, m_sessionId.str())) {
        TXWS_LOG(3, "request not accepted, type " << request->requestType << " (session for a host that is not the "
                                                  << "maker's, or not usable)");
        return 0;
    }
    // Tested while job.url is still domain plus path, before any parameters are appended. A
    // request with credentials is refused for any host IsKaloWebService does not accept, so a
    // changed web domain cannot draw them elsewhere.
    if (credentials && !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) {
        TXWS_LOG(3, "request not accepted, type " << request->requestType
                                                  << " (credentials for a host that is not the maker's)");
        return 0;
    }
    const unsigned char *data = nullptr;
    uint64_t size = 0;
    Pmx::CStringT<char> contentType;
    const bool ownBody = request->CollectBody(data, size, contentType);
    // A null pointer with size 0 is an empty body and goes through. A null pointer with any other
    // size is refused, because the assign below would read from it.
    if (ownBody && (!kNet::IsSafeHeaderValue(contentType.str()) || (!data && size != 0))) {
        TXWS_LOG(3, "request not accepted, type " << request->requestType << " (unusable body)");
        return 0;
    }
    // The number links the result to its Pending entry. It is taken after the last refusal, so a
    // refused request uses none up.
    job.id = ++m_nextJob;
    const std::string encoded = EncodeForm(params);
    if (ownBody) { // the bytes as the body, the parameters in the query
        if (size != 0) job.body.assign(reinterpret_cast<const char *>(data), static_cast<size_t>(size));
        if (!contentType.empty()) job.headers.push_back("Content-Type: " + contentType.str());
        if (!encoded.empty()) job.url += "?" + encoded;
    } else if (job.method == "POST") {
        // For a POST without a body of its own the encoded parameters are the body; other methods
        // carry them in the query. Parameter a=1 thus becomes the body "a=1" for a POST and the
        // suffix "?a=1" for a GET.
        job.body = encoded;
        job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    } else if (!encoded.empty()) {
        job.url += "?" + encoded;
    }
    // The cast comes before the multiplication so that the product is computed as long: 30 seconds
    // give 30000 ms. Zero or a negative value leaves the job's default timeout.
    if (request->TimeoutSeconds() > 0) job.timeoutMs = static_cast<long>(request->TimeoutSeconds()) * 1000;
    job.headers.push_back("Accept: application/json");
    PrepareJob(job);

    request->requestID = "TXWS-" + std::to_string(job.id);
    // A request object that was cancelled earlier still carries this flag. Without clearing it,
    // the new result would be discarded in DeliverHttpResults instead of completing the request.
    request->flags &= ~kRequestFlagNoCallback;
    // Stands until DeliverHttpResults writes the real outcome, where 0 means success.
    request->resultCode = -1;
    // The entry has to be written before Submit, because the move leaves job unfit to be read for
    // its number. A result whose number has no entry is skipped.
    m_pending[job.id] = Pending{.request = request, .requestId = request->requestID.str()};
    TXWS_LOG(2,
             "emit " << form->name << ", id " << request->requestID.str() << ", " << params.size() << " parameter(s)");
    m_http.Submit(std::move(job));
    return 1;
}

namespace {
// The release notes' exchange: its reply reader fills the release-note entity before the module
// runs that entity's Invoke.
class ReleaseNoteCallEntity final : public HttpRequestEntity {
public:
    explicit ReleaseNoteCallEntity(CallbackableEntity *note) : HttpRequestEntity(note) {}
    ReleaseNoteCallEntity(const ReleaseNoteCallEntity &) = default;
    CallbackableEntity *Clone() const override { return new ReleaseNoteCallEntity(*this); }
    void Invoke() override {
        auto *note = dynamic_cast<kReleaseNoteRequestEntity *>(handler);
        // A reply that cannot be read is logged and nothing more: CompleteEntity still runs the
        // note's own Invoke afterwards, so the caller gets its completion either way.
        if (note && !ReadReleaseNoteReply(*this, *note))
            TXWS_LOG(3, "release notes: no usable answer, length " << replyLength);
    }
};
// The problem report's exchange: its reply reader fills the report handler before the module runs
// the handler's completion.
class ReportCallEntity final : public HttpRequestEntity {
public:
    explicit ReportCallEntity(CallbackableEntity *handler) : HttpRequestEntity(handler) {}
    ReportCallEntity(const ReportCallEntity &) = default;
    CallbackableEntity *Clone() const override { return new ReportCallEntity(*this); }
    void Invoke() override {
        // The reader's outcome is not looked at here. The handler's completion follows in
        // CompleteEntity whether or not the reply could be read.
        if (auto *h = dynamic_cast<kWebService_Biz::kSendReportRequestHandler *>(handler)) ReadReportReply(*this, *h);
    }
};

// Sends a call the module builds for the caller's object (the release notes, the problem report): the call holds
// one reference while it is handed over, and the caller gets the request id once the module took it.
template <typename Call, typename Caller>
bool EmitBuiltCall(TXWebServiceModule &module, const std::string &webDomain, Caller &caller,
                   bool (*build)(const std::string &, const Caller &, HttpRequestEntity &), const char *what) {
    // The reference taken here covers the hand-over. EmitEntity adds its own when it accepts the
    // call, so an accepted call outlives the Release at the end of this function and stays until
    // CompleteEntity gives the second reference back.
    auto *call = new Call(&caller);
    call->AddRef();
    bool ok = false;
    if (!build(webDomain, caller, *call)) {
        TXWS_LOG(3, what << " not accepted (no web domain)");
    } else if (module.EmitEntity(call)) {
        // The id lives on the wrapper that was sent. Copying it to the caller's object gives the
        // caller the value CancelRequest looks for.
        caller.requestID = call->requestID;
        ok = true;
    }
    call->Release();
    return ok;
}
} // namespace

// Takes two kinds of entity. A release note is wrapped in a ReleaseNoteCallEntity and comes back
// through this method as an HTTP entity, so the started check and the job building apply to it on
// that second pass. Any other kind returns false.
bool TXWebServiceModule::EmitEntity(CallbackableEntity *in) {
    if (!in) return false;
    if (in->entityKind == kReleaseNoteEntityKind) {
        // The kind number picks the branch and the cast confirms it. An object whose number and
        // class disagree gives null and is refused.
        auto *note = dynamic_cast<kReleaseNoteRequestEntity *>(in);
        return note && EmitBuiltCall<ReleaseNoteCallEntity>(*this, m_webDomain.str(), *note, &BuildReleaseNoteEntity,
                                                             "release notes");
    }
    auto *entity = in->entityKind == kHttpRequestEntityKind ? dynamic_cast<HttpRequestEntity *>(in) : nullptr;
    if (!entity) return false;
    if (!m_started) {
        TXWS_LOG(3, "entity not accepted (module not started)");
        return false;
    }
    HttpJob job;
    std::string why;
    if (!BuildEntityJob(*entity, job, why)) {
        TXWS_LOG(3, "entity not accepted: " << why);
        return false;
    }
    job.id = ++m_nextJob;
    PrepareJob(job);
    entity->requestID = "TXWS-" + std::to_string(job.id);
    // This is the module's own reference. It is given back in CompleteEntity, in HeartBeat after a
    // cancel, or in Stop, so the caller may drop its own reference as soon as this returns.
    entity->AddRef();
    m_pending[job.id] = Pending{.entity = entity, .requestId = entity->requestID.str()};
    TXWS_LOG(2, "emit entity, id " << entity->requestID.str() << ", " << job.method << ", body length "
                                   << job.body.size());
    m_http.Submit(std::move(job));
    return true;
}


bool TXWebServiceModule::Emit(kWebService_Biz::kSendReportRequestHandler *handler) {
    return handler &&
           EmitBuiltCall<ReportCallEntity>(*this, m_webDomain.str(), *handler, &BuildReportEntity, "report");
}

void TXWebServiceModule::SetCloudWBService(const Text &baseUrl, const Pmx::CSensitiveStringT<char> &confToken,
                                           const Pmx::CSensitiveStringT<char> &clientToken) {
    // Only an https address is kept; a trailing "/" is dropped (the calls add their own).
    std::string base = baseUrl.str();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.rfind("https://", 0) != 0) base.clear();
    m_cloudWB.baseUrl = base;
    m_cloudWB.confToken = base.empty() ? Pmx::CSensitiveStringT<char>() : confToken;
    m_cloudWB.clientToken = base.empty() ? Pmx::CSensitiveStringT<char>() : clientToken;
    TXWS_LOG(2, "cloud whiteboard service " << (base.empty() ? "withdrawn" : "set") << ", conference token length "
                                            << m_cloudWB.confToken.length() << ", client token length "
                                            << m_cloudWB.clientToken.length());
}

// The domain goes to the URL helper that the credential checks in this module ask, not into a
// field of the module.
void TXWebServiceModule::SetMakerDevelopmentDomain(const Pmx::CStringT<char> &domain) {
    kNet::GetKaloUrlUtils()->SetDevelopmentDomain(domain.str());
    TXWS_LOG(2, "maker development domain set, length " << domain.length());
}

// The entry holds nothing but the request id. With no request, handler, sink call or features mark
// it falls through to the branch of DeliverHttpResults that only logs, so the caller learns the id
// but gets no completion.
bool TXWebServiceModule::ReportDeviceStatus(const KaloDeviceStatusReport_s &report, Pmx::CStringT<char> &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    if (!BuildDeviceStatusJob(m_webDomain.str(), report, job)) return false;
    job.id = ++m_nextJob;
    PrepareJob(job);
    requestId = "TXWS-" + std::to_string(job.id);
    m_pending[job.id] = Pending{.requestId = requestId.str()};
    TXWS_LOG(2, "device-status report, id " << requestId.str() << ", " << report.events.size() << " event(s)");
    m_http.Submit(std::move(job));
    return true;
}

bool TXWebServiceModule::GetKRFeatures(const KRFeaturesQuery_s &query, Pmx::CStringT<char> &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    if (!BuildFeaturesJob(m_webDomain.str(), query, job)) return false;
    job.id = ++m_nextJob;
    PrepareJob(job);
    requestId = "TXWS-" + std::to_string(job.id);
    Pending p;
    p.requestId = requestId.str();
    // This mark routes the result to KaloPresence_OnGetKRFeatures; without it the entry would be
    // taken for a report and merely logged.
    p.features = true;
    m_pending[job.id] = p;
    TXWS_LOG(2, "features query, id " << requestId.str() << ", " << query.featureKeys.size() << " key(s)");
    m_http.Submit(std::move(job));
    return true;
}

// Entries are keyed by job number, so the id is searched for one by one. True means the entry was
// found and is now marked; the object behind it is freed later by the pump. A second cancel of the
// same id, or an unknown id, returns false.
bool TXWebServiceModule::CancelRequest(const Pmx::CStringT<char> &requestId) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        Pending &p = it->second;
        if (p.requestId != requestId.str()) continue;
        if (p.cancelled) return false;
        MarkCancelled(it->first, p);
        TXWS_LOG(2, "cancel " << p.requestId);
        return true;
    }
    return false;
}

// The entry is marked and left in m_pending, so a cancel made from inside a completion frees
// nothing while results are being delivered. The number put into m_cancelled makes the next
// HeartBeat release it.
void TXWebServiceModule::MarkCancelled(uint64_t jobId, Pending &p) {
    p.cancelled = true;
    // DeliverHttpResults tests this flag for plain and old calendar requests, which covers a
    // request whose result already sits in the batch being delivered when another completion
    // cancels it.
    if (p.request) p.request->flags |= kRequestFlagNoCallback;
    m_http.Cancel(jobId);
    m_cancelled.insert(jobId);
}

void TXWebServiceModule::FillProbe(TXWebServiceProbe &out) const {
    out.httpResultsWaiting = m_http.ResultsWaiting();
    // Events already taken from the channel but not yet delivered sit in m_mqttBacklog, so both
    // counts are needed for the true number waiting.
    out.mqttEventsWaiting = m_mqtt.EventsWaiting() + m_mqttBacklog.size();
    out.mqttReadPauses = m_mqtt.ReadPauses();
}

// One pump: frees cancelled requests, then delivers HTTP results, broker events and web-socket
// traffic. Completions and sink calls run inside it, so results reach callers no sooner than the
// next pump after they arrive.
void TXWebServiceModule::HeartBeat() {
    if (m_inPump) return; // a completion that pumps again does nothing
    m_inPump = true;
    // This has to come before anything is taken. Cleared afterwards, a wake-up for something that
    // arrived in between would be wiped out, and that item would wait until some other event
    // caused a pump.
    m_waker->Clear(); // what arrives from now on asks for another pump
    // Cancelled requests are released here, on the SDK thread, without completion.
    std::set<uint64_t> cancelled;
    // The set is emptied by a swap before the loop. A cancel made while objects are being freed
    // goes into the fresh set and is handled by the next pump, without disturbing this iteration.
    cancelled.swap(m_cancelled);
    for (uint64_t jobId : cancelled) {
        auto it = m_pending.find(jobId);
        if (it == m_pending.end() || !it->second.cancelled) continue; // its result came first
        // Copied because the erase below ends the life of it->second. Erasing before freeing also
        // means the map holds no pointer to an object under destruction.
        const Pending p = it->second;
        m_pending.erase(it);
        if (p.request) delete p.request;
        if (p.entity) p.entity->Release();
        if (p.calendarHandler) p.calendarHandler->Release();
    }
    DeliverHttpResults();
    DeliverMqttEvents();
    m_ws.Deliver();
    // A room message is still to come: the next pump at once, after the host's loop has turned.
    if (!m_mqttBacklog.empty()) m_waker->Wake();
    m_inPump = false;
}

// Matches each result to its entry and takes the first path that fits: entity, calendar handler,
// old calendar request, sink call, features query, bare report, plain request. The entry is erased
// before the completion is called, so a completion may emit or cancel other requests without
// invalidating an iterator still in use.
void TXWebServiceModule::DeliverHttpResults() {
    // Results first: a finished job's last progress report is stored with its result, so it is
    // taken (and delivered) before the result.
    std::vector<HttpResult> results = m_http.TakeResults();
    DeliverProgress();
    for (HttpResult &r : results) {
        auto it = m_pending.find(r.id);
        if (it == m_pending.end()) continue;
        // Looked at before the cancelled test, so even a cancelled job can reveal that the proxy
        // wants a user name and password.
        if (r.proxyStatus == 407) OnProxyWantsCredentials();
        // The host application is told of a refused certificate unless the request was cancelled
        // or the entity has extraSwitch 0. The result itself is still delivered in the usual way
        // below.
        if (!it->second.cancelled && !(it->second.entity && it->second.entity->extraSwitch == 0) &&
            (r.curlCode == CURLE_PEER_FAILED_VERIFICATION || r.curlCode == CURLE_SSL_INVALIDCERTSTATUS))
            NotifyCertificateRefused(r);
        if (it->second.entity) {
            Pending p = it->second;
            m_pending.erase(it);
            CompleteEntity(p, r);
            continue;
        }
        if (it->second.calendarHandler) {
            CallbackableEntity *handler = it->second.calendarHandler;
            const std::string requestId = it->second.requestId;
            const bool cancelled = it->second.cancelled;
            m_pending.erase(it);
            if (cancelled)
                handler->Release();
            else
                CompleteCalendarHandler(handler, requestId, r);
            continue;
        }
        BaseRequest *req = it->second.request;
        if (it->second.calendarOld) {
            m_pending.erase(it);
            if (req->flags & kRequestFlagNoCallback)
                delete req;
            else
                CompleteCalendarOldRequest(static_cast<CalendarAPIBaseRequest *>(req), r);
            continue;
        }
        if (it->second.sinkCall != SinkCall::None) {
            const Pending p = it->second;
            m_pending.erase(it);
            CompleteSinkCall(p, r);
            continue;
        }
        if (it->second.features) {
            const std::string id = it->second.requestId;
            m_pending.erase(it);
            // Transport failures win over the HTTP status: a curl timeout gives 28, a 204 gives 0
            // and a 404 gives 404. The body is passed on for any HTTP status and left empty after
            // a transport failure.
            const unsigned result = r.curlCode != CURLE_OK                        ? static_cast<unsigned>(r.curlCode)
                                    : (r.httpStatus >= 200 && r.httpStatus < 300) ? 0u
                                                                                  : static_cast<unsigned>(r.httpStatus);
            TXWS_LOG(2, "features done, id " << id << ", result " << result);
            if (m_sink) m_sink->KaloPresence_OnGetKRFeatures(id, result, r.curlCode == CURLE_OK ? r.body : "");
            continue;
        }
        if (!req) { // a report of the module itself: only logged
            // Integer division keeps the hundreds: 200 to 299 give 2 and are logged at level 2,
            // while 300 gives 3 and is logged at level 3, as is any transport failure.
            TXWS_LOG(r.curlCode == CURLE_OK && r.httpStatus / 100 == 2 ? 2 : 3,
                     "report done, id " << it->second.requestId << ", http " << r.httpStatus << ", transport "
                                        << r.curlCode);
            m_pending.erase(it);
            continue;
        }
        m_pending.erase(it);
        req->httpStatus = static_cast<int32_t>(r.httpStatus);
        req->transportCode = r.curlCode;
        if (r.curlCode != CURLE_OK)
            req->resultCode = r.curlCode;
        else if (r.httpStatus >= 200 && r.httpStatus < 300)
            req->resultCode = 0;
        else
            req->resultCode = static_cast<int32_t>(r.httpStatus);
        // The body is moved in for error statuses too, so the completion can read a server's error
        // text. r.body must not be used after this.
        req->replyBody = std::move(r.body);
        TXWS_LOG(2, "request done, id " << req->requestID.str() << ", result " << req->resultCode << ", http "
                                        << req->httpStatus << ", reply length " << req->replyBody.length());
        if (r.curlCode != CURLE_OK) TXWS_LOG(3, "transport: " << curl_easy_strerror(static_cast<CURLcode>(r.curlCode)));
        if (req->flags & kRequestFlagNoCallback) { // cancelled by an earlier completion of this batch
            delete req;
            continue;
        }
        // The completion may delete the request (it then returns null) or leave it to us.
        if (BaseRequest *left = req->OnRequestDone()) delete left;
    }
}

// Fills the entity from the result, runs its parser and then its handler, and gives back the
// reference EmitEntity took. The entry is already out of m_pending, so this method has to release
// the entity on both of its ways out.
void TXWebServiceModule::CompleteEntity(const Pending &p, HttpResult &r) {
    HttpRequestEntity *e = p.entity;
    if (p.cancelled) {
        e->Release();
        return;
    }
    e->httpResponseCode = static_cast<int32_t>(r.httpStatus);
    e->replyTransportCode = r.curlCode;
    if (r.curlCode != CURLE_OK) {
        // A certificate the verification refused is told apart from the other transport failures.
        e->success = 0;
        e->returnCode = (r.curlCode == CURLE_PEER_FAILED_VERIFICATION || r.curlCode == CURLE_SSL_INVALIDCERTSTATUS)
                            ? kReturnCodeCertificateRefused
                            : r.curlCode;
    } else if (r.httpStatus >= 200 && r.httpStatus < 300) {
        e->success = 1;
        e->returnCode = 0;
    } else {
        e->success = 0;
        e->returnCode = static_cast<int32_t>(r.httpStatus);
    }
    // The reply has to be in place before Invoke, because the parser bound to the entity reads it
    // from there.
    e->SetReply(std::move(r.body));
    TXWS_LOG(2, "entity done, id " << p.requestId << ", result " << e->returnCode << ", http " << e->httpResponseCode
                                   << ", reply length " << e->replyLength);
    if (r.curlCode != CURLE_OK) TXWS_LOG(3, "transport: " << curl_easy_strerror(static_cast<CURLcode>(r.curlCode)));
    // IsRequestCurrent would otherwise say no during the completion, since the pending entry is
    // gone. It is reset before Release, so no pointer to a freed entity stays behind.
    m_completingEntity = e;
    // The order matters: the parser fills in the values that the handler's completion then reads.
    // For the release notes and the problem report, this first call writes into the very object
    // the second one runs.
    e->Invoke();                          // the bound reply parser
    if (e->handler) e->handler->Invoke(); // the caller's completion
    m_completingEntity = nullptr;
    e->Release();
}

// True for an entity still waiting for its result and for the one whose completion is running;
// false once cancelled or finished. Pointers are compared and not followed, so an entity already
// freed can be asked about.
bool TXWebServiceModule::IsRequestCurrent(const HttpRequestEntity *entity) const {
    if (!entity) return false;
    if (entity == m_completingEntity) return true;
    for (const auto &[job, p] : m_pending)
        if (p.entity == entity) return !p.cancelled;
    return false;
}

namespace {

// A certificate the verification refused, on a web request or a broker link: the host it was for and why.
void LogCertificateRefused(const std::string &host, const std::string &why) {
    TXWS_LOG(3, "certificate refused, host " << host << ", " << why);
}

// The broker's packet that ended a session, when the session's gate refused one: its size, or what was wrong.
void LogRefusedPacket(const MqttEvent &e) {
    // A known oversize length is reported first, otherwise the refusal text if there is one. An
    // ordinary end of a session has neither and logs nothing here.
    if (e.result == MOSQ_ERR_OVERSIZE_PACKET && e.length > 0)
        TXWS_LOG(3, "mqtt packet of " << e.length << " bytes from the broker refused, over the "
                                      << MqttChannel::kMaxPacketSize << " bytes asked for; link closed");
    else if (!e.refusal.empty())
        TXWS_LOG(3, "mqtt packet from the broker refused, " << e.refusal << "; link closed");
}

} // namespace

// Takes new events from the channel once the backlog is empty, which keeps them in the order they
// came. With a host that can be woken, the loop stops after one room message and HeartBeat asks
// for another pump: Connect, Data, Data is delivered as Connect and Data in this pump and the
// second Data in the next.
void TXWebServiceModule::DeliverMqttEvents() {
    if (m_mqttBacklog.empty()) {
        std::vector<MqttEvent> taken = m_mqtt.TakeEvents();
        m_mqttBacklog.assign(std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }
    const bool oneMessage = m_waker->HasHost();
    while (!m_mqttBacklog.empty()) {
        // The event is moved out and popped before the sink is called, so it is not delivered
        // again if the sink ends the session or the loop stops at this event.
        const MqttEvent e = std::move(m_mqttBacklog.front());
        m_mqttBacklog.pop_front();
        // A sink call may have closed the session or changed the sink: check before each event. What was taken with
        // an event of a closed session is of that session too.
        if (!m_mqtt.IsCurrent(e)) {
            m_mqttBacklog.clear();
            break;
        }
        // Read anew for each event, since the call before may have replaced or cleared the sink.
        // With no sink the event is still consumed.
        IMQTTSink *sink = m_mqttSink;
        switch (e.kind) {
        case MqttEvent::Connect:
            LogRefusedPacket(e);
            if (!e.certificateRefusal.empty()) LogCertificateRefused(e.brokerHost, e.certificateRefusal);
            TXWS_LOG(2, "mqtt connect result " << e.result << " (" << MqttChannel::ResultText(e.result) << ")");
            if (sink) sink->OnConnect(e.result);
            break;
        case MqttEvent::Disconnect:
            LogRefusedPacket(e);
            TXWS_LOG(2, "mqtt disconnected, result " << e.result << " (" << MqttChannel::ResultText(e.result) << ")");
            if (sink) sink->OnDisconnect(e.result);
            break;
        case MqttEvent::Publish:
            if (sink) sink->OnPublish(e.result, e.packetId);
            break;
        case MqttEvent::Subscribe:
            if (sink) sink->OnSubscribe(e.result, e.packetId);
            break;
        case MqttEvent::Unsubscribe:
            if (sink) sink->OnUnsubscribe(e.result, e.packetId);
            break;
        case MqttEvent::Data:
            if (sink) sink->OnDataIndication(e.peerId, e.messageKind, e.payload, e.topic);
            break;
        case MqttEvent::Dropped:
            // One event kind covers two reasons for dropping a message, and the length tells them
            // apart: above kMaxPayload it was too long, otherwise its kind or sender was absent.
            if (e.length > MqttChannel::kMaxPayload)
                TXWS_LOG(3, "mqtt message over " << MqttChannel::kMaxPayload << " bytes dropped, length " << e.length);
            else
                TXWS_LOG(3, "mqtt message without kind/from dropped, length " << e.length);
            break;
        }
        // Connect, Disconnect and acknowledgement events do not end the pump; a Data event does
        // when the host can be woken. Without such a host the backlog is drained in one go.
        if (e.kind == MqttEvent::Data && oneMessage) break;
    }
}

// Hands the caller a malloc buffer that has to go back through FreeBuffer. One zero byte is added
// after the data and not counted: 3 bytes allocate 4 and report 3. Empty input returns false, with
// a null buffer and length 0.
bool TXWebServiceModule::CopyOut(const std::string &bytes, unsigned char **out, unsigned int *outLength) {
    if (!out || !outLength) return false;
    *out = nullptr;
    *outLength = 0;
    if (bytes.empty()) return false;
    auto *buf = static_cast<unsigned char *>(std::malloc(bytes.size() + 1));
    if (!buf) return false;
    std::memcpy(buf, bytes.data(), bytes.size());
    buf[bytes.size()] = 0;
    *out = buf;
    *outLength = static_cast<unsigned int>(bytes.size());
    return true;
}

bool TXWebServiceModule::Base64Encode(const unsigned char *data, unsigned int length, unsigned char **out,
                                      unsigned int *outLength) {
    // Nulled before the checks, so a caller that frees the buffer after a failure frees null. When
    // the input itself is refused, outLength is not written.
    if (out) *out = nullptr;
    if (!data || length == 0) return false;
    return CopyOut(codec::Base64Encode(data, length), out, outLength);
}

bool TXWebServiceModule::Base64Decode(const unsigned char *data, unsigned int length, unsigned char **out,
                                      unsigned int *outLength) {
    if (out) *out = nullptr;
    std::string bytes;
    // Input that decodes to no bytes at all also ends in false, because CopyOut refuses an empty
    // result.
    if (!data || length == 0 || !codec::Base64Decode(data, length, bytes)) return false;
    return CopyOut(bytes, out, outLength);
}

// The counterpart of the malloc in CopyOut; freeing here keeps both in the same C library. Null is
// allowed.
void TXWebServiceModule::FreeBuffer(void *buffer) { std::free(buffer); }

// The sink is kept as a bare pointer without ownership, so it has to stay alive until it is
// replaced, cleared with null, or Stop has run.
void TXWebServiceModule::SetMQTTSink(IMQTTSink *sink, const Pmx::CStringT<char> &clientType,
                                     const Pmx::CStringT<char> &description) {
    m_mqttSink = sink;
    m_mqttClientType = clientType;
    m_mqttDescription = description;
    TXWS_LOG(2, (sink ? "mqtt sink set, client type " : "mqtt sink cleared") << clientType.str());
}

namespace {
// Writes bytes to path through path.part (created 0600, never following a link there), renamed into
// place, so a reader never sees a partial file.
bool WriteDownload(const std::string &path, const std::string &bytes) {
    if (path.empty()) return false;
    const std::string part = path + ".part";
    // O_TRUNC lets a leftover .part file from an interrupted download be reused, and O_CLOEXEC
    // keeps the descriptor out of programs the host starts meanwhile.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped: of 10
    // bytes, 6 may go first and then 4. An error or zero ends it, and the count then fails the
    // test below. Empty content skips the loop and gives an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Closed before the result is judged, so the descriptor is given back on failure too. A close
    // that fails counts as a failed write, since some file systems report write errors only then.
    const bool closed = ::close(fd) == 0;
    if (done != bytes.size() || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// The profile options of a section-E answer, for the duration of the sink call.
class OptionsAccessor final : public ITXProfileAccessor {
public:
    explicit OptionsAccessor(std::map<std::string, std::string> options) : m_options(std::move(options)) {}
    // An option absent from the answer gives an empty text, the same as an option whose value is
    // empty.
    Pmx::CStringT<char> GetProfileOption(const Pmx::CStringT<char> &name) const override {
        auto it = m_options.find(name.str());
        return it == m_options.end() ? Pmx::CStringT<char>() : Pmx::CStringT<char>(it->second);
    }

private:
    std::map<std::string, std::string> m_options;
};
} // namespace

// The common end of the calls answered through a sink. It numbers and prepares the job and stores
// the kind of call, which CompleteSinkCall later uses to choose the callback. requestId is written
// only when the job is really submitted.
bool TXWebServiceModule::SubmitSinkCall(SinkCall call, const char *name, bool built, HttpJob &job, Text &requestId) {
    if (!built) {
        TXWS_LOG(3, name << " not sent");
        return false;
    }
    job.id = ++m_nextJob;
    PrepareJob(job);
    job.headers.push_back("Accept: application/json");
    requestId = "TXWS-" + std::to_string(job.id);
    Pending p;
    p.requestId = requestId.str();
    p.sinkCall = call;
    m_pending[job.id] = p;
    TXWS_LOG(2, name << ", id " << p.requestId << ", body length " << job.body.size());
    m_http.Submit(std::move(job));
    return true;
}

// Works out one result code, keeps a received file or access token, and then calls the sink method
// belonging to the kind of call. Zero is success; other values are a transport code, an HTTP
// status or a code in the 5000 range set here.
void TXWebServiceModule::CompleteSinkCall(const Pending &p, const HttpResult &r) {
    if (p.sinkCall == SinkCall::DownloadById) {
        HttpResult copy = r;
        CompleteDownloadById(p, copy);
        return;
    }
    // The sign-in face's calls (section G) have their own completion.
    if (p.sinkCall >= SinkCall::Login && p.sinkCall <= SinkCall::Vanity) {
        // The range test needs the enumerators from Login to Vanity to stay in one block. A kind
        // of another section inserted between them would be sent here too.
        CompleteSignInCall(p, r);
        return;
    }
    std::map<std::string, std::string> options;
    bool hasOptions = false;
    unsigned result = SectionEResult(r, p.sinkCall == SinkCall::OptionKeys ? &options : nullptr, &hasOptions);
    if (p.sinkCall == SinkCall::Download) { // the body is the file, not a JSON answer
        // A conditional expression evaluates just the branch it picks, so the file is written for
        // a 2xx answer and for nothing else. An error page is therefore not stored as the file.
        // 5006 reports that writing failed.
        result = r.curlCode != 0                               ? static_cast<unsigned>(r.curlCode)
                 : (r.httpStatus < 200 || r.httpStatus >= 300) ? static_cast<unsigned>(r.httpStatus)
                 : WriteDownload(p.localPath, r.body)          ? 0u
                                                               : 5006u;
    }
    TXWS_LOG(2, "done, id " << p.requestId << ", result " << result << ", http " << r.httpStatus);
    KRNwsAuthResponse_s auth;
    if ((p.sinkCall == SinkCall::NewDeviceInfo || p.sinkCall == SinkCall::RefreshNwsToken) && result == 0) {
        std::string token;
        // The token is stored before the sink is told, so a call made from the callback already
        // uses the new one. A lifetime of 3600 puts the expiry an hour from now; zero or less
        // stores a null time. If no token can be read, the one held stays.
        if (ReadNewDeviceAuth(r.body, token, auth.expiresInSeconds)) {
            m_accessToken = token;
            m_accessTokenExpiry = auth.expiresInSeconds > 0
                                      ? Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(auth.expiresInSeconds)
                                      : Pmx::Time();
            auth.tokenReceived = true;
            TXWS_LOG(2, "NWS access token received, length " << token.size());
        }
    }
    const Text id = p.requestId;
    // The conference face's results have their own receiver.
    if (p.sinkCall == SinkCall::BindKeyValue) {
        if (m_pollingSink) m_pollingSink->Conf_BindKeyValue(id, result);
        return;
    }
    // By now the side effects are done: a downloaded file is in place and a new token is kept even
    // if no sink is set to hear of it.
    if (!m_sink) return;
    switch (p.sinkCall) {
    case SinkCall::OptionKeys: {
        // response.profile points at this local object, so the sink has to read the options it
        // wants before it returns.
        OptionsAccessor accessor(std::move(options));
        ProfileResponse_s response;
        // The answer is matched with the keys GetProfileAsOptionKeys stored under this id; they
        // are copied into the response before the stored list is erased.
        response.optionKeys = m_askedOptionKeys[p.requestId];
        response.profile = hasOptions ? &accessor : nullptr;
        m_askedOptionKeys.erase(p.requestId);
        m_sink->User_OnGetProfileAsOptionKeys(id, result, response);
        break;
    }
    case SinkCall::ClientLogs:
        m_sink->SinkSendClientLogs(id, result);
        break;
    case SinkCall::Feedback:
        m_sink->SinkSendFeedback(id, result);
        break;
    case SinkCall::Email:
        m_sink->OnSendEmail(id, result);
        break;
    case SinkCall::NewDeviceInfo:
        m_sink->KaloPresence_OnNewDeviceInfo(id, result, 0, auth, Text(), static_cast<unsigned>(p.opType));
        break;
    case SinkCall::RoomApps:
        m_sink->KaloPresence_OnGetRoomAppsInfo(id, result, result == 0 ? Text(r.body) : Text());
        break;
    case SinkCall::Download:
        m_sink->SinkDownloadFile(id, p.localPath, result);
        break;
    case SinkCall::RefreshNwsToken:
        // A success without a new token is a failure; the token held is kept.
        m_sink->KaloPresence_OnRefreshNwsToken(id, result == 0 && !auth.tokenReceived ? 5002u : result);
        break;
    case SinkCall::CheckUpdate: {
        KaloPresenceCheckUpdateResponse_s answer;
        // An answer that came with a good status but cannot be read turns into 5002, so the sink
        // does not take the default-filled structure for a real answer. The token and scheduling
        // cases below do the same.
        if (result == 0 && !ReadCheckUpdateAnswer(r.body, answer)) result = 5002;
        m_sink->SinkCheckUpdateForKaloPresence(id, static_cast<int>(result), answer);
        break;
    }
    case SinkCall::XmppToken:
    case SinkCall::ServiceAccountToken: {
        const bool xmpp = p.sinkCall == SinkCall::XmppToken;
        std::string token;
        int lifetime = 0;
        if (result == 0 &&
            !ReadDataToken(r.body, xmpp ? "token" : "accessToken", token, xmpp ? nullptr : "expiresIn", &lifetime))
            result = 5002;
        // The two token calls differ in the fields they read: the messaging token has no lifetime,
        // so lifetime stays 0 for it, while the service-account token brings its own in
        // "expiresIn".
        const Pmx::CSensitiveStringT<char> held(token);
        if (xmpp)
            m_sink->MM_OnRefreshXmppToken(id, result, held);
        else
            m_sink->OnServiceAccountGetAccessToken(id, result, held, lifetime);
        break;
    }
    case SinkCall::ScheduleMeeting: {
        int64_t number = 0;
        std::string joinUrl, topic;
        CommitMeetingResponse_s response;
        if (result == 0 && !ReadScheduledMeeting(r.body, number, joinUrl, topic)) result = 5002;
        // The meeting object is created for a readable answer alone; otherwise the sink gets the
        // response without one. The response is a local, so the pointer given to the sink ends
        // with the call.
        if (result == 0) response.meeting = NewMeetingObject(number, joinUrl, topic);
        m_sink->SinkScheduleMeeting(id, result, &response);
        break;
    }
    case SinkCall::DeleteMeeting:
        m_sink->SinkDeleteMeeting(id, result, p.meetingNumber, Text(), 0);
        break;
    case SinkCall::DownloadById: // answered through the file-service sink
    case SinkCall::FeatureData:  // only logged
    case SinkCall::None:
        break;
    default: // section G
        break;
    }
}

bool TXWebServiceModule::GetProfileAsOptionKeys(Text &requestId, const std::vector<Text> &keys) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildOptionKeysJob(m_webDomain.str(), keys, job);
    if (!SubmitSinkCall(SinkCall::OptionKeys, "profile option keys", built, job, requestId)) return false;
    // The keys can be stored after submitting because the answer is delivered by a later HeartBeat
    // and not from within SubmitSinkCall.
    m_askedOptionKeys[requestId.str()] = keys;
    return true;
}

bool TXWebServiceModule::UploadClientLogs(const Text &text1, const Text files[kMaxClientLogFiles], int count,
                                          const Text &text2, Text &requestId) {
    // The array parameter is really a pointer and carries no length, so count is held to
    // 1..kMaxClientLogFiles before that many elements are copied.
    if (!m_started || m_webDomain.empty() || !files || count < 1 || count > kMaxClientLogFiles) return false;
    std::vector<Text> list(files, files + count);
    HttpJob job;
    const bool built = BuildClientLogsJob(m_webDomain.str(), text1, list, text2, job);
    return SubmitSinkCall(SinkCall::ClientLogs, "client logs", built, job, requestId);
}

bool TXWebServiceModule::SendFeedback(const Text &text, const Text &extra, int32_t number,
                                      const std::map<Text, Text> &fields) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    // The id is not given back to the caller. It first appears in SinkSendFeedback, so a caller
    // cannot cancel this call by id.
    Text requestId;
    const bool built = BuildFeedbackJob(m_webDomain.str(), text, extra, number, fields, job);
    return SubmitSinkCall(SinkCall::Feedback, "feedback", built, job, requestId);
}

bool TXWebServiceModule::SendEmail(const SendEmailProto_s &email, const std::vector<Text> &list, const Text &context,
                                   Text &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildEmailJob(m_webDomain.str(), email, list, context, job);
    return SubmitSinkCall(SinkCall::Email, "e-mail", built, job, requestId);
}

bool TXWebServiceModule::BindKeyValue(const Text &id, int64_t number, const Text &key, const Text &value,
                                      Text &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildBindKeyValueJob(m_webDomain.str(), id, number, key, value, job);
    // The result goes to m_pollingSink and not to m_sink, unlike most calls submitted this way.
    return SubmitSinkCall(SinkCall::BindKeyValue, "key-value binding", built, job, requestId);
}

bool TXWebServiceModule::UpdateNewDeviceInfo(const KRNewDeviceInfoRequest_s &request, Text &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildNewDeviceInfoJob(m_webDomain.str(), request, job);
    if (!SubmitSinkCall(SinkCall::NewDeviceInfo, "new-device info", built, job, requestId)) return false;
    // SubmitSinkCall does not return the job number, so the entry is found again by request id.
    // The operation type has to be there before the next pump, since CompleteSinkCall hands it
    // back to the sink with the result.
    for (auto &[id, p] : m_pending)
        if (p.requestId == requestId.str()) p.opType = request.opType;
    return true;
}

bool TXWebServiceModule::GetRoomAppsInfo(Text &requestId, const std::vector<int32_t> &list) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildRoomAppsJob(m_webDomain.str(), list, job);
    return SubmitSinkCall(SinkCall::RoomApps, "room apps", built, job, requestId);
}

bool TXWebServiceModule::SetFeatureData(const KRFeatureDataRequest_s &request, Text &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildFeatureDataJob(m_webDomain.str(), request, job);
    // No sink is told of this result: CompleteSinkCall logs it and does nothing in its FeatureData
    // case.
    return SubmitSinkCall(SinkCall::FeatureData, "feature data", built, job, requestId);
}

bool TXWebServiceModule::ReportCalendarEventOperation(const KaloStatusReport_s &report, Text &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    if (!BuildCalendarOperationJob(m_webDomain.str(), report, job)) return false;
    job.id = ++m_nextJob;
    PrepareJob(job);
    requestId = "TXWS-" + std::to_string(job.id);
    m_pending[job.id] = Pending{.requestId = requestId.str()};
    TXWS_LOG(2, "calendar-event operation report, id " << requestId.str());
    m_http.Submit(std::move(job));
    return true;
}

// Needs no web domain, since source is a complete URL. The unnamed parameters are accepted and
// ignored. The file is held in memory and written to localPath when the result is delivered.
bool TXWebServiceModule::DownloadFile(const Text &source, const Text &localPath, int, Text &requestId, int, int,
                                      const Text &token, int, const Text &, int, const Text &, int) {
    if (!m_started || localPath.empty()) return false;
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(source.str(), parts) || parts.scheme != "https") {
        TXWS_LOG(3, "download not started: not an https URL");
        return false;
    }
    HttpJob job;
    job.method = "GET";
    job.url = source.str();
    if (!token.empty()) {
        // A ";" in the token would end the cookie's value and begin another cookie: "x;y=1" would
        // be sent as two. The token goes along only when the URL's host is one IsKaloWebService
        // accepts; otherwise the download does not start at all.
        if (!kNet::IsSafeHeaderValue(token.str()) || token.str().find(';') != std::string::npos ||
            !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) {
            TXWS_LOG(3, "download not started: credentials for a host that is not the maker's");
            return false;
        }
        job.headers.push_back("Cookie: kak=" + token.str());
    }
    job.id = ++m_nextJob;
    PrepareJob(job);
    requestId = "TXWS-" + std::to_string(job.id);
    Pending p;
    p.requestId = requestId.str();
    p.sinkCall = SinkCall::Download;
    p.localPath = localPath.str();
    m_pending[job.id] = p;
    TXWS_LOG(2, "download, id " << p.requestId);
    m_http.Submit(std::move(job));
    return true;
}

// Certificate bypass list

namespace {
int64_t NowSeconds() { return Pmx::Time::Now().ToMicrosecondsSinceEpoch() / 1000000; }
} // namespace

void TXWebServiceModule::VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items) {
    m_bypass.Update(items, NowSeconds());
}

// Host name and certificate fingerprint are both passed on with the present time, so an acceptance
// can be tied to one certificate on one host and can run out.
bool TXWebServiceModule::VTLS_VerifyBypassingCert(const VerifyCertEvent_s &event) {
    return m_bypass.Covers(event.hostName().str(), event.fingerprint().str(), NowSeconds());
}

void TXWebServiceModule::VTLS_ConfirmAcceptCertItem(const VerifyCertEvent_s &event, int accept, int validHours) {
    if (!accept) return;
    // Hours outside 1 to 720 are replaced by 24 and not cut to the nearest limit: 0 and 1000 both
    // give 24, which is 86400 seconds from now. The widening to int64_t comes before the
    // multiplication by 3600.
    if (validHours < 1 || validHours > 720) validHours = 24;
    m_bypass.Accept(event, NowSeconds() + int64_t{validHours} * 3600);
}

} // namespace TX_webservice

// File service

namespace TX_webservice {

// Text that is not valid hex gives an empty result, and whatever HexToBin may have written to out
// before failing is thrown away.
TXWebServiceModule::Text TXWebServiceModule::ConvertKeyText(const Text &text) {
    Text out;
    if (!m_crypto.HexToBin(text, out)) return Text();
    return out;
}

int TXWebServiceModule::DownloadFileByID(const DownloadFileByIDParams_s &params, Text &requestId) {
    if (!m_started || m_webDomain.empty() || params.fileId.empty() || params.targetDirectory.empty()) return 0;
    // Refused before anything is sent because DecryptDownloadedFile passes the bytes of an unknown
    // algorithm through as they came. The file would then be stored still encrypted and reported
    // as a success.
    if (params.algorithm < kFileCryptoNone || params.algorithm > kFileCryptoMax) {
        TXWS_LOG(3, "download by id not started: unknown algorithm " << params.algorithm);
        return 0;
    }
    HttpJob job;
    job.method = "GET";
    std::map<Text, Text> query;
    query["file_id"] = params.fileId;
    query["file_type"] = std::to_string(params.fileType);
    query["channel"] = std::to_string(params.channel);
    job.url = kNet::WithHttpsScheme(m_webDomain.str()) + "/nws/fs/1.0/file/download?" + EncodeForm(query);
    if (!params.accessToken.empty()) {
        const std::string &token = params.accessToken.str();
        if (!kNet::IsSafeHeaderValue(token) || token.find(';') != std::string::npos ||
            !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) {
            TXWS_LOG(3, "download by id not started: credentials for a host that is not the maker's");
            return 0;
        }
        job.headers.push_back("Cookie: kak=" + token);
    }
    if (params.timeoutSeconds > 0) job.timeoutMs = long{params.timeoutSeconds} * 1000;
    job.reportProgress = true;
    job.id = ++m_nextJob;
    PrepareJob(job);
    requestId = "TXWS-" + std::to_string(job.id);
    Pending p;
    p.requestId = requestId.str();
    p.sinkCall = SinkCall::DownloadById;
    // For this kind of call localPath holds the target directory; CompleteDownloadById adds the
    // file name. For DownloadFile the same field is the full path of the file.
    p.localPath = params.targetDirectory.str();
    p.algorithm = params.algorithm;
    p.key1 = params.keyText1.str();
    p.key2 = params.keyText2.str();
    p.fileId = params.fileId.str();
    m_pending[job.id] = p;
    TXWS_LOG(2, "download by id, id " << p.requestId << ", file id length " << params.fileId.length());
    m_http.Submit(std::move(job));
    return 1;
}

// Progress is passed on for downloads by id that are still pending and not cancelled. Reports for
// any other job, or for one already released, are dropped without a word.
void TXWebServiceModule::DeliverProgress() {
    for (const HttpProgress &pr : m_http.TakeProgress()) {
        auto it = m_pending.find(pr.id);
        if (it == m_pending.end() || it->second.cancelled || it->second.sinkCall != SinkCall::DownloadById) continue;
        if (m_fileSink) m_fileSink->MM_OnDownloadProgress(it->second.requestId, pr.received, pr.total);
    }
}

// The steps run in order while result is still 0: name, decryption, writing. The first failure
// keeps its code and skips the rest, so a body that does not decrypt leaves no file.
void TXWebServiceModule::CompleteDownloadById(const Pending &p, HttpResult &r) {
    unsigned result = r.curlCode != 0                               ? static_cast<unsigned>(r.curlCode)
                      : (r.httpStatus < 200 || r.httpStatus >= 300) ? static_cast<unsigned>(r.httpStatus)
                                                                    : 0u;
    std::string path;
    std::string bytes;
    if (result == 0) {
        // The file keeps the name the file service gave it (else its id), never a path of its own.
        const std::string name = r.fileName.empty() ? p.fileId : r.fileName;
        // The name may come from the server, so it is checked before it is joined to the
        // directory. A name holding a path could otherwise place the file outside the target
        // directory.
        if (!IsSafeFileName(name)) {
            result = kDownloadUnsafeName;
        } else {
            // A slash is added only when the directory lacks one, so "dir" and "dir/" both give
            // "dir/name". back() needs a non-empty text, which DownloadFileByID ensures by
            // refusing an empty directory.
            path = p.localPath + (p.localPath.back() == '/' ? "" : "/") + name;
        }
    }
    if (result == 0) {
        Text plain;
        const bool ok = DecryptDownloadedFile(m_crypto, p.algorithm, p.key1, p.key2, r.body, plain);
        if (!ok)
            result = kDownloadDecryptFailed;
        else
            bytes = plain.str();
    }
    if (result == 0 && !WriteDownload(path, bytes)) result = kDownloadWriteFailed;
    // On any failure the sink gets an empty path and size 0, even when the bytes had been
    // decrypted and only the writing failed.
    if (result != 0) path.clear();
    TXWS_LOG(result == 0 ? 2 : 3, "download by id done, id " << p.requestId << ", result " << result << ", http "
                                                             << r.httpStatus << ", bytes " << bytes.size());
    if (m_fileSink)
        m_fileSink->MM_OnDownloadFile(p.requestId, result, result == 0 ? static_cast<unsigned>(bytes.size()) : 0u,
                                      path);
}

// ---- Pass-throughs of the facade ----

void TXWebServiceModule::SetLanguageID(const Text &id) {
    const std::string &v = id.str();
    // A language tag or a list of them ("en-US", "de-DE,de;q=0.9"): nothing that could end the header.
    const bool usable = v.size() <= 64 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
                            // The parameter is unsigned char because isalnum is undefined for
                            // negative char values. Line breaks and ":" are not in the list. An
                            // empty id passes and removes the language, so PrepareJob then adds no
                            // Accept-Language header.
                            return std::isalnum(c) || c == '-' || c == '_' || c == ',' || c == ';' || c == '=' ||
                                   c == '.' || c == '*' || c == ' ';
                        });
    // A refused id leaves the language set before in force.
    if (!usable) {
        TXWS_LOG(3, "language id not kept, length " << v.size());
        return;
    }
    m_language = id;
    TXWS_LOG(2, "language id set to " << (v.empty() ? "(none)" : v));
}

// Returns 64 lower-case hex digits made from 32 random bytes, or an empty token when the random
// source fails; callers have to check for empty.
Pmx::CSensitiveStringT<char> TXWebServiceModule::GenerateKaloPrivateToken() {
    unsigned char random[32];
    if (RAND_bytes(random, sizeof random) != 1) {
        TXWS_LOG(4, "private token not made: no random bytes");
        return Pmx::CSensitiveStringT<char>();
    }
    static const char hex[] = "0123456789abcdef";
    std::string text(2 * sizeof random, '0');
    for (size_t i = 0; i < sizeof random; ++i) {
        // The high half of the byte comes first: 0xAF gives index 10, "a", and then index 15, "f".
        text[2 * i] = hex[random[i] >> 4];
        text[2 * i + 1] = hex[random[i] & 15];
    }
    Pmx::CSensitiveStringT<char> token(text.c_str());
    // The token has already been built from text, so both work buffers can be wiped.
    // OPENSSL_cleanse is used because a plain memset on memory about to go away may be optimised
    // out.
    OPENSSL_cleanse(random, sizeof random);
    OPENSSL_cleanse(text.data(), text.size());
    return token;
}

// Works only with a token already held from a new-device answer or an earlier refresh. The new one
// replaces it in CompleteSinkCall, and a failed refresh leaves the old one in place.
bool TXWebServiceModule::RefreshNwsAccessToken(Text &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    if (m_accessToken.empty()) {
        TXWS_LOG(3, "NWS access token not refreshed: none held");
        return false;
    }
    HttpJob job;
    const bool built = BuildRefreshNwsTokenJob(m_webDomain.str(), m_accessToken.str(), job);
    return SubmitSinkCall(SinkCall::RefreshNwsToken, "NWS access-token refresh", built, job, requestId);
}

void TXWebServiceModule::NotifyNetworkChanged(KaloNetworkState state, const Text &) {
    m_networkState = state;
    TXWS_LOG(2, "network state " << static_cast<int>(state));
}

// Stores the configuration for jobs prepared from now on; those already submitted keep their
// proxy. The branches below only choose the log line, while PrepareJob makes the actual choice
// from the same fields.
void TXWebServiceModule::InitProxyConfiguration(const ProxyConfig_s &config) {
    m_proxySet = true;
    m_proxy = config;
    if (config.mode == 1)
        TXWS_LOG(2, "proxy: none");
    else if (!config.proxyString.empty())
        TXWS_LOG(2, "proxy: configured, length " << config.proxyString.length());
    else if (!config.pacFilePath.empty())
        TXWS_LOG(3, "proxy: a PAC file cannot be evaluated; the system's defaults apply");
    else
        TXWS_LOG(2, "proxy: none given; the system's defaults apply");
}

void TXWebServiceModule::UserInputUsernamePasswordForProxy(const Text &proxy, unsigned port, const Text &userName,
                                                           const Pmx::CSensitiveStringT<char> &password, int cancel,
                                                           int) {
    // Any answer, a cancel included, ends the open prompt, so a later 407 may ask again. The
    // former credentials are wiped first, which means that cancelling also forgets them.
    m_proxyPromptPending = false;
    m_proxyUser.clear();
    m_proxyPassword = Pmx::CSensitiveStringT<char>();
    m_proxyAuthFor.clear();
    if (cancel != 0 || userName.empty()) {
        TXWS_LOG(2, "proxy credentials: none");
        return;
    }
    // Brought into the same host-and-port form that PrepareJob computes from the configured proxy,
    // since the two are compared as text.
    m_proxyAuthFor = ProxyHostPort(proxy.str() + ":" + std::to_string(port));
    m_proxyUser = userName.str();
    m_proxyPassword = password;
    TXWS_LOG(2, "proxy credentials kept, user name length " << userName.length() << ", password length "
                                                           << password.length());
}

// Adds the CA file, proxy, language and client headers shared by the jobs. job.url has to be
// complete enough to show its host before this runs, because the client headers depend on it.
void TXWebServiceModule::PrepareJob(HttpJob &job) {
    job.caFile = m_caFile;
    // proxySet with an empty proxy means a direct connection, as mode 1 asks. With neither mode 1
    // nor a proxy string, proxySet is left alone and the system's defaults apply.
    if (m_proxySet && (m_proxy.mode == 1 || !m_proxy.proxyString.empty())) {
        job.proxySet = true;
        job.proxy = m_proxy.mode == 1 ? std::string() : m_proxy.proxyString.str();
        // The credentials go along only with the proxy they were entered for. After a change to
        // another host or port the texts differ, and the user name and password stay out of the
        // job.
        if (!job.proxy.empty() && !m_proxyUser.empty() && ProxyHostPort(job.proxy) == m_proxyAuthFor) {
            job.proxyUser = m_proxyUser;
            job.proxyPassword = m_proxyPassword.str();
        }
    }
    if (!m_language.empty()) job.headers.push_back("Accept-Language: " + m_language.str());
    // The client id and locale are sent to the maker's own hosts and to no others. A client id
    // that cannot stand in a header is left out and the job still goes, in contrast to the checks
    // in EmitRequest.
    if (!m_appInstance || !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) return;
    const Text guid = m_appInstance->GetClientGUID();
    if (!guid.empty() && kNet::IsSafeHeaderValue(guid.str())) job.headers.push_back("X-Kalo-Client-GUID: " + guid.str());
    job.headers.push_back("X-Kalo-Device-Locale: " + std::to_string(m_appInstance->GetDeviceLocale()));
}

void TXWebServiceModule::OnProxyWantsCredentials() {
    if (!m_proxySet || m_proxy.mode == 1 || m_proxy.proxyString.empty()) return;
    // Several jobs of one batch may come back with 407; the pending flag makes them lead to a
    // single prompt.
    if (m_proxyPromptPending || m_proxyAuthPromptBlocked || !m_sink) return;
    std::string host;
    unsigned port = 0;
    SplitProxyHostPort(ProxyHostPort(m_proxy.proxyString.str()), host, port);
    // Set before the sink is called, because the sink may answer within the call through
    // UserInputUsernamePasswordForProxy, which clears the flag. Set afterwards, it would stay on
    // and block later prompts.
    m_proxyPromptPending = true;
    TXWS_LOG(2, "proxy asks for credentials");
    m_sink->PromptToInputUserNamePasswordForProxyServer(host, port, "");
}

void TXWebServiceModule::NotifyCertificateRefused(const HttpResult &r) {
    kNet::UrlParts parts;
    VerifyCertEvent_s event;
    if (kNet::SplitUrl(r.url, parts)) event.hostName() = parts.host;
    // Everything from the first "?" on is cut, so "page?x=1" is reported as "page". Without a "?"
    // find returns npos and substr keeps the whole URL.
    event.url() = r.url.substr(0, r.url.find('?')); // the query may carry values of the caller's
    event.errorCode() = std::to_string(r.curlCode);
    LogCertificateRefused(event.hostName().str(), "transport " + std::to_string(r.curlCode));
    if (m_appInstance) m_appInstance->VTLS_NotifyCertItemVerifyFailed(event);
}

bool TXWebServiceModule::CheckUpdateForKaloPresence(Text &requestId, const KaloPresenceCheckUpdateParams_s &params) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildAccountFormJob(m_webDomain.str(), "nws/kr/1.0/kdm/client/update/check",
                                           {{"appVersion", params.appVersion},
                                            {"osName", params.osName},
                                            {"osVersion", params.osVersion},
                                            {"deviceType", params.deviceType},
                                            {"channel", params.channel}},
                                           false, job);
    return SubmitSinkCall(SinkCall::CheckUpdate, "update check", built, job, requestId);
}

bool TXWebServiceModule::RefreshXmppToken(const Text &text, Text &requestId) {
    if (!m_started || m_webDomain.empty() || text.empty()) return false;
    HttpJob job;
    const bool built =
        BuildAccountFormJob(m_webDomain.str(), "nws/kr/1.0/kdm/client/xmpp/token", {{"text", text}}, false, job);
    return SubmitSinkCall(SinkCall::XmppToken, "messaging token", built, job, requestId);
}

bool TXWebServiceModule::ServiceAccountGetAccessToken(const Pmx::CSensitiveStringT<char> &credential, const Text &text,
                                                      Text &requestId) {
    if (!m_started || m_webDomain.empty() || credential.empty()) return false;
    HttpJob job;
    const bool built = BuildAccountFormJob(m_webDomain.str(), "nws/kr/1.0/core/calendar/google/token",
                                           {{"credential", Text(credential.str())}, {"text", text}}, true, job);
    return SubmitSinkCall(SinkCall::ServiceAccountToken, "service-account token", built, job, requestId);
}

bool TXWebServiceModule::ScheduleMeeting(IMeetingOption *option, const Text &text1, const Text &text2,
                                         Text &requestId) {
    // The option has to be this module's own MeetingOption. Null, or another implementation of the
    // interface, makes the cast give null and the call is refused.
    const auto *o = dynamic_cast<const MeetingOption *>(option);
    if (!m_started || m_webDomain.empty() || !o) return false;
    HttpJob job;
    const bool built = BuildScheduleMeetingJob(m_webDomain.str(), *o, text1.str(), text2.str(), job);
    return SubmitSinkCall(SinkCall::ScheduleMeeting, "meeting scheduling", built, job, requestId);
}

bool TXWebServiceModule::DeleteMeeting(Text &requestId, const MeetingRecord_s &meeting) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    const bool built = BuildDeleteMeetingJob(m_webDomain.str(), meeting.meetingNumber, job);
    if (!SubmitSinkCall(SinkCall::DeleteMeeting, "meeting deletion", built, job, requestId)) return false;
    // Added after submission, as in UpdateNewDeviceInfo. SinkDeleteMeeting gets the number from
    // this entry, because it is not read from the server's answer.
    for (auto &[jobId, p] : m_pending)
        if (p.requestId == requestId.str()) p.meetingNumber = meeting.meetingNumber;
    return true;
}

} // namespace TX_webservice

namespace TX_webservice {

// Empty text returns false and leaves out as it was, so false here does not mean that encoding
// went wrong.
bool TXWebServiceModule::URLEncode(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) {
    if (text.IsEmpty()) return false;
    out = kNet::PercentEncode(text.str());
    return true;
}

bool TXWebServiceModule::URLDecode(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out, int) {
    // Decoded into a local first, so a malformed text leaves out unchanged.
    std::string decoded;
    if (text.IsEmpty() || !kNet::PercentDecode(text.str(), decoded)) return false;
    out = decoded;
    return true;
}

bool TXWebServiceModule::IsValidURL(const Pmx::CStringT<char> &url) {
    std::string scheme, path;
    // An absolute web URL with any scheme other than https is reported as not valid, although it
    // parses.
    return ParseAbsoluteWebUrl(url.str(), scheme, path) && scheme == "https";
}

} // namespace TX_webservice
