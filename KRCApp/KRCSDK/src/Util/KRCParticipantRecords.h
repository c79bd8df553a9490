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

namespace KRC {

// The pages the controller asks a room for: participants (of every list) 50 at a time, webinar attendees 100. A page
// the room sends, or the first page its snapshots carry, may hold more (a snapshot may list the whole meeting): every
// entry it lists is kept, up to kPageEntriesDecoded.
constexpr int kParticipantPageSize = 50;
constexpr int kAttendeePageSize = 100;
// A received page is decoded with no more than its first kPageEntriesDecoded entries (the rest are cut from the
// message before it is decoded), and keeps no more.
constexpr int kPageEntriesDecoded = 10 * kAttendeePageSize;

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
    int32_t isSupportWebinarBO = 0;
    int32_t isViewOnlyInMainConf = 0;
};

// Sharing state of a participant: shareStatus 0 means the share is encrypted.
struct KRCParticipantShareState {
    int32_t shareStatus = 0;
    int32_t isSharing = 0;
};

struct KRCParticipant : public IKRCParticipant {
    KRCParticipant();
    KRCParticipant(const KRCParticipant &) = default;
    KRCParticipant &operator=(const KRCParticipant &) = default;
    // Declared, since the copies and the destructor are: a page's records are made, kept and handed on by moving
    // them, not by copying every text of every record.
    KRCParticipant(KRCParticipant &&) noexcept = default;
    KRCParticipant &operator=(KRCParticipant &&) noexcept = default;
    ~KRCParticipant() override = default;

    int32_t id = 0;
    KRCUserType userType = KRCUserType(0);
    Pmx::CStringT<char> name;
    int32_t isHost = 0;
    Pmx::CStringT<char> avatarUrl;
    int32_t canRecord = 0;
    int32_t isRecording = 0;
    int32_t recordingDisabled = 0;
    int32_t isVideoCanMuteByHost = 0;
    int32_t isVideoCanUnmuteByHost = 0;
    int32_t isCohost = 0;
    int32_t isOriginalOrAlthost = 0;
    int32_t isMySelf = 0;
    int32_t isClientSupportClosedCaption = 0;
    int32_t canEditClosedCaption = 0;
    int32_t isClientSupportCohost = 0;
    int32_t isGuest = 0;
    int32_t isInSilentMode = 0;
    int32_t isSupportSilentMode = 0;
    int32_t isLeavingSilentMode = 0;
    Pmx::OptionalField<KRCAudioStatus> audioStatus;
    Pmx::OptionalField<KRCVideoStatus> videoStatus;
    Pmx::OptionalField<KRCParticipantShareState> shareState;
    int32_t isSharingPureAudio = 0;
    Pmx::OptionalField<KRCCameraControlStatus> cameraControlStatus;
    Pmx::OptionalField<KRCHandStatus> handStatus;
    int32_t isInterpreter = 0;
    Pmx::OptionalField<KRCInterpretLanguageInfo> activeLanguage; // language -1 even while absent
    Pmx::CStringT<char> userGUID;
    int32_t isViewOnlyUser = 0;
    int32_t isViewOnlyUserCanTalk = 0;
    int32_t needAskToUnmute = 0;
    int32_t isFailoverUser = 0;
    int32_t isInKBCrypto = 0;
    KRCUserAuthStatus userAuthStatus = KRCUserAuthStatus(0);
    Pmx::CStringT<char> confUserID;
    Pmx::CStringT<char> userDeviceID;
    uint64_t uniqueUserID = 0;
    Pmx::CStringT<char> reactionEmoji;
    int32_t reactionFeedback = 0; // 0 none, 1 hand, 2 yes, 3 no, 4 speed up, 5 slow down, 6 away
    Pmx::OptionalField<KRCBreakoutRoomStatus> breakoutRoomStatus; // user status all bits set even while absent
    Pmx::OptionalField<int64_t> archivingOptions;
    int32_t isMultiStreamVideoUser = 0;
    int32_t parentUserID = 0; // owner of a multi-stream, companion, smart-gallery or multi-camera user
    int32_t hasLeft = 0;
    int32_t userFlagBeforePronouns = 0; // handed to the public record; the participant parser leaves it
    Pmx::CStringT<char> pronouns;
    int32_t isKaloRoomUser = 0;
    int32_t isPersonalKaloRoomUser = 0;
    int32_t isSupportMultiPin = 0; // the client can pin several videos; neither dumped nor converted
    int32_t userFlag53 = 0;
    int32_t isVirtualAssistant = 0;
    int32_t isKbLeftUserCanBeHidden = 0;
    int32_t isCompanionModeUser = 0;
    Pmx::OptionalField<KRCMeetingUserNameTag> nameTag;
    Pmx::CStringT<char> brandingVbFileId;
    int32_t isSmartGalleryVideoUser = 0;
    int32_t isMultiCameraVideoUser = 0;
    int32_t isPSLProducer = 0;
    int32_t isCompanionKRUser = 0;
    int32_t isSupportGreenRoom = 0;
    int32_t isInGreenRoom = 0;
    int32_t isJoiningGreenRoom = 0;
    int32_t isE2EELeader = 0;
    int32_t isMeetingAccountAdmin = 0;
    std::vector<KRCSmartTagUser> smartNameTagUsers;
    std::vector<KRCSmartTagUser> smartSpeakerTagUsers;
    int32_t uniqueJoinIndex = 0;
    Pmx::OptionalField<KRCWebinarBOUserInfo> webinarBOUserInfo;
    int32_t canBeAssignToLocalRecord = 0;
    Pmx::CStringT<char> attendeeJid;
    int32_t canIRequestAudioControl = 0;
    int32_t canBeRequestedAudioControl = 0;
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

// The fields of a participant that its log dump shows with their values (all but the avatar's address and the
// attendee's id, whose lengths alone it shows), and those it shows as "true" or "false".
#define KRC_PARTICIPANT_DUMPED_FIELDS(X)                                                                               \
    X(id) X(userType) X(canRecord) X(isRecording) X(isVideoCanMuteByHost) X(isVideoCanUnmuteByHost) X(isMySelf)        \
    X(audioStatus) X(shareState) X(handStatus) X(activeLanguage) X(userAuthStatus) X(userDeviceID) X(reactionEmoji)    \
    X(reactionFeedback) X(breakoutRoomStatus) X(archivingOptions) X(parentUserID) X(nameTag) X(smartNameTagUsers)      \
    X(smartSpeakerTagUsers) X(uniqueJoinIndex) X(webinarBOUserInfo)
#define KRC_PARTICIPANT_DUMPED_FLAGS(X)                                                                                \
    X(isHost) X(isCohost) X(isOriginalOrAlthost) X(isClientSupportClosedCaption) X(canEditClosedCaption)               \
    X(isClientSupportCohost) X(isGuest) X(isInSilentMode) X(isSupportSilentMode) X(isLeavingSilentMode)                \
    X(isSharingPureAudio) X(isInterpreter) X(isViewOnlyUser) X(isViewOnlyUserCanTalk) X(needAskToUnmute)               \
    X(isFailoverUser) X(isInKBCrypto) X(isMultiStreamVideoUser) X(isKaloRoomUser) X(isPersonalKaloRoomUser)            \
    X(isVirtualAssistant) X(isKbLeftUserCanBeHidden) X(isCompanionModeUser) X(isSmartGalleryVideoUser)                 \
    X(isMultiCameraVideoUser) X(isPSLProducer) X(isCompanionKRUser) X(isSupportGreenRoom) X(isInGreenRoom)             \
    X(isJoiningGreenRoom) X(isE2EELeader) X(isMeetingAccountAdmin) X(canBeAssignToLocalRecord)                         \
    X(canIRequestAudioControl) X(canBeRequestedAudioControl) X(amIControllingAudio)

// What a participant's log dump shows, copied from the record for a line whose text is made later: the
// texts the dump masks (name, ids, pronouns, ...) and the video and camera states it leaves out are not
// copied, of the avatar's address and the attendee's id only their lengths, and of each flag the dump writes as a
// word only whether it is set (a byte). Its dump reads as the record's. The smaller the copy, the less memory
// the receiving thread writes and the logging thread reads for each line.
struct KRCParticipantDumpCopy {
#define KRC_PARTICIPANT_DUMP_FIELD(field) decltype(KRCParticipant::field) field{};
    KRC_PARTICIPANT_DUMPED_FIELDS(KRC_PARTICIPANT_DUMP_FIELD)
#undef KRC_PARTICIPANT_DUMP_FIELD
#define KRC_PARTICIPANT_DUMP_FLAG(field) bool field = false;
    KRC_PARTICIPANT_DUMPED_FLAGS(KRC_PARTICIPANT_DUMP_FLAG)
#undef KRC_PARTICIPANT_DUMP_FLAG
    struct TextLength {
        size_t length = 0;
        size_t GetLength() const { return length; }
        bool IsEmpty() const { return length == 0; }
    } avatarUrl, attendeeJid;

    void CopyFrom(const KRCParticipant &r) {
#define KRC_PARTICIPANT_DUMP_FIELD(field) Copy(field, r.field);
        KRC_PARTICIPANT_DUMPED_FIELDS(KRC_PARTICIPANT_DUMP_FIELD)
#undef KRC_PARTICIPANT_DUMP_FIELD
#define KRC_PARTICIPANT_DUMP_FLAG(field) field = r.field != 0;
        KRC_PARTICIPANT_DUMPED_FLAGS(KRC_PARTICIPANT_DUMP_FLAG)
#undef KRC_PARTICIPANT_DUMP_FLAG
        avatarUrl.length = r.avatarUrl.GetLength();
        attendeeJid.length = r.attendeeJid.GetLength();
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
