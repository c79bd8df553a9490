#pragma once
// The per-room connection state. Every change is posted as "KRCStateMachineStateChanged" on the
// centre named after the machine.

#include <string>

enum KRCState : int {
    Start = 0,
    UnAuthenticated = 1,
    Authenticated = 2,
    ConnectingToKR = 3,
    ConnectedToKR = 4,
    ConnectingMeeting = 5,
    InMeeting = 6,
};

namespace KRC {

inline constexpr const char* kStateMachineStateChanged = "KRCStateMachineStateChanged";

enum KRCStateMachineEvent : int {
    KRCStateMachineEvent_LoggedIn = 0,          // -> Authenticated
    KRCStateMachineEvent_ConnectStarted = 1,    // -> ConnectingToKR
    KRCStateMachineEvent_ConnectSucceeded = 2,  // -> ConnectedToKR
    KRCStateMachineEvent_ConnectFailed = 3,     // -> Authenticated
    KRCStateMachineEvent_Disconnected = 4,      // -> Authenticated
    KRCStateMachineEvent_ConnectionClosed = 5,  // -> Authenticated
    KRCStateMachineEvent_MeetingConnecting = 6, // -> ConnectingMeeting
    KRCStateMachineEvent_MeetingJoined = 7,     // -> InMeeting
    KRCStateMachineEvent_MeetingLeft = 8,       // -> ConnectedToKR
    KRCStateMachineEvent_LoggedOut = 9,         // -> UnAuthenticated
};

class KRCStateMachine {
public:
    explicit KRCStateMachine(const std::string& name) : m_name(name) {}

    void SetState(KRCState state);
    void Reset() { SetState(Start); }
    void NotifyEvent(KRCStateMachineEvent event);
    KRCState GetState() const { return m_state; }
    const std::string& GetName() const { return m_name; }

    static std::string StringFromState(KRCState state);

private:
    std::string m_name;
    KRCState m_state = Start;
};

} // namespace KRC
