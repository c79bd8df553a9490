#include "ServiceComponents/MeetingChatHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CMeetingChatHelper::Initialize() { m_className = "CMeetingChatHelper"; }

void CMeetingChatHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingChatHelper::CleanupMeetingData() { KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking "; }

KRCSDKError CMeetingChatHelper::RegisterSink(IMeetingChatHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingChatHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingChatHelper::DeregisterSink(IMeetingChatHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingChatHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's chat operations are not carried by this SDK yet.
KRCSDKError CMeetingChatHelper::IsNewChatExperience(bool &) {
    return UnavailableOperation(m_className, "IsNewChatExperience");
}
KRCSDKError CMeetingChatHelper::SendNewChatMessage(const std::string &, int, MeetingChatMSGSendToType,
                                                   const std::string &) {
    return UnavailableOperation(m_className, "SendNewChatMessage");
}
KRCSDKError CMeetingChatHelper::SendChatMessage(int, MeetingChatMSGSendToType, const std::string &) {
    return UnavailableOperation(m_className, "SendChatMessage");
}

} // namespace KRCSDK
