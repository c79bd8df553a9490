// Participant requests read back from the bytes the room link receives: the meeting event, every field of the
// sub-message by field number, the log line, and the host key, new names and e-mail addresses that never reach the
// log.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "RecordingRequestSink.h"
#include "Request/KRCRequestParticipant.h"
#include "Request/KRCRequestWaitingRoom.h"
#include "RequestTable.h"

namespace participant_request_table_test {

using namespace KRC;
using requesttest::Case;

namespace {

class ParticipantRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        request.SetRequestSink(&sink);
        waitingRoom.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    requesttest::RecordingRequestSink sink;
    KRCRequestParticipant request;
    KRCRequestWaitingRoom waitingRoom;
    int m_oldLevel = 0;
};

TEST_F(ParticipantRequests, FieldByField) {
    const Pmx::CStringT<char> key("host-KEY-991"), name("Ann Lee"), email("ops@example.com"), empty;
    // Sub-message fields of the meeting request: 6 list, 11 change host, 13 expel, 33 fetch user info, 36 claim host,
    // 42 raise hand, 43 assign co-host, 62 rename themselves, 63 report issue, 67 rename, 72 annotate, 80 attendee
    // raise hand, 86 profile pictures, 88 suspend activities.
    const std::vector<Case> cases = {
        {"first page", [&] { return request.ListParticipants(0, 50, 0); }, 1, 4, "6:{2:0 3:50 4:0}",
         "making request - listParticipants, index = 0, count = 50, forLeftParticipants = false"},
        {"left page", [&] { return request.ListParticipants(100, 50, 1); }, 1, 4, "6:{2:100 3:50 4:1}",
         "making request - listParticipants, index = 100, count = 50, forLeftParticipants = true"},
        {"negative index sends an empty list request", [&] { return request.ListParticipants(-1, 50, 1); }, 1, 4,
         "6:''", "making request - listParticipants, forLeftParticipants = true"},
        {"change host", [&] { return request.AssignHost(5121); }, 1, 11, "11:{1:5121}",
         "making request - changeHost, userId = 5121"},
        {"expel one", [&] { return request.ExpelUser(3072); }, 1, 14, "13:{1:3072}", "making request - expelUser = 3072"},
        {"expel several, in order, duplicates kept", [&] { return request.ExpelUsers({2048, 1024, 2048}); }, 1, 14,
         "13:{2:'\x80\x10\x80\x08\x80\x10'}", "making request - expelUsers, count = 3"},
        {"expel nobody", [&] { return request.ExpelUsers({}); }, 1, 14, "13:''", "expelUsers, count = 0"},
        {"fetch user info", [&] { return request.UpdateUserInfo({1025}); }, 1, 38, "33:{1:'\x81\x08'}",
         "making request - updateUserInfo"},
        {"fetch nobody", [&] { return request.UpdateUserInfo({}); }, 1, 38, "33:''", ""},
        {"claim host", [&] { return request.ClaimHost(key); }, 1, 43, "36:{1:'host-KEY-991'}",
         "making request - claimHost, key length = 12"},
        {"claim host with an empty key", [&] { return request.ClaimHost(empty); }, 1, 43, "36:{1:''}",
         "claimHost, key length = 0"},
        {"raise my hand", [&] { return request.RaiseHand(0, 1); }, 1, 52, "42:{1:0 2:1}",
         "making request - raise my hand"},
        {"lower one hand", [&] { return request.RaiseHand(4096, 0); }, 1, 52, "42:{1:4096 2:0}",
         "making request - lower 4096 hand"},
        {"lower all hands", [&] { return request.RaiseHand(-1, 0); }, 1, 52, "42:{1:-1 2:0}",
         "making request - lower all hand"},
        {"lower all attendees' hands", [&] { return request.RaiseHand(-2, 0); }, 1, 52, "42:{1:-2 2:0}",
         "making request - lower all attendees hand"},
        {"disallow attendee raise hand", [&] { return request.AllowWebinarAttendeeRaiseHand(0); }, 1, 53, "80:{1:0}",
         "making request - disallow attendee raise hand"},
        {"assign co-host", [&] { return request.AssignCohost(6144, 1); }, 1, 54, "43:{1:6144 2:1}",
         "making request - assign cohost 6144"},
        {"unassign co-host", [&] { return request.AssignCohost(6144, 0); }, 1, 54, "43:{1:6144 2:0}",
         "making request - unassign cohost 6144"},
        {"attendees rename themselves", [&] { return request.EnableAttendeesRenameThemselves(1); }, 1, 78,
         "62:{1:1}", "making request - enable attendees rename themselves"},
        {"rename", [&] { return request.RenameUser(7168, name); }, 1, 86, "67:{1:7168 2:'Ann Lee'}",
         "making request - rename user 7168 name length = 7"},
        {"rename to an empty name", [&] { return request.RenameUser(7168, empty); }, 1, 86, "67:{1:7168 2:''}", ""},
        {"annotate", [&] { return request.EnableAttendeesAnnotate(0); }, 1, 91, "72:{1:0}",
         "making request - disable attendees annotate my share"},
        {"report with e-mail", [&] { return request.ReportIssue({1024, 2048, 3072}, 3, email); }, 1, 79,
         "63:{1:'\x80\x08\x80\x10\x80\x18' 2:3 4:'ops@example.com'}",
         "making request - reportIssue, 3 users, type: 3, email: *****"},
        {"report without e-mail", [&] { return request.ReportIssue({1024}, 1, empty); }, 1, 79,
         "63:{1:'\x80\x08' 2:1}", ""},
        {"hide profile pictures", [&] { return request.HideProfilePictures(1); }, 1, 92, "86:{1:1}",
         "making request - hide profile pictures"},
        {"resume activities", [&] { return request.SuspendParticipantsActivities(0); }, 1, 114, "88:{1:0}",
         "making request - resume participants activities"},
    };
    requesttest::RunRequestCases(sink, cases, {"host-KEY-991", "Ann Lee", "ops@example.com"});
}

TEST_F(ParticipantRequests, NothingIsReportedSentWhenTheRoomLinkRefuses) {
    sink.refuse = true;
    EXPECT_FALSE(request.ListParticipants(0, 50, 0));
    EXPECT_FALSE(request.ExpelUsers({1024}));
    request.SetRequestSink(nullptr);
    EXPECT_FALSE(request.AssignHost(1024));
}

// The waiting room: 45 admit or send back (ids packed, in order), 46 admit everyone (present, empty), 47 on entry.
TEST_F(ParticipantRequests, WaitingRoomFieldByField) {
    const std::vector<Case> cases = {
        {"admit, in order",
         [&] {
             return waitingRoom.PutUsers({2048, 1024, 2048}, 1);
         },
         1, 56, "45:{1:'\x80\x10\x80\x08\x80\x10' 2:1}", "making request - put user out silent mode "},
        {"send back nobody", [&] { return waitingRoom.PutUsers({}, 0); }, 1, 56, "45:{2:0}",
         "making request - put user in silent mode "},
        {"admit everyone", [&] { return waitingRoom.PutAllUsersIntoMeeting(); }, 1, 57, "46:''",
         "making request - putAllUsersIntoMeeting "},
        {"on entry off", [&] { return waitingRoom.EnableWaitingRoomOnEntry(0); }, 1, 59, "47:{1:0}",
         "making request - disable waiting room on entry "},
        {"on entry on", [&] { return waitingRoom.EnableWaitingRoomOnEntry(3); }, 1, 59, "47:{1:1}",
         "making request - enable waiting room on entry "},
    };
    requesttest::RunRequestCases(sink, cases, {});
}

} // namespace

} // namespace participant_request_table_test
