#pragma once
// How a failed pairing's result is read: the room not reached, refused by the room or the sign-in service (the web
// service that hands out the room's connection), the sign-in no longer taken, trouble worth another attempt. Plain C++,
// so that tools which pair rooms without the application read a result as the application does.

class PairingResult {
public:
    enum Kind {
        Unreachable,    // the room (or the broker it is reached through) never answered
        RefusedByRoom,  // the room answered and would not take this controller
        RefusedByWeb,   // the sign-in service would not hand out the room's connection
        SignedOut,      // the sign-in service no longer accepts the operator's sign-in
        ServiceTrouble, // the sign-in service failed, was busy or could not be reached: worth another attempt
        LocalSetUp,     // the pairing could not be set up on this computer
        ServiceLimit,   // this controller already holds as many rooms over the room service as it can
    };

    // The SDK's own results: the link to the room or its broker failed or timed out, the room refused or closed the
    // link before it verified this controller, the room did not verify it in time, the room takes no third-party
    // controller.
    static constexpr int kLinkFailed = 100;
    static constexpr int kVerifyRefused = 101;
    static constexpr int kVerifyTimedOut = 102;
    static constexpr int kNoThirdPartyControl = -2;

    // The results come from three places: the SDK's own (above; other negative ones are a local set-up step), the
    // web's HTTP statuses and transport codes (below 100), and the web's own result codes.
    static constexpr Kind kindOf(int result) {
        if (result == kLinkFailed || result == kVerifyTimedOut) return Unreachable;
        if (result == kVerifyRefused || result == kNoThirdPartyControl) return RefusedByRoom;
        if (result < 0) return LocalSetUp;
        if (result == 401) return SignedOut;
        // Transport failures below HTTP, a server in trouble or a busy one: the service may answer next time.
        if (result < 100 || (result >= 500 && result <= 599) || result == 408 || result == 429) return ServiceTrouble;
        // Any other HTTP status, a refused certificate or the web's own result: the service's answer.
        return RefusedByWeb;
    }
    // Another attempt follows by itself after a wait; otherwise the pairing stops until the operator acts.
    static constexpr bool retries(Kind kind) {
        return kind == Unreachable || kind == ServiceTrouble || kind == LocalSetUp;
    }
};
