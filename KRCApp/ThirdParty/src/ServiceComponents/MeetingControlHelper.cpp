#include "ServiceComponents/MeetingControlHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingControlHelper::Initialize() { m_className = "CMeetingControlHelper"; }

void CMeetingControlHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingControlHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingControlHelper::RegisterSink(IMeetingControlHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingControlHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingControlHelper::DeregisterSink(IMeetingControlHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingControlHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
