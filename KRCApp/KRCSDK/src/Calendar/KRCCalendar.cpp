#include "Calendar/KRCCalendar.h"

#include "Util/KRCLog.h"

namespace KRC {

void KRCCalendar::ConfigCalendarInfo(const KRCCalendarInfo &info) {
    Cleanup();
    m_info = info;
    m_configured = true;
    if ((info.type == 2 || info.type == 3) && info.subType == 2)
        m_provider = Provider_MicrosoftGraph;
    else if ((info.type == 2 || info.type == 3) && info.subType == 1)
        m_provider = Provider_ExchangeWebServices;
    else if (info.type == 2 || info.type == 3 || info.type == 7)
        m_provider = Provider_KaloCalendar;
    else
        m_provider = Provider_None;
    KRC_LOG(2) << "type = " << info.type << ", subType = " << info.subType << ", provider = " << m_provider;
}

bool KRCCalendar::HasSameCalendarInfo(const KRCCalendarInfo &info) const {
    return m_configured && m_info.type == info.type && m_info.subType == info.subType &&
           m_info.graphImpersonation == info.graphImpersonation && m_info.ewsImpersonation == info.ewsImpersonation &&
           m_info.account == info.account && m_info.resourceEmail == info.resourceEmail &&
           m_info.graphDomain == info.graphDomain && m_info.graphMailbox == info.graphMailbox &&
           m_info.ewsUrl == info.ewsUrl && m_info.domain == info.domain &&
           m_info.googleCalendarId == info.googleCalendarId && m_info.kaloResourceEmail == info.kaloResourceEmail;
}

bool KRCCalendar::UpdateCalendarInfo(const KRCCalendarInfo &info) {
    if (!HasSameCalendarInfo(info)) return false;
    if (m_info.ewsAccessToken != info.ewsAccessToken) {
        m_info.ewsAccessToken = info.ewsAccessToken;
        m_info.ewsTokenExpiry = info.ewsTokenExpiry;
    }
    if (m_info.googleAccessToken != info.googleAccessToken) {
        m_info.googleAccessToken = info.googleAccessToken;
        m_info.googleTokenExpiry = info.googleTokenExpiry;
    }
    if (m_info.graphAccessToken != info.graphAccessToken) {
        m_info.graphAccessToken = info.graphAccessToken;
        m_info.graphTokenExpiry = info.graphTokenExpiry;
    }
    return true;
}

void KRCCalendar::Cleanup() {
    m_info = KRCCalendarInfo();
    m_provider = Provider_None;
    m_configured = false;
    m_requestId = 0;
}

} // namespace KRC
