// The meeting service's sinks and the room's meeting events it forwards to them.

#include <algorithm>

#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCInviteHelper.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCMeetingReminderHelper.h"
#include "MeetingService.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

// Connects one room's core helpers to the application's sinks. Initialize registers this object
// with the room's meeting, invite and reminder helpers and with its notification centre, which
// then call the handlers below. A handler typically turns the core record into the application's
// types first and then passes it to the registered sinks through CallSinks. Meeting status and
// meeting info take a second road: they arrive as change notifications in OnNotificationReceived.
// The handlers share the sink list, the map of external ids and the flag for a pending extension
// offer.
void CMeetingService::Initialize() {
    m_className = "CMeetingService";
    // The registrations below need a shared owner, so this must run after the service is held by a
    // shared_ptr. Without one the method returns with nothing registered.
    const std::shared_ptr<CMeetingService> self = GetWeakPtr().lock();
    if (!self) return;
    // The three helpers are looked up independently: a missing one skips only its own registration
    // and the rest still go ahead. Each receives a weak pointer, so being registered does not keep
    // the service alive.
    if (auto meeting = GetKRCMeetingHelper().lock())
        meeting->AddSink(std::weak_ptr<KRC::IKRCMeetingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingHelper()", "AddSink(GetSharedPtr())");
    if (auto invite = GetKRCInviteHelper().lock())
        invite->AddSink(std::weak_ptr<KRC::IKRCInviteHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCInviteHelper()", "AddSink(GetSharedPtr())");
    if (auto reminder = GetKRCMeetingReminderHelper().lock())
        reminder->AddSink(std::weak_ptr<KRC::IKRCMeetingReminderHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingReminderHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // The helper registrations above stay in force when the room has no notification centre; only
    // the status and info changes are then not observed.
    if (!center) return;
    // Both names lead to the same handler, which tells them apart by the notification's name. A
    // further name observed here needs its own branch there.
    center->AddObserver("kvoMeetingStatus", GetWeakPtr(), &CMeetingService::OnNotificationReceived);
    center->AddObserver("kvoMeetingInfo", GetWeakPtr(), &CMeetingService::OnNotificationReceived);
}

// The room's meeting status and meeting info as the state stores change them; nothing is logged here.
void CMeetingService::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    if (notification->GetName() == "kvoMeetingInfo") {
        auto *kvo = KRC::AsKVO<KRC::KRCMeetingInfo>(notification);
        if (!kvo) return;
        // The conversion sits inside the lambda, so it runs again for every sink and each gets a
        // freshly built record.
        CallSinks(
            [&](IMeetingServiceSink &s) { s.OnUpdateMeetingInfoNotification(FromKRCMeetingInfo(kvo->GetNewValue())); });
    } else if (notification->GetName() == "kvoMeetingStatus") {
        auto *kvo = KRC::AsKVO<KRC::KRCMeetingStatus>(notification);
        if (!kvo) return;
        const int value = static_cast<int>(kvo->GetNewValue());
        // Values 1 to 3 are cast straight across, so the two enums must agree on those numbers.
        // Anything else counts as not being in a meeting: 2 stays 2, while 0 or 4 becomes
        // MeetingStatusNotInMeeting.
        const MeetingStatus out =
            value >= 1 && value <= 3 ? static_cast<MeetingStatus>(value) : MeetingStatusNotInMeeting;
        CallSinks([&](IMeetingServiceSink &s) { s.OnUpdateCallStatus(out); });
    }
}

// Reports success whatever AddSink did, so a caller cannot tell from the result that its sink was
// null or already registered.
KRCSDKError CMeetingService::RegisterSink(IMeetingServiceSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Success here also covers a null sink and one that was not in the list.
KRCSDKError CMeetingService::DeregisterSink(IMeetingServiceSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Compares addresses, not contents, and returns end() when the sink is absent; callers must test
// for that before using the iterator.
std::vector<IMeetingServiceSink *>::iterator CMeetingService::FindSink(IMeetingServiceSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingService::AddSink(IMeetingServiceSink *sink) {
    if (!sink) return;
    // Refusing a second entry keeps a sink from hearing each event twice, and means one RemoveSink
    // is enough to take it out.
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CMeetingService::AddSink] The callback has been registered! ";
        return;
    }
    m_sinks.push_back(sink);
}

void CMeetingService::RemoveSink(IMeetingServiceSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CMeetingService::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    // Erasing closes the gap and keeps the remaining sinks in registration order. It also
    // invalidates iterators from this position on.
    m_sinks.erase(it);
}

// The template is defined in this source file, so calls from another source file would need the
// definition moved to the header. fn is passed on as a named object rather than forwarded, because
// the same callable serves all the sinks.
template <typename Fn> void CMeetingService::CallSinks(Fn &&fn) { CallEachSink(m_sinks, fn); }

void CMeetingService::OnStartPmiResult(const KRC::KRCStartPMIRes &res) {
    KRC_TP_OP_LOG(2, "OnStartPmiResult") << "tracking ";
    // Only types 1 to 4 are passed on; anything outside that range is reported as 0. For example 3
    // stays 3, while 7 becomes 0.
    const int type = res.meetingType >= 1 && res.meetingType <= 4 ? static_cast<int>(res.meetingType) : 0;
    const std::string number = res.meetingNumber.str();
    CallSinks([&](IMeetingServiceSink &s) { s.OnStartPmiResult(res.result, number, type); });
}

void CMeetingService::OnStartPMINotification(const KRC::KRCStartPMINot &notification) {
    KRC_TP_OP_LOG(2, "OnStartPMINotification") << "tracking ";
    CallSinks([&](IMeetingServiceSink &s) { s.OnStartPMINotification(notification.success == 1); });
}

void CMeetingService::OnStartMeetingResult(const KRC::KRCStartMeetingRes &res) {
    KRC_TP_OP_LOG(2, "OnStartMeetingResult") << "tracking ";
    CallSinks([&](IMeetingServiceSink &s) { s.OnStartMeetingResult(res.result); });
}

void CMeetingService::OnMeetingErrorNotification(const KRC::KRCConnectMeetingErrorNot &notification) {
    KRC_TP_OP_LOG(2, "OnMeetingErrorNotification") << "tracking ";
    MeetingErrorInfo error;
    error.errorNumber = notification.errorNumber;
    error.errorInfo = notification.errorInfo.str();
    error.errorTitle = notification.errorTitle.str();
    error.errorDescLink = notification.errorDescLink.str();
    CallSinks([&](IMeetingServiceSink &s) { s.OnMeetingErrorNotification(error); });
}

void CMeetingService::OnMeetingEndedNotification(const KRC::KRCMeetingEndInfoNot &notification) {
    KRC_TP_OP_LOG(2, "OnMeetingEndedNotification") << "tracking ";
    // Only the number and the text are filled in here; the title and the description link keep the
    // defaults of MeetingErrorInfo, unlike in OnMeetingErrorNotification.
    MeetingErrorInfo error;
    error.errorNumber = notification.errorNumber;
    error.errorInfo = notification.errorInfo.str();
    CallSinks([&](IMeetingServiceSink &s) { s.OnMeetingEndedNotification(error); });
}

// The status the helper reports is the one it stores in the room's context, whose change notification
// (OnNotificationReceived) tells the sinks: told here as well, every status would reach them twice. The change
// notification also tells a status the helper sets without reporting it (leaving a meeting on its exit notice).
void CMeetingService::OnUpdateCallStatus(KRC::KRCMeetingStatus /*status*/) {
    KRC_TP_OP_LOG(2, "OnUpdateCallStatus") << "tracking ";
}

void CMeetingService::OnStartMeetingWithHostKeyNotification(int result) {
    KRC_TP_OP_LOG(2, "OnStartMeetingWithHostKeyNotification") << "tracking ";
    CallSinks([&](IMeetingServiceSink &s) { s.OnStartMeetingWithHostKeyNotification(result); });
}

void CMeetingService::OnExitMeetingNotification(const KRC::KRCMTExitMeetingNot &notification) {
    KRC_TP_OP_LOG(2, "OnExitMeetingNotification") << "tracking ";
    // Reasons 1 and 2 mark joining and leaving a breakout room; every other value, such as 0 or 3,
    // falls back to the default reason.
    const ExitMeetingReason reason = notification.reason == 1   ? ExitMeetingReasonJoinBO
                                     : notification.reason == 2 ? ExitMeetingReasonLeaveBO
                                                                : ExitMeetingReasonDefault;
    CallSinks([&](IMeetingServiceSink &s) { s.OnExitMeetingNotification(notification.result, reason); });
}

void CMeetingService::OnConfReadyNotification(const KRC::KRCMeetingInitInfos &snapshot) {
    KRC_TP_OP_LOG(2, "OnConfReadyNotification") << "tracking ";
    // A snapshot without meeting info is not announced as ready. The sink call carries no data, so
    // a sink that wants the details has to get them separately.
    if (!snapshot.meetingInfo.has_value()) {
        KRC_TP_OP_LOG(4, "OnConfReadyNotification") << ", meeting info is absent ";
        return;
    }
    CallSinks([](IMeetingServiceSink &s) { s.OnConfReadyNotification(); });
}

void CMeetingService::OnMeetingNeedsPasswordNotification(const KRC::KRCMTMeetingNeedsPasswordNot &notification) {
    KRC_TP_OP_LOG(2, "OnMeetingNeedsPasswordNotification") << "tracking ";
    // The lock status is optional in the notification. When it is absent the sinks still receive a
    // ConfDeviceLockStatus, holding its default values.
    ConfDeviceLockStatus lock;
    if (notification.lockStatus.has_value()) {
        lock.isLocked = notification.lockStatus.Get().isLocked != 0;
        lock.wrongPswInputCount = notification.lockStatus.Get().wrongPswInputCount;
        lock.remainTimeSec = notification.lockStatus.Get().remainTimeSec;
    }
    CallSinks([&](IMeetingServiceSink &s) {
        s.OnMeetingNeedsPasswordNotification(notification.showPasswordDialog != 0, notification.wrongAndRetry != 0,
                                             lock);
    });
}

void CMeetingService::OnJBHWaitingHostNotification(const KRC::KRCMTJBHWaitingHostNot &notification) {
    KRC_TP_OP_LOG(2, "OnJBHWaitingHostNotification") << "tracking ";
    // Only 1 means that another meeting has to end first; any other value is told as waiting for
    // the meeting to start.
    const WaitingHostReason reason =
        notification.waitingReason == 1 ? WaitingHostReasonEndAnotherMeeting : WaitingHostReasonStartMeeting;
    CallSinks([&](IMeetingServiceSink &s) {
        s.OnJBHWaitingHostNotification(notification.showWaitForHostDialog == 1, reason);
    });
}

} // namespace KRCSDK

namespace KRCSDK {

// Extend offers and results are forwarded without a tracking line.
void CMeetingService::OnExtendMeeting(const KRC::KRCExtendMeetingInfo &info) {
    // The flag is stored before the sinks are called, so it is already current if one of them
    // calls back into the service. An isShow of 0 withdraws the offer: the flag is cleared and no
    // sink is told.
    m_isExtendMeetingPending = info.isShow != 0;
    if (!m_isExtendMeetingPending) return;
    CallSinks([](IMeetingServiceSink &s) { s.OnExtendMeeting(); });
}

void CMeetingService::OnExtendMeetingResult(const KRC::KRCExtendMeetingResult &result) {
    // A result ends the offer whether the extension succeeded or failed.
    m_isExtendMeetingPending = false;
    // A failure is reported as 0, whatever time the record holds: an extendTime of 15 reaches the
    // sinks as 15 on success and as 0 on failure.
    const int extendTime = result.isExtendSuccess ? static_cast<int>(result.extendTime) : 0;
    CallSinks([&](IMeetingServiceSink &s) { s.OnExtendMeetingResult(extendTime); });
}

} // namespace KRCSDK

namespace KRCSDK {

MeetingInvitationInfo CMeetingService::ConvertInvitation(const KRC::KRCIncomingCall &call) {
    MeetingInvitationInfo out;
    // The caller's and callee's ids go through the id map, so the application receives the map's
    // value instead of the core id. The other fields are carried over directly.
    out.callerJid = m_idMap.Add(call.callerJid);
    out.callerName = call.callerName.str();
    out.callerAvatarUrl = call.callerAvatarUrl.str();
    out.calleeJid = m_idMap.Add(call.calleeJid);
    out.meetingId = call.meetingId.str();
    out.password = call.password.str();
    out.meetingOptions = call.meetingOptions;
    out.meetingNumber = call.meetingNumber;
    out.expireTime = call.expireTime;
    return out;
}

void CMeetingService::OnIncomingCallNotification(const KRC::KRCIncomingCall &call) {
    // Converted once, outside the lambda, so the ids are registered a single time per event and
    // all sinks see the same invitation.
    const MeetingInvitationInfo invitation = ConvertInvitation(call);
    CallSinks([&](IMeetingServiceSink &s) { s.OnIncomingCallNotification(invitation); });
}

void CMeetingService::OnAnswerIncomingCallResponse(const KRC::KRCIncomingCallRes &res) {
    const MeetingInvitationInfo invitation = ConvertInvitation(res.call);
    // The meaning is inverted on the way out: accepted 0 gives isDecline true, accepted 1 gives
    // false. OnTreatedIncomingCallNotification keeps the positive sense instead.
    const bool isDecline = res.accepted == 0; // the core record keeps the room's answer as "accepted"
    CallSinks([&](IMeetingServiceSink &s) { s.OnAnswerIncomingCallResponse(res.result, invitation, isDecline); });
}

void CMeetingService::OnTreatedIncomingCallNotification(const KRC::KRCTreatedIncomingCallNot &notification) {
    const MeetingInvitationInfo invitation = ConvertInvitation(notification.call);
    const bool accepted = notification.accepted == 1;
    CallSinks([&](IMeetingServiceSink &s) { s.OnTreatedIncomingCallNotification(invitation, accepted); });
}

void CMeetingService::OnUpdateDataCenterRegionNotification(const KRC::KRCDataCenterRegionMessageNot &notification) {
    KRC_TP_OP_LOG(2, "OnUpdateDataCenterRegionNotification") << "tracking ";
    CallSinks([&](IMeetingServiceSink &s) {
        s.OnUpdateDataCenterRegionNotification(FromKRCDataCenterRegionMessageNot(notification));
    });
}

void CMeetingService::OnUpdateE2ESecurityCode(const KRC::KRCE2ESecurityCode &code) {
    KRC_TP_OP_LOG(2, "OnUpdateE2ESecurityCode") << "tracking ";
    E2ESecurityCode out;
    out.securityCode = code.securityCode.str();
    // An absent countdown becomes -1, which keeps it distinct from a countdown that is present and
    // has reached 0.
    out.seconds = code.seconds.has_value() ? code.seconds.Get() : -1;
    CallSinks([&](IMeetingServiceSink &s) { s.OnUpdateE2ESecurityCode(out); });
}

void CMeetingService::OnBandwidthLimitNotification(const KRC::KRCBandwidthLimitNot &notification) {
    KRC_TP_OP_LOG(2, "OnBandwidthLimitNotification") << "tracking ";
    BandwidthLimitInfo out;
    // The three switches count as on only when they equal exactly 1. The two limits are passed on
    // even when isEnable is false, so a sink should look at isEnable first.
    out.isEnable = notification.isEnable == 1;
    out.disableSendVideo = notification.disableSendVideo == 1;
    out.disableRecvVideo = notification.disableRecvVideo == 1;
    out.videoUpStreamLimit = static_cast<int>(notification.videoUpStreamLimit);
    out.videoDownStreamLimit = static_cast<int>(notification.videoDownStreamLimit);
    CallSinks([&](IMeetingServiceSink &s) { s.OnBandwidthLimitNotification(out); });
}

void CMeetingService::OnE2eeMeetingStatusNotification(const KRC::KRCE2eeMeetingStatusNot &notification) {
    KRC_TP_OP_LOG(2, "OnE2eeMeetingStatusNotification") << "tracking ";
    const bool isPqcProtected = notification.isE2eeMeetingPqcProtected != 0;
    CallSinks([&](IMeetingServiceSink &s) { s.OnE2eeMeetingStatusNotification(isPqcProtected); });
}

void CMeetingService::OnMeshInfoNotification(const KRC::KRCMeshInfoNot &notification) {
    KRC_TP_OP_LOG(2, "OnMeshInfoNotification") << "tracking ";
    MeshInfo out;
    out.unsignedParticipantCount = notification.unsignedParticipantCount;
    out.meshMeetingPrivacyUrl = notification.meshMeetingPrivacyUrl.str();
    CallSinks([&](IMeetingServiceSink &s) { s.OnMeshInfoNotification(out); });
}

void CMeetingService::OnSendMeetingInviteEmailNotification(int result) {
    CallSinks([&](IMeetingServiceSink &s) { s.OnSendMeetingInviteEmailNotification(result); });
}

// Only the temporary display name is the service's own; the other join confirmations belong to the reminder helper.
void CMeetingService::OnMeetingNeedConfirmNotification(const KRC::KRCMTMeetingNeedConfirmNot &notification) {
    KRC_TP_OP_LOG(2, "OnMeetingNeedConfirmNotification") << "tracking ";
    if (notification.type != KRC::KRCMeetingConfirmTypeTempDisplayName) return;
    // Reached only for the temporary display name; false tells the sinks that the prompt is no
    // longer to be shown.
    const bool show = notification.show != 0;
    CallSinks([&](IMeetingServiceSink &s) { s.OnMeetingNeedConfirmNotification(show); });
}

void CMeetingService::OnConfDeviceLockStatusNotification(const KRC::KRCMTConfDeviceLockStatusNot &notification) {
    KRC_TP_OP_LOG(2, "OnConfDeviceLockStatusNotification") << "tracking ";
    // Fills the same structure as OnMeetingNeedsPasswordNotification, but here the fields come
    // directly from the notification, so there is no absent case.
    ConfDeviceLockStatus lock;
    lock.isLocked = notification.isLocked != 0;
    lock.wrongPswInputCount = notification.wrongPswInputCount;
    lock.remainTimeSec = notification.remainTimeSec;
    CallSinks([&](IMeetingServiceSink &s) { s.OnConfDeviceLockStatusNotification(lock); });
}

// The lookup goes by this service's room ID, so events and requests stay with its own room. The
// result may be empty and has to be locked and tested, as Initialize does.
std::weak_ptr<KRC::IKRCInviteHelper> CMeetingService::GetKRCInviteHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCInviteHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCMeetingHelper> CMeetingService::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCMeetingReminderHelper> CMeetingService::GetKRCMeetingReminderHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingReminderHelper>(m_roomID);
}

} // namespace KRCSDK
