#pragma once
// Directory and chat-presence requests: the room's own presence, contact updates, meetings with
// chat users, the room's contact list and the cloud contact folders.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCContactEnums.h"

namespace KRC {

class KRCRequestContact : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool UpdatePresenceStatus(KRCPresenceType presence, int duration);
    bool UpdateContacts(const std::vector<Pmx::CStringT<char>> &jids);
    bool MeetWithIMUsers(const std::vector<Pmx::CStringT<char>> &jids, int duration,
                         const Pmx::CStringT<char> &meetingNumber);
    // A null pointer leaves its value out.
    bool RequestContactsDynamically(const int *startIndex, const unsigned *numberOfContacts, const int *subscribeOnly,
                                    Pmx::CStringT<char> searchFilter, int searchSIPContact,
                                    const std::vector<Pmx::CStringT<char>> &subscribedJids,
                                    const uint64_t *buddyTypeBits);
    bool DynamicCloudContactListReq(const Pmx::CStringT<char> *searchFilter, const Pmx::CStringT<char> *folderID,
                                    unsigned startIndex, unsigned contactCount, int searchSIPContact);
};

} // namespace KRC
