#include "DataBase/ThirdKRC/KRCSetting.h"

#include "Common/IKRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "DataBase/ThirdKRC/IKRCThirdSettingsProvider.h"

namespace KRC {
namespace {

IKRCThirdSettingsAPI *SettingsAPI(std::shared_ptr<IKRCService> &holder) {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    if (!manager) return nullptr;
    holder = manager->GetService(kThirdPartyControllerServiceName);
    auto *provider = dynamic_cast<IKRCThirdSettingsProvider *>(holder.get());
    return provider ? provider->GetThirdSettingsAPI() : nullptr;
}

} // namespace

bool Setting::SetKeyValue(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) {
    std::shared_ptr<IKRCService> holder;
    IKRCThirdSettingsAPI *api = SettingsAPI(holder);
    return api ? api->SetKeyValue(key, value) : false;
}

Pmx::CStringT<char> Setting::QueryWithKey(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &defaultValue) {
    std::shared_ptr<IKRCService> holder;
    IKRCThirdSettingsAPI *api = SettingsAPI(holder);
    Pmx::CStringT<char> value;
    if (api && api->QueryWithKey(key, value)) return value;
    return defaultValue;
}

} // namespace KRC
