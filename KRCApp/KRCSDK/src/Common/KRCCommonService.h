#pragma once
// The process-wide core service "KRCSDKCommonService": owns the web facade, the calendar and the
// workspace manager, loads the web-service module, keeps the login information and answers the
// facade's callbacks by asking the application's sink.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <pmx/Time.h>
#include <webservice/KaloNetworkState.h>
#include <webservice/UrlActionData_s.h>

#include "Common/EnableCreate.h"
#include "Common/IKRCCommonService.h"
#include "Common/IKRCRoomCalendar.h"
#include "Common/IKRCServiceManager.h"
#include "Common/KRCTrackingEventInfo.h"
#include "Util/KRCStateMachine.h"
#include "WebService/FS_UploadToFileServerParams_s.h"
#include "WebService/IKRCWebServiceHost.h"
#include "WebService/IKRCWebServiceSink.h"
#include "WebService/KRCMailRecords.h"
#include "WebService/KRDeviceInfo_s.h"
#include "WebService/KRFeatures_s.h"
#include "WebService/kKRSmallCallHandlers.h"

namespace TX_webservice {
class ITXCrypto;
class ITXPayloadParser;
class ITXWebServiceAPI;
} // namespace TX_webservice

namespace ns_kalo_telemetry {
class ITelemetryModule;
} // namespace ns_kalo_telemetry

namespace KRC {

class KRCNotification;
class KRCWebService;
class KRCWorkspaceMgr;

inline constexpr const char *kDefaultRoomCenterName = "KRCAppDefaultKaloRoomService";
// The response type with which the result of a report-issue-to-IT mail reaches the sink.
inline constexpr int32_t kWebResponseReportIssueToIT = 9;

class KRCCommonService : public IKRCCommonService,
                         public IKRCWebServiceSink,
                         public IKRCWebServiceHost,
                         public EnableCreate<KRCCommonService> {
public:
    // makeCalendar: the maker of the room's calendar (none: the service has no calendar).
    explicit KRCCommonService(EnableCreate<KRCCommonService>::Private, KRCRoomCalendarMaker makeCalendar = {});
    ~KRCCommonService() override;
    KRCCommonService(const KRCCommonService &) = delete;
    KRCCommonService &operator=(const KRCCommonService &) = delete;

    // EnableCreate
    void Initialize() override;

    // IKRCService
    void HeartBeat() override;

    // IKRCCommonService
    void RegisterSink(std::weak_ptr<IKRCCommonServiceSink> sink) override;
    IKRCWorkspaceAPI *GetWorkspaceAPI() override;
    IKRCAsyncDispatch *GetAsyncDispatch() override { return &m_asyncDispatch; }
    Pmx::CStringT<char> defaultWebDomain() override;
    Pmx::CStringT<char> DisplayWebDomain() override;
    void InitWebDomain(const Pmx::CStringT<char> &domain) override;
    void ChangeWebDomain(const Pmx::CStringT<char> &domain) override;
    void SetLanguageID(const Pmx::CStringT<char> &id) override;
    const Pmx::CSensitiveStringT<char> &fileReadKAK() override;
    const Pmx::CSensitiveStringT<char> &fileServerKAK() override;
    Pmx::CStringT<char> GetKaloSessionID() override;
    Pmx::CStringT<char> GetNwsAccessToken() override;
    Pmx::CStringT<char> userAgent() override;
    bool GetReleaseNote() override;
    // The update check through the facade ("OnCheckUpdateFinished" follows); false without it.
    bool CheckUpdate(const TX_webservice::KaloPresenceCheckUpdateParams_s &params) override;
    bool GetKRSettings(const Pmx::CStringT<char> &key) override;
    bool GetKRFeatures(const TX_webservice::KRNewDeviceInfo_s &newDeviceInfo) override;
    bool GetExtraProfileSettings() override;
    bool SendClientLogFiles(const Pmx::CStringT<char> &path) override;
    // Forwarded to the facade; false without it.
    bool SendReleaseCalendarEventEmail(const KRCReleaseCalendarEventEmailInfo &info,
                                       const Pmx::CStringT<char> &context) override;
    // The room's issues mailed to IT; the request in flight is remembered so that its result reaches
    // the sink as an e-mail of response type 9. False without the facade.
    bool SendReportIssueToITEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &time,
                                  const std::vector<KRCRoomIssue> &issues, const Pmx::CStringT<char> &contactEmail,
                                  const Pmx::CStringT<char> &context) override;
    bool SendReport(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &from, const Pmx::CStringT<char> &text2,
                    const Pmx::CStringT<char> &text3, const Pmx::CStringT<char> &text4,
                    const Pmx::CStringT<char> &text5, const std::vector<Pmx::CStringT<char>> &list) override;
    // Usage logs are not sent from here: always false.
    bool SendUsageLog(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                      const Pmx::CStringT<char> &text3,
                      const std::map<ns_kalo_telemetry::KaloLogTagName, Pmx::CStringT<char>> &tags) override;
    bool DeleteDevice(const Pmx::CStringT<char> &deviceId, int number) override;
    void UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                           const Pmx::CStringT<char> &userName,
                                           const Pmx::CSensitiveStringT<char> &password, int flag) override;
    Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken() override;
    void ForceFlushLog() override;
    // Forwarded to the facade; nothing without it.
    void NotifyNetworkChanged(TX_webservice::KaloNetworkState state) override;
    // The URL layer's parse of an action URL when the facade exists; false otherwise.
    bool ParseUrlActionData(const Pmx::CStringT<char> &url, TX_webservice::UrlActionData_s &data) override;
    bool DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                         Pmx::CStringT<char> &requestId, int number1, int number2,
                         const Pmx::CStringT<char> &text) override;
    // Forwarded to the web facade (0 without it).
    int DownloadFileByID(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                         const Pmx::CStringT<char> &text3, Pmx::CStringT<char> &requestId, int number1, int number2,
                         int number3, int number4, KRCEncryptionAlgorithm algorithm, const Pmx::CStringT<char> &key1,
                         const Pmx::CStringT<char> &key2) override;
    void CancelRequest(const Pmx::CStringT<char> &requestId) override;
    bool aes256EncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                           const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode) override;
    bool aes256DecryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                           const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode) override;
    void aesGCMEncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                           Pmx::CStringT<char> &out) override;
    void aesGCMDecryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                           Pmx::CStringT<char> &out) override;
    bool sha256EncryptData(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) override;
    bool DoHex(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) override;
    bool HexToBin(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) override;
    KRCLoginInfo &GetLoginInfo() override { return m_loginInfo; }
    TX_webservice::KRNewDeviceInfo_s GetDeviceInfo() override;
    bool VerifyRoomPasscode(const Pmx::CSensitiveStringT<char> &passcode) override;
    KRCRoomPasscodeLockInfo GetRoomPasscodeLockInfo() override;
    bool HasRoomPasscode() override;
    void SetPAAPDomain(const Pmx::CStringT<char> &domain) override;
    bool ForceTrackingControllerEvent(int64_t eventId) override;
    // Posts "nnTrackingTelemetryEvent" with the event id and a copy of the attributes; true.
    bool KRCTrackingEvent(int64_t eventId,
                          const std::map<KRCTelemetryMapKey, Pmx::CStringT<char>> &attributes) override;
    // The user's appearance (0 default, 1 light, 2 dark) to the web as the feature "kp_appearance";
    // false without the facade.
    bool SetDarkMode(KRCDarkModeType mode) override;
    bool isRunningInDarkMode();

    // IKRCWebServiceSink
    Pmx::CStringT<char> GetDefaultWebDomain() override;
    int OnGetDeviceLocale() override;
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override;
    void OnWillConnectKPNS(const Pmx::CStringT<char> &url,
                           kWebService_Biz::kConnectWebSocketRequestParams_ &params) override;
    bool OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &endPoints) override;
    bool OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &key,
                                             const Pmx::CStringT<char> &endPoints) override;
    bool OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) override;
    bool OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) override;
    bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) override;
    bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) override;

    // IKRCWebServiceHost (the rest is above)
    IKRCWebServiceHost *ServingHost() override;
    // The web-service API of the loaded module, or null.
    TX_webservice::ITXWebServiceAPI *GetTXWebService() const override;
    bool RegistersModuleSinks() const override { return g_runningMode == 0; }
    // The first and the fourth text of the user profile; false while there is none.
    bool GetAccountTokens(Pmx::CStringT<char> &first, Pmx::CStringT<char> &second) override;
    bool IsConnectedToKaloPresence() const { return m_roomState > 3; }
    void CleanupPairModeEncryptionInfo();
    // Base64 through the web-service module; out is left unchanged on failure.
    bool Base64Encoding(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out);
    bool Base64DecodingEx(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out);
    bool RSA256EncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key, Pmx::CStringT<char> &out);
    bool GenerateAES256Key(Pmx::CStringT<char> &out);
    // The hex of AES-256-CBC of the password, under the key padded with "0" to 32 bytes, which is
    // also the initialisation vector; empty without the module.
    void EncryptPassword(const Pmx::CSensitiveStringT<char> &password, Pmx::CStringT<char> &out,
                         const Pmx::CStringT<char> &key);

    // Room passcode: the stored digest, the failed-attempt count and the lock start (milliseconds
    // on the server-corrected clock). Negative values are refused.
    void SetRoomPasscode(const Pmx::CSensitiveStringT<char> &passcode);
    Pmx::CSensitiveStringT<char> GetRoomPasscode();
    int64_t GetRoomPasscodeVerifyFailedCount();
    bool SetRoomPasscodeVerifyFailedCount(int64_t count);
    int64_t GetRoomPasscodeLockTime();
    bool SetRoomPasscodeLockTime(int64_t lockTimeMs);
    int64_t GetRoomPasscodeRemainingLockDurationInSeconds(int64_t failedCount);
    static int64_t GetRoomPasscodeLockDurationInSeconds(int64_t failedCount);
    void CleanUpRoomPasscodeInfo();
    // Sets the server clock; a running lock keeps the seconds it has left.
    void InitServerTime(int64_t serverTimeMs);
    IKRCRoomCalendar *GetCalendar() const { return m_pCalendar; }
    KRCWebService *GetWebService() const { return m_pWebService; }
    // Caches a device-status event in the facade (reported from the heartbeat): whether it was
    // cached (false without the facade or with its cache full).
    bool ReportDeviceStatus(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second,
                            const Pmx::CStringT<char> &third, const Pmx::CStringT<char> &deviceText, int32_t alert,
                            int value1, int value2, const Pmx::CStringT<char> &detail) override;
    // The sink's answer, false without a sink.
    bool GetVendorDeviceInfo();

    // Handlers of the web results posted on "webServiceRouter".
    void OnGetNwsAccessToken(const Pmx::CStringT<char> &requestId, unsigned int result);
    void OnRefreshNwsAccessToken(const Pmx::CStringT<char> &requestId, unsigned int result);
    void OnSendEmailFinished(const Pmx::CStringT<char> &requestId, unsigned int result);
    void OnSendReportFinished(const Pmx::CStringT<char> &requestId, unsigned int requestType, unsigned int result);
    void OnSendClientLogsFinished(const Pmx::CStringT<char> &requestId, unsigned int requestType, unsigned int result);
    void OnRefreshKAKReturn(unsigned int result, const Pmx::CSensitiveStringT<char> &kak);
    void OnUpdateLoginToken(const Pmx::CStringT<char> &token);
    void OnBindKeyValueFinished(const Pmx::CStringT<char> &requestId, unsigned int requestType, unsigned int result);
    void OnUpdateDeviceInfoRequestDone(unsigned int requestType, unsigned int returnCode);
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestId, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);
    void OnGetKRFeatures(const Pmx::CStringT<char> &requestId, unsigned int result, const Pmx::CStringT<char> &payload);
    void OnGetExtraProfileSettingsFinished(unsigned int result, const Pmx::CStringT<char> &terminateAccountUrl);
    // Device identity and the device record reported to the web. The record's slots: text 1 device
    // id, 2 name, 3 OS, 4 OS version, 5 app version, 6 app display version, 7 serial number, 8 the
    // JSON {"model", "ip"}, 9 ROM device id, 10 ROM version, 11 app language, 12 system language;
    // number 1 the app type.
    Pmx::CStringT<char> OnGetClientSubAgent() override;
    Pmx::CStringT<char> OnGetPairedKRDeviceID() override;
    Pmx::CStringT<char> OnGetPairedKRDeviceType() override;
    // The client GUID that the service's own sink supplies; empty without it. Given as a copy, not a
    // reference: the sink rewrites its kept text from the application on each call, from any thread, so a
    // reference handed out here could be read while it is being rewritten.
    Pmx::CStringT<char> OnGetClientGUID() override;
    Pmx::CStringT<char> GetWebviewVersion() override;
    void OnGetDeviceCapability(KRCDeviceCapability &capability);
    int GetDeviceWorkMode();
    bool IsPhoneKRC() override;
    Pmx::CStringT<char> GetDeviceID() override;
    // Reports the device's ASAM status as a device-status event (alert 34) when the account asks for it.
    bool ReportASAMStatus();
    bool IsKRCNeedUpgradeForCalendar() override;
    bool UpdateDeviceInfo(const TX_webservice::KRDeviceInfo_s &deviceInfo, const Pmx::CStringT<char> &text) override;
    bool UpdateDeviceInfoOnWeb() override;
    // The new-device report of the given operation (1: update); false from a phone controller,
    // without the facade or the sink, or when the facade did not emit it.
    bool UpdateNewDeviceInfoOnWeb(int32_t opType) override;
    Pmx::CStringT<char> GetReportedMDMDeviceID() const override;
    void CleanupReportedDeviceInfo() { m_reportedDeviceInfo = TX_webservice::KRNewDeviceInfo_s(); }
    // Copies a features record (only the changed bits it names) or a hybrid record into the room
    // settings; true when applied.
    bool ParseKRFeatures(const TX_webservice::KRFeatures_s &features);
    bool ParseKRHybrid(const TX_webservice::KRHybrid_s &hybrid);
    // True when none of the password rules that need letters or symbols is on.
    static bool IsShowNumericKeypadByPasswordRules(const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> &rules);
    // A report-issue-to-IT mail in flight: its result reaches the sink with response type 9.
    // Certificate issues of the web endpoints, the bypass list and the throttled probe of the
    // failing hosts (once an hour while issues remain).
    bool OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &item) override;
    void VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items) override;
    bool VTLS_VerifyBypassingCert(const TX_webservice::VerifyCertEvent_s &item) override;
    void VTLS_ConfirmAcceptCertItem(const TX_webservice::VerifyCertEvent_s &item, int accept, int validHours) override;
    bool ReportIssueCertItems();
    void CertWarningTest();
    void OnCertWarningTestDone(int result, const Pmx::CStringT<char> &text, const Pmx::CStringT<char> &url,
                               const Pmx::CStringT<char> &hostName);
    int OnGetSSLVerifyInfo() override;
    bool OnPromptToInputUserNamePasswordForProxyServer(const Pmx::CStringT<char> &proxyHost, unsigned int port,
                                                       const Pmx::CStringT<char> &description) override;
    // Room feature amendments pushed by the web (kind 2) or answered to a request (kind 3).
    bool ParseFeatureAmendmentFrom(const Pmx::CStringT<char> &payload);
    // A profile amendment pushed by the room (Base64 of the web's ProfileAmendment record, as the
    // amendment call answers it): applied as OnProfileAmendentRequestDone. False without the module
    // that reads it; a payload that does not decode changes nothing and leaves an error line.
    bool ParseProfileAmendmentFrom(const Pmx::CStringT<char> &payload);
    bool ParseFeatureAmendmentResponseFrom(const Pmx::CStringT<char> &payload);
    void BlockProxyAuthPrompt(int block);
    // Remote commands of the web: take a screenshot (kind 6), core feature amendment (kind 7).
    bool ParseTakeScreenshotFrom(const Pmx::CStringT<char> &payload);
    bool ParseKRCoreFeatureAmendmentNotifyFrom(const Pmx::CStringT<char> &payload);
    bool IsNeedToTakeScreenshot(const TX_webservice::KRTakeScreenshotInfo_s &info);
    // The application's answer to a take-screenshot command: the image bytes (not kept after the
    // call) for the pending command notifyId.
    bool UploadFileForTakeScreenshot(const void *data, uint32_t size, const Pmx::CStringT<char> &fileText,
                                     const Pmx::CStringT<char> &notifyId) override;
    void OnUploadFile(unsigned int result, const Pmx::CStringT<char> &uploadRequestId,
                      const Pmx::CStringT<char> &fileReference);
    struct PendingScreenshotCommand {
        TX_webservice::KRRemoteCommandNotify_s notify;
        Pmx::CStringT<char> uploadRequestId;
    };
    // The account profile: the release-note response, amendments, the interoperability list, and
    // the results that carry them.
    bool ParseReleaseNoteResponse(const TX_webservice::kReleaseNoteResponse &response);
    void OnProfileAmendentRequestDone(const TX_webservice::ProfileAmendment_s &amendment);
    void UpdateInterOperabilityInfo(std::vector<TX_webservice::KRInterOperabilityInfo_s> &list);
    void OnCheckUpdateFinished(int success, const TX_webservice::KaloPresenceCheckUpdateResponse_s &response);
    void OnGetReleaseNoteFinished(unsigned int result, const TX_webservice::kReleaseNoteResponse &response);
    void OnGetKRSettingsFinished(unsigned int returnCode, const TX_webservice::RoomIssueConfiguration_s &configuration,
                                 const Pmx::CStringT<char> &roomShortName, const TX_webservice::UserProfile &profile);
    // "<client GUID>@<UTC time with milliseconds>".
    Pmx::CStringT<char> NewRequestID();
    bool IsScheduleDisplay();
    bool IsMyPersonalKaloRooms() override;
    Pmx::CStringT<char> OnGetDeviceName() override;

private:
    void ApplyCheckInInfo(const std::array<int64_t, 7> &checkInInfo, const char *operation);
    void RegisterWebServiceSinks();
    void UnRegisterWebServiceSinks();
    TX_webservice::ITXCrypto *GetCrypto() const;
    Pmx::CSensitiveStringT<char> RoomPasscodeDigest(const Pmx::CSensitiveStringT<char> &passcode);
    void InitWebServiceModule();
    void UnInitWebServiceModule();
    // The web-service module's pump, then the net module's periodic work (each when loaded).
    void ModulesPeriodicWork();
    void OnNotificationReceived(KRCNotification *notification);
    void OnLogoutFinished(int value);
    void ApplyRoomSettingsOfLogin();
    Pmx::CSensitiveStringT<char> RoomSettingsPasscode() const;
    void ApplyRoomSettingsOfReleaseNote();
    void ConfigCalendarFromRoomSettings();
    void UpdateBypassingCertItemsFromRoomSettings();
    TX_webservice::ITXPayloadParser *GetPayloadParser() const;
    void InitKaloTelemetryModule();
    void UnInitKaloTelemetryModule();
    void TelemetryIdle();
    // Parses a feature-amendment response and applies its hybrid, then its features record.
    bool ApplyFeatureAmendmentResponse(const Pmx::CStringT<char> &payload);

    std::weak_ptr<IKRCCommonServiceSink> m_pSink;
    KRCWebService *m_pWebService = nullptr;
    IKRCRoomCalendar *m_pCalendar = nullptr;
    KRCWorkspaceMgr *m_pWorkspaceMgr = nullptr;
    KRCLoginInfo m_loginInfo;
    std::vector<TX_webservice::VerifyCertEvent_s> m_certIssueItems;
    TX_webservice::KRNewDeviceInfo_s m_reportedDeviceInfo;
    KRCAppRunningMode m_runningMode = 0;
    KRCAsyncDispatch m_asyncDispatch;
    std::map<Pmx::CStringT<char>, int32_t> m_pendingEmailRequests;
    std::map<Pmx::CStringT<char>, PendingScreenshotCommand> m_pendingScreenshotRequests;
    Pmx::Time m_lastCertWarningTestTime; // 0: never
    ns_kalo_telemetry::ITelemetryModule *m_pTelemetryModule = nullptr;
    Pmx::OptionalField<Pmx::CSensitiveStringT<char>> m_roomPasscode;
    Pmx::OptionalField<int64_t> m_roomPasscodeLockTime;
    Pmx::OptionalField<int64_t> m_roomPasscodeVerifyFailedCount;
    KRCState m_roomState = Start;
};

// The common service of the service manager, or null when there is none (before start-up or after
// shutdown).
std::shared_ptr<KRCCommonService> SharedCommonService();

// Posts a notice of that name, without values, on the default room centre.

void PostOnDefaultCentre(const char *name);

} // namespace KRC
