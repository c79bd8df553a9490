#pragma once
// The SDK's client of the room web API: one call method per room web call. A method wraps the
// caller's handler in a request entity bound to the call's protocol object and reply parser, lets
// the protocol fill the request, and emits the entity through the web-service module. The module
// later runs the parser and then the handler's own completion, on the SDK thread.

#include <webservice/Callbackable.h>
#include <webservice/ITXWebServiceAPI.h>

#include "WebService/protocol/kKRAssignCalendarProtocol.h"
#include "WebService/protocol/kKRCSDKForThirdPartyProtocol.h"
#include "WebService/protocol/kKRPairingSideProtocols.h"
#include "WebService/protocol/kKRSmallCallProtocols.h"
#include "WebService/protocol/kSendReportProtocol.h"
#include "WebService/protocol/kReleaseNoteProtocol.h"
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

    bool KRCSDKForThirdParty_ExchangeNwsToken(kWebService_Biz::kExchangeNwsTokenHandler *handler);
    bool KRCSDKForThirdParty_RefreshNwsRfsToken(kWebService_Biz::kRefreshNwsRfsTokenHandler *handler);
    bool KRCSDKForThirdParty_RefreshNwsAccessToken(kWebService_Biz::kRefreshNwsAccessTokenHandler *handler);
    bool KRCSDKForThirdParty_GetRoomConnectionInfo(kWebService_Biz::kRoomConnectionInfoHandler *handler);
    bool KRCSDKForThirdParty_ReportDeviceInfo(kWebService_Biz::kReportDeviceInfoHandler *handler);
    bool KRCSDKForThirdParty_RemoveDevice(kWebService_Biz::kRemoveDeviceHandler *handler);

    bool GetHandShakePassiveInfo(kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler *handler);
    bool RemoteCommandAck(kWebService_Biz::kKRRemoteCommandAckHandler *handler);
    bool CertWarningTest(kWebService_Biz::kKRCertWarningTestRequestHandler *handler);
    // The business-request emitter of the problem report.
    bool SendReport(kWebService_Biz::kSendReportRequestHandler *handler);
    bool UploadFile(kWebService_Biz::kKRUploadFileHandler *handler);
    // Public handshake information, pairing-side small calls and the room's reports. Each emits its
    // call (true) or refuses it; the handler's completion runs when the reply has been parsed.
    bool GetHandShakePublicInfo(kWebService_Biz::kKRGetHandShakePublicInfoRequestHandler *handler);
    bool GetMQTTServerInfo(kWebService_Biz::kKRGetMQTTServerRequestHandler *handler);
    bool GetPairCodeForKaloClient(kWebService_Biz::kKRGetPairCodeForKaloClientRequestHandler *handler);
    bool CKRPairMainKR(kWebService_Biz::kKRCompanionPairMainKRRequestHandler *handler);
    bool VerifyThirdPartyKRCToken(kWebService_Biz::kKRVerifyThirdPartyKRCTokenRequestHandler *handler);
    bool ReportEvent(kWebService_Biz::kReportEventHandler *handler);
    bool GetNotifyEvent(kWebService_Biz::kKRGetNotifyEventRequestHandler *handler);
    bool SetKRMode(kWebService_Biz::kKRSetModeRequestHandler *handler);
    // The calendar assignment of a room (JSON).
    bool AssignCalendar(kWebService_Biz::kKRAssignCalendarRequestHandler *handler);
    // Workspace calls, the rooms' work mode and the statistics report.
    bool VerifyDeleteWorkspaceEvent(kWebService_Biz::kVerifyDeleteWorkspaceEventHandler *handler);
    bool UnbindWorkspaceEvent(kWebService_Biz::kUnbindWorkspaceEventHandler *handler);
    bool GetRoomOccupancyStatus(kWebService_Biz::kGetRoomOccupancyStatusEventHandler *handler);
    bool GetRoomsWorkMode(kWebService_Biz::kRoomsWorkModeHandler *handler);
    bool StatisticalReport(kWebService_Biz::kKRStatisticalReportHandler *handler);
    bool GetReleaseNote(TX_webservice::kReleaseNoteRequestEntity *handler);

    TX_webservice::ITXWebServiceAPI *GetAPI() const { return m_TXWebService; }

private:
    // One call: entity, construct, emit, release (see the class comment). The two texts are the
    // error lines of a construct failure and of a refused emit (null: no line).
    template <class P, class H>
    bool Call(const char *constructFailed, const char *emitFailed, P &protocol, H *handler,
              bool (P::*construct)(H *, HttpRequestEntity *), void (P::*parser)(HttpRequestEntity *));

    kKRCSDKForThirdPartyProtocol m_krcsdkForThirdPartyProtocol;
    kKRCertWarningTestProtocol m_certWarningTestProtocol;
    kKRRemoteCommandAckProtocol m_remoteCommandAckProtocol;
    kKRGetHandShakePassiveInfoProtocol m_handShakePassiveInfoProtocol;
    kSendReportProtocol m_sendReportProtocol;
    kKRUploadFileProtocol m_uploadFileProtocol;
    kKRGetHandShakePublicInfoProtocol m_handShakePublicInfoProtocol;
    kKRGetMQTTServerProtocol m_mqttServerProtocol;
    kKRGetPairCodeForKaloClientProtocol m_pairCodeProtocol;
    kKRCompanionPairMainKRProtocol m_companionPairProtocol;
    kKRVerifyThirdPartyKRCTokenProtocol m_verifyTokenProtocol;
    kReportEventProtocol m_reportEventProtocol;
    kKRGetNotifyEventProtocol m_notifyEventProtocol;
    kKRSetModeProtocol m_setModeProtocol;
    kKRAssignCalendarProtocol m_assignCalendarProtocol;
    kWorkspaceProtocol m_workspaceProtocol;
    kRoomsWorkModeProtocol m_roomsWorkModeProtocol;
    kKRStatisticalReportProtocol m_statisticalReportProtocol;
    kReleaseNoteProtocol m_releaseNoteProtocol;
    TX_webservice::ITXWebServiceAPI *m_TXWebService = nullptr;
};
