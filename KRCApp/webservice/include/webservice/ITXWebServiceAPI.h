#pragma once
// The web-service API of the kwebservice module (ITXWebServiceModule::GetWebServiceAPI).
//
// Threads: every operation is called on the SDK thread. The module's own threads (the HTTP
// worker, the MQTT connection) never call into the SDK: their results wait in the module until
// HeartBeat(), the periodic-work pump that the common service calls on every heartbeat, applies
// them and runs the completions and sink calls there.

#include <vector>

#include <pmx/CStringT.h>

#include "webservice/BaseRequest.h"
#include "webservice/DeviceStatusReport.h"
#include "webservice/HttpRequestEntity.h"
#include "webservice/IKaloAppInstance.h"
#include "webservice/IMQTTSink.h"
#include "webservice/IPollingServiceSink.h"
#include "webservice/ITXCalendarServices.h"
#include "webservice/ITXCloudWBService.h"
#include "webservice/ITXConferenceAPI.h"
#include "webservice/ITXCrypto.h"
#include "webservice/ITXEventReportSettings.h"
#include "webservice/ITXFileService.h"
#include "webservice/ITXMQTTChannel.h"
#include "webservice/ITXMeetingAPI.h"
#include "webservice/ITXPayloadParser.h"
#include "webservice/ITXReportAPI.h"
#include "webservice/ITXSignInAPI.h"
#include "webservice/ITXWebServiceSink.h"
#include "webservice/ITXWebSocket.h"
#include "webservice/KaloNetworkState.h"
#include "webservice/ProxyConfig_s.h"
#include "webservice/VerifyCertEvent_s.h"

namespace TX_webservice {

class ITXBusinessRequestEmitter;

class ITXWebServiceAPI {
public:
    // Periodic work: delivers finished requests and MQTT events.
    virtual void HeartBeat() = 0;

    // The web domain that request paths are appended to; a domain without a scheme gets
    // "https://", and "http://" is replaced by "https://". Only HTTPS is ever spoken.
    virtual void SetWebDomain(const Pmx::CStringT<char> &domain) = 0;
    // Callers pass false and false: the current web domain, scheme included. This module
    // offers no other form of it, so the two switches change nothing.
    virtual Pmx::CStringT<char> GetWebDomain(bool, bool) const = 0;
    // A PEM file of CA certificates trusted instead of the system store (HTTPS and mqtts);
    // empty: the system store. Verification itself is never turned off.
    virtual void SetTrustedCAFile(const Pmx::CStringT<char> &path) = 0;

    // Session values of the signed-in account; empty while nobody is signed in.
    virtual Pmx::CStringT<char> GetKaloSessionID() const = 0;
    virtual Pmx::CStringT<char> GetNwsAccessToken() const = 0;

    // Hands a request over (flag 1). Non-zero when accepted: the request id is then set and the
    // module owns the request (see BaseRequest.h). 0 when not accepted (unknown request type,
    // flag other than 1, no web domain, module not started); the caller keeps the request.
    virtual int EmitRequest(BaseRequest *request, int flag) = 0;
    // Cancels an accepted request or entity: its completion is not called. False for an unknown id.
    virtual bool CancelRequest(const Pmx::CStringT<char> &requestId) = 0;

    virtual ITXCrypto *GetCrypto() = 0;
    // Base64 of length bytes into a buffer the module allocates (release with FreeBuffer).
    // False (buffer null) for empty input.
    virtual bool Base64Encode(const unsigned char *data, unsigned int length, unsigned char **out,
                              unsigned int *outLength) = 0;
    // Decodes standard Base64 or base64url, with or without padding. False on malformed input.
    virtual bool Base64Decode(const unsigned char *data, unsigned int length, unsigned char **out,
                              unsigned int *outLength) = 0;
    virtual void FreeBuffer(void *buffer) = 0;

    // Sets (or, with null and empty texts, clears) the receiver of MQTT results.
    virtual void SetMQTTSink(IMQTTSink *sink, const Pmx::CStringT<char> &clientType,
                             const Pmx::CStringT<char> &description) = 0;
    virtual ITXMQTTChannel *GetMQTTChannel() = 0;

    // Hands an entity over: an HTTP request entity, or the release-note entity, whose call the
    // module builds itself (GET <web domain>/nws/kr/1.0/kdm/client/release/notes?count=N) and whose
    // answer it reads into the entity before its Invoke. True when accepted: its requestID is then
    // set and the module holds one reference until the call has completed (see HttpRequestEntity.h).
    // False (nothing sent, no reference kept) for an entity of another kind, a release-note entity
    // without a web domain, a URL that is not https, a header or cookie that could break the
    // request (a name that is not a token, a value with CR, LF or NUL, a cookie value with ";"),
    // credentials (cookies, session token, token headers) for a host that is not the maker's, or
    // a module not started.
    virtual bool EmitEntity(CallbackableEntity *entity) = 0;
    // Whether the entity's call is still current: accepted by EmitEntity, not cancelled, and in
    // flight or being completed. A reply parser asks before it takes a reply into its handler.
    virtual bool IsRequestCurrent(const HttpRequestEntity *entity) const { return entity != nullptr; }
    // Sends a device-status report (see the web-call table); its outcome is only logged. True when
    // the report was handed to the HTTP worker (requestId set).
    virtual bool ReportDeviceStatus(const KaloDeviceStatusReport_s &report, Pmx::CStringT<char> &requestId) = 0;
    // Sets the receiver of the direct operations' results (null: none; results are then dropped).
    virtual void RegisterWebServiceSink(ITXWebServiceSink *sink) = 0;
    // Asks the web for the values of feature keys for this device (see the web-call table). True
    // when sent (requestId set); the answer arrives as KaloPresence_OnGetKRFeatures.
    virtual bool GetKRFeatures(const KRFeaturesQuery_s &query, Pmx::CStringT<char> &requestId) = 0;
    // The branding domains of the signed-in account (empty while nobody is signed in).
    virtual std::vector<Pmx::CStringT<char>> GetBrandingDomains() const = 0;
    // The maker's development web domain for the module's host check (see kNet::KaloUrlUtils).
    virtual void SetMakerDevelopmentDomain(const Pmx::CStringT<char> &domain) = 0;

    // Profile options, reports, mails and key-value bindings (see the web-call table). The
    // defaults offer none of them.
    // Asks for the account's profile options by key. True when sent (requestId set); the answer
    // arrives as ITXWebServiceSink::User_OnGetProfileAsOptionKeys.
    virtual bool GetProfileAsOptionKeys(Pmx::CStringT<char> &requestId, const std::vector<Pmx::CStringT<char>> &keys) {
        (void)requestId, (void)keys;
        return false;
    }
    // The report face (log upload, feedback, e-mail); null when not offered.
    virtual ITXReportAPI *GetReportAPI() { return nullptr; }
    // The business-request emitter (the problem report); null when not offered.
    virtual ITXBusinessRequestEmitter *GetBusinessRequestEmitter() { return nullptr; }
    // The conference face (key-value binding); null when not offered.
    virtual ITXConferenceAPI *GetConferenceAPI() { return nullptr; }
    // The new-device report (answer: KaloPresence_OnNewDeviceInfo; a token in it is kept as the NWS
    // access token), the room-apps query (KaloPresence_OnGetRoomAppsInfo) and feature data (outcome
    // only logged). True when sent (requestId set).
    virtual bool UpdateNewDeviceInfo(const KRNewDeviceInfoRequest_s &request, Pmx::CStringT<char> &requestId) {
        (void)request, (void)requestId;
        return false;
    }
    virtual bool GetRoomAppsInfo(Pmx::CStringT<char> &requestId, const std::vector<int32_t> &list) {
        (void)requestId, (void)list;
        return false;
    }
    virtual bool SetFeatureData(const KRFeatureDataRequest_s &request, Pmx::CStringT<char> &requestId) {
        (void)request, (void)requestId;
        return false;
    }
    // Reports a calendar-event operation (see the web-call table); its outcome is only logged. True
    // when sent (requestId set).
    virtual bool ReportCalendarEventOperation(const KaloStatusReport_s &report, Pmx::CStringT<char> &requestId) {
        (void)report, (void)requestId;
        return false;
    }
    // Downloads source (an https URL) into localPath (see the web-call table). A non-empty token
    // goes to the maker's hosts only. True when started (requestId set); the end arrives as
    // ITXWebServiceSink::SinkDownloadFile. The numbers and text6 are accepted for the caller's
    // records and not sent.
    virtual bool DownloadFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath, int flag,
                              Pmx::CStringT<char> &requestId, int number1, int number2,
                              const Pmx::CStringT<char> &token, int number3, const Pmx::CStringT<char> &text5,
                              int number4, const Pmx::CStringT<char> &text6, int number5) {
        (void)source, (void)localPath, (void)flag, (void)requestId, (void)number1, (void)number2, (void)token;
        (void)number3, (void)text5, (void)number4, (void)text6, (void)number5;
        return false;
    }
    // The client description that a problem report carries last.
    virtual Pmx::CStringT<char> GetReportClientText() const { return Pmx::CStringT<char>(); }
    // Push payloads, certificate bypass list and proxy prompt. (Not pure: other implementations
    // of this interface answer "none".)
    // The parser of the web's push payloads (ITXPayloadParser.h); null when there is none.
    virtual ITXPayloadParser *GetPayloadParser() { return nullptr; }
    // Replaces the bypass list (item format in VerifyCertEvent_s.h).
    virtual void VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &) {}
    // True when an unexpired item of the list names exactly this host and fingerprint.
    virtual bool VTLS_VerifyBypassingCert(const VerifyCertEvent_s &) { return false; }
    // The user's answer to a certificate warning: accept non-zero adds an item for exactly this
    // host and fingerprint that expires after validHours (1 to 720; other values: 24).
    virtual void VTLS_ConfirmAcceptCertItem(const VerifyCertEvent_s &, int /*accept*/, int /*validHours*/) {}
    // Settings and tokens of the facade's pass-throughs. (Not pure: other implementations answer
    // the neutral value.)
    // The language of the user (e.g. "en-US"), sent as "Accept-Language" (see the web-call table);
    // a text that could not stand in a header is not kept.
    virtual void SetLanguageID(const Pmx::CStringT<char> &) {}
    // The session tokens for reading files and for the file server; empty while no sign-in gave
    // them (nothing in this system signs in, so they stay empty).
    virtual const Pmx::CSensitiveStringT<char> &GetFileReadKAK() const { return NoToken(); }
    virtual const Pmx::CSensitiveStringT<char> &GetFileServerKAK() const { return NoToken(); }
    // A new random private token (32 bytes of the system's CSPRNG, lower-case hex); empty when
    // the generator fails. Never logged.
    virtual Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken() { return Pmx::CSensitiveStringT<char>(); }
    // Refreshes the NWS access token (see the web-call table). True when sent (requestId set); the
    // end arrives as ITXWebServiceSink::KaloPresence_OnRefreshNwsToken. False without a token to
    // refresh.
    virtual bool RefreshNwsAccessToken(Pmx::CStringT<char> &requestId) {
        (void)requestId;
        return false;
    }
    // The host's network state changed (text: unused, empty).
    virtual void NotifyNetworkChanged(KaloNetworkState, const Pmx::CStringT<char> &) {}
    // The proxy of every later HTTP request (not of MQTT or web sockets). Until it is called the
    // system's defaults (libcurl's proxy environment) apply.
    virtual void InitProxyConfiguration(const ProxyConfig_s &) {}
    // Credentials for the proxy proxy:port, typed by the user after a prompt; used only for that
    // proxy. cancel non-zero: the user declined (credentials dropped). reserved: 0.
    virtual void UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned port,
                                                   const Pmx::CStringT<char> &userName,
                                                   const Pmx::CSensitiveStringT<char> &password, int cancel,
                                                   int reserved) {
        (void)proxy, (void)port, (void)userName, (void)password, (void)cancel, (void)reserved;
    }
    // While blocked (non-zero), the module asks nobody for proxy credentials.
    virtual void BlockProxyAuthPrompt(int) {}

    // The file service (downloads by file id), its key-text converter and the web-socket service;
    // null when not offered. Their sinks and the host's answers (null: none).
    virtual ITXFileService *GetFileService() { return nullptr; }
    virtual ITXTextConverter *GetTextConverter() { return nullptr; }
    virtual ITXWebSocketService *GetWebSocketService() { return nullptr; }
    // The event-report settings (ITXEventReportSettings.h); null when not offered (event reports
    // then go to the web domain).
    virtual ITXEventReportSettings *GetEventReportSettings() { return nullptr; }
    virtual void RegisterFileServiceSink(IKaloFileServiceSink *) {}
    // The receiver of the conference face's results (null: none; they are then dropped).
    virtual void RegisterPollingServiceSink(IPollingServiceSink *) {}
    virtual void RegisterWebSocketSink(IWebSocketSink *) {}
    virtual void RegisterAppInstance(IKaloAppInstance *) {}
    // The sign-in face (ITXSignInAPI.h); null when not offered.
    virtual ITXSignInAPI *GetSignInAPI() { return nullptr; }
    // The update check, the messaging-token refresh (text: what the token is for) and a calendar
    // service account's access token (credential: the account's key, sent to the maker's hosts
    // only). Answered through the result sink; false when nothing was sent.
    virtual bool CheckUpdateForKaloPresence(Pmx::CStringT<char> &requestId,
                                            const KaloPresenceCheckUpdateParams_s &params) {
        (void)requestId, (void)params;
        return false;
    }
    virtual bool RefreshXmppToken(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &requestId) {
        (void)text, (void)requestId;
        return false;
    }
    virtual bool ServiceAccountGetAccessToken(const Pmx::CSensitiveStringT<char> &credential,
                                              const Pmx::CStringT<char> &text, Pmx::CStringT<char> &requestId) {
        (void)credential, (void)text, (void)requestId;
        return false;
    }
    // Meetings (ITXMeetingAPI.h): options, scheduling and deletion (answered through the result
    // sink), and the remote-control request builder. Null / false when not offered.
    virtual ITXMeetingOptionAPI *GetMeetingOptionAPI() { return nullptr; }
    virtual bool ScheduleMeeting(IMeetingOption *option, const Pmx::CStringT<char> &text1,
                                 const Pmx::CStringT<char> &text2, Pmx::CStringT<char> &requestId) {
        (void)option, (void)text1, (void)text2, (void)requestId;
        return false;
    }
    virtual bool DeleteMeeting(Pmx::CStringT<char> &requestId, const MeetingRecord_s &meeting) {
        (void)requestId, (void)meeting;
        return false;
    }
    virtual ITXRemoteControlRequestBuilder *GetRemoteControlRequestBuilder() { return nullptr; }
    // The account's cloud-whiteboard service; null until SetCloudWBService gave it a base address
    // (nothing in this system signs in to the whiteboard service, so only a host or a test does).
    virtual ITXCloudWBService *GetCloudWBService() { return nullptr; }
    // Sets (an empty base address: withdraws) the cloud-whiteboard service's address and tokens.
    virtual void SetCloudWBService(const Pmx::CStringT<char> &baseUrl, const Pmx::CSensitiveStringT<char> &confToken,
                                   const Pmx::CSensitiveStringT<char> &clientToken) {
        (void)baseUrl, (void)confToken, (void)clientToken;
    }

    // Calendar services (ITXCalendarServices.h). (Not pure: other implementations offer none.)
    // The sinks the answers of each service arrive on (null: none).
    virtual void SetGoogleAPISink(IKaloGoogleAPISink *) {}
    virtual void SetExchangeWebServiceSink(IKaloExchangeWebServiceSink *) {}
    virtual void SetGoogleCalendarServiceSink(IKaloGoogleCalendarServiceSink *) {}
    virtual void SetCalendarServiceSink(IKaloCalendarServiceSink *) {}
    // The services; null when not offered.
    virtual ITXGoogleCalendarService *GetGoogleCalendarService() { return nullptr; }
    virtual ITXExchangeWebService *GetExchangeWebService() { return nullptr; }
    virtual ITXCalendarService *GetCalendarService() { return nullptr; }
    // Percent-encoding of a text (every byte but A-Z a-z 0-9 - . _ ~) and its decoding (option:
    // 0). False, output unchanged, when the text cannot be handled.
    virtual bool URLEncode(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) {
        (void)text, (void)out;
        return false;
    }
    virtual bool URLDecode(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out, int option) {
        (void)text, (void)out, (void)option;
        return false;
    }
    // The URL parser (null when not offered) and the URL check (true for an https URL with a host).
    virtual IKaloURLParserFactory *GetURLParserFactory() { return nullptr; }
    virtual bool IsValidURL(const Pmx::CStringT<char> &url) {
        (void)url;
        return false;
    }
    // The domain of the maker's calendar service (kind: 0); empty when unknown.
    virtual Pmx::CStringT<char> GetDomain(int kind) const {
        (void)kind;
        return Pmx::CStringT<char>();
    }
    // The calendar-API key; expired stays 1 when there is no usable key.
    virtual Pmx::CStringT<char> GetCalendarAPIKey(int &expired) const {
        expired = 1;
        return Pmx::CStringT<char>();
    }
    // The signed-in user's access-key token and its expiry (expiry untouched when there is none).
    virtual Pmx::CStringT<char> GetKakToken(Pmx::Time &expiry) const {
        (void)expiry;
        return Pmx::CStringT<char>();
    }
    // The service that emits calendar request handlers; null when not offered.
    virtual ITXCalendarRequestService *GetWebServicePT() { return nullptr; }
    // The scheduler's access key (SAK); expired stays 1 when there is no usable key.
    virtual Pmx::CStringT<char> GetSchedulerAccessKey(int &expired, Pmx::Time &expiry) const {
        expired = 1;
        (void)expiry;
        return Pmx::CStringT<char>();
    }
    // The open-calendar domain (the scheduler service's); empty when unknown.
    virtual Pmx::CStringT<char> GetOpenCalendarDomain() const { return Pmx::CStringT<char>(); }
    // Cancels every pending request carrying the tag (flag: 0); none of them completes.
    virtual void CancelRequestsByTag(const Pmx::CStringT<char> &tag, int flag) { (void)tag, (void)flag; }

protected:
    ~ITXWebServiceAPI() = default;
    static const Pmx::CSensitiveStringT<char> &NoToken() {
        static const Pmx::CSensitiveStringT<char> *empty = new Pmx::CSensitiveStringT<char>();
        return *empty;
    }
};

} // namespace TX_webservice
