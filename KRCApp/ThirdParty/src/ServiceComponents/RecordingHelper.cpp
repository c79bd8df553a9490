#include "ServiceComponents/RecordingHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CRecordingHelper::Initialize() { m_className = "CRecordingHelper"; }

void CRecordingHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CRecordingHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

KRCSDKError CRecordingHelper::RegisterSink(IRecordingHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CRecordingHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CRecordingHelper::DeregisterSink(IRecordingHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CRecordingHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
