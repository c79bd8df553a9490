// Every window of the application fits the screen it opens on: on a screen 1,024 x 768 and on a 1,920 x 1,080 one
// at twice the scale (960 x 540 of the windows' own pixels), each dialog, frame included, lies within the screen's
// available part, no smaller than its layout needs, with its buttons inside it. The program runs with the screens of
// screens.json beside each other (the offscreen platform draws them, window frames included).

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeviceRecordFixture.h"
#include "ParticipantModelFixture.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "dialogs/RoomSelectionDialog.h"
#include "osc/OscSettingsDialog.h"
#include "shell/OAuthLoginWidget.h"

namespace {

struct Window {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

void flush() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A button in a part of the window that scrolls: reached by scrolling, not cut off.
bool inScrolledPart(const QWidget *button, const QWidget *window) {
    for (const QWidget *w = button->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w)) return true;
    return false;
}

TEST(ScreenFit, EveryDialogFitsA1024By768ScreenAndOneAtTwiceTheScale) {
    ParticipantModel participants;
    fillParticipants(participants);
    QStandardItemModel rooms, tags;
    for (int i = 0; i < 8; ++i) {
        auto *item = new QStandardItem(QStringLiteral("Room %1").arg(i));
        item->setData(QStringLiteral("room-%1").arg(i), Qt::UserRole + 2);
        rooms.appendRow(item);
    }
    auto *all = new QStandardItem(QStringLiteral("All rooms"));
    all->setData(QStringLiteral("None"), Qt::UserRole + 1);
    tags.appendRow(all);
    const std::vector<Window> windows = {
        {"participant picker",
         [&] {
             auto picker = std::make_unique<ParticipantsSelectionDialog>();
             picker->setParticipantsModel(&participants);
             return std::unique_ptr<QWidget>(std::move(picker));
         }},
        {"custom AV settings", [] { return std::make_unique<CustomAvSettingsDialog>(nullptr); }},
        {"consent",
         [] {
             return std::make_unique<ConsentDialog>(nullptr, 1, "Recording consent", "This meeting is being recorded.",
                                                    "Got it", "Leave Meeting");
         }},
        {"cameras",
         [] {
             auto cameras = std::make_unique<CameraSelectionDialog>(nullptr);
             cameras->setRoomCameraDevices({roomDevice("cam-1", "Front Camera", true, false)});
             return std::unique_ptr<QWidget>(std::move(cameras));
         }},
        {"microphones",
         [] {
             auto microphones = std::make_unique<MicrophoneSelectionDialog>(nullptr);
             microphones->updateMicrophoneList({roomDevice("mic-1", "Ceiling Array", true, false)});
             return std::unique_ptr<QWidget>(std::move(microphones));
         }},
        {"room selection",
         [&] { return std::make_unique<RoomSelectionDialog>(rooms, tags, QStringLiteral("None"), nullptr); }},
        {"OSC settings", [] { return std::make_unique<OscSettingsDialog>(); }},
        {"sign-in", [] { return std::make_unique<OAuthLoginWidget>(); }},
    };
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 3) << "the screens of screens.json";
    const auto doubled = std::find_if(screens.begin(), screens.end(),
                                      [](const QScreen *s) { return s->name() == QLatin1String("Doubled"); });
    ASSERT_NE(doubled, screens.end());
    EXPECT_EQ((*doubled)->availableGeometry(), QRect(1824, 50, 960, 540)) << "1,920 x 1,080 at twice the scale";
    EXPECT_EQ((*doubled)->devicePixelRatio(), 2.0);
    for (QScreen *screen : screens) {
        const QRect room = screen->availableGeometry();
        for (const Window &w : windows) {
            SCOPED_TRACE(std::string(w.name) + " in " + std::to_string(room.width()) + "x" +
                         std::to_string(room.height()) + "+" + std::to_string(room.x()) + "+" +
                         std::to_string(room.y()));
            std::unique_ptr<QWidget> window = w.make();
            // Opened over the middle of the screen, where a larger window runs past its edges.
            window->setScreen(screen);
            window->move(room.center() - QPoint(window->width() / 2, window->height() / 2));
            window->show(); // fitted to the screen it opens on
            flush();
            EXPECT_EQ(window->screen(), screen);
            const QRect frame = window->frameGeometry();
            EXPECT_TRUE(room.contains(frame))
                << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            if (QLayout *layout = window->layout()) {
                const QSize needs = layout->totalMinimumSize();
                EXPECT_GE(window->width(), needs.width()) << "squeezed below what it needs";
                EXPECT_GE(window->height(), needs.height()) << "squeezed below what it needs";
            }
            for (QPushButton *button : window->findChildren<QPushButton *>()) {
                if (!button->isVisibleTo(window.get()) || inScrolledPart(button, window.get())) continue;
                const QRect at(button->mapTo(window.get(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(window->rect().contains(at)) << button->text().toStdString() << " cut off";
            }
            window->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
            window->close();
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" AVDESK_TEST_SCREENS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
