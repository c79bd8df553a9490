#pragma once
// The threaded chat's store: every thread with its comments, threads in arrival order and comments in arrival order
// under their thread. An index by message id sits beside each ordered list, so a message arriving in a long chat is
// merged without walking it; the lists keep their order for the readers. Plain data.

#include <string>
#include <unordered_map>
#include <vector>

#include <pmx/OptionalField.h>

#include "Util/KRCChatRecords.h"

namespace KRC {

struct KRCNewChatThreadItem {
    KRCNewMeetingChatMessage thread;
    std::vector<KRCNewMeetingChatMessage> comments;
};

class KRCNewChatThreadStore {
public:
    const std::vector<KRCNewChatThreadItem> &Items() const { return m_items; }
    size_t MessageCount() const { return m_items.size() + m_commentCount; }

    // A thread replaces the thread with its id (comments kept) or is appended; a comment replaces the comment with its
    // id under the thread its thread id names or is appended there, and is dropped when that thread is not held.
    // Messages of no sub type change nothing.
    void UpdateOrAdd(const KRCNewMeetingChatMessage &message);
    // The same, but nothing is ever appended.
    void UpdateExisting(const KRCNewMeetingChatMessage &message);
    void RemoveThread(const Pmx::CStringT<char> &messageID);
    void RemoveComment(const Pmx::CStringT<char> &commentID, const Pmx::CStringT<char> &threadMessageID);
    void Clear();

    // The thread with the message id, else the first comment with it (threads in order); absent when none.
    Pmx::OptionalField<KRCNewMeetingChatMessage> FindMessage(const Pmx::CStringT<char> &messageID) const;
    // The first thread whose own thread id is threadID.
    const KRCNewChatThreadItem *FindThreadItem(const Pmx::CStringT<char> &threadID) const;

private:
    struct CommentIndex {
        std::unordered_map<std::string, size_t> byID;
    };
    void Merge(const KRCNewMeetingChatMessage &message, bool add);
    void Reindex();

    std::vector<KRCNewChatThreadItem> m_items;
    std::vector<CommentIndex> m_commentIndex;               // beside m_items
    std::unordered_map<std::string, size_t> m_threadByID;   // first thread item by its message id
    std::unordered_map<std::string, size_t> m_threadByOwnThreadID; // first thread item by its thread id
    size_t m_commentCount = 0;
};

} // namespace KRC
