#pragma once
// The core's web facade: the one object through which the core talks to the maker's web
// services. It binds lazily to the web-service module that the common service loaded, runs the
// web calls (direct module requests, or handlers handed to the room web service) and owns the
// receiver that posts every result on "webServiceRouter". Everything runs on the SDK thread.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>
#include <webservice/ITXWebServiceAPI.h>
#include <webservice/UrlActionData_s.h>

#include "Util/KRCCallOutRecords.h"
#include "Util/KRCMeetingItem.h"
#include "WebService/FS_UploadToFileServerParams_s.h"
#include "WebService/IKRCWebServiceHost.h"
#include "WebService/IKRCWebServiceSink.h"
#include "WebService/KRCCalendarWebRecords.h"
#include "WebService/KRCEncryptionAlgorithm.h"
#include "WebService/KRCMailRecords.h"
#include "WebService/KRCMultiFactorAuthType.h"
#include "WebService/KRCSDKForThirdPartyDeviceInfo.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebService/KRSetupRecords_s.h"
#include "WebService/KRWebService.h"
#include "WebService/KaloProxyConfig_s.h"
#include "WebService/kWorkspaceHandlers.h"
#include <webservice/SignInRecords.h>

namespace KRC {

class KRCNotificationCenter;
class IKRCWebServiceHost;
class KRCNwsAuthSessionMemo;

// The maker's public web addresses (settings of the build).
const char *DefaultPublicWebDomain();
const char *AlternativePublicWebDomain(); // for devices whose locale is 1

// Device-status events kept while no report can leave (no module, the module refuses).
constexpr size_t kMaxCachedDeviceEvents = 256;

class KRCWebService {
public:
    // host: the service that made the facade (not owned); without one, no web call is emitted.
    explicit KRCWebService(IKRCWebServiceSink *sink, IKRCWebServiceHost *host = nullptr);
    ~KRCWebService();
    KRCWebService(const KRCWebService &) = delete;
    KRCWebService &operator=(const KRCWebService &) = delete;

    // The API of the web-service module that the common service loaded; null when no host serves
    // (see IKRCWebServiceHost::ServingHost) or it has no module. The first call that finds the API initialises
    // the room web service with it (running mode 0).
    TX_webservice::ITXWebServiceAPI *GetTXWebService();

    Pmx::CStringT<char> defaultWebDomain();
    Pmx::CStringT<char> DisplayWebDomain();
    void InitWebDomain(const Pmx::CStringT<char> &domain);
    void SetLanguageID(const Pmx::CStringT<char> &id);
    const Pmx::CSensitiveStringT<char> &fileReadKAK();
    const Pmx::CSensitiveStringT<char> &fileServerKAK();
    Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken();
    // The module's NWS access-token refresh ("OnRefreshNwsAccessToken" follows when it was sent).
    void RefreshNwsAccessToken();
    void NotifyNetworkChanged(TX_webservice::KaloNetworkState state);
    void UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                           const Pmx::CStringT<char> &userName,
                                           const Pmx::CSensitiveStringT<char> &password, int flag);
    void CancelRequest(const Pmx::CStringT<char> &requestId);
    // The URL layer's parse of an action URL (no module needed); false when it cannot be parsed.
    bool ParseUrlActionData(const Pmx::CStringT<char> &url, TX_webservice::UrlActionData_s &out);
    void ForceFlushLog();
    Pmx::CStringT<char> userAgent() { return "KPC"; }

    // The release notes through the module's entity emitter ("OnGetReleaseNoteFinished": 0, or -1 when no
    // usable answer came), the update check ("OnCheckUpdateFinished"), a messaging token
    // ("OnRefreshXmppTokenFinished"; false for an empty text). The contact search sends nothing
    // (false); a search answer of the module is posted as "OnSearchBuddyOnWebDidFinished".
    bool GetReleaseNote();
    bool CheckUpdate(const TX_webservice::KaloPresenceCheckUpdateParams_s &params);
    bool RefreshXmppToken(const Pmx::CStringT<char> &text);
    bool SearchBuddy(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second);
    bool GetKRSettings(const Pmx::CStringT<char> &key);
    bool GetKRFeatures(const std::set<Pmx::CStringT<char>> &featureKeys, const TX_webservice::KRNewDeviceInfo_s &info,
                       int value);
    // Room settings and profile: true when the module took the call; the result arrives on
    // "webServiceRouter" ("OnGetKRSettingsFinished", "OnGetPKRPinCodeFinished",
    // "OnGetExtraProfileSettingsFinished", "OnProfileAmendentRequestDone").
    // The new-device report ("OnGetNwsAccessToken" follows), the room's apps ("OnGetRoomAppsInfo";
    // requestId receives the module's id) and feature data such as the appearance (outcome not
    // posted): the module's answer, false without it.
    bool UpdateNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request);
    bool GetRoomAppsInfo(Pmx::CStringT<char> &requestId);
    bool SetFeatureData(const TX_webservice::KRFeatureDataRequest_s &request);

    bool GetExtraProfileSettings();
    bool GetPKRPinCode();
    bool GetProfileAmendment(std::vector<TX_webservice::ChangedField> fields);

    // Log files, feedback, templated e-mails, the problem report and the cloud-recording
    // notification address: true when the module took the call (the outcome is posted later).
    bool SendClientLogFiles(const Pmx::CStringT<char> &path);
    bool SendFeedback(const Pmx::CStringT<char> &text, const Pmx::CStringT<char> &quality,
                      const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &comments);
    bool SendMeetingInvitation(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &meetingId,
                               const Pmx::CStringT<char> &inviteEmail, const Pmx::CStringT<char> &context);
    bool SendMeetingFeedbackEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &room,
                                  const Pmx::CStringT<char> &meetingNumber, const Pmx::CStringT<char> &krVersion,
                                  const Pmx::CStringT<char> &krcVersion, const Pmx::CStringT<char> &context);
    bool SendReleaseCalendarEventEmail(const KRCReleaseCalendarEventEmailInfo &info,
                                       const Pmx::CStringT<char> &context);
    bool SendReportIssueToITEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &time,
                                  const std::vector<KRCRoomIssue> &issues, const Pmx::CStringT<char> &contactEmail,
                                  const Pmx::CStringT<char> &context, Pmx::CStringT<char> &requestId);
    bool SetCloudRecordingNotificationEmail(const Pmx::CStringT<char> &id, int64_t number,
                                            const Pmx::CStringT<char> &address);
    bool SendReport(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &from, const Pmx::CStringT<char> &text2,
                    const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4,
                    const Pmx::CStringT<char> &text5, const std::vector<Pmx::CStringT<char>> &list);
    bool SendUsageLog(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                      const Pmx::CStringT<char> &text3,
                      const std::map<ns_kalo_telemetry::KaloLogTagName, Pmx::CStringT<char>> &tags);
    // The controller's device record on the web: report it, or remove a device. True when the
    // module took the request; "OnUpdateDeviceInfoRequestDone" follows.
    bool UpdateDeviceInfo(const TX_webservice::KRDeviceInfo_s &info, const Pmx::CStringT<char> &text);
    bool DeleteDevice(const Pmx::CStringT<char> &deviceId, int number);
    // Downloads a file of the file service by its id (text1) into a directory (text2) with the file
    // service's token (text3); numbers 1-3: time-out in seconds, file type, channel; number 4 is
    // kept, not sent. algorithm: 0-3 as they are, -1 (not known) refused, any other value as 0; the
    // key texts are hex. The module's answer (non-zero when started; "OnDownloadingFinished"
    // follows); 0 without the module, its file service or its text converter.
    int DownloadFileByID(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                         const Pmx::CStringT<char> &text3, Pmx::CStringT<char> &requestId, int number1, int number2,
                         int number3, int number4, KRCEncryptionAlgorithm algorithm, const Pmx::CStringT<char> &key1,
                         const Pmx::CStringT<char> &key2);
    // The facade's one web-socket connection (events: "OnConnect", "OnDataIndication", "OnSend",
    // "OnClose"). 1 on success; 0 without the module's web-socket service, for an empty URL, and,
    // for send and close, without a connection.
    int connectToWebSocket(const Pmx::CStringT<char> &url);
    int sendWebSocketData(const void *data, unsigned int length);
    int closeWebSocket(unsigned short code);
    bool DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                         Pmx::CStringT<char> &requestId, int number1, int number2, const Pmx::CStringT<char> &text);

    // Third-party controller: tokens by activation code, their refreshes, the room's connection
    // information, report and removal of the controller's device. True when emitted; the result
    // arrives on "webServiceRouter" under the call's KRCSDKForThirdParty_On... key.
    bool KRCSDKForThirdParty_ExchangeNwsToken(const Pmx::CStringT<char> &activationCode,
                                              const kWebService_Biz::KRCSDKForThirdPartyDeviceInfo &deviceInfo,
                                              const Pmx::CStringT<char> &roomId);
    bool KRCSDKForThirdParty_RefreshNwsAccessToken(const Pmx::CStringT<char> &roomId,
                                                   const KRCNwsAuthSessionMemo &refreshMemo);
    bool RefreshNwsRefreshToken(const Pmx::CStringT<char> &deviceId, const Pmx::CStringT<char> &roomId,
                                const KRCNwsAuthSessionMemo &accessMemo, const KRCNwsAuthSessionMemo &refreshMemo);
    bool KRCSDKForThirdParty_GetRoomConnectionInfo(const Pmx::CStringT<char> &roomId,
                                                   const Pmx::CSensitiveStringT<char> &accessToken);
    bool KRCSDKForThirdParty_ReportDeviceInfo(const kWebService_Biz::KRCSDKForThirdPartyDeviceInfo &deviceInfo,
                                              const Pmx::CStringT<char> &roomId,
                                              const Pmx::CSensitiveStringT<char> &accessToken);
    bool KRCSDKForThirdParty_RemoveDevice(const kWebService_Biz::KRCSDKForThirdPartyDeviceInfo &deviceInfo,
                                          const Pmx::CStringT<char> &roomId,
                                          const Pmx::CSensitiveStringT<char> &accessToken);
    // The Open-API room directory (OAuth access token): one page of the account's rooms, and a
    // room's LAN (type 1) or WAN (type 2) connection information. True when emitted; the request's
    // id, which its answer carries last, then goes to requestId.
    bool OpenAPIListKaloRooms(const Pmx::CStringT<char> &accessToken, unsigned int pageSize,
                              const Pmx::CStringT<char> &pageToken);
    bool OpenAPIGetKaloRoomConnectionInfo(
        const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &extra,
        TX_webservice::OpenAPIGetKaloRoomConnectionInfoRequest::QueryConnectionInfoType type,
        Pmx::CStringT<char> *requestId = nullptr);
    bool OpenAPIGetKaloRoomLANConnectionInfo(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &roomId,
                                             Pmx::CStringT<char> *requestId = nullptr);
    bool OpenAPIGetKaloRoomWANConnectionInfo(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &roomId,
                                             const Pmx::CStringT<char> &extra,
                                             Pmx::CStringT<char> *requestId = nullptr);

    // Fresh passive handshake information of the paired room (not sent when isApply is 0); the
    // result arrives as "OnRequestKRHandShakePassiveInfoDone".
    bool RequestKRHandShakePassiveInfo(const Pmx::CStringT<char> &deviceId, int appType, int isApply, int tokenSource);
    // Acknowledges a remote command of the web (with the screenshot details); nothing is posted.
    bool RemoteCommandACK(const Pmx::CStringT<char> &notifyId, int cmdEvent, int result,
                          const TX_webservice::KRTakeScreenshotInfo_s &screenshotInfo);
    // Probes a host for a certificate warning; 1 when emitted ("OnCertWarningTestDone" follows).
    int CertWarningTest(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &hostName,
                        Pmx::CStringT<char> &requestId);

    // Uploads a copy of the bytes to the file server for the signed-in account, with the account's
    // token that the selector names; true when emitted (requestId set). "OnUploadFile" follows with
    // the result, the request id and the file id. False, nothing sent, without a signed-in account,
    // a copy of the bytes or the module's acceptance.
    bool UploadFile(Pmx::CStringT<char> &requestId, const TX_webservice::FS_UploadToFileServerParams_s &params);
    // The account's certificate bypass list, kept by the module (rules in VerifyCertEvent_s.h).
    // Without the module nothing is kept and nothing is covered.
    void VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items);
    bool VTLS_VerifyBypassingCert(const TX_webservice::VerifyCertEvent_s &event);
    void VTLS_ConfirmAcceptCertItem(const TX_webservice::VerifyCertEvent_s &event, int accept, int validHours);

    // The moment a token expires, counted from now with the token's own lifetime ("exp" - "iat" of
    // its payload); now + defaultSeconds when the token cannot be read.
    Pmx::Time GetTokenExpireTimeFrom(const Pmx::CStringT<char> &token, int defaultSeconds);

    // The proxy configuration of the web traffic, as the controller hands it over: kept here and
    // handed to the module (its later HTTP requests use it).
    void InitProxyConfiguration(const kNet::KaloProxyConfig_s &config);

    // Caches one device-status event (sent by ReportCachedEvent), needs no module: false when
    // kMaxCachedDeviceEvents events wait already (the event is dropped).
    bool ReportDeviceStatus(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second,
                            const Pmx::CStringT<char> &third, const Pmx::CStringT<char> &deviceText,
                            TX_webservice::KaloAlertName alert, int value1, int value2,
                            const Pmx::CStringT<char> &detail);
    // Sends the cached device-status events in one report, at most once every 2000 ms: true inside
    // the window; false without the module or with nothing to send; else the module's answer. The
    // events stay cached until the module takes them.
    bool ReportCachedEvent();
    // Reports an operation on a calendar event (operation kept only when 1 or 2, texts only when
    // non-empty): the module's answer; false without it.
    bool reportCalendarEventOperationToWeb(TX_webservice::CalendarEventOperationType operation,
                                           const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                                           const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4);
    bool HeartBeat() { return ReportCachedEvent(); }

    // Sign-in and sign-out (the module's sign-in face): the module's answer, 0 without the module
    // or when a needed input is missing. The outcome arrives as "OnLoginFinished" (the code
    // exchange: "OnRequestOAuthTokenWithCodeFinished"); sign-out posts nothing.
    int Login(const Pmx::CStringT<char> &account, const Pmx::CSensitiveStringT<char> &password,
              const Pmx::CStringT<char> &text3);
    int LoginWithKaloRefreshToken(const Pmx::CSensitiveStringT<char> &refreshToken, const Pmx::CStringT<char> &text2,
                                  TX_webservice::KaloSnsType type);
    int LoginGoogleByAccessToken(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &email);
    int LoginWithGoogleOauth(const Pmx::CStringT<char> &authCode, const Pmx::CStringT<char> &codeVerifier);
    int LoginWithSSOToken(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                          const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4);
    int LoginWithFacebookToken(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                               const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4);
    int LoginWithOAuthToken(const Pmx::CSensitiveStringT<char> &token, const Pmx::CStringT<char> &account,
                            const Pmx::CStringT<char> &codeVerifier, TX_webservice::KaloSnsType type);
    int RequestOAuthToken(const Pmx::CStringT<char> &code, const Pmx::CStringT<char> &codeVerifier,
                          TX_webservice::KaloSnsType type);
    int LoginWithBindingCode(const Pmx::CStringT<char> &code, const Pmx::CStringT<char> &deviceId,
                             const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4);
    int LogoutWebService();
    // The second steps of a sign-in; the outcome of a confirmation arrives as "OnLoginFinished".
    int ConfirmRecaptchaChallenge(const Pmx::CStringT<char> &answer, int kind);
    int RefreshRecaptcha();
    int ConfirmMultiFactorAuth(const Pmx::CStringT<char> &mfaToken, const Pmx::CStringT<char> &code,
                               KRCMultiFactorAuthType method);
    int RequestMFACode(const Pmx::CStringT<char> &mfaToken, KRCMultiFactorAuthType method);
    int VerifyOTPWithCode(const Pmx::CStringT<char> &code);
    int RequestResendOTPCode();
    // Addresses of a sign-in in the system browser, each with the S256 challenge of a fresh code
    // verifier kept under its key (empty without the module); the verifier by key; the SSO vanity
    // address ("OnQuerySSOVanityURLFinished").
    Pmx::CStringT<char> GenerateGoogleAuthLoginUrl();
    Pmx::CStringT<char> GenerateFacebookAuthLoginUrl();
    Pmx::CStringT<char> GenerateSSOAuthLoginUrl(const Pmx::CStringT<char> &domain);
    Pmx::CStringT<char> GetCodeVerifier(const Pmx::CStringT<char> &key) const;
    void CleanupCodeVerifier();
    int QuerySSOVanityURL(const Pmx::CStringT<char> &text);

    // Room set-up by code: 1 when emitted ("OnQueryWithParingCodeFinished",
    // "OnQueryBindingCodeFinished", "OnCheckStatusWithBindingCodeFinished" follow), else 0.
    int QueryWithParingCode(const Pmx::CStringT<char> &code, const Pmx::CStringT<char> &text2,
                            const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4,
                            const Pmx::CStringT<char> &text5, const Pmx::CStringT<char> &text6);
    int QueryBindingCode(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                         const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4,
                         const Pmx::CStringT<char> &roomTypes, const Pmx::CStringT<char> &loginTypes);
    int CheckStatusWithBindingCode(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                                   const Pmx::CStringT<char> &text3);
    // Room set-up of the account: 1 when emitted, else 0 (results under their router keys).
    int KaloPresenceCalendarList(const Pmx::CStringT<char> &query);
    int KaloPresenceLocationList();
    int AssignRoomCalendar(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                           const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4);
    int AssignRoomCalendar(const Pmx::CStringT<char> &roomEmail, int actionType, int calendarType,
                           const Pmx::CStringT<char> &serviceId, const Pmx::CStringT<char> &resourceEmail,
                           const Pmx::CStringT<char> &resourceId);
    int AssignRoomLocation(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2, long long number);
    int GetRoomLocationID(const Pmx::CStringT<char> &room);
    int GetLocationInfo(const Pmx::CStringT<char> &location);
    // The room directory: 1 when emitted, else 0.
    int CreateNewRoom(const Pmx::CStringT<char> &name, const Pmx::CSensitiveStringT<char> &lockCode,
                      TX_webservice::KRRoomType roomType, const Pmx::CStringT<char> &text4);
    int UpdateRoomNameOrLockCode(const Pmx::CStringT<char> &room, const Pmx::CStringT<char> &name,
                                 const Pmx::CSensitiveStringT<char> &lockCode);
    int GetAllRooms();
    int ListPersonalKaloRooms();
    int RequestRoomInfo(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2);
    // Workspaces of rooms. True when the request (or handler) was emitted; the results arrive on
    // "webServiceRouter" ("OnGetWorkspaceFeaturesFinished", "OnVerifyWorkspaceReservationFinished",
    // "OnBindWorkspaceEventFinished", "OnVerifyWorkspaceEventDeleteFinished",
    // "OnUnBindWorkspaceEventFinished", "OnGetRoomOccupancyStatusFinished", "OnRoomsWorkModeFinished").
    bool GetWorkspaceFeatures(const Pmx::CStringT<char> &workspace);
    bool VerifyWorkspaceReservation(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second);
    bool BindWorkspaceEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &userText,
                            const Pmx::CStringT<char> &lastText, Pmx::CStringT<char> &requestId);
    bool VerifyDeleteWorkspaceEvent(const Pmx::CStringT<char> &actUserEmail, const Pmx::CStringT<char> &workspaceId,
                                    const Pmx::CStringT<char> &calEventId);
    bool UnbindWorkspaceEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &actUserId,
                              Pmx::CStringT<char> &requestId);
    bool GetRoomOccupancyStatus(const std::vector<Pmx::CStringT<char>> &roomIds);
    bool GetRoomsWorkMode(const std::vector<Pmx::CStringT<char>> &roomIds);

    // Reservation statistics: one report of the events for the current local day; a failed report
    // (not a list report) is sent again up to three times. Nothing is posted.
    bool ReservationDataReport(const std::vector<KRCCalendarEvent> &events,
                               kWebService_Biz::KRStatisticalReservationAction action);
    bool StatisticalReportEvent(kWebService_Biz::KRStatisticalEvent event,
                                const kWebService_Biz::KRStatisticalReservationData &data);
    void OnStatisticalReportEventDone(kWebService_Biz::kKRStatisticalReportHandler *handler);

    // Hot desks. True when the module took the request; the result arrives on "webServiceRouter"
    // under the OnHotDesk.../On...HotDeskReserveEventFinished keys. requestId is set only on success.
    bool HotDeskListEvents();
    bool HotDeskBatchListEvents(const std::vector<Pmx::CStringT<char>> &ids, const Pmx::CStringT<char> &startTime,
                                const Pmx::CStringT<char> &endTime, const Pmx::CStringT<char> &timeZone);
    bool MyHotDeskReserveEvent(const Pmx::CStringT<char> &startTime, const Pmx::CStringT<char> &endTime,
                               const Pmx::CStringT<char> &timeZone,
                               const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &customProperties);
    bool OtherHotDeskReserveEvent(const Pmx::CStringT<char> &user, const Pmx::CStringT<char> &startTime,
                                  const Pmx::CStringT<char> &endTime, const Pmx::CStringT<char> &timeZone,
                                  const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &customProperties);
    bool HotDeskGetQRCode(KRCGetQRAction action, const Pmx::CStringT<char> &hotDeskID,
                          const Pmx::CStringT<char> &deviceID, const Pmx::CStringT<char> &resourceID,
                          const Pmx::CStringT<char> &eventID, Pmx::CStringT<char> &requestId);
    bool HotDeskGetUserInfos(const std::vector<Pmx::CStringT<char>> &userIds, Pmx::CStringT<char> &requestId);
    bool HotDeskUpdateEvent(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                            const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4,
                            KRCHotDeskUpdateAction action, Pmx::CStringT<char> &requestId);
    bool HotDeskDeleteEvent(const Pmx::CStringT<char> &eventId, Pmx::CStringT<char> &requestId);

    // Room calendars through the maker's web calendar ("RoDoruCalendar...Finished" keys).
    bool KaloCalendarListEvents(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &startTime,
                                const Pmx::CStringT<char> &endTime, const Pmx::CStringT<char> &timeZone);
    bool KaloCalendarBatchListEvents(const std::vector<Pmx::CStringT<char>> &roomIds,
                                     const Pmx::CStringT<char> &startTime, const Pmx::CStringT<char> &endTime,
                                     const Pmx::CStringT<char> &timeZone);
    bool KaloCalendarCreateEvent(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &startTime,
                                 const Pmx::CStringT<char> &endTime, const Pmx::CStringT<char> &timeZone,
                                 const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &description,
                                 const Pmx::CStringT<char> &location, const std::vector<Pmx::CStringT<char>> &attendees,
                                 const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &customProperties,
                                 Pmx::CStringT<char> &requestId);
    bool KaloCalendarDeleteEvent(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &eventId,
                                 Pmx::CStringT<char> &requestId);

    // Meetings through the module: schedule ("OnScheduleMeetingFinished"), delete
    // ("OnDeleteMeetingFinished"); the module's answer. The text of a remote-control request that
    // asks for the calendar list (empty without the module, a target or the module's builder).
    bool ScheduleMeeting(const Pmx::CStringT<char> &title, const Pmx::CStringT<char> &startTime,
                         const Pmx::CStringT<char> &endTime, const Pmx::CStringT<char> &hostId,
                         const Pmx::CStringT<char> &password, int canJBH, int enableWaitingRoom,
                         Pmx::CStringT<char> &requestId);
    bool DeleteMeeting(const Pmx::CStringT<char> &meetingNumber, Pmx::CStringT<char> &requestId);
    Pmx::CStringT<char> GenerateRemoteControlRequestForListCalendar(const Pmx::CStringT<char> &target);

    // Calendar access tokens ("OnRequestEWSAccessTokenDone", "OnRequestGraphCalendarAccessTokenDone").
    bool RequestEWSAccessToken();
    // A Google service account's token ("OnRequestGoogleCalendarAccessTokenDone"): the module's answer.
    bool RequestGoogleCalendarAccessToken(const Pmx::CSensitiveStringT<char> &credential,
                                          const Pmx::CStringT<char> &text);
    bool RequestGraphCalendarAccessToken();

    // The events service: an event's lobby address ("OnGetKaloEventLobbyURL"), and the invalidation
    // of an X-auth token (only logged). False for an empty input.
    bool RequestKaloEventLobbyURL(const Pmx::CStringT<char> &eventId);
    bool InvalidateKaloEventXAuthToken(const Pmx::CStringT<char> &token);


private:
    // Creates a handler of kind H bound to the receiver's operation, with one reference.
    template <class H> static H *NewHandler(KRCWebServiceReceiver *receiver, void (KRCWebServiceReceiver::*op)(H *));
    template <class H> bool Finish(const char *method, H *handler, bool ok);
    // The host serving now, or null.
    IKRCWebServiceHost *ServingHost() { return m_host ? m_host->ServingHost() : nullptr; }
    // Asks the module for a code verifier, keeps it under its key and gives the challenge; false
    // without the module's sign-in face.
    bool NewCodeChallenge(Pmx::CStringT<char> &challenge);
    // Kind (b) without log lines: emits the request; deletes it when the module does not take it.
    int EmitQuietly(TX_webservice::BaseRequest *request);
    // Kind (b): emits a module request; deletes it when the module does not take it.
    bool EmitRequest(const char *method, const char *tag, TX_webservice::BaseRequest *request);
    // Kind (b) with the operation's own lines: the failure line "<tag> Failed to emit request", and
    // on success (when logEmit) "<tag> Emit request:" with the id, which also goes to requestId.
    bool EmitTagged(const char *method, const char *tag, TX_webservice::BaseRequest *request,
                    Pmx::CStringT<char> *requestId = nullptr, bool logEmit = true);
    // The e-mail operation of the module's report face; false without the face.
    bool SendEmailRecord(TX_webservice::ITXWebServiceAPI *api, const TX_webservice::SendEmailProto_s &email,
                         const Pmx::CStringT<char> &context, Pmx::CStringT<char> &requestId);

    KRWebService m_krWebService;
    KRCWebServiceReceiver m_receiver;
    Pmx::CStringT<char> m_webSocketId; // empty: no connection
    // Code verifiers of the browser sign-in by key (the first one stored under a key stays).
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> m_codeVerifiers;
    TX_webservice::KaloDeviceStatusReport_s m_pendingReport;
    bool m_registered = false;
    IKRCWebServiceHost *m_host = nullptr; // not owned
};

} // namespace KRC
