#include "WebService/KRWebService.h"

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

template <class F> void KRWebService::ForEachProtocol(F f) {
    f(m_uploadPublicKeyProtocol);
    f(m_verifyTokenProtocol);
    f(m_workspaceProtocol);
    f(m_statisticalReportProtocol);
    f(m_assignCalendarProtocol);
    f(m_mqttServerProtocol);
    f(m_notifyEventProtocol);
    f(m_featureGeofenceProtocol);
    f(m_cloudWBProtocol);
    f(m_krcsdkForThirdPartyProtocol);
    f(m_companionPairProtocol);
    f(m_roomsWorkModeProtocol);
    f(m_certWarningTestProtocol);
    f(m_setModeProtocol);
    f(m_reportEventProtocol);
    f(m_refreshTokenWithKDMTokenProtocol);
    f(m_bioGalleryProtocol);
    f(m_verifyPlexaroTokenProtocol);
    f(m_pairCodeProtocol);
    f(m_remoteCommandAckProtocol);
    f(m_updateAddressProtocol);
    f(m_whiteBoardOwnerByQRProtocol);
    f(m_whiteBoardOwnerByEmailProtocol);
    f(m_handShakePublicInfoProtocol);
    f(m_handShakePassiveInfoProtocol);
    f(m_hotDeskProtocol);
}

void KRWebService::Init(TX_webservice::ITXWebServiceAPI *api) {
    PMX_LOG(2) << "[KRWebService::Init] api:" << static_cast<const void *>(api);
    ForEachProtocol([api](kKRBaseProtocol &p) { p.Init(api); });
    m_TXWebService = api;
}

void KRWebService::Uninit() {
    PMX_LOG(2) << "[KRWebService::Uninit]";
    ForEachProtocol([](kKRBaseProtocol &p) { p.Uninit(); });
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
    const Pmx::CStringT<char> domain = m_TXWebService->GetWebDomain(false, false);
    const kNet::KaloUrlUtils *utils = kNet::GetKaloUrlUtils();
    if (!utils) return domain;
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

bool KRWebService::UploadPublicKey(kWebService_Biz::kKRUploadPublicKeyRequestHandler *handler) {
    return Call("[KRWebService::UploadPublicKey] Failed to ConstructHttp request",
                "[KRWebService::UploadPublicKey] Failed to emit request", m_uploadPublicKeyProtocol, handler,
                &kKRUploadPublicKeyProtocol::ConstructHttp, &kKRUploadPublicKeyProtocol::ParseResponse);
}

bool KRWebService::VerifyThirdPartyKRCToken(kWebService_Biz::kKRVerifyThirdPartyKRCTokenRequestHandler *handler) {
    return Call("[KRWebService::VerifyThirdPartyKRCToken] Failed to ConstructHttp request",
                "[KRWebService::VerifyThirdPartyKRCToken] Failed to emit request", m_verifyTokenProtocol, handler,
                &kKRVerifyThirdPartyKRCTokenProtocol::ConstructHttp,
                &kKRVerifyThirdPartyKRCTokenProtocol::ParseResponse);
}

bool KRWebService::UnbindWorkspaceEvent(kWebService_Biz::kUnbindWorkspaceEventHandler *handler) {
    return Call(nullptr, "[KRWebService::UnbindWorkspaceEvent] Failed to emit request", m_workspaceProtocol, handler,
                &kWorkspaceProtocol::ConstructHttp, &kWorkspaceProtocol::ParseUnbindEventResponse);
}

bool KRWebService::VerifyDeleteWorkspaceEvent(kWebService_Biz::kVerifyDeleteWorkspaceEventHandler *handler) {
    return Call(nullptr, "[KRWebService::VerifyDeleteWorkspaceEvent] Failed to emit request", m_workspaceProtocol,
                handler, &kWorkspaceProtocol::ConstructHttp, &kWorkspaceProtocol::ParseVerifyDeleteEventResponse);
}

bool KRWebService::GetRoomOccupancyStatus(kWebService_Biz::kGetRoomOccupancyStatusEventHandler *handler) {
    return Call("GetRoomOccupancyStatus, Failed to ConstructHttp request",
                "GetRoomOccupancyStatus, Failed to emit request", m_workspaceProtocol, handler,
                &kWorkspaceProtocol::ConstructHttp, &kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse);
}

bool KRWebService::StatisticalReport(kWebService_Biz::kKRStatisticalReportHandler *handler) {
    return Call(nullptr, "[kWebServiceKR::StatisticalReport] Failed to emit request", m_statisticalReportProtocol,
                handler, &kKRStatisticalReportProtocol::ConstructHttp, &kKRStatisticalReportProtocol::ParseResponse);
}

bool KRWebService::AssignCalendar(kWebService_Biz::kKRAssignCalendarRequestHandler *handler) {
    return Call("[kWebServiceChat::AssignCalendar] Failed to ConstructHttp request",
                "[kWebServiceChat::AssignCalendar] Failed to emit request", m_assignCalendarProtocol, handler,
                &kKRAssignCalendarProtocol::ConstructHttp, &kKRAssignCalendarProtocol::ParseResponse);
}

bool KRWebService::RequestGetHotDeskData(kWebService_Biz::kKRGetHotDeskDataHandler *handler) {
    return Call("RequestGetHotDeskData, Failed to ConstructHttp request",
                "RequestGetHotDeskData, Failed to emit request", m_hotDeskProtocol, handler,
                &kKRHotDeskProtocol::ConstructHttp, &kKRHotDeskProtocol::ParseGetHotDeskDataResponse);
}

bool KRWebService::RequestGetHotDeskCalendarEvents(kWebService_Biz::kKRGetHotDeskCalendarEventsHandler *handler) {
    return Call("RequestGetHotDeskCalendarEvents, Failed to ConstructHttp request",
                "RequestGetHotDeskCalendarEvents, Failed to emit request", m_hotDeskProtocol, handler,
                &kKRHotDeskProtocol::ConstructHttp, &kKRHotDeskProtocol::ParseGetHotDeskCalendarEventsResponse);
}

bool KRWebService::RequestReserveHotDeskEvent(kWebService_Biz::kKRReserveHotDeskEventHandler *handler) {
    return Call("RequestReserveHotDeskEvent, Failed to ConstructHttp request",
                "RequestReserveHotDeskEvent, Failed to emit request", m_hotDeskProtocol, handler,
                &kKRHotDeskProtocol::ConstructHttp, &kKRHotDeskProtocol::ParseReserveHotDeskEventResponse);
}

bool KRWebService::RequestDeleteHotDeskEvent(kWebService_Biz::kKRDeleteHotDeskEventHandler *handler) {
    return Call("RequestDeleteHotDeskEvent, Failed to ConstructHttp request",
                "RequestDeleteHotDeskEvent, Failed to emit request", m_hotDeskProtocol, handler,
                &kKRHotDeskProtocol::ConstructHttp, &kKRHotDeskProtocol::ParseDeleteHotDeskEventResponse);
}

bool KRWebService::GetMQTTServerInfo(kWebService_Biz::kKRGetMQTTServerRequestHandler *handler) {
    return Call(nullptr, "[kWebServiceKR::GetMQTTServerInfo] Failed to emit request", m_mqttServerProtocol, handler,
                &kKRGetMQTTServerProtocol::ConstructHttp, &kKRGetMQTTServerProtocol::ParseResponse);
}

bool KRWebService::GetNotifyEvent(kWebService_Biz::kKRGetNotifyEventRequestHandler *handler) {
    return Call(nullptr, "[KRWebService::GetNotifyEvent] Failed to emit request", m_notifyEventProtocol, handler,
                &kKRGetNotifyEventProtocol::ConstructHttp, &kKRGetNotifyEventProtocol::ParseResponse);
}

bool KRWebService::QueryFeatureGeofence(kWebService_Biz::kKRQueryFeatureGeofenceRequestHandler *handler) {
    return Call("[kWebServiceChat::QueryFeatureGeofence] Failed to ConstructHttp request",
                "[kWebServiceChat::QueryFeatureGeofence] Failed to emit request", m_featureGeofenceProtocol, handler,
                &kKRQueryFeatureGeofenceProtocol::ConstructHttp, &kKRQueryFeatureGeofenceProtocol::ParseResponse);
}

bool KRWebService::GetBioGallery(kWebService_Biz::kKRGetBioGalleryRequestHandler *handler) {
    return Call("[kWebServiceChat::GetBioGallery] Failed to ConstructHttp request",
                "[kWebServiceChat::GetBioGallery] Failed to emit request", m_bioGalleryProtocol, handler,
                &kKRGetBioGalleryProtocol::ConstructHttp, &kKRGetBioGalleryProtocol::ParseResponse);
}

bool KRWebService::GetCloudWBDocId(kWebService_Biz::kCloudWBDocIdRequestHandler *handler) {
    return Call("GetCloudWBDocId, Failed to ConstructHttp request", "GetCloudWBDocId, Failed to emit request",
                m_cloudWBProtocol, handler, &kCloudWBProtocol::ConstructHttp, &kCloudWBProtocol::ParseDocIdResponse);
}

bool KRWebService::RequestChangeWhiteBoardOwnerByQR(
    kWebService_Biz::kKRChangeWhiteBoardOwnerByQRRequestHandler *handler) {
    if (!handler || !m_TXWebService) {
        PMX_LOG(4) << "RequestChangeWhiteBoardOwnerByQR m_TXWebService is nullptr";
        return false;
    }
    return Call("RequestChangeWhiteBoardOwnerByQR, Failed to ConstructHttp request",
                "RequestChangeWhiteBoardOwnerByQR, Failed to emit request", m_whiteBoardOwnerByQRProtocol, handler,
                &kKRChangeWhiteBoardOwnerByQRProtocol::ConstructHttp,
                &kKRChangeWhiteBoardOwnerByQRProtocol::ParseResponse);
}

bool KRWebService::RequestChangeWhiteBoardOwnerByEmail(
    kWebService_Biz::kKRChangeWhiteBoardOwnerByEmailRequestHandler *handler) {
    if (!handler || !m_TXWebService) {
        PMX_LOG(4) << "RequestChangeWhiteBoardOwnerByEmail m_TXWebService is nullptr";
        return false;
    }
    return Call("RequestChangeWhiteBoardOwnerByEmail, Failed to ConstructHttp request",
                "RequestChangeWhiteBoardOwnerByEmail, Failed to emit request", m_whiteBoardOwnerByEmailProtocol,
                handler, &kKRChangeWhiteBoardOwnerByEmailProtocol::ConstructHttp,
                &kKRChangeWhiteBoardOwnerByEmailProtocol::ParseResponse);
}

bool KRWebService::GetRoomsWorkMode(kWebService_Biz::kRoomsWorkModeHandler *handler) {
    return Call("GetRoomsWorkMode, Failed to ConstructHttp request", "GetRoomsWorkMode, Failed to emit request",
                m_roomsWorkModeProtocol, handler, &kRoomsWorkModeProtocol::ConstructHttp,
                &kRoomsWorkModeProtocol::ParseResponse);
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

bool KRWebService::CKRPairMainKR(kWebService_Biz::kKRCompanionPairMainKRRequestHandler *handler) {
    return Call("[KRWebService::CKRPairMainKR] Failed to ConstructHttp request",
                "[KRWebService::CKRPairMainKR] Failed to emit request", m_companionPairProtocol, handler,
                &kKRCompanionPairMainKRProtocol::ConstructHttp, &kKRCompanionPairMainKRProtocol::ParseResponse);
}

bool KRWebService::CertWarningTest(kWebService_Biz::kKRCertWarningTestRequestHandler *handler) {
    return Call("[KRWebService::CertWarningTest] Failed to ConstructHttp request",
                "[KRWebService::CertWarningTest] Failed to emit request", m_certWarningTestProtocol, handler,
                &kKRCertWarningTestProtocol::ConstructHttp, &kKRCertWarningTestProtocol::ParseResponse);
}

bool KRWebService::SetKRMode(kWebService_Biz::kKRSetModeRequestHandler *handler) {
    return Call("[KRWebService::SetKRMode] Failed to ConstructHttp request",
                "[KRWebService::SetKRMode] Failed to emit request", m_setModeProtocol, handler,
                &kKRSetModeProtocol::ConstructHttp, &kKRSetModeProtocol::ParseResponse);
}

bool KRWebService::ReportEvent(kWebService_Biz::kReportEventHandler *handler) {
    if (!Call("[KRWebService::ReportEvent] Failed to ConstructHttp request",
              "[KRWebService::ReportEvent] Failed to emit request", m_reportEventProtocol, handler,
              &kReportEventProtocol::ConstructHttp, &kReportEventProtocol::ParseResponse))
        return false;
    PMX_LOG(2) << "[KRWebService::ReportEvent] handler->requestID " << handler->requestID;
    return true;
}

bool KRWebService::GetRefreshTokenWithKDMToken(kWebService_Biz::kRefreshTokenWithKDMTokenRequestHandler *handler) {
    return Call("[KRWebService::GetRefreshTokenWithKDMToken] Failed to ConstructHttp request",
                "[KRWebService::GetRefreshTokenWithKDMToken] Failed to emit request",
                m_refreshTokenWithKDMTokenProtocol, handler, &kRefreshTokenWithKDMTokenProtocol::ConstructHttp,
                &kRefreshTokenWithKDMTokenProtocol::ParseResponse);
}

bool KRWebService::VerifyPlexaroToken(kWebService_Biz::kKRVerifyPlexaroTokenHandler *handler) {
    return Call("VerifyPlexaroToken Failed to ConstructHttp request", "VerifyPlexaroToken Failed to emit request",
                m_verifyPlexaroTokenProtocol, handler, &kKRVerifyPlexaroTokenProtocol::ConstructHttp,
                &kKRVerifyPlexaroTokenProtocol::ParseResponse);
}

bool KRWebService::GetPairCodeForKaloClient(kWebService_Biz::kKRGetPairCodeForKaloClientRequestHandler *handler) {
    return Call(nullptr, "[KRWebService::GetPairCodeForKaloClient] Failed to emit request", m_pairCodeProtocol, handler,
                &kKRGetPairCodeForKaloClientProtocol::ConstructHttp,
                &kKRGetPairCodeForKaloClientProtocol::ParseResponse);
}

bool KRWebService::RemoteCommandAck(kWebService_Biz::kKRRemoteCommandAckHandler *handler) {
    return Call(nullptr, "[KRWebService::RemoteCommandAck] Failed to emit request", m_remoteCommandAckProtocol, handler,
                &kKRRemoteCommandAckProtocol::ConstructHttp, &kKRRemoteCommandAckProtocol::ParseResponse);
}

bool KRWebService::UpdateAddress(kWebService_Biz::kKRUpdateAddressRequestHandler *handler) {
    return Call(nullptr, "[KRWebService::UpdateAddress] Failed to emit request", m_updateAddressProtocol, handler,
                &kKRUpdateAddressProtocol::ConstructHttp, &kKRUpdateAddressProtocol::ParseResponse);
}

bool KRWebService::GetHandShakePublicInfo(kWebService_Biz::kKRGetHandShakePublicInfoRequestHandler *handler) {
    return Call(nullptr, "[KRWebService::GetHandShakePublicInfo] Failed to emit request", m_handShakePublicInfoProtocol,
                handler, &kKRGetHandShakePublicInfoProtocol::ConstructHttp,
                &kKRGetHandShakePublicInfoProtocol::ParseResponse);
}

bool KRWebService::GetHandShakePassiveInfo(kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler *handler) {
    return Call(nullptr, "[KRWebService::GetHandShakePassiveInfo] Failed to emit request",
                m_handShakePassiveInfoProtocol, handler, &kKRGetHandShakePassiveInfoProtocol::ConstructHttp,
                &kKRGetHandShakePassiveInfoProtocol::ParseResponse);
}
