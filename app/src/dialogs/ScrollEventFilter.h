#pragma once
// Keeps the mouse wheel from changing a combo box: the wheel is swallowed for the watched widget and
// left unaccepted, so the table or scroll area around it scrolls instead.

#include <QObject>

class ScrollEventFilter : public QObject {
public:
    ScrollEventFilter() = default;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
