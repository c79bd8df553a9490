#pragma once
// The room's public helper for the waiting room of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IWaitingRoomHelper.h"

namespace KRCSDK {

class CWaitingRoomHelper : public IWaitingRoomHelper, public KRCSDKHelperBase<CWaitingRoomHelper> {
public:
    CWaitingRoomHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CWaitingRoomHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IWaitingRoomHelperSink *sink) override;
    KRCSDKError DeregisterSink(IWaitingRoomHelperSink *sink) override;
    KRCSDKError PutUsersIntoMeeting(std::vector<int> userIds) override;
    KRCSDKError PutUsersIntoWaitingRoom(std::vector<int> userIds) override;
    KRCSDKError PutAllUsersIntoMeeting() override;
    KRCSDKError EnableWaitingRoomOnEntry(bool enable) override;

private:
    std::vector<IWaitingRoomHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
