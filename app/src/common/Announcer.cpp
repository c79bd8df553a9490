#include "common/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace {
// The name of the notification that carries one line (Announcer::present).
const char *const kLineName = "announcedLine";
// How long a line's notification stays for a reader that takes its event late.
constexpr int kLineKeptMs = 30000;

QAccessibleInterface *announcerFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const bool line = className == QLatin1String("QWidget") && object->objectName() == QLatin1String(kLineName);
    if (className != QLatin1String("Announcer") && !line) return nullptr;
    // Each line is a notification; the announcer that holds them is none (shown, it would be said as an empty one).
    return new QAccessibleWidget(static_cast<QWidget *>(object), line ? QAccessible::Notification : QAccessible::Grouping);
}
} // namespace

Announcer::Announcer(QWidget *window) : QWidget(window) {
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("announcer"));
    // Outside every layout, no size, no focus, no pointer: nothing of it is seen or reached, a reader only hears it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    show();
    m_spacer = new QTimer(this);
    m_spacer->setSingleShot(true);
    connect(m_spacer, &QTimer::timeout, this, [this] {
        if (m_waiting.isEmpty()) return;
        present(m_waiting.takeFirst());
        if (!m_waiting.isEmpty()) m_spacer->start(kSpacingMs);
    });
}

Announcer *Announcer::of(QWidget *from) {
    if (!from) return nullptr;
    QWidget *window = from->window();
    if (auto *own = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly)) return own;
    return new Announcer(window);
}

void Announcer::say(QWidget *from, const QString &text) {
    // What is not shown says nothing: a page behind another tab, a closed dialog.
    if (text.isEmpty() || !from || !from->isVisible()) return;
    of(from)->announce(text);
}

void Announcer::announce(const QString &text) {
    if (m_waiting.isEmpty() && (!m_last.isValid() || m_last.elapsed() >= kSpacingMs)) {
        present(text);
    } else {
        m_waiting << text;
        if (!m_spacer->isActive()) m_spacer->start(std::max<qint64>(0, kSpacingMs - m_last.elapsed()));
    }
    emit said(text);
}

void Announcer::present(const QString &text) {
    // Each line is a notification of its own: a reader that takes the event late (while a page's flood of changes is
    // read) still reads this line, not the one said after it.
    auto *line = new QWidget(this);
    line->setObjectName(QLatin1String(kLineName));
    line->setFocusPolicy(Qt::NoFocus);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setGeometry(0, 0, 0, 0);
    line->setAccessibleName(text);
    // A notification is spoken as it shows, its role and its name: showing it tells the desktop so, once.
    line->show();
    QTimer::singleShot(kLineKeptMs, line, &QObject::deleteLater);
    m_last.restart();
}
