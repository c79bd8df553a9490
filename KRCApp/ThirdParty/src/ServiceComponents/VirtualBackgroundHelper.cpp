#include "ServiceComponents/VirtualBackgroundHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CVirtualBackgroundHelper::Initialize() { m_className = "CVirtualBackgroundHelper"; }

void CVirtualBackgroundHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CVirtualBackgroundHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

void CVirtualBackgroundHelper::OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &,
                                                     unsigned int result) {
    KRC_TP_OP_LOG(2, "OnDownloadingFinished")
        << m_className << " not issued here, requestID length:" << requestID.length() << ", result:" << result << " ";
}

KRCSDKError CVirtualBackgroundHelper::RegisterSink(IVirtualBackgroundHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CVirtualBackgroundHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CVirtualBackgroundHelper::DeregisterSink(IVirtualBackgroundHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CVirtualBackgroundHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's background selection is not carried by this SDK yet.
KRCSDKError CVirtualBackgroundHelper::SelectVirtualBackground(const std::string &) {
    return UnavailableOperation(m_className, "SelectVirtualBackground");
}

} // namespace KRCSDK
