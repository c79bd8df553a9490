/*
 * Keeps threads and their comments in ordered vectors, with hash maps from ids to positions beside
 * them. Both update methods go through one merge that replaces in place or, if allowed, appends.
 * Positions shift when something is erased, so removals rebuild the maps they affect. The comment
 * index list must stay the same length and order as the item list, and the comment total must
 * match the comments held.
 */
#include "KRService/KRCNewChatThreadStore.h"

namespace KRC {

void KRCNewChatThreadStore::Merge(const KRCNewMeetingChatMessage &message, bool add) {
    if (message.messageSubType == KRCMeetingChatMessageSubTypeThread) {
        const auto it = m_threadByID.find(message.messageID.str());
        if (it != m_threadByID.end()) {
            KRCNewChatThreadItem &item = m_items[it->second];
            // Copied before the overwrite, since the old id is needed for the comparison after it.
            const std::string oldThreadID = item.thread.threadID.str();
            item.thread = message;
            // Two threads may share an own thread id, and the map names the first. With items 0
            // and 1 both under t1, changing item 0 to t2 must move t1 to position 1, which only a
            // rebuild finds.
            if (oldThreadID != message.threadID.str()) Reindex();
            return;
        }
        if (!add) return;
        m_items.push_back({message, {}});
        // Keeps the comment indexes in step with the items; the new thread starts with an empty
        // one at the same position.
        m_commentIndex.emplace_back();
        m_threadByID.emplace(message.messageID.str(), m_items.size() - 1);
        // Emplace leaves an existing entry alone, so an earlier thread with the same own id stays
        // the one found.
        m_threadByOwnThreadID.emplace(message.threadID.str(), m_items.size() - 1);
        return;
    }
    if (message.messageSubType != KRCMeetingChatMessageSubTypeComment) return;
    // A comment's thread id names its thread by the thread's message id.
    const auto thread = m_threadByID.find(message.threadID.str());
    if (thread == m_threadByID.end()) return;
    KRCNewChatThreadItem &item = m_items[thread->second];
    CommentIndex &index = m_commentIndex[thread->second];
    const auto comment = index.byID.find(message.messageID.str());
    if (comment != index.byID.end()) {
        // Replaced in place: the comment keeps its position, and neither index nor total changes.
        item.comments[comment->second] = message;
        return;
    }
    if (!add) return;
    item.comments.push_back(message);
    index.byID.emplace(message.messageID.str(), item.comments.size() - 1);
    ++m_commentCount;
}

void KRCNewChatThreadStore::UpdateOrAdd(const KRCNewMeetingChatMessage &message) { Merge(message, true); }
void KRCNewChatThreadStore::UpdateExisting(const KRCNewMeetingChatMessage &message) { Merge(message, false); }

void KRCNewChatThreadStore::RemoveThread(const Pmx::CStringT<char> &messageID) {
    const auto it = m_threadByID.find(messageID.str());
    if (it == m_threadByID.end()) return;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing position 1 of 3 moves the last item from 2 to 1, so the stored positions after it
    // are stale until this runs. It also drops the removed thread's comment index and its comments
    // from the total.
    Reindex();
}

void KRCNewChatThreadStore::RemoveComment(const Pmx::CStringT<char> &commentID,
                                          const Pmx::CStringT<char> &threadMessageID) {
    const auto thread = m_threadByID.find(threadMessageID.str());
    if (thread == m_threadByID.end()) return;
    KRCNewChatThreadItem &item = m_items[thread->second];
    CommentIndex &index = m_commentIndex[thread->second];
    const auto comment = index.byID.find(commentID.str());
    if (comment == index.byID.end()) return;
    // The iterator supplies the position and dies with the clear below, so the erase has to come
    // first.
    item.comments.erase(item.comments.begin() + static_cast<std::ptrdiff_t>(comment->second));
    --m_commentCount;
    index.byID.clear();
    // Only this thread's positions shifted, so only its index is rebuilt.
    for (size_t i = item.comments.size(); i-- > 0;)
        index.byID[item.comments[i].messageID.str()] = i;
}

void KRCNewChatThreadStore::Clear() {
    m_items.clear();
    // With no items left, this empties the maps and sets the total to 0.
    Reindex();
}

// The indexes name the first item (or comment) of each id, as a walk from the front would find it.
void KRCNewChatThreadStore::Reindex() {
    m_threadByID.clear();
    m_threadByOwnThreadID.clear();
    m_commentIndex.assign(m_items.size(), {});
    m_commentCount = 0;
    // Runs from the back so that the lowest position is written last and wins for a repeated id.
    // The decrement inside the test keeps the unsigned counter right: size 3 visits 2, 1, 0, and
    // size 0 visits nothing.
    for (size_t i = m_items.size(); i-- > 0;) {
        m_threadByID[m_items[i].thread.messageID.str()] = i;
        m_threadByOwnThreadID[m_items[i].thread.threadID.str()] = i;
        const std::vector<KRCNewMeetingChatMessage> &comments = m_items[i].comments;
        m_commentCount += comments.size();
        for (size_t c = comments.size(); c-- > 0;)
            m_commentIndex[i].byID[comments[c].messageID.str()] = c;
    }
}

Pmx::OptionalField<KRCNewMeetingChatMessage>
KRCNewChatThreadStore::FindMessage(const Pmx::CStringT<char> &messageID) const {
    // A linear walk, as no map covers comment ids across threads; each thread is checked before
    // its own comments, and the result is a copy.
    for (const KRCNewChatThreadItem &item : m_items) {
        if (item.thread.messageID == messageID) return item.thread;
        for (const KRCNewMeetingChatMessage &comment : item.comments)
            if (comment.messageID == messageID) return comment;
    }
    return {};
}

// The pointer leads into the item vector: an append, a removal or a clear can invalidate it, so
// use it before the store changes.
const KRCNewChatThreadItem *KRCNewChatThreadStore::FindThreadItem(const Pmx::CStringT<char> &threadID) const {
    const auto it = m_threadByOwnThreadID.find(threadID.str());
    return it == m_threadByOwnThreadID.end() ? nullptr : &m_items[it->second];
}

} // namespace KRC
