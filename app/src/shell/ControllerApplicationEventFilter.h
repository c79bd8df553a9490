#pragma once
// Installed on the application object: takes the sign-in code of a cavkrc:// URL delivered as a
// file-open event. Every event, a quit included, passes on.

#include <QObject>

class QFileOpenEvent;

class ControllerApplicationEventFilter : public QObject {
    Q_OBJECT
public:
    explicit ControllerApplicationEventFilter(QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnFileOpenEvent(QFileOpenEvent *event);
};
