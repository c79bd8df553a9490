// krc-screenshot <file.png> [window id]: saves the screen of $DISPLAY as a PNG, or only the X window of that id (as
// xdotool prints it) at its size. Exit status 0 when saved.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: krc-screenshot <file.png> [window id]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    WId window = 0;
    if (argc == 3) {
        char *end = nullptr;
        window = WId(std::strtoull(argv[2], &end, 0));
        if (!end || *end || !window) {
            std::fprintf(stderr, "krc-screenshot: not a window id: %s\n", argv[2]);
            return 2;
        }
    }
    return screen->grabWindow(window).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
