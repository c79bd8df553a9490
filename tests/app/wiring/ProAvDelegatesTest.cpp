// What a room's NDI and HWIO delegates log and pass on: the NDI reports with their lines in the order around the
// signal the room's views rely on, the HWIO results by their code, and nothing for the answers the program never asks
// for.

#include <gtest/gtest.h>

#include <QDebug>
#include <QObject>
#include <QStringList>
#include <functional>

#include "LogCapture.h"
#include "room/sinks/KRCHWIOHelperDelegate.h"
#include "room/sinks/KRCNDIHelperDelegate.h"

namespace ProAvDelegatesTest {

// One table row for run(). The captured log has to equal lines in full, so a missing, extra or
// reordered line fails the case, and an empty list means the call must stay silent.
struct Case {
    const char *name;
    std::function<void()> call;
    QStringList lines; // log lines, with "debug:<signal>" where a signal was emitted
};

// Each slot writes a line of its own, so the log shows where the signal fell among the delegate's lines.
void run(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, made before the call and read after it, keeps one case's
        // lines out of the next one's comparison.
        LogCapture log;
        c.call();
        EXPECT_EQ(log.take(), c.lines);
    }
}

// Takes type, ID, type index and output in that order, which is not the order of the log:
// Pinned(1, 16778240, 0, 2) is expected as ID 16778240, index 2, type 1, typeIndex 0. The type
// comes in as a plain int and is cast to the SDK's enum.
KRCSDK::NDIPinnedSource Pinned(int type, int id, int typeIndex, int output) {
    KRCSDK::NDIPinnedSource s;
    s.type = KRCSDK::NDISourceType(type);
    s.sourceID = id;
    s.sourceTypeIndex = typeIndex;
    s.ndiIndex = output;
    return s;
}

TEST(NdiDelegate, LogsEachReportAndItsSourcesAroundItsSignal) {
    using D = KRCNDIHelperDelegate;
    D delegate;
    // The calls below pass no room: the delegate puts the id set here into its signals, and the
    // marker lines expect it.
    delegate.setRoomId("room-1");
    // A lambda connected without a context object runs directly inside the emit, so its line lands
    // between what the delegate writes before the signal and after it. noquote() leaves out the
    // quotation marks qDebug puts around a QString.
    QObject::connect(&delegate, &D::ndiUpdateInfo,
                     [](const QString &room, const KRCSDK::NDIUsageInfo &) { qDebug().noquote() << "usage" << room; });
    QObject::connect(&delegate, &D::ndiPersistentSources,
                     [](const QString &room, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
                         qDebug().noquote() << "persistent" << room << sources.size();
                     });
    QObject::connect(&delegate, &D::ndiDeviceListNotificationReceived,
                     [](const QString &room, const std::vector<KRCSDK::Device> &devices) {
                         qDebug().noquote() << "devices" << room << devices.size();
                     });
    QObject::connect(
        &delegate, &D::ndiUsageSettingsNotificationReceived,
        [](const QString &room, const KRCSDK::NDIUsageSettings &) { qDebug().noquote() << "settings" << room; });
    KRCSDK::NDIUsageInfo usage;
    usage.ndiSources = {Pinned(1, 16778240, 0, 2), Pinned(3, 0, 1, 5)};
    // A persistent source's line is shorter than a usage line and has no ID: Pinned(2, 0, 4, 2) is
    // expected as 2 , 2 , 4, with the type index last. The number of sources stands in the
    // delegate's first line and again in the marker.
    const std::vector<KRCSDK::NDIPinnedSource> three = {Pinned(1, 100, 0, 1), Pinned(2, 0, 4, 2), Pinned(3, 7, 1, 3)};
    // The lambdas can capture by reference because run() calls each of them before it returns,
    // while the delegate and the records are still alive.
    run({
        {"usage with its pinned sources after the signal",
         [&] { delegate.OnNDIUsageNotification(usage); },
         {"debug:KRCNDIHelperDelegate::OnNDIUsageNotification", "debug:usage room-1",
          "debug:[ID:  16778240 , index:  2 , type:  1 , typeIndex:  0 ]",
          "debug:[ID:  0 , index:  5 , type:  3 , typeIndex:  1 ]"}},
        {"usage without pinned sources",
         [&] { delegate.OnNDIUsageNotification({}); },
         {"debug:KRCNDIHelperDelegate::OnNDIUsageNotification", "debug:usage room-1"}},
        {"persistent sources before the signal",
         [&] { delegate.OnPersistentNDISourcesNotification(three); },
         {"debug:KRCNDIHelperDelegate::OnPersistentNDISourcesNotification  3", "debug:Persistent source:  1 , 1 ,  0",
          "debug:Persistent source:  2 , 2 ,  4", "debug:Persistent source:  3 , 3 ,  1", "debug:persistent room-1 3"}},
        {"an empty device list",
         [&] { delegate.OnNDIDeviceListNotification({}); },
         {"debug:KRCNDIHelperDelegate::OnNDIDeviceListNotification  0", "debug:devices room-1 0"}},
        {"settings",
         [&] { delegate.OnNDIUsageSettingsNotification({}); },
         {"debug:KRCNDIHelperDelegate::OnNDIUsageSettingsNotification", "debug:settings room-1"}},
        {"available sources are only logged",
         [&] { delegate.OnNDIAvailableSourcesNotification({KRCSDK::NDISource{}}); },
         {"debug:KRCNDIHelperDelegate::OnNDIAvailableSourcesNotification"}},
    });
}

TEST(HwioDelegate, PassesOnResultsByTheirCodeAndLogsOnlyFailedListingsAndConfigurations) {
    using D = KRCHWIOHelperDelegate;
    D delegate;
    delegate.setRoomId("room-1");
    QObject::connect(&delegate, &D::hwio_deviceListUpdate,
                     [](const QString &room, const KRCSDK::HWIOInfo &) { qDebug().noquote() << "list" << room; });
    QObject::connect(&delegate, &D::hwio_configureDeviceEvent,
                     [](const QString &room, const KRCSDK::HWIODeviceConfiguration &) {
                         qDebug().noquote() << "configured" << room;
                     });
    QObject::connect(
        &delegate, &D::hwio_assignDeviceEvent,
        [](const QString &room, const KRCSDK::HWIOAssignDeviceInfo &) { qDebug().noquote() << "assigned" << room; });
    // A refused assignment has a signal of its own with the record and the result code, so unlike
    // a failed listing or configuration it is expected to leave no line from the delegate itself.
    QObject::connect(&delegate, &D::hwio_assignDeviceError,
                     [](const QString &room, const KRCSDK::HWIOAssignDeviceInfo &info, int result) {
                         qDebug().noquote() << "refused" << room << info.deviceID << result;
                     });
    QObject::connect(&delegate, &D::hwio_deviceUpdatedEvent, [](const QString &room, const KRCSDK::HWIODeviceUpdate &) {
        qDebug().noquote() << "device" << room;
    });
    QObject::connect(&delegate, &D::hwio_serviceStatusUpdated,
                     [](const QString &room, bool available) { qDebug().noquote() << "service" << room << available; });
    KRCSDK::HWIOAssignDeviceInfo assignment;
    // The ID comes back in the refusal's marker: "room-1 4 -1" is room, device and result.
    assignment.deviceID = 4;
    // For listings, configurations and assignments the code 0 leads to the success signal, while
    // 3, -2 and -1 cover failures of either sign.
    run({
        {"a device list", [&] { delegate.OnHWIOListDevicesResult(0, {}); }, {"debug:list room-1"}},
        {"a failed listing",
         [&] { delegate.OnHWIOListDevicesResult(3, {}); },
         {"debug:OnHWIOListDevicesResult  result:  3"}},
        {"a configuration", [&] { delegate.OnHWIOConfigureDeviceResult(0, {}); }, {"debug:configured room-1"}},
        {"a failed configuration",
         [&] { delegate.OnHWIOConfigureDeviceResult(-2, {}); },
         {"debug:OnHWIOConfigureDeviceResult  result:  -2"}},
        {"an assignment", [&] { delegate.OnHWIOAssignDeviceResult(0, assignment); }, {"debug:assigned room-1"}},
        {"a refused assignment, with its record",
         [&] { delegate.OnHWIOAssignDeviceResult(-1, assignment); },
         {"debug:refused room-1 4 -1"}},
        {"a device change", [&] { delegate.OnHWIODeviceUpdated({}); }, {"debug:device room-1"}},
        {"the service", [&] { delegate.OnHWIOServiceStatusUpdated(false); }, {"debug:service room-1 false"}},
        {"a conversion preference, even a failed one",
         [&] { delegate.OnHWIOSetVideoConvertPreferenceResult(9, {}); },
         {}},
    });
}

} // namespace ProAvDelegatesTest
