#pragma once
// A room's meeting state as the application keeps it: the facade's room entry, the room's NDI model and the NDI
// table's content choices. A room not connected (at pairing, after unpairing) is in none of the three.

enum KR_CONNECTION_STATE {
    KR_NOT_CONNECTED = 0,
    KR_PAIRED_NOT_IN_MEETING = 1,
    KR_IN_WAITING_ROOM = 2,
    KR_IN_MEETING = 3
};
