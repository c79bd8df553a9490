// Breakout-room requests, read back from the bytes the room link receives: the action and every field it carries, by
// field number, with the log line each writes; room names and broadcast texts never reach the log.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "RecordingRequestSink.h"
#include "Request/KRCRequestBreakoutRoom.h"
#include "RequestTable.h"

using namespace KRC;

namespace {

// Sends breakout requests through one KRCRequestBreakoutRoom into a recording sink and compares
// the frames and log lines with a table. The cases run one after another on the same request
// object, so an expected frame also shows that nothing from the previous call was carried over. A
// second test makes the sink refuse and looks at the returned value. The sink is declared before
// the request object that points at it, so it is destroyed after it.
class BreakoutRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        request.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    requesttest::RecordingRequestSink sink;
    KRCRequestBreakoutRoom request;
    int m_oldLevel = 0;
};

// Builds a room from just the three values the requests carry. An empty id or name stands for a
// field to be left out: Room("bo-3", "", ...) is expected as 1:'bo-3' with no field 2, and
// Room("", "Main Session", ...) as field 2 with no field 1.
KRCBreakoutRoomInfo Room(const char *id, const char *name, std::vector<Pmx::CStringT<char>> guids) {
    KRCBreakoutRoomInfo room;
    room.breakoutID = id;
    room.breakoutName = name;
    room.userGuids = std::move(guids);
    return room;
}

TEST_F(BreakoutRequests, EachOperationSendsItsActionAndOnlyTheFieldsItHas) {
    // The two flags set here show up as the 1s in fields 5 and 12; the two left alone must still
    // be sent, as 0 in fields 6 and 10.
    KRCBreakoutSessionInfo flags;
    flags.autoJoin = true;
    flags.letParticipantsChooseRoom = true;
    // Copies the flags so that the two open cases differ in the times alone: 900 adds 8:900 and 30
    // adds 9:30, while the case without times expects neither field.
    KRCBreakoutSessionInfo timed = flags;
    timed.sessionScheduleTime = 900;
    timed.autoEndTime = 30;
    timed.breakoutID = "not-sent"; // the session's own room stays out of an open request
    const KRCBreakoutRoomInfo roomA = Room("bo-2", "Room A", {"g1", "g2"});
    const KRCBreakoutRoomInfo unnamed = Room("bo-3", "", {"g1", "g2"});
    // Field 1 is the action for each case sent as 89; listing a page is a different message, 108.
    // Empty text is treated in two ways: a join without an ID drops field 2, but an empty
    // broadcast still sends 8:''. HelpAttendee turns 0 into 7:2 and any non-zero flag, here 9,
    // into 7:0. An unknown room type goes out unchanged as 4:-1 and is merely missing from the
    // log. The closing list names the texts to keep out of the log, where a broadcast shows its
    // length, 12, and a room name shows asterisks.
    requesttest::RunRequestCases(
        sink,
        {
            {"join without an ID", [&] { return request.JoinBreakoutRoom(""); }, 1, 89, "70:{1:1}",
             "making request - join breakout room, breakout ID is "},
            {"join", [&] { return request.JoinBreakoutRoom("bo-1"); }, 1, 89, "70:{1:1 2:'bo-1'}", ""},
            {"leave", [&] { return request.LeaveBreakoutRoom("bo-1"); }, 1, 89, "70:{1:2 2:'bo-1'}",
             "making request - leave breakout room, breakout ID is bo-1"},
            {"ask for help", [&] { return request.AskHostForHelpInBreakoutRoom(); }, 1, 89, "70:{1:3}",
             "making request - ask for help"},
            {"close", [&] { return request.CloseBreakoutRooms(); }, 1, 89, "70:{1:4}", "close breakout rooms"},
            {"open with the four flags", [&] { return request.OpenBreakoutRooms(flags); }, 1, 89,
             "70:{1:5 6:{5:1 6:0 10:0 12:1}}", "making request - open breakout rooms, settingInfo = ["},
            {"open with both times", [&] { return request.OpenBreakoutRooms(timed); }, 1, 89,
             "70:{1:5 6:{5:1 6:0 8:900 9:30 10:0 12:1}}", ""},
            {"add", [&] { return request.AddBreakoutRoom(); }, 1, 89, "70:{1:7}", "add breakout rooms"},
            {"delete a room without a name", [&] { return request.DeleteBreakoutRoom(unnamed); }, 1, 89,
             "70:{1:8 5:{1:'bo-3' 3:'g1' 3:'g2'}}", "delete breakout rooms, roomInfo = ["},
            {"rename", [&] { return request.RenameBreakoutRoom(roomA); }, 1, 89,
             "70:{1:9 5:{1:'bo-2' 2:'Room A' 3:'g1' 3:'g2'}}", "breakout name is *****"},
            {"move nobody", [&] { return request.MoveToBreakoutRoom({}); }, 1, 89, "70:{1:10}",
             "making request - move breakout rooms, roomInfos = ["},
            {"move two rooms", [&] { return request.MoveToBreakoutRoom({roomA, Room("", "Main Session", {"g3"})}); },
             1, 89, "70:{1:10 5:{1:'bo-2' 2:'Room A' 3:'g1' 3:'g2'} 5:{2:'Main Session' 3:'g3'}}", ""},
            {"recover", [&] { return request.RecoverBreakoutRooms(); }, 1, 89, "70:{1:13}", "recover breakout rooms"},
            {"create, participants choose", [&] { return request.CreateBreakoutRooms(4, 2); }, 1, 89,
             "70:{1:6 3:4 4:2}", "total = 4, let participants choose room"},
            {"create with an unknown type", [&] { return request.CreateBreakoutRooms(4, -1); }, 1, 89,
             "70:{1:6 3:4 4:-1}", "making request - create breakout rooms, total = 4"},
            {"help later", [&] { return request.HelpAttendee(unnamed, 0); }, 1, 89,
             "70:{1:11 5:{1:'bo-3' 3:'g1' 3:'g2'} 7:2}", "making request - later for help attendee ["},
            {"help now", [&] { return request.HelpAttendee(unnamed, 9); }, 1, 89,
             "70:{1:11 5:{1:'bo-3' 3:'g1' 3:'g2'} 7:0}", "making request - accept to help attendee ["},
            {"broadcast nothing", [&] { return request.BroadcastMessageToBreakoutRooms(""); }, 1, 89,
             "70:{1:12 8:''}", "making request - broadcast message length = 0"},
            {"broadcast", [&] { return request.BroadcastMessageToBreakoutRooms("back in five"); }, 1, 89,
             "70:{1:12 8:'back in five'}", "broadcast message length = 12"},
            {"close the edit view", [&] { return request.CloseBreakoutRoomsEditView(); }, 1, 89, "70:{1:14}",
             "close breakout rooms edit ui"},
            {"list a page", [&] { return request.ListBreakoutRoomParticipants(50, 50); }, 1, 108, "6:{2:50 3:50}",
             "list breakout room participants, index = 50, count = 50"},
        },
        {"Room A", "back in five"});
}

// Covers both message kinds, the breakout action and the participant list, since each has to pass
// the refusal back to its caller.
TEST_F(BreakoutRequests, ARefusedSendIsNotReportedAsSent) {
    sink.refuse = true;
    EXPECT_FALSE(request.JoinBreakoutRoom("bo-1"));
    EXPECT_FALSE(request.ListBreakoutRoomParticipants(0, 50));
}

} // namespace
