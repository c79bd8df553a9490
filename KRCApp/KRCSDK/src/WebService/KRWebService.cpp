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
    m_handShakePublicInfoProtocol.Init(api);
    m_mqttServerProtocol.Init(api);
    m_pairCodeProtocol.Init(api);
    m_companionPairProtocol.Init(api);
    m_verifyTokenProtocol.Init(api);
    m_reportEventProtocol.Init(api);
    m_notifyEventProtocol.Init(api);
    m_setModeProtocol.Init(api);
    m_assignCalendarProtocol.Init(api);
    m_workspaceProtocol.Init(api);
    m_roomsWorkModeProtocol.Init(api);
    m_statisticalReportProtocol.Init(api);
    m_releaseNoteProtocol.Init(api);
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
    m_handShakePublicInfoProtocol.Uninit();
    m_mqttServerProtocol.Uninit();
    m_pairCodeProtocol.Uninit();
    m_companionPairProtocol.Uninit();
    m_verifyTokenProtocol.Uninit();
    m_reportEventProtocol.Uninit();
    m_notifyEventProtocol.Uninit();
    m_setModeProtocol.Uninit();
    m_assignCalendarProtocol.Uninit();
    m_workspaceProtocol.Uninit();
    m_roomsWorkModeProtocol.Uninit();
    m_statisticalReportProtocol.Uninit();
    m_releaseNoteProtocol.Uninit();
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

bool KRWebService::GetHandShakePublicInfo(kWebService_Biz::kKRGetHandShakePublicInfoRequestHandler *handler) {
    return Call("[KRWebService::GetHandShakePublicInfo] Failed to ConstructHttp request",
                "[KRWebService::GetHandShakePublicInfo] Failed to emit request", m_handShakePublicInfoProtocol, handler,
                &kKRGetHandShakePublicInfoProtocol::ConstructHttp, &kKRGetHandShakePublicInfoProtocol::ParseResponse);
}

bool KRWebService::GetMQTTServerInfo(kWebService_Biz::kKRGetMQTTServerRequestHandler *handler) {
    return Call("[KRWebService::GetMQTTServerInfo] Failed to ConstructHttp request",
                "[KRWebService::GetMQTTServerInfo] Failed to emit request", m_mqttServerProtocol, handler,
                &kKRGetMQTTServerProtocol::ConstructHttp, &kKRGetMQTTServerProtocol::ParseResponse);
}

bool KRWebService::GetPairCodeForKaloClient(kWebService_Biz::kKRGetPairCodeForKaloClientRequestHandler *handler) {
    return Call("[KRWebService::GetPairCodeForKaloClient] Failed to ConstructHttp request",
                "[KRWebService::GetPairCodeForKaloClient] Failed to emit request", m_pairCodeProtocol, handler,
                &kKRGetPairCodeForKaloClientProtocol::ConstructHttp,
                &kKRGetPairCodeForKaloClientProtocol::ParseResponse);
}

bool KRWebService::CKRPairMainKR(kWebService_Biz::kKRCompanionPairMainKRRequestHandler *handler) {
    return Call("[KRWebService::CKRPairMainKR] Failed to ConstructHttp request",
                "[KRWebService::CKRPairMainKR] Failed to emit request", m_companionPairProtocol, handler,
                &kKRCompanionPairMainKRProtocol::ConstructHttp, &kKRCompanionPairMainKRProtocol::ParseResponse);
}

bool KRWebService::VerifyThirdPartyKRCToken(kWebService_Biz::kKRVerifyThirdPartyKRCTokenRequestHandler *handler) {
    return Call("[KRWebService::VerifyThirdPartyKRCToken] Failed to ConstructHttp request",
                "[KRWebService::VerifyThirdPartyKRCToken] Failed to emit request", m_verifyTokenProtocol, handler,
                &kKRVerifyThirdPartyKRCTokenProtocol::ConstructHttp,
                &kKRVerifyThirdPartyKRCTokenProtocol::ParseResponse);
}

bool KRWebService::ReportEvent(kWebService_Biz::kReportEventHandler *handler) {
    return Call("[KRWebService::ReportEvent] Failed to ConstructHttp request",
                "[KRWebService::ReportEvent] Failed to emit request", m_reportEventProtocol, handler,
                &kReportEventProtocol::ConstructHttp, &kReportEventProtocol::ParseResponse);
}

bool KRWebService::GetNotifyEvent(kWebService_Biz::kKRGetNotifyEventRequestHandler *handler) {
    return Call("[KRWebService::GetNotifyEvent] Failed to ConstructHttp request",
                "[KRWebService::GetNotifyEvent] Failed to emit request", m_notifyEventProtocol, handler,
                &kKRGetNotifyEventProtocol::ConstructHttp, &kKRGetNotifyEventProtocol::ParseResponse);
}

bool KRWebService::SetKRMode(kWebService_Biz::kKRSetModeRequestHandler *handler) {
    return Call("[KRWebService::SetKRMode] Failed to ConstructHttp request",
                "[KRWebService::SetKRMode] Failed to emit request", m_setModeProtocol, handler,
                &kKRSetModeProtocol::ConstructHttp, &kKRSetModeProtocol::ParseResponse);
}

bool KRWebService::AssignCalendar(kWebService_Biz::kKRAssignCalendarRequestHandler *handler) {
    return Call("[kWebServiceChat::AssignCalendar] Failed to ConstructHttp request",
                "[kWebServiceChat::AssignCalendar] Failed to emit request", m_assignCalendarProtocol, handler,
                &kKRAssignCalendarProtocol::ConstructHttp, &kKRAssignCalendarProtocol::ParseResponse);
}

bool KRWebService::VerifyDeleteWorkspaceEvent(kWebService_Biz::kVerifyDeleteWorkspaceEventHandler *handler) {
    return Call("[KRWebService::VerifyDeleteWorkspaceEvent] Failed to ConstructHttp request",
                "[KRWebService::VerifyDeleteWorkspaceEvent] Failed to emit request", m_workspaceProtocol, handler,
                &kWorkspaceProtocol::ConstructHttp, &kWorkspaceProtocol::ParseVerifyDeleteEventResponse);
}

bool KRWebService::UnbindWorkspaceEvent(kWebService_Biz::kUnbindWorkspaceEventHandler *handler) {
    return Call("[KRWebService::UnbindWorkspaceEvent] Failed to ConstructHttp request",
                "[KRWebService::UnbindWorkspaceEvent] Failed to emit request", m_workspaceProtocol, handler,
                &kWorkspaceProtocol::ConstructHttp, &kWorkspaceProtocol::ParseUnbindEventResponse);
}

bool KRWebService::GetRoomOccupancyStatus(kWebService_Biz::kGetRoomOccupancyStatusEventHandler *handler) {
    return Call("[KRWebService::GetRoomOccupancyStatus] Failed to ConstructHttp request",
                "[KRWebService::GetRoomOccupancyStatus] Failed to emit request", m_workspaceProtocol, handler,
                &kWorkspaceProtocol::ConstructHttp, &kWorkspaceProtocol::ParseRoomOccupancyStatusEventResponse);
}

bool KRWebService::GetRoomsWorkMode(kWebService_Biz::kRoomsWorkModeHandler *handler) {
    return Call("[KRWebService::GetRoomsWorkMode] Failed to ConstructHttp request",
                "[KRWebService::GetRoomsWorkMode] Failed to emit request", m_roomsWorkModeProtocol, handler,
                &kRoomsWorkModeProtocol::ConstructHttp, &kRoomsWorkModeProtocol::ParseResponse);
}

bool KRWebService::StatisticalReport(kWebService_Biz::kKRStatisticalReportHandler *handler) {
    return Call("[KRWebService::StatisticalReport] Failed to ConstructHttp request",
                "[KRWebService::StatisticalReport] Failed to emit request", m_statisticalReportProtocol, handler,
                &kKRStatisticalReportProtocol::ConstructHttp, &kKRStatisticalReportProtocol::ParseResponse);
}

bool KRWebService::GetReleaseNote(TX_webservice::kReleaseNoteRequestEntity *handler) {
    return Call("[KRWebService::GetReleaseNote] Failed to ConstructHttp request",
                "[KRWebService::GetReleaseNote] Failed to emit request", m_releaseNoteProtocol, handler,
                &kReleaseNoteProtocol::ConstructHttp, &kReleaseNoteProtocol::ParseResponse);
}
