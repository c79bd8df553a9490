/*
 * Writes the companion notices to a stream for the log, one operator per notice, with nested
 * records left to their own operators.
 */
#include "Util/KRCCompanionNoticeRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRPromptNot &r) {
    return os << "notifyType = " << r.notifyType;
}

// A length of 0 still shows that an empty key came.
std::ostream &operator<<(std::ostream &os, const KRCSharingKeyUpdateNot &r) {
    return os << "sharingKey.length = " << r.sharingKey.length();
}

std::ostream &operator<<(std::ostream &os, const KRCKMCConnectionsUpdateNot &r) {
    os << "kmcInfos.count = " << r.kmcInfos.size();
    // The count comes first, so every client can start with a comma: two give "kmcInfos.count = 2,
    // { ...}, { ...}".
    for (const KRCKMCInfo &info : r.kmcInfos)
        os << ", { " << info << "}";
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRConsentNot &r) {
    // The cast logs the consent type as its number, -1 for unknown.
    return os << "consentType = " << static_cast<int>(r.consentType) << ", isAgreed = " << DumpBoolWord(r.isAgreed);
}

std::ostream &operator<<(std::ostream &os, const KRCCloudWhiteboardNot &r) { return os << "status: " << r.status; }

} // namespace KRC
