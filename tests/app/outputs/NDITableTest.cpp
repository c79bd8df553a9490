// The NDI output table: operator choices and the exact assign_channel they send, the participant picker,
// automatic assignment, and the room's usage, pinned and persistent sources drawn without sending anything.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "outputs/KRNDITableWidget.h"
#include "ParticipantModelFixture.h"

namespace {

// assign_channel's arguments: sourceID, type, channel, fromType, sourceTypeIndex, startstop, width, height.
using Assign = std::tuple<int, int, int, int, int, bool, int, int>;

Assign at(const QSignalSpy &spy, int i) {
    const QList<QVariant> &a = spy.at(i);
    return {a[0].toInt(), a[1].toInt(),  a[2].toInt(), a[3].toInt(),
            a[4].toInt(), a[5].toBool(), a[6].toInt(), a[7].toInt()};
}

KRCSDK::NDIPinnedSource source(int channel, int type, int id = 0, int number = 0) {
    KRCSDK::NDIPinnedSource s;
    s.ndiIndex = channel;
    s.type = type;
    s.sourceID = id;
    s.sourceTypeIndex = number;
    return s;
}

QString statusText(const KRNDITableWidget &t, int row) {
    QWidget *cell = t.cellWidget(row, 0);
    if (!cell) return QStringLiteral("<none>");
    const auto *label = cell->findChild<QLabel *>();
    return label ? label->text() : QString();
}

class NDITable : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(model);
        table.setParticipants_model(&model);
        table.show();
    }
    QComboBox *content(int row) { return qobject_cast<QComboBox *>(table.cellWidget(row, 1)); }
    QComboBox *selection(int row) { return qobject_cast<QComboBox *>(table.cellWidget(row, 2)); }
    QPushButton *button(int row) { return qobject_cast<QPushButton *>(table.cellWidget(row, 2)); }

    QStandardItemModel model;
    KRNDITableWidget table;
    QSignalSpy spy{&table, &KRNDITableWidget::assign_channel};
};

TEST_F(NDITable, StartsWithTwelveOffRowsAndEmptyCells) {
    ASSERT_EQ(table.rowCount(), 12);
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "Status");
    EXPECT_EQ(table.horizontalHeaderItem(2)->text(), "Selection");
    for (int r = 0; r < 12; ++r) {
        ASSERT_NE(content(r), nullptr);
        EXPECT_EQ(content(r)->currentText(), "Off");
        EXPECT_EQ(content(r)->property("sourceIndex").toInt(), r + 1);
        EXPECT_EQ(table.cellWidget(r, 0), nullptr);
        EXPECT_EQ(table.cellWidget(r, 2), nullptr);
        EXPECT_EQ(table.cellWidget(r, 3), nullptr);
    }
    EXPECT_EQ(content(0)->itemData(1, Qt::ToolTipRole).toString(), "Only available in meeting");
    EXPECT_FALSE(content(0)->itemIcon(4).isNull());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NDITable, EachContentChoiceSendsItsAssignmentAndPlacesItsSelectionCell) {
    struct Case {
        int index;
        Assign sent;
        const char *selectionRole; // "" none, "button" participant button
        int sourceType;
        int sourceTypeIndex;
    };
    const Case cases[] = {
        {1, {0, 2, 3, 0, 0, true, 2, 2}, "button", 2, 0}, {2, {0, 6, 3, 0, 1, true, 2, 2}, "galleryPage", 6, 1},
        {3, {0, 1, 3, 0, 0, true, 2, 2}, "", 1, 0},       {4, {0, 3, 3, 0, 1, true, 2, 2}, "activeScreenshare", 3, 1},
        {5, {0, 5, 3, 0, 1, true, 2, 2}, "", 5, 1},       {6, {0, 4, 3, 0, 1, true, 2, 2}, "pinGroup", 4, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        content(2)->setCurrentIndex(0); // back to Off between cases
        spy.clear();
        content(2)->setCurrentIndex(c.index);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(at(spy, 0), c.sent);
        const QString role = QLatin1String(c.selectionRole);
        if (role.isEmpty()) {
            EXPECT_EQ(table.cellWidget(2, 2), nullptr);
        } else if (role == "button") {
            ASSERT_NE(button(2), nullptr);
            EXPECT_EQ(button(2)->text(), "Select Participant");
            EXPECT_EQ(button(2)->property("style_variant").toString(), "secondary");
        } else {
            ASSERT_NE(selection(2), nullptr);
            EXPECT_EQ(selection(2)->property("role").toString(), role);
            EXPECT_EQ(selection(2)->currentIndex(), 0);
        }
        EXPECT_EQ(content(2)->property("sourceType").toInt(), c.sourceType);
        EXPECT_EQ(content(2)->property("sourceTypeIndex").toInt(), c.sourceTypeIndex);
    }
}

TEST_F(NDITable, TurningOffRemovesExactlyTheSourceTheRowCarried) {
    content(4)->setCurrentIndex(KRNDITableWidget::NDI_SPOTLIGHT);
    spy.clear();
    content(4)->setCurrentIndex(KRNDITableWidget::NDI_OFF);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(0, 5, 5, 0, 1, false, 2, 2));
    EXPECT_EQ(table.cellWidget(4, 0), nullptr);
    EXPECT_EQ(table.cellWidget(4, 2), nullptr);
    EXPECT_EQ(content(4)->property("sourceType").toInt(), 0);
}

TEST_F(NDITable, SelectionBoxesTakeTheLowestFreeNumberAndResendWithTheGridSize) {
    content(0)->setCurrentIndex(KRNDITableWidget::NDI_GALLERY_VIEW);
    content(1)->setCurrentIndex(KRNDITableWidget::NDI_GALLERY_VIEW);
    EXPECT_EQ(selection(0)->currentText(), "Gallery Page 1");
    EXPECT_EQ(selection(1)->currentText(), "Gallery Page 2");
    EXPECT_EQ(selection(1)->count(), 100);
    spy.clear();
    table.setGalleryGridSize(3, 4);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(at(spy, 0), Assign(0, 6, 1, 0, 1, true, 4, 3));
    EXPECT_EQ(at(spy, 1), Assign(0, 6, 2, 0, 2, true, 4, 3));

    // The operator picks another page: sent with the grid size, properties left to the room's next update.
    spy.clear();
    selection(1)->setCurrentIndex(6);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(0, 6, 2, 0, 7, true, 4, 3));

    // Every pin group taken: the fifth row shares number 1.
    for (int r = 3; r < 8; ++r)
        content(r)->setCurrentIndex(KRNDITableWidget::NDI_PIN_GROUP);
    EXPECT_EQ(selection(6)->currentText(), "PinGroup 4");
    EXPECT_EQ(selection(7)->currentText(), "PinGroup 1");
    EXPECT_EQ(selection(7)->count(), 4);
}

TEST_F(NDITable, ParticipantPickedInTheDialogIsSentAndNamed) {
    content(1)->setCurrentIndex(KRNDITableWidget::NDI_PARTICIPANT);
    spy.clear();
    emit button(1)->pressed();
    ParticipantsSelectionDialog *dialog = table.participantsDialog();
    ASSERT_TRUE(dialog->isVisible());
    selectParticipantRow(dialog, 44);
    pressConfirm(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(44, 2, 2, 0, 0, true, 2, 2));
    EXPECT_EQ(button(1)->text(), "Cleo");
    EXPECT_EQ(content(1)->property("sourceID").toInt(), 44);

    // Cancelling changes nothing.
    spy.clear();
    emit button(1)->pressed();
    pressCancel(dialog);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(button(1)->text(), "Cleo");

    // Clearing keeps a Participant channel without a participant.
    emit button(1)->pressed();
    pressClear(dialog);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(at(spy, 0), Assign(0, 2, 2, 0, 0, true, 2, 2));
    EXPECT_EQ(button(1)->text(), "Select Participant");
    EXPECT_FALSE(dialog->isVisible());

    // Clearing a row without a participant sends nothing.
    spy.clear();
    emit button(1)->pressed();
    pressClear(dialog);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NDITable, AUserIdHeldTwiceOrNotAtAllIsNotAssigned) {
    addParticipant(model, QStringLiteral("Ada again"), 42);
    content(0)->setCurrentIndex(KRNDITableWidget::NDI_PARTICIPANT);
    spy.clear();
    QList<int> ids{42, 99};
    table.autoAssignUsersToAvailableParticipantsChannels(ids);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(ids.isEmpty() || ids == QList<int>{99});
    EXPECT_EQ(button(0)->text(), "Select Participant");
}

TEST_F(NDITable, AutomaticAssignmentFillsFreeRowsFromTheTopAndMovesTheIcon) {
    table.setAutoAssign_enabled(true);
    QSignalSpy refresh(&table, &KRNDITableWidget::refreshAutoAssigns);
    for (int r : {1, 3, 5})
        content(r)->setCurrentIndex(KRNDITableWidget::NDI_PARTICIPANT);
    EXPECT_EQ(refresh.count(), 3);
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 3);
    ASSERT_NE(table.cellWidget(1, 3), nullptr);
    EXPECT_EQ(table.cellWidget(1, 3)->toolTip(), "Waiting for next available participant for automatic assignment");

    QList<int> none;
    table.autoAssignUsersToAvailableParticipantsChannels(none);
    table.updateNextAutoAssignIconRow();
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 3);
    EXPECT_NE(table.cellWidget(1, 3), nullptr);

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
    EXPECT_EQ(table.cellWidget(1, 3), nullptr);
    EXPECT_NE(table.cellWidget(5, 3), nullptr);

    table.clearNextAutoAssignIcon();
    for (int r = 0; r < table.rowCount(); ++r)
        EXPECT_EQ(table.cellWidget(r, 3), nullptr);

    model.removeRows(0, model.rowCount());
    table.updateNamesOfAssignedParticipants();
    EXPECT_EQ(button(1)->text(), "Select Participant");
}

TEST_F(NDITable, UsageInfoSetsRowsCappedAtTwelveAndIgnoresChannelsOutsideThem) {
    table.processNDIEvents(8, {});
    EXPECT_EQ(table.rowCount(), 8);
    table.processNDIEvents(16, {source(14, 1), source(0, 1), source(-3, 1), source(2, 1)});
    EXPECT_EQ(table.rowCount(), 12);
    EXPECT_EQ(table.channelCount(), 12);
    EXPECT_EQ(content(1)->currentText(), "Active Speaker");
    EXPECT_EQ(content(11)->currentText(), "Off");
    EXPECT_EQ(content(11)->property("sourceIndex").toInt(), 12);
    table.processNDIEvents(-5, {});
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NDITable, UsageInfoDrawsLiveThenPersistentThenOffWithoutSending) {
    table.processNDIPersistentSourcesEvents({source(3, 1), source(5, 6, 0, 2)});
    spy.clear();
    table.processNDIEvents(8, {source(3, 0), source(1, 2, 44), source(4, 3, 77, 5), source(2, 7)});
    table.updateAllChannelStatus();
    EXPECT_EQ(spy.count(), 0);

    EXPECT_EQ(content(0)->currentText(), "Participant");
    EXPECT_EQ(button(0)->text(), "Cleo");
    EXPECT_EQ(content(0)->property("sourceID").toInt(), 44);
    EXPECT_EQ(content(1)->currentIndex(), -1) << "a type outside 0..6 shows no choice";
    EXPECT_EQ(content(2)->currentText(), "Active Speaker") << "persistent fallback of an empty live source";
    EXPECT_EQ(content(3)->currentText(), "Screenshare");
    EXPECT_EQ(selection(3)->currentText(), "Screenshare 5");
    EXPECT_EQ(content(3)->property("sourceID").toInt(), 77);
    EXPECT_EQ(content(4)->currentText(), "Gallery View") << "unmentioned channel drawn from its persistent source";
    EXPECT_EQ(selection(4)->currentText(), "Gallery Page 2");
    EXPECT_EQ(content(5)->currentText(), "Off");

    const QString active = QStringLiteral("<span style='color: #268543; font-size: 16px;'>") + QChar(0x25CF) +
                           QChar(0xFE0E) + QStringLiteral(" Active<span>");
    EXPECT_EQ(statusText(table, 2), active);
    EXPECT_EQ(statusText(table, 4), "<span style='color: #686F79; font-size: 16px;'>Ready<span>");
    EXPECT_EQ(statusText(table, 5), "");
    EXPECT_EQ(table.channelStatus(3), 2);
    EXPECT_EQ(table.channelStatus(5), 1);
    EXPECT_EQ(table.channelStatus(6), 0);
    EXPECT_EQ(table.getChannelSelectionString(3), "Screenshare 5");
    EXPECT_EQ(table.getChannelSourceType(3), 3);
}

TEST_F(NDITable, PinnedUpdateChangesOnlyItsRowsAndPersistentNeverBeatsALiveSource) {
    table.processNDIEvents(4, {source(1, 2, 42), source(2, 1), source(3, 5), source(4, 0)});
    table.processNDIPersistentSourcesEvents({source(1, 1), source(4, 6, 0, 1)});
    EXPECT_EQ(content(0)->currentText(), "Participant") << "a live participant wins over the persistent source";
    EXPECT_EQ(button(0)->text(), "Ada");
    EXPECT_EQ(content(1)->currentText(), "Active Speaker");
    EXPECT_EQ(content(3)->currentText(), "Gallery View") << "an empty live entry shows the persistent source";
    EXPECT_EQ(content(3)->property("sourceID").toInt(), 0);

    table.processNDIPinnedSources({source(2, 4, 0, 3), source(9, 1)});
    EXPECT_EQ(content(0)->currentText(), "Participant");
    EXPECT_EQ(content(1)->currentText(), "Pin Group");
    EXPECT_EQ(selection(1)->currentText(), "PinGroup 3");
    EXPECT_EQ(content(2)->currentText(), "Spotlight");
    EXPECT_EQ(content(3)->currentText(), "Gallery View");
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NDITable, MeetingEndKeepsParticipantChannelsAndDropsTheLiveStatus) {
    table.processNDIEvents(3, {source(1, 2, 42), source(2, 1)});
    table.updateAllChannelStatus();
    table.setAutoAssign_enabled(true);
    table.updateNextAutoAssignIconRow();
    table.clearInMeetingData();
    EXPECT_EQ(content(0)->currentText(), "Participant");
    EXPECT_EQ(button(0)->text(), "Select Participant");
    EXPECT_EQ(content(0)->property("sourceID").toInt(), 0);
    EXPECT_EQ(content(0)->property("sourceType").toInt(), 2);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(statusText(table, r), "");
        EXPECT_EQ(table.cellWidget(r, 3), nullptr);
    }
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
