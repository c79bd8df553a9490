// The participant picker: search and filter check boxes over the page's model, Confirm, Cancel and Clear.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include "DialogDriver.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "common/ParticipantColumns.h"
#include "dialogs/ParticipantsSortFilterProxyModel.h"

namespace {

class ParticipantsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(model);
        dialog.setParticipantsModel(&model);
    }
    QStringList visibleNames() { return listedNames(&dialog); }
    QCheckBox *box(const char *name) { return dialog.findChild<QCheckBox *>(QLatin1String(name)); }

    ParticipantModel model;
    ParticipantsSelectionDialog dialog;
};

TEST_F(ParticipantsDialog, FormAsTheOperatorSeesIt) {
    EXPECT_EQ(dialog.windowTitle(), "Select participant");
    EXPECT_EQ(dialog.size(), QSize(863, 411));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.findChild<QLineEdit *>("search_lineEdit")->placeholderText(), "Search Participants");
    // Counted as it opens: a picker opened in a meeting of four says four, not "0".
    dialog.open();
    EXPECT_EQ(dialog.findChild<QLabel *>("participantCount_label")->text(), "4 participants in meeting");
    // The table shows who each participant is and what they do: not their ids, nor the output columns.
    // The list has those columns only, so a screen reader is handed no other.
    QTableView *list = participantList(&dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listedHeaders(&dialog).join(','), "Name,Role,Audio,Video,Screenshare,Hand,Interpreter");
    EXPECT_EQ(list->model()->rowCount(), 4);
    addParticipant(model, QStringLiteral("Eve"), 46);
    QCoreApplication::processEvents(); // once the list settles
    EXPECT_EQ(dialog.findChild<QLabel *>("participantCount_label")->text(), "5 participants in meeting");
    pressCancel(&dialog);
}

// In the bold, padded header the opening tables give it, and in a picker narrower than its columns, no title is cut:
// each column is as wide as its title at least (the list scrolls sideways), and each title is its tooltip too, as each
// name is.
TEST_F(ParticipantsDialog, EveryHeaderIsWholeAndACutNameIsItsTooltip) {
    QWidget opener;
    opener.setStyleSheet(QStringLiteral("QHeaderView::section { font-weight: 600; padding: 6px 8px; }"));
    ParticipantsSelectionDialog picker(&opener);
    picker.setParticipantsModel(&model);
    for (const int width : {863, 420}) {
        SCOPED_TRACE(width);
        picker.resize(width, 411);
        picker.show();
        QHeaderView *header = participantList(&picker)->horizontalHeader();
        const QAbstractItemModel *rows = participantList(&picker)->model();
        for (int c = 0; c < rows->columnCount(); ++c) {
            const QString title = rows->headerData(c, Qt::Horizontal).toString();
            SCOPED_TRACE(title.toStdString());
            const int needed = QFontMetrics(header->font()).horizontalAdvance(title);
            EXPECT_GE(header->sectionSize(c), needed);
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));
            EXPECT_EQ(rows->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), title);
        }
        picker.hide();
    }
    EXPECT_EQ(participantList(&picker)->model()->index(3, 0).data(Qt::ToolTipRole).toString(), "Dan.Q (7)");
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
        // The rows a search leaves are numbered as the list shows them (a reader reads the numbers as row headers).
        const QAbstractItemModel *shownRows = dialog.findChild<ParticipantsSortFilterProxyModel *>();
        for (int row = 0; row < shownRows->rowCount(); ++row)
            EXPECT_EQ(shownRows->headerData(row, Qt::Vertical).toInt(), row + 1);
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
    auto *proxy = dialog.findChild<ParticipantsSortFilterProxyModel *>();
    ASSERT_NE(proxy, nullptr);
    proxy->setNdiFilter(true);
    proxy->setHwioFilter(true);
    proxy->setDanteFilter(true);
    proxy->invalidate();
    EXPECT_EQ(visibleNames().size(), 4);
}

// The footer counts the meeting, and how many of them a search shows while it hides some; a kept picker reopens with
// its search and the footer as the list is then.
TEST_F(ParticipantsDialog, KeepsItsSearchAcrossOpeningsAndCountsTheMeeting) {
    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    auto *count = dialog.findChild<QLabel *>("participantCount_label");
    dialog.open();
    search->setText(QStringLiteral("aDa"));
    ASSERT_EQ(visibleNames(), QStringList{"Ada"});
    EXPECT_EQ(count->text(), "1 of 4 participants shown");
    ParticipantRowEdits::remove(model, 42); // Ada
    QCoreApplication::processEvents();
    EXPECT_EQ(count->text(), "0 of 3 participants shown") << "a leave while filtered";
    addParticipant(model, QStringLiteral("Adam"), 47);
    QCoreApplication::processEvents();
    EXPECT_EQ(count->text(), "1 of 4 participants shown");
    search->clear();
    EXPECT_EQ(count->text(), "4 participants in meeting");
    search->setText(QStringLiteral("aDa"));
    ParticipantRowEdits::remove(model, 47);
    pressCancel(&dialog);

    search->setText(QStringLiteral("e"));
    box("host_cb")->setChecked(true);
    const QStringList shown = visibleNames();
    dialog.open();
    EXPECT_EQ(search->text(), "e");
    EXPECT_TRUE(box("host_cb")->isChecked());
    EXPECT_EQ(visibleNames(), shown);
    EXPECT_EQ(count->text(), QStringLiteral("%1 of 3 participants shown").arg(shown.size()));
    ParticipantRowEdits::remove(model, 43); // Ben
    ParticipantRowEdits::remove(model, 44); // Cleo
    QCoreApplication::processEvents();
    EXPECT_EQ(count->text(), QStringLiteral("%1 of 1 participant shown").arg(visibleNames().size()));
    pressCancel(&dialog);
}

// One participant is counted as one: "1 participant", not "1 participants".
TEST(ParticipantsDialogCount, OneParticipantIsSaidInTheSingular) {
    ParticipantModel model;
    addParticipant(model, QStringLiteral("Ada"), 42);
    ParticipantsSelectionDialog dialog;
    dialog.setParticipantsModel(&model);
    dialog.open();
    auto *count = dialog.findChild<QLabel *>("participantCount_label");
    EXPECT_EQ(count->text(), "1 participant in meeting");
    dialog.findChild<QLineEdit *>("search_lineEdit")->setText(QStringLiteral("zed"));
    EXPECT_EQ(count->text(), "0 of 1 participant shown");
    addParticipant(model, QStringLiteral("Ben"), 43);
    QCoreApplication::processEvents();
    EXPECT_EQ(count->text(), "0 of 2 participants shown");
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
// nothing while nobody is chosen, Escape cancels.
TEST_F(ParticipantsDialog, ReturnConfirmsTheChosenPersonOnlyAndEscapeCancels) {
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy cleared(&dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment);
    dialog.open();
    dialog.activateWindow(); // the keys' focus moves as in a window that has them
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTableView *list = participantList(&dialog);
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit *>("search_lineEdit")) << "the search takes the keys";
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Return with nobody chosen";
    EXPECT_EQ(finished.count(), 0);
    const auto chosen = [&] { return chosenUser(&dialog); };
    const auto idAt = [&](int row) { return userOnRow(&dialog, row); };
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

// The chosen person stays chosen while a search or a check box leaves their row shown, and across a reopening of a
// picker kept by its table. Hidden by them, nobody is chosen (Confirm gives nobody): not whoever the table moves to,
// and not again when they are shown again. Typing replaces the kept search.
TEST_F(ParticipantsDialog, TheChosenPersonStaysChosenWhileShownAndNobodyIsChosenOnceHidden) {
    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    dialog.open();
    selectParticipantRow(&dialog, 44); // Cleo, the third row
    ASSERT_EQ(chosenUser(&dialog), 44);
    struct Step {
        const char *search;
        bool host;
        int chosen;
    };
    for (const Step &step : {Step{"e", false, 44}, Step{"le", false, 44}, Step{"", true, 0}, Step{"", false, 0}}) {
        SCOPED_TRACE(std::string(step.search) + (step.host ? " host" : ""));
        search->setText(QString::fromLatin1(step.search));
        box("host_cb")->setChecked(step.host);
        EXPECT_EQ(chosenUser(&dialog), step.chosen);
    }
    QSignalSpy finished(&dialog, &QDialog::finished);
    pressConfirm(&dialog);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0) << "the one the search hid is not given, nor anyone else";

    dialog.open();
    selectParticipantRow(&dialog, 44);
    search->setText(QStringLiteral("e"));
    pressCancel(&dialog);
    ParticipantRowEdits::remove(model, 42); // Ada leaves while the picker is closed: the rows move
    dialog.open();
    EXPECT_EQ(chosenUser(&dialog), 44) << "reopened";
    EXPECT_EQ(search->text(), "e");
    EXPECT_EQ(search->selectedText(), "e") << "the kept search is selected";
    addParticipant(model, QStringLiteral("Eve"), 46);
    EXPECT_EQ(chosenUser(&dialog), 44) << "a join while open";
    pressConfirm(&dialog);
    ASSERT_EQ(finished.count(), 3); // Confirm, Cancel, Confirm
    EXPECT_EQ(finished.at(2).at(0).toInt(), 44);

    dialog.open();
    QTest::keyClicks(search, QStringLiteral("da"));
    EXPECT_EQ(search->text(), "da") << "typing replaces the kept search";
    pressCancel(&dialog);
}

// The chosen person's row goes while the picker is open: nobody is chosen (the table would move the choice to the
// next row), and Confirm gives nobody. Once the change is done, a sentence under the list, which a screen reader reads
// (the label, and the list's description), says who left, when they left the meeting; not when they are still in it
// or only hidden by a check box. Someone else's row going changes nothing of the choice, nor does the whole list
// written again with them in it.
TEST(ParticipantsDialogLeaves, TheChosenPersonsRowGoingLeavesNobodyChosenAndSaysWhoLeft) {
    const auto mutedCleo = participant(QStringLiteral("Cleo"), 44, QStringLiteral("Guest"), QStringLiteral("Muted"),
                                       QStringLiteral("On"), QStringLiteral("Raised"));
    const QString cleoLeft = QStringLiteral("Cleo left the meeting; nobody is chosen.");
    std::vector<KRCSDK::MeetingParticipant> withoutCleo = fixtureParticipants();
    withoutCleo.erase(withoutCleo.begin() + 2);
    const struct {
        const char *name;
        const char *box; // checked before the change; "" none
        std::function<void(ParticipantListModel &)> change;
        int chosenAfter;
        QString said;
    } cases[] = {
        {"the chosen person leaves", "", [](ParticipantListModel &m) { ParticipantRowEdits::remove(m, 44); }, 0,
         cleoLeft},
        {"a whole list without them", "", [&](ParticipantListModel &m) { writeList(m, withoutCleo); }, 0, cleoLeft},
        {"a whole list written again", "", [](ParticipantListModel &m) { writeList(m, fixtureParticipants()); }, 44, ""},
        {"the chosen person mutes with Unmuted checked", "unmuted_cb",
         [&](ParticipantListModel &m) { ParticipantRowEdits::put(m, mutedCleo); }, 0, ""},
        {"the person on the row above leaves", "", [](ParticipantListModel &m) { ParticipantRowEdits::remove(m, 43); },
         44, ""},
        {"the person on the row below leaves", "", [](ParticipantListModel &m) { ParticipantRowEdits::remove(m, 45); },
         44, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ParticipantModel model;
        fillParticipants(model);
        ParticipantsSelectionDialog dialog;
        dialog.setParticipantsModel(&model);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        if (*c.box) dialog.findChild<QCheckBox *>(QLatin1String(c.box))->setChecked(true);
        selectParticipantRow(&dialog, 44); // Cleo
        ASSERT_EQ(chosenUser(&dialog), 44);
        c.change(model);
        QCoreApplication::sendPostedEvents(&dialog, QEvent::MetaCall); // the look at whether the change is done
        EXPECT_EQ(chosenUser(&dialog), c.chosenAfter);
        EXPECT_EQ(participantList(&dialog)->selectionModel()->selectedRows().size(), c.chosenAfter ? 1 : 0);
        auto *said = dialog.findChild<QLabel *>("chosenLeft_label");
        EXPECT_EQ(said->isVisible() ? said->text() : QString(), c.said);
        EXPECT_EQ(participantList(&dialog)->accessibleDescription(), c.said);
        QTest::keyClick(participantList(&dialog), Qt::Key_Return);
        EXPECT_EQ(finished.count(), c.chosenAfter ? 1 : 0) << "Return with nobody chosen does nothing";
        if (!c.chosenAfter) {
            if (!c.said.isEmpty()) {
                selectParticipantRow(&dialog, 42); // choosing someone else: the sentence goes
                EXPECT_FALSE(said->isVisible());
                participantList(&dialog)->selectionModel()->clear();
            }
            pressConfirm(&dialog);
            ASSERT_EQ(finished.count(), 1);
        }
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.chosenAfter) << "Confirm gives nobody the operator did not choose";
    }
}

// An accessibility client (a screen reader) read every cell of a shown picker, with a participant chosen, and for
// each of the two ways it meets the table (through the platform's bridge and as a client in this process): a search,
// clearing it, and people who join and leave reach the client's table, the chosen participant stays chosen, and the
// client reading the table again reads the meeting as it is.
TEST(ParticipantsPickerAccessibility, AReaderThatReadEveryCellFollowsSearchesJoinsAndLeaves) {
    for (const bool bridge : {true, false}) {
        SCOPED_TRACE(bridge ? "platform bridge" : "client in this process");
        ParticipantModel model;
        std::vector<KRCSDK::MeetingParticipant> meeting;
        for (int i = 0; i < 20; ++i) // even numbers: each newcomer's name falls between two of them
            meeting.push_back(participant(QStringLiteral("Person %1").arg(2 * i, 4, 10, QLatin1Char('0')), 1000 + i));
        writeList(model, meeting);
        ParticipantsSelectionDialog dialog;
        dialog.setParticipantsModel(&model);
        dialog.show();
        QAccessible::setActive(bridge);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(participantList(&dialog));
        ASSERT_NE(table, nullptr);
        QAccessibleTableInterface *cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        ASSERT_EQ(cells->rowCount(), 20);
        selectParticipantRow(&dialog, 1017);
        for (int r = 0; r < cells->rowCount(); ++r)
            for (int c = 0; c < cells->columnCount(); ++c)
                if (QAccessibleInterface *cell = cells->cellAt(r, c)) cell->text(QAccessible::Name);

        auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
        search->setText(QStringLiteral("7")); // ids 1007 and 1017
        EXPECT_EQ(cells->rowCount(), 2);
        search->clear();
        EXPECT_EQ(cells->rowCount(), 20);
        for (int i = 0; i < 5; ++i) {
            ParticipantRowEdits::put(
                model, participant(QStringLiteral("Person %1").arg(4 * i + 1, 4, 10, QLatin1Char('0')), 2000 + i));
            EXPECT_EQ(cells->rowCount(), 21);
            ParticipantRowEdits::remove(model, 2000 + i);
            EXPECT_EQ(cells->rowCount(), 20);
        }
        EXPECT_EQ(chosenUser(&dialog), 1017) << "the chosen participant stays chosen";
        ParticipantRowEdits::put(model, participant(QStringLiteral("Person 0001"), 3000));
        ParticipantRowEdits::remove(model, 1019);
        ASSERT_EQ(cells->rowCount(), 20);
        QStringList readAgain, meetingNow;
        for (int r = 0; r < cells->rowCount(); ++r) {
            readAgain << cells->cellAt(r, ParticipantColumns::Name)->text(QAccessible::Name);
            meetingNow << model.index(r, ParticipantColumns::Name).data().toString();
        }
        EXPECT_EQ(readAgain, meetingNow);
        EXPECT_EQ(readAgain.at(1), "Person 0001");
        QAccessible::setActive(false);
    }
}

// What the desktop's bridge was told of focus and selection in the picker's list, while the recorder is installed.
struct ToldFocus {
    ToldFocus() { previous = QAccessible::installUpdateHandler(&ToldFocus::record); }
    ~ToldFocus() {
        QAccessible::installUpdateHandler(previous);
        told().clear();
    }
    ToldFocus(const ToldFocus &) = delete;
    ToldFocus &operator=(const ToldFocus &) = delete;
    static QStringList &told() {
        static QStringList events;
        return events;
    }
    static void record(QAccessibleEvent *event) {
        const bool inList = qobject_cast<QTableView *>(event->object()) != nullptr;
        if (!inList) return;
        switch (event->type()) {
        case QAccessible::Focus:
            told() << QStringLiteral("focus %1").arg(event->child());
            break;
        case QAccessible::Selection:
        case QAccessible::SelectionAdd:
        case QAccessible::SelectionRemove:
        case QAccessible::SelectionWithin:
            told() << QStringLiteral("selection %1").arg(event->child());
            break;
        default:
            break;
        }
    }
    QAccessible::UpdateHandler previous = nullptr;
};

// With a bridge on (a screen reader): a closed picker tells nothing of its list as people join and leave, also after
// the operator moved in it; open with the keys in the search, a current row the rows move is not told as a focus.
TEST(ParticipantsPickerAccessibility, AClosedPickerTellsNothing) {
    // Widgets tell a bridge only while one is on: the offscreen platform has none; the screen-reader tests run this on
    // an X screen, where the bridge turns on once it reached the session's accessibility bus.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        GTEST_SKIP() << "no accessibility bridge on the platform " << QGuiApplication::platformName().toStdString();
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "Confirm" : "Cancel");
        ParticipantModel model;
        fillParticipants(model);
        ParticipantsSelectionDialog dialog;
        dialog.setParticipantsModel(&model);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QTableView *list = participantList(&dialog);
        list->setFocus(Qt::TabFocusReason);
        selectParticipantRow(&dialog, 44);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(chosenUser(&dialog), 44);
        if (confirm)
            pressConfirm(&dialog);
        else
            pressCancel(&dialog);
        ASSERT_FALSE(dialog.isVisible());
        {
            const ToldFocus recorder;
            for (int i = 0; i < 5; ++i) {
                addParticipant(model, QStringLiteral("Aaron %1").arg(i), 900 + i); // ahead of everyone
                ParticipantRowEdits::remove(model, 900 + i);
            }
            ParticipantRowEdits::remove(model, 42);  // a row ahead of the chosen one goes
            writeList(model, fixtureParticipants()); // the whole list written again
            QApplication::processEvents();
            EXPECT_EQ(ToldFocus::told(), QStringList()) << "closed";
        }
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_EQ(chosenUser(&dialog), 44);
        {
            const ToldFocus recorder;
            addParticipant(model, QStringLiteral("Aaron"), 999);
            ParticipantRowEdits::remove(model, 999);
            QApplication::processEvents();
            EXPECT_FALSE(ToldFocus::told().join('|').contains(QLatin1String("focus")))
                << ToldFocus::told().join('|').toStdString();
        }
        pressCancel(&dialog);
    }
}

// A picker the operator moved in and closed (by Cancel and by Confirm) has no focused cell in its list while people
// join and leave (a reader would be sent to it), and opens again with the same person chosen.
TEST(ParticipantsPickerAccessibility, AClosedPickerHasNoFocusedCellAndKeepsTheChoice) {
    QAccessible::setActive(true);
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "Confirm" : "Cancel");
        ParticipantModel model;
        fillParticipants(model);
        ParticipantsSelectionDialog dialog;
        dialog.setParticipantsModel(&model);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QTableView *list = participantList(&dialog);
        list->setFocus(Qt::TabFocusReason);
        selectParticipantRow(&dialog, 44);
        ASSERT_EQ(chosenUser(&dialog), 44);
        QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(list)->tableInterface();
        ASSERT_NE(cells, nullptr);
        if (confirm)
            pressConfirm(&dialog);
        else
            pressCancel(&dialog);
        ASSERT_FALSE(dialog.isVisible());
        for (int i = 0; i < 5; ++i) {
            addParticipant(model, QStringLiteral("Aaron %1").arg(i), 900 + i); // ahead of everyone
            ParticipantRowEdits::remove(model, 900 + i);
        }
        ParticipantRowEdits::remove(model, 42); // a row ahead of the chosen one goes
        QApplication::processEvents();
        for (int r = 0; r < cells->rowCount(); ++r)
            for (int c = 0; c < cells->columnCount(); ++c)
                EXPECT_FALSE(cells->cellAt(r, c)->state().focused) << r << "," << c;
        dialog.show();
        EXPECT_EQ(chosenUser(&dialog), 44) << "opened again";
        addParticipant(model, QStringLiteral("Aaron"), 999);
        EXPECT_EQ(chosenUser(&dialog), 44);
        pressCancel(&dialog);
    }
    QAccessible::setActive(false);
}

} // namespace
