#pragma once
// The SDK's one root object, seen by an application through IKRCSDK (general edition) and
// IKRCSDKForVelmora (application edition): starts the core, registers the internal sinks with the
// core services, keeps the application's root sink and owns the table of per-room objects.
// Everything runs on the thread whose run loop carries the SDK heartbeat.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include "IKRCSDK.h"
#include "ThirdPartyKRC/KRCThirdPartyRoomUnpairedReason.h"

namespace KRCSDK {

class CKaloRoomsService;
class KRCSDKThirdServiceSink;
class KRCSDKForVelmoraOAuthSink;
class KRCSDKCommonServiceSink;

class KRCSDK : public IKRCSDK, public IKRCSDKForVelmora {
public:
    static constexpr const char *kVersion = "6.5.0.812";
    static constexpr const char *kDisplayVersion = "6.5.0 (812)";

    // The singleton, created (and initialised) on first use.
    static KRCSDK *SharedInstance();
    // The singleton when there is one; never creates it.
    static KRCSDK *ExistingInstance();
    static void DestroySharedInstance();

    // The general edition's operations in its order; those it shares with the application edition are one
    // implementation reached through either interface.
    KRCSDKError GetSDKVersion(std::string &version) override;
    KRCSDKError GetSDKDisplayVersion(std::string &version) override;
    KRCSDKError RegisterSink(IKRCSDKSink *sink) override;
    void HeartBeat() override;
    void ForceFlushLog() override;
    KRCSDKError InitWebDomain(const std::string &domain) override;
    KRCSDKError SetProxyInfo(const ProxyInfo &info) override;
    KRCSDKError UserInputUsernamePasswordForProxy(const std::string &host, const unsigned &port,
                                                  const std::string &userName, const std::string &password,
                                                  bool cancel) override;
    IKaloRoomsService *CreateKaloRoomsService(const std::string &roomID) override;
    KRCSDKError DestroyKaloRoomsService(IKaloRoomsService *service) override;
    KRCSDKError QueryAllKaloRoomsServices(std::vector<KaloRoomInfo> &rooms) override;

    // The application edition's operations that the general edition lacks
    KRCSDKError RegisterSink(IKRCSDKSinkForVelmora *sink) override;
    KRCSDKError OAuth_ListKaloRooms(const std::string &accessToken, const unsigned &pageSize) override;
    IKRCRoomAppAPI *CreateRoomApp(const std::string &roomID, IKRCRoomAppSink *sink) override;
    KRCSDKError DestoryRoomApp(const std::string &roomID) override;

    // Room table
    IKaloRoomsService *AddKaloRoomsService(const Pmx::CStringT<char> &internalID, const Pmx::CStringT<char> &publicID);
    bool RemoveKaloRoomsService(IKaloRoomsService *service);
    std::shared_ptr<CKaloRoomsService> GetKaloRoomsService(const Pmx::CStringT<char> &roomID);
    IKRCRoomAppAPI *GetRoomApp(const Pmx::CStringT<char> &roomID);
    int UnpairRoom(const Pmx::CStringT<char> &roomID, int reportKDM);
    static void InitThirdDB();
    void ReloadKaloRoomsServices();

    // Events from the internal sinks and the pre-meeting services
    void OnPairRoomResult(const Pmx::CStringT<char> &roomID, unsigned result);
    void OnRoomUnpairedReason(const Pmx::CStringT<char> &roomID, KRC::KRCThirdPartyRoomUnpairedReason reason);
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned result);
    void OAuth_OnPairRoomOverLANDone(int result, const Pmx::CStringT<char> &roomID);
    void OAuth_OnPairRoomOverWANDone(int result, const Pmx::CStringT<char> &roomID);

private:
    KRCSDK();
    ~KRCSDK() override;
    // Starts the core when it is not running and registers the internal sinks with its services.
    void Initialize();
    // Keeps the names the room holds (read from its row, or reported by the room) for a room created again under
    // its public id.
    void RememberRoomNames(const CKaloRoomsService &room);
    // After the room was removed from the table: whether its unpair is kept (its stored row is gone); false,
    // with a line, when the row could not be removed and the room would be read back after this process.
    static bool UnpairKept(const std::string &internalID, const char *operation);
    // A store another process held at RegisterSink is read again on the run loop, first after kFirstStoreRead and
    // then twice as long each time up to kLongestStoreRead, without waiting for its lock; once it is read its rooms
    // enter the table as at a start and the root sinks are told (OnStoredRoomsRead).
    void ReadHeldStoreIn(Pmx::TimeDelta wait);
    // One of the stored rooms' tidings, told to the root sink of each edition registered.
    enum class StoredRooms { Held, SetAside, Read };
    void TellStoredRooms(StoredRooms what);
    void ReadHeldStore(Pmx::TimeDelta waited);
    static constexpr Pmx::TimeDelta kFirstStoreRead = Pmx::TimeDelta::FromMilliseconds(250);
    static constexpr Pmx::TimeDelta kLongestStoreRead = Pmx::TimeDelta::FromSeconds(4);

    IKRCSDKSink *m_pSDKSink = nullptr;
    std::shared_ptr<KRCSDKThirdServiceSink> m_pKRCThirdServiceSink;
    IKRCSDKSinkForVelmora *m_pVelmoraSDKSink = nullptr;
    std::shared_ptr<KRCSDKForVelmoraOAuthSink> m_pKRCOAuthServiceSink;
    std::shared_ptr<KRCSDKCommonServiceSink> m_pKRCCommonServiceSink;
    std::map<Pmx::CStringT<char>, std::shared_ptr<CKaloRoomsService>> m_roomServices;
    // The names of rooms the program destroyed, by public id, the latest last: a room created again under the same
    // public id gets a new internal id, and its session starts with these names, so that its pairing is stored with
    // them even when the room is not reached before the program ends. At most kRememberedRoomNames.
    struct RoomNames {
        std::string publicID;
        Pmx::CStringT<char> name, shortName;
    };
    static constexpr size_t kRememberedRoomNames = 16;
    std::vector<RoomNames> m_destroyedRoomNames;
    bool m_toldRoomsSetAside = false; // the root sink heard that the stored rooms were set aside
    bool m_readingHeldStore = false;  // a read again of a held store is scheduled
    // Expires with the root: a read again scheduled for a root that is gone does nothing.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace KRCSDK
