// The room session's own rules, without a network: what leaves encrypted (and what is not sent at
// all), which received envelopes reach the parsers, and when an unanswered request gives up.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include "KRService/IKRCAudioHelper.h"
#include "KRService/IKRCBYODHelper.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "KRService/IKRCClosedCaptionHelper.h"
#include "KRService/IKRCContactHelper.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCHWIOHelper.h"
#include "KRService/IKRCHardwareHelper.h"
#include "KRService/IKRCInviteHelper.h"
#include "KRService/IKRCMeetingChatService.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "KRService/IKRCMeetingReminderHelper.h"
#include "KRService/IKRCNDIHelper.h"
#include "KRService/IKRCNetworkWBCHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCPhoneCallService.h"
#include "KRService/IKRCPollingHelper.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "KRService/IKRCQAHelper.h"
#include "KRService/IKRCReactionEmojiHelper.h"
#include "KRService/IKRCRecordingHelper.h"
#include "KRService/IKRCRoomControlHelper.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "KRService/IKRCScreenOperationHelper.h"
#include "KRService/IKRCShareHelper.h"
#include "KRService/IKRCSmartTagHelper.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/IKRCViewLayoutHelper.h"
#include "KRService/IKRCVirtualBackgroundHelper.h"
#include "KRService/IKRCVoiceCommandHelper.h"
#include "KRService/IKRCWaitingRoomHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/IKRCWhiteboardHelper.h"
#include "KRService/KRCAudioHelper.h"
#include "KRService/KRCCameraControlHelper.h"
#include "KRService/KRCCompanionService.h"
#include "KRService/KRCInviteHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingControlHelper.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCMeetingReminderHelper.h"
#include "KRService/KRCNonceGuard.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCShareHelper.h"
#include "KRService/KRCVideoHelper.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "KRService/KRCVirtualBackgroundHelper.h"
#include "Network/KRCConnectionChannel.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomCrypto.h"
#include "SessionTestEnv.h"
#include "Util/KRCNotificationCenter.h"

using namespace sessiontest;
using KRC::KRCKaloRoomsService;

namespace {

// All 32 bytes are printable, so the receiving test can search the log's text for the whole key,
// and a test that needs a key one byte short just cuts the string.
const std::string kKey = "0123456789abcdef0123456789ABCDEF"; // 32 bytes
// The first 16 characters of kKey, "0123456789abcdef". It must stay below kKey: globals of one
// source file are constructed in the order they are written, so above it the line would read a
// string not yet built.
const std::string kIV = kKey.substr(0, 16);

// The fixture gives each test its own session, room key pair, clock and recording sink. A test
// sets up a link, feeds envelopes or moves the clock, then reads what the sink recorded, the log
// or the posted notifications. Nothing is shared between tests, so a test may replace the session
// outright; it then has to attach a sink again if it wants one, and the frame counter stays with
// the session that was replaced.
class SessionRules : public ::testing::Test {
protected:
    // A failed ASSERT here returns at once and the test body is skipped, but TearDown still runs,
    // so TearDown has to cope with a session that was never made.
    void SetUp() override {
        ASSERT_TRUE(core.ok()) << "the web-service module did not load";
        ASSERT_TRUE(roomKey.Generate(2048));
        // The clock is made before the session and dropped after it. The session is never handed
        // the clock, yet the wait tests steer its time through it, so it has to be in place for
        // the whole of the session's life.
        clock = std::make_unique<Pmx::TestClock>();
        session = std::make_unique<KRCKaloRoomsService>("room-rules", 0);
        sink = AttachSink(*session);
        // The observer is registered under the fixture's own address, the handle by which TearDown
        // removes it. The count tells a message that was opened and announced to the parsers from
        // one dropped earlier, a difference that ParseData's result alone does not show.
        session->GetNotificationCenter()->AddObserver("nnProtoDataBeforeParse", this,
                                                      [this](KRC::KRCNotification *) { ++framed; });
    }
    void TearDown() override {
        // Tests register lambdas under this same owner that refer to their local variables. Those
        // locals are gone when TearDown runs, so the observers are taken off before the session
        // ends and could post to them.
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        session.reset();
        clock.reset();
    }

    // The defaults describe a link that works: a 32-byte key, a 16-byte IV, and a room that both
    // supports and requires GCM. A test changes just the field whose effect it wants to see, so a
    // refusal can be traced to that one field.
    struct Link {
        int type = 3;
        int supportGcm = 1;
        int requireGcm = 1;
        std::string key = kKey;
        std::string iv = kIV;
        // When false, the encryption info is handed over as constructed, with neither key nor IV
        // filled in. That is another case than a key of the wrong length.
        bool keyPresent = true;
        std::string algorithm = "RSA256";
        std::string publicKey; // empty: the room's own
    };
    void SetUpLink(const Link &link) { SetUpLink(*session, link); }
    // This form takes the session as an argument, for the tests that run a second one beside the
    // fixture's. It ends by announcing a verify request as awaiting its answer, because the
    // envelopes the tests feed in are mostly such answers. OnConnect begins a verification of its
    // own, so a test that calls it has to announce the awaited answer again.
    void SetUpLink(KRCKaloRoomsService &on, const Link &link) {
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = "tcp|pkg|rlb://127.0.0.1:9";
        info.krToken = "room-token";
        info.isSupportAESGCM = link.supportGcm;
        info.isRequireAESGCM = link.requireGcm;
        // With the room's own key the test holds the private half and can open what the session
        // sealed. A key given in the link replaces it, which is how the case of an unusable key is
        // made.
        info.krPublicKey = link.publicKey.empty() ? roomKey.PublicKeyBase64() : link.publicKey;
        info.krEncryptAlgorithm = link.algorithm;
        TX_webservice::KREncryptionInfo encryption;
        if (link.keyPresent) {
            encryption.aesKey = Pmx::CStringT<char>(link.key);
            encryption.aesIV = Pmx::CStringT<char>(link.iv);
        }
        on.SetupKaloRoomConnection(link.type, info, encryption);
        // As once the link's verify request went out: the envelopes of these tests answer it.
        on.AwaitingHandshakeAnswer(KRC::KRCPtEventVerifyConnect, kAnsweredRequestId);
    }
    // The cast reaches members that the interface pointer does not offer here, such as
    // UpdateMeetingList. Its result is dereferenced unchecked, so this holds only while the
    // session's pre-meeting helper is a KRCPreMeetingService.
    KRC::KRCPreMeetingService &PreMeeting() {
        return *dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
    }
    // Envelopes are binary and may hold zero bytes, so the length is passed along with the
    // pointer. The tests read the result as 1 for a message taken and 0 for one dropped or
    // refused.
    int Receive(const std::string &bytes) {
        return session->ParseData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    // The clock jumps the whole distance and the timer fires once, so Tick(45) is one timer pass
    // at second 45 and not 45 passes. The test that expects one expiry per tick depends on this,
    // and so do the tests that probe the last second before a limit.
    void Tick(int seconds) {
        clock->Advance(Pmx::TimeDelta::FromSeconds(seconds));
        session->OnTimer();
    }

    CoreUp core;
    roomsim::RoomKeyPair roomKey;
    std::unique_ptr<Pmx::TestClock> clock;
    std::unique_ptr<KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
    // Counts up over the whole test, so a test that loops over cases has to set it back to zero
    // itself.
    int framed = 0;
};

// --- the registry ---

template <typename T> const void *Top(T *helper) { return dynamic_cast<const void *>(helper); }

// Every helper of the room is made in this order (each may reach those before it), registered under its name and
// reached through its accessor as its interface.
TEST_F(SessionRules, HelpersAreMadeInOrderAndReachedByName) {
    // The order of the rows is the expected order of making, so a new helper belongs at its place
    // in that order and not at the end. The two names differ for many rows: the registry knows
    // "KRCPreMeetingHelper", while the class that logs its making is KRCPreMeetingService. The
    // accessors capture nothing, which is what lets them convert to plain function pointers.
    const struct {
        const char *name;
        const char *className;
        const void *(*accessor)(KRCKaloRoomsService &);
    } helpers[] = {
        {"KRCMeetingChatService", "KRCMeetingChatService",
         [](KRCKaloRoomsService &s) { return Top(s.GetMeetingChatService()); }},
        {"KRCPhoneCallService", "KRCPhoneCallService",
         [](KRCKaloRoomsService &s) { return Top(s.GetPhoneCallService()); }},
        {"KRCScreenOperation", "KRCScreenOperationHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetScreenOperationHelper()); }},
        {"KRCContact", "KRCContactHelper", [](KRCKaloRoomsService &s) { return Top(s.GetContactHelper()); }},
        {"KRCMeetingList", "KRCMeetingListHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetMeetingListHelper()); }},
        {"KRCRoomControl", "KRCRoomControlHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetRoomControlHelper()); }},
        {"KRCVirtualBackground", "KRCVirtualBackgroundHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetVirtualBackgroundHelper()); }},
        {"KRCDeviceSetting", "KRCDeviceSettingHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetDeviceSettingHelper()); }},
        {"KRCNDI", "KRCNDIHelper", [](KRCKaloRoomsService &s) { return Top(s.GetNDIHelper()); }},
        {"KRCRoomSetting", "KRCRoomSettingHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetRoomSettingHelper()); }},
        {"KRCPolling", "KRCPollingHelper", [](KRCKaloRoomsService &s) { return Top(s.GetPollingHelper()); }},
        {"KRCQA", "KRCQAHelper", [](KRCKaloRoomsService &s) { return Top(s.GetQAHelper()); }},
        {"KRCMeeting", "KRCMeetingHelper", [](KRCKaloRoomsService &s) { return Top(s.GetMeetingHelper()); }},
        {"KRCMeetingControl", "KRCMeetingControlHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetMeetingControlHelper()); }},
        {"KRCBreakoutRoom", "KRCBreakoutRoomHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetBreakoutRoomHelper()); }},
        {"KRCReactionEmoji", "KRCReactionEmojiHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetReactionEmojiHelper()); }},
        {"KRCMeetingReminder", "KRCMeetingReminderHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetMeetingReminderHelper()); }},
        {"KRCAudio", "KRCAudioHelper", [](KRCKaloRoomsService &s) { return Top(s.GetAudioHelper()); }},
        {"KRCVideo", "KRCVideoHelper", [](KRCKaloRoomsService &s) { return Top(s.GetVideoHelper()); }},
        {"KRCShare", "KRCShareHelper", [](KRCKaloRoomsService &s) { return Top(s.GetShareHelper()); }},
        {"KRCClosedCaption", "KRCClosedCaptionHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetClosedCaptionHelper()); }},
        {"KRCWebinar", "KRCWebinarHelper", [](KRCKaloRoomsService &s) { return Top(s.GetWebinarHelper()); }},
        {"KRCInvite", "KRCInviteHelper", [](KRCKaloRoomsService &s) { return Top(s.GetInviteHelper()); }},
        {"KRCWhiteboard", "KRCWhiteboardHelper", [](KRCKaloRoomsService &s) { return Top(s.GetWhiteboardHelper()); }},
        {"KRCRecording", "KRCRecordingHelper", [](KRCKaloRoomsService &s) { return Top(s.GetRecordingHelper()); }},
        {"KRCCameraControl", "KRCCameraControlHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetCameraControlHelper()); }},
        {"KRCWaitingRoom", "KRCWaitingRoomHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetWaitingRoomHelper()); }},
        {"KRCParticipants", "KRCParticipantHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetParticipantHelper()); }},
        {"KRCBYOD", "KRCBYODHelper", [](KRCKaloRoomsService &s) { return Top(s.GetBYODHelper()); }},
        {"KRCVoiceCommand", "KRCVoiceCommandHelper",
         [](KRCKaloRoomsService &s) { return Top(s.GetVoiceCommandHelper()); }},
        {"KRCNetworkWBC", "KRCNetworkWBCHelper", [](KRCKaloRoomsService &s) { return Top(s.GetNetworkWBCHelper()); }},
        {"KRCHWIO", "KRCHWIOHelper", [](KRCKaloRoomsService &s) { return Top(s.GetHWIOHelper()); }},
        {"KRCHardware", "KRCHardwareHelper", [](KRCKaloRoomsService &s) { return Top(s.GetHardwareHelper()); }},
        {"KRCViewLayout", "KRCViewLayoutHelper", [](KRCKaloRoomsService &s) { return Top(s.GetViewLayoutHelper()); }},
        {"KRCPreMeetingHelper", "KRCPreMeetingService",
         [](KRCKaloRoomsService &s) { return Top(s.GetPreMeetingHelper()); }},
        {"KRCSmartTag", "KRCSmartTagHelper", [](KRCKaloRoomsService &s) { return Top(s.GetSmartTagHelper()); }},
        {"KRCWebinarBO", "KRCWebinarBOHelper", [](KRCKaloRoomsService &s) { return Top(s.GetWebinarBOHelper()); }},
    };
    // The capture has to begin before the session is constructed, since the lines that tell the
    // making of the helpers are written during construction.
    logging::ScopedLogCapture log;
    auto fresh = std::make_unique<KRCKaloRoomsService>("room-registry", 0);
    // The second constructor argument is the running mode. Mode 0 has no companion service, while
    // the companion test further down passes 1 and expects one.
    EXPECT_EQ(fresh->GetCompanionService(), nullptr);
    std::vector<std::string> expected, made;
    for (const auto &h : helpers) {
        SCOPED_TRACE(h.name);
        const KRC::IKRCRoomService *service = fresh->GetServiceInterface(h.name);
        ASSERT_NE(service, nullptr);
        // Both sides are cast to const void *, which gives the address of the complete object. Two
        // different interface pointers into one object would otherwise hold different addresses
        // under multiple inheritance, and the comparison would fail for a helper that is right.
        EXPECT_EQ(h.accessor(*fresh), dynamic_cast<const void *>(service));
        expected.push_back(h.className);
    }
    // The helpers that tell their making, in the order they told it.
    const std::regex made_line(R"(::(KRC\w+)\] \[LifeCycle\] pKaloRoomsService = )");
    // Class names that are not in the table are passed over, so another object that logs its life
    // cycle in the same form does not disturb the order.
    for (const auto &line : log.Lines()) {
        std::smatch m;
        if (std::regex_search(line.text, m, made_line) &&
            std::find(expected.begin(), expected.end(), m[1]) != expected.end())
            made.push_back(m[1]);
    }
    // Not every helper has to log its making, so fewer than the 37 in the table are accepted. The
    // lower bound keeps the comparison below from passing on nothing: if the wording of the log
    // line changed, both lists would be empty and equal.
    ASSERT_GE(made.size(), 30u);
    // Keeps the table's order but leaves out the helpers that logged nothing. Since a class stands
    // here once, the comparison also fails when a helper was made twice.
    std::vector<std::string> expectedOfThem;
    for (const std::string &name : expected)
        if (std::find(made.begin(), made.end(), name) != made.end()) expectedOfThem.push_back(name);
    EXPECT_EQ(made, expectedOfThem);

    // Nothing is registered besides them: the session's end lists exactly these.
    log.Clear();
    // The destructor writes one line for each registered helper. The log was cleared just before,
    // so the lines found below come from the end of the session and not from its making.
    fresh.reset();
    const std::regex term_line(R"(shareService\[(\w+)\]\.use_count = )");
    std::vector<std::string> listed, named;
    for (const auto &line : log.Lines()) {
        std::smatch m;
        if (std::regex_search(line.text, m, term_line)) listed.push_back(m[1]);
    }
    for (const auto &h : helpers)
        named.push_back(h.name);
    // Only the expected names are sorted; the listed ones stay as they were logged. Equality
    // therefore checks the order of the walk as well as its contents, and it shows up a helper
    // that is registered but has no row in the table.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(listed, named);
}

// Every walk over the registry goes in the byte order of the names (capitals before small letters), as the
// session's end lists them; nothing but the registry holds a helper then.
TEST_F(SessionRules, RegistryIsWalkedInByteOrderOfNames) {
    logging::ScopedLogCapture log;
    { KRCKaloRoomsService ending("room-order", 0); }
    // The second group catches the use count. A count of 1 means the registry's own pointer is the
    // last one, so a helper kept alive by another owner would show up here as 2 or more.
    const std::regex term_line(R"(shareService\[(\w+)\]\.use_count = (\d+))");
    std::vector<std::string> names;
    for (const auto &line : log.Lines()) {
        std::smatch m;
        if (!std::regex_search(line.text, m, term_line)) continue;
        names.push_back(m[1]);
        EXPECT_EQ(m[2], "1") << m[1];
    }
    // This is the number of rows in the table of the test above; a helper added there changes this
    // number too.
    ASSERT_EQ(names.size(), 37u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // This pair tells byte order from an order that ignores case. After "KRCB" come 'Y' and 'r':
    // as bytes the capital is lower, so KRCBYOD is first, while without regard to case 'r' comes
    // before 'y' and the two would change places.
    const auto byod = std::find(names.begin(), names.end(), "KRCBYOD");
    const auto breakout = std::find(names.begin(), names.end(), "KRCBreakoutRoom");
    ASSERT_NE(byod, names.end());
    EXPECT_LT(byod, breakout);
}

// The meeting helpers hold no state store of their own: each reads the session's current ones, also after the session
// has replaced them (a new connection replaces both, the end of a meeting the meeting context).
TEST_F(SessionRules, MeetingHelpersReadTheSessionsCurrentStores) {
    KRCKaloRoomsService &s = *session;
    using Stores = std::pair<const void *, const void *>; // meeting context, pre-meeting context
    // Looks the helper up by its registered name and tries the concrete classes in turn, since it
    // is these that offer the two getters. The inner generic lambda spares writing the same two
    // calls for each class. A name that fits none gives a pair of nulls, which cannot equal the
    // current pair because that one is asserted to be non-null. A helper added to the list of
    // names therefore needs its own cast here.
    auto read = [&s](const char *name) -> Stores {
        KRC::IKRCRoomService *service = s.GetServiceInterface(name);
        auto of = [](auto *helper) -> Stores {
            return helper ? Stores{helper->GetMeetingContext(), helper->GetPreMeetingContext()} : Stores{};
        };
        if (auto *h = dynamic_cast<KRC::KRCMeetingHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCAudioHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCVideoHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCShareHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCViewLayoutHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCCameraControlHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCVirtualBackgroundHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCInviteHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCMeetingControlHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCMeetingReminderHelper *>(service)) return of(h);
        if (auto *h = dynamic_cast<KRC::KRCParticipantHelper *>(service)) return of(h);
        return {};
    };
    const char *const names[] = {"KRCMeeting",
                                 "KRCAudio",
                                 "KRCVideo",
                                 "KRCShare",
                                 "KRCViewLayout",
                                 "KRCCameraControl",
                                 "KRCVirtualBackground",
                                 "KRCInvite",
                                 "KRCMeetingControl",
                                 "KRCMeetingReminder",
                                 "KRCParticipants"};
    // The current pair is read afresh at each call, directly from the session, so the helpers are
    // measured against the stores of that moment. The asserts sit in a lambda and so leave the
    // lambda, not the test.
    auto expectCurrent = [&](const char *when) {
        const Stores current{s.GetRawMeetingContext(), s.GetRawPreMeetingContext()};
        ASSERT_NE(current.first, nullptr);
        ASSERT_NE(current.second, nullptr);
        for (const char *name : names)
            EXPECT_EQ(read(name), current) << name << ", " << when;
    };
    expectCurrent("as made");
    // The stores replaced are held, so that their successors cannot take their addresses.
    const auto oldMeeting = s.GetMeetingContext().lock();
    const auto oldPreMeeting = s.GetPreMeetingContext().lock();
    // Entering ConnectingToKR is what replaces both stores; no network is needed for it.
    s.GetStateMachine()->SetState(ConnectingToKR);
    // These two checks give the next comparison its meaning. If the stores had not been replaced,
    // a helper that kept an old pointer would pass as well.
    ASSERT_NE(s.GetRawMeetingContext(), oldMeeting.get());
    ASSERT_NE(s.GetRawPreMeetingContext(), oldPreMeeting.get());
    expectCurrent("after a new connection");
    s.GetStateMachine()->SetState(InMeeting);
    // Fetched anew because the stores held above are already the outdated ones. Holding it keeps
    // its address taken, so the context that follows the meeting cannot appear at the same place.
    const auto meeting = s.GetMeetingContext().lock();
    // Going from InMeeting back to ConnectedToKR is how the session sees a meeting end.
    s.GetStateMachine()->SetState(ConnectedToKR);
    ASSERT_NE(s.GetRawMeetingContext(), meeting.get());
    expectCurrent("after the meeting ended");
}

// Before the channel has chosen an address, the address in use is the one the channel was set up with: also after a
// clean-up has forgotten the session's own copy of the connection.
TEST_F(SessionRules, AddressInUseIsTheChannels) {
    SetUpLink(Link());
    EXPECT_EQ(session->GetUsingKRAddress().str(), "tcp|pkg|rlb://127.0.0.1:9");
    session->Cleanup();
    // Shows that the clean-up really emptied the session's copy. Without this check the line after
    // it could pass by reading that copy and not the channel's address.
    EXPECT_TRUE(session->GetConnectionInfo().krAddress.empty());
    EXPECT_EQ(session->GetUsingKRAddress().str(), "tcp|pkg|rlb://127.0.0.1:9");
}

// The link goes over the broker when no direct socket carries it: a phone controller keeps its direct client beside
// the broker's for its next try, and that client, without a socket, does not make its broker link a direct one (which
// would be closed on silence rather than paired again, and whose requests would not wait for their answers).
TEST_F(SessionRules, ALinkIsOverTheBrokerWhenNoDirectSocketCarriesIt) {
    const struct {
        const char *name;
        int type;
        bool overBroker;
    } cases[] = {{"a phone controller, its direct client without a socket", 2, true},
                 {"a third-party controller with a direct address", 3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each case, so no client object from the first link is left for the
        // second. Neither a sink nor the frame observer is attached to it, which this test does
        // not need.
        session = std::make_unique<KRCKaloRoomsService>("room-rules", 0);
        Link link;
        link.type = c.type;
        SetUpLink(link);
        EXPECT_EQ(session->IsUsingMQTTConnection(), c.overBroker);
        session->Cleanup();
    }
}

// --- sending ---

TEST_F(SessionRules, OutgoingEnvelopesAreEncryptedOrNotSentAtAll) {
    // The algorithm and the ciphertext are checked apart because they can disagree. A key or IV of
    // the wrong length ends with no algorithm chosen, while a failure to seal the session key
    // comes with the algorithm already set to GCM and the data left empty. A caller must therefore
    // not take the algorithm as proof that there is something to send.
    struct Case {
        const char *name;
        Link link;
        KRC::KRCEncryptAlgorithm algorithm; // of the message handed back
        bool sealed;                        // carries ciphertext (otherwise nothing goes out)
        std::string sinkCalls;
    };
    Link cbc;
    // Both flags have to be off to get CBC. With support off but the requirement left on, the
    // session does not fall back: it refuses the link, which is the gcmUnsupported case below.
    cbc.supportGcm = cbc.requireGcm = 0;
    Link shortKey;
    shortKey.key = kKey.substr(0, 31);
    Link shortIV;
    shortIV.iv = kIV.substr(0, 15);
    Link noKey;
    noKey.keyPresent = false;
    Link gcmUnsupported;
    gcmUnsupported.supportGcm = 0;
    Link lowerCaseAlgorithm;
    lowerCaseAlgorithm.algorithm = "rsa256";
    Link keyThatDoesNotSeal;
    keyThatDoesNotSeal.publicKey = "bm90IGEga2V5"; // Base64 of text that is no key
    // Three outcomes are told apart: ciphertext, silence, and silence with the link given up.
    // Wrong lengths, a missing key and a key that cannot seal stay quiet towards the sink; a room
    // without the required GCM and a key algorithm it does not accept are reported as a kick-out
    // followed by the disconnection. The algorithm name is compared exactly, so "rsa256" is
    // refused.
    const std::vector<Case> cases = {
        {"gcm", Link(), KRC::KRCEncryptAlgorithmGCM, true, ""},
        {"cbc when the room has no gcm", cbc, KRC::KRCEncryptAlgorithmCBC, true, ""},
        {"31-byte key", shortKey, KRC::KRCEncryptAlgorithmNone, false, ""},
        {"15-byte iv", shortIV, KRC::KRCEncryptAlgorithmNone, false, ""},
        {"no key: never plaintext", noKey, KRC::KRCEncryptAlgorithmNone, false, ""},
        {"gcm required, room without gcm", gcmUnsupported, KRC::KRCEncryptAlgorithmNone, false, "kick:52 disconnected"},
        {"key algorithm not exactly RSA256", lowerCaseAlgorithm, KRC::KRCEncryptAlgorithmGCM, false,
         "kick:53 disconnected"},
        // The room could not open the message: it does not go out with an empty key.
        {"session key that cannot be sealed", keyThatDoesNotSeal, KRC::KRCEncryptAlgorithmGCM, false, ""},
    };
    const std::string plaintext = Serialize(CommonResponse(0, 0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clean-up comes first so that no key sealed for the previous case is reused. The
        // calls are cleared after it, so whatever the clean-up itself reports is not counted
        // against this case.
        session->Cleanup();
        sink->calls.clear();
        SetUpLink(c.link);
        // Try2EncryptData hands back a raw pointer that the caller owns, which is why its result
        // goes straight into a unique_ptr here and in the tests below.
        std::unique_ptr<KRC::KRCEncryptedMessage> message(
            session->Try2EncryptData(plaintext.data(), static_cast<unsigned int>(plaintext.size())));
        ASSERT_NE(message, nullptr) << "only a pinned TLS link may carry plaintext";
        EXPECT_EQ(message->algorithm, c.algorithm);
        EXPECT_EQ(!message->data.empty(), c.sealed);
        EXPECT_EQ(sink->Joined(), c.sinkCalls);
        if (!c.sealed) {
            // A second gate behind the first: even if a caller overlooks the empty data, no
            // request can be built from this message.
            EXPECT_FALSE(session->MakeEncryptionRequest(message.get()));
            EXPECT_TRUE(message->encryptedKey.empty()) << "no sealed key goes out";
            continue;
        }
        std::string decrypted;
        // GcmDecrypt is given the key alone, so what else it needs has to come from the message's
        // own bytes. CbcDecrypt needs the link's IV as well, so the CBC case also shows that the
        // session used the IV it was given.
        if (c.algorithm == KRC::KRCEncryptAlgorithmGCM)
            ASSERT_TRUE(roomsim::crypto::GcmDecrypt(message->data.str(), kKey, decrypted));
        else
            ASSERT_TRUE(roomsim::crypto::CbcDecrypt(message->data.str(), kKey, kIV, decrypted));
        EXPECT_EQ(decrypted, plaintext);
        // Walks the room's side of the exchange: undo the Base64, open the result with the private
        // key, and compare with the key the link was set up with. Without this step the payload
        // could be readable to the test, which knows the key, and still not to a room that has to
        // learn it from the message.
        std::string sealed, key;
        ASSERT_TRUE(roomsim::crypto::Base64Decode(message->encryptedKey.str(), sealed));
        ASSERT_TRUE(roomKey.Decrypt(sealed, key));
        EXPECT_EQ(key, kKey);
    }
}

TEST_F(SessionRules, SessionKeyIsSealedOncePerSetUp) {
    SetUpLink(Link());
    const std::string bytes = "x";
    std::unique_ptr<KRC::KRCEncryptedMessage> first(session->Try2EncryptData(bytes.data(), 1));
    std::unique_ptr<KRC::KRCEncryptedMessage> second(session->Try2EncryptData(bytes.data(), 1));
    // Two empty strings would compare equal on the next line, so the first sealed key is checked
    // to exist. As sealing is randomised, equal texts can then only mean that one seal was kept
    // and used twice.
    ASSERT_FALSE(first->encryptedKey.empty());
    EXPECT_EQ(first->encryptedKey, second->encryptedKey);
    // RSA-OAEP is randomised: a fresh seal after a new set-up reads differently, so the old one is gone.
    session->Cleanup();
    SetUpLink(Link());
    std::unique_ptr<KRC::KRCEncryptedMessage> third(session->Try2EncryptData(bytes.data(), 1));
    EXPECT_NE(third->encryptedKey, first->encryptedKey);
}

// A companion device (running mode 1) hears every kick-out after the pre-meeting sinks have heard
// it and the disconnection, and a connect that never finished as well.
TEST_F(SessionRules, CompanionSinksHearKickOutsAfterThePreMeetingSinks) {
    // Writes into the same list as the pre-meeting sink, with its own prefix, so that the order
    // between the two kinds of sink becomes visible. The pointer is not owned and has to be set
    // before the first call, since both methods use it unchecked.
    struct CompanionLog : KRC::IKRCCompanionServiceSink {
        std::vector<std::string> *calls = nullptr;
        void OnKRKickedOutByReason(KRC::KPKickedOutReason reason) override {
            calls->push_back("companion-kick:" + std::to_string(reason));
        }
        void OnConnect(int result, const Pmx::CStringT<char> &) override {
            calls->push_back("companion-connect:" + std::to_string(result));
        }
    };
    // Replaces the fixture's session with one in running mode 1. The sink is attached again right
    // after, and it has to happen before the companion takes the address of its call list: the
    // list of the earlier sink would be the wrong one.
    session = std::make_unique<KRCKaloRoomsService>("room-rules", 1);
    sink = AttachSink(*session);
    auto companion = std::make_shared<CompanionLog>();
    companion->calls = &sink->calls; // one order for both lists
    ASSERT_NE(session->GetCompanionService(), nullptr);
    session->GetCompanionService()->AddSink(companion);

    Link gcmUnsupported;
    gcmUnsupported.supportGcm = 0;
    Link lowerCaseAlgorithm;
    lowerCaseAlgorithm.algorithm = "rsa256";
    const std::string bytes = Serialize(CommonResponse(0, 0));
    // The message is thrown away at once. What counts is the side effect, the session noticing
    // that the link cannot be used and telling its sinks.
    const auto encrypt = [&] {
        std::unique_ptr<KRC::KRCEncryptedMessage> m(
            session->Try2EncryptData(bytes.data(), static_cast<unsigned int>(bytes.size())));
    };
    struct Case {
        const char *name;
        Link link;
        std::function<void()> trigger;
        std::string calls;
    };
    // The rows reach the sinks from different places: refusals while encrypting, a refusal while
    // decrypting, and a wait that runs out. Each expects the companion's call last, after the
    // disconnection where there is one.
    const std::vector<Case> cases = {
        {"gcm required, room without gcm", gcmUnsupported, encrypt, "kick:52 disconnected companion-kick:52"},
        {"key algorithm not exactly RSA256", lowerCaseAlgorithm, encrypt, "kick:53 disconnected companion-kick:53"},
        {"cbc from a room that speaks gcm", Link(), [&] { Receive(EncryptedEnvelope(bytes, kKey, kIV, 0)); },
         "kick:52 disconnected companion-kick:52"},
        {"connect without an answer", Link(),
         [&] {
             // Starts the wait by hand, without connecting. The limit for this event is 45
             // seconds, so a single tick of 45 is just enough to end it.
             session->WaitingPtResponse(KRC::KRCPtEventConnectKR);
             Tick(45);
         },
         "connect:-1 companion-connect:-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session->Cleanup();
        SetUpLink(c.link);
        // Cleared after the set-up, so that the expected text holds only what the trigger caused.
        sink->calls.clear();
        c.trigger();
        EXPECT_EQ(sink->Joined(), c.calls);
    }
}

// A sink that has gone is counted and dropped, on a line that names the operation giving the link up.
TEST_F(SessionRules, GoneSinksAreToldUnderTheOperationThatCalledThem) {
    Link gcmUnsupported;
    gcmUnsupported.supportGcm = 0;
    const std::string bytes = Serialize(CommonResponse(0, 0));
    struct Case {
        const char *name;
        Link link;
        std::function<void()> trigger;
        const char *method;
        const char *callText;
    };
    // In the first two rows the callback and its reason are the same and only the operation
    // differs, so the method name in the expected line shows who gave the link up.
    const std::vector<Case> cases = {
        {"gcm required, room without gcm", gcmUnsupported,
         [&] {
             std::unique_ptr<KRC::KRCEncryptedMessage> m(
                 session->Try2EncryptData(bytes.data(), static_cast<unsigned int>(bytes.size())));
         },
         "Try2EncryptData", "OnKRKickedOutByReason(KPKickedOutByKaloPresenceNotSupportGCM)"},
        {"cbc from a room that speaks gcm", Link(), [&] { Receive(EncryptedEnvelope(bytes, kKey, kIV, 0)); },
         "DecryptData", "OnKRKickedOutByReason(KPKickedOutByKaloPresenceNotSupportGCM)"},
        {"verification without an answer", Link(),
         [&] {
             session->WaitingPtResponse(KRC::KRCPtEventVerifyConnect);
             // The verification's limit is 10 seconds, shorter than the 45 for a connect.
             Tick(10);
         },
         "OnTimerCheckPtResponse", "OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyTimeOut)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session->Cleanup();
        SetUpLink(c.link);
        {
            // The inner block ends the only owning pointer, so the list is left with an entry
            // whose sink is gone. This works because the list does not own its sinks. The
            // fixture's living sink stays in the list beside it, so the line must speak of 1 gone
            // and not of 2.
            auto gone = std::make_shared<RecordingSink>();
            session->GetPreMeetingHelper()->AddSink(gone);
        }
        logging::ScopedLogCapture log;
        c.trigger();
        const std::string line = std::string("::") + c.method +
                                 "] Unsafe Call: 1 of pPreMeetingService->GetSinks()(expired) call " + c.callText;
        EXPECT_EQ(log.Count(line), 1u) << line;
        // The line must name the operation and not the shared routine that walks the list. Such a
        // head would be the same for all three triggers and tell nothing about why the link was
        // given up.
        EXPECT_EQ(log.Count("::CallPreMeetingSinks]"), 0u);
    }
}

// The link has a good key and a room with GCM, so encryption is no reason to refuse; what is
// lacking is the connection, since OnConnect was never called.
TEST_F(SessionRules, NothingIsSentBeforeTheRoomIsConnected) {
    SetUpLink(Link());
    const std::string bytes = Serialize(CommonResponse(0, 0));
    EXPECT_FALSE(session->OnSendData(bytes.data(), static_cast<unsigned int>(bytes.size())));
}

// --- receiving ---

std::string WithBadTag(const std::string &envelope) {
    // Flips one bit in the last byte of the payload, which belongs to the tag. The ciphertext
    // itself stays as it was, so only the authentication can fail, not the decoding of the
    // envelope. The payload must not be empty, since its last byte is touched unchecked.
    pb::KaloPresenceMessage message;
    message.ParseFromString(envelope);
    std::string payload = message.encrypted_message().encrypted_data();
    payload.back() = static_cast<char>(payload.back() ^ 0x01);
    message.mutable_encrypted_message()->set_encrypted_data(payload);
    return Serialize(message);
}

TEST_F(SessionRules, OnlyDecryptableWholeEnvelopesReachTheParsers) {
    const std::string verifyAnswer = Serialize(CommonResponse(0, 0));
    pb::KaloPresenceMessage bare;
    bare.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
    pb::KaloPresenceMessage meetingClient;
    meetingClient.set_type(pb::KaloPresenceMessage::KMC_REQUEST);
    pb::KaloPresenceMessage meetingClientAnswer;
    meetingClientAnswer.set_type(pb::KaloPresenceMessage::KMC_RESPONSE);
    meetingClientAnswer.mutable_kmc_response()->mutable_common_res()->set_result(0);
    pb::KaloPresenceMessage meetingClientNotice;
    meetingClientNotice.set_type(pb::KaloPresenceMessage::KMC_NOTIFICATION);
    meetingClientNotice.mutable_kmc_notification()->set_type(pb::KMCRequestProto::KMC_KICK_OUT);
    meetingClientNotice.mutable_kmc_notification()->mutable_kickout()->set_code(1);
    // The result and the frame count together tell how far an envelope came. 0 and 0 means dropped
    // before it was announced; 0 and 1 means it was opened and announced, then refused by the
    // parsers; 1 and 1 means it was taken. Moving a check to another stage changes the second
    // number even where the result stays 0.
    struct Case {
        const char *name;
        std::string bytes;
        int result;
        int framed;
        std::string sinkCalls;
        std::string logLine; // a line the drop must leave (empty: not checked)
        int logLevel = 3;    // a refused envelope is a warning; a payload that opens to nothing is told at level 2
    };
    // The last argument of EncryptedEnvelope names the cipher written into it: 1 for GCM, 0 for
    // CBC, 7 for a number nobody knows, -1 to leave the field out. The nesting rows stand on both
    // sides of the bound: four levels pass and five do not. A failed tag only drops the message,
    // while CBC from a room that speaks GCM ends the link.
    const std::vector<Case> cases = {
        {"gcm answer", EncryptedEnvelope(verifyAnswer, kKey, kIV, 1), 1, 1, "common:3:0", ""},
        {"nested four levels", Nest(verifyAnswer, kKey, 4), 1, 1, "common:3:0", ""},
        {"nested five levels", Nest(verifyAnswer, kKey, 5), 0, 0, "", "nested deeper than 4 levels"},
        {"plaintext on an encrypting link", verifyAnswer, 0, 0, "", "on a link that needs encryption, dropped"},
        {"bytes that do not decode", std::string("\x0a\xff\xff\xff", 4), 0, 0, "", "does not decode"},
        {"no message type", std::string(), 0, 0, "", "message type doesn't present in message"},
        {"unknown algorithm", EncryptedEnvelope(verifyAnswer, kKey, kIV, 7), 0, 0, "", "unknown encrypt algorithm(7)"},
        {"gcm tag that does not verify", WithBadTag(EncryptedEnvelope(verifyAnswer, kKey, kIV, 1)), 0, 0, "",
         "decrypt data failed", 2},
        {"cbc while the room speaks gcm", EncryptedEnvelope(verifyAnswer, kKey, kIV, 0), 0, 0, "kick:52 disconnected",
         "KR should encrypt message with gcm, close connection"},
        {"algorithm left out counts as cbc", EncryptedEnvelope(verifyAnswer, kKey, kIV, -1), 0, 0,
         "kick:52 disconnected", ""},
        {"response without its sub-message", EncryptedEnvelope(Serialize(bare), kKey, kIV, 1), 0, 1, "",
         "parsing pt response error: ptResponse is absent"},
        {"meeting-client envelope", EncryptedEnvelope(Serialize(meetingClient), kKey, kIV, 1), 0, 1, "",
         "unexpected message type = unknownMessageType(7)"},
        {"meeting-client response with its payload", EncryptedEnvelope(Serialize(meetingClientAnswer), kKey, kIV, 1), 0,
         1, "", "unexpected message type = unknownMessageType(8)"},
        {"meeting-client notification with its payload",
         EncryptedEnvelope(Serialize(meetingClientNotice), kKey, kIV, 1), 0, 1, "",
         "unexpected message type = unknownMessageType(9)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session->Cleanup();
        SetUpLink(Link());
        sink->calls.clear();
        // The counter goes on over the cases, so without this reset the second case would already
        // see the frame of the first.
        framed = 0;
        logging::ScopedLogCapture log;
        EXPECT_EQ(Receive(c.bytes), c.result);
        EXPECT_EQ(framed, c.framed);
        EXPECT_EQ(sink->Joined(), c.sinkCalls);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
            for (const auto &line : log.Lines())
                if (line.text.find(c.logLine) != std::string::npos) EXPECT_EQ(line.level, c.logLevel) << line.text;
        }
        // Runs for all cases, also those that fail to decrypt, since an error line is a likely
        // place for a key to slip into.
        for (const auto &line : log.Lines())
            EXPECT_EQ(line.text.find(kKey), std::string::npos) << "the session key reached the log";
    }
    // An envelope opened says so, naming the session and its cipher, among the lines of what it carried.
    session->Cleanup();
    // Sets up a new link with an empty log after it, so that the first captured line is the one
    // written on opening the envelope.
    SetUpLink(Link());
    logging::ScopedLogCapture log;
    EXPECT_EQ(Receive(EncryptedEnvelope(verifyAnswer, kKey, kIV, 1)), 1);
    const std::vector<logging::ScopedLogCapture::Line> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, 2);
    // regex_match has to cover the whole line, so added text would fail it too. Only the object's
    // address is left open, because it differs from run to run.
    EXPECT_TRUE(std::regex_match(lines.front().text,
                                 std::regex(R"(KRCSDK: \[0x[0-9a-f]+::DecryptData\] decrypt gcm encrypted message)")))
        << lines.front().text;
}

TEST_F(SessionRules, VerifyAnswerWithNonZeroResultIsARefusal) {
    SetUpLink(Link());
    session->OnConnect(0); // the verify request cannot leave (no link)
    session->AwaitingHandshakeAnswer(KRC::KRCPtEventVerifyConnect, kAnsweredRequestId); // as if it had left
    sink->calls.clear();
    // The result is 1 although the room refused. It says that the envelope was understood and
    // handled; the refusal itself shows in the sink's calls and in the state, which falls back to
    // Authenticated.
    EXPECT_EQ(Receive(EncryptedEnvelope(Serialize(CommonResponse(0, 7)), kKey, kIV, 1)), 1);
    EXPECT_EQ(sink->Joined(), "kick:100 close:0");
    EXPECT_FALSE(PreMeeting().IsConnectionVerified());
    EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated);
}

// The channel's connect result sets the state before the pre-meeting service hears of it, and ends the wait for the
// link either way; a connect the channel refuses at once starts no wait.
TEST_F(SessionRules, ConnectResultSetsTheStateFirstAndEndsTheConnectWait) {
    // Keeps the state as it is at the moment of each change notification, so a state that is
    // passed through at once is still seen. Reading the state after OnConnect would show only the
    // last one.
    std::vector<KRCState> entered;
    session->GetNotificationCenter()->AddObserver(KRC::kStateMachineStateChanged, this, [&](KRC::KRCNotification *) {
        entered.push_back(session->GetStateMachine()->GetState());
    });
    logging::ScopedLogCapture log;
    const char *connectGaveUp = "no response ConnectKR for 45 seconds.";
    // The connect waits 45 s for its result.
    SetUpLink(Link());
    ASSERT_EQ(session->ConnectWithKaloPresence(), 0);
    // Second 44 must still be silent and second 45 must give up, which pins the limit from both
    // sides.
    Tick(44);
    EXPECT_FALSE(log.Contains(connectGaveUp));
    Tick(1);
    EXPECT_TRUE(log.Contains(connectGaveUp));
    session->CloseConnectionWithKaloPresence();
    // A link closed forgets its waits.
    SetUpLink(Link());
    ASSERT_EQ(session->ConnectWithKaloPresence(), 0);
    session->CloseConnectionWithKaloPresence();
    // The wait above has already left its "no response" line, so the log is emptied before the
    // same text is searched for again.
    log.Clear();
    Tick(45);
    EXPECT_FALSE(log.Contains("no response ")) << "a closed link forgets its waits";
    struct Case {
        int result;
        KRCState told; // the state the pre-meeting service is told in
    };
    for (const Case &c : {Case{0, ConnectedToKR}, Case{-1, Authenticated}}) {
        SCOPED_TRACE(c.result);
        SetUpLink(Link());
        ASSERT_EQ(session->ConnectWithKaloPresence(), 0);
        EXPECT_EQ(session->GetStateMachine()->GetState(), ConnectingToKR);
        // Emptied after the connect was started, so that ConnectingToKR is not in the list and its
        // first entry is the state set by the result.
        entered.clear();
        log.Clear();
        session->OnConnect(c.result);
        ASSERT_FALSE(entered.empty());
        EXPECT_EQ(entered.front(), c.told);
        // As long as the connect's whole limit, so a wait that was still running would show. The
        // text looked for names ConnectKR, which leaves out the waits of other requests.
        Tick(45);
        EXPECT_FALSE(log.Contains("no response ConnectKR")) << "the result ended the wait";
        session->CloseConnectionWithKaloPresence();
    }

    // A link without an address nor a broker to reach the room by: refused at once.
    KRCKaloRoomsService refused("room-rules-refused", 0);
    // Both structures are left as constructed, so there is no address to connect to.
    refused.SetupKaloRoomConnection(KRC::kKRCConnectionControllerService, KRC::KRCRoomConnectionInfo(),
                                    TX_webservice::KREncryptionInfo());
    EXPECT_NE(refused.ConnectWithKaloPresence(), 0);
    // The state moves to ConnectingToKR even though the connect was refused, so a caller has to go
    // by the returned value and not by the state.
    EXPECT_EQ(refused.GetStateMachine()->GetState(), ConnectingToKR);
    log.Clear();
    // Tick drives the fixture's session only; this one gets the clock step and the timer call by
    // hand.
    clock->Advance(Pmx::TimeDelta::FromSeconds(45));
    refused.OnTimer();
    EXPECT_FALSE(log.Contains("no response ConnectKR")) << "no wait begun";
}

// What the room or the web later tells about the link: only a full-access controller takes new link or key data, room
// information is taken only on the link kind it is meant for, and a failed handshake answer changes nothing.
TEST_F(SessionRules, LinkUpdatesAreTakenOnlyWhereTheyBelong) {
    // The observer copies the room's name while the notification is being handled. An observer
    // that reads the settings on this notification depends on them being stored before it is
    // posted, and a check after the call could not tell the two orders apart.
    int thirdPartyPosts = 0;
    Pmx::CStringT<char> roomNameWhenPosted;
    session->GetNotificationCenter()->AddObserver("nnThirdPartyRoomSettingUpdated", this, [&](KRC::KRCNotification *) {
        ++thirdPartyPosts;
        roomNameWhenPosted = session->GetRoomSettings().roomName;
    });
    SetUpLink(Link()); // a third-party controller's link
    logging::ScopedLogCapture log;

    TX_webservice::KREncryptionInfo other;
    // The lengths are right for a key and an IV, so the update is turned down for the kind of link
    // and not for its data.
    other.aesKey = Pmx::CStringT<char>(std::string(32, 'k'));
    other.aesIV = Pmx::CStringT<char>(std::string(16, 'v'));
    session->UpdateEncryptionInfo(other);
    // The refusal returns before the key is stored (the session hands its key to no caller).
    EXPECT_EQ(log.Count("only full access controller should update encrypt info!! current connection type is 3"), 1u);
    // A copy of the session's own data with nothing but the port changed, 9 to 10, so the address
    // read back afterwards shows whether any of it was taken.
    KRC::KRCRoomConnectionInfo moved = session->GetConnectionInfo();
    moved.krAddress = "tcp|pkg|rlb://127.0.0.1:10";
    session->UpdateRoomConnectionInfo(moved);
    EXPECT_EQ(log.Count("only full access controller should update connection info!! current connection type is 3"),
              1u);
    EXPECT_EQ(session->GetConnectionInfo().krAddress.str(), "tcp|pkg|rlb://127.0.0.1:9");

    KRC::KRCRoomInfoForPairedController info;
    info.roomName = "Board room";
    info.kaloJid = "room@example.invalid";
    session->OnUpdateRoomInfoForPhoneKRC(info); // not a phone's link: nothing
    EXPECT_TRUE(session->GetRoomSettings().roomName.empty());
    EXPECT_TRUE(session->GetAccountJID().empty());
    session->OnUpdateRoomInfoForThirdPartyKRC(info);
    EXPECT_EQ(thirdPartyPosts, 1);
    EXPECT_EQ(roomNameWhenPosted.str(), "Board room") << "the settings are copied before the post";

    TX_webservice::KRHandShakePassiveInfo_s handshake;
    handshake.token = "fresh-token";
    handshake.tlsInfo.krFingerPrint = "fingerprint";
    // Taken as a copy, not a reference: a reference into the session would follow a change and
    // compare equal to itself.
    const KRC::KRCRoomConnectionInfo before = session->GetConnectionInfo();
    session->OnRequestKRHandShakePassiveInfoDone(1, false, handshake);
    EXPECT_EQ(session->GetConnectionInfo().krHandShakeToken.str(), before.krHandShakeToken.str());
    EXPECT_EQ(session->GetConnectionInfo().krCertFgp.str(), before.krCertFgp.str());
    EXPECT_FALSE(log.Contains("apply new hand shake info done"));
    EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated) << "no connect was started";

    // The same room information on a phone's link is not a third-party controller's.
    KRCKaloRoomsService phone("room-rules-phone", 0);
    // Two counters, so that the test sees which notification was posted and not merely that one
    // was. The first call below must move neither, the second only the one for phones.
    int phonePosts = 0, phoneThirdPartyPosts = 0;
    phone.GetNotificationCenter()->AddObserver("nnPhoneKRCRoomSettingUpdated", this,
                                               [&](KRC::KRCNotification *) { ++phonePosts; });
    phone.GetNotificationCenter()->AddObserver("nnThirdPartyRoomSettingUpdated", this,
                                               [&](KRC::KRCNotification *) { ++phoneThirdPartyPosts; });
    Link phoneLink;
    phoneLink.type = 2;
    SetUpLink(phone, phoneLink);
    phone.OnUpdateRoomInfoForThirdPartyKRC(info);
    EXPECT_EQ(phoneThirdPartyPosts, 0);
    EXPECT_TRUE(phone.GetRoomSettings().roomName.empty());
    phone.OnUpdateRoomInfoForPhoneKRC(info);
    EXPECT_EQ(phonePosts, 1);
    EXPECT_EQ(phone.GetAccountJID().str(), "room@example.invalid");
    EXPECT_EQ(phone.GetRoomSettings().roomName.str(), "Board room");
    // The counters are declared after this session and therefore end before it. Its observers
    // refer to them, so they are removed while both still exist.
    phone.GetNotificationCenter()->RemoveObserver(this);
}

TEST_F(SessionRules, ParticipantChangesReachTheirParserAndArePosted) {
    SetUpLink(Link());
    pb::KaloPresenceMessage message;
    message.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::MeetingNotificationProto *note = message.mutable_meeting_notification();
    note->set_type(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
    // Two entries in one batch must arrive as two changes in one notification, in the order they
    // were sent.
    for (int id : {101, 102}) {
        pb::MeetingUserChange *change = note->mutable_on_batch_user_changed()->add_changed_user_list();
        change->set_user_action(pb::OnUserChangedNOT::JOINED_MEETING);
        change->mutable_meeting_user_info()->set_user_id(id);
        // Names and GUIDs too long to be kept inside the text object.
        change->mutable_meeting_user_info()->set_user_name("Participant number " + std::to_string(id));
        change->mutable_meeting_user_info()->set_user_guid("8C2F" + std::to_string(id) + "-41B7-9E2D-3A5C6F7E8D9B");
    }
    note->mutable_on_batch_user_changed()->add_changed_user_list()->set_user_action(
        pb::OnUserChangedNOT::LEFT_MEETING); // no user: skipped
    std::vector<int> joined;
    std::vector<std::string> names, guids, frames;
    KRC::KRCNotificationCenter *center = session->GetNotificationCenter();
    // The payload is fetched as the batch type, which gives null when the notification carries
    // something else. An assert guards the loop against that.
    center->AddObserver("nnParticipant", this, [&](KRC::KRCNotification *n) {
        const auto *batch = KRC::RoomMessagePayload<KRC::KRCMTBatchUserChangedNot>(KRC::RoomMessageFrom(n));
        ASSERT_NE(batch, nullptr);
        for (const auto &change : batch->changedUserList) {
            // JOINED_MEETING on the wire arrives as change type 0 in the session's own structure.
            EXPECT_EQ(change.changeType, 0);
            joined.push_back(change.participant.id);
            names.push_back(change.participant.name.str());
            guids.push_back(change.participant.userGUID.str());
        }
    });
    // Both framing notifications carry the decrypted envelope's bytes.
    for (const char *name : {"nnProtoDataBeforeParse", "nnProtoDataAfterParse"})
        center->AddObserver(name, this, [&](KRC::KRCNotification *n) {
            // The cast is unchecked: it relies on both of these notifications carrying a string
            // value. Posting another type under either name would break this reader.
            frames.push_back(static_cast<KRC::KRCValueNotification<Pmx::CStringT<char>> *>(n)->GetValue().str());
        });
    const std::string plaintext = Serialize(message);
    EXPECT_EQ(Receive(EncryptedEnvelope(plaintext, kKey, kIV, 1)), 1);
    EXPECT_EQ(joined, (std::vector<int>{101, 102}));
    EXPECT_EQ(names, (std::vector<std::string>{"Participant number 101", "Participant number 102"}));
    EXPECT_EQ(guids, (std::vector<std::string>{"8C2F101-41B7-9E2D-3A5C6F7E8D9B", "8C2F102-41B7-9E2D-3A5C6F7E8D9B"}));
    // One entry from before the parse and one from after it, each equal to the plaintext. So the
    // second also shows that parsing left the bytes as they were.
    EXPECT_EQ(frames, (std::vector<std::string>{plaintext, plaintext}));
}

// A batch of participant changes decoded into the thread's kept message (the decrypted payload of a receive) posts,
// dispatches and refuses, however the room lays the message out, what the same bytes give decoded into a fresh
// message: the reference is another session receiving them from inside the handling of another message, where they
// are decoded into an arena.
TEST_F(SessionRules, ABatchInTheKeptMessageReadsAsInAFreshOne) {
    SetUpLink(Link());
    KRCKaloRoomsService reference("room-rules-whole", 0);
    SetUpLink(reference, Link());
    // Gives the bytes of a batch with a single entry. Serialized messages of one type written one
    // after another decode as one message, so entry(1, ...) + entry(2, ...) + count(2) is a batch
    // of two with its count. Odd ids join and even ones leave, and ids that divide by three send
    // video, so neighbouring entries differ and a mix-up between them shows.
    const auto entry = [](int id, const std::string &name) {
        pb::OnBatchUserChangedNOT batch;
        pb::MeetingUserChange *change = batch.add_changed_user_list();
        change->set_user_action(id % 2 ? pb::OnUserChangedNOT::JOINED_MEETING : pb::OnUserChangedNOT::LEFT_MEETING);
        pb::MeetingUserItem *user = change->mutable_meeting_user_info();
        user->set_user_id(id);
        user->set_user_name(name);
        user->set_avatar_url("https://img.example.org/p/" + std::to_string(id) + ".jpg");
        user->mutable_audio_status()->set_audio_state(pb::MeetingAudioStatus::AUDIO_MUTED);
        user->mutable_video_status()->set_is_sending(id % 3 == 0);
        return batch.SerializeAsString();
    };
    // A batch that holds nothing but the count. Being bytes of its own, it can be put before,
    // between or after the entries.
    const auto count = [](int inMeeting) {
        pb::OnBatchUserChangedNOT batch;
        batch.mutable_user_count()->set_in_meeting_user_count(inMeeting);
        return batch.SerializeAsString();
    };
    // A field's tag and length, then its bytes: fields of one message laid out one after another decode as one.
    const auto field = [](int number, const std::string &bytes) {
        std::string out;
        {
            // The inner block matters: the streams take more room in the string than they have
            // used and give the rest back when they are destroyed. Returning the string before
            // that would leave stray bytes at its end.
            google::protobuf::io::StringOutputStream stream(&out);
            google::protobuf::io::CodedOutputStream coded(&stream);
            coded.WriteTag(google::protobuf::internal::WireFormatLite::MakeTag(
                number, google::protobuf::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
            coded.WriteVarint32(static_cast<uint32_t>(bytes.size()));
            coded.WriteString(bytes);
        }
        return out;
    };
    // The two types are returned apart so that a case can put them after the contents they
    // describe, or write one of them twice.
    const auto typed = [](pb::MeetingRequestProto::MeetingEvent event) {
        pb::KaloPresenceMessage top;
        top.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
        pb::KaloPresenceMessage note;
        note.mutable_meeting_notification()->set_type(event);
        // The top's type, and the notification's type as a notification's own bytes.
        return std::make_pair(top.SerializeAsString(), note.meeting_notification().SerializeAsString());
    };
    const auto [top, note] = typed(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
    const int kNotification = pb::KaloPresenceMessage::kMeetingNotificationFieldNumber;
    const int kBatch = pb::MeetingNotificationProto::kOnBatchUserChangedFieldNumber;
    // The top's bytes are captured by a copy with its own name, because in C++17 a lambda cannot
    // capture a structured binding directly.
    const auto message = [&, top = top](const std::string &notification) {
        return top + field(kNotification, notification);
    };
    // The byte c3 announces a two-byte character, but 28 cannot be its second half, so this is not
    // UTF-8. The length 14 covers the 12 characters of text and these two bytes.
    const std::string invalidName("Participant \xc3\x28", 14);
    const auto [boTop, boNote] = typed(pb::MeetingRequestProto::MT_IN_WEBINAR_BO_USER_CHANGE);
    pb::KaloPresenceMessage responseTop;
    responseTop.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
    const std::string response = responseTop.SerializeAsString();
    struct Case {
        const char *name;
        std::string bytes;
        bool posts; // a batch of participant changes on "nnParticipant"
    };
    // The rows use what the wire format allows a sender. Fields may come in any order, a
    // sub-message written in parts is merged, list entries are appended, and of a plain value
    // written twice the last one counts. So a batch in two parts gives one notification with both
    // entries, and where a type stands twice the later one decides which parser gets the message.
    // The entry cut to 9 bytes still announces its full length and so runs past the end of its
    // batch.
    std::vector<Case> cases = {
        {"as the room writes it", message(note + field(kBatch, entry(1, "Ann Long-Name") + entry(2, "Bo") + count(2))),
         true},
        {"the count between entries, the types after",
         field(kNotification, field(kBatch, entry(3, "C") + count(9) + entry(4, "D")) + note) + top, true},
        {"the batch in two parts",
         message(note + field(kBatch, entry(5, "E")) + field(kBatch, entry(6, "F") + count(1))), true},
        {"the notification in two parts",
         message(note + field(kBatch, entry(7, "G"))) + field(kNotification, field(kBatch, entry(8, "H"))), true},
        {"an entry without its user", message(note + field(kBatch, entry(9, "I") + field(1, "") + entry(10, "J"))),
         true},
        {"an empty batch", message(note + field(kBatch, "")), true},
        {"an entry whose name is not UTF-8", message(note + field(kBatch, entry(11, "K") + entry(12, invalidName))),
         false},
        {"an entry cut short", message(note + field(kBatch, entry(13, "L") + entry(14, "M").substr(0, 9))), false},
        // A breakout room's batch goes to its own parser, which reads the message decoded whole.
        {"a breakout room's batch", boTop + field(kNotification, boNote + field(kBatch, entry(15, "N") + count(1))),
         false},
        {"the notification's type twice, a breakout room's last",
         message(note + boNote + field(kBatch, entry(17, "P") + count(1))), false},
        {"the notification's type twice, the participants' last",
         message(boNote + note + field(kBatch, entry(18, "Q"))), true},
        {"the message's type twice, a notification's last", response + message(note + field(kBatch, entry(19, "R"))),
         true},
    };
    // An entry holding unknown groups nested about as deep as decoding allows, on either side of its bound.
    for (int depth = 93; depth <= 98; ++depth) {
        std::string groups;
        for (int i = 0; i < depth; ++i)
            groups += "\x9b\x06"; // field 99, a group begins
        for (int i = 0; i < depth; ++i)
            groups += "\x9c\x06"; // and ends
        const std::string bytes = message(note + field(kBatch, entry(16, "O") + field(1, groups)));
        // Whether such a message should be posted is asked of the protobuf library itself and not
        // written down, so the case demands just that the session accepts the same depths as a
        // plain decode.
        cases.push_back({"unknown groups nested in an entry", bytes, pb::KaloPresenceMessage().ParseFromString(bytes)});
    }
    struct Outcome {
        int result = 0;
        int framed = 0;
        std::vector<std::string> posted;
    };
    // Turns each posted batch into text with all that the participant prints, plus the count when
    // there is one, so that two sessions can be compared by comparing strings. A notification with
    // another payload is passed over, which lets the breakout room's rows expect no batch.
    const auto listen = [this](KRCKaloRoomsService &on, Outcome &out) {
        on.GetNotificationCenter()->AddObserver("nnParticipant", this, [&out](KRC::KRCNotification *n) {
            const auto *batch = KRC::RoomMessagePayload<KRC::KRCMTBatchUserChangedNot>(KRC::RoomMessageFrom(n));
            if (!batch) return;
            std::ostringstream dump;
            for (const auto &change : batch->changedUserList)
                dump << change.changeType << ": " << change.participant << "\n";
            if (batch->participantCount.has_value()) dump << "count " << batch->participantCount.Get();
            out.posted.push_back(dump.str());
        });
        on.GetNotificationCenter()->AddObserver("nnProtoDataBeforeParse", this,
                                                [&out](KRC::KRCNotification *) { ++out.framed; });
    };
    // Each line's text, the addresses in its head left out.
    const auto Texts = [](const std::vector<logging::ScopedLogCapture::Line> &lines) {
        std::vector<std::string> texts;
        for (const auto &line : lines)
            texts.push_back(std::regex_replace(line.text, std::regex("0x[0-9a-f]+"), "0x"));
        return texts;
    };
    Outcome read, whole;
    listen(*session, read);
    listen(reference, whole);
    pb::KaloPresenceMessage host;
    // This message serves only as a carrier. It opens and is announced, and while it is being
    // handled the reference session receives the real one. It has a type but no contents and is
    // refused in the end.
    host.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    const std::string hostBytes = EncryptedEnvelope(Serialize(host), kKey, kIV, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sealed = EncryptedEnvelope(c.bytes, kKey, kIV, 1);
        read = Outcome();
        logging::ScopedLogCapture log;
        read.result = Receive(sealed);
        const std::vector<std::string> readLines = Texts(log.Lines());
        const bool decodes = pb::KaloPresenceMessage().ParseFromString(c.bytes);
        EXPECT_EQ(log.Contains("message does not decode"), !decodes);
        whole = Outcome();
        bool inside = false;
        // Registered under the reference's address and not the fixture's, so that it can be
        // removed after the case without taking the listeners added above with it.
        reference.GetNotificationCenter()->AddObserver(
            "nnProtoDataBeforeParse", &reference, [&](KRC::KRCNotification *) {
                // The inner ParseData posts this same notification again. Without the flag that
                // would call it once more from within itself, without end.
                if (inside) return;
                inside = true;
                // The host's own frame has been counted by now; starting afresh leaves only what
                // the inner message causes.
                whole = Outcome();
                whole.result = reference.ParseData(sealed.data(), static_cast<unsigned int>(sealed.size()));
            });
        std::vector<std::string> wholeLines;
        {
            logging::ScopedLogCapture hosted;
            reference.ParseData(hostBytes.data(), static_cast<unsigned int>(hostBytes.size()));
            // The host's first line (its envelope opened) and its last (its notification refused) are its own.
            wholeLines = Texts(hosted.Lines());
            // Everything between the host's first and last line belongs to the inner message. With
            // fewer than two lines there is nothing to cut, and the comparison below reports the
            // difference.
            if (wholeLines.size() >= 2) wholeLines = {wholeLines.begin() + 1, wholeLines.end() - 1};
        }
        reference.GetNotificationCenter()->RemoveObserver("nnProtoDataBeforeParse", &reference);
        // If the carrier never reached the notification, the inner message was never parsed and
        // two empty outcomes might compare equal.
        ASSERT_TRUE(inside);
        EXPECT_EQ(read.result, whole.result);
        EXPECT_EQ(read.framed, whole.framed);
        EXPECT_EQ(read.posted, whole.posted);
        EXPECT_EQ(read.framed, decodes ? 1 : 0);
        EXPECT_EQ(read.posted.size(), c.posts ? 1u : 0u);
        // The same lines, in the same order (the objects named in their heads aside); a batch dropped for an entry
        // that does not decode also tells the entries converted before it.
        if (decodes) {
            // Makes sure there are lines to compare, so that equality is not that of two empty
            // lists.
            EXPECT_GT(readLines.size(), 2u);
            EXPECT_EQ(readLines, wholeLines);
        }
    }
    // The listeners refer to the outcomes, which are declared after this session and end before
    // it.
    reference.GetNotificationCenter()->RemoveObserver(this);
}

// Decrypted messages are decoded into memory that earlier ones used. Each must read as it was sent: one that needs
// more than the last, one far smaller than the last, and one that reaches another room while the first room's message
// is still being handled.
// A nonce is refused while it is among the last `window` taken under the key and taken again once it has left
// them; a new key (Reset) starts afresh; a key that has opened its life's frames takes no new nonce, and a nonce
// still in the window is still a replay.
TEST(NonceGuard, RefusesAReplayWithinItsWindowAndBoundsTheKeysLife) {
    using V = KRC::KRCNonceGuard::Verdict;
    // A window of 3 nonces and a life of 5 frames, small enough for the steps below to pass both
    // bounds.
    KRC::KRCNonceGuard guard(3, 5);
    // After 1, 2, 3 and 4 are taken the window holds 2, 3, 4, so 1 is fresh again; it is the fifth
    // frame and pushes out 2. Now 2 is no longer in the window, but the five frames are used up:
    // KeySpent. Nonce 4 is still held and reads as Replayed, so the window is asked before the
    // life. After the reset 2 and 4 are fresh, and then 2 is a replay. The refused replays do not
    // count towards the five.
    const struct {
        bool newKey;
        const char *nonce;
        V verdict;
    } steps[] = {
        {false, "nonce-000001", V::Fresh},    {false, "nonce-000001", V::Replayed}, {false, "nonce-000002", V::Fresh},
        {false, "nonce-000003", V::Fresh},    {false, "nonce-000004", V::Fresh},    {false, "nonce-000001", V::Fresh},
        {false, "nonce-000002", V::KeySpent}, {false, "nonce-000004", V::Replayed}, {true, "nonce-000002", V::Fresh},
        {false, "nonce-000004", V::Fresh},    {false, "nonce-000002", V::Replayed},
    };
    for (const auto &s : steps) {
        // The reset comes before the step's own nonce, so a row marked as a new key already shows
        // what that key makes of it.
        if (s.newKey) guard.Reset();
        EXPECT_EQ(guard.Take(s.nonce), s.verdict) << s.newKey << " " << s.nonce;
    }
}

// A link's millionth frame is taken as its first was: every genuine nonce is fresh, the memory stays what a full
// window holds, and a replay of any of the last 4,096 frames is refused, interleaved with the frames or after the
// million; a frame older than the window is no longer held.
TEST(NonceGuard, AMillionFramesKeepTheWindowInFlatMemory) {
    using V = KRC::KRCNonceGuard::Verdict;
    KRC::KRCNonceGuard guard;
    const size_t window = KRC::KRCNonceGuard::kDefaultWindow;
    ASSERT_EQ(guard.Window(), window);
    // Builds a nonce of the full length: two letters, zero bytes, and the frame number copied in
    // at offset 4. The number takes 8 bytes, so a nonce needs at least 12, or the copy would run
    // past the string. Different numbers give different nonces.
    auto nonce = [](uint64_t i) {
        std::string n = "fr";
        n.resize(KRC::KRCNonceGuard::kNonceBytes);
        std::memcpy(n.data() + 4, &i, sizeof i);
        return n;
    };
    constexpr uint64_t kFrames = 1000000;
    size_t full = 0;
    for (uint64_t i = 0; i < kFrames; ++i) {
        ASSERT_EQ(guard.Take(nonce(i)), V::Fresh) << i;
        // Measured when the window has just filled for the first time. From then on a new nonce
        // takes the place of an old one, so this size must not change again.
        if (i + 1 == window) full = guard.HeldBytes();
        // Probes about a hundred times on the way and not after each frame, which keeps the test
        // quick. The distances are the newest frame, the one before it, the middle, and window -
        // 1, the oldest one still held.
        if (i >= window && i % 9973 == 0) {
            for (uint64_t back : {uint64_t(0), uint64_t(1), uint64_t(window / 2), uint64_t(window - 1)})
                ASSERT_EQ(guard.Take(nonce(i - back)), V::Replayed) << i << " back " << back;
            ASSERT_EQ(guard.HeldBytes(), full) << i;
        }
    }
    // The replays tried along the way were refused and are not counted, so the number is exactly
    // that of the genuine frames.
    EXPECT_EQ(guard.Taken(), kFrames);
    EXPECT_EQ(guard.Held(), window);
    EXPECT_EQ(guard.HeldBytes(), full);
    // For 4,096 nonces this allows 11 bytes each, index included, which is less than the 12 bytes
    // of a nonce itself: the guard cannot be keeping them whole.
    EXPECT_LE(full, size_t(44) * 1024);
    // A refused replay does not move the window, so all of it can be tried in a row without
    // pushing anything out.
    for (uint64_t i = kFrames - window; i < kFrames; ++i)
        ASSERT_EQ(guard.Take(nonce(i)), V::Replayed) << i;
    // One frame older than the window, number 995,903 with the default window. It is taken as
    // fresh and enters the window, which is why the count goes up by one on the next line.
    EXPECT_EQ(guard.Take(nonce(kFrames - window - 1)), V::Fresh) << "the window is the last 4,096 frames, no more";
    EXPECT_EQ(guard.Taken(), kFrames + 1);
    // A reset gives the memory back as well as forgetting the nonces, so the very last frame's
    // nonce is fresh under the new key.
    guard.Reset();
    EXPECT_EQ(guard.HeldBytes(), 0u);
    EXPECT_EQ(guard.Take(nonce(kFrames - 1)), V::Fresh);
}

// The index grows with the ring: a link that has opened a few frames holds well under a kilobyte, and every nonce
// taken so far is still refused on each side of each growth, up to the full window.
TEST(NonceGuard, AGrowingRingKeepsEveryNonceItTook) {
    using V = KRC::KRCNonceGuard::Verdict;
    KRC::KRCNonceGuard guard;
    const size_t window = KRC::KRCNonceGuard::kDefaultWindow;
    auto nonce = [](uint64_t i) {
        std::string n = "gr";
        n.resize(KRC::KRCNonceGuard::kNonceBytes);
        std::memcpy(n.data() + 4, &i, sizeof i);
        return n;
    };
    for (uint64_t i = 0; i < window; ++i) {
        ASSERT_EQ(guard.Take(nonce(i)), V::Fresh) << i;
        // Number 7 is the eighth frame. A guard that took the room for its full window at once
        // would already hold far more than this.
        if (i == 7) EXPECT_LT(guard.HeldBytes(), size_t(1024));
        const uint64_t taken = i + 1;
        // True when the number taken is a power of two or one above it: 1, 2, 3, 4, 5, 8, 9, 16,
        // 17 and so on to 4,096. Those are the points just before and just after the store would
        // double. At each of them all nonces so far are tried again, since an entry lost while
        // moving to a larger table would show up as Fresh.
        if ((taken & (taken - 1)) == 0 || (i & (i - 1)) == 0)
            for (uint64_t back = 0; back < taken; ++back)
                ASSERT_EQ(guard.Take(nonce(back)), V::Replayed) << "after " << taken << " frames, frame " << back;
    }
    EXPECT_EQ(guard.Held(), window);
    // The 4,097th nonce takes the place of the first, which is therefore fresh on the next line.
    EXPECT_EQ(guard.Take(nonce(window)), V::Fresh);
    EXPECT_EQ(guard.Take(nonce(0)), V::Fresh) << "the oldest frame has left the window";
}

// The tags are SipHash-2-4: its published vectors (key 00..0f; the empty message, and 00..0e).
TEST(NonceGuard, TagsAreSipHash) {
    // The key bytes 00 to 0f read as two little-endian words, so byte 00 is the lowest of the
    // first word.
    const std::array<uint64_t, 2> key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    std::string message;
    // The message begins with a zero byte, so it is built byte by byte; a string made from a
    // literal would end there. Its 15 bytes are one whole 8-byte word and 7 left over, while the
    // empty message has only the closing word, so both ways through the hash are checked.
    for (char c = 0; c < 15; ++c)
        message.push_back(c);
    EXPECT_EQ(KRC::KRCNonceGuard::SipHash24(key, ""), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(KRC::KRCNonceGuard::SipHash24(key, message), 0xa129ca6149be45e5ULL);
}

TEST_F(SessionRules, DecryptedMessagesReadAsSentOneAfterAnother) {
    SetUpLink(Link());
    KRCKaloRoomsService other("room-rules-other", 0);
    SetUpLink(other, Link());
    using Entries = std::vector<std::pair<int, std::string>>;
    // Fills the caller's list of expected entries while it builds the message, so it has to run
    // before that list is compared. The names and links carry the tag, so that text left behind by
    // an earlier message would be recognised.
    auto batch = [](int count, const std::string &tag, Entries &expected) {
        pb::KaloPresenceMessage message;
        message.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
        pb::MeetingNotificationProto *note = message.mutable_meeting_notification();
        note->set_type(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
        expected.clear();
        for (int i = 0; i < count; ++i) {
            pb::MeetingUserChange *change = note->mutable_on_batch_user_changed()->add_changed_user_list();
            change->set_user_action(pb::OnUserChangedNOT::JOINED_MEETING);
            pb::MeetingUserItem *user = change->mutable_meeting_user_info();
            user->set_user_id(1000 + i);
            user->set_user_name(tag + " participant " + std::to_string(i));
            user->set_avatar_url("https://img.example.org/" + tag + "/" + std::to_string(i) + ".jpg");
            expected.emplace_back(1000 + i, user->user_name());
        }
        const std::string bytes = Serialize(message);
        // Keeps the test honest about its subject: a message above this size would not go into the
        // kept message, and the reuse of its memory would go untested.
        EXPECT_LE(bytes.size(), 2u * 1024 * 1024) << "too large for the kept message";
        return EncryptedEnvelope(bytes, kKey, kIV, 1);
    };
    // The list is emptied at each notification, so it holds the latest batch only. The payload
    // belongs to the notification, hence the copies.
    auto listen = [this](KRCKaloRoomsService &on, Entries &seen) {
        on.GetNotificationCenter()->AddObserver("nnParticipant", this, [&seen](KRC::KRCNotification *n) {
            const auto *posted = KRC::RoomMessagePayload<KRC::KRCMTBatchUserChangedNot>(KRC::RoomMessageFrom(n));
            ASSERT_NE(posted, nullptr);
            seen.clear();
            for (const auto &change : posted->changedUserList)
                seen.emplace_back(change.participant.id, change.participant.name.str());
        });
    };
    Entries seen, expected, otherSeen, otherExpected;
    listen(*session, seen);
    listen(other, otherSeen);
    // First grows the memory, then needs far more than it has, then very little. If entries of the
    // 3,000 were left behind, the batch of 3 would show them.
    const std::vector<std::pair<int, std::string>> inTurn = {{1000, "first"}, {3000, "larger"}, {3, "smaller"}};
    for (const auto &[count, tag] : inTurn) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Receive(batch(count, tag, expected)), 1);
        EXPECT_EQ(seen, expected);
    }
    // The other room's message arrives while this room's is being handled.
    const std::string nested = batch(2000, "nested", otherExpected);
    // Starts at -1, which ParseData does not return in these tests, so that an observer that never
    // ran is not taken for a refusal.
    int nestedResult = -1;
    // Runs after the outer message was opened and before its parsers have read it, which is when
    // shared memory could be overwritten. The outer batch is compared afterwards for that reason.
    // It is registered under the other session's address so that it can be removed on its own.
    session->GetNotificationCenter()->AddObserver("nnProtoDataBeforeParse", &other, [&](KRC::KRCNotification *) {
        nestedResult = other.ParseData(nested.data(), static_cast<unsigned int>(nested.size()));
    });
    EXPECT_EQ(Receive(batch(1500, "outer", expected)), 1);
    EXPECT_EQ(nestedResult, 1);
    EXPECT_EQ(otherSeen, otherExpected);
    EXPECT_EQ(seen, expected);
    // Taken off before the next message, which would otherwise send the nested one through again.
    session->GetNotificationCenter()->RemoveObserver(&other);
    other.GetNotificationCenter()->RemoveObserver(this);
    // After the nested use the memory must serve plain messages again, so one more is received and
    // compared.
    EXPECT_EQ(Receive(batch(1200, "after", expected)), 1);
    EXPECT_EQ(seen, expected);
}

// --- waits ---

TEST_F(SessionRules, UnansweredRequestsGiveUpOnTheirOwnTimeOut) {
    struct Case {
        const char *name;
        KRC::KRCPtEvent event;
        int limit;
        bool verified;
        std::string sinkCalls;
    };
    // What the sink hears depends on the event and on whether the link was verified. A connect
    // reports its own failure; a request that runs out on a verified link only disconnects; the
    // same kind of wait before verification is also reported as a kick-out.
    const std::vector<Case> cases = {
        {"connect", KRC::KRCPtEventConnectKR, 45, false, "connect:-1"},
        {"verify", KRC::KRCPtEventVerifyConnect, 10, false, "kick:51 disconnected"},
        {"meeting start while verified", KRC::KRCPtEventStartMeeting, 20, true, "disconnected"},
        {"start PMI before verification", KRC::KRCPtEventStartPMI, 20, false, "kick:51 disconnected"},
    };
    logging::ScopedLogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session->Cleanup();
        SetUpLink(Link());
        if (c.verified) {
            // Verified and initialised: the init answer (echoing no id) ends the init request's wait.
            Receive(EncryptedEnvelope(Serialize(CommonResponse(0, 0)), kKey, kIV, 1));
            // The init infos are present but empty; asking for the mutable sub-message is enough
            // to put it on the wire. The sink's "init" call then shows that the answer was
            // accepted before the wait is tested.
            pb::KaloPresenceMessage init;
            init.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
            init.mutable_pt_response()->set_type(pb::PTRequestProto::PT_INIT_CONNECT);
            init.mutable_pt_response()->mutable_init_connect()->mutable_pt_init_infos();
            Receive(EncryptedEnvelope(Serialize(init), kKey, kIV, 1));
            ASSERT_TRUE(sink->Has("init")) << sink->Joined();
        }
        sink->calls.clear();
        session->WaitingPtResponse(c.event);
        // One second short of the limit must stay silent, and the next second must give up. The
        // further full limit after that would show a wait that was not removed.
        Tick(c.limit - 1);
        EXPECT_EQ(sink->Joined(), "") << "gave up early";
        Tick(1);
        EXPECT_EQ(sink->Joined(), c.sinkCalls);
        Tick(c.limit);
        // The capture spans the whole loop, so it is emptied at the end of each case for this
        // count to speak of one case alone.
        EXPECT_EQ(log.Count("no response "), 1u) << "given up once: the wait is gone";
        log.Clear();
    }
    // Reads the first telemetry entry, so the connect case has to stay the first row of the table.
    EXPECT_EQ(core.telemetry().front(), 212) << "a connect that timed out over plain TCP";
}

TEST_F(SessionRules, OneExpiryPerTickAndARestartCountsFromTheRestart) {
    SetUpLink(Link());
    // The waits are started in the opposite order to the one in which they are handled, so it is
    // the event's place and not its age that decides which goes first.
    session->WaitingPtResponse(KRC::KRCPtEventJoinMeeting);
    session->WaitingPtResponse(KRC::KRCPtEventConnectKR);
    Tick(46);
    EXPECT_EQ(sink->Joined(), "connect:-1") << "only the lower event is handled in one tick";

    sink->calls.clear();
    session->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
    Tick(15);
    // Asking to wait again for the same event restarts its limit of 20 seconds. After the next
    // tick 30 seconds have passed since the first start but only 15 since the second, so nothing
    // happens; 5 more make 20 and the wait ends.
    session->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
    Tick(15);
    EXPECT_EQ(sink->Joined(), "");
    Tick(5);
    EXPECT_EQ(sink->Joined(), "kick:51 disconnected");

    // A clock set back still counts the distance.
    sink->calls.clear();
    session->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
    // The clock now stands 25 seconds before the start of the wait. The distance of 25 is over the
    // limit of 20, so the wait ends at once. Counting the difference with its sign would give -25
    // and hold the request for another 45 seconds.
    clock->SetNow(clock->Now() - Pmx::TimeDelta::FromSeconds(25));
    session->OnTimer();
    EXPECT_EQ(sink->Joined(), "kick:51 disconnected");
}

} // namespace

// --- the room's meeting list ---

// A refreshed list replaces the stored one in the room's order; a meeting checked in here stays
// checked in when the room's copy says otherwise, and no other meeting is marked.
TEST_F(SessionRules, MeetingListRefreshKeepsLocalCheckIns) {
    // The status is a string: "1" for checked in, "0" for not, and an empty one where the room
    // says nothing.
    const auto item = [](const char *number, const char *name, const char *checkIn) {
        KRC::KRCMeetingItem m;
        m.meetingNumber = Pmx::CStringT<char>(number);
        m.meetingName = Pmx::CStringT<char>(name);
        m.startTime = Pmx::CStringT<char>("1765962000");
        m.endTime = Pmx::CStringT<char>("1765965600");
        m.checkInStatus = Pmx::CStringT<char>(checkIn);
        return m;
    };
    KRC::KRCMeetingList first;
    first.meetingItems = {item("111", "Planning", "1"), item("222", "Review", "0"), item("333", "Retro", "1")};
    PreMeeting().UpdateMeetingList(first);

    KRC::KRCMeetingList refreshed;
    // Meeting 111 was checked in and comes back as "0": the stored "1" is kept. The second entry
    // with the same number has an empty status and stays empty, so only the "0" is overruled. 222
    // was not checked in and stays "0", 444 is new, and 333 is gone from the list although it was
    // checked in.
    refreshed.meetingItems = {item("444", "New", "0"), item("222", "Review", "0"), item("111", "Planning", "0"),
                              item("111", "Planning (moved)", "")};
    PreMeeting().UpdateMeetingList(refreshed);
    const auto &stored = session->GetRawPreMeetingContext()->GetMeetingList().meetingItems;
    std::vector<std::string> got;
    // Number and status are joined in the stored order, so one comparison covers the order, the
    // entries and the marks.
    for (const auto &m : stored)
        got.push_back(m.meetingNumber.str() + ":" + m.checkInStatus.str());
    EXPECT_EQ(got, (std::vector<std::string>{"444:0", "222:0", "111:1", "111:"}));

    // An empty list is a valid answer and clears everything; a local check-in does not keep a
    // meeting that the room no longer lists.
    PreMeeting().UpdateMeetingList(KRC::KRCMeetingList());
    EXPECT_TRUE(session->GetRawPreMeetingContext()->GetMeetingList().meetingItems.empty());
}
