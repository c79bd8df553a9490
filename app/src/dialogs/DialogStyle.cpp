/*
 * Dresses dialogs and their buttons, and keeps windows inside the usable part of a screen.
 * keepOnScreen hangs one event filter on a window; at each Show the filter calls fitToScreen,
 * which chooses the screen and hands its available area to fitInto, which shrinks the window first
 * and then moves it.
 */
#include "dialogs/DialogStyle.h"

#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {
// Fits its window to the screen each time the window is shown.
class ScreenFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched == parent())
            DialogStyle::fitToScreen(static_cast<QWidget *>(watched));
        // The event is only watched: returning false lets the window still handle its own Show.
        return false;
    }
};

// What the window system adds round the window. While none is known (before the window first opened, or with a window
// system that tells none) a title bar is allowed for.
QMargins frameOf(const QWidget *window) {
    // frameGeometry() includes the frame and geometry() does not, so the differences are the
    // frame's widths: a frame starting at y 100 round contents starting at y 130 gives a top
    // margin of 30.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    if (!known.isNull()) return known;
    constexpr int kTitleBar = 32;
    return QMargins(0, kTitleBar, 0, 0);
}
} // namespace

void DialogStyle::applyChrome(QDialog *dialog) {
    // Changing the flags hides a window already shown, so this is meant to run before the dialog
    // opens.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowIcon(QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")));
    keepOnScreen(dialog);
}

void DialogStyle::keepOnScreen(QWidget *window) {
    const QString name = QStringLiteral("screenFit");
    // The named child marks a window that already has its filter, so a second call adds none. The
    // window owns the filter.
    if (!window || window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly)) return;
    auto *fit = new ScreenFit(window);
    fit->setObjectName(name);
    window->installEventFilter(fit);
}

void DialogStyle::fitToScreen(QWidget *window) {
    if (!window || !window->isWindow()) return;
    const QWidget *opener = window->parentWidget();
    const QScreen *screen = opener && opener->isVisible() ? opener->screen() : window->screen();
    if (screen) fitInto(window, screen->availableGeometry());
}

void DialogStyle::fitInto(QWidget *window, const QRect &room) {
    const QMargins frame = frameOf(window);
    const QSize most(std::max(1, room.width() - frame.left() - frame.right()),
                     std::max(1, room.height() - frame.top() - frame.bottom()));
    // A size fixed for a larger screen gives way, down to what the window's layout needs.
    const QSize needs = window->layout() ? window->layout()->totalMinimumSize() : QSize(0, 0);
    // The layout's needs win over the room: a minimum width of 1200 in a room of 1000 becomes
    // 1000, or 1100 if the layout needs 1100. This comes before resize(), which cannot go below
    // the minimum.
    window->setMinimumSize(window->minimumSize().boundedTo(most).expandedTo(needs));
    window->resize(window->size().boundedTo(most));
    QRect placed(window->pos(), window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    // QRect::right() is left + width - 1, hence the + 1: in a room from 0 to 1919 a window 500
    // wide may start at 1420 at most. For a window wider than the room the inner max keeps clamp's
    // upper bound from falling below its lower one, and the left edges meet.
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
    if (placed.topLeft() != window->pos()) window->move(placed.topLeft());
}

void DialogStyle::styleButton(QPushButton *button, const char *variant, const char *sentiment, bool isBtnType) {
    if (isBtnType) button->setProperty("is_btn_type", "true");
    button->setProperty("style_sentiment", sentiment);
    button->setProperty("style_variant", variant);
    // A style sheet matches property selectors when it polishes a widget, so a button already
    // polished needs both calls to show the new values.
    button->style()->unpolish(button);
    button->style()->polish(button);
}
