// The NDI output table as the operator uses it: its cells' widgets (boxes, buttons, labels) and the exact
// assign_channel each choice sends, the participant picker, the marker of automatic assignment, what the rows show of
// the room, and that drawing the room's state sends nothing back and keeps the rows' widgets.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "HWIOTableReader.h"
#include "KRCSDKError.h"
#include "NDISourceFixture.h"
#include "NDITableDriver.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/OutputTableCells.h"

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
    ParticipantModel model;
    KRNDITableWidget table;
    QSignalSpy spy{&table, &KRNDITableWidget::assign_channel};
};

TEST_F(NDITable, StartsWithTwelveOffRowsAndOffersTheSevenChoices) {
    ASSERT_EQ(table.rowCount(), 12);
    ASSERT_EQ(table.columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < 4; ++c)
        headers << table.horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"Status", "Content", "Selection", ""})) << "the marker's column is untitled";
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NE(contentBox(&table, r), nullptr);
        EXPECT_EQ(content(&table, r), "Off");
        EXPECT_EQ(table.cellWidget(r, NDIOutputsModel::StatusColumn), nullptr) << "no status until a refresh";
        EXPECT_EQ(table.cellWidget(r, NDIOutputsModel::SelectionColumn), nullptr);
        EXPECT_EQ(table.cellWidget(r, NDIOutputsModel::AutoAssignColumn), nullptr);
        EXPECT_EQ(contentBox(&table, r)->property("sourceIndex").toInt(), r + 1);
    }
    // A status refresh gives every row an empty status cell; the next one, and a redraw of the rows, keep those cells
    // (a refresh that changes nothing rebuilds nothing).
    table.updateAllChannelStatus();
    QList<QPointer<QWidget>> cells;
    for (int r = 0; r < 12; ++r) {
        ASSERT_NE(statusLabel(&table, r), nullptr) << r;
        EXPECT_EQ(status(&table, r), "") << r;
        cells << table.cellWidget(r, NDIOutputsModel::StatusColumn);
    }
    table.updateAllChannelStatus();
    table.processNDIPinnedSources({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(table.cellWidget(r, NDIOutputsModel::StatusColumn), cells[r].data()) << r;
        EXPECT_EQ(status(&table, r), "") << r;
    }
    EXPECT_EQ(spy.count(), 0);
}

// Each widget the rows take, as the application's style sheet and the control system's reads expect it: the content
// box's items, icons, tooltips and the row's assignment in its properties; each selection box's items and "role";
// the participant button's text and style properties.
TEST_F(NDITable, EveryRowWidgetCarriesItsItemsPropertiesAndRole) {
    QComboBox *box = contentBox(&table, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->iconSize(), QSize(16, 16));
    const struct {
        const char *text;
        bool icon;
        bool meetingOnly;
    } items[] = {{"Off", false, false},           {"Participant", true, true},  {"Gallery View", true, true},
                 {"Active Speaker", true, false}, {"Screenshare", true, false}, {"Spotlight", true, false},
                 {"Pin Group", true, true}};
    ASSERT_EQ(box->count(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box->itemText(i), QLatin1String(items[i].text));
        EXPECT_EQ(!box->itemIcon(i).isNull(), items[i].icon);
        EXPECT_EQ(box->itemData(i, Qt::ToolTipRole).toString(),
                  items[i].meetingOnly ? QStringLiteral("Only available in meeting") : QString());
    }

    const struct {
        int choice;
        const char *role; // "" for the participant button, nullptr for no widget
        int items;
        const char *last;
        int sourceType, sourceTypeIndex;
    } cases[] = {
        {KRNDITableWidget::NDI_PARTICIPANT, "", 0, nullptr, 2, 0},
        {KRNDITableWidget::NDI_GALLERY_VIEW, "galleryPage", 100, "Gallery Page 100", 6, 1},
        {KRNDITableWidget::NDI_ACTIVE_SPEAKER, nullptr, 0, nullptr, 1, 0},
        {KRNDITableWidget::NDI_SCREENSHARE, "activeScreenshare", 12, "Screenshare 12", 3, 1},
        {KRNDITableWidget::NDI_SPOTLIGHT, nullptr, 0, nullptr, 5, 1},
        {KRNDITableWidget::NDI_PIN_GROUP, "pinGroup", 4, "PinGroup 4", 4, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        ASSERT_TRUE(chooseContent(&table, 2, c.choice));
        QComboBox *content = contentBox(&table, 2);
        EXPECT_EQ(content->property("sourceIndex").toInt(), 3);
        EXPECT_EQ(content->property("sourceType").toInt(), c.sourceType) << "the source type, not the box's index";
        EXPECT_EQ(content->property("sourceID").toInt(), 0);
        EXPECT_EQ(content->property("sourceTypeIndex").toInt(), c.sourceTypeIndex);
        QWidget *cell = table.cellWidget(2, NDIOutputsModel::SelectionColumn);
        if (!c.role) {
            EXPECT_EQ(cell, nullptr);
        } else if (!*c.role) {
            QPushButton *button = participantButton(&table, 2);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "Select Participant");
            EXPECT_EQ(button->property("style_sentiment").toString(), "neutral");
            EXPECT_EQ(button->property("style_variant").toString(), "secondary");
        } else {
            QComboBox *selection = selectionBox(&table, 2);
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->property("role").toString(), QLatin1String(c.role));
            ASSERT_EQ(selection->count(), c.items);
            EXPECT_EQ(selection->itemText(c.items - 1), QLatin1String(c.last));
            EXPECT_EQ(selection->currentIndex(), 0) << "the lowest free number";
        }
        ASSERT_TRUE(chooseContent(&table, 2, KRNDITableWidget::NDI_OFF));
        EXPECT_EQ(table.cellWidget(2, NDIOutputsModel::SelectionColumn), nullptr);
    }
}

TEST_F(NDITable, AClickOnAContentBoxOpensItsChoicesAndAPressOnAParticipantButtonThePicker) {
    QComboBox *box = contentBox(&table, 3);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->view()->isVisible()) << "the choices open at once";
    box->hidePopup();
    EXPECT_EQ(spy.count(), 0) << "opening a box sends nothing";
    box->setCurrentIndex(KRNDITableWidget::NDI_PARTICIPANT);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(contentBox(&table, 3), box) << "the content box is kept";
    QPushButton *button = participantButton(&table, 3);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(table.findChild<ParticipantsSelectionDialog *>()->isVisible());
    EXPECT_EQ(
        table.findChild<ParticipantsSelectionDialog *>()->property("rowForClickedParticipantSelectionButton").toInt(),
        3);
    pressCancel(table.findChild<ParticipantsSelectionDialog *>());
    // An Off row has nothing in its selection cell.
    EXPECT_EQ(table.cellWidget(4, NDIOutputsModel::SelectionColumn), nullptr);
    EXPECT_FALSE(clickParticipant(&table, 4));
    EXPECT_FALSE(table.findChild<ParticipantsSelectionDialog *>()->isVisible());
}

// The table keeps its picker between openings: each opening lists the meeting as it is then, whoever joined or left
// while it was closed, and picks from that list.
TEST_F(NDITable, ThePickerListsWhoJoinedAndLeftWhileItWasClosed) {
    ASSERT_TRUE(chooseContent(&table, 1, KRNDITableWidget::NDI_PARTICIPANT));
    ParticipantsSelectionDialog *dialog = table.findChild<ParticipantsSelectionDialog *>();
    const auto listed = [&] { return listedNames(dialog); };
    clickParticipant(&table, 1);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(listed(), (QStringList{"Ada", "Ben", "Cleo", "Dan.Q (7)"}));
    pressCancel(dialog);

    addParticipant(model, QStringLiteral("Eve"), 46);
    ParticipantRowEdits::remove(model, 42); // Ada leaves
    clickParticipant(&table, 1);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(listed(), (QStringList{"Ben", "Cleo", "Dan.Q (7)", "Eve"}));
    EXPECT_EQ(dialog->findChild<QLabel *>("participantCount_label")->text(), "4 participants in meeting");
    EXPECT_FALSE(listedHeaders(dialog).contains("Id")) << "no id column";
    spy.clear();
    selectParticipantRow(dialog, 46);
    pressConfirm(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(46, 2, 2, 0, 0, true, 2, 2));
}

// The pickers the NDI and HWIO tables keep follow the meeting while closed, not only when they open again: while one
// is hidden its rows and its count move with whoever joins and leaves (above the chosen one too), and it reopens with
// its search, its check boxes and its chosen participant as they were.
TEST(KeptPicker, FollowsTheMeetingWhileClosedAndReopensAsItWasLeft) {
    for (const bool hardware : {false, true}) {
        SCOPED_TRACE(hardware ? "HWIO" : "NDI");
        ParticipantModel model;
        fillParticipants(model);
        KRNDITableWidget ndi;
        KRHWIOTableWidget hwio;
        ndi.setParticipants_model(&model);
        hwio.setParticipants_model(&model);
        ParticipantsSelectionDialog *dialog =
            hardware ? hwiofx::pickerOf(hwio) : ndi.findChild<ParticipantsSelectionDialog *>();
        ASSERT_NE(dialog, nullptr);
        QTableView *list = participantList(dialog);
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
        ParticipantRowEdits::remove(model, 42); // Ada leaves, from above Cleo
        EXPECT_EQ(shown(), (QStringList{"Abe", "Cleo", "Zed"})) << "closed";
        QCoreApplication::processEvents();
        EXPECT_EQ(count->text(), "1 of 4 participants shown") << "closed: the footer is left as it was";
        // Closed, the list has no current row for a screen reader to be sent to; the choice is kept for the reopening.
        EXPECT_FALSE(list->currentIndex().isValid()) << "closed";

        dialog->open();
        EXPECT_EQ(search->text(), "e");
        EXPECT_TRUE(videoOn->isChecked());
        EXPECT_FALSE(videoOff->isEnabled());
        EXPECT_EQ(shown(), (QStringList{"Abe", "Cleo", "Zed"}));
        EXPECT_EQ(count->text(), "3 of 6 participants shown");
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
        {1, {0, 2, 3, 0, 0, true, 2, 2}, "Select Participant", 2},
        {2, {0, 6, 3, 0, 1, true, 2, 2}, "Gallery Page 1", 6},
        {3, {0, 1, 3, 0, 0, true, 2, 2}, "", 1},
        {4, {0, 3, 3, 0, 1, true, 2, 2}, "Screenshare 1", 3},
        {5, {0, 5, 3, 0, 1, true, 2, 2}, "", 5},
        {6, {0, 4, 3, 0, 1, true, 2, 2}, "PinGroup 1", 4},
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
        EXPECT_EQ(table.getChannelSelectionString(2),
                  c.choice == KRNDITableWidget::NDI_PARTICIPANT ? QString() : QLatin1String(c.selection))
            << "a participant's button is no selection box";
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
    EXPECT_EQ(table.cellWidget(4, NDIOutputsModel::SelectionColumn), nullptr);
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
    QComboBox *pages = selectionBox(&table, 1);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 100);
    EXPECT_EQ(pages->property("role").toString(), "galleryPage");
    EXPECT_EQ(pages->currentIndex(), 1);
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
    EXPECT_EQ(selectionBox(&table, 1), pages) << "the same box";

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
    ParticipantsSelectionDialog *dialog = table.findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(dialog->isVisible());
    selectParticipantRow(dialog, 44);
    pressConfirm(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(44, 2, 2, 0, 0, true, 2, 2));
    EXPECT_EQ(selection(&table, 1), "Cleo");
    EXPECT_EQ(sourceId(&table, 1), 44);
    EXPECT_TRUE(table.outputsModel()->index(1, 0).data(NDIOutputsModel::ByHandRole).toBool());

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
    EXPECT_FALSE(clickParticipant(&table, 5));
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
    const auto marked = [&](int row) { return ndidriver::marked(&table, row); };
    EXPECT_TRUE(marked(1));
    // The marker sits in its own column, with its tooltip; the participant's button keeps its own.
    auto *mark = qobject_cast<QLabel *>(table.cellWidget(1, NDIOutputsModel::AutoAssignColumn));
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->pixmap().isNull());
    EXPECT_EQ(mark->toolTip(), "Waiting for next available participant for automatic assignment");
    EXPECT_TRUE(participantButton(&table, 1)->toolTip().isEmpty());
    EXPECT_FALSE(marked(3));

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
    EXPECT_FALSE(table.outputsModel()->index(1, 0).data(NDIOutputsModel::ByHandRole).toBool());

    // The operator's pick in the picker lets automatic assignment look again, also when the picker is closed
    // without one (which sends nothing).
    spy.clear();
    clickParticipant(&table, 5);
    pressCancel(table.findChild<ParticipantsSelectionDialog *>());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(refresh.count(), 1);

    table.clearNextAutoAssignIcon();
    for (int r = 0; r < 12; ++r)
        EXPECT_FALSE(marked(r));
}

TEST_F(NDITable, DrawsTheMarkerBesideTheParticipantsButton) {
    chooseContent(&table, 0, KRNDITableWidget::NDI_PARTICIPANT);
    table.setAutoAssign_enabled(true);
    table.updateNextAutoAssignIconRow();
    // The marker is drawn at the start of its own column, beside the participant's button, and nowhere once cleared.
    QApplication::processEvents();
    const QRect markCell = table.visualRect(table.model()->index(0, NDIOutputsModel::AutoAssignColumn))
                               .translated(table.viewport()->pos());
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
        selectParticipantRow(table.findChild<ParticipantsSelectionDialog *>(), 60 + row);
        pressConfirm(table.findChild<ParticipantsSelectionDialog *>());
        const QModelIndex button = table.model()->index(row, NDIOutputsModel::SelectionColumn);
        ASSERT_TRUE(selection(&table, row).startsWith(common));
        EXPECT_EQ(participantButton(&table, row)->toolTip(), selection(&table, row));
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
    ParticipantModel participants;
    fillParticipants(participants);
    auto *table = new KRNDITableWidget(&window);
    table->setParticipants_model(&participants);
    table->setGeometry(0, 380, 800, 220);
    table->findChild<ParticipantsSelectionDialog *>()->resize(300, 150);
    window.show();
    ASSERT_TRUE(chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    clickParticipant(table, 0);
    ParticipantsSelectionDialog *dialog = table->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(dialog->isVisible());
    const QRect over(table->mapToGlobal(QPoint(0, 0)), table->size());
    EXPECT_TRUE(over.contains(dialog->frameGeometry().center()))
        << dialog->frameGeometry().center().y() << " outside " << over.top() << ".." << over.bottom();
    pressCancel(dialog);
}

// The wheel over a box never changes the box's choice and nothing is sent; the wheel is left unaccepted, which is what
// lets Qt hand an operator's wheel on to the table and the page that hold the box.
TEST_F(NDITable, TheWheelOverABoxLeavesItsChoice) {
    ASSERT_TRUE(chooseContent(&table, 0, KRNDITableWidget::NDI_SCREENSHARE));
    ASSERT_TRUE(chooseSelection(&table, 0, 3));
    spy.clear();
    for (QComboBox *box : {contentBox(&table, 0), selectionBox(&table, 0)}) {
        SCOPED_TRACE(box->property("role").toString().toStdString());
        const int before = box->currentIndex();
        for (const int delta : {-120, 120, -120}) {
            const QPoint at = box->rect().center();
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            EXPECT_FALSE(wheel.isAccepted());
        }
        EXPECT_EQ(box->currentIndex(), before);
    }
    EXPECT_EQ(spy.count(), 0);
    // A box without the filter would have taken it: the wheel is what the filter keeps away.
    QComboBox plain;
    plain.addItems({"a", "b", "c"});
    plain.setCurrentIndex(1);
    const QPoint at = plain.rect().center();
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plain, &wheel);
    EXPECT_NE(plain.currentIndex(), 1);
}

// What the room reports is drawn into the rows' widgets with their signals blocked: no report, however it changes
// the rows, sends a request or asks for an assignment pass.
TEST_F(NDITable, DrawingTheRoomsStateSendsNothing) {
    QSignalSpy refresh(&table, &KRNDITableWidget::refreshAutoAssigns);
    table.setAutoAssign_enabled(true);
    table.updateContentChoicesForKRConnectionState(KR_IN_MEETING);
    table.processNDIPersistentSourcesEvents({ndiSource(6, 1)});
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = 8;
    usage.ndiSources = {ndiSource(1, 2, 44), ndiSource(2, 6, 0, 3), ndiSource(3, 3, 9, 5), ndiSource(4, 4, 0, 2),
                        ndiSource(5, 5)};
    table.processNDIEvents(usage);
    table.updateAllChannelStatus();
    ASSERT_EQ(table.rowCount(), 8);
    EXPECT_EQ(content(&table, 0), "Participant");
    EXPECT_EQ(selection(&table, 0), "Cleo");
    EXPECT_EQ(sourceId(&table, 0), 44);
    EXPECT_EQ(selection(&table, 1), "Gallery Page 3");
    EXPECT_EQ(selectionBox(&table, 2)->currentIndex(), 4) << "share number 5: the fifth item";
    EXPECT_EQ(sourceId(&table, 2), 9) << "the room's source id of the share";
    EXPECT_EQ(selection(&table, 3), "PinGroup 2");
    EXPECT_EQ(content(&table, 4), "Spotlight");
    EXPECT_EQ(content(&table, 5), "Active Speaker") << "channel 6 from its persistent source";
    EXPECT_EQ(content(&table, 6), "Off");
    const QString active = QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active");
    EXPECT_EQ(status(&table, 0), active);
    EXPECT_EQ(statusLabel(&table, 0)->text(), OutputTableCells::activeStatusText());
    EXPECT_EQ(status(&table, 5), "Ready");
    EXPECT_EQ(statusLabel(&table, 5)->text(), "<span style='color: #686F79; font-size: 16px;'>Ready<span>");
    EXPECT_EQ(status(&table, 6), "");

    // The room's pinned sources change one row; its names and the meeting's end redraw the participant rows.
    table.processNDIPinnedSources({ndiSource(2, 1)});
    EXPECT_EQ(content(&table, 1), "Active Speaker");
    EXPECT_EQ(table.cellWidget(1, NDIOutputsModel::SelectionColumn), nullptr);
    EXPECT_EQ(selection(&table, 0), "Cleo") << "a row the update does not name keeps what it shows";
    ParticipantRowEdits::remove(model, 44);
    table.updateNamesOfAssignedParticipants();
    table.clearInMeetingData();
    EXPECT_EQ(content(&table, 0), "Participant");
    EXPECT_EQ(selection(&table, 0), "Select Participant");
    EXPECT_EQ(sourceId(&table, 0), 0);
    for (int r = 0; r < table.rowCount(); ++r)
        EXPECT_NE(status(&table, r), active) << r;
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(refresh.count(), 0);

    // A refusal is the status's text, read whole in its tooltip; the row shows what the room holds.
    spy.clear();
    table.outputsModel()->chooseContent(3, NDIOutputsModel::Spotlight);
    table.outputsModel()->refuse(3, KRCSDK::KRCSDKErrorNDINotSupported);
    EXPECT_TRUE(status(&table, 2).startsWith("Refused: ")) << status(&table, 2).toStdString();
    EXPECT_EQ(statusToolTip(&table, 2), status(&table, 2));
    EXPECT_EQ(content(&table, 2), "Off") << "what the room holds since the meeting ended";
}

// A room reports its outputs in bursts; each report redraws the rows in the boxes and buttons they have, gives a row a
// new selection widget only where what it shows needs another kind, and keeps the status cells, giving them their new
// texts.
TEST_F(NDITable, ABurstOfRoomReportsKeepsTheRowsWidgets) {
    table.updateContentChoicesForKRConnectionState(KR_IN_MEETING);
    const auto report = [&](int round) {
        KRCSDK::NDIUsageInfo usage;
        usage.isNDIEnabled = true;
        usage.maxNDICount = 4;
        usage.ndiSources = {ndiSource(1, 2, 42 + round % 4), ndiSource(2, 6, 0, 1 + round % 100),
                            ndiSource(3, 3, 0, 1 + round % 12), ndiSource(4, round % 2 ? 1 : 5)};
        table.processNDIEvents(usage);
        table.updateAllChannelStatus();
    };
    report(0);
    QApplication::processEvents();
    QList<QPointer<QWidget>> widgets;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            widgets << table.cellWidget(r, c);
    for (int round = 1; round <= 50; ++round)
        report(round);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            const QPointer<QWidget> &was = widgets[r * 3 + c];
            EXPECT_EQ(table.cellWidget(r, c), was.data());
            EXPECT_EQ(was.isNull(), r == 3 && c == NDIOutputsModel::SelectionColumn)
                << "only the spotlight's and active speaker's row has no selection widget";
        }
    EXPECT_EQ(selection(&table, 0), "Cleo") << "round 50: user 44";
    EXPECT_EQ(selection(&table, 1), "Gallery Page 51");
    EXPECT_EQ(selection(&table, 2), "Screenshare 3");
    EXPECT_EQ(content(&table, 3), "Spotlight");
    EXPECT_EQ(spy.count(), 0);

    // Another kind of selection takes a new widget, and only that row's.
    QPointer<QWidget> gallery = table.cellWidget(1, NDIOutputsModel::SelectionColumn);
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = 4;
    usage.ndiSources = {ndiSource(1, 2, 42), ndiSource(2, 4, 0, 2), ndiSource(3, 3, 0, 3), ndiSource(4, 5)};
    table.processNDIEvents(usage);
    EXPECT_NE(table.cellWidget(1, NDIOutputsModel::SelectionColumn), gallery.data());
    EXPECT_EQ(selectionBox(&table, 1)->property("role").toString(), "pinGroup");
    EXPECT_EQ(table.cellWidget(0, NDIOutputsModel::SelectionColumn), widgets[0 * 3 + 2].data());
    EXPECT_EQ(table.cellWidget(2, NDIOutputsModel::SelectionColumn), widgets[2 * 3 + 2].data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gallery.isNull()) << "the replaced box is gone";
}

// Tab goes through the rows' controls in reading order, whichever order they were made in: each row's content box,
// then its selection box or participant button.
TEST_F(NDITable, TabGoesThroughTheControlsRowByRow) {
    ASSERT_TRUE(chooseContent(&table, 5, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_TRUE(chooseContent(&table, 2, KRNDITableWidget::NDI_GALLERY_VIEW));
    ASSERT_TRUE(chooseContent(&table, 3, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    QList<QWidget *> expected;
    for (int r = 0; r < table.rowCount(); ++r) {
        expected << contentBox(&table, r);
        if (QWidget *selection = table.cellWidget(r, NDIOutputsModel::SelectionColumn)) expected << selection;
    }
    ASSERT_EQ(expected.size(), 14);
    QList<QWidget *> chain;
    QWidget *w = contentBox(&table, 0);
    for (int i = 0; i < 1000 && chain.size() < expected.size(); ++i, w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && expected.contains(w)) chain << w;
    EXPECT_EQ(chain, expected);
    for (QWidget *control : expected)
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
}

} // namespace ndi_table_test
