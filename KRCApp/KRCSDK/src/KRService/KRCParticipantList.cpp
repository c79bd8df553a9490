/*
 * Keeps one shared record per participant in two owning vectors, those present and those who left,
 * and finds the records through indexes of weak pointers under several keys. The keying mode,
 * m_isKbMode, decides whether the unique user id or the shifted user id identifies a person, and
 * the add, update and leave paths look a record up by that identity first. A leave takes the
 * record out of the present indexes, counts it for EraseTaken and offers the same record to the
 * left list. Changes are counted as they come, and TriggerKVO announces them on the room in one
 * round.
 */
#include "KRService/KRCParticipantList.h"

#include <algorithm>
#include <unordered_set>

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCParticipantHelper.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

namespace {

// The low ten bits do not count: user ids 5120 and 5123 both give key 5. Ids from 0 to 1023 give
// 0, which the lookups by user id take for no key.
constexpr int UserKey(int userId) { return userId >> 10; }

using Weak = std::weak_ptr<KRCParticipant>;
using Text = Pmx::CStringT<char>;

using Ptr = std::shared_ptr<KRCParticipant>;

// The record indexed under key (the first of its group in a multimap), empty when none is. A record an index finds is
// held by the list's vectors, so its address stays valid while the list holds it.
template <typename Map, typename Key> Ptr Lookup(const Map &index, const Key &key) {
    // An entry whose record is gone locks to an empty pointer, so to the caller it reads the same
    // as a missing entry.
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second.lock();
}
// DesignateFirst indexes no empty text, so an empty one is answered without a search.
Ptr LookupText(const std::unordered_multimap<Text, Weak> &index, const Text &text) {
    return text.empty() ? nullptr : Lookup(index, text);
}
Ptr LookupText(const std::unordered_map<Text, Weak> &index, const Text &text) {
    return text.empty() ? nullptr : Lookup(index, text);
}

// Compares by address. An expired entry designates nobody, not even a null p.
bool Designates(const Weak &w, const KRCParticipant *p) {
    auto locked = w.lock();
    return locked && locked.get() == p;
}

// Erases the entry of key only when it designates p: another participant indexed under the same key keeps it.
template <typename Key>
void EraseIfDesignates(std::unordered_map<Key, Weak> &index,
                       const typename std::unordered_map<Key, Weak>::key_type &key, const KRCParticipant *p) {
    // With A and then B indexed under key 5 the map holds B alone, so removing A finds B here and
    // leaves the entry as it is.
    auto it = index.find(key);
    if (it != index.end() && Designates(it->second, p)) index.erase(it);
}
void EraseIfDesignates(std::unordered_multimap<Text, Weak> &index, const Text &text, const KRCParticipant *p) {
    if (text.empty()) return;
    auto [first, last] = index.equal_range(text);
    for (auto it = first; it != last; ++it)
        if (Designates(it->second, p)) {
            // The erase makes the iterator invalid, and DesignateFirst gives a participant no
            // second entry under the same text, so the walk ends here.
            index.erase(it);
            return;
        }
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
    // Already in front: a repeated update of the same participant leaves the group as it is.
    if (Designates(first->second, raw)) return;
    // The group is copied out because the erase below invalidates the iterators. Example: with A,
    // B, C under the text and p = C, the new order is C, A, B. Expired entries match nobody and
    // are carried along.
    std::vector<Weak> group{p};
    for (auto it = first; it != last; ++it)
        if (!Designates(it->second, raw)) group.push_back(it->second);
    index.erase(first, last);
    auto at = index.emplace(text, group.front());
    for (size_t i = 1; i < group.size(); ++i)
        at = index.emplace_hint(at, text, group[i]);
}

// Buckets for n entries, unless the index has them: a page of a load then inserts without moving every entry already
// there, which each growth of the table does.
template <typename Map> void ReserveIndex(Map &index, size_t n) {
    // At the standard max load factor of 1, a table of 100 buckets has room for 100 entries: n =
    // 100 does nothing and n = 101 reserves. The test also keeps a smaller n from rehashing a
    // table that has room already.
    if (static_cast<float>(n) > static_cast<float>(index.bucket_count()) * index.max_load_factor()) index.reserve(n);
}

// An index given back whole: an emptied list keeps no memory for the people it had.
template <typename Map> void Release(Map &index) { Map().swap(index); }

// _UpdateParticipant announces a speaker tag change on the strength of this comparison, so a tag
// field that is not compared here changes without a notification.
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
    // Sizes first: {A} against {A, B} is a change without looking at a tag. With equal sizes each
    // tag of the record is searched among the stored ones, so {A, B} against {B, A} is no change.
    if (s.size() != r.size()) return true;
    for (const auto &tag : r)
        if (std::none_of(s.begin(), s.end(), [&tag](const KRCSmartTagUser &t) { return SameSmartTag(t, tag); }))
            return true;
    return false;
}

// An exact match on the notification name. A name missing from the table does no harm to the list,
// whose log lines then carry the fallback tag. The table and its literals are static, so the
// pointer returned stays valid.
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

// A filter gets the keying mode and the candidate and answers nonzero to keep it. This one keeps
// every record that is still held.
int WithoutFilter(int, std::weak_ptr<KRCParticipant> candidate) { return candidate.expired() ? 0 : 1; }

// Leaves out the records that carry one of the four flags tested first. In kb mode a record must
// also be in KB crypto with a userAuthStatus of 3: one with status 2 gets 0 there, and the same
// record gets 1 when the mode is 0.
int Filter4ValidReal(int isKbMode, std::weak_ptr<KRCParticipant> candidate) {
    std::shared_ptr<KRCParticipant> p = candidate.lock();
    if (!p) return 0;
    if (p->isMultiStreamVideoUser || p->isSmartGalleryVideoUser || p->isMultiCameraVideoUser || p->isPSLProducer)
        return 0;
    if (isKbMode == 0) return 1;
    return (p->isInKBCrypto && p->userAuthStatus == 3) ? 1 : 0;
}

namespace {
// The output is replaced, while the enumerations into weak pointers add to theirs. The raw
// pointers own nothing: they hold good while the list or someone else keeps the record, so a
// caller should not store them across changes to the list.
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

KRCParticipantList::KRCParticipantList(const Pmx::CStringT<char> &roomID, const std::string &kvoName,
                                       KRCKaloRoomsService *roomsService)
    : m_roomID(roomID), m_roomsService(roomsService), m_kvoName(kvoName) {
    KRC_LOG(2) << "[LifeCycle] roomID = " << m_roomID.str() << ", KVOName = " << m_kvoName << " ";
    m_logTag = LogTagFor(m_kvoName);
}

// Goes through CleanUp so that records still held elsewhere are reported when the list itself
// ends, not just when it is emptied.
KRCParticipantList::~KRCParticipantList() {
    KRC_LOG_OBJ(2, this, "~KRCParticipantList") << "[LifeCycle] ";
    CleanUp();
}

// ---- Enumerations

template <typename Index>
void KRCParticipantList::Enumerate(const char *operation, const Index &index, std::vector<Weak> &out,
                                   const KRCParticipantFilter &filter) {
    // Matches are added behind what out already holds, in the order of the hash index, which is
    // not the order of joining. The filter gets the weak entry as it is, so turning down an
    // expired one is the filter's task.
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

// The listing shows what the index of the current mode holds. In kb mode a record without a unique
// user id is not listed; in the other mode, of two records sharing a user key, the one indexed
// last is.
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
// Walks the records instead of an index, so the result is in the order of leaving and does not
// depend on the keying mode for its source.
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
    // The user id is that of the parent, and its key names the group: a stream whose parentUserID
    // is 5120 is also found when asked for with 5123. Using find rather than the bracket operator
    // keeps a question from creating an empty group.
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

void KRCParticipantList::ParticipantsWithUserKeys(std::vector<Weak> &out, const std::vector<int> &keys, bool left) {
    if (keys.empty()) return;
    // The keys are user ids already shifted by UserKey, not user ids. The set takes out repeated
    // ones and, below, tells which are still to be found.
    std::unordered_set<int> wanted(keys.begin(), keys.end());
    if (m_isKbMode || (left && wanted.count(0) != 0)) {
        // Keyed by unique user id, several records may share one user key, which no index gathers, and so may those
        // who left with user ids below 1024 (key 0, which no leave refuses): the walk.
        const KRCParticipantFilter filter = [&wanted](int, std::weak_ptr<KRCParticipant> candidate) {
            const Ptr p = candidate.lock();
            return p && wanted.count(UserKey(p->id)) ? 1 : 0;
        };
        left ? GetParticipantsLeftMeeting(out, filter) : GetAllParticipants(out, filter);
        return;
    }
    // Keyed by user id, an index holds the one record of each key there is.
    if (!left) {
        // Erasing a key as it is met makes a repeated one count once and keeps the caller's order:
        // keys 5, 7, 5 give the record of 5, then that of 7. A key nobody has adds nothing.
        for (const int key : keys)
            if (wanted.erase(key) != 0)
                if (Ptr p = Lookup(m_ID2ParticipantsMap, key)) out.push_back(p);
        return;
    }
    std::unordered_set<const KRCParticipant *> found;
    for (const int key : wanted)
        if (Ptr p = Lookup(m_leftID2ParticipantsMap, key)) found.insert(p.get());
    // In the order they left: the records of a change's leavers are the last ones, so the walk from the end stops
    // once it has met them.
    const size_t first = out.size();
    // Example: A, B, C, D left in this order and B and D are wanted. The walk meets D, then B, and
    // stops before A; the reversal below turns D, B into B, D. It starts at first, so what the
    // caller had in out before keeps its place.
    for (auto it = m_leftParticipants.rbegin(); it != m_leftParticipants.rend() && !found.empty(); ++it)
        if (found.erase(it->get()) != 0) out.push_back(*it);
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

// Those in silent mode are included here, while GetParticipantsInMeeting leaves them out. The
// result is 1 even when nobody is found; an empty out tells that.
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

KRCParticipantList::Ptr KRCParticipantList::PresentByUserId(int userId) const {
    // Zero stands for no key in this lookup and the four after it, and is answered empty without
    // touching the index.
    const int key = UserKey(userId);
    return key ? Lookup(m_ID2ParticipantsMap, key) : nullptr;
}
KRCParticipantList::Ptr KRCParticipantList::PresentByUniqueUserID(uint64_t id) const {
    return id ? Lookup(m_UniqueID2ParticipantsMap, id) : nullptr;
}
KRCParticipantList::Ptr KRCParticipantList::PresentByUniqueJoinIndex(int index) const {
    return index ? Lookup(m_UniqueJoinIndex2ParticipantsMap, index) : nullptr;
}
KRCParticipantList::Ptr KRCParticipantList::LeftByUserId(int userId) const {
    const int key = UserKey(userId);
    return key ? Lookup(m_leftID2ParticipantsMap, key) : nullptr;
}
KRCParticipantList::Ptr KRCParticipantList::LeftByUniqueUserID(uint64_t id) const {
    return id ? Lookup(m_leftUniqueID2ParticipantsMap, id) : nullptr;
}

// The shared pointer of the lookup ends with the statement. The raw pointer stays valid because
// the list's own vector still holds the record, and for no longer than it is held.
KRCParticipant *KRCParticipantList::ParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return LookupText(m_GUID2ParticipantsMap, guid).get();
}
KRCParticipant *KRCParticipantList::ParticipantByConfUserID(const Pmx::CStringT<char> &id) const {
    return LookupText(m_ConfUserID2ParticipantsMap, id).get();
}
KRCParticipant *KRCParticipantList::ParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const {
    return LookupText(m_AttendeeJid2ParticipantsMap, jid).get();
}
KRCParticipant *KRCParticipantList::LeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return LookupText(m_leftGUID2ParticipantsMap, guid).get();
}

// The weak result lets the caller find out later whether the record still exists, which the raw
// pointers above cannot tell. It does not tell whether the participant has left: a record moved to
// the left list is still alive.
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUserId(int userId) const {
    return PresentByUserId(userId);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUniqueUserID(uint64_t id) const {
    return PresentByUniqueUserID(id);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return LookupText(m_GUID2ParticipantsMap, guid);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByConfUserID(const Pmx::CStringT<char> &id) const {
    return LookupText(m_ConfUserID2ParticipantsMap, id);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByUniqueJoinIndex(int index) const {
    return PresentByUniqueJoinIndex(index);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const {
    return LookupText(m_AttendeeJid2ParticipantsMap, jid);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeLeftParticipantByUserId(int userId) const {
    return LeftByUserId(userId);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeLeftParticipantByUniqueUserID(uint64_t id) const {
    return LeftByUniqueUserID(id);
}
std::weak_ptr<KRCParticipant> KRCParticipantList::SafeLeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const {
    return LookupText(m_leftGUID2ParticipantsMap, guid);
}

// ---- Roles and counts

int KRCParticipantList::AmIHost() const {
    // The role is read from the record at each call, so a host change made by _ChangeHostTo shows
    // at once. Until a participant marked as myself is added, and after that one leaves, the
    // answer is 0.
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
        // One raised hand settles the answer. A participant without a hand status counts as having
        // the hand down, and those in silent mode are not asked.
        const Ptr p = entry.second.lock();
        if (p && p->handStatus.has_value() && p->handStatus->raised) return 1;
    }
    return 0;
}

int KRCParticipantList::HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) const {
    // No index is kept by name, so the present records are walked. A participant whose audio
    // status is not known yet does not match, whatever the name.
    for (const Ptr &p : m_participants) {
        if (!p) continue;
        if (p->audioStatus.has_value() && p->audioStatus->audioType == 2 && p->name == name) return 1;
    }
    return 0;
}

// UpdateInMeetingParticipantsMap keeps a key in one of the two indexes at a time, so their sizes
// add up without counting a person twice: 8 in the meeting and 2 in silent mode make 10. Those who
// left are not counted.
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
// The callers pass an int or an unsigned int; both fit in int64_t, so -1 is not taken for
// 4294967295 as it would be in a mixed 32-bit comparison.
const KRCSmartTagUser *FindTag(const std::vector<KRCSmartTagUser> &tags, int64_t tagID) {
    for (const KRCSmartTagUser &t : tags)
        if (static_cast<int64_t>(t.tagID) == tagID) return &t;
    return nullptr;
}
} // namespace

// The result points into the tag vector of the stored record. An update of that participant
// overwrites the vector, so the pointer must be used before the next change.
const KRCSmartTagUser *KRCParticipantList::GetSmartNameTagUserByUserId(int userId, int tagID) const {
    const Ptr p = PresentByUserId(userId);
    return p ? FindTag(p->smartNameTagUsers, tagID) : nullptr;
}
const KRCSmartTagUser *KRCParticipantList::GetSmartSpeakerTagByUserId(int userId, unsigned int tagID) const {
    const Ptr p = PresentByUserId(userId);
    return p ? FindTag(p->smartSpeakerTagUsers, tagID) : nullptr;
}
const KRCSmartTagUser *KRCParticipantList::GetSmartSpeakerTagByAttendeeJid(const Pmx::CStringT<char> &jid,
                                                                           unsigned int tagID) const {
    const Ptr p = LookupText(m_AttendeeJid2ParticipantsMap, jid);
    return p ? FindTag(p->smartSpeakerTagUsers, tagID) : nullptr;
}

namespace {
// 1 when the room's participant helper names list its current (or master) conference list.
int IsNamedByParticipantHelper(KRCKaloRoomsService *session, const KRCParticipantList *list, bool master) {
    // The list does not store whether it is the current or the master one. The helper is asked at
    // each call and the addresses are compared, so the answer follows a change of conference.
    // Without a session or a helper the list is neither.
    IKRCParticipantHelper *helper = session ? session->GetParticipantHelper() : nullptr;
    if (!helper) return 0;
    auto named = (master ? helper->GetMasterConfParticipantList() : helper->GetCurrentConfParticipantList()).lock();
    return named && named.get() == list ? 1 : 0;
}
} // namespace

int KRCParticipantList::IsCurrentConfPList() const { return IsNamedByParticipantHelper(m_roomsService, this, false); }
int KRCParticipantList::IsMasterConfPList() const { return IsNamedByParticipantHelper(m_roomsService, this, true); }

// ---- Changes

void KRCParticipantList::LogIdentity(const char *operation, const KRCParticipant &record) const {
    // Both ids are logged so that a record can be followed through the log, while the GUID is
    // masked and does not get there.
    KRC_LOG_OBJ(2, this, operation) << m_logTag.str() << " userID:" << record.id
                                    << ", uniqueUserID:" << record.uniqueUserID << ", userGUID:"
                                    << "*****"
                                    << " ";
}

uint64_t KRCParticipantList::IdentityKey(const KRCParticipant &participant) const {
    if (m_isKbMode) return participant.uniqueUserID;
    const int key = UserKey(participant.id);
    // Going through uint32_t keeps a negative key from being extended by its sign to 64 bits: key
    // -1 becomes 4294967295.
    return static_cast<uint64_t>(static_cast<uint32_t>(key)); // one value for each key, 0 for 0
}

// The one rule for who is the same person: adding, updating, leaving and changing the host all go
// through it. A record without the id that the mode uses finds nobody.
KRCParticipantList::Ptr KRCParticipantList::_FindParticipant(const KRCParticipant &record) const {
    if (m_isKbMode) return PresentByUniqueUserID(record.uniqueUserID);
    return PresentByUserId(record.id);
}

KRCParticipantList::Ptr KRCParticipantList::_FindLeftParticipant(const KRCParticipant &record) const {
    if (m_isKbMode) return LeftByUniqueUserID(record.uniqueUserID);
    return LeftByUserId(record.id);
}

// In kb mode a person who left and comes back gets the old record again. In the other mode this
// answers empty, so a return makes a new record and the one in the left list stays there.
KRCParticipantList::Ptr KRCParticipantList::_FindParticipantOnlyInKbLPL(const KRCParticipant &record) const {
    if (!m_isKbMode) return nullptr;
    return LeftByUniqueUserID(record.uniqueUserID);
}

// Both id indexes are filled whatever the mode, since the lookups by user id and by unique id are
// open in both; the in-meeting and silent indexes alone depend on it. Calling this again for a
// record already indexed adds no second entry.
void KRCParticipantList::UpdateParticipantsMaps(std::weak_ptr<KRCParticipant> w) {
    const Ptr p = w.lock();
    if (!p) return;
    UpdateID2ParticipantsMap(p, m_ID2ParticipantsMap);
    UpdateUniqueID2ParticipantsMap(p, m_UniqueID2ParticipantsMap);
    UpdateGUID2ParticipantsMap(p, m_GUID2ParticipantsMap);
    UpdateConfUserID2ParticipantsMap(p, m_ConfUserID2ParticipantsMap);
    UpdateUniqueJoinIndex2ParticipantsMap(p, m_UniqueJoinIndex2ParticipantsMap);
    UpdateAttendeeJid2ParticipantsMap(p, m_AttendeeJid2ParticipantsMap);
    UpdateInMeetingParticipantsMap(p);
    UpdateVirtualParticipantsMap(p);
}

// The latest participant under a key takes it over. The one before stays among the records but is
// no longer found by this key.
void KRCParticipantList::UpdateID2ParticipantsMap(const Ptr &p, IntIndex &index) {
    if (p->id) index[UserKey(p->id)] = p;
}
void KRCParticipantList::UpdateUniqueID2ParticipantsMap(const Ptr &p, U64Index &index) {
    if (p->uniqueUserID) index[p->uniqueUserID] = p;
}
// Several participants can share a GUID, and the latest is the one a lookup finds. With A and then
// B under one GUID the lookup gives B, and A again once B has gone; a plain map would have lost A.
void KRCParticipantList::UpdateGUID2ParticipantsMap(const Ptr &p, GuidIndex &index) {
    DesignateFirst(index, p->userGUID, p);
}
void KRCParticipantList::UpdateConfUserID2ParticipantsMap(const Ptr &p, ConfUserIdIndex &index) {
    DesignateFirst(index, p->confUserID, p);
}
void KRCParticipantList::UpdateUniqueJoinIndex2ParticipantsMap(const Ptr &p, IntIndex &index) {
    if (p->uniqueJoinIndex) index[p->uniqueJoinIndex] = p;
}
void KRCParticipantList::UpdateAttendeeJid2ParticipantsMap(const Ptr &p, JidIndex &index) {
    if (!p->attendeeJid.empty()) index[p->attendeeJid] = p;
}

void KRCParticipantList::RemoveID2ParticipantsMap(const Ptr &p, IntIndex &index) {
    if (p->id) EraseIfDesignates(index, UserKey(p->id), p.get());
}
void KRCParticipantList::RemoveUniqueID2ParticipantsMap(const Ptr &p, U64Index &index) {
    if (p->uniqueUserID) EraseIfDesignates(index, p->uniqueUserID, p.get());
}
void KRCParticipantList::RemoveGUID2ParticipantsMap(const Ptr &p, GuidIndex &index) {
    EraseIfDesignates(index, p->userGUID, p.get());
}
void KRCParticipantList::RemoveConfUserID2ParticipantsMap(const Ptr &p, ConfUserIdIndex &index) {
    EraseIfDesignates(index, p->confUserID, p.get());
}
void KRCParticipantList::RemoveUniqueJoinIndex2ParticipantsMap(const Ptr &p, IntIndex &index) {
    if (p->uniqueJoinIndex) EraseIfDesignates(index, p->uniqueJoinIndex, p.get());
}
void KRCParticipantList::RemoveAttendeeJid2ParticipantsMap(const Ptr &p, JidIndex &index) {
    if (!p->attendeeJid.empty()) EraseIfDesignates(index, p->attendeeJid, p.get());
}

// The key now belongs to p, in silent mode or in the meeting: whoever the other index held under it goes.
void KRCParticipantList::UpdateInMeetingParticipantsMap(const Ptr &p) {
    // A change in or out of silent mode thus needs no removal beforehand: the key is erased from
    // one index and set in the other in the same call.
    if (m_isKbMode) {
        if (!p->uniqueUserID) return;
        U64Index &to = p->isInSilentMode ? m_silentModeUniqueID2ParticipantsMap : m_inMeetingUniqueID2ParticipantsMap;
        U64Index &from = p->isInSilentMode ? m_inMeetingUniqueID2ParticipantsMap : m_silentModeUniqueID2ParticipantsMap;
        from.erase(p->uniqueUserID);
        UpdateUniqueID2ParticipantsMap(p, to);
        return;
    }
    if (!UserKey(p->id)) return;
    IntIndex &to = p->isInSilentMode ? m_silentModeID2ParticipantsMap : m_inMeetingID2ParticipantsMap;
    IntIndex &from = p->isInSilentMode ? m_inMeetingID2ParticipantsMap : m_silentModeID2ParticipantsMap;
    from.erase(UserKey(p->id));
    UpdateID2ParticipantsMap(p, to);
}

// The keying mode may change while the list holds people (it is set before every page), so a participant indexed
// in the maps of one mode leaves the maps of both: none keeps a participant who is gone.
void KRCParticipantList::RemoveInMeetingParticipantsMap(const Ptr &p) {
    RemoveUniqueID2ParticipantsMap(p, m_inMeetingUniqueID2ParticipantsMap);
    RemoveUniqueID2ParticipantsMap(p, m_silentModeUniqueID2ParticipantsMap);
    RemoveID2ParticipantsMap(p, m_inMeetingID2ParticipantsMap);
    RemoveID2ParticipantsMap(p, m_silentModeID2ParticipantsMap);
}

void KRCParticipantList::UpdateVirtualParticipantsMap(const Ptr &p) {
    if (!p->isMultiStreamVideoUser) return;
    auto &group = m_virtualParticipantsMap[UserKey(p->parentUserID)];
    const KRCParticipant *raw = p.get();
    // This runs again after each update of the record, so one already in its parent's group is not
    // added: a second entry would list it twice in VirtualParticipantsForUser.
    if (std::none_of(group.begin(), group.end(), [raw](const Weak &w) { return Designates(w, raw); }))
        group.push_back(p);
}

void KRCParticipantList::RemoveVirtualParticipantsMap(const Ptr &p) {
    if (!p->isMultiStreamVideoUser) return;
    // The group is found from the parent the record names now, so this has to run before a new
    // parentUserID is written. A group that loses its last member stays in the map, empty, until
    // CleanUp.
    auto &group = m_virtualParticipantsMap[UserKey(p->parentUserID)];
    const KRCParticipant *raw = p.get();
    auto it = std::find_if(group.begin(), group.end(), [raw](const Weak &w) { return Designates(w, raw); });
    if (it != group.end()) group.erase(it);
}

// Erasing a record from the vector moves all those after it, so a leave just counts the record
// here and EraseTaken removes the leavers in one pass. Until then m_participants still holds them,
// and that keeps their addresses, the keys of m_taken, from being used again.
KRCParticipantList::Ptr KRCParticipantList::TakePresent(Ptr p) {
    ++m_taken[p.get()];
    return p;
}

// The records keep the order they were added in. A record taken n times goes n times, its first places first: a
// record that came back in the batch was appended after the place it left.
void KRCParticipantList::EraseTaken() {
    if (m_taken.empty()) return;
    auto kept = m_participants.begin();
    for (auto it = m_participants.begin(); it != m_participants.end(); ++it) {
        const auto taken = m_taken.find(it->get());
        if (taken != m_taken.end()) {
            // Example: A leaves and returns within a batch, so the records read A, B, A with A
            // taken once. The first A uses up the count and goes, its entry is erased, and the
            // second A is kept, which leaves B, A.
            if (--taken->second == 0) m_taken.erase(taken);
            continue;
        }
        // Nothing moves until the first gap, which also avoids moving a pointer onto itself.
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    m_participants.erase(kept, m_participants.end());
    m_taken.clear();
}

void KRCParticipantList::_AddParticipant(Ptr p) {
    if (!p) return;
    // The vector is what keeps the record alive; the indexes filled next hold it weakly.
    m_participants.push_back(p);
    UpdateParticipantsMaps(p);
}

// The left records keep the order they left in: those after the one that comes back move up a place.
void KRCParticipantList::MoveLeftParticipantBackByUniqueID(uint64_t uniqueUserID) {
    // This local pointer keeps the record alive between its removal from the left records and its
    // return to the present ones.
    const Ptr p = LeftByUniqueUserID(uniqueUserID);
    if (!p) return;
    auto it = std::find(m_leftParticipants.begin(), m_leftParticipants.end(), p);
    if (it != m_leftParticipants.end()) {
        // m_leftBeforeBatch counts the records at the front of the left list that
        // LetGoOfOldestLeft may drop, so it falls when one of them goes. With a count of 3, taking
        // out position 1 makes it 2, while taking out position 4 leaves it at 3.
        if (static_cast<size_t>(it - m_leftParticipants.begin()) < m_leftBeforeBatch) --m_leftBeforeBatch;
        m_leftParticipants.erase(it);
    }
    RemoveID2ParticipantsMap(p, m_leftID2ParticipantsMap);
    RemoveUniqueID2ParticipantsMap(p, m_leftUniqueID2ParticipantsMap);
    RemoveGUID2ParticipantsMap(p, m_leftGUID2ParticipantsMap);
    _AddParticipant(p);
}

void KRCParticipantList::PostOnRoom(KRCNotification *notification) const { PostOnRoomCenter(m_roomID, notification); }

bool KRCParticipantList::_IsSpeakerTagChanged(std::weak_ptr<KRCParticipant> stored,
                                              const KRCParticipant &record) const {
    const Ptr p = stored.lock();
    return p && IsSpeakerTagChanged(*p, record);
}

void KRCParticipantList::_UpdateParticipant(Ptr stored, const KRCParticipant &record) {
    if (!stored) return;
    // Which list this is matters only to a change that is announced, and it takes the helper's look-ups: the
    // changes are seen first (most updates change neither tags nor name).
    const bool tagsChanged = _IsSpeakerTagChanged(stored, record);
    // Both comparisons need the stored record as it was, so they come before it is overwritten
    // further down.
    const bool nameChanged = stored->name != record.name;
    if ((tagsChanged || nameChanged) && (IsCurrentConfPList() || IsMasterConfPList())) {
        if (tagsChanged) {
            // Posted before the record is written: a receiver that reads the list during the post
            // still gets the old record, and the new one comes with the notification. The old
            // value sent is an empty record, not the previous state.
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
    // id, GUID or other key; the stored record still holds those keys here, which the removal steps work under.
    const KRCParticipant &old = *stored;
    // Keys are compared, not ids: a change from 5120 to 5123 stays under key 5 and needs no
    // removal.
    if (UserKey(old.id) != UserKey(record.id)) {
        RemoveID2ParticipantsMap(stored, m_ID2ParticipantsMap);
        RemoveID2ParticipantsMap(stored, m_inMeetingID2ParticipantsMap);
        RemoveID2ParticipantsMap(stored, m_silentModeID2ParticipantsMap);
    }
    if (old.uniqueUserID != record.uniqueUserID) {
        RemoveUniqueID2ParticipantsMap(stored, m_UniqueID2ParticipantsMap);
        RemoveUniqueID2ParticipantsMap(stored, m_inMeetingUniqueID2ParticipantsMap);
        RemoveUniqueID2ParticipantsMap(stored, m_silentModeUniqueID2ParticipantsMap);
    }
    if (old.userGUID != record.userGUID) RemoveGUID2ParticipantsMap(stored, m_GUID2ParticipantsMap);
    if (old.confUserID != record.confUserID) RemoveConfUserID2ParticipantsMap(stored, m_ConfUserID2ParticipantsMap);
    if (old.uniqueJoinIndex != record.uniqueJoinIndex)
        RemoveUniqueJoinIndex2ParticipantsMap(stored, m_UniqueJoinIndex2ParticipantsMap);
    if (old.attendeeJid != record.attendeeJid) RemoveAttendeeJid2ParticipantsMap(stored, m_AttendeeJid2ParticipantsMap);
    // A stream leaves its group when it stops being one or gets a parent with another key.
    // Otherwise its place in the group is kept, as the update below would not add it twice.
    if (old.isMultiStreamVideoUser &&
        (!record.isMultiStreamVideoUser || UserKey(old.parentUserID) != UserKey(record.parentUserID)))
        RemoveVirtualParticipantsMap(stored);
    *stored = record;
    // Enters the record under its new keys, moves it between the in-meeting and silent indexes if
    // that flag changed, and puts it first among those who share its GUID or confUserID.
    UpdateParticipantsMaps(stored);
}

void KRCParticipantList::_ChangeHostTo(std::weak_ptr<KRCParticipant> candidate) {
    // m_host remembers who holds the role, so the flag can be taken from that participant without
    // a walk through the records. An empty candidate, or the one who is host already, changes
    // nothing.
    const Ptr current = m_host.lock();
    const Ptr p = candidate.lock();
    if (!p || p == current) return;
    if (current) current->isHost = 0;
    p->isHost = 1;
    m_host = p;
}

void KRCParticipantList::AddParticipant(const KRCParticipant &record) {
    LogIdentity("AddParticipant", record);
    // A second join under the same identity leaves the stored record as it is; newer details have
    // to come through UpdateParticipant.
    if (_FindParticipant(record)) {
        KRC_LOG(2) << m_logTag.str() << " Already exist participant"
                   << " ";
        return;
    }
    Ptr stored = _FindParticipantOnlyInKbLPL(record);
    if (stored) {
        // The record comes back with its old keys and with hasLeft set. The update that follows
        // overwrites it and moves its index entries from the old keys to the new ones, so the
        // order of the two calls matters.
        MoveLeftParticipantBackByUniqueID(stored->uniqueUserID);
        _UpdateParticipant(stored, record);
    } else {
        stored = std::make_shared<KRCParticipant>(record);
        _AddParticipant(stored);
    }
    // The roles are taken from the stored record, not from the caller's: m_host and m_myself hold
    // it weakly and need one that the list keeps.
    if (stored->isHost) _ChangeHostTo(stored);
    if (stored->isMySelf) m_myself = stored;
}

void KRCParticipantList::AddParticipantFromParticipantList(const std::vector<KRCParticipant> &participants) {
    for (const KRCParticipant &record : participants)
        AddParticipant(record);
}

void KRCParticipantList::ReserveFor(int64_t participants) {
    if (participants <= 0) return;
    // The cap bounds the memory that a large count can claim ahead of the records. More
    // participants than that still fit, and the vector and the tables then grow as they come.
    const auto n = static_cast<size_t>(std::min(participants, kMostReservedFor));
    if (m_participants.capacity() < n) m_participants.reserve(n);
    ReserveIndex(m_ID2ParticipantsMap, n);
    ReserveIndex(m_UniqueID2ParticipantsMap, n);
    ReserveIndex(m_GUID2ParticipantsMap, n);
    ReserveIndex(m_ConfUserID2ParticipantsMap, n);
    ReserveIndex(m_UniqueJoinIndex2ParticipantsMap, n);
    ReserveIndex(m_AttendeeJid2ParticipantsMap, n);
    // The indexes of just one mode are used for people in the meeting, so the mode has to be set
    // before this call for the right one to get its room.
    if (m_isKbMode)
        ReserveIndex(m_inMeetingUniqueID2ParticipantsMap, n);
    else
        ReserveIndex(m_inMeetingID2ParticipantsMap, n);
}

int KRCParticipantList::AddLeftParticipant(const KRCParticipant &record) {
    LogIdentity("AddLeftParticipant", record);
    const Batch batch(*this);
    Ptr p;
    if (Ptr found = _FindParticipant(record)) {
        // The record may live on in the left list, where m_myself would go on designating it and
        // the role queries would answer from a participant who is gone.
        if (Designates(m_myself, found.get())) m_myself.reset();
        p = TakePresent(found);
        // Each removal works from the keys in the record, so all of them have to come before it is
        // overwritten with the leave's data below.
        RemoveID2ParticipantsMap(found, m_ID2ParticipantsMap);
        RemoveUniqueID2ParticipantsMap(found, m_UniqueID2ParticipantsMap);
        RemoveGUID2ParticipantsMap(found, m_GUID2ParticipantsMap);
        RemoveConfUserID2ParticipantsMap(found, m_ConfUserID2ParticipantsMap);
        RemoveUniqueJoinIndex2ParticipantsMap(found, m_UniqueJoinIndex2ParticipantsMap);
        RemoveAttendeeJid2ParticipantsMap(found, m_AttendeeJid2ParticipantsMap);
        RemoveInMeetingParticipantsMap(found);
        RemoveVirtualParticipantsMap(found);
        // Has to go before the count is taken: p and the entry in m_participants then make the 2
        // that is tested for.
        found.reset();
        // A record that the left list will not take (its key is there already, or it has none) and that nobody else
        // holds is dropped unseen: it is not written first. Until the batch closes the present records hold it too.
        if (p.use_count() == 2 && RefusedByLeftList(record)) return 1;
        *p = record;
    } else {
        // Somebody whose join was not seen is still entered among those who left.
        p = std::make_shared<KRCParticipant>(record);
    }
    // Set after the record has been copied, as the copy would overwrite it.
    p->hasLeft = 1;
    _AddLeftParticipant(std::move(p));
    return 1;
}

void KRCParticipantList::AddLeftParticipantFromParticipantList(const std::vector<KRCParticipant> &participants) {
    // One batch spans the whole page, so its leavers are taken out of the present records
    // together.
    const Batch batch(*this);
    for (const KRCParticipant &p : participants)
        AddLeftParticipant(p);
}

bool KRCParticipantList::RefusedByLeftList(const KRCParticipant &record) const {
    // The first leave of an identity stays; a repeated one is logged and turned down, so a page
    // that arrives twice does not double the left list.
    if (_FindLeftParticipant(record)) {
        KRC_LOG_OBJ(4, this, "_AddLeftParticipant") << m_logTag.str() << " has find in left list"
                                                    << " ";
        return true;
    }
    // In the mode keyed by user id the id itself is tested, not its key: id 0 is refused, while id
    // 7 is accepted although its key is 0.
    if ((m_isKbMode ? record.uniqueUserID : static_cast<uint64_t>(record.id)) == 0) {
        KRC_LOG_OBJ(4, this, "_AddLeftParticipant") << m_logTag.str() << "invalid user index"
                                                    << " ";
        return true;
    }
    return false;
}

void KRCParticipantList::_AddLeftParticipant(Ptr p) {
    if (!p || RefusedByLeftList(*p)) return;
    // Erasing at the front moves all the rest, so old records go in lots and not one at each
    // leave. Were the constants 100 and 20, a leave that finds 120 records would drop the oldest
    // 20, or 15 if just 15 of them were there before the batch, since those of the batch itself
    // are spared.
    if (m_leftParticipants.size() >= kMostLeftParticipants + kLeftLetGoAtOnce && m_leftBeforeBatch != 0)
        LetGoOfOldestLeft(std::min(m_leftParticipants.size() - kMostLeftParticipants, m_leftBeforeBatch));
    UpdateUniqueID2ParticipantsMap(p, m_leftUniqueID2ParticipantsMap);
    UpdateID2ParticipantsMap(p, m_leftID2ParticipantsMap);
    UpdateGUID2ParticipantsMap(p, m_leftGUID2ParticipantsMap);
    // Comes last because the move empties p, which the three index updates still need.
    m_leftParticipants.push_back(std::move(p));
}

// The records go out of the left indexes first (no present index holds a left record: a participant leaves the
// present indexes when it leaves), then out of the list; those that stay move up, in their order.
void KRCParticipantList::LetGoOfOldestLeft(size_t count) {
    count = std::min(count, m_leftParticipants.size());
    for (size_t i = 0; i < count; ++i) {
        const Ptr &p = m_leftParticipants[i];
        RemoveID2ParticipantsMap(p, m_leftID2ParticipantsMap);
        RemoveUniqueID2ParticipantsMap(p, m_leftUniqueID2ParticipantsMap);
        RemoveGUID2ParticipantsMap(p, m_leftGUID2ParticipantsMap);
    }
    m_leftParticipants.erase(m_leftParticipants.begin(),
                             m_leftParticipants.begin() + static_cast<std::ptrdiff_t>(count));
    // The records dropped are the front ones, which m_leftBeforeBatch counts, so it falls with
    // them. The minimum keeps the unsigned value from wrapping below zero.
    m_leftBeforeBatch -= std::min(count, m_leftBeforeBatch);
    KRC_LOG(2) << m_logTag.str() << " keeps the " << m_leftParticipants.size() << " participants who left last, "
               << count << " who left before them let go ";
}

KRCParticipant *KRCParticipantList::UpdateParticipant(const KRCParticipant &record) {
    LogIdentity("UpdateParticipant", record);
    // An update does not add anybody: a participant who is not present is logged and the caller
    // gets null.
    const Ptr found = _FindParticipant(record);
    if (!found) {
        KRC_LOG(4) << m_logTag.str() << " Not found participant"
                   << " ";
        return nullptr;
    }
    _UpdateParticipant(found, record);
    // Read after the update, so it is the new record's flag that decides whether the role moves.
    if (found->isHost) _ChangeHostTo(found);
    return found.get();
}

void KRCParticipantList::ChangeHostTo(const KRCParticipant &record) {
    if (const Ptr found = _FindParticipant(record)) _ChangeHostTo(found);
}

int KRCParticipantList::UpdateUserHostStatus(int userId, int) {
    const Ptr p = PresentByUserId(userId);
    if (!p) return 0;
    _ChangeHostTo(p);
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserAudioStatus(int userId, KRCAudioStatus status) {
    // Like the other status setters, this writes into the stored record directly: no index is
    // keyed by a status, so none has to follow. The change is counted but not announced until
    // TriggerKVO is called with a nonzero flag. The result is 0 when nobody present has the id.
    const Ptr p = PresentByUserId(userId);
    if (!p) return 0;
    p->audioStatus = std::move(status);
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserVideoStatus(int userId, KRCVideoStatus status) {
    const Ptr p = PresentByUserId(userId);
    if (!p) return 0;
    p->videoStatus = std::move(status);
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserCameraControlStatus(int userId, KRCCameraControlStatus status) {
    const Ptr p = PresentByUserId(userId);
    if (!p) return 0;
    p->cameraControlStatus = std::move(status);
    CountChange();
    return 1;
}

int KRCParticipantList::UpdateUserRecordingStatus(int userId, int canRecord, int isRecording, int recordingDisabled) {
    const Ptr p = PresentByUserId(userId);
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
    // The list falls back to being keyed by user id, so the mode has to be set again before the
    // next load.
    m_isKbMode = 0;
    m_loaded = false;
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
    // The indexes, m_host and m_myself hold weakly, so at this point a record is expected to have
    // its vector as its one holder. A higher count is logged, and a record held elsewhere outlives
    // the list. This must run before the vectors are cleared.
    for (const auto *records : {&m_participants, &m_leftParticipants})
        for (const Ptr &p : *records)
            if (p && p.use_count() > 1)
                KRC_LOG(4) << "[LifeCycle] unexpected participant use_count = " << p.use_count()
                           << ", participant: " << *p << " ";
    // The keys are bare addresses. Once the records are freed, a new one may get the address of an
    // old one, and a count left here would then have it erased.
    m_taken.clear();
    m_participants.clear();
    m_leftParticipants.clear();
    // The count refers to places in the left list, which is empty now. m_changeCount is not reset
    // here, so changes counted before the clean-up are still announced by the next TriggerKVO that
    // posts.
    m_leftBeforeBatch = 0;
}

void KRCParticipantList::CountChange() { ++m_changeCount; }

void KRCParticipantList::TriggerKVO(int flag) {
    // Flag 0 notes a change and posts nothing; another flag posts if something was noted. Three
    // calls with 0 followed by one with 1 give a single round, and a further call with 1 gives
    // none.
    if (flag == 0) {
        CountChange();
        return;
    }
    if (m_changeCount == 0) return;
    KRCNotification listChanged(m_kvoName);
    PostOnRoom(&listChanged);
    // The list's own notification goes first, then those for its roles. A list that is both the
    // current and the master one posts all three.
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
