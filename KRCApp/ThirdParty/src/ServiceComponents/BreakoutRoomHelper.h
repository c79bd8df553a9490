#pragma once
// The room's public helper for the breakout rooms of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"

namespace KRCSDK {

class CBreakoutRoomHelper : public IBreakoutRoomHelper, public KRCSDKHelperBase<CBreakoutRoomHelper> {
public:
    CBreakoutRoomHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CBreakoutRoomHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IBreakoutRoomHelperSink *sink) override;
    KRCSDKError DeregisterSink(IBreakoutRoomHelperSink *sink) override;
    IBOAssistantHelper *GetBOAssistantHelper() override { return this; }
    IBOAttendeeHelper *GetBOAttendeeHelper() override { return this; }
    KRCSDKError JoinBreakoutRoom(const std::string &sessionBID) override;
    KRCSDKError LeaveBreakoutRoom() override;

private:
    std::vector<IBreakoutRoomHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
