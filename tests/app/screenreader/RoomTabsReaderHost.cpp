// avdesk-room-tabs-reader-host <width> <height>: the main window signed in to the fake web (on loopback, started
// here), with the account's first three rooms on tabs, at the size given, for a screen reader to follow by the keys
// (room_tabs_reader.py); after "ready" it prints the rooms' names, one a line. Lines on stdin tell the current room's
// page what its room would: "paired", "joined", "left"; "quit" ends. It prints "ready" once the window shows its tabs.

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FakeAppApi.h"
#include "FakeWeb.h"
#include "TempDir.h"
#include "TestPki.h"
#include "common/AppSettings.h"
#include "room/KRPageWidget.h"
#include "shell/ControllerApplicationEventFilter.h"
#include "shell/MainWindow.h"

int main(int argc, char **argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 0, height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width < 320 || height < 240 || width > 8000 || height > 8000) {
        std::fprintf(stderr, "usage: avdesk-room-tabs-reader-host <width> <height>\n");
        return 2;
    }
    krc_test::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    // No keyring: the window reads the token from the application's property.
    kwebtest::TestPki pki;
    if (!pki.ok()) return 1;
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi api(web);
    if (!web.Start()) {
        std::fprintf(stderr, "fake web did not start: %s\n", web.StartError().c_str());
        return 1;
    }
    const std::string domain = web.Domain();
    for (const char *name : {"AVDESK_WEB_DOMAIN", "AVDESK_TOKEN_SERVICE", "AVDESK_REST_API"})
        setenv(name, domain.c_str(), 1);
    setenv("AVDESK_CA_FILE", pki.caFile().c_str(), 1);
    setenv("KRCSDK_DEVELOPMENT_DOMAIN", "localhost", 1);
    setenv("KRCSDK_TRUSTED_CA_FILE", pki.caFile().c_str(), 1);

    QApplication app(argc, argv);
    app.installEventFilter(new ControllerApplicationEventFilter(&app));
    if (!AppSettings::trustExtraAuthorities()) return 1;
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    if (qss.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(qss.readAll()));
    app.setProperty("km_api_access_token", QString::fromStdString(api.IssueAccessToken()));
    MainWindow window(nullptr, QString::fromStdString(domain));
    window.resize(width, height);
    window.show();

    QStringList rooms;
    for (const fakeweb::FakeRoom &room : web.Rooms())
        if (rooms.size() < 3) rooms << QString::fromStdString(room.id);
    // Once the account's rooms are read, their tabs; then "ready".
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        window.sl_handleKRTabSelectionChange(rooms, false);
        if (window.getKrPageWidgets().size() < rooms.size()) return;
        poll.stop();
        // Then the rooms' names, in the order of their tabs.
        std::printf("ready\n");
        for (const QString &id : rooms)
            std::printf("%s\n", qPrintable(window.GetKRPageWidget(id)->getRoomName()));
        std::fflush(stdout);
    });
    poll.start(100);

    const auto current = [&]() -> KRPageWidget * {
        auto *tabs = window.findChild<QTabBar *>();
        return tabs ? window.GetKRPageWidget(tabs->tabData(tabs->currentIndex()).toString()) : nullptr;
    };
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            KRPageWidget *page = current();
            if (line == "quit") app.quit();
            if (!page) continue;
            if (line == "paired") page->roomPaired();
            if (line == "joined") page->meetingJoined();
            if (line == "left") page->meetingLeft();
        }
    });
    const int rc = app.exec();
    web.Stop();
    return rc;
}
