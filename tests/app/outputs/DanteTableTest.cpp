// The Dante output table, the room's Dante model drawn as cell widgets: rows from the device's transmit channels, the
// boxes and the button with their items and properties, the four bind signals with their exact arguments from the
// widgets, connection records drawn without sending, the widgets kept through a burst of records, reserved channels,
// automatic assignment and the keys.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

#include "DanteRecordFixture.h"
#include "DanteTableDriver.h"
#include "DialogDriver.h"
#include "KeyboardDriver.h"
#include "ParticipantModelFixture.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/PersistentHeader.h"

namespace {

using D = DanteOutputsModel;

// Runs the real table on a real participant model and watches its four outgoing signals. A test
// feeds room records through the table's on... methods or changes the cell widgets as an operator
// would, then reads the cells and the spies. Channel ids from the fixture start at 1 and rows at
// 0, so channel 3 is on row 2 unless a test reorders the device.
class DanteTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The participants go in before the table gets the model. The tests below rely on ids 42
        // (Ada), 43 (Ben) and 44 (Cleo) being among them.
        fillParticipants(model);
        table.setParticipantModel(&model);
        // The table has to be shown: a child widget of a hidden window is never visible and cannot
        // take the keyboard focus, and tests below check both.
        table.show();
    }
    // This and the next two look the cell up afresh on each call and give null where the cell
    // holds no widget of that type. Call them again after a change of content, since a button or
    // signal box may have gone by then.
    QComboBox *content(int row) { return dantetable::content(&table, row); }
    QComboBox *signal(int row) { return dantetable::signal(&table, row); }
    QPushButton *button(int row) { return dantetable::button(&table, row); }
    QString status(int row) { return dantetable::status(&table, row); }
    // Emits pressed directly, so it skips the mouse and the button's enabled state, and it needs a
    // row that has a button. The search returns the first dialog found under the table, so one
    // closed earlier but not yet deleted could come back instead of the new one; tests that open a
    // second dialog flush deferred deletions first.
    ParticipantsSelectionDialog *openDialog(int row) {
        emit button(row)->pressed();
        return table.findChild<ParticipantsSelectionDialog *>();
    }
    // Sums what the spies hold now, so calling clear() on one lowers it. Zero in a test that never
    // clears means that no bind or unbind went out at all.
    int sent() const { return int(user.count() + unbind.count() + mixed.count() + share.count()); }

    // The order of these members matters. They are destroyed in reverse, so the spies go before
    // the table they listen to and the table before the model it was given. The spies are
    // connected while the fixture is built, ahead of SetUp, so a signal sent during setup would be
    // counted too.
    ParticipantModel model;
    KRDanteTableWidget table;
    QSignalSpy unbind{&table, &KRDanteTableWidget::unbindDanteChannel};
    QSignalSpy user{&table, &KRDanteTableWidget::bindDanteChannelUserAudio};
    QSignalSpy mixed{&table, &KRDanteTableWidget::bindDanteChannelMixedAudio};
    QSignalSpy share{&table, &KRDanteTableWidget::bindDanteChannelScreenShareAudio};
};

// Each of the four signals carries the channel record as its first argument. Index i must exist,
// which is why callers first assert the spy's count.
int channelOf(const QSignalSpy &spy, int i) {
    return spy.at(i).at(0).value<KRCSDK::LocalNetworkAudioChannelInfo>().channelID;
}

// True once one pixel is not fully transparent. A null icon gives an empty image, so the loops do
// not run and the result is false, the same as for a blank picture.
bool showsIcon(const QIcon &icon) {
    const QImage image = icon.pixmap(16, 16).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

// Feeds devices of 4, 2 and 100 channels in turn to the same table, so it also checks that a new
// device record replaces the rows and limits left by the one before.
TEST_F(DanteTable, RowsFollowTheTransmitChannelsAndReserveTheFirstTwo) {
    EXPECT_EQ(table.rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < table.columnCount(); ++c)
        headers << table.horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"Status", "Channel Name", "Content", "Selection", "", "Signal"}));
    EXPECT_NE(qobject_cast<PersistentHeader *>(table.verticalHeader()), nullptr);
    EXPECT_GT(table.verticalHeader()->sizeHint().width(), 0);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    ASSERT_EQ(table.rowCount(), 4);
    ASSERT_NE(table.item(2, D::ColName), nullptr);
    EXPECT_EQ(table.item(2, D::ColName)->text(), "Tx 3");
    for (int row = 0; row < 4; ++row) {
        ASSERT_NE(content(row), nullptr) << row;
        EXPECT_EQ(content(row)->currentText(), "Off");
        // Rows 0 and 1 keep their content box but it is disabled; rows 2 and 3 are open to the
        // operator.
        EXPECT_EQ(content(row)->isEnabled(), row >= 2) << row;
        EXPECT_EQ(button(row), nullptr);
        EXPECT_EQ(signal(row), nullptr);
        EXPECT_EQ(status(row), row < 2 ? "Reserved" : "") << row;
    }
    // Enabling the table as a whole must not lift the reservation of a row.
    table.setTableWidgetsEnabled(true);
    EXPECT_FALSE(content(0)->isEnabled());
    table.setTableWidgetsEnabled(false);
    EXPECT_FALSE(content(3)->isEnabled());

    table.setTableWidgetsEnabled(true);
    // With only two channels nothing is reserved, so the same rows 0 and 1 that were locked a
    // moment ago open up.
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(2));
    EXPECT_TRUE(content(0)->isEnabled());
    EXPECT_TRUE(content(1)->isEnabled());

    // Channels beyond kMaxChannels get no row. Row 63 (id 64) is still found and row 64 is not, so
    // the limit in effect is 64 rows.
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(100));
    EXPECT_EQ(table.rowCount(), DanteOutputsModel::kMaxChannels);
    KRCSDK::LocalNetworkAudioChannelInfo info;
    EXPECT_TRUE(table.getChannelInfo(63, info));
    EXPECT_EQ(info.channelName, "Tx 64");
    EXPECT_FALSE(table.getChannelInfo(64, info));
    // Building and rebuilding rows sets up boxes in code, and none of that may go out as a bind or
    // unbind.
    EXPECT_EQ(sent(), 0);
}

// Every control a row holds, with its items (text, data, icon), its "row" and its look's properties.
TEST_F(DanteTable, TheRowsControlsCarryTheirItemsAndProperties) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    // Read the arguments as channel, resource, user, signal, state. Channel 3 is a participant
    // channel for user 42 on signal 1 and connected; channel 4 is mixed audio on signal 2 and not
    // connected.
    table.onListAllAudioConnections({danteConnection(3, 0, 42, 1, 1), danteConnection(4, 1, 0, 2, 0)});
    struct Item {
        QString text;
        int data;
        bool icon;
    };
    // An empty item list means that only the current index and the row property are checked. The
    // content index is the resource type plus one, because Off (data -1) takes index 0: type 0
    // gives index 1, type 1 gives index 2. The signal index equals the signal type.
    const struct {
        const char *what;
        QComboBox *box;
        std::vector<Item> items;
        int current;
    } boxes[] = {
        {"content of a participant channel",
         content(2),
         {{"Off", -1, false}, {"Participant", 0, true}, {"Mixed Audio", 1, false}, {"Screenshare", 2, true}},
         1},
        {"content of a mixed audio channel", content(3), {}, 2},
        {"signal of a participant channel",
         signal(2),
         {{"Mono", 0, false}, {"Stereo Left", 1, false}, {"Stereo Right", 2, false}},
         1},
        {"signal of a mixed audio channel", signal(3), {}, 2},
    };
    for (const auto &c : boxes) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.box, nullptr);
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(c.box->itemText(int(i)), c.items[i].text);
            EXPECT_EQ(c.box->itemData(int(i)).toInt(), c.items[i].data);
            EXPECT_EQ(showsIcon(c.box->itemIcon(int(i))), c.items[i].icon) << i;
            // The pixel check alone would accept a blank picture here. An item without a picture
            // must hold a null icon.
            EXPECT_EQ(c.box->itemIcon(int(i)).isNull(), !c.items[i].icon)
                << i << ": an item without a picture has none";
        }
        if (!c.items.empty()) EXPECT_EQ(c.box->count(), int(c.items.size()));
        EXPECT_EQ(c.box->currentIndex(), c.current);
        // The property must hold the row and not the channel id: 2 for channel 3's boxes, 3 for
        // channel 4's.
        EXPECT_EQ(c.box->property("row").toInt(), c.box == content(2) || c.box == signal(2) ? 2 : 3);
    }
    EXPECT_EQ(content(2)->iconSize(), QSize(16, 16));
    ASSERT_NE(button(2), nullptr);
    EXPECT_EQ(button(2)->text(), "Ada");
    EXPECT_EQ(button(2)->property("userId").toInt(), 42);
    EXPECT_EQ(button(2)->property("style_sentiment").toString(), "neutral");
    EXPECT_EQ(button(2)->property("style_variant").toString(), "secondary");
    EXPECT_EQ(button(3), nullptr) << "the mixed audio has nobody to pick";
    // The live channel's status cell: a transparent container with the one label of the other tables' live state.
    QWidget *cell = table.cellWidget(2, D::ColStatus);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->styleSheet(), "background-color: transparent;");
    ASSERT_EQ(cell->findChildren<QLabel *>().size(), 1);
    EXPECT_EQ(cell->findChild<QLabel *>()->text(),
              QString::fromUtf8("<span style='color: #268543; font-size: 16px;'>\u25CF\uFE0E Active<span>"));
    EXPECT_EQ(table.getChannelStatus(2), D::Connected);
    EXPECT_EQ(table.cellWidget(3, D::ColStatus), nullptr) << "a disconnected channel shows no status";
    EXPECT_EQ(table.getChannelStatus(3), D::NotConnected);
    KRCSDK::AudioResourceType type{};
    ASSERT_TRUE(table.getChannelResourceType(3, type));
    EXPECT_EQ(int(type), 1);
    // Four channels make rows 0 to 3, so row 4 is the first one out of range, and the lookup
    // reports that by returning false.
    EXPECT_FALSE(table.getChannelResourceType(4, type)) << "no such row";
    EXPECT_EQ(table.getChannelContentString(2), "Participant");
    EXPECT_EQ(table.getChannelSelectionString(2), "") << "a button is no box";
    EXPECT_EQ(table.getChannelSignalString(3), "Stereo Right");
    // Row 0 is Off and has no signal box, which reads as an empty string.
    EXPECT_EQ(table.getChannelSignalString(0), "");
}

TEST_F(DanteTable, OperatorChoicesSendTheirBindSignals) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    // setCurrentIndex emits the box's change signal just as a choice from the list does, so the
    // table treats it as the operator's. Index 1 is Participant.
    content(2)->setCurrentIndex(1);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 3);
    // A fresh participant channel is bound at once with user 0, meaning nobody yet, and signal 0,
    // Mono.
    EXPECT_EQ(user.at(0).at(1).toInt(), 0);
    EXPECT_EQ(user.at(0).at(2).toInt(), 0);
    ASSERT_NE(button(2), nullptr);
    EXPECT_EQ(button(2)->text(), "Select Participant");
    ASSERT_NE(signal(2), nullptr);
    EXPECT_EQ(signal(2)->currentText(), "Mono");

    // Back to Off: this sends an unbind, and the row drops its button and signal box without
    // waiting for a record from the room.
    content(2)->setCurrentIndex(0);
    ASSERT_EQ(unbind.count(), 1);
    EXPECT_EQ(channelOf(unbind, 0), 3);
    EXPECT_EQ(signal(2), nullptr) << "the signal goes at once";
    EXPECT_EQ(button(2), nullptr);

    content(3)->setCurrentIndex(2);
    ASSERT_EQ(mixed.count(), 1);
    // Changing the signal sends the whole bind again with the new signal type, so the count goes
    // from 1 to 2.
    signal(3)->setCurrentIndex(2);
    ASSERT_EQ(mixed.count(), 2);
    EXPECT_EQ(channelOf(mixed, 1), 4);
    EXPECT_EQ(mixed.at(1).at(1).toInt(), 2);

    // The signal box stood on Stereo Right (2) for the mixed audio. The new content puts it back
    // on Mono, and the count of 1 shows that this reset sends no second bind of its own.
    content(3)->setCurrentIndex(3);
    ASSERT_EQ(share.count(), 1);
    EXPECT_EQ(signal(3)->currentText(), "Mono") << "a new content starts on Mono";
    signal(3)->setCurrentIndex(1);
    ASSERT_EQ(share.count(), 2);
    EXPECT_EQ(share.at(1).at(1).toInt(), 1);
    EXPECT_EQ(table.getChannelSignalString(3), "Stereo Left");
    EXPECT_EQ(status(3), "Assigning…") << "asked, not answered";
    // The colour is checked on the drawn pixels, with some tolerance for antialiasing. The second
    // check makes sure the label is not drawn in the red as well.
    EXPECT_TRUE(dantetable::drawnIn(dantetable::statusLabel(&table, 3), QColor(0x0E, 0x72, 0xED)))
        << "in the blue of a request on its way";
    EXPECT_FALSE(dantetable::drawnIn(dantetable::statusLabel(&table, 3), QColor(0xDA, 0x16, 0x39)));
}

// The wheel over a box scrolls what is around it and leaves the box's choice, sending nothing.
TEST_F(DanteTable, TheWheelOverABoxLeavesItsChoice) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    // Mixed audio on signal 1 puts the content box on index 2 of 0 to 3 and the signal box on
    // index 1 of 0 to 2. Both have a next item, so a wheel step that got through would show.
    table.onListAllAudioConnections({danteConnection(3, 1, 0, 1, 1)});
    for (QComboBox *box : {content(2), signal(2)}) {
        ASSERT_NE(box, nullptr);
        const int before = box->currentIndex();
        // One notch down: an unguarded box would take the next item.
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        EXPECT_EQ(box->currentIndex(), before);
    }
    EXPECT_EQ(sent(), 0);
}

// The keys alone: Tab goes through the rows' controls in reading order (a reserved channel's take no focus), Space
// opens a content box's list, whose arrows and Return choose the participant's audio; Space on the participant
// button opens the picker, whose Escape changes nothing.
TEST_F(DanteTable, TheKeysWorkTheBoxesAndTheParticipantButton) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(5));
    table.onListAllAudioConnections({danteConnection(4, 0, 42, 0, 1)});
    table.activateWindow();
    // Key focus is only reliable in the active window, so the test stops here if the window does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    content(2)->setFocus(Qt::TabFocusReason);
    // Rows 2 and 4 are Off and offer one stop each; row 3 offers its content box, button and
    // signal box. The last entry repeats the first because Tab wraps round at the end, passing
    // over the reserved rows 0 and 1.
    const std::vector<QWidget *> chain = {content(2), content(3), button(3), signal(3), content(4), content(2)};
    for (size_t i = 1; i < chain.size(); ++i) {
        // The key goes to whatever has the focus now, so each step continues from where the
        // previous one really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chain[i]) << "Tab " << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), content(4));

    content(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(content(2), Qt::Key_Space);
    ASSERT_TRUE(keyboard::chooseInList(content(2), 1)) << "Space opens the list";
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 3);
    ASSERT_NE(button(2), nullptr);
    button(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(2), Qt::Key_Space);
    auto *dialog = table.findChild<ParticipantsSelectionDialog *>();
    ASSERT_NE(dialog, nullptr) << "Space presses the button";
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // The one bind counted is the earlier choice of Participant in the content box.
    EXPECT_EQ(user.count(), 1) << "Escape sends nothing";
}

// Two long names that start alike on two channels still look different in buttons too narrow for them, and each
// button's tooltip gives its whole name.
TEST_F(DanteTable, LongNamesThatStartAlikeLookDifferentAndReadWholeInTheTooltip) {
    // The names differ only after this long common start, so cutting them off at the right would
    // draw the same text on both buttons.
    const QString common = QStringLiteral("Maximiliane Konstantinopoulou-Wetherington ");
    addParticipant(model, common + QStringLiteral("(Lisbon)"), 60);
    addParticipant(model, common + QStringLiteral("(Oslo)"), 61);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    table.onListAllAudioConnections({danteConnection(3, 0, 60), danteConnection(4, 0, 61)});
    table.resize(1200, 400);
    // Lets the pending layout run, so that the buttons have their final widths before they are
    // measured and grabbed.
    QApplication::processEvents();
    QList<QImage> drawn;
    for (int row : {2, 3}) {
        ASSERT_NE(button(row), nullptr);
        // text() keeps the whole name; any shortening happens only when the button is painted.
        ASSERT_TRUE(button(row)->text().startsWith(common));
        EXPECT_EQ(button(row)->toolTip(), button(row)->text());
        // Guards the test itself: if the name fitted, the two pictures would differ anyway and the
        // last check would prove nothing.
        EXPECT_LT(button(row)->width(), button(row)->fontMetrics().horizontalAdvance(button(row)->text()))
            << "too narrow for the name";
        drawn << button(row)->grab().toImage();
    }
    // Compares pixels because the texts always differ; only the drawing shows what the operator
    // can tell apart.
    EXPECT_NE(drawn.at(0), drawn.at(1)) << "the two people look the same";
}

TEST_F(DanteTable, ParticipantDialogBindsTheChoiceAndCancelChangesNothing) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    content(3)->setCurrentIndex(1);
    signal(3)->setCurrentIndex(1);
    // Drops the binds sent by the two choices above, so that the counts below belong to the dialog
    // alone.
    user.clear();

    ParticipantsSelectionDialog *dialog = openDialog(3);
    ASSERT_NE(dialog, nullptr);
    selectParticipantRow(dialog, 43);
    pressConfirm(dialog);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user.at(0).at(1).toInt(), 43);
    // The bind also carries the signal chosen in the row, Stereo Left (1), so picking a person
    // does not put it back on Mono.
    EXPECT_EQ(user.at(0).at(2).toInt(), 1);
    EXPECT_EQ(button(3)->text(), "Ben");
    // Outside a running event loop deleteLater waits, so the deletion is carried out here by hand.
    // Otherwise the closed dialog would still be found below and could be handed back by the next
    // openDialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(table.findChild<ParticipantsSelectionDialog *>(), nullptr) << "each press opens its own dialog";

    user.clear();
    pressCancel(openDialog(3));
    EXPECT_EQ(user.count(), 0) << "closing without a choice keeps the participant";
    EXPECT_EQ(button(3)->property("userId").toInt(), 43);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    pressClear(openDialog(3));
    ASSERT_EQ(user.count(), 1) << "clearing binds user 0 once";
    EXPECT_EQ(user.at(0).at(1).toInt(), 0);
    EXPECT_EQ(button(3)->text(), "Select Participant");
}

TEST_F(DanteTable, ADialogsChoiceGoesToItsChannelAfterTheRowsAreRebuilt) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(5));
    content(3)->setCurrentIndex(1); // channel 4
    ParticipantsSelectionDialog *dialog = openDialog(3);
    ASSERT_NE(dialog, nullptr);
    // While the dialog is open the room reports its device again, channel 5 first: channel 4 is on row 4 now.
    KRCSDK::LocalNetworkAudioDeviceInfo moved = danteDevice(5);
    // Rotating over the reverse iterators moves the last channel to the front: 1, 2, 3, 4, 5
    // becomes 5, 1, 2, 3, 4. Row 3, where the dialog was opened, now holds channel 3.
    std::rotate(moved.txChannels.rbegin(), moved.txChannels.rbegin() + 1, moved.txChannels.rend());
    table.onLocalNetworkAudioDeviceInfoNotification(moved);
    EXPECT_EQ(table.item(4, D::ColName)->text(), "Tx 4");
    // Rows 3 and 4 both get a participant button, so a choice applied by the old row number would
    // show up on channel 3.
    content(3)->setCurrentIndex(1);
    content(4)->setCurrentIndex(1);
    user.clear();
    selectParticipantRow(dialog, 43);
    pressConfirm(dialog);
    ASSERT_EQ(user.count(), 1);
    // The dialog's choice follows the channel id it was opened for, not the row.
    EXPECT_EQ(channelOf(user, 0), 4);
    EXPECT_EQ(user.at(0).at(1).toInt(), 43);
    EXPECT_EQ(button(4)->text(), "Ben");
    EXPECT_EQ(button(3)->text(), "Select Participant");
}

TEST_F(DanteTable, ConnectionRecordsRedrawRowsWithoutSendingAndIgnoreUnknownChannels) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    // Listens to the model underneath as well, so a request is noticed even if the table sends no
    // bind signal for it.
    QSignalSpy requested(table.outputsModel(), &DanteOutputsModel::requested);
    // The last two records name channels 0 and 99, which the device lacks. They must be passed
    // over, and channel 0 must not be mistaken for row 0, which is checked below.
    table.onListAllAudioConnections({danteConnection(3, 0, 42, 1, 1), danteConnection(4, 1, 0, 2, 0),
                                     danteConnection(0, 1, 0, 0, 1), danteConnection(99, 1, 0, 0, 1)});
    EXPECT_EQ(content(2)->currentText(), "Participant");
    EXPECT_EQ(button(2)->text(), "Ada");
    EXPECT_EQ(signal(2)->currentText(), "Stereo Left");
    EXPECT_EQ(table.getChannelStatus(2), D::Connected);
    EXPECT_TRUE(status(2).endsWith("Active"));
    EXPECT_EQ(content(3)->currentText(), "Mixed Audio");
    EXPECT_EQ(signal(3)->currentText(), "Stereo Right");
    EXPECT_EQ(table.getChannelStatus(3), D::NotConnected);
    EXPECT_EQ(table.getChannelStatus(0), D::NotConnected);

    // The button shows the same text as for nobody, yet its userId property keeps the room's id
    // 99.
    table.onUpdateAudioConnection({danteConnection(3, 0, 99, 0, 1)});
    EXPECT_EQ(button(2)->text(), "Select Participant") << "an id not in the model";
    EXPECT_EQ(button(2)->property("userId").toInt(), 99);

    // The record still says resource type 0, participant, but the row goes to Off because of the
    // callback it arrives through. Channel 70 has no row and is ignored.
    table.onUnbindAudioConnectionSuccess({danteConnection(3, 0, 99, 0, 0), danteConnection(70, 0, 0, 0, 0)});
    EXPECT_EQ(content(2)->currentText(), "Off");
    EXPECT_EQ(table.getChannelStatus(2), D::NotConnected);
    EXPECT_EQ(table.cellWidget(2, D::ColStatus), nullptr);
    EXPECT_EQ(button(2), nullptr);
    EXPECT_EQ(signal(2), nullptr);
    EXPECT_EQ(sent(), 0);
    EXPECT_EQ(requested.count(), 0);
}

// A room's burst of records that keeps each row's kind of content keeps the rows' widgets (content boxes, participant
// buttons, signal boxes, status cells); nothing is sent, and the rows show the last record.
TEST_F(DanteTable, ABurstOfRoomRecordsKeepsTheRowsWidgets) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(8));
    table.onListAllAudioConnections({danteConnection(3, 0, 42, 0, 1), danteConnection(4, 1, 0, 0, 1)});
    QCoreApplication::processEvents();
    // A QPointer turns null when its widget is destroyed, so a new widget at a reused address
    // cannot pass for the old one. Cells without a widget are stored as null and must stay empty.
    QList<QPointer<QWidget>> before;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column)
            before << QPointer<QWidget>(table.cellWidget(row, column));
    // The last round is i = 49: channel 3 gets user 43, since 49 is odd, with signal 49 % 3 = 1,
    // and channel 4 gets signal 50 % 3 = 2.
    for (int i = 0; i < 50; ++i)
        table.onUpdateAudioConnection(
            {danteConnection(3, 0, i % 2 ? 43 : 42, i % 3, 1), danteConnection(4, 1, 0, (i + 1) % 3, 1)});
    // Carries out deletions put off with deleteLater, so a widget that was swapped out is really
    // gone before the comparison.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int index = 0;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column, ++index) {
            EXPECT_EQ(table.cellWidget(row, column), before[index].data()) << row << "," << column;
            if (before[index]) EXPECT_FALSE(before[index].isNull());
        }
    EXPECT_EQ(button(2)->text(), "Ben");
    EXPECT_EQ(signal(2)->currentIndex(), 49 % 3);
    EXPECT_EQ(signal(3)->currentIndex(), 50 % 3);
    EXPECT_EQ(sent(), 0);
    // A box that shows otherwise than the room (drawn behind the table's back) shows the room's word at its next
    // record, also one that changes nothing.
    {
        // Blocking the box's signals keeps the table from noticing the change, so the box shows
        // Mono while the table's own data still says Stereo Left.
        const QSignalBlocker blocked(signal(2));
        signal(2)->setCurrentIndex(0);
    }
    // Same user and signal as the last record of the burst. Skipping the redraw because nothing
    // changed in the data would leave the wrong choice on show.
    table.onUpdateAudioConnection({danteConnection(3, 0, 43, 49 % 3, 1)});
    EXPECT_EQ(signal(2)->currentIndex(), 49 % 3);

    // Channel 4 goes from mixed audio to a participant. Both boxes are kept and updated, and only
    // the button is new.
    QPointer<QComboBox> box = content(3), signalBox = signal(3);
    table.onUpdateAudioConnection({danteConnection(4, 0, 44, 0, 1)});
    EXPECT_EQ(content(3), box.data());
    EXPECT_EQ(signal(3), signalBox.data());
    EXPECT_EQ(signal(3)->currentIndex(), 0);
    ASSERT_NE(button(3), nullptr) << "a participant channel takes a button";
    EXPECT_EQ(button(3)->text(), "Cleo");
    EXPECT_EQ(sent(), 0);
}

TEST_F(DanteTable, AutomaticAssignmentSkipsReservedRows) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(5));
    // Channels 2, 3 and 5 are participant channels with nobody on them. Channel 2 sits on the
    // reserved row 1, so only 3 and 5 count as free.
    table.onListAllAudioConnections(
        {danteConnection(2, 0, 0, 0, 1), danteConnection(3, 0, 0, 0, 1), danteConnection(5, 0, 0, 0, 1)});
    table.setAutoAssign_enabled(true);
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 2);
    QList<int> ids{44, 45, 42};
    table.autoAssignUsersToAvailableParticipantsChannels(ids);
    // The list is changed in place: 44 goes to channel 3 and 45 to channel 5, in list order, and
    // 42 stays for lack of a free channel.
    EXPECT_EQ(ids, QList<int>{42});
    ASSERT_EQ(user.count(), 2);
    EXPECT_EQ(channelOf(user, 0), 3);
    EXPECT_EQ(user.at(0).at(1).toInt(), 44);
    EXPECT_EQ(channelOf(user, 1), 5);
    EXPECT_EQ(table.getAssignedUserIDs(), QSet<int>({44, 45}));
    EXPECT_EQ(button(1)->property("userId").toInt(), 0);

    // The mark goes to the next channel a participant goes to: a reserved one never takes anybody.
    table.updateNextAutoAssignIconRow();
    // The only participant channel still empty is the reserved channel 2, so no row is marked.
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(dantetable::marked(&table, r)) << r;
    // Channel 4 becomes an empty participant channel on row 3, an open row, and so takes the mark.
    table.onUpdateAudioConnection({danteConnection(4, 0, 0, 0, 1)});
    table.updateNextAutoAssignIconRow();
    EXPECT_TRUE(dantetable::marked(&table, 3));
    EXPECT_FALSE(dantetable::marked(&table, 1));
    // The mark is the auto-assignment icon in its own untitled column, with its tooltip.
    auto *mark = qobject_cast<QLabel *>(table.cellWidget(3, D::ColAutoAssign));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->toolTip(), "Waiting for next available participant for automatic assignment");
    EXPECT_FALSE(mark->pixmap().isNull());
    EXPECT_TRUE(button(3)->toolTip().isEmpty());
    table.clearNextAutoAssignIcon();
    EXPECT_FALSE(dantetable::marked(&table, 3));
}

// A press works only the control pressed: a box's list opens and its choice is sent, the button opens the picker of
// its own channel, and a control that takes no choice (a reserved channel's, or any while the table takes none)
// opens nothing.
TEST_F(DanteTable, APressWorksOnlyTheControlPressed) {
    table.resize(1300, 500);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    table.onListAllAudioConnections({danteConnection(3, 0, 42, 1, 1), danteConnection(4, 1, 0, 2, 1)});
    QCoreApplication::processEvents();
    // Sends a real press and release to the widget, unlike openDialog, so a disabled control gets
    // the chance to refuse it.
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };

    click(signal(3));
    ASSERT_TRUE(signal(3)->view()->isVisible());
    EXPECT_FALSE(content(3)->view()->isVisible());
    // The list is closed and the choice then set in code; the click had only to show that the
    // right list opens.
    signal(3)->hidePopup();
    signal(3)->setCurrentIndex(1);
    ASSERT_EQ(mixed.count(), 1);
    EXPECT_EQ(mixed.at(0).at(1).toInt(), 1);

    click(button(2));
    auto *dialog = table.findChild<ParticipantsSelectionDialog *>();
    ASSERT_NE(dialog, nullptr);
    selectParticipantRow(dialog, 43);
    pressConfirm(dialog);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 3);
    EXPECT_EQ(user.at(0).at(1).toInt(), 43);
    EXPECT_EQ(user.at(0).at(2).toInt(), 1);
    // Removes the confirmed dialog, or the search at the end would find it and look as if the
    // disabled button had opened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    click(content(0));
    EXPECT_FALSE(content(0)->view()->isVisible()) << "a reserved channel";
    table.setTableWidgetsEnabled(false);
    click(content(3));
    click(button(2));
    EXPECT_FALSE(content(3)->view()->isVisible());
    EXPECT_EQ(table.findChild<ParticipantsSelectionDialog *>(), nullptr);
    // One mixed audio bind and one participant bind from the first half; the clicks on disabled
    // controls added none.
    EXPECT_EQ(user.count() + mixed.count(), 2);
}

} // namespace
