#pragma once
// What every participant list of a room's meeting answers: its enumerations (raw copies and filtered weak ones), the
// lookups by each key a participant is known by, the room's own participant and the host, the counts and the smart
// tags. The list that holds the records, and changes them, is KRCParticipantList.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCParticipantRecords.h"

namespace KRC {

// A filter of the enumerations: (keying mode, candidate) -> non-zero to accept.
using KRCParticipantFilter = std::function<int(int, std::weak_ptr<KRCParticipant>)>;

class IKRCParticipantList {
public:
    virtual ~IKRCParticipantList() = default;

    // Raw copies of the enumerations below, without a filter; out is cleared first.
    virtual int GetAllParticipantsInMeeting(std::vector<KRCParticipant *> &out) = 0;
    virtual int GetParticipantsInMeeting(std::vector<KRCParticipant *> &out) = 0;
    virtual int GetParticipantsInSilentMode(std::vector<KRCParticipant *> &out) = 0;
    virtual int GetParticipantsLeftMeeting(std::vector<KRCParticipant *> &out) = 0;
    virtual std::vector<KRCParticipant *> VirtualParticipantsForUser(int userId) = 0;

    // Lookups; a zero key or an empty text finds nothing. User ids match on userId >> 10.
    virtual KRCParticipant *ParticipantByUserId(int userId) const = 0;
    virtual KRCParticipant *ParticipantByUniqueUserID(uint64_t uniqueUserID) const = 0;
    virtual KRCParticipant *ParticipantByUserGUID(const Pmx::CStringT<char> &guid) const = 0;
    virtual KRCParticipant *ParticipantByConfUserID(const Pmx::CStringT<char> &confUserID) const = 0;
    virtual KRCParticipant *ParticipantByUniqueJoinIndex(int index) const = 0;
    virtual KRCParticipant *ParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const = 0;
    virtual KRCParticipant *LeftParticipantByUserId(int userId) const = 0;
    virtual KRCParticipant *LeftParticipantByUniqueUserID(uint64_t uniqueUserID) const = 0;
    virtual KRCParticipant *LeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const = 0;

    // Roles; 0 (or null) while the room itself is not in the list.
    virtual KRCParticipant *Host() const = 0;
    virtual KRCParticipant *Myself() const = 0;
    virtual int AmIHost() const = 0;
    virtual int AmICohost() const = 0;
    virtual int AmIHostOrCohost() const = 0;
    virtual int AmIGuest() const = 0;
    virtual int AmIAccountAdmin() const = 0;
    virtual int CanLowerAllHands() const = 0;
    virtual int HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) const = 0;

    // Counts of the present participants of the current keying mode.
    virtual int ParticipantCount() const = 0;
    virtual int ParticipantCountInSilentMode() const = 0;
    virtual Pmx::OptionalField<KRCParticipantCount> GetTotalUserCountForDisplay() const = 0;

    virtual const KRCSmartTagUser *GetSmartNameTagUserByUserId(int userId, int tagID) const = 0;
    virtual const KRCSmartTagUser *GetSmartSpeakerTagByUserId(int userId, unsigned int tagID) const = 0;
    virtual const KRCSmartTagUser *GetSmartSpeakerTagByAttendeeJid(const Pmx::CStringT<char> &jid,
                                                                   unsigned int tagID) const = 0;

    // Filtered enumerations: append the accepted participants to out.
    virtual void GetAllParticipants(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                    const KRCParticipantFilter &filter) = 0;
    virtual void GetParticipantsInMeeting(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                          const KRCParticipantFilter &filter) = 0;
    virtual void GetParticipantsInSilentMode(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                             const KRCParticipantFilter &filter) = 0;
    virtual void GetParticipantsLeftMeeting(std::vector<std::weak_ptr<KRCParticipant>> &out,
                                            const KRCParticipantFilter &filter) = 0;
    // The participants whose user ids without their low 10 bits are among keys, present (or, with left, among those
    // who left), appended to out each once: what the enumeration above (or the left one) with a filter on those keys
    // gives, found through the indexes rather than by a walk of the whole list. Present ones come in the order of
    // keys, those who left in the order they left.
    virtual void ParticipantsWithUserKeys(std::vector<std::weak_ptr<KRCParticipant>> &out, const std::vector<int> &keys,
                                          bool left) = 0;
    virtual void VirtualParticipantsForUser(std::vector<std::weak_ptr<KRCParticipant>> &out, int userId,
                                            const KRCParticipantFilter &filter) = 0;

    // The lookups above as weak pointers, for a caller that keeps them across changes of the list.
    virtual std::weak_ptr<KRCParticipant> SafeParticipantByUserId(int userId) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeParticipantByUniqueUserID(uint64_t uniqueUserID) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeParticipantByUserGUID(const Pmx::CStringT<char> &guid) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeParticipantByConfUserID(const Pmx::CStringT<char> &confUserID) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeParticipantByUniqueJoinIndex(int index) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeParticipantByAttendeeJid(const Pmx::CStringT<char> &jid) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeLeftParticipantByUserId(int userId) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeLeftParticipantByUniqueUserID(uint64_t uniqueUserID) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeLeftParticipantByUserGUID(const Pmx::CStringT<char> &guid) const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeHost() const = 0;
    virtual std::weak_ptr<KRCParticipant> SafeMyself() const = 0;
};

} // namespace KRC
