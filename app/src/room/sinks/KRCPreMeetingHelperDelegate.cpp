/*
 * Folds the connection state into the flags that linked(), holdsLink() and serviceLinkLost()
 * answer from, and signals only pairing and disconnection.
 */
#include "room/sinks/KRCPreMeetingHelperDelegate.h"
#include "common/AppLog.h"

#include <QDebug>

void KRCPreMeetingHelperDelegate::OnKRConnectionStateChanged(KRCSDK::ConnectionState state) {
    AppLog::debug(AppLog::spaced("OnKRConnectionStateChanged: ", int(state)));
    // Both link flags are set before any signal, so a directly connected slot that asks
    // holdsLink() already gets the new state.
    m_linked = state == KRCSDK::ConnectionStateEstablished || state == KRCSDK::ConnectionStatePairedAndConnected;
    m_linkStarting = false;
    switch (state) {
    case KRCSDK::ConnectionStatePairedAndConnected:
        // Only this state clears the flag; a disconnection leaves the recorded loss readable.
        m_serviceLinkLost = false;
        emit roomPairedAndConnected(m_roomId);
        break;
    case KRCSDK::ConnectionStateDisconnected:
        emit roomDisconnectNotificationReceived(m_roomId);
        break;
    case KRCSDK::ConnectionStateEstablished:
        AppLog::debug("Connection Established");
        break;
    case KRCSDK::ConnectionStateNone:
        AppLog::debug("Connection None");
        break;
    }
}
