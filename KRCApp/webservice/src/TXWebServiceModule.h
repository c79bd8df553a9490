#pragma once
// The kwebservice module object: lifecycle messages, the web-service API, its pump.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <pmx/Time.h>

#include "webservice/CalendarAPIRequests.h"
#include "webservice/ITXBusinessRequestEmitter.h"
#include "webservice/ITXWebServiceModule.h"

#include "CertBypassList.h"
#include "HttpWorker.h"
#include "MeetingScheduling.h"
#include "MqttChannel.h"
#include "PayloadParser.h"
#include "PumpWaker.h"
#include "TXCrypto.h"
#include "UrlParser.h"
#include "WebSocketService.h"

namespace TX_webservice {

// True for the request types of CalendarAPIRequests.h (CalendarOldRequests.cpp).
bool IsCalendarOldRequestType(int32_t type);

class TXWebServiceModule final : public ITXWebServiceModule,
                                 public ITXWebServiceAPI,
                                 public ITXEventReportSettings,
                                 public ITXReportAPI,
                                 public ITXBusinessRequestEmitter,
                                 public ITXConferenceAPI,
                                 public ITXFileService,
                                 public ITXTextConverter,
                                 public ITXSignInAPI {
public:
    using Text = Pmx::CStringT<char>;

    explicit TXWebServiceModule(const TXModuleHost *host = nullptr);
    ~TXWebServiceModule() override;

    // IPmxMessageQueueClient / ITXModule / ITXWebServiceModule
    const char *GetClientName() const override { return kTXWebServiceClassID; }
    void OnMessage(const std::string &from, const std::string &payload) override;
    const char *GetClassID() const override { return kTXWebServiceClassID; }
    void Release() override;
    ITXWebServiceAPI *GetWebServiceAPI() override { return this; }
    // The test probe (TXWebService_Probe): what waits in the threads for the pump.
    void FillProbe(TXWebServiceProbe &out) const;

    // ITXWebServiceAPI
    void HeartBeat() override;
    void SetWebDomain(const Pmx::CStringT<char> &domain) override;
    Pmx::CStringT<char> GetWebDomain(bool, bool) const override { return m_webDomain; }
    void SetTrustedCAFile(const Pmx::CStringT<char> &path) override;
    Pmx::CStringT<char> GetKaloSessionID() const override { return m_sessionId; }
    Pmx::CStringT<char> GetNwsAccessToken() const override { return m_accessToken; }
    int EmitRequest(BaseRequest *request, int flag) override;
    bool EmitEntity(CallbackableEntity *entity) override;
    bool IsRequestCurrent(const HttpRequestEntity *entity) const override;
    void SetMakerDevelopmentDomain(const Pmx::CStringT<char> &domain) override;
    std::vector<Pmx::CStringT<char>> GetBrandingDomains() const override { return m_brandingDomains; }
    void RegisterWebServiceSink(ITXWebServiceSink *sink) override { m_sink = sink; }
    void RegisterPollingServiceSink(IPollingServiceSink *sink) override { m_pollingSink = sink; }
    bool GetKRFeatures(const KRFeaturesQuery_s &query, Pmx::CStringT<char> &requestId) override;
    bool ReportDeviceStatus(const KaloDeviceStatusReport_s &report, Pmx::CStringT<char> &requestId) override;
    bool CancelRequest(const Pmx::CStringT<char> &requestId) override;
    ITXCrypto *GetCrypto() override { return &m_crypto; }
    bool Base64Encode(const unsigned char *data, unsigned int length, unsigned char **out,
                      unsigned int *outLength) override;
    bool Base64Decode(const unsigned char *data, unsigned int length, unsigned char **out,
                      unsigned int *outLength) override;
    void FreeBuffer(void *buffer) override;
    void SetMQTTSink(IMQTTSink *sink, const Pmx::CStringT<char> &clientType,
                     const Pmx::CStringT<char> &description) override;
    ITXMQTTChannel *GetMQTTChannel() override { return &m_mqtt; }
    bool GetProfileAsOptionKeys(Pmx::CStringT<char> &requestId, const std::vector<Pmx::CStringT<char>> &keys) override;
    ITXReportAPI *GetReportAPI() override { return this; }
    ITXBusinessRequestEmitter *GetBusinessRequestEmitter() override { return this; }
    // ITXBusinessRequestEmitter: the report goes out as an entity whose reply reader fills the handler.
    bool Emit(kWebService_Biz::kSendReportRequestHandler *handler) override;
    ITXConferenceAPI *GetConferenceAPI() override { return this; }
    bool UpdateNewDeviceInfo(const KRNewDeviceInfoRequest_s &request, Text &requestId) override;
    bool ReportCalendarEventOperation(const KaloStatusReport_s &report, Text &requestId) override;
    bool DownloadFile(const Text &source, const Text &localPath, int flag, Text &requestId, int number1, int number2,
                      const Text &token, int number3, const Text &text5, int number4, const Text &text6,
                      int number5) override;
    bool GetRoomAppsInfo(Text &requestId, const std::vector<int32_t> &list) override;
    bool SetFeatureData(const KRFeatureDataRequest_s &request, Text &requestId) override;
    Pmx::CStringT<char> GetReportClientText() const override { return "kwebservice/1"; }
    // Percent-encoding for the calendar code's query values, and its decoding (option unused).
    bool URLEncode(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) override;
    bool URLDecode(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out, int option) override;
    // URL objects for the calendar code's links (UrlParser.h), and the check of its huddle links:
    // an absolute https URL with a host.
    IKaloURLParserFactory *GetURLParserFactory() override { return &m_urlParserFactory; }
    bool IsValidURL(const Pmx::CStringT<char> &url) override;
    // The maker's calendar service is reached under the web domain.
    Pmx::CStringT<char> GetDomain(int) const override { return GetWebDomain(false, false); }
    // The maker's calendar service takes the access token the room received as its key; without
    // one the key is flagged expired and the calendar clients send nothing.
    Pmx::CStringT<char> GetCalendarAPIKey(int &expired) const override {
        expired = m_accessToken.empty() ? 1 : 0;
        return m_accessToken;
    }
    // The room's access token again, as the web access token of the maker's own services, with the
    // expiry its last new-device report or refresh reply gave ("expires_in" counted from the
    // reply's arrival). The expiry stays untouched when there is no token or the reply gave none.
    Pmx::CStringT<char> GetKakToken(Pmx::Time &expiry) const override {
        if (!m_accessToken.empty() && !m_accessTokenExpiry.is_null()) expiry = m_accessTokenExpiry;
        return m_accessToken;
    }
    // The scheduler service's access key: expired when there is none or its expiry has passed (a
    // key set without an expiry holds until it is replaced).
    Pmx::CStringT<char> GetSchedulerAccessKey(int &expired, Pmx::Time &expiry) const override;
    Pmx::CStringT<char> GetOpenCalendarDomain() const override { return m_openCalendarDomain; }

    // The scheduler service behind the open-calendar domain is not provisioned by the maker's web
    // service this module speaks to: the host that enrols the room with the scheduler supplies its
    // access key (with its expiry; a null time for none) and the service's domain (scheme, host,
    // port; https only: another scheme becomes https). Both are empty until then; an empty text
    // clears them. The key is never logged.
    void SetSchedulerAccessKey(const Pmx::CSensitiveStringT<char> &key, Pmx::Time expiry);
    void SetOpenCalendarDomain(const Pmx::CStringT<char> &domain);

    // ITXReportAPI
    bool UploadClientLogs(const Text &text1, const Text files[kMaxClientLogFiles], int count, const Text &text2,
                          Text &requestId) override;
    bool SendFeedback(const Text &text, const Text &extra, int32_t number, const std::map<Text, Text> &fields) override;
    bool SendEmail(const SendEmailProto_s &email, const std::vector<Text> &list, const Text &context,
                   Text &requestId) override;
    // ITXConferenceAPI
    bool BindKeyValue(const Text &id, int64_t number, const Text &key, const Text &value, Text &requestId) override;

    ITXPayloadParser *GetPayloadParser() override { return &m_payloadParser; }
    void VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items) override;
    bool VTLS_VerifyBypassingCert(const VerifyCertEvent_s &event) override;
    void VTLS_ConfirmAcceptCertItem(const VerifyCertEvent_s &event, int accept, int validHours) override;
    ITXFileService *GetFileService() override { return this; }
    ITXTextConverter *GetTextConverter() override { return this; }
    void RegisterFileServiceSink(IKaloFileServiceSink *sink) override { m_fileSink = sink; }
    void RegisterAppInstance(IKaloAppInstance *host) override { m_appInstance = host; }
    ITXWebSocketService *GetWebSocketService() override { return m_ws.Running() ? &m_ws : nullptr; }
    void RegisterWebSocketSink(IWebSocketSink *sink) override { m_ws.SetSink(sink); }
    ITXEventReportSettings *GetEventReportSettings() override { return this; }
    // ITXEventReportSettings
    Pmx::CStringT<char> GetEventReportDomain() const override {
        return m_eventReportDomainSet ? m_eventReportDomain : m_webDomain;
    }
    void SetEventReportDomain(const Pmx::CStringT<char> &domain) override;
    // ITXFileService / ITXTextConverter
    int DownloadFileByID(const DownloadFileByIDParams_s &params, Text &requestId) override;
    Text ConvertKeyText(const Text &text) override;
    // Pass-throughs of the facade: language, file tokens, private token, NWS refresh, network,
    // proxy.
    void SetLanguageID(const Text &id) override;
    const Pmx::CSensitiveStringT<char> &GetFileReadKAK() const override { return m_fileReadKAK; }
    const Pmx::CSensitiveStringT<char> &GetFileServerKAK() const override { return m_fileServerKAK; }
    Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken() override;
    bool RefreshNwsAccessToken(Text &requestId) override;
    void NotifyNetworkChanged(KaloNetworkState state, const Text &text) override;
    void InitProxyConfiguration(const ProxyConfig_s &config) override;
    void UserInputUsernamePasswordForProxy(const Text &proxy, unsigned port, const Text &userName,
                                           const Pmx::CSensitiveStringT<char> &password, int cancel,
                                           int reserved) override;
    void BlockProxyAuthPrompt(int block) override { m_proxyAuthPromptBlocked = block; }
    ITXSignInAPI *GetSignInAPI() override { return this; }

    // ITXSignInAPI (SignInCalls.cpp)
    int LoginWithPassword(const Text &account, const Pmx::CSensitiveStringT<char> &password, const Text &text3,
                          const Text &text4, int number, Text &requestId) override;
    int LoginWithRefreshToken(const Pmx::CSensitiveStringT<char> &refreshToken, const Text &account, Text &requestId,
                              const Text &text4, KaloSnsType type, const Text &text6) override;
    int LoginWithGoogle(const Text &accessToken, const Text &text2, const Text &email, Text &requestId, int number,
                        const Text &text6, const Text &authCode, const Text &codeVerifier) override;
    int LoginWithSSOToken(const SSOTokenParam_s &param, Text &requestId) override;
    int LoginWithFacebook(const Text &accessToken, const Text &text2, Text &requestId, int number, const Text &text5,
                          const Text &text6, const Text &text7) override;
    int LoginWithOAuthToken(const LoginOAuthParam_s &param, Text &requestId) override;
    int RequestOAuthTokenWithCode(const LoginOAuthParam_s &param, Text &requestId) override;
    int LoginWithCode(const LoginRequest_s &request, Text &requestId) override;
    int Logout(const Text &text, Text &requestId, int number) override;
    int ConfirmRecaptcha(const Text &answer, int kind) override;
    int RefreshRecaptcha() override;
    int ConfirmMultiFactorAuth(const MultiFactorAuth_s &mfa) override;
    int RequestMFACode(const Text &mfaToken, int method, Text &requestId) override;
    int VerifyOTPWithCode(const Text &code, Text &requestId) override;
    int RequestResendOTPCode(Text &requestId) override;
    int QuerySSOVanityURL(const Text &text, Text &requestId) override;
    bool GenerateCodeVerifier(Text &verifier, Text &key, Text &challenge) override;
    Text GetClientIdFromGUID(const Text &guid) override;
    // Section I of the web-call table.
    bool CheckUpdateForKaloPresence(Text &requestId, const KaloPresenceCheckUpdateParams_s &params) override;
    bool RefreshXmppToken(const Text &text, Text &requestId) override;
    bool ServiceAccountGetAccessToken(const Pmx::CSensitiveStringT<char> &credential, const Text &text,
                                      Text &requestId) override;
    // Section J: meeting scheduling.
    ITXMeetingOptionAPI *GetMeetingOptionAPI() override { return &m_meetingOptions; }
    bool ScheduleMeeting(IMeetingOption *option, const Text &text1, const Text &text2, Text &requestId) override;
    bool DeleteMeeting(Text &requestId, const MeetingRecord_s &meeting) override;
    ITXRemoteControlRequestBuilder *GetRemoteControlRequestBuilder() override { return &m_remoteControlBuilder; }
    // Section K: the cloud-whiteboard service of the room web service's whiteboard calls.
    ITXCloudWBService *GetCloudWBService() override { return m_cloudWB.baseUrl.empty() ? nullptr : &m_cloudWB; }
    void SetCloudWBService(const Text &baseUrl, const Pmx::CSensitiveStringT<char> &confToken,
                           const Pmx::CSensitiveStringT<char> &clientToken) override;
    // The calendar clients' exchanges (CalendarRequests.cpp).
    ITXCalendarRequestService *GetWebServicePT() override { return &m_calendarRequests; }
    void CancelRequestsByTag(const Pmx::CStringT<char> &category, int flag) override;

private:
    struct CalendarRequests final : ITXCalendarRequestService {
        explicit CalendarRequests(TXWebServiceModule &m) : module(m) {}
        bool EmitCalendarRequest(CallbackableEntity *handler) override { return module.EmitCalendarHandler(handler); }
        TXWebServiceModule &module;
    };
    bool EmitCalendarHandler(CallbackableEntity *handler);
    // The calendar requests the module builds itself (CalendarOldRequests.cpp).
    int EmitCalendarOldRequest(CalendarAPIBaseRequest *request, int flag);
    void CompleteCalendarOldRequest(CalendarAPIBaseRequest *request, HttpResult &r);
    void CompleteCalendarHandler(CallbackableEntity *handler, const std::string &requestId, HttpResult &r);

    struct CloudWBService final : ITXCloudWBService {
        Text GetBaseUrl() const override { return baseUrl; }
        Pmx::CSensitiveStringT<char> GetConfWBToken() const override { return confToken; }
        Pmx::CSensitiveStringT<char> GetClientToken() const override { return clientToken; }
        Text baseUrl;
        Pmx::CSensitiveStringT<char> confToken;
        Pmx::CSensitiveStringT<char> clientToken;
    };

    // The sink operation that answers a direct operation of section E of the web-call table.
    enum class SinkCall {
        None,
        OptionKeys,
        ClientLogs,
        Feedback,
        Email,
        BindKeyValue,
        NewDeviceInfo,
        RoomApps,
        FeatureData,
        Download,
        DownloadById,
        RefreshNwsToken,
        // Section G (SignInCalls.cpp).
        Login,
        Logout,
        OAuthCode,
        MfaCode,
        ResendOtp,
        Recaptcha,
        Vanity,
        CheckUpdate,
        XmppToken,
        ServiceAccountToken,
        ScheduleMeeting,
        DeleteMeeting
    };
    struct Pending {
        BaseRequest *request = nullptr;      // a request object, or
        HttpRequestEntity *entity = nullptr; // an entity (one reference held)
        std::string requestId{};
        bool cancelled = false;
        bool features = false; // a features query: answered through the sink
        SinkCall sinkCall = SinkCall::None;
        int32_t opType = 0;    // a new-device report's operation type
        std::string localPath{}; // a download's target (by id: the target directory)
        int32_t algorithm = 0; // a download by id: its storage encryption and keys
        std::string key1{};
        std::string key2{};
        std::string fileId{};
        int64_t meetingNumber = 0; // a meeting deletion's number
        CallbackableEntity *calendarHandler = nullptr; // a calendar client's handler (one reference held)
        std::string category{};                        // its cancel category
        bool calendarOld = false; // request is a CalendarAPIBaseRequest
    };

    void Start();
    void Stop();
    void DeliverHttpResults();
    // Marks a pending request cancelled: no completion, its transfer aborted, released by the next pump.
    void MarkCancelled(uint64_t jobId, Pending &p);
    // The broker's events in their order, up to and with one room message a pump while the host can be asked for the
    // next pump at once (the rest wait in m_mqttBacklog), so the host's loop turns between the room's messages: a
    // change the room sends as several messages keeps the loop waiting one message at a time, not for all of them.
    void DeliverMqttEvents();
    void CompleteEntity(const Pending &p, HttpResult &r);
    // Submits a section-E job; false when the module is not ready or the job could not be built.
    bool SubmitSinkCall(SinkCall call, const char *name, bool built, HttpJob &job, Text &requestId);
    void CompleteSinkCall(const Pending &p, const HttpResult &r);
    // Section G: a sign-in form to <web domain>/nws/auth/1.0/<path> (SignInCalls.cpp).
    int SubmitSignIn(SinkCall call, const char *path, const std::map<Text, Text> &form, Text &requestId,
                     bool withSession = false);
    void CompleteSignInCall(const Pending &p, const HttpResult &r);
    void DeliverProgress();
    void CompleteDownloadById(const Pending &p, HttpResult &r);
    // Tells the host about a web end point whose certificate the verification refused.
    void NotifyCertificateRefused(const HttpResult &r);
    // What every HTTP job of the module carries: the CA setting, the proxy, the language and, for
    // the maker's hosts, the host's client GUID and device locale.
    void PrepareJob(HttpJob &job);
    // The proxy asked for credentials: the host is asked once (see ITXWebServiceSink).
    void OnProxyWantsCredentials();
    static bool CopyOut(const std::string &bytes, unsigned char **out, unsigned int *outLength);

    bool m_started = false;
    bool m_inPump = false;
    const HttpRequestEntity *m_completingEntity = nullptr; // the entity whose completion runs
    Pmx::CStringT<char> m_webDomain;
    bool m_eventReportDomainSet = false;
    Pmx::CStringT<char> m_eventReportDomain;
    std::string m_caFile;
    Pmx::CStringT<char> m_sessionId;
    Pmx::CStringT<char> m_accessToken;
    Pmx::Time m_accessTokenExpiry; // null: the reply that brought the token gave no lifetime
    Pmx::CSensitiveStringT<char> m_schedulerKey;
    Pmx::Time m_schedulerKeyExpiry;
    Pmx::CStringT<char> m_openCalendarDomain;
    std::vector<Pmx::CStringT<char>> m_brandingDomains;
    ITXWebServiceSink *m_sink = nullptr;
    IPollingServiceSink *m_pollingSink = nullptr;
    IKaloFileServiceSink *m_fileSink = nullptr;
    IKaloAppInstance *m_appInstance = nullptr;
    TXCrypto m_crypto;
    KaloUrlParserFactory m_urlParserFactory;
    PayloadParser m_payloadParser;
    CertBypassList m_bypass;
    int m_proxyAuthPromptBlocked = 0;
    Text m_language;
    Pmx::CSensitiveStringT<char> m_fileReadKAK;
    Pmx::CSensitiveStringT<char> m_fileServerKAK;
    int32_t m_networkState = 0;
    bool m_proxySet = false; // InitProxyConfiguration was called
    ProxyConfig_s m_proxy;
    std::string m_proxyAuthFor; // "host:port" the credentials belong to
    std::string m_proxyUser;
    Pmx::CSensitiveStringT<char> m_proxyPassword;
    bool m_proxyPromptPending = false;
    // The second steps of a sign-in the web asked for (tokens of the web's, never logged).
    Pmx::CSensitiveStringT<char> m_otpToken;
    Pmx::CSensitiveStringT<char> m_recaptchaSession;
    std::shared_ptr<PumpWaker> m_waker = std::make_shared<PumpWaker>(); // before the workers
    HttpWorker m_http{m_waker};
    uint64_t m_nextJob = 0;
    std::map<uint64_t, Pending> m_pending;                      // by job id
    // Job ids of the pending requests marked cancelled, released by the next pump in this order; an id whose
    // result came first is skipped there.
    std::set<uint64_t> m_cancelled;
    std::map<std::string, std::vector<Text>> m_askedOptionKeys; // by request id
    MqttChannel m_mqtt{m_waker};
    // Events taken from the channel and not delivered yet, oldest first. The channel is taken from again only once
    // they are all delivered, so its bounds (and its back-pressure on the broker) hold what waits beyond them.
    std::deque<MqttEvent> m_mqttBacklog;
    WebSocketService m_ws{m_waker};
    IMQTTSink *m_mqttSink = nullptr;
    Pmx::CStringT<char> m_mqttClientType;
    Pmx::CStringT<char> m_mqttDescription;
    MeetingOptions m_meetingOptions;
    RemoteControlRequestBuilder m_remoteControlBuilder;
    CloudWBService m_cloudWB;
    CalendarRequests m_calendarRequests{*this};
};

} // namespace TX_webservice
