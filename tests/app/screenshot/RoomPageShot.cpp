// krc-room-page-shot <file.png>: the demonstration's picture of a room page in a meeting. The main window signs in to
// the fake web, pairs the simulated room over MQTT, joins its meeting, the room's participants arrive, the operator
// makes participant channels on the three output sections and switches automatic assignment on; once the room has
// confirmed the assignments the window is saved as a PNG.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>

#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "PairedRoom.h"

using namespace pairedroom;

namespace {
std::string g_shot;

class RoomPageShot : public PairedRoom {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override { options.dante.supportsNetworkAudioBroadcast = true; }
};

const char *const kNames[] = {"Amara Okafor", "Ben Carter",  "Chloe Dubois", "Diego Ramos",  "Elif Kaya",
                              "Farah Haddad", "Gustav Lind", "Hana Sato",    "Ivan Petrov",  "Jonas Weber",
                              "Kofi Mensah",  "Lena Novak",  "Maya Singh",   "Noah Fischer", "Olivia Brown"};
} // namespace

TEST_F(RoomPageShot, SavesTheRoomPageWithParticipantsOnTheOutputs) {
    KRPageWidget *page = window->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    window->resize(1440, 1260);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    pb::NDIUsageSettings ndiSettings = sim->NdiSettings();
    ndiSettings.set_output_count(4);
    sim->SetNdiSettings(ndiSettings);
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(4));
    KRNDITableWidget *ndi = page->getNDITableWidget();
    KRHWIOTableWidget *hwio = page->getHWIOTableWidget();
    KRDanteTableWidget *dante = page->getDanteTableWidget();
    ASSERT_TRUE(waitUntil([&] { return ndi->channelCount() == 4 && hwio->rowCount() == 2 && dante->rowCount() > 4; }));

    // The meeting's people join in the simulated room and reach the page through the SDK (sorted by name there);
    // some are muted.
    for (int i = 0; i < int(std::size(kNames)); ++i) {
        const int id = (100 + i) << 10; // ids as a room gives them: people differ above the stream bits
        sim->AddParticipant(id, kNames[i]);
        if (i % 3 == 0) sim->SetParticipantMuted(id, true);
    }
    const int everyone = int(std::size(kNames)) + 1; // and the room itself
    ASSERT_TRUE(waitUntil([&] { return page->getParticipantsModel()->rowCount() == everyone; }, 15000))
        << page->getParticipantsModel()->rowCount();

    // Participant channels: three NDI outputs, the hardware output and four Dante channels; then auto-assignment.
    for (int r = 0; r < 3; ++r)
        ndi->outputsModel()->chooseContent(r + 1, NDIOutputsModel::Participant);
    const int outRow = hwio->findRowForChannel(1, 2);
    hwio->get_cell_comboBox(outRow, KRHWIOTableWidget::COL_CONTENT)->setCurrentIndex(KRHWIOTableWidget::HWIO_PARTICIPANT);
    for (int r = 2; r < 6; ++r)
        qobject_cast<QComboBox *>(dante->cellWidget(r, 2))->setCurrentIndex(1);
    CustomAvSettingsDialog *settings = page->getSettingsDialog();
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    ASSERT_TRUE(waitUntil([&] {
        return ndi->getAssignedUserIDs().size() == 3 && hwio->getAssignedUserIDs().size() == 1 &&
               dante->getAssignedUserIDs().size() == 4;
    })) << ndi->getAssignedUserIDs().size() << hwio->getAssignedUserIDs().size() << dante->getAssignedUserIDs().size();
    // The room's confirmations of those assignments came before its answer to a marker sent now.
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    ASSERT_TRUE(window->grab().save(QString::fromStdString(g_shot), "PNG"));
    // The same page scrolled down to the hardware and Dante sections.
    if (auto *scroll = page->findChild<QScrollArea *>("roomPageScroll")) {
        scroll->ensureWidgetVisible(dante, 0, 0);
        QCoreApplication::processEvents(); // the scrolled layout
        QString second = QString::fromStdString(g_shot);
        second.replace(QLatin1String(".png"), QLatin1String("-outputs.png"));
        ASSERT_TRUE(window->grab().save(second, "PNG"));
    }
}

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: krc-room-page-shot <file.png>\n");
        return 2;
    }
    g_shot = argv[1];
    return pairedroom::RunAll(1, argv);
}
