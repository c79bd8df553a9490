#include "ControllerTestEnv.h"

#include <pmxbiz/SystemInfoProvider.h>

#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"

namespace controllertest {

ControllerEnv::ControllerEnv() {
    pmxbiz::SystemInfoProvider::SetKeyDirectory(m_dir.File("keys"));
    m_web = std::make_unique<webtest::WebEnv>(true);
    if (m_web->ok()) Attach();
}

ControllerEnv::~ControllerEnv() {
    Stop();
    pmxbiz::SystemInfoProvider::SetKeyDirectory(std::string());
}

bool ControllerEnv::Restart(const std::function<void()> &whileStopped) {
    m_controller.reset();
    if (!m_web || !m_web->RestartCore(whileStopped)) return false;
    return Attach();
}

bool ControllerEnv::Attach() {
    m_controller = std::dynamic_pointer_cast<KRC::KRCThirdPartyControllerService>(
        KRC::KRCServiceManager::SharedInstance()->GetService(KRC::kThirdPartyControllerServiceName));
    if (!m_controller) return false;
    thirdPartySink = std::make_shared<RecordingThirdPartySink>(m_dir.path());
    oauthSink = std::make_shared<RecordingOAuthSink>();
    m_controller->RegisterThirdPartySink(thirdPartySink);
    m_controller->RegisterOAuthSink(oauthSink);
    if (!m_controller->InitializeDB()) return false;
    m_controller->InitializeDeviceInfo();
    reloaded.clear();
    for (const auto &room : m_controller->ReloadKaloRoomsServices()) {
        reloaded.push_back(room.str());
        m_controller->AddKaloRoomsService(room);
    }
    m_controller->RefreshProxyInfo();
    return true;
}

void ControllerEnv::Stop() {
    m_controller.reset();
    m_web.reset(); // ends the core and the fake web
}

TX_webservice::KRNwsTokenResponse_s IssuedToken(fakeweb::FakeWeb &web, const std::string &kind, int lifetime) {
    TX_webservice::KRNwsTokenResponse_s t;
    t.hasNwsToken = true;
    t.nwsToken = Pmx::CStringT<char>(web.IssueToken(kind, lifetime));
    t.hasNwsSecFgpKey = true;
    t.nwsSecFgpKey = kind == "rfs" ? "fgp_rfs" : "fgp_kak";
    t.hasNwsSecFgp = true;
    t.nwsSecFgp = Pmx::CStringT<char>("fingerprint-" + kind);
    return t;
}

} // namespace controllertest
