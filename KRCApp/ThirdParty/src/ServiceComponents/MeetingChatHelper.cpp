#include "ServiceComponents/MeetingChatHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingChatHelper::Initialize() { m_className = "CMeetingChatHelper"; }

void CMeetingChatHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingChatHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

KRCSDKError CMeetingChatHelper::RegisterSink(IMeetingChatHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingChatHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingChatHelper::DeregisterSink(IMeetingChatHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingChatHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
