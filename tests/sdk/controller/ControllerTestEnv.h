#pragma once
// The controller service in the running core (common service, web-service module, fake web on
// loopback), with a database in a fresh directory and recording sinks of both kinds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ThirdPartyKRC/IKRCOAuthSink.h"
#include "ThirdPartyKRC/IKRCThirdPartySink.h"
#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"
#include "WebTestEnv.h"

namespace controllertest {

class RecordingThirdPartySink : public KRC::IKRCThirdPartySink {
public:
    using Text = Pmx::CStringT<char>;
    explicit RecordingThirdPartySink(std::string dir) : m_dir(std::move(dir)) {}
    Text OnGetDeviceManufacturer() override { return "Acme"; }
    Text OnGetDeviceModel() override { return "Desk-1"; }
    Text OnGetDeviceSerialNumber() override { return "SN-1"; }
    Text OnGetDeviceMacAddress() override { return "00:11:22:33:44:55"; }
    Text OnGetDeviceIP() override { return "127.0.0.1"; }
    Text OnGetFirmwareVersion() override { return "fw-2"; }
    Text OnGetAppName() override { return "desk"; }
    Text OnGetAppVersion() override { return "1.2"; }
    Text OnGetAppDeveloper() override { return "dev"; }
    Text OnGetAppContact() override { return "ops@example.invalid"; }
    Text OnGetAppContentDirPath() override { return m_dir; }
    void OnPairRoomResult(const Text &roomID, unsigned int result) override {
        pairResults.emplace_back(roomID.str(), static_cast<int>(result));
    }
    void OnRoomUnpairedReason(const Text &roomID, KRC::KRCThirdPartyRoomUnpairedReason reason) override {
        unpaired.emplace_back(roomID.str(), static_cast<int>(reason));
    }
    std::vector<std::pair<std::string, int>> pairResults, unpaired;

private:
    std::string m_dir;
};

class RecordingOAuthSink : public KRC::IKRCOAuthSink {
public:
    void OAuth_OnListKaloRoomsDone(unsigned int result, const std::vector<KRC::KRCOpenAPIRoomInfo> &list) override {
        lists.push_back({static_cast<int>(result), list});
    }
    void OAuth_OnPairRoomOverLANDone(int result, const Pmx::CStringT<char> &roomID) override {
        lan.emplace_back(roomID.str(), result);
    }
    void OAuth_OnPairRoomOverWANDone(int result, const Pmx::CStringT<char> &roomID) override {
        wan.emplace_back(roomID.str(), result);
    }
    struct List {
        int result;
        std::vector<KRC::KRCOpenAPIRoomInfo> rooms;
    };
    std::vector<List> lists;
    std::vector<std::pair<std::string, int>> lan, wan;
};

// The SDK core with its controller service, the fake web and a database directory.
class ControllerEnv {
public:
    ControllerEnv();
    ~ControllerEnv();
    bool ok() const { return m_web && m_web->ok() && m_controller; }
    std::string error() const { return !m_web->ok() ? m_web->error() : m_controller ? "" : "no controller service"; }
    // The core ends and starts again on the same database and fake web; the new controller service
    // is driven as the SDK root drives it: sinks, database, device info, stored rooms, proxy.
    // `whileStopped` runs while the core is down (to change its files).
    bool Restart(const std::function<void()> &whileStopped = {});
    void Stop(); // core and fake web end

    KRC::KRCThirdPartyControllerService &controller() { return *m_controller; }
    webtest::WebEnv &web() { return *m_web; }
    const std::string &dir() const { return m_dir.path(); }
    std::shared_ptr<RecordingThirdPartySink> thirdPartySink;
    std::shared_ptr<RecordingOAuthSink> oauthSink;
    std::vector<std::string> reloaded;

private:
    bool Attach();

    krc_test::TempDir m_dir;
    std::unique_ptr<webtest::WebEnv> m_web;
    std::shared_ptr<KRC::KRCThirdPartyControllerService> m_controller;
};

// A refresh-token record of a token the fake web issues with the given lifetime.
TX_webservice::KRNwsTokenResponse_s IssuedToken(fakeweb::FakeWeb &web, const std::string &kind, int lifetime);

} // namespace controllertest
