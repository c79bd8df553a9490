/*
 * Pins protobuf messages to exact bytes and checks how they behave in memory. The first test runs
 * a table in which a message is either filled by a lambda or parsed from hex, then encoded,
 * measured and compared with hex text, and finally parsed again into a fresh object. The other
 * tests cover what such a table cannot show: enum name lookup in both directions, deep copies and
 * the reuse of a cleared sub-message, and two message types reading one another's bytes. The tests
 * share only hex helpers and constant text, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "WireBytes.h"
#include "meeting.pb.h"

namespace {

namespace wp = com::tarnix::webapp::proto;
using google::protobuf::MessageLite;

using wiretest::Fill;
using wiretest::FromHex;
using wiretest::Make;
using wiretest::ToHex;

// One wire case. With `fill` the message is built and must encode to `wire`; without it `input` is
// parsed and must encode back to `wire`, or must be rejected when `wire` is null. An encoding that
// parses again is checked to come back byte for byte.
struct WireCase {
    // Reported through SCOPED_TRACE, which is how a failure in the loop is tied to its row.
    const char *what;
    // Called once for the message under test and again for the object that reads the bytes back,
    // so it must return a new message on each call.
    std::function<std::unique_ptr<MessageLite>()> make;
    // An empty function selects the parse path. A case that encodes a message with nothing set
    // therefore still needs a lambda that does nothing, as the empty request has.
    std::function<void(MessageLite &)> fill;
    // Hex text, read only when `fill` is empty; it must not be null then, because it goes straight
    // to FromHex.
    const char *input;
    // Null has a meaning only on the parse path. A built case must give text here, if only an
    // empty string for zero bytes.
    const char *wire;
    // False for bytes that the encoder writes but the parser refuses, such as a lone FF in an
    // option key; the second parse is then expected to fail.
    bool reparses = true;
};

// A negative int32 or enum is widened to 64 bits before it is written. A byte carries seven bits,
// so nine bytes of FF hold 63 one-bits and the tenth, 01, holds the last.
const char *kTenByteMinusOne = "FF FF FF FF FF FF FF FF FF 01";

// Puts a tag or record prefix before shared value bytes; the blank keeps the hex pairs apart.
std::string Cat(const std::string &a, const std::string &b) { return a + " " + b; }

} // namespace

// Runs the rows in one test body: after a failed EXPECT the later rows still run, while a failed
// ASSERT ends the test and leaves them unchecked.
TEST(MeetingWire, ByteLevelCases) {
    // This string and the next two are named locals because the table keeps only their c_str()
    // pointers; a temporary would be gone before the loop reads it. The leading 10 is the tag of
    // field 2 as a varint: 2 * 8 + 0 = 16.
    const std::string minusOneInt32 = Cat("10", kTenByteMinusOne);
    const std::string minusOneField4 = Cat("20", kTenByteMinusOne);
    // 6A is field 13 with a length (13 * 8 + 2 = 106). The length 0D counts bytes and not
    // elements: one for 1, two for 300 and ten for -1 make 13.
    const std::string packedWithNegative = Cat("6A 0D 01 AC 02", kTenByteMinusOne);

    // A tag is the field number * 8 plus the wire type, itself written as a varint, so numbers
    // from 16 up need a second tag byte. Field 24 as a varint gives 192, which is written C0 01.
    const WireCase cases[] = {
        // Presence: a set field is written whatever it holds, an unset one never.
        {"empty request", Make<wp::Request>, Fill<wp::Request>([](wp::Request &) {}), nullptr, ""},
        {"request flag 24 true takes a two-byte tag", Make<wp::Request>,
         Fill<wp::Request>([](wp::Request &r) { r.set_flag_24(true); }), nullptr, "C0 01 01"},
        {"request flag 24 false is still written", Make<wp::Request>,
         Fill<wp::Request>([](wp::Request &r) { r.set_flag_24(false); }), nullptr, "C0 01 00"},
        {"companion pairing with empty device id and sharing key", Make<wp::Request>,
         Fill<wp::Request>([](wp::Request &r) {
             // Both strings are empty yet set, so each leaves a tag and a zero length (42 00 and
             // 0A 00) and gives its parent a length of 2. Were empty text skipped, both parents
             // would shrink to length 0.
             r.mutable_appdeviceinfo()->set_device_id("");
             r.mutable_kalopresence()->set_skey("");
         }),
         nullptr, "52 02 42 00 7A 02 0A 00"},
        {"empty but present sub-message", Make<wp::SendEmailProto>,
         Fill<wp::SendEmailProto>([](wp::SendEmailProto &m) { m.mutable_sharingcontentinfo(); }), nullptr, "22 00"},
        {"empty but present list holder", Make<wp::Response>,
         Fill<wp::Response>([](wp::Response &m) { m.mutable_rcusers(); }), nullptr, "92 02 00"},
        {"enum zero set explicitly", Make<wp::CloudPBXCallLog>,
         Fill<wp::CloudPBXCallLog>([](wp::CloudPBXCallLog &m) { m.set_calllogaction_2(wp::CloudPBXCallLog::UNDEF1); }),
         nullptr, "10 00"},
        {"empty region in the response list", Make<wp::Response>,
         Fill<wp::Response>([](wp::Response &m) { m.add_colocationregion_24()->set_region(""); }), nullptr,
         "C2 01 02 0A 00"},
        {"two-byte tag of a high field", Make<wp::ContactProto>,
         Fill<wp::ContactProto>([](wp::ContactProto &m) { m.set_value_17(1); }), nullptr, "88 01 01"},
        {"empty element of the highest meeting field", Make<wp::MeetingProto>,
         Fill<wp::MeetingProto>([](wp::MeetingProto &m) { m.add_meetingrequesttickets(); }), nullptr, "C2 13 00"},
        {"device float 16 set to zero takes a two-byte fixed32 tag", Make<wp::DeviceInfo>,
         Fill<wp::DeviceInfo>([](wp::DeviceInfo &m) { m.set_value_16(0.0f); }), nullptr, "85 01 00 00 00 00"},
        {"empty sub-request without fields", Make<wp::RemoteControlRequestProto>,
         Fill<wp::RemoteControlRequestProto>([](wp::RemoteControlRequestProto &m) { m.mutable_get_usb_device_info(); }),
         nullptr, "EA 01 00"},
        {"profile amendment in field order with a wide changed value", Make<wp::ProfileAmendmentREQ>,
         Fill<wp::ProfileAmendmentREQ>([](wp::ProfileAmendmentREQ &m) {
             // The setters run from the highest field number to the lowest, which shows that call
             // order does not reach the wire. 2^32 takes five bytes: four groups of seven zero
             // bits, then 2^32 / 2^28 = 16, or 10 hex. With its tag that makes the sub-message
             // length 06.
             m.add_changedfields()->set_value_2(int64_t{1} << 32);
             // An empty element of a string list still takes a record, 22 00; without it the list
             // would come back one entry shorter.
             m.add_stringparamscallapi("");
             m.add_values_3(5);
             m.set_value_1(1);
         }),
         nullptr, "08 01 1A 01 05 22 00 2A 06 10 80 80 80 80 10"},

        // Signed values are sign-extended to ten bytes.
        {"negative enum value", Make<wp::CloudPBXCallLog>, Fill<wp::CloudPBXCallLog>([](wp::CloudPBXCallLog &m) {
             // Enum values travel as int32, so -1 takes the same ten bytes as an integer; a
             // five-byte form would mean the sign was extended to 32 bits only.
             m.set_calllogaction_2(static_cast<wp::CloudPBXCallLog::CallLogAction>(-1));
         }),
         nullptr, minusOneInt32.c_str()},
        {"negative int32", Make<wp::VirtualBackgroundTemplate>,
         Fill<wp::VirtualBackgroundTemplate>([](wp::VirtualBackgroundTemplate &m) { m.set_value_4(-1); }), nullptr,
         minusOneField4.c_str()},

        // Number lists: written packed, read in either form.
        {"packed floats", Make<wp::KRBioGalleryVerifyInfo>,
         Fill<wp::KRBioGalleryVerifyInfo>([](wp::KRBioGalleryVerifyInfo &m) {
             // Packed floats are four little-endian bytes apiece: 1.0f is 3F800000 and appears as
             // 00 00 80 3F. The length 0C is 3 * 4.
             m.add_values_2(1.0f);
             m.add_values_2(2.0f);
             m.add_values_2(3.0f);
         }),
         nullptr, "12 0C 00 00 80 3F 00 00 00 40 00 00 40 40"},
        {"packed int32 with a negative element", Make<wp::RecordingProto>,
         Fill<wp::RecordingProto>([](wp::RecordingProto &m) {
             // The elements have three widths: 01, AC 02 and the ten-byte form. 300 is 2 * 128 +
             // 44, so 44 goes first with the continuation bit set (AC) and 02 follows.
             m.add_values_13(1);
             m.add_values_13(300);
             m.add_values_13(-1);
         }),
         nullptr, packedWithNegative.c_str()},
        {"unpacked elements come back packed", Make<wp::RecordingProto>, nullptr, "28 01 28 02 28 03",
         "2A 03 01 02 03"},
        {"packed record and single element mixed", Make<wp::MeetingStatusProto>, nullptr, "42 03 01 AC 02 40 05",
         "42 04 01 AC 02 05"},

        // Enums are open: unlisted values stay in their field.
        {"unlisted enum value kept", Make<wp::CloudPBXCallLog>, nullptr, "10 09", "10 09"},
        {"unlisted meeting type kept", Make<wp::ThirdPartyMeetingInfo>, nullptr, "08 2A", "08 2A"},
        {"alert name 46 stays in its field", Make<wp::KaloPresence>, nullptr, "3A 04 10 05 08 2E", "3A 04 08 2E 10 05"},

        // Numbers that are not fields, and records of a foreign wire type, are kept and written last.
        {"request field 26", Make<wp::Request>, nullptr, "D0 01 05 C0 01 01", "C0 01 01 D0 01 05"},
        {"server domain field 37", Make<wp::ServerDomain>, nullptr, "AA 02 01 78 0A 01 61", "0A 01 61 AA 02 01 78"},
        {"history meeting field 48", Make<wp::HistoryMeetingProto>, nullptr, "80 03 07 88 03 01", "88 03 01 80 03 07"},
        {"launch parameters field 38", Make<wp::LaunchConfParameter>, nullptr, "B0 02 01 08 02", "08 02 B0 02 01"},
        {"join help data field 9", Make<wp::JoinMeetingHelpDataProto>, nullptr, "4A 00 52 00", "52 00 4A 00"},
        {"remote-control request field 21", Make<wp::RemoteControlRequestProto>, nullptr, "A8 01 05 0A 00",
         "0A 00 A8 01 05"},
        {"meeting number 96", Make<wp::MeetingProto>, nullptr, "80 06 01 22 01 74", "22 01 74 80 06 01"},
        {"list field sent as a varint", Make<wp::TeleConfParams>, nullptr, "08 01", "08 01"},

        // Map: a repeated key keeps the value read last.
        {"join policy key twice", Make<wp::LaunchConfParameter>, nullptr,
         "DA 04 06 0A 01 6B 12 01 31 DA 04 06 0A 01 6B 12 01 32", "DA 04 06 0A 01 6B 12 01 32"},

        // UTF-8: text fields reject invalid bytes on parse and write them unchanged; bytes fields take anything.
        {"invalid UTF-8 in a string list", Make<wp::Request>, nullptr, "9A 01 01 FF", nullptr},
        {"invalid UTF-8 in a nested string", Make<wp::Request>, nullptr, "0A 03 22 01 FF", nullptr},
        {"invalid UTF-8 in a map value", Make<wp::LaunchConfParameter>, nullptr, "DA 04 06 0A 01 6B 12 01 FF", nullptr},
        {"invalid UTF-8 in the bytes field", Make<wp::MeetingProto>, nullptr, "92 0B 01 FF", "92 0B 01 FF"},
        {"invalid UTF-8 is written anyway", Make<wp::Request>,
         Fill<wp::Request>([](wp::Request &r) { r.add_optionkeys("\xFF"); }), nullptr, "9A 01 01 FF", false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto msg = c.make();
        // Tests whether the function holds a target, not what it does, so a lambda with an empty
        // body still counts as a build.
        if (c.fill) {
            c.fill(*msg);
        } else {
            const bool parsed = msg->ParseFromString(FromHex(c.input));
            // Stops here on a mismatch, since a message whose parse failed may be half filled and
            // comparing its bytes would only mislead.
            ASSERT_EQ(parsed, c.wire != nullptr);
            // A rejected input has no encoding to compare, and the null `wire` must not reach
            // FromHex below.
            if (!c.wire) continue;
        }
        const std::string expected = FromHex(c.wire);
        // Both sides go through ToHex so that a failure prints readable pairs instead of raw
        // control bytes.
        EXPECT_EQ(ToHex(msg->SerializeAsString()), ToHex(expected));
        // The size is computed by separate code from the writing, and callers size their buffers
        // by it, so it is checked on its own.
        EXPECT_EQ(msg->ByteSizeLong(), expected.size());

        auto again = c.make();
        // Reads the table's bytes and not the ones just written, so a wrong encoding above cannot
        // also distort this check.
        ASSERT_EQ(again->ParseFromString(expected), c.reparses);
        if (c.reparses) {
            // Catches fields that are accepted on parse but dropped or reordered on the next
            // write.
            EXPECT_EQ(ToHex(again->SerializeAsString()), ToHex(expected));
        }
    }
}

// The remote-control family's enums: which values are members, their names, and names read back byte for byte.
TEST(MeetingWire, RemoteControlEnumsNameTheirListedValuesOnly) {
    // The invalid values lie in the gap between 7 and 100 and below zero, so a validity check that
    // only compared against the lowest and highest member would fail on 8, 42 and 99.
    const struct {
        int value;
        bool valid;
        const char *name;
    } meetingTypes[] = {{0, true, "MeetingType_UNKNOWN"},
                        {7, true, "MeetingType_Fuze"},
                        {100, true, "MeetingType_KALO"},
                        {8, false, ""},
                        {42, false, ""},
                        {99, false, ""},
                        {-1, false, ""}};
    for (const auto &t : meetingTypes) {
        SCOPED_TRACE(t.value);
        EXPECT_EQ(wp::ThirdPartyMeetingInfo_MeetingType_IsValid(t.value), t.valid);
        // The cast makes an enum value even of a number that is no member; the name lookup must
        // then give an empty string.
        EXPECT_EQ(
            wp::ThirdPartyMeetingInfo_MeetingType_Name(static_cast<wp::ThirdPartyMeetingInfo_MeetingType>(t.value)),
            t.name);
    }

    // The request and response events share names but not numbers.
    EXPECT_EQ(wp::KRBioGalleryParams_GalleryReqEvent_Name(wp::KRBioGalleryParams_GalleryReqEvent(3)), "REQ_LOAD");
    // The same number 3 means loading in the request enum above, so a value must not be carried
    // from one enum to the other by a cast.
    EXPECT_EQ(wp::KRBioGalleryParams_GalleryResEvent_Name(wp::KRBioGalleryParams_GalleryResEvent(3)), "RES_COMPENSATE");
    EXPECT_EQ(wp::KRBioGalleryParams_GalleryResEvent_Name(wp::KRBioGalleryParams_GalleryResEvent(4)), "RES_PRELOAD");
    // 10 is a member and 11 is not, which pins the upper end of the action list.
    EXPECT_EQ(wp::InMeetingOperateREQ_InMeetingAction_Name(wp::InMeetingOperateREQ_InMeetingAction(10)),
              "InMeetingAction_STOP_CONTENT_SHARE");
    EXPECT_FALSE(wp::InMeetingOperateREQ_InMeetingAction_IsValid(11));

    // The room connector's events skip the value 2.
    EXPECT_TRUE(wp::RoomConnector_Event_IsValid(1));
    // A range check from 1 to 3 would accept this value; membership has to be tested number by
    // number.
    EXPECT_FALSE(wp::RoomConnector_Event_IsValid(2));
    EXPECT_EQ(wp::RoomConnector_Event_Name(wp::RoomConnector_Event(2)), "");
    EXPECT_EQ(wp::RoomConnector_Event_Name(wp::RoomConnector_Event(3)), "JOIN");

    // The near misses change the case, add a trailing blank, drop the last letter or leave
    // nothing, so matching must be exact over the whole length.
    const struct {
        const char *name;
        bool parses;
    } names[] = {{"ReplyAction_ACCEPT", true},
                 {"replyaction_accept", false},
                 {"ReplyAction_ACCEPT ", false},
                 {"ReplyAction_ACCEP", false},
                 {"", false}};
    for (const auto &n : names) {
        SCOPED_TRACE(n.name);
        // Starts on the member that no row parses to. A successful parse is then visible as a
        // change to ACCEPT, and a failed one must leave DECLINE untouched.
        wp::CallReplyREQ_ReplyAction target = wp::CallReplyREQ_ReplyAction_ReplyAction_DECLINE;
        EXPECT_EQ(wp::CallReplyREQ_ReplyAction_Parse(n.name, &target), n.parses);
        EXPECT_EQ(target, n.parses ? wp::CallReplyREQ_ReplyAction_ReplyAction_ACCEPT
                                   : wp::CallReplyREQ_ReplyAction_ReplyAction_DECLINE);
    }
}

// A copy owns its sub-messages; a cleared sub-message is no longer written although its object is kept for reuse.
TEST(MeetingWire, RemoteControlRequestCopiesDeepAndClearsPresence) {
    wp::RemoteControlRequestProto source;
    source.mutable_schedule_meeting();
    // The copy is taken before the source is cleared; if it only shared the sub-message pointer,
    // the checks below would see the source's change.
    const wp::RemoteControlRequestProto copy(source);
    source.Clear();
    EXPECT_TRUE(copy.has_schedule_meeting());
    EXPECT_FALSE(copy.has_to_device());
    // 5A is field 11 with a length (11 * 8 + 2 = 90), and 00 says the copied sub-message is
    // present but empty.
    EXPECT_EQ(ToHex(copy.SerializeAsString()), ToHex(FromHex("5A 00")));

    wp::RemoteControlRequestProto request;
    // Asking for the mutable sub-message is enough to mark it present, so it is written as 92 01
    // 00 although nothing in it was set. The request keeps ownership of the pointer.
    const wp::DeviceInfo *device = request.mutable_to_device();
    EXPECT_EQ(ToHex(request.SerializeAsString()), ToHex(FromHex("92 01 00")));
    request.Clear();
    EXPECT_FALSE(request.has_to_device());
    EXPECT_EQ(request.SerializeAsString(), "");
    // Compares addresses: the object from before the clear is handed out again. It is asked for
    // last because the call marks the field present once more and would spoil the two checks
    // before it.
    EXPECT_EQ(request.mutable_to_device(), device);
}

// The proxy set's server endpoints and the server table share names and numbers: either encoding reads into the
// other's fields of the same name, and what the proxy record does not name is kept as unknown and written back last.
TEST(MeetingWire, ProxyServerEndpointsShareTheServerTableNumbers) {
    using Text = std::string *(*)(wp::ProxyServerDomain &);
    using Read = const std::string &(*)(const wp::ServerDomain &);
    // The lambdas capture nothing, so they convert to the plain function pointers declared above.
    const struct {
        // Also the source of the stored value, such as "xmpp.example". The values differ from row
        // to row, so two swapped field numbers cannot go unnoticed.
        const char *name;
        // Gives a writable string for both filling and reading; going through it marks the field
        // present.
        Text proxy;
        Read server;
    } shared[] = {
        {"xmpp", [](wp::ProxyServerDomain &p) { return p.mutable_xmpp(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.xmpp(); }},
        {"file", [](wp::ProxyServerDomain &p) { return p.mutable_file(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.file(); }},
        {"xmppDesktop", [](wp::ProxyServerDomain &p) { return p.mutable_xmppdesktop(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.xmppdesktop(); }},
        {"xmppMobile", [](wp::ProxyServerDomain &p) { return p.mutable_xmppmobile(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.xmppmobile(); }},
        {"fileImage", [](wp::ProxyServerDomain &p) { return p.mutable_fileimage(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.fileimage(); }},
        {"async", [](wp::ProxyServerDomain &p) { return p.mutable_async(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.async(); }},
        {"webDomain", [](wp::ProxyServerDomain &p) { return p.mutable_webdomain(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.webdomain(); }},
        {"ucsDomain", [](wp::ProxyServerDomain &p) { return p.mutable_ucsdomain(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.ucsdomain(); }},
        {"nwsDomain", [](wp::ProxyServerDomain &p) { return p.mutable_nwsdomain(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.nwsdomain(); }},
        {"emailDomain", [](wp::ProxyServerDomain &p) { return p.mutable_emaildomain(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.emaildomain(); }},
        {"openCalendarDomain", [](wp::ProxyServerDomain &p) { return p.mutable_opencalendardomain(); },
         [](const wp::ServerDomain &s) -> const std::string & { return s.opencalendardomain(); }},
    };

    wp::ProxyServerDomain proxy;
    for (const auto &f : shared)
        *f.proxy(proxy) = std::string(f.name) + ".example";
    wp::ServerDomain server;
    ASSERT_TRUE(server.ParseFromString(proxy.SerializeAsString()));
    for (const auto &f : shared) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.server(server), std::string(f.name) + ".example");
    }
    // Equal bytes show that the server table knows these numbers and writes them in the same
    // order, with no field moved to the unknown ones at the end.
    EXPECT_EQ(ToHex(server.SerializeAsString()), ToHex(proxy.SerializeAsString()));

    // The other way: a server table with the shared fields, the SSL endpoint and a single-sign-on domain.
    server.set_nosssl("nos.example");
    // Becomes 4A 05 12 03 and "sso" on the wire: field 9, five bytes long, holding field 2 with
    // three bytes of text.
    server.add_ssodomain_9()->set_name("sso");
    wp::ProxyServerDomain fromServer;
    ASSERT_TRUE(fromServer.ParseFromString(server.SerializeAsString()));
    for (const auto &f : shared) {
        SCOPED_TRACE(f.name);
        // Reading through the mutable accessor would add an empty field if one were missing, but
        // this comparison would then already have failed.
        EXPECT_EQ(*f.proxy(fromServer), std::string(f.name) + ".example");
    }
    // The unknown records follow in the order they were read, 3 before 9. In 1A 0B the tag is 3 *
    // 8 + 2 = 26 and the length 11 is that of "nos.example".
    EXPECT_EQ(ToHex(fromServer.SerializeAsString()),
              ToHex(proxy.SerializeAsString() + FromHex("1A 0B") + "nos.example" + FromHex("4A 05 12 03") + "sso"));
}
