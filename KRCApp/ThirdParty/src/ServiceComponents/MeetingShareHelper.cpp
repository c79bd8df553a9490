/*
 * Carries the application's share operations to the room's core share helper and relays share
 * changes back to the registered sinks. An operation looks up the core helper, runs the checks for
 * its session mask, and makes the core call only if they pass; a core result of 1 counts as
 * success. Changes arrive by two routes set up in Initialize: callbacks from the core helpers, and
 * named value changes from the room's notification center. Either way the core record is converted
 * once, and the sinks are then called with the result. The sink list is the state that
 * registration and relaying share, so Initialize and RegisterSink must both have run before a sink
 * hears anything.
 */
#include "ServiceComponents/MeetingShareHelper.h"

#include "ServiceComponents/MeetingShareCommands.h"
#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "Internal/DataUtil/ShareNoticeRecordsConvert.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCShareHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// Normal, breakout rooms, the webinar and its backstage, breakout rooms and debrief session.
constexpr uint64_t kShareSessions = 508;
// Normal, breakout master, webinar and debrief session.
constexpr uint64_t kKRWShareSessions = 300;
// Breakout rooms open, the room in the main session.
constexpr uint64_t kBreakoutMaster = 8;

// The capture device's refusals.
constexpr KRCSDKError kBlackMagicNotShared = KRCSDKError(302);
constexpr KRCSDKError kBlackMagicNotSharedLocally = KRCSDKError(303);
constexpr KRCSDKError kBlackMagicUnavailable = KRCSDKError(304);
constexpr KRCSDKError kBlackMagicLocalUnavailable = KRCSDKError(305);

// Judges a request for the capture device by two separate states, sharing into the meeting and
// viewing locally, with isViewLocally choosing which one counts. The running state is tested
// before availability, so starting a share that already runs gives KRCSDKErrorNoChange even if the
// device has no data at that moment.
KRCSDKError CaptureDeviceCheck(const KRC::KRCAirplayBlackMagicStatus &status, bool isStart, bool isViewLocally) {
    if (isStart && !isViewLocally) {
        if (status.isSharingBlackMagic) return KRCSDKErrorNoChange;
        return status.isBlackMagicDataAvailable ? KRCSDKErrorSuccess : kBlackMagicUnavailable;
    }
    if (isStart) {
        if (status.isBlackMagicSharingLocally) return KRCSDKErrorNoChange;
        return status.isBlackMagicSharingLocallyAvailable ? KRCSDKErrorSuccess : kBlackMagicLocalUnavailable;
    }
    // A stop asks just whether that kind of share is running; availability plays no part, so a
    // share can be ended after its source has gone. Stopping the meeting share while the device is
    // merely viewed locally gives kBlackMagicNotShared.
    if (!isViewLocally) return status.isSharingBlackMagic ? KRCSDKErrorSuccess : kBlackMagicNotShared;
    return status.isBlackMagicSharingLocally ? KRCSDKErrorSuccess : kBlackMagicNotSharedLocally;
}

// Keeps the core's order, and an empty list stays empty, so sinks can tell that no source is left.
std::vector<ShareSource> FromKRCShareSources(const std::vector<KRC::KRCShareSource> &sources) {
    std::vector<ShareSource> out;
    out.reserve(sources.size());
    for (const KRC::KRCShareSource &source : sources)
        out.push_back(FromKRCShareSource(source));
    return out;
}

} // namespace

void CMeetingShareHelper::Initialize() {
    m_className = "CMeetingShareHelper";
    // The lock yields null unless a shared_ptr owns the helper, so Initialize cannot do its work
    // from a constructor. Both core helpers are given weak pointers and so do not keep this helper
    // alive.
    const std::shared_ptr<CMeetingShareHelper> self = GetWeakPtr().lock();
    // A missing core helper is logged and skipped, and the remaining registrations still go ahead.
    // Nothing here tries again later, so the core helpers must exist before Initialize runs if
    // their callbacks are wanted.
    if (auto meeting = GetKRCMeetingHelper(); meeting && self)
        meeting->AddSink(std::weak_ptr<KRC::IKRCMeetingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingHelper()", "AddSink(GetSharedPtr())");
    if (auto core = GetKRCShareHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCShareHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCShareHelper()", "AddSink(GetSharedPtr())");
    // Each observed name, and the call a missing centre's line names for it.
    static constexpr struct {
        const char *name;
        const char *absentText;
    } kObserved[] = {
        {"kvoSharingStatus",
         "AddObserver(KRCKVO_SharingStatus, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
        {"kvoCameraSharingStatus",
         "AddObserver(KRCKVO_CameraSharingStatus, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
        {"kvoWhiteboardShareStatus",
         "AddObserver(KRCKVO_WhiteboardShareStatus, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
        {"kvoAirPlayBlackMagicStatus",
         "AddObserver(KRCKVO_AirPlayBlackMagicStatus, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
        {"kvoLocalViewOfTripleScreen",
         "AddObserver(KRCKVO_LocalViewOfTripleScreen, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
        {"kvoDocsShareSettingsInfo",
         "AddObserver(KRCKVO_DocsShareSettingsInfo, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
        {"kvoHDMIShareAudioPlayback",
         "AddObserver(KRCKVO_HDMIShareAudioPlayback, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived)"},
    };
    // The center may be null for the room. That is tested inside the loop so that every name gets
    // its own log line. Each name in the table needs a branch with the same spelling in
    // OnNotificationReceived, or its changes are received and dropped.
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    for (const auto &observed : kObserved) {
        if (!center)
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter", observed.absentText);
        else
            center->AddObserver(observed.name, GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived);
    }
}

// Returns end() for a sink that is not in the list. Adding and removing both search through here,
// so they agree on what counts as the same sink: pointer equality.
std::vector<IMeetingShareHelperSink *>::iterator CMeetingShareHelper::FindSink(IMeetingShareHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingShareHelper::AddSink(IMeetingShareHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingShareHelper::AddSink] The callback has been registered!");
}

void CMeetingShareHelper::RemoveSink(IMeetingShareHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingShareHelper::RemoveSink] Failed to find the specified callback!");
}

// Returns success whatever AddSink did, so a repeated registration shows in the log text and not
// in the result. The list holds plain pointers, so a sink must be deregistered before it is
// destroyed.
KRCSDKError CMeetingShareHelper::RegisterSink(IMeetingShareHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// As with registration, the result is success even if the sink was never in the list.
KRCSDKError CMeetingShareHelper::DeregisterSink(IMeetingShareHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingShareHelper::ShareBlackMagic(bool isStart, bool isViewLocally) {
    KRC_TP_OP_LOG(2, "ShareBlackMagic") << " isStart:" << (isStart ? 1 : 0)
                                        << ", isViewLocally:" << (isViewLocally ? 1 : 0) << " ";
    // The check answers by kind, and a kind it has no rule for passes. Both lambdas capture the
    // arguments by reference, which works because Command finishes with them before it returns.
    return Command(
        "ShareBlackMagic", kShareSessions,
        [&](APICheckType kind, KRC::IKRCShareHelper &core) {
            if (kind == APICheckTypeFeatureOption)
                return core.IsInNormalMeetingAndShareEnable() ? KRCSDKErrorSuccess : KRCSDKErrorShareDisabled;
            // The capture status is read from the core at the time of the check, not from the last
            // notification, so the verdict does not depend on what the sinks have been told.
            if (kind == APICheckTypeBusinessLogic)
                return CaptureDeviceCheck(core.GetAirplayBlackMagicStatus(), isStart, isViewLocally);
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCShareHelper &core) { return core.ShareBlackMagic(isStart ? 1 : 0, isViewLocally ? 1 : 0); });
}

KRCSDKError CMeetingShareHelper::ShareCamera(bool isStart, const std::string &deviceId) {
    // The log gets the length of the device id, not the id itself.
    KRC_TP_OP_LOG(2, "ShareCamera") << " isStart:" << (isStart ? 1 : 0) << ", deviceId:"
                                    << (deviceId.empty() ? std::string() : " length:" + std::to_string(deviceId.size()))
                                    << " ";
    // Refused before the core helper is looked up, so an empty id gives
    // KRCSDKErrorInvalidParameter even when the room has no core. This holds for a stop too, since
    // the core call takes the id in both directions.
    if (deviceId.empty()) return KRCSDKErrorInvalidParameter;
    const Pmx::CStringT<char> id(deviceId);
    return Command(
        "ShareCamera", kShareSessions,
        [&](APICheckType kind, KRC::IKRCShareHelper &core) {
            if (kind == APICheckTypeFeatureOption)
                return core.IsInNormalMeetingAndShareEnable() ? KRCSDKErrorSuccess : KRCSDKErrorShareDisabled;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            const KRC::KRCCameraSharingStatus &sharing = core.GetKRCCameraSharingStatus();
            // A stop is accepted while any camera is shared; the given id is not compared with the
            // shared one here, just passed on to the core.
            if (!isStart) return sharing.isSharing ? KRCSDKErrorSuccess : KRCSDKErrorNoShareCamera;
            // No change means the same camera, not merely some camera. While cam1 is shared,
            // starting cam1 gives KRCSDKErrorNoChange, but starting cam2 goes on to
            // IsCameraShareable, so the room can switch cameras without stopping first.
            if (sharing.isSharing && sharing.deviceId == id) return KRCSDKErrorNoChange;
            return core.IsCameraShareable(id) ? KRCSDKErrorSuccess : KRCSDKErrorCameraNotShareable;
        },
        [&](KRC::IKRCShareHelper &core) { return core.ShareCamera(isStart ? 1 : 0, id); });
}

KRCSDKError CMeetingShareHelper::ShareToBreakoutRooms() {
    KRC_TP_OP_LOG(2, "ShareToBreakoutRooms") << "tracking ";
    // The breakout flags live in the meeting context, not in the share helper, hence
    // ContextCommand. A room without a core share helper gets KRCSDKErrorNotInitialized, and one
    // without a meeting context gets KRCSDKErrorFailed, both before any check runs.
    return ContextCommand(
        "ShareToBreakoutRooms", kBreakoutMaster, &Utils::GetMeetingContext,
        [](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            const KRC::KRCSharingStatus &sharing = meeting.GetSharingStatus();
            // Permission and current state are answered under different kinds: canShareToBO
            // decides whether the operation is supported, isSharingToBO whether it would change
            // anything.
            if (kind == APICheckTypeFeatureOption && !sharing.canShareToBO) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypeBusinessLogic && sharing.isSharingToBO) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCShareHelper &core) { return core.ShareToBreakoutRooms(1); });
}

KRCSDKError CMeetingShareHelper::StopShareToBreakoutRooms() {
    KRC_TP_OP_LOG(2, "StopShareToBreakoutRooms") << "tracking ";
    return ContextCommand(
        "StopShareToBreakoutRooms", kBreakoutMaster, &Utils::GetMeetingContext,
        [](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            // canShareToBO is not consulted, so a share to the rooms can still be ended after the
            // permission to start one has been withdrawn. With nothing shared to them, the answer
            // is KRCSDKErrorNoChange.
            if (kind == APICheckTypeBusinessLogic && !meeting.GetSharingStatus().isSharingToBO)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCShareHelper &core) { return core.ShareToBreakoutRooms(0); });
}

KRCSDKError CMeetingShareHelper::StopSharing() {
    KRC_TP_OP_LOG(2, "StopSharing") << "tracking ";
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Written out instead of going through Command because the state is needed again after the
    // checks, to choose the core call. It is read once, so the check and the choice use the same
    // value even if the status changes in between.
    const int state = core->GetKRCSharingStatus().sharingStatus;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StopSharing", kShareSessions, [&](APICheckType kind) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // States 2, 3 and 4 can be stopped; 1 or 5, for instance, gives KRCSDKErrorNotSharing.
            return state >= 2 && state <= 4 ? KRCSDKErrorSuccess : KRCSDKErrorNotSharing;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // While the room receives a share, what it can stop is its whiteboard device's share.
    if (state == 3) return StopKRWSharing();
    return ConvertKRCErrorToSDKError(core->StopSharing() == 1);
}

// Also reached from StopSharing in state 3, where its own checks run on top of the caller's. Its
// mask is the narrower one: 300 is 256 + 32 + 8 + 4, all contained in 508. A stop that passed the
// first session mask can therefore still be refused here, as it is with KRCSDKErrorNotSharing when
// the whiteboard device shares nothing.
KRCSDKError CMeetingShareHelper::StopKRWSharing() {
    KRC_TP_OP_LOG(2, "StopKRWSharing") << "tracking ";
    return Command(
        "StopKRWSharing", kKRWShareSessions,
        [](APICheckType kind, KRC::IKRCShareHelper &core) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            return core.GetKRCKRWSharingStatus().isSharing ? KRCSDKErrorSuccess : KRCSDKErrorNotSharing;
        },
        [](KRC::IKRCShareHelper &core) { return core.StopKRWSharing(); });
}

void CMeetingShareHelper::OnShareSourceNotification(const KRC::KRCShareSourceNot &sources) {
    KRC_TP_OP_LOG(2, "OnShareSourceNotification") << "tracking ";
    // The room's sources and those of its whiteboard device are kept as two lists and sent in one
    // call, so a sink sees both from the same moment.
    const std::vector<ShareSource> shareSources = FromKRCShareSources(sources.shareSources);
    const std::vector<ShareSource> krwShareSources = FromKRCShareSources(sources.krwShareSources);
    CallEachSink(m_sinks,
                 [&](IMeetingShareHelperSink &s) { s.OnSharingSourceNotification(shareSources, krwShareSources); });
}

void CMeetingShareHelper::OnMeetingShareSettingNotification(const KRC::KRCMeetingShareSetting &setting) {
    KRC_TP_OP_LOG(2, "OnMeetingShareSettingNotification") << "tracking ";
    const MeetingShareSetting value = FromKRCMeetingShareSetting(setting);
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnMeetingShareSettingNotification(value); });
}

void CMeetingShareHelper::OnHDMI60FPSShareInfoNotification(const KRC::KRCHDMI60FPSShareInfo &info) {
    KRC_TP_OP_LOG(2, "OnHDMI60FPSShareInfoNotification") << "tracking ";
    // The converter's result is cast to the public enum once, before the loop. The two flags
    // arrive as numbers, and just 1 counts as true.
    const auto reason = HDMI60FPSShareDisableReason(FromKRCHDMI60FPSShareDisableReason(info.disableReason));
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) {
        s.OnHDMI60FPSShareInfoNotification(info.isAllow == 1, info.isOn == 1, reason);
    });
}

void CMeetingShareHelper::OnSlideControlNotification(const std::vector<KRC::KRCSlideControlInfo> &infos) {
    KRC_TP_OP_LOG(2, "OnSlideControlNotification") << "tracking ";
    std::vector<SlideControlInfo> value;
    value.reserve(infos.size());
    for (const KRC::KRCSlideControlInfo &info : infos)
        value.push_back(FromKRCSlideControlInfo(info));
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnSlideControlNotification(value); });
}

void CMeetingShareHelper::OnUpdateShareInstructionResult(const KRC::KRCToggleShareInstructionRes &res) {
    KRC_TP_OP_LOG(2, "OnUpdateShareInstructionResult") << "tracking ";
    // One core result answers two different requests. When it reports the switch to a normal
    // meeting, sinks get the result code alone, and the return keeps them from also receiving an
    // instruction result that nobody asked for.
    if (res.switchToNormalMeeting) {
        CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnSwitchToNormalMeetingResult(res.result); });
        return;
    }
    const bool show = res.isShowInstruction == 1;
    const auto state = SharingInstructionDisplayState(FromKRCSharingInstructionDisplayState(res.instructionType));
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnShareInstructionResult(res.result, show, state); });
}

void CMeetingShareHelper::OnKRWSharingStatusNotification(const KRC::KRCKRWSharingStatus &status) {
    KRC_TP_OP_LOG(2, "OnKRWSharingStatusNotification") << "tracking ";
    const KRWSharingStatus value = FromKRCKRWSharingStatus(status);
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnKRWSharingStatusNotification(value); });
}

// Both kinds of incoming share reach the application the same way; a notice the room does not show reaches no sink.
void CMeetingShareHelper::OnIncomingMeetingShareNotification(const KRC::KRCIncomingMeetingShare &info) {
    KRC_TP_OP_LOG(2, "OnIncomingMeetingShareNotification") << "tracking ";
    if (!info.isShow) return;
    const IncomingMeetingShareNot value = FromKRCIncomingMeetingShare(info);
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnIncomingMeetingShareNotification(value); });
}

void CMeetingShareHelper::OnSwitchToIncomingShareNotification(const KRC::KRCSwitchToIncomingShareNot &notice) {
    KRC_TP_OP_LOG(2, "OnSwitchToIncomingShareNotification") << "tracking ";
    if (!notice.isShow) return;
    // Converted to the same record type as the other incoming share notice, so a sink needs one
    // handler and cannot tell from the call which of the two notices it came from.
    const IncomingMeetingShareNot value = FromKRCSwitchToIncomingShareNot(notice);
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnIncomingMeetingShareNotification(value); });
}

void CMeetingShareHelper::OnUpdateLocalViewStatus(int) {}

// Does nothing because sinks hear of this status through kvoAirPlayBlackMagicStatus in
// OnNotificationReceived; forwarding it here too could tell them twice about one change.
void CMeetingShareHelper::OnUpdateAirPlayBlackMagicStatus(const KRC::KRCAirplayBlackMagicStatus &) {}

void CMeetingShareHelper::OnStartLocalPresentNotification(const KRC::KRCStartLocalPresentMeetingNOT &notice) {
    KRC_TP_OP_LOG(2, "OnStartLocalPresentNotification") << "tracking ";
    const StartLocalPresentMeetingNot value = FromKRCStartLocalPresentMeetingNOT(notice);
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnStartLocalPresentNotification(value); });
}

void CMeetingShareHelper::OnStartLocalPresentResult(const KRC::KRCStartLocalPresentRes &res) {
    KRC_TP_OP_LOG(2, "OnStartLocalPresentResult") << "tracking ";
    // The flag is a number in the core record, and values other than 1 read as false. The display
    // state goes through the same converter as in OnUpdateShareInstructionResult, so both results
    // speak of the same states.
    const bool forShareLaptop = res.forShareLaptop == 1;
    const auto state =
        SharingInstructionDisplayState(FromKRCSharingInstructionDisplayState(res.initShareInstructionDisplayState));
    CallEachSink(m_sinks, [&](IMeetingShareHelperSink &s) { s.OnStartLocalPresentResult(forShareLaptop, state); });
}

namespace {

// The new value of a change notification of the room's contexts; null for another payload type.
template <typename T> const T *NewShareValue(KRC::KRCNotification *notification) {
    // The pointer refers to the value inside the notification, so it is good only while that
    // notification lives. OnNotificationReceived uses it within the call and does not keep it.
    auto *kvo = KRC::AsKVO<T>(notification);
    return kvo ? &kvo->GetNewValue() : nullptr;
}

} // namespace

// Picks the branch by name and then asks for the payload type that belongs to it; both must match
// before a sink is called. An unknown name or an unexpected payload is dropped without a log line.
// A new observed value needs an entry in Initialize's table and a branch here.
void CMeetingShareHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    auto tell = [&](auto &&call) { CallEachSink(m_sinks, call); };
    if (name == "kvoSharingStatus") {
        if (const auto *v = NewShareValue<KRC::KRCSharingStatus>(notification)) {
            // Converted outside the sink loop, so the work is done once however many sinks there
            // are and each is given the same record.
            const SharingStatus status = FromKRCSharingStatus(*v);
            tell([&](IMeetingShareHelperSink &s) { s.OnSharingStatusNotification(status); });
        }
    } else if (name == "kvoCameraSharingStatus") {
        if (const auto *v = NewShareValue<KRC::KRCCameraSharingStatus>(notification)) {
            const CameraSharingStatus status = FromKRCCameraSharingStatus(*v);
            tell([&](IMeetingShareHelperSink &s) { s.OnCameraSharingStatusNotification(status); });
        }
    } else if (name == "kvoWhiteboardShareStatus") {
        if (const auto *v = NewShareValue<KRC::KRCWhiteboardShareStatus>(notification))
            tell([&](IMeetingShareHelperSink &s) { s.OnWhiteboardShareStatusNotification(v->isSharing == 1); });
    } else if (name == "kvoAirPlayBlackMagicStatus") {
        if (const auto *v = NewShareValue<KRC::KRCAirplayBlackMagicStatus>(notification)) {
            const AirplayBlackMagicStatus status = FromKRCAirplayBlackMagicStatus(*v);
            tell([&](IMeetingShareHelperSink &s) { s.OnAirPlayBlackMagicStatusNotification(status); });
        }
    } else if (name == "kvoLocalViewOfTripleScreen") {
        // The payload is a bare int, and any nonzero value means on, as for
        // kvoHDMIShareAudioPlayback below. The whiteboard flag above is stricter and accepts just
        // 1.
        if (const int *v = NewShareValue<int>(notification))
            tell([&](IMeetingShareHelperSink &s) { s.OnLocalViewOfTripleScreenNotification(*v != 0); });
    } else if (name == "kvoDocsShareSettingsInfo") {
        if (const auto *v = NewShareValue<KRC::KRCDocsShareSettingsInfo>(notification)) {
            const DocsShareSettingsInfo info = FromKRCDocsShareSettingsInfo(*v);
            tell([&](IMeetingShareHelperSink &s) { s.OnDocsShareSettingsNotification(info); });
        }
    } else if (name == "kvoHDMIShareAudioPlayback") {
        if (const int *v = NewShareValue<int>(notification))
            tell([&](IMeetingShareHelperSink &s) { s.OnHDMIShareAudioPlaybackNotification(*v != 0); });
    }
}

// Looked up by room id on each call instead of being stored, so the helper follows the room's
// current core. The result may be null and has to be tested.
std::shared_ptr<KRC::IKRCMeetingHelper> CMeetingShareHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

// Returns an owning pointer, so an operation that holds it keeps the core helper alive from its
// checks through its core call. Null means the room has no core share helper, which StopSharing
// and ContextCommand report as KRCSDKErrorNotInitialized.
std::shared_ptr<KRC::IKRCShareHelper> CMeetingShareHelper::GetKRCShareHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCShareHelper>(m_roomID);
}

} // namespace KRCSDK
