// Certificates of the web endpoints that failed verification: kept one per host, reported to the
// web as the "UNTRUSTED_CERTIFICATE" alert, probed once an hour and dropped when the account's
// bypass list covers them or a probe succeeds. Proxy prompts go to the application.

#include <algorithm>

#include <json/json.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCCommonSinkCall.h"
#include "Util/KRCLog.h"
#include "WebService/KRCWebService.h"

namespace KRC {

namespace {
using Text = Pmx::CStringT<char>;
constexpr int32_t kAlertUntrustedCertificate = 42; // the web's alert "UNTRUSTED_CERTIFICATE"
constexpr int64_t kCertWarningTestIntervalSeconds = 3600;
} // namespace

bool KRCCommonService::OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &item) {
    const bool known = std::any_of(m_certIssueItems.begin(), m_certIssueItems.end(),
                                   [&](const auto &i) { return i.hostName() == item.hostName(); });
    if (!known) {
        m_certIssueItems.push_back(item);
        ReportIssueCertItems();
    }
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink && sink->OnNotifyCertItemVerifyFailed(item);
}

void KRCCommonService::VTLS_UpdateBypassingCertItems(const std::vector<Text> &items) {
    if (!m_pWebService) return;
    KRC_LOG_OBJ(2, this, "VTLS_UpdateBypassingCertItems") << "update bypassing cert items, cout = " << items.size();
    m_pWebService->VTLS_UpdateBypassingCertItems(items);
    m_certIssueItems.erase(std::remove_if(m_certIssueItems.begin(), m_certIssueItems.end(),
                                          [&](const auto &i) { return VTLS_VerifyBypassingCert(i); }),
                           m_certIssueItems.end());
    ReportIssueCertItems();
}

bool KRCCommonService::VTLS_VerifyBypassingCert(const TX_webservice::VerifyCertEvent_s &item) {
    return m_pWebService && m_pWebService->VTLS_VerifyBypassingCert(item);
}

void KRCCommonService::VTLS_ConfirmAcceptCertItem(const TX_webservice::VerifyCertEvent_s &item, int accept,
                                                  int validHours) {
    if (m_pWebService) m_pWebService->VTLS_ConfirmAcceptCertItem(item, accept, validHours);
}

bool KRCCommonService::ReportIssueCertItems() {
    const int workMode = GetDeviceWorkMode();
    const Text first = m_loginInfo.userProfile ? m_loginInfo.userProfile->userId : Text();
    const Text account = m_loginInfo.userProfile ? m_loginInfo.userProfile->accountId : Text();
    const Text identity = m_loginInfo.roomSettings ? m_loginInfo.roomSettings->identityText : Text();
    if (m_certIssueItems.empty())
        return ReportDeviceStatus(first, account, identity, GetDeviceID(), kAlertUntrustedCertificate, 0, workMode,
                                  Text());
    Json::Value list(Json::arrayValue);
    for (const TX_webservice::VerifyCertEvent_s &item : m_certIssueItems) {
        Json::Value entry(Json::objectValue);
        entry["hostName"] = item.hostName().str();
        entry["issuer"] = item.issuer().str();
        entry["errorCode"] = item.errorCode().str();
        list.append(entry);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return ReportDeviceStatus(first, account, identity, GetDeviceID(), kAlertUntrustedCertificate, 1, workMode,
                              Text(Json::writeString(writer, list)));
}

void KRCCommonService::CertWarningTest() {
    if (!m_pWebService || m_certIssueItems.empty()) return;
    const Pmx::Time now = Pmx::Time::Now();
    if (m_lastCertWarningTestTime == Pmx::Time()) {
        m_lastCertWarningTestTime = now;
    } else if ((now - m_lastCertWarningTestTime).InSeconds() < kCertWarningTestIntervalSeconds) {
        return;
    }
    for (const TX_webservice::VerifyCertEvent_s &item : m_certIssueItems) {
        Text requestId;
        m_pWebService->CertWarningTest(item.url(), item.hostName(), requestId);
    }
    m_lastCertWarningTestTime = now;
}

void KRCCommonService::OnCertWarningTestDone(int result, const Text &, const Text &url, const Text &hostName) {
    if (result == 0) return;
    m_certIssueItems.erase(std::remove_if(m_certIssueItems.begin(), m_certIssueItems.end(),
                                          [&](const auto &i) { return i.hostName() == hostName; }),
                           m_certIssueItems.end());
    ReportIssueCertItems();
    CallCommonServiceSink(m_pSink, this, "OnCertWarningTestDone", "OnCertWarningTestSuccess(url, hostName)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnCertWarningTestSuccess(url, hostName); });
}

int KRCCommonService::OnGetSSLVerifyInfo() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink ? sink->OnGetSSLVerifyInfo() : 0;
}

bool KRCCommonService::OnPromptToInputUserNamePasswordForProxyServer(const Text &proxyHost, unsigned int port,
                                                                     const Text &description) {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink && sink->OnPromptToInputUserNamePasswordForProxyServer(proxyHost, port, description) != 0;
}

} // namespace KRC
