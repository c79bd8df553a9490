// The HWIO outputs model without a view: what a channel shows between the operator's request and the room's
// answer, a refusal, channels kept by their ids, what it says changed, and automatic assignment's view of it.

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "HWIOFixture.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "outputs/HWIOOutputsModel.h"

namespace hwio_outputs_model_test {

using namespace hwiofx;
using M = HWIOOutputsModel;

namespace {

class HWIOModel : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(participants);
        model.setParticipantsModel(&participants);
        // Row 0: channel (1, 1) both ways; row 1: (1, 2) an output; row 2: (1, 3) an input.
        model.updateHWIODevices(info({device(1, {bothWaysChannel(1), outputChannel(2), inputChannel(3)})}));
        assign.clear();
    }
    QString status(int row) const { return model.index(row, M::COL_STATUS).data().toString(); }
    int state(int row) const { return model.index(row, M::COL_STATUS).data(M::StateRole).toInt(); }
    QString selection(int row) const { return model.index(row, M::COL_SELECTION).data().toString(); }
    KRCSDK::HWIOAssignDeviceInfo sent(int i = -1) const {
        return assign.at(i < 0 ? assign.size() + i : i).at(0).value<KRCSDK::HWIOAssignDeviceInfo>();
    }
    // The room's answer: the last request taken.
    void confirmLast() { model.processHWIOAssignDeviceUpdate(sent()); }

    ParticipantModel participants;
    M model;
    QSignalSpy assign{&model, &M::assignChannel};
};

TEST_F(HWIOModel, ARequestShowsAsAskedUntilTheRoomConfirmsIt) {
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(state(1), M::Idle);
    ASSERT_TRUE(model.setContent(1, M::HWIO_PARTICIPANT));
    ASSERT_TRUE(model.chooseParticipant(1, 44, true));
    ASSERT_EQ(assign.count(), 2);
    EXPECT_EQ(std::tuple(sent().deviceID, sent().channelID), std::tuple(1, 2));
    EXPECT_EQ(sent().assignmentStatus.videoAssignment.userGuid, "GUID-44");
    // Asked, not answered: the row says so, and holds the name with the id it asked for.
    EXPECT_EQ(state(1), M::Pending);
    EXPECT_EQ(status(1), QStringLiteral("Assigning") + QChar(0x2026));
    EXPECT_EQ(selection(1), "Cleo");
    EXPECT_EQ(model.getAssignedUserIDs(), QSet<int>{44});

    // The first request's answer leaves the second one pending; the second's confirms the row.
    model.processHWIOAssignDeviceUpdate(sent(0));
    EXPECT_EQ(state(1), M::Pending);
    confirmLast();
    EXPECT_EQ(state(1), M::Active);
    EXPECT_EQ(status(1), QString(QChar(0x25CF)) + QChar(0xFE0E) + " Active");
    EXPECT_EQ(selection(1), "Cleo");
}

// A refusal says why until the operator acts on the channel or the room's next answer holds the channel otherwise.
TEST_F(HWIOModel, ARefusalRestoresWhatTheRoomHoldsAndSaysWhyUntilTheOperatorActs) {
    model.setContent(1, M::HWIO_SPOTLIGHT);
    confirmLast();
    ASSERT_EQ(model.contentOf(1), M::HWIO_SPOTLIGHT);
    // The room's device list as it holds the channel.
    KRCSDK::HWIOChannelInfo spotlight = outputChannel(2);
    spotlight.assignmentStatus = sent().assignmentStatus;

    struct Case {
        int result;
        const char *shown;
    } const cases[] = {{7, "Refused: not allowed"},
                       {4, "Refused: invalid assignment"},
                       {-2, "Refused: not sent to the room"},
                       {99, "Refused: error 99"}};
    for (const Case &c : cases) {
        const int held = model.contentOf(1);
        ASSERT_TRUE(model.setContent(1, M::HWIO_PARTICIPANT));
        EXPECT_EQ(model.contentOf(1), M::HWIO_PARTICIPANT);
        model.processHWIOAssignDeviceError(sent(), c.result);
        EXPECT_EQ(model.contentOf(1), held) << "the row shows what the room still holds";
        EXPECT_EQ(state(1), M::Refused);
        EXPECT_EQ(status(1), QString::fromLatin1(c.shown));
        EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 0);
        // A device list the room sends afterwards, in another order, keeps the refusal on its channel.
        model.updateHWIODevices(info({device(1, {spotlight, bothWaysChannel(1), inputChannel(3)})}));
        EXPECT_EQ(model.index(model.findRowForChannel(1, 2), M::COL_STATUS).data().toString(),
                  QString::fromLatin1(c.shown));
        EXPECT_EQ(model.index(model.findRowForChannel(1, 1), M::COL_STATUS).data(M::StateRole).toInt(), M::Idle);
        model.updateHWIODevices(info({device(1, {bothWaysChannel(1), spotlight, inputChannel(3)})}));
        EXPECT_EQ(status(1), QString::fromLatin1(c.shown));
    }
    // The room freed the channel (a meeting ended): its list is the room's next answer, and the word goes.
    model.updateHWIODevices(info({device(1, {bothWaysChannel(1), outputChannel(2), inputChannel(3)})}));
    EXPECT_NE(state(1), M::Refused);
    EXPECT_FALSE(status(1).startsWith("Refused"));
    EXPECT_NE(model.contentOf(1), M::HWIO_SPOTLIGHT) << "the row shows what the room holds now";
    model.setContent(1, M::HWIO_SPOTLIGHT);
    confirmLast();
    // The operator's next choice clears it.
    model.setContent(1, M::HWIO_PARTICIPANT);
    model.processHWIOAssignDeviceError(sent(), 7);
    model.setAudioMix(1, 1);
    EXPECT_EQ(state(1), M::Pending);
}

TEST_F(HWIOModel, AnswersChangeTheirChannelsRowOnlyAndRowsComeAndGoWithChannels) {
    QSignalSpy changed(&model, &M::dataChanged);
    QSignalSpy inserted(&model, &M::rowsInserted);
    QSignalSpy removed(&model, &M::rowsRemoved);
    KRCSDK::HWIOAssignDeviceInfo answer;
    answer.deviceID = 1;
    answer.channelID = 3;
    answer.assignmentStatus.videoAssignment = {2, "", 2, 0, 0, 0, 0, 0, 0};
    model.processHWIOAssignDeviceUpdate(answer);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_EQ(model.index(2, M::COL_SELECTION).data().toString(), "Hardware Virtual Camera 12");
    EXPECT_EQ(inserted.count() + removed.count(), 0);

    model.processHWIODeviceUpdate({0, device(2, {outputChannel(1)})});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    model.processHWIODeviceUpdate({1, device(1, {outputChannel(2)})});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model.findRowForChannel(2, 1), 2);
    EXPECT_EQ(model.findRowForChannel(1, 2), -1);
    // An answer for a channel the room no longer lists changes nothing.
    changed.clear();
    answer.channelID = 2;
    model.processHWIOAssignDeviceUpdate(answer);
    EXPECT_EQ(changed.count(), 0);
}

// A card's first channel is channel 0, which the room's answer names as no channel (-1): the answer, taken or
// refused, is that channel's, and no other row's.
TEST_F(HWIOModel, AnAnswerNamingNoChannelIsForTheDevicesChannelZero) {
    model.updateHWIODevices(info({device(7, {outputChannel(0, "HDMI Out 1"), outputChannel(1, "HDMI Out 2")})}));
    ASSERT_EQ(model.findRowForChannel(7, 0), 0);
    const auto asRead = [](KRCSDK::HWIOAssignDeviceInfo sent) {
        sent.channelID = -1;
        return sent;
    };
    ASSERT_TRUE(model.setContent(0, M::HWIO_PARTICIPANT));
    ASSERT_TRUE(model.chooseParticipant(0, 44, true));
    ASSERT_EQ(assign.count(), 2);
    EXPECT_EQ(sent().channelID, 0);
    model.processHWIOAssignDeviceUpdate(asRead(sent(0)));
    EXPECT_EQ(state(0), M::Pending) << "the second request is not answered yet";
    model.processHWIOAssignDeviceUpdate(asRead(sent(1)));
    EXPECT_EQ(state(0), M::Active);
    EXPECT_EQ(selection(0), "Cleo");
    EXPECT_EQ(state(1), M::Idle);

    ASSERT_TRUE(model.chooseParticipant(0, 45, true));
    EXPECT_EQ(state(0), M::Pending);
    model.processHWIOAssignDeviceError(asRead(sent()), 4);
    EXPECT_EQ(state(0), M::Refused);
    EXPECT_EQ(status(0), "Refused: invalid assignment");
    EXPECT_EQ(selection(0), "Cleo") << "the row shows what the room still holds";
    EXPECT_EQ(state(1), M::Idle);
}

TEST_F(HWIOModel, AutomaticAssignmentFillsFreeChannelsAndADepartedParticipantFreesOne) {
    model.setAutoAssign_enabled(true);
    QSignalSpy refresh(&model, &M::refreshAutoAssigns);
    model.setContent(0, M::HWIO_PARTICIPANT);
    confirmLast();
    model.setContent(1, M::HWIO_PARTICIPANT);
    confirmLast();
    EXPECT_EQ(refresh.count(), 2);
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 2);
    EXPECT_EQ(model.nextAutoAssignRow(), 0);

    QList<int> ids{45, 77, 42};
    model.autoAssignUsersToAvailableParticipantsChannels(ids);
    model.updateNextAutoAssignIconRow();
    EXPECT_EQ(ids, QList<int>{42}) << "an id the meeting does not hold is used up";
    EXPECT_EQ(model.getAssignedUserIDs(), QSet<int>{45});
    EXPECT_EQ(model.nextAutoAssignRow(), 1);
    EXPECT_EQ(refresh.count(), 2) << "the pass's own assignments start no pass";
    confirmLast();

    // Dan.Q leaves, as the room reports: his channel is free again and nothing goes to the room. While the list still
    // holds him no pass is asked for (it would choose him again); the list's change runs one.
    const int sentBefore = assign.count();
    model.participantsLeft({}, {QStringLiteral("GUID-45")});
    EXPECT_EQ(assign.count(), sentBefore);
    EXPECT_EQ(selection(0), "Select Participant");
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 2);
    EXPECT_EQ(refresh.count(), 2);
    ParticipantRowEdits::remove(participants, 45); // Dan.Q
    model.participantsChanged();
    QList<int> next{44};
    model.autoAssignUsersToAvailableParticipantsChannels(next);
    EXPECT_EQ(sent().assignmentStatus.videoAssignment.userGuid, "GUID-44");
    EXPECT_EQ(sent().channelID, 1);

    // A refused channel is left alone until the operator acts, so a pass does not ask again and again.
    model.processHWIOAssignDeviceError(sent(), 7);
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1);
    model.updateNextAutoAssignIconRow();
    EXPECT_EQ(model.nextAutoAssignRow(), 1) << "the refused channel above is passed over";

    // Ben leaves after the list lost him: a pass is asked for at once.
    model.chooseParticipant(1, 43, false);
    confirmLast();
    ParticipantRowEdits::remove(participants, 43);
    model.participantsLeft({}, {QStringLiteral("GUID-43")});
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(model.nextAutoAssignRow(), 1) << "his channel is free for the next pass";
    EXPECT_EQ(refresh.count(), 3);

    // Meeting end: the room, which keeps Ada on the channel, is asked to show nobody there; the row says so once the
    // room answers. A channel showing nobody asks nothing.
    model.chooseParticipant(1, 42, true);
    confirmLast();
    const int before = assign.count();
    model.meetingEnded();
    ASSERT_EQ(assign.count(), before + 1);
    EXPECT_EQ(std::tuple(sent().channelID, sent().assignmentStatus.videoAssignment.userGuid), std::tuple(2, "0"));
    EXPECT_EQ(status(1), QStringLiteral("Assigning") + QChar(0x2026));
    EXPECT_EQ(model.nextAutoAssignRow(), -1);
    confirmLast();
    EXPECT_EQ(selection(1), "Select Participant");
    EXPECT_EQ(model.getSelectedPartcipantGuid(1), "0");
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1) << "free again (the refused one above is not)";
    model.meetingEnded();
    EXPECT_EQ(assign.count(), before + 1);
}

// Dan.Q leaves while the room's answer to his assignment is on its way: the answer, which puts him on the channel,
// is what the room holds, but the channel shows nobody and is free for the next participant once the list no longer
// holds him (the room's device list says the same); nothing goes to the room.
TEST_F(HWIOModel, AnAssignmentAnsweredAfterItsParticipantLeftLeavesTheChannelFree) {
    model.setAutoAssign_enabled(true);
    QSignalSpy refresh(&model, &M::refreshAutoAssigns);
    model.setContent(0, M::HWIO_PARTICIPANT);
    confirmLast();
    QList<int> ids{45};
    model.autoAssignUsersToAvailableParticipantsChannels(ids);
    const KRCSDK::HWIOAssignDeviceInfo asked = sent();
    ASSERT_EQ(asked.assignmentStatus.videoAssignment.userGuid, "GUID-45");
    model.participantsLeft({45}, {QStringLiteral("GUID-45")});
    EXPECT_EQ(model.getSelectedPartcipantGuid(0), "0");
    const int requests = assign.count();
    const int passes = refresh.count();

    model.processHWIOAssignDeviceUpdate(asked);
    EXPECT_EQ(model.getSelectedPartcipantGuid(0), "GUID-45") << "the list still holds him";
    ParticipantRowEdits::remove(participants, 45);
    model.participantsChanged();
    EXPECT_EQ(model.getSelectedPartcipantGuid(0), "0");
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(refresh.count(), passes + 1) << "a pass fills it";
    model.processHWIOAssignDeviceUpdate(asked);
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1) << "a second answer of the same";
    EXPECT_EQ(assign.count(), requests);
}

// The participant list says nothing of who left (the room reads it again from its start at times, a page after
// another): a list that lacks someone frees no channel and keeps the name; the room's leave notice frees the channel.
// A name is only ever shown for the GUID the channel holds.
TEST_F(HWIOModel, OnlyTheLeaveNoticeFreesAChannelAndANameGoesWithItsGuid) {
    model.setContent(1, M::HWIO_PARTICIPANT);
    confirmLast();
    model.chooseParticipant(1, 45, true);
    confirmLast();
    ASSERT_EQ(selection(1), "Dan.Q (7)");
    const int requests = assign.count();
    QSignalSpy changed(&model, &M::dataChanged);

    const KRCSDK::MeetingParticipant dan = fixtureParticipants()[3];
    ParticipantRowEdits::remove(participants, dan.userID);
    model.participantsChanged();
    EXPECT_EQ(model.getSelectedPartcipantGuid(1), "GUID-45");
    EXPECT_EQ(selection(1), "Dan.Q (7)");
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 0);
    EXPECT_EQ(changed.count(), 0) << "nothing to redraw";
    ParticipantRowEdits::put(participants, dan);
    model.participantsChanged();
    EXPECT_EQ(selection(1), "Dan.Q (7)");

    // The room puts someone the list does not hold yet on the channel: Dan's name goes with his GUID.
    ParticipantRowEdits::remove(participants, dan.userID);
    KRCSDK::HWIOAssignDeviceInfo other = sent();
    other.assignmentStatus.videoAssignment.userGuid = "GUID-46";
    model.processHWIOAssignDeviceUpdate(other);
    EXPECT_EQ(selection(1), "Select Participant");
    other.assignmentStatus.videoAssignment.userGuid = "GUID-45";
    model.processHWIOAssignDeviceUpdate(other);
    EXPECT_EQ(selection(1), "Select Participant") << "no name found for his GUID since it came back";

    // Only a leave of the participant the channel holds frees it, and nothing goes to the room.
    model.participantsLeft({}, {QStringLiteral("GUID-44")});
    EXPECT_EQ(model.getSelectedPartcipantGuid(1), "GUID-45");
    model.participantsLeft({}, {QStringLiteral("GUID-45")});
    EXPECT_EQ(model.getSelectedPartcipantGuid(1), "0");
    EXPECT_EQ(selection(1), "Select Participant");
    EXPECT_EQ(model.getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(assign.count(), requests);
}

TEST_F(HWIOModel, OperatorRequestsBuildTheRecordsTheRoomNeeds) {
    QSignalSpy configure(&model, &M::configureChannel);
    struct Case {
        int row;
        std::function<bool()> request;
        int videoType, number, audioType;
    };
    model.setGridSize(3, 5);
    assign.clear();
    const Case cases[] = {
        {1, [&] { return model.setContent(1, M::HWIO_GALLERY_VIEW); }, 8, 1, 0},
        {0, [&] { return model.setContent(0, M::HWIO_GALLERY_VIEW); }, 8, 2, 0}, // the next free page
        {0, [&] { return model.setSelection(0, 7); }, 8, 7, 0},
        {1, [&] { return model.setContent(1, M::HWIO_PIN_GROUP); }, 6, 1, 0},
        {1, [&] { return model.setAudioMix(1, 1); }, 6, 1, 3},
        {0, [&] { return model.setMode(0, "Input"); }, 2, 2, 2}, // the first camera feeds row 2
        {0, [&] { return model.setMode(0, "Output"); }, 0, 0, 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.request());
        const KRCSDK::HWIOAssignDeviceInfo a = sent();
        const auto &v = a.assignmentStatus.videoAssignment;
        const int number = v.assignmentType == 8   ? v.galleryPage
                           : v.assignmentType == 6 ? v.pinGroupScreen
                                                   : v.virtualInputID;
        EXPECT_EQ(a.channelID, c.row + 1);
        EXPECT_EQ(std::tuple(v.assignmentType, number, a.assignmentStatus.audioAssignment.assignmentType),
                  std::tuple(c.videoType, c.number, c.audioType))
            << "case on row " << c.row << " type " << c.videoType;
        if (v.assignmentType == 8) EXPECT_EQ(std::tuple(v.maxRows, v.maxColumns), std::tuple(3, 5));
    }
    // Only the switch back to Output configured the channel, with the setting it had.
    ASSERT_EQ(configure.count(), 1);
    const auto config = configure.at(0).at(0).value<KRCSDK::HWIODeviceConfiguration>();
    EXPECT_EQ(std::tuple(config.modality, config.configuration.videoSettings.frameRate), std::tuple(2, 6));
    // A choice the channel does not offer sends nothing.
    const int before = assign.count();
    EXPECT_FALSE(model.setMode(1, "Input"));
    EXPECT_FALSE(model.setContent(2, M::HWIO_SPOTLIGHT));
    EXPECT_FALSE(model.setSelection(2, 9));
    EXPECT_EQ(assign.count(), before);
}

} // namespace

} // namespace hwio_outputs_model_test
