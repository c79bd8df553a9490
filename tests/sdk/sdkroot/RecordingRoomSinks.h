/*
 * Plays the application's side of the SDK callbacks for tests. Notifications are appended to
 * public vectors, and queries about the device or the app get fixed answers. A test registers a
 * sink, lets the SDK or a fake core call it, and compares the vectors, which keep the order of
 * arrival. They have no lock, so filling and reading them belongs on one thread.
 */
#pragma once
// Application-side sinks that record what the SDK tells them.

#include <string>
#include <vector>

#include "IKRCSDK.h"
#include "IPreMeetingService.h"

namespace krctest {

struct RecordingRootSink : KRCSDK::IKRCSDKSinkForVelmora {
    std::string logDir;
    // One entry for each listing that arrives, so an empty listing still counts as one. The result
    // code is not kept.
    std::vector<std::vector<KRCSDK::OpenAPIRoomInfo>> listings;
    std::string OnGetDeviceID() override { return "app-device"; }
    std::string OnGetDeviceName() override { return "desk"; }
    std::string OnGetOSName() override { return "linux"; }
    std::string OnGetOSVersion() override { return "12"; }
    std::string OnGetDeviceIP() override { return "127.0.0.1"; }
    std::string OnGetDeviceModel() override { return "pc"; }
    std::string OnGetAppID() override { return "app"; }
    std::string OnGetAppVersion() override { return "1.0"; }
    std::string OnGetLogDirPath() override { return logDir; }
    void OnGetDeviceCapability(KRCSDK::DeviceCapability &c) override {
        c.hasMicrophone = true;
        c.microphoneAccessStatus = 4;
    }
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 7;
    }
    void OAuth_OnListKaloRoomsDone(unsigned, const std::vector<KRCSDK::OpenAPIRoomInfo> &rooms) override {
        listings.push_back(rooms);
    }
};

struct RecordingRoomAppSink : KRCSDK::IKRCRoomAppSink {
    std::vector<std::string> events;
    // The prefix tells the two ways of pairing apart in one ordered list; a failure reads, for
    // example, "LAN -3".
    void OAuth_OnPairRoomOverLANDone(int r) override { events.push_back("LAN " + std::to_string(r)); }
    void OAuth_OnPairRoomOverWANDone(int r) override { events.push_back("WAN " + std::to_string(r)); }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason r) override {
        events.push_back("unpaired " + std::to_string(static_cast<int>(r)));
    }
};

struct RecordingRoomsServiceSink : KRCSDK::IKaloRoomsServiceSink {
    std::vector<std::string> events;
    void OnPairRoomResult(unsigned r) override { events.push_back("pair " + std::to_string(r)); }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason r) override {
        events.push_back("unpaired " + std::to_string(static_cast<int>(r)));
    }
};

struct RecordingPreMeetingSink : KRCSDK::IPreMeetingServiceSink {
    std::vector<int> states;
    std::vector<bool> shutdowns;
    KRCSDK::IPreMeetingService *deregisterFrom = nullptr; // deregisters itself on the first call
    void OnKRConnectionStateChanged(KRCSDK::ConnectionState s) override {
        states.push_back(s);
        // The pointer is cleared after the call, so this happens once. It tests a sink that leaves
        // the list from inside its own callback.
        if (deregisterFrom) deregisterFrom->DeregisterSink(this), deregisterFrom = nullptr;
    }
    void RoDoruRoomShutdownOS(bool restart) override { shutdowns.push_back(restart); }
    // The reason of each loss of a paired link.
    std::vector<int> losses;
    void OnKRConnectionLost(KRCSDK::ConnectionLostReason reason) override { losses.push_back(reason); }
};

} // namespace krctest
