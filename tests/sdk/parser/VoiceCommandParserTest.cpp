// The room's voice-assistant notices in, posted records out, through the parser manager's routing; and the rule of
// the voice-command settings that the connect snapshot shares.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserVoiceCommand.h"
#include "ParserTestSupport.h"
#include "Util/KRCPTInitInfos.h"
#include "Util/KRCVoiceCommandNot.h"

namespace voice_command_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using R = pb::PTRequestProto;

namespace {

// Given to both the manager and the channel watch; the two have to agree for a post to be seen.
constexpr const char *kRoom = "room-voice-parser";

// Writes a record as event, kind and payload, so one string comparison checks all three. The
// payload type is found by trying each cast until one is not null. An unset optional prints as
// "-", which keeps it apart from a sent value such as -1.
std::string VoiceSummary(const KRCMessage &m) {
    std::ostringstream out;
    out << m.event << ":" << m.messageType << ":";
    if (const int *v = RoomMessagePayload<int>(&m))
        out << *v;
    else if (const auto *s = RoomMessagePayload<KRCVoiceCommandSettings>(&m))
        out << s->voiceCommandType << "/" << s->enabledOnKR;
    else if (const auto *c = RoomMessagePayload<KRCVoiceCommandNot>(&m))
        out << (c->selectedDeviceID.has_value() ? c->selectedDeviceID.Get().str() : "-") << "/"
            << (c->finishIndicateID.has_value() ? std::to_string(c->finishIndicateID.Get()) : "-");
    return out.str();
}

// An empty filler leaves a notice with its type and no payload, which is how the case without
// payload is made. The guard matters because calling an empty std::function throws.
pb::PTNotificationProto Voice(R::PtEvent type, const std::function<void(pb::PTNotificationProto &)> &fill) {
    pb::PTNotificationProto n;
    n.set_type(type);
    if (fill) fill(n);
    return n;
}

// The two strings must not be null, since the test reads their first character to tell whether
// there is anything to expect.
struct VoiceCase {
    const char *name;
    pb::PTNotificationProto notice;
    const char *post;   // "" for none
    const char *logged; // how a written line ends
};
// GoogleTest finds this by overload when it reports a failing parameter; without it the struct
// would be dumped as raw bytes.
void PrintTo(const VoiceCase &c, std::ostream *os) { *os << c.name; }

// The settings cases take the nesting apart level by level: no outer message and no inner message
// both fail, each with its own log line, while an inner message without fields posts as 0/0.
const VoiceCase kVoiceCases[] = {
    {"unknown service is none",
     Voice(R::PT_VOICE_COMMAND_SETTINGS,
           [](auto &n) {
               auto *s = n.mutable_voice_command_settings()->mutable_voice_command_settings();
               s->set_voice_command_type(static_cast<pb::VoiceCommandSettings::VoiceCommandType>(3));
               s->set_enabled_on_kr(true);
           }),
     "100:3:0/1", "KRCVoiceCommandType = KRCVoiceCommandTypeNone, enabledOnKR = true"},
    {"settings without fields",
     Voice(R::PT_VOICE_COMMAND_SETTINGS,
           [](auto &n) { n.mutable_voice_command_settings()->mutable_voice_command_settings(); }),
     "100:3:0/0", ""},
    {"settings without the inner settings",
     Voice(R::PT_VOICE_COMMAND_SETTINGS, [](auto &n) { n.mutable_voice_command_settings(); }), "",
     "voice_command_settings is absent "},
    {"settings without payload", Voice(R::PT_VOICE_COMMAND_SETTINGS, nullptr), "",
     "voice_command_settings_noti is absent "},
    {"alert without its flag",
     Voice(R::PT_SCREEN_ALERT, [](auto &n) { n.mutable_screen_alert()->mutable_screen_alert(); }), "72:3:0", ""},
    {"alert without inner alert", Voice(R::PT_SCREEN_ALERT, [](auto &n) { n.mutable_screen_alert(); }), "",
     "screen_alert is absent "},
    {"empty command outcome", Voice(R::PT_VOICE_COMMAND, [](auto &n) { n.mutable_voice_command(); }), "101:3:-/-", ""},
    {"command outcome",
     Voice(R::PT_VOICE_COMMAND,
           [](auto &n) {
               n.mutable_voice_command()->set_selected_device_id("speaker-42");
               // A negative id is a value like another: it prints as -1 in the summary, where an
               // unset one prints "-". The device id reaches the record in full but is masked in
               // the log.
               n.mutable_voice_command()->set_finish_indicate_id(-1);
           }),
     "101:3:speaker-42/-1", "selected_device_id = *****"},
};

class VoiceCommandParser : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceCommandParser, NoticeInRecordOut) {
    const VoiceCase &c = GetParam();
    const int level = logging::GetMinLogLevel();
    // Lowered so that the lines the cases look for are written at all. The level is global to the
    // process, so the old one is put back at the end; the test uses no ASSERT that could return
    // before that.
    logging::SetMinLogLevel(1);
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    std::vector<std::string> posted;
    // Declared after the vector its callback writes to, so it is destroyed first and cannot call
    // into a dead vector.
    parsertest::ChannelWatch watch(kRoom, "nnVoiceCommand",
                                   [&](const KRCMessage &m) { posted.push_back(VoiceSummary(m)); });
    logging::ScopedLogCapture log;
    // The return value is tied to the post: a case with a record expects true, one with an empty
    // string expects false.
    EXPECT_EQ(manager.ParsePTNotificationProto(c.notice), *c.post != 0);
    if (*c.post) {
        EXPECT_EQ(posted, std::vector<std::string>{c.post});
    } else {
        EXPECT_TRUE(posted.empty());
    }
    if (*c.logged) {
        const std::string end = c.logged;
        bool ended = false;
        // Compares line endings, trailing blanks included. The size test has to come first,
        // because the unsigned subtraction would wrap for a line shorter than the expected text.
        for (const auto &line : log.Lines())
            ended = ended || (line.text.size() >= end.size() &&
                              line.text.compare(line.text.size() - end.size(), end.size(), end) == 0);
        EXPECT_TRUE(ended) << c.logged;
    }
    EXPECT_FALSE(log.Contains("speaker-42"));
    logging::SetMinLogLevel(level);
}

// The case names contain blanks, which GoogleTest does not accept in a test name, so they go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Notices, VoiceCommandParser, ::testing::ValuesIn(kVoiceCases),
                         [](const auto &info) { return parsertest::CaseName(info.param.name); });

// The converter leaves the service as it was for a value it does not know; None and the schema's sentinels reset it.
TEST(VoiceCommandSettingsRule, UnknownValuesKeepTheService) {
    struct Step {
        int wire;
        int expected;
    };
    const KRCParserVoiceCommand parser;
    KRCVoiceCommandSettings out;
    out.voiceCommandType = KRCVoiceCommandTypeSensory;
    // One record is carried through all steps, so their order matters. It starts at 2 and wire 3
    // leaves it there; 1, 0 and 2 then set it. The step back to 2 comes before the sentinel
    // because a reset to 0 would not show on a record already at 0.
    for (const Step &s : {Step{3, 2}, Step{1, 1}, Step{0, 0}, Step{2, 2}, Step{2147483647, 0}}) {
        pb::VoiceCommandSettings in;
        in.set_voice_command_type(static_cast<pb::VoiceCommandSettings::VoiceCommandType>(s.wire));
        in.set_enabled_on_kr(true);
        parser.ParseVoiceCommandSettings(in, out);
        EXPECT_EQ(out.voiceCommandType, s.expected) << s.wire;
        EXPECT_TRUE(out.enabledOnKR);
    }
}

} // namespace

} // namespace voice_command_parser_test
