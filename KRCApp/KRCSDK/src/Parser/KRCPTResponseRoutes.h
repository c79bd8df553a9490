#pragma once
// The operation each room-level response goes to, by its event. The parser manager routes the room's responses by it,
// and a request waits for the room's answer exactly when its event has a route: one table for both.

#include <cstdint>

namespace KRC {

enum class KRCPTResponseRoute : uint8_t {
    None, // the room sends no response of the event
    CommonCmd,
    InitConnect,
    StartPMI,
    StartMeeting,
    UsageTracking, // answered, with nothing to convert
    SetDevice,
    UploadKaloLogs,
    TestSpeaker,
    UpcomingMeetingAlert,
    AdjustScreens,
    UpgradeDeviceRom,
    BYODMode,
    SIPCall,
    PBXHistoryMediaPlay,
    MirrorSelfVideo,
    IntegrationMeeting,
    AnswerIncomingCall,
    StartLocalPresentation,
};

// The route of a room-level response of the event (a wire PtEvent number); None for any other number.
KRCPTResponseRoute PTResponseRoute(int event);

} // namespace KRC
