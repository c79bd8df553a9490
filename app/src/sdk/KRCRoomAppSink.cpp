/*
 * Hands both pairing results to m_inner and drops them while it is null; an unpaired reason ends
 * here, logged as a number.
 */
#include "sdk/KRCRoomAppSink.h"

#include <QDebug>

void KRCRoomAppSink::OAuth_OnPairRoomOverLANDone(int result) {
    if (m_inner) m_inner->OAuth_OnPairRoomOverLANDone(result);
}

void KRCRoomAppSink::OAuth_OnPairRoomOverWANDone(int result) {
    if (m_inner) m_inner->OAuth_OnPairRoomOverWANDone(result);
}

void KRCRoomAppSink::OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) {
    qDebug() << "OnRoomUnpairedReason"
             << " reason:" << int(reason);
}
