#pragma once
// The room's core screen-operation helper ("KRCScreenOperation") as the public layer uses it.

#include <cstdint>
#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCRoomNoticeRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenOperationRecords.h"

namespace KRC {

class IKRCScreenOperationHelperSink {
public:
    virtual ~IKRCScreenOperationHelperSink() = default;
    virtual void RoDoruPresenceScreenSaverNotification(int /*running*/) {}
    virtual void OnAdjustScreensResponse(const KRCAdjustScreensRes & /*response*/) {}
    virtual void OnScreenInfosNotification(const KRCScreenInfosNot & /*noti*/) {}
    virtual void OnUpdatedOperationTimeStatusNotification(int /*shouldDimScreenFromKR*/) {}
    virtual void OnUpdateScreenLockStatus(const KRCScreenLockStatus & /*status*/) {}
    virtual void OnKRCShutdownOSNot(const KRCShutdownOSNot & /*krcShutdownOsNot*/) {}
};

class IKRCScreenOperationHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCScreenOperationHelperSink> sink) = 0;
    // Each true when the request was handed to the room connection.
    virtual bool WakeKaloPresenceUp() = 0;
    virtual bool CalibrateScreenSequence(KRCScreenSequenceCalibrationAction action, int currentScreen,
                                         int positionOfCurrentScreen, int quantityOfScreens) = 0;
    virtual bool RestartOperatingSystem(int restart) = 0;
    virtual bool TurnScreensOn(int on) = 0;
    virtual bool RestartKaloRoomOS() = 0;
    virtual bool ShutdownKaloRoomOS() = 0;
    // A null pointer leaves its value out; an empty pass code is not sent.
    virtual bool SetScreenLockStatus(const int *screenLockEnabled, const int *screenLocked,
                                     Pmx::CStringT<char> passCode, const unsigned long long *lockTimeOut,
                                     const int *digitalScreensaverEnabled, const int *skipSetUpPinCode,
                                     const int *cancelIncomingSharing) = 0;
};

} // namespace KRC
