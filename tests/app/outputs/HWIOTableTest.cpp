// The HWIO output table: its texts, rows built from the room's devices, the records it builds and sends for the
// operator's edits and participant choices, and the room's later changes drawn without sending anything.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "KeyboardDriver.h"

#include "../wiring/LogCapture.h"
#include "DialogDriver.h"
#include "HWIOFixture.h"
#include "HWIOTableReader.h"
#include "ParticipantModelFixture.h"
#include "ParticipantRowEdits.h"
#include "dialogs/ScrollEventFilter.h"
#include "outputs/KRHWIOTableWidget.h"

namespace hwio_table_test {

using namespace hwiofx;
using T = KRHWIOTableWidget;

namespace {

TEST(HWIOTexts, ValuesToTextsAndBack) {
    EXPECT_EQ(T::hwio_framerate_toStr(KRCSDK::HWIOVideoFrameRate(4)), "60fps");
    EXPECT_EQ(T::hwio_framerate_toStr(KRCSDK::HWIOVideoFrameRate(5)), "50fps");
    for (int bad : {0, 7})
        EXPECT_EQ(T::hwio_framerate_toStr(KRCSDK::HWIOVideoFrameRate(bad)), "ERROR");
    EXPECT_EQ(T::hwio_resolution_toStr(KRCSDK::HWIOVideoResolution(0)), "ERROR");
    EXPECT_EQ(T::hwio_channels_toStr(KRCSDK::HWIOAudioChannels(3)), "ERROR");
    EXPECT_EQ(T::getAvailableModes(KRCSDK::HWIOChannelModality(3)), QList<QString>({"Output", "Input"}));
    EXPECT_TRUE(T::getAvailableModes(KRCSDK::HWIOChannelModality(0)).isEmpty());
    EXPECT_EQ(T::connectorType_toStr(KRCSDK::HWIOChannelConnectorType(0)), "");
    EXPECT_EQ(T::connectorType_toStr(KRCSDK::HWIOChannelConnectorType(3)), "Ethernet");
    EXPECT_EQ(T::hwioVideoSettings_toStr(video(2, 6, 2)), "1080p59.94fps");
    KRCSDK::HWIOAudioSettings eight = audio(48000, 8, 1);
    const QString text = T::hwioAudioSettings_toStr(eight);
    EXPECT_EQ(text, "8 channel(s) / 48000 / 16bits PCM Interleaved");
    const KRCSDK::HWIOAudioSettings back = T::fullAudioSettings_str_to_audioSettings(text);
    EXPECT_EQ(std::tuple(back.sampleRate, back.channels, back.format), std::tuple(48000, 8, 1));
    const KRCSDK::HWIOAudioSettings none = T::fullAudioSettings_str_to_audioSettings("8 channels 48000");
    EXPECT_EQ(std::tuple(none.sampleRate, none.channels, none.format), std::tuple(0, 0, 0));
    EXPECT_EQ(T::fullAudioSettings_str_to_audioSettings(" 8 channel(s) / 48000 / x").channels, 0);
    EXPECT_EQ(T::audiomix_str_to_audioAssignmentType("iso"), 0);
    EXPECT_EQ(T::audiomix_str_to_audioAssignmentType("ISO"), 1);
    EXPECT_EQ(T::audiomix_str_to_audioAssignmentType("Mixed"), 3);
    const auto supported = T::getSupportedAudioConfigurations(bothWaysChannel(1));
    EXPECT_EQ(supported[1], QList<QString>{"2 channel(s) / 48000 / 16bits PCM Interleaved"});
    EXPECT_EQ(supported[0], QList<QString>{"8 channel(s) / 48000 / 16bits PCM Interleaved"});
}

class HWIOTable : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(model);
        table.setParticipants_model(&model);
        table.show();
    }
    // Rows: 0 "Card 1 1 (SDI)" Output+Input, 1 "Stage Left" Output (format 1 reported), 2 "Card 1 3 (SDI)" Input.
    void build() {
        KRCSDK::HWIOChannelInfo stage = outputChannel(2, "Stage Left");
        stage.outputConfiguration.videoSettings.format = 1;
        KRCSDK::HWIOChannelInfo none = bothWaysChannel(4);
        none.modality = 0;
        table.updateHWIODevices(info({device(1, {bothWaysChannel(1), stage, inputChannel(3), none})}));
    }
    QComboBox *box(int row, int col) { return table.get_cell_comboBox(row, col); }
    QPushButton *button(int row) { return table.get_cell_pushbtn(row, T::COL_SELECTION); }
    KRCSDK::HWIOAssignDeviceInfo lastAssign() { return assign.last().at(0).value<KRCSDK::HWIOAssignDeviceInfo>(); }
    KRCSDK::HWIODeviceConfiguration lastConfig() {
        return configure.last().at(0).value<KRCSDK::HWIODeviceConfiguration>();
    }

    ParticipantModel model;
    KRHWIOTableWidget table;
    QSignalSpy assign{&table, &KRHWIOTableWidget::assignChannel};
    QSignalSpy configure{&table, &KRHWIOTableWidget::configureChannel};
    QSignalSpy grid{&table, &KRHWIOTableWidget::gridSizeReceived};
};

TEST_F(HWIOTable, RowsFromTheDeviceListOfferOnlyUsableDirectionsAndSettings) {
    ASSERT_EQ(table.columnCount(), 8);
    // Every column is shown; only the marker's column, after the selection, is untitled.
    QStringList headers;
    for (int c = 0; c < table.columnCount(); ++c) {
        EXPECT_FALSE(table.isColumnHidden(c)) << c;
        headers << table.model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headers, QStringList({"Status", "Device channel name", "Mode", "Content", "Video Selection", "",
                                    "Resolution/Framerate", "Audio Mix"}));
    LogCapture log;
    build();
    // The lines as written, without the log's own spacing or quotes.
    EXPECT_EQ(log.take().filter(QRegularExpression("^debug:(updateHWIODevices|Custom Channel Name)")),
              QStringList({"debug:updateHWIODevices: hwioInfo.virtualVideoInputIDs size: 3",
                           "debug:Custom Channel Name: Stage Left"}));
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.getChannelName(0), "Card 1 1 (SDI)");
    EXPECT_EQ(table.getChannelName(1), "Stage Left");
    EXPECT_EQ(box(0, T::COL_MODE)->count(), 2);
    EXPECT_EQ(box(0, T::COL_MODE)->currentText(), "Output");
    ASSERT_NE(box(0, T::COL_CONTENT), nullptr);
    // Only Off and Test Signal show no icon.
    QList<bool> icons;
    for (int i = 0; i < box(0, T::COL_CONTENT)->count(); ++i) {
        const QImage image = box(0, T::COL_CONTENT)->itemIcon(i).pixmap(16, 16).toImage();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        icons << drawn;
    }
    EXPECT_EQ(icons, QList<bool>({false, true, true, true, true, true, false, true}));
    EXPECT_EQ(box(0, T::COL_AUDIO)->currentText(), "Disabled");
    EXPECT_EQ(box(2, T::COL_MODE)->currentText(), "Input");
    EXPECT_EQ(box(2, T::COL_CONTENT), nullptr);
    EXPECT_EQ(box(2, T::COL_AUDIO), nullptr);
    // Only 4:2:2 settings with known parts are offered.
    QList<QString> offered = table.getSupportedHwioVideoSettings(0);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, QList<QString>({"1080p59.94fps", "2160p50fps"}));
    EXPECT_EQ(box(0, T::COL_RESOLUTION)->currentText(), "1080p59.94fps");
    KRCSDK::HWIOAudioSettings shownAudio = table.outputsModel()->channel(0)->outputConfiguration.audioSettings;
    EXPECT_EQ(T::hwioAudioSettings_toStr(shownAudio), "2 channel(s) / 48000 / 16bits PCM Interleaved");

    // Only the channel reported in another format is configured: the last 4:2:2 entry of its outputs.
    ASSERT_EQ(configure.count(), 1);
    const KRCSDK::HWIODeviceConfiguration c = lastConfig();
    EXPECT_EQ(std::tuple(c.modality, c.deviceID, c.channelID), std::tuple(2, 1, 2));
    EXPECT_EQ(std::tuple(c.configuration.videoSettings.resolution, c.configuration.videoSettings.frameRate,
                         c.configuration.videoSettings.format),
              std::tuple(3, 5, 2));
    EXPECT_EQ(c.configuration.audioSettings.sampleRate, 48000);
    EXPECT_EQ(assign.count(), 0);

    // The manufacturer whose channel names are not shown.
    table.updateHWIODevices(info({device(7, {outputChannel(1, "Own")}, 2)}));
    EXPECT_EQ(table.getChannelName(0), "Card 7 1 (HDMI)");
}

TEST_F(HWIOTable, EveryChannelGetsARowAndGallerySizeReported) {
    std::vector<KRCSDK::HWIOChannelInfo> many;
    for (int i = 1; i <= 20; ++i)
        many.push_back(outputChannel(i));
    many[4].assignmentStatus.videoAssignment = {8, "", 0, 0, 0, 0, 2, 3, 4};
    table.updateHWIODevices(info({device(1, many)}));
    EXPECT_EQ(table.rowCount(), 20);
    EXPECT_EQ(table.getChannelName(19), "Card 1 20 (HDMI)");
    ASSERT_EQ(grid.count(), 1);
    EXPECT_EQ(grid.at(0).at(0).toInt(), 3);
    EXPECT_EQ(grid.at(0).at(1).toInt(), 4);
    EXPECT_EQ(box(4, T::COL_CONTENT)->currentText(), "Gallery View");
    EXPECT_EQ(box(4, T::COL_SELECTION)->currentText(), "Gallery Page 2");
}

// The keys alone: Tab goes from one cell widget to the next, row by row, and Backtab back; a
// focused box opens on Space or Alt+Down, the arrows and Return choose and the choice is sent as a click's is; Escape
// closes a list without a choice; Space presses a participant button.
TEST_F(HWIOTable, TheKeysWorkTheCellWidgetsAsAClickDoes) {
    build();
    table.setFocusPolicy(Qt::NoFocus); // as the room page makes it
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    box(1, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    QList<QWidget *> cells;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            if (QWidget *w = table.get_cell_widget(r, c); w && w->focusPolicy() != Qt::NoFocus) cells << w;
    ASSERT_EQ(cells.size(), 4 + 5 + 3)
        << "mode, content, resolution, audio; and a participant button; an input's three";
    cells.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> reached{QApplication::focusWidget()};
    for (int i = 1; i < cells.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_EQ(reached, cells) << "row by row, left to right";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cells.first()) << "a window of the table alone: the chain goes round";
    cells.last()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cells.last(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), cells.at(cells.size() - 2));

    QComboBox *content = box(0, T::COL_CONTENT);
    content->setFocus(Qt::TabFocusReason);
    QTest::keyClick(content, Qt::Key_Space);
    ASSERT_TRUE(content->view()->isVisible()) << "Space opens the box";
    QTest::keyClick(content->view(), Qt::Key_Escape);
    EXPECT_FALSE(content->view()->isVisible());
    const int sent = int(assign.count());
    EXPECT_EQ(sent, 1) << "only the participant row's choice above";
    QTest::keyClick(content, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(keyboard::chooseInList(content, T::HWIO_TEST_SIGNAL)) << "Alt+Down opens the box too";
    ASSERT_EQ(assign.count(), sent + 1);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.assignmentType, 3) << "the test signal";
    EXPECT_EQ(box(0, T::COL_CONTENT), content) << "the row's box stays";

    QPushButton *pick = button(1);
    ASSERT_NE(pick, nullptr);
    pick->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pick, Qt::Key_Space);
    EXPECT_TRUE(pickerOf(table)->isVisible()) << "Space presses the participant button";
    pressCancel(pickerOf(table));
}

TEST_F(HWIOTable, RecordsBuiltFromRows) {
    build();
    box(0, T::COL_AUDIO)->setCurrentIndex(1); // Mixed
    box(0, T::COL_CONTENT)->setCurrentIndex(T::HWIO_TEST_SIGNAL);
    KRCSDK::HWIOAssignDeviceInfo a;
    ASSERT_TRUE(table.assignDeviceInfo_forRow(0, a));
    EXPECT_EQ(a.assignmentStatus.videoAssignment.assignmentType, 3);
    EXPECT_EQ(a.assignmentStatus.videoAssignment.testSignalFrameRGB, 0xFF00FF);
    EXPECT_EQ(a.assignmentStatus.audioAssignment.assignmentType, 3);

    box(2, T::COL_SELECTION)->setCurrentIndex(2);
    ASSERT_TRUE(table.assignDeviceInfo_forRow(2, a));
    EXPECT_EQ(std::tuple(
                  a.assignmentStatus.videoAssignment.assignmentType, a.assignmentStatus.videoAssignment.virtualInputID,
                  a.assignmentStatus.audioAssignment.assignmentType, a.assignmentStatus.audioAssignment.virtualInputID),
              std::tuple(2, 3, 2, 3));

    box(1, T::COL_CONTENT)->setCurrentIndex(T::HWIO_GALLERY_VIEW);
    assign.clear();
    table.setGridSize(3, 5);
    EXPECT_EQ(assign.count(), 3) << "every row whose record builds is sent again";
    ASSERT_TRUE(table.assignDeviceInfo_forRow(1, a));
    EXPECT_EQ(std::tuple(a.assignmentStatus.videoAssignment.assignmentType,
                         a.assignmentStatus.videoAssignment.galleryPage, a.assignmentStatus.videoAssignment.maxRows,
                         a.assignmentStatus.videoAssignment.maxColumns),
              std::tuple(8, 1, 3, 5));

    // A video setting the direction does not offer is refused and sends nothing; the box shows the model again.
    const int configs = configure.count();
    box(0, T::COL_RESOLUTION)->addItem("720p25fps");
    box(0, T::COL_RESOLUTION)->setCurrentText("720p25fps");
    EXPECT_EQ(configure.count(), configs);
    EXPECT_EQ(box(0, T::COL_RESOLUTION)->currentText(), "1080p59.94fps");
    LogCapture log;
    EXPECT_FALSE(table.outputsModel()->setResolution(0, "720p25fps"));
    EXPECT_EQ(log.take(),
              QStringList(
                  {"debug:720p25fps", "critical:deviceConfiguration_forRow Failed to get HWIO channel video setting"}));
    EXPECT_FALSE(table.assignDeviceInfo_forRow(99, a));
}

// The records are made from what a row shows, whatever else the room's record of the channel carried: the numbers of
// its content only, the table's gallery grid, the test colour, and audio values the texts know.
TEST_F(HWIOTable, RecordsCarryOnlyWhatTheRowShows) {
    KRCSDK::HWIOChannelInfo share = outputChannel(1);
    share.assignmentStatus.videoAssignment = {4, "0", 7, 0x123456, 3, 2, 5, 9, 9};
    share.assignmentStatus.audioAssignment = {3, "0", 4};
    share.outputConfiguration.audioSettings = audio(48000, 3, 1); // a channel count the texts do not know
    KRCSDK::HWIOChannelInfo gallery = outputChannel(2);
    gallery.assignmentStatus.videoAssignment = {8, "0", 0, 0, 0, 0, 2, 3, 4};
    KRCSDK::HWIOChannelInfo test = outputChannel(3);
    test.assignmentStatus.videoAssignment = {3, "0", 0, 0x00FF00, 0, 0, 0, 0, 0};
    table.updateHWIODevices(info({device(1, {share, gallery, test})}));

    KRCSDK::HWIOAssignDeviceInfo a;
    ASSERT_TRUE(table.assignDeviceInfo_forRow(0, a));
    const KRCSDK::HWIOVideoAssignment &v = a.assignmentStatus.videoAssignment;
    EXPECT_EQ(std::tuple(v.assignmentType, v.userGuid, v.virtualInputID, v.testSignalFrameRGB, v.screenShare,
                         v.pinGroupScreen, v.galleryPage, v.maxRows, v.maxColumns),
              std::tuple(4, std::string("0"), 0, 0, 3, 0, 0, 0, 0));
    EXPECT_EQ(std::tuple(a.assignmentStatus.audioAssignment.assignmentType,
                         a.assignmentStatus.audioAssignment.virtualInputID),
              std::tuple(3, 0));
    ASSERT_TRUE(table.assignDeviceInfo_forRow(1, a));
    EXPECT_EQ(std::tuple(v.galleryPage, v.maxRows, v.maxColumns), std::tuple(2, 2, 2)) << "the table's grid";
    ASSERT_TRUE(table.assignDeviceInfo_forRow(2, a));
    EXPECT_EQ(v.testSignalFrameRGB, 0xFF00FF);

    assign.clear();
    table.setGridSize(3, 5);
    ASSERT_EQ(assign.count(), 3);
    const KRCSDK::HWIOVideoAssignment sent0 =
        assign.at(0).at(0).value<KRCSDK::HWIOAssignDeviceInfo>().assignmentStatus.videoAssignment;
    const KRCSDK::HWIOVideoAssignment sent1 =
        assign.at(1).at(0).value<KRCSDK::HWIOAssignDeviceInfo>().assignmentStatus.videoAssignment;
    EXPECT_EQ(std::tuple(sent0.screenShare, sent0.galleryPage, sent0.maxRows), std::tuple(3, 0, 0));
    EXPECT_EQ(std::tuple(sent1.galleryPage, sent1.maxRows, sent1.maxColumns), std::tuple(2, 3, 5));

    KRCSDK::HWIODeviceConfiguration config;
    ASSERT_TRUE(table.deviceConfiguration_forRow(0, config));
    const KRCSDK::HWIOAudioSettings &sound = config.configuration.audioSettings;
    EXPECT_EQ(std::tuple(sound.sampleRate, sound.channels, sound.format), std::tuple(48000, 0, 1));

    // The operator's edit sends the row as it reads, not the room's other fields.
    assign.clear();
    box(0, T::COL_SELECTION)->setCurrentIndex(4);
    ASSERT_EQ(assign.count(), 1);
    const KRCSDK::HWIOAssignDeviceInfo edit = lastAssign();
    const KRCSDK::HWIOVideoAssignment &e = edit.assignmentStatus.videoAssignment;
    EXPECT_EQ(std::tuple(edit.deviceID, edit.channelID), std::tuple(1, 1));
    EXPECT_EQ(std::tuple(e.assignmentType, e.virtualInputID, e.testSignalFrameRGB, e.screenShare, e.pinGroupScreen,
                         e.galleryPage, e.maxRows, e.maxColumns),
              std::tuple(4, 0, 0, 5, 0, 0, 0, 0));
    EXPECT_EQ(std::tuple(edit.assignmentStatus.audioAssignment.assignmentType,
                         edit.assignmentStatus.audioAssignment.virtualInputID),
              std::tuple(3, 0));
}

// When every page, share, pin group or virtual camera is taken, a new gallery, share or pin group row shares the
// first, and a new input row feeds none.
TEST_F(HWIOTable, AFullPoolSharesItsFirstSlotOrLeavesTheCameraUnchosen) {
    struct Case {
        int content, pool;
        const char *first;
    } const cases[] = {{T::HWIO_SCREENSHARE, 12, "Screenshare 1"}, {T::HWIO_PIN_GROUP, 4, "PinGroup 1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<KRCSDK::HWIOChannelInfo> outputs;
        for (int i = 1; i <= c.pool + 1; ++i)
            outputs.push_back(outputChannel(i));
        table.updateHWIODevices(info({device(1, outputs)}));
        for (int r = 0; r < c.pool; ++r)
            box(r, T::COL_CONTENT)->setCurrentIndex(c.content);
        EXPECT_EQ(table.findLowestAvailableIndexForContentType(T::HWIO_OUTPUT_TYPES_INDEXES(c.content)), 0);
        box(c.pool, T::COL_CONTENT)->setCurrentIndex(c.content);
        EXPECT_EQ(box(c.pool, T::COL_SELECTION)->currentText(), c.first);
        const KRCSDK::HWIOVideoAssignment v = lastAssign().assignmentStatus.videoAssignment;
        EXPECT_EQ(c.content == T::HWIO_SCREENSHARE ? v.screenShare : v.pinGroupScreen, 1);
    }
    // Two virtual cameras, both fed: a row switched to Input chooses none and sends virtual input 0.
    table.updateHWIODevices(info({device(2, {inputChannel(1), inputChannel(2), bothWaysChannel(3)})}, {11, 12}));
    box(1, T::COL_SELECTION)->setCurrentIndex(1);
    EXPECT_EQ(table.findLowestAvailableIndexForVirtualInput(), -1);
    box(2, T::COL_MODE)->setCurrentIndex(1);
    EXPECT_EQ(box(2, T::COL_SELECTION)->currentIndex(), -1);
    const KRCSDK::HWIOAssignmentStatus input = lastAssign().assignmentStatus;
    EXPECT_EQ(std::tuple(input.videoAssignment.assignmentType, input.videoAssignment.virtualInputID,
                         input.audioAssignment.assignmentType, input.audioAssignment.virtualInputID),
              std::tuple(2, 0, 2, 0));
}

TEST_F(HWIOTable, OperatorEditsSendOneConfigurationAndOneAssignment) {
    build();
    configure.clear();
    // Output -> Input on the both-ways row: lowest free virtual camera is the second (row 2 uses the first).
    EXPECT_EQ(box(2, T::COL_SELECTION)->currentText(), "Hardware Virtual Camera 11");
    assign.clear();
    static QStringList logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtDebugMsg) logged << text;
        });
    box(0, T::COL_MODE)->setCurrentIndex(1);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.contains("adding virtual inputs cb")) << logged.join('|').toStdString();
    EXPECT_EQ(table.findLowestAvailableIndexForVirtualInput(), 2) << "rows 0 and 2 feed the first two cameras";
    EXPECT_EQ(configure.count(), 0);
    ASSERT_EQ(assign.count(), 1);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.assignmentType, 2);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.virtualInputID, 2);
    EXPECT_EQ(box(0, T::COL_CONTENT), nullptr);
    EXPECT_EQ(box(0, T::COL_RESOLUTION)->currentText(), "1080p30fps");

    // ... and back to Output: fresh boxes, the remembered output setting, a configuration then an assignment.
    box(0, T::COL_MODE)->setCurrentIndex(0);
    ASSERT_EQ(configure.count(), 1);
    EXPECT_EQ(lastConfig().modality, 2);
    EXPECT_EQ(lastConfig().configuration.videoSettings.frameRate, 6);
    ASSERT_EQ(assign.count(), 2);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.assignmentType, 0);
    EXPECT_EQ(box(0, T::COL_CONTENT)->currentText(), "Off");
    EXPECT_EQ(table.get_cell_widget(0, T::COL_SELECTION), nullptr);

    // Gallery pages: the next row takes page 2.
    box(0, T::COL_CONTENT)->setCurrentIndex(T::HWIO_GALLERY_VIEW);
    box(1, T::COL_CONTENT)->setCurrentIndex(T::HWIO_GALLERY_VIEW);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.galleryPage, 2);

    // Another video setting on the Input row.
    box(2, T::COL_RESOLUTION)->addItem("2160p60fps"); // not in the map: refused, nothing sent
    const int before = configure.count();
    box(2, T::COL_RESOLUTION)->setCurrentIndex(2);
    EXPECT_EQ(configure.count(), before);
    box(2, T::COL_RESOLUTION)->setCurrentIndex(1);
    ASSERT_EQ(configure.count(), before + 1);
    EXPECT_EQ(lastConfig().modality, 1);
    EXPECT_EQ(std::tuple(lastConfig().configuration.videoSettings.resolution,
                         lastConfig().configuration.videoSettings.frameRate),
              std::tuple(1, 1));
}

TEST_F(HWIOTable, ParticipantRowsFollowTheDialogAndIsoAudioFollowsTheParticipant) {
    build();
    table.setAutoAssign_enabled(true);
    QSignalSpy refresh(&table, &KRHWIOTableWidget::refreshAutoAssigns);
    box(0, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    box(1, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    EXPECT_EQ(refresh.count(), 2);
    EXPECT_EQ(table.outputsModel()->nextAutoAssignRow(), 0);
    // The marker is shown in its own column, with its tooltip, and the status stays empty.
    const auto mark = [&](int row) { return qobject_cast<QLabel *>(table.get_cell_widget(row, T::COL_AUTOASSIGN)); };
    ASSERT_NE(mark(0), nullptr);
    EXPECT_EQ(mark(0)->pixmap().deviceIndependentSize().toSize(), QSize(20, 20));
    EXPECT_EQ(mark(0)->toolTip(), "Waiting for next available participant for automatic assignment");
    EXPECT_EQ(mark(1), nullptr) << "on one row only";
    ASSERT_NE(statusLabelOf(table, 0), nullptr);
    EXPECT_TRUE(statusLabelOf(table, 0)->toolTip().isEmpty()) << shownText(table, 0, T::COL_STATUS).toStdString();

    emit button(0)->pressed();
    selectParticipantRow(pickerOf(table), 44);
    pressConfirm(pickerOf(table));
    EXPECT_EQ(button(0)->text(), "Cleo");
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.assignmentType, 1);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.userGuid, "GUID-44");
    EXPECT_EQ(shownText(table, 0, T::COL_STATUS), QStringLiteral("Assigning") + QChar(0x2026))
        << "until the room answers";
    EXPECT_EQ(table.getSelectedPartcipantGuid(0), "GUID-44");

    box(0, T::COL_AUDIO)->setCurrentIndex(2); // ISO
    EXPECT_EQ(lastAssign().assignmentStatus.audioAssignment.assignmentType, 1);
    EXPECT_EQ(lastAssign().assignmentStatus.audioAssignment.userGuid, "GUID-44");
    box(0, T::COL_AUDIO)->setCurrentIndex(1); // Mixed
    EXPECT_EQ(lastAssign().assignmentStatus.audioAssignment.assignmentType, 3);
    EXPECT_EQ(lastAssign().assignmentStatus.audioAssignment.userGuid, "0");

    // Cancel changes no row.
    const int sent = assign.count();
    emit button(0)->pressed();
    pressCancel(pickerOf(table));
    EXPECT_EQ(assign.count(), sent);
    EXPECT_EQ(button(0)->text(), "Cleo");

    // Automatic assignment fills the free row and moves the icon away; the assigned ids are reported.
    refresh.clear();
    QList<int> ids{45, 42};
    table.autoAssignUsersToAvailableParticipantsChannels(ids);
    table.updateNextAutoAssignIconRow();
    EXPECT_EQ(ids, QList<int>{42});
    EXPECT_EQ(refresh.count(), 0);
    EXPECT_EQ(table.getAssignedUserIDs(), QSet<int>({44, 45}));
    EXPECT_EQ(table.getNumberOfUnassignedParticipantsChannels(), 0);
    EXPECT_EQ(table.outputsModel()->nextAutoAssignRow(), -1);
    EXPECT_EQ(mark(0), nullptr);

    // A participant who left, as the room reports: the name goes, nothing is sent. The list without her freed
    // nothing.
    const int before = assign.count();
    ParticipantRowEdits::remove(model, 44); // Cleo
    table.updateNamesOfAssignedParticipants();
    EXPECT_EQ(button(0)->text(), "Cleo");
    table.outputsModel()->participantsLeft({}, {QStringLiteral("GUID-44")});
    EXPECT_EQ(button(0)->text(), "Select Participant");
    EXPECT_EQ(table.getSelectedPartcipantGuid(0), "0");
    EXPECT_EQ(assign.count(), before);

    // At the meeting's end the room is asked to free the channel it holds Dan.Q on; its answer frees the row.
    table.clearInMeetingData();
    EXPECT_EQ(assign.count(), before + 1);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.userGuid, "0");
    table.outputsModel()->processHWIOAssignDeviceUpdate(lastAssign());
    EXPECT_EQ(button(1)->text(), "Select Participant");
    EXPECT_EQ(table.getSelectedPartcipantGuid(1), "0");
}

// A press on a box opens its list, the choice made there is sent, and the row then shows what the model
// says in the same box; a press on a participant button opens the picker for that channel.
TEST_F(HWIOTable, APressWorksABoxOrAButtonAsTheOperatorExpects) {
    build();
    table.resize(1400, 800);
    QComboBox *content = box(0, T::COL_CONTENT);
    QTest::mouseClick(content, Qt::LeftButton);
    ASSERT_TRUE(keyboard::chooseInList(content, T::HWIO_SPOTLIGHT)) << "the press opened the list";
    ASSERT_EQ(assign.count(), 1);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.assignmentType, 7);
    EXPECT_EQ(box(0, T::COL_CONTENT), content);
    EXPECT_EQ(shownText(table, 0, T::COL_CONTENT), "Spotlight");

    table.outputsModel()->setContent(1, T::HWIO_PARTICIPANT);
    ASSERT_NE(button(1), nullptr);
    QTest::mouseClick(button(1), Qt::LeftButton);
    EXPECT_TRUE(pickerOf(table)->isVisible());
    selectParticipantRow(pickerOf(table), 43);
    pressConfirm(pickerOf(table));
    EXPECT_EQ(lastAssign().channelID, 2);
    EXPECT_EQ(shownText(table, 1, T::COL_SELECTION), "Ben");

    // The button carries the participant's display name as it is, however long.
    const QString longName = QStringLiteral("Maximiliane Theodora von Hohenberg-Sch\u00f6nfeld (Board room guest)");
    addParticipant(model, longName, 46);
    QTest::mouseClick(button(1), Qt::LeftButton);
    selectParticipantRow(pickerOf(table), 46);
    pressConfirm(pickerOf(table));
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.userGuid, "GUID-46");
    EXPECT_EQ(button(1)->text(), longName);
}

// Each box as the operator and the room's readers find it: its items, its choice, its "role", its wheel filter, and
// the channel's identity, participants and settings in its dynamic properties; the participant button's look and the
// status cell of a channel that shows something.
TEST_F(HWIOTable, EveryCellWidgetCarriesItsItemsPropertiesAndRole) {
    KRCSDK::HWIOChannelInfo gallery = outputChannel(2);
    gallery.assignmentStatus.videoAssignment = {8, "", 0, 0, 0, 0, 3, 2, 2};
    KRCSDK::HWIOChannelInfo share = outputChannel(3);
    share.assignmentStatus.videoAssignment = {4, "", 0, 0, 5, 0, 0, 0, 0};
    KRCSDK::HWIOChannelInfo pin = outputChannel(4);
    pin.assignmentStatus.videoAssignment = {6, "", 0, 0, 0, 2, 0, 0, 0};
    KRCSDK::HWIOChannelInfo person = outputChannel(6);
    person.assignmentStatus.videoAssignment = {1, "GUID-44", 0, 0, 0, 0, 0, 0, 0};
    person.assignmentStatus.audioAssignment = {1, "GUID-44", 0};
    table.updateHWIODevices(
        info({device(1, {bothWaysChannel(1), gallery, share, pin, inputChannel(5), person})}, {11, 12, 13}));
    const struct {
        int row, column;
        const char *role; // "" for none
        int count;
        const char *first, *last;
        int current;
    } cases[] = {
        {1, T::COL_SELECTION, "galleryPage", 100, "Gallery Page 1", "Gallery Page 100", 2},
        {2, T::COL_SELECTION, "activeScreenshare", 12, "Screenshare 1", "Screenshare 12", 4},
        {3, T::COL_SELECTION, "pinGroup", 4, "PinGroup 1", "PinGroup 4", 1},
        {4, T::COL_SELECTION, "virtualInputs", 3, "Hardware Virtual Camera 11", "Hardware Virtual Camera 13", 0},
        {0, T::COL_CONTENT, "", 8, "Off", "Pin Group", T::HWIO_OFF},
        {5, T::COL_AUDIO, "", 3, "Disabled", "ISO", 2},
        {0, T::COL_MODE, "", 2, "Output", "Input", 0},
        {4, T::COL_MODE, "", 1, "Input", "Input", 0},
        {0, T::COL_RESOLUTION, "", 2, "1080p59.94fps", "2160p50fps", 0},
        {4, T::COL_RESOLUTION, "", 2, "1080p30fps", "720p25fps", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        QComboBox *b = box(c.row, c.column);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->property("role").toString(), QLatin1String(c.role));
        ASSERT_EQ(b->count(), c.count);
        EXPECT_EQ(b->itemText(0), c.first);
        EXPECT_EQ(b->itemText(c.count - 1), c.last);
        EXPECT_EQ(b->currentIndex(), c.current);
        EXPECT_EQ(b->iconSize(), QSize(16, 16));
        int filters = 0;
        for (QObject *child : b->children())
            filters += dynamic_cast<ScrollEventFilter *>(child) != nullptr;
        EXPECT_EQ(filters, 1) << "a wheel filter of its own";
    }
    EXPECT_EQ(box(0, T::COL_MODE)->view()->textElideMode(), Qt::ElideRight);

    QComboBox *mode = box(5, T::COL_MODE);
    EXPECT_EQ(mode->property("deviceID").toInt(), 1);
    EXPECT_EQ(mode->property("channelID").toInt(), 6);
    EXPECT_EQ(mode->property("video_guid").toString(), "GUID-44");
    EXPECT_EQ(mode->property("audio_guid").toString(), "GUID-44");
    EXPECT_EQ(mode->property("outputAudioSettings").toString(), "2 channel(s) / 48000 / 16bits PCM Interleaved");
    EXPECT_EQ(mode->property("inputAudioSettings").toString(), "") << "an output-only channel";
    EXPECT_EQ(box(0, T::COL_MODE)->property("inputAudioSettings").toString(),
              "8 channel(s) / 48000 / 16bits PCM Interleaved");
    EXPECT_EQ(mode->property("supportedAudioOutputs").toStringList(),
              QStringList{"2 channel(s) / 48000 / 16bits PCM Interleaved"});
    EXPECT_EQ(mode->property("supportedAudioInputs").toStringList(),
              QStringList{"8 channel(s) / 48000 / 16bits PCM Interleaved"});
    QComboBox *resolution = box(0, T::COL_RESOLUTION);
    EXPECT_EQ(resolution->property("supportedVideoOutputs").value<T::VideoSettingsMap>().keys(),
              QStringList({"1080p59.94fps", "2160p50fps"}));
    const T::VideoSettingsMap inputs = resolution->property("supportedVideoInputs").value<T::VideoSettingsMap>();
    ASSERT_TRUE(inputs.contains("720p25fps"));
    EXPECT_EQ(std::tuple(inputs["720p25fps"].resolution, inputs["720p25fps"].frameRate, inputs["720p25fps"].format),
              std::tuple(1, 1, 2));
    EXPECT_EQ(resolution->property("outputVideoSettings").toString(), "1080p59.94fps");
    EXPECT_EQ(resolution->property("inputVideoSettings").toString(), "1080p30fps");
    EXPECT_EQ(resolution->property("outputVideoFormat").toInt(), 2);
    EXPECT_EQ(resolution->property("inputVideoFormat").toInt(), 2);

    QPushButton *person5 = button(5);
    ASSERT_NE(person5, nullptr);
    EXPECT_EQ(person5->text(), "Cleo");
    EXPECT_EQ(person5->property("style_sentiment").toString(), "neutral");
    EXPECT_EQ(person5->property("style_variant").toString(), "secondary");
    EXPECT_EQ(table.getSelectedPartcipantGuid(5), "GUID-44");

    // The room's gallery page on row 1 is live; the unassigned row 0 has no status cell.
    QLabel *live = statusLabelOf(table, 1);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->text(), QString(QChar(0x25CF)) + QChar(0xFE0E) + " Active");
    EXPECT_EQ(live->styleSheet(), "color:#268543; font-size:16px; max-width: 70px;");
    QWidget *container = live->parentWidget();
    EXPECT_EQ(container->width(), 70);
    EXPECT_EQ(container->styleSheet(), "background-color: transparent;");
    ASSERT_NE(qobject_cast<QVBoxLayout *>(container->layout()), nullptr);
    EXPECT_LT(container->layout()->indexOf(live), 0) << "the label is not in the layout";
    EXPECT_EQ(live->pos(), QPoint(0, 0));
    EXPECT_EQ(statusLabelOf(table, 0), nullptr);
}

// The wheel over a box scrolls what is around it and never changes the choice: nothing is sent.
TEST_F(HWIOTable, TheWheelOverABoxLeavesItsChoice) {
    build();
    const int configs = int(configure.count());
    for (const auto &[row, column] :
         {std::pair{0, int(T::COL_MODE)}, std::pair{0, int(T::COL_CONTENT)}, std::pair{0, int(T::COL_RESOLUTION)},
          std::pair{0, int(T::COL_AUDIO)}, std::pair{2, int(T::COL_SELECTION)}}) {
        QComboBox *b = box(row, column);
        ASSERT_NE(b, nullptr);
        const int before = b->currentIndex();
        for (const int delta : {-120, 120}) {
            QWheelEvent wheel(QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(b, &wheel);
            EXPECT_FALSE(wheel.isAccepted()) << "left to the table around the box";
        }
        EXPECT_EQ(b->currentIndex(), before) << row << "," << column;
    }
    EXPECT_EQ(assign.count(), 0);
    EXPECT_EQ(configure.count(), configs);
}

// A room's burst of results redraws the rows in the widgets they have: a box whose kind stays is the same box,
// showing the room's latest state, and nothing drawn from the room goes back to it.
TEST_F(HWIOTable, ABurstOfRoomUpdatesReusesTheRowsWidgetsAndSendsNothing) {
    build();
    configure.clear();
    KRCSDK::HWIOAssignDeviceInfo share;
    share.deviceID = 1;
    share.channelID = 1;
    share.assignmentStatus.videoAssignment = {4, "", 0, 0, 1, 0, 0, 0, 0};
    table.processHWIOAssignDeviceUpdate(share);
    // The boxes and buttons; a status cell is placed anew with each assignment the row shows.
    const auto widgets = [&] {
        QList<QWidget *> all;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c)
                if (c != T::COL_STATUS) all << table.get_cell_widget(r, c);
        return all;
    };
    const QList<QWidget *> before = widgets();
    KRCSDK::HWIOAssignDeviceInfo camera;
    camera.deviceID = 1;
    camera.channelID = 3;
    camera.assignmentStatus.videoAssignment.assignmentType = 2;
    camera.assignmentStatus.audioAssignment.assignmentType = 2;
    KRCSDK::HWIODeviceConfiguration config;
    config.deviceID = 1;
    config.channelID = 2;
    config.modality = 2;
    for (int i = 0; i < 40; ++i) {
        share.assignmentStatus.videoAssignment.screenShare = i % 12 + 1;
        share.assignmentStatus.audioAssignment.assignmentType = i % 2 ? 3 : 0;
        table.processHWIOAssignDeviceUpdate(share);
        camera.assignmentStatus.videoAssignment.virtualInputID = i % 3 + 1;
        table.processHWIOAssignDeviceUpdate(camera);
        config.configuration = {i % 2 ? video(3, 5, 2) : video(2, 6, 2), audio(48000, 2, 1)};
        table.processHWIOConfigureDeviceUpdate(config);
    }
    EXPECT_EQ(widgets(), before) << "no box or button was made anew";
    EXPECT_EQ(shownText(table, 0, T::COL_STATUS), QString(QChar(0x25CF)) + QChar(0xFE0E) + " Active");
    EXPECT_EQ(box(0, T::COL_SELECTION)->currentText(), "Screenshare 4");
    EXPECT_EQ(box(0, T::COL_AUDIO)->currentText(), "Mixed");
    EXPECT_EQ(box(2, T::COL_SELECTION)->currentText(), "Hardware Virtual Camera 11");
    EXPECT_EQ(box(1, T::COL_RESOLUTION)->currentText(), "2160p50fps");
    EXPECT_EQ(assign.count(), 0);
    EXPECT_EQ(configure.count(), 0);
}

TEST_F(HWIOTable, ADialogsChoiceGoesToItsChannelAfterTheRowsAreRebuilt) {
    build();
    box(1, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT); // "Stage Left", channel 2
    emit button(1)->pressed();
    // While the dialog is open the room reports its devices again, channel 2 first: its row is row 0 now.
    table.updateHWIODevices(info({device(1, {outputChannel(2, "Stage Left"), bothWaysChannel(1)})}));
    box(0, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    box(1, T::COL_CONTENT)->setCurrentIndex(T::HWIO_PARTICIPANT);
    selectParticipantRow(pickerOf(table), 44);
    pressConfirm(pickerOf(table));
    EXPECT_EQ(lastAssign().deviceID, 1);
    EXPECT_EQ(lastAssign().channelID, 2);
    EXPECT_EQ(lastAssign().assignmentStatus.videoAssignment.userGuid, "GUID-44");
    EXPECT_EQ(button(0)->text(), "Cleo");
    EXPECT_EQ(button(1)->text(), "Select Participant");
}

TEST_F(HWIOTable, RoomChangesAndResultsRedrawRowsWithoutSending) {
    build();
    configure.clear();
    box(0, T::COL_CONTENT)->setCurrentIndex(T::HWIO_SPOTLIGHT);
    assign.clear();

    // A device added after the first: its rows come below, the others keep their choices.
    table.processHWIODeviceUpdate({0, device(2, {outputChannel(1), inputChannel(2)})});
    ASSERT_EQ(table.rowCount(), 5);
    EXPECT_EQ(box(0, T::COL_CONTENT)->currentText(), "Spotlight");

    // Assignment result: input 2 on the both-ways row switches it to Input and selects the second camera.
    KRCSDK::HWIOAssignDeviceInfo result;
    result.deviceID = 1;
    result.channelID = 1;
    result.assignmentStatus.videoAssignment.assignmentType = 2;
    result.assignmentStatus.videoAssignment.virtualInputID = 2;
    table.processHWIOAssignDeviceUpdate(result);
    EXPECT_EQ(box(0, T::COL_MODE)->currentText(), "Input");
    EXPECT_EQ(box(0, T::COL_CONTENT), nullptr);
    EXPECT_EQ(box(0, T::COL_SELECTION)->currentIndex(), 1);

    // A share result, a virtual camera the table does not list, an unknown row.
    result.assignmentStatus.videoAssignment = {4, "", 0, 0, 3, 0, 0, 0, 0};
    result.channelID = 2;
    table.processHWIOAssignDeviceUpdate(result);
    EXPECT_EQ(box(1, T::COL_CONTENT)->currentText(), "Screenshare");
    EXPECT_EQ(box(1, T::COL_SELECTION)->currentText(), "Screenshare 3");
    result.assignmentStatus.videoAssignment = {2, "", 40, 0, 0, 0, 0, 0, 0};
    result.channelID = 3;
    table.processHWIOAssignDeviceUpdate(result);
    EXPECT_EQ(box(2, T::COL_SELECTION)->currentIndex(), -1)
        << "a camera the table does not list is not shown as another";
    result.deviceID = 9;
    table.processHWIOAssignDeviceUpdate(result);
    table.processHWIOAssignDeviceError(result);

    // Configuration result: 2160p50 for the Output row.
    KRCSDK::HWIODeviceConfiguration config;
    config.deviceID = 1;
    config.channelID = 2;
    config.modality = 2;
    config.configuration = {video(3, 5, 2), audio(48000, 2, 1)};
    table.processHWIOConfigureDeviceUpdate(config);
    EXPECT_EQ(box(1, T::COL_RESOLUTION)->currentText(), "2160p50fps");
    config.modality = 1; // that row has no Input item
    table.processHWIOConfigureDeviceUpdate(config);
    EXPECT_EQ(box(1, T::COL_MODE)->currentText(), "Output");

    // Device changed: the both-ways channel becomes Input only, the Output channel offers nothing any more.
    KRCSDK::HWIOChannelInfo inputOnly = bothWaysChannel(1);
    inputOnly.modality = 1;
    KRCSDK::HWIOChannelInfo gone = outputChannel(2);
    gone.modality = 0;
    table.processHWIODeviceUpdate({2, device(1, {inputOnly, gone, outputChannel(8)})});
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(box(0, T::COL_MODE)->count(), 1);
    EXPECT_EQ(box(0, T::COL_MODE)->currentText(), "Input");

    // Device removed: exactly its rows go.
    table.processHWIODeviceUpdate({1, device(2, {outputChannel(1), inputChannel(2)})});
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.getChannelName(1), "Card 1 3 (SDI)");
    EXPECT_EQ(assign.count(), 0);
    EXPECT_EQ(configure.count(), 0);
}

// The room's change of a channel's supported settings fills its video setting choice again: the direction the row
// shows lists its new settings with the configuration chosen (none when it is not listed), and the other direction's
// settings are those a switch to it lists.
TEST_F(HWIOTable, AChannelsNewSettingsFillItsVideoSettingChoiceAgain) {
    build();
    assign.clear();
    configure.clear();
    const auto items = [](const QComboBox *b) {
        QStringList texts;
        for (int i = 0; i < b->count(); ++i)
            texts << b->itemText(i);
        return texts;
    };
    const auto keys = [](const QComboBox *b, const char *name) {
        return b->property(name).value<T::VideoSettingsMap>().keys();
    };
    KRCSDK::HWIOChannelInfo changed = bothWaysChannel(1);
    changed.supportedOutputVideoSettings = {video(1, 1, 2), video(3, 5, 2), video(2, 6, 1)};
    changed.outputConfiguration.videoSettings = video(3, 5, 2);
    table.processHWIODeviceUpdate({2, device(1, {changed})});
    QComboBox *resolution = box(0, T::COL_RESOLUTION);
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(items(resolution), QStringList({"720p25fps", "2160p50fps"}));
    EXPECT_EQ(resolution->currentText(), "2160p50fps");
    EXPECT_EQ(keys(resolution, "supportedVideoOutputs"), QStringList({"2160p50fps", "720p25fps"}));

    // Only the settings of the direction the row does not show change: the items stay, that direction's map is new.
    changed.supportedInputVideoSettings = {video(3, 3, 2)};
    changed.inputConfiguration.videoSettings = video(3, 3, 2);
    table.processHWIODeviceUpdate({2, device(1, {changed})});
    EXPECT_EQ(box(0, T::COL_RESOLUTION), resolution);
    EXPECT_EQ(items(resolution), QStringList({"720p25fps", "2160p50fps"}));
    EXPECT_EQ(keys(resolution, "supportedVideoInputs"), QStringList({"2160p30fps"}));

    changed.outputConfiguration.videoSettings = video(2, 6, 2);
    table.processHWIODeviceUpdate({2, device(1, {changed})});
    EXPECT_EQ(resolution->currentIndex(), -1) << "a configuration the choice does not list";
    EXPECT_EQ(assign.count(), 0);
    EXPECT_EQ(configure.count(), 0);

    box(0, T::COL_MODE)->setCurrentText("Input");
    EXPECT_EQ(items(box(0, T::COL_RESOLUTION)), QStringList({"2160p30fps"}));
    EXPECT_EQ(box(0, T::COL_RESOLUTION)->currentText(), "2160p30fps");
}

// The mode choice lists a direction only with usable settings when the row is made; the room's later change of the
// channel lists every direction it has. A direction the choice does not list is never shown.
TEST_F(HWIOTable, TheModeChoiceListsWhatTheRowWasMadeWithThenWhatTheRoomChanges) {
    KRCSDK::HWIOChannelInfo noInputs = bothWaysChannel(1);
    for (auto &setting : noInputs.supportedInputVideoSettings)
        setting.format = 1;
    table.updateHWIODevices(info({device(1, {noInputs})}));
    EXPECT_EQ(box(0, T::COL_MODE)->count(), 1);
    KRCSDK::HWIOAssignDeviceInfo result;
    result.deviceID = 1;
    result.channelID = 1;
    result.assignmentStatus.videoAssignment = {2, "", 1, 0, 0, 0, 0, 0, 0};
    table.processHWIOAssignDeviceUpdate(result);
    EXPECT_EQ(box(0, T::COL_MODE)->currentText(), "Output");
    EXPECT_EQ(box(0, T::COL_CONTENT)->currentIndex(), -1) << "an input assignment is no content";

    noInputs.assignmentStatus = result.assignmentStatus;
    table.processHWIODeviceUpdate({2, device(1, {noInputs})});
    ASSERT_EQ(box(0, T::COL_MODE)->count(), 2);
    EXPECT_EQ(box(0, T::COL_MODE)->itemText(1), "Input");
    EXPECT_EQ(box(0, T::COL_MODE)->currentText(), "Input") << "the room's input assignment is shown now";
    EXPECT_EQ(box(0, T::COL_SELECTION)->currentText(), "Hardware Virtual Camera 11");

    // The room configures the channel as an output: it shows one that carries nothing yet.
    KRCSDK::HWIODeviceConfiguration config;
    config.deviceID = 1;
    config.channelID = 1;
    config.modality = 2;
    config.configuration = {video(3, 5, 2), audio(48000, 2, 1)};
    table.processHWIOConfigureDeviceUpdate(config);
    EXPECT_EQ(box(0, T::COL_MODE)->currentText(), "Output");
    EXPECT_EQ(box(0, T::COL_CONTENT)->currentText(), "Off");
    EXPECT_EQ(box(0, T::COL_AUDIO)->currentText(), "Disabled");
    EXPECT_EQ(box(0, T::COL_RESOLUTION)->currentText(), "2160p50fps");
    EXPECT_EQ(assign.count(), 0);
    EXPECT_EQ(configure.count(), 0);
}

TEST_F(HWIOTable, RemovingAParticipantClearsTheOutputRowsAtTheTopWithoutSending) {
    KRCSDK::HWIOChannelInfo iso = outputChannel(1);
    iso.assignmentStatus.videoAssignment = {1, "GUID-44", 0, 0, 0, 0, 0, 0, 0};
    iso.assignmentStatus.audioAssignment.assignmentType = 1;
    iso.assignmentStatus.audioAssignment.userGuid = "GUID-44";
    KRCSDK::HWIOChannelInfo other = outputChannel(2);
    other.assignmentStatus.videoAssignment = {1, "GUID-45", 0, 0, 0, 0, 0, 0, 0};
    KRCSDK::HWIOChannelInfo below = outputChannel(4);
    below.assignmentStatus = iso.assignmentStatus;
    table.updateHWIODevices(info({device(1, {iso, other, inputChannel(3), below})}));
    table.removeParticipant(QStringLiteral("0"));
    table.removeParticipant(QStringLiteral("GUID-44"));
    EXPECT_EQ(box(0, T::COL_CONTENT)->currentText(), "Off");
    EXPECT_EQ(box(0, T::COL_AUDIO)->currentText(), "Disabled");
    EXPECT_EQ(table.getSelectedPartcipantGuid(1), "GUID-45");
    EXPECT_EQ(table.getSelectedPartcipantGuid(3), "GUID-44") << "the scan ends at the first row that is no output";
    EXPECT_EQ(assign.count(), 0);
}

} // namespace

} // namespace hwio_table_test
