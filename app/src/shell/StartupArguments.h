#pragma once
// The two command-line arguments the program understands: "domain=<web domain>" and
// "token=<API access token>", each a whole argument that starts with its key. Nothing else on the
// command line (a sign-in link included) sets them. A token argument is blanked in the argument
// vector once read, so it does not stay readable in the process list.

#include <QString>

struct StartupArguments {
    QString webDomain;   // the default unless a "domain=" argument replaced it
    QString accessToken; // empty unless a "token=" argument gave one

    // Walks the arguments after the program path; later arguments of a kind replace earlier ones.
    static StartupArguments parse(int argc, char **argv, const QString &defaultDomain);
    // The high-DPI attributes and scale-factor rounding the program starts with (before the application object).
    static void prepareQt();
};
