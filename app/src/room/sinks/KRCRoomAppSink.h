#pragma once
// A room-app sink that hands the pairing outcomes on to an inner sink it owns (which may be absent) and only logs the
// room's unpairing.

#include <memory>

#include "IKaloRoomsService.h"

class KRCRoomAppSink : public KRCSDK::IKRCRoomAppSink {
public:
    explicit KRCRoomAppSink(KRCSDK::IKRCRoomAppSink *inner = nullptr) : m_inner(inner) {}
    KRCRoomAppSink(const KRCRoomAppSink &) = delete;
    KRCRoomAppSink &operator=(const KRCRoomAppSink &) = delete;

    void OAuth_OnPairRoomOverLANDone(int result) override;
    void OAuth_OnPairRoomOverWANDone(int result) override;
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override;

private:
    std::unique_ptr<KRCSDK::IKRCRoomAppSink> m_inner;
};
