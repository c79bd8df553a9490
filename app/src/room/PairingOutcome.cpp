#include "room/PairingOutcome.h"

namespace {
constexpr int kCertificateRefused = 5003;
// Why the room or the room service ended a pairing.
constexpr int kEndedTokenInvalid = 1;     // the room service no longer takes the room's token
constexpr int kEndedRefreshFailed = 2;    // the room service would not renew the room's token
constexpr int kEndedRemovedOnRoom = 3;    // this controller was removed from the room in device management
constexpr int kEndedEncryptedMeeting = 5; // the room is in an end-to-end encrypted meeting
} // namespace

PairingOutcome PairingOutcome::of(int result) { return PairingOutcome(kindOf(result), result); }

PairingOutcome PairingOutcome::of(int result, int roomsOverService) { return of(result, roomsOverService, false); }

PairingOutcome PairingOutcome::of(int result, int roomsOverService, bool serviceLinked) {
    PairingOutcome outcome =
        result == -1 && roomsOverService >= kServiceRoomLimit ? PairingOutcome(ServiceLimit, result) : of(result);
    outcome.m_serviceLinked = serviceLinked;
    return outcome;
}

// The web service that hands out a room's connection is named as everywhere in the window, "the sign-in service"; "the
// room service" is the rooms' broker, which the room is reached through.
QString PairingOutcome::what() const {
    QString text;
    switch (m_kind) {
    case Unreachable:
        if (m_result == kVerifyTimedOut)
            text = QStringLiteral("the room took the connection but did not answer");
        else if (m_serviceLinked)
            text = QStringLiteral("the room did not answer through the room service");
        else
            text = QStringLiteral("the room service could not be reached");
        break;
    case RefusedByRoom:
        text = m_result == kNoThirdPartyControl ? QStringLiteral("the room does not take third-party controllers")
                                                : QStringLiteral("the room refused this controller");
        break;
    case RefusedByWeb:
        text = m_result == kCertificateRefused ? QStringLiteral("the sign-in service's certificate was not trusted")
                                               : QStringLiteral("the sign-in service refused the pairing");
        break;
    case SignedOut:
        text = QStringLiteral("the sign-in service no longer accepts your sign-in");
        break;
    case ServiceTrouble:
        if (m_result == 408)
            text = QStringLiteral("the sign-in service did not answer in time");
        else if (m_result == 429)
            text = QStringLiteral("the sign-in service is busy");
        else if (m_result >= 500)
            text = QStringLiteral("the sign-in service could not handle the request");
        else
            text = QStringLiteral("the sign-in service could not be reached");
        break;
    case LocalSetUp:
        text = QStringLiteral("the room could not be set up on this computer");
        break;
    case ServiceLimit:
        text = QStringLiteral("this controller already holds %1 rooms over the room service, the most it can")
                   .arg(kServiceRoomLimit);
        break;
    }
    return m_result == 0 ? text : text + QStringLiteral(" (error %1)").arg(m_result);
}

QString PairingOutcome::nextStep() const {
    switch (m_kind) {
    case Unreachable:
        // A broker that cannot be reached says nothing of the room; one that answers for other rooms does.
        return m_result == kLinkFailed && !m_serviceLinked
                   ? QStringLiteral("Check this computer's network connection; the room service may be down.")
                   : QStringLiteral("Check that the room is switched on and online.");
    case RefusedByRoom:
        return QStringLiteral("Check the room's controller settings, then press \"Pair to Kalo Room\".");
    case RefusedByWeb:
        return QStringLiteral("Check that your account may control this room, then press \"Pair to Kalo Room\".");
    case SignedOut:
        return QStringLiteral("Sign in again, then pair the room.");
    case ServiceLimit:
        return QStringLiteral("Unpair a room on this controller, then press \"Pair to Kalo Room\".");
    case ServiceTrouble:
    case LocalSetUp:
        break;
    }
    return QString();
}

QString PairingOutcome::endedText(int reason) {
    const QString pairAgain = QStringLiteral("Press \"Pair to Kalo Room\" to pair it again.");
    switch (reason) {
    case kEndedTokenInvalid:
        return QStringLiteral("The room service no longer accepts this room's pairing (reason 1). ") + pairAgain;
    case kEndedRefreshFailed:
        return QStringLiteral("The room service could not renew this room's pairing (reason 2). ") + pairAgain;
    case kEndedRemovedOnRoom:
        return QStringLiteral("The room ended the pairing: this controller was removed from it in device management "
                              "(reason 3). Add the controller to the room again, then press \"Pair to Kalo Room\".");
    case kEndedEncryptedMeeting:
        return QStringLiteral("The room ended the pairing: it is in an end-to-end encrypted meeting, which takes no "
                              "controller (reason 5). Press \"Pair to Kalo Room\" once that meeting is over.");
    default:
        break;
    }
    return QStringLiteral("The room ended the pairing (reason %1). ").arg(reason) + pairAgain;
}
