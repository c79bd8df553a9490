#include "ServiceComponents/MeetingShareHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CMeetingShareHelper::Initialize() { m_className = "CMeetingShareHelper"; }

void CMeetingShareHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingShareHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingShareHelper::RegisterSink(IMeetingShareHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingShareHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingShareHelper::DeregisterSink(IMeetingShareHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingShareHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's sharing operations are not carried by this SDK yet.
KRCSDKError CMeetingShareHelper::ShareBlackMagic(bool, bool) {
    return UnavailableOperation(m_className, "ShareBlackMagic");
}
KRCSDKError CMeetingShareHelper::ShareCamera(bool, const std::string &) {
    return UnavailableOperation(m_className, "ShareCamera");
}
KRCSDKError CMeetingShareHelper::StopSharing() { return UnavailableOperation(m_className, "StopSharing"); }

} // namespace KRCSDK
