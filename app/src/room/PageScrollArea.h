#pragma once
// The scroll area of a room page. Tab and Shift+Tab scroll the control they move to into view, as in any scroll
// area; when the control that has the focus goes instead (a table replaces its cell's control, a section closes), the
// focus moves on and the page stays where the operator scrolled it. Keys that come back to the window (a dialog
// closed, the window activated again) are scrolled into view on the control they come back to.

#include <QScrollArea>

class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollArea(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
