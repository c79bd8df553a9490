#pragma once
// The sign-in page shown while the program waits for the browser sign-in.

#include <QWidget>

class OAuthLoginWidget : public QWidget {
    Q_OBJECT
public:
    explicit OAuthLoginWidget(QWidget *parent = nullptr);

signals:
    // The operator closed the page (its close button or "Exit").
    void closed();

public slots:
    void openKaloOAuthPage();

protected:
    void closeEvent(QCloseEvent *event) override;
};
