#include "Util/KRCStateMachine.h"

#include "Util/KRCNotificationCenter.h"

namespace KRC {

namespace {
constexpr KRCState kEventTable[] = {Authenticated,  ConnectingToKR,    ConnectedToKR, Authenticated, Authenticated,
                                    Authenticated,  ConnectingMeeting, InMeeting,     ConnectedToKR, UnAuthenticated};
} // namespace

std::string KRCStateMachine::StringFromState(KRCState state) {
    static const char* const kTexts[] = {"Start",         "UnAuthenticated",   "Authenticated", "ConnectingToKR",
                                         "ConnectedToKR", "ConnectingMeeting", "InMeeting"};
    const auto i = static_cast<unsigned>(state);
    return i < std::size(kTexts) ? kTexts[i] : std::string();
}

void KRCStateMachine::NotifyEvent(KRCStateMachineEvent event) {
    const auto i = static_cast<unsigned>(event);
    if (i >= std::size(kEventTable)) return;
    SetState(kEventTable[i]);
}

void KRCStateMachine::SetState(KRCState state) {
    if (state == m_state) return;
    KRC_LOG(2) << "enter new state " << StringFromState(state) << ", exit old state " << StringFromState(m_state);
    KRCNotificationCenter* center = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(m_name);
    KRCKVONotification<KRCState> note(kStateMachineStateChanged);
    note.SetNewValue(state);
    note.SetOldValue(m_state);
    m_state = state;
    center->PostNotification(&note);
}

} // namespace KRC
