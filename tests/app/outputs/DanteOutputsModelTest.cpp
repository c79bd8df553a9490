// The Dante outputs model without a view: what the room confirmed, what was asked and not answered, the room's
// refusals, departed participants, and what it says changed.

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../wiring/LogCapture.h"
#include "DanteRecordFixture.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "outputs/DanteOutputsModel.h"

namespace DanteOutputsModelTest {

using M = DanteOutputsModel;
using Connection = KRCSDK::NetworkAudioBroadcastConnectionInfo;

class DanteModel : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(participants);
        model.setParticipantsModel(&participants);
        model.setDevice(danteDevice(6));
        model.participantsChanged();
    }
    QString cell(int row, int column) const { return model.index(row, column).data().toString(); }
    int user(int row) const { return model.index(row, 0).data(M::UserIdRole).toInt(); }
    int content(int row) const { return model.index(row, 0).data(M::ContentRole).toInt(); }
    bool pending(int row) const { return model.index(row, 0).data(M::PendingRole).toBool(); }
    // The channel ids whose rows carry the mark of the next automatic assignment.
    QList<int> marked() const {
        QList<int> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(M::NextAutoRole).toBool()) ids << model.channelAt(row)->info.channelID;
        return ids;
    }
    void removeParticipant(int userId) { ParticipantRowEdits::remove(participants, userId); }

    ParticipantModel participants;
    M model;
    QSignalSpy requests{&model, &M::requested};
};

TEST_F(DanteModel, AChoiceIsShownAsAskedUntilTheRoomConfirmsItAndOnlyItsRowChanges) {
    model.applyConnections({danteConnection(3, M::kUserAudio, 0)}, true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(model.setData(model.index(2, M::ColSelection), 43, M::UserIdRole));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).value<KRCSDK::LocalNetworkAudioChannelInfo>().channelID, 3);
    EXPECT_EQ(requests.at(0).at(1).toInt(), M::kUserAudio);
    EXPECT_EQ(requests.at(0).at(2).toInt(), 43);
    EXPECT_EQ(cell(2, M::ColSelection), "Ben");
    EXPECT_EQ(cell(2, M::ColStatus), "Assigning…");
    EXPECT_TRUE(pending(2));
    EXPECT_EQ(model.getAssignedUserIDs(), QSet<int>{43}) << "an asked channel is taken";
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 0);

    model.applyConnections({danteConnection(3, M::kUserAudio, 43)}, false);
    EXPECT_FALSE(pending(2));
    EXPECT_TRUE(cell(2, M::ColStatus).endsWith("Active"));
    ASSERT_GE(changed.count(), 2);
    for (const QList<QVariant> &args : changed) {
        EXPECT_EQ(args.at(0).toModelIndex().row(), 2);
        EXPECT_EQ(args.at(1).toModelIndex().row(), 2);
    }
    EXPECT_EQ(reset.count(), 0);
    EXPECT_FALSE(model.setData(model.index(0, M::ColContent), M::kMixedAudio, M::ContentRole))
        << "reserved channels take no choice";
}

// A room's update says which cells it changed, and no more: a new participant, signal or connection state touches
// its own cell; an update that changes nothing says nothing.
TEST_F(DanteModel, ARoomsUpdateSaysWhichCellsItChanged) {
    model.applyConnections({danteConnection(3, M::kUserAudio, 42), danteConnection(4, M::kMixedAudio, 0)}, true);
    const struct {
        const char *name;
        Connection record;
        QList<int> columns; // of the record's row
    } cases[] = {
        {"another participant", danteConnection(3, M::kUserAudio, 43), {M::ColSelection}},
        {"another signal", danteConnection(3, M::kUserAudio, 43, 2), {M::ColSignal}},
        {"the connection down", danteConnection(3, M::kUserAudio, 43, 2, 0), {M::ColStatus}},
        {"nothing new", danteConnection(4, M::kMixedAudio, 0), {}},
        {"other content", danteConnection(4, M::kShareAudio, 0), {M::ColContent, M::ColSelection, M::ColSignal}},
    };
    for (const auto &c : cases) {
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.applyConnections({c.record}, false);
        QList<int> columns;
        for (const QList<QVariant> &args : changed) {
            const QModelIndex from = args.at(0).toModelIndex(), to = args.at(1).toModelIndex();
            EXPECT_EQ(from.row(), c.record.channel.channelID - 1) << c.name;
            EXPECT_EQ(to.row(), from.row()) << c.name;
            for (int column = from.column(); column <= to.column(); ++column)
                columns << column;
        }
        EXPECT_EQ(columns, c.columns) << c.name;
    }
}

// After a refusal the row shows what the room holds, never the refused participant, and says why until the
// operator acts; the refusal may name its channel or, as the room's error answers do, none.
TEST_F(DanteModel, ARefusalRestoresTheRoomsStateAndSaysWhy) {
    const struct {
        const char *name;
        std::vector<Connection> room; // on channel 3 before the request
        int refusedChannel;
        int content;
        int userId;
        QString selection;
    } cases[] = {
        {"a free participant channel",
         {danteConnection(3, M::kUserAudio, 0)},
         3,
         M::kUserAudio,
         0,
         "Select Participant"},
        {"someone else", {danteConnection(3, M::kUserAudio, 42)}, 3, M::kUserAudio, 42, "Ada"},
        {"the mixed audio", {danteConnection(3, M::kMixedAudio, 0)}, 0, M::kMixedAudio, 0, ""},
    };
    for (const auto &c : cases) {
        model.setDevice(danteDevice(6, c.name)); // a new device: nothing kept
        model.applyConnections(c.room, true);
        if (c.content != M::kUserAudio) model.requestContent(3, M::kUserAudio);
        model.requestParticipant(3, 43);
        EXPECT_EQ(cell(2, M::ColSelection), "Ben") << c.name;
        model.refuse(c.refusedChannel, 1);
        EXPECT_EQ(content(2), c.content) << c.name;
        EXPECT_EQ(user(2), c.userId) << c.name;
        EXPECT_EQ(cell(2, M::ColSelection), c.selection) << c.name;
        EXPECT_TRUE(cell(2, M::ColStatus).startsWith("Refused: ")) << c.name;
        EXPECT_FALSE(pending(2)) << c.name;
        EXPECT_FALSE(model.getAssignedUserIDs().contains(43)) << c.name;
        // The room lists its connections again: the refusal stays until the operator acts.
        model.applyConnections(c.room, true);
        EXPECT_TRUE(cell(2, M::ColStatus).startsWith("Refused: ")) << c.name;
        model.requestSignal(3, 1);
        EXPECT_FALSE(cell(2, M::ColStatus).startsWith("Refused: ")) << c.name;
    }
    // A refusal that names no channel answers the oldest request still open.
    model.setDevice(danteDevice(6, "again"));
    model.applyConnections({danteConnection(3, M::kUserAudio, 0), danteConnection(4, M::kUserAudio, 0)}, true);
    model.requestParticipant(4, 44);
    model.requestParticipant(3, 45);
    model.refuse(0, 6);
    EXPECT_EQ(user(3), 0);
    EXPECT_EQ(cell(3, M::ColStatus), "Refused: invalid request");
    EXPECT_EQ(model.index(3, M::ColStatus).data(Qt::ToolTipRole).toString(), "Refused: invalid request (6)");
    EXPECT_EQ(user(2), 45);
    // A new pairing forgets what the old link refused or left unanswered: the rows show what the room holds.
    model.forgetRequests();
    EXPECT_FALSE(cell(3, M::ColStatus).startsWith("Refused: "));
    EXPECT_FALSE(pending(2));
    EXPECT_EQ(user(2), 0) << "the room's state, not the request of the old link";
}

TEST_F(DanteModel, AListingOfAllConnectionsFreesWhatItOmitsAndAnUnbindAnswerOfEitherShapeFreesOnlyItsChannel) {
    model.applyConnections({danteConnection(3, M::kMixedAudio, 0), danteConnection(4, M::kShareAudio, 0),
                            danteConnection(5, M::kUserAudio, 42)},
                           true);
    model.applyConnections({danteConnection(3, M::kMixedAudio, 0, 2)}, false);
    EXPECT_EQ(content(3), M::kShareAudio) << "an update names only what changed";
    model.applyConnections({danteConnection(3, M::kMixedAudio, 0, 2), danteConnection(5, M::kUserAudio, 42)}, true);
    EXPECT_EQ(content(3), M::kOff) << "the whole list does not name it";
    EXPECT_EQ(cell(3, M::ColStatus), "");

    // The room answers the unbind of channel 3 with the connections it still has.
    model.requestContent(3, M::kOff);
    ASSERT_EQ(requests.last().at(1).toInt(), M::kOff);
    EXPECT_EQ(cell(2, M::ColStatus), "Removing…");
    model.applyUnbinds({danteConnection(5, M::kUserAudio, 42)});
    EXPECT_EQ(content(2), M::kOff);
    EXPECT_FALSE(pending(2));
    EXPECT_EQ(user(4), 42) << "a connection the room still has stays";
    // Or with the connection it removed, disconnected.
    model.applyUnbinds({danteConnection(5, M::kUserAudio, 42, 0, 0)});
    EXPECT_EQ(content(4), M::kOff);

    // Off on a channel that carries nothing asks the room nothing.
    const int before = requests.count();
    model.requestContent(6, M::kOff);
    EXPECT_EQ(requests.count(), before);
}

// Only the room's leave notice frees a participant's channel, which then waits for the next participant: a list
// that lacks the participant (the room reads it again from its start at times) frees nothing and keeps the name, and
// a name is only ever shown for the user the channel holds.
TEST_F(DanteModel, ALeaveNoticeFreesAParticipantsChannelForTheNextAndAListWithoutThemDoesNot) {
    model.applyConnections({danteConnection(3, M::kUserAudio, 42, 1), danteConnection(4, M::kUserAudio, 43),
                            danteConnection(5, M::kUserAudio, 99)},
                           true);
    model.participantsChanged();
    removeParticipant(42);
    removeParticipant(43);
    model.participantsChanged();
    EXPECT_EQ(requests.count(), 0) << "a list says nothing of who left";
    EXPECT_EQ(user(2), 42);
    EXPECT_EQ(cell(2, M::ColSelection), "Ada");
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 0);
    // The room puts someone the list does not hold on Ben's channel: Ben's name goes with him.
    model.applyConnections({danteConnection(4, M::kUserAudio, 77)}, false);
    EXPECT_EQ(cell(3, M::ColSelection), "Select Participant");

    model.participantsLeft({42, 1000});
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).value<KRCSDK::LocalNetworkAudioChannelInfo>().channelID, 3);
    EXPECT_EQ(requests.at(0).at(1).toInt(), M::kOff);
    EXPECT_EQ(requests.at(0).at(3).toInt(), 1);
    EXPECT_EQ(content(2), M::kUserAudio);
    EXPECT_EQ(user(2), 0);
    model.applyConnections({danteConnection(4, M::kUserAudio, 43)}, false);
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(model.getAssignedUserIDs(), (QSet<int>{43, 99}));
    model.setAutoAssign_enabled(true);
    model.updateNextAutoAssignIconRow();
    EXPECT_EQ(marked(), QList<int>{3});

    // The room frees it (answering with what it still has): the channel stays a participant channel with nobody.
    model.applyUnbinds({danteConnection(4, M::kUserAudio, 43), danteConnection(5, M::kUserAudio, 99)});
    EXPECT_EQ(content(2), M::kUserAudio);
    EXPECT_EQ(user(2), 0);
    EXPECT_FALSE(pending(2));
    QList<int> ids{44, 45};
    model.autoAssignUsersToAvailableParticipantsChannels(ids);
    EXPECT_EQ(user(model.rowOfChannel(3)), 44);
    EXPECT_EQ(ids, QList<int>{45});
    EXPECT_EQ(requests.last().at(2).toInt(), 44);
    EXPECT_EQ(requests.last().at(3).toInt(), 1) << "the channel keeps its signal";
}

// Several leave at once: the room takes the unbinds one after another while the freed channels are asked for the
// next participants, and each answer shows what the room holds at that moment. Whatever shape the answers have, no
// row shows someone who left once the room has unbound them, and the channels nobody was put on are free for the next.
TEST_F(DanteModel, UnbindsAnsweredOneByOneWhileTheChannelsAreFilledAgainLeaveNoOneWhoLeft) {
    using Answers = std::vector<std::vector<Connection>>;
    const std::vector<std::pair<const char *, Answers>> shapes = {
        {"what the room still has",
         {{danteConnection(4, M::kUserAudio, 43), danteConnection(5, M::kUserAudio, 44),
           danteConnection(6, M::kUserAudio, 45)},
          {danteConnection(5, M::kUserAudio, 44), danteConnection(6, M::kUserAudio, 45)},
          {danteConnection(6, M::kUserAudio, 45)}}},
        {"what the room unbound",
         {{danteConnection(3, M::kUserAudio, 42, 0, 0)},
          {danteConnection(4, M::kUserAudio, 43, 0, 0)},
          {danteConnection(5, M::kUserAudio, 44, 0, 0)}}},
    };
    const QSet<int> left{42, 43, 44};
    for (const auto &[shape, answers] : shapes) {
        model.forgetRequests();
        model.applyConnections({danteConnection(3, M::kUserAudio, 42), danteConnection(4, M::kUserAudio, 43),
                                danteConnection(5, M::kUserAudio, 44), danteConnection(6, M::kUserAudio, 45)},
                               true);
        const int before = requests.count();
        model.participantsLeft({42, 43, 44});
        ASSERT_EQ(requests.count(), before + 3) << shape;
        // Only one participant to put on the freed channels.
        QList<int> next{46};
        model.autoAssignUsersToAvailableParticipantsChannels(next);
        for (const auto &answer : answers) {
            model.applyUnbinds(answer);
            EXPECT_TRUE((model.getAssignedUserIDs() & left).isEmpty()) << shape << ": a row shows someone who left";
        }
        model.applyConnections({danteConnection(3, M::kUserAudio, 46), danteConnection(6, M::kUserAudio, 45)}, false);
        EXPECT_EQ(model.getAssignedUserIDs(), (QSet<int>{45, 46})) << shape;
        EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 2) << shape;
        for (int channel : {4, 5}) {
            const int row = model.rowOfChannel(channel);
            EXPECT_EQ(content(row), M::kUserAudio) << shape << ", channel " << channel;
            EXPECT_EQ(user(row), 0) << shape << ", channel " << channel;
            EXPECT_FALSE(pending(row)) << shape << ", channel " << channel;
        }
    }
}

// The room takes unbinds in the order they were sent, and answers each, however late. An unbind given up for want of
// an answer is answered in its turn: its answer frees what it says and no other channel's unbind, still on its way;
// a channel unbound twice is answered twice, and its second answer frees nobody put on another channel meanwhile.
TEST_F(DanteModel, ALateUnbindAnswerAndASecondUnbindFreeNoOtherChannelEarly) {
    using Answers = std::vector<std::vector<Connection>>;
    const std::vector<std::pair<const char *, Answers>> shapes = {
        {"what the room still has",
         {{danteConnection(4, M::kUserAudio, 43), danteConnection(5, M::kUserAudio, 44)},
          {danteConnection(5, M::kUserAudio, 44)},
          {},
          {danteConnection(4, M::kUserAudio, 46)}}},
        {"what the room unbound",
         {{danteConnection(3, M::kUserAudio, 42, 0, 0)},
          {danteConnection(4, M::kUserAudio, 43, 0, 0)},
          {danteConnection(5, M::kUserAudio, 44, 0, 0)},
          {danteConnection(5, M::kUserAudio, 44, 0, 0)}}},
    };
    for (const auto &[shape, answers] : shapes) {
        model.forgetRequests();
        model.applyConnections({danteConnection(3, M::kUserAudio, 42), danteConnection(4, M::kUserAudio, 43),
                                danteConnection(5, M::kUserAudio, 44)},
                               true);
        const int row3 = model.rowOfChannel(3), row4 = model.rowOfChannel(4), row5 = model.rowOfChannel(5);
        model.participantsLeft({42});
        model.setAnswerTime(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pending(row3); }, 5000)) << shape;
        model.setAnswerTime(60000);
        ASSERT_FALSE(pending(row3)) << shape << ": channel 3's unbind given up";
        model.participantsLeft({43});
        model.requestContent(5, M::kOff);
        model.requestContent(5, M::kOff);

        model.applyUnbinds(answers[0]);
        EXPECT_EQ(content(row3), M::kUserAudio) << shape << ": freed for the next participant, late";
        EXPECT_EQ(user(row3), 0) << shape;
        EXPECT_FALSE(cell(row3, M::ColStatus).startsWith("Refused")) << shape;
        EXPECT_TRUE(pending(row4)) << shape << ": channel 4's unbind is still on its way";
        EXPECT_TRUE(pending(row5)) << shape;
        model.applyUnbinds(answers[1]);
        EXPECT_FALSE(pending(row4)) << shape;
        EXPECT_EQ(user(row4), 0) << shape;
        model.applyUnbinds(answers[2]);
        EXPECT_EQ(content(row5), M::kOff) << shape;
        model.requestParticipant(4, 46);
        model.applyConnections({danteConnection(4, M::kUserAudio, 46)}, false);
        model.applyUnbinds(answers[3]);
        EXPECT_EQ(user(row4), 46) << shape << ": the second answer of channel 5's unbinds";
        EXPECT_EQ(content(row5), M::kOff) << shape;
        EXPECT_EQ(model.getAssignedUserIDs(), QSet<int>{46}) << shape;
    }
}

TEST_F(DanteModel, TheSameDeviceDescribedAgainKeepsItsChannelsAndANewOneStartsEmpty) {
    model.applyConnections({danteConnection(3, M::kMixedAudio, 0, 2)}, true);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    KRCSDK::LocalNetworkAudioDeviceInfo renamed = danteDevice(6);
    renamed.txChannels[2].channelName = "Program L";
    model.setDevice(renamed);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(cell(2, M::ColName), "Program L");
    EXPECT_EQ(content(2), M::kMixedAudio);

    model.setDevice(danteDevice(100));
    EXPECT_EQ(model.rowCount(), M::kMaxChannels);
    EXPECT_EQ(content(2), M::kMixedAudio) << "the same device with more channels";
    model.setDevice(danteDevice(4, "made anew"));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(content(2), M::kOff);
    EXPECT_EQ(reset.count(), 2);
}

// Without a participant list a participant channel can name nobody, and says so; the channel is still bound.
TEST(DanteModelWithoutParticipants, SaysSoWhenItHasAParticipantToName) {
    M model;
    model.setDevice(danteDevice(4));
    QSignalSpy requests(&model, &M::requested);
    LogCapture log;
    model.applyConnections({danteConnection(3, M::kMixedAudio, 0)}, false);
    EXPECT_TRUE(log.take().isEmpty());
    model.applyConnections({danteConnection(4, M::kUserAudio, 42)}, false);
    model.requestParticipant(4, 43);
    const QString line = QStringLiteral("critical:updateParticipantButton participantModel was NULL");
    EXPECT_EQ(log.take(), QStringList({line, line}));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(2).toInt(), 43);
}

} // namespace DanteOutputsModelTest
