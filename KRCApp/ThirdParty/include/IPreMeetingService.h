#pragma once
// The public pre-meeting service of one room: the room connection's state, problem reports,
// restart, sign-out and wake-up, and the room's contact, BYOD and control-system helpers.

#include <cstdint>
#include <string>

#include "KRCSDKError.h"

namespace KRCSDK {

class IContactHelper;
class IBYODHelper;
class IControlSystemHelper;

enum ConnectionState : int32_t {
    ConnectionStateNone = -1,
    ConnectionStateEstablished = 0,
    ConnectionStatePairedAndConnected = 1,
    ConnectionStateDisconnected = 2,
};

// Why a connected room's link ended: the room went away (it closed the link, stopped answering or was reported
// offline), or the link to the room service that carried it was lost while the room may still be there.
enum ConnectionLostReason : int32_t {
    ConnectionLostReasonRoom = 0,
    ConnectionLostReasonRoomService = 1,
};

enum LogType : int32_t {
    LogTypeAll = 0,
    LogTypeApp = 1,
    LogTypeSystem = 2,
    LogTypeCrash = 3,
};

class IPreMeetingServiceSink {
public:
    virtual ~IPreMeetingServiceSink() = default;
    virtual void OnKRConnectionStateChanged(ConnectionState state) = 0;
    // The room's operating system shuts down (false) or restarts (true).
    virtual void RoDoruRoomShutdownOS(bool restartOS) = 0;
    // Just before a connected room's state becomes ConnectionStateDisconnected: why its link ended, whoever ended
    // it (the room closing it, the room reported offline, the room silent past the controller's bound, the room
    // service's link lost). Optional; it follows the sink's other operations, which keep their places.
    virtual void OnKRConnectionLost(ConnectionLostReason /*reason*/) {}
};

class IPreMeetingService {
public:
    virtual ~IPreMeetingService() = default;
    virtual KRCSDKError RegisterSink(IPreMeetingServiceSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IPreMeetingServiceSink *sink) = 0;
    virtual KRCSDKError GetConnectionState(ConnectionState &state) = 0;
    virtual KRCSDKError NotifyKaloRoomsSendProblemReport(const std::string &subject, const std::string &body,
                                                         LogType logType) = 0;
    virtual KRCSDKError IsKaloRoomSupportRestartOS(bool &supported) = 0;
    virtual KRCSDKError RestartKaloRoomOS() = 0;
    virtual KRCSDKError LogoutKaloRoomDevice() = 0;
    virtual KRCSDKError WakeKaloRoomUp() = 0;
    virtual IContactHelper *GetContactHelper() = 0;
    virtual IBYODHelper *GetBYODHelper() = 0;
    virtual IControlSystemHelper *GetControlSystemHelper() = 0;
};

} // namespace KRCSDK
