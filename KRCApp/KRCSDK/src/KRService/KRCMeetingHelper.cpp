/*
 * Starts, joins and leaves meetings for a room and keeps the room's meeting state in step with the
 * messages that come back. An operation sends a request and, if it was sent, marks the event as
 * awaited; the reply reaches OnParseDone, which picks a handler by event name. Handlers copy the
 * payload, update the contexts or the state machine and then tell the sinks, so a sink reads state
 * that already matches the call it receives. The conference-ready snapshot fills nearly all of the
 * meeting context in one pass before the state becomes InMeeting. Status and incoming calls live
 * in the pre-meeting context, the rest mainly in the meeting context.
 */
#include "KRService/KRCMeetingHelper.h"

#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCSinkList.h"
#include "Util/KRCStateMachine.h"

namespace KRC {

// roomsService must not be null, because the constructor, the destructor and the operations use it
// without a test. The table is complete before the observers are added, so an early message finds
// its handler.
KRCMeetingHelper::KRCMeetingHelper(EnableCreate<KRCMeetingHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // Pt events and meeting events share one table, so their names must differ from each other as
    // well as within each group.
    const std::pair<const char *, Handler> table[] = {
        {KRCEventKey(KRCPtEventStartPMI).name, &KRCMeetingHelper::HandleStartPMI},
        {KRCEventKey(KRCPtEventStartMeeting).name, &KRCMeetingHelper::HandleStartMeetingRes},
        {KRCEventKey(KRCPtEventConnectMeetingError).name, &KRCMeetingHelper::HandleConnectMeetingErrorNot},
        {KRCEventKey(KRCPtEventMeetingEndInfo).name, &KRCMeetingHelper::HandleMeetingEndInfoNot},
        {KRCEventKey(KRCPtEventCallStatus).name, &KRCMeetingHelper::HandleCallStatusNot},
        {KRCEventKey(KRCPtEventKMIncomingCall).name, &KRCMeetingHelper::HandleKMIncomingCall},
        {KRCEventKey(KRCPtEventStartLocalPresentation).name, &KRCMeetingHelper::HandleStartLocalPresent},
        {KRCEventKey(KRCPtEventTreatedIncomingCall).name, &KRCMeetingHelper::HandleTreatedIncomingCallNot},
        {KRCEventKey(KRCPtEventGoingToBeInMeeting).name, &KRCMeetingHelper::HandleGoingToBeInMeetingNot},
        {KRCEventKey(KRCPtEventAskToJoinThirdPartyMeeting).name,
         &KRCMeetingHelper::HandleAskToJoinThirdPartyMeetingNot},
        {KRCEventKey(KRCPtEventStartMeetingWithHostKey).name, &KRCMeetingHelper::HandleStartMeetingWithHostKeyNot},
        {KRCEventKey(KRCPtEventIntegrationMeeting).name, &KRCMeetingHelper::HandleIntegrationMeeting},
        {KRCEventKey(KRCPtEventExtendMeetingTime).name, &KRCMeetingHelper::HandleExtendMeetingTimeNot},
        {KRCEventKey(KRCMeetingEventCommonResponse).name, &KRCMeetingHelper::HandleMeetingCommonRes},
        {KRCEventKey(KRCMeetingEventExitMeeting).name, &KRCMeetingHelper::HandleExitMeetingNot},
        {KRCEventKey(KRCMeetingEventPSTNCallout).name, &KRCMeetingHelper::HandlePSTNCallout},
        {KRCEventKey(KRCMeetingEventDataCenterRegion).name, &KRCMeetingHelper::HandleDataCenterRegionNot},
        {KRCEventKey(KRCMeetingEventStatisticalInfo).name, &KRCMeetingHelper::HandleMeetingStatisticalInfoNot},
        {KRCEventKey(KRCMeetingEventNewJoinFlow).name, &KRCMeetingHelper::HandleNewJoinFlowNot},
        {KRCEventKey(KRCMeetingEventE2ESecurityCode).name, &KRCMeetingHelper::HandleE2ESecurityCodeNot},
        {KRCEventKey(KRCMeetingEventOnConfReady).name, &KRCMeetingHelper::HandleConfReadyNot},
        {KRCEventKey(KRCMeetingEventBandwidthLimit).name, &KRCMeetingHelper::HandleBandwidthLimitNot},
        {KRCEventKey(KRCMeetingEventUpdateMeetingInfo).name, &KRCMeetingHelper::HandleUpdateMeetingInfoNot},
        {KRCEventKey(KRCMeetingEventE2eeMeetingStatus).name, &KRCMeetingHelper::HandleE2eeMeetingStatusNot},
        {KRCEventKey(KRCMeetingEventMeshInfo).name, &KRCMeetingHelper::HandleMeshInfoNot},
        {KRCEventKey(KRCMeetingEventShowKMCPairQRCode).name, &KRCMeetingHelper::HandleShowKMCPairQRCodeNot},
        {KRCEventKey(KRCMeetingEventPexipMeetingSettings).name, &KRCMeetingHelper::HandlePexipMeetingSettingsNot},
        {KRCEventKey(KRCPtEventVRTRecord).name, &KRCMeetingHelper::HandleVRTRecordNot},
    };
    for (const auto &[name, handler] : table)
        m_handlers.emplace(name, handler); // a name listed twice keeps its first handler
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    KRCNotificationCenter *center = m_pKaloRoomsService->GetNotificationCenter();
    // Both channels feed the same function. The event name alone selects the handler, so it makes
    // no difference on which channel a message arrives.
    center->AddObserver(KRCChannel::kMeeting, this, [this](KRCNotification *n) { OnParseDone(n); });
    center->AddObserver(KRCChannel::kParseInitInfo, this, [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// The callbacks capture this, so they must be gone before the members that they use are destroyed.
// The call names the observer and no channel, as both registrations use the same observer.
KRCMeetingHelper::~KRCMeetingHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
}

void KRCMeetingHelper::AddSink(std::weak_ptr<IKRCMeetingHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// The pointer is fetched on each use because leaving a meeting replaces the context; a stored copy
// would then point to the old one.
KRCMeetingContext *KRCMeetingHelper::GetMeetingContext() const { return m_pKaloRoomsService->GetRawMeetingContext(); }

KRCPreMeetingContext *KRCMeetingHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService->GetRawPreMeetingContext();
}

// Ignores notifications without a room message and events without a table entry. The handler runs
// inside this call, so the message stays usable for its whole run.
void KRCMeetingHelper::OnParseDone(KRCNotification *notification) {
    if (!notification) return;
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// --- operations ---

void KRCMeetingHelper::SetMeetingType(KRCMeetingType type) {
    // The type is written straight into the context member. Without a context the change is
    // dropped silently.
    if (KRCMeetingContext *context = GetMeetingContext()) context->m_MeetingType = type;
}

// Gives the room's own PMI when usePMI is nonzero and the text "0" otherwise, so StartPMI gets "0"
// for a meeting that doesn't use the PMI.
Pmx::CStringT<char> KRCMeetingHelper::MeetingNumberForStart(int usePMI) const {
    return usePMI ? m_pKaloRoomsService->GetRoomSettings().PMI : Pmx::CStringT<char>("0");
}

// The wait is registered only for a request that really went out, since a failed send would bring
// no reply to end it. The response handlers end the wait with ReceivePtResponse.
void KRCMeetingHelper::WaitFor(bool sent, KRCPtEvent event) {
    if (sent) m_pKaloRoomsService->WaitingPtResponse(event);
}

// The int is cast without a check, so callers must pass a KRCState value such as InMeeting.
void KRCMeetingHelper::SetState(int state) {
    m_pKaloRoomsService->GetStateMachine()->SetState(static_cast<KRCState>(state));
}

// Sets the type before sending; a reply that names its own type can replace it in
// HandleStartPMIResp. The empty item and the final 1 are what set this call apart from
// StartRoomSystemCall. The result says only that the request was sent, not that the meeting began.
int KRCMeetingHelper::StartInstantMeeting(int usePMI, unsigned int duration) {
    SetMeetingType(KRCMeetingTypeNormalMeeting);
    const bool sent = m_request.StartPMI(MeetingNumberForStart(usePMI), duration, {}, 1);
    WaitFor(sent, KRCPtEventStartPMI);
    return sent ? 1 : 0;
}

// Shares the StartPMI request and its reply event with StartInstantMeeting, but passes the
// caller's item and a final 0. Both replies therefore arrive in the same handler.
int KRCMeetingHelper::StartRoomSystemCall(int usePMI, unsigned int duration, Pmx::OptionalField<KRCMeetingItem> item) {
    SetMeetingType(KRCMeetingTypeNormalMeeting);
    const bool sent = m_request.StartPMI(MeetingNumberForStart(usePMI), duration, item, 0);
    WaitFor(sent, KRCPtEventStartPMI);
    return sent ? 1 : 0;
}

// Leaves the meeting type alone, unlike the two functions above; the type comes later with the
// snapshot's meetingInfo.
int KRCMeetingHelper::StartMeeting(const KRCMeetingItem &item, int autoStartShare) {
    const bool sent = m_request.StartMeeting(item, autoStartShare);
    WaitFor(sent, KRCPtEventStartMeeting);
    return sent ? 1 : 0;
}

// The three join functions share one request with separate places for number, URL and JID. Each
// fills one place and passes empty texts for the other two, so JoinMeeting("123", 0) sends number
// "123", no URL and no JID.
int KRCMeetingHelper::JoinMeeting(const Pmx::CStringT<char> &meetingNumber, int autoStartShare) {
    const bool sent =
        m_request.JoinMeeting(meetingNumber, Pmx::CStringT<char>(), Pmx::CStringT<char>(), autoStartShare);
    WaitFor(sent, KRCPtEventJoinMeeting);
    return sent ? 1 : 0;
}

// Only the second place, the URL, is filled. The awaited event is the same as for a join by
// number, so a wait can't tell the join forms apart.
int KRCMeetingHelper::JoinMeetingWithURL(const Pmx::CStringT<char> &url, int autoStartShare) {
    const bool sent = m_request.JoinMeeting(Pmx::CStringT<char>(), url, Pmx::CStringT<char>(), autoStartShare);
    WaitFor(sent, KRCPtEventJoinMeeting);
    return sent ? 1 : 0;
}

// Only the third place, the JID, is filled.
int KRCMeetingHelper::JoinMeetingWithJID(const Pmx::CStringT<char> &jid, int autoStartShare) {
    const bool sent = m_request.JoinMeeting(Pmx::CStringT<char>(), Pmx::CStringT<char>(), jid, autoStartShare);
    WaitFor(sent, KRCPtEventJoinMeeting);
    return sent ? 1 : 0;
}

// No wait is registered here, and no state changes when the request goes out. The room's exit
// notice does that work in HandleExitMeetingNot.
int KRCMeetingHelper::ExitMeeting(int endMeeting) { return m_request.ExitMeeting(endMeeting) ? 1 : 0; }

// --- queries ---

int KRCMeetingHelper::IsInMeeting() {
    // The status comes from the pre-meeting context, not from the state machine. The two can
    // differ for a while, for example when the InMeeting status arrives before the meeting ID is
    // known.
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context && context->GetMeetingStatus() == KRCMeetingStatusInMeeting;
}

// Tests the meeting type only, not whether the room is in a meeting; StartInstantMeeting sets this
// type before the meeting exists.
int KRCMeetingHelper::IsInNormalMeeting() {
    const KRCMeetingContext *context = GetMeetingContext();
    return context && context->GetMeetingType() == KRCMeetingTypeNormalMeeting;
}

// True after HandleStartLocalPresentResp has set the sharing type, or after a snapshot that brings
// it.
int KRCMeetingHelper::IsInSharingMeeting() {
    const KRCMeetingContext *context = GetMeetingContext();
    return context && context->GetMeetingType() == KRCMeetingTypeSharingMeeting;
}

// GetConfSessionType reads a nonzero value as being in the waiting room.
int KRCMeetingHelper::IsInSilentMode() {
    const KRCMeetingContext *context = GetMeetingContext();
    return context && context->GetInSilentMode() != 0;
}

int KRCMeetingHelper::IsWebinarMeeting() {
    const KRCMeetingContext *context = GetMeetingContext();
    return context && context->GetMeetingInfo().isWebinar != 0;
}

// Tests the lowest bit of meetingOptionEx: 5 (binary 101) gives 1, and 4 (binary 100) gives 0. An
// absent option or context also gives 0, so broadcasting counts as not disabled until the room
// says otherwise.
int KRCMeetingHelper::IsBroadcastMessageToBreakoutRoomsDisabled() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return 0;
    const auto &option = context->GetMeetingInfo().meetingOptionEx;
    return option.has_value() && (option.Get() & 1) != 0;
}

// Returns a reference, so the case without a context needs an object that outlives the call; the
// static empty field serves for that. Callers should copy the value rather than keep the
// reference, because the meeting context can be replaced.
const Pmx::OptionalField<int64_t> &KRCMeetingHelper::GetArchivingOptions() {
    static const Pmx::OptionalField<int64_t> kNone;
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->GetMeetingInfo().archivingOptions : kNone;
}

// Works out one session type from the status, the silent mode, the meeting type and the webinar
// and breakout helpers. The tests run from general to specific and the early returns matter:
// silent mode wins over every webinar or breakout state. Besides the answer it collects all the
// states that hold, in order to log combinations that shouldn't occur together.
KRCConfSessionType KRCMeetingHelper::GetConfSessionType() {
    IKRCWebinarHelper *webinar = m_pKaloRoomsService->GetWebinarHelper();
    IKRCWebinarBOHelper *webinarBO = m_pKaloRoomsService->GetWebinarBOHelper();
    IKRCBreakoutRoomHelper *breakout = m_pKaloRoomsService->GetBreakoutRoomHelper();
    // All three helpers are needed before anything else is asked, so the answer is Unknown, not
    // NotInMeeting, if one is missing, even outside a meeting.
    if (!webinar || !webinarBO || !breakout) return KRCConfSessionTypeUnknown;
    if (!IsInMeeting()) return KRCConfSessionTypeNotInMeeting;
    if (IsInSilentMode()) return KRCConfSessionTypeWaitingRoom;
    // result is the type to return; matches gathers every type that holds as bits. Only matches
    // takes part in the overlap test at the end.
    int result = 0;
    int matches = 0;
    if (IsWebinarMeeting()) {
        // All four questions are asked up front, not just until one is true, so that overlapping
        // answers show up in matches.
        const bool debrief = webinar->IsInDebriefSession();
        const bool backstage = webinar->IsInBackstage();
        const bool main = webinar->IsInMainSession();
        const bool inBO = webinarBO->AmIInWebinarBO();
        if (debrief) matches |= KRCConfSessionTypeWebinarDebriefSession;
        if (backstage) matches |= KRCConfSessionTypeWebinarBackstage;
        if (inBO) matches |= KRCConfSessionTypeWebinarInBO;
        if (main) matches |= KRCConfSessionTypeWebinarMaster;
        // When several states hold, the order decides: main session, then webinar breakout, then
        // backstage, then debrief. With main and backstage both true, the result is the master
        // type, while matches has both bits and leads to a log line.
        if (main)
            result = KRCConfSessionTypeWebinarMaster;
        else if (inBO)
            result = KRCConfSessionTypeWebinarInBO;
        else if (backstage)
            result = KRCConfSessionTypeWebinarBackstage;
        else if (debrief)
            result = KRCConfSessionTypeWebinarDebriefSession;
        // No state was reported, so the attendee is taken to be in the main session. The value is
        // added to matches as well, which leaves a single bit and avoids a second log line.
        if (result == 0) {
            KRC_LINE(3) << "(webinar:default) sessionType = " << KRCConfSessionTypeWebinarMaster;
            result = KRCConfSessionTypeWebinarMaster;
            matches |= result;
        }
    } else {
        const KRCMeetingContext *context = GetMeetingContext();
        // Without a context the type counts as None, which falls to the default case and gives
        // Unknown.
        switch (context ? context->GetMeetingType() : KRCMeetingTypeNone) {
        case KRCMeetingTypeNormalMeeting:
        case KRCMeetingTypeSharingMeeting: {
            const bool sub = breakout->IsInSubSession() != 0;
            // The main session is tested first and wins if the breakout helper reports both. The
            // result is then BOMaster or Normal, depending on whether breakout rooms have started,
            // and the added BOInBO bit makes the clash visible in the log.
            if (breakout->IsInMainSession()) {
                result = breakout->IsBOStarted() ? KRCConfSessionTypeBOMaster : KRCConfSessionTypeNormal;
                matches = result | (sub ? KRCConfSessionTypeBOInBO : 0);
            } else if (sub) {
                result = matches = KRCConfSessionTypeBOInBO;
            } else {
                // Neither session is reported, so a plain meeting is assumed and logged.
                KRC_LINE(3) << "(normal:default) sessionType =  " << KRCConfSessionTypeNormal;
                result = matches = KRCConfSessionTypeNormal;
            }
            break;
        }
        // A callout that later turns into a normal meeting gets a new type in
        // HandlePSTNCalloutResp, so the next query takes the branch above instead.
        case KRCMeetingTypePSTNCalloutMeeting:
            result = matches = KRCConfSessionTypePSTNCallout;
            break;
        case KRCMeetingTypeIntegrationMeeting:
            result = matches = KRCConfSessionTypeIntegration;
            break;
        default:
            // Returns at once and skips the overlap test, as there are no matches to look at.
            KRC_LINE(3) << "(unexpectd:default) sessionType =  " << KRCConfSessionTypeUnknown;
            return KRCConfSessionTypeUnknown;
        }
    }
    // Subtracting 1 and masking clears the lowest set bit, so the rest is nonzero when more than
    // one bit was set: 6 & 5 = 4 is reported, 4 & 3 = 0 is not. This holds only while the session
    // types collected in matches are distinct single bits. The log doesn't change the result.
    if ((matches & (matches - 1)) != 0)
        KRC_LINE(3) << "unexpected match case, matchCases = " << matches
                    << "return sessionType = " << static_cast<KRCConfSessionType>(result);
    return static_cast<KRCConfSessionType>(result);
}

// --- snapshot and status ---

void KRCMeetingHelper::OnConfReady(const KRCMeetingInitInfos &snapshot) {
    // The order matters: the context is filled first, then the state changes, then the sinks are
    // told. Anything that reacts to InMeeting or to the sink call can therefore read the
    // snapshot's values from the context.
    UpdateMeetingInitInfo(snapshot);
    SetState(InMeeting);
    Tell("OnConfReady", "OnConfReadyNotification(meetingInitInfos)",
         [&](IKRCMeetingHelperSink &s) { s.OnConfReadyNotification(snapshot); });
}

// Copies the snapshot into the contexts. An optional field that is absent leaves the stored value
// as it is, while plain fields are written each time, whatever they hold. A new field must follow
// the pattern that fits its kind.
void KRCMeetingHelper::UpdateMeetingInitInfo(const KRCMeetingInitInfos &in) {
    KRCMeetingContext *m = GetMeetingContext();
    KRCPreMeetingContext *p = GetPreMeetingContext();
    // Both contexts are required, even though few fields go to the pre-meeting one. If either is
    // missing, nothing at all is stored, not even the parts meant for other helpers.
    if (!m || !p) return;
    m->SetMeetingPAAPCollectionOption(in.meetingPAAPCollectionOption);
    if (in.meetingInfo.has_value()) {
        // The type is written separately from the meeting information, into the same member that
        // SetMeetingType writes, so the snapshot replaces a type chosen when the meeting was
        // started.
        m->m_MeetingType = in.meetingInfo.Get().meetingType;
        m->SetMeetingInfo(in.meetingInfo.Get());
        // The spotlight status arrives inside meetingInfo but is also stored on its own, and it is
        // itself optional.
        if (in.meetingInfo.Get().spotlightStatus.has_value())
            m->SetSpotlightStatus(in.meetingInfo.Get().spotlightStatus.Get());
    }
    // A plain field, so every snapshot overwrites the lock state, unlike the optional audio and
    // video states below.
    m->SetMeetingLocked(in.meetingLocked);
    if (in.audioStatus.has_value()) m->SetAudioStatus(in.audioStatus.Get());
    if (in.videoStatus.has_value()) m->SetVideoStatus(in.videoStatus.Get());
    if (in.videoLayoutStatus.has_value()) m->SetVideoLayoutStatus(in.videoLayoutStatus.Get());
    if (in.videoThumbInfo.has_value()) m->SetVideoThumbInfo(in.videoThumbInfo.Get());
    // The view-layout helper files the video page status by its page type.
    if (in.videoPageStatus.has_value()) {
        // The getter returns an interface, while the update function belongs to the concrete
        // class, hence the cast. If the helper is absent or of another class, the cast gives null
        // and this part of the snapshot is skipped.
        if (auto *layout = dynamic_cast<KRCViewLayoutHelper *>(m_pKaloRoomsService->GetViewLayoutHelper()))
            layout->UpdateVideoPageStatus(in.videoPageStatus.Get());
    }
    if (in.sharingStatus.has_value()) m->SetSharingStatus(in.sharingStatus.Get());
    if (in.participantsInfo.has_value()) {
        // Participants aren't stored in the context here; the participant helper takes the initial
        // list.
        if (auto *participants = dynamic_cast<KRCParticipantHelper *>(
                (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr)))
            participants->UpdateInitMeetingParticipants(in.participantsInfo.Get());
    }
    if (in.boParticipantsInfo.has_value()) {
        // This helper is looked up by its service name and then cast; as above, a null result only
        // skips the list.
        if (auto *breakout = dynamic_cast<KRCBreakoutRoomHelper *>(
                m_pKaloRoomsService->GetServiceInterface(kBreakoutRoomHelperName)))
            breakout->UpdateInitBOMeetingParticipants(in.boParticipantsInfo.Get());
    }
    // Every list of the snapshot is filled before the meeting state that refers to it is stored, so that an
    // observer of that state (the backstage information, say) reads the lists it names.
    if (in.backstageParticipantsInfo.has_value()) {
        // The webinar helper takes the backstage list, which has to be in place before
        // SetBackstageInfo is called further down.
        if (auto *webinar =
                dynamic_cast<KRCWebinarHelper *>(m_pKaloRoomsService->GetServiceInterface(kWebinarHelperName)))
            webinar->UpdateInitBackstageParticipants(in.backstageParticipantsInfo.Get());
    }
    if (in.webinarBOParticipantsInfo.has_value()) {
        // Looked up by name in the same way, for the participants in webinar breakout rooms.
        if (auto *webinarBO =
                dynamic_cast<KRCWebinarBOHelper *>(m_pKaloRoomsService->GetServiceInterface(kWebinarBOHelperName)))
            webinarBO->UpdateInitInWebinarBOParticipants(in.webinarBOParticipantsInfo.Get());
    }
    if (in.meetingRecordingInfo.has_value()) m->SetMeetingRecordingInfo(in.meetingRecordingInfo.Get());
    // Written even if the list is empty, so an empty list in the snapshot clears the numbers
    // stored before.
    m->SetInCallingNumberList(in.inCallingNumberList);
    if (in.closedCaptionInfo.has_value()) m->SetClosedCaptionInfo(in.closedCaptionInfo.Get());
    if (in.onEntryMuted.has_value()) m->SetOnEntryMuted(in.onEntryMuted.Get());
    if (in.cameraSharingStatus.has_value()) m->SetCameraSharingStatus(in.cameraSharingStatus.Get());
    if (in.canRaiseHandForAttendee.has_value()) m->SetCanRaiseHandForAttendee(in.canRaiseHandForAttendee.Get());
    // Generic settings in the snapshot mean the room can hide its self view in meetings.
    if (in.genericSettingsReceived.has_value()) p->SetSupportsHideSelfViewInMeeting();
    // Tested apart from genericSettingsReceived, so the support mark can be set by a snapshot that
    // brings no settings object. Both go to the pre-meeting context.
    if (in.genericSettings.has_value()) p->SetGenericSettings(in.genericSettings.Get());
    if (in.audioParticipantsShowed.has_value()) m->SetAudioParticipantsShowed(in.audioParticipantsShowed.Get());
    if (in.canAutoIntoWaitingRoomOnEntry.has_value())
        m->SetCanAutoIntoWaitingRoomOnEntry(in.canAutoIntoWaitingRoomOnEntry.Get());
    if (in.canAttendeesUnmuteThemselves.has_value())
        m->SetCanAttendeesUnmuteThemselves(in.canAttendeesUnmuteThemselves.Get());
    if (in.displayTopBanner.has_value()) m->SetDisplayTopBanner(in.displayTopBanner.Get());
    if (in.chatMessageCount.has_value()) m->SetChatMessageCount(in.chatMessageCount.Get());
    if (in.isShowChatNotificationOnKR.has_value())
        m->SetIsShowChatNotificationOnKR(in.isShowChatNotificationOnKR.Get());
    if (in.isShowChatListOnKR.has_value()) m->SetIsShowChatListOnKR(in.isShowChatListOnKR.Get());
    if (in.audioTroubleShootingStatus.has_value())
        m->SetAudioTroubleShootingStatus(in.audioTroubleShootingStatus.Get());
    // Another value for the pre-meeting context, not the meeting context as its neighbours might
    // suggest.
    if (in.selectedVirtualBackgroundID.has_value())
        p->SetSelectedVirtualBackgroundID(in.selectedVirtualBackgroundID.Get());
    if (in.liveTranscriptionInfo.has_value()) m->SetLiveTranscriptionInfo(in.liveTranscriptionInfo.Get());
    if (in.interpretLanguageInfoList.has_value()) m->SetInterpretLanguageInfoList(in.interpretLanguageInfoList.Get());
    if (in.whiteboardShareStatus.has_value()) m->SetWhiteboardShareStatus(in.whiteboardShareStatus.Get());
    if (in.allowAttendeesRenameThemselves.has_value())
        m->SetAllowAttendeesRenameThemselves(in.allowAttendeesRenameThemselves.Get());
    if (in.allowPlayJoinAndLeaveSound.has_value())
        m->SetAllowPlayJoinAndLeaveSound(in.allowPlayJoinAndLeaveSound.Get());
    if (in.sharingAnnotationInfo.has_value()) m->SetSharingAnnotationInfo(in.sharingAnnotationInfo.Get());
    if (in.showUpTo49PerPageInGallery.has_value())
        m->SetShowUpTo49PerPageInGallery(in.showUpTo49PerPageInGallery.Get());
    // Stored after the breakout participant list above has been filled, as the list has to come
    // first.
    if (in.breakoutSessionInfo.has_value()) m->SetBreakoutSessionInfo(in.breakoutSessionInfo.Get());
    if (in.hideProfilePictures.has_value()) m->SetHideProfilePictures(in.hideProfilePictures.Get());
    if (in.hasRemoteControlAdmin.has_value()) m->SetHasRemoteControlAdmin(in.hasRemoteControlAdmin.Get());
    if (in.hasRemoteControlAssistant.has_value()) m->SetHasRemoteControlAssistant(in.hasRemoteControlAssistant.Get());
    if (in.liveStreamUnencrypted.has_value()) m->SetLiveStreamUnencrypted(in.liveStreamUnencrypted.Get());
    if (in.needPromptStartRecordingDisclaimer.has_value())
        m->SetNeedPromptStartRecordingDisclaimer(in.needPromptStartRecordingDisclaimer.Get());
    if (in.canAttendeeViewParticipantCount.has_value())
        m->SetCanAttendeeViewParticipantCount(in.canAttendeeViewParticipantCount.Get());
    if (in.reactionStatisticsInfo.has_value()) m->SetReactionStatisticsInfo(in.reactionStatisticsInfo.Get());
    if (in.ndiUsageInfo.has_value()) m->SetNdiUsageInfo(in.ndiUsageInfo.Get());
    if (in.archivingStatusInfo.has_value()) m->SetArchivingStatusInfo(in.archivingStatusInfo.Get());
    // The snapshot has two plain fields where the context wants one options object, so it is built
    // here. An enabled flag with status 2 becomes isFocusModeEnabled 1 and status 2; the status is
    // cast without a range check. The options are written each time, so a snapshot with the flag
    // off resets the mode.
    KRCFocusModeOptions focus;
    focus.isFocusModeEnabled = in.focusModeEnabled ? 1 : 0;
    focus.focusModeStatus = static_cast<KRCFocusModeStatus>(in.focusModeStatus);
    m->SetFocusModeOptions(focus);
    if (in.canAttendeesStartVideo.has_value()) m->SetCanAttendeesStartVideo(in.canAttendeesStartVideo.Get());
    if (in.liveStreamStatusInfo.has_value()) m->SetLiveStreamStatusInfo(in.liveStreamStatusInfo.Get());
    if (in.attendeesWhiteboardsInfo.has_value()) m->SetAttendeesWhiteboardsInfo(in.attendeesWhiteboardsInfo.Get());
    if (in.hifiMusicMode.has_value()) m->SetHifiMusicMode(in.hifiMusicMode.Get());
    if (in.appsProto.has_value()) m->SetAppsProto(in.appsProto.Get());
    if (in.newLTTCaptionInfo.has_value()) m->SetNewLTTCaptionInfo(in.newLTTCaptionInfo.Get());
    if (in.reactionStatus.has_value()) m->SetReactionStatus(in.reactionStatus.Get());
    // A plain field, so this status is overwritten by every snapshot.
    m->SetKaloPhoneACRStatusInfo(in.kaloPhoneACRStatusInfo);
    // Must stay below the call that fills the backstage participant list, since observers of this
    // information read that list.
    if (in.backstageInfo.has_value()) m->SetBackstageInfo(in.backstageInfo.Get());
    if (in.attendeeViewLayout.has_value()) m->SetAttendeeViewLayout(in.attendeeViewLayout.Get());
    if (in.meetingQueryInfo.has_value()) m->SetMeetingQueryInfo(in.meetingQueryInfo.Get());
    if (in.whiteboardSettingsInfo.has_value()) m->SetWhiteboardSettingsInfo(in.whiteboardSettingsInfo.Get());
    // Assigned directly to the context member and without a presence test, so the snapshot's value
    // replaces the old one each time.
    m->m_AnimatedReactions = in.animatedReactions;
    if (in.recordSettingsInfo.has_value()) m->SetRecordingSettingsInfo(in.recordSettingsInfo.Get());
}

// Stores the status, moves the state machine for the statuses that call for it, then tells the
// sinks. The sinks hear every status, including those that change no state.
void KRCMeetingHelper::UpdateMeetingStatus(const KRCMeetingStatus &status) {
    if (KRCPreMeetingContext *p = GetPreMeetingContext()) p->SetMeetingStatus(status);
    switch (status) {
    case KRCMeetingStatusConnectingMeeting:
        SetState(ConnectingMeeting);
        break;
    case KRCMeetingStatusInMeeting: {
        const KRCMeetingContext *m = GetMeetingContext();
        // The status can arrive before the meeting's details. With an empty realMeetingId the
        // state stays as it is, and OnConfReady makes the change once the snapshot is stored; with
        // a known ID the state changes here.
        if (m && !m->GetMeetingInfo().realMeetingId.empty()) SetState(InMeeting);
        break;
    }
    case KRCMeetingStatusLoggedOut:
        SetState(UnAuthenticated);
        break;
    // Other statuses, NotInMeeting among them, don't move the state machine here;
    // HandleExitMeetingNot takes the room out of InMeeting.
    default:
        break;
    }
    const KRCMeetingStatus meetingStatus = status;
    Tell("UpdateMeetingStatus", "OnUpdateCallStatus(meetingStatus)",
         [&](IKRCMeetingHelperSink &s) { s.OnUpdateCallStatus(meetingStatus); });
}

// --- handlers ---

void KRCMeetingHelper::Dispatch(const KRCMessage *message, Handler response, Handler notification) {
    // Some events use one name both for the reply to a request and for a notice from the room. The
    // two carry different payload types, so the message type must pick the handler before the
    // payload is read.
    if (!message) return;
    if (message->messageType == KRCRoomMessageTypeResponse) {
        (this->*response)(message);
    } else if (message->messageType == KRCRoomMessageTypeNotification) {
        (this->*notification)(message);
    } else {
        // Any other message type is logged and dropped, and no wait is ended for it.
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
    }
}

// Both forms of the event come in under one table entry and are separated by Dispatch.
void KRCMeetingHelper::HandleStartPMI(const KRCMessage *message) {
    Dispatch(message, &KRCMeetingHelper::HandleStartPMIResp, &KRCMeetingHelper::HandleStartPMINoti);
}

void KRCMeetingHelper::HandleStartPMIResp(const KRCMessage *message) {
    // The wait ends before the payload is checked, so a reply that can't be read doesn't leave the
    // service waiting.
    m_pKaloRoomsService->ReceivePtResponse(KRCPtEventStartPMI);
    const KRCStartPMIRes *payload = RoomMessagePayload<KRCStartPMIRes>(message);
    if (!payload) return;
    // The handler goes on with its own copy, so what the sinks are given doesn't depend on the
    // message's payload.
    const KRCStartPMIRes res = *payload;
    // The reply's type is taken only if it has a request ID and names a real type. A reply with
    // type None leaves the type that StartInstantMeeting or StartRoomSystemCall set.
    if (!res.requestId.empty() && res.meetingType != KRCMeetingTypeNone) SetMeetingType(res.meetingType);
    Tell(__func__, "OnStartPmiResult(res)", [&](IKRCMeetingHelperSink &s) { s.OnStartPmiResult(res); });
}

// A notice answers no request of this room, so no wait is ended and the meeting type isn't
// touched.
void KRCMeetingHelper::HandleStartPMINoti(const KRCMessage *message) {
    const KRCStartPMINot *payload = RoomMessagePayload<KRCStartPMINot>(message);
    if (!payload) return;
    const KRCStartPMINot notification = *payload;
    Tell(__func__, "OnStartPMINotification(notification)",
         [&](IKRCMeetingHelperSink &s) { s.OnStartPMINotification(notification); });
}

void KRCMeetingHelper::HandleStartMeetingRes(const KRCMessage *message) {
    if (!message) return;
    // Ends the wait that StartMeeting registered, again before the payload is looked at. The
    // result is only passed on; neither the type nor the state changes here.
    m_pKaloRoomsService->ReceivePtResponse(KRCPtEventStartMeeting);
    const KRCStartMeetingRes *payload = RoomMessagePayload<KRCStartMeetingRes>(message);
    if (!payload) return;
    const KRCStartMeetingRes res = *payload;
    Tell(__func__, "OnStartMeetingResult(res)", [&](IKRCMeetingHelperSink &s) { s.OnStartMeetingResult(res); });
}

// Only reports the error. The status and the state machine are changed by the call-status and exit
// messages instead.
void KRCMeetingHelper::HandleConnectMeetingErrorNot(const KRCMessage *message) {
    const KRCConnectMeetingErrorNot *payload = RoomMessagePayload<KRCConnectMeetingErrorNot>(message);
    if (!payload) return;
    const KRCConnectMeetingErrorNot noti = *payload;
    Tell(__func__, "OnMeetingErrorNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnMeetingErrorNotification(noti); });
}

// Passes on the details of the ended meeting without leaving it; that is done by
// HandleExitMeetingNot.
void KRCMeetingHelper::HandleMeetingEndInfoNot(const KRCMessage *message) {
    const KRCMeetingEndInfoNot *payload = RoomMessagePayload<KRCMeetingEndInfoNot>(message);
    if (!payload) return;
    const KRCMeetingEndInfoNot noti = *payload;
    Tell(__func__, "OnMeetingEndedNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnMeetingEndedNotification(noti); });
}

// The payload is the bare status value; UpdateMeetingStatus does the storing, the state change and
// the sink call.
void KRCMeetingHelper::HandleCallStatusNot(const KRCMessage *message) {
    const KRCMeetingStatus *payload = RoomMessagePayload<KRCMeetingStatus>(message);
    if (!payload) return;
    UpdateMeetingStatus(*payload);
}

void KRCMeetingHelper::HandleKMIncomingCall(const KRCMessage *message) {
    Dispatch(message, &KRCMeetingHelper::HandleKMIncomingCallResp, &KRCMeetingHelper::HandleKMIncomingCallNoti);
}

void KRCMeetingHelper::HandleKMIncomingCallResp(const KRCMessage *message) {
    // The awaited event is taken from the message itself rather than from a constant as in the
    // other response handlers.
    m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
    const KRCIncomingCallRes *payload = RoomMessagePayload<KRCIncomingCallRes>(message);
    if (!payload) return;
    const KRCIncomingCallRes response = *payload;
    // The call leaves the list of incoming calls once it has been answered, whatever the response
    // says of the outcome, and before the sinks are told.
    if (KRCPreMeetingContext *p = GetPreMeetingContext()) p->RemoveIncomingMeetingCall(response.call);
    Tell(__func__, "OnAnswerIncomingCallResponse(response)",
         [&](IKRCMeetingHelperSink &s) { s.OnAnswerIncomingCallResponse(response); });
}

void KRCMeetingHelper::HandleKMIncomingCallNoti(const KRCMessage *message) {
    const KRCIncomingCall *payload = RoomMessagePayload<KRCIncomingCall>(message);
    if (!payload) return;
    const KRCIncomingCall noti = *payload;
    // The call is listed before the sinks hear of it. It leaves the list again through the
    // response above or through HandleTreatedIncomingCallNot.
    if (KRCPreMeetingContext *p = GetPreMeetingContext()) p->AddIncomingMeetingCall(noti);
    Tell(__func__, "OnIncomingCallNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnIncomingCallNotification(noti); });
}

void KRCMeetingHelper::HandleStartLocalPresent(const KRCMessage *message) {
    Dispatch(message, &KRCMeetingHelper::HandleStartLocalPresentResp, &KRCMeetingHelper::HandleStartLocalPresentNoti);
}

// Ends the wait first, then sets the sharing type if the reply reports success.
void KRCMeetingHelper::HandleStartLocalPresentResp(const KRCMessage *message) {
    m_pKaloRoomsService->ReceivePtResponse(KRCPtEventStartLocalPresentation);
    const KRCStartLocalPresentRes *payload = RoomMessagePayload<KRCStartLocalPresentRes>(message);
    if (!payload) return;
    const KRCStartLocalPresentRes res = *payload;
    // Both conditions are needed: a result of 0 that isn't for sharing a laptop keeps the current
    // type, and so does a failed start. IsInSharingMeeting depends on this value.
    if (res.result == 0 && res.forShareLaptop) SetMeetingType(KRCMeetingTypeSharingMeeting);
    Tell(__func__, "OnStartLocalPresentResult(res)",
         [&](IKRCMeetingHelperSink &s) { s.OnStartLocalPresentResult(res); });
}

// Unlike the response, the notice changes no meeting type and is only passed on.
void KRCMeetingHelper::HandleStartLocalPresentNoti(const KRCMessage *message) {
    const KRCStartLocalPresentMeetingNOT *payload = RoomMessagePayload<KRCStartLocalPresentMeetingNOT>(message);
    if (!payload) return;
    const KRCStartLocalPresentMeetingNOT noti = *payload;
    Tell(__func__, "OnStartLocalPresentNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnStartLocalPresentNotification(noti); });
}

void KRCMeetingHelper::HandleTreatedIncomingCallNot(const KRCMessage *message) {
    const KRCTreatedIncomingCallNot *payload = RoomMessagePayload<KRCTreatedIncomingCallNot>(message);
    if (!payload) return;
    const KRCTreatedIncomingCallNot noti = *payload;
    // Removes the same list entry as an answer given by this room would, so a call already dealt
    // with is no longer listed when the sinks are told.
    if (KRCPreMeetingContext *p = GetPreMeetingContext()) p->RemoveIncomingMeetingCall(noti.call);
    Tell(__func__, "OnTreatedIncomingCallNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnTreatedIncomingCallNotification(noti); });
}

// An announcement only: the state moves later, through the status message or the snapshot.
void KRCMeetingHelper::HandleGoingToBeInMeetingNot(const KRCMessage *message) {
    const KRCGoingToBeInMeetingNot *payload = RoomMessagePayload<KRCGoingToBeInMeetingNot>(message);
    if (!payload) return;
    const KRCGoingToBeInMeetingNot note = *payload;
    Tell(__func__, "OnGoingToBeInMeetingNotification(note)",
         [&](IKRCMeetingHelperSink &s) { s.OnGoingToBeInMeetingNotification(note); });
}

// The payload is a whole meeting item, which the sinks receive as a question; nothing is joined or
// stored here.
void KRCMeetingHelper::HandleAskToJoinThirdPartyMeetingNot(const KRCMessage *message) {
    const KRCMeetingItem *payload = RoomMessagePayload<KRCMeetingItem>(message);
    if (!payload) return;
    const KRCMeetingItem meetingItem = *payload;
    Tell(__func__, "OnAskToJoinThirdPartyMeeting(meetingItem)",
         [&](IKRCMeetingHelperSink &s) { s.OnAskToJoinThirdPartyMeeting(meetingItem); });
}

// The result is a bare int and goes to the sinks unchanged, zero included.
void KRCMeetingHelper::HandleStartMeetingWithHostKeyNot(const KRCMessage *message) {
    const int *payload = RoomMessagePayload<int>(message);
    if (!payload) return;
    const int startResult = *payload;
    Tell(__func__, "OnStartMeetingWithHostKeyNotification(startResult)",
         [&](IKRCMeetingHelperSink &s) { s.OnStartMeetingWithHostKeyNotification(startResult); });
}

// One message can lead to two sink calls: first the offer to extend, then the outcome if there is
// one. Both carry the same extendTime.
void KRCMeetingHelper::HandleExtendMeetingTimeNot(const KRCMessage *message) {
    const KRCExtendMeetingTimeNot *payload = RoomMessagePayload<KRCExtendMeetingTimeNot>(message);
    if (!payload) return;
    const KRCExtendMeetingTimeNot noti = *payload;
    KRCExtendMeetingInfo info;
    info.isShow = noti.isShow;
    info.extendTime = noti.extendTime;
    info.isFirstExtend = noti.isFirstExtend;
    Tell(__func__, "OnExtendMeeting(info)", [&](IKRCMeetingHelperSink &s) { s.OnExtendMeeting(info); });
    // Presence, not value, decides here. An absent isExtendSuccess means no outcome yet; a value
    // of 0 is an outcome and is reported through OnExtendMeetingResult.
    if (!noti.isExtendSuccess.has_value()) return;
    KRCExtendMeetingResult result;
    result.isExtendSuccess = noti.isExtendSuccess.Get();
    result.extendTime = noti.extendTime;
    Tell(__func__, "OnExtendMeetingResult(result)", [&](IKRCMeetingHelperSink &s) { s.OnExtendMeetingResult(result); });
}

// Passes on the general reply to meeting requests. No wait is ended here, as the helper's waits
// belong to Pt events.
void KRCMeetingHelper::HandleMeetingCommonRes(const KRCMessage *message) {
    const KRCRoomRes *payload = RoomMessagePayload<KRCRoomRes>(message);
    if (!payload) return;
    const KRCRoomRes res = *payload;
    Tell(__func__, "OnMtCommonResponse(res)", [&](IKRCMeetingHelperSink &s) { s.OnMtCommonResponse(res); });
}

void KRCMeetingHelper::HandleExitMeetingNot(const KRCMessage *message) {
    const KRCMTExitMeetingNot *payload = RoomMessagePayload<KRCMTExitMeetingNot>(message);
    if (!payload) return;
    const KRCMTExitMeetingNot note = *payload;
    // Leaving InMeeting makes the room session replace the meeting context before the sinks hear of it.
    SetState(ConnectedToKR);
    // The room is out of the meeting (or of the join it was connecting): its status says so at once, not only once the
    // room's next status message arrives. Until then the room counted as in a meeting of no known kind, and every
    // operation refused with 1, a join straight after this notice among them.
    if (KRCPreMeetingContext *p = GetPreMeetingContext()) {
        // Only the two statuses that stand for being in or entering a meeting are changed.
        // LoggedOut, for example, must survive, since an exit notice doesn't log the room in
        // again. The write goes to the context directly, so the sinks get the exit call below but
        // no OnUpdateCallStatus for it.
        const KRCMeetingStatus status = p->GetMeetingStatus();
        if (status == KRCMeetingStatusConnectingMeeting || status == KRCMeetingStatusInMeeting)
            p->SetMeetingStatus(KRCMeetingStatusNotInMeeting);
    }
    Tell(__func__, "OnExitMeetingNotification(note)",
         [&](IKRCMeetingHelperSink &s) { s.OnExitMeetingNotification(note); });
}

// The reply and the progress notice share one event name and are told apart by message type.
void KRCMeetingHelper::HandlePSTNCallout(const KRCMessage *message) {
    Dispatch(message, &KRCMeetingHelper::HandlePSTNCalloutResp, &KRCMeetingHelper::HandlePSTNCalloutNoti);
}

// No wait is ended here, in contrast to the Pt event responses.
void KRCMeetingHelper::HandlePSTNCalloutResp(const KRCMessage *message) {
    const KRCPSTNCallOutRes *payload = RoomMessagePayload<KRCPSTNCallOutRes>(message);
    if (!payload) return;
    const KRCPSTNCallOutRes res = *payload;
    // When the callout becomes a normal meeting the type must follow, or GetConfSessionType would
    // go on reporting PSTNCallout and never ask the breakout helper.
    if (res.isSwitchToNormalMeeting) SetMeetingType(KRCMeetingTypeNormalMeeting);
    Tell(__func__, "OnPSTNCalloutResult(res)", [&](IKRCMeetingHelperSink &s) { s.OnPSTNCalloutResult(res); });
}

// Reports the progress of the call; neither the type nor any stored status changes.
void KRCMeetingHelper::HandlePSTNCalloutNoti(const KRCMessage *message) {
    const KRCPSTNCallOutStatus *payload = RoomMessagePayload<KRCPSTNCallOutStatus>(message);
    if (!payload) return;
    const KRCPSTNCallOutStatus callStatus = *payload;
    Tell(__func__, "OnPSTNCallOutNotification(callStatus)",
         [&](IKRCMeetingHelperSink &s) { s.OnPSTNCallOutNotification(callStatus); });
}

void KRCMeetingHelper::HandleDataCenterRegionNot(const KRCMessage *message) {
    const KRCDataCenterRegionMessageNot *payload = RoomMessagePayload<KRCDataCenterRegionMessageNot>(message);
    if (!payload) return;
    const KRCDataCenterRegionMessageNot noti = *payload;
    // The context keeps only the message text, while the sinks get the whole notice.
    if (KRCMeetingContext *m = GetMeetingContext()) m->SetDataCenterRegionMessage(noti.message);
    Tell(__func__, "OnUpdateDataCenterRegionNotification(noti)",
         [&](IKRCMeetingHelperSink &s) { s.OnUpdateDataCenterRegionNotification(noti); });
}

void KRCMeetingHelper::HandleConfReadyNot(const KRCMessage *message) {
    const KRCMeetingInitInfos *payload = RoomMessagePayload<KRCMeetingInitInfos>(message);
    if (!payload) return;
    // The copy is used for both steps of OnConfReady, so the sinks are given the same values that
    // were stored.
    const KRCMeetingInitInfos snapshot = *payload;
    OnConfReady(snapshot);
}

void KRCMeetingHelper::HandleShowKMCPairQRCodeNot(const KRCMessage *message) {
    const KRCPairQRCodeNot *payload = RoomMessagePayload<KRCPairQRCodeNot>(message);
    if (!payload) return;
    const KRCPairQRCodeNot noti = *payload;
    // Only presence is checked. A value of 0 is a valid request not to show the code and goes
    // through to the sinks.
    if (!noti.isShowQRCodeOnKRInMeeting.has_value()) {
        KRC_LINE(3) << "param error";
        return;
    }
    const int show = noti.isShowQRCodeOnKRInMeeting.Get();
    Tell(__func__, "OnShowQRCodeOnKRInMeetingNotification(noti.isShowQRCodeOnKRInMeeting.Get())",
         [&](IKRCMeetingHelperSink &s) { s.OnShowQRCodeOnKRInMeetingNotification(show); });
}

// The int payload is passed on as the keypad setting and isn't stored, so a later listener can't
// look it up.
void KRCMeetingHelper::HandlePexipMeetingSettingsNot(const KRCMessage *message) {
    const int *payload = RoomMessagePayload<int>(message);
    if (!payload) return;
    const int showKeypad = *payload;
    Tell(__func__, "OnPexipMeetingSettingsNotification(showKeypad)",
         [&](IKRCMeetingHelperSink &s) { s.OnPexipMeetingSettingsNotification(showKeypad); });
}

// Splits the events into the QR code display, which needs isShow, and the claim steps, which share
// one sink call. Nothing is stored in a context.
void KRCMeetingHelper::HandleVRTRecordNot(const KRCMessage *message) {
    const KRCVRTRecordNot *payload = RoomMessagePayload<KRCVRTRecordNot>(message);
    if (!payload) return;
    const KRCVRTRecordNot noti = *payload;
    switch (noti.event) {
    case KRCVRTRecordEventShowQRCode: {
        // Without isShow there is nothing to tell the sinks, neither show nor hide, so the event
        // is logged and dropped.
        if (!noti.isShow.has_value()) {
            KRC_LINE(3) << "param error, event = " << noti.event;
            return;
        }
        const int isShow = noti.isShow.Get();
        Tell(__func__, "OnShowVRTRecordQRCode(noti.isShow.Get())",
             [&](IKRCMeetingHelperSink &s) { s.OnShowVRTRecordQRCode(isShow); });
        return;
    }
    // The five events differ only in the event value handed to the sinks, which have to tell them
    // apart by it.
    case KRCVRTRecordEventCancel:
    case KRCVRTRecordEventWaitingConfirm:
    case KRCVRTRecordEventConfirmed:
    case KRCVRTRecordEventTimeOut:
    case KRCVRTRecordEventKMCUnsupported: {
        // Personal data: the name and JID are handed on, never logged.
        const Pmx::CStringT<char> userName = noti.userName;
        const Pmx::CStringT<char> userJID = noti.userJID;
        Tell(__func__, "OnWaitingConfirmVRTRecord(noti.event, userName, userJID)",
             [&](IKRCMeetingHelperSink &s) { s.OnWaitingConfirmVRTRecord(noti.event, userName, userJID); });
        return;
    }
    // An event value without a case is logged and doesn't reach the sinks.
    default:
        KRC_LINE(2) << "unsupport action = " << noti.event;
        return;
    }
}

} // namespace KRC
