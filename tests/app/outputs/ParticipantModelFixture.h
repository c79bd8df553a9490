#pragma once
// The room's participant model as the page fills it, with the people the output tables' tests choose from.

#include <QStandardItemModel>
#include <QString>

#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "room/ParticipantRows.h"

// An empty participant model with the page's columns and labels.
using ParticipantModel = ParticipantListModel;

// A participant as the room gives them, named by the texts the page shows of them: role "Host", "Co-host" or
// "Guest"; audio "Muted" or "Unmuted"; video "On" or "Off"; hand "Raised" or none. The GUID is "GUID-" and the id.
KRCSDK::MeetingParticipant participant(const QString &name, int id, const QString &role = QStringLiteral("Guest"),
                                       const QString &audio = QStringLiteral("Unmuted"),
                                       const QString &video = QStringLiteral("On"), const QString &hand = QString());
// That participant put in the model as a change the room sent for them: where their name goes.
void addParticipant(ParticipantListModel &model, const QString &name, int id,
                    const QString &role = QStringLiteral("Guest"), const QString &audio = QStringLiteral("Unmuted"),
                    const QString &video = QStringLiteral("On"), const QString &hand = QString());
// The model as the page writes a whole list into it: every row removed, then each listed one's row written in the
// list's order.
void writeList(ParticipantListModel &model, const std::vector<KRCSDK::MeetingParticipant> &list);
// Ada 42 (Host), Ben 43 (Co-host, Muted, Off), Cleo 44 (Guest, Raised), Dan.Q (7) 45 (Guest).
void fillParticipants(ParticipantListModel &model);
// The same four as the room gives them, in the list's order.
std::vector<KRCSDK::MeetingParticipant> fixtureParticipants();
