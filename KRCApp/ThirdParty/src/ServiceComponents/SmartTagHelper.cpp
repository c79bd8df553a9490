#include "ServiceComponents/SmartTagHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CSmartTagHelper::Initialize() { m_className = "CSmartTagHelper"; }

void CSmartTagHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CSmartTagHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

KRCSDKError CSmartTagHelper::RegisterSink(ISmartTagHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CSmartTagHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::DeregisterSink(ISmartTagHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CSmartTagHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
