#pragma once
// A contact of the web's directory search as the core posts it: six texts copied in the module
// record's order (its first four texts, then its e-mail and avatar address).

#include <pmx/CStringT.h>

namespace KRC {

struct KRCKaloContact {
    Pmx::CStringT<char> userId;
    Pmx::CStringT<char> jid;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> email;
    Pmx::CStringT<char> avatarUrl;
};

} // namespace KRC
