#pragma once
// The SDK's root as an application reaches it: the exported GetInstance/DestroyInstance entry
// points and the two editions' interfaces of the one root object.

#include <string>
#include <vector>

#include "IKRCSDKSink.h"
#include "IKaloRoomsService.h"
#include "KRCSDKError.h"
#include "KRCSDKExport.h"

namespace KRCSDK {

// How the SDK reaches the web: directly, through the proxies an auto-configuration file names, or through
// the given proxies.
enum ProxyType : int {
    ProxyTypeNone = 0,
    ProxyTypeAutoConfiguration = 1, // pacFileURL
    ProxyTypeManual = 2,            // httpHost/httpPort, httpsHost/httpsPort
};

struct ProxyInfo {
    int type = ProxyTypeNone; // ProxyType; any other value: none
    std::string pacFileURL;
    std::string httpHost;
    std::string httpPort;
    std::string httpsHost;
    std::string httpsPort;
};

// General edition: pairing by activation code, rooms remembered in the controller database.
class IKRCSDK {
public:
    KRCSDK_API static IKRCSDK *GetInstance();
    KRCSDK_API static void DestroyInstance();

    virtual ~IKRCSDK() = default;
    virtual KRCSDKError GetSDKVersion(std::string &version) = 0;
    virtual KRCSDKError GetSDKDisplayVersion(std::string &version) = 0;
    virtual KRCSDKError RegisterSink(IKRCSDKSink *sink) = 0;
    virtual void HeartBeat() = 0;
    virtual void ForceFlushLog() = 0;
    virtual KRCSDKError InitWebDomain(const std::string &domain) = 0;
    virtual KRCSDKError SetProxyInfo(const ProxyInfo &info) = 0;
    virtual KRCSDKError UserInputUsernamePasswordForProxy(const std::string &host, const unsigned &port,
                                                          const std::string &userName, const std::string &password,
                                                          bool cancel) = 0;
    virtual IKaloRoomsService *CreateKaloRoomsService(const std::string &roomID) = 0;
    virtual KRCSDKError DestroyKaloRoomsService(IKaloRoomsService *service) = 0;
    virtual KRCSDKError QueryAllKaloRoomsServices(std::vector<KaloRoomInfo> &rooms) = 0;
};

// Application edition: OAuth room listing and one room app per room; no database of its own.
class IKRCSDKForVelmora {
public:
    KRCSDK_API static IKRCSDKForVelmora *GetInstance();
    KRCSDK_API static void DestroyInstance();

    virtual ~IKRCSDKForVelmora() = default;
    virtual KRCSDKError GetSDKVersion(std::string &version) = 0;
    virtual KRCSDKError GetSDKDisplayVersion(std::string &version) = 0;
    virtual KRCSDKError RegisterSink(IKRCSDKSinkForVelmora *sink) = 0;
    virtual KRCSDKError InitWebDomain(const std::string &domain) = 0;
    virtual KRCSDKError UserInputUsernamePasswordForProxy(const std::string &host, const unsigned &port,
                                                          const std::string &userName, const std::string &password,
                                                          bool cancel) = 0;
    virtual KRCSDKError OAuth_ListKaloRooms(const std::string &accessToken, const unsigned &pageSize) = 0;
    virtual IKRCRoomAppAPI *CreateRoomApp(const std::string &roomID, IKRCRoomAppSink *sink) = 0;
    virtual KRCSDKError DestoryRoomApp(const std::string &roomID) = 0;
    virtual void ForceFlushLog() = 0;
};

} // namespace KRCSDK
