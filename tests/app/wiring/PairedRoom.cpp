#include "PairedRoom.h"

#include <cstdio>

#include "AppSettings.h"
#include "ControllerApplicationEventFilter.h"
#include "TempDir.h"
#include "TestPki.h"

namespace pairedroom {

fakeweb::FakeWeb *g_web = nullptr;
fakeweb::FakeAppApi *g_app = nullptr;

int RunAll(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    krc_test::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    kwebtest::TestPki pki;
    if (!pki.ok()) return 1;
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi app(web);
    if (!web.Start()) {
        std::fprintf(stderr, "fake web did not start: %s\n", web.StartError().c_str());
        return 1;
    }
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
