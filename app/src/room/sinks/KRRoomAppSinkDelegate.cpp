/*
 * Records each pairing result for lastResult() and turns outcomes into signals, where 0 means
 * success and any other value a failure.
 */
#include "room/sinks/KRRoomAppSinkDelegate.h"
#include "common/AppLog.h"

#include <QDebug>

void KRRoomAppSinkDelegate::OAuth_OnPairRoomOverLANDone(int result) {
    m_lastResult = result;
    // A LAN success sends no signal, unlike a WAN success, which announces the started link.
    if (result == 0) return;
    AppLog::debug(AppLog::spaced("OAuth_OnPairRoomOverLANDone", " returned with result ", result));
    emit LANPairingFailed(m_roomId);
}

void KRRoomAppSinkDelegate::OAuth_OnPairRoomOverWANDone(int result) {
    // Stored before either signal, so a directly connected slot can read lastResult().
    m_lastResult = result;
    if (result == 0) {
        emit WANLinkStarted(m_roomId);
        return;
    }
    AppLog::debug(AppLog::spaced("OAuth_OnPairRoomOverWANDone", " returned with result ", result));
    emit WANPairingFailed(m_roomId);
}

void KRRoomAppSinkDelegate::OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) {
    AppLog::debug(AppLog::spaced("OnRoomUnpairedReason: ", int(reason)));
    emit roomUnpaired(m_roomId, reason);
}
