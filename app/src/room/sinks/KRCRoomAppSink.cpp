/*
 * Forwards both pairing results unchanged, or drops them when there is no inner sink; an unpairing
 * reason is not forwarded even when there is one.
 */
#include "room/sinks/KRCRoomAppSink.h"
#include "common/AppLog.h"

#include <QDebug>

void KRCRoomAppSink::OAuth_OnPairRoomOverLANDone(int result) {
    if (m_inner) m_inner->OAuth_OnPairRoomOverLANDone(result);
}

void KRCRoomAppSink::OAuth_OnPairRoomOverWANDone(int result) {
    if (m_inner) m_inner->OAuth_OnPairRoomOverWANDone(result);
}

void KRCRoomAppSink::OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) {
    AppLog::debug(AppLog::spaced("OnRoomUnpairedReason", " reason:", int(reason)));
}
