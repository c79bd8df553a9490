#include "ServiceComponents/MeetingWebinarHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingWebinarHelper::Initialize() { m_className = "CMeetingWebinarHelper"; }

void CMeetingWebinarHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingWebinarHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingWebinarHelper::RegisterSink(IMeetingWebinarHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingWebinarHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingWebinarHelper::DeregisterSink(IMeetingWebinarHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingWebinarHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
