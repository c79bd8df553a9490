// The program's log lines as they are written, one of each shape: a text that ends in a blank followed directly by
// its number or name (never spaced twice, never quoted), a text and a flag one blank apart, and an operation's name
// and its message at critical level.

#include <QCheckBox>
#include <functional>
#include <gtest/gtest.h>

#include "../wiring/LogCapture.h"
#include "HWIOFixture.h"
#include "NDISourceFixture.h"
#include "ParticipantModelFixture.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/NDIOutputsModel.h"

using namespace hwiofx;

namespace {

class LogLines : public ::testing::Test {
protected:
    void SetUp() override {
        fillParticipants(participants);
        hwio.setParticipants_model(&participants);
        ndi.setParticipantsModel(&participants);
    }
    ParticipantModel participants;
    KRHWIOTableWidget hwio;
    NDIOutputsModel ndi;
    CustomAvSettingsDialog dialog{nullptr};
};

TEST_F(LogLines, EachShapeIsWrittenAsItsPiecesGiveIt) {
    const struct {
        const char *shape;
        std::function<void()> act;
        QString line; // "<level>:<text>"
    } cases[] = {
        {"a text and a number",
         [&] {
             ndi.applyUsage(1, {});
             ndi.applyPersistent({ndiSource(1, KRCSDK::NDISourceTypeUser)});
         },
         "debug:NDI Pinned Index not found for: 1"},
        {"a text and a count",
         [&] {
             hwio.updateHWIODevices(info({device(1, {bothWaysChannel(1)})}, {11, 12}));
         },
         "debug:updateHWIODevices: hwioInfo.virtualVideoInputIDs size: 2"},
        {"a text and a name", [&] { hwio.updateHWIODevices(info({device(1, {outputChannel(2, "Stage Left")})})); },
         "debug:Custom Channel Name: Stage Left"},
        {"a text and a flag, one blank apart",
         [&] { dialog.findChild<QCheckBox *>("autoAssignEnabled_checkbox")->setChecked(true); },
         "debug:onAutoAssignEnabledToggled true"},
        {"an operation's name and its message at critical",
         [&] {
             hwio.updateHWIODevices(info({device(1, {bothWaysChannel(1)})}));
             hwio.outputsModel()->setResolution(0, "720p25fps");
         },
         "critical:deviceConfiguration_forRow Failed to get HWIO channel video setting"},
    };
    for (const auto &c : cases) {
        LogCapture log;
        c.act();
        // The case's line among what the step wrote, found by its level and first word.
        const QString head = c.line.left(c.line.indexOf(QLatin1Char(' ')));
        QStringList lines;
        for (const QString &l : log.take())
            if (l.startsWith(head)) lines << l;
        EXPECT_EQ(lines, QStringList{c.line}) << c.shape;
    }
}

} // namespace
