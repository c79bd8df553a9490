#pragma once
// Breakout-room requests of the room in a meeting: create, open, close and recover the rooms, add, delete and rename
// one, move participants, join and leave a room, ask for or answer a call for help, broadcast to all rooms, close the
// editing view, and list the breakout participants page by page. Nothing is checked here: the helpers check first.

#include <vector>

#include <pmx/CStringT.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCBreakoutRecords.h"

namespace KRC {

class KRCRequestBreakoutRoom : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool JoinBreakoutRoom(const Pmx::CStringT<char> &breakoutID);
    bool LeaveBreakoutRoom(const Pmx::CStringT<char> &breakoutID);
    bool AskHostForHelpInBreakoutRoom();
    bool CloseBreakoutRooms();
    bool OpenBreakoutRooms(const KRCBreakoutSessionInfo &setting);
    bool AddBreakoutRoom();
    bool DeleteBreakoutRoom(const KRCBreakoutRoomInfo &room);
    bool RenameBreakoutRoom(const KRCBreakoutRoomInfo &room);
    bool MoveToBreakoutRoom(const std::vector<KRCBreakoutRoomInfo> &rooms);
    bool RecoverBreakoutRooms();
    // assignType goes out as given: 0 automatic, 1 manual, 2 participants choose; others are the room's to judge.
    bool CreateBreakoutRooms(int total, int assignType);
    // A non-zero accept answers "help now" (0), zero answers "later" (2).
    bool HelpAttendee(const KRCBreakoutRoomInfo &room, int accept);
    // The text goes out also when empty; only its length is logged.
    bool BroadcastMessageToBreakoutRooms(const Pmx::CStringT<char> &message);
    bool CloseBreakoutRoomsEditView();
    bool ListBreakoutRoomParticipants(int index, int count);

private:
    // One breakout-session request of the action: the room ID when given and not empty, the rooms, the settings.
    bool RequestBreakoutRoom(us::kalo::kalopresence::BreakoutSessionREQ::Action action,
                             const Pmx::CStringT<char> *breakoutID, const std::vector<KRCBreakoutRoomInfo> &rooms,
                             const KRCBreakoutSessionInfo *setting);
};

} // namespace KRC
