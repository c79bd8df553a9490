#include "ServiceComponents/MeetingReactionEmojiHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

void CMeetingReactionEmojiHelper::Initialize() { m_className = "CMeetingReactionEmojiHelper"; }

void CMeetingReactionEmojiHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingReactionEmojiHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingReactionEmojiHelper::RegisterSink(IMeetingReactionEmojiHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingReactionEmojiHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReactionEmojiHelper::DeregisterSink(IMeetingReactionEmojiHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingReactionEmojiHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
