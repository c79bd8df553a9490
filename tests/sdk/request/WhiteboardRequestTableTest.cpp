// The whiteboard and in-meeting apps requests, read back from the bytes the room link receives: the cloud whiteboard's
// room-level action and the user's choice in it, attendees' whiteboards, the whiteboard settings' privileges (each
// value outside its wire range left out, the request still sent) and the apps' meeting token.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestWhiteboard.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace whiteboard_request_table_test {

// One sink serves both request classes, and the log level is fixed for the test because the table
// also compares log lines. TearDown restores the saved level so that other tests in the process
// are not affected.
class WhiteboardRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        whiteboard.SetRequestSink(&sink);
        apps.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    // Declared first so that it is destroyed last: both request objects below are given its
    // address in SetUp.
    requesttest::RecordingRequestSink sink;
    KRCRequestWhiteboard whiteboard;
    KRCRequestKaloApps apps;
    int m_oldLevel = 0;
};

// The calls return an int, so each row compares it with 1 to give the table a plain yes or no. A
// row whose value is out of range still expects 1: the bad field is dropped, but the request goes
// out.
TEST_F(WhiteboardRequests, FieldByField) {
    // The room-level action accepts Close, sent as 1, but not the value 2, for which field 65 goes
    // out empty. The share flag is an int in which any non-zero value means yes, so 2 is sent as
    // 1. HostGrab is 0 on the wire and must still be written, which separates it from the unknown
    // privilege that leaves the settings empty.
    const std::vector<Case> cases = {
        {"close the room's cloud whiteboard",
         [&] { return whiteboard.RequestCloudWhiteboardAction(KRCCloudWhiteboardActionClose) == 1; }, 0, 106,
         "65:{1:1}", "making request - RequestCloudWhiteboardAction, action = KRCCloudWhiteboardActionClose"},
        {"the user's choice is not a room-level action: empty",
         [&] { return whiteboard.RequestCloudWhiteboardAction(KRCCloudWhiteboardAction(2)) == 1; }, 0, 106, "65:''",
         ""},
        {"confirm, loaded",
         [&] {
             // Read together with the next two rows, this shows which field is which: field 2
             // carries the state (Loaded is 4), field 3 the choice (Confirm is 1), and field 1
             // stays 2 in all three.
             return whiteboard.ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceTypeConfirm,
                                                                KRCCloudWhiteboardWebWbStateLoaded) == 1;
         },
         1, 158, "120:{1:2 2:4 3:1}", "making request - ConfirmCloudWhiteboardUserChoice, choice = Confirm"},
        {"a state out of range is left out",
         [&] {
             // The state 7 disappears from field 2 while the choice stays in field 3. One bad
             // value must not take the other with it.
             return whiteboard.ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceTypeConfirm,
                                                                KRCCloudWhiteboardWebWbState(7)) == 1;
         },
         1, 158, "120:{1:2 3:1}", ""},
        {"a choice out of range is left out",
         [&] {
             // The reverse case: the choice 5 is dropped and the state stays. None is a real state
             // and is sent as 2:0, which is not the same as leaving the field out.
             return whiteboard.ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceType(5),
                                                                KRCCloudWhiteboardWebWbStateNone) == 1;
         },
         1, 158, "120:{1:2 2:0}", ""},
        {"attendees may share whiteboards", [&] { return whiteboard.EnableAttendeesShareWhiteboards(2) == 1; }, 1, 118,
         "93:{1:1}", "making request - enable attendees share whiteboards"},
        {"attendees may not", [&] { return whiteboard.EnableAttendeesShareWhiteboards(0) == 1; }, 1, 118, "93:{1:0}",
         "making request - disable attendees share whiteboards"},
        {"anyone grabs",
         [&] { return whiteboard.ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeTypeAnyoneGrab) == 1; }, 1,
         149, "114:{1:{1:1}}", "making request - ChangeWhiteboardSharePrivilege, type = "},
        {"host grabs is the wire's 0",
         [&] { return whiteboard.ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeTypeHostGrab) == 1; }, 1,
         149, "114:{1:{1:0}}", ""},
        {"an unknown share privilege sends empty settings",
         [&] { return whiteboard.ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeTypeUnknown) == 1; }, 1, 149,
         "114:{1:''}", ""},
        {"all participants may start one",
         [&] {
             // The initiate privilege goes into field 2 of the settings, beside the share
             // privilege in field 1. AllParticipants is sent as 2, while the value 4 in the next
             // row is out of range and leaves the settings empty.
             return whiteboard.ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeTypeAllParticipants) ==
                    1;
         },
         1, 149, "114:{1:{2:2}}", "making request - ChangeWhiteboardInitiatePrivilege, type = "},
        {"an initiate privilege out of range sends empty settings",
         [&] { return whiteboard.ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeType(4)) == 1; }, 1,
         149, "114:{1:''}", ""},
        {"both at once",
         [&] {
             // Both privileges are passed by address, so that a null can stand for one that is not
             // being changed. With both given, one request carries 1:1 and 2:0, and the 0 of
             // HostOnly is written like other values.
             KRCWhiteboardSharePrivilegeType share = KRCWhiteboardSharePrivilegeTypeAnyoneGrab;
             KRCWhiteboardInitiatePrivilegeType initiate = KRCWhiteboardInitiatePrivilegeTypeHostOnly;
             return whiteboard.ChangeWhiteboardSettings(&share, &initiate) == 1;
         },
         1, 149, "114:{1:{1:1 2:0}}", ""},
        {"the apps' meeting token", [&] { return apps.GetMeetingTokenForApps() == 1; }, 1, 137, "106:{1:0}",
         "making request - request meeting token for apps"},
    };
    requesttest::RunRequestCases(sink, cases, {});
}

// The room session's own answer comes back unchanged, room-level and meeting requests alike; a refused one is 0.
TEST_F(WhiteboardRequests, ReturnWhatTheSessionAnswered) {
    // A named variable is needed because ChangeWhiteboardSettings takes its address. It is
    // captured by reference and has to live until the calls below have run.
    KRCWhiteboardSharePrivilegeType share = KRCWhiteboardSharePrivilegeTypeHostGrab;
    // The functions return int and not bool, so the session's answer can be compared as the number
    // it was. The list mixes the room-level request with meeting requests, since both paths must
    // pass the answer on.
    const std::vector<std::function<int()>> calls = {
        [&] { return whiteboard.RequestCloudWhiteboardAction(KRCCloudWhiteboardActionClose); },
        [&] {
            // Cancel and Loading do not occur in the table above, so this entry also takes valid
            // values that are not covered there.
            return whiteboard.ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceTypeCancel,
                                                               KRCCloudWhiteboardWebWbStateLoading);
        },
        [&] { return whiteboard.EnableAttendeesShareWhiteboards(1); },
        [&] { return whiteboard.ChangeWhiteboardSharePrivilege(share); },
        [&] { return whiteboard.ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeTypeInternalUsers); },
        [&] { return whiteboard.ChangeWhiteboardSettings(&share, nullptr); },
        [&] { return apps.GetMeetingTokenForApps(); },
    };
    requesttest::ExpectEachAnswersWhatTheSinkAnswered(sink, calls);
}

} // namespace whiteboard_request_table_test
