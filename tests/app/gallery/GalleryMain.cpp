// avdesk-gallery <dir>: saves one PNG per output table and dialog, filled from sample room records, with the
// application's style sheet. Exit status 0 when every picture was saved.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "DeviceRecordFixture.h"
#include "HWIOFixture.h"
#include "NDISourceFixture.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "KRCSDKError.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "osc/OscSettingsDialog.h"
#include "ParticipantModelFixture.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "dialogs/RoomSelectionDialog.h"
#include "room/KRPageWidget.h"
#include "room/RoomSession.h"
#include "dialogs/SettingsWidget.h"

namespace {

bool save(QWidget *w, const QString &dir, const QString &name) {
    w->show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = w->grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(path));
    return ok;
}

KRCSDK::NDIPinnedSource ndi(int channel, int type, int id = 0, int number = 0) {
    return ndiSource(channel, type, id, number);
}

KRCSDK::LocalNetworkAudioDeviceInfo dante(int channels) {
    KRCSDK::LocalNetworkAudioDeviceInfo info;
    info.rxChannels.resize(2);
    for (int i = 1; i <= channels; ++i) {
        KRCSDK::LocalNetworkAudioChannelInfo c;
        c.channelID = i;
        c.channelName = "Room Tx " + std::to_string(i);
        info.txChannels.push_back(c);
    }
    return info;
}

KRCSDK::NetworkAudioBroadcastConnectionInfo connection(int channel, int resource, int user, int signal) {
    KRCSDK::NetworkAudioBroadcastConnectionInfo c;
    c.channel.channelID = channel;
    c.resourceType = resource;
    c.userID = user;
    c.signalType = signal;
    c.state = 1;
    return c;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: avdesk-gallery <dir>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    if (qss.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(qss.readAll()));
    bool ok = true;
    // The pages are as large as the screen allows (run it on a 1,024 x 768 screen to see them there).
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();

    // The three tables on a room page in a meeting.
    KRPageWidget page;
    page.setRoomName(QStringLiteral("Boardroom"));
    page.setRoomId(QStringLiteral("room-1"));
    page.resize(QSize(1440, 1260).boundedTo(screen));
    page.roomPaired();
    page.meetingJoined();
    // Two long names that start alike, on two outputs.
    std::vector<KRCSDK::MeetingParticipant> people = fixtureParticipants();
    const QString common = QStringLiteral("Maximiliane Konstantinopoulou-Wetherington ");
    people.push_back(participant(common + QStringLiteral("(Lisbon)"), 60));
    people.push_back(participant(common + QStringLiteral("(Oslo)"), 61));
    page.setParticipants(people);
    page.getNDITableWidget()->processNDIPersistentSourcesEvents({ndi(6, 1)});
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = 8;
    usage.ndiSources = {ndi(1, 2, 42), ndi(2, 6, 0, 1), ndi(3, 1), ndi(4, 3, 0, 2), ndi(5, 4, 0, 1), ndi(7, 2, 61)};
    page.getNDITableWidget()->processNDIEvents(usage);
    page.getNDITableWidget()->updateAllChannelStatus();
    // A request the room has not answered yet, and one it refused: the room's state with the reason.
    NDIOutputsModel *ndiOutputs = page.getNDITableWidget()->outputsModel();
    ndiOutputs->setConnectionState(KR_IN_MEETING);
    ndiOutputs->chooseContent(8, NDIOutputsModel::Screenshare);
    ndiOutputs->chooseContent(6, NDIOutputsModel::Spotlight);
    ndiOutputs->refuse(6, KRCSDK::KRCSDKErrorNDINotSupported);

    using namespace hwiofx;
    KRCSDK::HWIOChannelInfo stage = outputChannel(2, "Stage Left");
    stage.assignmentStatus.videoAssignment = {1, "GUID-60", 0, 0, 0, 0, 0, 0, 0};
    stage.assignmentStatus.audioAssignment = {1, "GUID-60", 0};
    KRCSDK::HWIOChannelInfo gallery = outputChannel(3);
    gallery.assignmentStatus.videoAssignment = {8, "", 0, 0, 0, 0, 2, 3, 3};
    gallery.assignmentStatus.audioAssignment = {3, "", 0};
    // As the room's report arrives: its object writes the model, then the page shows the section.
    const KRCSDK::HWIOInfo hwioInfo = info({device(1, {bothWaysChannel(1), stage, gallery, inputChannel(4)}),
                                            device(2, {outputChannel(1, "Auditorium Confidence Monitor Left"),
                                                       outputChannel(2)})});
    emit page.session()->hwio_deviceListUpdate(hwioInfo);
    page.updateHWIODevices(hwioInfo);
    page.getHWIOTableWidget()->setAutoAssign_enabled(true);
    page.getHWIOTableWidget()->updateNextAutoAssignIconRow();
    page.getNDITableWidget()->setAutoAssign_enabled(true);
    page.getNDITableWidget()->updateNextAutoAssignIconRow();

    emit page.session()->localNetworkAudioDeviceInfoNotification(dante(6));
    page.onLocalNetworkAudioDeviceInfoNotification(dante(6));
    page.getDanteTableWidget()->onListAllAudioConnections(
        {connection(1, 0, 60, 0), connection(3, 0, 44, 0), connection(4, 1, 0, 1), connection(5, 2, 0, 2),
         connection(6, 0, 0, 0)});
    // One pick the room has not answered yet, one it refused.
    page.getDanteTableWidget()->outputsModel()->requestParticipant(3, 43);
    page.getDanteTableWidget()->outputsModel()->refuse(3, 1);
    page.getDanteTableWidget()->outputsModel()->requestParticipant(6, 45);
    page.getDanteTableWidget()->setAutoAssign_enabled(true);
    page.getDanteTableWidget()->updateNextAutoAssignIconRow();

    for (OutputFamily family : kOutputFamilies) {
        const int tab = int(family);
        page.show();
        page.showOutputSection(family);
        static const char *names[] = {"ndi-table", "hwio-table", "dante-table"};
        ok &= save(&page, dir, QLatin1String(names[tab]));
    }

    // Empty states.
    KRPageWidget empty;
    empty.setRoomName(QStringLiteral("Huddle"));
    empty.resize(QSize(1440, 1260).boundedTo(screen));
    empty.roomPaired();
    empty.show();
    empty.showOutputSection(OutputFamily::Hwio);
    ok &= save(&empty, dir, QStringLiteral("hwio-empty"));

    // Paired, before the first meeting: the room's hardware outputs as the room reports them at pairing (the first
    // channel live on the room's mixed audio, the others free).
    KRPageWidget premeeting;
    premeeting.setRoomName(QStringLiteral("Huddle"));
    premeeting.resize(QSize(1180, 900).boundedTo(screen));
    premeeting.roomPaired();
    KRCSDK::HWIOChannelInfo mixed = hwiofx::outputChannel(1, "HDMI Out 1");
    mixed.assignmentStatus.videoAssignment = {8, "", 0, 0, 0, 0, 2, 3, 3};
    mixed.assignmentStatus.audioAssignment = {3, "", 0};
    premeeting.updateHWIODevices(hwiofx::info({hwiofx::device(1, {mixed, hwiofx::outputChannel(2, "SDI Out 1")})}));
    premeeting.show();
    premeeting.showOutputSection(OutputFamily::Hwio);
    ok &= save(&premeeting, dir, QStringLiteral("hwio-before-meeting"));

    ParticipantsSelectionDialog picker;
    picker.setParticipantsModel(page.getParticipantsModel());
    KRCSDK::MeetingParticipant eve = fixtureParticipants()[1];
    eve.userName = "Eve Moreau";
    eve.userID = 46;
    eve.userGuid = "GUID-46";
    eve.isCohost = false;
    eve.isGuest = true;
    page.addOrUpdateParticipant(eve);
    ok &= save(&picker, dir, QStringLiteral("participant-dialog"));

    CustomAvSettingsDialog settings;
    ok &= save(&settings, dir, QStringLiteral("custom-av-settings"));
    // Its last section, the automatic assignment, scrolled into view.
    if (auto *scroll = settings.findChild<QScrollArea *>(QStringLiteral("scrollArea_2")))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ok &= save(&settings, dir, QStringLiteral("custom-av-settings-auto-assign"));

    auto *consent = new ConsentDialog(nullptr, 1, "Recording consent",
                                      "This meeting is being recorded. By staying in the meeting you agree to be "
                                      "recorded.",
                                      "Got it", "Leave Meeting");
    ok &= save(consent, dir, QStringLiteral("consent-dialog"));
    consent->close();

    CameraSelectionDialog cameras;
    cameras.onUpdateMultiCameraEnabled(true);
    cameras.setRoomCameraDevices({roomDevice("cam-1", "Front Camera", true, false),
                                  roomDevice("cam-2", "Wide Camera", false, true),
                                  roomDevice("cam-3", "Lectern Camera", false, false)});
    cameras.setRoomNDICameraDevices({roomDevice("ndi-1", "NDI Studio Feed", false, false)});
    ok &= save(&cameras, dir, QStringLiteral("camera-dialog"));

    MicrophoneSelectionDialog microphones;
    microphones.updateMicrophoneList({roomDevice("mic-1", "Ceiling Array", true, false),
                                      roomDevice("mic-2", "Table Microphone", false, false),
                                      roomDevice("mic-3", "Wireless Handheld", false, false)});
    ok &= save(&microphones, dir, QStringLiteral("microphone-dialog"));

    QStandardItemModel rooms, tags;
    const char *roomNames[] = {"Boardroom", "Huddle 2A", "Studio", "Training Room", "Town Hall", "Focus 3"};
    for (int i = 0; i < 6; ++i) {
        auto *item = new QStandardItem(QLatin1String(roomNames[i]));
        item->setData(QStringLiteral("room-%1").arg(i + 1), Qt::UserRole + 2);
        rooms.appendRow(item);
    }
    auto *allTags = new QStandardItem(QStringLiteral("All rooms"));
    allTags->setData(QStringLiteral("None"), Qt::UserRole + 1);
    tags.appendRow(allTags);
    auto *selector = new RoomSelectionDialog(rooms, tags, QStringLiteral("None"), nullptr);
    selector->setKRSelection({"room-1", "room-3"});
    ok &= save(selector, dir, QStringLiteral("room-selection-dialog"));
    selector->close();

    SettingsWidget preferences;
    ok &= save(&preferences, dir, QStringLiteral("settings-widget"));

    OscSettingsDialog osc;
    osc.findChild<QLineEdit *>(QStringLiteral("transmissionIpLe"))->setText(QStringLiteral("192.168.10.20"));
    osc.findChild<QLineEdit *>(QStringLiteral("transmissionPortLe"))->setText(QStringLiteral("9001"));
    osc.findChild<QLineEdit *>(QStringLiteral("receivingPortLe"))->setText(QStringLiteral("9000"));
    ok &= save(&osc, dir, QStringLiteral("osc-settings-dialog"));

    return ok ? 0 : 1;
}
