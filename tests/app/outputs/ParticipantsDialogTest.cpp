// The participant picker: search and filter check boxes over the page's model, Confirm, Cancel and Clear.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <time.h>

#include "DialogDriver.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "common/ParticipantColumns.h"

namespace {

class ParticipantsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(model);
        dialog.setParticipantsModel(&model);
    }
    QStringList visibleNames() {
        QStringList names;
        for (int r = 0; r < dialog.proxyModel()->rowCount(); ++r)
            names << dialog.proxyModel()->index(r, 0).data().toString();
        return names;
    }
    QCheckBox *box(const char *name) { return dialog.findChild<QCheckBox *>(QLatin1String(name)); }

    ParticipantModel model;
    ParticipantsSelectionDialog dialog;
};

TEST_F(ParticipantsDialog, FormAsTheOperatorSeesIt) {
    EXPECT_EQ(dialog.windowTitle(), "Select participant");
    EXPECT_EQ(dialog.size(), QSize(863, 411));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.findChild<QLineEdit *>("search_lineEdit")->placeholderText(), "Search Participants");
    // Counted as soon as the model is given: a picker opened in a meeting of four says four, not "0".
    EXPECT_EQ(dialog.findChild<QLabel *>("participantCount_label")->text(), "4 participants in meeting");
    // The table is given the columns it lists and no others, in the model's order.
    const QAbstractItemModel *listed = dialog.tableView()->model();
    QStringList headers;
    for (int c = 0; c < listed->columnCount(); ++c)
        headers << listed->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers.join(','), "Name,Role,Audio,Video,Screenshare,Hand,Interpreter");
    EXPECT_EQ(listed->rowCount(), 4);
    const auto named = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    EXPECT_EQ(named(search), "Search Participants");
    ASSERT_EQ(search->findChildren<QToolButton *>().size(), 1);
    EXPECT_EQ(named(search->findChild<QToolButton *>()), "Clear search");
    addParticipant(model, QStringLiteral("Eve"), 46);
    EXPECT_EQ(dialog.findChild<QLabel *>("participantCount_label")->text(), "5 participants in meeting");
}

TEST_F(ParticipantsDialog, SearchAndFiltersCombine) {
    struct Case {
        QString search;
        QStringList checked;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"", {}, {"Ada", "Ben", "Cleo", "Dan.Q (7)"}},
        {"aDa", {}, {"Ada"}},
        {"4", {}, {"Ada", "Ben", "Cleo", "Dan.Q (7)"}}, // ids 42..45
        {"44", {}, {"Cleo"}},
        {".q (", {}, {"Dan.Q (7)"}}, // regular-expression characters match themselves
        {"", {"host_cb"}, {"Ada"}},  // "Co-host" does not contain "Host"
        {"", {"cohost_cb"}, {"Ben"}},
        {"", {"muted_cb"}, {"Ben"}}, // "Unmuted" does not contain "Muted"
        {"", {"unmuted_cb", "videoon_cb"}, {"Ada", "Cleo", "Dan.Q (7)"}},
        {"", {"videooff_cb"}, {"Ben"}},
        {"", {"handRaised_cb"}, {"Cleo"}},
        {"c", {"handRaised_cb", "host_cb"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString() + " " + c.checked.join(',').toStdString());
        for (const char *n :
             {"host_cb", "cohost_cb", "muted_cb", "unmuted_cb", "videoon_cb", "videooff_cb", "handRaised_cb"})
            box(n)->setChecked(c.checked.contains(QLatin1String(n)));
        dialog.findChild<QLineEdit *>("search_lineEdit")->setText(c.search);
        EXPECT_EQ(visibleNames(), c.shown);
    }
    box("muted_cb")->setChecked(true);
    EXPECT_FALSE(box("unmuted_cb")->isEnabled());
    box("muted_cb")->setChecked(false);
    EXPECT_TRUE(box("unmuted_cb")->isEnabled());
    box("videoon_cb")->setChecked(true);
    EXPECT_FALSE(box("videooff_cb")->isEnabled());

    for (QCheckBox *b : dialog.findChildren<QCheckBox *>())
        b->setChecked(false);
    dialog.findChild<QLineEdit *>("search_lineEdit")->clear();
    dialog.proxyModel()->setNdiFilter(true);
    dialog.proxyModel()->setHwioFilter(true);
    dialog.proxyModel()->setDanteFilter(true);
    dialog.proxyModel()->invalidate();
    EXPECT_EQ(visibleNames().size(), 4);
}

// The footer counts the meeting, not the rows a search leaves; a kept picker reopens with its search.
TEST_F(ParticipantsDialog, KeepsItsSearchAcrossOpeningsAndCountsTheMeeting) {
    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    auto *count = dialog.findChild<QLabel *>("participantCount_label");
    dialog.open();
    search->setText(QStringLiteral("aDa"));
    ASSERT_EQ(visibleNames(), QStringList{"Ada"});
    EXPECT_EQ(count->text(), "4 participants in meeting");
    ParticipantRowEdits::remove(model, 42); // Ada
    EXPECT_EQ(count->text(), "3 participants in meeting") << "a leave while filtered";
    // What the search hides is told of the same count, at once.
    auto *summary = dialog.findChild<QLabel *>("filterSummary_label");
    EXPECT_TRUE(summary->text().startsWith("Showing 0 of 3:")) << summary->text().toStdString();
    addParticipant(model, QStringLiteral("Adam"), 47);
    EXPECT_EQ(count->text(), "4 participants in meeting");
    EXPECT_TRUE(summary->text().startsWith("Showing 1 of 4:")) << summary->text().toStdString();
    ParticipantRowEdits::remove(model, 47);
    pressCancel(&dialog);

    search->setText(QStringLiteral("e"));
    box("host_cb")->setChecked(true);
    const QStringList shown = visibleNames();
    dialog.open();
    EXPECT_EQ(search->text(), "e");
    EXPECT_TRUE(box("host_cb")->isChecked());
    EXPECT_EQ(visibleNames(), shown);
    EXPECT_EQ(count->text(), "3 participants in meeting");
    ParticipantRowEdits::remove(model, 43); // Ben
    ParticipantRowEdits::remove(model, 44); // Cleo
    EXPECT_EQ(count->text(), "1 participants in meeting");
    pressCancel(&dialog);
}

TEST_F(ParticipantsDialog, ConfirmCancelAndClearFinishWithTheirResults) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy cleared(&dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment);

    dialog.open();
    pressConfirm(&dialog);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0) << "no row chosen";

    dialog.open();
    selectParticipantRow(&dialog, 45);
    pressConfirm(&dialog);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(1).at(0).toInt(), 45);

    dialog.open();
    pressCancel(&dialog);
    EXPECT_EQ(finished.at(2).at(0).toInt(), 0);

    dialog.open();
    pressClear(&dialog);
    EXPECT_EQ(cleared.count(), 1);
    ASSERT_EQ(finished.count(), 4);
    EXPECT_EQ(finished.at(3).at(0).toInt(), 0);
}

// The keyboard alone: the list takes focus, the arrows choose a person, Return confirms the chosen person and does
// nothing while nobody is chosen (it used to finish with nobody, which cleared the output), Escape cancels.
TEST_F(ParticipantsDialog, ReturnConfirmsTheChosenPersonOnlyAndEscapeCancels) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy cleared(&dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment);
    dialog.open();
    dialog.activateWindow(); // the keys' focus moves as in a window that has them
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTableView *list = dialog.tableView();
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit *>("search_lineEdit")) << "the search takes the keys";
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Return with nobody chosen";
    EXPECT_EQ(finished.count(), 0);
    const auto chosen = [&] {
        const QModelIndex current = list->currentIndex();
        if (!current.isValid() || !list->selectionModel()->isRowSelected(current.row())) return 0;
        return dialog.proxyModel()->index(current.row(), ParticipantColumns::Id).data().toInt();
    };
    const auto idAt = [&](int row) { return dialog.proxyModel()->index(row, ParticipantColumns::Id).data().toInt(); };
    // The list's frame, drawn in the focus colour while the list has the keys.
    const QColor focusColour(0x0E, 0x72, 0xED);
    const auto frame = [&] { return list->grab().toImage().pixelColor(0, list->height() / 2); };
    EXPECT_NE(frame(), focusColour);
    // Tab reaches the list and chooses the row it stands on; Down then goes to the second row.
    for (int i = 0; i < 12 && dialog.focusWidget() != list; ++i)
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialog.focusWidget(), list) << "Tab reaches the list";
    EXPECT_EQ(chosen(), idAt(0)) << "Tab into the list chooses its first row";
    EXPECT_EQ(frame(), focusColour);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chosen(), idAt(1)) << "Down from the first row goes to the second";
    list->selectionModel()->clearSelection();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 0) << "Return in the list with nobody chosen";
    for (int i = 0; i < 6 && chosen() != 44; ++i) // down to Cleo
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(chosen(), 44);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 44);
    EXPECT_EQ(cleared.count(), 0);

    dialog.open();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(1).at(0).toInt(), 0);
    EXPECT_EQ(cleared.count(), 0);
}

// The chosen person stays chosen while a search or a check box changes the rows and across a reopening of a picker
// kept by its table; hidden by them, nobody is chosen (Confirm gives nobody), and shown again, they are chosen again.
// A reopened picker says what its kept search and check boxes hide, and typing replaces the kept search.
TEST_F(ParticipantsDialog, TheChosenPersonFollowsTheSearchAndTheReopening) {
    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    auto *summary = dialog.findChild<QLabel *>("filterSummary_label");
    ASSERT_NE(summary, nullptr);
    const auto chosen = [&] {
        const QModelIndex current = dialog.tableView()->currentIndex();
        if (!current.isValid() || !dialog.tableView()->selectionModel()->isRowSelected(current.row())) return 0;
        return dialog.proxyModel()->index(current.row(), ParticipantColumns::Id).data().toInt();
    };
    dialog.open();
    EXPECT_FALSE(summary->isVisible()) << "nothing hidden";
    selectParticipantRow(&dialog, 44); // Cleo, the third row
    ASSERT_EQ(chosen(), 44);
    struct Step {
        const char *search;
        bool host;
        int chosen;
    };
    for (const Step &step : {Step{"e", false, 44}, Step{"le", false, 44}, Step{"", true, 0}, Step{"", false, 44}}) {
        SCOPED_TRACE(std::string(step.search) + (step.host ? " host" : ""));
        search->setText(QString::fromLatin1(step.search));
        box("host_cb")->setChecked(step.host);
        EXPECT_EQ(chosen(), step.chosen);
    }
    search->setText(QStringLiteral("e"));
    pressCancel(&dialog);
    ParticipantRowEdits::remove(model, 42); // Ada leaves while the picker is closed: the rows move
    dialog.open();
    EXPECT_EQ(chosen(), 44) << "reopened";
    EXPECT_EQ(search->text(), "e");
    EXPECT_EQ(search->selectedText(), "e") << "the kept search is selected";
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Showing 2 of 3: \u201Ce\u201D"));
    addParticipant(model, QStringLiteral("Eve"), 46);
    EXPECT_EQ(summary->text(), QStringLiteral("Showing 3 of 4: \u201Ce\u201D")) << "a join while open";
    EXPECT_EQ(chosen(), 44);
    box("host_cb")->setChecked(true);
    EXPECT_EQ(summary->text(), QStringLiteral("Showing 0 of 4: \u201Ce\u201D, Host"));
    box("host_cb")->setChecked(false);
    QSignalSpy finished(&dialog, &QDialog::finished);
    pressConfirm(&dialog);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 44);

    dialog.open();
    QTest::keyClicks(search, QStringLiteral("da"));
    EXPECT_EQ(search->text(), "da") << "typing replaces the kept search";
    pressCancel(&dialog);
}

// The chosen person leaves while the picker is open: nobody is chosen (not whoever the next row holds), the picker
// says who left, and Confirm gives nobody; the note is gone when the picker opens again. Someone else leaving changes
// nothing of the choice, and one hidden by the search who leaves is not chosen again when the search is cleared.
TEST(ParticipantsDialogLeaves, TheChosenPersonLeavingLeavesNobodyChosenAndSaysWho) {
    const struct {
        const char *name;
        const char *search;
        int leaves;
        int chosenAfter;
        const char *note; // "" hidden
    } cases[] = {
        {"the chosen person", "", 44, 0, "Cleo left the meeting: nobody is chosen."},
        {"the chosen person, hidden by the search", "Ben", 44, 0, "Cleo left the meeting: nobody is chosen."},
        {"the person on the row above", "", 43, 44, ""},
        {"the person on the row below", "", 45, 44, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ParticipantModel model;
        fillParticipants(model);
        ParticipantsSelectionDialog dialog;
        dialog.setParticipantsModel(&model);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        auto *note = dialog.findChild<QLabel *>("chosenLeft_label");
        ASSERT_NE(note, nullptr);
        const auto chosen = [&] {
            const QModelIndex current = dialog.tableView()->currentIndex();
            if (!current.isValid() || !dialog.tableView()->selectionModel()->isRowSelected(current.row())) return 0;
            return dialog.proxyModel()->index(current.row(), ParticipantColumns::Id).data().toInt();
        };
        selectParticipantRow(&dialog, 44); // Cleo
        auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
        search->setText(QString::fromLatin1(c.search));
        ParticipantRowEdits::remove(model, c.leaves);
        search->clear();
        EXPECT_EQ(chosen(), c.chosenAfter);
        EXPECT_EQ(dialog.tableView()->selectionModel()->selectedRows().size(), c.chosenAfter ? 1 : 0);
        EXPECT_EQ(note->isVisible(), *c.note != 0);
        if (*c.note) EXPECT_EQ(note->text(), QString::fromUtf8(c.note));
        QTest::keyClick(dialog.tableView(), Qt::Key_Return);
        EXPECT_EQ(finished.count(), c.chosenAfter ? 1 : 0) << "Return with nobody chosen does nothing";
        if (!c.chosenAfter) {
            pressConfirm(&dialog);
            ASSERT_EQ(finished.count(), 1);
            dialog.open();
            EXPECT_FALSE(note->isVisible()) << "reopened";
            EXPECT_EQ(chosen(), 0);
            selectParticipantRow(&dialog, 42);
            pressConfirm(&dialog);
            ASSERT_EQ(finished.count(), 2);
            EXPECT_EQ(finished.at(1).at(0).toInt(), 42);
        }
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.chosenAfter) << "Confirm gives nobody the operator did not choose";
    }
}

// A whole list writes every row again. The chosen person stays chosen by user id, where their row went (here the
// list puts two people of the same name in another order), also once the picker has handled its events; a list
// without them leaves nobody chosen, and the picker says who left. The listed columns stay.
TEST_F(ParticipantsDialog, AWholeListKeepsTheChosenPersonWhereTheirRowWentAndDropsOnlyOneNoLongerListed) {
    addParticipant(model, QStringLiteral("Cleo"), 46); // after the first Cleo
    std::vector<KRCSDK::MeetingParticipant> reordered = fixtureParticipants();
    reordered.insert(reordered.begin() + 2, participant(QStringLiteral("Cleo"), 46));
    const struct {
        const char *name;
        std::vector<KRCSDK::MeetingParticipant> list;
        std::vector<int> rows;
        int chosenRow;    // -1 nobody
        const char *note; // "" hidden
    } cases[] = {
        {"another order", reordered, {42, 43, 46, 44, 45}, 2, ""},
        {"the same order",
         [&] {
             auto same = fixtureParticipants();
             same.push_back(participant(QStringLiteral("Cleo"), 46));
             return same;
         }(),
         {42, 43, 44, 45, 46},
         4,
         ""},
        {"without them", fixtureParticipants(), {42, 43, 44, 45}, -1, "Cleo left the meeting: nobody is chosen."},
    };
    dialog.open();
    QTableView *list = dialog.tableView();
    auto *note = dialog.findChild<QLabel *>("chosenLeft_label");
    ASSERT_NE(note, nullptr);
    const auto idAt = [&](int row) { return dialog.proxyModel()->index(row, ParticipantColumns::Id).data().toInt(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeList(model, reordered);
        selectParticipantRow(&dialog, 46);
        ASSERT_EQ(idAt(list->currentIndex().row()), 46);
        writeList(model, c.list);
        std::vector<int> rows;
        for (int r = 0; r < dialog.proxyModel()->rowCount(); ++r)
            rows.push_back(idAt(r));
        EXPECT_EQ(rows, c.rows);
        if (*c.note) EXPECT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 10000));
        QCoreApplication::processEvents();
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        if (c.chosenRow < 0) {
            EXPECT_TRUE(selected.isEmpty());
            EXPECT_EQ(note->text(), QString::fromUtf8(c.note));
        } else {
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.front().row(), c.chosenRow);
            EXPECT_EQ(list->currentIndex().row(), c.chosenRow);
            EXPECT_FALSE(note->isVisible());
        }
        EXPECT_EQ(list->model()->columnCount(), 7);
    }
    QSignalSpy finished(&dialog, &QDialog::finished);
    pressConfirm(&dialog);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0) << "the one who left is not given";
}

// Two long names that start alike still read differently in a narrow list: elided in the middle, each with its whole
// name as its tooltip.
TEST_F(ParticipantsDialog, LongNamesAreElidedInTheMiddleWithTheWholeNameAsTooltip) {
    const QString common = QStringLiteral("Maximiliane Alexandra Konstantinopoulou-Wetherington ");
    addParticipant(model, common + QStringLiteral("(Lisbon)"), 50);
    addParticipant(model, common + QStringLiteral("(Oslo)"), 51);
    dialog.show();
    QTableView *list = dialog.tableView();
    list->horizontalHeader()->resizeSection(0, 150);
    QApplication::processEvents();
    QList<QImage> drawn;
    for (int id : {50, 51}) {
        int row = -1;
        for (int r = 0; r < dialog.proxyModel()->rowCount(); ++r)
            if (dialog.proxyModel()->index(r, ParticipantColumns::Id).data().toInt() == id) row = r;
        ASSERT_GE(row, 0);
        const QModelIndex name = list->model()->index(row, 0);
        EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), name.data().toString());
        EXPECT_TRUE(name.data().toString().endsWith(id == 50 ? "(Lisbon)" : "(Oslo)"));
        drawn << list->viewport()->grab(list->visualRect(name)).toImage();
    }
    EXPECT_NE(drawn.at(0), drawn.at(1)) << "the two names look the same";
}

} // namespace

namespace {

double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// An accessibility client (a screen reader) read every cell of the picker over the room's participant table, 101
// columns of which 94 are hidden: it holds an index into the picker's rows for each of them. A search that leaves one
// in ten, then the whole meeting again, each costs a small multiple of the client's reading at most (a fraction of a
// millisecond here, so the bound leaves room for a loaded machine), and the client's table follows. A search that
// moved each held index once for every range of rows it removes takes seconds here, a hundred times the reading: the
// hashes of indices past 16 columns collide. Both are measured in this thread's processor time.
TEST(ParticipantsPickerAccessibility, ASearchAfterEveryCellWasReadCostsAFewReadingsAtMost) {
    ParticipantModel model;
    std::vector<KRCSDK::MeetingParticipant> meeting;
    for (int i = 0; i < 50; ++i)
        meeting.push_back(participant(QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0')), 1000 + i));
    writeList(model, meeting);
    ParticipantsSelectionDialog dialog;
    dialog.setParticipantsModel(&model);
    dialog.show();
    QAccessible::setActive(true);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog.tableView());
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 50);
    ASSERT_EQ(cells->columnCount(), 7) << "the listed columns only";
    double start = threadMicros();
    int read = 0;
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface *cell = cells->cellAt(r, c)) {
                cell->text(QAccessible::Name);
                ++read;
            }
    const double reading = threadMicros() - start;
    EXPECT_EQ(read, 50 * 7) << "the listed columns' cells";

    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    start = threadMicros();
    search->setText(QStringLiteral("7"));
    const double filtered = threadMicros() - start;
    // Persons 7, 17, 27, 37 and 47 (ids 1007 to 1047).
    EXPECT_EQ(dialog.proxyModel()->rowCount(), 5);
    EXPECT_EQ(cells->rowCount(), 5);
    start = threadMicros();
    search->clear();
    const double whole = threadMicros() - start;
    EXPECT_EQ(cells->rowCount(), 50);
    QAccessible::setActive(false);
    constexpr double kBound = 10; // the fault costs a hundred readings
    EXPECT_LT(filtered, kBound * reading) << "the search that leaves one in ten";
    EXPECT_LT(whole, kBound * reading) << "the search cleared";
}

// A screen reader read every cell of a shown picker over a large meeting, the operator having chosen a row and
// scrolled down; then people join and leave one at a time. The reader's cells, and the room the rows kept for them,
// are let go at the first change: the later ones cost what they cost before the reading (a picker that kept that room
// walked it on every row inserted or removed: at 3,000 people, several times the change). The chosen row stays
// current and selected, the table stays where it was scrolled to, and a reader reading the table again reads the
// meeting as it is. With the platform's accessibility bridge and with a client in this process alone.
TEST(ParticipantsPickerAccessibility, JoinsAndLeavesAfterEveryCellWasReadCostWhatTheyDidAndKeepTheChosenRow) {
    for (const bool bridge : {true, false}) {
        SCOPED_TRACE(bridge ? "platform bridge" : "client in this process");
        constexpr int kPeople = 3000;
        ParticipantModel model;
        std::vector<KRCSDK::MeetingParticipant> meeting;
        for (int i = 0; i < kPeople; ++i) // even numbers: each newcomer's name falls between two of them
            meeting.push_back(participant(QStringLiteral("Person %1").arg(2 * i, 5, 10, QLatin1Char('0')), 10000 + i));
        writeList(model, meeting);
        ParticipantsSelectionDialog dialog;
        dialog.setParticipantsModel(&model);
        dialog.show();
        QAccessible::setActive(bridge);
        QTableView *view = dialog.tableView();
        QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(view)->tableInterface();
        ASSERT_NE(cells, nullptr);
        const int chosen = 10000 + kPeople / 2;
        selectParticipantRow(&dialog, chosen);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
        const int scrolled = view->verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);

        int round = 0;
        const auto joinsAndLeaves = [&](int times) {
            const double start = threadMicros();
            for (int i = 0; i < times; ++i, ++round) {
                ParticipantRowEdits::put(
                    model,
                    participant(QStringLiteral("Person %1").arg(2 * (round % kPeople) + 1, 5, 10, QLatin1Char('0')),
                                20000 + round));
                ParticipantRowEdits::remove(model, 20000 + round);
            }
            return threadMicros() - start;
        };
        // Each figure is the least of three runs of 200: what another process takes of the core in one run does not
        // decide the comparison, while a cost the reading left behind is in all three.
        const auto leastOfThree = [&] {
            return std::min({joinsAndLeaves(200), joinsAndLeaves(200), joinsAndLeaves(200)});
        };
        const auto readEveryCell = [&] {
            for (int r = 0; r < cells->rowCount(); ++r)
                for (int c = 0; c < cells->columnCount(); ++c)
                    if (QAccessibleInterface *cell = cells->cellAt(r, c)) cell->text(QAccessible::Name);
        };
        joinsAndLeaves(20); // warmed up
        const double unread = leastOfThree();
        readEveryCell();
        joinsAndLeaves(1); // lets go of the cells read
        double read = leastOfThree();

        const QModelIndex current = dialog.proxyModel()->index(view->currentIndex().row(), ParticipantColumns::Id);
        EXPECT_EQ(current.data().toInt(), chosen) << "the chosen row stays current";
        EXPECT_TRUE(view->selectionModel()->isRowSelected(view->currentIndex().row())) << "and selected";
        EXPECT_EQ(view->verticalScrollBar()->value(), scrolled) << "the table stays where it was scrolled to";
        ParticipantRowEdits::put(model, participant(QStringLiteral("Person 00001"), 30000));
        ParticipantRowEdits::remove(model, 10000 + kPeople - 1);
        ASSERT_EQ(cells->rowCount(), kPeople);
        QStringList readAgain, meetingNow;
        for (int r = 0; r < cells->rowCount(); ++r) {
            readAgain << cells->cellAt(r, 0)->text(QAccessible::Name);
            meetingNow << model.index(r, ParticipantColumns::Name).data().toString();
        }
        EXPECT_EQ(readAgain, meetingNow);
        EXPECT_EQ(readAgain.at(1), "Person 00001");
        // A second full reading, measured the same way: a cost a reading leaves behind is in both measures, a slow
        // stretch of the machine in one at most.
        readEveryCell();
        joinsAndLeaves(1);
        read = std::min(read, leastOfThree());
        QAccessible::setActive(false);
        EXPECT_LT(read, 1.5 * unread) << "unread " << unread << " us";
    }
}

} // namespace
