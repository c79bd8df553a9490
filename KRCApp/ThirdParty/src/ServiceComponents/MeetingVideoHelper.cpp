#include "ServiceComponents/MeetingVideoHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CMeetingVideoHelper::Initialize() { m_className = "CMeetingVideoHelper"; }

void CMeetingVideoHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingVideoHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingVideoHelper::RegisterSink(IMeetingVideoHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingVideoHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingVideoHelper::DeregisterSink(IMeetingVideoHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingVideoHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's video operations are not carried by this SDK yet.
KRCSDKError CMeetingVideoHelper::UpdateMyVideo(bool) { return UnavailableOperation(m_className, "UpdateMyVideo"); }
KRCSDKError CMeetingVideoHelper::MuteUserVideo(int, bool) { return UnavailableOperation(m_className, "MuteUserVideo"); }
KRCSDKError CMeetingVideoHelper::PinUserOnScreen(int, int) {
    return UnavailableOperation(m_className, "PinUserOnScreen");
}
KRCSDKError CMeetingVideoHelper::AddPinUserOnScreen(int, int) {
    return UnavailableOperation(m_className, "AddPinUserOnScreen");
}
KRCSDKError CMeetingVideoHelper::UnpinUserFromScreen(int, int) {
    return UnavailableOperation(m_className, "UnpinUserFromScreen");
}
KRCSDKError CMeetingVideoHelper::RemoveAllPinUsers() { return UnavailableOperation(m_className, "RemoveAllPinUsers"); }
KRCSDKError CMeetingVideoHelper::SpotlightUser(int) { return UnavailableOperation(m_className, "SpotlightUser"); }
KRCSDKError CMeetingVideoHelper::AddSpotlightUser(int) { return UnavailableOperation(m_className, "AddSpotlightUser"); }
KRCSDKError CMeetingVideoHelper::CancelSpotlightUser(int) {
    return UnavailableOperation(m_className, "CancelSpotlightUser");
}
KRCSDKError CMeetingVideoHelper::RemoveAllSpotlightUsers() {
    return UnavailableOperation(m_className, "RemoveAllSpotlightUsers");
}

} // namespace KRCSDK
