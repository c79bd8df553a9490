// The model of a room's NDI outputs, without widgets: what the room's usage, pinned and persistent sources make the
// channels show, a request shown as asked until the room's report confirms it, a refusal restoring the room's state
// with its reason, the room's output count, departed participants, and the automatic assignment's view of it.

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "../wiring/LogCapture.h"
#include "KRCSDKError.h"
#include "NDISourceFixture.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/RequestedChannels.h"

namespace ndi_outputs_model_test {

KRCSDK::NDIPinnedSource source(int channel, int type, int id = 0, int number = 0) {
    return ndiSource(channel, type, id, number);
}

constexpr int kUser = KRCSDK::NDISourceTypeUser;

class NDIModel : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(participants);
        m.setParticipantsModel(&participants);
        m.participantsChanged();
    }
    QString text(int channel, int column) const { return m.index(channel - 1, column).data().toString(); }
    QString status(int channel) const { return text(channel, NDIOutputsModel::StatusColumn); }
    QString selection(int channel) const { return text(channel, NDIOutputsModel::SelectionColumn); }
    QString refusal(int channel) const { return m.index(channel - 1, 0).data(NDIOutputsModel::RefusalRole).toString(); }
    // The room in a meeting.
    void inMeeting() { m.setConnectionState(KR_IN_MEETING); }

    ParticipantModel participants;
    NDIOutputsModel m;
    QSignalSpy sent{&m, &NDIOutputsModel::assign_channel};
};

TEST_F(NDIModel, UsageInfoSetsTheChannelsAndTellsWhichRowsCame) {
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    m.applyUsage(8, {});
    EXPECT_EQ(m.rowCount(), 8);
    EXPECT_EQ(removed.count(), 1);
    m.applyUsage(16, {source(14, 1), source(0, 1), source(-3, 1), source(2, 1), source(17, 1)});
    EXPECT_EQ(m.rowCount(), 16);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(m.contentText(2), "Active Speaker");
    EXPECT_EQ(m.contentText(14), "Active Speaker");
    EXPECT_EQ(m.contentText(16), "Off");
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.applyUsage(16, {source(2, 1)});
    EXPECT_EQ(inserted.count() + removed.count(), 2) << "the same channels: no rows come or go";
    EXPECT_GE(changed.count(), 1);
    // The room's count is a hint: a count no room has does not make a row for each.
    m.applyUsage(1 << 30, {});
    EXPECT_EQ(m.rowCount(), NDIOutputsModel::kMaxChannels);
    m.applyUsage(-5, {});
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(NDIModel, TheOutputCountSizesTheChannelsUntilTheUsageInfoArrives) {
    m.applyOutputCount(4);
    EXPECT_EQ(m.rowCount(), 4);
    m.applyUsage(6, {});
    EXPECT_EQ(m.rowCount(), 6);
    m.applyOutputCount(1);
    EXPECT_EQ(m.rowCount(), 6) << "the usage info rules once it is known";
}

TEST_F(NDIModel, UsageInfoDrawsLiveThenPersistentThenOffWithoutSending) {
    m.applyPersistent({source(3, 1), source(5, 6, 0, 2)});
    m.applyUsage(8, {source(3, 0), source(1, kUser, 44), source(4, 3, 77, 5), source(2, 7)});
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(m.contentText(1), "Participant");
    EXPECT_EQ(selection(1), "Cleo");
    EXPECT_EQ(m.shownSource(1).sourceId, 44);
    EXPECT_EQ(m.index(1, 0).data(NDIOutputsModel::ChoiceRole).toInt(), -1) << "a type outside 0..6 shows no choice";
    EXPECT_EQ(m.contentText(3), "Active Speaker") << "persistent fallback of an empty live source";
    EXPECT_EQ(m.contentText(4), "Screenshare");
    EXPECT_EQ(selection(4), "Screenshare 5");
    EXPECT_EQ(m.shownSource(4).sourceId, 77);
    EXPECT_EQ(m.contentText(5), "Gallery View") << "unmentioned channel drawn from its persistent source";
    EXPECT_EQ(selection(5), "Gallery Page 2");
    EXPECT_EQ(m.contentText(6), "Off");

    EXPECT_EQ(status(3), QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active"));
    EXPECT_EQ(status(5), "Ready");
    EXPECT_EQ(status(6), "");
    EXPECT_EQ(m.channelStatus(3), NDIOutputsModel::Live);
    EXPECT_EQ(m.channelStatus(5), NDIOutputsModel::Kept);
    EXPECT_EQ(m.channelStatus(6), NDIOutputsModel::NotLive);
}

TEST_F(NDIModel, PinnedUpdateChangesOnlyItsChannelsAndPersistentNeverBeatsALiveSource) {
    m.applyUsage(4, {source(1, kUser, 42), source(2, 1), source(3, 5), source(4, 0)});
    m.applyPersistent({source(1, 1), source(4, 6, 0, 1)});
    EXPECT_EQ(m.contentText(1), "Participant") << "a live participant wins over the persistent source";
    EXPECT_EQ(selection(1), "Ada");
    EXPECT_EQ(m.contentText(4), "Gallery View") << "an empty live entry shows the persistent source";
    EXPECT_EQ(m.shownSource(4).sourceId, 0);

    m.applyPinned({source(2, 4, 0, 3), source(9, 1)});
    EXPECT_EQ(m.contentText(1), "Participant");
    EXPECT_EQ(selection(1), "Ada");
    EXPECT_EQ(m.contentText(2), "Pin Group");
    EXPECT_EQ(selection(2), "PinGroup 3");
    EXPECT_EQ(m.contentText(3), "Spotlight");
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(NDIModel, ARequestIsAskedUntilTheRoomReportsIt) {
    inMeeting();
    m.applyUsage(4, {});
    m.chooseContent(2, NDIOutputsModel::Participant);
    m.chooseParticipant(2, 43);
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Pending);
    EXPECT_EQ(status(2), QStringLiteral("Assigning\u2026"));
    EXPECT_EQ(selection(2), "Ben");
    EXPECT_EQ(m.getAssignedUserIDs(), QSet<int>{43}) << "an asked user is taken for the channel";

    // A report sent before the room took the request does not undo it.
    m.applyUsage(4, {source(2, kUser, 0)});
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Pending);
    EXPECT_EQ(selection(2), "Ben");

    m.applyUsage(4, {source(2, kUser, 43)});
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Confirmed);
    EXPECT_EQ(status(2), QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active")) << "a live pin is Active";
    EXPECT_EQ(selection(2), "Ben");

    // Asking for what the room shows already waits for nothing (the request still goes out).
    sent.clear();
    m.chooseParticipant(2, 43);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Confirmed);
}

TEST_F(NDIModel, ARefusalRestoresTheRoomsStateAndSaysWhyUntilTheOperatorActs) {
    inMeeting();
    m.applyUsage(4, {source(1, kUser, 42)});
    m.applyPersistent({source(1, kUser, 42)});
    m.setAutoAssign_enabled(true);

    // The room refuses to put Ben on channel 1: the row shows Ada again, who is still live there, and the reason.
    m.chooseParticipant(1, 43);
    m.refuse(1, KRCSDK::KRCSDKErrorNDINotSupported);
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Refused);
    EXPECT_EQ(selection(1), "Ada");
    EXPECT_EQ(m.shownSource(1).sourceId, 42) << "name and id together";
    EXPECT_EQ(status(1), "Refused: NDI is not available in this meeting (261)");
    EXPECT_EQ(m.index(0, 0).data(Qt::ToolTipRole).toString(), status(1));
    // The room's re-read that follows keeps the reason.
    m.applyPinned({source(1, kUser, 42)});
    m.applyPersistent({source(1, kUser, 42)});
    EXPECT_EQ(status(1), "Refused: NDI is not available in this meeting (261)");

    // A refused participant channel with nobody on it is not a free channel for automatic assignment.
    m.chooseContent(2, NDIOutputsModel::Participant);
    m.refuse(2, KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(m.contentText(2), "Off") << "the room's state: nothing";
    EXPECT_EQ(m.getNumberOfUnassignedParticipantsChannels(), 0);
    // The room's next answer that holds the channel otherwise (Ada's output freed, as at a meeting's end) ends the
    // reason: the row shows what the room holds.
    m.applyPinned({});
    m.applyPersistent({});
    m.applyUsage(4, {});
    EXPECT_EQ(refusal(1), "");
    EXPECT_NE(m.stateOf(1), NDIOutputsModel::Refused);
    EXPECT_NE(selection(1), "Ada");
    m.applyUsage(4, {source(1, kUser, 42)});
    m.applyPersistent({source(1, kUser, 42)});
    ASSERT_EQ(selection(1), "Ada");

    // The operator acts: the reason goes.
    m.chooseContent(1, NDIOutputsModel::ActiveSpeaker);
    EXPECT_EQ(refusal(1), "");
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Pending);

    // A new pairing forgets what the old link refused or left unanswered: the rows show what the room holds.
    m.chooseParticipant(4, 43);
    m.refuse(4, KRCSDK::KRCSDKErrorNDINotSupported);
    m.chooseContent(1, NDIOutputsModel::Spotlight);
    ASSERT_EQ(m.stateOf(4), NDIOutputsModel::Refused);
    ASSERT_EQ(m.stateOf(1), NDIOutputsModel::Pending);
    m.forgetRequests();
    EXPECT_EQ(refusal(4), "");
    EXPECT_EQ(m.stateOf(4), NDIOutputsModel::Confirmed);
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Confirmed);
    EXPECT_EQ(selection(1), "Ada") << "the room's state, not the request of the old link";

    // "Already so" is no refusal.
    m.applyUsage(4, {source(3, 1)});
    m.chooseContent(3, NDIOutputsModel::Screenshare);
    m.chooseContent(3, NDIOutputsModel::ActiveSpeaker);
    m.refuse(3, KRCSDK::KRCSDKErrorNoChange);
    EXPECT_EQ(m.stateOf(3), NDIOutputsModel::Confirmed);
    EXPECT_EQ(refusal(3), "");
}

TEST_F(NDIModel, ARequestTheRoomNeverShowsIsGivenUpAfterTheAnswerTime) {
    inMeeting();
    m.applyUsage(2, {source(1, 1)});
    m.setAnswerTime(0);
    m.chooseContent(1, NDIOutputsModel::Spotlight);
    ASSERT_EQ(m.stateOf(1), NDIOutputsModel::Pending);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.stateOf(1) != NDIOutputsModel::Pending; }, 5000));
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Refused);
    EXPECT_EQ(m.contentText(1), "Active Speaker") << "what the room shows";
    EXPECT_EQ(status(1), "Refused: no answer from the room");
    // The room's report shows it after all: the row says so.
    m.applyUsage(2, {source(1, 5, 0, 1)});
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Confirmed);
    EXPECT_EQ(m.contentText(1), "Spotlight");

    // Outside a meeting a participant channel is kept without the person, and that answers the request.
    m.setConnectionState(KR_PAIRED_NOT_IN_MEETING);
    m.setAnswerTime(60000);
    m.chooseContent(2, NDIOutputsModel::Participant);
    m.applyPersistent({source(2, kUser, 0)});
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Confirmed);
    EXPECT_EQ(status(2), "Ready");
}

// In a meeting the room answers every pin and unpin with its usage report, in the order it got them: a report answers
// the oldest request it has not answered, and a request sent after the room wrote it is not refused by it.
TEST_F(NDIModel, EachUsageReportAnswersTheOldestPinOrUnpinItHasNotAnswered) {
    inMeeting();
    m.applyUsage(3, {source(3, 1)});
    m.setAnswerTime(60000);
    m.chooseContent(1, NDIOutputsModel::ActiveSpeaker);
    m.chooseContent(2, NDIOutputsModel::Spotlight);
    m.chooseContent(3, NDIOutputsModel::Off);
    // The answer to the first pin: output 1 live; the room has not read the others yet.
    m.applyUsage(3, {source(1, 1), source(3, 1)});
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Confirmed);
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Pending);
    EXPECT_EQ(m.stateOf(3), NDIOutputsModel::Pending);
    // The answer to the second keeps output 2 off: refused at once, with what the room kept.
    m.applyUsage(3, {source(1, 1), source(3, 1)});
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Refused);
    EXPECT_EQ(status(2), "Refused: the room kept the output off");
    EXPECT_EQ(m.contentText(2), "Off");
    // The unpin is refused the same way; the row keeps what is live.
    m.applyUsage(3, {source(1, 1), source(3, 1)});
    EXPECT_EQ(status(3), "Refused: the room kept Active Speaker");
    EXPECT_EQ(m.contentText(3), "Active Speaker");
    {
        // Every answer stopped its clock: a window that passes now gives up nothing.
        QSignalSpy unanswered(m.requests(), &RequestedChannels::unanswered);
        m.setAnswerTime(0);
        QTest::qWait(20);
        EXPECT_EQ(unanswered.count(), 0);
        m.setAnswerTime(60000);
    }
    // A later report that shows the request taken after all: the row says so.
    m.applyUsage(3, {source(1, 1), source(2, 5, 0, 1), source(3, 1)});
    EXPECT_EQ(m.stateOf(2), NDIOutputsModel::Confirmed);
    EXPECT_EQ(m.contentText(2), "Spotlight");

    // An unpin answered by the report: the output no longer live is the answer, whatever the room still keeps for
    // later meetings until its persistent list follows.
    m.applyPersistent({source(1, 1)});
    m.chooseContent(1, NDIOutputsModel::Off);
    m.applyUsage(3, {source(2, 5, 0, 1), source(3, 1)});
    EXPECT_NE(m.stateOf(1), NDIOutputsModel::Refused);
    EXPECT_EQ(refusal(1), "");
    m.applyPersistent({});
    EXPECT_EQ(m.contentText(1), "Off");
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Confirmed);
}

TEST_F(NDIModel, ARowKeepsTheConfirmedPersonWhileTheListChangesAndADepartedOneFreesTheChannel) {
    inMeeting();
    m.applyUsage(3, {source(1, kUser, 44), source(2, kUser, 45)});
    // The room's persistent sources come without the person: they do not take the live person off the row.
    m.applyPersistent({source(1, kUser, 0), source(2, kUser, 0)});
    EXPECT_EQ(selection(1), "Cleo");
    EXPECT_EQ(m.shownSource(1).sourceId, 44);

    // Five people join and the list is read again: the rows keep their people, nothing is sent.
    std::vector<KRCSDK::MeetingParticipant> list = fixtureParticipants();
    for (int i = 0; i < 5; ++i)
        list.push_back(participant(QStringLiteral("New %1").arg(i), 100 + i));
    writeList(participants, list);
    sent.clear();
    m.participantsChanged();
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(selection(1), "Cleo");
    EXPECT_EQ(m.getAssignedUserIDs(), QSet<int>({44, 45}));
    EXPECT_EQ(m.getNumberOfUnassignedParticipantsChannels(), 0);

    // Cleo leaves, as the room reports: her channel shows nobody again, and so is free for automatic assignment.
    list.erase(list.begin() + 2); // Cleo
    writeList(participants, list);
    m.participantsChanged();
    EXPECT_EQ(sent.count(), 0) << "a list says nothing of who left";
    m.participantsLeft({44, 999});
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toInt(), 0);
    EXPECT_EQ(sent.at(0).at(1).toInt(), kUser);
    EXPECT_EQ(sent.at(0).at(2).toInt(), 1);
    EXPECT_EQ(selection(1), "Select Participant");
    EXPECT_EQ(selection(2), "Dan.Q (7)");
    EXPECT_EQ(m.getNumberOfUnassignedParticipantsChannels(), 1);

    // A list read again from its start holds only its first people for a while, however few it lacks: nobody missing
    // from it has left.
    m.chooseParticipant(1, 42);
    m.applyUsage(3, {source(1, kUser, 42), source(2, kUser, 45)});
    for (int i = 0; i < 20; ++i)
        list.push_back(participant(QStringLiteral("More %1").arg(i), 200 + i));
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.userName < b.userName; });
    writeList(participants, list);
    m.participantsChanged();
    for (int keep : {3, int(list.size()) - 1}) {
        // The reload's first `keep` people, Dan.Q not among them yet.
        std::vector<KRCSDK::MeetingParticipant> first;
        for (const KRCSDK::MeetingParticipant &p : list)
            if (p.userID != 45 && int(first.size()) < keep) first.push_back(p);
        writeList(participants, first);
        ASSERT_TRUE(!ParticipantRows::rowsOfUser(participants, 42).isEmpty()) << "Ada is among the first";
        sent.clear();
        m.participantsChanged();
        EXPECT_EQ(sent.count(), 0) << "a reload to " << keep << " people frees nobody";
        EXPECT_EQ(selection(2), "Dan.Q (7)");
        writeList(participants, list);
        m.participantsChanged();
        EXPECT_EQ(sent.count(), 0);
    }

    // A list that never held the person (the first after joining) frees nothing; the row shows the id it holds.
    NDIOutputsModel fresh;
    ParticipantModel empty;
    fresh.setParticipantsModel(&empty);
    fresh.setConnectionState(KR_IN_MEETING);
    QSignalSpy freshSent(&fresh, &NDIOutputsModel::assign_channel);
    fresh.applyUsage(2, {source(1, kUser, 44)});
    fresh.participantsChanged();
    EXPECT_EQ(freshSent.count(), 0);
    EXPECT_EQ(fresh.index(0, NDIOutputsModel::SelectionColumn).data().toString(), "User 44");
    EXPECT_EQ(fresh.getAssignedUserIDs(), QSet<int>{44});
}

// Cleo leaves while the room has not yet reported her pin: the room's library takes the clearing for a change that
// changes nothing (its last report shows the channel free) and sends nothing, and the room's report of the pin then
// shows her on the channel. The row shows what the room holds, and once the list no longer holds her the channel is
// cleared again and is free when the room says so; someone chosen again after coming back stays.
TEST_F(NDIModel, APinReportedAfterItsParticipantLeftIsTakenOffAgain) {
    inMeeting();
    m.applyUsage(2, {source(1, kUser, 0), source(2, kUser, 45)});
    m.chooseParticipant(1, 44, false);
    m.participantsLeft({44}, {QStringLiteral("GUID-44")});
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(sent.at(1).at(0).toInt(), 0) << "the channel cleared";
    m.refuse(1, KRCSDK::KRCSDKErrorNoChange);
    sent.clear();
    m.applyUsage(2, {source(1, kUser, 44), source(2, kUser, 45)});
    EXPECT_EQ(m.shownSource(1).sourceId, 44);
    EXPECT_EQ(sent.count(), 0) << "the list still holds her: its change is on its way";

    ParticipantRowEdits::remove(participants, 44);
    m.participantsChanged();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toInt(), 0);
    EXPECT_EQ(sent.at(0).at(2).toInt(), 1);
    EXPECT_EQ(m.stateOf(1), NDIOutputsModel::Pending);
    m.applyUsage(2, {source(1, kUser, 0), source(2, kUser, 45)});
    EXPECT_EQ(m.getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(m.getAssignedUserIDs(), QSet<int>{45});
    m.applyUsage(2, {source(1, kUser, 0), source(2, kUser, 45)});
    EXPECT_EQ(sent.count(), 1) << "a free channel is not cleared again";

    addParticipant(participants, QStringLiteral("Cleo"), 44);
    m.chooseParticipant(1, 44, false);
    m.applyUsage(2, {source(1, kUser, 44), source(2, kUser, 45)});
    m.participantsChanged();
    EXPECT_EQ(sent.count(), 2);
    EXPECT_EQ(m.shownSource(1).sourceId, 44) << "back in the meeting and chosen again";
}

TEST_F(NDIModel, AutomaticAssignmentNeverReplacesAChannelFilledByHand) {
    inMeeting();
    m.applyUsage(3, {source(1, kUser, 42), source(2, kUser, 0), source(3, 1)});
    m.setAutoAssign_enabled(true);
    EXPECT_EQ(m.getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(m.getAssignedUserIDs(), QSet<int>{42});
    QList<int> ids{43, 44};
    m.autoAssignUsersToAvailableParticipantsChannels(ids);
    EXPECT_EQ(ids, QList<int>{44});
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toInt(), 43);
    EXPECT_EQ(sent.at(0).at(2).toInt(), 2);
    EXPECT_EQ(m.shownSource(1).sourceId, 42);
}

// A pass that fills several channels tells the views once, of every row it filled, and only after the last one was
// asked for: a view that redraws then shows each filled row as asked.
TEST_F(NDIModel, AutomaticAssignmentTellsTheViewsOnceOfAllTheRowsItFilled) {
    inMeeting();
    m.applyUsage(5, {source(1, kUser, 0), source(2, 1), source(3, kUser, 0), source(4, kUser, 0), source(5, 1)});
    QSignalSpy told(&m, &NDIOutputsModel::dataChanged);
    int askedWhenTold = -1;
    QObject::connect(&m, &NDIOutputsModel::dataChanged, [&] { askedWhenTold = int(sent.count()); });
    QList<int> ids{43, 44, 45};
    m.autoAssignUsersToAvailableParticipantsChannels(ids);
    ASSERT_EQ(sent.count(), 3);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(askedWhenTold, 3);
    EXPECT_EQ(told.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(told.at(0).at(1).toModelIndex().row(), 3);
    for (int channel : {1, 3, 4})
        EXPECT_EQ(m.stateOf(channel), NDIOutputsModel::Pending) << channel;
}

TEST_F(NDIModel, MeetingEndKeepsParticipantChannelsAndDropsTheLiveStatus) {
    inMeeting();
    m.applyUsage(3, {source(1, kUser, 42), source(2, 1)});
    m.setAutoAssign_enabled(true);
    m.updateNextAutoAssignIconRow();
    m.meetingEnded();
    EXPECT_EQ(m.contentText(1), "Participant");
    EXPECT_EQ(selection(1), "Select Participant");
    EXPECT_EQ(m.shownSource(1).sourceId, 0);
    EXPECT_EQ(m.contentText(2), "Active Speaker") << "other channels keep what they show until the room's next report";
    m.applyPersistent({});
    EXPECT_EQ(m.contentText(2), "Off");
    EXPECT_EQ(m.contentText(1), "Off");
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(status(c), "");
        EXPECT_FALSE(m.index(c - 1, 0).data(NDIOutputsModel::NextAutoAssignRole).toBool());
    }
    EXPECT_EQ(sent.count(), 0);
}

// The lines the choice of a free number and the room's kept sources write.
TEST_F(NDIModel, LogsTheLowestFreeNumberAndTheKeptSourcesItDraws) {
    m.applyUsage(5, {source(1, 4, 0, 1), source(2, 4, 0, 2), source(3, 4, 0, 3), source(4, 4, 0, 4)});
    LogCapture log;
    m.chooseContent(5, NDIOutputsModel::PinGroup);
    EXPECT_EQ(log.take(), QStringList({"debug:LOWEST FOUND: -1 QList(true, true, true, true)"}));
    EXPECT_EQ(m.shownSource(5).number, 1) << "every group taken: the first is shared";
    m.chooseContent(4, NDIOutputsModel::ActiveSpeaker);
    m.chooseContent(4, NDIOutputsModel::PinGroup);
    EXPECT_EQ(log.take(), QStringList({"debug:LOWEST FOUND: 3 QList(true, true, true, false)"}));

    m.applyUsage(3, {source(1, 0), source(2, 4, 0, 2)});
    log.take();
    m.applyPersistent({source(1, 1), source(2, 1)});
    EXPECT_EQ(log.take(),
              QStringList({"debug:ndiPersistentSource.type = 1", "debug:NDI Pinned Index not found for: 3"}));
    EXPECT_EQ(m.contentText(1), "Active Speaker");
    EXPECT_EQ(m.contentText(2), "Pin Group") << "a live source wins over the kept one";
}

} // namespace ndi_outputs_model_test
