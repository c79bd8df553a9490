#pragma once
// What the tests read of a room's object that the program itself never asks: the waits of its pairing attempts and
// its Dante device's re-creation.

#include "room/RoomSession.h"

struct RoomSessionTestProbe {
    // The wait before the next attempt (0: none failed since the room last connected).
    static int nextRetryDelayMs(const RoomSession &room) { return room.m_retryDelayMs; }
    // A re-creation with new channel counts waits for the room to report the old device destroyed.
    static bool danteRecreatePending(const RoomSession &room) { return room.m_dante.recreatePending; }
};

using RoomProbe = RoomSessionTestProbe;
