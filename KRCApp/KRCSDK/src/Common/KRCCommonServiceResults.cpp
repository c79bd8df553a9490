// The results of web calls, posted by the web facade's receiver on "webServiceRouter": most are
// passed on to the application's sink, some first update the common service's state.

#include <functional>

#include "Common/KRCCommonService.h"
#include "Common/KRCCommonSinkCall.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebServiceKeys.h"

namespace KRC {

namespace {

using Text = Pmx::CStringT<char>;
constexpr int32_t kWebResponseSendEmail = 1;

KRCNotificationCenter *RouterCenter() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
}

// The names observed, in registration order.
const char *const *ObservedResultNames() {
    static const char *const names[] = {KEY_OnGetNwsAccessToken,
                                        KEY_OnRefreshNwsAccessToken,
                                        KEY_OnSendEmailFinished,
                                        KEY_OnSendReportFinished,
                                        KEY_OnSendClientLogsFinished,
                                        KEY_OnRefreshKAKReturn,
                                        KEY_OnUpdateLoginToken,
                                        KEY_OnBindKeyValueFinished,
                                        KEY_OnUpdateDeviceInfoRequestDone,
                                        KEY_OnDownloadingFinished,
                                        KEY_OnCheckUpdateFinished,
                                        KEY_OnGetReleaseNoteFinished,
                                        KEY_OnGetKRSettingsFinished,
                                        KEY_OnGetKRFeatures,
                                        KEY_OnGetExtraProfileSettingsFinished,
                                        KEY_OnProfileAmendentRequestDone,
                                        KEY_OnCertWarningTestDone,
                                        KEY_OnUploadFile,
                                        nullptr};
    return names;
}

} // namespace

void KRCCommonService::RegisterWebServiceSinks() {
    KRCNotificationCenter *center = RouterCenter();
    auto add = [&](const char *name, auto callable) {
        KRC_LOG_OBJ(2, this, "RegisterWebServiceSinks") << "NC_AddObserver: type = " << name << " ";
        center->AddObserver(name, static_cast<void *>(this), std::function(callable));
    };
    add(KEY_OnGetNwsAccessToken, [this](const Text &id, unsigned r) { OnGetNwsAccessToken(id, r); });
    add(KEY_OnRefreshNwsAccessToken, [this](const Text &id, unsigned r) { OnRefreshNwsAccessToken(id, r); });
    add(KEY_OnSendEmailFinished, [this](const Text &id, unsigned r) { OnSendEmailFinished(id, r); });
    add(KEY_OnSendReportFinished,
        [this](const Text &id, unsigned type, unsigned r) { OnSendReportFinished(id, type, r); });
    add(KEY_OnSendClientLogsFinished,
        [this](const Text &id, unsigned type, unsigned r) { OnSendClientLogsFinished(id, type, r); });
    add(KEY_OnRefreshKAKReturn,
        [this](unsigned r, const Pmx::CSensitiveStringT<char> &kak) { OnRefreshKAKReturn(r, kak); });
    add(KEY_OnUpdateLoginToken, [this](const Text &token) { OnUpdateLoginToken(token); });
    add(KEY_OnBindKeyValueFinished,
        [this](const Text &id, unsigned type, unsigned r) { OnBindKeyValueFinished(id, type, r); });
    add(KEY_OnUpdateDeviceInfoRequestDone,
        [this](unsigned type, unsigned code) { OnUpdateDeviceInfoRequestDone(type, code); });
    add(KEY_OnDownloadingFinished,
        [this](const Text &id, const Text &path, unsigned r) { OnDownloadingFinished(id, path, r); });
    add(KEY_OnCheckUpdateFinished, [this](int success, const TX_webservice::KaloPresenceCheckUpdateResponse_s &r) {
        OnCheckUpdateFinished(success, r);
    });
    add(KEY_OnGetReleaseNoteFinished, [this](unsigned r, const TX_webservice::kReleaseNoteResponse &response) {
        OnGetReleaseNoteFinished(r, response);
    });
    add(KEY_OnGetKRSettingsFinished, [this](unsigned code, const TX_webservice::RoomIssueConfiguration_s &configuration,
                                            const Text &shortName, const TX_webservice::UserProfile &profile) {
        OnGetKRSettingsFinished(code, configuration, shortName, profile);
    });
    add(KEY_OnGetKRFeatures,
        [this](const Text &id, unsigned r, const Text &payload) { OnGetKRFeatures(id, r, payload); });
    add(KEY_OnGetExtraProfileSettingsFinished,
        [this](unsigned r, const Text &url) { OnGetExtraProfileSettingsFinished(r, url); });
    add(KEY_OnProfileAmendentRequestDone,
        [this](const TX_webservice::ProfileAmendment_s &amendment) { OnProfileAmendentRequestDone(amendment); });
    add(KEY_OnCertWarningTestDone, [this](int r, const Text &text, const Text &url, const Text &host) {
        OnCertWarningTestDone(r, text, url, host);
    });
    add(KEY_OnUploadFile,
        [this](unsigned r, const Text &id, const Text &reference) { OnUploadFile(r, id, reference); });
}

void KRCCommonService::UnRegisterWebServiceSinks() {
    KRCNotificationCenter *center = RouterCenter();
    for (const char *const *name = ObservedResultNames(); *name; ++name) {
        KRC_LOG_OBJ(2, this, "UnRegisterWebServiceSinks") << "NC_RemoveObserver: type = " << *name;
        center->RemoveObserver(*name, static_cast<void *>(this), false);
    }
}

void KRCCommonService::OnGetNwsAccessToken(const Text &requestId, unsigned int result) {
    if (result != 0) return;
    CallCommonServiceSink(m_pSink, this, __func__, "OnGetNwsAccessTokenFinished(requestID, result)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnGetNwsAccessTokenFinished(requestId, 0); });
}

void KRCCommonService::OnRefreshNwsAccessToken(const Text &requestId, unsigned int result) {
    CallCommonServiceSink(m_pSink, this, __func__, "OnRefreshNwsAccessToken(requestID, result)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnRefreshNwsAccessToken(requestId, result); });
}

void KRCCommonService::OnSendEmailFinished(const Text &requestId, unsigned int result) {
    auto it = m_pendingEmailRequests.find(requestId);
    if (it != m_pendingEmailRequests.end() && it->second == kWebResponseReportIssueToIT) {
        CallCommonServiceSink(m_pSink, this, __func__,
                              "OnSendEmailFinished(requestID, KRCWebResponse_ReportIssueToIT, result)",
                              [&](IKRCCommonServiceSink &sink) {
                                  sink.OnSendEmailFinished(requestId, kWebResponseReportIssueToIT, result);
                              });
        m_pendingEmailRequests.erase(requestId);
        return;
    }
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnSendEmailFinished(requestID, KRCWebResponse_SendEmail, result)",
        [&](IKRCCommonServiceSink &sink) { sink.OnSendEmailFinished(requestId, kWebResponseSendEmail, result); });
}

void KRCCommonService::OnSendReportFinished(const Text &requestId, unsigned int requestType, unsigned int result) {
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnSendReportFinished(requestID, requestType, result)",
        [&](IKRCCommonServiceSink &sink) { sink.OnSendReportFinished(requestId, requestType, result); });
}

void KRCCommonService::OnSendClientLogsFinished(const Text &requestId, unsigned int requestType, unsigned int result) {
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnSendClientLogsFinished(requestID, requestType, result)",
        [&](IKRCCommonServiceSink &sink) { sink.OnSendClientLogsFinished(requestId, requestType, result); });
}

void KRCCommonService::OnRefreshKAKReturn(unsigned int result, const Pmx::CSensitiveStringT<char> &kak) {
    CallCommonServiceSink(m_pSink, this, __func__, "OnRefreshKAKReturn(result, kak)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnRefreshKAKReturn(result, kak); });
}

void KRCCommonService::OnUpdateLoginToken(const Text &token) {
    if (m_loginInfo.userProfile)
        m_loginInfo.userProfile->loginToken = token;
    else
        KRC_LOG_OBJ(3, this, "OnUpdateLoginToken") << "user profile is absent!";
    CallCommonServiceSink(m_pSink, this, __func__, "OnUpdateLoginToken(kaloToken)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnUpdateLoginToken(token); });
}

void KRCCommonService::OnBindKeyValueFinished(const Text &requestId, unsigned int requestType, unsigned int result) {
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnBindKeyValueFinished(requestID, requestType, result)",
        [&](IKRCCommonServiceSink &sink) { sink.OnBindKeyValueFinished(requestId, requestType, result); });
}

void KRCCommonService::OnUpdateDeviceInfoRequestDone(unsigned int requestType, unsigned int returnCode) {
    // A refused report is sent whole next time.
    if (returnCode != 0) CleanupReportedDeviceInfo();
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnUpdateDeviceInfoRequestDone(requestType, returnCode)",
        [&](IKRCCommonServiceSink &sink) { sink.OnUpdateDeviceInfoRequestDone(requestType, returnCode); });
}

void KRCCommonService::OnDownloadingFinished(const Text &requestId, const Text &localFilePath, unsigned int result) {
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnDownloadingFinished(requestID, localFilePath, result)",
        [&](IKRCCommonServiceSink &sink) { sink.OnDownloadingFinished(requestId, localFilePath, result); });
}

void KRCCommonService::OnGetKRFeatures(const Text &, unsigned int result, const Text &payload) {
    if (result != 0) {
        KRC_LOG_OBJ(4, this, "OnGetKRFeatures") << "get kr features result " << result;
        return;
    }
    ApplyFeatureAmendmentResponse(payload);
}

void KRCCommonService::OnGetExtraProfileSettingsFinished(unsigned int result, const Text &terminateAccountUrl) {
    CallCommonServiceSink(
        m_pSink, this, __func__, "OnGetExtraProfileSettings(result, terminateAccountUrl)",
        [&](IKRCCommonServiceSink &sink) { sink.OnGetExtraProfileSettings(result, terminateAccountUrl); });
}

} // namespace KRC
