/*
 * Builds a prompt of one text and up to two buttons and reports the answer through QDialog's
 * accepted and rejected signals. The constructor does all the work, and what it is given decides
 * which parts show. Once answered, the dialog hides and deletes itself, so the dialog id has to be
 * read before then.
 */
#include "dialogs/ConsentDialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"

namespace {
const char *const kButtonStyle =
    "QPushButton { font-size: 16px; height: 40px; max-height: 40px; padding-left: 16px; "
    "padding-right: 16px; border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; }"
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
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("consentLbl"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    dialogLayout->addWidget(label);
    auto *buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName(QStringLiteral("buttonLayout"));
    auto *agreeBtn = new QPushButton(this);
    agreeBtn->setObjectName(QStringLiteral("agreeBtn"));
    agreeBtn->setMinimumSize(0, 0);
    auto *declineBtn = new QPushButton(this);
    declineBtn->setObjectName(QStringLiteral("declineBtn"));
    declineBtn->setMinimumSize(20, 20);
    for (QPushButton *b : {agreeBtn, declineBtn}) {
        b->setStyleSheet(QLatin1String(kButtonStyle));
        buttonLayout->addWidget(b);
    }
    dialogLayout->addLayout(buttonLayout);
    verticalLayout->addLayout(dialogLayout);

    setWindowIcon(QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")));
    // CustomizeWindowHint drops the default title bar controls and only the title is asked back,
    // so the window manager is given no close button to offer.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // Accepting, rejecting or closing frees the dialog; a plain pointer kept to it dangles
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    const QString titleText = QString::fromStdString(title);
    const QString messageText = QString::fromStdString(message);
    // Without a message the title becomes the text in the body and the title bar stays blank, so
    // the same words are not shown twice.
    if (!messageText.isEmpty()) {
        setWindowTitle(titleText);
        label->setText(messageText);
    } else {
        setWindowTitle(QString());
        label->setText(titleText);
    }
    const QString agree = QString::fromStdString(agreeCaption);
    const QString decline = QString::fromStdString(declineCaption);
    agreeBtn->setText(agree);
    // A button with an empty caption is hidden, so a question with a single answer shows a single
    // button.
    agreeBtn->setVisible(!agree.isEmpty());
    declineBtn->setText(decline);
    declineBtn->setVisible(!decline.isEmpty());

    connect(agreeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(declineBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ConsentDialog::~ConsentDialog() = default;

void ConsentDialog::keyPressEvent(QKeyEvent *event) {
    // QDialog would turn Escape into reject, which could not be told apart from the operator
    // pressing the decline button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
