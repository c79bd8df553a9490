#pragma once
// What the pre-meeting service of a room tells the layer above about the room link. Every
// operation has an empty default; a sink overrides what it needs.

#include <pmx/CStringT.h>

#include "KRService/KPKickedOutReason.h"
#include "Util/KRCPTInitInfos.h"
#include "Util/KRCLoginRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomNoticeRecords.h"
#include "Util/KRCRoomRes.h"

namespace KRC {

class IKRCPreMeetingHelperSink {
public:
    virtual ~IKRCPreMeetingHelperSink() = default;
    virtual void OnKRConnectionConnect(int /*result*/, const Pmx::CStringT<char> & /*address*/) {}
    virtual void OnKRConnectionSendWithReason(int /*reason*/) {}
    virtual void OnKRConnectionCloseWithReason(int /*reason*/) {}
    virtual void OnKRConnectionReceivedData(int /*kind*/, const void * /*data*/, unsigned int /*size*/) {}
    virtual void OnKRKickedOutByReason(KPKickedOutReason /*reason*/) {}
    virtual void OnNotifyDisconnected() {}
    virtual void OnPtCommonResponse(const KRCRoomRes & /*res*/) {}
    virtual void OnUpdatePTInitInfos(const KRCPTInitInfos & /*infos*/) {}
    // The room signed out; another controller's login dropped this one.
    virtual void RoDoruPresenceSignedOutNotification(const KRCLogoutNot & /*note*/) {}
    virtual void OnAvailableInstantMeetingDurationNotification(unsigned long long /*availableMinutes*/) {}
    // The room's sign-in: a hardware-as-a-service activation, a login result (its credential holds
    // secrets).
    virtual void OnHaaSKaloPresenceLoginSuccess(const Pmx::CStringT<char> & /*activationCode*/,
                                                const Pmx::CStringT<char> & /*deployCode*/) {}
    virtual void RoDoruPresenceLoginResult(int /*result*/,
                                           const Pmx::OptionalField<KRCLoginCredential> & /*loginCredential*/) {}
    virtual void OnOtherDeviceLoginNotification(const KRCOtherDeviceLoginNot & /*note*/) {}
    // The devices paired with the room (phone controllers).
    virtual void OnPairedDeviceInfoNotification(const KRCPairedDeviceInfoNot & /*notification*/) {}
    // A coming enforced logout.
    virtual void OnEnforceLogoutNotification(const KRCEnforceLogoutNOT & /*notification*/) {}
    virtual void OnCoverScreenNotification(const KRCCoverScreenInfo & /*info*/) {}
    // The room's pairing QR code.
    virtual void OnKMCPairQRCodeNotification(const Pmx::CStringT<char> & /*qrCodeUrl*/) {}
};

} // namespace KRC
