#pragma once
// A main window signed in against the fake web, with the simulated room paired over MQTT through the facade: the
// fixture of the tests that drive the facade and the views joined to it end to end.

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "FakeAppApi.h"
#include "FakeWeb.h"
#include "KRCSDKDelegate.h"
#include "KRPageWidget.h"
#include "MainWindow.h"
#include "MosquittoBroker.h"
#include "RoomSimulator.h"

namespace pairedroom {

namespace pb = roomsim::pb;

extern fakeweb::FakeWeb *g_web;
extern fakeweb::FakeAppApi *g_app;

inline bool waitUntil(const std::function<bool()> &pred, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QTest::qWait(10);
    return pred();
}

class PairedRoom : public ::testing::Test {
protected:
    void SetUp() override {
        if (kwebtest::MosquittoBroker::FindBinary().empty()) {
            if (qEnvironmentVariable("CI") == "true") FAIL() << "no mosquitto";
            GTEST_SKIP() << "no mosquitto";
        }
        qApp->setProperty("km_api_access_token", QString::fromStdString(g_app->IssueAccessToken()));
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.roomId = "room-1";
        ConfigureRoom(options);
        sim = std::make_unique<roomsim::RoomSimulator>(options);
        ASSERT_TRUE(sim->Start()) << sim->error();
        // The room's HDMI output offers 1080p60 4:2:2 with stereo audio.
        pb::HWIOInfo hwio = sim->HwioInfo();
        for (auto &card : *hwio.mutable_device_infos())
            for (auto &channel : *card.mutable_channel_infos()) {
                if (channel.modality() != pb::HWIOChannelInfo::OUTPUT) continue;
                auto *video = channel.add_supported_output_video_settings();
                video->set_resolution(pb::HWIOVideoSettings::RESOLUTION_1080p);
                video->set_frame_rate(pb::HWIOVideoSettings::FRAMERATE_60fps);
                video->set_format(pb::HWIOVideoSettings::YUV422_UYVY_LIMITED);
                auto *audio = channel.add_supported_output_audio_settings();
                audio->set_sample_rate(pb::HWIOAudioSettings::SAMPLERATE_48000);
                audio->set_channels(pb::HWIOAudioSettings::STEREO);
                audio->set_format(pb::HWIOAudioSettings::LINEAR_PCM_16BIT_INTERLEAVED);
                *channel.mutable_output_configuration()->mutable_video_settings() = *video;
                *channel.mutable_output_configuration()->mutable_audio_settings() = *audio;
            }
        sim->SetHwioInfo(hwio);
        const roomsim::ConnectionInfo ci = sim->connectionInfo();
        before = g_web->Rooms();
        std::vector<fakeweb::FakeRoom> rooms = before;
        rooms[0].address = ci.mqttUrl;
        rooms[0].roomToken = ci.roomToken;
        rooms[0].publicKey = ci.publicKey;
        rooms[0].encryptionInfo = ci.encryptAlgorithm;
        rooms[0].wanRelayAddress = ci.mqttSessionToken;
        rooms[0].wanRelayToken = ci.controllerClientId;
        g_web->SetRooms(rooms);

        window = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
        ASSERT_TRUE(waitUntil([&] { return window->accountListsComplete(); }));
        facade = window->facade();
        QSignalSpy connected(facade, &KRCSDK::KRCSDKDelegate::roomPairedAndConnected);
        danteSupport = std::make_unique<QSignalSpy>(facade, &KRCSDK::KRCSDKDelegate::supportDanteChanged);
        window->sl_handleKRTabSelectionChange({"room-1"}, true);
        ASSERT_NE(window->GetKRPageWidget("room-1"), nullptr);
        ASSERT_TRUE(waitUntil([&] { return connected.count() > 0; }, 20000));
    }
    void TearDown() override {
        window.reset();
        if (!before.empty()) g_web->SetRooms(before);
        sim.reset();
        qApp->setProperty("km_api_access_token", QString());
    }

    // What a test's room offers beyond the default one, before the room starts.
    virtual void ConfigureRoom(roomsim::RoomSimOptions & /*options*/) {}

    std::vector<fakeweb::FakeRoom> before;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<MainWindow> window;
    KRCSDK::KRCSDKDelegate *facade = nullptr;
    std::unique_ptr<QSignalSpy> danteSupport;
};

// What the simulated room received of the output requests.
// The last HWIO request of the given type.
bool lastHwioRequest(const roomsim::RoomSimulator &sim, pb::HWIODeviceREQ::RequestType type, pb::HWIODeviceREQ *out);
// The NDI pin and unpin requests, in order.
struct NdiRequest {
    int action;
    bool persistent;
    int type;
    int index;
    int sourceId;
};
std::vector<NdiRequest> ndiRequests(const roomsim::RoomSimulator &sim);
// The room reports NDI on `channels` outputs with nothing pinned.
void pushNdiUsage(roomsim::RoomSimulator &sim, int channels);
// The network-audio broadcast requests, in order.
std::vector<pb::NetworkAudioBroadcastREQ> danteRequests(const roomsim::RoomSimulator &sim);
// The local network-audio device requests, in order.
std::vector<pb::LocalNetworkAudioDeviceREQ> danteDeviceRequests(const roomsim::RoomSimulator &sim);

// The test program's main: the PKI, the fake web and the application's settings, then every test.
int RunAll(int argc, char **argv);

} // namespace pairedroom
