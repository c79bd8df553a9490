#pragma once
// The pages each listing of a calendar service follows, by the listing's original request id. Whether there is
// another page is the service's to say: a next-page token (or link) the listing has followed before ends it, and
// so does the page limit, so that a service that always answers "there is more" cannot keep a listing, its
// requests and the events it gathers growing without end.

#include <cstddef>
#include <map>
#include <set>

#include <pmx/CStringT.h>

namespace kalo_calendarapp {

class CalendarPageChains {
public:
    // Pages one listing follows at most.
    static constexpr size_t kMaxPages = 50;

    // Whether the listing may ask for the page of this token: not one it followed already and not beyond the page
    // limit (the refusal is logged under `owner`). Records the token when it may.
    bool MayFollow(const char *owner, const Pmx::CStringT<char> &originalId, const Pmx::CStringT<char> &token);
    // The listing is over: its tokens are forgotten.
    void End(const Pmx::CStringT<char> &originalId) { m_followed.erase(originalId); }
    void Clear() { m_followed.clear(); }

private:
    std::map<Pmx::CStringT<char>, std::set<Pmx::CStringT<char>>> m_followed;
};

} // namespace kalo_calendarapp
