// The view-layout operations whose checks read the room's current layout state (non-video participants, video order,
// dynamic layout, confidence monitor, attendee view, the room's self video, a screen's layout, share-content-only and
// the thumbnails' position): a request for the state the room is already in is refused with 10 and sends nothing.

#include "Internal/DataUtil/EnumConverters.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "ServiceComponents/MeetingViewLayoutHelper.h"

namespace KRCSDK {

namespace {

constexpr const char *kRoomSettingHelper = "KRCRoomSetting";
constexpr const char *kBreakoutRoomHelper = "KRCBreakoutRoom";

// Both ends are inclusive. Enum arguments convert to int32_t on the way in, so a value cast from
// outside the enum is still compared as a plain number: with bounds 1 and 5, the value 5 passes
// while 0 and 6 do not.
bool InRange(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

} // namespace

// The code in refused is set ahead of each lookup, so whichever lookup fails leaves its own code
// behind. When both succeed, refused still holds KRCSDKErrorFailed, so callers must test the
// returned pointer first and read refused only when it is null.
std::shared_ptr<KRC::IKRCMeetingContext> CMeetingViewLayoutHelper::LayoutMeeting(KRCSDKError &refused) const {
    refused = KRCSDKErrorNotInitialized;
    if (!GetKRCViewLayoutHelper()) return nullptr;
    refused = KRCSDKErrorFailed;
    return Utils::GetMeetingContext(m_roomID).lock();
}

// Needs only the meeting context, not the core view-layout helper. The check callback accepts each
// stage, so a refusal can come only from what RunChecks tests itself. The caller's support is
// written only on success and keeps its old value otherwise.
KRCSDKError CMeetingViewLayoutHelper::IsSupportShowNonVideoParticipants(bool &support) {
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsSupportShowNonVideoParticipants",
                                                 kEverySession, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // All three must hold: the room has reported a shown or hidden state, the room is not
    // view-only, and the option is visible. ShowNonVideoParticipants relies on the first one when
    // it reads that state without testing it again.
    const bool supported = meeting->GetAudioParticipantsShowed().has_value() &&
                           meeting->GetMeetingInfo().isViewOnly == 0 &&
                           meeting->GetScreenLayoutStatus().isShowAudioParticipantsOptionVisible != 0;
    support = supported;
    KRC_TP_OP_LOG(2, "IsSupportShowNonVideoParticipants") << " support:" << (supported ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingViewLayoutHelper::ShowNonVideoParticipants(bool show) {
    KRC_TP_OP_LOG(2, "ShowNonVideoParticipants") << " show:" << (show ? 1 : 0) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    // The shared pointer is held until the method returns, because the check below captures it by
    // reference.
    const auto meeting = LayoutMeeting(refused);
    if (!meeting) return refused;
    return Command(
        "ShowNonVideoParticipants",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            bool support = false;
            // A refusal by the nested query and an answer of false both become
            // KRCSDKErrorNotSupported, so the caller does not see the query's own code.
            if (IsSupportShowNonVideoParticipants(support) != KRCSDKErrorSuccess || !support)
                return KRCSDKErrorNotSupported;
            // The room's state is a number, so the flag is turned into 1 or 0 before comparing.
            // With show true, a reported 1 is no change, while a reported 0 lets
            // ShowAudioParticipants(1) go out.
            if (meeting->GetAudioParticipantsShowed().value() == (show ? 1 : 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.ShowAudioParticipants(show ? 1 : 0); });
}

KRCSDKError CMeetingViewLayoutHelper::SelectVideoOrder(VideoOrderType type) {
    KRC_TP_OP_LOG(2, "SelectVideoOrder") << " type:" << static_cast<int32_t>(type) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    const auto meeting = LayoutMeeting(refused);
    if (!meeting) return refused;
    // Written by the business-logic stage once the type is accepted and read by the final call, so
    // that call depends on the stage having run first.
    int32_t chosen = 0;
    // The extra conditions for the saved order. Their sequence decides which code the caller sees:
    // a co-host in a breakout room with no saved order gets KRCSDKErrorNotInMainSession, not
    // KRCSDKErrorNotSupported.
    auto savedOrder = [&]() {
        const KRC::KRCVideoOrderInfo &info = meeting->GetVideoOrderInfo();
        if (!Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
        if (meeting->GetMeetingInfo().isWebinar) return KRCSDKErrorNotAllowedInWebinar;
        auto breakout = GetKRCBreakoutRoomHelper();
        // A room without a breakout helper counts as being in the main session, so only a helper
        // that says otherwise refuses.
        if (breakout && !breakout->IsInMainSession()) return KRCSDKErrorNotInMainSession;
        if (!info.isSavedOrderEnabled || !info.hasSavedOrder) return KRCSDKErrorNotSupported;
        if (info.isFollowHostOrder) return KRCSDKErrorVideoOrderNotSupported;
        return KRCSDKErrorSuccess;
    };
    return Command(
        "SelectVideoOrder",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsSupportVideoOrder()) return KRCSDKErrorNotSupported;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            switch (type) {
            // The default order skips the follow-host test, so it can be chosen even while the
            // host's order is being followed.
            case VideoOrderTypeDefault:
                break;
            case VideoOrderTypeAlphabetical:
            case VideoOrderTypeReverseAlphabetical:
                if (meeting->GetVideoOrderInfo().isFollowHostOrder) return KRCSDKErrorVideoOrderNotSupported;
                break;
            case VideoOrderTypeSavedOrder:
                // This refused hides the outer one, which served only the context lookup.
                if (const KRCSDKError refused = savedOrder(); refused != KRCSDKErrorSuccess) return refused;
                break;
            default:
                return KRCSDKErrorInvalidParameter;
            }
            chosen = static_cast<int32_t>(type);
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.SelectVideoOrder(KRC::KRCVideoOrderType(chosen)); });
}

// Only the three arrangements of the dynamic layout are values; anything else is refused before the room is asked.
KRCSDKError CMeetingViewLayoutHelper::SetDynamicLayoutOption(DynamicLayoutType type) {
    KRC_TP_OP_LOG(2, "SetDynamicLayoutOption") << " type:" << static_cast<int32_t>(type) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    // Only the presence of a meeting matters here. The context is not kept because neither
    // callback below reads it.
    if (!LayoutMeeting(refused)) return refused;
    return Command(
        "SetDynamicLayoutOption",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeParameter && !InRange(type, 0, 2)) return KRCSDKErrorInvalidParameter;
            // Even a valid type is refused unless some screen is in the dynamic layout at the time
            // of the check.
            if (kind == APICheckTypeBusinessLogic && !core.HasScreenInDynamicLayout())
                return KRCSDKErrorDynamicLayoutUnavailable;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.SetDynamicLayoutOption(KRC::KRCDynamicLayoutType(type)); });
}

// Looks up two contexts: the pre-meeting one tells whether the room has a confidence monitor, the
// meeting one whether shared content is available for it. Either one missing gives
// KRCSDKErrorFailed before a check runs.
KRCSDKError CMeetingViewLayoutHelper::SetConfidenceMonitorLayout(ConfidenceMonitorLayoutType layout) {
    KRC_TP_OP_LOG(2, "SetConfidenceMonitorLayout") << " layout:" << static_cast<int32_t>(layout) << " ";
    if (!GetKRCViewLayoutHelper()) return KRCSDKErrorNotInitialized;
    const auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    return Command(
        "SetConfidenceMonitorLayout",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &) {
            if (kind == APICheckTypeParameter) {
                if (!InRange(layout, 0, 2)) return KRCSDKErrorInvalidParameter;
                // Shared content is a valid value only while the room reports it as available, so
                // its absence is reported as a bad parameter and not as a missing feature.
                if (layout == ConfidenceMonitorLayoutTypeSharedContent &&
                    !meeting->GetConfidenceMonitorInfo().isSharedContentAvailable)
                    return KRCSDKErrorInvalidParameter;
            }
            if (kind == APICheckTypeFeatureOption && !preMeeting->HasConfidenceMonitor())
                return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) {
            return core.SetConfidenceMonitorLayout(KRC::KRCConfidenceMonitorLayout(layout));
        });
}

// Names its own session mask, kMainAndBreakoutSessions, where most operations here take the
// kInAnyMeeting default of the shorter Command overload.
KRCSDKError CMeetingViewLayoutHelper::ChangeAttendeeView(AttendeeViewLayoutType layout) {
    KRC_TP_OP_LOG(2, "ChangeAttendeeView") << " layout:" << static_cast<int32_t>(layout) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    const auto meeting = LayoutMeeting(refused);
    if (!meeting) return refused;
    return Command(
        "ChangeAttendeeView", kMainAndBreakoutSessions,
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeParameter) {
                // The accepted values start at 1, so a zero-initialised layout is refused, as is
                // 6.
                if (!InRange(layout, 1, 5)) return KRCSDKErrorInvalidParameter;
                // The standard view needs at least one share source. Without one the caller gets a
                // code of its own, distinct from the one for an unsupported layout.
                if (layout == AttendeeViewLayoutTypeStandard && meeting->GetShareSources().empty())
                    return KRCSDKErrorAttendeeViewUnavailable;
                if (layout == AttendeeViewLayoutTypeShareContentOnly &&
                    !meeting->IsAttendeeViewLayoutEnableShareContentOnly())
                    return KRCSDKErrorNotSupported;
            }
            if (kind == APICheckTypeFeatureOption && !core.CanChangeAttendeeViewLayoutType())
                return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.ChangeAttendeeView(KRC::KRCAttendeeViewLayout(layout)); });
}

// Goes through the room-setting helper, so it cannot use Command, which looks up the view-layout
// helper. It therefore repeats the same sequence by hand: find the helper, run the checks, call,
// convert the result.
KRCSDKError CMeetingViewLayoutHelper::ExpandConfSelfVideo(bool expand) {
    KRC_TP_OP_LOG(2, "ExpandConfSelfVideo") << " expand:" << (expand ? 1 : 0) << " ";
    auto core = GetKRCRoomSettingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ExpandConfSelfVideo", kInAnyMeeting, [&](APICheckType kind) {
            const Pmx::OptionalField<int32_t> &expanded = preMeeting->GetGenericSettings().isConfSelfVideoExpanded;
            if (kind == APICheckTypeFeatureOption && !expanded.has_value()) return KRCSDKErrorNotSupported;
            // Reads the value without testing for it, so it relies on the feature-option stage
            // having already refused an absent one.
            if (kind == APICheckTypeBusinessLogic && expanded.value() == (expand ? 1 : 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ExpandConfSelfVideo(expand ? 1 : 0));
}

KRCSDKError CMeetingViewLayoutHelper::SetScreenLayout(MeetingScreen screenIndex, ScreenLayoutSourceType layout) {
    KRC_TP_OP_LOG(2, "SetScreenLayout") << "SetScreenLayout"
                                        << " screenIndex: " << static_cast<int32_t>(screenIndex)
                                        << ", layout: " << static_cast<int32_t>(layout) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    const auto meeting = LayoutMeeting(refused);
    if (!meeting) return refused;
    // Both arguments are converted once up front, so the search, the checks and the final call all
    // use the same core values.
    const auto screen = KRC::KRCMeetingScreen(FromMeetingScreen(screenIndex));
    const auto wanted = KRC::KRCScreenLayout(FromScreenLayoutSourceType(layout));
    // A copy: the room's next report may replace the status while the checks run.
    const KRC::KRCScreenLayoutStatus status = meeting->GetScreenLayoutStatus();
    // Points into the local status copy, which outlives the Command call below. Pointing into the
    // context's own status would tie it to data that a new report may replace.
    const KRC::KRCScreenLayoutInfo *target = nullptr;
    for (const KRC::KRCScreenLayoutInfo &info : status.screenLayoutInfos)
        if (info.index == screen) {
            target = &info;
            break;
        }
    return Command(
        "SetScreenLayout",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &) {
            // An index that the room's status does not list stops here. The business-logic stage
            // dereferences target and depends on this refusal.
            if (kind == APICheckTypeParameter && !target) return KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            const KRC::KRCScreenLayoutCtrlInfo *control = nullptr;
            for (const KRC::KRCScreenLayoutCtrlInfo &c : target->ctrlInfos)
                if (c.layout == wanted) {
                    control = &c;
                    break;
                }
            // A missing, disabled or hidden control is tested before the current layout. Asking
            // for the layout already shown therefore gives KRCSDKErrorNoPrivilege when its control
            // is disabled, and KRCSDKErrorNoChange only when the control is usable.
            if (!control || !control->enable || !control->visible) return KRCSDKErrorNoPrivilege;
            if (target->layout == wanted) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.SetScreenLayout(screen, wanted); });
}

KRCSDKError CMeetingViewLayoutHelper::SetShareContentOnly(bool enable) {
    KRC_TP_OP_LOG(2, "SetShareContentOnly") << "SetShareContentOnly"
                                            << " enable:" << (enable ? 1 : 0) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    const auto meeting = LayoutMeeting(refused);
    if (!meeting) return refused;
    return Command(
        "SetShareContentOnly",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &) {
            // Fetched again at each stage, so every test sees the status as it is at that moment.
            // No pointer into it is kept between stages.
            const KRC::KRCScreenLayoutStatus &status = meeting->GetScreenLayoutStatus();
            if (kind == APICheckTypeFeatureOption && !status.canShowShareContentOnly) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypeBusinessLogic && status.isInShareContentOnly == (enable ? 1 : 0))
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.SetShareContentOnly(enable ? 1 : 0); });
}

// Answers from the meeting context alone, without the core view-layout helper. The caller's
// position is written only after the checks pass, and the core value is converted to the public
// type on the way out.
KRCSDKError CMeetingViewLayoutHelper::GetThumbnailsPosition(ThumbnailsPositionType &position) {
    KRC_TP_OP_LOG(2, "GetThumbnailsPosition") << "tracking ";
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetThumbnailsPosition", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    position = ThumbnailsPositionType(FromKRCThumbnailsPositionType(meeting->GetThumbnailsPosition()));
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingViewLayoutHelper::ChangeThumbnailsPosition(ThumbnailsPositionType type) {
    KRC_TP_OP_LOG(2, "ChangeThumbnailsPosition") << "type: " << static_cast<int32_t>(type) << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    const auto meeting = LayoutMeeting(refused);
    if (!meeting) return refused;
    // Converted before the range check below, but the check tests the original type, so the
    // converted form of a value outside 0 to 1 does not reach the core.
    const auto wanted = KRC::KRCThumbnailsPositionType(ToKRCThumbnailsPositionType(type));
    return Command(
        "ChangeThumbnailsPosition",
        [&](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeParameter && !InRange(type, 0, 1)) return KRCSDKErrorInvalidParameter;
            // A reported position of -1 means that this room cannot move its thumbnails, whatever
            // position is asked for.
            if (kind == APICheckTypeFeatureOption && meeting->GetThumbnailsPosition() == -1)
                return KRCSDKErrorNotSupported;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // One screen in any of the three layouts is enough. This comes before the comparison
            // with the current position, so a request made outside these layouts gives
            // KRCSDKErrorUnavailableInCurrentState even if the position already matches.
            if (!core.HasScreenInFloatingVideoStrip() && !core.HasScreenInImmersive() &&
                !core.HasScreenInDynamicLayout())
                return KRCSDKErrorUnavailableInCurrentState;
            if (wanted == meeting->GetThumbnailsPosition()) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.ChangeThumbnailsPosition(wanted); });
}

std::shared_ptr<KRC::IKRCBreakoutRoomHelper> CMeetingViewLayoutHelper::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCRoomSettingHelper> CMeetingViewLayoutHelper::GetKRCRoomSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRoomSettingHelper>(m_roomID);
}

} // namespace KRCSDK
