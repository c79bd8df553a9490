#pragma once
// The room page's participant model as the tables read it: 0 Name, 1 Id, 2 GUID, 3 Role, 4 Audio, 5 Video,
// 6 Screenshare, 7 Hand, 8 Interpreter, 9 NDI, 10 I/O, 11 Channel.

#include <QStandardItemModel>
#include <QString>

#include <vector>

#include "DataUtil/ParticipantRecords.h"

void addParticipant(QStandardItemModel &model, const QString &name, int id,
                    const QString &role = QStringLiteral("Guest"), const QString &audio = QStringLiteral("Unmuted"),
                    const QString &video = QStringLiteral("On"), const QString &hand = QString());
// Ada 42 (Host), Ben 43 (Co-host, Muted, Off), Cleo 44 (Guest, Raised), Dan.Q (7) 45 (Guest).
void fillParticipants(QStandardItemModel &model);
// The same four as the room gives them.
std::vector<KRCSDK::MeetingParticipant> fixtureParticipants();
