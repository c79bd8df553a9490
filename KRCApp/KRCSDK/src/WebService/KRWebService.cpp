#include "WebService/KRWebService.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

void KRWebService::Init(TX_webservice::ITXWebServiceAPI *api) {
    PMX_LOG(2) << "[KRWebService::Init] api:" << static_cast<const void *>(api);
    m_krcsdkForThirdPartyProtocol.Init(api);
    m_certWarningTestProtocol.Init(api);
    m_remoteCommandAckProtocol.Init(api);
    m_handShakePassiveInfoProtocol.Init(api);
    m_sendReportProtocol.Init(api);
    m_uploadFileProtocol.Init(api);
    m_TXWebService = api;
}

void KRWebService::Uninit() {
    PMX_LOG(2) << "[KRWebService::Uninit]";
    m_krcsdkForThirdPartyProtocol.Uninit();
    m_certWarningTestProtocol.Uninit();
    m_remoteCommandAckProtocol.Uninit();
    m_handShakePassiveInfoProtocol.Uninit();
    m_sendReportProtocol.Uninit();
    m_uploadFileProtocol.Uninit();
    m_TXWebService = nullptr;
}

#ifndef KRC_PUBLIC_WEB_ADDRESS
#define KRC_PUBLIC_WEB_ADDRESS "https://kalo.us"
#endif
#ifndef KRC_GOVMIL_WEB_ADDRESS
#define KRC_GOVMIL_WEB_ADDRESS "https://kalogovmil.us"
#endif
#ifndef KRC_GOV_WEB_ADDRESS
#define KRC_GOV_WEB_ADDRESS "https://kalogov.com"
#endif

Pmx::CStringT<char> KRWebService::GetDisplayDomain() {
    if (!m_TXWebService) return Pmx::CStringT<char>();
    const Pmx::CStringT<char> domain = m_TXWebService->GetWebDomain();
    const kNet::KaloUrlUtils *utils = kNet::GetKaloUrlUtils();
    if (utils->IsPubCloud(domain.str())) return KRC_PUBLIC_WEB_ADDRESS;
    if (utils->IsGovMilCloud(domain.str())) return KRC_GOVMIL_WEB_ADDRESS;
    if (utils->IsGovCloud(domain.str())) return KRC_GOV_WEB_ADDRESS;
    return domain;
}

template <class P, class H>
bool KRWebService::Call(const char *constructFailed, const char *emitFailed, P &protocol, H *handler,
                        bool (P::*construct)(H *, HttpRequestEntity *), void (P::*parser)(HttpRequestEntity *)) {
    if (!handler || !m_TXWebService) return false;
    using Entity = TX_webservice::Callbackable<P, HttpRequestEntity>;
    auto *entity = new Entity(handler);
    entity->boundProtocol = &protocol;
    entity->boundParser = parser;
    entity->AddRef();
    bool ok = false;
    if (!(protocol.*construct)(handler, entity)) {
        if (constructFailed) PMX_LOG(4) << constructFailed;
    } else if (!m_TXWebService->EmitEntity(entity)) {
        PMX_LOG(4) << emitFailed;
    } else {
        handler->requestID = entity->requestID;
        ok = true;
    }
    entity->Release();
    return ok;
}

bool KRWebService::KRCSDKForThirdParty_ExchangeNwsToken(kWebService_Biz::kExchangeNwsTokenHandler *handler) {
    return Call("KRCSDKForThirdParty_ExchangeNwsToken, Failed to ConstructHttp request",
                "KRCSDKForThirdParty_ExchangeNwsToken, Failed to emit request", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructExchangeNwsTokenHttp,
                &kKRCSDKForThirdPartyProtocol::ParseExchangeNwsTokenResponse);
}

bool KRWebService::KRCSDKForThirdParty_RefreshNwsRfsToken(kWebService_Biz::kRefreshNwsRfsTokenHandler *handler) {
    return Call("KRCSDKForThirdParty_RefreshNwsRfsToken, Failed to ConstructHttp request",
                "KRCSDKForThirdParty_RefreshNwsRfsToken, Failed to emit request", m_krcsdkForThirdPartyProtocol,
                handler, &kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsRfsTokenHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRefreshNwsRfsTokenResponse);
}

bool KRWebService::KRCSDKForThirdParty_RefreshNwsAccessToken(kWebService_Biz::kRefreshNwsAccessTokenHandler *handler) {
    return Call("KRCSDKForThirdParty_RefreshNwsAccessToken, Failed to ConstructHttp request",
                "KRCSDKForThirdParty_RefreshNwsAccessToken, Failed to emit request", m_krcsdkForThirdPartyProtocol,
                handler, &kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsAccessTokenHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRefreshNwsAccessTokenResponse);
}

bool KRWebService::KRCSDKForThirdParty_GetRoomConnectionInfo(kWebService_Biz::kRoomConnectionInfoHandler *handler) {
    return Call("KRCSDKForThirdParty_GetRoomConnectionInfo, Failed to ConstructHttp request",
                "KRCSDKForThirdParty_GetRoomConnectionInfo, Failed to emit request", m_krcsdkForThirdPartyProtocol,
                handler, &kKRCSDKForThirdPartyProtocol::ConstructRoomConnectionInfoHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRoomConnectionInfoResponse);
}

bool KRWebService::KRCSDKForThirdParty_ReportDeviceInfo(kWebService_Biz::kReportDeviceInfoHandler *handler) {
    return Call("KRCSDKForThirdParty_ReportDeviceInfo, Failed to ConstructHttp request",
                "KRCSDKForThirdParty_ReportDeviceInfo, Failed to emit request", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructReportDeviceInfoHttp,
                &kKRCSDKForThirdPartyProtocol::ParseReportDeviceInfoResponse);
}

bool KRWebService::KRCSDKForThirdParty_RemoveDevice(kWebService_Biz::kRemoveDeviceHandler *handler) {
    return Call("KRCSDKForThirdParty_RemoveDevice, Failed to ConstructHttp request",
                "KRCSDKForThirdParty_RemoveDevice, Failed to emit request", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructRemoveDeviceHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRemoveDeviceResponse);
}

bool KRWebService::GetHandShakePassiveInfo(kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler *handler) {
    return Call(nullptr, "[KRWebService::GetHandShakePassiveInfo] Failed to emit request",
                m_handShakePassiveInfoProtocol, handler, &kKRGetHandShakePassiveInfoProtocol::ConstructHttp,
                &kKRGetHandShakePassiveInfoProtocol::ParseResponse);
}

bool KRWebService::RemoteCommandAck(kWebService_Biz::kKRRemoteCommandAckHandler *handler) {
    return Call(nullptr, "[KRWebService::RemoteCommandAck] Failed to emit request", m_remoteCommandAckProtocol, handler,
                &kKRRemoteCommandAckProtocol::ConstructHttp, &kKRRemoteCommandAckProtocol::ParseResponse);
}

bool KRWebService::CertWarningTest(kWebService_Biz::kKRCertWarningTestRequestHandler *handler) {
    return Call("[KRWebService::CertWarningTest] Failed to ConstructHttp request",
                "[KRWebService::CertWarningTest] Failed to emit request", m_certWarningTestProtocol, handler,
                &kKRCertWarningTestProtocol::ConstructHttp, &kKRCertWarningTestProtocol::ParseResponse);
}

bool KRWebService::SendReport(kWebService_Biz::kSendReportRequestHandler *handler) {
    return Call("[KRWebService::SendReport] Failed to ConstructHttp request",
                "[KRWebService::SendReport] Failed to emit request", m_sendReportProtocol, handler,
                &kSendReportProtocol::ConstructHttp, &kSendReportProtocol::ParseResponse);
}

bool KRWebService::UploadFile(kWebService_Biz::kKRUploadFileHandler *handler) {
    return Call("[KRWebService::UploadFile] Failed to ConstructHttp request",
                "[KRWebService::UploadFile] Failed to emit request", m_uploadFileProtocol, handler,
                &kKRUploadFileProtocol::ConstructHttp, &kKRUploadFileProtocol::ParseResponse);
}
