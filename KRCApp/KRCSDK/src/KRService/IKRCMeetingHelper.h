#pragma once
// The meeting helper of a room: starting, joining and leaving meetings, and what the room's state
// stores say about the meeting the room is in (also as the public layer reads it).

#include <memory>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"

namespace KRC {

class IKRCMeetingHelper : public IKRCRoomService {
public:
    ~IKRCMeetingHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCMeetingHelperSink> sink) = 0;

    // Each returns non-zero when the request was handed to the room session, 0 otherwise.
    // usePMI: the room's personal meeting ID as the number, else "0".
    virtual int StartInstantMeeting(int usePMI, unsigned int duration) = 0;
    virtual int StartRoomSystemCall(int usePMI, unsigned int duration, Pmx::OptionalField<KRCMeetingItem> item) = 0;
    virtual int StartMeeting(const KRCMeetingItem &item, int autoStartShare) = 0;
    virtual int JoinMeeting(const Pmx::CStringT<char> &meetingNumber, int autoStartShare) = 0;
    virtual int JoinMeetingWithURL(const Pmx::CStringT<char> &url, int autoStartShare) = 0;
    virtual int JoinMeetingWithJID(const Pmx::CStringT<char> &jid, int autoStartShare) = 0;
    virtual int ExitMeeting(int endMeeting) = 0;

    virtual bool IsInMeeting() = 0;
    virtual bool IsInNormalMeeting() = 0;
    virtual bool IsInSharingMeeting() = 0;
    virtual bool IsInSilentMode() = 0;
    virtual bool IsWebinarMeeting() = 0;
    virtual bool IsBroadcastMessageToBreakoutRoomsDisabled() = 0;
    virtual const Pmx::OptionalField<int64_t> &GetArchivingOptions() = 0;

    // The session type of the room's current meeting (NotInMeeting outside one).
    virtual KRCConfSessionType GetConfSessionType() = 0;
};

} // namespace KRC
