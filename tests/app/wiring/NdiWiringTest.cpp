// The room page's NDI outputs against the simulated room: what a row shows is what the room does. A live pin is
// "Active", a refused one shows the room's state and why, the rows follow the room's output count, a row keeps the
// person the room has on air while people join and while the room's list is read again from its start, automatic
// assignment never replaces a channel filled by hand, and a participant who leaves frees the channel for the next one.

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include "../outputs/DialogDriver.h"
#include "../outputs/NDITableDriver.h"
#include "PageLookup.h"
#include "PairedRoom.h"
#include "RoomWebinarModel.h"
#include "ServiceComponents/INDIHelper.h"
#include "common/ParticipantColumns.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "dialogs/ParticipantsSortFilterProxyModel.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/RoomOutputs.h"

using namespace pairedroom;

namespace ndi_wiring_test {

using namespace ndidriver;

const QString kActive = QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active");

class NdiWiring : public PairedRoom {
protected:
    KRPageWidget *page() { return window->GetKRPageWidget("room-1"); }
    KRNDITableWidget *table() { return page()->getNDITableWidget(); }
    NDIOutputsModel *model() { return roomOf()->outputs()->ndi(); }

    // The room's NDI settings now count `outputs` outputs; true once the page has heard of them.

    // Into the meeting with NDI on four outputs and the given people in it (their ids as the room gives them).
    std::vector<int> meetingWithNdi(int people) {
        JoinMeetingFromPage(page());
        if (::testing::Test::HasFatalFailure()) return {};
        EXPECT_TRUE(RoomNdiOutputCount(4)) << "the room's NDI settings";
        ReportNdiUsage(4);
        const std::vector<int> ids = sim->JoinParticipants(people);
        const int everyone = sim->ParticipantCount();
        EXPECT_TRUE(waitUntil([&] { return page()->getParticipantsModel()->rowCount() == everyone; }))
            << page()->getParticipantsModel()->rowCount() << " of " << everyone;
        return ids;
    }

    // The operator picks the participant for the row in the picker.
    void pick(int row, int userId) {
        clickParticipant(table(), row);
        ParticipantsSelectionDialog *dialog = table()->findChild<ParticipantsSelectionDialog *>();
        ASSERT_TRUE(dialog->isVisible());
        selectParticipantRow(dialog, userId);
        pressConfirm(dialog);
    }

    QString name(int userId) {
        QAbstractItemModel *m = page()->getParticipantsModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toInt() == userId) return m->index(r, 0).data().toString();
        return QString();
    }

    // The user pinned live on the room's output, 0 when none.
    int pinnedOn(int index) {
        int user = 0;
        sim->InspectDevices([&](const roomsim::RoomDeviceModels &m) {
            for (const auto &s : m.NdiUsage().pinned_sources())
                if (int(s.index()) == index) user = int(s.source_id());
        });
        return user;
    }
};

TEST_F(NdiWiring, ALivePinIsActiveAndARefusedOneShowsTheRoomsStateAndWhy) {
    const std::vector<int> ids = meetingWithNdi(3);
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_EQ(table()->rowCount(), 4);

    // The operator puts the first person on output 1: asked, then live.
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_NO_FATAL_FAILURE(pick(0, ids[0]));
    EXPECT_EQ(selection(table(), 0), name(ids[0]));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == kActive; })) << status(table(), 0).toStdString();
    EXPECT_EQ(pinnedOn(1), ids[0]);

    // The room refuses every assignment now. The operator asks for the second person: the row shows the first
    // again, who is still on air, and that the room did not take it.
    sim->SetRefuseAssignments(true);
    model()->setAnswerTime(200);
    ASSERT_NO_FATAL_FAILURE(pick(0, ids[1]));
    EXPECT_EQ(status(table(), 0), QStringLiteral("Assigning\u2026"));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0).startsWith(QLatin1String("Refused: ")); }))
        << status(table(), 0).toStdString();
    EXPECT_EQ(selection(table(), 0), name(ids[0]));
    EXPECT_EQ(sourceId(table(), 0), ids[0]) << "name and id together";
    EXPECT_EQ(pinnedOn(1), ids[0]);

    // An output the room's settings no longer count: the SDK refuses the pin at once with its reason, and the row
    // keeps the room's state (nothing) rather than the asked choice.
    sim->SetRefuseAssignments(false);
    ASSERT_TRUE(RoomNdiOutputCount(2));
    const size_t before = ndiRequests(*sim).size();
    ASSERT_TRUE(chooseContent(table(), 3, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    EXPECT_EQ(content(table(), 3), "Off");
    EXPECT_EQ(status(table(), 3), "Refused: invalid request (6)");
    EXPECT_EQ(table()->getNumberOfUnassignedParticipantsChannels(), 0);
    // Nothing of it was kept for later meetings either.
    for (const roomsim::Frame &f : RequestsBeforeMarker(sim->Requests().size()))
        EXPECT_FALSE(f.envelope.has_meeting_request() && f.envelope.meeting_request().has_ndi_usage() &&
                     f.envelope.meeting_request().ndi_usage().ndi_source_info().index() == 4);
    EXPECT_EQ(ndiRequests(*sim).size(), before);
}

// The room's usage report answers each pin: a pin it takes is confirmed, one it refuses is shown refused as soon as
// its report comes (not after the answer window), with what the room kept; only a room that says nothing leaves the
// row waiting, until the window passes.
TEST_F(NdiWiring, TheRoomsUsageReportAnswersEveryPinAndOnlySilenceWaitsForTheWindow) {
    ASSERT_EQ(meetingWithNdi(2).size(), 2u);
    roomOf()->outputs()->setAnswerWindow(60000);

    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 1) == kActive; })) << status(table(), 1).toStdString();
    EXPECT_EQ(model()->stateOf(2), NDIOutputsModel::Confirmed);

    sim->SetRefuseAssignments(true);
    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_SPOTLIGHT));
    EXPECT_EQ(status(table(), 1), QStringLiteral("Assigning\u2026"));
    ASSERT_TRUE(waitUntil([&] { return model()->stateOf(2) == NDIOutputsModel::Refused; }))
        << "the room's report decides, well inside the 60 s window: " << status(table(), 1).toStdString();
    EXPECT_EQ(status(table(), 1), "Refused: the room kept Active Speaker");
    EXPECT_EQ(content(table(), 1), "Active Speaker");

    sim->SetRefuseAssignments(false);
    sim->SetIgnoreAssignments(true);
    roomOf()->outputs()->setAnswerWindow(300);
    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_SPOTLIGHT));
    EXPECT_EQ(status(table(), 1), QStringLiteral("Assigning\u2026"));
    ASSERT_TRUE(waitUntil([&] { return model()->stateOf(2) == NDIOutputsModel::Refused; }));
    EXPECT_EQ(status(table(), 1), "Refused: no answer from the room");
    EXPECT_EQ(content(table(), 1), "Active Speaker") << "what the room last confirmed";
    sim->SetIgnoreAssignments(false);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

// A request the room leaves unanswered is given up once the window passes, and the room is asked for the sources it
// keeps: a silent room leaves the row on what the room last confirmed, saying that no answer came; a room that made
// the change and lost only its answer shows it from that list on.
TEST_F(NdiWiring, ARequestTheRoomLeavesUnansweredIsGivenUpAndTheRoomAskedWhatItKeeps) {
    ASSERT_TRUE(RoomNdiOutputCount(4));
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == "Ready"; })) << status(table(), 0).toStdString();
    const auto lists = [&] {
        int n = 0;
        for (const roomsim::Frame &f : sim->Requests())
            n += f.envelope.has_meeting_request() && f.envelope.meeting_request().has_ndi_usage() &&
                 f.envelope.meeting_request().ndi_usage().action() == pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST;
        return n;
    };

    sim->SetIgnoreAssignments(true);
    roomOf()->outputs()->setAnswerWindow(300);
    int listed = lists();
    QSignalSpy kept(roomOf(), &RoomSession::ndiPersistentSources);
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_SPOTLIGHT));
    EXPECT_EQ(status(table(), 0), QStringLiteral("Assigning\u2026"));
    ASSERT_TRUE(waitUntil([&] { return model()->stateOf(1) == NDIOutputsModel::Refused; }));
    EXPECT_EQ(status(table(), 0), "Refused: no answer from the room");
    EXPECT_EQ(content(table(), 0), "Active Speaker") << "what the room last confirmed";
    ASSERT_TRUE(waitUntil([&] { return kept.count() == 1; })) << "the room's kept sources";
    EXPECT_EQ(lists(), listed + 1) << "the room asked once";
    EXPECT_EQ(status(table(), 0), "Refused: no answer from the room") << "the room kept Active Speaker";
    EXPECT_EQ(content(table(), 0), "Active Speaker");

    // The room takes the next change and its answer is lost: the list it then gives shows the change.
    sim->SetIgnoreAssignments(true, true);
    listed = lists();
    kept.clear();
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_SCREENSHARE));
    ASSERT_TRUE(waitUntil([&] { return kept.count() == 1; })) << "the room's kept sources";
    EXPECT_EQ(lists(), listed + 1);
    ASSERT_TRUE(waitUntil([&] { return model()->stateOf(1) == NDIOutputsModel::Confirmed; }))
        << status(table(), 0).toStdString();
    EXPECT_EQ(status(table(), 0), "Ready");
    EXPECT_EQ(content(table(), 0), "Screenshare");
    sim->SetIgnoreAssignments(false);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

// In a meeting the room keeps every pin as the output's persistent source, participant included. A pick the room
// took while only its report was lost is shown as taken once the room's list of kept sources names the person, and
// stays so while the live sources (from the last usage report) still show the channel's former state; the next
// usage report decides again.
TEST_F(NdiWiring, AnUnansweredPickInAMeetingShowsThePersonTheRoomsListNames) {
    const std::vector<int> ids = meetingWithNdi(2);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == kActive; })) << status(table(), 0).toStdString();
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());

    sim->SetIgnoreAssignments(true, true);
    roomOf()->outputs()->setAnswerWindow(300);
    QSignalSpy kept(facade, &KRCSDK::KRCSDKDelegate::ndiPersistentSources);
    ASSERT_NO_FATAL_FAILURE(pick(0, ids[1]));
    EXPECT_EQ(status(table(), 0), QStringLiteral("Assigning\u2026"));
    ASSERT_TRUE(waitUntil([&] { return kept.count() > 0 && model()->stateOf(1) != NDIOutputsModel::Pending; }))
        << status(table(), 0).toStdString();
    ASSERT_TRUE(waitUntil([&] { return model()->stateOf(1) == NDIOutputsModel::Confirmed; }))
        << status(table(), 0).toStdString();
    EXPECT_EQ(pinnedOn(1), ids[1]) << "the room took it";
    EXPECT_EQ(selection(table(), 0), name(ids[1]));
    EXPECT_EQ(sourceId(table(), 0), ids[1]);
    EXPECT_EQ(status(table(), 0), kActive);
    sim->SetIgnoreAssignments(false);

    // A refusal on another output has the live sources read again (still without the person): the row keeps them.
    ASSERT_TRUE(RoomNdiOutputCount(2));
    ASSERT_TRUE(chooseContent(table(), 3, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    EXPECT_EQ(status(table(), 3), "Refused: invalid request (6)");
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_EQ(sourceId(table(), 0), ids[1]);
    EXPECT_EQ(model()->stateOf(1), NDIOutputsModel::Confirmed);

    // The next usage report gives the room's live sources whole: the person is on it.
    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 1) == kActive; })) << status(table(), 1).toStdString();
    EXPECT_EQ(sourceId(table(), 0), ids[1]);
    EXPECT_EQ(status(table(), 0), kActive);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

// A read of the live sources that the room's helper refuses is not "nothing pinned": while the room is on its way to
// its backstage the SDK refuses the read, and a pin refused meanwhile (each refused step has the sources read again)
// leaves the rows on what the room last said.
TEST_F(NdiWiring, ARefusedReadOfTheLiveSourcesLeavesThemAsTheRoomLastSaid) {
    ASSERT_EQ(meetingWithNdi(1).size(), 1u);
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == kActive; })) << status(table(), 0).toStdString();
    ASSERT_EQ(model()->stateOf(1), NDIOutputsModel::Confirmed);

    sim->Webinar([](roomsim::RoomWebinarModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
        m.status = pb::BackStageInfo::JOINING_BACKSTAGE;
        pushes.push_back(roomsim::Wrap(m.BackstageNotice()));
    });
    KRCSDK::INDIHelper *helper = facade->GetRoomNDIHelper(QStringLiteral("room-1"));
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        std::vector<KRCSDK::NDIPinnedSource> sources;
        return helper->GetNDIPinnedSources(sources) == KRCSDK::KRCSDKErrorSwitchingMeeting;
    })) << "the SDK refuses the read while the room moves";

    QSignalSpy reread(roomOf(), &RoomSession::refreshNDISourcesForRoom);
    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_ACTIVE_SPEAKER));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 1).startsWith(QLatin1String("Refused: ")); }))
        << status(table(), 1).toStdString();
    // The pin and the persistent step that follows it are both refused, and each refusal has the sources read again.
    ASSERT_EQ(reread.count(), 2) << "each refusal has the sources read again";
    EXPECT_EQ(model()->stateOf(1), NDIOutputsModel::Confirmed);
    EXPECT_EQ(status(table(), 0), kActive);
    EXPECT_EQ(content(table(), 0), "Active Speaker");
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

// The operator's keys alone: Tab reaches the NDI table's first content box, Space opens it and the arrows and Return
// choose "Participant"; then Tab reaches the row's participant button, Space opens the picker, Tab reaches its list,
// the arrows choose a person and Return confirms: the room puts that person on the output.
TEST_F(NdiWiring, TheKeyboardAloneAssignsAPersonToAnOutput) {
    const std::vector<int> ids = meetingWithNdi(2);
    ASSERT_EQ(ids.size(), 2u);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The main window opened at its first size (1,400 x 1,200) fits the screen it opens on.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The window's focus, whether or not the window is active again after a list closed.
        QWidget *focus = window->focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
        QTest::keyClick(focus, k, modifiers);
    };
    QComboBox *box = contentBox(table(), 0);
    ASSERT_NE(box, nullptr);
    page()->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 200 && window->focusWidget() != box; ++i)
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    ASSERT_EQ(window->focusWidget(), box) << "Tab reaches the first row's content box";
    const size_t before = ndiRequests(*sim).size();
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    ASSERT_TRUE(waitUntil([&] { return box->view()->isVisible(); })) << "Space opens the content box's list";
    QTest::keyClick(box->view(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !box->view()->isVisible(); })) << "Escape closes it";
    ASSERT_EQ(window->focusWidget(), box) << "the box keeps the keys";
    EXPECT_EQ(ndiRequests(*sim).size(), before) << "and sends nothing";
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, Qt::AltModifier));
    ASSERT_TRUE(waitUntil([&] { return box->view()->isVisible(); })) << "Alt+Down opens it too";
    for (int i = 0; i < 8 && box->view()->currentIndex().row() != KRNDITableWidget::NDI_PARTICIPANT; ++i)
        QTest::keyClick(box->view(), box->view()->currentIndex().row() < KRNDITableWidget::NDI_PARTICIPANT
                                         ? Qt::Key_Down
                                         : Qt::Key_Up);
    QTest::keyClick(box->view(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !box->view()->isVisible(); }));
    EXPECT_EQ(content(table(), 0), NDIOutputsModel::choiceText(KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_EQ(window->focusWidget(), box) << "the keys stay on the box";

    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    ASSERT_NE(participantButton(table(), 0), nullptr);
    ASSERT_EQ(window->focusWidget(), participantButton(table(), 0)) << "Tab reaches the row's participant button";
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    ParticipantsSelectionDialog *picker = table()->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(picker->isVisible()) << "Space opens the picker";
    QTableView *list = participantList(picker);
    for (int i = 0; i < 20 && QApplication::focusWidget() != list && picker->focusWidget() != list; ++i)
        QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(picker->focusWidget(), list) << "Tab reaches the picker's list";
    const auto chosen = [&] { return chosenUser(picker); };
    for (int i = 0; i < 10 && chosen() != ids[1]; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(chosen(), ids[1]);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    ASSERT_TRUE(waitUntil([&] { return pinnedOn(1) == ids[1]; })) << "the room puts the person on the output";
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == kActive; })) << status(table(), 0).toStdString();
    EXPECT_EQ(selection(table(), 0), name(ids[1]));
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

TEST_F(NdiWiring, TheRowsFollowTheRoomsOutputCountBeforeItsUsageReport) {
    ASSERT_TRUE(RoomNdiOutputCount(3));
    EXPECT_EQ(table()->rowCount(), 3) << "not twelve rows for a room of three outputs";
    EXPECT_EQ(table()->model()->rowCount(), 3);
}

// A room's output count is a hint: one that no room has (the SDK and the model cap it at twelve) never makes more
// rows, and a real count still does, before the usage report and from it.
TEST_F(NdiWiring, AnOutputCountNoRoomHasMakesTwelveRowsAtMost) {
    struct Case {
        int count, rows;
    };
    const Case cases[] = {{2147483647, 12}, {100000000, 12}, {13, 12}, {5, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_TRUE(RoomNdiOutputCount(c.count));
        EXPECT_EQ(table()->rowCount(), c.rows);
        EXPECT_EQ(model()->rowCount(), c.rows);
    }
    JoinMeetingFromPage(page());
    ASSERT_FALSE(HasFatalFailure());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(c.count));
        EXPECT_EQ(table()->rowCount(), c.rows);
        EXPECT_EQ(model()->rowCount(), c.rows);
    }
}

TEST_F(NdiWiring, AutomaticAssignmentKeepsTheHandPickedChannelAndRefillsADepartedOnesChannel) {
    const std::vector<int> ids = meetingWithNdi(4);
    ASSERT_EQ(ids.size(), 4u);
    // By hand: the last person on output 1. Output 2 and 3 are participant channels showing nobody.
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_NO_FATAL_FAILURE(pick(0, ids[3]));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == kActive; }));
    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_TRUE(chooseContent(table(), 2, KRNDITableWidget::NDI_PARTICIPANT));
    // Pinned on the room with nobody on them: Active, whatever the source.
    ASSERT_TRUE(waitUntil([&] { return status(table(), 1) == kActive && status(table(), 2) == kActive; }))
        << status(table(), 1).toStdString();
    EXPECT_EQ(model()->channelStatus(2), NDIOutputsModel::Live);

    const size_t before = ndiRequests(*sim).size();
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page());
    settings->setAutoAssign_includeHosts(true);
    settings->setAutoAssign_includeNonVideoParticipants(true);
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    ASSERT_TRUE(waitUntil([&] { return pinnedOn(2) != 0 && pinnedOn(3) != 0; })) << "outputs 2 and 3 filled";
    ASSERT_TRUE(waitUntil([&] { return status(table(), 1) == kActive && status(table(), 2) == kActive; }));
    EXPECT_EQ(pinnedOn(1), ids[3]) << "the hand-picked person stays";
    EXPECT_EQ(sourceId(table(), 0), ids[3]);
    const int second = pinnedOn(2);
    const int third = pinnedOn(3);
    EXPECT_NE(second, ids[3]);
    EXPECT_NE(third, ids[3]);
    EXPECT_NE(second, third);
    for (size_t i = before; i < ndiRequests(*sim).size(); ++i)
        EXPECT_NE(ndiRequests(*sim)[i].index, 1) << "nothing sent for the hand-picked output";
    EXPECT_EQ(selection(table(), 1), name(second));

    // The person on output 2 leaves: the output is freed and filled with someone still there.
    sim->LeaveParticipants({second});
    // One reading of the room a check: the output passes through nobody between the departed and the refill.
    ASSERT_TRUE(waitUntil([&] {
        const int on = pinnedOn(2);
        return on != 0 && on != second;
    })) << "output 2 refilled; on it: "
        << pinnedOn(2);
    const int next = pinnedOn(2);
    EXPECT_NE(next, third);
    EXPECT_NE(next, ids[3]);
    ASSERT_TRUE(waitUntil([&] { return sourceId(table(), 1) == next && status(table(), 1) == kActive; }));
    EXPECT_EQ(selection(table(), 1), name(next));
    EXPECT_EQ(pinnedOn(1), ids[3]);
}

TEST_F(NdiWiring, ARowKeepsThePersonOnAirWhilePeopleJoin) {
    const std::vector<int> ids = meetingWithNdi(3);
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_TRUE(chooseContent(table(), 1, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_NO_FATAL_FAILURE(pick(1, ids[2]));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 1) == kActive; }));
    const QString person = name(ids[2]);
    ASSERT_FALSE(person.isEmpty());
    // The room keeps its persistent sources without the person; the page reads them again with every report.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());

    const int everyone = sim->ParticipantCount() + 5;
    ASSERT_EQ(sim->JoinParticipants(5).size(), 5u);
    ASSERT_TRUE(waitUntil([&] { return page()->getParticipantsModel()->rowCount() == everyone; }));
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_EQ(selection(table(), 1), person);
    EXPECT_EQ(sourceId(table(), 1), ids[2]);
    EXPECT_EQ(status(table(), 1), kActive);
    EXPECT_EQ(table()->getNumberOfUnassignedParticipantsChannels(), 0);
}

TEST_F(NdiWiring, AReloadOfTheListFreesNoChannelAndADepartureDoes) {
    // Three people beyond the list's first page of fifty: a reload shows the page without them for a while.
    ASSERT_EQ(meetingWithNdi(52).size(), 52u);
    const int everyone = sim->ParticipantCount();
    ASSERT_GT(everyone, 50);
    const int last = int(sim->ParticipantList().back().user_id());
    ASSERT_TRUE(chooseContent(table(), 0, KRNDITableWidget::NDI_PARTICIPANT));
    ASSERT_NO_FATAL_FAILURE(pick(0, last));
    ASSERT_TRUE(waitUntil([&] { return status(table(), 0) == kActive; })) << status(table(), 0).toStdString();
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());

    QAbstractItemModel *people = page()->getParticipantsModel();
    int fewest = people->rowCount();
    const QMetaObject::Connection watch = QObject::connect(people, &QAbstractItemModel::rowsRemoved,
                                                           [&] { fewest = std::min(fewest, int(people->rowCount())); });
    const size_t before = ndiRequests(*sim).size();
    // The room's count notice has the list read again from its start (the notice and the list's two pages are each
    // delayed): the first page replaces the list, and the second comes slowly enough for the page to show the list
    // while it is short.
    roomsim::Fault slowPages;
    slowPages.kind = roomsim::FaultKind::Delay;
    slowPages.meetingEvent = pb::MeetingRequestProto::MT_LIST_PARTICIPANTS;
    slowPages.times = 3;
    slowPages.value = 400;
    sim->AddFault(slowPages);
    sim->NotifyParticipantCount();
    ASSERT_TRUE(waitUntil([&] { return fewest < everyone && people->rowCount() == everyone; }))
        << "the list read again from its start: " << fewest << ", then " << people->rowCount() << " of " << everyone;
    QObject::disconnect(watch);
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_EQ(ndiRequests(*sim).size(), before) << "nothing sent for a reload";
    EXPECT_EQ(sourceId(table(), 0), last);
    EXPECT_EQ(status(table(), 0), kActive);
    EXPECT_EQ(pinnedOn(1), last);

    // The person leaves: the output shows nobody again, and the room is asked for it.
    sim->LeaveParticipants({last});
    ASSERT_TRUE(waitUntil([&] { return sourceId(table(), 0) == 0; })) << sourceId(table(), 0);
    ASSERT_TRUE(waitUntil([&] {
        for (size_t i = before; i < ndiRequests(*sim).size(); ++i)
            if (ndiRequests(*sim)[i].index == 1 && ndiRequests(*sim)[i].sourceId == 0) return true;
        return false;
    })) << "output 1 asked to show nobody";
    EXPECT_TRUE(waitUntil([&] { return table()->getNumberOfUnassignedParticipantsChannels() == 1; }))
        << "the freed output is free for the next participant";
}

} // namespace ndi_wiring_test
