#include "common/LineEditAccessible.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace {
// A line edit of its own: not the text field of a combo box or a spin box, whose interfaces read it themselves, nor
// a subclass with a mind of its own.
QLineEdit *plainEdit(QObject *object) {
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (!edit || edit->metaObject() != &QLineEdit::staticMetaObject) return nullptr;
    QObject *parent = edit->parent();
    if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)) return nullptr;
    return edit;
}

QAccessibleInterface *lineEditFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QLineEdit")) return nullptr;
    QLineEdit *edit = plainEdit(object);
    return edit ? new LineEditAccessible(edit) : nullptr;
}

// A field reached by the keys (Tab, Shift+Tab, a shortcut) selects its text as it takes them, and tells the caret
// that moved before Qt tells the field's focus. It is handed the keys as a field given them otherwise, which leaves
// its caret where it is, and selects its text once its focus has been told.
class FocusFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusOut && !m_handing) return leaveSelected(watched, event);
        if (event->type() != QEvent::FocusIn || m_handing) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        QLineEdit *edit = plainEdit(watched);
        if (!edit || !edit->inputMask().isEmpty()) return false;
        handOver(edit, QEvent::FocusIn, Qt::OtherFocusReason, [](QLineEdit *field) {
            if (field->hasFocus() && !field->hasSelectedText()) field->selectAll();
        });
        return true;
    }

private:
    // A field that the keys leave drops its selection as they go, which a reader, still on the field, says ("text
    // unselected"). It lets the keys go with its selection kept, and drops it once they are elsewhere. So does the
    // text field of an editable box (Filter by tag), which takes its focus events from the box.
    bool leaveSelected(QObject *watched, QEvent *event) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *box = qobject_cast<QComboBox *>(watched);
        QLineEdit *edit = box ? box->lineEdit() : plainEdit(watched);
        if (!edit || !edit->hasSelectedText() || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason)
            return false;
        if (box) {
            // A reader says the box's text unselected even once the keys are elsewhere: its field drops the selection
            // without telling anyone, and is drawn again.
            handOver(box, edit, QEvent::FocusOut, Qt::ActiveWindowFocusReason, [](QLineEdit *field) {
                if (field->hasFocus()) return;
                QObject *control = nullptr;
                for (QObject *child : field->children())
                    if (child->inherits("QWidgetLineControl")) control = child;
                const QSignalBlocker quiet(control);
                field->deselect();
                field->update();
            });
            return true;
        }
        handOver(edit, QEvent::FocusOut, Qt::ActiveWindowFocusReason, [](QLineEdit *field) {
            if (!field->hasFocus()) field->deselect();
        });
        return true;
    }

    void handOver(QLineEdit *edit, QEvent::Type type, Qt::FocusReason reason, void (*after)(QLineEdit *)) {
        handOver(edit, edit, type, reason, after);
    }
    // Sends `to` (the field, or the box that holds it) a focus event of that reason in place of Qt's, then runs
    // `after` on the field once the event loop is back (when the field still exists).
    void handOver(QWidget *to, QLineEdit *edit, QEvent::Type type, Qt::FocusReason reason, void (*after)(QLineEdit *)) {
        QFocusEvent given(type, reason);
        m_handing = true;
        QCoreApplication::sendEvent(to, &given);
        m_handing = false;
        QMetaObject::invokeMethod(
            edit,
            [field = QPointer<QLineEdit>(edit), after] {
                if (field) after(field);
            },
            Qt::QueuedConnection);
    }

    bool m_handing = false;
};
} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

void LineEditAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(lineEditFactory);
        qApp->installEventFilter(new FocusFirst(qApp));
        return true;
    }();
    (void)installed;
}

QLineEdit *LineEditAccessible::edit() const { return static_cast<QLineEdit *>(widget()); }

bool LineEditAccessible::readable() const { return edit()->echoMode() == QLineEdit::Normal; }

QString LineEditAccessible::text(QAccessible::Text t) const {
    QString str;
    if (t == QAccessible::Value) {
        if (readable())
            str = edit()->text();
        else if (edit()->echoMode() != QLineEdit::NoEcho)
            str = QString(edit()->text().size(), QLatin1Char('*'));
        return str;
    }
    str = QAccessibleWidget::text(t);
    if (str.isEmpty() && t == QAccessible::Description) str = edit()->placeholderText();
    return str;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!edit()->isReadOnly()) edit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (edit()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    if (edit()->echoMode() != QLineEdit::Normal) s.passwordEdit = true;
    s.selectableText = true;
    return s;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

QString LineEditAccessible::attributes(int, int *startOffset, int *endOffset) const {
    // The field's text is one run without attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

int LineEditAccessible::cursorPosition() const { return edit()->cursorPosition(); }

QRect LineEditAccessible::characterRect(int offset) const {
    // The caret's rectangle is where the field draws it; a character's is as far from it as the text between them.
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QString shown = edit()->displayText();
    const QFontMetrics metrics(edit()->font());
    const int from = metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
    const int to = metrics.horizontalAdvance(shown.left(offset));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    const QRect r(caret.x() + to - from, caret.y(), width, caret.height());
    return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
}

int LineEditAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

int LineEditAccessible::offsetAtPoint(const QPoint &point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + int(edit()->selectedText().size());
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    if (!readable() || startOffset > endOffset) return QString();
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::readableAround(int offset, int *startOffset, int *endOffset,
                                           const std::function<QString(int)> &read) const {
    if (!readable()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return read(offset == -2 ? cursorPosition() : offset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const {
    return readableAround(offset, startOffset, endOffset, [&](int at) {
        return QAccessibleTextInterface::textBeforeOffset(at, boundaryType, startOffset, endOffset);
    });
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const {
    return readableAround(offset, startOffset, endOffset, [&](int at) {
        return QAccessibleTextInterface::textAfterOffset(at, boundaryType, startOffset, endOffset);
    });
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const {
    return readableAround(offset, startOffset, endOffset, [&](int at) {
        return QAccessibleTextInterface::textAtOffset(at, boundaryType, startOffset, endOffset);
    });
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) edit()->deselect();
}

void LineEditAccessible::setCursorPosition(int position) { edit()->setCursorPosition(position); }

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const { return int(edit()->text().size()); }

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    if (edit()->isReadOnly() || startOffset > endOffset) return;
    QString t = edit()->text();
    t.remove(startOffset, endOffset - startOffset);
    edit()->setText(t);
}

void LineEditAccessible::insertText(int offset, const QString &text) {
    if (edit()->isReadOnly()) return;
    QString t = edit()->text();
    t.insert(offset, text);
    edit()->setText(t);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
    if (edit()->isReadOnly() || startOffset > endOffset) return;
    QString t = edit()->text();
    t.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(t);
}
