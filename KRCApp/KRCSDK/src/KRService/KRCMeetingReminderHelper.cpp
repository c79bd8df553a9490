/*
 * Carries a room's meeting prompts to the registered sinks and the operator's answers back to the
 * room. A message from the notification center enters OnParseDone, is matched by event name in
 * m_handlers, and in most cases goes through Relay, which extracts the payload and calls the
 * sinks. Two handlers also write to a context first: the video-preview option to the pre-meeting
 * context and a meeting disclaimer to the meeting context. Answers take the opposite way through
 * m_request. The getters at the end read texts and links from the current meeting's info and send
 * nothing.
 */
#include "KRService/KRCMeetingReminderHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

// Requires a non-null rooms service, which is used here and later without a check. The handler
// table has to be complete before the observer is added, or an early notification would find no
// handler and be dropped.
KRCMeetingReminderHelper::KRCMeetingReminderHelper(EnableCreate<KRCMeetingReminderHelper>::Private,
                                                   KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventAlwaysShowVideoPreview).name,
                       &KRCMeetingReminderHelper::HandleAlwaysShowVideoPreviewNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingNeedsPassword).name,
                       &KRCMeetingReminderHelper::HandleMeetingNeedsPasswordNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventJBHWaitingHost).name,
                       &KRCMeetingReminderHelper::HandleJBHWaitingHostNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMessageEvent).name, &KRCMeetingReminderHelper::HandleMessageEventNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventRecordingConsent).name,
                       &KRCMeetingReminderHelper::HandleRecordingConsentNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventConsent).name, &KRCMeetingReminderHelper::HandleConsentNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventCombinedConsent).name,
                       &KRCMeetingReminderHelper::HandleCombinedConsentNot);
    // One entry covers both the notification and the response of this event, because the table is
    // keyed by name alone. HandleMeetingNeedConfirm separates the two by message type.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingNeedConfirm).name,
                       &KRCMeetingReminderHelper::HandleMeetingNeedConfirm);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventConfDeviceLockStauts).name,
                       &KRCMeetingReminderHelper::HandleConfDeviceLockStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSelectVanityUrl).name,
                       &KRCMeetingReminderHelper::HandleSelectVanityUrlNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kMeetingReminder, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCMeetingReminderHelper::~KRCMeetingReminderHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Needed because the observer lambda captured a bare this pointer; if it stayed registered,
    // the next notification would call into a destroyed helper.
    m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
}

// Only a weak reference is stored, so the caller keeps ownership of the sink. The KRC:: qualifier
// selects the shared namespace function; without it the name would resolve to this member.
void KRCMeetingReminderHelper::AddSink(std::weak_ptr<IKRCMeetingReminderHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

bool KRCMeetingReminderHelper::SendMeetingPassword(const Pmx::CStringT<char> &password) {
    return m_request.ProvideMeetingPassword(password, 0);
}
bool KRCMeetingReminderHelper::CancelEnteringMeetingPassword() { return m_request.CancelEnteringMeetingPassword(); }
bool KRCMeetingReminderHelper::CancelWaitingForHost() { return m_request.CancelWaitingForHost(); }
bool KRCMeetingReminderHelper::ConfirmTempDisplayName(const Pmx::CStringT<char> &name) {
    return m_request.ConfirmTempDisplayName(name);
}
bool KRCMeetingReminderHelper::AgreeRecordingConsentReminder(int agree) {
    return m_request.AgreeRecordingConsentReminder(agree);
}
// Agreeing and disagreeing use the same request. Here the first argument is 1 and the disagree
// action is none; DisagreeConsentWithAction sends 0 together with the action the caller chose.
bool KRCMeetingReminderHelper::AgreeConsent(KRCConsentType type) {
    return m_request.AgreeConsent(1, type, KRCConsentDisagreeTypeNone);
}
bool KRCMeetingReminderHelper::DisagreeConsentWithAction(KRCConsentType type, KRCConsentDisagreeType action) {
    return m_request.AgreeConsent(0, type, action);
}
// Unlike AgreeConsent, this takes the type as a plain long long and covers both answers through
// agree, which is forwarded unchanged.
bool KRCMeetingReminderHelper::AgreeCombinedConsent(int agree, long long type) {
    return m_request.AgreeCombinedConsent(agree, type);
}

// Returns the service's own pointer, fetched anew on each call. It may be null, so callers check
// it before use and should not hold on to it.
KRCMeetingContext *KRCMeetingReminderHelper::GetMeetingContext() const {
    return m_pKaloRoomsService->GetRawMeetingContext();
}

KRCPreMeetingContext *KRCMeetingReminderHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService->GetRawPreMeetingContext();
}

// Runs for each notification on the reminder channel. Notifications without a room message, and
// events without an entry in m_handlers, end here without any sink being called.
void KRCMeetingReminderHelper::OnParseDone(KRCNotification *notification) {
    if (!notification) return;
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it != m_handlers.end()) (this->*(it->second))(message);
}

// Common path for handlers that only pass a payload on. T has to be the type stored in the message
// for that event, and fn makes the one sink call that differs between handlers. The handler name
// comes in as a parameter because __func__ used in here would read "Relay" for all of them.
template <typename T, typename Fn>
void KRCMeetingReminderHelper::Relay(const KRCMessage *message, const char *handler, const char *callText, Fn &&fn) {
    const T *payload = RoomMessagePayload<T>(message);
    // This tests the pointer, not the value, so a payload of 0 is still delivered.
    if (!payload) return;
    // The sinks work on a local copy, so the value they get does not depend on the message staying
    // unchanged while the callbacks run.
    const T note = *payload;
    CallSinks(m_sinks, this, handler, callText, [&](IKRCMeetingReminderHelperSink &s) { fn(s, note); });
}

// The payload is itself an optional field, which gives two kinds of missing: no payload at all
// stops here, while a payload holding an absent value is stored and relayed. Relay is not used
// because the context must be updated before the sinks run.
void KRCMeetingReminderHelper::HandleAlwaysShowVideoPreviewNot(const KRCMessage *message) {
    const auto *payload = RoomMessagePayload<Pmx::OptionalField<int>>(message);
    if (!payload) return;
    const Pmx::OptionalField<int> option = *payload;
    // Kept as it came, absent too; its readers look it up when they need it.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_AlwaysShowVideoPreview = option;
    CallSinks(m_sinks, this, __func__, "OnUpdateIsAlwaysShowVideoPreview(isAlwaysShowVideoPreview)",
              [&](IKRCMeetingReminderHelperSink &s) { s.OnUpdateIsAlwaysShowVideoPreview(option); });
}

void KRCMeetingReminderHelper::HandleMessageEventNot(const KRCMessage *message) {
    Relay<KRCMessageEvent>(message, __func__, "OnMessageEventNotification(messageEvent)",
                           [](IKRCMeetingReminderHelperSink &s, KRCMessageEvent e) { s.OnMessageEventNotification(e); });
}

void KRCMeetingReminderHelper::HandleSelectVanityUrlNot(const KRCMessage *message) {
    Relay<KRCSelectVanityUrlNot>(
        message, __func__, "OnSelectVanityUrlNotification(noti)",
        [](IKRCMeetingReminderHelperSink &s, const KRCSelectVanityUrlNot &n) { s.OnSelectVanityUrlNotification(n); });
}

// Nothing about the prompt is stored, so a sink that needs the details later must copy them. The
// operator's reply leaves through SendMeetingPassword or CancelEnteringMeetingPassword.
void KRCMeetingReminderHelper::HandleMeetingNeedsPasswordNot(const KRCMessage *message) {
    Relay<KRCMTMeetingNeedsPasswordNot>(message, __func__, "OnMeetingNeedsPasswordNotification(note)",
                                        [](IKRCMeetingReminderHelperSink &s, const KRCMTMeetingNeedsPasswordNot &n) {
                                            s.OnMeetingNeedsPasswordNotification(n);
                                        });
}

void KRCMeetingReminderHelper::HandleJBHWaitingHostNot(const KRCMessage *message) {
    Relay<KRCMTJBHWaitingHostNot>(
        message, __func__, "OnJBHWaitingHostNotification(note)",
        [](IKRCMeetingReminderHelperSink &s, const KRCMTJBHWaitingHostNot &n) { s.OnJBHWaitingHostNotification(n); });
}

// The payload is a bare int and is forwarded whatever its value, so the sinks are also told when
// show is 0.
void KRCMeetingReminderHelper::HandleRecordingConsentNot(const KRCMessage *message) {
    Relay<int>(message, __func__, "OnShowRecordingConsentReminderNotification(show)",
               [](IKRCMeetingReminderHelperSink &s, int show) { s.OnShowRecordingConsentReminderNotification(show); });
}

void KRCMeetingReminderHelper::HandleConsentNot(const KRCMessage *message) {
    Relay<KRCConsentNOT>(message, __func__, "OnConsentNotification(note)",
                         [](IKRCMeetingReminderHelperSink &s, const KRCConsentNOT &n) { s.OnConsentNotification(n); });
}

void KRCMeetingReminderHelper::HandleCombinedConsentNot(const KRCMessage *message) {
    Relay<KRCCombinedConsentNot>(
        message, __func__, "OnCombinedConsentNotification(noti)",
        [](IKRCMeetingReminderHelperSink &s, const KRCCombinedConsentNot &n) { s.OnCombinedConsentNotification(n); });
}

// The null check is needed because messageType is read directly, before any payload helper is
// involved. Types other than notification and response are logged and reach no sink.
void KRCMeetingReminderHelper::HandleMeetingNeedConfirm(const KRCMessage *message) {
    if (!message) return;
    if (message->messageType == KRCRoomMessageTypeNotification) {
        HandleMeetingNeedConfirmNoti(message);
    } else if (message->messageType == KRCRoomMessageTypeResponse) {
        HandleMeetingNeedConfirmResp(message);
    } else {
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
    }
}

void KRCMeetingReminderHelper::HandleMeetingNeedConfirmNoti(const KRCMessage *message) {
    const KRCMTMeetingNeedConfirmNot *payload = RoomMessagePayload<KRCMTMeetingNeedConfirmNot>(message);
    if (!payload) return;
    const KRCMTMeetingNeedConfirmNot note = *payload;
    // Both conditions must hold before the context is written, so a confirmation of another type,
    // or one without a disclaimer, leaves the disclaimer stored earlier in place. The sinks are
    // called in either case, and after the store, so they can already read the new text from the
    // context.
    if (note.type == KRCMeetingConfirmTypeMeetingDisclaimer && note.hasDisclaimer)
        if (KRCMeetingContext *context = GetMeetingContext()) context->SetMeetingDisclaimer(note.disclaimer);
    CallSinks(m_sinks, this, __func__, "OnMeetingNeedConfirmNotification(note)",
              [&](IKRCMeetingReminderHelperSink &s) { s.OnMeetingNeedConfirmNotification(note); });
}

// A response carries a KRCRoomRes instead of the notification's structure, so it needs its own
// payload type and its own sink method. The context is not touched.
void KRCMeetingReminderHelper::HandleMeetingNeedConfirmResp(const KRCMessage *message) {
    Relay<KRCRoomRes>(message, __func__, "OnMeetingNeedConfirmResponse(res)",
                      [](IKRCMeetingReminderHelperSink &s, const KRCRoomRes &r) { s.OnMeetingNeedConfirmResponse(r); });
}

void KRCMeetingReminderHelper::HandleConfDeviceLockStatusNot(const KRCMessage *message) {
    Relay<KRCMTConfDeviceLockStatusNot>(message, __func__, "OnConfDeviceLockStatusNotification(note)",
                                        [](IKRCMeetingReminderHelperSink &s, const KRCMTConfDeviceLockStatusNot &n) {
                                            s.OnConfDeviceLockStatusNotification(n);
                                        });
}

// --- the current meeting's texts and links ---

const KRCMeetingInfo &KRCMeetingReminderHelper::CurrentMeetingInfo() const {
    // Static because the getters below return references to its fields; a local object would be
    // gone by the time the caller read them.
    static const KRCMeetingInfo kNone;
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->GetMeetingInfo() : kNone;
}

// Like the getters that follow, this returns a reference into the meeting context's info, or into
// the shared default when there is no context. Copy the value if it has to outlast the meeting.
const Pmx::OptionalField<KRCDisclaimerPrivacy> &KRCMeetingReminderHelper::GetRecordingReminderDisclaimer() {
    return CurrentMeetingInfo().recordingReminder;
}

const Pmx::OptionalField<KRCDisclaimerPrivacy> &KRCMeetingReminderHelper::GetStartRecordingDisclaimer() {
    return CurrentMeetingInfo().startRecordingDisclaimer;
}

const Pmx::OptionalField<KRCDisclaimerPrivacy> &KRCMeetingReminderHelper::GetArchivingDisclaimer() {
    return CurrentMeetingInfo().archivingDisclaimer;
}

const Pmx::CStringT<char> &KRCMeetingReminderHelper::GetArchiveInfoLearnMoreUrl() {
    return CurrentMeetingInfo().archiveLearnMoreUrl;
}

// The phone links have fields of their own: this one and the next never fall back to
// archiveLearnMoreUrl, which GetArchiveInfoLearnMoreUrl returns.
const Pmx::CStringT<char> &KRCMeetingReminderHelper::GetKaloPhoneACRAccountOwnerUrl() {
    return CurrentMeetingInfo().kaloPhoneACRAccountOwnerUrl;
}

const Pmx::CStringT<char> &KRCMeetingReminderHelper::GetKaloPhoneACRArchiveInfoLearnMoreUrl() {
    return CurrentMeetingInfo().kaloPhoneACRLearnMoreUrl;
}

// The privacy policy link and the privacy notice link below are separate fields, and either can be
// empty while the other is set.
const Pmx::CStringT<char> &KRCMeetingReminderHelper::GetPrivacyPolicyUrl() {
    return CurrentMeetingInfo().meetingPrivacyPolicyUrl;
}

const Pmx::CStringT<char> &KRCMeetingReminderHelper::GetPrivacyNotifyUrl() {
    return CurrentMeetingInfo().privacyNotifyUrl;
}

} // namespace KRC
