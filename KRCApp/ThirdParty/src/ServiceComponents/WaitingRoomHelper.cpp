#include "ServiceComponents/WaitingRoomHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CWaitingRoomHelper::Initialize() { m_className = "CWaitingRoomHelper"; }

void CWaitingRoomHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CWaitingRoomHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

KRCSDKError CWaitingRoomHelper::RegisterSink(IWaitingRoomHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CWaitingRoomHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CWaitingRoomHelper::DeregisterSink(IWaitingRoomHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CWaitingRoomHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
