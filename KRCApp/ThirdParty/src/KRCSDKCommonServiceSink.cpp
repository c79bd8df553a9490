/*
 * Answers the common service's questions about the device, the client's identity and the proxy
 * login by asking the application's root sinks, and passes finished downloads to the root object.
 * The sink pointers are null until KRCSDK::RegisterSink sets them, so each question also has an
 * outcome for the case that no sink is there. Which edition is asked first, or at all, differs
 * from method to method.
 */
#include "KRCSDKCommonServiceSink.h"

#include "IKRCSDKSink.h"
#include "KRCSDK.h"
#include "KRCSDKLog.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
// The process-wide client GUID the common service asks for.
Pmx::CStringT<char> &ClientGUID() {
    // Empty until an application edition sink has supplied an id. Being static it outlives the
    // sink object, so the last id is still there for a root created later.
    static Pmx::CStringT<char> guid;
    return guid;
}
} // namespace

void KRCSDKCommonServiceSink::OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) {
    if (m_pVelmoraSDKSink) {
        // Filled apart and then assigned whole, so whatever the request's info held before is
        // replaced. The general branch below writes into the request in place and leaves the
        // fields it does not name as they were.
        TX_webservice::KRNewDeviceInfo_s info;
        info.device_id = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetDeviceID());
        info.device_name = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetDeviceName());
        info.os = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetOSName());
        info.os_version = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetOSVersion());
        info.ip = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetDeviceIP());
        info.device_type = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetDeviceModel());
        info.app_id = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetAppID());
        info.app_version = Pmx::CStringT<char>(m_pVelmoraSDKSink->OnGetAppVersion());
        info.app_type = 8;
        info.mdm_device_id = Pmx::CStringT<char>();
        request.info = info;
        request.present = 1;
        return;
    }
    // Without a sink or a service the request goes back untouched, and present keeps the caller's
    // value.
    if (!m_pSDKSink) return;
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return;
    request.present = 1;
    TX_webservice::KRNewDeviceInfo_s &info = request.info;
    info.app_type = 8;
    // The id comes from the service and not from the application; OnGetClientGUID uses the same
    // source for this edition, so the two agree.
    info.device_id = service->ThirdParty_GetDeviceID();
    info.device_name = Pmx::CStringT<char>(m_pSDKSink->OnGetAppName());
    info.os = Pmx::CStringT<char>("mac");
    info.os_version = Pmx::CStringT<char>(m_pSDKSink->OnGetFirmwareVersion());
    // Both versions are the SDK's own constants here, whereas the application edition reports the
    // version its sink gives.
    info.app_version = Pmx::CStringT<char>(KRCSDK::kVersion);
    info.app_display_version = Pmx::CStringT<char>(KRCSDK::kDisplayVersion);
    info.ip = Pmx::CStringT<char>(m_pSDKSink->OnGetDeviceIP());
    info.device_type = Pmx::CStringT<char>(m_pSDKSink->OnGetDeviceModel());
    info.serial_number = Pmx::CStringT<char>(m_pSDKSink->OnGetDeviceSerialNumber());
}

Pmx::CStringT<char> KRCSDKCommonServiceSink::OnGetClientGUID() {
    if (m_pVelmoraSDKSink) {
        // Asked anew on each call, and stored as the fallback for a call that finds no sink or
        // service.
        ClientGUID() = m_pVelmoraSDKSink->OnGetDeviceID();
        return ClientGUID();
    }
    if (m_pSDKSink) {
        if (auto service = Utils::GetKRCThirdPartyControllerService().lock()) return service->ThirdParty_GetDeviceID();
    }
    return ClientGUID();
}

int KRCSDKCommonServiceSink::OnPromptToInputUserNamePasswordForProxyServer(const Pmx::CStringT<char> &host,
                                                                           unsigned port,
                                                                           const Pmx::CStringT<char> &text) {
    // The general edition's sink comes first here, the reverse of the device info and the client
    // GUID; with both registered, only this one prompts.
    if (m_pSDKSink) return m_pSDKSink->OnPromptToInputUserNamePasswordForProxyServer(host.str(), port, text.str());
    if (m_pVelmoraSDKSink)
        return m_pVelmoraSDKSink->OnPromptToInputUserNamePasswordForProxyServer(host.str(), port, text.str());
    return 0;
}

void KRCSDKCommonServiceSink::OnGetDeviceCapability(KRC::KRCDeviceCapability &capability) {
    // Only the application edition is asked; otherwise the capability keeps the values the caller
    // put in.
    if (!m_pVelmoraSDKSink) return;
    DeviceCapability answer;
    m_pVelmoraSDKSink->OnGetDeviceCapability(answer);
    capability.ultrasoundCapability = answer.ultrasoundCapability ? 1 : 0;
    capability.hasMicrophone = answer.hasMicrophone ? 1 : 0;
    // Only 0 to 3 is taken over: an answer of -1 or 4 leaves the caller's status in place, while
    // the two flags above are still updated.
    if (answer.microphoneAccessStatus >= 0 && answer.microphoneAccessStatus <= 3)
        capability.microphoneAccessStatus = answer.microphoneAccessStatus;
}

void KRCSDKCommonServiceSink::OnDownloadingFinished(const Pmx::CStringT<char> &requestID,
                                                    const Pmx::CStringT<char> &localFilePath, unsigned int result) {
    KRC_TP_OP_LOG(2, "OnDownloadingFinished")
        << " requestID:" << requestID.str() << ", localFilePath:" << MaskedLength(localFilePath)
        << ", result:" << result << " ";
    // Uses ExistingInstance, because SharedInstance would create and start a new root for a
    // download that ends after the old one was destroyed.
    if (KRCSDK *root = KRCSDK::ExistingInstance())
        root->OnDownloadingFinished(requestID, localFilePath, result);
    else
        KRC_TP_UNSAFE_NULL(this, "OnDownloadingFinished", "KRCSDK::SharedInstance()",
                           "OnDownloadingFinished(requestID, localFilePath, result)");
}

} // namespace KRCSDK
