#include "ServiceComponents/ParticipantHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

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

} // namespace KRCSDK
