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
    bool enable = false;
    int32_t visible = 0;
};

// One meeting screen.
struct KRCScreenLayoutInfo {
    KRCMeetingScreen index = KRCMeetingScreen(0);
    KRCScreenLayout layout = KRCScreenLayout(0);
    std::vector<KRCScreenLayoutCtrlInfo> ctrlInfos;
};

struct KRCScreenLayoutStatus {
    bool canShowShareContentOnly = false;
    int32_t isInShareContentOnly = 0;
    bool canAdjustFloatingVideo = false;
    bool canSwitchFloatingShareContent = false;
    bool isInFloatingShareContent = false;
    bool isShowAudioParticipantsOptionVisible = false;
    bool isMyScreenVideoOptionVisible = false;
    std::vector<KRCScreenLayoutInfo> screenLayoutInfos;
};

struct KRCVideoPageStatus {
    bool isInFirstPage = false;
    bool isInLastPage = false;
    KRCPageVideoType canTurnOnVideo = KRCPageVideoType(0);
    int32_t videoCountInCurrentPage = 0;
};

// The self-view thumbnail.
struct KRCVideoThumbInfo {
    bool isSupported = false;
    KRCVideoThumbPosition position = KRCVideoThumbPosition(0);
    KRCVideoThumbSize size = KRCVideoThumbSize(0);
    Pmx::OptionalField<KRCVideoPageStatus> videoPageStatus;
    bool isThumbnailOnTop = false;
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
