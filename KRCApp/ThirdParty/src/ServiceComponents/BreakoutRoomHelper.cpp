#include "ServiceComponents/BreakoutRoomHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CBreakoutRoomHelper::Initialize() { m_className = "CBreakoutRoomHelper"; }

void CBreakoutRoomHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CBreakoutRoomHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CBreakoutRoomHelper::RegisterSink(IBreakoutRoomHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CBreakoutRoomHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CBreakoutRoomHelper::DeregisterSink(IBreakoutRoomHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CBreakoutRoomHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// Moving the room between breakout rooms is not carried by this SDK yet.
KRCSDKError CBreakoutRoomHelper::JoinBreakoutRoom(const std::string &) {
    return UnavailableOperation(m_className, "JoinBreakoutRoom");
}
KRCSDKError CBreakoutRoomHelper::LeaveBreakoutRoom() { return UnavailableOperation(m_className, "LeaveBreakoutRoom"); }

} // namespace KRCSDK
