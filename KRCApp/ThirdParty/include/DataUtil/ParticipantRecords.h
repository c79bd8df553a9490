#pragma once
// Public records of the people and places of a running meeting: participants with their state,
// interpretation languages, breakout rooms, smart-tag users, screen pin states, slide control and recording
// requests. Identity fields carry external ids only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DataUtil/StatusRecords.h"

namespace KRCSDK {

struct InterpretLanguageInfo {
    int32_t language = -1;
    std::string languageID;
    std::string displayName;
    std::string iconContent;
};

struct BreakoutRoomStatus {
    std::string breakoutID;
    int32_t userStatus = -1; // 1 main session, 2 breakout room, 3 leaving
    bool supportsForceJoinAndLeave = false;
    bool supportsSelfChooseRoom = false;
    bool supportsCohostStartAndStop = false;
    bool supportsMoveToMainSession = false;
    bool isBreakoutRoomUser = false;
};

struct BreakoutRoomInfo {
    std::string sessionBID; // empty: the main session
    std::string sessionName;
};

struct SmartTagUser {
    int32_t tagID = -1;
    std::string name;
    std::string avatarUrl;
    std::string avatarData; // image bytes
    int32_t bindNodeId = 0;
    std::string bindEmail;
    std::string bindJid; // external id
    std::string defaultName;
};

struct MeetingParticipant {
    int32_t userID = 0;
    std::string userGuid;
    int32_t userType = 0;
    std::string userName;
    std::string pronouns;
    std::string avatarUrl;
    bool isMyself = false;
    bool isHost = false;
    bool isOriginalOrAltHost = false;
    bool isCohost = false;
    bool isGuest = false;
    bool isViewOnlyUser = false;
    bool isViewOnlyUserCanTalk = false;
    bool canRecord = false;
    bool isRecording = false;
    bool hostControlFlag = false;
    bool isInSilentMode = false;
    bool isLeavingSilentMode = false;
    AudioStatus audioStatus;
    VideoStatus videoStatus;
    CameraControlStatus cameraControlStatus;
    HandStatus handStatus;
    std::string reactionEmoji;
    int32_t reactionFeedback = 0; // ReactionFeedback
    bool isInterpreter = false;
    InterpretLanguageInfo activeLanguage;
    bool roomUserFlag = false;
    bool isVirtualAssistant = false;
    bool isCompanionModeUser = false;
    bool isCompanionKRUser = false;
    BreakoutRoomStatus breakoutRoomStatus;
    bool extraRoomUserFlag = false;
    bool isSupportGreenRoom = false;
    bool isInGreenRoom = false;
    bool isJoiningGreenRoom = false;
    std::vector<SmartTagUser> smartNameTagUsers;
    std::vector<SmartTagUser> smartSpeakerTagUsers;
    int32_t uniqueJoinIndex = 0;
    std::string webinarBOAssignedRoomID;
    std::string webinarBOJoinedRoomID;
    int32_t webinarBOUserStatus = -1; // WebinarBOUserStatus; -1 outside webinar breakout sessions
    std::string attendeeJid;          // external id
    bool canIRequestAudioControl = false;
    bool canBeRequestedAudioControl = false;
    bool amIControllingAudio = false;
};

struct ScreenStatusForPin {
    int32_t screenIndex = 0;
    bool canBePinned = false;
    std::vector<int32_t> pinnedUserIDs;
    int32_t screenLayout = 0;
    int32_t pinnedShareSourceID = 0;
    int32_t pinType = -1;
    std::vector<int32_t> pinTypes;
    bool canPinShare = false;
    int32_t canNotPinShareReason = 1;
    bool isKRW = false;
    bool isThumbnailScreen = false;
    int32_t pinnedShareUserID = 0;
};

struct SlideControlInfo {
    int32_t userID = 0;
    std::string userName;
    int32_t shareSourceID = 0;
};

// A participant asks the room to record. recordingType: 0 local, 1 cloud, -1 any other kind.
struct RecordingRequestInfo {
    int32_t recordingType = -1;
    std::string senderName;
};

} // namespace KRCSDK
