#pragma once
// The scroll area of a room page. Tab and Shift+Tab scroll the control they move to into view, as in any scroll
// area; when the control that has the focus goes instead (a table replaces its cell's control, a section closes), the
// focus moves on and the page stays where the operator scrolled it.

#include <QScrollArea>

class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollArea(QWidget *parent = nullptr) : QScrollArea(parent) {}

protected:
    bool focusNextPrevChild(bool next) override;
};
