#pragma once
// The prompt in which the operator answers a room's consent, reminder or privacy question: agree accepts, decline
// rejects. No close button, and Escape is swallowed: a prompt without any caption is closed only by the room page.

#include <QDialog>

#include <string>

class ConsentDialog : public QDialog {
    Q_OBJECT
public:
    ConsentDialog(QWidget *parent, unsigned int dialogId, const std::string &title, const std::string &message,
                  const std::string &agreeCaption, const std::string &declineCaption);
    ~ConsentDialog() override;

    unsigned int getDialogId() const { return m_dialogId; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    unsigned int m_dialogId;
};
