#include "osc/OscSettingsDialog.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"

namespace {
const char *const kOscTitleStyle = "font-family: 'Segoe UI Semibold'; font-size: 24px; font-weight: 500;";
const char *const kLabelStyle = "font-family: 'Segoe UI'; font-size: 16px; font-weight: 400;";

// A port number from 1 to 65535. A number above the top has as many digits as the top and is only "intermediate" to
// QIntValidator, which would let the operator type it; here it is refused as it is typed.
class PortValidator : public QIntValidator {
public:
    explicit PortValidator(QObject *parent) : QIntValidator(1, 65535, parent) {}
    State validate(QString &input, int &pos) const override {
        const State state = QIntValidator::validate(input, pos);
        bool ok = false;
        const qlonglong value = input.toLongLong(&ok);
        return state == Intermediate && ok && value > top() ? Invalid : state;
    }
};

// One labelled field of the form: the label, an expanding gap and the line edit.
QLineEdit *addRow(QDialog *dialog, QVBoxLayout *column, const char *layoutName, const char *labelName,
                  const QString &text, const char *editName) {
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(layoutName));
    auto *label = new QLabel(text, dialog);
    label->setObjectName(QLatin1String(labelName));
    label->setStyleSheet(QLatin1String(kLabelStyle));
    row->addWidget(label);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(QLatin1String(editName));
    row->addWidget(edit);
    column->addLayout(row);
    return edit;
}

QPushButton *addButton(QDialog *dialog, QHBoxLayout *row, const char *name, const QString &text) {
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(110, 32);
    DialogStyle::styleButton(button, "primary", "neutral", false);
    row->addWidget(button);
    return button;
}
} // namespace

OscSettingsDialog::OscSettingsDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OscSettingsDialog"));
    resize(459, 389);
    setWindowTitle(tr("Dialog"));
    DialogStyle::applyChrome(this);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *contentLayout = new QVBoxLayout();
    contentLayout->setObjectName(QStringLiteral("contentLayout"));
    contentLayout->setSpacing(12);
    contentLayout->setContentsMargins(18, 25, 18, contentLayout->contentsMargins().bottom());
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("oscSettingsLayout"));
    column->setSpacing(16);
    auto *title = new QLabel(tr("OSC Settings"), this);
    title->setObjectName(QStringLiteral("oscSettingsLbl"));
    title->setStyleSheet(QLatin1String(kOscTitleStyle));
    column->addWidget(title);

    m_transmissionIp =
        addRow(this, column, "trasnmissionIpLayout", "transmissionIpLbl", tr("Trasmission IP"), "transmissionIpLe");
    m_transmissionPort = addRow(this, column, "transmissionPortLayout", "transmissionPortLbl", tr("Transmission Port"),
                                "transmissionPortLe");
    m_receivingPort =
        addRow(this, column, "receivingPortLayout", "receivingPortLbl", tr("Receiving Port"), "receivingPortLe");
    m_header = addRow(this, column, "oscHeaderLayout", "oscHeaderLbl", tr("OSC Output Header"), "oscHeaderLe");
    m_header->setText(QStringLiteral("/roomosc"));
    // The local address that commands are received on; empty keeps the server on loopback, out of the network's
    // reach.
    m_interface =
        addRow(this, column, "oscInterfaceLayout", "oscInterfaceLbl", tr("OSC Network Interface"), "oscInterfaceLe");
    m_interface->setPlaceholderText(QStringLiteral("127.0.0.1"));

    contentLayout->addLayout(column);
    verticalLayout->addLayout(contentLayout);
    verticalLayout->addItem(new QSpacerItem(20, 55, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins margins = buttons->contentsMargins();
    buttons->setContentsMargins(margins.left(), margins.top(), 0, margins.bottom());
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QPushButton *ok = addButton(this, buttons, "okBtn", tr("Ok"));
    QPushButton *closeButton = addButton(this, buttons, "closeBtn", tr("Close"));
    verticalLayout->addLayout(buttons);

    m_ipValidator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}"
                                          "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$")),
        this);
    m_portValidator = new PortValidator(this);
    m_transmissionIp->setValidator(m_ipValidator);
    m_interface->setValidator(m_ipValidator);
    m_transmissionPort->setValidator(m_portValidator);
    m_receivingPort->setValidator(m_portValidator);

    connect(ok, &QPushButton::clicked, this, [this] {
        emit oscDialogAccepted();
        close();
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

QString OscSettingsDialog::getTranmissionIp() const { return m_transmissionIp->text(); }
int OscSettingsDialog::getTransmissionPort() const { return m_transmissionPort->text().toInt(); }
int OscSettingsDialog::getReceivingPort() const { return m_receivingPort->text().toInt(); }
QString OscSettingsDialog::getOutputHeader() const { return m_header->text(); }
QString OscSettingsDialog::getOscInterface() const { return m_interface->text(); }
