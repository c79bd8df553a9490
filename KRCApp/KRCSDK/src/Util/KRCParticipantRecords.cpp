/*
 * Writes participant records, their counts and the mute notices as log text. One template,
 * DumpParticipant, serves both KRCParticipant and KRCParticipantDumpCopy, so the two types must
 * offer the same field names. The stream operators run it on a DumpText of their own and pass the
 * result on; the DumpText operators run it on the caller's. Optional parts vanish when absent, and
 * several personal texts go out as a mask, a length or a back half.
 */
#include "Util/KRCParticipantRecords.h"

#include "Util/KRCDumpText.h"
#include "Util/KRCRecordDump.h"

#include <string_view>

namespace KRC {

namespace {
// Words with their lengths (a dump copies them, with no strlen).
std::string_view FeedbackWord(int32_t feedback) {
    using namespace std::string_view_literals;
    static constexpr std::string_view kWords[] = {"None"sv,     "Hand"sv,      "Yes"sv,      "No"sv,
                                                  "Speed up"sv, "Slow down"sv, "I am away"sv};
    // The range test must match the table's size; -1 and 7 both give "Unknown" rather than a read
    // outside the table.
    return feedback >= 0 && feedback < 7 ? kWords[feedback] : "Unknown"sv;
}

// What MaskFrontHalfForLog(text) writes ("..." and the back half, nothing for no text), made in place: no texts
// made for it (the dump, as for any text, stops at a NUL).
void DumpMaskedFrontHalf(DumpText &os, const Pmx::CStringT<char> &text) {
    const std::string &bytes = text.str();
    if (bytes.empty()) return;
    // Rounds down, so an odd length shows the larger half: "abcde" has half 2 and gives "...cde".
    const size_t half = bytes.size() / 2;
    // strnlen is bounded by the bytes left after half, so it does not search past the end of the
    // text.
    os.Append("...", std::string_view(bytes.data() + half, strnlen(bytes.data() + half, bytes.size() - half)));
}

// The word of a known audio type (with its length), none for any other value.
std::string_view AudioTypeWord(KRCAudioType value) {
    using namespace std::string_view_literals;
    switch (value) {
    case KRCAudioTypeNone:
        return "None"sv;
    case KRCAudioTypeVoIP:
        return "VoIP"sv;
    case KRCAudioTypeTelephone:
        return "Telephone"sv;
    }
    // The empty view is the sign for "no known word"; callers test for it and write the number
    // instead, so no case above may return an empty word.
    return {};
}

// Out is std::ostream or DumpText, so both kinds of output get the same words. A 9 from outside
// the enum would give "Unknown(9)".
template <typename Out> Out &DumpAudioType(Out &os, KRCAudioType value) {
    if (const std::string_view word = AudioTypeWord(value); !word.empty()) return os << word;
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

} // namespace

std::ostream &operator<<(std::ostream &os, KRCAudioType value) { return DumpAudioType(os, value); }

std::ostream &operator<<(std::ostream &os, KRCHandSkinTone value) {
    // Without a default case a compiler can report an enumerator that has no word; a number
    // outside the enum still reaches the line after the switch.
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
    // Takes enumerators without a case as well as numbers outside the enum. Both are logged by
    // number, and the usual switch warning stays quiet about a missing word.
    default:
        break;
    }
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

// Starts userStatus with all 32 bits set, so a status that nobody has written differs from a
// status of 0.
KRCParticipant::KRCParticipant() { breakoutRoomStatus.Get().userStatus = 0xFFFFFFFFu; }

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOUserInfo &r) {
    return os << "joinedRoomID = " << r.joinedRoomID << ", assignedRoomID = " << r.assignedRoomID
              << ", userStatus = " << r.userStatus << ", isSupportWebinarBO = " << DumpBoolWord(r.isSupportWebinarBO)
              << ", isViewOnlyInMainConf = " << DumpBoolWord(r.isViewOnlyInMainConf);
}

// Here, beside the participant's dump (each one's active language), where it is made in line.
[[gnu::always_inline]] DumpText &operator<<(DumpText &os, const KRCInterpretLanguageInfo &r) {
    // language is written unconditionally, the three texts only when they are not empty, so a
    // record without them is just "[language = ...]".
    os.Append("[language = ", r.language);
    if (!r.languageID.IsEmpty()) os << ", languageID = " << r.languageID;
    if (!r.displayName.IsEmpty()) os << ", displayName = " << r.displayName;
    if (!r.iconContent.IsEmpty()) os << ", iconContent = " << r.iconContent;
    return os.Append("]");
}

namespace {

// A text as a dump writes it: up to its first NUL.
std::string_view DumpedText(const Pmx::CStringT<char> &text) {
    // The view points into the text's own bytes and is valid only while that text lives unchanged.
    // The size bounds strnlen, and a NUL stored inside the text cuts the dump there.
    const std::string &bytes = text.str();
    return {bytes.data(), strnlen(bytes.data(), bytes.size())};
}

// ", <label> = <word>", then ", parentUserID = <id>" when the flag is set; label a literal.
template <size_t N>
[[gnu::always_inline]] inline void DumpVirtualUserFlag(DumpText &os, const char (&label)[N], int32_t flag,
                                                       int32_t parentUserID) {
    os.Append(", ", label, " = ", DumpBool(flag));
    // The callers all pass the record's one parentUserID, so a participant with two of these flags
    // set shows the same id twice.
    if (flag) os.Append(", parentUserID = ", parentUserID);
}

// The masked texts are written with the mask inside the runs of constant text around them.
static_assert(std::string_view(kDumpMask) == "*****");

// The dump of a record or of its copy for the log (R: KRCParticipant or KRCParticipantDumpCopy). Each run of
// pieces between two optional parts (or a value written through a stream) is one Append.
template <typename R> void DumpParticipant(DumpText &os, const R &r) {
    // The mask is spelled out inside the constant text here and below, and the assertion above
    // ties it to kDumpMask: a changed mask stops the build until these literals follow. isMySelf
    // and the recording and video flags are written as they are, without DumpBool, and the avatar
    // address only by its length.
    os.Append("KRCParticipant: id = ", r.id, ", name = *****, isHost = ", DumpBool(r.isHost),
              ", isCohost = ", DumpBool(r.isCohost), ", isMySelf = ", r.isMySelf, ", canRecord = ", r.canRecord,
              ", isRecording = ", r.isRecording, ", isVideoCanMuteByHost = ", r.isVideoCanMuteByHost,
              ", isVideoCanUnmuteByHost = ", r.isVideoCanUnmuteByHost, ", avatarUrl = ", r.avatarUrl.GetLength(),
              ", uniqueJoinIndex = ", r.uniqueJoinIndex);
    // r is const, so Get() only reads here. On a KRCOutOfLineField the writable form would
    // allocate a box merely because the record was logged.
    if (r.webinarBOUserInfo) os << ", WebinarBOUserInfo = " << r.webinarBOUserInfo.Get();
    os.Append(", user type = ");
    os << StringFromUserType(r.userType);
    if (r.audioStatus) {
        const KRCAudioStatus &audio = r.audioStatus.Get();
        // A known word joins the label in one Append. Any other value goes through DumpAudioType,
        // which writes "Unknown(" and the number; the text before and after is the same on both
        // paths.
        if (const std::string_view word = AudioTypeWord(audio.audioType); !word.empty()) {
            os.Append(", audio[ audioType = ", word);
        } else {
            os.Append(", audio[ audioType = ");
            DumpAudioType(os, audio.audioType);
        }
        os.Append(", muted = ", DumpBool(audio.muted), ", unencrypted = ", DumpBool(audio.unencrypted), "]");
    }
    if (r.shareState) {
        using namespace std::string_view_literals;
        // Only 0 reads as "encrypted"; every other shareStatus is logged as "unencrypted".
        os.Append(", shareStatus = ", r.shareState->shareStatus == 0 ? "encrypted"sv : "unencrypted"sv,
                  ", isSharing = ", DumpBool(r.shareState->isSharing));
    }
    os.Append(", isSharingPureAudio = ", DumpBool(r.isSharingPureAudio));
    if (r.handStatus) {
        const KRCHandStatus &hand = r.handStatus.Get();
        os.Append(", raise hand[ raised = ", DumpBool(hand.raised), ", timestamp = ");
        os << hand.timestamp << ", skinTone = " << hand.skinTone << "]";
    }
    if (!r.smartNameTagUsers.empty()) {
        os << ", smartNameTagUsers{ ";
        // Nothing is put between the users, so any separator has to come from the user's own dump.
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
    os.Append(", isClientSupportClosedCaption = ", DumpBool(r.isClientSupportClosedCaption),
              ", canEditClosedCaption = ", DumpBool(r.canEditClosedCaption),
              ", isClientSupportCohost = ", DumpBool(r.isClientSupportCohost), ", isGuest = ", DumpBool(r.isGuest),
              ", needAskToUnmute = ", DumpBool(r.needAskToUnmute), ", isInSilentMode = ", DumpBool(r.isInSilentMode),
              ", isSupportSilentMode = ", DumpBool(r.isSupportSilentMode),
              ", isLeavingSilentMode = ", DumpBool(r.isLeavingSilentMode),
              ", isInterpreter = ", DumpBool(r.isInterpreter), ", active language = ");
    // Written without a presence test, unlike the optional parts above, so the label is followed
    // by a bracketed language in every dump.
    os << r.activeLanguage.Get();
    os.Append(", isViewOnlyUser = ", DumpBool(r.isViewOnlyUser),
              ", isViewOnlyUserCanTalk = ", DumpBool(r.isViewOnlyUserCanTalk),
              ", isInKBCrypto = ", DumpBool(r.isInKBCrypto), ", userAuthStatus = ");
    os << StringFromUserAuthStatus(r.userAuthStatus);
    os.Append(", confUserID = *****, isFailoverUser = ", DumpBool(r.isFailoverUser), ", userDeviceID = ");
    DumpMaskedFrontHalf(os, r.userDeviceID);
    os.Append(", uniqueUserID = *****, isOriginalOrAlthost = ", DumpBool(r.isOriginalOrAlthost),
              ", reactionEmoji = ", DumpedText(r.reactionEmoji), ", reactionFeedback = ",
              FeedbackWord(r.reactionFeedback), ", canBeAssignToLocalRecord = ", DumpBool(r.canBeAssignToLocalRecord));
    DumpVirtualUserFlag(os, "isMultiStreamVideoUser", r.isMultiStreamVideoUser, r.parentUserID);
    if (r.breakoutRoomStatus) os << ", breakoutRoomStatus = " << r.breakoutRoomStatus.Get();
    if (r.archivingOptions) os.Append(", archiving options = ", r.archivingOptions.Get());
    os.Append(", pronouns = *****, isKaloRoomUser = ", DumpBool(r.isKaloRoomUser),
              ", isPersonalKaloRoomUser = ", DumpBool(r.isPersonalKaloRoomUser),
              ", isVirtualAssistant = ", DumpBool(r.isVirtualAssistant),
              ", isKbLeftUserCanBeHidden = ", DumpBool(r.isKbLeftUserCanBeHidden));
    DumpVirtualUserFlag(os, "isCompanionModeUser", r.isCompanionModeUser, r.parentUserID);
    DumpVirtualUserFlag(os, "isSmartGalleryVideoUser", r.isSmartGalleryVideoUser, r.parentUserID);
    DumpVirtualUserFlag(os, "isMultiCameraVideoUser", r.isMultiCameraVideoUser, r.parentUserID);
    os.Append(", isPSLProducer = ", DumpBool(r.isPSLProducer), ", isCompanionKRUser = ", DumpBool(r.isCompanionKRUser),
              ", isSupportGreenRoom = ", DumpBool(r.isSupportGreenRoom),
              ", isInGreenRoom = ", DumpBool(r.isInGreenRoom),
              ", isJoiningGreenRoom = ", DumpBool(r.isJoiningGreenRoom), ", isE2EELeader = ", DumpBool(r.isE2EELeader),
              ", isMeetingAccountAdmin = ", DumpBool(r.isMeetingAccountAdmin));
    if (r.nameTag) os << ", nameTag = " << r.nameTag.Get();
    os.Append(", brandingVbFileId = *****, attendeeJid = ");
    // Only the length is logged: 12 characters give " length:12". For an empty identifier nothing
    // follows the equals sign.
    if (!r.attendeeJid.IsEmpty()) os.Append(" length:", r.attendeeJid.GetLength()); // as TextLengthNote writes it
    os.Append(", canIRequestAudioControl = ", DumpBool(r.canIRequestAudioControl),
              ", canBeRequestedAudioControl = ", DumpBool(r.canBeRequestedAudioControl),
              ", amIControllingAudio = ", DumpBool(r.amIControllingAudio));
}

template <typename R> std::ostream &WriteParticipantDump(std::ostream &out, const R &r) {
    DumpText os(out, 2048); // the whole record (some 1,800 bytes) in one write
    DumpParticipant(os, r);
    // Passes the gathered text to out and returns the stream, so a caller can chain further output
    // after the record.
    return os.WriteTo(out);
}

} // namespace

std::ostream &operator<<(std::ostream &out, const KRCParticipant &r) { return WriteParticipantDump(out, r); }
std::ostream &operator<<(std::ostream &out, const KRCParticipantDumpCopy &r) { return WriteParticipantDump(out, r); }

// Appends to the caller's text and does not write it out, so several participants can be gathered
// in one DumpText before its owner calls WriteTo.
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
    // Only the size of the list is logged, not the participants, so the line stays short for a
    // large meeting.
    os << " totalOfParticipants = " << r.totalOfParticipants << ", participantList.size = " << r.participantList.size();
    // An absent index or display count leaves out its label too, so a logged 0 is a value that was
    // really present.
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
