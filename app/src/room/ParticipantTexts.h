#pragma once
// What the participant list shows of a participant, column by column, and a digest of it.

#include <QString>

#include "DataUtil/ParticipantRecords.h"
#include "common/ParticipantColumns.h"

namespace ParticipantTexts {
// "Host", "Co-host" or "Guest" (or nothing), with "-(Me)" after it for the room itself.
QString role(const KRCSDK::MeetingParticipant &p);
// "N/A" without audio, else "Muted" or "Unmuted".
QString audio(const KRCSDK::AudioStatus &a);
// "No source" without a camera, else "On" or "Off".
QString video(const KRCSDK::VideoStatus &v);
// "Raised", or one space.
QString hand(const KRCSDK::MeetingParticipant &p);
// "Interpreter", or nothing.
QString interpreter(const KRCSDK::MeetingParticipant &p);
// The text a shown column holds (the Id column's is the number's); a column without a case here does not build.
QString text(ParticipantColumns::Column column, const KRCSDK::MeetingParticipant &p);
// A digest of every field a shown column's text reads: equal digests, equal rows (as far as a 64-bit hash tells).
quint64 digest(const KRCSDK::MeetingParticipant &p);
} // namespace ParticipantTexts
