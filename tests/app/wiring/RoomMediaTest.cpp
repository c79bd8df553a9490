// The room page's media controls: the room's own audio and video buttons, the camera and microphone dialogs, the
// share sources, spotlight, gallery-grid and overlay notices; alone, and against the simulated room paired through
// the facade.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

#include "../outputs/DeviceRecordFixture.h"
#include "../outputs/NDITableDriver.h"
#include "../outputs/SelectionDialogReader.h"
#include "PageLookup.h"
#include "PairedRoom.h"
#include "RoomAudioModel.h"
#include "RoomVideoModel.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "outputs/KRNDITableWidget.h"

using namespace pairedroom;

namespace {

using SelectionDialogReader::caption;
using SelectionDialogReader::mainCameraId;
using SelectionDialogReader::mainRows;
using SelectionDialogReader::microphoneList;
using SelectionDialogReader::multiCameraIds;
using SelectionDialogReader::multiRows;
using SelectionDialogReader::rowFor;

// A lone page in a meeting.
struct MeetingPage : LonePage {
    // The base has already built the page when this body runs, so each test that uses the struct
    // starts with the meeting joined and the media buttons in their meeting state.
    MeetingPage() { page->meetingJoined(); }
    // Looks the button up by object name and gives null when no child has that name, so a renamed
    // button shows up here at run time and not when compiling.
    QPushButton *button(const char *name) const { return page->findChild<QPushButton *>(QLatin1String(name)); }
};

} // namespace

// ---- the page alone ----

TEST(RoomMedia, AudioAndVideoButtonsSendOnlyTheOperatorsTogglesAndFollowTheRoom) {
    MeetingPage m;
    // Pointers to the page's setter and signal let the same steps run for both buttons: follow
    // plays the room's report, request is the signal that asks the room for a change.
    struct Case {
        const char *button;
        void (KRPageWidget::*follow)(bool);
        void (KRPageWidget::*request)(const QString &, bool);
    };
    for (const Case &c : {Case{"audioButton", &KRPageWidget::setAudioStatus, &KRPageWidget::changeAudioState},
                          Case{"videoButton", &KRPageWidget::setVideoStatus, &KRPageWidget::changeVideoState}}) {
        SCOPED_TRACE(c.button);
        QPushButton *button = m.button(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        // The spy is in place before the room's reports are played, so a report echoed as a
        // request would be counted.
        QSignalSpy requests(m.page, c.request);
        // Ends on true on purpose: the clicks that follow start from a checked button, so the
        // first request has to ask for false.
        for (bool on : {true, false, true}) {
            (m.page->*c.follow)(on);
            EXPECT_EQ(button->isChecked(), on);
        }
        EXPECT_EQ(requests.count(), 0) << "the room's own state is not sent back to it";
        // A click asks the room; the button keeps the room's state until the room answers.
        button->click();
        // The second click comes before any answer. The request is the opposite of the room's last
        // reported state, not of the previous click, so both clicks ask for false.
        button->click();
        EXPECT_TRUE(button->isChecked()) << "no answer yet: the room's state stays";
        (m.page->*c.follow)(false);
        EXPECT_FALSE(button->isChecked()) << "the room's answer sets it";
        button->click();
        EXPECT_FALSE(button->isChecked());
        // Two clicks while the room was on and one after it went off: false, false, true.
        ASSERT_EQ(requests.count(), 3);
        EXPECT_EQ(requests.at(0), (QList<QVariant>{QStringLiteral("room-9"), false}));
        EXPECT_EQ(requests.at(1), (QList<QVariant>{QStringLiteral("room-9"), false})) << "asked again, not flipped";
        EXPECT_EQ(requests.at(2), (QList<QVariant>{QStringLiteral("room-9"), true}));
    }
    // In the waiting room the room takes no media requests: the buttons are there but disabled.
    m.page->inWaitingRoom();
    EXPECT_FALSE(m.button("audioButton")->isEnabled());
    EXPECT_FALSE(m.button("videoButton")->isEnabled());
}

TEST(RoomMedia, DeviceListsFillTheDialogsAndTheOperatorsChoicesLeaveWithTheRoomId) {
    MeetingPage m;
    CameraSelectionDialog *cameras = PageView::getCameraSelectionDialog(*m.page);
    MicrophoneSelectionDialog *microphones = PageView::getMicrophoneSelectionDialog(*m.page);
    // The fixture's flags give the dialog its choices: cam-b comes out as the main camera and
    // cam-c as the multi-camera. With those two chosen the caption checked below reads 2/4, while
    // the unflagged NDI camera adds a row but not to the count.
    m.page->setCameraDevices({roomDevice("cam-b", "Front", true), roomDevice("cam-c", "Side", false, true)});
    m.page->setNDICameraDevices({roomDevice("ndi-a", "Stage NDI")});
    m.page->onUpdateMultiCameraEnabled(true);
    m.page->onMicrophoneListChanged({roomDevice("mic-1", "Ceiling", true), roomDevice("mic-2", "Table")});
    // The list marks mic-1, and this later notice names mic-2. The current row is expected to be
    // 1, so the notice decides over the mark in the list.
    m.page->onCurrentMicrophoneChanged(true, roomDevice("mic-2", "Table"));

    EXPECT_EQ(mainCameraId(*cameras), "cam-b");
    EXPECT_EQ(multiCameraIds(*cameras), QStringList{"cam-c"});
    EXPECT_EQ(caption(*cameras), "2/4 cameras");
    EXPECT_EQ(mainRows(*cameras).size(), 3) << "the room's cameras and its NDI camera together";
    EXPECT_EQ(microphoneList(*microphones)->count(), 2);
    EXPECT_EQ(microphoneList(*microphones)->currentRow(), 1) << "the room's current microphone";

    // The dialogs open from the bar's buttons.
    m.button("cameraSelectionButton")->click();
    EXPECT_TRUE(cameras->isVisible());
    cameras->close();
    m.button("microphoneSelectionButton")->click();
    EXPECT_TRUE(microphones->isVisible());
    microphones->close();

    QSignalSpy mainCamera(m.page, &KRPageWidget::changeMainCameraSelection);
    // (A spy cannot take the flag's reference: the choice is recorded as it goes out.)
    std::vector<std::tuple<QString, QString, bool>> multiCamera;
    // The flag is a reference that is good during the emit, so the tuple stores a copy of its
    // value. The lambda runs directly, in the page's own thread, and the record is complete once
    // the click returns.
    QObject::connect(m.page, &KRPageWidget::changeMultiCameraSelection, m.page,
                     [&](const QString &roomId, const QString &id, bool &selected) {
                         multiCamera.emplace_back(roomId, id, selected);
                     });
    QSignalSpy microphone(m.page, &KRPageWidget::microphoneSelectionChanged);
    // An NDI camera leaves by the same signal as the room's own cameras, so the receiver tells
    // them apart by the device record, here with the id ndi-a.
    rowFor(mainRows(*cameras), "ndi-a")->click();
    rowFor(multiRows(*cameras), "cam-b")->click();
    // Row 1 is current at this point, so moving to row 0 is a real change. Setting a list's
    // current row to the one it already has emits nothing.
    microphoneList(*microphones)->setCurrentRow(0);
    ASSERT_EQ(mainCamera.count(), 1);
    EXPECT_EQ(mainCamera.at(0).at(0).toString(), "room-9");
    // value<>() gives a default record when the variant holds another type, so comparing the id
    // also catches a signal whose argument type has changed.
    EXPECT_EQ(mainCamera.at(0).at(1).value<KRCSDK::Device>().id, "ndi-a");
    EXPECT_EQ(multiCamera, (std::vector<std::tuple<QString, QString, bool>>{{"room-9", "cam-b", true}}));
    ASSERT_EQ(microphone.count(), 1);
    EXPECT_EQ(microphone.at(0).at(0).toString(), "room-9");
    EXPECT_EQ(microphone.at(0).at(1).value<KRCSDK::Device>().id, "mic-1");
}

TEST(RoomMedia, ShareSourcesAndOverlayNoticesReachTheirViewsWithoutBeingSentBack) {
    MeetingPage m;
    KRCSDK::ShareSource whiteboard;
    whiteboard.userID = 3073;
    whiteboard.sourceID = 7;
    // Copied after the user is set, so both sources belong to user 3073 and differ in their source
    // ID, 7 and 8.
    KRCSDK::ShareSource screen = whiteboard;
    screen.sourceID = 8;
    struct Case {
        std::vector<KRCSDK::ShareSource> kr, krw;
        bool started;
    };
    // The first list alone decides whether a share has started: a source in the second list gives
    // false by itself and changes nothing beside one in the first. The false cases each follow a
    // true one, so the page also has to clear the state.
    for (const Case &c : {Case{{screen}, {}, true}, Case{{}, {whiteboard}, false}, Case{{screen}, {whiteboard}, true},
                          Case{{}, {}, false}}) {
        m.page->onSharingSourceNotification(c.kr, c.krw);
        EXPECT_EQ(m.page->getShareStarted(), c.started) << c.kr.size() << " + " << c.krw.size();
    }

    CustomAvSettingsDialog *dialog = PageView::getSettingsDialog(*m.page);
    // These spies come before the notices: filling a check box or combo box from code can emit its
    // change signals, and none of that may leave the page as an operator's request.
    QSignalSpy outline(m.page, &KRPageWidget::greenOutlineEnabledChanged);
    QSignalSpy mute(m.page, &KRPageWidget::muteIconEnabledChanged);
    QSignalSpy wallpaper(m.page, &KRPageWidget::wallpaperBehaviorChanged);
    KRCSDK::ProAVVideoOverlaySettings overlay;
    overlay.isActiveSpeakerGreenOutlineEnabled = true;
    overlay.isMuteIconEnabled = false;
    overlay.isPollOverlayEnabled = true;
    m.page->onProAVVideoOverlaySettingsNotfication(overlay);
    KRCSDK::ProAVUnassignedBehavior behavior;
    behavior.unassignmentType = KRCSDK::ProAVUnassignedBehaviorTypeWallpaper;
    behavior.roomType = KRCSDK::ProAVWallpaperRoomTypeMain;
    // The room counts wallpapers from 1 and the combo box from 0, so index 3 is expected as entry
    // 2. The paired test below has the same step with index 2 and entry 1.
    behavior.wallpaperIndex = 3;
    m.page->onProAVUnassignedBehaviorNotification(behavior);
    EXPECT_TRUE(dialog->findChild<QCheckBox *>("activeSpeakerBorderChk")->isChecked());
    EXPECT_FALSE(dialog->findChild<QCheckBox *>("muteIconSettings_cb")->isChecked());
    EXPECT_TRUE(dialog->findChild<QCheckBox *>("wallpaperEnabled_chb")->isChecked());
    EXPECT_EQ(dialog->findChild<QComboBox *>("wallpaperRoomType_cb")->currentIndex(), 2);
    // Counts cannot be negative, so a sum of 0 means each of the three signals stayed silent.
    EXPECT_EQ(outline.count() + mute.count() + wallpaper.count(), 0);
    // The operator's switch goes out with the room id.
    QCheckBox *muteBox = dialog->findChild<QCheckBox *>("muteIconSettings_cb");
    // The box is unchecked here, so the click asks for the checked state. The signal carries it as
    // an int made from Qt::Checked, not as a bool, and the comparison has to use the same type.
    muteBox->click();
    ASSERT_EQ(mute.count(), 1);
    EXPECT_EQ(mute.at(0), (QList<QVariant>{QStringLiteral("room-9"), int(Qt::Checked)}));
    // The box shows the room's switch, not the click, until the room reports the change.
    EXPECT_FALSE(muteBox->isChecked());
    // The same record is sent again with one field changed, so the room's answer does not disturb
    // the other switches.
    overlay.isMuteIconEnabled = true;
    m.page->onProAVVideoOverlaySettingsNotfication(overlay);
    EXPECT_TRUE(muteBox->isChecked());
    QCheckBox *wallpaperBox = dialog->findChild<QCheckBox *>("wallpaperEnabled_chb");
    wallpaperBox->click();
    ASSERT_EQ(wallpaper.count(), 1);
    EXPECT_TRUE(wallpaperBox->isChecked()) << "the room's behaviour until it reports another";
}

// ---- against the simulated room ----

namespace {
// Adds lookups for the paired room's page to the fixture. Both go through the window at each call
// and keep no pointer between calls; dialogChild gives null when the settings dialog has no child
// of that type and name.
class RoomMediaWiring : public PairedRoom {
protected:
    KRPageWidget *page() { return window->GetKRPageWidget("room-1"); }
    template <class T> T *dialogChild(const char *name) {
        return PageView::getSettingsDialog(*page())->findChild<T *>(QLatin1String(name));
    }
};
} // namespace

TEST_F(RoomMediaWiring, TheRoomsOverlaySettingsFillTheDialogAndTheOperatorsSwitchesReachTheRoom) {
    // At pairing the dialog shows the room's switches (green outline and name tags on, the others off).
    QCheckBox *outline = dialogChild<QCheckBox>("activeSpeakerBorderChk");
    QCheckBox *reactions = dialogChild<QCheckBox>("emojiReactionChk");
    QCheckBox *mute = dialogChild<QCheckBox>("muteIconSettings_cb");
    QCheckBox *poll = dialogChild<QCheckBox>("pollOverlaySettings_cb");
    // All three boxes are tested in one condition, so the wait ends when they agree with the room
    // at the same moment, not one after the other.
    ASSERT_TRUE(waitUntil([&] { return outline->isChecked() && !poll->isChecked() && !mute->isChecked(); }))
        << "the room's overlay settings in the dialog after pairing";
    EXPECT_FALSE(reactions->isChecked());

    // The operator's switch reaches the room, and the room's notice leaves it as the operator set it.
    mute->click();
    // This waits on the simulated room's own setting, which proves that the request arrived. The
    // box is read after the room's answers are in, because before that it may still show the state
    // from before the click.
    ASSERT_TRUE(waitUntil([&] { return sim->ProAvOverlay().enable_show_mute_icon(); })) << "the mute icon on";
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_TRUE(mute->isChecked());

    // The room's own changes reach the dialog.
    pb::ProAVVideoOverlaySettings overlay = sim->ProAvOverlay();
    // Starts from the room's present settings, with the mute icon just switched on, and changes
    // one flag. A blank message would report the other switches as off.
    overlay.set_enable_show_reaction_icons(true);
    sim->SetProAvOverlay(overlay);
    pb::ProAVUnassignedBehavior unassigned = sim->ProAvUnassigned();
    unassigned.set_unassignment_type(pb::ProAVUnassignedBehavior::WALLPAPER);
    unassigned.set_wallpaper_index(2);
    sim->SetProAvUnassigned(unassigned);
    QComboBox *wallpaperFrom = dialogChild<QComboBox>("wallpaperRoomType_cb");
    ASSERT_TRUE(waitUntil([&] { return reactions->isChecked() && wallpaperFrom->currentIndex() == 1; }))
        << "the room's reaction icons and wallpaper in the dialog";
    EXPECT_TRUE(dialogChild<QCheckBox>("wallpaperEnabled_chb")->isChecked());
}

TEST_F(RoomMediaWiring, AMediaRequestTheSdkRefusesLeavesItsButtonAsTheRoomIs) {
    // Not in a meeting the room's own audio and video cannot change: the operator's toggle is refused at once.
    KRPageWidget *p = page();
    // What the application asks of the room after pairing is in first.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    // Remembers how many requests the room has had so far, so that the check at the end looks at
    // what the clicks added and not at the traffic of pairing.
    const size_t from = sim->Requests().size();
    for (const char *name : {"audioButton", "videoButton"}) {
        SCOPED_TRACE(name);
        QPushButton *button = p->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_TRUE(button->isEnabled());
        // The two buttons need not start alike, so each is compared with its own state before the
        // click instead of a fixed value.
        const bool before = button->isChecked();
        button->click();
        EXPECT_EQ(button->isChecked(), before);
    }
    const std::vector<roomsim::Frame> sent = RequestsBeforeMarker(from);
    EXPECT_TRUE(sent.empty()) << sent.size() << " requests reached the room";
}

TEST_F(RoomMediaWiring, MuteAndUnmuteFromThePageReachTheRoomAndTheRoomsNoticesSetTheButton) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page()));
    QPushButton *audio = page()->findChild<QPushButton *>("audioButton");
    // The model is handed over for the length of the callback, so the flag is copied out and
    // returned by value. Each call reads the room afresh, which is what makes it usable as a wait
    // condition.
    const auto roomMuted = [&] {
        bool muted = false;
        sim->Audio([&](roomsim::RoomAudioModel &model, roomsim::DeviceOutcome &) { muted = model.selfMuted; });
        return muted;
    };
    ASSERT_TRUE(waitUntil([&] { return audio->isChecked(); })) << "the room's own audio on once in the meeting";
    audio->click();
    ASSERT_TRUE(waitUntil(roomMuted)) << "the room muted";
    // The room is muted before its notice has reached the page. Letting the answers in first means
    // the button is judged after the notice, where a wrong reaction to it would show.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_FALSE(audio->isChecked()) << "the room's notice keeps the button off";
    audio->click();
    ASSERT_TRUE(waitUntil([&] { return !roomMuted(); })) << "the room unmuted";
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_TRUE(audio->isChecked());

    // The host mutes the room: its notice turns the button off without a request going back.
    const size_t from = sim->Requests().size();
    // The room's model is muted first and the notice is pushed after it, so what the room reports
    // agrees with what it holds. If the page answered the notice with a toggle, the request check
    // or the last look at the model would show it.
    sim->Audio([](roomsim::RoomAudioModel &model, roomsim::DeviceOutcome &) { model.selfMuted = true; });
    pb::MeetingNotificationProto notice;
    notice.set_type(pb::MeetingRequestProto::MT_UPDATE_MY_AUDIO);
    pb::MeetingAudioStatus *status = notice.mutable_update_my_audio()->mutable_status();
    status->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
    status->set_audio_state(pb::MeetingAudioStatus::AUDIO_MUTED);
    sim->PushMeetingNotification(notice);
    ASSERT_TRUE(waitUntil([&] { return !audio->isChecked(); })) << "the button off after the room's notice";
    EXPECT_TRUE(RequestsBeforeMarker(from).empty());
    EXPECT_TRUE(roomMuted());
}

TEST_F(RoomMediaWiring, TheRoomsCamerasAndMicrophonesFillTheDialogsAtPairing) {
    CameraSelectionDialog *cameras = PageView::getCameraSelectionDialog(*page());
    MicrophoneSelectionDialog *microphones = PageView::getMicrophoneSelectionDialog(*page());
    // Cameras and microphones are waited for separately, because one list being filled says
    // nothing about the other.
    ASSERT_TRUE(waitUntil([&] { return !mainCameraId(*cameras).isEmpty(); })) << "the room's cameras";
    ASSERT_TRUE(waitUntil([&] { return microphoneList(*microphones)->count() == 2; })) << "the room's microphones";
    EXPECT_TRUE(microphones->get_radioButton(microphoneList(*microphones)->item(0))->isChecked());
    EXPECT_EQ(microphones->get_radioButton(microphoneList(*microphones)->item(0))->text(), "Room Microphone");
    EXPECT_EQ(mainCameraId(*cameras), "cam-1");
    // The room offers several cameras at once: the dialog's multi-camera list is shown.
    EXPECT_TRUE(waitUntil([&] { return caption(*cameras).endsWith(QLatin1String("/4 cameras")); }))
        << caption(*cameras).toStdString();
}

TEST_F(RoomMediaWiring, DeviceChoicesGoThroughTheSettingServiceAndTheRoomsNoticesConfirmThem) {
    MicrophoneSelectionDialog *microphones = PageView::getMicrophoneSelectionDialog(*page());
    QListWidget *list = microphoneList(*microphones);
    ASSERT_TRUE(waitUntil([&] { return list->count() == 2; })) << "the room's microphones";
    // Fetches the row's item and radio button again at each call. The room's notices redraw the
    // list, so a button kept from an earlier look could be gone.
    const auto checked = [&](int row) { return microphones->get_radioButton(list->item(row))->isChecked(); };

    // The operator picks the table microphone; the room takes it and its notices redraw the dialog.
    list->setCurrentRow(1);
    ASSERT_TRUE(waitUntil([&] { return sim->MediaDevices().microphones(1).selected(); }))
        << "the room's current microphone is the table microphone";
    // The count is tested first: while the list is being redrawn item(1) may be null, and the
    // short circuit keeps checked() from being called then. Testing both rows shows that the mark
    // has moved from the first microphone to the second.
    ASSERT_TRUE(waitUntil([&] { return list->count() == 2 && checked(1) && !checked(0); }))
        << "the dialog's list as the room now reports it";
    EXPECT_EQ(list->currentRow(), 1) << "the room's current microphone is the dialog's current row";

    // The room's camera list changes: the camera dialog follows.
    pb::PTNotificationProto notice;
    notice.set_type(pb::PTRequestProto::PT_GET_DEVICE_INFO);
    // The notice carries a whole device list, so it begins as a copy of what the room has and
    // gains one camera. That is why cam-1 can still be expected as the main camera afterwards.
    pb::PTSettingsDeviceInfos *devices = notice.mutable_device_update()->mutable_infos();
    *devices = sim->MediaDevices();
    pb::MediaDeviceInfo *added = devices->add_cameras();
    added->set_device_id("cam-9");
    added->set_device_name("Lectern Camera");
    sim->PushPtNotification(notice);
    CameraSelectionDialog *cameras = PageView::getCameraSelectionDialog(*page());
    // rowFor gives null until the dialog has a row for the id, so the text below is read after
    // this wait has passed.
    ASSERT_TRUE(waitUntil([&] { return rowFor(mainRows(*cameras), "cam-9") != nullptr; }))
        << "the room's new camera in the camera dialog";
    EXPECT_EQ(rowFor(mainRows(*cameras), "cam-9")->text(), "Lectern Camera");
    EXPECT_EQ(mainCameraId(*cameras), "cam-1");
}

TEST_F(RoomMediaWiring, CameraOnAndOffFromThePageReachTheRoomAndTheRoomsNoticesSetTheButton) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page()));
    QPushButton *video = page()->findChild<QPushButton *>("videoButton");
    // What the room was last asked for its own video: 1 on, 0 off, -1 nothing yet.
    const auto lastAsked = [&] {
        // The loop runs through all requests without stopping early, so the latest one about the
        // room's own video decides. Off then on leaves 1, although a 0 stands earlier in the log.
        int asked = -1;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.envelope.has_meeting_request() && f.envelope.meeting_request().has_update_my_video())
                asked = f.envelope.meeting_request().update_my_video().status().is_sending() ? 1 : 0;
        return asked;
    };
    ASSERT_TRUE(waitUntil([&] { return video->isChecked(); })) << "the room's own video on once in the meeting";
    // The video is on at this point, so the first click has to ask for off and the second for on.
    // The 0 left by the first pass cannot satisfy the second pass, which waits for 1.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        video->click();
        ASSERT_TRUE(waitUntil([&] { return lastAsked() == int(on); })) << "the room asked for its video";
        ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
        EXPECT_EQ(video->isChecked(), on) << "the room's notice keeps the button";
        EXPECT_TRUE(sim->Violations().empty()) << sim->Violations().size() << " requests the room refused";
    }

    // The room's video goes off on its side: its notice turns the button off without a request going back.
    const size_t from = sim->Requests().size();
    pb::MeetingNotificationProto notice;
    // The model writes the notice for its present state, and the sending flag alone is then
    // overwritten, so the rest of the message stays as the room would send it.
    sim->Video([&](roomsim::RoomVideoModel &model, std::vector<pb::KaloPresenceMessage> &) {
        notice = model.MyVideoNotification();
    });
    notice.mutable_update_my_video()->mutable_status()->set_is_sending(false);
    sim->PushMeetingNotification(notice);
    ASSERT_TRUE(waitUntil([&] { return !video->isChecked(); })) << "the button off after the room's notice";
    EXPECT_TRUE(RequestsBeforeMarker(from).empty());
}

TEST_F(RoomMediaWiring, TheRoomsShareSourcesReachTheNdiTableAndAChosenShareIsRoutedToAnOutput) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page()));
    KRNDITableWidget *table = page()->getNDITableWidget();
    // The room sends NDI on four outputs.
    ASSERT_TRUE(RoomNdiOutputCount(4)) << "the room's NDI settings";
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(4));
    // The table has a row for each reported output. The rows have to exist before a share can be
    // chosen in one of them.
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 4; })) << table->rowCount();

    // Two participants share, one of them from a room whiteboard: the room's notice lists both to the page.
    pb::ShareSource screen;
    screen.set_user_id(3073);
    screen.set_source_id(7);
    screen.set_share_type(pb::ShareSource::NORMAL);
    screen.set_conf_inst_type(pb::ShareSource::CONF_INST_TYPE_DEFAULT);
    // A copy of the first share with another user and source and one more flag set; the share type
    // and instance type stay the same.
    pb::ShareSource whiteboard = screen;
    whiteboard.set_user_id(4097);
    whiteboard.set_source_id(9);
    whiteboard.set_flag_6(true);
    pb::MeetingNotificationProto notice;
    notice.set_type(pb::MeetingRequestProto::MT_MEETING_ALL_SHARE_SOURCES);
    // The model and the notice are filled from one list inside the same callback, so the shares
    // the room holds are the ones it announces.
    sim->Sharing([&](roomsim::RoomShareModel &model) {
        model.otherSources = {screen, whiteboard};
        for (const pb::ShareSource &s : model.otherSources)
            *notice.mutable_meeting_all_share_sources()->add_share_sources() = s;
    });
    std::vector<KRCSDK::ShareSource> told;
    QObject::connect(
        facade, &KRCSDK::KRCSDKDelegate::onSharingSourceNotification, page(),
        [&](const QString &room, const std::vector<KRCSDK::ShareSource> &kr, const std::vector<KRCSDK::ShareSource> &) {
            // Keeps the first of the two lists, and for this room alone. Both shares are expected
            // there, including the one with the extra flag, so the size has to reach 2.
            if (room == QLatin1String("room-1")) told = kr;
        });
    sim->PushMeetingNotification(notice);
    ASSERT_TRUE(waitUntil([&] { return told.size() == 2; })) << "the room's share sources";
    EXPECT_EQ(told[0].userID, 3073);
    EXPECT_EQ(told[0].sourceID, 7);
    EXPECT_EQ(told[1].userID, 4097);
    EXPECT_TRUE(page()->getShareStarted());

    // The operator routes the second share to output 3.
    const size_t before = ndiRequests(*sim).size();
    // Rows count from 0 and outputs from 1: row 2 of the table is output 3, the index expected in
    // the pin request.
    ASSERT_TRUE(ndidriver::chooseContent(table, 2, KRNDITableWidget::NDI_SCREENSHARE));
    ASSERT_TRUE(waitUntil([&] { return ndiRequests(*sim).size() > before; })) << "the share's pin request";
    // The requests before the choice number exactly before, so that position holds the first new
    // one. The wait above makes sure it exists.
    NdiRequest sent = ndiRequests(*sim)[before];
    EXPECT_EQ(sent.action, pb::NDIUsageREQ::NDI_ACTION_PIN);
    EXPECT_EQ(sent.type, pb::NDISourceInfo::NDI_SOURCE_TYPE_SHARE);
    EXPECT_EQ(sent.index, 3);
    ASSERT_TRUE(waitUntil([&] { return table->getChannelContentString(2).startsWith(QLatin1String("Screenshare")); }))
        << table->getChannelContentString(2).toStdString();
}

TEST_F(RoomMediaWiring, TheRoomsGalleryGridReachesTheApplicationAndThePagesGridSizeReachesTheRoom) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page()));
    // What the application asks of the room on entering the meeting (its device lists among them) is in first.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    QSignalSpy grid(roomOf(), &RoomSession::updateGalleryGridSelectionNotification);

    // The room offers the grid choice (2 x 2) with its first screen in the gallery: the notices reach the
    // application, and nothing goes back for them.
    const size_t from = sim->Requests().size();
    pb::MeetingNotificationProto offer;
    offer.set_type(pb::MeetingRequestProto::MT_GALLERY_GRID_SELECTION);
    offer.mutable_gallery_grid()->set_is_enabled(true);
    offer.mutable_gallery_grid()->mutable_grid()->set_row(2);
    offer.mutable_gallery_grid()->mutable_grid()->set_column(2);
    sim->PushMeetingNotification(offer);
    pb::MeetingNotificationProto screens;
    screens.set_type(pb::MeetingRequestProto::MT_SCREEN_LAYOUT_CONTROL);
    pb::MeetingScreenControlInfo *screen = screens.mutable_screen_layout_control()->add_screen_control_infos();
    screen->set_screen_index(pb::MeetingScreen(0));
    screen->set_layout(pb::ScreenLayout(4)); // the gallery
    sim->PushMeetingNotification(screens);
    ASSERT_TRUE(waitUntil([&] { return grid.count() > 0; })) << "the room's grid notice";
    // last() is used because the two notices may each lead to a report; the final one has to hold
    // the offered grid.
    EXPECT_EQ(grid.last(), (QList<QVariant>{true, 2, 2}));
    EXPECT_TRUE(RequestsBeforeMarker(from).empty());

    // The page's grid size (3 x 3) reaches the room, and the room's notice of it comes back.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    // The argument is a choice, not a number of rows or columns: 1 stands for the 3 x 3 grid the
    // room is expected to take.
    page()->onKRGallerySizeChanged(1);
    const auto roomGrid = [&] {
        // Row and column are read in one callback, so the pair comes from a single look at the
        // model and not from two moments of a change.
        std::pair<int, int> g;
        sim->Sharing([&](roomsim::RoomShareModel &model) { g = {model.gridRow, model.gridColumn}; });
        return g;
    };
    ASSERT_TRUE(waitUntil([&] { return roomGrid() == std::make_pair(3, 3); })) << "the room's grid 3 x 3";
    ASSERT_TRUE(waitUntil([&] { return grid.count() > 1; })) << "the room's notice of the new grid";
    EXPECT_EQ(grid.last(), (QList<QVariant>{true, 3, 3}));
    EXPECT_TRUE(sim->Violations().empty()) << sim->Violations().size() << " requests the room refused";
}

TEST_F(RoomMediaWiring, TheRoomsSpotlightNoticesAreKeptByThePageWithoutARequestBack) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page()));
    // What the application asks of the room on entering the meeting (its device lists among them) is in first.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    // Taken once before the loop, so the check after it covers the notices of all three cases.
    const size_t from = sim->Requests().size();
    struct Case {
        bool mode;
        std::vector<int32_t> users;
    };
    // One user, then two, then the mode off with nobody: the list has to grow and then empty
    // again, so users left over from an earlier notice would show.
    for (const Case &c : {Case{true, {3073}}, Case{true, {3073, 4097}}, Case{false, {}}}) {
        SCOPED_TRACE(c.users.size());
        pb::MeetingNotificationProto notice;
        notice.set_type(pb::MeetingRequestProto::MT_SPOTLIGHT_STATUS);
        auto *status = notice.mutable_spotlight_status()->mutable_spotlight_status();
        status->set_spotlight_mode(c.mode);
        for (int32_t user : c.users)
            status->add_spotlighted_user_ids(user);
        // What the main window hands the room's page (MainWindow::onSpotlightsEvents); the page draws nothing from it.
        QSignalSpy handed(facade, &KRCSDK::KRCSDKDelegate::spotlightsEvents);
        sim->PushMeetingNotification(notice);
        ASSERT_TRUE(waitUntil([&] { return handed.count() > 0; })) << "the room's spotlight notice";
        ASSERT_EQ(handed.count(), 1);
        EXPECT_EQ(handed.at(0).at(0).toString(), "room-1");
        const auto kept = handed.at(0).at(1).value<KRCSDK::SpotlightStatus>();
        EXPECT_EQ(kept.isInSpotlightMode, c.mode);
        EXPECT_EQ(kept.spotlightedUserIDs, c.users) << "the page's spotlight as the room reports it";
    }
    EXPECT_TRUE(RequestsBeforeMarker(from).empty());
}
