#pragma once
// The prompt in which the operator answers a room's consent, reminder or privacy question: agree accepts, decline
// rejects. No close button, and Escape is swallowed; a prompt that the room sent without any caption gets a
// "Close" button so it can still be dismissed (as a decline).

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class ConsentDialog : public QDialog {
    Q_OBJECT
public:
    ConsentDialog(QWidget *parent, unsigned int dialogId, const std::string &title, const std::string &message,
                  const std::string &agreeCaption, const std::string &declineCaption);
    ~ConsentDialog() override;

    unsigned int getDialogId() const { return m_dialogId; }
    QLabel *consentLabel() const { return m_label; }
    QPushButton *agreeButton() const { return m_agree; }
    QPushButton *declineButton() const { return m_decline; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    unsigned int m_dialogId;
    QLabel *m_label = nullptr;
    QPushButton *m_agree = nullptr;
    QPushButton *m_decline = nullptr;
};
