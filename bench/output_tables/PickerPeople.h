#pragma once
// The people of the picker's benchmarks: "Person <n>", its number written with `digits` digits, an id and a guid from
// it, in audio and with a video source; and a screen reader's reading of every cell of the picker's table.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <string>

#include "DataUtil/ParticipantRecords.h"

namespace pickerbench {

inline KRCSDK::MeetingParticipant Person(int i, int digits) {
    KRCSDK::MeetingParticipant p;
    p.userID = 1000 + i;
    p.userName = QStringLiteral("Person %1").arg(i, digits, 10, QLatin1Char('0')).toStdString();
    p.userGuid = "guid-" + std::to_string(p.userID);
    p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    p.videoStatus.hasSource = true;
    return p;
}

// Every cell of the table read as a screen reader reads it: its accessible name. Gives the cells read.
inline int ReadEveryCell(QTableView *table) {
    QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
    int read = 0;
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface *cell = cells->cellAt(r, c)) {
                QString name = cell->text(QAccessible::Name);
                benchmark::DoNotOptimize(name);
                ++read;
            }
    return read;
}

} // namespace pickerbench
