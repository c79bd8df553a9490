// avdesk-gallery <dir>: saves one PNG per output table and dialog, filled from sample room records, with the
// application's style sheet. Exit status 0 when every picture was saved.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "DeviceRecordFixture.h"
#include "FilledRoomPage.h"
#include "HWIOFixture.h"
#include "KRCSDKError.h"
#include "NDISourceFixture.h"
#include "ParticipantModelFixture.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "dialogs/EndPairingQuestion.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "dialogs/RoomSelectionDialog.h"
#include "dialogs/SettingsWidget.h"
#include "osc/OscSettingsDialog.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/RoomSession.h"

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
    RoomSession pageRoom{QString()};
    KRPageWidget page(nullptr, &pageRoom);
    page.resize(QSize(1440, 1260).boundedTo(screen));
    filledpage::fillRoomPage(page, pageRoom, 8);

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
    RoomSession premeetingRoom{QString()};
    KRPageWidget premeeting(nullptr, &premeetingRoom);
    premeeting.setRoomName(QStringLiteral("Huddle"));
    premeeting.resize(QSize(1180, 900).boundedTo(screen));
    premeeting.roomPaired();
    KRCSDK::HWIOChannelInfo mixed = hwiofx::outputChannel(1, "HDMI Out 1");
    mixed.assignmentStatus.videoAssignment = {8, "", 0, 0, 0, 0, 2, 3, 3};
    mixed.assignmentStatus.audioAssignment = {3, "", 0};
    // As the room's report arrives: its object writes the room's model, then the page shows the section.
    const KRCSDK::HWIOInfo premeetingDevices =
        hwiofx::info({hwiofx::device(1, {mixed, hwiofx::outputChannel(2, "SDI Out 1")})});
    emit premeetingRoom.hwio_deviceListUpdate(premeetingDevices);
    premeeting.updateHWIODevices(premeetingDevices);
    premeeting.show();
    premeeting.showOutputSection(OutputFamily::Hwio);
    ok &= save(&premeeting, dir, QStringLiteral("hwio-before-meeting"));

    // Opened from the NDI table, as the page opens it, in the tables' style.
    ParticipantsSelectionDialog picker(page.getNDITableWidget());
    picker.setParticipantsModel(page.getParticipantsModel());
    KRCSDK::MeetingParticipant eve = fixtureParticipants()[1];
    eve.userName = "Eve Moreau";
    eve.userID = 46;
    eve.userGuid = "GUID-46";
    eve.isCohost = false;
    eve.isGuest = true;
    page.addOrUpdateParticipant(eve);
    ok &= save(&picker, dir, QStringLiteral("participant-dialog"));
    // Worked by the keys: a search kept, the list reached by Tab (its row chosen, its frame in the focus colour).
    if (auto *search = picker.findChild<QLineEdit *>(QStringLiteral("search_lineEdit")))
        search->setText(QStringLiteral("a"));
    picker.activateWindow();
    if (auto *list = picker.findChild<QTableView *>(QStringLiteral("dante_tableview")))
        list->setFocus(Qt::TabFocusReason);
    ok &= save(&picker, dir, QStringLiteral("participant-dialog-keys"));
    // The chosen person leaves: the room's next list is without them.
    if (auto *search = picker.findChild<QLineEdit *>(QStringLiteral("search_lineEdit"))) search->clear();
    if (auto *list = picker.findChild<QTableView *>(QStringLiteral("dante_tableview"))) {
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 0).data().toString() == QStringLiteral("Eve Moreau")) list->selectRow(r);
    }
    page.setParticipants(fixtureParticipants());
    QCoreApplication::processEvents();
    ok &= save(&picker, dir, QStringLiteral("participant-dialog-left"));
    picker.close();

    // The question before a click ends a room's pairing.
    page.show();
    QMessageBox *question = EndPairingQuestion::ask(&page, QStringLiteral("Boardroom"), {});
    ok &= save(question, dir, QStringLiteral("end-pairing-question"));
    question->close();

    // A pairing attempt after a failed one, its reason kept beside it.
    RoomSession pairingRoom{QString()};
    KRPageWidget pairing(nullptr, &pairingRoom);
    pairing.setRoomName(QStringLiteral("Studio"));
    pairing.resize(QSize(1180, 700).boundedTo(screen));
    pairing.loadUnpairedRoomElements();
    emit pairingRoom.roomPairingRetrying(100, 47, false);
    emit pairingRoom.roomPairingAttempt();
    ok &= save(&pairing, dir, QStringLiteral("pairing-after-a-failure"));

    CustomAvSettingsDialog settings(nullptr);
    ok &= save(&settings, dir, QStringLiteral("custom-av-settings"));
    // A switch reached by the keys, its ring round it.
    settings.show();
    settings.activateWindow();
    if (auto *toggle = settings.findChild<QCheckBox *>(QStringLiteral("wallpaperEnabled_chb")))
        toggle->setFocus(Qt::TabFocusReason);
    ok &= save(&settings, dir, QStringLiteral("custom-av-settings-switch-keys"));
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

    CameraSelectionDialog cameras(nullptr);
    cameras.onUpdateMultiCameraEnabled(true);
    cameras.setRoomCameraDevices({roomDevice("cam-1", "Front Camera", true, false),
                                  roomDevice("cam-2", "Wide Camera", false, true),
                                  roomDevice("cam-3", "Lectern Camera", false, false)});
    cameras.setRoomNDICameraDevices({roomDevice("ndi-1", "NDI Studio Feed", false, false)});
    ok &= save(&cameras, dir, QStringLiteral("camera-dialog"));

    MicrophoneSelectionDialog microphones(nullptr);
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

    SettingsWidget preferences(nullptr);
    ok &= save(&preferences, dir, QStringLiteral("settings-widget"));

    OscSettingsDialog osc;
    osc.findChild<QLineEdit *>(QStringLiteral("transmissionIpLe"))->setText(QStringLiteral("192.168.10.20"));
    osc.findChild<QLineEdit *>(QStringLiteral("transmissionPortLe"))->setText(QStringLiteral("9001"));
    osc.findChild<QLineEdit *>(QStringLiteral("receivingPortLe"))->setText(QStringLiteral("9000"));
    ok &= save(&osc, dir, QStringLiteral("osc-settings-dialog"));

    return ok ? 0 : 1;
}
