#include "dialogs/ConsentDialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"

namespace {
const char *const kButtonStyle = "QPushButton { font-size: 16px; height: 40px; max-height: 40px; padding-left: 16px; "
                                 "padding-right: 16px; border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; "
                                 "border: none; }"
                                 "QPushButton:hover { background-color: #0D67D5; }"
                                 "QPushButton:pressed { background-color: #08458E; }";
}

ConsentDialog::ConsentDialog(QWidget *parent, unsigned int dialogId, const std::string &title,
                             const std::string &message, const std::string &agreeCaption,
                             const std::string &declineCaption)
    : QDialog(parent), m_dialogId(dialogId) {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("ConsentDialog"));
    resize(450, 200);
    DialogStyle::keepOnScreen(this);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *dialogLayout = new QVBoxLayout();
    dialogLayout->setObjectName(QStringLiteral("dialogLayout"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("consentLbl"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    dialogLayout->addWidget(m_label);
    auto *buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName(QStringLiteral("buttonLayout"));
    m_agree = new QPushButton(this);
    m_agree->setObjectName(QStringLiteral("agreeBtn"));
    m_agree->setMinimumSize(0, 0);
    m_decline = new QPushButton(this);
    m_decline->setObjectName(QStringLiteral("declineBtn"));
    m_decline->setMinimumSize(20, 20);
    for (QPushButton *b : {m_agree, m_decline}) {
        b->setStyleSheet(QLatin1String(kButtonStyle));
        buttonLayout->addWidget(b);
    }
    dialogLayout->addLayout(buttonLayout);
    verticalLayout->addLayout(dialogLayout);

    setWindowIcon(QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    const QString titleText = QString::fromStdString(title);
    const QString messageText = QString::fromStdString(message);
    if (!messageText.isEmpty()) {
        setWindowTitle(titleText);
        m_label->setText(messageText);
    } else {
        setWindowTitle(QString());
        m_label->setText(titleText);
    }
    const QString agree = QString::fromStdString(agreeCaption);
    const QString decline = QString::fromStdString(declineCaption);
    m_agree->setText(agree);
    m_agree->setVisible(!agree.isEmpty());
    if (!decline.isEmpty()) {
        m_decline->setText(decline);
    } else if (agree.isEmpty()) {
        // Without any caption the operator would have no way out of the prompt: it closes as a decline.
        m_decline->setText(QStringLiteral("Close"));
    }
    m_decline->setVisible(!decline.isEmpty() || agree.isEmpty());

    connect(m_agree, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_decline, &QPushButton::clicked, this, &QDialog::reject);
}

ConsentDialog::~ConsentDialog() = default;

void ConsentDialog::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
