// The output families through the face they share: the room's object reaches each family's model by its family and
// hands it the participant table and the room's leave notices, and automatic assignment fills any family's free
// participant channel the same way.

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "DanteRecordFixture.h"
#include "HWIOFixture.h"
#include "ParticipantModelFixture.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"

namespace {

// One participant channel of the family with nobody on it, as the operator makes it: NDI channel 1 in a meeting, the
// hardware output (row 0), Dante channel 3 (the first two are reserved).
void makeParticipantChannel(RoomOutputs &outputs, OutputFamily family) {
    switch (family) {
    case OutputFamily::Ndi:
        outputs.ndi()->setConnectionState(KR_IN_MEETING);
        outputs.ndi()->chooseContent(1, NDIOutputsModel::Participant);
        break;
    case OutputFamily::Hwio:
        outputs.hwio()->updateHWIODevices(hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1, "Out")})}));
        outputs.hwio()->setContent(0, HWIOOutputsModel::HWIO_PARTICIPANT);
        break;
    case OutputFamily::Dante:
        outputs.dante()->setDevice(danteDevice(4));
        outputs.dante()->requestContent(3, DanteOutputsModel::kUserAudio);
        break;
    }
}

TEST(OutputFamilies, EachFamilyFillsAFreeChannelAndTheRoomsLeaveNoticeFreesItAgain) {
    RoomSession room(QStringLiteral("room-1"));
    fillParticipants(*room.participants()); // Cleo is 44, "GUID-44"
    RoomOutputs &outputs = *room.outputs();
    for (OutputFamily family : kOutputFamilies) {
        SCOPED_TRACE(int(family));
        OutputsModel *model = outputs.model(family);
        ASSERT_EQ(model->family(), family);
        EXPECT_EQ(model->participantsModel(), room.participants()) << "the room's own participant table";
        makeParticipantChannel(outputs, family);
        ASSERT_EQ(model->getNumberOfUnassignedParticipantsChannels(), 1);

        // The operator's change asks for a pass only while automatic assignment is on; the pass's own fill does not.
        QSignalSpy refresh(model, &OutputsModel::refreshAutoAssigns);
        model->operatorChanged();
        EXPECT_EQ(refresh.count(), 0);
        model->setAutoAssign_enabled(true);
        model->operatorChanged();
        EXPECT_EQ(refresh.count(), 1);
        QList<int> ids{44, 45};
        model->autoAssignUsersToAvailableParticipantsChannels(ids);
        EXPECT_EQ(ids, QList<int>{45});
        EXPECT_EQ(model->getAssignedUserIDs(), QSet<int>{44});
        EXPECT_EQ(model->getNumberOfUnassignedParticipantsChannels(), 0);
        EXPECT_EQ(refresh.count(), 1);
    }

    // The room reports Cleo gone (by id and GUID): no family's channel shows her any more.
    emit room.participantsLeft({44}, {QStringLiteral("GUID-44")});
    for (OutputFamily family : kOutputFamilies)
        EXPECT_EQ(outputs.model(family)->getAssignedUserIDs(), QSet<int>()) << int(family);
}

} // namespace
