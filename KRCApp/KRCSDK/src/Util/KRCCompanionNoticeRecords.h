#pragma once
// What the room tells a companion device about itself: prompts, the sharing key, the connected
// meeting clients, a consent answered on a companion room and the cloud whiteboard status sent back.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionRecords.h"

namespace KRC {

// 0 the meeting cannot start, 1 the host does not allow to mute.
struct KRCCompanionKRPromptNot {
    int32_t notifyType = 0;
};

// The key never reaches the log.
struct KRCSharingKeyUpdateNot {
    Pmx::CStringT<char> sharingKey;
};

struct KRCKMCConnectionsUpdateNot {
    std::vector<KRCKMCInfo> kmcInfos;
};

enum KRCCompanionKRConsentType : int32_t {
    KRCCompanionKRConsentTypeUnknown = -1,
    KRCCompanionKRConsentTypeLiveStreaming = 0,
    KRCCompanionKRConsentTypeArchiving = 1,
    KRCCompanionKRConsentTypeRecordAttendee = 2,
    KRCCompanionKRConsentTypeMeetingSummary = 3,
    KRCCompanionKRConsentTypeMeetingQuery = 4,
    KRCCompanionKRConsentTypeVeritorPlus = 5,
};

struct KRCCompanionKRConsentNot {
    KRCCompanionKRConsentType consentType = KRCCompanionKRConsentTypeUnknown;
    bool isAgreed = false;
};

// The cloud whiteboard state a companion device reports to the room.
struct KRCCloudWhiteboardNot {
    KRCCloudWhiteboardStatus status;
};

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRPromptNot &r);
std::ostream &operator<<(std::ostream &os, const KRCSharingKeyUpdateNot &r);
std::ostream &operator<<(std::ostream &os, const KRCKMCConnectionsUpdateNot &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRConsentNot &r);
std::ostream &operator<<(std::ostream &os, const KRCCloudWhiteboardNot &r);

} // namespace KRC
