// Starts the SDK's service manager on a GLib main loop for a few heartbeats and prints its log.

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 1;
    logging::SetLogToStderr(true);
    KRC::IKRCServiceManager::CreateInstance(0, 150);
    logging::SetMinLogLevel(1); // show the heartbeat's own detail lines too

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add(static_cast<guint>(seconds * 1000), [](gpointer l) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
    }, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);

    KRC::IKRCServiceManager::DestroyInstance();
    logging::Logging_Flush();
    std::cout << "log file: " << logging::CurrentLogFile() << std::endl;
    return 0;
}
