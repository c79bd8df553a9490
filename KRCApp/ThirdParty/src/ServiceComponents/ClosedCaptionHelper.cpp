#include "ServiceComponents/ClosedCaptionHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CClosedCaptionHelper::Initialize() { m_className = "CClosedCaptionHelper"; }

void CClosedCaptionHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CClosedCaptionHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CClosedCaptionHelper::RegisterSink(IClosedCaptionHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CClosedCaptionHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CClosedCaptionHelper::DeregisterSink(IClosedCaptionHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CClosedCaptionHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
