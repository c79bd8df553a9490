// Remote commands the web pushes through the room: a screenshot of the controller, acknowledged
// when received and again when its upload ends, and the core feature amendment announcement.

#include <set>

#include <webservice/ITXWebServiceAPI.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCCommonSinkCall.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebService.h"

namespace KRC {

namespace {
using Text = Pmx::CStringT<char>;
constexpr int kAckAccepted = 1001;
constexpr int kAckUploaded = 0;
constexpr int kAckNotDelivered = 1100;
} // namespace

bool KRCCommonService::IsNeedToTakeScreenshot(const TX_webservice::KRTakeScreenshotInfo_s &) { return !IsPhoneKRC(); }

bool KRCCommonService::ParseTakeScreenshotFrom(const Text &payload) {
    TX_webservice::ITXPayloadParser *parser = GetPayloadParser();
    if (!parser) return false;
    TX_webservice::KRRemoteCommandNotify_s notify;
    if (!parser->ParseRemoteCommandNotify(payload, notify)) return false;
    if (notify.notify_id.empty()) {
        KRC_LOG_OBJ(4, this, "ParseTakeScreenshotFrom") << "notify_id is empty!";
        return false;
    }
    if (notify.cmdEvent != TX_webservice::kRemoteCommandTakeScreenshot || !notify.takeScreenshotInfo) {
        KRC_LOG_OBJ(4, this, "ParseTakeScreenshotFrom")
            << "Not valid take screenshot notification! notify_id = " << notify.notify_id;
        return false;
    }
    notify.takeScreenshotInfo->deviceId = GetDeviceID();
    if (!IsNeedToTakeScreenshot(*notify.takeScreenshotInfo)) return true;

    PendingScreenshotCommand &entry = m_pendingScreenshotRequests[notify.notify_id];
    entry.notify = notify;
    entry.uploadRequestId = Text();
    if (m_pWebService)
        m_pWebService->RemoteCommandACK(notify.notify_id, TX_webservice::kRemoteCommandTakeScreenshot, kAckAccepted,
                                        *notify.takeScreenshotInfo);
    CallCommonServiceSink(m_pSink, this, "ParseTakeScreenshotFrom",
                          "OnTakeScreenshotNotification(remoteCommandNotify.notify_id)",
                          [&](IKRCCommonServiceSink &sink) { sink.OnTakeScreenshotNotification(notify.notify_id); });
    return true;
}

bool KRCCommonService::UploadFileForTakeScreenshot(const void *data, uint32_t size, const Text &fileText,
                                                   const Text &notifyId) {
    if (!m_pWebService) return false;
    auto it = m_pendingScreenshotRequests.find(notifyId);
    if (it == m_pendingScreenshotRequests.end()) {
        KRC_LOG_OBJ(4, this, "UploadFileForTakeScreenshot") << "Not have the take screenshot request from web!";
        return false;
    }
    const TX_webservice::KRTakeScreenshotInfo_s info =
        it->second.notify.takeScreenshotInfo.value_or(TX_webservice::KRTakeScreenshotInfo_s());
    if (!data || size == 0) {
        KRC_LOG_OBJ(4, this, "UploadFileForTakeScreenshot") << "No screenshot data!";
        m_pWebService->RemoteCommandACK(notifyId, it->second.notify.cmdEvent, kAckNotDelivered, info);
        m_pendingScreenshotRequests.erase(it);
        return false;
    }
    TX_webservice::FS_UploadToFileServerParams_s params;
    params.uploadType = 2;
    params.fileText = fileText;
    params.fileChannel = 443;
    params.fileType = 0;
    params.tokenType = 7;
    params.fourthNumber = 1200;
    params.data = data;
    params.dataSize = size;
    params.tokenSelector = 1;
    Text requestId;
    const bool sent = m_pWebService->UploadFile(requestId, params);
    if (sent) it->second.uploadRequestId = requestId;
    return sent;
}

void KRCCommonService::OnUploadFile(unsigned int result, const Text &uploadRequestId, const Text &fileReference) {
    // An empty id never names an upload: entries whose upload has not started carry one.
    if (uploadRequestId.empty()) return;
    auto it = m_pendingScreenshotRequests.begin();
    for (; it != m_pendingScreenshotRequests.end(); ++it)
        if (it->second.uploadRequestId == uploadRequestId) break;
    if (it == m_pendingScreenshotRequests.end()) return;
    PendingScreenshotCommand &entry = it->second;
    if (!entry.notify.takeScreenshotInfo) entry.notify.takeScreenshotInfo = TX_webservice::KRTakeScreenshotInfo_s();
    int code = kAckNotDelivered;
    if (result == 0) {
        entry.notify.takeScreenshotInfo->fileIds.clear();
        entry.notify.takeScreenshotInfo->fileIds.push_back(fileReference);
        code = kAckUploaded;
    }
    if (m_pWebService)
        m_pWebService->RemoteCommandACK(entry.notify.notify_id, entry.notify.cmdEvent, code,
                                        *entry.notify.takeScreenshotInfo);
    m_pendingScreenshotRequests.erase(it);
}

bool KRCCommonService::ParseKRCoreFeatureAmendmentNotifyFrom(const Text &payload) {
    TX_webservice::ITXPayloadParser *parser = GetPayloadParser();
    if (!parser) return false;
    TX_webservice::KRRemoteCommandNotify_s notify;
    if (!parser->ParseRemoteCommandNotify(payload, notify)) return false;
    if (notify.cmdEvent == TX_webservice::kRemoteCommandCoreFeatureAmendment && notify.changedFeatureIds) {
        KRCValueNotification<std::set<Text>> notification("nnFeatureAmendmentReqChangeFeatureIDs");
        notification.SetValue(*notify.changedFeatureIds);
        KRCNotificationCenterManager::SharedInstance()
            ->GetNotificationCenter(kDefaultRoomCenterName)
            ->PostNotification(&notification);
        return true;
    }
    KRC_LOG_OBJ(4, this, "ParseKRCoreFeatureAmendmentNotifyFrom")
        << "Not valid KRCoreFeatureAmendmentNotify notification! notify_id = " << notify.notify_id;
    return false;
}

} // namespace KRC
