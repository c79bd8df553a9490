#include "room/PairingWords.h"

#include <QTimer>
#include <QWidget>

#include <utility>

#include "common/Announcer.h"

PairingWords::PairingWords(QWidget *window) : QObject(window), m_window(window), m_settle(new QTimer(this)) {
    setObjectName(QStringLiteral("pairingWords"));
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &PairingWords::sayWaiting);
}

PairingWords *PairingWords::of(QWidget *from) {
    if (!from) return nullptr;
    QWidget *window = from->window();
    if (auto *own = window->findChild<PairingWords *>(QString(), Qt::FindDirectChildrenOnly)) return own;
    return new PairingWords(window);
}

void PairingWords::unsettle(QWidget *from) {
    if (PairingWords *words = of(from)) words->m_settle->start();
}

void PairingWords::tell(QWidget *page, const QString &roomName, const QString &text) {
    if (!page || text.isEmpty()) return;
    PairingWords *words = of(page);
    // Behind another tab the words do not say whose they are; the room's name does.
    const bool named = page->isVisible() || roomName.isEmpty() || text.contains(roomName);
    words->m_waiting << (named ? text : roomName + QStringLiteral(": ") + text);
    if (!words->m_settle->isActive()) words->sayWaiting();
}

void PairingWords::sayWaiting() {
    // The announcer spaces the lines for a reader to say each whole.
    const QStringList lines = std::exchange(m_waiting, {});
    for (const QString &line : lines)
        Announcer::say(m_window, line);
}
