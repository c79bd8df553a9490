#pragma once
// The pre-meeting service of a room as other parts of the core and the public layer see it.

#include <memory>

#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCUsageTracking.h"

namespace KRC {

class IKRCPreMeetingHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCPreMeetingHelperSink> sink) = 0;
    // -1 for a third-party controller (the controller service connects it); otherwise the
    // result of starting the connection (0 started).
    virtual int ConnectWithKaloPresence() = 0;
    virtual void CloseConnectionWithKaloPresence() = 0;
    // Hands raw protocol bytes to the room session; true when they were sent.
    virtual bool SendDataToKaloPresence(const void *data, unsigned int size) = 0;
    // The controller signed in to the web: pass the sign-in to a verified room (false), or (re)start
    // the handshake of an unverified one (true).
    virtual bool NotifyKaloPresenceControllerLoggedin() { return false; }
    virtual int IsConnectionVerified() = 0;
    // Hands the room the deploy code of a hardware-as-a-service activation; true when the request went to the room.
    virtual bool SendDeployCode(const Pmx::CStringT<char> & /*code*/) { return false; }
    // Logs the room out of the account it is signed in with; true when the request went to the room.
    virtual bool Logout(KRCLoginType /*loginType*/) { return false; }
    // Unpairs a device paired with the room; true when the request went to the room.
    virtual bool OperatePairedDevice(const KRCOperatePairedDeviceReq & /*req*/) { return false; }
    // Sends one usage-tracking record to the room; true when the request went to the room.
    virtual bool SendUsageTrack(KaloRoomsLogLocation /*location*/, KaloRoomsLogEvent /*event*/,
                                KaloRoomsLogSubevent /*subevent*/, const Pmx::CStringT<char> & /*extJson*/) {
        return false;
    }
    // Asks the room to log out by force (non-zero: at once); true when the request went to the room.
    virtual bool EnforceLogout(int /*logoutImmediately*/) { return false; }
    // The room session's connection state.
    virtual int GetCurrentState() = 0;
    // Whether the room is reached through the room service's broker rather than a direct link. Beyond the helper's
    // own operations: the public pre-meeting service tells its sinks whether a lost link was the room's or the
    // broker's, and this helper is all it holds of the room; the room session that knows the transport is reached
    // only from the controller service's class, which the public layer sees through its interface alone (and the
    // tests through fakes of it).
    virtual bool IsUsingMQTTConnection() { return false; }
};

} // namespace KRC
