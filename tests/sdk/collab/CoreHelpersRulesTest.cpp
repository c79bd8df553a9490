// The room's core collaboration helpers fed room messages directly, without a link: the waiting room's silent mode
// (the snapshot first, then the context, then the room's state, then the sinks) and its questions over the
// participant list; the recording notices by what they carry and the permission exchange's refusals; the caption
// cache through adds, updates, loaded pages and a webinar breakout move; the smart-tag switches by tag kind and a
// speaker's avatar reaching the caption lines; and the sink list shared by all of them, which skips and prunes a sink
// that has gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCClosedCaptionHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCReactionEmojiHelper.h"
#include "KRService/KRCRecordingHelper.h"
#include "KRService/KRCSmartTagHelper.h"
#include "KRService/KRCWaitingRoomHelper.h"
#include "Parser/KRCParser.h"
#include "SessionTestEnv.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStateMachine.h"

using namespace KRC;

namespace core_helpers_rules_test {

constexpr const char *kRoom = "room-core-helpers";

// Every call lands in one shared journal, beside the room's change notices, so the order between them shows.
struct Journal {
    std::vector<std::string> entries;
    std::string Joined() const {
        std::string out;
        for (const std::string &e : entries)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }
};

class WaitingSink : public IKRCWaitingRoomHelperSink {
public:
    explicit WaitingSink(Journal &journal) : m_journal(journal) {}
    void OnEnableWaitingRoomOnEntryNotification(int v) override { m_journal.entries.push_back("entry:" + N(v)); }
    void OnUpdateAdmitGuestEnableNotification(int v) override { m_journal.entries.push_back("guest:" + N(v)); }
    void OnInSilentModeNotification(const KRCMTInSilentModeNot &note) override {
        m_journal.entries.push_back("sink:" + N(note.isInSilentMode));
    }

private:
    static std::string N(int v) { return std::to_string(v); }
    Journal &m_journal;
};

class RecordingReports : public IKRCRecordingHelperSink, public sessiontest::CallRecorder {
public:
    void OnQueryMeetingCloudRecordingNotification(const Pmx::OptionalField<int> &code, int cmr) override {
        Add("query:" + Code(code) + ":" + std::to_string(cmr));
    }
    void OnMeetingCloudRecordingErrorNotification(int show, const Pmx::OptionalField<int> &code, int cmr,
                                                  unsigned long long grace) override {
        Add("error:" + std::to_string(show) + ":" + Code(code) + ":" + std::to_string(cmr) + ":" +
            std::to_string(grace));
    }
    void OnUpdateMeetingRecordingInfo(const KRCMeetingRecordingInfo &info) override {
        Add("info:" + B(info.isMeetingBeingRecorded));
    }
    void OnUpdateNeedPromptStartRecordingDisclaimer(int need) override { Add("prompt:" + std::to_string(need)); }
    void OnUpdateShowRecordingDisclaimer(int show) override { Add("show:" + std::to_string(show)); }
    void OnReceiveRecordingRequest(const KRCRecordingRequestInfo &info) override {
        Add("asked:" + info.senderName.str() + ":" + std::to_string(info.senderID));
    }

private:
    static std::string Code(const Pmx::OptionalField<int> &code) {
        return code.has_value() ? std::to_string(code.Get()) : "-";
    }
};

class CaptionSink : public IKRCClosedCaptionHelperSink, public sessiontest::CallRecorder {
public:
    void OnMessageAdd(const KRCLTTCaptionMessage &m) override { Add("add:" + m.messageID.str()); }
    void OnMessageUpdate(const KRCLTTCaptionMessage &m) override { Add("update:" + m.messageID.str()); }
    void OnMessageLoad(const std::vector<KRCLTTCaptionMessage> &page, int more) override {
        Add("load:" + std::to_string(page.size()) + ":" + std::to_string(more));
    }
};

class TagSink : public IKRCSmartTagHelperSink, public sessiontest::CallRecorder {
public:
    void OnEnabledSmartTag(KRCSmartTagControlTagType type, int enabled, int support) override {
        Add("enabled:" + std::to_string(type) + ":" + std::to_string(enabled) + std::to_string(support));
    }
    void OnUpdateSmartNameTagUnsupportedReason(KRCUnsupportedReason reason) override {
        Add("reason:" + std::to_string(static_cast<int>(reason)));
    }
    void OnUpdateSmartTagUnnamedTagList(KRCSmartTagControlTagType type,
                                        const std::vector<KRCSmartTagUser> &t) override {
        Add("unnamed:" + std::to_string(type) + ":" + std::to_string(t.size()));
    }
    void OnUpdateSmartSpeakerTagAvatar(const Pmx::CStringT<char> &jid, const Pmx::CStringT<char> &url) override {
        Add("avatar:" + jid.str() + "=" + url.str() + (onAvatar ? onAvatar() : ""));
    }
    std::function<std::string()> onAvatar; // what the sink sees elsewhere when the avatar arrives
};

class ReactionSink : public IKRCReactionEmojiHelperSink {
public:
    explicit ReactionSink(int &calls) : m_calls(calls) {}
    void OnUpdateReactionStatus(const KRCReactionStatus &) override { ++m_calls; }

private:
    int &m_calls;
};

KRCLTTCaptionMessage Line(const char *id, const char *text) {
    KRCLTTCaptionMessage m;
    m.messageID = id;
    m.messageContent = text;
    return m;
}

class CoreHelpersRules : public ::testing::Test {
protected:
    void SetUp() override {
        KRCServiceManager::SharedInstance();
        Fresh();
        for (KRCParser *p : {&initInfo, &waitingRoom, &recording, &captions, &tags, &reactions})
            p->SetRoomID(kRoom);
    }
    // A new room session in place of the current one (the old one is gone first: they share the room's id).
    void Fresh() {
        session.reset();
        session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
        ASSERT_NE(session->GetRawMeetingContext(), nullptr);
        ASSERT_NE(session->GetRawPreMeetingContext(), nullptr);
    }
    void TearDown() override {
        session.reset();
        IKRCServiceManager::DestroyInstance();
    }
    template <typename T> T *Helper(const char *name) { return dynamic_cast<T *>(session->GetServiceInterface(name)); }
    KRCMeetingContext &Meeting() { return *session->GetRawMeetingContext(); }
    // The room in a meeting of the given participants, this room among them when one is marked as itself.
    void InMeetingWith(const std::vector<KRCParticipant> &people) {
        session->GetRawPreMeetingContext()->SetMeetingStatus(KRCMeetingStatusInMeeting);
        KRCMeetingInitInfos snapshot;
        KRCMeetingInfo info;
        info.meetingType = KRCMeetingTypeNormalMeeting;
        snapshot.meetingInfo = info;
        dynamic_cast<KRCMeetingHelper *>(session->GetMeetingHelper())->UpdateMeetingInitInfo(snapshot);
        for (const KRCParticipant &p : people)
            Meeting().MeetingParticipantList->AddParticipant(p);
    }
    // Records the names of the room's notices in the journal while the test runs.
    void Observe(Journal &journal, const std::vector<std::string> &names) {
        for (const std::string &name : names)
            session->GetNotificationCenter()->AddObserver(
                name, &journal, [&journal, name](KRCNotification *) { journal.entries.push_back(name); });
    }

    std::unique_ptr<KRCKaloRoomsService> session;
    KRCParser initInfo{KRCChannel::kParseInitInfo};
    KRCParser waitingRoom{KRCChannel::kWaitingRoom};
    KRCParser recording{KRCChannel::kRecording};
    KRCParser captions{KRCChannel::kClosedCaption};
    KRCParser tags{KRCChannel::kSmartTag};
    KRCParser reactions{KRCChannel::kReactionEmoji};
};

KRCParticipant Person(int userId, const std::function<void(KRCParticipant &)> &set = {}) {
    KRCParticipant p;
    p.id = userId;
    p.userGUID = "guid-" + std::to_string(userId);
    p.isSupportSilentMode = 1;
    if (set) set(p);
    return p;
}

} // namespace core_helpers_rules_test

using namespace core_helpers_rules_test;

// The snapshot is applied and the silent-mode fields written before the room's state moves, and only then are the
// sinks told; the state moves only with a snapshot while a meeting runs. The notice may come on the parser
// manager's channel or on the waiting room's: both reach the helper.
TEST_F(CoreHelpersRules, SilentModeWritesTheContextThenMovesTheRoomThenTellsTheSinks) {
    struct Case {
        const char *name;
        bool snapshot;
        KRCMeetingStatus status;
        bool onWaitingRoomChannel;
        const char *expected;
    } cases[] = {
        {"snapshot in a meeting", true, KRCMeetingStatusInMeeting, false,
         "kvoInSilentMode kvoSilentModeForNoHost kvoPutInByManual KRCStateMachineStateChanged sink:0"},
        {"snapshot, no meeting yet", true, KRCMeetingStatus(1), false,
         "kvoInSilentMode kvoSilentModeForNoHost kvoPutInByManual sink:0"},
        {"no snapshot in a meeting", false, KRCMeetingStatusInMeeting, true,
         "kvoInSilentMode kvoSilentModeForNoHost kvoPutInByManual sink:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Journal journal;
        auto sink = std::make_shared<WaitingSink>(journal);
        Helper<KRCWaitingRoomHelper>(kWaitingRoomHelperName)->AddSink(sink);
        session->GetRawPreMeetingContext()->SetMeetingStatus(c.status);
        Observe(journal, {"kvoInSilentMode", "kvoSilentModeForNoHost", "kvoPutInByManual", "kvoSilentModeJoinFlowInfo",
                          "KRCStateMachineStateChanged"});
        KRCMTInSilentModeNot note;
        note.isInSilentMode = false;
        if (c.snapshot) note.meetingInitInfo = KRCMeetingInitInfos();
        (c.onWaitingRoomChannel ? waitingRoom : initInfo)
            .ParseDone(KRCMeetingEventInSilentMode, "KRCMeetingEventInSilentMode", 3, note);
        EXPECT_EQ(journal.Joined(), c.expected);
        EXPECT_EQ(session->GetStateMachine()->GetState() == InMeeting,
                  c.snapshot && c.status == KRCMeetingStatusInMeeting);
        session->GetNotificationCenter()->RemoveObserver(&journal);
    }
}

// Who may be sent to the waiting room or let in, read from the room's participant list at the call.
TEST_F(CoreHelpersRules, WaitingRoomQuestionsReadTheParticipantList) {
    auto *helper = Helper<KRCWaitingRoomHelper>(kWaitingRoomHelperName);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->CanUserBePutIntoWaitingRoom(1 << 10), 0) << "no meeting, no list";
    InMeetingWith({
        Person(1 << 10, [](KRCParticipant &p) { p.isMySelf = 1; }),
        Person(2 << 10),
        Person(3 << 10, [](KRCParticipant &p) { p.isHost = 1; }),
        Person(4 << 10, [](KRCParticipant &p) { p.isCohost = 1; }),
        Person(5 << 10, [](KRCParticipant &p) { p.isInGreenRoom = 1; }),
        Person(6 << 10, [](KRCParticipant &p) { p.isInSilentMode = 1; }),
        Person(7 << 10, [](KRCParticipant &p) { p.isInSilentMode = p.isLeavingSilentMode = 1; }),
        Person(8 << 10, [](KRCParticipant &p) { p.isSupportSilentMode = 0; }),
        Person(9 << 10, [](KRCParticipant &p) { p.isMultiStreamVideoUser = 1; }),
    });
    struct Row {
        int user;
        int intoWaitingRoom;
        int intoMeeting;
    } rows[] = {{2 << 10, 1, 0}, {3 << 10, 0, 0}, {4 << 10, 0, 0}, {5 << 10, 0, 0}, {6 << 10, 0, 1},
                {7 << 10, 0, 0}, {8 << 10, 0, 0}, {9 << 10, 0, 0}, {42 << 10, 0, 0}};
    for (const Row &r : rows) {
        EXPECT_EQ(helper->CanUserBePutIntoWaitingRoom(r.user), r.intoWaitingRoom) << (r.user >> 10);
        EXPECT_EQ(helper->CanUserBePutIntoMeeting(r.user), r.intoMeeting) << (r.user >> 10);
    }

    EXPECT_EQ(helper->HasUserInSilentMode(), 0) << "neither a waiting-room meeting nor one that can put on hold";
    KRCMeetingInfo info = Meeting().GetMeetingInfo();
    info.canPutOnHold = 1;
    Meeting().SetMeetingInfo(info);
    EXPECT_EQ(helper->HasUserInSilentMode(), 1);

    Meeting().SetAdmitGuestEnabled(1);
    EXPECT_EQ(helper->IsAdmitGuestEnabled(), 1);
    ASSERT_NE(Meeting().MeetingParticipantList->Myself(), nullptr);
    Meeting().MeetingParticipantList->Myself()->isGuest = 1;
    EXPECT_EQ(helper->IsAdmitGuestEnabled(), 0) << "a room that is itself a guest admits nobody";
}

// What a cloud-recording notice carries decides which sink calls it makes, in order; the answer to a storage query
// leaves the recording state alone.
TEST_F(CoreHelpersRules, CloudRecordingNoticesCallTheSinksByWhatTheyCarry) {
    auto *helper = Helper<KRCRecordingHelper>(kRecordingHelperName);
    ASSERT_NE(helper, nullptr);
    auto sink = std::make_shared<RecordingReports>();
    helper->AddSink(sink);
    KRCMeetingRecordingInfo recordingNow;
    recordingNow.isMeetingBeingRecorded = 1;
    struct Case {
        const char *name;
        std::function<void(KRCConfRecordingNot &)> fill;
        const char *calls;
        bool recordingStored;
    } cases[] = {
        {"query answer with a recording info",
         [&](KRCConfRecordingNot &n) {
             n.isQueryResult = 1;
             n.errorCode = 7;
             n.hasCMREdit = true;
             n.recordingInfo = recordingNow;
             n.needPromptStartRecordingDisclaimer = 1;
         },
         "query:7:1 prompt:1", false},
        {"error code only", [](KRCConfRecordingNot &n) { n.errorCode = 3; }, "error:1:3:0:0", false},
        {"shown error, then the recording info",
         [&](KRCConfRecordingNot &n) {
             n.showRecordingError = 2;
             n.gracePeriodDate = 99;
             n.recordingInfo = recordingNow;
         },
         "error:2:-:0:99 info:1", true},
        {"disclaimer shown only", [](KRCConfRecordingNot &n) { n.isShowStartRecordingDisclaimer = 0; }, "show:0",
         false},
    };
    for (const Case &c : cases) {
        Meeting().SetMeetingRecordingInfo(KRCMeetingRecordingInfo());
        sink->calls.clear();
        KRCConfRecordingNot note;
        c.fill(note);
        recording.ParseDone(KRCMeetingEventConfRecording, "KRCMeetingEventConfRecording", 3, note);
        EXPECT_EQ(sink->Joined(), c.calls) << c.name;
        EXPECT_EQ(helper->GetMeetingRecordingInfo().isMeetingBeingRecorded, c.recordingStored) << c.name;
    }
}

// A participant's request to record reaches the sinks with what it lacks read as empty; a step the helper does not
// take, or one without what it needs, is refused by name.
TEST_F(CoreHelpersRules, RecordingPermissionStepsAreCheckedBeforeTheSinksHearOfThem) {
    auto sink = std::make_shared<RecordingReports>();
    Helper<KRCRecordingHelper>(kRecordingHelperName)->AddSink(sink);
    logging::ScopedLogCapture log;
    KRCRequestRecordingNot ask;
    ask.messageType = KRCRequestRecordingMessageTypeReceiveRecordingRequest;
    ask.recordingType = KRCRequestRecordingTypeCloud;
    ask.isShow = 1;
    recording.ParseDone(KRCMeetingEventRequestRecording, "KRCMeetingEventRequestRecording", 3, ask);
    ask.isShow = Pmx::OptionalField<int32_t>();
    recording.ParseDone(KRCMeetingEventRequestRecording, "KRCMeetingEventRequestRecording", 3, ask);
    KRCRequestRecordingNot change;
    change.messageType = KRCRequestRecordingMessageTypeChangePermission;
    recording.ParseDone(KRCMeetingEventRequestRecording, "KRCMeetingEventRequestRecording", 3, change);
    EXPECT_EQ(sink->Joined(), "asked::0");
    EXPECT_EQ(log.Count("::HandleRequestRecordingNot] param error: event = ReceiveRecordingRequest "), 1u);
    EXPECT_EQ(log.Count("::HandleRequestRecordingNot] param error: event = ChangePermission "), 1u);
}

// The cache keeps every add, updates the newest line of an id, merges a loaded page in front without repeating an
// id, and starts again on a move into a webinar breakout room (not on arriving there).
TEST_F(CoreHelpersRules, CaptionCacheFollowsAddsUpdatesPagesAndBreakoutMoves) {
    auto *helper = Helper<KRCClosedCaptionHelper>(kClosedCaptionHelperName);
    ASSERT_NE(helper, nullptr);
    auto sink = std::make_shared<CaptionSink>();
    helper->AddSink(sink);
    auto send = [&](int action, std::vector<KRCLTTCaptionMessage> items, bool more = true) {
        KRCLTTCaptionMessageNot note;
        note.action = action;
        note.messages = std::move(items);
        note.hasMoreHistory = more;
        captions.ParseDone(KRCMeetingEventLTTCaptionMessage, "KRCMeetingEventLTTCaptionMessage", 3, note);
    };
    auto cache = [&] {
        std::string out;
        for (const KRCLTTCaptionMessage &m : helper->GetLTTCaptionMessageList())
            out += (out.empty() ? "" : " ") + m.messageID.str() + "=" + m.messageContent.str();
        return out;
    };
    send(1, {Line("a", "one"), Line("ignored", "x")});
    send(1, {Line("a", "again")});
    send(3, {Line("a", "final")});
    send(2, {Line("unknown", "y")});
    send(1, {});
    EXPECT_EQ(cache(), "a=one a=final") << "the newer of two lines with one id is the one updated";
    ASSERT_NE(helper->GetLTTCaptionMessageByMessageID("a"), nullptr);
    EXPECT_EQ(helper->GetLTTCaptionMessageByMessageID("a")->messageContent, "one") << "a look-up finds the older";
    send(5, {Line("old", "o"), Line("a", "paged")});
    EXPECT_EQ(cache(), "old=o a=paged") << "the page first, then the cached lines whose ids it lacks (once)";
    EXPECT_EQ(helper->HasMoreMessageHistoryOnKR(), 1);
    send(5, {}, true);
    EXPECT_EQ(helper->HasMoreMessageHistoryOnKR(), 0) << "an empty page ends the history whatever it says";
    ASSERT_NE(helper->GetLTTCaptionMessageByMessageID("a"), nullptr);
    EXPECT_EQ(helper->GetLTTCaptionMessageByMessageID("a")->messageContent, "paged");
    EXPECT_EQ(sink->Joined(), "add:a add:a update:a update:unknown load:2:1 load:0:0");

    for (int state : {3, 2, 4, 5}) {
        send(1, {Line("b", "kept?")});
        KRCWebinarBOSessionInfo bo;
        bo.localState = KRCWebinarBOSessionLocalState(state);
        Meeting().SetWebinarBOSessionIfo(bo);
        EXPECT_EQ(helper->GetLTTCaptionMessageList().empty(), state != 3) << "local state " << state;
        EXPECT_EQ(helper->HasMoreMessageHistoryOnKR(), state == 3 ? 0 : 1) << "local state " << state;
    }
}

// A switch of smart name tags also reports why the room may not support them; a speaker-tag switch writes its own
// flags; an unknown kind writes nothing and is still reported. A list of the other kind is reported, not stored.
TEST_F(CoreHelpersRules, SmartTagSwitchesWriteTheirKindsFlags) {
    auto *helper = Helper<KRCSmartTagHelper>(kSmartTagHelperName);
    ASSERT_NE(helper, nullptr);
    auto sink = std::make_shared<TagSink>();
    helper->AddSink(sink);
    auto toggle = [&](KRCSmartTagControlTagType type) {
        KRCSmartTagControlNOT note;
        note.controlType = KRCSmartTagControlControlType(0);
        note.tagType = type;
        note.isEnabled = note.isSupport = 1;
        note.unsupportedReason = KRCUnsupportedReason(2);
        tags.ParseDone(KRCMeetingEventSmartTag, "KRCMeetingEventSmartTag", 3, note);
    };
    toggle(KRCSmartTagControlTagTypeUnknown);
    EXPECT_EQ(Meeting().IsSmartNameTagEnabled() + Meeting().IsSmartSpeakerTagEnabled(), 0);
    toggle(KRCSmartTagControlTagTypeVoice);
    EXPECT_EQ(Meeting().IsSmartSpeakerTagEnabled(), 1);
    EXPECT_EQ(Meeting().IsSmartNameTagEnabled(), 0);
    toggle(KRCSmartTagControlTagTypeFace);
    EXPECT_EQ(Meeting().IsSmartNameTagEnabled(), 1);

    KRCSmartTagControlNOT unnamed;
    unnamed.controlType = KRCSmartTagControlControlType(5);
    unnamed.tagType = KRCSmartTagControlTagTypeVoice;
    unnamed.unnamedSmartTagUsers.resize(2);
    tags.ParseDone(KRCMeetingEventSmartTag, "KRCMeetingEventSmartTag", 3, unnamed);
    EXPECT_TRUE(Meeting().GetUnnamedSmartTagUsers().empty());
    for (int ignored : {1, 2, 3}) {
        unnamed.controlType = KRCSmartTagControlControlType(ignored);
        tags.ParseDone(KRCMeetingEventSmartTag, "KRCMeetingEventSmartTag", 3, unnamed);
    }
    EXPECT_EQ(sink->Joined(), "enabled:-1:11 enabled:1:11 reason:2 enabled:0:11 unnamed:1:2");
}

// A sink that has gone is skipped between the living ones, reported once with the call it missed and pruned; a
// sink registered twice stays once. A caption event of a kind the helper does not take is reported and dropped.
TEST_F(CoreHelpersRules, GoneSinksAreSkippedReportedAndPruned) {
    auto *helper = Helper<KRCReactionEmojiHelper>(kReactionEmojiHelperName);
    ASSERT_NE(helper, nullptr);
    int first = 0, second = 0, third = 0;
    auto a = std::make_shared<ReactionSink>(first);
    auto b = std::make_shared<ReactionSink>(second);
    auto c = std::make_shared<ReactionSink>(third);
    logging::ScopedLogCapture log;
    helper->AddSink(a);
    helper->AddSink(b);
    helper->AddSink(c);
    helper->AddSink(a);
    EXPECT_EQ(log.Count("::AddSink] Sink: Add Fail (The callback has been registered!) "), 1u);
    b.reset();
    KRCReactionStatus status;
    reactions.ParseDone(KRCMeetingEventReactionStatus, "KRCMeetingEventReactionStatus", 3, status);
    reactions.ParseDone(KRCMeetingEventReactionStatus, "KRCMeetingEventReactionStatus", 3, status);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(third, 2);
    EXPECT_EQ(log.Count("::HandleReactionStatusUpdateNot] Unsafe Call: 1 of m_sinks(expired) call "
                        "OnUpdateReactionStatus(status) "),
              1u)
        << "pruned after the first walk";
    EXPECT_EQ(log.Count("::RemoveExpiredSink] Sink: Remove 1 expired sinks, type = "
                        "N3KRC27IKRCReactionEmojiHelperSinkE "),
              1u);

    KRCClosedCaptionInfo info;
    captions.ParseDone(KRCMeetingEventClosedCaption, "KRCMeetingEventClosedCaption", 1, info);
    EXPECT_EQ(log.Count("::HandleClosedCaption] unexpected message type:1 when handle event:"
                        "KRCMeetingEventClosedCaption "),
              1u);
}

// A speaker's avatar address reaches the caption lines that carry that speaker's own tag before the smart-tag sinks
// hear of it; other lines keep theirs.
// Outside a webinar the meeting's own switch decides; in a webinar the room must be out of the backstage and its
// reaction status on as well, and feedback is never offered.
TEST_F(CoreHelpersRules, ReactionsInAWebinarNeedTheRoomOutOfTheBackstage) {
    struct Case {
        const char *name;
        int webinar;
        int backstageStatus; // -1: no backstage info
        int reactionEnabled, statusOn, feedbackEnabled;
        int emoji, feedback;
    };
    const Case cases[] = {
        {"meeting: the status does not count", 0, -1, 1, 0, 1, 1, 1},
        {"meeting: reactions off", 0, -1, 0, 1, 0, 0, 0},
        {"webinar, in the session", 1, 1, 1, 1, 1, 1, 0},
        {"webinar, in the backstage", 1, 0, 1, 1, 1, 0, 0},
        {"webinar without backstage info", 1, -1, 1, 1, 1, 1, 0},
        {"webinar, status off", 1, 1, 1, 0, 1, 0, 0},
        {"webinar, reactions off", 1, 1, 0, 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto *helper = Helper<KRCReactionEmojiHelper>(kReactionEmojiHelperName);
        ASSERT_NE(helper, nullptr);
        KRCMeetingInfo info;
        info.isWebinar = c.webinar;
        info.isReactionEnabled = c.reactionEnabled;
        info.isFeedbackEnabled = c.feedbackEnabled;
        Meeting().SetMeetingInfo(info);
        KRCReactionStatus status;
        status.enabled = c.statusOn;
        Meeting().SetReactionStatus(status);
        if (c.backstageStatus >= 0) {
            KRCBackstageInfo backstage;
            backstage.status = static_cast<KRCBackstageStatus>(c.backstageStatus);
            Meeting().SetBackstageInfo(backstage);
        }
        EXPECT_EQ(helper->IsReactionEmojiEnabled(), c.emoji);
        EXPECT_EQ(helper->IsReactionFeedbackEnabled(), c.feedback);
        if (c.webinar) EXPECT_EQ(helper->IsAnimatedReactionEnabled(), 0);
    }
}

TEST_F(CoreHelpersRules, ASpeakersAvatarReachesItsCaptionLinesFirst) {
    auto *captionHelper = Helper<KRCClosedCaptionHelper>(kClosedCaptionHelperName);
    auto *tagHelper = Helper<KRCSmartTagHelper>(kSmartTagHelperName);
    ASSERT_NE(captionHelper, nullptr);
    ASSERT_NE(tagHelper, nullptr);
    auto withTag = [](const char *id, const char *jid) {
        KRCLTTCaptionMessage m = Line(id, "text");
        KRCSmartTagUser tag;
        tag.bindJid = jid;
        m.instanceOnlySpeakerTag = tag;
        return m;
    };
    for (const KRCLTTCaptionMessage &m : {withTag("a", "ann@room"), withTag("b", "bob@room"), Line("c", "none")}) {
        KRCLTTCaptionMessageNot note;
        note.action = 1;
        note.messages = {m};
        captions.ParseDone(KRCMeetingEventLTTCaptionMessage, "KRCMeetingEventLTTCaptionMessage", 3, note);
    }
    auto avatars = [&] {
        std::string out;
        for (const KRCLTTCaptionMessage &m : captionHelper->GetLTTCaptionMessageList())
            out += " " + m.messageID.str() + ":" +
                   (m.instanceOnlySpeakerTag.has_value() ? m.instanceOnlySpeakerTag->avatarUrl.str() : "-");
        return out;
    };
    auto sink = std::make_shared<TagSink>();
    sink->onAvatar = avatars;
    tagHelper->AddSink(sink);
    logging::ScopedLogCapture log;
    KRCSmartTagControlNOT note;
    note.controlType = KRCSmartTagControlControlType(8);
    note.jid = "ann@room";
    note.avatarUrl = "https://avatars/ann";
    tags.ParseDone(KRCMeetingEventSmartTag, "KRCMeetingEventSmartTag", 3, note);
    EXPECT_EQ(sink->Joined(), "avatar:ann@room=https://avatars/ann a:https://avatars/ann b: c:-");
    EXPECT_EQ(log.Count("::OnJidAvatarUpdate] Message instance only speaker tag avatar url update, message ID = a "),
              1u);
    EXPECT_EQ(log.Count("Message instance only speaker tag avatar url update"), 1u);
}

// A manual captioner may be enabled only by the host of the main session of a meeting that lets the host assign one
// and has automated captions on.
TEST_F(CoreHelpersRules, ManualCaptionsNeedTheHostAndTheMeetingsSwitches) {
    auto *helper = Helper<KRCClosedCaptionHelper>(kClosedCaptionHelperName);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->CanEnableManualCc(), 0) << "no meeting";
    InMeetingWith({Person(1 << 10, [](KRCParticipant &p) { p.isMySelf = p.isHost = 1; })});
    KRCParticipant *me = Meeting().MeetingParticipantList->Myself();
    ASSERT_NE(me, nullptr);
    const KRCMeetingInfo original = Meeting().GetMeetingInfo();
    struct Case {
        const char *what;
        int host, assign, automated, expected;
    } cases[] = {
        {"host, assignable, automated captions on", 1, 1, 1, 1},
        {"not host", 0, 1, 1, 0},
        {"the host may not assign a captioner", 1, 0, 1, 0},
        {"automated captions off", 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        me->isHost = c.host;
        KRCMeetingInfo info = original;
        info.allowHostAssignCCEditor = c.assign;
        Meeting().SetMeetingInfo(info);
        KRCNewLTTCaptionInfo ltt;
        ltt.isAutomatedCaptionFeatureOn = c.automated;
        Meeting().SetNewLTTCaptionInfo(ltt);
        EXPECT_EQ(helper->CanEnableManualCc(), c.expected) << c.what;
    }
}

// Whether captions may be saved for the legal notice, from the meeting's option words (bits counted from 0).
TEST_F(CoreHelpersRules, CaptionsForTheLegalNoticeFollowTheOptionWords) {
    auto *helper = Helper<KRCClosedCaptionHelper>(kClosedCaptionHelperName);
    ASSERT_NE(helper, nullptr);
    using Word = Pmx::OptionalField<int64_t>;
    const int64_t ex51 = int64_t{1} << 51, ex28 = int64_t{1} << 28, so2bit37 = int64_t{1} << 37, so4bit8 = 1 << 8;
    const int64_t archiving = 1 | (1 << 24);
    struct Case {
        const char *what;
        Word ex, so2, so4, archive;
        int expected;
    } cases[] = {
        {"no option ex", {}, {}, {}, {}, 1},
        {"ex without bit 51", int64_t{0}, int64_t{so2bit37}, int64_t{so4bit8}, {}, 1},
        {"bits 51 and 28, option 4 without bit 8", ex51 | ex28, int64_t{so2bit37}, int64_t{0}, {}, 1},
        {"bit 51, option 2 absent", int64_t{ex51}, {}, int64_t{so4bit8}, {}, 1},
        {"bit 51, option 2 bit 37, archiving without option 4",
         int64_t{ex51},
         int64_t{so2bit37},
         {},
         int64_t{archiving},
         1},
        {"bit 51, option 2 bit 37, archiving and option 4 bit 8", int64_t{ex51}, int64_t{so2bit37}, int64_t{so4bit8},
         int64_t{archiving}, 0},
        {"bit 51, option 2 bit 37, archiving bit 0 only", int64_t{ex51}, int64_t{so2bit37}, {}, int64_t{1}, 0},
        {"bits 51 and 28 with option 4 bit 8, option 2 bit 37",
         ex51 | ex28,
         int64_t{so2bit37},
         int64_t{so4bit8},
         {},
         0},
    };
    for (const Case &c : cases) {
        KRCMeetingInfo info = Meeting().GetMeetingInfo();
        info.meetingOptionEx = c.ex;
        info.scheduleOption2 = c.so2;
        info.scheduleOption4 = c.so4;
        info.archivingOptions = c.archive;
        Meeting().SetMeetingInfo(info);
        EXPECT_EQ(helper->CanSaveCCForLegalNotice(), c.expected) << c.what;
    }
}

// The caption lines belong to the meeting: they go when the meeting ends and when a new connection starts, not on
// any other change of the room's state.
TEST_F(CoreHelpersRules, TheMeetingsEndCleansTheCaptionLines) {
    auto *helper = Helper<KRCClosedCaptionHelper>(kClosedCaptionHelperName);
    ASSERT_NE(helper, nullptr);
    auto addLine = [&] {
        KRCLTTCaptionMessageNot note;
        note.action = 1;
        note.messages = {Line("a", "text")};
        captions.ParseDone(KRCMeetingEventLTTCaptionMessage, "KRCMeetingEventLTTCaptionMessage", 3, note);
        KRCLTTCaptionMessageNot empty;
        empty.action = 5;
        captions.ParseDone(KRCMeetingEventLTTCaptionMessage, "KRCMeetingEventLTTCaptionMessage", 3, empty);
    };
    KRCStateMachine *state = session->GetStateMachine();
    struct Step {
        KRCState from, to;
        bool cleaned;
    } steps[] = {
        {ConnectingMeeting, ConnectedToKR, false},
        {ConnectedToKR, ConnectingMeeting, false},
        {InMeeting, ConnectedToKR, true},
        {InMeeting, ConnectingToKR, true},
    };
    for (const Step &s : steps) {
        state->SetState(s.from);
        addLine();
        ASSERT_EQ(helper->HasMoreMessageHistoryOnKR(), 0);
        state->SetState(s.to);
        EXPECT_EQ(helper->GetLTTCaptionMessageList().empty(), s.cleaned) << s.from << " to " << s.to;
        EXPECT_EQ(helper->HasMoreMessageHistoryOnKR(), s.cleaned ? 1 : 0) << s.from << " to " << s.to;
        helper->CleanupMeetingData();
    }
}

// A helper that has gone with its room session hears nothing more on its channel.
TEST_F(CoreHelpersRules, AGoneSessionsHelpersHearNothing) {
    auto sink = std::make_shared<CaptionSink>();
    Helper<KRCClosedCaptionHelper>(kClosedCaptionHelperName)->AddSink(sink);
    session.reset();
    KRCLTTCaptionMessageNot note;
    note.action = 1;
    note.messages = {Line("a", "text")};
    captions.ParseDone(KRCMeetingEventLTTCaptionMessage, "KRCMeetingEventLTTCaptionMessage", 3, note);
    EXPECT_TRUE(sink->calls.empty());
}
