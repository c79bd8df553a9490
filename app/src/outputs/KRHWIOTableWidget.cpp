// The HWIO table: its columns, the accessors that read a row's widgets, the configuration factory and the resolution
// box's filling.

#include "outputs/KRHWIOTableWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/OutputTableAccessible.h"
#include "outputs/OutputTableCells.h"
#include "outputs/TitleHeader.h"

KRHWIOTableWidget::KRHWIOTableWidget(QWidget *parent) : QTableWidget(parent) {
    // Before the first change of the table: a screen reader on at that moment would be handed the desktop's own
    // interface for it, which reads none of its cells, and keep it for the table's life.
    OutputTableAccessible::install();
    setObjectName(QStringLiteral("KRHWIOTableWidget"));
    setHorizontalHeader(new TitleHeader(this));
    setColumnCount(COLUMN_COUNT);
    setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Device channel name"), QStringLiteral("Mode"),
                               QStringLiteral("Content"), QStringLiteral("Video Selection"), QString(),
                               QStringLiteral("Resolution/Framerate"), QStringLiteral("Audio Mix")});
    OutputTableCells::titleAutoAssignColumn(this, COL_AUTOASSIGN);
    // Tab goes from one cell widget to the next, and on to the page's next control after the last.
    OutputTableCells::showOnly(this);
    setOutputsModel(new HWIOOutputsModel(this));
    // Wider than its place (at twice the scale), the table scrolls sideways to the control the keys are on; keys that
    // move on to the window's next control leave it at its start again, its first columns whole where the page shows
    // it next (a dialog it opens keeps it where it is, for the keys' return).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!old || !now || !isAncestorOf(old) || isAncestorOf(now) || now->window() != window()) return;
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    });
}

void KRHWIOTableWidget::setOutputsModel(HWIOOutputsModel *model) {
    if (!model || model == m_model) return;
    if (m_model && m_model->parent() == this) m_model->deleteLater();
    m_model = model;
    m_model->setParticipantsModel(m_participants);
    followModel();
}

void KRHWIOTableWidget::setParticipants_model(QStandardItemModel *model) {
    m_participants = model;
    m_model->setParticipantsModel(model);
    if (!m_dialog) {
        m_dialog = new ParticipantsSelectionDialog(this);
        m_dialog->setModal(true);
        connect(m_dialog, &QDialog::finished, this, [this](int result) { onParticipantSelected(result, -1); });
        connect(m_dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this,
                &KRHWIOTableWidget::onClearParticipantAssignment);
    }
    m_dialog->setParticipantsModel(model);
}

// --- Reading the cells -----------------------------------------------------------------------------------------

QWidget *KRHWIOTableWidget::get_cell_widget(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return cellWidget(row, column);
}

QComboBox *KRHWIOTableWidget::get_cell_comboBox(int row, int column) const {
    return qobject_cast<QComboBox *>(get_cell_widget(row, column));
}

QPushButton *KRHWIOTableWidget::get_cell_pushbtn(int row, int column) const {
    return qobject_cast<QPushButton *>(get_cell_widget(row, column));
}

QString KRHWIOTableWidget::getChannelName(int row) const {
    const QTableWidgetItem *name = row >= 0 && row < rowCount() ? item(row, COL_NAME) : nullptr;
    return name ? name->text() : QString();
}

// --- Record factories ---------------------------------------------------------------------------------------

KRCSDK::HWIODeviceConfiguration
KRHWIOTableWidget::create_deviceconfiguration(const KRCSDK::HWIOConfiguration &configuration,
                                              const KRCSDK::HWIOChannelModality &modality, int deviceID,
                                              int channelID) {
    KRCSDK::HWIODeviceConfiguration config;
    config.configuration = configuration;
    config.modality = modality;
    config.deviceID = deviceID;
    config.channelID = channelID;
    return config;
}

void KRHWIOTableWidget::populateResolutionCb(const KRCSDK::HWIOChannelInfo &channel, QComboBox *box,
                                             const QString &mode) {
    if (!box) return;
    const QSignalBlocker block(box);
    box->clear();
    VideoSettingsMap outputs, inputs;
    for (const auto &entry : HWIOOutputsModel::usableVideoSettings(channel.supportedOutputVideoSettings)) {
        outputs.insert(entry.first, entry.second);
        if (mode == QLatin1String("Output")) box->addItem(entry.first);
    }
    for (const auto &entry : HWIOOutputsModel::usableVideoSettings(channel.supportedInputVideoSettings)) {
        inputs.insert(entry.first, entry.second);
        if (mode == QLatin1String("Input")) box->addItem(entry.first);
    }
    box->setProperty("supportedVideoInputs", QVariant::fromValue(inputs));
    box->setProperty("supportedVideoOutputs", QVariant::fromValue(outputs));
    box->setCurrentIndex(0);
}
