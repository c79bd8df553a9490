// The room page's NDI and HWIO sections as the room's output events arrive: the table or the notice that says why
// there is none, the page's copies of the room's devices and spotlight, the settings dialog's share of the events,
// and which events let automatic assignment act.

#include <QComboBox>
#include <QLabel>

#include "../outputs/HWIOFixture.h"
#include "PageLookup.h"
#include "PairedRoom.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "room/RoomSession.h"

using namespace pairedroom;

namespace {

const QString kServiceHint = QStringLiteral("Enable \"Pro AV hardware input and output devices\" setting in the Kalo "
                                            "Web Portal for this Kalo Room to control hardware expansion devices");

// The page with automatic assignment on; ran() says whether an assignment pass ran since the last call (each pass
// shows the sections' marks).
struct OutputPage {
    LonePage lone;
    KRPageWidget *page = lone.page;
    QLabel *notice = page->findChild<QLabel *>(QStringLiteral("ndiDisabledLabel"));
    QLabel *hint = page->findChild<QLabel *>(QStringLiteral("hwioServiceHintLabel"));
    QLabel *mark = nullptr;

    OutputPage() {
        for (QLabel *l : page->findChild<QWidget *>(QStringLiteral("ndiSection"))->findChildren<QLabel *>())
            if (l->text() == PageWords::autoAssignEnabled()) mark = l;
        CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
        settings->setAutoAssignEnabled(true);
        emit settings->autoAssignEnabledToggled();
        ran();
    }
    bool ran() {
        const bool shown = !mark->isHidden();
        mark->hide();
        return shown;
    }
    // What the NDI section shows: the notice's text, or "table".
    QString ndiShows() const {
        EXPECT_NE(notice->isHidden(), page->getNDITableWidget()->isHidden()) << "the table or the notice, not both";
        return notice->isHidden() ? QStringLiteral("table") : notice->text();
    }
    QString hwioShows() const {
        EXPECT_NE(hint->isHidden(), page->getHWIOTableWidget()->isHidden()) << "the table or the hint, not both";
        return hint->isHidden() ? QStringLiteral("table") : hint->text();
    }
    QList<int> devices() const { return page->getHWIODevicesMap().keys(); }
};

// As the main window hands the page a room's event, once the room's object has read it (MainWindow::connectFacade).
template <typename... Signal, typename... Slot, typename... Args>
void tell(OutputPage &p, void (RoomSession::*roomSignal)(Signal...), void (KRPageWidget::*pageSlot)(Slot...),
          const Args &...args) {
    emit(p.lone.room.*roomSignal)(args...);
    (p.page->*pageSlot)(args...);
}

KRCSDK::NDIUsageInfo usage(bool enabled, int outputs) {
    KRCSDK::NDIUsageInfo u;
    u.isNDIEnabled = enabled;
    u.maxNDICount = outputs;
    return u;
}

KRCSDK::NDIUsageSettings settings(bool persistent, int outputs) {
    KRCSDK::NDIUsageSettings s;
    s.isPersistentNDIEnabled = persistent;
    s.outputCount = outputs;
    return s;
}

} // namespace

TEST(PageOutputEvents, TheNdiSectionShowsItsTableOrWhyNotAndOnlySettingsAndPersistentSourcesAssign) {
    OutputPage p;
    const QString disabled = QStringLiteral("NDI Network Video is disabled");
    const QString none = QStringLiteral("No NDI Channels detected");
    // As the main window hands the page the room's usage report (the room's object has read it first).
    const auto report = [&p](const KRCSDK::NDIUsageInfo &u) {
        return [&p, u] { tell(p, &RoomSession::ndiUpdateInfo, &KRPageWidget::processNDIEvents, u); };
    };
    const auto setting = [&p](const KRCSDK::NDIUsageSettings &s) {
        return [&p, s] {
            tell(p, &RoomSession::ndiUsageSettingsNotificationReceived, &KRPageWidget::processNDISettings, s);
        };
    };
    const struct {
        const char *name;
        std::function<void()> event;
        QString shows;
        bool assigns;
    } cases[] = {
        {"usage with NDI off, whatever its outputs", report(usage(false, 4)), disabled, false},
        {"usage with NDI on and no outputs", report(usage(true, 0)), none, false},
        {"usage with outputs", report(usage(true, 4)), "table", false},
        {"usage with NDI off again", report(usage(false, 0)), disabled, false},
        {"settings with persistent NDI off", setting(settings(false, 4)), disabled, true},
        {"settings with persistent NDI on and no outputs", setting(settings(true, 0)), none, false},
        {"settings with outputs", setting(settings(true, 4)), "table", true},
        {"pinned sources", [&p] { p.page->processNDIPinnedSources({}); }, "table", false},
        {"persistent sources", [&p] { p.page->processNDIPersistentSourcesEvents({}); }, "table", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.event();
        EXPECT_EQ(p.ndiShows(), c.shows);
        EXPECT_EQ(p.ran(), c.assigns);
    }
}

TEST(PageOutputEvents, TheHwioSectionShowsItsTableOrWhyNotAndThePageKeepsEveryDeviceUntilItIsRemoved) {
    OutputPage p;
    using namespace hwiofx;
    const KRCSDK::HWIOInfo two = info({device(1, {outputChannel(0)}), device(2, {outputChannel(0)})});
    KRCSDK::HWIOInfo off = info({device(3, {outputChannel(0)})});
    off.isServiceAvailable = false;
    const auto update = [&p](int type, int id) {
        return [&p, type, id] {
            KRCSDK::HWIODeviceUpdate u;
            u.eventType = type;
            u.deviceInfo = device(id, {outputChannel(0)});
            tell(p, &RoomSession::hwio_deviceUpdatedEvent, &KRPageWidget::processHWIODeviceUpdate, u);
        };
    };
    const auto list = [&p](const KRCSDK::HWIOInfo &devices) {
        return
            [&p, devices] { tell(p, &RoomSession::hwio_deviceListUpdate, &KRPageWidget::updateHWIODevices, devices); };
    };
    const auto service = [&p](bool available) {
        return [&p, available] {
            tell(p, &RoomSession::hwio_serviceStatusUpdated, &KRPageWidget::processHWIOServiceStatusUpdated, available);
        };
    };
    const struct {
        const char *name;
        std::function<void()> event;
        QString shows;
        QList<int> devices;
        bool assigns;
    } cases[] = {
        {"a list of two devices", list(two), "table", {1, 2}, true},
        {"a list without the service", list(off), kServiceHint, {1, 2}, false},
        {"an empty list", list(info({})), "No compatible hardware device is detected", {1, 2}, false},
        {"the service back", service(true), "table", {1, 2}, false},
        {"a list that no longer names the first", list(info({device(2, {outputChannel(0)})})), "table", {1, 2}, true},
        {"the first removed", update(1, 1), "table", {2}, true},
        {"a device added", update(0, 5), "table", {2, 5}, true},
        {"a device changed", update(2, 5), "table", {2, 5}, true},
        {"an update of no known kind", update(7, 9), "table", {2, 5}, true},
        {"the service gone", service(false), kServiceHint, {2, 5}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.event();
        EXPECT_EQ(p.hwioShows(), c.shows);
        EXPECT_EQ(p.devices(), c.devices);
        EXPECT_EQ(p.ran(), c.assigns);
    }
    // The page's copy of the room's list is the last one it showed.
    const KRCSDK::HWIOInfo last = p.page->getHwioInfo();
    ASSERT_EQ(last.deviceInfos.size(), 1u);
    EXPECT_EQ(last.deviceInfos[0].deviceID, 2);
    EXPECT_EQ(last.virtualVideoInputIDs, (std::vector<int32_t>{11, 12, 13}));
    EXPECT_TRUE(last.isFeatureAllowed);
}

TEST(PageOutputEvents, OnlyAGalleryAssignmentReachesTheSettingsDialogAndEveryResultAssigns) {
    OutputPage p;
    KRPageWidget *page = p.page;
    const KRCSDK::HWIOInfo devices = hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(0)})});
    tell(p, &RoomSession::hwio_deviceListUpdate, &KRPageWidget::updateHWIODevices, devices);
    p.ran();
    auto *rows = PageView::getSettingsDialog(*p.page)->findChild<QComboBox *>(QStringLiteral("hwioRowCmb"));
    auto *columns = PageView::getSettingsDialog(*p.page)->findChild<QComboBox *>(QStringLiteral("hwioColCmb"));
    ASSERT_TRUE(rows && columns);
    KRCSDK::HWIOAssignDeviceInfo assignment;
    assignment.deviceID = 1;
    assignment.channelID = 0;
    assignment.assignmentStatus.videoAssignment.maxRows = 3;
    assignment.assignmentStatus.videoAssignment.maxColumns = 4;
    assignment.assignmentStatus.videoAssignment.assignmentType = 5; // the active speaker
    const QString rowsBefore = rows->currentText(), columnsBefore = columns->currentText();
    ASSERT_NE(rowsBefore, "3");
    tell(p, &RoomSession::hwio_assignDeviceEvent, &KRPageWidget::processHWIOAssignDeviceUpdate, assignment);
    EXPECT_EQ(rows->currentText(), rowsBefore) << "not a gallery output";
    EXPECT_EQ(columns->currentText(), columnsBefore);
    EXPECT_TRUE(p.ran());
    assignment.assignmentStatus.videoAssignment.assignmentType = 8; // the gallery view
    tell(p, &RoomSession::hwio_assignDeviceEvent, &KRPageWidget::processHWIOAssignDeviceUpdate, assignment);
    EXPECT_EQ(rows->currentText(), "3");
    EXPECT_EQ(columns->currentText(), "4");
    EXPECT_TRUE(p.ran());
    // A refusal: the room's object keeps it on the channel and the page waits for the device list the main window asks
    // for again, whose pass acts on it.
    emit p.lone.room.hwio_assignDeviceError(assignment, 5);
    EXPECT_FALSE(p.ran());
    page->updateHWIODevices(devices);
    EXPECT_TRUE(p.ran());
    tell(p, &RoomSession::hwio_configureDeviceEvent, &KRPageWidget::processHWIOConfigureDeviceUpdate,
         KRCSDK::HWIODeviceConfiguration{});
    EXPECT_TRUE(p.ran());

    KRCSDK::SpotlightStatus spotlight;
    spotlight.isInSpotlightMode = true;
    spotlight.spotlightedUserIDs = {1024, 2048};
    // The page keeps the spotlight but draws nothing from it, and no pass follows.
    tell(p, &RoomSession::spotlightsEvents, &KRPageWidget::processSpotlightsEvents, spotlight);
    EXPECT_FALSE(p.ran());
}
