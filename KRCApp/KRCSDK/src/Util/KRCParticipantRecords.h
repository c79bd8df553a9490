#pragma once
// A person or device in the meeting of a paired room, and the small records that travel with it:
// raised hand, webinar-breakout place, participant counts, a participant-list delivery and the
// host's mute notifications; with the audio-type, hand skin-tone and far-end audio control texts.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/IKRCParticipant.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCameraControlStatus.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCOutOfLineField.h"

namespace KRC {

// The pages the controller asks a room for: participants (of every list) 50 at a time, webinar attendees 100. A page
// the room sends, or the first page its snapshots carry, holds no more.
constexpr int kParticipantPageSize = 50;
constexpr int kAttendeePageSize = 100;
// A received page is decoded with no more than its first kPageEntriesDecoded entries (the rest are cut from the
// message before it is decoded): room for repeats, which a page skips, well past the largest page asked for.
constexpr int kPageEntriesDecoded = 10 * kAttendeePageSize;

enum KRCHandSkinTone : int32_t {
    KRCHandSkinToneUnknown = 0,
    KRCHandSkinTone1 = 1,
    KRCHandSkinTone2 = 2,
    KRCHandSkinTone3 = 3,
    KRCHandSkinTone4 = 4,
    KRCHandSkinTone5 = 5,
    KRCHandSkinTone6 = 6,
};

enum KRCFarEndAudioControlNotiType : int32_t {
    KRCFarEndAudioControlNotiTypeNone = 0,
    KRCFarEndAudioControlNotiTypeApprove = 1,
    KRCFarEndAudioControlNotiTypeDecline = 2,
    KRCFarEndAudioControlNotiTypeTakeOver = 3,
    KRCFarEndAudioControlNotiTypeUnmuteDisabledByHost = 4,
    KRCFarEndAudioControlNotiTypeInitDeviceInfo = 5,
    KRCFarEndAudioControlNotiTypeMicListChanged = 6,
    KRCFarEndAudioControlNotiTypeSpeakerListChanged = 7,
    KRCFarEndAudioControlNotiTypeCurMicChanged = 8,
    KRCFarEndAudioControlNotiTypeCurSpeakerChanged = 9,
    KRCFarEndAudioControlNotiTypeCurMicVolumeChanged = 10,
    KRCFarEndAudioControlNotiTypeCurSpeakerVolumeChanged = 11,
    KRCFarEndAudioControlNotiTypeCurMicMuteStatusChanged = 12,
    KRCFarEndAudioControlNotiTypeRequest = 13,
    KRCFarEndAudioControlNotiTypeGiveUp = 14,
    KRCFarEndAudioControlNotiTypeApprovedByOthers = 15,
    KRCFarEndAudioControlNotiTypeDeclinedByOthers = 16,
};

// Short words ("None", "VoIP", "Telephone"; "Unkown", "SkinTone1".."SkinTone6"; "Approve", ...);
// any other value reads "Unknown(<n>)".
std::ostream &operator<<(std::ostream &os, KRCAudioType value);
std::ostream &operator<<(std::ostream &os, KRCHandSkinTone value);
std::ostream &operator<<(std::ostream &os, KRCFarEndAudioControlNotiType value);

// Raised hand; written by the participant's dump.
struct KRCHandStatus {
    int32_t raised = 0;
    double timestamp = 0; // as the room sent it
    KRCHandSkinTone skinTone = KRCHandSkinToneUnknown;
};

// A participant's place in the webinar breakout sessions.
struct KRCWebinarBOUserInfo {
    int32_t joinedRoomID = 0;
    int32_t assignedRoomID = 0;
    KRCWebinarBOUserStatus userStatus = KRCWebinarBOUserStatus(0);
    bool isSupportWebinarBO = false;
    bool isViewOnlyInMainConf = false;
};

// Sharing state of a participant: shareStatus 0 means the share is encrypted.
struct KRCParticipantShareState {
    int32_t shareStatus = 0;
    bool isSharing = false;
};

// A breakout-room status that holds none reads user status all bits set.
struct KRCAbsentBreakoutRoomStatus {
    static const KRCBreakoutRoomStatus &Value();
};

// The name tag, the active language and the breakout-room status are seldom sent and large (some 400
// bytes together), so they are held out of line: a list of ten thousand records stays in far less memory.
struct KRCParticipant : public IKRCParticipant {
    KRCParticipant();
    KRCParticipant(const KRCParticipant &) = default;
    KRCParticipant &operator=(const KRCParticipant &) = default;
    // Moves keep a list of a thousand participants from being copied member by member.
    KRCParticipant(KRCParticipant &&) = default;
    KRCParticipant &operator=(KRCParticipant &&) = default;
    ~KRCParticipant() override = default;

    int32_t id = 0;
    KRCUserType userType = KRCUserType(0);
    Pmx::CStringT<char> name;
    int32_t isHost = 0;
    Pmx::CStringT<char> avatarUrl;
    bool canRecord = false;
    bool isRecording = false;
    int32_t recordingDisabled = 0;
    bool isVideoCanMuteByHost = false;
    bool isVideoCanUnmuteByHost = false;
    bool isCohost = false;
    bool isOriginalOrAlthost = false;
    bool isMySelf = false;
    bool isClientSupportClosedCaption = false;
    bool canEditClosedCaption = false;
    bool isClientSupportCohost = false;
    bool isGuest = false;
    bool isInSilentMode = false;
    bool isSupportSilentMode = false;
    bool isLeavingSilentMode = false;
    Pmx::OptionalField<KRCAudioStatus> audioStatus;
    Pmx::OptionalField<KRCVideoStatus> videoStatus;
    Pmx::OptionalField<KRCParticipantShareState> shareState;
    bool isSharingPureAudio = false;
    Pmx::OptionalField<KRCCameraControlStatus> cameraControlStatus;
    Pmx::OptionalField<KRCHandStatus> handStatus;
    bool isInterpreter = false;
    KRCOutOfLineField<KRCInterpretLanguageInfo> activeLanguage; // language -1 even while absent
    Pmx::CStringT<char> userGUID;
    bool isViewOnlyUser = false;
    bool isViewOnlyUserCanTalk = false;
    bool needAskToUnmute = false;
    bool isFailoverUser = false;
    bool isInKBCrypto = false;
    KRCUserAuthStatus userAuthStatus = KRCUserAuthStatus(0);
    Pmx::CStringT<char> confUserID;
    Pmx::CStringT<char> userDeviceID;
    uint64_t uniqueUserID = 0;
    Pmx::CStringT<char> reactionEmoji;
    int32_t reactionFeedback = 0; // 0 none, 1 hand, 2 yes, 3 no, 4 speed up, 5 slow down, 6 away
    // user status all bits set even while absent
    KRCOutOfLineField<KRCBreakoutRoomStatus, KRCAbsentBreakoutRoomStatus> breakoutRoomStatus;
    Pmx::OptionalField<int64_t> archivingOptions;
    bool isMultiStreamVideoUser = false;
    int32_t parentUserID = 0; // owner of a multi-stream, companion, smart-gallery or multi-camera user
    bool hasLeft = false;
    int32_t userFlagBeforePronouns = 0; // handed to the public record; the participant parser leaves it
    Pmx::CStringT<char> pronouns;
    bool isKaloRoomUser = false;
    bool isPersonalKaloRoomUser = false;
    bool isSupportMultiPin = false; // the client can pin several videos; neither dumped nor converted
    int32_t userFlag53 = 0;
    bool isVirtualAssistant = false;
    bool isKbLeftUserCanBeHidden = false;
    bool isCompanionModeUser = false;
    KRCOutOfLineField<KRCMeetingUserNameTag> nameTag;
    Pmx::CStringT<char> brandingVbFileId;
    bool isSmartGalleryVideoUser = false;
    bool isMultiCameraVideoUser = false;
    bool isPSLProducer = false;
    bool isCompanionKRUser = false;
    bool isSupportGreenRoom = false;
    bool isInGreenRoom = false;
    bool isJoiningGreenRoom = false;
    bool isE2EELeader = false;
    bool isMeetingAccountAdmin = false;
    std::vector<KRCSmartTagUser> smartNameTagUsers;
    std::vector<KRCSmartTagUser> smartSpeakerTagUsers;
    int32_t uniqueJoinIndex = 0;
    Pmx::OptionalField<KRCWebinarBOUserInfo> webinarBOUserInfo;
    bool canBeAssignToLocalRecord = false;
    Pmx::CStringT<char> attendeeJid;
    int32_t canIRequestAudioControl = 0;
    bool canBeRequestedAudioControl = false;
    int32_t amIControllingAudio = 0;
};

struct KRCParticipantCount {
    int32_t waitingRoomUserCount = 0;
    int32_t inMeetingUserCount = 0;
    int32_t inBackstageUserCount = 0;
};

// One delivery of a participant list.
struct KRCParticipantsInfo {
    std::vector<KRCParticipant> participantList;
    int32_t totalOfParticipants = 0;
    Pmx::OptionalField<int32_t> index;
    Pmx::OptionalField<KRCParticipantCount> totalUserCountForDisplay;
};

struct KRCMTMeetingMuteUserAudioNot {
    int32_t userId = 0;
    KRCAudioStatus audioStatus;
};

struct KRCMTMeetingMuteUserVideoNot {
    int32_t userId = 0;
    KRCVideoStatus videoStatus;
};

// The fields of a participant that its log dump shows (all but the avatar's address, whose length alone
// it shows).
#define KRC_PARTICIPANT_DUMPED_FIELDS(X)                                                                               \
    X(id) X(userType) X(isHost) X(canRecord) X(isRecording) X(isVideoCanMuteByHost) X(isVideoCanUnmuteByHost)          \
    X(isCohost) X(isOriginalOrAlthost) X(isMySelf) X(isClientSupportClosedCaption) X(canEditClosedCaption)             \
    X(isClientSupportCohost) X(isGuest) X(isInSilentMode) X(isSupportSilentMode) X(isLeavingSilentMode)                \
    X(audioStatus) X(shareState) X(isSharingPureAudio) X(handStatus) X(isInterpreter) X(activeLanguage)                \
    X(isViewOnlyUser) X(isViewOnlyUserCanTalk) X(needAskToUnmute) X(isFailoverUser) X(isInKBCrypto)                    \
    X(userAuthStatus) X(userDeviceID) X(reactionEmoji) X(reactionFeedback) X(breakoutRoomStatus) X(archivingOptions)   \
    X(isMultiStreamVideoUser) X(parentUserID) X(isKaloRoomUser) X(isPersonalKaloRoomUser) X(isVirtualAssistant)        \
    X(isKbLeftUserCanBeHidden) X(isCompanionModeUser) X(nameTag) X(isSmartGalleryVideoUser)                            \
    X(isMultiCameraVideoUser) X(isPSLProducer) X(isCompanionKRUser) X(isSupportGreenRoom) X(isInGreenRoom)             \
    X(isJoiningGreenRoom) X(isE2EELeader) X(isMeetingAccountAdmin) X(smartNameTagUsers) X(smartSpeakerTagUsers)        \
    X(uniqueJoinIndex) X(webinarBOUserInfo) X(canBeAssignToLocalRecord) X(attendeeJid) X(canIRequestAudioControl)      \
    X(canBeRequestedAudioControl) X(amIControllingAudio)

// What a participant's log dump shows, copied from the record for a line whose text is made later: the
// texts the dump masks (name, ids, pronouns, ...) and the video and camera states it leaves out are not
// copied, and of the avatar's address only its length. Its dump reads as the record's.
struct KRCParticipantDumpCopy {
#define KRC_PARTICIPANT_DUMP_FIELD(field) decltype(KRCParticipant::field) field{};
    KRC_PARTICIPANT_DUMPED_FIELDS(KRC_PARTICIPANT_DUMP_FIELD)
#undef KRC_PARTICIPANT_DUMP_FIELD
    struct TextLength {
        size_t length = 0;
        size_t GetLength() const { return length; }
    } avatarUrl;

    void CopyFrom(const KRCParticipant &r) {
#define KRC_PARTICIPANT_DUMP_FIELD(field) Copy(field, r.field);
        KRC_PARTICIPANT_DUMPED_FIELDS(KRC_PARTICIPANT_DUMP_FIELD)
#undef KRC_PARTICIPANT_DUMP_FIELD
        avatarUrl.length = r.avatarUrl.GetLength();
    }

private:
    // A list that the record leaves empty, as it mostly does, empties the copy's with no copy made (its memory kept
    // all the same); an empty text's copy does so itself (CStringT's copy).
    template <typename T> static void Copy(T &to, const T &from) { to = from; }
    template <typename T> static void Copy(std::vector<T> &to, const std::vector<T> &from) {
        if (from.empty())
            to.clear();
        else
            to = from;
    }
};

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOUserInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCParticipantDumpCopy &r);
std::ostream &operator<<(std::ostream &os, const KRCParticipant &r);
std::ostream &operator<<(std::ostream &os, const KRCParticipantCount &r);
std::ostream &operator<<(std::ostream &os, const KRCParticipantsInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCMTMeetingMuteUserAudioNot &r);
std::ostream &operator<<(std::ostream &os, const KRCMTMeetingMuteUserVideoNot &r);

} // namespace KRC
