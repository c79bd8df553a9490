#include "common/PressGuard.h"

#include "common/Announcer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace {

qint64 guardClockMs() { return QDeadlineTimer::current().deadline(); }

// What a reader calls the control: its accessible name, else a button's caption.
QString guardedName(const QWidget *control) {
    QString name = control->accessibleName();
    if (name.isEmpty())
        if (auto *button = qobject_cast<const QAbstractButton *>(control))
            name = button->text().remove(QLatin1Char('&')).trimmed();
    return name;
}

class PressGuardFilter : public QObject {
public:
    explicit PressGuardFilter(QObject *parent) : QObject(parent) {}

    static PressGuardFilter *instance() { return s_instance; }
    static void make() {
        if (s_instance || !qApp) return;
        s_instance = new PressGuardFilter(qApp);
        qApp->installEventFilter(s_instance);
    }

    void arrived(QWidget *control, bool inPlace) {
        m_guarded = control;
        m_since = guardClockMs();
        m_told = false;
        m_inPlace = inPlace;
    }

    bool refuses(const QWidget *control) const {
        return control && control == m_guarded &&
               guardClockMs() - m_since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (watched->isWidgetType()) leftKeys(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event));
            return false;
        case QEvent::FocusIn:
            if (watched->isWidgetType()) tookKeys(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event));
            return false;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!watched->isWidgetType() || !PressGuard::isPressKey(key->key()) ||
                !refuses(static_cast<QWidget *>(watched)))
                return false;
            auto *control = static_cast<QWidget *>(watched);
            if (!m_told) {
                m_told = true;
                Announcer::say(control, PressGuard::refusedWords(control, m_inPlace));
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    void leftKeys(const QWidget *control, const QFocusEvent *event) {
        // Qt moves the keys on as a Tab would when the control with them is hidden or goes out of use.
        m_forcedOn = (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) &&
                     (!control->isVisible() || !control->isEnabled());
    }

    void tookKeys(QWidget *control, const QFocusEvent *event) {
        QWidget *before = m_keys;
        m_keys = control;
        const bool forcedOn = m_forcedOn;
        m_forcedOn = false;
        const bool first = !m_hadKeys;
        m_hadKeys = true;
        if (control == before) return; // the window given back to the control that had the keys
        bool moved = false;
        switch (event->reason()) {
        case Qt::OtherFocusReason:
            // Set by the program.
            moved = true;
            break;
        case Qt::ActiveWindowFocusReason:
            // A window opened or closed under the keys (a dialog closed may be gone already); the program's first keys
            // came to no one's place.
            moved = !first;
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            moved = forcedOn;
            break;
        default:
            // A click, a shortcut, the menu bar, a popup the operator opened or closed: the operator chose.
            break;
        }
        if (moved)
            arrived(control, false);
        else
            m_guarded = nullptr;
    }

    static inline QPointer<PressGuardFilter> s_instance;
    QPointer<QWidget> m_keys;
    QPointer<QWidget> m_guarded;
    qint64 m_since = 0;
    bool m_told = false;
    // Some control of the program has had the keys.
    bool m_hadKeys = false;
    // The guarded control was changed in place (changedInPlace), not given the keys.
    bool m_inPlace = false;
    // The control that had the keys lost them by going out of sight or out of use.
    bool m_forcedOn = false;
};

} // namespace

namespace PressGuard {

void install() { PressGuardFilter::make(); }

bool isPressKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

void changedInPlace(QWidget *control) {
    if (PressGuardFilter *guard = PressGuardFilter::instance(); guard && control && control->hasFocus())
        guard->arrived(control, true);
}

bool refuses(const QWidget *control) {
    const PressGuardFilter *guard = PressGuardFilter::instance();
    return guard && guard->refuses(control);
}

QString refusedWords(const QWidget *control, bool changedInPlace) {
    const QString name = guardedName(control);
    if (changedInPlace && !name.isEmpty())
        return QStringLiteral("Press not taken: %1 has just been answered.").arg(name);
    if (name.isEmpty()) return QStringLiteral("Press not taken: the keys have just moved.");
    return QStringLiteral("Press not taken: the keys have just come to %1.").arg(name);
}

} // namespace PressGuard
