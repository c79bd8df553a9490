#pragma once
// The SDK core with its common service and web-service module, the fake web on loopback, and
// helpers to wait for results posted on "webServiceRouter".

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCInitService.h"
#include "FakeWeb.h"
#include "RunLoopWait.h"
#include "TestPki.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebService.h"

namespace KRC {
class KRCCommonService;
}

namespace webtest {

class WebEnv {
public:
    // Core up, fake web started, module pointed at it. Without withController the core runs without
    // the third-party controller service, so the facade's results reach only the test's observers.
    explicit WebEnv(bool withController = false);
    ~WebEnv(); // core down
    bool ok() const { return m_ok; }
    // Why the environment did not come up (empty when ok()).
    const std::string &error() const { return m_error; }
    // Ends the SDK core and starts it again against the same fake web (a restart of the program);
    // `whileStopped` runs in between, while no part of the core holds a file.
    bool RestartCore(const std::function<void()> &whileStopped = {});

    KRC::KRCWebService *facade() const { return m_facade; }
    KRC::KRCCommonService *common() const { return m_common.get(); }
    TX_webservice::ITXWebServiceAPI *api() const { return m_api; }
    // A room web service of the test's own over the module's API, set up as the facade sets up its own: for the
    // room web calls that no facade operation makes. Made at the first use; it lasts until the core ends.
    KRWebService &roomWeb();
    fakeweb::FakeWeb &web() { return *m_web; }
    KRC::KRCNotificationCenter *router() const;
    const kwebtest::TestPki &pki() const { return m_pki; }

    // A barrier before "nothing more came": sends a marker request through the module behind
    // whatever the test set off, and runs the loop until its answer has come back through the pump.
    // What the test's actions sent before it went to the module's worker first. False when the
    // marker could not go or did not come back in 8 s.
    bool Barrier();
    // The fake web's requests without Barrier()'s markers.
    std::vector<fakeweb::LoggedRequest> Requests() const;
    static constexpr const char *kMarkerPath = "/test-barrier-marker";
    // True when any captured line contains a token the fake web issued.
    bool LogShowsIssuedToken(const logging::ScopedLogCapture &log) const;

private:
    bool StartCore();
    void StopCore();

    bool m_ok = false;
    std::string m_error;
    KRC::KRCServiceFactory m_controllerFactory;
    kwebtest::TestPki m_pki;
    std::unique_ptr<fakeweb::FakeWeb> m_web;
    std::shared_ptr<KRC::KRCCommonService> m_common;
    KRC::KRCWebService *m_facade = nullptr;
    TX_webservice::ITXWebServiceAPI *m_api = nullptr;
    std::unique_ptr<KRWebService> m_roomWeb;
};

} // namespace webtest
