#pragma once
// Webinar features a room takes part in: the backstage with the join-flow preview, and the webinar
// breakout sessions (configuration, state, user changes, session notifications, the users request
// of one session room) with the short description of one breakout room.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCRoomDisplayRecords.h"

namespace KRC {

// The audio and video choices offered before joining.
struct KRCNewJoinFlowInfo {
    int32_t showVideo = 0;
    int32_t videoOn = 0;
    int32_t canTurnOnVideo = 0;
    int32_t showAudio = 0;
    int32_t audioOn = 0;
    int32_t canTurnOnAudio = 0;
};

struct KRCBackstageInfo {
    int32_t showWelcomeGuide = 0;
    KRCBackstageStatus status = KRCBackstageStatusUnknown;
    KRCNewJoinFlowInfo videoPreviewInfo;
    float webinarVolume = 0;
    int32_t isShowingWebinarLiveFeed = 0;
    int32_t canSwitchBetweenBackstageContentAndLiveFeed = 0;
    int32_t canPanelistMoveBetweenWebinarAndBackstage = 0;
    int32_t showVideoPreview = 0;
};

struct KRCBackstageNot {
    KRCBackstageInfo backstageInfo;
    KRCBackstageErrorType errorType = KRCBackstageErrorType(0);
    int32_t errorCode = 0;
};

// Times are 64-bit values as the room sends them.
struct KRCWebinarBOSessionConfig {
    int32_t isAllowBackToMainSession = 0;
    int32_t isNotifyMeWhenTimeIsUp = 0;
    int32_t isLetPanelistChooseRoom = 0;
    int32_t maxUserCountPerRoom = 0;
    int32_t isLetAttendeeChooseRoom = 0;
    int32_t isEnableAutoJoin = 0;
    Pmx::OptionalField<uint64_t> sessionScheduleTime;
    uint64_t defaultSessionScheduleTime = 0;
    Pmx::OptionalField<uint64_t> autoEndTime;
    uint64_t defaultAutoEndTime = 0;
    Pmx::OptionalField<uint64_t> sessionRemainingTime;
    Pmx::OptionalField<uint64_t> autoEndRemainingTime;
};

struct KRCWebinarBOSessionInfo {
    KRCWebinarBOSessionConfig config;
    KRCWebinarBOSessionStatus status = KRCWebinarBOSessionStatus(0);
    KRCWebinarBOSessionLocalState localState = KRCWebinarBOSessionLocalState(0);
};

// One user change in the webinar breakout sessions.
struct KRCWebinarBOUserChangeInfo {
    KRCWebinarBOUserUpdateEvent event = KRCWebinarBOUserUpdateEventUnknown;
    Pmx::OptionalField<int32_t> uniqueJoinIndex;
    Pmx::OptionalField<KRCParticipant> userItem;
    Pmx::OptionalField<int32_t> preUniqueJoinIndex;
};

// One breakout room.
struct KRCNewBOInfo {
    int32_t BORoomID = 0;
    Pmx::CStringT<char> name;
    int32_t userCount = 0;
};

struct KRCWebinarBOListRoomUsersMetaInfoReq {
    KRCWebinarBOParticipantsListAction action = KRCWebinarBOParticipantsListAction(0);
    int32_t roomID = 0;
};

struct KRCWebinarBOSessionNot {
    KRCWebinarBOSessionEvent event = KRCWebinarBOSessionEvent(0);
    Pmx::OptionalField<KRCWebinarBOSessionInfo> sessionInfo;
    std::vector<KRCNewBOInfo> newBORInfoList;
    Pmx::OptionalField<int32_t> isAttendeeAgreeJoinDisclaimer;
    Pmx::OptionalField<KRCNewBOInfo> targetRoom;
    Pmx::OptionalField<KRCNewBOInfo> fromRoom;
    Pmx::OptionalField<KRCWebinarBOSessionError> errorType;
    Pmx::OptionalField<int32_t> errorCode;
};

std::ostream &operator<<(std::ostream &os, const KRCNewJoinFlowInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCBackstageInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCBackstageNot &r);
std::ostream &operator<<(std::ostream &os, const KRCWebinarBOSessionConfig &r);
std::ostream &operator<<(std::ostream &os, const KRCWebinarBOSessionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCWebinarBOUserChangeInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCNewBOInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCWebinarBOListRoomUsersMetaInfoReq &r);
std::ostream &operator<<(std::ostream &os, const KRCWebinarBOSessionNot &r);

} // namespace KRC
