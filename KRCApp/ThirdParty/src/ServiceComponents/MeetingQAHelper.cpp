#include "ServiceComponents/MeetingQAHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingQAHelper::Initialize() { m_className = "CMeetingQAHelper"; }

void CMeetingQAHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingQAHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

KRCSDKError CMeetingQAHelper::RegisterSink(IMeetingQAHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingQAHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingQAHelper::DeregisterSink(IMeetingQAHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingQAHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
