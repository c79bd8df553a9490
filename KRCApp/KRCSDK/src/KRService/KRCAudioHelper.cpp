/*
 * Sends a room's audio requests and turns the room's audio notices into stored state and sink
 * calls. The requests here go through m_request and change no state themselves; the state follows
 * from the notices. A notice arrives on the audio channel, OnParseDone picks its handler by event
 * name, and the handler unpacks the payload, writes it to the meeting context where there is
 * something to keep, and then calls the sinks. The queries read the same contexts, so a sink that
 * asks from inside its call gets the new state. Without a room session no notices arrive and the
 * queries answer 0.
 */
#include "KRService/KRCAudioHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

// Fills the handler table before it registers the observer, so that the first notice delivered
// already finds every handler in place. A null session is accepted: the table is filled, but
// nothing is observed and the request object gets no sink.
KRCAudioHelper::KRCAudioHelper(EnableCreate<KRCAudioHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventUpdateMyAudio).name, &KRCAudioHelper::HandleUpdateMyAudioNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMuteUserAudio).name, &KRCAudioHelper::HandleMuteUserAudioNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMuteOnEntry).name, &KRCAudioHelper::HandleMuteOnEntryNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAudioTroubleShooting).name,
                       &KRCAudioHelper::HandleAudioTroubleShootingNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowAttendeesUnmuteThemselves).name,
                       &KRCAudioHelper::HandleAllowAttendeesUnmuteThemselvesNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAudioRequestUnmuteByhost).name,
                       &KRCAudioHelper::HandleAudioRequestUnmuteByhostNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowPlayJoinAndLeaveSound).name,
                       &KRCAudioHelper::HandleAllowPlayJoinAndLeaveSoundNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventFarEndAudioControlInfo).name,
                       &KRCAudioHelper::HandleFarEndAudioControlInfoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventFarEndAudioControlDeviceInfo).name,
                       &KRCAudioHelper::HandleFarEndAudioControlDeviceInfoNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The callback holds a bare this pointer, so the registration must not outlive the helper; the
    // destructor removes it under the same null check.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kAudio, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCAudioHelper::~KRCAudioHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Taken off the notification center first, while the handler table and the sink list that
    // OnParseDone uses still exist.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// The KRC:: prefix is needed: inside the class the plain name AddSink finds this member and hides
// the free function that fills the list. The list holds weak pointers, so a sink's owner has to
// keep it alive.
void KRCAudioHelper::AddSink(std::weak_ptr<IKRCAudioHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Asked of the session at each use and not kept, so the helper works on whichever context is
// current. The pointer is not owned, and it is null when there is no session.
KRCMeetingContext *KRCAudioHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCAudioHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- Requests: handed on unchanged; the public layer has checked them.

int KRCAudioHelper::UpdateMyAudio(int mute) { return m_request.UpdateMyAudio(mute) ? 1 : 0; }
// A result of 1 means the request was taken, not that the user is muted by now. The participant's
// stored audio status changes in HandleMuteUserAudioNot, once the room reports it.
int KRCAudioHelper::MuteUserAudio(int userId, int mute) { return m_request.MuteUserAudio(userId, mute) ? 1 : 0; }
int KRCAudioHelper::MuteAllAudios(int mute) { return m_request.MuteAllAudios(mute) ? 1 : 0; }
int KRCAudioHelper::MuteOnEntry(int enable) { return m_request.MuteOnEntry(enable) ? 1 : 0; }
int KRCAudioHelper::EnableMeetingAudioTroubleShooting(int enable) {
    return m_request.EnableMeetingAudioTroubleShooting(enable) ? 1 : 0;
}
int KRCAudioHelper::AllowAttendeesUnmuteThemselves(int allow) {
    return m_request.AllowAttendeesUnmuteThemselves(allow) ? 1 : 0;
}
int KRCAudioHelper::AnswerHostRequestUnmuteAudio(int accept) {
    return m_request.AnswerHostRequestUnmuteAudio(accept) ? 1 : 0;
}
int KRCAudioHelper::AllowPlayJoinAndLeaveSound(int allow) {
    return m_request.AllowPlayJoinAndLeaveSound(allow) ? 1 : 0;
}

// ---- Queries

int KRCAudioHelper::CanUpdateMyAudioStatus() {
    // Every condition must hold: both contexts exist, the room has an audio type other than none,
    // micPermissionStatus is 0 and the microphone is not disabled. With audio joined and
    // permission status 0 but isMicDisabled at 1, the answer is 0.
    const KRCMeetingContext *meeting = GetMeetingContext();
    const KRCPreMeetingContext *pre = GetPreMeetingContext();
    if (!meeting || !pre) return 0;
    if (meeting->GetAudioStatus().audioType == KRCAudioTypeNone) return 0;
    if (pre->GetDeviceInfos().micPermissionStatus != 0) return 0;
    return pre->GetHardwareStatus().isMicDisabled == 0 ? 1 : 0;
}

int KRCAudioHelper::CanMuteUser(int userId) {
    if (!m_pKaloRoomsService) return 0;
    IKRCWebinarHelper *webinar = m_pKaloRoomsService->GetWebinarHelper();
    // The participant list is asked of the concrete helper class, hence the cast. If the session's
    // helper is of another class, the cast gives null and the answer is 0.
    auto *participants = dynamic_cast<KRCParticipantHelper *>(m_pKaloRoomsService->GetParticipantHelper());
    if (!webinar || !participants) return 0;
    // The locked pointer must stay in scope to the end of the method, because user points into
    // what this list handed out.
    const std::shared_ptr<IKRCParticipantList> list = participants->GetCurrentExpectInBackstageParticipantList().lock();
    if (!list) return 0;
    const KRCParticipant *user = list->ParticipantByUserId(userId);
    // The room itself and multi-stream video entries cannot be muted this way. The next test needs
    // has_value() before Get(), since a participant may carry no audio status.
    if (!user || user->isMultiStreamVideoUser != 0 || user->isMySelf != 0) return 0;
    if (!user->audioStatus.has_value() || user->audioStatus.Get().audioType == KRCAudioTypeNone) return 0;
    // A user in the green room can be muted only while this room is in the backstage too. With
    // isInGreenRoom at 1, the answer is 0 from the webinar and 1 from the backstage; with 0 it is
    // 1 from either place.
    return (webinar->IsInBackstage() || user->isInGreenRoom == 0) ? 1 : 0;
}

int KRCAudioHelper::SupportPlayJoinAndLeaveSound() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting && static_cast<bool>(meeting->GetAllowPlayJoinAndLeaveSound().Get()) ? 1 : 0;
}

// ---- Notices of the room

void KRCAudioHelper::OnParseDone(KRCNotification *notification) {
    // A notification without a room message, or with an event name that is not in the table, is
    // dropped without a log line. A new notice therefore needs its entry in the constructor as
    // well as a handler.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCAudioHelper::HandleUpdateMyAudioNot(const KRCMessage *message) {
    const KRCAudioStatus *status = RoomMessagePayload<KRCAudioStatus>(message);
    if (!status) return;
    // The context is written before the sinks are called, and the other storing handlers keep this
    // order. Without a context the sinks are still told, as they get the payload and not the
    // stored copy.
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetAudioStatus(*status);
    CallSinks(m_sinks, this, __func__, "OnUpdateMyAudioNotification(audioStatus)",
              [&](IKRCAudioHelperSink &s) { s.OnUpdateMyAudioNotification(*status); });
}

void KRCAudioHelper::HandleMuteUserAudioNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCMTMeetingMuteUserAudioNot>(message);
    if (!note) return;
    // An unknown user changes nothing; the sinks hear of the notice all the same.
    if (KRCMeetingContext *meeting = GetMeetingContext())
        meeting->MeetingParticipantList->UpdateUserAudioStatus(note->userId, note->audioStatus);
    CallSinks(m_sinks, this, __func__, "OnMuteUserAudioNotification(note)",
              [&](IKRCAudioHelperSink &s) { s.OnMuteUserAudioNotification(*note); });
}

void KRCAudioHelper::HandleMuteOnEntryNot(const KRCMessage *message) {
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetOnEntryMuted(*value);
    CallSinks(m_sinks, this, __func__, "OnMuteOnEntryNotification(isMute)",
              [&](IKRCAudioHelperSink &s) { s.OnMuteOnEntryNotification(*value); });
}

void KRCAudioHelper::HandleAudioTroubleShootingNot(const KRCMessage *message) {
    const auto *status = RoomMessagePayload<KRCAudioTroubleShootingStatus>(message);
    if (!status) return;
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetAudioTroubleShootingStatus(*status);
    CallSinks(m_sinks, this, __func__, "OnUpdateAudioTroubleShootingStatus(status)",
              [&](IKRCAudioHelperSink &s) { s.OnUpdateAudioTroubleShootingStatus(*status); });
}

void KRCAudioHelper::HandleAllowAttendeesUnmuteThemselvesNot(const KRCMessage *message) {
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetCanAttendeesUnmuteThemselves(*value);
    CallSinks(m_sinks, this, __func__,
              "OnAllowAttendeesUnmuteThemselvesNotification(canAttendeesUnmuteThemselves)",
              [&](IKRCAudioHelperSink &s) { s.OnAllowAttendeesUnmuteThemselvesNotification(*value); });
}

void KRCAudioHelper::HandleAudioRequestUnmuteByhostNot(const KRCMessage *message) {
    // Nothing is stored for this notice: the host's question is passed to the sinks, and the reply
    // goes out through AnswerHostRequestUnmuteAudio.
    const auto *noti = RoomMessagePayload<KRCAudioRequestUnmuteByhostNot>(message);
    if (!noti) return;
    CallSinks(m_sinks, this, __func__, "OnAudioRequestUnmuteByhostNotification(noti)",
              [&](IKRCAudioHelperSink &s) { s.OnAudioRequestUnmuteByhostNotification(*noti); });
}

void KRCAudioHelper::HandleAllowPlayJoinAndLeaveSoundNot(const KRCMessage *message) {
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    // This is the value SupportPlayJoinAndLeaveSound reads, so a sink that calls that query during
    // the notification already gets the new answer.
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetAllowPlayJoinAndLeaveSound(*value);
    CallSinks(m_sinks, this, __func__, "OnAllowPlayJoinAndLeaveSoundNotification(allow)",
              [&](IKRCAudioHelperSink &s) { s.OnAllowPlayJoinAndLeaveSoundNotification(*value); });
}

} // namespace KRC
