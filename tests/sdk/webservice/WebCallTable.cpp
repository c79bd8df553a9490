#include "WebCallTable.h"

namespace webtest {

std::optional<Posted> PostRecorder::WaitFor(const char *key, size_t from) {
    auto find = [&]() -> std::optional<Posted> {
        for (size_t i = from; i < posts.size(); ++i)
            if (posts[i].key == key) return posts[i];
        return std::nullopt;
    };
    if (!krctest::RunUntil([&] { return find().has_value(); })) return std::nullopt;
    return find();
}

const std::vector<WebFailure> &StandardFailures() {
    using S = fakeweb::Switch;
    static const std::vector<WebFailure> failures = {
        {"success", {}},
        {"web refuses", {S::ResultCode, 30021149}},
        {"malformed reply", {S::Malformed}},
        {"HTTP error", {S::HttpError, 503}},
        {"dropped connection", {S::Drop}},
        {"untrusted certificate", {}, true},
    };
    return failures;
}

namespace {
// The code a failure must end in; none for "any transport code" (not 0, not 5002).
std::optional<unsigned> Expected(const WebFailure &f, const WebCall &call) {
    const bool success = !f.untrusted && f.sw.kind == fakeweb::Switch::None;
    if (success) return 0u;
    if (call.failureCode) return call.failureCode;
    if (f.sw.kind == fakeweb::Switch::ResultCode && call.refusedCode) return call.refusedCode;
    if (f.sw.kind == fakeweb::Switch::Malformed && call.malformedCode) return call.malformedCode;
    const bool transport = f.untrusted || f.sw.kind == fakeweb::Switch::HttpError || f.sw.kind == fakeweb::Switch::Drop;
    if (transport && call.transportCode) return call.transportCode;
    if (f.untrusted) return call.roomWebCall ? 5003u : 60u;
    switch (f.sw.kind) {
    case fakeweb::Switch::ResultCode:
    case fakeweb::Switch::HttpError:
        return static_cast<unsigned>(f.sw.code);
    case fakeweb::Switch::Malformed:
        return 5002u;
    default:
        return std::nullopt;
    }
}
} // namespace

void RunWebCallTable(WebEnv &env, PostRecorder &recorder, const std::vector<WebCall> &calls,
                     const std::vector<WebFailure> &failures) {
    kwebtest::TestPki otherPki;
    ASSERT_TRUE(otherPki.ok());
    fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
    ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();
    const std::string domain = env.web().Domain();
    for (const WebCall &call : calls) {
        for (const WebFailure &f : failures) {
            SCOPED_TRACE(std::string(call.name) + ", " + f.name);
            env.web().ClearSwitches();
            if (f.sw.kind != fakeweb::Switch::None) env.web().SetSwitch(call.path, f.sw);
            env.api()->SetWebDomain(f.untrusted ? untrusted.Domain() : domain);
            const size_t from = recorder.posts.size();
            const bool started = call.start(env);
            env.api()->SetWebDomain(domain);
            ASSERT_TRUE(started);
            const std::optional<Posted> p = recorder.WaitFor(call.key, from);
            ASSERT_TRUE(p) << "no post of " << call.key;
            const std::optional<unsigned> expected = Expected(f, call);
            if (!expected) {
                EXPECT_NE(p->code, 0u);
                EXPECT_NE(p->code, 5002u);
            } else {
                EXPECT_EQ(p->code, *expected);
            }
            if (expected == 0u) {
                EXPECT_EQ(p->summary, call.success);
            } else if (!call.failure.empty()) {
                EXPECT_EQ(p->summary, call.failure);
            }
        }
    }
    env.web().ClearSwitches();
}

} // namespace webtest
