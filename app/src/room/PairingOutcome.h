#pragma once
// What a failed pairing's result means for the operator: whether the room was not reached, refused this controller,
// or the sign-in service refused it or no longer knows the operator; what the page then says and whether another
// attempt follows by itself.

#include <QString>

#include "room/PairingResult.h"

class PairingOutcome : public PairingResult {
public:
    // Rooms one controller holds over the room service (the SDK's broker connections) at most.
    static constexpr int kServiceRoomLimit = 16;

    // A result read as `kindOf` reads it.
    static PairingOutcome of(int result);
    // The same for a pairing over the room service while the controller holds roomsOverService other rooms over it:
    // the SDK's -1 is then its limit of rooms.
    static PairingOutcome of(int result, int roomsOverService);
    // The same, told whether another room is linked over the room service now: the service then answers this
    // controller, and a room it does not reach is away, not the service.
    static PairingOutcome of(int result, int roomsOverService, bool serviceLinked);
    // A pairing started without a sign-in to hand over.
    static PairingOutcome signedOut() { return PairingOutcome(SignedOut, 0); }

    // What the page says when the room or the room service ended a pairing with `reason` (as the SDK numbers them),
    // with the operator's next step; no attempt follows by itself.
    static QString endedText(int reason);

    Kind kind() const { return m_kind; }
    int result() const { return m_result; }
    // Another attempt follows by itself after a wait; otherwise the pairing stops until the operator acts.
    bool retries() const { return PairingResult::retries(m_kind); }
    // What happened, as a sentence fragment with the result ("the room service could not be reached (error 100)").
    QString what() const;
    // What the operator can do about it, as a sentence.
    QString nextStep() const;

private:
    PairingOutcome(Kind kind, int result) : m_kind(kind), m_result(result) {}
    Kind m_kind;
    int m_result;
    bool m_serviceLinked = false;
};
