/*
 * Carries jobs from the calling threads to libcurl and their results back. Submit and Cancel only
 * leave a note under m_mutex and wake the worker; Run collects the notes, queues each job under
 * its server and turns it into a Transfer with an easy handle once a connection is free. The
 * callbacks fill that Transfer while libcurl works, and Run then moves its result to m_done and
 * wakes the pump, which fetches it with TakeResults. The multi and share handles are used by the
 * worker thread alone between Start and Stop, apart from the wakeup call.
 */
#include "HttpWorker.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>

#include <curl/curl.h>
#include <openssl/crypto.h>

#include "webservice/HttpCall.h"

namespace TX_webservice {

namespace {

// One job on its way through the worker, allocated in Run and freed by DeleteTransfer. The easy
// handle points into it (body, header list, callback data), so it must neither move nor go away
// before that handle is cleaned up.
struct Transfer {
    HttpWorker *worker = nullptr;
    uint64_t lastReceived = 0;
    HttpJob job;
    HttpResult result;
    std::string server; // ServerOfUrl of the job's URL: the queue it waits in
    curl_slist *headers = nullptr;
    // Set by OnBody, because libcurl itself would report the refused data as a plain write error;
    // Run turns it into CURLE_FILESIZE_EXCEEDED.
    bool overflow = false;
};

size_t OnBody(char *data, size_t size, size_t n, void *user) {
    auto *t = static_cast<Transfer *>(user);
    const size_t len = size * n;
    // A job can lower the cap but not raise it. With maxReplyBytes 1000 and 900 bytes held, a
    // chunk of 100 still fits and one of 101 aborts.
    const size_t cap =
        t->job.maxReplyBytes ? std::min(t->job.maxReplyBytes, HttpWorker::kMaxReplyBytes) : HttpWorker::kMaxReplyBytes;
    if (t->result.body.size() + len > cap) {
        t->overflow = true;
        return 0; // aborts the transfer
    }
    t->result.body.append(data, len);
    return len;
}

// libcurl calls this often, also when nothing new has arrived, so lastReceived filters out repeats
// that would wake the pump for nothing. A dltotal of 0 means the length is not known. Returning 0
// lets the transfer go on.
int OnProgress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto *t = static_cast<Transfer *>(user);
    if (dlnow > 0 && static_cast<uint64_t>(dlnow) != t->lastReceived) {
        t->lastReceived = static_cast<uint64_t>(dlnow);
        t->worker->NoteProgress(t->job.id, t->lastReceived, dltotal > 0 ? static_cast<uint64_t>(dltotal) : 0);
    }
    return 0;
}

// The full length is returned whatever the line held, since any other value would make libcurl
// abort the transfer.
size_t OnHeader(char *data, size_t size, size_t n, void *user) {
    auto *t = static_cast<Transfer *>(user);
    const size_t len = size * n;
    ReadReplyHeader(std::string(data, len), t->job.keepHeaders, t->result);
    return len;
}

// OPENSSL_cleanse is used because the compiler may drop an ordinary memset on memory that is about
// to be freed.
void Wipe(std::string &s) {
    OPENSSL_cleanse(s.data(), s.size());
    s.clear();
}

// Key exchange groups offered, the cheap ones first: a server that wants another one of them asks for it.
constexpr char kKeyExchangeGroups[] = "X25519:P-256:P-384:P-521";
// How long the multi handle keeps the CA store it loaded before it reads the file again (seconds).
constexpr long kCaStoreKeptSeconds = 60;

// Builds the easy handle for a transfer, or returns null when libcurl gives none. The caller owns
// the handle and still has to add it to the multi handle; the Transfer stays the caller's in both
// cases.
CURL *MakeEasy(Transfer *t, CURLSH *share) {
    CURL *easy = curl_easy_init();
    if (!easy) return nullptr;
    const HttpJob &j = t->job;
    if (share) curl_easy_setopt(easy, CURLOPT_SHARE, share);
    curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is not followed: its 3xx status goes back to the caller as the result.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host of the URL.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Trust is the configured CA file, else the system bundle, without the system directory besides: the store
    // of a single file is loaded once and kept by the multi handle for every connection.
    if (!j.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, j.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<const char *>(nullptr));
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, kCaStoreKeptSeconds);
    curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, kKeyExchangeGroups);
    // Without this libcurl may use signals for time-outs, which does not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    // Covers the whole exchange, connecting included, so with the default 30000 a connect that
    // hangs fails after 10 seconds and not after 30.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, j.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    // Progress is off in libcurl by default, so the callback runs only for jobs that ask for it.
    if (j.reportProgress) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    }
    if (j.method == "GET" && j.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // Every other exchange, a GET with a body among them, carries its body as given.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body hold NUL bytes. libcurl does not copy the data given as
        // POSTFIELDS but reads it from the job during the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(j.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.c_str());
        // Replaces only the verb; the exchange still runs as a POST. A DELETE without a body thus
        // goes out as DELETE with a Content-Length of 0.
        if (j.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, j.method.c_str());
    }
    // These pointers lead into the job; libcurl copies the strings as they are set. A null one is
    // skipped so that libcurl's default stays.
    const ProxyOptions proxy = ProxyOptionsOf(j);
    if (proxy.proxy) curl_easy_setopt(easy, CURLOPT_PROXY, proxy.proxy);
    if (proxy.noProxy) curl_easy_setopt(easy, CURLOPT_NOPROXY, proxy.noProxy);
    if (proxy.user) curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.user);
    if (proxy.password) curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.password);
    if (j.authKind != kHttpAuthNone) {
        // Stays in force for every kind the switch does not name.
        long methods = CURLAUTH_BASIC;
        switch (j.authKind) {
        case kHttpAuthNtlm:
            methods = CURLAUTH_NTLM;
            break;
        case kHttpAuthNegotiate:
            methods = CURLAUTH_NEGOTIATE;
            break;
        case kHttpAuthAny:
            methods = static_cast<long>(CURLAUTH_ANY);
            break; // the safest the server offers
        default:
            break;
        }
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, methods);
        curl_easy_setopt(easy, CURLOPT_USERNAME, j.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, j.password.c_str());
    }
    // The list is not copied by libcurl, so it hangs on the Transfer and is freed after the easy
    // handle.
    for (const auto &h : j.headers)
        t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    return easy;
}

// Call this only when no easy handle uses the transfer any more: directly for one that is still
// waiting or failed to start, through FreeTransfer for one that runs.
void DeleteTransfer(Transfer *t) {
    curl_slist_free_all(t->headers);
    Wipe(t->job.proxyPassword);
    Wipe(t->job.password);
    delete t;
}

// The order matters: the Transfer is read from the handle while that exists, the handle leaves the
// multi handle before its cleanup, and the memory it points into goes last.
void FreeTransfer(CURLM *multi, CURL *easy) {
    Transfer *t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char **>(&t));
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    if (t) DeleteTransfer(t);
}

// The exchanges with one server: those running (each on a connection of its own) and those waiting for one.
struct ServerQueue {
    size_t running = 0;
    // Owned by the queue until startWaiting, a cancel or the end of Run takes them out.
    std::deque<Transfer *> waiting;
};

// Copies the part out so that libcurl's own string can be freed here; a part the URL lacks comes
// back empty.
std::string CurlPart(CURLU *url, CURLUPart part, unsigned int flags) {
    char *text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

} // namespace

std::vector<std::pair<std::string, std::string>> SplitReplyHeaderLines(const std::vector<std::string> &lines) {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(lines.size());
    for (const std::string &line : lines) {
        // Only the first colon separates, so "Date: 10:15" gives "Date" and "10:15".
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        size_t v = colon + 1;
        while (v < line.size() && (line[v] == ' ' || line[v] == '\t'))
            ++v;
        out.emplace_back(line.substr(0, colon), line.substr(v));
    }
    return out;
}

void ReadReplyHeader(const std::string &line, bool keepHeaders, HttpResult &result) {
    if (keepHeaders) {
        std::string bare = line;
        while (!bare.empty() && (bare.back() == '\r' || bare.back() == '\n'))
            bare.pop_back();
        if (bare.rfind("HTTP/", 0) == 0)
            result.headers.clear(); // a new reply begins: what came before was an interim one
        else if (bare.find(':') != std::string::npos && result.headers.size() < 200)
            result.headers.push_back(std::move(bare));
    }
    // Keeps the file name of a Content-Disposition header (filename="..." or filename=...).
    std::string lower = line;
    // Lowering byte by byte keeps the length, so a position found in the lowered copy is valid in
    // the original line, whose case the file name keeps.
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("content-disposition:", 0) == 0) {
        const size_t at = lower.find("filename=");
        if (at != std::string::npos) {
            // 9 is the length of "filename=".
            std::string name = line.substr(at + 9);
            while (!name.empty() && (name.back() == '\r' || name.back() == '\n' || name.back() == ' '))
                name.pop_back();
            if (!name.empty() && name.front() == '"') {
                const size_t end = name.find('"', 1);
                // Quotes protect a semicolon: filename="a;b.txt" gives a;b.txt, while
                // filename=a.txt; size=3 is cut to a.txt below. A missing closing quote gives an
                // empty name.
                name = end == std::string::npos ? std::string() : name.substr(1, end - 1);
            } else {
                name = name.substr(0, name.find(';'));
            }
            result.fileName = name;
        }
    }
}

std::string ServerOfUrl(const std::string &url) {
    CURLU *parsed = curl_url();
    if (!parsed) return {};
    std::string server;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        const std::string scheme = CurlPart(parsed, CURLUPART_SCHEME, 0);
        const std::string host = CurlPart(parsed, CURLUPART_HOST, 0);
        // Filling in the scheme's port makes an https URL without a port share its queue with one
        // that names 443.
        const std::string port = CurlPart(parsed, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (!scheme.empty() && !host.empty()) server = scheme + "://" + host + ":" + port;
    }
    curl_url_cleanup(parsed);
    for (char &c : server)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return server;
}

bool IsSafeFileName(const std::string &name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // The length 3 is given because the string would otherwise end before its NUL and that
    // character would not be looked for.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The result borrows its strings from the job, so it is valid only while the job exists and its
// strings are unchanged.
ProxyOptions ProxyOptionsOf(const HttpJob &job) {
    ProxyOptions o;
    if (!job.proxySet) return o;
    o.proxy = job.proxy.c_str(); // "" turns every proxy off, the environment's too
    if (job.proxy.empty()) return o;
    o.noProxy = ""; // the configured proxy serves every host
    // A password without a user name is not passed on.
    if (!job.proxyUser.empty()) {
        o.user = job.proxyUser.c_str();
        o.password = job.proxyPassword.c_str();
    }
    return o;
}

HttpWorker::HttpWorker(std::shared_ptr<PumpWaker> waker) : m_waker(std::move(waker)) {
    // libcurl counts these calls; the destructor makes the matching one, after Stop has released
    // the handles.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpWorker::~HttpWorker() {
    Stop();
    curl_global_cleanup();
}

// Calling it again while the thread exists changes nothing and returns true. After Stop it starts
// afresh with new handles.
bool HttpWorker::Start() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable()) return true;
    m_multi = curl_multi_init();
    if (!m_multi) return false;
    // Only the worker thread uses the share, so it needs no lock.
    CURLSH *share = curl_share_init();
    // The share is optional: without it the transfers run all the same.
    if (share) {
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    m_share = share;
    m_stop = false;
    // Comes last, because Run reads m_multi and m_share without the lock and relies on their being
    // set before the thread exists.
    m_thread = std::thread(&HttpWorker::Run, this);
    return true;
}

void HttpWorker::Stop() {
    {
        // The lock ends with this block, before the join: Run needs the mutex to see m_stop, and
        // holding it while joining would hang both threads.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable()) return;
        m_stop = true;
        curl_multi_wakeup(static_cast<CURLM *>(m_multi));
    }
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The thread has ended and freed its transfers by now, so no easy handle is left in the multi
    // handle or the share.
    curl_multi_cleanup(static_cast<CURLM *>(m_multi));
    m_multi = nullptr;
    if (m_share) curl_share_cleanup(static_cast<CURLSH *>(m_share)); // after the last transfer
    m_share = nullptr;
    m_incoming.clear();
    m_cancelled.clear();
    m_done.clear();
    m_progress.clear();
}

bool HttpWorker::Running() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_thread.joinable() && !m_stop;
}

// Before Start there is no multi handle to wake; the job then stays in m_incoming and the first
// round of Run picks it up.
void HttpWorker::Submit(HttpJob job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_incoming.push_back(std::move(job));
    if (m_multi) curl_multi_wakeup(static_cast<CURLM *>(m_multi));
}

void HttpWorker::Cancel(uint64_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled.insert(id);
    if (m_multi) curl_multi_wakeup(static_cast<CURLM *>(m_multi));
}

void HttpWorker::NoteProgress(uint64_t id, uint64_t received, uint64_t total) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // One entry for each id, so a later report replaces an earlier one not yet taken, and a
        // slow pump sees just the newest numbers.
        m_progress[id] = HttpProgress{id, received, total};
    }
    if (m_waker) m_waker->Wake();
}

std::vector<HttpProgress> HttpWorker::TakeProgress() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HttpProgress> out;
    out.reserve(m_progress.size());
    for (auto &[id, p] : m_progress)
        out.push_back(p);
    m_progress.clear();
    return out;
}

size_t HttpWorker::ResultsWaiting() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done.size();
}

std::vector<HttpResult> HttpWorker::TakeResults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HttpResult> out;
    out.swap(m_done);
    return out;
}

// Each round takes the new jobs and cancels, starts what the server limits allow, lets libcurl
// work, hands back what ended, fills the freed places and sleeps until something happens.
void HttpWorker::Run() {
    auto *multi = static_cast<CURLM *>(m_multi);
    auto *share = static_cast<CURLSH *>(m_share);
    // The running handles by job id. Ids must be unique among running jobs, since a second one
    // would replace the first one's entry.
    std::map<uint64_t, CURL *> active;
    std::map<std::string, ServerQueue> servers;
    const auto handBack = [this](HttpResult r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done.push_back(std::move(r));
        if (m_waker) m_waker->Wake();
    };
    // Starts the exchanges waiting for the server while it has a free connection; the time-out of each
    // starts now.
    const auto startWaiting = [&](const std::string &server) {
        auto q = servers.find(server);
        if (q == servers.end()) return;
        ServerQueue &queue = q->second;
        // With 8 running and 3 waiting nothing starts; when one ends, 7 is below the limit and the
        // oldest waiting one goes.
        while (queue.running < kConnectionsPerServer && !queue.waiting.empty()) {
            Transfer *t = queue.waiting.front();
            queue.waiting.pop_front();
            CURL *easy = MakeEasy(t, share);
            // A transfer that cannot start still gets a result, holding its id and the error code.
            // Its handle is not in the multi handle, so it is cleaned up directly, and the running
            // count stays as it is.
            if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                HttpResult r;
                r.id = t->job.id;
                r.curlCode = CURLE_FAILED_INIT;
                if (easy) curl_easy_cleanup(easy);
                DeleteTransfer(t);
                handBack(std::move(r));
                continue;
            }
            active[t->job.id] = easy;
            ++queue.running;
        }
        // Idle servers are dropped so that the map does not grow with each server ever used; the
        // next job creates the entry again.
        if (queue.running == 0 && queue.waiting.empty()) servers.erase(q);
    };
    // Only gives the place back; the caller also puts the server into touched so that startWaiting
    // fills it.
    const auto ended = [&](const std::string &server) {
        auto q = servers.find(server);
        if (q != servers.end() && q->second.running > 0) --q->second.running;
    };
    for (;;) {
        std::deque<HttpJob> incoming;
        std::set<uint64_t> cancelled;
        {
            // Held just for the swaps, so Submit and Cancel do not wait for network work.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) break;
            incoming.swap(m_incoming);
            cancelled.swap(m_cancelled);
        }
        std::set<std::string> touched; // servers whose queue may start an exchange
        // Cancels come before the new jobs are queued, so a job submitted and cancelled within one
        // round is dropped without being started.
        for (uint64_t id : cancelled) {
            auto it = active.find(id);
            if (it != active.end()) {
                Transfer *t = nullptr;
                curl_easy_getinfo(it->second, CURLINFO_PRIVATE, reinterpret_cast<char **>(&t));
                if (t) {
                    ended(t->server);
                    touched.insert(t->server);
                }
                FreeTransfer(multi, it->second);
                active.erase(it);
            }
            for (auto j = incoming.begin(); j != incoming.end();)
                j = j->id == id ? incoming.erase(j) : j + 1;
        }
        if (!cancelled.empty())
            for (auto &[server, queue] : servers)
                for (auto w = queue.waiting.begin(); w != queue.waiting.end();) {
                    if (!cancelled.count((*w)->job.id)) {
                        ++w;
                        continue;
                    }
                    DeleteTransfer(*w);
                    w = queue.waiting.erase(w);
                    touched.insert(server);
                }
        for (auto &job : incoming) {
            auto *t = new Transfer;
            t->worker = this;
            t->job = std::move(job);
            t->result.url = t->job.url;
            t->result.id = t->job.id;
            t->server = ServerOfUrl(t->job.url);
            // The queue owns the transfer from here on; the entry is created when the server is
            // new.
            servers[t->server].waiting.push_back(t);
            touched.insert(t->server);
        }
        for (const std::string &server : touched)
            startWaiting(server);
        touched.clear();

        int running = 0;
        // The transfer callbacks run in here, so m_mutex must not be held: NoteProgress locks it
        // on this same thread.
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL *easy = msg->easy_handle;
            Transfer *t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char **>(&t));
            // Everything needed from the transfer and from msg is taken before FreeTransfer, after
            // which neither may be touched.
            HttpResult r = std::move(t->result);
            r.curlCode = t->overflow ? CURLE_FILESIZE_EXCEEDED : static_cast<int>(msg->data.result);
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.httpStatus);
            curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &r.proxyStatus);
            // A partial body is not handed on as a reply. An HTTP error such as 404 is still
            // CURLE_OK here and keeps its body.
            if (r.curlCode != CURLE_OK) r.body.clear();
            const bool progress = t->job.reportProgress && r.curlCode == CURLE_OK;
            ended(t->server);
            touched.insert(t->server);
            active.erase(t->job.id);
            FreeTransfer(multi, easy);
            std::lock_guard<std::mutex> lock(m_mutex);
            // Catches a Cancel that came after this round's swap. The id stays in the set and the
            // next round takes it out.
            if (m_cancelled.count(r.id)) continue;
            // Stored under the same lock as the result, so whoever sees the result can also find
            // its last report, for example 5000 of 5000.
            if (progress) m_progress[r.id] = HttpProgress{r.id, r.body.size(), r.body.size()};
            m_done.push_back(std::move(r));
            if (m_waker) m_waker->Wake();
        }
        // The next exchange takes the connection the last one left (kept alive in the multi handle's cache).
        for (const std::string &server : touched)
            startWaiting(server);
        // Returns early on socket activity, a due libcurl timer or a wakeup; a wakeup sent before
        // the call counts too, so a job submitted meanwhile does not wait out the second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Reached only through m_stop. A transfer is either running or waiting, so the two loops free
    // each one once, without a result.
    for (auto &[id, easy] : active)
        FreeTransfer(multi, easy);
    for (auto &[server, queue] : servers)
        for (Transfer *t : queue.waiting)
            DeleteTransfer(t);
}

} // namespace TX_webservice
