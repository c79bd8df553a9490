#include "ServiceComponents/MeetingPollingHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingPollingHelper::Initialize() { m_className = "CMeetingPollingHelper"; }

void CMeetingPollingHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingPollingHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

void CMeetingPollingHelper::OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &,
                                                  unsigned int result) {
    KRC_TP_OP_LOG(2, "OnDownloadingFinished")
        << m_className << " not issued here, requestID length:" << requestID.length() << ", result:" << result << " ";
}

KRCSDKError CMeetingPollingHelper::RegisterSink(IMeetingPollingHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingPollingHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingPollingHelper::DeregisterSink(IMeetingPollingHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingPollingHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
