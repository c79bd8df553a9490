/*
 * Opens, feeds and closes web sockets through a worker and reports their events to the sink.
 * Connect checks the URL and headers, then puts the new id in m_open; Close moves it to m_closing.
 * Deliver drains the worker's events and uses these two sets to decide what the sink still hears
 * about a connection. Results reach the sink only through Deliver, so it has to be called
 * repeatedly.
 */
#include "WebSocketService.h"

#include <knetutils/KaloUrlUtils.h>

#include "ModuleLog.h"
#include "RequestFormTable.h"

namespace TX_webservice {

namespace {
// A status that may stand in a close frame we send (RFC 6455 section 7.4); others become 1000.
uint16_t SendableCloseCode(unsigned short code) {
    // 1005 and 1006, for example, are reserved for local reporting and must not appear in a frame,
    // so they fall outside both ranges.
    const bool defined = (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014);
    return defined || (code >= 3000 && code <= 4999) ? code : static_cast<uint16_t>(kWebSocketClosedNormally);
}
} // namespace

// Forgets the ids without calling OnClose, so a sink hears nothing from here about connections
// that were still open.
void WebSocketService::Stop() {
    m_worker.Stop();
    m_open.clear();
    m_closing.clear();
}

// Returns 1 once the job is with the worker, not once connected: the outcome comes later through
// OnConnect. On 0 the caller's id is left unwritten. The three unnamed numbers are ignored.
int WebSocketService::Connect(const Pmx::CStringT<char> &url, Pmx::CStringT<char> &id, int, int, int) {
    if (!m_worker.Running()) return 0;
    kNet::UrlParts parts;
    if (!kNet::SplitUrl(url.str(), parts) || parts.scheme != "wss" || parts.host.empty()) {
        TXWS_LOG(3, "web socket not opened: not a wss URL");
        return 0;
    }
    WsConnectJob job;
    // The counter also advances for attempts refused further down, so ids may have gaps but do not
    // repeat within this object.
    job.id = "TXWS-WS-" + std::to_string(++m_next);
    job.host = parts.host;
    job.port = parts.port ? parts.port : 443;
    // An empty path with the query "a=1" becomes "/?a=1", since a request target must start with a
    // slash.
    job.path = (parts.path.empty() ? std::string("/") : parts.path) + (parts.query.empty() ? "" : "?" + parts.query);
    job.caFile = m_caFile;

    kWebService_Biz::kConnectWebSocketRequestParams_ params;
    // The sink adds its headers here, before the caller has received the id. If a check below then
    // refuses the connection, no OnConnect follows for that id.
    if (m_sink) m_sink->OnWillConnect(job.id, params);
    bool credentials = false;
    for (const auto &[name, value] : params.headers) {
        // One bad header refuses the whole connection; it is not just left out.
        if (!kNet::IsHttpToken(name.str()) || !kNet::IsSafeHeaderValue(value.str())) {
            TXWS_LOG(3, "web socket not opened, id " << job.id << ": unsafe header (name length " << name.length()
                                                      << ")");
            return 0;
        }
        credentials = credentials || IsCredentialHeader(name.str());
        job.headers.emplace_back(name.str(), value.str());
    }
    // The maker-host test reads the URL as https; the host and port are what counts.
    const bool v6 = job.host.find(':') != std::string::npos;
    const std::string asHttps =
        "https://" + (v6 ? "[" + job.host + "]" : job.host) + (parts.port ? ":" + std::to_string(parts.port) : "");
    // Credential headers may go to the maker's hosts only; a connection without them may go to any
    // host.
    if (credentials && !kNet::GetKaloUrlUtils()->IsKaloWebService(asHttps)) {
        TXWS_LOG(3, "web socket not opened, id " << job.id << ": credentials for a host that is not the maker's");
        return 0;
    }
    // Neither the path with its query nor a header value is logged.
    TXWS_LOG(2, "web socket connect, id " << job.id << ", host " << job.host << ", port " << job.port << ", "
                                          << job.headers.size() << " header(s)");
    id = job.id;
    // Must precede the next call, which moves the job and its id away.
    m_open.insert(job.id);
    m_worker.Connect(std::move(job));
    return 1;
}

int WebSocketService::Send(const Pmx::CStringT<char> &id, const void *data, unsigned int length) {
    // The id is in m_open from Connect on, so a message sent before OnConnect passes this check
    // too.
    if (!m_worker.Running() || !data || length == 0 || !m_open.count(id.str())) return 0;
    if (length > kWebSocketMaxMessageBytes) {
        TXWS_LOG(3, "web socket message not sent, id " << id.str() << ": length " << length);
        return 0;
    }
    const auto *bytes = static_cast<const unsigned char *>(data);
    // The content picks the last argument: it is true for bytes that are not valid UTF-8, which a
    // text message may not carry. The return of 1 means handed over; the result comes through
    // OnSend.
    m_worker.Send(id.str(), std::string(reinterpret_cast<const char *>(bytes), length), !IsUtf8(bytes, length));
    return 1;
}

int WebSocketService::Close(const Pmx::CStringT<char> &id, unsigned short code) {
    // The erase is both check and state change: a second Close returns 0, and later Sends for this
    // id are refused.
    if (!m_worker.Running() || !m_open.erase(id.str())) return 0;
    const uint16_t sent = SendableCloseCode(code);
    // Kept so that Deliver can report this code if the connection turns out to have failed
    // already.
    m_closing[id.str()] = sent;
    TXWS_LOG(2, "web socket close, id " << id.str() << ", code " << code);
    m_worker.Close(id.str(), sent);
    return 1;
}

void WebSocketService::Deliver() {
    for (WsEvent &e : m_worker.TakeEvents()) {
        // A sink call may close or open connections: the sets are read for each event.
        switch (e.kind) {
        case WsEvent::Connect:
            if (auto closing = m_closing.find(e.id); closing != m_closing.end()) {
                // A failure that crossed the caller's close: the worker had already ended the connection,
                // so it sends no close of its own. The caller hears the end it was promised, its close.
                if (e.result != 0) {
                    TXWS_LOG(3, "web socket connect result, id " << e.id << ", result " << e.result
                                                                 << " (after its close)");
                    DeliverClose(e.id, closing->second);
                }
                // A success that crossed the close is not reported; the worker's Close event ends
                // the connection for the sink.
                break;
            }
            if (!m_open.count(e.id)) break;
            // Dropped before the sink is told, so a Send or Close it makes from OnConnect for the
            // failed id returns 0.
            if (e.result != 0) m_open.erase(e.id);
            TXWS_LOG(e.result == 0 ? 2 : 3, "web socket connect result, id " << e.id << ", result " << e.result
                                                                             << (e.reason.empty() ? "" : ", ")
                                                                             << e.reason);
            if (m_sink) m_sink->OnConnect(e.id, e.result);
            break;
        case WsEvent::Data:
            // Data that arrives after the caller's Close is dropped, because Close has taken the
            // id out of m_open.
            if (!m_open.count(e.id)) break;
            if (m_sink)
                m_sink->OnDataIndication(e.id, e.data.data(), static_cast<unsigned>(e.data.size()),
                                         e.binary ? kWebSocketBinary : kWebSocketText);
            break;
        case WsEvent::Send:
            if (e.result != 0) TXWS_LOG(3, "web socket message not sent, id " << e.id << ", result " << e.result);
            // Not checked against the sets, so a send result can still reach the sink after the
            // caller closed the connection.
            if (m_sink) m_sink->OnSend(e.id, e.result);
            break;
        case WsEvent::Close:
            DeliverClose(e.id, e.result);
            break;
        }
    }
}

// Both sets are cleared before the sink call, so a sink that calls Close again from OnClose gets
// 0.
void WebSocketService::DeliverClose(const std::string &id, unsigned status) {
    m_open.erase(id);
    m_closing.erase(id);
    TXWS_LOG(2, "web socket closed, id " << id << ", status " << status);
    if (m_sink) m_sink->OnClose(id, status);
}

// Decodes each sequence to its code point, because the byte patterns alone would let overlong
// forms such as C0 80 through. Empty input counts as valid.
bool WebSocketService::IsUtf8(const unsigned char *s, size_t n) {
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t more = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte without a lead, or F8 to FF.
            return false;
        }
        if (more > n - i - 1) return false; // cut short
        for (size_t k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 1 && cp < 0x80) || (more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

} // namespace TX_webservice
