#pragma once
// The part of the web facade that the web-service module answers: every finished web call comes
// back here (on the SDK thread, inside the module's pump) and is posted synchronously as a typed
// value list under its result key on the notification centre "webServiceRouter". Observers
// register with std::function of exactly the key's signature (the aliases below).

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <pmx/CStringT.h>
#include <webservice/IKaloAppInstance.h>
#include <webservice/IPollingServiceSink.h>
#include <webservice/ITXFileService.h>
#include <webservice/ITXWebServiceSink.h>
#include <webservice/ITXWebSocket.h>
#include <webservice/KaloEndPoints_s.h>
#include <webservice/SSLVerifyInfo_s.h>

#include "Util/KRCHomeScreenRecords.h"
#include "Util/GraphAccessToken_s.h"
#include "WebService/CalendarWebRequests.h"
#include "WebService/KRCCalendarWebRecords.h"
#include "WebService/KRCKaloContact.h"
#include "WebService/KRCOpenAPIRoomInfo.h"
#include "WebService/KRCRoomInfo.h"
#include "WebService/KRRoomDirectoryRequests.h"
#include "WebService/KRSetupRequests.h"
#include "WebService/kKRAssignCalendarRequestHandler.h"
#include <webservice/kReleaseNoteRequestEntity.h>
#include "WebService/KRReleaseNoteRecords.h"
#include "WebService/WorkspaceRequests.h"
#include "WebService/kWorkspaceHandlers.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebService/KRNwsTokenResponse_s.h"
#include "WebService/KRSettingsRequests.h"
#include "WebService/UpdateDeviceInfoRequest.h"
#include "WebService/UploadToFileServer.h"
#include "WebService/kKRCSDKForThirdPartyHandlers.h"
#include "WebService/kKRSmallCallHandlers.h"
#include <webservice/kSendReportRequestHandler.h>

namespace KRC {

class IKRCWebServiceSink;
class KRCNotificationCenter;

class KRCWebServiceReceiver : public TX_webservice::ITXWebServiceSink,
                              public TX_webservice::IPollingServiceSink,
                              public TX_webservice::IWebSocketSink,
                              public TX_webservice::IKaloAppInstance,
                              public TX_webservice::IKaloFileServiceSink {
public:
    using Text = Pmx::CStringT<char>;
    using Token = TX_webservice::KRNwsTokenResponse_s;
    // Signatures of the keys this receiver posts.
    using TokenPairDone = std::function<void(unsigned, const Token &, const Token &, const Text &)>;
    using AccessTokenDone = std::function<void(unsigned, const Token &, const Text &)>;
    using ConnectionInfoDone =
        std::function<void(unsigned, const Text &, const Text &, const Text &, const Text &, int, const Text &)>;
    using DeviceDone = std::function<void(unsigned, const Text &)>;
    using RequestResult = std::function<void(const Text &, unsigned)>;
    using OpenAPIRoomsDone =
        std::function<void(unsigned, unsigned, const Text &, const std::vector<KRCOpenAPIRoomInfo> &)>;
    // The open API's connection answers end with the room id and the id of the request they answer.
    using OpenAPILANDone = std::function<void(unsigned, const Text &, const Text &, const Text &, const Text &, int,
                                              const Text &, const Text &)>;
    using FeaturesDone = std::function<void(const Text &, unsigned, const Text &)>;
    using UpdateDeviceInfoDone = std::function<void(unsigned, unsigned)>;
    using PassiveInfoDone = std::function<void(unsigned, int, const TX_webservice::KRHandShakePassiveInfo_s &)>;
    using CertWarningTestDone = std::function<void(int, const Text &, const Text &, const Text &)>;
    using SettingsDone = std::function<void(unsigned, const TX_webservice::RoomIssueConfiguration_s &, const Text &,
                                            const TX_webservice::UserProfile &)>;
    using PinCodeDone = std::function<void(unsigned, const Text &)>;
    using ExtraProfileSettingsDone = std::function<void(unsigned, const Text &)>;
    using ProfileAmendmentDone = std::function<void(const TX_webservice::ProfileAmendment_s &)>;
    using RoomAppsDone = FeaturesDone;
    using DownloadDone = std::function<void(const Text &, const Text &, unsigned)>;
    using NwsAccessTokenDone = std::function<void(const Text &, unsigned)>;
    using SendEmailDone = std::function<void(const Text &, unsigned)>;
    using TypedRequestDone = std::function<void(const Text &, unsigned, unsigned)>; // id, request type, result
    using UploadFileDone = std::function<void(unsigned, const Text &, const Text &)>;
    using WebSocketResult = std::function<void(const Text &, unsigned)>; // "OnConnect", "OnSend", "OnClose"
    using WebSocketData = std::function<void(const Text &, const void *, unsigned)>;
    using OpenAPIWANDone = std::function<void(unsigned, const Text &, const Text &, const Text &, const Text &,
                                              const Text &, const Text &, int, const Text &, const Text &)>;
    // Workspaces, hot desks, room calendars, calendar tokens and the events lobby.
    using Events = std::vector<KRCCalendarEvent>;
    using RoomEvents = std::vector<KRCRoomCalendarEvents>;
    using WorkspaceFeaturesDone = std::function<void(unsigned, const Text &, const KRCWorkspaceInfo &)>;
    using WorkspaceReservationDone = std::function<void(unsigned, const Text &, const Text &)>;
    using WorkspaceDeleteCheckDone = std::function<void(unsigned, const Text &, const Text &, const Text &)>;
    using WorkspaceBindDone = std::function<void(unsigned, const Text &)>; // also the unbinding
    using RoomsWorkModeDone = std::function<void(unsigned, const std::map<Text, int> &)>;
    using OccupancyDone = std::function<void(unsigned, const std::vector<KRCRoomOccupancyStatus> &)>;
    using HotDeskEventsDone = std::function<void(unsigned, const Text &, Events &)>;
    using HotDeskBatchDone = std::function<void(unsigned, const Text &, RoomEvents &)>;
    using MyHotDeskReserveDone = std::function<void(unsigned, const Text &, KRCCalendarEvent &)>;
    using OtherHotDeskReserveDone = std::function<void(unsigned, const Text &, const Text &, KRCCalendarEvent &)>;
    using HotDeskQRCodeDone = std::function<void(unsigned, const Text &, const KRCHotDeskQRCodeInfo &, const Text &)>;
    using HotDeskUsersDone = std::function<void(
        unsigned, const Text &, const std::vector<TX_webservice::KaloCalendarEventUserInfo_s> &, const Text &)>;
    using HotDeskUpdateDone = std::function<void(unsigned, const Text &, KRCHotDeskUpdateAction, const Text &)>;
    using HotDeskDeleteDone = std::function<void(unsigned, const Text &, const Text &)>;
    using CalendarEventsDone = std::function<void(unsigned, const Text &, const Text &, Events &)>;
    using CalendarBatchDone = HotDeskBatchDone;
    using CalendarCreateDone =
        std::function<void(const Text &, unsigned, const Text &, const Text &, KRCCalendarEvent &)>;
    using CalendarDeleteDone = std::function<void(const Text &, unsigned, const Text &, const Text &, const Text &)>;
    using EWSTokenDone = std::function<void(unsigned, const Text &, int)>;
    using GraphTokenDone = std::function<void(unsigned, const kalo_calendarapp::GraphAccessToken_s &)>;
    using CheckUpdateDone = std::function<void(int, const TX_webservice::KaloPresenceCheckUpdateResponse_s &)>;
    using ReleaseNoteDone = std::function<void(unsigned, const TX_webservice::kReleaseNoteResponse &)>;
    using XmppTokenDone = std::function<void(const Text &, unsigned, const Text &)>;
    using SearchBuddyDone = std::function<void(const Text &, unsigned, const std::vector<KRCKaloContact> &)>;
    using GoogleTokenDone = std::function<void(const Text &, unsigned, const Text &, int)>;
    using ScheduleMeetingDone = std::function<void(const Text &, unsigned, const Text &, const Text &, const Text &)>;
    using DeleteMeetingDone = std::function<void(const Text &, unsigned, const Text &)>;
    using EventLobbyDone = std::function<void(unsigned, const Text &, const Text &, const Text &, const Text &)>;

    // Sign-in, its second steps and the room set-up and directory calls.
    using Sensitive = Pmx::CSensitiveStringT<char>;
    using LoginDone = std::function<void(const TX_webservice::LoginResponse_s &)>;
    using OAuthTokenDone = std::function<void(const Text &, unsigned, const Sensitive &, const Text &)>;
    using LoginTokenUpdated = std::function<void(const Text &)>;
    using KAKRefreshed = std::function<void(unsigned, const Sensitive &)>;
    using MFACodeDone = TypedRequestDone; // request id, 8, result
    using ResendOTPDone = RequestResult;
    using RecaptchaRequested = std::function<void(const TX_webservice::RecaptchaInfo_s &)>;
    using VanityURLDone = FeaturesDone; // request id, result, address
    using ParingCodeDone = std::function<void(unsigned, const Text &, const Text &, int, int,
                                              const TX_webservice::KRHandShakePassiveInfo_s &, int)>;
    using BindingCodeDone = std::function<void(unsigned, const Text &, int, int, int, const Text &, const Text &)>;
    using BindingStatusDone = std::function<void(unsigned, const Text &, const Text &)>;
    using CalendarListDone = std::function<void(unsigned, const std::vector<TX_webservice::roomCalendarService_s> &)>;
    using LocationListDone = std::function<void(unsigned, const TX_webservice::roomLocationTree_s &)>;
    using AssignCalendarDone = std::function<void(unsigned, int, int, const TX_webservice::roomCalendarResource_s &)>;
    using PasscodeRules = std::vector<TX_webservice::RoomPasscodeRule_s>;
    using AssignLocationDone = std::function<void(unsigned, const Sensitive &, const PasscodeRules &)>;
    using RoomLocationIDDone = std::function<void(unsigned, const Text &, const Text &, const Text &)>;
    using LocationInfoDone =
        std::function<void(unsigned, const Text &, const Text &, const TX_webservice::RoomLocationInfo_s &)>;
    using CreateRoomDone = std::function<void(unsigned, const Text &, const Sensitive &, TX_webservice::KRRoomType,
                                              int, const PasscodeRules &)>;
    using UpdateRoomDone = std::function<void(unsigned, const Text &, const PasscodeRules &)>;
    using AllRoomsDone = std::function<void(unsigned, const Text &, const std::vector<TX_webservice::KaloRoomInfo_s> &)>;
    using PersonalRoomsDone = std::function<void(unsigned, const std::vector<KRCRoomInfo> &)>;
    using RoomInfoDone = std::function<void(unsigned, const Text &, const Text &, const Text &, const Text &,
                                            const Text &, const Text &, const Text &, const Text &, const Text &, int,
                                            int, int64_t, const TX_webservice::KRHandShakePassiveInfo_s &)>;

    void SetSink(IKRCWebServiceSink *sink) { m_sink = sink; }
    IKRCWebServiceSink *GetSink() const { return m_sink; }
    void SetCenter(KRCNotificationCenter *center) { m_center = center; }
    KRCNotificationCenter *GetCenter() const { return m_center; }

    // Completions of the third-party controller's calls.
    void KRCSDKForThirdParty_OnExchangeNwsTokenDone(kWebService_Biz::kExchangeNwsTokenHandler *handler);
    void KRCSDKForThirdParty_OnRefreshNwsAccessKak(kWebService_Biz::kRefreshNwsAccessTokenHandler *handler);
    void KRCSDKForThirdParty_OnRefreshNwsRfsKak(kWebService_Biz::kRefreshNwsRfsTokenHandler *handler);
    void KRCSDKForThirdParty_OnRoomConnectionInfoDone(kWebService_Biz::kRoomConnectionInfoHandler *handler);
    void KRCSDKForThirdParty_OnReportDeviceInfoDone(kWebService_Biz::kReportDeviceInfoHandler *handler);
    void KRCSDKForThirdParty_OnRemoveDeviceDone(kWebService_Biz::kRemoveDeviceHandler *handler);
    // Completions of the Open-API room directory (they delete the request).
    void OnOpenAPIListKaloRoomsDone(TX_webservice::OpenAPIListKaloRoomsRequest *request);
    void OnOpenAPIGetKaloRoomConnectionInfoDone(TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest *request);
    void OnRequestKRHandShakePassiveInfoDone(kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler *handler);
    // Logs the outcome; posts nothing.
    void OnRemoteCommandACKDone(kWebService_Biz::kKRRemoteCommandAckHandler *handler);
    void OnCertWarningTestDone(kWebService_Biz::kKRCertWarningTestRequestHandler *handler);
    // Posts "OnUploadFile" (result, request id, file id) and deletes the request.
    void OnUploadFile(TX_webservice::UploadToFileServer *request);
    // Posts (4 after an update, 5 after a removal; the result code) and deletes the request.
    void OnUpdateDeviceInfoRequestDone(const TX_webservice::UpdateDeviceInfoRequest *request);
    // Result sink of the module's direct operations.
    void KaloPresence_OnGetKRFeatures(const Text &requestId, unsigned result, const Text &payload) override;
    // Room settings, PIN code and profile (the request operations post and delete the request).
    void OnGetKRSettingsFinished(const TX_webservice::GetKRSettingsRequest *request);
    void OnGetPKRPinCodeFinished(const TX_webservice::GetKRSettingsRequest *request);
    void OnProfileAmendentRequestDone(const TX_webservice::ProfileAmendentRequest *request);
    void User_OnGetProfileAsOptionKeys(const Text &requestId, unsigned result,
                                       const TX_webservice::ProfileResponse_s &response) override;
    // The new-device report (nothing posted for trailing value 6) and the room's apps.
    void KaloPresence_OnNewDeviceInfo(const Text &requestId, unsigned result, unsigned second,
                                      const TX_webservice::KRNwsAuthResponse_s &auth, const Text &text,
                                      unsigned trailingValue) override;
    void KaloPresence_OnGetRoomAppsInfo(const Text &requestId, unsigned result, const Text &payload) override;
    // A download to a local file has ended.
    void SinkDownloadFile(const Text &requestId, const Text &localPath, unsigned result) override;
    // A download by file id has ended (the third value is not passed on); progress is only logged.
    void MM_OnDownloadFile(const Text &requestId, unsigned result, unsigned bytes, const Text &localPath) override;
    void MM_OnDownloadProgress(const Text &requestId, uint64_t received, uint64_t total) override;
    // The web socket's events; OnWillConnect lets the sink add request headers (posts nothing).
    void OnWillConnect(const Text &id, kWebService_Biz::kConnectWebSocketRequestParams_ &params) override;
    void OnConnect(const Text &id, unsigned result) override;
    void OnDataIndication(const Text &id, const void *data, unsigned length,
                          TX_webservice::WebSocketDataType type) override;
    void OnSend(const Text &id, unsigned result) override;
    void OnClose(const Text &id, unsigned result) override;
    // The module's questions to the host, passed to the sink (false without one).
    bool VTLS_NotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &event) override;
    bool QueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) override;
    bool AddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) override;
    // Mails, reports and logs.
    void SinkSendClientLogs(const Text &requestId, unsigned result) override;
    void SinkSendFeedback(const Text &requestId, unsigned result) override;
    void OnSendEmail(const Text &requestId, unsigned result) override;
    void OnSendReport(const Text &requestId, unsigned result) override;
    void OnSendReportDone(kWebService_Biz::kSendReportRequestHandler *handler);
    // The conference face's key-value binding.
    void Conf_BindKeyValue(const Text &requestId, unsigned result) override;
    // Workspaces (kind (b) requests are deleted after the post; handlers are reference counted).
    void OnGetWorkspaceFeaturesFinished(TX_webservice::GetWorkspaceFeaturesRequest *request);
    void OnVerifyWorkspaceReservationFinished(TX_webservice::VerifyWorkspaceReservationRequest *request);
    void OnBindWorkspaceEventFinished(TX_webservice::BindWorkspaceEventRequest *request);
    void OnVerifyDeleteWorkspaceEventDone(kWebService_Biz::kVerifyDeleteWorkspaceEventHandler *handler);
    void OnUnbindWorkspaceEventDone(kWebService_Biz::kUnbindWorkspaceEventHandler *handler);
    void OnGetRoomOccupancyStatusEventDone(kWebService_Biz::kGetRoomOccupancyStatusEventHandler *handler);
    void OnRoomsWorkModeFinished(kWebService_Biz::kRoomsWorkModeHandler *handler);
    // Hot desks.
    void OnHotDeskListEventsFinished(TX_webservice::HotDeskListEventsRequest *request);
    void OnHotDeskBatchListEventsFinished(TX_webservice::HotDeskBatchListEventsRequest *request);
    void OnMyHotDeskReserveEventFinished(TX_webservice::MyHotDeskReserveEventRequest *request);
    void OnOtherHotDeskReserveEventFinished(TX_webservice::OtherHotDeskReserveEventRequest *request);
    void OnHotDeskGetQRCodeFinished(TX_webservice::HotDeskGetQRCodeRequest *request);
    void OnHotDeskGetUserInfosFinished(TX_webservice::HotDeskGetUserInfosRequest *request);
    void OnHotDeskUpdateEventFinished(TX_webservice::HotDeskUpdateEventRequest *request);
    void OnHotDeskDeleteEventFinished(TX_webservice::HotDeskDeleteEventRequest *request);
    // Room calendars, calendar tokens and the events service.
    void RoDoruCalendarListEventsFinished(TX_webservice::KaloCalendarListEventsRequest *request);
    void RoDoruCalendarBatchListEventsFinished(TX_webservice::KaloCalendarBatchListEventsRequest *request);
    void RoDoruCalendarCreateEventFinished(TX_webservice::KaloCalendarCreateEventsRequest *request);
    void RoDoruCalendarDeleteEventFinished(TX_webservice::KaloCalendarDeleteEventsRequest *request);
    void OnRequestEWSAccessTokenDone(TX_webservice::EWSGetAccessTokenRequest *request);
    void OnRequestGraphCalendarAccessTokenDone(TX_webservice::GraphGetAccessTokenRequest *request);
    void OnGetKaloEventLobbyURL(TX_webservice::GetKaloEventLobbyUrlRequest *request);
    // Logs the result; posts nothing.
    void OnInvalidateXAuthToken(TX_webservice::GetRoDoruEventInvalidateXAuthTokenRequest *request);
    // Release notes, update check, messaging token, contact search, service-account token.
    void OnReleaseNoteResponse(TX_webservice::kReleaseNoteRequestEntity *entity);
    // Posts nothing: the release notes arrive through OnReleaseNoteResponse.
    void SinkGetReleaseNote(const Text &requestId, int result,
                            TX_webservice::ITXWebServiceSink::ReleaseNoteResponse_s &answer) override;
    void SinkCheckUpdateForKaloPresence(const Text &requestId, int result,
                                        const TX_webservice::KaloPresenceCheckUpdateResponse_s &answer) override;
    void MM_OnRefreshXmppToken(const Text &requestId, unsigned result, const Text &token) override;
    void MSG_OnSearchUser(const Text &requestId, unsigned result,
                          const std::vector<kalo_data::KaloContact_s> &contacts) override;
    void OnServiceAccountGetAccessToken(const Text &requestId, unsigned result, const Text &token,
                                        int lifetime) override;
    // Meetings scheduled or deleted through the module.
    void SinkScheduleMeeting(const Text &requestId, unsigned result,
                             const TX_webservice::CommitMeetingResponse_s *response) override;
    void SinkDeleteMeeting(const Text &requestId, unsigned result, int64_t meetingNumber, const Text &text,
                           int64_t value) override;
    // The module's own NWS access-token refresh.
    void KaloPresence_OnRefreshNwsToken(const Text &requestId, unsigned result) override;

    // Sign-in results (the sign-out posts nothing), the second steps and the SSO vanity address.
    void SinkLogin(const TX_webservice::LoginResponse_s &response) override;
    void SinkLogout(const Text &requestId, unsigned result) override;
    void SinkRequestOAuthTokenWithCode(const Text &requestId, unsigned result,
                                       const TX_webservice::LoginOAuthResp_s &answer) override;
    void SinkUpdateLoginToken(const Text &token) override;
    void User_OnRefreshKAKReturn(const KAKRefreshResult_s &result) override;
    void SinkRequestMFACode(const Text &requestId, unsigned result) override;
    void SinkRequestResendOTPCode(const Text &requestId, unsigned result) override;
    // Both the result sink's and the application instance's recaptcha request end here.
    void OnRecaptchaRequest(const TX_webservice::RecaptchaInfo_s &info) override;
    void OnQuerySSOVanityURL(const Text &requestId, unsigned result, const Text &url) override;
    // Room set-up by code, room set-up and the room directory (each posts and deletes the request;
    // the request-class calendar assignment posts nothing; the handler of the JSON one is not
    // deleted here).
    void OnQueryWithParingCodeFinished(TX_webservice::KRSetup_QueryWithParingCodeRequest *request);
    void OnQueryBindingCodeFinished(TX_webservice::KaloPresence_QueryBindingCodeRequest *request);
    void OnCheckStatusWithBindingCodeFinished(TX_webservice::KaloPresence_CheckStatusWithBindingCodeRequest *request);
    void RoDoruPresenceListCalendarFinished(TX_webservice::KRListCalendarRequest *request);
    void RoDoruPresenceListLocationFinished(TX_webservice::KRListLocationRequest *request);
    void OnAssignRoomCalendarFinished(TX_webservice::KRAssignCalendarRequest *request);
    void OnNwsAssignRoomCalendarFinished(kWebService_Biz::kKRAssignCalendarRequestHandler *handler);
    void OnAssignRoomLocationFinished(TX_webservice::KRAssignLocationRequest *request);
    void OnKRGetRoomLocationIDFinished(TX_webservice::KRGetRoomParentLocationIdRequest *request);
    void OnKRGetLocationInfoFinished(TX_webservice::KRGetLocationInfoRequest *request);
    void OnCreateRoomFinished(TX_webservice::KRSetup_AddRoomRequest *request);
    void OnUpdateRoomFinished(TX_webservice::KRSetup_UpdateRoomRequest *request);
    void OnKRGetAllRoomsFinished(TX_webservice::KRGetAllRoomsRequest *request);
    void OnListPersonalKaloRoomsFinished(TX_webservice::ListPersonalKaloRoomsRequest *request);
    void OnKRGetRoomInfoFinished(TX_webservice::KRGetRoomInfoRequest *request);

    // Host callbacks: each passes the module's question to the sink unchanged and returns its
    // answer; without a sink the neutral answer (nothing, false, 0, empty text).
    void PromptToInputUserNamePasswordForProxyServer(const Text &proxy, unsigned port,
                                                     const Text &description) override;
    // The sink's answer goes to the record's leading field; the other fields stay as they were.
    void GetSSLVerifyInfo(TX_webservice::SSLVerifyInfo_s &info);
    Text GetClientGUID() override;
    int GetDeviceLocale() override;
    Text GetClientSubAgent();
    Text GetDeviceType();
    void KRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request);
    Text Get_DeviceName();
    bool LoadEndPointsFromDBForKPController(const Text &key, Text &out);
    bool StoreEndPointsToDBForKPController(const Text &key, const Text &value);
    bool QueryWithKeyFromDBForKPController(const Text &key, Text &out);
    bool SetKeyValueToDBForKPController(const Text &key, const Text &value);

    // The module's server addresses: kept only for reason 0 (a copy of the whole record).
    void NotifyEndPointUpdated(int reason, const TX_webservice::KaloEndPoints_s &endPoints) override;
    void NotifyProxyEndPointUpdated(int reason, const TX_webservice::KaloProxyEndPoints_s &endPoints) override;
    // Server getters over the kept addresses ("https://" + address; empty text when it is empty).
    // The file server: with second set the proxy record, else the end-point record; its alternate
    // address when first is set and that is non-empty, else the plain one; "https://" + it + "/".
    // When neither applies: the maker's development file server when the sink's default web domain
    // is the development web address (http or https), else the public file server.
    Text GetKaloFileServer(int first, int second);
    Text GetKaloRoomsAlertServer();
    Text GetAsyncServer(int proxy);
    Text GetAsyncImServer();

    // The typed post of values under key (logged first).
    template <typename... Args> void Post(const char *method, const char *key, std::type_identity_t<Args>... args);

private:
    void LogPost(const char *method, const char *key);

    IKRCWebServiceSink *m_sink = nullptr;      // not owned
    KRCNotificationCenter *m_center = nullptr; // "webServiceRouter", not owned
    TX_webservice::KaloEndPoints_s m_endPoints;
    TX_webservice::KaloProxyEndPoints_s m_proxyEndPoints;
};

} // namespace KRC

#include "Util/KRCNotificationCenter.h"

namespace KRC {

template <typename... Args>
void KRCWebServiceReceiver::Post(const char *method, const char *key, std::type_identity_t<Args>... args) {
    LogPost(method, key);
    if (m_center) m_center->PostNotification<Args...>(key, args...);
}

} // namespace KRC
