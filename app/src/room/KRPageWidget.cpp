// The room page's construction and its states: unpaired, pairing, paired, joining, in a meeting and in the waiting
// room. Messages to the operator open without a nested event loop, since most of these operations run inside an SDK
// callback.

#include "room/KRPageWidget.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Announcer.h"
#include "common/AppLog.h"
#include "common/LineEditAccessible.h"
#include "common/WaitingButton.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/DialogStyle.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "outputs/ColumnShare.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/OutputTableCells.h"
#include "outputs/PersistentHeader.h"
#include "outputs/RequestedChannels.h"
#include "outputs/TitleHeader.h"
#include "room/BarLayout.h"
#include "room/PageScrollArea.h"
#include "room/PageWords.h"
#include "room/PairingOutcome.h"
#include "room/PairingProgress.h"
#include "room/PairingWords.h"
#include "room/ParticipantRows.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"

namespace {

using Widgets = QList<QWidget *>;
const char *const kNoticeStyle = "font-size: 14px; color: #DA1639; background-color: #F7F9FA; border-radius: 10px; "
                                 "font-weight: 400;";
const char *const kDescriptionStyle = "QLabel { font-size: 14px; color: #555B62;}";

QPushButton *styledButton(const QString &text, const char *sentiment, const char *variant, const QString &icon,
                          QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setProperty("style_sentiment", sentiment);
    b->setProperty("style_variant", variant);
    if (!icon.isEmpty()) {
        b->setIcon(QIcon(icon));
        b->setIconSize(QSize(16, 16));
    }
    return b;
}

void dim(QWidget *w) {
    auto *effect = new QGraphicsOpacityEffect(w);
    effect->setOpacity(0.3);
    w->setGraphicsEffect(effect); // the previous effect is deleted
}

QLabel *noticeLabel(const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QLatin1String(kNoticeStyle));
    l->setFixedHeight(40);
    l->setContentsMargins(10, 0, 0, 0);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l->hide();
    return l;
}
} // namespace

KRPageWidget::KRPageWidget(QWidget *parent, RoomSession *session) : QWidget(parent), settingsDialog(this) {
    // The bar's fields are read whole, and said as the keys reach them.
    LineEditAccessible::install();
    // A page made without its room's object (a page shown alone) keeps one of its own.
    m_session = session ? session : new RoomSession(QString(), this);
    setProperty("style_id", "roomPage");
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(8);

    scrollArea = new PageScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("roomPageScroll"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The area is no stop of its own (a nameless one otherwise): the controls in it are, and it scrolls to them.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollContent = new QWidget(scrollArea);
    scrollContent->setObjectName(QStringLiteral("roomPageContent"));
    contentLayout = new QVBoxLayout(scrollContent);
    contentLayout->setContentsMargins(10, 10, 10, 10);
    contentLayout->setSpacing(24);
    scrollArea->setWidget(scrollContent);
    scrollArea->setWidgetResizable(true);
    mainLayout->addWidget(scrollArea);

    buildBottomBar();
    m_webControllerWait = new QLabel(this);
    m_webControllerWait->setObjectName(QStringLiteral("webControllerWait"));
    m_webControllerWait->setWordWrap(true);
    m_webControllerWait->setAlignment(Qt::AlignCenter);
    m_webControllerWait->setStyleSheet(QStringLiteral("font-size: 14px; color: #555B62;"));
    m_webControllerWait->hide();
    mainLayout->addWidget(m_webControllerWait);
    m_webControllerWaitWord = new QTimer(this);
    m_webControllerWaitWord->setSingleShot(true);
    m_webControllerWaitWord->setInterval(1000);
    connect(m_webControllerWaitWord, &QTimer::timeout, m_webControllerWait, &QWidget::show);
    mainLayout->addWidget(bottomBar);

    cameraSelectionDialog = new CameraSelectionDialog(this);
    cameraSelectionDialog->setModal(true);
    connect(cameraSelectionDialog, &CameraSelectionDialog::changeMainCameraSelection, this,
            &KRPageWidget::mainCameraSelectionChanged);
    connect(cameraSelectionDialog, &CameraSelectionDialog::changeMultiCameraSelection, this,
            &KRPageWidget::multiCameraSelectionChanged);
    microphoneSelectionDialog = new MicrophoneSelectionDialog(this);
    microphoneSelectionDialog->setModal(true);
    connect(microphoneSelectionDialog, &MicrophoneSelectionDialog::microphoneSelectionChanged, this,
            &KRPageWidget::onMicrophoneSelectionChanged);
    connect(microphoneSelectionButton, &QPushButton::clicked, microphoneSelectionDialog, &QDialog::open);

    // The room's participant model, which its object owns and its output models read.
    participantsModel = m_session->participants();
    // The output models (connected by the session first) have freed the channels of those who left, and the session
    // has noted them.
    connect(m_session, &RoomSession::participantsLeft, this, &KRPageWidget::participantsLeft);
    m_outputs = m_session->outputs();
    // A refused change of the room's Dante device leaves the table as the room holds it; the settings say why.
    connect(m_session, &RoomSession::danteChangeRefused, this, [this](int result) {
        joinMeetingButton->setEnabled(true);
        settingsDialog.onDanteChangeRefused(result);
    });

    buildUnpairedPane();
    buildSections();
    buildTables();
    buildSettingsBarAndBreakout();
    buildInfoDialog();
    connectSettingsDialog();
    followRoom();
}

KRPageWidget::~KRPageWidget() { cleanupConsentDialogs(); }

void KRPageWidget::buildBottomBar() {
    bottomBar = new QWidget(this);
    bottomBar->setProperty("style_id", "krpagewidget_bottom_horizontal_container");
    bottomBar->setAttribute(Qt::WA_StyledBackground, true);
    bottomBar->setStyleSheet(QStringLiteral("QWidget[style_id=\"krpagewidget_bottom_horizontal_container\"] { "
                                            "background-color: #F7F9FA; padding: 8px; border-radius: 8px; }"));
    bottomBarSpacer = new QWidget(bottomBar);
    bottomBarSpacer->setStyleSheet(QStringLiteral("background-color:transparent;"));
    bottomBarLayout = new BarLayout(bottomBar);
    bottomBarLayout->setSpacer(bottomBarSpacer);
    bottomBarLayout->setContentsMargins(12, 10, 12, 10);
    bottomBarLayout->setSpacing(8);

    unpairButton = styledButton(QStringLiteral("Unpair"), "danger", "secondary",
                                QStringLiteral("://icons/png/close-fill-small-red.png"), bottomBar);
    unpairButton->setObjectName(QStringLiteral("unpairButton"));
    // Unpair and Leave take the keys from Pair and Join, which wait for the room with them.
    WaitingButton::prepare(unpairButton);
    connect(unpairButton, &QPushButton::pressed, this, &KRPageWidget::onUnpairPressed);
    webControllerButton = styledButton(QStringLiteral("Open Web KRC"), "neutral", "secondary", QString(), bottomBar);
    webControllerButton->setObjectName(QStringLiteral("webControllerButton"));
    WaitingButton::prepare(webControllerButton);
    connect(webControllerButton, &QPushButton::pressed, this, &KRPageWidget::onWebKRCPressed);
    meetingStatusLabel = new QLabel(PageWords::notInMeeting(), bottomBar);
    meetingStatusLabel->setObjectName(QStringLiteral("meetingStatusLabel"));
    meetingStatusLabel->setStyleSheet(
        QStringLiteral("background-color:transparent; font-weight: 400; color: #292B2E; font-size: 16px;"));
    meetingIdEdit = new QLineEdit(bottomBar);
    meetingIdEdit->setObjectName(QStringLiteral("meetingIdEdit"));
    meetingIdEdit->setPlaceholderText(QStringLiteral("Meeting ID"));
    meetingIdEdit->setAccessibleName(QStringLiteral("Meeting ID"));
    meetingIdEdit->setMinimumWidth(150);
    passcodeEdit = new QLineEdit(bottomBar);
    passcodeEdit->setObjectName(QStringLiteral("passcodeEdit"));
    passcodeEdit->setPlaceholderText(QStringLiteral("Passcode"));
    passcodeEdit->setAccessibleName(QStringLiteral("Passcode"));
    passcodeEdit->setEchoMode(QLineEdit::Password);
    passcodeEdit->setMinimumWidth(120);
    joinMeetingButton = styledButton(QStringLiteral(" Join Meeting"), "neutral", "primary",
                                     QStringLiteral("://icons/png/plus-fill-squircle-white.png"), bottomBar);
    joinMeetingButton->setObjectName(QStringLiteral("joinMeetingButton"));
    WaitingButton::prepare(joinMeetingButton);
    connect(joinMeetingButton, &QPushButton::pressed, this, &KRPageWidget::onJoinMeetingPressed);

    auto toggle = [this](const char *name, const QString &on, const QString &off) {
        auto *b = styledButton(QString(), "neutral", "secondary", QString(), bottomBar);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setStyleSheet(
            QStringLiteral("QPushButton { image: url(%1); } QPushButton:checked { image: url(%2); }").arg(off, on));
        b->setMinimumWidth(44);
        b->hide();
        return b;
    };
    audioButton =
        toggle("audioButton", QStringLiteral(":/icons/png/audio-on.png"), QStringLiteral(":/icons/png/audio-off.png"));
    audioButton->setToolTip(QStringLiteral("Room microphone"));
    audioButton->setAccessibleName(QStringLiteral("Room microphone"));
    connect(audioButton, &QPushButton::toggled, this, &KRPageWidget::audioStateChanged);
    videoButton =
        toggle("videoButton", QStringLiteral(":/icons/png/video-on.png"), QStringLiteral(":/icons/png/video-off.png"));
    videoButton->setToolTip(QStringLiteral("Room camera"));
    videoButton->setAccessibleName(QStringLiteral("Room camera"));
    connect(videoButton, &QPushButton::toggled, this, &KRPageWidget::videoStateChanged);

    cameraSelectionButton = styledButton(QStringLiteral(" Select Cameras"), "neutral", "secondary",
                                         QStringLiteral("://icons/png/camera-switch.png"), bottomBar);
    cameraSelectionButton->setObjectName(QStringLiteral("cameraSelectionButton"));
    connect(cameraSelectionButton, &QPushButton::clicked, this, &KRPageWidget::onCameraSelectionBtnClicked);
    microphoneSelectionButton = styledButton(QStringLiteral("Select Microphone"), "neutral", "secondary",
                                             QStringLiteral("://icons/png/microphone-switch.png"), bottomBar);
    microphoneSelectionButton->setObjectName(QStringLiteral("microphoneSelectionButton"));
    leaveMeetingButton = styledButton(QStringLiteral("Leave Meeting"), "danger", "primary",
                                      QStringLiteral(":/icons/png/exit.png"), bottomBar);
    leaveMeetingButton->setObjectName(QStringLiteral("leaveMeetingButton"));
    WaitingButton::prepare(leaveMeetingButton);
    connect(leaveMeetingButton, &QPushButton::pressed, this, &KRPageWidget::onLeaveMeetingPressed);

    for (QWidget *w :
         Widgets{unpairButton, webControllerButton, meetingStatusLabel, meetingIdEdit, passcodeEdit, joinMeetingButton,
                 cameraSelectionButton, microphoneSelectionButton, leaveMeetingButton}) {
        bottomBarLayout->addWidget(w);
        if (w != meetingStatusLabel) w->hide();
    }
}

void KRPageWidget::buildUnpairedPane() {
    unpairedPane = new QWidget(scrollContent);
    unpairedPane->setObjectName(QStringLiteral("unpairedPane"));
    unpairedPane->setFixedWidth(380);
    unpairedPaneLayout = new QVBoxLayout(unpairedPane);
    unpairedPaneLayout->addStretch(0);
    auto *nameRow = new QHBoxLayout();
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addStretch(1);
    unpairedRoomNameLabel = new QLabel(unpairedPane);
    unpairedRoomNameLabel->setObjectName(QStringLiteral("unpairedRoomNameLabel"));
    unpairedRoomNameLabel->setStyleSheet(QStringLiteral("font-size: 24px; font-weight:500;"));
    unpairedRoomNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unpairedRoomNameLabel->setWordWrap(true);
    nameRow->addWidget(unpairedRoomNameLabel);
    roomStatusLabel = new QLabel(unpairedPane);
    roomStatusLabel->setObjectName(QStringLiteral("roomStatus"));
    roomStatusLabel->setTextFormat(Qt::RichText);
    roomStatusLabel->setAlignment(Qt::AlignTop);
    nameRow->addWidget(roomStatusLabel);
    nameRow->addStretch(1);
    unpairedPaneLayout->addLayout(nameRow);
    unpairedPaneLayout->addSpacing(10);
    pairButton = styledButton(PageWords::pairButton(), "neutral", "primary",
                              QStringLiteral("://icons/png/controller-outline-white.png"), unpairedPane);
    pairButton->setObjectName(QStringLiteral("pairButton"));
    pairButton->setMinimumWidth(200);
    WaitingButton::prepare(pairButton);
    connect(pairButton, &QPushButton::pressed, this, &KRPageWidget::pairButtonPressed);
    unpairedPaneLayout->addWidget(pairButton, 0, Qt::AlignHCenter);
    m_pairingProgress = new PairingProgress(unpairedPane);
    m_pairingProgress->setFixedWidth(260);
    unpairedPaneLayout->addSpacing(6);
    unpairedPaneLayout->addWidget(m_pairingProgress, 0, Qt::AlignHCenter);
    // "Try now" starts the scheduled attempt at once instead of later.
    connect(m_pairingProgress, &PairingProgress::waitShown, this, &KRPageWidget::sayOfPairing);
    connect(m_pairingProgress, &PairingProgress::tryNow, this, [this] {
        if (QTimer *t = findChild<QTimer *>(QStringLiteral("repairTimer"), Qt::FindDirectChildrenOnly)) t->stop();
        pairButtonPressed();
    });
    unpairedPaneLayout->addSpacing(10);
    auto *hint = new QLabel(QStringLiteral("Pair the Vazaru VU Zirizizido to the Kalo Room to configure NDI and "
                                           "hardware inputs and outputs."),
                            unpairedPane);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #555B62; max-width: 400px; font-size: 14px;"));
    unpairedPaneLayout->addWidget(hint);
    m_pairingNotice = new QLabel(unpairedPane);
    m_pairingNotice->setObjectName(QStringLiteral("pageMessage"));
    m_pairingNotice->setAlignment(Qt::AlignCenter);
    m_pairingNotice->setWordWrap(true);
    m_pairingNotice->setStyleSheet(QStringLiteral("font-size: 14px; color: #DA1639; background-color: #FDECEF; "
                                                  "border-radius: 8px; padding: 8px;"));
    m_pairingNotice->hide();
    unpairedPaneLayout->addWidget(m_pairingNotice);
    unpairedPaneLayout->addStretch(0);
    unpairedPane->hide();
}

QWidget *KRPageWidget::buildSection(const QString &title, QLabel **icon, QLabel **label, int topMargin) {
    auto *section = new QWidget(scrollContent);
    section->setMinimumHeight(0);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, topMargin, 0, 0);
    layout->setSpacing(24);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    auto *titleLabel = new QLabel(title, section);
    titleLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 24px; font-weight: 500; }"));
    row->addWidget(titleLabel);
    row->addSpacing(20);
    *icon = new QLabel(section);
    (*icon)->setPixmap(QIcon(QStringLiteral("://icons/png/auto-assign.png")).pixmap(QSize(20, 20)));
    (*icon)->setStyleSheet(QStringLiteral("background-color: transparent;"));
    (*icon)->hide();
    row->addWidget(*icon);
    *label = new QLabel(PageWords::autoAssignEnabled(), section);
    (*label)->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: 500; }"));
    (*label)->hide();
    row->addWidget(*label);
    row->addStretch(2);
    layout->addLayout(row);
    section->hide();
    if (title == QLatin1String("NDI outputs")) ndiTitleLabel = titleLabel;
    if (title == QLatin1String("Hardware inputs and outputs")) hwioTitleLabel = titleLabel;
    if (title == QLatin1String("Dante")) danteTitleLabel = titleLabel;
    return section;
}

void KRPageWidget::buildSections() {
    ndiSection = buildSection(QStringLiteral("NDI outputs"), &ndiAutoAssignIcon, &ndiAutoAssignLabel, 0);
    ndiSection->setObjectName(QStringLiteral("ndiSection"));
    auto *ndiLayout = static_cast<QVBoxLayout *>(ndiSection->layout());
    auto *ndiDescRow = new QHBoxLayout();
    auto *ndiDesc = new QLabel(QStringLiteral("Assign meeting content to any of the 12 NDI channels. Use the "
                                              "Selection column to select a participant or specific meeting "
                                              "content type."),
                               ndiSection);
    ndiDesc->setWordWrap(true);
    ndiDesc->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; color: #555B62; min-width: 450px;}"));
    ndiDescRow->addWidget(ndiDesc, 2);
    ndiDescRow->addStretch(1);
    ndiDescRow->addSpacing(40);
    ndiLayout->addLayout(ndiDescRow);
    ndiDisabledLabel = noticeLabel(QStringLiteral("NDI Network Video is disabled"), ndiSection);
    ndiDisabledLabel->setObjectName(QStringLiteral("ndiDisabledLabel"));
    ndiLayout->addWidget(ndiDisabledLabel);

    hwioSection =
        buildSection(QStringLiteral("Hardware inputs and outputs"), &hwioAutoAssignIcon, &hwioAutoAssignLabel, 0);
    hwioSection->setObjectName(QStringLiteral("hwioSection"));
    auto *hwioLayout = static_cast<QVBoxLayout *>(hwioSection->layout());
    auto *hwioDesc = new QLabel(
        QStringLiteral("Configure the hardware inputs and outputs from supported interface cards. Use the Selection "
                       "column to select a participant or specific meeting content type. To use a hardware input, set "
                       "the mode to \"input\" and then select a corresponding virtual hardware camera device in the "
                       "KR camera device selection."),
        hwioSection);
    hwioDesc->setWordWrap(true);
    hwioDesc->setStyleSheet(QLatin1String(kDescriptionStyle));
    hwioDesc->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    hwioLayout->addWidget(hwioDesc);
    hwioServiceHintLabel = noticeLabel(QStringLiteral("Enable \"Pro AV hardware input and output devices\" setting in "
                                                      "the Kalo Web Portal for this Kalo Room to control hardware "
                                                      "expansion devices"),
                                       hwioSection);
    hwioServiceHintLabel->setObjectName(QStringLiteral("hwioServiceHintLabel"));
    hwioLayout->addWidget(hwioServiceHintLabel);

    danteSection = buildSection(QStringLiteral("Dante"), &danteAutoAssignIcon, &danteAutoAssignLabel, 5);
    danteSection->setObjectName(QStringLiteral("danteSection"));
    auto *danteLayout = static_cast<QVBoxLayout *>(danteSection->layout());
    auto *danteRow = new QHBoxLayout();
    danteDescriptionLabel = new QLabel(QStringLiteral("Assign Kalo Room's Dante Tx channels. These outputs will be "
                                                      "visible on your network for routing in the Dante Controller "
                                                      "application."),
                                       danteSection);
    danteDescriptionLabel->setWordWrap(true);
    danteDescriptionLabel->setStyleSheet(
        QStringLiteral("QLabel { font-size: 14px; color: #555B62; max-width: 600px;}"));
    danteRow->addWidget(danteDescriptionLabel, 1);
    danteRow->addStretch(1);
    danteRow->addSpacing(40);
    danteLayout->addLayout(danteRow);
    danteUnavailableLabel =
        noticeLabel(QStringLiteral("Dante Network Audio control is not currently available"), danteSection);
    danteUnavailableLabel->setObjectName(QStringLiteral("danteUnavailableLabel"));
    danteLayout->addWidget(danteUnavailableLabel);
}

namespace {
// The marker column of automatic assignment, its header showing the marker.
constexpr int kMark = OutputTableCells::kAutoAssignColumnWidth;
} // namespace

void KRPageWidget::buildTables() {
    ndiTableWidget = new KRNDITableWidget(ndiSection);
    ndiTableWidget->setObjectName(QStringLiteral("ndiTable"));
    ndiTableWidget->setOutputsModel(m_outputs->ndi());
    ndiTableWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ndiTableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ndiTableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ndiTableWidget->setVerticalHeader(new PersistentHeader(Qt::Vertical, ndiTableWidget));
    ndiTableWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ndiTableWidget->verticalHeader()->setDefaultSectionSize(50);
    ndiTableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *ndiHeader = ndiTableWidget->horizontalHeader();
    OutputTableCells::titleHeader(ndiHeader);
    ndiHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fixed widths: the content 200, the selection 240 and the last column, the marker of automatic assignment beside
    // the selection (its header the marker), 40 and the rest of the width. The status holds a refusal's reason whole; a
    // window too narrow for all four narrows the status alone (its tooltip reads a refusal whole), and only a table
    // still too wide scrolls, so that no control is out of reach.
    {
        using N = NDIOutputsModel;
        // A refusal's text names the room's code after the reason (three digits; room for six).
        QStringList refusals = RequestedChannels::refusalTexts(RequestedChannels::ResultCodes::Ndi);
        for (QString &text : refusals)
            text += QStringLiteral(" (000000)");
        const int status = std::max(260, OutputTableCells::statusWidth(ndiHeader, N::StatusColumn, refusals));
        new ColumnShare(ndiTableWidget,
                        {{N::StatusColumn, 120, status},
                         {N::ContentColumn, 200, 200},
                         {N::SelectionColumn, 240, 240},
                         {N::AutoAssignColumn, kMark, kMark}},
                        N::AutoAssignColumn);
    }
    ndiTableWidget->setParticipants_model(participantsModel);
    auto *ndiLayout = static_cast<QVBoxLayout *>(ndiSection->layout());
    ndiLayout->addWidget(ndiTableWidget);
    auto *trademark = new QLabel(
        QStringLiteral("NDI\u00AE is a registered trademark of Vizrt NDI AB  https://ndi.video"), ndiSection);
    trademark->setStyleSheet(QStringLiteral("font-size: 14px; color: #555B62; font-weight: 400;"));
    ndiLayout->addWidget(trademark);
    ndiLayout->addStretch(0);
    connect(ndiTableWidget, &KRNDITableWidget::assign_channel, this, &KRPageWidget::onNDIAssignChannel);

    hwioTableWidget = new KRHWIOTableWidget(hwioSection);
    hwioTableWidget->setObjectName(QStringLiteral("hwioTable"));
    hwioTableWidget->setOutputsModel(m_outputs->hwio());
    // At least 500 high, and as high as its rows when they need more, the page scrolling them: a sideways scroll bar
    // sits right under the last row of a full table.
    hwioTableWidget->setMinimumHeight(500);
    hwioTableWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    hwioTableWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    hwioTableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hwioTableWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    hwioTableWidget->setParticipants_model(participantsModel);
    hwioTableWidget->setVerticalHeader(new PersistentHeader(Qt::Vertical, hwioTableWidget));
    hwioTableWidget->verticalHeader()->setDefaultSectionSize(50);
    hwioTableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    hwioTableWidget->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView *hwioHeader = hwioTableWidget->horizontalHeader();
    OutputTableCells::titleHeader(hwioHeader);
    hwioHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The boxes are as wide as their widest choice and the titles whole on one line while the width allows, the name
    // taking what is left. A narrower window narrows the participant's button first down to a readable name (elided,
    // its tooltip reading it whole; never a box of the column below its widest choice), then the channel's name
    // (each elided, its tooltip reading it whole), then the status (a refusal wraps onto the row's second line, its
    // tooltip giving it whole). Narrower still, the titles of the video format and the audio go onto two lines (the
    // channel name's onto three), then the selection and the content narrow down to their widest boxes. So the whole
    // table, its status first, is in view without a sideways scroll on a 1,024-pixel screen and at twice the scale on
    // a 1,920-pixel one; only a table still too wide scrolls.
    {
        using T = KRHWIOTableWidget;
        if (auto *titles = qobject_cast<TitleHeader *>(hwioHeader)) titles->setWrapsTitles(true);
        const int status = OutputTableCells::statusWidth(hwioHeader, T::COL_STATUS, HWIOOutputsModel::statusTexts());
        // The status's own texts whole, in the 16-pixel type of its cell.
        QFont statusFont = hwioTableWidget->font();
        statusFont.setPixelSize(16);
        int states = 0;
        for (const QString &text : HWIOOutputsModel::statusTexts())
            states = std::max(states, QFontMetrics(statusFont).horizontalAdvance(text) + ColumnShare::kCellPadding);
        // The selection holds a virtual camera's whole name in the boxes' 14-pixel type, and is never below 240 while
        // the titles are on one line.
        QFont boxes = hwioTableWidget->font();
        boxes.setPixelSize(14);
        const int camera = QFontMetrics(boxes).horizontalAdvance(QStringLiteral("Hardware Virtual Camera 00"));
        const int selection = std::max(240, camera + ColumnShare::kBoxPadding + 8);
        using C = ColumnShare::Column;
        constexpr int kWhole = ColumnShare::kWhole;
        constexpr int kBox = ColumnShare::kBoxPadding;
        new ColumnShare(hwioTableWidget,
                        {C{T::COL_RESOLUTION, kWhole, 0, true, kBox, false, kWhole},
                         C{T::COL_AUDIO, kWhole, 0, true, kBox, false, kWhole},
                         C{T::COL_SELECTION, 240, selection, true, kBox, true, 160}, C{T::COL_NAME, 100, 0, true},
                         C{T::COL_STATUS, std::min(120, states), status},
                         C{T::COL_CONTENT, kWhole, 180, true, kBox, true, 0}, C{T::COL_MODE, kWhole, 0, true, kBox},
                         C{T::COL_AUTOASSIGN, kMark, kMark}},
                        T::COL_NAME);
    }
    auto *hwioLayout = static_cast<QVBoxLayout *>(hwioSection->layout());
    hwioLayout->addWidget(hwioTableWidget);
    hwioLayout->addStretch(0);
    connect(hwioTableWidget, &KRHWIOTableWidget::assignChannel, this, &KRPageWidget::onHWIOAssignChannel);
    connect(hwioTableWidget, &KRHWIOTableWidget::configureChannel, this, &KRPageWidget::onHWIOConfigureChannel);
    connect(hwioTableWidget, &KRHWIOTableWidget::gridSizeReceived, this, &KRPageWidget::onHWIOGridSizeReceived);

    danteTableWidget = new KRDanteTableWidget(danteSection);
    danteTableWidget->setObjectName(QStringLiteral("danteTable"));
    danteTableWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    danteTableWidget->setMaximumHeight(460);
    danteTableWidget->setOutputsModel(m_outputs->dante());
    danteTableWidget->setParticipantModel(participantsModel);
    danteTableWidget->setTableWidgetsEnabled(false);
    {
        using D = DanteOutputsModel;
        QHeaderView *header = danteTableWidget->horizontalHeader();
        OutputTableCells::titleHeader(header);
        // The channel's name and signal are shown whole while the width allows, the name taking what is left; a
        // narrow window narrows the participant's button first down to a readable name (elided in its middle, its
        // tooltip reading it whole), then the status (its tooltip reads a refusal whole), then the name; the content
        // and signal boxes keep their contents, and a table that is still too wide scrolls.
        const int status = OutputTableCells::statusWidth(header, D::ColStatus, D::statusTexts());
        new ColumnShare(danteTableWidget,
                        {{D::ColSelection, 240, 240, true, ColumnShare::kBoxPadding},
                         {D::ColStatus, 120, status},
                         {D::ColName, 100, 0, true},
                         {D::ColContent, ColumnShare::kWhole, 200, true, ColumnShare::kBoxPadding},
                         {D::ColSignal, ColumnShare::kWhole, 0, true, ColumnShare::kBoxPadding},
                         {D::ColAutoAssign, kMark, kMark}},
                        D::ColName);
    }
    auto *danteLayout = static_cast<QVBoxLayout *>(danteSection->layout());
    danteLayout->addWidget(danteTableWidget);
    danteLayout->addStretch(0);
    using D = KRDanteTableWidget;
    connect(danteTableWidget, &D::unbindDanteChannel, this,
            [this](const KRCSDK::LocalNetworkAudioChannelInfo &info) { emit unbindDanteChannel(roomId, info); });
    connect(danteTableWidget, &D::bindDanteChannelUserAudio, this,
            [this](const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId, KRCSDK::AudioSignalType signalType) {
                emit bindDanteChannelUserAudio(roomId, info, userId, signalType);
            });
    connect(danteTableWidget, &D::bindDanteChannelMixedAudio, this,
            [this](const KRCSDK::LocalNetworkAudioChannelInfo &info, KRCSDK::AudioSignalType signalType) {
                emit bindDanteChannelMixedAudio(roomId, info, signalType);
            });
    connect(danteTableWidget, &D::bindDanteChannelScreenShareAudio, this,
            [this](const KRCSDK::LocalNetworkAudioChannelInfo &info, KRCSDK::AudioSignalType signalType) {
                emit bindDanteChannelScreenShareAudio(roomId, info, signalType);
            });
    // A table asks for a pass after the operator changed one of its channels.
    connect(ndiTableWidget, &KRNDITableWidget::refreshAutoAssigns, this,
            [this] { operatorChangedOutputs(m_outputs->model(OutputFamily::Ndi)); });
    connect(hwioTableWidget, &KRHWIOTableWidget::refreshAutoAssigns, this,
            [this] { operatorChangedOutputs(m_outputs->model(OutputFamily::Hwio)); });
    connect(danteTableWidget, &KRDanteTableWidget::refreshAutoAssigns, this,
            [this] { operatorChangedOutputs(m_outputs->model(OutputFamily::Dante)); });
}

void KRPageWidget::buildSettingsBarAndBreakout() {
    settingsBar = new QWidget(scrollContent);
    settingsBar->setObjectName(QStringLiteral("settingsBar"));
    settingsBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto *row = new QHBoxLayout(settingsBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSizeConstraint(QLayout::SetMinimumSize);
    roomNameLabel = new QLabel(roomName, settingsBar);
    roomNameLabel->setObjectName(QStringLiteral("roomNameLabel"));
    roomNameLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 24px; font-weight: 500; }"));
    row->addWidget(roomNameLabel);
    row->addStretch(0);
    settingsButton = styledButton(QStringLiteral("Custom AV Settings"), "neutral", "secondary",
                                  QStringLiteral("://icons/svg/settings_gear.svg"), settingsBar);
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    connect(settingsButton, &QPushButton::clicked, &settingsDialog, &QDialog::open);
    row->addWidget(settingsButton);
    settingsBar->hide();

    breakoutBox = new QWidget(scrollContent);
    breakoutBox->setObjectName(QStringLiteral("breakoutBox"));
    breakoutBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto *bo = new QHBoxLayout(breakoutBox);
    bo->setContentsMargins(0, 0, 0, 0);
    bo->setSizeConstraint(QLayout::SetMinimumSize);
    breakoutLabel = new QLabel(QStringLiteral("Breakout Room"), breakoutBox);
    breakoutLabel->setStyleSheet(QLatin1String(kDescriptionStyle));
    breakoutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bo->addWidget(breakoutLabel);
    breakoutComboBox = new QComboBox(breakoutBox);
    breakoutComboBox->setObjectName(QStringLiteral("breakoutComboBox"));
    breakoutComboBox->setMinimumWidth(220);
    breakoutComboBox->addItem(QStringLiteral("Main Session"), QStringLiteral("Main Session"));
    connect(breakoutComboBox, &QComboBox::currentIndexChanged, this, &KRPageWidget::onBOChanged);
    bo->addWidget(breakoutComboBox);
    bo->addStretch(0);
    breakoutBox->hide();
}

void KRPageWidget::buildInfoDialog() {
    infoDialog = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    infoDialog->setObjectName(QStringLiteral("infoDialog"));
    infoDialog->setModal(false);
    infoDialog->setFixedSize(350, 150);
    DialogStyle::keepOnScreen(infoDialog);
    auto *layout = new QVBoxLayout(infoDialog);
    infoDialogLabel = new QLabel(infoDialog);
    infoDialogLabel->setWordWrap(true);
    layout->addWidget(infoDialogLabel);
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    auto *okay = styledButton(QStringLiteral("Okay"), "neutral", "primary", QString(), infoDialog);
    okay->setStyleSheet(QStringLiteral(
        "QPushButton { font-size: 16px; height: 40px; max-height: 40px; padding-left: 16px; padding-right: 16px; "
        "border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; border: none; }"
        "QPushButton:hover { background-color: #0D67D5; } QPushButton:pressed { background-color: #08458E; }"));
    connect(okay, &QPushButton::clicked, infoDialog, &QDialog::accept);
    row->addWidget(okay);
    layout->addLayout(row);
}

void KRPageWidget::connectSettingsDialog() {
    using S = CustomAvSettingsDialog;
    // An overlay switch asks the room; the dialog goes on showing what the room last reported until the room's
    // notice of its new settings changes it.
    auto overlay = [this](auto request) {
        return [this, request](auto value) {
            (this->*request)(roomId, value);
            if (m_roomOverlays) settingsDialog.onProAVVideoOverlaySettingsNotfication(*m_roomOverlays);
        };
    };
    const auto on = [](int state) { return state == Qt::Checked; };
    connect(&settingsDialog, &S::greenOutlineEnabledChanged, this,
            [=, ask = overlay(&KRPageWidget::greenOutlineEnabledChanged)](int state) { ask(on(state)); });
    connect(&settingsDialog, &S::reactionIconsEnabledChanged, this,
            [=, ask = overlay(&KRPageWidget::reactionIconsEnabledChanged)](int state) { ask(on(state)); });
    connect(&settingsDialog, &S::raiseHandIconEnabledChanged, this,
            [=, ask = overlay(&KRPageWidget::raiseHandIconEnabledChanged)](int state) { ask(on(state)); });
    connect(&settingsDialog, &S::nameStrapEnabledChanged, this,
            [=, ask = overlay(&KRPageWidget::nameStrapEnabledChanged)](int state) { ask(on(state)); });
    connect(&settingsDialog, &S::nameStrapPositionChanged, this, overlay(&KRPageWidget::nameStrapPositionChanged));
    connect(&settingsDialog, &S::ndiResolutionChanged, this,
            [this](KRCSDK::NDIResolution resolution) { emit ndiChangeResolution(roomId, resolution); });
    connect(&settingsDialog, &S::ndiFramerateChanged, this,
            [this](KRCSDK::NDIFrameRate framerate) { emit ndiChangeFramerate(roomId, framerate); });
    connect(&settingsDialog, &S::danteChannelsChanged, this, &KRPageWidget::onDanteChannelsChanged);
    connect(&settingsDialog, &S::hwioGallerySizeChanged, this, &KRPageWidget::onHWIOGallerySizeChanged);
    connect(&settingsDialog, &S::ndiGallerySizeChanged, this, &KRPageWidget::onNDIGallerySizeChanged);
    connect(&settingsDialog, &S::muteIconEnabledChanged, this, overlay(&KRPageWidget::muteIconEnabledChanged));
    connect(&settingsDialog, &S::pollOverlayEnabledChanged, this, overlay(&KRPageWidget::pollOverlayEnabledChanged));
    connect(&settingsDialog, &S::wallpaperBehaviorChanged, this, [this](KRCSDK::ProAVUnassignedBehavior behavior) {
        emit wallpaperBehaviorChanged(roomId, behavior);
        if (m_roomBehavior) settingsDialog.onProAVUnassignedBehaviorNotification(*m_roomBehavior);
    });
    // A change of the settings is the operator's: the page offers every participant again.
    auto rerun = [this] {
        m_session->autoAssigner().forgetRequests();
        autoAssignParticipants();
    };
    connect(&settingsDialog, &S::autoAssignEnabledToggled, this, rerun);
    connect(&settingsDialog, &S::includeHostsToggled, this, rerun);
    connect(&settingsDialog, &S::includeNonVideoParticipantsToggled, this, rerun);
    connect(&settingsDialog, &S::includeSelfToggled, this, rerun);
}

// ---- simple slots ----

void KRPageWidget::setRoomName(const QString &name) {
    roomName = name;
    roomNameLabel->setText(name);
}

QString KRPageWidget::getMeetingPasscode() const { return passcodeEdit->text(); }
// A click asks the room; the button keeps showing the room's state until the room's notice changes it.
void KRPageWidget::audioStateChanged(bool state) {
    setAudioStatus(!state);
    emit changeAudioState(roomId, state);
}
void KRPageWidget::videoStateChanged(bool state) {
    setVideoStatus(!state);
    emit changeVideoState(roomId, state);
}
void KRPageWidget::mainCameraSelectionChanged(const KRCSDK::Device &camera) {
    emit changeMainCameraSelection(roomId, camera);
}
void KRPageWidget::multiCameraSelectionChanged(const QString &deviceId, bool &selected) {
    emit changeMultiCameraSelection(roomId, deviceId, selected);
}
void KRPageWidget::onLeaveMeetingPressed() { emit leaveMeeting(roomId); }
void KRPageWidget::onCameraSelectionBtnClicked() { cameraSelectionDialog->open(); }
void KRPageWidget::onKRGallerySizeChanged(int newIndex) { emit gallerySizeChanged(roomId, newIndex + 2); }
void KRPageWidget::onHWIOGridSizeReceived(int rows, int cols) { settingsDialog.onHWIOGridSizeReceived(rows, cols); }
void KRPageWidget::onHWIOGallerySizeChanged(int row, int col) { m_outputs->hwio()->setGridSize(row, col); }
void KRPageWidget::onNDIGallerySizeChanged(int row, int col) {
    if (ndiTableWidget) ndiTableWidget->setGalleryGridSize(row, col);
}
void KRPageWidget::onMicrophoneSelectionChanged(const KRCSDK::Device &microphone) {
    emit microphoneSelectionChanged(roomId, microphone);
}
void KRPageWidget::onNDIAssignChannel(int sourceID, const KRCSDK::NDISourceType &type, int index,
                                      const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                                      int galleryGridSizeWidth, int galleryGridSizeHeight) {
    emit ndiAssignChannel(roomId, sourceID, static_cast<KRCSDK::NDISourceType>(type), index, fromType, sourceTypeIndex,
                          startstop, galleryGridSizeWidth, galleryGridSizeHeight);
}
void KRPageWidget::onHWIOAssignChannel(const KRCSDK::HWIOAssignDeviceInfo &assignInfo) {
    emit hwioAssignChannel(roomId, assignInfo);
}
void KRPageWidget::onHWIOConfigureChannel(const KRCSDK::HWIODeviceConfiguration &deviceConfig) {
    emit hwioConfigureChannel(roomId, deviceConfig);
}

void KRPageWidget::showMessage(const QString &title, const QString &text) {
    if (m_messageBox) m_messageBox->close();
    QWidget *owner = parentWidget() ? parentWidget() : this;
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("pageMessageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_messageBox = box;
    box->open(); // window-modal, without a nested event loop
}

// ---- states ----

void KRPageWidget::setBarWidgets(const QList<QWidget *> &widgets) {
    // A widget already in the bar moves to the end.
    for (QWidget *w : widgets)
        bottomBarLayout->removeWidget(w);
    for (QWidget *w : widgets)
        bottomBarLayout->addWidget(w);
    // The keys go through the bar as it reads, left to right.
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

void KRPageWidget::orderKeys() {
    // The page's stops as the page reads, top to bottom: the unpaired pane, the room's name and settings, the breakout
    // room, the NDI, hardware and Dante tables, then the bar. Each part keeps its own order (a table its rows', the
    // bar its layout's); a control placed since the last look joined the end of the window's chain, and is put back.
    QWidget *const parts[] = {unpairedPane, settingsBar, breakoutBox, ndiSection, hwioSection, danteSection, bottomBar};
    QList<QWidget *> stops[std::size(parts)];
    QWidget *const top = window();
    QWidget *before = nullptr; // the last stop outside the page ahead of its first
    bool inPage = false;
    int guard = 0;
    for (QWidget *w = top->nextInFocusChain(); w && w != top && guard < 100000; w = w->nextInFocusChain(), ++guard) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !isAncestorOf(w)) {
            if (!inPage && !isAncestorOf(w)) before = w;
            continue;
        }
        inPage = true;
        for (size_t part = 0; part < std::size(parts); ++part)
            if (parts[part] && parts[part]->isAncestorOf(w)) {
                stops[part] << w;
                break;
            }
    }
    QWidget *previous = before;
    for (const QList<QWidget *> &part : stops)
        for (QWidget *w : part) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
}

bool KRPageWidget::focusNextPrevChild(bool next) {
    orderKeys();
    return QWidget::focusNextPrevChild(next);
}

void KRPageWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    orderKeys();
}

QWidget *KRPageWidget::barKeys() const {
    QWidget *had = QApplication::focusWidget();
    return bottomBar->isAncestorOf(had) ? had : nullptr;
}

void KRPageWidget::keepKeys(QWidget *had, QWidget *fallback) {
    if (!had || !isVisible() || QApplication::focusWidget() == had) return;
    QWidget *to = had->isVisible() && had->isEnabled() ? had : fallback;
    if (to->isVisible() && to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
}

void KRPageWidget::loadUnpairedRoomElements() {
    takeContent();
    // A join still waiting has no room to answer it any more.
    if (WaitingButton::isWaiting(joinMeetingButton)) restoreJoinButton();
    const QList<QWidget *> dimmed = {unpairButton,  meetingStatusLabel,    webControllerButton,
                                     meetingIdEdit, cameraSelectionButton, microphoneSelectionButton,
                                     passcodeEdit,  joinMeetingButton};
    for (QWidget *w : dimmed)
        dim(w);
    setBarWidgets({unpairButton, webControllerButton, meetingStatusLabel, bottomBarSpacer, cameraSelectionButton,
                   microphoneSelectionButton, meetingIdEdit, passcodeEdit, joinMeetingButton});
    for (QWidget *w : dimmed) {
        w->setEnabled(false);
        w->show();
    }
    bottomBarSpacer->show();
    pairButton->setEnabled(true);
    WaitingButton::done(pairButton, PageWords::pairButton());
    unpairedRoomNameLabel->setText(roomName);
    contentLayout->addWidget(unpairedPane, 0, Qt::AlignCenter);
    unpairedPane->show();
    closeRoomDevicePickers();
    emit unpaired(roomId);
}

void KRPageWidget::closeRoomDevicePickers() {
    // A picker left open over an unpaired page would offer devices of a room that no longer answers.
    cameraSelectionDialog->close();
    cameraSelectionDialog->clearDevices();
    microphoneSelectionDialog->close();
    microphoneSelectionDialog->clearMicrophoneList();
}

void KRPageWidget::unloadUnpairedRoomElements() {
    for (QWidget *w :
         Widgets{unpairButton, webControllerButton, meetingStatusLabel, bottomBarSpacer, cameraSelectionButton,
                 microphoneSelectionButton, meetingIdEdit, passcodeEdit, joinMeetingButton})
        bottomBarLayout->removeWidget(w);
    contentLayout->removeWidget(unpairedPane);
    for (QWidget *w : Widgets{cameraSelectionButton, microphoneSelectionButton, unpairButton, meetingIdEdit,
                              passcodeEdit, joinMeetingButton, unpairedPane})
        w->hide();
}

void KRPageWidget::addContentSections() {
    // From a meeting to none and back, or entering a state twice, the sections stay in place: nothing is laid out
    // anew, so the page keeps where the operator scrolled it.
    if (contentLayout->indexOf(ndiSection) >= 0) {
        for (QWidget *w : {settingsBar, ndiSection, hwioSection, danteSection})
            w->show();
        return;
    }
    while (QLayoutItem *item = contentLayout->takeAt(0))
        delete item;
    contentLayout->addWidget(settingsBar);
    contentLayout->addWidget(breakoutBox);
    contentLayout->addWidget(ndiSection, 1);
    contentLayout->addWidget(hwioSection, 1);
    contentLayout->addWidget(danteSection, 1);
    contentLayout->addStretch(10);
    for (QWidget *w : {settingsBar, ndiSection, hwioSection, danteSection})
        w->show();
}

void KRPageWidget::takeContent() {
    // The sections go from the screen only when the page leaves the states that show them; between a meeting and
    // none they stay where they are (addContentSections), as a section hidden for a moment would move the focus on
    // and the page to its top.
    while (QLayoutItem *item = contentLayout->takeAt(0))
        delete item; // the layout item only: the widgets stay alive
    for (QWidget *w : {settingsBar, breakoutBox, ndiSection, hwioSection, danteSection})
        w->hide();
}

void KRPageWidget::loadPairedRoomElements() {
    const QList<QWidget *> bar = {unpairButton,    webControllerButton,   meetingStatusLabel,
                                  bottomBarSpacer, cameraSelectionButton, microphoneSelectionButton,
                                  meetingIdEdit,   passcodeEdit,          joinMeetingButton};
    setBarWidgets(bar);
    for (QWidget *w : bar) {
        if (w == bottomBarSpacer) continue;
        w->setEnabled(true);
        w->show();
        w->setGraphicsEffect(nullptr);
    }
    addContentSections();
    emit paired(roomId);
}

void KRPageWidget::unloadPairedRoomElements() {
    for (QWidget *w :
         Widgets{unpairButton, webControllerButton, meetingStatusLabel, bottomBarSpacer, cameraSelectionButton,
                 microphoneSelectionButton, meetingIdEdit, passcodeEdit, joinMeetingButton})
        bottomBarLayout->removeWidget(w);
    for (QWidget *w : Widgets{unpairButton, cameraSelectionButton, microphoneSelectionButton, meetingIdEdit,
                              passcodeEdit, joinMeetingButton})
        w->hide();
}

bool KRPageWidget::isPaired() const { return settingsBar && !settingsBar->isHidden(); }

void KRPageWidget::pairButtonPressed() {
    if (!pairButton || WaitingButton::isWaiting(pairButton)) return;
    m_pairingNotice->hide();
    // The room is being reached: whatever the room service lists it as, it is not available to this page yet.
    setPairingFailedStatus(QStringLiteral("Pairing"));
    const bool pressed = pairButton->hasFocus() && isVisible();
    if (pressed) {
        WaitingButton::pressTaken(pairButton, QStringLiteral("Pairing..."));
    } else {
        WaitingButton::wait(pairButton, QStringLiteral("Pairing..."));
    }
    // A failed attempt before this one is still said beside it, so a pairing that goes on failing never reads as a
    // pairing under way and nothing more.
    m_pairingProgress->showPairing();
    m_unpairedByOperator = false;
    // A pairing starts: it is said (after the page settles, when it was just made), and what it meets from here is
    // said once each, in turn. The operator's press on the button is said as it is taken.
    m_pairingSaid.clear();
    if (pressed) {
        m_pairingSaid << PageWords::pairing();
    } else {
        sayOfPairing(PageWords::pairing());
    }
    // A refusal reported while the request is made restores the button itself (showPairingStopped).
    emit pairRoom(roomId, roomName);
}

void KRPageWidget::showPairingStopped(const QString &reason) {
    // The reason says what the operator can do; nothing happens by itself, not even the pairing again that a lost
    // connection scheduled.
    stopRepairing();
    m_pairingProgress->setLastFailure(QString());
    if (isPaired()) leavePairedLayout();
    meetingStatusLabel->setText(PageWords::notPaired());
    m_pairingNotice->setText(PageWords::pairingStopped(reason));
    m_pairingNotice->show();
    sayOfPairing(m_pairingNotice->text());
    m_pairingProgress->showIdle();
    WaitingButton::done(pairButton, PageWords::pairButton());
    pairButton->setEnabled(true);
    setPairingFailedStatus(QStringLiteral("NotPaired"));
}

void KRPageWidget::showPairingRetry(int result, int retryInSeconds, bool serviceLinked) {
    const PairingOutcome outcome = PairingOutcome::of(result, 0, serviceLinked);
    // The reason and what to do; the wait is the countdown under the button, which counts (a number in this text
    // would not).
    QString text = QStringLiteral("Pairing failed: %1.").arg(outcome.what());
    if (!outcome.nextStep().isEmpty()) text += QLatin1Char(' ') + outcome.nextStep();
    m_pairingNotice->setText(text);
    m_pairingNotice->setAccessibleName(text);
    m_pairingNotice->show();
    // Each cause once: the attempts after it that fail alike say nothing more.
    sayOfPairing(text);
    m_pairingProgress->setLastFailure(QStringLiteral("Last attempt failed: %1.").arg(outcome.what()));
    // Nothing runs while the next attempt waits: the button pairs at once, as "Try now" does.
    WaitingButton::done(pairButton, PageWords::pairButton());
    pairButton->setEnabled(true);
    QTimer *next = m_session->retryTimer();
    if (next && next->isActive())
        m_pairingProgress->showScheduled(next);
    else
        m_pairingProgress->showIdle();
    AppLog::debug(AppLog::spaced("KRPageWidget::showPairingRetry", roomId, "result", result, "next attempt in",
                                 retryInSeconds, "s"));
    setPairingFailedStatus(outcome.kind() == PairingOutcome::Unreachable ? QStringLiteral("Offline")
                                                                         : QStringLiteral("NotPaired"));
}

void KRPageWidget::showPairingAttempt() {
    // The attempt under way is work going on, not a failure: the status, the button and the progress bar say so, the
    // notice box, the page's place for what went wrong, no longer shows the wait that ended, and the failure before
    // stays beside the bar.
    m_pairingNotice->hide();
    WaitingButton::wait(pairButton, QStringLiteral("Pairing..."));
    m_pairingProgress->showPairing();
    setPairingFailedStatus(QStringLiteral("Pairing"));
}

void KRPageWidget::roomPaired() {
    // The pair button waited with the keys: they go to Unpair, which takes its place (leaving the button first, as
    // Join's go to Leave).
    const bool pairHadKeys = pairButton->hasFocus();
    if (pairHadKeys) pairButton->clearFocus();
    WaitingButton::done(pairButton, PageWords::pairButton());
    stopRepairing();
    m_pairingProgress->setLastFailure(QString());
    m_pairingNotice->hide();
    setPairingFailedStatus(QString());
    m_pairingProgress->showIdle();
    unloadUnpairedRoomElements();
    loadPairedRoomElements();
    infoDialog->hide();
    meetingStatusLabel->setText(PageWords::notInMeeting());
    if (pairHadKeys && isVisible()) unpairButton->setFocus(Qt::OtherFocusReason);
    // Once the page rebuilt for the room has settled: a reader drops what comes with the flood of its changes. A page
    // behind another tab was rebuilt unseen.
    if (isVisible()) PairingWords::unsettle(this);
    sayOfPairing(QStringLiteral("Paired to %1.").arg(roomName));
}

void KRPageWidget::sayOfPairing(const QString &text) {
    // Every room's pairing is said, the page shown or not, in the order it happened.
    if (text.isEmpty() || m_pairingSaid.contains(text)) return;
    m_pairingSaid << text;
    PairingWords::tell(this, roomName, text);
}

void KRPageWidget::onJoinMeetingPressed() {
    if (meetingIdEdit->text().isEmpty()) {
        showMessage(QStringLiteral("Enter a meeting id."), QStringLiteral("Please enter a meeting id."));
        return;
    }
    if (WaitingButton::isWaiting(joinMeetingButton)) return;
    WaitingButton::pressTaken(joinMeetingButton, QStringLiteral("Joining"));
    dim(joinMeetingButton);
    emit joinMeeting(roomId, meetingIdEdit->text(), passcodeEdit->text(), QString());
}

void KRPageWidget::restoreJoinButton() {
    WaitingButton::done(joinMeetingButton, QStringLiteral("Join Meeting"));
    joinMeetingButton->setGraphicsEffect(nullptr);
    joinMeetingButton->setEnabled(true);
}

void KRPageWidget::setMediaButtonsEnabled(bool enabled) {
    for (QPushButton *b : {audioButton, videoButton, cameraSelectionButton, microphoneSelectionButton})
        b->setEnabled(enabled);
}

void KRPageWidget::loadInMeetingRoomElements() {
    setBarWidgets({unpairButton, webControllerButton, meetingStatusLabel, bottomBarSpacer, audioButton, videoButton,
                   cameraSelectionButton, microphoneSelectionButton, leaveMeetingButton});
    for (QWidget *w :
         {unpairButton, audioButton, videoButton, cameraSelectionButton, microphoneSelectionButton, leaveMeetingButton})
        w->show();
    addContentSections();
    danteTableWidget->setTableWidgetsEnabled(true);
}

void KRPageWidget::meetingJoined() {
    // Join waited with the keys: they go to Leave, which takes its place (leaveBar).
    const bool joinHadKeys = joinMeetingButton->hasFocus();
    restoreJoinButton();
    // The controls both bars have stay on the screen: only the paired bar's own go, once the meeting's are in place
    // (hidden and shown again, each would be told to a screen reader, and keys on one would move on).
    setMediaButtonsEnabled(true);
    loadInMeetingRoomElements();
    leaveBar({meetingIdEdit, passcodeEdit, joinMeetingButton}, leaveMeetingButton);
    meetingStatusLabel->setText(PageWords::inMeeting());
    m_outputs->meetingJoined();
    if (joinHadKeys && isVisible()) leaveMeetingButton->setFocus(Qt::OtherFocusReason);
    sayMeetingState();
}

void KRPageWidget::leaveBar(const QList<QWidget *> &leaving, QWidget *keys) {
    for (QWidget *w : leaving) {
        if (w->hasFocus() && keys->isVisible() && keys->isEnabled()) keys->setFocus(Qt::OtherFocusReason);
        bottomBarLayout->removeWidget(w);
        w->hide();
    }
}

void KRPageWidget::sayMeetingState() {
    if (!m_meetingWords) {
        m_meetingWords = new QTimer(this);
        m_meetingWords->setObjectName(QStringLiteral("meetingWordsTimer"));
        m_meetingWords->setSingleShot(true);
        m_meetingWords->setInterval(kMeetingWordsDelayMs);
        connect(m_meetingWords, &QTimer::timeout, this, [this] {
            // What the page shows then, once: a meeting joined and left within the wait says where the room is now,
            // and a page unpaired or offline meanwhile says that itself.
            const QString shown = meetingStatusLabel->text();
            // After the room's pairing words, when they still wait for the window to settle; a page behind another
            // tab says nothing of it.
            if (isPaired() && isVisible() && (shown == PageWords::inMeeting() || shown == PageWords::notInMeeting()))
                PairingWords::tell(this, roomName, shown);
        });
    }
    m_meetingWords->start();
}

void KRPageWidget::inWaitingRoom() {
    unloadPairedRoomElements();
    loadInMeetingRoomElements();
    setMediaButtonsEnabled(false);
    meetingStatusLabel->setText(PageWords::inWaitingRoom());
}

void KRPageWidget::loadInWaitingRoomElements() {
    loadInMeetingRoomElements();
    setMediaButtonsEnabled(false);
}

void KRPageWidget::unloadInWaitingRoomElements() { setMediaButtonsEnabled(true); }

void KRPageWidget::unloadInMeetingRoomElements() {
    for (QWidget *w : Widgets{unpairButton, webControllerButton, meetingStatusLabel, bottomBarSpacer, audioButton,
                              videoButton, cameraSelectionButton, microphoneSelectionButton, leaveMeetingButton})
        bottomBarLayout->removeWidget(w);
    for (QWidget *w :
         {unpairButton, audioButton, videoButton, cameraSelectionButton, microphoneSelectionButton, leaveMeetingButton})
        w->hide();
    endMeetingContent();
}

void KRPageWidget::endMeetingContent() {
    danteTableWidget->setTableWidgetsEnabled(false);
    ParticipantRows::clear(*participantsModel);
    m_session->forgetMeetingPeople();
    cleanupConsentDialogs();
}

void KRPageWidget::meetingLeft() {
    // The bar is laid out anew: keys on it stay on their control, or go to Join when it was one of the meeting's.
    QWidget *hadKeys = barKeys();
    endMeetingContent();
    // No breakout rooms outside a meeting.
    breakoutBox->hide();
    setMediaButtonsEnabled(true);
    // As on joining: the controls both bars have stay, the meeting's own go once the paired bar's are in place.
    loadPairedRoomElements();
    leaveBar({audioButton, videoButton, leaveMeetingButton}, joinMeetingButton);
    meetingStatusLabel->setText(PageWords::notInMeeting());
    ndiTableWidget->clearSavedShareStates();
    // Every family: NDI frees what the room frees with the meeting, the hardware outputs and Dante channels the
    // room keeps on the meeting's people are asked free; the rows show the room's answers.
    m_outputs->meetingEnded();
    keepKeys(hadKeys, joinMeetingButton);
    sayMeetingState();
}

void KRPageWidget::stopRepairing() {
    if (QTimer *t = findChild<QTimer *>(QStringLiteral("repairTimer"), Qt::FindDirectChildrenOnly)) t->stop();
    m_pairingProgress->showIdle();
}

void KRPageWidget::leavePairedLayout() {
    unloadInMeetingRoomElements();
    setMediaButtonsEnabled(true);
    unloadPairedRoomElements();
    loadUnpairedRoomElements();
}

void KRPageWidget::onUnpairPressed() {
    // The bar goes out of use with the pairing: keys on it go to the pair button, in the middle of the page.
    QWidget *hadKeys = barKeys();
    // An unpair ends the automatic pairing attempt that a lost connection scheduled.
    stopRepairing();
    m_pairingProgress->setLastFailure(QString());
    m_pairingNotice->hide();
    // No pairing runs or failed any more: the status line shows the room service's listing again, and the tab no dot.
    setPairingFailedStatus(QString());
    // Before the signal: the paired rooms saved on it leave this one out.
    m_unpairedByOperator = true;
    emit unpairRoom(roomId);
    leavePairedLayout();
    // Nothing of the room's meeting is known once it is unpaired.
    meetingStatusLabel->setText(PageWords::notPaired());
    if (hadKeys) keepKeys(pairButton, pairButton);
    Announcer::say(this, PageWords::notPaired());
}

void KRPageWidget::onDisconnect() {
    const QString lost = QStringLiteral("Cannot connect to Kalo Rooms\n \u2022 Room name : ") + roomName;
    infoDialogLabel->setText(lost);
    infoDialog->open(); // window-modal until "Okay", its close button or the room paired again
    // The page keeps saying what happened, and which link was lost, after the dialog is closed.
    m_pairingNotice->setText(lost + QLatin1Char('\n') +
                             (!isPaired() ? QStringLiteral("The room did not answer the pairing: it is offline or the "
                                                           "room service cannot be reached.")
                              : m_session->serviceLinkLost()
                                  ? QStringLiteral("The link to the room service was lost: the room cannot be reached "
                                                   "until the room service is back.")
                                  : QStringLiteral("The room stopped answering: the connection to it is lost.")));
    m_pairingNotice->show();
    setPairingFailedStatus(QStringLiteral("Offline"));
    // No meeting goes on for this page once its room is gone.
    meetingStatusLabel->setText(PageWords::offline());
    unloadPairedRoomElements();
    unloadInMeetingRoomElements();
    loadUnpairedRoomElements();
    // One automatic pairing attempt later; a later disconnection starts the wait again, and pairing or unpairing in
    // the meantime ends it, so a room paired again is not paired a second time.
    auto *timer = findChild<QTimer *>(QStringLiteral("repairTimer"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("repairTimer"));
        timer->setSingleShot(true);
        timer->setTimerType(Qt::CoarseTimer);
        connect(timer, &QTimer::timeout, this, &KRPageWidget::pairButtonPressed);
    }
    timer->start(KRPageWidget::kRepairDelaySeconds * 1000);
    m_pairingProgress->showScheduled(timer);
}

void KRPageWidget::onErrorJoiningMeeting(KRCSDK::KRCSDKError) {
    restoreJoinButton();
    showMessage(QStringLiteral("Invalid meeting id."), QStringLiteral("Please enter a valid meeting id."));
}

void KRPageWidget::displayEnterPasscode() {
    restoreJoinButton();
    showMessage(PageWords::meetingPasswordRequired(), QStringLiteral("Please enter the meeting password."));
}

void KRPageWidget::displayPasscodeError() {
    restoreJoinButton();
    showMessage(QStringLiteral("Meeting password incorrect."),
                QStringLiteral("Couldn't join meeting because password is incorrect."));
}

void KRPageWidget::showOutputSection(OutputFamily family) {
    const struct {
        QWidget *section;
        QTableWidget *table;
    } shown[] = {{ndiSection, ndiTableWidget}, {hwioSection, hwioTableWidget}, {danteSection, danteTableWidget}};
    static_assert(std::size(shown) == kOutputFamilyCount);
    const auto &[section, table] = shown[int(family)];
    if (!section || !section->isVisible()) return;
    scrollArea->ensureWidgetVisible(section, 0, 0);
    // A section taller than the view starts at its heading, not in its middle.
    if (section->height() > scrollArea->viewport()->height())
        scrollArea->verticalScrollBar()->setValue(section->mapTo(scrollArea->widget(), QPoint()).y());
    // A table takes no keys itself (with them it would show a cell of its own as current): its first control does.
    if (QWidget *control = table ? OutputTableCells::firstControl(table) : nullptr)
        control->setFocus(Qt::OtherFocusReason);
}

void KRPageWidget::setRoomStatus(const QString &status) {
    if (status != QLatin1String("Available") && status != QLatin1String("Offline") &&
        status != QLatin1String("InMeeting"))
        return;
    m_serviceStatus = status;
    // The service may still list a room as available that this page failed to pair or lost.
    if (m_failedStatus.isEmpty()) showStatusLabel(status);
}

void KRPageWidget::setPairingFailedStatus(const QString &status) {
    const bool changed = m_failedStatus != status;
    m_failedStatus = status;
    if (!status.isEmpty())
        showStatusLabel(status);
    else if (roomStatusLabel) {
        roomStatusLabel->clear();
        if (!m_serviceStatus.isEmpty()) showStatusLabel(m_serviceStatus);
    }
    if (changed) emit pairingStatusChanged(roomId);
}

void KRPageWidget::showStatusLabel(const QString &status) {
    if (!roomStatusLabel) return;
    if (status == QLatin1String("NotPaired"))
        roomStatusLabel->setText(QStringLiteral("  <span style='color: #B25E00; font-size: 20px;'> \u25CF\uFE0E ") +
                                 PageWords::notPaired() + QStringLiteral("</span>"));
    else if (status == QLatin1String("Pairing"))
        roomStatusLabel->setText(QStringLiteral("  <span style='color: #555B62; font-size: 20px;'> \u25CF\uFE0E ") +
                                 PageWords::pairing() + QStringLiteral("</span>"));
    else if (status == QLatin1String("Available"))
        roomStatusLabel->setText(
            QStringLiteral("  <span style='color: #268543; font-size: 20px;'> \u25CF\uFE0E Available</span>"));
    else if (status == QLatin1String("Offline"))
        roomStatusLabel->setText(QStringLiteral("  <span style='color: #E8173D; font-size: 20px;'> \u25CF\uFE0E ") +
                                 PageWords::offline() + QStringLiteral("</span>"));
    else if (status == QLatin1String("InMeeting"))
        roomStatusLabel->setText(
            QStringLiteral("  <span style='color: #0E72ED; font-size: 20px;'> \u25CF\uFE0E In Meeting </span>"));
}
