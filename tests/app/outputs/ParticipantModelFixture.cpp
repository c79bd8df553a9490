#include "ParticipantModelFixture.h"

void addParticipant(QStandardItemModel &model, const QString &name, int id, const QString &role, const QString &audio,
                    const QString &video, const QString &hand) {
    QList<QStandardItem *> row;
    const QStringList cells = {name,
                               QString::number(id),
                               QStringLiteral("GUID-%1").arg(id),
                               role,
                               audio,
                               video,
                               QString(),
                               hand,
                               QString(),
                               QString(),
                               QString(),
                               QString()};
    for (const QString &c : cells)
        row << new QStandardItem(c);
    model.appendRow(row);
}

void fillParticipants(QStandardItemModel &model) {
    addParticipant(model, QStringLiteral("Ada"), 42, QStringLiteral("Host"));
    addParticipant(model, QStringLiteral("Ben"), 43, QStringLiteral("Co-host"), QStringLiteral("Muted"),
                   QStringLiteral("Off"));
    addParticipant(model, QStringLiteral("Cleo"), 44, QStringLiteral("Guest"), QStringLiteral("Unmuted"),
                   QStringLiteral("On"), QStringLiteral("Raised"));
    addParticipant(model, QStringLiteral("Dan.Q (7)"), 45);
}

std::vector<KRCSDK::MeetingParticipant> fixtureParticipants() {
    const auto one = [](const char *name, int id) {
        KRCSDK::MeetingParticipant p;
        p.userName = name;
        p.userID = id;
        p.userGuid = "GUID-" + std::to_string(id);
        p.isGuest = true;
        p.audioStatus.audioType = 1;
        p.videoStatus.hasSource = true;
        p.videoStatus.isSending = true;
        return p;
    };
    std::vector<KRCSDK::MeetingParticipant> list = {one("Ada", 42), one("Ben", 43), one("Cleo", 44),
                                                    one("Dan.Q (7)", 45)};
    list[0].isGuest = false;
    list[0].isHost = true;
    list[1].isGuest = false;
    list[1].isCohost = true;
    list[1].audioStatus.isMuted = true;
    list[1].videoStatus.isSending = false;
    list[2].handStatus.isRaised = true;
    return list;
}
