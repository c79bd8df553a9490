#include "common/WaitingButton.h"

#include "common/Announcer.h"
#include "common/PressGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

namespace {
// The dynamic property that marks a button able to wait, and the one (also read by the style sheet) that marks it
// waiting.
constexpr char kCanWait[] = "canWait";
constexpr char kWaiting[] = "waiting";
// Set once a refused press of the wait has been said.
constexpr char kRefusalSaid[] = "waitRefusalSaid";

// Says once a wait that a press was refused by it.
void sayRefused(QPushButton *button) {
    if (button->property(kRefusalSaid).toBool()) return;
    button->setProperty(kRefusalSaid, true);
    Announcer::say(button, QStringLiteral("Press not taken: still %1").arg(button->text().trimmed()));
}

// Takes the presses of a waiting button before the button sees them.
class PressGate : public QObject {
public:
    explicit PressGate(QPushButton *button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *button = static_cast<QPushButton *>(watched);
        if (!WaitingButton::isWaiting(button)) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
            return true;
        case QEvent::KeyPress:
            if (!PressGuard::isPressKey(static_cast<QKeyEvent *>(event)->key())) return false;
            sayRefused(button);
            return true;
        default:
            return false;
        }
    }
};

QAccessibleInterface *waitingButtonFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QPushButton") || !object || !object->property(kCanWait).toBool()) return nullptr;
    return new WaitingButtonAccessible(static_cast<QPushButton *>(object));
}

void setWaiting(QPushButton *button, bool waiting) {
    if (button->property(kWaiting).toBool() == waiting) return;
    button->setProperty(kWaiting, waiting);
    // The style sheet draws a waiting button as a disabled one.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent told(button, changed);
    QAccessible::updateAccessibility(&told);
}
} // namespace

namespace WaitingButton {

void prepare(QPushButton *button) {
    static const bool installed = [] {
        QAccessible::installFactory(waitingButtonFactory);
        return true;
    }();
    (void)installed;
    if (button->property(kCanWait).toBool()) return;
    button->setProperty(kCanWait, true);
    new PressGate(button);
    // A reader on from the start had the button's text change told as it was made, which left the desktop's own
    // interface for it: it goes, and the next question gets this one.
    QAccessibleInterface *had = QAccessible::queryAccessibleInterface(button);
    if (had && !dynamic_cast<WaitingButtonAccessible *>(had))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(had));
}

void wait(QPushButton *button, const QString &text) {
    // The press that started the wait ends here: its release clicks nothing.
    button->setDown(false);
    button->setText(text);
    if (!isWaiting(button)) button->setProperty(kRefusalSaid, false);
    setWaiting(button, true);
}

void pressTaken(QPushButton *button, const QString &text) {
    wait(button, text);
    Announcer::say(button, text);
}

void done(QPushButton *button, const QString &text) {
    button->setText(text);
    if (!isWaiting(button)) return;
    setWaiting(button, false);
    PressGuard::changedInPlace(button);
}

bool isWaiting(const QPushButton *button) { return button->property(kWaiting).toBool(); }

bool refusesPresses(const QPushButton *button) { return isWaiting(button) || PressGuard::refuses(button); }

} // namespace WaitingButton

WaitingButtonAccessible::WaitingButtonAccessible(QPushButton *button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QPushButton *WaitingButtonAccessible::button() const { return static_cast<QPushButton *>(widget()); }

QString WaitingButtonAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    QString name = button()->accessibleName();
    if (name.isEmpty()) name = button()->text().remove(QLatin1Char('&')).trimmed();
    return name;
}

QAccessible::State WaitingButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    s.defaultButton = button()->isDefault();
    s.busy = WaitingButton::isWaiting(button());
    return s;
}

QStringList WaitingButtonAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void WaitingButtonAccessible::doAction(const QString &actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (WaitingButton::isWaiting(button()))
        sayRefused(button());
    else if (button()->isEnabled() && !WaitingButton::refusesPresses(button()))
        button()->animateClick();
}

QStringList WaitingButtonAccessible::keyBindingsForAction(const QString &actionName) const {
    if (actionName == pressAction()) return QStringList{QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
