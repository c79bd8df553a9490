#pragma once
// The SDK's client of the room web API: one call method per room web call. A method wraps the
// caller's handler in a request entity bound to the call's protocol object and reply parser, lets
// the protocol fill the request, and emits the entity through the web-service module. The module
// later runs the parser and then the handler's own completion, on the SDK thread. A method answers
// true when the call was emitted (the handler's requestID is then the module's id); false when
// nothing was sent (no handler, no API yet, the protocol refused the inputs, the module refused the
// request): the handler is then untouched and the caller still owns its reference.

#include <webservice/Callbackable.h>
#include <webservice/ITXWebServiceAPI.h>

#include "WebService/protocol/kCloudWBProtocols.h"
#include "WebService/protocol/kKRAddressProtocols.h"
#include "WebService/protocol/kKRAssignCalendarProtocol.h"
#include "WebService/protocol/kKRCSDKForThirdPartyProtocol.h"
#include "WebService/protocol/kKRHotDeskProtocol.h"
#include "WebService/protocol/kKRPairingSideProtocols.h"
#include "WebService/protocol/kKRRoomFeatureProtocols.h"
#include "WebService/protocol/kKRSmallCallProtocols.h"
#include "WebService/protocol/kWorkspaceProtocol.h"

class KRWebService {
public:
    KRWebService() = default;
    virtual ~KRWebService() = default;
    KRWebService(const KRWebService &) = delete;
    KRWebService &operator=(const KRWebService &) = delete;

    void Init(TX_webservice::ITXWebServiceAPI *api);
    void Uninit();
    // The web address to show for the current web domain; empty without the API.
    Pmx::CStringT<char> GetDisplayDomain();

    bool UploadPublicKey(kWebService_Biz::kKRUploadPublicKeyRequestHandler *handler);
    bool VerifyThirdPartyKRCToken(kWebService_Biz::kKRVerifyThirdPartyKRCTokenRequestHandler *handler);
    bool UnbindWorkspaceEvent(kWebService_Biz::kUnbindWorkspaceEventHandler *handler);
    bool VerifyDeleteWorkspaceEvent(kWebService_Biz::kVerifyDeleteWorkspaceEventHandler *handler);
    bool GetRoomOccupancyStatus(kWebService_Biz::kGetRoomOccupancyStatusEventHandler *handler);
    bool StatisticalReport(kWebService_Biz::kKRStatisticalReportHandler *handler);
    bool AssignCalendar(kWebService_Biz::kKRAssignCalendarRequestHandler *handler);
    bool RequestGetHotDeskData(kWebService_Biz::kKRGetHotDeskDataHandler *handler);
    bool RequestGetHotDeskCalendarEvents(kWebService_Biz::kKRGetHotDeskCalendarEventsHandler *handler);
    bool RequestReserveHotDeskEvent(kWebService_Biz::kKRReserveHotDeskEventHandler *handler);
    bool RequestDeleteHotDeskEvent(kWebService_Biz::kKRDeleteHotDeskEventHandler *handler);
    bool GetMQTTServerInfo(kWebService_Biz::kKRGetMQTTServerRequestHandler *handler);
    bool GetNotifyEvent(kWebService_Biz::kKRGetNotifyEventRequestHandler *handler);
    bool QueryFeatureGeofence(kWebService_Biz::kKRQueryFeatureGeofenceRequestHandler *handler);
    bool GetBioGallery(kWebService_Biz::kKRGetBioGalleryRequestHandler *handler);
    bool GetCloudWBDocId(kWebService_Biz::kCloudWBDocIdRequestHandler *handler);
    bool RequestChangeWhiteBoardOwnerByQR(kWebService_Biz::kKRChangeWhiteBoardOwnerByQRRequestHandler *handler);
    bool RequestChangeWhiteBoardOwnerByEmail(kWebService_Biz::kKRChangeWhiteBoardOwnerByEmailRequestHandler *handler);
    bool GetRoomsWorkMode(kWebService_Biz::kRoomsWorkModeHandler *handler);
    bool KRCSDKForThirdParty_ExchangeNwsToken(kWebService_Biz::kExchangeNwsTokenHandler *handler);
    bool KRCSDKForThirdParty_RefreshNwsRfsToken(kWebService_Biz::kRefreshNwsRfsTokenHandler *handler);
    bool KRCSDKForThirdParty_RefreshNwsAccessToken(kWebService_Biz::kRefreshNwsAccessTokenHandler *handler);
    bool KRCSDKForThirdParty_GetRoomConnectionInfo(kWebService_Biz::kRoomConnectionInfoHandler *handler);
    bool KRCSDKForThirdParty_ReportDeviceInfo(kWebService_Biz::kReportDeviceInfoHandler *handler);
    bool KRCSDKForThirdParty_RemoveDevice(kWebService_Biz::kRemoveDeviceHandler *handler);
    bool CKRPairMainKR(kWebService_Biz::kKRCompanionPairMainKRRequestHandler *handler);
    bool CertWarningTest(kWebService_Biz::kKRCertWarningTestRequestHandler *handler);
    bool SetKRMode(kWebService_Biz::kKRSetModeRequestHandler *handler);
    bool ReportEvent(kWebService_Biz::kReportEventHandler *handler);
    bool GetRefreshTokenWithKDMToken(kWebService_Biz::kRefreshTokenWithKDMTokenRequestHandler *handler);
    bool VerifyPlexaroToken(kWebService_Biz::kKRVerifyPlexaroTokenHandler *handler);
    bool GetPairCodeForKaloClient(kWebService_Biz::kKRGetPairCodeForKaloClientRequestHandler *handler);
    bool RemoteCommandAck(kWebService_Biz::kKRRemoteCommandAckHandler *handler);
    bool UpdateAddress(kWebService_Biz::kKRUpdateAddressRequestHandler *handler);
    bool GetHandShakePublicInfo(kWebService_Biz::kKRGetHandShakePublicInfoRequestHandler *handler);
    bool GetHandShakePassiveInfo(kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler *handler);

private:
    // One call: entity, construct, emit, release (see the class comment). The two texts are the
    // error lines of a construct failure and of a refused emit (null: no line).
    template <class P, class H>
    bool Call(const char *constructFailed, const char *emitFailed, P &protocol, H *handler,
              bool (P::*construct)(H *, HttpRequestEntity *), void (P::*parser)(HttpRequestEntity *));
    // Every protocol object, in member order.
    template <class F> void ForEachProtocol(F f);

    kKRUploadPublicKeyProtocol m_uploadPublicKeyProtocol;
    kKRVerifyThirdPartyKRCTokenProtocol m_verifyTokenProtocol;
    kWorkspaceProtocol m_workspaceProtocol;
    kKRStatisticalReportProtocol m_statisticalReportProtocol;
    kKRAssignCalendarProtocol m_assignCalendarProtocol;
    kKRGetMQTTServerProtocol m_mqttServerProtocol;
    kKRGetNotifyEventProtocol m_notifyEventProtocol;
    kKRQueryFeatureGeofenceProtocol m_featureGeofenceProtocol;
    kCloudWBProtocol m_cloudWBProtocol;
    kKRCSDKForThirdPartyProtocol m_krcsdkForThirdPartyProtocol;
    kKRCompanionPairMainKRProtocol m_companionPairProtocol;
    kRoomsWorkModeProtocol m_roomsWorkModeProtocol;
    kKRCertWarningTestProtocol m_certWarningTestProtocol;
    kKRSetModeProtocol m_setModeProtocol;
    kReportEventProtocol m_reportEventProtocol;
    kRefreshTokenWithKDMTokenProtocol m_refreshTokenWithKDMTokenProtocol;
    kKRGetBioGalleryProtocol m_bioGalleryProtocol;
    kKRVerifyPlexaroTokenProtocol m_verifyPlexaroTokenProtocol;
    kKRGetPairCodeForKaloClientProtocol m_pairCodeProtocol;
    kKRRemoteCommandAckProtocol m_remoteCommandAckProtocol;
    kKRUpdateAddressProtocol m_updateAddressProtocol;
    kKRChangeWhiteBoardOwnerByQRProtocol m_whiteBoardOwnerByQRProtocol;
    kKRChangeWhiteBoardOwnerByEmailProtocol m_whiteBoardOwnerByEmailProtocol;
    kKRGetHandShakePublicInfoProtocol m_handShakePublicInfoProtocol;
    kKRGetHandShakePassiveInfoProtocol m_handShakePassiveInfoProtocol;
    kKRHotDeskProtocol m_hotDeskProtocol;
    TX_webservice::ITXWebServiceAPI *m_TXWebService = nullptr;
};
