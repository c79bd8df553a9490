#include "KRService/KRCParticipantList.h"

#include <algorithm>
#include <new>

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCParticipantHelper.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

namespace {

constexpr int UserKey(int userId) { return userId >> 10; }

using Weak = std::weak_ptr<KRCParticipant>;
using Text = Pmx::CStringT<char>;

// The record indexed under key (the first of its group in a multimap), null when none is. A record an index finds is
// held by the list's vectors, so its address stays valid while the list holds it.
template <typename Map, typename Key> KRCParticipant *Lookup(const Map &index, const Key &key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second.lock().get();
}
KRCParticipant *LookupText(const std::unordered_multimap<Text, Weak> &index, const Text &text) {
    return text.empty() ? nullptr : Lookup(index, text);
}
KRCParticipant *LookupText(const std::unordered_map<Text, Weak> &index, const Text &text) {
    return text.empty() ? nullptr : Lookup(index, text);
}

bool Designates(const Weak &w, const KRCParticipant *p) {
    auto locked = w.lock();
    return locked && locked.get() == p;
}

// Erases the entry of key only when it designates p: another participant indexed under the same key keeps it.
template <typename Key>
void EraseIfDesignates(std::unordered_map<Key, Weak> &index,
                       const typename std::unordered_map<Key, Weak>::key_type &key, const KRCParticipant *p) {
    auto it = index.find(key);
    if (it != index.end() && Designates(it->second, p)) index.erase(it);
}
void EraseIfDesignates(std::unordered_multimap<Text, Weak> &index, const Text &text, const KRCParticipant *p) {
    if (text.empty()) return;
    auto [first, last] = index.equal_range(text);
    for (auto it = first; it != last; ++it)
        if (Designates(it->second, p)) {
            index.erase(it);
            return;
        }
}

// Lets the entry of key designate p.
template <typename Key>
void Designate(std::unordered_map<Key, Weak> &index, const typename std::unordered_map<Key, Weak>::key_type &key,
               const Weak &p) {
    index[key] = p;
}
// Puts p first among the participants indexed under text: its own entry, when it has one, goes, and the text's group
// is laid again with p in front. Where a multimap inserts among equivalent entries is left to the library, except
// that an insert given one of them as its hint lands right after it; so the group is inserted in its order, each
// entry after the one before. A text is shared by few participants, and most by none.
void DesignateFirst(std::unordered_multimap<Text, Weak> &index, const Text &text, const Weak &p) {
    if (text.empty()) return;
    const KRCParticipant *raw = p.lock().get();
    auto [first, last] = index.equal_range(text);
    if (first == last) {
        index.emplace(text, p);
        return;
    }
    if (Designates(first->second, raw)) return;
    std::vector<Weak> group{p};
    for (auto it = first; it != last; ++it)
        if (!Designates(it->second, raw)) group.push_back(it->second);
    index.erase(first, last);
    auto at = index.emplace(text, group.front());
    for (size_t i = 1; i < group.size(); ++i)
        at = index.emplace_hint(at, text, group[i]);
}

// An index given back whole: an emptied list keeps no memory for the people it had.
template <typename Map> void Release(Map &index) { Map().swap(index); }

bool SameSmartTag(const KRCSmartTagUser &a, const KRCSmartTagUser &b) {
    return a.tagID == b.tagID && a.name == b.name && a.bindNodeId == b.bindNodeId && a.avatarUrl == b.avatarUrl &&
           a.defaultName == b.defaultName && a.bindEmail == b.bindEmail && a.avatarData == b.avatarData &&
           a.bindJid == b.bindJid;
}

// Order and repetitions are not compared.
bool IsSpeakerTagChanged(const KRCParticipant &stored, const KRCParticipant &record) {
    const auto &s = stored.smartSpeakerTagUsers;
    const auto &r = record.smartSpeakerTagUsers;
    if (s.empty() && r.empty()) return false;
    if (s.size() != r.size()) return true;
    for (const auto &tag : r)
        if (std::none_of(s.begin(), s.end(), [&tag](const KRCSmartTagUser &t) { return SameSmartTag(t, tag); }))
            return true;
    return false;
}

const char *LogTagFor(const std::string &kvoName) {
    static const std::pair<const char *, const char *> kTags[] = {
        {"kvoMeetingParticipantListChanged", "MeetingParticipantList"},
        {"kvoAttendeesInWebinarChanged", "AttendeesInWebinar"},
        {"kvoAttendeesInUnencryptedChanged", "AttendeesInUnencrypted"},
        {"kvoBackstageParticipantListChanged", "BackstageParticipantList"},
        {"kvoBOParticipantListChanged", "BOParticipantList"},
        {"kvoInWebinarBORParticipantListChanged", "InWebinarBORParticipantList"},
    };
    for (const auto &[name, tag] : kTags)
        if (kvoName == name) return tag;
    return "UnknownParticipantList";
}

} // namespace

int WithoutFilter(int, std::weak_ptr<KRCParticipant> candidate) { return candidate.expired() ? 0 : 1; }

int Filter4ValidReal(int isKbMode, std::weak_ptr<KRCParticipant> candidate) {
    std::shared_ptr<KRCParticipant> p = candidate.lock();
    if (!p) return 0;
    if (p->isMultiStreamVideoUser || p->isSmartGalleryVideoUser || p->isMultiCameraVideoUser || p->isPSLProducer)
        return 0;
    if (isKbMode == 0) return 1;
    return (p->isInKBCrypto && p->userAuthStatus == 3) ? 1 : 0;
}

namespace {
template <typename Raw> void AppendLive(std::vector<Raw *> &out, const std::vector<std::weak_ptr<KRCParticipant>> &in) {
    out.clear();
    for (const auto &w : in) {
        if (w.expired()) continue;
        out.push_back(w.lock().get());
    }
}
} // namespace

void ConvertWeakToRaw(std::vector<KRCParticipant *> &out, const std::vector<std::weak_ptr<KRCParticipant>> &in) {
    AppendLive(out, in);
}
void ConvertWeakToRaw(std::vector<const KRCParticipant *> &out, const std::vector<std::weak_ptr<KRCParticipant>> &in) {
    AppendLive(out, in);
}

// The memory of records that are gone, kept for the next ones. A list that is cleaned up and loaded again (every
// reload, every new meeting of the room) would otherwise give its records' memory back to the C library, which hands
// it back to the system, and take every page of it again, one fault at a time, while the next load runs. What is kept
// is bounded by what a meeting of kKeptRecords people needs (under 1 MB); the memory of any record beyond that goes
// back at once. Only memory is reused: every record is made anew, under a reference count of its own, so a weak
// pointer to a record that left never sees the one that takes its place.
class KRCParticipantList::RecordMemory {
public:
    static constexpr size_t kKeptRecords = 1000;

    // Held by its list and by every block it has handed out and not had back; the last to let go deletes it. The
    // count is a plain one, as the records' owners all live on the SDK thread: a shared pointer in the allocator cost
    // several locked instructions for every record made (each copy of the allocator counts).
    static RecordMemory *New() { return new RecordMemory; }
    void Release() {
        if (--m_holders == 0) delete this;
    }

    void *Take(size_t bytes) {
        void *block;
        if (bytes != m_blockBytes || m_kept.empty()) {
            block = ::operator new(bytes);
        } else {
            block = m_kept.back();
            m_kept.pop_back();
        }
        ++m_holders;
        return block;
    }
    void Give(void *block, size_t bytes) {
        // Every record is made the same way, so its block has one size; the first given sets it.
        if (m_blockBytes == 0) m_blockBytes = bytes;
        if (bytes != m_blockBytes || m_kept.size() >= kKeptRecords) {
            ::operator delete(block);
        } else {
            if (m_kept.capacity() == 0) m_kept.reserve(kKeptRecords);
            m_kept.push_back(block);
        }
        Release();
    }

private:
    RecordMemory() = default;
    RecordMemory(const RecordMemory &) = delete;
    RecordMemory &operator=(const RecordMemory &) = delete;
    ~RecordMemory() {
        for (void *block : m_kept)
            ::operator delete(block);
    }

    size_t m_holders = 1;
    size_t m_blockBytes = 0;
    std::vector<void *> m_kept;
};

// The allocator of a record and its reference counts (one block): takes from and gives to the list's kept memory.
template <typename T> class KRCParticipantList::RecordAllocator {
public:
    using value_type = T;
    explicit RecordAllocator(RecordMemory *memory) : m_memory(memory) {}
    template <typename U> RecordAllocator(const RecordAllocator<U> &other) : m_memory(other.m_memory) {}

    T *allocate(size_t n) { return static_cast<T *>(m_memory->Take(n * sizeof(T))); }
    void deallocate(T *p, size_t n) { m_memory->Give(p, n * sizeof(T)); }
    template <typename U> bool operator==(const RecordAllocator<U> &other) const { return m_memory == other.m_memory; }

private:
    template <typename U> friend class RecordAllocator;
    RecordMemory *m_memory;
};

KRCParticipantList::KRCParticipantList(const Pmx::CStringT<char> &roomID, const std::string &kvoName,
                                       KRCKaloRoomsService *roomsService)
    : m_roomID(roomID), m_roomsService(roomsService), m_recordMemory(RecordMemory::New()), m_kvoName(kvoName) {
    KRC_LOG(2) << "[LifeCycle] roomID = " << m_roomID.str() << ", KVOName = " << m_kvoName << " ";
    m_logTag = LogTagFor(m_kvoName);
}

KRCParticipantList::~KRCParticipantList() {
    KRC_LOG_OBJ(2, this, "~KRCParticipantList") << "[LifeCycle] ";
    CleanUp();
    m_recordMemory->Release();
}

// ---- Enumerations

template <typename Index>
void KRCParticipantList::Enumerate(const char *operation, const Index &index, std::vector<Weak> &out,
                                   const KRCParticipantFilter &filter) {
    size_t filtered = 0, total = 0;
    for (const auto &entry : index) {
        ++total;
        if (filter(m_isKbMode, entry.second))
            out.push_back(entry.second);
        else
            ++filtered;
    }
    KRC_LOG_OBJ(1, this, operation) << "filteredCount = " << filtered << ", totalCount = " << total << " ";
}

void KRCParticipantList::GetAllParticipants(std::vector<Weak> &out, const KRCParticipantFilter &filter) {
    if (m_isKbMode)
        Enumerate(__func__, m_UniqueID2ParticipantsMap, out, filter);
    else
        Enumerate(__func__, m_ID2ParticipantsMap, out, filter);
}
void KRCParticipantList::GetParticipantsInMeeting(std::vector<Weak> &out, const KRCParticipantFilter &filter) {
    if (m_isKbMode)
        Enumerate(__func__, m_inMeetingUniqueID2ParticipantsMap, out, filter);
    else
        Enumerate(__func__, m_inMeetingID2ParticipantsMap, out, filter);
}
void KRCParticipantList::GetParticipantsInSilentMode(std::vector<Weak> &out, const KRCParticipantFilter &filter) {
    if (m_isKbMode)
        Enumerate(__func__, m_silentModeUniqueID2ParticipantsMap, out, filter);
    else
        Enumerate(__func__, m_silentModeID2ParticipantsMap, out, filter);
}
void KRCParticipantList::GetParticipantsLeftMeeting(std::vector<Weak> &out, const KRCParticipantFilter &filter) {
    size_t filtered = 0, total = 0;
    for (const Ptr &p : m_leftParticipants) {
        ++total;
        if (filter(m_isKbMode, p))
            out.push_back(p);
        else
            ++filtered;
    }
    KRC_LOG(1) << "filteredCount = " << filtered << ", totalCount = " << total << " ";
}
void KRCParticipantList::VirtualParticipantsForUser(std::vector<Weak> &out, int userId,
                                                    const KRCParticipantFilter &filter) {
    if (userId == 0) return;
    auto it = m_virtualParticipantsMap.find(UserKey(userId));
    if (it == m_virtualParticipantsMap.end()) return;
    size_t filtered = 0, total = 0;
    for (const Weak &w : it->second) {
        ++total;
        if (filter(m_isKbMode, w))
            out.push_back(w);
        else
            ++filtered;
    }
    KRC_LOG(1) << "filteredCount = " << filtered << ", totalCount = " << total << " ";
}

int KRCParticipantList::GetAllParticipantsInMeeting(std::vector<KRCParticipant *> &out) {
    std::vector<Weak> weak;
    GetAllParticipants(weak, WithoutFilter);
    ConvertWeakToRaw(out, weak);
    return 1;
}
int KRCParticipantList::GetParticipantsInMeeting(std::vector<KRCParticipant *> &out) {
    std::vector<Weak> weak;
    GetParticipantsInMeeting(weak, WithoutFilter);
    ConvertWeakToRaw(out, weak);
    return 1;
}
int KRCParticipantList::GetParticipantsInSilentMode(std::vector<KRCParticipant *> &out) {
    std::vector<Weak> weak;
    GetParticipantsInSilentMode(weak, WithoutFilter);
    ConvertWeakToRaw(out, weak);
    return 1;
}
int KRCParticipantList::GetParticipantsLeftMeeting(std::vector<KRCParticipant *> &out) {
    std::vector<Weak> weak;
    GetParticipantsLeftMeeting(weak, WithoutFilter);
    ConvertWeakToRaw(out, weak);
    return 1;
}
std::vector<KRCParticipant *> KRCParticipantList::VirtualParticipantsForUser(int userId) {
    std::vector<Weak> weak;
    VirtualParticipantsForUser(weak, userId, WithoutFilter);
    std::vector<KRCParticipant *> out;
    ConvertWeakToRaw(out, weak);
    return out;
}

// ---- Lookups

KRCParticipant *KRCParticipantList::PresentByUserId(int userId) const {
    const int key = UserKey(userId);
    return key ? Lookup(m_ID2ParticipantsMap, key) : nullptr;
}
KRCParticipant *KRCParticipantList::PresentByUniqueUserID(uint64_t id) const {
    return id ? Lookup(m_UniqueID2ParticipantsMap, id) : nullptr;
}
KRCParticipant *KRCParticipantList::PresentByUniqueJoinIndex(int index) const {
    return index ? Lookup(m_UniqueJoinIndex2ParticipantsMap, index) : nullptr;
}
KRCParticipant *KRCParticipantList::LeftByUserId(int userId) const {
    const int key = UserKey(userId);
    return key ? Lookup(m_leftID2ParticipantsMap, key) : nullptr;
}
KRCParticipant *KRCParticipantList::LeftByUniqueUserID(uint64_t id) const {
    return id ? Lookup(m_leftUniqueID2ParticipantsMap, id) : nullptr;
}

KRCParticipant *KRCParticipantList::ParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return LookupText(m_GUID2ParticipantsMap, guid);
}
KRCParticipant *KRCParticipantList::ParticipantByConfUserID(const Pmx::CStringT<char> &id) const {
    return LookupText(m_ConfUserID2ParticipantsMap, id);
}
KRCParticipant *KRCParticipantList::ParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const {
    return LookupText(m_AttendeeJid2ParticipantsMap, jid);
}
KRCParticipant *KRCParticipantList::LeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return LookupText(m_leftGUID2ParticipantsMap, guid);
}

std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUserId(int userId) const {
    return WeakOf(PresentByUserId(userId));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUniqueUserID(uint64_t id) const {
    return WeakOf(PresentByUniqueUserID(id));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return WeakOf(LookupText(m_GUID2ParticipantsMap, guid));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByConfUserID(const Pmx::CStringT<char> &id) const {
    return WeakOf(LookupText(m_ConfUserID2ParticipantsMap, id));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUniqueJoinIndex(int index) const {
    return WeakOf(PresentByUniqueJoinIndex(index));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const {
    return WeakOf(LookupText(m_AttendeeJid2ParticipantsMap, jid));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeLeftParticipantByUserId(int userId) const {
    return WeakOf(LeftByUserId(userId));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeLeftParticipantByUniqueUserID(uint64_t id) const {
    return WeakOf(LeftByUniqueUserID(id));
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeLeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return WeakOf(LookupText(m_leftGUID2ParticipantsMap, guid));
}

// ---- Roles and counts

int KRCParticipantList::AmIHost() const {
    auto me = m_myself.lock();
    return me ? me->isHost : 0;
}
int KRCParticipantList::AmICohost() const {
    auto me = m_myself.lock();
    return me ? me->isCohost : 0;
}
int KRCParticipantList::AmIHostOrCohost() const { return (AmIHost() || AmICohost()) ? 1 : 0; }
int KRCParticipantList::AmIGuest() const {
    auto me = m_myself.lock();
    return me ? me->isGuest : 0;
}
int KRCParticipantList::AmIAccountAdmin() const {
    auto me = m_myself.lock();
    return me ? me->isMeetingAccountAdmin : 0;
}

int KRCParticipantList::CanLowerAllHands() const {
    for (const auto &entry : m_inMeetingID2ParticipantsMap) {
        const Ptr p = entry.second.lock();
        if (p && p->handStatus.has_value() && p->handStatus->raised) return 1;
    }
    return 0;
}

int KRCParticipantList::HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) const {
    for (const Ptr &p : m_participants) {
        if (!p) continue;
        if (p->audioStatus.has_value() && p->audioStatus->audioType == 2 && p->name == name) return 1;
    }
    return 0;
}

int KRCParticipantList::ParticipantCount() const {
    if (m_isKbMode)
        return static_cast<int>(m_inMeetingUniqueID2ParticipantsMap.size() +
                                m_silentModeUniqueID2ParticipantsMap.size());
    return static_cast<int>(m_inMeetingID2ParticipantsMap.size() + m_silentModeID2ParticipantsMap.size());
}

int KRCParticipantList::ParticipantCountInSilentMode() const {
    return static_cast<int>(m_isKbMode ? m_silentModeUniqueID2ParticipantsMap.size()
                                       : m_silentModeID2ParticipantsMap.size());
}

namespace {
const KRCSmartTagUser *FindTag(const std::vector<KRCSmartTagUser> &tags, int64_t tagID) {
    for (const KRCSmartTagUser &t : tags)
        if (static_cast<int64_t>(t.tagID) == tagID) return &t;
    return nullptr;
}
} // namespace

const KRCSmartTagUser *KRCParticipantList::GetSmartNameTagUserByUserId(int userId, int tagID) const {
    const KRCParticipant *p = PresentByUserId(userId);
    return p ? FindTag(p->smartNameTagUsers, tagID) : nullptr;
}
const KRCSmartTagUser *KRCParticipantList::GetSmartSpeakerTagByUserId(int userId, unsigned int tagID) const {
    const KRCParticipant *p = PresentByUserId(userId);
    return p ? FindTag(p->smartSpeakerTagUsers, tagID) : nullptr;
}
const KRCSmartTagUser *KRCParticipantList::GetSmartSpeakerTagByAttendeeJid(const Pmx::CStringT<char> &jid,
                                                                           unsigned int tagID) const {
    const KRCParticipant *p = LookupText(m_AttendeeJid2ParticipantsMap, jid);
    return p ? FindTag(p->smartSpeakerTagUsers, tagID) : nullptr;
}

namespace {
// 1 when the room's participant helper names list its current (or master) conference list.
int IsNamedByParticipantHelper(KRCKaloRoomsService *session, const KRCParticipantList *list, bool master) {
    IKRCParticipantHelper *helper = ParticipantHelperOf(session);
    if (!helper) return 0;
    auto named = (master ? helper->GetMasterConfParticipantList() : helper->GetCurrentConfParticipantList()).lock();
    return named && named.get() == list ? 1 : 0;
}
} // namespace

int KRCParticipantList::IsCurrentConfPList() const { return IsNamedByParticipantHelper(m_roomsService, this, false); }
int KRCParticipantList::IsMasterConfPList() const { return IsNamedByParticipantHelper(m_roomsService, this, true); }

// ---- Changes

void KRCParticipantList::LogIdentity(const char *operation, const KRCParticipant &record) const {
    KRC_LOG_OBJ(2, this, operation) << m_logTag.str() << " userID:" << record.id
                                    << ", uniqueUserID:" << record.uniqueUserID << ", userGUID:"
                                    << "*****"
                                    << " ";
}

KRCParticipant *KRCParticipantList::FindParticipant(const KRCParticipant &record) const {
    if (m_isKbMode) return PresentByUniqueUserID(record.uniqueUserID);
    return PresentByUserId(record.id);
}

KRCParticipant *KRCParticipantList::FindLeftParticipant(const KRCParticipant &record) const {
    if (m_isKbMode) return LeftByUniqueUserID(record.uniqueUserID);
    return LeftByUserId(record.id);
}

KRCParticipant *KRCParticipantList::FindParticipantOnlyInKbLPL(const KRCParticipant &record) const {
    if (!m_isKbMode) return nullptr;
    return LeftByUniqueUserID(record.uniqueUserID);
}

void KRCParticipantList::UpdateParticipantsMaps(KRCParticipant *p) {
    if (!p) return;
    const Weak w = WeakOf(p);
    if (p->id) Designate(m_ID2ParticipantsMap, UserKey(p->id), w);
    if (p->uniqueUserID) Designate(m_UniqueID2ParticipantsMap, p->uniqueUserID, w);
    DesignateFirst(m_GUID2ParticipantsMap, p->userGUID, w);
    DesignateFirst(m_ConfUserID2ParticipantsMap, p->confUserID, w);
    if (p->uniqueJoinIndex) Designate(m_UniqueJoinIndex2ParticipantsMap, p->uniqueJoinIndex, w);
    if (!p->attendeeJid.empty()) Designate(m_AttendeeJid2ParticipantsMap, p->attendeeJid, w);
    UpdateInMeetingParticipantsMap(p);
    UpdateVirtualParticipantsMap(p);
}

void KRCParticipantList::UpdateInMeetingParticipantsMap(KRCParticipant *p) {
    if (m_isKbMode) {
        const uint64_t key = p->uniqueUserID;
        if (!key) return;
        if (p->isInSilentMode) {
            m_inMeetingUniqueID2ParticipantsMap.erase(key);
            Designate(m_silentModeUniqueID2ParticipantsMap, key, WeakOf(p));
        } else {
            m_silentModeUniqueID2ParticipantsMap.erase(key);
            Designate(m_inMeetingUniqueID2ParticipantsMap, key, WeakOf(p));
        }
        return;
    }
    const int key = UserKey(p->id);
    if (!key) return;
    if (p->isInSilentMode) {
        m_inMeetingID2ParticipantsMap.erase(key);
        Designate(m_silentModeID2ParticipantsMap, key, WeakOf(p));
    } else {
        m_silentModeID2ParticipantsMap.erase(key);
        Designate(m_inMeetingID2ParticipantsMap, key, WeakOf(p));
    }
}

// The keying mode may change while the list holds people (it is set before every page), so a participant indexed
// in the maps of one mode leaves the maps of both: none keeps a participant who is gone.
void KRCParticipantList::RemoveInMeetingParticipantsMap(const KRCParticipant *p) {
    ErasePresenceEntries(p, UserKey(p->id), p->uniqueUserID);
}

void KRCParticipantList::ErasePresenceEntries(const KRCParticipant *p, int userKey, uint64_t uniqueUserID) {
    if (uniqueUserID) {
        EraseIfDesignates(m_inMeetingUniqueID2ParticipantsMap, uniqueUserID, p);
        EraseIfDesignates(m_silentModeUniqueID2ParticipantsMap, uniqueUserID, p);
    }
    if (userKey) {
        EraseIfDesignates(m_inMeetingID2ParticipantsMap, userKey, p);
        EraseIfDesignates(m_silentModeID2ParticipantsMap, userKey, p);
    }
}

void KRCParticipantList::UpdateVirtualParticipantsMap(const KRCParticipant *p) {
    if (!p->isMultiStreamVideoUser) return;
    auto &group = m_virtualParticipantsMap[UserKey(p->parentUserID)];
    if (std::none_of(group.begin(), group.end(), [p](const Weak &w) { return Designates(w, p); }))
        group.push_back(WeakOf(p));
}

void KRCParticipantList::RemoveVirtualParticipantsMap(const KRCParticipant *p) {
    if (!p->isMultiStreamVideoUser) return;
    auto &group = m_virtualParticipantsMap[UserKey(p->parentUserID)];
    auto it = std::find_if(group.begin(), group.end(), [p](const Weak &w) { return Designates(w, p); });
    if (it != group.end()) group.erase(it);
}

// Only the entries that designate p go: a participant indexed later under one of p's keys keeps its entry.
void KRCParticipantList::RemoveFromPresentMaps(const KRCParticipant *p) {
    if (p->id) EraseIfDesignates(m_ID2ParticipantsMap, UserKey(p->id), p);
    if (p->uniqueUserID) EraseIfDesignates(m_UniqueID2ParticipantsMap, p->uniqueUserID, p);
    EraseIfDesignates(m_GUID2ParticipantsMap, p->userGUID, p);
    EraseIfDesignates(m_ConfUserID2ParticipantsMap, p->confUserID, p);
    if (p->uniqueJoinIndex) EraseIfDesignates(m_UniqueJoinIndex2ParticipantsMap, p->uniqueJoinIndex, p);
    EraseIfDesignates(m_AttendeeJid2ParticipantsMap, p->attendeeJid, p);
    RemoveInMeetingParticipantsMap(p);
    RemoveVirtualParticipantsMap(p);
}

// A record keeps its place beside it (in m_participants, or in m_leftParticipants once it has left), so that a leave
// finds it without a search, joining costs no index of places (at thousands of participants such an index cost as
// much as a lookup index), and an index that found it by address reaches the pointer that holds it. The record holds
// no weak pointer to itself: one would keep its reference counts off the fast path that frees a record nobody else
// points at.
struct KRCParticipantList::Listed : KRCParticipant {
    static constexpr size_t kNotPresent = static_cast<size_t>(-1);
    explicit Listed(const KRCParticipant &record) : KRCParticipant(record) {}
    size_t slot = kNotPresent;
    bool left = false; // slot is a place in m_leftParticipants
};

KRCParticipantList::Ptr KRCParticipantList::NewRecord(const KRCParticipant &record) {
    return std::allocate_shared<Listed>(RecordAllocator<Listed>(m_recordMemory), record);
}

size_t &KRCParticipantList::SlotOf(KRCParticipant *p) { return static_cast<Listed *>(p)->slot; }

void KRCParticipantList::SetPlace(KRCParticipant *p, size_t slot, bool left) {
    Listed &record = static_cast<Listed &>(*p);
    record.slot = slot;
    record.left = left;
}

// Every record an index or a role finds was made by NewRecord and is held where its place says.
KRCParticipantList::Weak KRCParticipantList::WeakOf(const KRCParticipant *p) const {
    if (!p) return {};
    const Listed &record = static_cast<const Listed &>(*p);
    const std::vector<Ptr> &holder = record.left ? m_leftParticipants : m_participants;
    if (record.slot >= holder.size() || holder[record.slot].get() != p) return {};
    return holder[record.slot];
}

// The pointer moves into its place: a record just made is not counted up, then down again (each count is a locked
// instruction, which waits for the record's own writes to leave the processor).
KRCParticipant *KRCParticipantList::AddPresent(Ptr p) {
    KRCParticipant *held = p.get();
    SetPlace(held, m_participants.size(), false);
    m_participants.push_back(std::move(p));
    UpdateParticipantsMaps(held);
    return held;
}

// The last record takes the place of the one that goes: nothing reads the records in their order of arrival
// (lookups and enumerations go through the indexes), and a leave from a list of thousands costs no shift.
KRCParticipantList::Ptr KRCParticipantList::TakePresent(KRCParticipant *p) {
    const size_t at = SlotOf(p);
    if (static_cast<Listed *>(p)->left || at >= m_participants.size() || m_participants[at].get() != p) return nullptr;
    SetPlace(p, Listed::kNotPresent, false);
    Ptr taken = std::move(m_participants[at]);
    if (at + 1 != m_participants.size()) {
        m_participants[at] = std::move(m_participants.back());
        SlotOf(m_participants[at].get()) = at;
    }
    m_participants.pop_back();
    return taken;
}

// The left records keep the order they left in: those after the one that comes back move up a place.
void KRCParticipantList::MoveLeftParticipantBack(KRCParticipant *p) {
    const size_t at = SlotOf(p);
    if (!static_cast<Listed *>(p)->left || at >= m_leftParticipants.size() || m_leftParticipants[at].get() != p) return;
    Ptr taken = std::move(m_leftParticipants[at]);
    m_leftParticipants.erase(m_leftParticipants.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < m_leftParticipants.size(); ++i)
        SlotOf(m_leftParticipants[i].get()) = i;
    if (p->id) EraseIfDesignates(m_leftID2ParticipantsMap, UserKey(p->id), p);
    if (p->uniqueUserID) EraseIfDesignates(m_leftUniqueID2ParticipantsMap, p->uniqueUserID, p);
    EraseIfDesignates(m_leftGUID2ParticipantsMap, p->userGUID, p);
    AddPresent(std::move(taken));
}

void KRCParticipantList::PostOnRoom(KRCNotification *notification) const { PostOnRoomCenter(m_roomID, notification); }

void KRCParticipantList::UpdateStored(KRCParticipant *stored, const KRCParticipant &record) {
    if (!stored) return;
    // Which list this is matters only to a change that is announced, and it takes the helper's look-ups: the
    // changes are seen first (most updates change neither tags nor name).
    const bool tagsChanged = IsSpeakerTagChanged(*stored, record);
    const bool nameChanged = stored->name != record.name;
    if ((tagsChanged || nameChanged) && (IsCurrentConfPList() || IsMasterConfPList())) {
        if (tagsChanged) {
            KRCKVONotification<KRCParticipant> n("kvoParticipantSmartSpeakerTagUsers");
            n.SetNewValue(record);
            n.SetOldValue(KRCParticipant());
            PostOnRoom(&n);
        }
        if (nameChanged) {
            KRCKVONotification<KRCParticipant> n("kvoParticipantUserName");
            n.SetNewValue(record);
            n.SetOldValue(KRCParticipant());
            PostOnRoom(&n);
        }
    }
    // The entries under keys the participant is about to lose go, so no index keeps designating it under an old
    // id, GUID or other key.
    KRCParticipant *p = stored;
    const bool userKeyGoes = UserKey(p->id) != UserKey(record.id) && p->id;
    const bool uniqueIdGoes = p->uniqueUserID != record.uniqueUserID && p->uniqueUserID;
    if (userKeyGoes) EraseIfDesignates(m_ID2ParticipantsMap, UserKey(p->id), p);
    if (uniqueIdGoes) EraseIfDesignates(m_UniqueID2ParticipantsMap, p->uniqueUserID, p);
    ErasePresenceEntries(p, userKeyGoes ? UserKey(p->id) : 0, uniqueIdGoes ? p->uniqueUserID : 0);
    if (p->userGUID != record.userGUID) EraseIfDesignates(m_GUID2ParticipantsMap, p->userGUID, p);
    if (p->confUserID != record.confUserID) EraseIfDesignates(m_ConfUserID2ParticipantsMap, p->confUserID, p);
    if (p->uniqueJoinIndex != record.uniqueJoinIndex && p->uniqueJoinIndex)
        EraseIfDesignates(m_UniqueJoinIndex2ParticipantsMap, p->uniqueJoinIndex, p);
    if (p->attendeeJid != record.attendeeJid) EraseIfDesignates(m_AttendeeJid2ParticipantsMap, p->attendeeJid, p);
    if (p->isMultiStreamVideoUser &&
        (!record.isMultiStreamVideoUser || UserKey(p->parentUserID) != UserKey(record.parentUserID)))
        RemoveVirtualParticipantsMap(p);
    *stored = record;
    UpdateParticipantsMaps(stored);
}

void KRCParticipantList::ChangeHostToPtr(KRCParticipant *p) {
    Ptr current = m_host.lock();
    if (!p || p == current.get()) return;
    if (current) current->isHost = 0;
    p->isHost = 1;
    m_host = WeakOf(p);
}

void KRCParticipantList::AddParticipant(const KRCParticipant &record) {
    LogIdentity("AddParticipant", record);
    if (FindParticipant(record)) {
        KRC_LOG(2) << m_logTag.str() << " Already exist participant"
                   << " ";
        return;
    }
    KRCParticipant *left = FindParticipantOnlyInKbLPL(record);
    if (left) {
        MoveLeftParticipantBack(left);
        UpdateStored(left, record);
    }
    KRCParticipant *stored = left ? left : AddPresent(NewRecord(record));
    if (stored->isHost) ChangeHostToPtr(stored);
    if (stored->isMySelf) m_myself = WeakOf(stored);
}

void KRCParticipantList::AddParticipantFromParticipantList(const std::vector<KRCParticipant> &participants) {
    for (const KRCParticipant &record : participants)
        AddParticipant(record);
}

int KRCParticipantList::AddLeftParticipant(const KRCParticipant &record) {
    LogIdentity("AddLeftParticipant", record);
    Ptr p;
    if (KRCParticipant *found = FindParticipant(record)) {
        if (Designates(m_myself, found)) m_myself.reset();
        p = TakePresent(found);
        RemoveFromPresentMaps(found);
        if (!p) return 1; // an indexed record is always held
        // A record that the left list will not take (its key is there already, or it has none) and that nobody else
        // holds is dropped unseen: it is not written first.
        if (p.use_count() == 1 && RefusedByLeftList(record)) return 1;
        *p = record;
    } else {
        p = NewRecord(record);
    }
    p->hasLeft = 1;
    AddLeft(std::move(p));
    return 1;
}

void KRCParticipantList::AddLeftParticipantFromParticipantList(const std::vector<KRCParticipant> &participants) {
    for (const KRCParticipant &p : participants)
        AddLeftParticipant(p);
}

bool KRCParticipantList::RefusedByLeftList(const KRCParticipant &record) const {
    if (FindLeftParticipant(record)) {
        KRC_LOG_OBJ(4, this, "_AddLeftParticipant") << m_logTag.str() << " has find in left list"
                                                    << " ";
        return true;
    }
    if ((m_isKbMode ? record.uniqueUserID : static_cast<uint64_t>(record.id)) == 0) {
        KRC_LOG_OBJ(4, this, "_AddLeftParticipant") << m_logTag.str() << "invalid user index"
                                                    << " ";
        return true;
    }
    return false;
}

void KRCParticipantList::AddLeft(Ptr p) {
    if (!p || RefusedByLeftList(*p)) return;
    if (m_leftParticipants.size() >= kMostLeftParticipants + kLeftLetGoAtOnce) LetGoOfOldestLeft(kLeftLetGoAtOnce);
    if (p->uniqueUserID) m_leftUniqueID2ParticipantsMap[p->uniqueUserID] = p;
    if (p->id) m_leftID2ParticipantsMap[UserKey(p->id)] = p;
    DesignateFirst(m_leftGUID2ParticipantsMap, p->userGUID, p);
    SetPlace(p.get(), m_leftParticipants.size(), true);
    m_leftParticipants.push_back(std::move(p));
}

// The records go out of the left indexes first (no present index holds a left record: a participant leaves the
// present indexes when it leaves), then out of the list; those that stay move up, in their order.
void KRCParticipantList::LetGoOfOldestLeft(size_t count) {
    count = std::min(count, m_leftParticipants.size());
    for (size_t i = 0; i < count; ++i) {
        const KRCParticipant *p = m_leftParticipants[i].get();
        if (p->id) EraseIfDesignates(m_leftID2ParticipantsMap, UserKey(p->id), p);
        if (p->uniqueUserID) EraseIfDesignates(m_leftUniqueID2ParticipantsMap, p->uniqueUserID, p);
        EraseIfDesignates(m_leftGUID2ParticipantsMap, p->userGUID, p);
    }
    m_leftParticipants.erase(m_leftParticipants.begin(),
                             m_leftParticipants.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < m_leftParticipants.size(); ++i)
        SlotOf(m_leftParticipants[i].get()) = i;
    KRC_LOG(2) << m_logTag.str() << " keeps the " << m_leftParticipants.size() << " participants who left last, "
               << count << " who left before them let go ";
}

KRCParticipant *KRCParticipantList::UpdateParticipant(const KRCParticipant &record) {
    LogIdentity("UpdateParticipant", record);
    KRCParticipant *found = FindParticipant(record);
    if (!found) {
        KRC_LOG(4) << m_logTag.str() << " Not found participant"
                   << " ";
        return nullptr;
    }
    UpdateStored(found, record);
    if (found->isHost) ChangeHostToPtr(found);
    return found;
}

void KRCParticipantList::ChangeHostTo(const KRCParticipant &record) {
    if (KRCParticipant *found = FindParticipant(record)) ChangeHostToPtr(found);
}

int KRCParticipantList::UpdateUserHostStatus(int userId, int) {
    KRCParticipant *p = PresentByUserId(userId);
    if (!p) return 0;
    ChangeHostToPtr(p);
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserAudioStatus(int userId, const KRCAudioStatus &status) {
    KRCParticipant *p = PresentByUserId(userId);
    if (!p) return 0;
    p->audioStatus = status;
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserVideoStatus(int userId, const KRCVideoStatus &status) {
    KRCParticipant *p = PresentByUserId(userId);
    if (!p) return 0;
    p->videoStatus = status;
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserCameraControlStatus(int userId, const KRCCameraControlStatus &status) {
    KRCParticipant *p = PresentByUserId(userId);
    if (!p) return 0;
    p->cameraControlStatus = status;
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserRecordingStatus(int userId, int canRecord, int isRecording, int recordingDisabled) {
    KRCParticipant *p = PresentByUserId(userId);
    if (!p) return 0;
    p->canRecord = canRecord;
    p->isRecording = isRecording;
    p->recordingDisabled = recordingDisabled;
    CountChange();
    return 1;
}

void KRCParticipantList::CleanUp() {
    KRC_LOG(2) << m_logTag.str() << " Clean up!!!"
               << " ";
    m_isKbMode = 0;
    m_loaded = false;
    m_reserved = 0;
    m_myself.reset();
    m_host.reset();
    // Every index starts again empty, without memory: an emptied list keeps no memory for the people it had.
    Release(m_ID2ParticipantsMap);
    Release(m_UniqueID2ParticipantsMap);
    Release(m_GUID2ParticipantsMap);
    Release(m_ConfUserID2ParticipantsMap);
    Release(m_UniqueJoinIndex2ParticipantsMap);
    Release(m_AttendeeJid2ParticipantsMap);
    Release(m_leftID2ParticipantsMap);
    Release(m_leftUniqueID2ParticipantsMap);
    Release(m_leftGUID2ParticipantsMap);
    Release(m_inMeetingID2ParticipantsMap);
    Release(m_inMeetingUniqueID2ParticipantsMap);
    Release(m_silentModeID2ParticipantsMap);
    Release(m_silentModeUniqueID2ParticipantsMap);
    Release(m_virtualParticipantsMap);
    for (const auto *records : {&m_participants, &m_leftParticipants})
        for (const Ptr &p : *records)
            if (p && p.use_count() > 1)
                KRC_LOG(4) << "[LifeCycle] unexpected participant use_count = " << p.use_count()
                           << ", participant: " << *p << " ";
    m_participants.clear();
    m_leftParticipants.clear();
}

void KRCParticipantList::ReserveAtLeast(size_t count, size_t most) {
    if (count <= m_reserved) return;
    Reserve(std::min(most, std::max(count, 2 * m_reserved)));
}

void KRCParticipantList::Reserve(size_t count) {
    m_reserved = std::max(m_reserved, count);
    m_participants.reserve(count);
    // The indexes a present participant enters (the others hold few: silent mode, virtual streams). An index with room
    // enough already is left as it is.
    m_ID2ParticipantsMap.reserve(count);
    m_UniqueID2ParticipantsMap.reserve(count);
    m_GUID2ParticipantsMap.reserve(count);
    m_ConfUserID2ParticipantsMap.reserve(count);
    m_UniqueJoinIndex2ParticipantsMap.reserve(count);
    m_AttendeeJid2ParticipantsMap.reserve(count);
    m_inMeetingID2ParticipantsMap.reserve(count);
    m_inMeetingUniqueID2ParticipantsMap.reserve(count);
}

void KRCParticipantList::CountChange() {
    ++m_changeCount;
    // The session's tick announces its lists only once one of them has said it changed.
    if (m_roomsService) m_roomsService->NoteParticipantListChanged();
}

void KRCParticipantList::TriggerKVO(int flag) {
    if (flag == 0) {
        CountChange();
        return;
    }
    if (m_changeCount == 0) return;
    KRCNotification listChanged(m_kvoName);
    PostOnRoom(&listChanged);
    if (IsCurrentConfPList() == 1) {
        KRCNotification n("kvoCurrentConfPListChanged");
        PostOnRoom(&n);
    }
    if (IsMasterConfPList() == 1) {
        KRCNotification n("kvoMasterConfPListChanged");
        PostOnRoom(&n);
    }
    m_changeCount = 0;
}

} // namespace KRC
