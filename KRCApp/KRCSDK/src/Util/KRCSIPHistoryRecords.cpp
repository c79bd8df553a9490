/*
 * Turns voicemail and cloud history records into labelled text on an output stream, and three
 * enums into names. The two list notices share one template, which chooses what to write by the
 * notify type and streams entries through the operator of their own record type. A history entry
 * in turn relies on the caller ID operator and on the spam and attestation names of the SIP
 * records. No state is kept between calls and no record is changed. Names and phone numbers go
 * through TextLengthNote or DumpTextLength instead of being streamed directly, a habit to keep
 * when a member is added.
 */
#include "Util/KRCSIPHistoryRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {

// The labels of one list's counts in its change dump.
struct ListNotLabels {
    // Each label brings its own leading ", " and trailing " = ", because WriteListNot puts the
    // number directly after it.
    const char *addCount;
    const char *updateCount;
    const char *removeCount;
};

// The initialisers must stay in the order add, update, remove. All three members have the same
// type, so a swapped pair would compile and mislabel the counts.
constexpr ListNotLabels kVoicemailLabels{
    ", add voicemail list count = ", ", update voicemail list count = ", ", remove voicemail ID list count = "};
constexpr ListNotLabels kHistoryLabels{", add cloud history list count = ", ", update cloud history list count = ",
                                       ", remove cloud history ID list count = "};

// The common part of the voicemail and history change dumps.
template <typename T>
void WriteListNot(std::ostream &os, int32_t notifyType, int32_t unreadCount, int32_t hasMore,
                  const std::vector<T> &entries, const std::vector<Pmx::CStringT<char>> &removedIDs,
                  const ListNotLabels &labels) {
    // Shared by the add and update cases, which differ only in the label. An empty list writes
    // nothing at all, not even a count of 0. Two voicemails in an add notice give ", add voicemail
    // list count = 2, [first], [second]".
    auto writeEntries = [&](const char *countLabel) {
        if (entries.empty()) return;
        os << countLabel << entries.size();
        for (const auto &entry : entries)
            os << ", [" << entry << "]";
    };
    // The notify type decides which arguments are read: the unread count matters for one kind
    // only, hasMore for add and list reset, the entries for add and update, the removed IDs for
    // remove. Data filled in for another kind is left out of the text.
    switch (notifyType) {
    case KRCSIPListNotifyTypeNone:
        os << "notifyType = none";
        break;
    case KRCSIPListNotifyTypeUnreadCount:
        os << "notifyType = unread count, unreadCount = " << unreadCount;
        break;
    case KRCSIPListNotifyTypeAdd:
        os << "notifyType = add, hasMore = " << DumpBoolWord(hasMore);
        writeEntries(labels.addCount);
        break;
    case KRCSIPListNotifyTypeListReset:
        os << "notifyType = list reset, hasMore = " << DumpBoolWord(hasMore);
        break;
    case KRCSIPListNotifyTypeUpdate:
        os << "notifyType = update";
        writeEntries(labels.updateCount);
        break;
    case KRCSIPListNotifyTypeRemove:
        os << "notifyType = remove";
        if (!removedIDs.empty()) {
            // The IDs share one pair of brackets, unlike the entries above, which get a pair each.
            // Removing voicemails a and b gives ", remove voicemail ID list count = 2, [a, b]".
            os << labels.removeCount << removedIDs.size() << ", [";
            for (size_t i = 0; i < removedIDs.size(); ++i)
                os << (i ? ", " : "") << removedIDs[i];
            os << "]";
        }
        break;
    // A number outside the enum writes nothing, so the dump of such a notice is empty.
    default:
        break;
    }
}
} // namespace

Pmx::CStringT<char> StringFromKRCSIPCloudHistoryType(KRCSIPCloudHistoryType value) {
    static const char *const kNames[] = {"Normal", "SLA", "SLG", "Park", "Monitor"};
    // The enum has a fixed int32_t base and can hold any number, negative ones included, so both
    // bounds are checked before the value indexes the table. 4 gives "Monitor", while 5 and -1 go
    // to the fallback. A new enumerator needs a new name in the same position and a higher bound.
    if (value >= 0 && value < 5) return kNames[value];
    return DumpUnknownValue("unknownSIPCloudHistoryType(%d)", value);
}

Pmx::CStringT<char> StringFromKRCSIPCloudHistoryCallLevel(KRCSIPCloudHistoryCallLevel value) {
    static const char *const kNames[] = {"None", "User", "CQ", "AR", "CAP", "KR", "Interop", "SLG"};
    // Only the levels 0 to 7 are contiguous and fit the table; the rest start at 100 and are
    // matched one by one below. So 7 gives "SLG", 101 gives "Five9", and 8 or 99 matches neither
    // and reaches the fallback.
    if (value >= 0 && value < 8) return kNames[value];
    switch (value) {
    case KRCSIPCloudHistoryCallLevelPSTN:
        return "PSTN";
    case KRCSIPCloudHistoryCallLevelFive9:
        return "Five9";
    case KRCSIPCloudHistoryCallLevelTwilio:
        return "Twilio";
    default:
        break;
    }
    return DumpUnknownValue("unknownSIPCloudHistoryCallLevel(%d)", value);
}

Pmx::CStringT<char> StringFromKRCSIPCloudHistoryResultType(KRCSIPCloudHistoryResultType value) {
    static const char *const kNames[] = {"Missed",
                                         "Mail",
                                         "Connected",
                                         "Rejected",
                                         "Blocked",
                                         "Busy",
                                         "WrongNumber",
                                         "NoAnswer",
                                         "InternationalDisabled",
                                         "InternalError",
                                         "RestrictedNumber",
                                         "Fail",
                                         "ParkCall",
                                         "ParkedCall",
                                         "AnsweredByOther",
                                         "None"};
    // The bound equals the number of names in the table, whose order must follow the enum. 15 is
    // the last value with a name, "None"; note that 0 means "Missed" here, not the absence of a
    // result.
    if (value >= 0 && value < 16) return kNames[value];
    return DumpUnknownValue("unknownSIPCloudHistoryResultType(%d)", value);
}

std::ostream &operator<<(std::ostream &os, const KRCSIPVoicemail &r) {
    os << "voicemailID = " << TextLengthNote(r.voicemailID) << ", createTime = " << r.createTime
       << ", isUnread = " << DumpBoolWord(r.isUnread);
    DumpTextLength(os, ", userName = ", r.userName);
    DumpTextLength(os, ", number = ", r.number);
    DumpTextLength(os, ", displayNumber = ", r.displayNumber);
    // The file count and the files are left out together when there are none, so a voicemail
    // without media shows no mediaFileList at all.
    if (!r.mediaFileList.empty()) {
        os << ", mediaFileList count = " << r.mediaFileList.size();
        for (const auto &file : r.mediaFileList)
            os << ", [fileID = " << TextLengthNote(file.fileID) << ", fileDuration = " << file.fileDuration << "]";
    }
    os << ", type = " << r.type << ", isContact = " << DumpBoolWord(r.isContact);
    // Of the contact record just the JID is used, and Get is called only after the presence test.
    if (r.contact) os << ", contact JID = " << TextLengthNote(r.contact.Get().jid);
    return os << ", isRestricted = " << DumpBoolWord(r.isRestricted)
              << ", isAllowPlay = " << DumpBoolWord(r.isAllowPlay)
              << ", isAllowDownload = " << DumpBoolWord(r.isAllowDownload)
              << ", isAllowDelete = " << DumpBoolWord(r.isAllowDelete);
}

std::ostream &operator<<(std::ostream &os, const KRCSIPVoicemailNot &r) {
    // The notice's enum converts to int32_t for the template, which then streams entries with the
    // voicemail operator above.
    WriteListNot(os, r.notifyType, r.unreadCount, r.hasMore, r.voicemails, r.removedVoicemailIDs, kVoicemailLabels);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCloudHistoryTranscript &r) {
    os << "historyID = " << TextLengthNote(r.historyID) << ", asrEngineType = " << r.asrEngineType;
    // Gives the number of transcript lines but not their words, so what was said in the voicemail
    // stays out of the dump.
    if (!r.lines.empty()) os << ", lines count = " << r.lines.size();
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPVoicemailMediaPlayNot &r) {
    // Computed once before the switch, since five of the six actions write it.
    const Pmx::CStringT<char> id = TextLengthNote(r.voicemailID);
    switch (r.action) {
    case KRCSIPVoicemailMediaActionNone:
        os << "action = none";
        break;
    case KRCSIPVoicemailMediaActionPlay:
        os << "action = play, voicemailID = " << id << ", progress = " << r.progress;
        break;
    case KRCSIPVoicemailMediaActionPause:
        os << "action = pause, voicemailID = " << id << ", progress = " << r.progress;
        break;
    case KRCSIPVoicemailMediaActionStop:
        os << "action = stop, voicemailID = " << id;
        break;
    // Progress has no meaning for this action, so the outcome is written in its place; the extra
    // error code appears for a download alone.
    case KRCSIPVoicemailMediaActionDownload:
        os << "action = download, voicemailID = " << id << ", actionResult = " << r.actionResult
           << ", extraErrorCode = " << r.extraErrorCode;
        break;
    case KRCSIPVoicemailMediaActionTranscribe:
        os << "action = transcribe, voicemailID = " << id << ", actionResult = " << r.actionResult;
        // The transcript is optional even for this action: without one, the text ends after
        // actionResult.
        if (r.transcript) os << ", transcript = [" << r.transcript.Get() << "]";
        break;
    default:
        break;
    }
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCloudHistory &r) {
    os << "historyID = " << r.historyID << ", createTime = " << r.createTime << ", duration = " << r.duration
       << ", isMissed = " << DumpBoolWord(r.isMissed) << ", isInbound = " << DumpBoolWord(r.isInbound)
       << ", isRestricted = " << DumpBoolWord(r.isRestricted);
    // The four parties are independent of each other. A party that is present but has neither
    // name, number nor extension still appears, as empty brackets, which tells it apart from an
    // absent one.
    if (r.from) os << ", from = [" << r.from.Get() << "]";
    if (r.to) os << ", to = [" << r.to.Get() << "]";
    if (r.intercept) os << ", intercept = [" << r.intercept.Get() << "]";
    if (r.owner) os << ", owner = [" << r.owner.Get() << "]";
    // These four go through the name functions, so an unlisted number still shows up as an unknown
    // value rather than vanishing.
    os << ", callType = " << StringFromKRCSIPCloudHistoryType(r.callType)
       << ", ownerLevel = " << StringFromKRCSIPCloudHistoryCallLevel(r.ownerLevel)
       << ", peerSpamType = " << StringFromKRCSIPCallSpamType(r.peerSpamType)
       << ", peerAttestLevel = " << StringFromKRCSIPCallAttestLevel(r.peerAttestLevel);
    if (r.fromContact) os << ", fromContact JID = " << TextLengthNote(r.fromContact.Get().jid);
    if (r.toContact) os << ", toContact JID = " << TextLengthNote(r.toContact.Get().jid);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSIPCloudHistoryNot &r) {
    WriteListNot(os, r.notifyType, r.unreadCount, r.hasMore, r.histories, r.removedHistoryIDs, kHistoryLabels);
    return os;
}

} // namespace KRC
