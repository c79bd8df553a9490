#pragma once
// Records the companion service hands to its sinks that no other core record covers: sharing
// instruction answers, webinar info, the room whiteboard device's sharing action, the room's usage
// data collection identity, participant list answers, breakout session notices, share sources,
// cloud whiteboard sources and the silent-mode (waiting room) notice.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingInitInfos.h"
#include "Util/KRCPTInitInfos.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCSharingEnums.h"
#include "Util/KRCSharingRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace KRC {

// The room's answer to a sharing-instruction toggle.
struct KRCToggleShareInstructionRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t isShowInstruction = 0;
    KRCSharingInstructionDisplayState instructionType = KRCSharingInstructionDisplayStateNone;
    int32_t switchToNormalMeeting = 0;
};

struct KRCWebinarInfo {
    int32_t isViewOnlyCanTalk = 0; // view-only attendees may talk: 1, else 0
};

// The room asks its whiteboard device to start (1) or stop (0) sending its share.
struct KRCSendSharingActionReq {
    int32_t isSending = 0;
};

// The room's usage-data collection identity from its init snapshot. The hash seed is a secret:
// it is passed on unchanged and never logged.
struct KRCKRPAAPInfo {
    Pmx::CStringT<char> hashSeed;
    Pmx::OptionalField<KRCPAAPCollectionOption> loginCollectionOption;
    Pmx::OptionalField<KRCPAAPDeviceInfo> deviceInfo;
};

struct KRCListParticipantsRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    KRCParticipantsInfo participantsInfo;
    int32_t forLeftParticipants = 0; // the page lists participants who have left
};

struct KRCBreakoutSessionNot {
    Pmx::OptionalField<KRCBreakoutSessionInfo> sessionInfo;
    Pmx::OptionalField<int32_t> event;      // 0 to 10
    Pmx::OptionalField<int32_t> helpResult; // 0 accept, 1 busy, 2 ignore, 3 no send, -1 unknown
    std::vector<KRCBreakoutRoomInfo> roomInfoList;
    Pmx::OptionalField<KRCParticipant> operatorUser;
};

struct KRCShareSourceNot {
    std::vector<KRCShareSource> shareSources;
    std::vector<KRCShareSource> krwShareSources; // the room whiteboard device's sources
};

struct KRCAllCloudWhiteboardSourcesNot {
    std::vector<KRCCloudWhiteboardSource> sources; // in wire order
};

struct KRCMTInSilentModeNot {
    bool isInSilentMode = false;
    bool silentModeForNoHost = false; // no host has joined yet
    Pmx::OptionalField<KRCMeetingInitInfos> meetingInitInfo; // the meeting's snapshot, when it came and converted
    bool isPutInByManual = false;
    Pmx::OptionalField<KRCNewJoinFlowInfo> newJoinFlowInfo;
};

} // namespace KRC
