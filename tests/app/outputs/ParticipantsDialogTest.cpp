// The participant picker: search and filter check boxes over the page's model, Confirm, Cancel and Clear.

#include <QAccessible>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ParticipantModelFixture.h"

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

    ParticipantTableModel model;
    ParticipantsSelectionDialog dialog;
};

TEST_F(ParticipantsDialog, FormAsTheOperatorSeesIt) {
    EXPECT_EQ(dialog.windowTitle(), "Select participant");
    EXPECT_EQ(dialog.size(), QSize(863, 411));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.findChild<QLineEdit *>("search_lineEdit")->placeholderText(), "Search Participants");
    // Counted as soon as the model is given: a picker opened in a meeting of four says four, not "0".
    EXPECT_EQ(dialog.findChild<QLabel *>("participantCount_label")->text(), "4 participants in meeting");
    for (int c : {1, 2, 9, 11})
        EXPECT_TRUE(dialog.tableView()->isColumnHidden(c)) << c;
    for (int c : {0, 3, 5, 8})
        EXPECT_FALSE(dialog.tableView()->isColumnHidden(c)) << c;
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

// The footer counts the meeting, not the rows a search leaves; each opening starts with an empty search.
TEST_F(ParticipantsDialog, OpensWithAnEmptySearchAndCountsTheMeeting) {
    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    auto *count = dialog.findChild<QLabel *>("participantCount_label");
    dialog.open();
    search->setText(QStringLiteral("aDa"));
    ASSERT_EQ(visibleNames(), QStringList{"Ada"});
    EXPECT_EQ(count->text(), "4 participants in meeting");
    model.remove(42); // Ada
    EXPECT_EQ(count->text(), "3 participants in meeting") << "a leave while filtered";
    pressCancel(&dialog);

    dialog.open();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(visibleNames().size(), 3);
    EXPECT_EQ(count->text(), "3 participants in meeting");
    model.remove(43); // Ben
    model.remove(44); // Cleo
    EXPECT_EQ(count->text(), "1 participant in meeting");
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

} // namespace

namespace {

// An accessibility client (a screen reader) read every cell of a picker of a thousand participants: a search that
// leaves about one in four, then the whole meeting again, each answers at once, and the client's table follows. The
// search reaches the view as one reset of its rows, not a removal per range of rows (each of which walks every cell
// the client read). The bound is far above what the search takes and far below a window that no longer answers.
TEST(ParticipantsPickerAccessibility, ASearchAfterEveryCellWasReadAnswersAtOnce) {
    // The page's twelve columns as an item model: name, id, GUID, role, audio, video, then empty cells.
    QStandardItemModel model(0, 12);
    for (int i = 0; i < 1000; ++i) {
        QList<QStandardItem *> row;
        for (const QString &text : {QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0')),
                                    QString::number(1000 + i), QStringLiteral("GUID-%1").arg(1000 + i),
                                    QStringLiteral("Guest"), QStringLiteral("Unmuted"), QStringLiteral("On")})
            row << new QStandardItem(text);
        model.appendRow(row);
    }
    ParticipantsSelectionDialog dialog;
    dialog.setParticipantsModel(&model);
    dialog.show();
    QAccessible::setActive(true);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog.tableView());
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 1000);
    int read = 0;
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface *cell = cells->cellAt(r, c)) read += !cell->text(QAccessible::Name).isNull();
    EXPECT_GE(read, 1000);

    auto *search = dialog.findChild<QLineEdit *>("search_lineEdit");
    QElapsedTimer clock;
    clock.start();
    search->setText(QStringLiteral("7"));
    const qint64 filtered = clock.elapsed();
    // Every name holding a 7: 1000 - 9^3 of the thousand numbers.
    EXPECT_EQ(dialog.proxyModel()->rowCount(), 271);
    EXPECT_EQ(cells->rowCount(), 271);
    clock.restart();
    search->clear();
    const qint64 whole = clock.elapsed();
    EXPECT_EQ(cells->rowCount(), 1000);
    QAccessible::setActive(false);
    EXPECT_LT(filtered, 5000) << "the search that leaves one in four of the thousand";
    EXPECT_LT(whole, 5000) << "the search cleared";
}

} // namespace
