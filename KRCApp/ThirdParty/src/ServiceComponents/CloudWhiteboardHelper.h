#pragma once
// The room's public helper for the cloud whiteboards of the room's meeting, created by the meeting service's registry
// with the room id and initialised once. It forwards the application's whiteboard operations, after their checks, to
// the room's core whiteboard helper, and tells the application's sinks when the room's cloud whiteboard, the meeting's
// whiteboard settings or the state of the room's whiteboard web view change. It keeps no whiteboard state of its own.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCWhiteboardHelper.h"
#include "KRService/IKRCWhiteboardHelperSink.h"
#include "ServiceComponents/ICloudWhiteboardHelper.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CCloudWhiteboardHelper : public ICloudWhiteboardHelper,
                               public KRC::IKRCWhiteboardHelperSink,
                               public KRCSDKHelperBase<CCloudWhiteboardHelper> {
public:
    CCloudWhiteboardHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CCloudWhiteboardHelper() override = default;

    void Initialize() override;

    KRCSDKError RegisterSink(ICloudWhiteboardHelperSink *sink) override;
    KRCSDKError DeregisterSink(ICloudWhiteboardHelperSink *sink) override;
    KRCSDKError RequestCloudWhiteboardAction(CloudWhiteboardAction action) override;
    KRCSDKError ConfirmCloudWhiteboardUserChoice(CloudWhiteboardUserChoiceType choice,
                                                 CloudWhiteboardWebWbState state) override;
    KRCSDKError ChangeWhiteboardSharePrivilege(WhiteboardSharePrivilegeType type) override;
    KRCSDKError ChangeWhiteboardInitiatePrivilege(WhiteboardInitiatePrivilegeType type) override;

    // KRC::IKRCWhiteboardHelperSink: the status and the settings reach the sinks through the contexts' notifications;
    // the web view's state comes only this way.
    void OnCloudWhiteboardStatusNotification(const KRC::KRCCloudWhiteboardStatus &status) override;
    void OnWhiteboardSettingsNotification(const KRC::KRCWhiteboardSettingsInfo &info) override;
    void OnCloudWhiteboardWebWbStateNotification(KRC::KRCCloudWhiteboardWebWbState state, int errorCode) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The frame of the two privilege operations: the core helper, the meeting context, the breakout-room and
    // participant helpers, then the checks (not a webinar, host or co-host, in the main session).
    template <typename Call> KRCSDKError RunPrivilegeChange(const char *api, Call &&call);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(ICloudWhiteboardHelperSink *sink);
    void RemoveSink(ICloudWhiteboardHelperSink *sink);
    std::vector<ICloudWhiteboardHelperSink *>::iterator FindSink(ICloudWhiteboardHelperSink *sink);

    std::vector<ICloudWhiteboardHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
    std::shared_ptr<KRC::IKRCWhiteboardHelper> GetKRCWhiteboardHelper() const;
};

} // namespace KRCSDK
