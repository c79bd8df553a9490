#pragma once
// A table of web calls crossed with a table of failures, run against the fake web: every call is
// started once per failure and must end at its key on "webServiceRouter" with the code the failure
// gives (success 0, the web's own code, 5002 for a reply that cannot be read, the HTTP status, a
// transport code for a dropped connection, and for a certificate that is not trusted the
// transport's code 60, or 5003 for a room web call).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestPki.h"
#include "WebTestEnv.h"

namespace webtest {

struct Posted {
    std::string key;
    unsigned code = 0;
    std::string summary; // the values the test checks, as text
};

// Observer of the keys a test registers: each post lands in posts.
class PostRecorder {
public:
    explicit PostRecorder(KRC::KRCNotificationCenter *center) : m_center(center) {}
    ~PostRecorder() { m_center->RemoveObserver(this); }
    template <class Fn> void On(const char *key, Fn fn) { m_center->AddObserver(key, this, fn); }
    void Add(const char *key, unsigned code, std::string summary) { posts.push_back({key, code, std::move(summary)}); }
    // The first post of key after index from (waits for it).
    std::optional<Posted> WaitFor(const char *key, size_t from);

    std::vector<Posted> posts;

private:
    KRC::KRCNotificationCenter *m_center;
};

struct WebCall {
    const char *name;
    const char *path; // the fake-web path whose switch the failures set
    const char *key;
    bool roomWebCall; // handed to the room web service (a refused certificate ends in 5003)
    std::function<bool(WebEnv &)> start;
    std::string success;                                // the summary of a success
    std::string failure;                                // the summary of a failure; empty: not checked
    std::optional<unsigned> failureCode = std::nullopt; // the one code every failure ends in, if so
    // The codes of a refusal by the web and of a malformed reply where the call's own rules give
    // another code than the web's code and 5002.
    std::optional<unsigned> refusedCode = std::nullopt;
    std::optional<unsigned> malformedCode = std::nullopt;
    // The code of a failure of the exchange itself (HTTP error, dropped connection, untrusted
    // certificate) where the call's rules give one code for all of them.
    std::optional<unsigned> transportCode = std::nullopt;
};

struct WebFailure {
    const char *name;
    fakeweb::Switch sw;
    bool untrusted = false; // the call goes to a server whose certificate no trusted CA signed
};

// The failures every call is run with (success first).
const std::vector<WebFailure> &StandardFailures();

// Runs each call with each failure; the untrusted server is made once for the run.
void RunWebCallTable(WebEnv &env, PostRecorder &recorder, const std::vector<WebCall> &calls,
                     const std::vector<WebFailure> &failures = StandardFailures());

} // namespace webtest
