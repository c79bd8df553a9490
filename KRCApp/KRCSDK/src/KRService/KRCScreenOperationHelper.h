/*
 * Declares one object that works in two directions. Callers send commands through the overrides of
 * the public interface, while parsed messages enter through OnParseDone and the Handle methods.
 * Those methods share one signature, so a table keyed by string can hold them as member pointers.
 * Sinks are held weakly and the service as a raw pointer, so the helper keeps neither alive.
 */
#pragma once
// The room's core helper for its screens: screen saver, detected screens, dimming, screen lock and
// shutdown notices go to the pre-meeting context and the sinks; wake-up, calibration, restart,
// shutdown, HDMI-CEC power and screen lock go to the room. Registered as "KRCScreenOperation".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCScreenOperationHelper.h"
#include "Request/KRCRequestScreenOperation.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCScreenOperationHelper : public IKRCScreenOperationHelper, public EnableCreate<KRCScreenOperationHelper> {
public:
    KRCScreenOperationHelper(EnableCreate<KRCScreenOperationHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCScreenOperationHelper() override;
    KRCScreenOperationHelper(const KRCScreenOperationHelper &) = delete;
    KRCScreenOperationHelper &operator=(const KRCScreenOperationHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCScreenOperationHelperSink> sink) override;
    bool WakeKaloPresenceUp() override;
    bool CalibrateScreenSequence(KRCScreenSequenceCalibrationAction action, int currentScreen,
                                 int positionOfCurrentScreen, int quantityOfScreens) override;
    bool RestartOperatingSystem(int restart) override;
    bool TurnScreensOn(int on) override;
    bool RestartKaloRoomOS() override;
    bool ShutdownKaloRoomOS() override;
    // Every setting except passCode comes as a pointer to const, so a null argument is distinct
    // from a value of 0 and the caller's variables can't be changed through it.
    bool SetScreenLockStatus(const int *screenLockEnabled, const int *screenLocked, Pmx::CStringT<char> passCode,
                             const unsigned long long *lockTimeOut, const int *digitalScreensaverEnabled,
                             const int *skipSetUpPinCode, const int *cancelIncomingSharing) override;

    void OnParseDone(KRCNotification *notification);
    void HandleScreenSaverNot(const KRCMessage *message);
    void HandleAdjustScreensResponse(const KRCMessage *message);
    void HandleScreenInfosNot(const KRCMessage *message);
    void HandleUpdatedOperationTimeStatusNot(const KRCMessage *message);
    void HandleScreenLockStatusNot(const KRCMessage *message);
    void HandleKRCShutdownOSNot(const KRCMessage *message);

private:
    using Handler = void (KRCScreenOperationHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;

    // Member pointers need an object to run on, so an entry is called as
    // (this->*handler)(message).
    std::map<std::string, Handler> m_handlers;
    KRCRequestScreenOperation m_request;
    // A weak pointer must be locked before use, and the result is null once the sink's owner has
    // let it go.
    std::vector<std::weak_ptr<IKRCScreenOperationHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
