#pragma once
// Local output preferences (NDI resolution and frame rate, Dante channel count) kept in the application's settings.
// Showing the stored values never writes them back; only the operator's choice does.

#include <QWidget>

class QComboBox;
class QSettings;

class SettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWidget(QWidget *parent = nullptr);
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
