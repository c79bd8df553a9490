#include "ServiceComponents/CloudWhiteboardHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CCloudWhiteboardHelper::Initialize() { m_className = "CCloudWhiteboardHelper"; }

void CCloudWhiteboardHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CCloudWhiteboardHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CCloudWhiteboardHelper::RegisterSink(ICloudWhiteboardHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CCloudWhiteboardHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CCloudWhiteboardHelper::DeregisterSink(ICloudWhiteboardHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CCloudWhiteboardHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
