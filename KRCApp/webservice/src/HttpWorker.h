#pragma once
// Runs HTTPS exchanges with libcurl's multi interface on one thread of its own. The worker only
// sees plain copies (HttpJob) and hands back plain results (HttpResult); the module applies them
// on the SDK thread in its pump.
//
// Exchanges with one server take turns on a few kept-alive connections: at most kConnectionsPerServer
// of them run at once, the others wait in the worker's queue in the order they came. A job's time-out
// bounds its exchange, not its wait: its clock starts when it leaves the queue.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PumpWaker.h"

namespace TX_webservice {

struct HttpJob {
    uint64_t id = 0;
    std::string method; // "GET", "POST", "PATCH", "DELETE" or "PUT"
    std::string url;
    std::vector<std::string> headers; // "Name: value"
    std::string body;                 // sent with any method, a GET too (then as "GET" with a Content-Length)
    std::string caFile;               // empty: system store
    long timeoutMs = 30000;
    bool reportProgress = false; // progress of the reply body is kept for TakeProgress
    // The proxy: unset, libcurl's defaults (its proxy environment); set with an empty proxy,
    // direct; else that proxy for every host (no exceptions), with its credentials when given.
    bool proxySet = false;
    std::string proxy;
    std::string proxyUser;
    std::string proxyPassword; // wiped when the transfer ends; never logged
    // Server sign-in with a user name and password: 0 none, else an HttpAuthKind of HttpCall.h
    // (libcurl answers the server's challenge).
    int authKind = 0;
    std::string user;
    std::string password;     // wiped when the transfer ends; never logged
    bool keepHeaders = false; // the reply's header lines are kept in HttpResult::headers
    size_t maxReplyBytes = 0; // a smaller cap on the reply body than kMaxReplyBytes (0: that one)
};

// The libcurl proxy options a job asks for (CURLOPT_PROXY, CURLOPT_NOPROXY, CURLOPT_PROXYUSERNAME,
// CURLOPT_PROXYPASSWORD); an option left out is null. Kept apart from the transfer so that the
// choice can be checked on its own.
struct ProxyOptions {
    const char *proxy = nullptr;
    const char *noProxy = nullptr;
    const char *user = nullptr;
    const char *password = nullptr;
};
ProxyOptions ProxyOptionsOf(const HttpJob &job);

struct HttpResult {
    uint64_t id = 0;
    int curlCode = 0; // CURLcode
    long httpStatus = 0;
    std::string body;
    std::string url;      // the job's URL
    std::string fileName; // the file name of a "Content-Disposition" reply header, as sent
    long proxyStatus = 0; // the proxy's status for the tunnel (407: it wants credentials)
    // The final reply's header lines without line ends (kept when the job asked for them); the
    // lines of an interim reply (a sign-in challenge, 100 Continue) are dropped.
    std::vector<std::string> headers;
};

// Takes one reply header line as libcurl hands it over (with its line end): a status line starts the kept headers
// over and a "Name: value" line is kept, without its line end, at most 200 (both only when keepHeaders); the file
// name of a Content-Disposition line (filename="..." or filename=...) becomes result.fileName, as sent.
void ReadReplyHeader(const std::string &line, bool keepHeaders, HttpResult &result);
// The kept "Name: value" lines of a reply as name and value pairs (the value without its leading blanks); a line
// without a name is skipped.
std::vector<std::pair<std::string, std::string>> SplitReplyHeaderLines(const std::vector<std::string> &lines);
// The server a job's URL talks to, as its queue knows it: "scheme://host:port" in lower case (the scheme's port when
// the URL names none); an URL that does not parse has the queue "" of its own.
std::string ServerOfUrl(const std::string &url);
// A file name that stays inside its directory: not empty, not "." or "..", at most 255 bytes, no separator or NUL.
bool IsSafeFileName(const std::string &name);

struct HttpProgress {
    uint64_t id = 0;
    uint64_t received = 0;
    uint64_t total = 0; // 0 while unknown
};

class HttpWorker {
public:
    // Largest reply body kept; a longer reply fails with CURLE_FILESIZE_EXCEEDED.
    static constexpr size_t kMaxReplyBytes = 32u << 20;
    // Exchanges with one server that run at once, each on a connection of its own that the next one
    // takes over: thousands of requests at once (a controller pairing its rooms) do not start thousands
    // of TLS handshakes that race the connect time-out.
    static constexpr size_t kConnectionsPerServer = 8;

    explicit HttpWorker(std::shared_ptr<PumpWaker> waker = nullptr);
    ~HttpWorker();
    HttpWorker(const HttpWorker &) = delete;
    HttpWorker &operator=(const HttpWorker &) = delete;

    bool Start();
    // Aborts every exchange in flight and joins the thread; results not yet taken are dropped.
    void Stop();
    bool Running() const;

    void Submit(HttpJob job);
    // The exchange is aborted; no result for it will be handed back.
    void Cancel(uint64_t id);
    std::vector<HttpResult> TakeResults();
    // Results waiting for TakeResults (the module's test probe).
    size_t ResultsWaiting() const;
    // The latest progress of each job that asked for it, taken before its result; the last report
    // of a finished job (all bytes received) is always kept for this.
    std::vector<HttpProgress> TakeProgress();
    // Called from the transfer (worker thread).
    void NoteProgress(uint64_t id, uint64_t received, uint64_t total);

private:
    void Run();

    mutable std::mutex m_mutex;
    std::deque<HttpJob> m_incoming;
    std::set<uint64_t> m_cancelled;
    std::vector<HttpResult> m_done;
    std::map<uint64_t, HttpProgress> m_progress;
    bool m_stop = false;
    void *m_multi = nullptr; // CURLM*, created and destroyed by Start/Stop
    void *m_share = nullptr; // CURLSH*: TLS sessions and names of every transfer; with m_multi
    std::thread m_thread;
    std::shared_ptr<PumpWaker> m_waker;
};

} // namespace TX_webservice
