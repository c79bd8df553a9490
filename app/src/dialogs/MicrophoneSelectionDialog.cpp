/*
 * Shows the room's microphones as list rows with a radio button drawn over each, and reports the
 * row that becomes current. updateMicrophoneList builds the rows and keeps the device records; a
 * change of the current row goes through onMicrophoneSelectionChanged, which finds the record by
 * the id stored on the radio button and emits it. Code that moves the current row without meaning
 * a choice blocks the list's signals first.
 */
#include "dialogs/MicrophoneSelectionDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"

MicrophoneSelectionDialog::MicrophoneSelectionDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MicrophoneSelectionDialog"));
    DialogStyle::applyChrome(this);
    setModal(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(QStringLiteral("Microphone Selection"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    auto *label = new QLabel(QStringLiteral("Microphone Selection"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font-weight: 500; color: #292B2E; font-size: 24px;"));
    outer->addWidget(label);
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout"));
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // No stop of its own, which a reader meets as an unnamed, silent one: the list is the stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The contents follow the size of the scroll area, so the list fills it.
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_list = new QListWidget(contents);
    m_list->setObjectName(QStringLiteral("listWidget"));
    // One stop, named: the arrows choose a microphone, each row read by its name.
    m_list->setAccessibleName(QStringLiteral("Microphones"));
    QFont f = m_list->font();
    f.setPointSize(12);
    m_list->setFont(f);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setStyleSheet(QStringLiteral("QListWidget {padding: 10px;} QListWidget::item { margin: 10px; border:none } "
                                         "QListWidget::item:selected { background: transparent; }"));
    contentsLayout->addWidget(m_list);
    scroll->setWidget(contents);
    inner->addWidget(scroll);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setStyleSheet(QStringLiteral(
        "QPushButton { font-size: 16px; height: 40px; max-height: 40px; padding-left: 16px; padding-right: 16px; "
        "border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; border: none; }"
        "QPushButton:hover { background-color: #0D67D5; } QPushButton:pressed { background-color: #08458E; }"));
    for (QAbstractButton *b : buttons->buttons())
        b->setIcon(QIcon());
    inner->addWidget(buttons);
    outer->addLayout(inner);
    resize(450, 450);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Close carries the reject role, so pressing it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This signal also fires when code changes the current row, not only for the operator's keys,
    // which is why eventFilter and updateCurrentMicrophone hold a QSignalBlocker.
    connect(m_list, &QListWidget::currentItemChanged, this, &MicrophoneSelectionDialog::onMicrophoneSelectionChanged);
    m_list->installEventFilter(this);
}

bool MicrophoneSelectionDialog::eventFilter(QObject *watched, QEvent *event) {
    // The filter sees FocusIn before the list does, so the list already finds a current row when
    // it handles the event. An empty list, or one with a current row, is left alone.
    if (watched == m_list && event->type() == QEvent::FocusIn && !m_list->currentItem() && m_list->count() > 0) {
        int row = 0;
        for (int i = 0; i < m_list->count(); ++i) {
            const QRadioButton *radio = get_radioButton(m_list->item(i));
            if (radio && radio->isChecked()) {
                row = i;
                break;
            }
        }
        // Unblocked, setting the row would emit currentItemChanged and send a choice. NoUpdate
        // moves the current row without selecting it.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
    return QDialog::eventFilter(watched, event);
}

void MicrophoneSelectionDialog::clearMicrophoneList() { m_list->clear(); }

// Gives null for a null item and for a row without a radio button, so callers test the result
// before using it.
QRadioButton *MicrophoneSelectionDialog::get_radioButton(QListWidgetItem *item) {
    return item ? qobject_cast<QRadioButton *>(m_list->itemWidget(item)) : nullptr;
}

void MicrophoneSelectionDialog::updateMicrophoneList(const std::vector<KRCSDK::Device> &devices) {
    m_list->clear();
    // The whole records are kept because a radio button carries only the id, while the signal
    // hands out the full device.
    m_devices = devices;
    bool checked = false;
    for (const KRCSDK::Device &d : devices) {
        auto *radio = new QRadioButton(QString::fromStdString(d.name));
        // Drawn over its row, not a stop of its own: the list's row is.
        radio->setFocusPolicy(Qt::NoFocus);
        // At most one button starts checked, the first selected device: flags false, true, true
        // check only the second row. The buttons have no parent yet, so Qt's own exclusivity among
        // siblings does not act here.
        radio->setChecked(d.isSelected && !checked);
        checked = checked || d.isSelected;
        radio->setProperty("microphoneId", QString::fromStdString(d.id));
        // Built with the list as its parent, the item is appended at once; setItemWidget below
        // needs it to be in the list. The list owns the item and takes over the radio button.
        auto *item = new QListWidgetItem(m_list);
        // The row is read by its microphone's name: the radio button drawn over it is not the list's item.
        item->setData(Qt::AccessibleTextRole, radio->text());
        m_list->setItemWidget(item, radio);
    }
}

void MicrophoneSelectionDialog::updateCurrentMicrophone(bool hasCurrent, const KRCSDK::Device &device) {
    // What the room reports must not go back to it as a new choice, so the list stays silent until
    // this method returns.
    const QSignalBlocker block(m_list);
    m_list->clearSelection();
    if (!hasCurrent) return;
    for (int i = 0; i < m_list->count(); ++i) {
        QRadioButton *radio = get_radioButton(m_list->item(i));
        // Name and id must both match. When no row does, none is selected.
        if (radio && radio->text() == QString::fromStdString(device.name) &&
            radio->property("microphoneId").toString() == QString::fromStdString(device.id)) {
            m_list->setCurrentRow(i);
            break;
        }
    }
}

void MicrophoneSelectionDialog::onMicrophoneSelectionChanged(QListWidgetItem *current, QListWidgetItem *) {
    QRadioButton *radio = get_radioButton(current);
    // Clearing the list can report a null current item; it ends here and nothing is sent.
    if (!radio) return;
    const QVariant id = radio->property("microphoneId");
    if (!id.isValid()) return;
    // Should two devices share an id, the first in the list is the one emitted.
    for (const KRCSDK::Device &d : m_devices)
        if (QString::fromStdString(d.id) == id.toString()) {
            emit microphoneSelectionChanged(d);
            return;
        }
}
