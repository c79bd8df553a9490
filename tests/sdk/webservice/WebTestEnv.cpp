/*
 * Brings up the SDK core against a fake web on loopback and takes both down again. The constructor
 * goes from certificates to fake web to StartCore(), and the first step that fails puts its reason
 * in m_error and ends the set-up. RestartCore() runs StopCore() and StartCore() again while the
 * same fake web goes on running. The heartbeat interval, the development domain and the controller
 * factory are shared by the whole process, so the destructor sets them again for the next
 * environment.
 */
#include "WebTestEnv.h"

#include <pmx/RunLoop.h>
#include <webservice/Callbackable.h>
#include <webservice/HttpRequestEntity.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"

namespace webtest {

WebEnv::WebEnv(bool withController) : m_controllerFactory(KRC::KRCInitService<4>::func) {
    // The initializer list has already saved the factory, and the destructor puts it back. The
    // change has to be made before StartCore() brings up the services.
    if (!withController) KRC::KRCInitService<4>::func = nullptr;
    if (!m_pki.ok()) {
        m_error = "the test certificates were not made";
        return;
    }
    m_web = std::make_unique<fakeweb::FakeWeb>(m_pki.certFile(), m_pki.keyFile());
    if (!m_web->Start()) {
        m_error = "fake web: " + m_web->StartError();
        return;
    }
    m_ok = StartCore();
    if (!m_ok) m_error = "the SDK's core or its web-service module did not start";
}

bool WebEnv::StartCore() {
    // The fake web is reached as "localhost": the maker's development domain of these tests.
    KRC::ModuleSettings().makerDevelopmentDomain = "localhost";
    KRC::KRCServiceManager::SetHeartbeatInterval(20);
    KRC::KRCServiceManager::SharedInstance();
    auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::KRCServiceManager::SharedInstance()->GetService(KRC::kCommonServiceName));
    if (!common || !common->GetWebService()) return false;
    // m_common shares ownership of the service, while m_facade and m_api are plain pointers
    // reached through it. StopCore() clears all three before the manager goes, so none is left
    // dangling.
    m_common = common;
    m_facade = common->GetWebService();
    m_api = m_facade->GetTXWebService();
    if (!m_api) return false;
    m_api->SetWebDomain(m_web->Domain());
    m_api->SetTrustedCAFile(m_pki.caFile());
    return true;
}

void WebEnv::StopCore() {
    m_common.reset();
    m_facade = nullptr;
    m_api = nullptr;
    KRC::IKRCServiceManager::DestroyInstance();
    m_roomWeb.reset(); // after the module: no completion can reach its protocols any more
}

KRWebService &WebEnv::roomWeb() {
    if (!m_roomWeb) {
        m_roomWeb = std::make_unique<KRWebService>();
        m_roomWeb->Init(m_api);
    }
    return *m_roomWeb;
}

bool WebEnv::RestartCore(const std::function<void()> &whileStopped) {
    if (!m_web) return false;
    StopCore();
    if (whileStopped) whileStopped();
    m_ok = StartCore();
    return m_ok;
}

WebEnv::~WebEnv() {
    StopCore();
    KRC::KRCServiceManager::SetHeartbeatInterval(150);
    KRC::ModuleSettings().makerDevelopmentDomain.clear();
    KRC::KRCInitService<4>::func = m_controllerFactory;
    if (m_web) m_web->Stop();
}

KRC::KRCNotificationCenter *WebEnv::router() const {
    return KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
}

namespace {
// The marker's completion: the module calls it from its pump once the answer is in.
struct MarkerAnswered : TX_webservice::CallbackableEntity {
    explicit MarkerAnswered(std::shared_ptr<bool> d) : done(std::move(d)) {}
    CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override { *done = true; }
    std::shared_ptr<bool> done;
};
struct MarkerParser {
    void Parse(HttpRequestEntity *) {}
    long unused = 0;
};
} // namespace

bool WebEnv::Barrier() {
    // The flag is shared and not a local captured by reference: if the wait times out, a late
    // answer still writes to memory that its completion keeps alive.
    auto done = std::make_shared<bool>(false);
    auto *answered = new MarkerAnswered(done);
    // Objects start with no references. This one is the test's own, as is the marker's below; both
    // are dropped once the emit has returned.
    answered->AddRef();
    auto *marker = new TX_webservice::Callbackable<MarkerParser, HttpRequestEntity>(answered);
    marker->AddRef();
    marker->url = m_web->Domain() + kMarkerPath;
    const bool sent = m_api->EmitEntity(marker);
    marker->Release();
    answered->Release();
    return sent && krctest::RunUntil([&] { return *done; });
}

std::vector<fakeweb::LoggedRequest> WebEnv::Requests() const {
    std::vector<fakeweb::LoggedRequest> out;
    for (auto &r : m_web->Requests())
        if (r.path != kMarkerPath) out.push_back(std::move(r));
    return out;
}

bool WebEnv::LogShowsIssuedToken(const logging::ScopedLogCapture &log) const {
    const auto tokens = m_web->IssuedTokens();
    for (const auto &line : log.Lines())
        for (const auto &t : tokens) {
            // Any part of a token (header, payload or signature) counts.
            size_t start = 0;
            while (start < t.size()) {
                size_t end = t.find('.', start);
                // Each dot-separated part is looked for by itself. Parts under 8 characters are
                // skipped, because a short text could match a line by chance: of "h.abcdefghij.s"
                // only "abcdefghij" is searched.
                const std::string part = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
                if (part.size() >= 8 && line.text.find(part) != std::string::npos) return true;
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    return false;
}

} // namespace webtest
