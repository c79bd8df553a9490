#include "RoomSelectionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

RoomSelectionDialog::RoomSelectionDialog(QStandardItemModel *roomModel, QStandardItemModel *tagModel,
                                         const QString &selectedTagId, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RoomSelectionDialog"));
    setWindowTitle(QStringLiteral("Pair Kalo Rooms"));
    setMinimumSize(460, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);

    auto *title = new QLabel(QStringLiteral("Select Kalo Rooms to pair"), this);
    title->setProperty("style_role", "sectionTitle");
    layout->addWidget(title);

    auto *filters = new QHBoxLayout();
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("Search rooms"));
    m_search->setClearButtonEnabled(true);
    m_tags = new QComboBox(this);
    for (int r = 0; tagModel && r < tagModel->rowCount(); ++r) {
        const QStandardItem *item = tagModel->item(r);
        m_tags->addItem(item->text(), item->data(Qt::UserRole + 1));
    }
    const int tagIndex = m_tags->findData(selectedTagId);
    if (tagIndex >= 0) m_tags->setCurrentIndex(tagIndex);
    filters->addWidget(m_search, 1);
    filters->addWidget(m_tags);
    layout->addLayout(filters);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget(scroll);
    list->setProperty("style_role", "card");
    auto *listLayout = new QVBoxLayout(list);
    for (int r = 0; roomModel && r < roomModel->rowCount(); ++r) {
        const QStandardItem *item = roomModel->item(r);
        Row row;
        row.name = item->text();
        row.roomId = item->data(Qt::UserRole + 2).toString();
        for (const QJsonValue &v : item->data(Qt::UserRole + 3).toJsonArray())
            row.tagIds << v.toString();
        row.box = new QCheckBox(row.name, list);
        row.box->setProperty("roomid", row.roomId);
        connect(row.box, &QCheckBox::toggled, this, &RoomSelectionDialog::updateCount);
        listLayout->addWidget(row.box);
        m_rows << row;
    }
    listLayout->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout();
    m_count = new QLabel(this);
    m_count->setProperty("style_role", "muted");
    buttons->addWidget(m_count, 1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setProperty("style_sentiment", "neutral");
    cancel->setProperty("style_variant", "secondary");
    auto *pair = new QPushButton(QStringLiteral("Pair"), this);
    pair->setObjectName(QStringLiteral("applyButton"));
    pair->setProperty("style_sentiment", "neutral");
    pair->setProperty("style_variant", "primary");
    pair->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(pair);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pair, &QPushButton::clicked, this, &RoomSelectionDialog::apply);
    connect(m_search, &QLineEdit::textChanged, this, &RoomSelectionDialog::applyFilter);
    connect(m_tags, qOverload<int>(&QComboBox::activated), this, [this] {
        applyFilter();
        emit roomTagChanged(m_tags->currentData().toString());
    });
    setAttribute(Qt::WA_DeleteOnClose);
    applyFilter();
    updateCount();
}

void RoomSelectionDialog::setKRSelection(const QStringList &roomIds) {
    for (Row &row : m_rows)
        row.box->setChecked(roomIds.contains(row.roomId));
    updateCount();
}

QStringList RoomSelectionDialog::checkedRoomIds() const {
    QStringList out;
    for (const Row &row : m_rows)
        if (row.box->isChecked()) out << row.roomId;
    return out;
}

void RoomSelectionDialog::apply() {
    const QStringList checked = checkedRoomIds();
    QStringList leaving;
    for (const Row &row : m_rows)
        if (pairedRoomIds.contains(row.roomId) && !checked.contains(row.roomId)) leaving << row.name;
    if (!leaving.isEmpty()) {
        QMessageBox ask(QMessageBox::Question, QStringLiteral("Unpair"),
                        QStringLiteral("Unpair from the following Kalo Rooms?\n\n") + leaving.join(QLatin1Char('\n')),
                        QMessageBox::NoButton, this);
        QPushButton *unpair = ask.addButton(QStringLiteral("Unpair"), QMessageBox::DestructiveRole);
        ask.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        ask.exec();
        if (ask.clickedButton() != unpair) return;
    }
    emit sig_selectionChanged(checked, true);
    accept();
}

void RoomSelectionDialog::applyFilter() {
    const QString text = m_search->text().trimmed();
    const QString tag = m_tags->currentData().toString();
    for (Row &row : m_rows) {
        const bool byText = text.isEmpty() || row.name.contains(text, Qt::CaseInsensitive);
        const bool byTag = tag.isEmpty() || tag == QLatin1String("None") || row.tagIds.contains(tag);
        row.box->setVisible(byText && byTag);
    }
}

void RoomSelectionDialog::updateCount() {
    m_count->setText(QStringLiteral("%1 selected").arg(checkedRoomIds().size()));
}
