#include "common/PressGuard.h"

#include "common/Announcer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

qint64 guardClockMs() { return QDeadlineTimer::current().deadline(); }

int doubleClickMs() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

// What a reader calls the control: its accessible name, else a button's caption or a field's placeholder.
QString guardedName(const QWidget *control) {
    QString name = control->accessibleName();
    if (name.isEmpty())
        if (auto *button = qobject_cast<const QAbstractButton *>(control))
            name = button->text().remove(QLatin1Char('&')).trimmed();
    if (name.isEmpty())
        if (auto *field = qobject_cast<const QLineEdit *>(control)) name = field->placeholderText();
    return name;
}

// A control that takes what is typed: there Space is a character, not a press.
bool takesText(const QObject *control) {
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control) ||
           qobject_cast<const QTextEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control);
}

// A list or menu the operator opened: nothing of the program opens one.
bool inPopup(const QWidget *control) { return control->window()->windowType() == Qt::Popup; }

enum class KeyKind {
    // A key that writes or edits (a character, Backspace, Delete, Return): what an operator types goes on.
    Typing,
    // A key that moves the keys or asks for something (Tab, Escape, an arrow, a shortcut): the operator's own step.
    Step,
    // A modifier pressed alone.
    Modifier,
};

KeyKind kindOf(const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return KeyKind::Modifier;
    default:
        break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyKind::Step;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return KeyKind::Typing;
    default:
        break;
    }
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() ? KeyKind::Typing : KeyKind::Step;
}

class PressGuardFilter : public QObject {
public:
    explicit PressGuardFilter(QObject *parent) : QObject(parent) {
        m_typingPause = new QTimer(this);
        m_typingPause->setSingleShot(true);
        connect(m_typingPause, &QTimer::timeout, this, &PressGuardFilter::typingEnded);
    }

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
        if (!control || control != m_guarded) return false;
        const qint64 now = guardClockMs();
        return now - m_since < doubleClickMs() || (m_cutOff.on && now - m_cutOff.lastKey < PressGuard::kTypingPauseMs);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!watched->isWidgetType()) return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusOut:
            leftKeys(widget, static_cast<QFocusEvent *>(event));
            return false;
        case QEvent::FocusIn:
            tookKeys(widget, static_cast<QFocusEvent *>(event));
            return false;
        case QEvent::KeyPress:
            return keyPressed(widget, static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
            // A click is the operator's own step: what he typed before it is over.
            typingEnded();
            return false;
        case QEvent::Hide:
            if (widget->isWindow()) windowHidden(widget);
            return false;
        default:
            return false;
        }
    }

private:
    bool keyPressed(QWidget *control, const QKeyEvent *key) {
        const KeyKind kind = kindOf(key);
        const qint64 now = guardClockMs();
        if (key->key() == Qt::Key_Escape) {
            m_escapeIn = control->window();
            m_escapeAt = now;
        }
        if (m_cutOff.on && kind != KeyKind::Modifier) {
            if (kind == KeyKind::Step || now - m_cutOff.lastKey >= PressGuard::kTypingPauseMs) {
                typingEnded();
            } else if (control == m_guarded) {
                // Still typing what was meant for the control that went: nothing of it acts here.
                typedAfterCutOff(key);
                m_cutOff.lastKey = now;
                m_typingPause->start(PressGuard::kTypingPauseMs);
                if (PressGuard::isPressKey(key->key())) sayRefused(control);
                return true;
            }
        }
        // (Return in a field sends what it holds: the operator is done with it.)
        if (kind == KeyKind::Typing && takesText(control) && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter && key->key() != Qt::Key_Select) {
            m_typedInto = control;
            m_typedAt = now;
        }
        const bool press = PressGuard::isPressKey(key->key()) && !(key->key() == Qt::Key_Space && takesText(control));
        if (!press || !refuses(control)) return false;
        sayRefused(control);
        return true;
    }

    void sayRefused(QWidget *control) {
        if (m_told) return;
        m_told = true;
        Announcer::say(control, PressGuard::refusedWords(control, m_inPlace));
    }

    void typedAfterCutOff(const QKeyEvent *key) {
        if (key->key() == Qt::Key_Backspace) {
            m_cutOff.typedAfter.chop(1);
            return;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint()) m_cutOff.typedAfter += text;
    }

    void leftKeys(const QWidget *control, const QFocusEvent *event) {
        // Qt moves the keys on as a Tab would when the control with them is hidden or goes out of use.
        m_forcedOn = (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) &&
                     (!control->isVisible() || !control->isEnabled());
    }

    void windowHidden(const QWidget *window) {
        if (window->windowType() == Qt::Popup) {
            // A list or menu closed by the operator's choice: where the program puts the keys for that choice is where
            // the operator asked them to go (a choice is made as its list closes, in the same turn of the event loop).
            m_popupChoice = true;
            QTimer::singleShot(0, this, [this] { m_popupChoice = false; });
            return;
        }
        // A dialog the operator closed with Escape (a message box closes a moment after it, as its button is shown
        // pressed): the keys it gives back to the window beneath are his to use.
        if (window == m_escapeIn && guardClockMs() - m_escapeAt < doubleClickMs()) m_givenBack = true;
    }

    void tookKeys(QWidget *control, const QFocusEvent *event) {
        // A window that has just closed may be told it has the keys as it goes: no one can press there.
        if (!control->isVisible()) return;
        QWidget *before = m_keys;
        m_keys = control;
        const bool forcedOn = m_forcedOn;
        m_forcedOn = false;
        const bool first = !m_hadKeys;
        m_hadKeys = true;
        if (control == before) return; // the window given back to the control that had the keys
        const bool givenBack = m_givenBack;
        m_givenBack = false;
        bool moved = false;
        switch (event->reason()) {
        case Qt::OtherFocusReason:
            // Set by the program, unless for the operator's choice in a list or menu, or inside a list he opened.
            moved = !m_popupChoice && !inPopup(control);
            break;
        case Qt::ActiveWindowFocusReason:
            // A window opened or closed under the keys (a dialog closed may be gone already); the program's first keys
            // came to no one's place, and a dialog the operator closed with Escape gives them back to him.
            moved = !first && !givenBack && !inPopup(control);
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            // A dialog that opens shows its first control as reached by Tab, before its window takes the keys; the
            // operator's Tab never leaves a window.
            moved = forcedOn || (!first && before && before->window() != control->window() && !inPopup(control));
            break;
        default:
            // A click, a shortcut, the menu bar, a popup the operator opened or closed: the operator chose.
            break;
        }
        if (!moved) {
            m_guarded = nullptr;
            typingEnded();
            return;
        }
        arrived(control, false);
        // Taken from the field the operator is typing into: what he types on is refused until he stops.
        if (!m_cutOff.on && before && before == m_typedInto && guardClockMs() - m_typedAt < PressGuard::kTypingPauseMs)
            cutOff(before);
    }

    void cutOff(QWidget *field) {
        m_cutOff.on = true;
        m_cutOff.field = field;
        m_cutOff.name = guardedName(field);
        const auto *edit = qobject_cast<const QLineEdit *>(field);
        m_cutOff.hidden = edit && edit->echoMode() != QLineEdit::Normal;
        m_cutOff.held = edit ? edit->text() : QString();
        m_cutOff.typedAfter.clear();
        m_cutOff.lastKey = m_typedAt;
        m_typingPause->start(int(std::max<qint64>(0, PressGuard::kTypingPauseMs - (guardClockMs() - m_typedAt))));
    }

    // The operator stopped typing (he paused, or moved the keys himself): he hears what the control that went holds
    // and what he typed after it went, which went nowhere.
    void typingEnded() {
        if (!m_cutOff.on) return;
        m_cutOff.on = false;
        m_typingPause->stop();
        if (m_cutOff.held.isEmpty() && m_cutOff.typedAfter.trimmed().isEmpty()) return;
        QWidget *from = QApplication::focusWidget();
        if (!from) from = m_guarded;
        Announcer::say(
            from, PressGuard::typingCutOffWords(m_cutOff.name, m_cutOff.held, m_cutOff.typedAfter, m_cutOff.hidden));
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
    // A list or menu has just closed: the operator chose in it.
    bool m_popupChoice = false;
    // The window where Escape was last pressed, and when.
    QPointer<QWidget> m_escapeIn;
    qint64 m_escapeAt = 0;
    // A dialog closed by Escape: the keys that come back with the window beneath are the operator's.
    bool m_givenBack = false;
    // The text field the operator typed into last, and when.
    QPointer<QWidget> m_typedInto;
    qint64 m_typedAt = 0;
    // Typing that goes on after the program took its field away.
    struct {
        bool on = false;
        QPointer<QWidget> field;
        QString name;
        QString held;
        bool hidden = false;
        QString typedAfter;
        qint64 lastKey = 0;
    } m_cutOff;
    QTimer *m_typingPause = nullptr;
};

QString characters(qsizetype count) {
    return count == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(count);
}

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

QString typingCutOffWords(const QString &name, const QString &held, const QString &typedAfter, bool hidden) {
    const QString field = name.isEmpty() ? QStringLiteral("The field") : name;
    const QString holds = held.isEmpty() ? QStringLiteral("it is empty")
                          : hidden       ? QStringLiteral("it holds %1").arg(characters(held.size()))
                                         : QStringLiteral("it holds %1").arg(held);
    QString words = QStringLiteral("%1 went away as you typed: %2.").arg(field, holds);
    const QString after = typedAfter.trimmed();
    if (!after.isEmpty()) words += QStringLiteral(" Not entered: %1.").arg(hidden ? characters(after.size()) : after);
    return words;
}

} // namespace PressGuard
