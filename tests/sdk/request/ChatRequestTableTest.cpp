// The meeting chat requests of both generations, read back from the bytes the room link receives: every field sent,
// by field number, with the log line each writes; message texts never logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestMeetingChat.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace chat_request_test {
// Runs the older and the threaded chat operations of one KRCRequestMeetingChat against a recording
// sink, one table for each generation. Every table entry pairs a call with the fields it must send
// and a piece of its log line, and requesttest::RunRequestCases plays them in order. Message texts
// are the values to keep out of the log, so both tables pass theirs along as a list. The sink
// comes before the chat object because that object keeps using it until it is destroyed.
class ChatRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        chat.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    requesttest::RecordingRequestSink sink;
    KRCRequestMeetingChat chat;
    int m_oldLevel = 0;
};
} // namespace chat_request_test

using namespace chat_request_test;

TEST_F(ChatRequests, LegacyChatFieldByField) {
    // An unset receiver leaves field 6 out; the one holding 2049 adds 6:2049 and the receiver part
    // of the log line.
    const Pmx::OptionalField<int> none;
    const Pmx::OptionalField<int> receiver(2049);
    // SetChatSettings takes pointers, so the value needs a variable; both settings can share it,
    // giving 53:{1:1 2:1}.
    const int on = 1;
    // In field 52, field 3 is the action: 0 fetches, 1 deletes and 2 sends, and the fetch has to
    // write its 0. A receiver type that is not known, here 4, is dropped from the bytes but still
    // logged, and the message goes out. Privileges 0 and 6 lie outside the accepted values and
    // leave field 61 empty. For panelists, None is -1 in the enum and is sent as 2:0, whereas a
    // raw 0 is not a valid value and sends nothing inside.
    const std::vector<Case> cases = {
        {"fetch", [&] { return chat.FetchChatMessages(10, 20); }, 1, 66, "52:{1:10 2:20 3:0}",
         "making request - fetch chat messages from index: 10, count: 20"},
        {"delete with an empty id", [&] { return chat.DeleteChatMessage(""); }, 1, 66, "52:{3:1 4:''}",
         "delete chat message with id: "},
        {"send to one participant", [&] { return chat.SendChatMessage(receiver, KRCMeetingChatMSGType(3), "Hi there"); },
         1, 66, "52:{3:2 5:3 6:2049 7:'Hi there'}", "send chat message, to 3receiver ID: 2049 message length: 8"},
        {"type 4 is left out", [&] { return chat.SendChatMessage(none, KRCMeetingChatMSGType(4), "Hi there"); }, 1,
         66, "52:{3:2 7:'Hi there'}", "send chat message, to 4 message length: 8"},
        {"backstage", [&] { return chat.SendChatMessage(none, KRCMeetingChatMSGTypeToBackstage, "Hi there"); }, 1, 66,
         "52:{3:2 5:7 7:'Hi there'}", ""},
        {"tip showed", [&] { return chat.PMCTipShowed(); }, 1, 67, "53:{3:1}",
         "persistent meeting chat tip is showed"},
        {"close the chat page", [&] { return chat.OpenChatPageOnKRC(0); }, 1, 67, "53:{4:0}",
         "making request - close meeting chat page on KRC"},
        {"hide notifications", [&] { return chat.ShowChatNotificationOnKR(0); }, 1, 67, "53:{1:0}",
         "hide chat notification on KR"},
        {"show the list", [&] { return chat.ShowChatListOnKR(1); }, 1, 67, "53:{2:1}", "show chat list on KR"},
        {"both settings", [&] { return chat.SetChatSettings(&on, &on); }, 1, 67, "53:{1:1 2:1}", ""},
        {"privilege", [&] { return chat.SetChatPrivilege(KRCMeetingChatPrivilegeTypeHostPublic); }, 1, 77, "61:{1:5}",
         "set chat privilege = 5"},
        {"privilege 0 is sent empty", [&] { return chat.SetChatPrivilege(KRCMeetingChatPrivilegeType(0)); }, 1, 77,
         "61:''", ""},
        {"privilege 6 is sent empty", [&] { return chat.SetChatPrivilege(KRCMeetingChatPrivilegeType(6)); }, 1, 77,
         "61:''", ""},
        {"panelist privilege none is 0",
         [&] { return chat.SetChatPanelistPrivilege(KRCMeetingChatPanelistPrivilegeTypeNone); }, 1, 77, "61:{2:0}",
         "set chat panelist privilege = -1"},
        {"panelist privilege 0 is sent empty",
         [&] { return chat.SetChatPanelistPrivilege(KRCMeetingChatPanelistPrivilegeType(0)); }, 1, 77, "61:''", ""},
    };
    // The log may give the length of the text, 8, but not the text.
    requesttest::RunRequestCases(sink, cases, {"Hi there"});
}

TEST_F(ChatRequests, ThreadedChatFieldByField) {
    // The thread ID and the message IDs are left unset. The empty thread ID is still sent, as
    // 5:'', and so is the start time, as 6:-1, but an empty ID list produces no field 7.
    KRCChatMessageSyncFilter initial;
    initial.syncType = KRCMeetingChatSyncTypeInitLoad;
    initial.sync = KRCMeetingChatMessageSubTypeThread;
    initial.sessionID = "S-1";
    initial.loadSize = 20;
    initial.startVisibleTime = -1;
    // Starts as a copy, so the session S-1 and the load size 20 carry over into fields 3 and 4.
    KRCChatMessageSyncFilter more = initial;
    // Zero is not a sync type, so the inner field 1 disappears while the rest of the filter is
    // sent as usual.
    more.syncType = KRCMeetingChatSyncType(0);
    more.sync = KRCMeetingChatMessageSubTypeComment;
    more.threadID = "T-1";
    more.startVisibleTime = 50;
    // A repeated field: each ID gets its own field 7, in the order of the list.
    more.myMessageIDs = {"M-1", "M-2"};
    const Pmx::OptionalField<int> none;
    const Pmx::OptionalField<int> receiver(2049);
    // An empty thread ID makes a message a new thread and a filled one makes it a comment, which
    // shows in the log wording; field 4 is sent in both cases. The receiver type goes into field
    // 6, 1 for everyone and 4 for an individual, and is left out for panelists. ReactNewChatEmoji
    // picks its action from the flag, 6 to add and 7 to revoke, and sends an empty session ID as
    // 3:''.
    const std::vector<Case> cases = {
        {"initial thread load", [&] { return chat.LoadNewChatMessages(initial); }, 1, 138,
         "107:{1:1 2:{1:1 2:1 3:'S-1' 4:20 5:'' 6:-1}}", "making request - load new chat messages, "},
        {"no sync type, the rest always", [&] { return chat.LoadNewChatMessages(more); }, 1, 138,
         "107:{1:1 2:{2:2 3:'S-1' 4:20 5:'T-1' 6:50 7:'M-1' 7:'M-2'}}", ""},
        {"thread to everyone",
         [&] { return chat.SendNewChatMessage("S-1", "", none, KRCMeetingChatMSGTypeToAll, "Hello all"); }, 1, 138,
         "107:{1:2 3:'S-1' 4:'' 6:1 7:1 8:'Hello all'}",
         "send new chat message, sessionID: S-1, thread, send to: Everyone, text length: 9"},
        {"private comment",
         [&] { return chat.SendNewChatMessage("S-1", "T-1", receiver, KRCMeetingChatMSGTypeToIndividual, "Hello all"); },
         1, 138, "107:{1:2 3:'S-1' 4:'T-1' 5:2049 6:4 7:1 8:'Hello all'}",
         "sessionID: S-1, comment of thread: T-1, send to: Individual 2049, text length: 9"},
        {"type 1 leaves the kind out",
         [&] { return chat.SendNewChatMessage("S-1", "", none, KRCMeetingChatMSGTypeToPanelist, "Hello all"); }, 1,
         138, "107:{1:2 3:'S-1' 4:'' 7:1 8:'Hello all'}", "send to: , text length: 9"},
        {"delete", [&] { return chat.DeleteNewChatMessage("S-1", "M-1"); }, 1, 138, "107:{1:3 3:'S-1' 9:'M-1'}",
         "delete new chat message, sessionID S-1, messageID: M-1"},
        {"edit", [&] { return chat.EditNewChatMessage("S-1", "M-1", "Hello all"); }, 1, 138,
         "107:{1:4 3:'S-1' 8:'Hello all' 9:'M-1'}", "messageID: M-1, text length: 9"},
        {"emoji detail", [&] { return chat.FetchNewChatEmojiDetail("S-1", "M-1", "E"); }, 1, 138,
         "107:{1:5 3:'S-1' 9:'M-1' 10:'E'}", "fetch new chat emoji detail, sessionID S-1, messageID: M-1, emoji: E"},
        {"add a reaction", [&] { return chat.ReactNewChatEmoji("S-1", "M-1", 1, "E"); }, 1, 138,
         "107:{1:6 3:'S-1' 9:'M-1' 10:'E'}", "messageID: M-1, add emoji E"},
        {"revoke a reaction", [&] { return chat.ReactNewChatEmoji("", "M-1", 0, "E"); }, 1, 138,
         "107:{1:7 3:'' 9:'M-1' 10:'E'}", "messageID: M-1revoke emojiE"},
    };
    // Session IDs, message IDs and emoji are logged as they are; just the message text is replaced
    // by its length, 9.
    requesttest::RunRequestCases(sink, cases, {"Hello all"});
}
