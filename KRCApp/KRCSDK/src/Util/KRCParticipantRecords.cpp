#include "Util/KRCParticipantRecords.h"

#include "Util/KRCDumpText.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
const char *FeedbackWord(int32_t feedback) {
    static const char *const kWords[] = {"None", "Hand", "Yes", "No", "Speed up", "Slow down", "I am away"};
    return feedback >= 0 && feedback < 7 ? kWords[feedback] : "Unknown";
}

// ", <label> = <word>", then ", parentUserID = <id>" when the flag is set.
void DumpVirtualUserFlag(DumpText &os, const char *label, int32_t flag, int32_t parentUserID) {
    os << ", " << label << " = " << DumpBool(flag);
    if (flag) os << ", parentUserID = " << parentUserID;
}

// The word of a known audio type, null for any other value.
const char *AudioTypeWord(KRCAudioType value) {
    switch (value) {
    case KRCAudioTypeNone:
        return "None";
    case KRCAudioTypeVoIP:
        return "VoIP";
    case KRCAudioTypeTelephone:
        return "Telephone";
    }
    return nullptr;
}

template <typename Out> Out &DumpAudioType(Out &os, KRCAudioType value) {
    if (const char *word = AudioTypeWord(value)) return os << word;
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

} // namespace

std::ostream &operator<<(std::ostream &os, KRCAudioType value) { return DumpAudioType(os, value); }

std::ostream &operator<<(std::ostream &os, KRCHandSkinTone value) {
    switch (value) {
    case KRCHandSkinToneUnknown:
        return os << "Unkown";
    case KRCHandSkinTone1:
        return os << "SkinTone1";
    case KRCHandSkinTone2:
        return os << "SkinTone2";
    case KRCHandSkinTone3:
        return os << "SkinTone3";
    case KRCHandSkinTone4:
        return os << "SkinTone4";
    case KRCHandSkinTone5:
        return os << "SkinTone5";
    case KRCHandSkinTone6:
        return os << "SkinTone6";
    }
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

std::ostream &operator<<(std::ostream &os, KRCFarEndAudioControlNotiType value) {
    switch (value) {
    case KRCFarEndAudioControlNotiTypeNone:
        return os << "None";
    case KRCFarEndAudioControlNotiTypeApprove:
        return os << "Approve";
    case KRCFarEndAudioControlNotiTypeDecline:
        return os << "Decline";
    case KRCFarEndAudioControlNotiTypeTakeOver:
        return os << "TakeOver";
    case KRCFarEndAudioControlNotiTypeInitDeviceInfo:
        return os << "InitDeviceInfo";
    case KRCFarEndAudioControlNotiTypeMicListChanged:
        return os << "MicListChanged";
    case KRCFarEndAudioControlNotiTypeSpeakerListChanged:
        return os << "SpeakerListChanged";
    case KRCFarEndAudioControlNotiTypeCurMicChanged:
        return os << "CurMicChanged";
    case KRCFarEndAudioControlNotiTypeCurSpeakerChanged:
        return os << "CurSpeakerChanged";
    case KRCFarEndAudioControlNotiTypeCurMicVolumeChanged:
        return os << "CurMicVolumeChanged";
    case KRCFarEndAudioControlNotiTypeCurSpeakerVolumeChanged:
        return os << "CurSpeakerVolumeChanged";
    case KRCFarEndAudioControlNotiTypeCurMicMuteStatusChanged:
        return os << "CurMicMuteStatusChanged";
    case KRCFarEndAudioControlNotiTypeRequest:
        return os << "Request";
    case KRCFarEndAudioControlNotiTypeGiveUp:
        return os << "GiveUp";
    default:
        break;
    }
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

const KRCBreakoutRoomStatus &KRCAbsentBreakoutRoomStatus::Value() {
    static const KRCBreakoutRoomStatus value = [] {
        KRCBreakoutRoomStatus status;
        status.userStatus = 0xFFFFFFFFu;
        return status;
    }();
    return value;
}

KRCParticipant::KRCParticipant() = default;

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOUserInfo &r) {
    return os << "joinedRoomID = " << r.joinedRoomID << ", assignedRoomID = " << r.assignedRoomID
              << ", userStatus = " << r.userStatus << ", isSupportWebinarBO = " << DumpBoolWord(r.isSupportWebinarBO)
              << ", isViewOnlyInMainConf = " << DumpBoolWord(r.isViewOnlyInMainConf);
}

namespace {

// The dump of a record or of its copy for the log (R: KRCParticipant or KRCParticipantDumpCopy).
template <typename R> void DumpParticipant(DumpText &os, const R &r) {
    os << "KRCParticipant: id = " << r.id << ", name = " << kDumpMask << ", isHost = " << DumpBool(r.isHost)
       << ", isCohost = " << DumpBool(r.isCohost);
    os << ", isMySelf = " << r.isMySelf << ", canRecord = " << r.canRecord << ", isRecording = " << r.isRecording
       << ", isVideoCanMuteByHost = " << r.isVideoCanMuteByHost
       << ", isVideoCanUnmuteByHost = " << r.isVideoCanUnmuteByHost;
    os << ", avatarUrl = " << r.avatarUrl.GetLength() << ", uniqueJoinIndex = " << r.uniqueJoinIndex;
    if (r.webinarBOUserInfo) os << ", WebinarBOUserInfo = " << r.webinarBOUserInfo.Get();
    os << ", user type = ";
    DumpEnumWord(os, r.userType, KRCUserTypeWord, StringFromUserType);
    if (r.audioStatus) {
        const KRCAudioStatus &audio = r.audioStatus.Get();
        os << ", audio[ audioType = ";
        DumpAudioType(os, audio.audioType);
        os << ", muted = " << DumpBool(audio.muted) << ", unencrypted = " << DumpBool(audio.unencrypted) << "]";
    }
    if (r.shareState) {
        os << ", shareStatus = " << (r.shareState->shareStatus == 0 ? "encrypted" : "unencrypted")
           << ", isSharing = " << DumpBool(r.shareState->isSharing);
    }
    os << ", isSharingPureAudio = " << DumpBool(r.isSharingPureAudio);
    if (r.handStatus) {
        const KRCHandStatus &hand = r.handStatus.Get();
        os << ", raise hand[ raised = " << DumpBool(hand.raised) << ", timestamp = " << hand.timestamp
           << ", skinTone = " << hand.skinTone << "]";
    }
    if (!r.smartNameTagUsers.empty()) {
        os << ", smartNameTagUsers{ ";
        for (const auto &user : r.smartNameTagUsers)
            os << user;
        os << "}";
    }
    if (!r.smartSpeakerTagUsers.empty()) {
        os << ", smartSpeakerTagUsers{ ";
        for (const auto &user : r.smartSpeakerTagUsers)
            os << user;
        os << "}";
    }
    os << ", isClientSupportClosedCaption = " << DumpBool(r.isClientSupportClosedCaption)
       << ", canEditClosedCaption = " << DumpBool(r.canEditClosedCaption)
       << ", isClientSupportCohost = " << DumpBool(r.isClientSupportCohost) << ", isGuest = " << DumpBool(r.isGuest)
       << ", needAskToUnmute = " << DumpBool(r.needAskToUnmute) << ", isInSilentMode = " << DumpBool(r.isInSilentMode)
       << ", isSupportSilentMode = " << DumpBool(r.isSupportSilentMode)
       << ", isLeavingSilentMode = " << DumpBool(r.isLeavingSilentMode)
       << ", isInterpreter = " << DumpBool(r.isInterpreter);
    os << ", active language = " << r.activeLanguage.Get();
    os << ", isViewOnlyUser = " << DumpBool(r.isViewOnlyUser)
       << ", isViewOnlyUserCanTalk = " << DumpBool(r.isViewOnlyUserCanTalk)
       << ", isInKBCrypto = " << DumpBool(r.isInKBCrypto) << ", userAuthStatus = ";
    DumpEnumWord(os, r.userAuthStatus, KRCUserAuthStatusWord, StringFromUserAuthStatus);
    os << ", confUserID = " << kDumpMask << ", isFailoverUser = " << DumpBool(r.isFailoverUser)
       << ", userDeviceID = " << MaskFrontHalfForLog(r.userDeviceID) << ", uniqueUserID = " << kDumpMask
       << ", isOriginalOrAlthost = " << DumpBool(r.isOriginalOrAlthost);
    os << ", reactionEmoji = " << r.reactionEmoji << ", reactionFeedback = " << FeedbackWord(r.reactionFeedback);
    os << ", canBeAssignToLocalRecord = " << DumpBool(r.canBeAssignToLocalRecord);
    DumpVirtualUserFlag(os, "isMultiStreamVideoUser", r.isMultiStreamVideoUser, r.parentUserID);
    if (r.breakoutRoomStatus) os << ", breakoutRoomStatus = " << r.breakoutRoomStatus.Get();
    if (r.archivingOptions) os << ", archiving options = " << r.archivingOptions.Get();
    os << ", pronouns = " << kDumpMask << ", isKaloRoomUser = " << DumpBool(r.isKaloRoomUser)
       << ", isPersonalKaloRoomUser = " << DumpBool(r.isPersonalKaloRoomUser)
       << ", isVirtualAssistant = " << DumpBool(r.isVirtualAssistant)
       << ", isKbLeftUserCanBeHidden = " << DumpBool(r.isKbLeftUserCanBeHidden);
    DumpVirtualUserFlag(os, "isCompanionModeUser", r.isCompanionModeUser, r.parentUserID);
    DumpVirtualUserFlag(os, "isSmartGalleryVideoUser", r.isSmartGalleryVideoUser, r.parentUserID);
    DumpVirtualUserFlag(os, "isMultiCameraVideoUser", r.isMultiCameraVideoUser, r.parentUserID);
    os << ", isPSLProducer = " << DumpBool(r.isPSLProducer) << ", isCompanionKRUser = " << DumpBool(r.isCompanionKRUser)
       << ", isSupportGreenRoom = " << DumpBool(r.isSupportGreenRoom)
       << ", isInGreenRoom = " << DumpBool(r.isInGreenRoom)
       << ", isJoiningGreenRoom = " << DumpBool(r.isJoiningGreenRoom) << ", isE2EELeader = " << DumpBool(r.isE2EELeader)
       << ", isMeetingAccountAdmin = " << DumpBool(r.isMeetingAccountAdmin);
    if (r.nameTag) os << ", nameTag = " << r.nameTag.Get();
    os << ", brandingVbFileId = " << kDumpMask << ", attendeeJid = " << TextLengthNote(r.attendeeJid);
    os << ", canIRequestAudioControl = " << DumpBool(r.canIRequestAudioControl)
       << ", canBeRequestedAudioControl = " << DumpBool(r.canBeRequestedAudioControl)
       << ", amIControllingAudio = " << DumpBool(r.amIControllingAudio);
}

template <typename R> std::ostream &WriteParticipantDump(std::ostream &out, const R &r) {
    DumpText os(out, 2048); // the whole record (some 1,800 bytes) in one write
    DumpParticipant(os, r);
    return os.WriteTo(out);
}

} // namespace

std::ostream &operator<<(std::ostream &out, const KRCParticipant &r) { return WriteParticipantDump(out, r); }
std::ostream &operator<<(std::ostream &out, const KRCParticipantDumpCopy &r) { return WriteParticipantDump(out, r); }

DumpText &operator<<(DumpText &os, const KRCParticipant &r) {
    DumpParticipant(os, r);
    return os;
}

DumpText &operator<<(DumpText &os, const KRCParticipantDumpCopy &r) {
    DumpParticipant(os, r);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCParticipantCount &r) {
    return os << "waitingRoomUserCount = " << r.waitingRoomUserCount
              << ", inMeetingUserCount = " << r.inMeetingUserCount
              << ", inBackstageUserCount = " << r.inBackstageUserCount;
}

std::ostream &operator<<(std::ostream &os, const KRCParticipantsInfo &r) {
    os << " totalOfParticipants = " << r.totalOfParticipants << ", participantList.size = " << r.participantList.size();
    if (r.index) os << ", index = " << r.index.Get();
    if (r.totalUserCountForDisplay) os << ", totalUserCountForDisplay : " << r.totalUserCountForDisplay.Get();
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCMTMeetingMuteUserAudioNot &r) {
    return os << "userId = " << r.userId << ", audioStatus = " << r.audioStatus;
}

std::ostream &operator<<(std::ostream &os, const KRCMTMeetingMuteUserVideoNot &r) {
    return os << "userId = " << r.userId << ", videoStatus = " << r.videoStatus;
}

} // namespace KRC
