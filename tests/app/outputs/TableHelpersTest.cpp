// The share of a table's width among its columns, the vertical header that keeps its width without rows, the wheel
// filter of the combo boxes, the check box delegate, and the look-ups of participants in an item model that the
// benchmarks' widget tables make.

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ParticipantItemRows.h"
#include "dialogs/CheckBoxItemDelegate.h"
#include "dialogs/ScrollEventFilter.h"
#include "outputs/ColumnShare.h"
#include "outputs/OutputTableCells.h"
#include "outputs/PersistentHeader.h"
#include "outputs/TitleHeader.h"

namespace {

// Keeps the title a header draws in its first section.
class DrawnTitle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
            element == CE_Header && header && header->section == 0)
            title = header->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QString title;
};

// Columns listed in the order they give up width (the status last): a wide table gives every column its need and the
// growing one the rest; a narrower one takes from the first listed down to their floors before the next, the status
// only when all others are at theirs, and a table too narrow for the floors keeps them.
TEST(ColumnShareTest, EveryColumnGetsItsNeedAndANarrowTableCutsTheStatusLast) {
    const std::vector<int> needs = {240, 200, 100, 300}, floors = {150, 140, 60, 120};
    const struct {
        int width;
        std::vector<int> widths;
    } cases[] = {
        {1000, {240, 200, 260, 300}}, // the rest to the growing third column
        {840, {240, 200, 100, 300}},  // exactly the needs
        {780, {180, 200, 100, 300}},  // the first gives
        {700, {150, 150, 100, 300}},  // the first at its floor, the second gives
        {620, {150, 140, 60, 270}},   // the status last
        {300, {150, 140, 60, 120}},   // floors kept
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnShare::share(needs, floors, 2, c.width), c.widths) << c.width;
}

// With last floors (a header that wraps its titles), a table still too wide with every column at its floor takes from
// the columns again, in the same order, down to their last floors: a column whose title wraps gives before the one
// whose floor it shares only at last.
TEST(ColumnShareTest, ATableStillTooWideTakesAgainDownToTheLastFloors) {
    const std::vector<int> needs = {216, 240, 100, 120}, floors = {216, 240, 100, 120}, last = {122, 190, 100, 120};
    const struct {
        int width;
        std::vector<int> widths;
    } cases[] = {
        {700, {216, 240, 124, 120}}, // the rest to the growing third column
        {600, {140, 240, 100, 120}}, // the first narrows below its floor, the second keeps its own
        {560, {122, 218, 100, 120}}, // then the second
        {400, {122, 190, 100, 120}}, // last floors kept
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnShare::share(needs, floors, last, 2, c.width), c.widths) << c.width;
}

// The titles of a table too narrow for them are elided, never cut at the column's edge.
TEST(ColumnShareTest, NarrowTitlesAreElided) {
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Device channel name"), QStringLiteral("Status")});
    QTableView table;
    table.setHorizontalHeader(new TitleHeader(&table));
    table.setModel(&model);
    table.show();
    new ColumnShare(&table, {{0, 40, 0, true}, {1, 60, 60}}, 0);
    QHeaderView *header = table.horizontalHeader();
    DrawnTitle drawn;
    header->setStyle(&drawn);
    const auto shownTitle = [&] {
        drawn.title.clear();
        header->grab();
        return drawn.title;
    };
    for (int width : {400, 160, 110}) {
        SCOPED_TRACE(width);
        table.resize(width, 200);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QFont semibold = header->font();
        semibold.setWeight(QFont::DemiBold);
        const QString full = model.headerData(0, Qt::Horizontal).toString();
        const QString shown = shownTitle();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_LE(QFontMetrics(semibold).horizontalAdvance(shown) + 16, header->sectionSize(0)) << shown.toStdString();
        EXPECT_TRUE(shown == full || shown.endsWith(QChar(0x2026))) << shown.toStdString();
    }
    EXPECT_NE(shownTitle(), model.headerData(0, Qt::Horizontal).toString()) << "elided at 110 pixels";
    header->setStyle(nullptr);
}

TEST(PersistentHeaderTest, KeepsAWidthWithoutRowsAndTheOrdinaryOneWithRows) {
    QTableWidget plain(0, 3);
    QTableWidget table(0, 3);
    auto *header = new PersistentHeader(Qt::Vertical, &table);
    table.setVerticalHeader(header);
    plain.show();
    table.show();
    EXPECT_EQ(plain.verticalHeader()->sizeHint().width(), 0);
    EXPECT_GT(header->sizeHint().width(), 0);
    table.setRowCount(120);
    plain.setRowCount(120);
    EXPECT_EQ(header->sizeHint(), plain.verticalHeader()->sizeHint());
}

// The look-ups keep an index of the model's rows: every kind of change the page makes to the model shows in the next
// look-up, and an id or GUID on two rows names nobody.
TEST(ParticipantLookupTest, FollowsEveryChangeOfTheModel) {
    QStandardItemModel model(0, 3);
    const auto add = [&](const QString &name, int id, const QString &guid) {
        model.appendRow({new QStandardItem(name), new QStandardItem(QString::number(id)), new QStandardItem(guid)});
    };
    add("Ann", 11, "g-11");
    add("Bob", 12, "g-12");
    EXPECT_EQ(ParticipantItemRows::findParticipantRow(&model, 12), 1);
    EXPECT_EQ(ParticipantItemRows::participantName(&model, 11), "Ann");
    EXPECT_EQ(ParticipantItemRows::findUniqueRow(&model, 2, "g-12"), 1);

    model.removeRows(0, 1); // Ann leaves: Bob moves up
    EXPECT_EQ(ParticipantItemRows::findParticipantRow(&model, 12), 0);
    EXPECT_FALSE(ParticipantItemRows::hasParticipant(&model, 11));
    EXPECT_EQ(ParticipantItemRows::participantName(&model, 11), "");

    model.insertRow(0, {new QStandardItem("Cy"), new QStandardItem("13"), new QStandardItem("g-13")});
    EXPECT_EQ(ParticipantItemRows::findParticipantRow(&model, 12), 1);
    model.setData(model.index(1, 0), "Bobby"); // renamed
    EXPECT_EQ(ParticipantItemRows::participantName(&model, 12), "Bobby");
    model.setData(model.index(0, 1), "12"); // an id on two rows
    EXPECT_EQ(ParticipantItemRows::findParticipantRow(&model, 12), -1);
    EXPECT_TRUE(ParticipantItemRows::hasParticipant(&model, 12));
    EXPECT_EQ(ParticipantItemRows::findUniqueRow(&model, 2, "g-13"), 0);

    model.setRowCount(0);
    EXPECT_FALSE(ParticipantItemRows::hasParticipant(&model, 12));
    EXPECT_EQ(ParticipantItemRows::findParticipantRow(nullptr, 12), -1);
}

// Random changes of every kind the page makes (rows inserted filled or empty and filled after, runs of rows removed,
// ids and other columns changed, ids on several rows, the model emptied or sorted), with look-ups between some of
// them: each look-up answers as a scan of the model would.
TEST(ParticipantLookupTest, AnswersAsAScanAfterRandomChanges) {
    QStandardItemModel model(0, 3);
    const auto scan = [&](int id) {
        int found = -1;
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.index(r, 1).data().toString() == QString::number(id)) {
                if (found != -1) return -2; // several
                found = r;
            }
        return found;
    };
    const auto row = [](int id) {
        return QList<QStandardItem *>{new QStandardItem("n"), new QStandardItem(QString::number(id)),
                                      new QStandardItem("g")};
    };
    std::mt19937 random(7);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 3000; ++step) {
        const int rows = model.rowCount();
        switch (pick(8)) {
        case 0:
        case 1:
            model.insertRow(rows ? pick(rows + 1) : 0, row(pick(40)));
            break;
        case 2:
            if (rows) {
                const int first = pick(rows);
                model.removeRows(first, 1 + pick(std::min(3, rows - first)));
            }
            break;
        case 3:
            if (rows) model.setData(model.index(pick(rows), 1), QString::number(pick(40)));
            break;
        case 4:
            if (rows) model.setData(model.index(pick(rows), 0), QStringLiteral("renamed"));
            break;
        case 5: {
            const int at = rows ? pick(rows + 1) : 0;
            model.insertRow(at);
            if (pick(2)) model.setData(model.index(at, 1), QString::number(pick(40)));
            break;
        }
        case 6:
            if (pick(20) == 0)
                model.setRowCount(0);
            else if (pick(20) == 0)
                model.sort(1);
            break;
        default:
            break;
        }
        if (pick(3) == 0) continue; // some changes follow others with no look-up between
        for (int id = 0; id < 40; ++id) {
            const int expected = scan(id);
            ASSERT_EQ(ParticipantItemRows::findParticipantRow(&model, id), expected < 0 ? -1 : expected)
                << "step " << step << ", id " << id;
            ASSERT_EQ(ParticipantItemRows::hasParticipant(&model, id), expected != -1)
                << "step " << step << ", id " << id;
        }
    }
}

TEST(ScrollEventFilterTest, WheelNeverChangesTheBoxButGoesOnToItsParent) {
    QWidget parent;
    auto *box = new QComboBox(&parent);
    box->addItems({"a", "b", "c"});
    box->setCurrentIndex(1);
    ScrollEventFilter filter;
    box->installEventFilter(&filter);
    parent.show();
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_FALSE(wheel.isAccepted());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(box, &down);
    EXPECT_EQ(box->currentIndex(), 2) << "keys still change the choice";
}

TEST(CheckBoxItemDelegateTest, TogglesOnlyOnALeftReleaseInsideTheBoxOrOnSpace) {
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), false, Qt::EditRole);
    CheckBoxItemDelegate delegate(nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 40);
    const QPoint inside = option.rect.center(); // the box is centred in the cell
    const QModelIndex index = model.index(0, 0);
    EXPECT_EQ(delegate.createEditor(nullptr, option, index), nullptr);

    auto mouse = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QMouseEvent e(type, at, at, button, button, Qt::NoModifier);
        return delegate.editorEvent(&e, &model, option, index);
    };
    auto value = [&] { return model.data(index).toBool(); };

    EXPECT_FALSE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1)));
    EXPECT_FALSE(mouse(QEvent::MouseButtonRelease, Qt::RightButton, inside));
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, Qt::LeftButton, inside));
    EXPECT_FALSE(value());
    EXPECT_TRUE(mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, inside));
    EXPECT_FALSE(value());
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inside));
    EXPECT_TRUE(value());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(delegate.editorEvent(&space, &model, option, index));
    EXPECT_FALSE(value());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(delegate.editorEvent(&other, &model, option, index));

    // A cell that is not editable still asks the model; the model's refusal is the answer.
    model.item(0, 0)->setEditable(false);
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inside)) << "QStandardItemModel takes the write";
    EXPECT_TRUE(value());
    QStandardItemModel empty;
    const QModelIndex none = empty.index(0, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(delegate.editorEvent(&release, &empty, option, none));
}

} // namespace

// The names of several participants from one walk of the list answer as each one's own look-up: an id stored as a
// number or as its decimal text, an id on two rows (nobody), a text that only reads as the id ("012"), and an id the
// list lacks.
TEST(ParticipantLookupTest, NamesOfSeveralAnswerAsEachOnesLookUp) {
    QStandardItemModel model(0, 3);
    const auto add = [&](const QString &name, const QVariant &id) {
        auto *idItem = new QStandardItem;
        idItem->setData(id, Qt::EditRole);
        model.appendRow({new QStandardItem(name), idItem, new QStandardItem(name + "-guid")});
    };
    add("Ann", 11);
    add("Bob", QStringLiteral("12"));
    add("Cy", QStringLiteral("13"));
    add("Cyrus", 13);
    add("Dee", QStringLiteral("014"));
    const QSet<int> ids = {11, 12, 13, 14, 15};
    const QHash<int, QString> names = OutputTableCells::participantNames(&model, ids);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const QString one = OutputTableCells::participantName(&model, id);
        EXPECT_EQ(names.value(id), one);
        EXPECT_EQ(names.contains(id), !one.isEmpty());
    }
    EXPECT_EQ(names.value(11), "Ann");
    EXPECT_EQ(names.value(12), "Bob");
    EXPECT_TRUE(OutputTableCells::participantNames(nullptr, ids).isEmpty());
    // GUIDs the same way; "Cy-guid" on a second row too names nobody.
    model.setData(model.index(0, 2), QStringLiteral("Cy-guid"));
    const QSet<QString> guids = {"Ann-guid", "Bob-guid", "Cy-guid", "Dee-guid", "Eve-guid"};
    const QHash<QString, int> rows = OutputTableCells::guidRows(&model, guids);
    for (const QString &guid : guids) {
        SCOPED_TRACE(guid.toStdString());
        EXPECT_EQ(rows.value(guid, -1), OutputTableCells::findGuidRow(&model, guid));
    }
    EXPECT_EQ(rows.value("Bob-guid", -1), 1);
    EXPECT_FALSE(rows.contains("Cy-guid"));
}
