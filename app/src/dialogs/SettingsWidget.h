#pragma once
// Local output preferences (NDI resolution and frame rate, Dante channel count) kept in the application's settings.
// Each key holds the value shown once the widget is built; only a stored value that no item carries is left as it is.

#include <QWidget>

class QComboBox;
class QSettings;

namespace Ui {
class SettingsWidget;
}

class SettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWidget(QWidget *parent);
    ~SettingsWidget() override;

private slots:
    void on_ndi_resolution_cb_currentIndexChanged(int index);
    void on_ndi_framerate_cb_currentIndexChanged(int index);
    void on_dante_channels_cb_currentIndexChanged(int index);

private:
    void store(const char *key, const QComboBox *box);

    Ui::SettingsWidget *ui;
    QSettings *m_settings = nullptr;
};
