/*
 * Turns a room's incoming meeting-control messages into stored state and sink calls, and builds
 * the few requests that need more than plain forwarding. OnParseDone takes each notification from
 * the kMeetingControl channel, finds the member function registered under the message's event name
 * and passes the message to it. A handler reads its typed payload, writes what should last into
 * the meeting context and only then tells the sinks, so a sink that looks at the context finds the
 * new values. The context may be absent; the write is then skipped, but the sinks are still told.
 * A message that yields no payload ends the handler with neither.
 */
#include "KRService/KRCMeetingControlHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {
// Claim events print by name; a value outside the list as "Unknown(<n>)".
bool IsKnownClaimEvent(KRCClaimAndSaveAssetsEvent event) { return event >= -1 && event <= 11; }
} // namespace

// The handler table is filled before the observer is added, so a message that arrives right after
// registration already finds its handler. A null roomsService is accepted: the table is still
// filled, but no observer is added and the request object gets no sink.
KRCMeetingControlHelper::KRCMeetingControlHelper(EnableCreate<KRCMeetingControlHelper>::Private,
                                                 KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key is the event's name, the same text that OnParseDone looks up from
    // message->eventName. emplace keeps an existing entry, so if two events shared a name, the one
    // registered first would win.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventLockMeeting).name, &KRCMeetingControlHelper::HandleLockMeetingNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventDisplayTopBanner).name,
                       &KRCMeetingControlHelper::HandleDisplayTopBannerNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventLiveStreamStatus).name,
                       &KRCMeetingControlHelper::HandleLiveStreamStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAppSignaling).name, &KRCMeetingControlHelper::HandleAppSignalingNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventArchivingStatus).name,
                       &KRCMeetingControlHelper::HandleArchivingStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventFocusMode).name, &KRCMeetingControlHelper::HandleFocusModeNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventShareMyPronouns).name,
                       &KRCMeetingControlHelper::HandleShareMyPronounsNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventHiFiMusicMode).name,
                       &KRCMeetingControlHelper::HandleHiFiMusicModeNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventKaloPhoneACRStatus).name,
                       &KRCMeetingControlHelper::HandleKaloPhoneACRStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSetNotificationEmail).name,
                       &KRCMeetingControlHelper::HandleSetNotificationEmailNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSmartSummary).name, &KRCMeetingControlHelper::HandleSmartSummaryNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingQuery).name, &KRCMeetingControlHelper::HandleMeetingQueryNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventVeritor).name, &KRCMeetingControlHelper::HandleVeritorNot);
    // A new event needs an entry in this table as well as a handler function; without the entry
    // OnParseDone finds nothing and drops the message without a log line.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventClaimAndSaveAssets).name,
                       &KRCMeetingControlHelper::HandleClaimAndSaveAssetsNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The callback captures the raw this pointer, so it may run only while the helper lives. The
    // destructor removes it again, using the same observer pointer that is given here.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kMeetingControl, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    // m_request sends through the rooms service from here on; the destructor sets this sink back
    // to null.
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// The observer goes first, so that no message can reach OnParseDone while the sinks and handlers
// are being cleared. The null test mirrors the constructor, which adds no observer when there is
// no service.
KRCMeetingControlHelper::~KRCMeetingControlHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_sinks.clear();
    m_request.SetRequestSink(nullptr);
    m_handlers.clear();
}

// The KRC:: qualifier is needed: inside the class the plain name AddSink finds this member
// function and hides the free function that does the work.
void KRCMeetingControlHelper::AddSink(std::weak_ptr<IKRCMeetingControlHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

// Asks the service on each call instead of keeping the pointer, because the room session replaces
// the meeting context when a meeting is left. The result is null without a service, so callers
// test it before use.
KRCMeetingContext *KRCMeetingControlHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// Follows the same rule as GetMeetingContext: null without a service, and fetched anew on each
// call.
KRCPreMeetingContext *KRCMeetingControlHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// Hands fn to CallSinks together with the sink list; handler and callText are texts that name the
// calling handler and the sink call. The lambdas passed in capture locals and the payload by
// reference, so they must not be kept beyond this call.
template <typename Fn> void KRCMeetingControlHelper::Notify(const char *handler, const char *callText, Fn &&fn) {
    CallSinks(m_sinks, this, handler, callText, std::forward<Fn>(fn));
}

// Adds the two identifiers of the current meeting, which the caller doesn't supply, to the email
// and type. The outcome comes back later as a message for HandleSetNotificationEmailNot.
int KRCMeetingControlHelper::SetNotificationEmail(const Pmx::CStringT<char> &email, KRCNotificationEmailType type) {
    KRCMeetingInfo info;
    // Without a context, info keeps its default-constructed values and the request is still made
    // with those.
    if (KRCMeetingContext *context = GetMeetingContext()) info = context->GetMeetingInfo();
    return m_request.SetNotificationEmail(email, info.realMeetingId, info.meetingNumber, type);
}

// Chooses between two requests by isPairedClient. With isPairedClient = 0 and clientID = 77 the
// contact request goes out and 77 is dropped; with isPairedClient = 1 the paired request carries
// the 77. The other arguments reach both, though clientID and assetsOption sit in a different
// order here than in the paired call.
int KRCMeetingControlHelper::ChooseUserToClaimAssets(const Pmx::CStringT<char> &userJID,
                                                     const Pmx::CStringT<char> &userName, long long assetsOption,
                                                     int isPairedClient, unsigned long long clientID,
                                                     const Pmx::CStringT<char> &docID) {
    if (isPairedClient != 0)
        return m_request.ChoosePairedKMCToClaimAssets(userJID, userName, clientID, assetsOption, docID);
    return m_request.ChooseContactToClaimAssets(userJID, userName, assetsOption, docID);
}

// Reads the stored status only and sends nothing to the room; without a context the answer is 0,
// the same as for not in progress.
int KRCMeetingControlHelper::IsKaloPhoneACRArchivingInProgress() {
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->GetPhoneACRArchivingStatusInfo().isInProgress : 0;
}

// Entry point for the observer callback. A notification without a room message and an event name
// without a table entry are both ignored quietly, since the channel may carry events that this
// helper doesn't handle.
void KRCMeetingControlHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// Stores the lock value and passes the same int to the sinks. The payload pointer is null when the
// message holds no int, and then neither step happens.
void KRCMeetingControlHelper::HandleLockMeetingNot(const KRCMessage *message) {
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetMeetingLocked(*value);
    Notify("HandleLockMeetingNot", "OnUpdateMeetingLockStatus(isLockMeeting)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateMeetingLockStatus(*value); });
}

// Works like HandleLockMeetingNot, with the banner value as a plain int payload. A value of 0 is a
// real value and is stored and passed on; only a missing payload stops the handler.
void KRCMeetingControlHelper::HandleDisplayTopBannerNot(const KRCMessage *message) {
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetDisplayTopBanner(*value);
    Notify("HandleDisplayTopBannerNot", "OnUpdateIsDisplayTopBannerNotification(isDisplayTopBanner)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateIsDisplayTopBannerNotification(*value); });
}

// Writes only the fields that the note carries, so an absent field keeps its earlier value in the
// context. A note with just unencrypted set, for example, leaves the stored liveStreamStatusInfo
// alone. Doesn't tell the sinks; that is left to the caller.
void KRCMeetingControlHelper::UpdateLiveStreamStatus(const KRCLiveStreamStatusNOT &note) {
    KRCMeetingContext *context = GetMeetingContext();
    if (!context) return;
    if (note.unencrypted.has_value()) context->SetLiveStreamUnencrypted(note.unencrypted.Get());
    if (note.liveStreamStatusInfo.has_value()) context->SetLiveStreamStatusInfo(note.liveStreamStatusInfo.Get());
}

// The sinks get the whole note and not the merged state, so a sink must test each optional field
// or read the context, which UpdateLiveStreamStatus has brought up to date by then.
void KRCMeetingControlHelper::HandleLiveStreamStatusNot(const KRCMessage *message) {
    const KRCLiveStreamStatusNOT *note = RoomMessagePayload<KRCLiveStreamStatusNOT>(message);
    if (!note) return;
    UpdateLiveStreamStatus(*note);
    Notify("HandleLiveStreamStatusNot", "OnUpdateLiveStreamStatus(note)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateLiveStreamStatus(*note); });
}

// The two optional parts are stored independently, and an absent part leaves the stored one as it
// was. The sinks get the note as it came, even if both parts are absent.
void KRCMeetingControlHelper::HandleArchivingStatusNot(const KRCMessage *message) {
    const KRCArchivingStatusNOT *noti = RoomMessagePayload<KRCArchivingStatusNOT>(message);
    if (!noti) return;
    if (KRCMeetingContext *context = GetMeetingContext()) {
        if (noti->statusInfo.has_value()) context->SetArchivingStatusInfo(noti->statusInfo.Get());
        // Unlike the status above, the options are handed over as the optional field itself and
        // not as its value; the test ensures that an absent field can't overwrite the stored
        // options.
        if (noti->archivingOptions.has_value()) context->OverwriteMeetingArchivingOptions(noti->archivingOptions);
    }
    Notify("HandleArchivingStatusNot", "OnArchivingStatusNotification(noti)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnArchivingStatusNotification(*noti); });
}

// Replaces the stored focus options as a whole, since the payload isn't made of optional parts
// that would need merging.
void KRCMeetingControlHelper::HandleFocusModeNot(const KRCMessage *message) {
    const KRCFocusModeOptions *options = RoomMessagePayload<KRCFocusModeOptions>(message);
    if (!options) return;
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetFocusModeOptions(*options);
    Notify("HandleFocusModeNot", "OnUpdateFocusModeOptions(options)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateFocusModeOptions(*options); });
}

// Handles two independent parts of one message: the newAppSignaling flag and an action with its
// data. A message with newAppSignaling = 1 and action = 0 therefore leads to
// OnHasAppSignalingChanged(1) followed by OnUpdateSignalingApps.
void KRCMeetingControlHelper::HandleAppSignalingNot(const KRCMessage *message) {
    const KRCAppSignalingNot *noti = RoomMessagePayload<KRCAppSignalingNot>(message);
    if (!noti) return;
    KRCMeetingContext *context = GetMeetingContext();
    if (noti->newAppSignaling.has_value()) {
        const int value = noti->newAppSignaling.Get();
        if (context) context->SetHasNewAppSignaling(value);
        Notify("HandleAppSignalingNot", "OnHasAppSignalingChanged(noti.newAppSignaling.Get())",
               [&](IKRCMeetingControlHelperSink &s) { s.OnHasAppSignalingChanged(value); });
    }
    // The action part is optional; without it a flag-only message ends here, before Get would be
    // called on an empty field.
    if (!noti->action.has_value()) return;
    switch (noti->action.Get()) {
    case 0: // the apps with access
        if (context) context->SetAppSignalingInfo(noti->appList);
        Notify("HandleAppSignalingNot", "OnUpdateSignalingApps(noti.appList)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateSignalingApps(noti->appList); });
        break;
    case 1: // the users one app accesses: only told
        Notify("HandleAppSignalingNot", "OnUpdateAccessedUsers(noti.accessedUsers)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateAccessedUsers(noti->accessedUsers); });
        break;
    case 2: // one app's permission link
        if (context) context->SetAppSignalingPermissionLink(noti->permissionLink);
        Notify("HandleAppSignalingNot", "OnUpdateAppPermissionLink(noti.permissionLink)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateAppPermissionLink(noti->permissionLink); });
        break;
    // Other action values are ignored without a log line, though the flag part above has already
    // been handled.
    default:
        break;
    }
}

// Nothing is stored here: the value is a one-time prompt for the sinks, so a sink that is added
// later can't find it in the context.
void KRCMeetingControlHelper::HandleShareMyPronounsNot(const KRCMessage *message) {
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    Notify("HandleShareMyPronounsNot", "OnShowShareMyPronounsConfirm(pMessage->GetValue())",
           [&](IKRCMeetingControlHelperSink &s) { s.OnShowShareMyPronounsConfirm(*value); });
}

// The mode information is replaced as a whole in the context before the sinks see the same object.
void KRCMeetingControlHelper::HandleHiFiMusicModeNot(const KRCMessage *message) {
    const KRCHiFiMusicModeInfo *info = RoomMessagePayload<KRCHiFiMusicModeInfo>(message);
    if (!info) return;
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetHifiMusicMode(*info);
    Notify("HandleHiFiMusicModeNot", "OnHiFiMusicModeNotification(info)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnHiFiMusicModeNotification(*info); });
}

// The sinks are told even when statusInfo is absent or there is no context; only the context write
// depends on both.
void KRCMeetingControlHelper::HandleKaloPhoneACRStatusNot(const KRCMessage *message) {
    const KRCKaloPhoneACRStatusNOT *noti = RoomMessagePayload<KRCKaloPhoneACRStatusNOT>(message);
    if (!noti) return;
    KRCMeetingContext *context = GetMeetingContext();
    if (context && noti->statusInfo.has_value()) context->SetKaloPhoneACRStatusInfo(noti->statusInfo.Get());
    Notify("HandleKaloPhoneACRStatusNot", "RoDoruPhoneACRStatusNotification(noti)",
           [&](IKRCMeetingControlHelperSink &s) { s.RoDoruPhoneACRStatusNotification(*noti); });
}

// The sinks hear of every result, failures included, because the test below guards only the stored
// flag.
void KRCMeetingControlHelper::HandleSetNotificationEmailNot(const KRCMessage *message) {
    const KRCSetNotificationEmailNot *noti = RoomMessagePayload<KRCSetNotificationEmailNot>(message);
    if (!noti) return;
    KRCMeetingContext *context = GetMeetingContext();
    // The flag is set only when the result is 0 and the address was meant for the meeting summary.
    // A result of 0 for another email type, or a nonzero result, leaves it unchanged, so this
    // handler never clears it.
    if (context && noti->result == 0 && noti->emailType == KRCNotificationEmailTypeMeetingSummary)
        context->m_HasSetEmail = 1;
    Notify("HandleSetNotificationEmailNot", "OnSetNotificationEmailNotification(noti)",
           [&](IKRCMeetingControlHelperSink &s) { s.OnSetNotificationEmailNotification(*noti); });
}

// One message can carry up to three independent parts, handled in a fixed order: the on/off state,
// the alert action, then the summary information. A message with all three leads to three separate
// sink calls.
void KRCMeetingControlHelper::HandleSmartSummaryNot(const KRCMessage *message) {
    const KRCSmartSummaryNot *noti = RoomMessagePayload<KRCSmartSummaryNot>(message);
    if (!noti) return;
    KRCMeetingContext *context = GetMeetingContext();
    if (noti->isMeetingSummaryOn.has_value()) {
        // hasSetEmail counts only together with isMeetingSummaryOn. This assignment can also reset
        // the flag that HandleSetNotificationEmailNot set to 1.
        if (context) context->m_HasSetEmail = noti->hasSetEmail;
        Notify("HandleSmartSummaryNot", "OnSmartSummaryOn(noti.isMeetingSummaryOn.Get(), noti.hasSetEmail)",
               [&](IKRCMeetingControlHelperSink &s) {
                   s.OnSmartSummaryOn(noti->isMeetingSummaryOn.Get(), noti->hasSetEmail);
               });
    }
    // The None value means that the message has no alert to act on, so the sinks aren't called for
    // it. The action isn't stored.
    if (noti->alertAction != KRCPrivacyAlertActionNone)
        Notify("HandleSmartSummaryNot", "OnSmartSummaryAction(noti.alertAction)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnSmartSummaryAction(noti->alertAction); });
    if (noti->meetingSummaryInfo.has_value()) {
        if (context) context->SetMeetingSummaryInfo(noti->meetingSummaryInfo.Get());
        Notify("HandleSmartSummaryNot", "OnUpdateMeetingSummaryInfo(noti.meetingSummaryInfo.Get())",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateMeetingSummaryInfo(noti->meetingSummaryInfo.Get()); });
    }
}

// The type decides which field of the payload is meaningful; the other one is not read.
void KRCMeetingControlHelper::HandleMeetingQueryNot(const KRCMessage *message) {
    const KRCMeetingQueryNOT *noti = RoomMessagePayload<KRCMeetingQueryNOT>(message);
    if (!noti) return;
    switch (noti->type) {
    case KRCMeetingQueryTypeBaseInfo:
        if (KRCMeetingContext *context = GetMeetingContext()) context->SetMeetingQueryInfo(noti->queryInfo);
        Notify("HandleMeetingQueryNot", "OnUpdateMeetingQueryBaseInfo(noti.queryInfo)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateMeetingQueryBaseInfo(noti->queryInfo); });
        break;
    // The new setting ID is only passed on; the stored query information isn't changed by it.
    case KRCMeetingQueryTypeChangePrivilegeSettingID:
        Notify("HandleMeetingQueryNot", "OnChangeMeetingQueryPrivilegeSettingID(noti.privilegeSettingID)",
               [&](IKRCMeetingControlHelperSink &s) {
                   s.OnChangeMeetingQueryPrivilegeSettingID(noti->privilegeSettingID);
               });
        break;
    default:
        KRC_LINE(2) << "unknown type = " << static_cast<int>(noti->type);
        break;
    }
}

// The action decides which optional fields must be present, and each case checks them before the
// first Get. If one is missing, the case logs and leaves without touching the context or the
// sinks. The two information actions are stored in the context; the requests, confirmations and
// reminders are only passed on.
void KRCMeetingControlHelper::HandleVeritorNot(const KRCMessage *message) {
    const KRCVeritorNot *noti = RoomMessagePayload<KRCVeritorNot>(message);
    if (!noti) return;
    KRCMeetingContext *context = GetMeetingContext();
    // Returns void, so a case can log and leave the handler with the single statement return
    // paramError().
    const auto paramError = [&] {
        KRC_LINE_OBJ(3, this, "HandleVeritorNot") << "param error, action = " << noti->action;
    };
    switch (noti->action) {
    case KRCVeritorActionInfo:
        if (!noti->VRTInfo.has_value()) return paramError();
        if (context) context->m_VeritorInfo = noti->VRTInfo.Get();
        Notify("HandleVeritorNot", "OnUpdateVeritorInfo(noti.VRTInfo.Get())",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateVeritorInfo(noti->VRTInfo.Get()); });
        return;
    case KRCVeritorActionHostOrCohostInfo:
        if (!noti->hostOrCohostInfo.has_value()) return paramError();
        if (context) context->m_VeritorHostCohostInfo = noti->hostOrCohostInfo.Get();
        Notify("HandleVeritorNot", "OnUpdateVeritorHostCohostInfo(noti.hostOrCohostInfo.Get())",
               [&](IKRCMeetingControlHelperSink &s) { s.OnUpdateVeritorHostCohostInfo(noti->hostOrCohostInfo.Get()); });
        return;
    // Both actions end in the same sink call and differ in info.type and in whether switchAction
    // is required.
    case KRCVeritorActionReceiveSwitchReq:
    case KRCVeritorActionEnableFlow: {
        const bool receive = noti->action == KRCVeritorActionReceiveSwitchReq;
        // switchAction is demanded only for a switch request. A message with isShow = 1 and
        // VRTOption = 4 but no switchAction is refused for ReceiveSwitchReq, while for EnableFlow
        // it reaches the sinks as type 2, isShow 1, VRTOption 4, switchAction 0.
        if (!noti->isShow.has_value() || !noti->VRTOption.has_value() || (receive && !noti->switchAction.has_value()))
            return paramError();
        KRCVeritorRequestInfo info;
        info.type = receive ? 1 : 2;
        info.isShow = noti->isShow.Get();
        info.senderNames = noti->senderNames;
        info.VRTOption = noti->VRTOption.Get();
        // Get is reached only when the check above has proved the field present; EnableFlow
        // reports 0 even if the message carries a value.
        info.switchAction = receive ? noti->switchAction.Get() : 0;
        Notify("HandleVeritorNot", "OnReceiveVeritorRequest(info)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnReceiveVeritorRequest(info); });
        return;
    }
    // All three fields are required, because the info object has plain members with no way to show
    // the sinks that one was absent.
    case KRCVeritorActionStatusBeforeHostJoin: {
        if (!noti->isShow.has_value() || !noti->VRTOption.has_value() || !noti->assetsOption.has_value())
            return paramError();
        KRCVeritorStatusInfo info;
        info.isShow = noti->isShow.Get();
        info.VRTOption = noti->VRTOption.Get();
        info.assetsOption = noti->assetsOption.Get();
        Notify("HandleVeritorNot", "OnConfirmVeritorStatus(info)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnConfirmVeritorStatus(info); });
        return;
    }
    case KRCVeritorActionRemindEnable: {
        if (!noti->isShow.has_value()) return paramError();
        // Only isShow is required here; the other two fall back to 0. A message with isShow = 1
        // alone gives OnShowVeritorReminder(1, 0, 0).
        const long long options = noti->VRTOption.has_value() ? noti->VRTOption.Get() : 0;
        const int locked = noti->isRemindLocked.has_value() ? noti->isRemindLocked.Get() : 0;
        Notify("HandleVeritorNot", "OnShowVeritorReminder(isShow, VRTOptions, isRemindLocked)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnShowVeritorReminder(noti->isShow.Get(), options, locked); });
        return;
    }
    default:
        KRC_LINE(2) << "unsupport action = " << noti->action;
        return;
    }
}

// Passes claim events on without storing anything in the meeting context, so sinks that need the
// state later must keep it themselves. As in HandleVeritorNot, each case checks the optional
// fields that it needs before reading them.
void KRCMeetingControlHelper::HandleClaimAndSaveAssetsNot(const KRCMessage *message) {
    const KRCClaimAndSaveAssetsNot *noti = RoomMessagePayload<KRCClaimAndSaveAssetsNot>(message);
    if (!noti) return;
    const auto paramError = [&] {
        KRC_LINE_OBJ(3, this, "HandleClaimAndSaveAssetsNot") << "param error, event = " << noti->event;
    };
    // An absent name or JID reaches the sinks as an empty text.
    const Pmx::CStringT<char> userJID = noti->userJID.value_or(Pmx::CStringT<char>());
    const Pmx::CStringT<char> userName = noti->userName.value_or(Pmx::CStringT<char>());
    switch (noti->event) {
    case KRCClaimAndSaveAssetsEventShowQRCode:
        if (!noti->isShow.has_value()) return paramError();
        Notify("HandleClaimAndSaveAssetsNot", "OnShowAssetsQRCode(noti.isShow.Get())",
               [&](IKRCMeetingControlHelperSink &s) { s.OnShowAssetsQRCode(noti->isShow.Get()); });
        return;
    // These five events share one sink call, and the event value tells them apart. They have no
    // required fields, so the name and JID may be empty texts.
    case KRCClaimAndSaveAssetsEventCancelClaim:
    case KRCClaimAndSaveAssetsEventWaitingConfirm:
    case KRCClaimAndSaveAssetsEventClaimConfirmed:
    case KRCClaimAndSaveAssetsEventClaimTimeOut:
    case KRCClaimAndSaveAssetsEventKMCUnsupported:
        Notify("HandleClaimAndSaveAssetsNot", "OnWaitingUserClaim(noti.event, userName, userJID)",
               [&](IKRCMeetingControlHelperSink &s) { s.OnWaitingUserClaim(noti->event, userName, userJID); });
        return;
    case KRCClaimAndSaveAssetsEventBaseInfo:
        if (!noti->hasClaimedAndSaved.has_value() || !noti->unsavedAssets.has_value()) return paramError();
        Notify("HandleClaimAndSaveAssetsNot",
               "OnUpdateClaimAssetsBaseInfo(noti.hasClaimedAndSaved.Get(), noti.unsavedAssets.Get())",
               [&](IKRCMeetingControlHelperSink &s) {
                   s.OnUpdateClaimAssetsBaseInfo(noti->hasClaimedAndSaved.Get(), noti->unsavedAssets.Get());
               });
        return;
    // Presence is tested on the message itself, because the local copies can't tell an absent text
    // from an empty one. Once the test has passed, the copies hold the sent values.
    case KRCClaimAndSaveAssetsEventLegacyClaimWB:
        if (!noti->userJID.has_value() || !noti->isShow.has_value() || !noti->userName.has_value()) return paramError();
        Notify("HandleClaimAndSaveAssetsNot",
               "OnNeedClaimLegacyWhiteboard(noti.userJID.Get(), noti.isShow.Get(), noti.userName.Get())",
               [&](IKRCMeetingControlHelperSink &s) {
                   s.OnNeedClaimLegacyWhiteboard(userJID, noti->isShow.Get(), userName);
               });
        return;
    case KRCClaimAndSaveAssetsEventAssetsFeatureOn:
        if (!noti->userName.has_value() || !noti->featureOptions.has_value()) return paramError();
        Notify("HandleClaimAndSaveAssetsNot",
               "OnMeetingAssetsWillTransfer(noti.userName.Get(), noti.featureOptions.Get())",
               [&](IKRCMeetingControlHelperSink &s) {
                   s.OnMeetingAssetsWillTransfer(userName, noti->featureOptions.Get());
               });
        return;
    // Both texts are needed together; a message with only one of them is refused, so the sinks
    // never get half of the pair.
    case KRCClaimAndSaveAssetsEventRefreshQRCode:
        if (!noti->qrCodeUrl.has_value() || !noti->shareKey.has_value()) return paramError();
        Notify("HandleClaimAndSaveAssetsNot", "OnUpdateAssetsQRCode(noti.qrCodeUrl.Get(), noti.shareKey.Get())",
               [&](IKRCMeetingControlHelperSink &s) {
                   s.OnUpdateAssetsQRCode(noti->qrCodeUrl.Get(), noti->shareKey.Get());
               });
        return;
    default:
        // A listed event without a case above is passed over silently, while a value outside -1 to
        // 11, such as 12, is logged.
        if (!IsKnownClaimEvent(noti->event)) KRC_LINE(2) << "unsupport action = " << noti->event;
        return;
    }
}

} // namespace KRC
