/*
 * Turns a participant's fields into the list's texts, with `text` choosing the function for a
 * column, and condenses the same fields into one number. ParticipantTableModel compares that
 * number to skip unchanged rows, so a field that a text starts to read must enter `digest` too, or
 * its changes will not show.
 */
#include "room/ParticipantTexts.h"

#include <functional>
#include <string>

namespace ParticipantTexts {

// One role is shown, host before co-host before guest. The suffix is added even without a role,
// giving "-(Me)" alone.
QString role(const KRCSDK::MeetingParticipant &p) {
    QString role;
    if (p.isHost)
        role = QStringLiteral("Host");
    else if (p.isCohost)
        role = QStringLiteral("Co-host");
    else if (p.isGuest)
        role = QStringLiteral("Guest");
    if (p.isMyself) role += QStringLiteral("-(Me)");
    return role;
}

QString audio(const KRCSDK::AudioStatus &a) {
    // Tested first, so isMuted has no effect without audio.
    if (a.audioType == 0) return QStringLiteral("N/A");
    return a.isMuted ? QStringLiteral("Muted") : QStringLiteral("Unmuted");
}

QString video(const KRCSDK::VideoStatus &v) {
    if (!v.hasSource) return QStringLiteral("No source");
    return v.isSending ? QStringLiteral("On") : QStringLiteral("Off");
}

QString hand(const KRCSDK::MeetingParticipant &p) {
    return p.handStatus.isRaised ? QStringLiteral("Raised") : QStringLiteral(" ");
}

QString interpreter(const KRCSDK::MeetingParticipant &p) {
    return p.isInterpreter ? QStringLiteral("Interpreter") : QString();
}

QString text(ParticipantColumns::Column column, const KRCSDK::MeetingParticipant &p) {
    switch (column) {
    case ParticipantColumns::Name:
        return QString::fromStdString(p.userName);
    case ParticipantColumns::Id:
        return QString::number(p.userID);
    case ParticipantColumns::Guid:
        return QString::fromStdString(p.userGuid);
    case ParticipantColumns::Role:
        return role(p);
    case ParticipantColumns::Audio:
        return audio(p.audioStatus);
    case ParticipantColumns::Video:
        return video(p.videoStatus);
    case ParticipantColumns::Screenshare: // shows nothing of a participant yet
    case ParticipantColumns::ShownColumns:
        break;
    case ParticipantColumns::Hand:
        return hand(p);
    case ParticipantColumns::Interpreter:
        return interpreter(p);
    }
    return {};
}

quint64 digest(const KRCSDK::MeetingParticipant &p) {
    // One bit a flag: a host with muted audio gives 1 + 16 + 32 = 49. audioType counts only as
    // zero or not, as in `audio`, so a change from 1 to 2 leaves the digest alone.
    const quint64 flags = quint64(p.isHost) | quint64(p.isCohost) << 1 | quint64(p.isGuest) << 2 |
                          quint64(p.isMyself) << 3 | quint64(p.audioStatus.audioType != 0) << 4 |
                          quint64(p.audioStatus.isMuted) << 5 | quint64(p.videoStatus.hasSource) << 6 |
                          quint64(p.videoStatus.isSending) << 7 | quint64(p.handStatus.isRaised) << 8 |
                          quint64(p.isInterpreter) << 9;
    // std::hash promises equal results only within one run of the program, so a digest must not be
    // stored or sent.
    const size_t name = std::hash<std::string>{}(p.userName);
    const size_t guid = std::hash<std::string>{}(p.userGuid);
    // The name's hash is multiplied so that a name equal to the GUID does not cancel out in the
    // XOR. The flags are shifted to bits 20 to 29 before they are added.
    return (quint64(name) * 0x9E3779B97F4A7C15ull) ^ (quint64(guid) + 0x7F4A7C15ull + (flags << 20)) ^
           quint64(quint32(p.userID));
}

} // namespace ParticipantTexts
