#include "Common/KRCChannelServices.h"

#include <memory>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"

namespace KRC {

namespace {
constexpr const char *kSdkAgent = "KRCSDK/6.5.0.812";

Pmx::CStringT<char> WithoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return Pmx::CStringT<char>(text);
}

std::string TextOf(const Pmx::OptionalField<Pmx::CStringT<char>> &field) {
    return field.has_value() ? field.value().str() : std::string();
}

// The common service of the service manager there is; a lookup creates neither of them.
std::shared_ptr<KRCCommonService> CurrentCommonService() {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    if (!manager) return nullptr;
    return std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)));
}

class CommonServiceChannelServices : public IKRCChannelServices {
public:
    TX_webservice::ITXWebServiceAPI *GetTXWebService() override {
        const auto common = CurrentCommonService();
        return common ? common->GetTXWebService() : nullptr;
    }

    bool DecodeBase64(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) override {
        const auto common = CurrentCommonService();
        return common && common->Base64DecodingEx(text, out);
    }

    void ForceTrackingControllerEvent(int64_t eventId) override {
        if (const auto common = CurrentCommonService()) common->ForceTrackingControllerEvent(eventId);
    }

    bool GetMqttDescription(Pmx::CStringT<char> &description) override {
        const auto common = CurrentCommonService();
        if (!common) return false;
        const TX_webservice::KRNewDeviceInfo_s device = common->GetDeviceInfo();
        const Pmx::CStringT<char> system = WithoutBlanks(TextOf(device.os) + "/" + TextOf(device.os_version));
        const Pmx::CStringT<char> app = WithoutBlanks(TextOf(device.app_id) + "/" + TextOf(device.app_version));
        description.Format("%s %s %s", system.c_str(), app.c_str(), kSdkAgent);
        return true;
    }
};
} // namespace

IKRCChannelServices &CommonChannelServices() {
    // Never destroyed: a channel may still be closing while the process ends.
    static auto *services = new CommonServiceChannelServices;
    return *services;
}

} // namespace KRC
