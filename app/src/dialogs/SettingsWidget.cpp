#include "dialogs/SettingsWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>

#include <utility>

#include "ui_SettingsWidget.h"

namespace {
void fill(QComboBox *box, const QList<QPair<QString, int>> &items, int value) {
    const QSignalBlocker block(box);
    for (const auto &item : items)
        box->addItem(item.first, item.second);
    box->setCurrentIndex(box->findData(value));
}
} // namespace

SettingsWidget::SettingsWidget(QWidget *parent) : QWidget(parent), ui(new Ui::SettingsWidget) {
    ui->setupUi(this);
    // A screen reader here names a box by its value and reads the label it is tied to beside it.
    for (const auto &[label, box] : {std::pair{ui->ndi_resolution_label, ui->ndi_resolution_cb},
                                     std::pair{ui->ndi_framerate_label, ui->ndi_framerate_cb},
                                     std::pair{ui->dante_channels_label, ui->dante_channels_cb}}) {
        box->setAccessibleName(label->text());
        label->setBuddy(box);
    }

    m_settings = new QSettings(QStringLiteral("Kalo"), QStringLiteral("Kalo Rooms AV Controller"), this);
    const int resolution = m_settings->value(QStringLiteral("ndi_resolution"), 2).toInt();
    const int framerate = m_settings->value(QStringLiteral("ndi_framerate"), 1).toInt();
    const int channels = m_settings->value(QStringLiteral("dante_channels"), 32).toInt();
    fill(ui->ndi_resolution_cb,
         {{QStringLiteral("360p"), 0}, {QStringLiteral("720p"), 1}, {QStringLiteral("1080p"), 2}}, resolution);
    fill(ui->ndi_framerate_cb,
         {{QStringLiteral("25fps"), 0}, {QStringLiteral("29.97fps"), 1}, {QStringLiteral("30fps"), 2}}, framerate);
    fill(ui->dante_channels_cb, {{QStringLiteral("8"), 8}, {QStringLiteral("16"), 16}, {QStringLiteral("32"), 32}},
         channels);
    // Each key ends holding the value shown, the default for an empty store. A stored value that no item carries is
    // shown as no choice and stays stored as it was.
    store("ndi_resolution", ui->ndi_resolution_cb);
    store("ndi_framerate", ui->ndi_framerate_cb);
    store("dante_channels", ui->dante_channels_cb);
}

SettingsWidget::~SettingsWidget() { delete ui; }

void SettingsWidget::store(const char *key, const QComboBox *box) {
    const QVariant value = box->currentData(Qt::UserRole);
    if (value.isValid()) m_settings->setValue(QLatin1String(key), value.toInt());
}

void SettingsWidget::on_ndi_resolution_cb_currentIndexChanged(int) { store("ndi_resolution", ui->ndi_resolution_cb); }
void SettingsWidget::on_ndi_framerate_cb_currentIndexChanged(int) { store("ndi_framerate", ui->ndi_framerate_cb); }
void SettingsWidget::on_dante_channels_cb_currentIndexChanged(int) { store("dante_channels", ui->dante_channels_cb); }
