// The Dante output table, a view of the room's Dante model: rows from the device's transmit channels, the four bind
// signals with their exact arguments from the editors, connection records drawn without sending, reserved channels
// and automatic assignment.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "DanteRecordFixture.h"
#include "DialogDriver.h"
#include "KeyboardDriver.h"
#include "ParticipantModelFixture.h"
#include "outputs/DanteItemDelegate.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"

namespace {

class DanteTable : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(model);
        table.setParticipantModel(&model);
        table.show();
    }
    QComboBox *content(int row) { return qobject_cast<QComboBox *>(table.cellWidget(row, 2)); }
    QComboBox *signal(int row) {
        return qobject_cast<QComboBox *>(table.cellWidget(row, DanteOutputsModel::ColSignal));
    }
    QPushButton *button(int row) { return qobject_cast<QPushButton *>(table.cellWidget(row, 3)); }
    ParticipantsSelectionDialog *openDialog(int row) {
        emit button(row)->pressed();
        return table.findChild<ParticipantsSelectionDialog *>();
    }

    ParticipantTableModel model;
    KRDanteTableWidget table;
    QSignalSpy unbind{&table, &KRDanteTableWidget::unbindDanteChannel};
    QSignalSpy user{&table, &KRDanteTableWidget::bindDanteChannelUserAudio};
    QSignalSpy mixed{&table, &KRDanteTableWidget::bindDanteChannelMixedAudio};
    QSignalSpy share{&table, &KRDanteTableWidget::bindDanteChannelScreenShareAudio};
};

int channelOf(const QSignalSpy &spy, int i) {
    return spy.at(i).at(0).value<KRCSDK::LocalNetworkAudioChannelInfo>().channelID;
}

TEST_F(DanteTable, RowsFollowTheTransmitChannelsAndReserveTheFirstTwo) {
    EXPECT_EQ(table.rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < table.model()->columnCount(); ++c)
        headers << table.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Status", "Channel Name", "Content", "Selection", "", "Signal"}));
    EXPECT_GT(table.verticalHeader()->sizeHint().width(), 0);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.model()->index(2, 1).data().toString(), "Tx 3");
    EXPECT_FALSE(content(0)->isEnabled());
    EXPECT_FALSE(content(1)->isEnabled());
    EXPECT_TRUE(content(2)->isEnabled());
    // The four choices with their resource types; only Participant and Screenshare show an icon.
    const auto showsIcon = [](const QIcon &icon) {
        const QImage image = icon.pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) return true;
        return false;
    };
    QStringList texts;
    QList<int> types;
    QList<bool> icons;
    for (int i = 0; i < content(2)->count(); ++i) {
        texts << content(2)->itemText(i);
        types << content(2)->itemData(i).toInt();
        icons << showsIcon(content(2)->itemIcon(i));
    }
    EXPECT_EQ(texts, QStringList({"Off", "Participant", "Mixed Audio", "Screenshare"}));
    EXPECT_EQ(types, QList<int>({-1, 0, 1, 2}));
    EXPECT_EQ(icons, QList<bool>({false, true, false, true}));
    table.setTableWidgetsEnabled(true);
    EXPECT_FALSE(content(0)->isEnabled());
    table.setTableWidgetsEnabled(false);
    EXPECT_FALSE(content(3)->isEnabled());

    table.setTableWidgetsEnabled(true);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(2));
    EXPECT_TRUE(content(0)->isEnabled());
    EXPECT_TRUE(content(1)->isEnabled());

    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(100));
    EXPECT_EQ(table.rowCount(), KRDanteTableWidget::kMaxChannels);
    KRCSDK::LocalNetworkAudioChannelInfo info;
    EXPECT_TRUE(table.getChannelInfo(63, info));
    EXPECT_EQ(info.channelName, "Tx 64");
    EXPECT_FALSE(table.getChannelInfo(64, info));
    EXPECT_EQ(user.count() + unbind.count() + mixed.count() + share.count(), 0);
}

TEST_F(DanteTable, OperatorChoicesSendTheirBindSignals) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    content(2)->setCurrentIndex(1);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 3);
    EXPECT_EQ(user.at(0).at(1).toInt(), 0);
    EXPECT_EQ(user.at(0).at(2).toInt(), 0);
    EXPECT_EQ(button(2)->text(), "Select Participant");
    EXPECT_EQ(signal(2)->currentText(), "Mono");

    content(2)->setCurrentIndex(0);
    ASSERT_EQ(unbind.count(), 1);
    EXPECT_EQ(channelOf(unbind, 0), 3);
    EXPECT_EQ(table.cellWidget(2, DanteOutputsModel::ColSignal), nullptr);
    EXPECT_EQ(table.cellWidget(2, 3), nullptr);

    content(3)->setCurrentIndex(2);
    ASSERT_EQ(mixed.count(), 1);
    signal(3)->setCurrentIndex(2);
    ASSERT_EQ(mixed.count(), 2);
    EXPECT_EQ(channelOf(mixed, 1), 4);
    EXPECT_EQ(mixed.at(1).at(1).toInt(), 2);

    content(3)->setCurrentIndex(3);
    ASSERT_EQ(share.count(), 1);
    signal(3)->setCurrentIndex(1);
    ASSERT_EQ(share.count(), 2);
    EXPECT_EQ(share.at(1).at(1).toInt(), 1);
    EXPECT_EQ(table.getChannelSignalString(3), "Stereo Left");
}

// The keys alone: the arrows reach a free channel's content box, Space opens its list, the arrows and Return choose
// the participant's audio; Return on the participant button opens the picker, whose Escape changes nothing.
TEST_F(DanteTable, TheKeysWorkTheBoxesAndTheParticipantButton) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    table.setFocus();
    ASSERT_TRUE(keyboard::arrowTo(&table, 2, DanteOutputsModel::ColContent));
    QTest::keyClick(&table, Qt::Key_Space);
    ASSERT_TRUE(keyboard::chooseInList(content(2), 1));
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 3);
    ASSERT_TRUE(keyboard::arrowTo(&table, 2, DanteOutputsModel::ColSelection));
    QTest::keyClick(&table, Qt::Key_Return);
    auto *dialog = table.findChild<ParticipantsSelectionDialog *>();
    ASSERT_NE(dialog, nullptr) << "Return opens the picker";
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(user.count(), 1) << "Escape sends nothing";
}

// Two long names that start alike on two channels still look different in buttons too narrow for them, and each
// button's tooltip gives its whole name.
TEST_F(DanteTable, LongNamesThatStartAlikeLookDifferentAndReadWholeInTheTooltip) {
    const QString common = QStringLiteral("Maximiliane Konstantinopoulou-Wetherington ");
    addParticipant(model, common + QStringLiteral("(Lisbon)"), 60);
    addParticipant(model, common + QStringLiteral("(Oslo)"), 61);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    table.onListAllAudioConnections({danteConnection(3, 0, 60), danteConnection(4, 0, 61)});
    table.resize(1200, 400);
    QApplication::processEvents();
    QList<QImage> drawn;
    for (int row : {2, 3}) {
        const QModelIndex cell = table.model()->index(row, DanteOutputsModel::ColSelection);
        ASSERT_TRUE(cell.data().toString().startsWith(common));
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), cell.data().toString());
        ASSERT_TRUE(table.viewport()->rect().contains(table.visualRect(cell)));
        drawn << table.viewport()->grab(table.visualRect(cell)).toImage();
    }
    EXPECT_NE(drawn.at(0), drawn.at(1)) << "the two people look the same";
}

TEST_F(DanteTable, ParticipantDialogBindsTheChoiceAndCancelChangesNothing) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    content(3)->setCurrentIndex(1);
    signal(3)->setCurrentIndex(1);
    user.clear();

    ParticipantsSelectionDialog *dialog = openDialog(3);
    ASSERT_NE(dialog, nullptr);
    selectParticipantRow(dialog, 43);
    pressConfirm(dialog);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user.at(0).at(1).toInt(), 43);
    EXPECT_EQ(user.at(0).at(2).toInt(), 1);
    EXPECT_EQ(button(3)->text(), "Ben");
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
    std::rotate(moved.txChannels.rbegin(), moved.txChannels.rbegin() + 1, moved.txChannels.rend());
    table.onLocalNetworkAudioDeviceInfoNotification(moved);
    content(3)->setCurrentIndex(1);
    content(4)->setCurrentIndex(1);
    user.clear();
    selectParticipantRow(dialog, 43);
    pressConfirm(dialog);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 4);
    EXPECT_EQ(user.at(0).at(1).toInt(), 43);
    EXPECT_EQ(button(4)->text(), "Ben");
    EXPECT_EQ(button(3)->text(), "Select Participant");
}

TEST_F(DanteTable, ConnectionRecordsRedrawRowsWithoutSendingAndIgnoreUnknownChannels) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    table.onListAllAudioConnections({danteConnection(3, 0, 42, 1, 1), danteConnection(4, 1, 0, 2, 0),
                                     danteConnection(0, 1, 0, 0, 1), danteConnection(99, 1, 0, 0, 1)});
    EXPECT_EQ(content(2)->currentText(), "Participant");
    EXPECT_EQ(button(2)->text(), "Ada");
    EXPECT_EQ(signal(2)->currentText(), "Stereo Left");
    EXPECT_EQ(table.getChannelStatus(2), DanteOutputsModel::Connected);
    EXPECT_EQ(content(3)->currentText(), "Mixed Audio");
    EXPECT_EQ(signal(3)->currentText(), "Stereo Right");
    EXPECT_EQ(table.getChannelStatus(3), DanteOutputsModel::NotConnected);
    EXPECT_EQ(table.getChannelStatus(0), DanteOutputsModel::NotConnected);

    table.onUpdateAudioConnection({danteConnection(3, 0, 99, 0, 1)});
    EXPECT_EQ(button(2)->text(), "Select Participant") << "an id not in the model";
    EXPECT_EQ(button(2)->property("userId").toInt(), 99);

    table.onUnbindAudioConnectionSuccess({danteConnection(3, 0, 99, 0, 0), danteConnection(70, 0, 0, 0, 0)});
    EXPECT_EQ(content(2)->currentText(), "Off");
    EXPECT_EQ(table.getChannelStatus(2), DanteOutputsModel::NotConnected);
    EXPECT_EQ(table.model()->index(2, 0).data().toString(), "");
    EXPECT_EQ(table.cellWidget(2, 3), nullptr);
    EXPECT_EQ(table.cellWidget(2, DanteOutputsModel::ColSignal), nullptr);
    EXPECT_EQ(user.count() + unbind.count() + mixed.count() + share.count(), 0);
}

TEST_F(DanteTable, AutomaticAssignmentSkipsReservedRows) {
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(5));
    table.onListAllAudioConnections(
        {danteConnection(2, 0, 0, 0, 1), danteConnection(3, 0, 0, 0, 1), danteConnection(5, 0, 0, 0, 1)});
    table.setAutoAssign_enabled(true);
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 2);
    QList<int> ids{44, 45, 42};
    table.autoAssignUsersToAvailableParticipantsChannels(ids);
    EXPECT_EQ(ids, QList<int>{42});
    ASSERT_EQ(user.count(), 2);
    EXPECT_EQ(channelOf(user, 0), 3);
    EXPECT_EQ(user.at(0).at(1).toInt(), 44);
    EXPECT_EQ(channelOf(user, 1), 5);
    EXPECT_EQ(table.getAssignedUserIDs(), QSet<int>({44, 45}));
    EXPECT_EQ(button(1)->property("userId").toInt(), 0);

    // The mark goes to the next channel a participant goes to: a reserved one never takes anybody.
    const auto marked = [&](int row) {
        return table.model()->index(row, 0).data(DanteOutputsModel::NextAutoRole).toBool();
    };
    table.updateNextAutoAssignIconRow();
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(marked(r)) << r;
    table.onUpdateAudioConnection({danteConnection(4, 0, 0, 0, 1)});
    table.updateNextAutoAssignIconRow();
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(1));
    // The mark is drawn at the start of its own untitled column, with its tooltip there.
    const QModelIndex mark = table.model()->index(3, DanteOutputsModel::ColAutoAssign);
    EXPECT_EQ(mark.data(Qt::ToolTipRole).toString(), "Waiting for next available participant for automatic assignment");
    EXPECT_TRUE(table.model()->index(3, DanteOutputsModel::ColSelection).data(Qt::ToolTipRole).toString().isEmpty());
    table.resize(1300, 500);
    const QRect markCell = table.visualRect(mark).translated(table.viewport()->pos());
    const auto drawn = [&] {
        const QImage shot = table.grab().toImage();
        for (int x = markCell.left(); x < markCell.left() + 20; ++x)
            if (shot.pixelColor(x, markCell.center().y()) != QColor(Qt::white)) return true;
        return false;
    };
    EXPECT_TRUE(drawn());
    table.clearNextAutoAssignIcon();
    EXPECT_FALSE(marked(3));
    EXPECT_FALSE(drawn());
}

// The controls are painted: the room's records make no widgets, a press opens the one control pressed (a box with
// its list open, closed again with the list; the participant picker of that channel), and a control that takes no
// choice opens nothing.
TEST_F(DanteTable, ControlsArePaintedAndAPressOpensOnlyTheOnePressed) {
    table.resize(1300, 500);
    table.onLocalNetworkAudioDeviceInfoNotification(danteDevice(4));
    table.onListAllAudioConnections({danteConnection(3, 0, 42, 1, 1), danteConnection(4, 1, 0, 2, 1)});
    table.updateParticipantButtons();
    QCoreApplication::processEvents();
    const auto open = [&] { return table.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly); };
    EXPECT_TRUE(open().isEmpty()) << "nothing but paint";
    const auto press = [&](int row, int column) {
        const QRect cell = table.visualRect(table.model()->index(row, column));
        QTest::mousePress(table.viewport(), Qt::LeftButton, {}, DanteItemDelegate::controlRect(cell).center());
    };

    press(3, DanteOutputsModel::ColSignal);
    ASSERT_EQ(open().size(), 1);
    auto *box = qobject_cast<QComboBox *>(open().first());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "Stereo Right");
    EXPECT_TRUE(box->view()->isVisible());
    box->setCurrentIndex(1);
    ASSERT_EQ(mixed.count(), 1);
    EXPECT_EQ(mixed.at(0).at(1).toInt(), 1);
    box->hidePopup();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open().isEmpty()) << "the box closes with its list";

    press(2, 3);
    auto *dialog = table.findChild<ParticipantsSelectionDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(open().isEmpty());
    selectParticipantRow(dialog, 43);
    pressConfirm(dialog);
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(channelOf(user, 0), 3);
    EXPECT_EQ(user.at(0).at(1).toInt(), 43);
    EXPECT_EQ(user.at(0).at(2).toInt(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A reserved channel's control, and every control while the table takes no choices, opens nothing.
    press(0, 2);
    table.setTableWidgetsEnabled(false);
    press(3, 2);
    press(2, 3);
    EXPECT_TRUE(open().isEmpty());
    EXPECT_EQ(table.findChild<ParticipantsSelectionDialog *>(), nullptr);
}

} // namespace
