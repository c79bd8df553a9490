#pragma once
// The OSC server's network settings as the operator enters them: where replies go (address and port), which is also
// the only controller obeyed, the port and local address that receive commands and the output header that begins
// every reply address. The dialog only collects the values;
// whoever shows it reads them through the getters when it emits oscDialogAccepted().

#include <QDialog>
#include <QString>

namespace Ui {
class OscSettingsDialog;
}

class OscSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OscSettingsDialog(QWidget *parent = nullptr);
    ~OscSettingsDialog() override;

    QString getTranmissionIp() const;
    // The port fields as decimal numbers; 0 when the field holds no number.
    int getTransmissionPort() const;
    int getReceivingPort() const;
    QString getOutputHeader() const;
    // The local IPv4 address to receive on; empty when the operator left it (the server then stays on loopback).
    QString getOscInterface() const;

signals:
    // The operator pressed "Ok"; the dialog closes right after, with its fields still readable.
    void oscDialogAccepted();

private:
    Ui::OscSettingsDialog *ui;
};
