#pragma once
// The public object of one room as an application sees it: the general edition's
// IKaloRoomsService (pairing by activation code) and the application edition's IKRCRoomAppAPI
// (OAuth pairing over LAN or WAN), with their per-room sinks.

#include <cstdint>
#include <string>

#include "KRCSDKError.h"

namespace KRCSDK {

class ISettingService;
class IPreMeetingService;
class IMeetingService;
class IPhoneCallService;
class IProAVService;
class IKaloRoomsService;

enum RoomUnpairedReason : int32_t {
    RoomUnpairedReason_TokenInvalid = 1,
    RoomUnpairedReason_RefreshTokenFail = 2,
    RoomUnpairedReason_RemovedOnKDM = 3,
    RoomUnpairedReason_KRInE2EMeeting = 5,
};

struct KaloRoomInfo {
    std::string roomName;
    std::string displayName;
    std::string roomID;
    IKaloRoomsService *worker = nullptr;
    bool canRetryToPair = false;
};

class IKaloRoomsServiceSink {
public:
    virtual ~IKaloRoomsServiceSink() = default;
    virtual void OnPairRoomResult(unsigned result) = 0;
    virtual void OnRoomUnpairedReason(RoomUnpairedReason reason) = 0;
};

class IKaloRoomsService {
public:
    virtual ~IKaloRoomsService() = default;
    virtual KRCSDKError RegisterSink(IKaloRoomsServiceSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IKaloRoomsServiceSink *sink) = 0;
    // Starts a pairing; its outcome comes on IKaloRoomsServiceSink::OnPairRoomResult. The room is stored as soon as the
    // web service accepted the code, before the room is reached and before that result: a process that ends in
    // between (killed, crashed) never hears the result, yet the room is stored, and the next start lists it
    // (QueryAllKaloRoomsServices, canRetryToPair) to pair again with RetryToPairRoom, or to unpair with
    // DestroyKaloRoomsService. A program that took such a pairing as failed finds its room there.
    virtual KRCSDKError PairRoomWithActivationCode(const std::string &activationCode) = 0;
    virtual KRCSDKError UnpairRoom() = 0;
    virtual KRCSDKError RetryToPairRoom() = 0;
    virtual KRCSDKError CanRetryToPairLastRoom(bool &canRetryToPair) = 0;
    virtual KRCSDKError GetLastKaloRoomInfo(KaloRoomInfo &info) = 0;
    virtual ISettingService *GetSettingService() = 0;
    virtual IPreMeetingService *GetPreMeetingService() = 0;
    virtual IMeetingService *GetMeetingService() = 0;
    virtual IPhoneCallService *GetPhoneCallService() = 0;
    virtual IProAVService *GetProAVService() = 0;
};

class IKRCRoomAppSink {
public:
    virtual ~IKRCRoomAppSink() = default;
    // The pairing's first step, over the local network (LAN) or the room service (WAN): non-zero, the pairing failed
    // before any connect (the web's result code, or -1, -2, -3 of the controller's own). 0 is not the pairing's
    // result: it says only that the connect to the room starts. The outcome follows on IPreMeetingServiceSink:
    // OnKRConnectionStateChanged with ConnectionStatePairedAndConnected once the room accepted the controller and
    // sent its state, or ConnectionStateDisconnected when the connect or the handshake failed, with the result on
    // IKaloRoomsServiceSink::OnPairRoomResult: 100 the connection failed (a room that is down gives 0 here, then
    // 100), 101 the room refused the controller or answered its handshake with nothing usable, 102 the room did not
    // answer the handshake in time.
    virtual void OAuth_OnPairRoomOverLANDone(int result) = 0;
    virtual void OAuth_OnPairRoomOverWANDone(int result) = 0;
    virtual void OnRoomUnpairedReason(RoomUnpairedReason reason) = 0;
};

class IKRCRoomAppAPI {
public:
    virtual ~IKRCRoomAppAPI() = default;
    virtual ISettingService *GetSettingService() = 0;
    virtual IPreMeetingService *GetPreMeetingService() = 0;
    virtual IMeetingService *GetMeetingService() = 0;
    virtual IPhoneCallService *GetPhoneCallService() = 0;
    virtual IProAVService *GetProAVService() = 0;
    virtual KRCSDKError OAuth_PairRoomOverLAN(const std::string &accessToken) = 0;
    virtual KRCSDKError OAuth_PairRoomOverWAN(const std::string &accessToken) = 0;
    virtual KRCSDKError CloseConnectionWithKaloPresence() = 0;
};

} // namespace KRCSDK
