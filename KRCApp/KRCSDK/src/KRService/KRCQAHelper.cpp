/*
 * Keeps a local Q&A list in step with the notices the room sends and reports each handled change
 * to the sinks. Requests go out through m_request and do not touch the list; the state changes
 * when a notice arrives at OnParseDone, which finds its handler by event name. HandleMeetingQANot
 * then picks the step by action, and the three list actions end with a fresh count of open
 * questions. A load must finish before single received or updated messages are accepted. Settings
 * live in the meeting context, not here.
 */
#include "KRService/KRCQAHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCQAHelper::KRCQAHelper(EnableCreate<KRCQAHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The handler table is filled before the observers are added, so a notice that comes in right
    // after registration finds its handler.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingQA).name, &KRCQAHelper::HandleMeetingQANot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a rooms service the helper observes nothing, and both context getters return null,
    // so the queries fall back to default settings and 0.
    if (!m_pKaloRoomsService) return;
    KRCNotificationCenter *center = m_pKaloRoomsService->GetNotificationCenter();
    // The callbacks hold a bare this, so the registrations must not outlive the helper; the
    // destructor removes them under the same key.
    center->AddObserver(KRCChannel::kQA, this, [this](KRCNotification *n) { OnParseDone(n); });
    center->AddObserver("kvoMeetingInfo", this, [this](KRCNotification *n) { OnMeetingQAAvailableChanged(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCQAHelper::~KRCQAHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Sinks are not told of the reset. With m_loadFinished at 0, received and updated messages are
// dropped until a new load has ended. m_storedValue and the sinks are kept.
void KRCQAHelper::CleanupMeetingData() {
    m_messages.clear();
    m_openQuestionCount = 0;
    m_loadFinished = 0;
    m_isMainKRC = 0;
}

// Held weakly: being registered here does not keep a sink alive.
void KRCQAHelper::AddSink(std::weak_ptr<IKRCQAHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCMeetingContext *KRCQAHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCQAHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- requests -----------------------------------------------------------------------------------

int KRCQAHelper::CreateQuestion(const Pmx::CStringT<char> &content, int anonymous) {
    // Here and in the requests below, the request's bool becomes 1 or 0. A 1 does not mean the
    // list has changed: a new question appears in m_messages when a notice brings it.
    return m_request.CreateQuestion(content, anonymous) ? 1 : 0;
}
int KRCQAHelper::CreateAnswer(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID,
                              int isPrivate) {
    return m_request.CreateAnswer(content, questionID, isPrivate) ? 1 : 0;
}
int KRCQAHelper::CreateComment(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID) {
    return m_request.CreateComment(content, questionID) ? 1 : 0;
}
int KRCQAHelper::DeleteMessage(const Pmx::CStringT<char> &messageID) {
    return m_request.DeleteMessage(messageID) ? 1 : 0;
}
int KRCQAHelper::DismissQuestion(const Pmx::CStringT<char> &questionID) {
    return m_request.DismissQuestion(questionID) ? 1 : 0;
}
int KRCQAHelper::ReopenQuestion(const Pmx::CStringT<char> &questionID) {
    return m_request.ReopenQuestion(questionID) ? 1 : 0;
}
int KRCQAHelper::UpvoteQuestion(const Pmx::CStringT<char> &questionID) {
    return m_request.UpvoteQuestion(questionID) ? 1 : 0;
}
int KRCQAHelper::RevokeUpvoteQuestion(const Pmx::CStringT<char> &questionID) {
    return m_request.RevokeUpvoteQuestion(questionID) ? 1 : 0;
}
int KRCQAHelper::StartComposing(const Pmx::CStringT<char> &questionID) {
    return m_request.StartComposing(questionID) ? 1 : 0;
}
int KRCQAHelper::StopComposing(const Pmx::CStringT<char> &questionID) {
    return m_request.StopComposing(questionID) ? 1 : 0;
}
int KRCQAHelper::StartLiving(const Pmx::CStringT<char> &questionID) {
    return m_request.StartLiving(questionID) ? 1 : 0;
}
int KRCQAHelper::StopLiving(const Pmx::CStringT<char> &questionID) {
    return m_request.StopLiving(questionID) ? 1 : 0;
}
int KRCQAHelper::RefreshList() { return m_request.RefreshList() ? 1 : 0; }
int KRCQAHelper::UpdateDisplay(const KRCMeetingQADisplayInfo &info) { return m_request.UpdateDisplay(info) ? 1 : 0; }
int KRCQAHelper::UpdateSettings(const KRCMeetingQASettings &settings) {
    return m_request.UpdateSettings(settings) ? 1 : 0;
}
// m_isMainKRC is not set here; it follows the room's BecomeMainKRC notice.
int KRCQAHelper::BecomeMainKRC(int become) { return m_request.BecomeMainKRC(become) ? 1 : 0; }

int KRCQAHelper::EnableMeetingQA(int enable) {
    // Starts from the full current settings, because UpdateSettings sends the whole struct and the
    // other fields must keep their values.
    KRCMeetingQASettings settings = GetSettings();
    // Already in the wanted state counts as success: with 1 stored and 1 asked for, the result is
    // 1 and no request is sent.
    if (settings.enableMeetingQA == enable) {
        KRC_LINE(3) << "enableMeetingQA not changed!";
        return 1;
    }
    // Changes the local copy only; the meeting context gets the new value when the settings notice
    // arrives.
    settings.enableMeetingQA = enable;
    return UpdateSettings(settings);
}

// ---- queries ------------------------------------------------------------------------------------

KRCMeetingQASettings KRCQAHelper::GetSettings() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetMeetingQASettings() : KRCMeetingQASettings{};
}

int KRCQAHelper::IsMeetingQAAvailable() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // Needs both the meeting's feature and the switch in the settings. OnMeetingQAAvailableChanged
    // asks for the feature alone, so settings and messages are requested even while Q&A is
    // switched off.
    return meeting && meeting->GetMeetingInfo().isMeetingQAFeatureAvailable &&
                   meeting->GetMeetingQASettings().enableMeetingQA
               ? 1
               : 0;
}

KRCMeetingQAMessage *KRCQAHelper::FindMessage(const Pmx::CStringT<char> &messageID) {
    // Top-level messages are searched first, so they win over a reply with the same id. The result
    // points into m_messages or an answers vector and must be used before either changes.
    for (KRCMeetingQAMessage &message : m_messages)
        if (message.messageID == messageID) return &message;
    // Answers and comments sit directly under their question.
    for (KRCMeetingQAMessage &message : m_messages)
        for (KRCMeetingQAMessage &reply : message.answers)
            if (reply.messageID == messageID) return &reply;
    return nullptr;
}

// ---- reports of the room ------------------------------------------------------------------------

// Every change of the meeting info while the meeting offers Q&A reloads the settings and the list.
void KRCQAHelper::OnMeetingQAAvailableChanged(KRCNotification *) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->GetMeetingInfo().isMeetingQAFeatureAvailable) return;
    m_request.GetSettings();
    m_request.LoadMessages();
}

void KRCQAHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // Events without an entry in the table are ignored.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCQAHelper::HandleMeetingQANot(const KRCMessage *message) {
    const KRCMeetingQANot *note = RoomMessagePayload<KRCMeetingQANot>(message);
    if (!note) return;
    switch (note->action) {
    case KRCMeetingQAActionLoadMessages:
        // Sinks hear of the new messages before the count is redone, so one that asks for the open
        // count inside OnLoadMessages still gets the previous number. The same holds for the next
        // two actions.
        HandleLoadMessages(*note);
        UpdateOpenQuestionCount();
        break;
    case KRCMeetingQAActionReceiveMessages:
        HandleReceiveMessages(*note);
        UpdateOpenQuestionCount();
        break;
    case KRCMeetingQAActionUpdateMessage:
        HandleUpdateMessage(*note);
        UpdateOpenQuestionCount();
        break;
    case KRCMeetingQAActionDisplayUpdated:
        CallSinks(m_sinks, this, "HandleMeetingQANot", "OnDisplayUpdated(displayInfo)",
                  [&](IKRCQAHelperSink &s) { s.OnDisplayUpdated(note->displayInfo); });
        break;
    case KRCMeetingQAActionSettingsUpdated:
        // Must come before the recount, which reads canSendQuestions from the stored settings.
        if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetMeetingQASettings(note->settings);
        UpdateOpenQuestionCount();
        CallSinks(m_sinks, this, "HandleMeetingQANot", "OnSettingsUpdated(settings)",
                  [&](IKRCQAHelperSink &s) { s.OnSettingsUpdated(note->settings); });
        break;
    case KRCMeetingQAActionBecomeMainKRC:
        m_isMainKRC = note->isMainKRC;
        CallSinks(m_sinks, this, "HandleMeetingQANot", "OnBecomeMainKRC(isMainKRC)",
                  [&](IKRCQAHelperSink &s) { s.OnBecomeMainKRC(note->isMainKRC); });
        break;
    default:
        break;
    }
}

void KRCQAHelper::HandleLoadMessages(const KRCMeetingQANot &note) {
    // A load may come in several notices. With start/end flags 1/0, 0/0 and 0/1, the first empties
    // the list, all three append, and m_loadFinished goes 0, 0, 1.
    if (note.isLoadStart) m_messages.clear();
    // Only questions become top-level entries; FindMessage looks for replies in the answers of
    // their question.
    for (const KRCMeetingQAMessage &message : note.receivedMessages)
        if (message.messageType == KRCMeetingQAMessageTypeQuestion) m_messages.push_back(message);
    m_loadFinished = note.isLoadEnd;
    CallSinks(m_sinks, this, "HandleLoadMessages", "OnLoadMessages(isLoadStart, isLoadEnd)",
              [&](IKRCQAHelperSink &s) { s.OnLoadMessages(note.isLoadStart, note.isLoadEnd); });
}

void KRCQAHelper::HandleReceiveMessages(const KRCMeetingQANot &note) {
    // Dropped without telling the sinks, as the list is still incomplete.
    if (!m_loadFinished) {
        KRC_LINE(3) << "load messages not finish yet!";
        return;
    }
    for (const KRCMeetingQAMessage &message : note.receivedMessages) {
        // A known id is overwritten whole, including its answers, so a message received twice does
        // not appear twice.
        if (KRCMeetingQAMessage *stored = FindMessage(message.messageID))
            *stored = message;
        else
            m_messages.push_back(message);
    }
    CallSinks(m_sinks, this, "HandleReceiveMessages", "OnReceiveMessages(receivedMessages)",
              [&](IKRCQAHelperSink &s) { s.OnReceiveMessages(note.receivedMessages); });
}

void KRCQAHelper::HandleUpdateMessage(const KRCMeetingQANot &note) {
    if (!m_loadFinished) {
        KRC_LINE(3) << "load messages not finish yet!";
        return;
    }
    // Unlike a received message, an update with an unknown id is not added. The sinks are told of
    // it all the same.
    if (KRCMeetingQAMessage *stored = FindMessage(note.updatedMessage.messageID))
        *stored = note.updatedMessage;
    else
        KRC_LINE(4) << "Not find message, ID: " << note.updatedMessage.messageID;
    CallSinks(m_sinks, this, "HandleUpdateMessage", "OnUpdateMessage(updatedMessage)",
              [&](IKRCQAHelperSink &s) { s.OnUpdateMessage(note.updatedMessage); });
}

void KRCQAHelper::UpdateOpenQuestionCount() {
    int count = 0;
    // Any one of the three marks closes a message. Of five messages with one deleted and one both
    // answered and dismissed, three are open.
    for (const KRCMeetingQAMessage &message : m_messages)
        if (!message.isMarkedAsDeleted && !message.isMarkedAsAnswered && !message.isMarkedAsDismissed) ++count;
    // Where the settings allow sending questions, the count is reported as 0 whatever the list
    // holds.
    if (GetSettings().canSendQuestions) count = 0;
    // Sinks hear of real changes only: a recount from 3 to 3 ends here. The new number is stored
    // before the call, so GetOpenQuestionCount agrees with what the sink is given.
    if (count == m_openQuestionCount) return;
    m_openQuestionCount = count;
    CallSinks(m_sinks, this, "UpdateOpenQuestionCount", "OnUpdateOpenQuestionCount(m_openQuestionCount)",
              [&](IKRCQAHelperSink &s) { s.OnUpdateOpenQuestionCount(m_openQuestionCount); });
}

} // namespace KRC
