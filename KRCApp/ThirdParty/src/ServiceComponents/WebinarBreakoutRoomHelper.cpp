#include "ServiceComponents/WebinarBreakoutRoomHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CWebinarBreakoutRoomHelper::Initialize() { m_className = "CWebinarBreakoutRoomHelper"; }

void CWebinarBreakoutRoomHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CWebinarBreakoutRoomHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CWebinarBreakoutRoomHelper::RegisterSink(IWebinarBreakoutRoomHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CWebinarBreakoutRoomHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::DeregisterSink(IWebinarBreakoutRoomHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CWebinarBreakoutRoomHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
