#pragma once
// The option record of one diagnostic engine; each run works on its own copy.

#include <string>

struct NetDiagOptions {
    int workingMode = 1;        // option 7: 1 MTR, 2 traceroute, 3 ping
    int timeLimit = 60;         // option 0: seconds, negative for none
    int ipVersion = 0;          // option 1: 4, 6, anything else for either
    std::string target;         // option 2
    std::string option6;        // option 6: stored only
    std::string fallbackTarget; // option 3: used when the target is empty
    float probeTimeout = 3.0f;  // option 4: seconds
    int option5 = 30;           // option 5: stored only
    int socketMode = 1;         // option 8: 0 raw, 1 ICMP, 2 UDP probes
    char useCares = 0;          // option 9
    char option11 = 0;          // option 11: stored only
    int pingCount = 0;          // option 10: 0 unlimited
    char quickTrace = 0;
    std::string name;
    int requestId = 0;

    // Back to the defaults, keeping option 6, the name, the request identifier and the working
    // mode (with the socket mode that goes with it).
    void ResetForRestart();
    // Sets the working mode; traceroute brings UDP probes with it.
    void SetWorkingMode(int mode);
};
