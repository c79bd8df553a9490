#include "dialogs/CameraSelectionDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"

namespace {
const char *const kTitleStyle = "font-weight: 500; color: #292B2E; font-size: 24px;";

QScrollArea *makeList(QWidget *parent, QWidget **container) {
    auto *scroll = new QScrollArea(parent);
    // No stop of its own, which a reader meets as an unnamed, silent one: its cameras are the stops.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    *container = new QWidget(scroll);
    new QVBoxLayout(*container);
    scroll->setWidget(*container);
    // The list sits on the dialog itself: a short list leaves plain dialog below its last camera, not a grey panel
    // that reads as an empty box (the scroll area paints its list's background unless told not to).
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    (*container)->setAutoFillBackground(false);
    return scroll;
}

// Takes the list's controls out of its layout; they stay on screen until the caller lets them go.
QList<QWidget *> takeList(QWidget *container) {
    QList<QWidget *> taken;
    QLayout *layout = container->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) taken << w;
        delete item;
    }
    return taken;
}
} // namespace

CameraSelectionDialog::CameraSelectionDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CameraSelectionDialog"));
    DialogStyle::applyChrome(this);
    setModal(true);
    resize(450, 650);
    setWindowTitle(QStringLiteral("Camera Selection"));
    m_layout = new QVBoxLayout(this);
    auto *mainLabel = new QLabel(QStringLiteral("Main Camera"), this);
    mainLabel->setStyleSheet(QLatin1String(kTitleStyle));
    m_layout->addWidget(mainLabel);
    m_layout->addWidget(makeList(this, &m_mainList), 1);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_multiLabel = new QLabel(QStringLiteral("Multi Camera"), this);
    m_multiLabel->setStyleSheet(QLatin1String(kTitleStyle));
    m_multiLabel->hide();
    m_multiScroll = makeList(this, &m_multiList);
    m_multiScroll->hide();

    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(QStringLiteral(" "), bar);
    m_caption->setObjectName(QStringLiteral("cameraCountLabel"));
    barLayout->addWidget(m_caption, 1);
    auto *close = m_close = new QPushButton(QStringLiteral("Close"), bar);
    close->setObjectName(QStringLiteral("closeButton"));
    DialogStyle::styleButton(close, "primary", "neutral", false);
    barLayout->addWidget(close);
    m_layout->addWidget(bar);
    connect(close, &QPushButton::clicked, this, &CameraSelectionDialog::sl_apply);
}

void CameraSelectionDialog::sl_apply() { close(); }
void CameraSelectionDialog::sl_cancel() { close(); }

void CameraSelectionDialog::updateCaption() {
    m_caption->setText(m_multiCameraEnabled
                           ? QString::number(m_multiCameraIds.size() + 1) + QLatin1Char('/') +
                                 QString::number(kMaxAdditionalCameras + 1) + QStringLiteral(" cameras")
                           : QStringLiteral("1/1 camera"));
}

void CameraSelectionDialog::refreshCameraSelectionWidgets() {
    // The keys stay on the camera they were on: its new control takes them before the old controls go, so that a
    // reader hears no other stop in between (the one after a hidden control would take the keys otherwise).
    QWidget *had = focusWidget();
    QWidget *hadList = had && m_mainList->isAncestorOf(had)    ? m_mainList
                       : had && m_multiList->isAncestorOf(had) ? m_multiList
                                                               : nullptr;
    // A camera chosen by an arrow is clicked before the keys reach it: they go to the one chosen.
    const QString hadId = !hadList ? QString() : !m_keysTo.isEmpty() ? m_keysTo : had->property("deviceId").toString();
    m_keysTo.clear();
    for (QAbstractButton *b : m_group->buttons())
        m_group->removeButton(b);
    const QList<QWidget *> old = takeList(m_mainList) + takeList(m_multiList);
    auto *mainLayout = static_cast<QVBoxLayout *>(m_mainList->layout());
    auto *multiLayout = static_cast<QVBoxLayout *>(m_multiList->layout());
    const bool full = m_multiCameraIds.size() >= kMaxAdditionalCameras;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        const QString &id = it.key();
        const QString name = QString::fromStdString(it->name);
        auto *radio = new QRadioButton(name, m_mainList);
        radio->setProperty("deviceId", id);
        radio->setChecked(id == m_mainCameraId);
        radio->setEnabled(!(m_multiCameraEnabled && m_multiCameraIds.contains(id)));
        connect(radio, &QRadioButton::clicked, this, &CameraSelectionDialog::mainCameraSelectionChanged);
        m_group->addButton(radio);
        mainLayout->addWidget(radio);

        auto *check = new QCheckBox(name, m_multiList);
        check->setProperty("deviceId", id);
        check->setChecked(m_multiCameraIds.contains(id));
        check->setEnabled(id != m_mainCameraId && !(full && !m_multiCameraIds.contains(id)));
        connect(check, &QCheckBox::stateChanged, this, &CameraSelectionDialog::multiCameraSelectionChanged);
        multiLayout->addWidget(check);
    }
    updateCaption();
    mainLayout->addStretch(1);
    multiLayout->addStretch(1);
    // The keys go through the cameras as the dialog reads, then to Close (the lists are made after it).
    QWidget *previous = nullptr;
    for (QWidget *list : {m_mainList, m_multiList})
        for (QAbstractButton *b : list->findChildren<QAbstractButton *>())
            if (!old.contains(b)) {
                if (previous) setTabOrder(previous, b);
                previous = b;
            }
    if (previous) setTabOrder(previous, m_close);
    if (hadList) {
        for (QAbstractButton *b : hadList->findChildren<QAbstractButton *>())
            if (!old.contains(b) && b->property("deviceId").toString() == hadId && b->isEnabled() && isVisible()) {
                b->show(); // a control placed in a shown list is shown only in the next turn of the event loop
                b->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
    // The sender of the click that rebuilds the lists is among them: it goes once its signal has returned.
    for (QWidget *w : old) {
        w->hide();
        w->deleteLater();
    }
}

void CameraSelectionDialog::mergeDevices(const std::vector<KRCSDK::Device> &devices, QStringList &sourceIds) {
    QStringList newIds;
    for (const KRCSDK::Device &d : devices) {
        const QString id = QString::fromStdString(d.id);
        m_devices.insert(id, d);
        newIds << id;
        if (d.isSelected)
            m_mainCameraId = id;
        else if (d.isSelectedMultiDevice) {
            if (!m_multiCameraIds.contains(id)) m_multiCameraIds << id;
        } else {
            m_multiCameraIds.removeAll(id);
        }
    }
    for (const QString &old : sourceIds)
        if (!newIds.contains(old)) {
            m_devices.remove(old);
            m_multiCameraIds.removeAll(old);
        }
    sourceIds = newIds;
    refreshCameraSelectionWidgets();
}

void CameraSelectionDialog::setRoomCameraDevices(const std::vector<KRCSDK::Device> &devices) {
    mergeDevices(devices, m_roomCameraIds);
}

void CameraSelectionDialog::setRoomNDICameraDevices(std::vector<KRCSDK::Device> devices) {
    mergeDevices(devices, m_ndiCameraIds);
}

void CameraSelectionDialog::clearDevices() {
    m_devices.clear();
    m_roomCameraIds.clear();
    m_ndiCameraIds.clear();
    m_mainCameraId.clear();
    m_multiCameraIds.clear();
    refreshCameraSelectionWidgets();
}

void CameraSelectionDialog::onUpdateMultiCameraEnabled(bool enabled) {
    if (enabled == m_multiCameraEnabled) return;
    m_multiCameraEnabled = enabled;
    if (enabled) {
        m_layout->insertWidget(m_layout->count() - 1, m_multiLabel);
        m_layout->insertWidget(m_layout->count() - 1, m_multiScroll, 1);
        m_multiLabel->show();
        m_multiScroll->show();
    } else {
        m_layout->removeWidget(m_multiLabel);
        m_layout->removeWidget(m_multiScroll);
        m_multiLabel->hide();
        m_multiScroll->hide();
    }
    updateCaption();
    refreshCameraSelectionWidgets();
}

void CameraSelectionDialog::mainCameraSelectionChanged() {
    const QObject *s = sender();
    if (!s) return;
    const QString id = s->property("deviceId").toString();
    m_mainCameraId = id;
    m_keysTo = id;
    refreshCameraSelectionWidgets();
    emit changeMainCameraSelection(m_devices.value(id));
}

void CameraSelectionDialog::multiCameraSelectionChanged() {
    const auto *box = qobject_cast<const QCheckBox *>(sender());
    if (!box) return;
    const QString id = box->property("deviceId").toString();
    bool checked = box->isChecked();
    if (checked)
        m_multiCameraIds << id;
    else
        m_multiCameraIds.removeAll(id);
    refreshCameraSelectionWidgets();
    emit changeMultiCameraSelection(id, checked);
}
