#include "ChannelTestEnv.h"

#include <openssl/evp.h>
#include <pmx/ModuleLoader.h>
#include <pmx/PmxMQ.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCTrackingEventInfo.h"
#include "Network/KRCConnectionChannel.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

namespace channeltest {

CoreUp::CoreUp(unsigned int heartbeatMs) {
    KRC::KRCServiceManager::SetHeartbeatInterval(heartbeatMs);
    KRC::KRCServiceManager::SharedInstance();
    KRC::KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(KRC::kDefaultRoomCenterName)
        ->AddObserver("nnForceTrackingControllerEvent", this, [this](KRC::KRCNotification *n) {
            if (auto *v = dynamic_cast<KRC::KRCValueNotification<KRC::KRCTrackingEventInfo> *>(n))
                m_telemetry.push_back(v->GetValue().eventId);
        });
}

CoreUp::~CoreUp() {
    KRC::IKRCServiceManager::DestroyInstance(); // also frees every centre with its observers
    KRC::KRCServiceManager::SetHeartbeatInterval(150);
}

TX_webservice::TXWebServiceProbe CoreUp::webProbe() const {
    TX_webservice::TXWebServiceProbe probe;
    Pmx::IPmxMQService *mq = PmxMQ_GetService();
    const KRC::KRCModuleSettings &settings = KRC::ModuleSettings();
    auto *module = mq ? static_cast<TX_webservice::ITXWebServiceModule *>(mq->GetService(settings.webServiceClassID))
                      : nullptr;
    if (!module) return probe;
    // The library the common service loaded, held once more for the call.
    void *library = Pmx::ModuleLoader::Load(settings.webServiceModuleFile);
    if (!library) return probe;
    if (auto fn = reinterpret_cast<TXWebServiceProbeFn>(
            Pmx::ModuleLoader::Symbol(library, TX_webservice::kTXWebServiceProbeSymbol)))
        fn(module, &probe);
    Pmx::ModuleLoader::Unload(library);
    return probe;
}

bool CoreUp::ok() const { return KRC::KRCConnectionChannel::GetTXWebService() != nullptr; }

std::string Base64(const std::string &bytes) {
    if (bytes.empty()) return std::string();
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                        reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n);
    return out;
}

int LevelOf(const logging::ScopedLogCapture &log, const std::string &text) {
    for (const auto &l : log.Lines())
        if (l.text.find(text) != std::string::npos) return l.level;
    return 0;
}

} // namespace channeltest
