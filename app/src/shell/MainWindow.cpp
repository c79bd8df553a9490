#include "shell/MainWindow.h"
#include "common/AppLog.h"
#include "shell/RetrySchedule.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "DataUtil/DeviceRecords.h"
#include "IKRCSDKSink.h"
#include "common/Announcer.h"
#include "common/AppSettings.h"
#include "common/LineEditAccessible.h"
#include "common/UnmetWidgetsQuiet.h"
#include "dialogs/DialogStyle.h"
#include "dialogs/EndPairingQuestion.h"
#include "dialogs/RoomSelectionDialog.h"
#include "room/KRPageWidget.h"
#include "room/PageWords.h"
#include "room/PairingWords.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/AvatarPicture.h"
#include "shell/RoomTabsAccessible.h"

namespace {

// A tab's status dot in the colour of the page's status line.
QIcon statusDot(const QColor &colour) {
    QPixmap dot(32, 32);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(6, 6, 20, 20));
    return QIcon(dot);
}

QPushButton *pairButton(QWidget *parent) {
    auto *b = new QPushButton(QStringLiteral("Pair Kalo Rooms"), parent);
    b->setProperty("style_sentiment", "neutral");
    b->setProperty("style_variant", "secondary");
    b->setIcon(QIcon(QStringLiteral("://icons/png/plus-fill-small-gray.png")));
    b->setIconSize(QSize(16, 16));
    return b;
}

} // namespace

MainWindow::MainWindow(QWidget *parent, const QString &webDomain) : QMainWindow(parent), m_webDomain(webDomain) {
    // Every text field of the window and its dialogs is read whole, and said as the keys reach it.
    LineEditAccessible::install();
    // What no reader has met (a page made behind another tab, a dialog not opened) tells no changes.
    UnmetWidgetsQuiet::install();
    m_roomModel = new QStandardItemModel(this);
    m_tagModel = new QStandardItemModel(this);
    m_network = AppSettings::newNetworkAccess(this);
    m_roomsRetry = new RetrySchedule(this);
    m_tagsRetry = new RetrySchedule(this);
    m_profileRetry = new RetrySchedule(this);
    m_statusRetry = new RetrySchedule(this);
    m_serviceCountdown = new QTimer(this);
    m_serviceCountdown->setInterval(1000);
    connect(m_serviceCountdown, &QTimer::timeout, this, &MainWindow::countDownServiceRetry);
    m_keyringProbe = new KeyringProbe(this);
    m_keyringPoll = new QTimer(this);
    m_keyringPoll->setSingleShot(true);
    m_keyringPoll->setInterval(kKeyringPollMs);
    connect(m_keyringPoll, &QTimer::timeout, this, &MainWindow::pollKeyring);
    connect(m_keyringProbe, &KeyringProbe::changed, this, &MainWindow::onKeyringChanged);
    setObjectName(QStringLiteral("MainWindow"));
    resize(1400, 1200);
    DialogStyle::keepOnScreen(this);
    setWindowTitle(QStringLiteral("Kalo Rooms Vazaru VU Zirizizido"));
    setWindowIcon(QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")));
    buildLayout();
    setupKeychain();
    addQuitKey();

    const QString token = qApp->property("km_api_access_token").toString();
    if (!token.isEmpty())
        onReadTokenKey(token);
    else
        readTokenKey();
}

MainWindow::~MainWindow() { releaseKeychainJobs(); }

QString MainWindow::serviceNotice() const { return m_serviceNotice->isVisible() ? m_serviceNotice->text() : QString(); }

QString MainWindow::unpairNotice() const { return m_unpairNotice->isVisible() ? m_unpairNotice->text() : QString(); }

QString MainWindow::keyringNotice() const { return m_keyringNotice->isVisible() ? m_keyringNotice->text() : QString(); }

void MainWindow::showUnpairNotice(bool shown, UnpairedRoomMarks::Kept kept, KeyringProbe::State keyring) {
    const QString text = shown ? unpairNotSavedText(kept, keyring) : QString();
    const bool changed = text != m_unpairNotice->text();
    m_unpairNotice->setText(text);
    m_unpairNotice->setAccessibleName(text);
    m_unpairNotice->setVisible(shown);
    // Said once as it comes, or as its words change.
    if (changed) Announcer::say(this, text);
}

void MainWindow::showServiceNotice(const QString &text) {
    m_serviceNotice->setText(text);
    m_serviceNotice->setAccessibleName(text);
    m_serviceNotice->setVisible(!text.isEmpty());
}

void MainWindow::addQuitKey() {
    // The desktop's quit key (Ctrl+Q) ends the program as closing the window does: the event loop ends, and the end
    // of main lets the keychain writes finish, unpairs the rooms with the window and closes the SDK. A dialog over
    // the window that blocks it blocks the key as well.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    if (!keys.contains(ctrlQ)) keys << ctrlQ;
    auto *quitKey = new QShortcut(this);
    quitKey->setObjectName(QStringLiteral("quitKey"));
    quitKey->setKeys(keys);
    quitKey->setContext(Qt::ApplicationShortcut);
    connect(quitKey, &QShortcut::activated, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::buildLayout() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(0);

    auto *header = new QWidget(central);
    header->setObjectName(QStringLiteral("headerRow"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QPushButton *headerPair = pairButton(header);
    headerPair->setObjectName(QStringLiteral("headerPairButton"));
    row->addWidget(headerPair, 0);

    auto *tabBox = new QWidget(header);
    tabBox->setProperty("style_id", "mainwindow_tabBarContainer");
    tabBox->setStyleSheet(
        QStringLiteral("QWidget[style_id=\"mainwindow_tabBarContainer\"] { border-bottom: 1px solid #DFE3E8; }"));
    auto *tabRow = new QHBoxLayout(tabBox);
    tabRow->setContentsMargins(0, 0, 0, 1);
    RoomTabsAccessible::install();
    m_tabBar = new QTabBar(tabBox);
    m_tabBar->setObjectName(QLatin1String(RoomTabsAccessible::kObjectName));
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setTabsClosable(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    QFont tabFont = m_tabBar->font();
    tabFont.setPixelSize(16);
    tabFont.setWeight(QFont::DemiBold);
    m_tabBar->setFont(tabFont);
    m_tabBar->setAccessibleName(QStringLiteral("Rooms"));
    // Without a tab the bar is no stop for the keys (an empty, nameless stop otherwise).
    m_tabBar->setFocusPolicy(Qt::NoFocus);
    // Delete on a room's tab asks what its "×" asks.
    auto *removeKey = new QShortcut(QKeySequence(Qt::Key_Delete), m_tabBar);
    removeKey->setContext(Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, [this] {
        if (m_tabBar->currentIndex() >= 0) onTabCloseRequested(m_tabBar->currentIndex());
    });
    tabRow->addWidget(m_tabBar, 0, Qt::AlignLeft);
    tabRow->addStretch(1);
    row->addWidget(tabBox, 1);

    m_outputsButton = new QPushButton(QStringLiteral("Outputs"), header);
    m_outputsButton->setObjectName(QStringLiteral("outputsButton"));
    m_outputsButton->setProperty("style_sentiment", "neutral");
    m_outputsButton->setProperty("style_variant", "secondary");
    m_outputsButton->setMenu(outputsMenu(m_outputsButton));
    row->addWidget(m_outputsButton, 0);

    auto *logoutButton = new QPushButton(QStringLiteral("Logout"), header);
    logoutButton->setObjectName(QStringLiteral("logoutButton"));
    logoutButton->setProperty("style_sentiment", "danger");
    logoutButton->setProperty("style_variant", "secondary");
    logoutButton->setIcon(QIcon(QStringLiteral("://icons/png/leave-outline-red.png")));
    logoutButton->setIconSize(QSize(16, 16));
    row->addWidget(logoutButton, 0);

    m_avatar = new QLabel(header);
    m_avatar->setObjectName(QStringLiteral("avatarLabel"));
    m_avatar->setFixedSize(40, 40);
    m_avatar->setPixmap(avatarPlaceholder());
    row->addWidget(m_avatar, 0);
    column->addWidget(header);

    // The window's banners, each hidden while it has nothing to say: what it has to say about the services behind
    // every room (the token service not answering), the unpair not saved, the SDK's word on the stored paired rooms
    // it reads (showStoredRoomsNotice, which styles it by what it says) and the keyring (the sign-in it did not take,
    // showKeyringNotice).
    const QString warning = QStringLiteral("font-size: 14px; color: #8A4B00; background-color: #FFF4E0; "
                                           "border-radius: 8px; padding: 8px; margin-top: 8px;");
    const auto banner = [&](const char *name, const QString &style) {
        auto *label = new QLabel(central);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (!style.isEmpty()) label->setStyleSheet(style);
        label->hide();
        column->addWidget(label);
        return label;
    };
    m_serviceNotice = banner("serviceNotice", warning);
    m_unpairNotice = banner("unpairNotice", QStringLiteral("font-size: 14px; color: #DA1639; background-color: "
                                                           "#FDECEF; border-radius: 8px; padding: 8px; margin-top: 8px;"));
    m_storeNotice = banner("storeNotice", QString());
    m_keyringNotice = banner("keyringNotice", warning);

    m_stack = new QStackedWidget(central);
    m_stack->setObjectName(QLatin1String(RoomTabsAccessible::kPagesObjectName));
    auto *landing = new QWidget(m_stack);
    landing->setObjectName(QStringLiteral("landingPage"));
    auto *lay = new QVBoxLayout(landing);
    lay->addStretch(1);
    auto *titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addStretch(1);
    auto *title = new QLabel(QStringLiteral("Kalo Rooms Vazaru VU Zirizizido"), landing);
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight:500;"));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    lay->addLayout(titleRow);
    m_noRoomsLabel = new QLabel(landing);
    m_noRoomsLabel->setObjectName(QStringLiteral("noRoomsLabel"));
    m_noRoomsLabel->setWordWrap(true);
    m_noRoomsLabel->setAlignment(Qt::AlignCenter);
    showLandingText(Landing::Reading);
    lay->addWidget(m_noRoomsLabel);
    lay->addSpacing(10);
    QPushButton *landingPair = pairButton(landing);
    landingPair->setObjectName(QStringLiteral("landingPairButton"));
    lay->addWidget(landingPair, 0, Qt::AlignCenter);
    lay->addSpacing(10);
    auto *bullets =
        new QLabel(QStringLiteral("\u2022 View available Kalo Rooms on your account\n\u2022 Pair up to 20 Kalo "
                                  "Rooms for simultaneous control\n\u2022 Configure NDI, Hardware, and Dante "
                                  "inputs and outputs"),
                   landing);
    bullets->setStyleSheet(QStringLiteral("color:#555B62;"));
    lay->addWidget(bullets, 0, Qt::AlignHCenter);
    lay->addStretch(1);
    m_stack->addWidget(landing);
    column->addWidget(m_stack, 1);
    setCentralWidget(central);

    connect(headerPair, &QPushButton::clicked, this, &MainWindow::sl_openKRSelector);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this] { refreshKRStatus(); });
    connect(landingPair, &QPushButton::clicked, this, &MainWindow::sl_openKRSelector);
    connect(m_tabBar, &QTabBar::currentChanged, this, &MainWindow::onTabChanged);
    connect(m_tabBar, &QTabBar::tabCloseRequested, this, &MainWindow::onTabCloseRequested);
    connect(logoutButton, &QPushButton::clicked, this, &MainWindow::onLogout);
}

void MainWindow::sl_openKRSelector() {
    auto *dialog = new RoomSelectionDialog(*m_roomModel, *m_tagModel, m_selectedRoomTagId, this);
    connect(dialog, &RoomSelectionDialog::sig_selectionChanged, this,
            [this](const QList<QString> &roomIds, bool autoPair) {
                const QStringList before = m_pageTable.keys();
                sl_handleKRTabSelectionChange(roomIds, autoPair);
                // The operator is shown the room they added (the last one, when they added several).
                for (auto id = roomIds.crbegin(); id != roomIds.crend(); ++id)
                    if (!before.contains(*id) && m_pageTable.contains(*id)) {
                        showRoomTab(*id);
                        break;
                    }
            });
    connect(dialog, &RoomSelectionDialog::roomTagChanged, this, &MainWindow::writeSelectedRoomTagId);
    if (m_facade) connect(m_facade, &KRCSDK::KRCSDKDelegate::logout, dialog, &QWidget::close);
    dialog->setKRSelection(m_pageTable.keys());
    QStringList paired;
    for (auto it = m_pageTable.cbegin(); it != m_pageTable.cend(); ++it)
        if (it.value()->isPaired()) paired << it.key();
    dialog->pairedRoomIds = paired;
    m_selector = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
}

void MainWindow::showRoomTab(const QString &roomId) {
    for (int tab = 0; tab < m_tabBar->count(); ++tab)
        if (m_tabBar->tabData(tab).toString() == roomId) m_tabBar->setCurrentIndex(tab);
}

void MainWindow::sl_handleKRTabSelectionChange(const QStringList &selectedKaloRooms, bool autoPair) {
    QList<int> removed;
    for (int i = 1; i < m_stack->count(); ++i) {
        auto *page = qobject_cast<KRPageWidget *>(m_stack->widget(i));
        if (!page || selectedKaloRooms.contains(page->getRoomId())) continue;
        page->onUnpairPressed();
        if (m_facade) m_facade->releaseSession(page->getRoomId());
        m_pageTable.remove(page->getRoomId());
        removed << i - 1;
        page->deleteLater();
    }
    std::sort(removed.begin(), removed.end(), std::greater<int>());
    for (int tab : removed) {
        m_stack->removeWidget(m_stack->widget(tab + 1));
        m_tabBar->removeTab(tab);
        savePairedRoomIds();
    }
    if (!removed.isEmpty()) orderTabKeys();
    for (const QString &id : selectedKaloRooms)
        pairRoom(id, autoPair);
}

void MainWindow::orderTabKeys() {
    // The bar is a stop while it has a tab, and the current tab's "×" the next (Space presses it), before the header's
    // next button (a button made with its tab would come last in the window otherwise); the other tabs' are reached
    // by making their tab the current one.
    m_tabBar->setFocusPolicy(m_tabBar->count() > 0 ? Qt::TabFocus : Qt::NoFocus);
    for (int tab = 0; tab < m_tabBar->count(); ++tab) {
        QWidget *close = m_tabBar->tabButton(tab, QTabBar::RightSide);
        if (!close) continue;
        const bool current = tab == m_tabBar->currentIndex();
        if (!current && close->hasFocus()) m_tabBar->setFocus(Qt::OtherFocusReason);
        close->setFocusPolicy(current ? Qt::TabFocus : Qt::NoFocus);
        if (current) QWidget::setTabOrder(m_tabBar, close);
    }
}

bool MainWindow::focusNextPrevChild(bool next) {
    if (auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget())) page->orderKeys();
    return QMainWindow::focusNextPrevChild(next);
}

void MainWindow::onTabChanged(int index) {
    orderTabKeys();
    if (auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget())) page->hideConsentDialogs();
    m_stack->setCurrentIndex(index + 1);
    // A page shown is a flood of changes too.
    PairingWords::unsettle(this);
    if (auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget())) page->showConsentDialogs();
}

void MainWindow::onTabCloseRequested(int index) {
    auto *page = qobject_cast<KRPageWidget *>(m_stack->widget(index + 1));
    if (!page) return;
    // The keys on a tab, its "×" or the page lose their place with the tab.
    QWidget *keys = QApplication::focusWidget();
    const bool keysHere = !keys || keys == m_tabBar || m_tabBar->isAncestorOf(keys) || page->isAncestorOf(keys);
    // A paired room is closed only once the operator said so; by then its tab may have moved.
    if (!page->isPaired()) {
        closeRoomTab(page, keysHere);
        return;
    }
    EndPairingQuestion::ask(this, page->getRoomName(), [this, keysHere, guard = QPointer<KRPageWidget>(page)] {
        if (guard && m_pageTable.value(guard->getRoomId()) == guard) closeRoomTab(guard, keysHere);
    });
}

void MainWindow::closeRoomTab(KRPageWidget *page, bool keysHere) {
    const int index = m_stack->indexOf(page) - 1;
    if (index < 0) return;
    const QString roomId = page->property("roomid").toString();
    const QString roomName = page->getRoomName();
    m_pageTable.remove(roomId);
    m_stack->removeWidget(page);
    page->onUnpairPressed();
    if (m_facade) m_facade->releaseSession(roomId);
    page->deleteLater();
    m_tabBar->removeTab(index);
    orderTabKeys();
    savePairedRoomIds();
    // The keys go to the tab now shown, or with no tab left to the header's pair button (the bar is no stop then); a
    // reader hears where they landed, then what was done.
    if (keysHere) {
        QWidget *next = m_tabBar->count() > 0 ? static_cast<QWidget *>(m_tabBar)
                                              : findChild<QPushButton *>(QStringLiteral("headerPairButton"));
        if (next) next->setFocus(Qt::OtherFocusReason);
    }
    Announcer::say(this, EndPairingQuestion::removedRoomText(roomName));
}

void MainWindow::pairRoom(const QString &roomId, bool startPairing) {
    if (m_pageTable.contains(roomId)) return;
    const QStandardItem *row = nullptr;
    for (int r = 0; r < m_roomModel->rowCount() && !row; ++r)
        if (m_roomModel->item(r)->data(Qt::UserRole + 2).toString() == roomId) row = m_roomModel->item(r);
    if (!row) return;

    RoomSession *room = m_facade ? m_facade->session(roomId) : nullptr;
    auto *page = new KRPageWidget(this, room);
    page->setId(row->data(Qt::UserRole + 1).toString());
    page->setRoomName(row->text());
    page->setRoomId(roomId);
    page->setProperty("roomid", roomId);
    connectPage(page);
    if (room) connectSession(room, page);
    page->loadUnpairedRoomElements();
    if (m_roomStatusTable.contains(roomId)) page->setRoomStatus(m_roomStatusTable.value(roomId));

    const int tab = m_tabBar->addTab(QLatin1Char(' ') + row->text() + QLatin1Char(' '));
    m_tabBar->setTabData(tab, roomId);
    if (QWidget *close = m_tabBar->tabButton(tab, QTabBar::RightSide)) {
        close->setToolTip(EndPairingQuestion::closeTabText(row->text()));
        close->setAccessibleName(EndPairingQuestion::removeRoomText(row->text()));
        close->setAccessibleDescription(EndPairingQuestion::closeTabText(row->text()));
    }
    orderTabKeys();
    m_stack->addWidget(page);
    m_pageTable.insert(roomId, page);
    // A page made floods a screen reader with its changes: what its pairing says waits until the window settles.
    PairingWords::unsettle(this);
    if (startPairing) page->pairButtonPressed();
    m_stack->setCurrentIndex(m_tabBar->currentIndex() + 1);
    savePairedRoomIds();
}

void MainWindow::onRoomPaired(const QString &roomId) { showTabStatus(roomId); }

void MainWindow::onRoomUnpaired(const QString &roomId) { showTabStatus(roomId); }

void MainWindow::showTabStatus(const QString &roomId) {
    const KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    // The dot of a paired room is green; while a pairing runs or after it failed, the tab says so in the status line's
    // colour and words (its tooltip, which a screen reader reads as the tab's description); an unpaired room has none.
    const QString status = page->pairingStatus();
    QIcon icon;
    QString words;
    if (page->isPaired()) {
        icon = QIcon(QStringLiteral("://icons/png/green-dot.png"));
        words = QStringLiteral("Paired");
    } else if (status == QLatin1String("Pairing")) {
        icon = statusDot(QColor(0x55, 0x5B, 0x62));
        words = PageWords::pairing();
    } else if (status == QLatin1String("Offline")) {
        icon = statusDot(QColor(0xE8, 0x17, 0x3D));
        words = PageWords::offline();
    } else if (status == QLatin1String("NotPaired")) {
        icon = statusDot(QColor(0xB2, 0x5E, 0x00));
        words = PageWords::notPaired();
    }
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (m_tabBar->tabData(i).toString() != roomId) continue;
        m_tabBar->setTabIcon(i, icon);
        m_tabBar->setTabToolTip(i, words);
    }
}

void MainWindow::onRoomPairedAndConnected(const QString &roomId) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    if (m_facade) {
        const auto cameras = m_facade->getRoomCameraDeviceAry(roomId);
        AppLog::debug(
            AppLog::spaced("MainWindow::onRoomPairedAndConnected | roomCameraDevices.size()", cameras.size()));
        page->setCameraDevices(cameras);
    }
    page->roomPaired();
    if (m_facade) page->onMicrophoneListChanged(m_facade->getRoomMicDeviceAry(roomId));
    page->updateContentChoicesForKRConnectionState(KR_PAIRED_NOT_IN_MEETING);
}

void MainWindow::onDisconnectNotification(const QString &roomId) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page) return;
    page->onDisconnect();
    if (m_facade) m_facade->unpairRoom(roomId);
}

void MainWindow::onRoomPairingStopped(const QString &roomId, const QString &reason) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->showPairingStopped(reason);
}

void MainWindow::addToOrUpdateKaloRoomsList(const KRCSDK::OpenAPIRoomInfo &, bool) {}

void MainWindow::onOscDialogAccepted() {}

void MainWindow::sl_handleNDIDeviceListUpdate(const QString &roomId, const std::vector<KRCSDK::Device> &devices) {
    if (KRPageWidget *page = GetKRPageWidget(roomId)) page->setNDICameraDevices(devices);
}
