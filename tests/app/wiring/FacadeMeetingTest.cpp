// The facade's meeting, prompt and output-overlay operations and its meeting event handlers, end to end against the
// simulated room, and one table of the operations' behaviour for a room the facade does not know.

#include <QLabel>
#include <QPushButton>

#include "FacadeTestProbe.h"
#include "IMeetingService.h"
#include "PairedRoom.h"

using namespace pairedroom;

namespace {

using Facade = KRCSDK::KRCSDKDelegate;
// The room id that the tests use for the simulated room. The table at the end sets a different id
// against it.
const QString kRoom = QStringLiteral("room-1");

using FacadeMeeting = PairedRoom;

// Follows one passcode through two joins. The first sends a wrong one and checks that it is
// dropped after a single refusal; the second sends the right one and checks that it is kept for as
// long as the meeting lasts.
TEST_F(FacadeMeeting, KeptPasscodeAnswersThePromptOnceAndARefusedOneIsLeftToTheOperator) {
    roomsim::MeetingPlayOptions play;
    play.password = "4321";
    // The simulator must know its passcode before the join, since it decides from this whether to
    // ask and whether an answer is right.
    sim->SetMeetingPlay(play);
    // The spies are attached before the join so that no signal can be missed.
    QSignalSpy asked(facade, &Facade::meetingNeedsPassword);
    QSignalSpy joined(facade, &Facade::joinedMeeting);

    // The passcode given with the join is wrong: it is sent once, then dropped and the operator is told; the window
    // withdraws from the room's prompt, which ends the attempt.
    ASSERT_EQ(facade->joinMeeting(kRoom, "987654321", "9999"), KRCSDK::KRCSDKErrorSuccess);
    // The facade holds the passcode as soon as the join call returns, before the room has asked
    // for one.
    EXPECT_EQ(FacadeProbe::keptPasscode(*facade, kRoom), "9999");
    ASSERT_TRUE(waitUntil([&] { return asked.count() > 0; }));
    EXPECT_EQ(asked.first().at(0).toString(), kRoom);
    // The second argument tells whether a passcode is wanted from the operator. The third, checked
    // next, says whether the previous one was wrong.
    EXPECT_TRUE(asked.first().at(1).toBool());
    EXPECT_TRUE(asked.first().at(2).toBool()) << "the room said the passcode was wrong";
    // Already gone by the time the operator is told. If it stayed, the next prompt would be
    // answered with the same wrong passcode again.
    EXPECT_TRUE(FacadeProbe::keptPasscode(*facade, kRoom).isEmpty());
    // The attempt ends without any further call from the test: the wait is for the window's own
    // cancel to bring the room back out of the join.
    ASSERT_TRUE(waitUntil([&] { return sim->Phase() == roomsim::MeetingPhase::NotInMeeting; }));
    EXPECT_EQ(sim->WrongPasswords(), 1) << "a refused passcode is not sent again";
    // Counts the password requests that carry the cancel flag. The room closes its prompt in
    // response, and answering that closing as well would make the count 2.
    size_t cancels = 0;
    for (const roomsim::Frame &f : sim->Requests())
        if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_CONF_NEED_PASSWORD) &&
            f.envelope.meeting_request().input_password().cancel())
            ++cancels;
    EXPECT_EQ(cancels, 1u) << "the room's closed prompt is not answered again";

    // A right passcode given with the next join gets in without asking the operator; leaving forgets it.
    asked.clear();
    ASSERT_EQ(facade->joinMeeting(kRoom, "987654321", "4321"), KRCSDK::KRCSDKErrorSuccess);
    // Gets a longer limit than the default waits, because joining involves the passcode exchange
    // as well.
    ASSERT_TRUE(waitUntil([&] { return joined.count() > 0; }, 15000));
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_IN_MEETING);
    // The signal may also arrive with the second argument false, which asks nothing of the
    // operator. The loop therefore accepts prompts of that kind and fails on those that want a
    // passcode.
    for (const QList<QVariant> &prompt : asked)
        EXPECT_FALSE(prompt.at(1).toBool()) << "the operator was asked for a passcode the facade kept";
    // Being accepted does not clear the passcode; it stays until the meeting is left, as the last
    // lines of the test confirm.
    EXPECT_EQ(FacadeProbe::keptPasscode(*facade, kRoom), "4321");
    // The simulator's counter runs across both joins, so the 1 is still the refusal from the
    // first.
    EXPECT_EQ(sim->WrongPasswords(), 1);
    QSignalSpy left(facade, &Facade::meetingLeft);
    ASSERT_EQ(facade->leaveMeeting(kRoom), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return left.count() > 0; }));
    // The room falls back to paired, not to disconnected, so it is ready for another join.
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_PAIRED_NOT_IN_MEETING);
    EXPECT_TRUE(FacadeProbe::keptPasscode(*facade, kRoom).isEmpty());
}

// The room joins a meeting whose host holds it in the waiting room: the page shows the waiting room with the media
// buttons off; the host's admission puts the page in the meeting, and the notice that the room left the waiting room,
// which follows, leaves it there.
TEST_F(FacadeMeeting, TheWaitingRoomUntilTheHostAdmitsTheRoom) {
    roomsim::MeetingPlayOptions play;
    play.waitingRoom = true;
    sim->SetMeetingPlay(play);
    // Counts two notices over the whole test: the first says the room is held, the second that it
    // is no longer held.
    QSignalSpy silent(facade, &Facade::inSilentModeNotification);
    QSignalSpy joined(facade, &Facade::joinedMeeting);
    // The page belongs to the window, and the test merely looks at it to see what the facade's
    // signals did to the display.
    KRPageWidget *page = window->GetKRPageWidget(kRoom);
    ASSERT_NE(page, nullptr);
    // The widgets are found by object name, so renaming them in the page makes the lookup return
    // null and stops the test at the assertion below.
    auto *status = page->findChild<QLabel *>(QStringLiteral("meetingStatusLabel"));
    auto *audio = page->findChild<QPushButton *>(QStringLiteral("audioButton"));
    ASSERT_TRUE(status && audio);

    ASSERT_EQ(facade->joinMeeting(kRoom, "987654321"), KRCSDK::KRCSDKErrorSuccess);
    // Asks for exactly one notice; a second one before admission would keep the wait from
    // succeeding if it arrived before the first poll.
    ASSERT_TRUE(waitUntil([&] { return silent.count() == 1; })) << "the room's notice that it waits";
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_IN_WAITING_ROOM);
    EXPECT_EQ(status->text(), PageWords::inWaitingRoom());
    EXPECT_FALSE(audio->isEnabled());

    sim->AdmitRoom();
    // Waits for both signals before looking at the state. Checking after the join alone would miss
    // the case where the later notice moves the page away from the meeting again.
    ASSERT_TRUE(waitUntil([&] { return joined.count() == 1 && silent.count() == 2; }))
        << "the joined meeting and the notice that the room left the waiting room";
    // Reads the last notice, whose payload must say that the waiting is over.
    EXPECT_FALSE(silent.last().at(1).value<KRCSDK::InSilentModeInfo>().isInSilentMode);
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_IN_MEETING);
    EXPECT_EQ(status->text(), PageWords::inMeeting());
    EXPECT_TRUE(audio->isEnabled());
}

// A display name given with the join names the room for that meeting: the join goes out first, then the name.
TEST_F(FacadeMeeting, JoinWithADisplayNameNamesTheRoomForTheMeeting) {
    // Pairing has already put requests into the simulator's record. The search starts at this
    // index so that none of them is taken for part of the join.
    const size_t before = sim->Requests().size();
    ASSERT_EQ(facade->joinMeeting(kRoom, "987654321", QString(), "Board Room East"), KRCSDK::KRCSDKErrorSuccess);
    std::string named;
    bool joinedFirst = false;
    ASSERT_TRUE(waitUntil([&] {
        // Each poll takes a fresh copy of the record, which keeps the indexes steady during the
        // loop while further requests may come in.
        const auto requests = sim->Requests();
        for (size_t i = before; i < requests.size(); ++i) {
            const auto &envelope = requests[i].envelope;
            // Skips envelopes that are no meeting request or carry no confirmation, since the name
            // travels inside the confirmation.
            if (!envelope.has_meeting_request() || !envelope.meeting_request().has_meeting_confirm()) continue;
            named = envelope.meeting_request().meeting_confirm().temp_display_name();
            // Order is read from the position. If 5 requests were there before, a name found at
            // index 5 was the first thing sent and gives false; at index 6 or later something
            // preceded it and the result is true.
            joinedFirst = i > before;
            return true;
        }
        return false;
    }));
    EXPECT_EQ(named, "Board Room East");
    EXPECT_TRUE(joinedFirst) << "the name went out before the join";
}

// An empty meeting number is turned down by the call itself, so the error signal is asserted at
// once without waiting for the room.
TEST_F(FacadeMeeting, JoinRefusedByTheSdkIsReportedAndKeepsNoPasscode) {
    QSignalSpy error(facade, &Facade::errorJoiningMeeting);
    const KRCSDK::KRCSDKError result = facade->joinMeeting(kRoom, QString(), "1111");
    EXPECT_NE(result, KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error.first().at(0).toString(), kRoom);
    // The signal must carry the same code as the return value, so a listener and the direct caller
    // learn the same reason.
    EXPECT_EQ(error.first().at(1).toInt(), int(result));
    // The passcode came with a join that never started. Keeping it would let it answer the prompt
    // of some later meeting.
    EXPECT_TRUE(FacadeProbe::keptPasscode(*facade, kRoom).isEmpty());
}

TEST_F(FacadeMeeting, ConsentPromptsReachTheFacadeAndTheirAnswersTheRoom) {
    // The prompts are shown to a room that is in a meeting, so the test starts one and waits for
    // it before creating the prompt spies.
    QSignalSpy joined(facade, &Facade::joinedMeeting);
    ASSERT_EQ(facade->startMeeting(kRoom), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return joined.count() > 0; }, 15000));

    QSignalSpy consent(facade, &Facade::consentNotification);
    QSignalSpy combined(facade, &Facade::combinedConsentNotification);
    sim->ShowConsent(pb::ConsentREQ::CONSENT_NDI);
    sim->ShowCombinedConsent(6);
    // Waits for both prompts together, which leaves the order of their arrival open.
    ASSERT_TRUE(waitUntil([&] { return consent.count() > 0 && combined.count() > 0; }));
    // A QVariant of another type would yield a default-constructed value here, so the type checks
    // below also confirm that the payload came through.
    const auto info = consent.first().at(1).value<KRCSDK::ConsentInfo>();
    const auto both = combined.first().at(1).value<KRCSDK::CombinedConsent>();
    EXPECT_EQ(info.type, KRCSDK::ConsentTypeNDI);
    EXPECT_EQ(both.consentType, 6);

    // One prompt is accepted and the other declined. With equal answers, swapped or hard-wired
    // results would go unnoticed.
    EXPECT_EQ(facade->onConsentResult(kRoom, true, info.type), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(facade->onCombinedConsentResult(kRoom, false, both.consentType), KRCSDK::KRCSDKErrorSuccess);
    // An assertion rather than an expectation, because the lines below index the first two
    // answers.
    ASSERT_TRUE(waitUntil([&] { return sim->PromptAnswers().size() >= 2; }));
    const std::vector<roomsim::PromptAnswer> answers = sim->PromptAnswers();
    // Answers are recorded in the order they were given, the consent first. The combined one reads
    // "combined:6:disagree", with the type number from the prompt handed back unchanged.
    EXPECT_EQ(answers[0].ToString(), "consent:" + std::to_string(pb::ConsentREQ::CONSENT_NDI) + ":agree");
    EXPECT_EQ(answers[1].ToString(), "combined:6:disagree");
}

TEST_F(FacadeMeeting, NameStrapPositionAndWallpaperReachTheRoom) {
    EXPECT_EQ(facade->onNameStrapPositionChanged(kRoom, KRCSDK::ProAVVideoNameStrapPositionRight),
              KRCSDK::KRCSDKErrorSuccess);
    // The success code says that the call was accepted; whether the setting arrived is read from
    // the simulator, which needs polling because the request travels separately.
    ASSERT_TRUE(
        waitUntil([&] { return sim->ProAvOverlay().name_strap_position() == pb::ProAVVideoOverlaySettings::RIGHT; }));
    KRCSDK::ProAVUnassignedBehavior wallpaper;
    wallpaper.unassignmentType = KRCSDK::ProAVUnassignedBehaviorTypeWallpaper;
    wallpaper.roomType = KRCSDK::ProAVWallpaperRoomTypeMain;
    wallpaper.wallpaperIndex = 2;
    EXPECT_EQ(facade->onWallpaperBehaviorChanged(kRoom, wallpaper), KRCSDK::KRCSDKErrorSuccess);
    // The index is the value waited for, and the behaviour type is then checked in the same state,
    // so both must have arrived together.
    ASSERT_TRUE(waitUntil([&] { return sim->ProAvUnassigned().wallpaper_index() == 2; }));
    EXPECT_EQ(sim->ProAvUnassigned().unassignment_type(), pb::ProAVUnassignedBehavior::WALLPAPER);

    KRCSDK::ProAVVideoOverlaySettings settings;
    // Goes the other way round: the facade must be able to report the position as well. The getter
    // returns false while it has nothing to give, and the position is compared only once it has
    // succeeded.
    ASSERT_TRUE(waitUntil(
        [&] { return facade->GetProAVVideoOverlaySettings(kRoom, settings) && settings.nameStrapPosition == 2; }));
}

TEST_F(FacadeMeeting, NdiFormatAndPreMeetingSwitchReachTheRoom) {
    // Pairing enabled NDI before meetings; the operator's format choices follow.
    ASSERT_TRUE(waitUntil([&] { return sim->NdiSettings().enable_pre_meeting_ndi(); }));
    // Each choice is awaited in the simulator before the next is made, so a setting that fails to
    // arrive is caught at its own line.
    EXPECT_EQ(facade->onNDIChangeResolution(kRoom, KRCSDK::NDIResolution720P), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return sim->NdiSettings().resolution() == pb::NDIUsageSettings::RESOLUTION_720p; }));
    EXPECT_EQ(facade->onNDIChangeFramerate(kRoom, KRCSDK::NDIFrameRate60FPS), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return sim->NdiSettings().frame_rate() == pb::NDIUsageSettings::FRAME_RATE_60fps; }));
    EXPECT_EQ(facade->onNDIEnablePreMeeting(kRoom, false), KRCSDK::KRCSDKErrorSuccess);
    // Means something because the switch was seen on at the start. Without that first wait, a
    // setting that had never been enabled would satisfy this one at once.
    ASSERT_TRUE(waitUntil([&] { return !sim->NdiSettings().enable_pre_meeting_ndi(); }));
}

// Every operation and event handler for a room the facade does not know: nothing reaches any room, no signal is
// emitted, and lists come back empty.
TEST_F(FacadeMeeting, OperationsForAnUnknownRoomDoNothing) {
    const QString other = QStringLiteral("no-such-room");
    // Operations that return a code or a list judge themselves. Those that return nothing report
    // true, and the signal and request checks around the loop do the judging for them.
    const struct {
        const char *name;
        std::function<bool()> call; // true when the operation reports that it did nothing
    } cases[] = {
        {"joinMeeting", [&] { return facade->joinMeeting(other, "123", "1111") != KRCSDK::KRCSDKErrorSuccess; }},
        {"leaveMeeting", [&] { return facade->leaveMeeting(other) != KRCSDK::KRCSDKErrorSuccess; }},
        {"exitMeeting", [&] { return facade->exitMeeting(other, true) != KRCSDK::KRCSDKErrorSuccess; }},
        {"startMeeting", [&] { return facade->startMeeting(other) != KRCSDK::KRCSDKErrorSuccess; }},
        {"sendPasscode", [&] { return facade->sendPasscode(other, "1111") != KRCSDK::KRCSDKErrorSuccess; }},
        {"cancelEnteringMeetingPassword",
         [&] { return facade->cancelEnteringMeetingPassword(other) != KRCSDK::KRCSDKErrorSuccess; }},
        {"setMainCameraSelection",
         [&] { return facade->setMainCameraSelection(other, KRCSDK::Device()) != KRCSDK::KRCSDKErrorSuccess; }},
        {"onNdiAssignChannel",
         [&] {
             // Assigns and then releases, because the last argument chooses between two directions
             // and neither may act for an unknown room.
             facade->onNdiAssignChannel(other, 0, KRCSDK::NDISourceTypeActiveSpeaker, 1,
                                        KRCSDK::ConfInstTypeCurrentConference, 0, true);
             facade->onNdiAssignChannel(other, 0, KRCSDK::NDISourceTypeActiveSpeaker, 1,
                                        KRCSDK::ConfInstTypeCurrentConference, 0, false);
             return true;
         }},
        {"onNDIChangeResolution",
         [&] { return facade->onNDIChangeResolution(other, KRCSDK::NDIResolution720P) != KRCSDK::KRCSDKErrorSuccess; }},
        {"onNDIChangeFramerate",
         [&] {
             return facade->onNDIChangeFramerate(other, KRCSDK::NDIFrameRate29_97FPS) != KRCSDK::KRCSDKErrorSuccess;
         }},
        {"onNDIEnablePreMeeting",
         [&] { return facade->onNDIEnablePreMeeting(other, true) != KRCSDK::KRCSDKErrorSuccess; }},
        {"listPersistentNDISources",
         [&] { return facade->listPersistentNDISources(other) != KRCSDK::KRCSDKErrorSuccess; }},
        {"ndi_configureNDISettings",
         [&] {
             facade->ndi_configureNDISettings(other);
             return true;
         }},
        {"getNDIPinnedSources",
         [&] {
             std::vector<KRCSDK::NDIPinnedSource> sources;
             facade->getNDIPinnedSources(other, sources);
             return sources.empty();
         }},
        {"getRoomNdiDeviceAry", [&] { return facade->getRoomNdiDeviceAry(other).empty(); }},
        {"ndi_getAvailableNDISources",
         [&] {
             // Not a query of the room, for any room: the caller's list stays as it was.
             std::vector<KRCSDK::NDISource> sources(1);
             // A marker value: if the call cleared, replaced or extended the list, either the size
             // or this id would differ afterwards. This entry uses the paired room on purpose, as
             // the rule holds there too.
             sources[0].sourceID = 7;
             facade->ndi_getAvailableNDISources(kRoom, sources);
             return sources.size() == 1 && sources[0].sourceID == 7;
         }},
        {"GetProAVVideoOverlaySettings",
         [&] {
             // The getter reports failure with false, which is turned round to fit the table's
             // convention.
             KRCSDK::ProAVVideoOverlaySettings settings;
             return !facade->GetProAVVideoOverlaySettings(other, settings);
         }},
        {"onNameStrapPositionChanged",
         [&] {
             return facade->onNameStrapPositionChanged(other, KRCSDK::ProAVVideoNameStrapPositionCenter) !=
                    KRCSDK::KRCSDKErrorSuccess;
         }},
        {"onWallpaperBehaviorChanged",
         [&] {
             return facade->onWallpaperBehaviorChanged(other, KRCSDK::ProAVUnassignedBehavior()) !=
                    KRCSDK::KRCSDKErrorSuccess;
         }},
        {"onConsentResult",
         [&] { return facade->onConsentResult(other, true, KRCSDK::ConsentTypeNDI) != KRCSDK::KRCSDKErrorSuccess; }},
        {"onCombinedConsentResult",
         [&] { return facade->onCombinedConsentResult(other, true, 6) != KRCSDK::KRCSDKErrorSuccess; }},
        {"onPrivacyAlertResult",
         [&] {
             return facade->onPrivacyAlertResult(other, KRCSDK::PrivacyAlertActionShow,
                                                 KRCSDK::PrivacyAlertTypeCaptions) != KRCSDK::KRCSDKErrorSuccess;
         }},
        {"onJoinedMeeting",
         [&] {
             // Handlers for meeting events must not create an entry for an id they have never
             // seen, or a stray event would leave a room behind that was never paired.
             facade->onJoinedMeeting(other);
             return !FacadeProbe::hasRoom(*facade, other);
         }},
        {"onMeetingLeft",
         [&] {
             facade->onMeetingLeft(other);
             return !FacadeProbe::hasRoom(*facade, other);
         }},
        {"onMeetingNeedsPassword",
         [&] {
             facade->onMeetingNeedsPassword(other, true, false, KRCSDK::ConfDeviceLockStatus());
             return true;
         }},
    };
    // Done before the spies and the request count are set up, so that what is still under way from
    // pairing is not blamed on the first case.
    AwaitRoomAnswers();
    QSignalSpy joined(facade, &Facade::joinedMeeting);
    QSignalSpy left(facade, &Facade::meetingLeft);
    QSignalSpy asked(facade, &Facade::meetingNeedsPassword);
    QSignalSpy refresh(facade, &Facade::refreshNDISourcesForRoom);
    QSignalSpy ndiInfo(facade, &Facade::ndiUpdateInfo);
    QSignalSpy joinError(facade, &Facade::errorJoiningMeeting);
    QSignalSpy hwioStatus(facade, &Facade::hwio_serviceStatusUpdated);
    // The baseline for the request check after the loop: requests up to this number were there
    // before any case ran.
    const size_t requests = sim->Requests().size();
    for (const auto &c : cases) {
        EXPECT_TRUE(c.call()) << c.name;
        // The spies are never cleared, so the sum must stay 0 throughout. Checking it after every
        // case makes the first failure name the operation that caused it.
        EXPECT_EQ(joined.count() + left.count() + asked.count() + refresh.count() + ndiInfo.count() +
                      joinError.count() + hwioStatus.count(),
                  0)
            << c.name;
    }
    // Requests are checked once for the whole table, since they reach the simulator with a delay
    // and could not be tied to a single case inside the loop.
    EXPECT_TRUE(RequestsBeforeMarker(requests).empty()) << "nothing reached the room";
    // The handlers for joining and leaving ran with the other id; had they touched the paired
    // room, its state would have moved.
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_PAIRED_NOT_IN_MEETING)
        << "the paired room is left as it was";
}

} // namespace
