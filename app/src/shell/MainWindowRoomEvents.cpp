// The wiring between the room pages, the facade and the main window: a page's requests go to the facade, and each of
// the facade's room events comes to one slot of the window, which finds the room's page by the room's id and tells
// the page (a room without a page changes nothing). The room's object has written its own state (its outputs and its
// participant model) from the same event before the facade tells it (RoomSinkRegistration.h, KRCSDKDelegate::tell),
// so what the page reads of its room is already the room's answer.

#include <QDebug>
#include <QPointer>

#include "common/AppLog.h"
#include "room/KRPageWidget.h"
#include "room/RoomSession.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

// Carries signals between the room pages, the facade, the rooms' objects and the window.
// connectPage sends a page's requests to the facade, connectFacade brings the facade's events to
// the window's slots, and connectSession ties two signals of a room's object to the life of its
// page. The slots below look the page up anew by room id, so no page pointer outlives its event,
// and several then ask the facade for a fresh list of NDI sources or HWIO devices. The connections
// are not made unique: a page or facade wired twice would have its signals handled twice.
void MainWindow::connectPage(KRPageWidget *page) {
    using P = KRPageWidget;
    using F = KRCSDK::KRCSDKDelegate;
    // The facade is taken as it stands at this moment. A page wired while it is null gets none of
    // the connections to the facade, and a facade set later does not add them; only the window's
    // own connections further down are made in that case.
    KRCSDK::KRCSDKDelegate *f = m_facade;
    if (f) {
        // These go straight from signal to facade method, with no step of the window between them,
        // so the argument lists must stay compatible: a changed parameter on either side stops the
        // build here.
        connect(page, &P::pairRoom, f, &F::pairRoom);
        connect(page, &P::joinMeeting, f, &F::joinMeeting);
        connect(page, &P::unpairRoom, f, &F::unpairRoom);
        connect(page, &P::leaveMeeting, f, &F::leaveMeeting);
        connect(page, &P::switchBreakoutRoom, f, &F::switchBreakoutRoom);
        connect(page, &P::leaveBreakoutRoom, f, &F::leaveBreakoutRoom);
        connect(page, &P::ndiAssignChannel, f, &F::onNdiAssignChannel);
        connect(page, &P::hwioAssignChannel, f, &F::onHwioAssignChannel);
        connect(page, &P::hwioConfigureChannel, f, &F::onHwioConfigureChannel);
        // A request the SDK refuses leaves the room as it was, and so its button: the operator never sees the room
        // muted or its camera off when it is not.
        connect(page, &P::changeAudioState, f, [f, page](const QString &roomId, bool on) {
            // The value put back is the opposite of the one asked for: a refused request to turn
            // the audio on (on = true) sets the status to false. On success nothing is set here.
            // The raw page pointer can be captured because the page is the sender, and its
            // destruction ends the connection.
            if (f->changeMyAudioState(roomId, on) != KRCSDK::KRCSDKErrorSuccess) page->setAudioStatus(!on);
        });
        connect(page, &P::changeVideoState, f, [f, page](const QString &roomId, bool on) {
            // setVideoStatus takes true for a camera that is sending, as in onMyVideoNotification,
            // so a refused request to stop the video (on = false) sets it back to true.
            if (f->changeMyVideoState(roomId, on) != KRCSDK::KRCSDKErrorSuccess) page->setVideoStatus(!on);
        });
        connect(page, &P::changeMultiCameraSelection, f, &F::setMultipleCameraSelection);
        connect(page, &P::changeMainCameraSelection, f, &F::setMainCameraSelection);
        connect(page, &P::microphoneSelectionChanged, f, &F::setMicrophoneDevice);
        connect(page, &P::ndiChangeResolution, f, &F::onNDIChangeResolution);
        connect(page, &P::ndiChangeFramerate, f, &F::onNDIChangeFramerate);
        connect(page, &P::ndiRetrievePersistentSources, f, &F::onNDIRetrievePersistentSources);
        connect(page, &P::combinedConsentResult, f, &F::onCombinedConsentResult);
        connect(page, &P::consentResult, f, &F::onConsentResult);
        connect(page, &P::customizedReminderResult, f, &F::onCustomizedReminderResult);
        connect(page, &P::meetingReminderResult, f, &F::onMeetingReminderResult);
        connect(page, &P::privacyAlertResult, f, &F::onPrivacyAlertResult);
        connect(page, &P::gallerySizeChanged, f, &F::onGallerySizeChanged);
        connect(page, &P::danteChannelsChanged, f, &F::onDanteChannelsChanged);
        connect(page, &P::unbindDanteChannel, f, &F::onUnbindDanteChannel);
        connect(page, &P::bindDanteChannelUserAudio, f, &F::onBindDanteChannelUserAudio);
        connect(page, &P::bindDanteChannelMixedAudio, f, &F::onBindDanteChannelMixedAudio);
        connect(page, &P::bindDanteChannelScreenShareAudio, f, &F::onBindDanteChannelScreenShareAudio);
        connect(page, &P::greenOutlineEnabledChanged, f, &F::onGreenOutlineEnabledChanged);
        connect(page, &P::reactionIconsEnabledChanged, f, &F::onReactionIconsEnabledChanged);
        connect(page, &P::raiseHandIconEnabledChanged, f, &F::onRaiseHandIconEnabledChanged);
        connect(page, &P::nameStrapEnabledChanged, f, &F::onNameStrapEnabledChanged);
        connect(page, &P::nameStrapPositionChanged, f, &F::onNameStrapPositionChanged);
        // The renewal is asynchronous now: the page goes on with the token it has.
        // A renewal the page waits for continues the page's request once it has answered; the page may be gone by
        // then (its tab closed).
        connect(page, &P::accessTokenExpired, f, [this, f, target = QPointer<KRPageWidget>(page)](bool waitForReply) {
            // Without a wait the renewal is started directly. It is not counted among the renewals
            // the window awaits, so it never brings up the waiting notice.
            if (!waitForReply) return f->refreshAccessToken();
            // renewThen counts this renewal and, if it is still open after kWaitingWordMs, may
            // show the waiting notice. It uses m_facade without testing it, which holds here
            // because this connection is made only when there is a facade.
            renewThen([target] {
                if (target) target->openWebController();
            });
        });
    }
    // The operator's unpair on the page, and pairing it again, change the rooms a start pairs: a room unpaired is
    // not paired again by the next start, as one whose tab was closed is not.
    // A page being made or taken away is saved with its tab by the window.
    const auto saveRooms = [this](const QString &roomId) {
        // The page table tells an operator's act from the window's own work: a pairRoom or
        // unpairRoom sent for a room that is not in the table is left alone, and only a room with
        // an entry leads to a save.
        if (m_pageTable.contains(roomId)) savePairedRoomIdsWhenChanged();
    };
    // Qt calls the slots of a signal in the order they were connected, so with direct connections
    // the facade has already been handed the unpair or pair request when saveRooms runs. Moving
    // these two lines above the facade's connections would turn that round.
    connect(page, &P::unpairRoom, this, saveRooms);
    connect(page, &P::pairRoom, this, saveRooms);
    // These three are the page's own reports about its pairing. They go to the window and are
    // connected with or without a facade.
    connect(page, &P::paired, this, &MainWindow::onRoomPaired);
    connect(page, &P::unpaired, this, &MainWindow::onRoomUnpaired);
    connect(page, &P::pairingStatusChanged, this, &MainWindow::showTabStatus);
    if (f) {
        // Each of these signals has the facade as its one receiver in this method, so their place
        // after the window's connections makes no difference to the order of handling.
        connect(page, &P::muteIconEnabledChanged, f, &F::onMuteIconEnabledChanged);
        connect(page, &P::pollOverlayEnabledChanged, f, &F::onPollOverlayEnabledChanged);
        connect(page, &P::wallpaperBehaviorChanged, f, &F::onWallpaperBehaviorChanged);
    }
}

// The facade passed in must not be null, since it is not tested here. The window is the receiver,
// so destroying either object ends the connections. Each signal appears once, which leaves the
// order of the lines free; a new facade event needs a line here as well as its slot, or it is
// silently lost.
void MainWindow::connectFacade(KRCSDK::KRCSDKDelegate *f) {
    using F = KRCSDK::KRCSDKDelegate;
    using W = MainWindow;
    connect(f, &F::roomPairedAndConnected, this, &W::onRoomPairedAndConnected);
    connect(f, &F::joinedMeeting, this, &W::onJoinedMeeting);
    connect(f, &F::meetingLeft, this, &W::onMeetingLeft);
    connect(f, &F::meetingParticipantsChanged, this, &W::onMeetingParticipantsChanged);
    connect(f, &F::spotlightsEvents, this, &W::onSpotlightsEvents);
    connect(f, &F::ndiUpdateInfo, this, &W::onNDIUpdateInfo);
    connect(f, &F::ndiPersistentSources, this, &W::onNDIPersistentSources);
    connect(f, &F::hwio_deviceListUpdate, this, &W::onHWIOListDevices);
    connect(f, &F::hwio_deviceUpdatedEvent, this, &W::onHWIODeviceUpdate);
    connect(f, &F::hwio_assignDeviceEvent, this, &W::onHWIOAssignDevice);
    connect(f, &F::hwio_assignDeviceError, this, &W::onHWIOAssignDeviceError);
    connect(f, &F::hwio_configureDeviceEvent, this, &W::onHWIOConfigureDevice);
    connect(f, &F::hwio_serviceStatusUpdated, this, &W::onHWIOServiceStatusUpdated);
    connect(f, &F::cameraListChanged, this, &W::onCameraListChanged);
    connect(f, &F::microphoneListChanged, this, &W::onMicrophoneListChanged);
    connect(f, &F::currentMicrophoneChanged, this, &W::onCurrentMicrophoneChanged);
    connect(f, &F::roomDisconnectNotificationReceived, this, &W::onDisconnectNotification);
    connect(f, &F::myAudioNotification, this, &W::onMyAudioNotification);
    connect(f, &F::myVideoNotification, this, &W::onMyVideoNotification);
    connect(f, &F::meetingNeedsPassword, this, &W::onMeetingNeedsPassword);
    connect(f, &F::consentNotification, this, &W::onConsentNotification);
    connect(f, &F::combinedConsentNotification, this, &W::onCombinedConsentNotification);
    connect(f, &F::customizedReminderNotification, this, &W::onCustomizedReminderNotification);
    connect(f, &F::meetingReminderNotification, this, &W::onMeetingReminderNotification);
    connect(f, &F::privacyAlertNotification, this, &W::onPrivacyAlertNotification);
    connect(f, &F::ndiDeviceListNotificationReceived, this, &W::onNDIDeviceListNotification);
    connect(f, &F::updateGalleryGridSelectionNotification, this, &W::onUpdateGalleryGridSelectionNotification);
    connect(f, &F::ndiUsageSettingsNotificationReceived, this, &W::onNDIUsageSettingsNotificationReceived);
    connect(f, &F::boRoomListChanged, this, &W::onBORoomListChanged);
    connect(f, &F::boUserStatusChanged, this, &W::onBOUserStatusChanged);
    connect(f, &F::boStatusChanged, this, &W::onBOStatusChanged);
    connect(f, &F::localNetworkAudioDeviceCreated, this, &W::onLocalNetworkAudioDeviceCreated);
    connect(f, &F::localNetworkAudioDeviceInfoNotification, this, &W::onLocalNetworkAudioDeviceInfoNotification);
    // This signal and the next three reach slots with identical parameters, a room id and a vector
    // of connections. Swapping two of those slots would still compile, and the page would then
    // take, say, an unbinding for a binding.
    connect(f, &F::listAllAudioConnections, this, &W::onListAllAudioConnections);
    connect(f, &F::updateAudioConnection, this, &W::onUpdateAudioConnection);
    connect(f, &F::bindAudioConnectionSuccess, this, &W::onBindAudioConnectionSuccess);
    connect(f, &F::unbindAudioConnectionSuccess, this, &W::onUnbindAudioConnectionSuccess);
    connect(f, &F::localNetworkAudioDeviceError, this, &W::onLocalNetworkAudioDeviceError);
    connect(f, &F::supportDanteChanged, this, &W::onSupportDanteChanged);
    connect(f, &F::proAVVideoOverlaySettingsNotification, this, &W::onProAVVideoOverlaySettingsNotfication);
    connect(f, &F::proAVUnassignedBehaviorNotification, this, &W::onProAVUnassignedBehaviorNotification);
    connect(f, &F::onSharingSourceNotification, this, &W::onSharingSourceNotification);
    connect(f, &F::refreshNDISourcesForRoom, this, &W::onRefreshNDISourcesForRoom);
    connect(f, &F::inSilentModeNotification, this, &W::onInSilentModeNotification);
    connect(f, &F::updateMultiCameraEnabled, this, &W::onUpdateMultiCameraEnabled);
    connect(f, &F::errorJoiningMeeting, this, &W::onErrorJoiningMeeting);
}

// Both connections use the page as their context object, so they end when the page is destroyed
// even if the room's object lives on. The lambdas call into the window, which therefore has to
// outlive the page.
void MainWindow::connectSession(RoomSession *room, KRPageWidget *p) {
    // The id is copied into the lambda, so the handler needs nothing from the room's object when
    // the signal comes.
    const QString r = room->roomId();
    connect(room, &RoomSession::roomPairingStopped, p,
            [this, r](const QString &reason) { onRoomPairingStopped(r, reason); });
    // The notice belongs to the window and not to one page, which is why no room id goes with it.
    connect(room, &RoomSession::unpairNotSaved, p, [this] { showUnpairNotice(true); });
}

// The room's pinned NDI sources as the facade reads them.
static std::vector<KRCSDK::NDIPinnedSource> pinnedSources(KRCSDK::KRCSDKDelegate *facade, const QString &roomId) {
    // Without a facade the list stays empty and is returned like any other, so the callers pass
    // the page an empty list of pinned sources rather than skip the update.
    std::vector<KRCSDK::NDIPinnedSource> sources;
    if (facade) facade->getNDIPinnedSources(roomId, sources);
    return sources;
}

void MainWindow::onJoinedMeeting(const QString &roomId) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    // Everything that follows is meant for a page backed by a facade, so without one the whole
    // event is dropped, meetingJoined included. onMeetingLeft differs: it still tells the page
    // when there is no facade.
    if (!page || !m_facade) return;
    // The cameras are read from the facade at the moment of joining, before the page is told of
    // the meeting, so the page does not depend on a cameraListChanged event having come first.
    page->setCameraDevices(m_facade->getRoomCameraDeviceAry(roomId));
    page->meetingJoined();
    page->processNDIPinnedSources(pinnedSources(m_facade, roomId));
    page->updateContentChoicesForKRConnectionState(KR_IN_MEETING);
}

void MainWindow::onMeetingLeft(const QString &roomId) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    page->meetingLeft();
    // The connection state decides the page's content choices and has to be set at each change:
    // KR_IN_MEETING on joining, this one on leaving, KR_IN_WAITING_ROOM while the room waits. Left
    // out here, the page would keep the choices of the meeting that has ended.
    page->updateContentChoicesForKRConnectionState(KR_PAIRED_NOT_IN_MEETING);
    // This only sends a request. Nothing is returned to this slot, so the page is not changed by
    // the line itself.
    if (m_facade) m_facade->listPersistentNDISources(roomId);
}

void MainWindow::onMeetingParticipantsChanged(const QString &roomId,
                                              const std::vector<KRCSDK::MeetingParticipant> &participants) {
    // The list is handed on as it came, an empty one included; the window neither filters nor
    // merges participants.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->setParticipants(participants);
}

void MainWindow::onSpotlightsEvents(const QString &roomId, const KRCSDK::SpotlightStatus &status) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->processSpotlightsEvents(status);
}

void MainWindow::onNDIUpdateInfo(const QString &roomId, const KRCSDK::NDIUsageInfo &info) {
    // Logged before the page is looked up, so the log also shows NDI updates for rooms that have
    // no page.
    AppLog::debug(AppLog::spaced("MainWindow::onNDIUpdateInfo", roomId));
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    page->processNDIEvents(info);
    // An NDI update leads to a new request for the persistent sources. onNDIPersistentSources must
    // not make the same request in turn, or the two slots could keep each other going without end.
    if (m_facade) m_facade->listPersistentNDISources(roomId);
}

void MainWindow::onNDIPersistentSources(const QString &roomId, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    // The page gets two lists of the same type, and they are easily confused: the pinned sources,
    // read from the facade now, and the persistent ones that came with the event. The pinned list
    // goes first. Passing the event's list to both calls would compile and show the wrong sources
    // as pinned.
    page->processNDIPinnedSources(pinnedSources(m_facade, roomId));
    page->processNDIPersistentSourcesEvents(sources);
}

void MainWindow::onHWIOListDevices(const QString &roomId, const KRCSDK::HWIOInfo &info) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->updateHWIODevices(info);
}

void MainWindow::onHWIODeviceUpdate(const QString &roomId, const KRCSDK::HWIODeviceUpdate &update) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    page->processHWIODeviceUpdate(update);
    // After the single change has been applied, the devices are asked for again. A room without a
    // page has returned above, so no discovery is started for it.
    if (m_facade) m_facade->hwio_discoverDevices(roomId);
}

void MainWindow::onHWIOAssignDevice(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &info) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->processHWIOAssignDeviceUpdate(info);
}

// The refused assignment itself is not used: the room's object keeps the refusal on the channel, and the device list
// is asked for again.
void MainWindow::onHWIOAssignDeviceError(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &, int) {
    // The page is looked up only to see that there is one; it is told nothing here. Without a page
    // or a facade the error has no effect in this slot.
    if (GetKRPageWidget(roomId) && m_facade) m_facade->hwio_discoverDevices(roomId);
}

void MainWindow::onHWIOConfigureDevice(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &configuration) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->processHWIOConfigureDeviceUpdate(configuration);
}

void MainWindow::onHWIOServiceStatusUpdated(const QString &roomId, bool available) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->processHWIOServiceStatusUpdated(available);
}

void MainWindow::onCameraListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &cameras) {
    // The same setter is used in onJoinedMeeting, so the page's cameras have two sources and the
    // later call decides. The NDI devices take another way, through setNDICameraDevices.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->setCameraDevices(cameras);
}

void MainWindow::onMicrophoneListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &microphones) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onMicrophoneListChanged(microphones);
}

void MainWindow::onCurrentMicrophoneChanged(const QString &roomId, bool exist, const KRCSDK::Device &microphone) {
    // The microphone is passed on even when exist is false. The window does not judge it, so the
    // page has to look at exist before it uses the device.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onCurrentMicrophoneChanged(exist, microphone);
}

void MainWindow::onMyAudioNotification(const QString &roomId, const KRCSDK::AudioStatus &status) {
    // The notification speaks of muted and the page of on, hence the negation: isMuted = true
    // gives setAudioStatus(false). Without it the button would show the opposite of the room's
    // state.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->setAudioStatus(!status.isMuted);
}

void MainWindow::onMyVideoNotification(const QString &roomId, const KRCSDK::VideoStatus &status) {
    // No negation here, unlike the audio: isSending already has the sense that setVideoStatus
    // expects.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->setVideoStatus(status.isSending);
}

void MainWindow::onConsentNotification(const QString &roomId, const KRCSDK::ConsentInfo &info) {
    // The slot does not wait for an answer to return to the facade. The page's answer travels
    // separately, by the consentResult signal that connectPage wires; the combined consent, the
    // reminders and the privacy alert have result signals of their own.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onConsentNotification(info);
}

void MainWindow::onCombinedConsentNotification(const QString &roomId, const KRCSDK::CombinedConsent &consent) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onCombinedConsentNotification(consent);
}

void MainWindow::onCustomizedReminderNotification(const QString &roomId,
                                                  const KRCSDK::CustomizedMeetingReminderContent &content) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onCustomizedReminderNotification(content);
}

void MainWindow::onMeetingReminderNotification(const QString &roomId, const KRCSDK::MeetingReminderContent &content) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onMeetingReminderNotification(content);
}

void MainWindow::onPrivacyAlertNotification(const QString &roomId, KRCSDK::PrivacyAlertAction action,
                                            KRCSDK::PrivacyAlertType type, const KRCSDK::DisclaimerPrivacy &message) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onPrivacyAlertNotification(action, type, message);
}

void MainWindow::onNDIDeviceListNotification(const QString &roomId, const std::vector<KRCSDK::Device> &devices) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->setNDICameraDevices(devices);
}

void MainWindow::onUpdateGalleryGridSelectionNotification(const QString &roomId, bool enabled, int row, int column) {
    // Row and column are handed on whether or not enabled is true, so it is for the page to decide
    // if they count.
    if (KRPageWidget *page = GetKRPageWidget(roomId))
        page->onUpdateGalleryGridSelectionNotification(enabled, row, column);
}

void MainWindow::onNDIUsageSettingsNotificationReceived(const QString &roomId, const KRCSDK::NDIUsageSettings &s) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->processNDISettings(s);
}

void MainWindow::onBORoomListChanged(const QString &roomId, const std::vector<KRCSDK::BreakoutRoomInfo> &rooms) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onBOListChanged(rooms);
}

void MainWindow::onBOUserStatusChanged(const QString &roomId, KRCSDK::BO_USER_STATUS status,
                                       const KRCSDK::BreakoutRoomInfo &room) {
    // This is the state of the room's own user and comes with a breakout room; onBOStatusChanged
    // below carries a state without one. The two enum types differ, so the compiler catches a
    // mix-up.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onBOUserStatusChanged(status, room);
}

void MainWindow::onBOStatusChanged(const QString &roomId, KRCSDK::BO_STATUS status) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onBOStatusChanged(status);
}

void MainWindow::onLocalNetworkAudioDeviceCreated(const QString &roomId) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onLocalNetworkAudioDeviceCreated();
}

void MainWindow::onLocalNetworkAudioDeviceInfoNotification(const QString &roomId,
                                                           const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onLocalNetworkAudioDeviceInfoNotification(info);
}

void MainWindow::onListAllAudioConnections(const QString &roomId,
                                           const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &c) {
    // This slot and onUpdateAudioConnection receive the same type of list but call different
    // methods of the page. The difference between the two events lives only in that choice, so
    // they cannot be merged into one slot.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onListAllAudioConnections(c);
}

void MainWindow::onUpdateAudioConnection(const QString &roomId,
                                         const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &c) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onUpdateAudioConnection(c);
}

void MainWindow::onBindAudioConnectionSuccess(const QString &roomId,
                                              const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &c) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onBindAudioConnectionSuccess(c);
}

void MainWindow::onUnbindAudioConnectionSuccess(const QString &roomId,
                                                const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &c) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onUnbindAudioConnectionSuccess(c);
}

void MainWindow::onLocalNetworkAudioDeviceError(const QString &roomId) {
    // The event carries no cause, only the room, so the page can be told that an error happened
    // but not which one.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onLocalNetworkAudioDeviceError();
}

void MainWindow::onSupportDanteChanged(const QString &roomId, bool supported) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onSupportDanteChanged(supported);
}

void MainWindow::onProAVVideoOverlaySettingsNotfication(const QString &roomId,
                                                        const KRCSDK::ProAVVideoOverlaySettings &settings) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onProAVVideoOverlaySettingsNotfication(settings);
}

void MainWindow::onProAVUnassignedBehaviorNotification(const QString &roomId,
                                                       const KRCSDK::ProAVUnassignedBehavior &behavior) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onProAVUnassignedBehaviorNotification(behavior);
}

void MainWindow::onSharingSourceNotification(const QString &roomId,
                                             const std::vector<KRCSDK::ShareSource> &krShareSources,
                                             const std::vector<KRCSDK::ShareSource> &krwShareSources) {
    // Both lists have the same type, so their order is the only thing that keeps them apart:
    // krShareSources first, krwShareSources second, from the signal through to the page.
    if (KRPageWidget *page = GetKRPageWidget(roomId))
        page->onSharingSourceNotification(krShareSources, krwShareSources);
}

void MainWindow::onRefreshNDISourcesForRoom(const QString &roomId) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    // The pinned sources are shown at once from what the facade holds; the persistent ones are
    // only asked for on the next line. Without a facade the page gets an empty pinned list and no
    // request goes out.
    page->processNDIPinnedSources(pinnedSources(m_facade, roomId));
    if (m_facade) m_facade->listPersistentNDISources(roomId);
}

// Only a room that waits enters the waiting-room state: the notice of its admission follows the joined meeting and
// would otherwise put a page that is in the meeting back in the waiting room.
void MainWindow::onInSilentModeNotification(const QString &roomId, const KRCSDK::InSilentModeInfo &info) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page || !info.isInSilentMode) return;
    // Reached only with isInSilentMode = true. The content choices are set before the page is told
    // it is waiting, the reverse of the order used on joining and leaving.
    page->updateContentChoicesForKRConnectionState(KR_IN_WAITING_ROOM);
    page->inWaitingRoom();
}

void MainWindow::onUpdateMultiCameraEnabled(const QString &roomId, bool enabled) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onUpdateMultiCameraEnabled(enabled);
}

void MainWindow::onErrorJoiningMeeting(const QString &roomId, KRCSDK::KRCSDKError error) {
    // The page's connection state is not touched here: the window reports the error and leaves the
    // content choices as the last event set them.
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->onErrorJoiningMeeting(error);
}

void MainWindow::onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                        const KRCSDK::ConfDeviceLockStatus &) {
    // The two flags select the case. With showPasswordDialog and wrongAndRetry both false there is
    // nothing to do; with wrongAndRetry true the passcode was refused, whatever the other flag
    // says; with only showPasswordDialog true the room wants a passcode, which is sent if the page
    // has one and asked of the operator if not.
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page || !m_facade) return;
    // The room closed its prompt (after a passcode it took, or a cancel): nothing to answer, nothing to tell the
    // operator.
    if (!showPasswordDialog && !wrongAndRetry) return;
    // The page's message opens without waiting for the operator, since this runs inside the room's callback; the
    // room's prompt is cancelled right after it.
    if (wrongAndRetry) {
        // The refusal is handled before the page's passcode is read. In the other order the same
        // refused passcode would be sent again at each refusal, and the room and the window could
        // go round without end.
        page->displayPasscodeError();
        m_facade->cancelEnteringMeetingPassword(roomId);
        return;
    }
    const QString passcode = page->getMeetingPasscode();
    if (!passcode.isEmpty()) {
        // The room's prompt is left open here, as this answers it. A refusal comes back to this
        // slot with wrongAndRetry set.
        m_facade->sendPasscode(roomId, passcode);
        return;
    }
    page->displayEnterPasscode();
    // The prompt is cancelled because there is no passcode to answer it with. The closing that
    // follows arrives with both flags false and ends at the early return above, so the message is
    // not shown a second time.
    m_facade->cancelEnteringMeetingPassword(roomId);
}
