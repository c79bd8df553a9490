#include "StartupArguments.h"

#include <cstring>

StartupArguments StartupArguments::parse(int argc, char **argv, const QString &defaultDomain) {
    StartupArguments out;
    out.webDomain = defaultDomain;
    for (int i = 0; i < argc; ++i) {
        if (!argv[i]) continue;
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.contains(QLatin1String("domain="))) {
            out.webDomain = arg.mid(7);
        } else if (arg.contains(QLatin1String("token="))) {
            out.accessToken = arg.mid(6);
            std::memset(argv[i], 0, std::strlen(argv[i]));
        }
    }
    return out;
}
