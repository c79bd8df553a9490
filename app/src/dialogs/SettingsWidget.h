#pragma once
// Local output preferences (NDI resolution and frame rate, Dante channel count) kept in the application's settings.
// Each key holds the value shown once the widget is built; only a stored value that no item carries is left as it is.

#include <QWidget>

class QComboBox;
class QSettings;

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

    QComboBox *m_resolution = nullptr;
    QComboBox *m_framerate = nullptr;
    QComboBox *m_channels = nullptr;
    QSettings *m_settings = nullptr;
};
