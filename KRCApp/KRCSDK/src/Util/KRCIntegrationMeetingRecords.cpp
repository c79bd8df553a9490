#include "Util/KRCIntegrationMeetingRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCIntegrationMeetingInfo &r) {
    static const char *const kStates[] = {"none",      "rejoining",     "joining",      "waiting room",
                                          "connected", "disconnecting", "disconnected", "need password"};
    os << "meeting type = " << StringFromKRCThirdPartyMeetingServiceProvider(r.serviceProvider.Get());
    if (r.meetingState && r.meetingState.Get() >= 0 && r.meetingState.Get() < 8)
        os << ", meeting state = " << kStates[r.meetingState.Get()];
    if (r.meetingTitle) os << ", meeting title = " << kDumpMask;
    if (r.meetingID) os << ", meeting ID length = " << r.meetingID.Get().GetLength();
    if (r.isAudioMuted) os << ", isAudioMuted = " << DumpBoolWord(r.isAudioMuted.Get());
    if (r.isVideoMuted) os << ", isVideoMuted = " << DumpBoolWord(r.isVideoMuted.Get());
    if (r.errorCode) os << ", errorCode = " << r.errorCode.Get();
    if (r.errorMessage) os << ", errorMessage = " << kDumpMask;
    if (r.correlationID) os << ", correlationID = " << r.correlationID.Get();
    if (r.hdmiContentShare) {
        const auto &share = r.hdmiContentShare.Get();
        os << ", isHDMIContentShareAvailable = " << DumpBoolWord(share.isHDMIContentShareAvailable);
        if (share.contentShareState == 0) os << ", contentShareState = inactive";
        if (share.contentShareState == 1) os << ", contentShareState = active";
        os << ", isHDMIConnected = " << DumpBoolWord(share.isHDMIConnected);
    }
    if (r.layout)
        os << ", layout: {"
           << " availableLayoutType = " << r.layout.Get().availableLayoutType
           << ", selectedLayoutType = " << r.layout.Get().selectedLayoutType << "}";
    return os << (r.supportCameraControl ? ", support camera control" : ", not support camera control");
}

std::ostream &operator<<(std::ostream &os, const KRCDisclaimerPrivacy &r) {
    os << "language = " << r.language << ", title length = " << r.title.GetLength()
       << ", message length = " << r.description.GetLength();
    if (r.options & kDisclaimerOptionExcludePrivacySection) os << ", exclude privacy section";
    if (r.options & kDisclaimerOptionHideLeaveMeeting) os << ", hide leave meeting";
    if (!r.linkUrl.IsEmpty())
        os << (r.linkText.IsEmpty() ? ", including linkUrl" : ", including linkUrl and linkText.");
    else if (!r.linkText.IsEmpty())
        os << ", including linkText";
    return os << r.linkUrl;
}

} // namespace KRC
