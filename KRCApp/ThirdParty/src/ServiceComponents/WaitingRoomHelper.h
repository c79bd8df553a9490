#pragma once
// The room's public helper for the waiting room of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks, moves users in and out of the waiting room
// through the room's core waiting-room helper, and relays the room's own silent mode and the meeting's waiting-room
// settings; every answer comes from the core.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCWaitingRoomHelperSink.h"
#include "ServiceComponents/IWaitingRoomHelper.h"

namespace KRC {
class IKRCWaitingRoomHelper;
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CWaitingRoomHelper : public IWaitingRoomHelper,
                           public KRC::IKRCWaitingRoomHelperSink,
                           public KRCSDKHelperBase<CWaitingRoomHelper> {
public:
    CWaitingRoomHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CWaitingRoomHelper() override = default;

    KRCSDKError RegisterSink(IWaitingRoomHelperSink *sink) override;
    KRCSDKError DeregisterSink(IWaitingRoomHelperSink *sink) override;
    KRCSDKError PutUsersIntoMeeting(std::vector<int> userIds) override;
    KRCSDKError PutUsersIntoWaitingRoom(std::vector<int> userIds) override;
    KRCSDKError PutAllUsersIntoMeeting() override;
    KRCSDKError IsWaitingRoomLocked(bool &locked) override;
    KRCSDKError EnableWaitingRoomOnEntry(bool enable) override;
    KRCSDKError IsWaitingRoomOnEntry(bool &onEntry) override;

    void Initialize() override;

    // KRC::IKRCWaitingRoomHelperSink
    void OnUpdateAdmitGuestEnableNotification(int enabled) override;
    void OnInSilentModeNotification(const KRC::KRCMTInSilentModeNot &note) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The frame's checks of one operation, then the call: 2 without the core helper, the checks' code unchanged, else
    // what the call answers.
    template <typename Check, typename Call>
    KRCSDKError Run(const char *api, uint64_t sessions, Check &&check, Call &&call);
    // Admitting (true) or sending to the waiting room: the users that can be moved, in the given order.
    KRCSDKError PutUsers(const char *api, std::vector<int> userIds, bool admit);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IWaitingRoomHelperSink *sink);
    void RemoveSink(IWaitingRoomHelperSink *sink);
    std::vector<IWaitingRoomHelperSink *>::iterator FindSink(IWaitingRoomHelperSink *sink);

    std::vector<IWaitingRoomHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCWaitingRoomHelper> GetKRCWaitingRoomHelper() const;
};

} // namespace KRCSDK
