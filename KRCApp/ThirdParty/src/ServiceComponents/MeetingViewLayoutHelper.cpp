#include "ServiceComponents/MeetingViewLayoutHelper.h"

#include "KRCSDKLog.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

void CMeetingViewLayoutHelper::Initialize() { m_className = "CMeetingViewLayoutHelper"; }

void CMeetingViewLayoutHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingViewLayoutHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingViewLayoutHelper::RegisterSink(IMeetingViewLayoutHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingViewLayoutHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingViewLayoutHelper::DeregisterSink(IMeetingViewLayoutHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingViewLayoutHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The room's layout operations are not carried by this SDK yet.
KRCSDKError CMeetingViewLayoutHelper::UpdateVideoLayoutStyle(VideoLayoutStyle) {
    return UnavailableOperation(m_className, "UpdateVideoLayoutStyle");
}
KRCSDKError CMeetingViewLayoutHelper::TurnVideoPage(bool, PageVideoType) {
    return UnavailableOperation(m_className, "TurnVideoPage");
}
KRCSDKError CMeetingViewLayoutHelper::SelectGalleryGrid(unsigned int, unsigned int) {
    return UnavailableOperation(m_className, "SelectGalleryGrid");
}

} // namespace KRCSDK
