// How a share looks on the room: the local presentation's sharing meeting, the sharing and pin instructions, pinning
// a share to one of the room's screens or its whiteboard device's, answering an incoming share, a share's audio and
// the slides of a shared deck. A share source the application names is first found in the room's current lists.

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/StatusRecords.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCShareHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "ServiceComponents/MeetingShareCommands.h"
#include "ServiceComponents/MeetingShareHelper.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// Normal meeting only.
constexpr uint64_t kNormalOnly = kNormalMeetingOnly;
// Minutes a local presentation's sharing meeting lasts.
constexpr unsigned kSharingMeetingMinutes = 30;

// Two ids count as one participant when their XOR stays within the lowest ten bits: 5121 and 5122
// give 3 and match, while 1023 and 1024 give 2047 and do not, although they are neighbours. The
// casts keep the comparison unsigned, because ids that differ in the sign bit would otherwise give
// a negative XOR, which would pass a signed "at most 1023" test.
bool SameParticipant(int32_t a, int32_t b) { return (static_cast<uint32_t>(a) ^ static_cast<uint32_t>(b)) <= 1023u; }

KRC::KRCSharingInstructionDisplayState CoreDisplayState(SharingInstructionDisplayState state) {
    return KRC::KRCSharingInstructionDisplayState(FromSharingInstructionDisplayState(state));
}

KRC::KRCConfInstType CoreFromType(int32_t fromType) { return KRC::KRCConfInstType(ToKRCConfInstType(fromType)); }

KRC::KRCShareType CoreShareType(int32_t shareType) { return KRC::KRCShareType(ToKRCShareType(shareType)); }

// The source's log text: user, source, conference and share type.
std::string SourceText(const ShareSource &source) {
    return " userID:" + std::to_string(source.userID) + ", sourceID: " + std::to_string(source.sourceID) +
           ", fromType:" + std::to_string(source.fromType) + ", shareSourceType:" + std::to_string(source.shareType);
}

// Turns the outcome of GetShareSource into the answer of the parameter check. The later checks and
// the core calls dereference the pointer without testing it again, so they rely on this answer
// being asked for first and a failure ending the request.
KRCSDKError Found(const KRC::KRCShareSource *src) { return src ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter; }

} // namespace

bool CMeetingShareHelper::IsSameShareSource(const KRC::KRCShareSource &a, const KRC::KRCShareSource &b) {
    return SameParticipant(a.userID, b.userID) && a.sourceID == b.sourceID && a.fromType == b.fromType &&
           a.shareType == b.shareType;
}

// The result is a borrowed pointer that the callers use within their own call and do not store. A
// missing meeting context and a share that is not listed both give null, so a caller cannot tell
// them apart.
const KRC::KRCShareSource *CMeetingShareHelper::GetShareSource(const ShareSource &source, int useKRWList) const {
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return nullptr;
    // Only PinShareOnKRWScreen passes a nonzero value; the other callers search the meeting's own
    // list.
    const std::vector<KRC::KRCShareSource> &list =
        useKRWList ? meeting->GetKRWShareSources() : meeting->GetShareSources();
    // The application's values are converted to the core's conference and share types before the
    // search, since the entries hold core values. The audio flags stay unset because the
    // comparison ignores them.
    KRC::KRCShareSource wanted;
    wanted.userID = source.userID;
    wanted.sourceID = source.sourceID;
    wanted.fromType = CoreFromType(source.fromType);
    wanted.shareType = CoreShareType(source.shareType);
    // The first match wins. As the low ten bits of the user id are ignored, the entry may hold
    // another id than the one asked for: a request for 5121 can return the entry of 5122, and
    // callers that send the entry then send 5122.
    for (const KRC::KRCShareSource &entry : list)
        if (IsSameShareSource(entry, wanted)) return &entry;
    return nullptr;
}

KRCSDKError CMeetingShareHelper::LaunchSharingMeeting(bool launchSharing, SharingInstructionDisplayState state) {
    KRC_TP_OP_LOG(2, "LaunchSharingMeeting") << "tracking ";
    auto meeting = GetKRCMeetingHelper();
    if (!meeting) return KRCSDKErrorNotInitialized;
    // The callback accepts every kind of check, so only what RunChecks itself decides from the
    // room and the session mask can refuse the request.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "LaunchSharingMeeting", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The same call serves both values of launchSharing, with the 30 minutes and an empty string
    // passed either way. Only an answer of exactly 1 from the core counts as success.
    return ConvertKRCErrorToSDKError(meeting->LaunchSharingMeeting(Flag(launchSharing), kSharingMeetingMinutes,
                                                                   Pmx::CStringT<char>(),
                                                                   CoreDisplayState(state)) == 1);
}

// Ends a local presentation in one of two ways, depending on whether the room is already in a
// sharing meeting. Both core helpers must exist before that is decided, so a missing share helper
// fails the request even when only the meeting helper would be used.
KRCSDKError CMeetingShareHelper::SwitchFromLocalPresentationToNormalMeeting() {
    KRC_TP_OP_LOG(2, "SwitchFromLocalPresentationToNormalMeeting") << "tracking ";
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = GetKRCMeetingHelper();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "SwitchFromLocalPresentationToNormalMeeting",
                                                 kNormalOnly, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Outside a sharing meeting the work is handed to LaunchSharingMeeting, which logs again and
    // runs its own checks with its own session mask, and whose result is returned as it is.
    if (!meeting->IsInSharingMeeting()) return LaunchSharingMeeting(false, SharingInstructionDisplayStateNone);
    // Inside a sharing meeting the request goes out as hiding the instruction, with the last
    // argument 1. ShowSharingInstruction passes 0 there, and that argument is what sets this
    // request apart from a plain hide.
    return ConvertKRCErrorToSDKError(core->ShowSharingInstruction(0, KRC::KRCSharingInstructionDisplayStateNone, 1) ==
                                     1);
}

KRCSDKError CMeetingShareHelper::ShowSharingInstruction(bool show, SharingInstructionDisplayState state) {
    KRC_TP_OP_LOG(2, "ShowSharingInstruction")
        << " show:" << Flag(show) << ", instructionState:" << static_cast<int>(state) << " ";
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = GetKRCMeetingHelper();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ShowSharingInstruction", kInAnyMeeting, [&](APICheckType kind) {
            // Disabled sharing blocks the instruction only in a normal meeting. In the other
            // sessions the mask admits, the instruction may be shown or hidden whatever
            // IsShareEnable says.
            if (kind == APICheckTypeFeatureOption && meeting->IsInNormalMeeting() && !core->IsShareEnable())
                return KRCSDKErrorShareDisabled;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ShowSharingInstruction(Flag(show), CoreDisplayState(state), 0) == 1);
}

KRCSDKError CMeetingShareHelper::ShowPinShareInstruction(bool show) {
    KRC_TP_OP_LOG(2, "ShowPinShareInstruction") << " show:" << Flag(show) << " ";
    return Command(
        "ShowPinShareInstruction", kInAnyMeeting,
        [](APICheckType, KRC::IKRCShareHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCShareHelper &core) { return core.ShowPinShareInstruction(Flag(show)); });
}

KRCSDKError CMeetingShareHelper::PinShareOnKRScreen(const ShareSource &source, int screenIndex, bool confirmed) {
    KRC_TP_OP_LOG(2, "PinShareOnKRScreen")
        << SourceText(source) << ", screenIndex:" << screenIndex << ", confirmed:" << Flag(confirmed) << " ";
    // A failed lookup is not reported here but by the parameter check below, so a missing core
    // helper is reported ahead of an unknown share.
    const KRC::KRCShareSource *src = GetShareSource(source, 0);
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto webinar = GetKRCWebinarHelper();
    if (!webinar) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "PinShareOnKRScreen", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter) return Found(src);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // A source whose fromType is 2 can be pinned only while the room is in the backstage.
            // This is tested first among the business rules, before the screen is looked at.
            if (!webinar->IsInBackstage() && src->fromType == 2) return KRCSDKErrorShareNotInNormalMeeting;
            if (!core->CanScreenPinShare(screenIndex)) return KRCSDKErrorScreenCannotPinShare;
            const KRC::KRCPinShareWarningType warning = core->GetPinShareWarningType();
            // Confirmation is needed only when the room's own share is pinned on this screen and
            // the warning type is 2 or 3. With warning 2 and confirmed false the caller gets
            // KRCSDKErrorPinShareNeedsConfirmation and can repeat the call with confirmed true;
            // with warning 1 the pin goes on without asking.
            if (core->IsPinnedMyShare(screenIndex) && (warning == 2 || warning == 3) && !confirmed)
                return KRCSDKErrorPinShareNeedsConfirmation;
            // Comes after the confirmation test, so an unconfirmed request may be asked to confirm
            // before it learns that the share is already on that screen. Confirming does not
            // bypass this test.
            return core->IsKRScreenPinnedShareSource(*src, screenIndex) ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Sends the room's entry rather than the application's copy, together with the confirmation,
    // so the core sees the user id the room holds now.
    return ConvertKRCErrorToSDKError(core->PinShare(*src, screenIndex, Flag(confirmed)) == 1);
}

KRCSDKError CMeetingShareHelper::PinShareOnKRWScreen(const ShareSource &source, int screenIndex) {
    KRC_TP_OP_LOG(2, "PinShareOnKRWScreen")
        << " userID:" << source.userID << ", shareSourceType:" << source.shareType << ", sourceID: " << source.sourceID
        << ", screenIndex:" << screenIndex << " ";
    const KRC::KRCShareSource *src = GetShareSource(source, 1);
    return Command(
        "PinShareOnKRWScreen", kMainSessions,
        [&](APICheckType kind, KRC::IKRCShareHelper &core) {
            if (kind == APICheckTypeParameter) return Found(src);
            // The question to the core carries no screen index, so a share it reports as pinned
            // gives KRCSDKErrorNoChange whichever screenIndex was asked for.
            if (kind == APICheckTypeBusinessLogic && core.IsKRWScreenPinnedShareSource(*src))
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCShareHelper &core) { return core.PinKRWShare(*src, screenIndex); });
}

KRCSDKError CMeetingShareHelper::PinIncomingMeetingShare(const ShareSource &source, CurrentShareType currentShareType,
                                                         bool pin) {
    KRC_TP_OP_LOG(2, "PinIncomingMeetingShare")
        << (pin ? "Pin" : "Unpin") << " incoming share type:" << source.shareType
        << ", current share type: " << static_cast<int>(currentShareType) << " ";
    // Looked up only to prove that the room still lists the share; the entry itself is not sent.
    const KRC::KRCShareSource *src = GetShareSource(source, 0);
    return Command(
        "PinIncomingMeetingShare", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCShareHelper &) {
            if (kind == APICheckTypeParameter) return Found(src);
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCShareHelper &core) {
            // The request names the share as the application was given it, not the room's entry.
            KRC::KRCShareSource coreSource;
            coreSource.userID = source.userID;
            coreSource.sourceID = source.sourceID;
            coreSource.isSharingAudio = Flag(source.isSharingAudio);
            coreSource.isAudioMuted = Flag(source.isAudioMuted);
            coreSource.fromType = CoreFromType(source.fromType);
            coreSource.shareType = CoreShareType(source.shareType);
            // The type of the current share picks the request. For 6 or 7 the incoming share is
            // pinned or unpinned directly; for any other value, such as 3, the core is asked to
            // confirm the switch and also gets the current type, with pin as the answer.
            if (currentShareType == 6 || currentShareType == 7)
                return core.PinIncomingMeetingShare(coreSource, Flag(pin));
            return core.ConfirmSwitchToIncomingShare(coreSource, Flag(pin),
                                                     KRC::KRCCurrentShareType(ToKRCCurrentShareType(currentShareType)));
        });
}

KRCSDKError CMeetingShareHelper::ControlSlide(const SlideControlInfo &info, SlideOperationType type) {
    KRC_TP_OP_LOG(2, "ControlSlide") << " userID:" << info.userID << ", shareSourceID:" << info.shareSourceID
                                     << ", type:" << static_cast<int>(type) << " ";
    return ContextCommand(
        "ControlSlide", kInAnyMeeting, &Utils::GetMeetingContext,
        [&](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            // Operations other than 0 and 1 are refused here, which lets the call below cast the
            // number straight to the core's enum.
            if (kind == APICheckTypeParameter)
                return type == 0 || type == 1 ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
            // The right to move slides is an entry for this participant and share in the meeting
            // context's list, read at the time of the check. An empty list therefore means
            // KRCSDKErrorNoPrivilege for everyone.
            for (const KRC::KRCSlideControlInfo &entry : meeting.GetSlideControlInfos())
                if (SameParticipant(entry.userID, info.userID) && entry.shareSourceID == info.shareSourceID)
                    return KRCSDKErrorSuccess;
            return KRCSDKErrorNoPrivilege;
        },
        [&](KRC::IKRCShareHelper &core) {
            return core.ControlSlide(info.userID, info.shareSourceID, KRC::KRCSlideOperationType(type));
        });
}

KRCSDKError CMeetingShareHelper::MuteShareAudio(const ShareSource &source, bool mute) {
    KRC_TP_OP_LOG(2, "MuteShareAudio") << " userID:" << source.userID << ", shareSourceType:" << source.shareType
                                       << ", sourceID: " << source.sourceID << ", fromType:" << source.fromType
                                       << ", mute:" << Flag(mute) << " ";
    const KRC::KRCShareSource *src = GetShareSource(source, 0);
    return Command(
        "MuteShareAudio", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCShareHelper &) {
            if (kind == APICheckTypeParameter) return Found(src);
            // A share without audio cannot be muted or unmuted. Whether it is already muted is not
            // compared, so a repeated request is sent again instead of giving KRCSDKErrorNoChange.
            if (kind == APICheckTypeBusinessLogic && !src->isSharingAudio) return KRCSDKErrorNoShareAudio;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCShareHelper &core) { return core.MuteShareAudio(*src, Flag(mute)); });
}

std::shared_ptr<KRC::IKRCWebinarHelper> CMeetingShareHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

} // namespace KRCSDK
