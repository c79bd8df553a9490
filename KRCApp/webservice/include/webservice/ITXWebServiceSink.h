#pragma once
// The result sink of the module's direct web operations (registered once with
// ITXWebServiceAPI::RegisterWebServiceSink). Called on the SDK thread inside the module's pump.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

#include "webservice/AccountWebRecords.h"
#include "webservice/DeviceWebRecords.h"
#include "webservice/ITXMeetingAPI.h"
#include "webservice/KaloEndPoints_s.h"
#include "webservice/ProfileResponse.h"
#include "webservice/SignInRecords.h"

namespace TX_webservice {

class ITXWebServiceSink {
public:
    // The answer of a features query (GetKRFeatures): result 0 with the web's payload, or the
    // HTTP status / transport code of a failed exchange.
    virtual void KaloPresence_OnGetKRFeatures(const Pmx::CStringT<char> &requestId, unsigned result,
                                              const Pmx::CStringT<char> &payload) = 0;

    // Outcomes of the profile query, the report face and the conference face: result 0 when the
    // web accepted the call, else the web's own code, the HTTP status or the transport code (see
    // the module's web-call table). A host that does not use an operation need not implement it.
    virtual void User_OnGetProfileAsOptionKeys(const Pmx::CStringT<char> &requestId, unsigned result,
                                               const ProfileResponse_s &response) {
        (void)requestId, (void)result, (void)response;
    }
    virtual void SinkSendClientLogs(const Pmx::CStringT<char> &requestId, unsigned result) {
        (void)requestId, (void)result;
    }
    virtual void SinkSendFeedback(const Pmx::CStringT<char> &requestId, unsigned result) {
        (void)requestId, (void)result;
    }
    virtual void OnSendEmail(const Pmx::CStringT<char> &requestId, unsigned result) { (void)requestId, (void)result; }
    virtual void OnSendReport(const Pmx::CStringT<char> &requestId, unsigned result) { (void)requestId, (void)result; }
    // The new-device report's answer (trailingValue: the report's operation type) and the room-apps
    // answer (payload: the reply body for result 0).
    virtual void KaloPresence_OnNewDeviceInfo(const Pmx::CStringT<char> &requestId, unsigned result, unsigned second,
                                              const KRNwsAuthResponse_s &auth, const Pmx::CStringT<char> &text,
                                              unsigned trailingValue) {
        (void)requestId, (void)result, (void)second, (void)auth, (void)text, (void)trailingValue;
    }
    virtual void KaloPresence_OnGetRoomAppsInfo(const Pmx::CStringT<char> &requestId, unsigned result,
                                                const Pmx::CStringT<char> &payload) {
        (void)requestId, (void)result, (void)payload;
    }
    // A download to a local file (ITXWebServiceAPI::DownloadFile) has ended.
    virtual void SinkDownloadFile(const Pmx::CStringT<char> &requestId, const Pmx::CStringT<char> &localPath,
                                  unsigned result) {
        (void)requestId, (void)localPath, (void)result;
    }
    // The NWS access-token refresh (ITXWebServiceAPI::RefreshNwsAccessToken) has ended: result as
    // for the section-E calls of the web-call table.
    virtual void KaloPresence_OnRefreshNwsToken(const Pmx::CStringT<char> &requestId, unsigned result) {
        (void)requestId, (void)result;
    }
    // The configured proxy asked for credentials (HTTP 407). The host answers later through
    // ITXWebServiceAPI::UserInputUsernamePasswordForProxy. Asked once until an answer arrives, and
    // never while the prompt is blocked.
    virtual void PromptToInputUserNamePasswordForProxyServer(const Pmx::CStringT<char> &proxy, unsigned port,
                                                             const Pmx::CStringT<char> &description) {
        (void)proxy, (void)port, (void)description;
    }
    // New server addresses (reason 0: the current record). This module learns none, so it does
    // not call these; other implementations may.
    virtual void NotifyEndPointUpdated(int reason, const KaloEndPoints_s &endPoints) { (void)reason, (void)endPoints; }
    virtual void NotifyProxyEndPointUpdated(int reason, const KaloProxyEndPoints_s &endPoints) {
        (void)reason, (void)endPoints;
    }
    // The update check (result: as for the section-E calls), the messaging-token refresh and the
    // service-account access token (a success always carries its token), and the directory's
    // contact search.
    // The sink's form of the release notes. The SDK reads its release notes from its own
    // release-note entity, so it ignores this answer.
    struct ReleaseNoteResponse_s {};
    virtual void SinkGetReleaseNote(const Pmx::CStringT<char> &requestId, int result, ReleaseNoteResponse_s &answer) {
        (void)requestId, (void)result, (void)answer;
    }
    virtual void SinkCheckUpdateForKaloPresence(const Pmx::CStringT<char> &requestId, int result,
                                                const KaloPresenceCheckUpdateResponse_s &answer) {
        (void)requestId, (void)result, (void)answer;
    }
    virtual void MM_OnRefreshXmppToken(const Pmx::CStringT<char> &requestId, unsigned result,
                                       const Pmx::CStringT<char> &token) {
        (void)requestId, (void)result, (void)token;
    }
    virtual void OnServiceAccountGetAccessToken(const Pmx::CStringT<char> &requestId, unsigned result,
                                                const Pmx::CStringT<char> &token, int lifetime) {
        (void)requestId, (void)result, (void)token, (void)lifetime;
    }
    virtual void MSG_OnSearchUser(const Pmx::CStringT<char> &requestId, unsigned result,
                                  const std::vector<kalo_data::KaloContact_s> &contacts) {
        (void)requestId, (void)result, (void)contacts;
    }
    // A meeting scheduled (the response's meeting object is the receiver's to release) or deleted.
    virtual void SinkScheduleMeeting(const Pmx::CStringT<char> &requestId, unsigned result,
                                     const CommitMeetingResponse_s *response) {
        (void)requestId, (void)result;
        if (response && response->meeting) response->meeting->Release();
    }
    virtual void SinkDeleteMeeting(const Pmx::CStringT<char> &requestId, unsigned result, int64_t meetingNumber,
                                   const Pmx::CStringT<char> &text, int64_t value) {
        (void)requestId, (void)result, (void)meetingNumber, (void)text, (void)value;
    }

    // Sign-in (ITXSignInAPI): the outcome of a sign-in or of its second step, a sign-out, an
    // authorization-code exchange, a new sign-in token, a refreshed access-key token, a
    // multi-factor code or one-time code sent, and the SSO vanity address. result as for section E
    // of the web-call table.
    struct KAKRefreshResult_s {
        int32_t result = 0;
        Pmx::CSensitiveStringT<char> kak;
    };
    virtual void SinkLogin(const LoginResponse_s &response) { (void)response; }
    virtual void SinkLogout(const Pmx::CStringT<char> &requestId, unsigned result) { (void)requestId, (void)result; }
    virtual void SinkRequestOAuthTokenWithCode(const Pmx::CStringT<char> &requestId, unsigned result,
                                               const LoginOAuthResp_s &answer) {
        (void)requestId, (void)result, (void)answer;
    }
    virtual void SinkUpdateLoginToken(const Pmx::CStringT<char> &token) { (void)token; }
    virtual void User_OnRefreshKAKReturn(const KAKRefreshResult_s &result) { (void)result; }
    virtual void SinkRequestMFACode(const Pmx::CStringT<char> &requestId, unsigned result) {
        (void)requestId, (void)result;
    }
    virtual void SinkRequestResendOTPCode(const Pmx::CStringT<char> &requestId, unsigned result) {
        (void)requestId, (void)result;
    }
    virtual void OnRecaptchaRequest(const RecaptchaInfo_s &info) { (void)info; }
    virtual void OnQuerySSOVanityURL(const Pmx::CStringT<char> &requestId, unsigned result,
                                     const Pmx::CStringT<char> &url) {
        (void)requestId, (void)result, (void)url;
    }

protected:
    ~ITXWebServiceSink() = default;
};

// The features query of GetKRFeatures: the feature keys, a second key set (unused by the SDK), the device's
// identity, and a number.
struct KRFeaturesQuery_s {
    std::set<Pmx::CStringT<char>> featureKeys;
    std::set<Pmx::CStringT<char>> secondKeys;
    Pmx::OptionalField<KRNewDeviceInfo_s> newDeviceInfo;
    Pmx::OptionalField<int32_t> number;
};

} // namespace TX_webservice
