// The output tables of a room page fit its width on a screen 1,024 x 768 and on a 1,920 x 1,080 one at twice the scale
// (960 x 540 of the page's own pixels), bring the rows the keys work into view, and give the keys to their cells'
// controls alone.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DanteTableDriver.h"
#include "DeviceRecordFixture.h"
#include "FilledRoomPage.h"
#include "HWIOFixture.h"
#include "NDITableDriver.h"
#include "ParticipantModelFixture.h"
#include "outputs/ColumnShare.h"
#include "outputs/OutputTableCells.h"
#include "outputs/TitleHeader.h"

namespace {

void flush() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QTableView *tableOf(KRPageWidget &page, OutputFamily family) {
    switch (family) {
    case OutputFamily::Ndi:
        return page.getNDITableWidget();
    case OutputFamily::Hwio:
        return page.getHWIOTableWidget();
    case OutputFamily::Dante:
        return page.getDanteTableWidget();
    }
    return nullptr;
}

struct TableCase {
    OutputFamily family;
    int selection;          // the participant button's column: never below a readable name
    std::vector<int> boxes; // columns of boxes and short texts: as wide as their contents
    int row;                // a row worked by keys, out of sight at first on the smaller screens
};

const std::vector<TableCase> &tableCases() {
    using H = HWIOOutputsModel;
    using D = DanteOutputsModel;
    static const std::vector<TableCase> cases = {
        {OutputFamily::Ndi, NDIOutputsModel::SelectionColumn, {}, 7},
        {OutputFamily::Hwio, H::COL_SELECTION, {H::COL_MODE, H::COL_CONTENT, H::COL_RESOLUTION, H::COL_AUDIO}, 5},
        {OutputFamily::Dante, D::ColSelection, {D::ColContent, D::ColSignal}, 7},
    };
    return cases;
}

// On a 1,024 x 768 screen and at twice the scale on a 1,920 x 1,080 one (960 x 540 of the page's own pixels), each
// table of a filled room page lies within the page's width, its boxes as wide as their contents and its participant
// buttons wide enough for a name; what the width cannot hold, the table scrolls to. A section shown starts with its
// heading in view, also when it is taller than the view.
TEST(ScreenFit, EveryOutputTableFitsItsWidthAtBothScales) {
    for (const QSize size : {QSize(1024, 768), QSize(960, 540)}) {
        RoomSession room{QString()};
        KRPageWidget page(nullptr, &room);
        page.resize(size);
        filledpage::fillRoomPage(page, room, 8);
        page.show();
        auto *area = page.findChild<QScrollArea *>(QStringLiteral("roomPageScroll"));
        ASSERT_NE(area, nullptr);
        for (const TableCase &c : tableCases()) {
            SCOPED_TRACE(std::to_string(size.width()) + " family " + std::to_string(int(c.family)));
            page.showOutputSection(c.family);
            flush();
            QTableView *table = tableOf(page, c.family);
            const char *sections[] = {"ndiSection", "hwioSection", "danteSection"};
            const auto *section = page.findChild<QWidget *>(QLatin1String(sections[int(c.family)]));
            ASSERT_NE(section, nullptr);
            const int top = section->mapTo(area->viewport(), QPoint()).y();
            EXPECT_TRUE(top >= 0 && top < area->viewport()->height())
                << "the section's heading out of view, its top at " << top;
            const QHeaderView *header = table->horizontalHeader();
            const QPoint right = table->mapTo(area->viewport(), QPoint(table->width(), 0));
            EXPECT_LE(right.x(), area->viewport()->width()) << "the table passes the page's edge";
            int total = 0;
            for (int col = 0; col < header->count(); ++col)
                total += header->isSectionHidden(col) ? 0 : header->sectionSize(col);
            const int over = total - table->viewport()->width();
            if (over > 0) {
                EXPECT_TRUE(table->horizontalScrollBar()->isVisible()) << over << " pixels out of reach";
                EXPECT_GE(table->horizontalScrollBar()->maximum(), over);
            }
            const auto *view = static_cast<const QAbstractItemView *>(table);
            // The hardware table at twice the scale narrows its selection below 240 to its widest box, so that its
            // columns fit the width.
            const int readable = c.family == OutputFamily::Hwio && size.width() < 1024 ? 160 : 240;
            EXPECT_GE(header->sectionSize(c.selection), readable) << "a name on a button is readable";
            for (int col : c.boxes)
                EXPECT_GE(header->sectionSize(col), view->sizeHintForColumn(col)) << "column " << col << " cut";
        }
    }
}

// The widest of a box's choices, its icon included, against the field the box draws its current choice in (in the type
// and frame the style sheet gives it): what the field cannot hold is elided.
bool showsEveryChoiceWhole(const QComboBox *box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.iconSize = box->iconSize();
    option.subControls = QStyle::SC_All;
    const int field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    for (int i = 0; i < box->count(); ++i) {
        const int icon = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4;
        if (box->fontMetrics().horizontalAdvance(box->itemText(i)) + icon > field) return false;
    }
    return true;
}

// What a column shows cut: its title, a row's text or a box's widest choice that its width does not hold. A participant
// button is left out: a name is as long as the meeting makes it, and its button elides it and reads it whole in its
// tooltip.
std::vector<std::string> cutInColumn(const QTableView *table, int column) {
    std::vector<std::string> cut;
    const int width = table->horizontalHeader()->sectionSize(column);
    const QAbstractItemModel *model = table->model();
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    QFont titleFont = table->horizontalHeader()->font();
    titleFont.setWeight(QFont::DemiBold);
    if (!title.isEmpty() && QFontMetrics(titleFont).horizontalAdvance(title) + TitleHeader::kTitlePadding > width)
        cut.push_back("title " + title.toStdString());
    const QFontMetrics cells(table->font());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data().toString();
        if (!text.isEmpty() && cells.horizontalAdvance(text) + ColumnShare::kCellPadding > width)
            cut.push_back("row " + std::to_string(row) + " text " + text.toStdString());
        QWidget *cell = table->indexWidget(index);
        if (!cell) continue;
        QList<QComboBox *> boxes = cell->findChildren<QComboBox *>();
        if (auto *box = qobject_cast<QComboBox *>(cell)) boxes.push_back(box);
        for (const QComboBox *box : boxes)
            if (box->isVisibleTo(table) && !showsEveryChoiceWhole(box))
                cut.push_back("row " + std::to_string(row) + " box " + box->currentText().toStdString() + " at " +
                              std::to_string(box->width()) + " pixels");
    }
    return cut;
}

// The application's style, as the program sets it, for the life of the object.
struct AppStyle {
    AppStyle() {
        QFile qss(QStringLiteral(":/styles/app_style.qss"));
        loaded = qss.open(QIODevice::ReadOnly);
        if (loaded) qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    }
    ~AppStyle() { qApp->setStyleSheet({}); }
    AppStyle(const AppStyle &) = delete;
    AppStyle &operator=(const AppStyle &) = delete;
    bool loaded = false;
};

// In the application's style, on a screen 1,440 pixels wide, every column of every output table shows its title, its
// rows' texts and its boxes' choices whole, without a sideways scroll bar; also when boxes come after the page is
// shown, as the room's report and the operator's choice place them on channels that were off.
TEST(ScreenFit, EveryColumnOfEveryTableShowsItsTitleAndTextsWholeOnAWideScreen) {
    const AppStyle style;
    ASSERT_TRUE(style.loaded);
    RoomSession room{QString()};
    KRPageWidget page(nullptr, &room);
    page.resize(1440, 1260);
    filledpage::fillRoomPage(page, room, 8);
    // The Dante channels all off when the page is first shown.
    KRDanteTableWidget *dante = page.getDanteTableWidget();
    dante->outputsModel()->forgetRequests();
    dante->onListAllAudioConnections({});
    page.show();
    flush();
    dante->onListAllAudioConnections(
        {filledpage::connection(1, 0, 60, 0), filledpage::connection(3, 0, 44, 1), filledpage::connection(4, 1, 0, 2)});
    flush();
    // The operator gives a channel that was off a participant: its signal box comes with the choice.
    QComboBox *content = dantetable::content(dante, 6);
    ASSERT_NE(content, nullptr);
    content->setCurrentIndex(content->findText(QStringLiteral("Participant")));
    for (const TableCase &c : tableCases()) {
        page.showOutputSection(c.family);
        flush();
        const QTableView *table = tableOf(page, c.family);
        const QHeaderView *header = table->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const bool buttons = column == c.selection;
            for (const std::string &what : cutInColumn(table, column))
                if (!buttons || what.rfind("title", 0) == 0)
                    ADD_FAILURE() << "family " << int(c.family) << " column " << column << ": " << what << " cut";
        }
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "family " << int(c.family) << " scrolls sideways";
    }
}

// The control of a row that has the keys lies within its table's view and within the page's.
void expectInView(const QWidget *target, const QTableView *table, const QScrollArea *area, int row) {
    const QRect at(target->mapTo(table->viewport(), QPoint()), target->size());
    EXPECT_TRUE(table->viewport()->rect().contains(at)) << "row " << row << " within the table";
    const QRect shown(target->mapTo(area->viewport(), QPoint()), target->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown))
        << "row " << row << " at " << shown.y() << " of " << area->viewport()->height();
}

// A row worked by the keys is brought into view: the page scrolls to the control Tab reached, at both scales.
TEST(ScreenFit, TheCurrentCellOfEveryTableIsBroughtIntoView) {
    for (const QSize size : {QSize(1024, 768), QSize(960, 540)}) {
        RoomSession room{QString()};
        KRPageWidget page(nullptr, &room);
        page.resize(size);
        filledpage::fillRoomPage(page, room, 8);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        auto *area = page.findChild<QScrollArea *>(QStringLiteral("roomPageScroll"));
        for (const TableCase &c : tableCases()) {
            SCOPED_TRACE(std::to_string(size.width()) + " family " + std::to_string(int(c.family)));
            page.showOutputSection(c.family);
            flush();
            QTableView *table = tableOf(page, c.family);
            if (c.family == OutputFamily::Ndi) {
                auto *ndi = page.getNDITableWidget();
                ndidriver::contentBox(ndi, 0)->setFocus(Qt::TabFocusReason);
                for (int row = 0; row <= c.row; ++row) {
                    QWidget *control = ndidriver::contentBox(ndi, row);
                    for (int i = 0; i < 4 && page.focusWidget() != control; ++i)
                        QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
                    ASSERT_EQ(page.focusWidget(), control) << "row " << row;
                    flush();
                    const QRect shown(control->mapTo(area->viewport(), QPoint()), control->size());
                    EXPECT_TRUE(area->viewport()->rect().contains(shown))
                        << "row " << row << " at " << shown.y() << " of " << area->viewport()->height();
                }
                continue;
            }
            if (c.family == OutputFamily::Dante) {
                // The Dante table's controls are the keys' stops themselves: Tab goes from the first free channel's
                // content box down the rows, each control brought into view as it takes the focus.
                KRDanteTableWidget *dante = page.getDanteTableWidget();
                // The first of them follows the page's control before the table.
                dantetable::content(dante, 2)->setFocus(Qt::TabFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                QWidget *before = QApplication::focusWidget();
                ASSERT_NE(before, nullptr);
                EXPECT_FALSE(dante->isAncestorOf(before)) << before->metaObject()->className();
                EXPECT_LT(before->mapTo(&page, QPoint()).y(), dante->mapTo(&page, QPoint()).y())
                    << before->metaObject()->className() << " is below the table";
                QTest::keyClick(before, Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), dantetable::content(dante, 2));
                for (int row = 3; row <= c.row; ++row) {
                    QWidget *target = dantetable::content(dante, row);
                    ASSERT_NE(target, nullptr);
                    for (int i = 0; i < 8 && QApplication::focusWidget() != target; ++i)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    ASSERT_EQ(QApplication::focusWidget(), target) << "row " << row << " reached by Tab";
                    flush();
                    expectInView(target, table, area, row);
                }
                continue;
            }
            // The hardware table: the section gives the keys to its first control, and Tab goes down the rows'
            // mode boxes, each brought into view as it takes the focus.
            auto *hwio = qobject_cast<QTableWidget *>(table);
            ASSERT_NE(hwio, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), OutputTableCells::firstControl(hwio));
            for (int row = 0; row <= c.row; ++row) {
                QWidget *target = hwio->cellWidget(row, HWIOOutputsModel::COL_MODE);
                if (row < c.row && (!target || !target->isEnabled())) continue;
                ASSERT_NE(target, nullptr) << "row " << row;
                for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), target) << "row " << row << " reached by Tab";
                flush();
                expectInView(target, table, area, row);
            }
        }
    }
}

// The pixels along the top edge of each row's status cell, as the table paints itself, that are not the view's
// background. The statuses' texts sit on their rows' centre lines: a cell painted as current (the style's focus frame
// over a light fill) or as selected is coloured edge to edge.
int paintedStatusEdges(QTableWidget *table, int statusColumn) {
    const QImage image = table->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor background = table->viewport()->palette().color(QPalette::Base);
    int painted = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, statusColumn));
        const QPoint at = table->viewport()->mapTo(table, cell.topLeft());
        for (int x = at.x() + 3; x < at.x() + cell.width() - 3; ++x)
            if (image.pixelColor(int(x * ratio), int((at.y() + 2) * ratio)) != background) ++painted;
    }
    return painted;
}

struct FocusCase {
    OutputFamily family;
    int statusColumn;
    int firstRow, firstColumn; // the control the keys go to when the section is shown
};

// The Outputs menu shows a section and gives its keys to the table's first control (the Dante table's first two
// channels are reserved, their controls disabled); Tab goes on to the next. Neither paints the table's first cell,
// or any status cell, as current; the box with the keys wears the style's focus colour on its border.
TEST(OutputTableFocus, TheKeysGoToTheFirstControlAndNoCellIsPaintedAsCurrent) {
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    RoomSession room{QString()};
    KRPageWidget page(nullptr, &room);
    page.setStyleSheet(QString::fromUtf8(qss.readAll()));
    page.resize(1440, 1260);
    filledpage::fillRoomPage(page, room, 8);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const FocusCase cases[] = {
        {OutputFamily::Ndi, NDIOutputsModel::StatusColumn, 0, NDIOutputsModel::ContentColumn},
        {OutputFamily::Hwio, KRHWIOTableWidget::COL_STATUS, 0, KRHWIOTableWidget::COL_MODE},
        {OutputFamily::Dante, DanteOutputsModel::ColStatus, 2, DanteOutputsModel::ColContent},
    };
    for (const FocusCase &c : cases) {
        SCOPED_TRACE("family " + std::to_string(int(c.family)));
        auto *table = qobject_cast<QTableWidget *>(tableOf(page, c.family));
        ASSERT_NE(table, nullptr);
        page.showOutputSection(c.family);
        flush();
        QWidget *first = table->cellWidget(c.firstRow, c.firstColumn);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), first);
        EXPECT_EQ(paintedStatusEdges(table, c.statusColumn), 0) << "a status cell painted as current";
        const QImage box = first->grab().toImage();
        int focusColoured = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                focusColoured += box.pixelColor(x, y) == QColor(0x0E, 0x72, 0xED);
        EXPECT_GT(focusColoured, box.height()) << "the box's focus unseen";

        QTest::keyClick(first, Qt::Key_Tab);
        flush();
        QWidget *next = QApplication::focusWidget();
        EXPECT_TRUE(next != first && table->isAncestorOf(next)) << "Tab goes on to the row's next control";
        EXPECT_EQ(paintedStatusEdges(table, c.statusColumn), 0) << "a status cell painted as current after Tab";
    }
}

// A paired room reports its hardware after its page is shown, the table hidden until then: the boxes of the columns
// sized to their contents are measured in the application's style, so the mode and audio mix boxes show their
// choices whole.
TEST(ScreenFit, HardwareRowsReportedAfterThePageIsShownShowTheirBoxesWhole) {
    const AppStyle style;
    ASSERT_TRUE(style.loaded);
    RoomSession room{QString()};
    KRPageWidget page(nullptr, &room);
    page.resize(1440, 1260);
    page.setRoomName(QStringLiteral("Boardroom"));
    page.setRoomId(QStringLiteral("room-1"));
    page.roomPaired();
    page.show();
    flush();
    using namespace hwiofx;
    const KRCSDK::HWIOInfo report = info({device(3, {inputChannel(1), outputChannel(2)})});
    emit room.hwio_deviceListUpdate(report);
    page.updateHWIODevices(report);
    flush();
    page.showOutputSection(OutputFamily::Hwio);
    flush();
    const QTableView *table = page.getHWIOTableWidget();
    ASSERT_TRUE(table->isVisible());
    for (int column = 0; column < table->horizontalHeader()->count(); ++column)
        for (const std::string &what : cutInColumn(table, column))
            ADD_FAILURE() << "column " << column << ": " << what << " cut";
}

} // namespace
