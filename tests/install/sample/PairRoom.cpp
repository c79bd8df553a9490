// krc-pair-room: an integrator's smallest program. It pairs one room of the web account over the internet, as the
// desktop application's edition does, waits until the room is paired and connected, unpairs it and ends.
//
// Usage: krc-pair-room <web domain> <access token> <room id> <log folder>
// Prints "sdk <version>" and "paired <room id>"; exits 0 once the room was connected, 1 when it was not within 60 s
// or the SDK refused a step, 2 on a bad command line. The web's certificate authorities beyond the system's come
// from KRCSDK_TRUSTED_CA_FILE, as for any host of the SDK.

#include <glib.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <IKRCSDK.h>
#include <IKaloRoomsService.h>
#include <IPreMeetingService.h>

namespace {

struct Host : KRCSDK::IKRCSDKSinkForVelmora {
    std::string logDir;
    std::string OnGetDeviceID() override { return "krc-pair-room"; }
    std::string OnGetDeviceName() override { return "krc-pair-room"; }
    std::string OnGetOSName() override { return "linux"; }
    std::string OnGetOSVersion() override { return ""; }
    std::string OnGetDeviceIP() override { return "127.0.0.1"; }
    std::string OnGetDeviceModel() override { return "pc"; }
    std::string OnGetAppID() override { return "krc-pair-room"; }
    std::string OnGetAppVersion() override { return "1.0"; }
    std::string OnGetLogDirPath() override { return logDir; }
    void OnGetDeviceCapability(KRCSDK::DeviceCapability &) override {}
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 0;
    }
    void OAuth_OnListKaloRoomsDone(unsigned, const std::vector<KRCSDK::OpenAPIRoomInfo> &) override {}
};

struct Room : KRCSDK::IKRCRoomAppSink, KRCSDK::IPreMeetingServiceSink {
    bool connected = false;
    bool failed = false;
    void OAuth_OnPairRoomOverLANDone(int) override {}
    void OAuth_OnPairRoomOverWANDone(int result) override {
        if (result != 0) {
            std::cout << "pairing failed: " << result << std::endl;
            failed = true;
        }
    }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override {
        std::cout << "unpaired, reason " << int(reason) << std::endl;
    }
    void OnKRConnectionStateChanged(KRCSDK::ConnectionState state) override {
        if (state == KRCSDK::ConnectionStatePairedAndConnected) connected = true;
    }
    void RoDoruRoomShutdownOS(bool) override {}
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::cerr << "usage: krc-pair-room <web domain> <access token> <room id> <log folder>\n";
        return 2;
    }
    const std::string domain = argv[1], token = argv[2], roomId = argv[3];
    Host host;
    host.logDir = argv[4];
    Room room;

    KRCSDK::IKRCSDKForVelmora *sdk = KRCSDK::IKRCSDKForVelmora::GetInstance();
    std::string version;
    if (!sdk || sdk->GetSDKVersion(version) != KRCSDK::KRCSDKErrorSuccess ||
        sdk->RegisterSink(&host) != KRCSDK::KRCSDKErrorSuccess ||
        sdk->InitWebDomain(domain) != KRCSDK::KRCSDKErrorSuccess) {
        std::cout << "the SDK did not start" << std::endl;
        return 1;
    }
    std::cout << "sdk " << version << " (package " << KRC_SAMPLE_SDK_VERSION << ")" << std::endl;
    KRCSDK::IKRCRoomAppAPI *app = sdk->CreateRoomApp(roomId, &room);
    int exitCode = 1;
    if (app && app->GetPreMeetingService()->RegisterSink(&room) == KRCSDK::KRCSDKErrorSuccess &&
        app->OAuth_PairRoomOverWAN(token) == KRCSDK::KRCSDKErrorSuccess) {
        // The SDK's heartbeat and every result reach it through the thread's default main context.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!room.connected && !room.failed && std::chrono::steady_clock::now() < deadline)
            if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (room.connected) {
            std::cout << "paired " << roomId << std::endl;
            exitCode = 0;
        } else if (!room.failed) {
            std::cout << "not connected within 60 s" << std::endl;
        }
        app->GetPreMeetingService()->DeregisterSink(&room);
    } else {
        std::cout << "the SDK refused to pair " << roomId << std::endl;
    }
    if (app) sdk->DestoryRoomApp(roomId);
    KRCSDK::IKRCSDKForVelmora::DestroyInstance();
    return exitCode;
}
