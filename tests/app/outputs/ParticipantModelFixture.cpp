/*
 * Turns short display texts into SDK participant records and puts them in a participant model.
 * Both ways in build their records with participant(): addParticipant passes one on as a single
 * edit, while fillParticipants hands the fixed list of four to writeList, which replaces the
 * model's rows.
 */
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"

KRCSDK::MeetingParticipant participant(const QString &name, int id, const QString &role, const QString &audio,
                                       const QString &video, const QString &hand) {
    KRCSDK::MeetingParticipant p;
    p.userName = name.toStdString();
    p.userID = id;
    p.userGuid = "GUID-" + std::to_string(id);
    // Each role is compared as a whole text, so "Co-host" does not set isHost, and a role outside
    // the three leaves all three flags false.
    p.isHost = role == QLatin1String("Host");
    p.isCohost = role == QLatin1String("Co-host");
    p.isGuest = role == QLatin1String("Guest");
    p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    p.audioStatus.isMuted = audio == QLatin1String("Muted");
    // The source stays present even for "Off", which therefore means video not being sent rather
    // than no camera.
    p.videoStatus.hasSource = true;
    p.videoStatus.isSending = video == QLatin1String("On");
    p.handStatus.isRaised = hand == QLatin1String("Raised");
    return p;
}

void addParticipant(ParticipantListModel &model, const QString &name, int id, const QString &role, const QString &audio,
                    const QString &video, const QString &hand) {
    ParticipantRowEdits::put(model, participant(name, id, role, audio, video, hand));
}

void writeList(ParticipantListModel &model, const std::vector<KRCSDK::MeetingParticipant> &list) {
    // Without this, people missing from the new list would keep their rows.
    ParticipantRows::clear(model);
    for (const KRCSDK::MeetingParticipant &p : list)
        ParticipantRows::addOrUpdate(model, p);
}

void fillParticipants(ParticipantListModel &model) { writeList(model, fixtureParticipants()); }

// The order matters to callers: one test erases index 2 to drop Cleo. Each call builds a new
// vector, so such an edit reaches no other caller.
std::vector<KRCSDK::MeetingParticipant> fixtureParticipants() {
    return {participant(QStringLiteral("Ada"), 42, QStringLiteral("Host")),
            participant(QStringLiteral("Ben"), 43, QStringLiteral("Co-host"), QStringLiteral("Muted"),
                        QStringLiteral("Off")),
            participant(QStringLiteral("Cleo"), 44, QStringLiteral("Guest"), QStringLiteral("Unmuted"),
                        QStringLiteral("On"), QStringLiteral("Raised")),
            participant(QStringLiteral("Dan.Q (7)"), 45)};
}
