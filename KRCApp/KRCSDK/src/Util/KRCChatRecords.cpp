/*
 * Writes a chat history filter and a page of emoji senders as one line of text each, leaving out
 * the parts that do not apply to the request.
 */
#include "Util/KRCChatRecords.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCChatMessageSyncFilter &r) {
    os << "sessionID: " << r.sessionID;
    switch (r.sync) {
    case KRCMeetingChatMessageSubTypeNotSet:
        os << ", sync: not set";
        break;
    case KRCMeetingChatMessageSubTypeThread:
        os << ", sync: thread";
        break;
    case KRCMeetingChatMessageSubTypeComment:
        os << ", sync: comment";
        break;
    // A number outside the three named ones adds no text: with sync 5 the line goes from the
    // session id straight to the sync type.
    default:
        break;
    }
    switch (r.syncType) {
    case KRCMeetingChatSyncTypeUnknown:
        os << ", sync type: unknown";
        break;
    case KRCMeetingChatSyncTypeInitLoad:
        os << ", sync type: init load";
        break;
    case KRCMeetingChatSyncTypeLoadMoreHistory:
        os << ", sync type: load more history";
        break;
    default:
        break;
    }
    os << ", load size: " << r.loadSize;
    if (!r.threadID.IsEmpty()) os << ", thread id: " << r.threadID;
    // An init load prints no start time even when one is set; any other type prints it, 0
    // included.
    if (r.syncType != KRCMeetingChatSyncTypeInitLoad) os << ", start visible time: " << r.startVisibleTime;
    if (!r.myMessageIDs.empty()) {
        os << ", my messageIDs: ";
        for (const auto &id : r.myMessageIDs)
            os << id << ", ";
    }
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCChatEmojiDetail &r) {
    os << "sessionID: " << r.sessionID << ", messageID: " << r.messageID << ", emoji: " << r.emoji;
    if (r.isFirstPage) os << ", is first page";
    if (r.isLastPage) os << ", is last page";
    // Only the number of senders on this page is written, so their jids and names stay out of the
    // text.
    return os << ", emoji senders count: " << r.emojiSenders.size();
}

} // namespace KRC
