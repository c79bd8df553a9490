/*
 * Gives log text for view-layout notices; an absent optional field is either spelled out or
 * dropped, depending on the record.
 */
#include "Util/KRCViewLayoutRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

// Takes a plain number, so any value is accepted: -1 and 7 both give "unknown". The results are
// string literals, which the caller must not free.
const char *TextOfConfidenceMonitorLayout(int32_t layout) {
    switch (layout) {
    case KRCConfidenceMonitorLayoutSelf:
        return "self";
    case KRCConfidenceMonitorLayoutActive:
        return "active";
    case KRCConfidenceMonitorLayoutSharedContent:
        return "shareContent";
    case KRCConfidenceMonitorLayoutProductionStudio:
        return "productionStudio";
    default:
        return "unknown";
    }
}

std::ostream &operator<<(std::ostream &os, const KRCAutoSwitchSpeakerNot &r) {
    os << "autoSwitchSpeaker = ";
    // Absent prints "none", which keeps it apart from a present 0.
    if (r.autoSwitchSpeaker.has_value()) return os << DumpBoolWord(r.autoSwitchSpeaker.value());
    return os << "none";
}

std::ostream &operator<<(std::ostream &os, const KRCChangeAttendeeViewNot &r) {
    // The temporary string lives until the end of this statement, long enough for c_str() to be
    // streamed.
    os << "layout = " << StringFromKRCAttendeeViewLayout(r.layout).c_str();
    if (r.enableShareContentOnly.has_value())
        os << ", enableShareContentOnly = " << DumpBoolWord(r.enableShareContentOnly.value());
    return os;
}

} // namespace KRC
