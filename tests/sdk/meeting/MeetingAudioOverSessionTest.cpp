// The meeting's audio of a room paired over the room session with the simulated room: the public audio helper's
// operations as the room receives them and the notices the room pushes back, its refusals, and far-end audio
// control from the first request through the device records to the end of control.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataUtil/StatusRecords.h"
#include "KRService/KRCAudioHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "MeetingOverSession.h"
#include "PublicOverSession.h"
#include "RoomAudioModel.h"
#include "ServiceComponents/IMeetingAudioHelper.h"

using namespace meetingtest;
using KRCSDK::KRCSDKError;

namespace {

// Writes each device as its id, a star if its flag is set, and its volume, separated by commas. A
// flagged mic-a at volume 40 followed by an unflagged mic-b at 0 reads "mic-a*40,mic-b0". The
// order of the list is kept, so comparisons also check the order.
std::string Devices(const std::vector<KRCSDK::FarEndAudioDeviceInfo> &list) {
    std::string out;
    for (const auto &d : list)
        out += (out.empty() ? "" : ",") + d.deviceID + (d.deviceFlag ? "*" : "") + std::to_string(d.volume);
    return out;
}

// The public sink's calls as short texts.
class AudioSink : public KRCSDK::IMeetingAudioHelperSink, public sessiontest::CallRecorder {
public:
    // Both the audio type and the mute state are written, so "me:1:0" means audio type 1 and not
    // muted. The text for another user below leaves the type out.
    void OnUpdateMyAudioStatus(const KRCSDK::AudioStatus &s) override {
        Add("me:" + std::to_string(s.audioType) + ":" + B(s.isMuted));
    }
    void OnMuteUserAudioNotification(int userID, const KRCSDK::AudioStatus &s) override {
        Add("user:" + std::to_string(userID) + ":" + B(s.isMuted));
    }
    void OnMuteOnEntryNotification(bool v) override { Add("entry:" + B(v)); }
    void OnAudioRequestUnmuteByhostNotification(bool show, int type) override {
        Add("host:" + B(show) + ":" + std::to_string(type));
    }
    void OnAllowAttendeesUnmuteThemselvesNotification(bool v) override { Add("attendees:" + B(v)); }
    void OnAllowPlayJoinAndLeaveSoundNotification(bool v) override { Add("chime:" + B(v)); }
    void OnUpdateAudioTroubleShootingStatus(const KRCSDK::AudioTroubleShootingStatus &s) override {
        Add("trouble:" + B(s.isRecording) + ":" + std::to_string(s.timeLeft));
    }
    void OnFEACApproveNotification(int id, const std::string &name) override {
        Add("approved:" + std::to_string(id) + ":" + name);
    }
    void OnFEACMicListChangedNotification(int id, const std::vector<KRCSDK::FarEndAudioDeviceInfo> &l) override {
        Add("mics:" + std::to_string(id) + ":" + Devices(l));
    }
    void OnFEACSpeakerListChangedNotification(int id, const std::vector<KRCSDK::FarEndAudioDeviceInfo> &l) override {
        Add("speakers:" + std::to_string(id) + ":" + Devices(l));
    }
    void OnFEACMuteStateChangedNotification(int id, bool muted) override {
        Add("muted:" + std::to_string(id) + ":" + B(muted));
    }
    // The name is dropped here, so tests can wait for a request knowing only the participant's id.
    void OnFEACRequestNotification(int id, const std::string &) override { Add("request:" + std::to_string(id)); }
    void OnFEACDeclineNotification(int id, const std::string &name) override {
        Add("declined:" + std::to_string(id) + ":" + name);
    }
    void OnFEACGiveUpNotification(int id, const std::string &name) override {
        Add("gaveUp:" + std::to_string(id) + ":" + name);
    }
    void OnFEACTakeOverNotification(int id, const std::string &name, int controllingID,
                                    const std::string &controllingName) override {
        Add("takenOver:" + std::to_string(id) + ":" + name + ":" + std::to_string(controllingID) + ":" +
            controllingName);
    }
    void OnFEACApproveControlRequestNotification(int id) override { Add("approvedByOthers:" + std::to_string(id)); }
    void OnFEACDeclineControlRequestNotification(int id) override { Add("declinedByOthers:" + std::to_string(id)); }
    void OnFEACUnmuteDisabledByHostNotification(int id) override { Add("unmuteDisabled:" + std::to_string(id)); }
};

// Joins the three views that the tests compare: the public audio helper with its sink, the room's
// own state stores, and the simulated room at the other end of the session.
class AudioOverSession : public PublicOverSession {
protected:
    // Pairing has to come first, because the helper is taken from the paired service. The sink is
    // registered before the participants join, so calls from then on are recorded as well. Every
    // test starts with this step and uses people[0] and people[1] as the other participants.
    void PairAudio() {
        PairPublic();
        audio = service->GetMeetingAudioHelper();
        ASSERT_NE(audio, nullptr);
        audio->RegisterSink(&audioSink);
        people = sim->JoinParticipants(2);
        ASSERT_EQ(people.size(), 2u);
        // Joining happens in the simulated room and arrives over the session, so the list is
        // polled until the second participant is in it. Tests dereference ParticipantByUserId
        // without a check of their own on the strength of this wait.
        ASSERT_TRUE(RunUntil([&] { return Main().ParticipantByUserId(people[1]) != nullptr; }))
            << "the joined participants reached the room's list";
    }
    // These three reach the stores behind the public helper, so a test can set or read state
    // directly, without a message from the room.
    KRC::KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }
    KRC::KRCParticipantList &Main() { return *Context().MeetingParticipantList; }
    KRC::KRCPreMeetingContext &Pre() { return *session->GetRawPreMeetingContext(); }
    // The last request the room received since `before`, once it arrived.
    ::testing::AssertionResult Received(size_t before, int event, pb::MeetingRequestProto &out) {
        // The count must be taken before the operation under test, otherwise its request may
        // already be included and the wait runs out. Only the newest request is examined: if an
        // operation sent two, the earlier one would go unnoticed here.
        if (!RunUntil([&] { return sim->OwnRequests().size() > before; }))
            return ::testing::AssertionFailure() << "no request reached the room";
        const roomsim::Frame frame = sim->OwnRequests().back();
        // A request with another event number fails at once instead of being skipped, and `out` is
        // then left as the caller passed it.
        if (!frame.IsMeetingRequest(event))
            return ::testing::AssertionFailure() << "the room received another request than " << event;
        out = frame.envelope.meeting_request();
        return ::testing::AssertionSuccess();
    }
    // A call recorded earlier satisfies the wait too. Tests that expect the same text again, or
    // want to tie it to one step, clear the recorded calls first.
    bool Await(const std::string &call) {
        return RunUntil([&] { return audioSink.Has(call); });
    }
    // A device notice on the audio channel, as the audio parser posts it.
    void PostDeviceNotice(const KRC::KRCFarEndAudioControlDeviceInfo &notice) {
        // This goes straight to the room's notification centre and bypasses the simulated room.
        // The notification is given the address of a local message, which lives until the post
        // returns. Callers check the record or the log right afterwards without polling, so they
        // rely on the notice being handled within the call.
        KRC::KRCRoomMessage<KRC::KRCFarEndAudioControlDeviceInfo> message(
            169, "KRCMeetingEventFarEndAudioControlDeviceInfo", KRC::KRCRoomMessageTypeNotification, notice);
        KRC::KRCRoomMessageNotification posted(KRC::KRCChannel::kAudio);
        posted.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&posted);
    }
    // Reads a value out of the simulated room's audio model through the same entry that tests use
    // to change it. T cannot be deduced from a lambda, so callers name it, as in
    // FromRoom<bool>(...). The value is returned by copy and does not follow later changes.
    template <typename T> T FromRoom(const std::function<T(const roomsim::RoomAudioModel &)> &read) {
        T value{};
        sim->Audio([&](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &) { value = read(m); });
        return value;
    }

    // Null until PairAudio has run. Tests use it only after that call.
    KRCSDK::IMeetingAudioHelper *audio = nullptr;
    AudioSink audioSink;
    std::vector<int> people;
};

} // namespace

// Each operation's request as the room receives it, and the notice the room pushes back reaching the application.
TEST_F(AudioOverSession, OperationsReachTheRoomAndItsNoticesTheSink) {
    PairAudio();
    // The room says the chime may be switched and reports its trouble-shooting state.
    auto chime = pb::MeetingNotificationProto();
    chime.set_type(pb::MeetingRequestProto::MT_PLAY_JOIN_AND_LEAVE_SOUND);
    chime.mutable_play_join_and_leave_sound()->set_allow_play_sound(true);
    sim->PushMeetingNotification(chime);
    // The chime row below needs this to have arrived: as long as the room has not allowed the
    // chime, the helper answers NotSupported, as the refusal test shows.
    ASSERT_TRUE(Await("chime:1"));
    // A row follows one operation both ways: `event` and `sent` check the request that reaches the
    // room, and `notice` checks what the room's answer causes at the sink.
    struct Case {
        const char *name;
        std::function<KRCSDKError()> call;
        int event;
        std::function<bool(const pb::MeetingRequestProto &)> sent;
        std::string notice; // the public sink's call the room's answer brings
    };
    const int user = people[0];
    // The rows run against one meeting and their effects add up; the checks after the loop read
    // the sum. The participant row passes false, so both its request and its notice say "not
    // muted": the notice ends in ":0".
    const std::vector<Case> cases = {
        {"mute the room", [&] { return audio->UpdateMyAudioStatus(true); }, 0,
         [](const auto &r) { return r.update_my_audio().status().audio_state() == pb::MeetingAudioStatus::AUDIO_MUTED; },
         "me:1:1"},
        {"mute a participant", [&] { return audio->MuteUserAudio(user, false); }, 6,
         [&](const auto &r) { return r.mute_user_audio().user_id() == user && !r.mute_user_audio().mute(); },
         "user:" + std::to_string(user) + ":0"},
        {"mute on entry", [&] { return audio->MuteOnEntry(true); }, 42,
         [](const auto &r) { return r.mute_on_entry().mute(); }, "entry:1"},
        {"attendees may not unmute", [&] { return audio->AllowAttendeesUnmuteThemselves(false); }, 63,
         [](const auto &r) { return !r.allow_attendees_unmute_themselves().allow(); }, "attendees:0"},
        {"chime off", [&] { return audio->EnablePlayJoinOrLeaveChime(false); }, 120,
         [](const auto &r) { return !r.play_join_and_leave_sound().allow(); }, "chime:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counted afresh for each row, so that Received cannot accept the request of the row
        // before.
        const size_t before = sim->OwnRequests().size();
        // Success says only that the request was accepted for sending. The new state comes with
        // the room's answer, which is why the notice is awaited separately.
        ASSERT_EQ(c.call(), KRCSDK::KRCSDKErrorSuccess);
        pb::MeetingRequestProto sent;
        ASSERT_TRUE(Received(before, c.event, sent));
        EXPECT_TRUE(c.sent(sent));
        EXPECT_TRUE(Await(c.notice)) << c.notice;
    }
    // The same outcome is checked on both sides: the room's stores have taken over the answers,
    // and the simulated room holds the matching state. For the chime, only the simulated room is
    // asked.
    EXPECT_EQ(Context().GetOnEntryMuted(), 1);
    EXPECT_EQ(Context().GetAudioStatus().muted, 1);
    EXPECT_TRUE(FromRoom<bool>([](const auto &m) { return m.selfMuted && m.muteOnEntry && !m.chimeAllowed; }));

    // The host asks the room to unmute for a spotlight; accepting unmutes the room.
    sim->Audio([](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &out) { m.HostRequestsUnmute(1, out); });
    // The request has to be pending before it can be answered. The text reads as show = 1 and type
    // = 1, the type handed to HostRequestsUnmute.
    ASSERT_TRUE(Await("host:1:1"));
    EXPECT_EQ(audio->AnswerUnmuteAudioByHostRequest(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(Await("me:1:0"));
    ExpectNoViolations();
}

TEST_F(AudioOverSession, TroubleShootingFollowsTheRoomsReport) {
    PairAudio();
    // Starts as true so that the false checked below must have been written by the call.
    bool available = true;
    EXPECT_EQ(audio->IsMeetingAudioTroubleShootingAvailable(available), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(available) << "nothing reported yet";
    EXPECT_EQ(audio->EnableMeetingAudioTroubleShooting(true), KRCSDK::KRCSDKErrorNotSupported);
    auto report = pb::MeetingNotificationProto();
    report.set_type(pb::MeetingRequestProto::MT_AUDIO_TROUBLESHOOTING);
    auto *status = report.mutable_audio_trouble_shooting()->mutable_status();
    // The report says that nothing is being recorded. Its arrival alone makes the feature
    // available, and its recording flag decides what counts as no change: switching off is then
    // NoChange, switching on is accepted.
    status->set_is_recording(false);
    status->set_total_duration(30);
    status->set_time_left(0);
    sim->PushMeetingNotification(report);
    ASSERT_TRUE(Await("trouble:0:0"));
    EXPECT_EQ(audio->IsMeetingAudioTroubleShootingAvailable(available), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(available);
    EXPECT_EQ(audio->EnableMeetingAudioTroubleShooting(false), KRCSDK::KRCSDKErrorNoChange);
    EXPECT_EQ(audio->EnableMeetingAudioTroubleShooting(true), KRCSDK::KRCSDKErrorSuccess);
    // The time left is the same 30 that the report gave as total duration. Waiting here also
    // matters for the next line: the repeated request is NoChange because the recording state has
    // come back from the room by then.
    ASSERT_TRUE(Await("trouble:1:30"));
    EXPECT_EQ(audio->EnableMeetingAudioTroubleShooting(true), KRCSDK::KRCSDKErrorNoChange);
    ExpectNoViolations();
}

// Refusals send nothing to the room.
TEST_F(AudioOverSession, RefusedOperationsSendNothing) {
    PairAudio();
    // Kept to put the real status back after the row that removes it. The copy below differs in
    // the audio type alone, so that row is refused for the type and for nothing else.
    const KRC::KRCAudioStatus joined = Context().GetAudioStatus();
    KRC::KRCAudioStatus noAudio = joined;
    noAudio.audioType = KRC::KRCAudioTypeNone;
    // `arrange` may be null for rows that need no preparation. It changes the shared state, and
    // nothing undoes that change after the row.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
    };
    // The order of the rows matters. Each `arrange` first reverts what the previous one broke and
    // then breaks one thing of its own, so every refusal has a single cause. A row moved or
    // removed from the own-audio group leaves its neighbours with two causes, or with none.
    const std::vector<Case> cases = {
        {"no participant id", nullptr, [&] { return audio->MuteUserAudio(0, true); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"the room itself", nullptr, [&] { return audio->MuteUserAudio(roomsim::RoomModel::kSelfUserId, true); },
         KRCSDK::KRCSDKErrorNoPrivilege},
        {"someone not in the meeting", nullptr, [&] { return audio->MuteUserAudio(999 << 10, true); },
         KRCSDK::KRCSDKErrorNoPrivilege},
        {"chime before the room allows it", nullptr, [&] { return audio->EnablePlayJoinOrLeaveChime(true); },
         KRCSDK::KRCSDKErrorNotSupported},
        {"own audio before joining audio", [&] { Context().SetAudioStatus(noAudio); },
         [&] { return audio->UpdateMyAudioStatus(false); }, KRCSDK::KRCSDKErrorCannotUpdateMyAudio},
        {"own audio with the microphone permission undetermined",
         [&] {
             // Joined audio is restored, so the refusal now rests on the microphone permission
             // alone.
             Context().SetAudioStatus(joined);
             Pre().m_DeviceInfos.micPermissionStatus = 2;
         },
         [&] { return audio->UpdateMyAudioStatus(false); }, KRCSDK::KRCSDKErrorCannotUpdateMyAudio},
        {"own audio with the microphone disabled",
         [&] {
             // Permission 0 lets the room change its own audio, as the core query test shows, so
             // only the disabled microphone is left as a reason.
             Pre().m_DeviceInfos.micPermissionStatus = 0;
             Pre().m_HardwareStatus.isMicDisabled = 1;
         },
         [&] { return audio->UpdateMyAudioStatus(false); }, KRCSDK::KRCSDKErrorCannotUpdateMyAudio},
        {"a participant in the green room", [&] {
             Pre().m_HardwareStatus.isMicDisabled = 0;
             // The second participant is used for the green room, which leaves people[0] unchanged
             // for the rows that follow. Their refusals therefore concern missing requests,
             // records or rights.
             Main().ParticipantByUserId(people[1])->isInGreenRoom = 1;
         },
         [&] { return audio->MuteUserAudio(people[1], true); }, KRCSDK::KRCSDKErrorNoPrivilege},
        {"no pending request", nullptr,
         [&] { return audio->ApproveFarEndAudioControlRequest(people[0]); }, KRCSDK::KRCSDKErrorInvalidParameter},
        {"devices of a participant not controlled", nullptr,
         [&] { return audio->SelectFarEndAudioMicrophone(people[0], "mic-a"); }, KRCSDK::KRCSDKErrorInvalidParameter},
        {"control not held", nullptr, [&] { return audio->BeginControlFarEndAudio(people[0]); },
         KRCSDK::KRCSDKErrorNoPrivilege},
        {"request where the room may not ask", nullptr, [&] { return audio->RequestFarEndAudioControl(people[0]); },
         KRCSDK::KRCSDKErrorNotSupported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Calling an empty std::function throws, hence the test before the call.
        if (c.arrange) c.arrange();
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.expected);
        // The returned error alone would not show whether a request had gone out before the
        // refusal, so the room's side is checked for every row.
        EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    }
}

// The core helper's three queries read the state stores at the call.
TEST_F(AudioOverSession, CoreQueriesReadTheStoresAtTheCall) {
    PairAudio();
    // This is the core helper below the public one. It answers with 1 or 0 instead of an error
    // code.
    KRC::IKRCAudioHelper &core = *session->GetAudioHelper();
    // A reference into the room's list, so the rows change the stored participant itself. The copy
    // on the next line is what restores it.
    KRC::KRCParticipant &other = *Main().ParticipantByUserId(people[0]);
    const KRC::KRCParticipant kept = other;
    // The baseline is 1. Each 0 in the rows below therefore comes from the one change made by that
    // row.
    ASSERT_EQ(core.CanMuteUser(people[0]), 1);
    KRC::KRCBackstageInfo backstage;
    backstage.status = KRC::KRCBackstageStatus(0); // in the webinar backstage
    struct Case {
        const char *name;
        std::function<void()> arrange;
        int expected;
    };
    // The last two rows set the same green room flag. Alone it prevents muting, but once the room
    // is itself in the webinar backstage the participant can be muted again.
    const std::vector<Case> cases = {
        {"a further video stream", [&] { other.isMultiStreamVideoUser = 1; }, 0},
        {"the room itself", [&] { other.isMySelf = 1; }, 0},
        {"no audio status", [&] { other.audioStatus.reset(); }, 0},
        {"not joined audio",
         [&] {
             // The status sits in a holder that can be empty, so it is copied out, changed and
             // assigned back. The row above it empties the holder instead.
             KRC::KRCAudioStatus none = other.audioStatus.Get();
             none.audioType = KRC::KRCAudioTypeNone;
             other.audioStatus = none;
         },
         0},
        {"in the green room", [&] { other.isInGreenRoom = 1; }, 0},
        {"in the green room while the room is backstage",
         [&] {
             other.isInGreenRoom = 1;
             Context().SetBackstageInfo(backstage);
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(core.CanMuteUser(people[0]), c.expected);
        // This puts back the participant only. The backstage info stored by the last row stays in
        // the context, so a row added after it would run with the room backstage.
        other = kept;
    }
    // The id is 999 * 1024 = 1022976, which has no low ten bits set. The query answers 0 for an id
    // missing from the list.
    EXPECT_EQ(core.CanMuteUser(999 << 10), 0) << "not in the meeting";

    // Own audio: joined audio, an allowed microphone that is not disabled; the camera does not matter.
    ASSERT_EQ(core.CanUpdateMyAudioStatus(), 1);
    Pre().m_HardwareStatus.isCameraDisabled = 1;
    EXPECT_EQ(core.CanUpdateMyAudioStatus(), 1);
    // Permission 0 was accepted just above and 1 is refused here. The refusal test covers 2, which
    // is refused as well.
    Pre().m_DeviceInfos.micPermissionStatus = 1;
    EXPECT_EQ(core.CanUpdateMyAudioStatus(), 0);

    // The chime follows the room's last word on it.
    EXPECT_EQ(core.SupportPlayJoinAndLeaveSound(), 0);
    // The stored value starts at 0, so 1 comes first to prove that the message is taken over. The
    // 0 after it then proves that the permission can be withdrawn.
    for (const int allow : {1, 0}) {
        PostRoomMessage(KRC::KRCChannel::kAudio, "KRCMeetingEventAllowPlayJoinAndLeaveSound",
                        KRC::KRCRoomMessageTypeNotification, allow);
        EXPECT_EQ(core.SupportPlayJoinAndLeaveSound(), allow);
    }
}

// Far-end audio control: ask, take the devices, select, set the volume, mute, end and give back; and a request of
// another participant for the room's audio, answered once.
TEST_F(AudioOverSession, FarEndControlFromRequestToEnd) {
    PairAudio();
    const int far = people[0];
    // The permission to ask is granted in the simulated room and reaches the participant's entry
    // later. A request made before that is refused with NotSupported, so the flag is awaited
    // first.
    sim->Audio([&](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &out) { m.AllowFarEndAudioControl(far, out); });
    ASSERT_TRUE(RunUntil([&] {
        // The participant is looked up again at every poll and checked for null, instead of
        // holding a pointer while the list is being updated.
        const KRC::KRCParticipant *p = Main().ParticipantByUserId(far);
        return p && p->canBeRequestedAudioControl;
    }));
    EXPECT_EQ(audio->RequestFarEndAudioControl(far), KRCSDK::KRCSDKErrorSuccess);
    // Control is held only when the room's approval has arrived, not when the request returns.
    // From then on a second request is NoChange.
    ASSERT_TRUE(RunUntil([&] { return audioSink.calls.size() && Main().ParticipantByUserId(far)->amIControllingAudio; }));
    EXPECT_TRUE(Await("approved:" + std::to_string(far) + ":" + Main().ParticipantByUserId(far)->name.str()));
    EXPECT_EQ(audio->RequestFarEndAudioControl(far), KRCSDK::KRCSDKErrorNoChange);

    // The exact comparison below covers every recorded call, so the approval has to be cleared
    // away first.
    audioSink.calls.clear();
    EXPECT_EQ(audio->BeginControlFarEndAudio(far), KRCSDK::KRCSDKErrorSuccess);
    const std::string id = std::to_string(far);
    // The mute state is the last of the three notices, so once it is there both lists have been
    // recorded too, and the whole sequence can be compared in order.
    ASSERT_TRUE(Await("muted:" + id + ":0"));
    EXPECT_EQ(audioSink.Joined(), "mics:" + id + ":mic-a*40,mic-b0 speakers:" + id + ":spk-a*60,spk-b0 muted:" + id + ":0");
    EXPECT_EQ(audio->BeginControlFarEndAudio(far), KRCSDK::KRCSDKErrorNoChange);

    // One operation on the devices of the controlled participant. With an empty notice only the
    // return value is checked.
    struct Step {
        const char *name;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
        std::string notice; // "" when nothing comes back
    };
    // The steps build on each other. Selecting mic-b moves the mark and the volume of 40 to it and
    // leaves mic-a at 0. That is why 40 is then "the same volume" and NoChange, while 255, the
    // highest value accepted, goes through. 256 is refused for microphone and speaker alike.
    const std::vector<Step> steps = {
        {"a speaker is no microphone", [&] { return audio->SelectFarEndAudioMicrophone(far, "spk-a"); },
         KRCSDK::KRCSDKErrorNoAudioDevice, ""},
        {"the microphone in use", [&] { return audio->SelectFarEndAudioMicrophone(far, "mic-a"); },
         KRCSDK::KRCSDKErrorNoChange, ""},
        {"another microphone", [&] { return audio->SelectFarEndAudioMicrophone(far, "mic-b"); },
         KRCSDK::KRCSDKErrorSuccess, "mics:" + id + ":mic-a0,mic-b*40"},
        {"volume past the range", [&] { return audio->AdjustFarEndAudioSelectedMicrophoneVolume(far, 256); },
         KRCSDK::KRCSDKErrorInvalidParameter, ""},
        {"the same volume", [&] { return audio->AdjustFarEndAudioSelectedMicrophoneVolume(far, 40); },
         KRCSDK::KRCSDKErrorNoChange, ""},
        {"a new volume", [&] { return audio->AdjustFarEndAudioSelectedMicrophoneVolume(far, 255); },
         KRCSDK::KRCSDKErrorSuccess, "mics:" + id + ":mic-a0,mic-b*255"},
        {"speaker volume past the range", [&] { return audio->AdjustFarEndAudioSelectedSpeakerVolume(far, 256); },
         KRCSDK::KRCSDKErrorInvalidParameter, ""},
        {"a new speaker volume", [&] { return audio->AdjustFarEndAudioSelectedSpeakerVolume(far, 100); },
         KRCSDK::KRCSDKErrorSuccess, "speakers:" + id + ":spk-a*100,spk-b0"},
        {"mute", [&] { return audio->MuteFarEndAudioMicrophone(far, true); }, KRCSDK::KRCSDKErrorSuccess,
         "muted:" + id + ":1"},
        {"mute again", [&] { return audio->MuteFarEndAudioMicrophone(far, true); }, KRCSDK::KRCSDKErrorNoChange, ""},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared for each step, so that the awaited notice cannot be one left over from an
        // earlier step.
        audioSink.calls.clear();
        EXPECT_EQ(s.call(), s.expected);
        if (!s.notice.empty()) {
            EXPECT_TRUE(Await(s.notice)) << audioSink.Joined();
        }
    }
    KRCSDK::FarEndAudioControllingUserDeviceInfo info;
    // The record sums up the steps above: mic-b is current, its volume is 255, and the microphone
    // is muted.
    EXPECT_EQ(audio->GetFarEndAudioControllingUserDeviceInfo(info, far), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(info.farEndUserID, far);
    EXPECT_EQ(info.currentMicrophone.deviceID, "mic-b");
    EXPECT_EQ(info.currentMicrophone.volume, 255);
    EXPECT_TRUE(info.muteState);

    EXPECT_EQ(audio->EndControlFarEndAudio(far), KRCSDK::KRCSDKErrorSuccess);
    // The first call removed the device record. Without a record the participant counts as not
    // controlled, so the second call is an invalid parameter and not NoChange.
    EXPECT_EQ(audio->EndControlFarEndAudio(far), KRCSDK::KRCSDKErrorInvalidParameter);
    // The list starts with one entry, so finding it empty shows that the call replaces the content
    // instead of appending to it.
    std::vector<KRCSDK::FarEndAudioControllingUserDeviceInfo> all(1);
    EXPECT_EQ(audio->GetAllFarEndAudioControllingUserDeviceInfo(all), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(all.empty());
    // Ending device control and giving up the right to control are separate steps. After the end
    // the right is still held; giving it up clears amIControllingAudio once the room has confirmed
    // it.
    EXPECT_EQ(audio->GiveUpFarEndAudioControl(far), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Main().ParticipantByUserId(far)->amIControllingAudio == 0; }));

    // Another participant asks for the room's audio; the answer may name any of its streams, once.
    const int asker = people[1];
    sim->Audio([&](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &out) { m.FarEndRequestsControl(asker, out); });
    ASSERT_TRUE(Await("request:" + std::to_string(asker)));
    // The low ten bits tell a participant's streams apart and the bits above identify the
    // participant. For an id of 5000, clearing the low bits gives 4096 and adding 7 gives 4103,
    // another stream of the same participant.
    const int otherStream = (asker & ~1023) | 7;
    EXPECT_EQ(audio->ApproveFarEndAudioControlRequest(otherStream), KRCSDK::KRCSDKErrorSuccess);
    // The approval used up the request although it named another stream, so there is nothing left
    // to decline.
    EXPECT_EQ(audio->DeclineFarEndAudioControlRequest(asker), KRCSDK::KRCSDKErrorInvalidParameter);
    ExpectNoViolations();
}

// A far-end device id is never written to the log: the select lines give its length, or nothing for an empty id.
TEST_F(AudioOverSession, SelectLinesGiveTheDeviceIdsLengthOnly) {
    PairAudio();
    // The level applies beyond this test, so it is remembered here and put back at the end.
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    const std::string far = std::to_string(people[0]);
    struct Row {
        std::function<KRCSDKError()> call;
        std::string line;
    };
    // The expected lengths are those of the ids passed in: "mic-secret-1" has 12 characters and
    // "spk-secret" has 10. For the empty id the length text is missing altogether, not written as
    // 0.
    const std::vector<Row> rows = {
        {[&] { return audio->SelectFarEndAudioMicrophone(people[0], "mic-secret-1"); },
         "SelectFarEndAudioMicrophone farEndUserID = " + far + ", deviceID =  length:12 "},
        {[&] { return audio->SelectFarEndAudioSpeaker(people[0], "spk-secret"); },
         "SelectFarEndAudioSpeaker farEndUserID = " + far + ", deviceID =  length:10 "},
        {[&] { return audio->SelectFarEndAudioSpeaker(people[0], ""); },
         "SelectFarEndAudioSpeaker farEndUserID = " + far + ", deviceID =  "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line);
        logging::ScopedLogCapture log;
        // No device record is held for the participant: refused, but the line is written first.
        EXPECT_EQ(row.call(), KRCSDK::KRCSDKErrorInvalidParameter);
        std::vector<std::string> lines;
        // Other lines may be written during the call, so only those that mention a device id are
        // kept. Exactly one is expected, which also rules out a second line giving the id
        // elsewhere.
        for (const auto &line : log.Lines())
            if (line.text.find("deviceID =") != std::string::npos) lines.push_back(line.text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(row.line), std::string::npos) << lines[0];
        // Both non-empty ids contain this word, so finding it would mean that part of an id had
        // been written out.
        EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
        // Compares the end of the line, including its trailing space, so text added after the
        // length would fail the test.
        EXPECT_EQ(lines[0].substr(lines[0].size() - row.line.size()), row.line) << "nothing after the length";
    }
    logging::SetMinLogLevel(oldLevel);
    ExpectNoViolations();
}

// The room's other far-end control notices reach the application with the participant they are about (and, when
// another takes the control over, who holds it now).
TEST_F(AudioOverSession, FarEndControlNoticesReachTheSink) {
    PairAudio();
    using Control = pb::FarEndAudioControlReq;
    const int far = people[0];
    const int holder = people[1];
    // The names come from the room's own list and are sent back in the notices, so the expected
    // texts hold whatever names the simulated room gave out.
    const std::string name = Main().ParticipantByUserId(far)->name.str();
    const std::string holderName = Main().ParticipantByUserId(holder)->name.str();
    const std::string id = std::to_string(far);
    struct Row {
        Control::AudioControlType type;
        std::string heard;
    };
    // Three kinds carry the participant's name to the sink and three carry the id alone. Each
    // expected text has its own beginning, so the rows cannot satisfy one another and the recorded
    // calls need no clearing in between.
    const Row rows[] = {
        {Control::DECLINE, "declined:" + id + ":" + name},
        {Control::GIVE_UP, "gaveUp:" + id + ":" + name},
        {Control::TAKE_OVER, "takenOver:" + id + ":" + name + ":" + std::to_string(holder) + ":" + holderName},
        {Control::APPROVE_BY_OTHERS, "approvedByOthers:" + id},
        {Control::DECLINE_BY_OTHERS, "declinedByOthers:" + id},
        {Control::UNMUTE_DISABLED_BY_HOST, "unmuteDisabled:" + id},
    };
    for (const Row &row : rows) {
        pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_FAR_END_AUDIO_CONTROL);
        pb::FarEndAudioControlNOT *control = n.mutable_far_end_audio_control();
        control->set_type(row.type);
        control->set_remote_user_id(far);
        control->set_remote_user_name(name);
        // The controlling user is filled in for a take-over alone; the sink calls of the other
        // kinds have no place for it.
        if (row.type == Control::TAKE_OVER) {
            control->set_remote_audio_controlling_user_id(holder);
            control->set_remote_audio_controlling_user_name(holderName);
        }
        sim->PushMeetingNotification(n);
        EXPECT_TRUE(Await(row.heard)) << row.heard << ": " << audioSink.Joined();
    }
    ExpectNoViolations();
}

namespace {
// Like Devices, but for the stored records: a star marks a selected device, a colon any other, and
// a final "a" means that the volume can be adjusted. A selected m2 at 70 that can be adjusted
// reads "m2*70a", an unselected m1 at 0 reads "m1:0".
std::string Stored(const std::vector<KRC::KRCFarEndAudioDeviceInfo> &list) {
    std::string out;
    for (const auto &d : list)
        out += (out.empty() ? "" : ",") + d.deviceID.str() + (d.isSelected ? "*" : ":") + std::to_string(d.volume) +
               (d.volumeCanAdjust ? "a" : "");
    return out;
}
// The selection mark is left alone, so a star in a stored list has been set by the merge and not
// by the notice.
KRC::KRCFarEndAudioDeviceInfo Dev(const char *id, int volume = 0, int adjustable = 0) {
    KRC::KRCFarEndAudioDeviceInfo d;
    d.deviceID = id;
    d.deviceName = std::string("name of ") + id;
    d.volume = volume;
    d.volumeCanAdjust = adjustable;
    return d;
}
} // namespace

// The device notices of a controlled participant merged into its record: a list replaces the stored one and marks
// the current device; a current-device notice moves the mark; a volume notice changes one volume. Notices for a
// participant whose devices the room does not control change nothing.
TEST_F(AudioOverSession, DeviceNoticesMergeIntoTheRecord) {
    PairAudio();
    const int far = people[0];
    // The record is created directly, without the request and approval of the previous tests. Its
    // existence is what makes the notices below acceptable.
    Context().AddFarEndAudioControllingUserDeviceInfo(far);
    using T = KRC::KRCFarEndAudioControlNotiType;
    // Builds a notice with every part filled in, whatever its type, so the steps also show that a
    // type changes only its own part. A CurMicChanged notice, for example, comes with an empty
    // microphone list, and the stored list survives it.
    auto notice = [&](T type, std::vector<KRC::KRCFarEndAudioDeviceInfo> mics, KRC::KRCFarEndAudioDeviceInfo cur) {
        KRC::KRCFarEndAudioControlDeviceInfo n;
        n.type = type;
        n.farEndUserID = far | 3; // another stream of the same participant
        n.muteState = 1;
        n.microphones = std::move(mics);
        n.speakers = {Dev("s1")};
        n.currentMicrophone = cur;
        n.currentSpeaker = Dev("s1", 20, 1);
        return n;
    };
    struct Step {
        const char *name;
        KRC::KRCFarEndAudioControlDeviceInfo notice;
        const char *mics;     // the stored microphones after it
        const char *selected; // the stored selected microphone's id and volume
    };
    // The steps work on one record in turn. Moving the selection to m3 resets m2 from 70 to 0 and
    // takes away its "a". The volume notice for m1 leaves the mark on m3, yet the separately
    // stored selected microphone becomes m1 at 33. So the mark in the list and the selected
    // microphone can name different devices.
    const std::vector<Step> steps = {
        {"initial devices", notice(KRC::KRCFarEndAudioControlNotiTypeInitDeviceInfo, {Dev("m1"), Dev("m2"), Dev("m3")},
                                   Dev("m2", 70, 1)),
         "m1:0,m2*70a,m3:0", "m2:70"},
        {"the selection moves on", notice(KRC::KRCFarEndAudioControlNotiTypeCurMicChanged, {}, Dev("m3", 50, 1)),
         "m1:0,m2:0,m3*50a", "m3:50"},
        {"volume of a device not in use", notice(KRC::KRCFarEndAudioControlNotiTypeCurMicVolumeChanged, {}, Dev("m1", 33)),
         "m1:33,m2:0,m3*50a", "m1:33"},
        {"a list with one id twice marks the first", notice(KRC::KRCFarEndAudioControlNotiTypeMicListChanged,
                                                            {Dev("d"), Dev("d")}, Dev("d", 9)),
         "d*9,d:0", "d:9"},
        {"a current-device notice marks both", notice(KRC::KRCFarEndAudioControlNotiTypeCurMicChanged, {}, Dev("d", 4)),
         "d*4,d*4", "d:4"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        PostDeviceNotice(s.notice);
        // Read again after every notice, since r is a copy and would not show later merges. The
        // record is found under `far` although the notices name another stream.
        const KRC::KRCFarEndAudioControllingUserDeviceInfo r = Context().GetFarEndAudioControllingUserDeviceInfo(far);
        EXPECT_EQ(Stored(r.microphones), s.mics);
        EXPECT_EQ(r.selectedMicrophone.deviceID.str() + ":" + std::to_string(r.selectedMicrophone.volume), s.selected);
        EXPECT_EQ(r.muteState, 1);
    }
    // The speakers are merged in the same way: the list gives s1 without mark or volume, and the
    // current speaker adds the mark, the volume of 20 and the adjustable flag.
    EXPECT_EQ(Stored(Context().GetFarEndAudioControllingUserDeviceInfo(far).speakers), "s1*20a");

    // A sink that has gone is reported under the update that called it.
    auto *core = dynamic_cast<KRC::KRCAudioHelper *>(session->GetServiceInterface(KRC::kAudioHelperName));
    ASSERT_NE(core, nullptr);
    // Overrides nothing, so it stands only for a registered sink whose owner has released it.
    struct GoneSink : KRC::IKRCAudioHelperSink {};
    const struct {
        KRC::KRCFarEndAudioControlNotiType type;
        const char *line;
    } gone[] = {
        {KRC::KRCFarEndAudioControlNotiTypeCurMicChanged,
         "UpdateFEACCurrentMicrophone] Unsafe Call: 1 of m_sinks(expired) call OnFEACMicListChangedNotification("},
        {KRC::KRCFarEndAudioControlNotiTypeCurMicVolumeChanged,
         "UpdateFEACCurrentMicrophoneVolume] Unsafe Call: 1 of m_sinks(expired) call OnFEACMicListChangedNotification("},
        {KRC::KRCFarEndAudioControlNotiTypeMicListChanged,
         "UpdateFEACMicrophoneList] Unsafe Call: 1 of m_sinks(expired) call OnFEACMicListChangedNotification("},
    };
    // Each round adds a sink and drops the last reference to it before the notice. The helper does
    // not keep the sink alive, so it finds it expired and names the calling update in the log.
    for (const auto &g : gone) {
        SCOPED_TRACE(g.line);
        auto sink = std::make_shared<GoneSink>();
        core->AddSink(sink);
        sink.reset();
        // All three lines report the same sink call, so the log is emptied before each notice to
        // keep the rounds apart.
        log.Clear();
        PostDeviceNotice(notice(g.type, {Dev("d")}, Dev("d", 4)));
        EXPECT_TRUE(log.Contains(g.line));
    }

    // After the end of control the room's notices for the participant are refused.
    Context().DeleteFarEndAudioControllingUserDeviceInfo(far);
    log.Clear();
    audioSink.calls.clear();
    PostDeviceNotice(notice(KRC::KRCFarEndAudioControlNotiTypeCurMicMuteStatusChanged, {}, Dev("m1")));
    EXPECT_TRUE(log.Contains("Not my controlling user's device info! "));
    EXPECT_TRUE(audioSink.calls.empty());
    // Asking for a record that is not held gives one with user id 0, which is how a caller can
    // tell.
    EXPECT_EQ(Context().GetFarEndAudioControllingUserDeviceInfo(far).userID, 0);
}

// The room's control of far-end devices ends when the room goes silent, with every pending request; a silent mode
// that ends changes nothing.
TEST_F(AudioOverSession, SilentModeEndsFarEndControl) {
    PairAudio();
    const int far = people[0], asker = people[1];
    // Two different things are prepared: control that the room holds over `far`, and a request by
    // `asker` that waits for the room's answer. Silent mode has to end both.
    Context().AddFarEndAudioControllingUserDeviceInfo(far);
    sim->Audio([&](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &out) { m.FarEndRequestsControl(asker, out); });
    ASSERT_TRUE(Await("request:" + std::to_string(asker)));
    const size_t before = sim->OwnRequests().size();
    // Setting 0 comes first to show that the value matters and not the mere call: the record is
    // still there afterwards.
    Context().SetInSilentMode(0);
    EXPECT_EQ(Context().GetAllFarEndAudioControllingUserDeviceInfo().size(), 1u);
    Context().SetInSilentMode(1);
    EXPECT_TRUE(Context().GetAllFarEndAudioControllingUserDeviceInfo().empty());
    pb::MeetingRequestProto sent;
    // Removing the record locally is not enough, as the far end has to learn that control is over.
    // The count was taken before both silent mode calls, and the newest request must be the end of
    // control for `far`.
    ASSERT_TRUE(Received(before, pb::MeetingRequestProto::MT_FAR_END_AUDIO_CONTROL, sent));
    EXPECT_EQ(sent.far_end_audio_control().control_type(), pb::FarEndAudioControlReq::END_CONTROL);
    EXPECT_EQ(sent.far_end_audio_control().remote_user_id(), far);
    // The pending request is probed by trying to answer it. An invalid parameter is the same
    // answer as for a request that never existed.
    EXPECT_EQ(audio->ApproveFarEndAudioControlRequest(asker), KRCSDK::KRCSDKErrorInvalidParameter);
    ExpectNoViolations();
}

// The end of the meeting's data ends the room's control of every participant and forgets the pending requests, as
// silent mode does, without a line of the helper's own; the video and share helpers, which keep
// nothing of the meeting, write nothing there either.
TEST_F(AudioOverSession, MeetingDataCleanupEndsFarEndControlQuietly) {
    PairAudio();
    // Both helpers are fetched before the cleanup so that they exist when it runs. Otherwise the
    // missing log lines would prove nothing about them.
    ASSERT_NE(service->GetMeetingVideoHelper(), nullptr);
    ASSERT_NE(service->GetMeetingShareHelper(), nullptr);
    const int far = people[0], asker = people[1];
    Context().AddFarEndAudioControllingUserDeviceInfo(far);
    sim->Audio([&](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &out) { m.FarEndRequestsControl(asker, out); });
    ASSERT_TRUE(Await("request:" + std::to_string(asker)));
    const size_t before = sim->OwnRequests().size();
    {
        // The capture covers the cleanup call and nothing else. The braces end it before the
        // checks that follow.
        logging::ScopedLogCapture log;
        service->CleanupMeetingData();
        for (const char *helper : {"CMeetingAudioHelper", "CMeetingVideoHelper", "CMeetingShareHelper"})
            EXPECT_FALSE(log.Contains(std::string("CleanupMeetingData ") + helper)) << helper;
    }
    EXPECT_TRUE(Context().GetAllFarEndAudioControllingUserDeviceInfo().empty());
    pb::MeetingRequestProto sent;
    // As with silent mode, the far end is told that control has ended, and the request awaiting an
    // answer can no longer be approved.
    ASSERT_TRUE(Received(before, pb::MeetingRequestProto::MT_FAR_END_AUDIO_CONTROL, sent));
    EXPECT_EQ(sent.far_end_audio_control().control_type(), pb::FarEndAudioControlReq::END_CONTROL);
    EXPECT_EQ(sent.far_end_audio_control().remote_user_id(), far);
    EXPECT_EQ(audio->ApproveFarEndAudioControlRequest(asker), KRCSDK::KRCSDKErrorInvalidParameter);
    ExpectNoViolations();
}

// After a participant-list change a pending request stays only while its participant is still in the main session.
TEST_F(AudioOverSession, ParticipantListChangeDropsRequestsOfThoseWhoLeftTheMainSession) {
    PairAudio();
    for (int asker : people)
        sim->Audio([&](roomsim::RoomAudioModel &m, roomsim::DeviceOutcome &out) { m.FarEndRequestsControl(asker, out); });
    // The requests are made in the order of the list, so the arrival of the last one is taken to
    // mean that both are pending.
    ASSERT_TRUE(Await("request:" + std::to_string(people[1])));
    KRC::KRCWebinarBOUserInfo inBreakout;
    // Status 2 puts this participant outside the main session, while the default info given to the
    // other one leaves that participant inside it. Both now have breakout info, so its status
    // decides and not its presence.
    inBreakout.userStatus = KRC::KRCWebinarBOUserStatus(2);
    Main().ParticipantByUserId(people[1])->webinarBOUserInfo = inBreakout;
    KRC::KRCWebinarBOUserInfo inMain;
    Main().ParticipantByUserId(people[0])->webinarBOUserInfo = inMain;
    // The fields above were written directly into the list. This notification carries no value;
    // its name alone prompts the helper to go through its pending requests again.
    KRC::KRCNotification changed("kvoCurrentConfPListChanged");
    session->GetNotificationCenter()->PostNotification(&changed);
    // Declining serves as the probe: refused for the participant whose request was dropped,
    // accepted for the one whose request was kept.
    EXPECT_EQ(audio->DeclineFarEndAudioControlRequest(people[1]), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(audio->DeclineFarEndAudioControlRequest(people[0]), KRCSDK::KRCSDKErrorSuccess);
    // The answer travels to the room, so it is polled for. The refused decline sent none, and the
    // newest answer must therefore name people[0].
    ASSERT_TRUE(RunUntil([&] {
        return FromRoom<bool>([](const auto &m) { return !m.answers.empty(); });
    }));
    EXPECT_EQ(FromRoom<std::string>([](const auto &m) { return m.answers.back(); }),
              "decline:" + std::to_string(people[0]));
    ExpectNoViolations();
}

// The meeting context's change notifications as the application's sinks receive them: values other than 1 are
// false, an audio type outside the known ones is none, and a name that only begins like an observed one or a payload
// of another type reaches no sink. A sink may deregister itself during a call without disturbing the others.
TEST_F(AudioOverSession, ChangeNotificationsReachTheSinksConverted) {
    PairAudio();
    // Deregisters itself inside the first call it receives. It is a local object, and by the time
    // it goes out of scope the helper no longer has it registered.
    struct Leaving : KRCSDK::IMeetingAudioHelperSink {
        KRCSDK::IMeetingAudioHelper *helper = nullptr;
        int calls = 0;
        void OnUpdateMyAudioStatus(const KRCSDK::AudioStatus &) override {
            ++calls;
            helper->DeregisterSink(this);
        }
    } leaving;
    leaving.helper = audio;
    // PairAudio registered the recording sink first. Taking it out and adding it again puts it
    // behind the leaving one, so it is the sink that would be skipped if a removal during the
    // round disturbed the order.
    audio->DeregisterSink(&audioSink);
    audio->RegisterSink(&leaving);
    audio->RegisterSink(&audioSink);
    auto post = [&](KRC::KRCNotification &n) { session->GetNotificationCenter()->PostNotification(&n); };
    KRC::KRCAudioStatus odd;
    // Type 7 comes out as 0. The two other values are converted differently: a mute value of 3
    // arrives as muted, while the entry value of 2 further down arrives as false.
    odd.audioType = KRC::KRCAudioType(7);
    odd.muted = 3;
    KRC::KRCKVONotification<KRC::KRCAudioStatus> status("kvoAudioStatus");
    status.SetNewValue(odd);
    KRC::KRCKVONotification<int> entry("kvoOnEntryMuted");
    entry.SetNewValue(2);
    KRC::KRCKVONotification<int> wrongType("kvoAudioStatus");
    wrongType.SetNewValue(1);
    KRC::KRCKVONotification<KRC::KRCAudioStatus> longerName("kvoAudioStatusX");
    longerName.SetNewValue(odd);
    audioSink.calls.clear();
    // Five notifications are posted and three reach the sink. The wrong payload under the right
    // name and the right payload under a longer name are both passed over. The status is posted
    // again at the end to show that the recording sink still works after them.
    for (KRC::KRCNotification *n : std::vector<KRC::KRCNotification *>{&status, &entry, &wrongType, &longerName, &status})
        post(*n);
    EXPECT_EQ(audioSink.Joined(), "me:0:1 entry:0 me:0:1");
    // The second status post no longer reaches the sink that left during the first.
    EXPECT_EQ(leaving.calls, 1);
}
