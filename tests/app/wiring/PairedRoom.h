#pragma once
// A main window signed in against the fake web, with the simulated room paired over MQTT through the facade: the
// fixture of the tests that drive the facade and the views joined to it end to end.

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "DataUtil/ProAVOutputRecords.h"
#include "FakeAppApi.h"
#include "FakeWeb.h"
#include "MainWindowTestProbe.h"
#include "QtWaitUntil.h"
#include "RoomSimulator.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "ServiceComponents/IHWIOHelper.h"
#include "TestBroker.h"
#include "TestPki.h"
#include "room/KRPageWidget.h"
#include "room/PageWords.h"
#include "room/RoomSession.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

namespace pairedroom {

namespace pb = roomsim::pb;

extern kwebtest::TestPki *g_pki;
extern fakeweb::FakeWeb *g_web;
extern fakeweb::FakeAppApi *g_app;

using krctest::waitUntil;

// The room reports NDI on `channels` outputs with nothing pinned.
void pushNdiUsage(roomsim::RoomSimulator &sim, int channels);

// The fake web's room at `index` is reached at the simulated room: its broker, or `address` when one is given.
inline void pointWebRoomAt(size_t index, const roomsim::RoomSimulator &room, const std::string &address = {}) {
    const roomsim::ConnectionInfo ci = room.connectionInfo();
    std::vector<fakeweb::FakeRoom> rooms = g_web->Rooms();
    rooms[index].address = address.empty() ? ci.mqttUrl : address;
    rooms[index].roomToken = ci.roomToken;
    rooms[index].publicKey = ci.publicKey;
    rooms[index].encryptionInfo = ci.encryptAlgorithm;
    rooms[index].wanRelayAddress = ci.mqttSessionToken;
    rooms[index].wanRelayToken = ci.controllerClientId;
    g_web->SetRooms(rooms);
}

// A paired page on its own, as the main window builds it, with the room id "room-9" and the name "Lab".
struct LonePage {
    // The room's object, as the main window builds it before the page (it outlives the page).
    RoomSession room{QStringLiteral("room-9")};
    QWidget host;
    KRPageWidget *page = new KRPageWidget(&host, &room);
    LonePage() {
        page->setRoomId(QStringLiteral("room-9"));
        page->setRoomName(QStringLiteral("Lab"));
        page->loadUnpairedRoomElements();
        page->roomPaired();
        host.resize(1200, 900);
        host.show();
    }
};

class PairedRoom : public ::testing::Test {
protected:
    void SetUp() override {
        KWEB_REQUIRE_BROKER(brokerKind);
        qApp->setProperty("km_api_access_token", QString::fromStdString(g_app->IssueAccessToken()));
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.broker = brokerKind;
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
        before = g_web->Rooms();
        pointWebRoomAt(0, *sim);

        window = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
        ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*window); }))
            << "the account's room and tag lists from the fake web within 10 s";
        facade = window->facade();
        roomConnections = std::make_unique<QSignalSpy>(facade, &KRCSDK::KRCSDKDelegate::roomPairedAndConnected);
        meetingJoins = std::make_unique<QSignalSpy>(facade, &KRCSDK::KRCSDKDelegate::joinedMeeting);
        deviceListsHad = std::make_unique<QSignalSpy>(facade, &KRCSDK::KRCSDKDelegate::hwio_deviceListUpdate);
        danteSupport = std::make_unique<QSignalSpy>(facade, &KRCSDK::KRCSDKDelegate::supportDanteChanged);
        window->sl_handleKRTabSelectionChange({"room-1"}, true);
        ASSERT_NE(window->GetKRPageWidget("room-1"), nullptr);
        ASSERT_TRUE(waitUntil([&] { return roomConnections->count() > 0; }, 20000))
            << "the simulated room paired and connected within 20 s";
    }
    void TearDown() override {
        window.reset();
        if (!before.empty()) g_web->SetRooms(before);
        sim.reset();
        sim2.reset();
        qApp->setProperty("km_api_access_token", QString());
    }

    // The marker requests: harmless requests that the application does not send on its own in the test at hand. The
    // room answers in order on its one link, so once it has recorded a marker, everything the application sent
    // before it has arrived, and once the application has the marker's answer, everything the room sent before it
    // has been handled. A HWIO device list serves most tests; a test in which the application reads the device list
    // itself takes the Dante connection list.
    enum class Marker { DeviceList, AudioConnections };

    static bool IsMarker(const roomsim::Frame &f, Marker marker) {
        if (marker == Marker::DeviceList)
            return f.IsPtRequest(pb::PTRequestProto::PT_HWIO_DEVICE) &&
                   f.envelope.pt_request().hwio_device().request_type() == pb::HWIODeviceREQ::LIST_DEVICES;
        return f.envelope.has_meeting_request() && f.envelope.meeting_request().has_network_audio_broadcast() &&
               f.envelope.meeting_request().network_audio_broadcast().operation_type() ==
                   pb::NetworkAudioBroadcastREQ::LIST_ALL_CONNECTION;
    }
    static const char *MarkerName(Marker marker) {
        return marker == Marker::DeviceList ? "a HWIO device-list request" : "a Dante connection-list request";
    }
    // Sends a marker to the room; false when the facade refused it.
    bool SendMarker(Marker marker, const QString &roomId = QStringLiteral("room-1")) {
        if (marker == Marker::DeviceList) {
            KRCSDK::IHWIOHelper *hwio = facade->GetRoomHWIOHelper(roomId);
            if (!hwio || hwio->ListHWIODevices() != KRCSDK::KRCSDKErrorSuccess) return false;
            ++deviceListMarkers[roomId];
            return true;
        }
        KRCSDK::IDanteOutputHelper *dante = facade->GetRoomDanteOutputHelper(roomId);
        return dante && dante->ListAllAudioConnection() == KRCSDK::KRCSDKErrorSuccess;
    }

    // The room's object, where its page hears the room's events; null for a room without a page.
    RoomSession *roomOf(const QString &roomId = QStringLiteral("room-1")) const {
        return window->GetKRPageWidget(roomId) ? facade->session(roomId) : nullptr;
    }

    // Waits until the room's answers so far have reached the application: a marker's answer (within 10 s). A
    // device-list marker is sent once every device list asked for before it is answered (AwaitDeviceListAnswers), so
    // that the answer awaited is the marker's own.
    void AwaitRoomAnswers(Marker marker = Marker::DeviceList, const QString &roomId = QStringLiteral("room-1")) {
        RoomSession *room = roomOf(roomId);
        ASSERT_NE(room, nullptr) << roomId.toStdString() << " has no room object";
        if (marker == Marker::DeviceList) ASSERT_NO_FATAL_FAILURE(AwaitDeviceListAnswers(roomId));
        QSignalSpy listed(room, marker == Marker::DeviceList
                                    ? QMetaMethod::fromSignal(&RoomSession::hwio_deviceListUpdate)
                                    : QMetaMethod::fromSignal(&RoomSession::listAllAudioConnections));
        ASSERT_TRUE(SendMarker(marker, roomId))
            << "the marker request (" << MarkerName(marker) << ") to " << roomId.toStdString() << " could not be sent";
        ASSERT_TRUE(waitUntil([&] { return listed.count() > 0; }))
            << "the answer of " << roomId.toStdString() << " to the marker (" << MarkerName(marker) << ") within 10 s";
    }

    // Waits until the application has the room's answer to every device list it has asked for: the one it asks when
    // the room connects, the one it asks on joining each meeting, and each device-list marker; the test fails unless
    // they have all come within 10 s. Until then the answer to one of the application's own requests may still be on
    // its way, and AwaitRoomAnswers may take it for its marker's although the room sent it before a notice the test
    // has pushed since.
    void AwaitDeviceListAnswers(const QString &roomId = QStringLiteral("room-1")) {
        const auto of = [&](const QSignalSpy &spy) {
            return int(std::count_if(spy.begin(), spy.end(),
                                     [&](const QList<QVariant> &args) { return args.at(0).toString() == roomId; }));
        };
        int asked = 0;
        const bool answered = waitUntil([&] {
            asked = of(*roomConnections) + of(*meetingJoins) + deviceListMarkers.value(roomId);
            return of(*deviceListsHad) >= asked;
        });
        ASSERT_TRUE(answered) << roomId.toStdString() << " answered " << of(*deviceListsHad) << " of the " << asked
                              << " device lists the application asked for within 10 s";
    }

    // The requests the room received after the first `from` ones and before a marker sent now: everything the
    // application sent before it has arrived once the room records it. A test that checks that something did not
    // reach the room checks this, not a pause. Fails the test (and returns what arrived) when the marker is not
    // recorded within 10 s.
    std::vector<roomsim::Frame> RequestsBeforeMarker(size_t from, Marker marker = Marker::DeviceList) {
        const auto markerAt = [&](const std::vector<roomsim::Frame> &requests) {
            for (size_t i = from; i < requests.size(); ++i)
                if (IsMarker(requests[i], marker)) return i;
            return requests.size();
        };
        std::vector<roomsim::Frame> requests = sim->Requests();
        EXPECT_EQ(markerAt(requests), requests.size()) << MarkerName(marker) << " came before the marker";
        if (!SendMarker(marker)) {
            ADD_FAILURE() << "the marker request (" << MarkerName(marker) << ") could not be sent";
            return {};
        }
        const bool arrived = waitUntil([&] {
            requests = sim->Requests();
            return markerAt(requests) < requests.size();
        });
        EXPECT_TRUE(arrived) << "the room did not record the marker (" << MarkerName(marker) << ") within 10 s";
        const size_t end = markerAt(requests);
        return std::vector<roomsim::Frame>(requests.begin() + static_cast<std::ptrdiff_t>(std::min(from, end)),
                                           requests.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // Waits until the application has stopped sending the requests `asks` picks, round by round: a marker round
    // trip (every answer the room sent before it has been handled, and what the application sent in return has
    // left it), then a second marker the room records (all of that has arrived). The sending has stopped once a
    // round holds none of them; the test fails when it still goes on after `rounds` rounds.
    void AwaitNoMoreRequests(const std::function<bool(const roomsim::Frame &)> &asks, Marker marker, int rounds = 20) {
        for (int round = 0; round < rounds; ++round) {
            const size_t from = sim->Requests().size();
            ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(marker));
            const size_t mid = sim->Requests().size();
            const std::vector<roomsim::Frame> later = RequestsBeforeMarker(mid, marker);
            if (::testing::Test::HasFatalFailure()) return;
            const std::vector<roomsim::Frame> all = sim->Requests();
            const bool asked = std::any_of(all.begin() + static_cast<std::ptrdiff_t>(from),
                                           all.begin() + static_cast<std::ptrdiff_t>(mid), asks) ||
                               std::any_of(later.begin(), later.end(), asks);
            if (!asked) return;
        }
        ADD_FAILURE() << "the application still sent such requests after " << rounds << " marker rounds";
    }

    // The operator joins the simulated room's meeting from the page; the test fails unless the page is in it within
    // 15 s.
    void JoinMeetingFromPage(KRPageWidget *p) {
        p->findChild<QLineEdit *>("meetingIdEdit")->setText("123456789");
        p->onJoinMeetingPressed();
        ASSERT_TRUE(waitUntil([&] { return p->getMeetingStatus() == PageWords::inMeeting(); }, 15000))
            << "the page in the meeting; the room's phase: " << static_cast<int>(sim->Phase());
    }

    // The room reports NDI on `channels` outputs with nothing pinned; the test fails unless the application has the
    // report within 10 s (the table's row count is no sign of it: the room's NDI settings size it before).
    void ReportNdiUsage(int channels) {
        QSignalSpy usage(roomOf(), &RoomSession::ndiUpdateInfo);
        pushNdiUsage(*sim, channels);
        ASSERT_TRUE(waitUntil([&] { return usage.count() > 0; })) << "the room's NDI usage report";
    }

    // The room sends NDI on `outputs` outputs; true once the application has the room's report of these settings (a
    // report of the settings before, still on its way, is not it; the SDK tells at most kMaxNDIOutputs).
    bool RoomNdiOutputCount(int outputs) {
        const int told = std::min(outputs, int(KRCSDK::kMaxNDIOutputs));
        QSignalSpy settings(roomOf(), &RoomSession::ndiUsageSettingsNotificationReceived);
        pb::NDIUsageSettings ndi = sim->NdiSettings();
        ndi.set_output_count(outputs);
        sim->SetNdiSettings(ndi);
        return waitUntil([&] {
            return settings.count() > 0 && settings.last().at(0).value<KRCSDK::NDIUsageSettings>().outputCount == told;
        });
    }

    // What a test's room offers beyond the default one, before the room starts.
    virtual void ConfigureRoom(roomsim::RoomSimOptions & /*options*/) {}

    // The fake web's room at `index` is reached at the simulated room.
    void pointWebRoomAt(size_t index, const roomsim::RoomSimulator &room) { pairedroom::pointWebRoomAt(index, room); }

    // Starts the simulated room of the fake web's second room ("room-2") and points the web at it, without pairing it.
    void startSecondRoom(const std::function<void(roomsim::RoomSimOptions &)> &configure) {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.roomId = "room-2";
        // On the first room's broker, as rooms share their cloud broker, with clients of its own.
        sim->ShareBroker();
        options.sharedBrokerPort = sim->connectionInfo().port;
        options.roomClientId = "sim-room-client-2";
        options.controllerClientId = "sim-controller-2";
        configure(options);
        sim2 = std::make_unique<roomsim::RoomSimulator>(options);
        ASSERT_TRUE(sim2->Start()) << sim2->error();
        pointWebRoomAt(1, *sim2);
    }

    // Pairs the fake web's second room ("room-2"), played by a simulated room of its own, beside the first; the
    // test fails unless it connects.
    void pairSecondRoom(const std::function<void(roomsim::RoomSimOptions &)> &configure) {
        ASSERT_NO_FATAL_FAILURE(startSecondRoom(configure));
        QSignalSpy connected(facade, &KRCSDK::KRCSDKDelegate::roomPairedAndConnected);
        window->sl_handleKRTabSelectionChange({"room-1", "room-2"}, true);
        ASSERT_NE(window->GetKRPageWidget("room-2"), nullptr);
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto &args : connected)
                    if (args.at(0).toString() == "room-2") return true;
                return false;
            },
            20000))
            << "room-2 paired and connected";
    }

    // The broker the room starts; a test run on each broker sets it before SetUp (OnEachBroker).
    kwebtest::BrokerKind brokerKind = kwebtest::BrokerKind::Mosquitto;
    std::vector<fakeweb::FakeRoom> before;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<roomsim::RoomSimulator> sim2; // a second room, when a test pairs one
    std::unique_ptr<MainWindow> window;
    KRCSDK::KRCSDKDelegate *facade = nullptr;
    std::unique_ptr<QSignalSpy> danteSupport;
    // Of every room, from before the first pairing on: what makes the application ask for the device list on its own,
    // the device lists it has, and the device-list markers sent (AwaitDeviceListAnswers).
    std::unique_ptr<QSignalSpy> roomConnections;
    std::unique_ptr<QSignalSpy> meetingJoins;
    std::unique_ptr<QSignalSpy> deviceListsHad;
    QHash<QString, int> deviceListMarkers;
};

// A fixture of PairedRoom's kind whose tests run once on each broker: a test file names it (using X =
// OnEachBroker<Fixture>), instantiates it over both kinds with brokerName, and writes TEST_P(X, ...).
template <class Fixture>
class OnEachBroker : public Fixture, public ::testing::WithParamInterface<kwebtest::BrokerKind> {
protected:
    void SetUp() override {
        this->brokerKind = this->GetParam();
        Fixture::SetUp();
    }
};

inline std::string brokerName(const ::testing::TestParamInfo<kwebtest::BrokerKind> &info) {
    return info.param == kwebtest::BrokerKind::Ejabberd ? "Ejabberd" : "Mosquitto";
}

// What the simulated room received of the output requests.
// The last HWIO request of the given type.
bool lastHwioRequest(const roomsim::RoomSimulator &sim, pb::HWIODeviceREQ::RequestType type, pb::HWIODeviceREQ *out);
// The NDI pin and unpin requests, in order, with the source they name: its type, output index, source id, the number
// of its type (sourceTypeIndex) and a gallery's rows and columns.
struct NdiRequest {
    int action;
    bool persistent;
    int type;
    int index;
    int sourceId;
    int typeIndex;
    int rows;
    int columns;
};
std::vector<NdiRequest> ndiRequests(const roomsim::RoomSimulator &sim);
// The network-audio broadcast requests, in order.
std::vector<pb::NetworkAudioBroadcastREQ> danteRequests(const roomsim::RoomSimulator &sim);
// The local network-audio device requests, in order.
std::vector<pb::LocalNetworkAudioDeviceREQ> danteDeviceRequests(const roomsim::RoomSimulator &sim);

// For review, with AVDESK_TEST_PICTURES naming a folder (the program then draws on the display it is given, an Xvfb
// one, instead of offscreen): the widget as it is now saved there as <name>.png; a window is first shown and bounded to
// its screen. Nothing otherwise.
void savePicture(QWidget &widget, const QString &name);
// The window resized to size; for pictures also shown and bounded to its screen, before what is to be seen is shown.
void sizeForPicture(QWidget &window, QSize size);
// The operator's choice of the family in the header's "Outputs" menu.
inline void chooseOutputs(MainWindow &window, OutputFamily family) {
    auto *menu = window.findChild<QMenu *>(QStringLiteral("outputsMenu"));
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String(outputsMenuText(family))) {
            action->trigger();
            return;
        }
    }
    FAIL() << "no entry " << outputsMenuText(family);
}

// The test program's main: the PKI, the fake web and the application's settings, then every test.
int RunAll(int argc, char **argv);

} // namespace pairedroom
