#include "ServiceComponents/ThirdPartyMeetingHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CThirdPartyMeetingHelper::Initialize() { m_className = "CThirdPartyMeetingHelper"; }

void CThirdPartyMeetingHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CThirdPartyMeetingHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CThirdPartyMeetingHelper::RegisterSink(IThirdPartyMeetingHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CThirdPartyMeetingHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CThirdPartyMeetingHelper::DeregisterSink(IThirdPartyMeetingHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CThirdPartyMeetingHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
