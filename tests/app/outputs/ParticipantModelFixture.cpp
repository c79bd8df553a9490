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
