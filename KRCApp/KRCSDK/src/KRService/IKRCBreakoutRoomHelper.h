#pragma once
// The breakout-room helper of a room: the breakout requests it sends for the public layer and what it answers about
// the breakout session and the room's own place in it.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCBreakoutRoomHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

struct KRCParticipant;

class IKRCBreakoutRoomHelper : public IKRCRoomService {
public:
    ~IKRCBreakoutRoomHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCBreakoutRoomHelperSink> sink) = 0;
    // Requests: true when the room session took the request.
    virtual bool CreateBreakoutRooms(int count, int assignType) = 0;
    virtual bool JoinBreakoutRoom(const Pmx::CStringT<char> &sessionBID) = 0;
    virtual bool LeaveBreakoutRoom(const Pmx::CStringT<char> &sessionBID) = 0;
    virtual bool AskHostForHelpInBreakoutRoom() = 0;
    virtual bool CloseBreakoutRooms() = 0;
    virtual bool RecoverBreakoutRooms() = 0;
    virtual bool AddBreakoutRoom() = 0;
    virtual bool DeleteBreakoutRoom(const KRCBreakoutRoomInfo &room) = 0;
    virtual bool RenameBreakoutRoom(const KRCBreakoutRoomInfo &room) = 0;
    virtual bool OpenBreakoutRooms(const KRCBreakoutSessionInfo &sessionInfo) = 0;
    virtual bool MoveToBreakoutRoom(const std::vector<KRCBreakoutRoomInfo> &rooms) = 0;
    virtual bool HelpAttendee(const KRCBreakoutRoomInfo &room, int accept) = 0;
    virtual bool BroadcastMessageToBreakoutRooms(const Pmx::CStringT<char> &message) = 0;
    virtual bool CloseBreakoutRoomsEditView() = 0;
    // Queries of this moment's meeting context and the room's other helpers.
    virtual int IsInMainSession() = 0;
    virtual int IsInSubSession() = 0;
    virtual const KRCBreakoutSessionInfo &GetBreakoutSessionInfo() = 0;
    virtual const std::vector<KRCBreakoutRoomInfo> &GetBreakoutRoomInfoList() = 0;
    virtual int IsBOStarted() = 0;
    virtual int CanManageBO() = 0;
    virtual int CanChooseBO() = 0;
    // Whether the room sits in any breakout room; the ID is not consulted.
    virtual int IsSelfJoinedBO(const Pmx::CStringT<char> &sessionBID) = 0;
    virtual int IsUserAssignedToBO(KRCParticipant *participant, const Pmx::CStringT<char> &sessionBID) = 0;
    // 1 and the room copied into out when a stored room has the ID; 0 and out untouched otherwise.
    virtual int GetBORoomInfoByBID(const Pmx::CStringT<char> &sessionBID, KRCBreakoutRoomInfo &out) = 0;
};

} // namespace KRC
