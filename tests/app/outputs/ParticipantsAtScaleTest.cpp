// A room page in a meeting of 10,000, with the pickers its NDI and HWIO tables keep (closed): what a notice of a
// thousand leavers or joiners, spread through the sorted list, and the meeting's end cost every view and reader of the
// participant model, counted in the changes the model tells and, with a screen reader's bridge on, in the events the
// widgets raise.

#include <QAbstractItemModel>
#include <QAccessible>
#include <QGuiApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FilledRoomPage.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

// The first `n` of a meeting whose names sort in an order other than the ids', sorted as the room's list comes.
std::vector<KRCSDK::MeetingParticipant> meetingOf(int n) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int id = 1; id <= n; ++id)
        list.push_back(participant(QStringLiteral("Person %1").arg(id * 7919 % 100000), 1000 + id));
    std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    return list;
}

// The changes of rows the model tells its views and readers.
struct RowChanges {
    explicit RowChanges(QAbstractItemModel *model) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            QObject::connect(model, signal, [this] { ++count; });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, [this] { ++count; });
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++count; });
    }
    int take() { return std::exchange(count, 0); }
    int count = 0;
};

// The accessibility events raised while it lives, and those of them about a widget not shown.
struct Told {
    Told() { previous = QAccessible::installUpdateHandler(&Told::record); }
    ~Told() { QAccessible::installUpdateHandler(previous); }
    Told(const Told &) = delete;
    Told &operator=(const Told &) = delete;
    static int &all() {
        static int n = 0;
        return n;
    }
    // What the events about a widget not shown were: each one's type, widget and window.
    static QStringList &hidden() {
        static QStringList told;
        return told;
    }
    static void record(QAccessibleEvent *event) {
        ++all();
        const auto *widget = qobject_cast<const QWidget *>(event->object());
        // A line the announcer says is named just before it shows: that is heard, not a closed view's noise (a line
        // left waiting from the page's filling may come out during any notice).
        if (widget && widget->objectName() == QLatin1String("announcedLine")) return;
        if (widget && !widget->isVisible())
            hidden() << QStringLiteral("%1 of %2 %3 in %4")
                            .arg(int(event->type()))
                            .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                                 widget->window()->objectName());
    }
    QAccessible::UpdateHandler previous = nullptr;
};

bool bridgeOn() {
    return QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

} // namespace

// Each notice of a thousand is at most a few dozen changes to the views (a reset where it runs all through the list),
// not one for each run of rows between the people who came or went; the end of the meeting one; and the closed pickers
// raise no more than one event a view, where each of them told its count and each of its views a change for every
// row or run of rows that came or went.
TEST(ParticipantsAtScale, ANoticeOfAThousandIsAFewChangesAndTheClosedPickersTellNothing) {
    const bool bridge = bridgeOn();
    RoomSession room{QString()};
    KRPageWidget page(nullptr, &room);
    filledpage::fillRoomPage(page, room);
    page.show();
    QAbstractItemModel *model = page.getParticipantsModel();
    const std::vector<KRCSDK::MeetingParticipant> tenThousand = meetingOf(10000), nineThousand = meetingOf(9000);
    page.setParticipants(nineThousand);
    QCoreApplication::processEvents();
    RowChanges changes(model);
    Told told;
    constexpr int kMostChanges = 64;
    const struct {
        const char *name;
        const std::vector<KRCSDK::MeetingParticipant> &list;
    } notices[] = {{"a thousand join", tenThousand}, {"a thousand leave", nineThousand}};
    for (const auto &notice : notices) {
        SCOPED_TRACE(notice.name);
        Told::all() = 0;
        Told::hidden().clear();
        page.setParticipants(notice.list);
        QCoreApplication::processEvents();
        ASSERT_EQ(model->rowCount(), int(notice.list.size()));
        EXPECT_LE(changes.take(), kMostChanges);
        // At most one reset each of the closed pickers' lists and their headers hear (the list's accessible table
        // follows its model, shown or not).
        EXPECT_LE(Told::hidden().size(), 6) << Told::hidden().join(QStringLiteral("; ")).toStdString();
        if (bridge) EXPECT_LE(Told::all(), kMostChanges);
    }
    page.meetingLeft();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(changes.take(), 1) << "the end of the meeting";
}
