#pragma once
// Small records of in-meeting features that the meeting helpers pass on: the room's audio-control
// rights, content shared from a third-party service, a wall-view update, the NDI gallery grid and one
// reaction. Each is a plain value type.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCScreenLayoutRecords.h"

namespace KRC {

// Whether this room may ask for, be asked for, or holds control of a far-end participant's audio.
struct KRCAudioControlStatus {
    int32_t canIRequestAudioControl = 0;
    int32_t canBeRequestedAudioControl = 0;
    int32_t amIControllingAudio = 0;
};

// state: 1 sharing, 0 not.
struct KRCThirdPartyContentShareInfo {
    int32_t state = 0;
    int32_t isAvailable = 0;
};

// A wall-view change always carries the layout status; page status and thumbnail strip only when they came.
struct KRCUpdateWallviewNot {
    KRCVideoLayoutStatus videoLayoutStatus;
    Pmx::OptionalField<KRCVideoPageStatus> videoPageStatus;
    Pmx::OptionalField<KRCVideoThumbInfo> videoThumbInfo;
};

struct KRCGalleryGridSize {
    int32_t rows = 0;
    int32_t columns = 0;
};

// The emoji goes with an emoji's type, the feedback with a feedback's.
struct KRCReactionInfo {
    KRCReactionInfoType type = KRCReactionInfoTypeUnknown;
    Pmx::CStringT<char> emoji;
    KRCReactionFeedback feedback = KRCReactionFeedbackNone;
};

} // namespace KRC
