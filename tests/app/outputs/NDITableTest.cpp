// The NDI output table as the operator uses it: the cells' editors and the exact assign_channel each choice sends,
// the participant picker, the marker of automatic assignment, and what the rows show of it.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "NDITableDriver.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/NDIOutputDelegate.h"
#include "ParticipantModelFixture.h"

namespace ndi_table_test {

using namespace ndidriver;

// assign_channel's arguments: sourceID, type, channel, fromType, sourceTypeIndex, startstop, width, height.
using Assign = std::tuple<int, int, int, int, int, bool, int, int>;

Assign at(const QSignalSpy &spy, int i) {
    const QList<QVariant> &a = spy.at(i);
    return {a[0].toInt(), a[1].toInt(),  a[2].toInt(), a[3].toInt(),
            a[4].toInt(), a[5].toBool(), a[6].toInt(), a[7].toInt()};
}

class NDITable : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(model);
        table.setParticipants_model(&model);
        table.resize(900, 700);
        table.show();
    }
    ParticipantTableModel model;
    KRNDITableWidget table;
    QSignalSpy spy{&table, &KRNDITableWidget::assign_channel};
};

TEST_F(NDITable, StartsWithTwelveOffRowsAndOffersTheSevenChoices) {
    ASSERT_EQ(table.model()->rowCount(), 12);
    ASSERT_EQ(table.model()->columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < 4; ++c)
        headers << table.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Status", "Content", "Selection", ""})) << "the marker's column is untitled";
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(content(&table, r), "Off");
        EXPECT_EQ(status(&table, r), "");
        EXPECT_EQ(selection(&table, r), "");
        EXPECT_TRUE(cell(&table, r, NDIOutputsModel::AutoAssignColumn).data(Qt::DecorationRole).isNull());
        EXPECT_EQ(cell(&table, r, 0).data(NDIOutputsModel::ChannelRole).toInt(), r + 1);
    }
    QComboBox *box = openEditor(&table, 0, NDIOutputsModel::ContentColumn);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 7);
    EXPECT_EQ(box->itemText(6), "Pin Group");
    EXPECT_EQ(box->itemData(1, Qt::ToolTipRole).toString(), "Only available in meeting");
    EXPECT_FALSE(box->itemIcon(4).isNull());
    EXPECT_EQ(box->currentIndex(), 0);
    closeEditor(&table, 0, NDIOutputsModel::ContentColumn);
    EXPECT_EQ(spy.count(), 0) << "opening an editor sends nothing";
}

TEST_F(NDITable, AClickOnACellOpensItsChoicesAndAClickOnAParticipantCellThePicker) {
    const QModelIndex contentCell = cell(&table, 3, NDIOutputsModel::ContentColumn);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(contentCell).center());
    auto *box = qobject_cast<QComboBox *>(table.indexWidget(contentCell));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->view()->isVisible()) << "the choices open at once";
    box->hidePopup();
    box->setCurrentIndex(KRNDITableWidget::NDI_PARTICIPANT);
    ASSERT_EQ(spy.count(), 1);
    const QModelIndex selectionCell = cell(&table, 3, NDIOutputsModel::SelectionColumn);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(selectionCell).center());
    EXPECT_TRUE(table.participantsDialog()->isVisible());
    EXPECT_EQ(table.indexWidget(selectionCell), nullptr) << "a participant cell has no box";
    pressCancel(table.participantsDialog());
    // An Off row's empty selection cell opens nothing.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(cell(&table, 4, NDIOutputsModel::SelectionColumn)).center());
    EXPECT_FALSE(table.participantsDialog()->isVisible());
    EXPECT_EQ(table.indexWidget(cell(&table, 4, NDIOutputsModel::SelectionColumn)), nullptr);
}

// The table keeps its picker between openings: each opening lists the meeting as it is then, whoever joined or left
// while it was closed, and picks from that list.
TEST_F(NDITable, ThePickerListsWhoJoinedAndLeftWhileItWasClosed) {
    ASSERT_TRUE(chooseContent(&table, 1, KRNDITableWidget::NDI_PARTICIPANT));
    ParticipantsSelectionDialog *dialog = table.participantsDialog();
    const auto listed = [&] {
        QStringList names;
        for (int r = 0; r < dialog->proxyModel()->rowCount(); ++r)
            names << dialog->proxyModel()->index(r, 0).data().toString();
        return names;
    };
    clickParticipant(&table, 1);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(listed(), (QStringList{"Ada", "Ben", "Cleo", "Dan.Q (7)"}));
    pressCancel(dialog);

    addParticipant(model, QStringLiteral("Eve"), 46);
    model.remove(42); // Ada leaves
    clickParticipant(&table, 1);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(listed(), (QStringList{"Ben", "Cleo", "Dan.Q (7)", "Eve"}));
    EXPECT_EQ(dialog->findChild<QLabel *>("participantCount_label")->text(), "4 participants in meeting");
    EXPECT_EQ(dialog->tableView()->model()->headerData(1, Qt::Horizontal).toString(), "Role") << "no id column";
    spy.clear();
    selectParticipantRow(dialog, 46);
    pressConfirm(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(46, 2, 2, 0, 0, true, 2, 2));
}

// The pickers the NDI and HWIO tables keep follow the meeting while closed, not only when they open again: while one
// is hidden its rows, its count and its chosen participant move with whoever joins and leaves (above the chosen one
// too), and it reopens with its search and check boxes as they were.
TEST(KeptPicker, FollowsTheMeetingWhileClosedAndReopensAsItWasLeft) {
    for (const bool hardware : {false, true}) {
        SCOPED_TRACE(hardware ? "HWIO" : "NDI");
        ParticipantTableModel model;
        fillParticipants(model);
        KRNDITableWidget ndi;
        KRHWIOTableWidget hwio;
        ndi.setParticipants_model(&model);
        hwio.setParticipants_model(&model);
        ParticipantsSelectionDialog *dialog = hardware ? hwio.participantsDialog() : ndi.participantsDialog();
        ASSERT_NE(dialog, nullptr);
        QTableView *list = dialog->tableView();
        auto *search = dialog->findChild<QLineEdit *>("search_lineEdit");
        auto *videoOn = dialog->findChild<QCheckBox *>("videoon_cb");
        auto *videoOff = dialog->findChild<QCheckBox *>("videooff_cb");
        auto *count = dialog->findChild<QLabel *>("participantCount_label");
        const auto shown = [&] {
            QStringList names;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                names << list->model()->index(r, 0).data().toString();
            return names;
        };
        const auto chosen = [&] {
            const QModelIndex current = list->currentIndex();
            if (!current.isValid() || !list->selectionModel()->isRowSelected(current.row())) return QString();
            return current.siblingAtColumn(0).data().toString();
        };
        dialog->open();
        search->setText(QStringLiteral("e"));
        videoOn->setChecked(true);
        selectParticipantRow(dialog, 44);
        ASSERT_EQ(shown(), (QStringList{"Cleo"}));
        ASSERT_EQ(chosen(), "Cleo");
        pressCancel(dialog);
        ASSERT_FALSE(dialog->isVisible());

        addParticipant(model, QStringLiteral("Abe"), 50); // above Cleo
        addParticipant(model, QStringLiteral("Bea"), 51, QStringLiteral("Guest"), QStringLiteral("Unmuted"),
                       QStringLiteral("Off")); // hidden by Video On
        addParticipant(model, QStringLiteral("Zed"), 52);
        model.remove(42); // Ada leaves, from above Cleo
        EXPECT_EQ(shown(), (QStringList{"Abe", "Cleo", "Zed"})) << "closed";
        EXPECT_EQ(count->text(), "6 participants in meeting") << "closed";
        EXPECT_EQ(chosen(), "Cleo") << "closed";

        dialog->open();
        EXPECT_EQ(search->text(), "e");
        EXPECT_TRUE(videoOn->isChecked());
        EXPECT_FALSE(videoOff->isEnabled());
        EXPECT_EQ(shown(), (QStringList{"Abe", "Cleo", "Zed"}));
        EXPECT_EQ(count->text(), "6 participants in meeting");
        EXPECT_EQ(chosen(), "Cleo");
        QSignalSpy finished(dialog, &QDialog::finished);
        pressConfirm(dialog);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), 44);
    }
}

TEST_F(NDITable, EachContentChoiceSendsItsAssignmentAndShowsItAsAsked) {
    struct Case {
        int choice;
        Assign sent;
        const char *selection;
        int sourceType;
    };
    const Case cases[] = {
        {1, {0, 2, 3, 0, 0, true, 2, 2}, "Select Participant", 2}, {2, {0, 6, 3, 0, 1, true, 2, 2}, "Gallery Page 1", 6},
        {3, {0, 1, 3, 0, 0, true, 2, 2}, "", 1},                   {4, {0, 3, 3, 0, 1, true, 2, 2}, "Screenshare 1", 3},
        {5, {0, 5, 3, 0, 1, true, 2, 2}, "", 5},                   {6, {0, 4, 3, 0, 1, true, 2, 2}, "PinGroup 1", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        ASSERT_TRUE(chooseContent(&table, 2, KRNDITableWidget::NDI_OFF)); // back to Off between cases
        spy.clear();
        ASSERT_TRUE(chooseContent(&table, 2, c.choice));
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(at(spy, 0), c.sent);
        EXPECT_EQ(content(&table, 2), NDIOutputsModel::choiceText(c.choice));
        EXPECT_EQ(selection(&table, 2), QLatin1String(c.selection));
        EXPECT_EQ(status(&table, 2), QStringLiteral("Assigning\u2026")) << "shown as asked until the room answers";
        EXPECT_EQ(table.getChannelSourceType(2), c.sourceType);
        EXPECT_EQ(table.indexWidget(cell(&table, 2, NDIOutputsModel::ContentColumn)), nullptr)
            << "the choice closes the editor";
    }
}

TEST_F(NDITable, TurningOffRemovesExactlyTheSourceTheRowCarried) {
    chooseContent(&table, 4, KRNDITableWidget::NDI_SPOTLIGHT);
    spy.clear();
    chooseContent(&table, 4, KRNDITableWidget::NDI_OFF);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(0, 5, 5, 0, 1, false, 2, 2));
    EXPECT_EQ(content(&table, 4), "Off");
    EXPECT_EQ(selection(&table, 4), "");
    EXPECT_EQ(table.getChannelSourceType(4), 0);
    // An Off row turned Off again sends nothing.
    spy.clear();
    chooseContent(&table, 5, KRNDITableWidget::NDI_OFF);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NDITable, SelectionBoxesTakeTheLowestFreeNumberAndResendWithTheGridSize) {
    chooseContent(&table, 0, KRNDITableWidget::NDI_GALLERY_VIEW);
    chooseContent(&table, 1, KRNDITableWidget::NDI_GALLERY_VIEW);
    EXPECT_EQ(selection(&table, 0), "Gallery Page 1");
    EXPECT_EQ(selection(&table, 1), "Gallery Page 2");
    QComboBox *pages = openEditor(&table, 1, NDIOutputsModel::SelectionColumn);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 100);
    EXPECT_EQ(pages->property("role").toString(), "galleryPage");
    EXPECT_EQ(pages->currentIndex(), 1);
    closeEditor(&table, 1, NDIOutputsModel::SelectionColumn);
    spy.clear();
    table.setGalleryGridSize(3, 4);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(at(spy, 0), Assign(0, 6, 1, 0, 1, true, 4, 3));
    EXPECT_EQ(at(spy, 1), Assign(0, 6, 2, 0, 2, true, 4, 3));

    // The operator picks another page: sent with the grid size.
    spy.clear();
    ASSERT_TRUE(chooseSelection(&table, 1, 6));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(0, 6, 2, 0, 7, true, 4, 3));
    EXPECT_EQ(selection(&table, 1), "Gallery Page 7");

    // Every pin group taken: the fifth row shares number 1.
    for (int r = 3; r < 8; ++r)
        chooseContent(&table, r, KRNDITableWidget::NDI_PIN_GROUP);
    EXPECT_EQ(selection(&table, 6), "PinGroup 4");
    EXPECT_EQ(selection(&table, 7), "PinGroup 1");
    EXPECT_FALSE(chooseSelection(&table, 8, 0)) << "an Off row has no selection box";
}

TEST_F(NDITable, ParticipantPickedInTheDialogIsSentAndNamed) {
    chooseContent(&table, 1, KRNDITableWidget::NDI_PARTICIPANT);
    spy.clear();
    clickParticipant(&table, 1);
    ParticipantsSelectionDialog *dialog = table.participantsDialog();
    ASSERT_TRUE(dialog->isVisible());
    selectParticipantRow(dialog, 44);
    pressConfirm(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(44, 2, 2, 0, 0, true, 2, 2));
    EXPECT_EQ(selection(&table, 1), "Cleo");
    EXPECT_EQ(sourceId(&table, 1), 44);
    EXPECT_TRUE(cell(&table, 1, 0).data(NDIOutputsModel::ByHandRole).toBool());

    // Cancelling changes nothing.
    spy.clear();
    clickParticipant(&table, 1);
    pressCancel(dialog);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(selection(&table, 1), "Cleo");

    // Clearing keeps a Participant channel without a participant.
    clickParticipant(&table, 1);
    pressClear(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(0, 2, 2, 0, 0, true, 2, 2));
    EXPECT_EQ(selection(&table, 1), "Select Participant");
    EXPECT_FALSE(dialog->isVisible());

    // Clearing a row without a participant sends nothing; a row that is not on Participant opens no picker.
    spy.clear();
    clickParticipant(&table, 1);
    pressClear(dialog);
    EXPECT_EQ(spy.count(), 0);
    clickParticipant(&table, 5);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(NDITable, AUserIdTheListLacksIsNotAssigned) {
    chooseContent(&table, 0, KRNDITableWidget::NDI_PARTICIPANT);
    spy.clear();
    QList<int> ids{41, 99};
    table.autoAssignUsersToAvailableParticipantsChannels(ids);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(ids, QList<int>{99}) << "the id is used up";
    EXPECT_EQ(selection(&table, 0), "Select Participant");
}

TEST_F(NDITable, AutomaticAssignmentFillsFreeRowsFromTheTopAndMovesTheMarker) {
    table.setAutoAssign_enabled(true);
    QSignalSpy refresh(&table, &KRNDITableWidget::refreshAutoAssigns);
    for (int r : {1, 3, 5})
        chooseContent(&table, r, KRNDITableWidget::NDI_PARTICIPANT);
    EXPECT_EQ(refresh.count(), 3);
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 3);
    const auto marked = [&](int row) { return cell(&table, row, 0).data(NDIOutputsModel::NextAutoAssignRole).toBool(); };
    EXPECT_TRUE(marked(1));
    // The marker sits in its own column, with its tooltip; the participant's cell keeps its own.
    const QModelIndex mark = cell(&table, 1, NDIOutputsModel::AutoAssignColumn);
    EXPECT_FALSE(mark.data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(mark.data(Qt::ToolTipRole).toString(), "Waiting for next available participant for automatic assignment");
    EXPECT_TRUE(cell(&table, 1, NDIOutputsModel::SelectionColumn).data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(cell(&table, 3, NDIOutputsModel::AutoAssignColumn).data(Qt::ToolTipRole).toString().isEmpty());

    QList<int> none;
    table.autoAssignUsersToAvailableParticipantsChannels(none);
    table.updateNextAutoAssignIconRow();
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 3);
    EXPECT_TRUE(marked(1));

    spy.clear();
    refresh.clear();
    QList<int> ids{43, 45};
    table.autoAssignUsersToAvailableParticipantsChannels(ids);
    table.updateNextAutoAssignIconRow();
    EXPECT_TRUE(ids.isEmpty());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(at(spy, 0), Assign(43, 2, 2, 0, 0, true, 2, 2));
    EXPECT_EQ(at(spy, 1), Assign(45, 2, 4, 0, 0, true, 2, 2));
    EXPECT_EQ(refresh.count(), 0) << "an automatic pass never starts another";
    EXPECT_EQ(table.getAssignedUserIDs(), QSet<int>({43, 45}));
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(5));
    EXPECT_FALSE(cell(&table, 1, 0).data(NDIOutputsModel::ByHandRole).toBool());

    // The operator's pick in the picker lets automatic assignment look again, also when the picker is closed
    // without one (which sends nothing).
    spy.clear();
    clickParticipant(&table, 5);
    pressCancel(table.participantsDialog());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(refresh.count(), 1);

    table.clearNextAutoAssignIcon();
    for (int r = 0; r < 12; ++r)
        EXPECT_FALSE(marked(r));
}

TEST_F(NDITable, DrawsAControlInEveryEditableCellAndTheMarker) {
    chooseContent(&table, 0, KRNDITableWidget::NDI_PARTICIPANT);
    table.setAutoAssign_enabled(true);
    table.updateNextAutoAssignIconRow();
    // The marker is drawn at the start of its own column, beside the participant's button, and nowhere once cleared.
    const QRect markCell =
        table.visualRect(cell(&table, 0, NDIOutputsModel::AutoAssignColumn)).translated(table.viewport()->pos());
    const auto drawnAt = [&](const QImage &shot) {
        for (int x = markCell.left(); x < markCell.left() + 20; ++x)
            if (shot.pixelColor(x, markCell.center().y()) != QColor(Qt::white)) return true;
        return false;
    };
    EXPECT_TRUE(drawnAt(table.grab().toImage()));
    table.clearNextAutoAssignIcon();
    EXPECT_FALSE(drawnAt(table.grab().toImage()));
}

// Two long names that start alike on two outputs still look different in buttons too narrow for them (elided in the
// middle, not cut at the end), and each button's tooltip gives its whole name.
TEST_F(NDITable, LongNamesThatStartAlikeLookDifferentAndReadWholeInTheTooltip) {
    const QString common = QStringLiteral("Maximiliane Konstantinopoulou-Wetherington ");
    addParticipant(model, common + QStringLiteral("(Lisbon)"), 60);
    addParticipant(model, common + QStringLiteral("(Oslo)"), 61);
    QList<QImage> drawn;
    for (int row : {0, 1}) {
        chooseContent(&table, row, KRNDITableWidget::NDI_PARTICIPANT);
        clickParticipant(&table, row);
        selectParticipantRow(table.participantsDialog(), 60 + row);
        pressConfirm(table.participantsDialog());
        const QModelIndex button = cell(&table, row, NDIOutputsModel::SelectionColumn);
        ASSERT_TRUE(selection(&table, row).startsWith(common));
        EXPECT_EQ(button.data(Qt::ToolTipRole).toString(), selection(&table, row));
        table.horizontalHeader()->resizeSection(NDIOutputsModel::SelectionColumn, 180);
        QApplication::processEvents();
        ASSERT_TRUE(table.viewport()->rect().contains(table.visualRect(button)));
        drawn << table.viewport()->grab(table.visualRect(button)).toImage();
    }
    EXPECT_NE(drawn.at(0), drawn.at(1)) << "the two people look the same";
}

TEST(NDITablePicker, OpensOverTheTableThatAsksNotOverTheMiddleOfTheWindow) {
    // On the test screen (800 x 600), the table low in the window, as the page's later sections are.
    QWidget window;
    window.setGeometry(0, 0, 800, 600);
    ParticipantTableModel participants;
    fillParticipants(participants);
    auto *table = new KRNDITableWidget(&window);
    table->setParticipants_model(&participants);
    table->setGeometry(0, 380, 800, 220);
    table->participantsDialog()->resize(300, 150);
    window.show();
    ASSERT_TRUE(chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    clickParticipant(table, 0);
    ParticipantsSelectionDialog *dialog = table->participantsDialog();
    ASSERT_TRUE(dialog->isVisible());
    const QRect over(table->mapToGlobal(QPoint(0, 0)), table->size());
    EXPECT_TRUE(over.contains(dialog->frameGeometry().center()))
        << dialog->frameGeometry().center().y() << " outside " << over.top() << ".." << over.bottom();
    pressCancel(dialog);
}

} // namespace ndi_table_test
