/*
 * Turns a result code of the transport library into log text: the codes listed give fixed words,
 * and any other code gives its decimal digits, so 1001 reads "1001" and stays recognisable in the
 * log.
 */
#include "Network/KRCTpReason.h"

namespace KRC {

Pmx::CStringT<char> StringFromTpReason(int reason) {
    switch (reason) {
    case 0:
        return "success";
    case 16:
        return "timeout";
    case 500:
        return "failed to connect";
    case 505:
        return "closed normally";
    case 509:
        return "reconnecting";
    case 510:
        return "reconnected";
    case 513:
        return "rejected";
    case 514:
        return "warning idle";
    case 515:
        return "blocked";
    case 516:
        return "socket closed";
    default: {
        Pmx::CStringT<char> text;
        text.Format("%d", reason);
        return text;
    }
    }
}

} // namespace KRC
