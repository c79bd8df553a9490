#include "ServiceComponents/MeetingAudioHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CMeetingAudioHelper::Initialize() { m_className = "CMeetingAudioHelper"; }

void CMeetingAudioHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingAudioHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingAudioHelper::RegisterSink(IMeetingAudioHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingAudioHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingAudioHelper::DeregisterSink(IMeetingAudioHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingAudioHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's audio operations are not carried by this SDK yet.
KRCSDKError CMeetingAudioHelper::UpdateMyAudioStatus(bool) {
    return UnavailableOperation(m_className, "UpdateMyAudioStatus");
}
KRCSDKError CMeetingAudioHelper::MuteUserAudio(int, bool) { return UnavailableOperation(m_className, "MuteUserAudio"); }
KRCSDKError CMeetingAudioHelper::MuteAllAudios(bool) { return UnavailableOperation(m_className, "MuteAllAudios"); }
KRCSDKError CMeetingAudioHelper::AllowAttendeesUnmuteThemselves(bool) {
    return UnavailableOperation(m_className, "AllowAttendeesUnmuteThemselves");
}

} // namespace KRCSDK
