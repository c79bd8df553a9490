/*
 * Resets the options between runs and ties the socket mode to the working mode.
 */
#include "NetDiagOptions.h"

#include <utility>

void NetDiagOptions::ResetForRestart() {
    NetDiagOptions fresh;
    fresh.option6 = std::move(option6);
    fresh.name = std::move(name);
    fresh.requestId = requestId;
    // Uses the setter so that traceroute gets socket mode 2 back.
    fresh.SetWorkingMode(workingMode);
    *this = std::move(fresh);
}

void NetDiagOptions::SetWorkingMode(int mode) {
    workingMode = mode;
    if (mode == 2) socketMode = 2;
}
