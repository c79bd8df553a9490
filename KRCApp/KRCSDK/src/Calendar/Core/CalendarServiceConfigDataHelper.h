#pragma once
// The process-wide store of what the calendar clients need to reach their service: the provider
// in use, the web-service module, the access token with its refresh time, the Exchange
// authentication data, the Apple-bridge host and credentials and the service domains. Tokens,
// passwords and credentials are never logged (lengths only). Used on the SDK thread only.

#include <array>
#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include <webservice/ITXWebServiceAPI.h>

#include "Util/GraphAccessToken_s.h"

namespace TX_webservice {
struct ServerVersionInfo_s {
    int32_t major = 0;
    int32_t minor = 0;
};
} // namespace TX_webservice

namespace kalo_calendarapp {

// 1 Google, 2 Exchange Web Services, 3 Microsoft Graph, 5 the maker's calendar API, 6 the Apple
// calendar bridge.
using KMCalendarServiceType = int32_t;

struct EWSAuthInfo_s {
    // [0] user name, [2] password, [3] endpoint, [4] the Exchange OAuth access token.
    std::array<Pmx::CStringT<char>, 6> texts;
    Pmx::Time expiry;
};

class CalendarServiceConfigDataHelper {
public:
    static CalendarServiceConfigDataHelper *GetInstance();
    static void DeleteInstance();

    void Init(TX_webservice::ITXWebServiceAPI *webService) { m_pWebService = webService; }
    void Init(KMCalendarServiceType type) { m_serviceType = type; }
    // Back to no service; the texts stay.
    void Reset();

    // Expiry now + seconds for 1..43200 seconds, else now + 3300 s.
    void SetAccessToken(const Pmx::CStringT<char> &token, int seconds);
    void SetAccessToken(const Pmx::CStringT<char> &token, Pmx::Time refreshTime);
    const Pmx::CStringT<char> &GetAccessToken() const { return m_accessToken; }
    int NeedRefreshToken(Pmx::Time now) const;
    int HasValidToken(Pmx::Time now, int checkWebToken) const;

    const EWSAuthInfo_s &GetEWSAuthInfo() const { return m_ewsAuth; }
    void SetEWSAuthInfo(EWSAuthInfo_s info);
    int GetEWSAuthMethod() const { return m_ewsAuthMethod; }
    void SetEWSAuthMethod(int method) { m_ewsAuthMethod = method; }
    TX_webservice::ServerVersionInfo_s &GetEWSServerVersion() { return m_ewsServerVersion; }
    void SetEWSServerVersion(TX_webservice::ServerVersionInfo_s v) { m_ewsServerVersion = v; }
    // The Exchange mailbox (the calendar owner's address) and the mailbox acted for (impersonation).
    const Pmx::CStringT<char> &GetEWSMailboxAddress() const { return m_ewsMailbox; }
    const Pmx::CStringT<char> &GetEWSImpersonationAddress() const { return m_ewsImpersonation; }
    void SetEWSImpersonationAddress(const Pmx::CStringT<char> &address) { m_ewsImpersonation = address; }

    void SetGraphAuthInfo(GraphAccessToken_s info);

    void GetAppleBridgeAuthInfo(Pmx::CStringT<char> &name, Pmx::CStringT<char> &secret) const {
        name = m_appleName;
        secret = m_appleSecret;
    }
    void SetAppleBridgeAuthInfo(const Pmx::CStringT<char> &name, const Pmx::CStringT<char> &secret) {
        m_appleName = name;
        m_appleSecret = secret;
    }
    void GetAppleBridgeHostName(Pmx::CStringT<char> &out) const { out = m_appleHost; }
    void SetAppleBridgeHostName(const Pmx::CStringT<char> &host) { m_appleHost = host; }
    void GetAppleBridgeUserPrincipalId(Pmx::CStringT<char> &out) const { out = m_applePrincipal; }
    void SetAppleBridgeUserPrincipalId(const Pmx::CStringT<char> &id) { m_applePrincipal = id; }

    void SetKaloCalendarServiceDomain(const Pmx::CStringT<char> &domain);
    const Pmx::CStringT<char> &GetKaloCalendarServiceDomain() const { return m_kaloDomain; }
    const Pmx::CStringT<char> &GetGraphCalendarServiceDomain() const { return m_graphDomain; }

    // Stands for "no real token" on Google; a configured token equal to it is not valid.
    static constexpr const char *kGooglePlaceholderToken = "0000";

private:
    CalendarServiceConfigDataHelper() = default;

    TX_webservice::ITXWebServiceAPI *m_pWebService = nullptr;
    Pmx::CStringT<char> m_accessToken;
    Pmx::Time m_tokenExpiry;
    KMCalendarServiceType m_serviceType = 0;
    EWSAuthInfo_s m_ewsAuth;
    int m_ewsAuthMethod = 0;
    TX_webservice::ServerVersionInfo_s m_ewsServerVersion;
    // The Exchange mailbox and impersonation addresses, which only the Exchange client reads and writes.
    Pmx::CStringT<char> m_ewsMailbox, m_ewsImpersonation;
    Pmx::CStringT<char> m_kaloDomain;
    Pmx::CStringT<char> m_graphDomain;
    Pmx::CStringT<char> m_appleHost;
    Pmx::CStringT<char> m_appleName, m_appleSecret;
    Pmx::CStringT<char> m_applePrincipal;
};

} // namespace kalo_calendarapp
