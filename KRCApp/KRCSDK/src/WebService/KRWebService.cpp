#include "WebService/KRWebService.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

void KRWebService::Init(TX_webservice::ITXWebServiceAPI *api) {
    PMX_LOG(2) << "[KRWebService::Init] api:" << static_cast<const void *>(api);
    m_krcsdkForThirdPartyProtocol.Init(api);
    m_TXWebService = api;
}

void KRWebService::Uninit() {
    PMX_LOG(2) << "[KRWebService::Uninit]";
    m_krcsdkForThirdPartyProtocol.Uninit();
    m_TXWebService = nullptr;
}

Pmx::CStringT<char> KRWebService::GetDisplayDomain() {
    if (!m_TXWebService) return Pmx::CStringT<char>();
    return m_TXWebService->GetWebDomain();
}

template <class P, class H>
bool KRWebService::Call(const char *name, P &protocol, H *handler, bool (P::*construct)(H *, HttpRequestEntity *),
                        void (P::*parser)(HttpRequestEntity *)) {
    if (!handler || !m_TXWebService) return false;
    using Entity = TX_webservice::Callbackable<P, HttpRequestEntity>;
    auto *entity = new Entity(handler);
    entity->boundProtocol = &protocol;
    entity->boundParser = parser;
    entity->AddRef();
    bool ok = false;
    if (!(protocol.*construct)(handler, entity)) {
        PMX_LOG(4) << name << ", Failed to ConstructHttp request";
    } else if (!m_TXWebService->EmitEntity(entity)) {
        PMX_LOG(4) << name << ", Failed to emit request";
    } else {
        handler->requestID = entity->requestID;
        ok = true;
    }
    entity->Release();
    return ok;
}

bool KRWebService::KRCSDKForThirdParty_ExchangeNwsToken(kWebService_Biz::kExchangeNwsTokenHandler *handler) {
    return Call("KRCSDKForThirdParty_ExchangeNwsToken", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructExchangeNwsTokenHttp,
                &kKRCSDKForThirdPartyProtocol::ParseExchangeNwsTokenResponse);
}

bool KRWebService::KRCSDKForThirdParty_RefreshNwsRfsToken(kWebService_Biz::kRefreshNwsRfsTokenHandler *handler) {
    return Call("KRCSDKForThirdParty_RefreshNwsRfsToken", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsRfsTokenHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRefreshNwsRfsTokenResponse);
}

bool KRWebService::KRCSDKForThirdParty_RefreshNwsAccessToken(kWebService_Biz::kRefreshNwsAccessTokenHandler *handler) {
    return Call("KRCSDKForThirdParty_RefreshNwsAccessToken", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructRefreshNwsAccessTokenHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRefreshNwsAccessTokenResponse);
}

bool KRWebService::KRCSDKForThirdParty_GetRoomConnectionInfo(kWebService_Biz::kRoomConnectionInfoHandler *handler) {
    return Call("KRCSDKForThirdParty_GetRoomConnectionInfo", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructRoomConnectionInfoHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRoomConnectionInfoResponse);
}

bool KRWebService::KRCSDKForThirdParty_ReportDeviceInfo(kWebService_Biz::kReportDeviceInfoHandler *handler) {
    return Call("KRCSDKForThirdParty_ReportDeviceInfo", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructReportDeviceInfoHttp,
                &kKRCSDKForThirdPartyProtocol::ParseReportDeviceInfoResponse);
}

bool KRWebService::KRCSDKForThirdParty_RemoveDevice(kWebService_Biz::kRemoveDeviceHandler *handler) {
    return Call("KRCSDKForThirdParty_RemoveDevice", m_krcsdkForThirdPartyProtocol, handler,
                &kKRCSDKForThirdPartyProtocol::ConstructRemoveDeviceHttp,
                &kKRCSDKForThirdPartyProtocol::ParseRemoveDeviceResponse);
}
