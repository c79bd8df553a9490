#include "KRPageWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kRepairDelayMs = 90 * 1000;

QString statusSpan(const char *colour, const QString &text) {
    return QStringLiteral("  <span style=\"color:%1; font-size:20px;\"> \u25CF\uFE0E %2</span>")
        .arg(QLatin1String(colour), text);
}
} // namespace

KRPageWidget::KRPageWidget(QWidget *parent) : QWidget(parent) {
    setProperty("style_id", "roomPage");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(16);

    auto *header = new QHBoxLayout();
    m_title = new QLabel(this);
    m_title->setProperty("style_role", "pageTitle");
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("roomStatus"));
    m_status->setTextFormat(Qt::RichText);
    header->addWidget(m_title);
    header->addWidget(m_status);
    header->addStretch(1);
    m_unpairButton = new QPushButton(QStringLiteral("Unpair"), this);
    m_unpairButton->setObjectName(QStringLiteral("unpairButton"));
    m_unpairButton->setProperty("style_sentiment", "danger");
    m_unpairButton->setProperty("style_variant", "secondary");
    header->addWidget(m_unpairButton);
    layout->addLayout(header);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("pageMessage"));
    m_message->setProperty("style_role", "errorBanner");
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);

    m_body = new QStackedWidget(this);
    m_unpairedArea = new QWidget(m_body);
    m_unpairedArea->setProperty("style_role", "card");
    auto *unpairedLayout = new QVBoxLayout(m_unpairedArea);
    unpairedLayout->addStretch(1);
    auto *hint = new QLabel(QStringLiteral("This Kalo Room is not paired yet."), m_unpairedArea);
    hint->setProperty("style_role", "muted");
    hint->setAlignment(Qt::AlignHCenter);
    unpairedLayout->addWidget(hint);
    m_pairButton = new QPushButton(QStringLiteral("Pair to Kalo Room"), m_unpairedArea);
    m_pairButton->setObjectName(QStringLiteral("pairButton"));
    m_pairButton->setProperty("style_sentiment", "neutral");
    m_pairButton->setProperty("style_variant", "primary");
    m_pairButton->setMinimumWidth(180);
    unpairedLayout->addWidget(m_pairButton, 0, Qt::AlignHCenter);
    unpairedLayout->addStretch(2);

    m_pairedArea = new QWidget(m_body);
    m_pairedArea->setProperty("style_role", "card");
    auto *pairedLayout = new QVBoxLayout(m_pairedArea);
    m_meetingStatus = new QLabel(m_pairedArea);
    m_meetingStatus->setObjectName(QStringLiteral("meetingStatus"));
    m_meetingStatus->setProperty("style_role", "sectionTitle");
    pairedLayout->addWidget(m_meetingStatus);
    auto *connected = new QLabel(
        QStringLiteral("Paired and connected. The room's meeting and output controls appear here."), m_pairedArea);
    connected->setProperty("style_role", "muted");
    pairedLayout->addWidget(connected);
    pairedLayout->addStretch(1);

    m_body->addWidget(m_unpairedArea);
    m_body->addWidget(m_pairedArea);
    layout->addWidget(m_body, 1);

    m_repairTimer = new QTimer(this);
    m_repairTimer->setSingleShot(true);
    m_repairTimer->setInterval(kRepairDelayMs);
    connect(m_repairTimer, &QTimer::timeout, this, &KRPageWidget::pairButtonPressed);
    connect(m_pairButton, &QPushButton::clicked, this, &KRPageWidget::pairButtonPressed);
    connect(m_unpairButton, &QPushButton::clicked, this, &KRPageWidget::onUnpairPressed);
}

void KRPageWidget::setRoomName(const QString &name) {
    m_roomName = name;
    m_title->setText(name);
}

void KRPageWidget::loadUnpairedRoomElements() {
    m_body->setCurrentWidget(m_unpairedArea);
    m_pairButton->setText(QStringLiteral("Pair to Kalo Room"));
    m_pairButton->setEnabled(true);
    m_unpairButton->hide();
    m_paired = false;
    emit unpaired(m_roomId);
}

void KRPageWidget::pairButtonPressed() {
    if (m_body->currentWidget() != m_unpairedArea) return;
    m_message->hide();
    m_stopped = false;
    emit pairRoom(m_roomId, m_roomName);
    if (!m_stopped) {
        m_pairButton->setText(QStringLiteral("Pairing..."));
        m_pairButton->setEnabled(false);
    }
}

void KRPageWidget::onUnpairPressed() {
    m_repairTimer->stop();
    emit unpairRoom(m_roomId);
    loadUnpairedRoomElements();
}

void KRPageWidget::roomPaired() {
    m_repairTimer->stop();
    m_body->setCurrentWidget(m_pairedArea);
    m_unpairButton->show();
    m_message->hide();
    m_meetingStatus->setText(QStringLiteral("Not in meeting"));
    m_paired = true;
    emit paired(m_roomId);
}

void KRPageWidget::onDisconnect() {
    m_message->setText(QStringLiteral("Cannot connect to Kalo Rooms\n \u2022 Room name : ") + m_roomName);
    m_message->show();
    setRoomStatus(QStringLiteral("Offline"));
    loadUnpairedRoomElements();
    m_repairTimer->start();
}

void KRPageWidget::setRoomStatus(const QString &status) {
    if (status == QLatin1String("Available"))
        m_status->setText(statusSpan("#268543", QStringLiteral("Available")));
    else if (status == QLatin1String("Offline"))
        m_status->setText(statusSpan("#E8173D", QStringLiteral("Offline")));
    else if (status == QLatin1String("InMeeting"))
        m_status->setText(statusSpan("#0E72ED", QStringLiteral("In Meeting ")));
}

void KRPageWidget::showPairingStopped(const QString &reason) {
    m_stopped = true;
    m_message->setText(QStringLiteral("Pairing stopped: ") + reason);
    m_message->show();
    m_pairButton->setText(QStringLiteral("Pair to Kalo Room"));
    m_pairButton->setEnabled(true);
}

QString KRPageWidget::statusText() const { return m_status->text(); }
QString KRPageWidget::messageText() const { return m_message->isHidden() ? QString() : m_message->text(); }
QString KRPageWidget::pairButtonText() const { return m_pairButton->text(); }

void KRPageWidget::showPairingRetry(int result, int retryInSeconds) {
    m_message->setText(
        QStringLiteral("Pairing failed (error %1). Trying again in %2 s.").arg(result).arg(retryInSeconds));
    m_message->show();
}
