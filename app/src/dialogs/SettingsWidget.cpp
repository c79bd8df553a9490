#include "dialogs/SettingsWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace {
// The form's texts are translatable in the form's own context.
QString settingsText(const char *text) { return QCoreApplication::translate("SettingsWidget", text); }

QComboBox *addRow(QWidget *form, const char *labelName, const QString &text, const char *boxName, int y) {
    auto *label = new QLabel(text, form);
    label->setObjectName(QLatin1String(labelName));
    label->setGeometry(60, y, 91, 31);
    auto *box = new QComboBox(form);
    box->setObjectName(QLatin1String(boxName));
    box->setGeometry(160, y, 161, 31);
    // A screen reader here names a box by its value and reads the label it is tied to beside it.
    box->setAccessibleName(text);
    label->setBuddy(box);
    return box;
}

void fill(QComboBox *box, const QList<QPair<QString, int>> &items, int value) {
    const QSignalBlocker block(box);
    for (const auto &item : items)
        box->addItem(item.first, item.second);
    box->setCurrentIndex(box->findData(value));
}
} // namespace

SettingsWidget::SettingsWidget(QWidget *parent) : QWidget(parent) {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("SettingsWidget"));
    resize(378, 321);
    setWindowTitle(settingsText("Form"));
    m_resolution = addRow(this, "ndi_resolution_label", settingsText("NDI resolution"), "ndi_resolution_cb", 40);
    m_framerate = addRow(this, "ndi_framerate_label", settingsText("NDI framerate"), "ndi_framerate_cb", 90);
    m_channels = addRow(this, "dante_channels_label", settingsText("Dante Channels"), "dante_channels_cb", 170);
    auto *close = new QPushButton(settingsText("Close"), this);
    close->setObjectName(QStringLiteral("close_pb"));
    close->setGeometry(70, 250, 211, 41);
    QMetaObject::connectSlotsByName(this);

    m_settings = new QSettings(QStringLiteral("Kalo"), QStringLiteral("Kalo Rooms AV Controller"), this);
    const int resolution = m_settings->value(QStringLiteral("ndi_resolution"), 2).toInt();
    const int framerate = m_settings->value(QStringLiteral("ndi_framerate"), 1).toInt();
    const int channels = m_settings->value(QStringLiteral("dante_channels"), 32).toInt();
    fill(m_resolution, {{QStringLiteral("360p"), 0}, {QStringLiteral("720p"), 1}, {QStringLiteral("1080p"), 2}},
         resolution);
    fill(m_framerate, {{QStringLiteral("25fps"), 0}, {QStringLiteral("29.97fps"), 1}, {QStringLiteral("30fps"), 2}},
         framerate);
    fill(m_channels, {{QStringLiteral("8"), 8}, {QStringLiteral("16"), 16}, {QStringLiteral("32"), 32}}, channels);
    // Each key ends holding the value shown, the default for an empty store. A stored value that no item carries is
    // shown as no choice and stays stored as it was.
    store("ndi_resolution", m_resolution);
    store("ndi_framerate", m_framerate);
    store("dante_channels", m_channels);
}

SettingsWidget::~SettingsWidget() = default;

void SettingsWidget::store(const char *key, const QComboBox *box) {
    const QVariant value = box->currentData(Qt::UserRole);
    if (value.isValid()) m_settings->setValue(QLatin1String(key), value.toInt());
}

void SettingsWidget::on_ndi_resolution_cb_currentIndexChanged(int) { store("ndi_resolution", m_resolution); }
void SettingsWidget::on_ndi_framerate_cb_currentIndexChanged(int) { store("ndi_framerate", m_framerate); }
void SettingsWidget::on_dante_channels_cb_currentIndexChanged(int) { store("dante_channels", m_channels); }
