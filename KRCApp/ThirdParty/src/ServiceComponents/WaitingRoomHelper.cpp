#include "ServiceComponents/WaitingRoomHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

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

// The room's waiting-room operations are not carried by this SDK yet.
KRCSDKError CWaitingRoomHelper::PutUsersIntoMeeting(std::vector<int>) {
    return UnavailableOperation(m_className, "PutUsersIntoMeeting");
}
KRCSDKError CWaitingRoomHelper::PutUsersIntoWaitingRoom(std::vector<int>) {
    return UnavailableOperation(m_className, "PutUsersIntoWaitingRoom");
}
KRCSDKError CWaitingRoomHelper::PutAllUsersIntoMeeting() {
    return UnavailableOperation(m_className, "PutAllUsersIntoMeeting");
}
KRCSDKError CWaitingRoomHelper::EnableWaitingRoomOnEntry(bool) {
    return UnavailableOperation(m_className, "EnableWaitingRoomOnEntry");
}

} // namespace KRCSDK
