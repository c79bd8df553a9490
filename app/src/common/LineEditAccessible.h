#pragma once
// What a screen reader is told of a text field (a plain line edit: Meeting ID, Passcode, a picker's search), in the
// order it happens and whole.
//
// The desktop's own interface of this Qt tells every run of the field's text attributes as empty (from an offset to
// the same offset); a reader that reads a field by its runs ends at the last run's end, one character before the end
// of the text ("811220044" is read "81122004"). Here the whole text is one run, without attributes.
//
// And a field that the keys reach tells the caret it moved (selecting the text, or the first caret of its life)
// before Qt tells its focus: a reader takes the field as already focused and says nothing of it. Here the field's
// focus is told first, and the text is selected after it.

#include <QAccessibleWidget>

#include <functional>

class QLineEdit;

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit);

    // Makes every plain line edit of the application use this interface and tell its focus first; once is enough,
    // later calls do nothing.
    static void install();

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *edit() const;
    // The text a reader may read: the field's own in normal echo, nothing in a password field.
    bool readable() const;
    // read(offset) of a readable field, the offset -2 being the caret's; nothing (at -1) of a password field.
    QString readableAround(int offset, int *startOffset, int *endOffset, const std::function<QString(int)> &read) const;
};
