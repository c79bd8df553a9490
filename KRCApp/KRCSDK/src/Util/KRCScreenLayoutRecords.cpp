#include "Util/KRCScreenLayoutRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, KRCThumbnailsPositionType value) {
    switch (value) {
    case KRCThumbnailsPositionTypeBottom:
        return os << "bottom";
    case KRCThumbnailsPositionTypeTop:
        return os << "top";
    case KRCThumbnailsPositionTypeUnknown:
        return os << "unknown";
    case KRCThumbnailsPositionTypeNone:
        return os << "none";
    }
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutCtrlInfo &r) {
    return os << "ScreenLayoutCtrlInfo: [layout = " << StringFromKRCScreenLayout(r.layout)
              << ", enable = " << DumpBoolWord(r.enable) << ", visible = " << DumpBoolWord(r.visible) << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutInfo &r) {
    os << "ScreenLayoutInfo: [index = " << StringFromKRCMeetingScreen(r.index)
       << ", layout = " << StringFromKRCScreenLayout(r.layout);
    for (const auto &ctrl : r.ctrlInfos)
        os << ", " << ctrl;
    return os << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutStatus &r) {
    os << "ScreenLayoutStatus: [canShowShareContentOnly = " << DumpBoolWord(r.canShowShareContentOnly)
       << ", isInShareContentOnly = " << DumpBoolWord(r.isInShareContentOnly)
       << ", canAdjustFloatingVideo = " << DumpBoolWord(r.canAdjustFloatingVideo)
       << ", canSwitchFloatingShareContent = " << DumpBoolWord(r.canSwitchFloatingShareContent)
       << ", isInFloatingShareContent = " << DumpBoolWord(r.isInFloatingShareContent)
       << ", isShowAudioParticipantsOptionVisible = " << DumpBoolWord(r.isShowAudioParticipantsOptionVisible)
       << ", isMyScreenVideoOptionVisible = " << DumpBoolWord(r.isMyScreenVideoOptionVisible);
    for (const auto &screen : r.screenLayoutInfos)
        os << ", " << screen;
    return os << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCVideoPageStatus &r) {
    return os << "isInFirstPage = " << DumpBoolWord(r.isInFirstPage)
              << ", isInLastPage = " << DumpBoolWord(r.isInLastPage)
              << ", canTurnOnVideo = " << StringFromKRCPageVideoType(r.canTurnOnVideo)
              << ", videoCountInCurrentPage = " << r.videoCountInCurrentPage;
}

std::ostream &operator<<(std::ostream &os, const KRCVideoThumbInfo &r) {
    os << "VideoThumbInfo: [isSupported = " << DumpBoolWord(r.isSupported)
       << ", position = " << StringFromVideoThumbPosition(r.position) << ", size = " << StringFromVideoThubmSize(r.size)
       << ", isThumbnailOnTop = " << DumpBoolWord(r.isThumbnailOnTop);
    if (r.videoPageStatus) os << ", " << r.videoPageStatus.Get();
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutControlNOT &r) {
    os << r.screenLayoutStatus;
    if (r.videoPageStatus) os << ", " << r.videoPageStatus.Get();
    if (r.videoThumbInfo) os << ", " << r.videoThumbInfo.Get();
    return os;
}

} // namespace KRC
