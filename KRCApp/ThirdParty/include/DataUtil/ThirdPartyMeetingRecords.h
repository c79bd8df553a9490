#pragma once
// Public values and records of the meetings of other services: telephone call-outs, room-system calls and the
// integration meetings that the room runs with its own client for another service.

#include <cstdint>
#include <string>

#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/MeetingRecords.h"

namespace KRCSDK {

enum PSTNCallOutStatus : int32_t {
    PSTNCallOutStatusUnknown = 0,
    PSTNCallOutStatusCalling = 1,
    PSTNCallOutStatusRinging = 2,
    PSTNCallOutStatusAccepted = 3,
    PSTNCallOutStatusBusy = 4,
    PSTNCallOutStatusNotAvailable = 5,
    PSTNCallOutStatusUserHangUp = 6,
    PSTNCallOutStatusOtherFail = 7,
    PSTNCallOutStatusJoinSuccess = 8,
    PSTNCallOutStatusTimeOut = 9,
    PSTNCallOutStatusStartCancelCall = 10,
    PSTNCallOutStatusCallCanceled = 11,
    PSTNCallOutStatusCancelCallFail = 12,
    PSTNCallOutStatusNoAnswer = 13,
    PSTNCallOutStatusBlockNoHost = 14,
    PSTNCallOutStatusBlockHighRate = 15,
    PSTNCallOutStatusBlockTooFrequent = 16,
};

// 4 is the room's status 102, whose meaning the room software defines.
enum RoomSystemCallingStatus : int32_t {
    RoomSystemCallingStatusAccepted = 0,
    RoomSystemCallingStatusRinging = 1,
    RoomSystemCallingStatusTimeOut = 2,
    RoomSystemCallingStatusFailed = 3,
    RoomSystemCallingStatus102 = 4,
    RoomSystemCallingStatusExceededFreePorts = 5,
};

enum IntegrationMeetingState : int32_t {
    IntegrationMeetingStateNone = 0,
    IntegrationMeetingStateRejoining = 1,
    IntegrationMeetingStateJoining = 2,
    IntegrationMeetingStateWaitingRoom = 3,
    IntegrationMeetingStateConnected = 4,
    IntegrationMeetingStateDisconnecting = 5,
    IntegrationMeetingStateDisconnected = 6,
    IntegrationMeetingStateNeedPassword = 7,
};

// The room's integration meeting as its last notice reported it; what it did not report keeps its default.
struct IntegrationMeetingInfo {
    ThirdPartyMeetingServiceProvider provider = ThirdPartyMeetingServiceProviderUnknown;
    IntegrationMeetingState state = IntegrationMeetingStateNone;
    std::string meetingTitle;
    std::string meetingID;
    bool isAudioMuted = false;
    bool isVideoMuted = false;
    MeetingItem meetingItem;
    bool isSupportCameraControl = false;
};

struct IntegrationMeetingError {
    int errorCode = 0;
    std::string errorMessage;
};

// The room's layout numbers, passed on unchanged.
struct ThirdPartyLayoutInfo {
    unsigned int availableLayoutType = 0;
    unsigned int selectedLayoutType = 0;
};

} // namespace KRCSDK
