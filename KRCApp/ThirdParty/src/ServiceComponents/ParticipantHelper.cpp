#include "ServiceComponents/ParticipantHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CParticipantHelper::Initialize() { m_className = "CParticipantHelper"; }

void CParticipantHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CParticipantHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

void CParticipantHelper::OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &,
                                               unsigned int result) {
    KRC_TP_OP_LOG(2, "OnDownloadingFinished")
        << m_className << " not issued here, requestID length:" << requestID.length() << ", result:" << result << " ";
}

KRCSDKError CParticipantHelper::RegisterSink(IParticipantHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CParticipantHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CParticipantHelper::DeregisterSink(IParticipantHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CParticipantHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's participant operations are not carried by this SDK yet.
KRCSDKError CParticipantHelper::GetParticipantsInMeeting(std::vector<MeetingParticipant> &, ConfSessionType) {
    return UnavailableOperation(m_className, "GetParticipantsInMeeting");
}
KRCSDKError CParticipantHelper::GetVirtualParticipantsInMeeting(std::vector<MeetingParticipant> &, ConfSessionType) {
    return UnavailableOperation(m_className, "GetVirtualParticipantsInMeeting");
}
KRCSDKError CParticipantHelper::AssignHost(int) { return UnavailableOperation(m_className, "AssignHost"); }
KRCSDKError CParticipantHelper::AssignCohost(int, bool) { return UnavailableOperation(m_className, "AssignCohost"); }
KRCSDKError CParticipantHelper::ClaimHost(const std::string &) {
    return UnavailableOperation(m_className, "ClaimHost");
}
KRCSDKError CParticipantHelper::RenameUser(int, const std::string &) {
    return UnavailableOperation(m_className, "RenameUser");
}
KRCSDKError CParticipantHelper::RaiseHand(bool) { return UnavailableOperation(m_className, "RaiseHand"); }
KRCSDKError CParticipantHelper::LowerUserHand(int) { return UnavailableOperation(m_className, "LowerUserHand"); }
KRCSDKError CParticipantHelper::LowerAllHands() { return UnavailableOperation(m_className, "LowerAllHands"); }
KRCSDKError CParticipantHelper::ExpelUsers(const std::vector<int> &) {
    return UnavailableOperation(m_className, "ExpelUsers");
}

} // namespace KRCSDK
