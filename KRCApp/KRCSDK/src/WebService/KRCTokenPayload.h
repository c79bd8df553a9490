#pragma once
// The lifetime a sign-in token states in its payload: the part between its first two dots, in base64 as the
// web-service module decodes it, a JSON object whose "exp" - "iat" is the lifetime in seconds.

#include <cstddef>
#include <cstdint>

#include <pmx/CStringT.h>
#include <webservice/ITXWebServiceAPI.h>

namespace KRC::token_payload {

enum class Outcome { Missing, Undecodable, Unreadable, Read };

// lifetime is set only for Read (a lifetime beyond a century either way is Unreadable); payloadLength is the
// length of the payload's text.
Outcome ReadLifetime(TX_webservice::ITXWebServiceAPI &api, const Pmx::CStringT<char> &token, int64_t &lifetime,
                     size_t &payloadLength);

} // namespace KRC::token_payload
