// The output tables of a paired room joined to the facade: the simulated room's outputs fill the tables, an
// assignment made in a table reaches the room as the right request, and the room's answer redraws the row.

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "AppSettings.h"
#include "ControllerApplicationEventFilter.h"
#include "FakeAppApi.h"
#include "FakeWeb.h"
#include "KRCSDKDelegate.h"
#include "KRDanteTableWidget.h"
#include "KRHWIOTableWidget.h"
#include "KRPageWidget.h"
#include "MainWindow.h"
#include "MosquittoBroker.h"
#include "OutputTablesWindow.h"
#include "RoomSimulator.h"
#include "TempDir.h"
#include "TestPki.h"

namespace pb = roomsim::pb;

namespace {

fakeweb::FakeWeb *g_web = nullptr;
fakeweb::FakeAppApi *g_app = nullptr;

bool waitUntil(const std::function<bool()> &pred, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QTest::qWait(10);
    return pred();
}

using T = KRHWIOTableWidget;

// The last HWIO request of the given type that the room received.
bool lastHwioRequest(const roomsim::RoomSimulator &sim, pb::HWIODeviceREQ::RequestType type, pb::HWIODeviceREQ *out) {
    bool found = false;
    for (const roomsim::Frame &f : sim.Requests()) {
        if (!f.envelope.has_pt_request() || !f.envelope.pt_request().has_hwio_device()) continue;
        if (f.envelope.pt_request().hwio_device().request_type() != type) continue;
        *out = f.envelope.pt_request().hwio_device();
        found = true;
    }
    return found;
}

class OutputWiring : public ::testing::Test {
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

    std::vector<fakeweb::FakeRoom> before;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<MainWindow> window;
    KRCSDK::KRCSDKDelegate *facade = nullptr;
    std::unique_ptr<QSignalSpy> danteSupport;
};

TEST_F(OutputWiring, HwioAssignmentInTheTableReachesTheRoomAndItsAnswerRedrawsTheRow) {
    OutputTablesWindow *outputs = window->openOutputTables(OutputTablesWindow::HwioTab);
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(outputs->roomId(), "room-1");
    KRHWIOTableWidget *table = outputs->hwioTable();
    // The room's card: "SDI In 1" (channel 1) and "HDMI Out 1" (channel 2).
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 2; })) << table->rowCount();
    const int outRow = table->findRowForChannel(1, 2);
    ASSERT_GE(outRow, 0);
    QComboBox *content = table->get_cell_comboBox(outRow, T::COL_CONTENT);
    ASSERT_NE(content, nullptr);

    QSignalSpy confirmed(facade, &KRCSDK::KRCSDKDelegate::hwio_assignDeviceEvent);
    content->setCurrentIndex(T::HWIO_ACTIVE_SPEAKER);
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() > 0; }));
    pb::HWIODeviceREQ request;
    ASSERT_TRUE(lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request));
    EXPECT_EQ(request.assign_device().device_id(), 1u);
    EXPECT_EQ(request.assign_device().channel_id(), 2u);
    EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
              pb::HWIOVideoAssignment::OUTPUT_ACTIVE_SPEAKER);
    EXPECT_EQ(confirmed.last().at(0).toString(), "room-1");

    // The row shows what the room confirms: a row drawn otherwise in between is redrawn from the room's answer.
    content->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    content->blockSignals(true);
    content->setCurrentIndex(T::HWIO_OFF);
    content->blockSignals(false);
    const int answers = confirmed.count();
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() > answers; }));
    ASSERT_TRUE(lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request));
    EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
              pb::HWIOVideoAssignment::OUTPUT_TEST_SIGNAL);
    EXPECT_EQ(table->get_cell_comboBox(outRow, T::COL_CONTENT)->currentIndex(), T::HWIO_TEST_SIGNAL);
}

TEST_F(OutputWiring, TablesTakeOnlyTheirRoomsRecordsAndARoomWithoutDanteIsToldSo) {
    // Pairing asked the room for Dante output: this room offers none, so no device was created.
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    EXPECT_EQ(danteSupport->first().at(0).toString(), "room-1");
    EXPECT_FALSE(danteSupport->first().at(1).toBool());
    EXPECT_FALSE(facade->danteRecreatePending());

    OutputTablesWindow *outputs = window->openOutputTables(OutputTablesWindow::DanteTab);
    KRHWIOTableWidget *table = outputs->hwioTable();
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 2; }));
    EXPECT_EQ(outputs->danteTable()->rowCount(), 0);

    // Another room's records leave these tables alone.
    KRCSDK::HWIOInfo other;
    other.isServiceAvailable = true;
    other.deviceInfos.resize(1);
    other.deviceInfos[0].deviceID = 7;
    other.deviceInfos[0].channelInfos.resize(3);
    emit facade->hwio_deviceListUpdate(QStringLiteral("room-2"), other);
    EXPECT_EQ(table->rowCount(), 2);
    KRCSDK::LocalNetworkAudioDeviceInfo device;
    device.networkDeviceName = "Other";
    device.rxChannels.resize(2);
    device.txChannels.resize(2);
    emit facade->localNetworkAudioDeviceInfoNotification(QStringLiteral("room-2"), device);
    EXPECT_EQ(outputs->danteTable()->rowCount(), 0);

    // The Dante operations on a room without Dante change nothing in the room.
    const size_t requests = sim->Requests().size();
    QSignalSpy deviceError(facade, &KRCSDK::KRCSDKDelegate::localNetworkAudioDeviceError);
    facade->onDanteChannelsChanged(QStringLiteral("room-1"), 16, 4);
    EXPECT_EQ(deviceError.count(), 1);
    EXPECT_FALSE(facade->danteRecreatePending());
    facade->onLocalNetworkAudioDeviceDestroyed(QStringLiteral("room-1"));
    facade->onHwioAssignChannel(QStringLiteral("no-such-room"), KRCSDK::HWIOAssignDeviceInfo());
    QTest::qWait(200);
    EXPECT_EQ(sim->Requests().size(), requests);
}

TEST_F(OutputWiring, OverlaySwitchesReachTheRoomOneAtATime) {
    ASSERT_FALSE(sim->ProAvOverlay().enable_show_mute_icon());
    // A partly checked box is not checked: nothing to change, nothing sent.
    EXPECT_NE(facade->onMuteIconEnabledChanged(QStringLiteral("room-1"), 1), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(facade->onMuteIconEnabledChanged(QStringLiteral("room-1"), 2), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return sim->ProAvOverlay().enable_show_mute_icon(); }));
    EXPECT_FALSE(sim->ProAvOverlay().enable_show_poll_overlay()) << "the other switches stay as they were";
    EXPECT_EQ(facade->onMuteIconEnabledChanged(QStringLiteral("no-such-room"), 2), KRCSDK::KRCSDKErrorInvalidParameter);
}

} // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    krc_test::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    kwebtest::TestPki pki;
    if (!pki.ok()) return 1;
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi app(web);
    if (!web.Start()) return 1;
    g_web = &web;
    g_app = &app;
    const std::string domain = web.Domain();
    setenv("AVDESK_WEB_DOMAIN", domain.c_str(), 1);
    setenv("AVDESK_TOKEN_SERVICE", domain.c_str(), 1);
    setenv("AVDESK_REST_API", domain.c_str(), 1);
    setenv("AVDESK_CA_FILE", pki.caFile().c_str(), 1);
    setenv("KRCSDK_DEVELOPMENT_DOMAIN", "localhost", 1);
    setenv("KRCSDK_TRUSTED_CA_FILE", pki.caFile().c_str(), 1);

    QApplication qapp(argc, argv);
    qapp.installEventFilter(new ControllerApplicationEventFilter(&qapp));
    if (!AppSettings::trustExtraAuthorities()) return 1;
    const int rc = RUN_ALL_TESTS();
    web.Stop();
    return rc;
}
