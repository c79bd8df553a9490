// The controller's session with the room outside meetings: notices routed by the parser manager to
// the pre-meeting parser and posted on "nnPreMeeting", and the conversion of the room information
// a paired phone or third-party controller receives.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomNoticeRecords.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCWebSettingsUpdate.h"

#include "ParserFixture.h"

namespace pre_meeting_session_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Builds the text from pointer and length, so a zero byte inside the string would not cut it
// short.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }
// Prints "-" for an unset field, so the expected strings can tell "not sent" from a real 0 or an
// empty text, as in "reason -" against "reason 3".
template <typename T> std::string Opt(const Pmx::OptionalField<T> &f) {
    std::ostringstream o;
    if (f.has_value())
        o << f.Get();
    else
        o << "-";
    return o.str();
}

// Turns a posted message into one line of text, so a whole post can be compared with a single
// string: event number, event name, message type and then the payload. RoomMessagePayload is tried
// with one record type after another, and the first that yields a pointer decides the format.
std::string Describe(const KRCMessage &m) {
    std::ostringstream o;
    o << m.event << " " << m.eventName << "/" << m.messageType << ":";
    if (auto *p = RoomMessagePayload<KRCLogoutNot>(&m)) {
        o << " reason " << Opt(p->reason);
    } else if (auto *p = RoomMessagePayload<KRCOtherDeviceLoginNot>(&m)) {
        o << " reason " << p->reason << " '" << S(p->description) << "'";
    } else if (auto *p = RoomMessagePayload<KRCLoginCredentialNot>(&m)) {
        o << " result " << p->loginResult << " credential ";
        // An unset credential is printed as "-", which keeps a login that carries none apart from
        // one whose email and token are empty.
        if (p->credential.has_value())
            o << p->credential.Get().loginType << " '" << S(p->credential.Get().roomEmail) << "' '"
              << S(p->credential.Get().kaloToken) << "'";
        else
            o << "-";
    } else if (auto *p = RoomMessagePayload<KRCPairedDeviceInfoNot>(&m)) {
        o << " items " << p->companionModeItems.size() << " room '" << S(p->roomInfo.roomName) << "' user "
          << p->roomInfo.userType;
    } else if (auto *p = RoomMessagePayload<KRCThirdPartyKRCNot>(&m)) {
        o << " room '" << S(p->roomInfo.roomName) << "' user " << p->roomInfo.userType << " interop "
          << p->roomInfo.krInterOperabilityInfos.size();
    } else if (auto *p = RoomMessagePayload<KRCEnforceLogoutNOT>(&m)) {
        o << " show " << p->isShow << " left " << p->leftTimeInSeconds;
    } else if (auto *p = RoomMessagePayload<KRCUpdateWebSettingsNot>(&m)) {
        o << " type " << p->type << " '" << S(p->data) << "'";
    } else if (auto *p = RoomMessagePayload<KRCCoverScreenInfo>(&m)) {
        o << " show " << p->isShow << " '" << S(p->displayName) << "'";
    } else if (auto *p = RoomMessagePayload<unsigned long long>(&m)) {
        // This payload is a bare 64-bit unsigned number and not a record. A wire value of -1
        // minutes therefore prints as 18446744073709551615, which the table expects.
        o << " minutes " << *p;
    } else if (auto *p = RoomMessagePayload<KRCRoomRes>(&m)) {
        o << " result " << p->result << " command " << p->command << " '" << S(p->requestId) << "'";
    } else if (auto *p = RoomMessagePayload<KRCPairQRCodeNot>(&m)) {
        o << " show " << Opt(p->isShowQRCodeOnKRInMeeting) << " url "
          << (p->pairQRCodeUrl.has_value() ? S(p->pairQRCodeUrl.Get()) : std::string("-"));
    } else {
        // A payload of a type not listed above ends up here, so the comparison fails with a
        // readable text instead of passing unnoticed.
        o << " unexpected payload type";
    }
    return o.str();
}

class PreMeetingSessionParser : public krctest::ParserFixture {
protected:
    // Tells the fixture which room and channel to observe and how to turn a message into text. The
    // tests then read the results from posted, so a notice sent to another room or channel would
    // look like no post at all.
    void SetUp() override { Watch("room-P", KRCChannel::kPreMeeting, Describe); }
};

using Fill = std::function<void(pb::PTNotificationProto &)>;

// One notice and what must come of it. The event is the raw number of the notice type, and fill
// adds the sub-message; a fill that does nothing tests a notice whose sub-message is absent.
struct Case {
    const char *name;
    int event;
    Fill fill;
    std::string posted; // empty: nothing posted
    // Kept apart from posted because the two can differ: the error report is handled and yet posts
    // nothing.
    bool handled;
    std::string log; // part of a line that must be written ("": none)
};

// Builds the login notice in its variants; a negative type leaves out the whole credential
// sub-message. That is accepted after a failed login (5, -1) but refused after a successful one
// (0, -1). In the table wire type 2 is posted as 8, 4 as 7 and 0 as 0, while the unsupported 9 is
// posted without a credential.
void Credential(pb::PTNotificationProto &n, int result, int type) {
    auto *c = n.mutable_pass_login_credential();
    c->set_login_result(result);
    if (type < 0) return;
    auto *l = c->mutable_login_credential();
    l->set_login_type(type);
    l->set_room_email("room@example.com");
    l->set_kalo_token("secret-token");
}

} // namespace

// A line of one of this parser's own handlers (the converters it calls write lines of their own).
bool IsHandlerLine(const std::string &text) {
    // Searching from an unfound start finds nothing either, so one test of both positions below is
    // enough.
    const size_t start = text.find("::Parse");
    const size_t end = text.find("] ", start);
    if (start == std::string::npos || end == std::string::npos) return false;
    // Cuts the method name out of the line: "::ParseRoomInfoForPairedKRC] " gives
    // "ParseRoomInfoForPairedKRC", with the two colons skipped by start + 2.
    const std::string method = text.substr(start + 2, end - start - 2);
    // Handlers are recognised by how their names end. The converter in the example above has none
    // of these endings, so its lines are not held to the rule for handler lines.
    for (const char *tail : {"Notification", "Report", "RES"})
        if (method.size() > std::strlen(tail) &&
            method.compare(method.size() - std::strlen(tail), std::string::npos, tail) == 0)
            return true;
    return false;
}

// Each row is fed to the same manager, one after the other. The rows that lack a required field
// expect three things at once: no post, a result of false and a log line that names what is
// absent.
TEST_F(PreMeetingSessionParser, SessionNoticesInRecordsOut) {
    const std::vector<Case> cases = {
        {"logout without reason", 7, [](auto &n) { n.mutable_logout_out()->set_is_logged_in(false); },
         "10 KRCPtEventLogout/3: reason -", true, ""},
        {"logout with reason", 7,
         [](auto &n) {
             // The flag has to be present even when it is false; the row that sends only a reason
             // is refused. The reason itself is optional.
             n.mutable_logout_out()->set_is_logged_in(false);
             n.mutable_logout_out()->set_reason(3);
         },
         "10 KRCPtEventLogout/3: reason 3", true, "parsing LogoutKaloPresenceNOT, reason = 3"},
        {"logout without logged-in flag", 7, [](auto &n) { n.mutable_logout_out()->set_reason(3); }, "", false,
         "isLoggedIn is absent"},
        {"logout without sub-message", 7, [](auto &) {}, "", false, ""},
        {"pushed out by a panel", 12, [](auto &n) { n.mutable_other_login()->set_login_device_type(2); },
         "13 KRCPtEventOtherDeviceLogin/3: reason 2 ''", true,
         "received notification that we are kicked out by other panel, "},
        {"whiteboard counts as unknown", 12, [](auto &n) { n.mutable_other_login()->set_login_device_type(4); },
         "13 KRCPtEventOtherDeviceLogin/3: reason 0 ''", true, "kicked out by KRWhiteboard"},
        {"maximum of connections", 12,
         [](auto &n) {
             n.mutable_other_login()->set_login_device_type(1);
             // The connection limit takes precedence over the device type: the reason is 4, where
             // a device type alone, as in the panel row, is posted by its own number.
             n.mutable_other_login()->set_reached_max_connection(true);
         },
         "13 KRCPtEventOtherDeviceLogin/3: reason 4 ''", true, "because of reached max connection"},
        {"kick-out reason 6 is the room's wish", 12,
         [](auto &n) {
             // Both explanations are sent. The kick-out details win, so the reason comes from them
             // and is not the 4 of the row before.
             n.mutable_other_login()->set_reached_max_connection(true);
             auto *k = n.mutable_other_login()->mutable_kick_out_controller();
             // Wire reason 6 is renumbered to 40 in the record, whereas 21 in the next row goes
             // through unchanged. The description is handed on as it is in both.
             k->set_kick_out_reason(static_cast<pb::KickOutKRCInfo::KickOutKRCReason>(6));
             k->set_kick_out_description("bye");
         },
         "13 KRCPtEventOtherDeviceLogin/3: reason 40 'bye'", true, "because KR ask for, bye"},
        {"kick-out removed on the device manager", 12,
         [](auto &n) {
             auto *k = n.mutable_other_login()->mutable_kick_out_controller();
             k->set_kick_out_reason(static_cast<pb::KickOutKRCInfo::KickOutKRCReason>(21));
             k->set_kick_out_description("removed");
         },
         "13 KRCPtEventOtherDeviceLogin/3: reason 21 'removed'", true, ""},
        {"kick-out without description", 12,
         [](auto &n) {
             // A kick-out needs both its reason and its description. Either one alone, here and in
             // the next row, makes the whole notice fail; it is not treated as a kick-out with a
             // blank part.
             n.mutable_other_login()->mutable_kick_out_controller()->set_kick_out_reason(
                 static_cast<pb::KickOutKRCInfo::KickOutKRCReason>(1));
         },
         "", false, "kick_out_description is absent"},
        {"kick-out without reason", 12,
         [](auto &n) { n.mutable_other_login()->mutable_kick_out_controller()->set_kick_out_description("x"); }, "",
         false, "kick_out_reason is absent"},
        {"error report only logged", 29,
         [](auto &n) {
             // The code and the message go to the log and nowhere else, so no post is expected
             // although the notice is handled.
             n.mutable_error_report()->set_error_code(17);
             n.mutable_error_report()->set_message("disk full");
         },
         "", true, "KaloPresenceErrorReport( 17 ): disk full"},
        {"failed login: no credential needed", 63, [](auto &n) { Credential(n, 5, -1); },
         "32 KRCPtEventPassLoginCredential/3: result 5 credential -", true, ""},
        {"sso login", 63, [](auto &n) { Credential(n, 0, 2); },
         "32 KRCPtEventPassLoginCredential/3: result 0 credential 8 'room@example.com' 'secret-token'", true, ""},
        {"apple login", 63, [](auto &n) { Credential(n, 0, 4); },
         "32 KRCPtEventPassLoginCredential/3: result 0 credential 7 'room@example.com' 'secret-token'", true, ""},
        {"google login with token", 63, [](auto &n) { Credential(n, 0, 0); },
         "32 KRCPtEventPassLoginCredential/3: result 0 credential 0 'room@example.com' 'secret-token'", true,
         "kalo presence login with kalo token"},
        {"unknown login type", 63, [](auto &n) { Credential(n, 0, 9); },
         "32 KRCPtEventPassLoginCredential/3: result 0 credential -", true, "not support login type: 9"},
        {"successful login without credential", 63, [](auto &n) { Credential(n, 0, -1); }, "", false,
         "login_credential is absent"},
        {"credential without type", 63,
         [](auto &n) {
             n.mutable_pass_login_credential()->set_login_result(0);
             // The credential sub-message exists but is empty, so the complaint is about
             // login_type and not about a missing credential.
             n.mutable_pass_login_credential()->mutable_login_credential();
         },
         "", false, "login_type is absent"},
        {"phone controller without room info", 99, [](auto &n) { n.mutable_phone_krc(); },
         "57 KRCPtEventOperatePairedDevice/3: items 0 room '' user 5", true,
         "PTInitInfo: companionModeItems's count = 0"},
        {"third-party controller", 119,
         [](auto &n) { n.mutable_third_party_krc()->mutable_room_info()->set_room_name("Board Room"); },
         "70 KRCPtEventThirdPartyKRC/3: room 'Board Room' user 5 interop 8", true, ""},
        {"third-party without sub-message", 119, [](auto &) {}, "", false, "third party krc notification is absent"},
        {"enforced logout now", 131,
         [](auto &n) {
             n.mutable_enforce_logout()->set_is_show(true);
             // Zero seconds is a valid time, meaning the logout is due now, and it has to be sent
             // explicitly. The next row leaves it out and is refused.
             n.mutable_enforce_logout()->set_left_time_in_seconds(0);
         },
         "119 KRCPtEventEnforceLogout/3: show 1 left 0", true, "enforce logout, isShow = 1, leftTimeInSeconds = 0"},
        {"enforced logout without time", 131, [](auto &n) { n.mutable_enforce_logout()->set_is_show(true); }, "", false,
         "enforce logout, left time is absent"},
        // The SDK numbers web-settings pushes its own way: a profile amendment is 1, a remote-control push has no
        // kind (and no data).
        {"web profile amendment", 50,
         [](auto &n) {
             n.mutable_web_settings_updated()->set_update_type(pb::WebSettingsUpdatedNOT::PROFILE_AMENDMENT);
             n.mutable_web_settings_updated()->set_data("{\"p\":1}");
         },
         "47 KRCPtEventUpdateWebSettings/3: type 1 '{\"p\":1}'", true, ""},
        {"web push without a kind is a profile amendment", 50,
         [](auto &n) { n.mutable_web_settings_updated()->set_data("d"); },
         "47 KRCPtEventUpdateWebSettings/3: type 1 'd'", true, ""},
        {"web remote-control push is ignored", 50,
         [](auto &n) {
             n.mutable_web_settings_updated()->set_update_type(pb::WebSettingsUpdatedNOT::REMOTE_CONTROL);
             // The data is sent but must not be passed on: a remote-control push is still posted,
             // with type 0 and an empty text.
             n.mutable_web_settings_updated()->set_data("rc");
         },
         "47 KRCPtEventUpdateWebSettings/3: type 0 ''", true, "ignore remote control push notification."},
        {"web feature amendment", 50,
         [](auto &n) {
             n.mutable_web_settings_updated()->set_update_type(pb::WebSettingsUpdatedNOT::FEATURE_AMENDMENT);
             n.mutable_web_settings_updated()->set_data("f");
         },
         "47 KRCPtEventUpdateWebSettings/3: type 2 'f'", true, ""},
        {"web push of an unknown kind", 50,
         [](auto &n) {
             // 9 is not one of the kinds the table otherwise uses. It ends like the remote-control
             // push, with type 0 and no data, while a push with no kind at all counts as a profile
             // amendment and keeps its data.
             n.mutable_web_settings_updated()->set_update_type(
                 static_cast<pb::WebSettingsUpdatedNOT::WebSettingUpdateType>(9));
             n.mutable_web_settings_updated()->set_data("x");
         },
         "47 KRCPtEventUpdateWebSettings/3: type 0 ''", true, ""},
        {"web push without its sub-message", 50, [](auto &) {}, "", false, "web_settings_updated is absent"},
        {"cover screen with its display name", 132,
         [](auto &n) {
             n.mutable_cover_screen()->set_is_show(true);
             // The record gets the name itself and the log only its length, 5 for "Lobby".
             n.mutable_cover_screen()->set_display_name("Lobby");
         },
         "120 KRCPtEventCoverScreen/3: show 1 'Lobby'", true, "cover screen, isShow = 1, display name length = 5 "},
        {"cover screen without a display name", 132, [](auto &n) { n.mutable_cover_screen()->set_is_show(false); },
         "120 KRCPtEventCoverScreen/3: show 0 ''", true, "cover screen, isShow = 0, display name length = 0 "},
        {"available room time of -1 minutes widens with its sign", 14,
         [](auto &n) { n.mutable_available_room()->set_available_minutes(-1); },
         "16 KRCPtEventAvailableRoomTime/3: minutes 18446744073709551615", true,
         "parsing AvailableRoomTimeNOT, available minutes = 18446744073709551615 "},
        {"available room time without minutes", 14, [](auto &n) { n.mutable_available_room(); }, "", false,
         "available_minutes is absent "},
        {"pair key", 136, [](auto &n) { n.mutable_pair_qr_code()->set_qr_code_url("https://pair/abc"); },
         "124 KRCPtEventKMCPairKey/3: show - url https://pair/abc", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture and its list live for the whole test, so without this the posts of earlier
        // rows would be counted against the current one.
        posted.clear();
        logging::ScopedLogCapture capture;
        pb::PTNotificationProto n;
        // The cast takes the enum type from the accessor, so the table can use plain numbers
        // without naming the generated enum.
        n.set_type(static_cast<decltype(n.type())>(c.event));
        c.fill(n);
        EXPECT_EQ(manager.ParsePTNotificationProto(n), c.handled);
        // GoogleTest evaluates the streamed text only when the check fails, so front() is not
        // called on an empty list. The other branch compares the whole list, so a second post
        // fails it as surely as a wrong one.
        if (c.posted.empty())
            EXPECT_TRUE(posted.empty()) << posted.front();
        else
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        if (!c.log.empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        // Credentials and pairing links never reach the log; the handlers' lines end with their blank.
        for (const auto &line : capture.Lines()) {
            // Runs over every captured line, not just those of the handlers, so a converter that
            // wrote the token or the link would be caught too.
            EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("https://pair/abc"), std::string::npos) << line.text;
            if (IsHandlerLine(line.text)) EXPECT_EQ(line.text.back(), ' ') << line.text;
        }
    }
}

// The room's plain acknowledgement of a room-level request, told apart by the command it answers.
TEST_F(PreMeetingSessionParser, CommonResponsesCarryTheAnsweredCommand) {
    // The answers go through ParsePTResponseProto, not through the notice entry point, and are
    // posted with message type 2 where the notices above have 3. Event 7 is reported as command
    // 10; event 57 is refused even though its result is present.
    const struct {
        const char *name;
        int event;
        bool withResult;
        const char *requestId; // nullptr: no echoed request
        std::string posted;
        const char *log;
    } cases[] = {
        {"logout acknowledged", 7, true, "req-1", "1 KRCPtEventCommonResponse/2: result 3 command 10 'req-1'",
         "common PT command response = PtLogout, result = 3"},
        {"without the echoed request", 7, true, nullptr, "1 KRCPtEventCommonResponse/2: result 3 command 10 ''",
         nullptr},
        {"an answer without its result is no success", 7, false, "req-1", "", "result is absent"},
        {"an event it does not acknowledge", 57, true, "req-1", "", "unexpected PT event = PtHdmiCec"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        logging::ScopedLogCapture capture;
        pb::PTResponseProto r;
        r.set_type(static_cast<decltype(r.type())>(c.event));
        // Both branches create common_res, so the row without a result tests a missing field and
        // not a missing sub-message.
        if (c.withResult)
            r.mutable_common_res()->set_result(3);
        else
            r.mutable_common_res();
        // A null id leaves the echoed request out altogether. The answer is still posted, with an
        // empty request id.
        if (c.requestId) r.mutable_pt_request_data()->set_request_id(c.requestId);
        // For these answers handled and posted go together, so the expected return value is
        // derived from the expected text and needs no column of its own.
        EXPECT_EQ(manager.ParsePTResponseProto(r), !c.posted.empty());
        if (c.posted.empty())
            EXPECT_TRUE(posted.empty()) << posted.front();
        else
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        // A null log marks a row that requires no line, so it must be tested before it is passed
        // on as text.
        if (c.log) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        for (const auto &line : capture.Lines())
            if (IsHandlerLine(line.text)) EXPECT_EQ(line.text.back(), ' ') << line.text;
    }
}

// Feeds a meeting notice through ParseMTNotificationProto. Its type 12 belongs to the meeting
// numbering and has nothing to do with event 12 in the session table, which is a login on another
// device.
TEST_F(PreMeetingSessionParser, ActiveAudioIsOnlyLogged) {
    pb::MeetingNotificationProto n;
    n.set_type(static_cast<decltype(n.type())>(12));
    // Creates the sub-message without a user id, so the first call must return false and log what
    // is missing.
    n.mutable_on_active_audio();
    logging::ScopedLogCapture capture;
    EXPECT_FALSE(manager.ParseMTNotificationProto(n));
    EXPECT_TRUE(capture.Contains("userId is absent"));
    // The same notice and capture are used again, with only the id added, which shows that the id
    // alone made the difference.
    n.mutable_on_active_audio()->set_user_id(16778240);
    EXPECT_TRUE(manager.ParseMTNotificationProto(n));
    EXPECT_TRUE(capture.Contains("parsing onActiveAudioNotification, userId = 16778240"));
    // Covers both calls: neither the refused notice nor the accepted one may reach the pre-meeting
    // channel.
    EXPECT_TRUE(posted.empty());
}

// The room information as a third-party controller's notice carries it, read into the posted record.
TEST_F(PreMeetingSessionParser, PairedRoomInfoFlagsBitsMenusAndInteroperability) {
    std::vector<KRCRoomInfoForPairedController> infos;
    // The fixture's observer reduces a message to text, which is too little for this test. A
    // second observer on the same room and channel therefore keeps the record itself, registered
    // under the address of infos so that it can be removed by the same key.
    auto *centre = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-P");
    centre->AddObserver(KRCChannel::kPreMeeting, &infos, [&infos](KRCNotification *n) {
        // Messages with another payload give no pointer here and are ignored.
        if (auto *p = RoomMessagePayload<KRCThirdPartyKRCNot>(RoomMessageFrom(n))) infos.push_back(p->roomInfo);
    });
    // Wraps the room information in a third-party notice, sends it and returns the record that was
    // posted. The list is cleared first, so exactly one entry means exactly one post; otherwise an
    // empty record is returned and the checks on its contents fail. The result is a copy, so the
    // next call cannot change it.
    auto feed = [&](const pb::RoomInfoForPairedKRC &in) {
        pb::PTNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(119));
        *n.mutable_third_party_krc()->mutable_room_info() = in;
        infos.clear();
        EXPECT_TRUE(manager.ParsePTNotificationProto(n));
        return infos.size() == 1 ? infos[0] : KRCRoomInfoForPairedController();
    };
    {
        SCOPED_TRACE("only the name: old entries plus the five defaults");
        pb::RoomInfoForPairedKRC in;
        in.set_room_name("Room");
        logging::ScopedLogCapture capture;
        const KRCRoomInfoForPairedController out = feed(in);
        size_t lines = 0;
        for (const auto &line : capture.Lines()) {
            // Picks out the lines of the room information converter by its marker. They are
            // counted, because the conversion must write its summary line once and nothing more.
            const size_t at = line.text.find("::ParseRoomInfoForPairedKRC] ");
            if (at == std::string::npos) continue;
            ++lines;
            // The two positions agree only if the first double colon in the line begins this very
            // text, so the summary must follow the method name directly. If the text is missing,
            // the search finds nothing and the comparison fails.
            EXPECT_EQ(line.text.find("::ParseRoomInfoForPairedKRC] parse room info for paired controller done, "),
                      line.text.find("::"))
                << line.text;
            EXPECT_EQ(line.text.back(), ' ');
        }
        EXPECT_EQ(lines, 1u);
        EXPECT_EQ(S(out.roomName), "Room");
        // No user type was sent, so 5 is the value a record starts with. The session table shows
        // the same 5 for a phone controller without room information.
        EXPECT_EQ(out.userType, 5);
        std::vector<int> types;
        for (const auto &e : out.krInterOperabilityInfos) {
            types.push_back(static_cast<int>(e.meetingType.Get()));
            // The entries hold a definite "no": the field is set and false, not left unset.
            EXPECT_TRUE(e.supportJoinMeeting.has_value());
            EXPECT_FALSE(e.supportJoinMeeting.Get());
        }
        // The first three, 4, 6 and 1, are the old entries, and 3, 7, 2, 5 and 8 are the appended
        // defaults. Together they make the 8 that the third-party row of the session table prints
        // as interop.
        EXPECT_EQ(types, (std::vector<int>{4, 6, 1, 3, 7, 2, 5, 8}));
        // Must hold before Get() is called in the next check. This field belongs to the first
        // entry, type 4; in the second, type 6, it is unset.
        ASSERT_TRUE(out.krInterOperabilityInfos[0].enablePexip.has_value());
        EXPECT_FALSE(out.krInterOperabilityInfos[0].enablePexip.Get());
        EXPECT_FALSE(out.krInterOperabilityInfos[1].enablePexip.has_value());
    }
    {
        SCOPED_TRACE("bits, first home-screen entry, new interoperability list");
        pb::RoomInfoForPairedKRC in;
        // The 1 must be 64 bits wide before the shift, since shifting a 32-bit value by 56 is
        // undefined. Only this bit is set, so the busy flag reads 1 while its two neighbours in
        // the record stay 0.
        in.set_op_client_options(uint64_t{1} << 56);
        // 3 is binary 11, so two separate bits are on and both short-name members must read 1.
        in.set_short_name_options(3);
        in.set_room_options_52(uint64_t{1} << 26);
        in.set_third_party_meeting_enabled(true);
        auto *first = in.add_key_val_options();
        first->set_key("kr_customize_home_screen");
        first->set_val("1,2");
        // The same key is given twice with lists of different lengths. The order has two entries,
        // so the first one counts; three would mean that the later one had replaced it.
        auto *second = in.add_key_val_options();
        second->set_key("kr_customize_home_screen");
        second->set_val("3,4,5");
        // Once a list like this is sent, the old entries 4, 6 and 1 no longer appear in the
        // result. Four of the five defaults are already named here, so only 8 is left to be added
        // at the end.
        for (int type : {2, 3, 5, 7, 9}) {
            auto *e = in.add_kr_inter_operability_infos();
            e->set_meeting_type(type);
            // Only type 3 gets details of its own, so the others show what an entry becomes when
            // nothing but its type is sent.
            if (type == 3) {
                e->set_support_join_meeting(false);
                e->add_join_method(static_cast<pb::RoomInfoForPairedKRC::JoinMethod>(1));
            }
        }
        const KRCRoomInfoForPairedController out = feed(in);
        EXPECT_EQ(out.opClientOptionEnableBusyPresenceStateState, 1);
        EXPECT_EQ(out.opClientOptionEnableConsolidatePresence, 0);
        EXPECT_EQ(out.opClientOptionEnableOOOPresenceState, 0);
        EXPECT_EQ(out.shortNameForKRPDisabled, 1);
        EXPECT_EQ(out.shortNameForKRCEnabled, 1);
        EXPECT_EQ(out.hidePresenceInternalContacts, 1);
        EXPECT_EQ(out.homeMenusOrder.size(), 2u);
        std::vector<int> types;
        for (const auto &e : out.krInterOperabilityInfos)
            types.push_back(static_cast<int>(e.meetingType.Get()));
        // Type 9 becomes 100 and so never stands for 8: the default for 8 is appended.
        EXPECT_EQ(types, (std::vector<int>{2, 3, 5, 7, 100, 8}));
        const auto &gotomeeting = out.krInterOperabilityInfos[1];
        // The explicit false is kept as sent, and SIP joining stays unset for this entry because
        // the notice did not mention it.
        EXPECT_FALSE(gotomeeting.supportJoinMeeting.Get());
        EXPECT_FALSE(gotomeeting.supportSipJoin.has_value());
        EXPECT_EQ(gotomeeting.joinMethod, std::vector<int32_t>{1});
        // The entry for type 2 came with its type alone and yet allows SIP joining, unlike the
        // type 3 entry above, where the same field is unset.
        EXPECT_TRUE(out.krInterOperabilityInfos[0].supportSipJoin.Get());
    }
    {
        SCOPED_TRACE("an empty home-screen setting gives no order");
        pb::RoomInfoForPairedKRC in;
        // The key is present but has no value. The result must be an empty order, not a list with
        // one blank or zero entry.
        in.add_key_val_options()->set_key("kr_customize_home_screen");
        EXPECT_TRUE(feed(in).homeMenusOrder.empty());
    }
    // The centre is shared and outlives this test, while the callback refers to the local list.
    // Left registered, it would write to a destroyed vector at the next notice for this room.
    centre->RemoveObserver(&infos);
}

} // namespace pre_meeting_session_parser_test
