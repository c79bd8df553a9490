// The meeting helper's notices about a running meeting: statistics, integration meetings of other
// services, the security code and encryption state, the join flow, bandwidth limits, a new meeting
// information and the mesh state. Each is handed on to the sinks; some also update the state stores.

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCSinkList.h"
#include "Util/KRCStateMachine.h"

namespace KRC {

namespace {
// The join flow in which the room waits silently (no video, no audio) for the meeting.
constexpr int32_t kJoinFlowSilentMode = 2;

// Integration meeting states that move the connection state machine.
constexpr int32_t kIntegrationRejoining = 1;
// State 5 is not among these constants. Like other unlisted values it reaches the default branch
// of the switch below and moves neither the meeting type nor the connection.
constexpr int32_t kIntegrationJoining = 2;
constexpr int32_t kIntegrationWaitingRoom = 3;
constexpr int32_t kIntegrationConnected = 4;
constexpr int32_t kIntegrationDisconnected = 6;

// An absent field means unchanged, not cleared. If the stored title is "Sync" and a notice carries
// just isAudioMuted, the title stays "Sync".
template <typename T> void Overwrite(Pmx::OptionalField<T> &stored, const Pmx::OptionalField<T> &change) {
    if (change.has_value()) stored = change.Get();
}
} // namespace

void KRCMeetingHelper::HandleMeetingStatisticalInfoNot(const KRCMessage *message) {
    const KRCStatisticalInfo *payload = RoomMessagePayload<KRCStatisticalInfo>(message);
    // A message without a usable payload ends here, and the sinks hear nothing. The other handlers
    // built on RoomMessagePayload do the same.
    if (!payload) return;
    // Copied before the sinks are called, so what they receive no longer depends on the message
    // object. The handlers below follow the same pattern.
    const KRCStatisticalInfo info = *payload;
    Tell(__func__, "OnStatisticalInfoNotification(info)",
         [&](IKRCMeetingHelperSink &s) { s.OnStatisticalInfoNotification(info); });
}

void KRCMeetingHelper::HandleIntegrationMeeting(const KRCMessage *message) {
    Dispatch(message, &KRCMeetingHelper::HandleIntegrationMeetingResp, &KRCMeetingHelper::HandleIntegrationMeetingNoti);
}

// Reports the result of a request and leaves the stored meeting alone; the state changes arrive
// through the notification instead.
void KRCMeetingHelper::HandleIntegrationMeetingResp(const KRCMessage *message) {
    const KRCIntergrationMeetingRes *payload = RoomMessagePayload<KRCIntergrationMeetingRes>(message);
    if (!payload) return;
    const KRCIntergrationMeetingRes response = *payload;
    Tell(__func__, "OnStartIntegrationMeetingResult(response)",
         [&](IKRCMeetingHelperSink &s) { s.OnStartIntegrationMeetingResult(response); });
}

void KRCMeetingHelper::HandleIntegrationMeetingNoti(const KRCMessage *message) {
    // A notice without its record still reaches the sinks, as an empty notice: the stored meeting stays as it is.
    const auto *typed = dynamic_cast<const KRCRoomMessage<KRCIntegrationMeetingNot> *>(message);
    if (!typed) return;
    // A modifiable copy is needed because the message is const and UpdateIntegrationMeetingInfo
    // writes the merged state back into its argument.
    KRCIntegrationMeetingNot notification = typed->value.Get();
    UpdateIntegrationMeetingInfo(notification);
}

// Works in a fixed order: support flags, merge, write-back, meeting type and connection state, and
// the sinks last, so a sink that asks the helper during its call sees the new state.
void KRCMeetingHelper::UpdateIntegrationMeetingInfo(KRCIntegrationMeetingNot &notification) {
    KRCPreMeetingContext *pre = GetPreMeetingContext();
    if (pre) {
        // The support flags are handled apart from the meeting record, so a notice with no record
        // can still change them. An absent flag keeps its earlier value.
        if (notification.supportIntegrationGoogleMeet.has_value())
            pre->SetSupportIntegrationGoogleMeet(notification.supportIntegrationGoogleMeet.Get());
        if (notification.supportIntegrationTeams.has_value())
            pre->SetSupportIntegrationTeamsMeeting(notification.supportIntegrationTeams.Get());
        if (notification.supportIntegrationTeamsForAdhoc.has_value())
            pre->SetSupportIntegrationTeamsMeetingForAdhoc(notification.supportIntegrationTeamsForAdhoc.Get());
    }
    // Without a context there is nothing to merge into, and the sinks get the notice just as the
    // room sent it.
    if (pre && notification.integrationMeetingInfo.has_value()) {
        // Merge the change into what the room told before, so the sinks see the whole state.
        KRCIntegrationMeetingInfo &stored = pre->m_IntegrationMeetingInfo;
        // A reference into notification, not a copy. The write-back below replaces the object it
        // refers to, so the change must not be read through it after that.
        const KRCIntegrationMeetingInfo &change = notification.integrationMeetingInfo.Get();
        Overwrite(stored.serviceProvider, change.serviceProvider);
        Overwrite(stored.meetingState, change.meetingState);
        Overwrite(stored.meetingTitle, change.meetingTitle);
        Overwrite(stored.meetingID, change.meetingID);
        Overwrite(stored.isAudioMuted, change.isAudioMuted);
        Overwrite(stored.isVideoMuted, change.isVideoMuted);
        Overwrite(stored.meetingItem, change.meetingItem);
        Overwrite(stored.correlationID, change.correlationID);
        Overwrite(stored.hdmiContentShare, change.hdmiContentShare);
        Overwrite(stored.layout, change.layout);
        // An absent error clears a stored one.
        stored.errorCode = change.errorCode;
        stored.errorMessage = change.errorMessage;
        // Replaced outright like the error fields, not merged: a notice that leaves it out clears
        // the stored value.
        stored.supportCameraControl = change.supportCameraControl;
        // Gives the sinks the whole state instead of the few fields that changed. It has to come
        // before the switch, whose disconnected case empties the stored record.
        notification.integrationMeetingInfo = stored;

        // A copy, because stored refers to the context's record, which the disconnected case
        // resets.
        const KRCIntegrationMeetingInfo merged = stored;
        // Tests the merged state, not the change. With state 4 stored, a notice that carries just
        // isVideoMuted still runs the connected case and sets InMeeting again.
        if (merged.meetingState.has_value()) {
            KRCMeetingContext *meeting = GetMeetingContext();
            const bool integration = meeting && meeting->GetMeetingType() == KRCMeetingTypeIntegrationMeeting;
            switch (merged.meetingState.Get()) {
            case kIntegrationDisconnected:
                // Clears provider, title and the rest so nothing leaks into the next integration
                // meeting. The sinks still see the final state with its error, since it was
                // written into notification earlier.
                pre->m_IntegrationMeetingInfo = KRCIntegrationMeetingInfo();
                // Clears the type just when it is the integration type, so a late disconnect does
                // not wipe the type of another kind of meeting.
                if (integration) SetMeetingType(KRCMeetingTypeNone);
                SetState(ConnectedToKR);
                break;
            case kIntegrationRejoining:
            case kIntegrationJoining:
                // Covers meetings that were not begun through this helper, where no operation has
                // set the type beforehand.
                if (!integration) SetMeetingType(KRCMeetingTypeIntegrationMeeting);
                SetState(ConnectingMeeting);
                break;
            case kIntegrationWaitingRoom:
            case kIntegrationConnected:
                // The waiting room already counts as being in the meeting, so moving from state 3
                // to 4 leaves the connection state at InMeeting.
                if (!integration) SetMeetingType(KRCMeetingTypeIntegrationMeeting);
                SetState(InMeeting);
                break;
            default:
                break;
            }
        }
    }
    // The sinks receive this const copy, taken after the merge. This call is also made when the
    // notice had no meeting record.
    const KRCIntegrationMeetingNot copy = notification;
    Tell(__func__, "OnUpdateIntegrationMeetingNotification(notification)",
         [&](IKRCMeetingHelperSink &s) { s.OnUpdateIntegrationMeetingNotification(copy); });
}

void KRCMeetingHelper::HandleE2ESecurityCodeNot(const KRCMessage *message) {
    const KRCE2ESecurityCode *payload = RoomMessagePayload<KRCE2ESecurityCode>(message);
    if (!payload) return;
    const KRCE2ESecurityCode code = *payload;
    Tell(__func__, "OnUpdateE2ESecurityCode(pMessage->GetValue())",
         [&](IKRCMeetingHelperSink &s) { s.OnUpdateE2ESecurityCode(code); });
}

void KRCMeetingHelper::HandleNewJoinFlowNot(const KRCMessage *message) {
    const KRCNewJoinFlowNOT *payload = RoomMessagePayload<KRCNewJoinFlowNOT>(message);
    if (!payload) return;
    const KRCNewJoinFlowNOT note = *payload;
    // Other join flows pass straight to the sinks and leave the context's silent mode information
    // as it was.
    if (note.joinFlowType == kJoinFlowSilentMode) {
        if (KRCMeetingContext *m = GetMeetingContext()) m->SetSilentModeJoinFlowInfo(note.info);
    }
    Tell(__func__, "OnNewJoinFlowNotification(note)",
         [&](IKRCMeetingHelperSink &s) { s.OnNewJoinFlowNotification(note); });
}

void KRCMeetingHelper::HandleBandwidthLimitNot(const KRCMessage *message) {
    const KRCBandwidthLimitNot *payload = RoomMessagePayload<KRCBandwidthLimitNot>(message);
    if (!payload) return;
    // Handed on without being stored, so a sink that needs the limits later has to keep them
    // itself.
    const KRCBandwidthLimitNot noti = *payload;
    Tell(__func__, "OnBandwidthLimitNotification(pMessage->GetValue())",
         [&](IKRCMeetingHelperSink &s) { s.OnBandwidthLimitNotification(noti); });
}

void KRCMeetingHelper::HandleUpdateMeetingInfoNot(const KRCMessage *message) {
    const KRCUpdatedMeetingInfoNot *payload = RoomMessagePayload<KRCUpdatedMeetingInfoNot>(message);
    if (!payload) return;
    const KRCUpdatedMeetingInfoNot noti = *payload;
    // Stored before the sinks are told, so a sink that reads the context during its call finds the
    // new information. With no context the store is skipped and the sinks are still told.
    if (KRCMeetingContext *m = GetMeetingContext()) m->SetMeetingInfo(noti.meetingInfo);
    Tell(__func__, "OnUpdateMeetingInfoNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnUpdateMeetingInfoNotification(noti); });
}

void KRCMeetingHelper::HandleE2eeMeetingStatusNot(const KRCMessage *message) {
    const KRCE2eeMeetingStatusNot *payload = RoomMessagePayload<KRCE2eeMeetingStatusNot>(message);
    if (!payload) return;
    // The encryption status goes to the sinks and is not written to a context here, unlike the
    // meeting information above.
    const KRCE2eeMeetingStatusNot e2eeMeetingStatusNot = *payload;
    Tell(__func__, "OnE2eeMeetingStatusNotification(e2eeMeetingStatusNot)",
         [&](IKRCMeetingHelperSink &s) { s.OnE2eeMeetingStatusNotification(e2eeMeetingStatusNot); });
}

// Passes the mesh state through unchanged; neither the meeting type nor the connection state
// depends on it.
void KRCMeetingHelper::HandleMeshInfoNot(const KRCMessage *message) {
    const KRCMeshInfoNot *payload = RoomMessagePayload<KRCMeshInfoNot>(message);
    if (!payload) return;
    const KRCMeshInfoNot meshInfoNot = *payload;
    Tell(__func__, "OnMeshInfoNotification(meshInfoNot)",
         [&](IKRCMeetingHelperSink &s) { s.OnMeshInfoNotification(meshInfoNot); });
}

} // namespace KRC
