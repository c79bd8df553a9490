#include "PairedRoom.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QScreen>

#include "TempDir.h"
#include "TestPki.h"
#include "common/AppSettings.h"
#include "shell/ControllerApplicationEventFilter.h"

namespace pairedroom {

kwebtest::TestPki *g_pki = nullptr;
fakeweb::FakeWeb *g_web = nullptr;
fakeweb::FakeAppApi *g_app = nullptr;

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

// The NDI pin and unpin requests the room received, in order, with the source each names.

std::vector<NdiRequest> ndiRequests(const roomsim::RoomSimulator &sim) {
    std::vector<NdiRequest> out;
    for (const roomsim::Frame &f : sim.Requests()) {
        if (!f.envelope.has_meeting_request() || !f.envelope.meeting_request().has_ndi_usage()) continue;
        const auto &n = f.envelope.meeting_request().ndi_usage();
        if (n.action() == pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST) continue;
        const pb::NDISourceInfo &source = n.ndi_source_info();
        out.push_back({n.action(), n.persistent(), source.source_type(), source.index(), source.source_id(),
                       source.source_type_index(), int(source.grid_size().max_rows()),
                       int(source.grid_size().max_columns())});
    }
    return out;
}

// The room reports NDI on `channels` outputs with nothing pinned.
void pushNdiUsage(roomsim::RoomSimulator &sim, int channels) {
    pb::MeetingNotificationProto n;
    n.set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
    n.mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_PIN);
    n.mutable_ndi_usage()->mutable_ndi_usage_info()->set_is_ndi_enabled(true);
    n.mutable_ndi_usage()->mutable_ndi_usage_info()->set_support_max_count(channels);
    sim.PushMeetingNotification(n);
}

// The network-audio broadcast requests the room received, in order.
std::vector<pb::NetworkAudioBroadcastREQ> danteRequests(const roomsim::RoomSimulator &sim) {
    std::vector<pb::NetworkAudioBroadcastREQ> out;
    for (const roomsim::Frame &f : sim.Requests())
        if (f.envelope.has_meeting_request() && f.envelope.meeting_request().has_network_audio_broadcast())
            out.push_back(f.envelope.meeting_request().network_audio_broadcast());
    return out;
}

// The local network-audio device requests the room received, in order.
std::vector<pb::LocalNetworkAudioDeviceREQ> danteDeviceRequests(const roomsim::RoomSimulator &sim) {
    std::vector<pb::LocalNetworkAudioDeviceREQ> out;
    for (const roomsim::Frame &f : sim.Requests())
        if (f.IsPtRequest(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE))
            out.push_back(f.envelope.pt_request().local_network_audio_device());
    return out;
}

namespace {

// A window as an operator would see it on this screen: shown, and no larger than the screen (at 200 % a 1,920 x 1,080
// screen is 960 x 540 of the program's own units).
void showOnScreen(QWidget &window) {
    if (!window.isVisible()) window.show();
    if (QScreen *screen = window.screen()) window.resize(window.size().boundedTo(screen->availableSize()));
    QCoreApplication::processEvents();
}

} // namespace

void sizeForPicture(QWidget &window, QSize size) {
    window.resize(size);
    if (!qEnvironmentVariableIsEmpty("AVDESK_TEST_PICTURES")) showOnScreen(window);
}

void savePicture(QWidget &widget, const QString &name) {
    const QString dir = qEnvironmentVariable("AVDESK_TEST_PICTURES");
    if (dir.isEmpty()) return;
    if (widget.isWindow()) showOnScreen(widget);
    QCoreApplication::processEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

int RunAll(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest reads the list at build time) needs no fake web: a fake web that cannot start
    // fails the tests that run, with its reason, and not the build.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    krc_test::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    if (!std::getenv("AVDESK_TEST_PICTURES")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No keyring, but in the one in_keyring.sh gives the program's keyring tests, or on its bus without one.
    const auto set = [](const char *name) { return std::getenv(name) && std::string(std::getenv(name)) == "1"; };
    if (!set("AVDESK_TEST_KEYRING") && !set("AVDESK_TEST_NO_KEYRING"))
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    kwebtest::TestPki pki;
    if (!pki.ok()) return 1;
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi app(web);
    if (!web.Start()) {
        std::fprintf(stderr, "fake web did not start: %s\n", web.StartError().c_str());
        return 1;
    }
    g_pki = &pki;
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

} // namespace pairedroom
