#pragma once
// What the tests read and set of the facade that the program itself never asks: the room's state as the facade holds
// it, the token renewal's state, and shorter waits between attempts.

#include "RoomSessionTestProbe.h"
#include "sdk/CKRCSdkSink.h"
#include "sdk/KRCSDKDelegate.h"

#include <QNetworkAccessManager>

namespace KRCSDK {

struct KRCSDKDelegateTestProbe {
    static bool hasRoom(const KRCSDKDelegate &f, const QString &roomId) { return f.pairedRoom(roomId) != nullptr; }
    // Of a paired room; an unknown room or one not paired is not connected, keeps no passcode, waits for no attempt
    // and has no Dante device to make again.
    static KR_CONNECTION_STATE meetingState(const KRCSDKDelegate &f, const QString &roomId) {
        const RoomSession *room = f.pairedRoom(roomId);
        return room ? room->meetingState() : KR_NOT_CONNECTED;
    }
    static QString keptPasscode(const KRCSDKDelegate &f, const QString &roomId) {
        const RoomSession *room = f.pairedRoom(roomId);
        return room ? room->keptPasscode() : QString();
    }
    static int nextRetryDelayMs(const KRCSDKDelegate &f, const QString &roomId) {
        const RoomSession *room = f.pairedRoom(roomId);
        return room ? RoomSessionTestProbe::nextRetryDelayMs(*room) : 0;
    }
    static bool danteRecreatePending(const KRCSDKDelegate &f, const QString &roomId) {
        const RoomSession *room = f.pairedRoom(roomId);
        return room && RoomSessionTestProbe::danteRecreatePending(*room);
    }
    static bool isSdkAvailable(const KRCSDKDelegate &f) { return f.m_sdk != nullptr; }
    // The root sink the facade registered with the SDK, as the SDK calls it.
    static KRCSDK::IKRCSDKSinkForVelmora *rootSink(const KRCSDKDelegate &f) { return f.m_rootSink; }
    // False from a renewal the service did not answer until one it answers.
    static bool tokenServiceAnswers(const KRCSDKDelegate &f) { return !f.m_serviceNotAnswering; }
    static bool tokenRefreshSuspended(const KRCSDKDelegate &f) { return f.m_tokenRefreshSuspended; }
    static void setTokenRefreshSuspended(KRCSDKDelegate &f, bool suspended) { f.m_tokenRefreshSuspended = suspended; }
    static void setRenewalBackoff(KRCSDKDelegate &f, int firstMs, int maxMs) { f.setRenewalBackoff(firstMs, maxMs); }
    // The time-out of the token service's requests sent from now on (false before the first was sent).
    static bool setTokenServiceTransferTimeout(KRCSDKDelegate &f, int ms) {
        if (!f.m_network) return false;
        f.m_network->setTransferTimeout(ms);
        return true;
    }
    static void setPairingBackoff(KRCSDKDelegate &f, int firstMs, int maxMs) { f.setPairingBackoff(firstMs, maxMs); }
};

} // namespace KRCSDK

using FacadeProbe = KRCSDK::KRCSDKDelegateTestProbe;
