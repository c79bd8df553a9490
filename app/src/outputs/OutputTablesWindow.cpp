/*
 * Shows one room's NDI, hardware and Dante outputs in a dialog with a tab for each. Each tab is a
 * stack of two pages, a text for when there is nothing to show and the table, and the setters
 * choose between them by what the room reports. attachFacade joins the tables to the SDK delegate:
 * its signals are filtered by room id and handed to the tables, and the tables' requests go back
 * with the room id added. Once the connections stand, it also asks for the present state. The
 * three tables share one participant model that belongs to the window.
 */
#include "outputs/OutputTablesWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"
#include "IProAVService.h"
#include "sdk/KRCSDKDelegate.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/PersistentHeader.h"

namespace {
// The presentation the room page gives the NDI table.
void lookOfNdiTable(KRNDITableWidget *t) {
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The new header replaces the one the table had, so it has to be in place before the mode and
    // the row height are set; those would otherwise go to the header being replaced.
    t->setVerticalHeader(new PersistentHeader(Qt::Vertical, t));
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(50);
    QHeaderView *h = t->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->resizeSection(1, 200);
    h->resizeSection(2, 240);
    h->resizeSection(3, 20);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stretching the last section overrides the Fixed mode given to all sections above, so the
    // last column fills the rest of the width.
    h->setStretchLastSection(true);
}

// The presentation the room page gives the hardware table.
void lookOfHwioTable(KRHWIOTableWidget *t) {
    t->setMinimumHeight(500);
    t->setFocusPolicy(Qt::NoFocus);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setVerticalHeader(new PersistentHeader(Qt::Vertical, t));
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(50);
    QHeaderView *h = t->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This overload sets the mode of every section, so it must come before the exceptions for
    // single columns below, which it would otherwise undo.
    h->setSectionResizeMode(QHeaderView::Fixed);
    // The channel names and their header are shown whole; the unlabelled column takes what is left.
    h->setSectionResizeMode(5, QHeaderView::Stretch);
    for (int c : {1, 2, 6, 7})
        h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    h->resizeSection(3, 180);
    // Wide enough for the longest virtual-camera name ("Hardware Virtual Camera 12") in its box.
    h->resizeSection(4, 290);
    // Works on a copy of the header's font, so the family stays as it is and only size and weight
    // change.
    QFont f = h->font();
    f.setPointSize(20);
    f.setWeight(QFont::Weight(600));
    h->setFont(f);
}
} // namespace

OutputTablesWindow::OutputTablesWindow(const QString &roomId, const QString &roomName, QWidget *parent)
    : QDialog(parent), m_roomId(roomId) {
    setObjectName(QStringLiteral("OutputTablesWindow"));
    DialogStyle::applyChrome(this);
    setWindowTitle(roomName.isEmpty() ? QStringLiteral("Outputs") : roomName + QStringLiteral(" - Outputs"));
    resize(1280, 760);

    // The first three columns stand in the order Name, Id, GUID by which OutputTableCells looks
    // participants up; moving them would break those look-ups. As a plain QStandardItemModel it is
    // searched there by walking a column.
    m_participants = new QStandardItemModel(0, 12, this);
    m_participants->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Id"), QStringLiteral("GUID"), QStringLiteral("Role"),
         QStringLiteral("Audio"), QStringLiteral("Video"), QStringLiteral("Screenshare"), QStringLiteral("Hand"),
         QStringLiteral("Interpreter"), QStringLiteral("NDI"), QStringLiteral("I/O"), QStringLiteral("Channel")});
    // The tables are made without a parent; section() puts each into a stack, which then owns it.
    m_ndi = new KRNDITableWidget();
    lookOfNdiTable(m_ndi);
    m_ndi->setParticipants_model(m_participants);
    m_hwio = new KRHWIOTableWidget();
    lookOfHwioTable(m_hwio);
    m_hwio->setParticipants_model(m_participants);
    m_dante = new KRDanteTableWidget();
    m_dante->setMaximumHeight(460);
    m_dante->setParticipantModel(m_participants);
    // Stays off until setDanteDevice is given a device with channels and turns it on.
    m_dante->setTableWidgetsEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_tabs = new QTabWidget(this);
    // section() also stores the new stack in the member passed to it, so the members can be used
    // only after these calls.
    m_tabs->addTab(section(m_ndi, QStringLiteral("No NDI Channels detected"), &m_ndiStack), QStringLiteral("NDI"));
    m_tabs->addTab(section(m_hwio, QStringLiteral("No compatible hardware device is detected"), &m_hwioStack),
                   QStringLiteral("Hardware I/O"));
    m_tabs->addTab(section(m_dante, QStringLiteral("No Dante device is detected"), &m_danteStack),
                   QStringLiteral("Dante"));
    layout->addWidget(m_tabs);
    // A stack starts on its first page, the empty text. NDI alone starts on its table and goes to
    // the text only when setNDIChannelsDetected(false) is called; hardware and Dante wait for a
    // device.
    m_ndiStack->setCurrentIndex(1);
}

// Makes page 0 the text and page 1 the table. The setters switch by these numbers, so the order of
// the two addWidget calls must stay. The stack is returned without a parent and gets one from
// addTab.
QWidget *OutputTablesWindow::section(QWidget *table, const QString &emptyText, QStackedWidget **stack) {
    *stack = new QStackedWidget();
    auto *empty = new QLabel(emptyText);
    empty->setObjectName(QStringLiteral("emptyStateLabel"));
    empty->setProperty("style_role", "emptyState");
    empty->setAlignment(Qt::AlignCenter);
    (*stack)->addWidget(empty);
    (*stack)->addWidget(table);
    return *stack;
}

// The enum's value is used as the tab's index, so its order must follow the addTab calls in the
// constructor: NDI, hardware, Dante.
void OutputTablesWindow::showTab(Tab tab) { m_tabs->setCurrentIndex(tab); }

void OutputTablesWindow::setNDIChannelsDetected(bool detected) { m_ndiStack->setCurrentIndex(detected ? 1 : 0); }

void OutputTablesWindow::setHWIOInfo(const KRCSDK::HWIOInfo &info) {
    // Without the service the report says nothing about devices, so the page and the table stay as
    // they were.
    if (!info.isServiceAvailable) return;
    if (info.deviceInfos.empty()) {
        // Only the page changes here; the table keeps its rows, unseen, until a report with
        // devices updates it.
        m_hwioStack->setCurrentIndex(0);
        return;
    }
    m_hwioStack->setCurrentIndex(1);
    m_hwio->updateHWIODevices(info);
}

void OutputTablesWindow::setDanteDevice(const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    // A device needs channels in both directions to count: 8 receiving and no sending channels
    // show the empty text, just as no device does.
    if (info.rxChannels.empty() || info.txChannels.empty()) {
        m_dante->setRowCount(0);
        m_danteStack->setCurrentIndex(0);
        return;
    }
    m_danteStack->setCurrentIndex(1);
    m_dante->onLocalNetworkAudioDeviceInfoNotification(info);
    // Comes after the table has taken the device, and lifts the disabling done in the constructor.
    m_dante->setTableWidgetsEnabled(true);
}

// Meant to be called once for a window: a second call would connect everything again, and each
// signal would then be handled twice. A null facade leaves the window as built, without live data.
void OutputTablesWindow::attachFacade(KRCSDK::KRCSDKDelegate *facade) {
    if (!facade) return;
    using F = KRCSDK::KRCSDKDelegate;
    using Connections = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo>;
    // The lambdas hold their own copy of the id, so those that run in the facade's context need
    // nothing from the window.
    const QString room = m_roomId;
    // Only this window's room reaches its tables.
    auto mine = [room](const QString &roomId) { return roomId == room; };

    // The device list goes through setHWIOInfo because it can change the page; the other hardware
    // signals concern the table alone and go straight to it.
    connect(facade, &F::hwio_deviceListUpdate, this, [this, mine](const QString &r, const KRCSDK::HWIOInfo &info) {
        if (mine(r)) setHWIOInfo(info);
    });
    connect(facade, &F::hwio_deviceUpdatedEvent, this,
            [this, mine](const QString &r, const KRCSDK::HWIODeviceUpdate &u) {
                if (mine(r)) m_hwio->processHWIODeviceUpdate(u);
            });
    connect(facade, &F::hwio_assignDeviceEvent, this,
            [this, mine](const QString &r, const KRCSDK::HWIOAssignDeviceInfo &info) {
                if (mine(r)) m_hwio->processHWIOAssignDeviceUpdate(info);
            });
    connect(facade, &F::hwio_assignDeviceError, this,
            [this, mine](const QString &r, const KRCSDK::HWIOAssignDeviceInfo &info) {
                if (mine(r)) m_hwio->processHWIOAssignDeviceError(info);
            });
    connect(facade, &F::hwio_configureDeviceEvent, this,
            [this, mine](const QString &r, const KRCSDK::HWIODeviceConfiguration &config) {
                if (mine(r)) m_hwio->processHWIOConfigureDeviceUpdate(config);
            });
    // The tables' signals carry no room, so the room id is added on the way out. With the facade
    // as context, the connection ends when either side is destroyed.
    connect(m_hwio, &KRHWIOTableWidget::assignChannel, facade,
            [facade, room](const KRCSDK::HWIOAssignDeviceInfo &info) { facade->onHwioAssignChannel(room, info); });
    connect(m_hwio, &KRHWIOTableWidget::configureChannel, facade,
            [facade, room](const KRCSDK::HWIODeviceConfiguration &config) {
                facade->onHwioConfigureChannel(room, config);
            });

    // Goes through setDanteDevice, so a device that loses its channels brings the empty text back;
    // the connection lists below leave the page alone.
    connect(facade, &F::localNetworkAudioDeviceInfoNotification, this,
            [this, mine](const QString &r, const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
                if (mine(r)) setDanteDevice(info);
            });
    connect(facade, &F::listAllAudioConnections, this, [this, mine](const QString &r, const Connections &list) {
        if (mine(r)) m_dante->onListAllAudioConnections(list);
    });
    connect(facade, &F::updateAudioConnection, this, [this, mine](const QString &r, const Connections &list) {
        if (mine(r)) m_dante->onUpdateAudioConnection(list);
    });
    connect(facade, &F::bindAudioConnectionSuccess, this, [this, mine](const QString &r, const Connections &list) {
        if (mine(r)) m_dante->onBindAudioConnectionSuccess(list);
    });
    connect(facade, &F::unbindAudioConnectionSuccess, this, [this, mine](const QString &r, const Connections &list) {
        if (mine(r)) m_dante->onUnbindAudioConnectionSuccess(list);
    });
    connect(
        m_dante, &KRDanteTableWidget::unbindDanteChannel, facade,
        [facade, room](const KRCSDK::LocalNetworkAudioChannelInfo &info) { facade->onUnbindDanteChannel(room, info); });
    connect(m_dante, &KRDanteTableWidget::bindDanteChannelUserAudio, facade,
            [facade, room](const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId, int signalType) {
                facade->onBindDanteChannelUserAudio(room, info, userId, signalType);
            });
    connect(m_dante, &KRDanteTableWidget::bindDanteChannelMixedAudio, facade,
            [facade, room](const KRCSDK::LocalNetworkAudioChannelInfo &info, int signalType) {
                facade->onBindDanteChannelMixedAudio(room, info, signalType);
            });
    connect(m_dante, &KRDanteTableWidget::bindDanteChannelScreenShareAudio, facade,
            [facade, room](const KRCSDK::LocalNetworkAudioChannelInfo &info, int signalType) {
                facade->onBindDanteChannelScreenShareAudio(room, info, signalType);
            });

    // NDI: the room's usage info sets the channels and what is live on them, its persistent sources what each
    // channel keeps; a refused request or a meeting's end has both read again.
    auto readPinned = [this, facade, room] {
        std::vector<KRCSDK::NDIPinnedSource> pinned;
        facade->getNDIPinnedSources(room, pinned);
        m_ndi->processNDIPinnedSources(pinned);
        m_ndi->updateAllChannelStatus();
    };
    connect(facade, &F::ndiUpdateInfo, this, [this, facade, mine](const QString &r, const KRCSDK::NDIUsageInfo &info) {
        if (!mine(r)) return;
        // Both conditions are needed: NDI enabled with a maximum of 0 channels shows the empty
        // text.
        const bool detected = info.isNDIEnabled && info.maxSupportedCount > 0;
        setNDIChannelsDetected(detected);
        if (detected) {
            m_ndi->processNDIEvents(info.maxSupportedCount, info.sources);
            m_ndi->updateAllChannelStatus();
        }
        // Asked for even when no channels are detected, since this stands outside the test above.
        facade->listPersistentNDISources(r);
    });
    connect(facade, &F::ndiPersistentSources, this,
            [this, mine, readPinned](const QString &r, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
                if (!mine(r)) return;
                // The pinned sources go in before the persistent ones. readPinned already
                // refreshes the statuses, but the refresh at the end is still needed to take in
                // the sources processed after it.
                readPinned();
                m_ndi->processNDIPersistentSourcesEvents(sources);
                m_ndi->updateAllChannelStatus();
            });
    connect(facade, &F::refreshNDISourcesForRoom, this, [facade, mine, readPinned](const QString &r) {
        if (!mine(r)) return;
        readPinned();
        facade->listPersistentNDISources(r);
    });
    connect(facade, &F::joinedMeeting, this, [this, mine, readPinned](const QString &r) {
        if (!mine(r)) return;
        readPinned();
        m_ndi->updateContentChoicesForKRConnectionState(3);
    });
    connect(facade, &F::meetingLeft, this, [this, facade, mine](const QString &r) {
        if (!mine(r)) return;
        // The ended meeting's data is cleared before the choices are set for the new state, and
        // the persistent sources are asked for last, so that their answer meets a cleared table.
        m_ndi->clearInMeetingData();
        m_ndi->clearSavedShareStates();
        m_ndi->updateContentChoicesForKRConnectionState(1);
        facade->listPersistentNDISources(r);
    });
    connect(m_ndi, &KRNDITableWidget::assign_channel, facade,
            [facade, room](int sourceID, const int &type, int index, const int &fromType, int sourceTypeIndex,
                           bool startstop, int gridWidth, int gridHeight) {
                facade->onNdiAssignChannel(room, sourceID, type, index, fromType, sourceTypeIndex, startstop, gridWidth,
                                           gridHeight);
            });

    // What the room already reported before this window opened.
    facade->hwio_discoverDevices(room);
    // A state of 0 is not passed on, and the table keeps the choices it has; any other value goes
    // to it as it is.
    if (const int state = facade->meetingState(room)) m_ndi->updateContentChoicesForKRConnectionState(state);
    readPinned();
    facade->listPersistentNDISources(room);
    // A room may have no Dante helper, and then the Dante tab stays on its empty text.
    if (KRCSDK::IDanteOutputHelper *dante = facade->GetRoomDanteOutputHelper(room)) {
        KRCSDK::LocalNetworkAudioDeviceInfo info;
        // Info from a failed call is not used. The connections are asked for in either case, and
        // only after the device has been set, so that the table knows its channels before
        // connections for them arrive.
        if (dante->GetLocalNetworkAudioDeviceInfo(info) == KRCSDK::KRCSDKErrorSuccess) setDanteDevice(info);
        dante->ListAllAudioConnection();
    }
}
