// The room selector: search and tag filter, the limit of 20 rooms, preselection, and confirmation before rooms that
// are paired now are left out.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "common/LineEditAccessible.h"
#include "dialogs/RoomSelectionDialog.h"

namespace {

// Builds a dialog over two item models, one of rooms and one of tags, and drives it through child
// widgets found by object name, checking what they show and what its signals carry. The ids and
// tag lists travel in item data roles, so the roles set here must stay those the dialog reads.
// Dialogs made on the heap are left to delete themselves, and their tests end by running the
// deferred deletes.
void fillRooms(QStandardItemModel &rooms, int count) {
    for (int i = 1; i <= count; ++i) {
        auto *item = new QStandardItem(i == 3 ? QStringLiteral("Board Room") : QStringLiteral("Room %1").arg(i));
        // Padded to two digits: row 1 is "room-01" and row 20 is "room-20", the form the expected
        // ids below use.
        item->setData(QStringLiteral("room-%1").arg(i, 2, 10, QLatin1Char('0')), Qt::UserRole + 2);
        // Of five rooms, 1, 3 and 5 carry the odd tag, 2 and 4 the even one.
        item->setData(i % 2 ? QJsonArray{"tag-odd"} : QJsonArray{"tag-even"}, Qt::UserRole + 3);
        rooms.appendRow(item);
    }
}

void fillTags(QStandardItemModel &tags) {
    // "All" carries the id "None", which stands for no filter.
    for (auto [name, id] : {std::pair{"All", "None"}, {"Odd", "tag-odd"}, {"Even", "tag-even"}}) {
        auto *item = new QStandardItem(QLatin1String(name));
        item->setData(QLatin1String(id), Qt::UserRole + 1);
        tags.appendRow(item);
    }
}

QStringList visibleIds(const RoomSelectionDialog &d) {
    QStringList ids;
    // The filter tests read the boxes without showing the dialog, when isVisible() would be false
    // for each box; isHidden() tells only those hidden themselves.
    for (QCheckBox *b : d.findChildren<QCheckBox *>())
        if (!b->isHidden()) ids << b->property("roomId").toString();
    return ids;
}

TEST(RoomSelectionDialogTest, FiltersBySearchAndTag) {
    QStandardItemModel rooms, tags;
    fillRooms(rooms, 5);
    fillTags(tags);
    auto *dialog = new RoomSelectionDialog(rooms, tags, QStringLiteral("tag-even"), nullptr);
    QPointer<RoomSelectionDialog> guard(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Available Kalo Rooms");
    EXPECT_EQ(visibleIds(*dialog), QStringList({"room-02", "room-04"}));
    QSignalSpy tag(dialog, &RoomSelectionDialog::roomTagChanged);
    auto *combo = dialog->findChild<QComboBox *>("tagFilter");
    // Named by its label, not by the tag it shows (the desktop's interface names an editable box by its text and
    // reads its label from this tie).
    const auto tied = QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label);
    ASSERT_EQ(tied.size(), 1);
    EXPECT_EQ(tied.first().first->text(QAccessible::Name), "Filter by tag");
    combo->setCurrentIndex(0);
    EXPECT_EQ(visibleIds(*dialog).size(), 5);
    ASSERT_GE(tag.count(), 1);
    EXPECT_EQ(tag.last().at(0).toString(), "None");
    // The search ignores case and outer spaces, so this finds "Board Room", the one name unlike
    // the others.
    dialog->findChild<QLineEdit *>("roomSearch")->setText("  bOARD ");
    EXPECT_EQ(visibleIds(*dialog), QStringList({"room-03"}));
    const auto named = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(named(dialog->findChild<QLineEdit *>("roomSearch")), "Search Kalo Rooms");
    EXPECT_EQ(dialog->findChild<QLineEdit *>("roomSearch")->placeholderText(), "search kalo rooms");
    ASSERT_EQ(dialog->findChild<QLineEdit *>("roomSearch")->findChildren<QToolButton *>().size(), 1);
    EXPECT_EQ(named(dialog->findChild<QLineEdit *>("roomSearch")->findChild<QToolButton *>()), "Clear search");
    combo->setEditText("No such tag");
    EXPECT_TRUE(visibleIds(*dialog).isEmpty());
    // With nothing selected the label holds a single space, not "0/5".
    EXPECT_EQ(dialog->findChild<QLabel *>("selectionCountLabel")->text(), " ");
    // The filter still hides every room here, yet both are counted: a selection does not depend on
    // what is shown.
    dialog->setKRSelection({"room-01", "room-02"});
    EXPECT_EQ(dialog->findChild<QLabel *>("selectionCountLabel")->text(), "2/5");
    EXPECT_EQ(named(dialog->findChild<QLabel *>("selectionCountLabel")), "2 of 5 rooms selected");

    QSignalSpy selected(dialog, &RoomSelectionDialog::sig_selectionChanged);
    dialog->findChild<QPushButton *>("cancelButton")->click();
    EXPECT_EQ(selected.count(), 0);
    // Deferred deletes wait for an event loop to take them, and this test runs none, so they are
    // sent by hand before the guard is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// Filter by tag left by Tab keeps its text selected until the keys are elsewhere (dropped while it had them, a reader
// on it says "text unselected"), then drops it, as a plain field does.
TEST(RoomSelectionDialogTest, FilterByTagLeftByTabKeepsItsSelectionUntilTheKeysAreElsewhere) {
    LineEditAccessible::install();
    QStandardItemModel rooms, tags;
    fillRooms(rooms, 3);
    fillTags(tags);
    RoomSelectionDialog dialog(rooms, tags, QStringLiteral("tag-even"), nullptr);
    // The dialog lives on the stack, so closing it must not delete it.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *combo = dialog.findChild<QComboBox *>("tagFilter");
    dialog.findChild<QLineEdit *>("roomSearch")->setFocus(Qt::TabFocusReason);
    // The bound lets a broken tab order fail at the assertion below instead of looping for ever.
    for (int i = 0; i < 4 && QApplication::focusWidget() != combo; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QCoreApplication::processEvents();
    ASSERT_EQ(combo->lineEdit()->selectedText(), "Even") << "Tab selects the shown tag";
    bool selectedAsTheKeysMoved = false;
    // Records the selection at the moment the focus leaves the box; a look after the key click
    // could not tell when the text was dropped.
    const QMetaObject::Connection moved =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *old, QWidget *) {
            if (old == combo) selectedAsTheKeysMoved = combo->lineEdit()->hasSelectedText();
        });
    QTest::keyClick(combo, Qt::Key_Tab);
    // The lambda holds references to locals, and later focus changes, such as those as the dialog
    // is destroyed, must not reach it.
    QObject::disconnect(moved);
    ASSERT_NE(QApplication::focusWidget(), combo);
    EXPECT_TRUE(selectedAsTheKeysMoved);
    // Lets queued work run, so that a drop put off until after the focus change has happened by
    // the next check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(combo->lineEdit()->hasSelectedText()) << "dropped once the keys are elsewhere";
    EXPECT_EQ(combo->currentText(), "Even");
}

TEST(RoomSelectionDialogTest, TwentyRoomsAtMostAndLeavingAPairedRoomIsConfirmed) {
    QStandardItemModel rooms, tags;
    fillRooms(rooms, 25);
    fillTags(tags);
    auto *dialog = new RoomSelectionDialog(rooms, tags, QStringLiteral("None"), nullptr);
    QList<QString> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << QStringLiteral("room-%1").arg(i, 2, 10, QLatin1Char('0'));
    dialog->setKRSelection(twenty);
    // The total is the smaller of the room count and the limit: 20 here for 25 rooms, 5 in the
    // filter test.
    EXPECT_EQ(dialog->findChild<QLabel *>("selectionCountLabel")->text(), "20/20");
    EXPECT_EQ(dialog->findChild<QLabel *>("selectionLimitLabel")->text(),
              "Select up to 20 of the available Kalo Rooms on your account to pair.");
    // The boxes follow the model's rows, so boxes[22] is room 23.
    QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
    EXPECT_FALSE(boxes[22]->isEnabled());
    // Unticking room 1 leaves 19 and frees a place, so unticked boxes can be used again; room 23
    // then fills it and room 24 is locked.
    boxes[0]->setChecked(false);
    EXPECT_TRUE(boxes[22]->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel *>("selectionCountLabel")->text(), "19/20");
    boxes[22]->setChecked(true);
    EXPECT_FALSE(boxes[23]->isEnabled());

    // Room 1 was unticked above, so applying now would leave out a paired room and has to ask
    // first.
    dialog->pairedRoomIds = {"room-01"};
    QSignalSpy selected(dialog, &RoomSelectionDialog::sig_selectionChanged);
    // The message box holds sl_apply() until it is answered, so the click is queued beforehand and
    // runs in the box's own event loop. Each call serves one box and must come before sl_apply().
    auto answer = [](const char *button) {
        QTimer::singleShot(0, [button] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    EXPECT_EQ(box->text(), "Unpair from the following Kalo Rooms?");
                    // Only paired rooms left out are listed, by name: rooms 24 and 25 are unticked
                    // too but were never paired.
                    EXPECT_EQ(box->informativeText(), QStringLiteral("  \u2022 Room 1\n"));
                    for (QAbstractButton *b : box->buttons())
                        if (b->text() == QLatin1String(button)) b->click();
                }
        });
    };
    answer("Cancel");
    dialog->sl_apply();
    EXPECT_EQ(selected.count(), 0) << "cancelled: the dialog stays";
    EXPECT_FALSE(boxes[0]->isChecked());
    answer("Unpair");
    dialog->sl_apply();
    ASSERT_EQ(selected.count(), 1);
    // Rooms 2 to 20 make 19, and room 23 makes 20.
    EXPECT_EQ(selected.at(0).at(0).toStringList().size(), 20);
    EXPECT_FALSE(selected.at(0).at(0).toStringList().contains("room-01"));
    EXPECT_TRUE(selected.at(0).at(1).toBool());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
