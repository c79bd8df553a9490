// The room status the web side reports for the account's rooms, as the room page shows it.

#include <QLabel>

#include "PairedRoom.h"

using namespace pairedroom;

TEST(PageRoomStatus, ShowsTheThreeKnownStatusesAndLeavesTheLabelForAnyOther) {
    LonePage lone;
    auto *label = lone.page->findChild<QLabel *>(QStringLiteral("roomStatus"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString()) << "empty until a status is known";
    // U+FE0E asks for the text form of the dot, so that it takes the span's colour instead of
    // being drawn as an emoji.
    const QString available =
        QStringLiteral("  <span style='color: #268543; font-size: 20px;'> \u25CF\uFE0E Available</span>");
    const QString offline =
        QStringLiteral("  <span style='color: #E8173D; font-size: 20px;'> \u25CF\uFE0E Offline</span>");
    // The comparison is of the whole markup, so the space after "Meeting" counts too.
    const QString inMeeting =
        QStringLiteral("  <span style='color: #0E72ED; font-size: 20px;'> \u25CF\uFE0E In Meeting </span>");
    // The order of the rows matters: an unknown status expects the text of the row before it.
    // "inmeeting" differs from "InMeeting" only in case, so it still shows Available, and
    // "available" after "Offline" still shows Offline.
    const struct {
        const char *status;
        QString shows;
    } cases[] = {
        {"Available", available}, {"inmeeting", available}, {"InMeeting", inMeeting}, {"Busy", inMeeting},
        {"", inMeeting},          {"Offline", offline},     {"available", offline},   {"Available", available},
    };
    // One page serves all rows, with no reset between them, so each row starts from the label the
    // last one left.
    for (const auto &c : cases) {
        lone.page->setRoomStatus(QString::fromLatin1(c.status));
        EXPECT_EQ(label->text(), c.shows) << c.status;
    }
}
