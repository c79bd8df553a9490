#pragma once
// The third-party controller service as the rest of the core and the public layer reach it
// through the service manager ("KRCSDKThirdPartyControllerService"). Every operation runs on the
// SDK thread. Results named "bool" are 0 or 1.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Common/IKRCService.h"
#include "DataBase/ThirdKRC/IKRCThirdRoomListTableAPI.h"
#include "DataBase/ThirdKRC/IKRCThirdSettingsProvider.h"
#include "ThirdPartyKRC/IKRCOAuthSink.h"
#include "ThirdPartyKRC/IKRCThirdPartySink.h"
#include "ThirdPartyKRC/ThirdKRCTrackingInfo.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace KRC {

class IKRCMeetingContext;
class IKRCPreMeetingContext;
class IKRCRoomService;
class KRCNotificationCenter;

class IKRCThirdPartyControllerService : public IKRCService, public IKRCThirdSettingsProvider {
public:
    ~IKRCThirdPartyControllerService() override = default;

    // Sinks are kept weakly; a call to a sink that is gone is dropped and logged.
    virtual void RegisterOAuthSink(std::weak_ptr<IKRCOAuthSink> sink) = 0;
    virtual void RegisterThirdPartySink(std::weak_ptr<IKRCThirdPartySink> sink) = 0;
    // Opens the controller database in the directory the third-party sink names.
    virtual bool InitializeDB() = 0;
    // The controller's identity: the stored (or a new) device ID and the sink's answers.
    virtual bool InitializeDeviceInfo() = 0;
    // The embedded data manager under its two faces. The settings face is also what KRC::Setting finds through
    // IKRCThirdSettingsProvider; declared here as well, it keeps its place among this interface's operations.
    IKRCThirdSettingsAPI *GetThirdSettingsAPI() override = 0;
    virtual IKRCThirdRoomListTableAPI *GetThirdRoomListTableAPI() = 0;
    // The room IDs of the stored rooms, in row order; creates no room session.
    virtual std::vector<Pmx::CStringT<char>> ReloadKaloRoomsServices() = 0;

    // Lookups by room ID: empty for an unknown room.
    virtual std::weak_ptr<IKRCRoomService> GetServiceHelper(const Pmx::CStringT<char> &roomID,
                                                            const Pmx::CStringT<char> &serviceName) = 0;
    virtual std::weak_ptr<IKRCPreMeetingContext> GetPreMeetingContext(const Pmx::CStringT<char> &roomID) = 0;
    virtual std::weak_ptr<IKRCMeetingContext> GetMeetingContext(const Pmx::CStringT<char> &roomID) = 0;
    virtual Pmx::OptionalField<KRCRoomInfoForPairedController> GetRoomSettings(const Pmx::CStringT<char> &roomID) = 0;

    // OAuth roads (results through the OAuth sink).
    virtual bool OAuth_ListKaloRooms(const Pmx::CStringT<char> &accessToken, unsigned int pageSize) = 0;
    virtual bool OAuth_PairRoomOverLAN(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &roomID) = 0;
    virtual bool OAuth_PairRoomOverWAN(const Pmx::CStringT<char> &accessToken, const Pmx::CStringT<char> &roomID) = 0;

    virtual bool ThirdParty_TrackingEvent(const ThirdKRCTrackingInfo &info, const Pmx::CStringT<char> &roomID) = 0;

    // Pairing by activation code (results through the third-party sink).
    virtual bool ThirdParty_PairRoom(const Pmx::CStringT<char> &activationCode, const Pmx::CStringT<char> &roomID) = 0;
    // removeDevice != 0: the controller's device for the room is also removed on the web.
    virtual bool ThirdParty_UnpairRoom(int removeDevice, const Pmx::CStringT<char> &roomID) = 0;
    // Re-pairs a stored room with its stored refresh token.
    virtual bool ThirdParty_RetryToPairRoom(const Pmx::CStringT<char> &roomID) = 0;
    virtual bool ThirdParty_CanRoomRetryToPair(const Pmx::CStringT<char> &roomID) = 0;
    virtual const Pmx::CStringT<char> &ThirdParty_GetDeviceID() = 0;

    // The room-session registry: a removed room's session is closed and cleaned at once, no lookup finds it
    // any more, and it is freed at the next heartbeat.
    virtual bool AddKaloRoomsService(const Pmx::CStringT<char> &roomID) = 0;
    virtual bool RemoveKaloRoomsService(const Pmx::CStringT<char> &roomID) = 0;

    // Proxy of the web traffic: a proxy text wins over a PAC file path; both empty: no proxy.
    virtual bool SetProxyInfo(const Pmx::CStringT<char> &proxyString, const Pmx::CStringT<char> &pacFilePath) = 0;
    virtual void RefreshProxyInfo() = 0;
    virtual bool IsInMeeting(const Pmx::CStringT<char> &roomID) = 0;

    // The centre named by the room id, which the room's session posts on; made when first asked for, also before
    // the room has a session. After the others, so that theirs keep their places.
    virtual KRCNotificationCenter *GetRoomNotificationCenter(const Pmx::CStringT<char> &roomID) = 0;
    // Names a room had under an earlier pairing, for its session to hold until the room reports its own: the
    // pairing's row is stored with them. Ignored when the session knows names already; false for an unknown room.
    virtual bool SetKnownRoomName(const Pmx::CStringT<char> &roomID, const Pmx::CStringT<char> &name,
                                  const Pmx::CStringT<char> &shortName) = 0;
    // Whether the room was unpaired and its row could not be removed from the file (a full disk, a store that became
    // read-only or is held by another process): the room is not read back until a start removes the row.
    virtual bool ThirdParty_IsUnpairedButStored(const Pmx::CStringT<char> &roomID) = 0;
    // Whether the database's opening found the file unreadable and set it aside, with every room in it.
    virtual bool ThirdParty_StoredRoomsSetAside() = 0;
    // Whether the database was held by another process when it was opened and is still unread: its rooms are not
    // read yet.
    virtual bool ThirdParty_StoredRoomsHeld() = 0;
    // Reads a held database again without waiting for it: true once it is read, when its rooms are to be read as at
    // a start (ReloadKaloRoomsServices).
    virtual bool ThirdParty_ReadHeldStore() = 0;
};

} // namespace KRC
