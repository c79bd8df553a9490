#include "TXWebServiceModule.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <curl/curl.h>

#include "Codec.h"
#include "ModuleLog.h"
#include "RequestFormTable.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Time.h>

namespace TX_webservice {

TXWebServiceModule::TXWebServiceModule(const TXModuleHost *host) {
    // A host built against an older header has no wake-up fields.
    if (host && host->size >= offsetof(TXModuleHost, wakeContext) + sizeof(void *))
        m_waker->SetHost(host->wake, host->wakeContext);
    TXWS_LOG(2, "[LifeCycle] module created");
}

TXWebServiceModule::~TXWebServiceModule() {
    Stop();
    TXWS_LOG(2, "[LifeCycle] module destroyed");
}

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

void TXWebServiceModule::Start() {
    if (m_started) return;
    m_started = m_http.Start();
    TXWS_LOG(m_started ? 2 : 4, (m_started ? "started" : "failed to start the HTTP worker"));
}

void TXWebServiceModule::Stop() {
    m_mqtt.Disconnect();
    m_mqttSink = nullptr;
    m_http.Stop();
    // Requests still held are dropped without completion: their callers are going away too.
    for (auto &[job, p] : m_pending) {
        if (p.request) delete p.request;
        if (p.entity) p.entity->Release();
    }
    if (!m_pending.empty()) TXWS_LOG(2, "dropped " << m_pending.size() << " pending request(s)");
    m_pending.clear();
    if (m_started) TXWS_LOG(2, "stopped");
    m_started = false;
}

void TXWebServiceModule::SetWebDomain(const Pmx::CStringT<char> &domain) {
    std::string d = domain.str();
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    if (!d.empty()) d = kNet::WithHttpsScheme(d);
    m_webDomain = d;
    TXWS_LOG(2, "web domain set, length " << d.size());
}

void TXWebServiceModule::SetTrustedCAFile(const Pmx::CStringT<char> &path) {
    m_caFile = path.str();
    m_mqtt.SetCAFile(m_caFile);
    TXWS_LOG(2, (m_caFile.empty() ? "trusting the system CA store" : "trusting the configured CA file"));
}

int TXWebServiceModule::EmitRequest(BaseRequest *request, int flag) {
    if (!request) return 0;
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
    bool credentials = form->credentials;
    for (const auto &[name, value] : headers) {
        if (!kNet::IsHttpToken(name.str()) || !kNet::IsSafeHeaderValue(value.str())) {
            TXWS_LOG(3, "request not accepted, type " << request->requestType << " (unsafe header)");
            return 0;
        }
        credentials = credentials || IsCredentialHeader(name.str());
        job.headers.push_back(name.str() + ": " + value.str());
    }
    if (credentials && !kNet::GetKaloUrlUtils()->IsKaloWebService(job.url)) {
        TXWS_LOG(3, "request not accepted, type " << request->requestType
                                                  << " (credentials for a host that is not the maker's)");
        return 0;
    }
    job.id = ++m_nextJob;
    const std::string encoded = EncodeForm(params);
    if (job.method == "POST") {
        job.body = encoded;
        job.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    } else if (!encoded.empty()) {
        job.url += "?" + encoded;
    }
    job.headers.push_back("Accept: application/json");
    job.caFile = m_caFile;

    request->requestID = "TXWS-" + std::to_string(job.id);
    request->flags &= ~kRequestFlagNoCallback;
    request->resultCode = -1;
    m_pending[job.id] = Pending{request, nullptr, request->requestID.str()};
    TXWS_LOG(2,
             "emit " << form->name << ", id " << request->requestID.str() << ", " << params.size() << " parameter(s)");
    m_http.Submit(std::move(job));
    return 1;
}

bool TXWebServiceModule::EmitEntity(HttpRequestEntity *entity) {
    if (!entity || entity->entityKind != kHttpRequestEntityKind) return false;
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
    job.caFile = m_caFile;
    entity->requestID = "TXWS-" + std::to_string(job.id);
    entity->AddRef();
    m_pending[job.id] = Pending{nullptr, entity, entity->requestID.str()};
    TXWS_LOG(2, "emit entity, id " << entity->requestID.str() << ", " << job.method << ", body length "
                                   << job.body.size());
    m_http.Submit(std::move(job));
    return true;
}

void TXWebServiceModule::SetMakerDevelopmentDomain(const Pmx::CStringT<char> &domain) {
    kNet::GetKaloUrlUtils()->SetDevelopmentDomain(domain.str());
    TXWS_LOG(2, "maker development domain set, length " << domain.length());
}

bool TXWebServiceModule::ReportDeviceStatus(const KaloDeviceStatusReport_s &report, Pmx::CStringT<char> &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    if (!BuildDeviceStatusJob(m_webDomain.str(), report, job)) return false;
    job.id = ++m_nextJob;
    job.caFile = m_caFile;
    requestId = "TXWS-" + std::to_string(job.id);
    m_pending[job.id] = Pending{nullptr, nullptr, requestId.str()};
    TXWS_LOG(2, "device-status report, id " << requestId.str() << ", " << report.events.size() << " event(s)");
    m_http.Submit(std::move(job));
    return true;
}

bool TXWebServiceModule::GetKRFeatures(const KRFeaturesQuery_s &query, Pmx::CStringT<char> &requestId) {
    if (!m_started || m_webDomain.empty()) return false;
    HttpJob job;
    if (!BuildFeaturesJob(m_webDomain.str(), query, job)) return false;
    job.id = ++m_nextJob;
    job.caFile = m_caFile;
    requestId = "TXWS-" + std::to_string(job.id);
    Pending p;
    p.requestId = requestId.str();
    p.features = true;
    m_pending[job.id] = p;
    TXWS_LOG(2, "features query, id " << requestId.str() << ", " << query.featureKeys.size() << " key(s)");
    m_http.Submit(std::move(job));
    return true;
}

bool TXWebServiceModule::CancelRequest(const Pmx::CStringT<char> &requestId) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        Pending &p = it->second;
        if (p.requestId != requestId.str()) continue;
        if (p.cancelled) return false;
        p.cancelled = true;
        if (p.request) p.request->flags |= kRequestFlagNoCallback;
        m_http.Cancel(it->first);
        TXWS_LOG(2, "cancel " << p.requestId);
        return true;
    }
    return false;
}

void TXWebServiceModule::HeartBeat() {
    if (m_inPump) return; // a completion that pumps again does nothing
    m_inPump = true;
    m_waker->Clear(); // what arrives from now on asks for another pump
    // Cancelled requests are released here, on the SDK thread, without completion.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.cancelled) {
            if (it->second.request) delete it->second.request;
            if (it->second.entity) it->second.entity->Release();
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    DeliverHttpResults();
    DeliverMqttEvents();
    m_inPump = false;
}

void TXWebServiceModule::DeliverHttpResults() {
    for (HttpResult &r : m_http.TakeResults()) {
        auto it = m_pending.find(r.id);
        if (it == m_pending.end()) continue;
        if (it->second.entity) {
            Pending p = it->second;
            m_pending.erase(it);
            CompleteEntity(p, r);
            continue;
        }
        BaseRequest *req = it->second.request;
        if (it->second.features) {
            const std::string id = it->second.requestId;
            m_pending.erase(it);
            const unsigned result = r.curlCode != CURLE_OK                        ? static_cast<unsigned>(r.curlCode)
                                    : (r.httpStatus >= 200 && r.httpStatus < 300) ? 0u
                                                                                  : static_cast<unsigned>(r.httpStatus);
            TXWS_LOG(2, "features done, id " << id << ", result " << result);
            if (m_sink) m_sink->KaloPresence_OnGetKRFeatures(id, result, r.curlCode == CURLE_OK ? r.body : "");
            continue;
        }
        if (!req) { // a report of the module itself: only logged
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
    e->SetReply(std::move(r.body));
    TXWS_LOG(2, "entity done, id " << p.requestId << ", result " << e->returnCode << ", http " << e->httpResponseCode
                                   << ", reply length " << e->replyLength);
    if (r.curlCode != CURLE_OK) TXWS_LOG(3, "transport: " << curl_easy_strerror(static_cast<CURLcode>(r.curlCode)));
    e->Invoke();                          // the bound reply parser
    if (e->handler) e->handler->Invoke(); // the caller's completion
    e->Release();
}

void TXWebServiceModule::DeliverMqttEvents() {
    for (const MqttEvent &e : m_mqtt.TakeEvents()) {
        // A sink call may have closed the session or changed the sink: check before each event.
        if (!m_mqtt.IsCurrent(e)) break;
        IMQTTSink *sink = m_mqttSink;
        switch (e.kind) {
        case MqttEvent::Connect:
            TXWS_LOG(2, "mqtt connect result " << e.result);
            if (sink) sink->OnConnect(e.result);
            break;
        case MqttEvent::Disconnect:
            TXWS_LOG(2, "mqtt disconnected, result " << e.result);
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
            TXWS_LOG(3, "mqtt message without kind/from dropped, length " << e.payload.size());
            break;
        }
    }
}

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
    if (out) *out = nullptr;
    if (!data || length == 0) return false;
    return CopyOut(codec::Base64Encode(data, length), out, outLength);
}

bool TXWebServiceModule::Base64Decode(const unsigned char *data, unsigned int length, unsigned char **out,
                                      unsigned int *outLength) {
    if (out) *out = nullptr;
    std::string bytes;
    if (!data || length == 0 || !codec::Base64Decode(data, length, bytes)) return false;
    return CopyOut(bytes, out, outLength);
}

void TXWebServiceModule::FreeBuffer(void *buffer) { std::free(buffer); }

void TXWebServiceModule::SetMQTTSink(IMQTTSink *sink, const Pmx::CStringT<char> &clientType,
                                     const Pmx::CStringT<char> &description) {
    m_mqttSink = sink;
    m_mqttClientType = clientType;
    m_mqttDescription = description;
    TXWS_LOG(2, (sink ? "mqtt sink set, client type " : "mqtt sink cleared") << clientType.str());
}

// Certificate bypass list

namespace {
int64_t NowSeconds() { return Pmx::Time::Now().ToMicrosecondsSinceEpoch() / 1000000; }
} // namespace

void TXWebServiceModule::VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items) {
    m_bypass.Update(items, NowSeconds());
}

bool TXWebServiceModule::VTLS_VerifyBypassingCert(const VerifyCertEvent_s &event) {
    return m_bypass.Covers(event.hostName().str(), event.fingerprint().str(), NowSeconds());
}

void TXWebServiceModule::VTLS_ConfirmAcceptCertItem(const VerifyCertEvent_s &event, int accept, int validHours) {
    if (!accept) return;
    if (validHours < 1 || validHours > 720) validHours = 24;
    m_bypass.Accept(event, NowSeconds() + int64_t{validHours} * 3600);
}

} // namespace TX_webservice
