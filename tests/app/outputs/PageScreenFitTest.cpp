// A room page on the screens of screens.json, the 1,024 x 768 one at its own scale and the 1,920 x 1,080 one at twice
// it: each entry of the window's Outputs menu brings its section's heading whole into the page's view.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <string>

#include "FilledRoomPage.h"
#include "outputs/OutputFamily.h"

namespace pagescreenfit {

void flush() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The page's view lies below the window's header and above the page's bar, neither of which overlaps it: a heading
// inside the view's rectangle is seen whole. Each section is reached from the page's top (the page scrolls down to it)
// and from its end (up), in a window as large as the screen's available part and in a tall one, in the application's
// style.
TEST(PageScreenFit, EveryOutputsMenuEntryShowsItsSectionsHeadingWhole) {
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    const struct {
        OutputFamily family;
        const char *section, *heading;
    } entries[] = {{OutputFamily::Ndi, "ndiSection", "NDI outputs"},
                   {OutputFamily::Hwio, "hwioSection", "Hardware inputs and outputs"},
                   {OutputFamily::Dante, "danteSection", "Dante"}};
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() != QLatin1String("Small") && screen->name() != QLatin1String("Doubled")) continue;
        for (const QSize size : {screen->availableGeometry().size(), QSize(1400, 1200)}) {
            for (const bool fromEnd : {false, true}) {
                for (const auto &entry : entries) {
                    SCOPED_TRACE(screen->name().toStdString() + " " + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + (fromEnd ? " from the end, " : " from the top, ") +
                                 entry.heading);
                    RoomSession room{QString()};
                    KRPageWidget page(nullptr, &room);
                    page.setScreen(screen);
                    page.move(screen->availableGeometry().topLeft());
                    page.resize(size);
                    filledpage::fillRoomPage(page, room, 8);
                    page.show();
                    flush();
                    ASSERT_EQ(page.devicePixelRatio(), screen->devicePixelRatio());
                    auto *area = page.findChild<QScrollArea *>(QStringLiteral("roomPageScroll"));
                    ASSERT_NE(area, nullptr);
                    QScrollBar *bar = area->verticalScrollBar();
                    ASSERT_GT(bar->maximum(), 0) << "the page does not scroll";
                    bar->setValue(fromEnd ? bar->maximum() : 0);
                    flush();
                    page.showOutputSection(entry.family);
                    flush();
                    const auto *section = page.findChild<QWidget *>(QLatin1String(entry.section));
                    ASSERT_NE(section, nullptr);
                    const QLabel *heading = nullptr;
                    for (const QLabel *label : section->findChildren<QLabel *>())
                        if (label->text() == QLatin1String(entry.heading)) heading = label;
                    ASSERT_NE(heading, nullptr);
                    const QRect at(heading->mapTo(area->viewport(), QPoint()), heading->size());
                    EXPECT_TRUE(area->viewport()->rect().contains(at))
                        << "the heading at " << at.top() << ".." << at.bottom() << " of a view "
                        << area->viewport()->height() << " high";
                }
            }
        }
    }
    qApp->setStyleSheet({});
}

} // namespace pagescreenfit
