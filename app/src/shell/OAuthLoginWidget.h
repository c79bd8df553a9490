#pragma once
// The sign-in page shown while the program waits for the browser sign-in.

#include <QWidget>

class QLabel;

class OAuthLoginWidget : public QWidget {
    Q_OBJECT
public:
    explicit OAuthLoginWidget(QWidget *parent = nullptr);

    // Why the operator has to sign in again, shown above the sign-in button; nothing is shown for the empty text.
    void setReason(const QString &reason);
    QString reason() const;

public slots:
    void openKaloOAuthPage();

private:
    QLabel *m_reason = nullptr;
};
