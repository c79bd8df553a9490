// The room page's hardware outputs against the simulated room: a row shows what the room holds (a request as
// asked until the room answers, a refusal with its reason), a participant who leaves frees the channel that
// automatic assignment then fills again, and a failed device listing leaves the section as it is.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "../outputs/DialogDriver.h"
#include "../outputs/HWIOFixture.h"
#include "../outputs/HWIOTableReader.h"
#include "PageLookup.h"
#include "PageTexts.h"
#include "PairedRoom.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/OutputTableCells.h"
#include "outputs/TitleHeader.h"
#include "room/RoomOutputs.h"
#include "room/sinks/KRCHWIOHelperDelegate.h"

using namespace pairedroom;

namespace hwio_page_test {
namespace {

using M = HWIOOutputsModel;
using T = KRHWIOTableWidget;

class HwioPage : public PairedRoom {
protected:
    KRPageWidget *page() { return window->GetKRPageWidget("room-1"); }
    M *outputs() { return roomOf()->outputs()->hwio(); }
    // The row of the room's HDMI output, once the room's device list has reached the page.
    int outputRow() {
        EXPECT_TRUE(waitUntil([&] { return outputs()->findRowForChannel(1, 2) >= 0; })) << "the room's device list";
        return outputs()->findRowForChannel(1, 2);
    }
    int state(int row) { return outputs()->index(row, M::COL_STATUS).data(M::StateRole).toInt(); }
    // The participant user GUID of the room's last assignment of its HDMI output.
    std::string assignedGuid() {
        pb::HWIODeviceREQ request;
        if (!lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request)) return {};
        return request.assign_device().assignment_status().video_assignment().user_guid();
    }
};

TEST_F(HwioPage, ARefusedAssignmentShowsWhatTheRoomHoldsAndWhyUntilTheOperatorActs) {
    const int row = outputRow();
    ASSERT_GE(row, 0);
    T *table = page()->getHWIOTableWidget();
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    const int held = outputs()->contentOf(row);
    ASSERT_EQ(held, M::HWIO_SCREENSHARE) << "the room's output shows its first share";

    const int width = table->columnWidth(T::COL_STATUS);
    sim->SetRefuseAssignments(true);
    QSignalSpy refused(roomOf(), &RoomSession::hwio_assignDeviceError);
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    EXPECT_EQ(state(row), M::Pending);
    EXPECT_EQ(hwiofx::shownText(*table, row, T::COL_STATUS), QStringLiteral("Assigning") + QChar(0x2026));
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Refused; })) << "the room's refusal within 10 s";
    pb::HWIODeviceREQ request;
    ASSERT_TRUE(lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request));
    EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
              pb::HWIOVideoAssignment::OUTPUT_TEST_SIGNAL);
    // The row shows the share the room still outputs, and why the test signal is not on.
    EXPECT_EQ(outputs()->contentOf(row), held);
    EXPECT_EQ(table->get_cell_comboBox(row, T::COL_CONTENT)->currentIndex(), held);
    EXPECT_EQ(hwiofx::shownText(*table, row, T::COL_STATUS), "Refused: not allowed");
    EXPECT_EQ(table->columnWidth(T::COL_STATUS), width) << "the status column keeps its width";
    // A refusal wider than the column wraps in its row, and its tooltip says it whole.
    ASSERT_NE(hwiofx::statusLabelOf(*table, row), nullptr);
    EXPECT_TRUE(hwiofx::statusLabelOf(*table, row)->wordWrap());
    EXPECT_EQ(hwiofx::statusLabelOf(*table, row)->toolTip(), "The room refused the last change: not allowed");
    // The device list the page reads after a refusal keeps both.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(hwiofx::shownText(*table, row, T::COL_STATUS), "Refused: not allowed");
    EXPECT_EQ(outputs()->contentOf(row), held);

    // The operator tries again with a room that accepts: the row shows the test signal once the room has it.
    sim->SetRefuseAssignments(false);
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    EXPECT_EQ(outputs()->contentOf(row), T::HWIO_TEST_SIGNAL);
    EXPECT_EQ(table->columnWidth(T::COL_STATUS), width);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

// The room's HWIO service went away after its outputs were listed: an assignment the SDK does not send ends at once,
// the row showing what the room holds and that nothing reached the room.
TEST_F(HwioPage, AnAssignmentTheSdkDoesNotSendIsRefusedAtOnce) {
    const int row = outputRow();
    ASSERT_GE(row, 0);
    T *table = page()->getHWIOTableWidget();
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    const int held = outputs()->contentOf(row);
    QSignalSpy status(roomOf(), &RoomSession::hwio_serviceStatusUpdated);
    pb::HWIOInfo info = sim->HwioInfo();
    info.set_is_service_available(false);
    sim->SetHwioInfo(info);
    ASSERT_TRUE(waitUntil([&] { return status.count() > 0 && !status.last().at(0).toBool(); }))
        << "the room's word that its HWIO service is gone";
    // The page tells it from the room's own report, without waiting for another device list.
    const auto *hint = page()->findChild<QLabel *>(QStringLiteral("hwioServiceHintLabel"));
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isHidden());
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Enable \"Pro AV hardware")));
    EXPECT_TRUE(table->isHidden());

    const size_t asked = sim->Requests().size();
    outputs()->setData(outputs()->index(row, M::COL_CONTENT), T::HWIO_TEST_SIGNAL, Qt::EditRole);
    EXPECT_EQ(state(row), M::Refused) << "at once, with no answer to wait for";
    EXPECT_EQ(outputs()->contentOf(row), held);
    EXPECT_EQ(hwiofx::shownText(*table, row, T::COL_STATUS), "Refused: not sent to the room");
    EXPECT_EQ(sim->Requests().size(), asked) << "nothing reached the room";
}

// An assignment the room never answers does not stay "Assigning…": once the answer window passes the row shows what the
// room last confirmed and that no answer came, and the page asks the room for its devices. A room that took the change
// without answering shows it from that answer on; a room that answers is confirmed well inside the window.
TEST_F(HwioPage, AnAssignmentTheRoomLeavesUnansweredIsGivenUpAndTheRoomAskedWhatItHolds) {
    const int row = outputRow();
    ASSERT_GE(row, 0);
    T *table = page()->getHWIOTableWidget();
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    roomOf()->outputs()->setAnswerWindow(60000);
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_ACTIVE_SPEAKER);
    ASSERT_TRUE(
        waitUntil([&] { return state(row) == M::Active && outputs()->contentOf(row) == T::HWIO_ACTIVE_SPEAKER; }));
    const auto listsAfter = [&](size_t from) {
        const std::vector<roomsim::Frame> requests = sim->Requests();
        int lists = 0;
        for (size_t i = from; i < requests.size(); ++i)
            lists += IsMarker(requests[i], Marker::DeviceList);
        return lists;
    };

    // A room silent on its hardware outputs: the row keeps what the room last confirmed, and says no answer came.
    roomsim::Fault silent;
    silent.kind = roomsim::FaultKind::Drop;
    silent.ptEvent = pb::PTRequestProto::PT_HWIO_DEVICE;
    silent.times = 0;
    sim->AddFault(silent);
    roomOf()->outputs()->setAnswerWindow(300);
    size_t from = sim->Requests().size();
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    EXPECT_EQ(state(row), M::Pending);
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Refused; })) << "no answer within the window";
    EXPECT_EQ(hwiofx::shownText(*table, row, T::COL_STATUS), "Refused: no answer from the room");
    EXPECT_EQ(outputs()->contentOf(row), T::HWIO_ACTIVE_SPEAKER) << "what the room last confirmed";
    EXPECT_EQ(table->get_cell_comboBox(row, T::COL_CONTENT)->currentIndex(), T::HWIO_ACTIVE_SPEAKER);
    ASSERT_TRUE(waitUntil([&] { return listsAfter(from) == 1; })) << "the room asked once for what it holds";

    // The room takes the next change and its answer is lost: the device list it then gives is shown.
    sim->ClearFaults();
    sim->SetIgnoreAssignments(true, true);
    from = sim->Requests().size();
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_SCREENSHARE);
    ASSERT_TRUE(waitUntil([&] { return listsAfter(from) == 1; })) << "the room asked for what it holds";
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active && outputs()->contentOf(row) == T::HWIO_SCREENSHARE; }))
        << hwiofx::shownText(*table, row, T::COL_STATUS).toStdString();
    EXPECT_FALSE(hwiofx::shownText(*table, row, T::COL_STATUS).contains("Refused"));
    EXPECT_EQ(table->get_cell_comboBox(row, T::COL_CONTENT)->currentIndex(), T::HWIO_SCREENSHARE);

    // The room answers again: the operator's next change is confirmed inside the window.
    sim->SetIgnoreAssignments(false);
    roomOf()->outputs()->setAnswerWindow(60000);
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    EXPECT_EQ(outputs()->contentOf(row), T::HWIO_TEST_SIGNAL);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

// A refusal stands until the room says otherwise; a new pairing forgets it, and the row shows what the room holds.
TEST_F(HwioPage, ARefusalDoesNotOutliveANewPairing) {
    const int row = outputRow();
    ASSERT_GE(row, 0);
    T *table = page()->getHWIOTableWidget();
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    const int held = outputs()->contentOf(row);
    sim->SetRefuseAssignments(true);
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Refused; })) << "the room's refusal within 10 s";
    sim->SetRefuseAssignments(false);

    // The room's client dies and comes back; the operator pairs again at once.
    sim->Lose();
    ASSERT_TRUE(waitUntil([&] { return !page()->isPaired(); }, 20000)) << "the loss";
    ASSERT_TRUE(sim->Restart()) << sim->error();
    QSignalSpy listed(roomOf(), &RoomSession::hwio_deviceListUpdate);
    pageTryNowButton(page())->click();
    ASSERT_TRUE(waitUntil([&] { return page()->isPaired() && listed.count() > 0; }, 20000)) << "paired again";
    const int again = outputRow();
    ASSERT_GE(again, 0);
    EXPECT_EQ(state(again), M::Active) << hwiofx::shownText(*table, again, T::COL_STATUS).toStdString();
    EXPECT_FALSE(hwiofx::shownText(*table, again, T::COL_STATUS).contains("Refused"));
    EXPECT_EQ(outputs()->contentOf(again), held);
}

TEST_F(HwioPage, AParticipantWhoLeavesFreesTheChannelAndAutomaticAssignmentFillsItAgain) {
    KRPageWidget *p = page();
    JoinMeetingFromPage(p);
    const std::vector<int> joined = sim->JoinParticipants(3);
    ASSERT_EQ(joined.size(), 3u);
    ASSERT_TRUE(waitUntil([&] { return p->getParticipantsModel()->rowCount() >= 4; }))
        << "the room and its three participants on the page";
    const int row = outputRow();
    ASSERT_GE(row, 0);
    p->getHWIOTableWidget()->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    ASSERT_TRUE(waitUntil([&] { return state(row) != M::Pending; }));
    ASSERT_EQ(outputs()->getNumberOfUnassignedParticipantsChannels(), 1)
        << "the row is the one free Participant channel";

    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*p);
    settings->setAutoAssign_includeHosts(true);
    settings->setAutoAssign_includeNonVideoParticipants(true);
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    // The pass puts someone on the channel, and the room confirms it.
    ASSERT_TRUE(waitUntil([&] {
        const std::string guid = assignedGuid();
        return guid != "0" && !guid.empty() && state(row) == M::Active;
    }));
    const std::string first = assignedGuid();
    const int firstId = outputs()->guid_to_userid(QString::fromStdString(first));
    ASSERT_NE(std::find(joined.begin(), joined.end(), firstId), joined.end()) << first;
    EXPECT_EQ(outputs()->getAssignedUserIDs(), QSet<int>{firstId});

    // That participant leaves: the channel is freed and the next pass sends another participant to the room.
    sim->LeaveParticipants({firstId});
    ASSERT_TRUE(waitUntil([&] {
        const std::string now = assignedGuid();
        return now != first && now != "0" && state(row) == M::Active;
    })) << "another participant on the channel within 10 s";
    const int secondId = outputs()->guid_to_userid(QString::fromStdString(assignedGuid()));
    EXPECT_NE(secondId, firstId);
    EXPECT_NE(std::find(joined.begin(), joined.end(), secondId), joined.end());
    EXPECT_EQ(outputs()->getAssignedUserIDs(), QSet<int>{secondId});
    EXPECT_NE(hwiofx::shownText(*p->getHWIOTableWidget(), row, T::COL_SELECTION), "Select Participant");
}

// The person chosen in the hardware output's picker leaves while it is open: nobody is chosen, and Confirm sends the
// room nobody (not the person on the next row).
TEST_F(HwioPage, ThePersonChosenInThePickerLeavesAndConfirmSendsNobody) {
    KRPageWidget *p = page();
    JoinMeetingFromPage(p);
    const std::vector<int> joined = sim->JoinParticipants(4);
    ASSERT_EQ(joined.size(), 4u);
    ASSERT_TRUE(waitUntil([&] { return p->getParticipantsModel()->rowCount() == 5; }));
    const int row = outputRow();
    ASSERT_GE(row, 0);
    T *table = p->getHWIOTableWidget();
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    sizeForPicture(*window, {1024, 768});
    chooseOutputs(*window, OutputFamily::Hwio);
    QPushButton *pick = table->get_cell_pushbtn(row, T::COL_SELECTION);
    ASSERT_NE(pick, nullptr);
    QTest::mouseClick(pick, Qt::LeftButton);
    ParticipantsSelectionDialog *picker = hwiofx::pickerOf(*table);
    ASSERT_TRUE(picker && picker->isVisible());
    selectParticipantRow(picker, joined[1]);

    sim->LeaveParticipants({joined[1]});
    ASSERT_TRUE(waitUntil([&] { return p->getParticipantsModel()->rowCount() == 4; }));
    EXPECT_TRUE(participantList(picker)->selectionModel()->selectedRows().isEmpty());
    savePicture(*picker, QStringLiteral("picker-chosen-left"));
    const size_t from = sim->Requests().size();
    pressConfirm(picker);
    EXPECT_FALSE(picker->isVisible());
    for (const roomsim::Frame &f : RequestsBeforeMarker(from))
        EXPECT_FALSE(f.IsPtRequest(pb::PTRequestProto::PT_HWIO_DEVICE) &&
                     f.envelope.pt_request().hwio_device().request_type() == pb::HWIODeviceREQ::ASSIGN_DEVICE)
            << "an assignment after a Confirm with nobody chosen";
    EXPECT_EQ(hwiofx::shownText(*table, row, T::COL_SELECTION), "Select Participant");
}

// On a small screen, 1,024 x 768, and at twice the scale on 1,920 x 1,080 (a window of 960 x 540 in the program's
// pixels), the hardware table is read whole without scrolling it sideways, the status first: every column is in its
// view, the status and the boxes whole. The table is at least 500 high however few its rows, and the page scrolls to
// it and through it.
TEST_F(HwioPage, TheWholeTableIsInViewOnASmallScreenAndAtTwiceTheScale) {
    KRPageWidget *p = page();
    JoinMeetingFromPage(p);
    const int row = outputRow();
    ASSERT_GE(row, 0);
    T *table = p->getHWIOTableWidget();
    table->get_cell_comboBox(row, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    ASSERT_TRUE(waitUntil([&] { return state(row) == M::Active; }));
    for (const QSize size : {QSize(1024, 768), QSize(960, 540)}) {
        SCOPED_TRACE(size.width());
        sizeForPicture(*window, size);
        window->resize(size);
        chooseOutputs(*window, OutputFamily::Hwio);
        QApplication::processEvents();
        QApplication::processEvents();
        QHeaderView *header = table->horizontalHeader();
        EXPECT_GE(table->height(), 500);
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "the table scrolls sideways";
        EXPECT_EQ(header->offset(), 0);
        const auto *titles = qobject_cast<TitleHeader *>(header);
        ASSERT_NE(titles, nullptr);
        EXPECT_GE(header->height(), 3 * QFontMetrics(header->font()).lineSpacing()) << "a title on three lines";
        for (int c = 0; c < table->columnCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_GE(table->columnViewportPosition(c), 0);
            EXPECT_LE(table->columnViewportPosition(c) + header->sectionSize(c), table->viewport()->width());
            // Its title whole, on more lines when it is wider than the column.
            EXPECT_GE(header->sectionSize(c), titles->wrappedTitleWidth(c));
            if (QWidget *box = table->cellWidget(row, c))
                EXPECT_GE(header->sectionSize(c), box->minimumSizeHint().width()) << box->metaObject()->className();
        }
        QFont status = table->font();
        status.setPixelSize(16);
        for (const QString &text : M::statusTexts())
            EXPECT_GE(header->sectionSize(T::COL_STATUS), QFontMetrics(status).horizontalAdvance(text) + 8);
        // The page shows the table's top, and scrolls on to its bottom.
        const QScrollArea *pageScroll = p->findChild<QScrollArea *>();
        ASSERT_NE(pageScroll, nullptr);
        const QPoint top = table->mapTo(pageScroll->viewport(), QPoint(0, 0));
        EXPECT_GE(top.y(), 0);
        EXPECT_LT(top.y(), pageScroll->viewport()->height());
        EXPECT_GE(pageScroll->verticalScrollBar()->maximum() + pageScroll->viewport()->height(),
                  table->mapTo(pageScroll->widget(), QPoint(0, table->height())).y());
        savePicture(*window, QStringLiteral("hwio-table-%1").arg(size.width()));
    }
}

TEST(HwioDelegate, AFailedDeviceListingEmitsNothing) {
    KRCHWIOHelperDelegate delegate;
    delegate.setRoomId(QStringLiteral("room-1"));
    QSignalSpy lists(&delegate, &KRCHWIOHelperDelegate::hwio_deviceListUpdate);
    QSignalSpy errors(&delegate, &KRCHWIOHelperDelegate::hwio_assignDeviceError);
    delegate.OnHWIOListDevicesResult(6, KRCSDK::HWIOInfo());
    EXPECT_EQ(lists.count(), 0) << "the section keeps what it shows";
    delegate.OnHWIOListDevicesResult(0, KRCSDK::HWIOInfo());
    EXPECT_EQ(lists.count(), 1);
    KRCSDK::HWIOAssignDeviceInfo asked;
    asked.deviceID = 1;
    asked.channelID = 2;
    delegate.OnHWIOAssignDeviceResult(7, asked);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(2).toInt(), 7) << "the room's code reaches the page";
}

// The table on a page of the main window's width, with the application's style sheet: every column title is shown
// whole in the headers' 16-pixel semibold type, the one look of the three tables' titles, the status column fits its
// one-line states, the boxes have their widths, and the channel's name takes the width the controls leave.
TEST(HwioPageLayout, EveryColumnTitleFitsItsColumn) {
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    RoomSession room{QString()};
    QWidget host;
    host.setStyleSheet(QString::fromUtf8(qss.readAll()));
    auto *page = new KRPageWidget(&host, &room);
    page->setRoomId(QStringLiteral("room-9"));
    page->roomPaired();
    const KRCSDK::HWIOInfo devices =
        hwiofx::info({hwiofx::device(1, {hwiofx::bothWaysChannel(1), hwiofx::outputChannel(2, "HDMI Out 1")})});
    emit room.hwio_deviceListUpdate(devices);
    page->updateHWIODevices(devices);
    // The page's width in the main window at its first size (1400 pixels).
    host.resize(1350, 900);
    page->resize(1350, 900);
    host.show();
    page->showOutputSection(OutputFamily::Hwio);
    QApplication::processEvents();
    T *table = page->getHWIOTableWidget();
    ASSERT_EQ(table->rowCount(), 2);
    QHeaderView *header = table->horizontalHeader();
    for (QTableView *view : {static_cast<QTableView *>(table), static_cast<QTableView *>(page->getNDITableWidget()),
                             static_cast<QTableView *>(page->getDanteTableWidget())}) {
        EXPECT_EQ(view->horizontalHeader()->font().pixelSize(), 16) << view->metaObject()->className();
        EXPECT_EQ(view->horizontalHeader()->font().weight(), QFont::DemiBold) << view->metaObject()->className();
    }
    const QFontMetrics metrics(header->font());
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int sum = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(title) + margins) << title.toStdString();
        sum += header->sectionSize(c);
    }
    // The content box at least 180 and as wide as its widest choice; the marker's column holds the marker its header
    // shows.
    EXPECT_GE(header->sectionSize(T::COL_CONTENT), 180);
    EXPECT_GE(header->sectionSize(T::COL_CONTENT), table->cellWidget(0, T::COL_CONTENT)->sizeHint().width());
    EXPECT_GE(header->sectionSize(T::COL_SELECTION), 240);
    EXPECT_EQ(header->sectionSize(T::COL_AUTOASSIGN), OutputTableCells::kAutoAssignColumnWidth);
    EXPECT_EQ(sum, table->viewport()->width()) << "the name takes the rest";
    QFont status = table->font();
    status.setPixelSize(16);
    const QFontMetrics statusMetrics(status);
    for (const QString &text : M::statusTexts())
        EXPECT_GE(header->sectionSize(T::COL_STATUS), statusMetrics.horizontalAdvance(text) + 8) << text.toStdString();
}

} // namespace
} // namespace hwio_page_test
