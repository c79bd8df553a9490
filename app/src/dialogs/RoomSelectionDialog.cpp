#include "dialogs/RoomSelectionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/DialogStyle.h"

namespace {
constexpr int kRoomIdRole = Qt::UserRole + 2;
constexpr int kTagIdsRole = Qt::UserRole + 3;
constexpr int kTagIdRole = Qt::UserRole + 1;

const char *const kUnpairStyle =
    "QPushButton { font-size: 16px; height: 40px; max-height: 40px; padding-left: 16px; padding-right: 16px; "
    "border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; border: none; }"
    "QPushButton:hover { background-color: #0D67D5; } QPushButton:pressed { background-color: #08458E; }";
const char *const kCancelStyle =
    "QPushButton { font-size: 16px; height: 40px; max-height: 40px; padding-left: 16px; padding-right: 16px; "
    "border-radius: 10px; color: #323539; background-color: transparent; border: 1px solid #98A0A9; }"
    "QPushButton:hover { background-color: rgba(110, 118, 128, 12%); }"
    "QPushButton:pressed { background-color: rgba(110, 118, 128, 42%); }";
} // namespace

RoomSelectionDialog::RoomSelectionDialog(QStandardItemModel &rooms, QStandardItemModel &tags,
                                         const QString &selectedTagId, QWidget *parent)
    : QDialog(parent), m_tagModel(&tags) {
    QStandardItemModel *roomModel = &rooms;
    QStandardItemModel *tagModel = &tags;
    setObjectName(QStringLiteral("RoomSelectionDialog"));
    DialogStyle::applyChrome(this);
    setWindowTitle(QStringLiteral("Available Kalo Rooms"));
    setFixedSize(460, 550);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout();
    auto *left = new QVBoxLayout();
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("roomSearch"));
    m_search->setPlaceholderText(QStringLiteral("search kalo rooms"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(QStringLiteral("Search Kalo Rooms"));
    for (QToolButton *clear : m_search->findChildren<QToolButton *>())
        clear->setAccessibleName(QStringLiteral("Clear search"));
    left->addWidget(m_search);
    m_available = new QLabel(this);
    m_available->setObjectName(QStringLiteral("roomsAvailableLabel"));
    left->addWidget(m_available);
    top->addLayout(left, 1);
    auto *right = new QVBoxLayout();
    m_tags = new QComboBox(this);
    m_tags->setObjectName(QStringLiteral("tagFilter"));
    m_tags->setEditable(true);
    m_tags->setFixedSize(155, 40);
    if (tagModel) {
        m_tags->setModel(tagModel);
        auto *completer = new QCompleter(tagModel, m_tags);
        m_tags->setCompleter(completer);
    }
    right->addWidget(m_tags);
    // Named by its label: the desktop's interface names an editable box by its text, and a reader takes the name
    // from the label tied to it ("None selected None editable combo box" otherwise).
    auto *tagLabel = new QLabel(QStringLiteral("Filter by tag"), this);
    tagLabel->setBuddy(m_tags);
    m_tags->setAccessibleName(tagLabel->text());
    right->addWidget(tagLabel);
    top->addLayout(right);
    layout->addLayout(top);

    auto *scroll = new QScrollArea(this);
    // No stop of its own between the tags and the first room (a nameless one otherwise): its rooms are the stops.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget(scroll);
    list->setProperty("style_role", "card");
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setSpacing(10);
    for (int r = 0; roomModel && r < roomModel->rowCount(); ++r) {
        const QStandardItem *item = roomModel->item(r);
        const QString id = item->data(kRoomIdRole).toString();
        auto *box = new QCheckBox(item->text(), list);
        box->setProperty("roomId", id);
        box->setProperty("roomName", item->text());
        box->setProperty("tagIds", item->data(kTagIdsRole));
        connect(box, &QCheckBox::stateChanged, this, &RoomSelectionDialog::sl_updateSelectionCount);
        listLayout->addWidget(box);
        m_boxes << box;
        m_rooms.insert(id, box);
    }
    listLayout->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto *hint =
        new QLabel(QStringLiteral("Select up to 20 of the available Kalo Rooms on your account to pair."), this);
    hint->setObjectName(QStringLiteral("selectionLimitLabel"));
    hint->setWordWrap(true);
    hint->setProperty("style_role", "muted");
    layout->addWidget(hint);

    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 0);
    m_count = new QLabel(QStringLiteral(" "), this);
    m_count->setObjectName(QStringLiteral("selectionCountLabel"));
    bar->addWidget(m_count);
    bar->addSpacing(20);
    bar->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    DialogStyle::styleButton(cancel, "secondary", "neutral", false);
    auto *add = new QPushButton(QStringLiteral("Add Rooms"), this);
    add->setObjectName(QStringLiteral("applyButton"));
    DialogStyle::styleButton(add, "primary", "neutral", false);
    add->setDefault(true);
    bar->addWidget(cancel);
    bar->addWidget(add);
    layout->addLayout(bar);

    m_available->setText(QString::number(roomModel ? roomModel->rowCount() : 0) +
                         QStringLiteral(" Kalo Rooms Available"));
    int tagRow = 0;
    for (int r = 0; tagModel && r < tagModel->rowCount(); ++r)
        if (tagModel->item(r)->data(kTagIdRole).toString() == selectedTagId) {
            tagRow = r;
            break;
        }
    m_tags->setCurrentIndex(tagModel && tagModel->rowCount() > 0 ? tagRow : -1);

    connect(m_search, &QLineEdit::textChanged, this, &RoomSelectionDialog::sl_search);
    connect(m_tags, &QComboBox::currentTextChanged, this, &RoomSelectionDialog::onTagFilterChanged);
    connect(add, &QPushButton::clicked, this, &RoomSelectionDialog::sl_apply);
    connect(cancel, &QPushButton::clicked, this, &RoomSelectionDialog::sl_cancel);
    onFiltersChanged(QString(), m_tags->currentText());
}

bool RoomSelectionDialog::roomMatchesFilter(QCheckBox *box, const QString &searchText, const QString &tagId) const {
    if (!box) return false;
    const bool byName = searchText.isEmpty() ||
                        box->property("roomName").toString().contains(searchText.trimmed(), Qt::CaseInsensitive);
    if (tagId == QLatin1String("None")) return byName;
    if (!byName) return false;
    const QVariant tags = box->property("tagIds");
    for (const QVariant &t : tags.toList())
        if (t.toString() == tagId) return true;
    for (const QString &t : tags.toStringList())
        if (t == tagId) return true;
    return false;
}

void RoomSelectionDialog::onFiltersChanged(const QString &searchText, const QString &tagText) {
    int tagRow = -1;
    if (!m_tagModel || m_tagModel->rowCount() == 0) {
        tagRow = -1;
    } else if (tagText.isEmpty()) {
        tagRow = 0;
    } else {
        for (int r = 0; r < m_tagModel->rowCount(); ++r)
            if (m_tagModel->item(r)->text() == tagText) {
                tagRow = r;
                break;
            }
        if (tagRow < 0) {
            for (QCheckBox *box : m_rooms)
                box->setVisible(false);
            return;
        }
    }
    const QString tagId = tagRow >= 0 ? m_tagModel->item(tagRow)->data(kTagIdRole).toString() : QStringLiteral("None");
    for (QCheckBox *box : m_rooms)
        box->setVisible(roomMatchesFilter(box, searchText, tagId));
    emit roomTagChanged(tagId);
}

void RoomSelectionDialog::sl_search(QString text) { onFiltersChanged(text, m_tags->currentText()); }

void RoomSelectionDialog::onTagFilterChanged(const QString &tagText) { onFiltersChanged(m_search->text(), tagText); }

void RoomSelectionDialog::sl_updateSelectionCount(int state) {
    if (state == Qt::Checked) {
        ++m_selectedCount;
        if (m_selectedCount == kMaxSelectedRooms)
            for (QCheckBox *box : m_rooms)
                if (!box->isChecked()) box->setEnabled(false);
    } else {
        const int before = m_selectedCount--;
        if (before == kMaxSelectedRooms)
            for (QCheckBox *box : m_rooms)
                if (!box->isEnabled()) box->setEnabled(true);
    }
    updateCountLabel();
}

int RoomSelectionDialog::selectionLimit() const { return std::min<int>(m_rooms.size(), kMaxSelectedRooms); }

void RoomSelectionDialog::updateCountLabel() {
    m_count->setText(QString::number(m_selectedCount) + QLatin1Char('/') + QString::number(selectionLimit()));
    m_count->setAccessibleName(QStringLiteral("%1 of %2 rooms selected").arg(m_selectedCount).arg(selectionLimit()));
}

void RoomSelectionDialog::setKRSelection(QList<QString> roomIds) {
    for (QCheckBox *box : m_rooms) {
        if (roomIds.contains(box->property("roomId").toString())) {
            box->setChecked(true);
        } else {
            box->setChecked(false);
            if (roomIds.size() == kMaxSelectedRooms) box->setEnabled(false);
        }
    }
    m_selectedCount = roomIds.size();
    updateCountLabel();
}

void RoomSelectionDialog::sl_apply() {
    QStringList selected;
    QStringList leaving;
    for (QCheckBox *box : m_rooms) {
        const QString id = box->property("roomId").toString();
        if (box->isChecked())
            selected << id;
        else if (pairedRoomIds.contains(id))
            leaving << box->text();
    }
    if (!leaving.isEmpty()) {
        QMessageBox ask(QMessageBox::Warning, windowTitle(), QStringLiteral("Unpair from the following Kalo Rooms?"),
                        QMessageBox::NoButton, this);
        QString lines;
        for (const QString &name : leaving)
            lines += QStringLiteral("  \u2022 ") + name + QLatin1Char('\n');
        ask.setInformativeText(lines);
        QPushButton *unpair = ask.addButton(QStringLiteral("Unpair"), QMessageBox::ApplyRole);
        DialogStyle::styleButton(unpair, "primary", "neutral", false);
        unpair->setStyleSheet(QLatin1String(kUnpairStyle));
        QPushButton *cancel = ask.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        DialogStyle::styleButton(cancel, "secondary", "neutral");
        cancel->setStyleSheet(QLatin1String(kCancelStyle));
        ask.setDefaultButton(unpair);
        ask.setObjectName(QStringLiteral("unpairConfirmation"));
        ask.exec();
        if (ask.clickedButton() != unpair) return;
    }
    close();
    emit sig_selectionChanged(selected, true);
    deleteLater();
}

void RoomSelectionDialog::sl_cancel() {
    close();
    deleteLater();
}
