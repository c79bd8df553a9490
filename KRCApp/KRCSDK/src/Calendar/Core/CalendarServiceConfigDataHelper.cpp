#include "Calendar/Core/CalendarServiceConfigDataHelper.h"

#include <utility>

#include <pmx/Logging.h>

namespace kalo_calendarapp {

namespace {
CalendarServiceConfigDataHelper *g_calendarConfig = nullptr;

Pmx::Time ConfigExpiryFromSeconds(int seconds) {
    const int interval = (seconds >= 1 && seconds <= 43200) ? seconds : 3300;
    return Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(interval);
}
} // namespace

CalendarServiceConfigDataHelper *CalendarServiceConfigDataHelper::GetInstance() {
    if (!g_calendarConfig) g_calendarConfig = new CalendarServiceConfigDataHelper();
    return g_calendarConfig;
}

void CalendarServiceConfigDataHelper::DeleteInstance() {
    delete g_calendarConfig;
    g_calendarConfig = nullptr;
}

void CalendarServiceConfigDataHelper::Reset() {
    m_tokenExpiry = Pmx::Time();
    m_serviceType = 0;
    m_pWebService = nullptr;
    m_ewsAuthMethod = 0;
    m_ewsServerVersion = TX_webservice::ServerVersionInfo_s();
}

void CalendarServiceConfigDataHelper::SetAccessToken(const Pmx::CStringT<char> &token, int seconds) {
    m_accessToken = token;
    m_tokenExpiry = ConfigExpiryFromSeconds(seconds);
    PMX_LOG(2) << "[CalendarServiceConfigDataHelper::SetAccessToken] Token Length: " << token.GetLength()
               << ", Interval: " << seconds;
}

void CalendarServiceConfigDataHelper::SetAccessToken(const Pmx::CStringT<char> &token, Pmx::Time refreshTime) {
    m_accessToken = token;
    m_tokenExpiry = refreshTime;
    PMX_LOG(2) << "[CalendarServiceConfigDataHelper::SetAccessToken] Token Length: " << token.GetLength()
               << ", refreshTime: " << refreshTime.ToMicrosecondsSinceEpoch();
}

int CalendarServiceConfigDataHelper::NeedRefreshToken(Pmx::Time now) const {
    if (m_serviceType == 0 || m_tokenExpiry.is_null()) return 0;
    return (now - m_tokenExpiry).InSeconds() >= 0 ? 1 : 0;
}

int CalendarServiceConfigDataHelper::HasValidToken(Pmx::Time now, int checkWebToken) const {
    switch (m_serviceType) {
    case 6:
    case 7:
        return 1;
    case 0:
        return 0;
    case 5: {
        if (!m_pWebService) return 0;
        int expired = 1;
        const Pmx::CStringT<char> key = m_pWebService->GetCalendarAPIKey(expired);
        return (!key.IsEmpty() && expired == 0) ? 1 : 0;
    }
    default:
        break;
    }
    if (m_serviceType == 3 && checkWebToken) {
        if (!m_pWebService) return 0;
        Pmx::Time expiry = now;
        const Pmx::CStringT<char> token = m_pWebService->GetKakToken(expiry);
        return (!token.IsEmpty() && !expiry.is_null() && expiry >= Pmx::Time::Now()) ? 1 : 0;
    }
    if (m_serviceType == 2 && m_ewsAuth.texts[4].IsEmpty()) return 1;
    if (m_accessToken.IsEmpty()) return 0;
    if (m_serviceType == 1 && m_accessToken == kGooglePlaceholderToken) return 0;
    if (m_tokenExpiry.is_null()) return 0;
    return NeedRefreshToken(now) == 0 ? 1 : 0;
}

void CalendarServiceConfigDataHelper::SetEWSAuthInfo(EWSAuthInfo_s info) {
    m_ewsAuth = std::move(info);
    SetAccessToken(m_ewsAuth.texts[4], m_ewsAuth.expiry);
}

void CalendarServiceConfigDataHelper::SetGraphAuthInfo(GraphAccessToken_s info) {
    PMX_LOG(2) << "[CalendarServiceConfigDataHelper::SetGraphAuthInfo] domain: " << info.domain
               << " calendarID: " << MaskFrontHalfForLog(info.calendarId);
    m_graphDomain = std::move(info.domain);
    m_accessToken = std::move(info.accessToken);
    m_tokenExpiry = ConfigExpiryFromSeconds(info.expiresIn);
}

void CalendarServiceConfigDataHelper::SetKaloCalendarServiceDomain(const Pmx::CStringT<char> &domain) {
    PMX_LOG(2) << "[CalendarServiceConfigDataHelper::SetKaloCalendarServiceDomain]" << " domain: " << domain;
    m_kaloDomain = domain;
}

} // namespace kalo_calendarapp
