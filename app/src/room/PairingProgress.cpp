#include "room/PairingProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "room/PageWords.h"

namespace {
// How long an attempt goes unanswered before the page says what it waits for.
constexpr int kWaitWordMs = 1000;
} // namespace

PairingProgress::PairingProgress(QWidget *parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_waiting(new QLabel(this)), m_waitWord(new QTimer(this)),
      m_lastFailure(new QLabel(this)), m_scheduledRow(new QWidget(this)), m_countdown(new QLabel(m_scheduledRow)),
      m_tryNow(new QPushButton(QStringLiteral("Try now"), m_scheduledRow)), m_ticker(new QTimer(this)) {
    setObjectName(QStringLiteral("pairingProgress"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // No known end: an indeterminate bar.
    m_bar->setObjectName(QStringLiteral("pairingBar"));
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_bar->setAccessibleName(QStringLiteral("Pairing"));
    layout->addWidget(m_bar);
    m_waiting->setObjectName(QStringLiteral("pairingWaitsFor"));
    m_waiting->setWordWrap(true);
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setStyleSheet(QStringLiteral("font-size: 14px; color: #555B62;"));
    m_waiting->hide();
    layout->addWidget(m_waiting);
    m_waitWord->setSingleShot(true);
    m_waitWord->setInterval(kWaitWordMs);
    connect(m_waitWord, &QTimer::timeout, this, &PairingProgress::showWait);
    m_lastFailure->setObjectName(QStringLiteral("lastPairingFailure"));
    m_lastFailure->setWordWrap(true);
    m_lastFailure->setAlignment(Qt::AlignCenter);
    m_lastFailure->setStyleSheet(QStringLiteral("font-size: 14px; color: #555B62;"));
    m_lastFailure->hide();
    layout->addWidget(m_lastFailure);

    auto *row = new QHBoxLayout(m_scheduledRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    m_countdown->setObjectName(QStringLiteral("repairCountdown"));
    m_countdown->setStyleSheet(QStringLiteral("font-size: 14px; color: #555B62;"));
    row->addWidget(m_countdown);
    m_tryNow->setObjectName(QStringLiteral("tryNowButton"));
    m_tryNow->setProperty("style_sentiment", "neutral");
    m_tryNow->setProperty("style_variant", "secondary");
    row->addWidget(m_tryNow);
    row->addStretch(1);
    layout->addWidget(m_scheduledRow);
    connect(m_tryNow, &QPushButton::clicked, this, &PairingProgress::tryNow);

    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &PairingProgress::tick);
    showIdle();
}

void PairingProgress::setWaitingFor(const QString &words) {
    m_waiting->setText(words);
    m_waiting->setAccessibleName(words);
    if (words.isEmpty())
        m_waiting->hide();
    else if (!m_waiting->isHidden())
        showWait();
}

QString PairingProgress::waitingFor() const { return m_waiting->isHidden() ? QString() : m_waiting->text(); }

void PairingProgress::showWait() {
    if (m_bar->isHidden() || m_waiting->text().isEmpty()) return;
    // As high as its lines at the widget's width, as the last failure is.
    m_waiting->setMinimumHeight(m_waiting->heightForWidth(width()));
    m_waiting->show();
    emit waitShown(m_waiting->text());
}

void PairingProgress::setLastFailure(const QString &words) {
    m_lastFailure->setText(words);
    m_lastFailure->setAccessibleName(words);
}

void PairingProgress::showPairing() {
    m_ticker->stop();
    // A new attempt: what it waits for is said once it has gone a second unanswered.
    m_waiting->hide();
    m_waitWord->start();
    m_attempt = nullptr;
    m_scheduledRow->hide();
    m_bar->show();
    const bool failed = !m_lastFailure->text().isEmpty();
    // As high as its lines at the widget's width: the page's layout gives a wrapped label no more than one line.
    m_lastFailure->setMinimumHeight(failed ? m_lastFailure->heightForWidth(width()) : 0);
    m_lastFailure->setVisible(failed);
    show();
}

void PairingProgress::showScheduled(QTimer *attempt) {
    m_attempt = attempt;
    m_waitWord->stop();
    m_waiting->hide();
    m_bar->hide();
    m_lastFailure->hide();
    m_scheduledRow->show();
    show();
    tick();
    m_ticker->start();
}

void PairingProgress::showIdle() {
    m_ticker->stop();
    m_waitWord->stop();
    m_waiting->hide();
    m_attempt = nullptr;
    m_bar->hide();
    m_lastFailure->hide();
    m_scheduledRow->hide();
    hide();
}

void PairingProgress::tick() {
    if (!m_attempt || !m_attempt->isActive()) {
        // The attempt started (or was called off): its own state shows from here.
        m_ticker->stop();
        m_scheduledRow->hide();
        if (m_bar->isHidden()) hide();
        return;
    }
    // Whole seconds left, never more than the wait itself (a coarse timer may report a little over it).
    const int seconds = qMin((m_attempt->remainingTime() + 999) / 1000, (m_attempt->interval() + 999) / 1000);
    m_countdown->setText(PageWords::pairingAgainIn(seconds));
    m_countdown->setAccessibleName(m_countdown->text());
}
