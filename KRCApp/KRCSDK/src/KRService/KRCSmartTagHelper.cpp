/*
 * Turns the room's smart-tag messages into meeting-context writes and sink calls. The constructor
 * subscribes to the smart-tag channel and points the request object at the rooms service; each
 * notification then runs through OnParseDone, which looks up the event name in m_handlers and
 * calls the member function found there. The handler branches on the control type and writes to
 * the meeting context before it calls the sinks, so the context has been given the new values by
 * the time a sink runs. The destructor takes back both registrations.
 */
#include "KRService/KRCSmartTagHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCSmartTagHelper::KRCSmartTagHelper(EnableCreate<KRCSmartTagHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key has to be built from the same event constant the room message is named by, since
    // OnParseDone finds the handler by comparing names.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSmartTag).name, &KRCSmartTagHelper::HandleSmartTagControlNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // A helper without a service can still be constructed: it observes nothing, its request object
    // gets no sink here, and the context getters return null.
    if (!m_pKaloRoomsService) return;
    // The lambda holds a bare this, so the registration must not outlive the object. The second
    // argument is the key the destructor hands to RemoveObserver.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kSmartTag, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCSmartTagHelper::~KRCSmartTagHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // The service is called here through a pointer that is not owned, so it must still be alive
    // when the helper is destroyed.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// The KRC:: qualifier is needed: inside the class the plain name AddSink finds this member and
// hides the free function.
void KRCSmartTagHelper::AddSink(std::weak_ptr<IKRCSmartTagHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Asked of the service at each call and not cached, so callers must test for null each time.
KRCMeetingContext *KRCSmartTagHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCSmartTagHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

void KRCSmartTagHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    // An event name with no entry in the table is ignored without a log line or a sink call.
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// The control type says what changed; renames, bindings and unbindings are followed through the tag lists the room
// sends after them.
void KRCSmartTagHelper::HandleSmartTagControlNot(const KRCMessage *message) {
    const KRCSmartTagControlNOT *payload = RoomMessagePayload<KRCSmartTagControlNOT>(message);
    // A message that does not yield this payload is dropped before the context or a sink is
    // touched.
    if (!payload) return;
    const KRCSmartTagControlNOT &note = *payload;
    // May be null. The context writes below are guarded against that, while the sinks are called
    // either way.
    KRCMeetingContext *meeting = GetMeetingContext();
    const char *handler = "HandleSmartTagControlNot";
    // The cast lets bare numbers serve as case labels. A value with no case, 3 for example,
    // reaches default and changes nothing.
    switch (static_cast<int>(note.controlType)) {
    case 0:
        if (note.tagType == KRCSmartTagControlTagTypeFace) {
            if (meeting) {
                meeting->SetIsSmartNameTagEnabled(note.isEnabled);
                meeting->SetIsSmartNameTagSupport(note.isSupport);
            }
            // A face tag gives the sinks two calls, this reason first and OnEnabledSmartTag after
            // it; a voice tag gives them the second alone.
            CallSinks(
                m_sinks, this, handler, "OnUpdateSmartNameTagUnsupportedReason(note.unsupportedReason)",
                [&](IKRCSmartTagHelperSink &s) { s.OnUpdateSmartNameTagUnsupportedReason(note.unsupportedReason); });
        } else if (note.tagType == KRCSmartTagControlTagTypeVoice && meeting) {
            meeting->SetIsSmartSpeakerTagEnabled(note.isEnabled);
            meeting->SetIsSmartSpeakerTagSupport(note.isSupport);
        }
        // Outside the tag-type branches, so it also goes out for a type that is neither face nor
        // voice.
        CallSinks(
            m_sinks, this, handler, "OnEnabledSmartTag(note.tagType, note.isEnabled, note.isSupport)",
            [&](IKRCSmartTagHelperSink &s) { s.OnEnabledSmartTag(note.tagType, note.isEnabled, note.isSupport); });
        break;
    case 4:
        // The attendees are not written to the context: a sink that needs them later has to keep
        // them itself.
        CallSinks(m_sinks, this, handler, "OnUpdateSmartTagAttendee(note.attendees)",
                  [&](IKRCSmartTagHelperSink &s) { s.OnUpdateSmartTagAttendee(note.attendees); });
        break;
    case 5:
        // The context is given the list for face tags alone. The sinks get it for other types too,
        // with the tag type to tell them apart.
        if (note.tagType == KRCSmartTagControlTagTypeFace && meeting)
            meeting->SetUnnamedSmartTagUsers(note.unnamedSmartTagUsers);
        CallSinks(m_sinks, this, handler, "OnUpdateSmartTagUnnamedTagList(note.tagType, note.unnamedSmartTagUsers)",
                  [&](IKRCSmartTagHelperSink &s) {
                      s.OnUpdateSmartTagUnnamedTagList(note.tagType, note.unnamedSmartTagUsers);
                  });
        break;
    case 6:
        CallSinks(m_sinks, this, handler,
                  "OnUpdateSmartNameTagAvatar(note.avatarUser.tagId, note.avatarUser.avatarData)",
                  [&](IKRCSmartTagHelperSink &s) {
                      s.OnUpdateSmartNameTagAvatar(note.avatarUser.tagID, note.avatarUser.avatarData);
                  });
        break;
    case 7:
        // Same pattern for the voice list, but this sink call does not carry the tag type.
        if (note.tagType == KRCSmartTagControlTagTypeVoice && meeting)
            meeting->SetSmartSpeakerTagUsers(note.smartSpeakerTagUsers);
        CallSinks(m_sinks, this, handler, "OnUpdateSmartTagSpeakerTagList(note.smartSpeakerTagUsers)",
                  [&](IKRCSmartTagHelperSink &s) { s.OnUpdateSmartTagSpeakerTagList(note.smartSpeakerTagUsers); });
        break;
    case 8:
        // The caption helper hears the new address first and updates its cached caption lines.
        if (meeting) meeting->AddJidSpeakerTagAvatar(note.jid, note.avatarUrl);
        CallSinks(m_sinks, this, handler, "OnUpdateSmartSpeakerTagAvatar(note.jid, note.avatarUrl)",
                  [&](IKRCSmartTagHelperSink &s) { s.OnUpdateSmartSpeakerTagAvatar(note.jid, note.avatarUrl); });
        break;
    default:
        break;
    }
}

} // namespace KRC
