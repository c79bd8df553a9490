// The smart-tag requests, read back from the bytes the room link receives: tag type and control type (sent only in
// their wire ranges), every part present and nothing else, the current tag's bound node, e-mail address and JID but
// not its id, and the log line of each with every name, address and JID masked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestSmartTag.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace smart_tag_request_table_test {

// Drives the smart-tag builder through a recording sink and compares each request's bytes and log
// line with what a table expects. One test walks through the public calls, with a fully filled
// current tag and a list of private texts that must stay out of the log; the other passes a
// hand-made request to SmartTagControl. The sink is attached in SetUp, before any call, and is
// declared ahead of the builder that is given its address. The log level is lowered for the test
// and then restored.
class SmartTagRequests : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved first, because the next call replaces the level that TearDown must restore.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        tags.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    requesttest::RecordingRequestSink sink;
    KRCRequestSmartTag tags;
    int m_oldLevel = 0;
};

// All these calls share event 165 and field 125, so the inner fields tell them apart: 1 is the tag
// type (0 face, 1 voice), 2 the control type (0 enable, 1 rename, 2 bind, 3 unbind, 4 contacts, 6
// avatar). A tag is named either by its id in field 4 or by the whole current tag in field 10, not
// by both. RenameSmartNameTag(7, "Eve Adams") thus reads "125:{1:0 2:1 4:7 5:'Eve Adams'}".
TEST_F(SmartTagRequests, FieldByField) {
    // The members are given values that differ from one another, so a swapped or leaked one shows
    // up in the exact comparison of the body. The id 41 is expected in the log line but not inside
    // field 10.
    KRCSmartTagUser current;
    current.tagID = 41;
    current.name = "Speaker 1";
    current.bindNodeId = 16778241;
    current.bindEmail = "eve@example.test";
    current.bindJid = "eve@chat.example.test";
    // The default name and avatar address are filled in only to prove their absence: sent, they
    // would break the match with currentTag; logged, they would hit the never-logged list.
    current.defaultName = "Default Guest";
    current.avatarUrl = "https://avatars.example.test/e.png";
    // current_tag: name, bound node, e-mail address, JID; never its id, default name, avatar
    const std::string currentTag = "10:{2:'Speaker 1' 3:16778241 6:'eve@example.test' 8:'eve@chat.example.test'}";
    // The lambdas hold references to the fixture and to current, and run only inside
    // RunRequestCases, so current must stay alive and unchanged until that call returns.
    const std::vector<Case> cases = {
        {"enable name tags", [&] { return tags.EnableSmartTag(KRCSmartTagControlTagTypeFace, 1); }, 1, 165,
         "125:{1:0 2:0 3:1}", "making request - enable smart tag, tagType = FACE, enable = true"},
        {"disable an unknown kind sends no tag type",
         [&] { return tags.EnableSmartTag(KRCSmartTagControlTagTypeUnknown, 0); }, 1, 165, "125:{2:0 3:0}",
         "tagType = UNKNOWN, enable = false"},
        {"a tag type out of range prints its number",
         [&] { return tags.EnableSmartTag(KRCSmartTagControlTagType(4), 1); }, 1, 165, "125:{2:0 3:1}",
         "tagType = unknownSmartTagControlTagType( 4 )"},
        {"suggested contacts", [&] { return tags.RequestSuggestedContacts(KRCSmartTagControlTagTypeVoice); }, 1, 165,
         "125:{1:1 2:4}", "request suggested contacts, tagType =  VOICE"},
        {"a tag's avatar is control type 6", [&] { return tags.RequestUserAvatar(KRCSmartTagControlTagTypeFace, 9); },
         1, 165, "125:{1:0 2:6 4:9}", "request user avatar, tagType =  FACE"},
        {"rename a speaker tag by the current tag: its third text is the JID",
         [&] { return tags.RenameSmartSpeakerTagByCurrentTag(current, "Eve Adams", "eve@chat.example.test"); }, 1, 165,
         "125:{1:1 2:1 5:'Eve Adams' 9:'eve@chat.example.test' " + currentTag + "}",
         "rename smart speaker tag, currentTag = tagID: 41 name: ***** bindNodeId: 16778241"},
        {"rename a speaker tag by id, an empty JID still sent",
         [&] { return tags.RenameSmartSpeakerTagByTagID(41, "Eve Adams", ""); }, 1, 165,
         "125:{1:1 2:1 4:41 5:'Eve Adams' 9:''}", "rename smart speaker tag, tagID = 41, name = *****"},
        {"rename a name tag", [&] { return tags.RenameSmartNameTag(7, "Eve Adams"); }, 1, 165,
         "125:{1:0 2:1 4:7 5:'Eve Adams'}", "rename smart name tag, tagID = 7, name = *****"},
        {"bind a speaker tag to an address by the current tag",
         [&] {
             // The argument order is not the wire order: the address comes first here but is field
             // 6, after the name in field 5. The last two texts go to fields 8 and 9.
             return tags.BindSmartSpeakerTagToEmailByCurrentTag(current, "eve@example.test", "Eve Adams", "ltt-5",
                                                                "eve@chat.example.test");
         },
         1, 165,
         "125:{1:1 2:2 5:'Eve Adams' 6:'eve@example.test' 8:'ltt-5' 9:'eve@chat.example.test' " + currentTag + "}",
         ", email = *****, name = *****, jid = *****"},
        {"bind a speaker tag to an address by id",
         [&] {
             // Same texts as in the case by current tag; only the way the tag is named changes,
             // with "4:41" replacing the whole of field 10.
             return tags.BindSmartSpeakerTagToEmailByTagID(41, "eve@example.test", "Eve Adams", "ltt-5",
                                                           "eve@chat.example.test");
         },
         1, 165, "125:{1:1 2:2 4:41 5:'Eve Adams' 6:'eve@example.test' 8:'ltt-5' 9:'eve@chat.example.test'}",
         "bind smart speaker tag, tagID = 41, email = *****"},
        {"bind a name tag to an address: its fourth text is the caption message, no JID",
         [&] { return tags.BindSmartNameTagToEmail(7, "eve@example.test", "Eve Adams", "ltt-6"); }, 1, 165,
         "125:{1:0 2:2 4:7 5:'Eve Adams' 6:'eve@example.test' 8:'ltt-6'}",
         "bind smart name tag, tagID = 7, email = *****, name = *****, jid = *****"},
        {"bind a speaker tag to a user by the current tag",
         [&] { return tags.BindSmartSpeakerTagToUserIDByCurrentTag(current, 16779265, "Eve Adams", "m"); }, 1, 165,
         "125:{1:1 2:2 5:'Eve Adams' 7:16779265 9:'m' " + currentTag + "}", ", userID = 16779265, name = *****"},
        {"bind a speaker tag to a user by id",
         [&] { return tags.BindSmartSpeakerTagToUserIDByTagID(41, 16779265, "Eve Adams", "m"); }, 1, 165,
         "125:{1:1 2:2 4:41 5:'Eve Adams' 7:16779265 9:'m'}", "bind smart speaker tag, tagID = 41, userID = 16779265"},
        {"bind a name tag to a user", [&] { return tags.BindSmartNameTagToUserID(7, 16779265, "Eve Adams"); }, 1, 165,
         "125:{1:0 2:2 4:7 5:'Eve Adams' 7:16779265}",
         "bind smart name tag, tagID = 7, userID = 16779265, name = *****"},
        {"unbind a speaker tag by the current tag",
         [&] { return tags.UnbindSmartSpeakerTagByCurrentTag(current, "ltt-4"); }, 1, 165,
         "125:{1:1 2:3 9:'ltt-4' " + currentTag + "}",
         "unbind smart speaker tag, currentTag = tagID: 41"},
        {"unbind a speaker tag by id", [&] { return tags.UnbindSmartTagByTagID(41, "m"); }, 1, 165,
         "125:{1:1 2:3 4:41 9:'m'}", "unbind smart speaker tag, tagID = 41"},
        {"unbind a name tag: tag type, control type and id only", [&] { return tags.UnbindSmartNameTag(7); }, 1, 165,
         "125:{1:0 2:3 4:7}", "unbind smart name tag, tagID = 7"},
    };
    // These texts are searched for in the log of every case, not only where they were passed in.
    // "eve@" covers both the e-mail address and the JID, since both start with it. A new case with
    // another private name or address needs its text added here to be covered.
    requesttest::RunRequestCases(sink, cases, {"Eve Adams", "eve@", "Speaker 1", "Default Guest", "avatars.example"});
}

// SmartTagControl takes a ready-made request, which lets the test reach a control type that the
// named calls above do not use. The value is dropped but the message still goes: the tag type
// arrives as "1:1" and there is no field 2.
TEST_F(SmartTagRequests, ControlTypesTheRoomOnlyReportsAreNotSent) {
    KRCSmartTagRequest request;
    request.tagType = KRCSmartTagControlTagTypeVoice;
    request.controlType = KRCSmartTagControlControlType(7); // the speaker tag list is the room's to send
    // An assigned text is sent even when it is empty, hence "5:''" in the expected body, while the
    // text members not assigned here do not appear.
    request.displayName = Pmx::CStringT<char>("");
    // The empty log text switches off the search for a line; the check of the closing blank still
    // runs on whatever is written.
    const std::vector<Case> cases = {
        {"tag list", [&] { return tags.SmartTagControl(request); }, 1, 165, "125:{1:1 5:''}", ""},
    };
    requesttest::RunRequestCases(sink, cases, {});
}

} // namespace smart_tag_request_table_test
