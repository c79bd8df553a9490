#include "TXWebServiceModule.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <curl/curl.h>

#include "Codec.h"
#include "ModuleLog.h"
#include "RequestFormTable.h"

namespace TX_webservice {

namespace {

std::string Escape(const std::string &s) {
    std::string out;
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string EncodeParams(const BaseRequest::Params &params) {
    std::string out;
    for (const auto &[name, value] : params) {
        if (!out.empty()) out += '&';
        out += Escape(name.str()) + "=" + Escape(value.str());
    }
    return out;
}

} // namespace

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
    for (auto &[job, p] : m_pending)
        delete p.request;
    if (!m_pending.empty()) TXWS_LOG(2, "dropped " << m_pending.size() << " pending request(s)");
    m_pending.clear();
    if (m_started) TXWS_LOG(2, "stopped");
    m_started = false;
}

void TXWebServiceModule::SetWebDomain(const Pmx::CStringT<char> &domain) {
    std::string d = domain.str();
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    if (!d.empty() && d.find("://") == std::string::npos) d = "https://" + d;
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
    HttpJob job;
    job.id = ++m_nextJob;
    job.method = form->method;
    job.url = m_webDomain.str() + "/" + form->path;
    const std::string encoded = EncodeParams(params);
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
    m_pending[job.id] = Pending{request, request->requestID.str()};
    TXWS_LOG(2,
             "emit " << form->name << ", id " << request->requestID.str() << ", " << params.size() << " parameter(s)");
    m_http.Submit(std::move(job));
    return 1;
}

bool TXWebServiceModule::CancelRequest(const Pmx::CStringT<char> &requestId) {
    for (auto &[job, p] : m_pending) {
        if (p.requestId != requestId.str()) continue;
        if (p.request->flags & kRequestFlagNoCallback) return false; // already cancelled
        p.request->flags |= kRequestFlagNoCallback;
        m_http.Cancel(job);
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
        if (it->second.request->flags & kRequestFlagNoCallback) {
            delete it->second.request;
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
        BaseRequest *req = it->second.request;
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

} // namespace TX_webservice
