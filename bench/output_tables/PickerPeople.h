#pragma once
// The people of the picker's benchmarks: "Person <n>", its number written with `digits` digits, an id and a guid from
// it, in audio and with a video source.

#include <QString>

#include <string>

#include "DataUtil/ParticipantRecords.h"

namespace pickerbench {

inline KRCSDK::MeetingParticipant Person(int i, int digits) {
    KRCSDK::MeetingParticipant p;
    p.userID = 1000 + i;
    p.userName = QStringLiteral("Person %1").arg(i, digits, 10, QLatin1Char('0')).toStdString();
    p.userGuid = "guid-" + std::to_string(p.userID);
    p.audioStatus.audioType = 1;
    p.videoStatus.hasSource = true;
    return p;
}

} // namespace pickerbench
