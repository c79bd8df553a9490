// The output tables of a paired room joined to the facade: the simulated room's outputs fill the tables, an
// assignment made in a table reaches the room as the right request, and the room's answer redraws the row.
// The HWIO and NDI tables against the default room; the Dante table against a room that offers Dante output.

#include <QAccessible>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>
#include <optional>

#include "../outputs/DanteTableDriver.h"
#include "../outputs/DialogDriver.h"
#include "../outputs/NDITableDriver.h"
#include "FacadeTestProbe.h"
#include "LogCapture.h"
#include "PageLookup.h"
#include "PairedRoom.h"
#include "RoomDeviceModels.h"
#include "ServiceComponents/INDIHelper.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/RequestedChannels.h"
#include "room/RoomOutputs.h"

using namespace pairedroom;

namespace {

using T = KRHWIOTableWidget;

using OutputWiring = PairedRoom;

TEST_F(OutputWiring, HwioAssignmentInTheTableReachesTheRoomAndItsAnswerRedrawsTheRow) {
    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    ASSERT_NE(page, nullptr);
    KRHWIOTableWidget *table = page->getHWIOTableWidget();
    // The room's card: "SDI In 1" (channel 1) and "HDMI Out 1" (channel 2).
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 2; })) << table->rowCount();
    const int outRow = table->findRowForChannel(1, 2);
    ASSERT_GE(outRow, 0);
    QComboBox *content = table->get_cell_comboBox(outRow, T::COL_CONTENT);
    ASSERT_NE(content, nullptr);

    QSignalSpy confirmed(roomOf(), &RoomSession::hwio_assignDeviceEvent);
    content->setCurrentIndex(T::HWIO_ACTIVE_SPEAKER);
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() > 0; }));
    pb::HWIODeviceREQ request;
    ASSERT_TRUE(lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request));
    EXPECT_EQ(request.assign_device().device_id(), 1u);
    EXPECT_EQ(request.assign_device().channel_id(), 2u);
    EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
              pb::HWIOVideoAssignment::OUTPUT_ACTIVE_SPEAKER);

    // The row shows what the room confirms: a row drawn otherwise in between is redrawn from the room's answer.
    content->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    content->blockSignals(true);
    content->setCurrentIndex(T::HWIO_OFF);
    content->blockSignals(false);
    const int answers = confirmed.count();
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() > answers; }));
    ASSERT_TRUE(lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request));
    EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
              pb::HWIOVideoAssignment::OUTPUT_TEST_SIGNAL);
    EXPECT_EQ(table->get_cell_comboBox(outRow, T::COL_CONTENT)->currentIndex(), T::HWIO_TEST_SIGNAL);
}

TEST_F(OutputWiring, TablesTakeOnlyTheirRoomsRecordsAndARoomWithoutDanteIsToldSo) {
    // Pairing asked the room for Dante output: this room offers none, so no device was created.
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    EXPECT_EQ(danteSupport->first().at(0).toString(), "room-1");
    EXPECT_FALSE(danteSupport->first().at(1).toBool());
    EXPECT_FALSE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-1")));

    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    KRHWIOTableWidget *table = page->getHWIOTableWidget();
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 2; }));
    EXPECT_EQ(page->getDanteTableWidget()->rowCount(), 0);

    // Another room's records leave these tables alone.
    KRCSDK::HWIOInfo other;
    other.isServiceAvailable = true;
    other.deviceInfos.resize(1);
    other.deviceInfos[0].deviceID = 7;
    other.deviceInfos[0].channelInfos.resize(3);
    emit facade->hwio_deviceListUpdate(QStringLiteral("room-2"), other);
    EXPECT_EQ(table->rowCount(), 2);
    KRCSDK::LocalNetworkAudioDeviceInfo device;
    device.networkDeviceName = "Other";
    device.rxChannels.resize(2);
    device.txChannels.resize(2);
    emit facade->localNetworkAudioDeviceInfoNotification(QStringLiteral("room-2"), device);
    EXPECT_EQ(page->getDanteTableWidget()->rowCount(), 0);

    // The Dante operations on a room without Dante change nothing in the room.
    const size_t requests = sim->Requests().size();
    QSignalSpy deviceError(roomOf(), &RoomSession::localNetworkAudioDeviceError);
    facade->onDanteChannelsChanged(QStringLiteral("room-1"), 16, 4);
    EXPECT_EQ(deviceError.count(), 1);
    EXPECT_FALSE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-1")));
    facade->onLocalNetworkAudioDeviceDestroyed(QStringLiteral("room-1"));
    facade->onHwioAssignChannel(QStringLiteral("no-such-room"), KRCSDK::HWIOAssignDeviceInfo());
    EXPECT_TRUE(RequestsBeforeMarker(requests).empty());
}

// A screen reader finds in the output tables only columns the operator sees, each header with a name (the untitled
// column of the automatic assignment's marker too); the page's microphone and camera toggles have names.
TEST_F(OutputWiring, AScreenReaderNamesEveryColumnAndTheToggles) {
    KRPageWidget *page = window->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    QAccessible::setActive(true);
    const QList<QTableView *> tables = {page->getNDITableWidget(), page->getHWIOTableWidget(),
                                        page->getDanteTableWidget()};
    for (QTableView *table : tables) {
        SCOPED_TRACE(table->metaObject()->className());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->tableInterface(), nullptr);
        const int columns = iface->tableInterface()->columnCount();
        EXPECT_EQ(columns, table->model()->columnCount());
        for (int c = 0; c < columns; ++c) {
            EXPECT_FALSE(table->isColumnHidden(c)) << c;
            EXPECT_GT(table->columnWidth(c), 0) << c;
        }
        QStringList headers;
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *child = iface->child(i); child && child->role() == QAccessible::ColumnHeader)
                headers << child->text(QAccessible::Name);
        EXPECT_EQ(headers.size(), columns);
        for (const QString &name : std::as_const(headers))
            EXPECT_FALSE(name.isEmpty()) << headers.join(QLatin1Char('|')).toStdString();
    }
    for (const char *name : {"audioButton", "videoButton"}) {
        auto *toggle = page->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(toggle, nullptr) << name;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toggle);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << name;
    }
    QAccessible::setActive(false);
}

TEST_F(OutputWiring, OverlaySwitchesReachTheRoomOneAtATime) {
    ASSERT_FALSE(sim->ProAvOverlay().enable_show_mute_icon());
    // A partly checked box is not checked: nothing to change, nothing sent.
    EXPECT_NE(facade->onMuteIconEnabledChanged(QStringLiteral("room-1"), 1), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(facade->onMuteIconEnabledChanged(QStringLiteral("room-1"), 2), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return sim->ProAvOverlay().enable_show_mute_icon(); }));
    EXPECT_FALSE(sim->ProAvOverlay().enable_show_poll_overlay()) << "the other switches stay as they were";
    EXPECT_EQ(facade->onMuteIconEnabledChanged(QStringLiteral("no-such-room"), 2), KRCSDK::KRCSDKErrorInvalidParameter);
}

TEST_F(OutputWiring, TheRoomsOverlaySettingsReachItsObjectThroughItsProAvSink) {
    QObject probe;
    std::vector<bool> heard; // mute icon on
    QObject::connect(
        roomOf(), &RoomSession::proAVVideoOverlaySettingsNotification, &probe,
        [&](const KRCSDK::ProAVVideoOverlaySettings &settings) { heard.push_back(settings.isMuteIconEnabled); });
    ASSERT_EQ(facade->onMuteIconEnabledChanged(QStringLiteral("room-1"), 2), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return !heard.empty() && heard.back(); })) << "the room's overlay notice";
}

TEST_F(OutputWiring, PairingAsksForParticipantsAndOutputsBeforeItTellsTheViews) {
    std::vector<std::string> steps;
    QObject probe;
    const auto record = [&](const char *step) {
        return [&steps, step](const QString &roomId) {
            if (roomId == "room-2") steps.push_back(step);
        };
    };
    QObject::connect(facade, &KRCSDK::KRCSDKDelegate::meetingParticipantsChanged, &probe,
                     [f = record("participants")](const QString &roomId,
                                                  const std::vector<KRCSDK::MeetingParticipant> &) { f(roomId); });
    QObject::connect(facade, &KRCSDK::KRCSDKDelegate::supportDanteChanged, &probe,
                     [f = record("dante")](const QString &roomId, bool) { f(roomId); });
    QObject::connect(facade, &KRCSDK::KRCSDKDelegate::roomPairedAndConnected, &probe, record("connected"));
    pairSecondRoom([](roomsim::RoomSimOptions &) {});
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps, (std::vector<std::string>{"participants", "dante", "connected"}));
}

TEST_F(OutputWiring, NdiAssignmentInAMeetingIsPinnedAndKeptAndItsReleaseUndoesBoth) {
    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    KRNDITableWidget *table = page->getNDITableWidget();
    // Paired and connected: NDI enabled before meetings, the persistent sources asked for.
    ASSERT_TRUE(waitUntil([&] { return sim->NdiSettings().enable_pre_meeting_ndi(); }));
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_PAIRED_NOT_IN_MEETING);
    // The room sends NDI on four outputs.
    ASSERT_TRUE(RoomNdiOutputCount(4));

    QSignalSpy joined(roomOf(), &RoomSession::joinedMeeting);
    ASSERT_EQ(facade->startMeeting("room-1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return joined.count() > 0; }, 15000));
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_IN_MEETING);

    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(4));
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 4; })) << table->rowCount();
    const size_t before = ndiRequests(*sim).size();
    QSignalSpy usage(roomOf(), &RoomSession::ndiUpdateInfo);
    QSignalSpy persistent(roomOf(), &RoomSession::ndiPersistentSources);
    QSignalSpy refresh(roomOf(), &RoomSession::refreshNDISourcesForRoom);

    ASSERT_TRUE(ndidriver::chooseContent(table, 1, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    ASSERT_TRUE(waitUntil([&] { return usage.count() > 0 && persistent.count() > 0; }));
    std::vector<NdiRequest> sent = ndiRequests(*sim);
    ASSERT_GE(sent.size(), before + 2);
    // Pinned in the running meeting first, then kept as output 2's persistent source.
    EXPECT_EQ(sent[before].action, pb::NDIUsageREQ::NDI_ACTION_PIN);
    EXPECT_FALSE(sent[before].persistent);
    EXPECT_EQ(sent[before].index, 2);
    EXPECT_EQ(sent[before].type, pb::NDISourceInfo::NDI_SOURCE_TYPE_ACTIVE_SPEAKER);
    EXPECT_EQ(sent[before + 1].action, pb::NDIUsageREQ::NDI_ACTION_PIN);
    EXPECT_TRUE(sent[before + 1].persistent);
    EXPECT_EQ(refresh.count(), 0);
    // The room's answer is live on channel 2.
    ASSERT_TRUE(waitUntil([&] { return table->channelStatus(2) == NDIOutputsModel::Live; })) << table->channelStatus(2);
    EXPECT_EQ(table->getChannelContentString(1), "Active Speaker");
    bool kept = false;
    sim->InspectDevices([&](const roomsim::RoomDeviceModels &m) { kept = m.PersistentNdi().size() == 1; });
    EXPECT_TRUE(kept);

    // The same source asked again while it is live: the room's "no change" is logged and the sources are read again,
    // the row stays live, and the source is still kept as the output's persistent one.
    {
        LogCapture log;
        const size_t again = ndiRequests(*sim).size();
        facade->onNdiAssignChannel("room-1", 0, KRCSDK::NDISourceTypeActiveSpeaker, 2,
                                   KRCSDK::ConfInstTypeCurrentConference, 0, true);
        EXPECT_EQ(refresh.count(), 1);
        const QStringList lines = log.take().filter("onNdiAssignChannel");
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        const QString line = lines.first();
        EXPECT_TRUE(line.startsWith("debug:onNdiAssignChannel PinNDI returned with result: ")) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QString::number(int(KRCSDK::KRCSDKErrorNoChange)))) << line.toStdString();
        ASSERT_TRUE(waitUntil([&] { return ndiRequests(*sim).size() > again; }));
        sent = ndiRequests(*sim);
        EXPECT_EQ(sent[again].action, pb::NDIUsageREQ::NDI_ACTION_PIN);
        EXPECT_TRUE(sent[again].persistent);
        EXPECT_EQ(sent[again].index, 2);
        EXPECT_EQ(table->channelStatus(2), NDIOutputsModel::Live);
        refresh.clear();
    }

    // Releasing the output in the meeting unpins it and removes the persistent source.
    const size_t assigned = ndiRequests(*sim).size();
    ASSERT_TRUE(ndidriver::chooseContent(table, 1, KRNDITableWidget::NDI_OFF));
    ASSERT_TRUE(waitUntil([&] { return ndiRequests(*sim).size() >= assigned + 2; }));
    sent = ndiRequests(*sim);
    EXPECT_EQ(sent[assigned].action, pb::NDIUsageREQ::NDI_ACTION_UNPIN);
    EXPECT_FALSE(sent[assigned].persistent);
    EXPECT_EQ(sent[assigned + 1].action, pb::NDIUsageREQ::NDI_ACTION_UNPIN);
    EXPECT_TRUE(sent[assigned + 1].persistent);
    EXPECT_EQ(sent[assigned + 1].index, 2);
    ASSERT_TRUE(waitUntil([&] {
        bool empty = false;
        sim->InspectDevices([&](const roomsim::RoomDeviceModels &m) { empty = m.PersistentNdi().empty(); });
        return empty;
    }));

    // A release in the meeting of an output with nothing live on it: the unpin the SDK refuses (no change) is told and
    // the sources are read again before the persistent source is removed.
    {
        KRCSDK::INDIHelper *ndi = facade->GetRoomNDIHelper(QStringLiteral("room-1"));
        ASSERT_NE(ndi, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            std::vector<KRCSDK::NDIPinnedSource> pinned;
            ndi->GetNDIPinnedSources(pinned);
            return pinned.empty();
        }));
        refresh.clear();
        const size_t from = sim->Requests().size();
        facade->onNdiAssignChannel("room-1", 0, KRCSDK::NDISourceTypeActiveSpeaker, 2,
                                   KRCSDK::ConfInstTypeCurrentConference, 0, false);
        EXPECT_EQ(refresh.count(), 1);
        const std::vector<roomsim::Frame> frames = RequestsBeforeMarker(from);
        int listed = -1;
        int removed = -1;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i].envelope.has_meeting_request() || !frames[i].envelope.meeting_request().has_ndi_usage())
                continue;
            const auto &n = frames[i].envelope.meeting_request().ndi_usage();
            if (n.action() == pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST && listed < 0) listed = int(i);
            if (n.action() == pb::NDIUsageREQ::NDI_ACTION_UNPIN && n.persistent()) removed = int(i);
        }
        ASSERT_GE(listed, 0) << "the sources were not read again";
        ASSERT_GE(removed, 0) << "the persistent source was not removed";
        EXPECT_LT(listed, removed);
        refresh.clear();
    }

    // An output the SDK refuses (there is no output 0): the pin fails and is told with its result, and the
    // persistent step is still asked for (the SDK refuses it too), so the sources are read again after each refusal.
    const size_t released = ndiRequests(*sim).size();
    const size_t requestsBefore = sim->Requests().size();
    QSignalSpy refusals(roomOf(), &RoomSession::ndiAssignChannelRefused);
    refresh.clear();
    facade->onNdiAssignChannel("room-1", 0, KRCSDK::NDISourceTypeActiveSpeaker, 0,
                               KRCSDK::ConfInstTypeCurrentConference, 0, true);
    EXPECT_EQ(refresh.count(), 2);
    ASSERT_EQ(refusals.count(), 2);
    for (const QList<QVariant> &refusal : refusals) {
        EXPECT_EQ(refusal.at(0).toInt(), 0);
        EXPECT_EQ(refusal.at(1).toInt(), int(KRCSDK::KRCSDKErrorInvalidParameter));
    }
    // The sources are read again, but no NDI assignment reaches the room before the marker.
    for (const auto &frame : RequestsBeforeMarker(requestsBefore)) {
        const bool assignment =
            frame.envelope.has_meeting_request() && frame.envelope.meeting_request().has_ndi_usage() &&
            frame.envelope.meeting_request().ndi_usage().action() != pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST;
        EXPECT_FALSE(assignment) << "a refused assignment reached the room";
    }
    EXPECT_EQ(ndiRequests(*sim).size(), released);

    QSignalSpy left(roomOf(), &RoomSession::meetingLeft);
    ASSERT_EQ(facade->leaveMeeting("room-1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return left.count() > 0; }));
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_PAIRED_NOT_IN_MEETING);
}

// A room that offers Dante output and has no device yet.
class DanteWiring : public PairedRoom {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override {
        options.dante.supportsNetworkAudioBroadcast = true;
    }
};

TEST_F(DanteWiring, DanteAssignmentInTheTableReachesTheRoomAndItsNotificationRedrawsTheRow) {
    // Paired and connected: the room offers Dante, so its device is made with eight channels each way, named
    // after the room ("Board room").
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    EXPECT_TRUE(danteSupport->first().at(1).toBool());
    ASSERT_TRUE(waitUntil([&] { return !danteDeviceRequests(*sim).empty(); }));
    const pb::LocalNetworkAudioDeviceREQ create = danteDeviceRequests(*sim).front();
    EXPECT_EQ(create.operation_type(), pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
    EXPECT_EQ(create.network_device_name(), "Boardroom");
    EXPECT_EQ(create.rx_channel_count(), 8);
    EXPECT_EQ(create.tx_channel_count(), 8);

    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    KRDanteTableWidget *table = page->getDanteTableWidget();
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 8; })) << table->rowCount();
    EXPECT_EQ(table->model()->index(2, 1).data().toString(), "Tx 3");
    // Connections are made in a meeting.
    QSignalSpy joined(roomOf(), &RoomSession::joinedMeeting);
    ASSERT_EQ(facade->startMeeting("room-1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return joined.count() > 0; }, 15000));

    // The operator puts the mixed audio on the third channel (the first two are reserved).
    QSignalSpy bound(roomOf(), &RoomSession::bindAudioConnectionSuccess);
    auto *content = qobject_cast<QComboBox *>(table->cellWidget(2, 2));
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->isEnabled());
    const size_t before = danteRequests(*sim).size();
    content->setCurrentIndex(2); // "Mixed Audio"
    ASSERT_TRUE(waitUntil([&] { return bound.count() > 0; }));
    // The changes sent since the request count `from`; questions (the room's connections and free channels,
    // asked around the meeting's start) may come and go meanwhile.
    const auto changesSince = [&](size_t from) {
        std::vector<pb::NetworkAudioBroadcastREQ> changes;
        const std::vector<pb::NetworkAudioBroadcastREQ> all = danteRequests(*sim);
        for (size_t i = from; i < all.size(); ++i) {
            const auto type = all[i].operation_type();
            if (type != pb::NetworkAudioBroadcastREQ::LIST_ALL_CONNECTION &&
                type != pb::NetworkAudioBroadcastREQ::LIST_ALL_UNBINDED_CHANNEL)
                changes.push_back(all[i]);
        }
        return changes;
    };
    const std::vector<pb::NetworkAudioBroadcastREQ> binds = changesSince(before);
    ASSERT_EQ(binds.size(), 1u);
    const pb::NetworkAudioBroadcastREQ &bind = binds.front();
    EXPECT_EQ(bind.operation_type(), pb::NetworkAudioBroadcastREQ::BIND_MIXED_AUDIO);
    EXPECT_FALSE(bind.has_user_id());
    EXPECT_EQ(bind.signal_type(), pb::NetworkAudioBroadcastConnectionInfo::AUDIO_SIGNAL_MONO);
    EXPECT_EQ(bind.tx_channel().channel_id(), 3);
    EXPECT_EQ(bind.tx_channel().channel_name(), "Tx 3");
    EXPECT_EQ(bind.tx_channel().channel_type(), pb::LocalNetworkAudioChannelInfo::TX_CHANNEL);
    EXPECT_EQ(bind.tx_channel().network_device_name(), "Boardroom");
    ASSERT_TRUE(waitUntil([&] { return table->getChannelStatus(2) == DanteOutputsModel::Connected; }));
    EXPECT_EQ(table->getChannelContentString(2), "Mixed Audio");
    EXPECT_EQ(table->getChannelSignalString(2), "Mono");

    // The row shows what the room confirms: a signal drawn otherwise in between is redrawn from the answer.
    auto *signal = qobject_cast<QComboBox *>(table->cellWidget(2, DanteOutputsModel::ColSignal));
    ASSERT_NE(signal, nullptr);
    signal->setCurrentIndex(2); // "Stereo Right"
    signal->blockSignals(true);
    signal->setCurrentIndex(0);
    signal->blockSignals(false);
    const int answers = bound.count();
    ASSERT_TRUE(waitUntil([&] { return bound.count() > answers; }));
    const std::vector<pb::NetworkAudioBroadcastREQ> rebinds = changesSince(before);
    ASSERT_EQ(rebinds.size(), 2u);
    EXPECT_EQ(rebinds.back().operation_type(), pb::NetworkAudioBroadcastREQ::BIND_MIXED_AUDIO);
    EXPECT_EQ(rebinds.back().signal_type(), pb::NetworkAudioBroadcastConnectionInfo::AUDIO_SIGNAL_STEREO_Right);
    EXPECT_EQ(rebinds.back().tx_channel().channel_id(), 3);
    EXPECT_EQ(table->getChannelSignalString(2), "Stereo Right");

    // The room itself moves a participant's audio onto the fourth channel: the table follows and sends nothing.
    sim->AddParticipant(42, "Dana");
    QSignalSpy updated(roomOf(), &RoomSession::updateAudioConnection);
    pb::MeetingNotificationProto note;
    note.set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    auto *update = note.mutable_network_audio_broadcast();
    update->set_type(pb::NetworkAudioBroadcastNOT::CONNECTION_UPDATE);
    update->set_result(0);
    auto *connection = update->add_connections();
    connection->set_user_id(42);
    connection->set_resource_type(pb::NetworkAudioBroadcastConnectionInfo::INDIVIDUAL_USER_AUDIO);
    connection->set_signal_type(pb::NetworkAudioBroadcastConnectionInfo::AUDIO_SIGNAL_STEREO_Left);
    connection->mutable_tx_channel()->set_channel_id(4);
    connection->mutable_tx_channel()->set_channel_name("Tx 4");
    connection->mutable_tx_channel()->set_channel_type(pb::LocalNetworkAudioChannelInfo::TX_CHANNEL);
    connection->set_connection_state(pb::NetworkAudioBroadcastConnectionInfo::CONNECTED);
    const size_t requests = sim->Requests().size();
    sim->PushMeetingNotification(note);
    ASSERT_TRUE(waitUntil([&] { return updated.count() > 0; }));
    EXPECT_EQ(table->getChannelContentString(3), "Participant");
    EXPECT_EQ(table->getChannelSignalString(3), "Stereo Left");
    EXPECT_EQ(table->getChannelStatus(3), DanteOutputsModel::Connected);
    EXPECT_EQ(table->getChannelContentString(2), "Mixed Audio") << "the other rows stay as they were";
    EXPECT_TRUE(RequestsBeforeMarker(requests).empty());
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}

// The room's Dante connection of one transmit channel, as the room holds it: {resource, user}, or {-1, 0}.
std::pair<int, int> roomConnection(const roomsim::RoomSimulator &room, int channelId) {
    std::pair<int, int> found{-1, 0};
    room.InspectDevices([&](const roomsim::RoomDeviceModels &m) {
        for (const auto &c : m.Connections())
            if (c.tx_channel().channel_id() == channelId) found = {c.resource_type(), c.user_id()};
    });
    return found;
}

// The room's page in a meeting of five beside the room, its Dante table showing the room's eight channels.
class DantePageWiring : public DanteWiring {
protected:
    void enterMeeting() {
        // The window at its first size, as on a screen that holds it (the test's screen is smaller, and the window
        // opened fitted to it).
        window->resize(1400, 1200);
        page = window->GetKRPageWidget("room-1");
        table = page->getDanteTableWidget();
        ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 8; })) << table->rowCount();
        ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
        ids = sim->JoinParticipants(5);
        ASSERT_EQ(ids.size(), 5u);
        QAbstractItemModel *shown = page->getParticipantsModel();
        ASSERT_TRUE(waitUntil([&] { return shown->rowCount() == int(sim->ParticipantList().size()); }))
            << shown->rowCount();
    }
    // What a cell shows: the status label's state, the participant button's text, the channel's name.
    QString text(int row, int column) const {
        if (column == DanteOutputsModel::ColStatus) return dantetable::status(table, row);
        if (column == DanteOutputsModel::ColSelection) return dantetable::selection(table, row);
        return table->model()->index(row, column).data().toString();
    }
    bool answered(int row) const {
        return !table->outputsModel()->index(row, 0).data(DanteOutputsModel::PendingRole).toBool();
    }
    // The operator makes the row a participant channel and waits for the room's answer to it.
    void makeParticipantChannel(int row) {
        qobject_cast<QComboBox *>(table->cellWidget(row, 2))->setCurrentIndex(1);
        ASSERT_TRUE(waitUntil([&] { return answered(row); }));
    }
    // The operator picks the participant in the row's picker, as in the dialog.
    void pick(int row, int userId) {
        auto *button = qobject_cast<QPushButton *>(table->cellWidget(row, 3));
        ASSERT_NE(button, nullptr);
        emit button->pressed();
        auto *dialog = table->findChild<ParticipantsSelectionDialog *>();
        ASSERT_NE(dialog, nullptr);
        // The picker counts the meeting it lists from the start.
        EXPECT_EQ(dialog->findChild<QLabel *>("participantCount_label")->text(),
                  QStringLiteral("%1 participants in meeting").arg(page->getParticipantsModel()->rowCount()));
        selectParticipantRow(dialog, userId);
        pressConfirm(dialog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString nameOf(int userId) const {
        for (const auto &u : sim->ParticipantList())
            if (u.user_id() == userId) return QString::fromStdString(u.user_name());
        return {};
    }

    KRPageWidget *page = nullptr;
    KRDanteTableWidget *table = nullptr;
    std::vector<int> ids;
};

// A refused bind no longer looks done: the row shows what the room holds (nobody) and why, and only the room's
// acceptance puts the name there.
TEST_F(DantePageWiring, ARefusedBindShowsTheRoomsStateAndTheReasonInTheRow) {
    ASSERT_NO_FATAL_FAILURE(enterMeeting());
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannel(2));
    sim->SetRefuseAssignments(true);
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[0]));
    EXPECT_EQ(text(2, 3), nameOf(ids[0])) << "asked";
    EXPECT_EQ(text(2, 0), "Assigning…");
    ASSERT_NE(dantetable::statusLabel(table, 2), nullptr);
    EXPECT_TRUE(dantetable::drawnIn(dantetable::statusLabel(table, 2), QColor(0x0E, 0x72, 0xED)))
        << "the blue the NDI and hardware tables give a request on its way";
    ASSERT_TRUE(waitUntil([&] { return text(2, 0).startsWith("Refused: "); })) << text(2, 0).toStdString();
    EXPECT_EQ(text(2, 3), "Select Participant");
    EXPECT_EQ(table->getChannelContentString(2), "Participant");
    EXPECT_TRUE(table->getAssignedUserIDs().isEmpty());
    EXPECT_EQ(table->getNumberOfUnassignedParticipantsChannels(), 1) << "the channel is free again";
    EXPECT_EQ(roomConnection(*sim, 3).second, 0);
    // The room's re-listing after the refusal leaves the reason in the row.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(Marker::AudioConnections));
    EXPECT_TRUE(text(2, 0).startsWith("Refused: "));

    sim->SetRefuseAssignments(false);
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[1]));
    ASSERT_TRUE(waitUntil([&] { return table->getChannelStatus(2) == DanteOutputsModel::Connected && answered(2); }));
    EXPECT_EQ(text(2, 3), nameOf(ids[1]));
    EXPECT_TRUE(text(2, 0).endsWith("Active"));
    EXPECT_EQ(roomConnection(*sim, 3), std::make_pair(0, ids[1]));
}

// Choosing "Participant" sends the empty bind (nobody); a room that refuses it leaves the row waiting for the
// operator's pick, not red with a refusal. The status column keeps its width through a refusal and an acceptance, and
// holds the refusal's text.
TEST_F(DantePageWiring, TheEmptyStepOfAParticipantChannelIsNoRefusalAndTheStatusKeepsItsWidth) {
    ASSERT_NO_FATAL_FAILURE(enterMeeting());
    const int width = table->columnWidth(DanteOutputsModel::ColStatus);
    sim->SetRefuseAssignments(true);
    const size_t from = danteRequests(*sim).size();
    qobject_cast<QComboBox *>(table->cellWidget(2, 2))->setCurrentIndex(1);
    EXPECT_EQ(text(2, 0), "Choose a participant");
    ASSERT_TRUE(waitUntil([&] { return answered(2); })) << "the room's refusal";
    const std::vector<pb::NetworkAudioBroadcastREQ> sent = danteRequests(*sim);
    ASSERT_GT(sent.size(), from) << "the empty bind reached the room";
    EXPECT_EQ(text(2, 0), "Choose a participant");
    EXPECT_TRUE(table->outputsModel()->index(2, 0).data(DanteOutputsModel::RefusalRole).toString().isEmpty());
    EXPECT_EQ(table->getChannelContentString(2), "Participant");
    EXPECT_EQ(text(2, 3), "Select Participant");

    // A pick the room refuses is the operator's choice: its refusal shows, whole, in a column as wide as before.
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[0]));
    ASSERT_TRUE(waitUntil([&] { return text(2, 0).startsWith("Refused: "); })) << text(2, 0).toStdString();
    EXPECT_EQ(table->columnWidth(DanteOutputsModel::ColStatus), width);
    QFont status = table->font();
    status.setPixelSize(16);
    EXPECT_LT(QFontMetrics(status).horizontalAdvance(text(2, 0)), width) << text(2, 0).toStdString();
    sim->SetRefuseAssignments(false);
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[1]));
    ASSERT_TRUE(waitUntil([&] { return table->getChannelStatus(2) == DanteOutputsModel::Connected && answered(2); }));
    EXPECT_EQ(table->columnWidth(DanteOutputsModel::ColStatus), width);
}

// A bind the room never answers does not stay "Assigning…": after the answer window the row shows what the room holds
// (nobody) and that no answer came, the room is asked for its connections, and the channel is free again for the
// next pick.
TEST_F(DantePageWiring, ABindTheRoomLeavesUnansweredIsGivenUpAfterTheAnswerWindow) {
    ASSERT_NO_FATAL_FAILURE(enterMeeting());
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannel(2));
    sim->SetIgnoreAssignments(true);
    roomOf()->outputs()->setAnswerWindow(300);
    const auto lists = [&] {
        int n = 0;
        for (const auto &r : danteRequests(*sim))
            n += r.operation_type() == pb::NetworkAudioBroadcastREQ::LIST_ALL_CONNECTION;
        return n;
    };
    // The room refused the new participant channel's bind of nobody, and the application asks for its connections
    // after a refusal: that list has reached the room before the count starts.
    ASSERT_NO_FATAL_FAILURE(AwaitNoMoreRequests(
        [](const roomsim::Frame &f) { return IsMarker(f, Marker::AudioConnections); }, Marker::DeviceList));
    const int listed = lists();
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[0]));
    EXPECT_EQ(text(2, 0), "Assigning…");
    ASSERT_TRUE(waitUntil([&] { return answered(2); })) << "no answer within the window";
    ASSERT_TRUE(waitUntil([&] { return lists() == listed + 1; })) << "the room asked once for its connections";
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(Marker::AudioConnections));
    EXPECT_EQ(text(2, 0), "Refused: no answer from the room") << "the room did not make the bind";
    EXPECT_EQ(text(2, 3), "Select Participant") << "what the room holds";
    EXPECT_EQ(table->getNumberOfUnassignedParticipantsChannels(), 1);

    sim->SetIgnoreAssignments(false);
    roomOf()->outputs()->setAnswerWindow(60000);
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[1]));
    ASSERT_TRUE(waitUntil([&] { return table->getChannelStatus(2) == DanteOutputsModel::Connected && answered(2); }));
    EXPECT_EQ(text(2, 3), nameOf(ids[1]));
    EXPECT_EQ(roomConnection(*sim, 3), std::make_pair(0, ids[1]));
}

// At windows 1,024 and 1,920 pixels wide the page fits: every table's columns fit its width or the table scrolls to
// the rest, the Dante channels' names and every NDI refusal are shown whole, the Dante status keeps its one-word
// states (at 1,920 its refusals too; narrower, a refusal is elided and read whole in its tooltip), and every button
// of the bottom bar is as wide as its text (the bar takes a second row where one is too narrow).
TEST_F(DantePageWiring, AtAWindowOf1024Or1920PixelsColumnsAndButtonsAreShownWhole) {
    ASSERT_NO_FATAL_FAILURE(enterMeeting());
    window->show();
    for (int width : {1024, 1920}) {
        SCOPED_TRACE(width);
        window->resize(width, 900);
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(window->width(), width);
        const QList<QTableView *> tables = {page->getNDITableWidget(), page->getHWIOTableWidget(), table};
        for (QTableView *view : tables) {
            SCOPED_TRACE(view->metaObject()->className());
            int sum = 0;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                sum += view->columnWidth(c);
            if (sum > view->viewport()->width()) {
                EXPECT_TRUE(view->horizontalScrollBar()->isVisible()) << sum << " pixels of columns out of reach";
                EXPECT_GE(view->horizontalScrollBar()->maximum(), sum - view->viewport()->width());
            }
            EXPECT_GT(view->viewport()->width(), width / 2);
        }
        const QFontMetrics body(table->font());
        for (int r = 0; r < table->rowCount(); ++r)
            EXPECT_LE(body.horizontalAdvance(text(r, DanteOutputsModel::ColName)) + 16,
                      table->columnWidth(DanteOutputsModel::ColName))
                << text(r, DanteOutputsModel::ColName).toStdString();
        QFont status = table->font();
        status.setPixelSize(16);
        const QFontMetrics statusType(status);
        for (const QString &refusal : RequestedChannels::refusalTexts(RequestedChannels::ResultCodes::Ndi))
            EXPECT_LE(statusType.horizontalAdvance(refusal + " (261)") + 16,
                      page->getNDITableWidget()->columnWidth(NDIOutputsModel::StatusColumn))
                << refusal.toStdString();
        for (const QString &state : DanteOutputsModel::statusTexts())
            if (width >= 1920 || !state.startsWith(QStringLiteral("Refused")))
                EXPECT_LE(statusType.horizontalAdvance(state) + 16, table->columnWidth(DanteOutputsModel::ColStatus))
                    << state.toStdString();
        int buttons = 0;
        for (const char *name : {"unpairButton", "webControllerButton", "cameraSelectionButton",
                                 "microphoneSelectionButton", "leaveMeetingButton", "audioButton", "videoButton"}) {
            auto *button = page->findChild<QPushButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            if (!button->isVisible()) continue;
            ++buttons;
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
            EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry())) << name;
        }
        EXPECT_EQ(buttons, 7) << "in a meeting";
    }
}

// A participant who leaves frees their Dante channel in the room; with automatic assignment on, the next
// participant takes it, and without it the channel waits free.
TEST_F(DantePageWiring, ADepartedParticipantsChannelIsFreedAndRefilled) {
    ASSERT_NO_FATAL_FAILURE(enterMeeting());
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannel(2));
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannel(3));
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
    settings->setAutoAssign_includeHosts(true);
    settings->setAutoAssign_includeNonVideoParticipants(true);
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    const auto bound = [&](int channel) { return roomConnection(*sim, channel).second; };
    ASSERT_TRUE(waitUntil([&] { return bound(3) != 0 && bound(4) != 0 && answered(2) && answered(3); }));
    const int gone = bound(3);
    const int stays = bound(4);
    EXPECT_EQ(text(2, 3), nameOf(gone));

    sim->LeaveParticipants({gone});
    ASSERT_TRUE(waitUntil([&] {
        const int on = bound(3);
        return on != 0 && on != gone && answered(2);
    })) << "channel 3 still carries "
        << bound(3);
    const int next = bound(3);
    EXPECT_NE(next, stays);
    EXPECT_FALSE(nameOf(next).isEmpty()) << "someone present";
    EXPECT_EQ(text(2, 3), nameOf(next));
    EXPECT_EQ(bound(4), stays);

    // Without automatic assignment the channel is freed and waits for the operator.
    settings->setAutoAssignEnabled(false);
    emit settings->autoAssignEnabledToggled();
    sim->LeaveParticipants({next});
    ASSERT_TRUE(waitUntil([&] { return bound(3) == 0 && answered(2); })) << "channel 3 still carries " << bound(3);
    EXPECT_EQ(text(2, 3), "Select Participant");
    EXPECT_EQ(table->getChannelContentString(2), "Participant");
    EXPECT_EQ(table->getNumberOfUnassignedParticipantsChannels(), 1);
}

// In a meeting the room takes no change of its Dante device: one arrow key on "Transmit Channels" is refused there
// (220), and the page keeps the table as the room holds it, with its bindings, while the settings say why beside the
// boxes, which show the room's counts again. Out of the meeting the same key changes the device.
TEST_F(DantePageWiring, AChannelCountChangeRefusedInAMeetingKeepsTheTableAndSaysWhyBesideTheControl) {
    ASSERT_NO_FATAL_FAILURE(enterMeeting());
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannel(2));
    ASSERT_NO_FATAL_FAILURE(pick(2, ids[0]));
    ASSERT_TRUE(waitUntil([&] { return roomConnection(*sim, 3).second == ids[0] && answered(2); }));
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
    settings->show();
    auto *tx = settings->findChild<QComboBox *>("txChannelsCmb");
    auto *rx = settings->findChild<QComboBox *>("rxChannelsCmb");
    auto *why = settings->findChild<QLabel *>("danteRefusalLbl");
    ASSERT_TRUE(tx && rx && why);
    ASSERT_EQ(tx->currentText(), "8");
    const size_t deviceRequests = danteDeviceRequests(*sim).size();
    const int supportNotices = int(danteSupport->count());

    QTest::keyClick(tx, Qt::Key_Down);
    EXPECT_EQ(tx->currentText(), "8") << "the room's count";
    EXPECT_EQ(rx->currentText(), "8");
    EXPECT_TRUE(tx->isEnabled());
    EXPECT_TRUE(rx->isEnabled());
    EXPECT_TRUE(why->isVisible());
    EXPECT_EQ(why->text(), "Not changed: the room changes its Dante channels only outside a meeting.");
    EXPECT_EQ(danteSupport->count(), supportNotices) << "the room was not taken for one without Dante";
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(Marker::AudioConnections));
    EXPECT_EQ(danteDeviceRequests(*sim).size(), deviceRequests) << "nothing of the device reached the room";
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(page->findChild<QLabel *>("danteUnavailableLabel")->isVisible());
    EXPECT_EQ(table->rowCount(), 8);
    EXPECT_EQ(text(2, 3), nameOf(ids[0]));
    EXPECT_TRUE(text(2, 0).endsWith("Active")) << text(2, 0).toStdString();
    EXPECT_EQ(roomConnection(*sim, 3).second, ids[0]);
    sizeForPicture(*settings, {settings->width(), 700});
    settings->findChild<QComboBox *>("txChannelsCmb")->setFocus();
    if (auto *area = settings->findChild<QScrollArea *>()) area->ensureWidgetVisible(why);
    savePicture(*settings, QStringLiteral("dante-refused-settings"));
    sizeForPicture(*window, {1024, 768});
    chooseOutputs(*window, OutputFamily::Dante);
    savePicture(*window, QStringLiteral("dante-refused-page"));

    sim->EndMeeting();
    ASSERT_TRUE(waitUntil([&] { return page->getMeetingStatus() == PageWords::notInMeeting(); }));
    QTest::keyClick(tx, Qt::Key_Down);
    EXPECT_FALSE(why->isVisible()) << "the last refusal is not this change's";
    ASSERT_TRUE(waitUntil([&] { return danteDeviceRequests(*sim).size() > deviceRequests; }));
    EXPECT_EQ(danteDeviceRequests(*sim)[deviceRequests].operation_type(),
              pb::LocalNetworkAudioDeviceREQ::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
    settings->hide();
}

// A room whose Dante device exists already: pairing makes none, and the table shows the device's channels.
class DanteWiringWithDevice : public PairedRoom {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override {
        options.dante.supportsNetworkAudioBroadcast = true;
        options.dante.rxChannels = 2;
        options.dante.txChannels = 2;
    }
};

TEST_F(DanteWiringWithDevice, PairingKeepsTheRoomsDeviceAndTheTableShowsItsChannels) {
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    EXPECT_TRUE(danteSupport->first().at(1).toBool());
    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    KRDanteTableWidget *table = page->getDanteTableWidget();
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 2; })) << table->rowCount();
    EXPECT_EQ(table->model()->index(0, 1).data().toString(), "Tx 1");
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), "Tx 2");
    EXPECT_TRUE(danteDeviceRequests(*sim).empty());
    // The page takes Dante choices in a meeting only; there, with two channels, none is reserved.
    EXPECT_FALSE(table->cellWidget(0, 2)->isEnabled());
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    EXPECT_TRUE(table->cellWidget(0, 2)->isEnabled());
    EXPECT_TRUE(table->cellWidget(1, 2)->isEnabled());
}

// The room's new device is told once: first to the room's object, which writes its state from it, then by the facade
// to the main window, which tells the room's page.
TEST_F(DanteWiringWithDevice, ANewDeviceIsToldToTheRoomsObjectThenThroughTheFacadeOnce) {
    RoomSession *room = roomOf();
    ASSERT_NE(room, nullptr);
    std::vector<std::string> told;
    QObject probe;
    QObject::connect(room, &RoomSession::localNetworkAudioDeviceCreated, &probe, [&] { told.push_back("room"); });
    QObject::connect(facade, &KRCSDK::KRCSDKDelegate::localNetworkAudioDeviceCreated, &probe,
                     [&](const QString &roomId) { told.push_back("facade:" + roomId.toStdString()); });

    // Replacing the device destroys the room's one and creates the new one.
    facade->onDanteChannelsChanged(QStringLiteral("room-1"), 4, 6);
    ASSERT_TRUE(waitUntil([&] { return !told.empty(); })) << "the room's notice of its new device";
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_EQ(told, (std::vector<std::string>{"room", "facade:room-1"}));
    EXPECT_FALSE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-1")));
}

TEST_F(DanteWiringWithDevice, TwoRoomsChangingTheirChannelCountsAtOnceEachGetTheirOwnDevice) {
    pairSecondRoom([](roomsim::RoomSimOptions &options) {
        options.dante.supportsNetworkAudioBroadcast = true;
        options.dante.rxChannels = 2;
        options.dante.txChannels = 2;
    });
    // Both rooms' devices are replaced at once: each room's new device has the counts asked for that room.
    facade->onDanteChannelsChanged(QStringLiteral("room-1"), 4, 6);
    facade->onDanteChannelsChanged(QStringLiteral("room-2"), 8, 2);
    EXPECT_TRUE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-1")));
    EXPECT_TRUE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-2")));
    const auto created = [](const roomsim::RoomSimulator &room) -> std::optional<pb::LocalNetworkAudioDeviceREQ> {
        for (const auto &request : danteDeviceRequests(room))
            if (request.operation_type() == pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE)
                return request;
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return created(*sim) && created(*sim2); })) << "a new device in each room";
    EXPECT_EQ(created(*sim)->rx_channel_count(), 4);
    EXPECT_EQ(created(*sim)->tx_channel_count(), 6);
    EXPECT_EQ(created(*sim2)->rx_channel_count(), 8);
    EXPECT_EQ(created(*sim2)->tx_channel_count(), 2);
    EXPECT_FALSE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-1")));
    EXPECT_FALSE(FacadeProbe::danteRecreatePending(*facade, QStringLiteral("room-2")));
}

} // namespace
