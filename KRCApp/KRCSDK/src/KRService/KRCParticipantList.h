#pragma once
// The participants of one list of a room's meeting: who is present (in the meeting or in silent
// mode), who has left, which participant is the room itself and which is the host. Records are
// owned by the list and reached through hash indexes; callers get raw pointers (valid until the
// record leaves the list) or weak pointers. Changes are counted and announced in batches by
// TriggerKVO(1), which the room session calls from its timer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCParticipantList.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCCameraControlStatus.h"
#include "Util/KRCNotification.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

class KRCKaloRoomsService;

// Accepts every live participant.
int WithoutFilter(int isKbMode, std::weak_ptr<KRCParticipant> candidate);
// Accepts real participants only: no video-stream stand-ins, and in KB mode only those whose
// key-based crypto authentication has succeeded.
int Filter4ValidReal(int isKbMode, std::weak_ptr<KRCParticipant> candidate);
// Clears out and appends the live participants of in, in order.
void ConvertWeakToRaw(std::vector<KRCParticipant *> &out, const std::vector<std::weak_ptr<KRCParticipant>> &in);
void ConvertWeakToRaw(std::vector<const KRCParticipant *> &out, const std::vector<std::weak_ptr<KRCParticipant>> &in);

// The only participant list there is: its callers reach it as itself, and the calls need no virtual dispatch.
class KRCParticipantList final : public IKRCParticipantList {
public:
    KRCParticipantList(const Pmx::CStringT<char> &roomID, const std::string &kvoName,
                       KRCKaloRoomsService *roomsService);
    ~KRCParticipantList() override;
    KRCParticipantList(const KRCParticipantList &) = delete;
    KRCParticipantList &operator=(const KRCParticipantList &) = delete;

    const Pmx::CStringT<char> &GetLogTag() const { return m_logTag; }

    // Enumerations. The raw forms clear out; the filtered forms append to out.
    int GetAllParticipantsInMeeting(std::vector<KRCParticipant *> &out) override;
    int GetParticipantsInMeeting(std::vector<KRCParticipant *> &out) override;
    int GetParticipantsInSilentMode(std::vector<KRCParticipant *> &out) override;
    int GetParticipantsLeftMeeting(std::vector<KRCParticipant *> &out) override;
    std::vector<KRCParticipant *> VirtualParticipantsForUser(int userId) override;
    void GetAllParticipants(std::vector<std::weak_ptr<KRCParticipant>> &out,
                            const KRCParticipantFilter &filter) override;
    void GetParticipantsInMeeting(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                  const KRCParticipantFilter &filter) override;
    void GetParticipantsInSilentMode(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                     const KRCParticipantFilter &filter) override;
    void GetParticipantsLeftMeeting(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                    const KRCParticipantFilter &filter) override;
    void VirtualParticipantsForUser(std::vector<std::weak_ptr<KRCParticipant>> &out, int userId,
                                    const KRCParticipantFilter &filter) override;
    void ParticipantsWithUserKeys(std::vector<std::weak_ptr<KRCParticipant>> &out, const std::vector<int> &keys,
                                  bool left) override;

    // Lookups; a zero key or an empty text finds nothing. User IDs match on userId >> 10.
    KRCParticipant *ParticipantByUserId(int userId) const override { return PresentByUserId(userId).get(); }
    KRCParticipant *ParticipantByUniqueUserID(uint64_t id) const override { return PresentByUniqueUserID(id).get(); }
    KRCParticipant *ParticipantByUserGUID(const Pmx::CStringT<char> &guid) const override;
    KRCParticipant *ParticipantByConfUserID(const Pmx::CStringT<char> &id) const override;
    KRCParticipant *ParticipantByUniqueJoinIndex(int index) const override {
        return PresentByUniqueJoinIndex(index).get();
    }
    KRCParticipant *ParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const override;
    KRCParticipant *LeftParticipantByUserId(int userId) const override { return LeftByUserId(userId).get(); }
    KRCParticipant *LeftParticipantByUniqueUserID(uint64_t id) const override { return LeftByUniqueUserID(id).get(); }
    KRCParticipant *LeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const override;
    std::weak_ptr<KRCParticipant> SafeParticipantByUserId(int userId) const override;
    std::weak_ptr<KRCParticipant> SafeParticipantByUniqueUserID(uint64_t id) const override;
    std::weak_ptr<KRCParticipant> SafeParticipantByUserGUID(const Pmx::CStringT<char> &guid) const override;
    std::weak_ptr<KRCParticipant> SafeParticipantByConfUserID(const Pmx::CStringT<char> &id) const override;
    std::weak_ptr<KRCParticipant> SafeParticipantByUniqueJoinIndex(int index) const override;
    std::weak_ptr<KRCParticipant> SafeParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const override;
    std::weak_ptr<KRCParticipant> SafeLeftParticipantByUserId(int userId) const override;
    std::weak_ptr<KRCParticipant> SafeLeftParticipantByUniqueUserID(uint64_t id) const override;
    std::weak_ptr<KRCParticipant> SafeLeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const override;

    // Roles.
    KRCParticipant *Host() const override { return m_host.lock().get(); }
    KRCParticipant *Myself() const override { return m_myself.lock().get(); }
    std::weak_ptr<KRCParticipant> SafeHost() const override { return m_host; }
    std::weak_ptr<KRCParticipant> SafeMyself() const override { return m_myself; }
    int AmIHost() const override;
    int AmICohost() const override;
    int AmIHostOrCohost() const override;
    int AmIGuest() const override;
    int AmIAccountAdmin() const override;
    int CanLowerAllHands() const override;
    int HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) const override;

    // Counts of the present participants of the current keying mode.
    int ParticipantCount() const override;
    int ParticipantCountInSilentMode() const override;
    Pmx::OptionalField<KRCParticipantCount> GetTotalUserCountForDisplay() const override {
        return m_totalUserCountForDisplay;
    }
    void SetTotalUserCountForDisplay(Pmx::OptionalField<KRCParticipantCount> count) {
        m_totalUserCountForDisplay = count;
    }

    const KRCSmartTagUser *GetSmartNameTagUserByUserId(int userId, int tagID) const override;
    const KRCSmartTagUser *GetSmartSpeakerTagByUserId(int userId, unsigned int tagID) const override;
    const KRCSmartTagUser *GetSmartSpeakerTagByAttendeeJid(const Pmx::CStringT<char> &jid,
                                                           unsigned int tagID) const override;

    // Whether the participant helper names this list the current or the master conference list;
    // 0 while the room session has no participant helper.
    int IsCurrentConfPList() const;
    int IsMasterConfPList() const;

    // Who an entry is to this list in its keying mode: by unique user id in KB mode, else by the user id above its
    // low 10 bits (the user; the low bits name one of its devices or streams). Entries of one key are one
    // participant; 0: an entry the list counts as nobody (no unique user id, or a user id below 1024).
    uint64_t IdentityKey(const KRCParticipant &participant) const;

    // Changes.
    void AddParticipant(const KRCParticipant &participant);
    void AddParticipantFromParticipantList(const std::vector<KRCParticipant> &participants);
    // Makes room in the present records and their indexes for a meeting of this many, so that a load of its pages
    // does not regrow them on the way (never more than kMostReservedFor; a larger meeting's indexes grow past it as
    // they fill). Nothing shrinks.
    void ReserveFor(int64_t participants);
    int AddLeftParticipant(const KRCParticipant &participant);
    void AddLeftParticipantFromParticipantList(const std::vector<KRCParticipant> &participants);
    // The changes of one room message applied together: while a batch is open, the records of those who leave go out
    // of the indexes at once and out of the present records in one pass when it closes (a leave searched and erased
    // one by one cost the whole list for each leaver). Those who stay keep their order, as if each had gone on its
    // own; nothing reads the present records while a batch is open. Batches nest; the outermost one closes them.
    class Batch {
    public:
        explicit Batch(KRCParticipantList &list) : m_list(list) {
            if (m_list.m_openBatches++ == 0) m_list.m_leftBeforeBatch = m_list.m_leftParticipants.size();
        }
        ~Batch() {
            if (--m_list.m_openBatches == 0) m_list.EraseTaken();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        KRCParticipantList &m_list;
    };
    KRCParticipant *UpdateParticipant(const KRCParticipant &participant);
    void ChangeHostTo(const KRCParticipant &participant);
    int UpdateUserHostStatus(int userId, int ignored);
    int UpdateUserAudioStatus(int userId, KRCAudioStatus status);
    int UpdateUserVideoStatus(int userId, KRCVideoStatus status);
    int UpdateUserCameraControlStatus(int userId, KRCCameraControlStatus status);
    int UpdateUserRecordingStatus(int userId, int canRecord, int isRecording, int recordingDisabled);
    void CleanUp();
    // Whether a page of the room's list (or the room's word that nobody is there) was applied since the last
    // clean-up: an empty list that is loaded takes the changes that come, one that is not waits for its load.
    bool IsLoaded() const { return m_loaded; }
    void MarkLoaded() { m_loaded = true; }
    void RemoveAllParticipants() { CleanUp(); }
    // flag 0 counts a change; a non-zero flag announces pending changes once.
    void TriggerKVO(int flag);
    // Changes wait to be announced.
    bool HasPendingChanges() const { return m_changeCount != 0; }

    // The participants who left that the list keeps: the last ones, as many as a large meeting holds. What needs a
    // left record needs it soon after the leave (the leave's own notice, a repeated leave dropped, a return in KB
    // mode that takes its record back); kept for a whole meeting, they grew with its age (a record is about 1 KB).
    // Once kLeftLetGoAtOnce more have left, the oldest go together down to kMostLeftParticipants, so a leave moves the
    // records that stay only now and then. Those who left in the batch that is open are never let go: the change's
    // own notice reads them after it (a room message may name more leavers than the bound), so the list keeps at
    // most kMostLeftParticipants + kLeftLetGoAtOnce and the leavers of the last batch, never more than the meeting
    // held. They all go with the list, at the meeting's end.
    static constexpr size_t kMostLeftParticipants = 1000;
    static constexpr size_t kLeftLetGoAtOnce = kMostLeftParticipants / 4;
    // The most a count the room announces reserves: memory ahead of the people is not given for any number it says.
    static constexpr int64_t kMostReservedFor = 20000;

private:
    using Ptr = std::shared_ptr<KRCParticipant>;
    using Weak = std::weak_ptr<KRCParticipant>;
    // Every index holds weak pointers: the records are owned by m_participants and m_leftParticipants alone. The
    // GUID and conference user id indexes hold several participants per text (the most recently indexed first), the
    // attendee JID one the last participant indexed.
    using IntIndex = std::unordered_map<int, Weak>;
    using U64Index = std::unordered_map<uint64_t, Weak>;
    using JidIndex = std::unordered_map<Pmx::CStringT<char>, Weak>;
    using GuidIndex = std::unordered_multimap<Pmx::CStringT<char>, Weak>;
    using ConfUserIdIndex = GuidIndex;

    Ptr _FindParticipant(const KRCParticipant &record) const;
    Ptr _FindLeftParticipant(const KRCParticipant &record) const;
    Ptr _FindParticipantOnlyInKbLPL(const KRCParticipant &record) const;
    Ptr PresentByUserId(int userId) const;
    Ptr PresentByUniqueUserID(uint64_t id) const;
    Ptr LeftByUserId(int userId) const;
    Ptr LeftByUniqueUserID(uint64_t id) const;
    Ptr PresentByUniqueJoinIndex(int index) const;
    void MoveLeftParticipantBackByUniqueID(uint64_t uniqueUserID);
    // Appends p to m_participants and indexes it.
    void _AddParticipant(Ptr p);
    // Takes the present record out of m_participants (not out of the indexes), the others keeping their order, and
    // gives its pointer back: when the batch it belongs to closes (m_participants holds it until then).
    Ptr TakePresent(Ptr p);
    // Erases the records taken in the batch that closes, in one pass.
    void EraseTaken();
    void _UpdateParticipant(Ptr stored, const KRCParticipant &record);
    bool _IsSpeakerTagChanged(std::weak_ptr<KRCParticipant> stored, const KRCParticipant &record) const;
    // Whether the left records refuse a record with these keys (one with the same key is there, or the key is zero),
    // with the line that says why.
    bool RefusedByLeftList(const KRCParticipant &record) const;
    void _AddLeftParticipant(Ptr p);
    // Lets the count records that left first go.
    void LetGoOfOldestLeft(size_t count);
    void _ChangeHostTo(std::weak_ptr<KRCParticipant> p);
    void UpdateParticipantsMaps(std::weak_ptr<KRCParticipant> p);
    // One update and one removal step per kind of key, each on the index it is given, so one step serves the
    // present, left, in-meeting and silent-mode indexes of that key. An update lets the entry of p's key designate p
    // (in a group of several, p first); a removal takes out the entries of p's key that designate p, so a participant
    // indexed later under the same key keeps its entry. A zero key or an empty text changes nothing.
    static void UpdateID2ParticipantsMap(const Ptr &p, IntIndex &index);
    static void UpdateUniqueID2ParticipantsMap(const Ptr &p, U64Index &index);
    static void UpdateGUID2ParticipantsMap(const Ptr &p, GuidIndex &index);
    static void UpdateConfUserID2ParticipantsMap(const Ptr &p, ConfUserIdIndex &index);
    static void UpdateUniqueJoinIndex2ParticipantsMap(const Ptr &p, IntIndex &index);
    static void UpdateAttendeeJid2ParticipantsMap(const Ptr &p, JidIndex &index);
    static void RemoveID2ParticipantsMap(const Ptr &p, IntIndex &index);
    static void RemoveUniqueID2ParticipantsMap(const Ptr &p, U64Index &index);
    static void RemoveGUID2ParticipantsMap(const Ptr &p, GuidIndex &index);
    static void RemoveConfUserID2ParticipantsMap(const Ptr &p, ConfUserIdIndex &index);
    static void RemoveUniqueJoinIndex2ParticipantsMap(const Ptr &p, IntIndex &index);
    static void RemoveAttendeeJid2ParticipantsMap(const Ptr &p, JidIndex &index);
    void UpdateInMeetingParticipantsMap(const Ptr &p);
    void RemoveInMeetingParticipantsMap(const Ptr &p);
    void UpdateVirtualParticipantsMap(const Ptr &p);
    void RemoveVirtualParticipantsMap(const Ptr &p);
    void LogIdentity(const char *operation, const KRCParticipant &record) const;
    void PostOnRoom(KRCNotification *notification) const;
    // Counts one change; the session's tick announces the pending changes.
    void CountChange();
    // Appends the entries of index that filter accepts; the line it writes names operation.
    template <typename Index>
    void Enumerate(const char *operation, const Index &index, std::vector<Weak> &out,
                   const KRCParticipantFilter &filter);

    Pmx::CStringT<char> m_roomID;
    KRCKaloRoomsService *m_roomsService;

public:
    // 0: participants are keyed by user ID; non-zero: by unique user ID. The participant helper sets it for the main
    // list and the breakout-room helper for the breakout list, before a full list is loaded.
    int m_isKbMode = 0;

private:
    std::vector<Ptr> m_participants;
    IntIndex m_ID2ParticipantsMap;
    U64Index m_UniqueID2ParticipantsMap;
    IntIndex m_UniqueJoinIndex2ParticipantsMap;
    JidIndex m_AttendeeJid2ParticipantsMap;
    GuidIndex m_GUID2ParticipantsMap;
    ConfUserIdIndex m_ConfUserID2ParticipantsMap;
    std::vector<Ptr> m_leftParticipants;
    IntIndex m_leftID2ParticipantsMap;
    U64Index m_leftUniqueID2ParticipantsMap;
    GuidIndex m_leftGUID2ParticipantsMap;
    IntIndex m_inMeetingID2ParticipantsMap;
    U64Index m_inMeetingUniqueID2ParticipantsMap;
    IntIndex m_silentModeID2ParticipantsMap;
    U64Index m_silentModeUniqueID2ParticipantsMap;
    std::unordered_map<int, std::vector<Weak>> m_virtualParticipantsMap;
    Weak m_myself;
    Weak m_host;
    std::string m_kvoName;
    Pmx::CStringT<char> m_logTag;
    int m_changeCount = 0;
    Pmx::OptionalField<KRCParticipantCount> m_totalUserCountForDisplay;
    // See IsLoaded.
    bool m_loaded = false;
    // The batches open, and the present records taken in them, with how many times each was (a record that leaves,
    // comes back in KB mode and leaves again in one batch is in m_participants twice until it closes).
    int m_openBatches = 0;
    // Of m_leftParticipants, how many (the first ones) left before the outermost open batch: those the bound may let
    // go.
    size_t m_leftBeforeBatch = 0;
    std::unordered_map<const KRCParticipant *, int> m_taken;
};

} // namespace KRC
