// Breakout rooms in the application against the simulated room: the page's selector lists the rooms the host opens,
// the operator moves the room into a breakout room and back with it, the page's participants (and so what its outputs
// can show) are always the people of the session the room is in, and closing the rooms empties the selector.

#include <QComboBox>
#include <QStandardItemModel>
#include <algorithm>

#include "PageLookup.h"
#include "PairedRoom.h"

using namespace pairedroom;

namespace {

class BreakoutWiring : public PairedRoom {
protected:
    KRPageWidget *page() { return window->GetKRPageWidget("room-1"); }

    // The user ids the page's participant model shows, sorted.
    QList<int> shown() {
        QAbstractItemModel *model = page()->getParticipantsModel();
        QList<int> ids;
        for (int r = 0; r < model->rowCount(); ++r)
            ids << model->index(r, 1).data().toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The room's own people now (those of the session it is in), sorted.
    QList<int> roomPeople() {
        QList<int> ids;
        for (const auto &u : sim->ParticipantList())
            ids << u.user_id();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QStringList items() {
        QComboBox *box = PageView::getBreakoutComboBox(*page());
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i) + "=" + box->itemData(i).toString();
        return out;
    }
};

} // namespace

TEST_F(BreakoutWiring, TheOperatorMovesTheRoomIntoABreakoutRoomAndBackAndClosingEmptiesTheSelector) {
    KRPageWidget *p = page();
    JoinMeetingFromPage(p);
    const std::vector<int> ids = sim->JoinParticipants(5);
    ASSERT_EQ(ids.size(), 5u);
    sim->NotifyParticipantCount();
    ASSERT_TRUE(waitUntil([&] { return shown().size() == 6; })) << "the page shows " << shown().size();
    QComboBox *box = PageView::getBreakoutComboBox(*p);
    EXPECT_FALSE(box->parentWidget()->isVisible()) << "the selector is hidden until rooms open";

    size_t breakoutListed = 0; // the breakout participants (who may go where) that reached the application
    QObject listening;         // ends the connection before the count goes
    QObject::connect(roomOf(), &RoomSession::receivedBOParticipantList, &listening,
                     [&](const std::vector<KRCSDK::MeetingParticipant> &page, int, bool init) {
                         breakoutListed = (init ? 0 : breakoutListed) + page.size();
                     });
    sim->Breakout([&](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) {
        ASSERT_TRUE(bo.Open({{"bo-1", "Room A", {ids[0], ids[1]}}, {"bo-2", "Room B", {ids[2]}}}, out));
    });
    const QStringList rooms = {"Main Session=Main Session", "Room A=bo-1", "Room B=bo-2"};
    ASSERT_TRUE(waitUntil([&] { return items() == rooms && box->parentWidget()->isVisible(); }))
        << items().join(", ").toStdString();
    EXPECT_EQ(box->currentData().toString(), "Main Session");
    ASSERT_TRUE(waitUntil([&] { return breakoutListed == 6; })) << breakoutListed << " of the breakout list";

    // The operator picks Room A: the room goes there and the page holds its people only.
    box->setCurrentIndex(box->findData("bo-1"));
    ASSERT_TRUE(waitUntil([&] { return sim->ParticipantCount() == 3 && shown() == roomPeople(); }))
        << "the page shows " << shown().size() << ", the room's session holds " << sim->ParticipantCount();
    EXPECT_TRUE(shown().contains(ids[0]) && shown().contains(ids[1]) && !shown().contains(ids[2]));
    EXPECT_EQ(box->currentData().toString(), "bo-1");

    // And back to the main session.
    box->setCurrentIndex(box->findData("Main Session"));
    ASSERT_TRUE(waitUntil([&] { return sim->ParticipantCount() == 6 && shown() == roomPeople(); }))
        << "the page shows " << shown().size() << ", the room's session holds " << sim->ParticipantCount();
    EXPECT_EQ(box->currentData().toString(), "Main Session");

    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { ASSERT_TRUE(bo.Close(out)); });
    ASSERT_TRUE(waitUntil([&] { return box->count() == 0 && !box->parentWidget()->isVisible(); }))
        << items().join(", ").toStdString();
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}
