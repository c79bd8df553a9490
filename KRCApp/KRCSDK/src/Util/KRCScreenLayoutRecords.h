#pragma once
// What the room's meeting screens show and what the operator may change there: each screen's layout
// and layout choices, the gallery paging, the self-view thumbnail, and the thumbnail-position texts.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/OptionalField.h>

#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCSharingEnums.h"

namespace KRC {

enum KRCThumbnailsPositionType : int32_t {
    KRCThumbnailsPositionTypeNone = -1,
    KRCThumbnailsPositionTypeBottom = 0,
    KRCThumbnailsPositionTypeTop = 1,
    KRCThumbnailsPositionTypeUnknown = 255,
};
// "bottom", "top", "unknown", "none"; any other value writes nothing.
std::ostream &operator<<(std::ostream &os, KRCThumbnailsPositionType value);

// One layout the operator may pick on one screen.
struct KRCScreenLayoutCtrlInfo {
    KRCScreenLayout layout = KRCScreenLayout(0);
    int32_t enable = 0;
    int32_t visible = 0;
};

// One meeting screen.
struct KRCScreenLayoutInfo {
    KRCMeetingScreen index = KRCMeetingScreenUnknown;
    KRCScreenLayout layout = KRCScreenLayoutNone;
    std::vector<KRCScreenLayoutCtrlInfo> ctrlInfos;
};

struct KRCScreenLayoutStatus {
    int32_t canShowShareContentOnly = 0;
    int32_t isInShareContentOnly = 0;
    int32_t canAdjustFloatingVideo = 0;
    int32_t canSwitchFloatingShareContent = 0;
    int32_t isInFloatingShareContent = 0;
    int32_t isShowAudioParticipantsOptionVisible = 0;
    int32_t isMyScreenVideoOptionVisible = 0;
    std::vector<KRCScreenLayoutInfo> screenLayoutInfos;
};

struct KRCVideoPageStatus {
    int32_t isInFirstPage = 0;
    int32_t isInLastPage = 0;
    KRCPageVideoType canTurnOnVideo = KRCPageVideoType(0);
    int32_t videoCountInCurrentPage = 0;
};

// The self-view thumbnail.
struct KRCVideoThumbInfo {
    int32_t isSupported = 0;
    KRCVideoThumbPosition position = KRCVideoThumbPosition(0);
    KRCVideoThumbSize size = KRCVideoThumbSize(0);
    Pmx::OptionalField<KRCVideoPageStatus> videoPageStatus;
    int32_t isThumbnailOnTop = 0;
};

struct KRCScreenLayoutControlNOT {
    KRCScreenLayoutStatus screenLayoutStatus;
    Pmx::OptionalField<KRCVideoPageStatus> videoPageStatus;
    Pmx::OptionalField<KRCVideoThumbInfo> videoThumbInfo;
};

std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutCtrlInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCVideoPageStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCVideoThumbInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCScreenLayoutControlNOT &r);

} // namespace KRC
