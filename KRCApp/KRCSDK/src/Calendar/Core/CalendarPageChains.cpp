/*
 * Stops endless paging by remembering, for each original request id, the page tokens already
 * followed.
 */
#include "Calendar/Core/CalendarPageChains.h"

#include <pmx/Logging.h>

namespace kalo_calendarapp {

bool CalendarPageChains::MayFollow(const char *owner, const Pmx::CStringT<char> &originalId,
                                   const Pmx::CStringT<char> &token) {
    std::set<Pmx::CStringT<char>> &followed = m_followed[originalId];
    if (followed.count(token)) {
        PMX_LOG(4) << "[" << owner
                   << "::MayFollowPage] page token seen before, listing stops, original_req_id: " << originalId;
        return false;
    }
    // The first page needs no token, hence the added one: 48 followed tokens give 49 and pass, 49
    // give 50 and are refused.
    if (followed.size() + 1 >= kMaxPages) {
        PMX_LOG(4) << "[" << owner << "::MayFollowPage] page limit " << kMaxPages
                   << " reached, listing stops, original_req_id: " << originalId;
        return false;
    }
    followed.insert(token);
    return true;
}

} // namespace kalo_calendarapp
