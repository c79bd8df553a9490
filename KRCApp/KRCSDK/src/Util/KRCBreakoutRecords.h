#pragma once
// In-meeting records of breakout rooms, language interpretation, reaction statistics and the
// meeting's event-platform setting.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

// The breakout session of the meeting. status: -1 unknown, 1 edit, 2 started, 3 stopping, 4 ended;
// userStatus: -1 unknown, 1 in main session, 2 in breakout room, 3 leaving.
struct KRCBreakoutSessionInfo {
    Pmx::CStringT<char> breakoutID;
    Pmx::CStringT<char> breakoutName;
    int32_t status = -1;
    int32_t userStatus = -1;
    bool autoJoin = false;          // participants are moved automatically
    bool backToMainSession = false; // participants may return to the main session
    Pmx::OptionalField<int64_t> sessionRemainingTime;
    Pmx::OptionalField<int64_t> sessionScheduleTime;
    Pmx::OptionalField<int64_t> autoEndTime;
    bool notifyWhenTimeIsUp = false;
    Pmx::OptionalField<int64_t> autoEndRemainingTime;
    bool letParticipantsChooseRoom = false;
    bool preAssign = false;
    uint32_t maxRoomCount = 0;
    int64_t defaultSessionScheduleTime = 0;
    int64_t defaultAutoEndTime = 0;
};

// One breakout room with the identifiers of the participants assigned to it.
struct KRCBreakoutRoomInfo {
    Pmx::CStringT<char> breakoutID;
    Pmx::CStringT<char> breakoutName;
    std::vector<Pmx::CStringT<char>> userGuids;
};

// The room's answer to a breakout-session request. action: 1 join, 2 leave, 3 ask for help, 4 close, 5 open,
// 6 create, 7 answer a call for help, 8 recover the pre-assignment, 9 close the edit view, 0 any other.
struct KRCBreakoutSessionRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t action = 0;
};

// The room's own view of breakout rooms. userStatus as in the session info (1-3).
struct KRCBreakoutRoomStatus {
    Pmx::CStringT<char> breakoutID;
    uint32_t userStatus = 0;
    int32_t supportForceJoinAndLeave = 0;
    int32_t supportSelfChooseRoom = 0;
    int32_t supportCohostStartAndStop = 0;
    int32_t supportTGMoveToMainSession = 0;
    int32_t isValidBreakoutRoomUser = 0;
};

// One interpretation language; language is -1 while unset.
struct KRCInterpretLanguageInfo {
    int32_t language = -1;
    Pmx::CStringT<char> languageID;
    Pmx::CStringT<char> displayName;
    Pmx::CStringT<char> iconContent;
};

// The meeting's interpretation languages. No dump of its own: the caption parser logs the parts.
struct KRCInterpretLanguageInfoList {
    int32_t isAvailable = 0;
    std::vector<KRCInterpretLanguageInfo> availableLanguages;
    KRCInterpretLanguageInfo activeLanguage; // code -1 and empty texts when the room names none
    int32_t isOriginalAudioMuted = 0;
};

// How often one reaction was given. type: 0 unknown, 1 emoji, 2 feedback. feedback: 0 none, 1 hand,
// 2 yes, 3 no, 4 speed up, 5 slow down, 6 away.
struct KRCEachReactionStatisticsInfo {
    int32_t type = 0;
    Pmx::CStringT<char> emoji;
    uint32_t feedback = 0;
    uint32_t count = 0;
};

// The meeting's event-platform setting.
struct KRCRoDoruEventSetting {
    Pmx::CStringT<char> detailLink;
};

std::ostream &operator<<(std::ostream &os, const KRCBreakoutSessionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCBreakoutRoomInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCBreakoutRoomStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCInterpretLanguageInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCEachReactionStatisticsInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCRoDoruEventSetting &r);

} // namespace KRC
