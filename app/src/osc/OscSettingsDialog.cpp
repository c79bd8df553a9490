#include "osc/OscSettingsDialog.h"

#include <QIntValidator>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "dialogs/DialogStyle.h"
#include "ui_OscSettingsDialog.h"

namespace {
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
} // namespace

OscSettingsDialog::OscSettingsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::OscSettingsDialog) {
    ui->setupUi(this);
    DialogStyle::applyChrome(this);
    // The local address that commands are received on stays in the form, shown: empty keeps the server on loopback,
    // out of the network's reach, and an operator who serves a controller on another host names the address here.
    ui->oscInterfaceLe->setPlaceholderText(QStringLiteral("127.0.0.1"));

    auto *ipValidator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}"
                                          "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$")),
        this);
    auto *portValidator = new PortValidator(this);
    ui->transmissionIpLe->setValidator(ipValidator);
    ui->oscInterfaceLe->setValidator(ipValidator);
    ui->transmissionPortLe->setValidator(portValidator);
    ui->receivingPortLe->setValidator(portValidator);

    connect(ui->okBtn, &QPushButton::clicked, this, [this] {
        emit oscDialogAccepted();
        close();
    });
    connect(ui->closeBtn, &QPushButton::clicked, this, &QWidget::close);
}

OscSettingsDialog::~OscSettingsDialog() { delete ui; }

QString OscSettingsDialog::getTranmissionIp() const { return ui->transmissionIpLe->text(); }
int OscSettingsDialog::getTransmissionPort() const { return ui->transmissionPortLe->text().toInt(); }
int OscSettingsDialog::getReceivingPort() const { return ui->receivingPortLe->text().toInt(); }
QString OscSettingsDialog::getOutputHeader() const { return ui->oscHeaderLe->text(); }
QString OscSettingsDialog::getOscInterface() const { return ui->oscInterfaceLe->text(); }
