// The output tables of a filled room page as a screen reader reads them and as a small screen shows them: every cell
// says what it shows and every box and button is a child of its cell, named by its column and row; a title or text a
// column elides is read whole in its tooltip; the hardware table is as high as its rows, its sideways scroll bar
// right under them.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilledRoomPage.h"
#include "HWIOFixture.h"
#include "common/Announcer.h"
#include "outputs/OutputTableCells.h"
#include "room/PageWords.h"

namespace tablereading {
namespace {

void flush() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A screen 1,024 x 768, and one 1,920 x 1,080 at twice the scale: 960 x 540 of the page's own pixels.
const QSize kScreens[] = {QSize(1024, 768), QSize(960, 540)};

struct Family {
    const char *name;
    QTableWidget *(*table)(KRPageWidget &);
    int nameColumn; // the column that names a row; -1: the row is an NDI channel
};

const Family kFamilies[] = {
    {"NDI", [](KRPageWidget &p) -> QTableWidget * { return p.getNDITableWidget(); }, -1},
    {"HWIO", [](KRPageWidget &p) -> QTableWidget * { return p.getHWIOTableWidget(); }, HWIOOutputsModel::COL_NAME},
    {"Dante", [](KRPageWidget &p) -> QTableWidget * { return p.getDanteTableWidget(); }, DanteOutputsModel::ColName},
};

QString title(const QTableWidget *table, int column) {
    return table->model()->headerData(column, Qt::Horizontal).toString();
}

// What the cell shows the operator: its box's choice, its button's text, its label's text or its item's text.
QString shownIn(const QTableWidget *table, int row, int column) {
    QWidget *w = table->cellWidget(row, column);
    if (const auto *box = qobject_cast<const QComboBox *>(w)) return box->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text();
    if (w)
        if (const auto *label = w->findChild<QLabel *>(QStringLiteral("statusLabel")))
            return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    return table->item(row, column) ? table->item(row, column)->text() : QString();
}

// The tooltip the widget shows for a pointer resting at `at`, empty when it shows none.
QString toolTipAt(QWidget *widget, const QPoint &at) {
    // The last tooltip goes at once (hideText lets it linger a moment, still visible).
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label")) top->hide();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The application's style, as the program sets it, for the life of the object: the widths its type and frames need.
struct AppStyle {
    AppStyle() {
        QFile qss(QStringLiteral(":/styles/app_style.qss"));
        if (qss.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    }
    ~AppStyle() { qApp->setStyleSheet({}); }
    AppStyle(const AppStyle &) = delete;
    AppStyle &operator=(const AppStyle &) = delete;
};

// A room page in a meeting, every table filled, in the application's style on a screen of the size given.
struct FilledPage {
    explicit FilledPage(QSize size) : page(nullptr, &room) {
        EXPECT_FALSE(qApp->styleSheet().isEmpty());
        page.resize(size);
        filledpage::fillRoomPage(page, room, 8);
        page.show();
        flush();
    }
    AppStyle style;
    RoomSession room{QString()};
    KRPageWidget page;
};

// Every cell of the three tables, at both scales, is read as what it shows (a status "● Active", a participant's
// whole name where the button elides it, a box's choice); a cell with a box or button has it as its one child,
// named "<column>, <row>" and found by a pointer over it; the marker column's header says what the marker means.
TEST(TableReading, EveryCellSaysWhatItShowsAndEveryControlIsNamedByItsColumnAndRow) {
    QAccessible::setActive(true);
    for (const QSize size : kScreens) {
        FilledPage filled(size);
        for (const Family &family : kFamilies) {
            SCOPED_TRACE(std::string(family.name) + " at " + std::to_string(size.width()));
            QTableWidget *table = family.table(filled.page);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
            ASSERT_NE(iface, nullptr);
            QAccessibleTableInterface *cells = iface->tableInterface();
            ASSERT_NE(cells, nullptr);
            ASSERT_EQ(cells->rowCount(), table->rowCount());
            ASSERT_EQ(cells->columnCount(), table->columnCount());
            int boxes = 0, buttons = 0;
            QStringList statuses;
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString rowName = family.nameColumn < 0 ? QStringLiteral("NDI channel %1").arg(row + 1)
                                                              : table->item(row, family.nameColumn)->text();
                for (int column = 0; column < table->columnCount(); ++column) {
                    SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
                    QAccessibleInterface *cell = cells->cellAt(row, column);
                    ASSERT_NE(cell, nullptr);
                    EXPECT_EQ(cell->role(), QAccessible::Cell);
                    EXPECT_EQ(cell->text(QAccessible::Name), shownIn(table, row, column));
                    if (column == 0) statuses << cell->text(QAccessible::Name);
                    QWidget *control = qobject_cast<QComboBox *>(table->cellWidget(row, column))
                                           ? table->cellWidget(row, column)
                                           : qobject_cast<QAbstractButton *>(table->cellWidget(row, column));
                    if (!control) {
                        EXPECT_EQ(cell->childCount(), 0);
                        continue;
                    }
                    ASSERT_EQ(cell->childCount(), 1);
                    QAccessibleInterface *child = cell->child(0);
                    ASSERT_NE(child, nullptr);
                    EXPECT_EQ(child->object(), control);
                    EXPECT_EQ(child->text(QAccessible::Name), title(table, column) + QStringLiteral(", ") + rowName);
                    if (auto *box = qobject_cast<QComboBox *>(control)) {
                        ++boxes;
                        EXPECT_EQ(child->role(), QAccessible::ComboBox);
                        EXPECT_EQ(child->text(QAccessible::Value), box->currentText());
                        // The text a desktop reader reads for a closed box's value.
                        ASSERT_NE(child->textInterface(), nullptr);
                        EXPECT_EQ(child->textInterface()->text(0, -1), box->currentText());
                    } else {
                        ++buttons;
                    }
                    if (control->isVisible()) {
                        EXPECT_TRUE(cell->rect().contains(child->rect()));
                        EXPECT_EQ(iface->childAt(child->rect().center().x(), child->rect().center().y()), cell);
                    }
                }
            }
            EXPECT_GT(boxes, 0);
            EXPECT_GT(buttons, 0);
            EXPECT_TRUE(statuses.contains(QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active")))
                << statuses.join('|').toStdString();
            // The marker's column: its header names it, the marked channel's cell says it is filled next.
            int marker = -1;
            for (int column = 0; column < table->columnCount(); ++column)
                if (title(table, column).isEmpty()) marker = column;
            ASSERT_GE(marker, 0);
            QAccessibleInterface *header = iface->child(marker);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
            EXPECT_EQ(header->text(QAccessible::Name), OutputTableCells::autoAssignColumnName());
            EXPECT_FALSE(header->text(QAccessible::Description).isEmpty());
            EXPECT_FALSE(table->model()->headerData(marker, Qt::Horizontal, Qt::DecorationRole).isNull());
            for (int row = 0; row < table->rowCount(); ++row)
                EXPECT_EQ(cells->cellAt(row, marker)->text(QAccessible::Name),
                          table->cellWidget(row, marker) ? OutputTableCells::autoAssignCellName() : QString())
                    << "row " << row;
        }
        // The hardware output whose participant's name is too long for its button reads it whole.
        KRHWIOTableWidget *hwio = filled.page.getHWIOTableWidget();
        const int stage = hwio->findRowForChannel(1, 2);
        ASSERT_GE(stage, 0);
        const QString name = QAccessible::queryAccessibleInterface(hwio)
                                 ->tableInterface()
                                 ->cellAt(stage, HWIOOutputsModel::COL_SELECTION)
                                 ->text(QAccessible::Name);
        EXPECT_EQ(name, QStringLiteral("Maximiliane Konstantinopoulou-Wetherington (Lisbon)"));
    }
    QAccessible::setActive(false);
}

// Whether the platform's accessibility bridge is on: the offscreen platform has none; the screen-reader tests run these
// on an X screen, where the bridge turns on once it reached the session's accessibility bus.
bool bridgeOn() {
    return QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

// With a bridge on (a screen reader) before the first room page is made, as for a room paired while the application
// runs: its tables read as any others, every control the one child of its cell, named by its column and row.
TEST(TableReading, APageMadeWhileAReaderIsOnReadsItsTables) {
    if (!bridgeOn()) GTEST_SKIP() << "no accessibility bridge on the platform";
    FilledPage filled(kScreens[0]);
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.name);
        QTableWidget *table = family.table(filled.page);
        QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
        ASSERT_NE(cells, nullptr);
        int controls = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                QWidget *control = table->cellWidget(row, column);
                if (!qobject_cast<QComboBox *>(control) && !qobject_cast<QAbstractButton *>(control)) continue;
                ++controls;
                QAccessibleInterface *cell = cells->cellAt(row, column);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->text(QAccessible::Name), shownIn(table, row, column)) << row << "," << column;
                ASSERT_EQ(cell->childCount(), 1) << row << "," << column;
                EXPECT_EQ(cell->child(0)->object(), control);
                EXPECT_TRUE(cell->child(0)->text(QAccessible::Name).startsWith(title(table, column) + ", "));
            }
        EXPECT_GT(controls, 0);
    }
}

// What the desktop's bridge was told while the recorder is installed: a line for each event that `line` gives one
// (an empty line skips the event).
struct Told {
    using Line = QString (*)(QAccessibleEvent *);
    explicit Told(Line line) {
        lineOf() = line;
        previous = QAccessible::installUpdateHandler(&Told::record);
    }
    ~Told() {
        QAccessible::installUpdateHandler(previous);
        told().clear();
    }
    Told(const Told &) = delete;
    Told &operator=(const Told &) = delete;
    static QStringList &told() {
        static QStringList lines;
        return lines;
    }
    static Line &lineOf() {
        static Line line = nullptr;
        return line;
    }
    static void record(QAccessibleEvent *event) {
        if (const QString line = lineOf()(event); !line.isEmpty()) told() << line;
    }
    // The count and the lines that came more than twice, for a failure's message.
    static std::string summary() {
        QMap<QString, int> kinds;
        for (const QString &e : told())
            ++kinds[e];
        QStringList most;
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            if (it.value() > 2) most << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        return (QString::number(told().size()) + QStringLiteral(" events: ") + most.join(QStringLiteral("; ")))
            .toStdString();
    }
    QAccessible::UpdateHandler previous = nullptr;
};

// Text put in a combo box.
QString textInserted(QAccessibleEvent *event) {
    if (event->type() == QAccessible::TextInserted && qobject_cast<QComboBox *>(event->object()))
        return static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
    return {};
}

// Any event, as "<event type> <class> <object name>".
QString anyEvent(QAccessibleEvent *event) {
    const QObject *o = event->object();
    return QStringLiteral("%1 %2 %3")
        .arg(int(event->type()), 0, 16)
        .arg(o ? QLatin1String(o->metaObject()->className()) : QLatin1String("-"), o ? o->objectName() : QString());
}

// With a bridge on (a screen reader): a choice the operator makes in the box that has the keys is told as the box's
// new text, once per change, where a reader says it; a box without the keys, or a choice drawn from the room's state
// (the box's signals blocked), tells nothing.
TEST(TableReading, TheBoxWithTheKeysTellsItsNewChoice) {
    if (!bridgeOn()) GTEST_SKIP() << "no accessibility bridge on the platform";
    FilledPage filled(kScreens[0]);
    QTableWidget *table = filled.page.getNDITableWidget();
    auto *focused = qobject_cast<QComboBox *>(table->cellWidget(0, NDIOutputsModel::ContentColumn));
    auto *other = qobject_cast<QComboBox *>(table->cellWidget(1, NDIOutputsModel::ContentColumn));
    ASSERT_NE(focused, nullptr);
    ASSERT_NE(other, nullptr);
    QAccessible::queryAccessibleInterface(focused);
    QAccessible::queryAccessibleInterface(other);
    QApplication::setActiveWindow(&filled.page);
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused->hasFocus(); }, 5000));
    const Told recorder(&textInserted);
    const int at = focused->currentIndex() == 0 ? 1 : 0;
    focused->setCurrentIndex(at);
    EXPECT_EQ(Told::told(), QStringList{focused->itemText(at)});
    other->setCurrentIndex(other->currentIndex() == 0 ? 1 : 0);
    {
        const QSignalBlocker drawn(focused);
        focused->setCurrentIndex(at == 0 ? 1 : 0);
    }
    EXPECT_EQ(Told::told(), QStringList{focused->itemText(at)});
}

// What a column of the table shows cut, and whether its tooltip reads it whole: its title, its rows' texts, their
// buttons' names and their status labels.
std::vector<std::string> cutWithoutToolTip(QTableWidget *table, int column) {
    std::vector<std::string> faults;
    const QString full = title(table, column);
    QHeaderView *header = table->horizontalHeader();
    QFont titleFont = header->font();
    titleFont.setWeight(QFont::DemiBold);
    const int width = header->sectionSize(column);
    if (!full.isEmpty() && QFontMetrics(titleFont).horizontalAdvance(full) + 20 > width) {
        const QPoint at(header->sectionViewportPosition(column) + width / 2, header->height() / 2);
        if (toolTipAt(header->viewport(), at) != full) faults.push_back("title " + full.toStdString());
    }
    table->scrollTo(table->model()->index(0, column));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, column));
        const QString text = shownIn(table, row, column);
        if (text.isEmpty()) continue;
        QWidget *w = table->cellWidget(row, column);
        if (!w) {
            if (table->fontMetrics().horizontalAdvance(text) + 8 > cell.width() &&
                toolTipAt(table->viewport(), cell.center()) != text)
                faults.push_back("row text " + text.toStdString());
            continue;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->fontMetrics().horizontalAdvance(text) + 16 > button->width() &&
                !toolTipAt(button, button->rect().center()).contains(text))
                faults.push_back("button " + text.toStdString());
            continue;
        }
        auto *label = w->findChild<QLabel *>(QStringLiteral("statusLabel"));
        if (!label || !label->isVisible()) continue;
        QFont statusFont = label->font();
        statusFont.setPixelSize(16);
        const QFontMetrics metrics(statusFont);
        const bool cut = label->wordWrap() ? metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 1000),
                                                                  Qt::TextWordWrap, text)
                                                     .height() > label->height()
                                           : metrics.horizontalAdvance(text) > label->contentsRect().width();
        if (cut && toolTipAt(label, label->rect().center()).isEmpty()) faults.push_back("status " + text.toStdString());
    }
    return faults;
}

// On both screens, what each table cannot hold in a column (a title, a channel's name, a participant's name, a
// status) is elided and its tooltip reads it whole; the boxes show their choices whole.
TEST(TableFit, WhatAColumnElidesItsTooltipReadsWhole) {
    for (const QSize size : kScreens) {
        FilledPage filled(size);
        for (const Family &family : kFamilies) {
            SCOPED_TRACE(std::string(family.name) + " at " + std::to_string(size.width()));
            QTableWidget *table = family.table(filled.page);
            for (int column = 0; column < table->columnCount(); ++column)
                for (const std::string &fault : cutWithoutToolTip(table, column))
                    ADD_FAILURE() << "column " << column << ": " << fault << " cut, with no tooltip to read it";
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (auto *box = qobject_cast<QComboBox *>(table->cellWidget(row, column)))
                        EXPECT_GE(box->width(), box->sizeHint().width())
                            << "row " << row << " column " << column << " box " << box->currentText().toStdString();
        }
    }
}

// On a screen wide enough for every title, the tables elide none (a header elides a title only then, and shows it
// whole in a tooltip): the hardware table with no channels, whose columns are as wide as their titles alone, and the
// filled tables.
TEST(TableFit, OnAWideScreenNoTitleIsElided) {
    AppStyle style;
    RoomSession room{QString()};
    KRPageWidget empty(nullptr, &room);
    empty.resize(1440, 1260);
    empty.roomPaired();
    empty.show();
    empty.showOutputSection(OutputFamily::Hwio);
    flush();
    FilledPage filled(QSize(1440, 1260));
    for (QTableWidget *table : {static_cast<QTableWidget *>(empty.getHWIOTableWidget()),
                                static_cast<QTableWidget *>(filled.page.getHWIOTableWidget()),
                                static_cast<QTableWidget *>(filled.page.getDanteTableWidget())}) {
        QHeaderView *header = table->horizontalHeader();
        for (int column = 0; column < table->columnCount(); ++column) {
            if (title(table, column).isEmpty()) continue;
            const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
            EXPECT_EQ(toolTipAt(header->viewport(), at), QString())
                << table->objectName().toStdString() << " rows " << table->rowCount() << ": "
                << title(table, column).toStdString() << " elided at " << header->sectionSize(column);
        }
    }
}

// The rows' height, the header's included, of a table shown whole.
int rowsHeight(const QTableWidget *table) {
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    return height;
}

// On both screens the hardware table is as high as its rows and at least 500 high, nothing scrolled within it; a
// sideways scroll bar, were the columns to pass the width, would sit right under the last row of a full table; the
// table grows with the room's channels.
TEST(TableFit, TheHardwareTableIsAsHighAsItsRowsAndAtLeast500) {
    for (const QSize size : kScreens) {
        SCOPED_TRACE(std::to_string(size.width()));
        FilledPage filled(size);
        KRHWIOTableWidget *table = filled.page.getHWIOTableWidget();
        const auto expectFitted = [&] {
            flush();
            const QScrollBar *bar = table->horizontalScrollBar();
            const int below = bar->isVisible() ? bar->height() : 0;
            EXPECT_EQ(table->height(), std::max(500, rowsHeight(table) + below));
            EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
            const int last = table->rowCount() - 1;
            const int lastBottom =
                table->viewport()
                    ->mapTo(table, QPoint(0, table->rowViewportPosition(last) + table->rowHeight(last)))
                    .y();
            if (bar->isVisible() && rowsHeight(table) + below >= 500)
                EXPECT_EQ(bar->mapTo(table, QPoint()).y(), lastBottom);
        };
        expectFitted();
        const int rows = table->rowCount();
        using namespace hwiofx;
        const KRCSDK::HWIOInfo more =
            info({device(1, {bothWaysChannel(1), outputChannel(2), outputChannel(3), inputChannel(4)}),
                  device(2, {outputChannel(1), outputChannel(2), outputChannel(3), outputChannel(4)})});
        emit filled.room.hwio_deviceListUpdate(more);
        filled.page.updateHWIODevices(more);
        ASSERT_EQ(table->rowCount(), rows + 2);
        expectFitted();
    }
}


// A meeting left and one joined again on a page a screen reader has read (each box's state asked, as a reader passing
// it asks), with the room's list of its hardware outputs sent again as the room sends it at every meeting: each change
// tells a reader a few dozen events, not the hundred and more at once of which a reader drops all it was to say, the
// hardware table is left at its start, and the meeting's new state is said once, when the page has settled.
TEST(TableReading, AMeetingChangeTellsAReaderNoFloodAndIsSaidOnce) {
    if (!bridgeOn()) GTEST_SKIP() << "no accessibility bridge on the platform";
    for (const QSize size : kScreens) {
        SCOPED_TRACE(size.width());
        FilledPage filled(size);
        for (QComboBox *box : filled.page.findChildren<QComboBox *>()) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(read, nullptr);
            (void)read->state();
            (void)read->childCount();
        }
        QStringList said;
        QObject::connect(Announcer::of(&filled.page), &Announcer::said, &filled.page,
                         [&](const QString &text) { said << text; });
        const Told recorder(&anyEvent);
        filled.page.meetingLeft();
        flush();
        EXPECT_LT(Told::told().size(), 50) << Told::summary();
        Told::told().clear();
        filled.page.meetingJoined();
        filled.page.updateHWIODevices(filledpage::hwioDevices());
        flush();
        EXPECT_LT(Told::told().size(), 50) << Told::summary();
        EXPECT_EQ(filled.page.getHWIOTableWidget()->horizontalScrollBar()->value(), 0);
        EXPECT_TRUE(said.isEmpty()) << "said amid the change: " << said.join(", ").toStdString();
        // Said once the page has settled: waited for, then nothing more.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }, 10000)) << "the meeting's start was never said";
        QTest::qWait(KRPageWidget::kMeetingWordsDelayMs);
        EXPECT_EQ(said, QStringList{PageWords::inMeeting()});
    }
}


// At twice the scale the hardware table is wider than its place and scrolls sideways: the keys on its last column
// scroll it there, and once they leave the table it is back at its start, its first columns whole where the page
// shows it next.
TEST(TableReading, TheHardwareTableIsBackAtItsStartOnceTheKeysLeaveIt) {
    FilledPage filled(kScreens[1]);
    KRHWIOTableWidget *hwio = filled.page.getHWIOTableWidget();
    QScrollBar *sideways = hwio->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the table fits: nothing to scroll";
    QApplication::setActiveWindow(&filled.page);
    QWidget *last = nullptr;
    for (int row = 0; row < hwio->rowCount() && !last; ++row)
        last = hwio->cellWidget(row, HWIOOutputsModel::COL_AUDIO);
    ASSERT_NE(last, nullptr);
    hwio->setFocus(Qt::OtherFocusReason);
    last->setFocus(Qt::TabFocusReason);
    flush();
    hwio->scrollTo(hwio->model()->index(0, HWIOOutputsModel::COL_AUDIO));
    ASSERT_GT(sideways->value(), 0);
    filled.page.getNDITableWidget()->cellWidget(0, NDIOutputsModel::ContentColumn)->setFocus(Qt::TabFocusReason);
    flush();
    EXPECT_EQ(sideways->value(), 0);
}

} // namespace
} // namespace tablereading
