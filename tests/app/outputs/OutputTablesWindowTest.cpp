// The window that holds one room's three tables: empty states until the room reports channels.

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "HWIOFixture.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/OutputTablesWindow.h"

namespace {

// "<table>" stands for any current page that is not a QLabel, so it shows that the empty state has
// gone, not which table replaced it.
QString shownText(QWidget *tab) {
    auto *stack = qobject_cast<QStackedWidget *>(tab);
    // A tab of another type gives its own marker, so the comparison fails with a readable text
    // instead of a null pointer being followed.
    if (!stack) return "<no stack>";
    auto *label = qobject_cast<QLabel *>(stack->currentWidget());
    return label ? label->text() : QStringLiteral("<table>");
}

TEST(OutputTablesWindowTest, EmptyStatesGiveWayToTheTablesWhenTheRoomReportsChannels) {
    OutputTablesWindow window(QStringLiteral("room-1"), QStringLiteral("Boardroom"));
    EXPECT_EQ(window.windowTitle(), "Boardroom - Outputs");
    QTabWidget *tabs = window.tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(shownText(tabs->widget(0)), "<table>");
    // The NDI tab starts on its table of twelve channels before any setter has run, while the
    // other two start on their labels.
    EXPECT_EQ(window.ndiTable()->channelCount(), 12);
    EXPECT_EQ(shownText(tabs->widget(1)), "No compatible hardware device is detected");
    EXPECT_EQ(shownText(tabs->widget(2)), "No Dante device is detected");

    window.setNDIChannelsDetected(false);
    EXPECT_EQ(shownText(tabs->widget(0)), "No NDI Channels detected");

    // The device and channel equal those of the later call that gives one row, so the service flag
    // alone accounts for the zero rows here.
    KRCSDK::HWIOInfo unavailable = hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1)})});
    unavailable.isServiceAvailable = false;
    window.setHWIOInfo(unavailable);
    EXPECT_EQ(window.hwioTable()->rowCount(), 0);
    window.setHWIOInfo(hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1)})}));
    EXPECT_EQ(shownText(tabs->widget(1)), "<table>");
    EXPECT_EQ(window.hwioTable()->rowCount(), 1);

    KRCSDK::LocalNetworkAudioDeviceInfo dante;
    dante.txChannels.resize(3);
    window.setDanteDevice(dante); // no receive channels: nothing to show
    EXPECT_EQ(shownText(tabs->widget(2)), "No Dante device is detected");
    // One receive channel is enough to bring up the table, yet its three rows match the transmit
    // channels set above.
    dante.rxChannels.resize(1);
    window.setDanteDevice(dante);
    EXPECT_EQ(shownText(tabs->widget(2)), "<table>");
    EXPECT_EQ(window.danteTable()->rowCount(), 3);
}

} // namespace
