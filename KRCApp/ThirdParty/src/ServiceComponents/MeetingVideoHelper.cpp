#include "ServiceComponents/MeetingVideoHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingVideoHelper::Initialize() { m_className = "CMeetingVideoHelper"; }

void CMeetingVideoHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingVideoHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingVideoHelper::RegisterSink(IMeetingVideoHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingVideoHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingVideoHelper::DeregisterSink(IMeetingVideoHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingVideoHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
