// The public video and virtual-background helpers of a room paired over the room session with the simulated room:
// each call as the room receives it, the room's notice back through the core helper and the contexts to the
// application's sink, and the refusals of the precondition checks (nothing reaches the room then).

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/StatusRecords.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "PublicOverSession.h"
#include "RoomShareModel.h"
#include "RoomVideoModel.h"
#include "ServiceComponents/ClosedCaptionHelper.h"
#include "ServiceComponents/CloudWhiteboardHelper.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"
#include "ServiceComponents/MeetingVideoHelper.h"
#include "ServiceComponents/RecordingHelper.h"
#include "ServiceComponents/VirtualBackgroundHelper.h"
#include "Util/KRCMeetingItem.h"

using namespace meetingtest;
using KRCSDK::KRCSDKError;

namespace {

// Turns each callback into one short text record, so a test can wait for an exact record with
// Has() or compare a whole run. A record keeps only the fields the tests look at: the room's own
// video is recorded by isSending, another user's by hasSource.
class VideoSink : public KRCSDK::IMeetingVideoHelperSink, public sessiontest::CallRecorder {
public:
    void OnUpdateMyVideoNotification(const KRCSDK::VideoStatus &s) override { Add("myVideo:" + B(s.isSending)); }
    void OnMuteUserVideoNotification(int userID, const KRCSDK::VideoStatus &s) override {
        Add("userVideo:" + std::to_string(userID) + ":" + B(s.hasSource));
    }
    void OnVideoRequestUnmuteByhostNotification(int userID) override { Add("askStart:" + std::to_string(userID)); }
    void OnUpdateScreenStatusForPinNotification(const std::vector<KRCSDK::ScreenStatusForPin> &screens,
                                                int warning) override {
        // Records how many screens were reported, not their contents: a notice with two screens
        // and warning 0 becomes pins:2:0.
        Add("pins:" + std::to_string(screens.size()) + ":" + std::to_string(warning));
    }
    void OnSpotlightStatusNotification(const KRCSDK::SpotlightStatus &s) override {
        Add("spotlight:" + B(s.isInSpotlightMode) + ":" + std::to_string(s.spotlightedUserIDs.size()));
    }
    void OnCanAttendeesStartVideoNotification(bool can) override { Add("attendees:" + B(can)); }
    void OnMyVideoSettingsNotification(const KRCSDK::MyVideoSettings &s) override { Add("mySettings:" + Text(s)); }
    void OnMeetingVideoSettingsNotification(const KRCSDK::MeetingVideoSettings &s) override {
        Add("meetingSettings:" + s.meetingItem.meetingNumber + ":" + Text(s.settings));
    }
    // touch-up on and strength, low light on, automatic and value
    static std::string Text(const KRCSDK::MyVideoSettings &s) {
        // Flags and numbers run together without separators, so 135,1070 reads as touch-up on with
        // strength 35, then low light on, not automatic, value 70.
        return B(s.touchUp.enable) + std::to_string(s.touchUp.faceBeautyStrength) + "," + B(s.lowLight.enable) +
               B(s.lowLight.isAuto) + std::to_string(s.lowLight.value);
    }
};

// Uses the same recording scheme for the background callbacks. The options record has the feature
// flag first and blur second, so options:1:0 means that backgrounds are offered without blur; a
// list is recorded by its size alone.
class BackgroundSink : public KRCSDK::IVirtualBackgroundHelperSink, public sessiontest::CallRecorder {
public:
    void OnUpdateVirtualBackgroundOptions(const KRCSDK::VirtualBackgroundOptions &o) override {
        Add("options:" + B(o.isFeatureOn) + ":" + B(o.isSupportBlur));
    }
    void OnUpdateVirtualBackgroundList(const std::vector<KRCSDK::VirtualBackgroundItem> &items) override {
        Add("list:" + std::to_string(items.size()));
    }
    void OnUpdateSelectedVirtualBackgroundID(const std::string &id) override { Add("selected:" + id); }
    void OnUpdateIsEnableGreenScreen(bool on) override { Add("green:" + B(on)); }
    void OnUpdateVirtualBackgroundDetecting(bool on) override { Add("detecting:" + B(on)); }
    void OnUpdateVirtualBackgroundDetectResult(int32_t result) override { Add("detect:" + std::to_string(result)); }
    void OnDownloadVirtualBackgroundImageResult(const std::string &path, uint32_t result) override {
        Add("downloaded:" + path + ":" + std::to_string(result));
    }
    void OnUpdateIsImmersiveCutOut(bool on) override { Add("immersive:" + B(on)); }
};

// Holds both ends of the exchange: the public helpers under test, the core helper and contexts
// behind them, and the simulated room from the base class. PairVideo must run first in a test,
// since it fills the helper pointers and registers the sinks. The sinks are registered by address
// and are members of the fixture.
class VideoOverSession : public PublicOverSession {
protected:
    // Brings up a paired room and looks up the helpers. In a meeting the base class does the whole
    // pairing; outside one, the session is handed to the current controller here and the service
    // is created afterwards for the room id. Both branches have to leave session and service set,
    // because the lookups below use them.
    void PairVideo(bool inMeeting) {
        if (inMeeting) {
            PairPublic();
        } else {
            Pair({}, false);
            ASSERT_NE(SessionController::Current(), nullptr);
            SessionController::Current()->session = session.get();
            service = KRCSDK::CMeetingService::CreateHelper(kRoomId);
        }
        video = service->GetMeetingVideoHelper();
        background = service->GetVirtualBackgroundHelper();
        ASSERT_NE(video, nullptr);
        ASSERT_NE(background, nullptr);
        video->RegisterSink(&videoSink);
        background->RegisterSink(&backgroundSink);
        // The core helper is found by name and comes back as a general interface, so the cast is
        // checked. Tests ask it directly whether a user is pinned or whether a screen can be.
        core = dynamic_cast<KRC::IKRCVideoHelper *>(session->GetServiceInterface("KRCVideo"));
        ASSERT_NE(core, nullptr);
    }
    KRC::KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }
    KRC::IKRCParticipantList &CurrentList() {
        auto *participants =
            dynamic_cast<KRC::IKRCParticipantHelper *>(session->GetServiceInterface(KRC::kParticipantHelperName));
        // The shared pointer from lock() ends with this statement, so the reference relies on the
        // session's own hold on the list. Callers fetch the list again for each look instead of
        // keeping it.
        return *participants->GetCurrentExpectInBackstageParticipantList().lock();
    }
    // Participants join the room's meeting; runs until the session's list has them all.
    std::vector<int> Join(int count) {
        // The simulator knows the ids at once, while the session learns of the participants from
        // the room's messages. Waiting here lets a test use an id in a public call straight away;
        // without it a pin could be refused because the user is still unknown.
        const std::vector<int> ids = sim->JoinParticipants(count);
        EXPECT_TRUE(RunUntil([&] {
            for (const int id : ids)
                if (!CurrentList().ParticipantByUserId(id)) return false;
            return true;
        })) << "the participants reached the session";
        return ids;
    }
    // The call's result; with an event, the request the room received after it, else that nothing reached the room.
    void ExpectCall(const std::function<KRCSDKError()> &call, KRCSDKError expected, int event = -1,
                    const std::function<bool(const pb::KaloPresenceMessage &)> &sent = nullptr) {
        // Taken before the call, so a request that arrives while the call is still running counts
        // as new.
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(call(), expected);
        if (event < 0) {
            // A missing request cannot be waited for, so the requests since the count was taken
            // are gathered up to a marker, and that stretch must be empty. Whether this path is
            // taken depends on the event argument, not on the expected result.
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
            return;
        }
        ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; }));
        // The newest request is examined, not the first one since the call, so this helper suits
        // operations that send a single request.
        const roomsim::Frame frame = sim->OwnRequests().back();
        // Meeting requests and room-level requests have their own event enums, and either kind is
        // accepted here. The predicate settles which one was meant, because it reads the fields of
        // one kind only.
        EXPECT_TRUE(frame.IsMeetingRequest(event) || frame.IsPtRequest(event)) << "event " << event;
        if (sent) {
            EXPECT_TRUE(sent(frame.envelope));
        }
    }
    // Changes the simulated room's video model. The list notice is built after the change, so it
    // carries the new state; with pushList false the model changes without telling the session.
    void PushVideo(const std::function<void(roomsim::RoomVideoModel &)> &change, bool pushList) {
        sim->Video([&](roomsim::RoomVideoModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            change(m);
            if (pushList) pushes.push_back(roomsim::Wrap(m.ListNotification()));
        });
    }

    // These pointers are borrowed and stay null until PairVideo has run; the objects belong to the
    // service and the session.
    KRCSDK::IMeetingVideoHelper *video = nullptr;
    KRCSDK::IVirtualBackgroundHelper *background = nullptr;
    KRC::IKRCVideoHelper *core = nullptr;
    VideoSink videoSink;
    BackgroundSink backgroundSink;
};

// Sets the type only. The caller has to fill the payload field that belongs to that type, for
// instance meeting_screen_status_for_pin for MT_UPDATE_SCREEN_STATUS_FOR_PIN.
pb::MeetingNotificationProto Notice(pb::MeetingRequestProto::MeetingEvent type) {
    pb::MeetingNotificationProto n;
    n.set_type(type);
    return n;
}

} // namespace

// The room's own video: stopped and started through the room, whose notice reaches the context and the sink; a
// request for the state the video is already in, or with the camera off in hardware, never leaves the SDK. The
// request's status is, by field number, 1 has a source and 2 receiving (both on), 3 sending (the wanted state).
TEST_F(VideoOverSession, OwnVideoStopsAndStartsThroughTheRoom) {
    PairVideo(true);
    // Compares the serialized status rather than its getters, so a flag written explicitly as
    // false differs from a flag left out. The expected strings are built with a length of 6
    // because the first one ends in a zero byte, which a plain C string would lose.
    const auto statusIs = [](const std::string &wire) {
        return [wire](const pb::KaloPresenceMessage &m) {
            return m.meeting_request().update_my_video().status().SerializeAsString() == wire;
        };
    };
    ASSERT_TRUE(RunUntil([&] { return Context().GetVideoStatus().sending == 1; })) << "the snapshot's video is on";
    // The argument means stop: while the video is on, false asks for what already holds and is
    // refused, and true sends a request with sending 0. After the stop the two results swap.
    ExpectCall([&] { return video->UpdateMyVideo(false); }, KRCSDK::KRCSDKErrorNoChange);
    ExpectCall([&] { return video->UpdateMyVideo(true); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO, statusIs(std::string("\x08\x01\x10\x01\x18\x00", 6)));
    // Success only tells that the request went out. The state follows when the room's notice comes
    // back, so the context is read after the sink has its record.
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("myVideo:0"); })) << videoSink.Joined();
    EXPECT_EQ(Context().GetVideoStatus().sending, 0);
    ExpectCall([&] { return video->UpdateMyVideo(true); }, KRCSDK::KRCSDKErrorNoChange);
    ExpectCall([&] { return video->UpdateMyVideo(false); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO, statusIs(std::string("\x08\x01\x10\x01\x18\x01", 6)));
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("myVideo:1"); })) << videoSink.Joined();

    // The video is on again at this point, so true would be a real change and would normally go
    // out; the refusal has to come from the disabled camera.
    session->GetRawPreMeetingContext()->m_HardwareStatus.isCameraDisabled = 1;
    ExpectCall([&] { return video->UpdateMyVideo(true); }, KRCSDK::KRCSDKErrorCannotUpdateMyVideo);
    ExpectNoViolations();
}

// A participant's video flags as the room writes them, by field number (1 has a source, 2 receiving, 3 sending),
// reach the session's list each under its own name.
TEST_F(VideoOverSession, ParticipantVideoFlagsKeepTheirNames) {
    PairVideo(true);
    const int id = Join(1).front();
    struct FlagsCase {
        const char *name;
        std::string wire;
        int sending, receiving;
    };
    // Each case differs from the one before it (the room's participants start sending only).
    const std::vector<FlagsCase> cases = {
        {"receiving only", std::string("\x08\x01\x10\x01", 4), 0, 1},
        {"both", std::string("\x08\x01\x10\x01\x18\x01", 6), 1, 1},
        {"sending only", std::string("\x08\x01\x18\x01", 4), 1, 0},
    };
    for (const FlagsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed from bytes instead of set through the generated accessors: two swapped flag names
        // would cancel out if the test wrote and the session read through the same names, while
        // field numbers fix the meaning.
        pb::MeetingVideoStatus status;
        ASSERT_TRUE(status.ParseFromString(c.wire));
        ASSERT_TRUE(sim->UpdateParticipant(id, [&](pb::MeetingUserItem &u) { *u.mutable_video_status() = status; }));
        const KRC::KRCParticipant *p = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            // Looked up afresh on each pass, since an update may replace the stored participant;
            // the pointer lives outside the lambda so that the failure message can print the last
            // flags seen. In the last case the receiving flag is absent from the message and must
            // fall back to 0 from the 1 of the case before.
            p = CurrentList().ParticipantByUserId(id);
            return p && p->videoStatus.has_value() && p->videoStatus.Get().sending == c.sending &&
                   p->videoStatus.Get().receiving == c.receiving;
        })) << (p && p->videoStatus.has_value() ? "sending " + std::to_string(p->videoStatus.Get().sending) +
                                                      ", receiving " + std::to_string(p->videoStatus.Get().receiving)
                                                : std::string("no video status"));
    }
    ExpectNoViolations();
}

// Pins and spotlight: the refusals of the checks against the room's state, then the calls that pass, as the room
// receives them, and the room's pin and spotlight notices back at the sink.
TEST_F(VideoOverSession, PinAndSpotlightChecksAndRequests) {
    PairVideo(true);
    const std::vector<int> ids = Join(1);
    ASSERT_EQ(ids.size(), 1u);
    const int user = ids.front();
    // Works out to 30720001: 30000 above the low ten bits and 1 in them. It stands for a person
    // who never joined, so lookups in the participant list must miss.
    const int stranger = (30000 << 10) | 1;

    struct Case {
        const char *name;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
        int event;
        std::function<bool(const pb::KaloPresenceMessage &)> sent;
    };
    // These rows must run before any pin, spotlight or attendee notice is pushed, because several
    // depend on what the room has not reported yet. Join(1) makes two people, the room and one
    // participant, which is too few for a spotlight. The last two rows succeed and carry an event,
    // so a request is expected from them.
    const std::vector<Case> refusals = {
        {"mute an invalid user id", [&] { return video->MuteUserVideo(0, true); }, KRCSDK::KRCSDKErrorInvalidParameter,
         -1, nullptr},
        {"pin before the room reported its screens", [&] { return video->PinUserOnScreen(user, 0); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1, nullptr},
        {"add a pin for a user who is not there", [&] { return video->AddPinUserOnScreen(stranger, 0); },
         KRCSDK::KRCSDKErrorFailed, -1, nullptr},
        {"unpin a user who is not pinned", [&] { return video->UnpinUserFromAllScreens(user); },
         KRCSDK::KRCSDKErrorNoChange, -1, nullptr},
        {"attendees' permission before the room ever reported it",
         [&] { return video->AllowAttendeesStartVideo(true); }, KRCSDK::KRCSDKErrorFailed, -1, nullptr},
        {"spotlight with two participants in the meeting", [&] { return video->SpotlightUser(user); },
         KRCSDK::KRCSDKErrorNotEnoughParticipants, -1, nullptr},
        {"cancel a spotlight nobody has", [&] { return video->CancelSpotlightUser(user); }, KRCSDK::KRCSDKErrorNoChange,
         -1, nullptr},
        {"remove all spotlights with none", [&] { return video->RemoveAllSpotlightUsers(); },
         KRCSDK::KRCSDKErrorNoChange, -1, nullptr},
        {"mute a participant's video", [&] { return video->MuteUserVideo(user, true); }, KRCSDK::KRCSDKErrorSuccess,
         pb::MeetingRequestProto::MT_MUTE_USER_VIDEO,
         [&](const pb::KaloPresenceMessage &m) {
             return m.meeting_request().mute_user_video().user_id() == user &&
                    m.meeting_request().mute_user_video().mute();
         }},
        {"answer the host's request", [&] { return video->AnswerHostRequestUnmuteVideo(true); },
         KRCSDK::KRCSDKErrorSuccess, pb::MeetingRequestProto::MT_VIDEO_REQUEST_UNMUTE_BYHOST,
         [](const pb::KaloPresenceMessage &m) { return m.meeting_request().answer_host_unmute_video().accept(); }},
    };
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.name);
        ExpectCall(c.call, c.expected, c.event, c.sent);
    }

    // The room reports its screens: screen 0 can be pinned, screen 1 cannot.
    auto pins = Notice(pb::MeetingRequestProto::MT_UPDATE_SCREEN_STATUS_FOR_PIN);
    // The pointer leads into the notice and is used again further down to add a pinned user. The
    // message therefore has to stay in scope, and its second sending repeats both screens.
    auto *screen0 = pins.mutable_meeting_screen_status_for_pin()->add_pin_status_list();
    screen0->set_screen_index(pb::FIRST_SCREEN);
    screen0->set_can_be_pinned(true);
    auto *screen1 = pins.mutable_meeting_screen_status_for_pin()->add_pin_status_list();
    screen1->set_screen_index(pb::SECOND_SCREEN);
    screen1->set_can_be_pinned(false);
    // The 5 does not arrive as it stands: the record awaited below ends in warning 0.
    pins.mutable_meeting_screen_status_for_pin()->set_warning_type(5);
    sim->PushMeetingNotification(pins);
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("pins:2:0"); })) << videoSink.Joined();
    ASSERT_EQ(Context().GetPinStatusOfScreens().size(), 2u);

    // Two different refusals follow: index 1 is a reported screen marked as not pinnable, while
    // index 2 lies past the two screens in the list, which makes the parameter itself invalid.
    ExpectCall([&] { return video->PinUserOnScreen(user, 1); }, KRCSDK::KRCSDKErrorScreenCannotBePinned);
    ExpectCall([&] { return video->PinUserOnScreen(user, 2); }, KRCSDK::KRCSDKErrorInvalidParameter);
    // Someone who is not a normal participant of the meeting cannot be pinned; a producer not even as a view-only user.
    {
        // The flags are set directly on the participant held by the session's list, without a
        // message from the room. The copy is written back after each case, so a refusal comes from
        // that case's flags alone and the successful pin after the block starts from an ordinary
        // participant.
        KRC::KRCParticipant &participant = *CurrentList().ParticipantByUserId(user);
        const KRC::KRCParticipant kept = participant;
        const struct {
            const char *name;
            std::function<void(KRC::KRCParticipant &)> make;
        } notNormal[] = {
            {"in silent mode", [](KRC::KRCParticipant &p) { p.isInSilentMode = 1; }},
            {"left the meeting", [](KRC::KRCParticipant &p) { p.hasLeft = 1; }},
            {"excluded beside the left-meeting flag", [](KRC::KRCParticipant &p) { p.userFlagBeforePronouns = 1; }},
            {"the meeting assistant", [](KRC::KRCParticipant &p) { p.isVirtualAssistant = 1; }},
            {"a view-only producer",
             [](KRC::KRCParticipant &p) {
                 p.isPSLProducer = 1;
                 p.isViewOnlyUser = 1;
             }},
        };
        for (const auto &c : notNormal) {
            SCOPED_TRACE(c.name);
            c.make(participant);
            ExpectCall([&] { return video->PinUserOnScreen(user, 0); }, KRCSDK::KRCSDKErrorUserCannotBePinned);
            participant = kept;
        }
    }
    ExpectCall([&] { return video->PinUserOnScreen(user, 0); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_PIN_VIDEO_ON_SCREEN,
               [&](const pb::KaloPresenceMessage &m) {
                   const auto &p = m.meeting_request().pin_video_on_screen();
                   // has_screen tells a screen that was really written from the enum's default
                   // value, which the getter would return for an unset field as well.
                   return p.action() == pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_PIN && p.user_id() == user &&
                          p.has_screen() && p.screen() == pb::FIRST_SCREEN;
               });

    // The room pins the user on another of its streams: the same person counts as pinned.
    screen0->add_pinned_user_ids(user + 3);
    sim->PushMeetingNotification(pins);
    ASSERT_TRUE(RunUntil([&] { return core->IsUserPinnedOnScreen(user, 0) == 1; }));
    EXPECT_EQ(core->IsUserPinnedOnScreen(user + 1024, 0), 0) << "another person";
    // With the user pinned, the two pin calls part ways: PinUserOnScreen finds its wish already
    // met, while AddPinUserOnScreen asks for a pin on a screen that has one and gets the multi-pin
    // refusal.
    ExpectCall([&] { return video->PinUserOnScreen(user, 0); }, KRCSDK::KRCSDKErrorNoChange);
    ExpectCall([&] { return video->AddPinUserOnScreen(user, 0); }, KRCSDK::KRCSDKErrorMultiPinNotAllowed);
    ExpectCall([&] { return video->UnpinUserFromAllScreens(user); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_PIN_VIDEO_ON_SCREEN,
               [&](const pb::KaloPresenceMessage &m) {
                   const auto &p = m.meeting_request().pin_video_on_screen();
                   // The cancel names no screen, in keeping with an operation that covers all of
                   // them.
                   return p.action() == pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_CANCEL && !p.has_screen();
               });

    // The room spotlights the user: the sink hears of it and a cancel now goes out with its flag.
    pb::MeetingNotificationProto spotlight;
    // Two users are put in the spotlight so that the mode stays on after one is taken out: the
    // records go from spotlight:1:2 to spotlight:1:1. The notice is built inside the callback,
    // where the model is at hand, and pushed after it returns.
    sim->Sharing([&](roomsim::RoomShareModel &room) {
        room.layout.spotlighted = {user, stranger};
        spotlight = room.layout.SpotlightNotice();
    });
    sim->PushMeetingNotification(spotlight);
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("spotlight:1:2"); })) << videoSink.Joined();
    EXPECT_TRUE(Context().GetMeetingInfo().spotlightStatus.has_value()) << "kept in the meeting information too";
    ExpectCall([&] { return video->CancelSpotlightUser(user); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_SET_SPOTLIGHT,
               [&](const pb::KaloPresenceMessage &m) {
                   const auto &s = m.meeting_request().set_spotlight();
                   return s.action() == pb::SetSpotlightREQ::SPOTLIGHT_ACTION_REMOVE_SPOTLIGHT && s.cancel() &&
                          s.user_id() == user;
               });
    // The room takes the user out of its spotlight and says so before all spotlights are removed.
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("spotlight:1:1"); })) << videoSink.Joined();
    // Uses the same event as the single cancel and is told apart by the absent user id and the
    // absent cancel flag.
    ExpectCall([&] { return video->RemoveAllSpotlightUsers(); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_SET_SPOTLIGHT,
               [](const pb::KaloPresenceMessage &m) {
                   const auto &s = m.meeting_request().set_spotlight();
                   return !s.has_user_id() && !s.has_cancel();
               });

    // The attendees' permission once reported.
    auto attendees = Notice(pb::MeetingRequestProto::MT_ALLOW_ATTENDEES_START_VIDEO);
    // The room has to report a value first: the same call failed in the table above while the
    // permission was unknown. With false reported, true is a change and goes out.
    attendees.mutable_allow_attendees_start_video()->set_can_attendees_start_video(false);
    sim->PushMeetingNotification(attendees);
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("attendees:0"); })) << videoSink.Joined();
    ExpectCall([&] { return video->AllowAttendeesStartVideo(true); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_ALLOW_ATTENDEES_START_VIDEO);
    ExpectNoViolations();
}

// Hiding the room's own video: refused while the room cannot hide it (a view-only meeting) and when it already is as
// asked; the support question is asked through the public operation, so it writes its own line inside the check.
TEST_F(VideoOverSession, OwnVideoHiddenOnlyWhereTheRoomSupportsIt) {
    PairVideo(true);
    KRC::KRCPreMeetingContext &pre = *session->GetRawPreMeetingContext();
    // Three pieces of state are prepared: the room's support for hiding, the visible option in the
    // screen layout, and the current setting as not hidden. Layout and settings are read, changed
    // in one field and written back, so their other fields keep what they had.
    pre.SetSupportsHideSelfViewInMeeting();
    KRC::KRCScreenLayoutStatus layout = Context().GetScreenLayoutStatus();
    layout.isMyScreenVideoOptionVisible = 1;
    Context().SetScreenLayoutStatus(layout);
    KRC::KRCGenericSettings generic = pre.GetGenericSettings();
    generic.isMyVideoHidden = 0;
    pre.SetGenericSettings(generic);
    // Starts as the opposite of the expected answer, so an output parameter left untouched would
    // be noticed; it is set to true before the second question for the same reason.
    bool support = false;
    ASSERT_EQ(video->IsSupportSetMyVideoHidden(support), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(support);

    ExpectCall([&] { return video->SetMyVideoHidden(false); }, KRCSDK::KRCSDKErrorNoChange);
    {
        // Opened around one call, so the line must come from the support check inside
        // SetMyVideoHidden and not from the direct question asked earlier. The doubled blank and
        // the closing blank belong to the expected text.
        logging::ScopedLogCapture log;
        ExpectCall([&] { return video->SetMyVideoHidden(true); }, KRCSDK::KRCSDKErrorSuccess,
                   pb::PTRequestProto::PT_GENERIC_SETTINGS,
                   [](const pb::KaloPresenceMessage &m) { return m.pt_request().pt_settings().is_my_video_hidden(); });
        EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: IsSupportSetMyVideoHidden  support:1 "));
    }
    KRC::KRCMeetingInfo info = Context().GetMeetingInfo();
    // Only the view-only flag changes. With the other conditions still in favour of hiding, the
    // answer turns to false and the call that passed above is refused.
    info.isViewOnly = 1;
    Context().SetMeetingInfo(info);
    support = true;
    EXPECT_EQ(video->IsSupportSetMyVideoHidden(support), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(support);
    ExpectCall([&] { return video->SetMyVideoHidden(true); }, KRCSDK::KRCSDKErrorNotSupported);
}

// Outside a meeting: the room's list from the snapshot turns the feature on; the preview and its background go
// through the room's room-level requests; the refusals of the feature, the meeting and the parameters; a list the
// room withdraws turns the feature off.
TEST_F(VideoOverSession, VirtualBackgroundPreviewOutsideAMeeting) {
    PairVideo(false);
    // The concrete class is used for IsFeatureOn and for OnDownloadingFinished, which is called by
    // hand further down.
    auto *helper = dynamic_cast<KRCSDK::CVirtualBackgroundHelper *>(background);
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(RunUntil([&] { return helper->IsFeatureOn(); })) << "the snapshot's list";
    {
        // This is a reference into the context, kept within a block of its own because the notices
        // pushed later change the list.
        const auto &items = session->GetRawPreMeetingContext()->GetVirtualBackgroundList();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[1].name.str(), "Beach");
        EXPECT_EQ(items[1].smallImageURL.str(), "https://images.example.invalid/vb-beach-small.jpg")
            << "the snapshot's items whole";
        EXPECT_EQ(items[1].isDownloadedOnKR, 1);
    }

    // Outside a meeting the preview travels as a room-level request. The event id must be absent,
    // since the preview is not tied to a scheduled meeting.
    ExpectCall([&] { return background->PreviewVirtualBackground(true); }, KRCSDK::KRCSDKErrorSuccess,
               pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_PREVIEW,
               [](const pb::KaloPresenceMessage &m) {
                   const auto &p = m.pt_request().virtual_background_preview();
                   return p.show() && p.preview_type() == pb::VirtualBackgroundPreviewREQ::VIRTUAL_BACKGROUND &&
                          !p.has_event_id();
               });
    // The absent fields matter as much as the id: a selection must not also ask for a new
    // detection or touch the green screen.
    ExpectCall([&] { return background->SelectVirtualBackground("vb-beach"); }, KRCSDK::KRCSDKErrorSuccess,
               pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_UPDATE,
               [](const pb::KaloPresenceMessage &m) {
                   const auto &u = m.pt_request().virtual_background_update();
                   return u.image_id() == "vb-beach" && !u.has_redetect() && !u.has_green_screen();
               });
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("selected:vb-beach"); })) << backgroundSink.Joined();
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetSelectedVirtualBackgroundID().str(), "vb-beach");

    struct Case {
        const char *name;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
    };
    // Each row is expected to stay inside the SDK, which ExpectCall checks when it gets no event.
    // The two download rows leave out one argument each, so both parameters are tested on their
    // own.
    const std::vector<Case> refusals = {
        {"refresh the list outside a meeting",
         [&] { return background->NotifyKRRefreshVirtualBackgroundListInMeeting(); }, KRCSDK::KRCSDKErrorNotInMeeting},
        {"download without an image", [&] { return background->DownloadVirtualBackgroundImage("", "/tmp/vb.jpg"); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"download without a file",
         [&] { return background->DownloadVirtualBackgroundImage("https://x.invalid/a", ""); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"redetect with smart backgrounds and the green screen off",
         [&] { return background->RedetectVirtualBackground(); }, KRCSDK::KRCSDKErrorNotSupported},
    };
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.name);
        ExpectCall(c.call, c.expected);
    }
    // The log comes from the base class and is not limited to one call, unlike the captures opened
    // inside a block. The refused download above was given this address, so its line is the one
    // that could have shown it.
    EXPECT_FALSE(log.Contains("https://x.invalid")) << "image addresses are logged by their length";

    // A started download is answered once, to this helper's sinks, whoever else hears of the completion.
    log.Clear();
    ASSERT_EQ(background->DownloadVirtualBackgroundImage("https://x.invalid/a", "/tmp/vb.jpg"),
              KRCSDK::KRCSDKErrorSuccess);
    std::string requestID;
    bool started = false;
    // The call returns only a result code, so the request id is read from the log line that
    // announces it: rfind with position 0 tests for a prefix, and the rest of the line is the id.
    // The lengths in the other line are those of the arguments, 19 characters for the address and
    // 11 for /tmp/vb.jpg.
    for (const auto &line : log.Lines()) {
        if (line.text ==
            "KRC_THIRDPARTY_SDK: DownloadVirtualBackgroundImage  imgUrl: length:19, localFilePath: length:11")
            started = true;
        const std::string head = "KRC_THIRDPARTY_SDK: DownloadVirtualBackgroundImage , emit reqID:";
        if (line.text.rfind(head, 0) == 0) requestID = line.text.substr(head.size());
    }
    EXPECT_TRUE(started) << "the line ends with the path's length";
    backgroundSink.calls.clear();
    // Completions are fed in by hand: a foreign id, the real one, and the real one again. Just the
    // second may reach the sink, because a foreign id is ignored and an id is answered once; the
    // result 7 is passed through unchanged.
    helper->OnDownloadingFinished(Pmx::CStringT<char>(requestID + "-other"), Pmx::CStringT<char>("/tmp/x"), 1);
    helper->OnDownloadingFinished(Pmx::CStringT<char>(requestID), Pmx::CStringT<char>("/tmp/vb.jpg"), 7);
    helper->OnDownloadingFinished(Pmx::CStringT<char>(requestID), Pmx::CStringT<char>("/tmp/vb.jpg"), 7);
    EXPECT_EQ(backgroundSink.calls, std::vector<std::string>{"downloaded:/tmp/vb.jpg:7"});
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: OnDownloadingFinished  found my requestID:" + requestID));
    EXPECT_EQ(log.Count("found my requestID:"), 1u);

    // The web locks the setting: no selection outside a meeting.
    backgroundSink.calls.clear();
    // The lock travels with the list notice, so a new list:3 record is the sign that the session
    // has taken it in. A selection made earlier could still be judged by the old options.
    PushVideo([](roomsim::RoomVideoModel &m) { m.options.set_is_setting_locked_on_web(true); }, true);
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("list:3"); })) << backgroundSink.Joined();
    ExpectCall([&] { return background->SelectVirtualBackground("vb-office"); },
               KRCSDK::KRCSDKErrorVirtualBackgroundUnavailable);

    // The room withdraws its list: the feature is off, the sinks hear of the empty list.
    backgroundSink.calls.clear();
    PushVideo([](roomsim::RoomVideoModel &m) { m.offersBackgrounds = false; }, true);
    // Both records are awaited, since options and list arrive in separate callbacks. Afterwards
    // the refusal for vb-office changes from unavailable to not supported: the whole feature is
    // gone, not only the right to choose.
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("options:0:0") && backgroundSink.Has("list:0"); }))
        << backgroundSink.Joined();
    EXPECT_FALSE(helper->IsFeatureOn());
    ExpectCall([&] { return background->PreviewVirtualBackground(true); }, KRCSDK::KRCSDKErrorNotSupported);
    ExpectCall([&] { return background->SelectVirtualBackground("vb-office"); }, KRCSDK::KRCSDKErrorNotSupported);
    ExpectNoViolations();
}

// In a meeting: selection, refresh and the selection rules of the room's options.
TEST_F(VideoOverSession, VirtualBackgroundInAMeeting) {
    PairVideo(true);
    auto *helper = dynamic_cast<KRCSDK::CVirtualBackgroundHelper *>(background);
    ASSERT_TRUE(RunUntil([&] { return helper->IsFeatureOn(); }));

    // The same public call as outside a meeting, but here it must leave as a meeting request, with
    // the update read from the meeting envelope.
    ExpectCall([&] { return background->SelectVirtualBackground("vb-office"); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE,
               [](const pb::KaloPresenceMessage &m) {
                   const auto &u = m.meeting_request().virtual_background_update();
                   return u.image_id() == "vb-office" && !u.has_redetect();
               });
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("selected:vb-office"); })) << backgroundSink.Joined();
    // Read without waiting: the detect result has to be at the sink by the time the selection is.
    EXPECT_TRUE(backgroundSink.Has("detect:0")) << "the room's detect result";
    // The preview that worked outside a meeting is refused here although the feature is on.
    ExpectCall([&] { return background->PreviewVirtualBackground(true); },
               KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting);

    // Without clearing, a list:3 recorded earlier could satisfy the wait below and hide a missing
    // answer.
    backgroundSink.calls.clear();
    // The refresh has no event of its own: it is a background update with the view_opened flag
    // set, which the room's model counts and the end of the test reads as 1.
    ExpectCall(
        [&] { return background->NotifyKRRefreshVirtualBackgroundListInMeeting(); }, KRCSDK::KRCSDKErrorSuccess,
        pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE,
        [](const pb::KaloPresenceMessage &m) { return m.meeting_request().virtual_background_update().view_opened(); });
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("list:3"); })) << "the room answers with its list";

    // The web forces a background and the room has no blur: an empty id and the blur are refused.
    backgroundSink.calls.clear();
    // All the options change in one notice. The lock is among them to show that it does not count
    // here: outside a meeting it refused a selection, while vb-beach below still passes.
    PushVideo(
        [](roomsim::RoomVideoModel &m) {
            m.options.set_is_force_enabled_on_web(true);
            m.options.set_is_support_blur(false);
            m.options.set_is_setting_locked_on_web(true); // applies outside meetings only
        },
        true);
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("options:1:0"); })) << backgroundSink.Joined();
    ExpectCall([&] { return background->SelectVirtualBackground(""); }, KRCSDK::KRCSDKErrorEmptyVirtualBackgroundID);
    ExpectCall([&] { return background->SelectVirtualBackground(roomsim::RoomVideoModel::kBlurID); },
               KRCSDK::KRCSDKErrorVirtualBackgroundBlurNotSupported);
    ExpectCall([&] { return background->SelectVirtualBackground("vb-beach"); }, KRCSDK::KRCSDKErrorSuccess,
               pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE);
    // Looks at the room's side: the two refused selections left no trace, and the accepted ones
    // are stored in order, with a prefix that marks them as made in a meeting.
    sim->InspectVideo([](const roomsim::RoomVideoModel &m) {
        EXPECT_EQ(m.selections, (std::vector<std::string>{"meeting:vb-office", "meeting:vb-beach"}));
        EXPECT_EQ(m.viewOpenedCount, 1);
    });
    ExpectNoViolations();
}

// What the core keeps of the room's pin notices: a notice naming only screen 2 grows the stored list with a default
// screen 1 and keeps screen 0; a whiteboard device's notice touches only that device's screen; a background update
// that carries only the detection changes only the detection.
TEST_F(VideoOverSession, StoredScreensAndBackgroundStateFollowTheRoom) {
    PairVideo(true);
    // Builds a notice with a single screen. The flag picks the type and the payload field
    // together, and the two must match, since a whiteboard device's screen travels in a field of
    // its own.
    const auto pinNotice = [](bool krw, pb::MeetingScreen screen, bool canBePinned) {
        auto n = Notice(krw ? pb::MeetingRequestProto::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN
                            : pb::MeetingRequestProto::MT_UPDATE_SCREEN_STATUS_FOR_PIN);
        auto *status = krw ? n.mutable_krw_meeting_screen_status_for_pin() : n.mutable_meeting_screen_status_for_pin();
        auto *entry = status->add_pin_status_list();
        entry->set_screen_index(screen);
        entry->set_can_be_pinned(canBePinned);
        return n;
    };
    sim->PushMeetingNotification(pinNotice(false, pb::FIRST_SCREEN, true));
    ASSERT_TRUE(RunUntil([&] { return Context().GetPinStatusOfScreens().size() == 1; }));
    // Index 2 needs a list of three, so the size jumps from 1 to 3 and position 1 has to be filled
    // without any report from the room.
    sim->PushMeetingNotification(pinNotice(false, pb::THIRD_SCREEN, true));
    ASSERT_TRUE(RunUntil([&] { return Context().GetPinStatusOfScreens().size() == 3; }));
    {
        const auto &screens = Context().GetPinStatusOfScreens();
        EXPECT_EQ(screens[0].screenIndex, 0);
        EXPECT_EQ(screens[0].canBePinned, 1) << "screen 0 kept";
        // The filler keeps index -1 and an unknown reason, which sets it apart from a screen the
        // room has described.
        EXPECT_EQ(screens[1].screenIndex, -1);
        EXPECT_EQ(screens[1].canNotPinShareReason, KRC::KRCCanNotPinShareReasonUnknown);
        EXPECT_EQ(screens[2].screenIndex, 2);
    }
    // 3 is one past the last stored screen, and -1 is the very index the filler carries, so a
    // lookup by stored index would find an entry for it. Both must be answered with 0.
    EXPECT_EQ(core->CanScreenBePinned(3), 0);
    EXPECT_EQ(core->CanScreenBePinned(-1), 0);

    videoSink.calls.clear();
    sim->PushMeetingNotification(pinNotice(true, pb::FIRST_SCREEN, true));
    // The sink gets one screen while the context keeps three: the device's screen is stored apart,
    // and the room's screen 0 stays unmarked although the notice used the same index.
    ASSERT_TRUE(RunUntil([&] { return videoSink.Has("pins:1:0"); })) << videoSink.Joined();
    EXPECT_EQ(Context().GetKRWPinStatusOfScreen().isKRW, 1);
    EXPECT_EQ(Context().GetPinStatusOfScreens().size(), 3u) << "the room's screens as they were";
    EXPECT_EQ(Context().GetPinStatusOfScreens()[0].isKRW, 0);

    // Only the detection: the selection and the green screen stay, and only the detection reaches the sink.
    backgroundSink.calls.clear();
    pb::MeetingNotificationProto detecting = Notice(pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE);
    // No other payload field is set, so a handler that copied the whole message would overwrite
    // the selection and the green screen with defaults.
    detecting.mutable_virtual_bkg_update()->set_is_detecting(true);
    sim->PushMeetingNotification(detecting);
    ASSERT_TRUE(RunUntil([&] { return backgroundSink.Has("detecting:1"); })) << backgroundSink.Joined();
    // A record that should not exist cannot be awaited, so the room's outstanding answers are let
    // through first; after that the joined text must be exactly this one record.
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_EQ(backgroundSink.Joined(), "detecting:1");
    ExpectNoViolations();
}

// The settings of the room's own video outside a meeting: the range, the web's permission, the lock and a repeat are
// refused before anything is sent; the previews need a meeting only for a meeting alert.
TEST_F(VideoOverSession, OwnVideoSettingsAndPreviewsOutsideAMeeting) {
    PairVideo(false);
    auto *pre = session->GetRawPreMeetingContext();
    // The base state is touch-up on at strength 40 with the web's permission. The two variants
    // differ from it in one field each, so a refusal can be traced to the lock or to the missing
    // permission.
    KRC::KRCMyVideoSettings settings;
    settings.allowUserEnhanceAppearance = 1;
    settings.isFaceBeautyEnabled = 1;
    settings.faceBeautyStrength = 40;
    pre->SetMyVideoSettings(settings);
    KRC::KRCMyVideoSettings locked = settings;
    locked.isLocked = 1;
    KRC::KRCMyVideoSettings barred = settings;
    barred.allowUserEnhanceAppearance = 0;
    const auto touchUp = [](bool enable, int strength) { return KRCSDK::MyVideoTouchUpSettings{enable, strength}; };

    struct Case {
        const char *name;
        const KRC::KRCMyVideoSettings *stored;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
        int event; // -1: nothing reaches the room
    };
    // A default item matches none of the room's scheduled meetings. It serves the refused rows and
    // the successful camera preview alike, which shows that the camera preview does not depend on
    // the meeting.
    const KRCSDK::MeetingItem unknownMeeting{};
    // The values are chosen around the checks: 101 is just past the limit, -1 just below zero, and
    // 40 repeats the stored strength. The locked row uses that same 40, so it would report no
    // change if the repeat test came first.
    const std::vector<Case> cases = {
        {"strength above 100", &settings, [&] { return video->SetMyVideoTouchUp(touchUp(true, 101)); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"negative strength", &settings, [&] { return video->SetMyVideoTouchUp(touchUp(true, -1)); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"the web does not let the room enhance", &barred, [&] { return video->SetMyVideoTouchUp(touchUp(true, 50)); },
         KRCSDK::KRCSDKErrorNotSupported, -1},
        {"locked outside a meeting, before the repeat test", &locked,
         [&] { return video->SetMyVideoTouchUp(touchUp(true, 40)); }, KRCSDK::KRCSDKErrorSettingNotChangeable, -1},
        {"the settings in force", &settings, [&] { return video->SetMyVideoTouchUp(touchUp(true, 40)); },
         KRCSDK::KRCSDKErrorNoChange, -1},
        {"low light out of range", &settings,
         [&] {
             return video->SetMyVideoLowLight(KRCSDK::MyVideoLowLightSettings{true, false, 101});
         },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"a meeting the room does not have", &settings,
         [&] { return video->FetchMyMeetingVideoSettings(unknownMeeting); }, KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"a meeting alert without the meeting", &settings,
         [&] { return video->ShowVideoPreview(true, KRCSDK::PreviewVideoTypeMeetingAlert, unknownMeeting); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"an unknown preview", &settings,
         [&] { return video->ShowVideoPreview(true, static_cast<KRCSDK::PreviewVideoType>(3), unknownMeeting); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"the camera settings preview", &settings,
         [&] { return video->ShowVideoPreview(true, KRCSDK::PreviewVideoTypeCameraSettings, unknownMeeting); },
         KRCSDK::KRCSDKErrorSuccess, pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_PREVIEW},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each row, so no row depends on the settings left by the one before it.
        pre->SetMyVideoSettings(*c.stored);
        ExpectCall(c.call, c.expected, c.event);
    }
    ExpectNoViolations();
}

// The video settings of one of the room's scheduled meetings: a touch-up or low-light change reaches the room as the
// change for that meeting's event followed by the order to apply it; the room's settings for a meeting, its own
// video settings and its immersive cut-out reach the sinks.
TEST_F(VideoOverSession, MeetingVideoSettingsReachTheRoomAndBack) {
    PairVideo(false);
    using V = pb::MeetingVideoSettingsREQ;
    auto *pre = session->GetRawPreMeetingContext();
    KRC::KRCMyVideoSettings allowed;
    allowed.allowUserEnhanceAppearance = 1;
    allowed.showInMeetingAlert = 1;
    pre->SetMyVideoSettings(allowed);
    ASSERT_FALSE(pre->GetMeetingList().meetingItems.empty());
    const KRC::KRCMeetingItem &booked = pre->GetMeetingList().meetingItems[0];
    // The requests and the notice below name the meeting by this event id, so a changed snapshot
    // is caught here and not as a puzzling mismatch later.
    ASSERT_EQ(booked.eventID.str(), "evt-1");
    const KRCSDK::MeetingItem item = KRCSDK::FromKRCMeetingItem(kRoomId, booked);

    // Collects the meeting video requests received so far, in order and as copies. The list only
    // grows, so a size taken before a call is the index of the first request that the call causes.
    auto sent = [&] {
        std::vector<pb::MeetingVideoSettingsREQ> out;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.IsPtRequest(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING))
                out.push_back(f.envelope.pt_request().meeting_video_settings());
        return out;
    };
    // Pairs an operation with a predicate for the settings in the first of its two requests; the
    // second request is the same for both operations and is checked in the loop.
    struct Row {
        const char *operation;
        std::function<KRCSDKError()> call;
        std::function<bool(const pb::MyVideoSettings &)> carries;
    };
    const Row rows[] = {
        {"SetMyMeetingVideoTouchUp",
         [&] {
             return video->SetMyMeetingVideoTouchUp(item, KRCSDK::MyVideoTouchUpSettings{true, 35});
         },
         [](const pb::MyVideoSettings &v) { return v.is_face_beauty_enabled() && v.face_beauty_strength() == 35; }},
        {"SetMyMeetingVideoLowLight",
         [&] {
             return video->SetMyMeetingVideoLowLight(item, KRCSDK::MyVideoLowLightSettings{true, false, 70});
         },
         [](const pb::MyVideoSettings &v) {
             // The low-light change must not carry a touch-up strength, because a field present
             // here could overwrite the value sent by the row before it.
             return v.is_adjust_low_light_enabled() && !v.is_auto_adjust_low_light() &&
                    v.adjust_low_light_value() == 70 && !v.has_face_beauty_strength();
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.operation);
        // ExpectCall is not used because it looks at the newest request only, while each operation
        // here sends two. The change sits at this index and the order to apply it at the next, so
        // the sequence is checked as well as the contents.
        const size_t before = sent().size();
        ASSERT_EQ(row.call(), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(RunUntil([&] { return sent().size() >= before + 2; })) << "the change and the order to apply it";
        const auto requests = sent();
        EXPECT_EQ(requests[before].action(), V::SET_VIDEO_APPEARANCE);
        EXPECT_EQ(requests[before].event_id(), "evt-1");
        EXPECT_TRUE(row.carries(requests[before].my_video_settings()));
        EXPECT_EQ(requests[before + 1].action(), V::APPLY_VIDEO_SETTING);
        EXPECT_EQ(requests[before + 1].event_id(), "evt-1");
    }
    EXPECT_EQ(video->SetMyMeetingVideoTouchUp(KRCSDK::MeetingItem{}, KRCSDK::MyVideoTouchUpSettings{true, 35}),
              KRCSDK::KRCSDKErrorInvalidParameter)
        << "a meeting the room does not have";

    pb::MyVideoSettings settings;
    settings.set_is_face_beauty_enabled(true);
    settings.set_face_beauty_strength(35);
    settings.set_is_adjust_low_light_enabled(true);
    settings.set_is_auto_adjust_low_light(false);
    settings.set_adjust_low_light_value(70);
    settings.set_allow_user_enhance_appearance(true);
    settings.set_show_in_meeting_alert(true);
    settings.set_is_locked(false);
    pb::PTNotificationProto forMeeting;
    forMeeting.set_type(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING);
    // The notice names the meeting by its event id, while the awaited record shows the number
    // 111222333, so the number has to be found through the room's meeting list on the way to the
    // sink.
    forMeeting.mutable_meeting_video_settings()->set_event_id("evt-1");
    *forMeeting.mutable_meeting_video_settings()->mutable_my_video_settings() = settings;
    sim->PushPtNotification(forMeeting);
    EXPECT_TRUE(RunUntil([&] { return videoSink.Has("meetingSettings:111222333:135,1070"); })) << videoSink.Joined();

    // Starts from the simulator's own device information and replaces just the video settings, so
    // the notice stays complete in its other parts.
    pb::PTNotificationProto devices;
    devices.set_type(pb::PTRequestProto::PT_GET_DEVICE_INFO);
    *devices.mutable_device_update()->mutable_infos() = sim->MediaDevices();
    // The strength goes from 35 to 20 so that the awaited record, 120,1070, cannot be confused
    // with the settings sent for the meeting.
    settings.set_face_beauty_strength(20);
    *devices.mutable_device_update()->mutable_infos()->mutable_my_video_settings() = settings;
    sim->PushPtNotification(devices);
    EXPECT_TRUE(RunUntil([&] { return videoSink.Has("mySettings:120,1070"); })) << videoSink.Joined();

    pb::PTNotificationProto cutOut;
    cutOut.set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_UPDATE);
    // The cut-out arrives in a background update that sets no other field, through the room-level
    // notice because no meeting is running.
    cutOut.mutable_virtual_bkg_update()->set_is_immersive_cut_out(true);
    sim->PushPtNotification(cutOut);
    EXPECT_TRUE(RunUntil([&] { return backgroundSink.Has("immersive:1"); })) << backgroundSink.Joined();
    ExpectNoViolations();
}

// Which scheduled meetings have meeting video settings: an event by its own flag, any other by its number's length.
TEST(MeetingVideoSettings, MeetingsWithVideoSettings) {
    // With type 0 and no join address the number decides, and the limit depends on its form:
    // digits pass at 9 characters but not at 8, letters pass at 5 but not at 4. With type 1 or a
    // join address, a single character is enough. In the type 2 row the flag refuses a number that
    // would pass by its length.
    struct Case {
        const char *number;
        int itemType;
        const char *joinURL;
        int eventVideoUnsupported;
        bool supported;
    } cases[] = {
        {"12345678", 0, "", 0, false},
        {"123456789", 0, "", 0, true},
        {"abcde", 0, "", 0, true},
        {"abcd", 0, "", 0, false},
        {"1", 1, "", 0, true},
        {"123456789", 2, "", 1, false},
        {"1", 0, "https://events.example.invalid/j", 0, true},
    };
    for (const Case &c : cases) {
        KRC::KRCMeetingItem item;
        item.meetingNumber = c.number;
        item.meetingItemType = static_cast<KRC::KRCKaloMeetingItemType>(c.itemType);
        item.roDoruEventJoinURL = c.joinURL;
        item.eventVideoUnsupported = c.eventVideoUnsupported;
        EXPECT_EQ(KRCSDK::CMeetingVideoHelper::MeetingSupportsKaloVideo(item), c.supported)
            << c.number << " type " << c.itemType;
    }
}

// A media helper of a room without a notification centre observes nothing and says so once for each name it would
// have observed, in a line that ends with the call.
TEST(VideoHelperWithoutCentre, LogsTheMissingCentreOncePerObservedName) {
    // Describes one helper class per row. The creator returns shared_ptr<void> so that unrelated
    // helper types fit in one table; the pointer still destroys the object as its real type.
    struct Case {
        const char *helper;
        std::function<std::shared_ptr<void>()> create;
        std::vector<const char *> observed;
    };
    const Case cases[] = {
        {"CMeetingVideoHelper",
         [] { return KRCSDK::CMeetingVideoHelper::CreateHelper("room-without-session"); },
         {"SpotlightStatus", "VideoStatus", "CanAttendeesStartVideo", "MyVideoSettings"}},
        {"CVirtualBackgroundHelper",
         [] { return KRCSDK::CVirtualBackgroundHelper::CreateHelper("room-without-session"); },
         {"VirtualBackgroundOptions", "VirtualBackgroundItemList", "VirtualBackgroundSelectedID",
          "VirtualBackgroundIsEnableGreen", "VirtualBackgroundIsImmersive", "VirtualBackgroundIsDetecting"}},
        {"CClosedCaptionHelper",
         [] { return KRCSDK::CClosedCaptionHelper::CreateHelper("room-without-session"); },
         {"ClosedCaptionInfo", "InterpretLanguageInfoList", "NewLTTCaptionInfo"}},
        {"CRecordingHelper",
         [] { return KRCSDK::CRecordingHelper::CreateHelper("room-without-session"); },
         {"NeedPromptStartRecordingDisclaimer", "MeetingRecordingInfo", "RecordingPermissionInfo"}},
        {"CCloudWhiteboardHelper",
         [] { return KRCSDK::CCloudWhiteboardHelper::CreateHelper("room-without-session"); },
         {"CloudWhiteboardStatus", "WhiteboardSettingsInfo"}},
    };
    for (const Case &c : cases) {
        // Opened before the helper is created, because the lines are written during creation, and
        // renewed for each row so that the counts of one helper do not include another's lines.
        logging::ScopedLogCapture log;
        // Held until the row ends, so the helper still exists while the lines are examined.
        const std::shared_ptr<void> helper = c.create();
        // Each line ends with the call, as the rest of these helpers' lines end (no closing blank).
        for (const char *kvo : c.observed) {
            // Rebuilds the call as text, for example AddObserver(KRCKVO_VideoStatus, GetWeakPtr(),
            // &CMeetingVideoHelper::OnNotificationReceived) for the first helper. The class name
            // is part of it, so a line that names another helper's handler does not match.
            const std::string call = std::string("Unsafe Call: [pCenter](nullptr) call AddObserver(KRCKVO_") + kvo +
                                     ", GetWeakPtr(), &" + c.helper + "::OnNotificationReceived)";
            const auto lines = log.Lines();
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const auto &line) {
                                        // Compares the end of the line. The size test comes first
                                        // because the subtraction would wrap around for a line
                                        // shorter than the call. Level and ending must match
                                        // together and the count must be exactly 1, so a name that
                                        // is missed or reported twice fails.
                                        return line.level == 4 && line.text.size() >= call.size() &&
                                               line.text.compare(line.text.size() - call.size(), call.size(), call) ==
                                                   0;
                                    }),
                      1)
                << c.helper << " " << kvo;
        }
    }
}
