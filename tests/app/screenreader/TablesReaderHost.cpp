// avdesk-tables-reader-host <width> <height>: shows a room page in a meeting, its NDI, HWIO and Dante tables filled
// from sample room records, in the application's style and at the size given (in the page's own pixels), for a
// screen reader to read over the desktop's accessibility interface (tables_reader.py). It prints "ready" once the page
// is shown; it ends when its standard input ends or reads "quit".

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FilledRoomPage.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int width = argc == 3 ? std::atoi(argv[1]) : 0, height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width < 320 || height < 240 || width > 8000 || height > 8000) {
        std::fprintf(stderr, "usage: avdesk-tables-reader-host <width> <height>\n");
        return 2;
    }
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    if (qss.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(qss.readAll()));
    RoomSession room{QString()};
    KRPageWidget page(nullptr, &room);
    page.resize(width, height);
    filledpage::fillRoomPage(page, room, 8);
    page.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0 || std::string(buffer, size_t(got)).find("quit") != std::string::npos) app.quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
