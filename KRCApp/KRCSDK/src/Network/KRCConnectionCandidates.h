#pragma once
// The order in which the connection channel tries a room's direct addresses, once the room's certificate
// fingerprint decoded (without it, the primary address is the only candidate). Internal to the channel; kept
// apart so that the ordering is one function of the addresses alone.

#include <vector>

#include <pmx/CStringT.h>

namespace KRC::detail {

// The candidates from the primary address and the room's TLS addresses (the alternates): first the first TLS address
// whose host is the primary's host, then the other TLS addresses of the primary's family (IPv6 when the primary's host
// holds a ":"), then the rest, each group in the order given; the primary address last.
std::vector<Pmx::CStringT<char>> OrderKRAddressCandidates(const Pmx::CStringT<char> &primary,
                                                          std::vector<Pmx::CStringT<char>> alternates);

} // namespace KRC::detail
