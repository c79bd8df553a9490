#pragma once
// The meeting-control helper of a room: the meeting-wide controls that are neither audio, video nor sharing.
// Each operation returns non-zero when its request was handed to the room session; nothing is checked here.

#include <memory>

#include "KRService/IKRCMeetingControlHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCMeetingControlHelper : public IKRCRoomService {
public:
    ~IKRCMeetingControlHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCMeetingControlHelperSink> sink) = 0;
    virtual int LockMeeting(int lock) = 0;
    virtual int ShowTopBanner(int show) = 0;
    virtual int ConfirmArchivingFail() = 0;
    virtual int StartFocusMode(int start) = 0;
    virtual int ShareMyPronouns(int share) = 0;
    virtual int EnableHiFiMusicMode(int enable) = 0;
};

} // namespace KRC
