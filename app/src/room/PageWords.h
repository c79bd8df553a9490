#pragma once
// The fixed words a room page shows of its room and its pairing: the meeting status of the bottom bar (the status
// line beside the room's name says "Not paired" and "Offline" in the same words), the pair button's caption, the
// pairing notice's and the countdown's own words, the automatic assignment's mark and the password prompt's title.
// Whoever reads the page's state back names them here.

#include <QString>

namespace PageWords {

// The bottom bar's meeting status.
inline QString notPaired() { return QStringLiteral("Not paired"); }
inline QString offline() { return QStringLiteral("Offline"); }
inline QString notInMeeting() { return QStringLiteral("Not in meeting"); }
inline QString inWaitingRoom() { return QStringLiteral("In waiting room"); }
inline QString inMeeting() { return QStringLiteral("In meeting"); }

// The pair button's caption while the room is not paired.
inline QString pairButton() { return QStringLiteral("Pair to Kalo Room"); }

// The pairing notice (and the status line) while an attempt is under way, and once a pairing stopped for `reason`.
inline QString pairing() { return QStringLiteral("Pairing\u2026"); }
inline QString pairingStopped(const QString &reason) {
    return QStringLiteral("Pairing stopped: ") + reason + QStringLiteral("\nNo attempt follows.");
}

// What a pairing attempt, or the web controller's request, waits for once it has gone a second unanswered. The web
// service is "the sign-in service" wherever the window names it; the rooms' broker is "the room service".
inline QString waitingForRenewal() {
    return QStringLiteral("Waiting for the sign-in service to renew your session\u2026");
}
inline QString waitingForConnection() {
    return QStringLiteral("Waiting for the sign-in service to hand out the room's connection\u2026");
}
inline QString waitingForRoom() {
    return QStringLiteral("Waiting for the room to answer through the room service\u2026");
}
inline QString waitingForWebController() {
    return QStringLiteral("Waiting for the sign-in service to send the room's web controller\u2026");
}

// The countdown to the next pairing of a lost room.
inline QString pairingAgainIn(int seconds) { return QStringLiteral("Pairing again in %1 s").arg(seconds); }

// The mark beside an output table while the automatic assignment is on.
inline QString autoAssignEnabled() { return QStringLiteral("Auto-assignment enabled"); }

// The title of the prompt for a meeting's password.
inline QString meetingPasswordRequired() { return QStringLiteral("Meeting password required."); }

} // namespace PageWords
