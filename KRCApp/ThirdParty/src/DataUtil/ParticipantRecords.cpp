#include "Internal/DataUtil/ParticipantRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/IdentityConversion.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"

namespace KRCSDK {

namespace {

// A numeric id the public record carries as text: its decimal text, in UTF-8.
std::string DecimalText(int64_t value) {
    return ToText(Pmx::A2Pmx<0, 65001>(Pmx::PmxStringFromInt64(value)));
}

std::string MeetingExternalID(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &internalId) {
    return ToExternalID(ExternalIDScope::Meeting, roomId, internalId);
}

std::vector<SmartTagUser> SmartTagUsers(const Pmx::CStringT<char> &roomId,
                                        const std::vector<KRC::KRCSmartTagUser> &users) {
    return ConvertList<SmartTagUser, KRC::KRCSmartTagUser>(roomId, users.begin(), users.end());
}

} // namespace

InterpretLanguageInfo FromKRCInterpretLanguageInfo(const KRC::KRCInterpretLanguageInfo &from) {
    InterpretLanguageInfo to;
    to.language = from.language;
    to.languageID = ToText(from.languageID);
    to.displayName = ToText(from.displayName);
    to.iconContent = ToText(from.iconContent);
    return to;
}

BreakoutRoomStatus FromKRCBreakoutRoomStatus(const KRC::KRCBreakoutRoomStatus &from) {
    BreakoutRoomStatus to;
    to.breakoutID = ToText(from.breakoutID);
    to.userStatus = from.userStatus >= 1 && from.userStatus <= 3 ? static_cast<int32_t>(from.userStatus) : -1;
    to.supportsForceJoinAndLeave = IsOne(from.supportForceJoinAndLeave);
    to.supportsSelfChooseRoom = IsOne(from.supportSelfChooseRoom);
    to.supportsCohostStartAndStop = IsOne(from.supportCohostStartAndStop);
    to.supportsMoveToMainSession = IsOne(from.supportTGMoveToMainSession);
    to.isBreakoutRoomUser = IsOne(from.isValidBreakoutRoomUser);
    return to;
}

BreakoutRoomInfo FromKRCBreakoutRoomInfo(const KRC::KRCBreakoutRoomInfo &from) {
    BreakoutRoomInfo to;
    to.sessionBID = ToText(from.breakoutID);
    to.sessionName = ToText(from.breakoutName);
    return to;
}

SmartTagUser FromKRCSmartTagUser(const Pmx::CStringT<char> &roomId, const KRC::KRCSmartTagUser &from) {
    SmartTagUser to;
    to.tagID = from.tagID;
    to.name = ToText(from.name);
    to.avatarUrl = ToText(from.avatarUrl);
    to.avatarData = from.avatarData.str(); // bytes, zero bytes included
    to.bindNodeId = from.bindNodeId;
    to.bindEmail = ToText(from.bindEmail);
    to.bindJid = MeetingExternalID(roomId, from.bindJid);
    to.defaultName = ToText(from.defaultName);
    return to;
}

SmartTagUser FromKRCMeetingInvitationAttendee(const Pmx::CStringT<char> &roomId,
                                              const KRC::KRCMeetingInvitationAttendee &from) {
    SmartTagUser to;
    to.tagID = -1;
    to.name = ToText(from.displayName);
    to.avatarUrl = ToText(from.avatarUrl);
    to.bindNodeId = 0;
    to.bindEmail = ToText(from.email);
    to.bindJid = MeetingExternalID(roomId, from.jid);
    return to;
}

KRC::KRCSmartTagUser ToKRCSmartTagUser(const Pmx::CStringT<char> &roomId, const SmartTagUser &from) {
    KRC::KRCSmartTagUser to;
    to.tagID = from.tagID;
    to.name = convert<Pmx::CStringT<char>, std::string>(from.name);
    to.bindNodeId = from.bindNodeId;
    to.avatarData = Pmx::CStringT<char>(from.avatarData); // bytes, zero bytes included
    to.avatarUrl = convert<Pmx::CStringT<char>, std::string>(from.avatarUrl);
    to.defaultName = convert<Pmx::CStringT<char>, std::string>(from.defaultName);
    to.bindEmail = convert<Pmx::CStringT<char>, std::string>(from.bindEmail);
    to.bindJid = ToInternalID(roomId, from.bindJid);
    return to;
}

MeetingParticipant FromKRCParticipant(const Pmx::CStringT<char> &roomId, const KRC::KRCParticipant &from) {
    MeetingParticipant to;
    to.userID = from.id;
    to.userGuid = ToText(from.userGUID);
    to.userType = from.userType >= 0 && from.userType <= 2 ? static_cast<int32_t>(from.userType) : 0;
    to.userName = ToText(from.name);
    to.pronouns = ToText(from.pronouns);
    to.avatarUrl = ToText(from.avatarUrl);
    to.isMyself = IsOne(from.isMySelf);
    to.isHost = IsOne(from.isHost);
    to.isOriginalOrAltHost = IsOne(from.isOriginalOrAlthost);
    to.isCohost = IsOne(from.isCohost);
    to.isGuest = IsOne(from.isGuest);
    to.isViewOnlyUser = IsOne(from.isViewOnlyUser);
    to.isViewOnlyUserCanTalk = IsOne(from.isViewOnlyUserCanTalk);
    to.canRecord = IsOne(from.canRecord);
    to.isRecording = IsOne(from.isRecording);
    to.hostControlFlag = IsOne(from.recordingDisabled);
    to.isInSilentMode = IsOne(from.isInSilentMode);
    to.isLeavingSilentMode = IsOne(from.isLeavingSilentMode);
    if (from.audioStatus.has_value()) to.audioStatus = FromKRCAudioStatus(*from.audioStatus);
    if (from.videoStatus.has_value()) to.videoStatus = FromKRCVideoStatus(*from.videoStatus);
    if (from.cameraControlStatus.has_value())
        to.cameraControlStatus = FromKRCCameraControlStatus(*from.cameraControlStatus);
    if (from.handStatus.has_value()) to.handStatus = FromKRCHandStatus(*from.handStatus);
    to.reactionEmoji = ToText(from.reactionEmoji);
    to.reactionFeedback = FromKRCReactionFeedback(from.reactionFeedback);
    to.isInterpreter = IsOne(from.isInterpreter);
    if (from.activeLanguage.has_value()) to.activeLanguage = FromKRCInterpretLanguageInfo(*from.activeLanguage);
    to.roomUserFlag = IsOne(from.userFlagBeforePronouns);
    to.isVirtualAssistant = IsOne(from.isVirtualAssistant);
    to.isCompanionModeUser = IsOne(from.isCompanionModeUser);
    to.isCompanionKRUser = IsOne(from.isCompanionKRUser);
    if (from.breakoutRoomStatus.has_value())
        to.breakoutRoomStatus = FromKRCBreakoutRoomStatus(*from.breakoutRoomStatus);
    to.extraRoomUserFlag = IsOne(from.userFlag53);
    to.isSupportGreenRoom = IsOne(from.isSupportGreenRoom);
    to.isInGreenRoom = IsOne(from.isInGreenRoom);
    to.isJoiningGreenRoom = IsOne(from.isJoiningGreenRoom);
    to.smartNameTagUsers = SmartTagUsers(roomId, from.smartNameTagUsers);
    to.smartSpeakerTagUsers = SmartTagUsers(roomId, from.smartSpeakerTagUsers);
    if (from.webinarBOUserInfo.has_value()) {
        const KRC::KRCWebinarBOUserInfo &bo = *from.webinarBOUserInfo;
        to.isViewOnlyUser = bo.isViewOnlyInMainConf != 0;
        to.uniqueJoinIndex = from.uniqueJoinIndex;
        to.webinarBOAssignedRoomID = DecimalText(bo.assignedRoomID);
        to.webinarBOJoinedRoomID = DecimalText(bo.joinedRoomID);
        to.webinarBOUserStatus = bo.userStatus == 2 || bo.userStatus == 3 ? 2 : 1;
    }
    to.attendeeJid = MeetingExternalID(roomId, from.attendeeJid);
    to.canIRequestAudioControl = from.canIRequestAudioControl != 0;
    to.canBeRequestedAudioControl = from.canBeRequestedAudioControl != 0;
    to.amIControllingAudio = from.amIControllingAudio != 0;
    return to;
}

ScreenStatusForPin FromKRCPinStatusOfScreen(const KRC::KRCPinStatusOfScreen &from) {
    auto pinType = [](int64_t value) { return value >= 0 && value <= 2 ? static_cast<int32_t>(value) : -1; };
    ScreenStatusForPin to;
    to.screenIndex = from.screenIndex;
    to.canBePinned = IsOne(from.canBePinned);
    to.pinnedUserIDs.assign(from.pinnedUserIDs.begin(), from.pinnedUserIDs.end());
    to.screenLayout = from.screenLayout >= -1 && from.screenLayout <= 12 ? static_cast<int32_t>(from.screenLayout) : 0;
    to.pinnedShareSourceID = from.pinnedShareSourceID;
    to.pinType = pinType(from.pinnedShareType);
    for (uint32_t value : from.shareTypes)
        to.pinTypes.push_back(pinType(value));
    to.canPinShare = IsOne(from.canPinShare);
    if (from.canNotPinShareReason == 1 || from.canNotPinShareReason == 2)
        to.canNotPinShareReason = from.canNotPinShareReason;
    to.isKRW = IsOne(from.isKRW);
    to.isThumbnailScreen = IsOne(from.isThumbnailScreen);
    to.pinnedShareUserID = from.pinnedShareUserID;
    return to;
}

SlideControlInfo FromKRCSlideControlInfo(const KRC::KRCSlideControlInfo &from) {
    SlideControlInfo to;
    to.userID = from.userID;
    to.userName = ToText(from.userName);
    to.shareSourceID = from.shareSourceID;
    return to;
}

RecordingRequestInfo FromKRCRecordingRequestInfo(const KRC::KRCRecordingRequestInfo &from) {
    RecordingRequestInfo to;
    to.recordingType = FromKRCRequestRecordingType(from.recordingType);
    to.senderName = ToText(from.senderName);
    return to;
}

template <>
MeetingParticipant convert<MeetingParticipant, KRC::KRCParticipant>(const Pmx::CStringT<char> &roomId,
                                                                    const KRC::KRCParticipant &from) {
    return FromKRCParticipant(roomId, from);
}
template <>
InterpretLanguageInfo
convert<InterpretLanguageInfo, KRC::KRCInterpretLanguageInfo>(const KRC::KRCInterpretLanguageInfo &from) {
    return FromKRCInterpretLanguageInfo(from);
}
template <>
BreakoutRoomStatus convert<BreakoutRoomStatus, KRC::KRCBreakoutRoomStatus>(const KRC::KRCBreakoutRoomStatus &from) {
    return FromKRCBreakoutRoomStatus(from);
}
template <> BreakoutRoomInfo convert<BreakoutRoomInfo, KRC::KRCBreakoutRoomInfo>(const KRC::KRCBreakoutRoomInfo &from) {
    return FromKRCBreakoutRoomInfo(from);
}
template <> BreakoutRoomInfo convert<BreakoutRoomInfo, KRC::KRCNewBOInfo>(const KRC::KRCNewBOInfo &from) {
    BreakoutRoomInfo to;
    to.sessionBID = DecimalText(from.BORoomID);
    to.sessionName = ToText(from.name);
    return to;
}
template <>
SmartTagUser convert<SmartTagUser, KRC::KRCSmartTagUser>(const Pmx::CStringT<char> &roomId,
                                                         const KRC::KRCSmartTagUser &from) {
    return FromKRCSmartTagUser(roomId, from);
}
template <>
SmartTagUser convert<SmartTagUser, KRC::KRCMeetingInvitationAttendee>(const Pmx::CStringT<char> &roomId,
                                                                      const KRC::KRCMeetingInvitationAttendee &from) {
    return FromKRCMeetingInvitationAttendee(roomId, from);
}
template <>
ScreenStatusForPin convert<ScreenStatusForPin, KRC::KRCPinStatusOfScreen>(const KRC::KRCPinStatusOfScreen &from) {
    return FromKRCPinStatusOfScreen(from);
}
template <> SlideControlInfo convert<SlideControlInfo, KRC::KRCSlideControlInfo>(const KRC::KRCSlideControlInfo &from) {
    return FromKRCSlideControlInfo(from);
}
template <>
RecordingRequestInfo
convert<RecordingRequestInfo, KRC::KRCRecordingRequestInfo>(const KRC::KRCRecordingRequestInfo &from) {
    return FromKRCRecordingRequestInfo(from);
}

template <>
std::vector<MeetingParticipant> ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(
    const Pmx::CStringT<char> &roomId, const std::vector<std::weak_ptr<KRC::KRCParticipant>> &list) {
    std::vector<MeetingParticipant> out;
    out.reserve(list.size());
    for (const std::weak_ptr<KRC::KRCParticipant> &entry : list)
        if (const std::shared_ptr<KRC::KRCParticipant> participant = entry.lock())
            out.push_back(FromKRCParticipant(roomId, *participant));
    return out;
}

} // namespace KRCSDK
