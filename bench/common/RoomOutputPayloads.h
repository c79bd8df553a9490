#pragma once
// The room's output notifications the benchmarks feed through the core: an HWIO device list, an NDI
// usage notification and a Dante (network audio) connection update, sized by the caller, as a room
// sends them in the clear over the broker; the receiving of one such message; and the bare protobuf parse
// that every benchmark of them measures its floor against.

#include <benchmark/benchmark.h>

#include <string>

#include "KaloPresence/kalobox_control.pb.h"

namespace KRC {
class KRCKaloRoomsService;
}

namespace benchpayloads {

namespace kp = us::kalo::kalopresence;

// One PCIe card with `outputs` SDI output channels, each assigned to a user with mixed-minus audio,
// a 1080p30 configuration and three supported formats.
kp::KaloPresenceMessage HwioList(int outputs);
// NDI enabled in the meeting with `outputs` pinned sources numbered from 1 (users, shares and
// galleries in turn; galleries with a 3x3 grid).
kp::KaloPresenceMessage NdiUsage(int outputs);
// `channels` connected mono transmit channels, each carrying one user's audio.
kp::KaloPresenceMessage DanteUpdate(int channels);

// Tells the session of its room as a room paired over the broker is, once verified: the room speaks in the clear
// there, so what the link hands over is routed as it is.
void PairOverBroker(KRC::KRCKaloRoomsService &session);
// Hands one received message to the session as the link does (its receive decodes, routes and converts it).
void Route(KRC::KRCKaloRoomsService &session, const std::string &wire);

// The floor: parsing the same bytes into a fresh envelope, nothing else (its processor time measured as
// ProcessCpu.h's Meter measures the paths).
void BareParse(benchmark::State &state, const std::string &wire);

} // namespace benchpayloads
