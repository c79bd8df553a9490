#include "shell/StartupArguments.h"

#include <cstring>

#include <QGuiApplication>

namespace {

// True, with the text after the key, when the argument is "<key><value>".
bool valueOf(const QString &arg, QLatin1String key, QString *value) {
    if (!arg.startsWith(key)) return false;
    *value = arg.mid(key.size());
    return true;
}

} // namespace

StartupArguments StartupArguments::parse(int argc, char **argv, const QString &defaultDomain) {
    StartupArguments out;
    out.webDomain = defaultDomain;
    // The program path is not an argument; a sign-in link ("cavkrc:...") never matches a key and sets nothing.
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (valueOf(arg, QLatin1String("domain="), &out.webDomain)) continue;
        if (valueOf(arg, QLatin1String("token="), &out.accessToken))
            std::memset(argv[i], 0, std::strlen(argv[i]));
    }
    return out;
}

void StartupArguments::prepareQt() {
    // Qt 6 always scales for high-DPI screens and marks both attributes as obsolete; they are still set, so the
    // program asks for the same scaling whichever Qt it runs on.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QT_WARNING_POP
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
